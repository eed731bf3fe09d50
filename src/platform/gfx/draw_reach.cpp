/*
 * Bounds a draw by projecting the eight corners of its position box to screen pixels, or by taking
 * the box as it stands when its positions are already in pixels. The viewport is the starting
 * answer, which a usable box and then the scissor rectangle can only shrink, so a doubtful box
 * falls back to the larger area.
 */
#include "platform/gfx/draw_reach.h"

#include <algorithm>
#include <cmath>

namespace gfx {

Rect DrawReach(const DeviceState& s, const Matrix& world_view_projection, PrimitiveType type,
               const PositionBox& box, float largest_point) {
    const Viewport& vp = s.viewport;
    double left = vp.x, top = vp.y, right = double(vp.x) + vp.width, bottom = double(vp.y) + vp.height;
    bool whole = box.Empty();
    // Inside out, so the first corner projected sets all four sides.
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    if (!whole && (s.fvf & FVF_XYZRHW)) {
        x0 = box.low[0], y0 = box.low[1], x1 = box.high[0], y1 = box.high[1];
    } else if (!whole) {
        const Matrix& m = world_view_projection;
        for (int corner = 0; corner < 8 && !whole; ++corner) {
            const float p[3] = {corner & 1 ? box.high[0] : box.low[0], corner & 2 ? box.high[1] : box.low[1],
                                corner & 4 ? box.high[2] : box.low[2]};
            double c[4];
            for (int j = 0; j < 4; ++j)
                c[j] = double(p[0]) * m.m[0][j] + double(p[1]) * m.m[1][j] + double(p[2]) * m.m[2][j] +
                       m.m[3][j];
            // A corner at or behind the eye: the geometry is clipped against the near plane, and its
            // projection bounds nothing.
            if (!(c[3] > 1e-6)) {
                whole = true;
                break;
            }
            const double x = vp.x + (c[0] / c[3] + 1.0) * 0.5 * vp.width;
            // Clip space has y upwards and rows run downwards: at the top of a 480-row viewport
            // c[1] / c[3] is 1, giving row 0.
            const double y = vp.y + (1.0 - c[1] / c[3]) * 0.5 * vp.height;
            x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    }
    if (!whole && std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1)) {
        // Points up to 8 pixels across grow the box by 1 + 4 = 5 a side.
        const double grow = 1.0 + (type == PT_POINTLIST ? 0.5 * std::max(largest_point, 1.0f) : 0.0);
        left = std::max(left, std::floor(x0 - grow)), top = std::max(top, std::floor(y0 - grow));
        right = std::min(right, std::ceil(x1 + grow)), bottom = std::min(bottom, std::ceil(y1 + grow));
    }
    if (s.render_states[RS_SCISSORTESTENABLE]) {
        const Rect& r = s.scissor;
        left = std::max<double>(left, r.left), top = std::max<double>(top, r.top);
        right = std::min<double>(right, r.right), bottom = std::min<double>(bottom, r.bottom);
    }
    // Tested before the casts: a box far to the right can push left beyond what int32_t holds.
    if (right <= left || bottom <= top)
        return Rect{};
    return Rect{int32_t(left), int32_t(top), int32_t(right), int32_t(bottom)};
}

}  // namespace gfx
