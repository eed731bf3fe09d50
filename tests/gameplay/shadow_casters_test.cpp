// The blobs the scene pass hands to the shadow drawing: which casters throw one, how large, in what order.
#include <gtest/gtest.h>

#include "play/gameplay/shadow_casters.h"
#include "shot_fixture.h"

namespace {

using ShadowCastersTest = ShotTest;

TEST_F(ShadowCastersTest, CapsulesShotsInTheFrameBallsInPlayAndMixersInThatOrder) {
    // The 10 x 10 frame reaches to x +-62, y +-56.
    ASSERT_TRUE(g_bonusManager.AddCapsule(nullptr, -20.0f, 10.0f, 12.0f, 0, true));
    const BonusCapsule& capsule = *g_bonusManager.capsules->head->value;
    const auto shoot = [](ShotKind kind, float x, float y) {
        ASSERT_NE(g_machine.SpawnShot({0.0f, 1.0f, 0.0f}, {x, y, 0.0f}, kind), nullptr);
    };
    shoot(ShotKind::Missile, 5.0f, 20.0f);
    shoot(ShotKind::Airplane, 0.0f, 0.0f);  // the planes, the line and the beam fly far from the wall
    shoot(ShotKind::Line, 0.0f, 0.0f);
    shoot(ShotKind::IonBeam, 0.0f, 0.0f);
    shoot(ShotKind::BuilderPlane, 0.0f, 0.0f);
    shoot(ShotKind::Bullet, 70.0f, 0.0f);  // outside the frame
    shoot(ShotKind::Bullet, -7.0f, -3.0f);
    g_ballManager.AddBall({0.0f, 1.0f, 0.0f}, {1.0f, 2.0f, 0.0f}, true);
    g_ballManager.AddBall({0.0f, 1.0f, 0.0f}, {3.0f, 4.0f, 0.0f}, true);
    g_ballManager.balls.head->next->value->in_play = false;
    g_mixers.Spawn(0, {1.0f, 0.0f, 0.0f}, {-30.0f, 40.0f, 0.0f}, 1);

    struct Expected {
        float scale_x, scale_y, x, y;
    };
    const float s = capsule.scale * capsule.shadow;
    for (const bool big : {false, true}) {
        SCOPED_TRACE(big ? "big balls" : "normal balls");
        g_ballManager.mode = big ? kBallBig : kBallNormal;
        const float ball = big ? 0.85f : 0.6f;
        const Expected expected[] = {
            {s, s, capsule.position.x, capsule.position.y},
            {0.25f, 2.0f, 5.0f, 12.0f},  // a missile's blob is long and sits below its tip
            {0.3f, 0.3f, -7.0f, -3.0f},
            {ball, ball, 1.0f, 2.0f},
            {0.75f, 0.75f, g_mixers.mixers.head->value->position.x, g_mixers.mixers.head->value->position.y},
        };
        ShadowCasts casts;
        casts.blobs.push_back({9.0f, 9.0f, 9.0f, 9.0f});  // last frame's blobs go
        GatherShadowCasts(casts);
        EXPECT_EQ(casts.models, g_bonusManager.models);
        EXPECT_EQ(casts.model, BonusManager::kShadowModel);
        EXPECT_EQ(casts.material, &g_machine.materials[18]);
        ASSERT_EQ(casts.blobs.size(), std::size(expected));
        for (std::size_t i = 0; i < casts.blobs.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_FLOAT_EQ(casts.blobs[i].scale_x, expected[i].scale_x);
            EXPECT_FLOAT_EQ(casts.blobs[i].scale_y, expected[i].scale_y);
            EXPECT_FLOAT_EQ(casts.blobs[i].x, expected[i].x);
            EXPECT_FLOAT_EQ(casts.blobs[i].y, expected[i].y);
        }
    }
    g_ballManager.mode = kBallNormal;
}

}  // namespace
