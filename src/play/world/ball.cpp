/*
 * Carries one ball through a step: the frame and the four walls come first, then a held ball rides
 * with the machine while a free one flies and meets blocks, machine and mixers in that order.
 * Walls and mixers back the ball out along its incoming direction before turning it, so those two
 * actions cannot be swapped. Destroyed blocks and mixers are marked and counted during a walk and
 * removed by that count afterwards. The balls share the block cache, which must be invalidated
 * whenever blocks go or move. A lost ball only gets in_play false here.
 */
#include "play/world/ball.h"

#include <cmath>

#include "engine/audio_player.h"
#include "play/gameplay/explosion.h"
#include "play/gameplay/laser_tower.h"
#include "play/gameplay/mixer.h"
#include "play/world/ball_block_cache.h"
#include "play/world/ball_manager.h"
#include "play/world/block.h"
#include "play/world/block_bonus.h"
#include "play/world/block_hit.h"
#include "play/world/machine.h"
#include "play/world/play_field.h"
#include "play/world/playfield_frame.h"
#include "state/app_state.h"

namespace {

// Shared by every ball: each ball's step adds its dt, so several balls run it faster.
float g_machineSoundTimer = 0.0f;

// Each step back covers 0.005 seconds of flight, so the limit is about one second: at speed 100,
// 0.5 units a step and some 100 units in all.
constexpr int kMaxBackSteps = 200;

void Normalise(gfx::Vec3& v) {
    gfx::Vec3Normalize(&v, &v);
}

gfx::Vec3 SideOf(const gfx::Vec3& d) {
    gfx::Vec3 side(-d.y, d.x, 0.0f);
    Normalise(side);
    return side;
}

void Burst(const gfx::Vec3& at, std::uint32_t colour) {
    g_explosions.Add(g_app.device, at, colour, kExplosionBurst, 0);
}

// The count has to match the blocks just destroyed. The cache is dropped first because its entries
// point at blocks that are about to go.
void RemoveBlocks(int count) {
    if (count > 0) {
        g_ballBlockCache.Invalidate();
    }
    for (int i = 0; i < count; ++i) {
        g_playField.RemoveDestroyedBlock();
    }
}

void ToggleSwitchRow(Block& block) {
    g_playField.ToggleSwitchRow(block);
}

// A face of a block that the ball may have struck, and where the block bursts for it.
struct Face {
    bool qualifies = false;
    float depth = 0.0f;
    gfx::Vec3 struck;
    int column = 0;
    int row = 0;
};

}  // namespace

void ResetBallSoundTimer() {
    g_machineSoundTimer = 0.0f;
}

bool Ball::Touches(int kind, const void* obstacle) const {
    const Sphere sphere = AsSphere();
    switch (kind) {
        case kObstacleWall:
            return SphereTouchesWall(sphere, *static_cast<const Wall*>(obstacle));
        case kObstacleBox:
            return SphereBoxSide(sphere, *static_cast<const Box*>(obstacle)) != kSideNone;
        case kObstacleSphere:
            return CirclesOverlap(sphere, *static_cast<const Sphere*>(obstacle));
        default:
            return false;
    }
}

void Ball::Depenetrate(int kind, const void* obstacle) {
    if (kind != kObstacleWall && kind != kObstacleBox && kind != kObstacleSphere) {
        return;
    }
    bool by_count = false;
    for (int steps = 1;; ++steps) {
        // At least one step is taken before the test, so direction must still point into the
        // obstacle. With speed 0 the ball stays put and the count ends the loop.
        position -= direction * (0.005f * speed);
        if (!Touches(kind, obstacle)) {
            break;
        }
        if (steps > kMaxBackSteps) {
            by_count = true;
            break;
        }
    }
    // Backing out failed, so a ball outside the frame is set inside it: half width 100 and radius
    // 2.5 give x 97. A sphere obstacle leaves the ball where the steps ended.
    if (by_count && kind != kObstacleSphere) {
        const float w = g_playfieldFrame.half_width;
        const float h = g_playfieldFrame.half_height;
        if (position.x >= w) {
            position.x = w - 1.2f * radius;
        }
        if (position.x <= -w) {
            position.x = 1.2f * radius - w;
        }
        if (position.y >= h) {
            position.y = h - 1.2f * radius;
        }
        if (position.y <= -h - 5.5f) {
            in_play = false;
        }
    }
    previous_position = position;
}

