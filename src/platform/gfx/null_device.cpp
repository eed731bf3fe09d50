/*
 * Implements the device and adapter interfaces without drawing, keeping a record of what was
 * asked. Resource and draw calls check their arguments first; a draw that passes goes through
 * Record, which appends a snapshot of the current state_ to `draws`. Fields such as
 * cooperative_level, reset_result, fail_resources and the adapter's two create results choose what
 * later calls return, so failures can be staged. The adapter supplies the mode lists and hands its
 * caps to each device it creates.
 */
#include "platform/gfx/null_device.h"

#include <cstring>

namespace gfx {

std::vector<DisplayMode> BuiltInDisplayModes(Format format) {
    static const uint32_t kSizes[][2] = {{640, 480},  {800, 600},   {1024, 768},  {1152, 864},
                                         {1280, 720}, {1280, 960},  {1280, 1024}, {1366, 768},
                                         {1600, 900}, {1600, 1200}, {1680, 1050}, {1920, 1080}};
    std::vector<DisplayMode> modes;
    // The list order is also the index order that EnumAdapterModes exposes.
    for (const auto& s : kSizes)
        modes.push_back(DisplayMode{s[0], s[1], 60, format});
    return modes;
}

NullDevice::NullDevice(Direct3D* owner, const PresentParameters& params, const Caps& caps)
    : StateDevice(owner, params, caps) {}

// Gives a device with its own fresh adapter and a 16-bit depth buffer.
NullDevice* NullDevice::Create(uint32_t width, uint32_t height) {
    auto* d3d = new NullDirect3D;
    PresentParameters params;
    params.back_buffer_width = width;
    params.back_buffer_height = height;
    params.back_buffer_format = FMT_X8R8G8B8;
    params.enable_auto_depth_stencil = true;
    params.auto_depth_stencil_format = FMT_D16;
    Device* device = nullptr;
    d3d->CreateDevice(0, DEVTYPE_HAL, nullptr, CREATE_MIXED_VERTEXPROCESSING, &params, &device);
    d3d->Release();  // the device keeps its adapter object
    // The downcast holds because NullDirect3D::CreateDevice makes nothing but NullDevice objects.
    // A failed creation leaves the pointer null.
    return static_cast<NullDevice*>(device);
}

int NullDevice::TestCooperativeLevel() {
    return cooperative_level;
}

int NullDevice::Reset(PresentParameters* params) {
    if (!params)
        return ERR_INVALIDCALL;
    // Counted before the staged result is looked at, so failed attempts are included; a null
    // `params` is not counted.
    ++reset_count;
    if (reset_result < 0)
        return reset_result;
    // Reached only on success: a staged failure leaves both the present parameters and the
    // cooperative level alone. Setting the level to S_OK lets Present succeed again.
    AdoptPresentParameters(*params);
    cooperative_level = S_OK;
    return S_OK;
}

int NullDevice::Clear(uint32_t count, const Rect* rects, uint32_t flags, Color color, float z,
                      uint32_t stencil) {
    ++clear_count;
    // A clear of depth or stencil alone raises the count but keeps the last colour.
    if (flags & CLEAR_TARGET)
        last_clear_color = color;
    return S_OK;
}

int NullDevice::BeginScene() {
    ++scene_count;
    return S_OK;
}
int NullDevice::EndScene() {
    return S_OK;
}

int NullDevice::Present() {
    // Presents on a lost device count too. Any level other than S_OK is reported as ERR_DEVICELOST
    // here, while TestCooperativeLevel returns the exact value.
    ++present_count;
    return cooperative_level == S_OK ? S_OK : ERR_DEVICELOST;
}

int NullDevice::CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, Pool pool,
                                   VertexBuffer** out) {
    // Bad arguments are reported ahead of a staged memory failure, and neither case writes `*out`.
    // The other two resource calls keep the same order.
    if (!out || length == 0)
        return ERR_INVALIDCALL;
    if (fail_resources)
        return E_OUTOFMEMORY;
    *out = new VertexBuffer(length, fvf);
    return S_OK;
}

int NullDevice::CreateIndexBuffer(uint32_t length, uint32_t usage, Format format, Pool pool,
                                  IndexBuffer** out) {
    if (!out || length == 0 || (format != FMT_INDEX16 && format != FMT_INDEX32))
        return ERR_INVALIDCALL;
    if (fail_resources)
        return E_OUTOFMEMORY;
    *out = new IndexBuffer(length, format);
    return S_OK;
}

