#include <gtest/gtest.h>

#include <vector>

#include "behaviour_fixture.h"
#include "play/gameplay/explosion.h"

namespace {

class BlockSubsetsTest : public BehaviourTest {
protected:
    void TearDown() override {
        g_explosions.Clear();
        BehaviourTest::TearDown();
    }
    Block* AddHidden(int column, int row, int layer, float hx = 6.0f, int type = 0) {
        Block* b = Add(column, row, layer, 0, type, hx);
        b->SetColour(0x00336699);
        return b;
    }
    // The rule over the whole field: a hidden block (not type 58 or 66) shows once every cell in front
    // of each of its cells is empty.
    static bool ShouldShow(const Block& b) {
        if (b.type == 58 || b.type == 66) {
            return false;
        }
        for (int i = 0; i < b.Columns(); ++i) {
            for (int k = b.Layer() + b.Layers(); k < OccupancyGrid::kSize; ++k) {
                if (SharedGrid().Get(b.Column() + i, b.Row(), k) != 0) {
                    return false;
                }
            }
        }
        return true;
    }
};

TEST_F(BlockSubsetsTest, HiddenBlocksShowExactlyWhenTheirFrontClears) {
    // A deep column with hidden blocks between plain ones, a wide hidden block half covered, and a
    // smoking block that never shows.
    std::vector<Block*> hidden = {AddHidden(2, 2, 0), AddHidden(2, 2, 1), AddHidden(2, 2, 3),
                                  AddHidden(5, 5, 0, 12.0f), AddHidden(0, 0, 0, 6.0f, 58)};
    hidden[1]->hits = 2;
    // The plain blocks go first, then the hidden ones in front of the deepest.
    const std::vector<Block*> removed = {Add(2, 2, 2), Add(2, 2, 4), Add(6, 5, 3),
                                         Add(0, 0, 1), hidden[2],    hidden[1]};
    g_playField.RemoveDestroyedBlock();  // nothing destroyed: only the reveal
    for (Block* b : removed) {
        const int layer = b->Layer();
        b->hits = 0;
        g_playField.RemoveDestroyedBlock();
        for (const Block* h : hidden) {
            if (InField(h)) {
                EXPECT_EQ(h->colour >> 24, ShouldShow(*h) ? 0x78u : 0x00u)
                    << "layer " << h->Layer() << " column " << h->Column() << " after the block at layer "
                    << layer;
            }
        }
        if (b == hidden[2]) {
            EXPECT_EQ(hidden[1]->hits, 1) << "a shown block with hits left has one";
        }
    }
    EXPECT_EQ(hidden[0]->colour, 0x78336699u);
    EXPECT_EQ(hidden[3]->colour, 0x78336699u);
    EXPECT_EQ(hidden[4]->colour, 0x00336699u);
    // A hidden block that comes later, behind nothing, shows at the next removal.
    Block* late = AddHidden(8, 8, 0);
    g_playField.RemoveDestroyedBlock();
    EXPECT_EQ(late->colour, 0x78336699u);
}

TEST_F(BlockSubsetsTest, BlocksThatComeOrGoActInTheStepAsTheyShould) {
    for (int column = 0; column < 10; ++column) {
        Add(column, 0, 0);
    }
    Block* fuse = Add(3, 3, 0, 20);  // explosive
    Run(1);
    Block* spinner = Add(5, 5, 0, 14);
    spinner->anim_speed = 2.0f;
    fuse->hits = 0;
    fuse->collidable = 0.01f;
    Run(1);
    EXPECT_FLOAT_EQ(spinner->spin_angle, 2.0f * kStep) << "a block added after a step spins in the next";
    EXPECT_FALSE(InField(fuse)) << "its fuse burned down and it went";
    Run(2);  // the exploded block is no longer walked
    EXPECT_FLOAT_EQ(spinner->spin_angle, 6.0f * kStep);
}

}  // namespace
