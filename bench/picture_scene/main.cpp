// Renders the play view of each background offscreen through the game's own loader and GL device:
// the sky box or sky sphere, the frame with its metal and a rail set, and a wall of blocks painted
// with cells of both block atlases, so that the pictures can be looked at where the game shows them.
//
//   picture_scene [--no-cull] [OUTPUT_FOLDER]     (default: picture_scenes in the current folder)
//
// The game culls counter-clockwise faces; --no-cull draws every face, to look at the pictures even
// while a model's winding is wrong.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "../offscreen_device.h"
#include "platform/gfx/direct3d.h"
#include "platform/gfx/image.h"
#include "platform/gfx/mesh.h"
#include "platform/gfx/texture.h"

namespace {

using namespace gfx;

constexpr uint32_t kWidth = 1024, kHeight = 768;

struct Model {
    Mesh* mesh = nullptr;
    DataBuffer* materials = nullptr;
    uint32_t subsets = 0;
};

Model LoadModel(Device* device, const std::string& path) {
    Model m;
    Mesh* loaded = nullptr;
    if (LoadMeshFromX(path.c_str(), MESH_SYSTEMMEM, device, nullptr, &m.materials, &m.subsets, &loaded) < 0) {
        std::fprintf(stderr, "picture_scene: cannot load %s\n", path.c_str());
        return m;
    }
    // The game draws device copies of its models.
    if (loaded->CloneMeshFVF(MESH_MANAGED, loaded->GetFVF(), device, &m.mesh) < 0) {
        m.mesh = nullptr;
    }
    SafeRelease(loaded);
    return m;
}

Texture* LoadTexture(Device* device, const std::string& path) {
    Texture* t = nullptr;
    if (CreateTextureFromFileEx(device, path.c_str(), 0xFF000000u, nullptr, &t) < 0) {
        std::fprintf(stderr, "picture_scene: cannot load %s\n", path.c_str());
    }
    return t;
}

Material FromColour(uint32_t argb) {
    Material m;
    m.diffuse = {((argb >> 16) & 0xFF) / 255.0f, ((argb >> 8) & 0xFF) / 255.0f, (argb & 0xFF) / 255.0f,
                 ((argb >> 24) & 0xFF) / 255.0f};
    m.ambient = m.diffuse;
    m.specular = {0.4f, 0.4f, 0.4f, 0};
    m.power = 30;
    return m;
}

Matrix Transform(float sx, float sy, float sz, float x, float y, float z) {
    Matrix s, t;
    MatrixScaling(&s, sx, sy, sz);
    MatrixTranslation(&t, x, y, z);
    return s * t;
}

void TextureMatrix(Device* device, float su, float sv, float ou, float ov) {
    Matrix m = Matrix::Identity();
    m.m[0][0] = su;
    m.m[1][1] = sv;
    m.m[2][0] = ou;  // two-coordinate transforms keep the offset in the third row
    m.m[2][1] = ov;
    device->SetTransform(TS_TEXTURE0, &m);
}

void DrawBackground(Device* device, int background, const std::vector<Texture*>& skies, const Model& cube,
                    const Model& sphere) {
    device->SetRenderState(RS_LIGHTING, 0);
    device->SetRenderState(RS_ZENABLE, ZB_FALSE);
    if (std::getenv("NOCULL"))
        device->SetRenderState(RS_CULLMODE, CULL_NONE);
    device->SetTextureStageState(0, TSS_COLOROP, TOP_SELECTARG1);
    device->SetTextureStageState(0, TSS_COLORARG1, TA_TEXTURE);
    for (SamplerStateType s : {SAMP_ADDRESSU, SAMP_ADDRESSV}) {
        device->SetSamplerState(0, s, TADDRESS_MIRROR);
    }
    if (background < 2) {
        Matrix r, s, turn;
        MatrixRotationYawPitchRoll(&r, 0, -1.1780972f, 0);
        MatrixScaling(&s, 500, 500, 500);
        Matrix world = s * r;
        device->SetTransform(TS_WORLD, &world);
        device->SetTexture(0, skies[2 * background]);
        for (uint32_t subset : {0u, 2u, 3u, 5u}) {
            cube.mesh->DrawSubset(subset);
        }
        device->SetTexture(0, skies[2 * background + 1]);
        cube.mesh->DrawSubset(4);
        MatrixRotationYawPitchRoll(&turn, 3.14159265f, 0, 0);
        world = s * turn * r;
        device->SetTransform(TS_WORLD, &world);
        device->SetTexture(0, skies[2 * background]);
        cube.mesh->DrawSubset(1);
    } else {
        Matrix world = Transform(40, 40, 40, 0, 0, 0);
        device->SetTransform(TS_WORLD, &world);
        device->SetTexture(0, skies[2 + background]);
        sphere.mesh->DrawSubset(0);
    }
    device->SetRenderState(RS_ZENABLE, ZB_TRUE);
    device->SetRenderState(RS_LIGHTING, 1);
    for (SamplerStateType s : {SAMP_ADDRESSU, SAMP_ADDRESSV}) {
        device->SetSamplerState(0, s, TADDRESS_WRAP);
    }
}

bool Render(Device* device, const std::string& out, int background, const std::vector<Texture*>& skies,
            const std::vector<Texture*>& rails, Texture* base, Texture* atlas_1, Texture* atlas_2,
            const Model& cube, const Model& sphere, const Model& frame, const Model& block) {
    device->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF000000, 1, 0);
    device->BeginScene();
    DrawBackground(device, background, skies, cube, sphere);

