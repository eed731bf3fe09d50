// The splash sequence: up to two full-screen pictures fade in from black, stay and fade out, then the
// loading picture fades in. A key or a mouse button passes over the remaining pictures.
#include "engine/graphics2d.h"
#include "engine/input_device.h"
#include "engine/loading_picture.h"
#include "engine/query_timer.h"
#include "platform/input/key_codes.h"
#include "platform/window/messages.h"
#include "state/app_state.h"

namespace {

constexpr float kFadeRate = 500.0f;  // grey levels per second
constexpr float kHoldSeconds = 2.0f;
constexpr int kStillFramesLimit = 2;

bool SkipRequested() {
    g_input.PollKeyboard();
    g_input.PollMouse();
    return g_input.IsKeyDown(DIK_ESCAPE) || g_input.IsKeyDown(DIK_RETURN) || g_input.IsKeyDown(DIK_SPACE) ||
           g_input.IsMouseButtonDown(0) || g_input.IsMouseButtonDown(1);
}

}  // namespace

void Graphics2D::PlaySplashSequence(float scale_x, float scale_y, const gfx::ImageInfo& first,
                                    const gfx::ImageInfo& second) {
    struct Screen {
        gfx::Texture* picture;  // null: the loading picture
        gfx::Vec2 scaling;
    };
    // Each picture is stretched over the back buffer whatever its own size.
    auto fill = [&](const gfx::ImageInfo& info) {
        return gfx::Vec2{info.width == 0 ? scale_x : scale_x * 1024.0f / static_cast<float>(info.width),
                         info.height == 0 ? scale_y : scale_y * 768.0f / static_cast<float>(info.height)};
    };
    Screen screens[3];
    int n = 0;
    if (splash_pictures[1] != nullptr) {
        screens[n++] = Screen{splash_pictures[1], fill(second)};
    }
    if (splash_pictures[0] != nullptr) {
        screens[n++] = Screen{splash_pictures[0], fill(first)};
    }
    if (n == 0) {
        return;
    }
    screens[n++] = Screen{nullptr, {}};

    gfx::Device* device = g_app.device;
    bool skip = false;
    int still_frames = 0;
    auto previous = static_cast<float>(QueryTimer(kTimerGetAbsoluteTime));
    for (int i = 0; i < n; ++i) {
        const bool last = i == n - 1;
        float hold = kHoldSeconds;
        float level = 0.0f;
        for (;;) {
            const auto now = static_cast<float>(QueryTimer(kTimerGetAbsoluteTime));
            const float dt = now - previous;
            previous = now;
            // A timer that stands still (the fixed clock of a replay) would hold the sequence forever.
            still_frames = dt > 0.0f ? 0 : still_frames + 1;
            if (still_frames >= kStillFramesLimit) {
                return;
            }
            // The loop handles no messages, but the window must keep answering the desktop.
            window::PumpEvents();
            if (!skip && !last && SkipRequested()) {
                skip = true;
            }
            if (hold > 0.0f && !skip && level < 255.0f) {
                level += kFadeRate * dt;
                if (level >= 255.0f) {
                    level = 255.0f;
                    if (last) {
                        return;
                    }
                }
            }
            if (hold > 0.0f && !skip && level >= 255.0f) {
                hold = hold - dt > 0.0f ? hold - dt : 0.0f;
            }
            if (hold <= 0.0f || skip) {
                level -= kFadeRate * dt;
                if (level <= 0.0f) {
                    if (skip && !last) {
                        // A skip passes over the remaining pictures to the loading picture.
                        skip = false;
                        i = n - 2;
                    }
                    break;
                }
            }
            if (device == nullptr) {
                continue;
            }
            device->Clear(0, nullptr, gfx::CLEAR_TARGET | gfx::CLEAR_ZBUFFER, 0, 1.0f, 0);
            if (device->BeginScene() < 0) {
                continue;
            }
            const int grey = static_cast<int>(level);
            if (sprite_object != nullptr && sprite_object->Begin() >= 0) {
                const Screen& s = screens[i];
                if (s.picture != nullptr) {
                    sprite_object->Draw(s.picture, nullptr, &s.scaling, nullptr, 0.0f, nullptr,
                                        GreyColour(grey));
                } else {
                    DrawLoadingScreen(sprite_object, load_picture, load_bar, load_sky, developer_logo,
                                      publisher_logo, 0, grey);
                }
                sprite_object->End();
            }
            device->EndScene();
            device->Present();
        }
    }
}
