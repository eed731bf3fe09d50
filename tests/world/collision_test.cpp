/*
 * Checks the contact tests of a sphere against walls, circles, boxes and block cells, mostly right
 * on a limit and just beyond it. The plain wall and block forms bring their own depth window, and
 * the Within forms take it from the caller. The Behind forms have no window and only ask that the
 * target's z is not above the sphere's.
 */
#include "play/world/collision.h"

#include <gtest/gtest.h>

namespace {

Sphere At(float x, float y, float z, float r) {
    return Sphere{x, y, z, r};
}

// Both walls are centred on the origin and reach 63 to each side, this one along x and kSide along
// y.
const Wall kFloor = MakeWall(0.0f, 0.0f, 0.0f, kWallHorizontal, 63.0f);
const Wall kSide = MakeWall(0.0f, 0.0f, 0.0f, kWallVertical, 63.0f);

TEST(WallContact, ContactAtExactlyTheRadius) {
    EXPECT_TRUE(SphereTouchesWall(At(0.0f, 2.5f, 0.0f, 2.5f), kFloor));
    // The distance counts without its sign, so a wall is touched from either side.
    EXPECT_TRUE(SphereTouchesWall(At(0.0f, -2.5f, 0.0f, 2.5f), kFloor));
    EXPECT_FALSE(SphereTouchesWall(At(0.0f, 2.51f, 0.0f, 2.5f), kFloor));
    EXPECT_TRUE(SphereTouchesWall(At(2.5f, 0.0f, 0.0f, 2.5f), kSide));
    EXPECT_FALSE(SphereTouchesWall(At(-2.51f, 0.0f, 0.0f, 2.5f), kSide));
}

// A horizontal wall's span widens by r - 1.1 at each end, a vertical one's by r - 0.1; the ends are square.
TEST(WallContact, SpanEnds) {
    struct Case {
        const Wall& wall;
        float along;  // position along the wall
        bool touches;
    };
    // With a radius of 2.8 the horizontal limit is 63 + 2.8 - 1.1 = 64.7 and the vertical one 63 +
    // 2.8 - 0.1 = 65.7. The cases lie 0.001 to either side of these.
    const Case cases[] = {
        {kFloor, 64.699f, true},   {kFloor, 64.701f, false}, {kFloor, -64.699f, true},
        {kFloor, -64.701f, false}, {kSide, 65.699f, true},   {kSide, 65.701f, false},
        {kSide, -65.699f, true},   {kSide, -65.701f, false},
    };
    for (const Case& c : cases) {
        const bool horizontal = c.wall.axis == kWallHorizontal;
        // At the corner the sphere also lies exactly one radius off the wall's line: still square ends.
        const Sphere s = horizontal ? At(c.along, 2.8f, 0.0f, 2.8f) : At(2.8f, c.along, 0.0f, 2.8f);
        EXPECT_EQ(SphereTouchesWall(s, c.wall), c.touches) << (horizontal ? "x " : "y ") << c.along;
    }
}

TEST(WallContact, DepthWindows) {
    // The window follows the radius: 3 up to and including 4.5, 6 above.
    EXPECT_FALSE(SphereTouchesWall(At(0.0f, 1.0f, 4.0f, 4.5f), kFloor));
    EXPECT_TRUE(SphereTouchesWall(At(0.0f, 1.0f, 3.0f, 4.5f), kFloor));
    // The same depth of 4 that failed for radius 4.5 passes here, because the larger radius brings
    // the window of 6.
    EXPECT_TRUE(SphereTouchesWall(At(0.0f, 1.0f, 4.0f, 5.5f), kFloor));
    EXPECT_TRUE(SphereTouchesWall(At(0.0f, 1.0f, -6.0f, 5.5f), kFloor));
    EXPECT_FALSE(SphereTouchesWall(At(0.0f, 1.0f, -6.01f, 5.5f), kFloor));
    // The caller's window, bound included.
    EXPECT_TRUE(SphereTouchesWallWithin(At(0.0f, 1.0f, 10.0f, 2.0f), kFloor, 10.0f));
    EXPECT_FALSE(SphereTouchesWallWithin(At(0.0f, 1.0f, 10.5f, 2.0f), kFloor, 10.0f));
    // A window of 0 leaves no room for any difference in depth, not even 0.5.
    EXPECT_FALSE(SphereTouchesWallWithin(At(0.0f, 1.0f, 0.5f, 2.0f), kFloor, 0.0f));
}

TEST(WallContact, BehindVariantTakesNoWindow) {
    Wall wall = kFloor;
    // A wall 100 away in depth still counts. Equal depth counts too, but 0.001 above the sphere
    // does not.
    wall.z = -100.0f;
    EXPECT_TRUE(SphereTouchesWallBehind(At(0.0f, 1.0f, 0.0f, 2.0f), wall));
    wall.z = 0.0f;
    EXPECT_TRUE(SphereTouchesWallBehind(At(0.0f, 1.0f, 0.0f, 2.0f), wall));
    wall.z = 0.001f;
    EXPECT_FALSE(SphereTouchesWallBehind(At(0.0f, 1.0f, 0.0f, 2.0f), wall));
}

TEST(WallContact, UnknownAxisNeverTouches) {
    for (int axis : {0, 3, -1}) {
        Wall wall = kFloor;
        wall.axis = axis;
        // The sphere sits on the wall's centre, so position and depth would allow contact and only
        // the axis can refuse it.
        EXPECT_FALSE(SphereTouchesWall(At(0.0f, 0.0f, 0.0f, 3.0f), wall));
        EXPECT_FALSE(SphereTouchesWallWithin(At(0.0f, 0.0f, 0.0f, 3.0f), wall, 100.0f));
        EXPECT_FALSE(SphereTouchesWallBehind(At(0.0f, 0.0f, 0.0f, 3.0f), wall));
    }
}

TEST(WallContact, NegativeHalfLengthCountsAsItsSize) {
    Wall wall = kFloor;
    // Used with its sign, the limit would be -63 + 2.8 - 1.1 = -61.3 and no position could ever
    // lie within it.
    wall.half_length = -63.0f;
    EXPECT_TRUE(SphereTouchesWall(At(60.0f, 1.0f, 0.0f, 2.8f), wall));
}

TEST(CircleOverlap, TouchingAndOtherLayersOverlap) {
    // Touching counts: the centres are 3 apart and the radii add up to 1 + 2 = 3.
    EXPECT_TRUE(CirclesOverlap(At(0.0f, 0.0f, 0.0f, 1.0f), At(3.0f, 0.0f, 0.0f, 2.0f)));
    EXPECT_FALSE(CirclesOverlap(At(0.0f, 0.0f, 0.0f, 1.0f), At(3.01f, 0.0f, 0.0f, 2.0f)));
    // Depth is ignored. In the plane the centres are about 1.41 apart, less than 2, so a gap of 60
    // in z changes nothing.
    EXPECT_TRUE(CirclesOverlap(At(0.0f, 0.0f, 0.0f, 1.0f), At(1.0f, 1.0f, -60.0f, 1.0f)));
}

TEST(BoxSide, SidesInOrder) {
    // The last two values are half sizes, so the edges lie at x +- 20 and y +- 4.
    const Box box{0.0f, 0.0f, 0.0f, 20.0f, 4.0f};
    struct Case {
        float x, y;
        int side;
    };
    // A sphere wholly inside the box crosses no edge and gives no side, the same answer as one
    // well clear of it.
    const Case cases[] = {
        {0.0f, 5.0f, kSideTop},    {0.0f, -5.0f, kSideBottom}, {21.0f, 0.0f, kSideRight},
        {-21.0f, 0.0f, kSideLeft}, {20.5f, 5.0f, kSideTop},  // top and right: top comes first
        {0.0f, 0.0f, kSideNone},   {40.0f, 0.0f, kSideNone},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SphereBoxSide(At(c.x, c.y, 0.0f, 2.0f), box), c.side) << c.x << ", " << c.y;
    }
    // Out of the depth window nothing touches.
    EXPECT_EQ(SphereBoxSide(At(0.0f, 5.0f, 4.0f, 2.0f), box), kSideNone);
}

