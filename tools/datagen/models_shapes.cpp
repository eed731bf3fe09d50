#include "models_shapes.h"

#include <algorithm>
#include <cmath>

namespace datagen {

namespace {

// The most `x` lengthens any direction, near enough for choosing sides: its longest row.
double Stretch(const Xform& x) {
    double stretch = 0;
    for (const auto& row : x.m) {
        stretch = std::max(stretch, Length({row[0], row[1], row[2]}));
    }
    return stretch;
}

// Places the vertices added since `first` by `x`.
void Place(Mesh& mesh, std::size_t first, const Xform& x) {
    mesh.Transform(x, first);
}

double SignedArea(const std::vector<Point2>& p) {
    double a = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Point2& u = p[i];
        const Point2& v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return a / 2;
}

bool InsideTriangle(Point2 p, Point2 a, Point2 b, Point2 c) {
    auto side = [](Point2 p, Point2 a, Point2 b) {
        return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    };
    double d1 = side(p, a, b), d2 = side(p, b, c), d3 = side(p, c, a);
    return d1 > 1e-12 && d2 > 1e-12 && d3 > 1e-12;
}

// Ear clipping of a counter-clockwise (in x-y) simple polygon into index triples.
std::vector<int> Triangulate(const std::vector<Point2>& p) {
    std::vector<int> idx(p.size());
    for (std::size_t i = 0; i < p.size(); ++i) {
        idx[i] = static_cast<int>(i);
    }
    std::vector<int> out;
    int guard = 0;
    while (idx.size() > 3 && guard++ < 10000) {
        bool clipped = false;
        for (std::size_t i = 0; i < idx.size(); ++i) {
            int ia = idx[(i + idx.size() - 1) % idx.size()], ib = idx[i], ic = idx[(i + 1) % idx.size()];
            Point2 a = p[ia], b = p[ib], c = p[ic];
            double cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
            if (cross <= 1e-12) {
                continue;
            }
            bool ear = true;
            for (int j : idx) {
                if (j != ia && j != ib && j != ic && InsideTriangle(p[j], a, b, c)) {
                    ear = false;
                    break;
                }
            }
            if (ear) {
                out.insert(out.end(), {ia, ib, ic});
                idx.erase(idx.begin() + static_cast<long>(i));
                clipped = true;
                break;
            }
        }
        if (!clipped) {
            break;
        }
    }
    if (idx.size() == 3) {
        out.insert(out.end(), {idx[0], idx[1], idx[2]});
    }
    return out;
}

Vec3 Along(int axis, double s) {
    double v[3] = {0, 0, 0};
    v[axis] = s;
    return {v[0], v[1], v[2]};
}

// A vertex of a box of half-extents `he` whose texture coordinates project it onto the plane of the
// faces across `owner`, as those faces map [0, 1].
int AddBoxVertex(Mesh& mesh, const double he[3], Vec3 p, Vec3 normal, int owner) {
    const double q[3] = {p.x, p.y, p.z};
    int ou = (owner + 1) % 3, ov = (owner + 2) % 3;
    return mesh.AddVertex(p, normal, (q[ou] + he[ou]) / (2 * he[ou]), 1 - (q[ov] + he[ov]) / (2 * he[ov]));
}

// The rounded edges and corners of a bevelled box in `steps` facets a quarter turn, shaded smooth: each
// corner is an eighth of a sphere split into a triangle grid whose rims match the edges' facets.
void AddBevelRounds(Mesh& mesh, int material, const double he[3], const double in[3], double round,
                    int steps) {
    auto point = [&](Vec3 centre, Vec3 dir, int owner) {
        return AddBoxVertex(mesh, he, centre + dir * round, dir, owner);
    };
    for (int e = 0; e < 3; ++e) {
        int a = std::min((e + 1) % 3, (e + 2) % 3), b = std::max((e + 1) % 3, (e + 2) % 3);
        for (double sa : {-1.0, 1.0}) {
            for (double sb : {-1.0, 1.0}) {
                Vec3 c = Along(a, sa * in[a]) + Along(b, sb * in[b]);
                Vec3 lo = c - Along(e, in[e]), hi = c + Along(e, in[e]);
                for (int t = 0; t < steps; ++t) {
                    Vec3 d0 = Normalize(Along(a, sa * (steps - t)) + Along(b, sb * t));
                    Vec3 d1 = Normalize(Along(a, sa * (steps - t - 1)) + Along(b, sb * (t + 1)));
                    mesh.AddQuad(point(lo, d0, a), point(hi, d0, a), point(hi, d1, a), point(lo, d1, a),
                                 material);
                }
            }
        }
    }
    for (double sx : {-1.0, 1.0}) {
        for (double sy : {-1.0, 1.0}) {
            for (double sz : {-1.0, 1.0}) {
                Vec3 c{sx * in[0], sy * in[1], sz * in[2]};
                auto at = [&](int i, int j) {
                    return point(c, Normalize(Vec3{sx * i, sy * j, sz * (steps - i - j)}), 0);
                };
                for (int i = 0; i < steps; ++i) {
                    for (int j = 0; i + j < steps; ++j) {
                        mesh.AddTriangle(at(i, j), at(i + 1, j), at(i, j + 1), material);
                        if (i + j + 2 <= steps) {
                            mesh.AddTriangle(at(i + 1, j), at(i + 1, j + 1), at(i, j + 1), material);
                        }
                    }
                }
            }
        }
    }
}

}  // namespace

int Sides(double radius, double tolerance, int fewest, int step) {
    int n = fewest;
    while (radius * (1 - std::cos(kPi / n)) > tolerance) {
        n += step;
    }
    return n;
}

void AddBox(Mesh& mesh, int material, const Xform& x, Vec3 h) {
    std::size_t first = mesh.vertices.size();
    const double he[3] = {h.x, h.y, h.z};
    for (int axis = 0; axis < 3; ++axis) {
        for (double sign : {1.0, -1.0}) {
            int ua = (axis + 1) % 3, va = (axis + 2) % 3;
            int corner[4];
            for (int k = 0; k < 4; ++k) {
                double su = (k == 1 || k == 2) ? 1 : -1, sv = k < 2 ? 1 : -1;
                double p[3], n[3] = {0, 0, 0};
                p[axis] = sign * he[axis];
                p[ua] = su * he[ua];
                p[va] = sv * he[va];
                n[axis] = sign;
                corner[k] =
                    mesh.AddVertex({p[0], p[1], p[2]}, {n[0], n[1], n[2]}, (su + 1) / 2, (1 - sv) / 2);
            }
            mesh.AddQuad(corner[0], corner[1], corner[2], corner[3], material);
        }
    }
    Place(mesh, first, x);
}

void AddRoundBox(Mesh& mesh, int material, const Xform& x, Vec3 h, double round, int steps) {
    round = std::clamp(round, 0.0, std::min({h.x, h.y, h.z}));
    if (round <= 1e-6) {
        AddBox(mesh, material, x, h);
        return;
    }
    std::size_t first = mesh.vertices.size();
    Vec3 inner{h.x - round, h.y - round, h.z - round};
    // Grid coordinates along one axis of half-extent e: the flat part and `steps` rounding steps.
    auto grid = [&](double in) {
        std::vector<double> g;
        for (int i = 0; i <= steps; ++i) {
            double a = kPi / 2 * (1 - static_cast<double>(i) / steps);
            g.push_back(-in - round * std::sin(a));
        }
        for (int i = 1; i <= steps; ++i) {
            double a = kPi / 2 * static_cast<double>(i) / steps;
            g.push_back(in + round * std::sin(a));
        }
        return g;
    };
    std::vector<double> gx = grid(inner.x), gy = grid(inner.y), gz = grid(inner.z);
    // The surface point over grid point q of a face: the inner box's nearest point plus `round` toward q.
    auto surface = [&](Vec3 q, Vec3& normal) {
        Vec3 c{std::clamp(q.x, -inner.x, inner.x), std::clamp(q.y, -inner.y, inner.y),
               std::clamp(q.z, -inner.z, inner.z)};
        normal = Normalize(q - c);
        return c + normal * round;
    };
    struct FaceDef {
        int axis;
        double sign;
    };
    const FaceDef faces[6] = {{0, 1}, {0, -1}, {1, 1}, {1, -1}, {2, 1}, {2, -1}};
    for (const FaceDef& f : faces) {
        int ua = (f.axis + 1) % 3, va = (f.axis + 2) % 3;
        const std::vector<double>* g[3] = {&gx, &gy, &gz};
        const std::vector<double>& gu = *g[ua];
        const std::vector<double>& gv = *g[va];
        double he[3] = {h.x, h.y, h.z};
        int base = static_cast<int>(mesh.vertices.size());
        for (std::size_t j = 0; j < gv.size(); ++j) {
            for (std::size_t i = 0; i < gu.size(); ++i) {
                double q[3];
                q[f.axis] = f.sign * he[f.axis];
                q[ua] = gu[i];
                q[va] = gv[j];
                Vec3 qp{q[0], q[1], q[2]};
                Vec3 normal;
                Vec3 p = surface(qp, normal);
                double u = (gu[i] + he[ua]) / (2 * he[ua]);
                double v = (gv[j] + he[va]) / (2 * he[va]);
                mesh.AddVertex(p, normal, u, 1 - v);
            }
        }
        int w = static_cast<int>(gu.size());
        for (std::size_t j = 0; j + 1 < gv.size(); ++j) {
            for (int i = 0; i + 1 < w; ++i) {
                int a = base + static_cast<int>(j) * w + i;
                mesh.AddQuad(a, a + 1, a + w + 1, a + w, material);
            }
        }
    }
    Place(mesh, first, x);
}

void AddBevelBox(Mesh& mesh, int material, const Xform& x, Vec3 h, double bevel, int steps) {
    bevel = std::clamp(bevel, 0.0, std::min({h.x, h.y, h.z}));
    if (bevel <= 1e-6) {
        AddBox(mesh, material, x, h);
        return;
    }
    std::size_t first = mesh.vertices.size();
    const double he[3] = {h.x, h.y, h.z};
    const double in[3] = {h.x - bevel, h.y - bevel, h.z - bevel};
    // A rim point of the face across `axis` on side `sign`, at the corner (su, sv) of the face's flat
    // part along axes ua and va. Chamfers and corners take the coordinates of their lowest-axis face,
    // projected onto its plane, so each face's picture runs on over its rims.
    auto rim = [&](int axis, double sign, int ua, double su, int va, double sv, Vec3 normal, int owner) {
        return AddBoxVertex(mesh, he,
                            Along(axis, sign * he[axis]) + Along(ua, su * in[ua]) + Along(va, sv * in[va]),
                            normal, owner);
    };
    for (int axis = 0; axis < 3; ++axis) {
        int ua = (axis + 1) % 3, va = (axis + 2) % 3;
        for (double sign : {1.0, -1.0}) {
            Vec3 n = Along(axis, sign);
            mesh.AddQuad(rim(axis, sign, ua, -1, va, -1, n, axis), rim(axis, sign, ua, 1, va, -1, n, axis),
                         rim(axis, sign, ua, 1, va, 1, n, axis), rim(axis, sign, ua, -1, va, 1, n, axis),
                         material);
        }
    }
    if (steps > 1) {
        AddBevelRounds(mesh, material, he, in, bevel, steps);
        Place(mesh, first, x);
        return;
    }
    // Flat chamfers: lit by their own slant, they catch the light the way a rounded edge's crest does.
    // The chamfer along axis e joins the faces across a and b (a < b).
    for (int e = 0; e < 3; ++e) {
        int a = std::min((e + 1) % 3, (e + 2) % 3), b = std::max((e + 1) % 3, (e + 2) % 3);
        for (double sa : {-1.0, 1.0}) {
            for (double sb : {-1.0, 1.0}) {
                Vec3 n = Along(a, sa) + Along(b, sb);
                mesh.AddQuad(rim(a, sa, b, sb, e, -1, n, a), rim(a, sa, b, sb, e, 1, n, a),
                             rim(b, sb, a, sa, e, 1, n, a), rim(b, sb, a, sa, e, -1, n, a), material);
            }
        }
    }
    for (double sx : {-1.0, 1.0}) {
        for (double sy : {-1.0, 1.0}) {
            for (double sz : {-1.0, 1.0}) {
                Vec3 n{sx, sy, sz};
                mesh.AddTriangle(rim(0, sx, 1, sy, 2, sz, n, 0), rim(1, sy, 2, sz, 0, sx, n, 0),
                                 rim(2, sz, 0, sx, 1, sy, n, 0), material);
            }
        }
    }
    Place(mesh, first, x);
}

void AddRimBevelBox(Mesh& mesh, int material, const Xform& x, Vec3 h, double bevel, int axis) {
    const double he[3] = {h.x, h.y, h.z};
    bevel = std::clamp(bevel, 0.0, std::min({h.x, h.y, h.z}));
    std::size_t first = mesh.vertices.size();
    const int ua = (axis + 1) % 3, va = (axis + 2) % 3;
    // A point by its coordinates along `axis`, ua and va; `owner` names the face whose mapping it takes.
    auto point = [&](double a, double u, double v, Vec3 normal, int owner) {
        return AddBoxVertex(mesh, he, Along(axis, a) + Along(ua, u) + Along(va, v), normal, owner);
    };
    const double ia = he[axis] - bevel, iu = he[ua] - bevel, iv = he[va] - bevel;
    for (double s : {1.0, -1.0}) {
        const Vec3 n = Along(axis, s);
        mesh.AddQuad(point(s * he[axis], -iu, -iv, n, axis), point(s * he[axis], iu, -iv, n, axis),
                     point(s * he[axis], iu, iv, n, axis), point(s * he[axis], -iu, iv, n, axis), material);
    }
    // The four sides run the box's whole width, between the chamfers of the two rims.
    for (double s : {1.0, -1.0}) {
        const Vec3 nu = Along(ua, s), nv = Along(va, s);
        mesh.AddQuad(point(-ia, s * he[ua], -he[va], nu, ua), point(ia, s * he[ua], -he[va], nu, ua),
                     point(ia, s * he[ua], he[va], nu, ua), point(-ia, s * he[ua], he[va], nu, ua), material);
        mesh.AddQuad(point(-ia, -he[ua], s * he[va], nv, va), point(ia, -he[ua], s * he[va], nv, va),
                     point(ia, he[ua], s * he[va], nv, va), point(-ia, he[ua], s * he[va], nv, va), material);
    }
    // Each chamfer runs from the face's inset edge to the side's full one; neighbours meet mitred.
    for (double s : {1.0, -1.0}) {
        for (double t : {1.0, -1.0}) {
            const Vec3 nu = Along(axis, s) + Along(ua, t), nv = Along(axis, s) + Along(va, t);
            const int ou = std::min(axis, ua), ov = std::min(axis, va);
            mesh.AddQuad(point(s * he[axis], t * iu, -iv, nu, ou), point(s * he[axis], t * iu, iv, nu, ou),
                         point(s * ia, t * he[ua], he[va], nu, ou),
                         point(s * ia, t * he[ua], -he[va], nu, ou), material);
            mesh.AddQuad(point(s * he[axis], -iu, t * iv, nv, ov), point(s * he[axis], iu, t * iv, nv, ov),
                         point(s * ia, he[ua], t * he[va], nv, ov),
                         point(s * ia, -he[ua], t * he[va], nv, ov), material);
        }
    }
    Place(mesh, first, x);
}

void AddLathe(Mesh& mesh, int material, const Xform& x, const std::vector<Point2>& profile, int segments,
              bool caps) {
    std::size_t first = mesh.vertices.size();
    double total = 0;
    for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
        total += std::hypot(profile[i + 1].x - profile[i].x, profile[i + 1].y - profile[i].y);
    }
    double run = 0;
    for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
        Point2 p0 = profile[i], p1 = profile[i + 1];
        double len = std::hypot(p1.x - p0.x, p1.y - p0.y);
        if (len < 1e-9) {
            continue;
        }
        // Outward normal of the profile segment in the (radius, y) plane: the profile runs from the
        // bottom up around the outside, so the normal is the segment turned clockwise.
        double nr = (p1.y - p0.y) / len, ny = -(p1.x - p0.x) / len;
        double v0 = run / total, v1 = (run + len) / total;
        run += len;
        int base = static_cast<int>(mesh.vertices.size());
        for (int s = 0; s <= segments; ++s) {
            double a = 2 * kPi * s / segments;
            double c = std::cos(a), sn = std::sin(a);
            Vec3 n{nr * c, ny, nr * sn};
            mesh.AddVertex({p0.x * c, p0.y, p0.x * sn}, n, static_cast<double>(s) / segments, v0);
            mesh.AddVertex({p1.x * c, p1.y, p1.x * sn}, n, static_cast<double>(s) / segments, v1);
        }
        for (int s = 0; s < segments; ++s) {
            int a = base + 2 * s;
            mesh.AddQuad(a, a + 2, a + 3, a + 1, material);
        }
    }
    if (caps) {
        for (int end = 0; end < 2; ++end) {
            Point2 p = end == 0 ? profile.front() : profile.back();
            Point2 q = end == 0 ? profile[1] : profile[profile.size() - 2];
            if (p.x <= 1e-9) {
                continue;
            }
            double ny = p.y >= q.y ? 1 : -1;
            int centre = mesh.AddVertex({0, p.y, 0}, {0, ny, 0}, 0.5, 0.5);
            int base = static_cast<int>(mesh.vertices.size());
            for (int s = 0; s <= segments; ++s) {
                double a = 2 * kPi * s / segments;
                mesh.AddVertex({p.x * std::cos(a), p.y, p.x * std::sin(a)}, {0, ny, 0},
                               0.5 + 0.5 * std::cos(a), 0.5 + 0.5 * std::sin(a));
            }
            for (int s = 0; s < segments; ++s) {
                mesh.AddTriangle(centre, base + s, base + s + 1, material);
            }
        }
    }
    Place(mesh, first, x);
}

