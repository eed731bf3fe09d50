#pragma once
// The benches' device: an offscreen back buffer of the given size with a 16-bit depth buffer,
// presenting without waiting. Null, after a message naming the program, when no device can be made.
#include <cstdint>
#include <cstdio>

#include "platform/gfx/direct3d.h"

inline gfx::Device* CreateOffscreenDevice(std::uint32_t width, std::uint32_t height, const char* program) {
    gfx::Direct3D* d3d = gfx::CreateDirect3D();
    gfx::PresentParameters pp;
    pp.back_buffer_width = width;
    pp.back_buffer_height = height;
    pp.back_buffer_format = gfx::FMT_X8R8G8B8;
    pp.enable_auto_depth_stencil = true;
    pp.auto_depth_stencil_format = gfx::FMT_D16;
    pp.presentation_interval = gfx::PRESENT_INTERVAL_IMMEDIATE;
    gfx::Device* device = nullptr;
    if (d3d == nullptr || d3d->CreateDevice(0, gfx::DEVTYPE_HAL, nullptr, gfx::CREATE_MIXED_VERTEXPROCESSING,
                                            &pp, &device) < 0) {
        std::fprintf(stderr, "%s: no OpenGL 3.3 device (try SDL_VIDEODRIVER=offscreen)\n", program);
        device = nullptr;
    }
    gfx::SafeRelease(d3d);  // the device keeps what it needs of it
    return device;
}
