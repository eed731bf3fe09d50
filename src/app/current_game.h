#pragma once
// The game in progress: level, lives, score, the head-up texts, the end-of-level and game-over timers,
// the camera intro and the interface texts read from text.ini. One zero-initialised global,
// g_currentGame, and the level flow around it.
#include <cstdint>

struct PlayerRecord;

constexpr int kTextSlotSize = 255;

struct CurrentGame {
    // Once per fixed step while playing: the game-over blow-up, the end-of-level countdown and the
    // camera intro of `kind` (0 when none flies).
    void UpdateLevelFlow(float step, int kind);
    // Places the camera at the start pose of intro 2 or 3.
    void StartCameraIntro(int kind);
    // The kind of the random drop due now; renews bonus_countdown with the long interval first.
    std::int32_t ChooseBonusKind();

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

// A new game (from the menu) or the next level of the current pack. A level the pack has no file for
// ends the pack (the end-of-pack page); one whose file does not load says so and returns to the level
// page; a pack whose folder holds no level file says so, changes nothing in the player's record and
// returns to the packs. What the start changed in the record is saved at once.
void StartLevel();
// The first pack present (pack 1 always, packs 2-4 by pack_present) that the player has not completed;
// -1 when every present pack is.
int FirstPackToGoOn(const PlayerRecord& player);
// Decodes the pictures of the current level's frame and background that are kept as files, so that
// the first frame of play after a level start or a long pause does not wait for them.
void PreloadLevelPictures();
// The machine's charged shot as a new game starts it, holding `pieces` (0..3) pieces.
void ResetChargedShot(int pieces);
// The last ball is lost: serve the next or end the game.
void LoseLife();
// The game-over display was ended by the player: the score goes to the high-score table.
void EndGame();
// The end-of-pack page's buttons: the score goes to the high-score table, the pack starts over.
void EndGameAfterPack();
// The level-select page of the current pack, at the page of the highest level reached.
void RefreshLevelSelectPage();
