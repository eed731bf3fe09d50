// The scene pass on a real GL context: one frame of a generated level (the blocks inside the frame, the
// machine below them and a burst over the field), the still part kept and put back, and a small scene
// drawn both by the pass and by each manager in turn. The pictures are left beside the game folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "../../bench/offscreen_device.h"
#include "app/frame_cache.h"
#include "app/game_app.h"
#include "app/init_game_textures.h"
#include "app/scene_pass.h"
#include "back_buffer_pictures.h"
#include "engine/graphics2d.h"
#include "engine/query_timer.h"
#include "platform/gfx/image.h"
#include "platform/gfx/texture.h"
#include "platform/os/clock.h"
#include "platform/os/paths.h"
#include "play/gameplay/debris.h"
#include "play/gameplay/explosion.h"
#include "play/gameplay/laser_tower.h"
#include "play/gameplay/mixer.h"
#include "play/world/ball_manager.h"
#include "play/world/field_drawing.h"
#include "play/world/level_file.h"
#include "play/world/machine.h"
#include "play/world/play_field.h"
#include "play/world/playfield_frame.h"
#include "state/camera.h"
#include "state/current_game.h"

namespace {

const std::string kGame = KORVALINTH_GAME_DIR;
constexpr std::uint32_t kWidth = 256;
constexpr std::uint32_t kHeight = 192;

// The camera and light as a level in play has them, on a back buffer of the given size.
void SetCameraAndLight(gfx::Device* device, std::uint32_t width, std::uint32_t height) {
    gfx::Matrix view, projection;
    const float h = (g_cameraDistance + 220.0f) * -0.15f;
    gfx::Vec3 eye{0.0f, h, g_cameraDistance}, at{0.0f, h, 0.0f}, up{0.0f, 1.0f, 0.0f};
    gfx::MatrixLookAtLH(&view, &eye, &at, &up);
    gfx::MatrixPerspectiveFovLH(&projection, 3.14159265f / 4.0f,
                                static_cast<float>(width) / static_cast<float>(height), 50.0f, 5000.0f);
    device->SetTransform(gfx::TS_VIEW, &view);
    device->SetTransform(gfx::TS_PROJECTION, &projection);
    device->SetRenderState(gfx::RS_ZENABLE, gfx::ZB_TRUE);
    gfx::Light light;
    light.type = gfx::LIGHT_DIRECTIONAL;
    light.diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
    light.direction = {0.2f, -0.3f, 1.0f};
    device->SetLight(0, &light);
    device->LightEnable(0, true);
    device->SetRenderState(gfx::RS_AMBIENT, 0xFF484848);
}

class ScenePassOffscreen : public ::testing::Test {
protected:
    void SetUp() override {
        device_ = CreateOffscreenDevice(width_, height_, "scene_pass_gl_test");
        if (device_ == nullptr) {
            GTEST_SKIP() << "no OpenGL 3.3 context here";
        }
        os::SetClock(&clock_);
        ResetQueryTimerState();
        g_gameApp.device = device_;
        os::SetBaseFolder(kGame);
        g_playField.Clear();
        g_playfieldFrame = PlayfieldFrame{};
        ASSERT_TRUE(g_playField.LoadBlockMeshes());
        ASSERT_TRUE(LoadLevel((kGame + "/LevelPack_1/levels/").c_str(), 0));
        g_currentGame = CurrentGame{};
        g_currentGame.level = 1;
        saved_models_ = g_machine.models;
        g_machine.models = &machine_models_;
        ASSERT_TRUE(g_machine.LoadModels());
        g_machine.SetPosition(0.0f, -g_playfieldFrame.half_height + 14.0f, 0.0f);
        g_cameraYaw = g_cameraPitch = g_cameraRoll = 0.0f;
        g_cameraDistance = g_cameraTargetDistance = -220.0f;

        ASSERT_TRUE(g_graphics2D.LoadTextures(false));
        ShareSceneTextures();
        std::snprintf(g_currentGame.hud_level_text, sizeof g_currentGame.hud_level_text, "Level: 1");
        std::snprintf(g_currentGame.hud_lives_text, sizeof g_currentGame.hud_lives_text, "Lives: 3");
        std::snprintf(g_currentGame.hud_score_text, sizeof g_currentGame.hud_score_text, "Score: 1250");
        g_machine.charge_pieces = 3;
        g_machine.charge_display = 200.0f;
        std::snprintf(g_currentGame.player_texts[6], kTextSlotSize, "READY");
        std::snprintf(g_currentGame.player_texts[7], kTextSlotSize, "FIRE");
        g_machine.net_timer = 4.5f;
        g_explosions.Clear();
        ASSERT_TRUE(g_explosions.Add(device_, gfx::Vec3(0.0f, 0.0f, -5.0f), 0xFFFF8000, 0, 0));
        clock_.Advance(0.1);
        g_explosions.Update(0.1f);
    }

