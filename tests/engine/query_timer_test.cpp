#include "engine/query_timer.h"

#include <gtest/gtest.h>

#include "platform/os/clock.h"

namespace {

class QueryTimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        clock.seconds = 100.0;
        os::SetClock(&clock);
        ResetQueryTimerState();
    }
    void TearDown() override {
        os::SetClock(nullptr);
        ResetQueryTimerState();
    }
    os::ManualClock clock;
};

TEST_F(QueryTimerTest, AbsoluteTimeAlwaysReadsTheClock) {
    EXPECT_DOUBLE_EQ(QueryTimer(kTimerGetAbsoluteTime), 100.0);
    QueryTimer(kTimerStop);
    clock.Advance(2.5);
    EXPECT_DOUBLE_EQ(QueryTimer(kTimerGetAbsoluteTime), 102.5);
}

TEST_F(QueryTimerTest, AppAndElapsedTimeFollowResetStopStartAndAdvance) {
    EXPECT_DOUBLE_EQ(QueryTimer(kTimerReset), 0.0);
    clock.Advance(1.0);
    EXPECT_DOUBLE_EQ(QueryTimer(kTimerGetAppTime), 1.0);
    EXPECT_DOUBLE_EQ(QueryTimer(kTimerGetElapsedTime), 1.0);
    clock.Advance(0.25);
    EXPECT_DOUBLE_EQ(QueryTimer(kTimerGetElapsedTime), 0.25);

    // Stopped: the stop time is "now" for everything but start and absolute time.
    QueryTimer(kTimerStop);
    clock.Advance(3.0);
    EXPECT_DOUBLE_EQ(QueryTimer(kTimerGetAppTime), 1.25);
    EXPECT_DOUBLE_EQ(QueryTimer(kTimerGetElapsedTime), 0.0);
    QueryTimer(kTimerAdvance);
    EXPECT_NEAR(QueryTimer(kTimerGetAppTime), 1.35, 1e-9);
    // A second stop changes nothing.
    QueryTimer(kTimerStop);
    EXPECT_NEAR(QueryTimer(kTimerGetAppTime), 1.35, 1e-9);

    // Starting again removes the stopped span (less the advance) from the app time.
    EXPECT_DOUBLE_EQ(QueryTimer(kTimerStart), 0.0);
    EXPECT_NEAR(QueryTimer(kTimerGetAppTime), 1.35, 1e-9);
    clock.Advance(0.5);
    EXPECT_NEAR(QueryTimer(kTimerGetAppTime), 1.85, 1e-9);
    EXPECT_NEAR(QueryTimer(kTimerGetElapsedTime), 0.5, 1e-9);
}

TEST_F(QueryTimerTest, UnknownCommandGivesMinusOne) {
    EXPECT_DOUBLE_EQ(QueryTimer(7), -1.0);
    EXPECT_DOUBLE_EQ(QueryTimer(-1), -1.0);
}

TEST_F(QueryTimerTest, WithoutACounterTheMillisecondClockIsUsed) {
    clock.has_high_resolution = false;
    clock.seconds = 12.3456;
    EXPECT_DOUBLE_EQ(QueryTimer(kTimerGetAbsoluteTime), 12.345);
    // The choice is made once: a counter appearing later is not used.
    clock.has_high_resolution = true;
    clock.Advance(0.0003);
    EXPECT_DOUBLE_EQ(QueryTimer(kTimerGetAbsoluteTime), 12.345);
}

}  // namespace
