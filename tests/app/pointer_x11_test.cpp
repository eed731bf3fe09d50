// The menu pointer and the system's pointer across display changes, on an X server of the test's own with
// no window manager: the game's window and mouse are SDL's, the device is the null one.
// gtest first: Xlib's macros (None, Bool) would rename its types.
#include <gtest/gtest.h>
// clang-format off
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
// clang-format on
#include <string>

#include "app/frame_cache.h"
#include "app_fixture.h"
#include "engine/graphics2d.h"
#include "platform/gfx/null_device.h"
#include "platform/os/message_box.h"
#include "platform/os/paths.h"
#include "platform/window/window.h"
#include "x_server.h"

namespace {

class PointerOnX : public AppTest {
public:
    void SetUp() override {
        AppTest::SetUp();
        base_ = os::BaseFolder();
        if (!OwnXServer::Installed()) {
            GTEST_SKIP() << "no Xvfb";
        }
        ASSERT_FALSE(server_.Start().empty()) << "Xvfb did not start";
        mouse_ = XOpenDisplay(nullptr);
        ASSERT_NE(mouse_, nullptr);
        os::SetMessageBoxesVisible(false);
        os::SetBaseFolder(KORVALINTH_GAME_DIR);
        auto* d3d = new gfx::NullDirect3D;
        d3d->desktop = gfx::DisplayMode{1280, 1024, 60, gfx::FMT_X8R8G8B8};
        GameApp& app = g_gameApp;
        app.direct3d = d3d;
        app.windowed = true;
        app.mode_index = 0;  // the 1024 x 768 default
        ASSERT_EQ(app.Create(false), 0);
        ASSERT_EQ(app.current_mode.width, 1024u);
        g_input.Create(app.window);
        app.active = true;
        app.state = GameState::Paused;
        g_input.SetMouseMode(false);
    }
    void TearDown() override {
        GameApp& app = g_gameApp;
        g_frameCache.Release();
        g_graphics2D.ReleaseTextures();
        app.ReleaseDevice();
        g_input.ReleaseMouse();
        g_input.ReleaseKeyboard();
        app.ReleaseWindow();
        window::ShutdownVideo();
        if (mouse_ != nullptr) {
            XCloseDisplay(mouse_);
        }
        server_.Stop();
        os::SetBaseFolder(base_);
        os::SetMessageBoxesVisible(true);
        AppTest::TearDown();
    }

    // The window's client origin on the screen, as the server has it.
    void ClientOrigin(int& x, int& y) {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        ASSERT_TRUE(SDL_GetWindowWMInfo(g_gameApp.window->sdl_window(), &info));
        XSync(info.info.x11.display, False);
        ::Window child = 0;
        XTranslateCoordinates(info.info.x11.display, info.info.x11.window,
                              DefaultRootWindow(info.info.x11.display), 0, 0, &x, &y, &child);
    }
    // The player's mouse, seen from a connection of its own: moved to a screen pixel, then the game's
    // messages are handled until the menu pointer stops changing.
    void MoveMouseTo(int x, int y) {
        XWarpPointer(mouse_, 0, DefaultRootWindow(mouse_), 0, 0, 0, 0, x, y);
        XSync(mouse_, False);
        HandleMessages();
    }
    void HandleMessages() {
        for (int quiet = 0, round = 0; quiet < 5 && round < 400; ++round) {
            const float before_x = g_input.cursor_x, before_y = g_input.cursor_y;
            window::Message message;
            while (window::PeekMessage(message)) {
                window::DispatchMessage(message);
            }
            quiet = before_x == g_input.cursor_x && before_y == g_input.cursor_y ? quiet + 1 : 0;
            SDL_Delay(5);
        }
    }
    void PointerOnScreen(int& x, int& y) {
        ::Window root = 0, child = 0;
        int wx = 0, wy = 0;
        unsigned mask = 0;
        XQueryPointer(mouse_, DefaultRootWindow(mouse_), &root, &child, &x, &y, &wx, &wy, &mask);
    }
    int Mode(const char* name) {
        for (int i = 0; i < g_gameApp.mode_count_16; ++i) {
            if (std::string(g_gameApp.mode_names[i]) == name) {
                return i;
            }
        }
        return -1;
    }

private:
    OwnXServer server_;
    Display* mouse_ = nullptr;
    std::string base_;
};

TEST_F(PointerOnX, ThePointerStandsWhereTheMouseIsAfterEveryDisplayChange) {
    GameApp& app = g_gameApp;
    int ox = 0, oy = 0;
    ClientOrigin(ox, oy);
    ASSERT_EQ(ox, 128);
    ASSERT_EQ(oy, 128);

    // Over a paused game the graphics page asks before it applies full screen: the picture is still in
    // the window, and the pointer still follows the mouse there, not the mouse's counts.
    app.windowed = false;
    MoveMouseTo(ox + 300, oy + 200);
    EXPECT_EQ(g_input.cursor_x, 300.0f);
    EXPECT_EQ(g_input.cursor_y, 200.0f);
    app.PollInput();
    EXPECT_EQ(g_input.cursor_x, 300.0f);
    EXPECT_EQ(g_input.cursor_y, 200.0f);

    // Full screen shows the 1024 x 768 picture at 1280 x 960 between bars 32 pixels high: the system
    // pointer is put under the game's, and the mouse is the game's own.
    app.state = GameState::Menu;
    app.RecreateDevice();
    int x = 0, y = 0;
    PointerOnScreen(x, y);
    EXPECT_EQ(x, 375);
    EXPECT_EQ(y, 32 + 250);
    EXPECT_TRUE(SDL_GetRelativeMouseMode());

    // 800 x 600 full screen: the menus scale with the back buffer, and the pointer keeps its spot on them.
    app.mode_index = Mode("800x600");
    ASSERT_GE(app.mode_index, 0);
    app.RecreateDevice();
    EXPECT_FLOAT_EQ(g_input.cursor_x, 300.0f * 800.0f / 1024.0f);
    EXPECT_FLOAT_EQ(g_input.cursor_y, 200.0f * 600.0f / 768.0f);
    PointerOnScreen(x, y);
    EXPECT_EQ(x, 375);
    EXPECT_EQ(y, 32 + 250);

    // Back to a 1024 x 768 window: the pointer is on the same spot of the picture, with the system's under
    // it, and the mouse is shared again.
    app.windowed = true;
    app.mode_index = Mode("1024x768");
    app.RecreateDevice();
    ClientOrigin(ox, oy);
    EXPECT_EQ(ox, 128);
    EXPECT_EQ(oy, 128);
    EXPECT_EQ(g_input.cursor_x, 300.0f);
    EXPECT_EQ(g_input.cursor_y, 200.0f);
    PointerOnScreen(x, y);
    EXPECT_EQ(x, ox + 300);
    EXPECT_EQ(y, oy + 200);
    EXPECT_FALSE(SDL_GetRelativeMouseMode());
    MoveMouseTo(ox + 500, oy + 400);
    EXPECT_EQ(g_input.cursor_x, 500.0f);
    EXPECT_EQ(g_input.cursor_y, 400.0f);
}

}  // namespace
