/*
 * Paints one loading frame from back to front and presents it. ShowGameLoadingStep takes the
 * textures from g_graphics2D and passes them to ShowLoadingStep, which clears the device, opens
 * the scene and the sprite batch, and has DrawLoadingScreen add the layers. The layers are scaled
 * from a 1024 x 768 layout to the current display mode. DrawLoadingScreen opens nothing itself, so
 * it has to run inside a scene and a batch that have already begun.
 */
#include "engine/loading_picture.h"

#include "engine/graphics2d.h"
#include "platform/gfx/sprite.h"
#include "platform/os/memory.h"
#include "state/app_state.h"

namespace {

void Draw(gfx::Sprite* sprite, gfx::Texture* texture, const gfx::Rect* source, gfx::Vec2 at,
          gfx::Vec2 scaling, gfx::Color colour) {
    // A missing texture leaves out its own layer and the others still appear.
    if (texture != nullptr) {
        sprite->Draw(texture, source, &scaling, nullptr, 0.0f, &at, colour);
    }
}

}  // namespace

void DrawLoadingScreen(gfx::Sprite* sprite, gfx::Texture* load_picture, gfx::Texture* load_bar,
                       gfx::Texture* load_sky, gfx::Texture* developer_logo, gfx::Texture* publisher_logo,
                       int step, int grey) {
    if (sprite == nullptr) {
        return;
    }
    const LoadingLayout l(g_app.current_mode);
    const gfx::Color colour = GreyColour(grey);
    const gfx::Vec2 scale{l.sx, l.sy};
    const gfx::Vec2 logo_scale{l.sx / 2.0f, l.sy / 2.0f};
    Draw(sprite, load_sky, nullptr, {0.0f, 0.0f}, scale, colour);
    const gfx::Rect picture{0, 0, 256, 192};
    Draw(sprite, load_picture, &picture, l.Picture(), scale, colour);
    // The bar texture holds the empty bar in rows 0 to 31 and the full one in rows 32 to 63. Both
    // are drawn at the same place, so the full one covers the empty one from the left.
    const gfx::Rect empty_bar{0, 0, 256, 32};
    Draw(sprite, load_bar, &empty_bar, l.Bar(), scale, colour);
    // At step 0 the width is 0 and only the empty bar shows; at step 3 it is 76.8 cut to 76
    // texels.
    if (LoadingBarWidth(step) > 0) {
        const gfx::Rect filled{0, 32, LoadingBarWidth(step), 64};
        Draw(sprite, load_bar, &filled, l.Bar(), scale, colour);
    }
    Draw(sprite, developer_logo, nullptr, l.DeveloperLogo(), logo_scale, colour);
    Draw(sprite, publisher_logo, nullptr, l.PublisherLogo(), logo_scale, colour);
}

void ShowLoadingStep(gfx::Sprite* sprite, gfx::Texture* load_picture, gfx::Texture* load_bar,
                     gfx::Texture* load_sky, gfx::Texture* developer_logo, gfx::Texture* publisher_logo,
                     int step, int grey) {
    gfx::Device* device = g_app.device;
    if (device == nullptr) {
        return;
    }
    device->Clear(0, nullptr, gfx::CLEAR_TARGET | gfx::CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    // End and EndScene run only after their own begin succeeded. If either begin fails, the
    // cleared black frame is still presented.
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
    ShowLoadingStep(g.sprite_object, g.load_picture, g.load_bar, g.load_sky, g.developer_logo,
                    g.publisher_logo, step, 255);
}
