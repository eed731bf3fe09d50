// Blocks that no camera can see are left out: a block inside a cube of closed bodies that fill their
// cells, and every way a neighbour stops covering it. Then the facts read from models: which are closed
// bodies and which sides of their box they cover.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "field_draw_fixture.h"
#include "platform/gfx/mesh.h"
#include "play/world/block_model_shapes.h"
#include "play/world/block_tables.h"
#include "prism_models.h"

namespace {

// Model ids past the generated ones: a body filling one cell exactly.
constexpr int kFullCell = 100;

class EnclosedBlocksTest : public FieldDrawFixture {
protected:
    static void SetUpTestSuite() {
        FieldDrawFixture::SetUpTestSuite();
        prism::AddModel(g_playField.block_meshes, kFullCell, prism::Box(6.0f, 3.0f, 3.0f), device_);
    }

    // A 3 x 3 x 3 cube of full-cell blocks from column 2, row 2, layer 0; the centre is at index 13.
    std::vector<Block*> Cube() {
        std::vector<Block*> cube;
        for (int l = 0; l < 3; ++l) {
            for (int r = 2; r < 5; ++r) {
                for (int c = 2; c < 5; ++c) {
                    cube.push_back(Add(c, r, l, 0xFF336699, kFullCell));
                }
            }
        }
        return cube;
    }
};

int Index(int c, int r, int l) {
    return 9 * l + 3 * (r - 2) + (c - 2);
}

TEST_F(EnclosedBlocksTest, TheCentreOfASolidCubeIsLeftOutUntilAFaceOpens) {
    struct Case {
        const char* what;
        void (*change)(Block& front);
        std::size_t drawn;  // of the 27 blocks
        int left_out;
    };
    const Case cases[] = {
        {"all six faces covered", [](Block&) {}, 26, 1},
        {"the front block destroyed", [](Block& b) { b.hits = 0, b.visible_when_destroyed = 0.0f; }, 26, 0},
        {"the front block invisible", [](Block& b) { b.SetColour(0x00336699); }, 26, 0},
        {"the front block see-through", [](Block& b) { b.SetColour(0x80336699); }, 27, 0},
        {"the front block half a unit off its cell", [](Block& b) { b.position.x += 0.5f; }, 27, 0},
        {"the front block scaled down", [](Block& b) { b.type = 237, b.pulse_scale = 0.9f; }, 27, 0},
        {"the front block a generated brick, inset in its cell", [](Block& b) { b.shape = 0; }, 27, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_playField.Clear();
        std::vector<Block*> cube = Cube();
        c.change(*cube[Index(3, 3, 2)]);
        EXPECT_EQ(Frame().size(), c.drawn);
        EXPECT_EQ(g_playField.enclosed.left_out, c.left_out);
    }
}

TEST_F(EnclosedBlocksTest, OnlyTheSixFaceNeighboursMatter) {
    std::vector<Block*> cube = Cube();
    for (int l = 0; l < 3; ++l) {
        for (int r = 2; r < 5; ++r) {
            for (int c = 2; c < 5; ++c) {
                const int off = (c != 3) + (r != 3) + (l != 1);
                if (off >= 2) {
                    cube[Index(c, r, l)]->SetColour(0x00336699);  // edges and corners not drawn
                }
            }
        }
    }
    EXPECT_EQ(Frame().size(), 6u) << "the six face blocks; the centre left out";
    EXPECT_EQ(g_playField.enclosed.left_out, 1);
}

TEST(BlockModelShapes, ClosedBodiesAndTheSidesTheyCover) {
    struct Case {
        const char* what;
        gfx::Mesh* mesh;
        bool closed;
        std::uint8_t sides;
    };
    // A ramp: full along its bottom (y minimum) and its left end (x minimum), slanted on top.
    const std::vector<gfx::Vec2> ramp = {{-6, -3}, {6, -3}, {6, -1}, {-6, 3}};
    const Case cases[] = {
        {"a box", prism::Box(6, 3, 3), true, 0x3F},
        {"a box turned inside out", prism::Box(6, 3, 3, prism::Make::kInsideOut), false, 0},
        {"a box without its top", prism::Box(6, 3, 3, prism::Make::kOpenTop), false, 0},
        {"a ramp", prism::Prism(ramp, 3), true, 0x05},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.mesh, nullptr);
        const ModelShape shape = AnalyseModelShape(*c.mesh);
        EXPECT_EQ(shape.closed, c.closed);
        EXPECT_EQ(shape.covered_sides, c.sides);
        c.mesh->Release();
    }
    // The generated models face outward the way the analysis expects: the brick is a closed body.
    std::string path = std::string(KORVALINTH_GAME_DIR) + "/" + BlockModelTable[0];
    for (char& ch : path) {
        ch = ch == '\\' ? '/' : ch;
    }
    gfx::Mesh* brick = nullptr;
    std::uint32_t materials = 0;
    ASSERT_GE(
        gfx::LoadMeshFromX(path.c_str(), gfx::MESH_SYSTEMMEM, nullptr, nullptr, nullptr, &materials, &brick),
        0);
    EXPECT_TRUE(AnalyseModelShape(*brick).closed);
    brick->Release();
}

}  // namespace
