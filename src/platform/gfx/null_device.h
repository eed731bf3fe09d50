#pragma once
// A device with no GPU behind it: it keeps every state exactly like the real one and records what is
// drawn, so that logic and drawing code can be tested without a window. Its adapter object offers a
// settable mode list and can be told to fail, and the device can be made to report itself lost.
#include <cstdint>
#include <vector>

#include "platform/gfx/direct3d.h"
#include "platform/gfx/state_device.h"

namespace gfx {

// One draw call as the device saw it.
struct DrawRecord {
    PrimitiveType type = PT_TRIANGLELIST;
    uint32_t primitive_count = 0;
    bool indexed = false;
    uint32_t start = 0;  // first vertex, or first index when indexed
    uint32_t fvf = 0;
    const Texture* texture = nullptr;  // identity only; it may be gone by the time a test looks
    Matrix world, view, projection, texture0;
    Material material;
    uint32_t render_states[kRenderStateCount] = {};
    uint32_t stage0[kTextureStageStateCount] = {};
    uint32_t sampler0[kSamplerStateCount] = {};
    // The vertices the call read, for non-indexed draws: primitive vertices x stride bytes.
    std::vector<uint8_t> vertices;

    uint32_t State(RenderStateType s) const { return render_states[s]; }
};

class NullDevice : public StateDevice {
public:
    // A device of its own adapter object with a back buffer of the given size (32-bit, depth buffer on).
    static NullDevice* Create(uint32_t width = 1024, uint32_t height = 768);

    // What TestCooperativeLevel gives until changed (ERR_DEVICELOST, ERR_DEVICENOTRESET, 0).
    int cooperative_level = S_OK;
    // What Reset gives; a successful reset sets cooperative_level back to 0.
    int reset_result = S_OK;
    // Fails CreateVertexBuffer / CreateIndexBuffer / CreateTexture with E_OUTOFMEMORY when set.
    bool fail_resources = false;

    uint32_t reset_count = 0, clear_count = 0, present_count = 0, scene_count = 0;
    Color last_clear_color = 0;
    std::vector<DrawRecord> draws;

    int TestCooperativeLevel() override;
    int Reset(PresentParameters* params) override;
    int Clear(uint32_t count, const Rect* rects, uint32_t flags, Color color, float z,
              uint32_t stencil) override;
    int BeginScene() override;
    int EndScene() override;
    int Present() override;
    int CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, Pool pool,
                           VertexBuffer** out) override;
    int CreateIndexBuffer(uint32_t length, uint32_t usage, Format format, Pool pool,
                          IndexBuffer** out) override;
    int CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, Format format,
                      Pool pool, Texture** out) override;
    int DrawPrimitive(PrimitiveType type, uint32_t start_vertex, uint32_t primitive_count) override;
    int DrawIndexedPrimitive(PrimitiveType type, int32_t base_vertex, uint32_t min_index,
                             uint32_t num_vertices, uint32_t start_index, uint32_t primitive_count) override;
    int DrawPrimitiveUP(PrimitiveType type, uint32_t primitive_count, const void* data,
                        uint32_t stride) override;
    bool ReadBackBuffer(uint32_t* width, uint32_t* height, uint32_t* pixels_or_null) override;

private:
    friend class NullDirect3D;
    NullDevice(Direct3D* owner, const PresentParameters& params, const Caps& caps);
    void Record(PrimitiveType type, uint32_t primitive_count, bool indexed, uint32_t start,
                const uint8_t* vertices, uint32_t vertex_bytes);
};

class NullDirect3D : public Direct3D {
public:
    // Defaults: one adapter, both formats supported, the common modes from 640 x 480 to 1920 x 1080 at
    // 60 Hz in each format, a 1920 x 1080 X8R8G8B8 desktop, a 4096 texel texture limit.
    NullDirect3D();

    uint32_t adapter_count = 1;
    bool supports_32bit = true;  // full-screen hardware device with X8R8G8B8
    bool supports_16bit = true;  // ... with R5G6B5
    std::vector<DisplayMode> modes_16, modes_32;
    DisplayMode desktop;
    Caps caps;
    bool post_pixel_blending = true;  // CheckDeviceFormat of the render-target blending query
    // CreateDevice results for the mixed and then the software vertex-processing attempt.
    int create_result_mixed = S_OK, create_result_software = S_OK;
    uint32_t create_attempts = 0;
    // The last device made, for tests (no reference held).
    NullDevice* last_device = nullptr;

    uint32_t GetAdapterCount() override;
    int GetAdapterIdentifier(uint32_t adapter, uint32_t flags, AdapterIdentifier* out) override;
    uint32_t GetAdapterModeCount(uint32_t adapter, Format format) override;
    int EnumAdapterModes(uint32_t adapter, Format format, uint32_t index, DisplayMode* out) override;
    int GetAdapterDisplayMode(uint32_t adapter, DisplayMode* out) override;
    int CheckDeviceType(uint32_t adapter, DeviceType type, Format adapter_format, Format back_buffer_format,
                        bool windowed) override;
    int CheckDeviceFormat(uint32_t adapter, DeviceType type, Format adapter_format, uint32_t usage,
                          ResourceType resource_type, Format check_format) override;
    int CreateDevice(uint32_t adapter, DeviceType type, SDL_Window* focus_window, uint32_t behaviour_flags,
                     PresentParameters* params, Device** out) override;

private:
    const std::vector<DisplayMode>* Modes(Format format) const;
};

}  // namespace gfx
