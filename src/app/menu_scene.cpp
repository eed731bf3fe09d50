// The front end's frame in the Menu and Paused states: the menu's input and hover, the page, and the
// extras of the high-score and create pages.
#include "app/game_app.h"
#include "engine/graphics2d.h"
#include "frontend/menu.h"

bool GameApp::DrawMenuScene() {
    const float dt = frame_time;
    Menu& menu = *g_menu;
    g_graphics2D.UpdateOscillators(dt);
    menu.Animate(dt);

    // TODO(title-scene issue): the sky, the clouds, the builder plane's pass, the logo, the animated icon,
    // the blade, the page background and the edition logos.

    // An action that started a level or rebuilt the device ends the frame unpresented.
    const std::uint32_t recreations = device_recreations;
    menu.HandleInput();
    menu.HandleHover();
    if (state == GameState::Playing || device_recreations != recreations) {
        return false;
    }
    menu.Draw(dt);

    const MenuElement* page = menu.current_page;
    // TODO(title-scene issue): the greeting and the notices of the root, end-of-pack, saved-game, create,
    // create-info, delete and apply pages, and the help pages' texts and models.
    if (page != nullptr && page == menu.handles.high_scores_opener) {
        DrawHighScoreTable(dt);
    }
    if (page != nullptr && page == menu.handles.create_button) {
        DrawNameEntry(dt);
    }
    // TODO(title-scene issue): the paused notice, the version line, the notice line and the fade-in.
    return true;
}
