// The OpenGL device offscreen: a lit, textured cube and a point sprite, checked pixel by pixel where the
// picture must show them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "gl_device_fixture.h"
#include "platform/gfx/direct3d.h"
#include "platform/gfx/image.h"
#include "platform/gfx/mesh.h"
#include "platform/gfx/sprite.h"
#include "platform/gfx/texture.h"

namespace gfx {
namespace {

// A unit cube's 36 vertices with outward normals; texture corners per face.
std::vector<MeshVertex> Cube() {
    static const float n[6][3] = {{0, 0, -1}, {0, 0, 1}, {-1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
    std::vector<MeshVertex> v;
    for (const auto& f : n) {
        // Two in-face axes u, w with w = n x u: seen from outside, u points right and w down, so the
        // corner (a, b) sits at a right and b down, and the order below runs clockwise: front faces.
        float nx = f[0], ny = f[1], nz = f[2];
        float ux = std::fabs(ny) > 0 ? 1 : -nz, uy = 0, uz = std::fabs(ny) > 0 ? 0 : nx;
        float wx = ny * uz - nz * uy, wy = nz * ux - nx * uz, wz = nx * uy - ny * ux;
        auto corner = [&](float a, float b, float tu, float tv) {
            v.push_back(MeshVertex{nx + a * ux + b * wx, ny + a * uy + b * wy, nz + a * uz + b * wz, nx, ny,
                                   nz, tu, tv});
        };
        corner(-1, -1, 0, 0), corner(1, -1, 1, 0), corner(1, 1, 1, 1);
        corner(-1, -1, 0, 0), corner(1, 1, 1, 1), corner(-1, 1, 0, 1);
    }
    return v;
}

// Textures and static buffers live in GL alone once unlocked; a later lock hands back what was written
// (a picture from a lossy file as its compression left it), and changes made then reach GL.
TEST_F(GlDeviceTest, ResourcesReadBackWhatWasWritten) {
    Texture* t = Checker(0xFF123456);
    EXPECT_TRUE(t->Pixels().empty());
    LockedRect lr;
    ASSERT_EQ(t->LockRect(0, &lr, nullptr, 0), S_OK);
    auto* px = static_cast<uint32_t*>(lr.bits);
    EXPECT_EQ(px[0], 0xFF123456u);
    EXPECT_EQ(px[1], 0xFFFFFFFFu);
    px[1] = 0x80ABCDEF;
    t->UnlockRect(0);
    ASSERT_EQ(t->LockRect(0, &lr, nullptr, 0), S_OK);
    EXPECT_EQ(static_cast<uint32_t*>(lr.bits)[1], 0x80ABCDEFu);
    t->UnlockRect(0);
    t->Release();

    const std::string jpeg = std::string(KORVALINTH_FIXTURES) + "/gfx/key.jpg";
    Image decoded;
    ASSERT_TRUE(LoadImageFile(jpeg.c_str(), &decoded, nullptr));
    Texture* photo = nullptr;
    ASSERT_EQ(CreateTextureFromFileEx(device_, jpeg.c_str(), 0, nullptr, &photo), S_OK);
    ASSERT_EQ(photo->LockRect(0, &lr, nullptr, 0), S_OK);
    for (uint32_t i = 0; i < decoded.width * decoded.height; ++i) {
        uint32_t a = decoded.pixels[i], b = static_cast<uint32_t*>(lr.bits)[i];
        EXPECT_EQ(b >> 24, 0xFFu) << i;
        for (uint32_t shift = 0; shift <= 16; shift += 8)
            EXPECT_NEAR(int((a >> shift) & 0xFF), int((b >> shift) & 0xFF), 40) << i;
    }
    photo->UnlockRect(0);
    photo->Release();

    const uint8_t bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    VertexBuffer* vb = nullptr;
    IndexBuffer* ib = nullptr;
    ASSERT_EQ(device_->CreateVertexBuffer(8, USAGE_WRITEONLY, FVF_XYZ, POOL_MANAGED, &vb), S_OK);
    ASSERT_EQ(device_->CreateIndexBuffer(8, USAGE_WRITEONLY, FMT_INDEX16, POOL_MANAGED, &ib), S_OK);
    // Written, then read back by later locks (the bytes live in GL alone between them); a write is a
    // new content, a read is not.
    auto write_then_read = [&](Buffer* buffer) {
        const uint64_t made = buffer->Content();
        void* p = nullptr;
        ASSERT_EQ(buffer->Lock(0, 0, &p, 0), S_OK);
        std::memcpy(p, bytes, 8);
        buffer->Unlock();
        const uint64_t written = buffer->Content();
        EXPECT_NE(written, made);
        for (int read = 0; read < 2; ++read) {
            ASSERT_EQ(buffer->Lock(0, 0, &p, LOCK_READONLY), S_OK);
            EXPECT_EQ(std::memcmp(p, bytes, 8), 0);
            buffer->Unlock();
        }
        EXPECT_EQ(buffer->Content(), written);
    };
    write_then_read(vb);
    write_then_read(ib);
    EXPECT_EQ(vb->Length(), 8u);
    EXPECT_EQ(ib->Length(), 8u);
    SafeRelease(vb);
    SafeRelease(ib);
}

// A device copy of a mesh keeps its data in its buffers only: it still knows its size and draws, but
// cloning and optimising take the system mesh.
TEST_F(GlDeviceTest, DeviceMeshKeepsItsDataInItsBuffers) {
    std::vector<MeshVertex> cube = Cube();
    std::vector<uint8_t> vertices(cube.size() * sizeof(MeshVertex));
    std::memcpy(vertices.data(), cube.data(), vertices.size());
    std::vector<uint32_t> indices(cube.size());
    for (uint32_t i = 0; i < indices.size(); ++i)
        indices[i] = i;
    Mesh* system = Mesh::FromData(FVF_MESH, vertices, indices, std::vector<uint32_t>(12, 0), 1);
    ASSERT_NE(system, nullptr);
    Mesh* copy = nullptr;
    ASSERT_EQ(system->CloneMeshFVF(0, FVF_MESH, device_, &copy), S_OK);
    EXPECT_EQ(copy->GetNumVertices(), 36u);
    EXPECT_EQ(copy->GetNumFaces(), 12u);
    EXPECT_TRUE(copy->Vertices().empty());
    ASSERT_EQ(device_->BeginScene(), S_OK);
    EXPECT_EQ(copy->DrawSubset(0), S_OK);
    device_->EndScene();
    Mesh* again = nullptr;
    EXPECT_EQ(copy->CloneMeshFVF(0, FVF_MESH, device_, &again), ERR_INVALIDCALL);
    EXPECT_EQ(copy->OptimizeInplace(MESHOPT_COMPACT, nullptr, nullptr), ERR_INVALIDCALL);
    copy->Release();
    system->Release();
}

// A textured point sprite takes the texture across its square: a round glow leaves the corners dark.
TEST_F(GlDeviceTest, TexturedPointSpriteIsRoundAndUpright) {
    Texture* glow = nullptr;
    ASSERT_EQ(device_->CreateTexture(16, 16, 1, 0, FMT_A8R8G8B8, POOL_MANAGED, &glow), S_OK);
    LockedRect lr;
    glow->LockRect(0, &lr, nullptr, 0);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const float dx = x - 7.5f, dy = y - 7.5f;
            const bool inside = dx * dx + dy * dy < 6.0f * 6.0f;
            // White over red: the texture's top rows are the sprite's top on the screen.
            const uint32_t disc = y < 8 ? 0xFFFFFFFFu : 0xFFFF0000u;
            static_cast<uint32_t*>(lr.bits)[y * (lr.pitch / 4) + x] = inside ? disc : 0x00FFFFFFu;
        }
    }
    glow->UnlockRect(0);

    Matrix view, proj;
    Vec3 eye{0, 0, -6}, at{0, 0, 0}, up{0, 1, 0};
    MatrixLookAtLH(&view, &eye, &at, &up);
    MatrixPerspectiveFovLH(&proj, 3.14159265f / 4, 256.0f / 192.0f, 1.0f, 100.0f);
    Matrix identity = Matrix::Identity();
    device_->SetTransform(TS_VIEW, &view);
    device_->SetTransform(TS_PROJECTION, &proj);
    device_->SetTransform(TS_WORLD, &identity);
    device_->SetTexture(0, glow);
    device_->SetTextureStageState(0, TSS_COLOROP, TOP_MODULATE);
    device_->SetTextureStageState(0, TSS_ALPHAOP, TOP_MODULATE);
    device_->SetRenderState(RS_LIGHTING, 0);
    device_->SetRenderState(RS_SHADEMODE, SHADE_FLAT);
    device_->SetRenderState(RS_POINTSPRITEENABLE, 1);
    device_->SetRenderState(RS_POINTSCALEENABLE, 1);
    device_->SetRenderState(RS_POINTSIZE_MIN, FloatBits(0.0f));
    device_->SetRenderState(RS_POINTSCALE_A, FloatBits(0.0f));
    device_->SetRenderState(RS_POINTSCALE_B, FloatBits(0.0f));
    device_->SetRenderState(RS_POINTSCALE_C, FloatBits(1.0f));
    device_->SetRenderState(RS_ALPHABLENDENABLE, 1);
    device_->SetRenderState(RS_SRCBLEND, BLEND_SRCALPHA);
    device_->SetRenderState(RS_DESTBLEND, BLEND_ONE);
    ASSERT_EQ(device_->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0), S_OK);
    ASSERT_EQ(device_->BeginScene(), S_OK);
    // 192 x 1.5 / 6 = 48 pixels across, at the centre of the picture.
    PointVertex point{0.0f, 0.0f, 0.0f, 1.5f, 0xFFFFFF00};
    device_->SetFVF(FVF_POINT);
    ASSERT_EQ(device_->DrawPrimitiveUP(PT_POINTLIST, 1, &point, sizeof point), S_OK);
    device_->EndScene();
    device_->SetTexture(0, nullptr);

