#pragma once
// The application object: the window, the device, the message pump and frame loop with its frame-time
// measurement and smoothing. The game's object (GameApp) derives from it.
#include <cstdint>

#include "app/game_state.h"
#include "platform/gfx/device.h"
#include "platform/gfx/direct3d.h"
#include "platform/os/instance_lock.h"

namespace window {
class Window;
}
namespace gfx {
class Sprite;
}

class Application {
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
    // The loading picture with its bar filled to `step` of 10, every draw modulated by the grey level,
    // into the current scene and sprite batch.
    void DrawLoadingScreen(gfx::Sprite* sprite, gfx::Texture* load_picture, gfx::Texture* load_bar,
                           gfx::Texture* load_sky, gfx::Texture* developer_logo, gfx::Texture* publisher_logo,
                           int step, int grey);
    // One whole frame of the loading picture: clear, scene, batch, present.
    void ShowLoadingStep(gfx::Sprite* sprite, gfx::Texture* load_picture, gfx::Texture* load_bar,
                         gfx::Texture* load_sky, gfx::Texture* developer_logo, gfx::Texture* publisher_logo,
                         int step, int grey);

    bool device_lost = false;
    bool config_loaded = false;
    bool active = false;
    const char* title = "";
    std::int32_t window_style = 0;
    std::int32_t window_width = 1024;
    std::int32_t window_height = 768;
    window::Window* window = nullptr;
    // Back-buffer format and size, read after device creation and reset; the camera's aspect.
    gfx::SurfaceDesc back_buffer_desc;
    gfx::Direct3D* direct3d = nullptr;
    // The one device: every drawing routine draws on it.
    gfx::Device* device = nullptr;

    // Display modes and device ---------------------------------------------------------------------
    static constexpr int kMaxModes = 255;
    bool use_32bit_colour = false;
    bool has_32bit_modes = true;
    bool applied_has_32bit_modes = true;
    std::int32_t mode_index = 0;  // 0 at enumeration time means no choice yet
    std::int32_t applied_mode_index = 0;
    bool windowed = false;
    bool applied_windowed = false;
    std::int32_t mode_ordinals[kMaxModes] = {};
    std::int32_t mode_count = 0;
    std::int32_t mode_count_16 = 0;  // the 16-bit entries come first
    std::int32_t mode_count_32 = 0;
    gfx::DisplayMode desktop_mode;
    gfx::DisplayMode current_mode{1024, 768, 0, gfx::FMT_UNKNOWN};
    char mode_names[kMaxModes][100] = {};
    gfx::Format adapter_format = gfx::FMT_R5G6B5;
    gfx::PresentParameters present_params;
    std::int32_t min_channel_bits = 5;
    std::int32_t min_width = 640;
    std::int32_t min_height = 480;
    // The picture is in a window: the window setting of the display in use. `windowed` is the player's
    // choice, which the graphics page sets before it asks to apply it.
    bool ShownInWindow() const { return present_params.windowed; }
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

    bool quit_requested = false;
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
