#pragma once
// Where on the back buffer a draw can write, for DrawnArea.
#include "platform/gfx/device.h"
#include "platform/gfx/state_device.h"

namespace gfx {

// The pixels, from (left, top) up to (right, bottom), that a draw of `type` over positions in `box` may
// write under the states `s`, whose world, view and projection make `world_view_projection`: the box's
// corners as the device transforms them, a pixel wider all round
// (pixel centres sit half a pixel off, and edges round), and for points wider by half the largest point
// `largest_point`. The whole viewport where the box is empty, a corner lies at or behind the eye, or a
// corner lands on no number. Always within the viewport, and within the scissor rectangle while its test
// is on.
Rect DrawReach(const DeviceState& s, const Matrix& world_view_projection, PrimitiveType type,
               const PositionBox& box, float largest_point);

}  // namespace gfx
