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

#include "../offscreen_device.h"
#include "capsule_sheet.h"
#include "flying_sheet.h"
#include "platform/gfx/direct3d.h"
#include "platform/gfx/image.h"
#include "platform/gfx/mesh.h"
#include "play/world/block_tables.h"

namespace {

using namespace gfx;

constexpr uint32_t kCell = 160;
constexpr uint32_t kMaxColumns = 10;
constexpr uint32_t kMaxSide = kCell * kMaxColumns;

// One model, or some of its subsets, placed by a transform; a cell of a sheet draws one or several.
struct Part {
    std::string file;  // below the working folder
    Matrix place = Matrix::Identity();
    std::vector<uint32_t> subsets;  // empty: all of them
};
using Assembly = std::vector<Part>;

struct Sheet {
    std::string name;
    std::vector<Assembly> cells;
    bool block_colours;     // blocks take their colour from the drawing passes
    uint32_t cell = kCell;  // pixels per cell
    bool turned = true;     // turned to show three sides, or seen straight on as the game shows it
};

Matrix Place(float x, float y, float z, float yaw = 0, float pitch = 0, float roll = 0) {
    Matrix r, t;
    MatrixRotationYawPitchRoll(&r, yaw, pitch, roll);
    MatrixTranslation(&t, x, y, z);
    return r * t;
}

Material FromColour(uint32_t argb) {
    Material m;
    m.diffuse = {((argb >> 16) & 0xFF) / 255.0f, ((argb >> 8) & 0xFF) / 255.0f, (argb & 0xFF) / 255.0f,
                 ((argb >> 24) & 0xFF) / 255.0f};
    m.ambient = m.diffuse;
    m.specular = {0.3f, 0.3f, 0.3f, 0};
    m.power = 30;
    return m;
}

std::vector<Assembly> FolderModels(const std::string& root, const std::string& folder) {
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(root + "/" + folder, ec)) {
        if (entry.path().extension() == ".x") {
            files.push_back(folder + "/" + entry.path().filename().string());
        }
    }
    std::sort(files.begin(), files.end());
    std::vector<Assembly> cells;
    for (const std::string& f : files) {
        cells.push_back({{f, Matrix::Identity(), {}}});
    }
    return cells;
}

struct LoadedPart {
    Mesh* mesh = nullptr;
    Mesh* copy = nullptr;
    DataBuffer* materials = nullptr;
    uint32_t count = 0;
};

