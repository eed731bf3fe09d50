/*
 * Checks the upkeep of the block list by calling its two steps directly, without the full update:
 * RemoveDestroyedBlock, which takes out at most one block per call, scores it and uncovers hidden
 * blocks, and UpdateFalling, which lets blocks drop toward layer 0. The fixture therefore needs
 * only an empty field, its size and a fresh game. Because no time passes between removal calls,
 * timers such as break_sound_hold keep their value.
 */
#include <gtest/gtest.h>

#include "play/world/play_field.h"
#include "play/world/playfield_frame.h"
#include "state/current_game.h"

namespace {

class BlockRemovalTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_playField.Clear();
        g_playField.break_sound_hold = 0.0f;
        g_playfieldFrame.SetFieldSize(10, 10);
        g_currentGame = CurrentGame{};
        g_currentGame.bonus_countdown = 100;
    }
    void TearDown() override { g_playField.Clear(); }

    // A block standing in the grid, as the level loader leaves it.
    Block* Add(int column, int row, int layer, int type = 0, float hx = 6, float hy = 3, float hz = 3) {
        const gfx::Vec3 p =
            CellCentre(static_cast<float>(column), static_cast<float>(row), static_cast<float>(layer));
        Block* b = g_playField.AddBlock(p.x, p.y, p.z);
        b->cell = {static_cast<float>(column), static_cast<float>(row), static_cast<float>(layer)};
        b->type = type;
        b->half_extents = {hx, hy, hz};
        MarkBlockCells(*b);
        return b;
    }
};

// The count goes from 4 to 3 to 2 and stays there on the third call, because the explosive block's
// fuse is not spent. Setting collidable to 0 frees it for the fourth. Three removals bring
// bonus_countdown from 100 to 97.
TEST_F(BlockRemovalTest, OneDestroyedBlockPerCall) {
    Block* a = Add(0, 0, 0);
    Block* b = Add(1, 0, 0, 6);
    Block* explosive = Add(2, 0, 0, 61);
    explosive->shape = 20;
    Add(3, 0, 0)->hits = -1;  // never removed
    a->hits = 0;
    b->hits = 0;
    explosive->hits = 0;  // its fuse (collidable 0.2) still burns
    g_playField.RemoveDestroyedBlock();
    EXPECT_EQ(g_playField.block_count, 3);
    EXPECT_EQ(g_currentGame.score, 100);
    EXPECT_EQ(SharedGrid().Get(0, 0, 0), 0);
    EXPECT_FLOAT_EQ(g_playField.break_sound_hold, 0.12f);
    g_playField.RemoveDestroyedBlock();
    EXPECT_EQ(g_currentGame.score, 300);  // a two-hit block is worth 200
    EXPECT_FLOAT_EQ(g_playField.break_sound_hold, 0.12f) << "one break sound per 0.12 s";
    g_playField.RemoveDestroyedBlock();
    EXPECT_EQ(g_playField.block_count, 2);
    explosive->collidable = 0.0f;
    g_playField.RemoveDestroyedBlock();
    EXPECT_EQ(g_playField.block_count, 1);
    EXPECT_EQ(g_currentGame.bonus_countdown, 97);
    EXPECT_EQ(g_playField.blocks.head->value->hits, -1);
}

// The block still goes, so the field keeps clearing, but the score and the countdown are left
// alone.
TEST_F(BlockRemovalTest, AfterTheGameIsOverNothingScores) {
    Add(0, 0, 0)->hits = 0;
    g_currentGame.game_over = true;
    g_playField.RemoveDestroyedBlock();
    EXPECT_EQ(g_playField.block_count, 0);
    EXPECT_EQ(g_currentGame.score, 0);
    EXPECT_EQ(g_currentGame.bonus_countdown, 100);
}

// Uncovering sets the top byte of the colour to 0x78 and keeps the other three, and cuts the hits
// to one. It happens in the same call that removes the block in front.
TEST_F(BlockRemovalTest, HiddenBlockShowsWhenNothingStandsInFront) {
    Block* hidden = Add(4, 4, 0);
    hidden->SetColour(0x00336699);
    hidden->hits = 2;
    Block* front = Add(4, 4, 1);
    g_playField.RemoveDestroyedBlock();
    EXPECT_EQ(hidden->colour, 0x00336699u);
    front->hits = 0;
    g_playField.RemoveDestroyedBlock();
    EXPECT_EQ(hidden->colour, 0x78336699u);
    EXPECT_EQ(hidden->hits, 1);
}

TEST_F(BlockRemovalTest, BlocksFallTowardLayerZero) {
    Block* high = Add(0, 0, 3);
    Add(5, 5, 0);
    Block* front = Add(5, 5, 2);
    // A step of no time moves nothing but already hands out the new cells, so the grid is right
    // before the blocks arrive. From layer 3 to 0 leaves 3 x 6 = 18 units to fall.
    g_playField.UpdateFalling(0.0f);
    EXPECT_EQ(high->cell.z, 0.0f);
    EXPECT_EQ(high->fall_left, 18.0f);
    EXPECT_EQ(SharedGrid().Get(0, 0, 3), 0);
    EXPECT_EQ(SharedGrid().Get(0, 0, 0), 10);
    EXPECT_EQ(front->cell.z, 1.0f);  // lands on the block behind it
    EXPECT_EQ(SharedGrid().Get(5, 5, 1), 10);
    EXPECT_EQ(g_playField.breakable_count, 3);
    // 12 units per second: 18 units take 1.5 s.
    float t = 0.0f;
    while (high->fall_left > 0.0f && t < 5.0f) {
        g_playField.UpdateFalling(0.01f);
        t += 0.01f;
    }
    // The tolerance is one step of 0.01 s plus rounding.
    EXPECT_NEAR(t, 1.5f, 0.011f);
    EXPECT_EQ(high->position.z, 0.0f);
    EXPECT_EQ(front->position.z, -6.0f);
}

}  // namespace
