// tests/kvri/geometry/WarpPerspective_test.cpp: the perspective warps forward, backward and by
// quadrangles: check orders, the refusal of folded maps, one-pixel destination rectangles of
// the backward warp, written pixels and values against a per-pixel long double evaluation, the
// quadrangle paths, guard pages under every rounding mode, pinned results.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "kvri/geometry/warp.h"
#include "kvri/geometry/warp_support.h"
#include "support/fpu.h"

namespace {

using namespace kvrtest;

const CoeffWarp kFwd[8] = {
    coeff_warp<Kvr8u>(kvriWarpPerspective_8u_C1R),    coeff_warp<Kvr8u>(kvriWarpPerspective_8u_C3R),
    coeff_warp<Kvr8u>(kvriWarpPerspective_8u_AC4R),   coeff_warp_p3<Kvr8u>(kvriWarpPerspective_8u_P3R),
    coeff_warp<Kvr32f>(kvriWarpPerspective_32f_C1R),  coeff_warp<Kvr32f>(kvriWarpPerspective_32f_C3R),
    coeff_warp<Kvr32f>(kvriWarpPerspective_32f_AC4R), coeff_warp_p3<Kvr32f>(kvriWarpPerspective_32f_P3R),
};
const CoeffWarp kBack[8] = {
    coeff_warp<Kvr8u>(kvriWarpPerspectiveBack_8u_C1R),    coeff_warp<Kvr8u>(kvriWarpPerspectiveBack_8u_C3R),
    coeff_warp<Kvr8u>(kvriWarpPerspectiveBack_8u_AC4R),   coeff_warp_p3<Kvr8u>(kvriWarpPerspectiveBack_8u_P3R),
    coeff_warp<Kvr32f>(kvriWarpPerspectiveBack_32f_C1R),  coeff_warp<Kvr32f>(kvriWarpPerspectiveBack_32f_C3R),
    coeff_warp<Kvr32f>(kvriWarpPerspectiveBack_32f_AC4R), coeff_warp_p3<Kvr32f>(kvriWarpPerspectiveBack_32f_P3R),
};
const QuadWarp kQuadP[8] = {
    quad_warp<Kvr8u>(kvriWarpPerspectiveQuad_8u_C1R),    quad_warp<Kvr8u>(kvriWarpPerspectiveQuad_8u_C3R),
    quad_warp<Kvr8u>(kvriWarpPerspectiveQuad_8u_AC4R),   quad_warp_p3<Kvr8u>(kvriWarpPerspectiveQuad_8u_P3R),
    quad_warp<Kvr32f>(kvriWarpPerspectiveQuad_32f_C1R),  quad_warp<Kvr32f>(kvriWarpPerspectiveQuad_32f_C3R),
    quad_warp<Kvr32f>(kvriWarpPerspectiveQuad_32f_AC4R), quad_warp_p3<Kvr32f>(kvriWarpPerspectiveQuad_32f_P3R),
};
void set3(double (&c)[3][3], std::initializer_list<double> v) {
  auto it = v.begin();
  for (auto& r : c)
    for (double& x : r) x = *it++;
}
// A moderate keystone from source to destination, and its adjugate (destination to source).
const std::initializer_list<double> kKey = {1.05, 0.08, 2, -0.03, 0.97, 3, 2e-3, 1e-3, 1};
void adjugate(const double (&m)[3][3], double (&a)[3][3]) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      const int r0 = (j + 1) % 3, r1 = (j + 2) % 3, c0 = (i + 1) % 3, c1 = (i + 2) % 3;
      a[i][j] = double((long double)m[r0][c0] * m[r1][c1] - (long double)m[r0][c1] * m[r1][c0]);
    }
}
void map(const double (&c)[3][3], long double x, long double y, long double& u, long double& v) {
  const long double w = c[2][0] * x + c[2][1] * y + c[2][2];
  u = (c[0][0] * x + c[0][1] * y + c[0][2]) / w;
  v = (c[1][0] * x + c[1][1] * y + c[1][2]) / w;
}

