#pragma once
// An X server of the test's own: an Xvfb of 1280 x 1024 that no window manager runs on, with SDL pointed
// at it while it runs. Tests skip where Xvfb is not installed.
#include <SDL.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/window/window.h"

class OwnXServer {
public:
    static constexpr const char* kXvfb = "/usr/bin/Xvfb";

    static bool Installed() { return ::access(kXvfb, X_OK) == 0; }

    // Starts the server and points SDL and Xlib at it; the display number, or "" when it did not start.
    std::string Start() {
        int fds[2];
        if (::pipe(fds) != 0) {
            return "";
        }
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
        if (c != '\n' || number.empty()) {
            Stop();
            return "";
        }
        // Earlier tests of the program (the GL device's, a message box) may have left the video system
        // running on another driver: it ends, so that the next window starts it again on this server.
        EndVideo();
        Save("SDL_VIDEODRIVER", saved_driver_);
        Save("DISPLAY", saved_display_);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("DISPLAY", (":" + number).c_str(), 1);
        pointed_ = true;
        return number;
    }

    // Ends SDL's video, then the server, and points SDL back where it was. The video ends while the server
    // still runs: a connection to a server that is gone ends the program.
    void Stop() {
        EndVideo();
        if (server_ > 0) {
            ::kill(server_, SIGTERM);
            ::waitpid(server_, nullptr, 0);
            server_ = -1;
        }
        if (pointed_) {
            Restore("SDL_VIDEODRIVER", saved_driver_);
            Restore("DISPLAY", saved_display_);
            pointed_ = false;
        }
    }

private:
    // However many started it (a message box with no window starts it too).
    static void EndVideo() {
        while (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
            window::ShutdownVideo();
        }
    }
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
    bool pointed_ = false;
    Saved saved_driver_;
    Saved saved_display_;
};
