// The 100 block shapes, in the play field's load order (the position in the table is the shape
// number). Each fits the box of its own half-extents ("native" box): the type table turns and sizes the
// shapes, and the native box is the largest box that fits every type that draws the shape. Subset 0 is
// the block itself; further subsets are the parts that later drawing passes draw in their own material.
#include <array>
#include <cmath>
#include <functional>

#include "models.h"
#include "models_block_parts.h"

namespace datagen {

namespace {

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
const Poly kRoundEnd = Join(Join({{-1, -1}}, EllipseArc({0, -0.3}, 1, 0.7, -kPi / 2, 0, 3)),
                            EllipseArc({0, -0.3}, 1, 1.3, 0.2, kPi / 2, 4)) +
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

// An arrow of the given length pointing along +x.
Poly ArrowPoly(double length) {
    return Arrow(length, 0.55, 1.5, 2.2);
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
        // The fullest levels are mostly this block: its chamfers, a pixel wide, give way to the count.
        {"block_5", c1, 1, [](Mesh& m, Vec3 h) { Prism(m, 0, h, 2, kRamp, {}, 0); }},
        {"block_6", c1, 1,
         [](Mesh& m, Vec3 h) {
             // Cut along its front top edge, with a knob at its right end.
             Prism(m, 0, h - Vec3{1, 0, 0}, 0, kChamferOne, {-1, 0, 0});
             AddBevelBox(m, 0, Translate(5, 0, 0.5), {1, 2.2, 2.2}, 0.6);
         }},
        {"block_7", c1, 2,
         [](Mesh& m, Vec3 h) {
             // The brick's edges lie under its shell.
             AddBox(m, 0, {}, Shrink(h, 0.7));
             EdgeBars(m, 1, h, 0.55, 6, 1u << 2);
         }},
        {"block_8", c1, 1,
         [](Mesh& m, Vec3 h) {
             // A pill along x: its rounded ends are its outline, its round section only shading.
             AddLathe(m, 0, RotZ(-kPi / 2),
                      Join(Arc({0, -3}, 2.95, -kPi / 2, 0, 3), Arc({0, 3}, 2.95, 0, kPi / 2, 3)), 8, false);
         }},
        {"block_9", c1, 1,
         [](Mesh& m, Vec3 h) {
             for (int i = -1; i <= 1; ++i) {
                 RimBrick(m, 0, {1.85, 3, 3}, 0.7, {4.1 * i, 0, 0});
             }
             // The core shows only in the gaps between the three.
             AddBox(m, 0, {}, {6, 2.2, 2.2});
         }},
        {"block_10", c1, 1,
         [](Mesh& m, Vec3 h) {
             RimBrick(m, 0, {6, 3, 2.3}, 0.7);
             Studs(m, 0, h, 2, 2, 1, 1.4, 2.3, 8);
         }},
        {"block_11", c1, 1, [](Mesh& m, Vec3 h) { Prism(m, 0, h, 0, kHexagon); }},
        {"block_12", c1, 1,
         [](Mesh& m, Vec3 h) {
             Prism(m, 0, h, 0, {{-1, -1}, {1, -1}, {1, 0.5}, {0.5, 1}, {-0.5, 1}, {-1, 0.5}});
         }},
        {"block_13", c1, 1,
         [](Mesh& m, Vec3 h) {
             Drum(m, 0, RotZ(kPi / 2), 2.6, 6, 8);
             for (double x : {-4.8, 0.0, 4.8}) {
                 Drum(m, 0, RotZ(kPi / 2) * Translate(x, 0, 0), 3, 0.6, 8);
             }
         }},
        {"block_14", c1, 1,
         [](Mesh& m, Vec3 h) {
             Brick(m, 0, {6, 3, 2.4}, 0.7, {0, 0, 0.6});
             Bead(m, 0, Translate(0, 0, -1.8), {{2.3, 0}, {1.7, -0.9}, {1.1, 0}}, 12);
         }},
        {"block_15", c1, 1,
         [](Mesh& m, Vec3 h) {
             // Turns about its x axis: a geared bar within the turning radius, a disc on each end.
             AddExtrusion(m, 0, RotY(kPi / 2), Star(8, 2.95, 2.35), 5.4);
             Drum(m, 0, RotZ(kPi / 2) * Translate(5.7, 0, 0), 2.2, 0.3, 8, true, false);
             Drum(m, 0, RotZ(kPi / 2) * Translate(-5.7, 0, 0), 2.2, 0.3, 8, false, true);
         }},
        {"block_16", c1, 2,
         [](Mesh& m, Vec3 h) {
             // A frame of ridged bars the full depth of the block round a brick that swings in it.
             SweepRound(
                 m, 0, {6, 3, 1.5}, 2,
                 {{-0.6, -1.5}, {-1.2, -0.9}, {-1.2, 0.9}, {-0.6, 1.5}, {0, 0.9}, {0, -0.9}, {-0.6, -1.5}});
             RimBrick(m, 1, {4.8, 1.8, 2.2}, 0.8);
         }},
        {"block_17", c1, 1, [](Mesh& m, Vec3 h) { Prism(m, 0, h, 0, kPlatform); }},
        {"block_18", c1, 1, [](Mesh& m, Vec3 h) { Prism(m, 0, h, 0, kQuarterRound); }},
        {"block_19", c1, 1,
         [](Mesh& m, Vec3 h) {
             Brick(m, 0, {6, 3, 2.4}, 0.7, {0, 0, 0.6});
             Relief(m, 0, Translate(-2.4, 0, 0), ArrowPoly(5), -1.8, 1, 0.3);
             Relief(m, 0, RotZ(kPi) * Translate(2.4, 0, 0), ArrowPoly(5), -1.8, 1, 0.3);
         }},
        {"block_20", c1, 3,
         [](Mesh& m, Vec3 h) {
             // A shell of bars and corner brackets over it, which hide the brick's edges.
             AddBox(m, 0, {}, Shrink(h, 1.1));
             EdgeBars(m, 1, Shrink(h, 0.5), 0.4, 6, 1u << 2);
             EdgeBars(m, 2, h, 0.45, 4, 1u << 1 | 1u << 2);
         }},
        {"block_21", c1, 1,
         [](Mesh& m, Vec3 h) {
             // A barrel of explosive. Its hoops, a hair above the staves, show nowhere a block is seen.
             AddLathe(m, 0, RotZ(kPi / 2),
                      {{0, -5.9}, {2.5, -5.9}, {2.95, -4.5}, {2.95, 4.5}, {2.5, 5.9}, {0, 5.9}}, Sides(2.95),
                      false);
         }},
        {"block_22", c1, 1,
         [](Mesh& m, Vec3 h) {
             Brick(m, 0, {5.6, 2.7, 2.7}, 1.0);
             for (double side : {-1.0, 1.0}) {
                 Relief(m, 0, Scale(1, 1, -side), Star(5, 2.6, 1.1, kPi / 2), -2.7, 0.25, 0.25);
             }
         }},
        {"block_23", c1, 1,
         [](Mesh& m, Vec3 h) {
             // Riveted steel.
             AddBox(m, 0, {}, {6, 3, 2.6});
             for (double x : {-4.8, 4.8}) {
                 for (double y : {-1.8, 1.8}) {
                     for (double side : {-1.0, 1.0}) {
                         Knob(m, 0, {x, y, 2.6 * side}, 2, side, 0.5, 0.35, 3);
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
             // Its one type turns +y toward the viewer, so the chamfers run round those faces. The rods'
             // ends lie in the end plates' faces.
             RimBrick(m, 0, {4.2, 2.0, 2.0}, 0.6, {}, 1);
             RimBrick(m, 1, {1, 2.7, 2.7}, 0.4, {-5, 0, 0}, 1);
             RimBrick(m, 1, {1, 2.7, 2.7}, 0.4, {5, 0, 0}, 1);
             for (double y : {-2.55, 2.55}) {
                 for (double z : {-2.55, 2.55}) {
                     Bar(m, 2, Translate(0, y, z), {6, 0.45, 0.45}, kBarAllFaces & ~kBarEnds);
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
             const Vec3 body{6, 3, 2.2}, at{0, 0, 0.8};
             Brick(m, 0, body, 0.6, at);
             const std::size_t rails = m.faces.size();
             Bar(m, 0, Translate(0, 2.4, -2.2), {6, 0.6, 0.8});
             Bar(m, 0, Translate(0, -2.4, -2.2), {6, 0.6, 0.8});
             DropInsideBox(m, rails, body, at);
             AddExtrusion(m, 1, RotZ(kPi) * Translate(-1.5, 0, -2.2), Arrow(6, 0.6, 1.6, 2.4), 0.7);
         }},
        {"block_28", c1, 1,
         [](Mesh& m, Vec3 h) {
             // A brick with an arrow on its face; an arrow on the back would sink into the brick.
             Brick(m, 0, {6, 3, 2.4}, 0.7, {0, 0, 0.6});
             Relief(m, 0, RotZ(-kPi / 2), ArrowPoly(5.2), -1.8, 1, 0.3);
         }},
        {"block_29", c1, 2,
         [](Mesh& m, Vec3 h) {
             // A switch; its lamp, a dome over the brick, faces the viewer (+y here: the types turn it).
             RimBrick(m, 0, {6, 2.2, 3}, 0.6, {0, -0.8, 0}, 1);
             AddSpherePart(m, 1, Scale(1.6, 0.8, 1.6) * Translate(0, 1.3, 0), 1.95, Sides(3.1),
                           Sides(3.1) / 2, {0, Sides(3.1), 0, Sides(3.1) / 4});
         }},
        {"panel_7", {6, 6, 6}, 1, [](Mesh& m, Vec3 h) { Prism(m, 0, h, 0, kRamp); }},
        {"panel_8", {6, 6, 6}, 1, [](Mesh& m, Vec3 h) { Brick(m, 0, h, 2.0); }},
        {"panel_9",
         {6, 6, 6},
         2,
         [](Mesh& m, Vec3 h) {
             // The round in four steps: the brackets take the triangles.
             const Poly round =
                 Join({{-1, -1}, {1, -1}, {1, 1}}, EllipseArc({0.7, -1}, 1.7, 2, kPi / 2, kPi - 0.1, 4));
             Prism(m, 0, Shrink(h, 0.6), 2, round, {}, 0);
             EdgeBars(m, 1, h, 0.5, 5, 1u << 2);
         }},
        {"panel_10", {6, 6, 6}, 1, [](Mesh& m, Vec3 h) { Prism(m, 0, h, 0, kTriangle); }},
        {"panel_11",
         {6, 6, 6},
         1,
         [](Mesh& m, Vec3 h) {
             // Chamfered rather than rounded, which leaves the triangles to the eight studs.
             AddBevelBox(m, 0, {}, Shrink(h, 1), 1.5);
             Studs(m, 0, h, 2, 2, 2, 1.3, 5, 8);
         }},
        {"panel_12",
         {12, 9, 3},
         1,
         [](Mesh& m, Vec3 h) {
             Brick(m, 0, h - Vec3{0, 0, 0.6}, 0.6);
             for (int i = -1; i <= 1; ++i) {
                 Bar(m, 0, Translate(0, 6 * i, 0), {12, 0.9, 3});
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
             AddBox(m, 0, {}, h - Vec3{0, 0, 1});
             Frame(m, 1, h, 2, 2, 1.6);
         }},
        {"panel_15",
         {12, 9, 3},
         2,
         [](Mesh& m, Vec3 h) {
             AddBox(m, 0, {}, h - Vec3{0, 0, 1.2});
             Studs(m, 1, h, 2, 3, 2, 2, 1.8, 8);
         }},
        {"panel_16",
         {6, 12, 3},
         1,
         [](Mesh& m, Vec3 h) {
             for (int i = 0; i < 4; ++i) {
                 RimBrick(m, 0, {6, 2.85, 3}, 0.7, {0, -9 + 6.0 * i, 0});
             }
         }},
        {"panel_17",
         {6, 12, 3},
         2,
         [](Mesh& m, Vec3 h) {
             // A frame holding a screw that turns about its long axis; the screw's ends sink into the frame.
             for (double y : {-11.0, 11.0}) {
                 RimBrick(m, 0, {6, 1, 3}, 0.5, {0, y, 0}, 1);
             }
             for (double x : {-5.0, 5.0}) {
                 Bar(m, 0, Translate(x, 0, 0), {1, 10.2, 2.4}, kBarAllFaces & ~kBarEnds);
             }
             const std::size_t screw = m.faces.size();
             AddExtrusion(m, 1, RotX(kPi / 2), Star(3, 2.9, 1.2), 10);
             AddCylinder(m, 1, {}, 1.3, 10.2, Sides(1.3), false);
             DropInsideBox(m, screw, {6, 1, 3}, {0, 11, 0});
             DropInsideBox(m, screw, {6, 1, 3}, {0, -11, 0});
         }},
        {"panel_18",
         {3, 12, 3},
         1,
         [](Mesh& m, Vec3 h) {
             // A pole in four collars; the collars' rims, a pixel wide, are left open.
             Drum(m, 0, {}, 2.4, 12, 8);
             for (double y : {-10.5, -3.5, 3.5, 10.5}) {
                 AddCylinder(m, 0, Translate(0, y, 0), 2.95, 0.9, 8, false);
             }
         }},
        {"panel_19",
         {6, 12, 3},
         1,
         [](Mesh& m, Vec3 h) {
             for (double x : {-4.8, 4.8}) {
                 RimBrick(m, 0, {1.2, 12, 3}, 0.5, {x, 0, 0});
             }
             // The rungs' ends sink into the rails.
             for (int i = 0; i < 5; ++i) {
                 Bar(m, 0, Translate(0, -9.6 + 4.8 * i, 0), {3.8, 0.9, 2.2}, kBarAllFaces & ~kBarEnds);
             }
         }},
        {"panel_20",
         {6, 9, 3},
         1,
         [](Mesh& m, Vec3 h) {
             Brick(m, 0, h - Vec3{0, 0, 0.6}, 0.6);
             for (int i = -1; i <= 1; ++i) {
                 Bar(m, 0, Translate(0, 6 * i, 0), {6, 1, 3});
             }
         }},
        {"panel_21", {6, 9, 3}, 1, [](Mesh& m, Vec3 h) { Prism(m, 0, h, 2, kRoundEnd); }},
        {"panel_22", {6, 9, 3}, 1, [](Mesh& m, Vec3 h) { Prism(m, 0, h, 2, kOctagon); }},
        {"panel_23",
         {12, 6, 3},
         1,
         [](Mesh& m, Vec3 h) {
             Brick(m, 0, h - Vec3{0, 0, 0.8}, 0.7);
             Studs(m, 0, h, 2, 2, 1, 2.4, 2.2, 12);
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
                 Bar(m, 0, Translate(0, y, 0), {5.6, 0.55, 3});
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
             // A drum with a raised disc on each end, whose inner faces sink into it.
             Drum(m, 0, RotX(kPi / 2), 5.9, 5.2, 12);
             Drum(m, 0, RotX(kPi / 2) * Translate(0, 0, -5.5), 4.5, 0.5, 12, true, false);
             Drum(m, 0, RotX(kPi / 2) * Translate(0, 0, 5.5), 4.5, 0.5, 12, false, true);
         }},
        {"panel_31",
         {6, 6, 6},
         1,
         [](Mesh& m, Vec3 h) {
             Prism(m, 0, h, 2, kPlus);
             Drum(m, 0, RotX(kPi / 2) * Translate(4, 0, -5.8), 1.1, 0.5, 8, true, false);
         }},
        {"panel_32", {6, 6, 6}, 1, [](Mesh& m, Vec3 h) { Prism(m, 0, h, 1, kHexagon); }},
        {"panel_33",
         {6, 6, 6},
         2,
         [](Mesh& m, Vec3 h) {
             // A housing with a fan that turns about z; the posts' back ends sink into the housing.
             AddBox(m, 0, Translate(0, 0, 4.8), {6, 6, 1.2});
             for (double x : {-5.0, 5.0}) {
                 for (double y : {-5.0, 5.0}) {
                     Bar(m, 0, Translate(x, y, 0), {1, 1, 6}, kBarAllFaces & ~kBarHighEnd);
                 }
             }
             // The blades' roots sink into the hub.
             for (int k = 0; k < 4; ++k) {
                 Bar(m, 1, RotX(0.35) * Translate(0, 3, 0) * RotZ(kPi / 2 * k), {1.3, 2.8, 0.3},
                     kBarAllFaces & ~kBarLowEnd);
             }
             Drum(m, 1, RotX(kPi / 2), 1.3, 1.6, 6);
         }},
        {"panel_34", {6, 3, 6}, 1, [](Mesh& m, Vec3 h) { Prism(m, 0, h, 1, kStep); }},
        {"panel_35",
         {6, 3, 6},
         2,
         [](Mesh& m, Vec3 h) {
             // A base plate and a rotor that turns about y.
             RimBrick(m, 0, {6, 0.8, 6}, 0.4, {0, -2.2, 0}, 1);
             Drum(m, 0, Translate(0, -0.8, 0), 1.4, 0.8, 6, false, true);
             for (int k = 0; k < 3; ++k) {
                 Bar(m, 1, Translate(2.9, 0.6, 0) * RotY(2 * kPi / 3 * k), {2.9, 0.4, 1.2},
                     kBarAllFaces & ~kBarLowEnd);
             }
             Drum(m, 1, Translate(0, 0.6, 0), 1.2, 0.7, 6);
         }},
        {"panel_36",
         {6, 3, 6},
         2,
         [](Mesh& m, Vec3 h) {
             // The enemy generator: a ring housing on a base, and a spinner about y. Its one type turns +y
             // toward the viewer, who sees the spinner's hub, the tops of its arms and its knobs; their
             // undersides face the base.
             Bead(m, 0, RotX(kPi / 2) * Translate(0, -1.4, 0), {{5.95, -1.4}, {4.9, -2.45}, {3.85, 0}}, 12);
             AddCylinder(m, 0, Translate(0, -1.5, 0), 5.95, 1.5, 12, false);
             Disc(m, 0, Translate(0, -1.4, 0), 3.85, 12);
             Drum(m, 1, {}, 1.2, 2.2, 6, false, true);
             for (int k = 0; k < 3; ++k) {
                 Xform r = RotY(2 * kPi / 3 * k);
                 Bar(m, 1, Translate(1.9, 0.8, 0) * r, {1.9, 0.35, 0.35}, kBarHighU);
                 AddSpherePart(m, 1, Translate(3.5, 0.8, 0) * r, 0.9, 4, 2, {0, 4, 0, 1});
             }
         }},
        {"panel_37",
         {18, 9, 3},
         1,
         [](Mesh& m, Vec3 h) {
             Plate(m, 0, h, 2);
             for (int i = -1; i <= 1; i += 2) {
                 Bar(m, 0, Translate(6.0 * i, 0, 0), {0.8, 9, 2.6});
                 Bar(m, 0, Translate(0, 3.0 * i, 0), {18, 0.8, 2.6});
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
             Studs(m, 0, h, 2, 2, 2, 1.4, 2.2, 8);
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
             // A brick with a half ball on its face.
             Brick(m, 0, {6, 3, 2.2}, 0.7, {0, 0, 0.8});
             AddSpherePart(m, 0, Scale(1, 1, 0.6) * Translate(-3, 0, -1.4), 2.5, Sides(2.5), Sides(2.5) / 2,
                           {Sides(2.5) / 2, Sides(2.5), 0, Sides(2.5) / 2});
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
             AddLathe(m, 0, {}, {{0, -6}, {5.4, -6}, {5.95, -5.4}, {5.95, 5.4}, {5.4, 6}, {0, 6}}, 12, false);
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
                      {{0, -5.5}, {5.3, -5.5}, {5.9, -4.7}, {5.9, 4.7}, {5.3, 5.5}, {0, 5.5}}, 12, false);
             // A slot across both faces shows how far it is turned.
             for (double side : {-1.0, 1.0}) {
                 Relief(m, 0, Scale(1, 1, -side), {{-4.6, -0.9}, {4.6, -0.9}, {4.6, 0.9}, {-4.6, 0.9}}, -5.5,
                        0.5, 0.5);
             }
         }},
        {"panel_59",
         {6, 6, 6},
         2,
         [](Mesh& m, Vec3 h) {
             // A ball in a ring, which hides the ball's outline: the ball needs few sides, turned to keep
             // its front and back on the axis.
             AddSphere(m, 0, RotY(-kPi / 6), 4, 6, 4);
             AddTorus(m, 1, RotX(kPi / 2), 4.6, 1.3, 12, 3);
             Bar(m, 1, Translate(0, 0, -4.1), {4.4, 0.6, 0.5});
         }},
        {"panel_60", {6, 6, 3}, 1, [](Mesh& m, Vec3 h) { AddExtrusion(m, 0, {}, Star(4, 5.95, 2.6), 3); }},
        {"panel_61",
         {6, 6, 3},
         2,
         [](Mesh& m, Vec3 h) {
             // A disc with a cross on one face and a star on the other, their backs on the disc.
             AddLathe(m, 0, RotX(kPi / 2), {{0, -2.2}, {5.95, -2.2}, {5.95, 2.2}, {0, 2.2}}, 12, false);
             const std::size_t signs = m.faces.size();
             AddExtrusion(m, 1, Translate(0, 0, -2.6), Scaled(kPlus, 4.2), 0.4);
             AddExtrusion(m, 1, Translate(0, 0, 2.6), Star(4, 4.2, 1.5, kPi / 4), 0.4);
             m.DropFacesInside(signs, [](Vec3 p) {
                 return std::hypot(p.x, p.y) <= 5.95 + 1e-6 && std::fabs(p.z) <= 2.2 + 1e-6;
             });
         }},
        {"panel_62",
         {6, 6, 3},
         1,
         [](Mesh& m, Vec3 h) {
             Brick(m, 0, h - Vec3{0, 0, 0.7}, 1.0);
         }},
        {"panel_63", {6, 6, 3}, 1, [](Mesh& m, Vec3 h) { Prism(m, 0, h, 2, kQuarterRound); }},
        {"panel_64",
         {12, 12, 3},
         1,
         [](Mesh& m, Vec3 h) {
             Plate(m, 0, h, 2);
             Bar(m, 0, {}, {12, 1, 2.6});
             Bar(m, 0, {}, {1, 12, 2.6});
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
