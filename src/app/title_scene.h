#pragma once
// The title scene under the menu pages: sky, drifting clouds, the builder plane passing in 3-D, the
// logo, the animated icon, the closing lines and the one fade from black at the start of the run. Its
// state lives for the whole run and moves only in menu frames, so it pauses while a game is played.
#include <cstdint>

#include "app/scene_page.h"

namespace gfx {
class Texture;
}

struct TitleSceneState {
    float cloud_x[7] = {-260.0f, 80.0f, 250.0f, 550.0f, 750.0f, 220.0f, 650.0f};
    float cloud_phase = 140.0f;
    float cloud_phase_direction = -1.0f;
    float flyer_travel = 750.0f;
    std::int32_t flyer_side = -1;
    float flyer_height = -10.0f;
    std::int32_t snail_frame = 0;
    float snail_timer = 0.0f;
    std::int32_t snail_step = 1;
    float snail_period = 0.05f;
    float intro_fade_alpha = 255.0f;
};

extern TitleSceneState g_titleScene;

// One cloud of the sky: speed in design units a second, height and scale; clouds 1 and 5 bob with the
// cloud phase.
struct CloudRow {
    float speed;
    float y;
    float scale;
    bool bobs;
};
inline constexpr CloudRow kClouds[7] = {
    {45, 75, 1, true},      {35, 95, 1, false},     {50, 190, 0.75f, false}, {40, 15, 0.95f, false},
    {35, 120, 0.85f, true}, {50, 35, 0.75f, false}, {60, 135, 1, false}};

// The moving parts, each as one frame of the scene advances them.
void StepCloudPhase(TitleSceneState& s, float dt);
void StepClouds(TitleSceneState& s, float dt);
// Past the end of its course the plane starts a new pass from the other side at a new random depth.
void StepFlyer(TitleSceneState& s, float dt);
void StepIcon(TitleSceneState& s, float dt);
void StepIntroFade(TitleSceneState& s, float dt);

// Steps 2 to 13 of the menu frame: the sky to the edition logos, for the page shown. First the kept
// picture of the sky and the field (backdrop_picture.h), or null, before anything of the frame is
// drawn; then three parts, in their order: the sky and the clouds (2 to 5); the builder plane's pass (6 to
// 8); the logo, the icon, the blade, the field picture when `field_shown` and the edition logos (9 to 13).
// The sky and the field picture are copied from `backdrop` when it is not null; what lies under the field
// picture is then left out there.
void DrawTitleScene(TitleSceneState& s, const ScenePage& page, float dt);
gfx::Texture* TitleBackdrop(bool field_shown);
void DrawTitleSky(TitleSceneState& s, bool field_shown, gfx::Texture* backdrop, float dt);
void DrawTitleFlyer(TitleSceneState& s, const ScenePage& page, bool field_shown, gfx::Texture* backdrop,
                    float dt);
void DrawTitleSprites(TitleSceneState& s, bool field_shown, gfx::Texture* backdrop, float dt);
// The version line, the notice and the fade from black that close every menu frame.
void DrawClosingLines(TitleSceneState& s, float dt);
