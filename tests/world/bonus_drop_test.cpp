// The random drops: their intervals, the choice of the kind, the countdown in the block removal, and a
// block's own bonus dropping once.
#include <set>

#include "bonus_fixture.h"
#include "platform/os/random.h"
#include "play/gameplay/bonus_drops.h"
#include "play/gameplay/bonus_kind.h"
#include "state/current_game.h"

namespace {

using BonusDropTest = BonusWorldTest;

// A clock reading in seconds at which the interval's n is `n` (14, 15 or 16).
double SecondsFixingN(int n) {
    // Repeats the seeding and the first draw for one millisecond reading after another until the
    // draw modulo 3 gives the wanted n. It has to match the way the interval code seeds itself
    // from the clock, or the reading found here would fix another n.
    for (std::uint32_t ms = 1; ms < 100000; ++ms) {
        os::Srand(ms);
        if (14 + os::Rand() % 3 == n) {
            return ms * 0.001;
        }
    }
    return 0.0;
}

TEST_F(BonusDropTest, IntervalsForEachN) {
    struct Case {
        int n;
        // The expected values fit terms that are each cut to a whole number before they are added:
        // a quarter of n gives 3, 3 and 4, and 4.25 times n for five charge bounces gives 59, 63
        // and 68.
        int short_plain, long_plain, long_big_fire_three_balls, short_in_flight, long_charged;
    };
    // In flight: an airplane, a missile and a beam. 15 x 1.4 and 14 x 0.35 truncate to 20 and 4.
    const Case cases[] = {
        {14, 3, 14, 14 + 28 + 19 + 7, 3 + 21 + 7 + 4, 14 + 59},
        {15, 3, 15, 72, 3 + 22 + 7 + 5, 15 + 63},
        {16, 4, 16, 16 + 32 + 22 + 8, 4 + 24 + 8 + 5, 16 + 68},
    };
    Machine& m = g_machine;
    BallManager& balls = g_ballManager;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        // n is drawn from the clock, so the reading is pinned before any interval of the case is
        // asked for.
        clock.seconds = SecondsFixingN(c.n);
        balls.mode = kBallNormal;
        balls.ball_count = 1;
        EXPECT_EQ(GetBonusDropInterval(true), c.short_plain);
        EXPECT_EQ(GetBonusDropInterval(false), c.long_plain);
        balls.mode = kBallBig | kBallFire;
        balls.ball_count = 3;
        EXPECT_EQ(GetBonusDropInterval(false), c.long_big_fire_three_balls);
        balls.mode = kBallBig | kBallFire;
        balls.ball_count = 1;
        // Big and fire stay set on purpose. The short interval must contain only its own base and
        // the three in-flight terms, which for n = 14 is 3 + 21 + 7 + 4 = 35.
        m.airplane_in_flight = m.missile_in_flight = m.beam_in_flight = 1;
        EXPECT_EQ(GetBonusDropInterval(true), c.short_in_flight) << "big, fire and charge are not counted";
        m.airplane_in_flight = m.missile_in_flight = m.beam_in_flight = 0;
        balls.mode = kBallNormal;
        m.charge_bounces = 5;
        EXPECT_EQ(GetBonusDropInterval(false), c.long_charged);
        m.charge_bounces = 0;
    }
    // The count was set by hand without adding balls to the list, so it goes back to 0 before the
    // teardown.
    balls.ball_count = 0;
}

// The test's own copy of the five groups that the draws go through in turn. Of the kinds 0 to 28
// only 19 belongs to no group and gives -1.
int GroupOf(int kind) {
    const std::set<int> groups[5] = {{2, 8, 9, 10, 11, 18, 22, 23, 24},
                                     {0, 4, 5, 27},
                                     {1, 3, 7, 13, 25},
                                     {6, 16, 20, 21, 26},
                                     {12, 14, 15, 17, 28}};
    for (int g = 0; g < 5; ++g) {
        if (groups[g].count(kind) != 0) {
            return g;
        }
    }
    return -1;
}

TEST_F(BonusDropTest, DrawsWalkThroughTheGroupsWithTwoBatteriesAtMost) {
    CurrentGame& game = g_currentGame;
    game.last_random_bonus = -1;
    int batteries = 0;
    for (int draw = 0; draw < 150; ++draw) {
        // Moves the clock by 13.7 ms so that each draw starts from a different seed.
        clock.seconds += 0.0137;
        // The group follows from the last kind drawn: -1 starts at group 0, and after kind 28 in
        // group 4 the next is (4 + 1) % 5 = 0.
        const int expected_group = game.last_random_bonus < 0 ? 0 : (GroupOf(game.last_random_bonus) + 1) % 5;
        const int k = ChooseBonusKind(game);
        ASSERT_NE(k, BonusKind::NextLevel);
        EXPECT_EQ(GroupOf(k), expected_group) << "draw " << draw;
        EXPECT_EQ(game.last_random_bonus, k);
        batteries += k == BonusKind::Battery ? 1 : 0;
        EXPECT_GT(game.bonus_countdown, 0);
    }
    // In 150 draws the batteries' group comes up 30 times, so the limit of two is put under real
    // pressure.
    EXPECT_LE(batteries, 2);
    EXPECT_EQ(game.random_batteries, batteries);
}

