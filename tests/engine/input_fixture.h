#pragma once
// Scripted keyboard and mouse on a manual clock, with the shared repeat state cleared.
#include <gtest/gtest.h>

#include <memory>

#include "app/game_app.h"
#include "engine/input_device.h"
#include "engine/query_timer.h"
#include "platform/os/clock.h"

class InputTest : public ::testing::Test {
public:
    void SetUp() override {
        os::SetClock(&clock);
        ResetQueryTimerState();
        ResetInputRepeatState();
        auto k = std::make_unique<input::ScriptedKeyboard>();
        auto m = std::make_unique<input::ScriptedMouse>();
        keyboard = k.get();
        mouse = m.get();
        g_input.Create(std::move(k), std::move(m));
        g_gameApp.english = true;
    }
    void TearDown() override {
        g_input.ReleaseMouse();
        g_input.ReleaseKeyboard();
        os::SetClock(nullptr);
        ResetQueryTimerState();
        ResetInputRepeatState();
    }
    // Moves the clock to `t` seconds and polls, as one pass of the main loop does.
    void PassAt(double t) {
        clock.seconds = t;
        g_input.PollKeyboard();
        g_input.PollMouse();
    }

    os::ManualClock clock;
    input::ScriptedKeyboard* keyboard = nullptr;
    input::ScriptedMouse* mouse = nullptr;
};
