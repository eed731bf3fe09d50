#include "platform/gfx/glx_context_config.h"

namespace gfx {

GLXFBConfig ContextConfig(Display* display, GLXContext context) {
    int id = 0;
    if (glXQueryContext(display, context, GLX_FBCONFIG_ID, &id) != Success)
        return nullptr;
    const int wanted[] = {GLX_FBCONFIG_ID, id, None};
    int count = 0;
    GLXFBConfig* configs = glXChooseFBConfig(display, DefaultScreen(display), wanted, &count);
    // The list is ours to free; the configurations in it are the server's and stay.
    GLXFBConfig config = configs != nullptr && count > 0 ? configs[0] : nullptr;
    if (configs != nullptr)
        XFree(configs);
    return config;
}

}  // namespace gfx
