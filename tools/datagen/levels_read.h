#pragma once
// A level file read back as the game reads it for play, so that the level pages show the levels the
// folder holds, one saved in the editor as it was saved. Header-only, so that the data tests hold it to
// the game's own reader.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "levels_file.h"

namespace datagen {

// Fills `level` with what the game plays from the file: a block whose first cell lies outside the field
// (on any layer of the 20 the game has) or whose type names no block is left out, a bonus slot that
// names no kind is dropped, and an indestructible block looks as the game always draws it. Movement is
// not read. False, with the reason, for a file the game refuses to load.
inline bool DecodeLevel(const std::vector<std::uint8_t>& bytes, Level* level, std::string* error) {
    constexpr std::uint64_t kHeader = 5;
    constexpr std::uint32_t kMaxCells = 20;
    constexpr std::uint32_t kTypes = 312;
    constexpr std::uint32_t kBonusKinds = 29;
    const std::uint64_t words = bytes.size() / 4;
    auto word = [&bytes](std::uint64_t i) {
        const std::uint8_t* p = &bytes[static_cast<std::size_t>(i) * 4];
        return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
               static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
    };
    if (words < kHeader) {
        *error = "shorter than its header";
        return false;
    }
    const std::uint32_t size[3] = {word(0), word(1), word(2)};
    for (std::uint32_t cells : size) {
        if (cells < 1 || cells > kMaxCells) {
            *error = "field size " + std::to_string(static_cast<std::int32_t>(size[0])) + " x " +
                     std::to_string(static_cast<std::int32_t>(size[1])) + " x " +
                     std::to_string(static_cast<std::int32_t>(size[2])) + " outside 1..20";
            return false;
        }
    }
    const std::int32_t count = static_cast<std::int32_t>(word(3));
    if (count < 0) {
        *error = "negative block count";
        return false;
    }
    const std::uint64_t n = static_cast<std::uint64_t>(count);
    if (kHeader + 6 * n > words) {
        *error = "holds fewer blocks than its header says (" + std::to_string(count) + ")";
        return false;
    }
    if (kHeader + 6 * n < words && kHeader + 7 * n > words) {
        *error = "movement array is cut short";
        return false;
    }
    Level read;
    read.columns = static_cast<int>(size[0]);
    read.rows = static_cast<int>(size[1]);
    read.layers = static_cast<int>(size[2]);
    read.texture_set = static_cast<int>(word(4) & 0xFFFF);
    read.background = static_cast<int>(word(4) >> 16);
    for (std::uint64_t i = 0; i < n; ++i) {
        const std::uint32_t column = word(kHeader + i);
        const std::uint32_t row = word(kHeader + n + i);
        const std::uint32_t layer = word(kHeader + 2 * n + i);
        const std::uint32_t type_word = word(kHeader + 3 * n + i);
        if (column >= size[0] || row >= size[1] || layer >= kMaxCells || (type_word & 0xFFFF) >= kTypes) {
            continue;
        }
        LevelBlock block;
        block.column = static_cast<int>(column);
        block.row = static_cast<int>(row);
        block.layer = static_cast<int>(layer);
        block.type = static_cast<int>(type_word & 0xFFFF);
        // Slot 0 is none, 1..29 a kind, 30..58 the same kinds placed by hand in the editor.
        const std::uint32_t slot = type_word >> 16;
        block.bonus = slot == 0 || slot > 2 * kBonusKinds ? -1 : static_cast<int>((slot - 1) % kBonusKinds);
        block.colour = word(kHeader + 4 * n + i);
        const std::uint32_t texture = word(kHeader + 5 * n + i);
        block.cell_x = static_cast<int>(texture >> 16);
        block.cell_y = static_cast<int>(texture & 0xFFFF);
        block.second_atlas = block.cell_y >= 100;
        if (block.second_atlas) {
            block.cell_y -= 100;
        }
        if (block.type == 63) {
            block.colour = 0xFFFFFFFF;
            block.cell_x = 86;
        }
        read.blocks.push_back(block);
    }
    *level = read;
    return true;
}

}  // namespace datagen
