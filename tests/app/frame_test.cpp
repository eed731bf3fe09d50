/*
 * Runs the game one frame at a time under a controlled clock, keyboard and mouse, then checks the
 * state, camera, score and input left behind. A test writes the starting state straight into
 * globals such as g_gameApp, g_currentGame and g_input, presses or moves something, and runs a
 * frame at a chosen time. Some call IdlePass, or PollInput followed by UpdateMouseLook, to reach
 * one part directly. Because the globals and the key repeat state outlive a frame, loops over
 * cases put back what the previous case could have changed. The fixed step test at the top needs
 * only a local variable.
 */
#include <cstring>
#include <vector>

#include "app/level_flow.h"
#include "app_fixture.h"
#include "platform/input/key_codes.h"
#include "play/world/playfield_frame.h"

namespace {

// A long frame gives full 0.02 steps and then the remainder: 0.07 becomes three steps of 0.02 and
// one of 0.01. A frame of exactly 0.02 leaves no empty step behind it, yet a frame of zero still
// runs its body once, with a time of 0.
TEST(FixedSteps, FramesAreCutIntoStepsOfAtMostTwentyMilliseconds) {
    struct Case {
        float frame;
        std::vector<float> steps;
    };
    const Case cases[] = {
        {0.07f, {0.02f, 0.02f, 0.02f, 0.01f}},
        {0.05f, {0.02f, 0.02f, 0.01f}},
        {0.02f, {0.02f}},
        {0.013f, {0.013f}},
        {0.0f, {0.0f}},
    };
    for (const Case& c : cases) {
        float frame_time = c.frame;
        std::vector<float> seen;
        // The body takes no argument: RunFixedSteps writes the length of the current step into
        // frame_time itself, so the lambda reads it through its reference capture.
        RunFixedSteps(frame_time, [&] { seen.push_back(frame_time); });
        ASSERT_EQ(seen.size(), c.steps.size()) << c.frame;
        for (std::size_t i = 0; i < seen.size(); ++i) {
            EXPECT_NEAR(seen[i], c.steps[i], 1e-6f) << c.frame << " step " << i;
        }
        // The whole frame time must be back afterwards, bit for bit, for code that runs after the
        // steps and still reads the variable.
        EXPECT_EQ(frame_time, c.frame);
    }
}

class FrameTest : public AppTest {};

// Mouse mode is switched on first, so that the released mouse after the frame is the work of the
// frame and not the starting value. The second frame, 20 ms later, shows that the fade outlasts a
// single frame.
TEST_F(FrameTest, FirstFrameStartsTheLoadingFade) {
    g_input.SetMouseMode(true);
    FrameAt(10.0);
    EXPECT_EQ(g_gameApp.state, GameState::LoadingFade);
    EXPECT_FALSE(mouse->exclusive);  // menu mouse mode
    FrameAt(10.02);
    EXPECT_EQ(g_gameApp.state, GameState::LoadingFade);
}

// Escape stays down for 62 frames of 10 ms. It acts at frame 0, again after 0.51 s at frame 51,
// then 0.06 s later at frame 57. Three toggles starting from Playing end in Paused.
TEST_F(FrameTest, HoldingEscapeTogglesAtThePressThenRepeats) {
    g_gameApp.state = GameState::Playing;
    g_cameraYaw = 0.3f;
    g_cameraDistance = -200.0f;
    keyboard->Press(DIK_ESCAPE);
    std::vector<int> toggles;
    GameState last = g_gameApp.state;
    for (int f = 0; f < 62; ++f) {
        FrameAt(10.0 + f * 0.01);
        if (g_gameApp.state != last) {
            toggles.push_back(f);
            last = g_gameApp.state;
        }
        if (f == 0) {
            EXPECT_EQ(g_gameApp.state, GameState::Paused);
            EXPECT_EQ(g_pausedCamera.yaw, 0.3f);
            EXPECT_EQ(g_pausedCamera.distance, -200.0f);
            EXPECT_FALSE(mouse->exclusive);
            // The paused camera is given back on resume, whatever happened meanwhile.
            g_cameraYaw = 1.0f;
        }
        if (f == 51) {
            EXPECT_EQ(g_gameApp.state, GameState::Playing);
            EXPECT_EQ(g_cameraYaw, 0.3f);
            EXPECT_TRUE(mouse->exclusive);
        }
    }
    EXPECT_EQ(toggles, (std::vector<int>{0, 51, 57}));
    EXPECT_EQ(g_gameApp.state, GameState::Paused);
}

TEST_F(FrameTest, PauseKeysByState) {
    struct Case {
        GameState from;
        int key;
        GameState to;
    };
    const Case cases[] = {
        {GameState::Playing, DIK_P, GameState::Paused},
        {GameState::Editor, DIK_PAUSE, GameState::Paused},
        {GameState::Paused, DIK_ESCAPE, GameState::Playing},
        {GameState::Menu, DIK_ESCAPE, GameState::Menu},
        {GameState::LoadingFade, DIK_P, GameState::LoadingFade},
    };
    for (const Case& c : cases) {
        // Each case runs at the same clock time, 30.0, so without this reset a key held in the
        // case before could count as still repeating and its press would be swallowed.
        ResetInputRepeatState();
        keyboard->ReleaseAll();
        keyboard->Press(c.key);
        g_gameApp.state = c.from;
        FrameAt(30.0);
        EXPECT_EQ(g_gameApp.state, c.to) << static_cast<int>(c.from) << " key " << c.key;
    }
}

// The target distance is negative and runs from -190, nearest, to -300, farthest. Keys and wheel
// are both pushed past an end to show that they stop exactly on it.
TEST_F(FrameTest, ZoomKeysAndWheelKeepTheTargetInRange) {
    g_gameApp.state = GameState::Menu;
    keyboard->Press(DIK_MINUS);
    FrameAt(10.0);
    EXPECT_EQ(g_cameraTargetDistance, -193.0f);
    for (int i = 0; i < 10; ++i) {
        // Clearing the repeat state turns the key that is still held into a new press, so each
        // pass zooms one more step without waiting for the repeat delay.
        ResetInputRepeatState();
        FrameAt(11.0 + i);
    }
    EXPECT_EQ(g_cameraTargetDistance, -300.0f);

    keyboard->ReleaseAll();
    keyboard->Press(DIK_EQUALS);
    for (int i = 0; i < 10; ++i) {
        ResetInputRepeatState();
        FrameAt(30.0 + i);
    }
    EXPECT_EQ(g_cameraTargetDistance, -190.0f);
    keyboard->ReleaseAll();

    // The wheel moves the target only in play; elsewhere (full screen) its movement waits.
    g_gameApp.present_params.windowed = false;
    // A movement of -120 is stored as -180, one and a half times as much. The first frame in play
    // applies a tenth of that, -190 - 18 = -208, and clears the stored value.
    mouse->Move(0, 0, -120);
    FrameAt(50.0);
    EXPECT_EQ(g_cameraTargetDistance, -190.0f);
    EXPECT_EQ(g_input.wheel, -180.0f);
    g_gameApp.state = GameState::Playing;
    FrameAt(50.02);
    EXPECT_EQ(g_cameraTargetDistance, -208.0f);
    EXPECT_EQ(g_input.wheel, 0.0f);
    // Stored as -1800, this asks for -208 - 180 = -388, which is held at -300.
    mouse->Move(0, 0, -1200);
    FrameAt(50.04);
    EXPECT_EQ(g_cameraTargetDistance, -300.0f);
}

// The state to resume is decided by where the pause began together with editor_enabled: only a
// pause made in the editor, with the editor enabled, returns there. With the editor disabled, even
// a pause made in Editor resumes as Playing.
TEST_F(FrameTest, ResumingFromPauseReturnsToWherePauseBegan) {
    struct Case {
        int editor_enabled;
        GameState paused_in;
        std::int32_t camera_intro;
        GameState resumed;
    };
    // A game paused between two balls or at game over has no ball, intro or countdown: it still
    // resumes as a game, not in the editor.
    const Case cases[] = {
        {0, GameState::Playing, 0, GameState::Playing}, {1, GameState::Playing, 0, GameState::Playing},
        {1, GameState::Playing, 2, GameState::Playing}, {1, GameState::Editor, 0, GameState::Editor},
        {0, GameState::Editor, 0, GameState::Playing},
    };
    for (const Case& c : cases) {
        g_gameApp.editor_enabled = c.editor_enabled;
        g_currentGame.camera_intro = c.camera_intro;
        g_currentGame.end_countdown = 0.0f;
        g_gameApp.state = c.paused_in;
        g_gameApp.TogglePause();
        ASSERT_EQ(g_gameApp.state, GameState::Paused);
        g_gameApp.TogglePause();
        EXPECT_EQ(g_gameApp.state, c.resumed) << c.editor_enabled << " " << static_cast<int>(c.paused_in);
    }
}

// The window's own messages, as the loop hands them over: minimised, some passes while down, restored.
TEST_F(FrameTest, MinimisingPausesPlayOnlyAndThePauseMenuShowsOnceRestored) {
    struct Case {
        GameState before;
        GameState after;
    };
    const Case cases[] = {
        {GameState::Playing, GameState::Paused},
        {GameState::Editor, GameState::Editor},
        {GameState::Menu, GameState::Menu},
        {GameState::Paused, GameState::Paused},
        {GameState::LoadingFade, GameState::LoadingFade},
    };
    // Local elements stand in for the menu's own, so the test can see whether the pause menu was
    // opened: that shows the continue button and sets current_page to null.
    MenuElement continue_button;
    MenuElement other_page;
    g_menu->handles.continue_button = &continue_button;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.before));
        g_gameApp.state = c.before;
        // Everything a case checks is first set to the opposite of an opened pause menu, so a
        // result left by an earlier case cannot pass for a new one.
        g_gameApp.active = true;
        g_gameApp.fade_started = false;
        continue_button.visible = false;
        g_menu->current_page = &other_page;
        g_input.SetMouseMode(c.before == GameState::Playing || c.before == GameState::Editor);
        g_cameraYaw = 0.25f;

        // The message alone only clears active; the state is compared after the next idle pass has
        // run while minimised.
        g_gameApp.MsgProc(nullptr, window::WM_SIZE, window::SIZE_MINIMIZED, 0);
        EXPECT_FALSE(g_gameApp.active);
        clock.seconds = 40.0;
        g_gameApp.IdlePass();
        EXPECT_EQ(g_gameApp.state, c.after);
        g_gameApp.MsgProc(nullptr, window::WM_SIZE, window::SIZE_RESTORED, 0);
        EXPECT_TRUE(g_gameApp.active);
        clock.seconds = 60.0;
        g_gameApp.IdlePass();

        EXPECT_EQ(g_gameApp.state, c.after);
        // Only play that was interrupted opens the pause menu. The case that was already Paused
        // keeps its state, but its button and page stay as they were set above.
        const bool paused_now = c.before == GameState::Playing;
        // The pause menu: its root page, with the continue button.
        EXPECT_EQ(continue_button.visible, paused_now);
        EXPECT_EQ(g_menu->current_page == nullptr, paused_now);
        if (paused_now) {
            EXPECT_FALSE(mouse->exclusive);
            EXPECT_EQ(g_pausedCamera.yaw, 0.25f);
        }
    }
    // The menu outlives this test while both elements are on its stack, so the pointers have to go
    // before the function returns.
    g_menu->handles.continue_button = nullptr;
    g_menu->current_page = nullptr;
}

