#include <cstring>

#include "platform/input/devices.h"

namespace input {

int ScriptedKeyboard::Read(std::uint8_t keys[256]) {
    std::memcpy(keys, held, sizeof held);
    return kOk;
}

void ScriptedKeyboard::ReleaseAll() {
    std::memset(held, 0, sizeof held);
}

int ScriptedMouse::Read(MouseState& state) {
    state = pending;
    pending.x = 0;
    pending.y = 0;
    pending.z = 0;
    return kOk;
}

void ScriptedMouse::Move(int dx, int dy, int dz) {
    pending.x += dx;
    pending.y += dy;
    pending.z += dz;
}

}  // namespace input
