#include "editor_fixture.h"
#include "world/level_words.h"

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

TEST_F(SpreadTest, IndestructibleBlocksAndGeneratorsKeepTheirBonusesAndTakeNoPoolBonus) {
    AddBlocks(1, 63, 29 + 2);
    AddBlocks(1, 164, 7);
    AddBlocks(4);
    // Counted as the editor counts them: the two kept bonuses and one pool bonus of kind 2.
    Count(2, 2);
    Count(7, 1);
    editor().SpreadPoolBonuses();
    EXPECT_EQ(Given(), (std::vector<int>{29 + 2, 7, 2, -1, -1, -1}));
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

// Bonuses on blocks that take no pool bonus are part of the counts: saving again and again, or loading
// the saved file and saving it once more, gives the bytes of the first save and the same counts.
TEST_F(EditorTest, SavingAgainGivesTheSameFile) {
    const auto type_word = [](int type, int slot) { return static_cast<std::uint32_t>(type + 65536 * slot); };
    std::vector<TestBlockWords> blocks = {
        {.column = 0, .type_word = type_word(63, 29 + 2 + 1)},  // local bonus of kind 2
        {.column = 1, .type_word = type_word(164, 7 + 1)},      // pool bonus of kind 7
        {.column = 2, .type_word = type_word(63, 4 + 1)},       // pool bonus of kind 4
        {.column = 3, .type_word = type_word(0, 1 + 1)},        // pool bonus of kind 1
        {.column = 4, .type_word = type_word(0, 29 + 9 + 1)},   // local bonus of kind 9
    };
    for (std::uint32_t column = 5; column < 10; ++column) {
        blocks.push_back({.column = column});
    }
    const auto bonuses_in_file = [](const std::vector<std::uint8_t>& bytes) {
        LevelFile file;
        std::string error;
        EXPECT_TRUE(DecodeLevelFile(bytes.data(), bytes.size(), file, error)) << error;
        int n = 0;
        for (const LevelFileBlock& b : file.blocks) {
            n += (b.type_word >> 16) != 0 ? 1 : 0;
        }
        return n;
    };
    const std::vector<int> counts = [] {
        std::vector<int> c(kBonusKindCount, 0);
        c[1] = c[2] = c[4] = c[7] = c[9] = 1;
        return c;
    }();
    const auto shown = [] {
        return std::vector<int>(std::begin(editor().bonus_counts), std::end(editor().bonus_counts));
    };

    for (int saves : {1, 3, 6}) {
        SCOPED_TRACE(saves);
        WriteFile("level_1.bbl", LevelBytes(10, 10, 10, 0, blocks));
        editor().current_name = NoFileMarker();
        editor().NewLevel(0);
        ASSERT_EQ(editor().current_name, "level_1.bbl");
        ASSERT_EQ(shown(), counts);
        Tap(DIK_F8);
        const std::vector<std::uint8_t> once = ReadFile("level_1.bbl");
        Tap(DIK_F8, saves - 1);
        EXPECT_EQ(ReadFile("level_1.bbl"), once);
        EXPECT_EQ(bonuses_in_file(once), 5);
        EXPECT_EQ(shown(), counts);
        EXPECT_EQ(editor().bonus_total, 5);

        editor().NewLevel(0);
        EXPECT_EQ(shown(), counts);
        Tap(DIK_F8);
        EXPECT_EQ(ReadFile("level_1.bbl"), once);
    }
}

}  // namespace
