#pragma once
// A small triangle-mesh builder for the game's models: left-handed coordinates (x right, y up, z away
// from the viewer), per-vertex normals and texture coordinates, one material per face.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace datagen {

struct Vec3 {
    double x = 0, y = 0, z = 0;
};
inline Vec3 operator+(Vec3 a, Vec3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vec3 operator-(Vec3 a, Vec3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vec3 operator*(Vec3 a, double s) {
    return {a.x * s, a.y * s, a.z * s};
}
inline Vec3 operator-(Vec3 a) {
    return {-a.x, -a.y, -a.z};
}
double Dot(Vec3 a, Vec3 b);
Vec3 Cross(Vec3 a, Vec3 b);
double Length(Vec3 a);
Vec3 Normalize(Vec3 a);  // the zero vector stays zero

// An affine transform for row vectors, as the game composes them: p' = p * m + t; A * B applies A first.
struct Xform {
    double m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Vec3 t;
    Vec3 Point(Vec3 p) const;
    Vec3 Direction(Vec3 d) const;  // the linear part only
    Vec3 Normal(Vec3 n) const;     // by the inverse transpose, normalised
    double Determinant() const;
};
Xform operator*(const Xform& a, const Xform& b);
Xform Translate(double x, double y, double z);
Xform Translate(Vec3 v);
Xform Scale(double x, double y, double z);
Xform Scale(double s);
// Rotations as the game's math library makes them (left-handed).
Xform RotX(double a);
Xform RotY(double a);
Xform RotZ(double a);

struct Material {
    double r = 1, g = 1, b = 1, a = 1;
    double power = 20;
    double specular = 0.3;  // grey level of the specular colour
    double emissive = 0;    // grey level of the emissive colour
};
Material Colour(std::uint32_t argb, double specular = 0.3, double power = 20);

struct Vertex {
    Vec3 position;
    Vec3 normal;
    double u = 0, v = 0;
};

struct Face {
    int a, b, c;
    int material;
};

struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<Face> faces;
    std::vector<Material> materials;

    int AddMaterial(const Material& material);
    int AddVertex(Vec3 position, Vec3 normal, double u, double v);
    // Adds the triangle so that it faces the way its vertex normals point: the game culls
    // counter-clockwise, so a front face is clockwise seen from the side its normals point to.
    // Triangles of no area are dropped.
    void AddTriangle(int a, int b, int c, int material);
    void AddQuad(int a, int b, int c, int d, int material);

    // Drops the faces from `first_face` on whose three corners all lie in a solid (`inside` tells a point
    // of it), with the vertices no face uses any more: a convex solid hides every such face whole.
    void DropFacesInside(std::size_t first_face, const std::function<bool(Vec3)>& inside);
    // Maps every texture coordinate of the vertices from `first` on into [inset, 1 - inset].
    void InsetUVs(double inset, std::size_t first = 0);
    void Transform(const Xform& x, std::size_t first_vertex = 0);
    Vec3 Min() const;
    Vec3 Max() const;
};

}  // namespace datagen
