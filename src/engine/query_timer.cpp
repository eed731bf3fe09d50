/*
 * Keeps one process-wide stopwatch in g_timer and answers each command from it. The first call
 * picks the clock; after that a command reads the clock, or the stop time while the timer is
 * stopped, and adjusts or measures against base_time and last_elapsed_time. Application time thus
 * leaves out the pauses, while absolute time ignores the stopwatch altogether.
 */
#include "engine/query_timer.h"

#include "platform/os/clock.h"

namespace {

struct TimerState {
    bool initialised = false;
    bool use_counter = false;
    double base_time = 0.0;
    double stop_time = 0.0;
    bool stopped = false;
    double last_elapsed_time = 0.0;
};

TimerState g_timer;

double ClockNow() {
    double seconds = 0.0;
    if (g_timer.use_counter && os::HighResolutionSeconds(seconds)) {
        return seconds;
    }
    return os::Milliseconds() * 0.001;
}

}  // namespace

void ResetQueryTimerState() {
    g_timer = TimerState{};
}

double QueryTimer(int command) {
    if (!g_timer.initialised) {
        double probe = 0.0;
        g_timer.use_counter = os::HighResolutionSeconds(probe);
        g_timer.initialised = true;
    }
    double clock_now = ClockNow();
    if (command == kTimerGetAbsoluteTime) {
        return clock_now;
    }
    // A stopped timer reads its stop time as "now", except when it is started again.
    double now = (g_timer.stop_time != 0.0 && command != kTimerStart) ? g_timer.stop_time : clock_now;
    switch (command) {
        case kTimerReset:
            g_timer.base_time = now;
            g_timer.stop_time = 0.0;
            g_timer.stopped = false;
            g_timer.last_elapsed_time = now;
            return 0.0;
        case kTimerStart:
            if (g_timer.stopped) {
                // Moves the base on by the length of the pause. With base 2, stopped at 10 and
                // started at 14, the base becomes 6, and the application time goes on from 8.
                g_timer.base_time += now - g_timer.stop_time;
            }
            g_timer.stop_time = 0.0;
            g_timer.stopped = false;
            g_timer.last_elapsed_time = now;
            return 0.0;
        case kTimerStop:
            if (!g_timer.stopped) {
                g_timer.stop_time = now;
                g_timer.last_elapsed_time = now;
                g_timer.stopped = true;
            }
            return 0.0;
        case kTimerAdvance:
            // On a stopped timer this moves "now" on by a tenth of a second, for stepping through
            // a pause.
            g_timer.stop_time += 0.1;
            return 0.0;
        case kTimerGetAppTime:
            return now - g_timer.base_time;
        case kTimerGetElapsedTime: {
            double elapsed = now - g_timer.last_elapsed_time;
            // Reading the elapsed time also restarts it, so two readers would each get only part
            // of a frame's time.
            g_timer.last_elapsed_time = now;
            return elapsed;
        }
        default:
            return -1.0;
    }
}
