// The towers shooting a lost ball and blocks, and the beams that do the work.
#include "gameplay/laser_fixture.h"

namespace {

using LaserTest = EffectsTest;

TEST_F(LaserTest, TowersShootALostBallWhichGoesWithTheSecondBeam) {
    // The ball lies well below the field. `lost_ball_shot` asks for the shot, and the towers set
    // it back to 0 once they have fired.
    Ball* ball = AddLostBall({10.0f, -60.0f, -5.0f});
    g_laserTowers.lost_ball_shot = 1;
    int steps = 0;
    while (g_lasers.count == 0 && steps < 500) {
        Step();
        ++steps;
    }
    ASSERT_EQ(g_lasers.count, 2) << "both towers fire once one lines up";
    EXPECT_EQ(g_laserTowers.lost_ball_shot, 0);
    for (ListNode<LaserBeam>* node = g_lasers.beams->head; node != nullptr; node = node->next) {
        EXPECT_EQ(node->value->target, nullptr);
        EXPECT_EQ(node->value->lost_ball, ball);
        // `delta` is the whole way from start to aim, so the sum has to land at the ball's height.
        const gfx::Vec3 end = node->value->start + node->value->delta;
        EXPECT_NEAR(end.y, -60.0f, 1e-3f);
    }
    // The beams expire one step apart; the ball leaves with the second.
    while (g_lasers.count == 2 && steps < 1000) {
        Step();
        ++steps;
    }
    EXPECT_EQ(g_lasers.count, 1);
    EXPECT_EQ(BallCount(), 1);
    // One more step ends the second beam. The ball was still there after the first one expired, so
    // it is the last beam of the pair that takes it.
    Step();
    EXPECT_EQ(g_lasers.count, 0);
    EXPECT_EQ(BallCount(), 0);
}

TEST_F(LaserTest, EachPairRemovesOnlyItsOwnBallOnce) {
    // This ball stands first in the list, so removing simply the first lost ball would take the
    // wrong one.
    AddLostBall({-20.0f, -60.0f, 0.0f});
    Ball* aimed = AddLostBall({20.0f, -60.0f, 0.0f});
    const gfx::Vec3 from(80.0f, 25.0f, -22.5f);
    // Two pairs at the same ball, the second fired before the first is gone.
    g_lasers.AddLostBallPair(device_, from, -from, aimed->position, aimed);
    Step();
    // One step later four beams hold the same ball pointer, and the first pair removes the ball
    // while the second is still in flight. The second pair must then remove nothing.
    g_lasers.AddLostBallPair(device_, from, -from, aimed->position, aimed);
    for (int i = 0; i < 200 && g_lasers.count > 0; ++i) {
        Step();
    }
    EXPECT_EQ(g_lasers.count, 0);
    ASSERT_EQ(BallCount(), 1) << "the other lost ball stays, whatever the beam count's parity";
    // `aimed` has been removed by now; its address is compared but never read.
    EXPECT_NE(g_ballManager.balls.head->value, aimed);
}

TEST_F(LaserTest, BonusShotsTakeTheNearestBlockWithHitsLeft) {
    Block* far = AddBlock(0, 0);
    Block* dead = AddBlock(9, 9);
    // With no hits left, this block must be passed over although it stands beside `near`.
    dead->hits = 0;
    Block* near = AddBlock(9, 8);
    g_laserTowers.armed = 1;
    g_laserTowers.bonus_timer = 10.0f;
    for (int i = 0; i < 500 && g_lasers.count == 0; ++i) {
        Step();
    }
    ASSERT_EQ(g_lasers.count, 1) << "one beam at a time";
    EXPECT_EQ(g_lasers.beams->head->value->target, near);
    EXPECT_EQ(g_laserTowers.armed, 0);
    EXPECT_EQ(g_laserTowers.right_target, nullptr);

    // Removal clears a target it passes; the tower then chooses again.
    g_laserTowers.right_target = near;
    near->hits = 0;
    g_playField.RemoveDestroyedBlock();  // `dead` stands first: `near` is not reached
    EXPECT_EQ(g_laserTowers.right_target, near);
    // A call removes one block. The first took `dead`; this one takes `near` and has to clear the
    // tower's pointer to it.
    g_playField.RemoveDestroyedBlock();
    EXPECT_EQ(g_laserTowers.right_target, nullptr);
    g_laserTowers.armed = 1;
    // Waits for the tower to disarm, not for a beam count, since the first beam is still in the
    // list. The new one is therefore the second node.
    for (int i = 0; i < 500 && g_laserTowers.armed != 0; ++i) {
        Step();
    }
    EXPECT_EQ(g_lasers.beams->head->next->value->target, far);
}

TEST_F(LaserTest, BonusEndsAtOnceOnAnEmptyField) {
    g_laserTowers.armed = 1;
    g_laserTowers.bonus_timer = 10.0f;
    // With no block to aim at, a single step ends the bonus, though 10 s were left.
    Step();
    EXPECT_EQ(g_laserTowers.bonus_timer, 0.0f);
    EXPECT_EQ(g_laserTowers.armed, 0);
}

TEST_F(LaserTest, TowersStandFartherOutOnLargerFields) {
    g_levelSize.field_size_x = 20;
    g_levelSize.field_size_y = 15;
    EXPECT_FLOAT_EQ(LaserTowers::RightX(), 63.0f + 13.5f + 4.4f);
    EXPECT_FLOAT_EQ(LaserTowers::HeadY(), 25.0f + 7.8f);
}

TEST_F(LaserTest, ABeamActsOnceOnArrival) {
    Block* block = AddBlock(4, 4);
    block->shape = 20;  // explosive: its fuse keeps it in the field after the hit
    block->hits = 2;
    LaserBeam beam;
    // The beam is driven directly, outside the manager. It starts one unit from the block, so at
    // speed 10 it arrives after about 0.1 s, well within its 0.6 s of life.
    ASSERT_TRUE(beam.Init(block->position - gfx::Vec3(0.0f, 1.0f, 0.0f), block->position, block, 0));
    EXPECT_EQ(beam.count, 20);
    for (int i = 0; i < 100 && !beam.arrived; ++i) {
        clock_.Advance(0.02);
        beam.Update(0.02f);
    }
    ASSERT_TRUE(beam.arrived);
    EXPECT_TRUE(beam.Spent());
    // One arrival takes both hits.
    EXPECT_EQ(block->hits, 0);
    ASSERT_EQ(g_playField.blocks.head->value, block);
    // Raised again so that a second action would show; at 0 it could go unnoticed.
    block->hits = 1;
    beam.Update(0.02f);
    EXPECT_EQ(block->hits, 1) << "a second arrival would hit the block again";
}

TEST_F(LaserTest, ALongBeamExpiresBeforeArriving) {
    Block* block = AddBlock(0, 0);
    // The beam starts 40 units away, far beyond the 6 it can cover.
    g_lasers.Add(device_, block->position + gfx::Vec3(0.0f, 40.0f, 0.0f), block->position, block);
    for (int i = 0; i < 100 && g_lasers.count > 0; ++i) {
        Step();
    }
    EXPECT_EQ(g_lasers.count, 0);
    EXPECT_EQ(block->hits, 1) << "speed 10 and 0.6 s of life reach 6 units at most";
}

TEST_F(LaserTest, TwoBallsLostTogetherBothGoWhenNoBeamArrives) {
    // laser.ini's defaults: no beam at a ball below the field lives long enough to arrive.
    AddLostBall({-20.0f, -60.0f, 0.0f});
    AddLostBall({20.0f, -60.0f, 0.0f});
    // Asked for once, for two balls: after the first pair of beams ends, the towers have to go on
    // to the second ball without a new request.
    g_laserTowers.lost_ball_shot = 1;
    int explosions_seen = 0;
    for (int i = 0; i < 2000 && BallCount() > 0; ++i) {
        Step();
        // Summed after each step, so an explosion that lasted for a moment would still show. None
        // is expected, because the balls leave when the beams expire and not through a hit.
        explosions_seen += g_explosions.count;
    }
    EXPECT_EQ(BallCount(), 0) << "the second ball must be shot once the first pair has run out of life";
    EXPECT_EQ(explosions_seen, 0);
    EXPECT_EQ(g_lasers.count, 0);
}

}  // namespace