// Draws one assembly into the current viewport, fitted to the view.
void DrawAssembly(Device* device, const std::string& root, const Assembly& parts, bool block_colours,
                  bool turned) {
    std::vector<LoadedPart> loaded(parts.size());
    float lo[3] = {1e30f, 1e30f, 1e30f}, hi[3] = {-1e30f, -1e30f, -1e30f};
    std::vector<Vec3> points;
    for (size_t i = 0; i < parts.size(); ++i) {
        LoadedPart& l = loaded[i];
        std::string path = root + "/" + parts[i].file;
        if (LoadMeshFromX(path.c_str(), MESH_SYSTEMMEM, device, nullptr, &l.materials, &l.count, &l.mesh) <
                0 ||
            l.mesh->CloneMeshFVF(0, l.mesh->GetFVF(), device, &l.copy) < 0) {
            std::fprintf(stderr, "model_sheet: cannot load %s\n", path.c_str());
            continue;
        }
        const std::vector<uint8_t>& bytes = l.mesh->Vertices();
        const auto* v = reinterpret_cast<const MeshVertex*>(bytes.data());
        for (size_t k = 0; k < bytes.size() / sizeof(MeshVertex); ++k) {
            Vec3 p{v[k].x, v[k].y, v[k].z}, q;
            Vec3TransformCoord(&q, &p, &parts[i].place);
            points.push_back(q);
            const float c[3] = {q.x, q.y, q.z};
            for (int a = 0; a < 3; ++a) {
                lo[a] = std::min(lo[a], c[a]);
                hi[a] = std::max(hi[a], c[a]);
            }
        }
    }
    Vec3 centre{(lo[0] + hi[0]) / 2, (lo[1] + hi[1]) / 2, (lo[2] + hi[2]) / 2};
    float radius = 1e-3f;
    for (const Vec3& p : points) {
        radius = std::max(radius, std::hypot(p.x - centre.x, p.y - centre.y, p.z - centre.z));
    }
    Matrix to_centre, scale, turn;
    MatrixTranslation(&to_centre, -centre.x, -centre.y, -centre.z);
    float fit = 21 / radius;
    MatrixScaling(&scale, fit, fit, fit);
    MatrixRotationYawPitchRoll(&turn, turned ? -0.5f : 0, turned ? 0.38f : 0, 0);
    // The passes of a block: its own colour, then lavender and green shells.
    const uint32_t pass_colours[3] = {0xFF4F9FEF, 0xFFBBBBFF, 0xFF00FF00};
    for (size_t i = 0; i < parts.size(); ++i) {
        LoadedPart& l = loaded[i];
        if (l.copy != nullptr) {
            Matrix world = parts[i].place * to_centre * scale * turn;
            device->SetTransform(TS_WORLD, &world);
            const auto* entries = static_cast<const XMaterial*>(l.materials->GetBufferPointer());
            for (uint32_t s = 0; s < l.count; ++s) {
                const std::vector<uint32_t>& only = parts[i].subsets;
                if (!only.empty() && std::find(only.begin(), only.end(), s) == only.end()) {
                    continue;
                }
                Material m = block_colours ? FromColour(pass_colours[std::min(s, 2u)]) : entries[s].material;
                // A file's material has no ambient colour; the game's own materials take the diffuse one.
                m.ambient = m.diffuse;
                device->SetMaterial(&m);
                l.copy->DrawSubset(s);
            }
        }
        SafeRelease(l.copy);
        SafeRelease(l.mesh);
        SafeRelease(l.materials);
    }
}

// The machine with each weapon and the laser tower, put together as the game's drawing places their
// parts.
Sheet Assemblies() {
    const std::string m = "graphics/models/machine/", sc = "graphics/models/scene/";
    // Relative to the pad's origin, 11 below the body's centre.
    Assembly machine = {{m + "rocket.x", Place(0, 11, -0.5), {}},
                        {m + "pad.x", Place(0, 0, -1.5), {0, 1, 2, 3, 4, 5, 6, 11}},
                        {m + "pad.x", Place(0, 0, -0.75), {7, 8, 9, 10}}};
    Matrix left_blade, right_blade, r;
    MatrixRotationYawPitchRoll(&r, 0, 0, -0.11f * 3.14159265f);
    left_blade = Place(-7.7f, -7.2f, 0) * r * Place(1.3f, -2.4f, -1.5f);
    MatrixRotationYawPitchRoll(&r, 0, 0, 0.11f * 3.14159265f);
    right_blade = Place(7.7f, -7.2f, 0) * r * Place(-1.3f, -2.4f, -1.5f);
    machine.push_back({m + "blade.x", left_blade, {}});
    machine.push_back({m + "blade.x", right_blade, {}});

    Sheet sheet{"assembled", {}, false, 2 * kCell};
    Assembly launcher = machine;
    launcher.push_back({m + "upgrade_launcher.x", Place(0, 0, -1.5), {}});
    for (int i = 0; i < 3; ++i) {
        launcher.push_back({sc + "single_missile.x", Place(0, 7.5f, -9.75f - 3 * i), {}});
    }
    sheet.cells.push_back(launcher);
    Assembly gun = machine;
    gun.push_back({m + "upgrade_gun.x", Place(0, 0, 0), {}});
    sheet.cells.push_back(gun);
    Assembly machine_gun = machine;
    machine_gun.push_back({m + "upgrade_machine_gun.x", Place(0, 0, 0), {}});
    sheet.cells.push_back(machine_gun);
    Assembly ion = machine;
    ion.push_back({m + "upgrade_ion_cannon.x", Place(0, 0, -1.5f), {0, 1}});
    ion.push_back({m + "upgrade_ion_cannon.x", Place(0, -6, -7.8f, 0, -0.275f * 3.14159265f, 0), {2, 3, 4}});
    sheet.cells.push_back(ion);
    // The left laser tower of a 10 x 10 field: column, arm and head.
    sheet.cells.push_back({{sc + "tower_base.x", Place(0, 29, 7), {}},
                           {sc + "tower.x", Place(0, 25, -5), {}},
                           {sc + "dot.x", Place(0, 25, -23.5f), {0, 1, 2}},
                           {sc + "dot.x", Place(4.1f, 6.2f + 25, -23.5f), {3}}});
    // The flying objects come from the game's own drawing (flying.png).
    return sheet;
}

