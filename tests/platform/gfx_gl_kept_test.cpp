// Drawing kept from frame to frame on the GL device: the back buffer's colour and depth copied aside and
// back, the record of a stretch of drawing made later or dropped, and its fingerprint, which tells whether
// the stretch would come out as before.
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

// The same quad's vertices, written into a buffer.
void FillQuad(VertexBuffer* buffer, float x0, float y0, float x1, float y1, Color colour) {
    void* bytes = nullptr;
    ASSERT_EQ(buffer->Lock(0, 0, &bytes, 0), S_OK);
    const ScreenVertex v[6] = {{x0, y0, 0.5f, 1, colour, 0, 0}, {x1, y0, 0.5f, 1, colour, 1, 0},
                               {x1, y1, 0.5f, 1, colour, 1, 1}, {x0, y0, 0.5f, 1, colour, 0, 0},
                               {x1, y1, 0.5f, 1, colour, 1, 1}, {x0, y1, 0.5f, 1, colour, 0, 1}};
    std::memcpy(bytes, v, sizeof v);
    buffer->Unlock();
}

void Paint(Texture* texture, Color colour) {
    LockedRect lr;
    ASSERT_EQ(texture->LockRect(0, &lr, nullptr, 0), S_OK);
    auto* texels = static_cast<uint32_t*>(lr.bits);
    for (uint32_t i = 0; i < texture->Width() * texture->Height(); ++i)
        texels[i] = colour;
    texture->UnlockRect(0);
}

class GlKeptTest : public GlDeviceTest {
protected:
    void SetUp() override {
        GlDeviceTest::SetUp();
        if (device_ == nullptr)
            return;
        ASSERT_EQ(
            device_->CreateVertexBuffer(6 * sizeof(ScreenVertex), 0, FVF_SCREEN, POOL_MANAGED, &buffer_),
            S_OK);
        SetStartStates();
    }
    void TearDown() override {
        if (device_ != nullptr) {
            device_->SetTexture(0, nullptr);
            device_->SetStreamSource(0, nullptr, 0, 0);
            device_->SetIndices(nullptr);
        }
        SafeRelease(buffer_);
        GlDeviceTest::TearDown();
    }
    // Unlit, depth-tested screen quads in their vertex colours.
    void SetStartStates() {
        device_->SetRenderState(RS_LIGHTING, 0);
        device_->SetRenderState(RS_ZENABLE, 1);
        device_->SetRenderState(RS_ZWRITEENABLE, 1);
        device_->SetRenderState(RS_ZFUNC, CMP_LESSEQUAL);
        device_->SetRenderState(RS_ALPHABLENDENABLE, 0);
        device_->SetTextureStageState(0, TSS_COLOROP, TOP_SELECTARG1);
        device_->SetTextureStageState(0, TSS_COLORARG1, TA_DIFFUSE);
        device_->SetTexture(0, nullptr);
        device_->SetFVF(FVF_SCREEN);
    }
    void Clear() { device_->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0); }

    // The back buffer after `scene` over a clear, drawn as it comes or recorded and then made (the
    // record's fingerprint in `fingerprint`).
    Picture Drawn(bool record, const std::function<void()>& scene, uint64_t* fingerprint = nullptr) {
        Clear();
        if (record) {
            EXPECT_EQ(device_->BeginRecord(), S_OK);
        }
        scene();
        if (record) {
            uint64_t taken = 1;
            EXPECT_EQ(device_->EndRecord(&taken), S_OK);
            EXPECT_EQ(device_->PlayRecord(), S_OK);
            if (fingerprint)
                *fingerprint = taken;
        }
        return Read(record ? "gfx_gl_kept_recorded" : "gfx_gl_kept_direct");
    }

    VertexBuffer* buffer_ = nullptr;
};