TEST(WarpPerspective, CheckOrders) {
  struct Row {
    const char* what;
    Call call;
    KvrStatus fwd, back;
  };
  const Row rows[] = {
      {"null source before a zero step", with([](Call& c) { c.nullSrc = true; c.srcStep = -1; }), -8, -8},
      {"null coefficients", with([](Call& c) { c.nullMap = true; }), -8, -8},
      {"size before step", with([](Call& c) { c.srcRoi.width = 0; c.srcStep = -1; }), -6, -6},
      {"step before method", with([](Call& c) { c.dstStep = -1; c.interpolation = 3; }), -14, -14},
      {"method 3", with([](Call& c) { c.interpolation = 3; }), -22, -22},
      {"method before a null plane", with([](Call& c) { c.interpolation = 0; c.nullPlane = 4; }), -22, -22},
      {"c22 = 0", with([](Call& c) { c.c[2][2] = 0; }), -56, -56},
      {"c22 NaN", with([](Call& c) { c.c[2][2] = std::nan(""); }), -56, -56},
      {"det NaN", with([](Call& c) { c.c[0][1] = std::nan(""); }), -56, -56},
      {"|det| 1e-7", with([](Call& c) { c.c[0][0] = 1e-7; }), -56, -56},
      {"singular before the origin outside", with([](Call& c) { c.c[2][2] = 1e-8; c.srcRoi.x = 50; }), -56, -56},
      {"origin outside", with([](Call& c) { c.srcRoi.y = 40; }), 0, 0},
      {"origin outside before a fold", with([](Call& c) { c.srcRoi.x = 50; c.c[2][0] = -0.05; }), 0, 0},
      // The denominator 1 - 0.05 x changes sign at x = 20, inside both the source and dstRoi.
      {"folded map", with([](Call& c) { c.c[2][0] = -0.05; }), -56, -56},
      {"denominator zero on a corner", with([](Call& c) {
         c.c[2][0] = -1.0 / 32;  // zero at x = 32, the last column of both rectangles
         c.srcRoi.width = 33;
         c.dstRoi.width = 33;
       }), -56, -56},
      {"one source column", with([](Call& c) { c.srcRoi.x = 49; }), -57, 0},
      {"misses dstRoi", with([](Call& c) { c.c[0][2] = 100; c.c[1][2] = 100; }), 1, 1},
  };
  std::mt19937 rng(1);
  for (const Lay& l : kLays) {
    WImage src(l, 50, 40), dst(l, 60, 60);
    src.fill_random(rng);
    for (const Row& r : rows) {
      if (r.call.nullPlane >= 0 && l.planes != 3) continue;
      for (int dir = 0; dir < 2; ++dir) {
        const KvrStatus want = dir ? r.back : r.fwd;
        dst.fill_byte(0xA5);
        const Outcome got = run(dir ? kBack[l.code] : kFwd[l.code], l, r.call, src, dst);
        EXPECT_EQ(got.status, want) << l.name << (dir ? " back: " : " forward: ") << r.what;
        if (want != 0 || r.call.srcRoi.x != 49) {
          EXPECT_TRUE(none(got.changed)) << l.name << ": " << r.what;
        }
      }
    }
    // The backward map is tested over dstRoi: a fold outside it is no fold.
    Call k;
    k.c[2][0] = -0.05;
    k.dstRoi = KvriRect{0, 0, 15, 40};
    EXPECT_EQ(run(kBack[l.code], l, k, src, dst).status, 0) << l.name;
  }
}

TEST(WarpPerspective, QuadCheckOrder) {
  const StatusRow rows[] = {
      {"null source quadrangle", with([](Call& c) { c.nullMap = true; c.srcSize.width = 0; }), -8},
      {"null destination quadrangle", with([](Call& c) { c.nullMap2 = true; }), -8},
      {"method", with([](Call& c) { c.interpolation = 8; set4(c.dstQuad, {0, 0, 1, 1, 2, 2, 3, 3}); }), -22},
      {"non-convex destination", with([](Call& c) { set4(c.dstQuad, {5, 5, 15, 5, 7, 7, 5, 15}); }), -58},
      {"degenerate source", with([](Call& c) { set4(c.srcQuad, {0, 0, 10, 0, 20, 0, 0, 10}); }), -58},
      {"bad quadrangle before the origin outside", with([](Call& c) { c.srcQuad[2][0] = c.srcQuad[2][1] = 1; c.srcRoi.x = 50; }), -58},
      {"origin outside", with([](Call& c) { c.srcRoi.x = 50; }), 0},
      {"source quadrangle outside the source rectangle", with([](Call& c) { c.srcRoi = KvriRect{20, 20, 10, 10}; }), 1},
      {"misses dstRoi", with([](Call& c) { c.dstRoi = KvriRect{30, 30, 5, 5}; }), 1},
  };
  std::mt19937 rng(2);
  check_statuses(kQuadP, rows, [&](WImage& src) { src.fill_random(rng); }, [](const Lay& l, WImage& src, WImage& dst) {
    Call mirrored;  // a destination quadrangle of the opposite turn is accepted
    set4(mirrored.dstQuad, {15, 5, 5, 5, 5, 15, 15, 15});
    EXPECT_EQ(run(kQuadP[l.code], l, mirrored, src, dst).status, 0) << l.name;
  });
}

