#pragma once
// Whether a window's back buffer still holds the frame after it is shown.

namespace gfx {

// True where the current context's window says that a buffer swap leaves the back buffer's pixels as
// they were: an EGL surface whose swap behaviour is to preserve them (asked for where its configuration
// allows it), or a GLX window whose configuration swaps by copying. False where it does not say so: the
// next frame's back buffer may then hold anything.
bool SwapKeepsBackBuffer();

}  // namespace gfx
