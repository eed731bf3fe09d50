// Block compression: what a decoder gets back from the compressed blocks, for flat, two-tone, graded and
// colour-keyed pictures and pictures whose sides are not multiples of four.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/gfx/block_compression.h"

namespace gfx {
namespace {

// A decoder as a GPU samples the blocks: two 5:6:5 end points, two or one colours between them (or
// transparent black as the fourth when the first end point is not the greater).
std::vector<uint32_t> Decode(const std::vector<uint8_t>& blocks, uint32_t width, uint32_t height) {
    auto expand = [](uint16_t c, int out[3]) {
        int r = (c >> 11) & 31, g = (c >> 5) & 63, b = c & 31;
        out[0] = (r << 3) | (r >> 2), out[1] = (g << 2) | (g >> 4), out[2] = (b << 3) | (b >> 2);
    };
    std::vector<uint32_t> pixels(size_t(width) * height);
    const uint32_t across = (width + 3) / 4;
    for (uint32_t by = 0; by < (height + 3) / 4; ++by) {
        for (uint32_t bx = 0; bx < across; ++bx) {
            const uint8_t* b = &blocks[(size_t(by) * across + bx) * 8];
            uint16_t c0 = uint16_t(b[0] | b[1] << 8), c1 = uint16_t(b[2] | b[3] << 8);
            int p[4][3];
            expand(c0, p[0]);
            expand(c1, p[1]);
            for (int k = 0; k < 3; ++k) {
                p[2][k] = c0 > c1 ? (2 * p[0][k] + p[1][k]) / 3 : (p[0][k] + p[1][k]) / 2;
                p[3][k] = c0 > c1 ? (p[0][k] + 2 * p[1][k]) / 3 : 0;
            }
            uint32_t indices = uint32_t(b[4] | b[5] << 8 | b[6] << 16 | b[7] << 24);
            for (uint32_t i = 0; i < 16; ++i) {
                uint32_t x = bx * 4 + i % 4, y = by * 4 + i / 4;
                if (x >= width || y >= height)
                    continue;
                uint32_t k = (indices >> (2 * i)) & 3;
                uint32_t alpha = (c0 <= c1 && k == 3) ? 0 : 0xFF;
                pixels[size_t(y) * width + x] =
                    alpha << 24 | uint32_t(p[k][0]) << 16 | uint32_t(p[k][1]) << 8 | uint32_t(p[k][2]);
            }
        }
    }
    return pixels;
}

int WorstChannelError(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    int worst = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        for (int shift = 0; shift <= 16; shift += 8)
            worst = std::max(worst, std::abs(int((a[i] >> shift) & 0xFF) - int((b[i] >> shift) & 0xFF)));
    }
    return worst;
}

std::vector<uint32_t> RoundTrip(const std::vector<uint32_t>& pixels, uint32_t width, uint32_t height) {
    std::vector<uint8_t> blocks;
    CompressBlocks(pixels.data(), width, height, blocks);
    EXPECT_EQ(blocks.size(), CompressedSize(width, height));
    return Decode(blocks, width, height);
}

TEST(BlockCompression, PicturesComeBackCloseToTheirColours) {
    struct Case {
        const char* name;
        uint32_t width, height;
        uint32_t (*pixel)(uint32_t x, uint32_t y);
        int worst_error;  // per channel, 0..255
    };
    const Case cases[] = {
        // A flat colour loses only what 5:6:5 cannot hold.
        {"flat", 8, 8, [](uint32_t, uint32_t) { return 0xFF3C8AD2u; }, 4},
        // Two colours in a block are its two end points.
        {"two tones", 8, 4, [](uint32_t x, uint32_t) { return x % 2 ? 0xFFFF0000u : 0xFF0000FFu; }, 4},
        // A sky: a smooth grade in every channel, red rising as blue falls across each block.
        {"graded sky", 64, 64,
         [](uint32_t x, uint32_t y) {
             return 0xFF000000u | (40 + x * 3) << 16 | (90 + y) << 8 | (230 - x * 2);
         },
         12},
        // Sides that are not multiples of four: the edge blocks repeat their last texels.
        {"odd sides", 7, 5,
         [](uint32_t x, uint32_t y) { return 0xFF000000u | (60 + x * 4 + y * 6) * 0x010101u; }, 10},
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> pixels(size_t(c.width) * c.height);
        for (uint32_t y = 0; y < c.height; ++y) {
            for (uint32_t x = 0; x < c.width; ++x)
                pixels[size_t(y) * c.width + x] = c.pixel(x, y);
        }
        std::vector<uint32_t> back = RoundTrip(pixels, c.width, c.height);
        EXPECT_LE(WorstChannelError(pixels, back), c.worst_error) << c.name;
        for (uint32_t p : back)
            ASSERT_EQ(p >> 24, 0xFFu) << c.name << ": an opaque picture stays opaque";
    }
}

// Colour-keyed texels come back transparent black and every other texel opaque, even in a block
// mixing both and in a block of nothing but keyed texels.
TEST(BlockCompression, KeyedTexelsStayTransparent) {
    const uint32_t width = 8, height = 4;
    std::vector<uint32_t> pixels(size_t(width) * height, 0u);
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < 4; ++x)
            pixels[y * width + x] = (x + y) % 2 ? 0xFFE0C020u : 0u;
    }
    std::vector<uint32_t> back = RoundTrip(pixels, width, height);
    for (size_t i = 0; i < pixels.size(); ++i) {
        if (pixels[i] == 0) {
            EXPECT_EQ(back[i], 0u) << i;
        } else {
            EXPECT_EQ(back[i] >> 24, 0xFFu) << i;
            EXPECT_LE(WorstChannelError({pixels[i]}, {back[i]}), 8) << i;
        }
    }
}

// A picture big enough to be shared among threads gives the same blocks as its parts alone would.
TEST(BlockCompression, LargePicturesMatchTheirRows) {
    const uint32_t width = 512, height = 512;
    std::vector<uint32_t> pixels(size_t(width) * height);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = 0xFF000000u | uint32_t(i * 2654435761u >> 8);
    std::vector<uint8_t> whole;
    CompressBlocks(pixels.data(), width, height, whole);
    // Each band of four rows compressed on its own is one row of blocks.
    for (uint32_t band = 0; band < height / 4; band += 37) {
        std::vector<uint8_t> part;
        CompressBlocks(&pixels[size_t(band) * 4 * width], width, 4, part);
        ASSERT_TRUE(
            std::equal(part.begin(), part.end(), whole.begin() + std::ptrdiff_t(band) * width / 4 * 8))
            << band;
    }
}

// Software rasterisers named by Mesa's renderer strings; hardware renderers (some naming the LLVM they
// compile with) are not.
TEST(BlockCompression, SoftwareRasterisersAreToldByTheirRendererString) {
    const struct {
        const char* renderer;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {nullptr, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RasterisesInSoftware(c.renderer), c.software) << (c.renderer ? c.renderer : "null");
}

}  // namespace
}  // namespace gfx
