#include "platform/os/message_box.h"

#include <SDL.h>

#include <cstdio>
#include <string>

namespace os {
namespace {
bool g_visible = true;
int g_count = 0;
std::string g_last;
}  // namespace

void SetMessageBoxesVisible(bool visible) {
    g_visible = visible;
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
    if (g_visible && !headless) {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, c, t, nullptr);
    }
}

int MessageBoxCount() {
    return g_count;
}
const char* LastMessageBoxText() {
    return g_last.c_str();
}

}  // namespace os
