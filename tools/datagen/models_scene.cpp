// The scene models of the machine's collection: balls, sky, the playfield frame, the laser towers, the
// shots and flying objects, the splinters, the ion cannon's line and beam, the rings and the blob shadow.
#include <cmath>

#include "models.h"
#include "models_shapes.h"

namespace datagen {

namespace {

const char kFolder[] = "scene";

// A sphere whose poles lie on the z axis (the spin axis of the curve and zigzag balls), each quad put
// in the subset that `pick` gives for its centre's angle about z and latitude.
template <typename Pick>
Mesh SpunBall(int subsets, const std::uint32_t* colours, Pick pick) {
    Mesh m;
    for (int i = 0; i < subsets; ++i) {
        m.AddMaterial(Colour(colours[i], 0.6, 40));
    }
    const int slices = 24, stacks = 12;
    const double r = 2.5;
    for (int j = 0; j < stacks; ++j) {
        for (int i = 0; i < slices; ++i) {
            auto at = [&](int ii, int jj) {
                double phi = kPi * jj / stacks, theta = 2 * kPi * ii / slices;
                return Vec3{std::sin(phi) * std::cos(theta), std::sin(phi) * std::sin(theta), -std::cos(phi)};
            };
            Vec3 p[4] = {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)};
            double theta = 2 * kPi * (i + 0.5) / slices, lat = kPi * (j + 0.5) / stacks - kPi / 2;
            int material = pick(theta, lat);
            int v[4];
            for (int k = 0; k < 4; ++k) {
                double u = (k == 1 || k == 2 ? i + 1.0 : i) / slices, vv = (k >= 2 ? j + 1.0 : j) / stacks;
                v[k] = m.AddVertex(p[k] * r, p[k], u, vv);
            }
            m.AddQuad(v[0], v[1], v[2], v[3], material);
        }
    }
    return m;
}

Mesh Ball1() {
    Mesh m;
    int mat = m.AddMaterial(Colour(0xFFFFFFFF, 0.8, 40));
    // The ball is watched all game: its outline stays round to a tenth of a pixel.
    AddBall(m, mat, {}, 2.5, 0.05);
    return m;
}

Mesh Ball2() {
    // Three spiral arms that show the spin of the curve ball.
    const std::uint32_t colours[3] = {0xFF0000FF, 0xFF0066FF, 0xFF00FF00};
    return SpunBall(3, colours, [](double theta, double lat) {
        double a = theta + 2.2 * lat;
        int sector = static_cast<int>(std::floor(a / (2 * kPi / 3) + 30)) % 3;
        return sector;
    });
}

Mesh Ball3() {
    // Six wedges with zigzag edges.
    const std::uint32_t colours[2] = {0xFF0000FF, 0xFF00DDFF};
    return SpunBall(2, colours, [](double theta, double lat) {
        double zig = 0.35 * std::fabs(std::fmod(lat * 4 + 20, 2.0) - 1);
        int sector = static_cast<int>(std::floor((theta + zig) / (kPi / 3) + 60)) % 2;
        return sector;
    });
}

Mesh SkyboxCube() {
    // Faces seen from inside. Subsets 0 and 1 both lie at -z: the game draws subset 1 turned half
    // round, onto the +z side, with the same picture. 2 +x, 3 -x, 4 the top (its own picture), 5 the
    // bottom.
    Mesh m;
    for (int i = 0; i < 6; ++i) {
        m.AddMaterial(Colour(0xFFFFFFFF, 0, 1));
    }
    const double h = 2;
    struct FaceDef {
        Vec3 centre, right, up;
    };
    const FaceDef faces[6] = {
        {{0, 0, -h}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -h}, {-1, 0, 0}, {0, 1, 0}},
        {{h, 0, 0}, {0, 0, 1}, {0, 1, 0}},   {{-h, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, h, 0}, {1, 0, 0}, {0, 0, -1}},  {{0, -h, 0}, {1, 0, 0}, {0, 0, 1}},
    };
    for (int f = 0; f < 6; ++f) {
        const FaceDef& d = faces[f];
        Vec3 n = -Normalize(d.centre);
        Vec3 r = d.right * h, u = d.up * h;
        int a = m.AddVertex(d.centre - r + u, n, 0, 0);
        int b = m.AddVertex(d.centre + r + u, n, 1, 0);
        int c = m.AddVertex(d.centre + r - u, n, 1, 1);
        int e = m.AddVertex(d.centre - r - u, n, 0, 1);
        m.AddQuad(a, b, c, e, f);
    }
    return m;
}

