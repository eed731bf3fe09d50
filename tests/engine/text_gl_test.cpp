// Bitmap-font text on the OpenGL device with the generated font picture: English and Russian lines
// appear where they were drawn, in their colours.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/game_app.h"
#include "engine/graphics2d.h"
#include "platform/gfx/direct3d.h"
#include "platform/gfx/image.h"
#include "platform/os/paths.h"

namespace {

using namespace gfx;

TEST(TextGl, EnglishAndRussianLines) {
    Direct3D* d3d = CreateDirect3D();
    ASSERT_NE(d3d, nullptr);
    PresentParameters pp;
    pp.back_buffer_width = 320;
    pp.back_buffer_height = 100;
    pp.enable_auto_depth_stencil = true;
    Device* device = nullptr;
    if (d3d->CreateDevice(0, DEVTYPE_HAL, nullptr, CREATE_MIXED_VERTEXPROCESSING, &pp, &device) < 0) {
        d3d->Release();
        GTEST_SKIP() << "no OpenGL 3.3 context here";
    }
    Graphics2D& g = g_graphics2D;
    g_gameApp.device = device;
    os::SetBaseFolder(KORVALINTH_GAME_DIR);
    ASSERT_EQ(
        CreateTextureFromFileEx(device, "graphics\\textures\\font.png", 0xFF000000, nullptr, &g.font_texture),
        0);
    ASSERT_EQ(CreateSprite(device, &g.sprite_object), 0);

    device->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    device->BeginScene();
    g.DrawText("Score 120", 10.0f, 5.0f, false, 0.8f, 0.8f, 0xFFFFFF00);
    // "Счёт" in the single-byte Cyrillic code page.
    g.DrawText("\xD1\xF7\xB8\xF2 120", 160.0f, 55.0f, true, 0.8f, 0.8f, 0xFF00FFFF);
    device->EndScene();
    Image image;
    ASSERT_TRUE(device->ReadBackBuffer(&image.width, &image.height, nullptr));
    image.pixels.resize(std::size_t(image.width) * image.height);
    ASSERT_TRUE(device->ReadBackBuffer(&image.width, &image.height, image.pixels.data()));
    SavePng((std::filesystem::current_path() / "text_gl.png").c_str(), image);  // to look at

    int yellow = 0, cyan = 0, other = 0;
    for (uint32_t y = 0; y < image.height; ++y) {
        for (uint32_t x = 0; x < image.width; ++x) {
            uint32_t p = image.pixels[std::size_t(y) * image.width + x];
            uint32_t r = (p >> 16) & 0xFF, gr = (p >> 8) & 0xFF, b = p & 0xFF;
            if (r + gr + b < 60) {
                continue;
            }
            if (y < 40 && x < 200 && b * 2 < r && b * 2 < gr) {
                ++yellow;
            } else if (y >= 50 && x > 80 && x < 240 && r * 2 < gr && r * 2 < b) {
                ++cyan;
            } else {
                ++other;
            }
        }
    }
    EXPECT_GT(yellow, 300);
    EXPECT_GT(cyan, 200);
    EXPECT_EQ(other, 0);

    g.ReleaseTextures();
    g_gameApp.device = nullptr;
    os::SetBaseFolder("");
    device->Release();
    d3d->Release();
}

}  // namespace
