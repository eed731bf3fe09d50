/*
 * Checks the tables that turn a block's type into its shape, rotation and size, and the functions
 * that read them. One test walks every type for valid ranges and for agreement with
 * ApplyBlockType, and another compares chosen rows with fixed values. The last two cover what a
 * row does not hold: the number of passes, and what happens to codes outside the table.
 */
#include "play/world/block_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "play/world/block.h"

namespace {

constexpr float kPi = 3.14159265f;

// Accepts multiples of pi/4, which is 45 degrees, up to a full turn either way. 3 pi/4 gives 3 and
// passes; pi/3 gives 1.33 and fails. The tolerance absorbs the rounding of float angles.
bool IsQuarterTurn(float angle) {
    const float quarters = angle / (kPi / 4.0f);
    return std::fabs(quarters - std::round(quarters)) < 1e-5f && std::fabs(angle) <= 2.0f * kPi;
}

TEST(BlockTypeTable, EveryTypeHasAValidRow) {
    std::set<int> shapes;
    for (int type = 0; type < kBlockTypeCount; ++type) {
        const BlockTypeRow& row = BlockTypeTable[type];
        // The shape is used as an index, so a bad one stops the test here.
        ASSERT_GE(row.shape, 0) << type;
        ASSERT_LT(row.shape, kBlockShapeCount) << type;
        shapes.insert(row.shape);
        EXPECT_TRUE(IsQuarterTurn(row.yaw) && IsQuarterTurn(row.pitch) && IsQuarterTurn(row.roll)) << type;
        // Sizes are whole cells (12 x 6 x 6), between one and three cells each way.
        const BlockHalfExtents& e = BlockSizeTable[type];
        // The table holds half sizes, so a single cell of 12 x 6 x 6 appears as 6, 3, 3.
        EXPECT_TRUE(std::fmod(e.x, 6.0f) == 0.0f && e.x >= 6.0f && e.x <= 18.0f) << type;
        EXPECT_TRUE(std::fmod(e.y, 3.0f) == 0.0f && e.y >= 3.0f && e.y <= 12.0f) << type;
        EXPECT_TRUE(std::fmod(e.z, 3.0f) == 0.0f && e.z >= 3.0f && e.z <= 12.0f) << type;
        // ApplyBlockType and the table agree for every type.
        Block block;
        block.type = type;
        ApplyBlockType(block);
        EXPECT_EQ(block.shape, row.shape) << type;
        EXPECT_EQ(block.yaw, row.yaw) << type;
        EXPECT_EQ(block.pitch, row.pitch) << type;
        EXPECT_EQ(block.roll, row.roll) << type;
    }
    // Every shape collected is within range, so a set as large as the range means that none is
    // unused.
    EXPECT_EQ(shapes.size(), static_cast<std::size_t>(kBlockShapeCount))
        << "every model is drawn by some type";
}

// Extents belong to the type and not to the shape, and are already those of the turned block:
// types 121 and 183 share shape 7 but measure 6, 6, 3 and 6, 3, 6.
TEST(BlockTypeTable, SpotChecks) {
    struct Case {
        int type, shape;
        float yaw, pitch, roll;
        float hx, hy, hz;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0, 6, 3, 3},
        {16, 1, kPi, 0, 0, 6, 3, 3},
        {17, 1, 0, 0, kPi, 6, 3, 3},
        {18, 1, kPi, 0, kPi, 6, 3, 3},
        {74, 29, 0, 0, 0, 12, 3, 3},
        {121, 7, 0, 0, kPi / 2, 6, 6, 3},
        {183, 7, -kPi / 2, 0, 0, 6, 3, 6},
        {165, 69, 0, 0, 0, 18, 9, 3},
        {208 + 7, 79, -kPi / 2, kPi, -kPi / 2, 6, 6, 6},
        {238, 26, -kPi / 2, 0, -kPi / 2, 6, 6, 6},
        {295, 91, 0, 0, -kPi / 4, 6, 6, 6},
        {309, 98, 0, -kPi / 2, 0, 12, 3, 12},
        {310, 98, -kPi / 2, 0, kPi / 2, 6, 12, 12},
        {311, 99, 0, 0, 0, 6, 3, 3},
    };
    for (const Case& c : cases) {
        const BlockTypeRow& row = BlockTypeTable[c.type];
        EXPECT_EQ(row.shape, c.shape) << c.type;
        EXPECT_FLOAT_EQ(row.yaw, c.yaw) << c.type;
        EXPECT_FLOAT_EQ(row.pitch, c.pitch) << c.type;
        EXPECT_FLOAT_EQ(row.roll, c.roll) << c.type;
        const BlockHalfExtents e = BlockHalfExtentsOf(c.type);
        EXPECT_EQ(e.x, c.hx) << c.type;
        EXPECT_EQ(e.y, c.hy) << c.type;
        EXPECT_EQ(e.z, c.hz) << c.type;
    }
    // Entries count from 0 and the file numbers do not follow them: entry 99 is block_35.
    EXPECT_STREQ(BlockModelTable[0], "graphics\\models\\blocks\\block_1.x");
    EXPECT_STREQ(BlockModelTable[26], "graphics\\models\\blocks\\panel_1.x");
    EXPECT_STREQ(BlockModelTable[83], "graphics\\models\\blocks\\box.x");
    EXPECT_STREQ(BlockModelTable[99], "graphics\\models\\blocks\\block_35.x");
}

// Some types have a fixed number of passes whatever their hits, as 15 has two and 63 one. Type 6
// follows its hits, so hits must be set before ApplyBlockType is called.
TEST(ApplyBlockType, Passes) {
    struct Case {
        int type, hits, passes;
    };
    const Case cases[] = {
        {15, 1, 2},  {15, 3, 2},  {63, 50, 1}, {63, 2, 1},  {6, 2, 2},   {6, 1, 1},
        {59, 3, 3},  {88, 1, 2},  {91, 1, 2},  {298, 1, 2}, {299, 1, 2}, {302, 1, 2},
        {303, 1, 2}, {294, 1, 1}, {297, 1, 1}, {300, 1, 1}, {301, 1, 1}, {0, 1, 1},
    };
    for (const Case& c : cases) {
        Block block;
        block.type = c.type;
        block.hits = c.hits;
        ApplyBlockType(block);
        EXPECT_EQ(block.passes, c.passes) << c.type << " with " << c.hits << " hits";
    }
}

// A code past the end keeps the shape it had but loses its rotation, and a size lookup on either
// side of the table falls back to a single cell.
TEST(ApplyBlockType, CodesWithoutARowKeepTheirShape) {
    Block block;
    block.type = 312;
    block.shape = 7;
    block.yaw = 1.0f;
    ApplyBlockType(block);
    EXPECT_EQ(block.shape, 7);
    EXPECT_EQ(block.yaw, 0.0f);
    EXPECT_EQ(BlockHalfExtentsOf(312).x, 6.0f);
    EXPECT_EQ(BlockHalfExtentsOf(-1).y, 3.0f);
}

}  // namespace
