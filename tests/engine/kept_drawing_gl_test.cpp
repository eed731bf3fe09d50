// Drawing kept from frame to frame: run once a frame, put back while it would draw the same, drawn when
// it changes, and the states it leaves reach what is drawn after it either way.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/kept_drawing.h"
#include "platform/gfx/direct3d.h"
#include "platform/gfx/null_device.h"

namespace {

using namespace gfx;

// Draws a rectangle from x0 to x1 over the full 48-pixel height, as a strip of two triangles with
// corners in zigzag order. The caller must have set FVF_SCREEN, which describes this vertex
// layout.
void Quad(Device* device, float x0, float x1, Color colour) {
    const ScreenVertex v[4] = {{x0, 0, 0.5f, 1, colour, 0, 0},
                               {x1, 0, 0.5f, 1, colour, 1, 0},
                               {x0, 48, 0.5f, 1, colour, 0, 1},
                               {x1, 48, 0.5f, 1, colour, 1, 1}};
    device->DrawPrimitiveUP(PT_TRIANGLESTRIP, 2, v, sizeof(ScreenVertex));
}

TEST(KeptDrawingGl, RunsOnceAFrameAndPutsBackOnlyWhatItWouldDraw) {
    Direct3D* d3d = CreateDirect3D();
    ASSERT_NE(d3d, nullptr);
    PresentParameters pp;
    pp.back_buffer_width = 64;
    pp.back_buffer_height = 48;
    pp.enable_auto_depth_stencil = true;
    Device* device = nullptr;
    // Without a usable context the test is skipped, not failed. GTEST_SKIP returns at once, so d3d
    // is released before it.
    if (d3d->CreateDevice(0, DEVTYPE_HAL, nullptr, CREATE_MIXED_VERTEXPROCESSING, &pp, &device) < 0) {
        d3d->Release();
        GTEST_SKIP() << "no OpenGL 3.3 context here";
    }
    // Colour comes from the vertices alone, so no texture is needed.
    device->SetRenderState(RS_LIGHTING, 0);
    device->SetTextureStageState(0, TSS_COLOROP, TOP_SELECTARG1);
    device->SetTextureStageState(0, TSS_COLORARG1, TA_DIFFUSE);
    device->SetRenderState(RS_SRCBLEND, BLEND_SRCALPHA);
    device->SetRenderState(RS_DESTBLEND, BLEND_INVSRCALPHA);
    device->SetFVF(FVF_SCREEN);

    KeptDrawing kept;
    int runs = 0;
    Color colour = 0xFFFF0000;
    // The kept part fills the left half and leaves blending on; the half-transparent white drawn after
    // it over the whole width blends over both halves.
    auto frame = [&] {
        // Blending is off at the start of each frame, so the white quad at the end can only blend
        // if the kept part's state change reached it, whether that part was drawn or put back.
        device->SetRenderState(RS_ALPHABLENDENABLE, 0);
        device->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
        runs = 0;
        kept.Draw(device, [&] {
            ++runs;
            Quad(device, 0, 32, colour);
            device->SetRenderState(RS_ALPHABLENDENABLE, 1);
        });
        Quad(device, 0, 64, 0x80FFFFFF);
        std::vector<uint32_t> pixels(64 * 48);
        uint32_t w = 0, h = 0;
        EXPECT_TRUE(device->ReadBackBuffer(&w, &h, pixels.data()));
        // Samples the middle row at columns 10 and 50, one pixel in the half the kept part fills
        // and one in the half it leaves black.
        return std::vector<uint32_t>{pixels[24 * 64 + 10], pixels[24 * 64 + 50]};
    };

    const std::vector<uint32_t> first = frame();
    EXPECT_EQ(runs, 1);
    EXPECT_GT(first[0] & 0xFF0000, first[0] & 0xFF) << "white blended over red";
    // Half-transparent white over black gives a mid grey; pure white would mean that blending was
    // not on.
    EXPECT_NE(first[1], 0xFFFFFFFFu) << "blended over black";
    frame();  // the same twice running: kept
    EXPECT_EQ(kept.restored, 0u);
    // The first two frames are drawn and the next three are put back. The function still runs once
    // in each of them, because its calls are what show whether the drawing has changed.
    for (int f = 0; f < 3; ++f) {
        EXPECT_EQ(frame(), first);
        EXPECT_EQ(runs, 1);
    }
    EXPECT_EQ(kept.restored, 3u);

    // A new colour forces a real draw, so restored stays at 3. The next equal frame is put back
    // straight away, without the second drawn frame that was needed at the start.
    colour = 0xFF00FF00;
    const std::vector<uint32_t> green = frame();
    EXPECT_EQ(kept.restored, 3u) << "a change is drawn";
    EXPECT_EQ(runs, 1);
    EXPECT_NE(green, first);
    EXPECT_EQ(frame(), green) << "kept at once, after frames put back";
    EXPECT_EQ(kept.restored, 4u);

    // With keep off, the same picture is drawn afresh and the count stays at 4.
    kept.keep = false;
    EXPECT_EQ(frame(), green);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(kept.restored, 4u);

    device->Release();
    d3d->Release();
}

TEST(KeptDrawingGl, ADeviceThatRecordsNothingDrawsAsItGoes) {
    NullDevice* device = NullDevice::Create(64, 48);
    ASSERT_NE(device, nullptr);
    device->SetFVF(FVF_SCREEN);
    KeptDrawing kept;
    int runs = 0;
    for (int f = 0; f < 3; ++f) {
        device->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
        kept.Draw(device, [&] {
            ++runs;
            Quad(device, 0, 32, 0xFFFF0000);
        });
    }
    // Three identical frames would have the third put back on the device above. Here each run
    // draws directly, and the null device's list, which Clear does not empty, grows by one draw a
    // frame.
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(device->draws.size(), 3u);
    EXPECT_EQ(kept.restored, 0u);
    device->Release();
}

}  // namespace
