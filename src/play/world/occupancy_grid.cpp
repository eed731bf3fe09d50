/*
 * Stores how occupied each cell is, with box operations built on the single-cell ones. A box is
 * first clipped to the grid on each axis, then Set or Add runs for every cell left, so both share
 * the same clamping.
 */
#include "play/world/occupancy_grid.h"

#include <algorithm>
#include <cstring>

void OccupancyGrid::Set(int column, int row, int layer, int value) {
    if (Contains(column, row, layer)) {
        cells_[Index(column, row, layer)] = static_cast<std::uint8_t>(std::clamp(value, 0, 255));
    }
}

void OccupancyGrid::Add(int column, int row, int layer, int delta) {
    if (Contains(column, row, layer)) {
        // The sum is formed as an int and clamped before narrowing: 250 + 10 stores 255, and 5 -
        // 10 stores 0.
        std::uint8_t& cell = cells_[Index(column, row, layer)];
        cell = static_cast<std::uint8_t>(std::clamp(cell + delta, 0, 255));
    }
}

namespace {

// Clips a box to the grid so that no coordinate arithmetic can overflow, whatever the caller passes.
bool ClipBox(int& first, int& count) {
    // The sum is taken in 64 bits because first + count may not fit an int. First -2 with count 5
    // spans -2 to 3 and becomes first 0, count 3; a zero or negative count leaves nothing and
    // returns false.
    long long begin = first;
    long long end = begin + count;
    begin = std::max(begin, 0LL);
    end = std::min(end, static_cast<long long>(OccupancyGrid::kSize));
    if (begin >= end) {
        return false;
    }
    first = static_cast<int>(begin);
    count = static_cast<int>(end - begin);
    return true;
}

// Visits every cell of the box that lies inside the grid.
template <typename Visit>
void ForEachCell(int column, int row, int layer, int columns, int rows, int layers, Visit visit) {
    if (!ClipBox(column, columns) || !ClipBox(row, rows) || !ClipBox(layer, layers)) {
        return;
    }
    for (int i = 0; i < columns; ++i) {
        for (int j = 0; j < rows; ++j) {
            // Layers run innermost because neighbouring layers are neighbouring bytes in the flat
            // index.
            for (int k = 0; k < layers; ++k) {
                visit(column + i, row + j, layer + k);
            }
        }
    }
}

}  // namespace

void OccupancyGrid::SetBox(int column, int row, int layer, int columns, int rows, int layers, int value) {
    ForEachCell(column, row, layer, columns, rows, layers, [&](int c, int r, int l) { Set(c, r, l, value); });
}

void OccupancyGrid::AddBox(int column, int row, int layer, int columns, int rows, int layers, int delta) {
    ForEachCell(column, row, layer, columns, rows, layers, [&](int c, int r, int l) { Add(c, r, l, delta); });
}

void OccupancyGrid::Clear() {
    std::memset(cells_, 0, sizeof(cells_));
}
