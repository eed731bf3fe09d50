// The title scene's moving parts on a manual clock, and the help pages' tables.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "app/help_pages.h"
#include "app/title_page_extras.h"
#include "app/title_scene.h"
#include "app/title_scene_view.h"
#include "engine/graphics2d_quads.h"
#include "engine/mesh_object.h"
#include "platform/gfx/mesh.h"
#include "play/world/machine.h"

namespace {

// Seconds per step in the cloud tests: a cloud at 45 units a second moves 2.25 a step, and the
// cloud phase at 40 a second moves 2.
constexpr float kStep = 0.05f;

TEST(TitleScene, CloudPastTheRightEdgeStandsAtTheLeftForOneFrame) {
    TitleSceneState s;
    s.cloud_x[2] = 1030.5f;
    StepClouds(s, kStep);
    // The step that wraps the cloud adds no movement, so x is exactly -260; only the next step
    // adds 50 * 0.05 = 2.5, giving -257.5. Cloud 0 did not wrap and moves in both steps.
    EXPECT_FLOAT_EQ(s.cloud_x[2], -260.0f);
    EXPECT_FLOAT_EQ(s.cloud_x[0], -260.0f + 45.0f * kStep);
    StepClouds(s, kStep);
    EXPECT_FLOAT_EQ(s.cloud_x[2], -260.0f + 50.0f * kStep);
}

TEST(TitleScene, CloudPhaseBouncesBetweenZeroAnd140) {
    TitleSceneState s;
    for (int i = 0; i < 80; ++i) {  // 4 s at 40 a second: down to 0 and back up
        // The bounds are checked after every step, so a phase that overshoots a limit and is
        // corrected one step later fails here.
        StepCloudPhase(s, kStep);
        ASSERT_GE(s.cloud_phase, 0.0f);
        ASSERT_LE(s.cloud_phase, 140.0f);
    }
    // 80 steps of 2 units make 160, more than the whole range of 140, so a phase that began
    // falling has met 0 and turned; 1 means rising.
    EXPECT_EQ(s.cloud_phase_direction, 1.0f);
}

TEST(TitleScene, PlanePassesAlternateSidesEveryFifteenSeconds) {
    TitleSceneState s;
    // The first pass: x -300, y from 750 down to -750, z 10.
    EXPECT_EQ(s.flyer_side, -1);
    // The height is stored with the opposite sign of z: z 10 is a height of -10.
    EXPECT_FLOAT_EQ(-s.flyer_height, 10.0f);
    float seconds = 0.0f;
    while (std::abs(s.flyer_travel) <= 750.0f) {
        // The side gives the travel its sign: on side -1, y equals the travel, which runs from 750
        // down to -750. That is 1500 units in 15 s, or 100 a second and 2 per step of 0.02.
        const float y = static_cast<float>(-s.flyer_side) * s.flyer_travel;
        ASSERT_LE(y, 750.0f);
        StepFlyer(s, 0.02f);
        seconds += 0.02f;
    }
    // The loop ends only once the travel has gone past 750 in size, so the count may run a step
    // over; the tolerance of 0.05 s allows for it.
    EXPECT_NEAR(seconds, 15.0f, 0.05f);
    // The turn: a new depth and the other side, starting at y 750 again.
    StepFlyer(s, 0.02f);
    EXPECT_EQ(s.flyer_side, 1);
    // On side 1, y is the negated travel, so the new pass starts with a travel of -750.
    EXPECT_FLOAT_EQ(static_cast<float>(-s.flyer_side) * s.flyer_travel, 750.0f);
    // The new depth is checked only against its range, heights -79 to 20 being z 79 down to -20,
    // so the test does not depend on which value is picked.
    EXPECT_GE(s.flyer_height, -79.0f);
    EXPECT_LE(s.flyer_height, 20.0f);
}

TEST(TitleScene, IconHoldsItsLastCellTwoStepsAndItsFirstOneAndAHalfSeconds) {
    TitleSceneState s;
    const float dt = 0.01f;
    float t = 0.0f;
    // Times of the latest visit to each cell, with -1 for not seen yet. A later visit overwrites
    // them, so the 800 steps must not stop inside a new visit to either cell: its fresh start
    // paired with the older end would give a negative length.
    float last_cell_start = -1.0f, last_cell_end = -1.0f, first_cell_start = -1.0f, first_cell_end = -1.0f;
    int previous = s.snail_frame;
    for (int i = 0; i < 800; ++i) {
        StepIcon(s, dt);
        t += dt;
        if (s.snail_frame != previous) {
            if (s.snail_frame == 47)
                last_cell_start = t;
            if (previous == 47)
                last_cell_end = t;
            if (s.snail_frame == 0)
                first_cell_start = t;
            // Leaving cell 0 counts only after an entry into it has been seen, so a hold that was
            // already running when the test began is not measured.
            if (previous == 0 && first_cell_start > 0.0f)
                first_cell_end = t;
            previous = s.snail_frame;
        }
    }
    EXPECT_NEAR(last_cell_end - last_cell_start, 0.1f, 0.025f);
    EXPECT_NEAR(first_cell_end - first_cell_start, 1.55f, 0.025f);
}

TEST(TitleScene, FadeFromBlackEndsWithinHalfASecondOnce) {
    TitleSceneState s;
    // 26 steps of 0.02 s are 0.52 s, just past the half second. The extra step below checks that
    // the alpha stays at 0 and does not go negative or start again.
    for (int i = 0; i < 26; ++i) {
        StepIntroFade(s, 0.02f);
    }
    EXPECT_EQ(s.intro_fade_alpha, 0.0f);
    StepIntroFade(s, 0.02f);
    EXPECT_EQ(s.intro_fade_alpha, 0.0f);
    TitleSceneState stalled;
    // A single step of 600 s still leaves the alpha at 253, so a long stall before a frame does
    // not swallow the fade.
    StepIntroFade(stalled, 600.0f);
    EXPECT_FLOAT_EQ(stalled.intro_fade_alpha, 253.0f);
}

TEST(TitleScene, HelpClockAndSwayMoveOncePerFrameOnEveryPage) {
    for (ScenePageKind kind : {ScenePageKind::Root, ScenePageKind::HelpFeatures, ScenePageKind::HelpBlocks}) {
        TitleSceneState s;
        const ScenePage page{kind, 0};
        // The clock and the sway are globals, so each page kind starts them from known values.
        // Both draw calls get the same 0.02 s: if both advanced the clock it would read 0.04, and
        // if neither did, 0.
        g_machine.help_clock = 0.0f;
        g_machine.sway = 0.0f;
        g_machine.sway_direction = 1.0f;
        DrawTitleScene(s, page, 0.02f);
        DrawHelpPage(page, 0.02f);
        EXPECT_FLOAT_EQ(g_machine.help_clock, 0.02f) << static_cast<int>(kind);
        EXPECT_FLOAT_EQ(g_machine.sway, g_machine.sway_rate * 0.02f) << static_cast<int>(kind);
    }
}

TEST(HelpPages, TheBonusPagesShowEveryKindOnce) {
    std::array<int, 29> seen{};
    for (const auto& page : kBonusPages) {
        for (const BonusRow& row : page) {
            // Rows with a negative kind stand for no bonus and are skipped. The upper bound is
            // asserted before the kind is used as an index into the 29 counters.
            if (row.kind >= 0) {
                ASSERT_LT(row.kind, 29);
                ++seen[static_cast<std::size_t>(row.kind)];
            }
        }
    }
    for (int kind = 0; kind < 29; ++kind) {
        EXPECT_EQ(seen[static_cast<std::size_t>(kind)], 1) << "kind " << kind;
    }
}

TEST(HelpPages, BackFieldShowsOnTheLevelPagesOfPresentPacksOnly) {
    const bool present[3] = {true, false, true};
    EXPECT_TRUE(ShowsBackField({ScenePageKind::LevelPage, 0}, present));
    // The page number is not an index into the packs: page 1 shows the field although pack entry 1
    // is absent, and page 2 does not although entry 2 is present.
    EXPECT_TRUE(ShowsBackField({ScenePageKind::LevelPage, 1}, present));
    EXPECT_FALSE(ShowsBackField({ScenePageKind::LevelPage, 2}, present));
    EXPECT_TRUE(ShowsBackField({ScenePageKind::HelpCredits, 0}, present));
    EXPECT_FALSE(ShowsBackField({ScenePageKind::Root, 0}, present));
    EXPECT_FALSE(ShowsBackField({ScenePageKind::HighScore, 0}, present));
}

// The title scene's view: the eye at z -201 looking at the origin, a quarter turn of field of view, near
// 50, far 5000. At z 0 the view reaches 111 units to either side and 83 up and down.
TEST(TitleSceneView, SpheresWhollyOutsideOneSideAreOutOfView) {
    gfx::Matrix view, projection;
    const gfx::Vec3 eye(0.0f, 0.0f, -201.0f), at(0.0f, 0.0f, 0.0f), up(0.0f, 1.0f, 0.0f);
    gfx::MatrixLookAtLH(&view, &eye, &at, &up);
    gfx::MatrixPerspectiveFovLH(&projection, 3.14159265f / 4.0f, 1024.0f / 768.0f, 50.0f, 5000.0f);
    // Each side is tried with a sphere that crosses it or lies beyond it. At x 150 a radius of 50
    // reaches back to 100, inside the 111 in view; at x 200 it reaches only 150. The near plane is
    // at z -201 + 50 = -151, so at z -180 a radius of 10 stays before it and 40 reaches through.
    const struct {
        gfx::Vec3 centre;
        float radius;
        bool in_view;
    } kCases[] = {
        {{0, 0, 0}, 1, true},         {{200, 0, 0}, 50, false}, {{150, 0, 0}, 50, true},
        {{-200, 0, 0}, 50, false},    {{0, 130, 0}, 30, false}, {{0, -100, 0}, 30, true},
        {{0, 0, -180}, 10, false},    {{0, 0, -180}, 40, true}, {{0, 0, 6000}, 100, false},
        {{300, -750, 10}, 60, false},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(SphereInView(c.centre, c.radius, view * projection), c.in_view)
            << c.centre.x << ", " << c.centre.y << ", " << c.centre.z << " r " << c.radius;
    }
}

TEST(TitleSceneView, ModelRadiusIsTheFarthestVertex) {
    // Three vertices of 32 bytes, the position in the first 12 and the rest zero. The stride here
    // has to match the vertex format passed to the mesh.
    std::vector<std::uint8_t> vertices(3 * 32, 0);
    const float points[3][3] = {{1, 0, 0}, {3, 4, 0}, {0, -2, 2}};
    for (int i = 0; i < 3; ++i) {
        std::memcpy(vertices.data() + 32 * i, points[i], sizeof points[i]);
    }
    MeshObject mesh;
    mesh.system_mesh = gfx::Mesh::FromData(gfx::FVF_MESH, vertices, {0, 1, 2}, {0}, 1);
    // The distances from the origin are 1, 5 (from 3, 4, 0) and about 2.83. A missing object or
    // one without a mesh gives -1, which no real radius can be.
    EXPECT_FLOAT_EQ(ModelRadius(&mesh), 5.0f);
    EXPECT_EQ(ModelRadius(nullptr), -1.0f);
    MeshObject unloaded;
    EXPECT_EQ(ModelRadius(&unloaded), -1.0f);
}

}  // namespace

