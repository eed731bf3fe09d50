/*
 * Builds 4x4 transforms for row vectors, combines them, and applies them to points and directions.
 * The pointer-style functions write through `out` and return it, so calls can nest; the by-value
 * forms at the end wrap some of them for use inside one expression. No state is shared, so order
 * matters only in how matrices are multiplied: the left operand acts first. The vector operations,
 * product, transpose and inverse finish reading their inputs before storing, so `out` may be one
 * of those inputs.
 */
#include "platform/gfx/math.h"

#include <cmath>

namespace gfx {

Matrix Matrix::Identity() {
    Matrix r;
    // The member initialiser has already zeroed the other elements, so only the diagonal needs
    // writing.
    for (int i = 0; i < 4; ++i)
        r.m[i][i] = 1.0f;
    return r;
}

Matrix Matrix::operator*(const Matrix& o) const {
    Matrix r;
    MatrixMultiply(&r, this, &o);
    return r;
}

float Vec3Length(const Vec3* v) {
    return std::sqrt(v->x * v->x + v->y * v->y + v->z * v->z);
}

float Vec3Dot(const Vec3* a, const Vec3* b) {
    return a->x * b->x + a->y * b->y + a->z * b->z;
}

// Operand order sets the sign: (1,0,0) cross (0,1,0) gives (0,0,1), and swapping them gives
// (0,0,-1). MatrixLookAtLH relies on this order for its axes.
Vec3* Vec3Cross(Vec3* out, const Vec3* a, const Vec3* b) {
    Vec3 r{a->y * b->z - a->z * b->y, a->z * b->x - a->x * b->z, a->x * b->y - a->y * b->x};
    *out = r;
    return out;
}

Vec3* Vec3Normalize(Vec3* out, const Vec3* v) {
    float length = Vec3Length(v);
    // Guards the division below. Only an exact zero takes this branch; (3,0,4) has length 5 and
    // becomes (0.6,0,0.8).
    if (length == 0.0f) {
        *out = Vec3{0, 0, 0};
    } else {
        *out = Vec3{v->x / length, v->y / length, v->z / length};
    }
    return out;
}

// Each result is the vector dotted with one column, and row 3 is added whole because the implied
// fourth coordinate is 1. With a translation of (5,0,0), the point (1,2,3) becomes (6,2,3) and w
// stays 1.
Vec3* Vec3TransformCoord(Vec3* out, const Vec3* v, const Matrix* m) {
    const auto& a = m->m;
    float x = v->x * a[0][0] + v->y * a[1][0] + v->z * a[2][0] + a[3][0];
    float y = v->x * a[0][1] + v->y * a[1][1] + v->z * a[2][1] + a[3][1];
    float z = v->x * a[0][2] + v->y * a[1][2] + v->z * a[2][2] + a[3][2];
    float w = v->x * a[0][3] + v->y * a[1][3] + v->z * a[2][3] + a[3][3];
    if (w == 0.0f)
        w = 1.0f;  // a degenerate matrix leaves the point undivided rather than infinite
    *out = Vec3{x / w, y / w, z / w};
    return out;
}

// Row 3 is left out, so a translation has no effect on a direction, and there is no divide by w.
// The result is not renormalised: a uniform scale of 2 turns a unit vector into one of length 2.
Vec3* Vec3TransformNormal(Vec3* out, const Vec3* v, const Matrix* m) {
    const auto& a = m->m;
    Vec3 r{v->x * a[0][0] + v->y * a[1][0] + v->z * a[2][0], v->x * a[0][1] + v->y * a[1][1] + v->z * a[2][1],
           v->x * a[0][2] + v->y * a[1][2] + v->z * a[2][2]};
    *out = r;
    return out;
}

// Multiplies the matrices in the order they apply, world then view then projection, although the
// parameters are listed the other way round. A null viewport leaves the result in clip space after
// the divide by w.
Vec3* Vec3Project(Vec3* out, const Vec3* v, const Viewport* viewport, const Matrix* projection,
                  const Matrix* view, const Matrix* world) {
    Matrix m = Matrix::Identity();
    if (world)
        m = m * *world;
    if (view)
        m = m * *view;
    if (projection)
        m = m * *projection;
    Vec3 p;
    Vec3TransformCoord(&p, v, &m);
    if (viewport) {
        // Maps -1..1 to the viewport's width: in a 640 pixel viewport at x = 0, clip x = 0 gives
        // 320.
        p.x = viewport->x + (1.0f + p.x) * viewport->width / 2.0f;
        // The sign is flipped because clip y grows upwards and pixel y downwards: clip y = 1 lands
        // on the viewport's top edge, -1 on its bottom.
        p.y = viewport->y + (1.0f - p.y) * viewport->height / 2.0f;
        p.z = viewport->min_z + p.z * (viewport->max_z - viewport->min_z);
    }
    *out = p;
    return out;
}

Matrix* MatrixIdentity(Matrix* out) {
    *out = Matrix::Identity();
    return out;
}

Matrix* MatrixMultiply(Matrix* out, const Matrix* a, const Matrix* b) {
    // Collected in a local because an element of row i still needs all of row i of `a`, and all of
    // a column of `b`, after earlier elements are done.
    Matrix r;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            r.m[i][j] = a->m[i][0] * b->m[0][j] + a->m[i][1] * b->m[1][j] + a->m[i][2] * b->m[2][j] +
                        a->m[i][3] * b->m[3][j];
        }
    }
    *out = r;
    return out;
}

