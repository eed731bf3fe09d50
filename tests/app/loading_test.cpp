// The loading picture and its bar, the splash sequence with and without a skip, and the loading fade.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/game_app.h"
#include "app/loading_screen.h"
#include "engine/graphics2d.h"
#include "engine/graphics2d_quads.h"
#include "engine/input_device.h"
#include "engine/input_fixture.h"
#include "engine/loading_picture.h"
#include "engine/query_timer.h"
#include "frontend/menu.h"
#include "loading_clock.h"
#include "platform/input/key_codes.h"

namespace {

class LoadingTest : public InputTest, public NullDeviceScope {
public:
    void SetUp() override {
        InputTest::SetUp();
        os::SetClock(&steps);
        ResetQueryTimerState();
        Open();
        MakeLoadingPicture();
        delete g_menu;  // the fade ends on the menu
        g_menu = new Menu;
    }
    void TearDown() override {
        Close();
        InputTest::TearDown();
    }
    // The filled part of the bar in the recorded quads: its width, -1 when none was drawn.
    int FilledBarWidth(const std::vector<SpriteQuad>& quads) const {
        for (const SpriteQuad& q : quads) {
            if (q.texture == g_graphics2D.load_bar && q.source.top == 32) {
                return q.source.right - q.source.left;
            }
        }
        return -1;
    }

    SteppingClock steps{0.02};
};

TEST_F(LoadingTest, BarFillsTwentyFiveAndAHalfTexelsPerStep) {
    struct Case {
        int step;
        int filled;
    } cases[] = {{0, -1}, {1, 25}, {3, 76}, {5, 128}, {9, 230}, {10, 256}};
    for (const Case& c : cases) {
        device->draws.clear();
        const uint32_t presents = device->present_count;
        ShowGameLoadingStep(c.step);
        EXPECT_EQ(device->present_count, presents + 1);
        EXPECT_EQ(device->last_clear_color, 0xFF000000u);
        auto quads = Quads();
        EXPECT_EQ(FilledBarWidth(quads), c.filled) << c.step;
        // Sky, picture, empty bar, (filled bar,) two logos, all at full brightness.
        ASSERT_EQ(quads.size(), c.filled < 0 ? 5u : 6u);
        EXPECT_EQ(quads[2].texture, g_graphics2D.load_bar);
        EXPECT_NEAR(quads[2].x, (1024.0f - 256.0f) * 0.52f, 1e-3f);
        EXPECT_NEAR(quads[2].y, (768.0f - 32.0f) * 0.6f, 1e-3f);
        EXPECT_EQ(quads.back().colour, 0xFFFFFFFFu);
    }
}

// Which screen each splash frame showed, and for how long.
struct Shown {
    const gfx::Texture* picture;
    double seconds;
};

class SplashTest : public LoadingTest {
public:
    std::vector<Shown> Play() {
        Graphics2D& g = g_graphics2D;
        g.splash_pictures[0] = MakeTexture(1024, 768);
        g.splash_pictures[1] = MakeTexture(512, 384);
        gfx::ImageInfo first{1024, 768};
        gfx::ImageInfo second{512, 384};
        std::vector<Shown> shown;
        double last_frame = steps.seconds;
        uint32_t draws = 0;
        // One frame per time read; the draws of a frame show one screen.
        auto previous = steps.on_read;
        steps.on_read = [&](double now) {
            if (previous) {
                previous(now);
            }
            if (device->draws.size() == draws) {
                return;
            }
            const gfx::Texture* t = device->draws[draws].texture;
            draws = static_cast<uint32_t>(device->draws.size());
            if (shown.empty() || shown.back().picture != t) {
                shown.push_back(Shown{t, 0.0});
            }
            shown.back().seconds += now - last_frame;
            last_frame = now;
        };
        g.PlaySplashSequence(1.0f, 1.0f, first, second);
        steps.on_read = nullptr;
        return shown;
    }
};

TEST_F(SplashTest, BothPicturesThenTheLoadingPicture) {
    auto shown = Play();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].picture, g_graphics2D.splash_pictures[1]);
    EXPECT_EQ(shown[1].picture, g_graphics2D.splash_pictures[0]);
    EXPECT_EQ(shown[2].picture, g_graphics2D.load_sky);
    EXPECT_NEAR(shown[0].seconds, 3.0, 0.1);
    EXPECT_NEAR(shown[1].seconds, 3.0, 0.1);
    EXPECT_NEAR(shown[2].seconds, 0.5, 0.05);
    // The second picture is half the screen's size and is stretched over it; the loading picture shows an
    // empty bar.
    auto quads = Quads();
    EXPECT_FLOAT_EQ(quads.front().width, 1024.0f);
    EXPECT_EQ(FilledBarWidth(quads), -1);
    // The loading picture fades in: its last frame is brighter than its first.
    const SpriteQuad* first_sky = nullptr;
    for (const SpriteQuad& q : quads) {
        if (q.texture == g_graphics2D.load_sky && first_sky == nullptr) {
            first_sky = &q;
        }
    }
    ASSERT_NE(first_sky, nullptr);
    EXPECT_LT(first_sky->colour, quads.back().colour);
}

TEST_F(SplashTest, AKeyPassesOverTheRemainingPictures) {
    // Space pressed one second into the first picture and held: it fades out, the other picture is not
    // shown, and the held key does not cut the loading picture's fade-in short.
    const double start = steps.seconds;
    steps.on_read = [&](double now) {
        if (now - start > 1.0) {
            keyboard->Press(DIK_SPACE);
        }
    };
    auto shown = Play();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].picture, g_graphics2D.splash_pictures[1]);
    EXPECT_NEAR(shown[0].seconds, 1.5, 0.1);
    EXPECT_EQ(shown[1].picture, g_graphics2D.load_sky);
    EXPECT_NEAR(shown[1].seconds, 0.5, 0.05);
}

TEST_F(SplashTest, NoPictureShowsNothing) {
    gfx::ImageInfo none;
    g_graphics2D.PlaySplashSequence(1.0f, 1.0f, none, none);
    EXPECT_EQ(device->present_count, 0u);
}

TEST_F(LoadingTest, FadeDarkensTheFullBarAndOpensTheMenu) {
    GameApp& app = g_gameApp;
    app.state = GameState::Starting;
    app.fade_started = false;
    app.current_player = 0;
    g_loadingFadeLevel = 255.0f;

    // A long first frame counts as none.
    app.frame_time = 5.0f;
    app.Frame();
    EXPECT_EQ(app.state, GameState::LoadingFade);
    EXPECT_EQ(g_loadingFadeLevel, 255.0f);

    for (int frame = 1; frame <= 8; ++frame) {
        device->draws.clear();
        app.frame_time = 0.1f;
        app.Frame();
        if (frame < 8) {
            ASSERT_EQ(app.state, GameState::LoadingFade) << frame;
            auto quads = Quads();
            ASSERT_EQ(quads.size(), 5u);
            EXPECT_EQ(FilledBarWidth(quads), 256);
            const int grey = frame < 6 ? 255 - 50 * frame : 0;
            EXPECT_EQ(quads[0].colour, GreyColour(grey)) << frame;
        }
    }
    EXPECT_EQ(app.state, GameState::Menu);
    EXPECT_EQ(g_loadingFadeLevel, 0.0f);
    app.state = GameState::Starting;
    app.current_player = -1;
    app.fade_started = false;
    g_loadingFadeLevel = 255.0f;
}

}  // namespace
