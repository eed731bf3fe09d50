#pragma once
// Capsules and messages on a manual clock: a fresh working folder (INI files written by the test,
// defaults otherwise), the default 10 x 10 frame, an English 1024 x 768 screen and no device.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/game_app.h"
#include "platform/os/clock.h"
#include "platform/os/paths.h"
#include "play/gameplay/bonus_manager.h"
#include "play/gameplay/explosion.h"
#include "play/gameplay/floating_messages.h"
#include "play/world/ball_manager.h"
#include "play/world/play_field.h"
#include "play/world/playfield_frame.h"
#include "state/current_game.h"

class CapsuleTest : public ::testing::Test {
public:
    void SetUp() override {
        char pattern[] = "/tmp/korvalinth-capsules-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root = pattern;
        os::SetBaseFolder(root);
        os::SetClock(&clock);
        clock.seconds = 10.0;
        g_gameApp.device = nullptr;
        g_gameApp.english = true;
        g_gameApp.ui_scale_x = g_gameApp.ui_scale_y = 1.0f;
        g_gameApp.current_mode.width = 1024;
        g_gameApp.current_mode.height = 768;
        g_currentGame = CurrentGame{};
        g_currentGame.builder_countdown = 45.0f;
        g_playfieldFrame.SetFieldSize(10, 10);
        g_playField.Clear();
        g_playField.breakable_count = 0;
        g_ballManager.RemoveAllBalls();
        g_explosions.Clear();
        manager.ReadConfig();
        g_messages.Clear();
    }
    void TearDown() override {
        manager.Clear();
        g_messages.Clear();
        g_explosions.Clear();
        g_ballManager.RemoveAllBalls();
        os::SetClock(nullptr);
        os::SetBaseFolder("");
        std::filesystem::remove_all(root);
    }

    void WriteIni(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(root + "/data");
        std::ofstream(root + "/data/" + name, std::ios::binary) << text;
    }
    BonusCapsule& Add(int kind, bool placed, float x = 0.0f, float y = 0.0f) {
        manager.AddCapsule(nullptr, x, y, 12.0f, static_cast<std::uint8_t>(kind), placed);
        ListNode<BonusCapsule>* node = manager.capsules->head;
        while (node->next != nullptr) {
            node = node->next;
        }
        return *node->value;
    }
    int Count() const {
        int n = 0;
        for (ListNode<BonusCapsule>* node = manager.capsules->head; node != nullptr; node = node->next) {
            ++n;
        }
        return n;
    }
    void Run(float seconds, bool legend = false) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.02f) {
            clock.seconds += 0.02;
            manager.Update(nullptr, 0.02f, legend);
        }
    }

    std::string root;
    os::ManualClock clock;
    BonusManager manager;
};
