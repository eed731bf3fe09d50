/*
 * Moves the settings between the save folder's files and the live globals of the app, the machine
 * and the audio player. A load passes the file's bytes through ReadSettings into a temporary
 * SavedSettings and copies that out only if the whole block was there. A save gathers the same
 * globals into a SavedSettings and hands its bytes to WriteSavedFile.
 */
#include "frontend/settings_file.h"

#include <cstdio>
#include <string>
#include <vector>

#include "engine/audio_player.h"
#include "frontend/saved_file.h"
#include "frontend/settings_layout.h"
#include "platform/os/message_box.h"
#include "play/world/machine.h"
#include "state/app_state.h"

namespace {

// All records are copied, free ones included, so profiles held before the load do not survive it.
// Only bit 0 of the two flags counts: 3 reads as true, 2 as false.
void ApplySettings(const SavedSettings& s) {
    AppState& app = g_app;
    const SettingsBlock& b = s.block;
    app.windowed = (b.windowed & 1) != 0;
    app.mode_index = b.mode_index;
    app.use_32bit_colour = (b.use_32bit_colour & 1) != 0;
    g_machine.key_speed_setting = b.key_speed_setting;
    g_machine.mouse_setting = b.mouse_setting;
    g_audio.music_volume = b.music_volume;
    g_audio.sound_volume = b.sound_volume;
    for (int index = 0; index < kPlayerCount; ++index) {
        app.players[index] = s.players[index];
    }
    app.last_player_index = s.last_player_index;
    app.current_player = s.current_player;
}

bool Load(const char* name, SettingsFormat format) {
    // Stays 0 when the load fails, while the other settings keep their values.
    g_app.mode_index = 0;
    const std::string path = SaveFolderPath(name);
    std::vector<unsigned char> bytes;
    if (!ReadSavedFile(path, bytes)) {
        return false;
    }
    SavedSettings settings;
    bool damaged = false;
    const bool whole_block = ReadSettings(bytes.data(), bytes.size(), format, settings, damaged);
    // Must come before the whole-block test: a 5-byte file yields no settings, yet its next save
    // still has to keep it aside.
    NoteSavedFileLoaded(path, damaged);
    if (damaged) {
        std::fprintf(stderr, "settings: %s is damaged; its values were brought into range\n", path.c_str());
    }
    if (whole_block) {
        ApplySettings(settings);
    }
    return whole_block;
}

// A current player of -1 becomes 255, the block's byte for none.
std::uint8_t LowByte(std::int32_t value) {
    return static_cast<std::uint8_t>(value & 0xFF);
}

}  // namespace

bool LoadConfig(const char* name) {
    return Load(name, SettingsFormat::Current);
}

bool LoadLegacyConfig(const char* name) {
    return Load(name, SettingsFormat::Legacy);
}

// The last player index is not stored; a load finds it again from the records in use.
bool WriteConfig(const char* name) {
    const AppState& app = g_app;
    SavedSettings s;
    s.block = SettingsBlock{LowByte(app.windowed ? 1 : 0),         LowByte(app.mode_index),
                            LowByte(app.use_32bit_colour ? 1 : 0), LowByte(g_machine.key_speed_setting),
                            LowByte(g_machine.mouse_setting),      LowByte(g_audio.music_volume),
                            LowByte(g_audio.sound_volume),         LowByte(app.current_player)};
    for (int index = 0; index < kPlayerCount; ++index) {
        s.players[index] = app.players[index];
    }
    return WriteSavedFile(SaveFolderPath(name), WriteSettings(s));
}

bool SaveConfig(const char* name) {
    if (!WriteConfig(name)) {
        os::ShowMessageBox(kConfigNotWritten, "Korvalinth 2");
        return false;
    }
    return true;
}

bool LoadSavedSettings() {
    return LoadConfig("config.cf4") || LoadLegacyConfig("config.cfg");
}