// During the intro a held zoom key, the right button and the wheel are all tried at once, and none
// may move the camera. The wheel movement is kept, not dropped, and takes effect on the first
// frame after the intro.
TEST_F(FrameTest, CameraIntroHoldsZoomAndLookAndTheWheelWaits) {
    g_gameApp.state = GameState::Playing;
    g_gameApp.present_params.windowed = false;
    // An intro that flies for a while.
    g_currentGame.camera_base_distance = 168.0f;
    StartCameraIntro(g_currentGame, 2);
    keyboard->Press(DIK_MINUS);
    mouse->Press(1);
    mouse->Move(30, 30, 120);
    g_gameApp.PollInput();
    const float yaw = g_cameraYaw;
    g_gameApp.UpdateMouseLook();
    EXPECT_EQ(g_cameraYaw, yaw);
    FrameAt(10.0);
    // -168 lies outside the usual -300 to -190, so this also shows that the range is not enforced
    // while the intro runs.
    EXPECT_EQ(g_cameraTargetDistance, -168.0f);
    EXPECT_EQ(g_input.wheel, 180.0f);

    g_currentGame.camera_intro = 0;
    keyboard->ReleaseAll();
    FrameAt(10.02);
    EXPECT_EQ(g_cameraTargetDistance, -190.0f);  // -168 + 180 x 0.1, kept within the range
    EXPECT_EQ(g_input.wheel, 0.0f);
}

