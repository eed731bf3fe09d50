#include "models_block_parts.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace datagen {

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

Vec3 Shrink(Vec3 h, double by) {
    return {h.x - by, h.y - by, h.z - by};
}

void DropInsideBox(Mesh& m, std::size_t first_face, Vec3 h, Vec3 centre) {
    constexpr double kOn = 1e-6;
    m.DropFacesInside(first_face, [&](Vec3 p) {
        return std::fabs(p.x - centre.x) <= h.x + kOn && std::fabs(p.y - centre.y) <= h.y + kOn &&
               std::fabs(p.z - centre.z) <= h.z + kOn;
    });
}

void Prism(Mesh& m, int mat, Vec3 h, int axis, const Poly& profile, Vec3 offset, double bevel) {
    int u = (axis + 1) % 3, v = (axis + 2) % 3;
    Poly p;
    for (const Point2& q : profile) {
        p.push_back({q.x * Get(h, u), q.y * Get(h, v)});
    }
    AddExtrusion(m, mat, AxisFrame(axis) * Translate(offset), p, Get(h, axis), bevel);
}

void Brick(Mesh& m, int mat, Vec3 h, double round, Vec3 centre) {
    AddBevelBox(m, mat, Translate(centre), h, round, round >= 1.2 ? 2 : 1);
}

void RimBrick(Mesh& m, int mat, Vec3 h, double bevel, Vec3 centre, int axis) {
    AddRimBevelBox(m, mat, Translate(centre), h, bevel, axis);
}

void Bar(Mesh& m, int mat, const Xform& x, Vec3 h, unsigned faces) {
    constexpr double kLean = 0.5;
    int axis = h.x >= h.y && h.x >= h.z ? 0 : (h.y >= h.z ? 1 : 2);
    double hu = Get(h, (axis + 1) % 3), hv = Get(h, (axis + 2) % 3), hw = Get(h, axis);
    std::size_t first = m.vertices.size();
    // The section's corners in order round it; long face k runs from corner k to the next.
    const Point2 corner[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    const unsigned long_face[4] = {kBarLowV, kBarHighU, kBarHighV, kBarLowU};
    for (int k = 0; k < 4; ++k) {
        if ((faces & long_face[k]) == 0) {
            continue;
        }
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
        if ((faces & (side < 0 ? kBarLowEnd : kBarHighEnd)) == 0) {
            continue;
        }
        int q[4];
        for (int k = 0; k < 4; ++k) {
            q[k] = m.AddVertex({corner[k].x * hu, corner[k].y * hv, side * hw}, {0, 0, side},
                               (corner[k].x + 1) / 2, (corner[k].y + 1) / 2);
        }
        m.AddQuad(q[0], q[1], q[2], q[3], mat);
    }
    m.Transform(AxisFrame(axis) * x, first);
}

namespace {

// The faces of a bar at a corner of a box, on sides su and sv of its section: those on the box's outside.
unsigned OuterFaces(double su, double sv) {
    return (su > 0 ? kBarHighU : kBarLowU) | (sv > 0 ? kBarHighV : kBarLowV);
}

}  // namespace

void EdgeBars(Mesh& m, int mat, Vec3 h, double bar, double reach, unsigned chamfered, bool walls) {
    const double width = 2 * bar;
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        const double he = Get(h, axis), len = std::min(reach, he);
        // Arms from the two corners that meet make one bar the edge long.
        const bool whole = len >= he - 1e-9;
        for (double su : {-1.0, 1.0}) {
            for (double sv : {-1.0, 1.0}) {
                if ((chamfered & (1u << axis)) == 0) {
                    const unsigned faces = OuterFaces(su, sv) | (walls ? OuterFaces(-su, -sv) : 0);
                    for (double s : whole ? std::vector<double>{0} : std::vector<double>{-1, 1}) {
                        Vec3 c = Axis(u, su * (Get(h, u) - bar)) + Axis(v, sv * (Get(h, v) - bar)) +
                                 Axis(axis, s * (he - len / 2));
                        Vec3 half = Axis(axis, whole ? he : len / 2) + Axis(u, bar) + Axis(v, bar);
                        Bar(m, mat, Translate(c), half, faces);
                    }
                    continue;
                }
                // A chamfer whose edges lie on the two faces, each with its face's normal, so that it shades
                // as the faces curving round the edge. It stops short of the corners by its width.
                const Vec3 on_u = Axis(u, su * Get(h, u)) + Axis(v, sv * (Get(h, v) - width));
                const Vec3 on_v = Axis(u, su * (Get(h, u) - width)) + Axis(v, sv * Get(h, v));
                const double spans[2][2] = {{-(he - width), whole ? he - width : -(he - len)},
                                            {he - len, he - width}};
                for (int k = 0; k < (whole ? 1 : 2); ++k) {
                    const double e0 = spans[k][0], e1 = spans[k][1];
                    const double t0 = (e0 + he) / (2 * he), t1 = (e1 + he) / (2 * he);
                    const Vec3 nu = Axis(u, su), nv = Axis(v, sv);
                    m.AddQuad(m.AddVertex(on_u + Axis(axis, e0), nu, t0, 0),
                              m.AddVertex(on_u + Axis(axis, e1), nu, t1, 0),
                              m.AddVertex(on_v + Axis(axis, e1), nv, t1, 1),
                              m.AddVertex(on_v + Axis(axis, e0), nv, t0, 1), mat);
                }
            }
        }
    }
    // Where two chamfers meet, a corner closes them; a bar across the corner covers it from every side.
    if ((chamfered & (chamfered - 1)) == 0) {
        return;
    }
    for (double sx : {-1.0, 1.0}) {
        for (double sy : {-1.0, 1.0}) {
            for (double sz : {-1.0, 1.0}) {
                const Vec3 in{sx * (h.x - width), sy * (h.y - width), sz * (h.z - width)};
                m.AddTriangle(m.AddVertex({sx * h.x, in.y, in.z}, {sx, 0, 0}, 0, 0),
                              m.AddVertex({in.x, sy * h.y, in.z}, {0, sy, 0}, 1, 0),
                              m.AddVertex({in.x, in.y, sz * h.z}, {0, 0, sz}, 0, 1), mat);
            }
        }
    }
}

