// Generators, spinning, pulsing and swinging blocks, the builder plane's block and AnimateBlock.
#include <cmath>

#include "behaviour_fixture.h"
#include "play/world/block_behaviours.h"

namespace {

using AnimationTest = BehaviourTest;

TEST_F(AnimationTest, GeneratorReleasesWhileMixersAreAllowed) {
    struct Case {
        const char* what;
        int layer;
        int generators;
        int out;
        int steps;
        int out_after;
        float timer_after;
    };
    const Case cases[] = {
        {"fires at once, then every 3.5 s", 0, 1, 0, 1, 1, 3.5f},
        {"layer 1 only shows its explosions", 1, 1, 0, 1, 0, 3.5f},
        {"2 generators, 6 out: the timer stands", 0, 2, 6, 100, 6, 0.0f},
        {"stops at 3 per generator", 0, 1, 2, 50, 3, 3.5f},
    };
    for (const Case& c : cases) {
        g_playField.Clear();
        g_mixers.Clear();
        Add(3, 0, c.layer, 54, 164);
        g_playField.generator_count = c.generators;
        g_playField.enemies_out = c.out;
        Run(c.steps);
        EXPECT_EQ(g_playField.enemies_out, c.out_after) << c.what;
        EXPECT_FLOAT_EQ(g_playField.blocks.head->value->generator_timer, c.timer_after) << c.what;
    }
    g_mixers.Clear();
    g_playField.enemies_out = 0;
    Run(170);
    EXPECT_EQ(g_playField.enemies_out, 0);
    Run(10);
    EXPECT_EQ(g_playField.enemies_out, 1) << "the next mixer 3.5 s after the last";

    // The mixer it released still stands in its exit (nothing moves it here): the timer stands until
    // it has left the box x - 6 .. x + 6, y - 9 .. y + 3.
    const Block& generator = *g_playField.blocks.head->value;
    ASSERT_NE(g_mixers.mixers.head, nullptr);
    Mixer& mixer = *g_mixers.mixers.head->value;
    EXPECT_FLOAT_EQ(mixer.position.x, generator.position.x);
    EXPECT_FLOAT_EQ(mixer.position.y, generator.position.y - 3.0f);
    EXPECT_FLOAT_EQ(mixer.position.z, 0.0f) << "a game mixer of kind 0 flies at z 0";
    Run(400);
    EXPECT_EQ(g_playField.enemies_out, 1);
    EXPECT_FALSE(generator.generator_exit_free);
    mixer.position.y = generator.position.y - 9.0f - mixer.radius;  // touching the box's bottom
    Run(1);
    EXPECT_FALSE(generator.generator_exit_free);
    mixer.position.y -= 0.01f;
    Run(176);
    EXPECT_TRUE(generator.generator_exit_free);
    EXPECT_EQ(g_playField.enemies_out, 2);
    g_mixers.Clear();
}

TEST_F(AnimationTest, MixerKindFollowsTheLevel) {
    struct Case {
        int level;
        int low, high;
    };
    const Case cases[] = {{0, 0, 0}, {1, 0, 0},  {2, 0, 0},  {3, 1, 1},   {4, 1, 1},   {5, 2, 2},  {6, 2, 2},
                          {7, 0, 2}, {10, 0, 2}, {11, 0, 5}, {100, 0, 5}, {101, 0, 0}, {255, 0, 0}};
    for (const Case& c : cases) {
        for (int draw = 0; draw < 20; ++draw) {
            clock_.Advance(0.037);
            const int kind = behaviours::MixerKindForLevel(c.level);
            EXPECT_GE(kind, c.low) << c.level;
            EXPECT_LE(kind, c.high) << c.level;
        }
    }
}

TEST_F(AnimationTest, OscillatorsStayWithinTheirLimits) {
    struct Case {
        const char* what;
        int shape, type;
        float Block::*value;
        float low, high;
    };
    const Case cases[] = {
        {"slider arrow right", 32, 80, &Block::arrow_offset, 0.0f, 1.5f},
        {"slider arrow left", 32, 81, &Block::arrow_offset, -1.5f, 0.0f},
        {"switch pulse", 34, 83, &Block::switch_pulse, 0.85f, 1.0f},
    };
    for (const Case& c : cases) {
        g_playField.Clear();
        Block* b = Add(4, 8, 1, c.shape, c.type);
        b->active = 1;
        float lowest = b->*c.value;
        float highest = b->*c.value;
        for (int k = 0; k < 200; ++k) {
            Run(1);
            lowest = std::fmin(lowest, b->*c.value);
            highest = std::fmax(highest, b->*c.value);
        }
        EXPECT_FLOAT_EQ(lowest, c.low) << c.what;
        EXPECT_FLOAT_EQ(highest, c.high) << c.what;
    }
}

TEST_F(AnimationTest, HitFlashPulsesOnce) {
    Block* wall = Add(0, 0, 0, 22);
    wall->flash = 1;
    float lowest = 1.0f;
    int steps = 0;
    while (wall->flash && steps < 100) {
        Run(1);
        ++steps;
        lowest = std::fmin(lowest, wall->pulse_scale);
    }
    EXPECT_FLOAT_EQ(lowest, 0.85f);
    EXPECT_EQ(wall->pulse_scale, 1.0f);
    EXPECT_NEAR(steps, 8, 1) << "0.15 down and up at 2 per second";
    Run(10);
    EXPECT_EQ(wall->pulse_scale, 1.0f);
}

TEST_F(AnimationTest, SpinnersAndBreakSoundHold) {
    Block* spinner = Add(0, 0, 0, 14);
    Block* generator = Add(2, 0, 1, 54, 164);
    Block* still = Add(4, 0, 0, 3, 3);
    g_playField.break_sound_hold = 0.05f;
    Run(3);
    EXPECT_FLOAT_EQ(spinner->spin_angle, 0.3f);
    EXPECT_FLOAT_EQ(generator->spin_angle, 0.3f);
    EXPECT_EQ(still->spin_angle, 0.0f);
    EXPECT_EQ(g_playField.break_sound_hold, 0.0f);
}

TEST_F(AnimationTest, BuilderBlockGrowsFadesAndWaitsToBounce) {
    Block* b = Add(5, 5, 0, 66, 237);
    b->pulse_scale = 0.25f;
    b->fade = 1.0f;
    b->bounce_count = 3;
    b->bounces_left = 0;
    b->bounce_dir = {0, 0, -1};  // as the builder plane leaves it
    Run(1);
    EXPECT_FLOAT_EQ(b->pulse_scale, 0.28f);
    EXPECT_FLOAT_EQ(b->fade, 0.95f);
    EXPECT_EQ(b->bounces_left, -1);
    EXPECT_EQ(b->multi_materials[2].diffuse.a, 1.0f);
    Run(1);
    EXPECT_FLOAT_EQ(b->multi_materials[2].diffuse.a, 0.95f) << "the parachute fades with it";
    EXPECT_FLOAT_EQ(b->multi_materials[0].ambient.a, 0.95f);
    Run(30);
    EXPECT_EQ(b->pulse_scale, 1.0f);
    EXPECT_EQ(b->fade, 0.0f);
    Run(150);
    EXPECT_EQ(b->bounces_left, 3) << "a series starts after bounce_period";
    EXPECT_EQ(b->bounce_wait, 0.0f);
    EXPECT_GT(b->bounce_height, 0.0f);
    int steps = 0;
    float highest = 0.0f;
    while (b->bounces_left != -1 && steps < 1000) {
        Run(1);
        ++steps;
        highest = std::fmax(highest, b->bounce_height);
    }
    EXPECT_EQ(b->bounces_left, -1) << "three hops, then the next wait";
    EXPECT_EQ(b->bounce_height, 0.0f);
    EXPECT_GT(highest, 1.0f);
}

TEST_F(AnimationTest, AnimateBlockOffsetsTheModel) {
    struct Case {
        float hx, hy, hz;
        gfx::Vec3 offset;
    };
    const Case cases[] = {{6, 3, 3, {0, 0, 0}}, {12, 6, 3, {6, -3, 0}}, {18, 12, 6, {12, -9, -3}}};
    for (const Case& c : cases) {
        Block b;
        b.type = 1;
        b.half_extents = {c.hx, c.hy, c.hz};
        gfx::Matrix m = gfx::Matrix::Identity();
        g_playField.AnimateBlock(b, 0, m, 0.02f);
        gfx::Matrix expected;
        gfx::MatrixTranslation(&expected, c.offset.x, c.offset.y, c.offset.z);
        EXPECT_EQ(m, expected) << c.hx << " " << c.hy << " " << c.hz;
    }
}

TEST_F(AnimationTest, SwingingBlockMovesItsHalvesApart) {
    Block b;
    b.type = 15;
    float lowest = 0.0f;
    float highest = 0.0f;
    for (int k = 0; k < 400; ++k) {
        gfx::Matrix front = gfx::Matrix::Identity();
        gfx::Matrix back = gfx::Matrix::Identity();
        gfx::Matrix third = gfx::Matrix::Identity();
        g_playField.AnimateBlock(b, 0, front, 0.02f);
        g_playField.AnimateBlock(b, 1, back, 0.02f);
        g_playField.AnimateBlock(b, 2, third, 0.02f);
        ASSERT_EQ(front.m[3][2], b.swing);
        ASSERT_EQ(back.m[3][2], -b.swing);
        ASSERT_EQ(third, gfx::Matrix::Identity());
        lowest = std::fmin(lowest, b.swing);
        highest = std::fmax(highest, b.swing);
    }
    EXPECT_EQ(lowest, -1.5f);
    EXPECT_EQ(highest, 0.5f);
}

TEST_F(AnimationTest, ExplosivesPulseInPlayAndInTheEditor) {
    struct Case {
        GameState state;
        int shape, type;
        bool pulses;
    };
    const Case cases[] = {
        {GameState::Playing, 20, 61, true}, {GameState::Playing, 21, 62, true},
        {GameState::Playing, 3, 3, false},  {GameState::Editor, 20, 61, true},
        {GameState::Editor, 20, 70, false}, {GameState::Paused, 20, 61, false},
    };
    for (const Case& c : cases) {
        g_gameApp.state = c.state;
        Block b;
        b.shape = c.shape;
        b.type = c.type;
        float lowest = 1.0f;
        for (int k = 0; k < 200; ++k) {
            gfx::Matrix m;
            g_playField.AnimateBlock(b, 0, m, 0.02f);
            lowest = std::fmin(lowest, b.pulse_scale);
            ASSERT_LE(b.pulse_scale, 1.0f);
        }
        EXPECT_EQ(lowest == 0.75f, c.pulses) << static_cast<int>(c.state) << " " << c.type;
    }
}

}  // namespace
