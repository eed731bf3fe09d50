// Play on a game folder whose levels.ini names no folder of levels: the replay tool clicks Play and the
// marked tile of level 1 as a player would. The pack is not finished by it: the player is told, stays
// on the level page, and nothing is written into the profile. With pack 1's folder named the same clicks
// start level 1 and save the game at once.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "level_folder_test.h"
#include "tool_run.h"

namespace {

namespace fs = std::filesystem;

using MissingPackTest = LevelFolderTest;

TEST_F(MissingPackTest, PlayOnAPackWithoutLevelsSaysSoAndWritesNothing) {
#ifndef KORVALINTH_REPLAY_BINARY
    GTEST_SKIP() << "the replay tool is not built (bench programs off)";
#else
    const std::string game = root + "/game";
    fs::copy(KORVALINTH_GAME_DIR, game, fs::copy_options::recursive);
    const std::string ini = game + "/data/levels.ini";
    std::ifstream original_in(ini);
    const std::string original((std::istreambuf_iterator<char>(original_in)),
                               std::istreambuf_iterator<char>());
    std::ofstream(root + "/play.txt")
        << "100 mouse at 512 400\n102 click 0\n122 mouse at 262 335\n124 click 0\n";
    const auto write_ini = [&ini](const std::string& text) {
        fs::remove_all(ini);
        std::ofstream(ini) << text;
    };

    const struct {
        const char* what;
        std::function<void()> make;
        bool plays;
    } cases[] = {
        {"pack 1 named", [&] { write_ini("[general]\nmain_levels_directory = LevelPack_1\\levels\\\n"); },
         true},
        {"no levels.ini", [&] { fs::remove_all(ini); }, false},
        {"no sections",
         [&] { write_ini("main_levels_directory = LevelPack_1\\levels\\\ndelay_after_level = 450\n"); },
         false},
        {"unreadable",
         [&] {
             fs::remove_all(ini);
             fs::create_directory(ini);
         },
         false},
        {"a folder that is not there",
         [&] { write_ini("[general]\nmain_levels_directory = Gone\\levels\\\n"); }, false},
        {"a folder without level files",
         [&] {
             fs::create_directories(game + "/Empty/levels");
             std::ofstream(game + "/Empty/levels/notes.txt") << "no levels here\n";
             write_ini("[general]\nmain_levels_directory = Empty\\levels\\\n");
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string saves = root + "/saves";
        fs::remove_all(saves);
        c.make();
        const ToolRun run =
            RunTool(root, std::string(KORVALINTH_REPLAY_BINARY) + " --menu --game " + game + " --save " +
                              saves + " --script play.txt --frames 200 --no-device");
        ASSERT_EQ(run.status, 0) << run.output;
        const bool told = run.output.find("] Level pack 1 can't be played") != std::string::npos;
        EXPECT_EQ(told, !c.plays) << run.output;
        EXPECT_EQ(fs::exists(saves + "/config.cf4"), c.plays) << run.output;
        if (c.plays) {
            EXPECT_NE(run.output.find(", state 1\n"), std::string::npos) << run.output;
            continue;
        }
        EXPECT_NE(run.output.find(", state 2\n"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("\nmenu page \"Levels 1 - 20\""), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("\nprofile 0 \"Replay\": last 1 1 1 1, highest 1 1 1 1, completed 0 0 0 0, "
                                  "saved game level 0 of pack 1,"),
                  std::string::npos)
            << run.output;
    }
#endif
}

}  // namespace
