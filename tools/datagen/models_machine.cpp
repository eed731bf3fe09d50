// The player's machine: the body (drawn at the machine's centre and stretched with its width), the pad
// below it (its origin 11 units under the body's centre, in three groups that tilt on their own), the
// four weapon upgrades (placed at the pad's origin) and the blade of the two lifting rotors.
#include <cmath>

#include "models.h"
#include "models_shapes.h"

namespace datagen {

namespace {

const char kFolder[] = "machine";

Mesh Rocket() {
    // A bar 30 wide whose top is at y +1.4: hull (0), the magnet strip (1, lit while the magnet holds),
    // the end caps (2).
    Mesh m;
    int hull = m.AddMaterial(Colour(0xFFDDE4F0, 0.9, 40));
    int strip = m.AddMaterial(Colour(0xFFFF3311, 0.9, 40));
    int caps = m.AddMaterial(Colour(0xFFFFBB00, 0.9, 40));
    const double r = 1.4;
    Xform along_x = RotZ(-kPi / 2) * Scale(1, 1, 1.6);
    // The hull and its caps share their sides, so that they meet without a crack.
    const int sides = Sides(r * 1.6);
    AddCylinder(m, hull, along_x, r, 11.5, sides, false);
    AddLathe(m, caps, along_x * Translate(0, 0, 0),
             {{r, 11.5}, {r * 0.97, 12.6}, {r * 0.8, 13.8}, {r * 0.45, 14.6}, {0, 15}}, sides, false);
    AddLathe(m, caps, along_x * Scale(-1, 1, 1),
             {{r, 11.5}, {r * 0.97, 12.6}, {r * 0.8, 13.8}, {r * 0.45, 14.6}, {0, 15}}, sides, false);
    AddBevelBox(m, strip, Translate(0, 0, -1.85), {9.5, 0.55, 0.45}, 0.3);
    for (double x : {-11.5, 11.5}) {
        AddTorus(m, caps, RotZ(kPi / 2) * Scale(1, 1, 1.75) * Translate(x, 0, 0), 1.2, 0.2, Sides(1.4 * 1.75),
                 6);
    }
    return m;
}

Mesh Pad() {
    // Origin 11 below the body's centre; the body spans y 9.6 .. 12.4 here.
    // Fixed group: pylon (3, pad texture), window (11), charge lamp (4).
    // Steering group: hull (0, 6 textured), light strip (1), rotor struts (5), keel (2).
    // Tilting group: bumper rail (9 textured), end pods (7, 10), their lights (8).
    Mesh m;
    std::vector<int> mat;
    const std::uint32_t colours[12] = {0xFFDDDDDD, 0xFFFFFFFF, 0xFF0044FF, 0xFFDDDDDD,
                                       0xFFFFFFFF, 0xFFDDDDDD, 0xFFDDDDDD, 0xFFDDDDDD,
                                       0xFFFF2200, 0xFFDDDDDD, 0xFFDDDDDD, 0xFFBBFFFF};
    for (std::uint32_t c : colours) {
        mat.push_back(m.AddMaterial(Colour(c, 0.8, 40)));
    }
    // Fixed group.
    AddBevelBox(m, mat[3], Translate(0, 5.6, 0.2), {2.6, 3.6, 1.8}, 0.8, 2);
    AddBall(m, mat[11], Scale(1.5, 1.1, 0.6) * Translate(0, 5.8, -1.7), 1.2);
    AddBall(m, mat[4], Translate(0, 3.0, -1.9), 0.65);
    // Steering group: the gondola.
    AddBevelBox(m, mat[0], Translate(0, 0.2, 0), {8.5, 2.3, 3}, 1.6, 3);
    AddLathe(m, mat[6], Translate(0, -2.1, 0) * Scale(1.6, 1, 0.6),
             {{0, -1.6}, {3.6, -1.2}, {4.4, 0}, {0, 0}}, Sides(4.4 * 1.6), false);
    AddBevelBox(m, mat[1], Translate(0, 0.9, -2.95), {6.2, 0.35, 0.2}, 0.15);
    AddBevelBox(m, mat[2], Translate(0, -3.0, 0), {2.4, 1.0, 1.6}, 0.5, 2);
    for (double side : {-1.0, 1.0}) {
        Xform strut = RotZ(side * 0.62) * Translate(side * 7.2, -3.8, 0);
        AddBevelBox(m, mat[5], strut, {0.6, 3.0, 0.6}, 0.25);
        AddCylinder(m, mat[5], Translate(side * 8.4, -6.3, 0), 0.9, 0.6, Sides(0.9));
    }
    // Tilting group: the bumper under the body and its end pods.
    AddBevelBox(m, mat[9], Translate(0, 8.6, 0), {9.5, 0.45, 1.0}, 0.35, 2);
    for (double side : {-1.0, 1.0}) {
        int pod = side < 0 ? mat[7] : mat[10];
        AddBall(m, pod, Scale(1.5, 0.8, 1) * Translate(side * 10.4, 8.6, 0), 1.1);
        AddBall(m, mat[8], Translate(side * 11.6, 8.6, -0.5), 0.45);
    }
    return m;
}

Mesh UpgradeLauncher() {
    // A rack in front of the machine for the missiles standing at z -8.25, -11.25, -14.25: base (0),
    // side rails (1), back plate (2), lamps (3).
    Mesh m;
    int base = m.AddMaterial(Colour(0xFFDDDDDD, 0.8, 40));
    int rails = m.AddMaterial(Colour(0xFFFF2200, 0.8, 40));
    int back = m.AddMaterial(Colour(0xFF888888, 0.8, 40));
    int lamps = m.AddMaterial(Colour(0xFFFFFF00, 0.8, 40));
    AddBevelBox(m, base, Translate(0, 2.9, -11.25), {2.4, 0.6, 4.6}, 0.4, 2);
    for (double side : {-1.0, 1.0}) {
        AddBevelBox(m, rails, Translate(side * 2.1, 3.9, -11.25), {0.3, 0.7, 4.4}, 0.2);
    }
    AddBevelBox(m, back, Translate(0, 4.6, -5.9), {2.6, 2.2, 0.8}, 0.4, 2);
    AddBevelBox(m, back, Translate(0, 1.6, -4.2), {1.2, 1.2, 2.6}, 0.4, 2);
    for (double z : {-8.25, -11.25, -14.25}) {
        AddBall(m, lamps, Translate(-2.1, 4.8, z), 0.35);
    }
    return m;
}

Mesh UpgradeGun() {
    // A turret that turns about the pad's origin: mount (0, 1, 5, 9 textured; 2, 6, 7, 8 in their own
    // colours) and the barrel pointing up (10 textured, 4 and 11 own, 3 blue), which recoils along y.
    Mesh m;
    const std::uint32_t colours[12] = {0xFFDDDDDD, 0xFFDDDDDD, 0xFF333333, 0xFF0044FF,
                                       0xFFFFBB00, 0xFFDDDDDD, 0xFFFF2200, 0xFF333333,
                                       0xFFFFFF00, 0xFFDDDDDD, 0xFFDDDDDD, 0xFF333333};
    std::vector<int> mat;
    for (std::uint32_t c : colours) {
        mat.push_back(m.AddMaterial(Colour(c, 0.8, 40)));
    }
    const double z = -4.6;
    // The mount faces the viewer: its rim and ring are an outline, kept round.
    const int rim = Sides(3.2, 0.03);
    AddCylinder(m, mat[0], RotX(kPi / 2) * Translate(0, 0, z), 3.2, 1.2, rim);
    AddBevelBox(m, mat[1], Translate(0, 2.6, z), {2.2, 2.4, 1.4}, 0.6, 2);
    AddBevelBox(m, mat[5], Translate(-2.6, 1.2, z), {0.5, 2.0, 1.0}, 0.2);
    AddBevelBox(m, mat[9], Translate(2.6, 1.2, z), {0.5, 2.0, 1.0}, 0.2);
    AddTorus(m, mat[2], RotX(kPi / 2) * Translate(0, 0, z - 1.2), 2.6, 0.3, rim, 6);
    AddBall(m, mat[6], Translate(0, 0, z - 1.4), 0.8);
    AddBevelBox(m, mat[7], Translate(0, 5.2, z), {1.5, 0.6, 1.2}, 0.3);
    AddBall(m, mat[8], Translate(1.3, 3.8, z - 1.3), 0.35);
    // Barrel.
    AddCylinder(m, mat[10], Translate(0, 13, z), 0.75, 7.5, Sides(0.75));
    AddCylinder(m, mat[4], Translate(0, 20.7, z), 1.05, 0.7, Sides(1.05));
    AddCylinder(m, mat[11], Translate(0, 7.2, z), 1.2, 1.6, Sides(1.2));
    AddTorus(m, mat[3], Translate(0, 16, z), 0.85, 0.25, Sides(1.1), 6);
    return m;
}

Mesh UpgradeMachineGun() {
    // A fixed gun on top of the body: housing (0 own, 1 textured), ammunition box (2), sight (3), lamp
    // (4); the twin barrels (5, 6 textured) recoil along y.
    Mesh m;
    int housing = m.AddMaterial(Colour(0xFF444444, 0.8, 40));
    int cover = m.AddMaterial(Colour(0xFFDDDDDD, 0.8, 40));
    int ammo = m.AddMaterial(Colour(0xFF00BB00, 0.8, 40));
    int sight = m.AddMaterial(Colour(0xFF333333, 0.8, 40));
    int lamp = m.AddMaterial(Colour(0xFFFF2200, 0.8, 40));
    int barrels = m.AddMaterial(Colour(0xFFDDDDDD, 0.8, 40));
    int muzzles = m.AddMaterial(Colour(0xFFDDDDDD, 0.8, 40));
    const double z = -3.4;
    AddBevelBox(m, housing, Translate(0, 13.4, z), {3.2, 1.4, 1.5}, 0.5, 2);
    AddBevelBox(m, cover, Translate(0, 15.0, z), {2.6, 0.6, 1.3}, 0.4, 2);
    AddBevelBox(m, ammo, Translate(-4.3, 13.3, z), {1.2, 1.2, 1.2}, 0.3);
    AddBevelBox(m, sight, Translate(0, 16.2, z + 0.6), {0.4, 0.8, 0.4}, 0.15);
    AddBall(m, lamp, Translate(2.4, 13.2, z - 1.5), 0.45);
    for (double x : {-1.1, 1.1}) {
        AddCylinder(m, barrels, Translate(x, 18.8, z - 0.2), 0.42, 3.8, Sides(0.42));
        AddCylinder(m, muzzles, Translate(x, 22.8, z - 0.2), 0.6, 0.6, Sides(0.6));
        AddCylinder(m, muzzles, Translate(x, 16.8, z - 0.2), 0.65, 0.9, Sides(0.65));
    }
    return m;
}

Mesh UpgradeIonCannon() {
    // The arm (0 textured, 1 the coil) from the pad down to the dish; the dish itself (2 bowl, 3
    // mounting, 4 emitter) is built about its own origin, which the game places 6 below and 7.8 in front
    // of the pad's origin and tilts toward the viewer; it opens toward +y.
    Mesh m;
    int arm = m.AddMaterial(Colour(0xFFDDDDDD, 0.8, 40));
    int coil = m.AddMaterial(Colour(0xFFFF2200, 0.8, 40));
    int bowl = m.AddMaterial(Colour(0xFF0044FF, 0.9, 60));
    int mount = m.AddMaterial(Colour(0xFFDDDDDD, 0.8, 40));
    int emitter = m.AddMaterial(Colour(0xFF00BB00, 0.9, 60));
    AddBevelBox(m, arm, Translate(0, -1.5, -3.2), {1.6, 1.6, 1.6}, 0.6, 2);
    AddBevelBox(m, arm, RotX(-0.9) * Translate(0, -4, -5.5), {0.9, 3.0, 0.9}, 0.4, 2);
    AddTorus(m, coil, Translate(0, -1.5, -3.2) * RotX(0), 1.7, 0.35, Sides(2.05), 6);
    AddLathe(m, bowl, {},
             {{0.6, -0.2}, {2.5, 0.4}, {4.0, 1.5}, {4.4, 2.2}, {4.1, 2.2}, {2.3, 0.9}, {0.5, 0.4}},
             Sides(4.4), false);
    AddCylinder(m, mount, Translate(0, -0.7, 0), 1.1, 0.6, Sides(1.1));
    AddCylinder(m, emitter, Translate(0, 1.6, 0), 0.3, 1.6, Sides(0.3));
    AddBall(m, emitter, Translate(0, 3.3, 0), 0.65);
    return m;
}

Mesh Blade() {
    // Three blades in the x-z plane about the y axis.
    Mesh m;
    int mat = m.AddMaterial(Colour(0xFF00FFFF, 0.8, 40));
    for (int k = 0; k < 3; ++k) {
        AddBevelBox(m, mat, RotX(0.25) * Translate(3.3, 0, 0) * RotY(2 * kPi / 3 * k), {2.9, 0.12, 0.8}, 0.1);
    }
    AddBall(m, mat, Scale(1, 0.6, 1), 0.9);
    return m;
}

}  // namespace

void WriteMachineModels(const std::string& root) {
    SaveModel(root, kFolder, "rocket", Rocket(), false);
    SaveModel(root, kFolder, "pad", Pad(), false);
    SaveModel(root, kFolder, "upgrade_launcher", UpgradeLauncher(), false);
    SaveModel(root, kFolder, "upgrade_gun", UpgradeGun(), false);
    SaveModel(root, kFolder, "upgrade_machine_gun", UpgradeMachineGun(), false);
    SaveModel(root, kFolder, "upgrade_ion_cannon", UpgradeIonCannon(), false);
    SaveModel(root, kFolder, "blade", Blade(), false);
}

}  // namespace datagen