void SweepRound(Mesh& m, int mat, Vec3 h, int axis, const Poly& section) {
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    const double hu = Get(h, u), hv = Get(h, v);
    // The outline's sides: the direction out of each and the axis it runs along.
    struct Side {
        int out, along;
        double sign;
    };
    const Side sides[4] = {{u, v, 1}, {u, v, -1}, {v, u, 1}, {v, u, -1}};
    for (const Side& side : sides) {
        const double h_out = side.out == u ? hu : hv, h_along = side.along == u ? hu : hv;
        for (std::size_t k = 0; k + 1 < section.size(); ++k) {
            const Point2 p0 = section[k], p1 = section[k + 1];
            const double d_out = p1.x - p0.x, d_axis = p1.y - p0.y;
            // With the solid on the section's right, the outside is on its left.
            const Vec3 normal = Axis(side.out, side.sign * -d_axis) + Axis(axis, d_out);
            int q[4];
            for (int corner = 0; corner < 4; ++corner) {
                const Point2 p = corner == 0 || corner == 3 ? p0 : p1;
                const double end = corner < 2 ? -1 : 1;
                // Mitred: the point's offset from the outline carries on round the corner.
                const double along = end * (h_along + p.x);
                const Vec3 at =
                    Axis(side.out, side.sign * (h_out + p.x)) + Axis(side.along, along) + Axis(axis, p.y);
                q[corner] = m.AddVertex(at, normal, corner == 0 || corner == 3 ? 0 : 1,
                                        (along + h_along) / (2 * h_along));
            }
            m.AddQuad(q[0], q[1], q[2], q[3], mat);
        }
    }
}

