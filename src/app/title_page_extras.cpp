/*
 * Writes the extra texts of single menu pages over the title scene, in two passes that each pick
 * by page kind. The strings come from the game's loaded text tables and the current player's
 * record; nothing is kept between frames. Positions are in design units of a 1024 by 768 screen
 * and are multiplied by the interface scale just before drawing. The second pass also runs the
 * help pages, clearing depth first where they show models.
 */
#include "app/title_page_extras.h"

#include <cstdio>

#include "app/game_app.h"
#include "app/help_pages.h"
#include "engine/graphics2d.h"
#include "frontend/menu.h"
#include "state/current_game.h"

namespace {

constexpr gfx::Color kWhite = 0xFFFFFFFF;
constexpr gfx::Color kPale = 0xFFFFFFBB;
constexpr gfx::Color kYellow = 0xFFFFFF00;

// A centred text at design height y.
void Centred(const char* text, float y, float scale, gfx::Color colour) {
    // Both scales are read on each call; at 1.25 the middle, 512, lands on pixel 640.
    const float ux = g_gameApp.ui_scale_x;
    const float uy = g_gameApp.ui_scale_y;
    g_graphics2D.DrawText(text, 512.0f * ux, y * uy, true, scale * ux, scale * uy, colour);
}

// Items count from 1 and are not range-checked, so item 0 would read before the array.
const char* PlayerText(int item) {
    return g_currentGame.player_texts[item - 1];
}

void DrawEndOfPackLines(const PlayerRecord& player) {
    Centred(PlayerText(13), 335.0f, 0.9f, kWhite);
    const int next = FirstPackToGoOn(player);
    // A negative index means no pack is left to go on to, so the closing texts replace the
    // question.
    if (next < 0) {
        Centred(PlayerText(16), 370.0f, 0.8f, kWhite);
        Centred(PlayerText(19), 410.0f, 0.8f, kPale);
        return;
    }
    // Pack indexes start at 0 and menu items at 1: pack 0 takes item 1.
    const char* done = g_menu->Text(MenuSection::levels_pack, g_gameApp.current_pack + 1);
    const char* go_on = g_menu->Text(MenuSection::levels_pack, next + 1);
    // Every part is at most 254 characters: the lines are never cut.
    char line[800];
    if (g_gameApp.english) {
        std::snprintf(line, sizeof line, "%.254s %.254s!", PlayerText(14), done);
    } else {
        std::snprintf(line, sizeof line, "%.254s %.254s %.254s!", PlayerText(14), done, PlayerText(18));
    }
    Centred(line, 370.0f, 0.9f, kWhite);
    if (g_gameApp.english) {
        std::snprintf(line, sizeof line, "%.254s %.254s?", PlayerText(17), go_on);
    } else {
        // The longest of the four forms: 3 * 254 characters, 5 of punctuation and spaces and the
        // final zero make 768 of the 800 bytes.
        std::snprintf(line, sizeof line, "%.254s (%.254s %.254s)?", PlayerText(17), go_on, PlayerText(18));
    }
    Centred(line, 410.0f, 0.8f, kPale);
}

}  // namespace

void DrawNoticeExtras(const ScenePage& page) {
    const PlayerRecord* player = g_gameApp.CurrentPlayer();
    switch (page.kind) {
        case ScenePageKind::Root:
            if (player != nullptr) {
                // Texts are at most 254 characters and names 127: the line is never cut.
                char line[400];
                // No space stands between the two parts, so any gap must come from the text
                // itself.
                std::snprintf(line, sizeof line, "%.254s%.127s!", PlayerText(1), player->name);
                Centred(line, 280.0f, 0.75f, kYellow);
            }
            break;
        case ScenePageKind::EndOfPack:
            if (player != nullptr) {
                DrawEndOfPackLines(*player);
            }
            break;
        case ScenePageKind::SavedGame:
            Centred(PlayerText(20), 340.0f, 0.8f, kWhite);
            Centred(PlayerText(21), 370.0f, 0.8f, kWhite);
            Centred(PlayerText(22), 410.0f, 0.8f, kPale);
            break;
        case ScenePageKind::Create:
            Centred(PlayerText(4), 320.0f, 0.8f, kWhite);
            break;
        case ScenePageKind::CreateInfo:
            Centred(PlayerText(2), 320.0f, 0.8f, kWhite);
            Centred(PlayerText(3), 350.0f, 0.8f, kWhite);
            break;
        default:
            break;
    }
}

void DrawLateExtras(const ScenePage& page, float dt) {
    const PlayerRecord* player = g_gameApp.CurrentPlayer();
    if (page.kind == ScenePageKind::Delete && player != nullptr) {
        Centred(player->name, 320.0f, 1.0f, kWhite);
    }
    if (page.kind == ScenePageKind::Apply) {
        Centred(PlayerText(5), 320.0f, 0.8f, kWhite);
        Centred(PlayerText(6), 350.0f, 0.8f, kWhite);
    }
    // The help pages of capsules, flying objects and blocks show models.
    if (page.kind >= ScenePageKind::HelpBonuses1 && page.kind <= ScenePageKind::HelpBlocks) {
        // Must come before DrawHelpPage, or depth left by earlier 3-D drawing could hide the
        // models.
        g_gameApp.ClearDepthOnce();
    }
    DrawHelpPage(page, dt);
    if (g_gameApp.state == GameState::Paused && page.kind == ScenePageKind::Root) {
        const float ux = g_gameApp.ui_scale_x;
        const float uy = g_gameApp.ui_scale_y;
        const char* pause = g_currentGame.version_texts[5];
        // The two copies stand 311 units either side of the middle: 512 - 311 = 201 and 512 + 311
        // = 823.
        g_graphics2D.DrawMenuText(true, true, pause, 201.0f * ux, 100.0f * uy, true, ux, uy, kWhite);
        g_graphics2D.DrawMenuText(true, true, pause, 823.0f * ux, 100.0f * uy, true, ux, uy, kWhite);
    }
}
