#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "level_folder_test.h"

namespace {

// A script that taps each key in turn, two frames apiece, from frame 5.
class KeyScript {
public:
    KeyScript& Tap(int key, int times = 1) {
        for (int i = 0; i < times; ++i) {
            text_ += std::to_string(frame_) + " key down " + std::to_string(key) + "\n";
            text_ += std::to_string(frame_ + 1) + " key up " + std::to_string(key) + "\n";
            frame_ += 2;
        }
        return *this;
    }
    const std::string& text() const { return text_; }
    int frames() const { return frame_ + 2; }

private:
    std::string text_;
    int frame_ = 5;
};

using ReplayEditorTest = LevelFolderTest;

TEST_F(ReplayEditorTest, ALevelTypedInTheEditorPlaysInTheGame) {
    KeyScript keys;
    // Two rows of eight: red, then two-hit blocks; a water block, a mover with a local bonus, and two
    // pool bonuses.
    keys.Tap(DIK_C, 50).Tap(DIK_V, 50);
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 8; ++column) {
            keys.Tap(DIK_RETURN).Tap(DIK_RIGHT);
        }
        keys.Tap(DIK_LEFT, 8).Tap(DIK_DOWN).Tap(DIK_W, 6);
    }
    keys.Tap(DIK_Q, 12).Tap(DIK_Y).Tap(DIK_RETURN).Tap(DIK_Y);
    keys.Tap(DIK_RIGHT, 3).Tap(DIK_RETURN).Tap(DIK_N).Tap(DIK_DELETE, 13).Tap(DIK_BACK);
    keys.Tap(DIK_DELETE, 3).Tap(DIK_F12, 2).Tap(DIK_F8);

    std::string error;
    {
        replay::Session editor;
        ASSERT_TRUE(replay::ParseScript(keys.text(), editor.events, error)) << error;
        ASSERT_TRUE(editor.Start(KORVALINTH_GAME_DIR, 1, 1, false, error, root, 50.0, true)) << error;
        EXPECT_EQ(g_levelEditor.current_name, NoFileMarker()) << "an empty folder";
        while (editor.frame < keys.frames()) {
            editor.RunFrame();
        }
        const std::string summary = replay::EditorSummary();
        EXPECT_NE(summary.find("blocks 18 (field 18), bonus total 3"), std::string::npos) << summary;
        EXPECT_NE(summary.find("current name level_1.bbl"), std::string::npos) << summary;
    }
    ASSERT_TRUE(std::filesystem::exists(root + "/level_1.bbl"));

    replay::Session game;
    game.autopilot = true;
    ASSERT_TRUE(replay::ParseScript("200 click 0\n", game.events, error)) << error;
    ASSERT_TRUE(game.Start(KORVALINTH_GAME_DIR, 1, 1, false, error, root)) << error;
    EXPECT_EQ(replay::CountBlocks(), 18);
    int water = 0;
    int movers = 0;
    int bonuses = 0;
    for (ListNode<Block>* node = g_playField.blocks.head; node != nullptr; node = node->next) {
        water += node->value->water;
        movers += node->value->moving;
        bonuses += node->value->bonus >= 0 ? 1 : 0;
    }
    EXPECT_EQ(water, 1);
    EXPECT_EQ(movers, 1);
    EXPECT_EQ(bonuses, 3);
    while (game.frame < 900) {
        game.RunFrame();
    }
    EXPECT_GT(g_currentGame.score, 0);
    EXPECT_LT(replay::CountBlocks(), 18);
}

}  // namespace
