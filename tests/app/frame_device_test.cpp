#include <string>

#include "app/frame_cache.h"
#include "app_fixture.h"
#include "engine/graphics2d.h"
#include "frontend/menu.h"
#include "platform/gfx/null_device.h"
#include "platform/input/key_codes.h"
#include "platform/window/window.h"

namespace {

class FrameDeviceTest : public AppTest {
public:
    void SetUp() override {
        AppTest::SetUp();
        d3d = new gfx::NullDirect3D;
        gfx::PresentParameters params;
        params.back_buffer_width = 1024;
        params.back_buffer_height = 768;
        gfx::Device* made = nullptr;
        ASSERT_EQ(d3d->CreateDevice(0, gfx::DEVTYPE_HAL, nullptr, gfx::CREATE_MIXED_VERTEXPROCESSING, &params,
                                    &made),
                  0);
        device = d3d->last_device;
        g_gameApp.direct3d = d3d;
        g_gameApp.device = made;
    }
    void TearDown() override {
        // A device rebuilt by a frame loads the 2-D textures and the sprite again.
        g_frameCache.Release();
        g_graphics2D.ReleaseTextures();
        g_gameApp.ReleaseDevice();
        AppTest::TearDown();
    }
    gfx::NullDirect3D* d3d = nullptr;
    gfx::NullDevice* device = nullptr;
};

TEST_F(FrameDeviceTest, EachFrameClearsToBlackRunsOneSceneAndPresents) {
    FrameAt(10.0);
    EXPECT_EQ(g_gameApp.state, GameState::LoadingFade);
    EXPECT_EQ(device->clear_count, 1u);
    EXPECT_EQ(device->last_clear_color, 0xFF000000u);
    EXPECT_EQ(device->scene_count, 1u);
    EXPECT_EQ(device->present_count, 1u);
    EXPECT_EQ(device->reset_count, 0u);
}

TEST_F(FrameDeviceTest, AResettableDeviceIsResetInTheFrameAndTheLoopStopsSleeping) {
    g_gameApp.device_lost = true;
    device->cooperative_level = gfx::ERR_DEVICENOTRESET;
    FrameAt(10.0);
    EXPECT_EQ(device->reset_count, 1u);
    EXPECT_FALSE(g_gameApp.device_lost);
    EXPECT_TRUE(g_gameApp.active);
    // One black frame after the reset, then the frame itself.
    EXPECT_EQ(device->present_count, 2u);
}

TEST_F(FrameDeviceTest, ADeviceLostAtPresentMakesTheLoopSleepUntilItIsReset) {
    device->cooperative_level = gfx::ERR_DEVICELOST;
    device->reset_result = gfx::ERR_DEVICELOST;
    g_gameApp.state = GameState::Editor;
    FrameAt(10.0);
    EXPECT_TRUE(g_gameApp.device_lost);
    EXPECT_TRUE(g_gameApp.active);

    g_gameApp.previous_time = 10.0f;
    clock.seconds = 10.0;
    g_gameApp.IdlePass();
    EXPECT_NEAR(g_gameApp.frame_time, 0.1f, 1e-5f);

    device->reset_result = gfx::S_OK;
    device->cooperative_level = gfx::ERR_DEVICENOTRESET;
    FrameAt(20.0);
    EXPECT_FALSE(g_gameApp.device_lost);
}

// The display in use decides, not the choice the graphics page holds until the change is applied.
TEST_F(FrameDeviceTest, MouseMovesSetTheMenuPointerOnlyInAWindowOutsidePlay) {
    struct Case {
        GameState state;
        bool shown_in_window;
        bool chosen_window;
        bool moves;
    };
    const Case cases[] = {
        {GameState::Menu, true, true, true},     {GameState::Paused, true, true, true},
        {GameState::Playing, true, true, false}, {GameState::Menu, false, false, false},
        {GameState::Paused, true, false, true},  {GameState::Paused, false, true, false},
    };
    for (const Case& c : cases) {
        g_gameApp.state = c.state;
        g_gameApp.present_params.windowed = c.shown_in_window;
        g_gameApp.windowed = c.chosen_window;
        g_input.SetCursor(5, 5);
        g_gameApp.MsgProc(nullptr, window::WM_MOUSEMOVE, 0, window::MakeLong(320, 240));
        EXPECT_EQ(g_input.cursor_x, c.moves ? 320.0f : 5.0f)
            << static_cast<int>(c.state) << c.shown_in_window << c.chosen_window;
        EXPECT_EQ(g_input.cursor_y, c.moves ? 240.0f : 5.0f);
    }
}

// A window whose client area is not the back buffer's size (a window manager's choice) shows the picture
// scaled between bars: a mouse move maps through it, and back.
TEST_F(FrameDeviceTest, TheMenuPointerMapsThroughThePictureInTheWindow) {
    GameApp& app = g_gameApp;
    app.window = window::Window::Create("Korvalinth 2", 1280, 1024);
    ASSERT_NE(app.window, nullptr);
    app.present_params.back_buffer_width = 1024;
    app.present_params.back_buffer_height = 768;
    app.state = GameState::Menu;
    const struct {
        int x, y;
        float back_x, back_y;
    } cases[] = {{640, 512, 512.0f, 384.0f}, {0, 32, 0.0f, 0.0f}, {1280, 992, 1024.0f, 768.0f}};
    for (const auto& c : cases) {
        app.MsgProc(app.window, window::WM_MOUSEMOVE, 0, window::MakeLong(c.x, c.y));
        EXPECT_EQ(g_input.cursor_x, c.back_x) << c.x << "," << c.y;
        EXPECT_EQ(g_input.cursor_y, c.back_y) << c.x << "," << c.y;
        int x = 0, y = 0;
        app.BackBufferToClient(c.back_x, c.back_y, x, y);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
    }
    app.ReleaseWindow();
    window::ShutdownVideo();
}

// A display change keeps the pointer on the same spot of the menus and gives the mouse to the game
// wherever the system has no cursor to share it with: in play, in the editor and in full screen.
TEST_F(FrameDeviceTest, ADisplayChangeKeepsThePointerAndSetsTheMouseForTheNewDisplay) {
    GameApp& app = g_gameApp;
    ASSERT_EQ(app.BuildDisplayModeList(), 0);
    auto mode = [&](const char* name) {
        for (int i = 0; i < app.mode_count_16; ++i) {
            if (std::string(app.mode_names[i]) == name) {
                return i;
            }
        }
        return -1;
    };
    ASSERT_GE(mode("800x600"), 0);
    app.mode_index = mode("1024x768");
    app.windowed = true;
    app.RecreateDevice();
    const struct {
        bool windowed;
        GameState state;
        bool exclusive;
    } cases[] = {{true, GameState::Menu, false},
                 {true, GameState::Paused, false},
                 {true, GameState::Playing, true},
                 {true, GameState::Editor, true},
                 {false, GameState::Menu, true}};
    for (const auto& c : cases) {
        app.windowed = c.windowed;
        app.state = c.state;
        app.mode_index = mode("800x600");
        g_input.SetCursor(512, 384);
        app.RecreateDevice();
        EXPECT_EQ(mouse->exclusive, c.exclusive) << c.windowed << " " << static_cast<int>(c.state);
        EXPECT_EQ(g_input.cursor_x, 400.0f);
        EXPECT_EQ(g_input.cursor_y, 300.0f);

        app.mode_index = mode("1024x768");  // and back: the same spot again
        app.RecreateDevice();
        EXPECT_EQ(g_input.cursor_x, 512.0f);
        EXPECT_EQ(g_input.cursor_y, 384.0f);
    }
}

// A menu page whose one button starts play, and the continue button of the root page.
struct MenuPage {
    MenuPage() {
        Menu& m = *g_menu;
        page = m.AddElement("Page", nullptr, nullptr, ElementType::Button, 0, 0, 40, 1, true, nullptr);
        m.handles.continue_button =
            m.AddElement("Continue", nullptr, nullptr, ElementType::Button, 0, 0.1f, 35, 1, true, nullptr);
        m.ShowContinue(false);
        start = m.AddElement("Start", page, &StartPlay, ElementType::Button, 0, 0, 40, 1, true, nullptr);
    }
    static void StartPlay() { g_gameApp.state = GameState::Playing; }

