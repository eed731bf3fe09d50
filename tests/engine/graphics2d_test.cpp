// Sprite cells, the shared batch, and the texture table: the day or night set by the local hour, the
// stopping group and the silent picture-link pictures.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/graphics2d.h"
#include "graphics2d_quads.h"
#include "platform/gfx/image.h"
#include "platform/os/clock.h"
#include "platform/os/message_box.h"
#include "platform/os/paths.h"

namespace {

namespace fs = std::filesystem;

class SpriteTest : public NullDeviceTest {};

TEST_F(SpriteTest, CellRectangles) {
    g_graphics2D.bt_1 = MakeTexture(256, 64);
    struct Case {
        float cell_w, cell_h;
        int column, row;
        gfx::Rect source;
    } cases[] = {
        {0.0f, 32.0f, 3, 1, {0, 0, 256, 64}},      // width 0: the whole texture
        {64.7f, 32.2f, 2, 1, {128, 32, 192, 64}},  // cell sizes are truncated
        {32.0f, 32.0f, 0, 0, {0, 0, 32, 32}},
    };
    for (const Case& c : cases) {
        device->draws.clear();
        g_graphics2D.DrawSpriteCell(g_graphics2D.bt_1, 10.0f, 20.0f, 2.0f, 1.0f, 0xFFFFFFFF, c.cell_w,
                                    c.cell_h, c.column, c.row);
        auto quads = Quads();
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_EQ(quads[0].source.left, c.source.left) << c.cell_w;
        EXPECT_EQ(quads[0].source.top, c.source.top) << c.cell_w;
        EXPECT_EQ(quads[0].source.right, c.source.right) << c.cell_w;
        EXPECT_EQ(quads[0].source.bottom, c.source.bottom) << c.cell_w;
        EXPECT_FLOAT_EQ(quads[0].x, 10.0f);
        EXPECT_FLOAT_EQ(quads[0].width, 2.0f * static_cast<float>(c.source.right - c.source.left));
    }
}

TEST_F(SpriteTest, RotatedCellTurnsAboutItsDrawnCentre) {
    g_graphics2D.load_bar = MakeTexture(256, 64);
    g_graphics2D.DrawSpriteRotated(g_graphics2D.load_bar, 100.0f, 50.0f, 2.0f, 1.0f, 0xFFFFFFFF, 256.0f,
                                   32.0f, 0, 1, 3.14159265f);
    auto quads = Quads();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].source.top, 32);
    EXPECT_EQ(quads[0].source.bottom, 64);
    // Half a turn about (100 + 256, 50 + 16): the first corner lands on the opposite one.
    EXPECT_NEAR(quads[0].x, 100.0f + 512.0f, 1e-3f);
    EXPECT_NEAR(quads[0].y, 50.0f + 32.0f, 1e-3f);
}

