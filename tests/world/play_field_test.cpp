/*
 * Checks how the play field turns cells into positions, finds and moves its blocks, and picks the
 * mesh for each type, and how the frame's walls follow the field size. The field and its frame are
 * globals that work together: CellCentre reads the size from g_playfieldFrame, so SetFieldSize has
 * to come before blocks are placed. SetUp therefore empties the field and sizes it to 10 by 10
 * before each test.
 */
#include "play/world/play_field.h"

#include <gtest/gtest.h>

#include "play/world/playfield_frame.h"

namespace {

class PlayFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_playField.Clear();
        g_playfieldFrame.SetFieldSize(10, 10);
    }
    void TearDown() override { g_playField.Clear(); }

    // Places a block by its cell and fills in the cell and the half extents, since AddBlock takes
    // only a position. The default extents make a block of exactly one cell, 12 wide, 6 high and 6
    // deep.
    Block* Add(float column, float row, float layer, float hx = 6, float hy = 3, float hz = 3) {
        const gfx::Vec3 p = CellCentre(column, row, layer);
        Block* b = g_playField.AddBlock(p.x, p.y, p.z);
        b->cell = {column, row, layer};
        b->half_extents = {hx, hy, hz};
        return b;
    }
};

TEST_F(PlayFieldTest, CellCentres) {
    struct Case {
        int columns, rows;
        float column, row, layer;
        gfx::Vec3 centre;
    };
    // Columns are 12 apart, rows and layers 6. In the small field column 9 lies at -54 + 9 x 12 =
    // 54 and row 9 at 51 - 9 x 6 = -3. Ten more columns move column 0 left by 60, to -114.
    const Case cases[] = {
        {10, 10, 0, 0, 0, {-54, 51, 0}},
        {10, 10, 9, 9, 2, {54, -3, -12}},
        {20, 20, 0, 0, 0, {-114, 81, 0}},
        {20, 20, 19, 19, 19, {114, -33, -114}},
    };
    for (const Case& c : cases) {
        g_playfieldFrame.SetFieldSize(c.columns, c.rows);
        EXPECT_EQ(CellCentre(c.column, c.row, c.layer), c.centre)
            << c.columns << ": " << c.column << ", " << c.row;
    }
}

TEST_F(PlayFieldTest, WallsFollowTheFieldSize) {
    struct Case {
        int columns, rows;
        float w, h, floor;
    };
    // Half the width is 6 per column plus 2, so ten columns give 62; ten more rows add 30 to the
    // half height. The floor is no mirror of the top: it lies 5.5 above the lower edge, at -56 +
    // 5.5 = -50.5.
    const Case cases[] = {{10, 10, 62, 56, -50.5f}, {20, 20, 122, 86, -80.5f}};
    for (const Case& c : cases) {
        PlayfieldFrame frame;
        frame.SetFieldSize(c.columns, c.rows);
        EXPECT_EQ(frame.half_width, c.w);
        EXPECT_EQ(frame.half_height, c.h);
        EXPECT_FLOAT_EQ(frame.scale_x, c.w / 63.0f);
        const Wall& top = frame.walls[PlayfieldFrame::kTopWall];
        const Wall& floor = frame.walls[PlayfieldFrame::kFloorWall];
        const Wall& right = frame.walls[PlayfieldFrame::kRightWall];
        const Wall& left = frame.walls[PlayfieldFrame::kLeftWall];
        EXPECT_EQ(top.y, c.h);
        EXPECT_EQ(top.half_length, c.w);
        EXPECT_EQ(floor.y, c.floor);
        EXPECT_EQ(floor.half_length, c.w);
        EXPECT_EQ(right.x, c.w);
        EXPECT_EQ(left.x, -c.w);
        EXPECT_EQ(right.half_length, c.h);
        // Normals point into the field; axes stay as built.
        EXPECT_EQ(top.normal_y, -1.0f);
        EXPECT_EQ(floor.normal_y, 1.0f);
        EXPECT_EQ(right.normal_x, -1.0f);
        EXPECT_EQ(left.normal_x, 1.0f);
        EXPECT_EQ(top.axis, kWallHorizontal);
        EXPECT_EQ(left.axis, kWallVertical);
    }
    // Looks beyond the texture tables are drawn with the last one.
    PlayfieldFrame frame;
    // The last background is 10 and the last texture set 15; larger numbers are clamped to them
    // when read.
    frame.background = 11;
    frame.block_texture_set = 0xFFFF;
    EXPECT_EQ(frame.BackgroundIndex(), 10);
    EXPECT_EQ(frame.TextureSetIndex(), 15);
}

TEST_F(PlayFieldTest, FindBlockAtIsExact) {
    Block* b = Add(2, 3, 0);
    EXPECT_EQ(g_playField.FindBlockAt(b->position), b);
    // Positions are compared without a tolerance, so a lookup has to use the very position the
    // block was given.
    EXPECT_EQ(g_playField.FindBlockAt(b->position + gfx::Vec3{0.001f, 0, 0}), nullptr);
}

