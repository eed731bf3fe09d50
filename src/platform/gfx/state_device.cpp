/*
 * Keeps a device's fixed-function state in memory and tracks which groups of it have changed. A
 * state setter checks its arguments, then writes to one of two places. Normally that is the live
 * state, raising a dirty bit for the backend to collect; between BeginStateBlock and EndStateBlock
 * it is the recording block, whose mask marks the entry while the live state and the dirty bits
 * stay as they were. The state getters read the live state even during a recording. Applying a
 * block sends its marked entries back through the same setters, so argument checks, change
 * detection and dirty bits work as they do for direct calls.
 */
#include "platform/gfx/state_device.h"

#include <cstring>

namespace gfx {

// Turns a primitive count into the number of vertices a draw consumes. Strips and fans share
// vertices between neighbours, so ten triangles take 30 vertices as a list but 12 as a strip or a
// fan.
uint32_t PrimitiveVertexCount(PrimitiveType type, uint32_t count) {
    switch (type) {
        case PT_POINTLIST:
            return count;
        case PT_LINELIST:
            return count * 2;
        case PT_LINESTRIP:
            return count + 1;
        case PT_TRIANGLELIST:
            return count * 3;
        case PT_TRIANGLESTRIP:
        case PT_TRIANGLEFAN:
            return count + 2;
    }
    // A type outside the switch yields no vertices.
    return 0;
}

// Adds up the bytes of the components named in the format bits. Position, normal and one texture
// coordinate pair give 12 + 12 + 8 = 32; a pre-transformed position with diffuse colour and
// texture coordinates gives 16 + 4 + 8 = 28.
uint32_t VertexSize(uint32_t fvf) {
    uint32_t size = 0;
    if (fvf & FVF_XYZ)
        size += 12;
    if (fvf & FVF_XYZRHW)
        size += 16;
    if (fvf & FVF_NORMAL)
        size += 12;
    if (fvf & FVF_PSIZE)
        size += 4;
    if (fvf & FVF_DIFFUSE)
        size += 4;
    if (fvf & FVF_SPECULAR)
        size += 4;
    if (fvf & FVF_TEX1)
        size += 8;
    // A vertex without a position is no usable format. The zero doubles as the error value that
    // SetFVF tests for.
    if ((fvf & (FVF_XYZ | FVF_XYZRHW)) == 0)
        return 0;
    return size;
}

// Starts from an empty DeviceState, which also drops texture and buffer bindings, and then fills
// in the entries whose default differs from zero or is worth spelling out. It raises no dirty
// bits: the constructor can rely on dirty_ starting as DIRTY_ALL, but any other caller has to mark
// the change itself.
void DeviceState::SetDefaults(uint32_t width, uint32_t height, bool depth_buffer) {
    *this = DeviceState{};
    uint32_t* rs = render_states;
    // Depth testing starts enabled only if the device was created with a depth buffer.
    rs[RS_ZENABLE] = depth_buffer ? ZB_TRUE : ZB_FALSE;
    rs[RS_FILLMODE] = FILL_SOLID;
    rs[RS_SHADEMODE] = SHADE_GOURAUD;
    rs[RS_ZWRITEENABLE] = 1;
    rs[RS_ALPHATESTENABLE] = 0;
    rs[RS_SRCBLEND] = BLEND_ONE;
    rs[RS_DESTBLEND] = BLEND_ZERO;
    rs[RS_CULLMODE] = CULL_CCW;
    rs[RS_ZFUNC] = CMP_LESSEQUAL;
    rs[RS_ALPHAREF] = 0;
    rs[RS_ALPHAFUNC] = CMP_ALWAYS;
    rs[RS_DITHERENABLE] = 0;
    rs[RS_ALPHABLENDENABLE] = 0;
    rs[RS_FOGENABLE] = 0;
    rs[RS_SPECULARENABLE] = 0;
    rs[RS_STENCILENABLE] = 0;
    rs[RS_TEXTUREFACTOR] = 0xFFFFFFFF;
    rs[RS_CLIPPING] = 1;
    rs[RS_LIGHTING] = 1;
    rs[RS_AMBIENT] = 0;
    rs[RS_COLORVERTEX] = 1;
    rs[RS_LOCALVIEWER] = 1;
    rs[RS_NORMALIZENORMALS] = 0;
    // Diffuse and specular follow the vertex colours while ambient and emissive come from the
    // material, so a change of material alone need not alter the diffuse term of coloured
    // vertices.
    rs[RS_DIFFUSEMATERIALSOURCE] = MCS_COLOR1;
    rs[RS_SPECULARMATERIALSOURCE] = MCS_COLOR2;
    rs[RS_AMBIENTMATERIALSOURCE] = MCS_MATERIAL;
    rs[RS_EMISSIVEMATERIALSOURCE] = MCS_MATERIAL;
    rs[RS_VERTEXBLEND] = 0;
    rs[RS_CLIPPLANEENABLE] = 0;
    // Render states are 32-bit integers, so float-valued ones are stored as the bit pattern of the
    // float. Writing a plain 1 here would be read back as a tiny denormal number, not as 1.0.
    rs[RS_POINTSIZE] = FloatBits(1.0f);
    rs[RS_POINTSIZE_MIN] = FloatBits(1.0f);
    rs[RS_POINTSPRITEENABLE] = 0;
    rs[RS_POINTSCALEENABLE] = 0;
    rs[RS_POINTSCALE_A] = FloatBits(1.0f);
    rs[RS_POINTSCALE_B] = FloatBits(0.0f);
    rs[RS_POINTSCALE_C] = FloatBits(0.0f);
    rs[RS_POINTSIZE_MAX] = FloatBits(64.0f);
    rs[RS_INDEXEDVERTEXBLENDENABLE] = 0;
    rs[RS_COLORWRITEENABLE] = COLORWRITE_ALL;
    rs[RS_BLENDOP] = BLENDOP_ADD;
    for (uint32_t stage = 0; stage < kTextureStageCount; ++stage) {
        uint32_t* ts = stage_states[stage];
        // Only stage 0 starts active: it multiplies the texture colour with the incoming colour
        // and takes alpha from the texture alone. Later stages stay off until a COLOROP is set for
        // them.
        ts[TSS_COLOROP] = stage == 0 ? TOP_MODULATE : TOP_DISABLE;
        ts[TSS_COLORARG1] = TA_TEXTURE;
        ts[TSS_COLORARG2] = TA_CURRENT;
        ts[TSS_ALPHAOP] = stage == 0 ? TOP_SELECTARG1 : TOP_DISABLE;
        ts[TSS_ALPHAARG1] = TA_TEXTURE;
        ts[TSS_ALPHAARG2] = TA_CURRENT;
        // Each stage reads the texture coordinate set of its own number.
        ts[TSS_TEXCOORDINDEX] = stage;
        ts[TSS_TEXTURETRANSFORMFLAGS] = TTFF_DISABLE;
        ts[TSS_COLORARG0] = TA_CURRENT;
        ts[TSS_ALPHAARG0] = TA_CURRENT;
        ts[TSS_RESULTARG] = TA_CURRENT;
    }
    for (auto& s : sampler_states) {
        s[SAMP_ADDRESSU] = s[SAMP_ADDRESSV] = s[SAMP_ADDRESSW] = TADDRESS_WRAP;
        s[SAMP_MAGFILTER] = s[SAMP_MINFILTER] = TEXF_POINT;
        s[SAMP_MIPFILTER] = TEXF_NONE;
        s[SAMP_MAXANISOTROPY] = 1;
    }
    // A light that is enabled without being set is a white directional light shining along +z.
    for (auto& light : lights) {
        light = Light{};
        light.type = LIGHT_DIRECTIONAL;
        light.diffuse = {1, 1, 1, 0};
        light.direction = {0, 0, 1};
    }
    // The viewport and the scissor both start as the whole back buffer. The viewport stores a size
    // and the scissor stores edges, which give the same numbers only because the origin is 0,0.
    viewport = Viewport{0, 0, width, height, 0.0f, 1.0f};
    scissor = Rect{0, 0, int32_t(width), int32_t(height)};
}

// Scans from index 0, so the lowest enabled index wins whatever the order of the LightEnable
// calls. The pointer refers into this state and sees later changes to that light.
const Light* DeviceState::FirstEnabledLight() const {
    for (uint32_t i = 0; i < kLightCount; ++i) {
        if (light_enabled[i])
            return &lights[i];
    }
    return nullptr;
}

// Marks every member, for a block that holds the complete state. A member added to StateMask has
// to be added here, in RecordedBlock::Capture and in StateDevice::ApplyState, or full blocks will
// silently leave it out.
void StateMask::SetAll() {
    render_states.set();
    for (auto& s : stage_states)
        s.set();
    for (auto& s : sampler_states)
        s.set();
    lights.set();
    light_enabled.set();
    world = view = projection = material = fvf = stream = indices = viewport = scissor = true;
    for (bool& b : texture_matrix)
        b = true;
    for (bool& b : textures)
        b = true;
}

// ---- State blocks ------------------------------------------------------------------------------------

class RecordedBlock : public StateBlock {
public:
    // The device pointer is a plain one and takes no reference, so the device has to outlive any
    // use of the block.
    explicit RecordedBlock(StateDevice* device) : device_(device) {}
    // Refreshes the values of the entries already in the mask from the live state. The mask itself
    // does not change, so a block recorded with two render states still holds just those two
    // afterwards.
    int Capture() override {
        // Reads the live state, not Target(), so a capture made while another block is recording
        // does not pick up that block's values.
        const DeviceState& now = device_->state();
        StateMask& m = mask;
        m.render_states.ForEach([&](uint32_t i) { state.render_states[i] = now.render_states[i]; });
        for (uint32_t s = 0; s < kTextureStageCount; ++s) {
            m.stage_states[s].ForEach([&](uint32_t i) { state.stage_states[s][i] = now.stage_states[s][i]; });
            if (m.texture_matrix[s])
                state.texture[s] = now.texture[s];
            if (m.textures[s])
                state.textures[s] = now.textures[s];
        }
        for (uint32_t s = 0; s < kSamplerCount; ++s)
            m.sampler_states[s].ForEach(
                [&](uint32_t i) { state.sampler_states[s][i] = now.sampler_states[s][i]; });
        m.lights.ForEach([&](uint32_t i) { state.lights[i] = now.lights[i]; });
        m.light_enabled.ForEach([&](uint32_t i) { state.light_enabled[i] = now.light_enabled[i]; });
        if (m.world)
            state.world = now.world;
        if (m.view)
            state.view = now.view;
        if (m.projection)
            state.projection = now.projection;
        if (m.material)
            state.material = now.material;
        if (m.fvf)
            state.fvf = now.fvf;
        // Buffer, offset and stride are set by one call and share one mask flag, so they have to
        // be copied together.
        if (m.stream) {
            state.stream = now.stream;
            state.stream_offset = now.stream_offset;
            state.stream_stride = now.stream_stride;
        }
        if (m.indices)
            state.indices = now.indices;
        if (m.viewport)
            state.viewport = now.viewport;
        if (m.scissor)
            state.scissor = now.scissor;
        return S_OK;
    }
    // Goes through the device's setters instead of assigning the state, which lets entries that
    // already match leave the dirty bits alone where the setter compares.
    int Apply() override {
        device_->ApplyState(state, mask);
        return S_OK;
    }