void Frame(Mesh& m, int mat, Vec3 h, int axis, double face, double border) {
    // The section of the frame's bars: chamfered as far as their height allows, the walls left out where
    // they would be slivers.
    constexpr double kSliver = 0.15;
    const double top = Get(h, axis), raise = top - face;
    const double chamfer = std::min(0.9 * raise, border / 2);
    Poly front;
    front.push_back({0, -face});
    if (raise - chamfer >= kSliver) {
        front.push_back({0, -(top - chamfer)});
    }
    front.push_back({-chamfer, -top});
    if (border - 2 * chamfer > 1e-6) {
        front.push_back({-(border - chamfer), -top});
    }
    if (raise - chamfer >= kSliver) {
        front.push_back({-border, -(top - chamfer)});
    }
    front.push_back({-border, -face});
    // The back frame is the front one mirrored, listed the other way round to keep the solid on its right.
    Poly back;
    for (auto p = front.rbegin(); p != front.rend(); ++p) {
        back.push_back({p->x, -p->y});
    }
    SweepRound(m, mat, h, axis, front);
    SweepRound(m, mat, h, axis, back);
}

void Plate(Mesh& m, int mat, Vec3 h, int axis, double raise) {
    double border = std::min(Get(h, (axis + 1) % 3), Get(h, (axis + 2) % 3)) * 0.3;
    border = std::min(border, 2.0);
    // The frame covers the body's rims, so the body needs no chamfer of its own.
    AddBox(m, mat, {}, h - Axis(axis, raise));
    Frame(m, mat, h, axis, Get(h, axis) - raise, border);
}

void Studs(Mesh& m, int mat, Vec3 h, int axis, int nu, int nv, double radius, double face, int sides) {
    int u = (axis + 1) % 3, v = (axis + 2) % 3;
    double hu = Get(h, u), hv = Get(h, v), hw = Get(h, axis);
    for (double side : {-1.0, 1.0}) {
        for (int i = 0; i < nu; ++i) {
            for (int j = 0; j < nv; ++j) {
                Vec3 c = Axis(u, hu * (2.0 * (i + 0.5) / nu - 1)) + Axis(v, hv * (2.0 * (j + 0.5) / nv - 1)) +
                         Axis(axis, side * face);
                Knob(m, mat, c, axis, side, radius, hw - face, sides);
            }
        }
    }
}

void Knob(Mesh& m, int mat, Vec3 base, int axis, double up, double radius, double height, int sides) {
    const Vec3 w = Axis(axis, up), a = Axis((axis + 1) % 3, 1), b = Axis((axis + 2) % 3, 1);
    const int apex = m.AddVertex(base + w * height, w, 0.5, 0.5);
    const int rim = static_cast<int>(m.vertices.size());
    for (int s = 0; s < sides; ++s) {
        double angle = 2 * kPi * s / sides;
        Vec3 radial = a * std::cos(angle) + b * std::sin(angle);
        m.AddVertex(base + radial * radius, w + radial, 0.5 + 0.5 * std::cos(angle),
                    0.5 + 0.5 * std::sin(angle));
    }
    for (int s = 0; s < sides; ++s) {
        m.AddTriangle(apex, rim + s, rim + (s + 1) % sides, mat);
    }
}

void Bead(Mesh& m, int mat, const Xform& x, const Poly& section, int segments) {
    std::size_t first = m.vertices.size();
    const int n = static_cast<int>(section.size());
    for (int i = 0; i < segments; ++i) {
        for (int k = 0; k + 1 < n; ++k) {
            int q[4];
            for (int corner = 0; corner < 4; ++corner) {
                const int seg = i + (corner == 1 || corner == 2 ? 1 : 0), r = k + (corner < 2 ? 0 : 1);
                const double angle = 2 * kPi * seg / segments;
                const Vec3 dir{std::cos(angle), std::sin(angle), 0};
                // The normal turns from outward at the outer foot over the crest to inward at the inner one.
                const double lean = 1 - 2.0 * r / (n - 1);
                q[corner] =
                    m.AddVertex(dir * section[r].x + Vec3{0, 0, section[r].y}, dir * lean + Vec3{0, 0, -1},
                                static_cast<double>(seg) / segments, static_cast<double>(r) / (n - 1));
            }
            m.AddQuad(q[0], q[1], q[2], q[3], mat);
        }
    }
    m.Transform(x, first);
}