bool RenderSheet(Device* device, const std::string& root, const Sheet& sheet, const std::string& out) {
    uint32_t columns = std::min<uint32_t>(kMaxSide / sheet.cell, static_cast<uint32_t>(sheet.cells.size()));
    uint32_t rows = (static_cast<uint32_t>(sheet.cells.size()) + columns - 1) / columns;
    Viewport all{0, 0, kMaxSide, kMaxSide, 0, 1};
    device->SetViewport(&all);
    device->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF303440, 1, 0);
    device->BeginScene();
    for (size_t i = 0; i < sheet.cells.size(); ++i) {
        Viewport cell{static_cast<uint32_t>(i % columns) * sheet.cell,
                      static_cast<uint32_t>(i / columns) * sheet.cell,
                      sheet.cell,
                      sheet.cell,
                      0,
                      1};
        device->SetViewport(&cell);
        DrawAssembly(device, root, sheet.cells[i], sheet.block_colours, sheet.turned);
    }
    device->EndScene();
    uint32_t width = 0, height = 0;
    if (!device->ReadBackBuffer(&width, &height, nullptr)) {
        return false;
    }
    std::vector<uint32_t> pixels(size_t(width) * height);
    device->ReadBackBuffer(&width, &height, pixels.data());
    Image image{columns * sheet.cell, rows * sheet.cell, false, {}};
    for (uint32_t y = 0; y < image.height; ++y) {
        image.pixels.insert(image.pixels.end(), pixels.begin() + size_t(y) * width,
                            pixels.begin() + size_t(y) * width + image.width);
    }
    return SavePng(out.c_str(), image);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string root = KORVALINTH_GAME_DIR;
    // The shell's folder: once the game's loaders have run, a relative one would be taken from the game's
    // working folder.
    const std::string out = std::filesystem::absolute(argc > 1 ? argv[1] : "model_sheets").string();
    std::filesystem::create_directories(out);

    Device* device = CreateOffscreenDevice(kMaxSide, kMaxSide, "model_sheet");
    if (device == nullptr) {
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
        blocks.cells.push_back({{path, Matrix::Identity(), {}}});
    }
    sheets.push_back(blocks);
    for (const char* folder : {"machine", "scene", "bonuses", "mixers"}) {
        sheets.push_back({folder, FolderModels(root, std::string("graphics/models/") + folder), false});
    }
    sheets.push_back(Assemblies());
    int failures = 0;
    for (const Sheet& sheet : sheets) {
        std::string file = out + "/" + sheet.name + ".png";
        if (RenderSheet(device, root, sheet, file)) {
            std::printf("%s: %zu models\n", file.c_str(), sheet.cells.size());
        } else {
            std::fprintf(stderr, "model_sheet: cannot write %s\n", file.c_str());
            ++failures;
        }
    }
    if (!RenderCapsuleSheets(device, root, out)) {
        std::fprintf(stderr, "model_sheet: cannot write the capsule sheets\n");
        ++failures;
    }
    const std::string flying = out + "/flying.png";
    if (RenderFlyingSheet(device, root, flying)) {
        std::printf("%s: %d flying objects\n", flying.c_str(), 5);
    } else {
        ++failures;
    }
    SafeRelease(device);
    return failures == 0 ? 0 : 1;
}