    void TearDown() override {
        if (device_ == nullptr) {
            return;
        }
        g_explosions.Clear();
        // The point buffers made while drawing belong to this device and go with it.
        gfx::SafeRelease(g_explosions.vertex_buffer);
        gfx::SafeRelease(g_machine.emitter.vertex_buffer);
        g_playField.Clear();
        g_playField.block_meshes.DestroyAll();
        UnshareSceneTextures();
        g_frameCache.Release();
        g_graphics2D.ReleaseTextures();
        g_machine.charge_pieces = 0;
        g_machine.net_timer = 0.0f;
        machine_models_.DestroyAll();
        g_machine.models = saved_models_;
        g_gameApp.device = nullptr;
        gfx::SafeRelease(device_);
        os::SetBaseFolder("");
        os::SetClock(nullptr);
    }

    // One frame of play, as the game draws it, and its picture.
    std::vector<std::uint32_t> DrawFrame(float dt) {
        device_->Clear(0, nullptr, gfx::CLEAR_TARGET | gfx::CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
        device_->BeginScene();
        SetCameraAndLight(device_, width_, height_);
        DrawPlayingFrame(device_, dt, true, kWidth / 1024.0f, kHeight / 768.0f);
        device_->EndScene();
        std::uint32_t width = 0, height = 0;
        device_->ReadBackBuffer(&width, &height, nullptr);
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
        device_->ReadBackBuffer(&width, &height, pixels.data());
        return pixels;
    }

    std::uint32_t width_ = kWidth, height_ = kHeight;
    gfx::Device* device_ = nullptr;
    os::ManualClock clock_;
    MeshCollection* saved_models_ = nullptr;
    MeshCollection machine_models_;
};

// Pixels of the level's red in the upper half, where the top row of red blocks stands over the frame:
// nothing else in the picture (sky, frame, towers, machine, display) is that red.
int RedPixels(const std::vector<std::uint32_t>& pixels) {
    int red = 0;
    for (std::uint32_t y = 0; y < kHeight / 2; ++y) {
        for (std::uint32_t x = 0; x < kWidth; ++x) {
            const std::uint32_t c = pixels[y * kWidth + x];
            const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
            red += r > 160 && g < 90 && b < 90;
        }
    }
    return red;
}

TEST_F(ScenePassOffscreen, GeneratedLevelInPlay) {
    const std::vector<std::uint32_t> pixels = DrawFrame(0.02f);
    gfx::SavePng((kGame + "/../scene_pass_in_play.png").c_str(), gfx::Image{kWidth, kHeight, true, pixels});
    EXPECT_GT(RedPixels(pixels), 200);
}

// While nothing in the field changes the still part of the scene is put back, not drawn, and the picture
// is the one drawing gives; a block that changes is drawn at once, never taken from the kept picture.
TEST_F(ScenePassOffscreen, WhatStandsStillIsPutBackAsItWasDrawn) {
    // The first frames settle: the sky's picture is made, the blocks join their batches.
    std::uint64_t restored = g_frameCache.kept_scene.restored;
    std::vector<std::uint32_t> drawn = DrawFrame(0.0f), put_back;
    for (int frame = 0; frame < 8 && g_frameCache.kept_scene.restored == restored; ++frame) {
        drawn = put_back.empty() ? drawn : put_back;
        put_back = DrawFrame(0.0f);
    }
    ASSERT_EQ(g_frameCache.kept_scene.restored, restored + 1) << "put back within a few frames";
    EXPECT_TRUE(put_back == drawn);
    const int red = RedPixels(drawn);
    ASSERT_GT(red, 200);

    // The red blocks turn blue: the next frame draws them so and keeps that.
    for (ListNode<Block>* node = g_playField.blocks.head; node != nullptr; node = node->next) {
        Block& b = *node->value;
        const std::uint32_t c = b.colour;
        if (((c >> 16) & 0xFF) > 160 && ((c >> 8) & 0xFF) < 90 && (c & 0xFF) < 90) {
            b.SetColour(0xFF2040FF);
        }
    }
    restored = g_frameCache.kept_scene.restored;
    const std::vector<std::uint32_t> changed = DrawFrame(0.0f);
    EXPECT_EQ(g_frameCache.kept_scene.restored, restored);
    EXPECT_LT(RedPixels(changed), red / 10);
    // Drawn alone while they changed, they join their batches again and are kept once more.
    for (int frame = 0; frame < 8 && g_frameCache.kept_scene.restored == restored; ++frame) {
        put_back = DrawFrame(0.0f);
    }
    ASSERT_EQ(g_frameCache.kept_scene.restored, restored + 1);
    EXPECT_TRUE(put_back == changed);

    // The camera turns: each new angle is drawn.
    restored = g_frameCache.kept_scene.restored;
    g_cameraYaw = 0.05f;
    DrawFrame(0.0f);
    g_cameraYaw = 0.1f;
    DrawFrame(0.0f);
    EXPECT_EQ(g_frameCache.kept_scene.restored, restored);
}

// The floor and frame drawn after what stands on them give the picture of the floor drawn first, at
// angles of a turning camera; and a surface that meets the floor at the same depth keeps the pixel, as
// drawn after the floor.
TEST_F(ScenePassOffscreen, TheFloorDrawnLastGivesThePictureOfTheFloorDrawnFirst) {
    const FrameArt art = GameFrameArt();
    constexpr int kPlaneModel = 11;  // the floor and frame's model in the machine's collection
    // The towers' stands, the still blocks, and the floor's base part again in plain green: every pixel
    // of it lies at the floor's depth.
    auto standing = [&] {
        g_laserTowers.DrawStands(device_);
        g_playField.DrawStill();
        g_playfieldFrame.SetDrawStates(device_);
        device_->SetRenderState(gfx::RS_TEXTUREFACTOR, 0xFF00FF00);
        device_->SetTextureStageState(0, gfx::TSS_COLORARG1, gfx::TA_TFACTOR);
        art.models->DrawSubset(kPlaneModel, 0);
        device_->SetTextureStageState(0, gfx::TSS_COLORARG1, gfx::TA_TEXTURE);
    };
    auto picture = [&](bool floor_last) {
        device_->Clear(0, nullptr, gfx::CLEAR_TARGET | gfx::CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
        device_->BeginScene();
        SetCameraAndLight(device_, width_, height_);
        device_->SetRenderState(gfx::RS_CULLMODE, gfx::CULL_CCW);
        device_->SetRenderState(gfx::RS_ZFUNC, gfx::CMP_LESSEQUAL);
        device_->SetRenderState(gfx::RS_ZWRITEENABLE, 1);
        SetBackgroundStates(device_);  // as the sky leaves them before the still part
        g_playField.PrepareDraw(0.0f, true);
        if (floor_last) {
            DrawFloorLast(device_, art, standing);
        } else {
            g_playfieldFrame.Draw(device_, art);
            standing();
        }
        device_->EndScene();
        return BackBufferPixels(device_);
    };
    for (const float yaw : {0.0f, 0.45f, -0.8f}) {
        g_cameraYaw = yaw;
        g_cameraPitch = 0.3f;
        const std::vector<std::uint32_t> first = picture(false);
        const std::vector<std::uint32_t> last = picture(true);
        EXPECT_TRUE(first == last) << "yaw " << yaw;
        std::size_t green = 0;
        for (const std::uint32_t c : last) {
            green += (c & 0xFFFFFF) == 0x00FF00;
        }
        EXPECT_GT(green, last.size() / 10) << "the surface at the floor's depth shows, yaw " << yaw;
    }
    g_cameraYaw = g_cameraPitch = 0.0f;
}

// The scene as its managers were drawn before what stands still came first: each in its turn, the sky
// first. From the machine on the order is the scene pass's own.
void DrawEachManagerInTurn(gfx::Device* device, float dt) {
    const FrameArt art = GameFrameArt();
    DrawBackground(device, art);
    g_mixers.Draw(device);
    g_playfieldFrame.Draw(device, art);
    g_laserTowers.Draw(device);
    g_ballManager.DrawBalls(dt);
    g_debris.Draw(device);
    g_playField.Draw(dt);
    DrawSceneFromTheMachine(device, dt);
}

// A still block and one that moves, with a mixer and a ball beside them and a fading burst of splinters
// over each block, on a back buffer large enough to show a splinter over some hundred pixels.
class SceneOrderOffscreen : public ScenePassOffscreen {
protected:
    SceneOrderOffscreen() {
        width_ = 512;
        height_ = 384;
    }
    void SetUp() override {
        ScenePassOffscreen::SetUp();
        if (device_ == nullptr || HasFatalFailure()) {
            return;
        }
        g_explosions.Clear();
        g_playField.Clear();
        still_ = AddBlock(2, 4, 0xFFD02020);
        moving_ = AddBlock(7, 4, 0xFF20A0D0);
        ASSERT_TRUE(g_mixers.Load());
        g_mixers.Spawn(0, {1.0f, 0.0f, 0.0f}, {0.0f, 5.0f, 0.0f}, 0);
        g_mixers.Update(device_, 0.3f, false);
        g_ballManager.Init();
        g_ballManager.AddBall({0.6f, 0.8f, 0.0f}, {-14.0f, -20.0f, 0.0f}, false);
        // A test of the shutdown before this one may have let the bursts' list go with the rest.
        if (g_debris.bursts == nullptr) {
            g_debris.bursts = new LinkedList<DebrisBurst>;
        }
        g_debris.Clear();
        for (const Block* block : {still_, moving_}) {
            ASSERT_TRUE(g_debris.Spawn(device_, block->position, 0xFFFFFFFF, 0, 0, 0, 1));
        }
        for (int step = 0; step < 15; ++step) {
            clock_.Advance(0.02);
            g_debris.Update(device_, 0.02f);
        }
        // Half faded, so that what lies behind a splinter shows clearly through it.
        for (ListNode<DebrisBurst>* node = g_debris.bursts->head; node != nullptr; node = node->next) {
            DebrisBurst& burst = *node->value;
            burst.alpha = burst.material.diffuse.a = burst.material.ambient.a = 0.5f;
        }
    }
    void TearDown() override {
        if (device_ != nullptr) {
            g_debris.Clear();
            g_ballManager.RemoveAllBalls();
            g_mixers.Release();
        }
        ScenePassOffscreen::TearDown();
    }

    static Block* AddBlock(int column, int row, std::uint32_t colour) {
        const gfx::Vec3 p = CellCentre(static_cast<float>(column), static_cast<float>(row), 0.0f);
        Block* b = g_playField.AddBlock(p.x, p.y, p.z);
        b->cell = {static_cast<float>(column), static_cast<float>(row), 0.0f};
        b->passes = 1;
        b->texture_cell_x = 2;
        b->SetColour(colour);
        MarkBlockCells(*b);
        return b;
    }

    // One frame drawn with `draw`, and its picture.
    std::vector<std::uint32_t> Frame(void (*draw)(gfx::Device*, float)) {
        device_->Clear(0, nullptr, gfx::CLEAR_TARGET | gfx::CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
        device_->BeginScene();
        SetCameraAndLight(device_, width_, height_);
        draw(device_, 0.0f);
        device_->EndScene();
        return BackBufferPixels(device_);
    }

    // A frame drawn with `draw` after one drawn the same way with the moving block a little to the side,
    // so that it is drawn on its own, not among what stands still.
    std::vector<std::uint32_t> Picture(void (*draw)(gfx::Device*, float)) {
        const float x = moving_->position.x;
        moving_->position.x = x + 0.5f;
        Frame(draw);
        moving_->position.x = x;
        return Frame(draw);
    }

    Block* still_ = nullptr;
    Block* moving_ = nullptr;
};

// Where two pictures differ.
std::vector<bool> Differ(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    std::vector<bool> differ(a.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        differ[i] = (a[i] & 0xFFFFFF) != (b[i] & 0xFFFFFF);
    }
    return differ;
}

// Two colours differ by more than rounding: a renderer that blends in floating point between draws may
// round a blend over a picture put back from a copy one level otherwise than over one just drawn.
bool Unlike(std::uint32_t a, std::uint32_t b) {
    for (int shift = 0; shift < 24; shift += 8) {
        const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (d > 1 || d < -1) {
            return true;
        }
    }
    return false;
}

// Through the scene pass a fading splinter blends over the block behind it, still or moving, where drawn
// in turn it came first and kept the block out, so that the frame behind showed through it. Every other
// pixel is the same in both.
TEST_F(SceneOrderOffscreen, SplintersBlendOverEveryBlockAndNothingElseDiffers) {
    // The still block joins its batch, and the still part of the scene is kept.
    for (int frame = 0; frame < 2; ++frame) {
        Picture(DrawScenePass);
    }
    const std::vector<std::uint32_t> in_turn = Picture(DrawEachManagerInTurn);
    const std::vector<std::uint32_t> scene = Picture(DrawScenePass);
    EXPECT_EQ(g_playField.draw_plan.batched_passes, 1) << "the still block drawn with what stands still";
    gfx::SavePng((kGame + "/../scene_order_in_turn.png").c_str(), gfx::Image{width_, height_, true, in_turn});
    gfx::SavePng((kGame + "/../scene_order_pass.png").c_str(), gfx::Image{width_, height_, true, scene});

    // Where the splinters show: what changes without them; and where each block does.
    LinkedList<DebrisBurst> none;
    LinkedList<DebrisBurst>* const bursts = std::exchange(g_debris.bursts, &none);
    const std::vector<std::uint32_t> plain = Frame(DrawEachManagerInTurn);
    const std::vector<bool> splinters = Differ(in_turn, plain);
    Block* const blocks[2] = {still_, moving_};
    std::vector<bool> covered[2];
    for (int k = 0; k < 2; ++k) {
        const std::uint32_t colour = blocks[k]->colour;
        blocks[k]->SetColour(colour & 0x00FFFFFF);  // not drawn
        covered[k] = Differ(plain, Frame(DrawEachManagerInTurn));
        blocks[k]->SetColour(colour);
    }
    g_debris.bursts = bursts;

    for (int k = 0; k < 2; ++k) {
        std::size_t over = 0, blended = 0, shown = 0;
        for (std::size_t i = 0; i < scene.size(); ++i) {
            if (splinters[i] && covered[k][i]) {
                ++over;
                blended += Unlike(scene[i], in_turn[i]);
                shown += Unlike(scene[i], plain[i]);
            }
        }
        ASSERT_GT(over, 40u) << "a burst covers block " << k;
        EXPECT_GT(blended, over * 9 / 10) << "block " << k << " shows behind its splinters";
        EXPECT_GT(shown, over * 9 / 10) << "the splinters show over block " << k;
    }
    std::size_t elsewhere = 0;
    for (std::size_t i = 0; i < scene.size(); ++i) {
        const bool over_block = splinters[i] && (covered[0][i] || covered[1][i]);
        elsewhere += !over_block && Unlike(scene[i], in_turn[i]);
    }
    EXPECT_EQ(elsewhere, 0u) << "pixels that differ where no splinter covers a block";
}

}  // namespace
