// A screenshot of every menu page, headless on the generated data: the game starts as the entry starts
// it, reaches the menu, and each page is opened through the menu's handles and drawn for a few frames.
// The root page and a help page are also taken at 800 x 600, and the cost of a frame on three pages is
// printed.
// Usage: menu_pages [OUT_FOLDER [GAME_FOLDER]]
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "../replay/replay_session.h"
#include "frontend/high_score_table.h"

namespace {

struct Page {
    const char* file;
    MenuElement* opener;
};

// False when the picture could not be written.
bool Shoot(replay::Session& session, const std::string& folder, const char* file, MenuElement* page) {
    g_menu->current_page = page;
    g_menu->ClearHighlights();
    for (int f = 0; f < 3; ++f) {
        session.RunFrame();
    }
    const std::string path = folder + "/" + file + ".png";
    const bool wrote = session.Screenshot(path);
    std::printf("%s %s\n", wrote ? "wrote" : "could not write", path.c_str());
    return wrote;
}

// The cost of the page's frames once it stands: the process's CPU time (all threads) and the wall time.
void Measure(replay::Session& session, const char* what, MenuElement* page) {
    g_menu->current_page = page;
    const std::size_t frames = 100;
    for (std::size_t f = 0; f < frames; ++f) {
        session.RunFrame();
    }
    std::printf("%s\n  %s  %s", what, replay::FrameCost("cpu ms", session.cpu_ms, frames).c_str(),
                replay::FrameCost("wall ms", session.frame_ms, frames).c_str());
}

}  // namespace

int main(int argc, char** argv) {
    // The shell's folder: the game would take a relative one from its own working folder.
    const std::string folder = std::filesystem::absolute(argc > 1 ? argv[1] : "menu-pages").string();
    const std::string game_dir = argc > 2 ? argv[2] : KORVALINTH_GAME_DIR;
    std::filesystem::create_directories(folder);
    os::SetMessageBoxesVisible(false);
    replay::Session session;
    std::string error;
    // Level 23 reached: page 2 of each pack shows playable and locked tiles.
    replay::PrepareMenuStart(23);
    if (!session.Boot(game_dir, true, error, 50.0)) {
        std::fprintf(stderr, "menu_pages: %s\n", error.c_str());
        return 1;
    }
    replay::FinishMenuStart();
    for (int f = 0; f < 60 && g_gameApp.state != GameState::Menu; ++f) {
        session.RunFrame();
    }
    // The pointer off every element, so that no hover highlight is taken; the menu's fade from black runs
    // out first.
    replay::MoveMouseTo(1000, 20, *session.mouse);
    for (int f = 0; f < 40; ++f) {
        session.RunFrame();
    }

    // A table to look at; reading the file is not this tool's business.
    for (int i = 0; i < HighScoreTable::kRows; ++i) {
        std::snprintf(g_highScores.names[i], sizeof g_highScores.names[i], "Player %d", i + 1);
        std::snprintf(g_highScores.scores[i], sizeof g_highScores.scores[i], "%d", 50000 - 4000 * i);
    }
    g_highScores.inserted_row = 2;

    const MenuHandles& h = g_menu->handles;
    // The end-of-pack page as the level flow shows it while a pack is left to play.
    if (h.end_of_pack_buttons[2] != nullptr) {
        h.end_of_pack_buttons[2]->visible = false;
    }
    std::strcpy(g_gameApp.players[0].name, "Replay");
    int failed = 0;
    const Page pages[] = {
        {"root", nullptr},
        {"players", h.players_opener},
        {"create", h.create_button},
        {"delete", h.delete_button},
        {"create_info", h.create_info_opener},
        {"saved_game", h.saved_game_opener},
        {"end_of_pack", h.end_of_pack_opener},
        {"packs", h.pack_page_opener},
        {"options", h.options_opener},
        {"graphics", h.graphics_opener},
        {"apply", h.apply_opener},
        {"audio", h.audio_opener},
        {"controls", h.controls_opener},
        {"exit", h.exit_opener},
        {"high_scores", h.high_scores_opener},
    };
    for (const Page& page : pages) {
        failed += !Shoot(session, folder, page.file, page.opener);
    }
    for (int i = 0; i < 7; ++i) {
        failed += !Shoot(session, folder, ("help_" + std::to_string(i + 1)).c_str(), h.help_pages[i]);
    }
    for (int p = 0; p < 4; ++p) {
        for (int k = 0; k < 5; ++k) {
            if (h.level_pages[p][k] != nullptr) {
                const std::string name =
                    "levels_pack" + std::to_string(p + 1) + "_page" + std::to_string(k + 1);
                failed += !Shoot(session, folder, name.c_str(), h.level_pages[p][k]);
            }
        }
    }

    Measure(session, "root page", nullptr);
    Measure(session, "level page (pack 1, page 2)", h.level_pages[0][1]);
    Measure(session, "high-score page", h.high_scores_opener);

    // The root page again after a change to 800 x 600.
    GameApp& app = g_gameApp;
    for (int i = 0; i < app.mode_count; ++i) {
        if (std::strcmp(app.mode_names[i], "800x600") == 0) {
            app.mode_index = i;
            break;
        }
    }
    app.RecreateDevice();
    ApplyDisplaySettingsToMenu();
    failed += !Shoot(session, folder, "root_800x600", nullptr);
    // A page over the field picture, whose sky is drawn around it, at a scale other than 1.
    failed += !Shoot(session, folder, "help_2_800x600", h.help_pages[1]);
    std::printf("interface scale %.5f x %.5f, top %.2f\n", app.ui_scale_x, app.ui_scale_y, g_menu->top_y);
    return failed == 0 ? 0 : 1;
}
