// Triangles the blocks of each generated level put on screen when the level starts, counting every
// subset of each block's model, and the triangle total of all block models. The frame time on a
// software rasterizer follows this figure. With `models`, the triangles of every other model instead,
// by folder.
//   block_triangles [PACK [LEVEL]]
//   block_triangles models
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/gfx/mesh.h"
#include "platform/os/paths.h"
#include "world/block.h"
#include "world/block_tables.h"
#include "world/level_file.h"
#include "world/play_field.h"

namespace {

long Triangles(const char* relative) {
    std::string path = std::string(KORVALINTH_GAME_DIR) + "/" + relative;
    for (char& c : path) {
        c = c == '\\' ? '/' : c;
    }
    gfx::Mesh* mesh = nullptr;
    uint32_t materials = 0;
    if (gfx::LoadMeshFromX(path.c_str(), gfx::MESH_SYSTEMMEM, nullptr, nullptr, nullptr, &materials, &mesh) <
            0 ||
        mesh == nullptr) {
        std::fprintf(stderr, "cannot load %s\n", path.c_str());
        return 0;
    }
    long faces = mesh->GetNumFaces();
    mesh->Release();
    return faces;
}

// The machine's, scene, capsule and enemy models, one line each, and each folder's total.
int ListModels() {
    for (const char* folder : {"machine", "scene", "bonuses", "mixers"}) {
        const std::string relative = std::string("graphics/models/") + folder;
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& entry :
             std::filesystem::directory_iterator(std::string(KORVALINTH_GAME_DIR) + "/" + relative, ec)) {
            if (entry.path().extension() == ".x") {
                names.push_back(entry.path().filename().string());
            }
        }
        std::sort(names.begin(), names.end());
        long total = 0;
        for (const std::string& name : names) {
            long triangles = Triangles((relative + "/" + name).c_str());
            std::printf("  %-36s %6ld\n", (std::string(folder) + "/" + name).c_str(), triangles);
            total += triangles;
        }
        std::printf("%s: %zu models, %ld triangles\n", folder, names.size(), total);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "models") {
        return ListModels();
    }
    const int only_pack = argc > 1 ? std::atoi(argv[1]) : 0;
    const int only_level = argc > 2 ? std::atoi(argv[2]) : 0;
    os::SetBaseFolder(KORVALINTH_GAME_DIR);
    std::vector<long> shape_triangles(kBlockShapeCount);
    long all = 0;
    for (int shape = 0; shape < kBlockShapeCount; ++shape) {
        shape_triangles[shape] = Triangles(BlockModelTable[shape]);
        all += shape_triangles[shape];
    }
    std::printf("block models: %ld triangles in %d shapes\n", all, kBlockShapeCount);
    for (int pack = 1; pack <= 4; ++pack) {
        if (only_pack != 0 && pack != only_pack) {
            continue;
        }
        long most = 0, sum = 0;
        int levels = 0;
        for (int level = 1;; ++level) {
            const std::string file = std::string(KORVALINTH_GAME_DIR) + "/LevelPack_" + std::to_string(pack) +
                                     "/levels/level_" + std::to_string(level) + ".bbl";
            if (!std::ifstream(file)) {
                break;
            }
            if (only_level != 0 && level != only_level) {
                continue;
            }
            const std::string folder = "LevelPack_" + std::to_string(pack) + "\\levels\\";
            g_playField.Clear();
            if (!LoadLevel(folder.c_str(), level - 1)) {
                std::fprintf(stderr, "cannot load %s\n", file.c_str());
                continue;
            }
            long triangles = 0;
            std::vector<int> drawn(kBlockShapeCount);
            for (bool more = g_playField.blocks.First(); more; more = g_playField.blocks.Next()) {
                triangles += shape_triangles[g_playField.blocks.Current()->shape];
                ++drawn[g_playField.blocks.Current()->shape];
            }
            if (only_level != 0) {
                std::printf("pack %d level %d: %d blocks, %ld triangles\n", pack, level,
                            g_playField.block_count, triangles);
                for (int shape = 0; shape < kBlockShapeCount; ++shape) {
                    if (drawn[shape] > 0) {
                        std::printf("  %-40s %3d x %5ld\n", BlockModelTable[shape], drawn[shape],
                                    shape_triangles[shape]);
                    }
                }
            }
            most = std::max(most, triangles);
            sum += triangles;
            ++levels;
        }
        if (only_level == 0 && levels > 0) {
            std::printf("pack %d: %d levels, block triangles mean %ld, most %ld\n", pack, levels,
                        sum / levels, most);
        }
    }
    return 0;
}
