#pragma once
// A clock that moves on by a fixed step every time the time is read, so that the blocking splash loop
// and the loading fade run their course with no wall time, and can act at a given moment.
#include <functional>

#include "platform/os/clock.h"

class SteppingClock : public os::ManualClock {
public:
    explicit SteppingClock(double step_) : step(step_) {}
    bool HighResolutionSeconds(double& out) override {
        seconds += step;
        if (on_read) {
            on_read(seconds);
        }
        out = seconds;
        return true;
    }

    double step;
    std::function<void(double)> on_read;
};