TEST_F(GlKeptTest, TheKeptBackBufferComesBackWithItsDepth) {
    Clear();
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

TEST_F(GlKeptTest, NothingIsKeptOrPutBackWhileARecordIsTaken) {
    EXPECT_EQ(device_->RestoreBackBuffer(), ERR_INVALIDCALL) << "nothing kept yet";
    Clear();
    ASSERT_EQ(device_->BeginRecord(), S_OK);
    EXPECT_EQ(device_->BeginRecord(), ERR_INVALIDCALL);
    EXPECT_EQ(device_->KeepBackBuffer(), ERR_INVALIDCALL);
    EXPECT_EQ(device_->PlayRecord(), ERR_INVALIDCALL);
    uint64_t fingerprint = 0;
    EXPECT_EQ(device_->EndRecord(&fingerprint), S_OK);
    EXPECT_EQ(device_->EndRecord(&fingerprint), ERR_INVALIDCALL);
    EXPECT_EQ(device_->PlayRecord(), S_OK);
    EXPECT_EQ(device_->PlayRecord(), S_OK) << "none waits";
}

TEST_F(GlKeptTest, FingerprintsTellApartWhatWouldDrawOtherwise) {
    Texture* texture = Checker(0xFF0000FF);
    FillQuad(buffer_, 10, 10, 90, 90, 0xFFFFFFFF);
    device_->SetTextureStageState(0, TSS_COLORARG1, TA_TEXTURE);

    // A clear to `clear`, then what `change` does, then the drawing recorded; the record waits.
    auto take = [&](Color clear, const std::function<void()>& change) {
        device_->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, clear, 1.0f, 0);
        change();
        EXPECT_EQ(device_->BeginRecord(), S_OK);
        device_->SetTexture(0, texture);
        device_->SetStreamSource(0, buffer_, 0, sizeof(ScreenVertex));
        device_->DrawPrimitive(PT_TRIANGLELIST, 0, 2);
        Quad(device_, 100, 100, 200, 180, 0.4f, 0xFF00FF00);
        uint64_t fingerprint = 0;
        EXPECT_EQ(device_->EndRecord(&fingerprint), S_OK);
        return fingerprint;
    };
    const auto nothing = [] {};
    const uint64_t drawn = take(0xFF000000, nothing);
    ASSERT_NE(drawn, 0u);
    device_->PlayRecord();
    const Picture played = Read("gfx_gl_kept_played");
    EXPECT_NE(played.At(50, 50), 0xFF000000u);
    EXPECT_NE(played.At(150, 140), 0xFF000000u);

    // A copy kept of a bare clear: the same drawing recorded again gives way to it, never reaching the
    // back buffer.
    Clear();
    ASSERT_EQ(device_->KeepBackBuffer(), S_OK);
    EXPECT_EQ(take(0xFF000000, nothing), drawn) << "the same drawing again";
    ASSERT_EQ(device_->RestoreBackBuffer(), S_OK);
    const Picture put_back = Read("gfx_gl_kept_put_back");
    EXPECT_EQ(put_back.At(50, 50), 0xFF000000u);
    EXPECT_EQ(put_back.At(150, 140), 0xFF000000u);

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
        {"the buffer's vertices", 0xFF000000, [&] { FillQuad(buffer_, 11, 10, 90, 90, 0xFFFFFFFF); }, true},
        {"the scissor rectangle", 0xFF000000,
         [&] {
             const Rect cut{0, 0, 60, 60};
             device_->SetScissorRect(&cut);
             device_->SetRenderState(RS_SCISSORTESTENABLE, 1);
         },
         true},
        {"something drawn before", 0xFF000000, [&] { Quad(device_, 0, 0, 4, 4, 0.5f, 0xFFFFFFFF); }, false},
    };
    for (const Case& c : cases) {
        const uint64_t fingerprint = take(c.clear, c.change);
        device_->PlayRecord();
        EXPECT_NE(fingerprint, drawn) << c.what;
        EXPECT_EQ(fingerprint != 0, c.told) << c.what;
        device_->SetTextureStageState(0, TSS_COLOROP, TOP_SELECTARG1);
        device_->SetRenderState(RS_SCISSORTESTENABLE, 0);
    }

    // States that decide no pixel of this drawing: a texture matrix its stage does not apply, the
    // material of unlit draws. (The cases above changed the texture and the vertices for good.)
    const uint64_t now = take(0xFF000000, nothing);
    device_->PlayRecord();
    Matrix shifted = Matrix::Identity();
    shifted.m[2][0] = 0.5f;
    Material material{};
    material.diffuse = {0.2f, 0.4f, 0.6f, 1.0f};
    EXPECT_EQ(take(0xFF000000,
                   [&] {
                       device_->SetTransform(TS_TEXTURE0, &shifted);
                       device_->SetMaterial(&material);
                   }),
              now);
    device_->PlayRecord();

    // ... until a later draw of the stretch is lit, or applies the texture matrix: then the value set
    // before the stretch decides its pixels.
    const auto lit = [&] { device_->SetRenderState(RS_LIGHTING, 1); };
    const auto unlit = [&] { device_->SetRenderState(RS_LIGHTING, 0); };
    const auto applied = [&] { device_->SetTextureStageState(0, TSS_TEXTURETRANSFORMFLAGS, TTFF_COUNT2); };
    const auto not_applied = [&] {
        device_->SetTextureStageState(0, TSS_TEXTURETRANSFORMFLAGS, TTFF_DISABLE);
    };
    struct Later {
        std::function<void()> change, turn_on, turn_off;
    };
    const Later laters[] = {{[&] { device_->SetMaterial(&material); }, lit, unlit},
                            {[&] { device_->SetTransform(TS_TEXTURE0, &shifted); }, applied, not_applied}};
    for (const Later& later : laters) {
        auto stretch = [&](bool changed) {
            const Matrix identity = Matrix::Identity();
            const Material plain{};
            device_->SetMaterial(&plain);
            device_->SetTransform(TS_TEXTURE0, &identity);
            if (changed)
                later.change();
            Clear();
            EXPECT_EQ(device_->BeginRecord(), S_OK);
            Quad(device_, 0, 0, 50, 50, 0.5f, 0xFFFFFFFF);
            later.turn_on();
            Quad(device_, 60, 0, 110, 50, 0.5f, 0xFFFFFFFF);
            later.turn_off();
            uint64_t fingerprint = 0;
            EXPECT_EQ(device_->EndRecord(&fingerprint), S_OK);
            device_->PlayRecord();
            return fingerprint;
        };
        EXPECT_EQ(stretch(false), stretch(false));
        EXPECT_NE(stretch(true), stretch(false));
    }

    // Drawing that looks at the screen depends on more than its calls: what was recorded is drawn
    // before the look, and the fingerprint tells nothing.
    Clear();
    ASSERT_EQ(device_->BeginRecord(), S_OK);
    device_->SetTexture(0, nullptr);
    Quad(device_, 100, 100, 200, 180, 0.4f, 0xFF00FF00);
    const Picture looked = Read("gfx_gl_kept_looked");
    EXPECT_EQ(looked.At(150, 140), 0xFF00FF00u);
    uint64_t fingerprint = 1;
    device_->EndRecord(&fingerprint);
    EXPECT_EQ(fingerprint, 0u);

    SafeRelease(texture);
}

