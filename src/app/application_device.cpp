// The graphics device of the application: the display-mode list, device creation in a window or full
// screen, display-mode changes and the full rebuild of every device resource.
#include <algorithm>
#include <cstdio>
#include <string_view>

#include "app/application.h"
#include "app/frame_cache.h"
#include "app/game_app.h"
#include "app/init_game_textures.h"
#include "engine/audio_player.h"
#include "engine/graphics2d.h"
#include "engine/input_device.h"
#include "engine/loading_picture.h"
#include "engine/query_timer.h"
#include "engine/texture_font.h"
#include "frontend/menu.h"
#include "platform/gfx/present_rect.h"
#include "platform/input/devices.h"
#include "platform/os/message_box.h"
#include "platform/os/shell.h"
#include "platform/window/messages.h"
#include "platform/window/window.h"
#include "play/gameplay/bonus_manager.h"
#include "play/gameplay/mixer.h"
#include "play/world/ball_manager.h"
#include "play/world/machine.h"
#include "play/world/play_field.h"

using namespace gfx;

namespace {

// Where a player without a working OpenGL 3.3 driver finds one.
const char kDriverDownloadPage[] = "https://docs.mesa3d.org/download.html";
const char kNoDirect3D[] =
    "Failed to initialize Direct3D. Please make sure DirectX9 has been\ninstalled on this system. You can "
    "download the latest version of\nDirectX from the official Microsoft web site.";
const char kRequirements[] =
    "Unfortunately, it is impossible to run the game on your computer\nbecause your system doesn't meet the "
    "minimum system requirements.";

int GetFormatColorBits(Format format) {
    switch (format) {
        case FMT_R8G8B8:
        case FMT_A8R8G8B8:
        case FMT_X8R8G8B8:
            return 8;
        case FMT_R5G6B5:
        case FMT_X1R5G5B5:
        case FMT_A1R5G5B5:
            return 5;
        case FMT_A4R4G4B4:
        case FMT_X4R4G4B4:
            return 4;
        case FMT_R3G3B2:
        case FMT_A8R3G3B2:
            return 2;
        case FMT_A2B10G10R10:
        case FMT_A2R10G10B10:
            return 10;
        default:
            return 0;
    }
}

// Creates the adapter object unless there is one (tests put in their own); false after the message.
bool EnsureDirect3D(Application& app) {
    if (app.direct3d)
        return true;
    app.direct3d = CreateDirect3D();
    if (app.direct3d)
        return true;
    os::ShowMessageBox(kNoDirect3D, "Error");
    os::OpenWebPage(kDriverDownloadPage);
    return false;
}

// Places the window for the mode: centred on the desktop read at creation (the top left corner when that
// is unknown) in a window, covering the screen otherwise.
void PlaceWindow(Application& app) {
    if (!app.window)
        return;
    if (app.windowed) {
        app.window->SetFullscreen(false);
        int w = int(app.current_mode.width), h = int(app.current_mode.height);
        int dw = int(app.desktop_mode.width), dh = int(app.desktop_mode.height);
        app.window->SetClientSize(w, h);
        app.window->SetPosition(dw > w ? (dw - w) / 2 : 0, dh > h ? (dh - h) / 2 : 0);
        app.window->Show();
    } else {
        app.window->SetFullscreen(true);
        app.window->Show();
    }
}

void ReadBackBufferDesc(Application& app) {
    Surface* back = nullptr;
    if (app.device && app.device->GetBackBuffer(0, 0, &back) >= 0) {
        back->GetDesc(&app.back_buffer_desc);
        back->Release();
    }
}

// Where the presented picture lies on the window's client area, and the back buffer's size; false when
// either is unknown.
bool PictureOnClient(const Application& app, PresentRect& picture, float& width, float& height) {
    int client_w = 0, client_h = 0;
    if (app.window)
        app.window->GetClientSize(client_w, client_h);
    width = float(app.present_params.back_buffer_width);
    height = float(app.present_params.back_buffer_height);
    picture = FitBackBuffer(app.present_params.back_buffer_width, app.present_params.back_buffer_height,
                            client_w, client_h);
    return client_w > 0 && client_h > 0 && width > 0 && height > 0;
}

// After a display change the pointer keeps its place on the picture, in proportion when the back buffer's
// size changed (the menus are laid out in proportion to it), and the system pointer is put under it.
// Otherwise the two part as the picture moves and scales, and a click lands beside what the pointer shows.
void KeepPointerOnPicture(GameApp& app, const DisplayMode& before) {
    const float width = float(app.current_mode.width), height = float(app.current_mode.height);
    if (before.width > 0 && before.height > 0) {
        g_input.SetCursor(std::clamp(g_input.cursor_x * width / float(before.width), 0.0f, width),
                          std::clamp(g_input.cursor_y * height / float(before.height), 0.0f, height));
    }
    // SDL learns the window's new size from its events.
    window::PumpEvents();
    int x = 0, y = 0;
    app.BackBufferToClient(g_input.cursor_x, g_input.cursor_y, x, y);
    g_input.ResumeMouse(app.state == GameState::Playing || app.state == GameState::Editor, app.window, x, y);
}

}  // namespace

