// The level-page pictures show the level files the folder holds: a level saved in the editor over a
// generated one, or under a new number, is painted as saved; a file the game cannot load is crossed out
// and named; a page picture edited by hand is kept. The generator reads a level file back as the game's
// own reader does.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../../tools/datagen/levels_read.h"
#include "../../tools/datagen/output_record.h"
#include "generator_run.h"
#include "platform/gfx/image.h"
#include "play/world/block.h"
#include "play/world/level_file.h"
#include "play/world/play_field.h"
#include "play/world/playfield_frame.h"
#include "state/level_size.h"

namespace {

namespace fs = std::filesystem;
using generator_test::ReadBytes;
using generator_test::WriteBytes;

std::string Bytes(const std::vector<std::uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

LevelFileBlock PlainBlock(std::uint32_t column, std::uint32_t row, std::uint32_t colour) {
    LevelFileBlock block;
    block.column = column;
    block.row = row;
    block.colour = colour;
    return block;
}

// Nine white blocks in a square on a 10 x 10 x 10 field under the first sky, which has no stars, so that
// the level looks the same in every slot of the pages.
std::string NineWhiteBlocks() {
    LevelFile file;
    file.header = {10, 10, 10, 9, 0};
    for (std::uint32_t i = 0; i < 9; ++i) {
        file.blocks.push_back(PlainBlock(3 + i % 3, 2 + i / 3, 0xFFFFFFFF));
    }
    return Bytes(EncodeLevelFile(file));
}

// One 120 x 90 cell of a page picture: level 20 (page - 1) + n is cell n - 1, stored in sheet column
// (n - 1) / 5 and row (n - 1) % 5.
struct Tile {
    std::vector<std::uint32_t> pixels;

    Tile(const fs::path& picture, int n) {
        gfx::Image image;
        std::string error;
        EXPECT_TRUE(gfx::LoadImageFile(picture.c_str(), &image, &error)) << picture << ": " << error;
        if (image.width != 480 || image.height != 450) {
            ADD_FAILURE() << picture << " is " << image.width << " x " << image.height;
            return;
        }
        const int left = (n - 1) / 5 * 120;
        const int top = (n - 1) % 5 * 90;
        for (int y = top; y < top + 90; ++y) {
            for (int x = left; x < left + 120; ++x) {
                pixels.push_back(image.pixels[static_cast<std::size_t>(y) * 480 + x]);
            }
        }
    }

    // Mean difference per colour channel, 0..255.
    double DifferenceFrom(const Tile& other) const {
        if (pixels.size() != other.pixels.size() || pixels.empty()) {
            return 255.0;
        }
        double sum = 0;
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            for (int shift = 0; shift < 24; shift += 8) {
                sum += std::abs(static_cast<int>(pixels[i] >> shift & 0xFF) -
                                static_cast<int>(other.pixels[i] >> shift & 0xFF));
            }
        }
        return sum / (3.0 * static_cast<double>(pixels.size()));
    }

    bool CrossedOut() const {
        if (pixels.empty()) {
            return false;
        }
        const std::uint32_t centre = pixels[45 * 120 + 60];
        return (centre >> 16 & 0xFF) > 150 && (centre >> 8 & 0xFF) < 90 && (centre & 0xFF) < 90;
    }
};

// Tiles painted from one level match within what JPEG leaves of them; different levels lie far apart.
constexpr double kSame = 3.0;
constexpr double kDifferent = 12.0;

class LevelPages : public ::testing::Test {
protected:
    // Starts from a copy of the build's working folder, whose files in use must be as the generator wrote
    // them.
    void SetUp() override {
        fs::copy(KORVALINTH_GAME_DIR, root(),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        const datagen::OutputRecord record =
            datagen::ParseRecord(ReadBytes(fs::path(KORVALINTH_GAME_DIR) / datagen::kRecordName));
        for (int pack = 1; pack <= 3; ++pack) {
            for (const char* file : {"level_1.bbl", "levels_1.jpg", "levels_2.jpg"}) {
                const std::string relative = Folder(pack) + file;
                const std::string bytes = ReadBytes(fs::path(KORVALINTH_GAME_DIR) / relative);
                const auto found = record.find(relative);
                if (found == record.end() ||
                    found->second != datagen::ContentHash(bytes.data(), bytes.size())) {
                    GTEST_SKIP() << relative
                                 << " of the build's working folder was changed since it was written";
                }
            }
        }
    }

    static std::string Folder(int pack) { return "LevelPack_" + std::to_string(pack) + "/levels/"; }
    const fs::path& root() const { return folder_.path(); }
    fs::path Page(int pack, int page) const {
        return root() / (Folder(pack) + "levels_" + std::to_string(page) + ".jpg");
    }

    generator_test::TempFolder folder_{"level-pages"};
};

TEST_F(LevelPages, ShowTheLevelFilesTheFolderHolds) {
    // Pack 1: level 1 saved over in the editor, and the same level saved as a new one, level 26.
    const Tile generated(Page(1, 1), 1);
    WriteBytes(root() / (Folder(1) + "level_1.bbl"), NineWhiteBlocks());
    WriteBytes(root() / (Folder(1) + "level_26.bbl"), NineWhiteBlocks());
    // Pack 2: level 1 cut short, and a new level 26 of no field at all.
    const std::string cut = ReadBytes(root() / (Folder(2) + "level_1.bbl")).substr(0, 100);
    WriteBytes(root() / (Folder(2) + "level_1.bbl"), cut);
    WriteBytes(root() / (Folder(2) + "level_26.bbl"), std::string(20, '\0'));
    // Pack 3: level 1 edited, and its page picture too.
    WriteBytes(root() / (Folder(3) + "level_1.bbl"), NineWhiteBlocks());
    const std::string drawn = ReadBytes(Page(3, 1)) + "by hand";
    WriteBytes(Page(3, 1), drawn);

    std::string output;
    ASSERT_EQ(generator_test::RunGenerator(root(), &output), 0) << output;

    const Tile edited(Page(1, 1), 1);
    const Tile added(Page(1, 2), 6);
    const Tile past_the_last(Page(1, 2), 7);
    EXPECT_GT(edited.DifferenceFrom(generated), kDifferent) << "level 1 still shows the generated level";
    EXPECT_LT(edited.DifferenceFrom(added), kSame) << "levels 1 and 26 hold the same level";
    EXPECT_GT(added.DifferenceFrom(past_the_last), kDifferent) << "level 26 shows no level";
    EXPECT_EQ(output.find(Folder(1) + "level_26.bbl"), std::string::npos) << output;

    EXPECT_TRUE(Tile(Page(2, 1), 1).CrossedOut());
    EXPECT_TRUE(Tile(Page(2, 2), 6).CrossedOut());
    EXPECT_FALSE(Tile(Page(2, 1), 2).CrossedOut());
    EXPECT_EQ(ReadBytes(root() / (Folder(2) + "level_1.bbl")), cut);
    // Each in the one line that names it.
    const struct {
        std::string name, says;
    } lines[] = {
        {"kept " + Folder(2) + "level_1.bbl:", "the game cannot load it: holds fewer blocks"},
        {Folder(2) + "level_26.bbl:", "the game cannot load it: field size 0 x 0 x 0"},
        {"kept " + Folder(3) + "levels_1.jpg:", "differs from what the generator wrote"},
    };
    for (const auto& line : lines) {
        const std::size_t at = output.find(line.name);
        ASSERT_NE(at, std::string::npos) << line.name << "\n" << output;
        const std::string text = output.substr(at, output.find('\n', at) - at);
        EXPECT_NE(text.find(line.says), std::string::npos) << text;
    }

    EXPECT_TRUE(ReadBytes(Page(3, 1)) == drawn) << "the page picture drawn by hand was replaced";
}

// Level files made by the game's writer, then cut short, lengthened or with one word changed, as a
// damaged or hand-made file would be.
std::string Cut(const LevelFile& file, std::size_t words) {
    return Bytes(EncodeLevelFile(file)).substr(0, words * 4);
}

std::string WithWord(const LevelFile& file, std::size_t index, std::uint32_t word) {
    std::string bytes = Bytes(EncodeLevelFile(file));
    for (std::size_t k = 0; k < 4; ++k) {
        bytes[index * 4 + k] = static_cast<char>(word >> (8 * k));
    }
    return bytes;
}

TEST(LevelPagesReader, ReadsALevelFileAsTheGameLoadsIt) {
    LevelFile odd;
    odd.header = {12, 10, 10, 0, 3 | 7u << 16};
    auto add = [&odd](LevelFileBlock block) { odd.blocks.push_back(block); };
    add(PlainBlock(0, 0, 0xFFE02020));
    add(PlainBlock(12, 0, 0xFF20E020));  // past the last column
    add(PlainBlock(0, 10, 0xFF20E020));  // past the last row
    LevelFileBlock block = PlainBlock(1, 1, 0x78FFFFFF);
    block.layer = 15;  // past the field's layers, inside the game's 20
    add(block);
    block.layer = 20;
    add(block);
    block = PlainBlock(2, 2, 0xFF2020E0);
    block.type_word = 312;
    add(block);
    block.type_word = 63;  // indestructible, whatever its colour
    add(block);
    block = PlainBlock(3, 3, 0x00FFFFFF);
    for (std::uint32_t slot : {1u, 29u, 30u, 58u, 59u, 0xFFFFu}) {
        block.column += 1;
        block.type_word = slot << 16;
        add(block);
    }
    block = PlainBlock(4, 4, 0xFFFFFFFF);
    block.texture_word = 3u << 16 | 105u;  // second atlas
    add(block);
    block.texture_word = 87u << 16;  // water
    block.column = 5;
    add(block);

    LevelFile empty;
    empty.header = {20, 20, 20, 0, 0};
    LevelFile two;  // 19 words
    two.header = {10, 10, 10, 2, 0};
    two.blocks = {PlainBlock(0, 0, 0xFFFFFFFF), PlainBlock(1, 0, 0xFFFFFFFF)};
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"blocks the game leaves out or changes", Bytes(EncodeLevelFile(odd))},
        {"no blocks", Bytes(EncodeLevelFile(empty))},
        {"no movement array", Cut(two, 17)},
        {"a trailing part word", Bytes(EncodeLevelFile(two)) + "..."},
        {"shorter than its header", Cut(two, 4)},
        {"21 columns", WithWord(two, 0, 21)},
        {"no rows", WithWord(two, 1, 0)},
        {"negative layers", WithWord(two, 2, 0xFFFFFFFF)},
        {"negative block count", WithWord(two, 3, 0xFFFFFFFF)},
        {"more blocks than it holds", WithWord(two, 3, 3)},
        {"movement array cut short", Cut(two, 18)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::uint8_t> bytes(c.bytes.begin(), c.bytes.end());
        datagen::Level level;
        std::string why;
        const bool read = datagen::DecodeLevel(bytes, &level, &why);
        LevelFile file;
        std::string error;
        const bool loads = DecodeLevelFile(bytes.data(), bytes.size(), file, error);
        ASSERT_EQ(read, loads) << why << error;
        if (!loads) {
            EXPECT_EQ(why, error);
            continue;
        }
        g_playField.Clear();
        ApplyLevelFile(file, LevelReader::Play, g_playField);
        EXPECT_EQ(level.columns, g_levelSize.field_size_x);
        EXPECT_EQ(level.rows, g_levelSize.field_size_y);
        EXPECT_EQ(level.layers, g_levelSize.field_size_z);
        EXPECT_EQ(level.texture_set, g_playfieldFrame.block_texture_set);
        EXPECT_EQ(level.background, g_playfieldFrame.background);
        ASSERT_EQ(static_cast<int>(level.blocks.size()), g_playField.block_count);
        std::size_t i = 0;
        for (bool more = g_playField.blocks.First(); more; more = g_playField.blocks.Next(), ++i) {
            const Block& game = *g_playField.blocks.Current();
            const datagen::LevelBlock& ours = level.blocks[i];
            SCOPED_TRACE("block " + std::to_string(i));
            EXPECT_EQ(ours.column, game.Column());
            EXPECT_EQ(ours.row, game.Row());
            EXPECT_EQ(ours.layer, game.Layer());
            EXPECT_EQ(ours.type, game.type);
            EXPECT_EQ(ours.bonus, game.bonus);
            EXPECT_EQ(ours.colour, game.colour);
            EXPECT_EQ(ours.cell_x, game.texture_cell_x);
            EXPECT_EQ(ours.cell_y, game.texture_cell_y);
            EXPECT_EQ(ours.second_atlas, game.texture_file != 0);
        }
    }
    g_playField.Clear();
}

}  // namespace