// Splits the direction into p along the normal and q along the wall, then builds the outgoing one
// from both. Normal (0, 1) and direction (0.6, -0.8) give p 0.8 and q 0.6, hence (0.6, 0.8). Both
// vectors need unit length; z keeps its value until the final Normalise.
void Ball::Reflect(float nx, float ny, float nz) {
    gfx::Vec3& d = direction;
    if (std::fabs(d.x) - std::fabs(nx) < 0.003f && std::fabs(d.y) - std::fabs(ny) < 0.003f &&
        std::fabs(d.z) - std::fabs(nz) < 0.003f) {
        d = -d;
        Normalise(d);
        return;
    }
    const float p = -(nx * d.x + ny * d.y);
    // Rounding can bring p squared past 1, and the root of a negative number would make the
    // direction NaN.
    const float under = 1.0f - p * p;
    float q = std::sqrt(under > 0.0f ? under : 0.0f);
    float x = p * nx + q * ny;
    float y = p * ny - q * nx;
    // The square root loses the sign of q. Direction (-0.6, -0.8) on normal (0, 1) first gives
    // (0.6, 0.8), the exact way back; the sum near 0 shows it, and the flipped q gives (-0.6,
    // 0.8).
    if (std::fabs(d.x + x) < 0.005f && std::fabs(d.y + y) < 0.005f) {
        // The ball keeps the side it came from.
        q = -q;
        x = p * nx + q * ny;
        y = p * ny - q * nx;
    }
    d.x = x;
    d.y = y;
    Normalise(d);
}

void Ball::ZigzagTurn() {
    // Phases 0 to 2 turn the ball left, 3 to 5 right, each by about 27 degrees. The phase moves on
    // before the turn, so a ball reset to 0 turns left twice and then right three times.
    zigzag_phase = zigzag_phase == 5 ? 0 : zigzag_phase + 1;
    zigzag_side = SideOf(direction);
    direction += zigzag_side * (zigzag_phase < 3 ? 0.5f : -0.5f);
    Normalise(direction);
}

// Catches a ball whose centre has reached the edge, as a fast one can in a single step. The
// direction is forced inward rather than negated, so a ball already turning back is not sent out
// again.
void Ball::KeepInsideFrame() {
    const float w = g_playfieldFrame.half_width;
    const float h = g_playfieldFrame.half_height;
    const float margin = 1.03f * radius;
    if (position.x >= w) {
        position.x = w - margin;
        direction.x = -std::fabs(direction.x);
        previous_position.x = position.x;
    }
    if (position.x <= -w) {
        position.x = margin - w;
        direction.x = std::fabs(direction.x);
        previous_position.x = position.x;
    }
    if (position.y >= h) {
        position.y = h - margin;
        direction.y = -std::fabs(direction.y);
        previous_position.y = position.y;
    }
    // The bottom stays open unless the net is up; the net lies 6 above the lowest place the margin
    // would allow.
    if (g_machine.net_timer > 0.0f && position.y <= margin - h + 6.0f) {
        position.y = margin - h + 6.0f;
        direction.y = std::fabs(direction.y);
        previous_position.y = position.y;
    }
}

