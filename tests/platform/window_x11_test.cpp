// The window on an X server that no window manager runs on: an Xvfb of the test's own (skipped where
// Xvfb is not installed).
// gtest first: Xlib's macros (None, Bool) would rename its types.
#include <gtest/gtest.h>
// clang-format off
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
// clang-format on
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/window/window.h"
#include "platform/window/window_manager.h"

namespace {

constexpr const char* kXvfb = "/usr/bin/Xvfb";

struct Geometry {
    int x = -1;
    int y = -1;
    unsigned w = 0;
    unsigned h = 0;
};

// Where the X server has the window, which is not always where SDL believes it to be.
Geometry ServerGeometry(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    Geometry g;
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return g;
    }
    Display* display = info.info.x11.display;
    XSync(display, False);
    ::Window root = 0;
    ::Window child = 0;
    int x = 0;
    int y = 0;
    unsigned border = 0;
    unsigned depth = 0;
    XGetGeometry(display, info.info.x11.window, &root, &x, &y, &g.w, &g.h, &border, &depth);
    XTranslateCoordinates(display, info.info.x11.window, root, 0, 0, &g.x, &g.y, &child);
    return g;
}

class BareXServer : public ::testing::Test {
public:
    void SetUp() override {
        if (::access(kXvfb, X_OK) != 0) {
            GTEST_SKIP() << "no Xvfb";
        }
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        server_ = ::fork();
        if (server_ == 0) {
            ::close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            ::execl(kXvfb, kXvfb, "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten",
                    "tcp", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        // The server writes the number and the line's end apart; closing the pipe between the two ends it.
        std::string number;
        pollfd ready{fds[0], POLLIN, 0};
        char c = 0;
        while (::poll(&ready, 1, 20000) > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n') {
            number += c;
        }
        ::close(fds[0]);
        ASSERT_EQ(c, '\n') << "Xvfb did not start";
        Save("SDL_VIDEODRIVER", saved_driver_);
        Save("DISPLAY", saved_display_);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("DISPLAY", (":" + number).c_str(), 1);
    }
    void TearDown() override {
        delete win;
        window::ShutdownVideo();
        if (server_ > 0) {
            ::kill(server_, SIGTERM);
            ::waitpid(server_, nullptr, 0);
            Restore("SDL_VIDEODRIVER", saved_driver_);
            Restore("DISPLAY", saved_display_);
        }
    }
    window::Window* win = nullptr;

private:
    struct Saved {
        bool set = false;
        std::string value;
    };
    static void Save(const char* name, Saved& saved) {
        const char* value = std::getenv(name);
        saved.set = value != nullptr;
        saved.value = value != nullptr ? value : "";
    }
    static void Restore(const char* name, const Saved& saved) {
        if (saved.set) {
            setenv(name, saved.value.c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

    pid_t server_ = -1;
    Saved saved_driver_;
    Saved saved_display_;
};

// Nobody answers a full-screen request here, so the window itself must cover the screen, once however
// often it is asked, and go back to its place when it leaves.
TEST_F(BareXServer, FullScreenCoversTheScreenAndLeavesForTheWindowedPlace) {
    win = window::Window::Create("Korvalinth 2", 1024, 768, true);
    ASSERT_NE(win, nullptr);
    EXPECT_TRUE(win->IsFullscreen());
    Geometry g = ServerGeometry(win->sdl_window());
    EXPECT_EQ(g.x, 0);
    EXPECT_EQ(g.y, 0);
    EXPECT_EQ(g.w, 1280u);
    EXPECT_EQ(g.h, 1024u);
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(win->sdl_window(), &w, &h);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 1024);

    window::SetDesktopFullscreen(win->sdl_window(), true);  // the device asks again: nothing moves
    g = ServerGeometry(win->sdl_window());
    EXPECT_EQ(g.w, 1280u);
    EXPECT_EQ(g.h, 1024u);

    win->SetFullscreen(false);
    EXPECT_FALSE(win->IsFullscreen());
    g = ServerGeometry(win->sdl_window());
    EXPECT_EQ(g.x, 128);
    EXPECT_EQ(g.y, 128);
    EXPECT_EQ(g.w, 1024u);
    EXPECT_EQ(g.h, 768u);

    win->SetFullscreen(true);
    g = ServerGeometry(win->sdl_window());
    EXPECT_EQ(g.w, 1280u);
    EXPECT_EQ(g.h, 1024u);
}

TEST_F(BareXServer, AWindowedStartOpensCentred) {
    win = window::Window::Create("Korvalinth 2", 1024, 768, false);
    ASSERT_NE(win, nullptr);
    EXPECT_FALSE(win->IsFullscreen());
    const Geometry g = ServerGeometry(win->sdl_window());
    EXPECT_EQ(g.x, 128);
    EXPECT_EQ(g.y, 128);
    EXPECT_EQ(g.w, 1024u);
    EXPECT_EQ(g.h, 768u);
}

// A window manager announces itself as EWMH asks: the root names a window of its own, which names itself.
// One that has gone leaves the root naming a window that no longer exists.
TEST_F(BareXServer, AWindowManagerCountsOnlyWhileItsCheckWindowNamesItself) {
    win = window::Window::Create("Korvalinth 2", 1024, 768, false);
    ASSERT_NE(win, nullptr);
    EXPECT_FALSE(window::WindowManagerPlacesFullscreen(win->sdl_window()));

    Display* manager = XOpenDisplay(nullptr);
    ASSERT_NE(manager, nullptr);
    const ::Window root = DefaultRootWindow(manager);
    const Atom check = XInternAtom(manager, "_NET_SUPPORTING_WM_CHECK", False);
    auto name = [&](::Window holder, ::Window named) {
        XChangeProperty(manager, holder, check, XA_WINDOW, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(&named), 1);
        XSync(manager, False);
    };
    const ::Window own = XCreateSimpleWindow(manager, root, 0, 0, 1, 1, 0, 0, 0);
    const ::Window other = XCreateSimpleWindow(manager, root, 0, 0, 1, 1, 0, 0, 0);
    name(root, own);
    name(own, own);
    EXPECT_TRUE(window::WindowManagerPlacesFullscreen(win->sdl_window())) << "a running manager";
    name(own, other);
    EXPECT_FALSE(window::WindowManagerPlacesFullscreen(win->sdl_window())) << "a check window naming another";
    XDestroyWindow(manager, own);
    XSync(manager, False);
    EXPECT_FALSE(window::WindowManagerPlacesFullscreen(win->sdl_window())) << "a manager that has gone";
    XCloseDisplay(manager);
}

}  // namespace