TEST_F(FrameTest, PlayKeysCycleTheTextureSetAndTheBackground) {
    g_gameApp.state = GameState::Playing;
    // Both values start close to their upper end, so that two frames carry them round to the low
    // numbers again.
    g_playfieldFrame.block_texture_set = 14;
    g_playfieldFrame.background = 10;
    keyboard->Press(DIK_F5);
    keyboard->Press(DIK_F6);
    FrameAt(10.0);
    FrameAt(10.01);  // both keys fire on every call while both are held
    EXPECT_EQ(g_playfieldFrame.block_texture_set, 0);
    EXPECT_EQ(g_playfieldFrame.background, 1);
    // The frame settings are global; they go back to zero for whichever test runs next.
    g_playfieldFrame.block_texture_set = 0;
    g_playfieldFrame.background = 0;
}

TEST_F(FrameTest, ShownScoreCountsUpAtFifteenHundredASecond) {
    g_gameApp.state = GameState::Playing;
    std::strcpy(g_currentGame.panel_texts[2], "Score: ");
    g_currentGame.score = 100;
    // Sets the time of the last pass, so that the first IdlePass measures 0.05 s: 1500 x 0.05 = 75
    // points.
    g_gameApp.previous_time = 10.0f;
    clock.seconds = 10.05;
    g_gameApp.IdlePass();
    EXPECT_NEAR(g_currentGame.shown_score, 75.0f, 0.01f);
    EXPECT_STREQ(g_currentGame.hud_score_text, "Score: 75");
    // Another 0.05 s would bring the display to 150, so it has to stop on the real score of 100.
    clock.seconds = 10.1;
    g_gameApp.IdlePass();
    EXPECT_EQ(g_currentGame.shown_score, 100.0f);
    EXPECT_STREQ(g_currentGame.hud_score_text, "Score: 100");
}