void Ball::BounceOffWalls() {
    for (int index = 0; index < 4; ++index) {
        const Wall& wall = g_playfieldFrame.walls[index];
        if (!SphereTouchesWall(AsSphere(), wall)) {
            continue;
        }
        if (std::fabs(direction.x) >= 0.995f) {
            // No ball runs along a wall.
            direction.y += 0.1f;
            Normalise(direction);
        }
        // Without the net the floor does not bounce: the ball is lost and goes on through. It may
        // touch the floor for several steps, so in_play limits the sound and the towers' signal to
        // the first.
        if (index == PlayfieldFrame::kFloorWall && !(g_machine.net_timer > 0.0f)) {
            if (in_play) {
                g_audio.Play(2, false, true);
                g_laserTowers.lost_ball_shot = 1;  // the towers shoot it, once
            }
            speed = 50.0f;
            in_play = false;
            direction.z -= 0.3f;
            Normalise(direction);
            continue;
        }
        g_audio.Play(2, false, true);
        Depenetrate(kObstacleWall, &wall);
        Reflect(wall.normal_x, wall.normal_y, wall.normal_z);
        // A wall knocks a held ball off the machine.
        held = false;
        if (in_play && g_ballManager.zigzag_timer != 0.0f) {
            ZigzagTurn();
        }
    }
}

// The ball follows the machine's own move. It breaks only blocks of shape 33, which are removed
// after the walk, since removal would take nodes out from under it.
void Ball::HeldStep() {
    position.x += g_machine.move_x;
    previous_position = position;
    int destroyed = 0;
    const Sphere sphere = AsSphere();
    for (ListNode<Block>* node = g_playField.blocks.head; node != nullptr; node = node->next) {
        Block& block = *node->value;
        if (block.shape != 33 ||
            SphereBlockSide(sphere, block.position.x, block.position.y, block.position.z) < 0) {
            continue;
        }
        block.hits = 0;
        block.collidable = 0.0f;
        Burst(block.position, block.colour);
        DropOwnBonus(block, block.position);
        ++destroyed;
    }
    RemoveBlocks(destroyed);
}

int Ball::HitMixers() {
    int kills = 0;
    for (ListNode<Mixer>* node = g_mixers.mixers.head; node != nullptr; node = node->next) {
        Mixer& mixer = *node->value;
        // A mixer killed earlier in this step is only waiting to be swept out.
        if (mixer.alive == 0 || !CirclesOverlap(AsSphere(), mixer.AsSphere())) {
            continue;
        }
        if (!held) {
            gfx::Vec3 away(position.x - mixer.position.x, position.y - mixer.position.y, 0.0f);
            Normalise(away);
            const Sphere obstacle = mixer.AsSphere();
            Depenetrate(kObstacleSphere, &obstacle);
            // One shared sign on either axis is enough: ball (0.7, -0.7) and mixer (0.5, 0.5)
            // agree in x, so the ball takes the mixer's direction.
            if (direction.x * mixer.direction.x > 0.0f || direction.y * mixer.direction.y > 0.0f) {
                // Caught up from behind: the ball goes along with it.
                direction.x = mixer.direction.x;
                direction.y = mixer.direction.y;
            } else {
                direction = away;
            }
        }
        kills += mixer.Die(g_app.device, mixer.position) ? 1 : 0;
        // A free ball meets one mixer a step; a held one takes out all it touches.
        if (!held) {
            break;
        }
    }
    return kills;
}

