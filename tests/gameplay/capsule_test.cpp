// Capsules: how they are made, grow, leave and die, and the game manager's timed drops.
#include "capsule_fixture.h"
#include "play/gameplay/bonus_kind.h"

namespace {

TEST_F(CapsuleTest, NewCapsulesStandInThePlaneOfPlayWithTheirGroupsSize) {
    struct Case {
        int kind;
        bool placed;
        float height, width, scale;
    };
    const Case cases[] = {{2, false, 2.5f, 6.0f, 0.25f},
                          {18, false, 4.0f, 4.5f, 0.25f},
                          {18, true, 4.0f, 4.5f, 0.85f},
                          {29, false, 2.5f, 6.0f, 0.25f}};
    for (const Case& c : cases) {
        const BonusCapsule& b = Add(c.kind, c.placed, 3.0f, 4.0f);
        EXPECT_EQ(b.position.z, 0.0f);
        EXPECT_FLOAT_EQ(b.height, c.height) << c.kind;
        EXPECT_FLOAT_EQ(b.width, c.width) << c.kind;
        EXPECT_FLOAT_EQ(b.scale, c.scale);
        EXPECT_EQ(b.state, c.placed ? CapsuleState::Placed : CapsuleState::Falling);
        if (c.placed) {
            EXPECT_EQ(b.fall_speed, 0.0f);
            EXPECT_EQ(b.direction.y, 0.0f);
        } else {
            EXPECT_GE(b.fall_speed, 11.0f);
            EXPECT_LE(b.fall_speed, 15.0f);
        }
    }
}

TEST_F(CapsuleTest, SizesComeFromBonusesIniInTenths) {
    WriteIni("bonuses.ini", "[options]\nh_1=50\nw_2=75\n");
    manager.ReadConfig();
    EXPECT_FLOAT_EQ(Add(BonusKind::Gun, false).height, 5.0f);
    EXPECT_FLOAT_EQ(Add(BonusKind::Magnet, false).width, 7.5f);
}

TEST_F(CapsuleTest, DropsOnlyKindsOfTheCatalogue) {
    for (int kind : {-1, 29, 57}) {
        manager.DropBonus(nullptr, 0.0f, 0.0f, 0.0f, kind, false);
    }
    EXPECT_EQ(Count(), 0);
    manager.DropBonus(nullptr, gfx::Vec3(1, 2, 3), 28, false);
    EXPECT_EQ(Count(), 1);
}

TEST_F(CapsuleTest, GrowsToFullSizeAfterAboutThreeEighthsOfASecond) {
    BonusCapsule& c = Add(BonusKind::Gun, false, 0.0f, 40.0f);
    Run(0.36f);
    EXPECT_LT(c.scale, 1.0f);
    Run(0.02f);
    EXPECT_EQ(c.scale, 1.0f);
    EXPECT_LT(c.position.y, 40.0f);
    EXPECT_GT(c.hop, 0.0f) << "it hops toward the viewer";
}

TEST_F(CapsuleTest, ACaughtCapsuleShrinksAwayWithinAThirdOfASecond) {
    BonusCapsule& c = Add(BonusKind::Gun, false, 0.0f, 40.0f);
    c.scale = 1.0f;
    c.state = CapsuleState::Leaving;
    c.fall_speed = -5.0f;
    Run(0.28f);
    ASSERT_EQ(Count(), 1);
    EXPECT_GT(c.position.y, 40.0f) << "it rises";
    Run(0.06f);
    EXPECT_EQ(Count(), 0) << "removed in the step it died";
}

TEST_F(CapsuleTest, BelowTheFloorItLeavesAndSlowsDown) {
    const float floor = -g_playfieldFrame.half_height;
    BonusCapsule& c = Add(BonusKind::Gun, false, 0.0f, floor + 4.5f);
    c.fall_speed = 12.0f;
    Run(0.02f);
    EXPECT_EQ(c.state, CapsuleState::Leaving);
    EXPECT_FLOAT_EQ(c.fall_speed, 6.0f);
    Run(0.02f);
    EXPECT_FLOAT_EQ(c.fall_speed, 3.0f);
    Run(1.0f);
    EXPECT_EQ(Count(), 0);
}

TEST_F(CapsuleTest, NextLevelCapsulesDropOnlyWithFiveBlocksOrFewer) {
    for (int left : {6, 5}) {
        manager.Clear();
        manager.next_level_countdown = 3.5f;
        g_playField.breakable_count = left;
        Run(3.4f);
        EXPECT_EQ(Count(), 0);
        Run(0.2f);
        if (left == 6) {
            EXPECT_EQ(Count(), 0);
            EXPECT_FLOAT_EQ(manager.next_level_countdown, 3.5f) << "it does not move";
            continue;
        }
        ASSERT_EQ(Count(), 1);
        const BonusCapsule& c = *manager.capsules->head->value;
        EXPECT_EQ(c.kind, BonusKind::NextLevel);
        const int x = static_cast<int>(c.position.x);
        EXPECT_EQ(x % 6, 0);
        EXPECT_LE(std::abs(x), 54);
        EXPECT_EQ(g_explosions.count, 1) << "a burst where it appears";
        Run(9.5f);
        EXPECT_EQ(g_explosions.count, 1);
        Run(0.6f);
        EXPECT_EQ(g_explosions.count, 2) << "then one every 10 s";
    }
}

TEST_F(CapsuleTest, TheBuilderCountdownRunsOnlyWithABallInFlight) {
    g_ballManager.AddBall(gfx::Vec3(0, 1, 0), gfx::Vec3(0, 0, 0), true);  // held on the machine
    Run(1.0f);
    EXPECT_FLOAT_EQ(g_currentGame.builder_countdown, 45.0f);
    g_ballManager.balls.head->value->held = false;
    Run(1.0f);
    EXPECT_NEAR(g_currentGame.builder_countdown, 44.0f, 1e-3f);
    g_currentGame.builder_countdown = 0.01f;
    Run(0.02f);
    EXPECT_FLOAT_EQ(g_currentGame.builder_countdown, 45.0f) << "the plane is due and the clock starts over";
}

TEST_F(CapsuleTest, TheLegendSurvivesASmallLevelsFrameAndNeverDrops) {
    g_playfieldFrame.SetFieldSize(10, 4);
    g_playField.breakable_count = 3;
    manager.next_level_countdown = 0.0f;
    g_currentGame.builder_countdown = 0.0f;
    BonusCapsule& low = Add(BonusKind::Random, true, 21.0f, -52.0f);
    Run(2.0f, true);
    ASSERT_EQ(Count(), 1);
    EXPECT_EQ(low.state, CapsuleState::Placed);
    EXPECT_EQ(low.position.y, -52.0f);
    EXPECT_GT(low.spin, 0.0f) << "its spin still runs";
    EXPECT_EQ(g_currentGame.builder_countdown, 0.0f);
    EXPECT_EQ(manager.next_level_countdown, 0.0f);
}

TEST_F(CapsuleTest, AReleasedManagerAndMessageListTakeNewItemsAgain) {
    manager.Release();
    Add(BonusKind::Gun, false);
    EXPECT_EQ(Count(), 1);
    MessageList list;
    list.Release();
    const gfx::Vec3 p(0, 0, 0);
    list.Add(MessageType::FreeText, 0, "again", 0, 1.0f, p, p, p, 0.0f);
    ASSERT_NE(list.messages, nullptr);
    ASSERT_NE(list.messages->head, nullptr);
    EXPECT_STREQ(list.messages->head->value->text, "again");
}

}  // namespace
