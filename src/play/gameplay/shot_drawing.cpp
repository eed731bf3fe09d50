// The shots in flight, each kind by its own composition of the machine's models.
#include <algorithm>

#include "platform/gfx/math.h"
#include "play/gameplay/flying_models.h"
#include "play/gameplay/shot_drawing.h"
#include "play/gameplay/shot_steps.h"
#include "play/world/model_painter.h"
#include "play/world/playfield_frame.h"
#include "state/app_state.h"
#include "state/camera.h"

namespace {

using gfx::kPi;

using gfx::RotationX;
using gfx::RotationZ;
using gfx::Scaling;
using gfx::Translation;
using gfx::YawPitchRoll;

// Writes into the machine's own material, where the value stays until the next call, so it must
// come before the draw it is meant for.
void SetGlowAlpha(gfx::Material& material, float alpha) {
    material.diffuse.a = alpha;
    material.ambient.a = alpha;
}

// Draws five copies of the line, each fainter and lower than the one before. The gap grows with
// speed: at 500 the copies lie 5 apart and the last is 20 below the first, while at speed 0 they
// coincide.
void DrawLine(gfx::Device* device, Machine& machine, ModelPainter& paint, Shot& line, const gfx::Matrix& at) {
    const float pulse = ClampLinePulse(line);
    flying::BeginGlow(device);
    constexpr float kFade[5] = {1.0f, 0.5f, 0.35f, 0.2f, 0.1f};
    const float sx = g_playfieldFrame.scale_x;
    for (int k = 0; k < 5; ++k) {
        SetGlowAlpha(machine.materials[24], pulse * kFade[k]);
        // The product applies left to right: scaling comes first, so the swing and the lag are not
        // scaled with it.
        paint.World(Scaling(2.0f * sx, 2.0f, 1.0f) *
                    Translation(0.0f, machine.shot_swing - 0.01f * static_cast<float>(k) * line.speed, 0.0f) *
                    at);
        paint.Draw(flying::kLineModel, 0, 24);
    }
    flying::EndGlow(device);
}

// The beam has two parts with separate fades: a core that uses pulse, and rings that use pulse2
// and widen with the time since firing.
void DrawIonBeam(gfx::Device* device, Machine& machine, ModelPainter& paint, const Shot& beam,
                 const gfx::Matrix& at) {
    flying::BeginGlow(device);
    gfx::Material& glow = machine.materials[30];
    // Green and blue trade places with the pulse while red is left alone: a pulse of 0.25 gives
    // green 0.75, blue 0.25 and alpha 0.25.
    glow.diffuse.g = glow.ambient.g = 1.0f - beam.pulse;
    glow.diffuse.b = glow.ambient.b = beam.pulse;
    SetGlowAlpha(glow, beam.pulse);
    const gfx::Matrix laid = RotationX(-kPi / 2.0f);  // the model lies along z
    const float t = beam.param;
    // The exact comparison holds because the phase is assigned as a whole number at spawn, not
    // summed up.
    if (beam.spin == 2.0f) {
        // The core shows only in the first phase.
        paint.World(laid * RotationZ(2.5f * t + kPi / 8.0f) * at);
        paint.Draw(flying::kBeamModel, 0, 30);
        // A slimmer core, an eighth of pi behind the wide one, is drawn twice to strengthen its
        // glow.
        paint.World(Scaling(0.75f, 1.0f, 0.75f) * laid * RotationZ(2.5f * t) * at);
        paint.Draw(flying::kBeamModel, 0, 30);
        paint.Draw(flying::kBeamModel, 0, 30);
    }
    // Only the alpha changes here; the rings keep the colour mixed from pulse above.
    SetGlowAlpha(glow, beam.pulse2);
    constexpr float kRings[5][2] = {
        {1.0f, 0.005f}, {1.0f, 0.004f}, {3.0f, 0.003f}, {4.0f, 0.002f}, {5.0f, 0.001f}};
    for (const auto& ring : kRings) {
        // The scaling precedes the laying down, so its middle factor flattens the ring along z,
        // and the outer two set its width. With t = 0.5 the last ring is 2.5 wide in scale; at t =
        // 0 all have no width.
        paint.World(Scaling(ring[0] * t, ring[1], ring[0] * t) * laid * RotationZ(50.0f * t) * at);
        paint.Draw(flying::kBeamModel, 1, 30);
        paint.Draw(flying::kBeamModel, 1, 30);
    }
    flying::EndGlow(device);
}

void DrawShot(gfx::Device* device, Machine& machine, ModelPainter& paint, Shot& shot, const gfx::Matrix& c) {
    const gfx::Matrix at = Translation(shot.position.x, shot.position.y, shot.position.z) * c;
    // Serves the missile, shell and bullet; the other kinds build their own matrices from `at`.
    paint.World(at);
    switch (shot.kind) {
        case ShotKind::Missile:
            paint.Draw(flying::kMissileModel, 0, 6);
            paint.Draw(flying::kMissileModel, 1, 6);
            paint.Draw(flying::kMissileModel, 2, 18);
            break;
        case ShotKind::Shell:
            paint.Draw(flying::kShellModel, 0, 18);
            break;
        case ShotKind::Bullet:
            paint.Draw(flying::kBulletModel, 0, 10);
            break;
        case ShotKind::Mill:
            flying::DrawMill(device, paint, RotationZ(-10.0f * shot.age) * at, at);
            break;
        case ShotKind::Airplane:
            flying::DrawAirplane(
                paint, YawPitchRoll(machine.sway, 0.0f, 0.0f) * RotationZ(shots::PlaneHeading(shot)) * at);
            break;
        case ShotKind::Bomb: {
            gfx::Matrix roll_in;
            const gfx::Vec3 axis(-1.0f, 0.0f, 0.0f);
            // Growth tips the bomb over by up to a quarter turn: a scale of 0.5 gives 45 degrees.
            // The roll about z follows.
            gfx::MatrixRotationAxis(&roll_in, &axis, shot.scale * kPi / 2.0f);
            flying::DrawBomb(paint, roll_in * RotationZ(shot.param) * at);
            break;
        }
        case ShotKind::Line:
            DrawLine(device, machine, paint, shot, at);
            break;
        case ShotKind::BuilderPlane: {
            const gfx::Matrix placement = RotationZ(shots::PlaneHeading(shot)) * at;
            // Both propellers take the placement without the sway, since the sway is passed to
            // them separately.
            const float spin = 40.0f * shot.age;
            flying::DrawBuilderPlane(paint, YawPitchRoll(machine.sway, 0.0f, 0.0f) * placement,
                                     flying::Propeller(spin, -13.0f, machine.sway, placement),
                                     flying::Propeller(spin, 13.0f, machine.sway, placement));
            break;
        }
        case ShotKind::IonBeam:
            DrawIonBeam(device, machine, paint, shot, at);
            break;
    }
}

}  // namespace

// The clamp is stored, so a pulse of 1.2 is 1.0 for whatever reads the shot afterwards, not just
// for this draw.
float ClampLinePulse(Shot& line) {
    line.pulse = std::clamp(line.pulse, 0.0f, 1.0f);
    return line.pulse;
}

void Machine::DrawShots() {
    gfx::Device* device = g_app.device;
    if (device == nullptr || shots == nullptr) {
        return;
    }
    device->SetRenderState(gfx::RS_SPECULARENABLE, 1);
    flying::SetBaseStates(device);
    ModelPainter paint(device, *this);
    const gfx::Matrix c = CameraRotation();
    // Dead shots still show in the frame of their last step.
    for (ListNode<Shot>* node = shots->head; node != nullptr; node = node->next) {
        DrawShot(device, *this, paint, *node->value, c);
    }
    // Specular is set to off, not back to an earlier value, so code that needs it on must set it
    // again.
    device->SetRenderState(gfx::RS_SPECULARENABLE, 0);
}
