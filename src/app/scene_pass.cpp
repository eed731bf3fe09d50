#include "app/scene_pass.h"

#include <cstdint>
#include <functional>

#include "app/frame_cache.h"
#include "app/hud.h"
#include "app/play_sky.h"
#include "engine/graphics2d.h"
#include "play/gameplay/bonus_kind.h"
#include "play/gameplay/bonus_manager.h"
#include "play/gameplay/debris.h"
#include "play/gameplay/explosion.h"
#include "play/gameplay/floating_messages.h"
#include "play/gameplay/laser_manager.h"
#include "play/gameplay/laser_tower.h"
#include "play/gameplay/mixer.h"
#include "play/gameplay/shadow_casters.h"
#include "play/world/ball_manager.h"
#include "play/world/machine.h"
#include "play/world/play_field.h"
#include "state/camera.h"
#include "state/current_game.h"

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
    art.models = g_machine.models;  // the machine's collection holds the plane and the sky models
    const Graphics2D& g = g_graphics2D;
    art.base = g.base;
    art.base_1 = g.base_1;
    static_assert(FrameArt::kPlaneCount == Graphics2D::kPlaneCount);
    static_assert(FrameArt::kBackgroundCount == Graphics2D::kBackgroundCount);
    for (int i = 0; i < FrameArt::kPlaneCount; ++i) {
        art.planes[i] = g.planes[i];
    }
    for (int i = 0; i < FrameArt::kBackgroundCount; ++i) {
        art.backgrounds[i] = g.backgrounds[i];
    }
    return art;
}

void DrawFloorLast(gfx::Device* device, const FrameArt& art, const std::function<void()>& standing) {
    std::uint32_t test = 0;
    std::uint32_t writes = 0;
    std::uint32_t func = 0;
    std::uint32_t cull = 0;
    gfx::StateBlock* first = nullptr;
    gfx::StateBlock* after = nullptr;
    const bool depth_sorted = device->GetRenderState(gfx::RS_ZENABLE, &test) >= 0 && test != 0 &&
                              device->GetRenderState(gfx::RS_ZWRITEENABLE, &writes) >= 0 && writes != 0 &&
                              device->GetRenderState(gfx::RS_ZFUNC, &func) >= 0 && func == gfx::CMP_LESSEQUAL;
    const bool culled = device->GetRenderState(gfx::RS_CULLMODE, &cull) >= 0 && cull != gfx::CULL_NONE;
    if (!depth_sorted || !culled || device->CreateStateBlock(gfx::SBT_ALL, &first) < 0 || first == nullptr ||
        device->CreateStateBlock(gfx::SBT_ALL, &after) < 0 || after == nullptr) {
        gfx::SafeRelease(first);
        g_playfieldFrame.Draw(device, art);
        standing();
        return;
    }
    first->Capture();
    g_playfieldFrame.SetDrawStates(device);
    standing();
    after->Capture();
    first->Apply();
    device->SetRenderState(gfx::RS_ZFUNC, gfx::CMP_LESS);
    g_playfieldFrame.DrawAfter(device, art);
    after->Apply();
    first->Release();
    after->Release();
}

namespace {

// The sky, the floor and frame, the towers' stands and the blocks that stand still: while the camera holds
// still they come out the same from frame to frame and are put back as the last frame that drew them
// left them. They come first, so that what moves can be drawn over them after: the mixers, the towers'
// heads and the balls are opaque, and the depth test makes their order of no account. All but the sky
// are opaque, and a sky that is drawn (the camera turns) goes after them, where they cover it.
void DrawStillScene(gfx::Device* device, const FrameArt& art) {
    gfx::Texture* sky = PlaySkyPicture(device, art);
    g_frameCache.kept_scene.Draw(device, [&] {
        DrawPlaySkyUnder(device, art, sky, [&] {
            DrawFloorLast(device, art, [&] {
                g_laserTowers.DrawStands(device);
                g_playField.DrawStill();
            });
        });
    });
}

}  // namespace

