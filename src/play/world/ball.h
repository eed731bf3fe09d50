#pragma once
// One ball in play: its sphere, motion and state, and its trail. Created and owned by the ball manager.
// Ball::Update moves it through one fixed step and resolves the walls, the floor, the blocks, the
// machine and the flying enemies.
#include <cstdint>

#include "platform/gfx/math.h"
#include "play/gameplay/ball_trace.h"
#include "play/world/collision.h"

struct Block;

struct Ball {
    enum ObstacleKind : int { kObstacleWall = 1, kObstacleBox = 2, kObstacleSphere = 4 };

    void Update(float dt);
    // Steps the ball back along its direction until it no longer touches the obstacle.
    void Depenetrate(int kind, const void* obstacle);
    // Turns the direction at a wall with normal (nx, ny, nz).
    void Reflect(float nx, float ny, float nz);

    Sphere AsSphere() const { return {position.x, position.y, position.z, radius}; }

    gfx::Vec3 position;
    float radius = 2.5f;
    gfx::Vec3 direction;
    gfx::Vec3 split_direction;
    float roll_angle = 0.0f;
    float speed = 0.0f;
    bool held = false;
    bool in_play = true;
    bool served = false;
    std::int32_t zigzag_phase = 0;
    gfx::Vec3 previous_position;
    BallTrace trail;
    gfx::Vec3 curve_side;
    gfx::Vec3 zigzag_side;

private:
    bool Touches(int kind, const void* obstacle) const;
    void ZigzagTurn();
    void KeepInsideFrame();
    void BounceOffWalls();
    void HeldStep();
    void HitBlocks();
    void HitMachine();
    // Kills the live mixers the ball touches: a held ball every one, a free ball the first, off which
    // it bounces. Gives the kills.
    int HitMixers();
    // Destroys the blocks on the five neighbour cells of (c, r, l); gives how many are to be removed.
    int Burn(int c, int r, int l);
};

// The machine-sound timer every ball's step advances; tests start from zero.
void ResetBallSoundTimer();
