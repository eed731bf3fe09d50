#pragma once
// One seeding of the generator per try of a rejection loop that takes its seeds from the clock.
#include <cstdint>

#include "platform/os/random.h"

// A clock that does not move (the replay tool, tests) gives the same seed again, and products of the
// clock can cycle through a few values (a cube divisible by 2^30 leaves only 0 and 2^31): only a seed
// not used before in this loop reseeds, so the draws always move on.
class SeedOnce {
public:
    void Seed(std::uint32_t seed) {
        if (count_ == kMax) {
            return;  // enough different starts: the sequence runs on from here
        }
        for (int i = 0; i < count_; ++i) {
            if (used_[i] == seed) {
                return;
            }
        }
        used_[count_++] = seed;
        os::Srand(seed);
    }

private:
    static constexpr int kMax = 64;
    std::uint32_t used_[kMax] = {};
    int count_ = 0;
};
