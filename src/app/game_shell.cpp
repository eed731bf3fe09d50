/*
 * Passes requests made through the Shell interface on to free routines or to g_gameApp. The
 * leading :: keeps the like-named methods from calling themselves.
 */
#include "app/game_shell.h"

#include "app/game_app.h"
#include "app/level_flow.h"

GameShell g_gameShell;

void GameShell::LoseLife() {
    ::LoseLife();
}

void GameShell::StartLevel() {
    ::StartLevel();
}

void GameShell::TogglePause() {
    g_gameApp.TogglePause();
}

void GameShell::RecreateDevice() {
    g_gameApp.RecreateDevice();
}

void GameShell::OpenEditor() {
    ::OpenEditor();
}

float GameShell::UpdateFrameRate() {
    return g_gameApp.UpdateFrameRate();
}
