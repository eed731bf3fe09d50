// The 100 block shapes, in the play field's load order (the position in the table is the shape
// number). Each fits the box of its own half-extents ("native" box): the type table turns and sizes the
// shapes, and the native box is the largest box that fits every type that draws the shape. Subset 0 is
// the block itself; further subsets are the parts that later drawing passes draw in their own material.
#include <array>
#include <cmath>
#include <functional>

#include "models.h"
#include "models_shapes.h"

namespace datagen {

namespace {

using Poly = std::vector<Point2>;

// --- profiles, in [-1, 1] x [-1, 1], extruded across the box ---------------------------------------

const Poly kCornerCut = {{-1, -1}, {1, -1}, {1, 0}, {0.33, 1}, {-1, 1}};
const Poly kStep = {{-1, -1}, {1, -1}, {1, 1}, {-0.2, 1}, {-0.2, 0.4}, {-1, 0.4}};
const Poly kRamp = {{-1, -1}, {1, -1}, {1, -0.3}, {-1, 1}};
const Poly kPoint = {{-1, -1}, {0.3, -1}, {1, 0.3}, {0.3, 1}, {-1, 1}};
const Poly kChamferOne = {{-1, -1}, {1, -1}, {1, 1}, {-0.2, 1}, {-1, -0.2}};
const Poly kTriangle = {{-1, -1}, {1, -1}, {-1, 1}};
const Poly kTrapezoid = {{-1, -1}, {1, -1}, {0.45, 1}, {-0.45, 1}};
const Poly kHexagon = {{-1, 0}, {-0.5, -1}, {0.5, -1}, {1, 0}, {0.5, 1}, {-0.5, 1}};
const Poly kOctagon = {{-1, -0.42}, {-0.42, -1}, {0.42, -1}, {1, -0.42},
                       {1, 0.42},   {0.42, 1},   {-0.42, 1}, {-1, 0.42}};
const Poly kPlus = {{-0.35, -1}, {0.35, -1}, {0.35, -0.35}, {1, -0.35}, {1, 0.35},   {0.35, 0.35},
                    {0.35, 1},   {-0.35, 1}, {-0.35, 0.35}, {-1, 0.35}, {-1, -0.35}, {-0.35, -0.35}};
const Poly kStairs = {{-1, -1},    {1, -1},      {1, 1},        {0.33, 1},
                      {0.33, 0.5}, {-0.33, 0.5}, {-0.33, -0.2}, {-1, -0.2}};
const Poly kPlatform = {{-1, -1}, {1, -1}, {1, 1}, {0.4, 1}, {-1, 0}};

Poly Arc(Point2 centre, double radius, double from, double to, int steps) {
    Poly p;
    for (int i = 0; i <= steps; ++i) {
        double a = from + (to - from) * i / steps;
        p.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    return p;
}

// An arc of an ellipse of radii (rx, ry); like Arc, both ends included.
Poly EllipseArc(Point2 centre, double rx, double ry, double from, double to, int steps) {
    Poly p;
    for (int i = 0; i <= steps; ++i) {
        double a = from + (to - from) * i / steps;
        p.push_back({centre.x + rx * std::cos(a), centre.y + ry * std::sin(a)});
    }
    return p;
}

Poly Join(Poly a, const Poly& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
Poly operator+(const Poly& a, const Poly& b) {
    return Join(a, b);
}

// The end is rounded more at the top than at the bottom, so that half turns show.
const Poly kRoundEnd = Join(Join({{-1, -1}}, EllipseArc({0, -0.3}, 1, 0.7, -kPi / 2, 0, 4)),
                            EllipseArc({0, -0.3}, 1, 1.3, 0.2, kPi / 2, 5)) +
                       Poly{{-1, 1}};
// Quarter rounds and pipes of unequal radii, so that no turn of a block maps one onto itself.
const Poly kQuarterRound =
    Join({{-1, -1}, {1, -1}, {1, 1}}, EllipseArc({0.7, -1}, 1.7, 2, kPi / 2, kPi - 0.1, 6));
const Poly kQuarterPipe = Join({{-1, -1}, {1, -1}, {1, 1}}, EllipseArc({-1, 1}, 1.5, 1.0, 0, -kPi / 2, 6));
const Poly kHalfRound = [] {
    Poly p;
    for (int i = 0; i <= 10; ++i) {
        double a = kPi * i / 10;
        p.push_back({std::cos(a), -1 + 2 * std::sin(a)});
    }
    return p;
}();

Poly Scaled(const Poly& poly, double s) {
    Poly p;
    for (const Point2& q : poly) {
        p.push_back({q.x * s, q.y * s});
    }
    return p;
}

// Axes: 0 x, 1 y, 2 z. A profile extruded along `axis` lies in the other two, in cyclic order.
Xform AxisFrame(int axis) {
    Xform r;
    int u = (axis + 1) % 3, v = (axis + 2) % 3;
    for (int i = 0; i < 3; ++i) {
        r.m[0][i] = i == u ? 1 : 0;
        r.m[1][i] = i == v ? 1 : 0;
        r.m[2][i] = i == axis ? 1 : 0;
    }
    return r;
}

double Get(Vec3 v, int axis) {
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}
Vec3 Axis(int axis, double s) {
    Vec3 v;
    (axis == 0 ? v.x : (axis == 1 ? v.y : v.z)) = s;
    return v;
}

// The profile scaled to the box's two cross axes and extruded over the box along `axis`.
void Prism(Mesh& m, int mat, Vec3 h, int axis, const Poly& profile, Vec3 offset = {}) {
    int u = (axis + 1) % 3, v = (axis + 2) % 3;
    Poly p;
    for (const Point2& q : profile) {
        p.push_back({q.x * Get(h, u), q.y * Get(h, v)});
    }
    AddExtrusion(m, mat, AxisFrame(axis) * Translate(offset), p, Get(h, axis), 0.45);
}

// A large rounding is the shape's own look: it keeps a true round (a chamfer would show as an octagon).
void Brick(Mesh& m, int mat, Vec3 h, double round, Vec3 centre = {}) {
    AddBevelBox(m, mat, Translate(centre), h, round, round >= 1.2 ? 2 : 1);
}

// A bar chamfered along its length only: its ends meet other bars or sink into the block, where a
// chamfer would not show.
void ChamferBar(Mesh& m, int mat, const Xform& x, Vec3 h, double bevel) {
    int axis = h.x >= h.y && h.x >= h.z ? 0 : (h.y >= h.z ? 1 : 2);
    double hu = Get(h, (axis + 1) % 3), hv = Get(h, (axis + 2) % 3);
    double b = std::min({bevel, hu, hv});
    const Poly section = {{-hu + b, -hv}, {hu - b, -hv}, {hu, -hv + b}, {hu, hv - b},
                          {hu - b, hv},   {-hu + b, hv}, {-hu, hv - b}, {-hu, -hv + b}};
    AddExtrusion(m, mat, AxisFrame(axis) * x, section, Get(h, axis));
}

// A thin bar as a plain box whose long faces are shaded soft: at their long edges the normals lean part
// way toward the neighbouring face. At the size bars are seen it reads as rounded, for a box's triangles.
void Bar(Mesh& m, int mat, const Xform& x, Vec3 h) {
    constexpr double kLean = 0.5;
    int axis = h.x >= h.y && h.x >= h.z ? 0 : (h.y >= h.z ? 1 : 2);
    double hu = Get(h, (axis + 1) % 3), hv = Get(h, (axis + 2) % 3), hw = Get(h, axis);
    std::size_t first = m.vertices.size();
    // The section's corners in order round it; each long face runs between two of them.
    const Point2 corner[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int k = 0; k < 4; ++k) {
        Point2 a = corner[k], b = corner[(k + 1) % 4];
        Point2 out{(a.x + b.x) / 2, (a.y + b.y) / 2};
        auto lean = [&](Point2 c) {
            return Vec3{out.x + kLean * (c.x - out.x), out.y + kLean * (c.y - out.y), 0};
        };
        int q[4];
        for (int end = 0; end < 2; ++end) {
            double w = end == 0 ? -hw : hw, along = end == 0 ? 0 : 1;
            q[end == 0 ? 0 : 3] = m.AddVertex({a.x * hu, a.y * hv, w}, lean(a), along, 0);
            q[end == 0 ? 1 : 2] = m.AddVertex({b.x * hu, b.y * hv, w}, lean(b), along, 1);
        }
        m.AddQuad(q[0], q[1], q[2], q[3], mat);
    }
    for (double side : {-1.0, 1.0}) {
        int q[4];
        for (int k = 0; k < 4; ++k) {
            q[k] = m.AddVertex({corner[k].x * hu, corner[k].y * hv, side * hw}, {0, 0, side},
                               (corner[k].x + 1) / 2, (corner[k].y + 1) / 2);
        }
        m.AddQuad(q[0], q[1], q[2], q[3], mat);
    }
    m.Transform(AxisFrame(axis) * x, first);
}

// Twelve bars along the edges of the box: the shells of the blocks that take several hits.
void Cage(Mesh& m, int mat, Vec3 h, double bar) {
    for (int axis = 0; axis < 3; ++axis) {
        int u = (axis + 1) % 3, v = (axis + 2) % 3;
        for (double su : {-1.0, 1.0}) {
            for (double sv : {-1.0, 1.0}) {
                Vec3 c = Axis(u, su * (Get(h, u) - bar)) + Axis(v, sv * (Get(h, v) - bar));
                Vec3 half = Axis(axis, Get(h, axis)) + Axis(u, bar) + Axis(v, bar);
                Bar(m, mat, Translate(c), half);
            }
        }
    }
}

// Corner brackets: short L pieces at the eight corners.
void Brackets(Mesh& m, int mat, Vec3 h, double size, double bar) {
    for (double sx : {-1.0, 1.0}) {
        for (double sy : {-1.0, 1.0}) {
            for (double sz : {-1.0, 1.0}) {
                Vec3 corner{sx * (h.x - bar), sy * (h.y - bar), sz * (h.z - bar)};
                for (int axis = 0; axis < 3; ++axis) {
                    double len = std::min(size, Get(h, axis)) / 2;
                    Vec3 c = corner - Axis(axis, (axis == 0 ? sx : (axis == 1 ? sy : sz)) * (len - bar));
                    Vec3 half = Vec3{bar, bar, bar} + Axis(axis, len - bar);
                    Bar(m, mat, Translate(c), half);
                }
            }
        }
    }
}

// A raised frame on both faces of a plate across `axis` (the plate's thin axis).
void Frame(Mesh& m, int mat, Vec3 h, int axis, double border, double raise) {
    int u = (axis + 1) % 3, v = (axis + 2) % 3;
    double hu = Get(h, u), hv = Get(h, v), hw = Get(h, axis);
    for (double side : {-1.0, 1.0}) {
        double w = side * (hw - raise / 2);
        for (double s : {-1.0, 1.0}) {
            ChamferBar(m, mat, Translate(Axis(u, s * (hu - border / 2)) + Axis(axis, w)),
                       Axis(u, border / 2) + Axis(v, hv) + Axis(axis, raise / 2), raise * 0.45);
            ChamferBar(m, mat, Translate(Axis(v, s * (hv - border / 2)) + Axis(axis, w)),
                       Axis(u, hu - border) + Axis(v, border / 2) + Axis(axis, raise / 2), raise * 0.45);
        }
    }
}

// A round stud standing out of a face along `up`, from `base` to `height` above it. Its foot sits in the
// block, so it has no bottom. Its top is shaded domed (the rim's normals lean outward) so that it stands
// out from the face below, which takes the same light.
void Stud(Mesh& m, int mat, Vec3 base, int axis, double up, double radius, double height) {
    const Vec3 w = Axis(axis, up), a = Axis((axis + 1) % 3, 1), b = Axis((axis + 2) % 3, 1);
    const int n = Sides(radius);
    const int centre = m.AddVertex(base + w * height, w, 0.5, 0.5);
    for (int s = 0; s < n; ++s) {
        int ring[2][2];  // [side, top][this, next]
        for (int k = 0; k < 2; ++k) {
            double angle = 2 * kPi * (s + k) / n;
            Vec3 radial = a * std::cos(angle) + b * std::sin(angle);
            Vec3 rim = base + radial * radius;
            double along = static_cast<double>(s + k) / n;
            int foot = m.AddVertex(rim, radial, along, 1);
            ring[0][k] = m.AddVertex(rim + w * height, radial, along, 0);
            ring[1][k] = m.AddVertex(rim + w * height, w + radial * 0.5, 0.5 + 0.5 * std::cos(angle),
                                     0.5 + 0.5 * std::sin(angle));
            if (k == 1) {
                m.AddQuad(foot - 3, foot, ring[0][1], ring[0][0], mat);
            }
        }
        m.AddTriangle(centre, ring[1][0], ring[1][1], mat);
    }
}

// Round studs on both faces across `axis`, on a grid of nu x nv.
void Studs(Mesh& m, int mat, Vec3 h, int axis, int nu, int nv, double radius, double height) {
    int u = (axis + 1) % 3, v = (axis + 2) % 3;
    double hu = Get(h, u), hv = Get(h, v), hw = Get(h, axis);
    for (double side : {-1.0, 1.0}) {
        for (int i = 0; i < nu; ++i) {
            for (int j = 0; j < nv; ++j) {
                Vec3 c = Axis(u, hu * (2.0 * (i + 0.5) / nu - 1)) + Axis(v, hv * (2.0 * (j + 0.5) / nv - 1)) +
                         Axis(axis, side * (hw - height));
                Stud(m, mat, c, axis, side, radius, height);
            }
        }
    }
}

// A plate: the box less a rim, with a raised frame on its two faces across `axis`.
void Plate(Mesh& m, int mat, Vec3 h, int axis, double raise = 0.8) {
    double border = std::min(Get(h, (axis + 1) % 3), Get(h, (axis + 2) % 3)) * 0.3;
    border = std::min(border, 2.0);
    Brick(m, mat, h - Axis(axis, raise), 0.6);
    Frame(m, mat, h, axis, border, raise * 2);
}

// The arrow on the face of a block, as a thin slab in the x-y plane at depth z. Its bevelled rim outlines it
// against the face, which takes the same light as its top.
void ArrowOn(Mesh& m, int mat, double z, double length, double angle, double depth, Vec3 at = {}) {
    AddExtrusion(m, mat, RotZ(angle) * Translate(at + Vec3{0, 0, z}), Arrow(length, 0.55, 1.5, 2.2), depth,
                 0.3);
}

Vec3 Shrink(Vec3 h, double by) {
    return {h.x - by, h.y - by, h.z - by};
}

// A square pyramid with its base at -y, flat faces.
void Pyramid(Mesh& m, int mat, Vec3 h) {
    const Vec3 apex{0, h.y, 0};
    const Vec3 c[4] = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {-h.x, -h.y, h.z}};
    for (int i = 0; i < 4; ++i) {
        Vec3 a = c[i], b = c[(i + 1) % 4];
        Vec3 n = Normalize(Cross(b - a, apex - a));
        if (Dot(n, (a + b) * 0.5) < 0) {
            n = -n;
        }
        int va = m.AddVertex(a, n, 0, 1), vb = m.AddVertex(b, n, 1, 1), vc = m.AddVertex(apex, n, 0.5, 0);
        m.AddTriangle(va, vb, vc, mat);
    }
    int b0 = m.AddVertex(c[0], {0, -1, 0}, 0, 0), b1 = m.AddVertex(c[1], {0, -1, 0}, 1, 0);
    int b2 = m.AddVertex(c[2], {0, -1, 0}, 1, 1), b3 = m.AddVertex(c[3], {0, -1, 0}, 0, 1);
    m.AddQuad(b0, b1, b2, b3, mat);
}

// A wooden crate: a box inside a frame of planks with a diagonal brace on each face.
void Crate(Mesh& m, Vec3 h) {
    Brick(m, 0, Shrink(h, 0.5), 0.2);
    Cage(m, 0, h, 0.8);
    for (int axis = 0; axis < 3; ++axis) {
        int u = (axis + 1) % 3, v = (axis + 2) % 3;
        double hu = Get(h, u) - 0.8, hv = Get(h, v) - 0.8;
        double len = std::hypot(hu, hv), angle = std::atan2(hv, hu);
        for (double side : {-1.0, 1.0}) {
            Vec3 half = Axis(u, len) + Axis(v, 0.75) + Axis(axis, 0.35);
            // Turn the plank within the face: about the face's normal.
            Xform turn = axis == 0 ? RotX(angle) : (axis == 1 ? RotY(-angle) : RotZ(angle));
            ChamferBar(m, 0, turn * Translate(Axis(axis, side * (Get(h, axis) - 0.4))), half, 0.3);
        }
    }
}

struct Shape {
    const char* name;
    Vec3 half;  // the native box
    int subsets;
    std::function<void(Mesh&, Vec3)> build;  // materials 0 .. subsets - 1 already exist
};

// The shapes in load order; `c1` is the box of one cell.
std::vector<Shape> Shapes() {
    const Vec3 c1{6, 3, 3};
    return {
        {"block_1", c1, 1, [](Mesh& m, Vec3 h) { Brick(m, 0, h, 0.8); }},
        {"block_2", c1, 1, [](Mesh& m, Vec3 h) { Prism(m, 0, h, 2, kCornerCut); }},
        {"block_3", c1, 1, [](Mesh& m, Vec3 h) { Prism(m, 0, h, 2, kStep); }},
        {"block_4", c1, 1, [](Mesh& m, Vec3 h) { Prism(m, 0, h, 2, kRoundEnd); }},
        {"block_5", c1, 1, [](Mesh& m, Vec3 h) { Prism(m, 0, h, 2, kRamp); }},
        {"block_6", c1, 1,
         [](Mesh& m, Vec3 h) {
             // Cut along its front top edge, with a knob at its right end.
             Prism(m, 0, h - Vec3{1, 0, 0}, 0, kChamferOne, {-1, 0, 0});
             AddBevelBox(m, 0, Translate(5, 0, 0.5), {1, 2.2, 2.2}, 0.6);
         }},
        {"block_7", c1, 2,
         [](Mesh& m, Vec3 h) {
             Brick(m, 0, Shrink(h, 0.7), 0.6);
             Cage(m, 1, h, 0.55);
         }},
        {"block_8", c1, 1,
         [](Mesh& m, Vec3 h) {
             // A pill along x.
             AddLathe(m, 0, RotZ(-kPi / 2),
                      Join(Arc({0, -3}, 2.95, -kPi / 2, 0, 3), Arc({0, 3}, 2.95, 0, kPi / 2, 3)), Sides(2.95),
                      false);
         }},
        {"block_9", c1, 1,
         [](Mesh& m, Vec3 h) {
             for (int i = -1; i <= 1; ++i) {
                 Brick(m, 0, {1.85, 3, 3}, 0.7, {4.1 * i, 0, 0});
             }
             Brick(m, 0, {6, 2.2, 2.2}, 0.4);
         }},
        {"block_10", c1, 1,
         [](Mesh& m, Vec3 h) {
             Brick(m, 0, {6, 3, 2.3}, 0.7);
             Studs(m, 0, h, 2, 2, 1, 1.4, 1.4);
         }},
        {"block_11", c1, 1, [](Mesh& m, Vec3 h) { Prism(m, 0, h, 0, kHexagon); }},
        {"block_12", c1, 1,
         [](Mesh& m, Vec3 h) {
             Prism(m, 0, h, 0, {{-1, -1}, {1, -1}, {1, 0.5}, {0.5, 1}, {-0.5, 1}, {-1, 0.5}});
         }},
        {"block_13", c1, 1,
         [](Mesh& m, Vec3 h) {
             AddCylinder(m, 0, RotZ(kPi / 2), 2.6, 6, Sides(2.6));
             for (double x : {-4.8, 0.0, 4.8}) {
                 AddCylinder(m, 0, RotZ(kPi / 2) * Translate(x, 0, 0), 3, 0.6, Sides(3));
             }
         }},
        {"block_14", c1, 1,
         [](Mesh& m, Vec3 h) {
             Brick(m, 0, {6, 3, 2.4}, 0.7, {0, 0, 0.6});
             AddTorus(m, 0, RotX(kPi / 2) * Translate(0, 0, -2.1), 1.7, 0.6, Sides(2.3), 8);
         }},
        {"block_15", c1, 1,
         [](Mesh& m, Vec3 h) {
             // Turns about its x axis: a geared bar within the turning radius.
             AddExtrusion(m, 0, RotY(kPi / 2), Star(8, 2.95, 2.35), 5.4);
             AddCylinder(m, 0, RotZ(kPi / 2) * Translate(5.7, 0, 0), 2.2, 0.3, Sides(2.2));
             AddCylinder(m, 0, RotZ(kPi / 2) * Translate(-5.7, 0, 0), 2.2, 0.3, Sides(2.2));
         }},
        {"block_16", c1, 2,
         [](Mesh& m, Vec3 h) {
             Frame(m, 0, {6, 3, 1.5}, 2, 1.2, 3);
             Brick(m, 1, {4.8, 1.8, 2.2}, 0.8);
         }},
        {"block_17", c1, 1, [](Mesh& m, Vec3 h) { Prism(m, 0, h, 0, kPlatform); }},
        {"block_18", c1, 1, [](Mesh& m, Vec3 h) { Prism(m, 0, h, 0, kQuarterRound); }},
        {"block_19", c1, 1,
         [](Mesh& m, Vec3 h) {
             Brick(m, 0, {6, 3, 2.4}, 0.7, {0, 0, 0.6});
             ArrowOn(m, 0, -2.3, 5, 0, 0.5, {-2.4, 0, 0});
             ArrowOn(m, 0, -2.3, 5, kPi, 0.5, {2.4, 0, 0});
         }},
        {"block_20", c1, 3,
         [](Mesh& m, Vec3 h) {
             Brick(m, 0, Shrink(h, 1.1), 0.6);
             Cage(m, 1, Shrink(h, 0.5), 0.4);
             Brackets(m, 2, h, 4, 0.45);
         }},
        {"block_21", c1, 1,
         [](Mesh& m, Vec3 h) {
             // A barrel of explosive, banded.
             AddLathe(m, 0, RotZ(kPi / 2),
                      {{0, -5.9}, {2.5, -5.9}, {2.95, -4.5}, {2.95, 4.5}, {2.5, 5.9}, {0, 5.9}}, Sides(2.95),
                      false);
             for (double x : {-3.0, 3.0}) {
                 AddTorus(m, 0, RotZ(kPi / 2) * Translate(x, 0, 0), 2.75, 0.22, Sides(2.97), 4);
             }
         }},
        {"block_22", c1, 1,
         [](Mesh& m, Vec3 h) {
             Brick(m, 0, {5.6, 2.7, 2.7}, 1.0);
             AddExtrusion(m, 0, Translate(0, 0, -2.6), Star(5, 2.6, 1.1, kPi / 2), 0.35, 0.25);
             AddExtrusion(m, 0, Translate(0, 0, 2.6), Star(5, 2.6, 1.1, kPi / 2), 0.35, 0.25);
         }},
        {"block_23", c1, 1,
         [](Mesh& m, Vec3 h) {
             // Riveted steel.
             Brick(m, 0, {6, 3, 2.6}, 0.35);
             for (double x : {-4.8, 4.8}) {
                 for (double y : {-1.8, 1.8}) {
                     for (double z : {-2.75, 2.75}) {
                         AddCylinder(m, 0, RotX(kPi / 2) * Translate(x, y, z), 0.5, 0.2, 6);
                     }
                 }
             }
         }},
        {"block_24", c1, 1,
         [](Mesh& m, Vec3 h) {
             Brick(m, 0, {6, 2.1, 3}, 0.6, {0, -0.9, 0});
             Brick(m, 0, {4.2, 1.0, 2.1}, 0.4, {-1.2, 2.0, 0});
         }},
        {"block_25", c1, 3,
         [](Mesh& m, Vec3 h) {
             Brick(m, 0, {4.2, 2.0, 2.0}, 0.6);
             AddBevelBox(m, 1, Translate(-5, 0, 0), {1, 2.7, 2.7}, 0.4);
             AddBevelBox(m, 1, Translate(5, 0, 0), {1, 2.7, 2.7}, 0.4);
             for (double y : {-2.55, 2.55}) {
                 for (double z : {-2.55, 2.55}) {
                     AddBevelBox(m, 2, Translate(0, y, z), {6, 0.45, 0.45}, 0.2);
                 }
             }
         }},
        {"block_26", c1, 1, [](Mesh& m, Vec3 h) { Prism(m, 0, h, 0, kStep); }},
        {"panel_1", {6, 6, 3}, 1, [](Mesh& m, Vec3 h) { Plate(m, 0, h, 2); }},
        {"panel_2", {6, 9, 3}, 1, [](Mesh& m, Vec3 h) { Plate(m, 0, h, 2); }},
        {"panel_3", {6, 12, 3}, 1, [](Mesh& m, Vec3 h) { Plate(m, 0, h, 2); }},
        {"panel_4",
         {12, 3, 3},
         1,
         [](Mesh& m, Vec3 h) {
             Brick(m, 0, {5.85, 3, 3}, 0.8, {-6.1, 0, 0});
             Brick(m, 0, {5.85, 3, 3}, 0.8, {6.1, 0, 0});
         }},
        {"panel_5", {12, 6, 3}, 1, [](Mesh& m, Vec3 h) { Plate(m, 0, h, 2); }},
        {"panel_6", {12, 9, 3}, 1, [](Mesh& m, Vec3 h) { Plate(m, 0, h, 2); }},
        {"block_27", c1, 2,
         [](Mesh& m, Vec3 h) {
             // A slider: a rail block and its arrow, pointing the way it moves, that slides back and forth.
             Brick(m, 0, {6, 3, 2.2}, 0.6, {0, 0, 0.8});
             AddBevelBox(m, 0, Translate(0, 2.4, -2.2), {6, 0.6, 0.8}, 0.3);
             AddBevelBox(m, 0, Translate(0, -2.4, -2.2), {6, 0.6, 0.8}, 0.3);
             AddExtrusion(m, 1, RotZ(kPi) * Translate(-1.5, 0, -2.2), Arrow(6, 0.6, 1.6, 2.4), 0.7);
         }},
        {"block_28", c1, 1,
         [](Mesh& m, Vec3 h) {
             Brick(m, 0, {6, 3, 2.4}, 0.7, {0, 0, 0.6});
             ArrowOn(m, 0, -2.3, 5.2, -kPi / 2, 0.5);
             ArrowOn(m, 0, 2.3, 5.2, -kPi / 2, 0.5);
         }},
        {"block_29", c1, 2,
         [](Mesh& m, Vec3 h) {
             // A switch; its lamp faces the viewer (+y here: the types turn it by a quarter).
             Brick(m, 0, {6, 2.2, 3}, 0.6, {0, -0.8, 0});
             AddSphere(m, 1, Scale(1.6, 0.8, 1.6) * Translate(0, 1.3, 0), 1.95, Sides(3.1), Sides(3.1) / 2);
             AddCylinder(m, 1, Translate(0, 1.3, 0), 2.3, 0.25, Sides(2.3));
         }},
        {"panel_7", {6, 6, 6}, 1, [](Mesh& m, Vec3 h) { Prism(m, 0, h, 0, kRamp); }},
        {"panel_8", {6, 6, 6}, 1, [](Mesh& m, Vec3 h) { Brick(m, 0, h, 2.0); }},
        {"panel_9",
         {6, 6, 6},
         2,
         [](Mesh& m, Vec3 h) {
             Prism(m, 0, Shrink(h, 0.6), 2, kQuarterRound);
             Brackets(m, 1, h, 5, 0.5);
         }},
        {"panel_10", {6, 6, 6}, 1, [](Mesh& m, Vec3 h) { Prism(m, 0, h, 0, kTriangle); }},
        {"panel_11",
         {6, 6, 6},
         1,
         [](Mesh& m, Vec3 h) {
             Brick(m, 0, Shrink(h, 1), 1.5);
             Studs(m, 0, h, 2, 2, 2, 1.3, 2);
         }},
        {"panel_12",
         {12, 9, 3},
         1,
         [](Mesh& m, Vec3 h) {
             Brick(m, 0, h - Vec3{0, 0, 0.6}, 0.6);
             for (int i = -1; i <= 1; ++i) {
                 AddBevelBox(m, 0, Translate(0, 6 * i, 0), {12, 0.9, 3}, 0.4);
             }
         }},
        {"panel_13",
         {12, 9, 3},
         1,
         [](Mesh& m, Vec3 h) {
             Brick(m, 0, h - Vec3{0, 0, 0.6}, 0.6);
             AddBevelBox(m, 0, RotZ(std::atan2(9.0, 12.0)), {13.4, 1, 3}, 0.4);
         }},
        {"panel_14",
         {12, 9, 3},
         2,
         [](Mesh& m, Vec3 h) {
             Brick(m, 0, h - Vec3{0, 0, 1}, 0.6);
             Frame(m, 1, h, 2, 1.6, 2);
         }},
        {"panel_15",
         {12, 9, 3},
         2,
         [](Mesh& m, Vec3 h) {
             Brick(m, 0, h - Vec3{0, 0, 1.2}, 0.6);
             Studs(m, 1, h, 2, 3, 2, 2, 2.4);
         }},
        {"panel_16",
         {6, 12, 3},
         1,
         [](Mesh& m, Vec3 h) {
             for (int i = 0; i < 4; ++i) {
                 Brick(m, 0, {6, 2.85, 3}, 0.7, {0, -9 + 6.0 * i, 0});
             }
         }},
        {"panel_17",
         {6, 12, 3},
         2,
         [](Mesh& m, Vec3 h) {
             // A frame holding a screw that turns about its long axis.
             for (double y : {-11.0, 11.0}) {
                 AddBevelBox(m, 0, Translate(0, y, 0), {6, 1, 3}, 0.5);
             }
             for (double x : {-5.0, 5.0}) {
                 AddBevelBox(m, 0, Translate(x, 0, 0), {1, 10.2, 2.4}, 0.4);
             }
             AddExtrusion(m, 1, RotX(kPi / 2), Star(3, 2.9, 1.2), 10);
             AddCylinder(m, 1, {}, 1.3, 10.2, Sides(1.3));
         }},
        {"panel_18",
         {3, 12, 3},
         1,
         [](Mesh& m, Vec3 h) {
             AddCylinder(m, 0, {}, 2.4, 12, Sides(2.4));
             for (double y : {-10.5, -3.5, 3.5, 10.5}) {
                 AddCylinder(m, 0, Translate(0, y, 0), 2.95, 0.9, Sides(2.95));
             }
         }},
        {"panel_19",
         {6, 12, 3},
         1,
         [](Mesh& m, Vec3 h) {
             for (double x : {-4.8, 4.8}) {
                 AddBevelBox(m, 0, Translate(x, 0, 0), {1.2, 12, 3}, 0.5);
             }
             for (int i = 0; i < 5; ++i) {
                 AddBevelBox(m, 0, Translate(0, -9.6 + 4.8 * i, 0), {3.8, 0.9, 2.2}, 0.4);
             }
         }},
        {"panel_20",
         {6, 9, 3},
         1,
         [](Mesh& m, Vec3 h) {
             Brick(m, 0, h - Vec3{0, 0, 0.6}, 0.6);
             for (int i = -1; i <= 1; ++i) {
                 AddBevelBox(m, 0, Translate(0, 6 * i, 0), {6, 1, 3}, 0.4);
             }
         }},
        {"panel_21", {6, 9, 3}, 1, [](Mesh& m, Vec3 h) { Prism(m, 0, h, 2, kRoundEnd); }},
        {"panel_22", {6, 9, 3}, 1, [](Mesh& m, Vec3 h) { Prism(m, 0, h, 2, kOctagon); }},
        {"panel_23",
         {12, 6, 3},
         1,
         [](Mesh& m, Vec3 h) {
             Brick(m, 0, h - Vec3{0, 0, 0.8}, 0.7);
             Studs(m, 0, h, 2, 2, 1, 2.4, 1.6);
         }},
        {"panel_24", {12, 6, 3}, 1, [](Mesh& m, Vec3 h) { Prism(m, 0, h, 2, kRoundEnd); }},
        {"panel_25", {12, 6, 3}, 1, [](Mesh& m, Vec3 h) { Prism(m, 0, h, 2, kRamp); }},
        {"panel_26", {12, 6, 3}, 1, [](Mesh& m, Vec3 h) { Prism(m, 0, h, 2, kStep); }},
        {"panel_27", {12, 6, 3}, 1, [](Mesh& m, Vec3 h) { Prism(m, 0, h, 0, kChamferOne); }},
        {"panel_28", {12, 6, 3}, 1, [](Mesh& m, Vec3 h) { Prism(m, 0, h, 0, kTrapezoid); }},
        {"block_30", c1, 1,
         [](Mesh& m, Vec3 h) {
             Brick(m, 0, {6, 3, 2.4}, 0.6);
             for (double y : {-2, 0, 2}) {
                 AddBevelBox(m, 0, Translate(0, y, 0), {5.6, 0.55, 3}, 0.25);
             }
         }},
        {"block_31", c1, 1, [](Mesh& m, Vec3 h) { Prism(m, 0, h, 2, kPoint); }},
        {"block_32", c1, 1, [](Mesh& m, Vec3 h) { Prism(m, 0, h, 0, kQuarterPipe); }},
        {"block_33", c1, 1, [](Mesh& m, Vec3 h) { Prism(m, 0, h, 2, kChamferOne); }},
        {"panel_29", {6, 6, 6}, 1, [](Mesh& m, Vec3 h) { Crate(m, h); }},
        {"panel_30",
         {6, 6, 6},
         1,
         [](Mesh& m, Vec3 h) {
             AddCylinder(m, 0, RotX(kPi / 2), 5.9, 5.2, Sides(5.9));
             AddCylinder(m, 0, RotX(kPi / 2) * Translate(0, 0, -5.5), 4.5, 0.5, Sides(5.9));
             AddCylinder(m, 0, RotX(kPi / 2) * Translate(0, 0, 5.5), 4.5, 0.5, Sides(5.9));
         }},
        {"panel_31",
         {6, 6, 6},
         1,
         [](Mesh& m, Vec3 h) {
             Prism(m, 0, h, 2, kPlus);
             AddCylinder(m, 0, RotX(kPi / 2) * Translate(4, 0, -5.8), 1.1, 0.5, Sides(1.1));
         }},
        {"panel_32", {6, 6, 6}, 1, [](Mesh& m, Vec3 h) { Prism(m, 0, h, 1, kHexagon); }},
        {"panel_33",
         {6, 6, 6},
         2,
         [](Mesh& m, Vec3 h) {
             // A housing with a fan that turns about z.
             AddBevelBox(m, 0, Translate(0, 0, 4.8), {6, 6, 1.2}, 0.6);
             for (double x : {-5.0, 5.0}) {
                 for (double y : {-5.0, 5.0}) {
                     AddBevelBox(m, 0, Translate(x, y, 0), {1, 1, 6}, 0.4);
                 }
             }
             for (int k = 0; k < 4; ++k) {
                 AddBevelBox(m, 1, RotX(0.35) * Translate(0, 3, 0) * RotZ(kPi / 2 * k), {1.3, 2.8, 0.3},
                             0.25);
             }
             AddCylinder(m, 1, RotX(kPi / 2), 1.3, 1.6, Sides(1.3));
         }},
        {"panel_34", {6, 3, 6}, 1, [](Mesh& m, Vec3 h) { Prism(m, 0, h, 1, kStep); }},
        {"panel_35",
         {6, 3, 6},
         2,
         [](Mesh& m, Vec3 h) {
             // A base plate and a rotor that turns about y.
             AddBevelBox(m, 0, Translate(0, -2.2, 0), {6, 0.8, 6}, 0.4);
             AddCylinder(m, 0, Translate(0, -0.8, 0), 1.4, 0.8, Sides(1.4));
             for (int k = 0; k < 3; ++k) {
                 AddBevelBox(m, 1, Translate(2.9, 0.6, 0) * RotY(2 * kPi / 3 * k), {2.9, 0.4, 1.2}, 0.3);
             }
             AddCylinder(m, 1, Translate(0, 0.6, 0), 1.2, 0.7, Sides(1.2));
         }},
        {"panel_36",
         {6, 3, 6},
         2,
         [](Mesh& m, Vec3 h) {
             // The enemy generator: a ring housing and a spinner about y.
             AddTorus(m, 0, {}, 4.9, 1.05, Sides(5.95), 8);
             AddCylinder(m, 0, Translate(0, -2.2, 0), 5.9, 0.8, Sides(5.9));
             AddCylinder(m, 1, {}, 1.2, 2.2, Sides(1.2));
             for (int k = 0; k < 3; ++k) {
                 Xform r = RotY(2 * kPi / 3 * k);
                 AddBevelBox(m, 1, Translate(1.9, 0.8, 0) * r, {1.9, 0.35, 0.35}, 0.15);
                 AddSphere(m, 1, Translate(3.5, 0.8, 0) * r, 0.9, 6, 4);
             }
         }},
        {"panel_37",
         {18, 9, 3},
         1,
         [](Mesh& m, Vec3 h) {
             Plate(m, 0, h, 2);
             for (int i = -1; i <= 1; i += 2) {
                 AddBevelBox(m, 0, Translate(6.0 * i, 0, 0), {0.8, 9, 2.6}, 0.3);
                 AddBevelBox(m, 0, Translate(0, 3.0 * i, 0), {18, 0.8, 2.6}, 0.3);
             }
         }},
        {"panel_38",
         {12, 12, 3},
         1,
         [](Mesh& m, Vec3 h) {
             Plate(m, 0, h, 2);
             AddExtrusion(m, 0, {}, RegularPolygon(4, 7.5), 2.8);
         }},
        {"panel_39", {12, 6, 3}, 1, [](Mesh& m, Vec3 h) { Prism(m, 0, h, 2, kTrapezoid); }},
        {"panel_40", {12, 6, 3}, 1, [](Mesh& m, Vec3 h) { Prism(m, 0, h, 2, kCornerCut); }},
        {"panel_41", {12, 3, 3}, 1, [](Mesh& m, Vec3 h) { Prism(m, 0, h, 2, kPoint); }},
        {"panel_42",
         {6, 6, 3},
         1,
         [](Mesh& m, Vec3 h) {
             Brick(m, 0, h - Vec3{0, 0, 0.8}, 0.7);
             Studs(m, 0, h, 2, 2, 2, 1.4, 1.6);
         }},
        {"panel_43", {6, 6, 3}, 1, [](Mesh& m, Vec3 h) { Prism(m, 0, h, 2, kStep); }},
        {"panel_44", {6, 6, 3}, 1, [](Mesh& m, Vec3 h) { Prism(m, 0, h, 2, kRamp); }},
        {"panel_45", {6, 3, 6}, 1, [](Mesh& m, Vec3 h) { Prism(m, 0, h, 1, kQuarterRound); }},
        {"panel_46", {6, 6, 6}, 1, [](Mesh& m, Vec3 h) { Prism(m, 0, h, 2, kCornerCut); }},
        {"panel_47", {6, 6, 6}, 1, [](Mesh& m, Vec3 h) { Prism(m, 0, h, 2, kStep); }},
        {"panel_48", {6, 6, 6}, 1, [](Mesh& m, Vec3 h) { Prism(m, 0, h, 2, kQuarterRound); }},
        {"panel_49", {6, 6, 6}, 1, [](Mesh& m, Vec3 h) { Prism(m, 0, h, 2, kQuarterPipe); }},
        {"block_34", c1, 1,
         [](Mesh& m, Vec3 h) {
             Brick(m, 0, {6, 3, 2.2}, 0.7, {0, 0, 0.8});
             AddSphere(m, 0, Scale(1, 1, 0.6) * Translate(-3, 0, -1.4), 2.5, Sides(2.5), Sides(2.5) / 2);
         }},
        {"box", {6, 6, 6}, 1, [](Mesh& m, Vec3 h) { Crate(m, h); }},
        {"panel_50", {6, 6, 6}, 1, [](Mesh& m, Vec3 h) { Prism(m, 0, h, 2, kRamp); }},
        {"panel_51", {6, 6, 6}, 1, [](Mesh& m, Vec3 h) { Prism(m, 0, h, 2, kStairs); }},
        {"panel_52",
         {6, 6, 6},
         1,
         [](Mesh& m, Vec3 h) {
             Pyramid(m, 0, h);
             // A lip on one side of the base tells the turns about its axis apart.
             AddBevelBox(m, 0, Translate(0, -5.2, -5.2), {3, 0.8, 0.8}, 0.35);
         }},
        {"panel_53",
         {6, 6, 6},
         1,
         [](Mesh& m, Vec3 h) {
             AddLathe(m, 0, {}, {{0, -6}, {5.4, -6}, {5.95, -5.4}, {5.95, 5.4}, {5.4, 6}, {0, 6}},
                      Sides(5.95), false);
         }},
        {"panel_54", {6, 6, 6}, 1, [](Mesh& m, Vec3 h) { Prism(m, 0, h, 2, kPlatform); }},
        {"panel_55",
         {6, 6, 6},
         1,
         [](Mesh& m, Vec3 h) {
             // A stud off the centre of one face tells its eight turns apart.
             Prism(m, 0, h - Vec3{0, 0, 0.8}, 2, kHalfRound, {0, 0, 0.8});
             AddCylinder(m, 0, RotX(kPi / 2) * Translate(2.6, -3, -5.6), 1.4, 0.6, Sides(1.4));
         }},
        {"panel_56",
         {6, 6, 6},
         1,
         [](Mesh& m, Vec3 h) {
             AddCone(m, 0, Translate(0, -6, 0), 5.95, 12, Sides(5.95));
             AddBevelBox(m, 0, Translate(0, -5.2, -4.6), {2.4, 0.8, 1.2}, 0.4);
         }},
        {"panel_57",
         {6, 6, 6},
         1,
         [](Mesh& m, Vec3 h) {
             // A square prism: its eighth turn shows as a diamond.
             AddExtrusion(m, 0, {}, RegularPolygon(4, 5.95, kPi / 4), 6, 0.6);
             AddCylinder(m, 0, RotX(kPi / 2) * Translate(0, 0, -6), 1.6, 0.5, Sides(1.6));
         }},
        {"panel_58",
         {6, 6, 6},
         1,
         [](Mesh& m, Vec3 h) {
             AddLathe(m, 0, RotX(kPi / 2),
                      {{0, -5.5}, {5.3, -5.5}, {5.9, -4.7}, {5.9, 4.7}, {5.3, 5.5}, {0, 5.5}}, Sides(5.9),
                      false);
             // A slot across both faces shows how far it is turned.
             AddBevelBox(m, 0, {}, {4.6, 0.9, 6}, 0.4);
         }},
        {"panel_59",
         {6, 6, 6},
         2,
         [](Mesh& m, Vec3 h) {
             AddSphere(m, 0, {}, 4, Sides(4), Sides(4) / 2);
             AddTorus(m, 1, RotX(kPi / 2), 4.6, 1.3, Sides(5.9), 8);
             AddBevelBox(m, 1, Translate(0, 0, -4.1), {4.4, 0.6, 0.5}, 0.25);
         }},
        {"panel_60", {6, 6, 3}, 1, [](Mesh& m, Vec3 h) { AddExtrusion(m, 0, {}, Star(4, 5.95, 2.6), 3); }},
        {"panel_61",
         {6, 6, 3},
         2,
         [](Mesh& m, Vec3 h) {
             AddLathe(m, 0, RotX(kPi / 2), {{0, -2.2}, {5.95, -2.2}, {5.95, 2.2}, {0, 2.2}}, Sides(5.95),
                      false);
             AddExtrusion(m, 1, Translate(0, 0, -2.6), Scaled(kPlus, 4.2), 0.4);
             AddExtrusion(m, 1, Translate(0, 0, 2.6), Star(4, 4.2, 1.5, kPi / 4), 0.4);
         }},
        {"panel_62",
         {6, 6, 3},
         1,
         [](Mesh& m, Vec3 h) {
             Brick(m, 0, h - Vec3{0, 0, 0.7}, 1.0);
             AddTorus(m, 0, RotX(kPi / 2), 3.6, 0.7, Sides(4.3), 8);
         }},
        {"panel_63", {6, 6, 3}, 1, [](Mesh& m, Vec3 h) { Prism(m, 0, h, 2, kQuarterRound); }},
        {"panel_64",
         {12, 12, 3},
         1,
         [](Mesh& m, Vec3 h) {
             Plate(m, 0, h, 2);
             AddBevelBox(m, 0, {}, {12, 1, 2.6}, 0.4);
             AddBevelBox(m, 0, {}, {1, 12, 2.6}, 0.4);
         }},
        {"block_35", c1, 1, [](Mesh& m, Vec3 h) { Brick(m, 0, h, 1.6); }},
    };
}

}  // namespace

void WriteBlockModels(const std::string& root) {
    std::vector<Shape> shapes = Shapes();
    for (Shape& s : shapes) {
        Mesh m;
        for (int i = 0; i < s.subsets; ++i) {
            m.AddMaterial(Colour(0xFFFFFFFF, 0.15, 100));
        }
        s.build(m, s.half);
        // A small gap between neighbouring blocks shows their outlines.
        Vec3 lo = m.Min(), hi = m.Max();
        auto fit = [](double lo, double hi, double half) {
            double extent = std::max(std::fabs(lo), std::fabs(hi));
            return extent > 0 ? std::min(1.0, (half - 0.15) / extent) : 1.0;
        };
        m.Transform(Scale(fit(lo.x, hi.x, s.half.x), fit(lo.y, hi.y, s.half.y), fit(lo.z, hi.z, s.half.z)));
        SaveModel(root, "blocks", s.name, std::move(m), true);
    }
}

}  // namespace datagen
