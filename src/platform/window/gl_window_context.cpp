#include "platform/window/gl_window_context.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <epoxy/glx.h>

namespace window {
namespace {

// A configuration of the server's with exactly the game's formats, or null: one that swaps by copying
// where there is one, since its back buffer then still holds the frame shown, and the game puts back only
// what it drew over since.
GLXFBConfig ExactConfig(Display* display) {
    const int wanted[] = {GLX_X_RENDERABLE,
                          True,
                          GLX_DRAWABLE_TYPE,
                          GLX_WINDOW_BIT,
                          GLX_RENDER_TYPE,
                          GLX_RGBA_BIT,
                          GLX_DOUBLEBUFFER,
                          True,
                          GLX_RED_SIZE,
                          8,
                          GLX_GREEN_SIZE,
                          8,
                          GLX_BLUE_SIZE,
                          8,
                          GLX_DEPTH_SIZE,
                          16,
                          None};
    int count = 0;
    GLXFBConfig* configs = glXChooseFBConfig(display, DefaultScreen(display), wanted, &count);
    const bool swap_methods = epoxy_has_glx_extension(display, DefaultScreen(display), "GLX_OML_swap_method");
    GLXFBConfig found = nullptr;
    bool copies = false;
    for (int i = 0; configs != nullptr && i < count && !copies; ++i) {
        auto value = [&](int attribute) {
            int v = -1;
            glXGetFBConfigAttrib(display, configs[i], attribute, &v);
            return v;
        };
        if (value(GLX_RED_SIZE) == 8 && value(GLX_GREEN_SIZE) == 8 && value(GLX_BLUE_SIZE) == 8 &&
            value(GLX_ALPHA_SIZE) == 0 && value(GLX_DEPTH_SIZE) == 16 && value(GLX_STENCIL_SIZE) == 0) {
            // Not at the price of a configuration the server calls slow.
            copies = swap_methods && value(GLX_SWAP_METHOD_OML) == GLX_SWAP_COPY_OML &&
                     value(GLX_CONFIG_CAVEAT) == GLX_NONE;
            if (found == nullptr || copies)
                found = configs[i];
        }
    }
    if (configs != nullptr) {
        XFree(configs);
    }
    return found;
}

// The exact context on an X11 window that SDL drives through GLX; null where that does not hold or the
// context cannot be made current there.
SDL_GLContext ExactGlxContext(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    int egl = 0;
    SDL_GL_GetAttribute(SDL_GL_CONTEXT_EGL, &egl);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 || egl != 0 ||
        SDL_GetHintBoolean(SDL_HINT_VIDEO_X11_FORCE_EGL, SDL_FALSE)) {
        return nullptr;
    }
    Display* display = info.info.x11.display;
    if (!epoxy_has_glx_extension(display, DefaultScreen(display), "GLX_ARB_create_context_profile")) {
        return nullptr;
    }
    GLXFBConfig config = ExactConfig(display);
    if (config == nullptr) {
        return nullptr;
    }
    const int attributes[] = {
        GLX_CONTEXT_MAJOR_VERSION_ARB,    3,   GLX_CONTEXT_MINOR_VERSION_ARB, 3, GLX_CONTEXT_PROFILE_MASK_ARB,
        GLX_CONTEXT_CORE_PROFILE_BIT_ARB, None};
    GLXContext context = glXCreateContextAttribsARB(display, config, nullptr, True, attributes);
    if (context == nullptr) {
        return nullptr;
    }
    // SDL makes it current and swaps the window's buffers with it as with one of its own.
    if (SDL_GL_MakeCurrent(window, context) != 0) {
        glXDestroyContext(display, context);
        return nullptr;
    }
    return context;
}

}  // namespace

void* CreateGlContext(SDL_Window* window) {
    if (SDL_GLContext exact = ExactGlxContext(window)) {
        return exact;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context != nullptr) {
        SDL_GL_MakeCurrent(window, context);
    }
    return context;
}

}  // namespace window
