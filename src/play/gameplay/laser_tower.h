#pragma once
// The two laser towers beyond the side walls. They shoot a ball that fell out of play, and while the
// laser-towers bonus runs they pick the nearest block with hits left and shoot it, one beam at a time.
#include <cstdint>

#include "platform/gfx/device.h"
#include "platform/gfx/math.h"

struct Block;

class LaserTowers {
public:
    LaserTowers();

    bool Init(gfx::Device* device);
    bool InitMaterials(gfx::Device* device);
    void Update(float dt);
    void Draw(gfx::Device* device);
    // Draw in two parts: the heads, which turn to aim and carry a spinning radar, and the stands and
    // bodies, which never move; the heads first as Draw has them.
    void DrawHeads(gfx::Device* device);
    void DrawStands(gfx::Device* device);
    void Release();
    // A level start or a lost life: no bonus, no shot pending, no targets, both pointing down.
    void Reset(bool point_down);

    // Tower geometry from the frame's half width and the level's columns and rows.
    static float RightX();
    static float HeadY();
    static gfx::Vec3 AimOrigin(bool right);

    gfx::Vec3 right_direction;
    gfx::Vec3 left_direction;
    float dot_spin = 0.0f;
    std::int32_t ball_turn_rate = 5;
    std::int32_t block_turn_rate = 3;
    std::uint8_t lost_ball_shot = 0;
    std::uint8_t armed = 0;
    float bonus_timer = 0.0f;
    Block* right_target = nullptr;
    Block* left_target = nullptr;

private:
    // Turns toward the target block (choosing one first) and fires when lined up; false when no block
    // has hits left.
    bool AimAtBlock(gfx::Vec3& direction, Block*& target, bool right, float dt);
};

extern LaserTowers g_laserTowers;

// Whether `block` is still one of g_playField's blocks; the pointer itself is never followed.
bool IsInPlayField(const Block* block);
