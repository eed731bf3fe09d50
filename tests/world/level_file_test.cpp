/*
 * Checks that level files decode, apply to a field and write back as expected. The load tests
 * build bytes word by word with LevelBytes, turn them into a LevelFile with DecodeLevelFile and
 * hand that to ApplyLevelFile as either the play or the editor reader; the writer tests go the
 * other way through BuildLevelFile and EncodeLevelFile. The results are read from globals: the two
 * fields, the shared grid, the level size and the playfield frame. These globals outlive a test,
 * so a test clears the field it is about to fill. The folder tests use a fixture pack and
 * temporary folders to cover how files are found and counted.
 */
#include "play/world/level_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/os/paths.h"
#include "play/world/play_field.h"
#include "play/world/playfield_frame.h"
#include "state/current_game.h"
#include "state/level_size.h"
#include "world/level_words.h"

namespace {

// The pack counts four level files. Indexes are zero-based, so 0 is level_1 and 3 is level_4;
// index 2 is there but malformed. The path ends with a slash, like the folders built in the tests
// below.
const std::string kPack = std::string(KORVALINTH_FIXTURES) + "/levels/pack/";

// Decodes and applies for play into a cleared g_playField; the first block, or null.
Block* LoadForPlay(const std::vector<std::uint8_t>& bytes) {
    g_playField.Clear();
    LevelFile file;
    std::string error;
    EXPECT_TRUE(DecodeLevelFile(bytes.data(), bytes.size(), file, error)) << error;
    ApplyLevelFile(file, LevelReader::Play, g_playField);
    // Null means that no block reached the field, which is the expected outcome for a level
    // without blocks. The pointer belongs to the field, so use it before the next load clears that
    // field.
    return g_playField.blocks.head != nullptr ? g_playField.blocks.head->value : nullptr;
}

// Loads a single block into a 10 by 10 by 10 level with a looks word of 0, for tests that care
// about one block's words and not about the frame.
Block* LoadOne(const TestBlockWords& words, bool with_movement = true) {
    return LoadForPlay(LevelBytes(10, 10, 10, 0, {words}, with_movement));
}

TEST(LevelLoad, SizesTheFrameAndPlacesBlocks) {
    // The inner braces make one block with the default words, at cell 0, 0, 0; the plain {}
    // further down is a list with no blocks.
    Block* block = LoadForPlay(LevelBytes(10, 10, 10, 0x000A000F, {{}}));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(g_levelSize.field_size_x, 10);
    // The half width comes to 6 a column plus 2: 10 columns give 62, 14 give 86 and 20 give 122.
    // The half height comes to 3 a row plus 26: 10 rows give 56 and 20 give 86.
    EXPECT_EQ(g_playfieldFrame.half_width, 62.0f);
    EXPECT_EQ(g_playfieldFrame.half_height, 56.0f);
    // The looks word holds two numbers: 0x000A000F has the texture set 15 in its low half and the
    // background 10 in its high half.
    EXPECT_EQ(g_playfieldFrame.block_texture_set, 15);
    EXPECT_EQ(g_playfieldFrame.background, 10);
    // Columns are 12 apart and centred on x = 0, so the first of 10 sits at -60 + 6 = -54.
    EXPECT_EQ(block->position, (gfx::Vec3{-54.0f, 51.0f, 0.0f}));

    // A two-column block marks both its cells, and only those.
    TestBlockWords wide;
    wide.column = 3;
    wide.row = 4;
    wide.layer = 1;
    wide.type_word = 74;
    LoadForPlay(LevelBytes(20, 20, 20, 0, {wide}));
    EXPECT_EQ(SharedGrid().Get(3, 4, 1), 10);
    EXPECT_EQ(SharedGrid().Get(4, 4, 1), 10);
    EXPECT_EQ(SharedGrid().Get(5, 4, 1), 0);
    EXPECT_EQ(SharedGrid().Get(3, 4, 0), 0);
    EXPECT_EQ(g_playfieldFrame.half_width, 122.0f);
    EXPECT_EQ(g_playfieldFrame.half_height, 86.0f);
    // Column 3 of 20 lies at -120 + 6 + 3 * 12 = -78, row 4 is 24 below the first row's 81, and
    // layer 1 is 6 towards negative z. The position is that of the block's first column, although
    // it covers two.
    EXPECT_EQ(g_playField.blocks.head->value->position, (gfx::Vec3{-78.0f, 57.0f, -6.0f}));

    // No blocks at all is a level too: the frame is still sized.
    EXPECT_EQ(LoadForPlay(LevelBytes(14, 10, 10, 0, {})), nullptr);
    EXPECT_EQ(g_playField.block_count, 0);
    EXPECT_EQ(g_playfieldFrame.half_width, 86.0f);
}

// A block's moving flag and its direction are checked apart, because a slider has a direction
// without moving. For an ordinary block, 9 means left (-1) and 11 means right (+1); the other
// words listed leave both at zero.
TEST(LevelLoad, MovementWords) {
    struct Case {
        std::uint32_t type, movement;
        bool moving;
        float move_x;
    };
    // A word that does not make a block move leaves no direction behind: a switch with one would count
    // as pushed and could never be hit.
    const Case cases[] = {
        {0, 9, true, -1.0f},    {0, 11, true, 1.0f},   {0, 10, false, 0.0f},  {0, 12, false, 0.0f},
        {0, 0, false, 0.0f},    {0, 110, false, 0.0f}, {0, 111, false, 0.0f}, {0, 0x80000000u, false, 0.0f},
        {71, 11, false, 0.0f},                                                 // two cells deep: never moves
        {83, 9, false, 0.0f},   {83, 11, false, 0.0f}, {84, 12, false, 0.0f},  // switches ignore the word
        {80, 10, false, -1.0f}, {81, 10, false, 1.0f},  // sliders keep their own direction
    };
    for (const Case& c : cases) {
        TestBlockWords words;
        words.type_word = c.type;
        words.movement = c.movement;
        const Block* block = LoadOne(words);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block->moving, c.moving ? 1 : 0) << c.movement;
        EXPECT_EQ(block->move_dir.x, c.move_x) << c.movement;
    }
    // Without the movement array every block stands still.
    TestBlockWords words;
    // The word 9 would set the block moving left if it were written, so the zeros below show that
    // the missing array is what counts.
    words.movement = 9;
    const Block* block = LoadOne(words, false);
    EXPECT_EQ(block->moving, 0);
    EXPECT_EQ(block->move_dir.x, 0.0f);
}

