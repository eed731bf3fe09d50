// The GL device's shader variants: a state that changes what a draw does gets a program of its own, built
// once; a stage reading TEXTURE with no texture bound passes the current colour through; Clear leaves the
// depth-write state as the device state says.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "gl_device_fixture.h"

namespace gfx {
namespace {

class GlVariantTest : public GlDeviceTest {
protected:
    // A square facing the camera at the centre of the picture, its normals toward a directional light
    // shining from the camera: lit, it shows the material's diffuse colour at full strength.
    void LookAtSquare() {
        Matrix view, proj, identity = Matrix::Identity();
        Vec3 eye{0, 0, -4}, at{0, 0, 0}, up{0, 1, 0};
        MatrixLookAtLH(&view, &eye, &at, &up);
        MatrixPerspectiveFovLH(&proj, 3.14159265f / 4, 256.0f / 192.0f, 1.0f, 100.0f);
        device_->SetTransform(TS_VIEW, &view);
        device_->SetTransform(TS_PROJECTION, &proj);
        device_->SetTransform(TS_WORLD, &identity);
        Light light;
        light.type = LIGHT_DIRECTIONAL;
        light.diffuse = {1, 1, 1, 1};
        light.direction = {0, 0, 1};
        device_->SetLight(0, &light);
        device_->LightEnable(0, true);
        device_->SetRenderState(RS_AMBIENT, 0);
        device_->SetRenderState(RS_CULLMODE, CULL_NONE);
        device_->SetFVF(FVF_MESH);
    }
    void DrawSquare(float z = 0) {
        MeshVertex v[6] = {{-1, 1, z, 0, 0, -1, 0, 0}, {1, 1, z, 0, 0, -1, 1, 0},
                           {1, -1, z, 0, 0, -1, 1, 1}, {-1, 1, z, 0, 0, -1, 0, 0},
                           {1, -1, z, 0, 0, -1, 1, 1}, {-1, -1, z, 0, 0, -1, 0, 1}};
        ASSERT_EQ(device_->DrawPrimitiveUP(PT_TRIANGLELIST, 2, v, sizeof(MeshVertex)), S_OK);
    }
    void Material(float r, float g, float b, float a) {
        gfx::Material m;
        m.diffuse = {r, g, b, a};
        device_->SetMaterial(&m);
    }
    Texture* White() {
        Texture* t = nullptr;
        EXPECT_EQ(device_->CreateTexture(1, 1, 1, 0, FMT_A8R8G8B8, POOL_MANAGED, &t), S_OK);
        LockedRect lr;
        t->LockRect(0, &lr, nullptr, 0);
        *static_cast<uint32_t*>(lr.bits) = 0xFFFFFFFF;
        t->UnlockRect(0);
        return t;
    }
};

bool Near(uint32_t a, uint32_t b) {
    for (int shift : {0, 8, 16}) {
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 2)
            return false;
    }
    return true;
}

// Lit orange-red at half alpha, blended over black: what the stage makes of it with and without a texture.
TEST_F(GlVariantTest, UntexturedStageReadingTexturePassesTheLitColour) {
    struct Case {
        const char* name;
        uint32_t color_op, color_arg1, alpha_op;
        bool white_texture;
        uint32_t expected;
    };
    const Case cases[] = {
        // Reads the lit colour and its alpha: half of 0xFF4000 over black.
        {"select texture, none bound", TOP_SELECTARG1, TA_TEXTURE, TOP_SELECTARG1, false, 0xFF802000},
        // A white texture's own alpha is opaque.
        {"select texture, white bound", TOP_SELECTARG1, TA_TEXTURE, TOP_SELECTARG1, true, 0xFFFFFFFF},
        // Modulating: no texture gives the same picture as a white one.
        {"modulate, none bound", TOP_MODULATE, TA_TEXTURE, TOP_MODULATE, false, 0xFF802000},
        {"modulate, white bound", TOP_MODULATE, TA_TEXTURE, TOP_MODULATE, true, 0xFF802000},
    };
    Texture* white = White();
    LookAtSquare();
    Material(1.0f, 0.25f, 0.0f, 0.5f);
    device_->SetRenderState(RS_ALPHABLENDENABLE, 1);
    device_->SetRenderState(RS_SRCBLEND, BLEND_SRCALPHA);
    device_->SetRenderState(RS_DESTBLEND, BLEND_INVSRCALPHA);
    for (const Case& c : cases) {
        device_->SetTexture(0, c.white_texture ? white : nullptr);
        device_->SetTextureStageState(0, TSS_COLOROP, c.color_op);
        device_->SetTextureStageState(0, TSS_COLORARG1, c.color_arg1);
        device_->SetTextureStageState(0, TSS_COLORARG2, TA_DIFFUSE);
        device_->SetTextureStageState(0, TSS_ALPHAOP, c.alpha_op);
        device_->SetTextureStageState(0, TSS_ALPHAARG1, TA_TEXTURE);
        device_->SetTextureStageState(0, TSS_ALPHAARG2, TA_DIFFUSE);
        device_->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
        DrawSquare();
        Picture pic = Read("gfx_gl_untextured_stage");
        EXPECT_TRUE(Near(pic.At(128, 96), c.expected)) << c.name << ": " << std::hex << pic.At(128, 96);
    }
    device_->SetTexture(0, nullptr);
    white->Release();
}

// Each step draws with a state that differs from the one before in one field of the variant key; a
// program picked for the wrong key draws the wrong pixel. Going back to a state reuses its program.
TEST_F(GlVariantTest, EachKeyDifferenceDrawsItsOwnPicture) {
    LookAtSquare();
    Material(0.0f, 0.0f, 1.0f, 1.0f);
    Texture* checker = Checker(0xFFFF0000);  // red top left and bottom right, point filtered
    device_->SetSamplerState(0, SAMP_MINFILTER, TEXF_POINT);
    device_->SetSamplerState(0, SAMP_MAGFILTER, TEXF_POINT);
    auto clear = [&] { device_->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0); };
    auto centre = [&](const char* name) { return Read(name).At(128, 96) & 0xFFFFFF; };

