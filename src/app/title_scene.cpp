#include "app/title_scene.h"

#include <cmath>
#include <cstdio>

#include "app/backdrop_picture.h"
#include "app/frame_cache.h"
#include "app/game_app.h"
#include "app/help_pages.h"
#include "app/title_scene_view.h"
#include "engine/graphics2d.h"
#include "engine/mesh_collection.h"
#include "platform/gfx/math.h"
#include "platform/gfx/sprite.h"
#include "platform/gfx/texture.h"
#include "platform/os/clock.h"
#include "platform/os/random.h"
#include "play/gameplay/flying_models.h"
#include "play/world/machine.h"
#include "state/camera.h"
#include "state/current_game.h"

TitleSceneState g_titleScene;

namespace {

constexpr gfx::Color kWhite = 0xFFFFFFFF;
constexpr gfx::Color kPale = 0xFFFFFFBB;
constexpr gfx::Color kCloud = 0xAAFFFFFF;
using gfx::kPi;
// Where the field picture stands behind the pages that show it.
constexpr std::int32_t kFieldX = 67;
constexpr std::int32_t kFieldY = 275;
// Where the animated icon stands.
constexpr std::int32_t kIconX = 138;
constexpr std::int32_t kIconY = 261;

// The field picture's pixels, where the frame copies the picture from the kept backdrop. The backdrop's
// copy at the frame's start has already put them there, so what lies under the picture is left out
// there, and the picture's own copy with it: a software renderer pays for every pixel, and a copy in the
// middle of the frame waits for everything drawn before it. Off where the picture is not copied.
struct FieldCut {
    bool on = false;
    gfx::Rect hole;
    std::int32_t width = 0, height = 0;  // the back buffer's
};

FieldCut CutForField(bool field_shown, gfx::Texture* backdrop) {
    FieldCut cut;
    const gfx::Texture* field = g_graphics2D.back_field;
    if (!field_shown || backdrop == nullptr || field == nullptr) {
        return cut;
    }
    const GameApp& app = g_gameApp;
    // Placed as AddFieldPicture places it.
    const gfx::Vec2 scaling{app.ui_scale_x, app.ui_scale_y};
    const gfx::Vec2 at{static_cast<float>(kFieldX) * app.ui_scale_x,
                       static_cast<float>(kFieldY) * app.ui_scale_y};
    cut.hole = gfx::Sprite::ScreenPixels(backdrop, field, nullptr, &scaling, &at);
    cut.width = static_cast<std::int32_t>(backdrop->Width());
    cut.height = static_cast<std::int32_t>(backdrop->Height());
    cut.on = cut.hole.right > cut.hole.left && cut.hole.bottom > cut.hole.top;
    return cut;
}

// Runs `draw` once for each band of the screen around the cut's hole (above, below, left, right), cut to
// it by the scissor rectangle; the bands do not overlap, so each pixel outside the hole comes out as
// one draw would give it. Without a cut, once, uncut.
template <typename Draw>
void DrawAroundHole(const FieldCut& cut, Draw&& draw) {
    gfx::Device* device = g_gameApp.device;
    if (!cut.on || device == nullptr) {
        draw();
        return;
    }
    const gfx::Rect& h = cut.hole;
    const gfx::Rect bands[4] = {{0, 0, cut.width, h.top},
                                {0, h.bottom, cut.width, cut.height},
                                {0, h.top, h.left, h.bottom},
                                {h.right, h.top, cut.width, h.bottom}};
    for (const gfx::Rect& band : bands) {
        if (band.right > band.left && band.bottom > band.top && device->SetScissorRect(&band) >= 0) {
            device->SetRenderState(gfx::RS_SCISSORTESTENABLE, 1);
            draw();
        }
    }
    device->SetRenderState(gfx::RS_SCISSORTESTENABLE, 0);
    const gfx::Rect whole{0, 0, cut.width, cut.height};
    device->SetScissorRect(&whole);
}

// Sprites at design positions, sent as one batch in the order added: the quads of one texture in a row
// make one draw, where a batch per sprite would make one each. The picture is the same.
class DesignSprites {
public:
    DesignSprites() : sprite_(g_graphics2D.sprite_object) {
        open_ = sprite_ != nullptr && sprite_->Begin() >= 0;
    }
    ~DesignSprites() {
        if (open_) {
            sprite_->End();
        }
    }
    DesignSprites(const DesignSprites&) = delete;
    DesignSprites& operator=(const DesignSprites&) = delete;

