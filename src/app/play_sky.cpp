/*
 * Supplies the sky behind a level, either copied from a kept picture or drawn anew. PlaySkyPicture
 * gathers what the sky depends on into a key and asks the backdrop cache for a picture; null sends
 * the caller down the drawing path. Both draw functions try the copy first and fall back when it
 * fails, so a missing picture costs time but not the sky. After a copy they set the background
 * states themselves, since the sprite pass does not stand in for DrawBackground there.
 */
#include "app/play_sky.h"

#include "app/backdrop_picture.h"
#include "app/frame_cache.h"
#include "engine/graphics2d.h"
#include "platform/gfx/sprite.h"
#include "state/camera.h"

namespace {

// The whole back buffer from `picture`, which has its size.
bool CopyPicture(gfx::Texture* picture) {
    gfx::Sprite* sprite = g_graphics2D.sprite_object;
    if (sprite == nullptr || sprite->Begin() < 0) {
        return false;
    }
    const gfx::Vec2 scaling{1.0f, 1.0f};
    const gfx::Vec2 at{0.0f, 0.0f};
    // The result is kept rather than returned at once, so that End still closes the sprite's Begin
    // when the draw fails.
    const bool drawn = sprite->DrawFromScreen(picture, picture, nullptr, &scaling, &at) >= 0;
    return sprite->End() >= 0 && drawn;
}

}  // namespace

gfx::Texture* PlaySkyPicture(gfx::Device* device, const FrameArt& art) {
    BackdropKey key;
    key.device = device;
    key.slot = BackdropSlot::PlaySky;
    const LevelPictures pictures = g_playfieldFrame.Pictures(art);
    key.sky = pictures.sky;
    key.sky_top = pictures.sky_top;
    key.look = g_playfieldFrame.BackgroundIndex();
    key.camera[0] = g_cameraYaw;
    key.camera[1] = g_cameraPitch;
    key.camera[2] = g_cameraRoll;
    // A key with a missing part could not tell one view from another, so any failed query here
    // means no picture.
    if (key.sky == nullptr || art.models == nullptr ||
        !device->ReadBackBuffer(&key.width, &key.height, nullptr) ||
        device->GetTransform(gfx::TS_VIEW, &key.view) < 0 ||
        device->GetTransform(gfx::TS_PROJECTION, &key.projection) < 0) {
        return nullptr;
    }
    return BackdropPicture(key, g_frameCache.Backdrop(key.slot), [&] { DrawBackground(device, art); });
}

void DrawPlaySkyFrom(gfx::Device* device, const FrameArt& art, gfx::Texture* picture) {
    if (picture != nullptr && CopyPicture(picture)) {
        SetBackgroundStates(device);
        return;
    }
    DrawBackground(device, art);
}

void DrawPlaySkyUnder(gfx::Device* device, const FrameArt& art, gfx::Texture* picture,
                      const std::function<void()>& opaque) {
    if (picture != nullptr && CopyPicture(picture)) {
        SetBackgroundStates(device);
        opaque();
        return;
    }
    // The states the sky begins with, and those the opaque drawing leaves after the sky's.
    gfx::StateBlock* first = nullptr;
    gfx::StateBlock* after = nullptr;
    // The second creation can fail after the first succeeded, so `first` is released before
    // falling back to sky, then `opaque`.
    if (device->CreateStateBlock(gfx::SBT_ALL, &first) < 0 || first == nullptr ||
        device->CreateStateBlock(gfx::SBT_ALL, &after) < 0 || after == nullptr) {
        gfx::SafeRelease(first);
        DrawBackground(device, art);
        opaque();
        return;
    }
    SetBackgroundStates(device);
    opaque();
    after->Capture();
    // `after` must be captured before this line, which overwrites the states `opaque` left with
    // those from the start.
    first->Apply();
    DrawBackgroundBehind(device, art);
    after->Apply();
    first->Release();
    after->Release();
}

void DrawPlaySky(gfx::Device* device, const FrameArt& art) {
    DrawPlaySkyFrom(device, art, PlaySkyPicture(device, art));
}
