#pragma once
// Every ball in play and what the balls share: the common speed, the big and fire modes, the curve and
// zigzag timers and the settings of data\balls.ini. It serves and removes balls, steps them, takes a
// life once the field has stayed without balls for new_ball_delay seconds, and draws balls and trails.
#include <cstdint>

#include "engine/linked_list.h"
#include "platform/gfx/device.h"
#include "play/world/ball.h"

enum BallMode : std::uint8_t {
    kBallNormal = 1,
    kBallBig = 2,
    kBallFire = 4,
};

enum class BallCommand : int {
    Release = 0,
    Hold = 1,
    Flash = 2,
    ResetZigzag = 3,
};

class BallManager {
public:
    BallManager();
    BallManager(const BallManager&) = delete;
    BallManager& operator=(const BallManager&) = delete;

    // Reads balls.ini and makes the material.
    void Init();
    void InitMaterial();
    void RestoreDeviceObjects();
    void Release();
    void ReadConfig();

    void AddBall(const gfx::Vec3& direction, const gfx::Vec3& position, bool served);
    // The first ball out of play, or only `ball` when given (and still here and out of play).
    void RemoveLostBall(const Ball* ball = nullptr);
    void RemoveAllBalls();
    // 1 clears Big, 2 sets it, 8 clears Fire, 4 sets it; other codes re-apply the current mode.
    void SetMode(std::uint8_t code);
    bool HasMode(std::uint8_t bits) const { return (mode & bits) != 0; }
    void StepSpeed(bool up);
    void ApplyToAll(BallCommand command);
    void TripleBall();
    void SplitBalls();
    void Update(float dt);
    void DrawBalls(float dt);
    void DrawTrails();
    // A new level or life: start speed, no curve or zigzag, mode 1.
    void ResetForLife();

    gfx::Material material{};
    float curve_timer = 0.0f;
    float zigzag_timer = 0.0f;
    float wobble = 0.0f;
    float wobble_direction = 1.0f;
    LinkedList<Ball> balls;
    std::uint8_t ball_count = 0;
    std::uint8_t mode = kBallNormal;
    float current_speed = 10.0f;
    float start_speed = 10.0f;
    float inc_speed = 20.0f;
    float dec_speed = 20.0f;
    float max_speed = 200.0f;
    float min_speed = 30.0f;
    float radius_1 = 2.8f;
    float radius_2 = 3.6f;
    float new_ball_delay = 0.5f;
    // Timer seconds at which the list was first seen empty; 0 when not started.
    double empty_since = 0.0;
    float draw_clock = 0.0f;

private:
    int TrailKind() const;
};

extern BallManager g_ballManager;
