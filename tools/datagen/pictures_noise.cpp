/*
 * Hashes lattice points into repeatable random values and builds the noise fields on them.
 * ValueNoise blends the hashes of four corners, Fbm sums it over octaves, and Cellular uses hashes
 * to place one point per cell. Periods work by wrapping lattice coordinates before hashing, so
 * they count whole cells. Only Rng keeps state.
 */
#include "pictures_noise.h"

#include "pictures_canvas.h"

#include <cmath>

namespace datagen::paint {

namespace {

int Wrap(int v, int period) {
    // A period of 0 or less means no wrapping. The remainder keeps the sign in C++, so -1 with
    // period 4 gives -1 and then 3.
    if (period <= 0 || (v >= 0 && v < period)) {
        return v;
    }
    int m = v % period;
    return m < 0 ? m + period : m;
}

float Fade(float t) {
    return t * t * (3 - 2 * t);
}

}  // namespace

float Hash(int x, int y, std::uint32_t seed) {
    // Unsigned arithmetic makes the overflow well defined, also for negative coordinates.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // A float holds 24 bits exactly, so the result cannot round up to 1.
    return static_cast<float>(h >> 8) / 16777216.0f;
}

float ValueNoise(float x, float y, std::uint32_t seed, int period_x, int period_y) {
    float fx = std::floor(x), fy = std::floor(y);
    int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    float tx = Fade(x - fx), ty = Fade(y - fy);
    int x0 = Wrap(ix, period_x), y0 = Wrap(iy, period_y);
    int x1 = (period_x > 0 && x0 + 1 == period_x) ? 0 : x0 + 1;
    int y1 = (period_y > 0 && y0 + 1 == period_y) ? 0 : y0 + 1;
    float a = Hash(x0, y0, seed), b = Hash(x1, y0, seed);
    float c = Hash(x0, y1, seed), d = Hash(x1, y1, seed);
    float top = a + (b - a) * tx;
    float bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}

// Needs at least one octave, otherwise the final division is 0 by 0.
float Fbm(float x, float y, std::uint32_t seed, int octaves, float gain, int period_x, int period_y) {
    float sum = 0, weight = 1, total = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += weight * ValueNoise(x, y, seed + static_cast<std::uint32_t>(i) * 101u, period_x, period_y);
        total += weight;
        weight *= gain;
        x *= 2;
        y *= 2;
        period_x *= 2;
        period_y *= 2;
    }
    return sum / total;
}

float Cellular(float x, float y, std::uint32_t seed, float* second, int period_x, int period_y) {
    int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    float best = 1e9f, next = 1e9f;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            int cx = ix + dx, cy = iy + dy;
            int hx = Wrap(cx, period_x), hy = Wrap(cy, period_y);
            // The hash uses the wrapped cell but the position uses the unwrapped one, so a
            // neighbour across the seam stays next to the sample.
            float px = cx + Hash(hx, hy, seed), py = cy + Hash(hx, hy, seed + 7u);
            float d = Length(px - x, py - y);
            if (d < best) {
                next = best;
                best = d;
            } else if (d < next) {
                next = d;
            }
        }
    }
    if (second != nullptr) {
        *second = next;
    }
    return best;
}

// A xorshift step maps zero to zero forever, which is why the constructor replaces a zero state.
std::uint32_t Rng::Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

}  // namespace datagen::paint