TEST_F(BonusDropTest, ChoosingEndsOnAClockThatDoesNotMove) {
    // A rejected kind 0 leaves the seed alike; a clock of 0 makes every seed 0; at 1024 ms the cube is
    // 0 modulo 2^30 and the seeds only take 0 and 2^31.
    for (double seconds : {0.0, 10.0, 4.321, 1.024}) {
        clock.seconds = seconds;
        // One last kind for each group to start in: -1 leads to group 0, 8 to group 1, 0 to group
        // 2, 1 to group 3 and 6 to group 4. A choice that kept rejecting the same candidate would
        // hang here instead of failing an expectation.
        for (int last : {-1, 8, 0, 1, 6}) {
            g_currentGame.last_random_bonus = last;
            const int k = ChooseBonusKind(g_currentGame);
            EXPECT_GE(k, 0);
            EXPECT_LT(k, 29);
        }
    }
}

TEST_F(BonusDropTest, CountdownCountsOnlyBlocksWithoutBonusWhileTheGameRuns) {
    struct Case {
        int bonus;
        bool game_over;
        int countdown_after;
    };
    const Case cases[] = {{-1, false, 9}, {4, false, 10}, {-1, true, 10}};
    for (const Case& c : cases) {
        // From 10 a single removal cannot bring the countdown to 0, so no random capsule can
        // disturb the capsule count at the end.
        g_currentGame.bonus_countdown = 10;
        g_currentGame.game_over = c.game_over;
        Block* b = AddCellBlock(2, 2);
        b->bonus = c.bonus;
        // Removal needs both values at 0. A block with no hits left but collidable above 0 is
        // destroyed yet stays in the field, as the one with the burning fuse does in the explosive
        // test below.
        b->hits = 0;
        b->collidable = 0.0f;
        g_playField.RemoveDestroyedBlock();
        EXPECT_EQ(g_currentGame.bonus_countdown, c.countdown_after) << c.bonus << " " << c.game_over;
    }
    EXPECT_EQ(CapsuleCount(), 0) << "own bonuses drop where the block is destroyed, not here";
}

TEST_F(BonusDropTest, AFullChargeTurnsRandomWeaponsIntoScore) {
    g_machine.charge_pieces = 3;
    std::set<int> drawn;
    for (int i = 0; i < 40 && drawn.size() < 4; ++i) {
        clock.seconds += 0.0071;
        // Empties the list so that the capsule dropped in this pass is the one at index 0.
        g_bonusManager.Clear();
        // At 1 this one removal brings the countdown to 0 and triggers the random drop.
        g_currentGame.bonus_countdown = 1;
        g_currentGame.last_random_bonus = BonusKind::WiderPaddle;  // the weapons are next
        Block* b = AddCellBlock(3, 5);
        // Copied before the removal, because the block must not be read afterwards.
        const gfx::Vec3 at = b->position;
        b->hits = 0;
        b->collidable = 0.0f;
        g_playField.RemoveDestroyedBlock();
        ASSERT_EQ(CapsuleCount(), 1);
        const BonusCapsule& c = *CapsuleAt(0);
        // The game remembers the weapon that was drawn, while the capsule already carries the
        // score kind put in its place.
        const int k = g_currentGame.last_random_bonus;
        drawn.insert(k);
        // The launcher 0 and the machine gun 4 become 24; the gun 5 and the ion cannon 27 become
        // 23.
        const int expected = k == 0 || k == 4 ? 24 : 23;
        EXPECT_EQ(c.kind, expected) << "drawn " << k;
        EXPECT_FLOAT_EQ(c.position.x, at.x) << "at the removed block";
        EXPECT_FLOAT_EQ(c.position.y, at.y);
        EXPECT_GT(g_currentGame.bonus_countdown, 1) << "renewed with the long interval";
    }
    EXPECT_GE(drawn.size(), 2u);
}

TEST_F(BonusDropTest, AnExplosiveBlockStruckDuringItsFuseIsPassedAndDropsOnce) {
    g_currentGame.bonus_countdown = 100;  // no random drop in between
    Block* first = AddCellBlock(4, 4);
    Block* second = AddCellBlock(5, 4);
    // The two blocks are neighbours in one row, so the blast of the first reaches the second and
    // lights its fuse.
    first->shape = second->shape = 20;
    second->bonus = BonusKind::Magnet;
    // A cell is 6 high, so 5 below the centre is 2 below the block's underside, and the ball
    // touches it by its radius.
    Ball& ball = AddMovingBall({first->position.x, first->position.y - 5.0f, 0}, {0, 1, 0}, 10.0f);
    ball.Update(0.02f);
    ASSERT_EQ(second->hits, 0) << "its fuse burns";
    ASSERT_GT(second->collidable, 0.0f);
    EXPECT_EQ(CapsuleCount(), 1);

    g_ballManager.RemoveAllBalls();
    // Taken after the first hit, so the second ball's pass can be shown to add no burst and no
    // points.
    const int bursts = g_explosions.count;
    const int score = g_currentGame.score;
    Ball& again = AddMovingBall({second->position.x, second->position.y - 5.0f, 0}, {0, 1, 0}, 10.0f);
    again.Update(0.02f);
    EXPECT_GT(again.direction.y, 0.0f) << "no bounce off a destroyed block";
    EXPECT_EQ(g_explosions.count, bursts);
    EXPECT_EQ(g_currentGame.score, score);

    // The fuse goes off; its own blast does not drop the bonus again.
    for (int i = 0; i < 20; ++i) {
        // Twenty steps of 0.02 s give the fuse 0.4 s to burn down.
        g_playField.Update(0.02f);
    }
    EXPECT_EQ(g_playField.blocks.head, nullptr);
    EXPECT_EQ(CapsuleCount(), 1);
}

}  // namespace
