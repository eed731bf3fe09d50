// Creating shots: each kind's speed, size and sound, and the kind's own starting state.
#include <new>

#include "engine/audio_player.h"
#include "play/world/machine.h"

namespace {

constexpr ShotKindValues kKindValues[kShotKindCount] = {
    {75.0f, 4.0f, 18},    // missile
    {150.0f, 2.0f, 19},   // shell
    {200.0f, 2.0f, -1},   // bullet
    {150.0f, 6.0f, 10},   // mill
    {50.0f, 30.0f, 29},   // airplane
    {40.0f, 3.0f, 30},    // bomb
    {0.0f, 3.0f, 15},     // line: grows by 1000 per second
    {80.0f, 30.0f, 28},   // builder plane
    {1500.0f, 3.0f, 34},  // ion beam
};

}  // namespace

const ShotKindValues& ValuesOf(ShotKind kind) {
    const int k = static_cast<int>(kind);
    return kKindValues[k >= 0 && k < kShotKindCount ? k : 0];
}

Shot* Machine::SpawnShot(const gfx::Vec3& direction, const gfx::Vec3& at, ShotKind kind) {
    if (shots == nullptr) {
        return nullptr;
    }
    auto* shot = new (std::nothrow) Shot;
    auto* node = new (std::nothrow) ListNode<Shot>;
    if (shot == nullptr || node == nullptr) {
        delete shot;
        delete node;
        return nullptr;
    }
    gfx::Vec3 d;
    gfx::Vec3Normalize(&d, &direction);
    if (kind == ShotKind::Bomb) {
        // The airplane passes a bomb's roll angle as the x of its direction.
        shot->param = direction.x;
        d = gfx::Vec3(0.0f, d.y, 1.0f);
    }
    shot->position = at;
    shot->direction = d;
    shot->kind = kind;
    const ShotKindValues& values = ValuesOf(kind);
    shot->speed = values.speed;
    shot->size = values.size;
    switch (kind) {
        case ShotKind::Mill:
            shot->spin = at.x < 0.0f ? -1.0f : 1.0f;
            break;
        case ShotKind::Line:
            shot->pulse = 0.1f;
            shot->pulse_direction = 1.0f;
            break;
        case ShotKind::IonBeam:
            shot->spin = 2.0f;
            shot->pulse = 0.1f;
            shot->pulse_direction = 1.0f;
            shot->pulse2 = 0.1f;
            shot->pulse2_direction = 1.0f;
            break;
        default:
            break;
    }
    if (values.sound >= 0) {
        g_audio.Play(values.sound, false, true);
    }
    node->value = shot;
    shots->Append(node);
    return shot;
}
