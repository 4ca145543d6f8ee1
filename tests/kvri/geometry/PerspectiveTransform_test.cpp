// tests/kvri/geometry/PerspectiveTransform_test.cpp: the perspective quadrangle, bound and
// coefficient functions through mapped points, their check orders, and the coordinate rows of
// ownpi_WarpPC against a long double model of its grouping and rounding points.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "kvri.h"
#include "kvri/geometry/warp.h"
#include "support/fpu.h"

namespace {

using C3 = double[3][3];
void apply(const double c[3][3], double x, double y, double& u, double& v) {
  const long double w = (long double)c[2][0] * x + (long double)c[2][1] * y + c[2][2];
  u = double(((long double)c[0][0] * x + (long double)c[0][1] * y + c[0][2]) / w);
  v = double(((long double)c[1][0] * x + (long double)c[1][1] * y + c[1][2]) / w);
}
const C3 kIdentity = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
const C3 kKeystone = {{1.1, 0.05, 3}, {0.02, 0.95, -2}, {4e-4, -2e-4, 1.05}};

TEST(GetPerspectiveQuad, IdentityAndErrors) {
  double q[4][2], b[2][2], c[3][3];
  ASSERT_EQ(kvriGetPerspectiveQuad(KvriRect{0, 0, 4, 3}, q, kIdentity), 0);
  const double want[4][2] = {{0, 0}, {3, 0}, {3, 2}, {0, 2}};
  EXPECT_EQ(std::memcmp(q, want, sizeof q), 0);
  ASSERT_EQ(kvriGetPerspectiveBound(KvriRect{0, 0, 4, 3}, b, kIdentity), 0);
  EXPECT_TRUE(b[0][0] == 0 && b[0][1] == 0 && b[1][0] == 3 && b[1][1] == 2);
  // A null array before the rectangle check; -6 from all three, nothing written.
  const KvriRect bad[] = {{-1, 0, 4, 3}, {0, -1, 4, 3}, {0, 0, 0, 3}, {0, 0, 4, 0}};
  for (KvriRect r : bad) {
    EXPECT_EQ(kvriGetPerspectiveQuad(r, nullptr, kIdentity), -8);
    EXPECT_EQ(kvriGetPerspectiveBound(r, b, nullptr), -8);
    EXPECT_EQ(kvriGetPerspectiveTransform(r, nullptr, c), -8);
    q[0][0] = b[0][0] = c[0][0] = 99;
    EXPECT_EQ(kvriGetPerspectiveQuad(r, q, kIdentity), -6);
    EXPECT_EQ(kvriGetPerspectiveBound(r, b, kIdentity), -6);
    EXPECT_EQ(kvriGetPerspectiveTransform(r, want, c), -6);
    EXPECT_TRUE(q[0][0] == 99 && b[0][0] == 99 && c[0][0] == 99);
  }
}

TEST(GetPerspectiveTransform, CheckOrderAndRoundTrip) {
  const double convex[4][2] = {{1, 1}, {20, 3}, {18, 15}, {2, 12}};
  const double dart[4][2] = {{0, 0}, {10, 0}, {2, 2}, {0, 10}};
  double c[3][3];
  EXPECT_EQ(kvriGetPerspectiveTransform(KvriRect{0, 0, 1, 9}, convex, c), -57);
  EXPECT_EQ(kvriGetPerspectiveTransform(KvriRect{0, 0, 9, 1}, convex, c), -57);
  EXPECT_EQ(kvriGetPerspectiveTransform(KvriRect{0, 0, 1, 9}, dart, c), -58);  // -58 before -57
  // The quadrangle of C, back to coefficients: C scaled so that its denominator at (x0, y0) is 1.
  const KvriRect r{3, 2, 40, 30};
  double q[4][2];
  ASSERT_EQ(kvriGetPerspectiveQuad(r, q, kKeystone), 0);
  ASSERT_EQ(kvriGetPerspectiveTransform(r, q, c), 0);
  const double w0 = kKeystone[2][0] * 3 + kKeystone[2][1] * 2 + kKeystone[2][2];
  for (int i = 0; i < 3; ++i)
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(c[i][k], kKeystone[i][k] / w0, 1e-12) << i << k;
  EXPECT_NEAR(c[2][0] * 3 + c[2][1] * 2 + c[2][2], 1, 1e-15);
  // A parallelogram gives an affine map with c22 = 1 exactly.
  const double para[4][2] = {{2, 1}, {12, 3}, {15, 13}, {5, 11}};
  ASSERT_EQ(kvriGetPerspectiveTransform(KvriRect{0, 0, 11, 11}, para, c), 0);
  EXPECT_EQ(c[2][0], 0);
  EXPECT_EQ(c[2][1], 0);
  EXPECT_EQ(c[2][2], 1);
}

TEST(GetPerspectiveTransform, DirectionsAndOrientation) {
  const double q[4][2] = {{1, 1}, {20, 3}, {18, 15}, {2, 12}};
  const double mirrored[4][2] = {{1, 1}, {2, 12}, {18, 15}, {20, 3}};  // top-left, bottom-left, ...
  for (const auto* quad : {&q, &mirrored}) {
    double fwd[3][3], back[3][3];
    int o1, o0;
    kvr::ownpi_GetPerspectiveTransform(4, 5, 30, 25, *quad, fwd, &o1, 1);
    kvr::ownpi_GetPerspectiveTransform(4, 5, 30, 25, *quad, back, &o0, 0);
    EXPECT_EQ(o1, quad == &q ? 1 : 0);
    EXPECT_EQ(o0, o1);
    const int xs[4] = {4, 30, 30, 4}, ys[4] = {5, 5, 25, 25};
    for (int k = 0; k < 4; ++k) {
      double u, v, x, y;
      apply(fwd, xs[k], ys[k], u, v);
      EXPECT_NEAR(u, (*quad)[k][0], 1e-12);
      EXPECT_NEAR(v, (*quad)[k][1], 1e-12);
      apply(back, (*quad)[k][0], (*quad)[k][1], x, y);
      EXPECT_NEAR(x, xs[k], 1e-12);
      EXPECT_NEAR(y, ys[k], 1e-12);
    }
  }
}

TEST(GetPerspectiveTransformQ, MapsBOntoA) {
  const double a[4][2] = {{1, 1}, {20, 3}, {18, 15}, {2, 12}};
  const double b[4][2] = {{-3, 0}, {9, -1}, {12, 8}, {0, 10}};
  double c[3][3];
  int o;
  kvr::ownpi_GetPerspectiveTransformQ(a, b, c, &o);
  EXPECT_EQ(o, 1);
  for (int k = 0; k < 4; ++k) {
    double u, v;
    apply(c, b[k][0], b[k][1], u, v);
    EXPECT_NEAR(u, a[k][0], 1e-12);
    EXPECT_NEAR(v, a[k][1], 1e-12);
  }
  kvr::ownpi_GetPerspectiveTransformQ(a, a, c, &o);  // a multiple of the identity
  for (int i = 0; i < 3; ++i)
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(c[i][k] / c[2][2], i == k ? 1 : 0, 1e-13);
}

// ---- ownpi_WarpPC ----------------------------------------------------------------------------
// to_float: v rounded to single by a store, as the unit does under the caller's word.
float to_float(long double v) {
  volatile float f = float(v);
  return f;
}
// model: the grouping of the reciprocals (four a group, then three, two or one), each product
// left to right, each reciprocal rounded to single, then the numerators times it.
void model(float* out, int n, float w0, float dw, float x0, float dx, float y0, float dy) {
  long double a = w0;
  const long double s = dw;
  int k = 0;
  for (; k + 4 <= n; k += 4, a += 4 * s) {
    const long double b = a + s, c = b + s, d = c + s, r = 1 / (a * b * c * d);
    out[k] = to_float(b * c * d * r), out[k + 1] = to_float(a * c * d * r);
    out[k + 2] = to_float(a * b * d * r), out[k + 3] = to_float(a * b * c * r);
  }
  if (n - k == 3) {
    const long double b = a + s, c = b + s, r = 1 / (a * b * c);
    out[k] = to_float(b * c * r), out[k + 1] = to_float(a * c * r), out[k + 2] = to_float(a * b * r);
  } else if (n - k == 2) {
    const long double b = a + s, r = 1 / (a * b);
    out[k] = to_float(b * r), out[k + 1] = to_float(a * r);
  } else if (n - k == 1) {
    out[k] = to_float(1 / a);
  }
  long double X = x0, Y = y0;
  for (int i = 0; i < n; ++i, X += dx, Y += dy) {
    out[n + i] = to_float(out[i] * Y);
    out[i] = to_float(out[i] * X);
  }
}

TEST(WarpPC, GroupsOfFourBitExact) {
  std::mt19937 rng(117);
  std::uniform_real_distribution<float> w(0.5f, 2.0f), dw(-2e-3f, 2e-3f), x(-50, 500), d(-1.5f, 1.5f);
  for (int it = 0; it < 400; ++it)
    for (int n = 1; n <= 9; ++n) {
      const float a[6] = {w(rng), dw(rng), x(rng), d(rng), x(rng), d(rng)};
      std::vector<float> got(2 * n + 1, 77.0f), want(2 * n);
      kvr::ownpi_WarpPC(got.data(), n, a[0], a[1], a[2], a[3], a[4], a[5]);
      model(want.data(), n, a[0], a[1], a[2], a[3], a[4], a[5]);
      for (int i = 0; i < 2 * n; ++i)
        ASSERT_EQ(std::memcmp(&got[i], &want[i], 4), 0) << "n " << n << " at " << i << ": " << got[i] << " vs " << want[i];
      ASSERT_EQ(got[2 * n], 77.0f);  // nothing past the two rows
    }
  // n < 1 writes nothing; a direct division agrees within single-precision rounding.
  float buf[2] = {5, 5};
  kvr::ownpi_WarpPC(buf, 0, 1, 0, 1, 0, 1, 0);
  EXPECT_EQ(buf[0], 5);
  std::vector<float> row(16);
  kvr::ownpi_WarpPC(row.data(), 8, 1.2f, 0.01f, 10, 0.5f, -4, 0.25f);
  for (int k = 0; k < 8; ++k) {
    EXPECT_NEAR(row[k], (10 + 0.5 * k) / (1.2 + 0.01 * k), 3e-6 * 12);
    EXPECT_NEAR(row[8 + k], (-4 + 0.25 * k) / (1.2 + 0.01 * k), 3e-6 * 4);
  }
}

}  // namespace
