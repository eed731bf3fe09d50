// The mixers' step: the walls, the floor and the net, each other, the machine and the blocks.
#include <cmath>

#include "mixer_fixture.h"

namespace {

// 5.5 is a mixer's radius, so this is 5.775: a mixer that was pushed out ends 0.275 clear of the
// face and does not touch it again in the next step.
constexpr float kPush = 1.05f * 5.5f;  // where a wall or face puts a mixer's centre

struct Expect {
    float x, y;
    float dx, dy;
};

// Compares x and y only; a test that cares about z checks it separately.
void ExpectMixer(const Mixer& m, const Expect& e, const char* what) {
    EXPECT_NEAR(m.position.x, e.x, 1e-4f) << what;
    EXPECT_NEAR(m.position.y, e.y, 1e-4f) << what;
    EXPECT_NEAR(m.direction.x, e.dx, 1e-5f) << what;
    EXPECT_NEAR(m.direction.y, e.dy, 1e-5f) << what;
}

TEST_F(MixerTest, WallsAndFloorPutItBackAndTurnOnlyAnOutgoingDirection) {
    const float w = g_playfieldFrame.half_width;
    const float h = g_playfieldFrame.half_height;
    // The floor line lies 5.5 above the frame's lower edge: with a half height of 56 it is at y
    // -50.5.
    const float floor = 5.5f - h;
    struct Case {
        const char* what;
        float x, y, dx, dy;
        Expect after;
    };
    // Each contact row starts with the mixer 0.5 past the edge. At the right wall, w is 62: the
    // centre starts at 57, its edge at 62.5, and it ends at 56.225. The rows come in pairs because
    // the position is corrected either way, while the direction turns only when it points outward;
    // turning it every time would send a returning mixer back into the wall. The last row shows
    // that the step by itself does not move a mixer here.
    const Case cases[] = {
        {"right wall, going out", w - 5.0f, 0, 1, 0, {w - kPush, 0, -1, 0}},
        {"right wall, already coming back", w - 5.0f, 0, -1, 0, {w - kPush, 0, -1, 0}},
        {"left wall, going out", 5.0f - w, 0, -1, 0, {kPush - w, 0, 1, 0}},
        {"left wall, coming back", 5.0f - w, 0, 1, 0, {kPush - w, 0, 1, 0}},
        {"top, going out", 0, h - 5.0f, 0, 1, {0, h - kPush, 0, -1}},
        {"top, coming back", 0, h - 5.0f, 0, -1, {0, h - kPush, 0, -1}},
        {"floor, going down", 0, floor + 5.0f, 0, -1, {0, floor + kPush, 0, 1}},
        {"floor, going up", 0, floor + 5.0f, 0, 1, {0, floor + kPush, 0, 1}},
        {"clear of everything", 0, 0, 0, -1, {0, 0, 0, -1}},
    };
    for (const Case& c : cases) {
        g_mixers.Clear();
        Mixer& m = AddMixer(c.x, c.y, {c.dx, c.dy, 0});
        g_mixers.Update(device, kStep, false);
        ExpectMixer(m, c.after, c.what);
        EXPECT_EQ(m.alive, 1) << c.what;
    }
}

TEST_F(MixerTest, TheNetKillsTwoUnitsAboveWhereTheFloorBounces) {
    const float floor = 5.5f - g_playfieldFrame.half_height;
    g_machine.net_timer = 5.0f;
    // The floor line is at -50.5, so the net's limit for the centre is -43. This mixer is 0.01
    // above it and lives; the next one sits exactly on it and dies, so the limit itself belongs to
    // the net.
    AddMixer(0, floor + 5.5f + 2.0f + 0.01f, {0, -1, 0});
    g_playField.enemies_out = 1;
    g_mixers.Update(device, kStep, false);
    EXPECT_EQ(MixerCount(), 1) << "just above the net";
    EXPECT_EQ(EffectCount(), 0);

    g_mixers.Clear();
    AddMixer(0, floor + 5.5f + 2.0f, {0, -1, 0});
    g_mixers.Update(device, kStep, false);
    EXPECT_EQ(MixerCount(), 0);
    EXPECT_EQ(g_currentGame.score, 200);
    EXPECT_EQ(MessageCount(), 1) << "the +200";
    EXPECT_EQ(EffectCount(), 1) << "one burst";
    EXPECT_EQ(CountItems(g_debris.bursts), 1);
    EXPECT_EQ(g_playField.enemies_out, 0);

    // Without the net the same height only bounces at the floor itself.
    g_machine.net_timer = 0.0f;
    // At -43 the mixer's lower edge is 2 units above the floor line, so with the net down nothing
    // touches it and its height stays the same.
    Mixer& m = AddMixer(0, floor + 5.5f + 2.0f, {0, -1, 0});
    g_mixers.Update(device, kStep, false);
    EXPECT_EQ(m.alive, 1);
    EXPECT_FLOAT_EQ(m.position.y, floor + 7.5f);
}

TEST_F(MixerTest, MeetingMixersPartHeadOnAndSwapWhenGoingOneWay) {
    struct Case {
        const char* what;
        gfx::Vec3 m_dir, n_dir;
        Expect m_after, n_after;  // directions only
    };
    // N sits 8 right and 6 above M, 10 apart: the line from N to M is (-0.8, -0.6).
    const Case cases[] = {
        {"head on: along the line between them",
         {1, 0, 0},
         {-1, 0, 0},
         {0, 0, -0.8f, -0.6f},
         {0, 0, 0.8f, 0.6f}},
        {"crossing head on", {0.6f, 0.8f, 0}, {-0.6f, -0.8f, 0}, {0, 0, -0.8f, -0.6f}, {0, 0, 0.8f, 0.6f}},
        {"one way in x: they swap", {1, 0, 0}, {0.6f, -0.8f, 0}, {0, 0, 0.6f, -0.8f}, {0, 0, 1, 0}},
        {"one way in y: they swap",
         {0.6f, 0.8f, 0},
         {-0.6f, 0.8f, 0},
         {0, 0, -0.6f, 0.8f},
         {0, 0, 0.6f, 0.8f}},
    };
    for (const Case& c : cases) {
        g_mixers.Clear();
        Mixer& m = AddMixer(-20, 0, c.m_dir);
        Mixer& n = AddMixer(-12, 6, c.n_dir);
        m.direction.z = 0.3f;  // a z part goes in either rule
        g_mixers.Update(device, kStep, false);
        EXPECT_NEAR(m.direction.x, c.m_after.dx, 1e-5f) << c.what;
        EXPECT_NEAR(m.direction.y, c.m_after.dy, 1e-5f) << c.what;
        EXPECT_NEAR(n.direction.x, c.n_after.dx, 1e-5f) << c.what;
        EXPECT_NEAR(n.direction.y, c.n_after.dy, 1e-5f) << c.what;
        EXPECT_EQ(m.direction.z, 0.0f) << c.what;
        EXPECT_EQ(n.direction.z, 0.0f) << c.what;
        // 11 is two radii, so the pair no longer overlaps and the next step will not turn them
        // again.
        EXPECT_GT(std::hypot(m.position.x - n.position.x, m.position.y - n.position.y), 11.0f)
            << c.what << ": M backed out";
        EXPECT_EQ(m.alive + n.alive, 2) << c.what;
    }

    // One that cannot back out within its radius dies where it stood; one at exactly the same point
    // as another is left alone.
    g_mixers.Clear();
    // Moving straight down, the first mixer would need about 11 units to come clear of its
    // neighbour 0.01 away, far more than its radius of 5.5. Once it is gone, the neighbour touches
    // nothing and lives. The pair at (30, 0) has no line between its centres to part along, and
    // both keep their directions.
    AddMixer(-20, 0, {0, 1, 0});
    AddMixer(-20.01f, 0, {0, 1, 0});
    Mixer& twin = AddMixer(30, 0, {1, 0, 0});
    Mixer& same = AddMixer(30, 0, {-1, 0, 0});
    g_mixers.Update(device, kStep, false);
    EXPECT_EQ(MixerCount(), 3);
    EXPECT_FLOAT_EQ(g_mixers.mixers.head->value->position.x, -20.01f) << "the first one died";
    EXPECT_EQ(g_currentGame.score, 200);
    EXPECT_FLOAT_EQ(twin.direction.x, 1.0f);
    EXPECT_FLOAT_EQ(same.direction.x, -1.0f);
}

TEST_F(MixerTest, TheMachineKillsAMixerThatTouchesIt) {
    g_machine.SetPosition(0.0f, -30.0f, 0.0f);
    g_machine.half_width = 15.0f;
    // The centre is 5 above the machine's top, less than the radius of 5.5, so they overlap by
    // 0.5. The second mixer is level with the machine but 25 units beyond its right end.
    AddMixer(0, -30.0f + g_machine.half_height + 5.0f, {0, -1, 0});
    AddMixer(40, -30.0f, {0, -1, 0});
    g_mixers.Update(device, kStep, false);
    EXPECT_EQ(MixerCount(), 1);
    EXPECT_FLOAT_EQ(g_mixers.mixers.head->value->position.x, 40.0f);
    EXPECT_EQ(g_currentGame.score, 200);
}

TEST_F(MixerTest, BlocksOfLayersZeroAndOnePushMixersOutOrCrushThem) {
    struct Case {
        const char* what;
        int layer;
        int type;
        float overlap;  // how far the mixer's right edge reaches past the block's left face
        bool large = false;
        bool pushed;
        bool dies;
    };
    const Case cases[] = {
        {"a shallow touch pushes it out", 0, 0, 0.5f, false, true, false},
        {"exactly 1 unit deep still pushes", 0, 0, 1.0f, false, true, false},
        {"deeper than 1 unit crushes it", 0, 0, 2.0f, false, false, true},
        {"layer 1 takes part", 1, 0, 0.5f, false, true, false},
        {"layer 2 does not", 2, 0, 0.5f, false, false, false},
        {"a generator does not", 0, 164, 0.5f, false, false, false},
        {"a larger block without hits does not", 0, 0, 0.5f, true, false, false},
    };
    for (const Case& c : cases) {
        g_playField.Clear();
        g_mixers.Clear();
        Block& b = AddCellBlock(5, 3, c.layer);
        b.type = c.type;
        if (c.large) {
            // The mixer below is placed for a half width of 6. Against 12 it reaches 6.5 deep, far
            // past the 1 unit that crushes, so its survival shows that the block is skipped
            // altogether.
            b.half_extents.x = 12.0f;
            b.hits = 0;
        }
        const float left = b.position.x - 6.0f;
        // With an overlap of 0.5 the centre starts 5 left of the face and is pushed to 5.775 left
        // of it; with 2.0 it starts 3.5 left and dies.
        Mixer& m = AddMixer(left - 5.5f + c.overlap, b.position.y, {0.6f, 0.8f, 0});
        const float x = m.position.x;
        g_mixers.Update(device, kStep, false);
        // A crushed mixer is gone from the list, so this branch has to leave before m is read. It
        // also zeroes the score for the rows that follow.
        if (c.dies) {
            EXPECT_EQ(MixerCount(), 0) << c.what;
            EXPECT_EQ(g_currentGame.score, 200) << c.what;
            g_currentGame.score = 0;
            continue;
        }
        ASSERT_EQ(MixerCount(), 1) << c.what;
        EXPECT_FLOAT_EQ(m.position.x, c.pushed ? left - kPush : x) << c.what;
        // A side face turns only the x part of the direction; y goes on as before.
        EXPECT_NEAR(m.direction.x, c.pushed ? -0.6f : 0.6f, 1e-6f) << c.what;
        EXPECT_NEAR(m.direction.y, 0.8f, 1e-6f) << c.what;
    }
}

TEST_F(MixerTest, OneMixerBouncesOffTwoBlocksInAStep) {
    // Block A's right face and block B's top face, each entered 0.5 deep.
    Block& a = AddCellBlock(3, 3);
    Block& b = AddCellBlock(4, 5);
    const float right = a.position.x + 6.0f;
    const float top = b.position.y + 3.0f;
    // The centre starts 5 from each face. The push from A moves it 0.775 right, which leaves it
    // still 0.5 deep in B's top, so the second contact has to be handled in the same step.
    Mixer& m = AddMixer(right - 0.5f + 5.5f, top - 0.5f + 5.5f, {-0.6f, -0.8f, 0});
    g_mixers.Update(device, kStep, false);
    ExpectMixer(m, {right + kPush, top + kPush, 0.6f, 0.8f}, "pushed right, then up");
    EXPECT_EQ(m.alive, 1);
}

}  // namespace
