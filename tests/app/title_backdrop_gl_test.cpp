// The title scene's kept picture of the sky and the field on the OpenGL device offscreen, with the
// generated pictures: a frame copied from it is the frame drawn without it, pixel for pixel, on pages with
// and without the field picture; a sky that is not opaque, or one whose grey changes every frame, is
// drawn every frame. The animated icon, left out where the field picture covers all it shows, leaves the
// frame as it is drawn with it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "../../bench/offscreen_device.h"
#include "app/frame_cache.h"
#include "app/game_app.h"
#include "app/title_scene.h"
#include "back_buffer_pictures.h"
#include "engine/graphics2d.h"
#include "platform/gfx/texture.h"
#include "platform/os/paths.h"

namespace {

constexpr std::uint32_t kWidth = 320;
constexpr std::uint32_t kHeight = 240;

class TitleBackdropGlTest : public ::testing::Test {
protected:
    void SetUp() override {
        device_ = CreateOffscreenDevice(kWidth, kHeight, "test_app");
        if (device_ == nullptr) {
            GTEST_SKIP() << "no OpenGL 3.3 context here";
        }
        GameApp& app = g_gameApp;
        app.device = device_;
        app.ui_scale_x = app.sky_scale_x = kWidth / 1024.0f;
        app.ui_scale_y = app.sky_scale_y = kHeight / 768.0f;
        os::SetBaseFolder(KORVALINTH_GAME_DIR);
        ASSERT_TRUE(g_graphics2D.LoadTextures(false));
    }
    void TearDown() override {
        g_frameCache.Release();
        g_graphics2D.ReleaseTextures();
        GameApp& app = g_gameApp;
        app.device = nullptr;
        app.sky_brightness = 240.0f;
        app.ui_scale_x = app.ui_scale_y = app.sky_scale_x = app.sky_scale_y = 1.0f;
        gfx::SafeRelease(device_);
        os::SetBaseFolder("");
    }

    // One frame of the sky, the clouds, the logos and (on a field page) the field picture, held still,
    // from `start`; `kept` tells whether it was copied from the kept picture (none without
    // `backdrop_used`).
    std::vector<std::uint32_t> Frame(bool field, bool& kept, std::int32_t icon_cell = 0,
                                     const TitleSceneState& start = TitleSceneState{},
                                     bool backdrop_used = true) {
        device_->Clear(0, nullptr, gfx::CLEAR_TARGET | gfx::CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
        device_->BeginScene();
        TitleSceneState s = start;
        s.snail_frame = icon_cell;
        gfx::Texture* backdrop = backdrop_used ? TitleBackdrop(field) : nullptr;
        kept = backdrop != nullptr;
        DrawTitleSky(s, field, backdrop, 0.0f);
        DrawTitleSprites(s, field, backdrop, 0.0f);
        device_->EndScene();
        return BackBufferPixels(device_);
    }

    gfx::Device* device_ = nullptr;
};

TEST_F(TitleBackdropGlTest, CopiedFramesAreTheDrawnFrames) {
    // Mesa's softpipe (the sanitizer run's renderer) blends in floating point between the draws of a frame,
    // so what is blended over the copy may come out one level apart; a renderer that keeps the back
    // buffer's 8 bits gives the same pixels.
    const char* driver = std::getenv("GALLIUM_DRIVER");
    const int allowed = driver != nullptr && std::string(driver) == "softpipe" ? 1 : 0;
    // Where the field picture is copied, what lies under it is cut out: the clouds as they start, and
    // the light cloud over the picture with a cloud across its top left corner.
    TitleSceneState over;
    over.cloud_phase = 120.0f;
    over.cloud_x[2] = 40.0f;
    for (bool field : {true, false, true}) {
        bool kept = true;
        const std::vector<std::uint32_t> drawn = Frame(field, kept);
        // Kept after the first frame of a page of its kind, until the textures go.
        EXPECT_FALSE(kept) << "a new key is drawn for a frame first";
        const std::vector<std::uint32_t> drawn_over = Frame(field, kept, 0, over, false);
        for (int f = 0; f < 2; ++f) {
            const std::vector<std::uint32_t> copied = Frame(field, kept);
            EXPECT_TRUE(kept) << "field " << field << " frame " << f;
            EXPECT_LE(LargestDifference(copied, drawn), allowed) << "field " << field << " frame " << f;
            const std::vector<std::uint32_t> copied_over = Frame(field, kept, 0, over);
            EXPECT_LE(LargestDifference(copied_over, drawn_over), allowed) << "over, field " << field;
            EXPECT_NE(LargestDifference(copied_over, copied), 0) << "the clouds moved";
        }
        g_frameCache.Release();
        g_graphics2D.ReleaseTextures();
        ASSERT_TRUE(g_graphics2D.LoadTextures(false));
    }
}

TEST_F(TitleBackdropGlTest, SkiesThatAreNotOpaqueOrStillChangingAreDrawn) {
    bool kept = true;
    // The grey of the sky moving every frame, as while its slider is dragged.
    for (int f = 0; f < 4; ++f) {
        g_gameApp.sky_brightness = 200.0f + 10.0f * static_cast<float>(f);
        Frame(true, kept);
        EXPECT_FALSE(kept) << f;
    }
    // A sky with translucent texels.
    gfx::Texture* sky = nullptr;
    ASSERT_GE(device_->CreateTexture(1024, 768, 1, 0, gfx::FMT_A8R8G8B8, gfx::POOL_MANAGED, &sky), 0);
    gfx::LockedRect locked;
    ASSERT_GE(sky->LockRect(0, &locked, nullptr, 0), 0);
    for (std::uint32_t y = 0; y < 768; ++y) {
        auto* row =
            reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(locked.bits) + y * locked.pitch);
        for (std::uint32_t x = 0; x < 1024; ++x) {
            row[x] = x < 512 ? 0xFF3080C0u : 0x803080C0u;
        }
    }
    sky->UnlockRect(0);
    gfx::SafeRelease(g_graphics2D.menu_sky);
    g_graphics2D.menu_sky = sky;
    for (int f = 0; f < 4; ++f) {
        Frame(false, kept);
        EXPECT_FALSE(kept) << f;
    }
}

TEST_F(TitleBackdropGlTest, TheIconLeftOutUnderTheFieldPictureLeavesTheFrameAsDrawn) {
    Graphics2D& g = g_graphics2D;
    const std::int32_t clear_rows = g.snail_icon_clear_rows;
    ASSERT_GT(clear_rows, 0) << "the icon's cells are clear at the top";
    // Both frames of each pair copy the kept backdrop.
    bool kept = false;
    Frame(true, kept);
    for (std::int32_t cell : {0, 23, 47}) {
        const std::vector<std::uint32_t> left_out = Frame(true, kept, cell);
        g.snail_icon_clear_rows = 0;  // unknown: drawn
        const std::vector<std::uint32_t> drawn = Frame(true, kept, cell);
        g.snail_icon_clear_rows = clear_rows;
        EXPECT_TRUE(kept);
        EXPECT_EQ(LargestDifference(left_out, drawn), 0) << "cell " << cell;
    }
}

}  // namespace
