#pragma once
// The common base of every glowing point-sprite effect: a vertex buffer, a particle count and a list of
// particles. Explosions, laser beams and ball trails derive from it.
#include <cstdint>

#include "engine/linked_list.h"
#include "platform/gfx/device.h"
#include "platform/gfx/math.h"

struct Particle {
    gfx::Vec3 position;   // relative to the owning effect's origin
    gfx::Vec3 direction;  // unit vector (a zero vector stays zero)
    std::uint32_t colour = 0;
    float size = 0.0f;
    float birth = 0.0f;  // emitter particles: timer seconds at birth
};

class PointSpriteSystem {
public:
    PointSpriteSystem();
    virtual ~PointSpriteSystem();
    PointSpriteSystem(const PointSpriteSystem&) = delete;
    PointSpriteSystem& operator=(const PointSpriteSystem&) = delete;

    virtual void DoNothing() {}
    virtual bool RestoreDeviceObjects() { return true; }

    // A buffer of `points` point vertices on the game's device; false without a device or on failure.
    bool CreateBuffer(int points);
    void ReleaseBuffer();
    // The buffer to draw with on `device`: one that another device made is replaced by one of the same
    // size made by `device`. Null where there is none.
    gfx::VertexBuffer* BufferFor(gfx::Device* device);

    gfx::VertexBuffer* vertex_buffer = nullptr;
    std::int32_t count = 0;
    LinkedList<Particle>* particles = nullptr;

private:
    bool CreateBufferOn(gfx::Device* device, std::uint32_t points);

    std::uint64_t buffer_device_ = 0;  // the serial of the device that made vertex_buffer
};

// Timer seconds every effect ages by.
float EffectTime();
// Renders a point list of `points` vertices already in `buffer` with the world matrix given.
bool DrawPointBuffer(gfx::Device* device, gfx::VertexBuffer* buffer, std::uint32_t start,
                     std::uint32_t points, const gfx::Matrix& world);
// The additive states the bursts and the beams draw with. Stage 0 names all four of its arguments:
// the scene's earlier passes leave them elsewhere, and a sprite whose alpha is not the texture's
// shows as a square.
void SetPointSpriteStates(gfx::Device* device);
// Back to the scene's usual states: no texture, Gouraud shading, no point sprites or blending, depth
// writes and lighting on.
void RestorePointSpriteStates(gfx::Device* device);
