// A game killed outright (no exit page, no window close, no destructors) keeps what it had saved: the
// replay tool makes a player and plays pack 1 with the autopilot, is killed once it has cleared a
// level, and the next start on the same save folder has the player, the level reached and the saved
// game.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "frontend/settings_layout.h"
#include "level_folder_test.h"
#include "tool_run.h"

namespace {

const std::string kSourceRoot = std::string(KORVALINTH_FIXTURES) + "/../..";

// Level 1 of pack 1 as the settings file holds it, 0 while the file or the profile is not there.
int HighestLevelSaved(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    SavedSettings settings;
    bool damaged = false;
    if (!ReadSettings(bytes.data(), bytes.size(), SettingsFormat::Current, settings, damaged) ||
        settings.last_player_index < 0) {
        return 0;
    }
    return settings.players[0].highest_level[0];
}

using KilledRunTest = LevelFolderTest;

TEST_F(KilledRunTest, TheNextStartHasTheProfileAndTheLevelReached) {
#ifndef KORVALINTH_REPLAY_BINARY
    GTEST_SKIP() << "the replay tool is not built (bench programs off)";
#else
    const std::string replay = KORVALINTH_REPLAY_BINARY;
    const std::string saves = root + "/saves";
    const std::string script = kSourceRoot + "/bench/replay/scripts/first_level.txt";
    const std::string log = root + "/first.log";
    // Far more frames than clearing level 1 takes: the run is still playing when it is killed.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::freopen(log.c_str(), "w", stdout);
        std::freopen(log.c_str(), "a", stderr);
        ::execl(replay.c_str(), replay.c_str(), "--menu", "--reached", "0", "--save", saves.c_str(),
                "--script", script.c_str(), "--frames", "200000", "--no-device", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(5);
    int status = 0;
    bool exited = false;
    while (HighestLevelSaved(saves + "/config.cf4") < 2 && std::chrono::steady_clock::now() < deadline) {
        if (::waitpid(child, &status, WNOHANG) == child) {
            exited = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (!exited) {
        ::kill(child, SIGKILL);
        ASSERT_EQ(::waitpid(child, &status, 0), child);
    }
    std::ifstream first_log(log);
    const std::string first_output((std::istreambuf_iterator<char>(first_log)),
                                   std::istreambuf_iterator<char>());
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the run ended before a cleared level was on disk\n"
        << first_output;
    ASSERT_GE(HighestLevelSaved(saves + "/config.cf4"), 2) << "no cleared level on disk in time\n"
                                                           << first_output;

    const ToolRun again = RunTool(root, replay + " --menu --save " + saves + " --frames 30 --no-device");
    ASSERT_EQ(again.status, 0) << again.output;
    std::smatch m;
    ASSERT_TRUE(
        std::regex_search(again.output, m,
                          std::regex("\ncurrent player 0, last player index 0\nprofile 0 \"MIRA\": last "
                                     "([0-9]+) 1 1 1, highest ([0-9]+) 1 1 1, completed 0 0 0 0, saved "
                                     "game level ([0-9]+) of pack 1,")))
        << again.output;
    const int highest = std::stoi(m[2]);
    EXPECT_GE(highest, 2);
    EXPECT_EQ(std::stoi(m[1]), highest);  // the level in play when it was killed
    EXPECT_EQ(std::stoi(m[3]), highest);  // and the saved game resumes there
#endif
}

}  // namespace
