/*
 * Packs the state each recorded draw needs into one growing byte buffer and reads it back when the
 * record is made. A draw stores only its changed groups, so draws must be loaded in recorded
 * order, starting from the first, which holds every group. While saving, the values that affect
 * pixels are also mixed into a fingerprint. Resources are kept alive by the references Hold takes,
 * and Clear gives them back.
 */
#include "platform/gfx/gl_record.h"

#include <cstring>
#include <type_traits>

namespace gfx {

template <typename T>
void GlRecord::Save(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    const auto* bytes = reinterpret_cast<const uint8_t*>(&value);
    states_.insert(states_.end(), bytes, bytes + sizeof value);
}

template <typename T>
void GlRecord::Load(const uint8_t*& from, T& value) const {
    // Values are packed without padding, for example a light right after a one-byte bool, so they
    // may be misaligned and are copied out instead of read in place.
    std::memcpy(&value, from, sizeof value);
    from += sizeof value;
}

// Only what a draw sends to GL: the texture matrix, texture and sampler of stage 0 and the first enabled
// light are all it reads of theirs. The groups that decide every draw's pixels come first and are mixed as
// they are; the texture matrix, the material and the light decide only some, and are mixed at the first
// draw they decide after they changed.
void GlRecord::SaveStates(RecordedCall& call, uint32_t groups, const DeviceState& s, GLuint texture,
                          DrawFingerprint& fingerprint) {
    call.copied = groups;
    call.states = uint32_t(states_.size());
    if (groups & DIRTY_WORLD)
        Save(s.world);
    if (groups & DIRTY_VIEW_PROJECTION) {
        Save(s.view);
        Save(s.projection);
    }
    if (groups & DIRTY_RENDER_STATES)
        Save(s.render_states);
    if (groups & DIRTY_STAGE_STATES)
        Save(s.stage_states[0]);
    if (groups & DIRTY_SAMPLERS)
        Save(s.sampler_states[0]);
    if (groups & DIRTY_TEXTURES) {
        // Only the raw pointer is stored, with no reference taken; the texture must be kept alive
        // through Hold.
        Save(s.textures[0].Get());
        Save(texture);
    }
    if (groups & DIRTY_STREAM) {
        Save(s.fvf);
        Save(s.stream.Get());
        Save(s.stream_offset);
        Save(s.stream_stride);
        Save(s.indices.Get());
    }
    if (groups & DIRTY_VIEWPORT) {
        Save(s.viewport);
        Save(s.scissor);
    }
    // The group bits go in before the bytes, so equal bytes from different groups don't mix alike.
    fingerprint.MixValue(groups);
    fingerprint.Mix(states_.data() + call.states, states_.size() - call.states);

    if (groups & DIRTY_TEXTURE_MATRIX) {
        Save(s.texture[0]);
        matrix_told_ = false;
    }
    if (groups & DIRTY_MATERIAL) {
        Save(s.material);
        material_told_ = false;
    }
    // Looked up even when the lights have not changed, since a light left unmixed by an earlier
    // draw may be mixed below.
    const Light* light = s.FirstEnabledLight();
    if (groups & DIRTY_LIGHTS) {
        // The flag tells LoadStates whether a light's bytes follow.
        Save(light != nullptr);
        if (light)
            Save(*light);
        light_told_ = false;
    }
    // If draw 1 changes the matrix with the transform off, nothing is mixed and the flag stays
    // false. If draw 2 then turns the transform on without touching the matrix, the matrix is
    // mixed there, once.
    if (!matrix_told_ && s.stage_states[0][TSS_TEXTURETRANSFORMFLAGS] != TTFF_DISABLE) {
        fingerprint.MixValue(DIRTY_TEXTURE_MATRIX);
        fingerprint.MixValue(s.texture[0]);
        matrix_told_ = true;
    }
    if (s.render_states[RS_LIGHTING] != 0) {
        if (!material_told_) {
            fingerprint.MixValue(DIRTY_MATERIAL);
            fingerprint.MixValue(s.material);
            material_told_ = true;
        }
        if (!light_told_) {
            fingerprint.MixValue(DIRTY_LIGHTS);
            fingerprint.MixValue(light != nullptr);
            if (light)
                fingerprint.MixValue(*light);
            light_told_ = true;
        }
    }
}

// The bytes carry no tags, so the groups, their order and their types must match SaveStates
// exactly; a change to one needs the same change in the other.
void GlRecord::LoadStates(const RecordedCall& call, DeviceState& s, GLuint& texture) const {
    const uint32_t groups = call.copied;
    const uint8_t* from = states_.data() + call.states;
    if (groups & DIRTY_WORLD)
        Load(from, s.world);
    if (groups & DIRTY_VIEW_PROJECTION) {
        Load(from, s.view);
        Load(from, s.projection);
    }
    if (groups & DIRTY_RENDER_STATES)
        Load(from, s.render_states);
    if (groups & DIRTY_STAGE_STATES)
        Load(from, s.stage_states[0]);
    if (groups & DIRTY_SAMPLERS)
        Load(from, s.sampler_states[0]);
    if (groups & DIRTY_TEXTURES) {
        Texture* bound = nullptr;
        Load(from, bound);
        Load(from, texture);
        s.textures[0].Reset(bound);
    }
    if (groups & DIRTY_STREAM) {
        VertexBuffer* stream = nullptr;
        IndexBuffer* indices = nullptr;
        Load(from, s.fvf);
        Load(from, stream);
        Load(from, s.stream_offset);
        Load(from, s.stream_stride);
        Load(from, indices);
        s.stream.Reset(stream);
        s.indices.Reset(indices);
    }
    if (groups & DIRTY_VIEWPORT) {
        Load(from, s.viewport);
        Load(from, s.scissor);
    }
    if (groups & DIRTY_TEXTURE_MATRIX)
        Load(from, s.texture[0]);
    if (groups & DIRTY_MATERIAL)
        Load(from, s.material);
    if (groups & DIRTY_LIGHTS) {
        bool lit = false;
        Load(from, lit);
        // The recorded light goes to slot 0 whatever its index was. With all others off,
        // FirstEnabledLight finds it: a light recorded from index 3 comes back as light 0.
        for (bool& enabled : s.light_enabled)
            enabled = false;
        if (lit) {
            Load(from, s.lights[0]);
            s.light_enabled[0] = true;
        }
    }
}

uint32_t GlRecord::SaveBytes(const void* bytes, uint32_t size) {
    // An offset is given because a pointer would dangle once the vector grows. After a first save
    // of 48 bytes at 0, the next starts at 48.
    const uint32_t at = uint32_t(bytes_.size());
    const auto* p = static_cast<const uint8_t*>(bytes);
    bytes_.insert(bytes_.end(), p, p + size);
    return at;
}

bool GlRecord::Hold(Resource* resource, ContentWatcher* watcher) {
    // Finding this watcher already set is taken to mean the resource is held, so a resource used
    // by many draws gets one reference and one entry.
    if (resource->Watcher() == watcher)
        return true;
    if (resource->Watcher() != nullptr)
        return false;
    resource->AddRef();
    resource->Watch(watcher);
    held_.push_back(resource);
    return true;
}

uint32_t GlRecord::Dirty() const {
    uint32_t dirty = 0;
    for (const RecordedCall& call : calls)
        dirty |= call.dirty;
    return dirty;
}

void GlRecord::Clear() {
    calls.clear();
    states_.clear();
    bytes_.clear();
    for (Resource* resource : held_) {
        // The watcher is removed first, because Release may free the resource.
        resource->Watch(nullptr);
        resource->Release();
    }
    held_.clear();
    // The next record starts with nothing mixed into its fingerprint.
    matrix_told_ = material_told_ = light_told_ = false;
}

}  // namespace gfx
