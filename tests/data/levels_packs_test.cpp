// The level packs the generator writes into the game's folder: numbering, file layout, the rules of
// the level format, fair play, and that the packs together show every kind of block.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "../../tools/datagen/levels_rules.h"

namespace {

namespace fs = std::filesystem;

struct FileBlock {
    int column, row, layer, type, bonus_slot;
    std::uint32_t colour, texture;
    int movement;
};

struct FileLevel {
    std::string name;
    int columns = 0, rows = 0, layers = 0, texture_set = 0, background = 0;
    std::vector<FileBlock> blocks;
};

std::vector<std::uint8_t> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

fs::path PackFolder(int pack) {
    return fs::path(KORVALINTH_GAME_DIR) / ("LevelPack_" + std::to_string(pack)) / "levels";
}

// Reads a level file as the game does, failing the test on a file whose length does not match the
// block count of its header (the generator always writes the movement array).
bool ReadLevel(const fs::path& path, FileLevel* level) {
    const std::vector<std::uint8_t> bytes = ReadFile(path);
    level->name = path.parent_path().parent_path().filename().string() + "/" + path.filename().string();
    if (bytes.size() < 20 || bytes.size() % 4 != 0) {
        ADD_FAILURE() << level->name << ": " << bytes.size() << " bytes";
        return false;
    }
    std::vector<std::uint32_t> words(bytes.size() / 4);
    for (std::size_t i = 0; i < words.size(); ++i) {
        words[i] = bytes[4 * i] | bytes[4 * i + 1] << 8 | bytes[4 * i + 2] << 16 |
                   static_cast<std::uint32_t>(bytes[4 * i + 3]) << 24;
    }
    const std::size_t n = words[3];
    if (words.size() != 5 + 7 * n) {
        ADD_FAILURE() << level->name << ": " << words.size() << " words for " << n << " blocks";
        return false;
    }
    level->columns = static_cast<int>(words[0]);
    level->rows = static_cast<int>(words[1]);
    level->layers = static_cast<int>(words[2]);
    level->texture_set = static_cast<int>(words[4] & 0xFFFF);
    level->background = static_cast<int>(words[4] >> 16);
    for (std::size_t i = 0; i < n; ++i) {
        level->blocks.push_back({static_cast<int>(words[5 + i]), static_cast<int>(words[5 + n + i]),
                                 static_cast<int>(words[5 + 2 * n + i]),
                                 static_cast<int>(words[5 + 3 * n + i] & 0xFFFF),
                                 static_cast<int>(words[5 + 3 * n + i] >> 16), words[5 + 4 * n + i],
                                 words[5 + 5 * n + i], static_cast<int>(words[5 + 6 * n + i])});
    }
    return true;
}

std::vector<FileLevel> ReadPack(int pack) {
    std::vector<FileLevel> levels;
    for (int number = 1;; ++number) {
        const fs::path path = PackFolder(pack) / ("level_" + std::to_string(number) + ".bbl");
        if (!fs::exists(path)) {
            break;
        }
        FileLevel level;
        if (ReadLevel(path, &level)) {
            levels.push_back(level);
        }
    }
    return levels;
}

// Width and height from a JPEG's frame header, or 0 x 0 when there is none.
std::pair<int, int> JpegSize(const std::vector<std::uint8_t>& b) {
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) {
        return {0, 0};
    }
    std::size_t i = 2;
    while (i + 9 < b.size() && b[i] == 0xFF) {
        const std::uint8_t marker = b[i + 1];
        const std::size_t length = static_cast<std::size_t>(b[i + 2] << 8 | b[i + 3]);
        if (marker >= 0xC0 && marker <= 0xC2) {
            return {b[i + 7] << 8 | b[i + 8], b[i + 5] << 8 | b[i + 6]};
        }
        i += 2 + length;
    }
    return {0, 0};
}

TEST(LevelPacks, EachPackIsNumberedFromOneWithoutGaps) {
    for (int pack = 1; pack <= 4; ++pack) {
        SCOPED_TRACE("pack " + std::to_string(pack));
        std::set<std::string> found;
        for (const auto& entry : fs::directory_iterator(PackFolder(pack))) {
            if (entry.path().extension() == ".bbl") {
                found.insert(entry.path().filename().string());
            }
        }
        ASSERT_GE(found.size(), 25u);
        // The game counts "*.bbl" files and loads "level_%i.bbl" up to that count.
        for (std::size_t number = 1; number <= found.size(); ++number) {
            EXPECT_TRUE(found.count("level_" + std::to_string(number) + ".bbl")) << "level_" << number;
        }
    }
}

