// The playfield frame and the background, on the null device (which draws what with which texture)
// and on the OpenGL device offscreen with a generated level (what the picture shows).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_app.h"
#include "engine/mesh_collection.h"
#include "platform/gfx/direct3d.h"
#include "platform/gfx/image.h"
#include "platform/gfx/null_device.h"
#include "platform/gfx/texture.h"
#include "play/world/level_file.h"
#include "play/world/play_field.h"
#include "play/world/playfield_frame.h"
#include "state/camera.h"
#include "state/current_game.h"

namespace {

const std::string kGame = KORVALINTH_GAME_DIR;

// The machine's models as far as the frame uses them: ids 9, 10 and 11 (the ids before them hold
// copies of the plane, as every id must load for the collection to reach the device).
void AddSceneModels(MeshCollection& models) {
    for (int id = 0; id < 9; ++id) {
        models.Add((kGame + "/graphics/models/scene/plane.x").c_str());
    }
    models.Add((kGame + "/graphics/models/scene/skybox_cube.x").c_str());
    models.Add((kGame + "/graphics/models/scene/skybox_sphere.x").c_str());
    models.Add((kGame + "/graphics/models/scene/plane.x").c_str());
    EXPECT_TRUE(models.RestoreAll());
}

class FrameDrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        d3d_ = new gfx::NullDirect3D;
        gfx::PresentParameters pp;
        pp.back_buffer_width = 320;
        pp.back_buffer_height = 240;
        ASSERT_EQ(d3d_->CreateDevice(0, gfx::DEVTYPE_HAL, nullptr, gfx::CREATE_MIXED_VERTEXPROCESSING, &pp,
                                     &device_),
                  gfx::S_OK);
        null_ = d3d_->last_device;
        g_gameApp.device = device_;
        AddSceneModels(models_);
        art_.models = &models_;
        // Each texture slot gets a texture of its own so that a draw shows which slot it used.
        auto make = [&](gfx::Texture*& slot) {
            device_->CreateTexture(1, 1, 1, 0, gfx::FMT_A8R8G8B8, gfx::POOL_MANAGED, &slot);
            textures_.push_back(slot);
        };
        make(art_.base);
        make(art_.base_1);
        for (auto& t : art_.planes)
            make(t);
        for (auto& t : art_.backgrounds)
            make(t);
        g_cameraYaw = 0.3f;
        g_cameraPitch = 0.7f;
        g_cameraRoll = 0.0f;
    }
    void TearDown() override {
        models_.DestroyAll();
        for (gfx::Texture* t : textures_)
            t->Release();
        g_gameApp.device = nullptr;
        gfx::SafeRelease(device_);
        gfx::SafeRelease(d3d_);
        g_playfieldFrame = PlayfieldFrame{};
    }

    gfx::NullDirect3D* d3d_ = nullptr;
    gfx::Device* device_ = nullptr;
    gfx::NullDevice* null_ = nullptr;
    MeshCollection models_;
    FrameArt art_;
    std::vector<gfx::Texture*> textures_;
};

TEST_F(FrameDrawingTest, FrameTakesTheLevelsBaseAndTextureSet) {
    g_playfieldFrame.SetFieldSize(20, 10);
    g_playfieldFrame.block_texture_set = 7;
    for (int level : {1, 2}) {
        g_currentGame.level = static_cast<std::uint8_t>(level);
        null_->draws.clear();
        g_playfieldFrame.Draw(device_, art_);
        ASSERT_EQ(null_->draws.size(), 3u) << "subsets 0, 1 and 2 of the plane";
        EXPECT_EQ(null_->draws[0].texture, level % 2 == 0 ? art_.base : art_.base_1) << level;
        EXPECT_EQ(null_->draws[1].texture, art_.planes[7]);
        EXPECT_EQ(null_->draws[2].texture, art_.planes[7]);
        EXPECT_EQ(null_->draws[0].State(gfx::RS_ALPHABLENDENABLE), 0u);
        EXPECT_EQ(null_->draws[0].stage0[gfx::TSS_COLOROP], gfx::TOP_SELECTARG1);
    }
    gfx::Matrix s, t, c;
    gfx::MatrixScaling(&s, 122.0f / 63.0f, 56.0f / 63.0f, 1.0f);
    gfx::MatrixTranslation(&t, 0.0f, 0.0f, 7.2f);
    gfx::MatrixRotationYawPitchRoll(&c, 0.3f, 0.7f, 0.0f);
    EXPECT_EQ(null_->draws[0].world, s * t * c);
    gfx::Texture* bound = nullptr;
    device_->GetTexture(0, &bound);
    EXPECT_EQ(bound, nullptr);

    // A texture set beyond the table is drawn with the last one.
    g_playfieldFrame.block_texture_set = 40;
    null_->draws.clear();
    g_playfieldFrame.Draw(device_, art_);
    EXPECT_EQ(null_->draws[1].texture, art_.planes[15]);
}

TEST_F(FrameDrawingTest, BackgroundsPickTheirModelAndPictures) {
    struct Case {
        int background;
        std::vector<int> pictures;  // backgrounds[] index of each draw, in order
    };
    const Case cases[] = {
        {0, {0, 0, 0, 0, 1, 0}},  // sky box: subsets 0, 2, 3, 5, then 4, then 1 turned by pi
        {1, {2, 2, 2, 2, 3, 2}},
        {2, {4}},  // sky sphere with bg_1
        {10, {12}},
        {11, {12}},  // beyond the table: the last one
    };
    for (const Case& c : cases) {
        g_playfieldFrame.background = c.background;
        null_->draws.clear();
        DrawBackground(device_, art_);
        ASSERT_EQ(null_->draws.size(), c.pictures.size()) << c.background;
        for (std::size_t i = 0; i < c.pictures.size(); ++i) {
            EXPECT_EQ(null_->draws[i].texture, art_.backgrounds[c.pictures[i]])
                << c.background << " draw " << i;
            EXPECT_EQ(null_->draws[i].State(gfx::RS_ZFUNC), gfx::CMP_ALWAYS);
        }
        std::uint32_t zfunc = 0;
        device_->GetRenderState(gfx::RS_ZFUNC, &zfunc);
        EXPECT_EQ(zfunc, gfx::CMP_LESSEQUAL);
    }
}

