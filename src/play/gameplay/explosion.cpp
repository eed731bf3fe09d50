/*
 * Runs the point-sprite effects: bursts and rings that get their whole cloud at creation, and
 * emitters that start empty and give birth to particles over time. The Add methods build an effect
 * in Create from the settings of its type and pass it to Append, which numbers it and links it.
 * Update moves and fades the particles and then removes expired effects; Draw copies all points
 * into one vertex buffer and draws a range of it per effect. An effect's count must equal the
 * length of its particle list, because Draw sizes the buffer and finds the ranges by it. The
 * manager's own count follows the effect list in the same way.
 */
#include "play/gameplay/explosion.h"

#include <cmath>
#include <new>

#include "engine/graphics2d.h"
#include "platform/os/clock.h"
#include "platform/os/profile.h"
#include "platform/os/random.h"
#include "play/world/ball_manager.h"
#include "play/world/play_field.h"
#include "state/camera.h"

ExplosionManager g_explosions;

namespace {

constexpr const char* kIniFile = "data\\explosions.ini";
constexpr float kTwoPi = 6.2831853f;
constexpr float kFifthTurn = 1.2566371f;

float ReadValue(const char* section, const char* key, int fallback, float scale) {
    return static_cast<float>(os::GetProfileInt(section, key, fallback, kIniFile)) * scale;
}

// The texture matters for type 4 only. Types 0 and 1 and those above 14 share the default section.
const char* SectionFor(int type, int texture) {
    switch (type) {
        case 2:
        case 3:
            return "explosion_1";
        case 4:
            return texture == 2 ? "emitter_3" : "emitter";
        case 5:
            return "emitter_1";
        case 6:
        case 10:
            return "emitter_2";
        case 7:
            return "explosion_2";
        case 8:
            return "explosion_3";
        case 9:
            return "explosion_4";
        case 11:
            return "emitter_4";
        case 12:
            return "explosion_0";
        case 13:
            return "explosion_5";
        case 14:
            return "explosion_6";
        default:
            return "explosion";
    }
}

// (1 - t) x factor or t x factor, truncated; anything outside a byte is 0.
std::uint32_t AlphaOf(float value) {
    // Truncation comes first, so 255.9 still counts as 255. Values past the range turn to 0 and
    // are not clamped: a ring that brightens to 255 * 1.05 in its last step goes invisible instead
    // of staying at full alpha. The range test also keeps negative values out of the unsigned
    // cast, where they would be undefined.
    const float truncated = std::trunc(value);
    return truncated < 0.0f || truncated > 255.0f ? 0u : static_cast<std::uint32_t>(truncated);
}

std::uint32_t WithAlpha(std::uint32_t colour, std::uint32_t alpha) {
    return (colour & 0x00FFFFFFu) | (alpha << 24);
}

void Normalise(gfx::Vec3& v) {
    gfx::Vec3Normalize(&v, &v);
}

// Age as a fraction of the life; a life of zero is over at once.
float LifeFraction(float age, float life) {
    // The result is not capped: in the step in which an effect outlives its time it is above 1,
    // and AlphaOf has to cope with the negative 1 - t that follows.
    return life > 0.0f ? age / life : 1.0f;
}

// Three draws after the generator is reseeded from the millisecond clock and `k`.
void DrawThree(std::uint32_t k, float& r1, float& r2, float& r3) {
    // k sets the particles of one cloud apart, since the clock hardly moves while the cloud is
    // built. The three results lie in 0..1.
    os::Srand(os::Milliseconds() * k * 1000u);
    r1 = static_cast<float>(os::Rand()) / 32767.0f;
    r2 = static_cast<float>(os::Rand()) / 32767.0f;
    r3 = static_cast<float>(os::Rand()) / 32767.0f;
}

}  // namespace

// The point-sprite picture of an effect: 0 sprite.png, 1 sprite_1.png, 2 sprite_2.png.
gfx::Texture* SpriteTexture(int index) {
    const Graphics2D& g = g_graphics2D;
    return index == 1 ? g.sprite_1 : (index == 2 ? g.sprite_2 : g.sprite);
}

// Create uses this to choose between an empty emitter and a full cloud. A new emitter type must be
// added here and to the switch in UpdateEmitter that sets the birth direction.
bool IsEmitterType(int type) {
    return type == 4 || type == 5 || type == 6 || type == 10 || type == 11;
}

