// The generator run again over a working folder it wrote before: a file changed since (a level saved in the
// editor, an INI file edited by hand) is kept and named in one line; a file that is missing or still holds
// what the generator wrote is written; a file it never wrote is not touched.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "../../tools/datagen/output_record.h"
#include "generator_run.h"

namespace {

namespace fs = std::filesystem;
using generator_test::ReadBytes;
using generator_test::WriteBytes;

class GeneratorRerun : public ::testing::Test {
protected:
    // Starts from a copy of the build's working folder: the generator's own files and its record.
    void SetUp() override {
        fs::copy(KORVALINTH_GAME_DIR, root(),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        const fs::path record = fs::path(KORVALINTH_GAME_DIR) / datagen::kRecordName;
        ASSERT_TRUE(fs::exists(record)) << "the generator keeps no record of what it wrote";
        built_record_ = datagen::ParseRecord(ReadBytes(record));
        for (const char* file : {kLevel, kIni, kMissing, kStale}) {
            const std::string bytes = Built(file);
            if (built_record_[file] != datagen::ContentHash(bytes.data(), bytes.size())) {
                GTEST_SKIP() << file << " of the build's working folder was changed since it was written";
            }
        }
    }

    const fs::path& root() const { return folder_.path(); }
    static std::string Built(const char* file) { return ReadBytes(fs::path(KORVALINTH_GAME_DIR) / file); }
    std::string Now(const char* file) const { return ReadBytes(root() / file); }
    datagen::OutputRecord Record() const { return datagen::ParseRecord(Now(datagen::kRecordName)); }

    static constexpr const char* kLevel = "LevelPack_1/levels/level_3.bbl";
    static constexpr const char* kIni = "data/menu.ini";
    static constexpr const char* kMissing = "data/text.ini";
    static constexpr const char* kStale = "data/balls.ini";
    static constexpr const char* kAdded = "LevelPack_1/levels/level_26.bbl";

    generator_test::TempFolder folder_{"generator-rerun"};
    datagen::OutputRecord built_record_;
};

// The level's first block in another colour, as the editor saves it.
std::string EditedLevel(std::string bytes) {
    bytes[5 * 4 + 0] ^= 1;
    return bytes;
}

TEST_F(GeneratorRerun, KeepsChangedFilesAndWritesMissingAndUnchangedOnes) {
    const std::string level = EditedLevel(Now(kLevel));
    const std::string ini = Now(kIni) + "; a note of the level designer\n";
    WriteBytes(root() / kLevel, level);
    WriteBytes(root() / kIni, ini);
    WriteBytes(root() / kAdded, level);
    fs::remove(root() / kMissing);
    // As an older generator would have left it: other bytes, and on the record as written.
    const std::string older = "; balls of an older build\n";
    datagen::OutputRecord record = Record();
    record[kStale] = datagen::ContentHash(older.data(), older.size());
    WriteBytes(root() / kStale, older);
    WriteBytes(root() / datagen::kRecordName, datagen::FormatRecord(record));

    std::string output;
    ASSERT_EQ(generator_test::RunGenerator(root(), &output), 0) << output;

    EXPECT_TRUE(Now(kLevel) == level) << kLevel;
    EXPECT_TRUE(Now(kIni) == ini) << kIni;
    EXPECT_TRUE(Now(kAdded) == level) << kAdded;
    EXPECT_TRUE(Now(kMissing) == Built(kMissing)) << kMissing;
    EXPECT_TRUE(Now(kStale) == Built(kStale)) << kStale;
    for (const char* kept : {kLevel, kIni}) {
        EXPECT_NE(output.find(std::string("kept ") + kept + ":"), std::string::npos) << kept << "\n"
                                                                                     << output;
    }
    for (const char* written : {kMissing, kStale, kAdded}) {
        EXPECT_EQ(output.find(written), std::string::npos) << written << "\n" << output;
    }
    // The kept files stay on the record as written, so that the next run keeps them too.
    const datagen::OutputRecord after = Record();
    EXPECT_EQ(after.at(kLevel), built_record_.at(kLevel));
    EXPECT_EQ(after.at(kIni), built_record_.at(kIni));
    EXPECT_EQ(after.at(kStale), built_record_.at(kStale));
    EXPECT_EQ(after.count(kAdded), 0u);
}

// A folder written before the record existed: the build touches its stamp after every run, so a file
// changed after the stamp was changed by someone else, and one not changed since is the generator's.
TEST_F(GeneratorRerun, WithoutARecordFilesOlderThanTheBuildsStampAreTheGenerators) {
    fs::remove(root() / datagen::kRecordName);
    const fs::file_time_type stamp = fs::last_write_time(root() / ".stamp");
    const std::string level = EditedLevel(Now(kLevel));
    WriteBytes(root() / kLevel, level);
    fs::last_write_time(root() / kLevel, stamp + std::chrono::hours(1));
    WriteBytes(root() / kStale, "; balls of an older build\n");
    fs::last_write_time(root() / kStale, stamp - std::chrono::hours(1));

    std::string output;
    ASSERT_EQ(generator_test::RunGenerator(root(), &output), 0) << output;

    EXPECT_TRUE(Now(kLevel) == level) << kLevel;
    EXPECT_NE(output.find(std::string("kept ") + kLevel + ":"), std::string::npos) << output;
    EXPECT_TRUE(Now(kStale) == Built(kStale)) << kStale;
    const datagen::OutputRecord after = Record();
    EXPECT_EQ(after.count(kLevel), 0u);
    EXPECT_EQ(after.at(kStale), built_record_.at(kStale));
}

}  // namespace
