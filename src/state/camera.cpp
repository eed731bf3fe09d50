/*
 * Holds the shared camera state and turns its angles into the rotation matrix.
 */
#include "state/camera.h"

float g_cameraYaw = 0.0f;
float g_cameraPitch = 0.0f;
float g_cameraRoll = 0.0f;
float g_cameraDistance = -168.0f;
float g_cameraTargetDistance = -168.0f;
PausedCamera g_pausedCamera;

gfx::Matrix CameraRotation(float pitch_offset) {
    return gfx::YawPitchRoll(g_cameraYaw, g_cameraPitch + pitch_offset, g_cameraRoll);
}

// The zoom target is not saved, so a restore leaves it as it then stands.
void SaveCameraForPause() {
    g_pausedCamera = PausedCamera{g_cameraYaw, g_cameraPitch, g_cameraRoll, g_cameraDistance};
}

void RestoreCameraFromPause() {
    g_cameraYaw = g_pausedCamera.yaw;
    g_cameraPitch = g_pausedCamera.pitch;
    g_cameraRoll = g_pausedCamera.roll;
    g_cameraDistance = g_pausedCamera.distance;
}

// Distances are negative, so the farthest limit is the smaller number: -350 becomes -300 and -100
// becomes -190.
void ClampCameraTarget() {
    if (g_cameraTargetDistance < kCameraFarthest) {
        g_cameraTargetDistance = kCameraFarthest;
    }
    if (g_cameraTargetDistance > kCameraNearest) {
        g_cameraTargetDistance = kCameraNearest;
    }
}
