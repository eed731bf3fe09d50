// What a caught capsule does: the effect of each bonus kind, its sound and its points.
#include <cstdio>

#include "engine/audio_player.h"
#include "platform/os/clock.h"
#include "platform/os/random.h"
#include "play/gameplay/bonus_kind.h"
#include "play/gameplay/bonus_manager.h"
#include "play/gameplay/explosion.h"
#include "play/gameplay/laser_manager.h"
#include "play/gameplay/laser_tower.h"
#include "play/world/ball_manager.h"
#include "play/world/machine.h"
#include "state/app_state.h"
#include "state/current_game.h"

namespace {

// ApplyBonus hands this colour to the catch, which compares it with the same literal to choose the
// side a message leaves by. With a different value here no message would match, and all of them
// would leave to the left.
constexpr std::uint32_t kGreen = 0xff00ff00u;
constexpr std::uint32_t kRed = 0xffff0000u;
constexpr int kNoSound = -1;

// Rows are found by position, so their order has to follow the numbering of BonusKind. A kind
// without a row would be zero-filled, which means sound 0 instead of kNoSound, no points and a
// colour of 0.
struct BonusRow {
    int sound;
    std::int32_t score;
    std::uint32_t colour;
};

// By kind; the battery picks its sound itself.
constexpr BonusRow kRows[kBonusKindCount] = {
    {11, 500, kGreen},       {13, 500, kGreen},  {11, 300, kGreen},        {31, 250, kGreen},
    {11, 300, kGreen},       {11, 400, kGreen},  {9, 350, kRed},           {8, 200, kGreen},
    {4, 150, kGreen},        {5, 250, kRed},     {6, 250, kGreen},         {7, 150, kRed},
    {kNoSound, 750, kGreen}, {12, 2000, kGreen}, {kNoSound, 1000, kGreen}, {17, 450, kGreen},
    {kNoSound, 0, kGreen},   {10, 750, kGreen},  {14, 1000, kGreen},       {16, 1000, kGreen},
    {9, 400, kGreen},        {32, 800, kGreen},  {33, 1250, kGreen},       {14, 2000, kGreen},
    {14, 3000, kGreen},      {39, 600, kGreen},  {38, 750, kGreen},        {11, 700, kGreen},
    {kNoSound, 500, kGreen},
};

// Indexed by g_lasers.colour_index, which is drawn modulo 3, so the array size and that modulus
// have to change together.
const std::uint32_t kTowerColours[3] = {0xff88ff00u, 0xffff8800u, 0xff0088ffu};

gfx::Vec3 Unit(float x, float y) {
    gfx::Vec3 v(x, y, 0.0f);
    gfx::Vec3Normalize(&v, &v);
    return v;
}

// Two smoke trails beside a flying object that starts at `start` (emitter positions are at half scale).
void AddSideTrails(ExplosionManager& emitter, const gfx::Vec3& start, const gfx::Vec3& d, float offset,
                   std::uint32_t colour, std::uint8_t type) {
    // q is d turned a quarter clockwise in the xy plane: (1, 0) gives (0, -1). It is as long as d,
    // so offset is a true distance only when d has unit length.
    const gfx::Vec3 q(d.y, -d.x, 0.0f);
    gfx::Device* device = g_app.device;
    // The two trails differ in the sign of the shift and in the 1 or 0 argument, while both get
    // the unshifted start as second point. An offset of 5.3 puts them 10.6 apart, or 5.3 after the
    // halving.
    emitter.AddTrail(device, (start + q * offset) * 0.5f, start * 0.5f, d, 1, colour, type, 0);
    emitter.AddTrail(device, (start - q * offset) * 0.5f, start * 0.5f, d, 0, colour, type, 0);
}

}  // namespace

// Rounds add up only for the weapon already held. With 4 machine gun rounds left another capsule
// makes 19, but coming from the gun it makes 15.
void Machine::TakeWeapon(WeaponKind kind, std::int32_t rounds) {
    if (weapon != kind) {
        ammo = 0;
    }
    ammo += rounds;
    weapon = kind;
    // Update sets the weapon to None when a running magnet expires, so a magnet left on here would
    // later take the new weapon away.
    magnet = 0;
    // A weapon that fired its last round can leave a recoil under way. The offset is shared by the
    // guns, so the new one has to start at rest.
    recoil_offset = 0.0f;
    recoil_direction = 0;
}

