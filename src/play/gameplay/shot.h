#pragma once
// One object in flight that the machine or a bonus sent through the field: missiles, shells and bullets
// of the weapons, the ion cannon's beam, the Mills, the Bomber and its bombs, the Wave's line and the
// builder plane. The machine's shot list owns them.
#include <cstdint>

#include "platform/gfx/math.h"
#include "play/world/collision.h"

enum class ShotKind : std::int32_t {
    Missile = 0,
    Shell = 1,
    Bullet = 2,
    Mill = 3,
    Airplane = 4,
    Bomb = 5,
    Line = 6,
    BuilderPlane = 7,
    IonBeam = 8,
};

constexpr int kShotKindCount = 9;

// What a new shot of a kind starts with; sound -1 plays nothing.
struct ShotKindValues {
    float speed;
    float size;
    int sound;
};
const ShotKindValues& ValuesOf(ShotKind kind);

struct Shot {
    // The sphere prefix: centre and collision radius.
    gfx::Vec3 position;
    float size = 2.0f;
    gfx::Vec3 direction;  // unit vector; a bomb's is (0, y, 1)
    std::uint8_t alive = 1;
    ShotKind kind = ShotKind::Missile;
    float speed = 0.0f;
    // Mill: turning sign. Planes: heading sign. Line: phase 0, 1, -1. Ion beam: phase 2, 1, 0.
    float spin = 0.0f;
    float release_timer = 0.0f;  // since the plane's last bomb or block
    float param = 0.0f;          // bomb: roll angle; ion beam: seconds since firing
    float scale = 0.0f;          // bomb: growth 0..1
    float age = 0.0f;
    float pulse = 0.0f;
    float pulse_direction = 0.0f;
    float pulse2 = 0.0f;
    float pulse2_direction = 0.0f;
    std::int32_t blocks_hit = 0;    // cut by the line
    std::int32_t blocks_added = 0;  // by the builder plane, at most 2
    // Serial of the shell's own trail in the machine's emitter (0: none); its death stops that trail.
    std::uint32_t trail = 0;

    Sphere AsSphere() const { return {position.x, position.y, position.z, size}; }
};
