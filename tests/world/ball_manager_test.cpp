#include <cmath>

#include "ball_fixture.h"

namespace {

using BallManagerTest = BallWorldTest;

// With the built-in defaults (start 10, steps 20, limits 30..200).
TEST_F(BallManagerTest, StepSpeedClampsAndLeavesLostBallsAlone) {
    struct Case {
        float from;
        bool up;
        float expected;
    };
    const Case cases[] = {
        {10.0f, false, 30.0f},   // -10 lifted to the minimum: a SpeedDown makes the default ball faster
        {10.0f, true, 30.0f},    // 30
        {100.0f, true, 120.0f},  //
        {200.0f, true, 200.0f},  // stays at the maximum
        {190.0f, true, 200.0f},  //
        {45.0f, false, 30.0f},   //
    };
    for (const Case& c : cases) {
        g_ballManager.RemoveAllBalls();
        Ball& playing = AddMovingBall({0, 0, 0}, {0, 1, 0});
        Ball& lost = AddMovingBall({0, 0, 0}, {0, 1, 0});
        lost.in_play = false;
        lost.speed = 50.0f;
        g_ballManager.current_speed = c.from;
        g_ballManager.StepSpeed(c.up);
        EXPECT_FLOAT_EQ(g_ballManager.current_speed, c.expected) << c.from << (c.up ? " up" : " down");
        EXPECT_FLOAT_EQ(playing.speed, c.expected);
        EXPECT_FLOAT_EQ(lost.speed, 50.0f);
    }
}

TEST_F(BallManagerTest, TripleBallSendsTwoBallsDownToEitherSide) {
    g_ballManager.TripleBall();
    EXPECT_EQ(BallCount(), 0);

    Ball& lost = AddMovingBall({5, 5, 0}, {1, 0, 0});
    lost.in_play = false;
    g_ballManager.TripleBall();
    EXPECT_EQ(BallCount(), 1) << "a lost ball does not triple";

    AddMovingBall({0, 0, 0}, {0, 1, 0});
    g_ballManager.TripleBall();
    ASSERT_EQ(BallCount(), 4);
    EXPECT_EQ(g_ballManager.ball_count, 4);
    const Ball& right = *g_ballManager.balls.head->next->next->value;
    const Ball& left = *g_ballManager.balls.head->next->next->next->value;
    const float below = std::atan2(-right.direction.y, right.direction.x) * 180.0f / 3.14159265f;
    EXPECT_NEAR(below, 26.57f, 0.01f);
    EXPECT_GT(right.direction.x, 0.0f);
    EXPECT_LT(left.direction.x, 0.0f);
    EXPECT_FLOAT_EQ(left.direction.y, right.direction.y);
    EXPECT_FALSE(right.served);
}

TEST_F(BallManagerTest, SplitBallsDoublesTheBallsInPlayUpToWhatTheCountHolds) {
    for (int i = 0; i < 3; ++i) {
        AddMovingBall({static_cast<float>(i), 0, 0}, {0, 1, 0});
    }
    g_ballManager.SplitBalls();
    EXPECT_EQ(BallCount(), 6);
    EXPECT_EQ(g_ballManager.ball_count, 6);
    // Each pair leaves 26.6 degrees to either side of the old direction.
    const Ball& first = *g_ballManager.balls.head->value;
    EXPECT_NEAR(std::atan2(first.direction.x, first.direction.y) * 180.0f / 3.14159265f, -26.57f, 0.01f);

    // The count is a byte: splitting never adds a ball it could not count.
    for (int i = 0; i < 7; ++i) {
        g_ballManager.SplitBalls();
    }
    EXPECT_EQ(BallCount(), 255);
    EXPECT_EQ(g_ballManager.ball_count, 255);
}

TEST_F(BallManagerTest, SetModeAppliesBitsRadiusAndLaunchesAGrownBall) {
    struct Case {
        std::uint8_t code;
        std::uint8_t expected_mode;
        float radius;
    };
    const Case cases[] = {
        {2, 1 | 2, 3.6f}, {4, 1 | 2 | 4, 3.6f}, {1, 1 | 4, 2.8f}, {8, 1, 2.8f}, {9, 1, 2.8f}, {4, 5, 2.8f},
    };
    const Ball& moving = AddMovingBall({0, 0, 0}, {0, 1, 0});
    for (const Case& c : cases) {
        g_ballManager.SetMode(c.code);
        EXPECT_EQ(g_ballManager.mode, c.expected_mode) << int(c.code);
        EXPECT_FLOAT_EQ(moving.radius, c.radius) << int(c.code);
    }

    g_ballManager.RemoveAllBalls();
    g_ballManager.mode = kBallNormal;
    g_ballManager.AddBall({-0.05f, 1, 0}, {0, -40, 0}, true);
    Ball& served = *g_ballManager.balls.head->value;
    EXPECT_FLOAT_EQ(served.radius, 2.5f) << "a served ball keeps 2.5 until the next mode change";
    ASSERT_TRUE(served.held);
    g_ballManager.SetMode(2);
    EXPECT_FALSE(served.held);
    EXPECT_FLOAT_EQ(served.radius, 3.6f);
    EXPECT_FLOAT_EQ(served.position.y, -39.25f);
}

TEST_F(BallManagerTest, RemovingALostBallCountsOnlyWhatItRemoves) {
    AddMovingBall({0, 0, 0}, {0, 1, 0});
    AddMovingBall({1, 0, 0}, {0, 1, 0});
    g_ballManager.RemoveLostBall();
    EXPECT_EQ(BallCount(), 2);
    EXPECT_EQ(g_ballManager.ball_count, 2);

    g_ballManager.balls.head->next->value->in_play = false;
    g_ballManager.RemoveLostBall();
    EXPECT_EQ(BallCount(), 1);
    EXPECT_EQ(g_ballManager.ball_count, 1);
    EXPECT_TRUE(g_ballManager.balls.head->value->in_play);
}

TEST_F(BallManagerTest, EmptyFieldLosesALifeAfterHalfASecondOfTimerTime) {
    g_currentGame.camera_intro = 2;
    g_ballManager.Update(0.02f);
    clock.seconds += 1.0;
    g_ballManager.Update(0.02f);
    EXPECT_EQ(g_currentGame.lives, 3) << "nothing is recorded while the intro flies";

    g_currentGame.camera_intro = 0;
    g_ballManager.Update(0.02f);
    clock.seconds += 0.4;
    g_ballManager.Update(0.02f);
    EXPECT_EQ(g_currentGame.lives, 3);
    clock.seconds += 0.2;
    g_ballManager.Update(0.02f);
    EXPECT_EQ(g_currentGame.lives, 2);
    EXPECT_EQ(BallCount(), 1) << "the next ball is served";
}

TEST_F(BallManagerTest, ANewGameDoesNotInheritTheEmptySpellOfTheLastOne) {
    g_currentGame.game_over = true;
    g_ballManager.Update(0.02f);
    clock.seconds += 5.0;
    g_ballManager.Update(0.02f);
    EXPECT_EQ(g_currentGame.lives, 3);

    // The next game serves a ball; once the field is empty again the full delay runs.
    g_currentGame.game_over = false;
    AddMovingBall({0, 0, 0}, {0, 1, 0});
    g_ballManager.Update(0.02f);
    g_ballManager.RemoveAllBalls();
    g_ballManager.Update(0.02f);
    EXPECT_EQ(g_currentGame.lives, 3);
    clock.seconds += 0.6;
    g_ballManager.Update(0.02f);
    EXPECT_EQ(g_currentGame.lives, 2);
}

TEST_F(BallManagerTest, ApplyToAllHoldsReleasesAndFlashes) {
    AddMovingBall({0, 0, 0}, {0, 1, 0}).zigzag_phase = 4;
    AddMovingBall({1, 0, 0}, {0, 1, 0});
    g_ballManager.ApplyToAll(BallCommand::Hold);
    EXPECT_TRUE(g_ballManager.balls.head->value->held && g_ballManager.balls.head->next->value->held);
    g_ballManager.ApplyToAll(BallCommand::Release);
    EXPECT_FALSE(g_ballManager.balls.head->value->held || g_ballManager.balls.head->next->value->held);
    g_ballManager.ApplyToAll(BallCommand::ResetZigzag);
    EXPECT_EQ(g_ballManager.balls.head->value->zigzag_phase, 0);
    const int before = g_explosions.count;
    g_ballManager.ApplyToAll(BallCommand::Flash);
    EXPECT_EQ(g_explosions.count, before + 2);
}

TEST_F(BallManagerTest, SettingsComeFromBallsIni) {
    WriteIni("balls.ini", "[ball]\nstart_speed = 900\nmin_speed = 650\nradius_1 = 30\n");
    g_ballManager.Init();
    EXPECT_FLOAT_EQ(g_ballManager.start_speed, 90.0f);
    EXPECT_FLOAT_EQ(g_ballManager.min_speed, 65.0f);
    EXPECT_FLOAT_EQ(g_ballManager.radius_1, 3.0f);
    EXPECT_FLOAT_EQ(g_ballManager.max_speed, 200.0f) << "a missing key keeps its default";
}

}  // namespace
