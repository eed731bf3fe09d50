#pragma once
// Vector and matrix arithmetic in the game's conventions: row vectors (v' = v x M), left-handed
// coordinates, matrices multiply in the order they apply, clip depth 0..1. The functions take and return
// pointers like the routines the game code was written against, so a call site reads the same.
#include <cstdint>

namespace gfx {

// Pi as the nearest float, the one constant every angle in the game is made of.
constexpr float kPi = 3.14159265358979f;

struct Vec2 {
    float x = 0, y = 0;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator-() const { return {-x, -y, -z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vec3& operator+=(const Vec3& o) {
        x += o.x, y += o.y, z += o.z;
        return *this;
    }
    Vec3& operator-=(const Vec3& o) {
        x -= o.x, y -= o.y, z -= o.z;
        return *this;
    }
    Vec3& operator*=(float s) {
        x *= s, y *= s, z *= s;
        return *this;
    }
    bool operator==(const Vec3&) const = default;
};

struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
};

// m[row][col]; the translation sits in row 3 (m[3][0..2]). For a two-coordinate texture transform the
// offset sits in row 2, because (u, v) is padded to (u, v, 1, 0).
struct Matrix {
    float m[4][4] = {};
    static Matrix Identity();
    Matrix operator*(const Matrix& o) const;  // this applied first, then o
    bool operator==(const Matrix&) const = default;
};

// Screen rectangle of the render target, in pixels, with its depth range.
struct Viewport {
    uint32_t x = 0, y = 0, width = 0, height = 0;
    float min_z = 0.0f, max_z = 1.0f;
};

float Vec3Length(const Vec3* v);
float Vec3Dot(const Vec3* a, const Vec3* b);
Vec3* Vec3Cross(Vec3* out, const Vec3* a, const Vec3* b);
// A zero vector normalises to the zero vector.
Vec3* Vec3Normalize(Vec3* out, const Vec3* v);
// Transforms (x, y, z, 1) and divides by w.
Vec3* Vec3TransformCoord(Vec3* out, const Vec3* v, const Matrix* m);
// Transforms (x, y, z, 0): directions and normals.
Vec3* Vec3TransformNormal(Vec3* out, const Vec3* v, const Matrix* m);
// World -> screen: x, y in viewport pixels (y down), z in the viewport's depth range. Null matrices are
// taken as identity.
Vec3* Vec3Project(Vec3* out, const Vec3* v, const Viewport* viewport, const Matrix* projection,
                  const Matrix* view, const Matrix* world);

Matrix* MatrixIdentity(Matrix* out);
// out = a x b (a applies first); out may alias either input.
Matrix* MatrixMultiply(Matrix* out, const Matrix* a, const Matrix* b);
// Null when the matrix is singular; `determinant` may be null.
Matrix* MatrixInverse(Matrix* out, float* determinant, const Matrix* m);
Matrix* MatrixTranspose(Matrix* out, const Matrix* m);
Matrix* MatrixScaling(Matrix* out, float sx, float sy, float sz);
Matrix* MatrixTranslation(Matrix* out, float x, float y, float z);
Matrix* MatrixRotationX(Matrix* out, float angle);
Matrix* MatrixRotationY(Matrix* out, float angle);
Matrix* MatrixRotationZ(Matrix* out, float angle);
// Rotation about an arbitrary axis (normalised here).
Matrix* MatrixRotationAxis(Matrix* out, const Vec3* axis, float angle);
// Applies roll (about z), then pitch (about x), then yaw (about y).
Matrix* MatrixRotationYawPitchRoll(Matrix* out, float yaw, float pitch, float roll);
Matrix* MatrixLookAtLH(Matrix* out, const Vec3* eye, const Vec3* at, const Vec3* up);
// Left-handed perspective, depth mapped to 0..1 between near and far.
Matrix* MatrixPerspectiveFovLH(Matrix* out, float fov_y, float aspect, float near_z, float far_z);
// Left-handed orthographic projection of a width x height box centred on the view axis.
Matrix* MatrixOrthoLH(Matrix* out, float width, float height, float near_z, float far_z);

// The same builders returning the matrix, for transforms composed in one expression.
Matrix Translation(float x, float y, float z);
Matrix Scaling(float x, float y, float z);
Matrix Scaling(float s);  // the same on every axis
Matrix RotationX(float angle);
Matrix RotationZ(float angle);
Matrix YawPitchRoll(float yaw, float pitch, float roll);

}  // namespace gfx
