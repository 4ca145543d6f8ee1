// tests/kvri/geometry/WarpBilinearQuad_test.cpp: the bilinear quadrangle warp: check order and
// the nothing-to-do rules, the rectangle, forward and general paths against the closed form of
// the correspondence through the unit square, the plain and clipping tables, the smoothing
// gating, the quadrangle kernels on points that are not numbers and their clip test on the float
// point, guard pages under every rounding mode, allocation failures, pinned results.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "kvri/geometry/bilinear.h"
#include "kvri/geometry/bilinear_support.h"
#include "support/alloc_fail.h"
#include "support/fpu.h"

namespace {

using namespace kvrtest;

// The correspondence in closed form: the destination point's (u, v) on dstQuad by Newton, then
// srcQuad's point at (u, v).
bool source_of(const double (&srcQuad)[4][2], const double (&dstQuad)[4][2], ld x, ld y, Pt& s) {
  const Bilin D(0, 0, 1, 1, dstQuad), S(0, 0, 1, 1, srcQuad);
  Pt uv;
  if (!D.inverse(x, y, uv)) return false;
  s = S.at(uv.x, uv.y);
  return true;
}

TEST(WarpBilinearQuad, CheckOrder) {
  const StatusRow rows[] = {
      {"null source quadrangle before a bad size", with([](Call& c) { c.nullMap = true; c.srcSize.width = 0; }), -8},
      {"null destination quadrangle", with([](Call& c) { c.nullMap2 = true; }), -8},
      {"size before step", with([](Call& c) { c.srcRoi.y = -1; c.dstStep = -1; }), -6},
      {"step before method", with([](Call& c) { c.dstStep = -1; c.interpolation = 0; }), -14},
      {"method 3", with([](Call& c) { c.interpolation = 3; }), -22},
      {"method 8 with the smooth flag", with([](Call& c) { c.interpolation = 8 | kvrInterSmoothEdge; }), -22},
      {"method before a null plane", with([](Call& c) { c.interpolation = 3; c.nullPlane = 3; }), -22},
      {"null destination plane", with([](Call& c) { c.nullPlane = 4; }), -8},
      {"degenerate source", with([](Call& c) { set4(c.srcQuad, {0, 0, 10, 0, 20, 0, 0, 10}); }), -58},
      {"non-convex destination", with([](Call& c) { set4(c.dstQuad, {5, 5, 15, 5, 7, 7, 5, 15}); }), -58},
      {"bad quadrangle before the origin outside", with([](Call& c) { c.srcRoi.x = 50; c.dstQuad[2][0] = 5; c.dstQuad[2][1] = 5; }), -58},
      {"origin outside", with([](Call& c) { c.srcRoi.x = 50; }), 0},
      {"source quadrangle right of the source box", with([](Call& c) { c.srcRoi = KvriRect{0, 0, 8, 40}; set4(c.srcQuad, {9, 0, 20, 0, 20, 10, 9, 10}); }), 1},
      {"source quadrangle below the source box", with([](Call& c) { c.srcRoi = KvriRect{0, 20, 50, 20}; set4(c.srcQuad, {0, 40, 10, 40, 10, 50, 0, 50}); }), 1},
      {"destination quadrangle outside dstRoi", with([](Call& c) { c.dstRoi = KvriRect{30, 30, 5, 5}; }), 1},
      {"destination quadrangle between pixel centres", with([](Call& c) { set4(c.dstQuad, {10.1, 10.1, 10.9, 10.2, 10.8, 10.9, 10.2, 10.8}); }), 1},
      {"upright rectangle between pixel centres", with([](Call& c) { set4(c.dstQuad, {10.2, 10.2, 10.8, 10.2, 10.8, 12.5, 10.2, 12.5}); }), 1},
      // Its bound reaches dstRoi (vertex 3 on column 59), its left edge at vertex 0 does not.
      {"upright rectangle left of dstRoi's last column", with([](Call& c) { set4(c.dstQuad, {59 + 5e-8, 10, 70, 10, 70, 20, 59 - 4e-8, 20}); }), 1},
  };
  std::mt19937 rng(1);
  check_statuses(kBilQuad, rows, [&](WImage& src) { fill_safe(src, rng); }, [](const Lay& l, WImage& src, WImage& dst) {
    Call mirrored;  // quadrangles of opposite turns are accepted
    set4(mirrored.dstQuad, {15, 5, 5, 5, 5, 15, 15, 15});
    EXPECT_EQ(run(kBilQuad[l.code], l, mirrored, src, dst).status, 0) << l.name;
  });
}

// The rectangle path: an upright destination rectangle, a source quadrangle inside the source
// ROI (vertex 0 at (5, 4), vertex 2 at (44, 35)): the block of pixel centres inside it is
// written, its corners take the source points of vertices 0 and 2, the smooth flag changes
// nothing. Listed from its bottom-right corner it goes the general path: the same pixels, and
// pixel (50, 60) takes vertex 0's point. Corners off the pixel centres shrink the block.
TEST(WarpBilinearQuad, RectanglePath) {
  std::mt19937 rng(2);
  for (const Lay& l : kLays) {
    WImage src(l, 50, 40);
    fill_safe(src, rng);
    struct Case {
      std::initializer_list<double> dstQuad;
      int x0, x1, y0, y1;     // the block written
      int cornerX, cornerY;   // a destination pixel that takes srcQuad's vertex 0 exactly
    };
    const Case cases[] = {
        {{10, 10, 50, 10, 50, 60, 10, 60}, 10, 50, 10, 60, 10, 10},
        {{50, 60, 10, 60, 10, 10, 50, 10}, 10, 50, 10, 60, 50, 60},
        {{10.5, 10.2, 50.7, 10.2, 50.7, 60.9, 10.5, 60.9}, 11, 50, 11, 60, -1, -1},
    };
    for (const Case& cs : cases)
      for (int flag : {0, int(kvrInterSmoothEdge)}) {
        WImage dst(l, 100, 100);
        dst.fill_byte(0xA5);
        Call k = on_whole(src, KvriRect{0, 0, 100, 100});
        set4(k.srcQuad, {5, 4, 42, 7, 44, 35, 3, 31});
        set4(k.dstQuad, cs.dstQuad);
        k.interpolation = kvrInterLinear | flag;
        const Outcome got = run(kBilQuad[l.code], l, k, src, dst);
        ASSERT_EQ(got.status, 0);
        EXPECT_EQ(got.changed, mask_of(block(cs.x0, cs.x1, cs.y0, cs.y1), 100, 100)) << l.name << " " << cs.x0;
        EXPECT_TRUE(got.alphaIntact);
        if (cs.cornerX < 0) continue;
        const int far = cs.cornerX == 10 ? 50 : 10, farY = cs.cornerY == 10 ? 60 : 10;
        for (int c = 0; c < l.used * l.planes; ++c) {
          if (l.bytes == 1) {
            EXPECT_NEAR(dst.get8(cs.cornerX, cs.cornerY, c), src.get8(5, 4, c), 0) << l.name;
            EXPECT_NEAR(dst.get8(far, farY, c), src.get8(44, 35, c), 0) << l.name;
          } else {
            EXPECT_NEAR(dst.getf(cs.cornerX, cs.cornerY, c), src.getf(5, 4, c), 1e-5) << l.name;
            EXPECT_NEAR(dst.getf(far, farY, c), src.getf(44, 35, c), 1e-5) << l.name;
          }
        }
      }
  }
}

// The rectangle path's block is rebased to its first pixel: a destination ROI that starts inside
// the rectangle, at a column the rectangle's left edge does not reach, gives the same pixels.
TEST(WarpBilinearQuad, RectanglePathRebased) {
  const Lay& l = kLays[4];
  std::mt19937 rng(3);
  WImage src(l, 50, 40), whole(l, 100, 100), part(l, 100, 100);
  src.fill_random(rng);
  whole.fill_byte(0xA5), part.fill_byte(0xA5);
  Call k = on_whole(src);
  set4(k.srcQuad, {5.5, 4, 42, 7.25, 44, 35, 3, 31.5});
  set4(k.dstQuad, {10.3, 10.6, 70.2, 10.6, 70.2, 80.1, 10.3, 80.1});
  k.interpolation = kvrInterLinear;
  k.dstRoi = KvriRect{0, 0, 100, 100};
  ASSERT_EQ(run(kBilQuad[4], l, k, src, whole).status, 0);
  k.dstRoi = KvriRect{20, 20, 30, 40};
  const Outcome got = run(kBilQuad[4], l, k, src, part);
  ASSERT_EQ(got.status, 0);
  EXPECT_EQ(got.changed, mask_of(block(20, 49, 20, 59), 100, 100));
  for (int y = 20; y < 60; ++y)
    for (int x = 20; x < 50; ++x) ASSERT_NEAR(part.getf(x, y, 0), whole.getf(x, y, 0), 1e-5) << x << "," << y;
}

// A source rectangle inside the source ROI goes the forward path; listed from its bottom-right
// corner (and the destination quadrangle with it) the general path, with the same
// correspondence. Both against the closed form; with the smooth flag the border is smoothed.
TEST(WarpBilinearQuad, ForwardAndGeneralPathsAgree) {
  std::mt19937 rng(4);
  const double dq[4][2] = {{8.13, 9.29}, {50.37, 4.21}, {55.23, 48.31}, {12.41, 52.17}};
  for (const Lay& l : {kLays[0], kLays[4], kLays[5]}) {
    WImage src(l, 50, 40);
    fill_safe(src, rng);
    for (int m : {kvrInterNearest, kvrInterLinear}) {
      WImage fwd(l, 60, 60), gen(l, 60, 60), sm(l, 60, 60);
      fwd.fill_byte(0xA5), gen.fill_byte(0xA5), sm.fill_byte(0xA5);
      Call k = on_whole(src, KvriRect{0, 0, 60, 60});
      set4(k.srcQuad, {2, 3, 40, 3, 40, 30, 2, 30});
      std::memcpy(k.dstQuad, dq, sizeof dq);
      k.interpolation = m;
      const Outcome a = run(kBilQuad[l.code], l, k, src, fwd);
      Call r = k;
      set4(r.srcQuad, {40, 30, 2, 30, 2, 3, 40, 3});
      for (int v = 0; v < 4; ++v) r.dstQuad[v][0] = dq[(v + 2) & 3][0], r.dstQuad[v][1] = dq[(v + 2) & 3][1];
      const Outcome b = run(kBilQuad[l.code], l, r, src, gen);
      k.interpolation = m | kvrInterSmoothEdge;
      const Outcome c = run(kBilQuad[l.code], l, k, src, sm);
      ASSERT_TRUE(a.status == 0 && b.status == 0 && c.status == 0);
      EXPECT_EQ(a.changed, b.changed) << l.name;
      int smoothed = 0, judged = 0;
      for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x) {
          const ld margin = inside_by(dq, x, y);
          if (margin < 0 && c.changed[size_t(y) * 60 + x]) ++smoothed;
          if (std::fabs(margin) < 1e-6L) continue;
          ASSERT_EQ(a.changed[size_t(y) * 60 + x] != 0, margin > 0) << l.name << " " << x << "," << y;
          if (margin < 0) continue;
          Pt s;
          ASSERT_TRUE(source_of(k.srcQuad, dq, x, y, s));
          for (int ch = 0; ch < l.used; ++ch) {
            if (m == kvrInterNearest) {
              const ld fx = s.x - std::floor(s.x), fy = s.y - std::floor(s.y);
              if (std::fabs(fx - 0.5L) < 1e-4L || std::fabs(fy - 0.5L) < 1e-4L) continue;
              const int sx = int(std::lround(s.x)), sy = int(std::lround(s.y));
              ASSERT_EQ(std::memcmp(fwd.at(x, y, ch), src.at(sx, sy, ch), l.bytes), 0) << l.name << " " << x << "," << y;
              ASSERT_EQ(std::memcmp(gen.at(x, y, ch), src.at(sx, sy, ch), l.bytes), 0) << l.name << " " << x << "," << y;
            } else if (l.bytes == 4) {
              ASSERT_NEAR(fwd.getf(x, y, ch), gen.getf(x, y, ch), 1e-5) << l.name << " " << x << "," << y;
            } else {
              ASSERT_NEAR(fwd.get8(x, y, ch), gen.get8(x, y, ch), 1) << l.name << " " << x << "," << y;
            }
            ++judged;
          }
        }
      EXPECT_GT(judged, 1000);
      EXPECT_GT(smoothed, 40) << l.name;
    }
  }
}

