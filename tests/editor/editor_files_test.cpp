#include <sys/stat.h>

#include "editor_fixture.h"
#include "play/world/level_file.h"

namespace {

// A level of `n` one-cell blocks along the first row.
std::vector<std::uint8_t> RowLevel(int n, std::int32_t columns = 10) {
    LevelFile file;
    file.header.columns = columns;
    file.header.rows = 10;
    file.header.layers = 10;
    file.header.block_count = n;
    file.has_movement = true;
    for (int i = 0; i < n; ++i) {
        LevelFileBlock b;
        b.column = static_cast<std::uint32_t>(i);
        b.colour = 0xFF336699;
        file.blocks.push_back(b);
    }
    return EncodeLevelFile(file);
}

TEST_F(EditorTest, FilesGoByTheirPlaceInTheSortedListing) {
    WriteFile("level_2.bbl", RowLevel(2));
    WriteFile("level_10.bbl", RowLevel(10));
    editor().NewLevel(0);
    EXPECT_EQ(editor().level_count, 2);
    EXPECT_EQ(editor().current_name, "level_10.bbl");
    EXPECT_EQ(editor().block_count, 10);
    Tap(DIK_F6);
    EXPECT_EQ(editor().current_name, "level_2.bbl");
    EXPECT_EQ(editor().block_count, 2);
    EXPECT_EQ(GridTotal(), 20);
    Tap(DIK_F5);
    EXPECT_EQ(editor().current_name, "level_10.bbl");
    Tap(DIK_F5);  // already the first
    EXPECT_EQ(editor().level_index, 0);
}

TEST_F(EditorTest, ANewLevelPastTheLastFileSavesUnderTheFirstFreeNumber) {
    WriteFile("level_1.bbl", RowLevel(1));
    WriteFile("LEVEL_2.BBL", RowLevel(2));
    editor().NewLevel(0);
    Tap(DIK_F6);
    Tap(DIK_F6);  // past the last file: a new empty level
    EXPECT_EQ(editor().current_name, "xxx");
    EXPECT_EQ(editor().block_count, 0);
    Tap(DIK_RETURN);
    Tap(DIK_F6);  // nothing further: the work stays
    EXPECT_EQ(editor().block_count, 1);
    Tap(DIK_F8);
    EXPECT_EQ(editor().current_name, "level_3.bbl");
    EXPECT_EQ(editor().level_count, 3);
    EXPECT_EQ(ReadFile("level_3.bbl").size(), 20u + 28u);
}

TEST_F(EditorTest, ALoadedFileIsOverwrittenInPlace) {
    for (int i = 1; i <= 7; ++i) {
        WriteFile("level_" + std::to_string(i) + ".bbl", RowLevel(i));
    }
    editor().level_index = 6;
    editor().NewLevel(0);
    ASSERT_EQ(editor().current_name, "level_7.bbl");
    Tap(DIK_RETURN);  // deletes the block in column 0
    Tap(DIK_F8);
    EXPECT_EQ(editor().current_name, "level_7.bbl");
    EXPECT_EQ(editor().level_count, 7);
    EXPECT_EQ(ReadFile("level_7.bbl").size(), 20u + 28u * 6u);
}

TEST_F(EditorTest, AnEmptyFolderGivesAnEmptyFieldAndTheMarker) {
    WriteFile("level_1.bbl", RowLevel(3));
    editor().NewLevel(0);
    Tap(DIK_F12, 2);
    std::filesystem::create_directory(folder + "empty");
    std::snprintf(g_gameApp.pack_folders[1], sizeof g_gameApp.pack_folders[1], "%sempty/", folder.c_str());
    Tap(DIK_F7);
    EXPECT_EQ(g_gameApp.current_pack, 1);
    EXPECT_EQ(editor().level_count, 0);
    EXPECT_EQ(editor().block_count, 0);
    EXPECT_EQ(editor().current_name, "xxx");
    EXPECT_EQ(editor().bonus_total, 0) << "the counts go with the level";
    EXPECT_EQ(GridTotal(), 0);
}

TEST_F(EditorTest, AFileThatDidNotLoadIsNeverOverwritten) {
    const std::vector<std::uint8_t> refused = {1, 2, 3, 4, 5, 6, 7};
    WriteFile("level_1.bbl", refused);
    editor().NewLevel(0);
    EXPECT_EQ(editor().current_name, "level_1.bbl") << "the display keeps its name";
    EXPECT_EQ(editor().block_count, 0);
    Tap(DIK_RETURN);
    Tap(DIK_F8);
    EXPECT_EQ(ReadFile("level_1.bbl"), refused);
    EXPECT_EQ(editor().current_name, "level_2.bbl");
    EXPECT_EQ(ReadFile("level_2.bbl").size(), 20u + 28u);
}

TEST_F(EditorTest, AFailedWriteSaysSoAndLeavesTheLevelAsItWas) {
    for (int column = 0; column < 4; ++column) {
        Tap(DIK_RETURN);
        Tap(DIK_RIGHT);
    }
    Tap(DIK_F12, 2);
    std::filesystem::remove_all(folder);  // the pack folder is gone
    const int boxes = os::MessageBoxCount();
    EXPECT_FALSE(editor().SaveLevel(folder.c_str()));
    EXPECT_EQ(os::MessageBoxCount(), boxes + 1);
    EXPECT_STREQ(os::LastMessageBoxText(), "Could't load the level");
    for (const Block* b : Blocks()) {
        EXPECT_EQ(b->bonus, -1) << "the pool is spread only into a written file";
    }
    EXPECT_EQ(editor().bonus_counts[0], 2);
    EXPECT_EQ(editor().block_count, 4);
}

}  // namespace