Mesh SkyboxSphere() {
    Mesh m;
    int mat = m.AddMaterial(Colour(0xFFFFFFFF, 0, 1));
    // Seen from its centre the sphere's facets never show as an outline; the picture needs only enough of
    // them that the texture's straight runs stay straight across a facet.
    AddSphere(m, mat, {}, 30, 32, 16, true);
    // Seen from inside the picture would read mirrored; turn the u direction.
    for (Vertex& v : m.vertices) {
        v.u = 1 - v.u;
    }
    return m;
}

Mesh PlaneFrame() {
    // The field of a 63 x 63 frame: the back panel (subset 0), the side rails (1) and the top rail (2).
    // The game stands it 7.2 behind the plane of play and stretches it to the level's size.
    Mesh m;
    int back = m.AddMaterial(Colour(0xFFFFFFFF, 0.1, 10));
    int sides = m.AddMaterial(Colour(0xFFFFFFFF, 0.3, 30));
    int top = m.AddMaterial(Colour(0xFFFFFFFF, 0.3, 30));
    std::size_t first = m.vertices.size();
    AddQuad(m, back, Translate(0, 3, 0), 66, 66);
    for (std::size_t i = first; i < m.vertices.size(); ++i) {
        m.vertices[i].u *= 4;
        m.vertices[i].v *= 4;
    }
    for (double side : {-1.0, 1.0}) {
        first = m.vertices.size();
        AddBevelBox(m, sides, Translate(side * 66, 0, -5.1), {3, 69, 5.1}, 1.2, 2);
        for (std::size_t i = first; i < m.vertices.size(); ++i) {
            m.vertices[i].v *= 10;
        }
    }
    first = m.vertices.size();
    AddBevelBox(m, top, Translate(0, 66, -5.1), {63, 3, 5.1}, 1.2, 2);
    for (std::size_t i = first; i < m.vertices.size(); ++i) {
        m.vertices[i].u *= 10;
    }
    return m;
}

Mesh Dot() {
    // The tower head: housing (0, base texture), lens ring (1), barrel (2, base texture) pointing down
    // -y, and the radar dish (3) built about its own spin axis; the game places it at (4.1, 6.2, 0).
    Mesh m;
    int housing = m.AddMaterial(Colour(0xFFDDDDDD));
    int lens = m.AddMaterial(Colour(0xFFFF2200, 0.8, 60));
    int barrel = m.AddMaterial(Colour(0xFFBBBBBB));
    int dish = m.AddMaterial(Colour(0xFFFFFFFF));
    AddBall(m, housing, Scale(1, 1, 1), 4.5);
    AddBevelBox(m, housing, Translate(0, 1.5, 2), {3.5, 3, 3.5}, 1.2, 2);
    AddCylinder(m, barrel, Translate(0, -7, 0), 1.3, 4, Sides(1.3));
    AddCylinder(m, barrel, Translate(0, -11.5, 0), 1.8, 1, Sides(1.8));
    AddRing(m, lens, Translate(0, -12.6, 0), 1.3, 0.45);
    AddCylinder(m, lens, Translate(0, -5.2, 0), 2.1, 0.5, Sides(2.1));
    // Dish: a shallow bowl facing the viewer on a short mast along +z.
    AddLathe(m, dish, RotX(-kPi / 2), {{0.3, -0.2}, {2.6, 0.5}, {2.8, 0.9}, {2.4, 0.9}, {0.2, 0.3}},
             Sides(2.8), false);
    AddCylinder(m, dish, RotX(kPi / 2) * Translate(0, 0, 0.8), 0.35, 0.9, 8);
    return m;
}

