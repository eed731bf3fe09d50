// Vector and matrix operations against results worked out by hand in the row-vector, left-handed
// conventions (depth 0..1).
#include <gtest/gtest.h>

#include <cmath>

#include "platform/gfx/math.h"

namespace gfx {
namespace {

constexpr float kPi = 3.14159265f;

void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

Vec3 Apply(const Matrix& m, Vec3 v) {
    Vec3 out;
    Vec3TransformCoord(&out, &v, &m);
    return out;
}

TEST(GfxMath, RotationsTurnLeftHanded) {
    Matrix m;
    // A positive turn about y takes +z toward +x; about x, +y toward +z; about z, +x toward +y.
    ExpectNear(Apply(*MatrixRotationY(&m, kPi / 2), {0, 0, 1}), {1, 0, 0});
    ExpectNear(Apply(*MatrixRotationX(&m, kPi / 2), {0, 1, 0}), {0, 0, 1});
    ExpectNear(Apply(*MatrixRotationZ(&m, kPi / 2), {1, 0, 0}), {0, 1, 0});
    Vec3 axis{0, 2, 0};  // normalised inside
    Matrix y;
    MatrixRotationAxis(&m, &axis, 0.7f);
    MatrixRotationY(&y, 0.7f);
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j)
            EXPECT_NEAR(m.m[i][j], y.m[i][j], 1e-6f);
    }
}

TEST(GfxMath, YawPitchRollAppliesRollThenPitchThenYaw) {
    Matrix m;
    MatrixRotationYawPitchRoll(&m, kPi / 2, kPi / 2, kPi / 2);
    // +x: roll takes it to +y, pitch to +z, yaw to +x.
    ExpectNear(Apply(m, {1, 0, 0}), {1, 0, 0});
    // +y: roll to -x, pitch leaves it, yaw to +z.
    ExpectNear(Apply(m, {0, 1, 0}), {0, 0, 1});
    // Matrices multiply in the order they apply: scale, then move.
    Matrix s, t;
    MatrixScaling(&s, 2, 2, 2);
    MatrixTranslation(&t, 1, 0, 0);
    ExpectNear(Apply(s * t, {1, 1, 1}), {3, 2, 2});
    ExpectNear(Apply(t * s, {1, 1, 1}), {4, 2, 2});
}

TEST(GfxMath, LookAtAndPerspectiveMapDepthZeroToOne) {
    Matrix view, proj;
    Vec3 eye{0, 0, -10}, at{0, 0, 0}, up{0, 1, 0};
    MatrixLookAtLH(&view, &eye, &at, &up);
    ExpectNear(Apply(view, {0, 0, 0}), {0, 0, 10});
    ExpectNear(Apply(view, {1, 2, 0}), {1, 2, 10});
    MatrixPerspectiveFovLH(&proj, kPi / 4, 4.0f / 3.0f, 50, 5000);
    Matrix vp = view * proj;
    // Points on the near and far planes land at depth 0 and 1.
    EXPECT_NEAR(Apply(vp, {0, 0, 40}).z, 0.0f, 1e-5f);
    EXPECT_NEAR(Apply(vp, {0, 0, 4990}).z, 1.0f, 1e-4f);
    // At the top of the field of view (tan 22.5 deg x distance) y is 1.
    float d = 100;
    EXPECT_NEAR(Apply(vp, {0, std::tan(kPi / 8) * d, d - 10}).y, 1.0f, 1e-4f);
    EXPECT_NEAR(Apply(vp, {std::tan(kPi / 8) * d * 4 / 3, 0, d - 10}).x, 1.0f, 1e-4f);
}

TEST(GfxMath, ProjectUsesTheViewportWithYDown) {
    Matrix view, proj;
    Vec3 eye{0, 0, -10}, at{0, 0, 0}, up{0, 1, 0};
    MatrixLookAtLH(&view, &eye, &at, &up);
    MatrixPerspectiveFovLH(&proj, kPi / 2, 1.0f, 1, 100);
    Viewport vp{100, 50, 200, 200, 0, 1};
    Vec3 out, centre{0, 0, 0}, corner{10, 10, 0};
    Vec3Project(&out, &centre, &vp, &proj, &view, nullptr);
    ExpectNear(out, {200, 150, Apply(view * proj, centre).z});
    // 90 degrees at distance 10: (10, 10) is the top right corner of the viewport.
    Vec3Project(&out, &corner, &vp, &proj, &view, nullptr);
    EXPECT_NEAR(out.x, 300, 1e-3f);
    EXPECT_NEAR(out.y, 50, 1e-3f);
}

TEST(GfxMath, NormalisingZeroGivesZero) {
    Vec3 zero{0, 0, 0}, out{5, 5, 5};
    ExpectNear(*Vec3Normalize(&out, &zero), {0, 0, 0});
    Vec3 v{3, 0, 4};
    ExpectNear(*Vec3Normalize(&out, &v), {0.6f, 0, 0.8f});
}

TEST(GfxMath, InverseUndoesAndSingularFails) {
    Matrix r, t, m, inv;
    MatrixRotationYawPitchRoll(&r, 0.3f, -0.2f, 1.1f);
    MatrixTranslation(&t, 4, -5, 6);
    m = r * t;
    ASSERT_NE(MatrixInverse(&inv, nullptr, &m), nullptr);
    ExpectNear(Apply(m * inv, {1, 2, 3}), {1, 2, 3});
    Matrix zero;
    float det = 1;
    EXPECT_EQ(MatrixInverse(&inv, &det, &zero), nullptr);
    EXPECT_EQ(det, 0.0f);
}

}  // namespace
}  // namespace gfx
