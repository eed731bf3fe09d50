// Feeds arbitrary bytes to the three saved-file readers: config.cf4, config.cfg and HighScores.dat. Every
// value read must lie in the range the game relies on, and what the game would save from it must read
// back unchanged and sound; the high-score table is always in order.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "frontend/high_score_layout.h"
#include "frontend/settings_layout.h"

namespace {

void Check(bool ok) {
    if (!ok) {
        std::abort();
    }
}

void CheckSettings(const unsigned char* data, std::size_t size, SettingsFormat format) {
    SavedSettings s;
    bool damaged = false;
    if (!ReadSettings(data, size, format, s, damaged)) {
        Check(size < kSettingsBlockSize && damaged);
        return;
    }
    Check(s.last_player_index >= -1 && s.last_player_index < kPlayerCount);
    Check(s.current_player >= -1 && s.current_player <= s.last_player_index);
    Check(s.block.music_volume <= 100 && s.block.sound_volume <= 100 && s.block.key_speed_setting <= 100 &&
          s.block.mouse_setting <= 100);
    for (int r = 0; r <= s.last_player_index; ++r) {
        const PlayerRecord& p = s.players[r];
        for (int pack = 0; pack < 4; ++pack) {
            Check(p.last_level[pack] >= 1 && p.last_level[pack] <= 100);
            Check(p.highest_level[pack] >= 1 && p.highest_level[pack] <= 101);
        }
        Check(p.saved_level >= 0 && p.saved_level <= 100 && p.saved_pack >= 0 && p.saved_pack <= 3);
    }
    // As the game saves it: the current player by its index.
    s.block.current_player = static_cast<std::uint8_t>(s.current_player & 0xFF);
    const std::vector<unsigned char> saved = WriteSettings(s);
    Check(saved.size() == kCurrentSettingsSize);
    SavedSettings again;
    Check(ReadSettings(saved.data(), saved.size(), SettingsFormat::Current, again, damaged) && !damaged);
    Check(WriteSettings(again) == saved);
}

void CheckHighScores(const unsigned char* data, std::size_t size) {
    std::uint32_t score = 0;
    if (size >= 4) {
        std::memcpy(&score, data, 4);
    }
    HighScoreTable table;
    ReadHighScores(table, data, size, score, "xxx");
    Check(table.inserted_row >= -1 && table.inserted_row < HighScoreTable::kRows);
    Check(score != 0 || table.inserted_row == -1);
    for (int row = 0; row < HighScoreTable::kRows; ++row) {
        Check(strnlen(table.names[row], HighScoreTable::kTextSize) < HighScoreTable::kTextSize);
        Check(strnlen(table.scores[row], HighScoreTable::kTextSize) < HighScoreTable::kTextSize);
        // Best first, as the game compares scores.
        Check(row == 0 || static_cast<std::uint32_t>(std::atoi(table.scores[row - 1])) >=
                              static_cast<std::uint32_t>(std::atoi(table.scores[row])));
    }
    const std::vector<unsigned char> saved = WriteHighScores(table);
    HighScoreTable again;
    Check(!ReadHighScores(again, saved.data(), saved.size(), 0, "xxx"));
    Check(WriteHighScores(again) == saved);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CheckSettings(data, size, SettingsFormat::Current);
    CheckSettings(data, size, SettingsFormat::Legacy);
    CheckHighScores(data, size);
    return 0;
}
