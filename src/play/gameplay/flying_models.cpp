/*
 * Draws the flying objects part by part, choosing a texture and material for each subset while the
 * caller supplies finished world matrices. The functions share the state of texture stage 0:
 * SetBaseStates prepares it, and a draw function that binds a texture unbinds it before it
 * returns, so an untextured object can follow directly. BeginGlow and EndGlow bracket additive
 * drawing, the second undoing the depth-write and blending switches of the first.
 */
#include "play/gameplay/flying_models.h"

#include "engine/graphics2d.h"
#include "engine/texture_matrix.h"
#include "play/gameplay/bonus_manager.h"
#include "play/world/model_painter.h"

namespace flying {

void SetBaseStates(gfx::Device* device) {
    device->SetTexture(0, nullptr);
    device->SetSamplerState(0, gfx::SAMP_MINFILTER, gfx::TEXF_NONE);
    device->SetSamplerState(0, gfx::SAMP_MAGFILTER, gfx::TEXF_NONE);
    // Modulate multiplies its two arguments channel by channel: a texel of 0.5 with a diffuse of
    // 0.8 gives 0.4.
    device->SetTextureStageState(0, gfx::TSS_COLOROP, gfx::TOP_MODULATE);
    device->SetTextureStageState(0, gfx::TSS_COLORARG1, gfx::TA_TEXTURE);
    device->SetTextureStageState(0, gfx::TSS_COLORARG2, gfx::TA_DIFFUSE);
}

void DrawMill(gfx::Device* device, ModelPainter& paint, const gfx::Matrix& hub, const gfx::Matrix& body) {
    const gfx::Material* capsule = g_bonusManager.materials;
    paint.Texture(g_graphics2D.bt_1);
    SetTextureScaleOffset(device, 0.125f, 0, 0);
    // The stage ignores its texture matrix until this flag is set, and it stays set until
    // disabled, so the last line turns it off to keep the scale from reaching later models.
    device->SetTextureStageState(0, gfx::TSS_TEXTURETRANSFORMFLAGS, gfx::TTFF_COUNT2);
    paint.World(hub);
    paint.Draw(kMillModel, 0, capsule[15]);
    paint.World(body);
    paint.Draw(kMillModel, 1, capsule[1]);
    paint.Draw(kMillModel, 2, capsule[4]);
    paint.Draw(kMillModel, 3, capsule[3]);
    paint.Texture(nullptr);
    device->SetTextureStageState(0, gfx::TSS_TEXTURETRANSFORMFLAGS, gfx::TTFF_DISABLE);
}

void DrawAirplane(ModelPainter& paint, const gfx::Matrix& world) {
    paint.World(world);
    paint.Texture(g_graphics2D.airplane);
    paint.Draw(kAirplaneModel, 0, 19);
    paint.Draw(kAirplaneModel, 1, 19);
    paint.Texture(g_graphics2D.cabin);
    paint.Draw(kAirplaneModel, 2, 19);
    paint.Texture(nullptr);
    paint.Draw(kAirplaneModel, 3, 20);
    paint.Draw(kAirplaneModel, 4, 22);
}

// Binds no texture of its own, so it relies on stage 0 being empty, as SetBaseStates leaves it.
void DrawBomb(ModelPainter& paint, const gfx::Matrix& world) {
    paint.World(world);
    paint.Draw(kBombModel, 1, 20);
    paint.Draw(kBombModel, 0, 23);
}

void DrawBuilderPlane(ModelPainter& paint, const gfx::Matrix& body, const gfx::Matrix& left_propeller,
                      const gfx::Matrix& right_propeller) {
    paint.World(body);
    paint.Texture(g_graphics2D.airplane);
    for (int subset : {1, 2, 6, 7, 9, 10}) {
        paint.Draw(kBuilderPlaneModel, subset, 19);
    }
    paint.Texture(g_graphics2D.cabin);
    paint.Draw(kBuilderPlaneModel, 8, 19);
    paint.Texture(nullptr);
    paint.Draw(kBuilderPlaneModel, 0, 19);
    paint.Draw(kBuilderPlaneModel, 4, 19);
    paint.Draw(kBuilderPlaneModel, 3, 22);
    // Both propellers are the same subset, drawn once under each matrix.
    for (const gfx::Matrix* propeller : {&left_propeller, &right_propeller}) {
        paint.World(*propeller);
        paint.Draw(kBuilderPlaneModel, 5, 20);
    }
}

gfx::Matrix Propeller(float spin, float wing_x, float sway, const gfx::Matrix& placement) {
    // The leftmost matrix acts first. The spin must precede the move to `wing_x`, or the propeller
    // would circle the body at a radius of 13 instead of turning about its own centre; the sway
    // follows that move, so it carries the propeller round with the wing.
    return gfx::YawPitchRoll(spin, 0.0f, 0.0f) * gfx::Translation(wing_x, 0.0f, 0.0f) *
           gfx::YawPitchRoll(sway, 0.0f, 0.0f) * gfx::Translation(0.0f, -17.5f, -2.5f) * placement;
}

void BeginGlow(gfx::Device* device) {
    device->SetRenderState(gfx::RS_ZWRITEENABLE, 0);
    device->SetRenderState(gfx::RS_ALPHABLENDENABLE, 1);
    device->SetRenderState(gfx::RS_SRCBLEND, gfx::BLEND_SRCALPHA);
    // The source, weighted by its alpha, is added to what is already there: 200 at alpha 0.5 adds
    // 100, and black adds nothing.
    device->SetRenderState(gfx::RS_DESTBLEND, gfx::BLEND_ONE);
    device->SetTextureStageState(0, gfx::TSS_COLOROP, gfx::TOP_MODULATE);
    device->SetTextureStageState(0, gfx::TSS_ALPHAOP, gfx::TOP_MODULATE);
    device->SetTextureStageState(1, gfx::TSS_COLOROP, gfx::TOP_DISABLE);
}

void EndGlow(gfx::Device* device) {
    device->SetRenderState(gfx::RS_ZWRITEENABLE, 1);
    device->SetRenderState(gfx::RS_ALPHABLENDENABLE, 0);
    // With the source factor still at source alpha, this leaves ordinary transparency ready for
    // the next draw that enables blending.
    device->SetRenderState(gfx::RS_DESTBLEND, gfx::BLEND_INVSRCALPHA);
}

}  // namespace flying