    Picture pic = Read("gfx_gl_sprite_round");
    EXPECT_GT(Red(pic.At(128, 96)), 200u);
    // A corner of the 48-pixel square lies outside the glow's disc.
    EXPECT_LT(Red(pic.At(128 + 20, 96 + 20)), 30u);
    EXPECT_LT(Red(pic.At(128 - 20, 96 - 20)), 30u);
    EXPECT_GT(Green(pic.At(128, 96 - 12)), 200u);  // white times the yellow vertex
    EXPECT_LT(Green(pic.At(128, 96 + 12)), 30u);   // red
    SafeRelease(glow);
}

TEST_F(GlDeviceTest, LitTexturedCubeAndPointSprite) {
    std::vector<MeshVertex> cube = Cube();
    VertexBuffer* vb = nullptr;
    ASSERT_EQ(device_->CreateVertexBuffer(uint32_t(cube.size() * sizeof(MeshVertex)), USAGE_WRITEONLY,
                                          FVF_MESH, POOL_MANAGED, &vb),
              S_OK);
    void* p = nullptr;
    ASSERT_EQ(vb->Lock(0, 0, &p, 0), S_OK);
    std::memcpy(p, cube.data(), cube.size() * sizeof(MeshVertex));
    vb->Unlock();

    Matrix view, proj, world, spin;
    Vec3 eye{0, 0, -6}, at{0, 0, 0}, up{0, 1, 0};
    MatrixLookAtLH(&view, &eye, &at, &up);
    MatrixPerspectiveFovLH(&proj, 3.14159265f / 4, 256.0f / 192.0f, 1.0f, 100.0f);
    MatrixRotationYawPitchRoll(&spin, 0.6f, 0.4f, 0.0f);
    MatrixTranslation(&world, -1.2f, 0, 0);
    world = spin * world;
    device_->SetTransform(TS_VIEW, &view);
    device_->SetTransform(TS_PROJECTION, &proj);
    device_->SetTransform(TS_WORLD, &world);

    Light light;
    light.type = LIGHT_POINT;
    light.diffuse = {1, 1, 1, 1};
    light.position = {-4, 4, -8};
    light.range = 1000;
    light.attenuation0 = 1;
    device_->SetLight(0, &light);
    device_->LightEnable(0, true);
    device_->SetRenderState(RS_AMBIENT, 0x00202020);
    Material m;
    m.diffuse = {1, 1, 1, 1};
    m.ambient = {1, 1, 1, 1};
    device_->SetMaterial(&m);
    device_->SetRenderState(RS_CULLMODE, CULL_CCW);
    Texture* texture = Checker(0xFFFF0000);
    device_->SetTexture(0, texture);

    ASSERT_EQ(device_->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0), S_OK);
    ASSERT_EQ(device_->BeginScene(), S_OK);
    device_->SetFVF(FVF_MESH);
    device_->SetStreamSource(0, vb, 0, sizeof(MeshVertex));
    ASSERT_EQ(device_->DrawPrimitive(PT_TRIANGLELIST, 0, 12), S_OK);

