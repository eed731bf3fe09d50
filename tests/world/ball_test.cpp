#include <cmath>

#include "ball_fixture.h"

namespace {

using BallStepTest = BallWorldTest;

constexpr float kDegrees = 180.0f / 3.14159265f;

TEST_F(BallStepTest, ReflectTurnsAtAWallAndKeepsToItsSide) {
    struct Case {
        gfx::Vec3 direction;
        gfx::Vec3 normal;
        gfx::Vec3 expected;
    };
    const float h = std::sqrt(0.5f);
    const Case cases[] = {
        {{0, 1, 0}, {0, -1, 0}, {0, -1, 0}},     // straight up into the top wall comes straight back
        {{h, h, 0}, {0, -1, 0}, {h, -h, 0}},     // 45 degrees up and right leaves down and right
        {{-h, h, 0}, {0, -1, 0}, {-h, -h, 0}},   //
        {{h, -h, 0}, {-1, 0, 0}, {-h, -h, 0}},   // the right wall
        {{0, 1.5f, 0}, {0, -1, 0}, {0, -1, 0}},  // a long direction: the root's argument stays at 0
    };
    for (const Case& c : cases) {
        Ball ball;
        ball.direction = c.direction;
        ball.Reflect(c.normal.x, c.normal.y, c.normal.z);
        EXPECT_NEAR(ball.direction.x, c.expected.x, 1e-5f) << c.direction.x << "," << c.direction.y;
        EXPECT_NEAR(ball.direction.y, c.expected.y, 1e-5f) << c.direction.x << "," << c.direction.y;
        EXPECT_FALSE(std::isnan(ball.direction.x));
    }
}

TEST_F(BallStepTest, ABallAlongXIntoASideWallLeavesSlightlyUpward) {
    const float w = g_playfieldFrame.half_width;
    Ball& ball = AddMovingBall({w - 2.0f, 0, 0}, {1, 0, 0});
    ball.Update(0.02f);
    EXPECT_LT(ball.direction.x, 0.0f);
    EXPECT_GT(ball.direction.y, 0.05f);
}

// The machine aims a ball along the line from 16 units below its centre through the ball.
TEST_F(BallStepTest, TheMachineAimsTheBallByWhereItMeetsIt) {
    // The ball's centre 4 units above the machine's: 10 to the right it leaves along (10, 20).
    const float cases[] = {10.0f, 0.0f, -10.0f, 14.0f};
    for (const float dx : cases) {
        g_ballManager.RemoveAllBalls();
        const gfx::Vec3 m = g_machine.position;
        Ball& ball = AddMovingBall({m.x + dx, m.y + 4.0f, 0}, {0, -1, 0}, 0.0f);
        ball.radius = 2.8f;
        ball.Update(0.02f);
        const float expected = std::atan2(20.0f, dx) * kDegrees;
        EXPECT_NEAR(std::atan2(ball.direction.y, ball.direction.x) * kDegrees, expected, 0.01f) << dx;
        EXPECT_FALSE(ball.served);
    }
    EXPECT_NEAR(std::atan2(20.0f, 10.0f) * kDegrees, 63.43f, 0.01f);
}

TEST_F(BallStepTest, AServedBallKeepsItsDirectionOnTheMachine) {
    const gfx::Vec3 m = g_machine.position;
    g_ballManager.AddBall({0.3f, -1, 0}, {m.x + 10.0f, m.y + 4.0f, 0}, true);
    Ball& ball = *g_ballManager.balls.head->value;
    ball.radius = 2.8f;
    ball.held = false;
    ball.speed = 0.0f;
    const gfx::Vec3 before = ball.direction;
    ball.Update(0.02f);
    EXPECT_FLOAT_EQ(ball.direction.x, before.x);
    EXPECT_FLOAT_EQ(ball.direction.y, before.y);
    EXPECT_FALSE(ball.served);
    EXPECT_EQ(g_machine.right_tilt_direction, -1) << "struck on its right end, the end kicks up";
}

TEST_F(BallStepTest, OnlyTheFirstBlockInListOrderIsHit) {
    Block* first = AddCellBlock(4, 2);
    Block* second = AddCellBlock(5, 2);
    first->hits = second->hits = 2;
    // Between the two cells, just under their bottom edge.
    const gfx::Vec3 at(first->position.x + 6.0f, first->position.y - 3.0f - 2.0f, 0.0f);
    Ball& ball = AddMovingBall(at, {0, 1, 0}, 10.0f);
    ball.Update(0.02f);
    EXPECT_EQ(first->hits, 1);
    EXPECT_EQ(second->hits, 2);
    EXPECT_LT(ball.direction.y, 0.0f);
}

TEST_F(BallStepTest, AHitWearsABlockDownAndTheLastHitDestroysItForScore) {
    Block* block = AddCellBlock(4, 2);
    block->hits = 2;
    const gfx::Vec3 below(block->position.x, block->position.y - 3.0f - 2.0f, 0.0f);
    Ball& ball = AddMovingBall(below, {0, 1, 0}, 10.0f);
    ball.Update(0.02f);
    EXPECT_EQ(block->hits, 1);
    EXPECT_EQ(block->passes, 1);
    ball.position = below;
    ball.direction = {0, 1, 0};
    ball.Update(0.02f);
    EXPECT_EQ(g_playField.blocks.head, nullptr);
    EXPECT_EQ(g_currentGame.score, 100);
    EXPECT_GE(g_explosions.count, 1) << "the block bursts";
}

TEST_F(BallStepTest, AWideBlockHitFromBelowAtItsRightEndBurstsAtItsFirstColumn) {
    Block* wide = AddCellBlock(2, 3);
    wide->half_extents = gfx::Vec3(18.0f, 3.0f, 3.0f);
    const gfx::Vec3 first_cell = wide->position;
    Ball& ball = AddMovingBall({first_cell.x + 24.0f, first_cell.y - 3.0f - 2.0f, 0}, {0, 1, 0}, 10.0f);
    ball.Update(0.02f);
    EXPECT_EQ(g_playField.blocks.head, nullptr);
    EXPECT_LT(ball.direction.y, 0.0f) << "the bottom face is the shallowest";
    ASSERT_NE(g_explosions.effects->head, nullptr);
    const Explosion& burst = *g_explosions.effects->head->value;
    EXPECT_FLOAT_EQ(burst.position.x, first_cell.x);
    EXPECT_FLOAT_EQ(burst.position.y, first_cell.y);
}

TEST_F(BallStepTest, ABigBallPassesThroughIndestructibleBlocksOnePerStep) {
    g_ballManager.SetMode(2);
    Block* a = AddCellBlock(4, 3);
    Block* b = AddCellBlock(4, 2);
    a->shape = b->shape = 22;
    a->hits = b->hits = 50;
    Ball& ball = AddMovingBall({a->position.x, a->position.y - 3.0f - 3.0f, 0}, {0, 1, 0}, 150.0f);
    ball.radius = g_ballManager.radius_2;
    ball.Update(0.02f);
    EXPECT_EQ(BallCount(), 1);
    EXPECT_FLOAT_EQ(ball.direction.y, 1.0f) << "a big ball does not bounce";
    ASSERT_NE(g_playField.blocks.head, nullptr);
    EXPECT_EQ(g_playField.blocks.head->value, b) << "one block per step";
    ball.Update(0.02f);
    ball.Update(0.02f);
    EXPECT_EQ(g_playField.blocks.head, nullptr);
    EXPECT_EQ(g_currentGame.score, 1000);
}

TEST_F(BallStepTest, AFireBallBurnsTheNeighboursOfTheStruckCell) {
    g_ballManager.SetMode(4);
    Block* struck = AddCellBlock(4, 4);
    struck->hits = 5;
    Block* above = AddCellBlock(4, 3);
    Block* left = AddCellBlock(3, 4);
    Block* right = AddCellBlock(5, 4);
    right->shape = 20;  // explosive: it only loses its hits, its fuse sets it off later
    right->hits = 3;
    Block* far = AddCellBlock(7, 4);
    Block* behind = AddCellBlock(4, 4, 1);
    (void)above;
    (void)left;
    Ball& ball = AddMovingBall({struck->position.x, struck->position.y - 3.0f - 2.0f, 0}, {0, 1, 0}, 10.0f);
    ball.Update(0.02f);
    EXPECT_LT(ball.direction.y, 0.0f) << "a fire ball bounces";
    int left_in_field = 0;
    for (ListNode<Block>* node = g_playField.blocks.head; node != nullptr; node = node->next) {
        ++left_in_field;
        EXPECT_TRUE(node->value == right || node->value == far) << "burned, or out of reach";
    }
    EXPECT_EQ(left_in_field, 2);
    EXPECT_EQ(right->hits, 0);
    EXPECT_EQ(far->hits, 1);
    (void)behind;  // layer 1 at the struck cell is a neighbour too
}

TEST_F(BallStepTest, TheFloorLosesTheBallUnlessTheNetIsUp) {
    const float floor = g_playfieldFrame.floor_offset - g_playfieldFrame.half_height;
    for (bool net : {false, true}) {
        g_ballManager.RemoveAllBalls();
        g_machine.net_timer = net ? 5.0f : 0.0f;
        g_machine.SetPosition(40.0f, g_machine.position.y, 0.0f);  // out of the way
        Ball& ball = AddMovingBall({-30.0f, floor + 1.0f, 0}, {0, -1, 0}, 40.0f);
        ball.Update(0.02f);
        if (net) {
            EXPECT_TRUE(ball.in_play);
            EXPECT_GT(ball.direction.y, 0.0f);
            EXPECT_GE(ball.position.y, 1.03f * ball.radius - g_playfieldFrame.half_height + 6.0f - 1e-4f);
        } else {
            EXPECT_FALSE(ball.in_play);
            EXPECT_FLOAT_EQ(ball.speed, 50.0f);
            EXPECT_LT(ball.direction.z, 0.0f) << "it drifts away toward the viewer";
        }
    }
}

TEST_F(BallStepTest, AHeldBallRidesWithTheMachineAndLaunchesAtASideWall) {
    g_ballManager.AddBall({-0.05f, 1, 0}, {g_machine.position.x, g_machine.position.y + 4.2f, 0}, true);
    Ball& ball = *g_ballManager.balls.head->value;
    g_machine.move_x = 3.0f;
    const float x = ball.position.x;
    ball.Update(0.02f);
    EXPECT_FLOAT_EQ(ball.position.x, x + 3.0f);
    EXPECT_TRUE(ball.held);
    ball.position.x = g_playfieldFrame.half_width - 1.0f;
    ball.Update(0.02f);
    EXPECT_FALSE(ball.held);
}

}  // namespace
