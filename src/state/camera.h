#pragma once
// The camera: the scene turns by yaw, pitch and roll, the eye sits at z = distance, and the distance
// eases toward a zoom target.
#include "platform/gfx/math.h"

extern float g_cameraYaw;
extern float g_cameraPitch;
extern float g_cameraRoll;
extern float g_cameraDistance;
extern float g_cameraTargetDistance;

// The zoom target stays within these.
constexpr float kCameraNearest = -190.0f;
constexpr float kCameraFarthest = -300.0f;

// The camera as it was when the game or the editor was paused.
struct PausedCamera {
    float yaw = 0.0f;
    float pitch = 0.0f;
    float roll = 0.0f;
    float distance = 0.0f;
};

extern PausedCamera g_pausedCamera;

// The camera's rotation, which ends every world matrix of the scene; some parts tilt it further back.
gfx::Matrix CameraRotation(float pitch_offset = 0.0f);

void SaveCameraForPause();
void RestoreCameraFromPause();
void ClampCameraTarget();