    // A point sprite to the right: additive, unlit, the size rule of the fixed pipeline.
    device_->SetTexture(0, nullptr);
    device_->SetRenderState(RS_LIGHTING, 0);
    device_->SetRenderState(RS_POINTSPRITEENABLE, 1);
    device_->SetRenderState(RS_POINTSCALEENABLE, 1);
    device_->SetRenderState(RS_POINTSIZE_MIN, FloatBits(0.0f));
    device_->SetRenderState(RS_POINTSCALE_A, FloatBits(0.0f));
    device_->SetRenderState(RS_POINTSCALE_B, FloatBits(0.0f));
    device_->SetRenderState(RS_POINTSCALE_C, FloatBits(1.0f));
    device_->SetRenderState(RS_ALPHABLENDENABLE, 1);
    device_->SetRenderState(RS_SRCBLEND, BLEND_SRCALPHA);
    device_->SetRenderState(RS_DESTBLEND, BLEND_ONE);
    Matrix identity = Matrix::Identity();
    device_->SetTransform(TS_WORLD, &identity);
    // At distance 6 with C = 1 the size is 192 x s / 6 pixels: s = 0.75 gives 24.
    PointVertex point{2.0f, 0.0f, 0.0f, 0.75f, 0xFF00FF00};
    device_->SetFVF(FVF_POINT);
    ASSERT_EQ(device_->DrawPrimitiveUP(PT_POINTLIST, 1, &point, sizeof point), S_OK);
    device_->EndScene();

