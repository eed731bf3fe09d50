#pragma once
// What the game keeps of its frames on the device to put back instead of drawing again: the still part
// of the play scene, kept with the back buffer, and the backdrops' pictures. All of it belongs to the
// device it was made on, so it goes wherever the device's resources go: before the device is reset or
// made again, and at the end.
#include "app/backdrop_picture.h"
#include "engine/kept_drawing.h"
#include "platform/gfx/texture.h"

struct FrameCache {
    // What of the play scene stands still (app/scene_pass.cpp).
    KeptDrawing kept_scene;
    // Backdrops as the back buffer shows them (app/backdrop_picture.h), by slot.
    gfx::Texture* backdrops[3] = {};

    gfx::Texture*& Backdrop(BackdropSlot slot) { return backdrops[static_cast<int>(slot)]; }
    // Lets go of all of it.
    void Release();
};

extern FrameCache g_frameCache;
