#pragma once
// The fingerprint of a stretch of drawing: each call mixes in what decides its pixels (its arguments,
// the device states it draws with and the contents of the resources it reads), so that two stretches
// with the same fingerprint, begun on the same back buffer, leave the same pixels.
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "platform/gfx/resource.h"

namespace gfx {

class DrawFingerprint {
public:
    void Mix(const void* bytes, std::size_t size);
    template <typename T>
    void MixValue(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        Mix(&value, sizeof value);
    }
    // Which resource, and what it holds.
    void MixResource(const Resource* resource);
    uint64_t Value() const { return hash_ == 0 ? 1 : hash_; }  // 0 is nobody's fingerprint

private:
    uint64_t hash_ = 0x9E3779B97F4A7C15ull;
};

}  // namespace gfx
