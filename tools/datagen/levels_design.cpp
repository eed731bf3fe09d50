/*
 * Turns level pictures drawn in text, one character per cell, into the block list of a Level. A
 * design is set up through chained calls that only store the size, the plain look, extra keys, the
 * picture rows and the bonus list; Build then walks the picture, translates each symbol through
 * KindOf and emits one block per drawn shape. Because symbols are translated only in Build, the
 * setup calls may come in any order. Mistakes in a drawing end in a runtime_error, so no
 * half-built level is returned.
 */
#include "levels_design.h"

#include <algorithm>
#include <stdexcept>

#include "levels_rules.h"

namespace datagen {

namespace {

// Runs parallel to kColours, 17 entries each: letter i paints colour i, so a letter added here
// needs its colour at the same index. The nine letters left out (d e f h j q v x z) are those
// whose capitals KindOf uses for special blocks. As colour letters are looked up first, adding one
// of them would hide its special block.
constexpr char kColourLetters[] = "roylgtcsbipmkwanu";
constexpr std::uint32_t kColours[] = {
    0xFFE53935, 0xFFFB8C00, 0xFFFDD835, 0xFFB8E040, 0xFF43A047, 0xFF009C9C,
    0xFF4DD0E1, 0xFF64B5F6, 0xFF2160E0, 0xFF5C4BC0, 0xFF9C40C0, 0xFFE040A0,
    0xFFF8A0C0, 0xFFF4F4F4, 0xFFA0A8B0, 0xFF8D6040, 0xFFFFC030,
};

// Swaps symbols that have a direction, so that a mirrored half points or moves the opposite way.
// Any new pair of left and right symbols must be added here, or the right half will keep the left
// half's direction.
char Mirrored(char c) {
    switch (c) {
        case '<':
            return '>';
        case '>':
            return '<';
        case '[':
            return ']';
        case ']':
            return '[';
        case '(':
            return ')';
        case ')':
            return '(';
        default:
            return c;
    }
}

bool IsEmpty(char c) {
    return c == '.' || c == ' ';
}

}  // namespace

// Sets type and colour only; texture cell, movement and bonus flag keep the defaults of BlockKind.
BlockKind OfType(int type, std::uint32_t colour) {
    BlockKind kind;
    kind.type = type;
    kind.colour = colour;
    return kind;
}

// The number of layers isn't a parameter: it stays at the default of Level, and Build checks the
// drawn layers against it.
LevelDesign::LevelDesign(int columns, int rows, int texture_set, int background) {
    level_.columns = columns;
    level_.rows = rows;
    level_.texture_set = texture_set;
    level_.background = background;
}

// Applies to the whole design, not just to rows drawn afterwards, and the last call wins. The
// texture row also serves '#'.
LevelDesign& LevelDesign::Plain(int type, int texture_row, bool second_atlas) {
    plain_type_ = type;
    texture_row_ = texture_row;
    second_atlas_ = second_atlas;
    return *this;
}

// Keys set here are searched before the built-in symbols, so they can redefine one. Case counts: a
// new 'r' leaves 'R' as it was. '.' and ' ' can't be given a meaning, since Build skips them
// first.
LevelDesign& LevelDesign::Key(char symbol, const BlockKind& kind) {
    keys_[symbol] = kind;
    return *this;
}

// Rows are appended, so several calls for one layer stack downwards. A row is either full width or
// the left half, which is completed by its mirror image: with 6 columns "<a." becomes "<a..a>".
LevelDesign& LevelDesign::Art(int layer, std::initializer_list<std::string> rows) {
    std::vector<std::string>& full = art_[layer];
    const std::size_t width = static_cast<std::size_t>(level_.columns);
    const std::size_t half = (width + 1) / 2;
    for (const std::string& row : rows) {
        if (row.size() == width) {
            full.push_back(row);
        } else if (row.size() == half) {
            // Leaves out the middle column when the width is odd, so it isn't doubled: with 7
            // columns "abcd" gives "abc", reversed "cba", and the row is "abcdcba". With 8 columns
            // all four letters are repeated.
            std::string right = row.substr(0, width / 2);
            std::reverse(right.begin(), right.end());
            std::transform(right.begin(), right.end(), right.begin(), Mirrored);
            full.push_back(row + right);
        } else {
            throw std::runtime_error("design row \"" + row + "\" fits neither the width nor half of it");
        }
    }
    // Only too many rows are an error. A shorter picture is fine, as Build reads the rows below it
    // as empty.
    if (full.size() > static_cast<std::size_t>(level_.rows)) {
        throw std::runtime_error("design has more rows than its field");
    }
    return *this;
}

LevelDesign& LevelDesign::Bonuses(std::initializer_list<int> kinds) {
    bonuses_ = kinds;
    return *this;
}

// Looks in three places, and the first match wins: the design's own keys, the colour letters, then
// the fixed symbols.
BlockKind LevelDesign::KindOf(char symbol) const {
    if (auto found = keys_.find(symbol); found != keys_.end()) {
        return found->second;
    }
    auto plain = [this](std::uint32_t colour, int cell_x) {
        BlockKind kind;
        kind.type = plain_type_;
        kind.colour = colour;
        kind.cell_x = cell_x;
        kind.cell_y = texture_row_;
        kind.second_atlas = second_atlas_;
        return kind;
    };
    for (int i = 0; kColourLetters[i] != '\0'; ++i) {
        if (symbol == kColourLetters[i]) {
            // The texture column cycles through 0 to 7, so 'b', at index 8, has its own colour but
            // shares the column of 'r'.
            return plain(kColours[i], i % 8);
        }
        // A capital takes the colour and texture cell of its small letter, but its type is 6
        // whatever Plain has set.
        if (symbol == kColourLetters[i] - 'a' + 'A') {
            BlockKind kind = plain(kColours[i], i % 8);
            kind.type = 6;
            return kind;
        }
    }
    BlockKind kind;
    switch (symbol) {
        case '#':
            kind = OfType(63, 0xFFFFFFFF);
            kind.cell_x = 86;
            kind.cell_y = texture_row_;
            return kind;
        case 'X':
            return OfType(61, 0xFFFFA020);
        case 'Z':
            return OfType(62, 0xFF90F040);
        case 'H':
            return OfType(59, 0xFF7090C8);
        case 'J':
            return OfType(60, 0xFFB070E0);
        case '%':
            return OfType(29, 0xFFD8A860);
        case '<':
            return OfType(80, 0xFFE04040);
        case '>':
            return OfType(81, 0xFFFFD040);
        case '[':
            return OfType(83, 0xFFFFFFFF);
        case ']':
            return OfType(84, 0xFFFFFFFF);
        case 'D':
            return OfType(82, 0xFFFFE060);
        case 'E':
            return OfType(164, 0xFF8C8CFF);
        case 'F':
            return OfType(66, 0xFFFF6A30);
        case 'V':
            return OfType(58, 0xFF9A9AB0);
        case '+':
            return OfType(14, 0xFFE8E8FF);
        case '&':
            return OfType(15, 0xFFFFB0E0);
        case '=':
            return OfType(74, 0xFF9AB0D0);
        case '|':
            return OfType(75, 0xFFD0B090);
        case 'Q':
            return OfType(76, 0xFFB0D0A0);
        case '@':
            return OfType(151, 0xFFFFD890);
        case '(':
        case ')':
            kind = plain(0xFF40E0C0, 5);
            // The pair differs only in the sign of move, and Mirrored swaps the two, so the halves
            // of a mirrored row move in opposite directions.
            kind.move = symbol == '(' ? -1 : 1;
            return kind;
        case '~':
            kind = plain(0xFFB0DCFF, 0);
            kind.cell_x = 87;
            kind.cell_y = 0;
            return kind;
        case ':':
            return plain(0x78A0E8FF, 6);
        case ';':
            kind = plain(0x78FFA0D0, 4);
            kind.type = 6;
            return kind;
        case '^':
            return plain(0x00FFFFFF, 7);
        case '*':
            kind = plain(0xFFFFD700, 7);
            kind.takes_bonus = true;
            // Only marks the block; Build picks the actual bonus.
            return kind;
        default:
            throw std::runtime_error(std::string("design uses an unknown key '") + symbol + "'");
    }
}

// Works on a copy of level_ and starts the bonus list afresh, so calling it again gives the same
// level.
Level LevelDesign::Build() const {
    Level level = level_;
    const int columns = level.columns;
    const int rows = level.rows;
    // Layers without a picture and rows below its end read as empty. The column isn't checked: Art
    // guarantees full-width rows, and callers must keep it below columns.
    auto char_at = [&](int layer, int row, int column) {
        auto found = art_.find(layer);
        if (found == art_.end() || row >= static_cast<int>(found->second.size())) {
            return '.';
        }
        return found->second[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    };
    // One flag per cell, already claimed by a block or not, at (layer x rows + row) x columns +
    // column. In a field of 10 columns and 8 rows, layer 1, row 2, column 3 is (8 + 2) x 10 + 3 =
    // 103.
    std::vector<bool> taken(static_cast<std::size_t>(columns * rows * level.layers), false);
    auto taken_at = [&](int layer, int row, int column) {
        return taken[static_cast<std::size_t>((layer * rows + row) * columns + column)];
    };
    std::size_t next_bonus = 0;
    for (const auto& [layer, picture] : art_) {
        // Art accepts any layer number, so a wrong one first shows up here.
        if (layer < 0 || layer >= level.layers) {
            throw std::runtime_error("design draws a layer outside its field");
        }
        for (int row = 0; row < static_cast<int>(picture.size()); ++row) {
            for (int column = 0; column < columns; ++column) {
                const char symbol = char_at(layer, row, column);
                // A claimed cell is part of a block that has already been emitted, so only the
                // first cell of a large block creates it.
                if (IsEmpty(symbol) || taken_at(layer, row, column)) {
                    continue;
                }
                const BlockKind kind = KindOf(symbol);
                BlockSpan span;
                if (!FindBlockSpan(kind.type, &span)) {
                    throw std::runtime_error("design uses a type of unknown size");
                }
                // A block must be drawn with its symbol in every cell it covers. For a type two
                // columns wide, "aaaa" gives blocks at columns 0 and 2 with no separator needed,
                // while "aaa" throws at column 2.
                for (int l = layer; l < layer + span.layers; ++l) {
                    for (int r = row; r < row + span.rows; ++r) {
                        for (int c = column; c < column + span.columns; ++c) {
                            // The bounds tests must stay in front, because char_at and taken_at
                            // would otherwise index past the row or the field.
                            if (l >= level.layers || r >= rows || c >= columns ||
                                char_at(l, r, c) != symbol || taken_at(l, r, c)) {
                                throw std::runtime_error(std::string("design's block '") + symbol +
                                                         "' at column " + std::to_string(column) + ", row " +
                                                         std::to_string(row) +
                                                         " is not drawn over its cells");
                            }
                            taken[static_cast<std::size_t>((l * rows + r) * columns + c)] = true;
                        }
                    }
                }
                LevelBlock block;
                block.column = column;
                block.row = row;
                block.layer = layer;
                block.type = kind.type;
                block.colour = kind.colour;
                block.cell_x = kind.cell_x;
                block.cell_y = kind.cell_y;
                block.second_atlas = kind.second_atlas;
                block.move = kind.move;
                if (kind.takes_bonus) {
                    if (bonuses_.empty()) {
                        throw std::runtime_error("design has bonus blocks but no bonus list");
                    }
                    // Bonuses are dealt out in the order the blocks are found, starting over at
                    // the end of the list: three kinds over five blocks give entries 0, 1, 2, 0,
                    // 1. A bonus block drawn earlier in the picture therefore shifts the bonuses
                    // of all later ones.
                    block.bonus = bonuses_[next_bonus++ % bonuses_.size()];
                }
                level.blocks.push_back(block);
            }
        }
    }
    return level;
}

}  // namespace datagen