// Many draws in one shared batch: the same draws with the same states, and the same state left behind
// (the text's included), as when each draw has a batch of its own.
TEST_F(SpriteTest, SharedBatchDrawsAndLeavesWhatSeparateBatchesDo) {
    Graphics2D& g = g_graphics2D;
    g.panel = MakeTexture(256, 64);
    g.font_texture = MakeTexture(512, 512);
    g.scrollbar_track = MakeTexture(128, 16);
    g.scrollbar_knob = MakeTexture(16, 32);
    gfx::Texture* scene = MakeTexture(4, 4);
    struct Run {
        std::vector<gfx::DrawRecord> draws;
        gfx::DeviceState end;
    };
    const auto run = [&](bool shared) {
        // What a 3-D pass left: states the batch and the text change, and a texture.
        device->SetRenderState(gfx::RS_ALPHABLENDENABLE, 0);
        device->SetRenderState(gfx::RS_DESTBLEND, gfx::BLEND_ZERO);
        device->SetRenderState(gfx::RS_CULLMODE, gfx::CULL_CW);
        device->SetTextureStageState(0, gfx::TSS_COLOROP, gfx::TOP_SELECTARG1);
        device->SetSamplerState(0, gfx::SAMP_MINFILTER, gfx::TEXF_POINT);
        device->SetTexture(0, scene);
        device->draws.clear();
        if (shared) {
            g.BeginDrawing();
        }
        g.DrawText("Ab 1", 10, 20, false, 1, 1, 0xFFFFFFFF);
        g.DrawText("Ab 1", 10, 60, true, 1, 1,
                   0xFFFFFF7F);  // the same texture again: still a draw of its own
        g.DrawPanel(false, 5, 100, 1, 1, 0xFF888888);
        g.DrawScrollbar(50, 140, 60, 0xFFFFFFFF, 1, 1);
        g.DrawSpriteRotated(g.panel, 300, 10, 1, 1, 0xFFFFFFFF, 64, 32, 1, 1,
                            0.5f);  // a sprite after the text
        if (shared) {
            g.EndDrawing();
        }
        return Run{device->draws, device->state()};
    };
    const Run separate = run(false);
    const Run shared = run(true);
    ASSERT_EQ(separate.draws.size(), 6u);  // two texts, the panel, track and knob, the rotated cell
    ASSERT_EQ(shared.draws.size(), separate.draws.size());
    for (std::size_t i = 0; i < shared.draws.size(); ++i) {
        const gfx::DrawRecord &a = separate.draws[i], &b = shared.draws[i];
        EXPECT_EQ(a.texture, b.texture) << i;
        EXPECT_EQ(a.fvf, b.fvf) << i;
        EXPECT_EQ(a.vertices, b.vertices) << i;
        EXPECT_EQ(std::memcmp(a.render_states, b.render_states, sizeof a.render_states), 0) << i;
        EXPECT_EQ(std::memcmp(a.stage0, b.stage0, sizeof a.stage0), 0) << i;
        EXPECT_EQ(std::memcmp(a.sampler0, b.sampler0, sizeof a.sampler0), 0) << i;
    }
    const gfx::DeviceState &a = separate.end, &b = shared.end;
    EXPECT_EQ(std::memcmp(a.render_states, b.render_states, sizeof a.render_states), 0);
    EXPECT_EQ(std::memcmp(a.stage_states, b.stage_states, sizeof a.stage_states), 0);
    EXPECT_EQ(std::memcmp(a.sampler_states, b.sampler_states, sizeof a.sampler_states), 0);
    EXPECT_EQ(b.textures[0].Get(), scene);
    EXPECT_EQ(b.fvf, a.fvf);
    EXPECT_EQ(b.render_states[gfx::RS_CULLMODE], gfx::CULL_CW);
    EXPECT_EQ(b.stage_states[0][gfx::TSS_COLOROP], gfx::TOP_DISABLE);  // what text leaves
    scene->Release();  // in no slot of g_graphics2D
}

TEST_F(SpriteTest, MissingTextureOrSpriteDrawsNothing) {
    g_graphics2D.DrawSprite(nullptr, 0, 0, 1, 1, 0xFFFFFFFF);
    g_graphics2D.DrawPanel(false, 0, 0, 1, 1, 0xFFFFFFFF);
    EXPECT_TRUE(device->draws.empty());
    g_graphics2D.cursor = MakeTexture(50, 50);
    gfx::SafeRelease(g_graphics2D.sprite_object);
    g_graphics2D.DrawCursor(0, 0, 1, 1, 0xFFFFFFFF);
    EXPECT_TRUE(device->draws.empty());
}

TEST_F(SpriteTest, CursorShrinksTowardItsTip) {
    g_graphics2D.cursor = MakeTexture(50, 50);
    g_graphics2D.cursor_pulse = 1.1f;
    g_graphics2D.DrawCursor(200.0f, 100.0f, 1.0f, 1.0f, 0xFFFFFFFF);
    auto quads = Quads();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_NEAR(quads[0].x, 200.0f - 2.5f, 1e-3f);
    EXPECT_NEAR(quads[0].width, 55.0f, 1e-3f);
}