// Each block below changes only the words under test and keeps the defaults for the rest. The
// block pointer is reassigned after every load, as the load before it is gone by then.
TEST(LevelLoad, BlockWords) {
    TestBlockWords indestructible;
    indestructible.type_word = 63;
    indestructible.colour = 0x80123456;
    indestructible.texture_word = 0x00030002;
    const Block* block = LoadOne(indestructible);
    // Type 63 overrides its own words: the colour becomes opaque white whatever was stored, and
    // the texture column is 86 although the word asks for 3.
    EXPECT_EQ(block->colour, 0xFFFFFFFFu);
    EXPECT_EQ(block->texture_cell_x, 86);
    EXPECT_EQ(block->hits, 50);
    EXPECT_EQ(block->passes, 1);
    EXPECT_FLOAT_EQ(block->material.diffuse.r, 1.0f);

    TestBlockWords invisible;
    // Alpha 0 makes the block invisible, and it then takes 2 hits where an opaque block of type 0
    // takes 1.
    invisible.colour = 0x00FF0000;
    block = LoadOne(invisible);
    EXPECT_EQ(block->hits, 2);

    TestBlockWords atlas;
    // The high half of the texture word is the atlas column; the low half is the atlas file times
    // 100 plus the row. So 103 means file 1, row 3.
    atlas.texture_word = (5u << 16) | 103u;
    block = LoadOne(atlas);
    EXPECT_EQ(block->texture_cell_x, 5);
    EXPECT_EQ(block->texture_cell_y, 3);
    EXPECT_EQ(block->texture_file, 1);
    EXPECT_EQ(block->water, 0);
    // Column 87 in atlas file 0 marks the block as water, while the word before it, with column 5,
    // did not.
    atlas.texture_word = 87u << 16;
    EXPECT_EQ(LoadOne(atlas)->water, 1);

    TestBlockWords generator;
    generator.type_word = 164;
    block = LoadOne(generator);
    EXPECT_EQ(g_playField.generator_count, 1);
    EXPECT_EQ(block->generator_timer, 3.5f);
    EXPECT_EQ(block->hits, 50);

    TestBlockWords slider;
    slider.type_word = 80;
    block = LoadOne(slider);
    EXPECT_EQ(block->move_dir.x, -1.0f);
    EXPECT_EQ(block->moving, 0);

    TestBlockWords explosive;
    explosive.type_word = 61;
    // The stored red is only 0x10, yet the specular red must come out at full strength for this
    // type.
    explosive.colour = 0xFF102030;
    EXPECT_EQ(LoadOne(explosive)->material.specular.r, 1.0f);
}

