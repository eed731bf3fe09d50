// The one-time start-up after the window and the device exist: files, input, textures with the splash
// and loading steps, the text font, the texts, every manager's resources in their order, the audio.
#include <cstdio>
#include <new>

#include "app/game_app.h"
#include "app/init_game_files.h"
#include "app/init_game_textures.h"
#include "app/scene_setup.h"
#include "editor/level_editor.h"
#include "engine/audio_player.h"
#include "engine/graphics2d.h"
#include "engine/input_device.h"
#include "engine/loading_picture.h"
#include "engine/texture_font.h"
#include "frontend/menu.h"
#include "platform/input/devices.h"
#include "platform/os/message_box.h"
#include "play/gameplay/bonus_manager.h"
#include "play/gameplay/explosion.h"
#include "play/gameplay/laser_manager.h"
#include "play/gameplay/laser_tower.h"
#include "play/gameplay/mixer.h"
#include "play/world/ball_manager.h"
#include "play/world/machine.h"
#include "play/world/play_field.h"

namespace {

constexpr int kDefaultVolume = 93;

// The text font, "Times New Roman" at 14 points; false (after a message) only when it cannot be
// allocated. A machine without a scalable face to paint it with still starts: its text draws nothing.
bool CreateTextFont(gfx::Device* device) {
    g_textFont = new (std::nothrow) TextureFont("Times New Roman", 14, 0);
    if (g_textFont == nullptr) {
        os::ShowMessageBox("Can't create the text font (Times New Roman, 14 points).", "Korvalinth 2");
        return false;
    }
    if (device == nullptr) {
        return true;  // a run without a device: nothing to paint the glyphs into
    }
    if (g_textFont->InitDeviceObjects(device) < 0 || g_textFont->RestoreDeviceObjects() < 0) {
        std::fprintf(stderr,
                     "[Korvalinth 2] Can't paint the text font (Times New Roman, 14 points): no text\n");
    }
    return true;
}

// One motionless capsule of every kind for the help pages, in their three columns.
void PlaceLegendCapsules() {
    const float rows[10] = {45.65f, 34.8f, 23.95f, 13.1f, 2.25f, -8.6f, -19.45f, -30.3f, -41.15f, -52.0f};
    const std::uint8_t left[10] = {8, 9, 10, 11, 1, 12, 7, 6, 3, 18};
    const std::uint8_t middle[10] = {14, 15, 5, 0, 4, 13, 2, 17, 19, 16};
    for (int i = 0; i < 10; ++i) {
        g_bonusLegend.AddCapsule(nullptr, -64.5f, rows[i], 0.0f, left[i], true);
    }
    for (int i = 0; i < 10; ++i) {
        g_bonusLegend.AddCapsule(nullptr, 21.0f, rows[i], 0.0f, middle[i], true);
    }
    for (int i = 0; i < 9; ++i) {
        g_bonusLegend.AddCapsule(nullptr, 21.0f, rows[i], 0.0f, static_cast<std::uint8_t>(20 + i), true);
    }
}

}  // namespace

bool GameApp::InitGame() {
    // rockets.ini, which the machine cannot read when it is built, before the working folder is known.
    g_machine.ReadConfig();
    g_bonusManager.ReadConfig();
    g_bonusLegend.ReadConfig();
    ReadLevelPacks(*this);

    // The system cursor: no image, no clipping, hidden.
    input::ClearSystemCursorImage();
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
    g_menu->Build();
    g_ballManager.Init();

    ShowGameLoadingStep(5);
    g_playField.LoadBlockMeshes();

    ShowGameLoadingStep(6);
    g_laserTowers.Init(device);
    g_levelEditor.ApplyCursorColor();
    g_explosions.CreateBuffer(device);
    g_bonusManager.LoadModels();

    ShowGameLoadingStep(7);
    g_helpMixers.Load();

    ShowGameLoadingStep(8);
    g_bonusLegend.LoadModels();
    g_lasers.Init(device);
    g_mixers.Load();

    ShowGameLoadingStep(9);
    g_audio.Init();
    g_audio.SetVolume(g_audio.music_volume, true);
    g_audio.SetVolume(g_audio.sound_volume, false);

    ApplyDisplaySettingsToMenu();
    PlaceLegendCapsules();
    // One motionless mixer of each kind for the help page about blocks.
    const gfx::Vec3 help_mixers[Mixer::kKinds] = {{20.0f, 0.0f, 34.0f},   {38.5f, 0.0f, 34.0f},
                                                  {62.0f, 0.0f, 34.0f},   {20.0f, -18.0f, 46.0f},
                                                  {38.5f, -18.0f, 46.0f}, {62.0f, -18.0f, 46.0f}};
    for (int kind = 0; kind < Mixer::kKinds; ++kind) {
        g_helpMixers.Spawn(kind, gfx::Vec3(0.0f, 0.0f, 0.0f), help_mixers[kind], 1);
    }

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
