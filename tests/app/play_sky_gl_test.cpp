// The play sky's kept picture on the OpenGL device offscreen, with the generated skies: while the camera
// holds still the sky is copied in one draw and comes out as drawing it gives, pixel for pixel, for a sky
// box and a sky sphere; a camera that moves every frame has it drawn every frame; and the sky, copied or
// drawn, leaves the depth buffer as it was cleared, as it lies behind everything; drawn after opaque
// drawing, only where that left the depth cleared, it comes out as drawn before it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../../bench/offscreen_device.h"
#include "app/frame_cache.h"
#include "app/game_app.h"
#include "app/play_sky.h"
#include "back_buffer_pictures.h"
#include "engine/graphics2d.h"
#include "engine/mesh_collection.h"
#include "platform/gfx/texture.h"
#include "platform/os/paths.h"
#include "state/camera.h"

namespace {

constexpr std::uint32_t kWidth = 320;
constexpr std::uint32_t kHeight = 240;
const std::string kGame = KORVALINTH_GAME_DIR;

// Opaque drawing over part of the screen that writes its depth and leaves states behind that the sky, had
// it inherited them, would draw differently with: its faces culled the other way round and its texture
// coordinates scaled.
void DrawOpaqueQuad(gfx::Device* device) {
    struct Vertex {
        float x, y, z;
        gfx::Color colour;
    };
    const gfx::Color c = 0xFF3080C0;
    const Vertex quad[6] = {{-60, -40, 0, c}, {-60, 50, 0, c}, {70, 50, 0, c},
                            {-60, -40, 0, c}, {70, 50, 0, c},  {70, -40, 0, c}};
    const gfx::Matrix identity = gfx::Matrix::Identity();
    gfx::Matrix scaled;
    gfx::MatrixScaling(&scaled, 3.0f, 2.0f, 1.0f);
    device->SetTransform(gfx::TS_WORLD, &identity);
    device->SetRenderState(gfx::RS_LIGHTING, 0);
    device->SetRenderState(gfx::RS_CULLMODE, gfx::CULL_NONE);
    device->SetTexture(0, nullptr);
    device->SetTextureStageState(0, gfx::TSS_COLOROP, gfx::TOP_SELECTARG1);
    device->SetTextureStageState(0, gfx::TSS_COLORARG1, gfx::TA_DIFFUSE);
    device->SetFVF(gfx::FVF_XYZ | gfx::FVF_DIFFUSE);
    device->DrawPrimitiveUP(gfx::PT_TRIANGLELIST, 2, quad, sizeof(Vertex));
    device->SetRenderState(gfx::RS_CULLMODE, gfx::CULL_CW);
    device->SetTransform(gfx::TS_TEXTURE0, &scaled);
    device->SetTextureStageState(0, gfx::TSS_TEXTURETRANSFORMFLAGS, gfx::TTFF_COUNT2);
}

// The sky drawn first, then the quad.
void SkyThenQuad(gfx::Device* device, const FrameArt& art) {
    DrawBackground(device, art);
    DrawOpaqueQuad(device);
}

void SkyUnderQuad(gfx::Device* device, const FrameArt& art) {
    DrawPlaySkyUnder(device, art, nullptr, [device] { DrawOpaqueQuad(device); });
}

// The states a frame leaves that the next drawing could depend on.
std::vector<std::uint32_t> StatesLeft(gfx::Device* device) {
    std::vector<std::uint32_t> states;
    for (gfx::RenderStateType rs : {gfx::RS_CULLMODE, gfx::RS_LIGHTING, gfx::RS_ZFUNC, gfx::RS_ZWRITEENABLE,
                                    gfx::RS_ALPHABLENDENABLE}) {
        std::uint32_t value = 0;
        device->GetRenderState(rs, &value);
        states.push_back(value);
    }
    for (gfx::SamplerStateType ss : {gfx::SAMP_ADDRESSU, gfx::SAMP_MINFILTER}) {
        std::uint32_t value = 0;
        device->GetSamplerState(0, ss, &value);
        states.push_back(value);
    }
    std::uint32_t flags = 0;
    device->GetTextureStageState(0, gfx::TSS_TEXTURETRANSFORMFLAGS, &flags);
    states.push_back(flags);
    gfx::Viewport viewport;
    device->GetViewport(&viewport);
    states.push_back(viewport.width);
    states.push_back(static_cast<std::uint32_t>(viewport.min_z * 1000.0f));
    states.push_back(static_cast<std::uint32_t>(viewport.max_z * 1000.0f));
    return states;
}

// The states the frame's drawing begins with, as a frame leaves them for the next.
void ResetStates(gfx::Device* device) {
    const gfx::Matrix identity = gfx::Matrix::Identity();
    device->SetRenderState(gfx::RS_CULLMODE, gfx::CULL_CCW);
    device->SetRenderState(gfx::RS_LIGHTING, 0);
    device->SetTextureStageState(0, gfx::TSS_TEXTURETRANSFORMFLAGS, gfx::TTFF_DISABLE);
    device->SetTransform(gfx::TS_TEXTURE0, &identity);
}

class PlaySkyGlTest : public ::testing::Test {
protected:
    void SetUp() override {
        device_ = CreateOffscreenDevice(kWidth, kHeight, "test_app");
        if (device_ == nullptr) {
            GTEST_SKIP() << "no OpenGL 3.3 context here";
        }
        g_gameApp.device = device_;
        os::SetBaseFolder(KORVALINTH_GAME_DIR);
        ASSERT_TRUE(g_graphics2D.LoadTextures(false));
        // The sky models at their ids in the machine's collection (9 and 10); the ids before them hold
        // copies of the plane, as every id must load.
        for (int id = 0; id < 9; ++id) {
            models_.Add((kGame + "/graphics/models/scene/plane.x").c_str());
        }
        models_.Add((kGame + "/graphics/models/scene/skybox_cube.x").c_str());
        models_.Add((kGame + "/graphics/models/scene/skybox_sphere.x").c_str());
        ASSERT_TRUE(models_.RestoreAll());
        art_.models = &models_;
        for (int i = 0; i < FrameArt::kBackgroundCount; ++i) {
            art_.backgrounds[i] = g_graphics2D.backgrounds[i];
        }
        Aim(0.0f);
    }
    void TearDown() override {
        models_.DestroyAll();
        g_frameCache.Release();
        g_graphics2D.ReleaseTextures();
        g_gameApp.device = nullptr;
        g_playfieldFrame = PlayfieldFrame{};
        gfx::SafeRelease(device_);
        os::SetBaseFolder("");
    }

