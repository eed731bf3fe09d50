#pragma once
// Message boxes. Every message is logged to stderr; a window shows only when a display is there and
// boxes are not turned off (headless runs and tests turn them off).

namespace os {

void ShowMessageBox(const char* text, const char* caption);
void SetMessageBoxesVisible(bool visible);

// Tests observe what would have been shown.
int MessageBoxCount();
const char* LastMessageBoxText();

}  // namespace os
