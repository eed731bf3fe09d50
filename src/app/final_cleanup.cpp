// The release of everything start-up made, when the window is destroyed. The device itself stays
// until the process ends.
#include "app/game_app.h"
#include "engine/audio_player.h"
#include "engine/graphics2d.h"
#include "engine/input_device.h"
#include "engine/texture_font.h"
#include "world/play_field.h"

void GameApp::FinalCleanup() {
    // TODO: g_ballManager.Release(); g_debris.Release().
    g_playField.Release();
    // TODO: g_mixers.Release(); g_machine.Release(); g_laserTowers.Release(); g_levelEditor.ClearBlocks();
    // g_explosions.Release(); g_lasers.Release(); g_messages.Release(); g_bonusManager.Release();
    // g_helpMixers.Release(); g_bonusLegend.Release().
    g_graphics2D.ReleaseTextures();
    g_input.ReleaseMouse();
    g_input.ReleaseKeyboard();
    g_audio.Shutdown();
    // TODO: g_menu->DestroyFont().
    if (g_textFont != nullptr) {
        g_textFont->InvalidateDeviceObjects();
        g_textFont->DeleteDeviceObjects();
        delete g_textFont;
        g_textFont = nullptr;
    }
}
