/*
 * Checks a grid of 20 x 20 x 20 cells, each holding a value from 0 to 255, mostly at its limits.
 * Values go in through Set, Add and their box forms and come back through Get, which gives 0
 * outside the grid.
 */
#include "play/world/occupancy_grid.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(OccupancyGrid, CellsAreAddressedColumnRowLayer) {
    // The index is column x 400 + row x 20 + layer, so the last cell is 7600 + 380 + 19 = 7999.
    EXPECT_EQ(OccupancyGrid::Index(0, 0, 0), 0);
    EXPECT_EQ(OccupancyGrid::Index(0, 0, 1), 1);
    EXPECT_EQ(OccupancyGrid::Index(0, 1, 0), 20);
    EXPECT_EQ(OccupancyGrid::Index(1, 0, 0), 400);
    EXPECT_EQ(OccupancyGrid::Index(19, 19, 19), 7999);
}

TEST(OccupancyGrid, ArithmeticSaturates) {
    OccupancyGrid grid;
    grid.Add(3, 4, 5, -10);  // a second block leaving a shared cell never wraps below 0
    EXPECT_EQ(grid.Get(3, 4, 5), 0);
    grid.Set(3, 4, 5, 250);
    grid.Add(3, 4, 5, 10);
    EXPECT_EQ(grid.Get(3, 4, 5), 255);
    grid.Set(3, 4, 5, 1000);
    EXPECT_EQ(grid.Get(3, 4, 5), 255);
    grid.Set(3, 4, 5, -3);
    EXPECT_EQ(grid.Get(3, 4, 5), 0);
}

TEST(OccupancyGrid, CoordinatesOutsideTheBoxAreIgnored) {
    OccupancyGrid grid;
    const int outside[][3] = {{-1, 0, 0}, {20, 0, 0}, {0, -1, 0},      {0, 20, 0},
                              {0, 0, -1}, {0, 0, 20}, {INT_MIN, 0, 0}, {INT_MAX, INT_MAX, INT_MAX}};
    for (const auto& c : outside) {
        grid.Set(c[0], c[1], c[2], 10);
        grid.Add(c[0], c[1], c[2], 10);
        EXPECT_EQ(grid.Get(c[0], c[1], c[2]), 0);
    }
    // An unchecked write would land in some other cell: row 20 of column 0 has index 400, which is
    // column 1. Hence the scan of the whole grid.
    for (int i = 0; i < OccupancyGrid::kCellCount; ++i) {
        ASSERT_EQ(grid.Get(i / 400, i / 20 % 20, i % 20), 0) << i;
    }
}

TEST(OccupancyGrid, BoxesAreClippedToTheGrid) {
    OccupancyGrid grid;
    // A 3-column block in column 18 marks only columns 18 and 19.
    grid.SetBox(18, 0, 0, 3, 1, 1, 10);
    EXPECT_EQ(grid.Get(18, 0, 0), 10);
    EXPECT_EQ(grid.Get(19, 0, 0), 10);
    EXPECT_EQ(grid.Get(0, 1, 0), 0);  // what column 20 would have wrapped onto
    grid.AddBox(18, 0, 0, 3, 1, 1, -10);
    EXPECT_EQ(grid.Get(18, 0, 0), 0);
    EXPECT_EQ(grid.Get(19, 0, 0), 0);
    // Far out of range, or huge counts: nothing overflows or is written.
    grid.SetBox(INT_MAX, 0, 0, INT_MAX, 1, 1, 10);
    // Six cells from -5 on end at 0, so only cell 0, 0, 0 is written.
    grid.SetBox(-5, -5, -5, 6, 6, 6, 10);
    EXPECT_EQ(grid.Get(0, 0, 0), 10);
    EXPECT_EQ(grid.Get(1, 0, 0), 0);
    grid.Clear();
    EXPECT_EQ(grid.Get(0, 0, 0), 0);
}

}  // namespace
