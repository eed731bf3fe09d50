// The mixers' fixed step: flight, spin and pulses, then the walls, the floor or the net, the other
// mixers, the machine and the blocks.
#include <cmath>

#include "engine/graphics2d.h"
#include "play/gameplay/mixer.h"
#include "play/world/machine.h"
#include "play/world/play_field.h"
#include "play/world/playfield_frame.h"

namespace {

constexpr float kSpeed = 20.0f;
constexpr float kFloorOffset = 5.5f;
// The net reaches this far above the floor.
constexpr float kNetOffset = 7.5f;
constexpr float kPushOut = 1.05f;
// A block that covers a mixer deeper than this crushes it.
constexpr float kCrushDepth = 1.0f;
constexpr float kNoFace = 1000.0f;

void Pulse(Mixer& m, float dt) {
    Graphics2D::BounceValue(m.shift_pulse_direction, 0.0f, 2.5f, 7.0f, m.shift_pulse, dt);
    Graphics2D::BounceValue(m.bob_pulse_direction, 0.0f, 2.0f, 4.0f, m.bob_pulse, dt);
    // The two ball-shaped kinds breathe deeper and slower. The scale falls first.
    const bool deep = m.kind == 3 || m.kind == 5;
    Graphics2D::BounceValue(m.scale_pulse_direction, deep ? 0.75f : 0.85f, 1.0f, deep ? -0.35f : -0.55f,
                            m.scale_pulse, dt);
}

// Side walls and the top; only a direction still heading out is turned.
void KeepInside(Mixer& m) {
    const float w = g_playfieldFrame.half_width;
    const float h = g_playfieldFrame.half_height;
    const float r = m.radius;
    if (m.position.x >= w - r) {
        m.position.x = w - kPushOut * r;
        if (m.direction.x > 0.0f) {
            m.direction.x = -m.direction.x;
        }
    }
    if (m.position.x <= r - w) {
        m.position.x = kPushOut * r - w;
        if (m.direction.x < 0.0f) {
            m.direction.x = -m.direction.x;
        }
    }
    if (m.position.y >= h - r) {
        m.position.y = h - kPushOut * r;
        if (m.direction.y > 0.0f) {
            m.direction.y = -m.direction.y;
        }
    }
}

// True when the net is up and the mixer has reached it.
bool BounceOffFloor(Mixer& m) {
    const float floor = kFloorOffset - g_playfieldFrame.half_height;
    const float r = m.radius;
    if (g_machine.net_timer > 0.0f) {
        return m.position.y <= r + floor + (kNetOffset - kFloorOffset);
    }
    if (m.position.y <= r + floor) {
        m.position.y = kPushOut * r + floor;
        if (m.direction.y < 0.0f) {
            m.direction.y = -m.direction.y;
        }
    }
    return false;
}

}  // namespace

void MixerSet::CollectBlockFaces() {
    block_faces_.clear();
    for (ListNode<Block>* node = g_playField.blocks.head; node != nullptr; node = node->next) {
        const Block& b = *node->value;
        // Layers 0 and 1 only (tested first: the position shares its cache line with the extents, so
        // the blocks behind cost one line each); generators let their own mixers out.
        if (!(b.position.z > -10.0f) || (b.IsLarge() && b.hits == 0) || b.type == 164 ||
            !(b.collidable > 0.0f)) {
            continue;
        }
        block_faces_.push_back({b.position.x - 6.0f, b.position.x + 2.0f * b.half_extents.x - 6.0f,
                                b.position.y - 2.0f * b.half_extents.y + 3.0f, b.position.y + 3.0f});
    }
}

