// The six flying enemies, each within a sphere of radius 5.5 about its centre; their parts spin about
// z, slide along x or z or pulse in size about the origin, one subset per part.
#include <cmath>

#include "models.h"
#include "models_shapes.h"

namespace datagen {

namespace {

const char kFolder[] = "mixers";
// The rings are an enemy's outline, close to the play and looked at: they stay rounder than small parts.
constexpr double kRingTolerance = 0.08;
const std::uint32_t kBlue = 0xFF0000FF, kRed = 0xFFFF0000, kYellow = 0xFFFFFF00, kGreen = 0xFF00FF00;

Mesh WithColours(std::initializer_list<std::uint32_t> colours) {
    Mesh m;
    for (std::uint32_t c : colours) {
        m.AddMaterial(Colour(c, 0.5, 40));
    }
    return m;
}

// A leaf-shaped blade from the hub outward in the x-y plane, swept back a little, turned by `angle`.
void Blade(Mesh& m, int mat, double angle, double inner, double outer, double width) {
    std::vector<Point2> p;
    const int steps = 24;
    for (int i = 0; i < steps; ++i) {
        double t = 2 * kPi * i / steps;
        double along = inner + (outer - inner) * (1 - std::cos(t)) / 2;
        double across = width * std::sin(t) * (0.6 + 0.4 * (1 - std::cos(t)) / 2);
        double a = angle + 0.25 * (along - inner) / (outer - inner);
        p.push_back({along * std::cos(a) - across * std::sin(a), along * std::sin(a) + across * std::cos(a)});
    }
    AddExtrusion(m, mat, {}, p, 0.5, 0.2);
}

Mesh Mixer1() {
    // A three-bladed pinwheel (blue, red, yellow) round a green hub star that turns the other way.
    Mesh m = WithColours({kBlue, kRed, kYellow, kGreen});
    for (int k = 0; k < 3; ++k) {
        Blade(m, k, 2 * kPi / 3 * k, 0.8, 5.3, 1.7);
    }
    AddExtrusion(m, 3, {}, Star(6, 2.0, 1.1), 0.9);
    AddBall(m, 3, Scale(1, 1, 0.8), 1.1);
    return m;
}

Mesh Mixer2() {
    // Two yellow half shells that open along x (0 left, 1 right) round a red core (2) and a blue ring (3).
    Mesh m = WithColours({kYellow, kYellow, kRed, kBlue});
    AddLathe(m, 0, RotZ(kPi / 2) * Translate(-0.3, 0, 0),
             {{0, -3.4}, {1.8, -2.9}, {3.0, -1.6}, {3.4, 0}, {0, 0}}, Sides(3.4), false);
    AddLathe(m, 1, RotZ(-kPi / 2) * Translate(0.3, 0, 0),
             {{0, -3.4}, {1.8, -2.9}, {3.0, -1.6}, {3.4, 0}, {0, 0}}, Sides(3.4), false);
    AddExtrusion(m, 2, {}, Star(4, 2.4, 1.0), 1.2);
    AddRing(m, 3, RotX(kPi / 2), 4.5, 0.7, kRingTolerance);
    return m;
}

Mesh Mixer3() {
    // Three petals (blue, green, yellow) inside a yellow ring carrying six red balls (3..9 turn the
    // other way).
    Mesh m = WithColours({kBlue, kGreen, kYellow, kYellow, kRed, kRed, kRed, kRed, kRed, kRed});
    for (int k = 0; k < 3; ++k) {
        AddBall(m, k, Scale(1.0, 0.45, 0.45) * Translate(1.7, 0, 0) * RotZ(2 * kPi / 3 * k), 1.6);
    }
    AddRing(m, 3, RotX(kPi / 2), 4.0, 0.4, kRingTolerance);
    for (int k = 0; k < 6; ++k) {
        AddBall(m, 4 + k, Translate(4.0, 0, 0) * RotZ(kPi / 3 * k), 1.1);
    }
    return m;
}

Mesh Mixer4() {
    // A pulsing yellow ball bristling with red spikes.
    Mesh m = WithColours({kYellow, kRed});
    AddBall(m, 0, {}, 3.2);
    // Spikes: a ring of eight in the x-y plane, two tilted rings of four and one toward each side of z.
    for (int k = 0; k < 8; ++k) {
        AddCone(m, 1, Translate(0, 2.8, 0) * RotZ(kPi / 4 * k), 0.7, 2.4, Sides(0.7));
    }
    for (double tilt : {-0.9, 0.9}) {
        for (int k = 0; k < 4; ++k) {
            AddCone(m, 1, Translate(0, 2.8, 0) * RotX(tilt) * RotZ(kPi / 2 * k + kPi / 4), 0.7, 2.2,
                    Sides(0.7));
        }
    }
    for (double tilt : {-kPi / 2, kPi / 2}) {
        AddCone(m, 1, Translate(0, 2.8, 0) * RotX(tilt), 0.7, 2.2, Sides(0.7));
    }
    return m;
}

Mesh Mixer5() {
    // A blue ring between a green front cap and a red back cap that move apart along z.
    Mesh m = WithColours({kGreen, kRed, kBlue});
    AddLathe(m, 0, RotX(-kPi / 2) * Translate(0, 0, -0.4),
             {{0, 3.0}, {2.0, 2.4}, {3.2, 1.2}, {3.4, 0}, {0, 0}}, Sides(3.4), false);
    AddLathe(m, 1, RotX(kPi / 2) * Translate(0, 0, 0.4), {{0, 3.0}, {2.0, 2.4}, {3.2, 1.2}, {3.4, 0}, {0, 0}},
             Sides(3.4), false);
    AddRing(m, 2, RotX(kPi / 2), 4.4, 0.9, kRingTolerance);
    for (int k = 0; k < 4; ++k) {
        AddBox(m, 2, Translate(4.6, 0, 0) * RotZ(kPi / 2 * k), {0.8, 0.45, 0.45});
    }
    return m;
}

Mesh Mixer6() {
    // A pulsing yellow core (0), a red ring that slides along z (1) and a blue outer ring (2).
    Mesh m = WithColours({kYellow, kRed, kBlue});
    AddBall(m, 0, {}, 2.2);
    AddExtrusion(m, 0, {}, Star(5, 2.9, 1.6), 0.6);
    AddRing(m, 1, RotX(kPi / 2), 3.3, 0.5, kRingTolerance);
    AddRing(m, 2, RotX(kPi / 2), 4.7, 0.55, kRingTolerance);
    for (int k = 0; k < 3; ++k) {
        AddBall(m, 2, Translate(4.7, 0, 0) * RotZ(2 * kPi / 3 * k), 0.72);
    }
    return m;
}

}  // namespace

void WriteMixerModels(const std::string& root) {
    SaveModel(root, kFolder, "m_1", Mixer1(), true);
    SaveModel(root, kFolder, "m_2", Mixer2(), true);
    SaveModel(root, kFolder, "m_3", Mixer3(), true);
    SaveModel(root, kFolder, "m_4", Mixer4(), true);
    SaveModel(root, kFolder, "m_5", Mixer5(), true);
    SaveModel(root, kFolder, "m_6", Mixer6(), true);
}

}  // namespace datagen
