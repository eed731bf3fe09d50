// The machine with its pad, weapon, blades, charged-shot rings, ion aiming line and safety net.
#include <algorithm>
#include <cmath>

#include "platform/gfx/math.h"
#include "play/gameplay/explosion.h"
#include "play/gameplay/flying_models.h"
#include "play/gameplay/point_sprite_system.h"
#include "play/world/field_drawing.h"
#include "play/world/machine.h"
#include "play/world/model_painter.h"
#include "play/world/play_field.h"
#include "play/world/playfield_frame.h"
#include "state/camera.h"

namespace {

using gfx::kPi;
constexpr int kAimLineModel = 29;
constexpr int kRingsModel = 31;
constexpr int kBladeModel = 6;

using gfx::Scaling;
using gfx::Translation;
using gfx::YawPitchRoll;

}  // namespace

// Draws the shots and the net first, then the machine from body to blades. It also changes state:
// the charge rings fade and burst here, and the ion cannon's target height is found here for
// RunWeapon to use.
void Machine::Draw(gfx::Device* device, float dt) {
    if (device == nullptr) {
        return;
    }
    device->SetRenderState(gfx::RS_SPECULARENABLE, 1);
    device->SetRenderState(gfx::RS_SPECULARMATERIALSOURCE, gfx::MCS_MATERIAL);
    // Several world matrices below scale their models, which would change the length of the
    // normals and so the lighting.
    device->SetRenderState(gfx::RS_NORMALIZENORMALS, 1);
    DrawShots();
    DrawSafetyNet(device);
    // The shots and the net stay visible while the machine is in pieces. DrawBreakApart draws the
    // parts instead of the code below.
    if (breaking_apart != 0) {
        device->SetRenderState(gfx::RS_SPECULARENABLE, 0);
        return;
    }

    // The charge light turns from white to red and back while the charge is full.
    materials[32].diffuse.g = materials[32].diffuse.b = charge_pulse;
    // Red is left alone, so a pulse of 1 gives white and 0 gives red. Without a charge the pulse
    // rests at 1.
    materials[32].ambient.g = materials[32].ambient.b = charge_pulse;
    device->SetTextureStageState(0, gfx::TSS_TEXTURETRANSFORMFLAGS, gfx::TTFF_DISABLE);
    device->SetTexture(0, nullptr);

    ModelPainter paint(device, *this);
    const gfx::Matrix c = CameraRotation();
    const float x = position.x;
    const float y = position.y;
    const float z = position.z;
    // AnimateTilts keeps the left tilt at or below 0 and the right one at or above 0, so
    // simultaneous hits partly cancel.
    const gfx::Matrix end_roll = YawPitchRoll(0.0f, 0.0f, left_tilt + right_tilt);

    // Body.
    paint.World(Scaling(pad_scale, 1.0f, 1.0f) * end_roll * Translation(x, y + dip_offset, z - 0.5f) * c);
    paint.DrawOwn(kBodyModel, 2, 2);
    paint.DrawOwn(kBodyModel, 0, 0);
    paint.DrawOwn(kBodyModel, 1, magnet != 0 ? 1 : 0);

    // Pad, in three groups.
    gfx::Texture* pad = g_sceneTextures.pad;
    const gfx::Matrix pad_at = Translation(x, y - 11.0f, z - 1.5f);
    paint.World(pad_at * c);
    paint.Texture(pad);
    paint.Draw(kPadModel, 3, 11);
    paint.Texture(nullptr);
    paint.Draw(kPadModel, 11, 33);
    paint.Draw(kPadModel, 4, 32);
    // This group rolls with the steering. The roll comes before the translation, so it turns about
    // the pad's own origin and not the centre of the field.
    paint.World(YawPitchRoll(0.0f, 0.0f, steer_tilt) * pad_at * c);
    paint.Texture(pad);
    paint.Draw(kPadModel, 0, 11);
    paint.Draw(kPadModel, 6, 11);
    paint.Texture(nullptr);
    paint.Draw(kPadModel, 1, 32);
    paint.Draw(kPadModel, 5, 11);
    paint.Draw(kPadModel, 2, 3);
    // These parts follow the body's roll and dip, but unlike the body they are not stretched by
    // pad_scale.
    paint.World(end_roll * Translation(x, y - 11.0f + dip_offset, z - 0.75f) * c);
    paint.Texture(pad);
    paint.Draw(kPadModel, 9, 11);
    paint.Texture(nullptr);
    paint.Draw(kPadModel, 7, 11);
    paint.Draw(kPadModel, 10, 11);
    paint.Draw(kPadModel, 8, 6);

    // Charged-shot rings.
    if (charge_bounces != 0) {
        const float t = charge_time;
        // The rings stay where the shot was fired, because charge_origin is a copy of the position
        // taken then, while the machine may move on.
        const gfx::Matrix at =
            Translation(charge_origin.x, charge_origin.y - 11.0f, charge_origin.z - 1.5f) * c;
        device->SetRenderState(gfx::RS_ALPHABLENDENABLE, 1);
        // From 1 the rings fade out in about 1 / 0.85 = 1.18 units of dt. This advances with each
        // call, so drawing twice per frame would fade them twice as fast.
        ring_alpha = std::max(0.0f, ring_alpha - 0.85f * dt);
        // A copy, so the colours set below do not reach the shared material.
        gfx::Material ring = materials[31];
        ring.diffuse = {0.0f, 1.0f, 1.0f, ring_alpha};
        paint.World(Scaling(8.0f * t, 8.0f * t, 1.0f) * at);
        paint.Draw(kRingsModel, 0, ring);
        ring.diffuse = {1.0f, 1.0f, 0.0f, ring_alpha};
        // Two ellipses, 7 by 3 and 3 by 7, turn together and cross at right angles while all the
        // rings grow with t.
        const gfx::Matrix spin = YawPitchRoll(0.0f, 0.0f, 8.0f * t);
        paint.World(Scaling(7.0f * t, 3.0f * t, 1.0f) * spin * at);
        paint.Draw(kRingsModel, 0, ring);
        paint.World(Scaling(3.0f * t, 7.0f * t, 1.0f) * spin * at);
        paint.Draw(kRingsModel, 0, ring);
        // ring_growth rises by 20 per unit of dt, so a new whole number comes about every 0.05.
        // The limit looks at the old count, so the last burst comes at 7, or higher when a long
        // frame skips numbers.
        const int n = static_cast<int>(ring_growth);
        if (n > ring_count && ring_count < 7) {
            ring_count = n;
            ring_burst_pending = 1;
        }
        if (ring_burst_pending != 0) {
            // Bursts move outwards by 8 per whole number: growth 1 puts them 8 from the origin and
            // growth 7 puts them 56 away.
            const float reach = 8.0f * ring_growth;
            g_explosions.Add(device, charge_origin + gfx::Vec3(0.0f, reach, 0.0f), 0xFFFF8800u,
                             kExplosionSpark, 0);
            const gfx::Vec3 directions[4] = {
                {-1.0f, 1.0f, 0.0f}, {-1.0f, 0.1f, 0.0f}, {1.0f, 1.0f, 0.0f}, {1.0f, 0.1f, 0.0f}};
            const float w = g_playfieldFrame.half_width;
            for (gfx::Vec3 d : directions) {
                gfx::Vec3Normalize(&d, &d);
                const gfx::Vec3 at_point = charge_origin + d * reach;
                // The slanted bursts can pass the side walls and are dropped there. The one
                // straight up keeps the origin's x and needs no such test.
                if (at_point.x > -w && at_point.x < w) {
                    g_explosions.Add(device, at_point, 0xFFFF8800u, kExplosionSpark, 0);
                }
            }
            ring_burst_pending = 0;
        }
        device->SetRenderState(gfx::RS_ALPHABLENDENABLE, 0);
    }

    // The weapon.
    const gfx::Matrix t_low = Translation(x, y - 11.0f, z - 1.5f);
    const gfx::Matrix t_flat = Translation(x, y - 11.0f, z);
    switch (weapon) {
        case WeaponKind::MissileLauncher:
            paint.World(YawPitchRoll(0.0f, 0.0f, weapon_wobble) * t_low * c);
            for (int i = 0; i < 4; ++i) {
                paint.DrawOwn(2, i, i);
            }
            // One missile for each round left, 3 apart in depth: three rounds lie at z - 9.75, z -
            // 12.75 and z - 15.75.
            for (int i = 0; i < ammo; ++i) {
                paint.World(Translation(x, y - 3.5f, z - 9.75f - 3.0f * static_cast<float>(i)) * c);
                paint.Draw(flying::kMissileModel, 0, 6);
                paint.Draw(flying::kMissileModel, 1, 6);
                paint.Draw(flying::kMissileModel, 2, 18);
            }
            break;
        case WeaponKind::Gun: {
            const gfx::Matrix roll = YawPitchRoll(0.0f, 0.0f, gun_swing + gun_angle);
            paint.World(roll * t_flat * c);
            paint.Texture(pad);
            for (int subset : {0, 1, 5, 9}) {
                paint.Draw(3, subset, 11);
            }
            paint.Texture(nullptr);
            for (int subset : {2, 6, 7, 8}) {
                paint.DrawOwn(3, subset, subset);
            }
            // The recoil shift comes before the roll, so the barrel slides along its own axis when
            // the gun is turned. The machine gun does not turn and adds its recoil straight to y.
            paint.World(Translation(0.0f, recoil_offset, 0.0f) * roll * t_flat * c);
            paint.Texture(pad);
            paint.Draw(3, 10, 11);
            paint.Texture(nullptr);
            paint.DrawOwn(3, 4, 4);
            paint.DrawOwn(3, 11, 11);
            paint.Draw(3, 3, 3);
            break;
        }
        case WeaponKind::MachineGun:
            paint.World(t_flat * c);
            paint.DrawOwn(4, 0, 0);
            paint.Texture(pad);
            paint.Draw(4, 1, 11);
            paint.Texture(nullptr);
            for (int subset = 2; subset <= 4; ++subset) {
                paint.DrawOwn(4, subset, subset);
            }
            paint.World(Translation(x, y - 11.0f + recoil_offset, z) * c);
            paint.Draw(4, 5, 11);
            paint.Texture(pad);
            paint.Draw(4, 6, 11);
            paint.Texture(nullptr);
            break;
        case WeaponKind::IonCannon: {
            paint.World(t_low * c);
            paint.Texture(pad);
            paint.Draw(5, 0, 11);
            paint.Texture(nullptr);
            paint.Draw(5, 1, 6);
            paint.World(YawPitchRoll(weapon_wobble, -0.275f * kPi, 0.0f) *
                        Translation(x, y - 17.0f, z - 9.3f) * c);
            paint.Draw(5, 2, 3);
            paint.Draw(5, 3, 11);
            paint.Draw(5, 4, 4);
            // The aiming line reaches the lowest block above the machine; with none there is no line.
            ion_target_height = g_playField.LowestBlockBottomAt(position);
            // The line starts at b, 5 above the lower edge. With a half height of 100, b is -95
            // and a block bottom at 28 gives a length of 123 / 41 = 3. A height of 1000 means no
            // block, and RunWeapon tests the same value before it fires.
            const float b = 5.0f - g_playfieldFrame.half_height;
            const float length = ion_target_height == 1000.0f ? 0.0f : (ion_target_height - b) / 41.0f;
            device->SetTextureStageState(0, gfx::TSS_COLOROP, gfx::TOP_MODULATE);
            device->SetTextureStageState(0, gfx::TSS_ALPHAOP, gfx::TOP_MODULATE);
            device->SetRenderState(gfx::RS_ALPHABLENDENABLE, 1);
            device->SetRenderState(gfx::RS_SRCBLEND, gfx::BLEND_SRCALPHA);
            device->SetRenderState(gfx::RS_DESTBLEND, gfx::BLEND_ONE);
            paint.World(Scaling(2.0f, length, 1.0f) * Translation(x, b, z + 2.9f) * c);
            paint.Draw(kAimLineModel, 0, aim_material);
            device->SetRenderState(gfx::RS_ALPHABLENDENABLE, 0);
            // The source-alpha blend factor is put back because the additive one set above would
            // otherwise carry over to later blended drawing.
            device->SetRenderState(gfx::RS_DESTBLEND, gfx::BLEND_INVSRCALPHA);
            break;
        }
        case WeaponKind::Magnet:
        case WeaponKind::None:
            break;
    }

    // Blades.
    const gfx::Matrix spin = YawPitchRoll(15.0f * clock, 0.0f, 0.0f);
    // The order matters: the blade spins about its own axis, moves out to its arm, rolls with the
    // steering and is then placed on the machine. The fixed angle of 0.11 pi, about 20 degrees,
    // splays the two blades apart.
    paint.World(spin * Translation(-7.7f, -7.2f, 0.0f) * YawPitchRoll(0.0f, 0.0f, steer_tilt - 0.11f * kPi) *
                Translation(x + 1.3f, y - 13.4f, z - 1.5f) * c);
    paint.Draw(kBladeModel, 0, 21);
    paint.World(spin * Translation(7.7f, -7.2f, 0.0f) * YawPitchRoll(0.0f, 0.0f, steer_tilt + 0.11f * kPi) *
                Translation(x - 1.3f, y - 13.4f, z - 1.5f) * c);
    paint.Draw(kBladeModel, 0, 21);

    device->SetRenderState(gfx::RS_ALPHABLENDENABLE, 0);
    device->SetRenderState(gfx::RS_SPECULARENABLE, 0);
}