// The general path against the closed form for destination quadrangles of every case and both
// turns, from a general source quadrangle: written pixels and nearest values; vertex k of
// dstQuad (on a pixel centre) takes vertex k of srcQuad (on one too). The same quadrangle on
// both sides takes each pixel's own source pixel.
TEST(WarpBilinearQuad, GeneralPathMatchesClosedForm) {
  std::mt19937 rng(5);
  const Lay& l = kLays[4];
  WImage src(l, 50, 40);
  src.fill_random(rng);
  const double sq[4][2] = {{4, 3}, {44, 6}, {41, 36}, {2, 29}};
  const std::vector<std::vector<double>> dsts = {
      {6, 8, 52, 3, 55, 47, 11, 51},    // general
      {52, 3, 6, 8, 11, 51, 55, 47},    // general, mirrored
      {12, 5, 44, 5, 54, 41, 2, 41},    // top and bottom parallel
      {4, 9, 50, 2, 50, 47, 4, 37},     // left and right parallel
      {10, 6, 50, 10, 46, 50, 6, 46},   // parallelogram
      {4, 3, 44, 6, 41, 36, 2, 29},     // srcQuad itself
  };
  for (size_t di = 0; di < dsts.size(); ++di) {
    Call k = on_whole(src, KvriRect{0, 0, 60, 60});
    std::memcpy(k.srcQuad, sq, sizeof sq);
    std::memcpy(k.dstQuad, dsts[di].data(), sizeof k.dstQuad);
    k.interpolation = kvrInterNearest;
    WImage dst(l, 60, 60);
    dst.fill_byte(0xA5);
    const Outcome got = run(kBilQuad[4], l, k, src, dst);
    ASSERT_EQ(got.status, 0) << di;
    int judged = 0;
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 60; ++x) {
        const ld margin = inside_by(k.dstQuad, x, y);
        if (std::fabs(margin) < 1e-6L) continue;
        ASSERT_EQ(got.changed[size_t(y) * 60 + x] != 0, margin > 0) << di << " at " << x << "," << y;
        if (margin < 0) continue;
        Pt s;
        ASSERT_TRUE(source_of(k.srcQuad, k.dstQuad, x, y, s));
        if (di + 1 == dsts.size()) {
          EXPECT_NEAR(double(s.x), x, 1e-9);
          EXPECT_NEAR(double(s.y), y, 1e-9);
        }
        const ld fx = s.x - std::floor(s.x), fy = s.y - std::floor(s.y);
        if (std::fabs(fx - 0.5L) < 1e-4L || std::fabs(fy - 0.5L) < 1e-4L) continue;
        ASSERT_EQ(dst.getf(x, y, 0), src.getf(int(std::lround(s.x)), int(std::lround(s.y)), 0)) << di << " at " << x << "," << y;
        ++judged;
      }
    EXPECT_GT(judged, 800) << di;
    for (int v = 0; v < 4; ++v)
      EXPECT_EQ(dst.getf(int(k.dstQuad[v][0]), int(k.dstQuad[v][1]), 0), src.getf(int(sq[v][0]), int(sq[v][1]), 0))
          << di << " vertex " << v;
  }
}