TEST_F(SpriteTest, TextureMatricesPickAtlasCellsAndScroll) {
    gfx::Matrix m;
    g_graphics2D.SetTextureScaleOffset(0.125f, 3, 2);
    device->GetTransform(gfx::TS_TEXTURE0, &m);
    // Two-coordinate transforms take their offset from the third row.
    EXPECT_FLOAT_EQ(m.m[0][0], 0.125f);
    EXPECT_FLOAT_EQ(m.m[1][1], 0.125f);
    EXPECT_FLOAT_EQ(m.m[2][0], 0.375f);
    EXPECT_FLOAT_EQ(m.m[2][1], 0.25f);
    EXPECT_FLOAT_EQ(m.m[3][0], 0.0f);

    g_graphics2D.SetTextureTransform(0.5f, 0.25f, 1, 3);
    device->GetTransform(gfx::TS_TEXTURE0, &m);
    EXPECT_FLOAT_EQ(m.m[2][0], 0.5f);
    EXPECT_FLOAT_EQ(m.m[2][1], 0.75f);

    gfx::Matrix kept = gfx::Matrix::Identity();
    g_graphics2D.SetTextureScale(2.0f, kept);
    g_graphics2D.ScrollTexture(kept, 0.5f, -1.0f, 0.1f);
    g_graphics2D.ScrollTexture(kept, 0.5f, -1.0f, 0.1f);
    device->GetTransform(gfx::TS_TEXTURE0, &m);
    EXPECT_EQ(m, kept);
    EXPECT_FLOAT_EQ(kept.m[0][0], 2.0f);
    EXPECT_FLOAT_EQ(kept.m[2][0], 0.1f);
    EXPECT_FLOAT_EQ(kept.m[2][1], -0.2f);
}

// The texture table on the files of the generated working folder, read through the null device.
class TextureTableTest : public NullDeviceTest {
public:
    void SetUp() override {
        NullDeviceTest::SetUp();
        os::SetMessageBoxesVisible(false);
        os::SetClock(&clock);
        boxes = os::MessageBoxCount();
        gfx::SafeRelease(g_graphics2D.sprite_object);  // the load makes its own
    }
    void TearDown() override {
        os::SetBaseFolder("");
        os::SetClock(nullptr);
        NullDeviceTest::TearDown();
        if (!scratch.empty()) {
            fs::remove_all(scratch);
        }
    }
    static std::vector<std::uint8_t> Locked(gfx::Texture* t) {
        gfx::LockedRect lr;
        if (t->LockRect(0, &lr, nullptr, 0) < 0) {
            return {};
        }
        const auto* p = static_cast<const std::uint8_t*>(lr.bits);
        std::vector<std::uint8_t> bytes(p, p + std::size_t(lr.pitch) * t->Height());
        t->UnlockRect(0);
        return bytes;
    }
    // Pixels of a picture of the working folder, to tell which file a texture came from.
    bool Same(const gfx::Texture* t, const char* path) {
        gfx::Texture* file = nullptr;
        if (t == nullptr || gfx::CreateTextureFromFileEx(device, path, 0xFF000000, nullptr, &file) < 0) {
            return false;
        }
        bool same = Locked(file) == Locked(const_cast<gfx::Texture*>(t));
        file->Release();
        return same;
    }
    // The working folder with every picture replaced by a 1 x 1 picture of a colour of its own (the
    // loader tells the formats apart by their contents), without the given files.
    void UseTinyPictures(std::initializer_list<const char*> missing = {}) {
        scratch = fs::temp_directory_path() / ("korvalinth_textures_" + std::to_string(::getpid()));
        fs::remove_all(scratch);
        const fs::path game = KORVALINTH_GAME_DIR;
        std::uint32_t colour = 0xFF000001;
        for (const auto& entry : fs::recursive_directory_iterator(game)) {
            const fs::path rel = fs::relative(entry.path(), game);
            const std::string ext = rel.extension().string();
            if (entry.is_directory() || (ext != ".png" && ext != ".jpg")) {
                continue;
            }
            bool skip = false;
            for (const char* m : missing) {
                skip = skip || rel == fs::path(m);
            }
            if (!skip) {
                fs::create_directories((scratch / rel).parent_path());
                gfx::Image tiny{1, 1, false, {colour++}};
                ASSERT_TRUE(gfx::SavePng((scratch / rel).c_str(), tiny));
            }
        }
        os::SetBaseFolder(scratch.string());
    }

