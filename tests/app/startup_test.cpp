#include <SDL.h>

#include "app_fixture.h"
#include "platform/window/window.h"

namespace {

class StartupTest : public AppTest {
public:
    void TearDown() override {
        g_gameApp.ReleaseDevice();
        g_gameApp.ReleaseWindow();
        window::ShutdownVideo();
        AppTest::TearDown();
    }
};

TEST_F(StartupTest, GameOpensItsWindowRunsAFrameAndClosesThroughTheWindow) {
    g_gameApp.active = false;
    ASSERT_EQ(g_gameApp.Create(false), 0);
    ASSERT_NE(g_gameApp.window, nullptr);
    int w = 0;
    int h = 0;
    g_gameApp.window->GetClientSize(w, h);
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(h, 768);
    EXPECT_STREQ(SDL_GetWindowTitle(g_gameApp.window->sdl_window()), "Korvalinth 2");
    EXPECT_FALSE(g_gameApp.active);

    g_gameApp.InitGame();
    EXPECT_TRUE(g_gameApp.active);
    EXPECT_NE(g_input.keyboard, nullptr);

    // The exit page's confirm: the next pass posts the close, the window's destruction ends the loop.
    g_gameApp.quit_requested = true;
    EXPECT_EQ(g_gameApp.Run(), 0);
    EXPECT_EQ(g_gameApp.state, GameState::LoadingFade);
    EXPECT_TRUE(window::IsWindowDestroyed(g_gameApp.window));
    EXPECT_EQ(g_input.keyboard, nullptr);
}

}  // namespace
