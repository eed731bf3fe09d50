#include "models_mesh.h"

#include <algorithm>
#include <cmath>

namespace datagen {

double Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Length(Vec3 a) {
    return std::sqrt(Dot(a, a));
}
Vec3 Normalize(Vec3 a) {
    double l = Length(a);
    return l > 1e-12 ? a * (1.0 / l) : Vec3{};
}

Vec3 Xform::Point(Vec3 p) const {
    return Direction(p) + t;
}

Vec3 Xform::Direction(Vec3 d) const {
    return {d.x * m[0][0] + d.y * m[1][0] + d.z * m[2][0], d.x * m[0][1] + d.y * m[1][1] + d.z * m[2][1],
            d.x * m[0][2] + d.y * m[1][2] + d.z * m[2][2]};
}

double Xform::Determinant() const {
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
           m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

Vec3 Xform::Normal(Vec3 n) const {
    // Rows of the inverse transpose are the cofactors; the determinant's sign keeps the direction.
    double c[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            int i1 = (i + 1) % 3, i2 = (i + 2) % 3, j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            c[i][j] = m[i1][j1] * m[i2][j2] - m[i1][j2] * m[i2][j1];
        }
    }
    Vec3 r{n.x * c[0][0] + n.y * c[1][0] + n.z * c[2][0], n.x * c[0][1] + n.y * c[1][1] + n.z * c[2][1],
           n.x * c[0][2] + n.y * c[1][2] + n.z * c[2][2]};
    if (Determinant() < 0) {
        r = -r;
    }
    return Normalize(r);
}

Xform operator*(const Xform& a, const Xform& b) {
    Xform r;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j];
        }
    }
    r.t = b.Point(a.t);
    return r;
}

Xform Translate(double x, double y, double z) {
    Xform r;
    r.t = {x, y, z};
    return r;
}
Xform Translate(Vec3 v) {
    return Translate(v.x, v.y, v.z);
}

Xform Scale(double x, double y, double z) {
    Xform r;
    r.m[0][0] = x;
    r.m[1][1] = y;
    r.m[2][2] = z;
    return r;
}
Xform Scale(double s) {
    return Scale(s, s, s);
}

Xform RotX(double a) {
    Xform r;
    double c = std::cos(a), s = std::sin(a);
    r.m[1][1] = c;
    r.m[1][2] = s;
    r.m[2][1] = -s;
    r.m[2][2] = c;
    return r;
}

Xform RotY(double a) {
    Xform r;
    double c = std::cos(a), s = std::sin(a);
    r.m[0][0] = c;
    r.m[0][2] = -s;
    r.m[2][0] = s;
    r.m[2][2] = c;
    return r;
}

Xform RotZ(double a) {
    Xform r;
    double c = std::cos(a), s = std::sin(a);
    r.m[0][0] = c;
    r.m[0][1] = s;
    r.m[1][0] = -s;
    r.m[1][1] = c;
    return r;
}

Material Colour(std::uint32_t argb, double specular, double power) {
    Material m;
    m.a = ((argb >> 24) & 0xFF) / 255.0;
    m.r = ((argb >> 16) & 0xFF) / 255.0;
    m.g = ((argb >> 8) & 0xFF) / 255.0;
    m.b = (argb & 0xFF) / 255.0;
    m.specular = specular;
    m.power = power;
    return m;
}

int Mesh::AddMaterial(const Material& material) {
    materials.push_back(material);
    return static_cast<int>(materials.size()) - 1;
}

int Mesh::AddVertex(Vec3 position, Vec3 normal, double u, double v) {
    vertices.push_back({position, Normalize(normal), u, v});
    return static_cast<int>(vertices.size()) - 1;
}

void Mesh::AddTriangle(int a, int b, int c, int material) {
    const Vertex& va = vertices[a];
    const Vertex& vb = vertices[b];
    const Vertex& vc = vertices[c];
    Vec3 geometric = Cross(vb.position - va.position, vc.position - va.position);
    if (Length(geometric) < 1e-9) {
        return;
    }
    // Left-handed: the plain cross product of a clockwise triangle points toward its viewer.
    if (Dot(geometric, va.normal + vb.normal + vc.normal) < 0) {
        std::swap(b, c);
    }
    faces.push_back({a, b, c, material});
}

void Mesh::AddQuad(int a, int b, int c, int d, int material) {
    AddTriangle(a, b, c, material);
    AddTriangle(a, c, d, material);
}

void Mesh::DropFacesInside(std::size_t first_face, const std::function<bool(Vec3)>& inside) {
    std::vector<Face> kept(faces.begin(), faces.begin() + static_cast<long>(first_face));
    for (std::size_t i = first_face; i < faces.size(); ++i) {
        const Face& f = faces[i];
        if (!inside(vertices[f.a].position) || !inside(vertices[f.b].position) ||
            !inside(vertices[f.c].position)) {
            kept.push_back(f);
        }
    }
    faces = std::move(kept);
    std::vector<int> index(vertices.size(), -1);
    for (const Face& f : faces) {
        index[f.a] = index[f.b] = index[f.c] = 0;
    }
    std::vector<Vertex> used;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        if (index[i] == 0) {
            index[i] = static_cast<int>(used.size());
            used.push_back(vertices[i]);
        }
    }
    vertices = std::move(used);
    for (Face& f : faces) {
        f = {index[f.a], index[f.b], index[f.c], f.material};
    }
}

void Mesh::InsetUVs(double inset, std::size_t first) {
    for (std::size_t i = first; i < vertices.size(); ++i) {
        Vertex& v = vertices[i];
        v.u = inset + std::clamp(v.u, 0.0, 1.0) * (1 - 2 * inset);
        v.v = inset + std::clamp(v.v, 0.0, 1.0) * (1 - 2 * inset);
    }
}

void Mesh::Transform(const Xform& x, std::size_t first_vertex) {
    for (std::size_t i = first_vertex; i < vertices.size(); ++i) {
        vertices[i].position = x.Point(vertices[i].position);
        vertices[i].normal = x.Normal(vertices[i].normal);
    }
    // A mirroring transform turns the winding; AddTriangle's rule is applied again.
    if (x.Determinant() < 0) {
        for (Face& f : faces) {
            if (static_cast<std::size_t>(f.a) >= first_vertex) {
                std::swap(f.b, f.c);
            }
        }
    }
}

Vec3 Mesh::Min() const {
    Vec3 r{1e30, 1e30, 1e30};
    for (const Vertex& v : vertices) {
        r = {std::min(r.x, v.position.x), std::min(r.y, v.position.y), std::min(r.z, v.position.z)};
    }
    return r;
}

Vec3 Mesh::Max() const {
    Vec3 r{-1e30, -1e30, -1e30};
    for (const Vertex& v : vertices) {
        r = {std::max(r.x, v.position.x), std::max(r.y, v.position.y), std::max(r.z, v.position.z)};
    }
    return r;
}

}  // namespace datagen