TEST(LevelLoad, BonusSlots) {
    struct Case {
        std::uint32_t slot;
        int play, editor;
    };
    // Slots count from 1 in the file and from 0 in a block, with -1 for none. Play folds the
    // second run of 29 onto the first, so slot 30 gives 0 and slot 58 gives 28; the editor keeps
    // them apart as 29 and 57, so that saving does not lose which run was chosen. Slot 0 and those
    // from 59 up give -1 in both.
    const Case cases[] = {{0, -1, -1},  {1, 0, 0},    {29, 28, 28},    {30, 0, 29},
                          {58, 28, 57}, {59, -1, -1}, {0xFFFF, -1, -1}};
    for (const Case& c : cases) {
        // The slot sits in the high half of the type word, leaving type 0 in the low half.
        const auto bytes = LevelBytes(10, 10, 10, 0, {{0, 0, 0, c.slot << 16}});
        LevelFile file;
        std::string error;
        ASSERT_TRUE(DecodeLevelFile(bytes.data(), bytes.size(), file, error));
        g_playField.Clear();
        ApplyLevelFile(file, LevelReader::Play, g_playField);
        EXPECT_EQ(g_playField.blocks.head->value->bonus, c.play) << c.slot;
        g_editorField.Clear();
        ApplyLevelFile(file, LevelReader::Editor, g_editorField);
        EXPECT_EQ(g_editorField.blocks.head->value->bonus, c.editor) << c.slot;
    }
}

// Hit points and passes as a level leaves them for an opaque block of each type.
TEST(LevelLoad, HitsAndPassesOfEveryType) {
    struct Special {
        int type, hits, passes;
    };
    // Only the exceptions are listed; a type that is not here must have 1 hit and 1 pass. A new
    // type with other values needs a row.
    const Special specials[] = {
        {6, 2, 2},   {15, 1, 2},  {29, 2, 2},  {59, 3, 3},  {60, 3, 3},  {63, 50, 1}, {66, 3, 3},
        {80, 50, 2}, {81, 50, 2}, {83, 50, 2}, {84, 50, 2}, {88, 1, 2},  {89, 1, 2},  {90, 1, 2},
        {91, 1, 2},  {97, 1, 2},  {98, 1, 2},  {100, 1, 2}, {136, 1, 2}, {137, 1, 2}, {151, 1, 2},
        {158, 1, 2}, {159, 1, 2}, {160, 1, 2}, {161, 1, 2}, {162, 1, 2}, {163, 1, 2}, {164, 50, 2},
        {298, 1, 2}, {299, 1, 2}, {302, 1, 2}, {303, 1, 2},
    };
    std::vector<TestBlockWords> blocks;
    // All 312 blocks share cell 0, 0, 0. That works because an occupied cell does not keep a
    // further block from loading.
    for (std::uint32_t type = 0; type < 312; ++type) {
        blocks.push_back({0, 0, 0, type});
    }
    g_playField.Clear();
    LevelFile file;
    std::string error;
    const auto bytes = LevelBytes(20, 20, 20, 0, blocks);
    ASSERT_TRUE(DecodeLevelFile(bytes.data(), bytes.size(), file, error));
    ApplyLevelFile(file, LevelReader::Play, g_playField);
    ASSERT_EQ(g_playField.block_count, 312);
    int type = 0;
    // The counter stands for the type because blocks enter the list in file order and none of them
    // is left out, which the count above has made sure of.
    for (ListNode<Block>* node = g_playField.blocks.head; node != nullptr; node = node->next, ++type) {
        int hits = 1, passes = 1;
        for (const Special& s : specials) {
            if (s.type == type) {
                hits = s.hits;
                passes = s.passes;
            }
        }
        EXPECT_EQ(node->value->hits, hits) << type;
        EXPECT_EQ(node->value->passes, passes) << type;
    }
}