TEST(LevelPacks, EveryLevelKeepsTheFormatAndCanBeCleared) {
    for (int pack = 1; pack <= 4; ++pack) {
        for (const FileLevel& level : ReadPack(pack)) {
            SCOPED_TRACE(level.name);
            auto in = [](int v, int lo, int hi) { return v >= lo && v <= hi; };
            EXPECT_TRUE(in(level.columns, 10, 20) && in(level.rows, 10, 20) && in(level.layers, 10, 20));
            EXPECT_TRUE(in(level.texture_set, 0, 15)) << level.texture_set;
            EXPECT_TRUE(in(level.background, 0, 10)) << level.background;
            std::set<std::tuple<int, int, int>> taken;
            std::vector<datagen::PlacedBlock> placed;
            bool breakable = false;
            bool seen_translucent = false;
            for (const FileBlock& b : level.blocks) {
                datagen::BlockSpan span;
                ASSERT_TRUE(datagen::FindBlockSpan(b.type, &span)) << "type " << b.type;
                ASSERT_TRUE(b.column >= 0 && b.row >= 0 && b.layer >= 0 &&
                            b.column + span.columns <= level.columns && b.row + span.rows <= level.rows &&
                            b.layer + span.layers <= level.layers)
                    << "block at " << b.column << "," << b.row << "," << b.layer;
                for (int l = b.layer; l < b.layer + span.layers; ++l) {
                    for (int r = b.row; r < b.row + span.rows; ++r) {
                        for (int c = b.column; c < b.column + span.columns; ++c) {
                            EXPECT_TRUE(taken.insert({c, r, l}).second)
                                << "two blocks in " << c << "," << r << "," << l;
                        }
                    }
                }
                EXPECT_TRUE(in(b.bonus_slot, 0, 29)) << b.bonus_slot;
                const int alpha = static_cast<int>(b.colour >> 24);
                EXPECT_TRUE(alpha == 0 || alpha == 0x78 || alpha == 0xFF) << std::hex << b.colour;
                const int cell_x = static_cast<int>(b.texture >> 16);
                const int cell_y = static_cast<int>(b.texture & 0xFFFF);
                EXPECT_TRUE((in(cell_x, 0, 7) || cell_x == 86 || cell_x == 87) &&
                            (in(cell_y, 0, 7) || in(cell_y, 100, 107)))
                    << std::hex << b.texture;
                EXPECT_TRUE(in(b.movement, 9, 11)) << b.movement;
                if (b.movement != 10) {
                    EXPECT_TRUE(span.columns == 1 && span.rows == 1 && span.layers == 1)
                        << "a large block cannot move";
                }
                // Opaque blocks first, as the game's own editor writes them, so glass is drawn last.
                const bool opaque = b.colour >= 0x88FFFFFFu;
                EXPECT_FALSE(opaque && seen_translucent) << "opaque block after a see-through one";
                seen_translucent = seen_translucent || !opaque;
                breakable = breakable || !datagen::IsPermanentBlock(b.type);
                placed.push_back({b.column, b.row, b.layer, b.type});
            }
            EXPECT_TRUE(breakable);
            EXPECT_TRUE(datagen::FindUnreachableBlocks(level.columns, level.rows, placed).empty());
            EXPECT_TRUE(datagen::FindFallingDroppers(level.columns, level.rows, placed).empty());
        }
    }
}

TEST(LevelPacks, TogetherTheyShowEveryKindOfBlockTextureSetBackgroundAndBonus) {
    std::set<std::string> kinds;
    std::set<int> texture_sets, backgrounds, bonuses;
    for (int pack = 1; pack <= 4; ++pack) {
        for (const FileLevel& level : ReadPack(pack)) {
            texture_sets.insert(level.texture_set);
            backgrounds.insert(level.background);
            for (const FileBlock& b : level.blocks) {
                const int t = b.type;
                const std::uint32_t alpha = b.colour >> 24;
                if (b.bonus_slot > 0)
                    bonuses.insert(b.bonus_slot - 1);
                if (t == 6 || t == 29)
                    kinds.insert("two hits");
                if (t == 59 || t == 60 || t == 66)
                    kinds.insert("three hits");
                if (t == 58 || t == 66)
                    kinds.insert("smoke");
                if (alpha == 0)
                    kinds.insert("invisible");
                if (alpha == 0x78)
                    kinds.insert("see-through");
                if (t == 61 || t == 62)
                    kinds.insert("explosive");
                if (b.movement == 9)
                    kinds.insert("moving left");
                if (b.movement == 11)
                    kinds.insert("moving right");
                if (t == 80)
                    kinds.insert("slider left");
                if (t == 81)
                    kinds.insert("slider right");
                if (t == 83)
                    kinds.insert("switch left");
                if (t == 84)
                    kinds.insert("switch right");
                if (t == 82)
                    kinds.insert("dropper");
                if (t == 164)
                    kinds.insert("generator");
                if (b.texture >> 16 == 87)
                    kinds.insert("water");
                if (t == 63)
                    kinds.insert("indestructible");
                if (t == 14 || t == 100 || t == 151)
                    kinds.insert("spinning");
                if (t == 15)
                    kinds.insert("swinging");
                if (b.layer > 0)
                    kinds.insert("falling");
            }
        }
    }
    const std::set<std::string> all = {"two hits",    "three hits",   "smoke",       "invisible",
                                       "see-through", "explosive",    "moving left", "moving right",
                                       "slider left", "slider right", "switch left", "switch right",
                                       "dropper",     "generator",    "water",       "indestructible",
                                       "spinning",    "swinging",     "falling"};
    std::vector<std::string> missing;
    std::set_difference(all.begin(), all.end(), kinds.begin(), kinds.end(), std::back_inserter(missing));
    EXPECT_TRUE(missing.empty()) << "missing " << ::testing::PrintToString(missing);
    EXPECT_EQ(texture_sets.size(), 16u);
    EXPECT_EQ(backgrounds.size(), 11u);
    EXPECT_EQ(bonuses.size(), 29u);
}

TEST(LevelPacks, EachPackHasFivePagePicturesOfTwentyThumbnails) {
    for (int pack = 1; pack <= 4; ++pack) {
        for (int page = 1; page <= 5; ++page) {
            const fs::path path = PackFolder(pack) / ("levels_" + std::to_string(page) + ".jpg");
            SCOPED_TRACE(path.string());
            // Four columns and five rows of 120 x 90 cells, loaded at their file size.
            EXPECT_EQ(JpegSize(ReadFile(path)), std::make_pair(480, 450));
        }
    }
}

}  // namespace
