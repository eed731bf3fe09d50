#pragma once
// The elements the game names, kept by the builder: callers use these instead of looking texts up, so a
// page is found even when its menu.ini text is empty or repeated.

class MenuElement;

struct MenuHandles {
    // Root page.
    MenuElement* saved_game_opener = nullptr;   // [main] header
    MenuElement* pack_page_opener = nullptr;    // [main] item_1, the play button
    MenuElement* options_opener = nullptr;      // [main] item_2
    MenuElement* help_opener = nullptr;         // [main] item_3
    MenuElement* high_scores_opener = nullptr;  // [main] item_4
    MenuElement* exit_opener = nullptr;         // [main] item_5
    MenuElement* continue_button = nullptr;     // [main] item_6
    MenuElement* editor_button = nullptr;       // [main] item_7, null without the editor
    MenuElement* players_opener = nullptr;      // [main] item_8
    MenuElement* image_link = nullptr;          // null when a link image is missing

    // The pack page's buttons, each the opener of its pack's first level page; the end-of-pack page.
    MenuElement* pack_buttons[4] = {};
    MenuElement* end_of_pack_opener = nullptr;  // [last_game] header
    MenuElement* end_of_pack_buttons[3] = {};   // [continue_game] item_1 .. item_3
    // The opener of level page k (0..4) of pack p (0..3); null for an absent pack.
    MenuElement* level_pages[4][5] = {};

    // Players.
    MenuElement* create_button = nullptr;       // [players] item_1, the create page's opener
    MenuElement* delete_button = nullptr;       // [players] item_2, the delete page's opener
    MenuElement* create_info_opener = nullptr;  // [create] item_2

    // Options.
    MenuElement* graphics_opener = nullptr;   // [options] item_1
    MenuElement* controls_opener = nullptr;   // [options] item_2
    MenuElement* audio_opener = nullptr;      // [options] item_3
    MenuElement* apply_opener = nullptr;      // [graphics] item_4
    MenuElement* window_choice = nullptr;     // [graphics] item_1
    MenuElement* mode_choice = nullptr;       // [graphics] item_2
    MenuElement* depth_choice = nullptr;      // [graphics] item_3
    MenuElement* music_slider = nullptr;      // [audio] item_1
    MenuElement* sound_slider = nullptr;      // [audio] item_2
    MenuElement* key_speed_slider = nullptr;  // [controls] item_1
    MenuElement* mouse_slider = nullptr;      // [controls] item_2

    // The openers of the seven help pages in their order.
    MenuElement* help_pages[7] = {};
};
