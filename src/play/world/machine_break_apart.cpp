// The machine flying apart after a falling block crushed it, coming back together, and the end of a
// cleared level.
#include "play/gameplay/floating_messages.h"
#include "play/gameplay/laser_tower.h"
#include "play/gameplay/point_sprite_system.h"
#include "play/world/ball_manager.h"
#include "play/world/field_drawing.h"
#include "play/world/level_file.h"
#include "play/world/machine.h"
#include "state/app_state.h"
#include "state/camera.h"
#include "state/current_game.h"

namespace {

// Alpha lost per unit of pace. Going from 255 to -130 takes 385 / 350 = 1.1 units of dt, and the
// return at speed 3 takes about 0.37.
constexpr float kFadeRate = 350.0f;
constexpr float kDistance = 15.0f;
// Same index as break_positions: the body, then three pieces of the pad. At speed 1 the body
// travels 15 x 2 = 30 per unit of dt.
constexpr float kPartFactors[4] = {2.0f, 1.2f, 1.5f, 0.9f};
// Has to hold each material that DrawBreakApart uses (3, 6 and 11), or that part would not fade
// with the others. MakeFadingMaterialsOpaque restores the same list.
constexpr int kFadingMaterials[4] = {0, 3, 6, 11};
// Starting directions rather than speeds: the first update normalises them, and the speed comes
// from kDistance and the part factor.
const gfx::Vec3 kRestVelocities[4] = {
    {1.0f, 0.4f, -2.0f}, {6.0f, 50.0f, -30.0f}, {2.0f, -0.75f, -2.0f}, {-2.0f, -1.0f, -3.0f}};

gfx::Matrix Translation(const gfx::Vec3& p) {
    return gfx::Translation(p.x, p.y, p.z);
}

using gfx::YawPitchRoll;

}  // namespace

// One integration serves both ways. The parts fly out while alpha falls, the direction flips at
// -130, and the same lines run backwards until alpha passes 255 and everything returns to rest.
void Machine::UpdateBreakApart(float dt) {
    if (breaking_apart == 0) {
        return;
    }
    // Negative on the way back, which reverses the fade, the travel and the spin together.
    const float pace = dt * break_direction * break_speed;
    break_alpha -= kFadeRate * pace;
    for (int i = 0; i < 4; ++i) {
        gfx::Vec3& v = break_velocities[i];
        // The heading bends towards negative z on the way out and back again on the return.
        // Normalising after each bend keeps the travelled distance independent of it.
        v.z -= pace;
        gfx::Vec3Normalize(&v, &v);
        break_positions[i] += v * (kDistance * pace * kPartFactors[i]);
    }
    break_angles[0] += pace * 2.0f;
    break_angles[1] += pace * 6.0f;
    break_angles[2] += pace * 10.0f;
    if (break_alpha < -130.0f) {
        // The parts come back three times as fast, and the machine has its first width again.
        break_alpha = -130.0f;
        break_speed = 3.0f;
        break_direction = -1.0f;
        // Nothing of the machine is drawn while alpha is negative, so the jump to the first width
        // is not seen.
        half_width = base_half_width;
        pad_scale = 1.0f;
        width_steps = 0;
    }
    if (break_alpha > 255.0f) {
        for (int i = 0; i < 4; ++i) {
            // The return takes larger steps than the way out and does not retrace it exactly, so
            // the parts are set to their rest values instead of being left near them.
            break_positions[i] = gfx::Vec3();
            break_angles[i] = 0.0f;
            break_velocities[i] = kRestVelocities[i];
        }
        breaking_apart = 0;
        // Leftover ammo needs no clearing: RunWeapon ignores it without a weapon, and TakeWeapon
        // zeroes it when the kind changes.
        weapon = WeaponKind::None;
        break_alpha = 255.0f;
        break_speed = 1.0f;
        break_direction = 1.0f;
    }
}

// DrawBreakApart leaves its last fade in materials that the whole machine's pad uses too. This
// puts their alpha back to 1 before they serve for normal drawing.
void Machine::MakeFadingMaterialsOpaque() {
    for (const int m : kFadingMaterials) {
        materials[m].diffuse.a = 1.0f;
        materials[m].ambient.a = 1.0f;
    }
}

