/*
 * Times a program's start across two processes. The parent notes the clock, forks and waits on a
 * pipe; the child names the probe library and the pipe's write end in its environment and execs
 * the binary. The probe writes the clock's reading after the first swap, and the difference is the
 * result. Afterwards the child is reaped and its save folder removed.
 */
#include "real_start.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

double Monotonic() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace

double MeasureRealStart(const std::string& binary, const std::string& game_dir, const char* video_driver,
                        double timeout) {
    char pattern[] = "/tmp/korvalinth-start-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) {
        std::perror("startup: save folder");
        return -1.0;
    }
    const std::string save = pattern;
    int fds[2];
    if (::pipe(fds) != 0) {
        std::perror("startup: pipe");
        return -1.0;
    }
    const double start = Monotonic();
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        setenv("XDG_DATA_HOME", save.c_str(), 1);
        setenv("XDG_RUNTIME_DIR", save.c_str(), 1);
        setenv("LD_PRELOAD", KORVALINTH_PROBE, 1);
        // The descriptor stays open across exec, as pipe sets no close-on-exec flag.
        setenv("KORVALINTH_PROBE_FD", std::to_string(fds[1]).c_str(), 1);
        if (video_driver != nullptr) {
            setenv("SDL_VIDEODRIVER", video_driver, 1);
        }
        // What a program prints at its start would only be mixed into the figures.
        const int quiet = ::open("/dev/null", O_WRONLY);
        if (quiet >= 0) {
            ::dup2(quiet, STDOUT_FILENO);
        }
        if (::chdir(game_dir.c_str()) != 0) {
            ::_exit(126);
        }
        ::execl(binary.c_str(), binary.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    double presented = -1.0;
    pollfd wait{fds[0], POLLIN, 0};
    // A child that dies silently ends the wait early: with the parent's write end closed, the
    // hang-up wakes poll, read gives 0 and the result stays -1.
    if (child > 0 && ::poll(&wait, 1, static_cast<int>(timeout * 1000.0)) > 0) {
        char text[64] = {};
        if (::read(fds[0], text, sizeof text - 1) > 0) {
            // The probe sends an absolute time: 101.5 against a start of 100.25 gives 1.25 s.
            presented = std::atof(text) - start;
        }
    }
    ::close(fds[0]);
    if (child > 0) {
        // waitpid would block on a program that is still running, so it is killed first.
        if (presented < 0.0) {
            std::fprintf(stderr, "startup: %s ended or did not present within %.0f s\n", binary.c_str(),
                         timeout);
            ::kill(child, SIGKILL);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
    }
    std::filesystem::remove_all(save);
    return presented;
}
