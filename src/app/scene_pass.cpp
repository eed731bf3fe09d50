#include "app/scene_pass.h"

#include "app/camera.h"
#include "app/current_game.h"
#include "app/hud.h"

float EaseCameraDistance(float distance, float target, float dt) {
    const float step = 100.0f * dt;
    if (distance < target) {
        return distance + step > target ? target : distance + step;
    }
    if (distance > target) {
        return distance - step < target ? target : distance - step;
    }
    return distance;
}

FrameArt GameFrameArt() {
    FrameArt art;
    // TODO: art.models = g_machine.models (the machine's collection holds the plane and the sky models);
    // base, base_1, planes and backgrounds from g_graphics2D.
    return art;
}

void DrawScenePass(gfx::Device* device, float dt) {
    const FrameArt art = GameFrameArt();
    DrawBackground(device, art);
    // TODO: g_mixers.Draw(device).
    g_playfieldFrame.Draw(device, art);
    // TODO: g_laserTowers.Draw(device).
    // TODO: g_ballManager.DrawBalls(dt).
    // TODO: g_debris.Draw(device).
    // TODO: g_playField.Draw(device, dt), which also tests for the level's completion.
    // TODO: g_machine.Draw(device, dt), then g_machine.DrawBreakApart(device, dt).
    // TODO: g_graphics2D.DrawShadows(device).
    // TODO: g_bonusManager.Draw(device).
    // TODO: g_machine.DrawSafetyNet(device).
    // TODO: g_messages.Draw().
    (void)dt;

    // The trails, particles and beams come from buffers made for software vertex processing.
    device->SetSoftwareVertexProcessing(true);
    // TODO: g_ballManager.DrawTrails(), g_machine.emitter.Draw(device), g_lasers.Draw(device),
    // g_explosions.Draw(device).
    device->SetSoftwareVertexProcessing(false);
}

namespace {

HudEffects GatherEffects() {
    HudEffects effects;
    // TODO: from g_machine (weapon, ammo, magnet, magnet_timer, net_timer), g_laserTowers.bonus_timer,
    // g_ballManager (curve_timer, zigzag_timer).
    return effects;
}

}  // namespace

void DrawPlayingFrame(gfx::Device* device, float dt, bool english, float sx, float sy) {
    // Without a device (logic runs) the gauge and the camera still move.
    if (device != nullptr) {
        DrawScenePass(device, dt);
    }

    CurrentGame& game = g_currentGame;
    DrawHudElements(
        LayOutPanels(game.hud_level_text, game.hud_lives_text, game.hud_score_text, english, sx, sy));

    // TODO: the machine's charge_pieces and charge_display (g_machine), where the gauge value lives.
    std::int32_t charge_pieces = 0;
    float charge_display = 20.0f;
    StepChargeGauge(g_chargeGlow, charge_pieces, charge_display, dt);
    DrawHudElements(LayOutChargeGauge(g_chargeGlow, charge_pieces, charge_display, game.game_over,
                                      game.player_texts[6], game.player_texts[7], sx, sy));

    const HudEffects effects = GatherEffects();
    const HudIconColumn column = LayOutEffectIcons(effects, g_cameraDistance);
    if (column.spin_legend) {
        // TODO: g_bonusLegend.Update(device, dt, legend true).
    }
    // TODO: for each of column.icons, g_bonusLegend.DrawKindAt(device, icon.position, the icon's
    // BonusKind, icon.scale).

    if (game.camera_intro == 0) {
        g_cameraDistance = EaseCameraDistance(g_cameraDistance, g_cameraTargetDistance, dt);
    }

    DrawHudElements(LayOutEffectNumbers(effects, sx, sy));
}