namespace {

// The sky under the pages drawn over the field picture: around the picture, every pixel is the sky's or
// the picture's, as with the whole sky, at the design scale and at 800 x 600.
class TitleSceneSkyTest : public NullDeviceTest {
public:
    void SetUp() override {
        NullDeviceTest::SetUp();
        Graphics2D& g = g_graphics2D;
        // The sky is as large as the design screen, so one texel is one design unit and a band's
        // source position times the scale is its place on the screen.
        g.menu_sky = MakeTexture(1024, 768);
        g.back_field = MakeTexture(890, 440);
        g.cloud = MakeTexture(260, 130);
    }
    void TearDown() override {
        SetScale(1.0f);
        NullDeviceTest::TearDown();
    }
    static void SetScale(float s) {
        GameApp& app = g_gameApp;
        // The page pictures and the sky take the same scale, so the field picture lies exactly
        // over the gap left in the sky. The values are global, hence the reset in TearDown.
        app.ui_scale_x = app.ui_scale_y = app.sky_scale_x = app.sky_scale_y = s;
    }
    // The quads of `texture` drawn for the page.
    std::vector<SpriteQuad> Drawn(ScenePageKind kind, const gfx::Texture* texture) {
        // Earlier records are dropped and the scene state is new, so the result holds one frame's
        // quads and calls can be compared.
        device->draws.clear();
        TitleSceneState s;
        DrawTitleScene(s, {kind, 0}, 0.02f);
        std::vector<SpriteQuad> quads;
        for (const SpriteQuad& q : Quads()) {
            if (q.texture == texture) {
                quads.push_back(q);
            }
        }
        return quads;
    }
};

bool Covers(const std::vector<SpriteQuad>& quads, float x, float y) {
    for (const SpriteQuad& q : quads) {
        // The right and bottom edges are excluded, so a point on the seam of two adjoining quads
        // belongs to one of them.
        if (x >= q.x && x < q.x + q.width && y >= q.y && y < q.y + q.height) {
            return true;
        }
    }
    return false;
}

TEST_F(TitleSceneSkyTest, TheSkyLeavesOutOnlyWhatTheFieldPictureCovers) {
    // 0.78125 is 800 / 1024 and also 600 / 768.
    for (float scale : {1.0f, 0.78125f}) {
        SetScale(scale);
        const float w = 1024.0f * scale;
        const float h = 768.0f * scale;
        const std::vector<SpriteQuad> whole = Drawn(ScenePageKind::Root, g_graphics2D.menu_sky);
        ASSERT_EQ(whole.size(), 1u);
        EXPECT_FLOAT_EQ(whole[0].width, w);
        EXPECT_FLOAT_EQ(whole[0].height, h);

        const std::vector<SpriteQuad> sky = Drawn(ScenePageKind::HelpBonuses1, g_graphics2D.menu_sky);
        const std::vector<SpriteQuad> field = Drawn(ScenePageKind::HelpBonuses1, g_graphics2D.back_field);
        ASSERT_EQ(field.size(), 1u);
        ASSERT_GE(sky.size(), 2u);
        double sky_area = 0.0;
        for (const SpriteQuad& q : sky) {
            // Overlapping bands are counted twice, so sky drawn over itself also raises the sum.
            sky_area += static_cast<double>(q.width) * q.height;
            // Each band shows the texels of its own place.
            EXPECT_NEAR(static_cast<float>(q.source.left) * scale, q.x, 0.01f);
            EXPECT_NEAR(static_cast<float>(q.source.top) * scale, q.y, 0.01f);
        }
        // The picture takes 890 * 440 of 1024 * 768, about 0.498, which leaves about 0.502 for the
        // sky; the limit of 0.55 leaves little room for waste.
        EXPECT_LT(sky_area, 0.55 * w * h) << "the field picture is half the screen";
        // Samples every third pixel in both directions, at pixel centres, so the check stays clear
        // of whole-pixel edges.
        for (float y = 0.5f; y < h; y += 3.0f) {
            for (float x = 0.5f; x < w; x += 3.0f) {
                ASSERT_TRUE(Covers(sky, x, y) || Covers(field, x, y)) << x << ", " << y << " at " << scale;
            }
        }
    }
}

TEST_F(TitleSceneSkyTest, TheIconIsLeftOutOnlyWhereTheFieldPictureCoversAllItShows) {
    Graphics2D& g = g_graphics2D;
    g.snail_icon = MakeTexture(1024, 768);
    const struct {
        ScenePageKind page;
        std::int32_t clear_rows;  // at the top of every cell
        std::size_t drawn;
    } kCases[] = {
        {ScenePageKind::HelpBonuses1, 28, 0},
        {ScenePageKind::Root, 28, 1},          // no field picture
        {ScenePageKind::HelpBonuses1, 15, 1},  // shows above the picture's edge
        {ScenePageKind::HelpBonuses1, 0, 1},   // unknown
    };
    for (const auto& c : kCases) {
        g.snail_icon_clear_rows = c.clear_rows;
        EXPECT_EQ(Drawn(c.page, g.snail_icon).size(), c.drawn) << c.clear_rows;
    }
    // At this scale the 28 clear rows come to 21.875 pixels, so the decision must also hold when
    // the edges fall between pixels.
    SetScale(0.78125f);
    g.snail_icon_clear_rows = 28;
    EXPECT_TRUE(Drawn(ScenePageKind::HelpBonuses1, g.snail_icon).empty());
}

}  // namespace
