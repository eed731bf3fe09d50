#pragma once
// The configuration a GLX context was made with.
#include <epoxy/glx.h>

namespace gfx {

// The configuration of `context` on `display`'s default screen, or null where the server does not say.
GLXFBConfig ContextConfig(Display* display, GLXContext context);

}  // namespace gfx