    os::ManualClock clock;
    int boxes = 0;
    fs::path scratch;
};

TEST_F(TextureTableTest, DayAndNightByTheLocalHour) {
    UseTinyPictures();
    struct Case {
        int hour;
        bool day;
    } cases[] = {{5, false}, {6, true}, {17, true}, {18, false}};
    for (const Case& c : cases) {
        clock.hour = c.hour;
        g_graphics2D.ReleaseTextures();
        ASSERT_TRUE(g_graphics2D.LoadTextures(false)) << c.hour;
        EXPECT_EQ(g_graphics2D.is_day, c.day) << c.hour;
        const char* panel = c.day ? "graphics\\textures\\panel.png" : "graphics\\textures\\panel_1.png";
        const char* sky =
            c.day ? "graphics\\textures\\day\\menu_sky.jpg" : "graphics\\textures\\night\\menu_sky.jpg";
        EXPECT_TRUE(Same(g_graphics2D.panel, panel)) << c.hour;
        EXPECT_TRUE(Same(g_graphics2D.menu_sky, sky)) << c.hour;
    }
    EXPECT_EQ(g_graphics2D.scrollbar_length, Graphics2D::kScrollbarLength);
    EXPECT_EQ(os::MessageBoxCount(), boxes);
    EXPECT_FALSE(Same(g_graphics2D.panel, "graphics\\textures\\panel.png"));

    // By night the plain panel is the alternate picture of the day.
    device->draws.clear();
    g_graphics2D.DrawPanel(false, 0, 0, 1, 1, 0xFFFFFFFF);
    ASSERT_EQ(device->draws.size(), 1u);
    EXPECT_EQ(device->draws[0].texture, g_graphics2D.panel);
}

TEST_F(TextureTableTest, MissingBallTextureStopsTheLoadAndLinkPicturesFailSilently) {
    UseTinyPictures({"graphics/textures/ball.jpg", "fsdata/logo_na.png"});
    g_graphics2D.scrollbar_length = 7;
    EXPECT_FALSE(g_graphics2D.LoadTextures(false));
    EXPECT_EQ(os::MessageBoxCount(), boxes + 1);
    EXPECT_STREQ(os::LastMessageBoxText(), "Could not find the ball texture");
    EXPECT_NE(g_graphics2D.link_active, nullptr);
    EXPECT_EQ(g_graphics2D.link_inactive, nullptr);
    EXPECT_NE(g_graphics2D.planes[15], nullptr);
    for (gfx::Texture* t :
         {g_graphics2D.ball, g_graphics2D.ball_1, g_graphics2D.sprite, g_graphics2D.sprite_2,
          g_graphics2D.bt_1, g_graphics2D.bt_2, g_graphics2D.snail_icon}) {
        EXPECT_EQ(t, nullptr);
    }
    EXPECT_EQ(g_graphics2D.scrollbar_length, 7);
}

// Only the play backgrounds, large photographic skies, may be block-compressed; the block atlases, the
// ball and every picture seen near 1:1 keep 32-bit colour.
TEST_F(TextureTableTest, OnlyThePlayBackgroundsMayBeBlockCompressed) {
    os::SetBaseFolder(KORVALINTH_GAME_DIR);
    ASSERT_TRUE(g_graphics2D.LoadTextures(false));
    for (gfx::Texture* t : g_graphics2D.backgrounds) {
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(t->BlockCompressionAllowed());
    }
    for (gfx::Texture* t :
         {g_graphics2D.bt_1, g_graphics2D.bt_2, g_graphics2D.ball, g_graphics2D.ball_1, g_graphics2D.menu_sky,
          g_graphics2D.load_sky, g_graphics2D.back_field, g_graphics2D.base, g_graphics2D.planes[0],
          g_graphics2D.pad, g_graphics2D.airplane, g_graphics2D.level_pictures[0][0]}) {
        ASSERT_NE(t, nullptr);
        EXPECT_FALSE(t->BlockCompressionAllowed());
    }
    g_graphics2D.ReleaseTextures();
}

}  // namespace
