#pragma once
// The glowing tail behind a ball: a chain of points, each kept a fixed distance behind the one before
// it, sized and coloured from the ball's end to the tail. Settings from data\balls.ini by trail kind:
// 0 plain, 1 big, 2 fire, 3 big fire.
#include "play/gameplay/point_sprite_system.h"

class BallTrace : public PointSpriteSystem {
public:
    static constexpr int kMaxPoints = 256;

    BallTrace();

    void ReadConfig(int kind);
    // The chain on the ball: every point at `position`.
    bool Create(gfx::Device* device, const gfx::Vec3& position, const gfx::Vec3& direction, float speed);
    // One step: `step` is how far the ball moved in it.
    void Update(float step, const gfx::Vec3& position, const gfx::Vec3& direction, bool held);
    // Draws the chain; `big` lowers it to the big ball's drawn centre.
    bool Draw(gfx::Device* device, int unused, bool big);
    bool Release();

    gfx::Vec3 anchor;
    float distance = 1.0f;
    float start_size = 12.0f;
    float end_size = 18.0f;
    float start_color[4] = {};
    float end_color[4] = {};
};
