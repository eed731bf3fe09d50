#pragma once
// The graphics device. One object owns all drawing state: transforms, one material, one light, render
// states, texture stage and sampler states, the bound texture and vertex stream. State starts at the
// documented defaults of the fixed-function devices the game was designed for and persists until changed:
// a state that one routine leaves on leaks into the next, as the drawing code expects. Results are
// HRESULT-style ints (0 success, negative failure). Enumerations keep the numeric values of that API so
// that values stored in state blocks and passed as plain integers mean the same thing.
#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "platform/gfx/math.h"
#include "platform/gfx/resource.h"

struct SDL_Window;

namespace gfx {

// ---- Results ---------------------------------------------------------------------------------------
constexpr int S_OK = 0;
constexpr int E_FAIL = static_cast<int>(0x80004005u);
constexpr int E_INVALIDARG = static_cast<int>(0x80070057u);
constexpr int E_OUTOFMEMORY = static_cast<int>(0x8007000Eu);
constexpr int E_NOTIMPL = static_cast<int>(0x80004001u);
constexpr int ERR_FILE_NOT_FOUND = static_cast<int>(0x80070002u);
constexpr int ERR_INVALIDCALL = static_cast<int>(0x8876086Cu);
constexpr int ERR_NOTAVAILABLE = static_cast<int>(0x8876086Au);
constexpr int ERR_DEVICELOST = static_cast<int>(0x88760868u);
constexpr int ERR_DEVICENOTRESET = static_cast<int>(0x88760869u);
constexpr int ERR_MOREDATA = static_cast<int>(0x887600A3u);
constexpr int ERR_OUTOFVIDEOMEMORY = static_cast<int>(0x8876017Cu);
inline bool Failed(int result) {
    return result < 0;
}
inline bool Succeeded(int result) {
    return result >= 0;
}

// ---- Colours and lighting records ------------------------------------------------------------------
using Color = uint32_t;  // 0xAARRGGBB
constexpr Color ColorArgb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
    return ((a & 0xFF) << 24) | ((r & 0xFF) << 16) | ((g & 0xFF) << 8) | (b & 0xFF);
}

struct ColorValue {
    float r = 0, g = 0, b = 0, a = 0;
};

struct Material {
    ColorValue diffuse, ambient, specular, emissive;
    float power = 0;
};

enum LightType : uint32_t { LIGHT_POINT = 1, LIGHT_SPOT = 2, LIGHT_DIRECTIONAL = 3 };

struct Light {
    LightType type = LIGHT_POINT;
    ColorValue diffuse, specular, ambient;
    Vec3 position, direction;
    float range = 0, falloff = 0;
    float attenuation0 = 0, attenuation1 = 0, attenuation2 = 0;
    float theta = 0, phi = 0;
};

// ---- Render states ---------------------------------------------------------------------------------
enum RenderStateType : uint32_t {
    RS_ZENABLE = 7,
    RS_FILLMODE = 8,
    RS_SHADEMODE = 9,
    RS_ZWRITEENABLE = 14,
    RS_ALPHATESTENABLE = 15,
    RS_SRCBLEND = 19,
    RS_DESTBLEND = 20,
    RS_CULLMODE = 22,
    RS_ZFUNC = 23,
    RS_ALPHAREF = 24,
    RS_ALPHAFUNC = 25,
    RS_DITHERENABLE = 26,
    RS_ALPHABLENDENABLE = 27,
    RS_FOGENABLE = 28,
    RS_SPECULARENABLE = 29,
    RS_STENCILENABLE = 52,
    RS_TEXTUREFACTOR = 60,
    RS_CLIPPING = 136,
    RS_LIGHTING = 137,
    RS_AMBIENT = 139,
    RS_COLORVERTEX = 141,
    RS_LOCALVIEWER = 142,
    RS_NORMALIZENORMALS = 143,
    RS_DIFFUSEMATERIALSOURCE = 145,
    RS_SPECULARMATERIALSOURCE = 146,
    RS_AMBIENTMATERIALSOURCE = 147,
    RS_EMISSIVEMATERIALSOURCE = 148,
    RS_VERTEXBLEND = 151,
    RS_CLIPPLANEENABLE = 152,
    RS_POINTSIZE = 154,
    RS_POINTSIZE_MIN = 155,
    RS_POINTSPRITEENABLE = 156,
    RS_POINTSCALEENABLE = 157,
    RS_POINTSCALE_A = 158,
    RS_POINTSCALE_B = 159,
    RS_POINTSCALE_C = 160,
    RS_POINTSIZE_MAX = 166,
    RS_INDEXEDVERTEXBLENDENABLE = 167,
    RS_COLORWRITEENABLE = 168,
    RS_BLENDOP = 171,
    RS_SCISSORTESTENABLE = 174,
};
constexpr uint32_t kRenderStateCount = 256;