    // A field of 14 x 10 cells: the frame stretched to it, as the level loader sizes it.
    const int columns = 14, rows = 10;
    const float w = 6.0f * columns + 2, h = 3.0f * (rows + 8) + 2;
    device->SetTextureStageState(0, TSS_COLOROP, TOP_SELECTARG1);
    device->SetRenderState(RS_LIGHTING, 0);
    Matrix world = Transform(w / 63, h / 63, 1, 0, 0, 7.2f);
    device->SetTransform(TS_WORLD, &world);
    device->SetTexture(0, base);
    frame.mesh->DrawSubset(0);
    device->SetTexture(0, rails[background % rails.size()]);
    frame.mesh->DrawSubset(1);
    frame.mesh->DrawSubset(2);
    device->SetRenderState(RS_LIGHTING, 1);

    // Blocks: colours by row, atlas cells walking through both atlases.
    const uint32_t colours[] = {0xFFFF5050, 0xFFFFA030, 0xFFFFE040, 0xFF60E060, 0xFF40B0FF, 0xFFB070FF};
    device->SetTextureStageState(0, TSS_COLOROP, TOP_MODULATE);
    device->SetTextureStageState(0, TSS_COLORARG1, TA_TEXTURE);
    device->SetTextureStageState(0, TSS_COLORARG2, TA_DIFFUSE);
    device->SetTextureStageState(0, TSS_TEXTURETRANSFORMFLAGS, TTFF_COUNT2);
    device->SetRenderState(RS_SPECULARENABLE, 1);
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < columns; ++c) {
            int cell = (background * 17 + r * columns + c) % 128;
            device->SetTexture(0, cell < 64 ? atlas_1 : atlas_2);
            TextureMatrix(device, 0.125f, 0.125f, 0.125f * (cell % 8), 0.125f * ((cell % 64) / 8));
            Material m = FromColour(colours[r]);
            device->SetMaterial(&m);
            world = Transform(1, 1, 1, -6.0f * columns + 6 + 12 * c, h - 5 - 6 * r, 0);
            device->SetTransform(TS_WORLD, &world);
            block.mesh->DrawSubset(0);
        }
    }
    device->SetTextureStageState(0, TSS_TEXTURETRANSFORMFLAGS, TTFF_DISABLE);
    device->SetRenderState(RS_SPECULARENABLE, 0);
    device->SetTexture(0, nullptr);
    device->EndScene();

    uint32_t width = 0, height = 0;
    if (!device->ReadBackBuffer(&width, &height, nullptr)) {
        return false;
    }
    Image image{width, height, false, std::vector<uint32_t>(size_t(width) * height)};
    device->ReadBackBuffer(&width, &height, image.pixels.data());
    return SavePng(out.c_str(), image);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string root = std::string(KORVALINTH_GAME_DIR) + "/";
    bool cull = true;
    std::string out = "picture_scenes";
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--no-cull") {
            cull = false;
        } else {
            out = argv[i];
        }
    }
    std::filesystem::create_directories(out);

    Device* device = CreateOffscreenDevice(kWidth, kHeight, "picture_scene");
    if (device == nullptr) {
        return 1;
    }

    // The game's camera at its starting distance, its light and its projection.
    Matrix view, projection;
    Vec3 eye{0, 0, -190}, at{0, 0, 0}, up{0, 1, 0};
    MatrixLookAtLH(&view, &eye, &at, &up);
    MatrixPerspectiveFovLH(&projection, 3.14159265f / 4, static_cast<float>(kWidth) / kHeight, 50, 5000);
    device->SetTransform(TS_VIEW, &view);
    device->SetTransform(TS_PROJECTION, &projection);
    Light light;
    light.type = LIGHT_POINT;
    light.diffuse = {1, 1, 1, 1};
    light.specular = {1, 1, 1, 1};
    light.position = {0, 0, -300};
    light.range = 1000;
    light.attenuation0 = 1;
    device->SetLight(0, &light);
    device->LightEnable(0, true);
    device->SetRenderState(RS_LIGHTING, 1);
    device->SetRenderState(RS_AMBIENT, 0xFF484848);
    device->SetRenderState(RS_NORMALIZENORMALS, 1);
    device->SetRenderState(RS_CULLMODE, cull ? CULL_CCW : CULL_NONE);
    device->SetSamplerState(0, SAMP_MINFILTER, TEXF_LINEAR);
    device->SetSamplerState(0, SAMP_MAGFILTER, TEXF_LINEAR);

    const std::string tex = root + "graphics/textures/";
    std::vector<Texture*> skies, rails;
    for (int i = 1; i <= 4; ++i) {
        skies.push_back(LoadTexture(device, tex + "background/" + std::to_string(i) + ".jpg"));
    }
    for (int i = 1; i <= 9; ++i) {
        skies.push_back(LoadTexture(device, tex + "background/bg_" + std::to_string(i) + ".jpg"));
    }
    for (int i = 0; i < 16; ++i) {
        rails.push_back(LoadTexture(
            device,
            tex + "plane/" + (i == 0 ? std::string("plane.jpg") : "plane_" + std::to_string(i) + ".jpg")));
    }
    Texture* base = LoadTexture(device, tex + "base.jpg");
    Texture* atlas_1 = LoadTexture(device, tex + "bt_1.jpg");
    Texture* atlas_2 = LoadTexture(device, tex + "bt_2.jpg");
    Model cube = LoadModel(device, root + "graphics/models/scene/skybox_cube.x");
    Model sphere = LoadModel(device, root + "graphics/models/scene/skybox_sphere.x");
    Model frame = LoadModel(device, root + "graphics/models/scene/plane.x");
    Model block = LoadModel(device, root + "graphics/models/blocks/block_1.x");
    int failures = 0;
    if (cube.mesh == nullptr || sphere.mesh == nullptr || frame.mesh == nullptr || block.mesh == nullptr) {
        failures = 1;
    } else {
        for (int background = 0; background <= 10; ++background) {
            std::string file = out + "/background_" + std::to_string(background) + ".png";
            if (Render(device, file, background, skies, rails, base, atlas_1, atlas_2, cube, sphere, frame,
                       block)) {
                std::printf("%s\n", file.c_str());
            } else {
                std::fprintf(stderr, "picture_scene: cannot write %s\n", file.c_str());
                ++failures;
            }
        }
    }
    for (Model* m : {&cube, &sphere, &frame, &block}) {
        SafeRelease(m->mesh);
        SafeRelease(m->materials);
    }
    for (Texture* t : skies) {
        SafeRelease(t);
    }
    for (Texture* t : rails) {
        SafeRelease(t);
    }
    for (Texture* t : {base, atlas_1, atlas_2}) {
        SafeRelease(t);
    }
    SafeRelease(device);
    return failures == 0 ? 0 : 1;
}
