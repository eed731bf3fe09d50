// Moving blocks, droppers, sliders and switches on the fixed step.
#include <cmath>

#include "behaviour_fixture.h"

namespace {

using MotionTest = BehaviourTest;

// The neighbours' centres are at x -30 and 18 and all blocks are 12 wide, so the mover's centre
// can travel from -18 to 6. At 0.72 per step those 24 units take about 34 steps, which gives some
// 12 turns in 400 steps; 10 leaves a margin.
TEST_F(MotionTest, MovingBlockBouncesBetweenNeighboursWithoutHarmingThem) {
    Block* left = Add(2, 0);
    Block* right = Add(6, 0);
    Block* mover = Add(4, 0);
    mover->moving = 1;
    mover->move_dir = {1, 0, 0};
    int turns = 0;
    float lowest = mover->position.x;
    float highest = mover->position.x;
    for (int k = 0; k < 400; ++k) {
        // Direction and position are taken before the step, so a turn shows as a change of sign
        // and the travel of a single step can be limited.
        const float dir = mover->move_dir.x;
        const float x = mover->position.x;
        g_playField.Update(kStep);
        turns += mover->move_dir.x != dir ? 1 : 0;
        lowest = std::fmin(lowest, mover->position.x);
        highest = std::fmax(highest, mover->position.x);
        ASSERT_LE(std::fabs(mover->position.x - x), 0.73f) << "36 units per second, step " << k;
    }
    EXPECT_GE(turns, 10);
    // It turns on touching a neighbour, at most one step's travel into it.
    EXPECT_GT(lowest, -18.0f - 0.73f);
    EXPECT_LT(highest, 6.0f + 0.73f);
    EXPECT_EQ(left->hits, 1);
    EXPECT_EQ(right->hits, 1);
    EXPECT_EQ(g_playField.block_count, 3);
    // Three blocks of one cell at 10 each. A mover that failed to clear the cell it left would
    // push the total up.
    EXPECT_EQ(GridTotal(), 30) << "the mover's cell moves with it";
    EXPECT_EQ(SharedGrid().Get(mover->Column(), 0, 0), 10);
}

// An outer column's block has its edge at 60, two units short of the wall. At 0.72 per step it has
// gone 1.44 after two steps and 2.16 after three, so the third step is the one that turns it.
TEST_F(MotionTest, MovingBlockTurnsAtTheSideWalls) {
    struct Case {
        int column;
        float dir;
        int steps;  // until the wall turns it
        float x;
    };
    // W = 62: the block turns once its outer edge reaches the wall and stands 0.1 inside.
    const Case cases[] = {{0, -1, 3, 6 - 62 + 0.1f}, {9, 1, 3, 62 - 6 - 0.1f}};
    for (const Case& c : cases) {
        g_playField.Clear();
        Block* mover = Add(c.column, 3);
        mover->moving = 1;
        mover->move_dir = {c.dir, 0, 0};
        Run(c.steps - 1);
        EXPECT_EQ(mover->move_dir.x, c.dir) << c.column;
        Run(1);
        EXPECT_EQ(mover->move_dir.x, -c.dir) << c.column;
        EXPECT_FLOAT_EQ(mover->position.x, c.x) << c.column;
    }
}

TEST_F(MotionTest, BlocksThatDoNotMove) {
    Block* destroyed = Add(4, 0);
    destroyed->moving = 1;
    destroyed->move_dir = {1, 0, 0};
    destroyed->hits = -1;  // indestructible blocks move too
    Block* falling = Add(4, 2);
    falling->moving = 1;
    falling->move_dir = {1, 0, 0};
    // Five steps are 0.1 s. Even at the falling speed of 12 units per second that is 1.2 of the 3
    // units, so the block is still falling when it is checked.
    falling->fall_left = 3.0f;  // not yet in the plane of play
    Run(5);
    EXPECT_NE(destroyed->position.x, CellCentre(4, 0, 0).x);
    EXPECT_EQ(falling->position.x, CellCentre(4, 2, 0).x);
}

// A dropper that starts down takes over the cell below at once, before its position has got there.
// In the falling case row 3 therefore holds 10 and row 2 holds 0 after a single step. The grid
// tells where a dropper is heading, not where it is drawn.
TEST_F(MotionTest, DropperRestsOrStartsDown) {
    struct Case {
        const char* what;
        int layer;
        bool block_below;
        bool falls;
    };
    const Case cases[] = {
        {"empty column", 0, false, true},
        {"block below", 0, true, false},
        {"only layer 0 drops", 1, false, false},
    };
    for (const Case& c : cases) {
        g_playField.Clear();
        Block* dropper = Add(3, 2, c.layer, 33);
        if (c.block_below) {
            Add(3, 3, c.layer);
        }
        Run(1);
        EXPECT_EQ(dropper->active != 0, c.falls) << c.what;
        EXPECT_EQ(dropper->Row(), c.falls ? 3 : 2) << c.what;
        EXPECT_EQ(SharedGrid().Get(3, 3, c.layer), c.falls || c.block_below ? 10 : 0) << c.what;
        EXPECT_EQ(SharedGrid().Get(3, 2, c.layer), c.falls ? 0 : 10) << c.what;
    }
}

// The bottom starts at 48 and has 98.5 units to go to the floor at -50.5. At 1.2 per step that is
// 83 steps, and the window of 86 +- 3 leaves room for the start and for the snap at the end of
// each row.
TEST_F(MotionTest, DropperFallsRowByRowToTheFloor) {
    Block* dropper = Add(0, 0, 0, 33);
    Run(1);  // starts down
    const float top = dropper->position.y;
    Run(2);
    EXPECT_NEAR(dropper->position.y, top - 2.4f, 1e-4f) << "60 units per second";
    int steps = 3;
    float last = dropper->position.y;
    while (InField(dropper) && steps < 200) {
        Run(1);
        ++steps;
        // The step just run may have removed the dropper, so its position is read only after
        // asking again.
        if (InField(dropper)) {
            ASSERT_LE(dropper->position.y, last + 1e-3f) << "a row's end snaps to its centre";
            // Allows for two steps' fall of 2.4, so a larger jump between rows is caught.
            ASSERT_GE(dropper->position.y, last - 2.5f);
            last = dropper->position.y;
        }
    }
    // From row 0 (y 51) down to the floor at 5.5 - 56, which its bottom meets one step after `last`.
    EXPECT_FALSE(InField(dropper));
    EXPECT_NEAR(steps, 86, 3);
    EXPECT_GT(last - 3.0f, -50.5f);
    EXPECT_LT(last - 3.0f, -50.5f + 2.5f);
    EXPECT_EQ(GridTotal(), 0);
}

// Column 5 spans x 0 to 12 and lies over the machine, while column 0 ends at -48, far to its left.
// Hitting the machine breaks it only while a ball is in play, and that also takes the balls and
// the weapon. In the other cases the dropper just goes, and the weapon and the net stay.
TEST_F(MotionTest, DropperEndsOnTheMachineOrTheNet) {
    struct Case {
        const char* what;
        int column;
        bool ball;
        bool net;
        float lowest_bottom;  // of the dropper while it was in the field, at least
        bool breaks;
    };
    // The machine stands at x 0 +- 15, y -42.1 +- 1.4; the floor at -50.5.
    const Case cases[] = {
        {"machine, no ball in play", 5, false, false, -40.7f - 2.5f, false},
        {"machine with a ball in play", 5, true, false, -40.7f - 2.5f, true},
        {"beside the machine onto the net", 0, false, true, -49.0f, false},
    };
    for (const Case& c : cases) {
        g_playField.Clear();
        // The machine is global and Clear empties only the field, so what the last case did to it
        // is undone here.
        g_machine.breaking_apart = 0;
        g_machine.weapon = WeaponKind::Gun;
        // The longest run is 200 steps or 4 s, so a net of 100 s cannot run out by itself and a
        // timer at zero would mean the dropper had ended it.
        g_machine.net_timer = c.net ? 100.0f : 0.0f;
        if (c.ball) {
            g_ballManager.AddBall({0, 1, 0}, {-40, 0, 0}, false);
        }
        Block* dropper = Add(c.column, 8, 0, 33);
        float bottom = dropper->position.y;
        for (int k = 0; k < 200 && InField(dropper); ++k) {
            // Taken before each step, so after the loop it holds the last bottom seen while the
            // dropper was still in the field.
            bottom = dropper->position.y - 3.0f;
            Run(1);
        }
        EXPECT_FALSE(InField(dropper)) << c.what;
        EXPECT_GT(bottom, c.lowest_bottom) << c.what;
        EXPECT_EQ(g_machine.breaking_apart != 0, c.breaks) << c.what;
        EXPECT_EQ(g_ballManager.ball_count, 0) << c.what;
        EXPECT_EQ(g_machine.weapon, c.breaks ? WeaponKind::None : WeaponKind::Gun) << c.what;
        EXPECT_EQ(g_machine.net_timer > 0.0f, c.net && !c.breaks) << c.what;
        g_ballManager.RemoveAllBalls();
    }
}

// A landed dropper is not finished: once its support has gone it starts down again. Thirty steps
// are ample for the three rows, which take about five steps each, and the exact height shows that
// landing snaps it to the row's centre.
TEST_F(MotionTest, DropperLandsOnABlockThatFallsAway) {
    Block* dropper = Add(5, 0, 0, 33);
    Block* below = Add(5, 4);
    Run(30);
    EXPECT_EQ(dropper->Row(), 3);
    EXPECT_EQ(dropper->position.y, 51.0f - 18.0f);
    EXPECT_EQ(dropper->active, 0);
    below->hits = 0;
    // Called directly so that the cell below is already empty when the next step looks at it.
    g_playField.RemoveDestroyedBlock();
    Run(1);
    EXPECT_EQ(dropper->active, 1);
    EXPECT_EQ(dropper->Row(), 4);
}

// At 3.6 units per step, and with 0.1 behind it, the slider stands at 3.7, 7.3 and 10.9 after
// three steps. The fourth would reach 14.5, so it is stopped at 12. From an outer column it meets
// the wall on the way and is destroyed.
TEST_F(MotionTest, StruckSliderSlidesOneCellOrLeavesAtTheWall) {
    struct Case {
        int column;
        float dir;
        bool destroyed;
    };
    const Case cases[] = {{4, -1, false}, {4, 1, false}, {0, -1, true}, {9, 1, true}};
    for (const Case& c : cases) {
        g_playField.Clear();
        Block* slider = Add(c.column, 1, 0, 32, c.dir < 0 ? 80 : 81);
        // As the ball leaves it: sliding, 0.1 on its way and its cell already the next one.
        slider->active = 1;
        slider->move_dir = {c.dir, 0, 0};
        slider->slide_offset = 0.1f * c.dir;
        slider->position.x += slider->slide_offset;
        // The 10 is taken from the old cell before the cell changes and added to the new one
        // after. In any other order the old cell would stay occupied for good.
        AddToBlockCells(*slider, -10);
        slider->cell.x += c.dir;
        AddToBlockCells(*slider, 10);
        Run(3);
        EXPECT_EQ(InField(slider), !c.destroyed) << c.column << " " << c.dir;
        if (c.destroyed) {
            EXPECT_EQ(GridTotal(), 0);
            // The slider has been removed, so nothing below may read it.
            continue;
        }
        EXPECT_EQ(slider->active, 1) << "12 units at 180 per second take four steps";
        Run(1);
        EXPECT_EQ(slider->active, 0);
        EXPECT_EQ(slider->position.x, CellCentre(static_cast<float>(c.column) + c.dir, 1, 0).x);
        EXPECT_EQ(slider->slide_offset, 0.0f);
    }
}

// With no partner in its row the switch starts at once, type 84 to the right. The score is 100
// each for the two blocks it hits and for the switch itself, and the 20 left in the grid belongs
// to the two blocks outside its row and layer.
TEST_F(MotionTest, PushedSwitchClearsItsRowAndLeavesAtTheWall) {
    Block* pushed = Add(5, 0, 0, 34, 84);
    pushed->active = 1;
    Block* first = Add(7, 0);
    Block* second = Add(9, 0);
    Block* other_row = Add(8, 1);
    Block* nearer = Add(8, 0, 1);  // in front of the plane of play
    g_playField.ToggleSwitchRow(*pushed);
    ASSERT_EQ(pushed->move_dir.x, 1.0f);
    int steps = 0;
    while (InField(pushed) && steps < 100) {
        Run(1);
        ++steps;
        if (InField(pushed)) {
            // The switch gives up its grid cell once it has slid a whole cell of 12 units, though
            // it goes on moving and destroying blocks.
            EXPECT_EQ(pushed->in_grid != 0, std::fabs(pushed->slide_offset) < 12.0f);
        }
    }
    EXPECT_FALSE(InField(pushed));
    EXPECT_FALSE(InField(first));
    EXPECT_FALSE(InField(second));
    EXPECT_TRUE(InField(other_row));
    EXPECT_TRUE(InField(nearer));
    EXPECT_EQ(GridTotal(), 20);
    EXPECT_EQ(g_currentGame.score, 300);
}

// Type 83 goes left and type 84 right. A struck switch waits as long as a switch of the other type
// in its row is inactive; with none there it starts alone. A destroyed one does not start and only
// sends off its active partners.
TEST_F(MotionTest, ToggleSwitchRowStartsPartners) {
    struct Case {
        const char* what;
        int struck_hits;
        bool struck_active;
        int other_type;
        bool other_active;
        int other_row;
        float struck_dir;  // move_dir.x afterwards
        float other_dir;
    };
    const Case cases[] = {
        {"active partner: both start", 1, true, 84, true, 0, -1, 1},
        {"partner still off: nothing starts", 1, true, 84, false, 0, 0, 0},
        {"same type is no partner", 1, true, 83, true, 0, -1, 0},
        {"partner in another row", 1, true, 84, true, 1, -1, 0},
        {"destroyed struck switch starts the others", 0, false, 84, true, 0, 0, 1},
    };
    for (const Case& c : cases) {
        g_playField.Clear();
        Block* struck = Add(2, 0, 0, 34, 83);
        struck->hits = c.struck_hits;
        struck->active = c.struck_active ? 1 : 0;
        Block* other = Add(7, c.other_row, 0, 34, c.other_type);
        other->active = c.other_active ? 1 : 0;
        g_playField.ToggleSwitchRow(*struck);
        EXPECT_EQ(struck->move_dir.x, c.struck_dir) << c.what;
        EXPECT_EQ(other->move_dir.x, c.other_dir) << c.what;
    }
}

// The result is nonzero when something is in the way. Only shapes 32 and 34 destroy what they
// meet, setting both hits and collidable to 0; for other movers the caller just learns that the
// way is blocked. The offset of 0.1 makes sideways neighbours, whose centres are 12 apart, really
// overlap.
TEST_F(MotionTest, CollideMovingBlock) {
    struct Case {
        const char* what;
        int mover_shape;
        bool sideways;
        float dir;
        int other_column, other_row, other_layer;
        int result;
        int other_hits;  // afterwards
    };
    // The mover stands in column 4, row 4, 0.1 on its way.
    const Case cases[] = {
        {"ordinary mover is stopped", 0, true, 1, 5, 4, 0, 1, 1},
        {"moving left", 0, true, -1, 3, 4, 0, 1, 1},
        {"behind it", 0, true, 1, 3, 4, 0, 0, 1},
        {"another row", 0, true, 1, 5, 5, 0, 0, 1},
        {"another layer", 0, true, 1, 5, 4, 1, 0, 1},
        {"slider destroys", 32, true, 1, 5, 4, 0, 1, 0},
        {"switch destroys", 34, true, -1, 3, 4, 0, 1, 0},
        {"pushers ignore other layers", 34, true, 1, 5, 4, 1, 0, 1},
        {"one cell away", 32, true, 1, 6, 4, 0, 0, 1},
        {"downward: block below", 33, false, 0, 4, 5, 0, 1, 1},
        {"downward: next column", 33, false, 0, 5, 5, 0, 0, 1},
        {"downward: two rows below", 33, false, 0, 4, 6, 0, 0, 1},
    };
    for (const Case& c : cases) {
        g_playField.Clear();
        Block* mover = Add(4, 4, 0, c.mover_shape);
        mover->move_dir = {c.dir, 0, 0};
        mover->position.x += 0.1f * c.dir;
        Block* other = Add(c.other_column, c.other_row, c.other_layer);
        EXPECT_EQ(g_playField.CollideMovingBlock(*mover, c.sideways), c.result) << c.what;
        EXPECT_EQ(other->hits, c.other_hits) << c.what;
        EXPECT_EQ(other->collidable > 0.0f, c.other_hits != 0) << c.what;
    }
}

// The call can destroy the very block passed to it, so a caller must look at the mover's hits
// before moving it on. The explosive block at column 6 is lit but not counted, which is why the
// result is 3 and not 4.
TEST_F(MotionTest, PusherIntoAnExplosiveBlockCountsItsBlast) {
    Block* slider = Add(4, 4, 0, 32);
    slider->move_dir = {1, 0, 0};
    slider->position.x += 0.1f;
    Block* explosive = Add(5, 4, 0, 20);
    Block* below = Add(5, 5);
    Block* explosive_beyond = Add(6, 4, 0, 21);
    Block* in_front = Add(5, 4, 1);  // the pushers' blast spares the cell in front
    // The explosive block, the one below it and the slider itself, which stands beside it.
    EXPECT_EQ(g_playField.CollideMovingBlock(*slider, true), 3);
    EXPECT_EQ(explosive->hits, 0);
    EXPECT_EQ(below->hits, 0);
    EXPECT_EQ(slider->hits, 0);
    EXPECT_EQ(explosive_beyond->hits, 0);
    EXPECT_GT(explosive_beyond->collidable, 0.0f) << "its fuse burns later";
    EXPECT_EQ(in_front->hits, 1);
}

// A large block stays in the list for a step after it is destroyed. It must not hold up a dropper
// during that time, so hits decides and not its presence.
TEST_F(MotionTest, DestroyedLargeBlockIsOnlySkippedWhenDestroyed) {
    Block* mover = Add(2, 4, 0, 33);
    Block* large = Add(1, 5, 0, 0, 0, 12, 6);  // two columns, two rows
    EXPECT_EQ(g_playField.CollideMovingBlock(*mover, false), 1) << "its second column is below";
    large->hits = 0;
    EXPECT_EQ(g_playField.CollideMovingBlock(*mover, false), 0);
}

}  // namespace