    // The texture's `source` texels (null: all of it) at pixel (x, y) with pixel scale (sx, sy); a missing
    // texture draws nothing. With `screen` the same quad is filled from that picture of the back buffer,
    // texel for texel, and `colour` plays no part.
    void AddPixels(gfx::Texture* texture, float x, float y, float sx, float sy, gfx::Color colour,
                   const gfx::Rect* source = nullptr, gfx::Texture* screen = nullptr) {
        const gfx::Vec2 scaling{sx, sy};
        const gfx::Vec2 at{x, y};
        if (!open_ || texture == nullptr) {
            return;
        }
        if (screen != nullptr) {
            sprite_->DrawFromScreen(screen, texture, source, &scaling, &at);
        } else {
            sprite_->Draw(texture, source, &scaling, nullptr, 0.0f, &at, colour);
        }
    }
    // What `add` adds, around the cut's hole.
    template <typename Add>
    void AddAround(const FieldCut& cut, Add&& add) {
        if (!open_ || !cut.on) {
            add();
            return;
        }
        sprite_->Flush();
        DrawAroundHole(cut, [&] {
            add();
            sprite_->Flush();
        });
    }
    // At design position (x, y) with design scale s.
    void Add(gfx::Texture* texture, float x, float y, float s, gfx::Color colour,
             gfx::Texture* screen = nullptr) {
        const float ux = g_gameApp.ui_scale_x;
        const float uy = g_gameApp.ui_scale_y;
        AddPixels(texture, x * ux, y * uy, s * ux, s * uy, colour, nullptr, screen);
    }
    // Cell (column, row) of a sheet of square cells of `size` texels, unrotated about its centre.
    void AddCell(gfx::Texture* texture, float x, float y, float size, int column, int row) {
        const float ux = g_gameApp.ui_scale_x;
        const float uy = g_gameApp.ui_scale_y;
        const auto n = static_cast<std::int32_t>(size);
        const gfx::Rect source{column * n, row * n, (column + 1) * n, (row + 1) * n};
        const gfx::Vec2 scaling{ux, uy};
        const gfx::Vec2 centre{ux * size / 2.0f, uy * size / 2.0f};
        const gfx::Vec2 at{x * ux, y * uy};
        if (open_ && texture != nullptr) {
            sprite_->Draw(texture, &source, &scaling, &centre, 0.0f, &at, kWhite);
        }
    }

private:
    gfx::Sprite* sprite_;
    bool open_ = false;
};

// The sky, leaving out `hole` (design units, which are the sky's texels) when an opaque picture drawn
// later in the frame covers it: software renderers pay for every pixel, and the field picture is half the
// screen. At most four bands around the hole. With `backdrop` all of it is copied from that picture.
void DrawSky(DesignSprites& batch, const gfx::Rect* hole, gfx::Color colour, gfx::Texture* backdrop) {
    gfx::Texture* sky = g_graphics2D.menu_sky;
    const float sx = g_gameApp.sky_scale_x;
    const float sy = g_gameApp.sky_scale_y;
    // The kept backdrop goes in one piece, hole and all, as the first thing of the frame, where a copy
    // has nothing drawn before it to wait for.
    if (backdrop != nullptr || hole == nullptr || sky == nullptr || sky->Width() != 1024 ||
        sky->Height() != 768) {
        batch.AddPixels(sky, 0.0f, 0.0f, sx, sy, colour, nullptr, backdrop);
        return;
    }
    const gfx::Rect bands[4] = {{0, 0, 1024, hole->top},
                                {0, hole->bottom, 1024, 768},
                                {0, hole->top, hole->left, hole->bottom},
                                {hole->right, hole->top, 1024, hole->bottom}};
    for (const gfx::Rect& band : bands) {
        if (band.right > band.left && band.bottom > band.top) {
            batch.AddPixels(sky, static_cast<float>(band.left) * sx, static_cast<float>(band.top) * sy, sx,
                            sy, colour, &band, backdrop);
        }
    }
}

// The field picture's place, one design unit in from each edge so that the sky's bands meet it under
// its border whatever the rounding; null when it is not drawn. It is a JPEG: opaque everywhere.
const gfx::Rect* FieldPictureHole(bool shown, gfx::Rect& hole) {
    const gfx::Texture* field = g_graphics2D.back_field;
    if (!shown || field == nullptr) {
        return nullptr;
    }
    hole = {kFieldX + 1, kFieldY + 1, kFieldX + static_cast<std::int32_t>(field->Width()) - 1,
            kFieldY + static_cast<std::int32_t>(field->Height()) - 1};
    return &hole;
}

// The field picture at its place, or copied there from `backdrop`.
void AddFieldPicture(DesignSprites& batch, gfx::Texture* backdrop) {
    batch.Add(g_graphics2D.back_field, static_cast<float>(kFieldX), static_cast<float>(kFieldY), 1.0f, kWhite,
              backdrop);
}

// Whether all that the icon shows lies inside the field picture, which is opaque and drawn over it later
// in the frame: its cells are clear at the top, where it stands above the picture's edge. Two design units
// of room on each side hold the texel beyond that filtering reads and the rounding to pixels.
bool IconUnderFieldPicture(bool field_shown) {
    const Graphics2D& g = g_graphics2D;
    const gfx::Texture* field = g.back_field;
    if (!field_shown || field == nullptr || g.snail_icon_clear_rows <= 0) {
        return false;
    }
    const std::int32_t margin = 2;
    return kIconX >= kFieldX + margin && kIconY + g.snail_icon_clear_rows >= kFieldY + margin &&
           kIconX + Graphics2D::kSnailCell <= kFieldX + static_cast<std::int32_t>(field->Width()) - margin &&
           kIconY + Graphics2D::kSnailCell <= kFieldY + static_cast<std::int32_t>(field->Height()) - margin;
}

gfx::Color SkyColour() {
    return GreyColour(static_cast<int>(g_gameApp.sky_brightness));
}

// The builder plane model's radius, measured once for each loaded copy: its vertices never change.
float BuilderPlaneRadius() {
    static const gfx::Mesh* measured = nullptr;
    static float radius = -1.0f;
    MeshCollection* models = g_machine.models;
    const MeshObject* plane = models != nullptr ? models->Find(flying::kBuilderPlaneModel) : nullptr;
    const gfx::Mesh* mesh = plane != nullptr ? plane->system_mesh : nullptr;
    if (mesh != measured) {
        measured = mesh;
        radius = ModelRadius(plane);
    }
    return radius;
}

// Whether the builder plane at `place` can show in the view just set up. Its reach is the model's and
// the propellers', which turn up to 31 units out from the origin; an unreadable model is drawn.
bool BuilderPlaneMayShow(const gfx::Vec3& place) {
    gfx::Device* device = g_gameApp.device;
    const float radius = BuilderPlaneRadius();
    gfx::Matrix view;
    gfx::Matrix projection;
    if (device == nullptr || radius < 0.0f || device->GetTransform(gfx::TS_VIEW, &view) < 0 ||
        device->GetTransform(gfx::TS_PROJECTION, &projection) < 0) {
        return true;
    }
    const gfx::Matrix rotation = CameraRotation();
    gfx::Vec3 centre;
    gfx::Vec3TransformCoord(&centre, &place, &rotation);
    return SphereInView(centre, radius + 31.0f, view * projection);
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

gfx::Texture* TitleBackdrop(bool field_shown) {
    GameApp& app = g_gameApp;
    Graphics2D& g = g_graphics2D;
    BackdropKey key;
    key.device = app.device;
    key.slot = field_shown ? BackdropSlot::TitleSkyAndField : BackdropSlot::TitleSky;
    key.sky = g.menu_sky;
    key.field = field_shown ? g.back_field : nullptr;
    key.colour = SkyColour();
    if (key.device == nullptr || key.sky == nullptr ||
        !key.device->ReadBackBuffer(&key.width, &key.height, nullptr)) {
        return nullptr;
    }
    key.scales[0] = app.sky_scale_x;
    key.scales[1] = app.sky_scale_y;
    key.scales[2] = app.ui_scale_x;
    key.scales[3] = app.ui_scale_y;
    return BackdropPicture(key, g_frameCache.Backdrop(key.slot), [&] {
        DesignSprites batch;
        gfx::Rect hole;
        DrawSky(batch, FieldPictureHole(field_shown, hole), key.colour, nullptr);
        if (key.field != nullptr) {
            AddFieldPicture(batch, nullptr);
        }
    });
}

void DrawTitleSky(TitleSceneState& s, bool field_shown, gfx::Texture* backdrop, float dt) {
    Graphics2D& g = g_graphics2D;
    StepCloudPhase(s, dt);
    StepClouds(s, dt);
    DesignSprites batch;
    gfx::Rect hole;
    DrawSky(batch, FieldPictureHole(field_shown, hole), SkyColour(), backdrop);
    const float phase = s.cloud_phase;
    batch.AddAround(CutForField(field_shown, backdrop), [&] {
        for (int i = 0; i < 7; ++i) {
            const float y = kClouds[i].bobs ? kClouds[i].y - 5.0f * std::cos(0.03f * phase) : kClouds[i].y;
            batch.Add(g.cloud, s.cloud_x[i], y, kClouds[i].scale, kCloud);
        }
        // At the bottom of its phase the light cloud is fully transparent.
        const auto alpha = static_cast<std::uint32_t>(phase) & 0xFFu;
        if (alpha > 0) {
            batch.Add(g.cloud_1, 650.0f + 10.0f * std::sin(0.025f * phase),
                      280.0f + 10.0f * std::cos(0.0125f * phase), 1.0f, alpha << 24 | 0x00FFFFFFu);
        }
    });
}

void DrawTitleFlyer(TitleSceneState& s, const ScenePage& page, bool field_shown, gfx::Texture* backdrop,
                    float dt) {
    GameApp& app = g_gameApp;
    StepFlyer(s, dt);
    // The help page of flying objects moves the help clock itself.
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
    const gfx::Vec3 place(300.0f * side, -side * s.flyer_travel, -s.flyer_height);
    if (BuilderPlaneMayShow(place)) {
        app.ClearDepthOnce();
        DrawAroundHole(CutForField(field_shown, backdrop),
                       [&] { g_machine.DrawHelpModel(place.x, place.y, place.z, kHelpBuilderPlane, 1.0f); });
    }
}

void DrawTitleSprites(TitleSceneState& s, bool field_shown, gfx::Texture* backdrop, float dt) {
    GameApp& app = g_gameApp;
    Graphics2D& g = g_graphics2D;
    StepIcon(s, dt);
    DesignSprites batch;
    const FieldCut cut = CutForField(field_shown, backdrop);
    batch.AddAround(cut, [&] {
        batch.Add(g.title_logo, 357.0f, 2.0f, 1.0f, kWhite);
        if (!IconUnderFieldPicture(field_shown)) {
            batch.AddCell(g.snail_icon, static_cast<float>(kIconX), static_cast<float>(kIconY),
                          static_cast<float>(Graphics2D::kSnailCell), s.snail_frame % 8, s.snail_frame / 8);
        }
        batch.Add(g.blade, 0.0f, 256.0f, 1.0f, kWhite);
    });
    // Where the picture is cut out of what lies under it, the frame's first copy already put it there.
    if (field_shown && !cut.on) {
        AddFieldPicture(batch, backdrop);
    }
    if (app.english) {
        batch.Add(g.edition_logo, 10.0f, 10.0f, 0.75f, kWhite);
        batch.Add(g.edition_logo, 823.0f, 10.0f, 0.75f, kWhite);
    }
}

void DrawTitleScene(TitleSceneState& s, const ScenePage& page, float dt) {
    const bool field_shown = ShowsBackField(page, g_gameApp.pack_present);
    gfx::Texture* backdrop = TitleBackdrop(field_shown);
    DrawTitleSky(s, field_shown, backdrop, dt);
    DrawTitleFlyer(s, page, field_shown, backdrop, dt);
    DrawTitleSprites(s, field_shown, backdrop, dt);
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
        // The frame on which the fade runs out draws no invisible full-screen quad.
        const auto alpha = static_cast<std::uint32_t>(s.intro_fade_alpha);
        if (alpha > 0) {
            g.DrawSprite(g.menu_sky, 0.0f, 0.0f, ux, uy, alpha * 0x1000000u);
        }
    }
}
