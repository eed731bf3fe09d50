// Drawing kept from frame to frame on the GL device: the back buffer's colour and depth copied aside and
// back, and the fingerprint that tells whether a stretch of drawing would come out as before.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "gl_device_fixture.h"

namespace gfx {
namespace {

// Two triangles over x0..x1, y0..y1 at depth z.
void Quad(Device* device, float x0, float y0, float x1, float y1, float z, Color colour) {
    const ScreenVertex v[6] = {{x0, y0, z, 1, colour, 0, 0}, {x1, y0, z, 1, colour, 1, 0},
                               {x1, y1, z, 1, colour, 1, 1}, {x0, y0, z, 1, colour, 0, 0},
                               {x1, y1, z, 1, colour, 1, 1}, {x0, y1, z, 1, colour, 0, 1}};
    device->DrawPrimitiveUP(PT_TRIANGLELIST, 2, v, sizeof(ScreenVertex));
}

class GlKeptTest : public GlDeviceTest {
protected:
    void SetUp() override {
        GlDeviceTest::SetUp();
        if (device_ == nullptr)
            return;
        device_->SetRenderState(RS_LIGHTING, 0);
        device_->SetRenderState(RS_ZENABLE, 1);
        device_->SetRenderState(RS_ZWRITEENABLE, 1);
        device_->SetRenderState(RS_ZFUNC, CMP_LESSEQUAL);
        device_->SetFVF(FVF_SCREEN);
    }
};

TEST_F(GlKeptTest, TheKeptBackBufferComesBackWithItsDepth) {
    device_->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    Quad(device_, 0, 0, 128, 192, 0.5f, 0xFFFF0000);
    const Picture drawn = Read("gfx_gl_kept_drawn");
    ASSERT_EQ(device_->KeepBackBuffer(), S_OK);

    device_->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFFFFFFFF, 1.0f, 0);
    ASSERT_EQ(device_->RestoreBackBuffer(), S_OK);
    EXPECT_TRUE(Read("gfx_gl_kept_restored").pixels == drawn.pixels) << "the clear gives way to the copy";

    // Behind the red quad's depth a green one is hidden; beside it, it shows.
    Quad(device_, 0, 0, 256, 192, 0.7f, 0xFF00FF00);
    const Picture over = Read("gfx_gl_kept_over");
    EXPECT_EQ(over.At(60, 100), 0xFFFF0000u);
    EXPECT_EQ(over.At(200, 100), 0xFF00FF00u);
}

TEST_F(GlKeptTest, NothingIsKeptOrPutBackWhileAFingerprintIsTaken) {
    EXPECT_EQ(device_->RestoreBackBuffer(), ERR_INVALIDCALL) << "nothing kept yet";
    ASSERT_EQ(device_->BeginFingerprint(true), S_OK);
    EXPECT_EQ(device_->BeginFingerprint(true), ERR_INVALIDCALL);
    EXPECT_EQ(device_->KeepBackBuffer(), ERR_INVALIDCALL);
    uint64_t fingerprint = 0;
    EXPECT_EQ(device_->EndFingerprint(&fingerprint), S_OK);
    EXPECT_EQ(device_->EndFingerprint(&fingerprint), ERR_INVALIDCALL);
}

TEST_F(GlKeptTest, FingerprintsTellApartWhatWouldDrawOtherwise) {
    Texture* texture = Checker(0xFF0000FF);
    VertexBuffer* buffer = nullptr;
    ASSERT_EQ(device_->CreateVertexBuffer(6 * sizeof(ScreenVertex), 0, FVF_SCREEN, POOL_MANAGED, &buffer),
              S_OK);
    auto fill = [&](float shift) {
        void* bytes = nullptr;
        ASSERT_EQ(buffer->Lock(0, 0, &bytes, 0), S_OK);
        const ScreenVertex v[6] = {
            {10 + shift, 10, 0.5f, 1, 0xFFFFFFFF, 0, 0}, {90, 10, 0.5f, 1, 0xFFFFFFFF, 1, 0},
            {90, 90, 0.5f, 1, 0xFFFFFFFF, 1, 1},         {10, 10, 0.5f, 1, 0xFFFFFFFF, 0, 0},
            {90, 90, 0.5f, 1, 0xFFFFFFFF, 1, 1},         {10, 90, 0.5f, 1, 0xFFFFFFFF, 0, 1}};
        std::memcpy(bytes, v, sizeof v);
        buffer->Unlock();
    };
    fill(0.0f);
    device_->SetTextureStageState(0, TSS_COLOROP, TOP_SELECTARG1);
    device_->SetTextureStageState(0, TSS_COLORARG1, TA_TEXTURE);

    // A clear to `clear`, then what `change` does, then the drawing, with or without reaching the screen.
    auto take = [&](bool draw, Color clear, const std::function<void()>& change) {
        device_->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, clear, 1.0f, 0);
        change();
        EXPECT_EQ(device_->BeginFingerprint(draw), S_OK);
        device_->SetTexture(0, texture);
        device_->SetStreamSource(0, buffer, 0, sizeof(ScreenVertex));
        device_->DrawPrimitive(PT_TRIANGLELIST, 0, 2);
        Quad(device_, 100, 100, 200, 180, 0.4f, 0xFF00FF00);
        uint64_t fingerprint = 0;
        EXPECT_EQ(device_->EndFingerprint(&fingerprint), S_OK);
        return fingerprint;
    };
    const auto nothing = [] {};
    const uint64_t drawn = take(true, 0xFF000000, nothing);
    ASSERT_NE(drawn, 0u);
    EXPECT_EQ(take(true, 0xFF000000, nothing), drawn) << "the same drawing again";
    EXPECT_EQ(take(false, 0xFF000000, nothing), drawn) << "rehearsed";
    const Picture rehearsed = Read("gfx_gl_kept_rehearsed");
    EXPECT_EQ(rehearsed.At(50, 50), 0xFF000000u) << "a rehearsal leaves the clear";
    EXPECT_EQ(rehearsed.At(150, 140), 0xFF000000u);