bool Explosion::Expired(float now) const {
    // A running emitter does not get past this test, because UpdateEmitter keeps moving its
    // start_time to now. Once start_time is -1 it stays there and the age grows.
    if (now - start_time <= time_live) {
        return false;
    }
    // These trails stay until their last particle has faded. Emitters of types 4 and 5 leave as
    // soon as the time is up, with whatever particles they still have.
    const bool fading_trail = type == 6 || type == 10 || type == 11;
    return !fading_trail || particles == nullptr || particles->head == nullptr;
}

void Explosion::Update(float dt, float now) {
    if (IsEmitter()) {
        UpdateEmitter(dt, now);
        return;
    }
    // grow is the change in size so far: from 10 to 1 at t = 0.5 it is -4.5, which gives a size of
    // 5.5.
    const float t = LifeFraction(now - start_time, time_live);
    const float grow = t * (end_size - start_size);
    if (type == 12) {
        UpdateGravityBurst(dt, t, grow);
    } else if (type == 2 || type == 3 || type == 9) {
        UpdateRing(dt, t, grow);
    } else {
        UpdateBurst(dt, t, grow);
    }
}

// The role of a particle follows from its place in the list, so the order in which Create linked
// the cloud must not change. The particle list is used without a null test here and in the other
// updates, because Create rejects an effect that has none.
void Explosion::UpdateBurst(float dt, float t, float grow) {
    // The alpha at the start of the life; types 7 and 8 begin half transparent or fainter.
    const float factor = type == 7 ? 127.0f : (type == 8 ? 100.0f : 255.0f);
    const std::uint32_t alpha = AlphaOf((1.0f - t) * factor);
    if (type == 1) {
        spin += 2.0f * dt;
    } else if (type == 8) {
        spin += 4.0f * dt;
    }
    const int n = count;
    const bool orange_core = type == 0 || type == 1;
    int i = 1;
    for (ListNode<Particle>* node = particles->head; node != nullptr; node = node->next, ++i) {
        Particle& p = *node->value;
        float speed;
        // i counts from 1, so with 20 particles the first 9 take the scaled size, gravity and
        // speed_2. The size is computed afresh here, which replaces the one set in Create at the
        // first update.
        if (i < n / 2) {
            p.size = (start_size + grow) * scale;
            p.direction.z += gravity * dt;
            speed = speed_2;
        } else {
            p.size = start_size + grow;
            speed = speed_1;
        }
        p.position += p.direction * (speed * dt);
        // Gravity bends the path without speeding the particle up, because the direction is
        // brought back to length 1 after each step.
        Normalise(p.direction);
        // With 20 particles the first 12 are repainted; the others keep their own colour and
        // change only in alpha.
        if (orange_core && static_cast<float>(i) < 0.65f * static_cast<float>(n)) {
            p.colour = WithAlpha(0xC86400u, alpha);
        } else {
            p.colour = WithAlpha(p.colour, alpha);
        }
    }
}

void Explosion::UpdateGravityBurst(float dt, float t, float grow) {
    const std::uint32_t alpha = AlphaOf((1.0f - t) * 255.0f);
    for (ListNode<Particle>* node = particles->head; node != nullptr; node = node->next) {
        Particle& p = *node->value;
        p.size = start_size + grow;
        // Here gravity acts on the whole cloud and speed_2 drives all of it; speed_1 is not used.
        p.direction.z += gravity * dt;
        p.position += p.direction * (speed_2 * dt);
        p.colour = WithAlpha(p.colour, alpha);
        Normalise(p.direction);
    }
}