void AddCylinder(Mesh& mesh, int material, const Xform& x, double radius, double half_length, int segments,
                 bool caps) {
    AddLathe(mesh, material, x, {{radius, -half_length}, {radius, half_length}}, segments, caps);
}

void AddCone(Mesh& mesh, int material, const Xform& x, double radius, double height, int segments) {
    AddLathe(mesh, material, x, {{radius, 0}, {0, height}}, segments, true);
}

namespace {

void AddSphereGrid(Mesh& mesh, int material, const Xform& x, double radius, int slices, int stacks,
                   SphereRange range, bool inward) {
    std::size_t first = mesh.vertices.size();
    int base = static_cast<int>(mesh.vertices.size());
    for (int j = range.first_stack; j <= range.end_stack; ++j) {
        double phi = kPi * j / stacks;  // from the top
        for (int i = range.first_slice; i <= range.end_slice; ++i) {
            double theta = 2 * kPi * i / slices;
            Vec3 n{std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
            mesh.AddVertex(n * radius, inward ? -n : n, static_cast<double>(i) / slices,
                           static_cast<double>(j) / stacks);
        }
    }
    int w = range.end_slice - range.first_slice + 1;
    for (int j = 0; j < range.end_stack - range.first_stack; ++j) {
        for (int i = 0; i + 1 < w; ++i) {
            int a = base + j * w + i;
            mesh.AddQuad(a, a + 1, a + w + 1, a + w, material);
        }
    }
    Place(mesh, first, x);
}

}  // namespace

void AddSphere(Mesh& mesh, int material, const Xform& x, double radius, int slices, int stacks, bool inward) {
    AddSphereGrid(mesh, material, x, radius, slices, stacks, {0, slices, 0, stacks}, inward);
}

void AddSpherePart(Mesh& mesh, int material, const Xform& x, double radius, int slices, int stacks,
                   SphereRange range) {
    AddSphereGrid(mesh, material, x, radius, slices, stacks, range, false);
}

void AddBall(Mesh& mesh, int material, const Xform& x, double radius, double tolerance) {
    int slices = Sides(radius * Stretch(x), tolerance, 6, 2);
    AddSphere(mesh, material, x, radius, slices, slices / 2);
}

void AddRing(Mesh& mesh, int material, const Xform& x, double major, double minor, double tolerance) {
    double stretch = Stretch(x);
    AddTorus(mesh, material, x, major, minor, Sides((major + minor) * stretch, tolerance),
             Sides(minor * stretch, tolerance, 4, 2));
}

void AddTorus(Mesh& mesh, int material, const Xform& x, double major, double minor, int segments, int sides) {
    std::size_t first = mesh.vertices.size();
    int base = static_cast<int>(mesh.vertices.size());
    for (int i = 0; i <= segments; ++i) {
        double a = 2 * kPi * i / segments;
        Vec3 dir{std::cos(a), 0, std::sin(a)};
        for (int j = 0; j <= sides; ++j) {
            double b = 2 * kPi * j / sides;
            Vec3 n = dir * std::cos(b) + Vec3{0, std::sin(b), 0};
            mesh.AddVertex(dir * major + n * minor, n, static_cast<double>(i) / segments,
                           static_cast<double>(j) / sides);
        }
    }
    int w = sides + 1;
    for (int i = 0; i < segments; ++i) {
        for (int j = 0; j < sides; ++j) {
            int a = base + i * w + j;
            mesh.AddQuad(a, a + 1, a + w + 1, a + w, material);
        }
    }
    Place(mesh, first, x);
}

void AddExtrusion(Mesh& mesh, int material, const Xform& x, const std::vector<Point2>& polygon,
                  double half_depth, double bevel) {
    std::vector<Point2> p = polygon;
    if (SignedArea(p) < 0) {
        std::reverse(p.begin(), p.end());
    }
    // Drop repeated points: they would give edges of no length.
    std::vector<Point2> clean;
    for (const Point2& q : p) {
        if (clean.empty() || std::hypot(q.x - clean.back().x, q.y - clean.back().y) > 1e-6) {
            clean.push_back(q);
        }
    }
    while (clean.size() > 3 &&
           std::hypot(clean.front().x - clean.back().x, clean.front().y - clean.back().y) < 1e-6) {
        clean.pop_back();
    }
    p = clean;
    const std::size_t n = p.size();
    bevel = std::clamp(bevel, 0.0, half_depth * 0.9);
    std::size_t first = mesh.vertices.size();
    double minx = 1e30, maxx = -1e30, miny = 1e30, maxy = -1e30, perimeter = 0;
    for (std::size_t i = 0; i < n; ++i) {
        minx = std::min(minx, p[i].x);
        maxx = std::max(maxx, p[i].x);
        miny = std::min(miny, p[i].y);
        maxy = std::max(maxy, p[i].y);
        perimeter += std::hypot(p[(i + 1) % n].x - p[i].x, p[(i + 1) % n].y - p[i].y);
    }
    double sx = std::max(maxx - minx, 1e-9), sy = std::max(maxy - miny, 1e-9);
    // Outward normal of edge i (from point i to i + 1); counter-clockwise, so the edge turned clockwise.
    std::vector<Vec3> edge_normal(n);
    std::vector<double> edge_length(n);
    for (std::size_t i = 0; i < n; ++i) {
        Point2 a = p[i], b = p[(i + 1) % n];
        edge_length[i] = std::hypot(b.x - a.x, b.y - a.y);
        edge_normal[i] = Vec3{(b.y - a.y) / edge_length[i], -(b.x - a.x) / edge_length[i], 0};
    }
    // Short edges that meet at a shallow angle are one curved run: smooth normals, one texture span.
    auto smooth = [&](std::size_t i) {  // at point i, between edge i - 1 and edge i
        std::size_t prev = (i + n - 1) % n;
        bool short_edges = edge_length[prev] < 0.2 * perimeter && edge_length[i] < 0.2 * perimeter;
        return short_edges && Dot(edge_normal[prev], edge_normal[i]) > 0.8;
    };
    // The cap outline, pulled in by the bevel along each corner's mitre.
    std::vector<Point2> inner(n);
    for (std::size_t i = 0; i < n; ++i) {
        Vec3 a = edge_normal[(i + n - 1) % n], b = edge_normal[i];
        double d = 1 + Dot(a, b);
        Vec3 m = d > 0.2 ? (a + b) * (1 / d) : Normalize(a + b) * 2.2;
        inner[i] = {p[i].x - m.x * bevel, p[i].y - m.y * bevel};
    }
    std::vector<int> tris = Triangulate(p);
    for (int side = 0; side < 2; ++side) {
        double z = side == 0 ? -half_depth : half_depth;
        Vec3 normal{0, 0, side == 0 ? -1.0 : 1.0};
        int base = static_cast<int>(mesh.vertices.size());
        for (std::size_t i = 0; i < n; ++i) {
            double u = (p[i].x - minx) / sx;
            mesh.AddVertex({inner[i].x, inner[i].y, z}, normal, side == 0 ? u : 1 - u,
                           1 - (p[i].y - miny) / sy);
        }
        for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
            mesh.AddTriangle(base + tris[t], base + tris[t + 1], base + tris[t + 2], material);
        }
    }
    // Texture span of each edge: a straight edge takes the whole cell, a curved run shares it.
    std::vector<double> u0(n), u1(n);
    for (std::size_t i = 0; i < n; ++i) {
        u0[i] = 0;
        u1[i] = 1;
    }
    for (std::size_t start = 0; start < n; ++start) {
        if (smooth(start) || !smooth((start + 1) % n)) {
            continue;
        }
        // A run begins at edge `start` and goes on while its end point is smooth.
        std::size_t end = start;
        double total = edge_length[start];
        while (smooth((end + 1) % n) && (end + 1) % n != start) {
            end = (end + 1) % n;
            total += edge_length[end];
        }
        double run = 0;
        for (std::size_t e = start;; e = (e + 1) % n) {
            u0[e] = run / total;
            run += edge_length[e];
            u1[e] = run / total;
            if (e == end) {
                break;
            }
        }
    }
    auto point_normal = [&](std::size_t i, std::size_t edge) {
        return smooth(i) ? Normalize(edge_normal[(i + n - 1) % n] + edge_normal[i]) : edge_normal[edge];
    };
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t j = (i + 1) % n;
        Vec3 na = point_normal(i, i), nb = point_normal(j, i);
        double h = half_depth - bevel;
        int v0 = mesh.AddVertex({p[i].x, p[i].y, -h}, na, u0[i], 0);
        int v1 = mesh.AddVertex({p[j].x, p[j].y, -h}, nb, u1[i], 0);
        int v2 = mesh.AddVertex({p[j].x, p[j].y, h}, nb, u1[i], 1);
        int v3 = mesh.AddVertex({p[i].x, p[i].y, h}, na, u0[i], 1);
        mesh.AddQuad(v0, v1, v2, v3, material);
        if (bevel > 0) {
            for (double side : {-1.0, 1.0}) {
                Vec3 ca = Normalize(na + Vec3{0, 0, side}), cb = Normalize(nb + Vec3{0, 0, side});
                int c0 = mesh.AddVertex({p[i].x, p[i].y, side * h}, ca, u0[i], side < 0 ? 0.1 : 0.9);
                int c1 = mesh.AddVertex({p[j].x, p[j].y, side * h}, cb, u1[i], side < 0 ? 0.1 : 0.9);
                int c2 =
                    mesh.AddVertex({inner[j].x, inner[j].y, side * half_depth}, cb, u1[i], side < 0 ? 0 : 1);
                int c3 =
                    mesh.AddVertex({inner[i].x, inner[i].y, side * half_depth}, ca, u0[i], side < 0 ? 0 : 1);
                mesh.AddQuad(c0, c1, c2, c3, material);
            }
        }
    }
    Place(mesh, first, x);
}

