#pragma once
// A replay test on levels of its own: a temporary folder for the level files, removed at the end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../../bench/replay/replay_session.h"
#include "play/world/level_file.h"

class LevelFolderTest : public ::testing::Test {
public:
    void SetUp() override {
        std::string pattern = "/tmp/korvalinth-replay-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        os::SetMessageBoxesVisible(false);
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    // `file` as level 1 of the folder, its block count taken from its blocks.
    void WriteLevel(LevelFile& file) {
        file.header.block_count = static_cast<std::int32_t>(file.blocks.size());
        const std::vector<std::uint8_t> bytes = EncodeLevelFile(file);
        ASSERT_TRUE(os::WriteFileAtomic((root + "/level_1.bbl").c_str(), bytes.data(), bytes.size()));
    }

    std::string root;
};
