#pragma once
// The ten-row high-score table of "HighScores.dat", best row first. One global, g_highScores.
#include <cstdint>

struct HighScoreTable {
    static constexpr int kRows = 10;
    static constexpr int kTextSize = 100;

    // Reads the file; a score above 0 is placed in its row (inserted_row), its name left empty for the
    // caller. Returns true.
    bool Load(const char* file_name, std::uint32_t score);
    bool Save(const char* file_name);

    std::int32_t inserted_row = 0;  // the row the last load placed a score in, -1 for none
    char names[kRows][kTextSize] = {};
    char scores[kRows][kTextSize] = {};  // decimal
};

// TODO(saved-data issue): Load and Save, in high_score_table.cpp beside this header.
inline HighScoreTable g_highScores;