void Machine::DrawBreakApart(gfx::Device* device, float /*dt*/) {
    // Alpha runs on down to -130, so the parts stay hidden for a while before they return. The
    // test also keeps negative alpha out of the materials.
    if (device == nullptr || breaking_apart == 0 || break_alpha < 0.0f) {
        return;
    }
    device->SetRenderState(gfx::RS_SPECULARENABLE, 1);
    device->SetRenderState(gfx::RS_ALPHABLENDENABLE, 1);
    device->SetRenderState(gfx::RS_SRCBLEND, gfx::BLEND_SRCALPHA);
    device->SetRenderState(gfx::RS_DESTBLEND, gfx::BLEND_INVSRCALPHA);
    for (const int m : kFadingMaterials) {
        materials[m].diffuse.a = break_alpha / 255.0f;
        materials[m].ambient.a = break_alpha / 255.0f;
    }
    device->SetTexture(0, nullptr);

    const gfx::Matrix c = CameraRotation();
    const float a1 = break_angles[0];
    const float a2 = break_angles[1];
    const float a3 = break_angles[2];
    // The camera rotation is multiplied in last, after each part has been turned and placed in the
    // field.
    auto world = [&](const gfx::Matrix& w) {
        const gfx::Matrix full = w * c;
        device->SetTransform(gfx::TS_WORLD, &full);
    };
    auto draw = [&](int model, int subset, int material) {
        device->SetMaterial(&materials[material]);
        if (models != nullptr) {
            models->DrawSubset(model, static_cast<std::uint32_t>(subset));
        }
    };
    gfx::Matrix pad_scaling;
    gfx::MatrixScaling(&pad_scaling, pad_scale, 1.0f, 1.0f);
    gfx::Texture* pad = g_sceneTextures.pad;

    // The stretch comes before the turn, so it follows the body's own x axis while the body
    // tumbles.
    world(pad_scaling * YawPitchRoll(a3, a2, 0.0f) *
          Translation(position + break_positions[0] + gfx::Vec3(0.0f, dip_offset, 0.0f)));
    draw(kBodyModel, 0, 3);
    draw(kBodyModel, 1, 3);
    draw(kBodyModel, 2, 11);

    world(YawPitchRoll(0.0f, 0.0f, a1) *
          Translation(position + break_positions[1] + gfx::Vec3(0.0f, dip_offset - 11.0f, 0.0f)));
    draw(kPadModel, 1, 6);

    // This part and the next leave out dip_offset, as Draw does for its middle pad groups. The
    // others move with the dip.
    world(YawPitchRoll(0.0f, -a1, 0.0f) *
          Translation(position + break_positions[2] + gfx::Vec3(0.0f, -11.0f, 0.0f)));
    device->SetTexture(0, pad);
    draw(kPadModel, 3, 11);
    device->SetTexture(0, nullptr);
    draw(kPadModel, 4, 11);

    world(YawPitchRoll(-a3, 0.0f, 0.0f) *
          Translation(position + break_positions[3] + gfx::Vec3(0.0f, -11.0f, 0.0f)));
    device->SetTexture(0, pad);
    draw(kPadModel, 0, 11);
    draw(kPadModel, 6, 11);
    device->SetTexture(0, nullptr);
    draw(kPadModel, 1, 11);
    draw(kPadModel, 5, 11);
    draw(kPadModel, 2, 3);

    // The ends stay in place.
    world(pad_scaling * YawPitchRoll(a3, 0.0f, 0.0f) *
          Translation(gfx::Vec3(position.x, position.y - 11.0f + dip_offset, position.z - 0.75f)));
    device->SetTexture(0, pad);
    draw(kPadModel, 9, 11);
    device->SetTexture(0, nullptr);
    draw(kPadModel, 7, 11);
    draw(kPadModel, 10, 11);
    draw(kPadModel, 8, 6);

    device->SetRenderState(gfx::RS_ALPHABLENDENABLE, 0);
    device->SetRenderState(gfx::RS_SPECULARENABLE, 0);
}

// Queues two messages, starts the countdown to the end of the level and stops what is still
// running. It loads nothing itself.
void Machine::CompleteLevel() {
    CurrentGame& game = g_currentGame;
    const int pack = g_app.PackIndex();
    const bool last = IsLastLevel(g_app.pack_folders[pack], game.level);
    const gfx::Vec3 hold(220.0f, 380.0f, 0.0f);
    const gfx::Vec3 first(last ? 110.0f : 140.0f, 380.0f, 0.0f);
    const gfx::Vec3 second(last ? 780.0f : 770.0f, 380.0f, 0.0f);
    const float scale = 0.5f * g_app.ui_scale_x;
    // The same point is passed before and after the hold point, so the message starts and ends on
    // one side. The second message mirrors it from the right.
    g_messages.Add(MessageType::Game1, last ? 5 : 0, "default", 0xFFFFFFFFu, scale, first, hold, first, 0.0f);
    g_messages.Add(MessageType::Game1, 4, "default", 0xFFFFFFFFu, scale, second, hold, second, 0.0f);
    game.end_countdown = game.delay_after_level;
    // A zero timer is also what ApplyBonus tests for a fresh start, so the next tower capsule arms
    // the towers again.
    g_laserTowers.bonus_timer = 0.0f;
    g_laserTowers.armed = 0;
    // The flash has to be sent while the balls are still there to receive it, so it comes before
    // their removal.
    g_ballManager.ApplyToAll(BallCommand::Flash);
    g_ballManager.RemoveAllBalls();
}
