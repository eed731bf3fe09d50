/*
 * Feeds SDL events and the game's own posts through one first-in, first-out queue to a single
 * registered procedure. Translate appends zero or more messages per event; PeekMessage and
 * GetMessage take from the front and ask SDL for more only when the queue is empty. The caller
 * then passes each message to DispatchMessage, while SendMessage skips the queue. RegisterWindow
 * has to come first, since events are dropped while no window is registered.
 */
#include "platform/window/messages.h"

#include <SDL.h>

#include <deque>

#include "platform/window/window.h"

namespace window {
namespace {

Window* g_window = nullptr;
WindowProc g_proc = nullptr;
bool g_destroyed = false;
std::deque<Message> g_queue;

// Turns one SDL event into the messages it stands for; false when it means nothing to the handler.
void Translate(const SDL_Event& event) {
    // Only system events stop here; PostMessage and PostQuitMessage still reach the queue after
    // the window is destroyed.
    if (g_window == nullptr || g_destroyed) {
        return;
    }
    auto post = [](std::uint32_t message, std::uintptr_t wparam, std::intptr_t lparam) {
        g_queue.push_back(Message{g_window, message, wparam, lparam});
    };
    switch (event.type) {
        // A quit request becomes WM_CLOSE, not WM_QUIT, so the procedure decides whether the
        // window closes.
        case SDL_QUIT:
            post(WM_CLOSE, 0, 0);
            break;
        case SDL_WINDOWEVENT:
            if (g_window->sdl_window() == nullptr ||
                event.window.windowID != SDL_GetWindowID(g_window->sdl_window())) {
                break;
            }
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    post(WM_CLOSE, 0, 0);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    post(WM_SIZE, SIZE_MINIMIZED, 0);
                    break;
                case SDL_WINDOWEVENT_MAXIMIZED:
                    post(WM_SIZE, SIZE_MAXIMIZED, 0);
                    break;
                case SDL_WINDOWEVENT_RESTORED: {
                    int w = 0;
                    int h = 0;
                    g_window->GetClientSize(w, h);
                    // The width goes in the low half and the height in the high half: 640 x 480
                    // gives 0x01E00280.
                    post(WM_SIZE, SIZE_RESTORED, MakeLong(w, h));
                    break;
                }
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    post(WM_ACTIVATE, WA_ACTIVE | (g_window->IsMinimized() ? 0x10000u : 0u), 0);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    post(WM_ACTIVATE, WA_INACTIVE | (g_window->IsMinimized() ? 0x10000u : 0u), 0);
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEMOTION:
            // As on the desktop the cursor is asked for before the move is reported.
            post(WM_SETCURSOR, 0, 0);
            post(WM_MOUSEMOVE, 0, MakeLong(event.motion.x, event.motion.y));
            break;
        default:
            break;
    }
}

bool Take(Message& out) {
    if (g_queue.empty()) {
        return false;
    }
    out = g_queue.front();
    g_queue.pop_front();
    return true;
}

}  // namespace

void RegisterWindow(Window* window, WindowProc proc) {
    g_window = window;
    g_proc = proc;
    // Clearing the flag lets a new window receive events after an earlier one was destroyed.
    g_destroyed = false;
}

void ForgetWindow(Window* window) {
    if (window == g_window) {
        g_window = nullptr;
    }
}

void PostMessage(Window* window, std::uint32_t message, std::uintptr_t wparam, std::intptr_t lparam) {
    g_queue.push_back(Message{window, message, wparam, lparam});
}

void PostQuitMessage(int exit_code) {
    // The exit code travels in wparam, and messages queued earlier are still delivered before it.
    g_queue.push_back(Message{nullptr, WM_QUIT, static_cast<std::uintptr_t>(exit_code), 0});
}

bool PeekMessage(Message& out) {
    if (Take(out)) {
        return true;
    }
    if (SDL_WasInit(SDL_INIT_EVENTS) != 0) {
        SDL_Event event;
        // Polling stops at the first event that yields a message; later events wait in SDL. Events
        // that yield none are used up on the way.
        while (g_queue.empty() && SDL_PollEvent(&event) != 0) {
            Translate(event);
        }
    }
    return Take(out);
}

void PumpEvents() {
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0) {
        return;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        Translate(event);
    }
}

bool GetMessage(Message& out) {
    while (!Take(out)) {
        SDL_Event event;
        if (SDL_WasInit(SDL_INIT_EVENTS) == 0 || SDL_WaitEvent(&event) == 0) {
            // Nothing can ever arrive: end the loop rather than wait forever.
            out = Message{nullptr, WM_QUIT, 0, 0};
            return false;
        }
        Translate(event);
    }
    // WM_QUIT is still stored in out, so the caller can read the exit code after the loop ends.
    // PeekMessage differs: it returns true for WM_QUIT.
    return out.message != WM_QUIT;
}

std::intptr_t DispatchMessage(const Message& message) {
    if (message.message == WM_QUIT || g_proc == nullptr) {
        return 0;
    }
    return g_proc(message.window, message.message, message.wparam, message.lparam);
}

std::intptr_t SendMessage(Window* window, std::uint32_t message, std::uintptr_t wparam,
                          std::intptr_t lparam) {
    return g_proc != nullptr ? g_proc(window, message, wparam, lparam) : 0;
}

std::intptr_t DefWindowProc(Window* window, std::uint32_t message, std::uintptr_t wparam,
                            std::intptr_t lparam) {
    // Destroying posts no WM_QUIT here; a GetMessage loop goes on until PostQuitMessage is called.
    if (message == WM_CLOSE) {
        DestroyWindow(window);
    }
    return 0;
}

void DestroyWindow(Window* window) {
    // Two queued WM_CLOSE, say one from the window event and one from SDL_QUIT, thus send the
    // registered window a single WM_DESTROY.
    if (g_destroyed && window == g_window) {
        return;
    }
    SendMessage(window, WM_DESTROY, 0, 0);
    if (window == g_window) {
        g_destroyed = true;
    }
    // Hiding keeps the object alive; deleting it is left to its owner.
    if (window != nullptr) {
        window->Hide();
    }
}

bool IsWindowDestroyed(Window* window) {
    return window == g_window && g_destroyed;
}

void ClearMessages() {
    g_queue.clear();
}

}  // namespace window