    MenuElement* page = nullptr;
    MenuElement* start = nullptr;
};

TEST_F(FrameDeviceTest, PausingShowsTheRootPageWithContinue) {
    MenuPage page;
    g_menu->current_page = page.page;
    g_gameApp.state = GameState::Playing;
    keyboard->Press(DIK_ESCAPE);
    FrameAt(10.0);
    EXPECT_EQ(g_gameApp.state, GameState::Paused);
    EXPECT_EQ(g_menu->current_page, nullptr);
    EXPECT_TRUE(g_menu->handles.continue_button->visible);
    EXPECT_EQ(device->present_count, 1u);
}

TEST_F(FrameDeviceTest, StartingPlayFromTheMenuEndsTheFrameUnpresented) {
    MenuPage page;
    g_gameApp.state = GameState::Menu;
    g_menu->current_page = page.page;
    g_menu->keyboard_mode = true;
    page.start->highlighted = true;
    keyboard->Press(DIK_RETURN);
    FrameAt(10.0);
    EXPECT_EQ(g_gameApp.state, GameState::Playing);
    EXPECT_EQ(device->scene_count, 1u);
    EXPECT_EQ(device->present_count, 0u);
}

// A menu frame leaves the depth buffer out of its clear and clears it at its first model, once: here the
// builder plane, whose model is not loaded and so is drawn. Play and the editor clear it with the frame.
TEST_F(FrameDeviceTest, MenuFramesClearTheDepthBufferOnceAtTheirFirstModel) {
    g_gameApp.state = GameState::Menu;
    FrameAt(10.0);
    EXPECT_EQ(device->clear_count, 2u);
    EXPECT_TRUE(g_gameApp.depth_cleared);
    g_gameApp.ClearDepthOnce();
    EXPECT_EQ(device->clear_count, 2u);

    device->clear_count = 0;
    g_gameApp.state = GameState::Editor;
    g_gameApp.depth_cleared = false;
    FrameAt(11.0);
    EXPECT_TRUE(g_gameApp.depth_cleared);
    EXPECT_EQ(device->clear_count, 1u);
}

}  // namespace
