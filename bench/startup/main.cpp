// Start-up headless on the generated data: the time to the first frame on screen, the load work (every
// step of start-up up to the menu, without the waiting that the splash and fade timings prescribe) and
// the peak memory; then the real game binary's start, exec to its first present (best and median of five),
// offscreen and, with DISPLAY set, on that X server, beside the Debian peer's when it is installed, the
// programs' runs taken in turns.
// Usage: startup [GAME_FOLDER [SCREENSHOT_FOLDER]]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

#include "app/game_app.h"
#include "engine/graphics2d.h"
#include "frontend/menu.h"
#include "memory_report.h"
#include "platform/gfx/image.h"
#include "platform/os/clock.h"
#include "platform/os/message_box.h"
#include "platform/os/paths.h"
#include "platform/window/window.h"
#include "real_start.h"

namespace {

using Steady = std::chrono::steady_clock;

double Seconds(Steady::time_point since) {
    return std::chrono::duration<double>(Steady::now() - since).count();
}

// Game time runs a quarter second ahead on every read: the splash and the fade go by in a few frames
// each, while the work between the reads is measured on the wall clock.
class HurriedClock : public os::ManualClock {
public:
    bool HighResolutionSeconds(double& out) override {
        seconds += 0.25;
        out = seconds;
        return true;
    }
};

constexpr const char* kPeer = "/usr/games/briquolo";

// One program's starts, exec to first present.
struct RealStart {
    const char* label;
    std::string binary;
    const char* video_driver;
    bool retry;  // runs that end without a present are counted and tried again
    std::vector<double> starts;
    int failed = 0;
};

// Five starts of each program, taken in turns so that a change in the machine's load falls on all of
// them alike; then best and median. False when a program that is not retried did not present. The peer
// sometimes crashes at its start: it is retried, up to ten runs.
bool ReportRealStarts(std::vector<RealStart>& programs) {
    for (int round = 0; round < 10; ++round) {
        for (RealStart& p : programs) {
            if (p.starts.size() >= 5 || p.failed + p.starts.size() >= 10) {
                continue;
            }
            const double seconds = MeasureRealStart(p.binary, os::BaseFolder(), p.video_driver, 20.0);
            if (seconds >= 0.0) {
                p.starts.push_back(seconds);
            } else if (!p.retry) {
                return false;
            } else {
                ++p.failed;
            }
        }
    }
    for (RealStart& p : programs) {
        if (p.starts.empty()) {
            continue;
        }
        std::sort(p.starts.begin(), p.starts.end());
        std::printf("%-24s%7.3f s  (exec to first present; median %.3f s", p.label, p.starts.front(),
                    p.starts[p.starts.size() / 2]);
        std::printf(p.failed > 0 ? "; %d runs without a present)\n" : ")\n", p.failed);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const Steady::time_point start = Steady::now();
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    os::SetBaseFolder(argc > 1 ? argv[1] : KORVALINTH_GAME_DIR);
    const std::string shots = argc > 2 ? argv[2] : "";
    os::SetMessageBoxesVisible(false);
    const int hour = os::CurrentClock().LocalHour();
    HurriedClock clock;
    clock.hour = hour;
    os::SetClock(&clock);

    GameApp& app = g_gameApp;
    g_menu = new Menu;  // as the entry makes it
    if (app.Create(false) < 0) {
        std::fprintf(stderr, "no window or device\n");
        return 1;
    }
    const double first_frame = Seconds(start);

    const Steady::time_point load = Steady::now();
    if (!app.InitGame()) {
        return 1;
    }
    if (!shots.empty()) {
        gfx::SaveBackBufferPng(app.device, (shots + "/startup_loaded.png").c_str());
    }
    int frames = 0;
    while (app.state != GameState::Menu && frames < 100) {
        app.IdlePass();
        ++frames;
        if (!shots.empty() && frames == 1) {
            gfx::SaveBackBufferPng(app.device, (shots + "/startup_fade.png").c_str());
        }
    }
    const double load_work = Seconds(load);

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("first frame on screen   %7.3f s\n", first_frame);
    std::printf("load work to the menu   %7.3f s  (%d frames of the fade, state %s)\n", load_work, frames,
                app.state == GameState::Menu ? "Menu" : "not Menu");
    std::printf("peak memory (RSS)       %7.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
    std::printf("message boxes           %7d\n", os::MessageBoxCount());
    PrintResidentMemory(8);

    app.quit_requested = true;
    app.Run();
    app.ReleaseDevice();
    app.ReleaseWindow();
    window::ShutdownVideo();
    os::SetClock(nullptr);
    if (app.state != GameState::Menu) {
        return 1;
    }

    // The window system's part: the offscreen driver has none.
    std::vector<RealStart> programs;
    programs.push_back(RealStart{"real start, offscreen", KORVALINTH_GAME_BINARY, nullptr, false, {}});
    if (std::getenv("DISPLAY") != nullptr) {
        programs.push_back(RealStart{"real start, X11", KORVALINTH_GAME_BINARY, "x11", false, {}});
        if (::access(kPeer, X_OK) == 0) {
            programs.push_back(RealStart{"peer's start, X11", kPeer, "x11", true, {}});
        }
    }
    if (!ReportRealStarts(programs)) {
        return 1;
    }
    return 0;
}
