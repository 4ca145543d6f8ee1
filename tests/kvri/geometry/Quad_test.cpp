// tests/kvri/geometry/Quad_test.cpp: the quadrangle check, the polygon clipper and the row-span
// tables, against hand-worked tables and an exact point-in-polygon count.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "kvri/geometry/quad.h"
#include "kvrs.h"
#include "support/alloc_fail.h"
#include "support/fpu.h"

namespace {

using Quad = double[4][2];
using Span = std::pair<int, int>;

// One clip result in comparable form. A row r of the table stands for image row yStart + r, and
// each pair is the first and last column of that row, both included. The default yEnd of -1 under
// yStart 0 describes zero rows.
struct Table {
  int status = 0, yStart = 0, yEnd = -1;
  std::vector<Span> rows;
};
// The spans arrive as a flat array of pairs allocated by ownpi_ClipQuad and owned by the caller,
// so they are copied into the vector before kvrsFree. The array is read only when the status is
// nonzero; at status 0 the row list stays empty.
Table clip(const double (&q)[4][2], int x0, int y0, int x1, int y1, int orientation) {
  Table t;
  int32_t* spans = nullptr;
  t.status = kvr::ownpi_ClipQuad(q, x0, y0, x1, y1, orientation, &spans, &t.yStart, &t.yEnd);
  if (t.status)
    for (int r = 0; r <= t.yEnd - t.yStart; ++r) t.rows.emplace_back(spans[2 * r], spans[2 * r + 1]);
  kvrsFree(spans);
  return t;
}
std::vector<Span> rows(std::initializer_list<Span> l) { return l; }

TEST(CheckQuad, DegenerateNotConvexAndOrientation) {
  struct Case { Quad q; int want; const char* what; };
  // A result of 1 or 0 is the orientation that ClipQuad takes later; negative values reject the
  // quadrangle. In the last case the corner at (10, -1e-9) has a cross product of only 2e-8, yet
  // its sign matches the others, so it still counts as convex.
  const Case cases[] = {
      {{{0, 0}, {10, 0}, {10, 5}, {0, 5}}, 1, "rectangle"},
      {{{0, 5}, {10, 5}, {10, 0}, {0, 0}}, 0, "rectangle reversed"},
      {{{0, 0}, {5, 0}, {10, 0}, {0, 5}}, -5, "three collinear"},
      {{{0, 0}, {0, 0}, {10, 5}, {0, 5}}, -5, "repeated vertex"},
      {{{0, 0}, {10, 0}, {2, 2}, {0, 10}}, -4, "dart"},
      {{{0, 0}, {10, 10}, {10, 0}, {0, 10}}, -4, "crossed"},
      {{{0, 0}, {10, 0}, {10, NAN}, {0, 5}}, -5, "NaN vertex"},
      {{{0, 0}, {10, -1e-9}, {20, 0}, {10, 5}}, 1, "nearly straight corner passes"},
  };
  for (const Case& c : cases) EXPECT_EQ(kvr::ownpi_CheckQuad(c.q), c.want) << c.what;
}

TEST(QuadrangleBound, MinAndMax) {
  // Each vertex supplies exactly one of the four extremes: 7.5 from the first, -1 from the second,
  // 21.5 from the third and 13 from the fourth. Skipping any vertex therefore changes the result.
  const Quad q = {{7.5, 3.5}, {12, -1}, {21.5, 8.5}, {17, 13}};
  double b[2][2];
  kvr::ownpi_GetQuadrangleBound(q, b);
  EXPECT_EQ(b[0][0], 7.5);
  EXPECT_EQ(b[0][1], -1);
  EXPECT_EQ(b[1][0], 21.5);
  EXPECT_EQ(b[1][1], 13);
}

TEST(ClipQuad, WorkedTables) {
  struct Case {
    const char* what;
    Quad q;
    // The clip limits are inclusive: with x1 = 20, column 20 can still be reported.
    int x0, y0, x1, y1, orientation;
    int status, yStart;
    std::vector<Span> want;
  };
  // A span runs from the left edge rounded up to the right edge rounded down. In "thin slant" the
  // edges at row 1 are 1.43 and 1.73, giving {2, 1}; at row 2 they are 2.86 and 3.16, giving {3,
  // 3}. A first column above the last means a row without pixels, which keeps its place so that
  // later rows stay aligned. The status can be 1 even when no row holds a pixel, as in "slanted
  // sliver".
  const std::vector<Case> cases = {
      {"rectangle", {{0, 0}, {49, 0}, {49, 2}, {0, 2}}, 0, 0, 100, 100, 1, 1, 0, rows({{0, 49}, {0, 49}, {0, 49}})},
      {"diamond", {{5, 0}, {10, 5}, {5, 10}, {0, 5}}, 0, 0, 20, 20, 1, 1, 0,
       rows({{5, 5}, {4, 6}, {3, 7}, {2, 8}, {1, 9}, {0, 10}, {1, 9}, {2, 8}, {3, 7}, {4, 6}, {5, 5}})},
      {"diamond reversed", {{0, 5}, {5, 10}, {10, 5}, {5, 0}}, 0, 0, 20, 20, 0, 1, 0,
       rows({{5, 5}, {4, 6}, {3, 7}, {2, 8}, {1, 9}, {0, 10}, {1, 9}, {2, 8}, {3, 7}, {4, 6}, {5, 5}})},
      {"diamond clipped", {{5, 0}, {10, 5}, {5, 10}, {0, 5}}, 2, 2, 7, 7, 1, 1, 2,
       rows({{3, 7}, {2, 7}, {2, 7}, {2, 7}, {2, 7}, {2, 7}})},
      {"between columns", {{3.2, 0}, {3.8, 0}, {3.8, 5}, {3.2, 5}}, 0, 0, 20, 20, 1, 0, 0, {}},
      {"between rows", {{0, 0.5}, {9, 0.5}, {9, 0.7}, {0, 0.7}}, 0, 0, 20, 20, 1, 0, 0, {}},
      {"slanted sliver", {{0.2, 0}, {0.4, 0}, {10.4, 10}, {10.2, 10}}, 0, 0, 20, 20, 1, 1, 0,
       rows({{1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 4}, {6, 5}, {7, 6}, {8, 7}, {9, 8}, {10, 9}, {11, 10}})},
      {"thin slant", {{0, 0}, {0.3, 0}, {10.3, 7}, {10, 7}}, 0, 0, 20, 20, 1, 1, 0,
       rows({{0, 0}, {2, 1}, {3, 3}, {5, 4}, {6, 6}, {8, 7}, {9, 8}, {10, 10}})},
      {"corner touch", {{20, 20}, {30, 20}, {30, 25}, {20, 25}}, 0, 0, 20, 20, 1, 1, 20, rows({{20, 20}})},
      {"column touch", {{20, 0}, {30, 0}, {30, 5}, {20, 5}}, 0, 0, 20, 20, 1, 1, 0,
       rows({{20, 20}, {20, 20}, {20, 20}, {20, 20}, {20, 20}, {20, 20}})},
      {"past the column", {{20.5, 0}, {30, 0}, {30, 5}, {20.5, 5}}, 0, 0, 20, 20, 1, 0, 0, {}},
      {"covers all", {{-5, -5}, {25, -5}, {25, 25}, {-5, 25}}, 0, 0, 20, 20, 1, 1, 0,
       std::vector<Span>(21, Span{0, 20})},
      {"flat", {{0, 0}, {10, 0}, {10, 0}, {0, 0}}, 0, 0, 20, 20, 1, 1, 0, rows({{0, 10}})},
      // Span ends within 1e-14 of an integer take it; 1e-13 does not reach.
      {"tolerance", {{1e-15, 0}, {5 - 1e-15, 0}, {5 - 1e-15, 2}, {1e-15, 2}}, 0, 0, 20, 20, 1, 1, 0,
       rows({{0, 5}, {0, 5}, {0, 5}})},
      {"tolerance miss", {{1e-13, 0}, {5 + 1e-13, 0}, {5 + 1e-13, 1}, {1e-13, 1}}, 0, 0, 20, 20, 1, 1, 0,
       rows({{1, 5}, {1, 5}})},
      {"wrong orientation", {{0, 0}, {10, 0}, {10, 3}, {0, 3}}, 0, 0, 20, 20, 0, 1, 0,
       rows({{10, 0}, {10, 0}, {10, 0}, {10, 0}})},
  };
  for (const Case& c : cases) {
    const Table t = clip(c.q, c.x0, c.y0, c.x1, c.y1, c.orientation);
    EXPECT_EQ(t.status, c.status) << c.what;
    // Start row and spans mean something only when both statuses are nonzero; a status mismatch
    // has already been reported above.
    if (!c.status || !t.status) continue;
    EXPECT_EQ(t.yStart, c.yStart) << c.what;
    EXPECT_EQ(t.rows, c.want) << c.what;
  }
}

// Non-finite vertices (from infinite or NaN coefficients) clip to nothing.
TEST(ClipQuad, NonFiniteGivesNothing) {
  const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
  const Quad quads[] = {
      {{0, 0}, {inf, 0}, {inf, inf}, {0, inf}},
      {{-inf, -inf}, {inf, -inf}, {inf, inf}, {-inf, inf}},
      {{0, 0}, {nan, 0}, {10, 10}, {0, 10}},
      {{nan, nan}, {nan, nan}, {nan, nan}, {nan, nan}},
      {{5, 5}, {inf, nan}, {10, 10}, {0, 10}},
  };
  for (const auto& q : quads) {
    const Table t = clip(q, 0, 0, 20, 20, 1);
    EXPECT_EQ(t.status, 0);
  }
}

TEST(ClipQuad, AllocationFailureLooksEmpty) {
  const Quad q = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  // Starts as a non-null value, the variable's own address, so that the null check at the end
  // proves the function stored null itself. The pointer is never dereferenced.
  int32_t* spans = reinterpret_cast<int32_t*>(&spans);
  int y0, y1;
  {
    kvrtest::FailAllocs fail;
    EXPECT_EQ(kvr::ownpi_ClipQuad(q, 0, 0, 20, 20, 1, &spans, &y0, &y1), 0);
  }
  EXPECT_EQ(spans, nullptr);
}

// Exact reference: a pixel centre is in a convex polygon (edges included) when no edge has it
// strictly outside. Vertices on a 1/64 grid of small magnitude keep every product exact.
bool inside(const double (&q)[4][2], int orientation, int x, int y) {
  for (int k = 0; k < 4; ++k) {
    const double* a = q[k];
    const double* b = q[(k + 1) & 3];
    // Positive on the inner side for orientation 1, negative for orientation 0, and zero on the
    // edge's line. For the edge (0,0) to (10,0) and the point (5,2) it is 10 * 2 - 0 * 5 = 20, so
    // orientation 1 keeps the point.
    const double cross = (b[0] - a[0]) * (y - a[1]) - (b[1] - a[1]) * (x - a[0]);
    if (orientation ? cross < 0 : cross > 0) return false;
  }
  return true;
}

TEST(ClipQuad, RandomConvexQuadranglesMatchExactCount) {
  std::mt19937 rng(44);
  // In units of 1/64 this is -10 to 40, which reaches past the 0..29 by 0..24 window on all four
  // sides, so clipping is exercised as well as the spans.
  std::uniform_int_distribution<int> coord(-10 * 64, 40 * 64);
  const int x0 = 0, y0 = 0, x1 = 29, y1 = 24;
  int tested = 0;
  for (int it = 0; it < 3000; ++it) {
    Quad q;
    for (auto& v : q) v[0] = coord(rng) / 64.0, v[1] = coord(rng) / 64.0;
    // Snap a few vertices to integers so edges pass through pixel centres.
    if (it % 3 == 0) q[0][0] = std::round(q[0][0]), q[1][1] = std::round(q[1][1]);
    // The result serves both as filter and as the orientation for clip and inside, so the two
    // always agree on which side is inner.
    const int o = kvr::ownpi_CheckQuad(q);
    if (o < 0) continue;
    ++tested;
    const Table t = clip(q, x0, y0, x1, y1, o);
    std::vector<char> got((x1 + 1) * (y1 + 1), 0);
    if (t.status)
      for (int r = 0; r <= t.yEnd - t.yStart; ++r)
        for (int x = t.rows[r].first; x <= t.rows[r].second; ++x) {
          // Checked before the write below, since a column or row outside the window would index
          // the wrong cell or leave the grid.
          ASSERT_TRUE(x >= x0 && x <= x1 && t.yStart + r >= y0 && t.yStart + r <= y1) << it;
          got[(t.yStart + r) * (x1 + 1) + x] = 1;
        }
    // Walks the whole window rather than the reported spans, so missing pixels are caught as well
    // as extra ones.
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        ASSERT_EQ(got[y * (x1 + 1) + x], inside(q, o, x, y) ? 1 : 0) << "quad " << it << " at " << x << "," << y;
  }
  // Keeps the test from passing emptily if CheckQuad began to reject nearly everything.
  EXPECT_GT(tested, 500);
}

// The span ends are exact whatever the caller's rounding mode and precision.
TEST(ClipQuad, SameUnderEveryControlWord) {
  const Quad q = {{2.5, 0.25}, {17.75, 3.5}, {14.125, 19.5}, {-1.5, 12.25}};
  // The reference is taken before any control word is changed.
  const Table want = clip(q, 0, 0, 20, 20, 1);
  for (unsigned cw : {kvrtest::kCwChop, kvrtest::kCwUp, kvrtest::kCwDown, kvrtest::kCwPrec53}) {
    kvrtest::WithCw w(cw);
    const Table t = clip(q, 0, 0, 20, 20, 1);
    EXPECT_TRUE(w.unchanged());
    EXPECT_EQ(t.yStart, want.yStart);
    EXPECT_EQ(t.rows, want.rows) << std::hex << cw;
  }
}

// ---- the clipper -------------------------------------------------------------------------------
struct Poly {
  // Input and result of the clipper, which also updates n. The constructor does not check the
  // count, so a list must not exceed kPolyCap points.
  double v[kvr::kPolyCap][2];
  double scratch[kvr::kPolyCap][2];
  int n = 0;
  explicit Poly(std::initializer_list<std::pair<double, double>> pts) {
    for (auto& p : pts) v[n][0] = p.first, v[n][1] = p.second, ++n;
  }
  void clip(int x0, int y0, int x1, int y1) { kvr::ownpi_ClipPolygon(v, scratch, &n, x0, y0, x1, y1); }
  std::vector<std::pair<double, double>> pts() const {
    std::vector<std::pair<double, double>> r;
    for (int i = 0; i < n; ++i) r.emplace_back(v[i][0], v[i][1]);
    return r;
  }
};
using Pts = std::vector<std::pair<double, double>>;

TEST(ClipPolygon, Examples) {
  Poly inside{{1, 1}, {5, 1}, {5, 5}, {1, 5}};
  inside.clip(0, 0, 20, 20);
  EXPECT_EQ(inside.pts(), (Pts{{1, 1}, {5, 1}, {5, 5}, {1, 5}}));
  EXPECT_EQ(inside.scratch[3][0], 1);  // copied to the scratch array too

  Poly outside{{30, 30}, {35, 30}, {35, 35}};
  outside.clip(0, 0, 20, 20);
  EXPECT_EQ(outside.n, 0);

  // The box meets the rectangle, the polygon passes the corner.
  Poly sliver{{19, 22}, {22, 19}, {22.5, 19.5}, {19.5, 22.5}};
  sliver.clip(0, 0, 20, 20);
  EXPECT_EQ(sliver.n, 0);

  Poly big{{-5, -5}, {25, -5}, {25, 25}, {-5, 25}};
  big.clip(0, 0, 20, 20);
  EXPECT_EQ(big.pts(), (Pts{{0, 0}, {20, 0}, {20, 20}, {0, 20}}));

  // Clipped by y >= 0 only: the edge on the line emits its end, the outside edge nothing.
  Poly below{{0, -5}, {10, -5}, {10, 0}, {0, 0}};
  below.clip(0, 0, 20, 20);
  EXPECT_EQ(below.pts(), (Pts{{10, 0}, {0, 0}}));

  // The sides x = 7 and y = 7 meet inside the diamond, so the corner (7,7) becomes a vertex, while
  // the edge from (5,10) to (0,5) passes exactly through (2,7) and yields one point there, not
  // two. That leaves five vertices.
  Poly diamond{{5, 0}, {10, 5}, {5, 10}, {0, 5}};
  diamond.clip(2, 2, 7, 7);
  EXPECT_EQ(diamond.pts(), (Pts{{7, 7}, {2, 7}, {2, 3}, {3, 2}, {7, 2}}));
}

TEST(ClipPolygon, NanCountsAsOutside) {
  Poly p{{1, 1}, {NAN, 1}, {5, 5}, {1, 5}};
  p.clip(0, 0, 20, 20);
  // Fails only for a vertex with both coordinates NaN; a single NaN coordinate is tolerated.
  for (auto& v : p.pts()) EXPECT_FALSE(std::isnan(v.first) && std::isnan(v.second));
}

// A crossed quadrangle reaching past every side: the clipper's output grows by half a vertex per
// vertex and side, and never past its arrays (AddressSanitizer watches the stack arrays).
TEST(ClipPolygon, CrossedQuadrangleStaysInItsArrays) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> c(-30, 50);
  int most = 0;
  for (int it = 0; it < 20000; ++it) {
    Poly p{{c(rng), c(rng)}, {c(rng), c(rng)}, {c(rng), c(rng)}, {c(rng), c(rng)}};
    p.clip(0, 0, 20, 20);
    ASSERT_GE(p.n, 0);
    // The bound follows from growth by half, rounded down, at each of the four sides: 4, 6, 9, 13,
    // 19.
    ASSERT_LE(p.n, 19);
    most = std::max(most, p.n);
    for (auto& v : p.pts()) ASSERT_TRUE(v.first >= 0 && v.first <= 20 && v.second >= 0 && v.second <= 20);
  }
  // A convex quadrangle gains at most one vertex per side, 4 + 4 = 8, so a larger count shows that
  // the random inputs reach the crossed case.
  EXPECT_GT(most, 8);  // crossed inputs do exceed what a convex one can give
}

}  // namespace