void Explosion::UpdateRing(float dt, float t, float grow) {
    float outer_factor = 255.0f * (1.0f - t);
    float inner_factor = 100.0f * (1.0f - t);
    // Type 2 fades out as the ring closes, while types 3 and 9 start invisible and brighten toward
    // the end.
    if (type == 3) {
        outer_factor = 255.0f * t;
        inner_factor = 100.0f * t;
    } else if (type == 9) {
        outer_factor = 140.0f * t;
        inner_factor = 75.0f * t;
    }
    const std::uint32_t outer = AlphaOf(outer_factor);
    const std::uint32_t inner = AlphaOf(inner_factor);
    spin += 3.0f * dt;
    const int n = count;
    int i = 1;
    for (ListNode<Particle>* node = particles->head; node != nullptr; node = node->next, ++i) {
        Particle& p = *node->value;
        float speed;
        if (i < n / 4) {
            p.size = (start_size + grow) * scale;
            p.direction.z += gravity * dt;
            p.colour = WithAlpha(p.colour, inner);
            speed = speed_2;
        } else {
            p.size = start_size + grow;
            p.colour = WithAlpha(p.colour, outer);
            speed = speed_1;
        }
        // Toward the centre; the direction keeps its length.
        p.position -= p.direction * (speed * dt * 0.5f);
    }
}

void Explosion::UpdateEmitter(float dt, float now) {
    // Moving start_time along keeps the emitter from expiring. The value -1 is the signal to stop:
    // it is left alone here, so Expired sees the age grow.
    if (start_time != -1.0f) {
        start_time = now;
    }
    const bool stops_births = type == 6 || type == 10 || type == 11;
    // At most one particle is born per step, however long the step was. A stopped trail bears no
    // more, while the other emitter types go on until they are removed.
    if (!(stops_births && start_time < 0.0f) && now - last_emission > time_generate &&
        count < max_particles) {
        auto* p = new (std::nothrow) Particle;
        if (p != nullptr) {
            // Counted before the draw, so the multiplier of the seed is at least 1; a 0 would give
            // the same seed whatever the clock says.
            ++count;
            p->size = start_size;
            p->colour = colour | 0xFF000000u;
            // The particle starts at the effect's position, and Draw translates by that position
            // once more. Without a rotation an emitter at (10, 15) therefore shows its newborn
            // particles at (20, 30), which is why BlockSmokePoint halves its coordinates.
            p->position = position;
            p->birth = now;
            float r1;
            float r2;
            float r3;
            DrawThree(static_cast<std::uint32_t>(count), r1, r2, r3);
            const float a = kTwoPi * r1;
            // b stays within 72 degrees, so cos(b) lies between about 0.31 and 1 and the z part
            // below between 0 and -k_1. A larger k_1 tilts the particles more steeply out of the
            // plane.
            const float b = r2 * kFifthTurn;
            switch (type) {
                case 4:
                    p->direction = gfx::Vec3(std::cos(a), std::sin(a), -(r3 * std::cos(b) * k_1));
                    break;
                case 5:
                    p->direction = gfx::Vec3(std::cos(a), -(r3 * std::cos(b) * k_1), std::sin(a));
                    break;
                case 6:
                    p->direction = gfx::Vec3(-direction.x, -direction.y, std::sin(a));
                    break;
                case 10:
                    p->direction = -direction;
                    break;
                default:
                    p->direction = gfx::Vec3(0.0f, 0.0f, 0.0f);
                    break;
            }
            Normalise(p->direction);
            particles->Append(p);
            // Set only after a successful birth, so a failed allocation is tried again in the next
            // step.
            last_emission = now;
        }
    }

    const bool half_alpha = stops_births;
    ListNode<Particle>* node = particles->head;
    while (node != nullptr) {
        ListNode<Particle>* next = node->next;
        Particle& p = *node->value;
        const float age = now - p.birth;
        const float t = LifeFraction(age, time_live);
        if (age > time_live) {
            particles->Remove(node);
            if (count > 0) {
                --count;
            }
            // With the count at 0 the list is empty and there is nothing left to visit.
            if (count == 0) {
                break;
            }
        } else {
            std::uint32_t alpha = AlphaOf((1.0f - t) * 255.0f);
            if (half_alpha) {
                // Trails start at alpha 127 instead of 255.
                alpha /= 2;
            }
            p.position += p.direction * (speed_1 * dt);
            p.size = start_size + t * (end_size - start_size);
            p.colour = WithAlpha(p.colour, alpha);
        }
        node = next;
    }
}

ExplosionManager::ExplosionManager() : effects(new (std::nothrow) LinkedList<Explosion>) {}

ExplosionManager::~ExplosionManager() {
    delete effects;
    gfx::SafeRelease(vertex_buffer);
}

