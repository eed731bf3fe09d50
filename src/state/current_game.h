#pragma once
// The game in progress: level, lives, score, the head-up texts, the end-of-level and game-over timers,
// the camera intro and the interface texts read from text.ini. One zero-initialised global,
// g_currentGame; the level flow that drives it is the application's.
#include <cstdint>

constexpr int kTextSlotSize = 255;

struct CurrentGame {
    std::uint8_t level;  // 1..100 within the pack
    std::uint8_t lives;  // 3 at a new game
    std::int32_t score;
    std::int32_t level_start_score;  // what a saved game keeps
    float shown_score;               // counts up to score on the head-up display
    char hud_level_text[100];
    char hud_lives_text[100];
    char hud_score_text[100];
    bool new_game;
    bool game_over;
    float builder_countdown;     // seconds to the next block-building airplane
    float camera_base_distance;  // the intro flies to -camera_base_distance
    float delay_after_level;     // seconds from a cleared level to the next
    float end_countdown;         // 0 when no level end runs
    float blow_up_timer;         // seconds to the next block of the game-over blow-up
    std::int32_t camera_intro;   // 2 or 3 while an intro flies
    // The level-end message has shown for this countdown (it shows once, 2.0 .. 2.5 s before the end).
    bool end_message_shown;
    // text.ini, item_1 .. item_n of each section.
    char high_score_texts[1][kTextSlotSize];
    char credit_texts[14][kTextSlotSize];
    char info_texts[14][kTextSlotSize];
    char bonus_texts[30][kTextSlotSize];
    char version_texts[9][kTextSlotSize];
    char panel_texts[3][kTextSlotSize];
    char feature_texts[11][kTextSlotSize];
    char block_texts[15][kTextSlotSize];
    char player_texts[22][kTextSlotSize];
    std::int32_t random_batteries;
    std::int32_t last_random_bonus;
    std::int32_t bonus_countdown;
};

extern CurrentGame g_currentGame;
