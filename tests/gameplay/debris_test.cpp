// Debris bursts: their pieces, lifetimes, steps and the textures they are drawn with.
#include "gameplay/laser_fixture.h"
#include "play/world/field_drawing.h"

namespace {

using DebrisTest = EffectsTest;

int Bursts() {
    int n = 0;
    for (ListNode<DebrisBurst>* node = g_debris.bursts->head; node != nullptr; node = node->next) {
        ++n;
    }
    return n;
}

TEST_F(DebrisTest, KindsLiveAboutASecondAndKindFiveHalfAsLong) {
    g_debris.Spawn(device_, {1.0f, 2.0f, 3.0f}, 0xFF112233, 0, 0, 0, 5);
    g_debris.Spawn(device_, {1.0f, 2.0f, 3.0f}, 0xFF112233, 0, 0, 0, 0);
    ASSERT_EQ(Bursts(), 2);
    const DebrisBurst& five = *g_debris.bursts->head->value;
    const DebrisBurst& zero = *g_debris.bursts->head->next->value;
    EXPECT_EQ(five.piece_count, 4);
    EXPECT_EQ(zero.piece_count, 6);
    for (int i = 0; i < zero.piece_count; ++i) {
        EXPECT_NEAR(gfx::Vec3Length(&zero.pieces[i].direction), 1.0f, 1e-5f);
        EXPECT_EQ(zero.pieces[i].direction.z, 0.0f);
    }
    int steps = 0;
    while (Bursts() == 2 && steps < 200) {
        g_debris.Update(device_, 0.02f);
        ++steps;
    }
    EXPECT_NEAR(steps * 0.02f, 0.5f, 0.03f);
    while (Bursts() == 1 && steps < 200) {
        g_debris.Update(device_, 0.02f);
        ++steps;
    }
    EXPECT_NEAR(steps * 0.02f, 1.0f, 0.03f);
}

TEST_F(DebrisTest, PiecesMoveAFixedDistancePerStep) {
    g_debris.Spawn(device_, {0.0f, 0.0f, 0.0f}, 0xFFFFFFFF, 0, 0, 0, 4);
    const DebrisPiece& piece = g_debris.bursts->head->value->pieces[4];
    for (const float dt : {0.02f, 0.02f, 0.01f}) {
        g_debris.Update(device_, dt);
    }
    EXPECT_NEAR(gfx::Vec3Length(&piece.position), 3.0f * 0.33f, 1e-5f);
    EXPECT_NEAR(piece.age, 0.05f, 1e-6f);
}

TEST_F(DebrisTest, BurstsSetTheirTextureOnlyWhenItChanges) {
    gfx::Texture* atlas = nullptr;
    gfx::Texture* strip = nullptr;
    gfx::Texture* water = nullptr;
    device_->CreateTexture(1, 1, 1, 0, gfx::FMT_A8R8G8B8, gfx::POOL_MANAGED, &atlas);
    device_->CreateTexture(1, 1, 1, 0, gfx::FMT_A8R8G8B8, gfx::POOL_MANAGED, &strip);
    device_->CreateTexture(1, 1, 1, 0, gfx::FMT_A8R8G8B8, gfx::POOL_MANAGED, &water);
    g_sceneTextures.bt_1 = atlas;
    g_sceneTextures.pb = strip;
    g_sceneTextures.water = water;
    g_playField.texture_matrix = gfx::Matrix::Identity();
    g_playField.texture_matrix.m[2][0] = 0.3f;  // the water has drifted

    struct Case {
        int cell_x, cell_y;
        const gfx::Texture* texture;
        float su, sv, u, v;
    };
    const Case cases[] = {
        {1, 2, atlas, 0.125f, 0.125f, 0.125f, 0.25f}, {1, 2, atlas, 0.125f, 0.125f, 0.125f, 0.25f},
        {86, 3, strip, 1.0f, 0.125f, 0.0f, 0.375f},   {86, 3, strip, 1.0f, 0.125f, 0.0f, 0.375f},
        {87, 0, water, 1.0f, 1.0f, 0.3f, 0.0f},
    };
    for (const Case& c : cases) {
        g_debris.Spawn(device_, {}, 0xFF808080, c.cell_x, c.cell_y, 0, 0);
    }
    device_->draws.clear();
    ASSERT_TRUE(g_debris.Draw(device_));
    ASSERT_EQ(device_->draws.size(), 5u * 6u) << "six splinters per burst";
    for (std::size_t i = 0; i < 5; ++i) {
        const gfx::DrawRecord& d = device_->draws[i * 6];
        const Case& c = cases[i];
        EXPECT_EQ(d.texture, c.texture) << i;
        EXPECT_FLOAT_EQ(d.texture0.m[0][0], c.su) << i;
        EXPECT_FLOAT_EQ(d.texture0.m[1][1], c.sv) << i;
        EXPECT_FLOAT_EQ(d.texture0.m[2][0], c.u) << i;
        EXPECT_FLOAT_EQ(d.texture0.m[2][1], c.v) << i;
        EXPECT_EQ(d.State(gfx::RS_ALPHABLENDENABLE), 1u);
    }
    gfx::Texture* bound = nullptr;
    device_->GetTexture(0, &bound);
    EXPECT_EQ(bound, nullptr);
    g_sceneTextures = SceneTextures{};
    atlas->Release();
    strip->Release();
    water->Release();
}

}  // namespace
