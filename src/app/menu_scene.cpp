// The menu frame: the title scene, the menu page over it and the page's extras.
#include "app/game_app.h"
#include "app/help_pages.h"
#include "app/menu_page_extras.h"
#include "app/title_scene.h"
#include "engine/graphics2d.h"

bool GameApp::DrawMenuScene() {
    const float dt = frame_time;
    g_graphics2D.UpdateOscillators(dt);
    // TODO(menu issue): g_menu->Animate(dt).
    DrawTitleScene(g_titleScene, ShownScenePage(), dt);

    // TODO(menu issue): g_menu->HandleInput, then g_menu->HandleHover; when either started play (or
    // rebuilt the device), return false at once so the frame ends its scene unpresented. Then
    // g_menu->Draw(dt).
    if (state == GameState::Playing) {
        return false;
    }

    // The menu may have changed page: the extras follow the page now shown.
    const ScenePage page = ShownScenePage();
    DrawNoticeExtras(page);
    // TODO(menu issue): DrawHighScoreTable on the high-score page, DrawNameEntry on the create page.
    DrawLateExtras(page, dt);
    DrawClosingLines(g_titleScene, dt);
    return true;
}
