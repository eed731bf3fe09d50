#pragma once
// The state half of a device, shared by the GL and the null device: every Set/Get, the defaults, state
// blocks and the bindings. A backend derives from it, implements drawing and resources, and reads
// `state()` plus the dirty bits at draw time to update only what changed.
#include <bit>
#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

#include "platform/gfx/device.h"
#include "platform/gfx/direct3d.h"
#include "platform/gfx/texture.h"

namespace gfx {

constexpr uint32_t kLightCount = 8;
constexpr uint32_t kSamplerCount = 2;

struct DeviceState {
    Matrix world = Matrix::Identity(), view = Matrix::Identity(), projection = Matrix::Identity();
    Matrix texture[kTextureStageCount] = {Matrix::Identity(), Matrix::Identity()};
    Material material;
    Light lights[kLightCount];
    bool light_enabled[kLightCount] = {};
    uint32_t render_states[kRenderStateCount] = {};
    uint32_t stage_states[kTextureStageCount][kTextureStageStateCount] = {};
    uint32_t sampler_states[kSamplerCount][kSamplerStateCount] = {};
    Ref<Texture> textures[kTextureStageCount];
    uint32_t fvf = 0;
    Ref<VertexBuffer> stream;
    uint32_t stream_offset = 0, stream_stride = 0;
    Ref<IndexBuffer> indices;
    Viewport viewport;
    Rect scissor;

    // The documented power-on values, for a back buffer of the given size.
    void SetDefaults(uint32_t width, uint32_t height, bool depth_buffer);
    // The first enabled light, the only one the GL device lights with (the game uses one); null when none.
    const Light* FirstEnabledLight() const;
};

// A set of state-array entries that visits its members by word, so that a block of a few states costs
// a few steps to capture and apply however long the array.
template <uint32_t N>
struct EntryBits {
    uint64_t words[(N + 63) / 64] = {};
    void set(uint32_t i) { words[i / 64] |= uint64_t(1) << (i % 64); }
    void set() {
        for (uint32_t i = 0; i < N; ++i)
            set(i);
    }
    bool operator[](uint32_t i) const { return (words[i / 64] >> (i % 64)) & 1; }
    template <typename F>
    void ForEach(F&& f) const {
        for (uint32_t w = 0; w < std::size(words); ++w) {
            for (uint64_t bits = words[w]; bits != 0; bits &= bits - 1)
                f(w * 64 + uint32_t(std::countr_zero(bits)));
        }
    }
};

// Which members of a DeviceState a state block holds.
struct StateMask {
    EntryBits<kRenderStateCount> render_states;
    EntryBits<kTextureStageStateCount> stage_states[kTextureStageCount];
    EntryBits<kSamplerStateCount> sampler_states[kSamplerCount];
    EntryBits<kLightCount> lights, light_enabled;
    bool world = false, view = false, projection = false, material = false, fvf = false, stream = false,
         indices = false, viewport = false, scissor = false;
    bool texture_matrix[kTextureStageCount] = {};
    bool textures[kTextureStageCount] = {};
    void SetAll();
};

// What changed since the backend last looked.
enum DirtyBits : uint32_t {
    DIRTY_WORLD = 1u << 0,
    DIRTY_VIEW_PROJECTION = 1u << 1,
    DIRTY_TEXTURE_MATRIX = 1u << 2,
    DIRTY_MATERIAL = 1u << 3,
    DIRTY_LIGHTS = 1u << 4,
    DIRTY_RENDER_STATES = 1u << 5,
    DIRTY_STAGE_STATES = 1u << 6,
    DIRTY_SAMPLERS = 1u << 7,
    DIRTY_TEXTURES = 1u << 8,
    DIRTY_STREAM = 1u << 9,
    DIRTY_VIEWPORT = 1u << 10,
    DIRTY_ALL = 0x7FF,
};

class StateDevice : public Device {
public:
    int SetTransform(TransformType type, const Matrix* matrix) override;
    int GetTransform(TransformType type, Matrix* matrix) override;
    int SetMaterial(const Material* material) override;
    int GetMaterial(Material* material) override;
    int SetLight(uint32_t index, const Light* light) override;
    int GetLight(uint32_t index, Light* light) override;
    int LightEnable(uint32_t index, bool enable) override;
    int GetLightEnable(uint32_t index, bool* enable) override;
    int SetRenderState(RenderStateType state, uint32_t value) override;
    int GetRenderState(RenderStateType state, uint32_t* value) override;
    int SetTexture(uint32_t stage, Texture* texture) override;
    int GetTexture(uint32_t stage, Texture** texture) override;
    int SetTextureStageState(uint32_t stage, TextureStageStateType type, uint32_t value) override;
    int GetTextureStageState(uint32_t stage, TextureStageStateType type, uint32_t* value) override;
    int SetSamplerState(uint32_t sampler, SamplerStateType type, uint32_t value) override;
    int GetSamplerState(uint32_t sampler, SamplerStateType type, uint32_t* value) override;
    int SetSoftwareVertexProcessing(bool software) override;
    int SetPixelShader(PixelShader* shader) override;
    int SetViewport(const Viewport* viewport) override;
    int GetViewport(Viewport* viewport) override;
    int SetScissorRect(const Rect* rect) override;
    int GetScissorRect(Rect* rect) override;
    int SetFVF(uint32_t fvf) override;
    int GetFVF(uint32_t* fvf) override;
    int SetStreamSource(uint32_t stream, VertexBuffer* buffer, uint32_t offset, uint32_t stride) override;
    int SetIndices(IndexBuffer* buffer) override;
    int BeginStateBlock() override;
    int EndStateBlock(StateBlock** out) override;
    int CreateStateBlock(StateBlockType type, StateBlock** out) override;
    int GetDeviceCaps(Caps* caps) override;
    int GetDirect3D(Direct3D** out) override;
    int GetDisplayMode(uint32_t swap_chain, DisplayMode* mode) override;
    int GetBackBuffer(uint32_t swap_chain, uint32_t index, Surface** out) override;
    int GetRenderTarget(uint32_t index, Surface** out) override;

    uint64_t DrawCount() const override { return draw_count_; }

    const DeviceState& state() const { return state_; }
    const PresentParameters& present_parameters() const { return params_; }
    bool software_vertex_processing() const { return software_vp_; }

    // Copies `from` into the device for the members of `mask` (a state block's Apply).
    void ApplyState(const DeviceState& from, const StateMask& mask);

protected:
    StateDevice(Direct3D* owner, const PresentParameters& params, const Caps& caps);
    ~StateDevice() override;
    // Re-reads the back-buffer size after a reset; the viewport and the scissor rectangle become the whole
    // back buffer.
    void AdoptPresentParameters(const PresentParameters& params);
    uint32_t TakeDirty() {
        uint32_t d = dirty_;
        dirty_ = 0;
        return d;
    }
    bool recording() const { return recording_ != nullptr; }

    DeviceState state_;
    PresentParameters params_;
    Caps caps_;
    DisplayMode display_mode_;
    uint32_t dirty_ = DIRTY_ALL;
    uint64_t draw_count_ = 0;  // a backend counts the draws it makes

private:
    // The state and mask that Set* writes into: the recording block's while recording.
    DeviceState& Target();
    StateMask* TargetMask();

    Direct3D* owner_;
    bool software_vp_ = false;
    class RecordedBlock* recording_ = nullptr;
};

}  // namespace gfx
