// The smoke trails of the machine's emitter follow their shots at half scale and stop when spent.
#include <cmath>

#include "play/gameplay/shot_steps.h"
#include "play/world/machine.h"
#include "play/world/playfield_frame.h"

namespace {

// Zero counts as not running, as does the -1 that Stop writes.
bool Running(const Explosion& e) {
    return e.start_time > 0.0f;
}

void Stop(Explosion& e) {
    e.start_time = -1.0f;
}

// The unit vector to the right of the direction in the plane of play.
gfx::Vec3 RightOf(const gfx::Vec3& d) {
    // Up (0, 1) gives right (1, 0). Dropping z shortens the vector, hence the normalizing.
    gfx::Vec3 p(d.y, -d.x, 0.0f);
    gfx::Vec3Normalize(&p, &p);
    return p;
}

// The anchor flies at 75, half the mill's speed. Low down, the trail moves in parallel and keeps
// its offset. Once the anchor is above 0.4 of the half height, the direction curls first and the
// trail is then placed 2.65 to its side, so the offset turns along.
void MoveMillTrail(Explosion& e, float dt) {
    const gfx::Vec3 step = e.direction * (75.0f * dt);
    e.anchor += step;
    if (e.anchor.y > 0.4f * g_playfieldFrame.half_height) {
        shots::Curl(e.direction, e.side_sign, dt);
        const gfx::Vec3 p = RightOf(e.direction) * 2.65f;
        e.position = e.side_flag != 0 ? e.anchor + p : e.anchor - p;
    } else {
        e.position += step;
    }
}

void MovePlaneTrail(Explosion& e, float sway, float dt) {
    e.anchor += e.direction * (25.0f * dt);
    const gfx::Vec3 p = RightOf(e.direction) * 7.5f;
    const gfx::Vec3 tilt(0.0f, 0.0f, 7.0f * sway);
    // The two sides take opposite tilts, following the wings: a sway of 0.5 moves one by 3.5 in z
    // and the other by -3.5. Both sit one direction length behind the anchor.
    e.position = e.side_flag != 0 ? e.anchor + p - e.direction + tilt : e.anchor - p - e.direction - tilt;
}

}  // namespace

namespace shots {

void UpdateTrails(Machine& machine, float dt) {
    if (machine.emitter.effects == nullptr) {
        return;
    }
    const PlayfieldFrame& frame = g_playfieldFrame;
    for (ListNode<Explosion>* node = machine.emitter.effects->head; node != nullptr; node = node->next) {
        Explosion& e = *node->value;
        switch (e.type) {
            case kExplosionMissileTrail:
                // Moves even after a stop, unlike the other trails; 37.5 is half the missile's
                // speed.
                e.position.y += 37.5f * dt;
                break;
            case kExplosionShellTrail:
                if (Running(e)) {
                    e.position += e.direction * (75.0f * dt);
                }
                break;
            case kExplosionMillTrail:
                if (Running(e)) {
                    MoveMillTrail(e, dt);
                }
                break;
            case kExplosionPlaneTrail:
                if (Running(e)) {
                    MovePlaneTrail(e, machine.sway, dt);
                }
                break;
            default:
                break;
        }
        // This relies on the numeric order of the types: any type below the mill's trail is bound
        // by the limit. There is no lower limit, so a trail may start beneath the field.
        if (e.type < kExplosionMillTrail &&
            (e.position.y > 0.5f * frame.half_height || std::fabs(e.position.x) > 0.5f * frame.half_width)) {
            Stop(e);
        }
        // The shells' trails stop with their own shells (see Machine::RemoveDeadShots).
        if (e.type == kExplosionMillTrail && e.anchor.y < -71.0f) {
            Stop(e);
        }
        // Measured from the origin to the anchor, so the side offset and the sway do not affect
        // when it stops.
        if (e.type == kExplosionPlaneTrail && gfx::Vec3Length(&e.anchor) > 175.0f) {
            Stop(e);
        }
    }
}

}  // namespace shots