int NullDevice::CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, Format format,
                              Pool pool, Texture** out) {
    // A level count of 0 or 1 is accepted; either way the texture is created without passing the
    // number on.
    if (!out || width == 0 || height == 0 || levels > 1)
        return ERR_INVALIDCALL;
    if (format != FMT_A8R8G8B8 && format != FMT_A4R4G4B4)
        return ERR_INVALIDCALL;
    // The limits themselves are allowed: with a maximum of 4096, a width of 4096 passes and 4097
    // does not.
    if (width > caps_.max_texture_width || height > caps_.max_texture_height)
        return ERR_INVALIDCALL;
    if (fail_resources)
        return E_OUTOFMEMORY;
    *out = new Texture(width, height, format, pool, usage);
    return S_OK;
}

// Copies the state at the moment of the draw, so later state changes do not alter earlier records.
// Of the textures, stages and samplers, only number 0 is kept.
void NullDevice::Record(PrimitiveType type, uint32_t primitive_count, bool indexed, uint32_t start,
                        const uint8_t* vertices, uint32_t vertex_bytes) {
    ++draw_count_;
    DrawRecord& r = draws.emplace_back();
    r.type = type;
    r.primitive_count = primitive_count;
    r.indexed = indexed;
    r.start = start;
    r.fvf = state_.fvf;
    r.texture = state_.textures[0].Get();
    r.world = state_.world;
    r.view = state_.view;
    r.projection = state_.projection;
    r.texture0 = state_.texture[0];
    r.material = state_.material;
    std::memcpy(r.render_states, state_.render_states, sizeof r.render_states);
    std::memcpy(r.stage0, state_.stage_states[0], sizeof r.stage0);
    std::memcpy(r.sampler0, state_.sampler_states[0], sizeof r.sampler0);
    // Indexed draws pass null and leave this empty; the other draws keep a copy of the bytes, so
    // the caller may reuse its memory afterwards.
    if (vertices)
        r.vertices.assign(vertices, vertices + vertex_bytes);
    TakeDirty();
}

int NullDevice::DrawPrimitive(PrimitiveType type, uint32_t start_vertex, uint32_t primitive_count) {
    const VertexBuffer* vb = state_.stream.Get();
    uint32_t stride = state_.stream_stride;
    if (!vb || stride == 0 || state_.fvf == 0 || primitive_count == 0)
        return ERR_INVALIDCALL;
    // Computed in 64 bits so that a large start or count cannot wrap round and pass the length
    // check. With no offset, start vertex 4 and stride 32, the data begins at byte 128; two listed
    // triangles add 6 x 32 = 192 bytes, so the buffer must hold 320.
    uint64_t first = state_.stream_offset + uint64_t(start_vertex) * stride;
    uint64_t bytes = uint64_t(PrimitiveVertexCount(type, primitive_count)) * stride;
    if (first + bytes > vb->Length())
        return ERR_INVALIDCALL;
    Record(type, primitive_count, false, start_vertex, vb->Bytes() + first, uint32_t(bytes));
    return S_OK;
}

int NullDevice::DrawIndexedPrimitive(PrimitiveType type, int32_t base_vertex, uint32_t min_index,
                                     uint32_t num_vertices, uint32_t start_index, uint32_t primitive_count) {
    auto* ib = state_.indices.Get();
    if (!state_.stream || !ib || state_.fvf == 0 || primitive_count == 0)
        return ERR_INVALIDCALL;
    uint32_t index_size = ib->IndexFormat() == FMT_INDEX32 ? 4 : 2;
    // Checks the range read from the index buffer: start index 30 and ten listed triangles reach
    // index 60, which takes 120 bytes at 16 bits.
    if ((uint64_t(start_index) + PrimitiveVertexCount(type, primitive_count)) * index_size > ib->Length()) {
        return ERR_INVALIDCALL;
    }
    Record(type, primitive_count, true, start_index, nullptr, 0);
    return S_OK;
}

int NullDevice::DrawPrimitiveUP(PrimitiveType type, uint32_t primitive_count, const void* data,
                                uint32_t stride) {
    if (!data || stride == 0 || state_.fvf == 0 || primitive_count == 0)
        return ERR_INVALIDCALL;
    // Drawing from caller memory unbinds stream 0, as Direct3D does, so a following DrawPrimitive
    // is refused until a vertex buffer is set again.
    state_.stream.Reset();
    Record(type, primitive_count, false, 0, static_cast<const uint8_t*>(data),
           PrimitiveVertexCount(type, primitive_count) * stride);
    return S_OK;
}

