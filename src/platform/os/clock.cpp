#include "platform/os/clock.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace os {
namespace {

// The high-resolution counter starts with the process: the game keeps times in single-precision floats,
// which hold milliseconds well for hours from zero but not at the machine's uptime.
class SystemClock : public Clock {
public:
    bool HighResolutionSeconds(double& seconds) override {
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
        return true;
    }
    std::uint32_t Milliseconds() override {
        // Since boot, like timeGetTime: the random generator is seeded from it.
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
        return static_cast<std::uint32_t>(ms.count());
    }
    int LocalHour() override {
        std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        return local.tm_hour;
    }
    void Sleep(std::uint32_t milliseconds) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

SystemClock g_systemClock;
Clock* g_clock = &g_systemClock;

}  // namespace

bool ManualClock::HighResolutionSeconds(double& out) {
    out = seconds;
    return has_high_resolution;
}

std::uint32_t ManualClock::Milliseconds() {
    return static_cast<std::uint32_t>(seconds * 1000.0);
}

Clock& CurrentClock() {
    return *g_clock;
}

void SetClock(Clock* clock) {
    g_clock = clock != nullptr ? clock : &g_systemClock;
}

}  // namespace os
