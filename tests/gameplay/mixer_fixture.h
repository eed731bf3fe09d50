/*
 * Gives each mixer test a known starting state. SetUp points the globals at a temporary folder, a
 * manual clock and a recording device, then empties the object lists; TearDown empties them again
 * and takes the folder, clock and device back out. Mixers, blocks, machine, balls and effects are
 * all reached through globals, so tests act on those directly and use the static helpers to add
 * objects and count what a step left. A derived fixture runs this SetUp before its own work and
 * this TearDown after it.
 */
#pragma once
// Mixers over a 10 x 10 field (W 62, H 56) on a manual clock, in a fresh working folder, with a
// recording device whose camera looks straight at the field through an orthographic 1024 x 768 view:
// a point (x, y) shows at pixel (512 + x, 384 - y). The machine waits far below, out of the way.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/game_app.h"
#include "engine/query_timer.h"
#include "platform/gfx/null_device.h"
#include "platform/os/clock.h"
#include "platform/os/message_box.h"
#include "platform/os/paths.h"
#include "play/gameplay/bonus_manager.h"
#include "play/gameplay/debris.h"
#include "play/gameplay/explosion.h"
#include "play/gameplay/floating_messages.h"
#include "play/gameplay/mixer.h"
#include "play/world/ball_manager.h"
#include "play/world/machine.h"
#include "play/world/play_field.h"
#include "play/world/playfield_frame.h"
#include "state/camera.h"
#include "state/current_game.h"

class MixerTest : public ::testing::Test {
public:
    static constexpr float kStep = 0.02f;

    void SetUp() override {
        char pattern[] = "/tmp/korvalinth-mixers-XXXXXX";
        // mkdtemp writes the real name over the X's, so the pattern must be a writable array and
        // root can only be copied from it afterwards.
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root = pattern;
        os::SetBaseFolder(root);
        os::SetMessageBoxesVisible(false);
        os::SetClock(&clock);
        clock.seconds = 10.0;
        ResetQueryTimerState();

        device = gfx::NullDevice::Create(1024, 768);
        g_gameApp.device = device;
        g_gameApp.ui_scale_x = g_gameApp.ui_scale_y = 1.0f;
        g_cameraYaw = g_cameraPitch = g_cameraRoll = 0.0f;
        gfx::Matrix projection;
        gfx::MatrixOrthoLH(&projection, 1024.0f, 768.0f, 1.0f, 1000.0f);
        // Shifting the view by 500 puts the z 0 plane midway in the 1 to 1000 depth range; one
        // world unit then covers one pixel.
        const gfx::Matrix view = gfx::Translation(0.0f, 0.0f, 500.0f);
        device->SetTransform(gfx::TS_PROJECTION, &projection);
        device->SetTransform(gfx::TS_VIEW, &view);

        g_currentGame = CurrentGame{};
        g_playfieldFrame.SetFieldSize(10, 10);
        g_playField.Clear();
        g_playField.enemies_out = 0;
        g_mixers.Clear();
        g_helpMixers.Clear();
        g_explosions.Clear();
        g_debris.Clear();
        g_messages.Clear();
        g_bonusManager.Clear();
        g_ballManager.RemoveAllBalls();
        g_machine.SetPosition(0.0f, -1000.0f, 0.0f);
        g_machine.net_timer = 0.0f;
        g_machine.magnet = 0;
    }
    void TearDown() override {
        g_mixers.Clear();
        g_helpMixers.Clear();
        g_playField.Clear();
        g_playField.enemies_out = 0;
        g_explosions.Clear();
        g_debris.Clear();
        g_messages.Clear();
        g_bonusManager.Clear();
        g_ballManager.RemoveAllBalls();
        g_machine.net_timer = 0.0f;
        // SetUp does not touch half_width, so a test that widens the machine relies on this line
        // to keep the change from the next test.
        g_machine.half_width = g_machine.base_half_width;
        g_gameApp.device = nullptr;
        gfx::SafeRelease(device);
        // The clock is a member of the fixture and dies with it, so the global must let go of it
        // here.
        os::SetClock(nullptr);
        ResetQueryTimerState();
        os::SetBaseFolder("");
        std::filesystem::remove_all(root);
    }

    // A game mixer of kind 0 (z 0) at (x, y).
    static Mixer& AddMixer(float x, float y, const gfx::Vec3& direction, MixerSet& set = g_mixers,
                           int kind = 0, std::uint8_t placed = 0) {
        set.Spawn(kind, direction, gfx::Vec3(x, y, 0.0f), placed);
        // The new mixer is taken to be the list's tail. The returned reference is good only until
        // that mixer is removed, so a test that expects a death must not read it afterwards.
        ListNode<Mixer>* node = set.mixers.head;
        while (node->next != nullptr) {
            node = node->next;
        }
        return *node->value;
    }

    // A one-cell block of type 0 with one hit at (column, row, layer).
    static Block& AddCellBlock(int column, int row, int layer = 0) {
        const gfx::Vec3 at =
            CellCentre(static_cast<float>(column), static_cast<float>(row), static_cast<float>(layer));
        Block* b = g_playField.AddBlock(at.x, at.y, at.z);
        b->cell = gfx::Vec3(static_cast<float>(column), static_cast<float>(row), static_cast<float>(layer));
        b->hits = 1;
        MarkBlockCells(*b);
        ++g_playField.block_count;
        return *b;
    }

    // Counts list entries whatever their alive flag, so a dead mixer still counts until it is
    // removed.
    static int MixerCount(const MixerSet& set = g_mixers) { return CountItems(&set.mixers); }
    static int EffectCount() { return CountItems(g_explosions.effects); }
    static int MessageCount() { return CountItems(g_messages.messages); }
    static int CapsuleCount() { return CountItems(g_bonusManager.capsules); }

    std::string root;
    os::ManualClock clock;
    gfx::NullDevice* device = nullptr;
};
