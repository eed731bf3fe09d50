#pragma once
// A backdrop that fills the screen, as it comes out at the back buffer's scale: drawn once, read back,
// and kept as a picture of the back buffer's size that later frames copy texel for texel, in place of
// sampling and blending it anew. A software renderer pays for every filtered pixel, and a backdrop fills
// the screen. The title scene keeps its sky, with or without the field picture over it; play keeps its
// sky while the camera holds still. Only a backdrop that comes out the same over black and over white
// is kept (opaque everywhere), so the copy is exactly what drawing it gives whatever lies beneath.
#include <cstdint>
#include <functional>

#include "platform/gfx/device.h"
#include "platform/gfx/math.h"

namespace gfx {
class Texture;
}

// Which backdrop: each keeps its own picture, side by side with the others.
enum class BackdropSlot : std::uint8_t { TitleSky, TitleSkyAndField, PlaySky };

// What the kept picture was drawn from: another value of any of these draws it anew.
struct BackdropKey {
    gfx::Device* device = nullptr;
    std::uint64_t device_serial = 0;  // the device's serial, which BackdropPicture fills in and compares
    BackdropSlot slot = BackdropSlot::TitleSky;
    gfx::Texture* sky = nullptr;
    gfx::Texture* sky_top = nullptr;  // the play sky box's top
    gfx::Texture* field = nullptr;    // the title scene's field picture, on the pages that show it
    gfx::Color colour = 0;            // the title sky's grey
    std::uint32_t width = 0;          // the back buffer's size
    std::uint32_t height = 0;
    int look = 0;          // the play sky's background index
    float scales[4] = {};  // the title sky's and the interface's, x and y
    float camera[3] = {};  // the play camera's yaw, pitch and roll
    gfx::Matrix view;
    gfx::Matrix projection;

    bool operator==(const BackdropKey& other) const;
};

// The picture for `key` (whose device is set), or null while the frame is to draw the backdrop itself: a
// key is first seen for a frame, kept from the next (which draws with `draw` twice, on a back buffer the
// call clears first and leaves cleared to black; the depth buffer is left alone), and never when the
// backdrop is not opaque. `picture` is the slot's texture, released with the frame cache (frame_cache.h).
gfx::Texture* BackdropPicture(const BackdropKey& key, gfx::Texture*& picture,
                              const std::function<void()>& draw);