    // The play camera at rest after an intro, turned by `yaw`.
    void Aim(float yaw) {
        g_cameraYaw = yaw;
        g_cameraPitch = 3.14159265f / 4.0f;
        g_cameraRoll = 0.0f;
        gfx::Matrix view, projection;
        gfx::Vec3 eye{0.0f, 0.0f, -300.0f}, at{0.0f, 0.0f, 0.0f}, up{0.0f, 1.0f, 0.0f};
        gfx::MatrixLookAtLH(&view, &eye, &at, &up);
        gfx::MatrixPerspectiveFovLH(&projection, 3.14159265f / 4.0f, 320.0f / 240.0f, 50.0f, 5000.0f);
        device_->SetTransform(gfx::TS_VIEW, &view);
        device_->SetTransform(gfx::TS_PROJECTION, &projection);
    }

    // One frame of the sky alone, drawn with `draw`; `draws` counts the device's draw calls in it. With
    // `far_quad` a white quad at the far end of the depth range follows, depth-tested: it covers the
    // frame only where the sky left the depth as it was cleared.
    std::vector<std::uint32_t> Frame(void (*draw)(gfx::Device*, const FrameArt&), const FrameArt& art,
                                     std::uint64_t& draws, bool far_quad = false) {
        device_->Clear(0, nullptr, gfx::CLEAR_TARGET | gfx::CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
        device_->BeginScene();
        const std::uint64_t before = device_->DrawCount();
        draw(device_, art);
        draws = device_->DrawCount() - before;
        if (far_quad) {
            struct Vertex {
                float x, y, z, rhw;
                gfx::Color colour;
            };
            // A pixel beyond the picture on every side, clear of the rules for edges.
            const float l = -1, t = -1, r = kWidth + 1, b = kHeight + 1, z = 0.9999f;
            const Vertex quad[6] = {{l, t, z, 1, 0xFFFFFFFF}, {r, t, z, 1, 0xFFFFFFFF},
                                    {r, b, z, 1, 0xFFFFFFFF}, {l, t, z, 1, 0xFFFFFFFF},
                                    {r, b, z, 1, 0xFFFFFFFF}, {l, b, z, 1, 0xFFFFFFFF}};
            device_->SetRenderState(gfx::RS_ZENABLE, gfx::ZB_TRUE);
            device_->SetRenderState(gfx::RS_LIGHTING, 0);
            device_->SetRenderState(gfx::RS_CULLMODE, gfx::CULL_NONE);
            device_->SetTexture(0, nullptr);
            device_->SetTextureStageState(0, gfx::TSS_COLOROP, gfx::TOP_SELECTARG1);
            device_->SetTextureStageState(0, gfx::TSS_COLORARG1, gfx::TA_DIFFUSE);
            device_->SetFVF(gfx::FVF_XYZRHW | gfx::FVF_DIFFUSE);
            device_->DrawPrimitiveUP(gfx::PT_TRIANGLELIST, 2, quad, sizeof(Vertex));
        }
        device_->EndScene();
        return BackBufferPixels(device_);
    }

    gfx::Device* device_ = nullptr;
    MeshCollection models_;
    FrameArt art_;
};

TEST_F(PlaySkyGlTest, AStillCameraCopiesTheSkyAsDrawn) {
    for (int background : {0, 5}) {
        g_playfieldFrame.background = background;
        std::uint64_t draws = 0;
        const std::vector<std::uint32_t> drawn = Frame(DrawBackground, art_, draws);
        // The first frame of a view draws the sky, the second keeps it (drawing it twice to see that it is
        // opaque) and copies it, the next ones copy it in one draw.
        Frame(DrawPlaySky, art_, draws);
        EXPECT_GE(draws, 1u);
        const std::vector<std::uint32_t> kept = Frame(DrawPlaySky, art_, draws);
        EXPECT_GT(draws, 2u);
        EXPECT_EQ(LargestDifference(kept, drawn), 0) << "background " << background;
        for (int f = 0; f < 3; ++f) {
            const std::vector<std::uint32_t> copied = Frame(DrawPlaySky, art_, draws);
            EXPECT_EQ(draws, 1u) << "background " << background << " frame " << f;
            EXPECT_EQ(LargestDifference(copied, drawn), 0) << "background " << background << " frame " << f;
        }
    }
}

TEST_F(PlaySkyGlTest, AMovingCameraHasTheSkyDrawnEveryFrame) {
    g_playfieldFrame.background = 5;
    for (int f = 0; f < 4; ++f) {
        Aim(0.05f * static_cast<float>(f));
        std::uint64_t draws = 0;
        const std::vector<std::uint32_t> drawn = Frame(DrawBackground, art_, draws);
        const std::vector<std::uint32_t> played = Frame(DrawPlaySky, art_, draws);
        EXPECT_EQ(LargestDifference(played, drawn), 0) << f;
    }
    // The view settles: from its second frame the sky is copied.
    std::uint64_t draws = 0;
    Frame(DrawPlaySky, art_, draws);
    Frame(DrawPlaySky, art_, draws);
    EXPECT_EQ(draws, 1u);
}

TEST_F(PlaySkyGlTest, TheSkyLeavesTheClearedDepth) {
    g_playfieldFrame.background = 5;
    for (int f = 0; f < 3; ++f) {  // drawn, kept and copied
        std::uint64_t draws = 0;
        const std::vector<std::uint32_t> pixels = Frame(DrawPlaySky, art_, draws, true);
        EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0xFFFFFFFFu), std::ptrdiff_t(pixels.size())) << f;
    }
}

