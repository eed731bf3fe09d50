// Every generated level runs its behaviours for a while: moving blocks move, and the grid keeps
// track of every block that stands in it.
#include <cstdio>
#include <string>

#include "behaviour_fixture.h"
#include "play/world/level_file.h"

namespace {

using LevelsTest = BehaviourTest;

// What the grid should hold: 10 for every cell inside it covered by a block still counted there.
int ExpectedGridTotal() {
    int total = 0;
    for (ListNode<Block>* node = g_playField.blocks.head; node != nullptr; node = node->next) {
        const Block& b = *node->value;
        // A block can leave the grid while it is still in the list, as a sliding switch does, and
        // then adds nothing here.
        if (!b.in_grid) {
            continue;
        }
        for (int i = 0; i < b.Columns(); ++i) {
            for (int j = 0; j < b.Rows(); ++j) {
                for (int k = 0; k < b.Layers(); ++k) {
                    total += OccupancyGrid::Contains(b.Column() + i, b.Row() + j, b.Layer() + k) ? 10 : 0;
                }
            }
        }
    }
    return total;
}

TEST_F(LevelsTest, GeneratedLevelsAnimate) {
    int levels = 0;
    int with_movers = 0;
    int checked = 0;
    for (int pack = 1; pack <= 4; ++pack) {
        const std::string folder =
            std::string(KORVALINTH_GAME_DIR) + "/LevelPack_" + std::to_string(pack) + "/levels/";
        for (int index = 0;; ++index) {
            // Only the field is emptied between levels; the machine and the balls stay as SetUp
            // left them.
            g_playField.Clear();
            if (!LoadLevel(folder.c_str(), index)) {
                break;
            }
            ++levels;
            g_currentGame.level = static_cast<std::uint8_t>(index + 1);
            // Where blocks overlap, the recount counts a shared cell once per block and already
            // differs from the grid. Such a level still runs, but its grid is not compared at the
            // end.
            const bool counted = GridTotal() == ExpectedGridTotal();  // levels may overlap blocks
            Block* mover = nullptr;
            for (ListNode<Block>* node = g_playField.blocks.head; node != nullptr; node = node->next) {
                // Takes the first moving block that is not already destroyed, and follows that one
                // alone.
                if (node->value->moving && node->value->hits != 0 && mover == nullptr) {
                    mover = node->value;
                }
            }
            const float start = mover != nullptr ? mover->position.x : 0.0f;
            bool moved = false;
            for (int step = 0; step < 250; ++step) {
                g_playField.Update(kStep);
                // InField has to come first, since the mover may have been removed during the run.
                // The result is kept from any step, because a block that bounces may be back at
                // its start after the 250 steps, which are 5 s.
                if (mover != nullptr && InField(mover) && mover->position.x != start) {
                    moved = true;
                }
            }
            if (mover != nullptr) {
                ++with_movers;
                EXPECT_TRUE(moved) << folder << index;
            }
            if (counted) {
                ++checked;
                EXPECT_EQ(GridTotal(), ExpectedGridTotal()) << folder << index;
            }
        }
    }
    // With a wrong folder the first LoadLevel fails and the loops check nothing, so these minimums
    // keep the test from passing empty.
    EXPECT_GE(levels, 100);
    EXPECT_GT(with_movers, 0);
    EXPECT_GT(checked, 0);
    std::printf("%d levels, %d with moving blocks, %d with their grid checked\n", levels, with_movers,
                checked);
}

}  // namespace
