/*
 * Checks how a measured frame length becomes the one the game uses. SmoothFrameTime keeps recent
 * lengths in g_frameSmoothing, and their average limits a long frame during play; IdlePass
 * measures the length from the clock and previous_time, and UpdateFrameRate derives it from a
 * count of frames. The smoothing state is global and carries over between calls, so what was fed
 * earlier decides each result.
 */
#include <cmath>

#include "app_fixture.h"

namespace {

class SmoothingTest : public AppTest {
public:
    // The returned lengths are dropped: only the samples left behind in g_frameSmoothing matter to
    // the callers.
    void Feed(int n, float length, GameState state = GameState::Playing) {
        for (int i = 0; i < n; ++i) {
            SmoothFrameTime(length, state);
        }
    }
};

TEST_F(SmoothingTest, LongFramesByState) {
    struct Case {
        const char* what;
        GameState state;
        int sampled_before;  // 10 ms frames sampled first (in Playing)
        float frame;
        float expected;
        bool sampled;
    };
    const Case cases[] = {
        {"playing, eight sampled: clamped to 1.8 x average", GameState::Playing, 8, 0.05f, 0.018f, false},
        {"playing, seven sampled: never clamped", GameState::Playing, 7, 0.05f, 0.05f, true},
        {"playing, within the limit", GameState::Playing, 10, 0.017f, 0.017f, true},
        {"menu: passes unchanged, not sampled", GameState::Menu, 10, 0.05f, 0.05f, false},
        {"paused: passes unchanged, not sampled", GameState::Paused, 10, 0.05f, 0.05f, false},
        {"editor: neither", GameState::Editor, 10, 0.05f, 0.05f, false},
        {"starting: neither", GameState::Starting, 10, 0.005f, 0.005f, false},
        {"loading fade: neither", GameState::LoadingFade, 10, 0.005f, 0.005f, false},
        {"short frame: used, not sampled", GameState::Playing, 10, 0.002f, 0.002f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs an empty ring, or samples from the case before would count towards the
        // eight that switch the clamp on.
        g_frameSmoothing = FrameTimeSmoothing{};
        Feed(c.sampled_before, 0.01f);
        const FrameTimeSmoothing before = g_frameSmoothing;
        EXPECT_NEAR(SmoothFrameTime(c.frame, c.state), c.expected, 1e-6f);
        // The sum alone could miss a sample that replaces an equal one in a full ring, so the
        // position is compared too.
        bool changed = g_frameSmoothing.sum != before.sum || g_frameSmoothing.position != before.position;
        EXPECT_EQ(changed, c.sampled);
    }
}

TEST_F(SmoothingTest, AverageIsTheMeanOfTheLastTenSamples) {
    Feed(3, 0.01f);
    EXPECT_NEAR(g_frameSmoothing.average, 0.01f, 1e-7f);
    // 0.015 stays under the limit of 1.8 x 0.01 = 0.018, so these frames are sampled unclamped and
    // push out the first three.
    Feed(10, 0.015f);
    EXPECT_NEAR(g_frameSmoothing.average, 0.015f, 1e-6f);
    EXPECT_EQ(g_frameSmoothing.count, 10);
    // Five faster frames replace five of the ring's ten.
    Feed(5, 0.01f);
    EXPECT_NEAR(g_frameSmoothing.average, 0.0125f, 1e-6f);
    // A long frame then counts as exactly 1.8 times that.
    EXPECT_NEAR(SmoothFrameTime(1.0f, GameState::Playing), 0.0225f, 1e-6f);
}

TEST_F(SmoothingTest, IdlePassMeasuresFromThePreviousFrame) {
    // In the editor lengths pass unsmoothed, so frame_time shows the raw difference, 10.25 - 10 =
    // 0.25.
    g_gameApp.state = GameState::Editor;
    g_gameApp.previous_time = 10.0f;
    clock.seconds = 10.25;
    g_gameApp.IdlePass();
    EXPECT_NEAR(g_gameApp.frame_time, 0.25f, 1e-5f);
    EXPECT_FLOAT_EQ(g_gameApp.previous_time, 10.25f);

    // An inactive application measures nothing and runs no frame.
    g_gameApp.active = false;
    clock.seconds = 11.0;
    g_gameApp.IdlePass();
    EXPECT_FLOAT_EQ(g_gameApp.previous_time, 10.25f);
}

TEST_F(SmoothingTest, ALostDeviceSleepsBeforeEachIdlePass) {
    g_gameApp.state = GameState::Editor;
    g_gameApp.device_lost = true;
    g_gameApp.previous_time = 10.0f;
    // The clock stands at previous_time, so the 0.1 s measured below can come only from the sleep.
    clock.seconds = 10.0;
    g_gameApp.IdlePass();
    EXPECT_NEAR(g_gameApp.frame_time, 0.1f, 1e-5f);
}

TEST_F(SmoothingTest, FrameRateSetsTheFrameTimeAboutOnceASecond) {
    // 51 frames counted over 1.02 s after the count restarts.
    float fps = 0.0f;
    clock.seconds = 100.0;
    g_gameApp.UpdateFrameRate();
    for (int i = 1; i <= 51; ++i) {
        clock.seconds = 100.0 + i * 0.02;
        fps = g_gameApp.UpdateFrameRate();
    }
    // 51 / 1.02 = 50 frames a second, which makes the frame time 0.02 s.
    EXPECT_NEAR(fps, 50.0f, 0.01f);
    EXPECT_NEAR(g_gameApp.frame_time, 1.0f / fps, 1e-6f);
}

}  // namespace
