#pragma once
// The GL context of the game's window.
struct SDL_Window;

namespace window {

// A GL 3.3 core context for `window` (made current on it), or null. On X11 the context is made for a
// framebuffer configuration of exactly the game's back-buffer formats: 8-bit red, green and blue with
// no alpha, 16 bits of depth and no stencil. SDL asks for at least those sizes, and the server then hands
// out its largest depth, whose window the device could not draw into as it draws into its own back
// buffer. Of those configurations, one that swaps by copying is taken where the server has one: the back
// buffer then still holds the frame shown. Elsewhere, or where no such configuration is there or it is
// refused, SDL makes the context.
void* CreateGlContext(SDL_Window* window);

}  // namespace window
