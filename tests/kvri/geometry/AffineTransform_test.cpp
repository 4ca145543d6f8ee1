// tests/kvri/geometry/AffineTransform_test.cpp: the affine quadrangle, bound and coefficient
// functions on worked values and their check orders.
#include <gtest/gtest.h>

#include <cstring>

#include "kvri.h"
#include "kvri/geometry/warp.h"

namespace {

// The map is x' = 0.5x + 0.5y + 5, y' = -0.5x + 0.5y + 3. The rectangle's corners are inclusive,
// so kRect spans x 2 to 11 and y 3 to 22; using 12 and 23 would give other vertices.
const double kC[2][3] = {{0.5, 0.5, 5}, {-0.5, 0.5, 3}};
const KvriRect kRect{2, 3, 10, 20};

TEST(GetAffineQuad, CornersAndBound) {
  double q[4][2];
  ASSERT_EQ(kvriGetAffineQuad(kRect, q, kC), 0);
  // Vertices follow the corners (2, 3), (11, 3), (11, 22), (2, 22). The second is 5.5 + 1.5 + 5 =
  // 12 and -5.5 + 1.5 + 3 = -1. Every term is a multiple of one half and exact in binary, which is
  // what lets memcmp compare the bytes.
  const double want[4][2] = {{7.5, 3.5}, {12, -1}, {21.5, 8.5}, {17, 13}};
  EXPECT_EQ(std::memcmp(q, want, sizeof q), 0);
  double b[2][2];
  ASSERT_EQ(kvriGetAffineBound(kRect, b, kC), 0);
  EXPECT_EQ(b[0][0], 7.5);
  EXPECT_EQ(b[0][1], -1);
  EXPECT_EQ(b[1][0], 21.5);
  EXPECT_EQ(b[1][1], 13);
  ASSERT_EQ(kvriGetAffineQuad(KvriRect{4, 4, 1, 1}, q, kC), 0);  // a point: four equal vertices
  for (int k = 1; k < 4; ++k) EXPECT_TRUE(q[k][0] == q[0][0] && q[k][1] == q[0][1]);
}

TEST(GetAffineQuad, Errors) {
  double q[4][2] = {{9, 9}, {9, 9}, {9, 9}, {9, 9}}, b[2][2] = {{9, 9}, {9, 9}};
  EXPECT_EQ(kvriGetAffineQuad(kRect, nullptr, kC), -8);
  // With both a bad rectangle and a null output the null status wins, so pointers are checked
  // first.
  EXPECT_EQ(kvriGetAffineQuad(KvriRect{-1, 0, 5, 5}, nullptr, kC), -8);
  EXPECT_EQ(kvriGetAffineQuad(kRect, q, nullptr), -8);
  EXPECT_EQ(kvriGetAffineBound(kRect, nullptr, kC), -8);
  EXPECT_EQ(kvriGetAffineBound(kRect, b, nullptr), -8);
  for (KvriRect r : {KvriRect{-1, 0, 5, 5}, KvriRect{0, -1, 5, 5}, KvriRect{0, 0, 0, 5}, KvriRect{0, 0, 5, 0}}) {
    EXPECT_EQ(kvriGetAffineQuad(r, q, kC), -6);
    EXPECT_EQ(kvriGetAffineBound(r, b, kC), -6);
  }
  // The 9s set at the start survive every failing call above: an error leaves the output alone.
  EXPECT_EQ(q[0][0], 9);
  EXPECT_EQ(b[0][0], 9);
}

TEST(GetAffineTransform, FromTheQuadrangleBack) {
  double q[4][2], c[2][3];
  ASSERT_EQ(kvriGetAffineQuad(kRect, q, kC), 0);
  ASSERT_EQ(kvriGetAffineTransform(kRect, q, c), 0);
  for (int r = 0; r < 2; ++r)
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(c[r][k], kC[r][k], 1e-14) << r << k;
  // The square listed the other way round onto (2, 3, 10, 20): a transposing map.
  const double rev[4][2] = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
  ASSERT_EQ(kvriGetAffineTransform(kRect, rev, c), 0);
  const double want[2][3] = {{0, 10.0 / 19, -30.0 / 19}, {10.0 / 9, 0, -20.0 / 9}};
  for (int r = 0; r < 2; ++r)
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(c[r][k], want[r][k], 1e-14) << r << k;
}

// Rows that are wrong in two ways fix the precedence: -6 for the rectangle, then -58 for the
// quadrangle, then -57 for a side of one pixel.
TEST(GetAffineTransform, CheckOrder) {
  const double square[4][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const double dart[4][2] = {{0, 0}, {10, 0}, {2, 2}, {0, 10}};
  struct Row {
    const char* what;
    KvriRect r;
    double q[4][2];
    KvrStatus want;
  };
  // Shifts one coordinate of the square's last vertex, which tilts an edge of length 10 against
  // its opposite. Their cross product becomes 10 * by: 1e-6 and 2e-7 are refused, 1e-8 is
  // accepted. The rows expect -58 unless changed later.
  auto moved = [&](int axis, double by) {
    Row row{"", kRect, {}, -58};
    std::memcpy(row.q, square, sizeof square);
    row.q[3][axis] += by;
    return row;
  };
  Row rows[] = {
      {"bad rectangle before the quadrangle", KvriRect{0, 0, 0, 5}, {}, -6},
      {"dart", kRect, {}, -58},
      {"dart before a rectangle one wide", KvriRect{0, 0, 1, 5}, {}, -58},
      {"square on a rectangle one high", KvriRect{0, 0, 5, 1}, {}, -57},
      moved(1, 1e-7),
      moved(0, 2e-8),
      moved(0, 1e-9),
  };
  // The quadrangles are filled in by index because an array member cannot be initialised from
  // another array; adding or reordering rows means adjusting these indices and the one for want.
  std::memcpy(rows[1].q, dart, sizeof dart);
  std::memcpy(rows[2].q, dart, sizeof dart);
  std::memcpy(rows[3].q, square, sizeof square);
  rows[6].want = 0;  // the product 1e-8 is within the bound
  for (const Row& row : rows) {
    double c[2][3] = {{7, 7, 7}, {7, 7, 7}};
    EXPECT_EQ(kvriGetAffineTransform(row.r, row.q, c), row.want) << row.what;
    if (row.want) {
      EXPECT_EQ(c[0][0], 7) << row.what;
    }
  }
  double c[2][3];
  EXPECT_EQ(kvriGetAffineTransform(kRect, nullptr, c), -8);
  // The rectangle is bad as well, so -8 shows that the null output is checked before it.
  EXPECT_EQ(kvriGetAffineTransform(KvriRect{-1, 0, 0, 0}, square, nullptr), -8);
}

TEST(GetAffineTransform, ModesAreInverseAndKeepOrientation) {
  const double q[4][2] = {{3, 1}, {11, 4}, {9, 12}, {1, 9}};
  // The same parallelogram with vertices 0 and 1, and 2 and 3, swapped. This reverses its turn:
  // the cross product of its first two edges goes from 70 to -70, and the orientation from 1 to 0.
  const double mirrored[4][2] = {{11, 4}, {3, 1}, {1, 9}, {9, 12}};
  for (const auto* quad : {&q, &mirrored}) {
    double back[2][3], fwd[2][3];
    int o0, o1;
    // The numbers are the inclusive corners of kRect. Mode 0 gives the map from the quadrangle to
    // the rectangle and mode 1 the one from the rectangle to the quadrangle, so applying fwd and
    // then back must return each point.
    kvr::ownpi_GetAffineTransform(2, 3, 11, 22, *quad, back, &o0, 0);
    kvr::ownpi_GetAffineTransform(2, 3, 11, 22, *quad, fwd, &o1, 1);
    EXPECT_EQ(o0, quad == &q ? 1 : 0);
    EXPECT_EQ(o1, o0);
    for (double x : {2.0, 11.0, 5.5})
      for (double y : {3.0, 22.0, 7.25}) {
        const double u = fwd[0][0] * x + fwd[0][1] * y + fwd[0][2], v = fwd[1][0] * x + fwd[1][1] * y + fwd[1][2];
        EXPECT_NEAR(back[0][0] * u + back[0][1] * v + back[0][2], x, 1e-12);
        EXPECT_NEAR(back[1][0] * u + back[1][1] * v + back[1][2], y, 1e-12);
      }
  }
}

TEST(GetAffineTransformQ, WorkedMaps) {
  const double t[4][2] = {{1, 2}, {11, 3}, {12, 13}, {2, 12}};
  const double s[4][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const double sr[4][2] = {{0, 10}, {10, 10}, {10, 0}, {0, 0}};  // S listed in reverse order
  double c[2][3];
  int o;
  // The result carries the second quadrangle onto the first: (10, 0) goes to 10 + 1 = 11 and 1 + 2
  // = 3, vertex 1 of t.
  kvr::ownpi_GetAffineTransformQ(t, s, c, &o);
  const double want[2][3] = {{1, 0.1, 1}, {0.1, 1, 2}};
  for (int r = 0; r < 2; ++r)
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(c[r][k], want[r][k], 1e-14);
  EXPECT_EQ(o, 1);
  // Only the order of the source vertices differs from the first call, and that alone turns the
  // orientation to 0.
  kvr::ownpi_GetAffineTransformQ(t, sr, c, &o);
  const double wantr[2][3] = {{1, -0.1, 2}, {0.1, -1, 12}};
  for (int r = 0; r < 2; ++r)
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(c[r][k], wantr[r][k], 1e-14);
  EXPECT_EQ(o, 0);
  // Vertex 2 maps exactly.
  EXPECT_EQ(c[0][0] * sr[2][0] + c[0][1] * sr[2][1] + c[0][2], t[2][0]);
}

}  // namespace
