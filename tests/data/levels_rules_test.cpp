// The reachability rule that the level packs are checked by, on small fields drawn as text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../tools/datagen/levels_rules.h"

namespace {

// Layers are drawn back to front; '#' is indestructible, 'E' a generator (two rows), 'b' a plain block.
std::vector<datagen::PlacedBlock> Blocks(const std::vector<std::vector<std::string>>& layers) {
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

TEST(LevelRules, FindsTheBlocksNoBallCanReach) {
    struct Case {
        const char* what;
        std::vector<std::vector<std::string>> layers;
        std::size_t unreachable;
    };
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
    EXPECT_EQ(datagen::FindUnreachableBlocks(3, 3, blocks), std::vector<int>{1});
    blocks[1].column = 1;
    EXPECT_TRUE(datagen::FindUnreachableBlocks(3, 3, blocks).empty());
}

}  // namespace
