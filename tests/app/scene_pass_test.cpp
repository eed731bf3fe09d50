#include "app/scene_pass.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "engine/query_timer.h"
#include "platform/gfx/null_device.h"
#include "platform/os/clock.h"
#include "platform/os/paths.h"
#include "play/gameplay/explosion.h"
#include "play/gameplay/mixer.h"
#include "play/world/level_file.h"
#include "play/world/machine.h"
#include "play/world/play_field.h"
#include "play/world/playfield_frame.h"

namespace {

TEST(ScenePass, CameraEasesAtItsRateAndStopsOnTheTarget) {
    struct Case {
        float distance, target, dt, expected;
    } cases[] = {
        {-168.0f, -190.0f, 0.1f, -178.0f}, {-168.0f, -190.0f, 0.5f, -190.0f},
        {-300.0f, -190.0f, 0.5f, -250.0f}, {-195.0f, -190.0f, 0.1f, -190.0f},
        {-190.0f, -190.0f, 0.1f, -190.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(EaseCameraDistance(c.distance, c.target, c.dt), c.expected)
            << c.distance << " " << c.target;
    }
}

// A generated level with the machine's models on the recording device, and one burst in the air. The
// models load once for the suite.
class ScenePassTest : public AppTest {
public:
    static void SetUpTestSuite() {
        device_ = gfx::NullDevice::Create(320, 240);
        g_gameApp.device = device_;
        os::SetBaseFolder(KORVALINTH_GAME_DIR);
        if (g_machine.models != nullptr && g_machine.models->next_id == 0) {
            loaded_models_ = true;
            ASSERT_TRUE(g_machine.LoadModels());
        }
        ASSERT_TRUE(g_playField.LoadBlockMeshes());
    }
    static void TearDownTestSuite() {
        g_playField.Clear();
        g_playField.block_meshes.DestroyAll();
        // The point buffers made while drawing belong to the recording device and go with it.
        gfx::SafeRelease(g_explosions.vertex_buffer);
        gfx::SafeRelease(g_machine.emitter.vertex_buffer);
        // So are the models this suite loaded: a later run of it loads them on its own device.
        if (loaded_models_) {
            g_machine.models->DestroyAll();
            loaded_models_ = false;
        }
        g_gameApp.device = nullptr;
        gfx::SafeRelease(device_);
        os::SetBaseFolder("");
    }
    void SetUp() override {
        AppTest::SetUp();
        os::SetClock(&clock_);
        ResetQueryTimerState();
        g_gameApp.device = device_;
        g_playField.Clear();
        g_playfieldFrame = PlayfieldFrame{};
        ASSERT_TRUE(LoadLevel((std::string(KORVALINTH_GAME_DIR) + "/LevelPack_1/levels/").c_str(), 0));
        g_currentGame.level = 1;
        g_machine.SetPosition(0.0f, -g_playfieldFrame.half_height + 14.0f, 0.0f);
        g_explosions.Clear();
        ASSERT_TRUE(g_explosions.Add(device_, gfx::Vec3(0.0f, 0.0f, -5.0f), 0xFFFF8000, 0, 0));
        device_->draws.clear();
    }
    void TearDown() override {
        g_explosions.Clear();
        g_playField.Clear();
        os::SetClock(nullptr);
        AppTest::TearDown();
    }

    os::ManualClock clock_;
    static inline gfx::NullDevice* device_ = nullptr;
    static inline bool loaded_models_ = false;
};

// The sky's draws: the sky box or sphere, scaled far beyond the field, mirrored and leaving the depth.
std::vector<std::size_t> SkyDraws(const std::vector<gfx::DrawRecord>& draws) {
    std::vector<std::size_t> sky;
    for (std::size_t i = 0; i < draws.size(); ++i) {
        const gfx::Matrix& w = draws[i].world;
        const float scale = std::sqrt(w.m[0][0] * w.m[0][0] + w.m[0][1] * w.m[0][1] + w.m[0][2] * w.m[0][2]);
        if (draws[i].State(gfx::RS_ZWRITEENABLE) == 0 &&
            draws[i].sampler0[gfx::SAMP_ADDRESSU] == gfx::TADDRESS_MIRROR && scale >= 39.0f) {
            sky.push_back(i);
        }
    }
    return sky;
}

TEST_F(ScenePassTest, OpaqueStillPartThenSkyThenSolidsThenPointSpritesLast) {
    DrawScenePass(device_, 0.02f);
    const auto& draws = device_->draws;
    ASSERT_FALSE(draws.empty());
    // The sky goes behind everything: after the opaque still part, depth-tested where that left the depth
    // cleared, and before anything that blends or leaves the depth.
    const std::vector<std::size_t> sky = SkyDraws(draws);
    ASSERT_FALSE(sky.empty());
    EXPECT_GT(sky.front(), 0u);
    EXPECT_EQ(sky.back() - sky.front() + 1, sky.size()) << "the sky's draws follow each other";
    for (std::size_t i : sky) {
        EXPECT_EQ(draws[i].State(gfx::RS_ZFUNC), gfx::CMP_LESSEQUAL) << i;
    }
    for (std::size_t i = 0; i < sky.front(); ++i) {
        EXPECT_EQ(draws[i].State(gfx::RS_ZWRITEENABLE), 1u) << i;
        EXPECT_TRUE(draws[i].State(gfx::RS_ALPHABLENDENABLE) == 0 || draws[i].material.diffuse.a >= 1.0f)
            << i;
    }

    size_t last_solid = 0, first_point = draws.size(), points = 0, solids = 0;
    for (size_t i = 0; i < draws.size(); ++i) {
        if (draws[i].State(gfx::RS_POINTSPRITEENABLE) != 0) {
            first_point = std::min(first_point, i);
            ++points;
        } else {
            last_solid = i;
            ++solids;
        }
    }
    EXPECT_GT(solids, 1u);
    EXPECT_GT(points, 0u) << "the burst is drawn";
    EXPECT_LT(last_solid, first_point) << "particles and beams blend over the finished scene";
    EXPECT_FALSE(device_->software_vertex_processing());
}

// The mixers sample their atlas cell as the sky, drawn just before them in the game's order, leaves the
// sampler (linear and mirrored), not with the blocks' filter nor with what the still blocks leave
// (which, when the sky is drawn after them, is what it puts back).
TEST_F(ScenePassTest, MixersSampleAsTheSkyLeavesTheSampler) {
    const bool loaded = g_mixers.Load();
    g_mixers.Spawn(0, {1.0f, 0.0f, 0.0f}, {0.0f, 5.0f, 0.0f}, 0);
    DrawScenePass(device_, 0.0f);
    gfx::Material materials[4];
    std::memcpy(materials, g_mixers.materials, sizeof materials);
    g_mixers.Release();
    ASSERT_TRUE(loaded);
    const auto& draws = device_->draws;
    ASSERT_FALSE(draws.empty());
    const std::vector<std::size_t> sky_draws = SkyDraws(draws);
    ASSERT_FALSE(sky_draws.empty());
    const gfx::DrawRecord& sky = draws[sky_draws.front()];
    int mixer_parts = 0;
    for (const gfx::DrawRecord& d : draws) {
        bool mixer = false;
        for (const gfx::Material& m : materials) {
            mixer = mixer || std::memcmp(&d.material, &m, sizeof m) == 0;
        }
        if (!mixer) {
            continue;
        }
        ++mixer_parts;
        for (const gfx::SamplerStateType s : {gfx::SAMP_MINFILTER, gfx::SAMP_MAGFILTER, gfx::SAMP_ADDRESSU,
                                              gfx::SAMP_ADDRESSV, gfx::SAMP_ADDRESSW}) {
            EXPECT_EQ(d.sampler0[s], sky.sampler0[s]) << "sampler state " << s;
        }
    }
    EXPECT_EQ(mixer_parts, 4) << "the four parts of one mixer of kind 0";
}

TEST_F(ScenePassTest, WithoutADeviceTheLevelIsStillFoundCleared) {
    g_gameApp.device = nullptr;
    g_currentGame.delay_after_level = 3.0f;
    DrawScenePass(nullptr, 0.02f);
    EXPECT_EQ(g_currentGame.end_countdown, 0.0f) << "blocks are left";
    g_playField.Clear();
    DrawScenePass(nullptr, 0.02f);
    EXPECT_EQ(g_currentGame.end_countdown, 3.0f);
    EXPECT_TRUE(device_->draws.empty());
}

using PlayingFrameTest = AppTest;

TEST_F(PlayingFrameTest, CameraIsEasedUnlessAnIntroDrivesIt) {
    g_cameraDistance = -168.0f;
    g_cameraTargetDistance = -250.0f;
    DrawPlayingFrame(nullptr, 0.1f, true, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(g_cameraDistance, -178.0f);
    g_currentGame.camera_intro = 2;
    DrawPlayingFrame(nullptr, 0.1f, true, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(g_cameraDistance, -178.0f);
}

}  // namespace
