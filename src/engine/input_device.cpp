#include "engine/input_device.h"

#include <cstring>

#include "engine/query_timer.h"
#include "platform/input/key_codes.h"
#include "platform/window/window.h"
#include "state/app_state.h"

InputDevice g_input;

namespace {

constexpr int kNone = -1;

// One tracked key or button per query, with the time of its last fire and a credit that moves the
// next fire time back (the fast repeat after the first delay).
struct RepeatState {
    int tracked = kNone;
    double fire_time = 0.0;
    double credit = 0.0;
};

RepeatState g_keyPressed;
RepeatState g_keyRepeat;
RepeatState g_typedChar;
RepeatState g_buttonRepeat;
int g_clickedButton = kNone;

// Forgets the tracked key once it is released (its credit with it) or once its period has passed.
void ExpireTracked(RepeatState& state, bool tracked_held, double now, double period) {
    if (!tracked_held && state.tracked != kNone) {
        state.credit = 0.0;
    }
    if (!tracked_held || now > state.fire_time + period) {
        state.tracked = kNone;
    }
}

// A repeat query: fires when `asked` is held and is not the tracked one (a tracked one stops being
// tracked when released or once `period` has passed since its fire). `credit` moves the next fire time
// back, which gives the fast repeat after the first delay.
template <typename Held>
bool FireRepeat(RepeatState& state, int asked, Held held, double period, double credit) {
    double now = QueryTimer(kTimerGetAbsoluteTime);
    ExpireTracked(state, held(state.tracked), now, period);
    if (asked == state.tracked || !held(asked)) {
        return false;
    }
    state.tracked = asked;
    state.fire_time = now - state.credit;
    state.credit = credit;
    return true;
}

// Key table rows: English, then Russian in Windows-1251, indexed by scan code.
struct KeyChars {
    int code;
    unsigned char english;
    unsigned char russian;
};

constexpr KeyChars kKeyChars[] = {
    {2, '1', '1'},   {3, '2', '2'},    {4, '3', '3'},   {5, '4', '4'},   {6, '5', '5'},   {7, '6', '6'},
    {8, '7', '7'},   {9, '8', '8'},    {10, '9', '9'},  {11, '0', '0'},  {12, '-', '-'},  {13, '+', '+'},
    {14, 14, 14},    {16, 'Q', 0xC9},  {17, 'W', 0xD6}, {18, 'E', 0xD3}, {19, 'R', 0xCA}, {20, 'T', 0xC5},
    {21, 'Y', 0xCD}, {22, 'U', 0xC3},  {23, 'I', 0xD8}, {24, 'O', 0xD9}, {25, 'P', 0xC7}, {26, '[', 0xD5},
    {27, ']', 0xDA}, {30, 'A', 0xD4},  {31, 'S', 0xDB}, {32, 'D', 0xC2}, {33, 'F', 0xC0}, {34, 'G', 0xCF},
    {35, 'H', 0xD0}, {36, 'J', 0xCE},  {37, 'K', 0xCB}, {38, 'L', 0xC4}, {39, ':', 0xC6}, {40, '"', 0xDD},
    {41, '~', 0xA8}, {43, '\\', '\\'}, {44, 'Z', 0xDF}, {45, 'X', 0xD7}, {46, 'C', 0xD1}, {47, 'V', 0xCC},
    {48, 'B', 0xC8}, {49, 'N', 0xD2},  {50, 'M', 0xDC}, {51, '<', 0xC1}, {52, '>', 0xDE}, {53, '?', '?'},
    {57, ' ', ' '},
};

// Shift, Ctrl, Alt and the system keys change what another key means; they are never the key typed
// while another is held.
bool IsModifierKey(int code) {
    switch (code) {
        case DIK_LSHIFT:
        case DIK_RSHIFT:
        case DIK_LCONTROL:
        case DIK_RCONTROL:
        case DIK_LMENU:
        case DIK_RMENU:
        case DIK_LWIN:
        case DIK_RWIN:
        case DIK_APPS:
            return true;
        default:
            return false;
    }
}

float ScreenWidth() {
    return static_cast<float>(g_app.current_mode.width);
}

float ScreenHeight() {
    return static_cast<float>(g_app.current_mode.height);
}

}  // namespace