void Application::ClientToBackBuffer(int x, int y, float& back_x, float& back_y) const {
    PresentRect picture;
    float width = 0.0f, height = 0.0f;
    back_x = float(x);
    back_y = float(y);
    if (!PictureOnClient(*this, picture, width, height) || picture.x1 <= picture.x0 ||
        picture.y1 <= picture.y0)
        return;
    back_x = float(x - picture.x0) * width / float(picture.x1 - picture.x0);
    back_y = float(y - picture.y0) * height / float(picture.y1 - picture.y0);
}

void Application::BackBufferToClient(float back_x, float back_y, int& x, int& y) const {
    PresentRect picture;
    float width = 0.0f, height = 0.0f;
    x = int(back_x);
    y = int(back_y);
    if (!PictureOnClient(*this, picture, width, height))
        return;
    x = picture.x0 + int(back_x * float(picture.x1 - picture.x0) / width);
    y = picture.y0 + int(back_y * float(picture.y1 - picture.y0) / height);
}

int Application::BuildDisplayModeList() {
    if (!EnsureDirect3D(*this))
        return gfx::E_FAIL;
    Direct3D* d3d = direct3d;
    if (d3d->CheckDeviceType(0, DEVTYPE_HAL, FMT_X8R8G8B8, FMT_X8R8G8B8, false) < 0) {
        if (d3d->CheckDeviceType(0, DEVTYPE_HAL, FMT_R5G6B5, FMT_R5G6B5, false) < 0) {
            os::ShowMessageBox(kRequirements, "Error");
            return gfx::E_FAIL;
        }
        has_32bit_modes = false;
    }
    if (d3d->GetAdapterCount() == 0)
        return 0;
    Format formats[2] = {FMT_R5G6B5, FMT_X8R8G8B8};
    int format_count = has_32bit_modes ? 2 : 1;
    mode_count = mode_count_16 = mode_count_32 = 0;
    for (int f = 0; f < format_count; ++f) {
        Format format = formats[f];
        // Each resolution is listed once, at its first refresh rate. The scan starts with nothing listed,
        // so the format's first resolution is offered too.
        DisplayMode last{0, 0, 0, format};
        uint32_t count = d3d->GetAdapterModeCount(0, format);
        for (uint32_t k = 0; k < count && mode_count < kMaxModes; ++k) {
            DisplayMode mode;
            if (d3d->EnumAdapterModes(0, format, k, &mode) < 0)
                continue;
            if (int(mode.width) < min_width || int(mode.height) < min_height)
                continue;
            if (GetFormatColorBits(mode.format) < min_channel_bits)
                continue;
            if (mode.width == last.width && mode.height == last.height)
                continue;
            int i = mode_count++;
            mode_ordinals[i] = int32_t(k);
            std::snprintf(mode_names[i], sizeof mode_names[i], "%ix%i", int(mode.width), int(mode.height));
            last = mode;
            if (mode.width == 1024 && mode.height == 768 && GetFormatColorBits(mode.format) == 5 &&
                mode_index == 0) {
                mode_index = i;
            }
            (format == FMT_R5G6B5 ? mode_count_16 : mode_count_32)++;
        }
    }
    return 0;
}

// The mode of `mode_index` in the adapter format; a saved index outside the list falls back to the
// default entry (the first 1024 x 768, else entry 0).
static void ChooseMode(Application& app) {
    app.adapter_format = app.use_32bit_colour && app.has_32bit_modes ? FMT_X8R8G8B8 : FMT_R5G6B5;
    if (app.mode_index < 0 || app.mode_index >= app.mode_count) {
        app.mode_index = 0;
        for (int i = 0; i < app.mode_count; ++i) {
            if (std::string_view(app.mode_names[i]) == "1024x768") {
                app.mode_index = i;
                break;
            }
        }
    }
    DisplayMode mode{1024, 768, 0, app.adapter_format};
    if (app.mode_count > 0) {
        app.direct3d->EnumAdapterModes(0, app.adapter_format, uint32_t(app.mode_ordinals[app.mode_index]),
                                       &mode);
    }
    app.current_mode = mode;
}

