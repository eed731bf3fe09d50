// Every model of the generated working folder, loaded through the game's .x loader: the subsets the
// drawing code addresses, outward normals with front faces wound clockwise, atlas coordinates inside
// their cell, block shapes inside the box of every type that draws them and within their triangle
// budgets, and the sizes the game's placements rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "models_support.h"
#include "platform/gfx/math.h"
#include "platform/os/paths.h"
#include "play/world/block.h"
#include "play/world/block_tables.h"
#include "play/world/level_file.h"
#include "play/world/play_field.h"

namespace models_test {
namespace {

struct ModelEntry {
    std::string path;  // below graphics/models/
    uint32_t subsets;
    bool atlas;  // coordinates must stay inside one atlas cell
};

const std::vector<ModelEntry>& NonBlockModels() {
    static const std::vector<ModelEntry> entries = {
        {"machine/rocket.x", 3, false},
        {"machine/pad.x", 12, false},
        {"machine/upgrade_launcher.x", 4, false},
        {"machine/upgrade_gun.x", 12, false},
        {"machine/upgrade_machine_gun.x", 7, false},
        {"machine/upgrade_ion_cannon.x", 5, false},
        {"machine/blade.x", 1, false},
        {"scene/ball_1.x", 1, false},
        {"scene/ball_2.x", 3, false},
        {"scene/skybox_cube.x", 6, false},
        {"scene/skybox_sphere.x", 1, false},
        {"scene/plane.x", 3, false},
        {"scene/ball_3.x", 2, false},
        {"scene/dot.x", 4, false},
        {"scene/tower.x", 2, false},
        {"scene/tower_base.x", 1, false},
        {"scene/single_missile.x", 3, false},
        {"scene/shell.x", 1, false},
        {"scene/bullet.x", 1, false},
        {"scene/mill.x", 4, true},
        {"scene/airplane.x", 5, false},
        {"scene/bomb.x", 2, false},
        {"scene/line.x", 1, false},
        {"scene/airplane_1.x", 11, false},
        {"scene/parachute.x", 5, true},
        {"scene/splinter_1.x", 1, true},
        {"scene/splinter_2.x", 1, true},
        {"scene/splinter_3.x", 1, true},
        {"scene/splinter_4.x", 1, true},
        {"scene/target_line.x", 1, false},
        {"scene/beam.x", 2, false},
        {"scene/rings.x", 1, false},
        {"scene/shadow.x", 1, false},
        {"bonuses/magnet.x", 7, true},
        {"bonuses/rocket_launcher.x", 13, true},
        {"bonuses/triple.x", 16, true},
        {"bonuses/lamp.x", 4, true},
        {"bonuses/machine_gun.x", 7, true},
        {"bonuses/bak.x", 6, true},
        {"bonuses/normal.x", 5, true},
        {"bonuses/large_ball.x", 5, true},
        {"bonuses/increase.x", 6, true},
        {"bonuses/decrease.x", 6, true},
        {"bonuses/boots.x", 4, true},
        {"bonuses/snail.x", 4, true},
        {"bonuses/bomber.x", 7, true},
        {"bonuses/life.x", 4, true},
        {"bonuses/wave.x", 6, true},
        {"bonuses/radar.x", 6, true},
        {"bonuses/randomize.x", 4, true},
        {"bonuses/mill.x", 4, true},
        {"bonuses/score.x", 5, true},
        {"bonuses/cup.x", 3, true},
        {"bonuses/cold_lamp.x", 4, true},
        {"bonuses/top.x", 4, true},
        {"bonuses/shield.x", 4, true},
        {"bonuses/coin.x", 3, true},
        {"bonuses/coin_euro.x", 3, true},
        {"bonuses/double_ball.x", 8, true},
        {"bonuses/polyhedron.x", 3, true},
        {"bonuses/satellite.x", 6, true},
        {"bonuses/battery.x", 6, true},
        {"mixers/m_1.x", 4, true},
        {"mixers/m_2.x", 4, true},
        {"mixers/m_3.x", 10, true},
        {"mixers/m_4.x", 2, true},
        {"mixers/m_5.x", 3, true},
        {"mixers/m_6.x", 3, true},
    };
    return entries;
}

// Subsets of a block shape: one per drawing pass of the types that draw it.
uint32_t BlockSubsets(int shape) {
    switch (shape) {
        case 19:  // three-hit blocks lose a shell per hit
        case 24:
            return 3;
        case 6:   // two hits
        case 15:  // the swinging block's second pass
        case 32:  // slider arrow
        case 34:  // switch lamp
        case 37:
        case 42:
        case 43:
        case 45:  // turning parts
        case 65:
        case 67:
        case 68:  // generator
        case 93:
        case 95:
            return 2;
        default:
            return 1;
    }
}

std::vector<ModelEntry> AllModels() {
    std::vector<ModelEntry> entries;
    for (int shape = 0; shape < kBlockShapeCount; ++shape) {
        std::string name = BlockModelTable[shape];
        std::replace(name.begin(), name.end(), '\\', '/');
        entries.push_back({name.substr(std::string("graphics/models/").size()), BlockSubsets(shape), true});
    }
    for (const ModelEntry& s : NonBlockModels()) {
        entries.push_back(s);
    }
    return entries;
}

LoadedModel Load(const std::string& path) {
    return LoadModel("graphics/models/" + path);
}

// The block shapes, loaded once for the tests that turn them.
const std::vector<LoadedModel>& BlockShapes() {
    static const std::vector<LoadedModel> shapes = [] {
        std::vector<LoadedModel> s;
        for (int shape = 0; shape < kBlockShapeCount; ++shape) {
            s.push_back(LoadModel(BlockModelTable[shape]));
        }
        return s;
    }();
    return shapes;
}

double Length(double x, double y, double z) {
    return std::sqrt(x * x + y * y + z * z);
}

TEST(Models, EveryModelLoadsWithItsSubsetsNormalsAndCoordinates) {
    const double inset = 0.5 / 128;
    for (const ModelEntry& entry : AllModels()) {
        SCOPED_TRACE(entry.path);
        LoadedModel m = Load(entry.path);
        ASSERT_EQ(m.result, 0);
        EXPECT_EQ(m.material_count, entry.subsets);
        // Every subset the drawing code names has faces: a missing part would draw nothing.
        std::vector<uint32_t> faces(entry.subsets, 0);
        for (uint32_t a : m.attributes) {
            ASSERT_LT(a, entry.subsets);
            ++faces[a];
        }
        for (uint32_t s = 0; s < entry.subsets; ++s) {
            EXPECT_GT(faces[s], 0u) << "subset " << s;
        }
        int bad_normals = 0, bad_uvs = 0, bad_winding = 0;
        for (const gfx::MeshVertex& v : m.vertices) {
            if (std::fabs(Length(v.nx, v.ny, v.nz) - 1) > 1e-3) {
                ++bad_normals;
            }
            bool inside = v.u >= inset && v.u <= 1 - inset && v.v >= inset && v.v <= 1 - inset;
            if ((entry.atlas && !inside) || !std::isfinite(v.u) || !std::isfinite(v.v)) {
                ++bad_uvs;
            }
        }
        // Left-handed and culled counter-clockwise: the plain cross product of a front face's edges
        // points the way its normals do.
        for (size_t f = 0; f * 3 < m.indices.size(); ++f) {
            const gfx::MeshVertex& a = m.vertices[m.indices[f * 3]];
            const gfx::MeshVertex& b = m.vertices[m.indices[f * 3 + 1]];
            const gfx::MeshVertex& c = m.vertices[m.indices[f * 3 + 2]];
            double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
            double wx = c.x - a.x, wy = c.y - a.y, wz = c.z - a.z;
            double gx = uy * wz - uz * wy, gy = uz * wx - ux * wz, gz = ux * wy - uy * wx;
            if (Length(gx, gy, gz) < 1e-6) {
                continue;
            }
            double nx = a.nx + b.nx + c.nx, ny = a.ny + b.ny + c.ny, nz = a.nz + b.nz + c.nz;
            if (gx * nx + gy * ny + gz * nz <= 0) {
                ++bad_winding;
            }
        }
        EXPECT_EQ(bad_normals, 0);
        EXPECT_EQ(bad_uvs, 0);
        EXPECT_EQ(bad_winding, 0);
    }
}

TEST(Models, BlockShapesFitTheBoxOfEveryTypeThatDrawsThem) {
    const std::vector<LoadedModel>& shapes = BlockShapes();
    for (int shape = 0; shape < kBlockShapeCount; ++shape) {
        ASSERT_EQ(shapes[shape].result, 0) << BlockModelTable[shape];
    }
    for (int type = 0; type < kBlockTypeCount; ++type) {
        const BlockTypeRow& row = BlockTypeTable[type];
        const BlockHalfExtents& half = BlockSizeTable[type];
        gfx::Matrix r;
        gfx::MatrixRotationYawPitchRoll(&r, row.yaw, row.pitch, row.roll);
        float worst = 0;
        for (const gfx::MeshVertex& v : shapes[row.shape].vertices) {
            gfx::Vec3 p{v.x, v.y, v.z}, q;
            gfx::Vec3TransformCoord(&q, &p, &r);
            worst =
                std::max({worst, std::fabs(q.x) - half.x, std::fabs(q.y) - half.y, std::fabs(q.z) - half.z});
        }
        EXPECT_LE(worst, 0.01f) << "type " << type << " (" << BlockModelTable[row.shape] << ")";
    }
}

// The frame time on a software rasterizer follows the triangles of the blocks on screen, and a level
// starts with up to a few hundred: each block shape costs at most 120 triangles, and the blocks of a
// level, every subset of each counted, at most 15,000.
TEST(Models, BlockShapesAndLevelsStayWithinTheirBudgets) {
    const std::vector<LoadedModel>& shapes = BlockShapes();
    std::vector<size_t> triangles(kBlockShapeCount);
    for (int shape = 0; shape < kBlockShapeCount; ++shape) {
        ASSERT_EQ(shapes[shape].result, 0) << BlockModelTable[shape];
        triangles[shape] = shapes[shape].indices.size() / 3;
        EXPECT_LE(triangles[shape], 120u) << BlockModelTable[shape];
    }
    os::SetBaseFolder(KORVALINTH_GAME_DIR);
    int levels = 0;
    for (int pack = 1; pack <= 4; ++pack) {
        const std::string folder = "LevelPack_" + std::to_string(pack) + "\\levels\\";
        for (int level = 0;; ++level) {
            const std::string path = std::string(KORVALINTH_GAME_DIR) + "/LevelPack_" + std::to_string(pack) +
                                     "/levels/level_" + std::to_string(level + 1) + ".bbl";
            if (!std::ifstream(path)) {
                break;
            }
            SCOPED_TRACE(path);
            g_playField.Clear();
            ASSERT_TRUE(LoadLevel(folder.c_str(), level));
            size_t total = 0;
            for (bool more = g_playField.blocks.First(); more; more = g_playField.blocks.Next()) {
                const int shape = g_playField.blocks.Current()->shape;
                ASSERT_TRUE(shape >= 0 && shape < kBlockShapeCount);
                total += triangles[shape];
            }
            EXPECT_LE(total, 15000u);
            ++levels;
        }
    }
    g_playField.Clear();
    EXPECT_EQ(levels, 100);
}

// The other collections on the same rasterizer: up to thirty capsules fall at once, the machine and its
// upgrade are drawn whole every frame, a few flying objects, enemies and balls may be on screen together,
// and the sky sphere fills the screen, where only its picture, not its outline, shows.
TEST(Models, EveryCollectionStaysWithinItsBudget) {
    struct Collection {
        const char* name;
        std::vector<std::string> models;  // a name ending in '/' stands for every model of that folder
        size_t each, total;
    };
    const std::vector<Collection> collections = {
        {"capsules", {"bonuses/"}, 1000, 29 * 450},
        {"machine",
         {"machine/rocket.x", "machine/pad.x", "machine/blade.x", "machine/upgrade_launcher.x",
          "machine/upgrade_gun.x", "machine/upgrade_machine_gun.x", "machine/upgrade_ion_cannon.x"},
         1500,
         5000},
        {"flying objects",
         {"scene/airplane.x", "scene/bomb.x", "scene/mill.x", "scene/parachute.x", "scene/single_missile.x",
          "scene/shell.x", "scene/bullet.x", "scene/splinter_1.x", "scene/splinter_2.x", "scene/splinter_3.x",
          "scene/splinter_4.x"},
         1000,
         2500},
        {"mixers", {"mixers/"}, 900, 4000},
        {"balls", {"scene/ball_1.x", "scene/ball_2.x", "scene/ball_3.x"}, 600, 1500},
        {"towers", {"scene/dot.x", "scene/tower.x", "scene/tower_base.x"}, 800, 1600},
        {"sky and builder plane",
         {"scene/skybox_sphere.x", "scene/airplane_1.x", "scene/plane.x"},
         1500,
         3000},
    };
    for (const Collection& c : collections) {
        SCOPED_TRACE(c.name);
        size_t total = 0;
        int models = 0;
        for (const std::string& wanted : c.models) {
            for (const ModelEntry& entry : NonBlockModels()) {
                bool folder = wanted.back() == '/';
                if (folder ? entry.path.rfind(wanted, 0) != 0 : entry.path != wanted) {
                    continue;
                }
                LoadedModel m = Load(entry.path);
                ASSERT_EQ(m.result, 0) << entry.path;
                size_t triangles = m.indices.size() / 3;
                EXPECT_LE(triangles, c.each) << entry.path;
                total += triangles;
                ++models;
            }
        }
        EXPECT_GE(models, static_cast<int>(c.models.size()));
        EXPECT_LE(total, c.total);
    }
}

// A shape that the type table turns several ways must look different in each of them: a symmetric shape
// would make two block types indistinguishable. What lands where counts, the picture on the faces too:
// a drum turned about its axis shows its texture turned.
TEST(Models, TurnsOfABlockShapeLookDifferent) {
    const std::vector<LoadedModel>& shapes = BlockShapes();
    auto look = [&](int type, gfx::Matrix* r) {
        const BlockTypeRow& row = BlockTypeTable[type];
        gfx::MatrixRotationYawPitchRoll(r, row.yaw, row.pitch, row.roll);
        std::vector<std::array<long, 5>> points;
        for (const gfx::MeshVertex& v : shapes[row.shape].vertices) {
            gfx::Vec3 p{v.x, v.y, v.z}, q;
            gfx::Vec3TransformCoord(&q, &p, r);
            points.push_back({std::lround(q.x * 100), std::lround(q.y * 100), std::lround(q.z * 100),
                              std::lround(v.u * 1000), std::lround(v.v * 1000)});
        }
        std::sort(points.begin(), points.end());
        points.erase(std::unique(points.begin(), points.end()), points.end());
        return points;
    };
    std::vector<gfx::Matrix> turn(kBlockTypeCount);
    std::vector<std::vector<std::array<long, 5>>> looks(kBlockTypeCount);
    for (int type = 0; type < kBlockTypeCount; ++type) {
        looks[type] = look(type, &turn[type]);
    }
    for (int a = 0; a < kBlockTypeCount; ++a) {
        for (int b = a + 1; b < kBlockTypeCount; ++b) {
            if (BlockTypeTable[a].shape != BlockTypeTable[b].shape || BlockTypeTable[a].shape == 14) {
                continue;  // shape 14 spins and ignores its turn
            }
            const gfx::Matrix &ra = turn[a], &rb = turn[b];
            const std::vector<std::array<long, 5>>&pa = looks[a], &pb = looks[b];
            bool same_turn = true;
            for (int i = 0; i < 16; ++i) {
                same_turn = same_turn && std::fabs(ra.m[i / 4][i % 4] - rb.m[i / 4][i % 4]) < 1e-4f;
            }
            if (!same_turn) {
                EXPECT_NE(pa, pb) << "types " << a << " and " << b << " ("
                                  << BlockModelTable[BlockTypeTable[a].shape] << ") look the same";
            }
        }
    }
}

struct Bounds {
    double min[3] = {1e30, 1e30, 1e30}, max[3] = {-1e30, -1e30, -1e30};
    double max_radius = 0, min_radius = 1e30;  // from the origin
    explicit Bounds(const std::vector<gfx::MeshVertex>& vs) {
        for (const gfx::MeshVertex& v : vs) {
            const double p[3] = {v.x, v.y, v.z};
            for (int i = 0; i < 3; ++i) {
                min[i] = std::min(min[i], p[i]);
                max[i] = std::max(max[i], p[i]);
            }
            max_radius = std::max(max_radius, Length(v.x, v.y, v.z));
            min_radius = std::min(min_radius, Length(v.x, v.y, v.z));
        }
    }
};

TEST(Models, SizesThePlacementsRelyOn) {
    const double e = 0.02;
    {
        Bounds b(Load("scene/ball_1.x").vertices);  // drawn scaled from a radius of 2.5
        EXPECT_NEAR(b.max_radius, 2.5, e);
        EXPECT_GT(b.min_radius, 2.4);
    }
    for (const char* curve : {"scene/ball_2.x", "scene/ball_3.x"}) {
        EXPECT_NEAR(Bounds(Load(curve).vertices).max_radius, 2.5, e) << curve;
    }
    {
        Bounds b(Load("machine/rocket.x").vertices);  // the body: its top at 1.4, half width 15
        EXPECT_NEAR(b.max[1], 1.4, e);
        EXPECT_NEAR(b.max[0], 15, e);
        EXPECT_NEAR(b.min[0], -15, e);
    }
    {
        // The charged shot's rings: radius 20 in the x-y plane.
        for (const gfx::MeshVertex& v : Load("scene/rings.x").vertices) {
            double r = std::hypot(v.x, v.y);
            ASSERT_GT(r, 19);
            ASSERT_LT(r, 21);
            ASSERT_LT(std::fabs(v.z), 1);
        }
    }
    for (int k = 1; k <= 6; ++k) {
        std::string name = "mixers/m_" + std::to_string(k) + ".x";
        EXPECT_LE(Bounds(Load(name).vertices).max_radius, 5.5) << name;
    }
    {
        // The blob shadow: a quad of +-6 at z 0 facing the viewer.
        LoadedModel m = Load("scene/shadow.x");
        Bounds b(m.vertices);
        EXPECT_NEAR(b.max[0], 6, e);
        EXPECT_NEAR(b.min[1], -6, e);
        for (const gfx::MeshVertex& v : m.vertices) {
            EXPECT_NEAR(v.z, 0, e);
            EXPECT_NEAR(v.nz, -1, e);
        }
    }
    {
        Bounds line(Load("scene/line.x").vertices);  // scaled into the net's strokes and the wave line
        EXPECT_NEAR(line.max[0], 33.9, e);
        EXPECT_NEAR(line.min[0], -33.9, e);
        Bounds aim(Load("scene/target_line.x").vertices);  // scaled by length / 41 from y 0
        EXPECT_NEAR(aim.min[1], 0, e);
        EXPECT_NEAR(aim.max[1], 41, e);
        Bounds column(Load("scene/tower_base.x").vertices);
        EXPECT_NEAR(column.max[1], 0, e);
        EXPECT_NEAR(column.min[1], -96, e);
    }
    {
        // Sky models are seen from inside: normals point to the centre.
        for (const char* sky : {"scene/skybox_cube.x", "scene/skybox_sphere.x"}) {
            for (const gfx::MeshVertex& v : Load(sky).vertices) {
                ASSERT_LT(v.x * v.nx + v.y * v.ny + v.z * v.nz, 0) << sky;
            }
        }
        EXPECT_NEAR(Bounds(Load("scene/skybox_cube.x").vertices).max[0], 2, e);
        EXPECT_NEAR(Bounds(Load("scene/skybox_sphere.x").vertices).max_radius, 30, e);
    }
    {
        // The frame: its rails stand outside the 63 x 63 field, which the back panel fills.
        LoadedModel plane = Load("scene/plane.x");
        Bounds panel(plane.SubsetVertices(0));
        EXPECT_LE(panel.min[0], -63);
        EXPECT_GE(panel.max[1], 63);
        for (uint32_t rail : {1u, 2u}) {
            for (const gfx::MeshVertex& v : plane.SubsetVertices(rail)) {
                ASSERT_TRUE(std::fabs(v.x) >= 63 - e || v.y >= 63 - e) << "rail " << rail;
            }
        }
    }
}

}  // namespace
}  // namespace models_test
