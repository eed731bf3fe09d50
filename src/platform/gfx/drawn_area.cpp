/*
 * Keeps one byte per 32-pixel tile, plus two flags that spare work at the extremes: all_ stands
 * for the whole buffer and any_ says that some tile is set. Mark rounds pixel rectangles out to
 * tiles, Rects joins the set tiles back into rectangles, and Forget clears both the tiles and the
 * flags. After Resize everything counts as drawn until Forget is called.
 */
#include "platform/gfx/drawn_area.h"

#include <algorithm>

namespace gfx {

void DrawnArea::Resize(uint32_t width, uint32_t height) {
    width_ = int32_t(width), height_ = int32_t(height);
    // Rounded up, so a part tile at the edge counts: 1080 rows of pixels make 34 rows of tiles,
    // the last 24 pixels high.
    columns_ = (width_ + kTile - 1) / kTile, rows_ = (height_ + kTile - 1) / kTile;
    tiles_.assign(size_t(columns_) * size_t(rows_), 0);
    any_ = false;
    all_ = true;
}

void DrawnArea::Forget() {
    // Tiles are set only together with any_, so without it they are zero already.
    if (any_)
        std::fill(tiles_.begin(), tiles_.end(), uint8_t(0));
    any_ = false;
    all_ = false;
}

void DrawnArea::Mark(int64_t left, int64_t top, int64_t right, int64_t bottom) {
    left = std::max<int64_t>(left, 0), top = std::max<int64_t>(top, 0);
    right = std::min<int64_t>(right, width_), bottom = std::min<int64_t>(bottom, height_);
    if (all_ || left >= right || top >= bottom)
        return;
    if (left == 0 && top == 0 && right == width_ && bottom == height_) {
        all_ = true;
        return;
    }
    // right and bottom are exclusive, hence the - 1: pixels 10 up to 64 touch columns 0 and 1, not
    // 2.
    const int64_t c0 = left / kTile, c1 = (right - 1) / kTile, r0 = top / kTile, r1 = (bottom - 1) / kTile;
    for (int64_t r = r0; r <= r1; ++r)
        std::fill_n(tiles_.begin() + r * columns_ + c0, c1 - c0 + 1, uint8_t(1));
    any_ = true;
}

const std::vector<Rect>& DrawnArea::Rects() {
    rects_.clear();
    if (all_ || !any_)
        return rects_;
    // The rectangles still open at the row above: a run of the same span there grows one downwards.
    size_t open_from = 0;
    for (int32_t r = 0; r < rows_; ++r) {
        const size_t row_start = rects_.size();
        const int32_t top = r * kTile, bottom = std::min(top + kTile, height_);
        const uint8_t* row = tiles_.data() + size_t(r) * size_t(columns_);
        for (int32_t c = 0; c < columns_;) {
            if (!row[c]) {
                ++c;
                continue;
            }
            int32_t end = c;
            while (end < columns_ && row[end])
                ++end;
            const int32_t left = c * kTile, right = std::min(end * kTile, width_);
            auto above = std::find_if(
                rects_.begin() + std::ptrdiff_t(open_from), rects_.begin() + std::ptrdiff_t(row_start),
                [&](const Rect& o) { return o.left == left && o.right == right && o.bottom == top; });
            // Columns 2 and 3 set in rows 0 and 1 give one rectangle, (64, 0) to (128, 64).
            if (above != rects_.begin() + std::ptrdiff_t(row_start))
                above->bottom = bottom;
            else
                rects_.push_back(Rect{left, top, right, bottom});
            c = end;
        }
        // Rectangles that did not reach this row are closed; those that grew stay open below it with
        // the ones begun here.
        auto closed = std::stable_partition(rects_.begin() + std::ptrdiff_t(open_from), rects_.end(),
                                            [&](const Rect& o) { return o.bottom < bottom; });
        open_from = size_t(closed - rects_.begin());
    }
    return rects_;
}

}  // namespace gfx
