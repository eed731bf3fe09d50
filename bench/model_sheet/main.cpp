// Renders every model collection of the working folder in a grid, offscreen through the game's own
// loader and GL device, lit as the game lights its scene (one point light at (0, 0, -300) and ambient
// 0x484848), and writes one PNG per collection so the models can be looked at.
//
//   model_sheet [OUTPUT_FOLDER]     (default: model_sheets in the current folder)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/gfx/direct3d.h"
#include "platform/gfx/image.h"
#include "platform/gfx/mesh.h"
#include "world/block_tables.h"

namespace {

using namespace gfx;

constexpr uint32_t kCell = 160;
constexpr uint32_t kMaxColumns = 10;
constexpr uint32_t kMaxSide = kCell * kMaxColumns;

struct Sheet {
    std::string name;
    std::vector<std::string> files;  // paths below the working folder
    bool block_colours;              // blocks take their colour from the drawing passes
};

Material FromColour(uint32_t argb) {
    Material m;
    m.diffuse = {((argb >> 16) & 0xFF) / 255.0f, ((argb >> 8) & 0xFF) / 255.0f, (argb & 0xFF) / 255.0f,
                 ((argb >> 24) & 0xFF) / 255.0f};
    m.ambient = m.diffuse;
    m.specular = {0.3f, 0.3f, 0.3f, 0};
    m.power = 30;
    return m;
}

std::vector<std::string> FolderModels(const std::string& root, const std::string& folder) {
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(root + "/" + folder, ec)) {
        if (entry.path().extension() == ".x") {
            files.push_back(folder + "/" + entry.path().filename().string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Draws one model into the current viewport, turned to show three sides and fitted to the view.
void DrawModel(Device* device, const std::string& path, bool block_colours) {
    Mesh* mesh = nullptr;
    DataBuffer* materials = nullptr;
    uint32_t count = 0;
    if (LoadMeshFromX(path.c_str(), MESH_SYSTEMMEM, device, nullptr, &materials, &count, &mesh) < 0) {
        std::fprintf(stderr, "model_sheet: cannot load %s\n", path.c_str());
        return;
    }
    Mesh* copy = nullptr;
    if (mesh->CloneMeshFVF(0, mesh->GetFVF(), device, &copy) < 0) {
        SafeRelease(mesh);
        SafeRelease(materials);
        return;
    }
    const std::vector<uint8_t>& bytes = mesh->Vertices();
    const auto* v = reinterpret_cast<const MeshVertex*>(bytes.data());
    size_t n = bytes.size() / sizeof(MeshVertex);
    float lo[3] = {1e30f, 1e30f, 1e30f}, hi[3] = {-1e30f, -1e30f, -1e30f};
    for (size_t i = 0; i < n; ++i) {
        const float p[3] = {v[i].x, v[i].y, v[i].z};
        for (int k = 0; k < 3; ++k) {
            lo[k] = std::min(lo[k], p[k]);
            hi[k] = std::max(hi[k], p[k]);
        }
    }
    float c[3] = {(lo[0] + hi[0]) / 2, (lo[1] + hi[1]) / 2, (lo[2] + hi[2]) / 2};
    float radius = 0;
    for (size_t i = 0; i < n; ++i) {
        radius = std::max(radius, std::hypot(v[i].x - c[0], v[i].y - c[1], v[i].z - c[2]));
    }
    Matrix centre, scale, turn, world;
    MatrixTranslation(&centre, -c[0], -c[1], -c[2]);
    float fit = 21 / std::max(radius, 1e-3f);
    MatrixScaling(&scale, fit, fit, fit);
    MatrixRotationYawPitchRoll(&turn, -0.5f, 0.38f, 0);
    world = centre * scale * turn;
    device->SetTransform(TS_WORLD, &world);

    const auto* entries = static_cast<const XMaterial*>(materials->GetBufferPointer());
    // The passes of a block: its own colour, then lavender and green shells.
    const uint32_t pass_colours[3] = {0xFF4F9FEF, 0xFFBBBBFF, 0xFF00FF00};
    for (uint32_t s = 0; s < count; ++s) {
        Material m = block_colours ? FromColour(pass_colours[std::min(s, 2u)]) : entries[s].material;
        // A file's material has no ambient colour; the game's own materials take the diffuse one.
        m.ambient = m.diffuse;
        device->SetMaterial(&m);
        copy->DrawSubset(s);
    }
    SafeRelease(copy);
    SafeRelease(mesh);
    SafeRelease(materials);
}

bool RenderSheet(Device* device, const std::string& root, const Sheet& sheet, const std::string& out) {
    uint32_t columns = std::min<uint32_t>(kMaxColumns, static_cast<uint32_t>(sheet.files.size()));
    uint32_t rows = (static_cast<uint32_t>(sheet.files.size()) + columns - 1) / columns;
    Viewport all{0, 0, kMaxSide, kMaxSide, 0, 1};
    device->SetViewport(&all);
    device->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF303440, 1, 0);
    device->BeginScene();
    for (size_t i = 0; i < sheet.files.size(); ++i) {
        Viewport cell{static_cast<uint32_t>(i % columns) * kCell,
                      static_cast<uint32_t>(i / columns) * kCell,
                      kCell,
                      kCell,
                      0,
                      1};
        device->SetViewport(&cell);
        DrawModel(device, root + "/" + sheet.files[i], sheet.block_colours);
    }
    device->EndScene();
    uint32_t width = 0, height = 0;
    if (!device->ReadBackBuffer(&width, &height, nullptr)) {
        return false;
    }
    std::vector<uint32_t> pixels(size_t(width) * height);
    device->ReadBackBuffer(&width, &height, pixels.data());
    Image image{columns * kCell, rows * kCell, false, {}};
    for (uint32_t y = 0; y < image.height; ++y) {
        image.pixels.insert(image.pixels.end(), pixels.begin() + size_t(y) * width,
                            pixels.begin() + size_t(y) * width + image.width);
    }
    return SavePng(out.c_str(), image);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string root = KORVALINTH_GAME_DIR;
    const std::string out = argc > 1 ? argv[1] : "model_sheets";
    std::filesystem::create_directories(out);

    Direct3D* d3d = CreateDirect3D();
    PresentParameters pp;
    pp.back_buffer_width = kMaxSide;
    pp.back_buffer_height = kMaxSide;
    pp.back_buffer_format = FMT_X8R8G8B8;
    pp.enable_auto_depth_stencil = true;
    pp.auto_depth_stencil_format = FMT_D16;
    pp.presentation_interval = PRESENT_INTERVAL_IMMEDIATE;
    Device* device = nullptr;
    if (d3d == nullptr ||
        d3d->CreateDevice(0, DEVTYPE_HAL, nullptr, CREATE_MIXED_VERTEXPROCESSING, &pp, &device) < 0) {
        std::fprintf(stderr, "model_sheet: no OpenGL 3.3 device (try SDL_VIDEODRIVER=offscreen)\n");
        SafeRelease(d3d);
        return 1;
    }

    Matrix view, projection;
    Vec3 eye{0, 0, -60}, at{0, 0, 0}, up{0, 1, 0};
    MatrixLookAtLH(&view, &eye, &at, &up);
    MatrixPerspectiveFovLH(&projection, 3.14159265f / 4, 1, 1, 200);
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
    device->SetRenderState(RS_SPECULARENABLE, 1);
    device->SetRenderState(RS_NORMALIZENORMALS, 1);
    device->SetRenderState(RS_CULLMODE, CULL_CCW);
    device->SetRenderState(RS_ZENABLE, ZB_TRUE);

    std::vector<Sheet> sheets;
    Sheet blocks{"blocks", {}, true};
    for (const char* name : BlockModelTable) {
        std::string path = name;
        std::replace(path.begin(), path.end(), '\\', '/');
        blocks.files.push_back(path);
    }
    sheets.push_back(blocks);
    for (const char* folder : {"machine", "scene", "bonuses", "mixers"}) {
        sheets.push_back({folder, FolderModels(root, std::string("graphics/models/") + folder), false});
    }
    int failures = 0;
    for (const Sheet& sheet : sheets) {
        std::string file = out + "/" + sheet.name + ".png";
        if (RenderSheet(device, root, sheet, file)) {
            std::printf("%s: %zu models\n", file.c_str(), sheet.files.size());
        } else {
            std::fprintf(stderr, "model_sheet: cannot write %s\n", file.c_str());
            ++failures;
        }
    }
    SafeRelease(device);
    SafeRelease(d3d);
    return failures == 0 ? 0 : 1;
}