    Picture pic = Read("gfx_gl_cube");
    // Background stays black in a corner.
    EXPECT_EQ(pic.At(2, 2) & 0xFFFFFF, 0u);
    // The cube covers the left of centre and is lit: some red texels and some white, neither black.
    int red = 0, white = 0, bright = 0, dim = 0;
    for (uint32_t y = 60; y < 130; ++y) {
        for (uint32_t x = 40; x < 110; ++x) {
            uint32_t c = pic.At(x, y);
            red += Red(c) > 60 && Green(c) < 30 && Blue(c) < 30;
            white += Red(c) > 60 && Green(c) > 60 && Blue(c) > 60;
            bright += Green(c) > 200;
            dim += Green(c) > 40 && Green(c) < 140;
        }
    }
    EXPECT_GT(red, 200);
    EXPECT_GT(white, 200);
    // The face toward the light is bright, the sides turned away from it are dim.
    EXPECT_GT(bright, 150);
    EXPECT_GT(dim, 150);
    // The sprite's centre: (2, 0, 0) projects right of centre at the middle row.
    Vec3 screen;
    Viewport vp{0, 0, 256, 192, 0, 1};
    Vec3 world_point{2, 0, 0};
    Vec3Project(&screen, &world_point, &vp, &proj, &view, nullptr);
    uint32_t sx = uint32_t(screen.x), sy = uint32_t(screen.y);
    EXPECT_GT(Green(pic.At(sx, sy)), 200u);
    EXPECT_LT(Red(pic.At(sx, sy)), 30u);
    // 24 pixels wide: 10 pixels from the centre is inside, 16 outside.
    EXPECT_GT(Green(pic.At(sx + 10, sy)), 200u);
    EXPECT_LT(Green(pic.At(sx + 16, sy)), 30u);

    SafeRelease(texture);
    SafeRelease(vb);
}

TEST_F(GlDeviceTest, CullModesFollowScreenWinding) {
    // Top left, top right, bottom left: clockwise on screen.
    ScreenVertex tri[3] = {{10, 10, 0.5f, 1, 0xFFFFFFFF, 0, 0},
                           {60, 10, 0.5f, 1, 0xFFFFFFFF, 0, 0},
                           {10, 60, 0.5f, 1, 0xFFFFFFFF, 0, 0}};
    device_->SetRenderState(RS_LIGHTING, 0);
    device_->SetFVF(FVF_SCREEN);
    struct Case {
        uint32_t cull;
        bool clockwise_drawn, counter_drawn;
    };
    for (const Case& c :
         {Case{CULL_CCW, true, false}, Case{CULL_CW, false, true}, Case{CULL_NONE, true, true}}) {
        device_->SetRenderState(RS_CULLMODE, c.cull);
        device_->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
        device_->DrawPrimitiveUP(PT_TRIANGLELIST, 1, tri, sizeof(ScreenVertex));
        ScreenVertex ccw[3] = {tri[0], tri[2], tri[1]};
        for (auto& v : ccw)
            v.x += 100;
        device_->DrawPrimitiveUP(PT_TRIANGLELIST, 1, ccw, sizeof(ScreenVertex));
        Picture pic = Read("gfx_gl_cull");
        EXPECT_EQ(pic.At(20, 20) == 0xFFFFFFFF, c.clockwise_drawn) << c.cull;
        EXPECT_EQ(pic.At(120, 20) == 0xFFFFFFFF, c.counter_drawn) << c.cull;
    }
}