TEST(BlockSide, OneCellAndItsVariants) {
    // A cell is 12 x 6: sides at y +- 3 and x +- 6.
    EXPECT_EQ(SphereBlockSide(At(0.0f, 5.0f, 0.0f, 2.0f), 0.0f, 0.0f, 0.0f), kSideTop);
    EXPECT_EQ(SphereBlockSide(At(0.0f, -5.0f, 0.0f, 2.0f), 0.0f, 0.0f, 0.0f), kSideBottom);
    // 8 - 2 = 6 is exactly the cell's side, so bare contact counts here as well.
    EXPECT_EQ(SphereBlockSide(At(8.0f, 0.0f, 0.0f, 2.0f), 0.0f, 0.0f, 0.0f), kSideRight);
    EXPECT_EQ(SphereBlockSide(At(-8.0f, 0.0f, 0.0f, 2.0f), 0.0f, 0.0f, 0.0f), kSideLeft);
    EXPECT_EQ(SphereBlockSide(At(0.0f, 0.0f, 0.0f, 2.0f), 0.0f, 0.0f, 0.0f), kSideNone);
    EXPECT_EQ(SphereBlockSide(At(0.0f, 5.0f, -6.0f, 2.0f), 0.0f, 0.0f, 0.0f), kSideNone);

    // A depth of 6 is on the caller's bound and passes; 6.5 is beyond it.
    EXPECT_EQ(SphereBlockSideWithin(At(8.0f, 0.0f, -6.0f, 2.0f), 0.0f, 0.0f, 0.0f, 6.0f), kSideRight);
    EXPECT_EQ(SphereBlockSideWithin(At(8.0f, 0.0f, -6.5f, 2.0f), 0.0f, 0.0f, 0.0f, 6.0f), kSideNone);

    // The block 30 behind is hit, while one just 1 in front is not.
    EXPECT_EQ(SphereBlockSideBehind(At(-8.0f, 0.0f, 0.0f, 2.0f), 0.0f, 0.0f, -30.0f), kSideLeft);
    EXPECT_EQ(SphereBlockSideBehind(At(-8.0f, 0.0f, 0.0f, 2.0f), 0.0f, 0.0f, 1.0f), kSideNone);
}

}  // namespace