// A record made later gives the pixels that drawing at once gives, whatever it holds: draws of every
// kind with states changed between them, a clear of part of the back buffer, a copy of a picture. The
// states the drawing leaves reach the draws after it, whether the record was made or gave way to a
// kept copy.
TEST_F(GlKeptTest, ARecordMadeLaterDrawsWhatDrawingAtOnceDraws) {
    Texture* checker = Checker(0xFF0000FF);
    Texture* picture = nullptr;
    ASSERT_EQ(device_->CreateTexture(256, 192, 1, 0, FMT_A8R8G8B8, POOL_MANAGED, &picture), S_OK);
    Paint(picture, 0xFFC08040);
    IndexBuffer* indices = nullptr;
    ASSERT_EQ(device_->CreateIndexBuffer(6 * 2, 0, FMT_INDEX16, POOL_MANAGED, &indices), S_OK);
    void* bytes = nullptr;
    ASSERT_EQ(indices->Lock(0, 0, &bytes, 0), S_OK);
    const uint16_t order[6] = {0, 1, 2, 3, 4, 5};
    std::memcpy(bytes, order, sizeof order);
    indices->Unlock();
    FillQuad(buffer_, 20, 20, 120, 120, 0xFFFFFFFF);

    auto scene = [&] {
        const Rect corner{200, 0, 256, 40};
        EXPECT_EQ(device_->CopyToBackBuffer(picture, corner), S_OK);
        device_->SetTexture(0, checker);
        device_->SetTextureStageState(0, TSS_COLORARG1, TA_TEXTURE);
        device_->SetStreamSource(0, buffer_, 0, sizeof(ScreenVertex));
        device_->DrawPrimitive(PT_TRIANGLELIST, 0, 2);
        device_->SetTexture(0, nullptr);
        device_->SetTextureStageState(0, TSS_COLORARG1, TA_DIFFUSE);
        device_->SetRenderState(RS_ALPHABLENDENABLE, 1);
        device_->SetRenderState(RS_SRCBLEND, BLEND_SRCALPHA);
        device_->SetRenderState(RS_DESTBLEND, BLEND_INVSRCALPHA);
        Quad(device_, 60, 60, 180, 150, 0.3f, 0x8000FF00);
        Quad(device_, 150, 30, 230, 170, 0.2f, 0x80FF0000);
        const Viewport part{0, 150, 100, 42, 0.0f, 1.0f};
        device_->SetViewport(&part);
        device_->Clear(0, nullptr, CLEAR_TARGET, 0xFF204060, 1.0f, 0);
        const Viewport whole{0, 0, 256, 192, 0.0f, 1.0f};
        device_->SetViewport(&whole);
        device_->SetRenderState(RS_ZFUNC, CMP_ALWAYS);
        device_->SetTexture(0, picture);
        device_->SetTextureStageState(0, TSS_COLORARG1, TA_TEXTURE);
        device_->SetStreamSource(0, buffer_, 0, sizeof(ScreenVertex));
        device_->SetIndices(indices);
        device_->DrawIndexedPrimitive(PT_TRIANGLELIST, 0, 0, 6, 0, 2);
    };
    // The start's states (and another texture) go to GL before the clear that the drawing begins on;
    // what follows the drawing draws in the states it left: blended, over any depth, the picture's
    // texels.
    auto draw = [&](const std::function<void()>& stretch) {
        SetStartStates();
        device_->SetTexture(0, checker);
        Quad(device_, 0, 0, 2, 2, 0.5f, 0xFFFFFFFF);
        Clear();
        stretch();
        Quad(device_, 100, 0, 160, 192, 0.9f, 0x800000FF);
        return Read("gfx_gl_kept_stretch");
    };

    const Picture at_once = draw([&] {
        scene();
        ASSERT_EQ(device_->KeepBackBuffer(), S_OK);
    });
    EXPECT_EQ(at_once.At(230, 20), 0xFFC08040u) << "the copy";
    EXPECT_EQ(at_once.At(10, 180), 0xFF204060u) << "the clear of a part";
    uint64_t fingerprint = 0;
    const Picture made = draw([&] {
        ASSERT_EQ(device_->BeginRecord(), S_OK);
        scene();
        ASSERT_EQ(device_->EndRecord(&fingerprint), S_OK);
        ASSERT_EQ(device_->PlayRecord(), S_OK);
    });
    EXPECT_NE(fingerprint, 0u);
    EXPECT_TRUE(made.pixels == at_once.pixels);
    const Picture put_back = draw([&] {
        ASSERT_EQ(device_->BeginRecord(), S_OK);
        scene();
        ASSERT_EQ(device_->EndRecord(&fingerprint), S_OK);
        ASSERT_EQ(device_->RestoreBackBuffer(), S_OK);
    });
    EXPECT_TRUE(put_back.pixels == at_once.pixels);

    SafeRelease(indices);
    SafeRelease(picture);
    SafeRelease(checker);
}

