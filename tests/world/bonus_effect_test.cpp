// What a caught capsule does to the machine, the balls and the game, and the catch's own rules.
#include <functional>

#include "bonus_fixture.h"
#include "platform/os/random.h"
#include "play/gameplay/bonus_kind.h"
#include "play/gameplay/laser_tower.h"

namespace {

using BonusEffectTest = BonusWorldTest;

// Runs a table of catches. Each case starts from a reset world, prepares its state in before,
// applies its kinds in order through ApplyBonus and looks at the result in check. Messages and
// capsules play no part here, since the effect is called directly.
TEST_F(BonusEffectTest, EffectsOfTheKinds) {
    struct Case {
        const char* name;
        std::function<void()> before;
        std::vector<int> kinds;
        std::function<void()> check;
    };
    Machine& m = g_machine;
    BallManager& balls = g_ballManager;
    // Only the held flag makes this ball a held one, so a kind that releases balls shows it by
    // clearing the flag.
    const auto held_ball = [] { AddMovingBall(gfx::Vec3(0, 0, 0), gfx::Vec3(0, 1, 0)).held = true; };
    // Reads the first ball in the list, so it may only be used in cases that run held_ball first.
    const auto still_held = [] { return g_ballManager.balls.head->value->held; };
    const Case cases[] = {
        {"missiles are set to 3",
         [&] {
             m.weapon = WeaponKind::MissileLauncher;
             m.ammo = 2;
         },
         {0},
         [&] {
             // Ammo of 2 ends at 3 and not at 5: the launcher's missiles are set, whereas the
             // gun's shells in the next case are added.
             EXPECT_EQ(m.ammo, 3);
             EXPECT_EQ(m.weapon, WeaponKind::MissileLauncher);
         }},
        {"the same gun adds its shells",
         [] {},
         {5, 5},
         [&] {
             EXPECT_EQ(m.weapon, WeaponKind::Gun);
             // Two catches of 8 shells each.
             EXPECT_EQ(m.ammo, 16);
         }},
        {"another weapon throws the old one away",
         [&] {
             m.weapon = WeaponKind::MachineGun;
             // These 10 rounds must not carry over to the gun, which ends with its own 8 and not
             // 18.
             m.ammo = 10;
         },
         {5},
         [&] {
             EXPECT_EQ(m.weapon, WeaponKind::Gun);
             EXPECT_EQ(m.ammo, 8);
         }},
        {"the ion cannon leaves held balls held",
         held_ball,
         {27},
         [&] {
             EXPECT_TRUE(still_held());
             EXPECT_EQ(m.ammo, 5);
         }},
        {"the launcher releases them", held_ball, {0}, [&] { EXPECT_FALSE(still_held()); }},
        {"the machine gun releases them", held_ball, {4}, [&] { EXPECT_FALSE(still_held()); }},
        {"the gun releases them", held_ball, {5}, [&] { EXPECT_FALSE(still_held()); }},
        {"the magnet after a weapon starts from 0",
         [&] {
             m.weapon = WeaponKind::Gun;
             m.ammo = 4;
             // Left over from an earlier magnet. The timer must end at 15 and not at 24, because
             // the magnet was not the weapon in hand.
             m.magnet_timer = 9.0f;
         },
         {2},
         [&] {
             EXPECT_EQ(m.weapon, WeaponKind::Magnet);
             EXPECT_EQ(m.ammo, 0);
             EXPECT_FLOAT_EQ(m.magnet_timer, 15.0f);
             EXPECT_EQ(m.magnet, 1);
         }},
        {"the magnet extends itself",
         [&] {
             m.weapon = WeaponKind::Magnet;
             // With the magnet already in hand the 15 s are added to what is left: 7 + 15 = 22.
             m.magnet_timer = 7.0f;
         },
         {2},
         [&] { EXPECT_FLOAT_EQ(m.magnet_timer, 22.0f); }},
        {"the curve ends the zigzag",
         [&] { balls.zigzag_timer = 10.0f; },
         {21},
         [&] {
             EXPECT_FLOAT_EQ(balls.curve_timer, 15.0f);
             EXPECT_EQ(balls.zigzag_timer, 0.0f);
         }},
        {"the zigzag ends the curve",
         [&] { balls.curve_timer = 10.0f; },
         {26},
         [&] {
             EXPECT_FLOAT_EQ(balls.zigzag_timer, 15.0f);
             EXPECT_EQ(balls.curve_timer, 0.0f);
         }},
        {"four batteries: the third clears the weapon, the fourth only scores",
         [&] {
             m.weapon = WeaponKind::Gun;
             m.ammo = 8;
         },
         {28, 28, 28, 28},
         [&] {
             // The pieces stop at 3, but the score of 2000 fits four catches at 500 each, so the
             // fourth battery still pays.
             EXPECT_EQ(m.charge_pieces, 3);
             EXPECT_EQ(m.weapon, WeaponKind::None);
             EXPECT_EQ(m.ammo, 0);
             EXPECT_EQ(g_currentGame.score, 2000);
         }},
        {"a life at 255 stays 255",
         [] { g_currentGame.lives = 255; },
         {13},
         [] { EXPECT_EQ(g_currentGame.lives, 255); }},
        {"a life is counted and shown",
         [] { g_currentGame.lives = 3; },
         {13},
         [] {
             EXPECT_EQ(g_currentGame.lives, 4);
             EXPECT_STREQ(g_currentGame.hud_lives_text, "4");
         }},
        {"only the low 8 bits count", [] {}, {256 + 8}, [&] { EXPECT_EQ(m.width_steps, 1); }},
        {"the shield adds 15 s to the net",
         [&] { m.net_timer = 2.0f; },
         {22},
         [&] { EXPECT_FLOAT_EQ(m.net_timer, 17.0f); }},
        {"the towers arm only from exactly 0",
         [] {
             g_laserTowers.bonus_timer = 0.5f;
             // Cleared by hand while the timer is running, which shows that arming depends on the
             // timer being 0 and not on this flag.
             g_laserTowers.armed = 0;
         },
         {15},
         [] {
             EXPECT_FLOAT_EQ(g_laserTowers.bonus_timer, 15.5f);
             EXPECT_EQ(g_laserTowers.armed, 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The resets have to come before c.before(), or they would wipe the state it prepares.
        // They also clear the score, lives and timers that an earlier case changed.
        ResetMachine();
        g_ballManager.RemoveAllBalls();
        g_ballManager.ResetForLife();
        g_currentGame = CurrentGame{};
        g_currentGame.lives = 3;
        g_laserTowers.Reset(true);
        c.before();
        for (int kind : c.kinds) {
            // Opaque green is the answer for every kind in this table. Kinds that answer red are
            // covered in ColoursAndPoints.
            EXPECT_EQ(m.ApplyBonus(kind), 0xff00ff00u);
        }
        c.check();
    }
}

TEST_F(BonusEffectTest, ColoursAndPoints) {
    struct Case {
        int kind;
        std::uint32_t colour;
        std::int32_t score;
    };
    // Kinds 29 and 255 lie beyond the last kind, 28; they are accepted, answer green and pay
    // nothing.
    const Case cases[] = {{6, 0xffff0000u, 350},   {9, 0xffff0000u, 250},   {11, 0xffff0000u, 150},
                          {18, 0xff00ff00u, 1000}, {24, 0xff00ff00u, 3000}, {16, 0xff00ff00u, 0},
                          {29, 0xff00ff00u, 0},    {255, 0xff00ff00u, 0}};
    for (const Case& c : cases) {
        // Only the score starts afresh. The effects pile up on the machine from case to case,
        // which does no harm because just the colour and the points are compared.
        g_currentGame.score = 0;
        EXPECT_EQ(g_machine.ApplyBonus(c.kind), c.colour) << c.kind;
        EXPECT_EQ(g_currentGame.score, c.score) << c.kind;
    }
}

// A clock reading at which the random capsule turns into `kind`.
std::uint32_t MillisecondsRedrawingTo(int kind) {
    // Repeats the redraw of a random capsule: seed with the milliseconds, then take the first
    // number modulo 29. It must stay in step with the machine's own redraw.
    for (std::uint32_t ms = 0; ms < 100000; ++ms) {
        os::Srand(ms);
        if (os::Rand() % 29 == kind) {
            return ms;
        }
    }
    return 0;
}

TEST_F(BonusEffectTest, FullChargeStopsWeaponsButNotARandomThatTurnsIntoOne) {
    // A catch has no effect without a ball in play, so one is needed before any capsule can be
    // judged.
    BallInPlay();
    g_machine.charge_pieces = 3;
    BonusCapsule& weapon = CapsuleOnMachine(BonusKind::MachineGun);
    g_machine.Update(0.02f);
    // The refused weapon is still used up: it leaves like a caught capsule, but gives no weapon
    // and no message.
    EXPECT_EQ(weapon.state, CapsuleState::Leaving);
    EXPECT_EQ(weapon.fall_speed, -5.0f);
    EXPECT_EQ(g_machine.weapon, WeaponKind::None);
    EXPECT_EQ(MessageCount(), 0);

    g_bonusManager.Clear();
    clock.seconds = MillisecondsRedrawingTo(BonusKind::MachineGun) * 0.001;
    // The full charge is checked against the kind as caught, before the redraw. The capsule is
    // still a random one at that moment, so the machine gun it turns into gets through.
    BonusCapsule& random = CapsuleOnMachine(BonusKind::Random);
    g_machine.Update(0.02f);
    EXPECT_EQ(random.kind, BonusKind::MachineGun);
    // The capsule keeps its random look while kind holds the bonus that was really applied.
    EXPECT_EQ(random.shown_kind, BonusKind::Random);
    EXPECT_EQ(g_machine.weapon, WeaponKind::MachineGun);
    EXPECT_EQ(MessageCount(), 1);
}

TEST_F(BonusEffectTest, NothingHappensWithoutABallInPlay) {
    // The ball stays in the list; clearing its flag is enough to make the catch worthless, so a
    // ball's mere presence does not count.
    BallInPlay().in_play = false;
    BonusCapsule& c = CapsuleOnMachine(BonusKind::WiderPaddle);
    g_machine.Update(0.02f);
    EXPECT_EQ(c.state, CapsuleState::Leaving);
    EXPECT_EQ(g_machine.width_steps, 0);
    EXPECT_EQ(g_currentGame.score, 0);
    EXPECT_EQ(MessageCount(), 0);
}

TEST_F(BonusEffectTest, RandomNeverTurnsIntoItselfTheNextLevelOrABattery) {
    BallInPlay();
    int wider = 0;
    for (int ms = 0; ms < 100; ++ms) {
        // Every pass uses a new millisecond and with it a new seed for the redraw.
        clock.seconds = ms * 0.001;
        g_bonusManager.Clear();
        g_messages.Clear();
        BonusCapsule& c = CapsuleOnMachine(BonusKind::Random);
        // A step of no length moves nothing but still runs the catch test.
        g_machine.Update(0.0f);
        ASSERT_EQ(c.state, CapsuleState::Leaving);
        EXPECT_NE(c.kind, BonusKind::Random);
        EXPECT_NE(c.kind, BonusKind::NextLevel);
        EXPECT_NE(c.kind, BonusKind::Battery);
        EXPECT_EQ(c.shown_kind, BonusKind::Random);
        wider += c.kind == BonusKind::WiderPaddle ? 1 : 0;
        // Undoes the bonus just caught, so that no effect carries over into the next pass.
        ResetMachine();
    }
    // Kind 8 stands for its own draw and the three refused ones, 4 of 29, so about 14 of the 100
    // catches should widen. One share alone would be about 3, which is what 100 / 29 gives in
    // whole numbers.
    EXPECT_GT(wider, 100 / 29) << "8 takes the three refused draws";
}

TEST_F(BonusEffectTest, TwoNextLevelCapsulesCompleteTheLevelOnceAndEndTheStep) {
    BallInPlay();
    g_currentGame.delay_after_level = 4.0f;
    BonusCapsule& first = CapsuleOnMachine(BonusKind::NextLevel);
    // Both capsules lie on the machine in the same step, and the one added first is tested first.
    BonusCapsule& second = CapsuleOnMachine(BonusKind::NextLevel);
    const float clock_before = g_machine.clock;
    g_machine.Update(0.02f);
    EXPECT_EQ(first.state, CapsuleState::Leaving);
    EXPECT_EQ(second.state, CapsuleState::Falling) << "not tested after the first";
    EXPECT_EQ(g_machine.clock, clock_before) << "the rest of the step is skipped";
    // The countdown starts from delay_after_level, set to 4 above.
    EXPECT_FLOAT_EQ(g_currentGame.end_countdown, 4.0f);
    // One payment of 1000; a second catch in this step would have made it more.
    EXPECT_EQ(g_currentGame.score, 1000);
    EXPECT_EQ(MessageCount(), 3) << "the two level-end messages and the bonus's";
}

TEST_F(BonusEffectTest, ACaughtWiderCapsuleWidensScoresAndIsNamed) {
    // The keys in the file count from 1, so the text for kind 8 stands under bonus_9.
    WriteIni("messages.ini", "[bonus_messages]\nbonus_9=Wider\n");
    BallInPlay();
    BonusCapsule& c = CapsuleOnMachine(BonusKind::WiderPaddle);
    // The box test includes its bounds: the capsule's bottom on the machine's top edge still counts.
    c.position.y = g_machine.position.y + g_machine.half_height + c.height;
    g_machine.Update(0.02f);
    EXPECT_EQ(g_machine.width_steps, 1);
    EXPECT_EQ(g_currentGame.score, 150);
    // Has to stop the test on failure, because the next line reads through the head of the list.
    ASSERT_EQ(MessageCount(), 1);
    const FloatingMessage& msg = *g_messages.messages->head->value;
    EXPECT_STREQ(msg.text, "Wider");
    EXPECT_EQ(msg.type, MessageType::Bonus);
    EXPECT_EQ(msg.colour, 0xff00ff00u);
    EXPECT_FLOAT_EQ(msg.exit_point.x - msg.hold_point.x, 100.0f) << "green leaves to the right";
}

}  // namespace
