// Every level of the generated packs through the game's own loader, as a game would start them.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/os/paths.h"
#include "play/world/block.h"
#include "play/world/level_file.h"
#include "play/world/occupancy_grid.h"
#include "play/world/play_field.h"
#include "play/world/playfield_frame.h"
#include "state/level_size.h"

namespace {

std::uint32_t Word(const std::vector<char>& bytes, std::size_t i) {
    auto b = [&](std::size_t k) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[4 * i + k]));
    };
    return b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24;
}

TEST(LevelPacksInGame, EveryLevelLoadsMarksEachCellOnceAndHasBlocksToClear) {
    os::SetBaseFolder(KORVALINTH_GAME_DIR);
    for (int pack = 1; pack <= 4; ++pack) {
        const std::string folder = "LevelPack_" + std::to_string(pack) + "\\levels\\";
        int count = 0;
        for (;; ++count) {
            const std::string path = std::string(KORVALINTH_GAME_DIR) + "/LevelPack_" + std::to_string(pack) +
                                     "/levels/level_" + std::to_string(count + 1) + ".bbl";
            std::ifstream in(path, std::ios::binary);
            if (!in) {
                break;
            }
            const std::vector<char> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
            SCOPED_TRACE(path);
            ASSERT_GE(bytes.size(), 20u);
            g_playField.Clear();
            ASSERT_TRUE(LoadLevel(folder.c_str(), count));
            EXPECT_EQ(g_playField.block_count, static_cast<int>(Word(bytes, 3)));
            EXPECT_EQ(g_levelSize.field_size_x, static_cast<int>(Word(bytes, 0)));
            EXPECT_EQ(g_levelSize.field_size_y, static_cast<int>(Word(bytes, 1)));
            EXPECT_EQ(g_playfieldFrame.block_texture_set, static_cast<int>(Word(bytes, 4) & 0xFFFF));
            EXPECT_EQ(g_playfieldFrame.background, static_cast<int>(Word(bytes, 4) >> 16));
            // The game's own sizes: every block's cells marked once, no cell held twice.
            int covered = 0;
            int to_clear = 0;
            for (bool more = g_playField.blocks.First(); more; more = g_playField.blocks.Next()) {
                const Block& block = *g_playField.blocks.Current();
                covered += block.Columns() * block.Rows() * block.Layers();
                // What the game's level-complete test waits for.
                to_clear += block.shape != 22 && block.type != 164;
            }
            EXPECT_GT(to_clear, 0);
            int marked = 0;
            int doubled = 0;
            for (int c = 0; c < OccupancyGrid::kSize; ++c) {
                for (int r = 0; r < OccupancyGrid::kSize; ++r) {
                    for (int l = 0; l < OccupancyGrid::kSize; ++l) {
                        const int v = g_playField.grid.Get(c, r, l);
                        marked += v == OccupancyGrid::kBlockValue;
                        doubled += v > OccupancyGrid::kBlockValue;
                    }
                }
            }
            EXPECT_EQ(marked, covered);
            EXPECT_EQ(doubled, 0);
        }
        EXPECT_GE(count, 25) << folder;
        EXPECT_FALSE(IsLastLevel(folder.c_str(), count - 1)) << folder;
        EXPECT_TRUE(IsLastLevel(folder.c_str(), count)) << folder;
        EXPECT_FALSE(LoadLevel(folder.c_str(), count)) << folder;
    }
    os::SetBaseFolder("");
}

}  // namespace
