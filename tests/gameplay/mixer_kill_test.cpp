// The end of a mixer: score, "+200", debris, every fourth kill's capsule, the count of mixers out; and
// the kills by balls, each counted once.
#include "mixer_fixture.h"
#include "platform/os/random.h"

namespace {

// A dead game mixer, as a ball, a shot or the step leaves it.
Mixer& AddDeadMixer(float x = 0.0f, float y = 0.0f) {
    Mixer& m = MixerTest::AddMixer(x, y, {1, 0, 0});
    m.alive = 0;
    return m;
}

// A clock reading at which the capsule's draw (rand() mod 6 after seeding with the milliseconds)
// gives r.
double SecondsDrawing(int r) {
    for (std::uint32_t ms = 10000;; ++ms) {
        os::Srand(ms);
        if (os::Rand() % 6 == r) {
            return (ms + 0.5) / 1000.0;  // the middle of that millisecond
        }
    }
}

TEST_F(MixerTest, EveryFourthKillDropsTheScoreCapsuleOfTheDraw) {
    struct Case {
        int r;
        int kind;
    };
    const Case cases[] = {{0, 18}, {2, 18}, {3, 23}, {4, 23}, {5, 24}};
    for (const Case& c : cases) {
        g_bonusManager.Clear();
        clock.seconds = SecondsDrawing(c.r);
        for (int kill = 1; kill <= 8; ++kill) {
            AddDeadMixer(10.0f, 20.0f);
            g_mixers.RemoveDeadMixer();
            EXPECT_EQ(CapsuleCount(), kill / 4) << "r " << c.r << ", kill " << kill;
            EXPECT_EQ(g_mixers.kill_count, kill % 4);
        }
        for (ListNode<BonusCapsule>* node = g_bonusManager.capsules->head; node != nullptr;
             node = node->next) {
            EXPECT_EQ(node->value->kind, c.kind) << c.r;
            EXPECT_FLOAT_EQ(node->value->position.x, 10.0f);
            EXPECT_FLOAT_EQ(node->value->position.y, 20.0f);
        }
    }
    EXPECT_EQ(g_currentGame.score, 5 * 8 * 200);
}

TEST_F(MixerTest, ThePopupRisesFrom35DesignUnitsLeftOfTheMixer) {
    for (const float u : {1.0f, 2.0f}) {
        g_messages.Clear();
        g_gameApp.ui_scale_x = g_gameApp.ui_scale_y = u;
        AddDeadMixer(40.0f, 100.0f);
        g_mixers.RemoveDeadMixer();
        ASSERT_EQ(MessageCount(), 1);
        const FloatingMessage& m = *g_messages.messages->head->value;
        // The mixer shows at pixel (552, 284).
        EXPECT_FLOAT_EQ(m.position.x, 552.0f - 35.0f * u) << u;
        EXPECT_FLOAT_EQ(m.position.y, 284.0f + u) << u;
        EXPECT_FLOAT_EQ(m.hold_point.y, 284.0f) << u;
        EXPECT_FLOAT_EQ(m.exit_point.y, 284.0f - u) << u;
        EXPECT_FLOAT_EQ(m.scale, 0.55f * u);
        EXPECT_STREQ(m.text, "+200");
        EXPECT_EQ(m.type, MessageType::ScorePopup);
    }
}

TEST_F(MixerTest, RemovingCountsTheKillEvenWithoutADeadMixer) {
    // Empty: only the kill count moves.
    g_playField.enemies_out = 2;
    g_mixers.RemoveDeadMixer();
    EXPECT_EQ(g_mixers.kill_count, 1);
    EXPECT_EQ(g_playField.enemies_out, 2);

    // Live mixers only: nothing is removed or scored, yet one fewer is out.
    AddMixer(0, 0, {1, 0, 0});
    g_mixers.RemoveDeadMixer();
    EXPECT_EQ(MixerCount(), 1);
    EXPECT_EQ(g_currentGame.score, 0);
    EXPECT_EQ(g_playField.enemies_out, 1);

    // The first dead one goes; the count out stops at 0.
    AddDeadMixer(5, 0);
    AddDeadMixer(9, 0);
    g_mixers.RemoveDeadMixer();
    g_mixers.RemoveDeadMixer();
    EXPECT_EQ(MixerCount(), 1);
    EXPECT_EQ(g_mixers.mixers.head->value->alive, 1);
    EXPECT_EQ(g_playField.enemies_out, 0);
    EXPECT_EQ(g_currentGame.score, 400);
    EXPECT_EQ(CountItems(g_debris.bursts), 2);
}

// Held fast by one mixer, a mixer dies backing 10 units out; there it lies on another, which would
// hold it fast as well. It dies once.
TEST_F(MixerTest, AMixerDiesOnceAmongSeveral) {
    g_playField.enemies_out = 3;
    AddMixer(0, 0, {0, 1, 0});
    AddMixer(0.01f, 0, {1, 0, 0});
    AddMixer(0, -20, {1, 0, 0});
    g_mixers.Update(device, kStep, false);
    EXPECT_EQ(MixerCount(), 2);
    EXPECT_EQ(g_currentGame.score, 200);
    EXPECT_EQ(g_playField.enemies_out, 2);
    EXPECT_EQ(g_mixers.kill_count, 1);
    EXPECT_EQ(EffectCount(), 1);
}

class MixerBallTest : public MixerTest {
public:
    void SetUp() override {
        MixerTest::SetUp();
        g_ballManager.Init();
        g_ballManager.ResetForLife();
    }

