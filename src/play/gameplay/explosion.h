#pragma once
// Particle effects configured from data\explosions.ini: bursts (every particle at once, fading over the
// effect's life), rings (a burst that starts on a circle and closes in) and emitters (a particle every
// time_generate seconds, each fading over its own life). Two managers exist: g_explosions for the whole
// game and the machine's own emitter for its shots' trails and its bursts. Emitter positions are stored
// at half scale: drawing adds the effect's position to particles that start at it.
#include <cstdint>

#include "engine/linked_list.h"
#include "play/gameplay/point_sprite_system.h"

enum ExplosionType : std::uint8_t {
    kExplosionBurst = 0,         // orange core
    kExplosionSpinBurst = 1,     // orange core, spins
    kExplosionRingOut = 2,       // fades out
    kExplosionRingIn = 3,        // fades in
    kExplosionSmoke = 4,         // block smoke, spread about z
    kExplosionMissileTrail = 5,  // spread about y
    kExplosionShellTrail = 6,    // against its direction, half alpha
    kExplosionModeBurst = 7,     // alpha factor 127
    kExplosionBigSpinBurst = 8,  // alpha factor 100, spins
    kExplosionWideRing = 9,      // fades in
    kExplosionMillTrail = 10,    // against its direction, half alpha
    kExplosionPlaneTrail = 11,   // particles stay put, half alpha
    kExplosionGravityBurst = 12,
    kExplosionFlash = 13,
    kExplosionSpark = 14,
};

bool IsEmitterType(int type);
// The point-sprite picture of an effect's texture number (0..2).
gfx::Texture* SpriteTexture(int index);

class Explosion : public PointSpriteSystem {
public:
    // One fixed step at timer time `now`.
    void Update(float dt, float now);
    // Old enough to leave the manager's list.
    bool Expired(float now) const;
    bool IsEmitter() const { return IsEmitterType(type); }

    gfx::Vec3 position;
    gfx::Vec3 anchor;
    gfx::Vec3 direction;
    float yaw = 0.0f;
    float pitch = 0.0f;
    float spin = 0.0f;
    std::uint32_t colour = 0;
    float time_generate = 0.0f;
    float start_time = 0.0f;  // -1: a stopped emitter
    float last_emission = 0.0f;
    float time_live = 0.0f;
    float speed_1 = 0.0f;
    float speed_2 = 0.0f;
    float scale = 0.0f;
    float start_size = 0.0f;
    float end_size = 0.0f;
    float gravity = 0.0f;
    float k_1 = 0.0f;
    float k_2 = 0.0f;
    std::uint8_t type = 0;
    std::uint8_t max_particles = 0;
    std::uint8_t texture = 0;
    float side_sign = 1.0f;
    std::uint8_t side_flag = 0;
    // Unique within the manager for its whole run: a shot finds its own trail by it even after the
    // effect was freed and its address reused.
    std::uint32_t serial = 0;

private:
    void UpdateBurst(float dt, float t, float grow);
    void UpdateGravityBurst(float dt, float t, float grow);
    void UpdateRing(float dt, float t, float grow);
    void UpdateEmitter(float dt, float now);
};

class ExplosionManager {
public:
    static constexpr int kMaxBurstParticles = 1000;

    ExplosionManager();
    ~ExplosionManager();
    ExplosionManager(const ExplosionManager&) = delete;
    ExplosionManager& operator=(const ExplosionManager&) = delete;

    // The streaming buffer every effect and the ball glow points are drawn through.
    bool CreateBuffer(gfx::Device* device);
    bool Add(gfx::Device* device, const gfx::Vec3& position, std::uint32_t colour, std::uint8_t type,
             std::uint8_t texture);
    // An emitter keeps `direction` as given.
    bool AddDirected(gfx::Device* device, const gfx::Vec3& position, const gfx::Vec3& direction,
                     std::uint32_t colour, std::uint8_t type, std::uint8_t texture);
    // An emitter stores the normalised direction and the anchor; types 10 and 11 also the side and a
    // longer life.
    bool AddTrail(gfx::Device* device, const gfx::Vec3& position, const gfx::Vec3& anchor,
                  const gfx::Vec3& direction, std::uint8_t side_flag, std::uint32_t colour, std::uint8_t type,
                  std::uint8_t texture);
    void Update(float dt);
    // Removes every expired effect; the others keep their order.
    bool RemoveExpired();
    bool Draw(gfx::Device* device);
    // Retunes the smoke above the first damaged type-66 block found.
    void UpdateBlockEmitters();
    // The first effect within 1 unit of `at` on every axis.
    Explosion* FindNear(const gfx::Vec3& at);
    // The serial of the effect the last Add, AddDirected or AddTrail appended; 0 when that call failed.
    std::uint32_t LastSerial() const { return last_serial_; }
    // The effect with this serial while it is in the list, else null.
    Explosion* FindBySerial(std::uint32_t serial);
    bool Clear();
    bool Release();

    std::int32_t capacity = 20;  // glow points: at most capacity - 1 are drawn
    gfx::VertexBuffer* vertex_buffer = nullptr;
    std::int32_t count = 0;
    LinkedList<Explosion>* effects = nullptr;

private:
    Explosion* Create(const gfx::Vec3& position, std::uint32_t colour, std::uint8_t type,
                      std::uint8_t texture);
    bool Append(Explosion* effect);
    // Room for `points` vertices in the streaming buffer, made by `device`.
    bool EnsureCapacity(gfx::Device* device, std::uint32_t points);

    std::uint32_t buffer_points_ = 0;
    std::uint64_t buffer_device_ = 0;  // the serial of the device that made vertex_buffer
    std::uint32_t last_serial_ = 0;
    std::uint32_t next_serial_ = 1;
};

extern ExplosionManager g_explosions;

struct Block;
// Where a block's smoke emitter sits: half the block's position, z lowered by 2.5.
gfx::Vec3 BlockSmokePoint(const Block& block);