// Identity coefficients (and the identity scaled by 2, whose reciprocals are exact) copy the
// source ROI exactly with every kernel, forward and backward.
TEST(WarpPerspective, IdentityCopiesExactly) {
  std::mt19937 rng(3);
  for (const Lay& l : kLays)
    for (int m : kMethods)
      for (double scale : {1.0, 2.0})
        for (int dir = 0; dir < 2; ++dir) {
          WImage src(l, 23, 14), dst(l, 23, 14);
          fill_under(src, rng, 100);  // never the fill byte 0xA5
          dst.fill_byte(0xA5);
          Call k;
          k.srcSize = src.size();
          k.srcRoi = KvriRect{2, 1, 19, 12};
          k.dstRoi = k.srcRoi;
          set3(k.c, {scale, 0, 0, 0, scale, 0, 0, 0, scale});
          k.interpolation = m;
          const std::vector<uint8_t> before = dst.snapshot();
          const Outcome got = run(dir ? kBack[l.code] : kFwd[l.code], l, k, src, dst);
          ASSERT_EQ(got.status, 0);
          EXPECT_EQ(got.changed, mask_of(block(2, 20, 1, 12), 23, 14)) << l.name;
          for (int y = 1; y <= 12; ++y)
            for (int x = 2; x <= 20; ++x)
              for (int c = 0; c < l.used * l.planes; ++c)
                ASSERT_EQ(std::memcmp(dst.at(x, y, c), src.at(x, y, c), l.bytes), 0)
                    << l.name << " m" << m << " scale " << scale << " dir " << dir << " at " << x << "," << y;
          EXPECT_TRUE(got.alphaIntact);
        }
}

// Against a per-pixel long double evaluation: written pixels (away from the source border),
// nearest values (away from .5 ties) and linear 32f values.
TEST(WarpPerspective, MatchesPerPixelEvaluation) {
  std::mt19937 rng(4);
  std::uniform_real_distribution<double> jitter(-1, 1);
  int judged = 0;
  for (int it = 0; it < 40; ++it) {
    double f[3][3];
    set3(f, kKey);
    for (auto& r : f)
      for (double& x : r) x *= 1 + 0.05 * jitter(rng);
    f[2][0] = 3e-3 * jitter(rng), f[2][1] = 3e-3 * jitter(rng);
    double inv[3][3];
    adjugate(f, inv);
    for (int m : {kvrInterNearest, kvrInterLinear}) {
      const Lay& l = kLays[4];
      WImage src(l, 41, 33), dst(l, 56, 50);
      src.fill_random(rng);
      dst.fill_byte(0xA5);
      Call k;
      k.srcSize = src.size();
      k.srcRoi = KvriRect{3, 2, 35, 29};  // x 3..37, y 2..30
      k.dstRoi = KvriRect{1, 1, 54, 48};
      std::memcpy(k.c, f, sizeof f);
      k.interpolation = m;
      const bool back = it % 2;
      if (back) std::memcpy(k.c, inv, sizeof inv);
      const Outcome got = run(back ? kBack[4] : kFwd[4], l, k, src, dst);
      ASSERT_EQ(got.status, 0) << it;
      for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 56; ++x) {
          long double sx, sy;
          map(inv, x, y, sx, sy);
          const long double e = 1e-3L;
          auto near = [&](long double v, long double b) { return std::fabs(v - b) < e; };
          if (near(sx, 3) || near(sx, 37) || near(sy, 2) || near(sy, 30)) continue;
          const bool in = sx > 3 && sx < 37 && sy > 2 && sy < 30 && x >= 1 && x <= 54 && y >= 1 && y <= 48;
          ASSERT_EQ(got.changed[size_t(y) * 56 + x] != 0, in) << it << " at " << x << "," << y;
          if (!in) continue;
          ++judged;
          const float v = dst.getf(x, y, 0);
          if (m == kvrInterNearest) {
            if (near(sx - std::floor(sx), 0.5L) || near(sy - std::floor(sy), 0.5L)) continue;
            ASSERT_EQ(v, src.getf(int(std::lround(sx)), int(std::lround(sy)), 0)) << it << " at " << x << "," << y;
          } else {
            const int ix = int(std::floor(sx)), iy = int(std::floor(sy));
            const long double wx = sx - ix, wy = sy - iy;
            const long double t = src.getf(ix, iy, 0) + (src.getf(ix + 1, iy, 0) - src.getf(ix, iy, 0)) * wx;
            const long double b = src.getf(ix, iy + 1, 0) + (src.getf(ix + 1, iy + 1, 0) - src.getf(ix, iy + 1, 0)) * wx;
            ASSERT_NEAR(v, double(t + (b - t) * wy), 1e-4) << it << " at " << x << "," << y;
          }
        }
    }
  }
  EXPECT_GT(judged, 20000);
}