Mesh Tower() {
    // The arm from the column (collar at z +3.75) forward to the head at z -18.5; subset 1 the joints.
    Mesh m;
    int arm = m.AddMaterial(Colour(0xFFDDDDDD));
    int joint = m.AddMaterial(Colour(0xFFFF2200, 0.6, 40));
    AddCylinder(m, arm, Translate(0, 1.5, 3.75), 4.2, 3, Sides(4.2));
    AddBevelBox(m, arm, Translate(0, 1.5, -6.5), {1.6, 1.8, 8.5}, 0.8, 2);
    AddBevelBox(m, arm, RotX(-0.5) * Translate(0, -1.5, -12), {1.2, 1.2, 4}, 0.5, 2);
    AddRing(m, joint, Translate(0, 4.6, 3.75), 4.2, 0.5);
    AddBall(m, joint, Translate(0, 1.5, -15.5), 2.2);
    return m;
}

Mesh TowerBase() {
    // The column, from y 0 down to -96, centred at z -8.25 so that the game's two placements (z 7, and
    // z -9.5 turned half round) both stand at the same depth.
    Mesh m;
    int mat = m.AddMaterial(Colour(0xFFDDDDDD));
    Xform at = Translate(0, 0, -8.25);
    std::size_t first = m.vertices.size();
    AddLathe(m, mat, at,
             {{0, -96}, {6, -96}, {6, -93}, {4.2, -90}, {3.2, -88}, {3.2, -4}, {4.4, -2}, {4.4, 0}, {0, 0}},
             Sides(6), false);
    for (std::size_t i = first; i < m.vertices.size(); ++i) {
        m.vertices[i].v *= 12;
    }
    return m;
}

Mesh SingleMissile() {
    // Nose +y, 8 long: body (0) and fins (1) in the missile colour, the white nose and nozzle (2).
    Mesh m;
    int body = m.AddMaterial(Colour(0xFFFF2200, 0.5, 30));
    int fins = m.AddMaterial(Colour(0xFFFF2200, 0.5, 30));
    int tip = m.AddMaterial(Colour(0xFFFFFFFF, 0.6, 40));
    AddLathe(m, body, {}, {{0, -3.2}, {0.75, -3.2}, {0.75, 2.2}, {0, 2.2}}, Sides(0.75), false);
    AddLathe(m, tip, {}, {{0.75, 2.2}, {0.55, 3.2}, {0.2, 3.85}, {0, 4}}, Sides(0.75), false);
    AddLathe(m, tip, {}, {{0, -4}, {0.5, -4}, {0.6, -3.2}, {0, -3.2}}, Sides(0.6), false);
    for (int k = 0; k < 4; ++k) {
        std::vector<Point2> fin = {{0.5, -3.4}, {1.9, -3.9}, {1.9, -3}, {0.5, -1.6}};
        AddExtrusion(m, fins, RotY(kPi / 2 * k + kPi / 4), fin, 0.12);
    }
    return m;
}

Mesh Shell() {
    Mesh m;
    int mat = m.AddMaterial(Colour(0xFFFFFFFF, 0.7, 40));
    AddLathe(m, mat, {}, {{0, -1.6}, {0.8, -1.6}, {0.8, 0.4}, {0.6, 1.2}, {0.25, 1.6}, {0, 1.65}}, Sides(0.8),
             false);
    return m;
}

Mesh Bullet() {
    Mesh m;
    int mat = m.AddMaterial(Colour(0xFFFFFF00, 0.7, 40));
    AddLathe(m, mat, {}, {{0, -1}, {0.4, -1}, {0.4, 0.3}, {0.25, 0.8}, {0, 1}}, Sides(0.4), false);
    return m;
}