TEST(LevelLoad, UnplayableBlocksAreLeftOut) {
    std::vector<TestBlockWords> blocks = {
        {9, 9, 19, 0},          // the last cell of the field: plays
        {10, 0, 0, 0},          // right of the last column
        {0, 10, 0, 0},          // below the last row
        {0, 0, 20, 0},          // beyond the grid's layers
        {0xFFFFFFFF, 0, 0, 0},  // negative when read signed
        {0, 0, 0, 312},         // a type without a row
        {1, 1, 0, 311 | 1u << 16},
    };
    // Of the seven blocks the first and the last remain. The first plays in layer 19 although the
    // header says 10 layers: columns and rows are held to the level's size, but layers to the
    // grid's 20.
    Block* first = LoadForPlay(LevelBytes(10, 10, 10, 0, blocks));
    ASSERT_EQ(g_playField.block_count, 2);
    EXPECT_EQ(first->cell.z, 19.0f);
    // The last block's word also carries bonus slot 1 in its high half, so this shows that the
    // type is range-checked without the slot.
    EXPECT_EQ(g_playField.blocks.head->next->value->type, 311);
}

// Every structural fault refuses the whole file before anything is applied.
TEST(LevelLoad, MalformedFilesAreRefused) {
    // Two blocks make 5 header words and 7 arrays of 2, 19 words in all. The cases below cut this
    // file short or replace one header word: 0 columns, 1 rows, 2 layers, 3 the block count N.
    const auto good = LevelBytes(12, 14, 10, 0x00030004, {{1, 2, 0, 0}, {2, 2, 0, 6}});
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    // Overwrites one word in a copy, low byte first, the order in which LevelBytes writes them.
    auto with_word = [&](std::size_t index, std::uint32_t value) {
        auto bytes = good;
        for (int i = 0; i < 4; ++i) {
            bytes[index * 4 + i] = static_cast<std::uint8_t>(value >> (8 * i));
        }
        return bytes;
    };
    auto cut = [&](std::size_t words) {
        return std::vector<std::uint8_t>(good.begin(), good.begin() + 4 * words);
    };
    // Without movement the file needs 5 + 6 * 2 = 17 words, so 16 is too short and 18 is neither
    // without the movement array nor with all of it. An N of 0x2AAAAAAB times 6 is 2 to the 32nd
    // plus 2, which would wrap to 2 and seem to fit; the size check must use wider arithmetic or
    // divide.
    const Case cases[] = {
        {"empty", {}},
        {"part of a header", cut(4)},
        {"header alone, N 2", cut(5)},
        {"short of the arrays", cut(5 + 6 * 2 - 1)},
        {"half the movement array", cut(5 + 6 * 2 + 1)},
        {"negative N", with_word(3, 0xFFFFFFFF)},
        {"N beyond the file", with_word(3, 3)},
        {"N whose word count overflows 32 bits", with_word(3, 0x2AAAAAAB)},
        {"N at its largest", with_word(3, 0x7FFFFFFF)},
        {"no columns", with_word(0, 0)},
        {"21 columns", with_word(0, 21)},
        {"negative rows", with_word(1, 0xFFFFFFF6)},
        {"no layers", with_word(2, 0)},
        {"21 layers", with_word(2, 21)},
    };
    // Loaded over a level in play, each leaves the field, the frame and the level size as they were.
    const std::string folder = ::testing::TempDir() + "malformed_levels/";
    std::filesystem::create_directories(folder);
    // The size, texture set and background all differ from those of the good file, so anything
    // applied from a refused one would show in the checks below.
    ASSERT_TRUE(LoadForPlay(LevelBytes(14, 12, 10, 0x00060005, {{3, 3, 1, 6}})) != nullptr);
    const gfx::Vec3 position = g_playField.blocks.head->value->position;
    for (const Case& c : cases) {
        LevelFile file;
        std::string error;
        EXPECT_FALSE(DecodeLevelFile(c.bytes.data(), c.bytes.size(), file, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        // The same bytes also go through a file, since LoadLevel has to refuse them before it
        // touches the field. Each case overwrites level_1.bbl, which is index 0.
        ASSERT_TRUE(os::WriteFileAtomic((folder + "level_1.bbl").c_str(), c.bytes.data(), c.bytes.size()));
        EXPECT_FALSE(LoadLevel(folder.c_str(), 0)) << c.what;
        ASSERT_EQ(g_playField.block_count, 1) << c.what;
        EXPECT_EQ(g_playField.blocks.head->value->position, position) << c.what;
        EXPECT_EQ(SharedGrid().Get(3, 3, 1), 10) << c.what;
        EXPECT_EQ(g_levelSize.field_size_x, 14) << c.what;
        EXPECT_EQ(g_levelSize.field_size_y, 12) << c.what;
        EXPECT_EQ(g_playfieldFrame.half_width, 86.0f) << c.what;
        EXPECT_EQ(g_playfieldFrame.background, 6) << c.what;
        EXPECT_EQ(g_playfieldFrame.block_texture_set, 5) << c.what;
    }
    std::filesystem::remove_all(folder);
    // The good file decodes, with a trailing part word ignored.
    auto padded = good;
    // One byte past the 76 of the good file: too little for a word, so it is dropped instead of
    // refusing the file.
    padded.push_back(7);
    LevelFile file;
    std::string error;
    EXPECT_TRUE(DecodeLevelFile(padded.data(), padded.size(), file, error)) << error;
    EXPECT_EQ(file.blocks.size(), 2u);
}

TEST(LevelLoad, LoadLevelFromAFolder) {
    g_playField.Clear();
    ASSERT_TRUE(LoadLevel(kPack.c_str(), 0));
    EXPECT_EQ(g_playField.block_count, 3);
    EXPECT_EQ(g_levelSize.field_size_x, 10);
    EXPECT_EQ(g_playfieldFrame.half_width, 62.0f);
    EXPECT_EQ(g_playfieldFrame.background, 2);
    EXPECT_EQ(g_playfieldFrame.block_texture_set, 3);
    // The distance is 179 here and 211 for the level with 14 rows below.
    EXPECT_EQ(g_currentGame.camera_base_distance, 8.0f + 8.0f * 10.0f + 91.0f);  // a 1024-wide screen

    // A file promising more blocks than it holds, a missing number and a number past the folder's
    // count all fail and leave everything as it was.
    EXPECT_FALSE(LoadLevel(kPack.c_str(), 2));
    EXPECT_FALSE(LoadLevel(kPack.c_str(), 4));
    EXPECT_FALSE(LoadLevel(kPack.c_str(), -1));
    EXPECT_FALSE(LoadLevel((kPack + "missing\\").c_str(), 0));
    EXPECT_EQ(g_playField.block_count, 3);
    EXPECT_EQ(g_levelSize.field_size_x, 10);
    EXPECT_EQ(g_playfieldFrame.half_width, 62.0f);
    EXPECT_EQ(g_playfieldFrame.background, 2);

    // "level_4.bbl" is found whatever the case of its name.
    g_playField.Clear();
    ASSERT_TRUE(LoadLevel(kPack.c_str(), 3));
    EXPECT_EQ(g_levelSize.field_size_y, 14);
    EXPECT_EQ(g_currentGame.camera_base_distance, 8.0f + 8.0f * 14.0f + 91.0f);
}

// The number is compared with the count of level files: in a folder of four, 3 is not the last,
// while 4 and anything above are. A missing folder counts as zero files, so even 0 is the last
// there.
TEST(LevelLoad, IsLastLevelCountsTheFolder) {
    // Four .bbl files, one of them in capitals; notes.txt does not count.
    EXPECT_FALSE(IsLastLevel(kPack.c_str(), 1));
    EXPECT_FALSE(IsLastLevel(kPack.c_str(), 3));
    EXPECT_TRUE(IsLastLevel(kPack.c_str(), 4));
    EXPECT_TRUE(IsLastLevel(kPack.c_str(), 20));
    EXPECT_TRUE(IsLastLevel((kPack + "missing\\").c_str(), 1));
    EXPECT_TRUE(IsLastLevel((kPack + "missing\\").c_str(), 0));
}

// A level is there when its numbered file is, within the folder's count, whether or not it loads.
TEST(LevelLoad, HasLevelFileGoesByTheNumberedFile) {
    EXPECT_TRUE(HasLevelFile(kPack.c_str(), 0));
    EXPECT_TRUE(HasLevelFile(kPack.c_str(), 2)) << "malformed, but there";
    EXPECT_TRUE(HasLevelFile(kPack.c_str(), 3)) << "Level_4.BBL";
    EXPECT_FALSE(HasLevelFile(kPack.c_str(), 4));
    EXPECT_FALSE(HasLevelFile(kPack.c_str(), -1));
    EXPECT_FALSE(HasLevelFile((kPack + "missing\\").c_str(), 0));
    // A gap in the numbers: the folder counts two files, but has no level 2.
    const std::string folder = ::testing::TempDir() + "gap_levels/";
    std::filesystem::create_directories(folder);
    const auto level = LevelBytes(10, 10, 10, 0, {{}});
    for (const char* name : {"level_1.bbl", "level_3.bbl"}) {
        ASSERT_TRUE(os::WriteFileAtomic((folder + name).c_str(), level.data(), level.size()));
    }
    EXPECT_TRUE(HasLevelFile(folder.c_str(), 0));
    // Index 1 is within the count of two, but level_2.bbl does not exist. Index 2 fails the other
    // way round: level_3.bbl exists, but 2 is not below the count.
    EXPECT_FALSE(HasLevelFile(folder.c_str(), 1));
    EXPECT_FALSE(HasLevelFile(folder.c_str(), 2)) << "beyond the count";
    std::filesystem::remove_all(folder);
}

TEST(LevelWriter, OrderAndRoundTrip) {
    g_editorField.Clear();
    // The writer is given only the field; the size and the looks in the header come from these
    // globals, so they must be set before BuildLevelFile runs.
    g_levelSize = {11, 12, 13};
    g_playfieldFrame.block_texture_set = 4;
    g_playfieldFrame.background = 7;
    // The column doubles as the block's name in the order check below. Both colours start equal,
    // so a block whose two colours differ has to set that itself.
    auto add = [](float column, std::uint32_t colour, int cell_x, int cell_y) {
        Block* b = g_editorField.AddBlock(0, 0, 0);
        b->cell = {column, 1.0f, 2.0f};
        b->colour = colour;
        b->saved_colour = colour;
        b->texture_cell_x = cell_x;
        b->texture_cell_y = cell_y;
        return b;
    };
    add(0, 0x78FF0000, 0, 0);                             // see-through: last group
    add(1, 0xFFFFFFFF, 3, 1);                             // key 13
    add(2, 0x88FFFFFE, 0, 0);                             // just below opaque
    add(3, 0x88FFFFFF, 1, 0)->texture_file = 1;           // key 1, second atlas
    add(4, 0x40112233, 0, 0)->saved_colour = 0x00112233;  // the editor's faint invisible block
    Block* moving = add(5, 0xFFFFFFFF, 1, 0);
    moving->move_dir.x = -1.0f;
    moving->bonus = 30;
    moving->type = 7;

    // This is not a read-only step: it also changes colours in the field it is given, as the loop
    // further down checks.
    LevelFile file = BuildLevelFile(g_editorField);
    ASSERT_EQ(file.blocks.size(), 6u);
    // Colours from 0x88FFFFFF up come first, sorted by key, the atlas column plus 10 times the
    // row. Blocks 3 and 5 share key 1 and stay in the order they were added, then comes 1 with key
    // 13. The rest follow in the order they were added. The whole colour word is compared, so
    // 0x88FFFFFE falls in the second group despite its equal alpha.
    const std::uint32_t columns[] = {3, 5, 1, 0, 2, 4};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(file.blocks[i].column, columns[i]) << i;
    }
    EXPECT_EQ(file.blocks[0].texture_word, (1u << 16) + 100u);
    // Bonus 30 is written as slot 31, the reverse of what the reader does.
    EXPECT_EQ(file.blocks[1].type_word, 7u + (31u << 16));
    EXPECT_EQ(file.blocks[1].movement, 9u);
    EXPECT_EQ(file.blocks[3].colour, 0x78FF0000u);
    EXPECT_EQ(file.blocks[5].colour, 0x00112233u);
    // The second group takes its saved colours back: the faint invisible block is invisible again.
    for (ListNode<Block>* node = g_editorField.blocks.head; node != nullptr; node = node->next) {
        EXPECT_EQ(node->value->colour, node->value->saved_colour) << node->value->cell.x;
    }

    const auto bytes = EncodeLevelFile(file);
    // 5 header words and 7 arrays of 6 words at 4 bytes each, 188 bytes.
    EXPECT_EQ(bytes.size(), (5u + 7u * 6u) * 4u);
    LevelFile back;
    std::string error;
    ASSERT_TRUE(DecodeLevelFile(bytes.data(), bytes.size(), back, error)) << error;
    EXPECT_EQ(back.header.columns, 11);
    EXPECT_EQ(back.header.layers, 13);
    EXPECT_EQ(back.header.looks, 4u + (7u << 16));
    g_editorField.Clear();
    ApplyLevelFile(back, LevelReader::Editor, g_editorField);
    ASSERT_EQ(g_editorField.block_count, 6);
    // Walks to the tail, which is block 4, the invisible one that was written last.
    const Block* last = nullptr;
    for (ListNode<Block>* node = g_editorField.blocks.head; node != nullptr; node = node->next) {
        last = node->value;
    }
    EXPECT_EQ(last->colour, 0x40112233u);  // shown faintly again
    EXPECT_EQ(last->hits, 2);
    // The second block in file order is block 5. Its bonus stays 30 because the editor does not
    // fold the slots.
    EXPECT_EQ(g_editorField.blocks.head->next->value->bonus, 30);
    EXPECT_EQ(g_editorField.blocks.head->next->value->moving, 1);
    EXPECT_EQ(SharedGrid().Get(3, 1, 2), 10);
}

TEST(LevelEditorReader, OutOfRangeCellsBecomeZero) {
    // Column 25 and row -1 are off the field, and the editor moves each to 0 instead of dropping
    // the block as play does. Layer 19 stays, although the header says 10 layers.
    const auto bytes = LevelBytes(10, 10, 10, 0, {{25, 0xFFFFFFFF, 19, 400}});
    LevelFile file;
    std::string error;
    ASSERT_TRUE(DecodeLevelFile(bytes.data(), bytes.size(), file, error));
    g_editorField.Clear();
    ApplyLevelFile(file, LevelReader::Editor, g_editorField);
    const Block* block = g_editorField.blocks.head->value;
    EXPECT_EQ(block->cell, (gfx::Vec3{0.0f, 0.0f, 19.0f}));
    EXPECT_EQ(block->type, 400);  // kept: the editor draws nothing for it
}

// The editor keeps any movement a file held; writing it back must not overflow.
TEST(LevelEditorReader, HugeMovementWritesBack) {
    const auto bytes = LevelBytes(10, 10, 10, 0, {{1, 1, 1, 0, 0xFFFFFFFF, 0, 0xFFFFFFFF}});
    LevelFile file;
    std::string error;
    ASSERT_TRUE(DecodeLevelFile(bytes.data(), bytes.size(), file, error));
    g_editorField.Clear();
    ApplyLevelFile(file, LevelReader::Editor, g_editorField);
    // Play would leave such a block standing, but the editor marks it as moving, so the writer has
    // to turn the outsized movement back into a word.
    EXPECT_EQ(g_editorField.blocks.head->value->moving, 1);
    const LevelFile written = BuildLevelFile(g_editorField);
    ASSERT_EQ(written.blocks.size(), 1u);
    EXPECT_EQ(written.blocks[0].column, 1u);
}

}  // namespace