TEST_F(GlDeviceTest, TextureTransformSelectsAnAtlasCellAndAlphaTestDiscards) {
    // Red top left and bottom right, white elsewhere.
    Texture* texture = Checker(0xFFFF0000);
    device_->SetTexture(0, texture);
    device_->SetRenderState(RS_LIGHTING, 0);
    device_->SetRenderState(RS_CULLMODE, CULL_NONE);
    device_->SetFVF(FVF_SCREEN);
    auto quad = [&](float x, Color color) {
        ScreenVertex v[6] = {{x, 10, 0.5f, 1, color, 0, 0},      {x + 40, 10, 0.5f, 1, color, 1, 0},
                             {x + 40, 50, 0.5f, 1, color, 1, 1}, {x, 10, 0.5f, 1, color, 0, 0},
                             {x + 40, 50, 0.5f, 1, color, 1, 1}, {x, 50, 0.5f, 1, color, 0, 1}};
        device_->DrawPrimitiveUP(PT_TRIANGLELIST, 2, v, sizeof(ScreenVertex));
    };
    device_->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    quad(10, 0xFFFFFFFF);  // the whole checker
    // Cell (1, 0) of a 2 x 2 atlas: for two coordinates the offset sits in the third row.
    Matrix cell = Matrix::Identity();
    cell.m[0][0] = cell.m[1][1] = 0.5f;
    cell.m[2][0] = 0.5f;
    device_->SetTransform(TS_TEXTURE0, &cell);
    device_->SetTextureStageState(0, TSS_TEXTURETRANSFORMFLAGS, TTFF_COUNT2);
    quad(60, 0xFFFFFFFF);
    device_->SetTextureStageState(0, TSS_TEXTURETRANSFORMFLAGS, TTFF_DISABLE);
    // Texture alpha times diffuse alpha 0x04 is below the reference 8: nothing is written.
    device_->SetTextureStageState(0, TSS_ALPHAOP, TOP_MODULATE);
    device_->SetTextureStageState(0, TSS_ALPHAARG2, TA_DIFFUSE);
    device_->SetRenderState(RS_ALPHATESTENABLE, 1);
    device_->SetRenderState(RS_ALPHAREF, 8);
    device_->SetRenderState(RS_ALPHAFUNC, CMP_GREATEREQUAL);
    quad(110, 0x04FFFFFF);
    quad(160, 0x08FFFFFF);  // at the reference: drawn
    Picture pic = Read("gfx_gl_texture_transform");
    EXPECT_EQ(pic.At(20, 20), 0xFFFF0000u);
    EXPECT_EQ(pic.At(40, 20), 0xFFFFFFFFu);
    for (uint32_t x : {65u, 75u, 85u, 95u}) {
        for (uint32_t y : {15u, 25u, 35u, 45u})
            EXPECT_EQ(pic.At(x, y), 0xFFFFFFFFu) << x << "," << y;
    }
    EXPECT_EQ(pic.At(120, 20) & 0xFFFFFF, 0u);
    EXPECT_EQ(pic.At(190, 20), 0xFFFFFFFFu);  // no blending: the colour as it is
    texture->Release();
}

TEST_F(GlDeviceTest, BlendPairsOfTheGameOnAnOpaqueBackBuffer) {
    // Source: red 0xC0 at alpha 0x80 over a grey 0x40 back buffer whose alpha reads as 1.
    struct Case {
        uint32_t src, dst;
        int red, green;  // expected channels (green = blue)
    };
    const Case cases[] = {
        {BLEND_SRCALPHA, BLEND_INVSRCALPHA, (0xC0 * 128 + 0x40 * 127) / 255, 0x40 * 127 / 255},
        {BLEND_SRCALPHA, BLEND_ONE, std::min(255, 0xC0 * 128 / 255 + 0x40), 0x40},
        {BLEND_ONE, BLEND_INVDESTALPHA, 0xC0, 0},
        {BLEND_INVSRCALPHA, BLEND_INVSRCCOLOR, (0xC0 * 127 + 0x40 * (255 - 0xC0)) / 255, 0x40},
    };
    device_->SetRenderState(RS_LIGHTING, 0);
    device_->SetRenderState(RS_ALPHABLENDENABLE, 1);
    device_->SetTextureStageState(0, TSS_ALPHAOP, TOP_SELECTARG2);  // alpha from the diffuse colour
    device_->SetTextureStageState(0, TSS_ALPHAARG2, TA_DIFFUSE);
    device_->SetFVF(FVF_SCREEN);
    for (const Case& c : cases) {
        device_->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF404040, 1.0f, 0);
        device_->SetRenderState(RS_SRCBLEND, c.src);
        device_->SetRenderState(RS_DESTBLEND, c.dst);
        Color color = 0x80C00000;
        ScreenVertex v[3] = {
            {0, 0, 0.5f, 1, color, 0, 0}, {100, 0, 0.5f, 1, color, 0, 0}, {0, 100, 0.5f, 1, color, 0, 0}};
        device_->DrawPrimitiveUP(PT_TRIANGLELIST, 1, v, sizeof(ScreenVertex));
        Picture pic = Read("gfx_gl_blend");
        uint32_t p = pic.At(10, 10);
        EXPECT_NEAR(int(Red(p)), c.red, 2) << c.src << "/" << c.dst;
        EXPECT_NEAR(int(Green(p)), c.green, 2) << c.src << "/" << c.dst;
        EXPECT_NEAR(int(Blue(p)), c.green, 2) << c.src << "/" << c.dst;
    }
}