// A backward warp of a destination rectangle one pixel wide or high writes the pixels whose
// source point lies in the source rectangle (their map has no quadrangle of the rectangle's
// corners), and nothing else; the values are those of the full-size call within the rounding of
// single-precision coordinates.
TEST(WarpPerspective, BackOnePixelWideOrHigh) {
  double inv[3][3], f[3][3];
  set3(f, kKey);
  adjugate(f, inv);
  std::mt19937 rng(5);
  for (const Lay& l : kLays) {
    WImage src(l, 41, 33);
    fill_under(src, rng, 100);
    for (KvriRect r : {KvriRect{20, 0, 1, 50}, KvriRect{0, 17, 56, 1}, KvriRect{30, 20, 1, 1}}) {
      WImage dst(l, 56, 50);
      dst.fill_byte(0xA5);
      Call k;
      k.srcSize = src.size();
      k.srcRoi = KvriRect{3, 2, 35, 29};
      k.dstRoi = r;
      std::memcpy(k.c, inv, sizeof inv);
      k.interpolation = kvrInterNearest;
      const Outcome got = run(kBack[l.code], l, k, src, dst);
      ASSERT_EQ(got.status, 0) << l.name;
      int written = 0;
      for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 56; ++x) {
          long double sx, sy;
          map(inv, x, y, sx, sy);
          auto near = [](long double v, long double b) { return std::fabs(v - b) < 1e-3L; };
          if (near(sx, 3) || near(sx, 37) || near(sy, 2) || near(sy, 30) || near(sx - std::floor(sx), 0.5L) ||
              near(sy - std::floor(sy), 0.5L))
            continue;
          const bool in = sx >= 3 && sx <= 37 && sy >= 2 && sy <= 30 && x >= r.x && x < r.x + r.width && y >= r.y &&
                          y < r.y + r.height;
          ASSERT_EQ(got.changed[size_t(y) * 56 + x] != 0, in) << l.name << " at " << x << "," << y;
          if (!in) continue;
          ++written;
          for (int c = 0; c < l.used * l.planes; ++c)
            ASSERT_EQ(std::memcmp(dst.at(x, y, c), src.at(int(std::lround(sx)), int(std::lround(sy)), c), l.bytes), 0);
        }
      EXPECT_GT(written, 0) << l.name;
    }
  }
}

