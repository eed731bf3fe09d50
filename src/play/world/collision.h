#pragma once
// Contact tests between a moving sphere (ball, shot, mixer) and the walls, boxes and grid cells of the
// field. They work in the x/y plane of play; z only decides whether two things share a layer. Pure,
// allocation-free functions: the callers decide what a contact means.

// The four leading floats of every `Ball`, `Shot` and `Mixer`, through which they are tested.
struct Sphere {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float radius = 0.0f;
};

enum WallAxis : int {
    kWallHorizontal = 1,  // runs along x: top or floor
    kWallVertical = 2,    // runs along y: left or right
};

// A straight wall segment. The normal points into the field; the tests ignore it, the ball's reflection
// reads it. Any axis other than 1 or 2 never touches anything.
struct Wall {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float normal_x = 0.0f;
    float normal_y = 0.0f;
    float normal_z = 0.0f;
    int axis = 0;
    float half_length = 0.0f;
};

// A wall through (x, y, z) with the inward normal (normal_x, normal_y, 0).
inline Wall MakeWall(float x, float y, float z, int axis, float half_length, float normal_x = 0.0f,
                     float normal_y = 0.0f) {
    Wall wall;
    wall.x = x;
    wall.y = y;
    wall.z = z;
    wall.normal_x = normal_x;
    wall.normal_y = normal_y;
    wall.axis = axis;
    wall.half_length = half_length;
    return wall;
}

// The leading fields of `Machine`.
struct Box {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float half_width = 0.0f;
    float half_height = 0.0f;
};

// Side codes of the box and cell tests, in the order they are tested.
enum BoxSide : int {
    kSideNone = -1,
    kSideTop = 0,
    kSideBottom = 1,
    kSideRight = 2,
    kSideLeft = 3,
};

// The depth window is 6 for a sphere of radius above 4.5, else 3.
bool SphereTouchesWall(const Sphere& sphere, const Wall& wall);
bool SphereTouchesWallWithin(const Sphere& sphere, const Wall& wall, float depth_window);
// In place of a depth window the wall must not lie at a greater z than the sphere.
bool SphereTouchesWallBehind(const Sphere& sphere, const Wall& wall);

// Overlap of the x/y circles; z is not compared. Touching circles overlap.
bool CirclesOverlap(const Sphere& a, const Sphere& b);

// The first side (top, bottom, right, left) of the box that the sphere touches, or kSideNone.
int SphereBoxSide(const Sphere& sphere, const Box& box);
// The same for one 12 x 6 grid cell centred at (cx, cy, cz).
int SphereBlockSide(const Sphere& sphere, float cx, float cy, float cz);
int SphereBlockSideWithin(const Sphere& sphere, float cx, float cy, float cz, float depth_window);
int SphereBlockSideBehind(const Sphere& sphere, float cx, float cy, float cz);
