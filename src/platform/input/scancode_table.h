#pragma once
// SDL scancodes (USB HID usage numbers) to PC set-1 scan codes.

namespace input {

// The set-1 code of an SDL scancode, 0 for a key the game has no code for.
int ScanCodeFromSdl(int sdl_scancode);

}  // namespace input
