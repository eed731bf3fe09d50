/*
 * Reduces every contact between a sphere and a box or grid cell to tests against single wall
 * segments. The box and cell functions differ only in the wall test they hand to the shared side
 * search, and the wall tests differ only in how they compare z before the common x/y check. No
 * state is kept between calls, so they may be called in any order.
 */
#include "play/world/collision.h"

#include <cmath>

namespace {

// The plane part of every wall test: a rectangle around the segment, widened by the radius less 1.1
// at the ends of a horizontal wall and less 0.1 at the ends of a vertical one. Bounds are included.
bool TouchesInPlane(const Sphere& sphere, const Wall& wall) {
    const float h = std::fabs(wall.half_length);
    const float r = sphere.radius;
    if (wall.axis == kWallHorizontal) {
        // With half length 6 and radius 2 a horizontal wall reaches 6 + 2 - 1.1 = 6.9 to either
        // side of its centre, a vertical one of half length 3 reaches 4.9.
        return std::fabs(wall.y - sphere.y) <= r && wall.x - h - r + 1.1f <= sphere.x &&
               sphere.x <= wall.x + h + r - 1.1f;
    }
    if (wall.axis == kWallVertical) {
        return std::fabs(wall.x - sphere.x) <= r && wall.y - h - r + 0.1f <= sphere.y &&
               sphere.y <= wall.y + h + r - 0.1f;
    }
    return false;
}

// Tests the four sides of a box in the order top, bottom, right, left with the given wall test.
template <typename Test>
int FirstTouchedSide(float x, float y, float z, float half_width, float half_height, Test test) {
    // The order settles corners, where several sides may be in reach. A sphere of radius 2 at
    // (6.95, 4) from a cell's centre is past the top's 6.9, so the right side is reported; at
    // (6.8, 4) it is the top. Only edges are tested: radius 2 exactly at the centre gives
    // kSideNone.
    if (test(MakeWall(x, y + half_height, z, kWallHorizontal, half_width))) {
        return kSideTop;
    }
    if (test(MakeWall(x, y - half_height, z, kWallHorizontal, half_width))) {
        return kSideBottom;
    }
    if (test(MakeWall(x + half_width, y, z, kWallVertical, half_height))) {
        return kSideRight;
    }
    if (test(MakeWall(x - half_width, y, z, kWallVertical, half_height))) {
        return kSideLeft;
    }
    return kSideNone;
}

constexpr float kCellHalfWidth = 6.0f;
constexpr float kCellHalfHeight = 3.0f;

}  // namespace

bool SphereTouchesWall(const Sphere& sphere, const Wall& wall) {
    const float window = sphere.radius > 4.5f ? 6.0f : 3.0f;
    if (std::fabs(sphere.z - wall.z) > window) {
        return false;
    }
    return TouchesInPlane(sphere, wall);
}

bool SphereTouchesWallWithin(const Sphere& sphere, const Wall& wall, float depth_window) {
    return std::fabs(wall.z - sphere.z) <= depth_window && TouchesInPlane(sphere, wall);
}

bool SphereTouchesWallBehind(const Sphere& sphere, const Wall& wall) {
    return wall.z <= sphere.z && TouchesInPlane(sphere, wall);
}

bool CirclesOverlap(const Sphere& a, const Sphere& b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    const float reach = a.radius + b.radius;
    // Comparing squares spares the root and holds because radii are not negative.
    return dx * dx + dy * dy <= reach * reach;
}

int SphereBoxSide(const Sphere& sphere, const Box& box) {
    return FirstTouchedSide(box.x, box.y, box.z, box.half_width, box.half_height,
                            [&](const Wall& wall) { return SphereTouchesWall(sphere, wall); });
}

int SphereBlockSide(const Sphere& sphere, float cx, float cy, float cz) {
    return FirstTouchedSide(cx, cy, cz, kCellHalfWidth, kCellHalfHeight,
                            [&](const Wall& wall) { return SphereTouchesWall(sphere, wall); });
}

int SphereBlockSideWithin(const Sphere& sphere, float cx, float cy, float cz, float depth_window) {
    return FirstTouchedSide(cx, cy, cz, kCellHalfWidth, kCellHalfHeight, [&](const Wall& wall) {
        return SphereTouchesWallWithin(sphere, wall, depth_window);
    });
}

int SphereBlockSideBehind(const Sphere& sphere, float cx, float cy, float cz) {
    return FirstTouchedSide(cx, cy, cz, kCellHalfWidth, kCellHalfHeight,
                            [&](const Wall& wall) { return SphereTouchesWallBehind(sphere, wall); });
}