enum FillMode : uint32_t { FILL_POINT = 1, FILL_WIREFRAME = 2, FILL_SOLID = 3 };
enum ShadeMode : uint32_t { SHADE_FLAT = 1, SHADE_GOURAUD = 2 };
enum CullMode : uint32_t { CULL_NONE = 1, CULL_CW = 2, CULL_CCW = 3 };
enum CompareFunc : uint32_t {
    CMP_NEVER = 1,
    CMP_LESS = 2,
    CMP_EQUAL = 3,
    CMP_LESSEQUAL = 4,
    CMP_GREATER = 5,
    CMP_NOTEQUAL = 6,
    CMP_GREATEREQUAL = 7,
    CMP_ALWAYS = 8,
};
enum Blend : uint32_t {
    BLEND_ZERO = 1,
    BLEND_ONE = 2,
    BLEND_SRCCOLOR = 3,
    BLEND_INVSRCCOLOR = 4,
    BLEND_SRCALPHA = 5,
    BLEND_INVSRCALPHA = 6,
    BLEND_DESTALPHA = 7,
    BLEND_INVDESTALPHA = 8,
    BLEND_DESTCOLOR = 9,
    BLEND_INVDESTCOLOR = 10,
    BLEND_SRCALPHASAT = 11,
};
enum BlendOp : uint32_t {
    BLENDOP_ADD = 1,
    BLENDOP_SUBTRACT = 2,
    BLENDOP_REVSUBTRACT = 3,
    BLENDOP_MIN = 4,
    BLENDOP_MAX = 5,
};
enum MaterialColorSource : uint32_t { MCS_MATERIAL = 0, MCS_COLOR1 = 1, MCS_COLOR2 = 2 };
enum ZBufferType : uint32_t { ZB_FALSE = 0, ZB_TRUE = 1 };
constexpr uint32_t COLORWRITE_ALL = 0xF;

// Float render states (point sizes and scales) are passed as their bits.
inline uint32_t FloatBits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}
inline float BitsFloat(uint32_t u) {
    float f;
    std::memcpy(&f, &u, 4);
    return f;
}

// ---- Transforms ------------------------------------------------------------------------------------
enum TransformType : uint32_t {
    TS_VIEW = 2,
    TS_PROJECTION = 3,
    TS_TEXTURE0 = 16,
    TS_TEXTURE1 = 17,
    TS_WORLD = 256
};

// ---- Texture stages and samplers -------------------------------------------------------------------
constexpr uint32_t kTextureStageCount = 2;  // the game uses stages 0 and 1

enum TextureStageStateType : uint32_t {
    TSS_COLOROP = 1,
    TSS_COLORARG1 = 2,
    TSS_COLORARG2 = 3,
    TSS_ALPHAOP = 4,
    TSS_ALPHAARG1 = 5,
    TSS_ALPHAARG2 = 6,
    TSS_TEXCOORDINDEX = 11,
    TSS_TEXTURETRANSFORMFLAGS = 24,
    TSS_COLORARG0 = 26,
    TSS_ALPHAARG0 = 27,
    TSS_RESULTARG = 28,
};
constexpr uint32_t kTextureStageStateCount = 33;

