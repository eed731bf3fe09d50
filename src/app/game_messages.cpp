// The window handler: activation, minimising, closing, the cursor and the picture link's command.
#include "app/game_app.h"
#include "engine/audio_player.h"
#include "engine/input_device.h"
#include "engine/query_timer.h"
#include "frontend/menu_actions.h"
#include "frontend/settings_file.h"
#include "platform/input/devices.h"
#include "platform/os/shell.h"
#include "platform/window/messages.h"

// A case that returns has dealt with its message; one that breaks still hands it to DefWindowProc.
// The cases keep `active` in step with the window's state.
std::intptr_t GameApp::MsgProc(window::Window* hwnd, std::uint32_t message, std::uintptr_t wparam,
                               std::intptr_t lparam) {
    using namespace window;
    switch (message) {
        case WM_DESTROY:
            if (!quit_requested) {
                // Closed some other way than the exit page, which saved already: profiles and progress
                // are kept all the same.
                SaveConfig("config.cf4");
            }
            // Must follow the save above, so that the settings are written while the game's
            // objects still exist.
            FinalCleanup();
            os::ShellOpen("play.url");
            os::ShellOpen("fscommand\\trevo.exe");
            PostQuitMessage(0);
            return 0;
        case WM_SIZE:
            if (wparam == SIZE_MINIMIZED) {
                // The frame that would see the window minimised never runs once it is inactive, so the
                // pause is made here.
                Minimise();
            } else if (wparam == SIZE_MAXHIDE) {
                // Another window was maximised over this one. Sound and activity stop, but unlike
                // Minimise this leaves the game state as it is.
                g_audio.Pause();
                active = false;
            } else {
                // The clock reading is renewed so that the time spent away is not counted as one
                // long frame.
                previous_time = static_cast<float>(QueryTimer(kTimerGetAbsoluteTime));
                active = true;
                g_audio.Resume();
            }
            break;
        case WM_ACTIVATE:
            if (wparam == WA_ACTIVE || wparam == WA_CLICKACTIVE) {
                previous_time = static_cast<float>(QueryTimer(kTimerGetAbsoluteTime));
                active = true;
            } else if (wparam == WA_INACTIVE && ShownInWindow()) {
                active = false;
            }
            break;
        case WM_SETCURSOR:
            if (active && !ShownInWindow()) {
                input::ShowSystemCursor(false);
                // Returning 1 keeps Windows from putting the window class's cursor back.
                return 1;
            }
            break;
        case WM_COMMAND:
            // The low word holds the command's number; the high word can carry a notification
            // code, so it is masked off.
            if ((wparam & 0xFFFF) == kCommandImageLink) {
                os::ShellOpen("website.url");
                return 1;
            }
            break;
        case WM_SYSCOMMAND:
            if (wparam == SC_SIZE || wparam == SC_MOVE || wparam == SC_MAXIMIZE || wparam == SC_KEYMENU) {
                return 1;
            }
            break;
        case WM_MOUSEMOVE:
            // In a window the drawn cursor follows the system pointer, converted from client to
            // back-buffer coordinates. During play these messages leave it alone.
            if (ShownInWindow() && active && device != nullptr && state != GameState::Playing) {
                float x = 0.0f;
                float y = 0.0f;
                ClientToBackBuffer(LowWord(lparam), HighWord(lparam), x, y);
                g_input.SetCursor(x, y);
                input::ShowSystemCursor(false);
            }
            break;
        default:
            break;
    }
    return DefWindowProc(hwnd, message, wparam, lparam);
}
