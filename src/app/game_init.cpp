// Start-up after the window exists, and the final clean-up when it is destroyed.
// TODO: the rest of the start-up and clean-up: levels.ini (pack folders, delay, language), pack
// presence, textures with the splash and loading steps 1 to 10, the text font, the settings' slider
// values, the text INI, the scene light, the machine's models, the menu page tree, every manager's
// resources in their order, the display settings of the menu, the bonus legend and help mixers; and
// their release in the same order.
#include "app/game_app.h"
#include "engine/audio_player.h"
#include "engine/input_device.h"
#include "gameplay/debris.h"
#include "gameplay/explosion.h"
#include "gameplay/laser_manager.h"
#include "gameplay/laser_tower.h"
#include "platform/input/devices.h"
#include "world/ball_manager.h"
#include "world/machine.h"

bool GameApp::InitGame() {
    // The system cursor: no image, no clipping, hidden.
    input::ShowSystemCursor(false);
    g_input.Create(window);
    g_input.AcquireMouse();
    if (!config_loaded) {
        g_audio.music_volume = 93;
        g_audio.sound_volume = 93;
    }
    g_audio.Init();
    g_audio.SetVolume(g_audio.music_volume, true);
    g_audio.SetVolume(g_audio.sound_volume, false);
    if (device != nullptr) {
        device->SetSoftwareVertexProcessing(false);
    }
    g_machine.ReadConfig();
    g_machine.LoadModels();
    g_ballManager.Init();
    g_explosions.CreateBuffer(device);
    g_laserTowers.Init(device);
    g_lasers.Init(device);
    active = true;
    applied_mode_index = mode_index;
    applied_windowed = windowed;
    applied_has_32bit_modes = has_32bit_modes;
    return true;
}

void GameApp::FinalCleanup() {
    g_ballManager.Release();
    g_machine.Release();
    g_explosions.Release();
    g_laserTowers.Release();
    g_lasers.Release();
    g_debris.Release();
    g_input.ReleaseMouse();
    g_input.ReleaseKeyboard();
    g_audio.Shutdown();
}