// A source quadrangle leaving the source box goes to the clipping tables (rectangle and general
// paths): pixels whose source point has x < 0 keep their values, the others are written, and
// nothing is smoothed. A vertex exactly on the box's last column still counts as inside (the
// border is smoothed); one 1e-9 beyond does not.
TEST(WarpBilinearQuad, ClippingTablesAndSmoothingGate) {
  std::mt19937 rng(6);
  const Lay& l = kLays[0];
  WImage src(l, 50, 40);
  fill_safe(src, rng);
  for (bool rect : {false, true}) {
    Call k = on_whole(src, KvriRect{0, 0, 60, 60});
    set4(k.srcQuad, {-2, 3, 40, 5, 42, 33, 4, 30});
    if (rect) set4(k.dstQuad, {5.5, 6.5, 52.5, 6.5, 52.5, 55.5, 5.5, 55.5});
    else set4(k.dstQuad, {8.13, 9.29, 50.37, 4.21, 55.23, 48.31, 12.41, 52.17});
    k.interpolation = kvrInterNearest | kvrInterSmoothEdge;
    WImage dst(l, 60, 60);
    dst.fill_byte(0xA5);
    const Outcome got = run(kBilQuad[0], l, k, src, dst);
    ASSERT_EQ(got.status, 0);
    int kept = 0, written = 0;
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 60; ++x) {
        const ld margin = inside_by(k.dstQuad, x, y);
        if (std::fabs(margin) < 1e-6L) continue;
        Pt s;
        const bool in = margin > 0 && source_of(k.srcQuad, k.dstQuad, x, y, s);
        if (in && std::fabs(s.x) < 1e-4L) continue;
        const bool want = in && s.x >= 0;
        ASSERT_EQ(got.changed[size_t(y) * 60 + x] != 0, want) << rect << " at " << x << "," << y;
        (want ? written : kept) += in;
      }
    EXPECT_GT(kept, 5) << rect;
    EXPECT_GT(written, 1000) << rect;
  }
  // The smoothing gate on the inside flag.
  for (double nudge : {0.0, 1e-9}) {
    Call k = on_whole(src, KvriRect{0, 0, 60, 60});
    set4(k.srcQuad, {2, 3, 49 + nudge, 5, 42, 33, 4, 30});
    set4(k.dstQuad, {8.13, 9.29, 50.37, 4.21, 55.23, 48.31, 12.41, 52.17});
    k.interpolation = kvrInterNearest | kvrInterSmoothEdge;
    WImage dst(l, 60, 60);
    dst.fill_byte(0xA5);
    const Outcome got = run(kBilQuad[0], l, k, src, dst);
    ASSERT_EQ(got.status, 0);
    int outside = 0;
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 60; ++x) outside += inside_by(k.dstQuad, x, y) < -1e-6L && got.changed[size_t(y) * 60 + x];
    if (nudge == 0) EXPECT_GT(outside, 40);
    else EXPECT_EQ(outside, 0);
  }
}

