#pragma once
// A level as the packs build it, and its level file: little-endian 32-bit words, a five-word header,
// then seven arrays of one word per block (columns, rows, layers, type and bonus, colour, texture cell,
// movement + 10).
#include <cstdint>
#include <string>
#include <vector>

namespace datagen {

struct LevelBlock {
    int column = 0;
    int row = 0;
    int layer = 0;
    int type = 0;
    int bonus = -1;  // bonus kind 0..28, -1 for none
    std::uint32_t colour = 0xFFFFFFFF;
    int cell_x = 0;  // 0..7 in a block atlas, 86 indestructible, 87 water
    int cell_y = 0;  // 0..7
    bool second_atlas = false;
    int move = 0;  // -1 moves left, 0 stands, 1 moves right
};

struct Level {
    int columns = 10;
    int rows = 10;
    int layers = 10;
    int texture_set = 0;  // 0..15
    int background = 0;   // 0..10
    std::vector<LevelBlock> blocks;
};

// The file bytes. Blocks go in the order the game's own editor writes them, so that drawing order is
// the same: opaque blocks grouped by texture cell, then the see-through and invisible ones.
std::vector<std::uint8_t> EncodeLevel(const Level& level);

// Throws std::runtime_error naming `name` when the level breaks a rule of the format or of fair play:
// sizes, ranges, overlapping cells, no block to clear, or a block no ball can reach.
void CheckLevel(const Level& level, const std::string& name);

}  // namespace datagen