// No pixels exist to read, so the outputs are left untouched.
bool NullDevice::ReadBackBuffer(uint32_t* width, uint32_t* height, uint32_t* pixels_or_null) {
    return false;
}

// ---- Adapter -------------------------------------------------------------------------------------------

NullDirect3D::NullDirect3D()
    : modes_16(BuiltInDisplayModes(FMT_R5G6B5)),
      modes_32(BuiltInDisplayModes(FMT_X8R8G8B8)),
      desktop{1920, 1080, 60, FMT_X8R8G8B8} {
    // These limits reach a device when it is created, and CreateTexture checks sizes against them.
    caps.max_texture_width = caps.max_texture_height = 4096;
    caps.max_anisotropy = 16;
}

uint32_t NullDirect3D::GetAdapterCount() {
    return adapter_count;
}

int NullDirect3D::GetAdapterIdentifier(uint32_t adapter, uint32_t flags, AdapterIdentifier* out) {
    if (!out || adapter >= adapter_count)
        return ERR_INVALIDCALL;
    *out = AdapterIdentifier{};
    std::strcpy(out->driver, "null");
    std::strcpy(out->description, "Null device");
    return S_OK;
}

// Null marks a format without a mode list, which callers must test before use.
const std::vector<DisplayMode>* NullDirect3D::Modes(Format format) const {
    if (format == FMT_R5G6B5)
        return &modes_16;
    if (format == FMT_X8R8G8B8)
        return &modes_32;
    return nullptr;
}

uint32_t NullDirect3D::GetAdapterModeCount(uint32_t adapter, Format format) {
    const auto* modes = Modes(format);
    // An unknown adapter or format gives 0 rather than an error, so a loop over the modes simply
    // does not run.
    return adapter < adapter_count && modes ? uint32_t(modes->size()) : 0;
}

int NullDirect3D::EnumAdapterModes(uint32_t adapter, Format format, uint32_t index, DisplayMode* out) {
    const auto* modes = Modes(format);
    if (!out || adapter >= adapter_count || !modes || index >= modes->size())
        return ERR_INVALIDCALL;
    *out = (*modes)[index];
    return S_OK;
}

int NullDirect3D::GetAdapterDisplayMode(uint32_t adapter, DisplayMode* out) {
    if (!out || adapter >= adapter_count)
        return ERR_INVALIDCALL;
    *out = desktop;
    return S_OK;
}

// The answer depends on the adapter format alone, so windowed and full-screen requests get the
// same result.
int NullDirect3D::CheckDeviceType(uint32_t adapter, DeviceType type, Format adapter_format,
                                  Format back_buffer_format, bool windowed) {
    if (adapter >= adapter_count)
        return ERR_INVALIDCALL;
    if (adapter_format == FMT_X8R8G8B8 && supports_32bit)
        return S_OK;
    if (adapter_format == FMT_R5G6B5 && supports_16bit)
        return S_OK;
    return ERR_NOTAVAILABLE;
}

int NullDirect3D::CheckDeviceFormat(uint32_t adapter, DeviceType type, Format adapter_format, uint32_t usage,
                                    ResourceType resource_type, Format check_format) {
    if (adapter >= adapter_count)
        return ERR_INVALIDCALL;
    // The one query that can be refused for a valid adapter; other usages and formats are reported
    // as available.
    if ((usage & USAGE_QUERY_POSTPIXELSHADER_BLENDING) && !post_pixel_blending)
        return ERR_NOTAVAILABLE;
    return S_OK;
}

int NullDirect3D::CreateDevice(uint32_t adapter, DeviceType type, SDL_Window* focus_window,
                               uint32_t behaviour_flags, PresentParameters* params, Device** out) {
    if (!params || !out || adapter >= adapter_count)
        return ERR_INVALIDCALL;
    // Counts attempts that are about to fail as well, but not calls with bad arguments.
    ++create_attempts;
    // Separate results let mixed vertex processing fail while software processing succeeds, which
    // exercises a caller's fallback from one to the other.
    int result =
        (behaviour_flags & CREATE_SOFTWARE_VERTEXPROCESSING) ? create_result_software : create_result_mixed;
    if (result < 0)
        return result;
    // Passes itself as the owner, which is how the device can keep the adapter after
    // NullDevice::Create releases its own reference.
    auto* device = new NullDevice(this, *params, caps);
    last_device = device;
    *out = device;
    return S_OK;
}

}  // namespace gfx
