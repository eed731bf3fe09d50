// The help page's mixers over a paused game: they turn and pulse and nothing else happens to them.
#include <string>

#include "mixer_fixture.h"

namespace {

TEST_F(MixerTest, HelpMixersOverAPausedGameOnlyTurnAndPulse) {
    // A paused 10-row game with the net up, blocks on the help mixers' places and the machine on one
    // of them; the right-hand column stands past the game's right wall.
    const gfx::Vec3 places[Mixer::kKinds] = {{20, 0, 34},   {38.5f, 0, 34},   {62, 0, 34},
                                             {20, -18, 46}, {38.5f, -18, 46}, {62, -18, 46}};
    for (int kind = 0; kind < Mixer::kKinds; ++kind) {
        g_helpMixers.Spawn(kind, gfx::Vec3(0, 0, 0), places[kind], 1);
        Block* b = g_playField.AddBlock(places[kind].x, places[kind].y, 0.0f);
        b->hits = 1;
    }
    g_machine.SetPosition(20.0f, -18.0f, 0.0f);
    g_machine.net_timer = 5.0f;
    g_playfieldFrame.SetFieldSize(10, 10);
    ASSERT_LT(g_playfieldFrame.half_width, 62.0f + 5.5f);
    g_playField.enemies_out = 2;

    testing::internal::CaptureStderr();
    for (int frame = 0; frame < 100; ++frame) {
        g_helpMixers.Update(device, 0.016f, false);
    }
    const std::string log = testing::internal::GetCapturedStderr();

    ASSERT_EQ(MixerCount(g_helpMixers), Mixer::kKinds);
    const float offsets[Mixer::kKinds] = {0, -3, -3, -1, -1.5f, -2};
    int kind = 0;
    for (ListNode<Mixer>* node = g_helpMixers.mixers.head; node != nullptr; node = node->next, ++kind) {
        const Mixer& m = *node->value;
        EXPECT_EQ(m.alive, 1) << kind;
        EXPECT_EQ(m.position, gfx::Vec3(places[kind].x, places[kind].y, places[kind].z + offsets[kind]))
            << kind;
        EXPECT_NEAR(m.angles.x, 5.0f * 1.6f, 1e-3f) << "it turns";
        EXPECT_NE(m.shift_pulse, 0.0f) << "it pulses";
    }
    EXPECT_EQ(EffectCount(), 0);
    EXPECT_EQ(CountItems(g_debris.bursts), 0);
    EXPECT_EQ(MessageCount(), 0);
    EXPECT_EQ(g_currentGame.score, 0);
    EXPECT_EQ(g_playField.enemies_out, 2);
    EXPECT_EQ(log.find("Can't play stream"), std::string::npos) << "no sound";
}

}  // namespace
