#pragma once
// The balls, the machine and the field in a known state: a fresh working folder (INI files written by
// the test, defaults otherwise), a manual clock, scripted input, a 10 x 10 frame and no device.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/game_app.h"
#include "engine/input_device.h"
#include "engine/query_timer.h"
#include "platform/input/devices.h"
#include "platform/os/clock.h"
#include "platform/os/message_box.h"
#include "platform/os/paths.h"
#include "play/gameplay/explosion.h"
#include "play/world/ball_manager.h"
#include "play/world/machine.h"
#include "play/world/play_field.h"
#include "play/world/playfield_frame.h"
#include "state/current_game.h"

class BallWorldTest : public ::testing::Test {
public:
    void SetUp() override {
        char pattern[] = "/tmp/korvalinth-balls-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root = pattern;
        os::SetBaseFolder(root);
        os::SetMessageBoxesVisible(false);
        os::SetClock(&clock);
        clock.seconds = 10.0;
        ResetQueryTimerState();
        ResetInputRepeatState();
        ResetBallSoundTimer();
        auto k = std::make_unique<input::ScriptedKeyboard>();
        auto m = std::make_unique<input::ScriptedMouse>();
        keyboard = k.get();
        mouse = m.get();
        g_input.Create(std::move(k), std::move(m));

        g_gameApp.device = nullptr;
        g_currentGame = CurrentGame{};
        g_currentGame.lives = 3;
        g_playfieldFrame.SetFieldSize(10, 10);
        g_playField.Clear();
        g_explosions.Clear();
        g_ballManager.RemoveAllBalls();
        g_ballManager.empty_since = 0.0;
        g_ballManager.Init();
        g_ballManager.ResetForLife();
        ResetMachine();
    }
    void TearDown() override {
        g_ballManager.RemoveAllBalls();
        g_playField.Clear();
        g_explosions.Clear();
        g_machine.emitter.Clear();
        g_input.ReleaseMouse();
        g_input.ReleaseKeyboard();
        os::SetClock(nullptr);
        ResetQueryTimerState();
        ResetInputRepeatState();
        os::SetBaseFolder("");
        std::filesystem::remove_all(root);
    }

    void WriteIni(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(root + "/data");
        std::ofstream(root + "/data/" + name, std::ios::binary) << text;
    }

    static void ResetMachine() {
        Machine& m = g_machine;
        m.ReadConfig();
        m.SetPosition(0.0f, m.half_height - g_playfieldFrame.half_height + 12.5f, 0.0f);
        m.half_width = m.base_half_width;
        m.pending_width = 0.0f;
        m.width_steps = 0;
        m.pad_scale = 1.0f;
        m.net_timer = 0.0f;
        m.magnet = 0;
        m.magnet_timer = 0.0f;
        m.weapon = WeaponKind::None;
        m.ammo = 0;
        m.charge_pieces = 0;
        m.charge_bounces = 0;
        m.charge_blast_pending = 0;
        m.interval_pending = 0;
        m.breaking_apart = 0;
        m.dip_offset = 0.0f;
        m.dip_direction = 0;
        m.left_tilt = m.right_tilt = 0.0f;
        m.left_tilt_direction = m.right_tilt_direction = 0;
        m.steer_tilt = 0.0f;
        m.move_x = 0.0f;
        m.ApplyControlSettings(50, 37);
        m.emitter.Clear();
    }

    // A one-cell block of type 0 at (column, row, layer), in the grid.
    static Block* AddCellBlock(int column, int row, int layer = 0) {
        const gfx::Vec3 at =
            CellCentre(static_cast<float>(column), static_cast<float>(row), static_cast<float>(layer));
        Block* b = g_playField.AddBlock(at.x, at.y, at.z);
        b->cell = gfx::Vec3(static_cast<float>(column), static_cast<float>(row), static_cast<float>(layer));
        b->colour = 0xFF3366CCu;
        MarkBlockCells(*b);
        ++g_playField.block_count;
        return b;
    }

    // The one ball just added, moving (not held).
    static Ball& AddMovingBall(const gfx::Vec3& at, const gfx::Vec3& direction, float speed = 50.0f) {
        g_ballManager.AddBall(direction, at, false);
        ListNode<Ball>* node = g_ballManager.balls.head;
        while (node->next != nullptr) {
            node = node->next;
        }
        node->value->speed = speed;
        return *node->value;
    }

    static int BallCount() {
        int n = 0;
        for (ListNode<Ball>* node = g_ballManager.balls.head; node != nullptr; node = node->next) {
            ++n;
        }
        return n;
    }

    std::string root;
    os::ManualClock clock;
    input::ScriptedKeyboard* keyboard = nullptr;
    input::ScriptedMouse* mouse = nullptr;
};
