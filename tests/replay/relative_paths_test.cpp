// The replay tool run from a folder of the user's with paths relative to it, as a shell gives them: the
// game anchors its own relative paths to its working folder, and the tool's must not follow.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "level_folder_test.h"
#include "tool_run.h"

namespace {

using ReplayRelativePathsTest = LevelFolderTest;

TEST_F(ReplayRelativePathsTest, FoldersAndScreenshotsAreTakenFromTheFolderItRunsIn) {
#ifndef KORVALINTH_REPLAY_BINARY
    GTEST_SKIP() << "the replay tool is not built (bench programs off)";
#else
    const std::string replay = KORVALINTH_REPLAY_BINARY;
    // A level folder of one level.
    std::filesystem::create_directory(root + "/levels");
    std::filesystem::copy_file(std::string(KORVALINTH_GAME_DIR) + "/LevelPack_1/levels/level_1.bbl",
                               root + "/levels/level_1.bbl");
    const ToolRun level = RunTool(root, replay + " --levels levels --frames 3 --shot 2:level.png");
    EXPECT_EQ(level.status, 0) << level.output;
    EXPECT_TRUE(std::filesystem::is_regular_file(root + "/level.png")) << level.output;

    // A first start that makes a player and leaves through the exit page saves into the save folder; a
    // script's screenshot lands beside the option's.
    std::ofstream(root + "/start.txt")
        << "70 type ANN\n90 key down enter\n91 key up enter\n95 shot menu.png\n"
           "100 mouse at 512 560\n102 click 0\n110 mouse at 382 421\n112 click 0\n";
    const ToolRun start = RunTool(root, replay +
                                            " --menu --reached 0 --save saves --script start.txt "
                                            "--frames 150 --shot 80:typed.png");
    EXPECT_EQ(start.status, 0) << start.output;
    EXPECT_NE(start.output.find("\nquit 1\n"), std::string::npos) << start.output;
    EXPECT_TRUE(std::filesystem::is_regular_file(root + "/saves/config.cf4")) << start.output;
    EXPECT_TRUE(std::filesystem::is_regular_file(root + "/typed.png")) << start.output;
    EXPECT_TRUE(std::filesystem::is_regular_file(root + "/menu.png")) << start.output;
    EXPECT_EQ(start.output.find("cannot write"), std::string::npos) << start.output;
#endif
}

}  // namespace