void ResetInputRepeatState() {
    g_keyPressed = RepeatState{};
    g_keyRepeat = RepeatState{};
    g_typedChar = RepeatState{};
    g_buttonRepeat = RepeatState{};
    g_clickedButton = kNone;
}

unsigned char CharacterForKey(int code, bool english) {
    for (const KeyChars& k : kKeyChars) {
        if (k.code == code) {
            return english ? k.english : k.russian;
        }
    }
    return 0;
}

InputDevice::~InputDevice() {
    ReleaseMouse();
    ReleaseKeyboard();
}

int InputDevice::Create(window::Window* window) {
    ReleaseMouse();
    ReleaseKeyboard();
    auto new_keyboard = input::CreateSystemKeyboard();
    auto new_mouse = input::CreateSystemMouse();
    int result = (new_mouse == nullptr || new_keyboard == nullptr) ? input::kNotAcquired : input::kOk;
    int created = Create(std::move(new_keyboard), std::move(new_mouse));
    return result != input::kOk ? result : created;
}

int InputDevice::Create(std::unique_ptr<input::KeyboardDevice> new_keyboard,
                        std::unique_ptr<input::MouseDevice> new_mouse) {
    ReleaseMouse();
    ReleaseKeyboard();
    keyboard = std::move(new_keyboard);
    mouse = std::move(new_mouse);
    int result = input::kOk;
    if (keyboard != nullptr) {
        result = keyboard->Acquire();
    }
    if (mouse != nullptr) {
        mouse->SetExclusive(true);
        int acquired = mouse->Acquire();
        if (result == input::kOk) {
            result = acquired;
        }
    }
    cursor_x = ScreenWidth() / 2;
    cursor_y = ScreenHeight() / 2;
    wheel = 0.0f;
    return result;
}

int InputDevice::PollKeyboard() {
    if (keyboard == nullptr) {
        return 0;
    }
    std::memset(keys, 0, sizeof keys);
    if (keyboard->Read(keys) != input::kOk) {
        std::memset(keys, 0, sizeof keys);
        while (keyboard->Acquire() == input::kInputLost) {
        }
    }
    return 0;
}

int InputDevice::PollMouse() {
    if (mouse == nullptr) {
        return 0;
    }
    mouse_state = input::MouseState{};
    if (mouse->Read(mouse_state) != input::kOk) {
        mouse_state = input::MouseState{};
        while (mouse->Acquire() == input::kInputLost) {
        }
    }
    // In a window outside play the pointer follows the system cursor (window messages) instead.
    if (g_app.ShownInWindow() && g_app.state != GameState::Playing) {
        return 0;
    }
    cursor_x += mouse_state.x * 1.5f;
    cursor_y += mouse_state.y * 1.5f;
    wheel += mouse_state.z * 1.5f;
    if (cursor_x < 0.0f) {
        cursor_x = 0.0f;
    }
    if (cursor_x > ScreenWidth()) {
        cursor_x = ScreenWidth();
    }
    if (cursor_y < 0.0f) {
        cursor_y = 0.0f;
    }
    if (cursor_y > ScreenHeight()) {
        cursor_y = ScreenHeight();
    }
    return 0;
}

void InputDevice::ReleaseMouse() {
    if (mouse != nullptr) {
        mouse->Unacquire();
        mouse.reset();
    }
}

void InputDevice::ReleaseKeyboard() {
    if (keyboard != nullptr) {
        keyboard->Unacquire();
        keyboard.reset();
    }
}

bool InputDevice::IsKeyDown(int code) const {
    return code >= 0 && code < 256 && (keys[code] & 0x80) != 0;
}