TEST_F(FrameTest, GameOverEndsOnceOnAKeyOrAHeldButton) {
    // A key of 0 means the case uses the mouse button instead; -1 marks the button as unused.
    struct Case {
        int key;
        int button;
    };
    for (const Case& c : {Case{DIK_LSHIFT, -1}, Case{0, 0}, Case{0, 1}}) {
        ResetInputRepeatState();
        keyboard->ReleaseAll();
        mouse->Release(0);
        mouse->Release(1);
        g_gameApp.state = GameState::Playing;
        g_currentGame.game_over = true;
        // Nothing held: the display stays.
        FrameAt(10.0);
        EXPECT_TRUE(g_currentGame.game_over);
        if (c.key != 0) {
            keyboard->Press(c.key);
        } else {
            mouse->Press(c.button);
        }
        FrameAt(10.02);
        EXPECT_FALSE(g_currentGame.game_over);
        EXPECT_EQ(g_gameApp.state, GameState::Menu);
    }
}

// Each count of movement turns the camera by 0.01 radians against its direction, so -10 gives a
// yaw of 0.1. Play stops at 72 degrees to either side, 75 up and 30 down, and the editor at 90
// each way. In the menu yaw has no such limit: -1000 gives the full 10.
TEST_F(FrameTest, MouseLookTurnsWithTheRightButtonWithinTheStateLimits) {
    struct Case {
        GameState state;
        int dx;
        int dy;
        float yaw;
        float pitch;
    };
    const Case cases[] = {
        {GameState::Playing, -10, 20, 0.1f, -0.2f},
        {GameState::Playing, -1000, -1000, 1.2566371f, 1.3089969f},
        {GameState::Playing, 1000, 1000, -1.2566371f, -0.5235988f},
        {GameState::Editor, -1000, 1000, 1.5707964f, -1.5707964f},
        {GameState::Menu, -1000, 0, 10.0f, 0.0f},
    };
    for (const Case& c : cases) {
        g_cameraYaw = 0.0f;
        g_cameraPitch = 0.0f;
        g_gameApp.state = c.state;
        mouse->Press(1);
        mouse->Move(c.dx, c.dy);
        g_gameApp.PollInput();
        g_gameApp.UpdateMouseLook();
        EXPECT_NEAR(g_cameraYaw, c.yaw, 1e-5f) << c.dx;
        EXPECT_NEAR(g_cameraPitch, c.pitch, 1e-5f) << c.dy;
    }
    // Without the right button the camera stays.
    mouse->Release(1);
    mouse->Move(50, 50);
    g_gameApp.PollInput();
    g_gameApp.UpdateMouseLook();
    // 10 is the yaw left by the Menu case, the last one in the table.
    EXPECT_NEAR(g_cameraYaw, 10.0f, 1e-5f);
}

