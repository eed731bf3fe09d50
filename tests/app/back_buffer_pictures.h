#pragma once
// Pictures of the back buffer for the device tests: reading one back, and how far two differ.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/gfx/device.h"

// The back buffer's pixels, rows top first.
inline std::vector<std::uint32_t> BackBufferPixels(gfx::Device* device) {
    std::uint32_t w = 0, h = 0;
    EXPECT_TRUE(device->ReadBackBuffer(&w, &h, nullptr));
    std::vector<std::uint32_t> pixels(std::size_t(w) * h);
    EXPECT_TRUE(device->ReadBackBuffer(&w, &h, pixels.data()));
    return pixels;
}

// The largest difference of a colour channel between two pictures of the same size, alpha left aside.
inline int LargestDifference(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    int largest = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        for (int shift = 0; shift < 24; shift += 8) {
            const int d = static_cast<int>((a[i] >> shift) & 0xFF) - static_cast<int>((b[i] >> shift) & 0xFF);
            largest = std::max(largest, std::abs(d));
        }
    }
    return largest;
}
