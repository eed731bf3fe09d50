// Fuses and blasts of destroyed explosive blocks, and destroyed blocks larger than one cell.
#include <vector>

#include "behaviour_fixture.h"

namespace {

using BlastTest = BehaviourTest;

// Each explosion only lights the next block, so the gaps between removals measure the fuse. At
// 0.02 s per step a fuse of 0.2 s takes 10 steps, or 11 with rounding, and five in a row are over
// by step 55, well within the 100 steps run here.
TEST_F(BlastTest, ChainGoesOffOneBlockPerFuse) {
    std::vector<Block*> chain;
    for (int column = 0; column < 5; ++column) {
        chain.push_back(Add(column, 2, 0, column % 2 == 0 ? 20 : 21));
    }
    chain[0]->hits = 0;  // struck by a shot: its fuse of 0.2 s burns
    // -1 marks a block still in the field. One that never goes keeps it and fails the checks after
    // the loop.
    std::vector<int> gone_at(chain.size(), -1);
    for (int step = 1; step <= 100; ++step) {
        Run(1);
        for (std::size_t k = 0; k < chain.size(); ++k) {
            if (gone_at[k] < 0 && !InField(chain[k])) {
                gone_at[k] = step;
            }
        }
    }
    ASSERT_GE(gone_at[0], 10);
    ASSERT_LE(gone_at[0], 11);
    for (std::size_t k = 1; k < chain.size(); ++k) {
        EXPECT_EQ(gone_at[k] - gone_at[k - 1], gone_at[0]) << "block " << k;
    }
    EXPECT_EQ(GridTotal(), 0);
}

TEST_F(BlastTest, AtMostFiveExplodePerStep) {
    // The cells lie at least two apart, so no blast reaches another of these blocks and only the
    // limit per step decides what is left. The block at column 0, row 4 was added last and is the
    // one that has to wait.
    const int cells[6][2] = {{0, 0}, {2, 0}, {4, 0}, {6, 0}, {8, 0}, {0, 4}};
    for (const auto& cell : cells) {
        Block* b = Add(cell[0], cell[1], 0, 20);
        b->hits = 0;
        b->collidable = 0.0f;  // fuse spent
    }
    Run(1);
    EXPECT_EQ(g_playField.block_count, 1);
    EXPECT_EQ(g_playField.blocks.head->value->Column(), 0);
    EXPECT_EQ(g_playField.blocks.head->value->Row(), 4);
    Run(1);
    EXPECT_EQ(g_playField.block_count, 0);
}

TEST_F(BlastTest, BlastReachesTheFiveNeighbours) {
    Block* exploding = Add(4, 4, 0, 20);
    exploding->hits = 0;
    exploding->collidable = 0.0f;
    struct Case {
        const char* what;
        int column, row, layer;
        float hx;
        bool destroyed;
    };
    const Case cases[] = {
        {"above", 4, 3, 0, 6, true},      {"in front", 4, 4, 1, 6, true},
        {"right", 5, 4, 0, 6, true},      {"second column of a wide block, left", 2, 4, 0, 12, true},
        {"diagonal", 5, 5, 0, 6, false},  {"two in front", 4, 4, 2, 6, false},
        {"two right", 6, 4, 0, 6, false},
    };
    std::vector<Block*> blocks;
    for (const Case& c : cases) {
        blocks.push_back(Add(c.column, c.row, c.layer, 0, 0, c.hx));
    }
    // The neighbour below completes the five. Being explosive, it is lit by the blast and not
    // removed in the same step as the plain ones.
    Block* explosive_below = Add(4, 5, 0, 21);
    Run(1);
    for (std::size_t k = 0; k < blocks.size(); ++k) {
        EXPECT_EQ(InField(blocks[k]), !cases[k].destroyed) << cases[k].what;
    }
    EXPECT_FALSE(InField(exploding));
    ASSERT_TRUE(InField(explosive_below)) << "its own fuse starts burning";
    EXPECT_EQ(explosive_below->hits, 0);
    EXPECT_FLOAT_EQ(explosive_below->collidable, 0.2f);
}

// Losing the type 84 switch to the blast starts its active type 83 partner, which stands four
// columns away and is itself out of the blast's reach.
TEST_F(BlastTest, BlastedSwitchStartsItsRow) {
    Block* exploding = Add(4, 4, 0, 20);
    exploding->hits = 0;
    exploding->collidable = 0.0f;
    Block* blasted = Add(4, 3, 0, 34, 84);
    Block* waiting = Add(8, 3, 0, 34, 83);
    waiting->active = 1;
    Run(1);
    EXPECT_FALSE(InField(blasted));
    EXPECT_EQ(waiting->move_dir.x, -1.0f);
}

// A destroyed block of two columns by two rows stays in the list for one more step, hidden and no
// longer solid, so code that walks the blocks can still meet it with hits at 0.
TEST_F(BlastTest, LaserDestroyedLargeBlockIsHiddenThenRemoved) {
    Block* large = Add(2, 2, 0, 0, 0, 12, 6);
    large->hits = 0;  // a beam leaves collidable as it was
    const gfx::Vec3 where = large->position;
    Run(1);
    ASSERT_TRUE(InField(large));
    EXPECT_EQ(large->collidable, 0.0f);
    EXPECT_EQ(large->visible_when_destroyed, 0.0f);
    EXPECT_EQ(large->position, where);
    Run(1);
    EXPECT_FALSE(InField(large));
    EXPECT_EQ(GridTotal(), 0);
}

}  // namespace
