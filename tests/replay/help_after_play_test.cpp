// The help pages after a game: a small level is played, paused, and the keys walk the menu to the page of
// capsules with kind 18 and to the page of blocks with the six mixers. Whatever the level left behind (its
// small frame, its machine, its effects), the legend capsule stands where the page puts it and the help
// mixers only turn in their places; the pages add no effect and no sound.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../../bench/replay/replay_mixers.h"
#include "engine/audio_player.h"
#include "level_folder_test.h"
#include "platform/audio/mixer.h"
#include "platform/gfx/null_device.h"
#include "play/gameplay/bonus_kind.h"
#include "play/gameplay/bonus_manager.h"
#include "play/gameplay/mixer.h"

namespace {

using gfx::kPi;

// Where a model whose world matrix is `world` has its origin on a 1024 x 768 screen, for a draw's view
// and projection.
gfx::Vec3 ScreenPoint(const gfx::DrawRecord& d) {
    const gfx::Vec3 origin(d.world.m[3][0], d.world.m[3][1], d.world.m[3][2]);
    const gfx::Matrix to_clip = d.view * d.projection;
    gfx::Vec3 clip;
    gfx::Vec3TransformCoord(&clip, &origin, &to_clip);
    return gfx::Vec3((clip.x + 1.0f) * 512.0f, (1.0f - clip.y) * 384.0f, clip.z);
}

class HelpAfterPlayTest : public LevelFolderTest {
public:
    // Five columns and four rows: a generator in the top row, plain blocks in the two rows under it but
    // for the cell below the generator.
    void WriteFourRowLevel() {
        LevelFile file;
        file.header.columns = 5;
        file.header.rows = 4;
        file.header.layers = 1;
        file.has_movement = true;
        LevelFileBlock generator;
        generator.column = 2;
        generator.type_word = 164;
        generator.colour = 0xFF8C8CFFu;
        file.blocks.push_back(generator);
        for (std::uint32_t row = 1; row < 3; ++row) {
            for (std::uint32_t column = 0; column < 5; ++column) {
                if (column == 2 && row == 1) {
                    continue;  // the mixers' way out
                }
                LevelFileBlock block;
                block.column = column;
                block.row = row;
                block.colour = 0xFF20C040u;
                file.blocks.push_back(block);
            }
        }
        WriteLevel(file);
    }

    void RunFrame() {
        device->draws.clear();
        session.RunFrame();
    }
    void Key(int code) {
        session.keyboard->Press(code);
        RunFrame();
        session.keyboard->Release(code);
        RunFrame();
    }
    // By the arrow keys to `opener` on the page shown, and Enter.
    void Open(MenuElement* opener) {
        for (int i = 0; i < 20 && !opener->highlighted; ++i) {
            Key(DIK_DOWN);
        }
        ASSERT_TRUE(opener->highlighted) << opener->text;
        Key(DIK_RETURN);
        ASSERT_EQ(g_menu->current_page, opener) << opener->text;
    }

    // The menu's own sounds of the walk are stopped, so that anything sounding later was started by the
    // page.
    static void StopSounds() {
        for (audio::Handle sound : g_audio.sounds) {
            audio::StopChannel(sound);
        }
    }
    static bool AnySoundPlaying() {
        for (audio::Handle sound : g_audio.sounds) {
            if (sound != 0 && audio::IsPlaying(sound)) {
                return true;
            }
        }
        return false;
    }