// Runs the effect of one kind, then the shared tail plays the sound, adds the row's points and
// returns the row's colour to CatchCapsules for the message. A kind outside the table does nothing
// and returns green.
std::uint32_t Machine::ApplyBonus(int value) {
    // Just the low byte counts, so 0x105 is treated as 5. The bound check below keeps the table
    // lookup inside kRows.
    const int kind = value & 0xff;
    if (kind >= kBonusKindCount) {
        return kGreen;
    }
    const BonusRow& row = kRows[kind];
    int sound = row.sound;
    CurrentGame& game = g_currentGame;
    gfx::Device* device = g_app.device;
    switch (kind) {
        case BonusKind::Missile:
            weapon = WeaponKind::MissileLauncher;
            ammo = 3;  // set, not added
            magnet = 0;
            // The launcher replaces the magnet, so the balls are released here, as Update does
            // when the magnet runs out.
            g_ballManager.ApplyToAll(BallCommand::Release);
            break;
        case BonusKind::TripleBall:
            g_ballManager.TripleBall();
            break;
        case BonusKind::Magnet:
            // Another weapon clears the magnet but leaves its remaining time behind, so that rest
            // is dropped first. A second capsule during a running magnet extends it: 6 left
            // becomes 21.
            if (weapon != WeaponKind::Magnet) {
                magnet_timer = 0.0f;
            }
            magnet_timer += 15.0f;
            magnet = 1;
            weapon = WeaponKind::Magnet;
            ammo = 0;
            break;
        case BonusKind::FireBall:
            g_ballManager.SetMode(4);
            break;
        case BonusKind::MachineGun:
            TakeWeapon(WeaponKind::MachineGun, 15);
            g_ballManager.ApplyToAll(BallCommand::Release);
            break;
        case BonusKind::Gun:
            TakeWeapon(WeaponKind::Gun, 8);
            g_ballManager.ApplyToAll(BallCommand::Release);
            break;
        case BonusKind::SmallBall:
            g_ballManager.SetMode(1);
            break;
        case BonusKind::LargeBall:
            g_ballManager.SetMode(2);
            break;
        case BonusKind::WiderPaddle:
        case BonusKind::NarrowerPaddle:
            StepWidth(kind == BonusKind::WiderPaddle);
            break;
        case BonusKind::SpeedUp:
        case BonusKind::SpeedDown:
            g_ballManager.StepSpeed(kind == BonusKind::SpeedUp);
            break;
        case BonusKind::Bomber: {
            const gfx::Vec3 d = DrawAirplaneDirection();
            // The start lies 250 back along the heading, so the flight line crosses x = y = 0. A
            // heading of (0, 1) starts at (0, -250, -65).
            const gfx::Vec3 start(-250.0f * d.x, -250.0f * d.y, -65.0f);
            SpawnShot(d, start, ShotKind::Airplane);
            AddSideTrails(emitter, start + gfx::Vec3(0.0f, 0.0f, 1.0f), d, 15.0f, 0xff666666u,
                          kExplosionPlaneTrail);
            break;
        }
        case BonusKind::ExtraLife:
            // The count is a byte: a 256th life would wrap to none.
            if (game.lives < 255) {
                ++game.lives;
            }
            // The HUD shows this stored text, so it is rebuilt with the count. The label is cut at
            // 88 characters to leave room for the number.
            std::snprintf(game.hud_lives_text, sizeof(game.hud_lives_text), "%.88s%i", game.panel_texts[1],
                          game.lives);
            break;
        case BonusKind::Wave:
            g_explosions.Add(device, position, 0xffffffffu, kExplosionGravityBurst, 0);
            recoil_speed = 30.0f;
            // Starts the dip that AnimateTilts carries below -1.5 and back to 0.
            dip_direction = -1;
            SpawnShot(gfx::Vec3(0.0f, 1.0f, 0.0f), gfx::Vec3(0.0f, position.y + 3.0f, 0.0f), ShotKind::Line);
            break;
        case BonusKind::LaserTowers: {
            // Arming belongs to a fresh start. A capsule caught with 4 left just extends the time
            // to 19 and draws a new colour.
            if (g_laserTowers.bonus_timer == 0.0f) {
                g_laserTowers.armed = 1;
            }
            g_laserTowers.bonus_timer += 15.0f;
            os::Srand(os::Milliseconds());
            g_lasers.colour_index = os::Rand() % 3;
            const std::uint32_t colour = kTowerColours[g_lasers.colour_index];
            const float x = LaserTowers::RightX();
            const float y = LaserTowers::HeadY();
            g_explosions.Add(device, gfx::Vec3(x, y, -26.0f), colour, kExplosionWideRing, 0);
            g_explosions.Add(device, gfx::Vec3(-x, y, -26.0f), colour, kExplosionWideRing, 0);
            break;
        }
        case BonusKind::Mills: {
            os::Srand(os::Milliseconds());
            const int r1 = os::Rand() % 20;
            const int s = os::Rand() % 2;
            // x falls between -85 and -104, so the first mill enters from the lower left and heads
            // up and right. The second one mirrors this from x 111 to 130, at a depth of -12 or
            // -18.
            const gfx::Vec3 first(-85.0f - static_cast<float>(r1), -110.0f, -6.0f);
            const gfx::Vec3 first_d = Unit(1.0f, 1.0f);
            SpawnShot(first_d, first, ShotKind::Mill);
            AddSideTrails(emitter, first, first_d, 5.3f, 0xffff8800u, kExplosionMillTrail);
            // Seeding again with the plain clock in the same millisecond would restart the same
            // sequence and make r2 equal to r1. Doubling the time gives a different seed unless
            // the clock reads 0.
            os::Srand(2u * os::Milliseconds());
            const int r2 = os::Rand() % 20;
            const gfx::Vec3 second(130.0f - static_cast<float>(r2), -140.0f,
                                   -12.0f - 6.0f * static_cast<float>(s));
            const gfx::Vec3 second_d = Unit(-1.0f, 1.0f);
            SpawnShot(second_d, second, ShotKind::Mill);
            AddSideTrails(emitter, second, second_d, 5.3f, 0xff0088ffu, kExplosionMillTrail);
            break;
        }
        case BonusKind::NextLevel:
            // The switch still runs on to the sound and points, and CatchCapsules then ends the
            // machine's step.
            CompleteLevel();
            break;
        case BonusKind::ColdBall:
            g_ballManager.SetMode(8);
            break;
        case BonusKind::CurveBall:
            // Curve and zigzag exclude each other: starting one zeroes the other, while repeated
            // capsules of one kind add their time.
            g_ballManager.curve_timer += 15.0f;
            g_ballManager.zigzag_timer = 0.0f;
            break;
        case BonusKind::Shield:
            net_timer += 15.0f;
            break;
        case BonusKind::DoubleBalls:
            g_ballManager.SplitBalls();
            break;
        case BonusKind::ZigzagBall:
            g_ballManager.zigzag_timer += 15.0f;
            g_ballManager.curve_timer = 0.0f;
            g_ballManager.ApplyToAll(BallCommand::ResetZigzag);
            break;
        case BonusKind::IonCannon:
            TakeWeapon(WeaponKind::IonCannon, 5);  // held balls stay held
            break;
        case BonusKind::Battery:
            // Three pieces are a full charge. A further battery leaves the count alone and goes
            // straight to the shared sound and points.
            if (charge_pieces >= 3) {
                break;
            }
            ++charge_pieces;
            sound = 36;
            if (charge_pieces == 3) {
                // From the third piece on the fire press belongs to the charged shot. RunWeapon
                // returns early and the catch discards weapon capsules, so the held weapon is
                // taken away here.
                weapon = WeaponKind::None;
                ammo = 0;
                magnet = 0;
                g_ballManager.ApplyToAll(BallCommand::Release);
                recoil_offset = 0.0f;
                recoil_direction = 0;
                // The pulse starts at its upper limit heading down, and Update bounces it between
                // 0 and 1 from there.
                charge_pulse = 1.0f;
                charge_pulse_direction = -1.0f;
                sound = 37;
            }
            break;
        default:  // Random (redrawn by the catch) and the score capsules: points only
            break;
    }
    if (sound != kNoSound) {
        g_audio.Play(sound, false, true);
    }
    // The kind passed in decides the points, so a random capsule scores those of the kind it was
    // redrawn to.
    game.score += row.score;
    return row.colour;
}
