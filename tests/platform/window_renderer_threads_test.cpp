#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "gl_device_fixture.h"
#include "platform/window/renderer_threads.h"

namespace {

TEST(RendererThreads, ThreeQuartersOfTheProcessorsDrawAndAtMostSixteen) {
    const struct {
        int processors, threads;
    } cases[] = {{0, 0}, {1, 0}, {4, 0}, {5, 4}, {8, 6}, {10, 8}, {15, 11}, {21, 16}, {64, 16}};
    for (const auto& c : cases) {
        EXPECT_EQ(window::SoftwareRendererThreads(c.processors), c.threads) << c.processors << " processors";
    }
}

TEST(RendererThreads, ACountTheUserSetIsKept) {
    const char* before = std::getenv("LP_NUM_THREADS");
    const std::string kept = before ? before : "";
    setenv("LP_NUM_THREADS", "3", 1);
    window::ChooseSoftwareRendererThreads();
    EXPECT_STREQ(std::getenv("LP_NUM_THREADS"), "3");
    if (before)
        setenv("LP_NUM_THREADS", kept.c_str(), 1);
    else
        unsetenv("LP_NUM_THREADS");
}

// The highest N of the process's threads named "llvmpipe-N", plus one; 0 without them.
int SoftwareRendererThreadsRunning() {
    int count = 0;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        if (name.rfind("llvmpipe-", 0) == 0)
            count = std::max(count, std::atoi(name.c_str() + 9) + 1);
    }
    return count;
}

// Making a device chooses the count before the driver loads, so a software renderer starts with it. (The
// sanitizer run renders with softpipe, which has no threads: there only the choice is checked.)
using RendererThreadsDevice = gfx::GlDeviceTest;
TEST_F(RendererThreadsDevice, TheSoftwareRendererDrawsWithTheCountChosen) {
    if (window::SoftwareRendererThreads(window::ProcessorsAvailable()) == 0)
        GTEST_SKIP() << "the driver's own choice on this machine";
    const char* chosen = std::getenv("LP_NUM_THREADS");
    ASSERT_NE(chosen, nullptr);
    const int running = SoftwareRendererThreadsRunning();
    if (running > 0) {
        EXPECT_EQ(running, std::atoi(chosen));
    }
}

}  // namespace
