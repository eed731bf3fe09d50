/*
 * Runs a real SDL window with its message queue, then checks the input devices and two pure
 * calculations beside it. Events are pushed into SDL's queue, drained as window messages and
 * dispatched to a recording procedure, whose list the tests compare. The keyboard and mouse tests
 * use the same path but look at what the next device read reports. Each window test starts with
 * empty queues and a new window, and shuts video down at its end so that nothing carries over.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/gfx/present_rect.h"
#include "platform/input/devices.h"
#include "platform/input/key_codes.h"
#include "platform/input/scancode_table.h"
#include "platform/window/messages.h"
#include "platform/window/window.h"

namespace {

// Global because the window procedure is a plain function with no place for a fixture pointer;
// SetUp empties it for each test.
std::vector<window::Message> g_handled;

// Records before passing the message on, so that whatever the default handling raises is listed
// after its cause. Passing it on matters: this procedure destroys nothing itself, and the close
// test expects a WM_DESTROY.
std::intptr_t Record(window::Window* w, std::uint32_t message, std::uintptr_t wparam, std::intptr_t lparam) {
    g_handled.push_back(window::Message{w, message, wparam, lparam});
    return window::DefWindowProc(w, message, wparam, lparam);
}

class WindowTest : public ::testing::Test {
public:
    void SetUp() override {
        g_handled.clear();
        window::ClearMessages();
        win = window::Window::Create("Korvalinth 2", 1024, 768);
        ASSERT_NE(win, nullptr);
        window::RegisterWindow(win, &Record);
    }
    void TearDown() override {
        // The window is unregistered and the queue emptied before the delete, since queued
        // messages carry a plain pointer to the window. Deleting null is harmless, which a test
        // that has already deleted its window relies on.
        window::RegisterWindow(nullptr, nullptr);
        window::ClearMessages();
        delete win;
        window::ShutdownVideo();
    }
    // Dispatches everything queued (posted messages and pending SDL events).
    void Drain() {
        window::Message m;
        while (window::PeekMessage(m)) {
            // A quit message is taken off the queue and dropped, so draining goes on to whatever
            // follows it.
            if (m.message != window::WM_QUIT) {
                window::DispatchMessage(m);
            }
        }
    }
    // Owned by the fixture; a test that deletes it early must set it to null, or TearDown would
    // delete it again.
    window::Window* win = nullptr;
};

TEST_F(WindowTest, OpensTheClientAreaWithAGlContext) {
    int w = 0;
    int h = 0;
    win->GetClientSize(w, h);
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(h, 768);
    EXPECT_STREQ(SDL_GetWindowTitle(win->sdl_window()), "Korvalinth 2");
    ASSERT_NE(win->gl_context(), nullptr);
    int major = 0;
    int profile = 0;
    SDL_GL_GetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, &major);
    SDL_GL_GetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, &profile);
    EXPECT_GE(major, 3);
    EXPECT_EQ(profile, SDL_GL_CONTEXT_PROFILE_CORE);
}

TEST_F(WindowTest, SdlEventsBecomeWindowMessages) {
    // Opening the window can queue events of its own. They are handled and forgotten first, so
    // that the list below holds only what this test pushes.
    Drain();
    g_handled.clear();
    auto push_window_event = [this](Uint8 kind) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        // The event names its window by SDL's id, which ties it to the window under test.
        e.window.windowID = SDL_GetWindowID(win->sdl_window());
        e.window.event = kind;
        SDL_PushEvent(&e);
    };
    push_window_event(SDL_WINDOWEVENT_MINIMIZED);
    push_window_event(SDL_WINDOWEVENT_RESTORED);
    push_window_event(SDL_WINDOWEVENT_FOCUS_LOST);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = SDL_GetWindowID(win->sdl_window());
    motion.motion.x = 300;
    motion.motion.y = 200;
    SDL_PushEvent(&motion);
    Drain();
    std::vector<std::uint32_t> kinds;
    for (const window::Message& m : g_handled) {
        kinds.push_back(m.message);
    }
    // Four events give five messages, because one mouse motion first asks for the cursor and then
    // reports the move. The move is therefore at index 4.
    ASSERT_EQ(kinds, (std::vector<std::uint32_t>{window::WM_SIZE, window::WM_SIZE, window::WM_ACTIVATE,
                                                 window::WM_SETCURSOR, window::WM_MOUSEMOVE}));
    EXPECT_EQ(g_handled[0].wparam, window::SIZE_MINIMIZED);
    EXPECT_EQ(g_handled[1].wparam, window::SIZE_RESTORED);
    // Only the low word holds the activation state, so the rest is masked off.
    EXPECT_EQ(g_handled[2].wparam & 0xFFFF, window::WA_INACTIVE);
    // The position is packed with x in the low word and y in the high word: 300 and 200 make
    // 0x00C8012C.
    EXPECT_EQ(window::LowWord(g_handled[4].lparam), 300);
    EXPECT_EQ(window::HighWord(g_handled[4].lparam), 200);
}

TEST_F(WindowTest, CloseDestroysTheWindowOnceAndQuitEndsTheQueue) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(win->sdl_window());
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&e);
    Drain();
    // A second close, sent when the window is already destroyed, must not produce a second
    // WM_DESTROY.
    window::PostMessage(win, window::WM_CLOSE, 0, 0);
    Drain();
    int destroys = 0;
    for (const window::Message& m : g_handled) {
        destroys += m.message == window::WM_DESTROY ? 1 : 0;
    }
    EXPECT_EQ(destroys, 1);
    // Destroyed is a state of the window, apart from the life of the C++ object, which stays valid
    // until TearDown deletes it.
    EXPECT_TRUE(window::IsWindowDestroyed(win));

    window::PostQuitMessage(3);
    window::Message m;
    // False marks the end of the queue, yet the message is still filled in, with the exit code in
    // wparam.
    EXPECT_FALSE(window::GetMessage(m));
    EXPECT_EQ(m.message, window::WM_QUIT);
    EXPECT_EQ(m.wparam, 3u);
}

// A registered window deleted by its owner gets no more messages: its events no longer reach it.
TEST_F(WindowTest, ADeletedWindowGetsNoMoreMessages) {
    delete win;
    win = nullptr;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // SDL returns 1 only when the event was really queued. Without this check, a filtered event
    // would let the test pass without proving anything.
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    Drain();
    EXPECT_TRUE(g_handled.empty());
}

// Full screen is the desktop's own mode, entered once however often it is asked for.
TEST_F(WindowTest, FullScreenCoversTheDesktopAndIsEnteredOnce) {
    win->SetFullscreen(true);
    const Uint32 flags = SDL_GetWindowFlags(win->sdl_window());
    // This SDL flag consists of more than one bit and includes the plain full-screen bit, so the
    // whole value is compared; a test for non-zero would accept the other mode as well.
    EXPECT_EQ(flags & SDL_WINDOW_FULLSCREEN_DESKTOP, Uint32{SDL_WINDOW_FULLSCREEN_DESKTOP});
    window::SetDesktopFullscreen(win->sdl_window(), true);  // the device asks again: nothing changes
    EXPECT_EQ(SDL_GetWindowFlags(win->sdl_window()), flags);
    EXPECT_TRUE(win->IsFullscreen());
    win->SetFullscreen(false);
    EXPECT_FALSE(win->IsFullscreen());
}

// Opening the window changes nothing that the programs the game starts would inherit.
TEST(WindowStart, LeavesTheComposeSettingAsTheUserHadIt) {
    // Null stands for a variable that is not set, which must stay unset rather than become empty.
    for (const char* users : {static_cast<const char*>(nullptr), "/tmp/own.XCompose"}) {
        if (users != nullptr) {
            setenv("XCOMPOSEFILE", users, 1);
        } else {
            unsetenv("XCOMPOSEFILE");
        }
        window::Window* win = window::Window::Create("Korvalinth 2", 320, 240);
        ASSERT_NE(win, nullptr);
        const char* after = std::getenv("XCOMPOSEFILE");
        if (users != nullptr) {
            EXPECT_STREQ(after, users);
        } else {
            EXPECT_EQ(after, nullptr);
        }
        delete win;
        // With video shut down, the second round goes through the whole start again under the
        // other setting.
        window::ShutdownVideo();
    }
    unsetenv("XCOMPOSEFILE");
}

// The back buffer on the screen: its aspect kept, centred, bars where the screen is wider or taller.
TEST(PresentRect, TheBackBufferKeepsItsAspect) {
    struct Case {
        uint32_t bw, bh;
        int w, h;
        // Holds two corners, not a corner and a size. For 1024x768 on 1920x1080 the height limits
        // the scale to 1080/768, giving a width of 1440; the 480 left over are split into bars of
        // 240, so x runs from 240 to 1680. A back buffer of 0x0 has no aspect to keep and takes
        // the whole screen.
        gfx::PresentRect expected;
    };
    const Case cases[] = {
        {1024, 768, 1920, 1080, {240, 0, 1680, 1080}},  // 4:3 on 16:9: bars at the sides
        {1024, 768, 1024, 768, {0, 0, 1024, 768}},
        {800, 600, 1600, 1200, {0, 0, 1600, 1200}},  // the same aspect fills the screen
        {1280, 720, 1024, 768, {0, 96, 1024, 672}},  // 16:9 on 4:3: bars above and below
        {0, 0, 640, 480, {0, 0, 640, 480}},
    };
    for (const Case& c : cases) {
        const gfx::PresentRect r = gfx::FitBackBuffer(c.bw, c.bh, c.w, c.h);
        EXPECT_EQ(r.x0, c.expected.x0) << c.bw << "x" << c.bh << " on " << c.w << "x" << c.h;
        EXPECT_EQ(r.y0, c.expected.y0) << c.bw << "x" << c.bh << " on " << c.w << "x" << c.h;
        EXPECT_EQ(r.x1, c.expected.x1) << c.bw << "x" << c.bh << " on " << c.w << "x" << c.h;
        EXPECT_EQ(r.y1, c.expected.y1) << c.bw << "x" << c.bh << " on " << c.w << "x" << c.h;
    }
}

TEST(ScanCodes, SdlScancodesMapToSetOneCodes) {
    struct Case {
        SDL_Scancode sdl;
        int code;
    };
    const Case cases[] = {
        {SDL_SCANCODE_ESCAPE, DIK_ESCAPE}, {SDL_SCANCODE_P, DIK_P},
        {SDL_SCANCODE_PAUSE, DIK_PAUSE},   {SDL_SCANCODE_MINUS, DIK_MINUS},
        {SDL_SCANCODE_EQUALS, DIK_EQUALS}, {SDL_SCANCODE_F5, DIK_F5},
        {SDL_SCANCODE_LEFT, DIK_LEFT},     {SDL_SCANCODE_KP_ENTER, DIK_NUMPADENTER},
        {SDL_SCANCODE_GRAVE, DIK_GRAVE},   {SDL_SCANCODE_SPACE, DIK_SPACE},
        {SDL_SCANCODE_UNKNOWN, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(input::ScanCodeFromSdl(c.sdl), c.code) << SDL_GetScancodeName(c.sdl);
    }
    // Values just outside SDL's range, below and above, give the same 0 as an unknown key, so 0
    // never stands for a real key here.
    EXPECT_EQ(input::ScanCodeFromSdl(-1), 0);
    EXPECT_EQ(input::ScanCodeFromSdl(SDL_NUM_SCANCODES), 0);
}

}  // namespace

// A key pressed and let go between two reads still counts as held at the next read, once.
TEST_F(WindowTest, AKeyTappedBetweenTwoReadsIsSeenOnce) {
    auto keyboard = input::CreateSystemKeyboard();
    ASSERT_NE(keyboard, nullptr);
    ASSERT_EQ(keyboard->Acquire(), input::kOk);
    std::uint8_t keys[256];
    // This first read sets the baseline: the key is up before anything is pushed.
    ASSERT_EQ(keyboard->Read(keys), input::kOk);
    const int b = input::ScanCodeFromSdl(SDL_SCANCODE_B);
    EXPECT_EQ(keys[b], 0);

    // Press and release are both queued before the next read, so by then the key is up again.
    // SDL_PushEvent does not alter SDL's own key state either, so the 0x80 below has to come from
    // the events.
    for (Uint32 type : {Uint32(SDL_KEYDOWN), Uint32(SDL_KEYUP)}) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.scancode = SDL_SCANCODE_B;
        SDL_PushEvent(&event);
    }
    Drain();
    ASSERT_EQ(keyboard->Read(keys), input::kOk);
    EXPECT_EQ(keys[b], 0x80);
    // Reading uses the tap up: with no new event, the second read shows the key as up.
    ASSERT_EQ(keyboard->Read(keys), input::kOk);
    EXPECT_EQ(keys[b], 0);

    // Nothing pressed while the device was let go is reported when it is taken again.
    keyboard->Unacquire();
    SDL_Event event{};
    // Only a press, with no release after it, so a device that kept listening while released would
    // still show the key as held.
    event.type = SDL_KEYDOWN;
    event.key.keysym.scancode = SDL_SCANCODE_B;
    SDL_PushEvent(&event);
    Drain();
    ASSERT_EQ(keyboard->Acquire(), input::kOk);
    ASSERT_EQ(keyboard->Read(keys), input::kOk);
    EXPECT_EQ(keys[b], 0);
}

// A click made between two reads, as a quick tap gives, counts as the button held at the next read, once.
TEST_F(WindowTest, AClickBetweenTwoReadsIsSeenOnce) {
    auto mouse = input::CreateSystemMouse();
    ASSERT_NE(mouse, nullptr);
    ASSERT_EQ(mouse->Acquire(), input::kOk);
    input::MouseState state;
    ASSERT_EQ(mouse->Read(state), input::kOk);
    EXPECT_EQ(state.buttons[1], 0);

    auto click = [](Uint8 button) {
        for (Uint32 type : {Uint32(SDL_MOUSEBUTTONDOWN), Uint32(SDL_MOUSEBUTTONUP)}) {
            SDL_Event event{};
            event.type = type;
            event.button.button = button;
            event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            SDL_PushEvent(&event);
        }
    };
    // SDL numbers the right button 3 and the middle one 2, while the device state keeps the right
    // button at index 1.
    click(SDL_BUTTON_RIGHT);  // the game's second button
    Drain();
    ASSERT_EQ(mouse->Read(state), input::kOk);
    // The left button stays up, so the click was not credited to the wrong index.
    EXPECT_EQ(state.buttons[0], 0);
    EXPECT_EQ(state.buttons[1], 0x80);
    ASSERT_EQ(mouse->Read(state), input::kOk);
    EXPECT_EQ(state.buttons[1], 0);

    // A click made while the device was let go is not reported when it is taken again.
    mouse->Unacquire();
    // The left button this time, so index 0 is the one that must stay clear after the device is
    // taken again.
    click(SDL_BUTTON_LEFT);
    Drain();
    ASSERT_EQ(mouse->Acquire(), input::kOk);
    ASSERT_EQ(mouse->Read(state), input::kOk);
    EXPECT_EQ(state.buttons[0], 0);
}
