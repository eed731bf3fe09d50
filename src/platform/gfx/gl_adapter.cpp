/*
 * Offers SDL's first display as the one adapter and makes OpenGL 3.3 devices on it. CreateDirect3D
 * starts the video system before the object exists, because the constructor asks SDL for the
 * display modes, which then stay fixed for the object's life. The query methods answer from that
 * list or from SDL and refuse an adapter other than 0. CreateDevice finds or makes a GL context,
 * checks its version, fills in the back buffer size, reads the driver's limits and hands it all to
 * GlDevice::Make.
 */
#include "platform/gfx/gl_device.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <tuple>
#include <vector>

#include "platform/gfx/direct3d.h"
#include "platform/window/window.h"

namespace gfx {

namespace {

class GlDirect3D : public Direct3D {
public:
    GlDirect3D() {
        // Both colour depths list the same resolutions; rendering itself is always 32-bit.
        int count = SDL_GetNumDisplayModes(0);
        for (int i = 0; i < count; ++i) {
            SDL_DisplayMode m;
            if (SDL_GetDisplayMode(0, i, &m) != 0 || m.w < 1 || m.h < 1)
                continue;
            modes_.push_back(
                DisplayMode{uint32_t(m.w), uint32_t(m.h), uint32_t(m.refresh_rate), FMT_X8R8G8B8});
        }
        const char* driver = SDL_GetCurrentVideoDriver();
        bool offscreen =
            driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
        // With no mode of at least 640x480, an empty list included, the built-in modes take over,
        // as they do for the offscreen drivers.
        bool usable = std::any_of(modes_.begin(), modes_.end(),
                                  [](const DisplayMode& m) { return m.width >= 640 && m.height >= 480; });
        if (offscreen || !usable)
            modes_ = BuiltInDisplayModes(FMT_X8R8G8B8);
        // unique drops only neighbours, so equal modes must be brought together first. SDL may
        // list one size and rate under several pixel formats, which all become the same entry
        // here.
        std::sort(modes_.begin(), modes_.end(), [](const DisplayMode& a, const DisplayMode& b) {
            return std::tie(a.width, a.height, a.refresh_rate) < std::tie(b.width, b.height, b.refresh_rate);
        });
        modes_.erase(std::unique(modes_.begin(), modes_.end(),
                                 [](const DisplayMode& a, const DisplayMode& b) {
                                     return a.width == b.width && a.height == b.height &&
                                            a.refresh_rate == b.refresh_rate;
                                 }),
                     modes_.end());
    }

    // However many displays there are, they count as one adapter; that is why adapter 0 is the
    // only index accepted below.
    uint32_t GetAdapterCount() override { return SDL_GetNumVideoDisplays() > 0 ? 1 : 0; }

    int GetAdapterIdentifier(uint32_t adapter, uint32_t flags, AdapterIdentifier* out) override {
        if (!out || adapter != 0)
            return ERR_INVALIDCALL;
        *out = AdapterIdentifier{};
        std::snprintf(out->driver, sizeof out->driver, "%s", SDL_GetCurrentVideoDriver());
        std::snprintf(out->description, sizeof out->description, "OpenGL 3.3");
        return S_OK;
    }

    // Gives 0 for a wrong adapter or format, which makes EnumAdapterModes refuse every index
    // without checks of its own.
    uint32_t GetAdapterModeCount(uint32_t adapter, Format format) override {
        if (adapter != 0 || (format != FMT_R5G6B5 && format != FMT_X8R8G8B8))
            return 0;
        return uint32_t(modes_.size());
    }

    int EnumAdapterModes(uint32_t adapter, Format format, uint32_t index, DisplayMode* out) override {
        if (!out || index >= GetAdapterModeCount(adapter, format))
            return ERR_INVALIDCALL;
        *out = modes_[index];
        // The list is kept as FMT_X8R8G8B8; the copy handed out carries the format asked for.
        out->format = format;
        return S_OK;
    }

    int GetAdapterDisplayMode(uint32_t adapter, DisplayMode* out) override {
        if (!out || adapter != 0)
            return ERR_INVALIDCALL;
        SDL_DisplayMode m;
        if (SDL_GetDesktopDisplayMode(0, &m) != 0) {
            *out = DisplayMode{1024, 768, 60, FMT_X8R8G8B8};
        } else {
            *out = DisplayMode{uint32_t(m.w), uint32_t(m.h), uint32_t(m.refresh_rate), FMT_X8R8G8B8};
        }
        return S_OK;
    }

