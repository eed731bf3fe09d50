/*
 * Drives the explosion manager with a manual clock and hand-made steps, then reads particles
 * straight from its live effects. Two times are in play: `clock.seconds` decides how old an effect
 * or particle is, while the value given to `Update` is the length of the step, so a test can take
 * a step without ageing anything. Effects are added without a device where nothing is drawn; the
 * drawing tests first make a null device, then the vertex buffer, and check the recorded draws.
 * Some tests also fill the global ball, laser, block or explosion managers.
 */
#include <cmath>
#include <vector>

#include "engine/graphics2d.h"
#include "explosion_fixture.h"
#include "play/gameplay/laser_manager.h"
#include "play/world/field_drawing.h"
#include "play/world/play_field.h"

namespace {

using ExplosionTest = EffectTest;

// Away from zero in x and y, which shows in the ring test: its radii are measured from zero and
// still come out exact, so ring particles hold offsets from the effect's centre.
const gfx::Vec3 kOrigin(1.0f, 2.0f, 0.0f);

// Defaults: 20 particles, start size 10, scale 0.4, life 0.1 s.
TEST_F(ExplosionTest, BurstParticlesStartAndAgeByTheirPlaceInTheCloud) {
    // The alpha passed in is not used at the start: 0xFF112233 gives 0x00112233 on the particles
    // that take the effect's colour.
    ASSERT_TRUE(manager.Add(nullptr, kOrigin, 0xFF112233u, kExplosionBurst, 0));
    Explosion& e = Last();
    ASSERT_EQ(e.count, 20);
    for (int k = 0; k < 20; ++k) {
        const Particle& p = ParticleAt(e, k);
        // The index alone sorts the cloud into three bands: 0 to 4 start at size 10, 5 to 12 at 35
        // with a fixed opaque colour, 13 to 19 at 30.
        const float size = k < 5 ? 10.0f : (k < 13 ? 35.0f : 30.0f);
        const std::uint32_t colour = k >= 5 && k < 13 ? 0xFFDD9900u : 0x00112233u;
        EXPECT_FLOAT_EQ(p.size, size) << k;
        EXPECT_EQ(p.colour, colour) << k;
        EXPECT_NEAR(gfx::Vec3Length(&p.direction), 1.0f, 1e-5f) << k;
    }

    // The clock has not moved, so the age is 0, yet this step already replaces the start values
    // from `Add`: the size becomes 10 * 0.4 = 4 for the first nine particles and 10 for the rest.
    manager.Update(0.02f);
    for (int k = 0; k < 20; ++k) {
        const Particle& p = ParticleAt(e, k);
        EXPECT_FLOAT_EQ(p.size, k < 9 ? 4.0f : 10.0f) << k;
        // The colour bands split at 12, the sizes at 9 and the start values at 5 and 13; the
        // borders are separate and do not move together.
        if (k < 12) {
            EXPECT_EQ(p.colour, 0xFFC86400u) << k;
        } else {
            EXPECT_EQ(p.colour >> 24, 0xFFu) << k;
        }
    }
    // The two steps add up to 0.04 s, but the clock says 0.05 of 0.1 s: 255 * 0.5 = 127.5, cut to
    // 127. An age summed from the steps would give 153.
    clock.seconds += 0.05;
    manager.Update(0.02f);
    EXPECT_EQ(ParticleAt(e, 19).colour >> 24, 127u) << "half way through its life";
}

TEST_F(ExplosionTest, RingParticlesStartOnTwoCirclesAndCloseIn) {
    ASSERT_TRUE(manager.Add(nullptr, kOrigin, 0xFF0088FFu, kExplosionRingOut, 2));
    Explosion& e = Last();
    ASSERT_EQ(e.count, 20);
    for (int k = 0; k < 20; ++k) {
        const Particle& p = ParticleAt(e, k);
        // Five particles start on the inner circle of radius 8, the other fifteen on the outer one
        // of radius 34.
        EXPECT_NEAR(std::hypot(p.position.x, p.position.y), k < 5 ? 8.0f : 34.0f, 1e-4f) << k;
    }
    clock.seconds += 0.05;
    // Taken before the step because `Update` moves the particle in place; particle 10 is on the
    // outer circle and must come nearer the centre.
    const float before = std::hypot(ParticleAt(e, 10).position.x, ParticleAt(e, 10).position.y);
    manager.Update(0.02f);
    EXPECT_LT(std::hypot(ParticleAt(e, 10).position.x, ParticleAt(e, 10).position.y), before);
    for (int k = 0; k < 20; ++k) {
        // Half way: inner 100 (1 - t), outer 255 (1 - t), truncated.
        EXPECT_NEAR(static_cast<double>(ParticleAt(e, k).colour >> 24), k < 4 ? 50.0 : 127.0, 1.0) << k;
    }
    // One step of 0.02 leaves the spin at three times the step; the clock's 0.05 s has no part in
    // it.
    EXPECT_FLOAT_EQ(e.spin, 0.06f);
}

TEST_F(ExplosionTest, EveryEffectSpentInAStepLeavesInThatStepAndTheRestKeepTheirOrder) {
    // Three flashes among two smokes (emitters run until stopped) all end in the same step; a flash
    // started just before that step lives on.
    const std::uint8_t types[] = {kExplosionFlash, kExplosionSmoke, kExplosionFlash, kExplosionFlash,
                                  kExplosionSmoke};
    // Serials stand in for pointers here, because the spent effects are gone by the time the lists
    // are compared.
    std::vector<std::uint32_t> kept;
    // Two flashes stand side by side in the list, so a removal loop that steps over the node after
    // a removed one would leave the second behind.
    for (const std::uint8_t type : types) {
        ASSERT_TRUE(manager.Add(nullptr, kOrigin, 0xFFFFFFFFu, type, 0));
        if (type == kExplosionSmoke) {
            kept.push_back(manager.LastSerial());
        }
    }
    clock.seconds += 1.0;
    // Added after the clock moved, so its age is 0 in the coming step while the earlier flashes
    // are a full second old.
    ASSERT_TRUE(manager.Add(nullptr, kOrigin, 0xFFFFFFFFu, kExplosionFlash, 0));
    kept.push_back(manager.LastSerial());
    manager.Update(0.02f);
    std::vector<std::uint32_t> left;
    for (ListNode<Explosion>* node = manager.effects->head; node != nullptr; node = node->next) {
        left.push_back(node->value->serial);
    }
    EXPECT_EQ(left, kept);
    EXPECT_EQ(manager.count, 3);

    clock.seconds += 1.0;
    manager.Update(0.02f);
    EXPECT_EQ(manager.count, 2);
}

TEST_F(ExplosionTest, IniCountsAreBoundedAndAZeroLifeIsSpentAtOnce) {
    // Written before `Add`, so that both effects below are set up from these numbers. The burst
    // reads the first section, the smoke the second.
    WriteIni("explosions.ini",
             "[explosion]\nnumber = -1\ntime_live = 0\n[emitter]\nnumber = 300\ntime_generate = 0\ntime_live "
             "= 100\n");
    ASSERT_TRUE(manager.Add(nullptr, kOrigin, 0xFFFFFFFFu, kExplosionBurst, 0));
    Explosion& burst = Last();
    // A count of -1 ends up at the upper bound, not as an empty burst.
    EXPECT_EQ(burst.count, ExplosionManager::kMaxBurstParticles);
    // Age and life are both 0 here, so a plain age / life would be 0 / 0 and spread NaN into size
    // and colour. The particle must come out fully faded with a usable size instead.
    manager.Update(0.02f);
    EXPECT_EQ(ParticleAt(burst, 0).colour >> 24, 0u);
    EXPECT_FALSE(std::isnan(ParticleAt(burst, 0).size));

    // An emitter's count is the low byte of "number": 300 holds at most 44.
    manager.Clear();
    ASSERT_TRUE(manager.Add(nullptr, kOrigin, 0xFF00FF00u, kExplosionSmoke, 1));
    Explosion& smoke = Last();
    // One second in 100 steps, with no wait between births and a life long enough that nothing
    // dies: more chances for a birth than the 44 places, so the count has to stop at the limit.
    for (int step = 0; step < 100; ++step) {
        clock.seconds += 0.01;
        manager.Update(0.02f);
    }
    EXPECT_EQ(smoke.max_particles, 44);
    EXPECT_EQ(smoke.count, 44);
}

TEST_F(ExplosionTest, EmitterParticlesAreBornAtItsPositionAndFadeOnTheirOwn) {
    // Defaults: a birth every 0.03 s, each particle lives 0.6 s.
    ASSERT_TRUE(manager.Add(nullptr, kOrigin, 0x00336699u, kExplosionSmoke, 1));
    Explosion& smoke = Last();
    // The first birth does not wait for the interval; it happens in the first step and carries the
    // emitter's own start time.
    manager.Update(0.02f);
    ASSERT_EQ(smoke.count, 1);
    EXPECT_EQ(ParticleAt(smoke, 0).colour, 0xFF336699u) << "new particles are opaque";
    EXPECT_FLOAT_EQ(ParticleAt(smoke, 0).birth, smoke.start_time);
    clock.seconds += 0.02;
    manager.Update(0.02f);
    EXPECT_EQ(smoke.count, 1) << "not yet time for the next";
    // Now 0.04 s after the first birth, past the 0.03 s interval.
    clock.seconds += 0.02;
    manager.Update(0.02f);
    EXPECT_EQ(smoke.count, 2);
    // The clock is 0.63 s past the first birth and 0.59 s past the second, so one particle dies
    // and one stays. The gap would fit some nineteen intervals, but the step makes a single birth:
    // 2 - 1 + 1 = 2.
    clock.seconds += 0.59;
    manager.Update(0.02f);
    EXPECT_EQ(smoke.count, 2) << "the first is just past its life: it goes, a new one comes";
    EXPECT_EQ(manager.count, 1) << "a running emitter does not age";

    // Stopped, block smoke leaves at once with what it still holds.
    smoke.start_time = -1.0f;
    manager.Update(0.02f);
    EXPECT_EQ(manager.count, 0);
}

TEST_F(ExplosionTest, AStoppedShellTrailFadesOutBeforeItLeaves) {
    ASSERT_TRUE(
        manager.AddDirected(nullptr, kOrigin, {0.5f, 2.0f, 0.0f}, 0xFFFF00DDu, kExplosionShellTrail, 0));
    Explosion& trail = Last();
    // The direction is longer than 1 and is not brought to unit length.
    EXPECT_FLOAT_EQ(trail.direction.y, 2.0f) << "kept as given";
    manager.Update(0.02f);
    ASSERT_EQ(trail.count, 1);
    // 255 * 0.5 = 127.5, cut to 127; the fade then works down from this half value.
    EXPECT_EQ(ParticleAt(trail, 0).colour >> 24, 127u) << "half alpha";
    clock.seconds += 0.01;
    manager.Update(0.02f);
    EXPECT_EQ(trail.count, 1);
    EXPECT_EQ(ParticleAt(trail, 0).colour >> 24, 125u);

    // The same mark as for block smoke, with another outcome: the trail stays in the list, and
    // `trail` stays readable, until its last particle has died.
    trail.start_time = -1.0f;
    clock.seconds += 0.1;
    manager.Update(0.02f);
    EXPECT_EQ(trail.count, 1) << "no births once stopped";
    EXPECT_EQ(manager.count, 1) << "its particle still shows";
    clock.seconds += 1.0;
    manager.Update(0.02f);
    EXPECT_EQ(manager.count, 0) << "gone with its last particle";
}

TEST_F(ExplosionTest, AnAirplaneTrailKeepsItsParticlesWhereTheyWereBorn) {
    ASSERT_TRUE(
        manager.AddTrail(nullptr, {-3, 4, 0}, {1, 1, 1}, {0, 0, 2}, 1, 0xFF666666u, kExplosionPlaneTrail, 0));
    Explosion& trail = Last();
    EXPECT_FLOAT_EQ(trail.side_sign, -1.0f);
    EXPECT_EQ(trail.side_flag, 1);
    EXPECT_FLOAT_EQ(trail.time_live, 0.9f);
    EXPECT_FLOAT_EQ(trail.direction.z, 1.0f);
    manager.Update(0.02f);
    // The emitter moves after the first birth. Particle 0 must stay at x -3, so trail particles
    // hold world positions, unlike the ring's offsets.
    trail.position = {10, 10, 0};
    manager.Update(0.02f);
    EXPECT_FLOAT_EQ(ParticleAt(trail, 0).position.x, -3.0f);
}

TEST_F(ExplosionTest, DrawingStreamsEveryEffectAndUpToNineteenGlowPointsThroughOneBuffer) {
    UseNullDevice();
    // The buffer is made on the device, so `UseNullDevice` has to come first.
    ASSERT_TRUE(manager.CreateBuffer(device));
    manager.Add(device, kOrigin, 0xFFFFFFFFu, kExplosionBurst, 0);
    manager.Add(device, kOrigin, 0xFFFFFFFFu, kExplosionRingOut, 2);
    // More balls than the glow pass takes: 25 are added and 19 points are drawn.
    for (int i = 0; i < 25; ++i) {
        g_ballManager.AddBall({0, 1, 0}, {static_cast<float>(i), 0, 0}, false);
    }
    ASSERT_TRUE(manager.Draw(device));
    // One draw per effect and one for the glow points together. The batches follow each other in
    // the buffer, 20 + 20 + 19 points, hence the starts 0, 20 and 40.
    ASSERT_EQ(device->draws.size(), 3u);
    EXPECT_EQ(device->draws[0].type, gfx::PT_POINTLIST);
    EXPECT_EQ(device->draws[0].start, 0u);
    EXPECT_EQ(device->draws[0].primitive_count, 20u);
    EXPECT_EQ(device->draws[1].start, 20u);
    EXPECT_EQ(device->draws[2].start, 40u);
    EXPECT_EQ(device->draws[2].primitive_count, 19u);
    EXPECT_EQ(device->draws[2].State(gfx::RS_ZENABLE), gfx::ZB_FALSE);
    std::uint32_t blend = 0;
    device->GetRenderState(gfx::RS_ALPHABLENDENABLE, &blend);
    EXPECT_EQ(blend, 0u) << "blending is off again afterwards";
}

// The point-sprite pass follows the blocks, which take alpha from the diffuse colour alone. A burst or
// beam that inherits that alpha loses its sprite's round shape and shows as a square.
TEST_F(ExplosionTest, ThePointSpritePassDrawsThroughTheSpriteWhateverTheBlocksLeft) {
    UseNullDevice();
    // The game's sprite pictures, taken away again however the test ends.
    struct Pictures {
        // All null at first, so that a failed creation, which leaves the test through ASSERT,
        // still gives the destructor defined pointers.
        gfx::Texture* texture[3] = {};
        ~Pictures() {
            // The beams go and the global pointers are cleared before the release, so nothing
            // global still points at a released picture.
            g_lasers.Clear();
            g_graphics2D.sprite = g_sceneTextures.sprite = g_graphics2D.sprite_1 = g_graphics2D.sprite_2 =
                nullptr;
            for (gfx::Texture* t : texture) {
                gfx::SafeRelease(t);
            }
        }
    } pictures;
    for (gfx::Texture*& picture : pictures.texture) {
        ASSERT_EQ(device->CreateTexture(8, 8, 1, 0, gfx::FMT_A8R8G8B8, gfx::POOL_MANAGED, &picture),
                  gfx::S_OK);
    }
    // Two globals share the first picture, so four pointers are set but three textures are
    // released.
    g_graphics2D.sprite = g_sceneTextures.sprite = pictures.texture[0];
    g_graphics2D.sprite_1 = pictures.texture[1];
    g_graphics2D.sprite_2 = pictures.texture[2];

    ASSERT_TRUE(manager.CreateBuffer(device));
    manager.Add(device, kOrigin, 0xFFFFFFFFu, kExplosionBurst, 0);
    manager.Add(device, kOrigin, 0xFFFFFFFFu, kExplosionSmoke, 1);
    manager.Add(device, kOrigin, 0xFFFFFFFFu, kExplosionRingIn, 2);
    // Half the burst's life of 0.1 s: it is still there to be drawn, and the step gives the smoke
    // its first particle.
    clock.seconds += 0.05;
    manager.Update(0.02f);
    g_ballManager.AddBall({0, 1, 0}, {0, 0, 0}, false);
    ASSERT_TRUE(g_lasers.Add(device, {0, 0, 0}, {10, 10, 0}, nullptr));

    // Setting and then restoring the block states leaves the device as the block pass does; the
    // sprite draws below must set what they need on top of that.
    SetBlockDrawStates(device);
    RestoreBlockDrawStates(device);
    g_ballManager.DrawTrails();
    manager.Draw(device);
    g_lasers.Draw(device);
    // With `both`, the stage must multiply texture and diffuse, in either argument order. Without
    // it, the stage must pass on the diffuse value alone, through whichever argument is selected.
    auto takes = [](const std::uint32_t* stage, int op, int arg1, int arg2, bool both) {
        const std::uint32_t a = stage[arg1], b = stage[arg2];
        const bool texture_and_diffuse =
            (a == gfx::TA_TEXTURE && b == gfx::TA_DIFFUSE) || (a == gfx::TA_DIFFUSE && b == gfx::TA_TEXTURE);
        return both ? stage[op] == gfx::TOP_MODULATE && texture_and_diffuse
                    : (stage[op] == gfx::TOP_SELECTARG1 && a == gfx::TA_DIFFUSE) ||
                          (stage[op] == gfx::TOP_SELECTARG2 && b == gfx::TA_DIFFUSE);
    };

    int trails = 0;
    int sprites = 0;
    for (const gfx::DrawRecord& draw : device->draws) {
        ASSERT_EQ(draw.type, gfx::PT_POINTLIST);
        EXPECT_NE(draw.texture, nullptr);
        EXPECT_EQ(draw.State(gfx::RS_POINTSPRITEENABLE), 1u);
        EXPECT_EQ(draw.State(gfx::RS_ALPHABLENDENABLE), 1u);
        EXPECT_EQ(draw.State(gfx::RS_DESTBLEND), static_cast<std::uint32_t>(gfx::BLEND_ONE));
        EXPECT_TRUE(takes(draw.stage0, gfx::TSS_COLOROP, gfx::TSS_COLORARG1, gfx::TSS_COLORARG2, true));
        // Trails fade by the vertex alone (their sprite's shape is in its colour); everything else
        // multiplies the sprite's alpha in.
        const bool trail = draw.State(gfx::RS_POINTSCALE_C) == gfx::FloatBits(1.0f);
        EXPECT_TRUE(takes(draw.stage0, gfx::TSS_ALPHAOP, gfx::TSS_ALPHAARG1, gfx::TSS_ALPHAARG2, !trail))
            << "draw " << (trail ? trails : sprites);
        ++(trail ? trails : sprites);
    }
    EXPECT_EQ(trails, 1);
    EXPECT_EQ(sprites, 5) << "three effects, the glow point and the beam";
}

TEST_F(ExplosionTest, AReleasedManagerTakesEffectsAgain) {
    manager.Add(nullptr, kOrigin, 0xFFFFFFFFu, kExplosionBurst, 0);
    manager.Release();
    EXPECT_EQ(manager.count, 0);
    // No setup call stands between `Release` and this `Add`; the manager has to be ready again by
    // itself.
    EXPECT_TRUE(manager.Add(nullptr, kOrigin, 0xFFFFFFFFu, kExplosionBurst, 0));
    EXPECT_EQ(manager.count, 1);
}

TEST_F(ExplosionTest, TheSmokeOfTheFirstDamagedBlockIsRetuned) {
    Block* first = g_playField.AddBlock(24, 12, 0);
    Block* second = g_playField.AddBlock(48, 12, 0);
    first->type = second->type = 66;
    first->hits = 1;
    second->hits = 2;
    // Each smoke stands at half its block's x and y: block (24, 12) goes with smoke (12, 6), block
    // (48, 12) with (24, 6).
    g_explosions.Add(nullptr, {12, 6, -2.5f}, 0xFFFFFFFFu, kExplosionSmoke, 2);
    g_explosions.Add(nullptr, {24, 6, -2.5f}, 0xFFFFFFFFu, kExplosionSmoke, 2);
    g_explosions.UpdateBlockEmitters();
    const Explosion& a = *g_explosions.effects->head->value;
    const Explosion& b = *g_explosions.effects->head->next->value;
    EXPECT_FLOAT_EQ(a.speed_1, 80.0f);
    EXPECT_FLOAT_EQ(a.start_size, 25.0f);
    EXPECT_FLOAT_EQ(a.k_1, a.k_2);
    // The second smoke keeps its speed although its block is of the same type; another call would
    // be needed to reach it.
    EXPECT_FLOAT_EQ(b.speed_1, 100.0f) << "one block per call";
    // Both are globals that outlive the test, so they are emptied by hand.
    g_explosions.Clear();
    g_playField.Clear();
}

}  // namespace
