/*
 * Asks the window system behind the current context, EGL first and GLX otherwise, whether a swap
 * keeps the back buffer. A failed query or a missing extension counts as no, and a context must be
 * current on the calling thread.
 */
#include "platform/gfx/gl_swap_keeps.h"

#include <epoxy/egl.h>
#include <epoxy/glx.h>

#include "platform/gfx/glx_context_config.h"

namespace gfx {

bool SwapKeepsBackBuffer() {
    // The library check comes first, so that no EGL function is called where there is no EGL.
    if (epoxy_has_egl() && eglGetCurrentContext() != EGL_NO_CONTEXT) {
        EGLDisplay display = eglGetCurrentDisplay();
        EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
        EGLint behaviour = 0;
        if (!eglQuerySurface(display, surface, EGL_SWAP_BEHAVIOR, &behaviour))
            return false;
        // A surface whose configuration allows it is asked to keep its pixels.
        if (behaviour != EGL_BUFFER_PRESERVED &&
            (!eglSurfaceAttrib(display, surface, EGL_SWAP_BEHAVIOR, EGL_BUFFER_PRESERVED) ||
             !eglQuerySurface(display, surface, EGL_SWAP_BEHAVIOR, &behaviour)))
            return false;
        return behaviour == EGL_BUFFER_PRESERVED;
    }
    Display* display = glXGetCurrentDisplay();
    GLXContext context = glXGetCurrentContext();
    // DefaultScreen reads the display, so the null test has to precede it.
    if (display == nullptr || context == nullptr ||
        !epoxy_has_glx_extension(display, DefaultScreen(display), "GLX_OML_swap_method")) {
        return false;
    }
    GLXFBConfig config = ContextConfig(display, context);
    int method = 0;
    return config != nullptr &&
           glXGetFBConfigAttrib(display, config, GLX_SWAP_METHOD_OML, &method) == Success &&
           method == GLX_SWAP_COPY_OML;
}

}  // namespace gfx
