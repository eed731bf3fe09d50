#include <SDL.h>

#include <cstring>

#include "platform/input/devices.h"
#include "platform/input/scancode_table.h"

namespace input {
namespace {

// The keyboard is read as state once a frame; a key pressed and let go between two reads (a quick tap
// while a frame takes long) would never be seen, so an event watch keeps each press until the next read.
class SystemKeyboard : public KeyboardDevice {
public:
    SystemKeyboard() { SDL_AddEventWatch(&SystemKeyboard::Watch, this); }
    ~SystemKeyboard() override { SDL_DelEventWatch(&SystemKeyboard::Watch, this); }

    int Read(std::uint8_t keys[256]) override {
        if (!acquired_) {
            return kNotAcquired;
        }
        std::memcpy(keys, pressed_, 256);
        std::memset(pressed_, 0, sizeof pressed_);
        int count = 0;
        const Uint8* state = SDL_GetKeyboardState(&count);
        for (int i = 0; i < count; ++i) {
            if (state[i] != 0) {
                int code = ScanCodeFromSdl(i);
                if (code != 0) {
                    keys[code] = 0x80;
                }
            }
        }
        return kOk;
    }
    int Acquire() override {
        if (!acquired_) {
            std::memset(pressed_, 0, sizeof pressed_);  // presses made while the device was not ours
        }
        acquired_ = true;
        return kOk;
    }
    void Unacquire() override { acquired_ = false; }

private:
    static int Watch(void* self, SDL_Event* event) {
        auto* keyboard = static_cast<SystemKeyboard*>(self);
        if (event->type == SDL_KEYDOWN && keyboard->acquired_) {
            const int code = ScanCodeFromSdl(event->key.keysym.scancode);
            if (code != 0) {
                keyboard->pressed_[code] = 0x80;
            }
        }
        return 0;
    }

    bool acquired_ = false;
    std::uint8_t pressed_[256] = {};
};

// The wheel has no state to query in SDL: an event watch sums its events between reads. It also keeps
// each button press until the next read, as the keyboard does, so that a quick click is not lost.
class SystemMouse : public MouseDevice {
public:
    SystemMouse() { SDL_AddEventWatch(&SystemMouse::Watch, this); }
    ~SystemMouse() override {
        SDL_DelEventWatch(&SystemMouse::Watch, this);
        if (exclusive_) {
            SDL_SetRelativeMouseMode(SDL_FALSE);
        }
    }

    int Read(MouseState& state) override {
        state = MouseState{};
        if (!acquired_) {
            return kNotAcquired;
        }
        int x = 0;
        int y = 0;
        Uint32 mask = SDL_GetRelativeMouseState(&x, &y);
        state.x = x;
        state.y = y;
        state.z = wheel_;
        wheel_ = 0;
        mask |= pressed_;
        pressed_ = 0;
        for (int i = 0; i < 5; ++i) {
            state.buttons[i] = (mask & SDL_BUTTON(kSdlButtons[i])) != 0 ? 0x80 : 0;
        }
        return kOk;
    }
    int Acquire() override {
        if (!acquired_) {
            // Movement made while the device was not ours is not reported.
            SDL_GetRelativeMouseState(nullptr, nullptr);
            wheel_ = 0;
            pressed_ = 0;
        }
        acquired_ = true;
        ApplyMode();
        return kOk;
    }
    void Unacquire() override {
        acquired_ = false;
        ApplyMode();
    }
    void SetExclusive(bool exclusive) override {
        exclusive_ = exclusive;
        ApplyMode();
    }

private:
    void ApplyMode() { SDL_SetRelativeMouseMode(acquired_ && exclusive_ ? SDL_TRUE : SDL_FALSE); }

    static int Watch(void* self, SDL_Event* event) {
        auto* mouse = static_cast<SystemMouse*>(self);
        if (!mouse->acquired_) {
            return 0;
        }
        if (event->type == SDL_MOUSEWHEEL) {
            int y = event->wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event->wheel.y : event->wheel.y;
            mouse->wheel_ += y * 120;
        } else if (event->type == SDL_MOUSEBUTTONDOWN) {
            mouse->pressed_ |= SDL_BUTTON(event->button.button);
        }
        return 0;
    }

    // SDL numbers left, middle, right, side 1, side 2; the game's order is left, right, middle.
    static constexpr int kSdlButtons[5] = {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE,
                                           SDL_BUTTON_X1, SDL_BUTTON_X2};

    bool acquired_ = false;
    bool exclusive_ = false;
    std::int32_t wheel_ = 0;
    Uint32 pressed_ = 0;  // SDL button bits pressed since the last read
};

}  // namespace

std::unique_ptr<KeyboardDevice> CreateSystemKeyboard() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return nullptr;
    }
    return std::make_unique<SystemKeyboard>();
}

std::unique_ptr<MouseDevice> CreateSystemMouse() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return nullptr;
    }
    return std::make_unique<SystemMouse>();
}

void ClearSystemCursorImage() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return;
    }
    // SDL frees its cursors when video shuts down; the check only avoids making a second blank one.
    static SDL_Cursor* blank = nullptr;
    if (blank != nullptr && SDL_GetCursor() == blank) {
        return;
    }
    const Uint8 data = 0, mask = 0;
    blank = SDL_CreateCursor(&data, &mask, 8, 1, 0, 0);
    if (blank != nullptr) {
        SDL_SetCursor(blank);
    }
}

void ShowSystemCursor(bool show) {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
    }
}

}  // namespace input
