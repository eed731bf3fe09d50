/*
 * Moves a row of points from a start to an end and applies the hit once the whole row has got
 * there. Init reads the settings and grades the points in size and colour, Update advances the
 * row, and Arrive deals with the block or lost ball and makes the beam count as spent. Positions
 * are kept relative to the start, and Draw adds the start back through its world matrix. Movement
 * follows the `dt` passed in, while the lifetime follows EffectTime.
 */
#include "play/gameplay/laser_beam.h"

#include <algorithm>
#include <new>

#include "engine/audio_player.h"
#include "platform/os/profile.h"
#include "play/gameplay/explosion.h"
#include "play/gameplay/laser_tower.h"
#include "play/world/block_bonus.h"
#include "play/world/play_field.h"
#include "state/app_state.h"
#include "state/camera.h"

namespace {

constexpr const char* kIniFile = "data\\laser.ini";
constexpr int kBeamSound = 22;

float LengthSquared(const gfx::Vec3& v) {
    return v.x * v.x + v.y * v.y + v.z * v.z;
}

// Unpacks a packed ARGB setting into red, green, blue, alpha order, each from 0 to 1: 0xFFFF0000
// becomes 1, 0, 0, 1. The value is held unsigned so that the shifts bring in no sign bits.
void ReadColour(const char* section, const char* key, std::uint32_t fallback, float out[4]) {
    const std::uint32_t argb = os::GetProfileInt(section, key, static_cast<int>(fallback), kIniFile);
    out[0] = static_cast<float>((argb >> 16) & 0xFF) / 255.0f;
    out[1] = static_cast<float>((argb >> 8) & 0xFF) / 255.0f;
    out[2] = static_cast<float>(argb & 0xFF) / 255.0f;
    out[3] = static_cast<float>(argb >> 24) / 255.0f;
}

// Clamps before converting, so the cast stays within a byte, and rounds to nearest: 0.5 gives 128.
std::uint32_t ToByte(float v) {
    if (v >= 1.0f) {
        return 255;
    }
    if (v <= 0.0f) {
        return 0;
    }
    return static_cast<std::uint32_t>(255.0f * v + 0.5f);
}

}  // namespace

// The colour index counts only for a beam with a target, and values other than 1 and 2 use the
// plain keys. On false the beam may hold only some of its points, so the caller must discard it.
bool LaserBeam::Init(const gfx::Vec3& from, const gfx::Vec3& to, Block* target_block, int colour_index) {
    const char* section = target_block != nullptr ? "config_1" : "config";
    const char* start_key = "start_color";
    const char* end_key = "end_color";
    if (target_block != nullptr && colour_index == 1) {
        start_key = "start_color_1";
        end_key = "end_color_1";
    } else if (target_block != nullptr && colour_index == 2) {
        start_key = "start_color_2";
        end_key = "end_color_2";
    }
    // Held unsigned, so a negative setting would wrap to a huge number and be clamped to the
    // maximum, not to 1.
    const std::uint32_t number = os::GetProfileInt(section, "number", 20, kIniFile);
    // A count of 0 would leave a beam with no last point, a huge one a buffer out of reach.
    count = static_cast<std::int32_t>(std::clamp<std::uint32_t>(number, 1, kMaxPoints));
    // The file holds whole numbers, so speed and lifetime are written in tenths: the default 100
    // means a speed of 10.
    speed = static_cast<float>(os::GetProfileInt(section, "speed", 100, kIniFile)) * 0.1f;
    distance = static_cast<float>(os::GetProfileInt(section, "distance", 1, kIniFile));
    start_size = static_cast<float>(os::GetProfileInt(section, "start_size", 10, kIniFile));
    end_size = static_cast<float>(os::GetProfileInt(section, "end_size", 5, kIniFile));
    ReadColour(section, start_key, 0xFFFFFF00u, start_color);
    ReadColour(section, end_key, 0xFFFF0000u, end_color);
    time_live = static_cast<float>(os::GetProfileInt(section, "time_live", 6, kIniFile)) * 0.1f;

    if (!CreateBuffer(count) || particles == nullptr) {
        return false;
    }
    for (int k = 0; k < count; ++k) {
        auto* p = new (std::nothrow) Particle;
        if (p == nullptr) {
            return false;
        }
        // The fraction stops short of 1: with 20 points the last has 0.95, so sizes from 10 to 5
        // end at 5.25.
        const float t = static_cast<float>(k) / static_cast<float>(count);
        float c[4];
        for (int i = 0; i < 4; ++i) {
            c[i] = start_color[i] + t * (end_color[i] - start_color[i]);
        }
        p->colour = gfx::ColorArgb(ToByte(c[3]), ToByte(c[0]), ToByte(c[1]), ToByte(c[2]));
        p->size = start_size + t * (end_size - start_size);
        particles->Append(p);
    }
    birth = EffectTime();
    head = gfx::Vec3();
    start = from;
    delta = to - from;
    target = target_block;
    gfx::Vec3Normalize(&direction, &delta);
    g_audio.Play(kBeamSound, false, true);
    return true;
}

