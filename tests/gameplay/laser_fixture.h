/*
 * Runs the tower and beam code against the game's global managers. The suite makes one device and
 * loads the models once; before each test the globals are put back to a known state, because they
 * outlive the test that changed them. Tests then place blocks and lost balls with the helpers and
 * call `Step`, which keeps the clock and the updates together.
 */
#pragma once
// The world the towers, beams and debris act in: a null device as the game's device, the machine's
// models from the generated working folder, laser.ini's defaults, a manual clock and an empty field.
#include <gtest/gtest.h>

#include "app/game_app.h"
#include "engine/query_timer.h"
#include "platform/gfx/null_device.h"
#include "platform/os/clock.h"
#include "platform/os/paths.h"
#include "play/gameplay/debris.h"
#include "play/gameplay/explosion.h"
#include "play/gameplay/laser_manager.h"
#include "play/gameplay/laser_tower.h"
#include "play/world/ball_manager.h"
#include "play/world/machine.h"
#include "play/world/play_field.h"
#include "play/world/playfield_frame.h"
#include "state/current_game.h"
#include "state/level_size.h"

class EffectsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        device_ = gfx::NullDevice::Create(320, 240);
        g_gameApp.device = device_;
        os::SetBaseFolder(KORVALINTH_GAME_DIR);
        // A `next_id` of 0 means that no model has been loaded yet, so a second suite in the same
        // process does not load them again. The device must already be set here.
        if (g_machine.models != nullptr && g_machine.models->next_id == 0) {
            g_machine.LoadModels();
        }
        // Beams read laser.ini's defaults: no data folder there.
        os::SetBaseFolder(KORVALINTH_FIXTURES);
    }
    static void TearDownTestSuite() {
        // The models and effects are let go before the device they may have been made on is
        // released.
        g_machine.models->InvalidateAll();
        g_ballManager.RemoveAllBalls();
        g_debris.Clear();
        g_lasers.Clear();
        g_explosions.Clear();
        g_gameApp.device = nullptr;
        gfx::SafeRelease(device_);
        os::SetBaseFolder("");
    }
    void SetUp() override {
        // The clock is a member of the fixture, so `TearDown` must unhook it before the object
        // dies.
        os::SetClock(&clock_);
        ResetQueryTimerState();
        g_playField.Clear();
        g_playField.break_sound_hold = 0.0f;
        g_playfieldFrame = PlayfieldFrame{};
        g_levelSize = LevelSize{};
        g_currentGame = CurrentGame{};
        g_currentGame.bonus_countdown = 100;
        g_ballManager.RemoveAllBalls();
        g_debris.Clear();
        g_lasers.Clear();
        g_explosions.Clear();
        g_laserTowers.Reset(true);
        device_->draws.clear();
    }
    void TearDown() override {
        g_playField.Clear();
        g_laserTowers.Reset(true);
        os::SetClock(nullptr);
    }

    // One fixed step of the towers and beams, the clock moving with it.
    void Step(float dt = 0.02f) {
        // Time moves first, so both updates see the new time. Towers come before beams, so a beam
        // fired in this step also gets its first update in it.
        clock_.Advance(dt);
        g_laserTowers.Update(dt);
        g_lasers.Update(dt);
    }

    Block* AddBlock(int column, int row, int layer = 0) {
        const gfx::Vec3 p =
            CellCentre(static_cast<float>(column), static_cast<float>(row), static_cast<float>(layer));
        Block* b = g_playField.AddBlock(p.x, p.y, p.z);
        // `AddBlock` takes a position; the cell, the occupied cells and the field's count are
        // filled in here.
        b->cell = {static_cast<float>(column), static_cast<float>(row), static_cast<float>(layer)};
        MarkBlockCells(*b);
        ++g_playField.block_count;
        return b;
    }

    Ball* AddLostBall(const gfx::Vec3& at) {
        g_ballManager.AddBall({0.0f, -1.0f, 0.0f}, at, false);
        ListNode<Ball>* node = g_ballManager.balls.head;
        while (node->next != nullptr) {
            node = node->next;
        }
        // The new ball is the last in the list; taking it out of play is what makes it a lost
        // ball.
        node->value->in_play = false;
        return node->value;
    }

    static int BallCount() {
        int n = 0;
        for (ListNode<Ball>* node = g_ballManager.balls.head; node != nullptr; node = node->next) {
            ++n;
        }
        return n;
    }

    static inline gfx::NullDevice* device_ = nullptr;
    os::ManualClock clock_;
};