void AddTube(Mesh& mesh, int material, const Xform& x, const std::vector<Vec3>& path, double radius,
             int sides) {
    if (path.size() < 2) {
        return;
    }
    std::size_t first = mesh.vertices.size();
    // A frame carried along the path (parallel transport) keeps the tube from twisting.
    Vec3 t0 = Normalize(path[1] - path[0]);
    Vec3 ref = std::fabs(t0.y) < 0.9 ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
    Vec3 n = Normalize(Cross(Cross(t0, ref), t0));
    int base = static_cast<int>(mesh.vertices.size());
    for (std::size_t i = 0; i < path.size(); ++i) {
        Vec3 t = i + 1 < path.size() ? path[i + 1] - path[i] : path[i] - path[i - 1];
        if (i > 0 && i + 1 < path.size()) {
            t = path[i + 1] - path[i - 1];
        }
        t = Normalize(t);
        n = Normalize(n - t * Dot(n, t));
        Vec3 b = Cross(t, n);
        for (int s = 0; s <= sides; ++s) {
            double a = 2 * kPi * s / sides;
            Vec3 dir = n * std::cos(a) + b * std::sin(a);
            mesh.AddVertex(path[i] + dir * radius, dir, static_cast<double>(s) / sides,
                           static_cast<double>(i) / (path.size() - 1));
        }
    }
    int w = sides + 1;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        for (int s = 0; s < sides; ++s) {
            int a = base + static_cast<int>(i) * w + s;
            mesh.AddQuad(a, a + 1, a + w + 1, a + w, material);
        }
    }
    Place(mesh, first, x);
    if (Length(path.front() - path.back()) > 1e-9) {
        AddSphere(mesh, material, Translate(path.front()) * x, radius, sides, sides / 2);
        AddSphere(mesh, material, Translate(path.back()) * x, radius, sides, sides / 2);
    }
}

