#pragma once
// Process-wide clocks. Tests replace them with a manual clock so that nothing depends on wall time.
#include <cstdint>

namespace os {

class Clock {
public:
    virtual ~Clock() = default;
    // High-resolution seconds since an arbitrary start; false when there is no such counter.
    virtual bool HighResolutionSeconds(double& seconds) = 0;
    // Milliseconds since an arbitrary start (wraps like timeGetTime).
    virtual std::uint32_t Milliseconds() = 0;
    // Local wall-clock hour 0..23 (the day/night texture choice).
    virtual int LocalHour() = 0;
    virtual void Sleep(std::uint32_t milliseconds) = 0;
};

// A clock that only moves when told to.
class ManualClock : public Clock {
public:
    bool HighResolutionSeconds(double& seconds) override;
    std::uint32_t Milliseconds() override;
    int LocalHour() override { return hour; }
    void Sleep(std::uint32_t milliseconds) override { Advance(milliseconds * 0.001); }
    void Advance(double seconds_) { seconds += seconds_; }

    double seconds = 0.0;
    bool has_high_resolution = true;
    int hour = 12;
};

Clock& CurrentClock();
// Installs `clock` (not owned); null restores the system clock.
void SetClock(Clock* clock);

inline bool HighResolutionSeconds(double& seconds) {
    return CurrentClock().HighResolutionSeconds(seconds);
}
inline std::uint32_t Milliseconds() {
    return CurrentClock().Milliseconds();
}

}  // namespace os