void DrawScenePass(gfx::Device* device, float dt) {
    // Without a device only what the drawing also advances runs: the ball clock, falling blocks and
    // the level-completion test.
    const FrameArt art = GameFrameArt();
    // Every device of the game is made with a depth buffer and its test on (Application::CreateDevice),
    // and the blocks are drawn with it keeping the nearest surface.
    g_playField.PrepareDraw(dt, true);
    if (device != nullptr) {
        DrawStillScene(device, art);
    }
    g_mixers.Draw(device);
    g_laserTowers.DrawHeads(device);
    g_ballManager.DrawBalls(dt);
    g_playField.DrawMoving();
    // A fading splinter goes after the whole field, so that it blends over whatever block lies behind
    // it: drawn before a block, its depth kept the block out and what lay behind showed through it.
    // Behind a see-through block it is hidden, as behind any other.
    g_debris.Draw(device);
    DrawSceneFromTheMachine(device, dt);
}

void DrawSceneShadows(gfx::Device* device) {
    // The list of blobs keeps its room from frame to frame.
    static ShadowCasts casts;
    if (device != nullptr) {
        GatherShadowCasts(casts);
        g_graphics2D.DrawShadows(device, casts);
    }
}

void DrawSceneFromTheMachine(gfx::Device* device, float dt) {
    g_machine.Draw(device, dt);
    g_machine.DrawBreakApart(device, dt);
    DrawSceneShadows(device);
    g_bonusManager.Draw(device);
    g_machine.DrawSafetyNet(device);
    g_messages.Draw();
    if (device == nullptr) {
        return;
    }

    // The trails, particles and beams come from buffers made for software vertex processing.
    device->SetSoftwareVertexProcessing(true);
    g_ballManager.DrawTrails();
    g_machine.emitter.Draw(device);
    g_lasers.Draw(device);
    g_explosions.Draw(device);
    device->SetSoftwareVertexProcessing(false);
}

namespace {

// The legend capsule that each icon shows.
int BonusKindOf(HudIcon icon) {
    switch (icon) {
        case HudIcon::Missile:
            return BonusKind::Missile;
        case HudIcon::Gun:
            return BonusKind::Gun;
        case HudIcon::MachineGun:
            return BonusKind::MachineGun;
        case HudIcon::Magnet:
            return BonusKind::Magnet;
        case HudIcon::IonCannon:
            return BonusKind::IonCannon;
        case HudIcon::LaserTowers:
            return BonusKind::LaserTowers;
        case HudIcon::CurveBall:
            return BonusKind::CurveBall;
        case HudIcon::ZigzagBall:
            return BonusKind::ZigzagBall;
        case HudIcon::Shield:
            break;
    }
    return BonusKind::Shield;
}

HudEffects GatherEffects() {
    HudEffects effects;
    effects.weapon = g_machine.weapon;
    effects.ammo = g_machine.ammo;
    effects.magnet = g_machine.magnet != 0;
    effects.magnet_timer = g_machine.magnet_timer;
    effects.net_timer = g_machine.net_timer;
    effects.tower_timer = g_laserTowers.bonus_timer;
    effects.curve_timer = g_ballManager.curve_timer;
    effects.zigzag_timer = g_ballManager.zigzag_timer;
    return effects;
}

}  // namespace

void DrawPlayingFrame(gfx::Device* device, float dt, bool english, float sx, float sy) {
    DrawScenePass(device, dt);

    CurrentGame& game = g_currentGame;
    DrawHudElements(
        LayOutPanels(game.hud_level_text, game.hud_lives_text, game.hud_score_text, english, sx, sy));

    StepChargeGauge(g_chargeGlow, g_chargeGlowDirection, g_machine.charge_pieces, g_machine.charge_display,
                    dt);
    DrawHudElements(LayOutChargeGauge(g_chargeGlow, g_machine.charge_pieces, g_machine.charge_display,
                                      game.game_over, game.player_texts[6], game.player_texts[7], sx, sy));

    const HudEffects effects = GatherEffects();
    const HudIconColumn column = LayOutEffectIcons(effects, g_cameraDistance);
    if (column.spin_legend) {
        g_bonusLegend.Update(device, dt, true);
    }
    for (const HudIconDraw& icon : column.icons) {
        g_bonusLegend.DrawKindAt(device, icon.position.x, icon.position.y, icon.position.z,
                                 BonusKindOf(icon.icon), icon.scale);
    }

    if (game.camera_intro == 0) {
        g_cameraDistance = EaseCameraDistance(g_cameraDistance, g_cameraTargetDistance, dt);
    }

    DrawHudElements(LayOutEffectNumbers(effects, sx, sy));
}
