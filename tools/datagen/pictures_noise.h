#pragma once
// Deterministic noise for the generated pictures: hashed lattice value noise and its fractal sum,
// optionally periodic so that a texture tiles.
#include <cstdint>

namespace datagen::paint {

// Hash of integer coordinates and a seed, uniform in [0, 1).
float Hash(int x, int y, std::uint32_t seed);

// Smooth value noise in [0, 1). With a period above 0 the lattice wraps, so noise(x + period) = noise(x).
float ValueNoise(float x, float y, std::uint32_t seed, int period_x = 0, int period_y = 0);

// Sum of `octaves` noise layers, each twice the frequency and `gain` times the weight of the last,
// normalised to [0, 1). Periods double with the frequency, so a periodic field stays periodic.
float Fbm(float x, float y, std::uint32_t seed, int octaves, float gain = 0.5f, int period_x = 0,
          int period_y = 0);

// Distance to the nearest of the jittered cell points (one per unit cell), for cellular patterns;
// `second` receives the distance to the second nearest.
float Cellular(float x, float y, std::uint32_t seed, float* second = nullptr, int period_x = 0,
               int period_y = 0);

// A deterministic sequence of uniform numbers for placing things.
class Rng {
public:
    explicit Rng(std::uint32_t seed) : state_(seed * 2654435761u + 1u) {
        if (state_ == 0) {
            state_ = 1;
        }
    }
    std::uint32_t Next();
    float Uniform() { return static_cast<float>(Next() >> 8) / 16777216.0f; }
    float Range(float lo, float hi) { return lo + (hi - lo) * Uniform(); }

private:
    std::uint32_t state_;
};

}  // namespace datagen::paint
