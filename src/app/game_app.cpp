/*
 * Defines the one application object, installs its shell and polls the keyboard, then the mouse.
 */
#include "app/game_app.h"

#include "app/game_shell.h"
#include "engine/input_device.h"

GameApp g_gameApp;
AppState& g_app = g_gameApp;

GameApp::GameApp() {
    title = "Korvalinth 2";
    // Only the address is taken, so the construction order of the two globals does not matter.
    g_shell = &g_gameShell;
}

void GameApp::PollInput() {
    g_input.PollKeyboard();
    g_input.PollMouse();
}