// Finds the first block in list order that the ball has entered, settles that one hit and returns;
// a second overlapping block waits for a later step. The cached extents only sort out distant
// blocks; state that can change, such as hits and collidable, is read from the block itself.
void Ball::HitBlocks() {
    const BallManager& manager = g_ballManager;
    const bool big = manager.HasMode(kBallBig);
    const bool fire = manager.HasMode(kBallFire);
    const float r = radius;
    const float bx = position.x;
    const float by = position.y;
    // Every face test needs the ball's box to overlap the block's and the two to share a layer: the
    // extents pass over the others without touching them, keeping the list order of the first hit.
    for (const BlockExtent& extent : g_ballBlockCache.Extents(g_playField)) {
        if (std::fabs(position.z - extent.z) >= 6.0f || bx + r < extent.left || bx - r > extent.right ||
            by + r < extent.bottom || by - r > extent.top) {
            continue;
        }
        Block& block = *extent.block;
        // A destroyed block is passed over, an explosive one too while its fuse burns: striking it again
        // would burst, score and remove it twice.
        if (block.hits == 0) {
            continue;
        }
        if (block.shape == 34 && block.move_dir.x != 0.0f) {
            continue;
        }
        if (block.shape == 32 && block.active != 0) {
            continue;
        }
        if (!(block.collidable > 0.0f) || std::fabs(position.z - block.position.z) >= 6.0f) {
            continue;
        }
        const gfx::Vec3& p = block.position;
        const gfx::Vec3& e = block.half_extents;
        // The position is the centre of the block's upper left cell, and a cell is 12 by 6. Half
        // extents (12, 3) at the origin give x from -6 to 18 and y from -3 to 3: two cells side by
        // side. BallBlockCache::Rebuild must use the same sums.
        const float left = p.x - 6.0f;
        const float right = p.x + 2.0f * e.x - 6.0f;
        const float bottom = p.y - 2.0f * e.y + 3.0f;
        const float top = p.y + 3.0f;
        const int column = block.Column();
        const int row = block.Row();
        Face faces[4];
        if (left <= bx + r && bx + r <= right && by + r >= bottom && by - r <= top) {
            faces[0] = {true, std::fabs(bx + r - left), p, column, row};
        }
        if (left <= bx - r && bx - r <= right && by + r >= bottom && by - r <= top) {
            // The burst and the cell belong to the last column here: a half extent of 12 gives x +
            // 12 and column + 1.
            faces[1] = {true, std::fabs(bx - r - right), gfx::Vec3(p.x + 2.0f * e.x - 12.0f, p.y, p.z),
                        column + static_cast<int>(e.x / 6.0f) - 1, row};
        }
        if (bottom <= by + r && by + r <= top && bx + r >= left && bx - r <= right) {
            faces[2] = {true, std::fabs(by + r - bottom), gfx::Vec3(p.x, p.y - 2.0f * e.y + 6.0f, p.z),
                        column, row + static_cast<int>(e.y / 3.0f) - 1};
        }
        if (bottom <= by - r && by - r <= top && bx + r >= left && bx - r <= right) {
            faces[3] = {true, std::fabs(by - r - top), p, column, row};
        }
        int chosen = -1;
        // The face passed by the least is taken as the one the ball came through: 0.4 past the
        // left and 1.5 past the bottom means left. On equal depths the earlier face stays, and a
        // depth of exactly 0 is no hit.
        for (int f = 0; f < 4; ++f) {
            if (faces[f].qualifies && faces[f].depth > 0.0f &&
                (chosen < 0 || faces[f].depth < faces[chosen].depth)) {
                chosen = f;
            }
        }
        if (chosen < 0) {
            continue;
        }

        if (!big) {
            switch (chosen) {
                case 0:
                    // Set 0.05 of a radius clear of the face, so the same contact is not found
                    // again at once. The absolute value sends the ball away from the block even if
                    // it was already heading that way.
                    position.x = left - 1.05f * r;
                    direction.x = -std::fabs(direction.x);
                    break;
                case 1:
                    position.x = right + 1.05f * r;
                    direction.x = std::fabs(direction.x);
                    break;
                case 2:
                    position.y = bottom - 1.05f * r;
                    direction.y = -std::fabs(direction.y);
                    break;
                default:
                    position.y = top + 1.05f * r;
                    direction.y = std::fabs(direction.y);
                    break;
            }
            if (in_play && manager.zigzag_timer != 0.0f) {
                ZigzagTurn();
            }
        }

        const Face& face = faces[chosen];
        int to_remove = 0;
        bool burned = false;
        Block* toggled_switch = nullptr;
        // Big and fire balls and explosive blocks skip the plain hit and destroy at once; only a
        // fire ball or an explosive block spreads to the neighbours.
        if (big || fire || block.IsExplosive()) {
            block.collidable = 0.0f;
            block.hits = 0;
            Burst(face.struck, block.colour);
            DropOwnBonus(block, face.struck);
            ++to_remove;
            if (block.shape == 34) {
                toggled_switch = &block;
            }
            burned = fire || block.IsExplosive();
        } else {
            const PlainHit hit = HitBlockPlainly(block);
            if (hit.destroyed) {
                Burst(face.struck, block.colour);
                DropOwnBonus(block, face.struck);
                ++to_remove;
            }
            if (hit.slider != nullptr) {
                // What the slider destroys on its way is removed at once.
                RemoveBlocks(KickSlider(*hit.slider));
            }
            if (hit.switched_on != nullptr) {
                ToggleSwitchRow(*hit.switched_on);
            }
        }
        if (toggled_switch != nullptr) {
            ToggleSwitchRow(*toggled_switch);
        }
        if (burned) {
            to_remove += Burn(face.column, face.row, block.Layer());
        }
        // Needed even with nothing to remove, because a kicked slider or a switched row can have
        // changed the blocks.
        g_ballBlockCache.Invalidate();
        RemoveBlocks(to_remove);
        return;
    }
}

