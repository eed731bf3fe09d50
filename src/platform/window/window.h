#pragma once
// The game's one window: an SDL window with an OpenGL 3.3 core context made current on creation.
// The graphics device draws into that context and presents with SwapBuffers.

struct SDL_Window;

namespace window {

// Full screen covers the desktop in its own mode (the picture is scaled to it); the display is switched
// only when the window's state changes, so that asking twice switches once. Where no window manager
// would carry the request out, the window is moved over the screen itself.
void SetDesktopFullscreen(SDL_Window* window, bool fullscreen);

class Window {
public:
    // Opens a window whose client area is width x height, centred on the primary screen (at 0 where
    // the screen is smaller), or covering the screen from the start when `fullscreen`. Null on failure,
    // with the reason logged.
    static Window* Create(const char* title, int width, int height, bool fullscreen = false);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* sdl_window() const { return window_; }
    void* gl_context() const { return context_; }

    bool IsMinimized() const;
    bool HasFocus() const;
    // Client size in pixels.
    void GetClientSize(int& width, int& height) const;
    void SetClientSize(int width, int height);
    void SetPosition(int x, int y);
    // Places the client area centred on the primary screen.
    void Centre();
    void SetFullscreen(bool fullscreen);
    bool IsFullscreen() const;
    void Show();
    void Focus();
    void SwapBuffers();
    // Puts the system pointer at client pixel (x, y). While the mouse is held in relative mode SDL only
    // notes the place, and the pointer goes there as the mode ends.
    void PlacePointer(int x, int y);
    // Hides the window; the native window and its context stay until the object is deleted, so that
    // graphics objects can still be released in their context.
    void Hide();

    // Size of the primary screen's desktop mode; false when unknown.
    static bool DesktopSize(int& width, int& height);

private:
    Window() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

// Keeps the GL driver loaded until the video subsystem ends, so that closing a window or releasing a
// device does not unload it under objects that still refer to it; false when it cannot be loaded.
bool KeepGlDriverLoaded();
// Ends the video subsystem once the window is gone.
void ShutdownVideo();

}  // namespace window