enum TextureOp : uint32_t {
    TOP_DISABLE = 1,
    TOP_SELECTARG1 = 2,
    TOP_SELECTARG2 = 3,
    TOP_MODULATE = 4,
    TOP_MODULATE2X = 5,
    TOP_MODULATE4X = 6,
    TOP_ADD = 7,
};
enum TextureArg : uint32_t {
    TA_DIFFUSE = 0,
    TA_CURRENT = 1,
    TA_TEXTURE = 2,
    TA_TFACTOR = 3,
    TA_SPECULAR = 4
};
enum TextureTransformFlags : uint32_t { TTFF_DISABLE = 0, TTFF_COUNT1 = 1, TTFF_COUNT2 = 2, TTFF_COUNT3 = 3 };

enum SamplerStateType : uint32_t {
    SAMP_ADDRESSU = 1,
    SAMP_ADDRESSV = 2,
    SAMP_ADDRESSW = 3,
    SAMP_BORDERCOLOR = 4,
    SAMP_MAGFILTER = 5,
    SAMP_MINFILTER = 6,
    SAMP_MIPFILTER = 7,
    SAMP_MIPMAPLODBIAS = 8,
    SAMP_MAXMIPLEVEL = 9,
    SAMP_MAXANISOTROPY = 10,
};
constexpr uint32_t kSamplerStateCount = 14;

enum TextureFilter : uint32_t { TEXF_NONE = 0, TEXF_POINT = 1, TEXF_LINEAR = 2, TEXF_ANISOTROPIC = 3 };
enum TextureAddress : uint32_t {
    TADDRESS_WRAP = 1,
    TADDRESS_MIRROR = 2,
    TADDRESS_CLAMP = 3,
    TADDRESS_BORDER = 4
};

// ---- Vertex formats --------------------------------------------------------------------------------
// Flexible vertex format bits; a vertex is the named fields in this order.
enum VertexFormatBits : uint32_t {
    FVF_XYZ = 0x002,      // float x, y, z
    FVF_XYZRHW = 0x004,   // float x, y, z, rhw: already in screen pixels
    FVF_NORMAL = 0x010,   // float nx, ny, nz
    FVF_PSIZE = 0x020,    // float point size
    FVF_DIFFUSE = 0x040,  // Color
    FVF_SPECULAR = 0x080,
    FVF_TEX1 = 0x100,  // float u, v
};
constexpr uint32_t FVF_MESH = FVF_XYZ | FVF_NORMAL | FVF_TEX1;          // 0x112, 32 bytes: models
constexpr uint32_t FVF_POINT = FVF_XYZ | FVF_PSIZE | FVF_DIFFUSE;       // 0x062, 20 bytes: point sprites
constexpr uint32_t FVF_SCREEN = FVF_XYZRHW | FVF_DIFFUSE | FVF_TEX1;    // 0x144, 28 bytes: font quads
constexpr uint32_t FVF_COLORED_TEX = FVF_XYZ | FVF_DIFFUSE | FVF_TEX1;  // 0x142, 24 bytes: sprite quads
constexpr uint32_t FVF_COLORED = FVF_XYZ | FVF_DIFFUSE;                 // 0x042, 16 bytes

// Bytes of one vertex of the format; 0 for a format this device cannot draw.
uint32_t VertexSize(uint32_t fvf);

struct MeshVertex {  // FVF_MESH
    float x, y, z, nx, ny, nz, u, v;
};
struct PointVertex {  // FVF_POINT
    float x, y, z, size;
    Color color;
};
struct ScreenVertex {  // FVF_SCREEN
    float x, y, z, rhw;
    Color color;
    float u, v;
};
struct ColoredTexVertex {  // FVF_COLORED_TEX
    float x, y, z;
    Color color;
    float u, v;
};

enum PrimitiveType : uint32_t {
    PT_POINTLIST = 1,
    PT_LINELIST = 2,
    PT_LINESTRIP = 3,
    PT_TRIANGLELIST = 4,
    PT_TRIANGLESTRIP = 5,
    PT_TRIANGLEFAN = 6,
};
// Vertices (or indices) that `count` primitives of the type read.
uint32_t PrimitiveVertexCount(PrimitiveType type, uint32_t count);

