#pragma once
// The settings files in the save folder: display, controls, volumes, the player profiles and the current
// player. Read once at start; written at the exit, when the window closes and whenever something worth
// keeping changes (config_saves.h).

// config.cf4. The display mode index is cleared first, whatever the file holds. False when the file does
// not open or does not hold the whole settings block.
bool LoadConfig(const char* name);
// config.cfg, the older file of two packs, read only when config.cf4 did not load.
bool LoadLegacyConfig(const char* name);
// False, after its message, when the file cannot be written; the old file is then left whole.
bool SaveConfig(const char* name);
// The same write without the message.
bool WriteConfig(const char* name);
constexpr const char* kConfigNotWritten = "Could't create config";
// The start-up load: "config.cf4", else "config.cfg"; true when either loaded.
bool LoadSavedSettings();
