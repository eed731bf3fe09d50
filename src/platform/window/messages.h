#pragma once
// Window messages: SDL events become the messages the game's window handler expects, in one queue with
// the messages the game posts itself.
#include <cstdint>

namespace window {

class Window;

constexpr std::uint32_t WM_DESTROY = 0x0002;
constexpr std::uint32_t WM_SIZE = 0x0005;
constexpr std::uint32_t WM_ACTIVATE = 0x0006;
constexpr std::uint32_t WM_CLOSE = 0x0010;
constexpr std::uint32_t WM_QUIT = 0x0012;
constexpr std::uint32_t WM_SETCURSOR = 0x0020;
constexpr std::uint32_t WM_COMMAND = 0x0111;
constexpr std::uint32_t WM_SYSCOMMAND = 0x0112;
constexpr std::uint32_t WM_MOUSEMOVE = 0x0200;

// WM_SIZE word parameters.
constexpr std::uintptr_t SIZE_RESTORED = 0;
constexpr std::uintptr_t SIZE_MINIMIZED = 1;
constexpr std::uintptr_t SIZE_MAXIMIZED = 2;
constexpr std::uintptr_t SIZE_MAXHIDE = 4;
// WM_ACTIVATE word parameters (the high half is 1 when the window is minimised).
constexpr std::uintptr_t WA_INACTIVE = 0;
constexpr std::uintptr_t WA_ACTIVE = 1;
constexpr std::uintptr_t WA_CLICKACTIVE = 2;
// WM_SYSCOMMAND word parameters.
constexpr std::uintptr_t SC_SIZE = 0xF000;
constexpr std::uintptr_t SC_MOVE = 0xF010;
constexpr std::uintptr_t SC_MAXIMIZE = 0xF030;
constexpr std::uintptr_t SC_KEYMENU = 0xF100;

// Low and high 16-bit halves of a message parameter (signed, as client coordinates are).
inline int LowWord(std::intptr_t value) {
    return static_cast<std::int16_t>(value & 0xFFFF);
}
inline int HighWord(std::intptr_t value) {
    return static_cast<std::int16_t>((value >> 16) & 0xFFFF);
}
inline std::intptr_t MakeLong(int low, int high) {
    return static_cast<std::intptr_t>((static_cast<std::uint32_t>(high & 0xFFFF) << 16) |
                                      static_cast<std::uint32_t>(low & 0xFFFF));
}

struct Message {
    Window* window = nullptr;
    std::uint32_t message = 0;
    std::uintptr_t wparam = 0;
    std::intptr_t lparam = 0;
};

using WindowProc = std::intptr_t (*)(Window* window, std::uint32_t message, std::uintptr_t wparam,
                                     std::intptr_t lparam);

// The window whose events become messages, and the procedure they are dispatched to.
void RegisterWindow(Window* window, WindowProc proc);
// As a window is deleted: if it is the registered one, events stop reaching it, which is gone.
void ForgetWindow(Window* window);

void PostMessage(Window* window, std::uint32_t message, std::uintptr_t wparam, std::intptr_t lparam);
void PostQuitMessage(int exit_code);
// Takes the next message without waiting; false when there is none.
bool PeekMessage(Message& out);
// Turns every pending system event into queued messages without dispatching any, so that a loop that
// handles no messages keeps the window responsive and loses nothing.
void PumpEvents();
// Waits for the next message; false when it is WM_QUIT.
bool GetMessage(Message& out);
std::intptr_t DispatchMessage(const Message& message);
// Calls the procedure at once.
std::intptr_t SendMessage(Window* window, std::uint32_t message, std::uintptr_t wparam, std::intptr_t lparam);
// The default handling: WM_CLOSE destroys the window; everything else gives 0.
std::intptr_t DefWindowProc(Window* window, std::uint32_t message, std::uintptr_t wparam,
                            std::intptr_t lparam);
// Sends WM_DESTROY and hides the window; its events are dropped from then on.
void DestroyWindow(Window* window);
bool IsWindowDestroyed(Window* window);

// Drops every queued message (tests).
void ClearMessages();

}  // namespace window
