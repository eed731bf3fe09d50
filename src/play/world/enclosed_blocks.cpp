/*
 * Removes from a frame's draws the blocks that are walled in on all six sides. The draws are first
 * grouped into one run per block, then two per-cell grids are filled: how many blocks are drawn in
 * a cell, and which of its sides a solid body covers. Only when both grids are complete is each
 * block checked against its neighbours, and the surviving draws are then packed together in their
 * old order. The draws of one block must be adjacent, with its body first, for the block to count
 * as a cover.
 */
#include "play/world/enclosed_blocks.h"

#include <algorithm>
#include <cmath>

#include "platform/gfx/math.h"
#include "play/world/block.h"
#include "play/world/occupancy_grid.h"
#include "play/world/play_field.h"

namespace {

using gfx::Vec3;

// World units by which a body may miss its cells' box: far below a pixel, far above float rounding.
constexpr float kTolerance = 1e-3f;

// Sides of a cell in grid terms: 0 and 1 toward the lower and higher column, 2 and 3 row, 4 and 5 layer.
constexpr int kStep[6][3] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}};

// The world box of a model box placed by `field`.
ModelBox Place(const ModelBox& box, const gfx::Matrix& field) {
    ModelBox placed;
    // All eight corners are needed because the matrix may turn the box and swap its minimum and
    // maximum. Corner 5, binary 101, takes the maximum x, the minimum y and the maximum z.
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 p{corner & 1 ? box.max.x : box.min.x, corner & 2 ? box.max.y : box.min.y,
                     corner & 4 ? box.max.z : box.min.z};
        Vec3 q;
        gfx::Vec3TransformCoord(&q, &p, &field);
        placed.Include(q);
    }
    return placed;
}

bool Within(const ModelBox& inner, const ModelBox& outer) {
    return inner.min.x >= outer.min.x - kTolerance && inner.min.y >= outer.min.y - kTolerance &&
           inner.min.z >= outer.min.z - kTolerance && inner.max.x <= outer.max.x + kTolerance &&
           inner.max.y <= outer.max.y + kTolerance && inner.max.z <= outer.max.z + kTolerance;
}

// Stricter than Within: a body smaller than its cells would leave a gap at their faces through
// which a neighbour could be seen, so both corners must match.
bool Fills(const ModelBox& placed, const ModelBox& cells) {
    auto near = [](const Vec3& a, const Vec3& b) {
        return std::fabs(a.x - b.x) <= kTolerance && std::fabs(a.y - b.y) <= kTolerance &&
               std::fabs(a.z - b.z) <= kTolerance;
    };
    return near(placed.min, cells.min) && near(placed.max, cells.max);
}

// The world box of the block's cells.
ModelBox CellsBox(const Block& b) {
    const Vec3 first = CellCentre(b.cell.x, b.cell.y, b.cell.z);
    // The block's cell is its first one; rows run toward lower y and layers toward lower z. Two
    // columns, one row and one layer with the first centre at the origin give x -6 to 18, y -3 to
    // 3 and z -3 to 3.
    const float left = first.x - 6.0f, top = first.y + 3.0f, back = first.z + 3.0f;
    return {{left, top - 6.0f * b.Rows(), back - 6.0f * b.Layers()},
            {left + 12.0f * b.Columns(), top, back},
            false};
}

// The grid side that the model's side `bit` faces once placed by `field`, or -1 when it is turned off
// the grid's axes.
int PlacedSide(int bit, const gfx::Matrix& field) {
    const int k = bit / 2;
    const float sign = bit % 2 == 1 ? 1.0f : -1.0f;
    // Row k of the matrix is where the model's axis k points after placing; odd bits stand for its
    // positive end. Under the identity bit 3 gives (0, 1, 0), and since y runs against the rows
    // the result is side 2, toward the lower row.
    const float v[3] = {sign * field.m[k][0], sign * field.m[k][1], sign * field.m[k][2]};
    for (int axis = 0; axis < 3; ++axis) {
        const float other = std::fabs(v[(axis + 1) % 3]) + std::fabs(v[(axis + 2) % 3]);
        if (std::fabs(v[axis]) > 0.5f && other < kTolerance) {
            // World x runs with the columns, y against the rows and z against the layers.
            const bool higher = axis == 0 ? v[axis] > 0.0f : v[axis] < 0.0f;
            return 2 * axis + (higher ? 1 : 0);
        }
    }
    return -1;
}

struct Cells {
    int column, row, layer, columns, rows, layers;
    // Testing two opposite corners is enough for a straight box. The extents must be positive
    // because a block without cells would pass every later per-cell check unopposed. Nothing may
    // index the grids before this holds.
    bool InGrid() const {
        return columns > 0 && rows > 0 && layers > 0 && OccupancyGrid::Contains(column, row, layer) &&
               OccupancyGrid::Contains(column + columns - 1, row + rows - 1, layer + layers - 1);
    }
    template <typename F>
    void ForEach(F&& f) const {
        for (int i = 0; i < columns; ++i) {
            for (int j = 0; j < rows; ++j) {
                for (int k = 0; k < layers; ++k) {
                    f(column + i, row + j, layer + k);
                }
            }
        }
    }
    // The cells on one side of the box.
    template <typename F>
    void ForEachOnSide(int side, F&& f) const {
        ForEach([&](int c, int r, int l) {
            const int at[3] = {c - column, r - row, l - layer};
            const int extent[3] = {columns, rows, layers};
            const int axis = side / 2;
            // Odd sides take the last cell along their axis, even sides the first. In a block one
            // cell thick the same cells lie on both.
            if (at[axis] == (side % 2 == 1 ? extent[axis] - 1 : 0)) {
                f(c, r, l);
            }
        });
    }
};

