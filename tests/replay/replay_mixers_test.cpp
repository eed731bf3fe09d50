// Mixers in the running game: a generator's release, a kill on the ball with its "+200", and the limit
// of three out per generator.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "../../bench/replay/replay_mixers.h"
#include "level_folder_test.h"
#include "platform/gfx/null_device.h"
#include "play/gameplay/floating_messages.h"

namespace {

class ReplayMixersTest : public LevelFolderTest {
public:
    // Seven columns and six rows: a generator in the top row's middle and one plain block in a corner.
    void WriteGeneratorLevel() {
        LevelFile file;
        file.header.columns = 7;
        file.header.rows = 6;
        file.header.layers = 1;
        file.has_movement = true;
        LevelFileBlock generator;
        generator.column = 3;
        generator.type_word = 164;
        generator.colour = 0xFF8C8CFFu;
        LevelFileBlock plain;
        plain.colour = 0xFF20C040u;
        file.blocks = {generator, plain};
        WriteLevel(file);
    }

    static bool HasScorePopup() {
        for (ListNode<FloatingMessage>* node = g_messages.messages->head; node != nullptr;
             node = node->next) {
            if (node->value->type == MessageType::ScorePopup && std::strcmp(node->value->text, "+200") == 0) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(ReplayMixersTest, AGeneratorsMixerDiesOnTheBallAndNoMoreThanThreeAreOut) {
    WriteGeneratorLevel();
    replay::Session session;
    std::string error;
    // Five frames a second: ten fixed steps a frame. The ball leaves the machine at frame 60.
    ASSERT_TRUE(replay::ParseScript("60 click 0\n", session.events, error)) << error;
    // The game draws on a recording device, which places the "+200" as a real one would and costs
    // nothing to render; the session's shutdown releases it.
    gfx::NullDevice* device = gfx::NullDevice::Create(1024, 768);
    g_gameApp.device = device;
    ASSERT_TRUE(session.Start(KORVALINTH_GAME_DIR, 1, 1, false, error, root, 5.0)) << error;
    const auto run_frame = [&] {
        session.RunFrame();
        device->draws.clear();
    };
    ASSERT_EQ(g_playField.generator_count, 1);

    // The first mixer comes out one period (3.5 s) after the level starts.
    while (replay::CountMixers(false) == 0 && session.frame < 40) {
        run_frame();
    }
    EXPECT_GE(session.frame, 17);
    EXPECT_LE(session.frame, 18);
    ASSERT_EQ(replay::CountMixers(false), 1);
    while (g_currentGame.camera_intro != 0 && session.frame < 55) {
        run_frame();
    }
    ASSERT_EQ(replay::CountBalls(), 1);
    const Ball& ball = *g_ballManager.balls.head->value;
    ASSERT_TRUE(ball.held);

    // Send the first live mixer down onto the ball that waits on the machine.
    Mixer* target = nullptr;
    for (ListNode<Mixer>* node = g_mixers.mixers.head; node != nullptr && target == nullptr;
         node = node->next) {
        target = node->value->alive != 0 ? node->value : nullptr;
    }
    ASSERT_NE(target, nullptr);
    target->position = gfx::Vec3(ball.position.x, ball.position.y + 14.0f, 0.0f);
    target->direction = gfx::Vec3(0.0f, -1.0f, 0.0f);
    const int score = g_currentGame.score;
    const int before = replay::CountMixers(false);
    g_debris.Clear();
    for (int frame = 0; frame < 3; ++frame) {
        run_frame();
    }
    EXPECT_EQ(replay::CountMixers(false), before - 1);
    EXPECT_EQ(g_currentGame.score, score + 200);
    EXPECT_TRUE(HasScorePopup());
    // It burst into debris above the ball, clear of the machine.
    ASSERT_NE(g_debris.bursts->head, nullptr);
    EXPECT_GT(g_debris.bursts->head->value->origin.y, g_machine.position.y + g_machine.half_height + 5.5f);

    // Twenty seconds of play: never more than three out for the one generator.
    int most = 0;
    while (session.frame < 160) {
        run_frame();
        most = std::max(most, replay::CountMixers(true));
        ASSERT_LE(g_playField.enemies_out, 3) << session.frame;
        ASSERT_LE(replay::CountMixers(false), 3) << session.frame;
    }
    EXPECT_GE(most, 2);
}

}  // namespace
