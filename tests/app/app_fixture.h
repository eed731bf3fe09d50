#pragma once
// The game object in a known state, on a manual clock, with scripted input and no window.
#include <gtest/gtest.h>

#include "app/application.h"
#include "app/game_app.h"
#include "app/loading_screen.h"
#include "engine/input_fixture.h"
#include "frontend/menu.h"
#include "platform/window/messages.h"
#include "play/world/ball_manager.h"
#include "state/camera.h"
#include "state/current_game.h"

class AppTest : public InputTest {
public:
    void SetUp() override {
        InputTest::SetUp();
        clock.seconds = 10.0;
        window::ClearMessages();
        window::RegisterWindow(nullptr, &ForwardWindowMessage);
        g_frameSmoothing = FrameTimeSmoothing{};

        GameApp& app = g_gameApp;
        app.state = GameState::Starting;
        app.active = true;
        app.windowed = true;
        app.present_params.windowed = true;
        app.quit_requested = false;
        app.device_lost = false;
        app.previous_time = 0.0f;
        app.current_time = 0.0f;
        app.frame_time = 0.0f;
        app.fade_started = false;
        app.fade_timer = 0.0f;
        g_loadingFadeLevel = 255.0f;
        app.editor_enabled = 0;
        app.current_player = -1;
        for (PlayerRecord& p : app.players) {
            p = PlayerRecord{};
        }
        g_currentGame = CurrentGame{};
        g_cameraYaw = g_cameraPitch = g_cameraRoll = 0.0f;
        g_cameraDistance = g_cameraTargetDistance = -168.0f;
        g_pausedCamera = PausedCamera{};
        // Frames in play start the wait for a new ball; a later test must not inherit it.
        g_ballManager.empty_since = 0.0;
        // A fresh, empty menu: a test that runs start-up builds it.
        delete g_menu;
        g_menu = new Menu;
    }
    void TearDown() override {
        window::RegisterWindow(nullptr, nullptr);
        window::ClearMessages();
        g_gameApp.state = GameState::Starting;
        g_gameApp.active = false;
        g_ballManager.empty_since = 0.0;
        InputTest::TearDown();
    }
    // One frame at time `t` with the input of that moment, as the main loop runs it.
    void FrameAt(double t) {
        clock.seconds = t;
        g_gameApp.PollInput();
        g_gameApp.Frame();
    }
};
