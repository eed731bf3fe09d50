#include "platform/os/message_box.h"

#include <SDL.h>

#include <cstdio>
#include <string>

namespace os {
namespace {
bool g_visible = true;
int g_count = 0;
std::string g_last;
SDL_Window* g_owner = nullptr;

// A box with no owner is a window of its own that a window manager may stack below a full-screen game.
// One that belongs to the game's window stays in front of it. A hidden or minimised window takes no
// box with it: the box then stands alone.
SDL_Window* OwnerOnScreen() {
    if (g_owner == nullptr) {
        return nullptr;
    }
    const Uint32 flags = SDL_GetWindowFlags(g_owner);
    if ((flags & SDL_WINDOW_SHOWN) == 0 || (flags & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0) {
        return nullptr;
    }
    return g_owner;
}
}  // namespace

void SetMessageBoxesVisible(bool visible) {
    g_visible = visible;
}

void SetMessageBoxOwner(SDL_Window* window) {
    g_owner = window;
}

SDL_Window* MessageBoxOwner() {
    return g_owner;
}

void ShowMessageBox(const char* text, const char* caption) {
    const char* t = text != nullptr ? text : "";
    const char* c = caption != nullptr ? caption : "";
    std::fprintf(stderr, "[%s] %s\n", c, t);
    ++g_count;
    g_last = t;
    const char* driver = SDL_GetCurrentVideoDriver();
    bool headless =
        driver != nullptr && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
    const char* env = SDL_getenv("SDL_VIDEODRIVER");
    if (env != nullptr && (SDL_strcmp(env, "offscreen") == 0 || SDL_strcmp(env, "dummy") == 0)) {
        headless = true;
    }
    // A box that cannot be shown (no display, no font the X server can give it) leaves the logged line
    // as the only trace of the message: the log says so.
    if (g_visible && !headless &&
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, c, t, OwnerOnScreen()) != 0) {
        std::fprintf(stderr, "[%s] the message box could not be shown: %s\n", c, SDL_GetError());
    }
}

int MessageBoxCount() {
    return g_count;
}
const char* LastMessageBoxText() {
    return g_last.c_str();
}

}  // namespace os