bool InputDevice::IsMouseButtonDown(int button) const {
    return button >= 0 && button < 8 && (mouse_state.buttons[button] & 0x80) != 0;
}

bool InputDevice::MouseClicked(int button) {
    if (!IsMouseButtonDown(g_clickedButton)) {
        g_clickedButton = kNone;
    }
    if (button == g_clickedButton || !IsMouseButtonDown(button)) {
        return false;
    }
    g_clickedButton = button;
    return true;
}

bool InputDevice::MouseButtonRepeat(int button) {
    return FireRepeat(
        g_buttonRepeat, button, [this](int b) { return IsMouseButtonDown(b); }, 0.2, 0.0);
}

bool InputDevice::KeyPressed(int code) {
    return FireRepeat(
        g_keyPressed, code, [this](int k) { return IsKeyDown(k); }, 0.5, 0.45);
}

bool InputDevice::KeyRepeat(int code) {
    return FireRepeat(
        g_keyRepeat, code, [this](int k) { return IsKeyDown(k); }, 0.2, 0.0);
}

unsigned char InputDevice::TypedChar() {
    double now = QueryTimer(kTimerGetAbsoluteTime);
    RepeatState& s = g_typedChar;
    ExpireTracked(s, IsKeyDown(s.tracked), now, 0.5);
    // Shift has a lower code than most of the bottom row: held with a letter, the letter is the key
    // typed. A modifier held alone still counts as a key without a character.
    int lowest = kNone;
    int lowest_modifier = kNone;
    for (int code = 0; code < 256 && lowest == kNone; ++code) {
        if (!IsKeyDown(code)) {
            continue;
        }
        if (!IsModifierKey(code)) {
            lowest = code;
        } else if (lowest_modifier == kNone) {
            lowest_modifier = code;
        }
    }
    if (lowest == kNone) {
        lowest = lowest_modifier;
    }
    if (lowest == kNone || lowest == s.tracked) {
        return 0;
    }
    s.tracked = lowest;
    // Set back so that a held key repeats every 0.2 s.
    s.fire_time = now - 0.3;
    unsigned char c = CharacterForKey(lowest, g_app.english);
    return c != 0 ? c : 1;
}

float InputDevice::GetCursorAxis(int axis) const {
    switch (axis) {
        case 1:
            return cursor_x;
        case 2:
            return cursor_y;
        case 4:
            return wheel;
        default:
            return 0.0f;
    }
}

void InputDevice::SetMouseMode(bool game) {
    if (mouse == nullptr) {
        return;
    }
    input::ClearSystemCursorImage();
    if (game || g_app.ShownInWindow()) {
        Cooperate(game);
    }
}

void InputDevice::ResumeMouse(bool game, window::Window* window, int x, int y) {
    // Held in relative mode the system pointer would not move, only SDL's note of it.
    UnacquireMouse();
    if (window != nullptr && window->HasFocus()) {
        window->PlacePointer(x, y);
    }
    if (mouse == nullptr) {
        return;
    }
    input::ClearSystemCursorImage();
    // Full screen has no system cursor to share the mouse with, whichever display it came from.
    Cooperate(game || !g_app.ShownInWindow());
}

void InputDevice::Cooperate(bool exclusive) {
    mouse->Unacquire();
    mouse->SetExclusive(exclusive);
    mouse->Acquire();
    input::ShowSystemCursor(!exclusive);
}

void InputDevice::SetCursor(float x, float y) {
    cursor_x = x;
    cursor_y = y;
}

void InputDevice::ShareDevices() {
    if (mouse != nullptr) {
        mouse->Unacquire();
        mouse->SetExclusive(false);
        mouse->Acquire();
    }
    if (keyboard != nullptr) {
        keyboard->Unacquire();
        keyboard->Acquire();
    }
}

void InputDevice::AcquireMouse() {
    if (mouse != nullptr) {
        mouse->Acquire();
    }
}

void InputDevice::UnacquireMouse() {
    if (mouse != nullptr) {
        mouse->Unacquire();
    }
}
