// The texture font on the OpenGL device: Latin and Cyrillic text appear where they were drawn.
#include <gtest/gtest.h>

#include <vector>

#include "engine/texture_font.h"
#include "platform/gfx/direct3d.h"
#include "platform/gfx/image.h"

namespace {

using namespace gfx;

TEST(FontGl, DrawsBothAlphabets) {
    Direct3D* d3d = CreateDirect3D();
    ASSERT_NE(d3d, nullptr);
    PresentParameters pp;
    pp.back_buffer_width = 320;
    pp.back_buffer_height = 120;
    pp.enable_auto_depth_stencil = true;
    Device* device = nullptr;
    // Negative results mean failure. No device exists then, so only the Direct3D object is
    // released, and that has to happen before the skip, which returns from the test.
    if (d3d->CreateDevice(0, DEVTYPE_HAL, nullptr, CREATE_MIXED_VERTEXPROCESSING, &pp, &device) < 0) {
        d3d->Release();
        GTEST_SKIP() << "no OpenGL 3.3 context here";
    }
    {
        // The inner block destroys the font before the device it was created on is released.
        TextureFont font("Times New Roman", 14, 0);
        ASSERT_EQ(font.InitDeviceObjects(device), S_OK);
        ASSERT_EQ(font.RestoreDeviceObjects(), S_OK);
        device->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
        device->BeginScene();
        ASSERT_EQ(font.DrawText(10, 10, 0xFFFFFF00, "Korvalinth 2"), S_OK);
        // "Привет, мир" in the single-byte Cyrillic code page.
        ASSERT_EQ(font.DrawText(10, 60, 0xFF00FFFF, "\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0"), S_OK);
        device->EndScene();
        Image image;
        // The first call passes no buffer and only fetches the size; the second fills the pixels
        // once there is room for them.
        ASSERT_TRUE(device->ReadBackBuffer(&image.width, &image.height, nullptr));
        image.pixels.resize(size_t(image.width) * image.height);
        ASSERT_TRUE(device->ReadBackBuffer(&image.width, &image.height, image.pixels.data()));
        // Saved before the checks, so a failing run leaves a picture to look at.
        SavePng("font_gl.png", image);
        // Yellow text in the first band, cyan in the second, nothing below.
        int yellow = 0, cyan = 0, other = 0;
        for (uint32_t y = 0; y < image.height; ++y) {
            for (uint32_t x = 0; x < image.width; ++x) {
                uint32_t p = image.pixels[size_t(y) * image.width + x];
                uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
                if (r + g + b == 0)
                    continue;
                // Comparing channels instead of exact colours accepts the smoothed edges of the
                // glyphs: a half-covered yellow pixel of 128, 128, 0 passes, since 0 is below 128.
                if (y < 40 && b * 2 < r && b * 2 < g) {
                    ++yellow;
                } else if (y >= 55 && y < 95 && r * 2 < g && r * 2 < b) {
                    ++cyan;
                } else {
                    // Catches text in the wrong colour or outside its band, including rows 40 to
                    // 54 between the two lines.
                    ++other;
                }
            }
        }
        EXPECT_GT(yellow, 150);
        EXPECT_GT(cyan, 120);
        EXPECT_EQ(other, 0);
        font.InvalidateDeviceObjects();
        font.DeleteDeviceObjects();
    }
    device->Release();
    d3d->Release();
}

}  // namespace
