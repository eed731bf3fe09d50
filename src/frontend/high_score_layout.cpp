#include "frontend/high_score_layout.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "frontend/saved_file.h"

namespace {

constexpr int kRows = HighScoreTable::kRows;
constexpr std::size_t kNameLimit = HighScoreTable::kTextSize - 1;

void SetRow(HighScoreTable& t, int row, const char* name, std::int32_t score) {
    // The default name is a 255-byte text: only what fits is kept.
    const std::size_t length = strnlen(name, kNameLimit);
    std::memcpy(t.names[row], name, length);
    t.names[row][length] = '\0';
    std::snprintf(t.scores[row], sizeof t.scores[row], "%i", score);
}

// The score text's leading decimal number, 0 without one.
std::int32_t ScoreValue(const char* text) {
    const long long value = std::strtoll(text, nullptr, 10);
    return value > INT32_MAX ? INT32_MAX : (value < INT32_MIN ? INT32_MIN : static_cast<std::int32_t>(value));
}

// The new score goes into `row`; the rows below move down one and the last drops out.
void InsertRow(HighScoreTable& t, int row, std::uint32_t score) {
    for (int below = kRows - 1; below > row; --below) {
        std::memcpy(t.names[below], t.names[below - 1], sizeof t.names[0]);
        std::memcpy(t.scores[below], t.scores[below - 1], sizeof t.scores[0]);
    }
    SetRow(t, row, "", static_cast<std::int32_t>(score));
}

// A row's score as the table compares scores: unsigned, as the game counts them.
std::uint32_t Unsigned(const char* text) {
    return static_cast<std::uint32_t>(ScoreValue(text));
}

// Orders the rows by score, best first, keeping the order of equal scores; false when they were out of
// order.
bool SortRows(HighScoreTable& t) {
    int order[kRows];
    for (int r = 0; r < kRows; ++r) {
        order[r] = r;
    }
    std::stable_sort(order, order + kRows,
                     [&t](int a, int b) { return Unsigned(t.scores[a]) > Unsigned(t.scores[b]); });
    if (std::is_sorted(order, order + kRows)) {
        return true;
    }
    const HighScoreTable read = t;
    for (int r = 0; r < kRows; ++r) {
        std::memcpy(t.names[r], read.names[order[r]], sizeof t.names[r]);
        std::memcpy(t.scores[r], read.scores[order[r]], sizeof t.scores[r]);
    }
    return false;
}

}  // namespace

void DefaultHighScores(HighScoreTable& table, std::uint32_t score, const char* default_name) {
    table.inserted_row = -1;
    for (int row = 0; row < kRows; ++row) {
        SetRow(table, row, default_name, 0);
    }
    if (score != 0) {
        table.inserted_row = 0;
        SetRow(table, 0, "", static_cast<std::int32_t>(score));
    }
}

bool ReadHighScores(HighScoreTable& t, const unsigned char* data, std::size_t size, std::uint32_t score,
                    const char* default_name) {
    bool damaged = size % 4 != 0;
    t.inserted_row = -1;
    int row = -1;
    bool score_mode = false;
    bool row_scored = false;
    // A row whose start was damaged away would run into the row above and lose a score: a value after the
    // row's score, or a second score start, begins the next row instead.
    auto start_row = [&] {
        damaged = damaged || (row >= 0 && row < kRows && !row_scored);
        ++row;
        score_mode = false;
        row_scored = false;
        if (row < kRows) {
            SetRow(t, row, "", 0);
        }
    };
    for (std::size_t at = 0; at + 4 <= size; at += 4) {
        const std::int32_t value = ReadInt32(data + at);
        if (value == -1) {
            start_row();
            continue;
        }
        if (row >= 0 && row_scored) {
            damaged = true;
            start_row();
            if (value == -2) {
                continue;  // the lost start itself
            }
        }
        if (row < 0 || row >= kRows) {
            // Before the first row or past the tenth: no room in the table.
            damaged = true;
            continue;
        }
        if (value == -2) {
            // The row's score stays "0" until its value comes (a cut file may never bring it).
            damaged = damaged || score_mode;
            score_mode = true;
            continue;
        }
        if (!score_mode) {
            const std::size_t length = std::strlen(t.names[row]);
            const char c = static_cast<char>(value & 0xFF);
            if (c == '\0' || length >= kNameLimit) {
                damaged = true;
                continue;
            }
            t.names[row][length] = c;
            t.names[row][length + 1] = '\0';
            continue;
        }
        row_scored = true;
        std::snprintf(t.scores[row], sizeof t.scores[row], "%i", value);
    }
    damaged = damaged || row < kRows - 1 || (row == kRows - 1 && !row_scored);
    for (int missing = row + 1; missing < kRows; ++missing) {
        SetRow(t, missing, default_name, 0);
    }
    // Shown and saved best first, whatever order damage left: a new score then lands where it belongs.
    // The rows a cut file lacks hold 0, which any new score beats.
    damaged = !SortRows(t) || damaged;
    if (score != 0) {
        for (int r = 0; r < kRows && t.inserted_row == -1; ++r) {
            if (score > Unsigned(t.scores[r])) {
                t.inserted_row = r;
            }
        }
        if (t.inserted_row != -1) {
            InsertRow(t, t.inserted_row, score);
        }
    }
    return damaged;
}

std::vector<unsigned char> WriteHighScores(const HighScoreTable& table) {
    std::vector<unsigned char> out;
    for (int row = 0; row < kRows; ++row) {
        AppendInt32(out, -1);
        const std::size_t length = strnlen(table.names[row], sizeof table.names[row]);
        for (std::size_t i = 0; i < length; ++i) {
            auto c = static_cast<unsigned char>(table.names[row][i]);
            // 0xFF and 0xFE would be stored as -1 and -2 and split the row: they go as 0xDF and 0xDE.
            if (c >= 0xFE) {
                c = static_cast<unsigned char>(c - 0x20);
            }
            AppendInt32(out, static_cast<signed char>(c));
        }
        AppendInt32(out, -2);
        char score[HighScoreTable::kTextSize + 1] = {};
        std::memcpy(score, table.scores[row], strnlen(table.scores[row], sizeof table.scores[row]));
        // Nor can a score of -1 or -2 be told from a row or score start (only a score that overflowed
        // the counter reads so): the nearest value below keeps the row in its place.
        const std::int32_t value = ScoreValue(score);
        AppendInt32(out, value == -1 || value == -2 ? -3 : value);
    }
    return out;
}
