#pragma once
// What the level packs need to know about block types: how many cells a type covers, which blocks a
// level does not need cleared, and whether a ball can ever reach every block that must be cleared.
// Header-only, so that the data tests judge the written files by the same rules as the generator.
#include <cstddef>
#include <vector>

namespace datagen {

struct BlockSpan {
    int columns = 1;
    int rows = 1;
    int layers = 1;
};

// Cells covered by a block of `type`, counted from its first cell rightward, downward and toward the
// viewer. Only the types the packs use are listed; false for any other type.
inline bool FindBlockSpan(int type, BlockSpan* span) {
    struct Run {
        int first, last;
        BlockSpan span;
    };
    static constexpr Run kRuns[] = {
        {0, 70, {1, 1, 1}},  // one-cell blocks: plain, multi-hit, explosive, indestructible, smoke
        {71, 71, {1, 1, 2}},   {74, 74, {2, 1, 1}},   {75, 75, {1, 2, 1}},   {76, 76, {2, 2, 1}},
        {77, 77, {2, 3, 1}},   {80, 84, {1, 1, 1}},  // sliders, dropper, switches
        {85, 94, {1, 2, 2}},   {100, 100, {1, 1, 4}}, {118, 119, {1, 1, 1}}, {120, 121, {1, 2, 1}},
        {122, 133, {1, 1, 1}}, {151, 151, {1, 2, 2}}, {164, 164, {1, 2, 1}}, {165, 165, {3, 3, 1}},
        {167, 167, {2, 4, 1}}, {171, 174, {2, 2, 1}}, {179, 182, {2, 1, 1}}, {235, 236, {1, 1, 1}},
        {294, 299, {1, 2, 2}}, {311, 311, {1, 1, 1}},
    };
    for (const Run& run : kRuns) {
        if (type >= run.first && type <= run.last) {
            *span = run.span;
            return true;
        }
    }
    return false;
}

// Indestructible blocks (type 63) and enemy generators (type 164) do not count toward clearing a level.
inline bool IsPermanentBlock(int type) {
    return type == 63 || type == 164;
}

struct PlacedBlock {
    int column = 0;
    int row = 0;
    int layer = 0;
    int type = 0;
};

// Indexes of the blocks that must be cleared but that no ball can ever hit. Balls move in layer 0 and
// come up from the open rows below the field; they pass through what they can break, never through
// permanent blocks. A block on a higher layer falls to layer 0 once nothing holds it, so it is lost
// when a permanent block stands under any of its cells. Blocks must lie inside the field.
inline std::vector<int> FindUnreachableBlocks(int columns, int rows, const std::vector<PlacedBlock>& blocks) {
    auto at = [columns](int column, int row) { return row * columns + column; };
    std::vector<bool> wall(static_cast<std::size_t>(columns * rows), false);
    std::vector<std::vector<int>> permanent_layers(static_cast<std::size_t>(columns * rows));
    for (const PlacedBlock& block : blocks) {
        BlockSpan span;
        if (!IsPermanentBlock(block.type) || !FindBlockSpan(block.type, &span)) {
            continue;
        }
        for (int r = block.row; r < block.row + span.rows; ++r) {
            for (int c = block.column; c < block.column + span.columns; ++c) {
                for (int l = block.layer; l < block.layer + span.layers; ++l) {
                    permanent_layers[at(c, r)].push_back(l);
                }
                if (block.layer == 0) {
                    wall[at(c, r)] = true;
                }
            }
        }
    }
    // Flood layer 0 from the bottom row, which is open to the machine's rows below it.
    std::vector<bool> reached(wall.size(), false);
    std::vector<int> stack;
    for (int c = 0; c < columns; ++c) {
        if (!wall[at(c, rows - 1)]) {
            reached[at(c, rows - 1)] = true;
            stack.push_back(at(c, rows - 1));
        }
    }
    while (!stack.empty()) {
        const int cell = stack.back();
        stack.pop_back();
        const int c = cell % columns;
        const int r = cell / columns;
        const int next[4][2] = {{c - 1, r}, {c + 1, r}, {c, r - 1}, {c, r + 1}};
        for (const auto& n : next) {
            if (n[0] < 0 || n[0] >= columns || n[1] < 0 || n[1] >= rows) {
                continue;
            }
            const int i = at(n[0], n[1]);
            if (!wall[i] && !reached[i]) {
                reached[i] = true;
                stack.push_back(i);
            }
        }
    }
    std::vector<int> unreachable;
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        const PlacedBlock& block = blocks[b];
        BlockSpan span;
        if (IsPermanentBlock(block.type) || !FindBlockSpan(block.type, &span)) {
            continue;
        }
        bool held = false;
        bool touched = false;
        for (int r = block.row; r < block.row + span.rows; ++r) {
            for (int c = block.column; c < block.column + span.columns; ++c) {
                touched = touched || reached[at(c, r)];
                for (int l : permanent_layers[at(c, r)]) {
                    held = held || l < block.layer;
                }
            }
        }
        if (held || !touched) {
            unreachable.push_back(static_cast<int>(b));
        }
    }
    return unreachable;
}

// Indexes of the droppers (type 82) on layer 0 with no block anywhere below them in their column: they
// would fall on the machine the moment the level starts, before the player can do anything about it.
inline std::vector<int> FindFallingDroppers(int columns, int rows, const std::vector<PlacedBlock>& blocks) {
    std::vector<bool> taken(static_cast<std::size_t>(columns * rows), false);
    for (const PlacedBlock& block : blocks) {
        BlockSpan span;
        if (block.layer != 0 || !FindBlockSpan(block.type, &span)) {
            continue;
        }
        for (int r = block.row; r < block.row + span.rows && r < rows; ++r) {
            for (int c = block.column; c < block.column + span.columns && c < columns; ++c) {
                taken[static_cast<std::size_t>(r * columns + c)] = true;
            }
        }
    }
    std::vector<int> falling;
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        const PlacedBlock& block = blocks[b];
        if (block.type != 82 || block.layer != 0) {
            continue;
        }
        bool held = false;
        for (int r = block.row + 1; r < rows; ++r) {
            held = held || taken[static_cast<std::size_t>(r * columns + block.column)];
        }
        if (!held) {
            falling.push_back(static_cast<int>(b));
        }
    }
    return falling;
}

}  // namespace datagen
