/*
 * Tells whether a live EWMH window manager runs on the X server, by following a property from the
 * root window to the window it names and checking that this window names itself too. Any video
 * system other than X11 gets true without asking. The second lookup runs under a temporary error
 * handler, because the named window may no longer exist.
 */
#include "platform/window/window_manager.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace window {
namespace {

bool g_badWindow = false;

// Xlib's default handler ends the process on such an error; this one only records it. Xlib ignores
// the return value.
int NoteError(Display*, XErrorEvent*) {
    g_badWindow = true;
    return 0;
}

// The window named by `holder`'s _NET_SUPPORTING_WM_CHECK property, or None.
::Window CheckWindow(Display* display, ::Window holder, Atom check) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    ::Window named = None;
    // Xlib hands format 32 items over as unsigned long, even where that type has 64 bits, hence
    // the cast below.
    if (XGetWindowProperty(display, holder, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &left,
                           &data) == Success &&
        type == XA_WINDOW && format == 32 && count == 1 && data != nullptr) {
        named = static_cast<::Window>(*reinterpret_cast<unsigned long*>(data));
    }
    if (data != nullptr) {
        XFree(data);
    }
    return named;
}

}  // namespace

bool WindowManagerPlacesFullscreen(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return true;
    }
    Display* display = info.info.x11.display;
    // True means the atom is only looked up, not created; None shows that no client has ever used
    // the name.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) {
        return false;
    }
    const ::Window named = CheckWindow(display, DefaultRootWindow(display), check);
    if (named == None) {
        return false;
    }
    // A manager that has gone leaves its claim on the root behind; a running one's window names itself.
    XSync(display, False);
    // The sync above delivers errors of earlier requests to the old handler, so they cannot set
    // the flag.
    g_badWindow = false;
    auto* previous = XSetErrorHandler(&NoteError);
    const ::Window self = CheckWindow(display, named, check);
    XSync(display, False);
    XSetErrorHandler(previous);
    return !g_badWindow && self == named;
}

}  // namespace window
