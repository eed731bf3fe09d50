// What the shots do to the blocks: the line cuts a whole height of layer 0, the larger objects probe
// block by block and cell by cell, and the missile, shell and bullet strike the bottom faces of layer 0.
#include <algorithm>
#include <cmath>

#include "play/gameplay/shot_steps.h"
#include "play/gameplay/shot_targets.h"
#include "play/world/block_behaviours.h"
#include "play/world/block_bonus.h"
#include "play/world/block_hit.h"
#include "play/world/machine.h"
#include "play/world/play_field.h"
#include "play/world/playfield_frame.h"

namespace {

using behaviours::Cell;

ShotTargets g_targets;

// What one shot did to the blocks in this step.
struct HitState {
    int removals = 0;
    Block* switched = nullptr;  // the last switch met
    bool shell_hit = false;
    Cell shell_cell{0, 0, 0};
};

// The centre of the block's cell (i, j, l) counted from its first cell.
gfx::Vec3 CellOf(const ShotTarget& t, int i, int j, int l) {
    return {t.x + 12.0f * static_cast<float>(i), t.y - 6.0f * static_cast<float>(j),
            t.z - 6.0f * static_cast<float>(l)};
}

bool IsCandidate(const Block& b) {
    const bool pushed_switch = b.shape == 34 && b.move_dir.x != 0.0f;
    return (!b.IsLarge() || b.hits != 0) && !pushed_switch && b.collidable > 0.0f;
}

// The block is gone from play and counted for removal; a switch is kept for the row's toggle.
void Spend(Block& b, HitState& state) {
    b.collidable = 0.0f;
    b.hits = 0;
    ++state.removals;
    if (b.shape == 34) {
        state.switched = &b;
    }
}

void Destroy(Block& b, const gfx::Vec3& at, HitState& state) {
    Spend(b, state);
    behaviours::Burst(at, b.colour);
    DropOwnBonus(b, at);
}

// The removed blocks' entries die: the copy follows the field's removals.
void RemoveBlocks(int count) {
    for (int k = 0; k < count; ++k) {
        g_playField.RemoveDestroyedBlock();
    }
}

// Every layer-0 block up to 3 above the line is cut, whatever its x, until the line's phase limit.
void CutWithLine(Shot& line, HitState& state, int& dead) {
    for (const ShotTarget& t : g_targets.LayerZero(g_playField)) {
        if (t.block == nullptr || t.y > line.position.y + 3.0f) {
            continue;
        }
        Block& b = *t.block;
        if (b.hits == 0 || !IsCandidate(b)) {
            continue;
        }
        if (line.spin == 0.0f) {
            line.spin = 1.0f;
        }
        ++line.blocks_hit;
        if (line.blocks_hit > 30 && line.spin == -1.0f) {
            line.alive = 0;
            ++dead;
            return;
        }
        Spend(b, state);
        DropOwnBonus(b, b.position);
    }
}

// Mills, planes, bombs and the ion beam destroy the first block whose cells they touch, whatever its
// hits: one block per shot and step.
void ProbeCells(Shot& shot, HitState& state) {
    const PlayfieldFrame& frame = g_playfieldFrame;
    const bool bounded =
        shot.kind == ShotKind::Mill || shot.kind == ShotKind::Airplane || shot.kind == ShotKind::BuilderPlane;
    if (bounded && (std::fabs(shot.position.x) > frame.half_width + shot.size ||
                    std::fabs(shot.position.y) > frame.half_height + shot.size)) {
        return;
    }
    const bool behind = shot.kind == ShotKind::IonBeam;
    float window = 8.0f;
    if (shot.kind == ShotKind::Mill) {
        window = 3.0f;
    } else if (shot.kind == ShotKind::BuilderPlane) {
        window = 10.0f;
    }
    const Sphere sphere = shot.AsSphere();
    const float r = sphere.radius;
    for (const ShotTarget& t : g_targets.All(g_playField)) {
        // No cell test can touch outside the block's extent widened by the radius.
        if (t.block == nullptr || sphere.x < t.left - r || sphere.x > t.right + r ||
            sphere.y < t.bottom - r || sphere.y > t.top + r) {
            continue;
        }
        if (behind ? t.back > sphere.z : (sphere.z < t.back - window || sphere.z > t.z + window)) {
            continue;
        }
        Block& b = *t.block;
        if (!IsCandidate(b) || (shot.kind == ShotKind::BuilderPlane && b.type == 237)) {
            continue;
        }
        const int first_layer = shot.kind == ShotKind::Bomb ? std::max(0, t.layers - 1) : 0;
        for (int i = 0; i < t.columns; ++i) {
            for (int j = 0; j < t.rows; ++j) {
                for (int l = first_layer; l < t.layers; ++l) {
                    const gfx::Vec3 probe = CellOf(t, i, j, l);
                    const int side = behind
                                         ? SphereBlockSideBehind(sphere, probe.x, probe.y, probe.z)
                                         : SphereBlockSideWithin(sphere, probe.x, probe.y, probe.z, window);
                    if (side != kSideNone) {
                        Destroy(b, probe, state);
                        return;
                    }
                }
            }
        }
    }
}

void DamageWithBullet(Block& b, const gfx::Vec3& probe, HitState& state) {
    const PlainHit hit = HitBlockPlainly(b);
    if (hit.destroyed) {
        ++state.removals;
        behaviours::Burst(probe, b.colour);
        DropOwnBonus(b, probe);
    }
    if (hit.switched_on != nullptr) {
        state.switched = hit.switched_on;
    }
    if (hit.slider != nullptr) {
        const int crushed = KickSlider(*hit.slider);
        RemoveBlocks(crushed);
    }
}

// Missiles, shells and bullets strike the bottom face of a layer-0 cell.
void StrikeFaces(Shot& shot, HitState& state, int& dead) {
    const Sphere sphere = shot.AsSphere();
    const float r = sphere.radius;
    const float window = r > 4.5f ? 6.0f : 3.0f;
    for (const ShotTarget& t : g_targets.LayerZero(g_playField)) {
        if (t.block == nullptr || t.y - t.hy - 6.0f > sphere.y || std::fabs(sphere.z - t.z) > window) {
            continue;
        }
        // The bottom faces lie from the block's bottom edge to 3 below its first cell's centre.
        if (sphere.x < t.left - r || sphere.x > t.right + r || sphere.y < t.bottom - r ||
            sphere.y > t.y - 3.0f + r) {
            continue;
        }
        Block& b = *t.block;
        if (!IsCandidate(b)) {
            continue;
        }
        for (int i = 0; i < t.columns; ++i) {
            for (int j = 0; j < t.rows; ++j) {
                const gfx::Vec3 probe = CellOf(t, i, j, 0);
                if (!SphereTouchesWall(sphere,
                                       MakeWall(probe.x, probe.y - 3.0f, probe.z, kWallHorizontal, 6.0f))) {
                    continue;
                }
                switch (shot.kind) {
                    case ShotKind::Shell:
                        shot.alive = 0;
                        ++dead;
                        Destroy(b, probe, state);
                        state.shell_hit = true;
                        state.shell_cell = {t.column + i, t.row + j, t.layer};
                        break;
                    case ShotKind::Bullet:
                        shot.alive = 0;
                        ++dead;
                        DamageWithBullet(b, probe, state);
                        break;
                    default:  // the missile pierces
                        Destroy(b, probe, state);
                        break;
                }
                return;
            }
        }
    }
}

// The blocks with a cell next to the shell's hit cell on their own first layer burn too.
void BurnBesideShell(const Cell& centre, HitState& state) {
    // The struck block's switch has toggled its row already; only a switch burned here toggles now.
    HitState burned_state;
    for (const ShotTarget& t : g_targets.All(g_playField)) {
        if (t.block == nullptr) {
            continue;
        }
        Block& b = *t.block;
        // A burned block has no hits left: the walk over its cells ends.
        for (int j = 0; j < t.rows && b.hits != 0; ++j) {
            for (int i = 0; i < t.columns; ++i) {
                if (!behaviours::IsBlastNeighbour({t.column + i, t.row + j, t.layer}, centre, true)) {
                    continue;
                }
                Destroy(b, CellOf(t, i, j, 0), burned_state);
                break;
            }
        }
    }
    state.removals += burned_state.removals;
    if (burned_state.switched != nullptr) {
        g_playField.ToggleSwitchRow(*burned_state.switched);
    }
}

}  // namespace

namespace shots {

void InvalidateBlocks() {
    g_targets.Invalidate();
}

void HitBlocks(Shot& shot, float dt, int& dead) {
    HitState state;
    switch (shot.kind) {
        case ShotKind::Line:
            CutWithLine(shot, state, dead);
            break;
        case ShotKind::Missile:
        case ShotKind::Shell:
        case ShotKind::Bullet:
            StrikeFaces(shot, state, dead);
            break;
        default:
            ProbeCells(shot, state);
            break;
    }
    if (state.switched != nullptr) {
        g_playField.ToggleSwitchRow(*state.switched);
    }
    if (shot.kind != ShotKind::Shell && state.removals > 0) {
        // The blocks' own step runs once more, so that what the shot set off acts in this step.
        g_playField.Update(dt);
    }
    if (state.shell_hit) {
        BurnBesideShell(state.shell_cell, state);
    }
    RemoveBlocks(state.removals);
}

}  // namespace shots
