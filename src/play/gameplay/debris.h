#pragma once
// Splinters that a broken block, a lost ball, a shot or a weapon throws out flat from a point: each
// burst hops, tumbles and shrinks away in about a second. The splinters are models 25 to 28 of the
// machine's collection.
#include <cstdint>

#include "engine/linked_list.h"
#include "platform/gfx/device.h"
#include "platform/gfx/math.h"

struct DebrisPiece {
    gfx::Vec3 position;
    gfx::Vec3 direction;  // unit vector in the x-y plane
    gfx::Vec3 axis;       // spin axis, across the direction
    float speed = 0.0f;   // distance per update step
    float scale = 1.0f;   // shrinks to 0
    float size = 0.0f;
    float age = 0.0f;
    float spin = 0.0f;  // radians per second
    float bounce_speed = 0.0f;
    std::int32_t model = 0;  // splinter 0..3
    std::int32_t bounce_count = 5;
    std::int32_t bounces_left = 5;
    float bounce_height = 0.0f;
    gfx::Vec3 bounce_dir{0.0f, 0.0f, -1.0f};
};

struct DebrisBurst {
    static constexpr int kMaxPieces = 20;
    DebrisPiece pieces[kMaxPieces];
    gfx::Material material{};
    gfx::Vec3 origin;
    std::int32_t kind = 0;
    std::int32_t piece_count = 0;
    std::int32_t alive = 1;
    std::uint32_t colour = 0;
    float alpha = 1.0f;
    std::int32_t texture_cell_x = 0;
    std::int32_t texture_cell_y = 0;
    std::int32_t texture_file = 0;
};

class DebrisManager {
public:
    static constexpr int kFirstSplinterModel = 25;

    DebrisManager();
    ~DebrisManager();
    DebrisManager(const DebrisManager&) = delete;
    DebrisManager& operator=(const DebrisManager&) = delete;

    // Kinds 0..6 (others are taken as 0). The device is not needed; callers pass theirs.
    bool Spawn(gfx::Device* device, const gfx::Vec3& position, std::uint32_t colour, std::int32_t cell_x,
               std::int32_t cell_y, std::int32_t file, std::int32_t kind);
    void Update(gfx::Device* device, float dt);
    bool Draw(gfx::Device* device);
    bool Clear();
    bool Release();

    LinkedList<DebrisBurst>* bursts = nullptr;
};

extern DebrisManager g_debris;