    // Lit and unlit: the material's blue, then the unlit white of a vertex without colour.
    for (int round = 0; round < 2; ++round) {
        device_->SetRenderState(RS_LIGHTING, 1);
        clear(), DrawSquare();
        EXPECT_EQ(centre("gfx_gl_key_lit"), 0x0000FFu) << round;
        device_->SetRenderState(RS_LIGHTING, 0);
        clear(), DrawSquare();
        EXPECT_EQ(centre("gfx_gl_key_unlit"), 0xFFFFFFu) << round;
    }
    uint32_t built = device_->ShaderVariantCount();

    // Alpha test on (every texel's alpha is below the reference) and off again.
    device_->SetRenderState(RS_ALPHAREF, 0x80);
    device_->SetRenderState(RS_ALPHAFUNC, CMP_GREATER);
    Material(0.0f, 0.0f, 1.0f, 0.25f);
    device_->SetRenderState(RS_LIGHTING, 1);
    device_->SetTextureStageState(0, TSS_ALPHAOP, TOP_SELECTARG2);
    device_->SetTextureStageState(0, TSS_ALPHAARG2, TA_DIFFUSE);
    for (uint32_t test : {1u, 0u, 1u}) {
        device_->SetRenderState(RS_ALPHATESTENABLE, test);
        clear(), DrawSquare();
        EXPECT_EQ(centre("gfx_gl_key_alpha_test"), test ? 0u : 0x0000FFu) << test;
    }
    device_->SetRenderState(RS_ALPHATESTENABLE, 0);

