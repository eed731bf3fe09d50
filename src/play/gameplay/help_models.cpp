// The flying objects standing alone, for the title scene and the help pages.
#include "engine/graphics2d.h"
#include "engine/texture_matrix.h"
#include "platform/gfx/math.h"
#include "play/gameplay/flying_models.h"
#include "play/world/model_painter.h"
#include "play/world/play_field.h"
#include "state/app_state.h"
#include "state/camera.h"

namespace {

using gfx::kPi;
constexpr int kHangingBlockMesh = 61;

using gfx::Scaling;
using gfx::Translation;
using gfx::YawPitchRoll;

// A builder block hanging from its parachute, both rocking with the machine's sway.
void DrawHangingBlock(gfx::Device* device, Machine& machine, ModelPainter& paint, const gfx::Matrix& sc,
                      const gfx::Matrix& at) {
    paint.Texture(g_graphics2D.bt_1);
    device->SetTextureStageState(0, gfx::TSS_TEXTURETRANSFORMFLAGS, gfx::TTFF_COUNT2);
    SetTextureScaleOffset(device, 0.125f, 4, 7);
    // The block's matrix holds scale and placement only; the sway enters through the parachute's
    // matrix below.
    const gfx::Matrix block = sc * at;
    // The block mesh belongs to the play field's set, not to the painter's models, so its
    // transform and material go to the device directly.
    device->SetTransform(gfx::TS_WORLD, &block);
    device->SetMaterial(&machine.materials[19]);
    g_playField.block_meshes.DrawSubset(kHangingBlockMesh, 0);

    // The texture transform is still enabled, so the block's offset has to be cleared before the
    // parachute is drawn with the same texture.
    SetTextureScaleOffset(device, 0.125f, 0, 0);
    const float sway = machine.sway;
    // The parachute is scaled, tipped a quarter turn about x, swung, and only then moved 3.25
    // along negative z and placed. A sway of 0.1 gives a pitch of 0.2 and a roll of 0.2 plus a
    // quarter turn.
    paint.World(sc * gfx::RotationX(-kPi / 2.0f) * YawPitchRoll(0.0f, 2.0f * sway, 2.0f * sway + kPi / 2.0f) *
                Translation(0.0f, 0.0f, -3.25f) * at);
    paint.Draw(flying::kParachuteModel, 0, 19);
    paint.Draw(flying::kParachuteModel, 3, 19);
    paint.Draw(flying::kParachuteModel, 1, 20);
    paint.Draw(flying::kParachuteModel, 2, 27);
    paint.Draw(flying::kParachuteModel, 4, 28);
}

}  // namespace

// Accepts codes 3, 4, 5, 7 and 8; with another code or no device it returns before it has changed
// a single device state.
void Machine::DrawHelpModel(float x, float y, float z, int code, float scale) {
    gfx::Device* device = g_app.device;
    if (device == nullptr || code < 3 || code > 8 || code == 6) {
        return;
    }
    flying::SetBaseStates(device);
    device->SetRenderState(gfx::RS_CULLMODE, gfx::CULL_CCW);
    device->SetRenderState(gfx::RS_SPECULARENABLE, 0);
    ModelPainter paint(device, *this);
    const gfx::Matrix sc = Scaling(scale, scale, scale);
    // The camera rotation comes after the translation, so the position turns with the view as well
    // as the model.
    const gfx::Matrix at = Translation(x, y, z) * CameraRotation();
    const gfx::Matrix rock = YawPitchRoll(sway, 0.0f, 0.0f);
    switch (code) {
        case 3:
            // The hub's turn stands between scale and placement, which keeps it about the hub's
            // own centre; a clock of 2 gives -10 radians.
            flying::DrawMill(device, paint, sc * gfx::RotationZ(-5.0f * help_clock) * at, sc * at);
            break;
        case 4:
            flying::DrawAirplane(paint, sc * rock * at);
            break;
        case 5:
            flying::DrawBomb(paint, sc * at);
            break;
        case 7: {
            const float spin = 40.0f * help_clock;
            flying::DrawBuilderPlane(paint, sc * rock * at, sc * flying::Propeller(spin, -13.0f, sway, at),
                                     sc * flying::Propeller(spin, 13.0f, sway, at));
            break;
        }
        // The check at the top leaves only code 8 for this branch.
        default:
            DrawHangingBlock(device, *this, paint, sc, at);
            break;
    }
    device->SetRenderState(gfx::RS_SPECULARENABLE, 0);
    // DrawHangingBlock returns with the texture transform enabled, and this is where it is
    // switched off.
    device->SetTextureStageState(0, gfx::TSS_TEXTURETRANSFORMFLAGS, gfx::TTFF_DISABLE);
}