Cells CellsOf(const Block& b) {
    return {b.Column(), b.Row(), b.Layer(), b.Columns(), b.Rows(), b.Layers()};
}

}  // namespace

void EnclosedBlocks::LeaveOut(BlockPassDraws& draws, BlockModelShapes& shapes, bool depth_sorted) {
    // Cleared before the early returns, so a frame that skips the work reports zero.
    left_out = 0;
    if (!depth_sorted) {
        return;
    }
    runs_.clear();
    bool any_cover = false;
    for (std::size_t i = 0; i < draws.size();) {
        // Were a block's draws split apart, they would form two runs, count twice in its cells and
        // keep the block from being alone there, so it would stay drawn.
        std::size_t j = i + 1;
        while (j < draws.size() && draws[j].block == draws[i].block) {
            ++j;
        }
        runs_.push_back({i, j});
        const ModelShape* shape = shapes.Shape(draws[i].shape);
        any_cover = any_cover || (shape != nullptr && shape->covered_sides != 0);
        i = j;
    }
    // Models that cover no side of their box (the generated ones stand inset in their cells) hide nothing.
    if (!any_cover) {
        return;
    }
    // Both grids start from zero each frame, as a block may have moved or gone since the last.
    drawn_.assign(OccupancyGrid::kCellCount, 0);
    covered_.assign(OccupancyGrid::kCellCount, 0);
    for (const Run& run : runs_) {
        const Cells cells = CellsOf(*draws[run.first].block);
        if (cells.InGrid()) {
            cells.ForEach([&](int c, int r, int l) {
                std::uint8_t& n = drawn_[OccupancyGrid::Index(c, r, l)];
                // Stops at 255, since wrapping round could bring a crowded cell back to 1 and make
                // it look singly occupied.
                n = static_cast<std::uint8_t>(std::min(n + 1, 255));
            });
        }
    }
    // Whether a block is the only one drawn in its cells.
    auto alone_in = [&](const Cells& cells) {
        bool alone = true;
        cells.ForEach(
            [&](int c, int r, int l) { alone = alone && drawn_[OccupancyGrid::Index(c, r, l)] == 1; });
        return alone;
    };
    // The sides that each block's body covers, where it stands alone in its cells.
    for (const Run& run : runs_) {
        const BlockPassDraw& body = draws[run.first];
        const Cells cells = CellsOf(*body.block);
        const ModelShape* shape = shapes.Shape(body.shape);
        // Only an opaque first pass that fills its cells exactly may cover anything; a see-through
        // or inset body would let the block behind it show.
        if (body.pass != 0 || !body.Opaque() || shape == nullptr || shape->covered_sides == 0 ||
            !cells.InGrid() || !Fills(Place(shape->subsets[0], body.field), CellsBox(*body.block))) {
            continue;
        }
        if (!alone_in(cells)) {
            continue;
        }
        for (int bit = 0; bit < 6; ++bit) {
            const int side = (shape->covered_sides >> bit) & 1 ? PlacedSide(bit, body.field) : -1;
            if (side >= 0) {
                cells.ForEachOnSide(side, [&](int c, int r, int l) {
                    covered_[OccupancyGrid::Index(c, r, l)] |= static_cast<std::uint8_t>(1u << side);
                });
            }
        }
    }
    // Needs the finished cover grid, because a neighbour may come later in the draws. Hidden
    // blocks go on counting as covers: they are covered in turn, and the chain ends at the grid's
    // edge, where no block is enclosed. In a solid cube of 3 x 3 x 3 covering one-cell blocks only
    // the middle one goes.
    for (Run& run : runs_) {
        const Block& block = *draws[run.first].block;
        const Cells cells = CellsOf(block);
        if (!cells.InGrid()) {
            continue;
        }
        const ModelBox box = CellsBox(block);
        bool enclosed = true;
        for (std::size_t i = run.first; i < run.last && enclosed; ++i) {
            const ModelShape* shape = draws[i].parachute ? nullptr : shapes.Shape(draws[i].shape);
            const std::size_t subset = static_cast<std::size_t>(draws[i].pass);
            // A pass with no subset, or an empty one, has nothing that could stick out of the
            // cells. An unknown shape or a parachute keeps the block drawn.
            enclosed = shape != nullptr && (subset >= shape->subsets.size() || shape->subsets[subset].empty ||
                                            Within(Place(shape->subsets[subset], draws[i].field), box));
        }
        enclosed = enclosed && alone_in(cells);
        for (int side = 0; side < 6 && enclosed; ++side) {
            cells.ForEachOnSide(side, [&](int c, int r, int l) {
                const int nc = c + kStep[side][0], nr = r + kStep[side][1], nl = l + kStep[side][2];
                if (!OccupancyGrid::Contains(nc, nr, nl)) {
                    enclosed = false;
                    return;
                }
                const int at = OccupancyGrid::Index(nc, nr, nl);
                // Flipping the lowest bit gives the facing side: a step to the higher column (1)
                // needs the neighbour's lower column side (0). The return above leaves just one
                // cell's call, so the running value is carried along to keep a failure from being
                // undone.
                enclosed = enclosed && drawn_[at] == 1 && ((covered_[at] >> (side ^ 1)) & 1) != 0;
            });
        }
        if (enclosed) {
            run.hidden = true;
            ++left_out;
        }
    }
    if (left_out == 0) {
        return;
    }
    std::size_t kept = 0;
    for (const Run& run : runs_) {
        for (std::size_t i = run.first; i < run.last && !run.hidden; ++i) {
            // Packing in place is sound because the write position never passes the read position.
            draws[kept++] = draws[i];
        }
    }
    draws.resize(kept);
}
