/*
 * Sets how many blocks pass before the next random drop and which kind it brings. The interval
 * starts from a random base of 14 to 16 and grows with ball modes, extra balls and objects in
 * flight. ChooseBonusKind renews that countdown, then draws kinds until one passes both the group
 * rule and its weight. It reads and updates the last kind and the battery count kept in the game.
 */
#include "play/gameplay/bonus_drops.h"

#include "platform/os/clock.h"
#include "platform/os/random.h"
#include "play/gameplay/bonus_kind.h"
#include "play/gameplay/seed_once.h"
#include "play/world/ball_manager.h"
#include "play/world/machine.h"

namespace {

// The chance that a drawn kind is taken, before the group rule.
constexpr float kWeights[kBonusKindCount] = {
    0.5f,  0.5f,  0.75f, 0.5f,  0.65f, 0.5f,  0.75f, 0.5f,  1.0f,  0.7f, 1.0f, 0.7f,  0.5f, 0.1f, 0.4f,
    0.75f, 0.75f, 0.6f,  0.75f, 0.0f,  0.75f, 0.75f, 0.85f, 0.65f, 0.5f, 0.5f, 0.75f, 0.5f, 1.0f,
};

// The five groups, in the order the drops walk through them.
constexpr int kGroupOf[kBonusKindCount] = {
    1, 2, 0, 2, 1, 1, 3, 2, 0, 0, 0, 0, 4, 2, 4, 4, 3, 4, 0, -1, 3, 3, 0, 0, 0, 2, 3, 1, 4,
};

// The product n x constant taken in double precision from the single-precision constant, truncated
// (15 x 1.4 gives 20, 14 x 0.35 gives 4).
std::int32_t Term(int n, float constant) {
    return static_cast<std::int32_t>(static_cast<double>(n) * static_cast<double>(constant));
}

}  // namespace

std::int32_t GetBonusDropInterval(bool short_interval) {
    os::Srand(os::Milliseconds());
    const int n = 14 + os::Rand() % 3;
    std::int32_t interval = 0;
    if (short_interval) {
        // A quarter of the base, cut down: 14 and 15 give 3, 16 gives 4.
        interval = Term(n, 0.25f);
    } else {
        interval = n;
        if (g_ballManager.HasMode(kBallBig)) {
            // Taking away a negative term adds twice the base: 14 becomes 42.
            interval -= Term(n, -2.0f);
        }
        if (g_ballManager.HasMode(kBallFire)) {
            interval += Term(n, 1.4f);
        }
        if (g_machine.charge_bounces != 0) {
            interval += Term(n, 4.25f);
        }
    }
    const int balls = g_ballManager.ball_count;
    if (balls > 1) {
        // Each ball after the first adds a quarter of the base, cut down once at the end: three
        // balls with base 15 add 7.
        interval += static_cast<std::int32_t>(0.25 * static_cast<double>(n) * static_cast<double>(balls - 1));
    }
    if (g_machine.airplane_in_flight != 0) {
        interval += Term(n, 1.5f);
    }
    if (g_machine.missile_in_flight != 0) {
        interval += Term(n, 0.5f);
    }
    if (g_machine.beam_in_flight != 0) {
        interval += Term(n, 0.35f);
    }
    return interval;
}

std::int32_t ChooseBonusKind(CurrentGame& game) {
    game.bonus_countdown = GetBonusDropInterval(false);
    float weights[kBonusKindCount];
    for (int k = 0; k < kBonusKindCount; ++k) {
        weights[k] = kWeights[k];
    }
    // Until a battery has dropped at random, these four kinds are rare. After the first one they
    // have their full weights and another battery is unlikely; after the second, batteries stop.
    if (game.random_batteries == 0) {
        weights[BonusKind::Bomber] = 0.1f;
        weights[BonusKind::Wave] = 0.08f;
        weights[BonusKind::LaserTowers] = 0.15f;
        weights[BonusKind::Mills] = 0.12f;
    } else if (game.random_batteries == 1) {
        weights[BonusKind::Battery] = 0.2f;
    } else {
        weights[BonusKind::Battery] = 0.0f;
    }
    // With no valid last kind, group 4 stands in, so the first drop comes from group 0.
    const int previous = game.last_random_bonus >= 0 && game.last_random_bonus < kBonusKindCount
                             ? kGroupOf[game.last_random_bonus]
                             : 4;
    const int allowed = previous < 0 ? 0 : (previous + 1) % 5;
    std::int32_t c = -1;
    SeedOnce seeds;
    int k = 0;
    for (;;) {
        const std::uint32_t t1 = os::Milliseconds();
        const std::uint32_t t2 = os::Milliseconds();
        const std::uint32_t t3 = os::Milliseconds();
        // Rejected kinds add to c, which varies the seed even while the clock shows the same
        // millisecond.
        seeds.Seed(t1 * t2 * t3 * static_cast<std::uint32_t>(c + 4) * static_cast<std::uint32_t>(c + 3));
        k = os::Rand() % kBonusKindCount;
        const float g = 0.001f * static_cast<float>(os::Rand() % 1000);
        const float mark = kGroupOf[k] == allowed ? 1.0f : 0.0f;
        // g runs from 0 to 0.999 and 0 is refused, so a weight of 0 or a kind outside the allowed
        // group can never pass. NextLevel, with weight 0 and group -1, is therefore never drawn.
        if (0.0f < g && g < weights[k] * mark) {
            break;
        }
        c += k;
    }
    game.last_random_bonus = k;
    if (k == BonusKind::Battery) {
        ++game.random_batteries;
    }
    return k;
}