TEST_F(GlDeviceTest, SpriteScalesRotatesAndRestoresState) {
    Texture* texture = Checker(0xFFFF0000);  // red top left and bottom right
    Sprite* sprite = nullptr;
    ASSERT_EQ(CreateSprite(device_, &sprite), S_OK);
    device_->SetRenderState(RS_ZENABLE, ZB_TRUE);
    device_->SetRenderState(RS_LIGHTING, 1);
    device_->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    device_->BeginScene();
    Vec2 scale{20, 20}, at{20, 20}, centre{20, 20}, turned{120, 20};
    ASSERT_EQ(sprite->Begin(), S_OK);
    ASSERT_EQ(sprite->Draw(texture, nullptr, &scale, nullptr, 0, &at, 0xFFFFFFFF), S_OK);
    sprite->End();
    // A quarter turn about the centre of the drawn quad: clockwise on screen, red moves to the top right.
    ASSERT_EQ(sprite->Begin(), S_OK);
    ASSERT_EQ(sprite->Draw(texture, nullptr, &scale, &centre, 3.14159265f / 2, &turned, 0x80FFFFFF), S_OK);
    sprite->End();
    device_->EndScene();
    Picture pic = Read("gfx_gl_sprite");
    // Linear filtering blends near the texel borders; the quarters' centres keep their colours.
    auto reddish = [](uint32_t c) { return Red(c) > 240 && Green(c) < 40 && Blue(c) < 40; };
    auto whitish = [](uint32_t c) { return Red(c) > 240 && Green(c) > 215 && Blue(c) > 215; };
    EXPECT_TRUE(reddish(pic.At(28, 28)));  // top-left quarter
    EXPECT_TRUE(whitish(pic.At(52, 28)));
    EXPECT_TRUE(reddish(pic.At(52, 52)));
    EXPECT_EQ(pic.At(15, 30) & 0xFFFFFF, 0u);  // outside
    // Half-transparent over black: about half brightness; the rotation put red at the top right.
    EXPECT_NEAR(int(Red(pic.At(152, 28))), 128, 6);
    EXPECT_LT(Green(pic.At(152, 28)), 20u);
    EXPECT_NEAR(int(Green(pic.At(128, 28))), 118, 12);
    // End put the caller's state back.
    uint32_t z = 0, lighting = 0;
    device_->GetRenderState(RS_ZENABLE, &z);
    device_->GetRenderState(RS_LIGHTING, &lighting);
    EXPECT_EQ(z, 1u);
    EXPECT_EQ(lighting, 1u);
    sprite->Release();
    texture->Release();
}

// A square texture of `size` texels all of `colour`.
Texture* Solid(Device* device, uint32_t size, uint32_t colour) {
    Texture* t = nullptr;
    EXPECT_EQ(device->CreateTexture(size, size, 1, 0, FMT_A8R8G8B8, POOL_MANAGED, &t), S_OK);
    LockedRect lr;
    t->LockRect(0, &lr, nullptr, 0);
    std::fill_n(static_cast<uint32_t*>(lr.bits), size * size, colour);
    t->UnlockRect(0);
    return t;
}

// A texture of the back buffer's size whose every texel names its place: x in green, y in blue, with half
// red, so that none is black or the red of a drawn quad.
Texture* PlacePicture(Device* device) {
    Texture* t = nullptr;
    EXPECT_EQ(device->CreateTexture(256, 192, 1, 0, FMT_A8R8G8B8, POOL_MANAGED, &t), S_OK);
    LockedRect lr;
    t->LockRect(0, &lr, nullptr, 0);
    for (uint32_t y = 0; y < 192; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(lr.bits) + y * lr.pitch);
        for (uint32_t x = 0; x < 256; ++x)
            row[x] = 0xFF800000u | x << 8 | y;
    }
    t->UnlockRect(0);
    return t;
}

