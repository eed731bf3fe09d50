#pragma once
// One laser beam: a row of point sprites whose head runs from a tower to the point aimed at, the
// others following it. Its settings come from data\laser.ini when it is made.
#include <cstdint>

#include "platform/gfx/math.h"
#include "play/gameplay/point_sprite_system.h"

struct Ball;
struct Block;

class LaserBeam : public PointSpriteSystem {
public:
    // Beams have at least one point and at most this many, whatever laser.ini says.
    static constexpr int kMaxPoints = 1000;

    // Reads the section for a beam with or without a target and makes the points; false when the
    // vertex buffer cannot be made.
    bool Init(const gfx::Vec3& from, const gfx::Vec3& to, Block* target_block, int colour_index);
    void Update(float dt);
    bool Draw(gfx::Device* device);
    bool Spent() const;

    gfx::Vec3 head;
    gfx::Vec3 start;
    gfx::Vec3 delta;
    gfx::Vec3 direction;
    float start_color[4] = {};
    float end_color[4] = {};
    float birth = 0.0f;
    float time_live = 0.6f;
    float speed = 10.0f;
    float distance = 1.0f;
    float start_size = 10.0f;
    float end_size = 5.0f;
    Block* target = nullptr;  // compared with the field's blocks, never followed once it may be gone
    // A shot at a lost ball comes as a pair of beams; the ball goes when the pair's last beam does.
    const Ball* lost_ball = nullptr;
    std::int32_t pair = 0;
    bool arrived = false;

private:
    void Arrive();
};
