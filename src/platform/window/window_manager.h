#pragma once
// Whether a window manager will carry out a full-screen request for a window.

struct SDL_Window;

namespace window {

// False only on an X server that no EWMH window manager runs on (a bare Xvfb, say): there nobody answers
// the request, the window keeps its size, and SDL still waits a tenth of a second for an answer. Other
// video systems place full-screen windows themselves: true.
bool WindowManagerPlacesFullscreen(SDL_Window* window);

}  // namespace window
