#include <SDL.h>

#include <string>
#include <vector>

#include "app/level_flow.h"
#include "app_fixture.h"
#include "engine/graphics2d.h"
#include "platform/gfx/texture.h"
#include "platform/os/paths.h"
#include "platform/window/window.h"

namespace {

// Decodes so far of every picture that keeps its file.
std::uint32_t KeptPictureDecodes() {
    const Graphics2D& g = g_graphics2D;
    std::uint32_t decodes = 0;
    const auto add = [&decodes](const gfx::Texture* t) {
        EXPECT_TRUE(t != nullptr && t->HasSource());
        decodes += t != nullptr ? t->SourceDecodes() : 0;
    };
    add(g.base);
    add(g.base_1);
    for (const gfx::Texture* t : g.planes) {
        add(t);
    }
    for (const gfx::Texture* t : g.backgrounds) {
        add(t);
    }
    for (const auto& pack : g.level_pictures) {
        for (const gfx::Texture* t : pack) {
            add(t);
        }
    }
    return decodes;
}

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

// The level's base, plane and background pictures are decoded as the level starts and again as play
// resumes after a long pause, those of the menu pages and other levels not at all, and no frame of play
// decodes one.
TEST_F(StartupTest, ALevelDecodesItsPicturesAtItsStartAndNotInPlay) {
    const std::string base = os::BaseFolder();
    os::SetBaseFolder(KORVALINTH_GAME_DIR);
    ASSERT_EQ(g_gameApp.Create(false), 0);
    ASSERT_TRUE(g_gameApp.InitGame());
    EXPECT_EQ(KeptPictureDecodes(), 0u);
    g_gameApp.state = GameState::Menu;
    StartLevel();
    ASSERT_EQ(g_gameApp.state, GameState::Playing);
    const std::uint32_t at_start = KeptPictureDecodes();
    EXPECT_GE(at_start, 3u);  // base, plane and one or two background pictures
    EXPECT_LE(at_start, 4u);
    for (int frame = 1; frame <= 20; ++frame) {
        FrameAt(10.0 + 0.02 * frame);
    }
    EXPECT_EQ(g_gameApp.state, GameState::Playing);
    EXPECT_EQ(KeptPictureDecodes(), at_start);

    // A pause long enough for the device to let the level's pictures go: play resumes with them
    // decoded again before its first frame.
    g_gameApp.TogglePause();
    ASSERT_EQ(g_gameApp.state, GameState::Paused);
    for (std::uint32_t i = 0; i <= gfx::kIdlePresentsBeforeRelease; ++i) {
        g_gameApp.device->Present();
    }
    g_gameApp.TogglePause();
    ASSERT_EQ(g_gameApp.state, GameState::Playing);
    const std::uint32_t at_resume = KeptPictureDecodes();
    EXPECT_GT(at_resume, at_start);
    for (int frame = 1; frame <= 5; ++frame) {
        FrameAt(20.0 + 0.02 * frame);
    }
    EXPECT_EQ(KeptPictureDecodes(), at_resume);
    g_gameApp.quit_requested = true;  // the game lets its pictures go before the device goes
    EXPECT_EQ(g_gameApp.Run(), 0);
    os::SetBaseFolder(base);
}

}  // namespace
