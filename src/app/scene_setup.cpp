// The scene light, a white point light behind the viewer, and the camera: the eye looks along z from
// g_cameraDistance; the scene itself turns by the camera's yaw, pitch and roll where it is drawn.
#include "app/scene_setup.h"

#include "app/game_app.h"
#include "platform/gfx/math.h"
#include "play/world/machine.h"
#include "state/camera.h"

gfx::Light g_sceneLight;

namespace {

using gfx::kPi;
constexpr float kLightZ = -300.0f;

}  // namespace

void InitSceneLight() {
    g_sceneLight = gfx::Light{};
    g_sceneLight.diffuse = gfx::ColorValue{1.0f, 1.0f, 1.0f, 1.0f};
    g_sceneLight.specular = gfx::ColorValue{1.0f, 1.0f, 1.0f, 1.0f};
    g_sceneLight.ambient = gfx::ColorValue{0.0f, 0.0f, 0.0f, 1.0f};
    g_sceneLight.range = 1000.0f;
    if (g_gameApp.device != nullptr) {
        g_gameApp.device->SetRenderState(gfx::RS_LIGHTING, 1);
    }
}

void GameApp::SetupLights() {
    g_sceneLight.type = gfx::LIGHT_POINT;
    g_sceneLight.position = gfx::Vec3(0.0f, 0.0f, kLightZ);
    g_sceneLight.attenuation0 = 1.0f;
    g_sceneLight.attenuation1 = 0.0f;
    g_sceneLight.attenuation2 = 0.0f;
    if (device == nullptr) {
        return;
    }
    gfx::Matrix world;
    gfx::MatrixTranslation(&world, 0.0f, 0.0f, kLightZ);
    device->SetTransform(gfx::TS_WORLD, &world);
    device->SetLight(0, &g_sceneLight);
    device->LightEnable(0, true);
    device->SetRenderState(gfx::RS_AMBIENT, 0x484848);
}

void GameApp::SetupCamera() {
    // In play the view rises as the camera zooms out, keeping the machine in sight.
    const float h = state == GameState::Playing ? (g_cameraDistance + 220.0f) * -0.15f : 0.0f;
    gfx::Vec3 eye(0.0f, h, 0.0f);
    gfx::Vec3 at(0.0f, h, 0.0f);
    if (g_machine.charge_bounces != 0) {
        // A charged shot plays out: the camera shakes.
        const float s = g_machine.charge_shake;
        eye = gfx::Vec3(0.2f * s, h + 1.5f * s, 0.4f * s);
        at = eye;
    }
    eye += gfx::Vec3(0.0f, 0.0f, g_cameraDistance);
    const gfx::Vec3 up(0.0f, 1.0f, 0.0f);
    if (device == nullptr) {
        return;
    }
    gfx::Matrix view;
    gfx::MatrixLookAtLH(&view, &eye, &at, &up);
    device->SetTransform(gfx::TS_VIEW, &view);
    const float aspect = back_buffer_desc.height == 0 ? 1024.0f / 768.0f
                                                      : static_cast<float>(back_buffer_desc.width) /
                                                            static_cast<float>(back_buffer_desc.height);
    gfx::Matrix projection;
    gfx::MatrixPerspectiveFovLH(&projection, kPi / 4.0f, aspect, 50.0f, 5000.0f);
    device->SetTransform(gfx::TS_PROJECTION, &projection);
}
