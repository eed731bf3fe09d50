#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "../world/behaviour_fixture.h"
#include "play/gameplay/explosion.h"
#include "play/gameplay/shot_targets.h"

namespace {

class ShotTargetsTest : public BehaviourTest {
protected:
    void TearDown() override {
        g_explosions.Clear();
        BehaviourTest::TearDown();
    }

    // Four layers of the 10 x 10 field: 400 blocks, a tenth of them two columns wide.
    void Fill() {
        for (int layer = 0; layer < 4; ++layer) {
            for (int row = 0; row < 10; ++row) {
                for (int column = 0; column < 10; ++column) {
                    const bool wide = (row + layer) % 10 == 0 && column % 2 == 0;
                    Add(column, row, layer, 0, 0, wide ? 12.0f : 6.0f);
                    column += wide ? 1 : 0;
                }
            }
        }
    }
    // Destroys every `stride`-th block, at most `count`, and removes them.
    static void RemoveEvery(int stride, int count) {
        int marked = 0;
        int k = 0;
        for (ListNode<Block>* node = g_playField.blocks.head; node != nullptr && marked < count;
             node = node->next, ++k) {
            if (k % stride == 0) {
                node->value->hits = 0;
                node->value->collidable = 0.0f;  // a wide block waits for it
                ++marked;
            }
        }
        for (int n = 0; n < marked; ++n) {
            g_playField.RemoveDestroyedBlock();
        }
    }
    // The entries of live blocks, in order, as plain values.
    static std::vector<std::vector<float>> Live(const std::vector<ShotTarget>& targets) {
        std::vector<std::vector<float>> live;
        for (const ShotTarget& t : targets) {
            if (t.block != nullptr) {
                live.push_back({static_cast<float>(reinterpret_cast<std::uintptr_t>(t.block) % 1000003), t.x,
                                t.y, t.z, t.left, t.right, t.bottom, t.top, t.back, t.hy,
                                static_cast<float>(t.column), static_cast<float>(t.row),
                                static_cast<float>(t.layer), static_cast<float>(t.columns)});
            }
        }
        return live;
    }
    static void ExpectSameAsAFreshCopy(ShotTargets& kept) {
        ShotTargets fresh;
        EXPECT_EQ(Live(kept.All(g_playField)), Live(fresh.All(g_playField)));
        EXPECT_EQ(Live(kept.LayerZero(g_playField)), Live(fresh.LayerZero(g_playField)));
    }
};

TEST_F(ShotTargetsTest, AKeptCopyFollowsRemovalsMovesAndAdditions) {
    Fill();
    ShotTargets kept;
    ASSERT_EQ(kept.All(g_playField).size(), static_cast<std::size_t>(g_playField.block_count));
    // A few removals leave dead entries, many make the copy compact itself, and more than the field's
    // log holds make it start afresh.
    const struct { int stride, count; } kRemovals[] = {{7, 1}, {7, 5}, {3, 30}, {2, 60}, {1, 260}};
    for (const auto& removal : kRemovals) {
        SCOPED_TRACE(removal.count);
        const int before = g_playField.block_count;
        RemoveEvery(removal.stride, removal.count);
        ASSERT_EQ(g_playField.block_count, before - removal.count);
        ExpectSameAsAFreshCopy(kept);
    }
    // A block that moves on its own in the blocks' step, and blocks that come after a clearing, which
    // may take the addresses of the removed ones.
    Block* mover = Add(0, 9, 0);
    mover->moving = 1;
    mover->move_dir = {1.0f, 0.0f, 0.0f};
    mover->fall_speed = 12.0f;
    ExpectSameAsAFreshCopy(kept);
    Run(3);
    ExpectSameAsAFreshCopy(kept);
    g_playField.Clear();
    Fill();
    ExpectSameAsAFreshCopy(kept);
}

}  // namespace