void AddQuad(Mesh& mesh, int material, const Xform& x, double hx, double hy) {
    std::size_t first = mesh.vertices.size();
    Vec3 n{0, 0, -1};
    int a = mesh.AddVertex({-hx, hy, 0}, n, 0, 0);
    int b = mesh.AddVertex({hx, hy, 0}, n, 1, 0);
    int c = mesh.AddVertex({hx, -hy, 0}, n, 1, 1);
    int d = mesh.AddVertex({-hx, -hy, 0}, n, 0, 1);
    mesh.AddQuad(a, b, c, d, material);
    Place(mesh, first, x);
}

std::vector<Point2> RegularPolygon(int sides, double radius, double phase) {
    std::vector<Point2> p;
    for (int i = 0; i < sides; ++i) {
        double a = phase + 2 * kPi * i / sides;
        p.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return p;
}

std::vector<Point2> Star(int points, double outer, double inner, double phase) {
    std::vector<Point2> p;
    for (int i = 0; i < 2 * points; ++i) {
        double a = phase + kPi * i / points;
        double r = i % 2 == 0 ? outer : inner;
        p.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return p;
}

std::vector<Point2> Arrow(double length, double shaft, double head, double head_length) {
    // Points along +x, centred on the origin.
    double l = length / 2;
    return {{-l, -shaft}, {l - head_length, -shaft}, {l - head_length, -head},
            {l, 0},       {l - head_length, head},   {l - head_length, shaft},
            {-l, shaft}};
}

}  // namespace datagen
