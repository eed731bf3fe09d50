/*
 * Owns the vertex buffer and particle list behind a point-sprite effect, and holds the device
 * states such sprites are drawn with. CreateBuffer allocates on the game's device, and BufferFor
 * later swaps the buffer if a different device is drawing. A draw sets the sprite states, passes
 * the buffer to DrawPointBuffer, then restores the states so that lit, depth-writing geometry can
 * follow.
 */
#include "play/gameplay/point_sprite_system.h"

#include <new>

#include "engine/query_timer.h"
#include "state/app_state.h"
#include "state/camera.h"

// The list is null when memory runs out, since the allocation does not throw.
PointSpriteSystem::PointSpriteSystem() : particles(new (std::nothrow) LinkedList<Particle>) {}

PointSpriteSystem::~PointSpriteSystem() {
    delete particles;
    ReleaseBuffer();
}

bool PointSpriteSystem::CreateBuffer(int points) {
    ReleaseBuffer();
    // The positive test comes before the cast, which would turn a negative count into a huge one.
    // The old buffer is already gone, so failure leaves none.
    return points > 0 && CreateBufferOn(g_app.device, static_cast<std::uint32_t>(points));
}

bool PointSpriteSystem::CreateBufferOn(gfx::Device* device, std::uint32_t points) {
    if (device == nullptr) {
        return false;
    }
    const int result =
        device->CreateVertexBuffer(points * sizeof(gfx::PointVertex),
                                   gfx::USAGE_WRITEONLY | gfx::USAGE_POINTS | gfx::USAGE_SOFTWAREPROCESSING,
                                   gfx::FVF_POINT, gfx::POOL_MANAGED, &vertex_buffer);
    if (gfx::Failed(result)) {
        vertex_buffer = nullptr;
        return false;
    }
    buffer_device_ = device->Serial();
    return true;
}

gfx::VertexBuffer* PointSpriteSystem::BufferFor(gfx::Device* device) {
    if (vertex_buffer != nullptr && device != nullptr && buffer_device_ != device->Serial()) {
        // The size must be read before the release. The replacement starts without the old
        // vertices, so they have to be written again; if creation fails, null is returned.
        const std::uint32_t points = vertex_buffer->Length() / sizeof(gfx::PointVertex);
        ReleaseBuffer();
        CreateBufferOn(device, points);
    }
    return vertex_buffer;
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

void SetPointSpriteStates(gfx::Device* device) {
    device->SetTextureStageState(0, gfx::TSS_COLOROP, gfx::TOP_MODULATE);
    device->SetTextureStageState(0, gfx::TSS_COLORARG1, gfx::TA_TEXTURE);
    device->SetTextureStageState(0, gfx::TSS_COLORARG2, gfx::TA_DIFFUSE);
    device->SetTextureStageState(0, gfx::TSS_ALPHAOP, gfx::TOP_MODULATE);
    device->SetTextureStageState(0, gfx::TSS_ALPHAARG1, gfx::TA_TEXTURE);
    device->SetTextureStageState(0, gfx::TSS_ALPHAARG2, gfx::TA_DIFFUSE);
    device->SetTextureStageState(1, gfx::TSS_COLOROP, gfx::TOP_DISABLE);
    device->SetTextureStageState(1, gfx::TSS_ALPHAOP, gfx::TOP_DISABLE);
    device->SetSamplerState(0, gfx::SAMP_MINFILTER, gfx::TEXF_LINEAR);
    device->SetSamplerState(0, gfx::SAMP_MAGFILTER, gfx::TEXF_LINEAR);
    // Without depth writes, overlapping sprites do not cut each other out.
    device->SetRenderState(gfx::RS_ZWRITEENABLE, 0);
    device->SetRenderState(gfx::RS_ALPHABLENDENABLE, 1);
    device->SetRenderState(gfx::RS_SRCBLEND, gfx::BLEND_SRCALPHA);
    // The target is kept whole and the sprite added: at alpha 0.5 a channel of 200 adds 100, so
    // draw order hardly matters.
    device->SetRenderState(gfx::RS_DESTBLEND, gfx::BLEND_ONE);
    device->SetRenderState(gfx::RS_LIGHTING, 0);
    device->SetRenderState(gfx::RS_CULLMODE, gfx::CULL_CCW);
    device->SetRenderState(gfx::RS_SHADEMODE, gfx::SHADE_FLAT);
    device->SetRenderState(gfx::RS_POINTSPRITEENABLE, 1);
    device->SetRenderState(gfx::RS_POINTSCALEENABLE, 1);
    device->SetRenderState(gfx::RS_POINTSIZE, gfx::FloatBits(0.04f));
    device->SetRenderState(gfx::RS_POINTSIZE_MIN, gfx::FloatBits(0.0f));
    // With A and B zero, size falls off as 1 / (sqrt(C) x distance): 0.04 at distance 10 in a
    // 600-pixel-high viewport gives 24 / 18.7, about 1.3 pixels.
    device->SetRenderState(gfx::RS_POINTSCALE_A, gfx::FloatBits(0.0f));
    device->SetRenderState(gfx::RS_POINTSCALE_B, gfx::FloatBits(0.0f));
    device->SetRenderState(gfx::RS_POINTSCALE_C, gfx::FloatBits(3.5f));
}

// Blend factors, culling, filters, stage operations and point sizes stay as the sprites set them.
void RestorePointSpriteStates(gfx::Device* device) {
    device->SetTexture(0, nullptr);
    device->SetRenderState(gfx::RS_SHADEMODE, gfx::SHADE_GOURAUD);
    device->SetRenderState(gfx::RS_POINTSPRITEENABLE, 0);
    device->SetRenderState(gfx::RS_POINTSCALEENABLE, 0);
    device->SetRenderState(gfx::RS_ALPHABLENDENABLE, 0);
    device->SetRenderState(gfx::RS_ZWRITEENABLE, 1);
    device->SetRenderState(gfx::RS_LIGHTING, 1);
}