// Destination rectangles that are not upright (form B, or form A in the other turn) go the
// general path and are never smoothed; the pixels of the rectangle are written all the same.
TEST(WarpBilinearQuad, RectanglesNotUprightAreNotSmoothed) {
  std::mt19937 rng(7);
  const Lay& l = kLays[2];
  WImage src(l, 50, 40);
  fill_safe(src, rng);
  for (const auto& q : {std::vector<double>{10, 10, 10, 50, 40, 50, 40, 10}, std::vector<double>{40, 10, 10, 10, 10, 50, 40, 50}})
    for (int flag : {0, int(kvrInterSmoothEdge)}) {
      Call k = on_whole(src, KvriRect{0, 0, 60, 60});
      set4(k.srcQuad, {5, 4, 42, 7, 44, 35, 3, 31});
      std::memcpy(k.dstQuad, q.data(), sizeof k.dstQuad);
      k.interpolation = kvrInterLinear | flag;
      WImage dst(l, 60, 60);
      dst.fill_byte(0xA5);
      const Outcome got = run(kBilQuad[2], l, k, src, dst);
      ASSERT_EQ(got.status, 0);
      EXPECT_EQ(got.changed, mask_of(block(10, 40, 10, 50), 60, 60)) << q[0] << " flag " << flag;
      EXPECT_TRUE(got.alphaIntact);
    }
}