bool ExplosionManager::EnsureCapacity(gfx::Device* device, std::uint32_t points) {
    if (device == nullptr) {
        return false;
    }
    // A buffer of another device is let go: its names mean nothing on this one, which may even sit at
    // the old one's address.
    if (vertex_buffer != nullptr && points <= buffer_points_ && buffer_device_ == device->Serial()) {
        return true;
    }
    // Growth doubles from the present size, so a slowly rising number of points does not recreate
    // the buffer in each frame: 1024 with a need of 3000 gives 4096.
    std::uint32_t size = buffer_points_ > 0 ? buffer_points_ : 1024u;
    while (size < points) {
        size *= 2;
    }
    gfx::SafeRelease(vertex_buffer);
    // Zeroed before the attempt, so after a failure the capacity does not claim a buffer that is
    // gone, and the next call tries again.
    buffer_points_ = 0;
    const int result =
        device->CreateVertexBuffer(size * sizeof(gfx::PointVertex),
                                   gfx::USAGE_WRITEONLY | gfx::USAGE_POINTS | gfx::USAGE_SOFTWAREPROCESSING,
                                   gfx::FVF_POINT, gfx::POOL_MANAGED, &vertex_buffer);
    if (gfx::Failed(result)) {
        vertex_buffer = nullptr;
        return false;
    }
    buffer_points_ = size;
    buffer_device_ = device->Serial();
    return true;
}

// Makes the buffer ahead of the first frame. Draw calls EnsureCapacity itself, so it also works
// when this was not called or failed.
bool ExplosionManager::CreateBuffer(gfx::Device* device) {
    return EnsureCapacity(device, static_cast<std::uint32_t>(capacity));
}

// The returned effect is in no list yet and belongs to the caller until Append takes it. Null
// means that memory ran out.
Explosion* ExplosionManager::Create(const gfx::Vec3& position, std::uint32_t colour, std::uint8_t type,
                                    std::uint8_t texture) {
    auto* e = new (std::nothrow) Explosion;
    if (e == nullptr || e->particles == nullptr) {
        delete e;
        return nullptr;
    }
    const char* section = SectionFor(type, texture);
    e->type = type;
    e->texture = texture;
    e->position = position;
    if (IsEmitterType(type)) {
        e->max_particles =
            static_cast<std::uint8_t>(os::GetProfileInt(section, "number", 20, kIniFile) & 0xFF);
        e->speed_1 = ReadValue(section, "speed_1", 100, 1.0f);
        e->speed_2 = ReadValue(section, "speed_2", 50, 1.0f);
        e->start_size = ReadValue(section, "start_size", 10, 1.0f);
        e->end_size = ReadValue(section, "end_size", 1, 1.0f);
        e->time_live = ReadValue(section, "time_live", 6, 0.1f);
        e->time_generate = ReadValue(section, "time_generate", 3, 0.01f);
        e->gravity = ReadValue(section, "gravity", 5, 0.1f);
        e->k_1 = ReadValue(section, "k_1", 25, 0.1f);
        e->k_2 = ReadValue(section, "k_2", 25, 0.1f);
        // A default for effects made by Add; AddDirected and AddTrail replace it.
        e->direction = gfx::Vec3(0.0f, 1.0f, 0.0f);
        e->colour = colour;
        e->start_time = EffectTime();
        return e;
    }
    // A negative count reads as a huge unsigned one: never more than a sane cloud.
    const std::uint32_t raw = os::GetProfileInt(section, "number", 20, kIniFile);
    const int number =
        raw > static_cast<std::uint32_t>(kMaxBurstParticles) ? kMaxBurstParticles : static_cast<int>(raw);
    e->speed_1 = ReadValue(section, "speed_1", 100, 1.0f);
    e->speed_2 = ReadValue(section, "speed_2", 50, 1.0f);
    e->start_size = ReadValue(section, "start_size", 10, 1.0f);
    e->end_size = ReadValue(section, "end_size", 1, 1.0f);
    e->time_live = ReadValue(section, "time_live", 1, 0.1f);
    e->gravity = ReadValue(section, "gravity", 5, 0.1f);
    e->scale = ReadValue(section, "scale", 4, 0.1f);
    e->k_1 = ReadValue(section, "k_1", 25, 0.1f);
    e->k_2 = ReadValue(section, "k_2", 25, 0.1f);
    const bool ring = type == 2 || type == 3 || type == 9;
    // The cloud is linked here from its own tail: appending walks the whole list for every particle.
    ListNode<Particle>* tail = nullptr;
    for (int k = 0; k < number; ++k) {
        auto* p = new (std::nothrow) Particle;
        auto* node = new (std::nothrow) ListNode<Particle>;
        if (p == nullptr || node == nullptr) {
            // One of the two may have been allocated, and deleting the null one does nothing. The
            // effect goes on with the particles linked so far, and its count still matches the
            // list.
            delete p;
            delete node;
            break;
        }
        // Alpha 0 keeps the particle invisible until the first Update gives it its real alpha.
        p->colour = colour & 0x00FFFFFFu;
        float r1;
        float r2;
        float r3;
        DrawThree(static_cast<std::uint32_t>(k), r1, r2, r3);
        const float a = kTwoPi * r1;
        const float b = r2 * kFifthTurn;
        p->direction.x = std::cos(a);
        p->direction.y = std::sin(a);
        const float fk = static_cast<float>(k);
        const float fn = static_cast<float>(number);
        // With 20 particles, k = 0..4 form the small core whose z spread comes from k_2; the rest
        // start larger and use k_1.
        if (fk < 0.25f * fn) {
            p->size = e->start_size;
            p->direction.z = -(r3 * std::cos(b) * e->k_2);
        } else {
            p->size = 3.0f * e->start_size;
            p->direction.z = -(r3 * std::cos(b) * e->k_1);
            // The core took the branch above, so with 20 particles this recolours k = 5..12.
            if (type <= 3 && fk < 0.65f * fn) {
                p->colour = 0xFFDD9900u;
                p->size = 3.5f * e->start_size;
            }
        }
        if (ring) {
            const bool inner = k < number / 4;
            const float radius = inner ? 8.0f : (type == 9 ? 40.0f : 34.0f);
            // Must come before Normalise: x and y still have length 1 together, so the particles
            // lie exactly on a circle of this radius when seen from the front, with their z spread
            // scaled along. A normalised direction would put them on a sphere and pull many inside
            // the circle.
            p->position = p->direction * radius;
        }
        Normalise(p->direction);
        node->value = p;
        (tail != nullptr ? tail->next : e->particles->head) = node;
        tail = node;
        ++e->count;
    }
    // Stamped last, so the time spent on building the cloud does not shorten its life.
    e->start_time = EffectTime();
    return e;
}

