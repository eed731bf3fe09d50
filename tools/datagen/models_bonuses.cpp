// The capsule icons of the 29 bonus kinds. Each is built as it is seen (x right, y up, the viewer at -z)
// and then turned back by the fixed rotation of its drawing chain, so that the game's own rotations
// show it upright; spinning and sliding parts are built about the axis and the place the chain moves
// them from. Long kinds are about 12 x 5 on screen, round kinds about 9 x 8.
#include <cmath>

#include "models.h"
#include "models_shapes.h"

namespace datagen {

namespace {

const char kFolder[] = "bonuses";

// How far a round part's outline may stray from the circle: a capsule is some 30 pixels across as it
// falls and 60 on the help pages, so this is under a pixel wherever it is seen.
constexpr double kShown = 0.2;
// The rim of a disc that faces the viewer, or a big ball, is the capsule's outline: a corner there
// would show.
constexpr double kOutline = 0.06;

// The capsule palette, for a model's own materials (the game sets its own).
const std::uint32_t kPalette[16] = {0xFFFFFFBB, 0xFFFFFF00, 0xFFFFBB00, 0xFFFF0000, 0xFF0000FF, 0xFF00FFFF,
                                    0xFF00DDFF, 0xFF0066FF, 0xFF00BBFF, 0xFF00FF00, 0xFF00BB00, 0xFF00DD00,
                                    0xFFBBBBBB, 0xFF888888, 0xFF444444, 0xFFFFFFFF};

Mesh WithSubsets(std::initializer_list<int> palette) {
    Mesh m;
    for (int p : palette) {
        m.AddMaterial(Colour(kPalette[p], 0.25, 30));
    }
    return m;
}

// The inverse of the chain's fixed pitch P(-pi/2): what is built facing the viewer ends up facing it.
const Xform kUnpitch = RotX(kPi / 2);

Xform At(double x, double y, double z) {
    return Translate(x, y, z);
}
Xform AlongX() {
    return RotZ(-kPi / 2);
}  // turns the y axis of a lathe or cylinder onto x
Xform AlongZ() {
    return RotX(kPi / 2);
}  // turns the y axis onto z (toward the viewer is -z)

// A flat backing plate behind an icon, in the shape of a rounded slot.
void Slot(Mesh& m, int plate, int rim, double hx, double hy, double z) {
    AddBevelBox(m, plate, At(0, 0, z), {hx, hy, 0.35}, std::min(hy, hx) * 0.95, 2);
    AddRing(m, rim, Scale(hx / hy, 1, 1) * AlongZ() * At(0, 0, z - 0.1), hy * 0.98, 0.22, kShown);
}

// Sides of a tube's round section: thin tubes read round with few.
int TubeSides(double radius) {
    return Sides(radius, kShown, 4, 2);
}

std::vector<Vec3> ArcPath(double cx, double cy, double radius, double from, double to, int steps,
                          double z = 0) {
    std::vector<Vec3> p;
    for (int i = 0; i <= steps; ++i) {
        double a = from + (to - from) * i / steps;
        p.push_back({cx + radius * std::cos(a), cy + radius * std::sin(a), z});
    }
    return p;
}

Mesh RocketLauncher() {
    // A rocket lying along x on a slot plate (subsets 3 and 4, one unit further back).
    Mesh m = WithSubsets({1, 13, 1, 14, 12, 3, 2, 1, 5, 10, 15, 3, 3});
    AddLathe(m, 0, AlongX(), {{0, -4.2}, {1.2, -4.2}, {1.2, 2.2}, {0, 2.2}}, Sides(1.2, kShown), false);
    AddLathe(m, 5, AlongX(), {{1.2, 2.2}, {0.9, 3.4}, {0.4, 4.3}, {0, 4.6}}, Sides(1.2, kShown), false);
    AddLathe(m, 1, AlongX(), {{0, -5.2}, {0.8, -5.2}, {1.0, -4.2}, {0, -4.2}}, Sides(1, kShown), false);
    AddCone(m, 6, RotZ(kPi / 2) * At(-5.2, 0, 0), 0.7, 1.4, Sides(0.7, kShown));
    for (double side : {-1.0, 1.0}) {
        AddExtrusion(m, 2, At(0, 0, 0),
                     {{-4.2, side * 1.0}, {-2.4, side * 1.0}, {-3.8, side * 2.6}, {-4.6, side * 2.6}}, 0.18);
        AddSphere(m, 11 + (side > 0 ? 1 : 0), At(-4.2, side * 2.5, 0), 0.35, 8, 4);
    }
    AddRing(m, 7, AlongX() * At(2.2, 0, 0), 1.2, 0.18, kShown);
    AddBall(m, 8, Scale(1, 1, 0.5) * At(0.8, 0, -1.05), 0.5, kShown);
    AddRing(m, 9, AlongX() * At(-1.6, 0, 0), 1.2, 0.16, kShown);
    AddExtrusion(m, 10, At(-0.6, 0, -1.3), Star(5, 0.55, 0.22, kPi / 2), 0.08);
    Slot(m, 3, 4, 5.8, 2.3, 1.8);
    m.Transform(kUnpitch);
    return m;
}

Mesh Triple() {
    // Three balls on an axle, on a slot plate (4 and 5).
    Mesh m = WithSubsets({1, 13, 1, 4, 14, 12, 3, 2, 1, 5, 15, 4, 15, 10, 15, 3});
    AddCylinder(m, 1, AlongX(), 0.3, 5.2, Sides(0.3, kShown));
    const int balls[3] = {10, 12, 14}, rings[3] = {0, 2, 8}, dots[3] = {3, 6, 11};
    for (int i = 0; i < 3; ++i) {
        double x = -3.8 + 3.8 * i;
        AddBall(m, balls[i], At(x, 0, 0), 1.55, kShown);
        AddRing(m, rings[i], AlongZ() * At(x, 0, -0.2), 1.6, 0.18, kShown);
        AddSphere(m, dots[i], At(x, 0, -1.5), 0.35, 8, 4);
    }
    AddCone(m, 7, RotZ(-kPi / 2) * At(-5.6, 0, 0), 0.5, 0.9, Sides(0.5, kShown));
    AddSphere(m, 9, At(0, 1.9, -0.3), 0.3, 8, 4);
    AddSphere(m, 13, At(0, -1.9, -0.3), 0.3, 8, 4);
    AddCone(m, 15, RotZ(kPi / 2) * At(5.6, 0, 0), 0.5, 0.9, Sides(0.5, kShown));
    Slot(m, 4, 5, 5.9, 2.3, 1.8);
    m.Transform(kUnpitch);
    return m;
}

Mesh Magnet() {
    // A horseshoe magnet facing the viewer (red and blue arms, white poles, a yellow spark and a green
    // stud) inside a ring of red and blue segments that turns the other way (4, 5).
    Mesh m = WithSubsets({15, 3, 4, 1, 3, 4, 9});
    const int arm = TubeSides(0.75);
    AddTube(m, 1, {}, ArcPath(0, 0.4, 2.3, kPi, kPi / 2, 6), 0.75, arm);
    AddTube(m, 2, {}, ArcPath(0, 0.4, 2.3, kPi / 2, 0, 6), 0.75, arm);
    AddTube(m, 1, {}, {{-2.3, 0.4, 0}, {-2.3, -1.4, 0}}, 0.75, arm);
    AddTube(m, 2, {}, {{2.3, 0.4, 0}, {2.3, -1.4, 0}}, 0.75, arm);
    AddCylinder(m, 0, At(-2.3, -2.2, 0), 0.8, 0.5, Sides(0.8, kShown));
    AddCylinder(m, 0, At(2.3, -2.2, 0), 0.8, 0.5, Sides(0.8, kShown));
    AddExtrusion(m, 3, At(0, -2.1, -0.2),
                 {{-0.9, 0.4}, {0.2, 0.4}, {-0.1, 0}, {0.9, 0}, {-0.3, -0.9}, {0, -0.35}, {-0.9, -0.35}},
                 0.15);
    AddBall(m, 6, At(0, 2.7, -0.6), 0.5, kShown);
    for (int k = 0; k < 8; ++k) {
        double a = kPi / 4 * k;
        AddTube(m, k % 2 == 0 ? 4 : 5, {}, ArcPath(0, 0, 4.2, a + 0.08, a + kPi / 4 - 0.08, 4), 0.3,
                TubeSides(0.3));
    }
    return m;
}

Mesh FireLamp(int ball, int outer, int inner, int base, bool cold) {
    // A ball in flames (or in ice) inside a ring, built with its flames up.
    Mesh r = cold ? WithSubsets({1, 15, 8, 7}) : WithSubsets({3, 1, 9, 15});
    AddBall(r, ball, At(0, -0.6, 0), 2.4, kShown);
    for (int k = 0; k < 7; ++k) {
        double len = cold ? 2.0 : 2.6 - 0.25 * std::abs(k - 3);
        Xform around = RotZ((k - 3) * 0.42) * At(0, -0.6, 0);
        if (cold) {
            AddExtrusion(r, outer, around, {{-0.35, 2.2}, {0.35, 2.2}, {0, 2.2 + len + 0.6}}, 0.3);
        } else {
            AddCone(r, outer, At(0, 1.8, 0) * around, 0.55, len, 10);
            AddCone(r, inner, At(0, 1.8, -0.35) * around, 0.3, len * 0.6, 8);
        }
    }
    if (cold) {
        for (int k = 0; k < 6; ++k) {
            AddBox(r, inner, At(0, 0, -2.3) * RotZ(kPi / 3 * k) * At(0, -0.6, 0), {0.12, 1.6, 0.12});
        }
    }
    AddRing(r, base, AlongZ() * At(0, -0.6, 0), 2.55, 0.28, kShown);
    // Built upright; shown flying to the right with its flames (or ice) streaming behind.
    r.Transform(RotZ(kPi) * kUnpitch);
    return r;
}

Mesh MachineGun() {
    // A gatling seen from its muzzle: a backing disc (0 green, 1 white rim) and the six barrels that
    // turn about the view axis.
    Mesh m = WithSubsets({10, 15, 1, 9, 15, 3, 5});
    AddCylinder(m, 0, AlongZ(), 4.3, 0.3, Sides(4.3, kShown));
    AddTorus(m, 1, AlongZ() * At(0, 0, -0.3), 4.3, 0.3, Sides(4.6, kOutline), TubeSides(0.3));
    for (int k = 0; k < 6; ++k) {
        double a = kPi / 3 * k;
        double x = 2.2 * std::cos(a), y = 2.2 * std::sin(a);
        AddCylinder(m, 2, AlongZ() * At(x, y, 0), 0.75, 1.2, Sides(0.75, kShown));
        AddRing(m, 4, AlongZ() * At(x, y, -1.2), 0.65, 0.18, kShown);
    }
    AddCylinder(m, 3, AlongZ() * At(0, 0, 0), 1.1, 1.4, Sides(1.1, kShown));
    AddBall(m, 5, At(0, 0, -1.4), 0.6, kShown);
    AddRing(m, 6, AlongZ() * At(0, 0, 0.4), 3.4, 0.25, kShown);
    m.Transform(kUnpitch);
    return m;
}

Mesh Bak() {
    // A cannon on wheels over a dark disc with a green rim and a white ring (0..2); the cannon (3, 4,
    // muzzle 5) rocks. Built pointing up; the chain turns it a quarter to the right.
    Mesh m = WithSubsets({14, 10, 15, 9, 9, 3});
    AddCylinder(m, 0, AlongZ() * At(0, 0, 0.6), 4.4, 0.3, Sides(4.4, kShown));
    AddTorus(m, 1, AlongZ() * At(0, 0, 0.3), 4.4, 0.3, Sides(4.7, kOutline), TubeSides(0.3));
    AddRing(m, 2, AlongZ() * At(0, 0, 0.25), 3.5, 0.15, kShown);
    AddLathe(m, 3, Scale(1, 1, 1), {{0, -2.6}, {1.2, -2.6}, {1.3, -1.6}, {0.8, 2.4}, {0, 2.4}},
             Sides(1.3, kShown), false);
    AddCylinder(m, 4, AlongZ() * At(-1.5, -1.9, 0), 1.1, 0.3, Sides(1.1, kShown));
    AddCylinder(m, 4, AlongZ() * At(1.5, -1.9, 0), 1.1, 0.3, Sides(1.1, kShown));
    AddRing(m, 5, At(0, 2.4, 0), 0.85, 0.3, kShown);
    m.Transform(RotZ(-kPi / 2) * kUnpitch);
    return m;
}

Mesh Normal() {
    // A small ball with a yellow ring and a blue band (2..4) between two red arrowheads (0 left, 1
    // right) that press in; all of it rolls about x.
    Mesh m = WithSubsets({3, 3, 1, 4, 15});
    AddBall(m, 4, {}, 1.5, kShown);
    AddRing(m, 2, AlongX(), 1.5, 0.25, kShown);
    AddRing(m, 3, At(0, 0, 0), 1.45, 0.2, kShown);
    AddCone(m, 0, RotZ(-kPi / 2) * At(-4.2, 0, 0), 1.2, 1.8, Sides(1.2, kShown));
    AddCylinder(m, 0, AlongX() * At(-4.9, 0, 0), 0.45, 0.8, Sides(0.45, kShown));
    AddCone(m, 1, RotZ(kPi / 2) * At(4.2, 0, 0), 1.2, 1.8, Sides(1.2, kShown));
    AddCylinder(m, 1, AlongX() * At(4.9, 0, 0), 0.45, 0.8, Sides(0.45, kShown));
    return m;
}

Mesh LargeBall() {
    // A big white ball with a blue swirl (2, 3; they turn) among yellow, green and red arrows pointing
    // out (0, 1, 4).
    Mesh m = WithSubsets({1, 10, 4, 15, 3});
    const int arrows[3] = {0, 1, 4};
    for (int k = 0; k < 3; ++k) {
        Xform r = RotZ(kPi / 2 + 2 * kPi / 3 * k);
        AddCone(m, arrows[k], RotZ(-kPi / 2) * At(3.4, 0, 0) * r, 0.9, 1.3, Sides(0.9, kShown));
        AddCylinder(m, arrows[k], AlongX() * At(3.0, 0, 0) * r, 0.35, 0.4, 8);
    }
    AddBall(m, 3, {}, 2.7, kOutline);
    AddTube(m, 2, {}, ArcPath(0, 0, 2.1, 0, 3.2, 10, -1.7), 0.28, TubeSides(0.28));
    AddTube(m, 2, RotZ(kPi), ArcPath(0, 0, 2.1, 0, 3.2, 10, -1.7), 0.28, TubeSides(0.28));
    return m;
}

// One half of the paddle of the width bonuses, from x0 to x1 with an arrowhead at the outer end.
void PaddleHalf(Mesh& m, int bar, int arrow, int cap, double x0, double x1) {
    double c = (x0 + x1) / 2, half = std::fabs(x1 - x0) / 2, out = x1 > x0 ? 1 : -1;
    AddCylinder(m, bar, AlongX() * At(c, 0, 0), 0.9, half, 16);
    AddCylinder(m, cap, AlongX() * At(x0, 0, 0), 1.05, 0.25, Sides(1.05, kShown));
    AddCone(m, arrow, RotZ(-out * kPi / 2) * At(x1, 0, 0), 1.5, 1.6, Sides(1.5, kShown));
}

Mesh Increase() {
    // The right half (0 bar, 1 arrow, 4 cap) and the left half (3, 2, 5) slide apart; both roll about x.
    Mesh m = WithSubsets({1, 10, 10, 1, 4, 4});
    PaddleHalf(m, 0, 1, 4, 0.3, 3.6);
    PaddleHalf(m, 3, 2, 5, -0.3, -3.6);
    m.Transform(kUnpitch);
    return m;
}

Mesh Decrease() {
    // A short centre bar (0, 1) and two outer parts (2 arrow and 3 cap on the left, 4 and 5 on the
    // right) whose arrows point in; the outer parts close in and open again.
    Mesh m = WithSubsets({15, 4, 3, 1, 3, 1});
    AddCylinder(m, 0, AlongX(), 0.9, 1.2, Sides(0.9, kShown));
    AddRing(m, 1, AlongX(), 0.95, 0.2, kShown);
    for (double side : {-1.0, 1.0}) {
        int arrow = side < 0 ? 2 : 4, cap = side < 0 ? 3 : 5;
        AddCone(m, arrow, RotZ(side * kPi / 2) * At(side * 2.0, 0, 0), 1.4, 1.5, Sides(1.4, kShown));
        AddCylinder(m, cap, AlongX() * At(side * 4.2, 0, 0), 0.75, 0.7, Sides(0.75, kShown));
        AddCylinder(m, cap, AlongX() * At(side * 5.0, 0, 0), 1.2, 0.2, Sides(1.2, kShown));
    }
    m.Transform(kUnpitch);
    return m;
}

Mesh Boots() {
    // One winged boot; the game draws two side by side. Boot (3, textured), sole (0), wing (1), heel
    // and cuff (2).
    Mesh m = WithSubsets({0, 3, 14, 15});
    AddExtrusion(m, 3, {}, {{-1.1, 2.8}, {0.9, 2.8}, {0.9, -0.6}, {2.3, -1.0}, {2.5, -1.8}, {-1.2, -1.8}},
                 0.9);
    AddBevelBox(m, 0, At(0.6, -2.1, 0), {2.0, 0.35, 1.0}, 0.3);
    AddBevelBox(m, 2, At(-0.1, 2.9, 0), {1.2, 0.35, 1.0}, 0.3);
    AddBevelBox(m, 2, At(-0.8, -2.1, 0), {0.5, 0.5, 1.0}, 0.2);
    for (int k = 0; k < 3; ++k) {
        AddExtrusion(m, 1, At(-1.1, 1.6 - 0.4 * k, -0.2) * RotZ(0.3 - 0.25 * k),
                     {{0, -0.25}, {-2.2 + 0.3 * k, 0.2}, {-2.0 + 0.3 * k, 0.6}, {0, 0.3}}, 0.12);
    }
    m.Transform(kUnpitch);
    return m;
}

Mesh Snail() {
    // A snail: the shell (0, textured), the body (1), its two feelers (2, 3). Built looking right; the
    // chain turns it half round.
    Mesh m = WithSubsets({12, 10, 1, 1});
    AddBall(m, 0, Scale(1, 1, 0.7) * At(-0.4, 0.9, 0), 2.4, kShown);
    std::vector<Vec3> spiral;
    for (int i = 0; i <= 20; ++i) {
        double a = i * 0.6, r = 2.0 * (1 - i / 24.0);
        spiral.push_back({-0.4 + r * std::cos(a) * 0.9, 0.9 + r * std::sin(a) * 0.9, -1.75});
    }
    AddTube(m, 0, {}, spiral, 0.18, TubeSides(0.18));
    AddTube(m, 1, {}, {{-3.4, -1.8, 0}, {-1, -2.0, 0}, {1.8, -1.9, 0}, {3.0, -1.0, 0}, {3.4, 0.2, 0}}, 0.8,
            TubeSides(0.8));
    AddTube(m, 2, {}, {{3.2, 0.4, -0.3}, {3.4, 2.0, -0.4}, {3.2, 3.0, -0.4}}, 0.16, TubeSides(0.16));
    AddTube(m, 3, {}, {{3.4, 0.4, 0.3}, {4.1, 1.9, 0.4}, {4.3, 2.8, 0.4}}, 0.16, TubeSides(0.16));
    m.Transform(RotZ(-kPi) * kUnpitch);
    return m;
}

Mesh Bomber() {
    // A bomber seen from above, at four times its size on screen (the chain shrinks it): fuselage (0),
    // wings (1), tail (3), engines (4) in the airplane picture; canopy (2), wing tips (5), propellers (6).
    Mesh m = WithSubsets({15, 15, 5, 15, 15, 3, 1});
    const double tolerance = kShown * 4;
    AddLathe(m, 0, {}, {{0, -17}, {2.4, -15}, {3.3, -8}, {3.3, 6}, {2.2, 14}, {0, 17}}, Sides(3.3, tolerance),
             false);
    AddExtrusion(m, 1, At(0, 2, 0),
                 {{-21, -1}, {-3, -4}, {3, -4}, {21, -1}, {21, 2.2}, {3, 3.2}, {-3, 3.2}, {-21, 2.2}}, 0.8);
    AddExtrusion(m, 3, At(0, -14, 0), {{-8, -0.5}, {-2, -2.5}, {2, -2.5}, {8, -0.5}, {8, 1.6}, {-8, 1.6}},
                 0.5);
    AddBall(m, 2, Scale(1.5, 3.2, 1.2) * At(0, 9, -2.2), 1, tolerance);
    for (double side : {-1.0, 1.0}) {
        AddLathe(m, 4, At(side * 9, 3, -1), {{0, -4}, {1.4, -3.5}, {1.5, 3}, {0.8, 5}, {0, 5}},
                 Sides(1.5, tolerance), false);
        AddBevelBox(m, 5, At(side * 20, 2.6, 0), {1.4, 1.8, 0.9}, 0.5);
        AddBevelBox(m, 6, At(side * 9, 8.2, -1), {3.2, 0.25, 0.25}, 0.1);
    }
    return m;
}

Mesh Life() {
    // A red heart (3) with a yellow cross (1) on its face, a blue rim (2) and two green leaves (0);
    // it rolls about x.
    Mesh m = WithSubsets({9, 1, 4, 3});
    std::vector<Point2> heart;
    for (int i = 0; i < 28; ++i) {
        double t = 2 * kPi * i / 28;
        double x = 16 * std::pow(std::sin(t), 3);
        double y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        heart.push_back({x * 0.2, y * 0.2 + 0.4});
    }
    AddExtrusion(m, 3, {}, heart, 1.0);
    std::vector<Vec3> rim;
    for (const Point2& p : heart) {
        rim.push_back({p.x, p.y, 0});
    }
    rim.push_back(rim.front());
    AddTube(m, 2, {}, rim, 0.3, TubeSides(0.3));
    AddBox(m, 1, At(0, 0.5, -1.1), {0.35, 1.2, 0.2});
    AddBox(m, 1, At(0, 0.5, -1.1), {1.2, 0.35, 0.2});
    AddBall(m, 0, Scale(1.3, 0.6, 0.5) * RotZ(0.5) * At(-1.2, 3.2, 0), 0.9, kShown);
    AddBall(m, 0, Scale(1.3, 0.6, 0.5) * RotZ(-0.5) * At(1.2, 3.2, 0), 0.9, kShown);
    m.Transform(kUnpitch);
    return m;
}

Mesh Wave() {
    // Two waves along x (blue 2, cyan 5) with white crests (0) and coloured drops (1, 3, 4).
    Mesh m = WithSubsets({15, 1, 4, 3, 9, 5});
    std::vector<Vec3> a, b;
    for (int i = 0; i <= 24; ++i) {
        double x = -5.5 + 11.0 * i / 24;
        a.push_back({x, 1.0 * std::sin(x * 1.2) + 0.4, 0});
        b.push_back({x, 1.0 * std::sin(x * 1.2 + 1.6) - 0.9, 0.3});
    }
    AddTube(m, 2, {}, a, 0.5, TubeSides(0.5));
    AddTube(m, 5, {}, b, 0.4, TubeSides(0.4));
    for (int k = 0; k < 4; ++k) {
        double x = (k - 1.5) * 2.62 + (kPi / 2 / 1.2 - 1.31);
        AddBall(m, 0, At(x, 1.0 * std::sin(x * 1.2) + 0.4, -0.35), 0.45, kShown);
    }
    AddSphere(m, 1, At(-3.5, 2.2, 0), 0.35, 8, 4);
    AddSphere(m, 3, At(0.5, -2.2, 0), 0.35, 8, 4);
    AddSphere(m, 4, At(3.8, 2.1, 0), 0.35, 8, 4);
    m.Transform(kUnpitch);
    return m;
}

Mesh Radar() {
    // A radar screen (3 blue disc, 4 white rings, 5 green rim) and its sweeping arm (0 red wedge,
    // 1 yellow tip, 2 green blip) that turns faster.
    Mesh m = WithSubsets({3, 1, 9, 4, 15, 10});
    AddExtrusion(m, 0, At(0, 0, -0.4), {{0, 0}, {3.2, -0.3}, {3.2, 0.9}}, 0.1);
    AddSphere(m, 1, At(3.3, 0.3, -0.5), 0.35, 8, 4);
    AddSphere(m, 2, At(1.6, 1.4, -0.5), 0.3, 8, 4);
    AddCylinder(m, 3, AlongZ() * At(0, 0, 0.1), 3.4, 0.25, Sides(3.4, kShown));
    AddRing(m, 4, AlongZ() * At(0, 0, -0.2), 2.2, 0.08, kShown);
    AddRing(m, 4, AlongZ() * At(0, 0, -0.2), 1.1, 0.08, kShown);
    AddBox(m, 4, At(0, 0, -0.2), {3.3, 0.06, 0.06});
    AddBox(m, 4, At(0, 0, -0.2), {0.06, 3.3, 0.06});
    AddTorus(m, 5, AlongZ() * At(0, 0, -0.15), 3.5, 0.3, Sides(3.8, kOutline), TubeSides(0.3));
    m.Transform(kUnpitch);
    return m;
}

Mesh Randomize() {
    // A white star with a yellow question mark on a red ring (0..2), and a green core that breathes (3).
    Mesh m = WithSubsets({15, 1, 3, 9});
    AddExtrusion(m, 0, At(0, 0, 0.6), Star(8, 6.6, 4.6, kPi / 8), 0.35);
    AddTube(m, 2, {}, ArcPath(0, 0, 5.6, 0, 2 * kPi, 24, 0.2), 0.45, TubeSides(0.45));
    std::vector<Vec3> hook = ArcPath(0, 2.0, 1.9, kPi * 0.95, -kPi * 0.45, 14, -3.0);
    hook.push_back({0.2, -1.4, -3.0});
    AddTube(m, 1, {}, hook, 0.55, TubeSides(0.55));
    AddBall(m, 1, At(0.2, -3.3, -3.0), 0.65, kShown);
    AddBall(m, 3, {}, 2.8, kShown);
    return m;
}

Mesh MillIcon() {
    // A windmill: the sails (0) turn about the mill's upright axis above its yellow tower, blue roof
    // and red door (1..3).
    Mesh m = WithSubsets({15, 1, 4, 3});
    for (int k = 0; k < 4; ++k) {
        AddBox(m, 0, RotX(0.35) * At(0, 0, -2.2) * RotY(kPi / 2 * k) * At(0, 2.8, 0), {0.8, 0.12, 1.9});
    }
    AddCylinder(m, 0, At(0, 2.8, 0), 0.5, 0.4, Sides(0.5, kShown));
    AddLathe(m, 1, {}, {{2.0, -3.2}, {1.4, 1.2}, {0, 1.2}}, 8, true);
    AddCone(m, 2, At(0, 1.1, 0), 1.9, 1.7, 8);
    AddBox(m, 3, RotX(-0.14) * At(0, -2.3, -1.8), {0.55, 0.8, 0.15});
    m.Transform(kUnpitch);
    return m;
}

Mesh Score() {
    // A medal that flips about x: white face (1, textured) with a red star (3), green rim (0), blue
    // ribbon (2) and a yellow clasp (4).
    Mesh m = WithSubsets({10, 15, 4, 3, 1});
    AddCylinder(m, 1, AlongZ() * At(0, -0.5, 0), 2.9, 0.35, Sides(2.9, kShown));
    AddTorus(m, 0, AlongZ() * At(0, -0.5, 0), 3.0, 0.35, Sides(3.35, kOutline), TubeSides(0.35));
    AddExtrusion(m, 3, At(0, -0.5, -0.5), Star(5, 2.2, 0.9, kPi / 2), 0.2);
    AddExtrusion(m, 3, At(0, -0.5, 0.5), Star(5, 2.2, 0.9, kPi / 2), 0.2);
    AddExtrusion(m, 2, At(0, 3.2, 0.1),
                 {{-1.6, 0}, {-0.4, 0}, {0, 1.0}, {0.4, 0}, {1.6, 0}, {0.9, 1.8}, {-0.9, 1.8}}, 0.15);
    AddBevelBox(m, 4, At(0, 2.75, 0), {1.0, 0.35, 0.45}, 0.2);
    return m;
}

Mesh Cup() {
    // The trophy of the next level: cup (0), handles and foot (1), a green gem (2).
    Mesh m = WithSubsets({1, 0, 9});
    AddLathe(m, 0, {},
             {{0, -0.5},
              {0.5, -0.5},
              {1.6, 0.4},
              {2.6, 2.0},
              {2.9, 3.6},
              {2.6, 3.6},
              {2.3, 2.1},
              {1.3, 0.9},
              {0, 0.9}},
             Sides(2.9, kShown), false);
    AddLathe(m, 1, {},
             {{0, -3.6}, {2.0, -3.6}, {2.0, -3.0}, {0.8, -2.6}, {0.45, -1.2}, {0.5, -0.5}, {0, -0.5}},
             Sides(2, kShown), false);
    for (double side : {-1.0, 1.0}) {
        AddTube(m, 1, {}, ArcPath(side * 2.6, 2.0, 1.1, kPi / 2, side > 0 ? -kPi / 2 : 3 * kPi / 2, 8), 0.25,
                TubeSides(0.25));
    }
    AddBall(m, 2, At(0, 1.8, -2.5), 0.55, kShown);
    m.Transform(kUnpitch);
    return m;
}

Mesh Top() {
    // A spinning top about the z axis, its tip away from the viewer: body (0), band (1), handle (2),
    // tip (3).
    Mesh m = WithSubsets({3, 4, 1, 10});
    AddLathe(m, 0, AlongZ(), {{0.6, -1.6}, {1.4, -1.2}, {3.7, -0.4}, {4.2, 0.2}, {3.6, 1.0}, {0, 2.8}},
             Sides(4.2, kShown), true);
    AddTorus(m, 1, AlongZ() * At(0, 0, 0.2), 4.05, 0.3, Sides(4.35, kOutline), TubeSides(0.3));
    // Three blue spiral stripes on its face show the spin.
    for (int k = 0; k < 3; ++k) {
        std::vector<Vec3> spiral;
        for (int i = 0; i <= 10; ++i) {
            double t = i / 10.0, a = 2 * kPi / 3 * k + 2.2 * t, r = 1.0 + 2.9 * t;
            spiral.push_back({r * std::cos(a), r * std::sin(a), -1.25 + 1.1 * t});
        }
        AddTube(m, 1, {}, spiral, 0.22, TubeSides(0.22));
    }
    AddCylinder(m, 2, AlongZ() * At(0, 0, -2.4), 0.45, 1.0, Sides(0.45, kShown));
    AddBall(m, 2, At(0, 0, -3.4), 0.6, kShown);
    AddSphere(m, 3, At(0, 0, 2.7), 0.35, 8, 4);
    return m;
}

Mesh Shield() {
    // A heater shield: white face (0), blue border (1), a green cross (2) and a blue boss (3).
    Mesh m = WithSubsets({15, 4, 10, 7});
    std::vector<Point2> outline = {{-3.2, 3.4}, {3.2, 3.4},   {3.2, 0.8},   {2.6, -1.4}, {1.3, -3.0},
                                   {0, -3.9},   {-1.3, -3.0}, {-2.6, -1.4}, {-3.2, 0.8}};
    AddExtrusion(m, 0, {}, outline, 0.45);
    std::vector<Vec3> rim;
    for (const Point2& p : outline) {
        rim.push_back({p.x, p.y, 0});
    }
    rim.push_back(rim.front());
    AddTube(m, 1, {}, rim, 0.38, TubeSides(0.38));
    AddBox(m, 2, At(0, 0.2, -0.5), {0.45, 2.8, 0.12});
    AddBox(m, 2, At(0, 0.8, -0.5), {2.4, 0.45, 0.12});
    AddBall(m, 3, Scale(1, 1, 0.6) * At(0, 0.8, -0.6), 0.8, kShown);
    m.Transform(kUnpitch * RotY(-kPi / 2));
    return m;
}

Mesh Coin(bool euro) {
    // A coin facing the viewer: rim (0), face (1, textured), its mark (2) on both sides.
    Mesh m = euro ? WithSubsets({2, 1, 4}) : WithSubsets({2, 1, 3});
    AddCylinder(m, 1, AlongZ(), 3.3, 0.45, Sides(3.3, kShown));
    AddTorus(m, 0, AlongZ(), 3.35, 0.5, Sides(3.85, kOutline), TubeSides(0.5));
    for (double side : {-1.0, 1.0}) {
        double z = side * 0.6;
        if (euro) {
            AddTube(m, 2, {}, ArcPath(0.3, 0, 1.6, 0.9, 2 * kPi - 0.9, 12, z), 0.28, TubeSides(0.28));
            AddBox(m, 2, At(-0.4, 0.4, z), {1.3, 0.18, 0.15});
            AddBox(m, 2, At(-0.5, -0.4, z), {1.3, 0.18, 0.15});
        } else {
            AddExtrusion(m, 2, At(0, 0, z), Star(5, 2.0, 0.8, kPi / 2), 0.15);
        }
    }
    m.Transform(RotX(0.1 * kPi));
    return m;
}

Mesh DoubleBall() {
    // Two balls (0, 6) on a blue bar (5) with a green and an orange ring (1, 2), red caps (3, 7) and a
    // yellow hub (4); it turns about the view axis.
    Mesh m = WithSubsets({15, 10, 2, 3, 1, 4, 15, 3});
    AddBall(m, 0, At(-2.6, 0, 0), 1.7, kOutline);
    AddBall(m, 6, At(2.6, 0, 0), 1.7, kOutline);
    AddRing(m, 1, AlongZ() * At(-2.6, 0, 0), 1.75, 0.2, kShown);
    AddRing(m, 2, AlongZ() * At(2.6, 0, 0), 1.75, 0.2, kShown);
    AddCylinder(m, 5, AlongX(), 0.35, 1.5, Sides(0.35, kShown));
    AddSphere(m, 3, At(-4.5, 0, 0), 0.4, 8, 4);
    AddSphere(m, 7, At(4.5, 0, 0), 0.4, 8, 4);
    AddBall(m, 4, {}, 0.7, kShown);
    m.Transform(kUnpitch);
    return m;
}

Mesh Polyhedron() {
    // A hexagonal gem: white band (0), blue crown (1), red pavilion (2).
    Mesh m = WithSubsets({15, 4, 3});
    AddLathe(m, 0, {}, {{4, -0.8}, {4, 0.8}}, 6, false);
    AddLathe(m, 1, {}, {{4, 0.8}, {2.2, 3.0}, {0, 3.0}}, 6, false);
    AddLathe(m, 2, {}, {{0, -3.8}, {4, -0.8}}, 6, false);
    m.Transform(RotX(0.3) * kUnpitch);
    return m;
}

Mesh Satellite() {
    // A satellite: solar panels (0 left, 4 right), body (1), antenna tip (2), light (3), dish (5).
    Mesh m = WithSubsets({4, 15, 3, 10, 4, 15});
    AddBevelBox(m, 1, {}, {1.3, 1.3, 1.3}, 0.4, 2);
    for (double side : {-1.0, 1.0}) {
        int panel = side < 0 ? 0 : 4;
        AddBox(m, panel, At(side * 4.0, 0, 0), {2.4, 1.1, 0.12});
        AddBox(m, 1, At(side * 1.6, 0, 0), {0.4, 0.15, 0.15});
    }
    AddLathe(m, 5, At(0, 1.3, 0), {{0.2, 0}, {1.5, 0.8}, {1.3, 0.9}, {0.1, 0.25}}, Sides(1.5, kShown), false);
    AddCylinder(m, 1, At(0, 2.5, 0), 0.08, 1.2, 6);
    AddSphere(m, 2, At(0, 3.7, 0), 0.3, 8, 4);
    AddSphere(m, 3, At(0.6, 0.5, -1.3), 0.3, 8, 4);
    m.Transform(RotX(0.15 * kPi));
    return m;
}

Mesh Battery() {
    // A battery lying along x: red and blue halves (0, 1), the white terminal (2), a red plus (3), a
    // blue minus (4), a white band (5).
    Mesh m = WithSubsets({3, 4, 15, 3, 4, 15});
    AddLathe(m, 0, AlongX(), {{0, 0}, {1.9, 0}, {1.9, 3.8}, {1.6, 4.3}, {0, 4.3}}, Sides(1.9, kShown), false);
    AddLathe(m, 1, AlongX(), {{0, -4.3}, {1.6, -4.3}, {1.9, -3.8}, {1.9, 0}, {0, 0}}, Sides(1.9, kShown),
             false);
    AddCylinder(m, 2, AlongX() * At(4.8, 0, 0), 0.8, 0.5, Sides(0.8, kShown));
    AddBox(m, 3, At(2.2, 0, -1.95), {0.9, 0.25, 0.12});
    AddBox(m, 3, At(2.2, 0, -1.95), {0.25, 0.9, 0.12});
    AddBox(m, 4, At(-2.2, 0, -1.95), {0.9, 0.25, 0.12});
    AddRing(m, 5, AlongX(), 1.92, 0.18, kShown);
    return m;
}

}  // namespace

void WriteBonusModels(const std::string& root) {
    SaveModel(root, kFolder, "magnet", Magnet(), true);
    SaveModel(root, kFolder, "rocket_launcher", RocketLauncher(), true);
    SaveModel(root, kFolder, "triple", Triple(), true);
    SaveModel(root, kFolder, "lamp", FireLamp(3, 0, 1, 2, false), true);
    SaveModel(root, kFolder, "machine_gun", MachineGun(), true);
    SaveModel(root, kFolder, "bak", Bak(), true);
    SaveModel(root, kFolder, "normal", Normal(), true);
    SaveModel(root, kFolder, "large_ball", LargeBall(), true);
    SaveModel(root, kFolder, "increase", Increase(), true);
    SaveModel(root, kFolder, "decrease", Decrease(), true);
    SaveModel(root, kFolder, "boots", Boots(), true);
    SaveModel(root, kFolder, "snail", Snail(), true);
    SaveModel(root, kFolder, "bomber", Bomber(), true);
    SaveModel(root, kFolder, "life", Life(), true);
    SaveModel(root, kFolder, "wave", Wave(), true);
    SaveModel(root, kFolder, "radar", Radar(), true);
    SaveModel(root, kFolder, "randomize", Randomize(), true);
    SaveModel(root, kFolder, "mill", MillIcon(), true);
    SaveModel(root, kFolder, "score", Score(), true);
    SaveModel(root, kFolder, "cup", Cup(), true);
    SaveModel(root, kFolder, "cold_lamp", FireLamp(1, 3, 2, 0, true), true);
    SaveModel(root, kFolder, "top", Top(), true);
    SaveModel(root, kFolder, "shield", Shield(), true);
    SaveModel(root, kFolder, "coin", Coin(false), true);
    SaveModel(root, kFolder, "coin_euro", Coin(true), true);
    SaveModel(root, kFolder, "double_ball", DoubleBall(), true);
    SaveModel(root, kFolder, "polyhedron", Polyhedron(), true);
    SaveModel(root, kFolder, "satellite", Satellite(), true);
    SaveModel(root, kFolder, "battery", Battery(), true);
}

}  // namespace datagen
