#pragma once
// One player profile.
#include <cstdint>

struct PlayerRecord {
    char name[128];                  // at most 12 characters are typed; the settings file keeps 20 bytes
    std::int32_t last_level[4];      // per pack: the level most recently started; in use when any is not 0
    std::int32_t highest_level[4];   // per pack: the highest level reached
    std::int32_t saved_score;        // the score when the saved level began
    std::int32_t saved_pack;         // 0..3
    std::int32_t saved_level;        // the level to resume, 0 for no saved game
    std::int32_t saved_lives;        // the lives when the saved level began
    std::int32_t pack_completed[4];  // 1 once the pack was finished
    std::int32_t saved_charge_pieces;
};

// Names hold at most this many typed characters.
constexpr int kPlayerNameLength = 12;
constexpr int kPlayerCount = 7;
