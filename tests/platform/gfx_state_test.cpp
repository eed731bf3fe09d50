// Device state on the null device: the documented defaults, persistence between draws, state blocks,
// bindings that outlive their owner's release, lost-device simulation, the sprite's save and restore.
#include <gtest/gtest.h>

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
