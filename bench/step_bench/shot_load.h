#pragma once
// The shots' share of the step benchmark: a field kept full of shots of every kind, and a step in which
// 30 bullets each destroy a block.
#include <chrono>

#include "platform/os/profile.h"
#include "play/world/machine.h"
#include "play/world/play_field.h"
#include "play/world/playfield_frame.h"

namespace shot_load {

// How many shots of each kind the load keeps alive: two machine-gun streams, missiles, shells, the Mills,
// a bomber (its bombs come on top), a line and an ion beam: 40 in all.
struct Mix {
    ShotKind kind;
    int count;
};
constexpr Mix kMix[] = {{ShotKind::Bullet, 30}, {ShotKind::Missile, 3},  {ShotKind::Shell, 2},
                        {ShotKind::Mill, 2},    {ShotKind::Airplane, 1}, {ShotKind::Line, 1},
                        {ShotKind::IonBeam, 1}};

inline int CountOf(ShotKind kind) {
    int n = 0;
    for (ListNode<Shot>* node = g_machine.shots->head; node != nullptr; node = node->next) {
        n += node->value->kind == kind && node->value->alive != 0 ? 1 : 0;
    }
    return n;
}

// Fires what is missing from the mix, spread across the field.
inline void TopUp(int& serial) {
    const float w = g_playfieldFrame.half_width;
    const float h = g_playfieldFrame.half_height;
    const float y = g_machine.position.y + 6.0f;
    for (const Mix& mix : kMix) {
        for (int k = CountOf(mix.kind); k < mix.count; ++k) {
            ++serial;
            const float x = -w + 8.0f + static_cast<float>((serial * 37) % 100) * (2.0f * w - 16.0f) / 100.0f;
            switch (mix.kind) {
                case ShotKind::Mill:
                    g_machine.SpawnShot({serial % 2 == 0 ? 1.0f : -1.0f, 1.0f, 0.0f}, {x, -h, -6.0f},
                                        mix.kind);
                    break;
                case ShotKind::Airplane:
                    g_machine.SpawnShot({1.0f, 0.2f, 0.0f}, {-250.0f, -50.0f, -65.0f}, mix.kind);
                    break;
                case ShotKind::Line:
                    g_machine.SpawnShot({0.0f, 1.0f, 0.0f}, {0.0f, y, 0.0f}, mix.kind);
                    break;
                case ShotKind::IonBeam:
                    g_machine.SpawnShot({0.0f, 0.0f, 1.0f}, {x, y + 40.0f, -200.0f}, mix.kind);
                    break;
                default:
                    g_machine.SpawnShot({0.0f, 1.0f, 0.0f}, {x, y, -2.7f}, mix.kind);
                    break;
            }
        }
    }
}

// One machine step with 30 bullets, each just under the bottom face of its own one-cell block of layer 0:
// the 20 columns of `row` and the first 10 of the row above. Milliseconds of UpdateShots alone, and how
// many blocks went.
struct BulletHits {
    double ms = 0.0;
    int destroyed = 0;
};
inline BulletHits ThirtyBulletsHit(int row) {
    g_machine.ClearShots();
    for (int k = 0; k < 30; ++k) {
        const int column = k % 20;
        const int r = k < 20 ? row : row - 1;
        const gfx::Vec3 c = CellCentre(static_cast<float>(column), static_cast<float>(r), 0.0f);
        g_machine.SpawnShot({0.0f, 1.0f, 0.0f}, {c.x, c.y - 3.0f - 200.0f * 0.02f, -2.7f}, ShotKind::Bullet);
    }
    const int before = g_playField.block_count;
    os::ProfileBatch ini_batch;  // as the game's frame
    const auto begin = std::chrono::steady_clock::now();
    g_machine.UpdateShots(0.02f);
    const auto end = std::chrono::steady_clock::now();
    return {std::chrono::duration<double, std::milli>(end - begin).count(), before - g_playField.block_count};
}

}  // namespace shot_load