Mesh Mill() {
    // A windmill: the sails (0) turn about z at the origin; the tower (1), roof (2) and door (3) stand
    // below the hub. Atlas-mapped (cell (0, 0)).
    Mesh m;
    int sails = m.AddMaterial(Colour(0xFFFFFFFF));
    int body = m.AddMaterial(Colour(0xFFFFFF00));
    int roof = m.AddMaterial(Colour(0xFF0000FF));
    int door = m.AddMaterial(Colour(0xFFFF0000));
    for (int k = 0; k < 4; ++k) {
        Xform r = RotZ(kPi / 2 * k + kPi / 4);
        AddBox(m, sails, Translate(0, 4.2, -1.6) * r, {1.2, 3.4, 0.15});
        AddBox(m, sails, Translate(0, 2.2, -1.5) * r, {0.2, 2.2, 0.2});
    }
    // The hub faces the viewer at the centre of the turning sails, where a corner would show.
    AddCylinder(m, sails, RotX(kPi / 2) * Translate(0, 0, -1.2), 0.7, 0.6, Sides(0.7, 0.03));
    AddLathe(m, body, {}, {{3.2, -9}, {2.2, -1}, {0, -1}}, 8, true);
    AddCone(m, roof, Translate(0, -1.2, 0), 2.8, 3.2, 8);
    AddBox(m, door, Translate(0, -7.6, -2.75) * RotX(-0.12), {0.8, 1.3, 0.2});
    AddBox(m, door, Translate(0, -4.5, -2.35) * RotX(-0.12), {0.55, 0.6, 0.2});
    return m;
}

Mesh Airplane() {
    // The bomber, nose -y, wings along x (span 60), its top toward the viewer (-z): fuselage (0) and
    // wings (1) take the airplane picture, the canopy (2) the cabin picture, the tail and stripes (3),
    // the engines (4).
    Mesh m;
    int fuselage = m.AddMaterial(Colour(0xFFFFFFFF));
    int wings = m.AddMaterial(Colour(0xFFFFFFFF));
    int canopy = m.AddMaterial(Colour(0xFFFFFFFF, 0.9, 60));
    int tail = m.AddMaterial(Colour(0xFFFF0000));
    int engines = m.AddMaterial(Colour(0xFFFFDD00, 0.7, 40));
    AddLathe(m, fuselage, RotX(kPi),
             {{0, -20}, {1.5, -19}, {3.2, -14}, {3.6, -4}, {3.4, 6}, {2.2, 16}, {1, 20}, {0, 20.5}},
             Sides(3.6), false);
    std::vector<Point2> wing = {{-30, 2.5}, {-4, -3}, {4, -3}, {30, 2.5}, {30, 6}, {4, 4}, {-4, 4}, {-30, 6}};
    AddExtrusion(m, wings, Translate(0, -2, 0), wing, 0.6);
    std::vector<Point2> stab = {{-11, 15}, {-2, 12.5}, {2, 12.5}, {11, 15}, {11, 17.5}, {-11, 17.5}};
    AddExtrusion(m, wings, Translate(0, 0, 0), stab, 0.4);
    AddBall(m, canopy, Scale(1.6, 3.4, 1.5) * Translate(0, -11, -2.6), 1);
    AddExtrusion(m, tail, RotY(-kPi / 2), {{0, 12}, {0, 19.5}, {-6.5, 20}, {-6.5, 17}}, 0.3);
    for (double side : {-1.0, 1.0}) {
        AddBox(m, tail, Translate(side * 27, 1.6, 0), {2.8, 2.4, 0.7});
        for (double e : {9.0, 18.0}) {
            AddLathe(m, engines, Translate(side * e, -2, -0.8),
                     {{0, -7}, {1.2, -6.5}, {1.7, -4}, {1.6, 4}, {0.8, 6}, {0, 6}}, Sides(1.7), false);
        }
    }
    return m;
}

