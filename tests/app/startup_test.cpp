#include <SDL.h>

#include <vector>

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

    // The window starts with one black frame.
    ASSERT_NE(g_gameApp.device, nullptr);
    std::uint32_t bw = 0;
    std::uint32_t bh = 0;
    ASSERT_TRUE(g_gameApp.device->ReadBackBuffer(&bw, &bh, nullptr));
    EXPECT_EQ(bw, 1024u);
    EXPECT_EQ(bh, 768u);
    std::vector<std::uint32_t> pixels(std::size_t{bw} * bh);
    ASSERT_TRUE(g_gameApp.device->ReadBackBuffer(&bw, &bh, pixels.data()));
    for (std::size_t i = 0; i < pixels.size(); i += 997) {
        ASSERT_EQ(pixels[i], 0xFF000000u) << i;
    }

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
