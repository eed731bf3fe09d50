#pragma once
// The application object: the window, the device, the message pump and frame loop with its frame-time
// measurement and smoothing. The game's object (GameApp) derives from it; the fields the rooms below app/
// share of it are its AppState.
#include <cstdint>

#include "platform/gfx/device.h"
#include "platform/gfx/direct3d.h"
#include "platform/os/instance_lock.h"
#include "state/app_state.h"

namespace window {
class Window;
}

class Application : public AppState {
public:
    Application();
    virtual ~Application() = default;
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    virtual void FinalCleanup() {}
    virtual std::intptr_t MsgProc(window::Window* window, std::uint32_t message, std::uintptr_t wparam,
                                  std::intptr_t lparam);
    virtual int Run();
    virtual int Frame() { return 0; }
    virtual void PollInput() {}
    // Runs after input on every idle pass, before the frame.
    virtual int AfterInput() { return 0; }
    virtual void ReleaseDevice();

    // Opens the window and the device and shows one black frame; 0 or E_FAIL.
    int Create(bool config_loaded);
    // One idle pass of the loop: measure and smooth the frame time, post the close when a quit was
    // asked for, poll input, run the frame.
    void IdlePass();
    // Counts a frame; about once a second sets frame_time from the frames per second. Returns the last
    // frames-per-second value.
    float UpdateFrameRate();
    // Clears target and depth to opaque black, runs an empty scene and presents it.
    void ShowBlackFrame();
    // Frees the window after the device (the device's objects live in the window's context).
    void ReleaseWindow();
    bool device_lost = false;
    bool config_loaded = false;
    bool active = false;
    std::int32_t window_style = 0;
    std::int32_t window_width = 1024;
    std::int32_t window_height = 768;
    // Back-buffer format and size, read after device creation and reset; the camera's aspect.
    gfx::SurfaceDesc back_buffer_desc;
    gfx::Direct3D* direct3d = nullptr;

    // Display modes and device ---------------------------------------------------------------------
    std::int32_t mode_ordinals[kMaxModes] = {};
    std::int32_t mode_count_32 = 0;
    gfx::DisplayMode desktop_mode;
    gfx::Format adapter_format = gfx::FMT_R5G6B5;
    std::int32_t min_channel_bits = 5;
    std::int32_t min_width = 640;
    std::int32_t min_height = 480;
    // Client pixels of the window and back-buffer pixels of the picture presented in it (its aspect kept,
    // centred). Without a window or a back-buffer size the two are the same.
    void ClientToBackBuffer(int x, int y, float& back_x, float& back_y) const;
    void BackBufferToClient(float back_x, float back_y, int& x, int& y) const;
    int BuildDisplayModeList();
    int CreateDevice(window::Window* window);
    void BuildPresentParameters();
    int ApplyDisplayMode();
    int ResetDevice();
    // ------------------------------------------------------------------------------------------------

    // Raised by every recreation of the device: a frame whose scene saw it change must not present.
    std::uint32_t device_recreations = 0;
    float previous_time = 0.0f;
    float current_time = 0.0f;
    float frame_time = 0.0f;
    os::InstanceLock instance_mutex;
    float fade_timer = 0.0f;
    bool fade_started = false;
};

// The one application object (the game's), reached by the window procedure.
extern Application* g_application;

// The window procedure: hands every message to the application object's handler.
std::intptr_t ForwardWindowMessage(window::Window* window, std::uint32_t message, std::uintptr_t wparam,
                                   std::intptr_t lparam);

// Frame-time smoothing: a ring of the last ten sampled frame lengths.
struct FrameTimeSmoothing {
    float samples[10] = {};
    int position = 0;
    float sum = 0.0f;
    float average = 0.0f;
    int count = 1;
};

extern FrameTimeSmoothing g_frameSmoothing;

// Smooths one measured frame length by the state's rule: only Playing, Menu and Paused sample; a frame
// longer than 1.8 times the average (once eight are sampled) is not sampled and, in Playing, counts as
// that limit. Frames under 3 ms are used as measured but not sampled.
float SmoothFrameTime(float frame_time, GameState state);
