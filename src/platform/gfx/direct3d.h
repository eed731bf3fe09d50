#pragma once
// The adapter object: display modes of the screen, format checks and device creation. CreateDirect3D
// gives the OpenGL one (modes from the video system); the null one (null_device.h) is for tests.
#include <cstdint>
#include <vector>

#include "platform/gfx/device.h"

namespace gfx {

enum DeviceType : uint32_t { DEVTYPE_HAL = 1, DEVTYPE_REF = 2, DEVTYPE_SW = 3 };
enum CreateFlags : uint32_t {
    CREATE_SOFTWARE_VERTEXPROCESSING = 0x20,
    CREATE_HARDWARE_VERTEXPROCESSING = 0x40,
    CREATE_MIXED_VERTEXPROCESSING = 0x80,
};
enum ResourceType : uint32_t { RTYPE_SURFACE = 1, RTYPE_TEXTURE = 3 };

struct AdapterIdentifier {
    char driver[512] = {};
    char description[512] = {};
    uint32_t vendor_id = 0, device_id = 0;
};

class Direct3D : public Resource {
public:
    virtual uint32_t GetAdapterCount() = 0;
    virtual int GetAdapterIdentifier(uint32_t adapter, uint32_t flags, AdapterIdentifier* out) = 0;
    // Modes of one format (R5G6B5 or X8R8G8B8), in a stable order: by width, height, refresh rate.
    virtual uint32_t GetAdapterModeCount(uint32_t adapter, Format format) = 0;
    virtual int EnumAdapterModes(uint32_t adapter, Format format, uint32_t index, DisplayMode* out) = 0;
    virtual int GetAdapterDisplayMode(uint32_t adapter, DisplayMode* out) = 0;
    virtual int CheckDeviceType(uint32_t adapter, DeviceType type, Format adapter_format,
                                Format back_buffer_format, bool windowed) = 0;
    virtual int CheckDeviceFormat(uint32_t adapter, DeviceType type, Format adapter_format, uint32_t usage,
                                  ResourceType resource_type, Format check_format) = 0;
    virtual int CreateDevice(uint32_t adapter, DeviceType type, SDL_Window* focus_window,
                             uint32_t behaviour_flags, PresentParameters* params, Device** out) = 0;
};

// Common resolutions at 60 Hz in the given format, smallest first: the list offered where the video system
// reports no usable mode (offscreen runs).
std::vector<DisplayMode> BuiltInDisplayModes(Format format);

// The OpenGL adapter object; null when the video system cannot start.
Direct3D* CreateDirect3D();

}  // namespace gfx