// Filling a quad from a picture of the screen covers the pixels that drawing the same quad covers, at
// whole or fractional places, each with the picture's texel at its own place, and lands after what the
// batch drew before it. (Edges through pixel centres are left out: renderers break those ties apart.)
TEST_F(GlDeviceTest, SpriteFillsFromTheScreenThePixelsItWouldDraw) {
    Texture* screen = PlacePicture(device_);
    Texture* red = Checker(0xFFFF0000);
    Texture* solid = Solid(device_, 4, 0xFFFF00FFu);
    Sprite* sprite = nullptr;
    ASSERT_EQ(CreateSprite(device_, &sprite), S_OK);
    struct Placement {
        Vec2 scale, at;
    };
    const Placement placements[] = {
        {{1, 1}, {40, 30}},               // whole pixels
        {{5.7f, 3.2f}, {10.3f, 20.6f}},   // fractional edges
        {{2.5f, 2.5f}, {-3.3f, 180.7f}},  // off the screen's edges
    };
    for (const Placement& p : placements) {
        SCOPED_TRACE(::testing::Message() << p.scale.x << " x " << p.at.x << ", " << p.at.y);
        device_->Clear(0, nullptr, CLEAR_TARGET, 0xFF000000, 1.0f, 0);
        ASSERT_EQ(sprite->Begin(), S_OK);
        ASSERT_EQ(sprite->Draw(solid, nullptr, &p.scale, nullptr, 0, &p.at, 0xFFFFFFFF), S_OK);
        sprite->End();
        const Picture drawn = Read("gfx_gl_sprite_drawn");

        // Alone after a clear, and over what the batch drew first.
        for (const bool over_a_draw : {false, true}) {
            SCOPED_TRACE(over_a_draw ? "over a draw" : "alone");
            device_->Clear(0, nullptr, CLEAR_TARGET, 0xFF000000, 1.0f, 0);
            ASSERT_EQ(sprite->Begin(), S_OK);
            const Vec2 big{200, 200}, origin{0, 0};
            if (over_a_draw) {
                ASSERT_EQ(sprite->Draw(red, nullptr, &big, nullptr, 0, &origin, 0xFFFFFFFF), S_OK);
            }
            ASSERT_EQ(sprite->DrawFromScreen(screen, solid, nullptr, &p.scale, &p.at), S_OK);
            sprite->End();
            const Picture filled = Read("gfx_gl_sprite_filled");

            // The pixels the fill is said to cover are those it fills.
            const Rect said = Sprite::ScreenPixels(screen, solid, nullptr, &p.scale, &p.at);
            size_t covered = 0;
            for (uint32_t y = 0; y < 192; ++y) {
                for (uint32_t x = 0; x < 256; ++x) {
                    const bool inside = (drawn.At(x, y) & 0xFFFFFF) == 0xFF00FF;
                    ASSERT_EQ(inside, int32_t(x) >= said.left && int32_t(x) < said.right &&
                                          int32_t(y) >= said.top && int32_t(y) < said.bottom)
                        << x << ", " << y;
                    covered += inside;
                    const uint32_t got = filled.At(x, y) & 0xFFFFFF;
                    if (inside)
                        ASSERT_EQ(got, 0x800000u | x << 8 | y) << x << ", " << y;
                    else
                        ASSERT_NE(got, 0x800000u | x << 8 | y)
                            << x << ", " << y;  // red or black, never the picture
                }
            }
            EXPECT_GT(covered, 0u);
        }
    }
    // A copy over a clear that it covers replaces the clear's colour.
    device_->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    EXPECT_EQ(device_->CopyToBackBuffer(screen, Rect{0, 0, 256, 192}), S_OK);
    const Picture copied = Read("gfx_gl_sprite_copied");
    EXPECT_EQ(copied.At(100, 100) & 0xFFFFFF, 0x800000u | 100u << 8 | 100u);
    // A rectangle outside the back buffer is refused; an empty one copies nothing.
    EXPECT_EQ(device_->CopyToBackBuffer(screen, Rect{0, 0, 257, 10}), ERR_INVALIDCALL);
    EXPECT_EQ(device_->CopyToBackBuffer(screen, Rect{-1, 0, 10, 10}), ERR_INVALIDCALL);
    EXPECT_EQ(device_->CopyToBackBuffer(screen, Rect{10, 10, 10, 20}), S_OK);
    sprite->Release();
    solid->Release();
    red->Release();
    screen->Release();
}

