#pragma once
// Primitive solids added to a mesh in one material, built about the origin and then placed by `x`.
// Texture coordinates run over [0, 1] on each face (boxes, caps) or around and along (round solids).
#include <vector>

#include "models_mesh.h"

namespace datagen {

struct Point2 {
    double x, y;
};

// Axis-aligned box of half-extents `half`, flat faces.
void AddBox(Mesh& mesh, int material, const Xform& x, Vec3 half);
// Box with rounded edges of radius `round` (at most the smallest half-extent), smooth across the edges.
void AddRoundBox(Mesh& mesh, int material, const Xform& x, Vec3 half, double round, int steps = 3);
// Box with flat chamfers of width `bevel` on its edges and corners: far lighter than a rounded box and,
// lit by their own slant, the chamfers catch the light as a rounded edge does. With `steps` above 1 the
// edges are rounded in that many facets, shaded smooth. Each face maps [0, 1] over its own plane.
void AddBevelBox(Mesh& mesh, int material, const Xform& x, Vec3 half, double bevel, int steps = 1);
// A box chamfered by `bevel` only round its two faces across `axis`; the four edges along `axis` stay
// sharp and the chamfers meet mitred at the corners: 28 triangles for the 44 of a bevelled box. Seen
// across `axis` it outlines the way a bevelled box does. Faces map as AddBevelBox maps them.
void AddRimBevelBox(Mesh& mesh, int material, const Xform& x, Vec3 half, double bevel, int axis);
// Solid of revolution about the y axis; `profile` holds (radius, y) points from one end to the other.
// Each profile segment is its own band: creases between segments stay hard, the turn is smooth.
// A closing disc is added at an end whose radius is above 0 when `caps` is set.
void AddLathe(Mesh& mesh, int material, const Xform& x, const std::vector<Point2>& profile, int segments,
              bool caps = true);
// Cylinder about the y axis from y = -half_length to +half_length.
void AddCylinder(Mesh& mesh, int material, const Xform& x, double radius, double half_length, int segments,
                 bool caps = true);
// Cone about the y axis, base at y = 0, tip at y = height.
void AddCone(Mesh& mesh, int material, const Xform& x, double radius, double height, int segments);
// Sphere with equirectangular texture coordinates; `inward` turns it inside out.
void AddSphere(Mesh& mesh, int material, const Xform& x, double radius, int slices, int stacks,
               bool inward = false);
// The part of that sphere from slice `first_slice` up to `end_slice` and from stack `first_stack` (from
// the top) up to `end_stack`, each end excluded: a dome or half of it where the rest is buried.
struct SphereRange {
    int first_slice, end_slice, first_stack, end_stack;
};
void AddSpherePart(Mesh& mesh, int material, const Xform& x, double radius, int slices, int stacks,
                   SphereRange range);
// Sphere of as many sides as its size needs once placed by `x` (Sides of its largest radius).
void AddBall(Mesh& mesh, int material, const Xform& x, double radius, double tolerance = 0.12);
// Ring about the y axis (in the x-z plane) of centre radius `major` and tube radius `minor`.
void AddTorus(Mesh& mesh, int material, const Xform& x, double major, double minor, int segments, int sides);
// A torus of as many segments and sides as its size needs once placed by `x`.
void AddRing(Mesh& mesh, int material, const Xform& x, double major, double minor, double tolerance = 0.12);
// Prism of a simple polygon in the x-y plane, from z = -half_depth to +half_depth. The polygon may be
// given either way round and may be concave. Its rims are chamfered by `bevel`; runs of short edges
// (arcs) are shaded smooth.
void AddExtrusion(Mesh& mesh, int material, const Xform& x, const std::vector<Point2>& polygon,
                  double half_depth, double bevel = 0);
// A round tube of `radius` along a path of points, smooth along it, with a ball at each end of an open
// path (a closed one, ending where it starts, needs none).
void AddTube(Mesh& mesh, int material, const Xform& x, const std::vector<Vec3>& path, double radius,
             int sides = 10);
// One flat rectangle in the x-y plane, of half size (hx, hy), facing -z (toward the viewer).
void AddQuad(Mesh& mesh, int material, const Xform& x, double hx, double hy);

// Polygon helpers for extrusions.
std::vector<Point2> RegularPolygon(int sides, double radius, double phase = 0);
std::vector<Point2> Star(int points, double outer, double inner, double phase = 0);
std::vector<Point2> Arrow(double length, double shaft_half_width, double head_half_width, double head_length);

constexpr double kPi = 3.14159265358979323846;

// Sides of a round part of `radius` whose outline strays from the circle by at most `tolerance`: 0.12
// units is under half a pixel where the field is seen. Counts run up from `fewest` by `step`; steps of
// four from 8 keep the part's extent on the axes.
int Sides(double radius, double tolerance = 0.12, int fewest = 8, int step = 4);

}  // namespace datagen
