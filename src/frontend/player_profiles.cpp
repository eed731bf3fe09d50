// The players page's callbacks. The records and the page's entries change together: creation appends one
// of each, deletion compacts the records and rebuilds every entry. An entry's record is its id minus the
// id of the page's first entry.
#include "frontend/player_profiles.h"

#include <cstdint>
#include <cstdio>

#include "frontend/config_saves.h"
#include "frontend/high_score_table.h"
#include "frontend/menu.h"
#include "frontend/menu_marks.h"
#include "state/app_state.h"
#include "state/current_game.h"

namespace {

MenuElement* PlayersPage() {
    return g_menu->handles.players_opener;
}

// Creating is possible while a record is free.
void SetCreateButton() {
    if (MenuElement* button = g_menu->handles.create_button) {
        g_menu->SetDisabled(button, g_app.last_player_index >= kPlayerCount - 1);
    }
}

MenuElement* AddPlayerEntry(int record) {
    return g_menu->AddNamedElement(g_app.players[record].name, PlayersPage(), OnPlayerEntry,
                                   ElementType::PlayerEntry, 0.0f, 0.0f, -200.0f, 1.0f, true, nullptr, true);
}

MenuElement* EntryOf(int record) {
    const std::int32_t first = g_menu->FirstPlayerEntryId(PlayersPage());
    return first != 0 && record >= 0 ? g_menu->FindPlayerEntry(first + record) : nullptr;
}

// The record of the marked entry. With no entry marked (a damaged settings file can name a current
// player that has none) the first one stands in; -1 when there is no profile.
int MarkedRecord() {
    const std::int32_t first = g_menu->FirstPlayerEntryId(PlayersPage());
    const std::int32_t checked = g_menu->CheckedPlayerEntryId(PlayersPage());
    const int record = checked != 0 ? checked - first : 0;
    const int last = g_app.last_player_index;
    if (record < 0 || record > last) {
        return last >= 0 ? 0 : -1;
    }
    return record;
}

void StartValues(PlayerRecord& p) {
    for (int pack = 0; pack < 4; ++pack) {
        p.last_level[pack] = 1;
        p.highest_level[pack] = 1;
        p.pack_completed[pack] = 0;
    }
    p.saved_score = 0;
    p.saved_pack = 0;
    p.saved_level = 0;
    p.saved_lives = 0;
    p.saved_charge_pieces = 0;
}

// The profile being deleted is the one playing: its game ends, and the score of a game in progress
// enters the high-score table under its name.
void EndGameOfDeletedProfile(const PlayerRecord& deleted) {
    AppState& app = g_app;
    g_currentGame.game_over = false;
    g_menu->ShowContinue(false);
    // Over the editor the score is a stale one: only a paused game's counts.
    if (app.state == GameState::Paused && app.paused_from == GameState::Playing) {
        HighScoreTable& table = g_highScores;
        table.Load("HighScores.dat", static_cast<std::uint32_t>(g_currentGame.score));
        if (table.inserted_row != -1) {
            std::snprintf(table.names[table.inserted_row], sizeof table.names[0], "%.*s",
                          static_cast<int>(sizeof table.names[0] - 1), deleted.name);
            table.Save("HighScores.dat");
        }
    }
    // Resumed, the game would write its progress into whichever record now holds this index.
    if (app.state == GameState::Paused) {
        app.state = GameState::Menu;
    }
    g_currentGame.new_game = true;
}

// Closes the gap of the deleted record; the previous player follows its record (0 when it was the one
// deleted).
void CompactRecords(int deleted, bool previous_deleted) {
    AppState& app = g_app;
    PlayerRecord kept[kPlayerCount] = {};
    int count = 0;
    int previous = 0;
    for (int record = 0; record <= app.last_player_index; ++record) {
        if (record == deleted) {
            continue;
        }
        if (record == app.previous_player && !previous_deleted) {
            previous = count;
        }
        kept[count++] = app.players[record];
    }
    for (int record = 0; record < kPlayerCount; ++record) {
        app.players[record] = kept[record];
    }
    app.last_player_index = count - 1;
    app.previous_player = previous;
}

}  // namespace

