// The loading picture (sky, picture, bar, the two logos), one whole frame of it per loading step, and
// the fade from the finished picture to the menu on the first frames of the main loop.
#include "app/loading_screen.h"

#include "app/application.h"
#include "app/game_app.h"
#include "engine/graphics2d.h"
#include "engine/input_device.h"
#include "frontend/player_profiles.h"
#include "platform/gfx/sprite.h"
#include "platform/os/memory.h"

float g_loadingFadeLevel = 255.0f;

namespace {

constexpr float kFadeRate = 500.0f;    // grey levels per second
constexpr float kFadeSeconds = 0.75f;  // from the first fade frame to the menu
constexpr float kPictureWidth = 256.0f;
constexpr float kBarHeight = 32.0f;
constexpr float kLogoSize = 184.0f;

// Where the parts of the loading picture go on a screen of W x H pixels.
struct LoadingLayout {
    explicit LoadingLayout(const gfx::DisplayMode& mode)
        : w(static_cast<float>(mode.width)),
          h(static_cast<float>(mode.height)),
          sx(w / 1024.0f),
          sy(h / 768.0f) {}
    gfx::Vec2 Picture() const { return {(w - kPictureWidth * sx) * 0.52f, (h - 276.0f * sy) * 0.5f}; }
    gfx::Vec2 Bar() const { return {(w - kPictureWidth * sx) * 0.52f, (h - kBarHeight * sy) * 0.6f}; }
    gfx::Vec2 DeveloperLogo() const { return {(w - kLogoSize * sx) * 0.097f, (h - kLogoSize * sy) * 0.9f}; }
    gfx::Vec2 PublisherLogo() const { return {(w - kLogoSize * sx) * 0.9f, (h - kLogoSize * sy) * 0.9f}; }

    float w, h, sx, sy;
};

void Draw(gfx::Sprite* sprite, gfx::Texture* texture, const gfx::Rect* source, gfx::Vec2 at,
          gfx::Vec2 scaling, gfx::Color colour) {
    if (texture != nullptr) {
        sprite->Draw(texture, source, &scaling, nullptr, 0.0f, &at, colour);
    }
}

}  // namespace

void Application::DrawLoadingScreen(gfx::Sprite* sprite, gfx::Texture* load_picture, gfx::Texture* load_bar,
                                    gfx::Texture* load_sky, gfx::Texture* developer_logo,
                                    gfx::Texture* publisher_logo, int step, int grey) {
    if (sprite == nullptr) {
        return;
    }
    const LoadingLayout l(current_mode);
    const gfx::Color colour = GreyColour(grey);
    const gfx::Vec2 scale{l.sx, l.sy};
    const gfx::Vec2 logo_scale{l.sx / 2.0f, l.sy / 2.0f};
    Draw(sprite, load_sky, nullptr, {0.0f, 0.0f}, scale, colour);
    const gfx::Rect picture{0, 0, 256, 192};
    Draw(sprite, load_picture, &picture, l.Picture(), scale, colour);
    const gfx::Rect empty_bar{0, 0, 256, 32};
    Draw(sprite, load_bar, &empty_bar, l.Bar(), scale, colour);
    if (LoadingBarWidth(step) > 0) {
        const gfx::Rect filled{0, 32, LoadingBarWidth(step), 64};
        Draw(sprite, load_bar, &filled, l.Bar(), scale, colour);
    }
    Draw(sprite, developer_logo, nullptr, l.DeveloperLogo(), logo_scale, colour);
    Draw(sprite, publisher_logo, nullptr, l.PublisherLogo(), logo_scale, colour);
}

void Application::ShowLoadingStep(gfx::Sprite* sprite, gfx::Texture* load_picture, gfx::Texture* load_bar,
                                  gfx::Texture* load_sky, gfx::Texture* developer_logo,
                                  gfx::Texture* publisher_logo, int step, int grey) {
    if (device == nullptr) {
        return;
    }
    device->Clear(0, nullptr, gfx::CLEAR_TARGET | gfx::CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    if (device->BeginScene() >= 0) {
        if (sprite != nullptr && sprite->Begin() >= 0) {
            DrawLoadingScreen(sprite, load_picture, load_bar, load_sky, developer_logo, publisher_logo, step,
                              grey);
            sprite->End();
        }
        device->EndScene();
    }
    device->Present();
}

void ShowGameLoadingStep(int step) {
    // What the step's loading freed goes back before the next step allocates again.
    os::ReturnFreeMemory();
    Graphics2D& g = g_graphics2D;
    g_gameApp.ShowLoadingStep(g.sprite_object, g.load_picture, g.load_bar, g.load_sky, g.developer_logo,
                              g.publisher_logo, step, 255);
}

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
