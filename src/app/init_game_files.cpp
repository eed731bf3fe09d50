/*
 * Copies settings and texts from the ini files into the game's fixed-size buffers, with a default
 * for each key that is missing. ReadInterfaceTexts needs the language that ReadEnglishSwitch
 * returns, so the switch has to be read first.
 */
#include "app/init_game_files.h"

#include <cstdio>

#include "app/game_app.h"
#include "platform/os/paths.h"
#include "platform/os/profile.h"
#include "state/current_game.h"

namespace {

constexpr const char* kLevelsIni = "data\\levels.ini";

// item_1 .. item_count of one section into 255-byte slots, "xxx" where an item is missing.
template <int Count>
void ReadItems(const char* file, const char* section, char (&slots)[Count][kTextSlotSize]) {
    // Count comes from the array passed in, so enlarging an array makes the loop look for more
    // items. Slot 0 holds item_1.
    for (int i = 0; i < Count; ++i) {
        char key[16];
        std::snprintf(key, sizeof key, "item_%d", i + 1);
        os::GetProfileString(section, key, "xxx", slots[i], kTextSlotSize, file);
    }
}

}  // namespace

void ReadLevelPacks(GameApp& app) {
    static const char* const keys[4] = {"main_levels_directory", "main_levels_directory_1",
                                        "main_levels_directory_2", "main_levels_directory_3"};
    for (int i = 0; i < 4; ++i) {
        // A pack without a key falls back to the common levels folder, and so counts as present
        // below when that folder exists.
        os::GetProfileString("general", keys[i], "levels\\", app.pack_folders[i], sizeof app.pack_folders[i],
                             kLevelsIni);
    }
    const std::uint32_t delay = os::GetProfileInt("general", "delay_after_level", 150, kLevelsIni);
    // The file gives hundredths: the default 150 becomes 1.5.
    g_currentGame.delay_after_level = static_cast<float>(delay) * 0.01f;
    // Pack 1 is always there; the others only when their folder is.
    for (int i = 0; i < 3; ++i) {
        app.pack_present[i] = os::FolderExists(app.pack_folders[i + 1]);
    }
}

bool ReadEnglishSwitch() {
    // A missing key means English.
    return os::GetProfileInt("language", "english", 1, kLevelsIni) != 0;
}

void ReadInterfaceTexts(bool english) {
    const char* file = english ? "data\\text.ini" : "data\\text_rus.ini";
    CurrentGame& g = g_currentGame;
    ReadItems(file, "high_scores", g.high_score_texts);
    ReadItems(file, "credits", g.credit_texts);
    ReadItems(file, "info", g.info_texts);
    ReadItems(file, "bonuses", g.bonus_texts);
    ReadItems(file, "version", g.version_texts);
    ReadItems(file, "panel", g.panel_texts);
    ReadItems(file, "features", g.feature_texts);
    ReadItems(file, "blocks", g.block_texts);
    ReadItems(file, "players", g.player_texts);
}
