// The bounce helpers and the interface oscillators.
#include <gtest/gtest.h>

#include <vector>

#include "engine/graphics2d.h"

namespace {

TEST(Bounce, ValueTurnsAtEitherLimit) {
    struct Case {
        float value, direction, dt;
        float value_after, direction_after;
    } cases[] = {
        {0.5f, 1.0f, 0.1f, 0.7f, 1.0f},   // inside: moves at speed 2
        {0.9f, 1.0f, 0.1f, 1.0f, -1.0f},  // past the top: clamped, turned
        {0.1f, -1.0f, 0.1f, 0.0f, 1.0f},  // past the bottom
    };
    for (const Case& c : cases) {
        float value = c.value;
        float direction = c.direction;
        Graphics2D::BounceValue(direction, 0.0f, 1.0f, 2.0f, value, c.dt);
        EXPECT_NEAR(value, c.value_after, 1e-6f) << c.value;
        EXPECT_EQ(direction, c.direction_after) << c.value;
    }
}

TEST(Bounce, DecayingValueTurnsLowerAfterEachFloorContact) {
    int bounces = 2;
    float direction = 1.0f;
    float value = 0.0f;
    std::vector<float> turns;
    for (int i = 0; i < 1000 && bounces > 0; ++i) {
        const float before = direction;
        Graphics2D::BounceValueDecaying(bounces, direction, 0.0f, 1.0f, 1.0f, value, 0.1f);
        if (before > 0.0f && direction < 0.0f) {
            turns.push_back(value);
        }
    }
    ASSERT_EQ(turns.size(), 2u);
    EXPECT_FLOAT_EQ(turns[0], 4.0f);  // 2 squared
    EXPECT_FLOAT_EQ(turns[1], 1.0f);
    EXPECT_EQ(bounces, 0);
    Graphics2D::BounceValueDecaying(bounces, direction, 0.0f, 1.0f, 1.0f, value, 0.1f);
    EXPECT_EQ(value, 0.0f);
}

TEST(Bounce, MovingHeightSpendsItsBouncesAndStops) {
    int bounces = 3;
    gfx::Vec3 direction(0.0f, 0.0f, 1.0f);
    float height = 5.0f;
    int contacts = 0;
    for (int i = 0; i < 10000 && bounces > 0; ++i) {
        const int before = bounces;
        Graphics2D::MoveBouncing(10.0f, 3, bounces, direction, 0.0f, 0.0f, 1.0f, 2.0f, height, 0.02f);
        ASSERT_GE(height, 0.0f);
        contacts += before - bounces;
    }
    EXPECT_EQ(contacts, 3);
    EXPECT_EQ(bounces, 0);
    const float rest = height;
    Graphics2D::MoveBouncing(10.0f, 3, bounces, direction, 0.0f, 0.0f, 1.0f, 2.0f, height, 0.02f);
    EXPECT_EQ(height, rest);

    // A hop count of 0 to scale by leaves the height alone instead of dividing by it.
    bounces = 2;
    Graphics2D::MoveBouncing(10.0f, 0, bounces, direction, 0.0f, 0.0f, 1.0f, 2.0f, height, 0.02f);
    EXPECT_EQ(height, rest);
    EXPECT_EQ(bounces, 2);
}

TEST(Oscillators, WobbleInAntiphaseAndAlphaWithinAByte) {
    Graphics2D g;
    // Both start at a limit moving outward: the first step turns them there.
    g.UpdateOscillators(0.1f);
    EXPECT_EQ(g.wobble_a, 0.8f);
    EXPECT_EQ(g.wobble_a_dir, -1.0f);
    EXPECT_EQ(g.wobble_b, 1.2f);
    EXPECT_EQ(g.wobble_b_dir, 1.0f);
    EXPECT_EQ(g.text_alpha, 255.0f);  // the 256 of the start is clamped at once
    EXPECT_EQ(g.text_alpha_dir, -1.0f);
    // Then they cross the range in antiphase, in 0.44 s.
    g.UpdateOscillators(0.1f);
    EXPECT_NEAR(g.wobble_a, 0.89f, 1e-5f);
    EXPECT_NEAR(g.wobble_b, 1.11f, 1e-5f);
    for (int i = 0; i < 3; ++i) {
        g.UpdateOscillators(0.1f);
    }
    EXPECT_NEAR(g.wobble_a, 1.16f, 1e-5f);
    g.UpdateOscillators(0.1f);
    EXPECT_EQ(g.wobble_a, 1.2f);
    EXPECT_EQ(g.wobble_b, 0.8f);
}

TEST(Oscillators, CursorPulseFallsBackWhenNothingIsHighlighted) {
    Graphics2D g;
    g.cursor_pulse_on = true;
    for (int i = 0; i < 100; ++i) {
        g.UpdateOscillators(0.05f);
        ASSERT_GE(g.cursor_pulse, 1.0f);
        ASSERT_LE(g.cursor_pulse, 1.1f);
    }
    g.cursor_pulse_on = false;
    g.cursor_pulse = 1.08f;
    g.cursor_pulse_dir = -1.0f;
    g.UpdateOscillators(0.1f);
    EXPECT_NEAR(g.cursor_pulse, 1.06f, 1e-5f);  // 0.2 per second
    g.UpdateOscillators(0.5f);
    EXPECT_EQ(g.cursor_pulse, 1.0f);
    EXPECT_EQ(g.cursor_pulse_dir, 1.0f);
}

}  // namespace