Mesh Bomb() {
    // Nose -y: the dark body (0) and the red fins and band (1).
    Mesh m;
    int body = m.AddMaterial(Colour(0xFF222222, 0.6, 40));
    int fins = m.AddMaterial(Colour(0xFFFF0000));
    AddLathe(m, body, {},
             {{0, -3.2}, {0.9, -2.9}, {1.4, -1.8}, {1.5, -0.2}, {1.1, 1.6}, {0.5, 2.2}, {0, 2.2}}, Sides(1.5),
             false);
    AddRing(m, fins, Translate(0, -0.6, 0), 1.48, 0.18);
    for (int k = 0; k < 4; ++k) {
        AddExtrusion(m, fins, RotY(kPi / 2 * k), {{0.3, 1.2}, {1.6, 2.4}, {1.6, 3.3}, {0.3, 3.1}}, 0.1);
    }
    AddRing(m, fins, Translate(0, 3.2, 0), 1.4, 0.15);
    return m;
}

Mesh Line() {
    Mesh m;
    int mat = m.AddMaterial(Colour(0xFFFFFFFF, 0, 1));
    AddBevelBox(m, mat, {}, {33.9, 0.5, 0.5}, 0.25);
    return m;
}

Mesh BuilderPlane() {
    // Nose -y, its top toward the viewer; twin engines at x +-13 whose propellers (subset 5, built at
    // the origin and turned about y) the game places at (+-13, -17.5, -2.5).
    Mesh m;
    int struts = m.AddMaterial(Colour(0xFFFFFFFF));          // 0
    int fuselage = m.AddMaterial(Colour(0xFFFFFFFF));        // 1
    int wings = m.AddMaterial(Colour(0xFFFFFFFF));           // 2
    int nose = m.AddMaterial(Colour(0xFFFFDD00));            // 3
    int tips = m.AddMaterial(Colour(0xFFFFFFFF));            // 4
    int propeller = m.AddMaterial(Colour(0xFFFF0000));       // 5
    int nacelles = m.AddMaterial(Colour(0xFFFFFFFF));        // 6
    int tail = m.AddMaterial(Colour(0xFFFFFFFF));            // 7
    int cabin = m.AddMaterial(Colour(0xFFFFFFFF, 0.9, 60));  // 8
    int stabiliser = m.AddMaterial(Colour(0xFFFFFFFF));      // 9
    int floats = m.AddMaterial(Colour(0xFFFFFFFF));          // 10
    AddLathe(m, fuselage, RotX(kPi),
             {{0, -19}, {2.2, -18}, {3.6, -12}, {3.6, 0}, {2.4, 12}, {1, 20}, {0, 20}}, Sides(3.6), false);
    AddLathe(m, nose, RotX(kPi), {{0, -21}, {1.2, -20.6}, {2.2, -18}, {0, -18}}, Sides(2.2), false);
    AddBevelBox(m, wings, Translate(0, -12, -2.5), {24, 3.2, 0.6}, 0.5, 2);
    for (double side : {-1.0, 1.0}) {
        AddLathe(m, nacelles, RotX(kPi) * Translate(side * 13, -11, -2.5),
                 {{1.1, -6.5}, {1.9, -5}, {2.1, 2}, {1.2, 5.5}, {0, 6}}, Sides(2.1), true);
        AddCone(m, nose, RotX(kPi) * Translate(side * 13, -17.5, -2.5), 1, 1.2, Sides(1));
        AddBevelBox(m, tips, Translate(side * 24.5, -12, -2.5), {1, 3.4, 0.9}, 0.5, 2);
        AddBevelBox(m, struts, Translate(side * 6, -10, 2.2), {0.4, 0.4, 2.4}, 0.2, 2);
        AddLathe(m, floats, RotX(kPi) * Translate(side * 6, -10, 5), {{0, -7}, {1.4, -5}, {1.4, 5}, {0, 7}},
                 Sides(1.4), false);
    }
    AddBevelBox(m, stabiliser, Translate(0, 16, -0.5), {9, 2.2, 0.4}, 0.3, 2);
    AddExtrusion(m, tail, RotY(-kPi / 2), {{0, 12}, {0, 20}, {-7, 20.5}, {-7, 17.5}}, 0.35);
    AddSphere(m, cabin, Scale(2.4, 4.2, 1.6) * Translate(0, -8, -3), 1, 16, 10);
    // The propeller: two blades in the x-z plane and a hub.
    for (int k = 0; k < 2; ++k) {
        AddBevelBox(m, propeller, RotY(kPi / 2 * k + 0.3) * Translate(0, 0, 0), {4.6, 0.15, 0.55}, 0.14);
    }
    AddBall(m, propeller, Scale(1, 1.3, 1), 0.6);
    return m;
}

