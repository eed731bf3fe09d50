#pragma once
// A 256 x 192 GL device offscreen, with the back buffer read back (and saved for looking at) and a small
// checker texture; skipped where no OpenGL 3.3 context can be made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gfx/direct3d.h"
#include "platform/gfx/image.h"
#include "platform/gfx/texture.h"

namespace gfx {

struct Picture {
    uint32_t width = 0, height = 0;
    std::vector<uint32_t> pixels;
    uint32_t At(uint32_t x, uint32_t y) const { return pixels[size_t(y) * width + x]; }
};

inline uint32_t Red(uint32_t p) {
    return (p >> 16) & 0xFF;
}
inline uint32_t Green(uint32_t p) {
    return (p >> 8) & 0xFF;
}
inline uint32_t Blue(uint32_t p) {
    return p & 0xFF;
}

// A texture's pixels as a lock reads them.
inline std::vector<uint32_t> LockedPixels(Texture* t) {
    LockedRect lr;
    EXPECT_EQ(t->LockRect(0, &lr, nullptr, 0), S_OK);
    const auto* p = static_cast<const uint32_t*>(lr.bits);
    std::vector<uint32_t> pixels(p, p + t->Width() * t->Height());
    t->UnlockRect(0);
    return pixels;
}

class GlDeviceTest : public ::testing::Test {
protected:
    static PresentParameters Parameters() {
        PresentParameters pp;
        pp.back_buffer_width = 256;
        pp.back_buffer_height = 192;
        pp.back_buffer_format = FMT_X8R8G8B8;
        pp.enable_auto_depth_stencil = true;
        pp.auto_depth_stencil_format = FMT_D16;
        pp.presentation_interval = PRESENT_INTERVAL_IMMEDIATE;
        return pp;
    }
    void SetUp() override {
        d3d_ = CreateDirect3D();
        ASSERT_NE(d3d_, nullptr);
        PresentParameters pp = Parameters();
        int r = d3d_->CreateDevice(0, DEVTYPE_HAL, nullptr, CREATE_MIXED_VERTEXPROCESSING, &pp, &device_);
        if (r < 0)
            GTEST_SKIP() << "no OpenGL 3.3 context here";
    }
    void TearDown() override {
        SafeRelease(device_);
        SafeRelease(d3d_);
    }

    Picture Read(const char* name) {
        Picture p;
        EXPECT_TRUE(device_->ReadBackBuffer(&p.width, &p.height, nullptr));
        p.pixels.resize(size_t(p.width) * p.height);
        EXPECT_TRUE(device_->ReadBackBuffer(&p.width, &p.height, p.pixels.data()));
        // Kept for looking at: build/tests' working folder.
        Image image{p.width, p.height, true, p.pixels};
        SavePng((std::string(name) + ".png").c_str(), image);
        return p;
    }

    // A 2 x 2 checker of a colour and white, no filtering so that each quarter keeps its colour.
    Texture* Checker(Color a) {
        Texture* t = nullptr;
        EXPECT_EQ(device_->CreateTexture(2, 2, 1, 0, FMT_A8R8G8B8, POOL_MANAGED, &t), S_OK);
        LockedRect lr;
        t->LockRect(0, &lr, nullptr, 0);
        auto* px = static_cast<uint32_t*>(lr.bits);
        px[0] = a, px[1] = 0xFFFFFFFF, px[2] = 0xFFFFFFFF, px[3] = a;
        t->UnlockRect(0);
        return t;
    }

    Direct3D* d3d_ = nullptr;
    Device* device_ = nullptr;
};

}  // namespace gfx
