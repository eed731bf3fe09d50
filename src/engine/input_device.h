#pragma once
// Keyboard and mouse input as the game asks for it: held keys and buttons, key presses with
// auto-repeat, click edges, typed characters in the English or Russian layout, and the menu pointer.
// Every query works on the state of the last poll, so all callers of one frame see the same input.
#include <cstdint>
#include <memory>

#include "platform/input/devices.h"

namespace window {
class Window;
}

class InputDevice {
public:
    InputDevice() = default;
    ~InputDevice();
    InputDevice(const InputDevice&) = delete;
    InputDevice& operator=(const InputDevice&) = delete;

    // Creates the system keyboard and mouse; the first failing step's result is returned.
    int Create(window::Window* window);
    // Takes the given devices instead of the system's (tests and recorded input); either may be null.
    int Create(std::unique_ptr<input::KeyboardDevice> keyboard, std::unique_ptr<input::MouseDevice> mouse);
    int PollKeyboard();
    int PollMouse();
    void ReleaseMouse();
    void ReleaseKeyboard();

    bool IsKeyDown(int code) const;
    bool IsMouseButtonDown(int button) const;
    bool MouseClicked(int button);
    bool MouseButtonRepeat(int button);
    bool KeyPressed(int code);
    bool KeyRepeat(int code);
    // 0: nothing new; 1: a key without a character; 14: backspace; else a Windows-1251 character.
    unsigned char TypedChar();
    // 1 cursor_x, 2 cursor_y, 4 wheel, anything else 0.
    float GetCursorAxis(int axis) const;
    // Game mode: the mouse belongs to the game. Menu mode (windowed only): the system cursor moves.
    void SetMouseMode(bool game);
    // After a display change: the system pointer is put at client pixel (x, y) of `window`, where the
    // game's pointer now shows, and the mouse is acquired as the display in use asks: the game's own in
    // play and in full screen, shared with the system in a window's menus.
    void ResumeMouse(bool game, window::Window* window, int x, int y);
    // The menu pointer follows the system cursor in a window outside play (window messages).
    void SetCursor(float x, float y);
    // Both devices give up exclusive access (the exit): the system has them back before the window goes.
    void ShareDevices();
    void AcquireMouse();
    void UnacquireMouse();

    std::unique_ptr<input::MouseDevice> mouse;
    std::unique_ptr<input::KeyboardDevice> keyboard;
    std::uint8_t keys[256] = {};
    input::MouseState mouse_state;
    float cursor_x = 0.0f;
    float cursor_y = 0.0f;
    float wheel = 0.0f;

private:
    // Unacquires, takes the mouse for the game alone or shares it, acquires, and shows the system
    // cursor (its image blank over the window) while shared.
    void Cooperate(bool exclusive);
};

extern InputDevice g_input;

// The repeat queries share state across calls (one tracked key or button per query); tests start
// from none tracked.
void ResetInputRepeatState();

// The character of a set-1 scan code in either table, 0 when it has none.
unsigned char CharacterForKey(int code, bool english);
