// The shots' fixed step: flight by kind, the blocks they meet, the removal of the dead and the trails.
#include <algorithm>
#include <cmath>

#include "engine/audio_player.h"
#include "engine/graphics2d.h"
#include "platform/gfx/math.h"
#include "play/gameplay/debris.h"
#include "play/gameplay/mixer.h"
#include "play/gameplay/shot_steps.h"
#include "play/world/machine.h"
#include "play/world/playfield_frame.h"
#include "state/app_state.h"
#include "state/level_size.h"

namespace {

using gfx::kPi;
constexpr std::uint32_t kFireColour = 0xFFFF4400u;
constexpr std::uint32_t kSteelColour = 0xFFBBFFFFu;

void Normalise(gfx::Vec3& v) {
    gfx::Vec3Normalize(&v, &v);
}

// asin of a value that rounding may have pushed past 1.
float SafeAsin(float v) {
    return std::asin(std::clamp(v, -1.0f, 1.0f));
}

// The margin is 15 at the sides and the top but 30 at the bottom: with a half width of 100, x must
// lie strictly between -85 and 85.
bool InsideReleaseWindow(const gfx::Vec3& p) {
    const PlayfieldFrame& frame = g_playfieldFrame;
    return p.x + 15.0f < frame.half_width && p.x - 15.0f > -frame.half_width &&
           p.y + 15.0f < frame.half_height && p.y - 30.0f > -frame.half_height;
}

// Marks the shot and leaves it in the list, because UpdateShots is still walking it.
// RemoveDeadShots uses the count to stop early; a count above the number of dead shots only makes
// it walk to the end.
void Kill(Shot& shot, int& dead) {
    shot.alive = 0;
    ++dead;
}

// Missiles, shells, bullets and the line end at the frame's top and sides; the others may leave and
// come back.
void LeaveField(Shot& shot, int& dead) {
    const PlayfieldFrame& frame = g_playfieldFrame;
    const gfx::Vec3& p = shot.position;
    // Only the top and the sides are tested, drawn in by the shot's size: half width 100 and size
    // 2 put the limits at 98 and -98.
    if (!(p.y > frame.half_height - shot.size || p.x > frame.half_width - shot.size ||
          p.x < shot.size - frame.half_width)) {
        return;
    }
    if (shot.kind != ShotKind::Missile && shot.kind != ShotKind::Shell && shot.kind != ShotKind::Bullet &&
        shot.kind != ShotKind::Line) {
        return;
    }
    g_audio.Play(shot.kind == ShotKind::Bullet ? 0 : 21, false, true);
    Kill(shot, dead);
    if (shot.kind == ShotKind::Line) {
        return;
    }
    gfx::Device* device = g_app.device;
    g_explosions.Add(device, p, kFireColour, kExplosionBurst, 0);
    if (shot.kind == ShotKind::Bullet) {
        g_debris.Spawn(device, p, kFireColour, 0, 0, 0, 2);
    } else {
        g_debris.Spawn(device, p, kSteelColour, 0, 0, 0, 3);
    }
}

void FlyMill(Shot& shot, int& dead) {
    if (shot.position.y < -141.0f) {
        Kill(shot, dead);
    }
}

// A plane's heading sign follows its direction while it flies at a slant.
void Steer(Shot& plane) {
    const gfx::Vec3& d = plane.direction;
    if (d.x != 0.0f && d.y != 0.0f) {
        plane.spin = d.x > 0.0f ? 1.0f : -1.0f;
    }
    Normalise(plane.direction);
}

// The flight both planes share: gone 350 from the origin, heading, and the release clock that runs only
// inside the window. True when the clock has passed `period`.
bool FlyPlane(Shot& plane, float period, float dt, int& dead) {
    if (gfx::Vec3Length(&plane.position) > 350.0f) {
        Kill(plane, dead);
    }
    Steer(plane);
    if (!InsideReleaseWindow(plane.position)) {
        return false;
    }
    plane.release_timer += dt;
    return plane.release_timer > period;
}

void FlyAirplane(Machine& machine, Shot& plane, float dt, int& dead) {
    if (!FlyPlane(plane, 0.45f, dt, dead)) {
        return;
    }
    plane.release_timer = 0.0f;
    const gfx::Vec3& d = plane.direction;
    float angle = shots::PlaneHeading(plane);
    // A climbing slant gets its own angle: direction (0.6, 0.8) has an asin of 0.927, so
    // PlaneHeading gives 2.498 while the bomb is given -0.644. Level, falling and straight flight
    // keep PlaneHeading's value.
    if (d.y > 0.0f && d.x != 0.0f) {
        const float a = SafeAsin(d.y);
        angle = d.x > 0.0f ? a - kPi / 2.0f : a + kPi / 2.0f;
    }
    const gfx::Vec3& p = plane.position;
    machine.SpawnShot(gfx::Vec3(angle, 0.0f, 1.0f), gfx::Vec3(p.x, p.y, p.z + 6.0f), ShotKind::Bomb);
}

void FlyBomb(Shot& bomb, float dt, int& dead) {
    bomb.scale = bomb.scale < 1.0f ? bomb.scale + 2.0f * dt : 1.0f;
    if (bomb.position.z < -1.0f) {
        return;
    }
    g_audio.Play(21, false, true);
    Kill(bomb, dead);
    gfx::Device* device = g_app.device;
    g_explosions.Add(device, bomb.position, kFireColour, kExplosionBurst, 0);
    g_explosions.Add(device, bomb.position, 0xFF00FFFFu, kExplosionSpinBurst, 2);
    g_debris.Spawn(device, bomb.position, 0xFFFFAA00u, 0, 0, 0, 4);
}

void FlyLine(const Machine& machine, Shot& line, float dt, int& dead) {
    Graphics2D::BounceValue(line.pulse_direction, 0.0f, 0.7f, 3.5f, line.pulse, dt);
    line.speed += 1000.0f * dt;
    if (line.position.y >= machine.position.y + 20.0f && line.pulse <= 0.01f) {
        // With spin 1 and more than 20 blocks hit the line ends here. Otherwise spin becomes -1,
        // and while it is -1 this test cannot end the line, though LeaveField still can.
        if (line.spin == 1.0f && line.blocks_hit > 20) {
            Kill(line, dead);
        } else {
            line.spin = -1.0f;
        }
    }
}

void FlyIonBeam(Shot& beam, float dt, int& dead) {
    Graphics2D::BounceValue(beam.pulse_direction, 0.0f, 0.9f, 3.0f, beam.pulse, dt);
    Graphics2D::BounceValue(beam.pulse2_direction, 0.0f, 0.55f, 1.25f, beam.pulse2, dt);
    // The tests below compare with exactly 0, which the clamp provides when a pulse runs past its
    // lower bound.
    beam.pulse = std::clamp(beam.pulse, 0.0f, 1.0f);
    beam.pulse2 = std::clamp(beam.pulse2, 0.0f, 1.0f);
    if (beam.pulse == 0.0f) {
        beam.spin = 1.0f;
    }
    // Tested after the first pulse so that it wins when both are 0: spin 0 then ends the beam
    // further down in this same step.
    if (beam.pulse2 == 0.0f) {
        beam.spin = 0.0f;
    }
    beam.param += dt;
    if (beam.position.z > 3.0f) {
        beam.position.z = 3.0f;
        beam.speed = 0.0f;
    }
    if (beam.spin == 0.0f) {
        Kill(beam, dead);
    }
}

void FlyBuilderPlane(Shot& plane, float dt, int& dead) {
    // FlyPlane stands first because it must run in every step: it also steers, kills and advances
    // the clock. No block is released below -1.5 times field_size_y, nor after two have been
    // added.
    if (!FlyPlane(plane, 0.6f, dt, dead) ||
        plane.position.y < -1.5f * static_cast<float>(g_levelSize.field_size_y) || plane.blocks_added >= 2) {
        return;
    }
    // A release whose cells are taken brings no block: the timer starts again, the count stays.
    plane.release_timer = 0.0f;
    if (shots::AddBuilderBlock(plane.position.x, plane.position.y)) {
        ++plane.blocks_added;
    }
}

}  // namespace