// Takes ownership of the effect even when it fails, so callers must not use the pointer after a
// false. A null from Create may be passed straight in.
bool ExplosionManager::Append(Explosion* effect) {
    if (effects == nullptr) {
        // A released manager is whole again at its next effect (a new game session in the same process).
        effects = new (std::nothrow) LinkedList<Explosion>;
    }
    // Reset first, so that after a failure the last serial reads as no effect and not as the
    // previous one.
    last_serial_ = 0;
    if (effect == nullptr || effects == nullptr) {
        delete effect;
        return false;
    }
    effect->serial = next_serial_++;
    if (next_serial_ == 0) {
        next_serial_ = 1;  // 0 stays "no effect"
    }
    last_serial_ = effect->serial;
    effects->Append(effect);
    ++count;
    return true;
}

bool ExplosionManager::Add(gfx::Device* /*device*/, const gfx::Vec3& position, std::uint32_t colour,
                           std::uint8_t type, std::uint8_t texture) {
    return Append(Create(position, colour, type, texture));
}

bool ExplosionManager::AddDirected(gfx::Device* /*device*/, const gfx::Vec3& position,
                                   const gfx::Vec3& direction, std::uint32_t colour, std::uint8_t type,
                                   std::uint8_t texture) {
    Explosion* e = Create(position, colour, type, texture);
    if (e != nullptr && e->IsEmitter()) {
        // Stored as given, since UpdateEmitter normalises the direction of each newborn particle.
        // Bursts and rings ignore the argument.
        e->direction = direction;
    }
    return Append(e);
}

