// The README's saved-data example, run as the README gives it (only the save folder and the screenshot
// moved into a temporary folder): the first start makes a player, plays into the high-score table, moves
// the music slider and exits through the exit page; the second start, on the same save folder, begins on
// the profile, settings and high scores the first left.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "level_folder_test.h"
#include "tool_run.h"

namespace {

const std::string kSourceRoot = std::string(KORVALINTH_FIXTURES) + "/../..";

std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The README's code span that names `script`, its line breaks folded into spaces.
std::string ReadmeCommand(const std::string& script) {
    const std::string readme = ReadText(kSourceRoot + "/README.md");
    for (std::size_t open = readme.find('`'); open != std::string::npos;) {
        const std::size_t close = readme.find('`', open + 1);
        if (close == std::string::npos) {
            break;
        }
        const std::string span = readme.substr(open + 1, close - open - 1);
        if (span.find(script) != std::string::npos) {
            return std::regex_replace(span, std::regex("\\s+"), " ");
        }
        open = readme.find('`', close + 1);
    }
    return {};
}

// `text` with `from` replaced by `to`; false when `from` is not in it.
bool Replace(std::string& text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    if (at == std::string::npos) {
        return false;
    }
    text.replace(at, from.size(), to);
    return true;
}

// The summary's lines of what the save folder holds, from the settings on.
std::string SavedState(const std::string& output) {
    const std::size_t at = output.find("\nsettings: ");
    return at == std::string::npos ? std::string() : output.substr(at + 1);
}

// Its temporary folder holds the save folder and the screenshot.
using ReadmeSavesTest = LevelFolderTest;

TEST_F(ReadmeSavesTest, TheSecondStartBeginsWhereTheFirstLeft) {
#ifndef KORVALINTH_REPLAY_BINARY
    GTEST_SKIP() << "the replay tool is not built (bench programs off)";
#else
    std::string first = ReadmeCommand("first_start.txt");
    std::string second = ReadmeCommand("second_start.txt");
    const std::string saves = root + "/saves";
    const std::string shot = root + "/high_scores.png";
    ASSERT_TRUE(Replace(first, "build/replay ", std::string(KORVALINTH_REPLAY_BINARY) + " ")) << first;
    ASSERT_TRUE(Replace(first, "--save /tmp/saves ", "--save " + saves + " ")) << first;
    ASSERT_TRUE(Replace(second, "build/replay ", std::string(KORVALINTH_REPLAY_BINARY) + " ")) << second;
    ASSERT_TRUE(Replace(second, "--save /tmp/saves ", "--save " + saves + " ")) << second;
    ASSERT_TRUE(Replace(second, ":/tmp/high_scores.png", ":" + shot)) << second;

    const ToolRun made = RunTool(kSourceRoot, first);
    ASSERT_EQ(made.status, 0) << made.output;
    EXPECT_NE(made.output.find("\nquit 1\n"), std::string::npos) << made.output;  // the exit page's Yes
    EXPECT_TRUE(std::filesystem::is_regular_file(saves + "/config.cf4"));
    const std::string state = SavedState(made.output);
    EXPECT_NE(state.find("\ncurrent player 0, last player index 0\n"), std::string::npos) << state;
    EXPECT_NE(state.find("\nprofile 0 \"MIRA\""), std::string::npos) << state;
    EXPECT_TRUE(std::regex_search(state, std::regex("\nhigh score 1: \"MIRA\" [1-9][0-9]*\n"))) << state;
    EXPECT_EQ(state.find(", music 93,"), std::string::npos) << state;  // the slider moved it

    const ToolRun again = RunTool(kSourceRoot, second);
    ASSERT_EQ(again.status, 0) << again.output;
    EXPECT_EQ(SavedState(again.output), state);
    EXPECT_NE(again.output.find("\nmenu page \"High scores\""), std::string::npos) << again.output;
    const std::string png = ReadText(shot);
    EXPECT_EQ(png.substr(0, 4), "\x89PNG");
#endif
}

}  // namespace
