// One frame of a generated level drawn by the scene pass on a real GL context: the blocks inside the
// frame, the machine below them and a burst over the field. The picture is left beside the game folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "../../bench/offscreen_device.h"
#include "app/camera.h"
#include "app/current_game.h"
#include "app/game_app.h"
#include "app/init_game_textures.h"
#include "app/scene_pass.h"
#include "engine/graphics2d.h"
#include "engine/query_timer.h"
#include "gameplay/explosion.h"
#include "platform/gfx/image.h"
#include "platform/gfx/texture.h"
#include "platform/os/clock.h"
#include "platform/os/paths.h"
#include "world/field_drawing.h"
#include "world/level_file.h"
#include "world/machine.h"
#include "world/play_field.h"
#include "world/playfield_frame.h"

namespace {

const std::string kGame = KORVALINTH_GAME_DIR;
constexpr std::uint32_t kWidth = 256;
constexpr std::uint32_t kHeight = 192;

// The camera and light as a level in play has them.
void SetCameraAndLight(gfx::Device* device) {
    gfx::Matrix view, projection;
    const float h = (g_cameraDistance + 220.0f) * -0.15f;
    gfx::Vec3 eye{0.0f, h, g_cameraDistance}, at{0.0f, h, 0.0f}, up{0.0f, 1.0f, 0.0f};
    gfx::MatrixLookAtLH(&view, &eye, &at, &up);
    gfx::MatrixPerspectiveFovLH(&projection, 3.14159265f / 4.0f, static_cast<float>(kWidth) / kHeight, 50.0f,
                                5000.0f);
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
        device_ = CreateOffscreenDevice(kWidth, kHeight, "scene_pass_gl_test");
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
        g_playField.Clear();
        g_playField.block_meshes.DestroyAll();
        UnshareSceneTextures();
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
        SetCameraAndLight(device_);
        DrawPlayingFrame(device_, dt, true, kWidth / 1024.0f, kHeight / 768.0f);
        device_->EndScene();
        std::uint32_t width = 0, height = 0;
        device_->ReadBackBuffer(&width, &height, nullptr);
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
        device_->ReadBackBuffer(&width, &height, pixels.data());
        return pixels;
    }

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
    std::uint64_t restored = g_graphics2D.kept_scene.restored;
    std::vector<std::uint32_t> drawn = DrawFrame(0.0f), put_back;
    for (int frame = 0; frame < 8 && g_graphics2D.kept_scene.restored == restored; ++frame) {
        drawn = put_back.empty() ? drawn : put_back;
        put_back = DrawFrame(0.0f);
    }
    ASSERT_EQ(g_graphics2D.kept_scene.restored, restored + 1) << "put back within a few frames";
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
    restored = g_graphics2D.kept_scene.restored;
    const std::vector<std::uint32_t> changed = DrawFrame(0.0f);
    EXPECT_EQ(g_graphics2D.kept_scene.restored, restored);
    EXPECT_LT(RedPixels(changed), red / 10);
    // Drawn alone while they changed, they join their batches again and are kept once more.
    for (int frame = 0; frame < 8 && g_graphics2D.kept_scene.restored == restored; ++frame) {
        put_back = DrawFrame(0.0f);
    }
    ASSERT_EQ(g_graphics2D.kept_scene.restored, restored + 1);
    EXPECT_TRUE(put_back == changed);

    // The camera turns: each new angle is drawn.
    restored = g_graphics2D.kept_scene.restored;
    g_cameraYaw = 0.05f;
    DrawFrame(0.0f);
    g_cameraYaw = 0.1f;
    DrawFrame(0.0f);
    EXPECT_EQ(g_graphics2D.kept_scene.restored, restored);
}

}  // namespace