TEST_F(PlayFieldTest, GridBoundsAndShift) {
    gfx::Vec3 min, max;
    g_playField.GetGridBounds(min, max);
    // An empty field leaves min at 20 and max at 0, so a min above the max tells that there are no
    // blocks.
    EXPECT_EQ(min, (gfx::Vec3{20, 20, 20}));
    EXPECT_EQ(max, (gfx::Vec3{0, 0, 0}));
    Add(3, 4, 0, 12, 9, 3);  // 2 columns, 3 rows
    Add(5, 1, 2);
    g_playField.GetGridBounds(min, max);
    // The first block covers columns 3..4 and rows 4..6, the second only column 5 and row 1.
    // Layers are not measured: z keeps its values of the empty field.
    EXPECT_EQ(min, (gfx::Vec3{3, 1, 20}));
    EXPECT_EQ(max, (gfx::Vec3{5, 6, 0}));
    g_playField.ShiftAllBlocks(true, true);
    g_playField.ShiftAllBlocks(false, false);
    const Block* first = g_playField.blocks.head->value;
    // Together the two shifts take the block from column 3, row 4 to column 4, row 3, and its
    // position has to follow its cell.
    EXPECT_EQ(first->cell, (gfx::Vec3{4, 3, 0}));
    EXPECT_EQ(first->position, CellCentre(4, 3, 0));
}

TEST_F(PlayFieldTest, LowestBlockBottomAt) {
    Add(0, 0, 0);           // x -60 .. -48, bottom 48
    // A block's position is the centre of its top left cell, not of the whole block: row 2 has its
    // centre at 39 and its top at 42, and two rows of 6 below that end at 30.
    Add(0, 2, 0, 6, 6, 3);  // two rows: bottom 30
    Add(0, 5, 1);           // layer 1: ignored
    const float left = -60.0f;
    EXPECT_EQ(g_playField.LowestBlockBottomAt({left, 0, 0}), 1000.0f);        // the left edge does not count
    // Both layer 0 blocks of the column cover this x, with bottoms at 48 and 30, and the lower one
    // wins.
    EXPECT_EQ(g_playField.LowestBlockBottomAt({left + 12.0f, 0, 0}), 30.0f);  // the right edge does
    EXPECT_EQ(g_playField.LowestBlockBottomAt({0.0f, 0, 0}), 1000.0f);
}

TEST_F(PlayFieldTest, ClearKeepsTheGeneratorCounters) {
    Add(0, 0, 0);
    g_playField.generator_count = 2;
    g_playField.enemies_out = 4;
    g_playField.grid.Set(1, 1, 1, 10);
    g_playField.Clear();
    EXPECT_EQ(g_playField.block_count, 0);
    EXPECT_EQ(g_playField.blocks.head, nullptr);
    EXPECT_EQ(g_playField.grid.Get(1, 1, 1), 0);
    // Clear empties the blocks and the grid only; whoever wants these counters at zero has to
    // reset them.
    EXPECT_EQ(g_playField.generator_count, 2);
    EXPECT_EQ(g_playField.enemies_out, 4);
}

TEST_F(PlayFieldTest, GetBlockMesh) {
    Block block;
    gfx::Matrix rotation;
    int passes = 1;
    block.type = 15;
    EXPECT_EQ(g_playField.GetBlockMesh(block, passes, rotation, 0.0f), 15);
    EXPECT_EQ(passes, 2);
    // Type 14 spins about its x axis by dt x anim_speed and ignores its table orientation.
    block.type = 14;
    // Set back to 1, so that the 2 left by type 15 cannot pass for this type's answer.
    passes = 1;
    EXPECT_EQ(g_playField.GetBlockMesh(block, passes, rotation, 0.1f), 14);
    EXPECT_EQ(passes, 1);
    // A step of 0.1 turns the block by 0.5, that is 5 radians per unit of time, and the angle is
    // stored in the block for the next call.
    EXPECT_FLOAT_EQ(block.spin_angle, 0.5f);
    gfx::Matrix expected;
    gfx::MatrixRotationYawPitchRoll(&expected, 0.0f, 0.5f, 0.0f);
    EXPECT_EQ(rotation, expected);
    // Type 17 draws shape 1 rolled by pi; the block's own angles stay as they were.
    block.type = 17;
    block.yaw = 0.25f;
    EXPECT_EQ(g_playField.GetBlockMesh(block, passes, rotation, 0.0f), 1);
    gfx::MatrixRotationYawPitchRoll(&expected, 0.0f, 0.0f, 3.14159265f);
    // The expected matrix has no yaw, so the block's 0.25 must not enter the rotation.
    EXPECT_EQ(rotation, expected);
    EXPECT_EQ(block.yaw, 0.25f);
    // A code without a row names its own code, which no model has.
    block.type = 400;
    EXPECT_EQ(g_playField.GetBlockMesh(block, passes, rotation, 0.0f), 400);
}

}  // namespace