    static Ball& AddBall(const gfx::Vec3& at, const gfx::Vec3& direction, bool held = false) {
        g_ballManager.AddBall(direction, at, false);
        ListNode<Ball>* node = g_ballManager.balls.head;
        while (node->next != nullptr) {
            node = node->next;
        }
        node->value->speed = 50.0f;
        node->value->held = held;
        return *node->value;
    }
};

TEST_F(MixerBallTest, AFreeBallBouncesOffTheFirstMixerAndKillsIt) {
    struct Case {
        const char* what;
        gfx::Vec3 ball_dir, mixer_dir;
        gfx::Vec3 expected;
    };
    // The ball sits 4 right and 3 above the mixer: away from it is (0.8, 0.6).
    const Case cases[] = {
        {"head on: straight away from it", {-1, 0, 0}, {1, 0, 0}, {0.8f, 0.6f, 0}},
        {"same way in x: along with it", {0.6f, -0.8f, 0}, {1, 0, 0}, {1, 0, 0}},
        {"same way in y: along with it", {-0.6f, 0.8f, 0}, {0.6f, 0.8f, 0}, {0.6f, 0.8f, 0}},
    };
    for (const Case& c : cases) {
        g_mixers.Clear();
        g_ballManager.RemoveAllBalls();
        g_currentGame.score = 0;
        g_playField.enemies_out = 2;
        AddMixer(0, 0, c.mixer_dir);
        AddMixer(1, 0, c.mixer_dir);
        Ball& ball = AddBall({4, 3, 0}, c.ball_dir);
        ball.speed = 0.0f;
        ball.Update(kStep);
        EXPECT_NEAR(ball.direction.x, c.expected.x, 1e-5f) << c.what;
        EXPECT_NEAR(ball.direction.y, c.expected.y, 1e-5f) << c.what;
        // The second one it touches waits for the next step.
        ASSERT_EQ(MixerCount(), 1) << c.what;
        EXPECT_EQ(g_mixers.mixers.head->value->position.x, 1.0f) << c.what;
        EXPECT_EQ(g_currentGame.score, 200) << c.what;
        EXPECT_EQ(g_playField.enemies_out, 1) << c.what;
    }
}

TEST_F(MixerBallTest, AHeldBallKillsEveryLiveMixerItTouches) {
    g_playField.enemies_out = 3;
    AddMixer(-3, 0, {1, 0, 0});
    AddMixer(3, 0, {-1, 0, 0});
    AddMixer(30, 0, {-1, 0, 0});
    Ball& ball = AddBall({0, 0, 0}, {0, 1, 0}, true);
    ball.Update(kStep);
    EXPECT_EQ(MixerCount(), 1);
    EXPECT_EQ(g_currentGame.score, 400);
    EXPECT_EQ(g_playField.enemies_out, 1);
    EXPECT_FLOAT_EQ(ball.direction.y, 1.0f) << "a held ball keeps its direction";
}

}  // namespace
