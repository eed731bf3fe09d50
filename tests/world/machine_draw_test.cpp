// The machine's drawing on the recording device: the net's strokes, the missiles in stock, the ion
// cannon's aiming line and nothing of the machine while it is broken apart.
#include <gtest/gtest.h>

#include "app/game_app.h"
#include "platform/gfx/null_device.h"
#include "platform/os/paths.h"
#include "play/gameplay/explosion.h"
#include "play/world/machine.h"
#include "play/world/play_field.h"
#include "play/world/playfield_frame.h"
#include "state/camera.h"

namespace {

// Draws the global machine on a recording device and reads the record back: how many draws there
// were, their world matrices, materials and render states. One device and one set of models serve
// the whole suite and are lent to the globals, while SetUp returns the machine, the camera and the
// field to a known state and empties the record before each test. Several tests pick a draw by its
// index, from the front or back of the record, so they depend on the order in which the machine
// draws its parts.
class MachineDrawTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        device_ = gfx::NullDevice::Create(320, 240);
        g_gameApp.device = device_;
        os::SetBaseFolder(KORVALINTH_GAME_DIR);
        // The machine holds its models by pointer, so the old pointer is kept for
        // TearDownTestSuite; without that the global would go on pointing at this suite's models
        // after they are destroyed.
        saved_models_ = g_machine.models;
        g_machine.models = &models_;
        ASSERT_TRUE(g_machine.LoadModels());
    }
    static void TearDownTestSuite() {
        // The order matters: the models go while the device they were loaded on still exists, and
        // the global device pointer is cleared before the reference is released, so that it is not
        // left dangling.
        models_.DestroyAll();
        g_machine.models = saved_models_;
        g_gameApp.device = nullptr;
        gfx::SafeRelease(device_);
        os::SetBaseFolder("");
    }
    void SetUp() override {
        g_playField.Clear();
        g_playfieldFrame = PlayfieldFrame{};
        g_cameraYaw = g_cameraPitch = g_cameraRoll = 0.0f;
        g_machine.SetPosition(0.0f, -50.0f, 0.0f);
        g_machine.weapon = WeaponKind::None;
        g_machine.net_timer = 0.0f;
        g_machine.breaking_apart = 0;
        g_machine.charge_bounces = 0;
        g_machine.ClearShots();  // shots that other tests left in flight would be drawn too
        device_->draws.clear();
    }
    void TearDown() override {
        g_machine.weapon = WeaponKind::None;
        g_machine.net_timer = 0.0f;
        g_machine.breaking_apart = 0;
        g_playField.Clear();
    }

    static inline gfx::NullDevice* device_ = nullptr;
    static inline MeshCollection models_;
    static inline MeshCollection* saved_models_ = nullptr;
};

TEST_F(MachineDrawTest, NetStrokesJoinTheMachineWithTheWalls) {
    g_machine.net_timer = 5.0f;
    g_machine.DrawSafetyNet(device_);
    ASSERT_EQ(device_->draws.size(), 6u) << "three depths, two sides";
    // Scaling by the length, then a pitch of -pi/2, leaves the length in the first row's x.
    const float right = (63.0f - 12.0f) / 63.0f * 0.93f;
    // Each stroke spans from 12 to 63 units off the centre, 51 in all. As a share of 63 that is
    // 0.8095, which the factors turn into about 0.753 on the right and 0.761 on the left.
    const float left = 51.0f / 63.0f * 0.94f;
    EXPECT_NEAR(device_->draws[0].world.m[0][0], right, 1e-5f);
    // A stroke is placed by its middle: halfway between 12 and 63 is 37.5, and the left one
    // mirrors it at -37.5.
    EXPECT_NEAR(device_->draws[0].world.m[3][0], (63.0f + 12.0f) / 2.0f, 1e-4f);
    EXPECT_NEAR(device_->draws[1].world.m[0][0], left, 1e-5f);
    EXPECT_NEAR(device_->draws[1].world.m[3][0], (-63.0f - 12.0f) / 2.0f, 1e-4f);
    EXPECT_NEAR(device_->draws[5].world.m[3][2], -4.0f, 1e-5f);
    // This is 7.5 below the machine, which SetUp puts at y = -50.
    EXPECT_NEAR(device_->draws[0].world.m[3][1], -57.5f, 1e-5f);
    // Without depth writes and with ONE as the destination factor, overlapping strokes add their
    // light instead of hiding each other.
    EXPECT_EQ(device_->draws[0].State(gfx::RS_ZWRITEENABLE), 0u);
    EXPECT_EQ(device_->draws[0].State(gfx::RS_DESTBLEND), gfx::BLEND_ONE);
}

