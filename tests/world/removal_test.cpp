// What a removed block leaves behind: its debris, its break sound's choice and its smoke.
#include <gtest/gtest.h>

#include "engine/audio_player.h"
#include "platform/audio/mixer.h"
#include "platform/os/message_box.h"
#include "platform/os/paths.h"
#include "play/gameplay/debris.h"
#include "play/gameplay/explosion.h"
#include "play/world/play_field.h"
#include "state/current_game.h"

namespace {

// Destroys blocks by setting their hits to 0, calls RemoveDestroyedBlock and looks at what is
// left: debris bursts, a stopped smoke emitter or a playing break sound. The field, the debris,
// the explosions and the current game are globals, so the fixture clears them around each test.
// Each removal handles the one block a test has just destroyed.
class RemovalTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_playField.Clear();
        g_playField.break_sound_hold = 0.0f;
        g_currentGame = CurrentGame{};
        g_currentGame.bonus_countdown = 100;
        g_debris.Clear();
    }
    void TearDown() override {
        g_playField.Clear();
        g_debris.Clear();
        g_explosions.Clear();
    }
};

TEST_F(RemovalTest, LargerBlocksBurstPerColumnAndBelow) {
    struct Case {
        float hx, hy;
        std::vector<gfx::Vec3> bursts;  // offsets from the block
        int kind;
    };
    // Each column gets a burst, 12 apart. From three rows up one more comes in the bottom row
    // under the first column, at 6 x (rows - 1) down: 12 for three rows, 18 for four. Only the
    // single cell has kind 0.
    const Case cases[] = {
        {6, 3, {{0, 0, 0}}, 0},
        {12, 12, {{0, 0, 0}, {12, 0, 0}, {0, -18, 0}}, 1},  // 2 columns, 4 rows
        {6, 9, {{0, 0, 0}, {0, -12, 0}}, 1},                // 3 rows
        {18, 6, {{0, 0, 0}, {12, 0, 0}, {24, 0, 0}}, 1},    // 2 rows: no burst below
    };
    for (const Case& c : cases) {
        g_debris.Clear();
        Block* b = g_playField.AddBlock(10, 20, 0);
        b->half_extents = {c.hx, c.hy, 3};
        b->hits = 0;
        b->collidable = 0;
        b->texture_cell_x = 3;
        b->in_grid = 0;
        g_playField.RemoveDestroyedBlock();
        std::vector<gfx::Vec3> got;
        for (ListNode<DebrisBurst>* n = g_debris.bursts->head; n != nullptr; n = n->next) {
            got.push_back(n->value->origin - gfx::Vec3(10, 20, 0));
            EXPECT_EQ(n->value->kind, c.kind);
            EXPECT_EQ(n->value->texture_cell_x, 3);
        }
        // The comparison covers the order of the bursts too: the columns from left to right, then
        // the one below.
        EXPECT_EQ(got, c.bursts) << c.hx << " x " << c.hy;
    }
}

TEST_F(RemovalTest, TheSmokeOfItsOwnEmitterStops) {
    g_explosions.Add(nullptr, {0, 0, 0}, 0xFF000000, kExplosionSmoke, 1);
    g_explosions.Add(nullptr, {50, 50, 50}, 0xFF000000, kExplosionSmoke, 1);
    // The block's own emitter comes second, so code that simply took the first one in the list
    // would fail here.
    Explosion* other = g_explosions.effects->head->value;
    Explosion* own = g_explosions.effects->head->next->value;
    Block* b = g_playField.AddBlock(4, 4, 0);
    b->type = 58;
    b->smoke = own;
    b->in_grid = 0;
    // Falling carries the smoke along with its block, whatever the emitters' order.
    g_playField.UpdateFalling(0.0f);
    // Even with no time passing the smoke is moved to its block, at an offset of -2, -2, -2.5 from
    // 4, 4, 0.
    EXPECT_EQ(own->position, gfx::Vec3(2, 2, -2.5f));
    b->hits = 0;
    g_playField.RemoveDestroyedBlock();
    // A start_time of -1 marks an emitter as stopped; the other one has to keep running.
    EXPECT_EQ(own->start_time, -1.0f);
    EXPECT_NE(other->start_time, -1.0f);
}

TEST_F(RemovalTest, SeeThroughBlocksBreakWithTheSofterSound) {
    // With the boxes hidden, no dialog can hold up an unattended run.
    os::SetMessageBoxesVisible(false);
    os::SetBaseFolder(KORVALINTH_GAME_DIR);
    const bool opened = g_audio.Init();
    os::SetBaseFolder("");
    if (!opened) {
        GTEST_SKIP() << "no audio output here";
    }
    struct Case {
        std::uint32_t colour;
        int sound;
    };
    // The top byte is alpha: 0x88 already breaks with sound 27, while 0x89 still breaks with sound
    // 0, whatever the other bytes say.
    for (const Case c : {Case{0x89000000, 0}, Case{0x88FFFFFF, 27}, Case{0xFFFF0000, 0}}) {
        // Both sounds are stopped first, or one still playing from the round before would upset
        // the checks below.
        audio::StopChannel(g_audio.sounds[0]);
        audio::StopChannel(g_audio.sounds[27]);
        g_playField.break_sound_hold = 0.0f;
        Block* b = g_playField.AddBlock(0, 0, 0);
        b->SetColour(c.colour);
        b->hits = 0;
        b->in_grid = 0;
        g_playField.RemoveDestroyedBlock();
        EXPECT_TRUE(audio::IsPlaying(g_audio.sounds[c.sound])) << std::hex << c.colour;
        // 27 - sound names the other of the two: 27 for 0 and 0 for 27.
        EXPECT_FALSE(audio::IsPlaying(g_audio.sounds[27 - c.sound])) << std::hex << c.colour;
    }
    g_audio.Shutdown();
}

}  // namespace