bool MixerSet::BounceOffBlocks(gfx::Device* device, Mixer& m) {
    const float r = m.radius;
    // The mixer's box, kept in registers across the faces; only a bounce moves it.
    float xl = m.position.x - r;
    float xr = m.position.x + r;
    float yb = m.position.y - r;
    float yt = m.position.y + r;
    for (const BlockFaces& f : block_faces_) {
        // Every face below needs the two boxes to overlap.
        if (xr < f.left || xl > f.right || yt < f.bottom || yb > f.top) {
            continue;
        }
        const float depths[4] = {
            f.left <= xr && xr <= f.right ? std::fabs(xr - f.left) : 0.0f,
            f.left <= xl && xl <= f.right ? std::fabs(xl - f.right) : 0.0f,
            f.bottom <= yt && yt <= f.top ? std::fabs(yt - f.bottom) : 0.0f,
            f.bottom <= yb && yb <= f.top ? std::fabs(yb - f.top) : 0.0f,
        };
        int face = -1;
        float best = kNoFace;
        for (int i = 0; i < 4; ++i) {
            if (depths[i] > 0.0f && depths[i] < best) {
                best = depths[i];
                face = i;
            }
        }
        if (face < 0) {
            continue;
        }
        if (best > kCrushDepth) {
            return m.Die(device, m.position);
        }
        switch (face) {
            case 0:
                m.position.x = f.left - kPushOut * r;
                m.direction.x = m.direction.x > 0.0f ? -m.direction.x : m.direction.x;
                break;
            case 1:
                m.position.x = f.right + kPushOut * r;
                m.direction.x = m.direction.x < 0.0f ? -m.direction.x : m.direction.x;
                break;
            case 2:
                m.position.y = f.bottom - kPushOut * r;
                m.direction.y = m.direction.y > 0.0f ? -m.direction.y : m.direction.y;
                break;
            default:
                m.position.y = f.top + kPushOut * r;
                m.direction.y = m.direction.y < 0.0f ? -m.direction.y : m.direction.y;
                break;
        }
        xl = m.position.x - r;
        xr = m.position.x + r;
        yb = m.position.y - r;
        yt = m.position.y + r;
    }
    return false;
}

bool MixerSet::MeetOthers(gfx::Device* device, ListNode<Mixer>* node) {
    Mixer& m = *node->value;
    for (ListNode<Mixer>* other = node->next; other != nullptr; other = other->next) {
        Mixer& n = *other->value;
        // A dead mixer bounces nothing; two at one point would have no line between them.
        if (n.alive == 0 || n.position == m.position || !CirclesOverlap(m.AsSphere(), n.AsSphere())) {
            continue;
        }
        gfx::Vec3 d(m.position.x - n.position.x, m.position.y - n.position.y, 0.0f);
        gfx::Vec3Normalize(&d, &d);
        const gfx::Vec3 saved = m.position;
        m.StepApart(Mixer::kApartFromMixer, n);
        const gfx::Vec3 moved = m.position - saved;
        if (gfx::Vec3Length(&moved) >= m.radius) {
            return m.Die(device, saved);
        }
        if (m.direction.x * n.direction.x <= 0.0f && m.direction.y * n.direction.y <= 0.0f) {
            // Head on: they part along the line between their centres.
            m.direction = gfx::Vec3(d.x, d.y, 0.0f);
            n.direction = gfx::Vec3(-d.x, -d.y, 0.0f);
        } else {
            const gfx::Vec3 mine = m.direction;
            m.direction = gfx::Vec3(n.direction.x, n.direction.y, 0.0f);
            n.direction = gfx::Vec3(mine.x, mine.y, 0.0f);
        }
    }
    return false;
}

void MixerSet::Update(gfx::Device* device, float dt, bool move) {
    bool faces_collected = false;
    int kills = 0;
    for (ListNode<Mixer>* node = mixers.head; node != nullptr; node = node->next) {
        Mixer& m = *node->value;
        if (move) {
            m.position += m.direction * (kSpeed * dt);
        }
        m.angles += gfx::Vec3(5.0f, 3.5f, 2.0f) * dt;
        Pulse(m, dt);
        // The help page's mixers only turn and pulse: the field and the machine behind them belong to a
        // paused game or to the last level played, and must neither move nor kill them.
        if (m.placed != 0 || m.alive == 0) {
            continue;
        }
        KeepInside(m);
        if (BounceOffFloor(m)) {
            kills += m.Die(device, m.position) ? 1 : 0;
            continue;
        }
        if (MeetOthers(device, node)) {
            ++kills;
            continue;
        }
        if (SphereBoxSide(m.AsSphere(), g_machine.CollisionBox()) != kSideNone) {
            kills += m.Die(device, m.position) ? 1 : 0;
            continue;
        }
        if (!faces_collected) {
            CollectBlockFaces();
            faces_collected = true;
        }
        if (BounceOffBlocks(device, m)) {
            ++kills;
        }
    }
    for (int i = 0; i < kills; ++i) {
        RemoveDeadMixer();
    }
}
