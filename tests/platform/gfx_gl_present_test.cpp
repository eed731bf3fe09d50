// The copy of the back buffer onto a window: at the window's own size it covers every pixel, right side
// up, and a back buffer of another shape sits between black bars even where the window showed something
// else before.
#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/gfx/direct3d.h"
#include "platform/gfx/texture.h"

namespace gfx {
namespace {

constexpr int kWindowWidth = 64, kWindowHeight = 32;

// The window's pixels as 0xAARRGGBB, bottom row first.
std::vector<uint32_t> ReadWindow() {
    std::vector<uint32_t> pixels(size_t(kWindowWidth) * kWindowHeight);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, kWindowWidth, kWindowHeight, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels.data());
    return pixels;
}

TEST(GlPresent, CopiesTheBackBufferOntoTheWindowBetweenBlackBars) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 0);  // what was presented stays readable
    Direct3D* d3d = CreateDirect3D();
    ASSERT_NE(d3d, nullptr);
    SDL_Window* window =
        SDL_CreateWindow("", 0, 0, kWindowWidth, kWindowHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    PresentParameters pp;
    pp.back_buffer_width = kWindowWidth;
    pp.back_buffer_height = kWindowHeight;
    pp.back_buffer_format = FMT_X8R8G8B8;
    pp.windowed = true;
    pp.device_window = window;
    pp.presentation_interval = PRESENT_INTERVAL_IMMEDIATE;
    Device* device = nullptr;
    if (!window ||
        d3d->CreateDevice(0, DEVTYPE_HAL, window, CREATE_MIXED_VERTEXPROCESSING, &pp, &device) < 0) {
        if (window)
            SDL_DestroyWindow(window);
        d3d->Release();
        GTEST_SKIP() << "no OpenGL 3.3 window here";
    }
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    if (w != kWindowWidth || h != kWindowHeight) {
        device->Release();
        SDL_DestroyWindow(window);
        d3d->Release();
        GTEST_SKIP() << "the window's drawable is " << w << " x " << h;
    }

    // The window's size: every pixel is the back buffer's.
    device->Clear(0, nullptr, CLEAR_TARGET, 0xFFFF0000, 1.0f, 0);
    ASSERT_EQ(device->Present(), S_OK);
    for (uint32_t p : ReadWindow())
        ASSERT_EQ(p & 0xFFFFFF, 0xFF0000u);

    // Right side up: the back buffer's top rows are the window's top rows.
    Viewport top{0, 0, kWindowWidth, 8, 0.0f, 1.0f};
    device->SetViewport(&top);
    device->Clear(0, nullptr, CLEAR_TARGET, 0xFF00FF00, 1.0f, 0);
    ASSERT_EQ(device->Present(), S_OK);
    std::vector<uint32_t> turned = ReadWindow();
    for (int y = 0; y < kWindowHeight; ++y) {
        const uint32_t want = y >= kWindowHeight - 8 ? 0x00FF00u : 0xFF0000u;  // rows read bottom up
        ASSERT_EQ(turned[size_t(y) * kWindowWidth] & 0xFFFFFF, want) << y;
    }
    Viewport whole{0, 0, kWindowWidth, kWindowHeight, 0.0f, 1.0f};
    device->SetViewport(&whole);

    // A frame that is a clear to black and then a copy of a picture over all of it shows the picture.
    Texture* picture = nullptr;
    ASSERT_EQ(device->CreateTexture(kWindowWidth, kWindowHeight, 1, 0, FMT_A8R8G8B8, POOL_MANAGED, &picture),
              S_OK);
    LockedRect locked;
    picture->LockRect(0, &locked, nullptr, 0);
    for (int y = 0; y < kWindowHeight; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.bits) + y * locked.pitch);
        std::fill_n(row, kWindowWidth, y < 4 ? 0xFF00FFFFu : 0xFFFFFF00u);  // cyan top rows, yellow below
    }
    picture->UnlockRect(0);
    device->Clear(0, nullptr, CLEAR_TARGET, 0xFF000000, 1.0f, 0);
    ASSERT_EQ(device->CopyToBackBuffer(picture, Rect{0, 0, kWindowWidth, kWindowHeight}), S_OK);
    ASSERT_EQ(device->Present(), S_OK);
    std::vector<uint32_t> copied = ReadWindow();
    for (int y = 0; y < kWindowHeight; ++y) {
        const uint32_t want = y >= kWindowHeight - 4 ? 0x00FFFFu : 0xFFFF00u;
        ASSERT_EQ(copied[size_t(y) * kWindowWidth + 7] & 0xFFFFFF, want) << y;
    }
    picture->Release();

    // Square on a wide window: 16-pixel bars left and right, black over the red of the last frame.
    pp.back_buffer_width = pp.back_buffer_height = 16;
    ASSERT_EQ(device->Reset(&pp), S_OK);
    device->Clear(0, nullptr, CLEAR_TARGET, 0xFF0000FF, 1.0f, 0);
    ASSERT_EQ(device->Present(), S_OK);
    std::vector<uint32_t> pixels = ReadWindow();
    for (int y = 0; y < kWindowHeight; ++y) {
        for (int x = 0; x < kWindowWidth; ++x) {
            uint32_t want = x >= 16 && x < 48 ? 0x0000FFu : 0u;
            ASSERT_EQ(pixels[size_t(y) * kWindowWidth + x] & 0xFFFFFF, want) << x << ", " << y;
        }
    }
    device->Release();
    SDL_DestroyWindow(window);
    d3d->Release();
}

}  // namespace
}  // namespace gfx
