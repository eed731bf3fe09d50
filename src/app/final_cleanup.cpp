// The release of everything start-up made, when the window is destroyed. The device itself stays
// until the process ends.
#include "app/frame_cache.h"
#include "app/game_app.h"
#include "app/init_game_textures.h"
#include "editor/level_editor.h"
#include "engine/audio_player.h"
#include "engine/graphics2d.h"
#include "engine/input_device.h"
#include "engine/texture_font.h"
#include "frontend/menu.h"
#include "play/gameplay/bonus_manager.h"
#include "play/gameplay/debris.h"
#include "play/gameplay/explosion.h"
#include "play/gameplay/floating_messages.h"
#include "play/gameplay/laser_manager.h"
#include "play/gameplay/laser_tower.h"
#include "play/gameplay/mixer.h"
#include "play/world/ball_manager.h"
#include "play/world/machine.h"
#include "play/world/play_field.h"

// Runs from the WM_DESTROY handler, after the settings are saved there and before the quit message
// is posted. The managers and scene textures go first, then the input devices and the audio, and
// the two fonts last. g_menu must still point at a live menu, since it is used here without a
// test.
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
    g_frameCache.Release();
    g_graphics2D.ReleaseTextures();
    UnshareSceneTextures();
    g_input.ReleaseMouse();
    g_input.ReleaseKeyboard();
    g_audio.Shutdown();
    g_menu->DestroyFont();
    if (g_textFont != nullptr) {
        // The font gives up its device objects in two steps, invalidate and then delete, before
        // the object itself goes. The pointer is cleared because Frame tests it for null before
        // touching the font.
        g_textFont->InvalidateDeviceObjects();
        g_textFont->DeleteDeviceObjects();
        delete g_textFont;
        g_textFont = nullptr;
    }
}
