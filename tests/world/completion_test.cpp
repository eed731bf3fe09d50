// The level-completion test, the end of a cleared level and the machine's break-apart timeline.
#include <gtest/gtest.h>

#include "play/gameplay/laser_tower.h"
#include "play/world/ball_manager.h"
#include "play/world/machine.h"
#include "play/world/play_field.h"
#include "state/current_game.h"

namespace {

// Works on the game's global field, balls and machine, so the state is cleared on both sides of a
// test and nothing leaks into the next one.
class CompletionTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_playField.Clear();
        g_currentGame = CurrentGame{};
        g_currentGame.delay_after_level = 3.0f;
        g_ballManager.RemoveAllBalls();
    }
    void TearDown() override {
        g_playField.Clear();
        g_ballManager.RemoveAllBalls();
        // Ends a break-apart that a failed test may have left running on the shared machine.
        g_machine.breaking_apart = 0;
    }
    Block* Add(int type, int shape = 0) {
        // All blocks go into the same cell, since these tests vary type and shape and not the
        // position.
        Block* b = g_playField.AddBlock(0, 0, 0);
        b->type = type;
        b->shape = shape;
        return b;
    }
};

TEST_F(CompletionTest, OnlyIndestructibleGeneratorAndBuilderBlocksMayRemain) {
    EXPECT_TRUE(g_playField.IsComplete()) << "an empty field";
    Add(0, 22);
    Add(164);
    Add(237);
    EXPECT_TRUE(g_playField.IsComplete());
    Block* hidden = Add(3);
    hidden->SetColour(0x00FFFFFF);
    EXPECT_FALSE(g_playField.IsComplete()) << "an invisible block still counts";
    hidden->hits = 0;
    EXPECT_FALSE(g_playField.IsComplete()) << "so does a destroyed one awaiting removal";
}

TEST_F(CompletionTest, ACompletedLevelIsReportedOnce) {
    g_ballManager.AddBall({0, 1, 0}, {0, -40, 0}, false);
    g_laserTowers.bonus_timer = 4.0f;
    g_laserTowers.armed = 1;
    // Drawing is what notices the cleared level. It starts the countdown from delay_after_level,
    // removes the balls and switches the towers' bonus off.
    g_playField.Draw(0.02f);  // no device: falling and the completion only
    EXPECT_EQ(g_currentGame.end_countdown, 3.0f);
    EXPECT_EQ(g_ballManager.balls.head, nullptr);
    EXPECT_EQ(g_laserTowers.bonus_timer, 0.0f);
    EXPECT_EQ(g_laserTowers.armed, 0);
    // While the countdown runs, or once the game is over, nothing more is reported.
    g_currentGame.end_countdown = 1.0f;
    g_playField.Draw(0.02f);
    EXPECT_EQ(g_currentGame.end_countdown, 1.0f);
    // With the countdown back at 0, only game_over can hold the report back.
    g_currentGame.end_countdown = 0.0f;
    g_currentGame.game_over = true;
    g_playField.Draw(0.02f);
    EXPECT_EQ(g_currentGame.end_countdown, 0.0f);
}

TEST_F(CompletionTest, BreakApartFliesOutAndComesBackFaster) {
    Machine& m = g_machine;
    m.breaking_apart = 1;
    m.weapon = WeaponKind::Gun;
    m.half_width = 19.0f;
    m.width_steps = 2;
    float t = 0.0f;
    // Runs the outward half until the direction flips; the limit of 5 s keeps a timeline that
    // never turns from looping forever.
    while (m.break_direction > 0.0f && t < 5.0f) {
        m.UpdateBreakApart(0.02f);
        t += 0.02f;
    }
    // The alpha falls from 255 to -130, a way of 385, at 350 a second: 1.1 s, give or take one
    // step of 0.02 s.
    EXPECT_NEAR(t, 385.0f / 350.0f, 0.021f);
    EXPECT_EQ(m.break_alpha, -130.0f);
    EXPECT_EQ(m.break_speed, 3.0f);
    // The width goes back to its base at the turning point, before the pieces return.
    EXPECT_EQ(m.half_width, m.base_half_width);
    EXPECT_EQ(m.width_steps, 0);
    EXPECT_NE(m.break_positions[1].y, 0.0f);
    t = 0.0f;
    while (m.breaking_apart != 0 && t < 5.0f) {
        m.UpdateBreakApart(0.02f);
        t += 0.02f;
    }
    // The same way of 385 at three times the speed, 1050 a second, takes about 0.37 s.
    EXPECT_NEAR(t, 385.0f / 1050.0f, 0.021f);
    EXPECT_EQ(m.weapon, WeaponKind::None);
    EXPECT_EQ(m.break_alpha, 255.0f);
    EXPECT_EQ(m.break_direction, 1.0f);
    // Positions, angles and velocities end at their starting values, so the next break-apart
    // begins from the same state.
    EXPECT_EQ(m.break_positions[1], gfx::Vec3());
    EXPECT_EQ(m.break_angles[2], 0.0f);
    EXPECT_EQ(m.break_velocities[1], gfx::Vec3(6.0f, 50.0f, -30.0f));
}

}  // namespace