// Level flight gives pi/2 with a positive spin and -pi/2 otherwise; a direction.y of 0.5 widens
// these to 2.094 and -2.094.
float shots::PlaneHeading(const Shot& plane) {
    const float a = SafeAsin(plane.direction.y);
    return plane.spin > 0.0f ? a + kPi / 2.0f : -a - kPi / 2.0f;
}

// Adds a sliver of the vector at right angles and normalises again, so the direction turns and
// keeps its length. Sign 1 turns clockwise by about 1.85 radians a second: (0, 1) with a dt of
// 0.01 becomes about (0.0185, 1).
void shots::Curl(gfx::Vec3& direction, float sign, float dt) {
    direction += gfx::Vec3(direction.y, -direction.x, 0.0f) * (1.85f * dt * sign);
    Normalise(direction);
}

// The order matters: each shot moves, is tested against the frame, gets the rule of its kind, then
// meets mixers and blocks. Dead shots stay in the list until the walk is over, and the trails are
// updated after their removal.
void Machine::UpdateShots(float dt) {
    // The flags are rebuilt from the live shots in each step, before the shot itself can die, so a
    // shot that dies now still counts as in flight until the next step.
    airplane_in_flight = 0;
    missile_in_flight = 0;
    beam_in_flight = 0;
    int dead = 0;
    int kills = 0;
    // A bomb dropped in this pass is appended and flies from this step on.
    for (ListNode<Shot>* node = shots != nullptr ? shots->head : nullptr; node != nullptr;
         node = node->next) {
        Shot& shot = *node->value;
        if (shot.alive == 0) {
            continue;
        }
        if (shot.kind == ShotKind::Airplane) {
            airplane_in_flight = 1;
        } else if (shot.kind == ShotKind::Missile) {
            missile_in_flight = 1;
        } else if (shot.kind == ShotKind::IonBeam) {
            beam_in_flight = 1;
        }
        shot.position += shot.direction * (shot.speed * dt);
        shot.age += dt;
        LeaveField(shot, dead);
        switch (shot.kind) {
            case ShotKind::Mill:
                if (shot.position.y > 0.8f * g_playfieldFrame.half_height) {
                    shots::Curl(shot.direction, shot.spin, dt);
                }
                FlyMill(shot, dead);
                break;
            case ShotKind::Airplane:
                FlyAirplane(*this, shot, dt, dead);
                break;
            case ShotKind::Bomb:
                FlyBomb(shot, dt, dead);
                break;
            case ShotKind::Line:
                FlyLine(*this, shot, dt, dead);
                break;
            case ShotKind::IonBeam:
                FlyIonBeam(shot, dt, dead);
                break;
            case ShotKind::BuilderPlane:
                FlyBuilderPlane(shot, dt, dead);
                break;
            default:
                break;
        }
        kills += shots::HitMixers(shot, dead);
        // A shot that died at the frame, by its own rule or on a mixer breaks no block.
        if (shot.alive != 0) {
            shots::HitBlocks(shot, dt, dead);
        }
    }
    RemoveDeadShots(dead);
    for (int i = 0; i < kills; ++i) {
        g_mixers.RemoveDeadMixer();
    }
    shots::UpdateTrails(*this, dt);
}

void Machine::RemoveDeadShots(int count) {
    ListNode<Shot>* node = shots != nullptr ? shots->head : nullptr;
    while (node != nullptr && count > 0) {
        // Taken first, because Remove discards the node that holds the link.
        ListNode<Shot>* next = node->next;
        if (node->value->alive == 0) {
            // A shell's death ends its own trail, whatever else died in this step.
            if (Explosion* trail = emitter.FindBySerial(node->value->trail)) {
                trail->start_time = -1.0f;
            }
            shots->Remove(node);
            --count;
        }
        node = next;
    }
}
