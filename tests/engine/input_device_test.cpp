/*
 * Drives g_input with a scripted keyboard and mouse on a hand-set clock and checks what it
 * reports: presses, repeats while held, typed characters and the pointer. A test changes the
 * scripted devices, then PassAt sets the time and polls, and only after that is a query asked. The
 * answers depend on earlier queries as well as on the keys, through repeat state that the queries
 * share. A test that starts its times again therefore clears that state with ResetInputRepeatState
 * first. The layout, screen size and game state come from g_gameApp, which outlives each test.
 */
#include <string>
#include <vector>

#include "input_fixture.h"
#include "platform/input/key_codes.h"

namespace {

// The times (in 10 ms frames) at which a query fired while `code` was held from frame 0 on.
template <typename Query>
std::vector<int> FiringFrames(InputTest& t, int frames, Query query) {
    std::vector<int> fired;
    for (int f = 0; f < frames; ++f) {
        // Polls before asking, and asks once a frame, since a query's answer depends on the calls
        // before it. Frame 51, for example, is asked at 10.51 s.
        t.PassAt(10.0 + f * 0.01);
        if (query()) {
            fired.push_back(f);
        }
    }
    return fired;
}

class InputDeviceTest : public InputTest {};

// Frame 50 is exactly 0.5 s after the press, which is not yet more than the period, so the first
// repeat falls on 51. The fast repeats take six frames each for the same reason, and the next one
// would be frame 75, just past the run.
TEST_F(InputDeviceTest, KeyPressedFiresAtThePressAfterHalfASecondThenFast) {
    keyboard->Press(DIK_A);
    auto fired = FiringFrames(*this, 75, [] { return g_input.KeyPressed(DIK_A); });
    // Fires when more than the period has passed: 0.5 s after the press, then about every 0.05 s.
    EXPECT_EQ(fired, (std::vector<int>{0, 51, 57, 63, 69}));
}

// One pass of a script: at time t, press and release keys (0 for none), then ask KeyPressed(asked).
struct Step {
    double t;
    int press;
    int release;
    int asked;
    bool fires;
};

TEST_F(InputDeviceTest, KeyPressedScripts) {
    struct Script {
        const char* what;
        std::vector<Step> steps;
    };
    // The two scripts differ in how long a press waits for its first repeat. B, pressed at 10.3
    // while A is still held, is silent after 0.04 s and fires after 0.06 s. A, pressed afresh at
    // 10.2 after a release, is silent after 0.45 s and fires after 0.51 s.
    const Script scripts[] = {
        {"a second key fires at once; the first key's credit makes its repeat come 0.05 s later",
         {{10.0, DIK_A, 0, DIK_A, true},
          {10.2, 0, 0, DIK_A, false},
          {10.3, DIK_B, 0, DIK_B, true},
          {10.34, 0, 0, DIK_B, false},
          {10.36, 0, 0, DIK_B, true}}},
        {"a release clears the credit: a fresh press waits the full half second",
         {{10.0, DIK_A, 0, DIK_A, true},
          {10.1, 0, DIK_A, DIK_A, false},
          {10.2, DIK_A, 0, DIK_A, true},
          {10.65, 0, 0, DIK_A, false},
          {10.71, 0, 0, DIK_A, true}}},
    };
    for (const Script& script : scripts) {
        SCOPED_TRACE(script.what);
        // Each script starts again at 10.0 s, earlier than the last one ended, and the last one
        // may have left keys down, so both the repeat state and the keyboard are cleared.
        ResetInputRepeatState();
        keyboard->ReleaseAll();
        for (const Step& step : script.steps) {
            if (step.press != 0) {
                keyboard->Press(step.press);
            }
            if (step.release != 0) {
                keyboard->Release(step.release);
            }
            PassAt(step.t);
            EXPECT_EQ(g_input.KeyPressed(step.asked), step.fires) << "at " << step.t;
        }
    }
}

// A single held key would stay silent for half a second and a single held button would click once,
// yet here all four queries fire in each of five frames 10 ms apart. Asking for two in turn makes
// each one look newly pressed.
TEST_F(InputDeviceTest, TwoHeldKeysOrButtonsAskedEveryFrameBothFireEveryCall) {
    keyboard->Press(DIK_LEFT);
    keyboard->Press(DIK_RIGHT);
    mouse->Press(0);
    mouse->Press(1);
    for (int f = 0; f < 5; ++f) {
        PassAt(10.0 + f * 0.01);
        // The tracked key or button alternates, so each is new to the shared state when asked.
        EXPECT_TRUE(g_input.KeyPressed(DIK_LEFT));
        EXPECT_TRUE(g_input.KeyPressed(DIK_RIGHT));
        EXPECT_TRUE(g_input.MouseClicked(0));
        EXPECT_TRUE(g_input.MouseClicked(1));
    }
}

TEST_F(InputDeviceTest, KeyRepeatAndButtonRepeatFireEveryFifthOfASecond) {
    keyboard->Press(DIK_UP);
    EXPECT_EQ(FiringFrames(*this, 65, [] { return g_input.KeyRepeat(DIK_UP); }),
              (std::vector<int>{0, 21, 42, 63}));
    // The button's run sets the clock back to 10.0 s, so the times left by the key's run must go
    // first.
    ResetInputRepeatState();
    mouse->Press(0);
    EXPECT_EQ(FiringFrames(*this, 65, [] { return g_input.MouseButtonRepeat(0); }),
              (std::vector<int>{0, 21, 42, 63}));
}

TEST_F(InputDeviceTest, MouseClickedReportsOncePerPress) {
    mouse->Press(0);
    PassAt(10.0);
    EXPECT_TRUE(g_input.MouseClicked(0));
    // A full second later the button is still down and there is no repeat. It takes a pass that
    // sees the button up, at 11.1, before the next press counts.
    PassAt(11.0);
    EXPECT_FALSE(g_input.MouseClicked(0));
    mouse->Release(0);
    PassAt(11.1);
    EXPECT_FALSE(g_input.MouseClicked(0));
    mouse->Press(0);
    PassAt(11.2);
    EXPECT_TRUE(g_input.MouseClicked(0));
}

TEST_F(InputDeviceTest, TypedCharRepeatsEveryFifthOfASecondWhileHeld) {
    keyboard->Press(DIK_Q);
    std::vector<int> fired;
    for (int f = 0; f < 100; ++f) {
        PassAt(10.0 + f * 0.01);
        unsigned char c = g_input.TypedChar();
        if (c != 0) {
            EXPECT_EQ(c, 'Q');
            fired.push_back(f);
        }
    }
    // Typing has the single 0.2 s period of KeyRepeat, not the slow and then fast one of
    // KeyPressed, so a key held for a second gives five letters.
    EXPECT_EQ(fired, (std::vector<int>{0, 21, 42, 63, 84}));
}

TEST_F(InputDeviceTest, TypedCharTakesTheLowestHeldKeyInTheChosenLayout) {
    struct Case {
        std::vector<int> held;
        bool english;
        unsigned char expected;
    };
    // Results are single bytes: 0 when nothing is held, 1 when the held keys have no character,
    // and Windows-1251 codes for the Russian letters. With Z and X both down Z wins, its key code
    // being the lower.
    const Case cases[] = {
        {{}, true, 0},
        {{DIK_1}, true, '1'},
        {{DIK_EQUALS}, false, '+'},
        {{DIK_BACK}, true, 14},
        {{DIK_SPACE}, false, ' '},
        {{DIK_LSHIFT}, true, 1},  // a key without a character
        {{DIK_LSHIFT, DIK_A}, true, 'A'},
        {{DIK_LSHIFT, DIK_Z}, true, 'Z'},  // a modifier is never the key typed, whatever its code
        {{DIK_LCONTROL, DIK_RSHIFT}, true, 1},
        {{DIK_Z, DIK_X}, true, 'Z'},
        {{DIK_Q}, false, 0xC9},      // Й
        {{DIK_GRAVE}, false, 0xA8},  // Ё
        {{DIK_SLASH}, false, '?'},
        {{DIK_M}, false, 0xDC},  // Ь
        {{DIK_F1}, false, 1},
    };
    for (const Case& c : cases) {
        // All cases are asked at 20.0 s, so without the reset a key held in two cases running
        // would still be waiting for its repeat in the second.
        ResetInputRepeatState();
        keyboard->ReleaseAll();
        for (int k : c.held) {
            keyboard->Press(k);
        }
        g_gameApp.english = c.english;
        PassAt(20.0);
        EXPECT_EQ(g_input.TypedChar(), c.expected) << "first held key " << (c.held.empty() ? 0 : c.held[0]);
    }
}

// Whole words as a player types them, one key change per 50 ms frame: a code above 0 is pressed, below 0
// released; a press marked kTogether shares its frame with the next change. The letters are what the
// name page receives (0 and 1 mean nothing typed).
constexpr int kTogether = 0x1000;

// Passes are 50 ms apart, shorter than the 0.2 s repeat, so a letter is typed only because a new
// key has taken over. For the first case the passes give 1 for Shift, B, 1 again when B comes up,
// 0 when Shift does, then O and B, which leaves BOB.
TEST_F(InputDeviceTest, WordsTypedWithModifiersKeepEveryLetter) {
    struct Case {
        const char* what;
        bool english;
        std::vector<int> keys;
        std::string typed;
    };
    const int B = DIK_B, O = DIK_O, M = DIK_M, Z = DIK_Z;
    const Case cases[] = {
        {"left Shift for the capital", true, {DIK_LSHIFT, B, -B, -DIK_LSHIFT, O, -O, B, -B}, "BOB"},
        {"right Shift for the capital", true, {DIK_RSHIFT, B, -B, -DIK_RSHIFT, O, -O, B, -B}, "BOB"},
        {"left Shift held through the word", true, {DIK_LSHIFT, B, -B, O, -O, B, -B, -DIK_LSHIFT}, "BOB"},
        {"Shift and the letter in one frame", true, {DIK_LSHIFT | kTogether, B, -B, -DIK_LSHIFT}, "B"},
        {"Ctrl held", true, {DIK_LCONTROL, Z, -Z, M, -M, -DIK_LCONTROL}, "ZM"},
        {"Alt held", true, {DIK_LMENU, Z, -Z, -DIK_LMENU}, "Z"},
        {"the system key held", true, {DIK_LWIN, B, -B, -DIK_LWIN}, "B"},
        {"Russian with Shift", false, {DIK_LSHIFT, M, -M, -DIK_LSHIFT}, "\xDC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetInputRepeatState();
        keyboard->ReleaseAll();
        g_gameApp.english = c.english;
        std::string typed;
        double t = 30.0;
        for (std::size_t i = 0; i < c.keys.size(); ++i) {
            const int key = c.keys[i];
            // The sign is tested first because a negative number has its high bits set and could
            // seem to carry the flag. For presses the flag lies above the key codes, which stay
            // below 256: DIK_LSHIFT, 0x2A, becomes 0x102A and is masked back before the press.
            const bool together = key > 0 && (key & kTogether) != 0;
            if (key > 0) {
                keyboard->Press(key & ~kTogether);
            } else {
                keyboard->Release(-key);
            }
            if (together) {
                continue;  // the next change falls in the same frame
            }
            PassAt(t);
            t += 0.05;
            const unsigned char ch = g_input.TypedChar();
            // The comparison needs the unsigned value: 0xDC held in a signed char would be
            // negative and the Russian letter would be dropped.
            if (ch > 1) {
                typed += static_cast<char>(ch);
            }
        }
        EXPECT_EQ(typed, c.typed);
    }
}

TEST_F(InputDeviceTest, LayoutsCoverTheSameFortyNineKeys) {
    int english = 0;
    int russian = 0;
    for (int code = 0; code < 256; ++code) {
        english += CharacterForKey(code, true) != 0 ? 1 : 0;
        russian += CharacterForKey(code, false) != 0 ? 1 : 0;
        // Equal totals alone would not show that the layouts cover the same keys, so each code is
        // compared as well.
        EXPECT_EQ(CharacterForKey(code, true) != 0, CharacterForKey(code, false) != 0) << code;
    }
    EXPECT_EQ(english, 49);
    EXPECT_EQ(russian, 49);
}

TEST_F(InputDeviceTest, PointerMovesByCountsOnlyOutsideWindowedMenus) {
    g_gameApp.current_mode.width = 800;
    g_gameApp.current_mode.height = 600;
    g_input.SetCursor(400, 300);
    g_input.wheel = 0;

    g_gameApp.present_params.windowed = true;
    g_gameApp.state = GameState::Menu;
    mouse->Move(10, 10, 120);
    PassAt(1.0);
    EXPECT_EQ(g_input.GetCursorAxis(1), 400);
    // The poll still reads the raw counts; only the pointer ignores them.
    EXPECT_EQ(g_input.mouse_state.x, 10);
    // Full screen chosen but not applied yet (the graphics page asks first): still a window.
    g_gameApp.windowed = false;
    mouse->Move(10, 10);
    PassAt(1.05);
    EXPECT_EQ(g_input.GetCursorAxis(1), 400);
    g_gameApp.windowed = true;

    g_gameApp.state = GameState::Playing;
    // Counts are scaled by 1.5 here: 10 moves x from 400 to 415, -20 moves y from 300 to 270, and
    // 120 turns the wheel to 180. The wheel's 120 sent earlier in the menu has added nothing.
    mouse->Move(10, -20, 120);
    PassAt(1.1);
    EXPECT_EQ(g_input.GetCursorAxis(1), 415);
    EXPECT_EQ(g_input.GetCursorAxis(2), 270);
    EXPECT_EQ(g_input.GetCursorAxis(4), 180);
    EXPECT_EQ(g_input.GetCursorAxis(3), 0);

    // Full screen: the menu pointer moves too, never past the back buffer's edges.
    g_gameApp.present_params.windowed = false;
    g_gameApp.state = GameState::Menu;
    // Unclamped, this would reach 1915 and -1230. The right limit is the width itself, 800, not
    // 799.
    mouse->Move(1000, -1000);
    PassAt(1.2);
    EXPECT_EQ(g_input.cursor_x, 800);
    EXPECT_EQ(g_input.cursor_y, 0);

    // g_gameApp is global and TearDown leaves these fields alone, so they are set here for the
    // tests that follow. The checks above are EXPECTs, which carry on after a failure, so these
    // lines are still reached.
    g_gameApp.present_params.windowed = true;
    g_gameApp.current_mode.width = 1024;
    g_gameApp.current_mode.height = 768;
    g_gameApp.state = GameState::Starting;
}

TEST_F(InputDeviceTest, NoDevicesReadAsAllUp) {
    g_input.ReleaseKeyboard();
    g_input.ReleaseMouse();
    PassAt(1.0);
    EXPECT_FALSE(g_input.IsKeyDown(DIK_A));
    EXPECT_FALSE(g_input.KeyPressed(DIK_A));
    EXPECT_FALSE(g_input.MouseClicked(0));
    // Key codes run from 0 to 255; a code just outside either end must read as up.
    EXPECT_FALSE(g_input.IsKeyDown(-1));
    EXPECT_FALSE(g_input.IsKeyDown(256));
    EXPECT_FALSE(g_input.IsMouseButtonDown(8));
}

}  // namespace