    // Public because the device's setters write both members directly while this block is
    // recording. Entries of state that are not marked in mask carry no meaning for Apply.
    DeviceState state;
    StateMask mask;

private:
    StateDevice* device_;
};

// ---- Device state ------------------------------------------------------------------------------------

namespace {
// A surface that only describes the back buffer. It holds a copy of the description, so one
// obtained before a reset keeps reporting the old size.
class BackBufferSurface : public Surface {
public:
    explicit BackBufferSurface(const SurfaceDesc& desc) : desc_(desc) {}
    int GetDesc(SurfaceDesc* desc) override {
        if (!desc)
            return ERR_INVALIDCALL;
        *desc = desc_;
        return S_OK;
    }

private:
    SurfaceDesc desc_;
};
}  // namespace

// Takes a reference on the owner, which may be null, and then sets up the state. The parameters
// have to be adopted first, because SetDefaults takes its size and depth setting from params_.
StateDevice::StateDevice(Direct3D* owner, const PresentParameters& params, const Caps& caps)
    : caps_(caps), owner_(owner) {
    if (owner_)
        owner_->AddRef();
    AdoptPresentParameters(params);
    state_.SetDefaults(params_.back_buffer_width, params_.back_buffer_height,
                       params_.enable_auto_depth_stencil);
}

StateDevice::~StateDevice() {
    // A recording that was begun but never ended still belongs to the device, so its reference is
    // given up here.
    if (recording_)
        recording_->Release();
    state_ = DeviceState{};  // drop bindings while the backend still exists
    if (owner_)
        owner_->Release();
}

// Called at construction and again after a reset. It writes the viewport and the scissor straight
// into state_, so the live values follow the new size even while a block is being recorded.
void StateDevice::AdoptPresentParameters(const PresentParameters& params) {
    params_ = params;
    // An unknown format means the caller leaves the choice to the device. It is replaced before
    // display_mode_ is built, so the display mode and GetBackBuffer report a concrete format.
    if (params_.back_buffer_format == FMT_UNKNOWN)
        params_.back_buffer_format = FMT_X8R8G8B8;
    display_mode_ =
        DisplayMode{params_.back_buffer_width, params_.back_buffer_height, 60, params_.back_buffer_format};
    state_.viewport = Viewport{0, 0, params_.back_buffer_width, params_.back_buffer_height, 0.0f, 1.0f};
    state_.scissor = Rect{0, 0, int32_t(params_.back_buffer_width), int32_t(params_.back_buffer_height)};
    dirty_ |= DIRTY_VIEWPORT | DIRTY_VIEW_PROJECTION;
}

namespace {
// One entry of a state array: into the recording block, marking it, or into the device, marking the
// backend's dirty bit when the value changed.
template <uint32_t N>
void StoreEntry(uint32_t* recorded, EntryBits<N>* recorded_mask, uint32_t* current, uint32_t index,
                uint32_t value, uint32_t* dirty, uint32_t bit) {
    // While recording, the value is stored without comparing it to the live one. An entry equal to
    // the current state must still be marked, since the state may differ by the time the block is
    // applied.
    if (recorded_mask) {
        recorded[index] = value;
        recorded_mask->set(index);
    } else if (current[index] != value) {
        current[index] = value;
        *dirty |= bit;
    }
}
}  // namespace

// Picks where a setter writes. It has to agree with TargetMask: both look at recording_, so a null
// mask always means that the target is the live state.
DeviceState& StateDevice::Target() {
    return recording_ ? recording_->state : state_;
}
StateMask* StateDevice::TargetMask() {
    return recording_ ? &recording_->mask : nullptr;
}

// Finds the matrix slot and its dirty bit in the switch, then stores once at the end. In a
// recording the mask flag is set inside the switch and the bit goes unused.
int StateDevice::SetTransform(TransformType type, const Matrix* matrix) {
    if (!matrix)
        return ERR_INVALIDCALL;
    DeviceState& s = Target();
    StateMask* mask = TargetMask();
    Matrix* slot = nullptr;
    uint32_t bit = 0;
    switch (type) {
        case TS_WORLD:
            slot = &s.world, bit = DIRTY_WORLD;
            if (mask)
                mask->world = true;
            break;
        case TS_VIEW:
            // View and projection share one bit, so a change to either makes the backend refresh
            // both.
            slot = &s.view, bit = DIRTY_VIEW_PROJECTION;
            if (mask)
                mask->view = true;
            break;
        case TS_PROJECTION:
            slot = &s.projection, bit = DIRTY_VIEW_PROJECTION;
            if (mask)
                mask->projection = true;
            break;
        case TS_TEXTURE0:
        case TS_TEXTURE1: {
            // Relies on the texture transform enumerators being consecutive: TS_TEXTURE1 -
            // TS_TEXTURE0 gives stage 1. ApplyState does the reverse sum.
            uint32_t stage = type - TS_TEXTURE0;
            slot = &s.texture[stage], bit = DIRTY_TEXTURE_MATRIX;
            if (mask)
                mask->texture_matrix[stage] = true;
            break;
        }
        default:
            return ERR_INVALIDCALL;
    }
    // An equal matrix costs no backend update, but only the live state may take this shortcut.
    if (!mask && *slot == *matrix)
        return S_OK;
    *slot = *matrix;
    if (!mask)
        dirty_ |= bit;
    return S_OK;
}

// Reads the live matrices, so a transform set during a recording is not visible here.
int StateDevice::GetTransform(TransformType type, Matrix* matrix) {
    if (!matrix)
        return ERR_INVALIDCALL;
    switch (type) {
        case TS_WORLD:
            *matrix = state_.world;
            return S_OK;
        case TS_VIEW:
            *matrix = state_.view;
            return S_OK;
        case TS_PROJECTION:
            *matrix = state_.projection;
            return S_OK;
        case TS_TEXTURE0:
        case TS_TEXTURE1:
            *matrix = state_.texture[type - TS_TEXTURE0];
            return S_OK;
        default:
            return ERR_INVALIDCALL;
    }
}

// Stores without comparing, so setting the same material again still raises the dirty bit. The
// light setters behave the same way.
int StateDevice::SetMaterial(const Material* material) {
    if (!material)
        return ERR_INVALIDCALL;
    Target().material = *material;
    if (StateMask* mask = TargetMask()) {
        mask->material = true;
    } else {
        dirty_ |= DIRTY_MATERIAL;
    }
    return S_OK;
}

int StateDevice::GetMaterial(Material* material) {
    if (!material)
        return ERR_INVALIDCALL;
    *material = state_.material;
    return S_OK;
}

// Stores the light's parameters only. Whether it shines is separate state with its own mask entry,
// so a block can move a light without switching it on.
int StateDevice::SetLight(uint32_t index, const Light* light) {
    if (!light || index >= kLightCount)
        return ERR_INVALIDCALL;
    Target().lights[index] = *light;
    if (StateMask* mask = TargetMask()) {
        mask->lights.set(index);
    } else {
        dirty_ |= DIRTY_LIGHTS;
    }
    return S_OK;
}

int StateDevice::GetLight(uint32_t index, Light* light) {
    if (!light || index >= kLightCount)
        return ERR_INVALIDCALL;
    *light = state_.lights[index];
    return S_OK;
}

// A light may be enabled before SetLight was ever called for it; it then shines with the defaults
// from SetDefaults.
int StateDevice::LightEnable(uint32_t index, bool enable) {
    if (index >= kLightCount)
        return ERR_INVALIDCALL;
    Target().light_enabled[index] = enable;
    if (StateMask* mask = TargetMask()) {
        mask->light_enabled.set(index);
    } else {
        dirty_ |= DIRTY_LIGHTS;
    }
    return S_OK;
}

int StateDevice::GetLightEnable(uint32_t index, bool* enable) {
    if (!enable || index >= kLightCount)
        return ERR_INVALIDCALL;
    *enable = state_.light_enabled[index];
    return S_OK;
}

// Accepts any value for a known state. Only the index is checked, as it addresses a fixed array.
int StateDevice::SetRenderState(RenderStateType state, uint32_t value) {
    if (state >= kRenderStateCount)
        return ERR_INVALIDCALL;
    StateMask* mask = TargetMask();
    // In a recording the first and third arguments are different arrays, the block's and the
    // device's; otherwise both are the live one and the null mask selects the compare-and-mark
    // path.
    StoreEntry(Target().render_states, mask ? &mask->render_states : nullptr, state_.render_states, state,
               value, &dirty_, DIRTY_RENDER_STATES);
    return S_OK;
}

int StateDevice::GetRenderState(RenderStateType state, uint32_t* value) {
    if (!value || state >= kRenderStateCount)
        return ERR_INVALIDCALL;
    *value = state_.render_states[state];
    return S_OK;
}

// Null is a valid argument and unbinds the stage. The Ref in the chosen state replaces its earlier
// binding.
int StateDevice::SetTexture(uint32_t stage, Texture* texture) {
    if (stage >= kTextureStageCount)
        return ERR_INVALIDCALL;
    if (StateMask* mask = TargetMask()) {
        recording_->state.textures[stage].Reset(texture);
        mask->textures[stage] = true;
        return S_OK;
    }
    // Compares the pointer only. New pixels in the same texture object do not raise
    // DIRTY_TEXTURES, so a backend has to learn of them from the texture.
    if (state_.textures[stage].Get() != texture) {
        state_.textures[stage].Reset(texture);
        dirty_ |= DIRTY_TEXTURES;
    }
    return S_OK;
}

int StateDevice::GetTexture(uint32_t stage, Texture** texture) {
    if (!texture || stage >= kTextureStageCount)
        return ERR_INVALIDCALL;
    *texture = state_.textures[stage].Get();
    // The caller receives its own reference and has to release it. An empty stage gives null and
    // still succeeds.
    if (*texture)
        (*texture)->AddRef();
    return S_OK;
}

// Both indices are checked before the arrays are addressed, since the stage selects the row and
// also the row's mask.
int StateDevice::SetTextureStageState(uint32_t stage, TextureStageStateType type, uint32_t value) {
    if (stage >= kTextureStageCount || type >= kTextureStageStateCount)
        return ERR_INVALIDCALL;
    StateMask* mask = TargetMask();
    StoreEntry(Target().stage_states[stage], mask ? &mask->stage_states[stage] : nullptr,
               state_.stage_states[stage], type, value, &dirty_, DIRTY_STAGE_STATES);
    return S_OK;
}

int StateDevice::GetTextureStageState(uint32_t stage, TextureStageStateType type, uint32_t* value) {
    if (!value || stage >= kTextureStageCount || type >= kTextureStageStateCount)
        return ERR_INVALIDCALL;
    *value = state_.stage_states[stage][type];
    return S_OK;
}

// Works as the stage states do, but on per-sampler rows with a dirty bit of their own, so a filter
// change does not make the backend redo its stage setup.
int StateDevice::SetSamplerState(uint32_t sampler, SamplerStateType type, uint32_t value) {
    if (sampler >= kSamplerCount || type >= kSamplerStateCount)
        return ERR_INVALIDCALL;
    StateMask* mask = TargetMask();
    StoreEntry(Target().sampler_states[sampler], mask ? &mask->sampler_states[sampler] : nullptr,
               state_.sampler_states[sampler], type, value, &dirty_, DIRTY_SAMPLERS);
    return S_OK;
}

int StateDevice::GetSamplerState(uint32_t sampler, SamplerStateType type, uint32_t* value) {
    if (!value || sampler >= kSamplerCount || type >= kSamplerStateCount)
        return ERR_INVALIDCALL;
    *value = state_.sampler_states[sampler][type];
    return S_OK;
}

// Only remembers the flag. It is not part of DeviceState, so state blocks neither record nor
// restore it.
int StateDevice::SetSoftwareVertexProcessing(bool software) {
    software_vp_ = software;
    return S_OK;
}

// Only the fixed-function pipeline is offered: unbinding with null succeeds and a real shader is
// refused.
int StateDevice::SetPixelShader(PixelShader* shader) {
    return shader ? ERR_INVALIDCALL : S_OK;
}

int StateDevice::SetViewport(const Viewport* viewport) {
    if (!viewport)
        return ERR_INVALIDCALL;
    // The limit is the current back buffer. On 640 by 480, x = 320 with width 320 is accepted,
    // while x = 321 with the same width is refused.
    if (viewport->x + viewport->width > params_.back_buffer_width ||
        viewport->y + viewport->height > params_.back_buffer_height) {
        return ERR_INVALIDCALL;
    }
    Target().viewport = *viewport;
    if (StateMask* mask = TargetMask()) {
        mask->viewport = true;
    } else {
        dirty_ |= DIRTY_VIEWPORT;
    }
    return S_OK;
}

int StateDevice::GetViewport(Viewport* viewport) {
    if (!viewport)
        return ERR_INVALIDCALL;
    *viewport = state_.viewport;
    return S_OK;
}

// Right and bottom are exclusive, so on a 640 by 480 back buffer a right edge of 640 is the
// largest allowed. Equal edges pass too and give an empty rectangle.
int StateDevice::SetScissorRect(const Rect* rect) {
    if (!rect || rect->left < 0 || rect->top < 0 || rect->right < rect->left || rect->bottom < rect->top ||
        rect->right > int32_t(params_.back_buffer_width) ||
        rect->bottom > int32_t(params_.back_buffer_height)) {
        return ERR_INVALIDCALL;
    }
    Target().scissor = *rect;
    if (StateMask* mask = TargetMask()) {
        mask->scissor = true;
    } else {
        // The scissor has no bit of its own; the backend has to refresh it together with the
        // viewport.
        dirty_ |= DIRTY_VIEWPORT;
    }
    return S_OK;
}

int StateDevice::GetScissorRect(Rect* rect) {
    if (!rect)
        return ERR_INVALIDCALL;
    *rect = state_.scissor;
    return S_OK;
}

// A format without a position has size 0 and is refused, so fvf stays 0 until a first valid format
// is set.
int StateDevice::SetFVF(uint32_t fvf) {
    if (VertexSize(fvf) == 0)
        return ERR_INVALIDCALL;
    if (!recording_ && state_.fvf == fvf)
        return S_OK;
    Target().fvf = fvf;
    if (StateMask* mask = TargetMask()) {
        mask->fvf = true;
    } else {
        dirty_ |= DIRTY_STREAM;
    }
    return S_OK;
}

int StateDevice::GetFVF(uint32_t* fvf) {
    if (!fvf)
        return ERR_INVALIDCALL;
    *fvf = state_.fvf;
    return S_OK;
}

// Only stream 0 exists. Offset and stride are stored as given, without a check against the buffer
// or the FVF.
int StateDevice::SetStreamSource(uint32_t stream, VertexBuffer* buffer, uint32_t offset, uint32_t stride) {
    if (stream != 0)
        return ERR_INVALIDCALL;
    DeviceState& s = Target();
    // All three values have to match for the call to be skipped, because the same buffer with
    // another offset feeds different vertices.
    if (!recording_ && s.stream.Get() == buffer && s.stream_offset == offset && s.stream_stride == stride) {
        return S_OK;
    }
    s.stream.Reset(buffer);
    s.stream_offset = offset;
    s.stream_stride = stride;
    if (StateMask* mask = TargetMask()) {
        mask->stream = true;
    } else {
        dirty_ |= DIRTY_STREAM;
    }
    return S_OK;
}

int StateDevice::SetIndices(IndexBuffer* buffer) {
    if (!recording_ && state_.indices.Get() == buffer)
        return S_OK;
    Target().indices.Reset(buffer);
    if (StateMask* mask = TargetMask()) {
        mask->indices = true;
    } else {
        // Index buffer, vertex stream and FVF share DIRTY_STREAM, so a change to one makes the
        // backend look at all three.
        dirty_ |= DIRTY_STREAM;
    }
    return S_OK;
}

// Redirects the following setters into a new block with an empty mask. Recordings do not nest: a
// second call before EndStateBlock fails and leaves the first recording going.
int StateDevice::BeginStateBlock() {
    if (recording_)
        return ERR_INVALIDCALL;
    recording_ = new RecordedBlock(this);
    // Gives the unmarked entries the values of the moment. They are never applied, as only marked
    // entries are.
    recording_->state = state_;
    // The block applies only what it records: the bindings of the moment are not its to keep alive.
    for (Ref<Texture>& texture : recording_->state.textures)
        texture.Reset();
    recording_->state.stream.Reset();
    recording_->state.indices.Reset();
    return S_OK;
}

// Passes the device's reference on to the caller, who has to release the block. Clearing
// recording_ sends the setters back to the live state.
int StateDevice::EndStateBlock(StateBlock** out) {
    if (!out || !recording_)
        return ERR_INVALIDCALL;
    *out = recording_;
    recording_ = nullptr;
    return S_OK;
}

int StateDevice::CreateStateBlock(StateBlockType type, StateBlock** out) {
    if (!out)
        return ERR_INVALIDCALL;
    auto* block = new RecordedBlock(this);
    // The mask has to be filled before Capture, which copies only marked entries; in the other
    // order the block would hold plain defaults and apply those.
    block->mask.SetAll();
    block->Capture();
    *out = block;
    return S_OK;
}

// Replays the marked entries through the public setters. If another block is being recorded at
// that time, they land in that block and the live state does not change.
void StateDevice::ApplyState(const DeviceState& from, const StateMask& m) {
    m.render_states.ForEach(
        [&](uint32_t i) { SetRenderState(static_cast<RenderStateType>(i), from.render_states[i]); });
    for (uint32_t s = 0; s < kTextureStageCount; ++s) {
        m.stage_states[s].ForEach([&](uint32_t i) {
            SetTextureStageState(s, static_cast<TextureStageStateType>(i), from.stage_states[s][i]);
        });
        if (m.texture_matrix[s])
            SetTransform(static_cast<TransformType>(TS_TEXTURE0 + s), &from.texture[s]);
        if (m.textures[s])
            SetTexture(s, from.textures[s].Get());
    }
    for (uint32_t s = 0; s < kSamplerCount; ++s) {
        m.sampler_states[s].ForEach([&](uint32_t i) {
            SetSamplerState(s, static_cast<SamplerStateType>(i), from.sampler_states[s][i]);
        });
    }
    m.lights.ForEach([&](uint32_t i) { SetLight(i, &from.lights[i]); });
    m.light_enabled.ForEach([&](uint32_t i) { LightEnable(i, from.light_enabled[i]); });
    if (m.world)
        SetTransform(TS_WORLD, &from.world);
    if (m.view)
        SetTransform(TS_VIEW, &from.view);
    if (m.projection)
        SetTransform(TS_PROJECTION, &from.projection);
    if (m.material)
        SetMaterial(&from.material);
    // A block captured before any format was set holds 0, which SetFVF would refuse. Skipping it
    // leaves the device's current format in place.
    if (m.fvf && from.fvf)
        SetFVF(from.fvf);
    if (m.stream)
        SetStreamSource(0, from.stream.Get(), from.stream_offset, from.stream_stride);
    if (m.indices)
        SetIndices(from.indices.Get());
    // The setter checks against the back buffer of now, not the one at capture. A viewport that no
    // longer fits is refused and the current one stays; the scissor below follows the same rule.
    if (m.viewport)
        SetViewport(&from.viewport);
    if (m.scissor)
        SetScissorRect(&from.scissor);
}

int StateDevice::GetDeviceCaps(Caps* caps) {
    if (!caps)
        return ERR_INVALIDCALL;
    *caps = caps_;
    return S_OK;
}

int StateDevice::GetDirect3D(Direct3D** out) {
    if (!out)
        return ERR_INVALIDCALL;
    *out = owner_;
    // The caller gets its own reference. With no owner, *out is null and the call reports an
    // error.
    if (owner_)
        owner_->AddRef();
    return owner_ ? S_OK : ERR_INVALIDCALL;
}

int StateDevice::GetDisplayMode(uint32_t swap_chain, DisplayMode* mode) {
    if (!mode || swap_chain != 0)
        return ERR_INVALIDCALL;
    *mode = display_mode_;
    return S_OK;
}

// Builds a new surface on each call, owned by the caller, so two calls give different pointers for
// the same back buffer. There is one swap chain with one buffer, hence the zero checks.
int StateDevice::GetBackBuffer(uint32_t swap_chain, uint32_t index, Surface** out) {
    if (!out || swap_chain != 0 || index != 0)
        return ERR_INVALIDCALL;
    SurfaceDesc desc;
    desc.format = params_.back_buffer_format;
    desc.usage = USAGE_RENDERTARGET;
    desc.width = params_.back_buffer_width;
    desc.height = params_.back_buffer_height;
    *out = new BackBufferSurface(desc);
    return S_OK;
}

// The back buffer is the only render target, so any index other than 0 fails in GetBackBuffer.
int StateDevice::GetRenderTarget(uint32_t index, Surface** out) {
    return GetBackBuffer(0, index, out);
}

}  // namespace gfx
