/*
 * Owns a particle list and a vertex buffer for point sprites, and offers free helpers for effect
 * time, camera rotation and drawing. The drawing helper works on whatever device and buffer it is
 * given, not on the system's own.
 */
#include "gameplay/point_sprite_system.h"

#include <new>

#include "app/camera.h"
#include "app/game_app.h"
#include "engine/query_timer.h"

// A failed allocation leaves the list null instead of throwing.
PointSpriteSystem::PointSpriteSystem() : particles(new (std::nothrow) LinkedList<Particle>) {}

PointSpriteSystem::~PointSpriteSystem() {
    delete particles;
    ReleaseBuffer();
}

// The old buffer goes first, so a false return leaves none. Testing for points <= 0 also keeps a
// negative count from turning into a huge unsigned size.
bool PointSpriteSystem::CreateBuffer(int points) {
    ReleaseBuffer();
    gfx::Device* device = g_gameApp.device;
    if (device == nullptr || points <= 0) {
        return false;
    }
    const int result =
        device->CreateVertexBuffer(static_cast<std::uint32_t>(points) * sizeof(gfx::PointVertex),
                                   gfx::USAGE_WRITEONLY | gfx::USAGE_POINTS | gfx::USAGE_SOFTWAREPROCESSING,
                                   gfx::FVF_POINT, gfx::POOL_MANAGED, &vertex_buffer);
    if (gfx::Failed(result)) {
        vertex_buffer = nullptr;
        return false;
    }
    return true;
}

void PointSpriteSystem::ReleaseBuffer() {
    if (vertex_buffer != nullptr) {
        vertex_buffer->Release();
        vertex_buffer = nullptr;
    }
}

float EffectTime() {
    return static_cast<float>(QueryTimer(kTimerGetAppTime));
}

gfx::Matrix CameraRotation() {
    gfx::Matrix m;
    gfx::MatrixRotationYawPitchRoll(&m, g_cameraYaw, g_cameraPitch, g_cameraRoll);
    return m;
}

// A point takes one vertex, so start 100 with 50 points draws vertices 100 to 149. An empty range
// returns false, just as a failed draw does.
bool DrawPointBuffer(gfx::Device* device, gfx::VertexBuffer* buffer, std::uint32_t start,
                     std::uint32_t points, const gfx::Matrix& world) {
    if (device == nullptr || buffer == nullptr || points == 0) {
        return false;
    }
    device->SetTransform(gfx::TS_WORLD, &world);
    device->SetFVF(gfx::FVF_POINT);
    device->SetStreamSource(0, buffer, 0, sizeof(gfx::PointVertex));
    return gfx::Succeeded(device->DrawPrimitive(gfx::PT_POINTLIST, start, points));
}
