// The menu's button actions besides the player profiles. They run inside Menu::HandleInput, within the
// frame: one that starts a level or rebuilds the device makes the frame end without presenting.
#include "frontend/menu_actions.h"

#include <cstdio>
#include <cstring>

#include "engine/input_device.h"
#include "frontend/config_saves.h"
#include "frontend/menu.h"
#include "frontend/menu_marks.h"
#include "frontend/settings_file.h"
#include "platform/window/messages.h"
#include "play/world/machine.h"
#include "state/app_state.h"
#include "state/current_game.h"
#include "state/shell.h"

namespace {

bool Shows(const MenuElement* choice, const char* value) {
    return choice != nullptr && std::strcmp(choice->value_text, value) == 0;
}

void ChoosePack(int pack) {
    g_menu->current_page = g_menu->handles.pack_buttons[pack];
    g_app.current_pack = pack;
    RefreshLevelSelectPage();
}

// The position of `name` among the modes of one colour depth; -1 when that depth has no such mode.
int FindMode(const char* name, bool in_32bit) {
    const AppState& app = g_app;
    const int first = in_32bit ? app.mode_count_16 : 0;
    const int end = in_32bit ? app.mode_count : app.mode_count_16;
    for (int i = first; i < end && i < AppState::kMaxModes; ++i) {
        if (std::strcmp(app.mode_names[i], name) == 0) {
            return i;
        }
    }
    return -1;
}

}  // namespace

void RefreshLevelSelectPage() {
    PlayerRecord* player = g_app.CurrentPlayer();
    if (player == nullptr) {
        return;
    }
    const int pack = g_app.PackIndex();
    int level = player->highest_level[pack];
    if (level > 99) {
        level = player->last_level[pack];
    }
    g_currentGame.level = static_cast<std::uint8_t>(level);
    Menu& menu = *g_menu;
    // Every pack's pages share the tile texts: the tile of that number is checked on each.
    for (ListNode<MenuElement>* node = menu.elements->head; node != nullptr; node = node->next) {
        MenuElement& e = *node->value;
        if (e.kind == ElementType::LevelTile) {
            e.check_mark = LevelTileNumber(e.text) == level;
        }
    }
    const int page = level <= 20 ? 0 : level <= 40 ? 1 : level <= 60 ? 2 : level <= 80 ? 3 : 4;
    menu.current_page = menu.handles.level_pages[pack][page];
    menu.ClearHighlights();
}

void OnPlay() {
    const PlayerRecord* player = g_app.CurrentPlayer();
    if (player != nullptr && player->saved_level != 0 && g_app.state != GameState::Paused) {
        g_menu->current_page = g_menu->handles.saved_game_opener;
        return;
    }
    OnStartFresh();
}

void OnStartFresh() {
    if (g_app.PackPresent(1) || g_app.PackPresent(2) || g_app.PackPresent(3)) {
        g_menu->current_page = g_menu->handles.pack_page_opener;
    } else {
        OnChoosePack1();
    }
}

void OnResumeSavedGame() {
    const PlayerRecord* player = g_app.CurrentPlayer();
    if (player == nullptr || player->saved_level == 0) {
        return;
    }
    CurrentGame& game = g_currentGame;
    // The start of a next level adds the 1 again.
    game.level = static_cast<std::uint8_t>(player->saved_level - 1);
    game.score = player->saved_score;
    game.level_start_score = player->saved_score;
    game.shown_score = static_cast<float>(static_cast<std::uint32_t>(player->saved_score));
    g_app.current_pack = player->saved_pack;
    game.lives = static_cast<std::uint8_t>(player->saved_lives);
    g_app.state = GameState::Playing;
    game.new_game = false;
    g_machine.ResetChargedShot(player->saved_charge_pieces);
    g_shell->StartLevel();
}

void OnChoosePack1() {
    ChoosePack(0);
}
void OnChoosePack2() {
    ChoosePack(1);
}
void OnChoosePack3() {
    ChoosePack(2);
}
void OnChoosePack4() {
    ChoosePack(3);
}

void OnLevelTile() {
    if (MoveCheckMarkToHighlight(ElementType::LevelTile, nullptr)) {
        g_shell->StartLevel();
    }
}

void OnStartLevel() {
    g_shell->StartLevel();
}

void OnToMainMenu() {
    g_menu->current_page = nullptr;
}

void OnContinueGame() {
    PlayerRecord* player = g_app.CurrentPlayer();
    if (player == nullptr) {
        return;
    }
    const int pack = FirstPackToGoOn(*player);
    if (pack >= 0) {
        g_currentGame.level = 0;
        player->saved_pack = pack;
        g_app.current_pack = pack;
        g_app.state = GameState::Playing;
        g_currentGame.new_game = false;
        g_shell->StartLevel();
    }
}

void OnContinue() {
    // Back to what the pause interrupted, the game or the editor, as the pause keys do.
    if (g_app.state == GameState::Paused) {
        g_shell->TogglePause();
    }
}

void OnOpenEditor() {
    // The game is gone from here on: continuing would run an emptied field.
    g_menu->ShowContinue(false);
    g_shell->OpenEditor();
}

void OnImageLink() {
    window::PostMessage(g_app.window, window::WM_COMMAND, kCommandImageLink, 0);
}

void OnGraphicsBack() {
    AppState& app = g_app;
    app.windowed = app.applied_windowed;
    app.mode_index = app.applied_mode_index;
    app.has_32bit_modes = app.applied_has_32bit_modes;
    // The colour depth is not reverted: the choice keeps showing it.
    ShowDisplaySettings();
    g_menu->current_page = g_menu->handles.options_opener;
}

void OnApplyDisplay() {
    AppState& app = g_app;
    const MenuHandles& h = g_menu->handles;
    g_menu->ShowContinue(false);
    app.windowed = !Shows(h.window_choice, g_menu->Text(MenuSection::fullscreen, 1));
    app.use_32bit_colour = !Shows(h.depth_choice, "16");
    if (h.mode_choice != nullptr) {
        const int mode = FindMode(h.mode_choice->value_text, app.use_32bit_colour && app.has_32bit_modes);
        if (mode >= 0) {
            app.mode_index = mode;
        }
    }
    if (app.mode_index == app.applied_mode_index && app.windowed == app.applied_windowed &&
        app.has_32bit_modes == app.applied_has_32bit_modes) {
        SaveConfigAfterChange();  // the colour depth may still have changed
        return;
    }
    if (app.state == GameState::Paused && g_menu->current_page == h.graphics_opener) {
        // Leaving the paused game asks first: the apply page's confirm runs this again.
        g_menu->current_page = h.apply_opener;
        g_input.SetMouseMode(false);
        return;
    }
    g_menu->current_page = h.graphics_opener;
    g_input.SetMouseMode(false);
    app.state = GameState::Menu;
    g_currentGame.new_game = true;
    g_shell->RecreateDevice();
    ApplyDisplaySettingsToMenu();
    SaveConfigAfterChange();
}

void OnExitConfirm() {
    g_input.ShareDevices();
    // A settings file that cannot be written shows its message; the game quits all the same.
    SaveConfig("config.cf4");
    g_app.quit_requested = true;
}
