#include "editor_fixture.h"

namespace {

class SpreadTest : public EditorTest {
protected:
    // `n` blocks straight into the field, each with the given type and bonus.
    void AddBlocks(int n, int type = 0, int bonus = -1) {
        for (int i = 0; i < n; ++i) {
            Block* b = g_editorField.AddBlock(0, 0, 0);
            b->type = type;
            b->bonus = bonus;
        }
        editor().block_count = g_editorField.block_count;
    }
    void Count(int kind, int n) {
        editor().bonus_counts[kind] += n;
        editor().bonus_total += n;
    }
    static std::vector<int> Given() {
        std::vector<int> out;
        for (const Block* b : Blocks()) {
            out.push_back(b->bonus);
        }
        return out;
    }
    // The bonus kinds of the listed blocks, -1 elsewhere.
    static std::vector<int> Expect(std::size_t n, std::initializer_list<std::pair<int, int>> at) {
        std::vector<int> out(n, -1);
        for (const auto& [index, kind] : at) {
            out[static_cast<std::size_t>(index)] = kind;
        }
        return out;
    }
};

TEST_F(SpreadTest, PoolBonusesAreSpreadEvenlyInKindOrder) {
    AddBlocks(20);
    Count(0, 2);
    Count(5, 2);
    editor().SpreadPoolBonuses();
    EXPECT_EQ(Given(), Expect(20, {{0, 0}, {5, 5}, {10, 0}, {15, 5}}));
}

TEST_F(SpreadTest, LocalBonusesStayAndTakeTheirShareOfThePool) {
    AddBlocks(20);
    AddBlocks(1, 0, 29 + 3);
    Count(0, 2);
    Count(3, 1);
    Count(5, 2);
    editor().SpreadPoolBonuses();
    std::vector<int> expected = Expect(21, {{0, 0}, {4, 5}, {8, 0}, {12, 5}});
    expected[20] = 29 + 3;
    EXPECT_EQ(Given(), expected);
}

TEST_F(SpreadTest, IndestructibleBlocksAndGeneratorsTakeNoPoolBonus) {
    AddBlocks(1, 63, 29 + 2);  // its local bonus is not counted against the pool
    AddBlocks(1, 164, 7);
    AddBlocks(4);
    Count(2, 2);
    editor().SpreadPoolBonuses();
    EXPECT_EQ(Given(), (std::vector<int>{29 + 2, 7, 2, -1, 2, -1}));
}

TEST_F(SpreadTest, MorePoolThanEligibleBlocksGivesEachOneInTurn) {
    AddBlocks(3);
    AddBlocks(2, 0, 29 + 1);
    Count(1, 2);
    Count(4, 3);
    Count(9, 2);
    editor().SpreadPoolBonuses();
    EXPECT_EQ(Given(), (std::vector<int>{4, 9, 4, 29 + 1, 29 + 1}));
}

TEST_F(SpreadTest, PoolBonusesFromTheLastSaveAreSpreadAgain) {
    AddBlocks(4);
    Count(6, 1);
    editor().SpreadPoolBonuses();
    // The designer moves the pool bonus's count to another kind.
    editor().bonus_counts[6] = 0;
    editor().bonus_counts[8] = 1;
    editor().SpreadPoolBonuses();
    EXPECT_EQ(Given(), (std::vector<int>{8, -1, -1, -1}));
}

}  // namespace