// Quadrangle paths: a source quadrangle reaching out of the source rectangle warps only its part
// inside it (the pixels the whole pair would write whose source points lie inside) and is never
// smoothed; inside the rectangle the border is smoothed. Also with quadrangles of opposite turn.
TEST(WarpPerspective, QuadPaths) {
  const Lay& l = kLays[0];
  std::mt19937 rng(6);
  WImage src(l, 50, 40);
  fill_under(src, rng, 100);
  for (bool mirrored : {false, true}) {
    Call k;
    set4(k.srcQuad, {4, 3, 40, 6, 36, 33, 7, 30});
    // No vertex or edge through a pixel centre, so both paths judge every centre alike.
    if (mirrored) set4(k.dstQuad, {50.37, 4.21, 8.13, 9.29, 12.41, 52.17, 55.23, 48.31});
    else set4(k.dstQuad, {8.13, 9.29, 50.37, 4.21, 55.23, 48.31, 12.41, 52.17});
    k.dstRoi = KvriRect{0, 0, 60, 60};
    k.interpolation = kvrInterNearest;
    WImage whole(l, 60, 60), part(l, 60, 60), smoothed(l, 60, 60);
    whole.fill_byte(0xA5), part.fill_byte(0xA5), smoothed.fill_byte(0xA5);
    const Outcome all = run(kQuadP[0], l, k, src, whole);
    ASSERT_EQ(all.status, 0);
    k.interpolation |= kvrInterSmoothEdge;
    const Outcome sm = run(kQuadP[0], l, k, src, smoothed);
    EXPECT_NE(sm.changed, all.changed);  // the whole pair is smoothed
    k.srcRoi = KvriRect{0, 0, 25, 40};   // x 0..24: the quadrangle reaches past it
    const Outcome got = run(kQuadP[0], l, k, src, part);
    ASSERT_EQ(got.status, 0);
    // The map from the destination onto the source, to judge each pixel.
    double inv[3][3];
    int o;
    kvr::ownpi_GetPerspectiveTransformQ(k.srcQuad, k.dstQuad, inv, &o);
    int same = 0;
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 60; ++x) {
        long double sx, sy;
        map(inv, x, y, sx, sy);
        if (std::fabs(sx - 24) < 1e-6) continue;
        const bool want = all.changed[y * 60 + x] && sx <= 24;
        ASSERT_EQ(got.changed[y * 60 + x] != 0, want) << mirrored << " at " << x << "," << y;
        if (!want) continue;
        ASSERT_EQ(part.get8(x, y, 0), whole.get8(x, y, 0));
        ++same;
      }
    EXPECT_GT(same, 300);
  }
}

// A source 3 wide makes cubic linear in the backward and quadrangle warps too; a source one
// pixel high is refused by the forward warp (the others sample it nearest, as the affine ones).
TEST(WarpPerspective, Fallbacks) {
  const Lay& l = kLays[4];
  std::mt19937 rng(7);
  WImage flat(l, 30, 1), narrow(l, 3, 20);
  flat.fill_random(rng), narrow.fill_random(rng);
  auto both = [&](WImage& src, int m1, int m2, bool quad) {
    WImage a(l, 40, 40), b(l, 40, 40);
    a.fill_byte(0), b.fill_byte(0);
    Call k = on_whole(src, KvriRect{0, 0, 40, 40});
    set3(k.c, {1.2, 0.1, 0.3, 0.05, 1.1, 0.2, 1e-3, 2e-3, 1});
    set4(k.srcQuad, {0, 0, double(src.width() - 1), 0, double(src.width() - 1), double(src.height() - 1), 0,
                     double(src.height() - 1)});
    set4(k.dstQuad, {2, 2, 30, 3, 29, 20, 1, 22});
    k.interpolation = m1;
    const KvrStatus s1 = quad ? run(kQuadP[4], l, k, src, a).status : run(kBack[4], l, k, src, a).status;
    k.interpolation = m2;
    const KvrStatus s2 = quad ? run(kQuadP[4], l, k, src, b).status : run(kBack[4], l, k, src, b).status;
    EXPECT_TRUE(s1 == 0 && s2 == 0);
    return a.snapshot() == b.snapshot();
  };
  for (bool quad : {false, true}) EXPECT_TRUE(both(narrow, kvrInterCubic, kvrInterLinear, quad));
  Call k;
  k.srcSize = flat.size();
  k.srcRoi = KvriRect{0, 0, 30, 1};
  WImage d(l, 40, 40);
  EXPECT_EQ(run(kFwd[4], l, k, flat, d).status, -57);
}

