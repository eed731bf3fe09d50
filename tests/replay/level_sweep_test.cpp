#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "../../bench/level_sweep/level_sweep.h"
#include "play/world/level_file.h"

namespace {

// Small levels the pilot must clear: blocks in the corners (reached only at an angle), a row right
// above the machine's start, and blocks that take two hits.
class LevelSweepTest : public ::testing::Test {
public:
    void SetUp() override {
        char pattern[] = "/tmp/korvalinth-sweep-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root = pattern;
        WriteLevel(1, {{0, 0}, {6, 0}, {0, 1}, {6, 1}}, 0);
        WriteLevel(2, {{2, 3}, {3, 3}, {4, 3}}, 0);
        WriteLevel(3, {{1, 2}, {5, 2}, {3, 0}}, 6);
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    void WriteLevel(int number, std::initializer_list<std::pair<std::uint32_t, std::uint32_t>> cells,
                    std::uint32_t type) {
        LevelFile file;
        file.header.columns = 7;
        file.header.rows = 5;
        file.header.layers = 1;
        file.has_movement = true;
        for (const auto& [column, row] : cells) {
            LevelFileBlock block;
            block.column = column;
            block.row = row;
            block.type_word = type;
            block.colour = 0xFF20C040u;
            file.blocks.push_back(block);
        }
        file.header.block_count = static_cast<std::int32_t>(file.blocks.size());
        const std::vector<std::uint8_t> bytes = EncodeLevelFile(file);
        const std::string path = root + "/level_" + std::to_string(number) + ".bbl";
        ASSERT_TRUE(os::WriteFileAtomic(path.c_str(), bytes.data(), bytes.size()));
    }

    std::string root;
};

TEST_F(LevelSweepTest, ThePilotClearsSmallLevels) {
    for (int level = 1; level <= 3; ++level) {
        const replay::LevelResult r = replay::SweepLevel(KORVALINTH_GAME_DIR, 1, level, 6000, false, root);
        EXPECT_TRUE(r.error.empty()) << r.error;
        EXPECT_TRUE(r.cleared) << replay::DescribeResult(r);
        EXPECT_GT(r.score, 0);
        EXPECT_EQ(r.lives_lost, 0) << "no device: lost balls are never removed";
    }
}

TEST_F(LevelSweepTest, ALevelWithDeviceReportsFrameTimesAndACapIsNotAClear) {
    // Five frames a second: each frame runs ten fixed steps, so the device draws few frames.
    const replay::LevelResult r = replay::SweepLevel(KORVALINTH_GAME_DIR, 1, 2, 30, true, root, 5.0);
    ASSERT_TRUE(r.error.empty()) << r.error;
    EXPECT_LE(r.frames, 30);
    EXPECT_GT(r.times.mean, 0.0);
    EXPECT_GE(r.times.p95, r.times.mean * 0.5);
    EXPECT_NE(replay::DescribeResult(r).find("frame ms mean"), std::string::npos);

    const replay::LevelResult capped = replay::SweepLevel(KORVALINTH_GAME_DIR, 1, 1, 50, false, root);
    EXPECT_FALSE(capped.cleared);
    EXPECT_EQ(capped.frames, 50);
    EXPECT_NE(replay::DescribeResult(capped).find("NOT CLEARED"), std::string::npos);
}

}  // namespace