    // Pre-transformed: the same colour drawn as screen pixels lands where its coordinates say.
    device_->SetRenderState(RS_LIGHTING, 0);
    device_->SetFVF(FVF_SCREEN);
    ScreenVertex q[6] = {{10, 10, 0.5f, 1, 0xFF00FF00, 0, 0}, {30, 10, 0.5f, 1, 0xFF00FF00, 1, 0},
                         {30, 30, 0.5f, 1, 0xFF00FF00, 1, 1}, {10, 10, 0.5f, 1, 0xFF00FF00, 0, 0},
                         {30, 30, 0.5f, 1, 0xFF00FF00, 1, 1}, {10, 30, 0.5f, 1, 0xFF00FF00, 0, 1}};
    clear();
    ASSERT_EQ(device_->DrawPrimitiveUP(PT_TRIANGLELIST, 2, q, sizeof(ScreenVertex)), S_OK);
    device_->SetFVF(FVF_MESH);
    DrawSquare();
    Picture pic = Read("gfx_gl_key_pretransformed");
    EXPECT_EQ(pic.At(20, 20) & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(pic.At(128, 96) & 0xFFFFFF, 0xFFFFFFu);

    // A point of the checker: as a sprite it spans the texture (red top left, white top right); as a
    // plain point it reads the texel at its one coordinate, (0, 0), all over.
    device_->SetTexture(0, checker);
    device_->SetTextureStageState(0, TSS_COLOROP, TOP_SELECTARG1);
    device_->SetTextureStageState(0, TSS_COLORARG1, TA_TEXTURE);
    device_->SetRenderState(RS_POINTSIZE, FloatBits(32.0f));
    device_->SetFVF(FVF_COLORED_TEX);
    ColoredTexVertex point{0, 0, 0, 0xFFFFFFFF, 0, 0};
    for (uint32_t sprite : {1u, 0u}) {
        device_->SetRenderState(RS_POINTSPRITEENABLE, sprite);
        clear();
        ASSERT_EQ(device_->DrawPrimitiveUP(PT_POINTLIST, 1, &point, sizeof point), S_OK);
        Picture p = Read("gfx_gl_key_point");
        EXPECT_EQ(p.At(128 - 8, 96 - 8) & 0xFFFFFF, 0xFF0000u) << sprite;
        EXPECT_EQ(p.At(128 + 8, 96 - 8) & 0xFFFFFF, sprite ? 0xFFFFFFu : 0xFF0000u) << sprite;
    }
    device_->SetTexture(0, nullptr);
    checker->Release();
    EXPECT_GT(device_->ShaderVariantCount(), built);
}

TEST_F(GlVariantTest, TheSameStateTwiceBuildsOneProgram) {
    LookAtSquare();
    Material(1, 1, 1, 1);
    DrawSquare();
    uint32_t built = device_->ShaderVariantCount();
    EXPECT_GE(built, 1u);
    // Changes that leave the key as it was: material, matrices, another texture-free draw.
    Material(0.5f, 0.5f, 0.5f, 1);
    Matrix moved;
    MatrixTranslation(&moved, 0.5f, 0, 0);
    device_->SetTransform(TS_WORLD, &moved);
    DrawSquare();
    EXPECT_EQ(device_->ShaderVariantCount(), built);
    device_->SetRenderState(RS_SHADEMODE, SHADE_FLAT);
    DrawSquare();
    EXPECT_EQ(device_->ShaderVariantCount(), built + 1);
    device_->SetRenderState(RS_SHADEMODE, SHADE_GOURAUD);
    DrawSquare();
    EXPECT_EQ(device_->ShaderVariantCount(), built + 1);
}

// Clear writes depth whatever the state says; a draw after it with depth writes off must not.
TEST_F(GlVariantTest, ClearLeavesDepthWritesAsTheStateSays) {
    LookAtSquare();
    device_->SetRenderState(RS_LIGHTING, 0);
    device_->SetRenderState(RS_ZWRITEENABLE, 0);
    DrawSquare();  // the state reaches GL before the clear
    device_->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    DrawSquare(-1.0f);  // near, writes no depth
    device_->SetRenderState(RS_ZWRITEENABLE, 1);
    device_->SetRenderState(RS_TEXTUREFACTOR, 0xFF00FF00);
    device_->SetTextureStageState(0, TSS_COLOROP, TOP_SELECTARG1);
    device_->SetTextureStageState(0, TSS_COLORARG1, TA_TFACTOR);
    DrawSquare(0.0f);  // behind it, drawn over it as no depth holds it back
    EXPECT_EQ(Read("gfx_gl_clear_depth").At(128, 96) & 0xFFFFFF, 0x00FF00u);
}

}  // namespace
}  // namespace gfx