    replay::Session session;
    gfx::NullDevice* device = nullptr;
};

TEST_F(HelpAfterPlayTest, TheLegendCapsuleAndTheHelpMixersStandTheirGroundAfterAGame) {
    WriteFourRowLevel();
    std::string error;
    // Ten frames a second; the ball is served after the camera intro and the autopilot plays on.
    ASSERT_TRUE(replay::ParseScript("30 click 0\n31 autopilot on\n", session.events, error)) << error;
    // The game draws on a recording device (released by the session's shutdown).
    device = gfx::NullDevice::Create(1024, 768);
    g_gameApp.device = device;
    ASSERT_TRUE(session.Start(KORVALINTH_GAME_DIR, 1, 1, false, error, root, 10.0)) << error;
    while (session.frame < 150 && g_gameApp.state == GameState::Playing) {
        RunFrame();
    }
    ASSERT_EQ(g_gameApp.state, GameState::Playing);
    EXPECT_GT(g_currentGame.score, 0) << "the level was played";
    EXPECT_GT(replay::CountMixers(false), 0) << "the generator released mixers";

    // Pause; the pointer rests off every element so that the keys alone choose.
    session.autopilot = false;
    Key(DIK_ESCAPE);
    ASSERT_EQ(g_gameApp.state, GameState::Paused);
    replay::MoveMouseTo(1000, 20, *session.mouse);
    RunFrame();
    std::vector<Mixer> mixers_before;
    for (ListNode<Mixer>* node = g_helpMixers.mixers.head; node != nullptr; node = node->next) {
        mixers_before.push_back(*node->value);
    }
    ASSERT_EQ(mixers_before.size(), 6u);
    const int effects = g_explosions.count;
    const int bursts = CountItems(g_debris.bursts);
    const int messages = CountItems(g_messages.messages);
    const int capsules = CountItems(g_bonusManager.capsules);
    const int legend = CountItems(g_bonusLegend.capsules);
    const int game_mixers = replay::CountMixers(false);
    const int score = g_currentGame.score;

    const MenuHandles& h = g_menu->handles;
    Open(h.help_pages[0]);
    for (int page = 1; page <= 3; ++page) {
        Open(h.help_pages[page]);
    }
    // help_bonuses_3: the capsule of kind 18 is drawn each frame at (-66, -46), left of its name at
    // (267, 578) on the screen.
    StopSounds();
    for (int frame = 0; frame < 20; ++frame) {
        RunFrame();
        int parts = 0;
        for (const gfx::DrawRecord& d : device->draws) {
            if (std::fabs(d.world.m[3][0] + 66.0f) < 0.01f && std::fabs(d.world.m[3][1] + 46.0f) < 0.01f &&
                d.primitive_count > 0) {
                ++parts;
                const gfx::Vec3 at = ScreenPoint(d);
                EXPECT_GT(at.x, 150.0f);
                EXPECT_LT(at.x, 267.0f);
                EXPECT_GT(at.y, 550.0f);
                EXPECT_LT(at.y, 630.0f);
            }
        }
        ASSERT_GT(parts, 0) << "frame " << frame;
    }
    bool kind_18_placed = false;
    for (ListNode<BonusCapsule>* node = g_bonusLegend.capsules->head; node != nullptr; node = node->next) {
        const BonusCapsule& c = *node->value;
        if (c.kind == BonusKind::Score1000) {
            kind_18_placed = c.state == CapsuleState::Placed && c.scale == 1.1f;
        }
    }
    EXPECT_TRUE(kind_18_placed);
    EXPECT_FALSE(AnySoundPlaying());

    // help_blocks: the six mixers turn where they stand, each drawn there.
    Open(h.help_pages[4]);
    Open(h.help_pages[5]);
    const gfx::Matrix tilt = gfx::YawPitchRoll(0.0f, 0.4f * kPi, 0.0f);
    StopSounds();
    for (int frame = 0; frame < 20; ++frame) {
        RunFrame();
        std::size_t i = 0;
        for (ListNode<Mixer>* node = g_helpMixers.mixers.head; node != nullptr; node = node->next, ++i) {
            const Mixer& m = *node->value;
            ASSERT_LT(i, mixers_before.size());
            ASSERT_EQ(m.alive, 1) << "mixer " << i;
            ASSERT_EQ(m.position.x, mixers_before[i].position.x) << "mixer " << i;
            ASSERT_EQ(m.position.y, mixers_before[i].position.y) << "mixer " << i;
            ASSERT_EQ(m.position.z, mixers_before[i].position.z) << "mixer " << i;
            gfx::Vec3 centre;
            gfx::Vec3TransformCoord(&centre, &m.position, &tilt);
            int parts = 0;
            for (const gfx::DrawRecord& d : device->draws) {
                parts += std::fabs(d.world.m[3][0] - centre.x) < 0.01f &&
                                 std::fabs(d.world.m[3][1] - centre.y) < 0.01f &&
                                 std::fabs(d.world.m[3][2] - centre.z) < 0.01f
                             ? 1
                             : 0;
            }
            ASSERT_GT(parts, 0) << "mixer " << i << " frame " << frame;
        }
        EXPECT_EQ(i, mixers_before.size());
    }
    EXPECT_NE(g_helpMixers.mixers.head->value->angles.x, mixers_before[0].angles.x) << "they turn";

    EXPECT_EQ(g_gameApp.state, GameState::Paused);
    EXPECT_EQ(g_explosions.count, effects);
    EXPECT_EQ(CountItems(g_debris.bursts), bursts);
    EXPECT_EQ(CountItems(g_messages.messages), messages);
    EXPECT_EQ(CountItems(g_bonusManager.capsules), capsules);
    EXPECT_EQ(CountItems(g_bonusLegend.capsules), legend);
    EXPECT_EQ(replay::CountMixers(false), game_mixers);
    EXPECT_EQ(g_helpMixers.kill_count, 0);
    EXPECT_EQ(g_currentGame.score, score);
    EXPECT_FALSE(AnySoundPlaying());
}

}  // namespace
