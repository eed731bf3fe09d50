#include "platform/window/window.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "platform/os/message_box.h"
#include "platform/window/gl_window_context.h"
#include "platform/window/messages.h"
#include "platform/window/renderer_threads.h"
#include "platform/window/window_manager.h"

namespace window {
namespace {

// The GL driver stays loaded while the video system runs, not just while a window lives: closing a
// window must not unload the driver under objects that still refer to it.
bool g_driverLoaded = false;

// Where a window that covers the screen without a window manager goes back to; set while it covers it.
struct WindowedPlace {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};
constexpr char kWindowedPlace[] = "korvalinth-windowed-place";

WindowedPlace* PlaceToGoBack(SDL_Window* window) {
    return static_cast<WindowedPlace*>(SDL_GetWindowData(window, kWindowedPlace));
}

bool CoversScreen(SDL_Window* window) {
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0 || PlaceToGoBack(window) != nullptr;
}

// With nobody to ask, the window itself moves over its display; false when the display is unknown.
bool CoverScreenDirectly(SDL_Window* window) {
    SDL_Rect screen{};
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display < 0 || SDL_GetDisplayBounds(display, &screen) != 0) {
        return false;
    }
    auto* place = new WindowedPlace;
    SDL_GetWindowPosition(window, &place->x, &place->y);
    SDL_GetWindowSize(window, &place->w, &place->h);
    SDL_SetWindowData(window, kWindowedPlace, place);
    SDL_SetWindowPosition(window, screen.x, screen.y);
    SDL_SetWindowSize(window, screen.w, screen.h);
    return true;
}

void GoBackToWindow(SDL_Window* window, WindowedPlace* place) {
    SDL_SetWindowData(window, kWindowedPlace, nullptr);
    SDL_SetWindowSize(window, place->w, place->h);
    SDL_SetWindowPosition(window, place->x, place->y);
    delete place;
}

// Keys are read as scan codes and no text is ever composed, so X's input method need not parse the
// locale's compose table (some 15 ms of the start). Only while the video system starts: programs the game
// starts later compose as their user set.
bool InitVideo() {
    const bool quiet_compose = std::getenv("XCOMPOSEFILE") == nullptr;
    if (quiet_compose) {
        setenv("XCOMPOSEFILE", "/dev/null", 1);
    }
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    if (quiet_compose) {
        unsetenv("XCOMPOSEFILE");
    }
    return started;
}

}  // namespace

bool Window::DesktopSize(int& width, int& height) {
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) {
        return false;
    }
    width = mode.w;
    height = mode.h;
    return true;
}

Window* Window::Create(const char* title, int width, int height, bool fullscreen) {
    if (!InitVideo()) {
        std::fprintf(stderr, "video: %s\n", SDL_GetError());
        return nullptr;
    }
    KeepGlDriverLoaded();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The device draws straight into the window where the window has the game's back-buffer formats
    // (CreateGlContext): at least 16 bits of depth, no stencil, no alpha.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);

    int x = 0;
    int y = 0;
    int screen_w = 0;
    int screen_h = 0;
    if (DesktopSize(screen_w, screen_h)) {
        x = screen_w > width ? (screen_w - width) / 2 : 0;
        y = screen_h > height ? (screen_h - height) / 2 : 0;
    }
    auto* result = new Window;
    // Hidden until it is in its first place, so that it appears once, already covering the screen when
    // it starts full screen, rather than appearing and then switching.
    result->window_ = SDL_CreateWindow(title, x, y, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (result->window_ == nullptr) {
        std::fprintf(stderr, "window: %s\n", SDL_GetError());
        delete result;
        return nullptr;
    }
    result->context_ = CreateGlContext(result->window_);
    if (result->context_ == nullptr) {
        std::fprintf(stderr, "OpenGL 3.3 context: %s\n", SDL_GetError());
        delete result;
        return nullptr;
    }
    SetDesktopFullscreen(result->window_, fullscreen);
    SDL_ShowWindow(result->window_);
    os::SetMessageBoxOwner(result->window_);
    // Keys are read as scan codes; no text input method should pop up over the game.
    SDL_StopTextInput();
    // Presentation does not wait for the vertical retrace.
    SDL_GL_SetSwapInterval(0);
    return result;
}

Window::~Window() {
    // An owner that deletes its window need not unregister it first.
    ForgetWindow(this);
    if (window_ != nullptr) {
        delete PlaceToGoBack(window_);
        if (os::MessageBoxOwner() == window_) {
            os::SetMessageBoxOwner(nullptr);
        }
    }
    if (context_ != nullptr) {
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
}

bool Window::IsMinimized() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0;
}

bool Window::HasFocus() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

void Window::GetClientSize(int& width, int& height) const {
    SDL_GetWindowSize(window_, &width, &height);
}

void Window::SetClientSize(int width, int height) {
    SDL_SetWindowSize(window_, width, height);
}

void Window::SetPosition(int x, int y) {
    SDL_SetWindowPosition(window_, x, y);
}

void Window::Centre() {
    int screen_w = 0;
    int screen_h = 0;
    int w = 0;
    int h = 0;
    GetClientSize(w, h);
    if (DesktopSize(screen_w, screen_h)) {
        SetPosition(screen_w > w ? (screen_w - w) / 2 : 0, screen_h > h ? (screen_h - h) / 2 : 0);
    }
}

void SetDesktopFullscreen(SDL_Window* window, bool fullscreen) {
    if (window == nullptr) {
        return;
    }
    if (CoversScreen(window) == fullscreen) {
        return;
    }
    if (WindowedPlace* place = PlaceToGoBack(window)) {
        GoBackToWindow(window, place);
        return;
    }
    if (fullscreen && !WindowManagerPlacesFullscreen(window) && CoverScreenDirectly(window)) {
        return;
    }
    SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Window::SetFullscreen(bool fullscreen) {
    SetDesktopFullscreen(window_, fullscreen);
}

bool Window::IsFullscreen() const {
    return CoversScreen(window_);
}

void Window::Show() {
    SDL_ShowWindow(window_);
}

void Window::Focus() {
    SDL_RaiseWindow(window_);
}

void Window::SwapBuffers() {
    SDL_GL_SwapWindow(window_);
}

void Window::PlacePointer(int x, int y) {
    SDL_WarpMouseInWindow(window_, x, y);
}

void Window::Hide() {
    SDL_HideWindow(window_);
}

bool KeepGlDriverLoaded() {
    if (!g_driverLoaded) {
        ChooseSoftwareRendererThreads();
        g_driverLoaded = SDL_GL_LoadLibrary(nullptr) == 0;
    }
    return g_driverLoaded;
}

void ShutdownVideo() {
    g_driverLoaded = false;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

}  // namespace window
