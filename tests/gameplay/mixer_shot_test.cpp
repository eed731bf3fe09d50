// Shots against mixers: however many shots reach one mixer in a step, it dies once.
#include "mixer_fixture.h"
#include "play/gameplay/shot.h"

namespace {

// Adds empty shots and a reset ball manager to the mixer state. Shots are cleared at both ends, so
// none reaches another test.
class MixerShotTest : public MixerTest {
public:
    void SetUp() override {
        MixerTest::SetUp();
        g_machine.ClearShots();
        g_ballManager.Init();
        g_ballManager.ResetForLife();
    }
    void TearDown() override {
        g_machine.ClearShots();
        MixerTest::TearDown();
    }

    // Checks the alive flag as well as the kind, so a spent shot still in the list would not
    // count.
    static int LiveShots(ShotKind kind) {
        int n = 0;
        for (ListNode<Shot>* node = g_machine.shots->head; node != nullptr; node = node->next) {
            n += node->value->kind == kind && node->value->alive != 0 ? 1 : 0;
        }
        return n;
    }
};

TEST_F(MixerShotTest, TwoBulletsAndALineOnOneMixerMakeOneKill) {
    struct Case {
        const char* what;
        bool line_first;
        int bullets_after;
    };
    // Shots act in the order they were spawned. With bullets first, the first bullet takes the
    // mixer and one bullet is left; with the line first, the line takes it and both bullets are
    // left.
    const Case cases[] = {
        {"bullets first: the second flies on", false, 1},
        {"the line first: both bullets fly on", true, 2},
    };
    for (const Case& c : cases) {
        g_machine.ClearShots();
        g_mixers.Clear();
        g_currentGame.score = 0;
        g_playField.enemies_out = 2;
        AddMixer(0, 0, {1, 0, 0});
        // Bullets cover 4 units a step: both reach the mixer in this one.
        const auto line = [] { g_machine.SpawnShot({0, 1, 0}, {0, -2, 0}, ShotKind::Line); };
        if (c.line_first) {
            line();
        }
        g_machine.SpawnShot({0, 1, 0}, {0, -4, 0}, ShotKind::Bullet);
        g_machine.SpawnShot({0, 1, 0}, {1, -4, 0}, ShotKind::Bullet);
        if (!c.line_first) {
            line();
        }
        g_machine.UpdateShots(kStep);
        EXPECT_EQ(MixerCount(), 0) << c.what;
        EXPECT_EQ(g_currentGame.score, 200) << c.what;
        EXPECT_EQ(g_playField.enemies_out, 1) << c.what;
        EXPECT_EQ(g_mixers.kill_count, 1) << c.what;
        EXPECT_EQ(LiveShots(ShotKind::Bullet), c.bullets_after) << c.what;
        // Every case expects a count of exactly 1, so this case's kill is taken off before the
        // next.
        g_mixers.kill_count = 0;
    }
}

TEST_F(MixerShotTest, AShotAndABallOnOneMixerMakeOneKill) {
    g_playField.enemies_out = 2;
    AddMixer(0, 0, {1, 0, 0});
    g_machine.SpawnShot({0, 1, 0}, {0, -4, 0}, ShotKind::Bullet);
    g_ballManager.AddBall({-1, 0, 0}, {4, 3, 0}, false);
    Ball& ball = *g_ballManager.balls.head->value;
    // At speed 0 the ball stays at (4, 3), 5 units from the mixer's centre and so within its 5.5
    // radius. It would bounce if the mixer were still there; the bullet, stepped first, has
    // already removed it.
    ball.speed = 0.0f;
    // The step's order: the machine's shots, then the balls.
    g_machine.UpdateShots(kStep);
    ball.Update(kStep);
    EXPECT_EQ(MixerCount(), 0);
    EXPECT_EQ(g_currentGame.score, 200);
    EXPECT_EQ(g_playField.enemies_out, 1);
    EXPECT_FLOAT_EQ(ball.direction.x, -1.0f) << "nothing was left for the ball to bounce off";
}

}  // namespace
