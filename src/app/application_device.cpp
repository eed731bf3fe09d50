// The window's device until the graphics device exists.
// TODO: display-mode list and the graphics device (mode enumeration, present parameters, device
// creation in a window or full screen, reset, the full rebuild of every device resource).
#include "app/application.h"
#include "app/game_app.h"
#include "platform/window/window.h"

int Application::BuildDisplayModeList() {
    return 0;
}

int Application::CreateDevice(window::Window* game_window) {
    int width = 0;
    int height = 0;
    game_window->GetClientSize(width, height);
    current_mode.width = static_cast<std::uint32_t>(width);
    current_mode.height = static_cast<std::uint32_t>(height);
    back_buffer_desc.width = current_mode.width;
    back_buffer_desc.height = current_mode.height;
    game_window->Centre();
    game_window->Show();
    return 0;
}

int Application::ApplyDisplayMode() {
    return 0;
}

int Application::ResetDevice() {
    return 0;
}

void GameApp::RecreateDevice() {}
