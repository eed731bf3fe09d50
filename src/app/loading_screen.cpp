// The fade from the finished loading picture to the menu on the first frames of the main loop.
#include "app/loading_screen.h"

#include "app/game_app.h"
#include "engine/graphics2d.h"
#include "engine/input_device.h"
#include "engine/loading_picture.h"
#include "frontend/player_profiles.h"

float g_loadingFadeLevel = 255.0f;

namespace {

constexpr float kFadeRate = 500.0f;    // grey levels per second
constexpr float kFadeSeconds = 0.75f;  // from the first fade frame to the menu

}  // namespace

void GameApp::RunLoadingFade() {
    if (!fade_started) {
        // However long the first frame took, the fade starts from here.
        fade_started = true;
        frame_time = 0.0f;
        fade_timer = 0.0f;
    }
    fade_timer += frame_time;
    if (fade_timer > kFadeSeconds) {
        state = GameState::Menu;
        // The loading sky shows again only if the device is rebuilt: its pixels need not wait.
        if (g_graphics2D.load_sky != nullptr) {
            g_graphics2D.load_sky->MarkIdle();
        }
        g_input.SetMouseMode(false);
        if (current_player == -1) {
            OnCreatePlayer();  // the menu opens on the page that creates a player
        }
        return;
    }
    g_loadingFadeLevel -= kFadeRate * frame_time;
    if (g_loadingFadeLevel < 0.0f) {
        g_loadingFadeLevel = 0.0f;
    }
    const gfx::Color colour = GreyColour(static_cast<int>(g_loadingFadeLevel));
    const LoadingLayout l(current_mode);
    Graphics2D& g = g_graphics2D;
    g.DrawSprite(g.load_sky, 0.0f, 0.0f, l.sx, l.sy, colour);
    g.DrawSprite(g.load_picture, l.Picture().x, l.Picture().y, l.sx, l.sy, colour);
    g.DrawSpriteRotated(g.load_bar, l.Bar().x, l.Bar().y, l.sx, l.sy, colour, 256.0f, 32.0f, 0, 1, 0.0f);
    g.DrawSprite(g.developer_logo, l.DeveloperLogo().x, l.DeveloperLogo().y, l.sx / 2.0f, l.sy / 2.0f,
                 colour);
    g.DrawSprite(g.publisher_logo, l.PublisherLogo().x, l.PublisherLogo().y, l.sx / 2.0f, l.sy / 2.0f,
                 colour);
}
