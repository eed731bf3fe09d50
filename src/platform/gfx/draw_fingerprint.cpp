/*
 * Folds bytes into a running 64-bit hash, eight at a time, so both the values mixed in and their
 * order shape the result.
 */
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
    // One zero byte and two both leave a tail of 0; the size in the top byte tells them apart.
    hash_ = Step(hash_, tail ^ (uint64_t(size) << 56));
}

void DrawFingerprint::MixResource(const Resource* resource) {
    MixValue(reinterpret_cast<uintptr_t>(resource));
    MixValue(resource ? resource->Content() : 0);
}

}  // namespace gfx