// Fallbacks, a source ROI one column wide (no -57), and the work buffer on each path (-9; the row
// table not had gives +1).
TEST(WarpBilinearQuad, FallbacksAndAllocation) {
  const Lay& l = kLays[4];
  std::mt19937 rng(8);
  WImage narrow(l, 3, 20);
  narrow.fill_random(rng);
  auto pair = [&](WImage& src, int m1, int m2) {
    WImage a(l, 40, 40), b(l, 40, 40);
    a.fill_byte(0), b.fill_byte(0);
    Call k = on_whole(src, KvriRect{0, 0, 40, 40});
    set4(k.srcQuad, {0, 0, 2, 0.5, 2, 19, 0, 18});
    set4(k.dstQuad, {2, 2, 30, 3, 29, 20, 1, 22});
    k.interpolation = m1;
    const Outcome oa = run(kBilQuad[4], l, k, src, a);
    k.interpolation = m2;
    const Outcome ob = run(kBilQuad[4], l, k, src, b);
    EXPECT_TRUE(oa.status == 0 && ob.status == 0 && !none(oa.changed));
    return a.snapshot() == b.snapshot();
  };
  EXPECT_TRUE(pair(narrow, kvrInterCubic, kvrInterLinear));
  EXPECT_FALSE(pair(narrow, kvrInterNearest, kvrInterLinear));
  {
    // A source box one column wide (x 20): the rectangle path's map x = X + 10 reaches it on
    // destination column 10.
    WImage src(l, 50, 40), dst(l, 60, 60);
    dst.fill_byte(0xA5);
    Call k;
    k.srcSize = src.size();
    k.srcRoi = KvriRect{20, 0, 1, 40};
    set4(k.srcQuad, {15, 5, 25, 5, 25, 15, 15, 15});
    const Outcome got = run(kBilQuad[4], l, k, src, dst);
    EXPECT_EQ(got.status, 0);
    EXPECT_EQ(got.changed, mask_of(block(10, 10, 5, 15), 60, 60));
  }
  struct Path {
    const char* name;
    std::initializer_list<double> srcQuad, dstQuad;
    int allocations;  // before the work buffer
  };
  const Path paths[] = {
      {"rectangle", {5, 4, 42, 7, 44, 35, 3, 31}, {10, 10, 50, 10, 50, 50, 10, 50}, 0},
      {"forward", {2, 3, 40, 3, 40, 30, 2, 30}, {8, 9, 50, 4, 55, 48, 12, 52}, 1},
      {"general", {5, 4, 42, 7, 44, 35, 3, 31}, {8, 9, 50, 4, 55, 48, 12, 52}, 1},
  };
  for (const Path& p : paths)
    for (int m : kMethods) {
      WImage src(l, 50, 40), dst(l, 60, 60);
      dst.fill_byte(0xA5);
      Call k;
      k.srcSize = src.size();
      set4(k.srcQuad, p.srcQuad);
      set4(k.dstQuad, p.dstQuad);
      k.interpolation = m;
      {
        FailAllocs fail(p.allocations);
        const Outcome got = run(kBilQuad[4], l, k, src, dst);
        EXPECT_EQ(got.status, -9) << p.name;
        EXPECT_TRUE(none(got.changed)) << p.name;
      }
      if (p.allocations) {
        FailAllocs fail(0);
        const Outcome got = run(kBilQuad[4], l, k, src, dst);
        EXPECT_EQ(got.status, 1) << p.name;
        EXPECT_TRUE(none(got.changed)) << p.name;
      }
    }
}