// A resource that recorded drawing reads changes before the record is made: what was recorded is drawn
// first, as it would have been at once, and a stretch that goes on is drawn as it comes, its fingerprint
// telling nothing.
TEST_F(GlKeptTest, WhatARecordReadsChangingMakesTheRecordFirst) {
    Texture* texture = Checker(0xFFFFFFFF);
    auto buffer_rewritten = [&] {
        device_->SetStreamSource(0, buffer_, 0, sizeof(ScreenVertex));
        FillQuad(buffer_, 10, 10, 60, 60, 0xFFFF0000);
        device_->DrawPrimitive(PT_TRIANGLELIST, 0, 2);
        FillQuad(buffer_, 100, 10, 150, 60, 0xFF0000FF);
        device_->DrawPrimitive(PT_TRIANGLELIST, 0, 2);
    };
    auto texture_repainted = [&] {
        device_->SetTexture(0, texture);
        device_->SetTextureStageState(0, TSS_COLORARG1, TA_TEXTURE);
        Paint(texture, 0xFFFF0000);
        Quad(device_, 10, 100, 60, 150, 0.5f, 0xFFFFFFFF);
        Paint(texture, 0xFF00FF00);
        Quad(device_, 100, 100, 150, 150, 0.5f, 0xFFFFFFFF);
        device_->SetTextureStageState(0, TSS_COLORARG1, TA_DIFFUSE);
        device_->SetTexture(0, nullptr);
    };
    for (const auto& scene :
         {std::function<void()>(buffer_rewritten), std::function<void()>(texture_repainted)}) {
        const Picture at_once = Drawn(false, scene);
        uint64_t fingerprint = 1;
        const Picture made = Drawn(true, scene, &fingerprint);
        EXPECT_TRUE(made.pixels == at_once.pixels);
        EXPECT_EQ(fingerprint, 0u);
    }
    const Picture both = Drawn(false, buffer_rewritten);
    EXPECT_EQ(both.At(30, 30), 0xFFFF0000u);
    EXPECT_EQ(both.At(120, 30), 0xFF0000FFu);

    // Changed while the record waits: the record is made before the change.
    Clear();
    ASSERT_EQ(device_->BeginRecord(), S_OK);
    device_->SetStreamSource(0, buffer_, 0, sizeof(ScreenVertex));
    FillQuad(buffer_, 10, 10, 60, 60, 0xFFFF0000);
    device_->DrawPrimitive(PT_TRIANGLELIST, 0, 2);
    uint64_t fingerprint = 0;
    ASSERT_EQ(device_->EndRecord(&fingerprint), S_OK);
    EXPECT_NE(fingerprint, 0u);
    FillQuad(buffer_, 100, 10, 150, 60, 0xFF0000FF);
    device_->PlayRecord();
    const Picture waited = Read("gfx_gl_kept_waited");
    EXPECT_EQ(waited.At(30, 30), 0xFFFF0000u);
    EXPECT_EQ(waited.At(120, 30), 0xFF000000u);

    SafeRelease(texture);
}