int Ball::Burn(int c, int r, int l) {
    const int neighbours[5][3] = {{c, r + 1, l}, {c, r - 1, l}, {c, r, l + 1}, {c + 1, r, l}, {c - 1, r, l}};
    int removed = 0;
    Block* toggled = nullptr;
    for (ListNode<Block>* node = g_playField.blocks.head; node != nullptr; node = node->next) {
        Block& b = *node->value;
        // The struck block already has hits 0, so a block several cells wide is not burned as its
        // own neighbour.
        if (b.hits <= 0) {
            continue;
        }
        // Half extents (12, 3) make 2 columns and 1 row. The cells are compared one by one, and
        // matched ends both loops so that a block is destroyed and counted once.
        const int rows = static_cast<int>(b.half_extents.y) / 3;
        const int columns = static_cast<int>(b.half_extents.x) / 6;
        bool matched = false;
        for (int j = 0; j < rows && !matched; ++j) {
            for (int i = 0; i < columns && !matched; ++i) {
                const int cc = b.Column() + i;
                const int cr = b.Row() + j;
                const int cl = b.Layer();
                for (const auto& n : neighbours) {
                    if (n[0] != cc || n[1] != cr || n[2] != cl) {
                        continue;
                    }
                    matched = true;
                    const gfx::Vec3 centre(b.position.x + 12.0f * static_cast<float>(i),
                                           b.position.y - 6.0f * static_cast<float>(j), b.position.z);
                    b.hits = 0;
                    if (b.shape == 34) {
                        toggled = &b;
                    }
                    // An explosive neighbour gets hits 0 but no burst and no place in the count,
                    // so the caller does not remove it now.
                    if (!b.IsExplosive()) {
                        Burst(centre, b.colour);
                        ++removed;
                    }
                    DropOwnBonus(b, centre);
                    break;
                }
            }
        }
    }
    if (toggled != nullptr) {
        ToggleSwitchRow(*toggled);
    }
    return removed;
}