Mesh Parachute() {
    // A canopy over the origin along +y, panels white (0), red (1) and blue (2), the white crown (3)
    // and the dark lines (4) down to the load. Atlas-mapped (cell (0, 0)).
    Mesh m;
    int white = m.AddMaterial(Colour(0xFFFFFFFF));
    int red = m.AddMaterial(Colour(0xFFFF0000));
    int blue = m.AddMaterial(Colour(0xFF0000FF));
    int crown = m.AddMaterial(Colour(0xFFFFFFFF));
    int lines = m.AddMaterial(Colour(0xFF111111));
    const int gores = 12;
    const double base_y = 9, top_y = 13.5, radius = 8.5;
    for (int g = 0; g < gores; ++g) {
        int mat = g % 3 == 0 ? white : (g % 3 == 1 ? red : blue);
        const int rings = 6;
        for (int r = 0; r < rings; ++r) {
            auto at = [&](int gi, int ri, Vec3& n) {
                double a = 2 * kPi * gi / gores, t = 0.25 + 0.75 * static_cast<double>(ri) / rings;
                double phi = t * kPi / 2;  // from the crown
                double rr = radius * std::sin(phi), y = base_y + (top_y - base_y) * std::cos(phi);
                // scallop between gores
                n = Normalize({std::sin(phi) * std::cos(a), std::cos(phi), std::sin(phi) * std::sin(a)});
                return Vec3{rr * std::cos(a), y, rr * std::sin(a)};
            };
            Vec3 n[4];
            Vec3 p0 = at(g, r, n[0]), p1 = at(g + 1, r, n[1]), p2 = at(g + 1, r + 1, n[2]),
                 p3 = at(g, r + 1, n[3]);
            int a = m.AddVertex(p0, n[0], 0, static_cast<double>(r) / rings);
            int b = m.AddVertex(p1, n[1], 1, static_cast<double>(r) / rings);
            int c = m.AddVertex(p2, n[2], 1, static_cast<double>(r + 1) / rings);
            int d = m.AddVertex(p3, n[3], 0, static_cast<double>(r + 1) / rings);
            m.AddQuad(a, b, c, d, mat);
            // The inside of the canopy, seen from below.
            int a2 = m.AddVertex(p0, -n[0], 0, 0), b2 = m.AddVertex(p1, -n[1], 1, 0);
            int c2 = m.AddVertex(p2, -n[2], 1, 1), d2 = m.AddVertex(p3, -n[3], 0, 1);
            m.AddQuad(a2, b2, c2, d2, mat);
        }
    }
    AddBall(m, crown, Scale(1, 0.5, 1) * Translate(0, top_y - 0.2, 0), 2.4, 0.05);
    for (int g = 0; g < gores; g += 2) {
        double a = 2 * kPi * g / gores;
        Vec3 top{radius * std::cos(a), base_y, radius * std::sin(a)};
        Vec3 dir = Normalize(top);
        double len = Length(top);
        // A thin box from the origin to the rim.
        double yaw = std::atan2(dir.x, dir.z), pitch = -std::asin(dir.y);
        AddBox(m, lines, Translate(0, 0, len / 2) * RotX(pitch) * RotY(yaw), {0.08, 0.08, len / 2});
    }
    return m;
}

