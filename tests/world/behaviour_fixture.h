/*
 * Gives the behaviour tests a known world and the means to step it and look at it. The state under
 * test is global, so SetUp resets the field, machine, balls and game before a test and TearDown
 * empties them again. A test places blocks with Add, changes their fields directly, advances time
 * with Run, then asks InField and GridTotal what is left.
 */
#pragma once
// A 10 x 10 field in play, emptied around each test, with blocks placed as the level loader leaves them.
#include <gtest/gtest.h>

#include "app/game_app.h"
#include "platform/os/clock.h"
#include "play/gameplay/mixer.h"
#include "play/world/ball_manager.h"
#include "play/world/machine.h"
#include "play/world/play_field.h"
#include "play/world/playfield_frame.h"
#include "state/current_game.h"

class BehaviourTest : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;

    void SetUp() override {
        os::SetClock(&clock_);
        g_playField.Clear();
        g_playField.generator_count = 0;
        g_playField.enemies_out = 0;
        g_playField.break_sound_hold = 0.0f;
        // The machine's height below is worked out from the frame's half_height, so the size is
        // set first. With 56 for ten rows and 1.4 for the machine, its centre lands at 1.4 - 56 +
        // 12.5 = -42.1.
        g_playfieldFrame.SetFieldSize(10, 10);
        g_currentGame = CurrentGame{};
        g_currentGame.bonus_countdown = 1000;
        g_gameApp.state = GameState::Playing;
        // Where a level starts it: in the middle, 12.5 above the bottom.
        g_machine.SetPosition(0.0f, g_machine.half_height - g_playfieldFrame.half_height + 12.5f, 0.0f);
        g_machine.breaking_apart = 0;
        g_machine.net_timer = 0.0f;
        g_ballManager.RemoveAllBalls();
    }
    void TearDown() override {
        g_mixers.Clear();
        g_playField.Clear();
        g_ballManager.RemoveAllBalls();
        g_machine.breaking_apart = 0;
        // The clock is a member of the fixture and is destroyed with it, so the global pointer
        // must not outlast the test.
        os::SetClock(nullptr);
    }

    Block* Add(int column, int row, int layer = 0, int shape = 0, int type = 0, float hx = 6, float hy = 3,
               float hz = 3) {
        const gfx::Vec3 p =
            CellCentre(static_cast<float>(column), static_cast<float>(row), static_cast<float>(layer));
        Block* b = g_playField.AddBlock(p.x, p.y, p.z);
        // The cell and the half extents say which cells the block covers, so both are set before
        // the grid is marked.
        b->cell = {static_cast<float>(column), static_cast<float>(row), static_cast<float>(layer)};
        b->shape = shape;
        b->type = type;
        b->half_extents = {hx, hy, hz};
        MarkBlockCells(*b);
        return b;
    }

    static void Run(int steps) {
        for (int k = 0; k < steps; ++k) {
            g_playField.Update(kStep);
        }
    }

    // Compares addresses without reading the block, so tests can ask about one that has already
    // been removed.
    static bool InField(const Block* block) {
        for (ListNode<Block>* node = g_playField.blocks.head; node != nullptr; node = node->next) {
            if (node->value == block) {
                return true;
            }
        }
        return false;
    }

    static int GridTotal() {
        int total = 0;
        for (int c = 0; c < OccupancyGrid::kSize; ++c) {
            for (int r = 0; r < OccupancyGrid::kSize; ++r) {
                for (int l = 0; l < OccupancyGrid::kSize; ++l) {
                    total += SharedGrid().Get(c, r, l);
                }
            }
        }
        return total;
    }

    os::ManualClock clock_;
};