Matrix* MatrixTranspose(Matrix* out, const Matrix* m) {
    Matrix r;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = m->m[j][i];
    }
    *out = r;
    return out;
}

// Divides the matrix of cofactors, already transposed, by the determinant. When the determinant is
// zero, `out` is left as it was, but `determinant` has still been stored.
Matrix* MatrixInverse(Matrix* out, float* determinant, const Matrix* m) {
    // Cofactor expansion on the flattened matrix.
    const float* a = &m->m[0][0];
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Expands along the first row, reusing the cofactors already in inv[0], inv[4], inv[8] and
    // inv[12]. For a scaling of (2,4,1) the determinant is 8 and inv[0] is 4, so the first element
    // becomes 4 / 8 = 0.5.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    if (determinant)
        *determinant = det;
    if (det == 0.0f)
        return nullptr;
    float* o = &out->m[0][0];
    for (int i = 0; i < 16; ++i)
        o[i] = inv[i] / det;
    return out;
}

Matrix* MatrixScaling(Matrix* out, float sx, float sy, float sz) {
    *out = Matrix::Identity();
    out->m[0][0] = sx;
    out->m[1][1] = sy;
    out->m[2][2] = sz;
    return out;
}

Matrix* MatrixTranslation(Matrix* out, float x, float y, float z) {
    *out = Matrix::Identity();
    // Row 3 holds the offset because a row vector's fourth coordinate multiplies that row.
    out->m[3][0] = x;
    out->m[3][1] = y;
    out->m[3][2] = z;
    return out;
}

// The angle is in radians. A positive quarter turn takes (0,1,0) to (0,0,1), which is row 1 of the
// matrix.
Matrix* MatrixRotationX(Matrix* out, float angle) {
    float c = std::cos(angle), s = std::sin(angle);
    *out = Matrix::Identity();
    out->m[1][1] = c;
    out->m[1][2] = s;
    out->m[2][1] = -s;
    out->m[2][2] = c;
    return out;
}

Matrix* MatrixRotationY(Matrix* out, float angle) {
    float c = std::cos(angle), s = std::sin(angle);
    *out = Matrix::Identity();
    out->m[0][0] = c;
    // The negative sine sits above the diagonal here, unlike in the X and Z rotations, so that a
    // positive quarter turn takes +z to +x.
    out->m[0][2] = -s;
    out->m[2][0] = s;
    out->m[2][2] = c;
    return out;
}

Matrix* MatrixRotationZ(Matrix* out, float angle) {
    float c = std::cos(angle), s = std::sin(angle);
    *out = Matrix::Identity();
    out->m[0][0] = c;
    // A positive quarter turn takes +x to +y.
    out->m[0][1] = s;
    out->m[1][0] = -s;
    out->m[1][1] = c;
    return out;
}

Matrix* MatrixRotationAxis(Matrix* out, const Vec3* axis, float angle) {
    Vec3 v;
    // The terms below assume a unit axis, so the caller may pass any nonzero length. For the axis
    // (0,0,1) they reduce to the matrix of MatrixRotationZ.
    Vec3Normalize(&v, axis);
    float c = std::cos(angle), s = std::sin(angle), t = 1.0f - c;
    *out = Matrix::Identity();
    out->m[0][0] = t * v.x * v.x + c;
    out->m[0][1] = t * v.x * v.y + s * v.z;
    out->m[0][2] = t * v.x * v.z - s * v.y;
    out->m[1][0] = t * v.x * v.y - s * v.z;
    out->m[1][1] = t * v.y * v.y + c;
    out->m[1][2] = t * v.y * v.z + s * v.x;
    out->m[2][0] = t * v.x * v.z + s * v.y;
    out->m[2][1] = t * v.y * v.z - s * v.x;
    out->m[2][2] = t * v.z * v.z + c;
    return out;
}

