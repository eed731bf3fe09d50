#pragma once
// The parts the block shapes are built of. A block is seen about forty pixels wide, and a level draws
// hundreds of them, so the parts are lean: small parts have no bevels, faces buried in another part are
// left out, round parts take the sides their size needs there, and studs are low domes.
#include <vector>

#include "models_shapes.h"

namespace datagen {

using Poly = std::vector<Point2>;

// Axes: 0 x, 1 y, 2 z.
Xform AxisFrame(int axis);  // a profile extruded along `axis` lies in the other two, in cyclic order
double Get(Vec3 v, int axis);
Vec3 Axis(int axis, double s);
Vec3 Shrink(Vec3 h, double by);

// Drops the faces from `first_face` on that lie inside (or on) the box of half-extents `h` about `centre`:
// the faces of a part buried in a body.
void DropInsideBox(Mesh& m, std::size_t first_face, Vec3 h, Vec3 centre = {});

// The profile, in [-1, 1] x [-1, 1], scaled to the box's two cross axes and extruded over the box along
// `axis`, its rims chamfered by `bevel`.
void Prism(Mesh& m, int mat, Vec3 h, int axis, const Poly& profile, Vec3 offset = {}, double bevel = 0.45);
// A body with every edge chamfered by `round`; a large rounding is the shape's own look and keeps a true
// round in two steps (a chamfer would show as an octagon).
void Brick(Mesh& m, int mat, Vec3 h, double round, Vec3 centre = {});
// A body seen across `axis`: chamfered round those two faces only, as the prisms are round their ends.
void RimBrick(Mesh& m, int mat, Vec3 h, double bevel, Vec3 centre = {}, int axis = 2);

// The faces of a bar by the side of its section they lie on: u and v are the two axes after its long one,
// in cyclic order.
enum BarFace : unsigned {
    kBarLowV = 1,
    kBarHighU = 2,
    kBarHighV = 4,
    kBarLowU = 8,
    kBarLowEnd = 16,
    kBarHighEnd = 32,
    kBarEnds = 48,
    kBarAllFaces = 63,
};
// A thin bar as a box whose long faces are shaded soft: at their long edges the normals lean part way
// toward the neighbouring face. At the size bars are seen it reads as rounded, for a box's triangles.
void Bar(Mesh& m, int mat, const Xform& x, Vec3 h, unsigned faces = kBarAllFaces);
// Bars of half-width `bar` along the edges of the box, reaching `reach` from each corner along its edge
// (one bar the edge long where they meet): the shell of a block that takes several hits, or its corner
// brackets. They show by their outer faces, and with `walls` by their inner ones too. Bars along the axes
// in `chamfered` (bits 1 << axis) are chamfers across the edge instead, their edges on the two faces and
// shaded as the faces curving round it: seen square-on, as the field shows the edges along those axes,
// they look as the bars do, for half the triangles.
void EdgeBars(Mesh& m, int mat, Vec3 h, double bar, double reach, unsigned chamfered = 0, bool walls = false);
// A section swept round the outline of the faces across `axis`, mitred at the corners: points are
// (outward offset from the outline, position along `axis`), listed with the solid on their right.
void SweepRound(Mesh& m, int mat, Vec3 h, int axis, const Poly& section);
// A raised frame `border` wide round both faces of a plate across `axis`, standing from the body's faces
// at `face` out to the box, its rims chamfered as far as its height allows.
void Frame(Mesh& m, int mat, Vec3 h, int axis, double face, double border);
// A plate: a body less a rim, with a raised frame on its two faces across `axis`.
void Plate(Mesh& m, int mat, Vec3 h, int axis, double raise = 0.8);

// A round knob in a face across `axis`, standing `height` out of it toward `up` (+1 or -1): a low cone
// shaded domed. Where blocks are seen a stud's side is a pixel or two high; the cone keeps its round top
// and its foot on the face for a third of a stud's triangles.
void Knob(Mesh& m, int mat, Vec3 base, int axis, double up, double radius, double height, int sides);
// Knobs on both faces of the box across `axis`, on a grid of nu x nv, standing from the faces of the body
// at `face` out to the box.
void Studs(Mesh& m, int mat, Vec3 h, int axis, int nu, int nv, double radius, double face, int sides);
// A ring about the z axis standing on a face, toward -z: its `section` runs from the outer foot over the
// crest to the inner one as (radius, z) points, shaded round as the front of a torus.
void Bead(Mesh& m, int mat, const Xform& x, const Poly& section, int segments);
// A relief of `polygon` (in the x-y plane) on a face at z = `face`, standing `height` toward -z, its front
// rim chamfered by `bevel` so that it shows against the face, which takes the same light as its top.
void Relief(Mesh& m, int mat, const Xform& x, const Poly& polygon, double face, double height, double bevel);
// A flat round of `sides` in the x-z plane facing +y (`facing` 1) or -y (-1).
void Disc(Mesh& m, int mat, const Xform& x, double radius, int sides, double facing = 1);
// A cylinder about the y axis from -half_length to half_length with flat caps, each left out where it is
// buried.
void Drum(Mesh& m, int mat, const Xform& x, double radius, double half_length, int sides, bool bottom = true,
          bool top = true);

// A square pyramid with its base at -y, flat faces.
void Pyramid(Mesh& m, int mat, Vec3 h);
// A wooden crate: a box inside a frame of planks with a diagonal brace on each face.
void Crate(Mesh& m, Vec3 h);

}  // namespace datagen
