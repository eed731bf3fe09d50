// A capsule played through: the block above the machine carries a wider-machine bonus, the served ball
// breaks it, and the capsule falls onto the machine.
#include <gtest/gtest.h>

#include "level_folder_test.h"
#include "play/gameplay/bonus_manager.h"
#include "play/gameplay/floating_messages.h"

namespace {

using ReplayBonusTest = LevelFolderTest;

TEST_F(ReplayBonusTest, ACaughtWiderCapsuleWidensTheMachineScoresAndIsNamed) {
    LevelFile file;
    file.header.columns = 5;
    file.header.rows = 4;
    file.header.layers = 1;
    file.has_movement = true;
    // The block above the machine, and six at the top that keep the level going without the few-blocks
    // drops of next-level capsules.
    const std::uint32_t cells[7][2] = {{2, 3}, {0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {0, 1}};
    for (const auto& cell : cells) {
        LevelFileBlock block;
        block.column = cell[0];
        block.row = cell[1];
        block.colour = 0xFF20C040u;
        file.blocks.push_back(block);
    }
    file.blocks[0].type_word = (8u + 1u) << 16;  // bonus slot 8, the wider machine
    WriteLevel(file);

    replay::Session session;
    std::string error;
    ASSERT_TRUE(replay::ParseScript("200 click 0\n", session.events, error)) << error;
    ASSERT_TRUE(session.Start(KORVALINTH_GAME_DIR, 1, 1, false, error, root)) << error;
    const float width = g_machine.half_width;
    g_machine.net_timer = 1.0e9f;  // the net keeps the ball in play while the capsule falls
    bool dropped = false;
    int score_before_catch = 0;
    while (session.frame < 600 && g_machine.width_steps == 0) {
        score_before_catch = g_currentGame.score;
        session.RunFrame();
        dropped = dropped || (g_bonusManager.capsules != nullptr && g_bonusManager.capsules->head != nullptr);
    }
    EXPECT_TRUE(dropped);
    EXPECT_EQ(g_machine.width_steps, 1);
    EXPECT_EQ(g_currentGame.score - score_before_catch, 150);
    for (int i = 0; i < 20; ++i) {
        session.RunFrame();
    }
    EXPECT_GT(g_machine.half_width, width);
    bool named = false;
    ASSERT_NE(g_messages.messages, nullptr);
    for (ListNode<FloatingMessage>* node = g_messages.messages->head; node != nullptr; node = node->next) {
        named = named || (node->value->type == MessageType::Bonus && node->value->text[0] != '\0');
    }
    EXPECT_TRUE(named) << "the bonus message names it";
}

}  // namespace
