// One step of the capsules and the game manager's two timed drops.
#include <cmath>

#include "engine/graphics2d.h"
#include "platform/os/clock.h"
#include "platform/os/random.h"
#include "play/gameplay/bonus_kind.h"
#include "play/gameplay/bonus_manager.h"
#include "play/gameplay/explosion.h"
#include "play/world/ball_manager.h"
#include "play/world/machine.h"
#include "play/world/play_field.h"
#include "play/world/playfield_frame.h"
#include "state/current_game.h"

namespace {

// 0.03 pi is 5.4 degrees to either side.
constexpr float kWobbleLimit = 0.0942478f;  // 0.03 pi

// Returns true when the capsule died in this step.
bool StepCapsule(BonusCapsule& c, float dt) {
    Graphics2D::BounceValue(c.swing_direction, 0.0f, 1.5f, 4.0f, c.swing, dt);
    Graphics2D::BounceValue(c.wobble_direction, -kWobbleLimit, kWobbleLimit, 0.35f, c.wobble, dt);
    Graphics2D::BounceValue(c.pulse_direction, 0.7f, 1.0f, 0.8f, c.pulse, dt);
    Graphics2D::MoveBouncing(60.0f, c.hops_total, c.hops_left, c.hop_vector, 0.0f, 0.0f, 1.0f, 2.0f, c.hop,
                             dt);
    Graphics2D::BounceValue(c.shadow_direction, 0.4f, 0.65f, 0.65f, c.shadow, dt);
    c.position += c.direction * (c.fall_speed * dt);
    c.spin += 2.0f * dt;
    // The floor belongs to the level in play; the legend's motionless capsules stand wherever the help
    // pages put them and must survive any level's frame.
    if (c.state != CapsuleState::Placed && c.position.y - c.height - 1.0f < -g_playfieldFrame.half_height) {
        // A capsule still below the floor comes through here again in the next step, so fall_speed
        // halves per step and not per second: 20 becomes 10, 5, 2.5, and the capsule nearly stands
        // still while it shrinks.
        c.state = CapsuleState::Leaving;
        c.fall_speed *= 0.5f;
    }
    if (c.state == CapsuleState::Leaving) {
        // Going from 1 to 0.1 at 3 per second takes about 0.3 s. The test comes before the
        // subtraction, so a capsule that drops to 0.1 or less dies in the step after.
        if (c.scale > 0.1f) {
            c.scale -= 3.0f * dt;
        } else {
            c.state = CapsuleState::Dead;
            return true;
        }
    } else if (c.state == CapsuleState::Falling) {
        // From the initial 0.25 full size is reached in 0.375 s. A Placed capsule takes neither
        // branch and keeps its scale.
        c.scale += 2.0f * dt;
        if (c.scale >= 1.0f) {
            c.scale = 1.0f;
        }
    }
    return false;
}

bool BallInFlight() {
    for (ListNode<Ball>* node = g_ballManager.balls.head; node != nullptr; node = node->next) {
        if (node->value->in_play && !node->value->held) {
            return true;
        }
    }
    return false;
}

}  // namespace

gfx::Vec3 DrawAirplaneDirection() {
    os::Srand(os::Milliseconds());
    const int a = 100 - os::Rand() % 200;
    // The factor gives the second draw its own seed; the same millisecond alone would make b
    // repeat a.
    os::Srand(135u * os::Milliseconds());
    const int b = 100 - os::Rand() % 200;
    const int s = 1 - 2 * (os::Rand() % 2);
    gfx::Vec3 d(static_cast<float>(s * a), static_cast<float>(s * b), 0.0f);
    gfx::Vec3Normalize(&d, &d);
    // a and b are whole numbers of at most 100, so any b but 0 gives a y of about 0.01 or more.
    // Only b = 0 is lifted here: (1, 0, 0) becomes nearly (1, 0.001, 0).
    if (std::fabs(d.y) <= 0.001f) {
        d.y = 0.001f;
        gfx::Vec3Normalize(&d, &d);
    }
    return d;
}

void BonusManager::Update(gfx::Device* device, float dt, bool legend) {
    if (capsules == nullptr) {
        return;
    }
    int dead = 0;
    for (ListNode<BonusCapsule>* node = capsules->head; node != nullptr; node = node->next) {
        if (StepCapsule(*node->value, dt)) {
            ++dead;
        }
    }
    // Removal waits until the walk is over, so no node vanishes under the loop above.
    for (; dead > 0; --dead) {
        RemoveFirstDead();
    }
    if (legend) {
        return;
    }
    const std::int32_t left = g_playField.breakable_count;
    if (left >= 1 && left <= 5) {
        // The exact comparison works because the branch below stores a true 0 once the countdown
        // has run out; the drop follows one step later. With no blocks or more than five left the
        // countdown stands still.
        if (next_level_countdown == 0.0f) {
            os::Srand(os::Milliseconds());
            // x falls on -54..54 in steps of 6, y on 0..54 in steps of 3.
            const float x = static_cast<float>(6 * (os::Rand() % 19 - 9));
            os::Srand(os::Milliseconds() * os::Milliseconds());
            const float y = static_cast<float>(3 * (os::Rand() % 19));
            AddCapsule(device, x, y, 0.0f, BonusKind::NextLevel, false);
            g_explosions.Add(device, gfx::Vec3(x, y, 0.0f), 0xffff00ffu, kExplosionBigSpinBurst, 0);
            next_level_countdown = 10.0f;
        }
        if (next_level_countdown > 0.0f) {
            next_level_countdown -= dt;
        } else {
            next_level_countdown = 0.0f;
        }
    }
    // The builder's time runs only while a ball is in flight.
    if (BallInFlight()) {
        g_currentGame.builder_countdown -= dt;
    }
    if (g_currentGame.builder_countdown <= 0.0f) {
        g_currentGame.builder_countdown = 45.0f;
        const gfx::Vec3 d = DrawAirplaneDirection();
        // The start lies 250 units back along the course, so the line passes over x = y = 0: d =
        // (0.6, 0.8) starts at (-150, -200).
        const gfx::Vec3 start(-250.0f * d.x, -250.0f * d.y, -80.0f);
        g_machine.SpawnShot(d, start, ShotKind::BuilderPlane);
    }
}
