#include "platform/gfx/gl_window_blit.h"

#include <epoxy/gl.h>

#include "platform/gfx/present_rect.h"

namespace gfx {

void BlitToWindow(const WindowBlit& blit) {
    const int w = blit.window_width, h = blit.window_height;
    const GLint bw = GLint(blit.width), bh = GLint(blit.height);
    const PresentRect to = FitBackBuffer(blit.width, blit.height, w, h);
    if (blit.black || to.x0 > 0 || to.y0 > 0 || to.x1 < w || to.y1 < h) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    if (!blit.black) {
        // The back buffer's rows run from the top, as the window stores its own, so at its own size the
        // copy is a plain copy of rows.
        const bool same_size = to.x1 - to.x0 == bw && to.y1 - to.y0 == bh;
        glBlitFramebuffer(0, 0, bw, bh, to.x0, to.y1, to.x1, to.y0, GL_COLOR_BUFFER_BIT,
                          same_size ? GL_NEAREST : GL_LINEAR);
    }
    if (blit.window_alpha) {
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }
}

}  // namespace gfx
