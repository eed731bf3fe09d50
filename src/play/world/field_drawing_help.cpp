// The help page's example blocks: explosive, switch, dropper, indestructible, slider and generator
// parts, animated.
#include "engine/graphics2d.h"
#include "platform/gfx/math.h"
#include "play/world/field_drawing.h"
#include "play/world/machine.h"
#include "play/world/play_field.h"
#include "state/app_state.h"
#include "state/camera.h"

namespace {

using gfx::kPi;

// Pitch alone, in radians; Rr below does the same for roll.
gfx::Matrix Rp(float a) {
    return gfx::YawPitchRoll(0.0f, a, 0.0f);
}

gfx::Matrix Rr(float a) {
    return gfx::YawPitchRoll(0.0f, 0.0f, a);
}

using gfx::Scaling;
using gfx::Translation;

struct HelpMaterials {
    gfx::Material yellow, green, white, red, blue;
    HelpMaterials() {
        Machine::MakeMaterial(yellow, 0xFFFFFF00);
        Machine::MakeMaterial(green, 0xFF00FF00);
        Machine::MakeMaterial(white, 0xFFFFFFFF);
        Machine::MakeMaterial(red, 0xFFFF0000);
        Machine::MakeMaterial(blue, 0xFF0000FF);
    }
};

}  // namespace

// The clock and both bouncing values advance before the device test, so the animation keeps time
// even when nothing can be drawn.
void PlayField::DrawHelpBlocks(float dt) {
    gfx::Device* device = g_app.device;
    help_clock += dt;
    Graphics2D::BounceValue(help_pulse_dir, 0.75f, 1.0f, 0.375f, help_pulse, dt);
    Graphics2D::BounceValue(help_arrow_dir, 0.0f, 1.5f, 5.0f, help_arrow, dt);
    if (device == nullptr) {
        return;
    }
    SetBlockDrawStates(device);
    SetTextureScaleOffset(device, 0.125f, 0, 0);

    // Built once, on the first call that has a device.
    static const HelpMaterials m;
    const gfx::Matrix c = CameraRotation();
    const float t = help_clock;
    const float p = help_pulse;
    const float v = help_arrow;
    // The matrix before works in the block's own space, then the block is put at (x, y, 0) and
    // turned with the camera. The texture is whatever was set last, so the order of the calls
    // below matters.
    auto draw = [&](int shape, int subset, const gfx::Matrix& before, float x, float y,
                    const gfx::Material& material) {
        const gfx::Matrix world = before * Translation(x, y, 0.0f) * c;
        device->SetTransform(gfx::TS_WORLD, &world);
        device->SetMaterial(&material);
        block_meshes.DrawSubset(shape, static_cast<std::uint32_t>(subset));
    };
    const gfx::Matrix none = gfx::Matrix::Identity();

    draw(20, 0, Scaling(p) * Rp(kPi / 2.0f), -78.0f, 12.0f, m.yellow);
    draw(21, 0, Scaling(p) * Rp(kPi / 2.0f), -78.0f, 4.0f, m.green);
    draw(34, 0, none, -78.0f, -10.0f, m.white);
    // The same shape in the same place as the line above: subset 0 stands still while subset 1
    // pulses over it.
    draw(34, 1, Scaling(p) * Rr(kPi), -78.0f, -10.0f, m.green);
    draw(34, 0, none, -78.0f, -18.0f, m.white);
    draw(34, 1, Scaling(p), -78.0f, -18.0f, m.red);
    draw(33, 0, Rr(3.0f * t) * Rp(kPi / 2.0f), -79.0f, -33.0f, m.yellow);
    // Shape 22 takes row 2 of the strip texture. The atlas and its cell scale must return right
    // after it, or the blocks that follow would be drawn from the strip.
    device->SetTexture(0, g_sceneTextures.pb);
    SetTextureTransform(device, 1.0f, 0.125f, 0, 2);
    draw(22, 0, Rr(-3.0f * t) * Rp(kPi / 2.0f), -78.0f, -48.0f, m.white);
    device->SetTexture(0, g_sceneTextures.bt_1);
    SetTextureScaleOffset(device, 0.125f, 0, 0);
    draw(32, 0, none, 15.0f, 12.0f, m.red);
    draw(32, 1, Translation(2.0f * v, 0.0f, 0.0f), 15.0f, 12.0f, m.white);
    draw(32, 0, Rr(kPi), 15.0f, 3.0f, m.yellow);
    // Turned first and shifted afterwards, so the negative offset moves the arrow opposite to the
    // one above: with v at 1.5 it lies 3 units to the left.
    draw(32, 1, Rr(kPi) * Translation(-2.0f * v, 0.0f, 0.0f), 15.0f, 3.0f, m.white);
    draw(68, 0, Rp(-0.15f * kPi), 15.0f, -13.0f, m.blue);
    // The spin comes before the tilt, so this part turns about its own tilted axis and stays in
    // line with subset 0.
    draw(68, 1, Rr(3.0f * t) * Rp(-0.15f * kPi), 15.0f, -13.0f, m.white);

    RestoreBlockDrawStates(device);
}
