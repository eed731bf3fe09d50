// The reachability rule that the level packs are checked by, on small fields drawn as text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../tools/datagen/levels_rules.h"
#include "play/world/block_tables.h"

namespace {

// Layers are drawn back to front; '#' is indestructible, 'E' a generator (two rows), 'b' a plain block.
std::vector<datagen::PlacedBlock> Blocks(const std::vector<std::vector<std::string>>& layers) {
    // A character's place gives the entry's column, row and layer, in that order, and the drawing
    // only sets the type. A '.' matches none of the three tests and leaves its cell empty.
    std::vector<datagen::PlacedBlock> blocks;
    for (int l = 0; l < static_cast<int>(layers.size()); ++l) {
        for (int r = 0; r < static_cast<int>(layers[l].size()); ++r) {
            for (int c = 0; c < static_cast<int>(layers[l][r].size()); ++c) {
                const char ch = layers[l][r][c];
                if (ch == '#')
                    blocks.push_back({c, r, l, 63});
                if (ch == 'E')
                    blocks.push_back({c, r, l, 164});
                if (ch == 'b')
                    blocks.push_back({c, r, l, 0});
            }
        }
    }
    return blocks;
}

// Only breakable blocks add to the expected count: "wall with a gap" holds four indestructible
// ones and expects 0.
TEST(LevelRules, FindsTheBlocksNoBallCanReach) {
    struct Case {
        const char* what;
        std::vector<std::vector<std::string>> layers;
        std::size_t unreachable;
    };
    // In "walled in" the plain block at column 1, row 0 has walls left, right and below, so it is
    // the 1. In the diagonal case the open cell at column 1, row 1 touches the block in the corner
    // only by a corner, which does not count as a way in.
    const Case cases[] = {
        {"open field", {{"bbb", "...", "..."}}, 0},
        {"behind breakable blocks", {{"...", "bbb", "bbb"}}, 0},
        {"walled in", {{"#b#", "###", "..."}}, 1},
        {"wall with a gap", {{"#b#", "#.#", "..."}}, 0},
        {"diagonal gaps do not let a ball through", {{"b#.", "#..", "..."}}, 1},
        {"a generator is a wall too", {{"#bE", "##E", "..."}}, 1},
        {"falls to layer 0 over empty cells", {{"...", "...", "..."}, {"...", ".b.", "..."}}, 0},
        {"rests on an indestructible block for ever", {{"...", ".#.", "..."}, {"...", ".b.", "..."}}, 1},
        {"falls through breakable blocks", {{"...", ".b.", "..."}, {"...", ".b.", "..."}}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(datagen::FindUnreachableBlocks(3, 3, Blocks(c.layers)).size(), c.unreachable) << c.what;
    }
}

TEST(LevelRules, ALargeBlockIsHeldByAWallUnderAnyOfItsCells) {
    // Type 74 covers two columns: one of them over an indestructible block keeps it on layer 1.
    std::vector<datagen::PlacedBlock> blocks = {{0, 0, 0, 63}, {0, 0, 1, 74}};
    // The result holds positions in the list passed in, so 1 is the large block; the wall at
    // position 0 is not reported.
    EXPECT_EQ(datagen::FindUnreachableBlocks(3, 3, blocks), std::vector<int>{1});
    // Now it covers columns 1 and 2, clear of the wall in column 0 and still inside the three
    // columns.
    blocks[1].column = 1;
    EXPECT_TRUE(datagen::FindUnreachableBlocks(3, 3, blocks).empty());
}

TEST(LevelRules, ADropperMustHaveABlockOfTheFirstLayerBelowIt) {
    struct Case {
        const char* what;
        std::vector<datagen::PlacedBlock> blocks;
        std::size_t falling;
    };
    // Rows count downwards, so on three rows nothing can lie below row 2. The type 74 block at
    // column 0 reaches column 1 and so holds the dropper there, while a plain block at column 0
    // does not.
    const Case cases[] = {
        {"on a block", {{1, 0, 0, 82}, {1, 1, 0, 0}}, 0},
        {"on an indestructible block", {{1, 0, 0, 82}, {1, 1, 0, 63}}, 0},
        {"on part of a large block", {{1, 0, 0, 82}, {0, 1, 0, 74}}, 0},
        {"over a gap and then a block", {{1, 0, 0, 82}, {1, 2, 0, 0}}, 0},
        {"over an empty column", {{1, 0, 0, 82}, {0, 1, 0, 0}}, 1},
        {"over a block of a nearer layer", {{1, 0, 0, 82}, {1, 1, 1, 0}}, 1},
        {"in the bottom row", {{1, 2, 0, 82}}, 1},
        {"on a nearer layer it waits to fall back first", {{1, 0, 1, 82}}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(datagen::FindFallingDroppers(3, 3, c.blocks).size(), c.falling) << c.what;
    }
}

TEST(LevelRules, TheGeneratorsBlockSizesAreTheGames) {
    int known = 0;
    for (int type = 0; type < kBlockTypeCount; ++type) {
        datagen::BlockSpan span;
        // Types the generator has no size for are skipped, not failed.
        if (!datagen::FindBlockSpan(type, &span)) {
            continue;
        }
        ++known;
        // The table holds half sizes, and a cell is 12 wide, 6 high and 6 deep: a half.x of 12
        // gives 12 / 6 = 2 columns.
        const BlockHalfExtents half = BlockSizeTable[type];
        EXPECT_EQ(span.columns, static_cast<int>(half.x) / 6) << "type " << type;
        EXPECT_EQ(span.rows, static_cast<int>(half.y) / 3) << "type " << type;
        EXPECT_EQ(span.layers, static_cast<int>(half.z) / 3) << "type " << type;
    }
    // Without this the test would pass with every type skipped and nothing compared.
    EXPECT_GT(known, 100);
}

}  // namespace