void Machine::DrawSafetyNet(gfx::Device* device) {
    // Update floors the timer at exactly 0, which is what makes this equality test work.
    if (device == nullptr || net_timer == 0.0f) {
        return;
    }
    device->SetTextureStageState(0, gfx::TSS_COLOROP, gfx::TOP_MODULATE);
    device->SetTextureStageState(0, gfx::TSS_ALPHAOP, gfx::TOP_MODULATE);
    device->SetTextureStageState(1, gfx::TSS_COLOROP, gfx::TOP_DISABLE);
    // The translucent strokes overlap, so they must not write depth and hide each other or what is
    // drawn after them.
    device->SetRenderState(gfx::RS_ZWRITEENABLE, 0);
    device->SetRenderState(gfx::RS_ALPHABLENDENABLE, 1);
    device->SetRenderState(gfx::RS_SRCBLEND, gfx::BLEND_SRCALPHA);
    device->SetRenderState(gfx::RS_DESTBLEND, gfx::BLEND_ONE);
    device->SetMaterial(&net_material);

    const float w = g_playfieldFrame.half_width;
    const float xm = position.x;
    // Strokes join points 12 left and right of the machine's centre with the side walls.
    const float right_x = (w + xm + 12.0f) / 2.0f;
    // With w = 100 and the machine at 20, the stroke runs from 32 to 100. Its centre is 66 and its
    // scale is 68 / 63 x 0.93, about 1.0.
    const float right_length = (w - xm - 12.0f) / 63.0f * 0.93f;
    // In the same example this stroke runs from -100 to 8, so its centre is -46 and its scale is
    // 108 / 63 x 0.94, about 1.6.
    const float left_x = (xm - w - 12.0f) / 2.0f;
    const float left_length = std::fabs(12.0f - (xm + w)) / 63.0f * 0.94f;
    const gfx::Matrix c = CameraRotation();
    // Six strokes in all, one per side at each of three depths. Additive blending brightens them
    // where they overlap.
    for (const float depth : {0.0f, -2.0f, -4.0f}) {
        for (const bool right : {true, false}) {
            const gfx::Matrix world = Scaling(right ? right_length : left_length, 0.3f, 0.3f) *
                                      YawPitchRoll(0.0f, -kPi / 2.0f, 0.0f) *
                                      Translation(right ? right_x : left_x, position.y - 7.5f, depth) * c;
            device->SetTransform(gfx::TS_WORLD, &world);
            if (models != nullptr) {
                models->DrawSubset(flying::kLineModel, 0);
            }
        }
    }
    // Depth writing has to come back on, or solid models drawn later would no longer hide one
    // another properly.
    device->SetRenderState(gfx::RS_ZWRITEENABLE, 1);
    device->SetRenderState(gfx::RS_ALPHABLENDENABLE, 0);
    device->SetRenderState(gfx::RS_DESTBLEND, gfx::BLEND_INVSRCALPHA);
}
