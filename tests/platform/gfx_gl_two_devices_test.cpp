// Two GL devices alive at once, each with a context of its own: a buffer takes its bytes into its own
// device's context whichever one is current, and neither device takes the other's resources.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "gl_device_fixture.h"

namespace gfx {
namespace {

// A static buffer of two triangles over the whole 256 x 192 back buffer in `colour`, written while
// whatever context `current` has is the current one.
VertexBuffer* ScreenQuad(Device* device, Device* current, Color colour) {
    VertexBuffer* buffer = nullptr;
    EXPECT_EQ(device->CreateVertexBuffer(6 * sizeof(ScreenVertex), USAGE_WRITEONLY, FVF_SCREEN, POOL_MANAGED,
                                         &buffer),
              S_OK);
    current->Clear(0, nullptr, CLEAR_TARGET, 0xFF000000, 1.0f, 0);  // makes its context current
    void* bytes = nullptr;
    EXPECT_EQ(buffer->Lock(0, 0, &bytes, 0), S_OK);
    const ScreenVertex v[6] = {{0, 0, 0.5f, 1, colour, 0, 0},     {256, 0, 0.5f, 1, colour, 1, 0},
                               {256, 192, 0.5f, 1, colour, 1, 1}, {0, 0, 0.5f, 1, colour, 0, 0},
                               {256, 192, 0.5f, 1, colour, 1, 1}, {0, 192, 0.5f, 1, colour, 0, 1}};
    std::memcpy(bytes, v, sizeof v);
    buffer->Unlock();
    return buffer;
}

Color CentreAfterDrawing(Device* device, VertexBuffer* buffer) {
    device->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    device->SetRenderState(RS_LIGHTING, 0);
    device->SetFVF(FVF_SCREEN);
    EXPECT_EQ(device->SetStreamSource(0, buffer, 0, sizeof(ScreenVertex)), S_OK);
    EXPECT_EQ(device->DrawPrimitive(PT_TRIANGLELIST, 0, 2), S_OK);
    uint32_t w = 0, h = 0;
    device->ReadBackBuffer(&w, &h, nullptr);
    std::vector<uint32_t> pixels(size_t(w) * h);
    device->ReadBackBuffer(&w, &h, pixels.data());
    return pixels[size_t(h / 2) * w + w / 2];
}

TEST_F(GlDeviceTest, EachDeviceKeepsToItsOwnResources) {
    PresentParameters pp = Parameters();
    Device* other = nullptr;
    ASSERT_EQ(d3d_->CreateDevice(0, DEVTYPE_HAL, nullptr, CREATE_MIXED_VERTEXPROCESSING, &pp, &other), S_OK);
    EXPECT_NE(other->Serial(), device_->Serial());

    // Each buffer is written while the other device's context is current.
    VertexBuffer* red = ScreenQuad(device_, other, 0xFFFF0000);
    VertexBuffer* green = ScreenQuad(other, device_, 0xFF00FF00);
    EXPECT_EQ(CentreAfterDrawing(device_, red), 0xFFFF0000u);
    EXPECT_EQ(CentreAfterDrawing(other, green), 0xFF00FF00u);

    // The other device's buffers, index buffers and textures are refused, and leave nothing bound.
    EXPECT_EQ(other->SetStreamSource(0, red, 0, sizeof(ScreenVertex)), ERR_INVALIDCALL);
    EXPECT_EQ(other->DrawPrimitive(PT_TRIANGLELIST, 0, 2), ERR_INVALIDCALL);
    IndexBuffer* indices = nullptr;
    ASSERT_EQ(device_->CreateIndexBuffer(12, USAGE_WRITEONLY, FMT_INDEX16, POOL_MANAGED, &indices), S_OK);
    EXPECT_EQ(other->SetIndices(indices), ERR_INVALIDCALL);
    Texture* checker = Checker(0xFF0000FF);
    EXPECT_EQ(other->SetTexture(0, checker), ERR_INVALIDCALL);
    Texture* bound = checker;
    other->GetTexture(0, &bound);
    EXPECT_EQ(bound, nullptr);
    EXPECT_EQ(other->CopyToBackBuffer(checker, Rect{0, 0, 2, 2}), ERR_INVALIDCALL);

    // Released after the device that made it, a buffer goes with its own context.
    SafeRelease(other);
    SafeRelease(green);
    EXPECT_EQ(CentreAfterDrawing(device_, red), 0xFFFF0000u);
    SafeRelease(red);
    SafeRelease(indices);
    SafeRelease(checker);
}

}  // namespace
}  // namespace gfx