bool CreatePageShown() {
    return g_menu != nullptr && g_menu->current_page != nullptr &&
           g_menu->current_page == g_menu->handles.create_button;
}

bool PlayersPagesShown() {
    if (g_menu == nullptr || g_menu->current_page == nullptr) {
        return false;
    }
    const MenuHandles& h = g_menu->handles;
    const MenuElement* page = g_menu->current_page;
    return page == h.players_opener || page == h.create_button || page == h.delete_button ||
           page == h.create_info_opener;
}

void OnOpenPlayers() {
    AppState& app = g_app;
    SetCreateButton();
    g_menu->UncheckAll();
    if (MenuElement* entry = EntryOf(app.current_player)) {
        entry->check_mark = true;
    }
    app.previous_player = app.current_player;
    g_menu->current_page = PlayersPage();
}

void OnCreatePlayer() {
    AppState& app = g_app;
    SetCreateButton();
    if (app.last_player_index < kPlayerCount - 1) {
        // The name is not cleared: one typed and cancelled before shows again.
        app.current_player = app.last_player_index + 1;
        g_menu->current_page = g_menu->handles.create_button;
    }
}

void OnCreateConfirm() {
    AppState& app = g_app;
    const int record = app.current_player;
    if (record != app.last_player_index + 1 || record >= kPlayerCount) {
        return;  // only the free record the create page opened on is created
    }
    PlayerRecord& player = app.players[record];
    const bool named = player.name[0] != '\0';
    if (named) {
        app.last_player_index = record;
        StartValues(player);
        MenuElement* entry = AddPlayerEntry(record);
        g_menu->UncheckAll();
        if (entry != nullptr) {
            entry->check_mark = true;
        }
        SaveConfigAfterChange();
    }
    SetCreateButton();
    if (!named) {
        g_menu->current_page = g_menu->handles.create_info_opener;
    } else {
        g_menu->current_page = record == 0 ? nullptr : PlayersPage();
    }
}

void OnCreateCancel() {
    g_menu->current_page = g_app.last_player_index == -1 ? g_menu->handles.create_info_opener : PlayersPage();
}

void OnDeletePlayer() {
    g_app.current_player = MarkedRecord();
    g_menu->current_page = g_menu->handles.delete_button;
}

void OnDeleteConfirm() {
    AppState& app = g_app;
    if (app.last_player_index >= 0 && app.current_player >= 0) {
        const int deleted = MarkedRecord();
        const bool active = app.previous_player == app.current_player;
        if (active) {
            EndGameOfDeletedProfile(app.players[deleted]);
        }
        app.players[deleted] = PlayerRecord{};
        CompactRecords(deleted, active);
        while (g_menu->RemovePlayerEntry(PlayersPage())) {
        }
        for (int record = 0; record <= app.last_player_index; ++record) {
            AddPlayerEntry(record);
        }
        g_menu->current_page = PlayersPage();
        SetCreateButton();
        app.current_player = 0;
        if (MenuElement* first = EntryOf(0)) {
            first->check_mark = true;
        }
        SaveConfigAfterChange();
    }
    if (app.last_player_index < 0) {
        OnCreatePlayer();
    }
}

void OnPlayerEntry() {
    if (MoveCheckMarkToHighlight(ElementType::PlayerEntry, PlayersPage())) {
        OnPlayersOk();
    }
}

void OnPlayersOk() {
    AppState& app = g_app;
    app.current_player = MarkedRecord();
    g_menu->current_page = nullptr;
    if (app.current_player != app.previous_player) {
        // A paused game of the previous profile is left; its saved game stays in its record.
        g_currentGame.game_over = false;
        g_menu->ShowContinue(false);
        app.state = GameState::Menu;
    }
    SaveConfigAfterChange();
}

void OnPlayersCancel() {
    AppState& app = g_app;
    // A profile made on the way stood as the current one: the file follows the choice back.
    const bool changed = app.current_player != app.previous_player;
    app.current_player = app.previous_player;
    g_menu->current_page = nullptr;
    if (changed) {
        SaveConfigAfterChange();
    }
}
