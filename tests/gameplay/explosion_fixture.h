#pragma once
// Effects on a manual clock in a fresh working folder (INI files written by the test, defaults
// otherwise), with or without a null device.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/game_app.h"
#include "engine/query_timer.h"
#include "platform/gfx/null_device.h"
#include "platform/os/clock.h"
#include "platform/os/message_box.h"
#include "platform/os/paths.h"
#include "play/gameplay/explosion.h"
#include "play/world/ball_manager.h"
#include "state/camera.h"

class EffectTest : public ::testing::Test {
public:
    void SetUp() override {
        char pattern[] = "/tmp/korvalinth-effects-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root = pattern;
        os::SetBaseFolder(root);
        os::SetMessageBoxesVisible(false);
        os::SetClock(&clock);
        clock.seconds = 10.0;
        ResetQueryTimerState();
        g_gameApp.device = nullptr;
        g_cameraYaw = g_cameraPitch = g_cameraRoll = 0.0f;
    }
    void TearDown() override {
        manager.Release();
        g_ballManager.RemoveAllBalls();
        g_gameApp.device = nullptr;
        gfx::SafeRelease(device);
        os::SetClock(nullptr);
        ResetQueryTimerState();
        os::SetBaseFolder("");
        std::filesystem::remove_all(root);
    }

    void WriteIni(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(root + "/data");
        std::ofstream(root + "/data/" + name, std::ios::binary) << text;
    }
    void UseNullDevice() {
        device = gfx::NullDevice::Create();
        g_gameApp.device = device;
    }
    Explosion& Last() {
        ListNode<Explosion>* node = manager.effects->head;
        while (node->next != nullptr) {
            node = node->next;
        }
        return *node->value;
    }
    static Particle& ParticleAt(Explosion& e, int index) {
        ListNode<Particle>* node = e.particles->head;
        for (int i = 0; i < index; ++i) {
            node = node->next;
        }
        return *node->value;
    }

    std::string root;
    os::ManualClock clock;
    ExplosionManager manager;
    gfx::NullDevice* device = nullptr;
};
