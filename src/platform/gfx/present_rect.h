#pragma once
// Where the back buffer goes on the window's drawable at present: as large as fits with its aspect kept,
// centred, the rest left black (bars at the sides or above and below).
#include <cstdint>

namespace gfx {

struct PresentRect {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
};

inline PresentRect FitBackBuffer(uint32_t back_width, uint32_t back_height, int window_width,
                                 int window_height) {
    PresentRect r{0, 0, window_width, window_height};
    if (back_width == 0 || back_height == 0 || window_width <= 0 || window_height <= 0) {
        return r;
    }
    // Compare w / h with bw / bh in integers: the wider side gets the bars.
    const int64_t wide = int64_t(window_width) * back_height;
    const int64_t tall = int64_t(window_height) * back_width;
    if (wide > tall) {
        const int width = int(tall / int64_t(back_height));
        r.x0 = (window_width - width) / 2;
        r.x1 = r.x0 + width;
    } else if (tall > wide) {
        const int height = int(wide / int64_t(back_width));
        r.y0 = (window_height - height) / 2;
        r.y1 = r.y0 + height;
    }
    return r;
}

}  // namespace gfx
