#pragma once
// The title scene's sky, and the field picture over it where a page shows it, as they come out at the
// back buffer's scale: drawn once, read back, and kept as a picture of the back buffer's size that later
// frames copy texel for texel, in place of sampling and blending the two anew. A software renderer pays
// for every filtered pixel, and these two fill the screen. Only a sky and field that come out the same
// over black and over white are kept (opaque everywhere), so the copy is exactly what drawing them gives
// whatever lies beneath.
#include <cstdint>
#include <functional>

#include "platform/gfx/device.h"

namespace gfx {
class Texture;
}

// What the kept picture was drawn from: another value of any of these draws it anew.
struct BackdropKey {
    gfx::Device* device = nullptr;
    gfx::Texture* sky = nullptr;
    gfx::Texture* field = nullptr;  // null on pages without the field picture
    gfx::Color colour = 0;          // the sky's grey
    std::uint32_t width = 0;        // the back buffer's size
    std::uint32_t height = 0;
    float scales[4] = {};  // the sky's and the interface's, x and y

    bool operator==(const BackdropKey& other) const;
};

// The picture for `key` (whose device is set), or null while the frame is to draw the sky and the field
// itself: a key is first seen for a frame, kept from the next (which draws with `draw` twice, on a back
// buffer the call clears first and leaves cleared to black), and never when the two are not opaque.
// Pages without the field picture and pages with it keep theirs side by side, in `pictures` [0] and [1],
// released with the 2-D graphics' textures.
gfx::Texture* BackdropPicture(const BackdropKey& key, gfx::Texture* (&pictures)[2],
                              const std::function<void()>& draw);