void LaserBeam::Update(float dt) {
    if (particles == nullptr || particles->head == nullptr) {
        return;
    }
    // The head may overshoot by up to one step here; the next update then puts it exactly on the
    // end.
    if (gfx::Vec3Length(&head) < gfx::Vec3Length(&delta)) {
        head += direction * (speed * dt);
    } else {
        head = delta;
    }
    const float delta_squared = LengthSquared(delta);
    const bool running = LengthSquared(head - delta) > 0.001f;
    ListNode<Particle>* prev = particles->head;
    prev->value->position = head;
    ListNode<Particle>* last = prev;
    for (ListNode<Particle>* node = prev->next; node != nullptr; prev = node, node = node->next) {
        gfx::Vec3& point = node->value->position;
        if (running) {
            // Each follower is placed behind its predecessor's new position, so the row keeps its
            // spacing: at a distance of 1 the third point is 2 behind the head.
            point = prev->value->position - direction * distance;
        } else {
            // Once the head has stopped, the followers move on by themselves and are pinned to the
            // end as they pass it.
            const gfx::Vec3 candidate = point + direction * (speed * dt);
            point = LengthSquared(candidate) > LengthSquared(head) ? delta : candidate;
        }
        // A point at least as far from the end as the start is would lie behind the tower. On a
        // beam 50 long, a point at -1 is 51 from the end and goes back to 0.
        if (LengthSquared(delta - point) >= delta_squared) {
            point = gfx::Vec3();  // held at the start until the row has room
        }
        last = node;
    }
    // The last point decides, so the hit comes when the whole row has run into the end, not when
    // the head touches it.
    if (!arrived && LengthSquared(last->value->position - delta) < 0.001f) {
        Arrive();
    }
}

void LaserBeam::Arrive() {
    // A beam acts once: a block that survives the hit (a lit fuse) is not hit, scored or dropped again.
    arrived = true;
    // Backdating the birth makes the age `time_live` plus 1, so Spent is true from now on.
    birth = EffectTime() - time_live - 1.0f;
    gfx::Device* device = g_app.device;
    if (target == nullptr) {
        g_explosions.Add(device, start + delta, 0xFFFF4400u, kExplosionSpinBurst, 2);
        // Lets the towers aim at the next lost ball, if there is one.
        g_laserTowers.lost_ball_shot = 1;
        return;
    }
    // The next bonus shot is released only when this one lands. This stands before the field check
    // so that a target that has vanished meanwhile does not stop the firing.
    if (g_laserTowers.bonus_timer > 0.0f) {
        g_laserTowers.armed = 1;
    }
    if (!IsInPlayField(target)) {
        return;
    }
    target->hits = 0;
    // The explosion and the bonus read the block, so both must come before the removal.
    g_explosions.Add(device, target->position, target->colour, kExplosionBurst, 0);
    DropOwnBonus(*target, target->position);
    g_playField.RemoveDestroyedBlock();
}

bool LaserBeam::Spent() const {
    return EffectTime() - birth > time_live;
}

bool LaserBeam::Draw(gfx::Device* device) {
    if (device == nullptr || BufferFor(device) == nullptr || particles == nullptr) {
        return false;
    }
    void* data = nullptr;
    const auto bytes = static_cast<std::uint32_t>(count) * sizeof(gfx::PointVertex);
    // Discarding gives up the old contents, so every vertex that is drawn has to be written again
    // below.
    if (gfx::Failed(vertex_buffer->Lock(0, bytes, &data, gfx::LOCK_DISCARD))) {
        return false;
    }
    auto* v = static_cast<gfx::PointVertex*>(data);
    std::uint32_t n = 0;
    for (ListNode<Particle>* node = particles->head; node != nullptr && n < static_cast<std::uint32_t>(count);
         node = node->next, ++n) {
        const Particle& p = *node->value;
        v[n] = {p.position.x, p.position.y, p.position.z, p.size, p.colour};
    }
    vertex_buffer->Unlock();
    gfx::Matrix translation;
    gfx::MatrixTranslation(&translation, start.x, start.y, start.z);
    return DrawPointBuffer(device, vertex_buffer, 0, n, translation * CameraRotation());
}