// ---- Resources -------------------------------------------------------------------------------------
enum Format : uint32_t {
    FMT_UNKNOWN = 0,
    FMT_R8G8B8 = 20,
    FMT_A8R8G8B8 = 21,
    FMT_X8R8G8B8 = 22,
    FMT_R5G6B5 = 23,
    FMT_X1R5G5B5 = 24,
    FMT_A1R5G5B5 = 25,
    FMT_A4R4G4B4 = 26,
    FMT_R3G3B2 = 27,
    FMT_A8R3G3B2 = 29,
    FMT_X4R4G4B4 = 30,
    FMT_A2B10G10R10 = 31,
    FMT_A2R10G10B10 = 35,
    FMT_D16 = 80,
    FMT_INDEX16 = 101,
    FMT_INDEX32 = 102,
};
enum Pool : uint32_t { POOL_DEFAULT = 0, POOL_MANAGED = 1, POOL_SYSTEMMEM = 2 };
enum Usage : uint32_t {
    USAGE_RENDERTARGET = 0x1,
    USAGE_DEPTHSTENCIL = 0x2,
    USAGE_WRITEONLY = 0x8,
    USAGE_SOFTWAREPROCESSING = 0x10,
    USAGE_POINTS = 0x40,
    USAGE_DYNAMIC = 0x200,
    USAGE_QUERY_POSTPIXELSHADER_BLENDING = 0x80000,
};
enum LockFlags : uint32_t { LOCK_READONLY = 0x10, LOCK_NOOVERWRITE = 0x1000, LOCK_DISCARD = 0x2000 };
enum ClearFlags : uint32_t { CLEAR_TARGET = 1, CLEAR_ZBUFFER = 2, CLEAR_STENCIL = 4 };

struct Rect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

struct SurfaceDesc {
    Format format = FMT_UNKNOWN;
    Pool pool = POOL_DEFAULT;
    uint32_t usage = 0;
    uint32_t width = 0, height = 0;
};

struct DisplayMode {
    uint32_t width = 0, height = 0, refresh_rate = 0;
    Format format = FMT_UNKNOWN;
};

class Texture;
class Device;

// Where a backend keeps a buffer's bytes besides memory (the GL device's buffer objects).
class BufferCopy {
public:
    virtual ~BufferCopy() = default;
    // After an unlock that wrote `size` bytes at `offset` of `bytes`, all `length` of them when `discard`
    // (the old ones are not read again). True when the copy now holds the bytes alone: the buffer frees
    // its own until a lock asks for them back.
    virtual bool Written(const uint8_t* bytes, uint32_t length, uint32_t offset, uint32_t size,
                         bool discard) = 0;
    // The bytes back from the copy, for a lock after the buffer freed its own.
    virtual void Read(uint8_t* bytes, uint32_t length) = 0;
};

// The smallest box around vertex positions: x, y and z as the vertices give them (for pretransformed ones,
// screen pixels and depth). Positions that are not numbers are left out.
struct PositionBox {
    float low[3] = {3.4e38f, 3.4e38f, 3.4e38f}, high[3] = {-3.4e38f, -3.4e38f, -3.4e38f};
    bool Empty() const { return !(low[0] <= high[0] && low[1] <= high[1] && low[2] <= high[2]); }
    // The first three floats of each of `count` vertices `stride` bytes apart.
    void AddVertices(const uint8_t* bytes, uint32_t count, uint32_t stride);
};

// A vertex or index buffer: its bytes in memory, or in the backend's copy alone. Lock gives a pointer into
// the bytes; Unlock hands what was written to the copy.
class Buffer : public Resource {
public:
    // offset and size in bytes; size 0 means the whole buffer from offset. One lock at a time. A lock that
    // is not LOCK_READONLY changes what the buffer holds (its Content) at the unlock; a LOCK_DISCARD one
    // starts from bytes that may be anything.
    int Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags);
    int Unlock();
    uint32_t Length() const { return length_; }
    // Empty while the copy holds them alone.
    const uint8_t* Bytes() const { return bytes_.data(); }
    // The backend's copy; null on a device that keeps none.
    BufferCopy* Copy() const { return copy_.get(); }

protected:
    Buffer(uint32_t length, std::unique_ptr<BufferCopy> copy);
    ~Buffer() override;
    // At an unlock that wrote `size` bytes at `offset` (all bytes are there until it returns); `discard`
    // when the rest are not read again.
    virtual void Wrote(const uint8_t* bytes, uint32_t offset, uint32_t size, bool discard) {}