void Application::BuildPresentParameters() {
    present_params = PresentParameters{};
    present_params.back_buffer_count = 1;
    present_params.swap_effect = SWAPEFFECT_DISCARD;
    present_params.multisample_type = 0;
    present_params.enable_auto_depth_stencil = true;
    present_params.auto_depth_stencil_format = FMT_D16;
    present_params.presentation_interval = PRESENT_INTERVAL_IMMEDIATE;
    present_params.windowed = windowed;
    present_params.back_buffer_width = current_mode.width;
    present_params.back_buffer_height = current_mode.height;
    present_params.back_buffer_format = current_mode.format;
    present_params.fullscreen_refresh_rate = 0;
    // Our full screen keeps the window and scales the picture to it.
    present_params.device_window = window ? window->sdl_window() : nullptr;
    input::ClearSystemCursorImage();
}

int Application::CreateDevice(window::Window* game_window) {
    if (!EnsureDirect3D(*this))
        return gfx::E_FAIL;
    ChooseMode(*this);
    BuildPresentParameters();
    SDL_Window* focus = game_window ? game_window->sdl_window() : nullptr;
    present_params.device_window = focus;
    int r = direct3d->CreateDevice(0, DEVTYPE_HAL, focus, CREATE_MIXED_VERTEXPROCESSING, &present_params,
                                   &device);
    if (r < 0) {
        r = direct3d->CreateDevice(0, DEVTYPE_HAL, focus, CREATE_SOFTWARE_VERTEXPROCESSING, &present_params,
                                   &device);
    }
    if (r < 0) {
        os::ShowMessageBox(kRequirements, "Error");
        return gfx::E_FAIL;
    }
    if (windowed)
        direct3d->GetAdapterDisplayMode(0, &desktop_mode);
    PlaceWindow(*this);
    device->SetRenderState(RS_CULLMODE, CULL_NONE);
    device->SetRenderState(RS_ZENABLE, ZB_TRUE);
    ReadBackBufferDesc(*this);
    return 0;
}

int Application::ApplyDisplayMode() {
    ChooseMode(*this);
    BuildPresentParameters();
    ResetDevice();
    PlaceWindow(*this);
    return 0;
}

int Application::ResetDevice() {
    if (!device)
        return gfx::E_FAIL;
    int r = device->Reset(&present_params);
    ReadBackBufferDesc(*this);
    return r;
}

void GameApp::InvalidateMeshes() {
    g_playField.block_meshes.InvalidateAll();
    if (g_machine.models != nullptr) {
        g_machine.models->InvalidateAll();
    }
    g_mixers.meshes.InvalidateAll();
    g_helpMixers.meshes.InvalidateAll();
    g_bonusManager.InvalidateModels();
    g_bonusLegend.InvalidateModels();
}

void GameApp::RecreateDevice() {
    const DisplayMode before = current_mode;
    active = false;
    InvalidateMeshes();
    g_menu->InvalidateFont();
    g_frameCache.Release();
    g_graphics2D.ReleaseTextures();
    if (g_textFont) {
        g_textFont->InvalidateDeviceObjects();
        g_textFont->DeleteDeviceObjects();
    }
    ApplyDisplayMode();
    if (g_textFont) {
        g_textFont->InitDeviceObjects(device);
        g_textFont->RestoreDeviceObjects();
    }
    if (device)
        device->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    g_graphics2D.LoadTextures(false);
    ShareSceneTextures();
    g_playField.block_meshes.RestoreAll();
    ShowGameLoadingStep(7);
    g_ballManager.RestoreDeviceObjects();
    g_menu->RestoreFont();
    if (g_machine.models != nullptr) {
        g_machine.models->RestoreAll();
    }
    ShowGameLoadingStep(8);
    g_bonusManager.RestoreModels();
    ShowGameLoadingStep(9);
    g_bonusLegend.RestoreModels();
    g_mixers.meshes.RestoreAll();
    ShowGameLoadingStep(10);
    g_helpMixers.meshes.RestoreAll();
    g_audio.Resume();
    KeepPointerOnPicture(*this, before);
    input::ShowSystemCursor(false);
    previous_time = static_cast<float>(QueryTimer(kTimerGetAbsoluteTime));
    active = true;
    applied_has_32bit_modes = has_32bit_modes;
    applied_mode_index = mode_index;
    applied_windowed = windowed;
    ++device_recreations;
}