// Guard pages at both ends of the source, maps reaching every image edge (single-precision
// coordinates can fall just outside it), every rounding mode, every kernel of the three drivers.
TEST(WarpPerspective, GuardPagesEveryEdgeEveryMode) {
  std::vector<std::vector<double>> maps = {
      {1, 0, 0, 0, 1, 0, 0, 0, 1},
      {1.3, 0.1, 0.5, -0.05, 1.2, 0.7, 0.011, 0.007, 1},
      {-0.7, 0.05, 30, 0.04, -0.75, 28, -0.004, 0.003, 1.1},
      {3, 0, 0, 0, 3, 0, 0, 0, 3},
  };
  std::mt19937 rng(8);
  guard_sweep(17, 13, 40, 40, rng, [&](const Lay& l, WImage& src, WImage& dst, int m) {
    const unsigned cw = get_cw();
    for (const auto& mp : maps) {
      Call k = on_whole(src, KvriRect{0, 0, 40, 40});
      std::memcpy(k.c, mp.data(), sizeof k.c);
      set4(k.srcQuad, {0, 0, 16, 0, 16, 12, 0, 12});
      set4(k.dstQuad, {1, 2, 38, 0.5, 30, 39, 3, 33});
      k.interpolation = m | kvrInterSmoothEdge;
      ASSERT_EQ(run(kFwd[l.code], l, k, src, dst).status, 0) << l.name;
      double inv[3][3];
      adjugate(k.c, inv);
      Call b = k;
      std::memcpy(b.c, inv, sizeof inv);
      ASSERT_EQ(run(kBack[l.code], l, b, src, dst).status, 0) << l.name;
      ASSERT_EQ(run(kQuadP[l.code], l, k, src, dst).status, 0) << l.name;
      ASSERT_EQ(get_cw(), cw) << l.name;
    }
  });
}

// Infinite and NaN coefficients are refused, clip to nothing, or give points that are not finite;
// whichever, nothing is written.
TEST(WarpPerspective, NonFiniteCoefficientsWriteNothing) {
  const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
  const std::vector<std::vector<double>> bad = {
      {inf, 0, 0, 0, 1, 0, 0, 0, 1}, {1, 0, inf, 0, 1, 0, 0, 0, 1}, {1, 0, 0, 0, 1, -inf, 0, 0, 1},
      {1, 0, 0, 0, 1, 0, inf, 0, 1}, {1, 0, 0, 0, 1, 0, 0, nan, 1}, {1, 0, nan, 0, 1, 0, 0, 0, 1},
      {1, 0, 0, 0, 1, 0, 0, 0, inf},
  };
  for (const Lay& l : kLays)
    for (const auto& c : bad)
      for (int dir = 0; dir < 2; ++dir) {
        WImage src(l, 20, 20), dst(l, 30, 30);
        dst.fill_byte(0xA5);
        Call k = on_whole(src, KvriRect{0, 0, 30, 30});
        std::memcpy(k.c, c.data(), sizeof k.c);
        k.interpolation = kvrInterCubic | kvrInterSmoothEdge;
        const Outcome got = run(dir ? kBack[l.code] : kFwd[l.code], l, k, src, dst);
        EXPECT_TRUE(got.status == 1 || got.status == -56 || got.status == 0) << l.name << " " << got.status;
        EXPECT_TRUE(none(got.changed)) << l.name;
      }
}

// The results of every perspective kernel on fixed data are pinned: the same bits on both flavours.
TEST(PerspectiveKernels, SameBitsOnBothFlavours) {
  double c[9];
  const double key[9] = {0.95, -0.12, 3.3, 0.07, 1.02, -1.7, 0.004, -0.003, 1.01};
  std::memcpy(c, key, sizeof c);
  std::vector<int32_t> spans;
  for (int r = 0; r < 14; ++r) spans.push_back(r % 3), spans.push_back(15 - r % 5);
  const uint64_t h = kernel_hash(1469598103934665603ull, [&](const Lay&, int e, WImage& src, WImage& dst, void* d,
                                                             float* buf) {
    kvr::kPerspectiveKernels[e](src.arg(), d, src.step(), dst.step(), 0, 13, spans.data(), c, buf, 20, 17);
  });
  EXPECT_EQ(h, 0xf3383c8d35c410a1ull) << std::hex << h;
}

}  // namespace
