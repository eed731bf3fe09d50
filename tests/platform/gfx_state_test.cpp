// Device state on the null device: the documented defaults, persistence between draws, state blocks,
// bindings that outlive their owner's release, lost-device simulation, the sprite's save and restore.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/gfx/null_device.h"
#include "platform/gfx/sprite.h"
#include "platform/gfx/texture.h"

namespace gfx {
namespace {

class NullDeviceTest : public ::testing::Test {
protected:
    void SetUp() override { device_ = NullDevice::Create(640, 480); }
    void TearDown() override { SafeRelease(device_); }
    uint32_t State(RenderStateType s) {
        uint32_t v = 0xDEAD;
        EXPECT_EQ(device_->GetRenderState(s, &v), S_OK);
        return v;
    }
    void DrawPoint() {
        PointVertex p{0, 0, 0, 1, 0xFFFFFFFF};
        device_->SetFVF(FVF_POINT);
        ASSERT_EQ(device_->DrawPrimitiveUP(PT_POINTLIST, 1, &p, sizeof p), S_OK);
    }
    NullDevice* device_ = nullptr;
};

TEST_F(NullDeviceTest, StartsAtTheDocumentedDefaults) {
    struct Case {
        RenderStateType state;
        uint32_t value;
    };
    const Case cases[] = {
        {RS_ZENABLE, ZB_TRUE},  // an automatic depth buffer was asked for
        {RS_ZWRITEENABLE, 1},
        {RS_ZFUNC, CMP_LESSEQUAL},
        {RS_CULLMODE, CULL_CCW},
        {RS_LIGHTING, 1},
        {RS_AMBIENT, 0},
        {RS_SPECULARENABLE, 0},
        {RS_NORMALIZENORMALS, 0},
        {RS_SHADEMODE, SHADE_GOURAUD},
        {RS_ALPHABLENDENABLE, 0},
        {RS_SRCBLEND, BLEND_ONE},
        {RS_DESTBLEND, BLEND_ZERO},
        {RS_ALPHATESTENABLE, 0},
        {RS_ALPHAFUNC, CMP_ALWAYS},
        {RS_SPECULARMATERIALSOURCE, MCS_COLOR2},
        {RS_DIFFUSEMATERIALSOURCE, MCS_COLOR1},
        {RS_POINTSIZE, FloatBits(1.0f)},
        {RS_POINTSIZE_MIN, FloatBits(1.0f)},
        {RS_POINTSIZE_MAX, FloatBits(64.0f)},
        {RS_POINTSCALE_A, FloatBits(1.0f)},
        {RS_POINTSPRITEENABLE, 0},
        {RS_COLORWRITEENABLE, 0xF},
        {RS_FILLMODE, FILL_SOLID},
    };
    for (const Case& c : cases)
        EXPECT_EQ(State(c.state), c.value) << "state " << c.state;
    uint32_t v = 0;
    device_->GetTextureStageState(0, TSS_COLOROP, &v);
    EXPECT_EQ(v, TOP_MODULATE);
    device_->GetTextureStageState(0, TSS_ALPHAOP, &v);
    EXPECT_EQ(v, TOP_SELECTARG1);
    device_->GetTextureStageState(1, TSS_COLOROP, &v);
    EXPECT_EQ(v, TOP_DISABLE);
    device_->GetSamplerState(0, SAMP_MINFILTER, &v);
    EXPECT_EQ(v, TEXF_POINT);
    device_->GetSamplerState(0, SAMP_ADDRESSU, &v);
    EXPECT_EQ(v, TADDRESS_WRAP);
    Viewport vp;
    device_->GetViewport(&vp);
    EXPECT_EQ(vp.width, 640u);
    EXPECT_EQ(vp.height, 480u);
}

TEST_F(NullDeviceTest, StateLeaksIntoLaterDrawsUntilChanged) {
    device_->SetRenderState(RS_ALPHABLENDENABLE, 1);
    device_->SetRenderState(RS_DESTBLEND, BLEND_ONE);
    DrawPoint();
    DrawPoint();  // a later routine that set nothing
    device_->SetRenderState(RS_ALPHABLENDENABLE, 0);
    DrawPoint();
    ASSERT_EQ(device_->draws.size(), 3u);
    EXPECT_EQ(device_->draws[1].State(RS_ALPHABLENDENABLE), 1u);
    EXPECT_EQ(device_->draws[1].State(RS_DESTBLEND), BLEND_ONE);
    EXPECT_EQ(device_->draws[2].State(RS_ALPHABLENDENABLE), 0u);
    EXPECT_EQ(device_->draws[2].State(RS_DESTBLEND), BLEND_ONE);
}

TEST_F(NullDeviceTest, RecordedBlockKeepsOnlyWhatWasSetAndLeavesTheDeviceAlone) {
    device_->SetRenderState(RS_CULLMODE, CULL_NONE);
    ASSERT_EQ(device_->BeginStateBlock(), S_OK);
    device_->SetRenderState(RS_ALPHATESTENABLE, 1);
    device_->SetRenderState(RS_ALPHAREF, 8);
    device_->SetSamplerState(0, SAMP_MAGFILTER, TEXF_LINEAR);
    StateBlock* block = nullptr;
    ASSERT_EQ(device_->EndStateBlock(&block), S_OK);
    // Recording changed nothing on the device.
    EXPECT_EQ(State(RS_ALPHATESTENABLE), 0u);
    EXPECT_EQ(State(RS_ALPHAREF), 0u);

    block->Apply();
    EXPECT_EQ(State(RS_ALPHATESTENABLE), 1u);
    EXPECT_EQ(State(RS_ALPHAREF), 8u);
    EXPECT_EQ(State(RS_CULLMODE), CULL_NONE);  // not recorded: untouched

    // Capture takes the device's current values of the recorded states only.
    device_->SetRenderState(RS_ALPHAREF, 99);
    device_->SetRenderState(RS_CULLMODE, CULL_CW);
    block->Capture();
    device_->SetRenderState(RS_ALPHAREF, 1);
    block->Apply();
    EXPECT_EQ(State(RS_ALPHAREF), 99u);
    EXPECT_EQ(State(RS_CULLMODE), CULL_CW);
    EXPECT_EQ(device_->EndStateBlock(&block), ERR_INVALIDCALL);  // not recording
    block->Release();
}

TEST_F(NullDeviceTest, RecordedBlockHoldsOnlyTheBindingsItRecorded) {
    Texture* texture = nullptr;
    ASSERT_EQ(device_->CreateTexture(4, 4, 1, 0, FMT_A8R8G8B8, POOL_MANAGED, &texture), S_OK);
    VertexBuffer* vb = nullptr;
    ASSERT_EQ(device_->CreateVertexBuffer(3 * sizeof(PointVertex), 0, FVF_POINT, POOL_MANAGED, &vb), S_OK);
    device_->SetTexture(1, texture);
    device_->SetStreamSource(0, vb, 0, sizeof(PointVertex));
    ASSERT_EQ(device_->BeginStateBlock(), S_OK);
    device_->SetRenderState(RS_ALPHAREF, 8);
    StateBlock* block = nullptr;
    ASSERT_EQ(device_->EndStateBlock(&block), S_OK);
    device_->SetTexture(1, nullptr);
    device_->SetStreamSource(0, nullptr, 0, 0);
    // Ours are the only references left: the block took none for what was bound while it recorded.
    EXPECT_EQ(texture->AddRef(), 2u);
    EXPECT_EQ(vb->AddRef(), 2u);
    texture->Release();
    vb->Release();
    block->Apply();
    EXPECT_EQ(device_->state().textures[1].Get(), nullptr);
    block->Release();
    texture->Release();
    vb->Release();
}

TEST_F(NullDeviceTest, WholeStateBlockRestoresTexturesAndTransforms) {
    Texture* texture = nullptr;
    ASSERT_EQ(device_->CreateTexture(4, 4, 1, 0, FMT_A8R8G8B8, POOL_MANAGED, &texture), S_OK);
    Matrix world;
    MatrixTranslation(&world, 1, 2, 3);
    device_->SetTransform(TS_WORLD, &world);
    device_->SetTexture(0, texture);
    StateBlock* saved = nullptr;
    ASSERT_EQ(device_->CreateStateBlock(SBT_ALL, &saved), S_OK);
    Matrix other = Matrix::Identity();
    device_->SetTransform(TS_WORLD, &other);
    device_->SetTexture(0, nullptr);
    // The block holds the texture: releasing ours does not free it.
    texture->Release();
    saved->Apply();
    Matrix now;
    device_->GetTransform(TS_WORLD, &now);
    EXPECT_EQ(now, world);
    Texture* bound = nullptr;
    device_->GetTexture(0, &bound);
    ASSERT_NE(bound, nullptr);
    EXPECT_EQ(bound->Width(), 4u);
    bound->Release();
    saved->Release();
}

TEST_F(NullDeviceTest, SpriteBatchDrawsWithItsStatesAndPutsBackTheCallers) {
    Texture *scene = nullptr, *picture = nullptr;
    ASSERT_EQ(device_->CreateTexture(4, 4, 1, 0, FMT_A8R8G8B8, POOL_MANAGED, &scene), S_OK);
    ASSERT_EQ(device_->CreateTexture(8, 8, 1, 0, FMT_A8R8G8B8, POOL_MANAGED, &picture), S_OK);
    VertexBuffer* vb = nullptr;
    ASSERT_EQ(device_->CreateVertexBuffer(3 * sizeof(PointVertex), 0, FVF_POINT, POOL_MANAGED, &vb), S_OK);
    // A 3-D pass's state: states the batch changes, one it leaves alone, a texture and a bound stream.
    device_->SetRenderState(RS_CULLMODE, CULL_CW);
    device_->SetRenderState(RS_BLENDOP, BLENDOP_SUBTRACT);
    device_->SetRenderState(RS_ALPHAREF, 77);
    device_->SetTextureStageState(0, TSS_COLOROP, TOP_SELECTARG1);
    device_->SetSamplerState(0, SAMP_ADDRESSU, TADDRESS_MIRROR);
    device_->SetTexture(0, scene);
    device_->SetFVF(FVF_POINT);
    device_->SetStreamSource(0, vb, 0, sizeof(PointVertex));

    Sprite* sprite = nullptr;
    ASSERT_EQ(CreateSprite(device_, &sprite), S_OK);
    for (uint32_t cull : {CULL_CW, CULL_CCW}) {
        device_->SetRenderState(RS_CULLMODE, cull);  // each batch saves the state of its own Begin
        ASSERT_EQ(sprite->Begin(), S_OK);
        ASSERT_EQ(sprite->Draw(picture, nullptr, nullptr, nullptr, 0.0f, nullptr, 0xFFFFFFFF), S_OK);
        ASSERT_EQ(sprite->End(), S_OK);
        const DrawRecord& d = device_->draws.back();
        EXPECT_EQ(d.texture, picture);
        EXPECT_EQ(d.fvf, FVF_SCREEN);
        EXPECT_EQ(d.State(RS_CULLMODE), CULL_NONE);
        EXPECT_EQ(d.State(RS_BLENDOP), BLENDOP_ADD);
        EXPECT_EQ(d.State(RS_ALPHABLENDENABLE), 1u);
        EXPECT_EQ(d.State(RS_ZENABLE), ZB_FALSE);
        EXPECT_EQ(d.stage0[TSS_COLOROP], TOP_MODULATE);
        EXPECT_EQ(d.sampler0[SAMP_ADDRESSU], TADDRESS_CLAMP);

        EXPECT_EQ(State(RS_CULLMODE), cull);
        EXPECT_EQ(State(RS_BLENDOP), BLENDOP_SUBTRACT);
        EXPECT_EQ(State(RS_ALPHAREF), 77u);
        EXPECT_EQ(State(RS_ZENABLE), ZB_TRUE);
        EXPECT_EQ(device_->state().stage_states[0][TSS_COLOROP], TOP_SELECTARG1);
        EXPECT_EQ(device_->state().sampler_states[0][SAMP_ADDRESSU], TADDRESS_MIRROR);
        EXPECT_EQ(device_->state().textures[0].Get(), scene);
        // The user-pointer draw unbound the stream; End bound it again, so the pass draws on.
        EXPECT_EQ(device_->state().stream.Get(), vb);
        EXPECT_EQ(device_->DrawPrimitive(PT_POINTLIST, 0, 3), S_OK);
    }
    sprite->Release();
    vb->Release();
    picture->Release();
    scene->Release();
}

// A texture's visible bounds hold every texel with any alpha; they are known once its pixels came in.
TEST_F(NullDeviceTest, VisibleBoundsHoldEveryTexelWithAlpha) {
    struct Case {
        const char* what;
        Format format;
        std::vector<std::pair<uint32_t, uint32_t>> texels;  // index, value
        Rect bounds;
    };
    const Case cases[] = {
        {"two texels", FMT_A8R8G8B8, {{8 + 2, 0x01000000}, {3 * 8 + 5, 0x80FFFFFF}}, Rect{2, 1, 6, 4}},
        {"colour without alpha", FMT_A8R8G8B8, {{5, 0x00FFFFFF}}, Rect{}},
        {"four-bit alpha", FMT_A4R4G4B4, {{7, 0x0FFF}, {6 * 8 + 1, 0x1000}}, Rect{1, 6, 2, 7}},
        {"a corner", FMT_A8R8G8B8, {{63, 0xFF000000}}, Rect{7, 7, 8, 8}},
    };
    for (const Case& c : cases) {
        Texture* t = nullptr;
        ASSERT_EQ(device_->CreateTexture(8, 8, 1, 0, c.format, POOL_MANAGED, &t), S_OK);
        Rect bounds;
        EXPECT_FALSE(t->VisibleBounds(&bounds)) << c.what << ": never locked";
        LockedRect lr;
        ASSERT_EQ(t->LockRect(0, &lr, nullptr, 0), S_OK);
        std::memset(lr.bits, 0, size_t(lr.pitch) * 8);
        for (const auto& [at, value] : c.texels) {
            if (c.format == FMT_A4R4G4B4)
                static_cast<uint16_t*>(lr.bits)[at] = uint16_t(value);
            else
                static_cast<uint32_t*>(lr.bits)[at] = value;
        }
        t->UnlockRect(0);
        ASSERT_TRUE(t->VisibleBounds(&bounds)) << c.what;
        EXPECT_EQ(bounds.left, c.bounds.left) << c.what;
        EXPECT_EQ(bounds.top, c.bounds.top) << c.what;
        EXPECT_EQ(bounds.right, c.bounds.right) << c.what;
        EXPECT_EQ(bounds.bottom, c.bounds.bottom) << c.what;
        t->Release();
    }
}

// An unturned sprite covers only the texels that show, one texel wider on each side for the filter, with
// every texel where the whole quad puts it; a turned one, or one of unknown pixels, draws the whole quad.
TEST_F(NullDeviceTest, SpriteQuadsCoverTheTexelsThatShow) {
    Texture *patch = nullptr, *clear = nullptr, *unknown = nullptr;
    for (Texture** t : {&patch, &clear, &unknown})
        ASSERT_EQ(device_->CreateTexture(32, 32, 1, 0, FMT_A8R8G8B8, POOL_MANAGED, t), S_OK);
    for (Texture* t : {patch, clear}) {
        LockedRect lr;
        ASSERT_EQ(t->LockRect(0, &lr, nullptr, 0), S_OK);
        auto* px = static_cast<uint32_t*>(lr.bits);
        std::fill(px, px + 32 * 32, 0u);
        if (t == patch) {
            for (int y = 8; y < 11; ++y)
                px[y * 32 + 10] = px[y * 32 + 11] = 0xFF336699;  // columns 10-11, rows 8-10
        }
        t->UnlockRect(0);
    }
    Sprite* sprite = nullptr;
    ASSERT_EQ(CreateSprite(device_, &sprite), S_OK);
    const Vec2 scaling{2.0f, 3.0f}, at{5.5f, 7.25f};
    // The quad's corners and texture coordinates of the last batch, or none.
    auto draw = [&](Texture* t, float rotation, const Rect* source) {
        device_->draws.clear();
        EXPECT_EQ(sprite->Begin(), S_OK);
        EXPECT_EQ(sprite->Draw(t, source, &scaling, nullptr, rotation, &at, 0xFFFFFFFF), S_OK);
        EXPECT_EQ(sprite->End(), S_OK);
        std::vector<ScreenVertex> v;
        if (!device_->draws.empty()) {
            const auto& bytes = device_->draws.back().vertices;
            v.resize(bytes.size() / sizeof(ScreenVertex));
            std::memcpy(v.data(), bytes.data(), bytes.size());
        }
        return v;
    };
    const std::vector<ScreenVertex> part = draw(patch, 0.0f, nullptr);
    ASSERT_EQ(part.size(), 6u);
    // Texels 9-12 across and 7-11 down; each corner at the place of its texel in the whole quad.
    EXPECT_FLOAT_EQ(part[0].x, 5.5f + 9 * 2.0f - 0.5f);
    EXPECT_FLOAT_EQ(part[0].y, 7.25f + 7 * 3.0f - 0.5f);
    EXPECT_FLOAT_EQ(part[2].x, 5.5f + 13 * 2.0f - 0.5f);
    EXPECT_FLOAT_EQ(part[2].y, 7.25f + 12 * 3.0f - 0.5f);
    EXPECT_FLOAT_EQ(part[0].u, 9 / 32.0f);
    EXPECT_FLOAT_EQ(part[0].v, 7 / 32.0f);
    EXPECT_FLOAT_EQ(part[2].u, 13 / 32.0f);
    EXPECT_FLOAT_EQ(part[2].v, 12 / 32.0f);
    // A source rectangle that ends inside the patch keeps its own edge.
    const Rect cell{0, 0, 11, 16};
    const std::vector<ScreenVertex> cut = draw(patch, 0.0f, &cell);
    ASSERT_EQ(cut.size(), 6u);
    EXPECT_FLOAT_EQ(cut[2].u, 11 / 32.0f);
    EXPECT_FLOAT_EQ(cut[2].v, 12 / 32.0f);

    EXPECT_TRUE(draw(clear, 0.0f, nullptr).empty()) << "nothing shows";
    for (const auto& [t, rotation] : {std::pair{patch, 0.5f}, std::pair{unknown, 0.0f}}) {
        const std::vector<ScreenVertex> whole = draw(t, rotation, nullptr);
        ASSERT_EQ(whole.size(), 6u);
        EXPECT_FLOAT_EQ(whole[0].u, 0.0f);
        EXPECT_FLOAT_EQ(whole[2].u, 1.0f);
    }
    sprite->Release();
    for (Texture* t : {patch, clear, unknown})
        t->Release();
}

TEST_F(NullDeviceTest, LostDeviceRecoversThroughReset) {
    device_->cooperative_level = ERR_DEVICELOST;
    EXPECT_EQ(device_->TestCooperativeLevel(), ERR_DEVICELOST);
    EXPECT_EQ(device_->Present(), ERR_DEVICELOST);
    device_->cooperative_level = ERR_DEVICENOTRESET;
    device_->reset_result = ERR_DEVICELOST;  // still lost: the reset fails and changes nothing
    PresentParameters pp = device_->present_parameters();
    pp.back_buffer_width = 1280;
    pp.back_buffer_height = 1024;
    EXPECT_EQ(device_->Reset(&pp), ERR_DEVICELOST);
    EXPECT_EQ(device_->TestCooperativeLevel(), ERR_DEVICENOTRESET);
    device_->reset_result = S_OK;
    device_->SetRenderState(RS_LIGHTING, 0);
    EXPECT_EQ(device_->Reset(&pp), S_OK);
    EXPECT_EQ(device_->TestCooperativeLevel(), S_OK);
    Surface* back = nullptr;
    ASSERT_EQ(device_->GetBackBuffer(0, 0, &back), S_OK);
    SurfaceDesc desc;
    back->GetDesc(&desc);
    back->Release();
    EXPECT_EQ(desc.width, 1280u);
    EXPECT_EQ(desc.height, 1024u);
    EXPECT_EQ(State(RS_LIGHTING), 0u);  // a reset keeps the state
}

TEST_F(NullDeviceTest, BadCallsAreRefused) {
    uint32_t v;
    EXPECT_EQ(device_->GetRenderState(static_cast<RenderStateType>(300), &v), ERR_INVALIDCALL);
    EXPECT_EQ(device_->SetTextureStageState(2, TSS_COLOROP, TOP_DISABLE), ERR_INVALIDCALL);
    EXPECT_EQ(device_->DrawPrimitive(PT_TRIANGLELIST, 0, 1), ERR_INVALIDCALL);  // no stream
    VertexBuffer* vb = nullptr;
    ASSERT_EQ(device_->CreateVertexBuffer(3 * sizeof(PointVertex), 0, FVF_POINT, POOL_MANAGED, &vb), S_OK);
    void* p = nullptr;
    EXPECT_EQ(vb->Lock(8, 100, &p, 0), ERR_INVALIDCALL);  // past the end
    device_->SetFVF(FVF_POINT);
    device_->SetStreamSource(0, vb, 0, sizeof(PointVertex));
    EXPECT_EQ(device_->DrawPrimitive(PT_POINTLIST, 1, 3), ERR_INVALIDCALL);  // reads past the end
    EXPECT_EQ(device_->DrawPrimitive(PT_POINTLIST, 0, 3), S_OK);
    vb->Release();  // still bound: the device keeps it alive
    EXPECT_EQ(device_->DrawPrimitive(PT_POINTLIST, 0, 3), S_OK);
}

}  // namespace
}  // namespace gfx
