// The window on an X server that no window manager runs on: an Xvfb of the test's own (skipped where
// Xvfb is not installed).
// gtest first: Xlib's macros (None, Bool) would rename its types.
#include <gtest/gtest.h>
// clang-format off
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
// clang-format on
#include <cstring>
#include <string>
#include <thread>

#include "platform/os/message_box.h"
#include "platform/window/window.h"
#include "platform/window/window_manager.h"
#include "x_server.h"

namespace {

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

::Window XWindowOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    return SDL_GetWindowWMInfo(window, &info) == SDL_TRUE ? info.info.x11.window : 0;
}

// A message to the client that made `window`.
void SendClientMessage(Display* display, ::Window window, Atom type, long data) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = type;
    event.xclient.format = 32;
    event.xclient.data.l[0] = data;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

// What the X server showed of a message box, seen from a connection of its own.
struct ShownBox {
    bool seen = false;
    bool named = false;
    ::Window transient_for = 0;
    bool above_game = false;
    Geometry place;
};

// Shows a message box and watches the server for it: as the box maps, its owner, place and stacking are
// read and it is closed as a window manager would, which ends the box's wait.
ShownBox ShowAndWatchBox(SDL_Window* game, const char* caption) {
    ShownBox box;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return box;
    }
    const ::Window root = DefaultRootWindow(display);
    const ::Window wake = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
    const Atom wake_atom = XInternAtom(display, "KORVALINTH_TEST_WAKE", False);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);
    const ::Window game_window = XWindowOf(game);

    std::thread watcher([&] {
        for (;;) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == ClientMessage && event.xclient.message_type == wake_atom) {
                return;  // the box call came back without a box being seen
            }
            if (event.type != MapNotify) {
                continue;
            }
            // Nothing but the box maps meanwhile: whatever maps is closed, so that no box is left waiting.
            const ::Window w = event.xmap.window;
            if (w == game_window) {
                continue;
            }
            // The caption is plain ASCII, the same bytes in whichever encoding the name was stored.
            XTextProperty name{};
            box.named = XGetWMName(display, w, &name) != 0 && name.value != nullptr &&
                        name.nitems == std::strlen(caption) &&
                        std::memcmp(name.value, caption, name.nitems) == 0;
            if (name.value != nullptr) {
                XFree(name.value);
            }
            box.seen = true;
            XGetTransientForHint(display, w, &box.transient_for);
            XWindowAttributes attributes;
            XGetWindowAttributes(display, w, &attributes);
            box.place = Geometry{attributes.x, attributes.y, static_cast<unsigned>(attributes.width),
                                 static_cast<unsigned>(attributes.height)};
            // The root's children come bottom first.
            ::Window unused = 0;
            ::Window* children = nullptr;
            unsigned count = 0;
            XQueryTree(display, root, &unused, &unused, &children, &count);
            int box_at = -1;
            int game_at = -1;
            for (unsigned i = 0; i < count; ++i) {
                box_at = children[i] == w ? static_cast<int>(i) : box_at;
                game_at = children[i] == game_window ? static_cast<int>(i) : game_at;
            }
            box.above_game = box_at > game_at && game_at >= 0;
            if (children != nullptr) {
                XFree(children);
            }
            SendClientMessage(display, w, XInternAtom(display, "WM_PROTOCOLS", False),
                              static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False)));
            return;
        }
    });

    os::ShowMessageBox("Can't initialize musics. (3)", caption);

    // Wakes a watcher still waiting for a box that never came.
    Display* waker = XOpenDisplay(nullptr);
    if (waker != nullptr) {
        SendClientMessage(waker, wake, wake_atom, 0);
        XCloseDisplay(waker);
    }
    watcher.join();
    XCloseDisplay(display);
    return box;
}

bool Inside(const Geometry& inner, const Geometry& outer) {
    return inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + static_cast<int>(inner.w) <= outer.x + static_cast<int>(outer.w) &&
           inner.y + static_cast<int>(inner.h) <= outer.y + static_cast<int>(outer.h);
}

class BareXServer : public ::testing::Test {
public:
    void SetUp() override {
        if (!OwnXServer::Installed()) {
            GTEST_SKIP() << "no Xvfb";
        }
        ASSERT_FALSE(server_.Start().empty()) << "Xvfb did not start";
    }
    void TearDown() override {
        delete win;
        server_.Stop();
    }
    window::Window* win = nullptr;

private:
    OwnXServer server_;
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

namespace {

// A box belongs to the game's window while that window is on screen: a window manager then keeps it in
// front of the game, full screen or not, and it opens over the game. A hidden window takes no box with it.
TEST_F(BareXServer, MessageBoxesBelongToTheGameWindowWhileItIsOnScreen) {
    os::SetMessageBoxesVisible(true);
    for (const bool fullscreen : {true, false}) {
        SCOPED_TRACE(fullscreen ? "full screen" : "windowed");
        win = window::Window::Create("Korvalinth 2", 1024, 768, fullscreen);
        ASSERT_NE(win, nullptr);
        const ShownBox box = ShowAndWatchBox(win->sdl_window(), "Box over the game");
        ASSERT_TRUE(box.seen);
        EXPECT_TRUE(box.named);
        EXPECT_EQ(box.transient_for, XWindowOf(win->sdl_window()));
        EXPECT_TRUE(box.above_game);
        EXPECT_TRUE(Inside(box.place, ServerGeometry(win->sdl_window())));
        delete win;
        win = nullptr;
    }

    win = window::Window::Create("Korvalinth 2", 1024, 768, false);
    ASSERT_NE(win, nullptr);
    win->Hide();
    const ShownBox alone = ShowAndWatchBox(win->sdl_window(), "Box alone");
    ASSERT_TRUE(alone.seen);
    EXPECT_TRUE(alone.named);
    EXPECT_EQ(alone.transient_for, 0u);
}

}  // namespace
