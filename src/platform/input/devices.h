#pragma once
// The keyboard and mouse devices the game's input object reads. The system devices read SDL's state;
// the scripted ones let tests and the replay tool play recorded input.
#include <cstdint>
#include <memory>

namespace input {

// Results of reads and acquisitions, HRESULT-style.
constexpr int kOk = 0;
constexpr int kInputLost = -2147024866;  // the device lost its input and must be acquired again
constexpr int kNotAcquired = -2147024884;

// Movement since the last read in mouse counts (x, y) and wheel counts (z, 120 per notch); bit 7 of a
// button byte set = held (0 left, 1 right, 2 middle, 3 and 4 the side buttons).
struct MouseState {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;
    std::uint8_t buttons[8] = {};
};

class KeyboardDevice {
public:
    virtual ~KeyboardDevice() = default;
    // Fills the 256-byte state by set-1 scan code (bit 7 set = held).
    virtual int Read(std::uint8_t keys[256]) = 0;
    virtual int Acquire() = 0;
    virtual void Unacquire() = 0;
};

class MouseDevice {
public:
    virtual ~MouseDevice() = default;
    virtual int Read(MouseState& state) = 0;
    virtual int Acquire() = 0;
    virtual void Unacquire() = 0;
    // Exclusive: the mouse belongs to the game (relative motion, no system cursor). Otherwise the
    // system cursor moves freely and the device only reports.
    virtual void SetExclusive(bool exclusive) = 0;
};

std::unique_ptr<KeyboardDevice> CreateSystemKeyboard();
std::unique_ptr<MouseDevice> CreateSystemMouse();

// The system cursor over the game's window: its image made blank (shown, it is then invisible over the
// window, so only the game's own pointer is seen), and shown or hidden.
void ClearSystemCursorImage();
void ShowSystemCursor(bool show);

class ScriptedKeyboard : public KeyboardDevice {
public:
    int Read(std::uint8_t keys[256]) override;
    int Acquire() override { return kOk; }
    void Unacquire() override {}
    void Press(int code) { held[code & 0xFF] = 0x80; }
    void Release(int code) { held[code & 0xFF] = 0; }
    void ReleaseAll();

    std::uint8_t held[256] = {};
};

class ScriptedMouse : public MouseDevice {
public:
    // Reports the pending movement once, then zero.
    int Read(MouseState& state) override;
    int Acquire() override { return kOk; }
    void Unacquire() override {}
    void SetExclusive(bool exclusive_) override { exclusive = exclusive_; }
    void Press(int button) { pending.buttons[button & 7] = 0x80; }
    void Release(int button) { pending.buttons[button & 7] = 0; }
    void Move(int dx, int dy, int dz = 0);

    MouseState pending;
    bool exclusive = false;
};

}  // namespace input