// The caller may let go of what recorded drawing reads before the record is made: the record holds it.
TEST_F(GlKeptTest, ARecordKeepsWhatItReadsUntilItIsMade) {
    auto scene = [&] {
        Texture* texture = Checker(0xFF0000FF);
        VertexBuffer* buffer = nullptr;
        ASSERT_EQ(device_->CreateVertexBuffer(6 * sizeof(ScreenVertex), 0, FVF_SCREEN, POOL_MANAGED, &buffer),
                  S_OK);
        FillQuad(buffer, 20, 20, 120, 120, 0xFFFFFFFF);
        device_->SetTexture(0, texture);
        device_->SetTextureStageState(0, TSS_COLORARG1, TA_TEXTURE);
        device_->SetStreamSource(0, buffer, 0, sizeof(ScreenVertex));
        device_->DrawPrimitive(PT_TRIANGLELIST, 0, 2);
        device_->SetTexture(0, nullptr);
        device_->SetStreamSource(0, nullptr, 0, 0);
        device_->SetTextureStageState(0, TSS_COLORARG1, TA_DIFFUSE);
        SafeRelease(texture);
        SafeRelease(buffer);
        // A texture made now would take the GL name of one freed.
        Texture* other = Checker(0xFF00FF00);
        SafeRelease(other);
    };
    const Picture at_once = Drawn(false, scene);
    EXPECT_EQ(at_once.At(40, 40), 0xFF0000FFu);
    const Picture made = Drawn(true, scene);
    EXPECT_TRUE(made.pixels == at_once.pixels);
}

}  // namespace
}  // namespace gfx
