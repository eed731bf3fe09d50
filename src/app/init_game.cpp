// The one-time start-up after the window and the device exist: files, input, textures with the splash
// and loading steps, the text font, the texts, every manager's resources in their order, the audio.
#include <new>

#include "app/game_app.h"
#include "app/init_game_files.h"
#include "app/init_game_textures.h"
#include "app/loading_screen.h"
#include "app/scene_setup.h"
#include "editor/level_editor.h"
#include "engine/audio_player.h"
#include "engine/graphics2d.h"
#include "engine/input_device.h"
#include "engine/texture_font.h"
#include "gameplay/explosion.h"
#include "gameplay/laser_manager.h"
#include "gameplay/laser_tower.h"
#include "platform/input/devices.h"
#include "platform/os/message_box.h"
#include "world/ball_manager.h"
#include "world/machine.h"
#include "world/play_field.h"

namespace {

constexpr int kDefaultVolume = 93;

// The text font, "Times New Roman" at 14 points; false (after a message) when it cannot be made.
bool CreateTextFont(gfx::Device* device) {
    g_textFont = new (std::nothrow) TextureFont("Times New Roman", 14, 0);
    if (g_textFont != nullptr && device == nullptr) {
        return true;  // a run without a device: nothing to paint the glyphs into
    }
    if (g_textFont != nullptr && g_textFont->InitDeviceObjects(device) >= 0 &&
        g_textFont->RestoreDeviceObjects() >= 0) {
        return true;
    }
    delete g_textFont;
    g_textFont = nullptr;
    os::ShowMessageBox("Can't create the text font (Times New Roman, 14 points).", "Korvalinth 2");
    return false;
}

}  // namespace

bool GameApp::InitGame() {
    // rockets.ini, which the machine cannot read when it is built, before the working folder is known.
    g_machine.ReadConfig();
    ReadLevelPacks(*this);

    // The system cursor: no image, no clipping, hidden.
    input::ShowSystemCursor(false);
    g_input.Create(window);
    g_input.AcquireMouse();

    g_graphics2D.LoadTextures(true);
    ShareSceneTextures();
    ShowGameLoadingStep(4);

    english = ReadEnglishSwitch();
    if (!CreateTextFont(device)) {
        return false;
    }

    if (!config_loaded) {
        g_audio.music_volume = kDefaultVolume;
        g_audio.sound_volume = kDefaultVolume;
    } else {
        // The two sliders as the settings file left them in the machine.
        g_machine.ApplyControlSettings(g_machine.key_speed_setting, g_machine.mouse_setting);
    }

    ReadInterfaceTexts(english);

    InitSceneLight();
    g_machine.LoadModels();
    // TODO: g_menu->Build() from menu.ini.
    g_ballManager.Init();

    ShowGameLoadingStep(5);
    g_playField.LoadBlockMeshes();

    ShowGameLoadingStep(6);
    g_laserTowers.Init(device);
    g_levelEditor.ApplyCursorColor();
    g_explosions.CreateBuffer(device);
    // TODO: g_bonusManager.LoadModels().

    ShowGameLoadingStep(7);
    // TODO: g_helpMixers.Load().

    ShowGameLoadingStep(8);
    // TODO: g_bonusLegend.LoadModels().
    g_lasers.Init(device);
    // TODO: g_mixers.Load().

    ShowGameLoadingStep(9);
    g_audio.Init();
    g_audio.SetVolume(g_audio.music_volume, true);
    g_audio.SetVolume(g_audio.sound_volume, false);

    // TODO: ApplyDisplaySettingsToMenu().
    // TODO: the bonus legend's placed capsules (g_bonusLegend.AddCapsule, placed, z 0): kinds 8, 9, 10,
    // 11, 1, 12, 7, 6, 3, 18 at x -64.5 and y 45.65, 34.8, 23.95, 13.1, 2.25, -8.6, -19.45, -30.3, -41.15,
    // -52; kinds 14, 15, 5, 0, 4, 13, 2, 17, 19, 16 at x 21 and the same ten y; kinds 20 to 28 at x 21
    // and the first nine y.
    // TODO: the help-page mixers, g_helpMixers.Spawn of kinds 0 to 5 with zero direction at (20, 0, 34),
    // (38.5, 0, 34), (62, 0, 34), (20, -18, 46), (38.5, -18, 46), (62, -18, 46), z with the kind's offset.

    if (device != nullptr) {
        device->SetSoftwareVertexProcessing(false);
    }
    active = true;
    applied_mode_index = mode_index;
    applied_windowed = windowed;
    applied_has_32bit_modes = has_32bit_modes;

    ShowGameLoadingStep(10);
    return true;
}
