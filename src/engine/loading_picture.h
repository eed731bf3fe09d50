#pragma once
// The loading picture: the sky, the picture, the bar that fills 25.6 texels per loading step (the whole
// 256 at step 10) and the two logos, where they go on the screen, and one whole frame of it per step.
#include "platform/gfx/device.h"
#include "platform/gfx/math.h"

namespace gfx {
class Sprite;
}

constexpr int kLoadingSteps = 10;

// Texels of the bar filled at `step`.
constexpr int LoadingBarWidth(int step) {
    return static_cast<int>(static_cast<float>(step) * 25.6f);
}

// Where the parts of the loading picture go on a screen of W x H pixels.
struct LoadingLayout {
    static constexpr float kPictureWidth = 256.0f;
    static constexpr float kBarHeight = 32.0f;
    static constexpr float kLogoSize = 184.0f;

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

// The loading picture of the display in use with its bar filled to `step` of 10, every draw modulated
// by the grey level, into the current scene and sprite batch.
void DrawLoadingScreen(gfx::Sprite* sprite, gfx::Texture* load_picture, gfx::Texture* load_bar,
                       gfx::Texture* load_sky, gfx::Texture* developer_logo, gfx::Texture* publisher_logo,
                       int step, int grey);
// One whole frame of the loading picture on the device in use: clear, scene, batch, present.
void ShowLoadingStep(gfx::Sprite* sprite, gfx::Texture* load_picture, gfx::Texture* load_bar,
                     gfx::Texture* load_sky, gfx::Texture* developer_logo, gfx::Texture* publisher_logo,
                     int step, int grey);
// One frame of the loading picture at `step`, with the textures of g_graphics2D, at full brightness.
void ShowGameLoadingStep(int step);
