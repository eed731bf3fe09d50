#pragma once
// The replay tool's save folder: the one given, or a temporary one removed at the end, so that no run or
// benchmark ever touches a player's own saves; the settings loaded from it as the entry loads them, and
// the summary's lines of what the game keeps there (profiles, current player, settings, high scores).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/game_app.h"
#include "engine/audio_player.h"
#include "frontend/high_score_table.h"
#include "frontend/settings_file.h"
#include "platform/os/folders.h"
#include "play/world/machine.h"

namespace replay {

inline const char* SaveScriptHelp() {
    return "  <frame> autopilot on|off      steer the machine toward the lowest ball, or stop\n";
}

class SaveFolder {
public:
    SaveFolder() = default;
    SaveFolder(const SaveFolder&) = delete;
    SaveFolder& operator=(const SaveFolder&) = delete;
    ~SaveFolder() {
        g_gameApp.save_folder[0] = '\0';
        if (temporary_) {
            std::error_code ignored;
            std::filesystem::remove_all(path_, ignored);
        }
    }

    // `dir` (created when missing), or a fresh temporary folder when empty, becomes the game's save
    // folder.
    bool Open(const std::string& dir, std::string& error) {
        if (dir.empty()) {
            char pattern[] = "/tmp/korvalinth-replay-XXXXXX";
            if (::mkdtemp(pattern) == nullptr) {
                error = "cannot make a temporary save folder";
                return false;
            }
            path_ = pattern;
            temporary_ = true;
        } else {
            path_ = dir;
            if (!os::CreateFolderTree(path_)) {
                error = "cannot make the save folder " + path_;
                return false;
            }
        }
        const std::string folder = path_ + "/";
        if (folder.size() >= sizeof g_gameApp.save_folder) {
            error = "save folder path too long";
            return false;
        }
        std::snprintf(g_gameApp.save_folder, sizeof g_gameApp.save_folder, "%s", folder.c_str());
        return true;
    }

    const std::string& path() const { return path_; }

private:
    std::string path_;
    bool temporary_ = false;
};

inline std::string SaveSummary(const std::string& folder) {
    const GameApp& app = g_gameApp;
    std::string out = "save folder " + folder + "\n";
    char line[512];
    std::snprintf(line, sizeof line,
                  "settings: windowed %d, mode %d, 32-bit %d, key speed %d, mouse %d, music %d, sound %d\n",
                  app.windowed ? 1 : 0, app.mode_index, app.use_32bit_colour ? 1 : 0,
                  g_machine.key_speed_setting, g_machine.mouse_setting, g_audio.music_volume,
                  g_audio.sound_volume);
    out += line;
    std::snprintf(line, sizeof line, "current player %d, last player index %d\n", app.current_player,
                  app.last_player_index);
    out += line;
    for (int r = 0; r <= app.last_player_index && r < kPlayerCount; ++r) {
        const PlayerRecord& p = app.players[r];
        std::snprintf(line, sizeof line,
                      "profile %d \"%.20s\": last %d %d %d %d, highest %d %d %d %d, completed %d %d %d %d, "
                      "saved game level %d of pack %d, score %d, lives %d\n",
                      r, p.name, p.last_level[0], p.last_level[1], p.last_level[2], p.last_level[3],
                      p.highest_level[0], p.highest_level[1], p.highest_level[2], p.highest_level[3],
                      p.pack_completed[0], p.pack_completed[1], p.pack_completed[2], p.pack_completed[3],
                      p.saved_level, p.saved_pack + 1, p.saved_score, p.saved_lives);
        out += line;
    }
    // The file is the truth: the rows as the next start would show them.
    HighScoreTable table;
    table.Load("HighScores.dat", 0);
    for (int row = 0; row < HighScoreTable::kRows; ++row) {
        std::snprintf(line, sizeof line, "high score %d: \"%s\" %s\n", row + 1, table.names[row],
                      table.scores[row]);
        out += line;
    }
    return out;
}

}  // namespace replay
