/*
 * Checks a ball's trail as a linked list of points: Create lays them out with graded colour and
 * size, Update moves them after the ball, and Draw sends them to the device as one batch. The
 * movement tests pass a null device, since only positions matter there; the drawing tests call
 * UseNullDevice first and read the recorded draws. ReadConfig has to come before Create when a
 * test wants other settings than the defaults.
 */
#include <cmath>

#include "explosion_fixture.h"
#include "play/gameplay/ball_trace.h"

namespace {

using TraceTest = EffectTest;

// Index 0 is the list's head, the point nearest the ball. The walk has no end check, so the index
// must be below the number of points created.
Particle& PointAt(BallTrace& trace, int index) {
    ListNode<Particle>* node = trace.particles->head;
    for (int i = 0; i < index; ++i) {
        node = node->next;
    }
    return *node->value;
}

TEST_F(TraceTest, TheChainRunsFromTheStartColourAndSizeTowardTheEnd) {
    BallTrace trace;  // defaults: 10 points, 12 -> 18, yellow -> red
    ASSERT_TRUE(trace.Create(nullptr, {5, 5, 0}, {0, 1, 0}, 30.0f));
    ASSERT_EQ(trace.count, 10);
    EXPECT_EQ(PointAt(trace, 0).colour, 0xFFFFFF00u);
    EXPECT_FLOAT_EQ(PointAt(trace, 0).size, 12.0f);
    // Point i stands i/10 of the way along, so the last never reaches the end values: green is 255
    // * 0.1 = 25.5, stored as 0x1A, and the size is 12 + 6 * 0.9 = 17.4.
    EXPECT_EQ(PointAt(trace, 9).colour, 0xFFFF1A00u) << "nine tenths of the way to red";
    EXPECT_FLOAT_EQ(PointAt(trace, 9).size, 17.4f);
    EXPECT_FLOAT_EQ(trace.anchor.x, 5.0f);
}

TEST_F(TraceTest, AFastBallPullsThePointsIntoAChainOfExactSpacing) {
    BallTrace trace;
    ASSERT_TRUE(trace.Create(nullptr, {0, 0, 0}, {1, 0, 0}, 250.0f));
    gfx::Vec3 ball(0, 0, 0);
    for (int step = 0; step < 10; ++step) {
        // Each step of 5 is far longer than the spacing of 1, so the points are pulled along: with
        // the ball at x = 50 they end at 49, 48 and so on down to 40.
        ball.x += 5.0f;
        trace.Update(5.0f, ball, {1, 0, 0}, false);
    }
    for (int i = 0; i < 10; ++i) {
        EXPECT_NEAR(PointAt(trace, i).position.x, ball.x - static_cast<float>(i + 1), 1e-4f) << i;
        EXPECT_FLOAT_EQ(PointAt(trace, i).position.y, 0.0f);
    }
}

TEST_F(TraceTest, PointsCloseToTheirLeaderCreepTowardTheBallAtHalfItsPace) {
    BallTrace trace;
    ASSERT_TRUE(trace.Create(nullptr, {0, 0, 0}, {0, 1, 0}, 10.0f));
    // The ball is 0.5 away, less than the spacing, so nothing is pulled; each point moves half of
    // 0.2, even those lying exactly on their leader.
    trace.Update(0.2f, {0, 0.5f, 0}, {0, 1, 0}, false);
    for (int i = 0; i < 10; ++i) {
        EXPECT_NEAR(PointAt(trace, i).position.y, 0.1f, 1e-5f) << i;
    }
    // A point lying on the ball does not move.
    trace.Update(0.2f, {0, 0.1f, 0}, {0, 1, 0}, false);
    // The way to the ball has zero length here; dividing by it would give NaN, which EXPECT_NEAR
    // rejects.
    EXPECT_NEAR(PointAt(trace, 0).position.y, 0.1f, 1e-5f);
}

TEST_F(TraceTest, SectionsByKindAndAnEmptyTrail) {
    // The sections stand out of numeric order, so they must be found by name. The colour
    // 4278190335 is 0xFF0000FF, too large for a signed 32-bit number.
    WriteIni("balls.ini",
             "[trace_2]\nnumber = 4\nstart_color = 4278190335\n[trace_3]\nnumber = 0\n"
             "[trace_1]\nnumber = -5\n");
    BallTrace trace;
    trace.ReadConfig(2);
    EXPECT_EQ(trace.count, 4);
    ASSERT_TRUE(trace.Create(nullptr, {0, 0, 0}, {0, 1, 0}, 10.0f));
    EXPECT_EQ(PointAt(trace, 0).colour, 0xFF0000FFu);

    trace.ReadConfig(1);
    EXPECT_EQ(trace.count, BallTrace::kMaxPoints) << "a negative count reads huge and is bounded";

    UseNullDevice();
    trace.Release();
    trace.ReadConfig(3);
    // Creating a trail with zero points still succeeds; it just leaves the list empty.
    ASSERT_TRUE(trace.Create(device, {0, 0, 0}, {0, 1, 0}, 10.0f));
    EXPECT_EQ(trace.particles->head, nullptr);
    EXPECT_FALSE(trace.Draw(device, 0, false)) << "no points, nothing drawn";
}

TEST_F(TraceTest, DrawingPutsTheChainAtItsAnchor) {
    UseNullDevice();
    BallTrace trace;
    ASSERT_TRUE(trace.Create(device, {3, 4, 0}, {0, 1, 0}, 10.0f));
    ASSERT_TRUE(trace.Draw(device, 0, true));
    ASSERT_EQ(device->draws.size(), 1u);
    EXPECT_EQ(device->draws[0].primitive_count, 10u);
    // Row 3 of the world matrix holds the translation, so the anchor's x shows up here unchanged.
    EXPECT_FLOAT_EQ(device->draws[0].world.m[3][0], 3.0f);
    EXPECT_FLOAT_EQ(device->draws[0].world.m[3][2], -0.75f) << "lowered to the big ball's centre";
    trace.Release();
}

}  // namespace
