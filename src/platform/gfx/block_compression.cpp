/*
 * Compresses pictures to BC1 (DXT1), which stores each 4 by 4 block in 8 bytes: two 16-bit end
 * colours and a 2-bit palette index per texel. CompressBlocks cuts the picture into blocks and
 * shares the block rows among threads, and each block is fitted independently of the others. The
 * check for software renderers stands apart and works on the renderer's name alone.
 */
#include "platform/gfx/block_compression.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <thread>

namespace gfx {

namespace {

struct Rgb {
    int r, g, b;
};

// Rounds to the nearest step instead of cutting off: red 128 becomes 16 of 31.
uint16_t To565(const Rgb& c) {
    return uint16_t(((c.r * 31 + 127) / 255) << 11 | ((c.g * 63 + 127) / 255) << 5 |
                    ((c.b * 31 + 127) / 255));
}

// Repeats the high bits in the low ones, so that 31 expands to 255 and 0 stays 0; 16 gives 132.
Rgb From565(uint16_t c) {
    int r = (c >> 11) & 31, g = (c >> 5) & 63, b = c & 31;
    return {(r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2)};
}

// Weighted mean, rounded down: 255 and 0 with weights 2 and 1 give 170.
Rgb Mix(const Rgb& a, const Rgb& b, int wa, int wb) {
    int sum = wa + wb;
    return {(a.r * wa + b.r * wb) / sum, (a.g * wa + b.g * wb) / sum, (a.b * wa + b.b * wb) / sum};
}

// The squared distance ranks colours as the true one would, without a root; its maximum, 195075,
// fits easily.
int Distance(const Rgb& a, const Rgb& b) {
    int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
    return dr * dr + dg * dg + db * db;
}

void Put16(uint8_t* at, uint16_t v) {
    at[0] = uint8_t(v & 0xFF);
    at[1] = uint8_t(v >> 8);
}

// One block of 16 texels (edge blocks repeat their last row and column). The end points lie on the line
// the colours spread along most (the principal axis of their covariance), at the outermost colours.
void CompressBlock(const uint32_t texels[16], uint8_t out[8]) {
    Rgb colours[16];
    bool transparent[16];
    bool any_transparent = false;
    int opaque = 0;
    float mean[3] = {0, 0, 0};
    for (int i = 0; i < 16; ++i) {
        uint32_t p = texels[i];
        colours[i] = {int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)};
        // Alpha below 128 counts as transparent. Such texels are left out of the mean, the spread
        // and the end points, so their unseen colour cannot pull the visible ones.
        transparent[i] = (p >> 24) < 128;
        if (transparent[i]) {
            any_transparent = true;
            continue;
        }
        ++opaque;
        mean[0] += float(colours[i].r), mean[1] += float(colours[i].g), mean[2] += float(colours[i].b);
    }
    if (opaque == 0) {
        // Three-colour mode with every index 3: all transparent black.
        Put16(out, 0);
        Put16(out + 2, 0);
        std::memset(out + 4, 0xFF, 4);
        return;
    }
    for (float& m : mean)
        m /= float(opaque);
    float cov[6] = {0, 0, 0, 0, 0, 0};  // rr, rg, rb, gg, gb, bb
    for (int i = 0; i < 16; ++i) {
        if (transparent[i])
            continue;
        float r = float(colours[i].r) - mean[0], g = float(colours[i].g) - mean[1],
              b = float(colours[i].b) - mean[2];
        cov[0] += r * r, cov[1] += r * g, cov[2] += r * b, cov[3] += g * g, cov[4] += g * b, cov[5] += b * b;
    }
    // A few rounds of power iteration from the widest channel's column.
    float axis[3];
    if (cov[0] >= cov[3] && cov[0] >= cov[5])
        axis[0] = cov[0], axis[1] = cov[1], axis[2] = cov[2];
    else if (cov[3] >= cov[5])
        axis[0] = cov[1], axis[1] = cov[3], axis[2] = cov[4];
    else
        axis[0] = cov[2], axis[1] = cov[4], axis[2] = cov[5];
    for (int round = 0; round < 4; ++round) {
        float x = cov[0] * axis[0] + cov[1] * axis[1] + cov[2] * axis[2];
        float y = cov[1] * axis[0] + cov[3] * axis[1] + cov[4] * axis[2];
        float z = cov[2] * axis[0] + cov[4] * axis[1] + cov[5] * axis[2];
        // Scaling the largest component to 1 each round keeps the values from growing or
        // vanishing. Zero means that all opaque texels have one colour, and the axis stays zero.
        float largest = std::max({std::fabs(x), std::fabs(y), std::fabs(z)});
        if (largest <= 0.0f)
            break;
        axis[0] = x / largest, axis[1] = y / largest, axis[2] = z / largest;
    }
    float length2 = axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2];
    float low = 0.0f, high = 0.0f;
    // With a zero axis both ends stay at 0, which makes both end points the mean colour.
    if (length2 > 0.0f) {
        low = 1e9f, high = -1e9f;
        for (int i = 0; i < 16; ++i) {
            if (transparent[i])
                continue;
            // Dividing by the squared length makes t a multiple of the axis, which need not have
            // length 1: an offset of (10, 10, 0) on axis (1, 1, 0) gives 20 / 2 = 10, and 10 times
            // the axis is the offset again.
            float t = ((float(colours[i].r) - mean[0]) * axis[0] + (float(colours[i].g) - mean[1]) * axis[1] +
                       (float(colours[i].b) - mean[2]) * axis[2]) /
                      length2;
            low = std::min(low, t), high = std::max(high, t);
        }
    }
    auto point = [&](float t) {
        auto channel = [&](int k) { return std::clamp(int(std::lround(mean[k] + axis[k] * t)), 0, 255); };
        return Rgb{channel(0), channel(1), channel(2)};
    };
    Rgb lo = point(low), hi = point(high);

