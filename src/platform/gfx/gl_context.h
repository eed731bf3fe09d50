#pragma once
// The GL device's context, shared by the device and its resources.
#include <SDL.h>

#include <memory>

namespace gfx {

// The GL context and, for headless use, the hidden window the device made for it. Resources hold a
// reference so that their GL names are deleted while the context still exists.
struct GlContext {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool own_window = false, own_context = false;
    void MakeCurrent() const {
        if (SDL_GL_GetCurrentContext() != context)
            SDL_GL_MakeCurrent(window, context);
    }
    ~GlContext() {
        if (own_context && context)
            SDL_GL_DeleteContext(context);
        if (own_window && window)
            SDL_DestroyWindow(window);
    }
};
using ContextRef = std::shared_ptr<GlContext>;

}  // namespace gfx