private:
    std::vector<uint8_t> bytes_;
    std::unique_ptr<BufferCopy> copy_;
    uint32_t length_;
    bool locked_ = false, taken_ = false, restored_ = false;
    uint32_t lock_offset_ = 0, lock_size_ = 0, lock_flags_ = 0;
};

class VertexBuffer final : public Buffer {
public:
    VertexBuffer(uint32_t length, uint32_t fvf, std::unique_ptr<BufferCopy> copy = nullptr)
        : Buffer(length, std::move(copy)), fvf_(fvf) {}
    uint32_t Fvf() const { return fvf_; }
    static constexpr uint32_t kChunk = 32;  // vertices in each box kept
    // Calls `f` with boxes around the positions of the `count` vertices from `first`, laid out as Fvf()
    // gives, as the buffer holds them: one for each run of kChunk vertices the range touches. False where
    // the range runs past the buffer or the format has no positions.
    template <typename F>
    bool ForPositions(uint64_t first, uint64_t count, F&& f) const {
        const uint32_t stride = VertexSize(fvf_);
        if (stride == 0 || count == 0 || first + count > Length() / stride ||
            (first + count - 1) / kChunk >= chunks_.size())
            return false;
        for (uint64_t c = first / kChunk, last = (first + count - 1) / kChunk; c <= last; ++c)
            f(chunks_[c]);
        return true;
    }

private:
    void Wrote(const uint8_t* bytes, uint32_t offset, uint32_t size, bool discard) override;

    uint32_t fvf_;
    // Around the positions of each run of kChunk vertices, so that a draw of a part of the buffer is told
    // where that part lies after the bytes went to the backend's copy alone.
    std::vector<PositionBox> chunks_;
};

class IndexBuffer final : public Buffer {
public:
    IndexBuffer(uint32_t length, Format format, std::unique_ptr<BufferCopy> copy = nullptr)
        : Buffer(length, std::move(copy)), format_(format) {}
    Format IndexFormat() const { return format_; }  // FMT_INDEX16 or FMT_INDEX32

private:
    Format format_;
};

// The back buffer or render target as the game can ask about it.
class Surface : public Resource {
public:
    virtual int GetDesc(SurfaceDesc* desc) = 0;
};

// A recorded set of device states; see Device::BeginStateBlock.
class StateBlock : public Resource {
public:
    // Copies the device's current values of the recorded states into the block.
    virtual int Capture() = 0;
    // Sets the recorded states on the device.
    virtual int Apply() = 0;
};

enum StateBlockType : uint32_t { SBT_ALL = 1, SBT_PIXELSTATE = 2, SBT_VERTEXSTATE = 3 };

// Unused by the game beyond "no pixel shader"; declared so that the call reads as it did.
class PixelShader;

struct Caps {
    uint32_t max_texture_width = 0, max_texture_height = 0;
    uint32_t max_anisotropy = 1;
    float max_point_size = 64.0f;
    uint32_t max_active_lights = 8;
    uint32_t max_simultaneous_textures = 2;
};

enum SwapEffect : uint32_t { SWAPEFFECT_DISCARD = 1, SWAPEFFECT_FLIP = 2, SWAPEFFECT_COPY = 3 };
constexpr uint32_t PRESENT_INTERVAL_DEFAULT = 0;
constexpr uint32_t PRESENT_INTERVAL_ONE = 1;
constexpr uint32_t PRESENT_INTERVAL_IMMEDIATE = 0x80000000u;

struct PresentParameters {
    uint32_t back_buffer_width = 0, back_buffer_height = 0;
    Format back_buffer_format = FMT_UNKNOWN;
    uint32_t back_buffer_count = 0;
    uint32_t multisample_type = 0, multisample_quality = 0;
    SwapEffect swap_effect = SWAPEFFECT_DISCARD;
    // The window that shows the picture; null renders offscreen (tests, tools). Full screen keeps the
    // window given at creation.
    SDL_Window* device_window = nullptr;
    bool windowed = true;
    bool enable_auto_depth_stencil = false;
    Format auto_depth_stencil_format = FMT_UNKNOWN;
    uint32_t flags = 0;
    uint32_t fullscreen_refresh_rate = 0;
    uint32_t presentation_interval = PRESENT_INTERVAL_DEFAULT;
};