// With the scissor test on, draws and clears change only the rectangle's pixels; copies to the back
// buffer and the present are not cut; a whole state block brings the rectangle back.
TEST_F(GlDeviceTest, TheScissorRectangleCutsDrawsAndClearsButNotCopies) {
    const Rect cut{50, 40, 150, 120};
    auto inside = [&](uint32_t x, uint32_t y) {
        return int32_t(x) >= cut.left && int32_t(x) < cut.right && int32_t(y) >= cut.top &&
               int32_t(y) < cut.bottom;
    };
    Rect rect;
    ASSERT_EQ(device_->GetScissorRect(&rect), S_OK);
    EXPECT_EQ(rect.right, 256);
    EXPECT_EQ(rect.bottom, 192);
    // The power-on state: test off, the whole back buffer.
    StateBlock* off = nullptr;
    ASSERT_EQ(device_->CreateStateBlock(SBT_ALL, &off), S_OK);
    EXPECT_EQ(device_->SetScissorRect(&cut), S_OK);
    for (const Rect& bad : {Rect{0, 0, 257, 10}, Rect{-1, 0, 10, 10}, Rect{20, 0, 10, 10}})
        EXPECT_EQ(device_->SetScissorRect(&bad), ERR_INVALIDCALL);

    device_->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    device_->SetRenderState(RS_SCISSORTESTENABLE, 1);
    device_->Clear(0, nullptr, CLEAR_TARGET, 0xFFFF0000, 1.0f, 0);
    Picture pic = Read("gfx_gl_scissor_clear");
    for (uint32_t y = 0; y < 192; ++y)
        for (uint32_t x = 0; x < 256; ++x)
            ASSERT_EQ(pic.At(x, y) & 0xFFFFFF, inside(x, y) ? 0xFF0000u : 0u) << x << ", " << y;

    // A quad over the whole screen, drawn twice: once cut, and once after the state block put the test off.
    device_->SetRenderState(RS_LIGHTING, 0);
    device_->SetRenderState(RS_ZENABLE, ZB_FALSE);
    device_->SetFVF(FVF_SCREEN);
    auto quad = [&](Color colour) {
        ScreenVertex v[6] = {{-1, -1, 0.5f, 1, colour, 0, 0},   {257, -1, 0.5f, 1, colour, 0, 0},
                             {257, 193, 0.5f, 1, colour, 0, 0}, {-1, -1, 0.5f, 1, colour, 0, 0},
                             {257, 193, 0.5f, 1, colour, 0, 0}, {-1, 193, 0.5f, 1, colour, 0, 0}};
        device_->DrawPrimitiveUP(PT_TRIANGLELIST, 2, v, sizeof(ScreenVertex));
    };
    device_->Clear(0, nullptr, CLEAR_TARGET, 0xFF0000FF, 1.0f, 0);  // cut as well
    quad(0xFF00FF00);
    pic = Read("gfx_gl_scissor_draw");
    for (uint32_t y = 0; y < 192; ++y)
        for (uint32_t x = 0; x < 256; ++x)
            ASSERT_EQ(pic.At(x, y) & 0xFFFFFF, inside(x, y) ? 0x00FF00u : 0u) << x << ", " << y;

    // A copy fills its whole rectangle.
    Texture* screen = PlacePicture(device_);
    EXPECT_EQ(device_->CopyToBackBuffer(screen, Rect{0, 0, 256, 192}), S_OK);
    pic = Read("gfx_gl_scissor_copy");
    EXPECT_EQ(pic.At(10, 10) & 0xFFFFFF, 0x800000u | 10u << 8 | 10u);
    EXPECT_EQ(pic.At(100, 100) & 0xFFFFFF, 0x800000u | 100u << 8 | 100u);

    ASSERT_EQ(off->Apply(), S_OK);
    uint32_t on = 1;
    device_->GetRenderState(RS_SCISSORTESTENABLE, &on);
    EXPECT_EQ(on, 0u);
    ASSERT_EQ(device_->GetScissorRect(&rect), S_OK);
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.right, 256);
    quad(0xFF00FF00);
    pic = Read("gfx_gl_scissor_off");
    EXPECT_EQ(pic.At(10, 10) & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(pic.At(100, 100) & 0xFFFFFF, 0x00FF00u);
    off->Release();
    screen->Release();
}

}  // namespace
}  // namespace gfx
