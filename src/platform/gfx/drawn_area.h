#pragma once
// What of the back buffer was drawn over since it last held its kept copy, in tiles, so that putting the
// copy back copies those tiles alone: in a frame with the camera at rest, the moving things cover a small
// part of the screen.
#include <cstdint>
#include <vector>

#include "platform/gfx/device.h"

namespace gfx {

class DrawnArea {
public:
    static constexpr int32_t kTile = 32;  // pixels a side

    // A back buffer of this size, all of it drawn over.
    void Resize(uint32_t width, uint32_t height);
    // Nothing drawn over: the back buffer holds its kept copy.
    void Forget();
    void MarkAll() { all_ = true; }
    // Pixels from (left, top) up to but not including (right, bottom), clipped to the back buffer.
    void Mark(int64_t left, int64_t top, int64_t right, int64_t bottom);
    bool All() const { return all_; }
    // Rectangles in pixels that cover every tile drawn over and no other, each tile once: runs of tiles
    // along a row, joined with the runs of the same span in the rows below. Empty when All().
    const std::vector<Rect>& Rects();

private:
    int32_t width_ = 0, height_ = 0, columns_ = 0, rows_ = 0;
    std::vector<uint8_t> tiles_;  // rows_ x columns_, row by row
    bool all_ = true, any_ = false;
    std::vector<Rect> rects_;
};

}  // namespace gfx
