// The high-score file: where a new score goes, the byte form of names, and damaged files.
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "frontend/high_score_table.h"
#include "saved_folder_fixture.h"

namespace {

struct Row {
    std::string name;
    std::int32_t score;
};

// The file as the game writes it, optionally with extra values `tail` after the rows.
Bytes ScoresFile(const std::vector<Row>& rows) {
    Bytes b;
    for (const Row& row : rows) {
        SavedFolderTest::AppendInt32(b, -1);
        for (unsigned char c : row.name) {
            SavedFolderTest::AppendInt32(b, static_cast<signed char>(c));
        }
        SavedFolderTest::AppendInt32(b, -2);
        SavedFolderTest::AppendInt32(b, row.score);
    }
    return b;
}

std::vector<Row> TenRows() {
    return {{"Ada", 500}, {"Bo", 400},  {"Cy", 400},  {"Di", 300}, {"Ed", 250},
            {"Fay", 200}, {"Gus", 150}, {"Hal", 100}, {"Ivy", 50}, {"Jo", 20}};
}

std::vector<Row> TableRows() {
    std::vector<Row> rows;
    for (int r = 0; r < HighScoreTable::kRows; ++r) {
        rows.push_back({g_highScores.names[r], std::stoi(g_highScores.scores[r])});
    }
    return rows;
}

bool operator==(const Row& a, const Row& b) {
    return a.name == b.name && a.score == b.score;
}
void PrintTo(const Row& row, std::ostream* out) {
    *out << '"' << row.name << "\" " << row.score;
}

class HighScoreTest : public SavedFolderTest {};

TEST_F(HighScoreTest, ANewScoreGoesBelowEqualScoresAndTheLastRowDropsOut) {
    WriteFile("HighScores.dat", ScoresFile(TenRows()));
    ASSERT_TRUE(g_highScores.Load("HighScores.dat", 400));
    EXPECT_EQ(g_highScores.inserted_row, 3);
    std::vector<Row> expected = TenRows();
    expected.insert(expected.begin() + 3, Row{"", 400});
    expected.pop_back();
    EXPECT_EQ(TableRows(), expected);

    // The caller names the row and saves; the file reads back the same.
    std::strcpy(g_highScores.names[3], "Newt");
    ASSERT_TRUE(g_highScores.Save("HighScores.dat"));
    expected[3].name = "Newt";
    EXPECT_EQ(ReadFile("HighScores.dat"), ScoresFile(expected));
    EXPECT_FALSE(Exists("HighScores.dat.damaged"));
}

TEST_F(HighScoreTest, ScoresThatEnterNoRow) {
    WriteFile("HighScores.dat", ScoresFile(TenRows()));
    for (std::uint32_t score : {0u, 20u, 19u}) {
        SCOPED_TRACE(score);
        ASSERT_TRUE(g_highScores.Load("HighScores.dat", score));
        EXPECT_EQ(g_highScores.inserted_row, -1);
        EXPECT_EQ(TableRows(), TenRows());
    }
    // Compared unsigned: a stored negative score is beaten by none.
    std::vector<Row> rows = TenRows();
    rows[0].score = -5;
    WriteFile("HighScores.dat", ScoresFile(rows));
    g_highScores.Load("HighScores.dat", 1000);
    EXPECT_EQ(g_highScores.inserted_row, 1);
}

TEST_F(HighScoreTest, WithoutAFileRowsHoldTheDefaultNameAndANewScoreTakesTheTop) {
    std::strcpy(g_currentGame.high_score_texts[0], "Nobody");
    ASSERT_TRUE(g_highScores.Load("HighScores.dat", 0));
    EXPECT_EQ(g_highScores.inserted_row, -1);
    EXPECT_EQ(TableRows(), std::vector<Row>(10, Row{"Nobody", 0}));

    ASSERT_TRUE(g_highScores.Load("HighScores.dat", 77));
    EXPECT_EQ(g_highScores.inserted_row, 0);
    std::vector<Row> expected(10, Row{"Nobody", 0});
    expected[0] = {"", 77};
    EXPECT_EQ(TableRows(), expected);

    // A default name longer than a row's room is cut to fit.
    std::memset(g_currentGame.high_score_texts[0], 'n', sizeof g_currentGame.high_score_texts[0]);
    g_highScores.Load("HighScores.dat", 0);
    EXPECT_EQ(std::string(g_highScores.names[5]), std::string(99, 'n'));
}

TEST_F(HighScoreTest, NameCharactersKeepTheirCodesAndNoneSplitsARow) {
    std::vector<Row> rows = TenRows();
    rows[1].name = "\xC0\xDF\xA8z";  // Cyrillic capitals and the letter 168
    WriteFile("HighScores.dat", ScoresFile(rows));
    g_highScores.Load("HighScores.dat", 0);
    EXPECT_EQ(std::string(g_highScores.names[1]), rows[1].name);
    ASSERT_TRUE(g_highScores.Save("HighScores.dat"));
    const Bytes saved = ReadFile("HighScores.dat");
    EXPECT_EQ(saved, ScoresFile(rows));
    // 192 is stored as -64 (row 0 "Ada" takes 6 values, row 1 starts with -1).
    EXPECT_EQ(static_cast<std::int32_t>(saved[28] | saved[29] << 8 | saved[30] << 16 | saved[31] << 24), -64);

    // Codes 255 and 254 would read as a row start and a score start: they are saved as 223 and 222.
    std::strcpy(g_highScores.names[2], "a\xFF\xFE");
    ASSERT_TRUE(g_highScores.Save("HighScores.dat"));
    g_highScores.Load("HighScores.dat", 0);
    EXPECT_EQ(std::string(g_highScores.names[2]), "a\xDF\xDE");
    EXPECT_EQ(std::string(g_highScores.names[3]), "Di");
    EXPECT_FALSE(Exists("HighScores.dat.damaged"));
}

struct DamagedScores {
    const char* what;
    Bytes bytes;
    int inserted_row;  // for a new score of 60
    std::vector<Row> rows;
};

TEST_F(HighScoreTest, DamagedFilesGiveASaneTableAndAreKeptAsideAtTheNextSave) {
    const Bytes ten = ScoresFile(TenRows());
    Bytes before_first_row = {};
    for (std::int32_t v : {65, 66, -2, 9999}) {
        AppendInt32(before_first_row, v);
    }
    before_first_row.insert(before_first_row.end(), ten.begin(), ten.end());
    std::vector<Row> eleven_rows = TenRows();
    eleven_rows.push_back({"Kim", 10});
    std::vector<Row> long_name = TenRows();
    long_name[0].name = std::string(150, 'L');
    Bytes odd = ten;
    odd.push_back(0x7F);
    Bytes cut = ScoresFile({{"Ada", 500}, {"Bo", 40}});
    cut.resize(cut.size() - 2);  // into Bo's score

    std::vector<Row> after_insert = TenRows();
    after_insert.insert(after_insert.begin() + 8, Row{"", 60});
    after_insert.pop_back();
    std::vector<Row> long_name_rows = after_insert;
    long_name_rows[0].name = std::string(99, 'L');
    std::vector<Row> defaults(10, Row{"xxx", 0});
    std::vector<Row> empty_rows = defaults;
    empty_rows[0] = {"", 60};
    std::vector<Row> cut_rows = defaults;
    cut_rows[0] = {"Ada", 500};
    cut_rows[1] = {"", 60};  // the row whose score was cut counts as 0 and moves down
    cut_rows[2] = {"Bo", 0};

    // A row start changed to a space: the row is no longer merged into the one above.
    Bytes lost_start = ten;
    const std::size_t third_row = 4 * (6 + 5);  // after "Ada" 500 and "Bo" 400
    lost_start[third_row] = ' ';
    lost_start[third_row + 1] = lost_start[third_row + 2] = lost_start[third_row + 3] = 0;
    std::vector<Row> lost_start_rows = after_insert;
    lost_start_rows[2].name = " Cy";
    Bytes doubled_score_start = ten;
    SavedFolderTest::PutInt32(doubled_score_start, third_row, -2);
    // Names without scores: every row holds 0, which a new score beats.
    Bytes no_scores;
    for (const Row& row : TenRows()) {
        AppendInt32(no_scores, -1);
        for (unsigned char c : row.name) {
            AppendInt32(no_scores, c);
        }
        AppendInt32(no_scores, -2);
    }
    std::vector<Row> no_scores_rows = {{"", 60}};
    for (int r = 0; r < 9; ++r) {
        no_scores_rows.push_back({TenRows()[r].name, 0});
    }
    // Rows out of order are shown and saved best first, equal scores in their file order.
    std::vector<Row> reversed = TenRows();
    std::reverse(reversed.begin(), reversed.end());
    std::vector<Row> reversed_rows = after_insert;
    std::swap(reversed_rows[1], reversed_rows[2]);

    const DamagedScores cases[] = {
        {"a row start changed", lost_start, 8, lost_start_rows},
        {"a row start changed to a score start", doubled_score_start, 8, after_insert},
        {"names without scores", no_scores, 0, no_scores_rows},
        {"rows out of order", ScoresFile(reversed), 8, reversed_rows},
        {"values before the first row", before_first_row, 8, after_insert},
        {"eleven rows", ScoresFile(eleven_rows), 8, after_insert},
        {"a 150-character name", ScoresFile(long_name), 8, long_name_rows},
        {"odd length", odd, 8, after_insert},
        {"no bytes", {}, 0, empty_rows},
        {"cut inside a score", cut, 1, cut_rows},
    };
    for (const DamagedScores& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(Path("HighScores.dat.damaged"));
        WriteFile("HighScores.dat", c.bytes);
        ASSERT_TRUE(g_highScores.Load("HighScores.dat", 60));
        EXPECT_EQ(g_highScores.inserted_row, c.inserted_row);
        EXPECT_EQ(TableRows(), c.rows);
        ASSERT_TRUE(g_highScores.Save("HighScores.dat"));
        EXPECT_EQ(ReadFile("HighScores.dat.damaged"), c.bytes);
        // What was saved is sound: it loads as it stands and is not kept aside again.
        g_highScores.Load("HighScores.dat", 0);
        EXPECT_EQ(TableRows(), c.rows);
        std::filesystem::remove(Path("HighScores.dat.damaged"));
        ASSERT_TRUE(g_highScores.Save("HighScores.dat"));
        EXPECT_FALSE(Exists("HighScores.dat.damaged"));
    }
}

TEST_F(HighScoreTest, EachDamagedCopyTakesAFreeName) {
    for (const char* kept :
         {"HighScores.dat.damaged", "HighScores.dat.damaged.1", "HighScores.dat.damaged.2"}) {
        WriteFile("HighScores.dat", {1, 2, 3});
        g_highScores.Load("HighScores.dat", 0);
        ASSERT_TRUE(g_highScores.Save("HighScores.dat"));
        EXPECT_EQ(ReadFile(kept), (Bytes{1, 2, 3})) << kept;
    }
}

TEST_F(HighScoreTest, AFailedSaveReportsItAndLeavesTheOldFileWhole) {
    const Bytes old = ScoresFile(TenRows());
    WriteFile("HighScores.dat", old);
    g_highScores.Load("HighScores.dat", 1000);
    BlockWrites("HighScores.dat");
    EXPECT_FALSE(g_highScores.Save("HighScores.dat"));
    EXPECT_EQ(NewBoxes(), 1);
    EXPECT_STREQ(os::LastMessageBoxText(), "Could't save HighScores");
    EXPECT_EQ(ReadFile("HighScores.dat"), old);
    EXPECT_EQ(g_highScores.inserted_row, 0);  // the table in memory keeps the new row
}

}  // namespace