// The quadrangle kernels: points that are not numbers (case 0 with A^2 - B < 0 for columns 6..9)
// leave their pixels unwritten, plain and clipping; the clipping kernels judge the float point: a
// point 1e-9 past X1 rounds onto it and is written, the next one is not. Guard pages at both
// ends of the source.
TEST(WarpBilinearQKernels, NaNPointsAndTheFloatClipTest) {
  const double unit[2][4] = {{0, 1, 0, 0}, {0, 0, 1, 0}};
  for (const Lay& l : kLays)
    for (int m : kMethods)
      for (GuardPage::Side side : {GuardPage::Side::End, GuardPage::Side::Start}) {
        WImage src(l, 20, 10, 0, side), dst(l, 12, 4);
        std::mt19937 rng(9);
        fill_safe(src, rng);
        std::vector<int32_t> spans;
        for (int r = 0; r < 4; ++r) spans.push_back(0), spans.push_back(9);
        std::vector<float> buf(12 * 2);
        const KernelDst kd(dst);
        void* d = kd.d;
        const int e = l.code * 3 + (m >> 1);
        // (u, v) = (10 - sqrt(5 - x), y + 3), carried through the identity.
        const double nanRecord[11] = {0, 0, 0, 0, 1, 0, 0, 1, -5, 3, 10};
        for (int clip = 0; clip < 2; ++clip) {
          dst.fill_byte(0xA5);
          const std::vector<uint8_t> before = dst.snapshot();
          if (clip)
            kvr::kBilinearQClipKernels[e](src.arg(), d, src.step(), dst.step(), 0, 3, spans.data(), unit[0], nanRecord, 0,
                                          0, buf.data(), 0, 0, 19, 9, 19, 9);
          else
            kvr::kBilinearQKernels[e](src.arg(), d, src.step(), dst.step(), 0, 3, spans.data(), unit[0], nanRecord, 0, 0,
                                      buf.data(), 19, 9);
          const std::vector<char> ch = dst.changed(before);
          for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 12; ++x)
              ASSERT_EQ(ch[size_t(y) * 12 + x] != 0, x <= 5) << l.name << " m" << m << " clip " << clip << " " << x;
          EXPECT_TRUE(dst.alpha_intact(before));
        }
        // Case 3, (u, v) = (x, y); s carries it to (x + 2 + 1e-9, y + 4); the box x 1..6, y 3..8.
        const double plainRecord[11] = {0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0};
        const double s[2][4] = {{0, 1, 0, 2 + 1e-9}, {0, 0, 1, 4}};
        dst.fill_byte(0xA5);
        const std::vector<uint8_t> before = dst.snapshot();
        kvr::kBilinearQClipKernels[e](src.arg(), d, src.step(), dst.step(), 0, 3, spans.data(), s[0], plainRecord, 3, 0,
                                      buf.data(), 1, 3, 6, 8, 19, 9);
        EXPECT_EQ(dst.changed(before), mask_of(block(0, 4, 0, 3), 12, 4)) << l.name << " m" << m;
      }
}