void Relief(Mesh& m, int mat, const Xform& x, const Poly& polygon, double face, double height, double bevel) {
    // An extrusion whose back rim sinks into the face, less the faces it buries there.
    Mesh part;
    // Deep enough that the extrusion keeps the whole bevel (it takes at most 0.9 of its half depth).
    const double half = std::max((height + bevel) / 2, bevel / 0.9) + 0.05;
    AddExtrusion(part, mat, Translate(0, 0, face - height + half), polygon, half, bevel);
    part.DropFacesInside(0, [&](Vec3 p) { return p.z >= face - 1e-6; });
    part.Transform(x);
    const int base = static_cast<int>(m.vertices.size());
    m.vertices.insert(m.vertices.end(), part.vertices.begin(), part.vertices.end());
    for (const Face& f : part.faces) {
        m.faces.push_back({f.a + base, f.b + base, f.c + base, f.material});
    }
}

void Disc(Mesh& m, int mat, const Xform& x, double radius, int sides, double facing) {
    std::size_t first = m.vertices.size();
    const int base = static_cast<int>(m.vertices.size());
    for (int s = 0; s < sides; ++s) {
        double a = 2 * kPi * s / sides;
        m.AddVertex({radius * std::cos(a), 0, radius * std::sin(a)}, {0, facing, 0}, 0.5 + 0.5 * std::cos(a),
                    0.5 + 0.5 * std::sin(a));
    }
    for (int s = 1; s + 1 < sides; ++s) {
        m.AddTriangle(base, base + s, base + s + 1, mat);
    }
    m.Transform(x, first);
}

void Drum(Mesh& m, int mat, const Xform& x, double radius, double half_length, int sides, bool bottom,
          bool top) {
    AddLathe(m, mat, x, {{radius, -half_length}, {radius, half_length}}, sides, false);
    if (bottom) {
        Disc(m, mat, Translate(0, -half_length, 0) * x, radius, sides, -1);
    }
    if (top) {
        Disc(m, mat, Translate(0, half_length, 0) * x, radius, sides, 1);
    }
}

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

void Crate(Mesh& m, Vec3 h) {
    AddBox(m, 0, {}, Shrink(h, 0.5));
    EdgeBars(m, 0, h, 0.8, h.x + h.y + h.z, 0, true);
    for (int axis = 0; axis < 3; ++axis) {
        int u = (axis + 1) % 3, v = (axis + 2) % 3;
        double hu = Get(h, u) - 0.8, hv = Get(h, v) - 0.8;
        double len = std::hypot(hu, hv), angle = std::atan2(hv, hu);
        for (double side : {-1.0, 1.0}) {
            // The brace is its top alone, shaded round: it stands a pixel off the face.
            Vec3 half = Axis(u, len) + Axis(v, 0.75) + Axis(axis, 0.35);
            // Turn the plank within the face: about the face's normal.
            Xform turn = axis == 0 ? RotX(angle) : (axis == 1 ? RotY(-angle) : RotZ(angle));
            const std::size_t first = m.vertices.size();
            Bar(m, 0, turn * Translate(Axis(axis, side * (Get(h, axis) - 0.4))), half,
                side > 0 ? kBarHighV : kBarLowV);
            // The plank's grain runs along it.
            for (std::size_t i = first; i < m.vertices.size(); ++i) {
                std::swap(m.vertices[i].u, m.vertices[i].v);
            }
        }
    }
}

}  // namespace datagen