    int CheckDeviceType(uint32_t adapter, DeviceType type, Format adapter_format, Format back_buffer_format,
                        bool windowed) override {
        if (adapter != 0)
            return ERR_INVALIDCALL;
        return adapter_format == FMT_X8R8G8B8 || adapter_format == FMT_R5G6B5 ? S_OK : ERR_NOTAVAILABLE;
    }

    int CheckDeviceFormat(uint32_t adapter, DeviceType type, Format adapter_format, uint32_t usage,
                          ResourceType resource_type, Format check_format) override {
        return adapter == 0 ? S_OK : ERR_INVALIDCALL;
    }

    int CreateDevice(uint32_t adapter, DeviceType type, SDL_Window* focus_window, uint32_t behaviour_flags,
                     PresentParameters* params, Device** out) override {
        if (!params || !out || adapter != 0)
            return ERR_INVALIDCALL;
        *out = nullptr;
        // A failed return below drops the last reference, and GlContext's destructor then deletes
        // the context and window marked as owned.
        auto context = std::make_shared<GlContext>();
        context->window = params->device_window ? params->device_window : focus_window;
        if (context->window) {
            // A context already current on this window is borrowed: own_context stays false, so
            // GlContext does not delete it. Otherwise a new one is made and owned.
            context->context = SDL_GL_GetCurrentContext();
            if (!context->context || SDL_GL_GetCurrentWindow() != context->window) {
                context->context = SDL_GL_CreateContext(context->window);
                context->own_context = true;
            }
        } else {
            // Headless: a hidden window of our own carries the context.
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
            context->window = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
            context->own_window = true;
            if (context->window) {
                context->context = SDL_GL_CreateContext(context->window);
                context->own_context = true;
            }
        }
        if (!context->window || !context->context) {
            std::fprintf(stderr, "gfx: no OpenGL 3.3 context: %s\n", SDL_GetError());
            return ERR_NOTAVAILABLE;
        }
        context->MakeCurrent();
        // epoxy_gl_version gives ten times the major version plus the minor, so 33 is 3.3 and 21
        // prints as 2.1. It reads the current context, hence MakeCurrent above.
        if (epoxy_gl_version() < 33) {
            std::fprintf(stderr, "gfx: OpenGL 3.3 is needed, the context offers %d.%d\n",
                         epoxy_gl_version() / 10, epoxy_gl_version() % 10);
            return ERR_NOTAVAILABLE;
        }
        // A zero size means the window's own, in drawable pixels and at least 1 each way. It is
        // written back, so the caller sees the size used.
        if (params->back_buffer_width == 0 || params->back_buffer_height == 0) {
            int w = 0, h = 0;
            SDL_GL_GetDrawableSize(context->window, &w, &h);
            params->back_buffer_width = uint32_t(std::max(w, 1));
            params->back_buffer_height = uint32_t(std::max(h, 1));
        }
        if (!context->own_window) {
            window::SetDesktopFullscreen(context->window, !params->windowed);
        }
        Caps caps;
        GLint size = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
        caps.max_texture_width = caps.max_texture_height = uint32_t(std::max(size, 64));
        // These defaults stand if the query fails. A driver maximum of 256 is capped to 64, one of
        // 32 is kept.
        GLfloat range[2] = {1, 64};
        glGetFloatv(GL_ALIASED_POINT_SIZE_RANGE, range);
        caps.max_point_size = std::min(64.0f, range[1]);
        GLfloat aniso = 1;
        if (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic")) {
            glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &aniso);
        }
        caps.max_anisotropy = uint32_t(std::max(1.0f, aniso));
        GlDevice* device = GlDevice::Make(this, context, *params, caps);
        // Make has already released the failed device, and *out is still null from above.
        if (!device)
            return ERR_NOTAVAILABLE;
        *out = device;
        return S_OK;
    }

protected:
    ~GlDirect3D() override = default;

private:
    // Sorted by width, height and refresh rate, without repeats; unchanged after the constructor,
    // so indices stay valid between calls.
    std::vector<DisplayMode> modes_;
};

}  // namespace

Direct3D* CreateDirect3D() {
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "gfx: video system: %s\n", SDL_GetError());
        return nullptr;
    }
    // Keep the GL library loaded while the video system runs, so that making the device again does not
    // reload the driver (and what the driver keeps stays attributable to it).
    if (!window::KeepGlDriverLoaded())
        std::fprintf(stderr, "gfx: OpenGL library: %s\n", SDL_GetError());
    return new GlDirect3D;
}

}  // namespace gfx
