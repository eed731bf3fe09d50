#pragma once
// Message boxes. Every message is logged to stderr; a window shows only when a display is there and
// boxes are not turned off (headless runs and tests turn them off). A box that was to show and could not
// adds a second line with the reason.

struct SDL_Window;

namespace os {

void ShowMessageBox(const char* text, const char* caption);
void SetMessageBoxesVisible(bool visible);

// The game's window, which boxes belong to while it is on screen: a box is then shown over it and kept
// in front of it, full screen or not. Null for none.
void SetMessageBoxOwner(SDL_Window* window);
SDL_Window* MessageBoxOwner();

// Tests observe what would have been shown.
int MessageBoxCount();
const char* LastMessageBoxText();

}  // namespace os
