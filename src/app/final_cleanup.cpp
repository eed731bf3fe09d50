// The release of everything start-up made, when the window is destroyed. The device itself stays
// until the process ends.
#include "app/game_app.h"
#include "app/init_game_textures.h"
#include "editor/level_editor.h"
#include "engine/audio_player.h"
#include "engine/graphics2d.h"
#include "engine/input_device.h"
#include "engine/texture_font.h"
#include "frontend/menu.h"
#include "gameplay/bonus_manager.h"
#include "gameplay/debris.h"
#include "gameplay/explosion.h"
#include "gameplay/floating_messages.h"
#include "gameplay/laser_manager.h"
#include "gameplay/laser_tower.h"
#include "gameplay/mixer.h"
#include "world/ball_manager.h"
#include "world/machine.h"
#include "world/play_field.h"

void GameApp::FinalCleanup() {
    g_ballManager.Release();
    g_debris.Release();
    g_playField.Release();
    g_mixers.Release();
    g_machine.Release();
    g_laserTowers.Release();
    g_levelEditor.ClearBlocks();
    g_explosions.Release();
    g_lasers.Release();
    g_messages.Release();
    g_bonusManager.Release();
    g_helpMixers.Release();
    g_bonusLegend.Release();
    g_graphics2D.ReleaseTextures();
    UnshareSceneTextures();
    g_input.ReleaseMouse();
    g_input.ReleaseKeyboard();
    g_audio.Shutdown();
    g_menu->DestroyFont();
    if (g_textFont != nullptr) {
        g_textFont->InvalidateDeviceObjects();
        g_textFont->DeleteDeviceObjects();
        delete g_textFont;
        g_textFont = nullptr;
    }
}