TEST_F(FrameTest, NameTypingRules) {
    struct Case {
        const char* before;
        unsigned char typed;
        const char* after;
    };
    const Case cases[] = {
        {"", ' ', ""},  // no leading space
        {"A", ' ', "A "},
        {"", 'A', "A"},
        {"AB", 14, "A"},                        // backspace
        {"", 14, ""},                           // backspace on an empty name
        {"ABCDEFGHIJKL", 'M', "ABCDEFGHIJKL"},  // 12 characters at most
        {"ABCDEFGHIJK", 'L', "ABCDEFGHIJKL"},
        {"AB", 0, "AB"},  // nothing typed
        {"AB", 1, "AB"},  // a key without a character
        {"", 0xC9, "\xC9"},
    };
    g_gameApp.current_player = 2;
    for (const Case& c : cases) {
        std::strcpy(g_gameApp.players[2].name, c.before);
        g_gameApp.TypeNameCharacter(c.typed);
        EXPECT_STREQ(g_gameApp.players[2].name, c.after) << c.before << " + " << int{c.typed};
    }
    // No current player, or one out of range from a damaged settings file: nothing is written.
    for (int index : {-1, 7, 1000}) {
        g_gameApp.current_player = index;
        g_gameApp.TypeNameCharacter('A');
    }
    // A name without its terminator is cut to fit, never overrun.
    g_gameApp.current_player = 0;
    // With N bytes all set to X, the name is first cut to N - 1 characters to make room for the
    // terminator, and the backspace then takes one more, which leaves N - 2.
    std::memset(g_gameApp.players[0].name, 'X', sizeof g_gameApp.players[0].name);
    g_gameApp.TypeNameCharacter(14);
    EXPECT_EQ(std::strlen(g_gameApp.players[0].name), sizeof g_gameApp.players[0].name - 2);
}

}  // namespace
