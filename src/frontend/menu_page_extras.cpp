// What two pages show besides their elements: the name being typed on the create page and the
// high-score table.
#include <cstdlib>

#include "engine/graphics2d.h"
#include "frontend/high_score_table.h"
#include "frontend/menu.h"
#include "state/app_state.h"

namespace {

float g_cursorAlpha = 0.0f;
float g_cursorAlphaDirection = 1.0f;

}  // namespace

void DrawNameEntry(float dt) {
    // The alpha runs up and down between 0 and 255, taking 0.425 units of dt each way. This
    // happens before the page test, so the blink goes on while other pages are shown.
    g_cursorAlpha += g_cursorAlphaDirection * dt * 600.0f;
    if (g_cursorAlpha > 255.0f) {
        g_cursorAlpha = 255.0f;
        g_cursorAlphaDirection = -1.0f;
    } else if (g_cursorAlpha < 0.0f) {
        g_cursorAlpha = 0.0f;
        g_cursorAlphaDirection = 1.0f;
    }
    const Menu& m = *g_menu;
    const AppState& app = g_app;
    // The player index is checked here because it selects the name below.
    if (m.current_page == nullptr || m.current_page != m.handles.create_button || app.current_player < 0 ||
        app.current_player >= kPlayerCount) {
        return;
    }
    Graphics2D& g = g_graphics2D;
    const char* name = app.players[app.current_player].name;
    // The name is drawn at 0.95 scale around x 512, so half its drawn width, 0.475 of this value,
    // leads to its right end.
    const float width = g.GetTextWidth(name);
    // The clamping above keeps this within one byte, as the shift into the colour's top byte
    // requires.
    const auto alpha = static_cast<std::uint32_t>(g_cursorAlpha);
    // The cursor stands right after the centred name.
    g.DrawText("_", (0.475f * width + 512.0f) * m.scale_x, 400.0f * m.scale_y, false, 0.95f * m.scale_x,
               0.95f * m.scale_y, (alpha << 24) | 0x00FFFFFFu);
    g.DrawText(name, 512.0f * m.scale_x, 400.0f * m.scale_y, true, 0.95f * m.scale_x, 0.95f * m.scale_y,
               0xFFFFFFFFu);
}

void DrawHighScoreTable(float dt) {
    const Menu& m = *g_menu;
    Graphics2D& g = g_graphics2D;
    const HighScoreTable& table = g_highScores;
    const auto width = static_cast<float>(g_app.current_mode.width);
    for (int i = 0; i < HighScoreTable::kRows; ++i) {
        // Rows are 80 apart before the 0.46 factor, so 36.8 design units on screen; the first
        // panel stands at 289.8.
        const float row = static_cast<float>(80 * i);
        g.DrawSprite(g.panel_back, 262.0f * m.scale_x, (630.0f + row) * 0.46f * m.scale_y, m.scale_x,
                     m.scale_y, 0xFFFFFFFFu);
        // White fading to yellow down the table.
        const gfx::Color colour = 0xFFFFFF00u + static_cast<std::uint32_t>(255 - 10 * i);
        // The text starts 12 * 0.46, about 5.5 units, below the top of its panel.
        const float y = (642.0f + row) * 0.46f * m.scale_y;
        // At a width of 1024 the names start at about x 286 and the scores at about 638.
        const float name_x = 0.46f * width - 185.0f * m.scale_x;
        const float score_x = 0.46f * width + 167.0f * m.scale_x;
        const float s = 0.95f;
        // Only the row matching inserted_row takes the pulsing path; if no index matches, the
        // whole table is drawn plainly.
        if (i == table.inserted_row) {
            // The new row pulses; its name only once a score was placed there.
            if (std::atoi(table.scores[i]) != 0) {
                g.DrawMenuText(true, false, table.names[i], name_x, y, false, s * m.scale_x, s * m.scale_y,
                               colour);
            }
            g.DrawMenuText(true, false, table.scores[i], score_x, y, false, s * m.scale_x, s * m.scale_y,
                           colour);
        } else {
            g.DrawText(table.names[i], name_x, y, false, s * m.scale_x, s * m.scale_y, colour);
            g.DrawText(table.scores[i], score_x, y, false, s * m.scale_x, s * m.scale_y, colour);
        }
    }
}