// A generated level's frame and background on the real device: the picture must show the sky all over
// and the frame's plane in the middle, in its texture set's colours.
TEST(FrameOffscreen, GeneratedLevelFrameAndBackground) {
    gfx::Direct3D* d3d = gfx::CreateDirect3D();
    ASSERT_NE(d3d, nullptr);
    gfx::PresentParameters pp;
    pp.back_buffer_width = 320;
    pp.back_buffer_height = 240;
    pp.back_buffer_format = gfx::FMT_X8R8G8B8;
    pp.enable_auto_depth_stencil = true;
    pp.auto_depth_stencil_format = gfx::FMT_D16;
    gfx::Device* device = nullptr;
    if (d3d->CreateDevice(0, gfx::DEVTYPE_HAL, nullptr, gfx::CREATE_MIXED_VERTEXPROCESSING, &pp, &device) <
        0) {
        d3d->Release();
        GTEST_SKIP() << "no OpenGL 3.3 context here";
    }
    g_gameApp.device = device;
    const std::string pack = kGame + "/LevelPack_1/levels/";
    g_playField.Clear();
    ASSERT_TRUE(LoadLevel(pack.c_str(), 0));
    g_currentGame.level = 1;

    MeshCollection models;
    AddSceneModels(models);
    FrameArt art;
    art.models = &models;
    std::vector<gfx::Texture*> textures;
    auto load = [&](const std::string& name) {
        gfx::Texture* t = nullptr;
        EXPECT_EQ(gfx::CreateTextureFromFileEx(device, (kGame + "/" + name).c_str(), 0, nullptr, &t),
                  gfx::S_OK)
            << name;
        textures.push_back(t);
        return t;
    };
    art.base = load("graphics/textures/base.jpg");
    art.base_1 = load("graphics/textures/base_1.jpg");
    art.planes[0] = load("graphics/textures/plane/plane.jpg");
    for (int i = 1; i < FrameArt::kPlaneCount; ++i) {
        art.planes[i] = load("graphics/textures/plane/plane_" + std::to_string(i) + ".jpg");
    }
    for (int i = 0; i < 4; ++i) {
        art.backgrounds[i] = load("graphics/textures/background/" + std::to_string(i + 1) + ".jpg");
    }
    for (int i = 4; i < FrameArt::kBackgroundCount; ++i) {
        art.backgrounds[i] = load("graphics/textures/background/bg_" + std::to_string(i - 3) + ".jpg");
    }

    // The camera at rest after an intro.
    g_cameraYaw = 0.0f;
    g_cameraPitch = 3.14159265f / 4.0f;
    g_cameraRoll = 0.0f;
    g_cameraDistance = -g_currentGame.camera_base_distance;
    gfx::Matrix view, projection;
    const float h = (g_cameraDistance + 220.0f) * -0.15f;
    gfx::Vec3 eye{0.0f, h, g_cameraDistance}, at{0.0f, h, 0.0f}, up{0.0f, 1.0f, 0.0f};
    gfx::MatrixLookAtLH(&view, &eye, &at, &up);
    gfx::MatrixPerspectiveFovLH(&projection, 3.14159265f / 4.0f, 320.0f / 240.0f, 50.0f, 5000.0f);
    device->SetTransform(gfx::TS_VIEW, &view);
    device->SetTransform(gfx::TS_PROJECTION, &projection);
    device->SetRenderState(gfx::RS_ZENABLE, gfx::ZB_TRUE);

    // The level's own sky box, then a sky sphere.
    for (int background : {g_playfieldFrame.background, 5}) {
        g_playfieldFrame.background = background;
        device->Clear(0, nullptr, gfx::CLEAR_TARGET | gfx::CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
        device->BeginScene();
        DrawBackground(device, art);
        g_playfieldFrame.Draw(device, art);
        device->EndScene();

        std::uint32_t width = 0, height = 0;
        ASSERT_TRUE(device->ReadBackBuffer(&width, &height, nullptr));
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
        ASSERT_TRUE(device->ReadBackBuffer(&width, &height, pixels.data()));
        gfx::Image image{width, height, true, pixels};
        gfx::SavePng(("frame_and_background_" + std::to_string(background) + ".png").c_str(), image);

        std::size_t black = 0;
        for (std::uint32_t p : pixels) {
            black += (p & 0x00FFFFFF) == 0;
        }
        EXPECT_LT(black, pixels.size() / 50) << "the background covers the whole picture";
        // The frame's base fills the middle; the sky shows at the top corners.
        const std::uint32_t centre = pixels[(height / 2) * width + width / 2];
        const std::uint32_t corner = pixels[2 * width + 2];
        EXPECT_NE(centre & 0x00FFFFFF, 0u);
        EXPECT_NE(centre, corner);
    }

    models.DestroyAll();
    for (gfx::Texture* t : textures) {
        if (t != nullptr)
            t->Release();
    }
    g_playField.Clear();
    g_gameApp.device = nullptr;
    device->Release();
    d3d->Release();
}

}  // namespace
