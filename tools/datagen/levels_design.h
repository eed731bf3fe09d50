#pragma once
// Level designs drawn as text: one picture of characters per layer, row 0 at the top. A row as wide as
// the field stands as written; a row of half the width (rounded up) is mirrored about the centre, so
// symmetric designs are drawn once. '.' and ' ' are empty cells. A block larger than one cell is drawn
// by repeating its character over every cell it covers (and on every layer it covers); runs of one
// character split into blocks from the top-left.
//
// Lowercase letters are plain blocks of the level's plain type in the colours below, uppercase the
// same colours taking two hits:
//   r red, o orange, y yellow, l lime, g green, t teal, c cyan, s sky, b blue, i indigo, p purple,
//   m magenta, k pink, w white, a silver, n brown, u gold
// and the other characters:
//   # indestructible   X Z explosive        H J three hits      % two hits (turned)
//   < > sliders          [ ] switches          ( ) moving left / right
//   D dropper            E generator (2 rows)  F V smoking blocks (F takes three hits)
//   ~ water              : see-through         ; see-through, two hits   ^ invisible
//   * carries the next bonus of the level's list   + spinning   & swinging
//   = two columns wide   | two rows high       Q two by two     @ spinning pillar (2 rows, 2 layers)
// Digits are free for keys a level defines itself.
#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "levels_file.h"

namespace datagen {

struct BlockKind {
    int type = 0;
    std::uint32_t colour = 0xFFFFFFFF;
    int cell_x = 0;
    int cell_y = 0;
    bool second_atlas = false;
    int move = 0;
    bool takes_bonus = false;  // takes the next kind of the level's bonus list
};

// A block of `type` in `colour` with the first texture cell, for keys a level defines itself.
BlockKind OfType(int type, std::uint32_t colour);

class LevelDesign {
public:
    LevelDesign(int columns, int rows, int texture_set, int background);

    // The type of the lettered blocks and the texture row of the atlas their cells come from.
    LevelDesign& Plain(int type, int texture_row, bool second_atlas = false);
    LevelDesign& Key(char symbol, const BlockKind& kind);
    LevelDesign& Art(int layer, std::initializer_list<std::string> rows);
    // Bonus kinds handed to the '*' blocks in reading order (layer, row, column); repeats when short.
    LevelDesign& Bonuses(std::initializer_list<int> kinds);

    // The level's blocks, in reading order. Throws std::runtime_error on a malformed picture.
    Level Build() const;

private:
    BlockKind KindOf(char symbol) const;

    Level level_;
    int plain_type_ = 0;
    int texture_row_ = 0;
    bool second_atlas_ = false;
    std::map<char, BlockKind> keys_;
    std::map<int, std::vector<std::string>> art_;
    std::vector<int> bonuses_;
};

}  // namespace datagen
