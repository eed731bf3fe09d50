// Capsule drawing on the recording device: the placed tilt, the airplane texture, the random
// capsule's inner part and look, and kinds past the catalogue.
#include <gtest/gtest.h>

#include "app/game_app.h"
#include "engine/graphics2d.h"
#include "platform/gfx/null_device.h"
#include "platform/os/paths.h"
#include "play/gameplay/bonus_kind.h"
#include "play/gameplay/bonus_manager.h"

namespace {

constexpr float kPi = 3.14159265f;

class CapsuleDrawTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        device_ = gfx::NullDevice::Create(320, 240);
        g_gameApp.device = device_;
        os::SetBaseFolder(KORVALINTH_GAME_DIR);
        manager_ = new BonusManager;
        ASSERT_TRUE(manager_->LoadModels());
        device_->CreateTexture(8, 8, 1, 0, gfx::FMT_A8R8G8B8, gfx::POOL_MANAGED, &atlas_);
        device_->CreateTexture(8, 8, 1, 0, gfx::FMT_A8R8G8B8, gfx::POOL_MANAGED, &airplane_);
        saved_atlas_ = g_graphics2D.bt_1;
        saved_airplane_ = g_graphics2D.airplane;
        g_graphics2D.bt_1 = atlas_;
        g_graphics2D.airplane = airplane_;
    }
    static void TearDownTestSuite() {
        g_graphics2D.bt_1 = saved_atlas_;
        g_graphics2D.airplane = saved_airplane_;
        gfx::SafeRelease(atlas_);
        gfx::SafeRelease(airplane_);
        manager_->Release();
        delete manager_;
        g_gameApp.device = nullptr;
        gfx::SafeRelease(device_);
        os::SetBaseFolder("");
    }
    void SetUp() override {
        manager_->Clear();
        device_->draws.clear();
    }

    static BonusCapsule Capsule(int kind, bool placed) {
        manager_->AddCapsule(nullptr, 0.0f, 0.0f, 0.0f, static_cast<std::uint8_t>(kind), placed);
        BonusCapsule c = *manager_->capsules->head->value;
        manager_->Clear();
        c.scale = 1.0f;
        return c;
    }
    static std::vector<gfx::DrawRecord> Draw(const BonusCapsule& c, const gfx::Matrix& scene) {
        device_->draws.clear();
        manager_->DrawCapsule(device_, c, scene);
        return device_->draws;
    }

    static inline gfx::NullDevice* device_ = nullptr;
    static inline BonusManager* manager_ = nullptr;
    static inline gfx::Texture* atlas_ = nullptr;
    static inline gfx::Texture* airplane_ = nullptr;
    static inline gfx::Texture* saved_atlas_ = nullptr;
    static inline gfx::Texture* saved_airplane_ = nullptr;
};

void ExpectMatrixNear(const gfx::Matrix& a, const gfx::Matrix& b) {
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            EXPECT_NEAR(a.m[i][j], b.m[i][j], 1e-4f) << i << "," << j;
        }
    }
}

TEST_F(CapsuleDrawTest, APlacedCapsuleIgnoresTheSceneAndTiltsBackUnlessItTiltsItself) {
    const gfx::Matrix scene = gfx::YawPitchRoll(0.7f, 0.2f, 0.1f);
    const BonusCapsule magnet = Capsule(BonusKind::Magnet, true);
    const auto placed = Draw(magnet, scene);
    ASSERT_FALSE(placed.empty());
    // Spin 0 and scale 1: the magnet is only moved toward the viewer, then tilted by 0.31 pi.
    ExpectMatrixNear(placed[0].world, gfx::Translation(0, 0, -3.5f) * gfx::YawPitchRoll(0, 0.31f * kPi, 0));
    const auto dropped = Draw(Capsule(BonusKind::Magnet, false), scene);
    ExpectMatrixNear(dropped[0].world, gfx::Translation(0, 0, -3.5f) * scene);

    // The score capsules of 2000 and 3000 take no tilt at all; the shield its own.
    const auto coin = Draw(Capsule(BonusKind::Score2000, true), scene);
    ExpectMatrixNear(coin[0].world, gfx::Scaling(0.85f, 0.85f, 0.8f) * gfx::YawPitchRoll(0, 0.4f * kPi, 0) *
                                        gfx::YawPitchRoll(0, -kPi / 2, 0) * gfx::Translation(0, 0, -1.5f));
    const auto shield = Draw(Capsule(BonusKind::Shield, true), scene);
    ExpectMatrixNear(shield[0].world, gfx::Scaling(0.8f, 0.8f, 0.75f) * gfx::YawPitchRoll(kPi / 2, 0, 0) *
                                          gfx::YawPitchRoll(0, -0.18f * kPi, -kPi / 80) *
                                          gfx::Translation(0, 0, -2.25f));
}

