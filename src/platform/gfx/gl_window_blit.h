#pragma once
// A frame of the back buffer onto the window's framebuffer.
#include <cstdint>

namespace gfx {

struct WindowBlit {
    uint32_t width = 0, height = 0;           // the back buffer's
    int window_width = 0, window_height = 0;  // the window framebuffer's
    bool black = false;                       // nothing drawn since a clear of all of it to black
    bool window_alpha = false;                // the window has alpha of its own
};

// From the framebuffer bound for reading (a back buffer whose rows run from the top) to the window's,
// bound for drawing, with all colour channels written: scaled to fit with its aspect kept, between black
// bars. Where it covers the whole window there are no bars to clear, and at its own size the copy is one
// texel per pixel, which filtering would only slow down (a software renderer samples every pixel). An
// all-black back buffer (the start's first frame) is the clear alone: a software renderer would build
// its blit code for it. A window with alpha of its own (one a compositor would see through) gets 1 all
// over, since the back buffer's alpha is whatever blending left there.
void BlitToWindow(const WindowBlit& blit);

}  // namespace gfx