// Guard pages at both ends of the source, every path and table, quadrangles on every edge of the
// source image and beyond it, every rounding mode and precision; the caller's word is kept.
TEST(WarpBilinearQuad, GuardPagesEveryEdgeEveryMode) {
  const std::vector<std::vector<double>> srcQuads = {
      {0, 0, 16, 0, 16, 12, 0, 12},        // the whole image (forward path for a general dstQuad)
      {16, 12, 0, 12, 0, 0, 16, 0},        // the same from the bottom-right (general path)
      {0.3, 0, 16, 1.7, 15.2, 12, 0, 9.1}, // touching every edge
      {-3, -2, 19, 0.5, 18, 15, 1, 14},    // beyond every edge (clipping tables)
  };
  const std::vector<std::vector<double>> dstQuads = {
      {1, 2, 38, 0.5, 30, 39, 3, 33},
      {2, 3, 37, 3, 37, 35, 2, 35},  // upright: the rectangle path
  };
  std::mt19937 rng(10);
  guard_sweep(17, 13, 40, 40, rng, [&](const Lay& l, WImage& src, WImage& dst, int m) {
    for (const auto& sq : srcQuads)
      for (const auto& dq : dstQuads) {
        Call k = on_whole(src, KvriRect{0, 0, 40, 40});
        std::memcpy(k.srcQuad, sq.data(), sizeof k.srcQuad);
        std::memcpy(k.dstQuad, dq.data(), sizeof k.dstQuad);
        k.interpolation = m | kvrInterSmoothEdge;
        ASSERT_EQ(run(kBilQuad[l.code], l, k, src, dst).status, 0) << l.name;
      }
  });
}

// Every quadrangle kernel, plain and clipping, on fixed data gives the same bits on both flavours.
TEST(WarpBilinearQKernels, SameBitsOnBothFlavours) {
  const double srcQuad[4][2] = {{1.3, 0.7}, {19.2, 2.1}, {17.1, 16.6}, {0.4, 15.9}};
  const double dstQuad[4][2] = {{0.5, 0.2}, {15.5, 1.5}, {14.5, 13.5}, {1.5, 12.5}};
  double s[2][4], inv[11];
  int cc, rf, o;
  kvr::ownpi_GetBilinearTransformQ(srcQuad, dstQuad, s, inv, &cc, &rf, &o);
  std::vector<int32_t> spans;
  for (int r = 0; r < 14; ++r) spans.push_back(r % 3), spans.push_back(15 - r % 5);
  uint64_t h = 1469598103934665603ull;
  for (int clip = 0; clip < 2; ++clip)
    h = kernel_hash(h, [&](const Lay&, int e, WImage& src, WImage& dst, void* d, float* buf) {
      if (clip)
        kvr::kBilinearQClipKernels[e](src.arg(), d, src.step(), dst.step(), 0, 13, spans.data(), s[0], inv, cc, rf, buf,
                                      2, 1, 15, 14, 20, 17);
      else
        kvr::kBilinearQKernels[e](src.arg(), d, src.step(), dst.step(), 0, 13, spans.data(), s[0], inv, cc, rf, buf, 20,
                                  17);
    });
  EXPECT_EQ(h, 0xcdd914be886dbc7cull) << std::hex << h;
}

}  // namespace