    struct Case {
        const char* what;
        Color clear;
        std::function<void()> change;
        bool told;  // the fingerprint still tells the drawing
    };
    const Case cases[] = {
        {"another clear colour", 0xFF102030, nothing, true},
        {"a state that decides pixels", 0xFF000000,
         [&] { device_->SetTextureStageState(0, TSS_COLOROP, TOP_SELECTARG2); }, true},
        {"the texture's pixels", 0xFF000000, [&] { LockedPixels(texture); }, true},
        {"the buffer's vertices", 0xFF000000, [&] { fill(1.0f); }, true},
        {"something drawn before", 0xFF000000, [&] { Quad(device_, 0, 0, 4, 4, 0.5f, 0xFFFFFFFF); }, false},
    };
    for (const Case& c : cases) {
        const uint64_t fingerprint = take(false, c.clear, c.change);
        EXPECT_NE(fingerprint, drawn) << c.what;
        EXPECT_EQ(fingerprint != 0, c.told) << c.what;
        device_->SetTextureStageState(0, TSS_COLOROP, TOP_SELECTARG1);
    }

    // States that decide no pixel of this drawing: a texture matrix its stage does not apply, the
    // material of unlit draws. (The cases above changed the texture and the vertices for good.)
    const uint64_t now = take(false, 0xFF000000, nothing);
    Matrix shifted = Matrix::Identity();
    shifted.m[2][0] = 0.5f;
    Material material{};
    material.diffuse = {0.2f, 0.4f, 0.6f, 1.0f};
    EXPECT_EQ(take(false, 0xFF000000,
                   [&] {
                       device_->SetTransform(TS_TEXTURE0, &shifted);
                       device_->SetMaterial(&material);
                   }),
              now);

    // Drawing that looks at the screen depends on more than its calls.
    device_->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    ASSERT_EQ(device_->BeginFingerprint(false), S_OK);
    uint32_t w = 0, h = 0, pixel = 0;
    EXPECT_TRUE(device_->ReadBackBuffer(&w, &h, nullptr));
    EXPECT_FALSE(device_->ReadBackBuffer(&w, &h, &pixel)) << "a rehearsal has no pixels to give";
    uint64_t fingerprint = 1;
    device_->EndFingerprint(&fingerprint);
    EXPECT_EQ(fingerprint, 0u);

    device_->SetTexture(0, nullptr);
    device_->SetStreamSource(0, nullptr, 0, 0);
    SafeRelease(buffer);
    SafeRelease(texture);
}

}  // namespace
}  // namespace gfx
