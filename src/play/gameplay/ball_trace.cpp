/*
 * Keeps a chain of points trailing a ball and draws it as point sprites. ReadConfig sets the
 * count, spacing, sizes and colours that Create builds the list from, so it has to run before
 * Create. Update then pulls each point after the one ahead of it, and Draw copies the chain into
 * the vertex buffer. Positions are stored relative to the anchor, the ball's place at Create,
 * which only the world matrix in Draw adds back.
 */
#include "play/gameplay/ball_trace.h"

#include <cmath>
#include <new>

#include "platform/os/profile.h"
#include "state/camera.h"

namespace {

constexpr const char* kIniFile = "data\\balls.ini";
const char* const kSections[4] = {"trace", "trace_1", "trace_2", "trace_3"};

// Red, green, blue, alpha of an ARGB word, each 0..1.
void SplitColour(std::uint32_t argb, float out[4]) {
    out[0] = static_cast<float>((argb >> 16) & 0xFF) / 255.0f;
    out[1] = static_cast<float>((argb >> 8) & 0xFF) / 255.0f;
    out[2] = static_cast<float>(argb & 0xFF) / 255.0f;
    out[3] = static_cast<float>(argb >> 24) / 255.0f;
}

// The clamping comes before the cast because a negative float has no defined unsigned value. The
// added half rounds to nearest: 0.5 gives 127.5 + 0.5, so 128.
std::uint32_t ChannelByte(float value) {
    if (value >= 1.0f) {
        return 255;
    }
    if (value <= 0.0f) {
        return 0;
    }
    return static_cast<std::uint32_t>(value * 255.0f + 0.5f);
}

}  // namespace

BallTrace::BallTrace() {
    ReadConfig(0);
}

void BallTrace::ReadConfig(int kind) {
    // A kind outside 0..3 reads the plain "trace" section.
    const char* section = kSections[kind >= 0 && kind < 4 ? kind : 0];
    const std::uint32_t number = os::GetProfileInt(section, "number", 10, kIniFile);
    // A negative count reads as a huge one: a trail is never longer than kMaxPoints.
    count = number > static_cast<std::uint32_t>(kMaxPoints) ? kMaxPoints : static_cast<int>(number);
    distance = static_cast<float>(os::GetProfileInt(section, "distance", 1, kIniFile));
    start_size = static_cast<float>(os::GetProfileInt(section, "start_size", 12, kIniFile));
    end_size = static_cast<float>(os::GetProfileInt(section, "end_size", 18, kIniFile));
    // Without an entry the trail runs from opaque yellow at the ball to opaque red at the tail.
    SplitColour(os::GetProfileInt(section, "start_color", static_cast<int>(0xFFFFFF00u), kIniFile),
                start_color);
    SplitColour(os::GetProfileInt(section, "end_color", static_cast<int>(0xFFFF0000u), kIniFile), end_color);
}

bool BallTrace::Create(gfx::Device* device, const gfx::Vec3& position, const gfx::Vec3& direction,
                       float /*speed*/) {
    if (particles == nullptr) {
        return false;
    }
    particles->Clear();
    // Without a device the chain still follows the ball (logic tests); it only draws nothing.
    if (device != nullptr && count > 0 && !CreateBuffer(count)) {
        return false;
    }
    for (int i = 0; i < count; ++i) {
        auto* p = new (std::nothrow) Particle;
        if (p == nullptr) {
            // When memory runs out the trail is shortened to the points already made, so count
            // still matches the list.
            count = i;
            break;
        }
        // t stays below 1, so the last point stops just short of the end values: with 10 points
        // and sizes 12 to 18 it gets 12 + 0.9 * 6 = 17.4.
        const float t = static_cast<float>(i) / static_cast<float>(count);
        p->position = gfx::Vec3(0.0f, 0.0f, 0.0f);
        p->direction = direction;
        p->size = start_size + t * (end_size - start_size);
        std::uint32_t channel[4];
        for (int c = 0; c < 4; ++c) {
            channel[c] = ChannelByte(start_color[c] + t * (end_color[c] - start_color[c]));
        }
        // SplitColour stores red, green, blue, alpha; the word is packed back with alpha on top.
        p->colour = (channel[3] << 24) | (channel[0] << 16) | (channel[1] << 8) | channel[2];
        particles->Append(p);
    }
    anchor = position;
    return true;
}

void BallTrace::Update(float step, const gfx::Vec3& position, const gfx::Vec3& /*direction*/, bool /*held*/) {
    if (particles == nullptr) {
        return;
    }
    const gfx::Vec3 ball = position - anchor;
    gfx::Vec3 leader = ball;
    for (ListNode<Particle>* node = particles->head; node != nullptr; node = node->next) {
        Particle& p = *node->value;
        const gfx::Vec3 d = leader - p.position;
        const float length = gfx::Vec3Length(&d);
        // A point too far behind is set exactly `distance` behind its leader on the line between
        // them. With the leader at x = 5, the point at 0 and distance 1, it lands at 5 - 5 * 0.2 =
        // 4.
        if (length > distance) {
            p.position = leader - d * (distance / length);
        } else {
            // A point already close enough drifts towards the ball itself, not its leader, by half
            // the step.
            gfx::Vec3 u = ball - p.position;
            gfx::Vec3Normalize(&u, &u);
            p.direction = u * 0.5f;
            p.position += p.direction * step;
        }
        // The moved position leads the next point, so one pass carries the pull down the whole
        // chain.
        leader = p.position;
    }
}

bool BallTrace::Draw(gfx::Device* device, int /*unused*/, bool big) {
    if (device == nullptr || BufferFor(device) == nullptr || count <= 0) {
        return false;
    }
    void* data = nullptr;
    if (gfx::Failed(vertex_buffer->Lock(0, 0, &data, gfx::LOCK_DISCARD))) {
        return false;
    }
    auto* out = static_cast<gfx::PointVertex*>(data);
    int written = 0;
    // The buffer was made for count points, so the loop stops there even if the list were longer.
    for (ListNode<Particle>* node = particles->head; node != nullptr && written < count;
         node = node->next, ++written) {
        const Particle& p = *node->value;
        *out++ = {p.position.x, p.position.y, p.position.z, p.size, p.colour};
    }
    vertex_buffer->Unlock();
    gfx::Matrix translation;
    gfx::MatrixTranslation(&translation, anchor.x, anchor.y, big ? anchor.z - 0.75f : anchor.z);
    const gfx::Matrix world = translation * CameraRotation();
    return DrawPointBuffer(device, vertex_buffer, 0, static_cast<std::uint32_t>(written), world);
}

bool BallTrace::Release() {
    ReleaseBuffer();
    if (particles != nullptr) {
        particles->Clear();
    }
    // With a count of 0 Draw returns false and Create makes no points until ReadConfig sets the
    // count again.
    count = 0;
    return true;
}