bool ExplosionManager::AddTrail(gfx::Device* /*device*/, const gfx::Vec3& position, const gfx::Vec3& anchor,
                                const gfx::Vec3& direction, std::uint8_t side_flag, std::uint32_t colour,
                                std::uint8_t type, std::uint8_t texture) {
    Explosion* e = Create(position, colour, type, texture);
    if (e != nullptr && e->IsEmitter()) {
        gfx::Vec3Normalize(&e->direction, &direction);
        e->anchor = anchor;
        if (type == 10 || type == 11) {
            // An x of exactly 0 counts as the positive side.
            e->side_sign = position.x < 0.0f ? -1.0f : 1.0f;
            e->side_flag = side_flag;
            // Lengthens the life of each particle and with it the trail: 0.6 becomes 0.9.
            e->time_live *= 1.5f;
        }
    }
    return Append(e);
}

void ExplosionManager::Update(float dt) {
    if (effects == nullptr) {
        return;
    }
    const float now = EffectTime();
    // No effect is removed during this walk; RemoveExpired does that afterwards, when the
    // particles have had their step.
    for (ListNode<Explosion>* node = effects->head; node != nullptr; node = node->next) {
        node->value->Update(dt, now);
    }
    RemoveExpired();
}

bool ExplosionManager::RemoveExpired() {
    if (effects == nullptr) {
        return true;
    }
    // Every effect that has run its course leaves in the step it ends: a burst of kills must not be
    // walked, step after step, until the list has let it go one at a time.
    const float now = EffectTime();
    ListNode<Explosion>* node = effects->head;
    while (node != nullptr) {
        ListNode<Explosion>* next = node->next;
        if (node->value->Expired(now)) {
            effects->Remove(node);
            if (count > 0) {
                --count;
            }
        }
        node = next;
    }
    return true;
}

bool ExplosionManager::Draw(gfx::Device* device) {
    if (device == nullptr || effects == nullptr) {
        return false;
    }
    // Every effect's points and the glow points go into the one streaming buffer in a single lock.
    std::uint32_t total = 0;
    for (ListNode<Explosion>* node = effects->head; node != nullptr; node = node->next) {
        // The same count is used for the size of the lock, the copying and the start of each range
        // below; the three must agree or effects would draw each other's points.
        total += static_cast<std::uint32_t>(node->value->count > 0 ? node->value->count : 0);
    }
    // Caps the number of balls that get a glow at one less than the capacity.
    const std::uint32_t glow_limit = static_cast<std::uint32_t>(capacity > 1 ? capacity - 1 : 0);
    std::uint32_t glow = 0;
    for (ListNode<Ball>* node = g_ballManager.balls.head; node != nullptr && glow < glow_limit;
         node = node->next) {
        ++glow;
    }
    if (!EnsureCapacity(device, total + glow)) {
        return false;
    }

    SetPointSpriteStates(device);

    // Stays true when there is nothing to draw.
    bool drawn = true;
    if (total + glow > 0) {
        void* data = nullptr;
        if (gfx::Failed(vertex_buffer->Lock(0, (total + glow) * sizeof(gfx::PointVertex), &data,
                                            gfx::LOCK_DISCARD))) {
            return false;
        }
        auto* out = static_cast<gfx::PointVertex*>(data);
        for (ListNode<Explosion>* node = effects->head; node != nullptr; node = node->next) {
            int written = 0;
            for (ListNode<Particle>* p = node->value->particles->head;
                 p != nullptr && written < node->value->count; p = p->next, ++written) {
                const Particle& particle = *p->value;
                *out++ = {particle.position.x, particle.position.y, particle.position.z, particle.size,
                          particle.colour};
            }
        }
        std::uint32_t glow_written = 0;
        for (ListNode<Ball>* node = g_ballManager.balls.head; node != nullptr && glow_written < glow;
             node = node->next, ++glow_written) {
            const Ball& ball = *node->value;
            *out++ = {ball.position.x, ball.position.y, ball.position.z, 5.0f, 0xFFFFFFFFu};
        }
        vertex_buffer->Unlock();

        const gfx::Matrix camera = CameraRotation();
        std::uint32_t start = 0;
        for (ListNode<Explosion>* node = effects->head; node != nullptr; node = node->next) {
            const Explosion& e = *node->value;
            const std::uint32_t points = static_cast<std::uint32_t>(e.count > 0 ? e.count : 0);
            if (points == 0) {
                continue;
            }
            device->SetTexture(0, SpriteTexture(e.texture));
            gfx::Matrix rotation;
            gfx::Matrix translation;
            gfx::Matrix world;
            // The cloud turns about its own centre and is then moved to the effect's position, so
            // burst and ring particles hold offsets from that centre and not places in the field.
            gfx::MatrixRotationYawPitchRoll(&rotation, e.yaw, e.pitch, e.spin);
            gfx::MatrixTranslation(&translation, e.position.x, e.position.y, e.position.z);
            gfx::MatrixMultiply(&world, &rotation, &translation);
            gfx::MatrixMultiply(&world, &world, &camera);
            // The call stands on the left of the && so that it runs even after an earlier effect
            // has failed; only the result is remembered.
            drawn = DrawPointBuffer(device, vertex_buffer, start, points, world) && drawn;
            start += points;
        }
        if (glow > 0) {
            device->SetTexture(0, SpriteTexture(0));
            // Without the depth test the glow shows through anything in front of the ball. Ball
            // positions are already field coordinates, so the camera matrix is enough.
            device->SetRenderState(gfx::RS_ZENABLE, gfx::ZB_FALSE);
            drawn = DrawPointBuffer(device, vertex_buffer, start, glow, camera) && drawn;
        }
    }

    device->SetRenderState(gfx::RS_ZENABLE, gfx::ZB_TRUE);
    RestorePointSpriteStates(device);
    return drawn;
}

