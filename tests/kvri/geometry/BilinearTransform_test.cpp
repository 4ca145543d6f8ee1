// tests/kvri/geometry/BilinearTransform_test.cpp: the bilinear quadrangle, bound and coefficient
// functions and the inverse record: check orders, corners and interior points against the
// closed form of the map, the record's round trips for every case and both turns, its case code
// and root flag.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "kvri/geometry/bilinear.h"
#include "kvri/geometry/bilinear_support.h"

namespace {

using namespace kvrtest;

// eval: the record at (X, Y), by its definition.
Pt eval(const double (&k)[11], int caseCode, int root, ld X, ld Y) {
  const ld A = k[0] * X + k[1] * Y + k[2], B = k[4] * X + k[6] * Y + k[8], C = k[5] * X + k[7] * Y + k[9];
  switch (caseCode) {
    case 0: {
      const ld r = root ? A + std::sqrt(A * A - B) : A - std::sqrt(A * A - B);
      return Pt{r + k[10], k[3] * r + C};
    }
    case 1: return Pt{B / A + k[10], C};
    case 2: return Pt{B, C / A + k[10]};
    default: return Pt{B, C};
  }
}
ld fwd(const double (&c)[2][4], int r, ld x, ld y) { return c[r][0] * x * y + c[r][1] * x + c[r][2] * y + c[r][3]; }

struct Shape {
  const char* name;
  double q[4][2];
  int caseCode;
};
// Each shape, and below each listed in the other turn (vertices 0 and 1, 2 and 3 swapped: the
// same pairs of opposite edges).
const Shape kShapes[] = {
    {"rectangle", {{10, 10}, {50, 10}, {50, 40}, {10, 40}}, 3},
    {"parallelogram", {{10, 5}, {50, 8}, {55, 40}, {15, 37}}, 3},
    {"top and bottom parallel", {{10, 5}, {50, 5}, {60, 40}, {0, 40}}, 1},
    {"slanted parallel top and bottom", {{10, 5}, {50, 9}, {58, 41}, {2, 35.4}}, 1},
    {"left and right parallel", {{5, 10}, {40, 0}, {40, 50}, {5, 35}}, 2},
    {"general", {{3, 4}, {47, 9}, {52, 41}, {8, 33}}, 0},
    {"general, large", {{-310.5, 20.25}, {900, -40}, {1000.75, 700}, {-200, 650.5}}, 0},
};
void mirror(const double (&q)[4][2], double (&m)[4][2]) {
  const int order[4] = {1, 0, 3, 2};
  for (int k = 0; k < 4; ++k) m[k][0] = q[order[k]][0], m[k][1] = q[order[k]][1];
}

TEST(BilinearTransform, ChecksInOrderNothingWrittenOnFailure) {
  const double id[2][4] = {{0, 1, 0, 0}, {0, 0, 1, 0}};
  const double good[4][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const double bow[4][2] = {{0, 0}, {10, 10}, {10, 0}, {0, 10}};
  const double flat[4][2] = {{0, 0}, {5, 0}, {10, 0}, {0, 10}};
  const double nanq[4][2] = {{0, 0}, {10, 0}, {std::nan(""), 10}, {0, 10}};
  struct Row {
    const char* what;
    KvriRect r;
    const double (*quad)[2];
    bool nullOut;
    KvrStatus quadSt, transformSt;
  };
  const Row rows[] = {
      {"null output before a bad rectangle", KvriRect{-1, 0, 0, 0}, good, true, -8, -8},
      {"negative x", KvriRect{-1, 0, 5, 5}, good, false, -6, -6},
      {"negative y", KvriRect{0, -1, 5, 5}, good, false, -6, -6},
      {"zero width", KvriRect{0, 0, 0, 5}, good, false, -6, -6},
      {"zero height before a bad quadrangle", KvriRect{0, 0, 5, 0}, bow, false, -6, -6},
      {"bow-tie", KvriRect{0, 0, 5, 5}, bow, false, 0, -58},
      {"three vertices on a line", KvriRect{0, 0, 5, 5}, flat, false, 0, -58},
      {"NaN vertex", KvriRect{0, 0, 5, 5}, nanq, false, 0, -58},
      {"bad quadrangle before one column", KvriRect{3, 0, 1, 5}, bow, false, 0, -58},
      {"one column", KvriRect{3, 0, 1, 5}, good, false, 0, -57},
      {"one row", KvriRect{3, 4, 8, 1}, good, false, 0, -57},
  };
  for (const Row& r : rows) {
    double quad[4][2], bound[2][2], coeffs[2][4];
    std::memset(quad, 0x5A, sizeof quad), std::memset(bound, 0x5A, sizeof bound), std::memset(coeffs, 0x5A, sizeof coeffs);
    double q0[4][2], b0[2][2], c0[2][4];
    std::memcpy(q0, quad, sizeof quad), std::memcpy(b0, bound, sizeof bound), std::memcpy(c0, coeffs, sizeof coeffs);
    EXPECT_EQ(kvriGetBilinearQuad(r.r, r.nullOut ? nullptr : quad, id), r.quadSt) << r.what;
    EXPECT_EQ(kvriGetBilinearBound(r.r, r.nullOut ? nullptr : bound, id), r.quadSt) << r.what;
    EXPECT_EQ(kvriGetBilinearTransform(r.r, r.quad, r.nullOut ? nullptr : coeffs), r.transformSt) << r.what;
    if (r.quadSt) {
      EXPECT_TRUE(!std::memcmp(quad, q0, sizeof quad) && !std::memcmp(bound, b0, sizeof bound)) << r.what;
    }
    if (r.transformSt) {
      EXPECT_EQ(std::memcmp(coeffs, c0, sizeof coeffs), 0) << r.what;
    }
  }
  double quad[4][2], bound[2][2], coeffs[2][4];
  const KvriRect r{0, 0, 5, 5};
  EXPECT_EQ(kvriGetBilinearQuad(r, quad, nullptr), -8);
  EXPECT_EQ(kvriGetBilinearBound(r, bound, nullptr), -8);
  EXPECT_EQ(kvriGetBilinearTransform(r, nullptr, coeffs), -8);
}

TEST(BilinearTransform, QuadAndBoundOfAMap) {
  const double id[2][4] = {{0, 1, 0, 0}, {0, 0, 1, 0}};
  double quad[4][2], bound[2][2];
  ASSERT_EQ(kvriGetBilinearQuad(KvriRect{3, 4, 10, 7}, quad, id), 0);
  const double corners[4][2] = {{3, 4}, {12, 4}, {12, 10}, {3, 10}};
  EXPECT_EQ(std::memcmp(quad, corners, sizeof quad), 0);
  // One pixel wide: two pairs of vertices coincide, which is no error here.
  ASSERT_EQ(kvriGetBilinearQuad(KvriRect{3, 4, 1, 7}, quad, id), 0);
  EXPECT_TRUE(quad[0][0] == quad[1][0] && quad[2][0] == quad[3][0] && quad[0][0] == 3);
  ASSERT_EQ(kvriGetBilinearBound(KvriRect{3, 4, 1, 7}, bound, id), 0);
  EXPECT_TRUE(bound[0][0] == 3 && bound[0][1] == 4 && bound[1][0] == 3 && bound[1][1] == 10);
  // A general map: each vertex is the map at its corner; the bound spans them.
  const double c[2][4] = {{-0.013, 1.1, 0.27, -4.5}, {0.021, -0.35, 0.92, 17.25}};
  const KvriRect r{7, 2, 40, 31};
  ASSERT_EQ(kvriGetBilinearQuad(r, quad, c), 0);
  ASSERT_EQ(kvriGetBilinearBound(r, bound, c), 0);
  const int xs[4] = {7, 46, 46, 7}, ys[4] = {2, 2, 32, 32};
  ld lo[2] = {1e30L, 1e30L}, hi[2] = {-1e30L, -1e30L};
  for (int k = 0; k < 4; ++k)
    for (int a = 0; a < 2; ++a) {
      const ld v = fwd(c, a, xs[k], ys[k]);
      EXPECT_NEAR(quad[k][a], double(v), 1e-12) << k;
      lo[a] = std::min(lo[a], v), hi[a] = std::max(hi[a], v);
    }
  for (int a = 0; a < 2; ++a) {
    EXPECT_NEAR(bound[0][a], double(lo[a]), 1e-12);
    EXPECT_NEAR(bound[1][a], double(hi[a]), 1e-12);
  }
}

// The coefficients carry the rectangle's corners onto the vertices in the listed order, either
// turn, and every other point as the weighted vertices do.
TEST(BilinearTransform, CoefficientsAreTheMapOfTheRectangle) {
  const KvriRect r{4, 6, 31, 22};  // x 4..34, y 6..27
  for (const Shape& sh : kShapes)
    for (int turn = 0; turn < 2; ++turn) {
      double q[4][2];
      if (turn) mirror(sh.q, q);
      else std::memcpy(q, sh.q, sizeof q);
      double c[2][4];
      ASSERT_EQ(kvriGetBilinearTransform(r, q, c), 0) << sh.name;
      const Bilin m(4, 6, 34, 27, q);
      const ld scale = 1e-12L * 2000;
      for (ld y = 6; y <= 27; y += 3.5L)
        for (ld x = 4; x <= 34; x += 2.5L) {
          const Pt p = m.at(x, y);
          EXPECT_NEAR(double(fwd(c, 0, x, y)), double(p.x), double(scale)) << sh.name << " " << x << "," << y;
          EXPECT_NEAR(double(fwd(c, 1, x, y)), double(p.y), double(scale)) << sh.name << " " << x << "," << y;
        }
      const int xs[4] = {4, 34, 34, 4}, ys[4] = {6, 6, 27, 27};
      for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(double(fwd(c, 0, xs[k], ys[k])), q[k][0], 1e-9) << sh.name << " vertex " << k;
        EXPECT_NEAR(double(fwd(c, 1, xs[k], ys[k])), q[k][1], 1e-9) << sh.name << " vertex " << k;
      }
    }
  // The rectangle's own corners give the identity.
  const double own[4][2] = {{4, 6}, {34, 6}, {34, 27}, {4, 27}};
  double c[2][4];
  ASSERT_EQ(kvriGetBilinearTransform(r, own, c), 0);
  const double id[2][4] = {{0, 1, 0, 0}, {0, 0, 1, 0}};
  for (int a = 0; a < 2; ++a)
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(c[a][j], id[a][j], 1e-15) << a << j;
}

// The inverse record: its case code by the parallel pairs, the orientation value, and the
// round trip: each vertex back onto its corner, and interior points back onto the rectangle
// points they came from, for every case in both turns. The other root leaves the rectangle.
TEST(BilinearTransform, InverseRecordRoundTrips) {
  const double x0 = 2.5, y0 = -3, x1 = 40, y1 = 29.75;
  for (const Shape& sh : kShapes)
    for (int turn = 0; turn < 2; ++turn) {
      double q[4][2];
      if (turn) mirror(sh.q, q);
      else std::memcpy(q, sh.q, sizeof q);
      double k[11], fwdUnused[2][4];
      std::memset(fwdUnused, 0x33, sizeof fwdUnused);
      int caseCode = -1, root = -1, orientation = -1;
      kvr::ownpi_GetBilinearTransform(x0, y0, x1, y1, q, fwdUnused, k, &caseCode, &root, &orientation, 0);
      EXPECT_EQ(caseCode, sh.caseCode) << sh.name << " turn " << turn;
      EXPECT_EQ(orientation, 1 - turn) << sh.name;
      EXPECT_EQ(fwdUnused[1][3], fwdUnused[0][0]) << "mode 0 wrote the forward coefficients";
      const ld size = std::fabs(ld(q[2][0]) - q[0][0]) + std::fabs(ld(q[2][1]) - q[0][1]);
      const ld tol = 1e-10L * size;
      const double cx[4] = {x0, x1, x1, x0}, cy[4] = {y0, y0, y1, y1};
      for (int v = 0; v < 4; ++v) {
        const Pt p = eval(k, caseCode, root, q[v][0], q[v][1]);
        EXPECT_NEAR(double(p.x), cx[v], double(tol)) << sh.name << " turn " << turn << " vertex " << v;
        EXPECT_NEAR(double(p.y), cy[v], double(tol)) << sh.name << " turn " << turn << " vertex " << v;
      }
      const Bilin m(x0, y0, x1, y1, q);
      for (ld s = 0.05L; s < 1; s += 0.15L)
        for (ld t = 0.1L; t < 1; t += 0.2L) {
          const ld x = x0 + s * (x1 - x0), y = y0 + t * (y1 - y0);
          const Pt d = m.at(x, y);
          const Pt p = eval(k, caseCode, root, d.x, d.y);
          EXPECT_NEAR(double(p.x), double(x), double(tol)) << sh.name << " turn " << turn;
          EXPECT_NEAR(double(p.y), double(y), double(tol)) << sh.name << " turn " << turn;
          if (caseCode == 0) {
            const Pt o = eval(k, caseCode, 1 - root, d.x, d.y);
            EXPECT_FALSE(o.x >= x0 - 1e-6L && o.x <= x1 + 1e-6L && o.y >= y0 - 1e-6L && o.y <= y1 + 1e-6L)
                << sh.name << " the other root at " << x << "," << y;
          }
        }
    }
}

// mode != 0 writes only the forward coefficients; ...Q composes the unit square's maps: a point
// of quadB goes to the matching point of quadA; ...RectI evaluates the record at integer corners.
TEST(BilinearTransform, UnitSquareAndCornerEvaluation) {
  const Shape& a = kShapes[5];
  const Shape& b = kShapes[4];
  double fwdA[2][4], invB[11];
  int caseCode, root, orientation = -1;
  double quadB[4][2];
  mirror(b.q, quadB);  // of the other turn: the orientation left behind is quadB's
  kvr::ownpi_GetBilinearTransformQ(a.q, quadB, fwdA, invB, &caseCode, &root, &orientation);
  EXPECT_EQ(orientation, 0);
  EXPECT_EQ(caseCode, 2);
  const Bilin A(0, 0, 1, 1, a.q), B(0, 0, 1, 1, quadB);
  for (ld u = 0; u <= 1; u += 0.25L)
    for (ld v = 0; v <= 1; v += 0.25L) {
      const Pt d = B.at(u, v);
      const Pt uv = eval(invB, caseCode, root, d.x, d.y);
      const Pt s{fwd(fwdA, 0, uv.x, uv.y), fwd(fwdA, 1, uv.x, uv.y)};
      const Pt want = A.at(u, v);
      EXPECT_NEAR(double(s.x), double(want.x), 1e-9) << u << "," << v;
      EXPECT_NEAR(double(s.y), double(want.y), 1e-9) << u << "," << v;
    }
  // RectI: the source points of the destination corners (12, 9), (40, 9), (40, 30), (12, 30),
  // which the forward map carries back onto them.
  for (const Shape& sh : kShapes) {
    const double x0 = 1, y0 = 2, x1 = 33, y1 = 25;
    double k[11], c[2][4], corners[4][2];
    int cc, rf, o;
    kvr::ownpi_GetBilinearTransform(x0, y0, x1, y1, sh.q, nullptr, k, &cc, &rf, &o, 0);
    kvr::ownpi_GetBilinearTransform(x0, y0, x1, y1, sh.q, c, nullptr, nullptr, nullptr, &o, 1);
    kvr::ownpi_WarpBilinearRectI(k, 12, 9, 40, 30, corners, cc, rf);
    const int xs[4] = {12, 40, 40, 12}, ys[4] = {9, 9, 30, 30};
    for (int v = 0; v < 4; ++v) {
      if (inside_by(sh.q, xs[v], ys[v]) < 0) continue;  // outside the quadrangle the root may not exist
      EXPECT_NEAR(double(fwd(c, 0, corners[v][0], corners[v][1])), xs[v], 1e-8) << sh.name << " " << v;
      EXPECT_NEAR(double(fwd(c, 1, corners[v][0], corners[v][1])), ys[v], 1e-8) << sh.name << " " << v;
    }
  }
}

// The parallel tests are absolute: a tilt of 1e-11 in the cross product still counts as
// parallel, whatever the quadrangle's size; 1e-9 does not.
TEST(BilinearTransform, ParallelToleranceIsAbsolute) {
  for (double tilt : {0.0, 1e-12, 1e-9}) {
    // Top and bottom parallel up to a tilt of the bottom edge; P = (X3 - X2)(Y1 - Y0) - (X1 -
    // X0)(Y3 - Y2) = -40 (Y3 - Y2) with Y1 = Y0.
    double q[4][2];
    set4(q, {10, 5, 50, 5, 60, 40, 0, 40 + tilt / 60});
    double k[11];
    int cc, rf, o;
    kvr::ownpi_GetBilinearTransform(0, 0, 10, 10, q, nullptr, k, &cc, &rf, &o, 0);
    EXPECT_EQ(cc, tilt < 1e-10 ? 1 : 0) << tilt;
  }
}

}  // namespace
