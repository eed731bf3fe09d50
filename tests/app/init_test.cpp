// Start-up: levels.ini and the texts of the chosen language, the order of the loading steps, the
// volumes without a settings file, the release at the end, a text font that cannot be painted, and the real
// game starting offscreen on the generated data up to its menu.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "app/game_app.h"
#include "app/init_game_files.h"
#include "app/loading_screen.h"
#include "app/scene_setup.h"
#include "engine/audio_player.h"
#include "engine/graphics2d.h"
#include "engine/graphics2d_quads.h"
#include "engine/input_device.h"
#include "engine/loading_picture.h"
#include "engine/query_timer.h"
#include "engine/texture_font.h"
#include "frontend/menu.h"
#include "loading_clock.h"
#include "platform/gfx/image.h"
#include "platform/os/message_box.h"
#include "platform/os/paths.h"
#include "platform/window/messages.h"
#include "platform/window/window.h"
#include "state/camera.h"
#include "state/current_game.h"

namespace {

namespace fs = std::filesystem;

class InitTest : public ::testing::Test {
public:
    void SetUp() override {
        os::SetMessageBoxesVisible(false);
        os::SetClock(&clock);
        ResetQueryTimerState();
        boxes = os::MessageBoxCount();
        GameApp& app = g_gameApp;
        app.config_loaded = false;
        app.active = false;
        app.state = GameState::Starting;
        app.english = true;
        // The camera tests read it from its start pose, whatever ran before.
        g_cameraYaw = g_cameraPitch = g_cameraRoll = 0.0f;
        g_cameraDistance = g_cameraTargetDistance = -168.0f;
        delete g_menu;  // start-up builds a menu of its own
        g_menu = new Menu;
    }
    void TearDown() override {
        os::SetBaseFolder("");
        os::SetClock(nullptr);
        ResetQueryTimerState();
        if (!scratch.empty()) {
            fs::remove_all(scratch);
        }
        g_gameApp.active = false;
        g_gameApp.english = true;
        g_gameApp.state = GameState::Starting;
        g_gameApp.fade_started = false;
        g_loadingFadeLevel = 255.0f;
    }
    // An empty working folder of this test, made the base of relative paths.
    fs::path Scratch() {
        scratch = fs::temp_directory_path() / ("korvalinth_init_" + std::to_string(::getpid()));
        fs::remove_all(scratch);
        fs::create_directories(scratch / "data");
        os::SetBaseFolder(scratch.string());
        return scratch;
    }
    void Write(const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    // Large steps: the splash pictures pass in a few frames each.
    SteppingClock clock{0.5};
    int boxes = 0;
    fs::path scratch;
};

TEST_F(InitTest, LevelPacksDelayAndLanguage) {
    const fs::path root = Scratch();
    Write(root / "data/levels.ini",
          "[general]\nmain_levels_directory = one\\\nmain_levels_directory_1 = two\\\n"
          "main_levels_directory_2 = missing\\\nmain_levels_directory_3 = four\\\ndelay_after_level = 450\n"
          "[language]\nenglish = 0\n");
    for (const char* folder : {"one", "two", "four"}) {
        fs::create_directories(root / folder);
    }
    GameApp& app = g_gameApp;
    ReadLevelPacks(app);
    EXPECT_STREQ(app.pack_folders[2], "missing\\");
    EXPECT_TRUE(app.pack_present[0]);
    EXPECT_FALSE(app.pack_present[1]);  // pack 3
    EXPECT_TRUE(app.pack_present[2]);
    EXPECT_FLOAT_EQ(g_currentGame.delay_after_level, 4.5f);
    EXPECT_FALSE(ReadEnglishSwitch());

    // Without the file: the defaults, every pack in "levels\".
    fs::remove(root / "data/levels.ini");
    ReadLevelPacks(app);
    for (const auto& folder : app.pack_folders) {
        EXPECT_STREQ(folder, "levels\\");
    }
    EXPECT_FALSE(app.pack_present[0]);
    EXPECT_FLOAT_EQ(g_currentGame.delay_after_level, 1.5f);
    EXPECT_TRUE(ReadEnglishSwitch());
}

TEST_F(InitTest, TextsComeFromTheFileOfTheLanguage) {
    const fs::path root = Scratch();
    Write(root / "data/text.ini", "[credits]\nitem_1 = English\n");
    Write(root / "data/text_rus.ini",
          "[credits]\nitem_1 = \xD0\xF3\xF1\xF1\xEA\xE8\xE9\n[players]\nitem_22 = last\n");
    ReadInterfaceTexts(false);
    EXPECT_STREQ(g_currentGame.credit_texts[0], "\xD0\xF3\xF1\xF1\xEA\xE8\xE9");
    EXPECT_STREQ(g_currentGame.credit_texts[1], "xxx");
    EXPECT_STREQ(g_currentGame.player_texts[21], "last");
    EXPECT_STREQ(g_currentGame.panel_texts[0], "xxx");
    ReadInterfaceTexts(true);
    EXPECT_STREQ(g_currentGame.credit_texts[0], "English");
    EXPECT_STREQ(g_currentGame.player_texts[21], "xxx");
}

class InitOnNullDeviceTest : public InitTest, public NullDeviceScope {
public:
    void SetUp() override {
        InitTest::SetUp();
        Open();
        gfx::SafeRelease(g_graphics2D.sprite_object);  // start-up makes its own
    }
    void TearDown() override {
        g_gameApp.FinalCleanup();
        Close();
        InitTest::TearDown();
    }
};

TEST_F(InitOnNullDeviceTest, TenLoadingStepsInOrderThenEverythingIsReleased) {
    os::SetBaseFolder(KORVALINTH_GAME_DIR);
    g_audio.music_volume = g_audio.sound_volume = 0;
    ASSERT_TRUE(g_gameApp.InitGame());
    EXPECT_EQ(os::MessageBoxCount(), boxes);
    EXPECT_TRUE(g_gameApp.active);
    EXPECT_EQ(g_gameApp.state, GameState::Starting);
    EXPECT_EQ(g_audio.music_volume, 93);
    EXPECT_EQ(g_audio.sound_volume, 93);
    EXPECT_NE(g_textFont, nullptr);
    EXPECT_STRNE(g_currentGame.panel_texts[2], "xxx");

    // The filled part of the bar in every presented frame: steps 1 to 10, in order, after the splash.
    std::vector<int> steps;
    for (const gfx::DrawRecord& d : device->draws) {
        if (d.texture != g_graphics2D.load_bar || d.fvf != gfx::FVF_SCREEN) {
            continue;
        }
        std::vector<gfx::ScreenVertex> v(d.vertices.size() / sizeof(gfx::ScreenVertex));
        std::memcpy(v.data(), d.vertices.data(), v.size() * sizeof(gfx::ScreenVertex));
        for (std::size_t i = 0; i + 5 < v.size(); i += 6) {
            if (v[i].v > 0.4f) {  // the filled row
                steps.push_back(static_cast<int>((v[i + 2].u - v[i].u) * 256.0f + 0.5f));
            }
        }
    }
    std::vector<int> expected;
    for (int step = 1; step <= kLoadingSteps; ++step) {
        expected.push_back(LoadingBarWidth(step));
    }
    EXPECT_EQ(steps, expected);

    g_gameApp.FinalCleanup();
    EXPECT_EQ(g_textFont, nullptr);
    EXPECT_EQ(g_graphics2D.load_bar, nullptr);
    EXPECT_EQ(g_graphics2D.sprite_object, nullptr);
    EXPECT_EQ(g_input.keyboard, nullptr);
}

// Only a font that cannot be allocated stops the start; one whose glyphs cannot be painted (no face to
// paint them with, no texture for them) leaves a game whose text draws nothing.
TEST_F(InitOnNullDeviceTest, StartUpGoesOnWhenTheTextFontCannotBePainted) {
    Scratch();
    device->fail_resources = true;
    EXPECT_TRUE(g_gameApp.InitGame());
    ASSERT_NE(g_textFont, nullptr);
    EXPECT_TRUE(g_gameApp.active);
    const std::size_t draws = device->draws.size();
    EXPECT_LT(g_textFont->DrawText(10.0f, 10.0f, 0xFFFFFFFFu, "text", 0), 0);
    EXPECT_EQ(device->draws.size(), draws);
    g_gameApp.FinalCleanup();
    EXPECT_EQ(g_textFont, nullptr);
}

TEST_F(InitOnNullDeviceTest, SceneLightAndCamera) {
    GameApp& app = g_gameApp;
    app.back_buffer_desc.width = 1024;
    app.back_buffer_desc.height = 768;
    InitSceneLight();
    app.SetupLights();
    gfx::Light light;
    device->GetLight(0, &light);
    EXPECT_EQ(light.type, gfx::LIGHT_POINT);
    EXPECT_EQ(light.position, gfx::Vec3(0.0f, 0.0f, -300.0f));
    EXPECT_EQ(light.range, 1000.0f);
    EXPECT_EQ(light.attenuation0, 1.0f);
    bool enabled = false;
    device->GetLightEnable(0, &enabled);
    EXPECT_TRUE(enabled);
    std::uint32_t v = 0;
    device->GetRenderState(gfx::RS_AMBIENT, &v);
    EXPECT_EQ(v, 0x484848u);
    device->GetRenderState(gfx::RS_LIGHTING, &v);
    EXPECT_EQ(v, 1u);

    // In play the view looks along z from the camera distance, raised as it zooms out.
    struct Case {
        GameState state;
        float height;
    } cases[] = {{GameState::Playing, (-168.0f + 220.0f) * -0.15f}, {GameState::Menu, 0.0f}};
    for (const Case& c : cases) {
        app.state = c.state;
        app.SetupCamera();
        gfx::Matrix view;
        gfx::Matrix projection;
        device->GetTransform(gfx::TS_VIEW, &view);
        device->GetTransform(gfx::TS_PROJECTION, &projection);
        const gfx::Vec3 target(0.0f, c.height, 0.0f);
        gfx::Vec3 seen;
        gfx::Vec3TransformCoord(&seen, &target, &view);
        EXPECT_NEAR(seen.x, 0.0f, 1e-4f);
        EXPECT_NEAR(seen.y, 0.0f, 1e-4f);
        EXPECT_NEAR(seen.z, 168.0f, 1e-3f);
        // A quarter-turn field of view at 4:3.
        EXPECT_NEAR(projection.m[1][1], 1.0f / std::tan(3.14159265f / 8.0f), 1e-4f);
        EXPECT_NEAR(projection.m[0][0], projection.m[1][1] * 0.75f, 1e-4f);
    }
    app.state = GameState::Starting;
}

// The game as it starts: a window offscreen, the GL device, the generated data, up to the menu.
class OffscreenStartTest : public InitTest {
public:
    void SetUp() override {
        InitTest::SetUp();
        saved_mode_index_ = g_gameApp.mode_index;
    }
    void TearDown() override {
        g_gameApp.mode_index = saved_mode_index_;  // later windows open in the mode they expect
        g_gameApp.ReleaseDevice();
        g_gameApp.ReleaseWindow();
        window::ShutdownVideo();
        window::RegisterWindow(nullptr, nullptr);
        window::ClearMessages();
        InitTest::TearDown();
    }

private:
    int saved_mode_index_ = 0;
};

TEST_F(OffscreenStartTest, ReachesTheMenuFromAFullLoadingBar) {
    // Two seconds a frame: each splash picture passes in a frame, so that few full pictures are drawn.
    clock.step = 2.0;
    os::SetBaseFolder(KORVALINTH_GAME_DIR);
    GameApp& app = g_gameApp;
    app.fade_started = false;
    g_loadingFadeLevel = 255.0f;
    // The smallest mode of the list (a later entry than the first, which means no choice): the software
    // renderer of the sanitizer run fills every pixel of the ten loading frames.
    ASSERT_EQ(app.BuildDisplayModeList(), 0);
    for (int i = 1; i < app.mode_count; ++i) {
        if (std::string(app.mode_names[i]) == "640x480") {
            app.mode_index = i;
            break;
        }
    }
    ASSERT_EQ(app.Create(false), 0);
    ASSERT_EQ(app.current_mode.width, 640u);
    ASSERT_TRUE(app.InitGame());
    EXPECT_EQ(os::MessageBoxCount(), boxes);

    // The last loading step is on screen: the bar is filled to its right end.
    gfx::Image shot;
    ASSERT_TRUE(app.device->ReadBackBuffer(&shot.width, &shot.height, nullptr));
    shot.pixels.resize(std::size_t(shot.width) * shot.height);
    ASSERT_TRUE(app.device->ReadBackBuffer(&shot.width, &shot.height, shot.pixels.data()));
    gfx::SavePng((fs::current_path() / "startup_loading.png").c_str(), shot);  // to look at
    const float w = static_cast<float>(shot.width), h = static_cast<float>(shot.height);
    const float sx = w / 1024.0f, sy = h / 768.0f;
    const int bar_x = static_cast<int>((w - 256.0f * sx) * 0.52f + 240.0f * sx);
    const int bar_y = static_cast<int>((h - 32.0f * sy) * 0.6f + 16.0f * sy);
    const std::uint32_t p = shot.pixels[std::size_t(bar_y) * shot.width + bar_x];
    const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    EXPECT_GT(g, r + 40);  // the green of the filled bar, not the grey-blue of the empty one
    EXPECT_GT(g, b + 40);

    for (int pass = 0; pass < 50 && app.state != GameState::Menu; ++pass) {
        app.IdlePass();
    }
    EXPECT_EQ(app.state, GameState::Menu);
    EXPECT_EQ(os::MessageBoxCount(), boxes);

    // The exit page's confirm: the window goes, and with it everything start-up made.
    app.quit_requested = true;
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(g_textFont, nullptr);
    EXPECT_EQ(g_graphics2D.font_texture, nullptr);
}

}  // namespace