TEST_F(MachineDrawTest, LauncherShowsEveryMissileInStock) {
    g_machine.weapon = WeaponKind::MissileLauncher;
    std::size_t before = 0;
    // The empty launcher is drawn first to learn its own number of draws; whatever the second
    // round adds must then be the three missiles.
    for (int ammo : {0, 3}) {
        g_machine.ammo = ammo;
        device_->draws.clear();
        g_machine.Draw(device_, 0.0f);
        if (ammo == 0) {
            before = device_->draws.size();
            continue;
        }
        ASSERT_EQ(device_->draws.size(), before + 9u) << "three subsets per missile";
        // The missiles stand 3 units apart in depth.
        const std::size_t first = before - 2;  // the blades come last
        // In the empty round the blades held the last two places, so the missiles start at before
        // - 2. At three draws each, the next ones begin at first + 3 and first + 6.
        EXPECT_NEAR(device_->draws[first].world.m[3][2], -9.75f, 1e-4f);
        EXPECT_NEAR(device_->draws[first + 3].world.m[3][2], -12.75f, 1e-4f);
        EXPECT_NEAR(device_->draws[first + 6].world.m[3][2], -15.75f, 1e-4f);
    }
}

TEST_F(MachineDrawTest, IonLineOnlyUnderABlock) {
    g_machine.weapon = WeaponKind::IonCannon;
    g_machine.Draw(device_, 0.0f);
    // A height of 1000 stands for finding no block above the machine.
    EXPECT_EQ(g_machine.ion_target_height, 1000.0f);
    const std::size_t blades = 2;
    const gfx::DrawRecord& line = device_->draws[device_->draws.size() - blades - 1];
    EXPECT_EQ(line.world.m[1][1], 0.0f) << "no block above: a line of no length";

    Block* block = g_playField.AddBlock(0.0f, 30.0f, 0.0f);
    block->cell = {5, 10, 0};
    device_->draws.clear();
    g_machine.Draw(device_, 0.0f);
    EXPECT_LT(g_machine.ion_target_height, 1000.0f);
    const gfx::DrawRecord& aimed = device_->draws[device_->draws.size() - blades - 1];
    const float b = 5.0f - g_playfieldFrame.half_height;
    // The y scale is the distance from b, 5 units above the frame's lower edge, to the target
    // height, in units of 41. Without a target it was 0 above.
    EXPECT_NEAR(aimed.world.m[1][1], (g_machine.ion_target_height - b) / 41.0f, 1e-4f);
    EXPECT_EQ(aimed.State(gfx::RS_DESTBLEND), gfx::BLEND_ONE);
}

TEST_F(MachineDrawTest, BrokenApartOnlyThePartsShowWhileVisible) {
    g_machine.breaking_apart = 1;
    // A negative alpha hides the parts, and Draw leaves out the whole machine while it is broken,
    // so neither call may record anything.
    g_machine.break_alpha = -20.0f;
    g_machine.Draw(device_, 0.0f);
    g_machine.DrawBreakApart(device_, 0.0f);
    EXPECT_TRUE(device_->draws.empty());
    g_machine.break_alpha = 100.0f;
    g_machine.DrawBreakApart(device_, 0.0f);
    EXPECT_FALSE(device_->draws.empty());
    // break_alpha counts on a scale of 0 to 255, so 100 becomes a diffuse alpha of about 0.392.
    EXPECT_NEAR(device_->draws[0].material.diffuse.a, 100.0f / 255.0f, 1e-5f);
}

TEST_F(MachineDrawTest, ChargedShotRingsBurstAtMostSevenTimes) {
    g_explosions.Clear();
    g_machine.charge_bounces = 3;
    g_machine.ring_count = 0;
    g_machine.ring_burst_pending = 0;
    g_machine.charge_origin = gfx::Vec3(30.0f, -50.0f, 0.0f);
    g_machine.ring_growth = 0.5f;
    g_machine.Draw(device_, 0.02f);
    EXPECT_EQ(g_explosions.count, 0) << "none before ring_growth reaches 1";
    g_machine.ring_growth = 1.0f;
    g_machine.Draw(device_, 0.02f);
    EXPECT_EQ(g_explosions.count, 5) << "straight up and four sideways, all inside the frame";
    g_machine.Draw(device_, 0.02f);
    EXPECT_EQ(g_explosions.count, 5) << "once per whole step of growth";
    // Growth 1 has burst one ring already. The steps 2 to 12 offer eleven more, yet the count must
    // stop at 7.
    for (float growth = 2.0f; growth <= 12.0f; growth += 1.0f) {
        g_machine.ring_growth = growth;
        g_machine.Draw(device_, 0.02f);
    }
    EXPECT_EQ(g_machine.ring_count, 7);
    // Far out, the bursts to the right fall outside the frame and are left out.
    EXPECT_LT(g_explosions.count, 7 * 5);
    // Seven full rings would give 35 bursts; more than 7 shows that some ring still burst more
    // than once.
    EXPECT_GT(g_explosions.count, 7);
    g_machine.charge_bounces = 0;
    // Neither SetUp nor TearDown empties g_explosions, so the bursts would otherwise stay behind
    // for later tests.
    g_explosions.Clear();
}

}  // namespace
