/*
 * Carries the program from window creation to teardown. Create opens the window, registers the
 * message handler, then builds the mode list and the device. Run dispatches waiting messages first
 * and calls IdlePass when none is left; that pass times the frame and drives the virtual input and
 * frame hooks. Window messages come back through ForwardWindowMessage to the object in
 * g_application, whose MsgProc a derived class can override.
 */
#include "app/application.h"

#include "app/game_app.h"
#include "engine/query_timer.h"
#include "platform/os/clock.h"
#include "platform/window/messages.h"
#include "platform/window/window.h"

Application* g_application = nullptr;
FrameTimeSmoothing g_frameSmoothing;

namespace {

// The style of the game's window: visible, caption, system menu, minimise box.
constexpr std::int32_t kWindowStyle = 0x10000000 | 0x00C00000 | 0x00080000 | 0x00020000;

struct FrameRateCounter {
    int frames = 0;
    float last_time = 0.0f;
    float frames_per_second = 0.0f;
};

FrameRateCounter g_frameRate;

}  // namespace

float SmoothFrameTime(float frame_time, GameState state) {
    if (state != GameState::Playing && state != GameState::Menu && state != GameState::Paused) {
        return frame_time;
    }
    FrameTimeSmoothing& s = g_frameSmoothing;
    float limit = s.average * 1.8f;
    // count starts at 1 and runs one ahead of the samples until the ring fills, so 9 means eight
    // are in. With an average of 0.010 the limit is 0.018: a 0.050 frame returns 0.018 in Playing
    // and 0.050 in Menu or Paused.
    if (frame_time > limit && s.count >= 9) {
        return state == GameState::Playing ? limit : frame_time;
    }
    if (frame_time >= 0.003f) {
        // The slot about to be overwritten leaves the sum; on the first lap it still holds 0.
        s.sum = s.sum + frame_time - s.samples[s.position];
        s.average = s.sum / static_cast<float>(s.count);
        s.samples[s.position] = frame_time;
        s.position = (s.position + 1) % 10;
        if (s.count < 10) {
            ++s.count;
        }
    }
    return frame_time;
}

std::intptr_t ForwardWindowMessage(window::Window* window, std::uint32_t message, std::uintptr_t wparam,
                                   std::intptr_t lparam) {
    if (g_application == nullptr) {
        return window::DefWindowProc(window, message, wparam, lparam);
    }
    return g_application->MsgProc(window, message, wparam, lparam);
}

Application::Application() {
    g_application = this;
}

std::intptr_t Application::MsgProc(window::Window* window, std::uint32_t message, std::uintptr_t wparam,
                                   std::intptr_t lparam) {
    return window::DefWindowProc(window, message, wparam, lparam);
}

int Application::Create(bool config_loaded_) {
    config_loaded = config_loaded_;
    // A full-screen start covers the screen from its first frame rather than switching after it.
    window = window::Window::Create(title, window_width, window_height, !windowed);
    if (window == nullptr) {
        return gfx::E_FAIL;
    }
    window::RegisterWindow(window, &ForwardWindowMessage);
    active = false;
    window_style = kWindowStyle;
    window->Focus();
    // The mode list comes first because CreateDevice picks its mode from it.
    if (BuildDisplayModeList() < 0 || CreateDevice(window) < 0) {
        return gfx::E_FAIL;
    }
    ShowBlackFrame();
    return 0;
}

void Application::ShowBlackFrame() {
    if (device == nullptr) {
        return;
    }
    device->Clear(0, nullptr, gfx::CLEAR_TARGET | gfx::CLEAR_ZBUFFER, gfx::ColorArgb(255, 0, 0, 0), 1.0f, 0);
    if (gfx::Succeeded(device->BeginScene())) {
        device->EndScene();
    }
    device->Present();
}

int Application::Run() {
    window::Message message;
    for (;;) {
        bool retrieved = true;
        // While inactive the loop blocks in GetMessage and retrieved stays true, so no idle pass
        // runs.
        if (active) {
            retrieved = window::PeekMessage(message);
        } else {
            window::GetMessage(message);
        }
        if (retrieved) {
            if (message.message == window::WM_QUIT) {
                return static_cast<int>(message.wparam);
            }
            window::DispatchMessage(message);
            continue;
        }
        IdlePass();
    }
}

void Application::IdlePass() {
    if (device_lost) {
        os::CurrentClock().Sleep(100);
    }
    if (!active) {
        return;
    }
    current_time = static_cast<float>(QueryTimer(kTimerGetAbsoluteTime));
    frame_time = SmoothFrameTime(current_time - previous_time, g_gameApp.state);
    if (quit_requested) {
        window::PostMessage(window, window::WM_CLOSE, 0, 0);
    }
    PollInput();
    AfterInput();
    // Either input hook may have cleared active, so it is tested again.
    if (active) {
        Frame();
    }
    // Keeping the time read at the start of the pass makes the next difference cover this pass's
    // work too.
    previous_time = current_time;
}

float Application::UpdateFrameRate() {
    FrameRateCounter& c = g_frameRate;
    ++c.frames;
    float now = static_cast<float>(QueryTimer(kTimerGetAbsoluteTime));
    float passed = now - c.last_time;
    // 61 frames over 1.02 s give about 59.8 frames per second and a frame_time near 0.0167, which
    // replaces the earlier value. frames is at least 1 here, so the rate is above zero when it is
    // inverted.
    if (passed > 1.0f) {
        c.frames_per_second = static_cast<float>(c.frames) / passed;
        c.frames = 0;
        c.last_time = now;
        frame_time = 1.0f / c.frames_per_second;
    }
    return c.frames_per_second;
}

void Application::ReleaseDevice() {
    gfx::SafeRelease(device);
    gfx::SafeRelease(direct3d);
}

void Application::ReleaseWindow() {
    delete window;
    window = nullptr;
}
