/*
 * Turns a level into the bytes of its file and checks a level against the rules of the format and
 * of play. The two entry points share no state: EncodeLevel orders the blocks, lays them out as
 * words and splits the words into bytes, while CheckLevel walks the blocks and throws at the first
 * broken rule. EncodeLevel tests nothing, and several of its words pack two values into 16 bits
 * each, so a level has to hold the ranges CheckLevel enforces for its words to come out right.
 * CheckLevel takes each block's size from FindBlockSpan and leaves the searches over the whole
 * field to FindUnreachableBlocks and FindFallingDroppers.
 */
#include "levels_file.h"

#include <algorithm>
#include <stdexcept>

#include "levels_rules.h"

namespace datagen {

namespace {

// Alpha is the top byte, so comparing the whole word compares alpha first. 0x89000000 and above
// pass whatever the colour, but at alpha 0x88 only 0x88FFFFFF itself does: 0x88FFFFFE counts as
// see-through.
bool IsOpaque(std::uint32_t colour) {
    return colour >= 0x88FFFFFFu;
}

// Within the ranges CheckLevel allows, two different cells never share a key: atlas cells reach at
// most 7 + 10 * 7 = 77, and the special columns 86 and 87 start above that. The atlas is not part
// of the key, so the same cell of both atlases falls into one group.
int TextureKey(const LevelBlock& block) {
    return block.cell_x + 10 * block.cell_y;
}

// Does not return. CheckLevel relies on that, since it goes on to use values that the failed test
// has just ruled out.
void Fail(const std::string& name, const std::string& what) {
    throw std::runtime_error("level " + name + ": " + what);
}

}  // namespace

std::vector<std::uint8_t> EncodeLevel(const Level& level) {
    // Holds pointers into level.blocks, which stay valid because the level is const and not
    // changed here.
    std::vector<const LevelBlock*> order;
    for (const LevelBlock& block : level.blocks) {
        if (IsOpaque(block.colour)) {
            order.push_back(&block);
        }
    }
    // The sort has to be stable so that blocks with the same cell keep their order from the level.
    // It runs before the see-through blocks are added, so those are never regrouped.
    std::stable_sort(order.begin(), order.end(), [](const LevelBlock* a, const LevelBlock* b) {
        return TextureKey(*a) < TextureKey(*b);
    });
    // The exact complement of the first loop: each block lands in the order once, and the
    // see-through ones keep the level's order.
    for (const LevelBlock& block : level.blocks) {
        if (!IsOpaque(block.colour)) {
            order.push_back(&block);
        }
    }

    const std::size_t n = order.size();
    // Two blocks make 5 + 7 * 2 = 19 words, or 76 bytes.
    std::vector<std::uint32_t> words(5 + 7 * n);
    words[0] = static_cast<std::uint32_t>(level.columns);
    words[1] = static_cast<std::uint32_t>(level.rows);
    words[2] = static_cast<std::uint32_t>(level.layers);
    words[3] = static_cast<std::uint32_t>(n);
    // The shift binds tighter than the or: the texture set takes the low half and the background
    // the high half. Set 4 with background 2 gives 0x00020004.
    words[4] = static_cast<std::uint32_t>(level.texture_set) | static_cast<std::uint32_t>(level.background)
                                                                   << 16;
    // Each property has its own run of n words, so a block's values lie n words apart. With n = 3,
    // block 1 has its column in word 6 and its row in word 5 + 3 + 1 = 9.
    for (std::size_t i = 0; i < n; ++i) {
        const LevelBlock& b = *order[i];
        words[5 + i] = static_cast<std::uint32_t>(b.column);
        words[5 + n + i] = static_cast<std::uint32_t>(b.row);
        words[5 + 2 * n + i] = static_cast<std::uint32_t>(b.layer);
        // The + 1 turns "no bonus" (-1) into 0; a negative number would fill the high half with
        // ones. Type 0 with bonus 8 gives 0x00090000.
        words[5 + 3 * n + i] = static_cast<std::uint32_t>(b.type) | static_cast<std::uint32_t>(b.bonus + 1)
                                                                        << 16;
        words[5 + 4 * n + i] = b.colour;
        // The second atlas is marked by adding 100 to the cell row, which stays clear of the rows
        // 0..7. Cell 3,4 of the second atlas gives 0x00030068.
        words[5 + 5 * n + i] = static_cast<std::uint32_t>(b.cell_x) << 16 |
                               static_cast<std::uint32_t>(b.cell_y + (b.second_atlas ? 100 : 0));
        // Moves -1, 0 and 1 are stored as 9, 10 and 11, so the word is never negative.
        words[5 + 6 * n + i] = static_cast<std::uint32_t>(b.move + 10);
    }
    std::vector<std::uint8_t> bytes;
    bytes.reserve(words.size() * 4);
    for (std::uint32_t w : words) {
        // Shifting the low byte out first gives the same file whatever the byte order of the
        // machine: 0x00020004 becomes 04 00 02 00.
        for (int shift = 0; shift < 32; shift += 8) {
            bytes.push_back(static_cast<std::uint8_t>(w >> shift));
        }
    }
    return bytes;
}

void CheckLevel(const Level& level, const std::string& name) {
    // Both ends are included.
    auto in = [](int v, int lo, int hi) { return v >= lo && v <= hi; };
    // The game's editor makes fields of 10 to 20 cells each way; the packs stay editable.
    if (!in(level.columns, 10, 20) || !in(level.rows, 10, 20) || !in(level.layers, 10, 20)) {
        Fail(name, "field size out of 10..20");
    }
    if (!in(level.texture_set, 0, 15) || !in(level.background, 0, 10)) {
        Fail(name, "texture set or background out of range");
    }
    // One entry per cell: -1 while free, otherwise the index of the block that covers it. The size
    // check above has to come first, as it keeps the product between 1000 and 8000.
    std::vector<int> owner(static_cast<std::size_t>(level.columns * level.rows * level.layers), -1);
    // Filled in step with level.blocks, so an index found by the searches below also names the
    // block in the level.
    std::vector<PlacedBlock> placed;
    bool breakable = false;
    for (std::size_t i = 0; i < level.blocks.size(); ++i) {
        const LevelBlock& b = level.blocks[i];
        const std::string where = "block " + std::to_string(i) + " at " + std::to_string(b.column) + "," +
                                  std::to_string(b.row) + "," + std::to_string(b.layer);
        BlockSpan span;
        // The span is used by the tests that follow, so an unknown type has to stop here.
        if (!FindBlockSpan(b.type, &span)) {
            Fail(name, where + ": unknown type " + std::to_string(b.type));
        }
        // Tests the far edge as well as the corner: a block two columns wide at column 9 of a
        // 10-column field ends at 11 and fails. This has to pass before the cells are looked up in
        // owner.
        if (b.column < 0 || b.row < 0 || b.layer < 0 || b.column + span.columns > level.columns ||
            b.row + span.rows > level.rows || b.layer + span.layers > level.layers) {
            Fail(name, where + ": outside the field");
        }
        if (!in(b.bonus, -1, 28) || !in(b.move, -1, 1) || !in(b.cell_y, 0, 7) ||
            !(in(b.cell_x, 0, 7) || b.cell_x == 86 || b.cell_x == 87)) {
            Fail(name, where + ": bonus, movement or texture cell out of range");
        }
        if (b.move != 0 && (span.columns != 1 || span.rows != 1 || span.layers != 1)) {
            Fail(name, where + ": only one-cell blocks move");
        }
        for (int l = b.layer; l < b.layer + span.layers; ++l) {
            for (int r = b.row; r < b.row + span.rows; ++r) {
                for (int c = b.column; c < b.column + span.columns; ++c) {
                    // Layers are the outer step, then rows, then columns. In a field of 12 by 10,
                    // layer 1, row 2, column 3 is entry (1 * 10 + 2) * 12 + 3 = 147.
                    int& cell = owner[static_cast<std::size_t>((l * level.rows + r) * level.columns + c)];
                    if (cell >= 0) {
                        Fail(name, where + ": overlaps block " + std::to_string(cell));
                    }
                    cell = static_cast<int>(i);
                }
            }
        }
        breakable = breakable || !IsPermanentBlock(b.type);
        placed.push_back({b.column, b.row, b.layer, b.type});
    }
    // A level without blocks ends here too, because the flag is set only inside the loop.
    if (!breakable) {
        Fail(name, "no block to clear");
    }
    // Reports just the first block of a list; an empty list means the rule holds and nothing
    // happens.
    auto fail_at = [&](const std::vector<int>& found, const std::string& what) {
        if (!found.empty()) {
            const LevelBlock& b = level.blocks[static_cast<std::size_t>(found.front())];
            Fail(name, "block at " + std::to_string(b.column) + "," + std::to_string(b.row) + "," +
                           std::to_string(b.layer) + " " + what);
        }
    };
    fail_at(FindUnreachableBlocks(level.columns, level.rows, placed), "can never be reached");
    fail_at(FindFallingDroppers(level.columns, level.rows, placed), "is a dropper with nothing below it");
}

}  // namespace datagen
