// The shots' drawing on the recording device: the line's held pulse and additive copies, the ion beam's
// core only in its first phase, and the standalone models by code.
#include "platform/gfx/null_device.h"
#include "play/gameplay/shot_drawing.h"
#include "shot_fixture.h"

namespace {

// Adds a recording device to ShotTest. Loading the meshes is done once for the whole suite, and
// each test begins with an empty draw list.
class ShotDrawTest : public ShotTest {
protected:
    static void SetUpTestSuite() {
        device_ = gfx::NullDevice::Create(320, 240);
        os::SetBaseFolder(KORVALINTH_GAME_DIR);
        g_gameApp.device = device_;
        saved_models_ = g_machine.models;
        // The machine borrows a collection owned by the suite; its former pointer waits in
        // saved_models_ until TearDownTestSuite puts it back.
        g_machine.models = &models_;
        ASSERT_TRUE(g_machine.LoadModels());
        ASSERT_TRUE(g_playField.LoadBlockMeshes());  // the hanging builder block of code 8
        g_gameApp.device = nullptr;
        os::SetBaseFolder("");
    }
    static void TearDownTestSuite() {
        // The meshes were loaded while device_ was current, so they are destroyed before it is
        // released.
        g_playField.block_meshes.DestroyAll();
        models_.DestroyAll();
        g_machine.models = saved_models_;
        gfx::SafeRelease(device_);
    }
    void SetUp() override {
        ShotTest::SetUp();
        // Must follow the base SetUp, which sets this pointer to null.
        g_gameApp.device = device_;
        device_->draws.clear();
    }
    void TearDown() override {
        g_gameApp.device = nullptr;
        ShotTest::TearDown();
    }

    static inline gfx::NullDevice* device_ = nullptr;
    static inline MeshCollection models_;
    static inline MeshCollection* saved_models_ = nullptr;
};

TEST_F(ShotDrawTest, LineHoldsItsPulseAndDrawsFiveFadingAdditiveCopies) {
    Shot shot;
    // One value below the range, one inside and one above; the clamp must also write its result
    // back into the shot.
    for (const float pulse : {-0.3f, 0.4f, 1.6f}) {
        shot.pulse = pulse;
        const float held = ClampLinePulse(shot);
        EXPECT_EQ(shot.pulse, held);
        EXPECT_GE(held, 0.0f);
        EXPECT_LE(held, 1.0f);
    }
    Shot* line = g_machine.SpawnShot({0, 1, 0}, {0, -20, 0}, ShotKind::Line);
    line->pulse = 1.6f;
    g_machine.DrawShots();
    EXPECT_EQ(line->pulse, 1.0f) << "the shot keeps the held value";
    ASSERT_EQ(device_->draws.size(), 5u);
    // With the pulse held at 1.0 these are the plain alphas of the copies, strongest first; an
    // unclamped 1.6 would fail on the first.
    const float fade[5] = {1.0f, 0.5f, 0.35f, 0.2f, 0.1f};
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_FLOAT_EQ(device_->draws[k].material.diffuse.a, fade[k]);
        EXPECT_EQ(device_->draws[k].State(gfx::RS_ZWRITEENABLE), 0u);
        EXPECT_EQ(device_->draws[k].State(gfx::RS_DESTBLEND), gfx::BLEND_ONE);
    }
}

TEST_F(ShotDrawTest, IonBeamShowsItsCoreOnlyInItsFirstPhase) {
    Shot* beam = g_machine.SpawnShot({0, 0, 1}, {0, 0, 3}, ShotKind::IonBeam);
    beam->param = 0.3f;
    g_machine.DrawShots();
    EXPECT_EQ(device_->draws.size(), 3u + 10u) << "three core draws, five rings twice";
    // Draws pile up across DrawShots calls, so the first phase's 13 must go before the next count.
    device_->draws.clear();
    // A beam is spawned with spin 2.0, its core phase; 1.0 is the phase after it, where only the
    // ten ring draws remain and the first takes its alpha from pulse2.
    beam->spin = 1.0f;
    g_machine.DrawShots();
    EXPECT_EQ(device_->draws.size(), 10u);
    EXPECT_FLOAT_EQ(device_->draws[0].material.diffuse.a, beam->pulse2);
}

TEST_F(ShotDrawTest, HelpModelsDrawByCodeAndAnyOtherCodeDrawsNothing) {
    struct Case {
        int code;
        std::size_t draws;
    };
    // Codes 2 and 9 lie just outside the drawn range, while 6 lies within it and still draws
    // nothing.
    const Case cases[] = {{3, 4}, {4, 5}, {5, 2}, {6, 0}, {7, 12}, {8, 6}, {2, 0}, {9, 0}};
    for (const Case& c : cases) {
        device_->draws.clear();
        g_machine.DrawHelpModel(1.0f, 2.0f, 3.0f, c.code, 2.0f);
        EXPECT_EQ(device_->draws.size(), c.draws) << c.code;
    }
}

}  // namespace