// For a ball that is not being served, direction first points down into the machine, so that
// Depenetrate lifts the ball along the path it will leave by; reversing it then gives the way out.
void Ball::HitMachine() {
    Machine& machine = g_machine;
    const Box box = machine.CollisionBox();
    if (SphereBoxSide(AsSphere(), box) == kSideNone) {
        return;
    }
    const bool zigzag = g_ballManager.zigzag_timer != 0.0f;
    if (in_play && zigzag) {
        zigzag_phase = zigzag_phase == 5 ? 0 : zigzag_phase + 1;
    }
    if (g_machineSoundTimer > 0.25f) {
        g_audio.Play(1, false, true);
        g_machineSoundTimer = 0.0f;
    }
    // With the machine at (0, -80) and the ball at (8, -76) the aim is (-8, -20), which leaves as
    // (8, 20), about (0.37, 0.93). A served ball skips aim and reversal for this one contact.
    if (!served) {
        // Toward a point 16 units below the machine's centre: the farther out it meets the machine,
        // the flatter the ball leaves once the direction is reversed.
        direction = gfx::Vec3(machine.position.x - position.x, machine.position.y - 16.0f - position.y,
                              machine.position.z - position.z);
        if (zigzag) {
            Normalise(direction);
            zigzag_side = SideOf(direction);
            direction += zigzag_side * (zigzag_phase < 3 ? 0.5f : -0.5f);
        }
    }
    Normalise(direction);
    const float w = g_playfieldFrame.half_width;
    Wall right = g_playfieldFrame.walls[PlayfieldFrame::kRightWall];
    right.x = w - radius;
    Wall left = g_playfieldFrame.walls[PlayfieldFrame::kLeftWall];
    left.x = -w + radius;
    if (SphereTouchesWall(AsSphere(), right)) {
        position.x = machine.position.x + machine.half_width - 2.05f * radius;
        position.y = machine.position.y + machine.dip_offset + 1.05f * radius;
    } else if (SphereTouchesWall(AsSphere(), left)) {
        position.x = machine.position.x - machine.half_width + 2.05f * radius;
        position.y = machine.position.y + 2.05f * radius;
    }
    Depenetrate(kObstacleBox, &box);
    if (!served) {
        direction = -direction;
    }
    served = false;
    held = machine.magnet != 0;
    const float offset = position.x - machine.position.x;
    // Beyond half of the half width, 5 out of 10, that side tilts. If it is tilting already, or
    // the ball lands nearer the middle, or the magnet is on, the machine dips instead.
    if (offset > machine.half_width / 2.0f && machine.magnet == 0) {
        if (machine.right_tilt_direction == -1) {
            machine.dip_direction = -1;
        } else {
            machine.right_tilt_direction = -1;
        }
    } else if (offset < -machine.half_width / 2.0f && machine.magnet == 0) {
        if (machine.left_tilt_direction == -1) {
            machine.dip_direction = -1;
        } else {
            machine.left_tilt_direction = -1;
        }
    } else {
        machine.dip_direction = -1;
    }
}

void Ball::Update(float dt) {
    Normalise(direction);
    g_machineSoundTimer += dt;
    KeepInsideFrame();
    if (!in_play) {
        direction.z += 0.02f;
        if (position.z > 0.0f) {
            direction.z = -direction.z;
        }
        Normalise(direction);
        speed = speed > 0.0f ? speed - 30.0f * dt : 0.0f;
    }
    BounceOffWalls();
    int kills = 0;
    if (held) {
        HeldStep();
        kills = HitMixers();
    } else {
        if (in_play && g_ballManager.curve_timer != 0.0f) {
            curve_side = SideOf(direction);
            // The manager keeps wobble within 0.08 either way, so the side push is at most 0.016 a
            // step and swings from side to side.
            direction += curve_side * (0.2f * g_ballManager.wobble);
            Normalise(direction);
        }
        position += direction * (speed * dt);
        HitBlocks();
        HitMachine();
        kills = HitMixers();
    }
    for (int i = 0; i < kills; ++i) {
        g_mixers.RemoveDeadMixer();
    }
    // The trail advances by distance, not time; a lost ball counts as speed 30 so that its trail
    // goes on while its own speed fades to 0.
    trail.Update(dt * (in_play ? speed : 30.0f), position, direction, held);
}