TEST_F(CapsuleDrawTest, TheBomberUsesTheAirplaneTextureThenAnAtlasCell) {
    const auto draws = Draw(Capsule(BonusKind::Bomber, false), gfx::Matrix::Identity());
    ASSERT_EQ(draws.size(), 7u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(draws[i].texture, airplane_);
        EXPECT_EQ(draws[i].texture0.m[0][0], 1.0f) << "the whole texture";
    }
    for (int i = 4; i < 7; ++i) {
        EXPECT_EQ(draws[i].texture, atlas_);
        EXPECT_EQ(draws[i].texture0.m[0][0], 0.125f);
        EXPECT_EQ(draws[i].texture0.m[2][0], 0.125f) << "column 1";
        EXPECT_EQ(draws[i].texture0.m[2][1], 0.0f) << "row 0";
    }
}

TEST_F(CapsuleDrawTest, TheRandomCapsuleKeepsItsLookAndItsInnerPartItsSize) {
    BonusCapsule c = Capsule(BonusKind::Random, false);
    c.pulse = 0.7f;                   // 0.65 x 0.7 would be smaller than 0.55
    c.kind = BonusKind::WiderPaddle;  // redrawn by a catch
    const auto draws = Draw(c, gfx::Matrix::Identity());
    ASSERT_EQ(draws.size(), 4u) << "the random capsule's four parts, not the wider one's six";
    EXPECT_NEAR(draws[3].world.m[0][0], 0.55f, 1e-5f);
    EXPECT_NEAR(draws[0].world.m[0][0], 0.65f, 1e-5f);
    EXPECT_EQ(draws[3].texture0.m[2][1], 0.125f) << "cell (0, 1) for the inner part";
}

TEST_F(CapsuleDrawTest, KindsPastTheCatalogueDrawNothing) {
    BonusCapsule c = Capsule(BonusKind::Battery, false);
    c.shown_kind = 29;
    EXPECT_TRUE(Draw(c, gfx::Matrix::Identity()).empty());
}

TEST_F(CapsuleDrawTest, DrawKindAtMovesTheLegendCapsuleAndSetsItsStates) {
    manager_->AddCapsule(nullptr, 0.0f, 0.0f, 0.0f, BonusKind::Gun, true);
    manager_->AddCapsule(nullptr, 0.0f, 0.0f, 0.0f, BonusKind::Shield, true);
    device_->draws.clear();
    manager_->DrawKindAt(device_, 10.0f, 20.0f, -30.0f, BonusKind::Gun, 0.5f);
    ASSERT_EQ(device_->draws.size(), 6u);
    const gfx::DrawRecord& d = device_->draws[0];
    EXPECT_EQ(d.stage0[gfx::TSS_TEXTURETRANSFORMFLAGS], gfx::TTFF_COUNT2);
    EXPECT_EQ(d.State(gfx::RS_CULLMODE), gfx::CULL_CCW);
    EXPECT_EQ(d.stage0[gfx::TSS_ALPHAOP], gfx::TOP_SELECTARG1);
    EXPECT_EQ(manager_->capsules->head->value->position.x, 10.0f);
    EXPECT_EQ(manager_->capsules->head->value->scale, 0.5f);
}

}  // namespace