Matrix* MatrixRotationYawPitchRoll(Matrix* out, float yaw, float pitch, float roll) {
    Matrix z, x, y;
    MatrixRotationZ(&z, roll);
    MatrixRotationX(&x, pitch);
    MatrixRotationY(&y, yaw);
    *out = z * x * y;
    return out;
}

// Builds the camera's axes: z from eye to target, x from `up` cross z, and y from z cross x. `up`
// need not be perpendicular to the view direction but must not be parallel to it, or x has no
// direction. y needs no normalising, since z and x are perpendicular unit vectors.
Matrix* MatrixLookAtLH(Matrix* out, const Vec3* eye, const Vec3* at, const Vec3* up) {
    Vec3 z = *at - *eye, x, y;
    Vec3Normalize(&z, &z);
    Vec3Cross(&x, up, &z);
    Vec3Normalize(&x, &x);
    Vec3Cross(&y, &z, &x);
    *out = Matrix::Identity();
    // The axes go into columns, which transposes the camera's rotation and so inverts it. Row 3
    // then brings the eye to the origin: with the eye at (0,0,-5) looking at the origin, m[3][2]
    // is 5, so the world origin lies at depth 5.
    out->m[0][0] = x.x, out->m[0][1] = y.x, out->m[0][2] = z.x;
    out->m[1][0] = x.y, out->m[1][1] = y.y, out->m[1][2] = z.y;
    out->m[2][0] = x.z, out->m[2][1] = y.z, out->m[2][2] = z.z;
    out->m[3][0] = -Vec3Dot(&x, eye);
    out->m[3][1] = -Vec3Dot(&y, eye);
    out->m[3][2] = -Vec3Dot(&z, eye);
    return out;
}

// `fov_y` is the full vertical angle in radians. The start is a zero matrix, not an identity,
// because m[3][3] has to be 0 for w to equal view depth.
Matrix* MatrixPerspectiveFovLH(Matrix* out, float fov_y, float aspect, float near_z, float far_z) {
    float y_scale = 1.0f / std::tan(fov_y / 2.0f);
    *out = Matrix{};
    out->m[0][0] = y_scale / aspect;
    out->m[1][1] = y_scale;
    // With near 1 and far 101 this is 1.01 and m[3][2] is -1.01: depth 1 gives 0 / 1 = 0, and
    // depth 101 gives 101 / 101 = 1.
    out->m[2][2] = far_z / (far_z - near_z);
    out->m[2][3] = 1.0f;
    out->m[3][2] = -near_z * far_z / (far_z - near_z);
    return out;
}

// w stays 1, so size does not change with depth. x = width / 2 maps to 1; with near 0 and far 100,
// depth 50 maps to 0.5.
Matrix* MatrixOrthoLH(Matrix* out, float width, float height, float near_z, float far_z) {
    *out = Matrix::Identity();
    out->m[0][0] = 2.0f / width;
    out->m[1][1] = 2.0f / height;
    out->m[2][2] = 1.0f / (far_z - near_z);
    out->m[3][2] = near_z / (near_z - far_z);
    return out;
}

Matrix Translation(float x, float y, float z) {
    Matrix m;
    MatrixTranslation(&m, x, y, z);
    return m;
}

Matrix Scaling(float x, float y, float z) {
    Matrix m;
    MatrixScaling(&m, x, y, z);
    return m;
}

Matrix Scaling(float s) {
    return Scaling(s, s, s);
}

Matrix RotationX(float angle) {
    Matrix m;
    MatrixRotationX(&m, angle);
    return m;
}

Matrix RotationZ(float angle) {
    Matrix m;
    MatrixRotationZ(&m, angle);
    return m;
}

// Takes yaw first, though roll is the rotation applied first.
Matrix YawPitchRoll(float yaw, float pitch, float roll) {
    Matrix m;
    MatrixRotationYawPitchRoll(&m, yaw, pitch, roll);
    return m;
}

}  // namespace gfx
