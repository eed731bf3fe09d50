#pragma once
// Which cells of the 20 x 20 x 20 box are taken: one byte per cell, 10 for a cell held by one block.
// Every operation ignores coordinates outside 0..19, and the arithmetic saturates at 0 and 255, so a
// level that puts two blocks into one cell can never wrap a cell or write outside the grid.
#include <cstdint>

class OccupancyGrid {
public:
    static constexpr int kSize = 20;
    static constexpr int kCellCount = kSize * kSize * kSize;
    // What a block adds to each cell it covers.
    static constexpr int kBlockValue = 10;

    static bool Contains(int column, int row, int layer) {
        return column >= 0 && column < kSize && row >= 0 && row < kSize && layer >= 0 && layer < kSize;
    }

    // 0 for a cell outside the grid.
    int Get(int column, int row, int layer) const {
        return Contains(column, row, layer) ? cells_[Index(column, row, layer)] : 0;
    }
    void Set(int column, int row, int layer, int value);
    // Adds `delta` (negative to take away), clamped to 0..255.
    void Add(int column, int row, int layer, int delta);
    // Set and Add over a box of columns x rows x layers cells from its first cell.
    void SetBox(int column, int row, int layer, int columns, int rows, int layers, int value);
    void AddBox(int column, int row, int layer, int columns, int rows, int layers, int delta);
    void Clear();

    // Flat index, column x 400 + row x 20 + layer.
    static int Index(int column, int row, int layer) { return column * kSize * kSize + row * kSize + layer; }

private:
    std::uint8_t cells_[kCellCount] = {};
};
