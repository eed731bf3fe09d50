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
    game_window->GetClientSize(current_mode.width, current_mode.height);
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