    uint16_t c0 = To565(hi), c1 = To565(lo);
    // Four colours need c0 > c1, three colours and transparency c0 <= c1.
    if (any_transparent ? c0 > c1 : c0 < c1)
        std::swap(c0, c1);
    Rgb palette[4];
    palette[0] = From565(c0);
    palette[1] = From565(c1);
    int choices = 4;
    // Equal end points also select three-colour mode, where index 3 is transparent. An opaque
    // block must therefore not use it, and palette[3] is left unset and unread.
    if (any_transparent || c0 == c1) {
        palette[2] = Mix(palette[0], palette[1], 1, 1);
        choices = 3;
    } else {
        palette[2] = Mix(palette[0], palette[1], 2, 1);
        palette[3] = Mix(palette[0], palette[1], 1, 2);
    }
    uint32_t indices = 0;
    for (int i = 0; i < 16; ++i) {
        // Transparent texels keep index 3. Opaque ones take the nearest colour, the lower index on
        // a tie.
        uint32_t best = 3;
        if (!transparent[i]) {
            int best_distance = Distance(colours[i], palette[0]);
            best = 0;
            for (int k = 1; k < choices; ++k) {
                int d = Distance(colours[i], palette[k]);
                if (d < best_distance)
                    best_distance = d, best = uint32_t(k);
            }
        }
        // The first texel takes the lowest two bits; texel 5 lands in bits 10 and 11.
        indices |= best << (2 * i);
    }
    Put16(out, c0);
    Put16(out + 2, c1);
    for (int i = 0; i < 4; ++i)
        out[4 + i] = uint8_t(indices >> (8 * i));
}

}  // namespace

// Sides are rounded up to whole blocks: 5 by 5 texels need 2 by 2 blocks, or 32 bytes.
size_t CompressedSize(uint32_t width, uint32_t height) {
    return size_t((width + 3) / 4) * ((height + 3) / 4) * 8;
}

// Expects rows without padding, alpha in the top byte, then red, green and blue. The output is
// sized before any thread starts and each thread writes its own block rows, so no lock is needed.
void CompressBlocks(const uint32_t* pixels, uint32_t width, uint32_t height, std::vector<uint8_t>& out) {
    out.resize(CompressedSize(width, height));
    const uint32_t block_rows = (height + 3) / 4, row_bytes = (width + 3) / 4 * 8;
    auto compress_rows = [&](uint32_t first, uint32_t end) {
        uint32_t texels[16];
        for (uint32_t row = first; row < end; ++row) {
            uint8_t* at = out.data() + size_t(row) * row_bytes;
            for (uint32_t bx = 0; bx < width; bx += 4, at += 8) {
                for (uint32_t y = 0; y < 4; ++y) {
                    // Clamping repeats the edge: at width 5 the second block reads column 4 four
                    // times.
                    const uint32_t* line = pixels + size_t(std::min(row * 4 + y, height - 1)) * width;
                    for (uint32_t x = 0; x < 4; ++x)
                        texels[y * 4 + x] = line[std::min(bx + x, width - 1)];
                }
                CompressBlock(texels, at);
            }
        }
    };
    // Large pictures are shared among a few threads: start-up compresses every photograph of the game.
    constexpr uint32_t kTexelsPerThread = 1u << 14;
    // One thread per 16384 texels, at most 8 and no more than there are block rows: 256 by 256
    // allows 4. The processor count may be reported as 0, hence the lower bound of 1. An empty
    // picture gives 0 threads and compresses nothing.
    uint32_t threads = std::min({std::max(1u, std::thread::hardware_concurrency()), 8u,
                                 uint32_t(uint64_t(width) * height / kTexelsPerThread), block_rows});
    if (threads <= 1) {
        compress_rows(0, block_rows);
        return;
    }
    std::vector<std::thread> workers;
    // Rounded up so that no row is left over: 10 rows among 4 threads go as 3, 3, 3 and 1.
    uint32_t per = (block_rows + threads - 1) / threads;
    for (uint32_t first = per; first < block_rows; first += per)
        workers.emplace_back(compress_rows, first, std::min(block_rows, first + per));
    // The calling thread does the first share itself. It must then wait for the others, which use
    // its local variables and the caller's buffers by reference.
    compress_rows(0, std::min(block_rows, per));
    for (std::thread& worker : workers)
        worker.join();
}

// Looks for the names anywhere in the string, with case significant; null counts as no software
// renderer.
bool RasterisesInSoftware(const char* renderer) {
    if (!renderer)
        return false;
    std::string name = renderer;
    for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"}) {
        if (name.find(software) != std::string::npos)
            return true;
    }
    return false;
}

}  // namespace gfx
