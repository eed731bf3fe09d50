// What the shots do to blocks: the missile pierces, the shell burns the neighbours of its hit, the bullet
// damages by the block's kind, the line cuts whole heights, and switches that a level gave a movement
// word can still be hit.
#include <string>

#include "play/world/ball.h"
#include "play/world/block_bonus.h"
#include "play/world/level_file.h"
#include "shot_fixture.h"
#include "world/level_words.h"

namespace {

TEST_F(ShotTest, MissilePiercesAColumnOneBlockPerStepAndEndsAtTheTop) {
    // Row numbers grow downward, so column[0] is row 6, the first the missile meets, and column[3]
    // is row 3, the last.
    Block* column[4];
    for (int row = 0; row < 4; ++row) {
        column[row] = Add(4, 6 - row);  // the lowest first in the list
    }
    Shot* missile = FireUnder(4, 6, ShotKind::Missile);
    int previous = 4;
    int steps = 0;
    // The step limit ends the loop if the missile never leaves, and the checks after it then fail
    // instead of the test hanging.
    while (ShotCount() > 0 && steps < 200) {
        RunShots(1);
        ++steps;
        EXPECT_GE(g_playField.block_count, previous - 1) << "step " << steps;
        previous = g_playField.block_count;
        // The missile may have been removed during the step, so its pointer is read only while a
        // shot is still listed.
        if (ShotCount() > 0) {
            EXPECT_LE(missile->position.y, g_playfieldFrame.half_height - missile->size);
        }
    }
    EXPECT_EQ(g_playField.block_count, 0);
    EXPECT_FALSE(InField(column[3]));
    EXPECT_EQ(ShotCount(), 0) << "gone at the top edge";
    EXPECT_GE(CountItems(g_debris.bursts), 1) << "its own debris at the edge";
}

TEST_F(ShotTest, ShellBurnsBelowAboveBehindRightAndLeftOfItsHit) {
    Block* hit = Add(4, 5);
    Block* burned[] = {Add(4, 6), Add(4, 4), Add(4, 5, 1), Add(5, 5), Add(3, 5)};
    // Just out of the shell's reach: a diagonal neighbour, a block two layers behind, and one two
    // rows above.
    Block* spared[] = {Add(5, 6), Add(4, 5, 2), Add(4, 3)};
    // From just under the struck face: the block below has its own face 6 lower.
    const gfx::Vec3 c = CellCentre(4, 5, 0);
    // The struck face is 3 under the centre, so the shell starts 1 unit short of it and well past
    // the lower face of the block in row 6, at c.y - 9. Started lower, it would meet row 6 first.
    g_machine.SpawnShot({0, 1, 0}, {c.x, c.y - 4.0f, 0.0f}, ShotKind::Shell);
    RunShots(1);
    EXPECT_EQ(ShotCount(), 0);
    EXPECT_FALSE(InField(hit));
    for (Block* b : burned) {
        EXPECT_FALSE(InField(b)) << b->cell.x << "," << b->cell.y << "," << b->cell.z;
    }
    for (Block* b : spared) {
        EXPECT_TRUE(InField(b));
    }
}

TEST_F(ShotTest, BulletDamagesByTheBlocksKind) {
    struct Case {
        const char* what;
        int shape, type, hits;
        std::uint32_t colour;
        int hits_after;
        bool stays;
    };
    const Case cases[] = {
        {"indestructible: one of 50, and a flash", 22, 63, 50, 0xFFFFFFFF, 49, true},
        {"invisible smoke block gains a hit", 0, 66, 2, 0x00112233, 3, true},
        {"two-hit block loses its cage", 0, 5, 2, 0xFFFF0000, 1, true},
        {"plain block", 0, 0, 1, 0xFFFF0000, 0, false},
    };
    for (const Case& c : cases) {
        g_playField.Clear();
        Block* b = Add(4, 5, 0, c.shape, c.type);
        b->hits = c.hits;
        b->passes = c.hits;
        // The top byte of the colour is its opacity. 0x00112233 is invisible; the hit raises the
        // byte to 0x78 and keeps the other three, giving 0x78112233.
        b->SetColour(c.colour);
        FireUnder(4, 5, ShotKind::Bullet);
        RunShots(1);
        EXPECT_EQ(ShotCount(), 0) << c.what;
        ASSERT_EQ(InField(b), c.stays) << c.what;
        // The plain block has left the field by now, so nothing below may read it.
        if (!c.stays) {
            continue;
        }
        EXPECT_EQ(b->hits, c.hits_after) << c.what;
        if (c.shape == 22) {
            EXPECT_EQ(b->flash, 1);
        } else {
            EXPECT_EQ(b->passes, c.hits_after) << c.what;
        }
        if ((c.colour >> 24) == 0) {
            EXPECT_EQ(b->colour, 0x78112233u) << "shown";
        }
    }
}

TEST_F(ShotTest, BulletFlipsASwitchRowAndKicksASliderOneCell) {
    Block* left = Add(2, 5, 0, 34, 83);
    Block* right = Add(6, 5, 0, 34, 84);
    left->hits = right->hits = 50;
    // With the right switch already on, one bullet on the left one completes the pair, and the two
    // start off in opposite directions.
    right->active = 1;  // its partner is already on
    FireUnder(2, 5, ShotKind::Bullet);
    RunShots(1);
    EXPECT_EQ(left->active, 1);
    EXPECT_EQ(left->move_dir.x, -1.0f) << "the row starts sliding";
    EXPECT_EQ(right->move_dir.x, 1.0f);

    g_playField.Clear();
    Block* slider = Add(5, 3, 0, 32, 80);
    slider->hits = 50;
    slider->move_dir = {-1, 0, 0};
    FireUnder(5, 3, ShotKind::Bullet);
    RunShots(1);
    ASSERT_TRUE(InField(slider));
    EXPECT_EQ(slider->active, 1);
    EXPECT_EQ(slider->cell.x, 4.0f);
    // The grid has to follow the block: its old cell is freed and the one to the left is marked. A
    // stale mark would leave the grid disagreeing with the block's own cell.
    EXPECT_EQ(SharedGrid().Get(5, 3, 0), 0);
    EXPECT_EQ(SharedGrid().Get(4, 3, 0), 10);
}

TEST_F(ShotTest, LineCutsAWholeLowHeightInOneStepAndEndsQuietlyAtTheTop) {
    Block* low[10];
    for (int column = 0; column < 10; ++column) {
        low[column] = Add(column, 9);
    }
    Block* behind = Add(3, 9, 1);
    Block* high = Add(3, 0);
    const gfx::Vec3 c = CellCentre(0, 9, 0);
    // The line starts at x 0 and 2 below the row's centre, already inside the blocks' half height
    // of 3, so a single step is enough to cut all ten columns.
    g_machine.SpawnShot({0, 1, 0}, {0.0f, c.y - 2.0f, 0.0f}, ShotKind::Line);
    RunShots(1);
    for (Block* b : low) {
        EXPECT_FALSE(InField(b));
    }
    EXPECT_TRUE(InField(behind)) << "layer 0 only";
    EXPECT_TRUE(InField(high));

    // Sound is checked only where audio can be opened. The channel is stopped first, so if it
    // plays at the end, the line's flight started it.
    const bool audio = OpenAudio();
    if (audio) {
        audio::StopChannel(g_audio.sounds[21]);
    }
    // Counted after the low row is cut, so the comparison covers the flight upward, the cut of the
    // block in row 0 and the line's own end.
    const int bursts = CountItems(g_explosions.effects);
    int steps = 0;
    while (ShotCount() > 0 && steps < 500) {
        RunShots(1);
        ++steps;
    }
    EXPECT_EQ(ShotCount(), 0);
    EXPECT_FALSE(InField(high)) << "cut on its way up";
    if (audio) {
        EXPECT_TRUE(audio::IsPlaying(g_audio.sounds[21]));
        g_audio.Shutdown();
    }
    EXPECT_EQ(CountItems(g_explosions.effects), bursts)
        << "no burst of its own at the top, and none for its cuts";
}

TEST_F(ShotTest, MissileThroughABurningExplosiveBlockDropsNoSecondCapsule) {
    Block* bomb_block = Add(4, 5, 0, 20, 0);
    bomb_block->bonus = 5;
    // Set burning by a blast: its hits are gone, its fuse still runs, its bonus has dropped.
    bomb_block->hits = 0;
    // The block has no hits left but is still in the field, so the missile can meet it on the way.
    // The one capsule expected is the one dropped here by hand; a second would mean the bonus was
    // paid twice.
    bomb_block->collidable = 0.5f;
    DropOwnBonus(*bomb_block, bomb_block->position);
    const int capsules = CountItems(g_bonusManager.capsules);
    ASSERT_EQ(capsules, 1);
    FireUnder(4, 5, ShotKind::Missile);
    RunShots(3);
    EXPECT_EQ(CountItems(g_bonusManager.capsules), capsules);
}

TEST_F(ShotTest, SwitchesWithAMovementWordAreHitByBallAndBulletAndTheLevelCompletes) {
    // Row 5 holds a left switch with word 11 (move right) and a right switch with word 12.
    TestBlockWords left, right;
    left.column = 2;
    right.column = 6;
    left.row = right.row = 5;
    left.type_word = 83;
    right.type_word = 84;
    left.movement = 11;
    right.movement = 12;
    // The switches go through the level decoder instead of being set by hand, so their movement
    // words reach the blocks as they would from a level file.
    const std::vector<std::uint8_t> bytes = LevelBytes(10, 10, 10, 0, {left, right});
    LevelFile file;
    std::string error;
    ASSERT_TRUE(DecodeLevelFile(bytes.data(), bytes.size(), file, error)) << error;
    g_playField.Clear();
    ApplyLevelFile(file, LevelReader::Play, g_playField);
    ASSERT_EQ(g_playField.block_count, 2);
    // The blocks are listed in the order they were given, so a is the left switch in column 2 and
    // b the right one in column 6.
    Block* a = g_playField.blocks.head->value;
    Block* b = g_playField.blocks.head->next->value;

    FireUnder(2, 5, ShotKind::Bullet);
    RunShots(1);
    EXPECT_EQ(a->active, 1) << "the bullet reached it";

    Ball ball;
    ball.speed = 100.0f;
    ball.direction = {0.0f, 1.0f, 0.0f};
    // Half the block's height, 3, plus the ball's radius and 1 more puts the ball 1 unit short of
    // the lower face, heading up.
    ball.position = {b->position.x, b->position.y - 3.0f - ball.radius - 1.0f, 0.0f};
    // Stops as soon as the switch is on, so a further touch cannot act on it again.
    for (int k = 0; k < 5 && b->active == 0; ++k) {
        ball.Update(kStep);
    }
    EXPECT_EQ(b->active, 1) << "the ball reached it";

    // Both on: the row slides out at the walls and nothing is left to clear.
    for (int k = 0; k < 500 && g_playField.block_count > 0; ++k) {
        Run(1);
    }
    EXPECT_TRUE(g_playField.IsComplete());
}

}  // namespace
