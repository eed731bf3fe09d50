// The gun in a real game: a caught gun capsule arms the machine, clicks fire shells, and the block above
// falls to a shell before the ball gets there.
#include <gtest/gtest.h>

#include "level_folder_test.h"
#include "play/gameplay/bonus_manager.h"

namespace {

// BonusKind::Gun; the bonus header and the level file's header both define the kind count.
constexpr std::uint8_t kGunCapsule = 5;

class ShotsReplayTest : public LevelFolderTest {
public:
    // Five columns, four rows, one layer: three full rows at the top of the field (more than five blocks,
    // so that no next-level capsule comes down).
    void WriteRowLevel() {
        LevelFile file;
        file.header.columns = 5;
        file.header.rows = 4;
        file.header.layers = 1;
        file.has_movement = true;
        for (std::uint32_t row = 0; row < 3; ++row) {
            for (std::uint32_t column = 0; column < 5; ++column) {
                LevelFileBlock block;
                block.column = column;
                block.row = row;
                block.colour = 0xFF20C040u;
                file.blocks.push_back(block);
            }
        }
        WriteLevel(file);
    }
};

TEST_F(ShotsReplayTest, ACaughtGunFiresShellsThatBreakBlocksForScore) {
    WriteRowLevel();
    replay::Session session;
    std::string error;
    ASSERT_TRUE(replay::ParseScript("210 click 0\n240 click 0\n", session.events, error)) << error;
    ASSERT_TRUE(session.Start(KORVALINTH_GAME_DIR, 1, 1, false, error, root)) << error;
    while (session.frame < 200) {
        session.RunFrame();
    }
    ASSERT_EQ(g_currentGame.camera_intro, 0);
    const gfx::Vec3& m = g_machine.position;
    ASSERT_TRUE(g_bonusManager.AddCapsule(nullptr, m.x, m.y, m.z, kGunCapsule, true));
    while (session.frame < 205) {
        session.RunFrame();
    }
    ASSERT_EQ(g_machine.weapon, WeaponKind::Gun) << "the capsule was caught";
    const int ammo = g_machine.ammo;

    bool shell_seen = false;
    bool shell_first = false;
    const float row_bottom = CellCentre(0, 2, 0).y - 3.0f;
    while (session.frame < 300) {
        session.RunFrame();
        for (ListNode<Shot>* node = g_machine.shots->head; node != nullptr; node = node->next) {
            shell_seen = shell_seen || node->value->kind == ShotKind::Shell;
        }
        if (!shell_first && replay::CountBlocks() < 15) {
            const float ball_top = g_ballManager.balls.head->value->position.y + 2.5f;
            shell_first = ball_top < row_bottom;
        }
    }
    EXPECT_TRUE(shell_seen);
    EXPECT_EQ(g_machine.ammo, ammo - 2) << "two clicks, two shells";
    EXPECT_TRUE(shell_first) << "a shell broke the first block, not the ball";
    EXPECT_LT(replay::CountBlocks(), 15);
    EXPECT_GE(g_currentGame.score, 100);
}

}  // namespace
