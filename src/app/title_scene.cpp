#include "app/title_scene.h"

#include <cmath>
#include <cstdio>

#include "app/camera.h"
#include "app/current_game.h"
#include "app/game_app.h"
#include "app/help_pages.h"
#include "engine/graphics2d.h"
#include "platform/os/clock.h"
#include "platform/os/random.h"
#include "world/machine.h"

TitleSceneState g_titleScene;

namespace {

constexpr gfx::Color kWhite = 0xFFFFFFFF;
constexpr gfx::Color kPale = 0xFFFFFFBB;
constexpr gfx::Color kCloud = 0xAAFFFFFF;
constexpr float kPi = 3.14159265f;

// A sprite at design position (x, y) with design scale s.
void DrawDesignSprite(gfx::Texture* texture, float x, float y, float s, gfx::Color colour) {
    const float ux = g_gameApp.ui_scale_x;
    const float uy = g_gameApp.ui_scale_y;
    g_graphics2D.DrawSprite(texture, x * ux, y * uy, s * ux, s * uy, colour);
}

}  // namespace

void StepCloudPhase(TitleSceneState& s, float dt) {
    s.cloud_phase += s.cloud_phase_direction * dt * 40.0f;
    if (s.cloud_phase > 140.0f) {
        s.cloud_phase = 140.0f;
        s.cloud_phase_direction = -1.0f;
    } else if (s.cloud_phase < 0.0f) {
        s.cloud_phase = 0.0f;
        s.cloud_phase_direction = 1.0f;
    }
}

void StepClouds(TitleSceneState& s, float dt) {
    for (int i = 0; i < 7; ++i) {
        if (s.cloud_x[i] > 1030.0f) {
            s.cloud_x[i] = -260.0f;
        } else {
            s.cloud_x[i] += kClouds[i].speed * dt;
        }
    }
}

void StepFlyer(TitleSceneState& s, float dt) {
    if (std::fabs(s.flyer_travel) > 750.0f) {
        os::Srand(os::Milliseconds());
        s.flyer_height = static_cast<float>(20 - os::Rand() % 100);
        s.flyer_travel = static_cast<float>(s.flyer_side) * 750.0f;
        s.flyer_side = -s.flyer_side;
    } else {
        s.flyer_travel += static_cast<float>(s.flyer_side) * dt * 100.0f;
    }
}

void StepIcon(TitleSceneState& s, float dt) {
    s.snail_timer += dt;
    if (s.snail_timer <= s.snail_period) {
        return;
    }
    s.snail_frame += s.snail_step;
    s.snail_period = 0.05f;
    s.snail_timer = 0.0f;
    if (s.snail_frame > 47) {
        s.snail_frame = 47;
        s.snail_step = -1;
    } else if (s.snail_frame < 0) {
        s.snail_frame = 0;
        s.snail_step = 1;
        s.snail_period = 1.5f;
    }
}

void StepIntroFade(TitleSceneState& s, float dt) {
    // A frame of 500 s or more (a stalled clock) takes the fade down by 2 only.
    s.intro_fade_alpha -= dt >= 500.0f ? 2.0f : 500.0f * dt;
    if (s.intro_fade_alpha < 0.0f) {
        s.intro_fade_alpha = 0.0f;
    }
}

void DrawTitleScene(TitleSceneState& s, const ScenePage& page, float dt) {
    GameApp& app = g_gameApp;
    Graphics2D& g = g_graphics2D;

    // 2. The sky, in the grey of the brightness setting.
    g.DrawSprite(g.menu_sky, 0.0f, 0.0f, app.sky_scale_x, app.sky_scale_y,
                 GreyColour(static_cast<int>(app.sky_brightness)));

    // 3 to 5. The clouds and the light cloud, whose alpha follows the phase.
    StepCloudPhase(s, dt);
    StepClouds(s, dt);
    const float phase = s.cloud_phase;
    for (int i = 0; i < 7; ++i) {
        const float y = kClouds[i].bobs ? kClouds[i].y - 5.0f * std::cos(0.03f * phase) : kClouds[i].y;
        DrawDesignSprite(g.cloud, s.cloud_x[i], y, kClouds[i].scale, kCloud);
    }
    const auto alpha = static_cast<std::uint32_t>(phase) & 0xFFu;
    DrawDesignSprite(g.cloud_1, 650.0f + 10.0f * std::sin(0.025f * phase),
                     280.0f + 10.0f * std::cos(0.0125f * phase), 1.0f, alpha << 24 | 0x00FFFFFFu);

    // 6 to 8. The builder plane's pass; the help page of flying objects moves the help clock itself.
    StepFlyer(s, dt);
    if (page.kind != ScenePageKind::HelpFeatures) {
        g_machine.help_clock += dt;
        Graphics2D::BounceValue(g_machine.sway_direction, -g_machine.sway_limit, g_machine.sway_limit,
                                g_machine.sway_rate, g_machine.sway, dt);
    }
    g_cameraYaw = 0.0f;
    g_cameraPitch = 0.35f * kPi;
    g_cameraRoll = static_cast<float>(s.flyer_side) * kPi / 2.0f;
    g_cameraDistance = -201.0f;
    app.SetupCamera();
    const auto side = static_cast<float>(s.flyer_side);
    g_machine.DrawHelpModel(300.0f * side, -side * s.flyer_travel, -s.flyer_height, kHelpBuilderPlane, 1.0f);

    // 9 to 11. Logo, icon and blade.
    DrawDesignSprite(g.title_logo, 357.0f, 2.0f, 1.0f, kWhite);
    StepIcon(s, dt);
    g.DrawSpriteRotated(g.snail_icon, 138.0f * app.ui_scale_x, 261.0f * app.ui_scale_y, app.ui_scale_x,
                        app.ui_scale_y, kWhite, 128.0f, 128.0f, s.snail_frame % 8, s.snail_frame / 8, 0.0f);
    DrawDesignSprite(g.blade, 0.0f, 256.0f, 1.0f, kWhite);

    // 12 and 13.
    if (ShowsBackField(page, app.pack_present)) {
        DrawDesignSprite(g.back_field, 67.0f, 275.0f, 1.0f, kWhite);
    }
    if (app.english) {
        DrawDesignSprite(g.edition_logo, 10.0f, 10.0f, 0.75f, kWhite);
        DrawDesignSprite(g.edition_logo, 823.0f, 10.0f, 0.75f, kWhite);
    }
}

void DrawClosingLines(TitleSceneState& s, float dt) {
    GameApp& app = g_gameApp;
    Graphics2D& g = g_graphics2D;
    const float ux = app.ui_scale_x;
    const float uy = app.ui_scale_y;

    char version[300];
    std::snprintf(version, sizeof version, "%s %s", g_currentGame.version_texts[4], "2.14");
    g.DrawText(version, 940.0f * ux, 750.0f * uy, true, 0.5f * ux, 0.5f * uy, kPale);
    // The makers' rights, naming only the names the game's own data uses.
    g.DrawWobblyText("Korvalinth 2 (c) Marvosine, Bramik. All rights reserved.", 527.0f * ux, 750.0f * uy,
                     true, 0.5f * ux, 0.5f * uy, kWhite);

    if (s.intro_fade_alpha > 0.0f) {
        StepIntroFade(s, dt);
        const auto alpha = static_cast<std::uint32_t>(s.intro_fade_alpha);
        g.DrawSprite(g.menu_sky, 0.0f, 0.0f, ux, uy, alpha * 0x1000000u);
    }
}
