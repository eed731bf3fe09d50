// Triangles the blocks of each generated level put on screen when the level starts, counting every
// subset of each block's model, against the budgets the frame time on a software rasterizer asks for:
// each block model at most 120 triangles, each level at most 15,000. Every model and every level is
// listed, what is over its budget is flagged, and the program exits with 1 when anything is. With PACK
// and LEVEL, one level's blocks by shape instead; with `models`, the triangles of every other model, by
// folder.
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
#include "play/world/block.h"
#include "play/world/block_tables.h"
#include "play/world/level_file.h"
#include "play/world/play_field.h"

namespace {

constexpr long kModelBudget = 120;
constexpr long kLevelBudget = 15000;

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

const char* Flag(long triangles, long budget) {
    return triangles > budget ? "  OVER" : "";
}

// Loads a level of a generated pack into the play field; false when the pack has no such level.
bool LoadPackLevel(int pack, int level) {
    const std::string file = std::string(KORVALINTH_GAME_DIR) + "/LevelPack_" + std::to_string(pack) +
                             "/levels/level_" + std::to_string(level) + ".bbl";
    if (!std::ifstream(file)) {
        return false;
    }
    const std::string folder = "LevelPack_" + std::to_string(pack) + "\\levels\\";
    g_playField.Clear();
    if (!LoadLevel(folder.c_str(), level - 1)) {
        std::fprintf(stderr, "cannot load %s\n", file.c_str());
        g_playField.Clear();
    }
    return true;
}

// The blocks of the loaded level: their triangles in all, and how many of each shape.
long FieldTriangles(const std::vector<long>& shape_triangles, std::vector<int>* drawn) {
    long triangles = 0;
    for (bool more = g_playField.blocks.First(); more; more = g_playField.blocks.Next()) {
        const int shape = g_playField.blocks.Current()->shape;
        if (shape >= 0 && shape < kBlockShapeCount) {
            triangles += shape_triangles[shape];
            ++(*drawn)[shape];
        }
    }
    return triangles;
}

int OneLevel(const std::vector<long>& shape_triangles, int pack, int level) {
    if (!LoadPackLevel(pack, level)) {
        std::fprintf(stderr, "pack %d has no level %d\n", pack, level);
        return 2;
    }
    std::vector<int> drawn(kBlockShapeCount);
    const long triangles = FieldTriangles(shape_triangles, &drawn);
    std::printf("pack %d level %d: %d blocks, %ld triangles (budget %ld)%s\n", pack, level,
                g_playField.block_count, triangles, kLevelBudget, Flag(triangles, kLevelBudget));
    for (int shape = 0; shape < kBlockShapeCount; ++shape) {
        if (drawn[shape] > 0) {
            std::printf("  %-40s %3d x %5ld\n", BlockModelTable[shape], drawn[shape], shape_triangles[shape]);
        }
    }
    return triangles > kLevelBudget ? 1 : 0;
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
    if (only_pack != 0 && only_level != 0) {
        return OneLevel(shape_triangles, only_pack, only_level);
    }
    int models_over = 0;
    std::printf("block models (budget %ld each):\n", kModelBudget);
    for (int shape = 0; shape < kBlockShapeCount; ++shape) {
        std::printf("  %-40s %5ld%s\n", BlockModelTable[shape], shape_triangles[shape],
                    Flag(shape_triangles[shape], kModelBudget));
        models_over += shape_triangles[shape] > kModelBudget;
    }
    std::printf("block models: %ld triangles in %d shapes, %d over budget\n", all, kBlockShapeCount,
                models_over);
    std::printf("levels (budget %ld block triangles each):\n", kLevelBudget);
    int levels_over = 0;
    long busiest = 0;
    int busiest_pack = 0, busiest_level = 0;
    for (int pack = 1; pack <= 4; ++pack) {
        if (only_pack != 0 && pack != only_pack) {
            continue;
        }
        long sum = 0;
        int levels = 0;
        for (int level = 1; LoadPackLevel(pack, level); ++level) {
            std::vector<int> drawn(kBlockShapeCount);
            const long triangles = FieldTriangles(shape_triangles, &drawn);
            std::printf("  pack %d level %2d: %3d blocks, %6ld triangles%s\n", pack, level,
                        g_playField.block_count, triangles, Flag(triangles, kLevelBudget));
            levels_over += triangles > kLevelBudget;
            if (triangles > busiest) {
                busiest = triangles;
                busiest_pack = pack;
                busiest_level = level;
            }
            sum += triangles;
            ++levels;
        }
        if (levels > 0) {
            std::printf("pack %d: %d levels, block triangles mean %ld\n", pack, levels, sum / levels);
        }
    }
    std::printf("busiest level: pack %d level %d, %ld block triangles (budget %ld), %d levels over budget\n",
                busiest_pack, busiest_level, busiest, kLevelBudget, levels_over);
    return models_over > 0 || levels_over > 0 ? 1 : 0;
}
