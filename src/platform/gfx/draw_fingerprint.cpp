#include "platform/gfx/draw_fingerprint.h"

#include <cstring>

namespace gfx {

namespace {

uint64_t Step(uint64_t hash, uint64_t word) {
    hash ^= word * 0x87C37B91114253D5ull;
    hash = (hash << 31) | (hash >> 33);
    return hash * 0x4CF5AD432745937Full + 0x52DCE729;
}

}  // namespace

void DrawFingerprint::Mix(const void* bytes, std::size_t size) {
    const auto* p = static_cast<const uint8_t*>(bytes);
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t word;
        std::memcpy(&word, p + i, 8);
        hash_ = Step(hash_, word);
    }
    uint64_t tail = 0;
    std::memcpy(&tail, p + i, size - i);
    hash_ = Step(hash_, tail ^ (uint64_t(size) << 56));
}

void DrawFingerprint::MixResource(const Resource* resource) {
    MixValue(reinterpret_cast<uintptr_t>(resource));
    MixValue(resource ? resource->Content() : 0);
}

// Only the states that decide a draw's pixels: a texture matrix that its stage does not apply, or the
// material and lights of a draw that is not lit, can be anything (whatever an earlier draw left).
void DrawFingerprint::MixState(const DeviceState& s, bool software_vertex_processing) {
    MixValue(s.world);
    MixValue(s.view);
    MixValue(s.projection);
    for (uint32_t stage = 0; stage < kTextureStageCount; ++stage) {
        if (s.stage_states[stage][TSS_TEXTURETRANSFORMFLAGS] != TTFF_DISABLE)
            MixValue(s.texture[stage]);
    }
    if (s.render_states[RS_LIGHTING] != 0) {
        MixValue(s.material);
        MixValue(s.lights);
        MixValue(s.light_enabled);
    }
    MixValue(s.render_states);
    MixValue(s.stage_states);
    MixValue(s.sampler_states);
    for (const Ref<Texture>& texture : s.textures)
        MixResource(texture.Get());
    MixValue(s.fvf);
    MixResource(s.stream.Get());
    MixValue(s.stream_offset);
    MixValue(s.stream_stride);
    MixResource(s.indices.Get());
    MixValue(s.viewport);
    MixValue(software_vertex_processing);
}

}  // namespace gfx
