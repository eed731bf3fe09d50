#include "frontend/game_end.h"

#include <cstdio>

#include "engine/input_device.h"
#include "frontend/config_saves.h"
#include "frontend/high_score_table.h"
#include "frontend/menu.h"
#include "state/app_state.h"
#include "state/current_game.h"

namespace {

void SaveScoreToHighScores() {
    HighScoreTable& table = g_highScores;
    table.Load("HighScores.dat", static_cast<std::uint32_t>(g_currentGame.score));
    if (table.inserted_row == -1) {
        return;
    }
    const PlayerRecord* player = g_app.CurrentPlayer();
    std::snprintf(table.names[table.inserted_row], sizeof table.names[0], "%.*s",
                  static_cast<int>(sizeof table.names[0] - 1), player != nullptr ? player->name : "");
    table.Save("HighScores.dat");
}

}  // namespace

void EndGame() {
    g_currentGame.game_over = false;
    g_menu->current_page = g_menu->handles.high_scores_opener;
    SaveScoreToHighScores();
    g_app.state = GameState::Menu;
    g_input.SetMouseMode(false);
    g_menu->ShowContinue(false);
}

void EndGameAfterPack() {
    g_menu->current_page = g_menu->handles.high_scores_opener;
    SaveScoreToHighScores();
    g_menu->ShowContinue(false);
    if (PlayerRecord* player = g_app.CurrentPlayer()) {
        player->last_level[g_app.PackIndex()] = 1;
        player->saved_level = 0;
        SaveConfigAfterChange();
    }
}