TEST_F(PlaySkyGlTest, TheSkyDrawnUnderOpaqueDrawingComesOutAsDrawnFirst) {
    for (int background : {0, 5}) {
        g_playfieldFrame.background = background;
        for (float yaw : {0.0f, 0.4f}) {
            Aim(yaw);
            std::uint64_t draws = 0;
            ResetStates(device_);
            const std::vector<std::uint32_t> first = Frame(SkyThenQuad, art_, draws);
            const std::vector<std::uint32_t> states = StatesLeft(device_);
            EXPECT_GT(std::count_if(first.begin(), first.end(),
                                    [](std::uint32_t p) { return p != 0xFF000000u && p != 0xFF3080C0u; }),
                      std::ptrdiff_t(first.size() / 4));
            ResetStates(device_);
            const std::vector<std::uint32_t> under = Frame(SkyUnderQuad, art_, draws);
            EXPECT_EQ(LargestDifference(under, first), 0) << "background " << background << " yaw " << yaw;
            EXPECT_EQ(StatesLeft(device_), states) << "background " << background << " yaw " << yaw;
            // The quad's depth stays, and the rest is as cleared: the far quad shows only around it.
            ResetStates(device_);
            const std::vector<std::uint32_t> far = Frame(SkyUnderQuad, art_, draws, true);
            const std::ptrdiff_t white = std::count(far.begin(), far.end(), 0xFFFFFFFFu);
            EXPECT_GT(white, 0);
            EXPECT_LT(white, std::ptrdiff_t(far.size()));
            EXPECT_EQ(std::count(far.begin(), far.end(), 0xFF3080C0u) + white, std::ptrdiff_t(far.size()));
        }
    }
}

}  // namespace
