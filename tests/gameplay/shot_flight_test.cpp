// Shots in flight: what each kind starts with, the airplane's bombs, the ion beam's life, the builder
// plane's blocks and the trails that end with their shells.
#include <cmath>

#include "play/gameplay/shot_steps.h"
#include "shot_fixture.h"

namespace {

TEST_F(ShotTest, EachKindStartsWithItsSpeedSizeAndSound) {
    struct Case {
        ShotKind kind;
        float speed, size;
        int sound;  // -1: none
    };
    const Case cases[] = {
        {ShotKind::Missile, 75, 4, 18},   {ShotKind::Shell, 150, 2, 19},
        {ShotKind::Bullet, 200, 2, -1},   {ShotKind::Mill, 150, 6, 10},
        {ShotKind::Airplane, 50, 30, 29}, {ShotKind::Bomb, 40, 3, 30},
        {ShotKind::Line, 0, 3, 15},       {ShotKind::BuilderPlane, 80, 30, 28},
        {ShotKind::IonBeam, 1500, 3, 34},
    };
    const bool audio = OpenAudio();
    for (const Case& c : cases) {
        if (audio && c.sound >= 0) {
            audio::StopChannel(g_audio.sounds[c.sound]);
        }
        const Shot* shot = g_machine.SpawnShot({0.0f, 2.0f, 0.0f}, {-5.0f, 1.0f, 2.0f}, c.kind);
        ASSERT_NE(shot, nullptr);
        EXPECT_EQ(shot->speed, c.speed) << static_cast<int>(c.kind);
        EXPECT_EQ(shot->size, c.size) << static_cast<int>(c.kind);
        EXPECT_EQ(shot->alive, 1);
        EXPECT_EQ(shot->direction.y, 1.0f) << "normalised";
        if (audio && c.sound >= 0) {
            EXPECT_TRUE(audio::IsPlaying(g_audio.sounds[c.sound])) << static_cast<int>(c.kind);
        }
    }
    if (audio) {
        g_audio.Shutdown();
    }
    EXPECT_EQ(ShotCount(), 9);

    // The mill turns by the side it starts on; the line and the beam start their pulses.
    EXPECT_EQ(g_machine.SpawnShot({0, 1, 0}, {-1, 0, 0}, ShotKind::Mill)->spin, -1.0f);
    EXPECT_EQ(g_machine.SpawnShot({0, 1, 0}, {0, 0, 0}, ShotKind::Mill)->spin, 1.0f);
    const Shot* beam = g_machine.SpawnShot({0, 0, 1}, {0, 0, -200}, ShotKind::IonBeam);
    EXPECT_EQ(beam->spin, 2.0f);
    EXPECT_FLOAT_EQ(beam->pulse, 0.1f);
    EXPECT_FLOAT_EQ(beam->pulse2, 0.1f);

    // A bomb keeps the passed x as its roll angle and flies along +z, keeping only the y it was given.
    const Shot* bomb = g_machine.SpawnShot({1.2f, 0.0f, 1.0f}, {0, 0, -50}, ShotKind::Bomb);
    EXPECT_FLOAT_EQ(bomb->param, 1.2f);
    EXPECT_EQ(bomb->direction, (gfx::Vec3{0.0f, 0.0f, 1.0f}));
    const Shot* tilted = g_machine.SpawnShot({0.0f, 3.0f, 4.0f}, {0, 0, -50}, ShotKind::Bomb);
    EXPECT_FLOAT_EQ(tilted->direction.y, 0.6f);
    EXPECT_EQ(tilted->direction.z, 1.0f);
}

// A plane that stays where it is: only the release window and the clock decide.
Shot* PinnedPlane(ShotKind kind, float x, float y, const gfx::Vec3& direction = {1.0f, 0.0f, 0.0f}) {
    Shot* plane = g_machine.SpawnShot(direction, {x, y, -100.0f}, kind);
    plane->speed = 0.0f;
    return plane;
}

int CountKind(ShotKind kind) {
    int n = 0;
    for (ListNode<Shot>* node = g_machine.shots->head; node != nullptr; node = node->next) {
        n += node->value->kind == kind ? 1 : 0;
    }
    return n;
}

TEST_F(ShotTest, AirplaneDropsBombsOnlyInsideItsWindowAtMostEvery045Seconds) {
    const float w = g_playfieldFrame.half_width;
    const float h = g_playfieldFrame.half_height;
    struct Case {
        float x, y;
        bool inside;
    };
    const Case cases[] = {
        {0, 0, true},         {w - 15.5f, 0, true},  {w - 14.5f, 0, false}, {14.5f - w, 0, false},
        {0, h - 15.5f, true}, {0, h - 14.5f, false}, {0, 30.5f - h, true},  {0, 29.5f - h, false},
    };
    for (const Case& c : cases) {
        g_machine.ClearShots();
        Shot* plane = PinnedPlane(ShotKind::Airplane, c.x, c.y);
        RunShots(50);  // one second
        EXPECT_EQ(CountKind(ShotKind::Bomb), c.inside ? 2 : 0) << c.x << ", " << c.y;
        if (!c.inside) {
            EXPECT_EQ(plane->release_timer, 0.0f) << "the clock stands still outside";
        }
    }
    // The random drops read whether a plane, a missile or a beam is out.
    EXPECT_EQ(g_machine.airplane_in_flight, 1);
    EXPECT_EQ(g_machine.missile_in_flight, 0);
    g_machine.ClearShots();
    g_machine.SpawnShot({0, 1, 0}, {0, 0, 0}, ShotKind::Missile);
    g_machine.SpawnShot({0, 0, 1}, {0, 0, -200}, ShotKind::IonBeam);
    RunShots(1);
    EXPECT_EQ(g_machine.airplane_in_flight, 0);
    EXPECT_EQ(g_machine.missile_in_flight, 1);
    EXPECT_EQ(g_machine.beam_in_flight, 1);
}

TEST_F(ShotTest, BombRollsByTheHeadingAndBurstsAtTheFront) {
    // Climbing to the right: the roll is asin(dy) - pi/2.
    PinnedPlane(ShotKind::Airplane, 0.0f, 0.0f, {0.8f, 0.6f, 0.0f});
    RunShots(23);
    ASSERT_EQ(CountKind(ShotKind::Bomb), 1);
    const Shot* bomb = g_machine.shots->head->next->value;
    EXPECT_NEAR(bomb->param, std::asin(0.6f) - 3.14159265f / 2.0f, 1e-5f);
    EXPECT_EQ(bomb->position.z, -100.0f + 6.0f + 40.0f * kStep) << "dropped 6 in front of the plane";

    g_machine.ClearShots();
    Shot* near = g_machine.SpawnShot({0, 0, 1}, {0, 0, -2.5f}, ShotKind::Bomb);
    RunShots(1);
    EXPECT_EQ(near->alive, 1) << "z -1.7";
    EXPECT_NEAR(near->scale, 2.0f * kStep, 1e-6f);
    RunShots(1);
    EXPECT_EQ(ShotCount(), 0) << "z -0.9: burst and gone";
}

TEST_F(ShotTest, IonBeamStopsAtTheFrontBurnsOneBlockPerStepAndEndsWithItsSecondPulse) {
    Block* blocks[3] = {Add(4, 5, 2), Add(4, 5, 1), Add(4, 5, 0)};
    const gfx::Vec3 at = CellCentre(4, 5, 0);
    Shot* beam = g_machine.SpawnShot({0, 0, 1}, {at.x, at.y, -200.0f}, ShotKind::IonBeam);
    int steps = 0;
    int previous = 3;
    bool core_ended = false;
    while (ShotCount() > 0 && steps < 100) {
        RunShots(1);
        ++steps;
        EXPECT_GE(g_playField.block_count, previous - 1) << "one block per step at most";
        previous = g_playField.block_count;
        if (ShotCount() == 0) {
            break;
        }
        EXPECT_LE(beam->position.z, 3.0f);
        core_ended = core_ended || beam->spin == 1.0f;
    }
    EXPECT_EQ(g_playField.block_count, 0);
    EXPECT_FALSE(InField(blocks[0]));
    EXPECT_TRUE(core_ended);
    // pulse2 climbs 0.1 -> 0.55 and falls back to 0 at 1.25 per second.
    EXPECT_NEAR(steps * kStep, (0.45f + 0.55f) / 1.25f, 2 * kStep);
}

TEST_F(ShotTest, BuilderPlaneAddsTwoBlocksAtLeast06SecondsApartAndLeavesItsOwnAlone) {
    // It crosses slowly to the right; its second release finds column 3 taken by a block of its own
    // kind, which it flies through without harm, and brings its second block at the third.
    Block* own = Add(3, 3, 12, 83, 237);
    const gfx::Vec3 at = CellCentre(1, 3, 12);
    Shot* plane = g_machine.SpawnShot({1, 0, 0}, at, ShotKind::BuilderPlane);
    plane->speed = 24.0f;
    int last_count = g_playField.block_count;
    int last_step = -100;
    for (int step = 0; step < 200; ++step) {
        RunShots(1);
        if (g_playField.block_count != last_count) {
            EXPECT_GE((step - last_step) * kStep, 0.6f);
            last_step = step;
            last_count = g_playField.block_count;
        }
    }
    EXPECT_TRUE(InField(own)) << "never its own kind";
    EXPECT_EQ(plane->blocks_added, 2);
    ASSERT_EQ(g_playField.block_count, 3);
    const Block* first = g_playField.blocks.head->next->value;
    const Block* second = g_playField.blocks.head->next->next->value;
    EXPECT_EQ(first->type, 237);
    EXPECT_EQ(first->cell, (gfx::Vec3{2, 3, 12}));
    EXPECT_EQ(second->cell.x, 5.0f);
    EXPECT_GE(first->bonus, 0);

    // Below 1.5 rows under the middle there are none, though the plane is inside its window.
    g_machine.ClearShots();
    Shot* low = PinnedPlane(ShotKind::BuilderPlane, 0.0f, -1.5f * 10.0f - 5.0f);
    RunShots(100);
    EXPECT_EQ(low->blocks_added, 0);
    EXPECT_GT(low->release_timer, 0.6f);
}

TEST_F(ShotTest, BuilderBlockNeedsFreeCellsAndItsCellsBalanceOnRemoval) {
    const gfx::Vec3 at = CellCentre(3, 2, 0);
    SharedGrid().Set(3, 3, 13, 10);  // the lower back cell is taken
    EXPECT_FALSE(shots::AddBuilderBlock(at.x, at.y));
    EXPECT_EQ(g_playField.block_count, 0);
    SharedGrid().Set(3, 3, 13, 0);

    // Two blocks where only the second row of the lower one is in the grid: removal gives every cell back.
    ASSERT_TRUE(shots::AddBuilderBlock(at.x, at.y));
    const gfx::Vec3 bottom = CellCentre(3, 19, 0);
    ASSERT_TRUE(shots::AddBuilderBlock(bottom.x, bottom.y));
    EXPECT_EQ(SharedGrid().Get(3, 2, 12), 10);
    EXPECT_EQ(SharedGrid().Get(3, 3, 13), 10);
    EXPECT_EQ(SharedGrid().Get(3, 19, 12), 10);
    EXPECT_FALSE(shots::AddBuilderBlock(at.x, at.y)) << "taken now";
    for (ListNode<Block>* node = g_playField.blocks.head; node != nullptr; node = node->next) {
        node->value->hits = 0;
        node->value->collidable = 0.0f;
    }
    g_playField.RemoveDestroyedBlock();
    g_playField.RemoveDestroyedBlock();
    EXPECT_EQ(g_playField.block_count, 0);
    EXPECT_EQ(GridTotal(), 0);
}

TEST_F(ShotTest, BuilderBonusIsDrawnEvenOnAClockFrozenAtZero) {
    clock_.seconds = 0.0;
    for (int k = 0; k < 20; ++k) {
        const int kind = shots::DrawBuilderBonus();
        EXPECT_GE(kind, 0);
        EXPECT_LT(kind, 29);
        for (int never : {6, 9, 11, 19, 20, 21, 25, 28}) {
            EXPECT_NE(kind, never);
        }
    }
}

TEST_F(ShotTest, AShellsDeathStopsItsOwnTrailOnly) {
    // Three shells with their trails, as the gun fires them; the first two die on blocks in the same step
    // as a mill leaves at the bottom, the third flies on.
    Add(2, 5);
    Add(6, 5);
    Shot* shells[3] = {FireUnder(2, 5, ShotKind::Shell), FireUnder(6, 5, ShotKind::Shell),
                       g_machine.SpawnShot({0, 1, 0}, {0, -20, 0}, ShotKind::Shell)};
    Explosion* trails[3];
    for (int k = 0; k < 3; ++k) {
        g_machine.emitter.AddDirected(nullptr, shells[k]->position * 0.5f, shells[k]->direction, 0xFFFFFFFFu,
                                      kExplosionShellTrail, 0);
        shells[k]->trail = g_machine.emitter.LastSerial();
        trails[k] = g_machine.emitter.FindBySerial(shells[k]->trail);
        ASSERT_NE(trails[k], nullptr);
    }
    Shot* mill = g_machine.SpawnShot({0, -1, 0}, {0, -140.5f, 0}, ShotKind::Mill);
    (void)mill;
    RunShots(1);
    EXPECT_EQ(ShotCount(), 1);
    EXPECT_EQ(trails[0]->start_time, -1.0f);
    EXPECT_EQ(trails[1]->start_time, -1.0f);
    EXPECT_GT(trails[2]->start_time, 0.0f) << "the living shell's trail runs on";
}

}  // namespace
