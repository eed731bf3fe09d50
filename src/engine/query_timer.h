#pragma once
// The timer every timed routine of the game reads: seconds from the high-resolution counter, or from the
// millisecond clock when there is none.

enum QueryTimerCommand {
    kTimerReset = 0,
    kTimerStart = 1,
    kTimerStop = 2,
    kTimerAdvance = 3,
    kTimerGetAbsoluteTime = 4,
    kTimerGetAppTime = 5,
    kTimerGetElapsedTime = 6,
};

double QueryTimer(int command);

// Tests start from a fresh timer (the counter choice is made again on the next call).
void ResetQueryTimerState();