class Direct3D;

// ---- The device ------------------------------------------------------------------------------------
class Device : public Resource {
public:
    // Names the device among all the process makes: a device made after another is freed may take its
    // address, never its serial. Whoever keeps resources made by a device tells a new device by it.
    uint64_t Serial() const { return serial_; }

    // Frame and device recovery. TestCooperativeLevel gives 0, ERR_DEVICELOST (wait) or
    // ERR_DEVICENOTRESET (Reset now). Reset keeps every state, resource and binding; resources of the
    // default pool are the caller's to release before and re-create after, as the game does.
    virtual int TestCooperativeLevel() = 0;
    virtual int Reset(PresentParameters* params) = 0;
    // count/rects: only count 0 (the whole viewport) is used by the game.
    virtual int Clear(uint32_t count, const Rect* rects, uint32_t flags, Color color, float z,
                      uint32_t stencil) = 0;
    virtual int BeginScene() = 0;
    virtual int EndScene() = 0;
    virtual int Present() = 0;

    // Fixed-function state.
    virtual int SetTransform(TransformType type, const Matrix* matrix) = 0;
    virtual int GetTransform(TransformType type, Matrix* matrix) = 0;
    virtual int SetMaterial(const Material* material) = 0;
    virtual int GetMaterial(Material* material) = 0;
    virtual int SetLight(uint32_t index, const Light* light) = 0;
    virtual int GetLight(uint32_t index, Light* light) = 0;
    virtual int LightEnable(uint32_t index, bool enable) = 0;
    virtual int GetLightEnable(uint32_t index, bool* enable) = 0;
    virtual int SetRenderState(RenderStateType state, uint32_t value) = 0;
    virtual int GetRenderState(RenderStateType state, uint32_t* value) = 0;
    // Stage 0 is the only textured stage; null unbinds (the stage then reads opaque white).
    virtual int SetTexture(uint32_t stage, Texture* texture) = 0;
    // Gives the bound texture with a reference added (release it), or null.
    virtual int GetTexture(uint32_t stage, Texture** texture) = 0;
    virtual int SetTextureStageState(uint32_t stage, TextureStageStateType type, uint32_t value) = 0;
    virtual int GetTextureStageState(uint32_t stage, TextureStageStateType type, uint32_t* value) = 0;
    virtual int SetSamplerState(uint32_t sampler, SamplerStateType type, uint32_t value) = 0;
    virtual int GetSamplerState(uint32_t sampler, SamplerStateType type, uint32_t* value) = 0;
    virtual int SetSoftwareVertexProcessing(bool software) = 0;
    virtual int SetPixelShader(PixelShader* shader) = 0;  // only null (fixed function) is accepted
    virtual int SetViewport(const Viewport* viewport) = 0;
    virtual int GetViewport(Viewport* viewport) = 0;
    // With RS_SCISSORTESTENABLE, draws and clears change only the pixels inside the rectangle (the whole
    // back buffer until set, and again after a reset).
    virtual int SetScissorRect(const Rect* rect) = 0;
    virtual int GetScissorRect(Rect* rect) = 0;

