// The front end's frame in the Menu and Paused states: the title scene, the menu's input and hover, the
// page with its extras, and the closing lines.
#include "app/game_app.h"
#include "app/title_page_extras.h"
#include "app/title_scene.h"
#include "engine/graphics2d.h"
#include "frontend/config_saves.h"
#include "frontend/menu.h"

void GameApp::ClearDepthOnce() {
    if (device != nullptr && !depth_cleared) {
        device->Clear(0, nullptr, gfx::CLEAR_ZBUFFER, 0, 1.0f, 0);
    }
    depth_cleared = true;
}

bool GameApp::DrawMenuScene() {
    const float dt = frame_time;
    Menu& menu = *g_menu;
    g_graphics2D.UpdateOscillators(dt);
    menu.Animate(dt);
    DrawTitleScene(g_titleScene, ShownScenePage(), dt);

    // An action that started a level or rebuilt the device ends the frame unpresented.
    const std::uint32_t recreations = device_recreations;
    menu.HandleInput();
    menu.HandleHover();
    SaveConfigAfterSliderDrag();
    if (state == GameState::Playing || device_recreations != recreations) {
        return false;
    }
    menu.Draw(dt);

    // The menu may have changed page: the extras follow the page now shown.
    const ScenePage page = ShownScenePage();
    DrawNoticeExtras(page);
    if (page.kind == ScenePageKind::HighScore) {
        DrawHighScoreTable(dt);
    }
    if (page.kind == ScenePageKind::Create) {
        DrawNameEntry(dt);
    }
    DrawLateExtras(page, dt);
    DrawClosingLines(g_titleScene, dt);
    return true;
}