Mesh Splinter(int k) {
    // Irregular shards about a unit across, atlas-mapped like the block they came from.
    Mesh m;
    int mat = m.AddMaterial(Colour(0xFFFFFFFF));
    switch (k) {
        case 0:
            AddExtrusion(m, mat, {}, {{-0.6, -0.5}, {0.7, -0.35}, {0.2, 0.6}}, 0.2);
            break;
        case 1:
            AddExtrusion(m, mat, RotY(0.4),
                         {{-0.5, -0.5}, {0.5, -0.4}, {0.6, 0.3}, {-0.1, 0.55}, {-0.55, 0.1}}, 0.25);
            break;
        case 2:
            AddBox(m, mat, RotZ(0.3) * RotX(0.5), {0.5, 0.3, 0.35});
            break;
        default:
            AddExtrusion(m, mat, RotX(0.6), {{-0.65, -0.2}, {0.65, -0.3}, {0.4, 0.25}, {-0.3, 0.3}}, 0.3);
            break;
    }
    return m;
}

Mesh TargetLine() {
    Mesh m;
    int mat = m.AddMaterial(Colour(0xFFFFFFFF, 0, 1));
    AddBox(m, mat, Translate(0, 20.5, 0), {0.25, 20.5, 0.25});
    AddQuad(m, mat, Translate(0, 20.5, -0.26), 0.25, 20.5);
    return m;
}

Mesh Beam() {
    // Core along y (0), and the ring (1) in the x-z plane that the game flattens into a shock wave.
    Mesh m;
    int core = m.AddMaterial(Colour(0xFFFFFFFF, 0, 1));
    int ring = m.AddMaterial(Colour(0xFFFFFFFF, 0, 1));
    AddExtrusion(m, core, RotX(kPi / 2), Star(4, 2.5, 0.8), 12);
    AddLathe(m, core, {}, {{0, -14}, {1.2, -12}, {1.2, 12}, {0, 14}}, Sides(1.2), false);
    AddTorus(m, ring, {}, 10, 1.5, 40, 8);
    return m;
}

Mesh Rings() {
    Mesh m;
    int mat = m.AddMaterial(Colour(0xFFFFFFFF, 0, 1));
    AddRing(m, mat, RotX(kPi / 2), 20, 0.6);
    return m;
}

Mesh Shadow() {
    Mesh m;
    int mat = m.AddMaterial(Colour(0xFFFFFFFF, 0, 1));
    AddQuad(m, mat, {}, 6, 6);
    return m;
}

}  // namespace

void WriteSceneModels(const std::string& root) {
    SaveModel(root, kFolder, "ball_1", Ball1(), false);
    SaveModel(root, kFolder, "ball_2", Ball2(), false);
    SaveModel(root, kFolder, "skybox_cube", SkyboxCube(), false);
    SaveModel(root, kFolder, "skybox_sphere", SkyboxSphere(), false);
    SaveModel(root, kFolder, "plane", PlaneFrame(), false);
    SaveModel(root, kFolder, "ball_3", Ball3(), false);
    SaveModel(root, kFolder, "dot", Dot(), false);
    SaveModel(root, kFolder, "tower", Tower(), false);
    SaveModel(root, kFolder, "tower_base", TowerBase(), false);
    SaveModel(root, kFolder, "single_missile", SingleMissile(), false);
    SaveModel(root, kFolder, "shell", Shell(), false);
    SaveModel(root, kFolder, "bullet", Bullet(), false);
    SaveModel(root, kFolder, "mill", Mill(), true);
    SaveModel(root, kFolder, "airplane", Airplane(), false);
    SaveModel(root, kFolder, "bomb", Bomb(), false);
    SaveModel(root, kFolder, "line", Line(), false);
    SaveModel(root, kFolder, "airplane_1", BuilderPlane(), false);
    SaveModel(root, kFolder, "parachute", Parachute(), true);
    for (int k = 0; k < 4; ++k) {
        SaveModel(root, kFolder, "splinter_" + std::to_string(k + 1), Splinter(k), true);
    }
    SaveModel(root, kFolder, "target_line", TargetLine(), false);
    SaveModel(root, kFolder, "beam", Beam(), false);
    SaveModel(root, kFolder, "rings", Rings(), false);
    SaveModel(root, kFolder, "shadow", Shadow(), false);
}

}  // namespace datagen