    // Geometry.
    virtual int CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, Pool pool,
                                   VertexBuffer** out) = 0;
    virtual int CreateIndexBuffer(uint32_t length, uint32_t usage, Format format, Pool pool,
                                  IndexBuffer** out) = 0;
    virtual int SetFVF(uint32_t fvf) = 0;
    virtual int GetFVF(uint32_t* fvf) = 0;
    virtual int SetStreamSource(uint32_t stream, VertexBuffer* buffer, uint32_t offset, uint32_t stride) = 0;
    virtual int SetIndices(IndexBuffer* buffer) = 0;
    virtual int DrawPrimitive(PrimitiveType type, uint32_t start_vertex, uint32_t primitive_count) = 0;
    virtual int DrawIndexedPrimitive(PrimitiveType type, int32_t base_vertex, uint32_t min_index,
                                     uint32_t num_vertices, uint32_t start_index,
                                     uint32_t primitive_count) = 0;
    // Draws from caller memory in the current FVF (the stream binding is left unset afterwards).
    virtual int DrawPrimitiveUP(PrimitiveType type, uint32_t primitive_count, const void* data,
                                uint32_t stride) = 0;

    // Textures: `levels` 0 or 1 (the game makes single-level textures), format A8R8G8B8 or A4R4G4B4.
    virtual int CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, Format format,
                              Pool pool, Texture** out) = 0;

    // State blocks. Between BeginStateBlock and EndStateBlock the state calls are recorded into the new
    // block instead of changing the device. CreateStateBlock captures the current values of every state.
    virtual int BeginStateBlock() = 0;
    virtual int EndStateBlock(StateBlock** out) = 0;
    virtual int CreateStateBlock(StateBlockType type, StateBlock** out) = 0;

    // Queries.
    virtual int GetDeviceCaps(Caps* caps) = 0;
    // The object that created the device, with a reference added.
    virtual int GetDirect3D(Direct3D** out) = 0;
    virtual int GetDisplayMode(uint32_t swap_chain, DisplayMode* mode) = 0;
    virtual int GetBackBuffer(uint32_t swap_chain, uint32_t index, Surface** out) = 0;
    virtual int GetRenderTarget(uint32_t index, Surface** out) = 0;

    // Reads the back buffer as 0xFFRRGGBB rows (it has no alpha of its own), top row first; false when
    // the device has no pixels (the null device). The menu and play keep their backdrops from it; tests
    // and the replay tool read frames.
    virtual bool ReadBackBuffer(uint32_t* width, uint32_t* height, uint32_t* pixels_or_null) = 0;
    // Copies `rect` of `picture`, a picture of the back buffer at its size, to the same place on the back
    // buffer, texel for pixel, whatever the render states say; ERR_NOTAVAILABLE where the device has no
    // such copy (the caller draws the texels instead). A software renderer copies rows where a draw would
    // shade every pixel, but it first finishes what the frame drew before: a copy pays most first in the
    // frame.
    virtual int CopyToBackBuffer(Texture* picture, const Rect& rect) { return ERR_NOTAVAILABLE; }
    // Drawing that comes out the same frame after frame can be kept instead of drawn again. Between
    // BeginRecord and EndRecord the device records what is drawn (clears and copies too) instead of
    // drawing it, and takes its fingerprint: of each call, the states it draws with and the contents of
    // what it reads. The states change as the calls say. The record then waits: PlayRecord draws it,
    // RestoreBackBuffer puts the kept copy in its place, and whatever else uses the back buffer first
    // draws it. EndRecord gives 0 for drawing that its fingerprint does not tell: drawing that began on
    // a back buffer other than a whole clear of colour and depth, or that looked at the back buffer or
    // changed what it had drawn from (what was recorded then is drawn at once, and the rest as it
    // comes). BeginRecord and EndRecord give ERR_NOTAVAILABLE on a device that records nothing (the
    // null device), which draws as it goes.
    virtual int BeginRecord() { return ERR_NOTAVAILABLE; }
    virtual int EndRecord(uint64_t* fingerprint) { return ERR_NOTAVAILABLE; }
    // Draws a waiting record; nothing when none waits.
    virtual int PlayRecord() { return ERR_NOTAVAILABLE; }
    // Copies the back buffer's colour and depth aside, and back over the whole back buffer; neither while
    // a record is taken.
    virtual int KeepBackBuffer() { return ERR_NOTAVAILABLE; }
    virtual int RestoreBackBuffer() { return ERR_NOTAVAILABLE; }
    // Programs the device has built for the state combinations drawn so far (the GL device builds one per
    // combination that matters, on first use); 0 on a device that builds none. For tests and benches.
    virtual uint32_t ShaderVariantCount() const { return 0; }
    // Draw calls (copies to the back buffer included) made since the device was made; for tests and
    // benches.
    virtual uint64_t DrawCount() const { return 0; }

private:
    static uint64_t NextSerial() {
        static std::atomic<uint64_t> next{1};
        return next.fetch_add(1, std::memory_order_relaxed);
    }
    uint64_t serial_ = NextSerial();
};

}  // namespace gfx
