/*
 * Feeds window messages straight into the app's MsgProc and checks the returned value, the active
 * flag and the frame clock, with no real window behind them. A spawn handler records what would
 * have been started, so links and exit requests can be compared as a list. The last test goes
 * through Run instead, to see the whole path from a quit request to the exit code.
 */
#include <string>
#include <vector>

#include "app_fixture.h"
#include "frontend/menu_actions.h"
#include "platform/os/paths.h"
#include "platform/os/shell.h"

namespace {

using namespace window;

class MessagesTest : public AppTest {
public:
    void SetUp() override {
        AppTest::SetUp();
        os::SetSpawnHandler([this](const std::vector<std::string>& argv) {
            // Only the last argument is kept, which is where the address stands; returning true
            // reports a successful start although nothing runs.
            started.push_back(argv.back());
            return true;
        });
        os::SetBaseFolder(std::string(KORVALINTH_FIXTURES) + "/app");
    }
    void TearDown() override {
        // The handler captures this fixture, so it must be gone before the fixture is destroyed.
        os::SetSpawnHandler(nullptr);
        os::SetBaseFolder("");
        AppTest::TearDown();
    }
    std::intptr_t Send(std::uint32_t message, std::uintptr_t wparam, std::intptr_t lparam = 0) {
        return g_gameApp.MsgProc(nullptr, message, wparam, lparam);
    }
    std::vector<std::string> started;
};

TEST_F(MessagesTest, ActivationAndMinimisingGateTheFrameLoop) {
    struct Case {
        std::uint32_t message;
        std::uintptr_t wparam;
        bool windowed;
        bool active_before;
        bool active_after;
        // Whether the message sets previous_time to the current clock.
        bool restarts_time;
    };
    const Case cases[] = {
        {WM_SIZE, SIZE_MINIMIZED, true, true, false, false},
        {WM_SIZE, SIZE_MAXHIDE, true, true, false, false},
        {WM_SIZE, SIZE_RESTORED, true, false, true, true},
        {WM_SIZE, SIZE_MAXIMIZED, false, false, true, true},
        {WM_ACTIVATE, WA_ACTIVE, true, false, true, true},
        {WM_ACTIVATE, WA_CLICKACTIVE, false, false, true, true},
        {WM_ACTIVATE, WA_ACTIVE | 0x10000, true, false, false, false},  // activated while minimised
        {WM_ACTIVATE, WA_INACTIVE, true, true, false, false},
        {WM_ACTIVATE, WA_INACTIVE, false, true, true, false},  // full screen keeps running
    };
    for (const Case& c : cases) {
        g_gameApp.present_params.windowed = c.windowed;
        g_gameApp.active = c.active_before;
        // Both values are reset for each case because g_gameApp outlives it. The 1 is a marker: a
        // restored window moves it to 42, a minimised one leaves it at 1.
        g_gameApp.previous_time = 1.0f;
        clock.seconds = 42.0;
        EXPECT_EQ(Send(c.message, c.wparam), 0);
        EXPECT_EQ(g_gameApp.active, c.active_after) << c.message << " " << c.wparam;
        EXPECT_EQ(g_gameApp.previous_time, c.restarts_time ? 42.0f : 1.0f) << c.message << " " << c.wparam;
    }
}

TEST_F(MessagesTest, FirstFrameAfterARestoreIsMeasuredFromTheRestore) {
    g_gameApp.state = GameState::Editor;
    clock.seconds = 10.0;
    g_gameApp.IdlePass();
    Send(WM_SIZE, SIZE_MINIMIZED);
    clock.seconds = 70.0;
    Send(WM_SIZE, SIZE_RESTORED);
    clock.seconds = 70.016;
    g_gameApp.IdlePass();
    // 70.016 - 70 gives 0.016; measured from the last frame at 10 it would be 60.016.
    EXPECT_NEAR(g_gameApp.frame_time, 0.016f, 1e-4f);
}

TEST_F(MessagesTest, SystemCommandsAreSwallowedAndThePictureLinkOpensTheWebsite) {
    for (std::uintptr_t command : {SC_SIZE, SC_MOVE, SC_MAXIMIZE, SC_KEYMENU}) {
        EXPECT_EQ(Send(WM_SYSCOMMAND, command), 1);
    }
    EXPECT_EQ(Send(WM_SYSCOMMAND, 0xF060), 0);  // close goes on to the default handling
    EXPECT_EQ(Send(WM_COMMAND, kCommandImageLink), 1);
    // Comparing the whole list also shows that the system commands above started nothing.
    EXPECT_EQ(started, (std::vector<std::string>{"https://example.org/website"}));
    EXPECT_EQ(Send(WM_COMMAND, 40008), 0);
}

TEST_F(MessagesTest, QuitRequestClosesDestroysAndEndsTheLoopWithZero) {
    // Set before Run, so the loop has to end by itself for the checks below to be reached.
    g_gameApp.quit_requested = true;
    g_gameApp.state = GameState::LoadingFade;
    EXPECT_EQ(g_gameApp.Run(), 0);
    // The destroy message ran the clean-up (input released) and the two exit requests.
    EXPECT_EQ(g_input.keyboard, nullptr);
    EXPECT_EQ(g_input.mouse, nullptr);
    EXPECT_EQ(started, (std::vector<std::string>{"https://example.org/play"}));
}

}  // namespace