gfx::Vec3 BlockSmokePoint(const Block& block) {
    // Half the block's position, because Draw adds the emitter's position to particles that
    // already start there. A block at (20, 30, 0) gives (10, 15, -2.5) and its smoke appears at
    // (20, 30, -5).
    return {block.position.x / 2.0f, block.position.y / 2.0f, block.position.z / 2.0f - 2.5f};
}

// Returns the first effect in list order, of whatever type, that lies within 1 unit on each axis.
// The pointer is good only until that effect is removed.
Explosion* ExplosionManager::FindNear(const gfx::Vec3& at) {
    if (effects == nullptr) {
        return nullptr;
    }
    for (ListNode<Explosion>* node = effects->head; node != nullptr; node = node->next) {
        Explosion& e = *node->value;
        if (std::fabs(e.position.x - at.x) <= 1.0f && std::fabs(e.position.y - at.y) <= 1.0f &&
            std::fabs(e.position.z - at.z) <= 1.0f) {
            return &e;
        }
    }
    return nullptr;
}

// Lets a holder keep a number instead of a pointer: once the effect has expired the search yields
// null, where a kept pointer would dangle.
Explosion* ExplosionManager::FindBySerial(std::uint32_t serial) {
    if (effects == nullptr || serial == 0) {
        return nullptr;
    }
    for (ListNode<Explosion>* node = effects->head; node != nullptr; node = node->next) {
        if (node->value->serial == serial) {
            return node->value;
        }
    }
    return nullptr;
}

void ExplosionManager::UpdateBlockEmitters() {
    for (ListNode<Block>* b = g_playField.blocks.head; b != nullptr; b = b->next) {
        const Block& block = *b->value;
        if (block.type != 58 && block.type != 66) {
            continue;
        }
        // The smoke is found by its place, so it must have been created at BlockSmokePoint of the
        // same block and not moved since.
        Explosion* smoke = FindNear(BlockSmokePoint(block));
        if (smoke == nullptr || block.type != 66) {
            continue;
        }
        if (block.hits == 2) {
            smoke->speed_1 = 40.0f;
            return;
        }
        if (block.hits == 1) {
            // k_1 shapes only particles born from now on. The new size and speed also reach those
            // already in the air, because UpdateEmitter reads both afresh in each step.
            smoke->k_1 = smoke->k_2;
            smoke->start_size = 25.0f;
            smoke->speed_1 = 80.0f;
            return;
        }
    }
}

bool ExplosionManager::Clear() {
    if (effects != nullptr) {
        effects->Clear();
    }
    // Serials are not restarted, so a number kept from before the clearing does not match a new
    // effect.
    count = 0;
    return true;
}

// Not final: Append makes a new list and EnsureCapacity a new buffer when they are next needed,
// the latter because the zeroed capacity and null buffer force it.
bool ExplosionManager::Release() {
    Clear();
    gfx::SafeRelease(vertex_buffer);
    buffer_points_ = 0;
    delete effects;
    effects = nullptr;
    return true;
}
