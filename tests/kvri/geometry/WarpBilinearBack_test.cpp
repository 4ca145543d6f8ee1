// tests/kvri/geometry/WarpBilinearBack_test.cpp: the bilinear back warp: check order (the
// singular test on the linear part only), exact copies, block rebasing, written pixels and
// values against a per-pixel long double evaluation on both kernel tables, the clip test on the
// unrounded point (the 8u cubic on the float one), guard pages under every rounding mode,
// allocation failure, pinned results.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "kvri/geometry/bilinear.h"
#include "kvri/geometry/bilinear_support.h"
#include "support/alloc_fail.h"
#include "support/fpu.h"

namespace {

using namespace kvrtest;

Pt back_map(const double (&c)[2][4], ld X, ld Y) {
  return Pt{c[0][0] * X * Y + c[0][1] * X + c[0][2] * Y + c[0][3], c[1][0] * X * Y + c[1][1] * X + c[1][2] * Y + c[1][3]};
}
// bk: a call on a destination ROI of 60 x 40, edited by f.
template <class F> Call bk(F&& f) {
  Call c;
  c.dstRoi = KvriRect{0, 0, 60, 40};
  f(c);
  return c;
}

TEST(WarpBilinearBack, CheckOrder) {
  struct Row {
    const char* what;
    Call call;
    KvrStatus want;
    int written;  // -1 none, else the columns 0..written of every row
  };
  const Row rows[] = {
      {"null source before a bad size", bk([](Call& c) { c.nullSrc = true; c.srcRoi.width = 0; }), -8, -1},
      {"null coefficients", bk([](Call& c) { c.nullMap = true; }), -8, -1},
      {"size before step", bk([](Call& c) { c.dstRoi.x = -1; c.dstStep = 0; }), -6, -1},
      {"step before method", bk([](Call& c) { c.srcStep = -1; c.interpolation = 3; }), -14, -1},
      {"method 3", bk([](Call& c) { c.interpolation = 3; }), -22, -1},
      {"method 8 with the smooth flag", bk([](Call& c) { c.interpolation = 8 | kvrInterSmoothEdge; }), -22, -1},
      {"method before a null plane", bk([](Call& c) { c.interpolation = 5; c.nullPlane = 0; }), -22, -1},
      {"null source plane", bk([](Call& c) { c.nullPlane = 2; }), -8, -1},
      // The x y terms would make this map regular; only the linear part is judged.
      {"linear part singular", bk([](Call& c) { setb(c.b, {0.1, 0, 0, 5, 0.05, 0, 0, 5}); }), -56, -1},
      {"|c01 c12 - c02 c11| = 1e-7", bk([](Call& c) { setb(c.b, {0, 1e-7, 0, 0, 0, 0, 1, 0}); }), -56, -1},
      {"singular before the origin outside", bk([](Call& c) { c.b[0][1] = 0; c.srcRoi.x = 50; }), -56, -1},
      {"origin outside", bk([](Call& c) { c.srcRoi.y = 40; }), 0, -1},
      {"right of the source box", bk([](Call& c) { c.b[0][3] = 50; }), 1, -1},
      {"below the source box", bk([](Call& c) { c.b[1][3] = 39.5; }), 1, -1},
      {"left of the source box", bk([](Call& c) { c.b[0][3] = -60; }), 1, -1},
      {"above the source box", bk([](Call& c) { c.srcRoi = KvriRect{0, 30, 50, 10}; c.b[1][3] = -60.5; }), 1, -1},
      // The least x of the mapped rectangle is the box's last column: column 0 alone is written.
      {"least x on the box's edge", bk([](Call& c) { c.b[0][3] = 49; }), 0, 0},
      // A box one column wide is no error: the pixels whose point is in it are written.
      {"one source column", bk([](Call& c) { c.srcRoi = KvriRect{3, 0, 1, 40}; c.b[0][3] = 3; }), 0, 0},
      {"NaN coefficient", bk([](Call& c) { c.b[1][0] = std::nan(""); }), 0, -1},
  };
  std::mt19937 rng(1);
  for (const Lay& l : kLays) {
    WImage src(l, 50, 40), dst(l, 60, 60);
    fill_under(src, rng, 100);
    for (const Row& r : rows) {
      if (r.call.nullPlane >= 0 && l.planes != 3) continue;
      dst.fill_byte(0xA5);
      const Outcome got = run(kBilBack[l.code], l, r.call, src, dst);
      EXPECT_EQ(got.status, r.want) << l.name << ": " << r.what;
      if (r.written < 0) {
        EXPECT_TRUE(none(got.changed)) << l.name << ": " << r.what;
      } else {
        EXPECT_EQ(got.changed, mask_of(block(0, r.written, 0, 39), 60, 60)) << l.name << ": " << r.what;
      }
    }
  }
}

// The identity with srcRoi covering the source copies the pixels of the same coordinates (the
// plain table), for every method; the smooth flag changes nothing.
TEST(WarpBilinearBack, IdentityCopiesExactly) {
  std::mt19937 rng(2);
  for (const Lay& l : kLays)
    for (int m : kMethods) {
      WImage src(l, 23, 14), dst(l, 23, 14), flagged(l, 23, 14);
      fill_under(src, rng, 100);
      dst.fill_byte(0xA5), flagged.fill_byte(0xA5);
      Call k = on_whole(src, KvriRect{3, 2, 17, 11});
      k.interpolation = m;
      const Outcome got = run(kBilBack[l.code], l, k, src, dst);
      ASSERT_EQ(got.status, 0);
      EXPECT_EQ(got.changed, mask_of(block(3, 19, 2, 12), 23, 14)) << l.name;
      for (int y = 2; y <= 12; ++y)
        for (int x = 3; x <= 19; ++x)
          for (int c = 0; c < l.used * l.planes; ++c)
            ASSERT_EQ(std::memcmp(dst.at(x, y, c), src.at(x, y, c), l.bytes), 0) << l.name << " m" << m << " " << x << "," << y;
      EXPECT_TRUE(got.alphaIntact);
      k.interpolation = m | kvrInterSmoothEdge;
      ASSERT_EQ(run(kBilBack[l.code], l, k, src, flagged).status, 0);
      EXPECT_EQ(flagged.snapshot(), dst.snapshot()) << l.name;
    }
}

// Against the map evaluated per pixel in long double: a pixel is written exactly when its point
// lies in the source box (points within 1e-6 of the box's border not judged); nearest takes the
// nearest pixel (away from ties), linear its blend. Maps wholly inside (plain table) and reaching
// out of the box (clipping table), with x y terms; a destination ROI away from (0, 0) gives what
// the whole destination gives there.
TEST(WarpBilinearBack, MatchesPerPixelEvaluation) {
  const std::vector<std::vector<double>> maps = {
      {0.0005, 0.5, 0.05, 4.2, -0.0003, 0.03, 0.55, 3.1},     // inside the box
      {-0.003, 0.8, -0.12, 12.5, 0.0025, 0.1, 0.74, -2.25},   // reaching out of it
      {0.004, -0.7, 0.11, 38.3, -0.001, -0.06, -0.66, 33.4},  // mirrored both ways, partly out
  };
  std::mt19937 rng(3);
  int judged = 0;
  for (const auto& mp : maps)
    for (const Lay& l : kLays)
      for (int m : kMethods) {
        WImage src(l, 41, 33), dst(l, 56, 50), part(l, 56, 50);
        // Never the fill byte 0xA5, also after the cubic's overshoot (floats in [0, 1)).
        if (l.bytes == 1) fill_under(src, rng, 100);
        else src.fill_random(rng);
        dst.fill_byte(0xA5), part.fill_byte(0xA5);
        Call k;
        k.srcSize = src.size();
        k.srcRoi = KvriRect{3, 2, 35, 40};  // the box: x 3..37, y 2..32
        k.dstRoi = KvriRect{0, 0, 56, 50};
        std::memcpy(k.b, mp.data(), sizeof k.b);
        k.interpolation = m;
        const Outcome got = run(kBilBack[l.code], l, k, src, dst);
        ASSERT_EQ(got.status, 0);
        EXPECT_TRUE(got.alphaIntact);
        k.dstRoi = KvriRect{9, 7, 40, 30};
        const Outcome sub = run(kBilBack[l.code], l, k, src, part);
        ASSERT_EQ(sub.status, 0);
        for (int y = 0; y < 50; ++y)
          for (int x = 0; x < 56; ++x) {
            const Pt s = back_map(k.b, x, y);
            auto near = [](ld v, ld b) { return std::fabs(v - b) < 1e-6L; };
            if (near(s.x, 3) || near(s.x, 37) || near(s.y, 2) || near(s.y, 32)) continue;
            const bool in = s.x >= 3 && s.x <= 37 && s.y >= 2 && s.y <= 32;
            ASSERT_EQ(got.changed[size_t(y) * 56 + x] != 0, in) << l.name << " m" << m << " at " << x << "," << y << " " << double(s.x) << "," << double(s.y);
            const bool inSub = in && x >= 9 && x < 49 && y >= 7 && y < 37;
            ASSERT_EQ(sub.changed[size_t(y) * 56 + x] != 0, inSub) << l.name << " at " << x << "," << y;
            if (!in) continue;
            // A tie of nearest may go either way between the two evaluations.
            const ld fx = s.x - std::floor(s.x), fy = s.y - std::floor(s.y);
            const bool tie = m == kvrInterNearest && (near(fx, 0.5L) || near(fy, 0.5L));
            for (int c = 0; c < l.used * l.planes; ++c) {
              if (inSub && !tie) {
                if (l.bytes == 1) ASSERT_NEAR(part.get8(x, y, c), dst.get8(x, y, c), 1) << l.name << " m" << m << " " << x << "," << y;
                else ASSERT_NEAR(part.getf(x, y, c), dst.getf(x, y, c), 1e-6);
              }
              if (m == kvrInterCubic || l.planes == 3 || l.ch == 4) continue;
              if (m == kvrInterNearest) {
                if (tie) continue;
                ASSERT_EQ(std::memcmp(dst.at(x, y, c), src.at(int(std::lround(s.x)), int(std::lround(s.y)), c), l.bytes), 0)
                    << l.name << " at " << x << "," << y;
              } else {
                const int ix = int(std::floor(s.x)), iy = int(std::floor(s.y));
                const ld wx = s.x - ix, wy = s.y - iy;
                auto v = [&](int px, int py) { return l.bytes == 1 ? ld(src.get8(px, py, c)) : ld(src.getf(px, py, c)); };
                const ld t = v(ix, iy) + (v(ix + 1, iy) - v(ix, iy)) * wx;
                const ld b = v(ix, iy + 1) + (v(ix + 1, iy + 1) - v(ix, iy + 1)) * wx;
                if (l.bytes == 1) ASSERT_NEAR(dst.get8(x, y, c), double(t + (b - t) * wy), 1.0) << x << "," << y;
                else ASSERT_NEAR(dst.getf(x, y, c), double(t + (b - t) * wy), 1e-6) << x << "," << y;
              }
              ++judged;
            }
          }
      }
  EXPECT_GT(judged, 20000);
}

// A clipping kernel whose points run along a row past X1 writes up to the last point with x <= X1
// (one equal to X1 included) and none after; it tests the unrounded point, so a point 1e-9 past
// X1 is skipped, except by the 8u cubic kernels, which pass the box to the vector kernel and so
// judge the point rounded to float (X1 itself). The plain kernel with the same block writes all.
TEST(WarpBilinearBackKernels, ClipTestAlongARow) {
  for (const Lay& l : kLays)
    for (int m : kMethods)
      for (double start : {2.0, 2.0 + 1e-9}) {
        WImage src(l, 20, 10), dst(l, 12, 3);
        std::mt19937 rng(4);
        fill_under(src, rng, 100);
        dst.fill_byte(0xA5);
        const std::vector<uint8_t> before = dst.snapshot();
        const KernelDst kd(dst);
        void* d = kd.d;
        // Pixel (i, j) takes (start + i, 4 + j): x = 6 at i = 4.
        const double b[8] = {0, 1, 0, start, 0, 0, 1, 4};
        std::vector<float> buf(12 * 2);
        kvr::kBilinearBackClipKernels[l.code * 3 + (m >> 1)](src.arg(), d, src.step(), dst.step(), 10, 3, b, 1, 3, 6,
                                                             8, 19, 9, buf.data());
        const std::vector<char> ch = dst.changed(before);
        const bool floatTest = l.bytes == 1 && m == kvrInterCubic;
        const int last = (start == 2 || floatTest) ? 4 : 3;
        for (int j = 0; j < 3; ++j)
          for (int i = 0; i < 12; ++i)
            ASSERT_EQ(ch[size_t(j) * 12 + i] != 0, i <= last) << l.name << " m" << m << " start " << start << " at " << i;
        EXPECT_TRUE(dst.alpha_intact(before));
        dst.fill_byte(0xA5);
        kvr::kBilinearBackKernels[l.code * 3 + (m >> 1)](src.arg(), d, src.step(), dst.step(), 10, 3, b, 19, 9, buf.data());
        EXPECT_EQ(dst.changed(before), mask_of(block(0, 9, 0, 2), 12, 3)) << l.name;
        // Width or height below 1 writes nothing.
        dst.fill_byte(0xA5);
        kvr::kBilinearBackKernels[l.code * 3 + (m >> 1)](src.arg(), d, src.step(), dst.step(), 0, 3, b, 19, 9, buf.data());
        kvr::kBilinearBackClipKernels[l.code * 3 + (m >> 1)](src.arg(), d, src.step(), dst.step(), 10, 0, b, 1, 3, 6, 8,
                                                             19, 9, buf.data());
        EXPECT_TRUE(none(dst.changed(before)));
      }
}

// Sources flush against guard pages at both ends, blocks whose corners map onto every edge of
// the source (plain table) and beyond it (clipping table), every rounding mode and precision,
// every kernel; the caller's word is handed back.
TEST(WarpBilinearBack, GuardPagesEveryEdgeEveryMode) {
  // Destination 20 x 16 onto the 17 x 13 source.
  const std::vector<std::vector<double>> maps = {
      {0, 16.0 / 19, 0, 0, 0, 0, 12.0 / 15, 0},
      {0.004, 0.72, 0.03, 0.1, -0.003, 0.05, 0.77, 0.2},
      {-0.002, -0.84, 0.01, 16, 0.001, 0, -0.8, 12},
      {0.01, 1.3, -0.2, -3, -0.008, 0.1, 1.1, -2},
  };
  std::mt19937 rng(5);
  guard_sweep(17, 13, 20, 16, rng, [&](const Lay& l, WImage& src, WImage& dst, int m) {
    for (const auto& mp : maps) {
      Call k = on_whole(src, KvriRect{0, 0, 20, 16});
      std::memcpy(k.b, mp.data(), sizeof k.b);
      k.interpolation = m;
      ASSERT_EQ(run(kBilBack[l.code], l, k, src, dst).status, 0) << l.name;
    }
  });
}

// Fallbacks on the whole source image, and the work buffer that every method takes (-9, with
// nothing written; +1 allocates nothing).
TEST(WarpBilinearBack, FallbacksAndAllocation) {
  const Lay& l = kLays[4];
  std::mt19937 rng(6);
  // Each source is reached through a map that keeps the block's points in it.
  auto same = [&](int w, int h, KvriRect dstRoi, std::initializer_list<double> map, int m1, int m2) {
    WImage src(l, w, h), a(l, 30, 30), b(l, 30, 30);
    src.fill_random(rng);
    a.fill_byte(0), b.fill_byte(0);
    Call k = on_whole(src, dstRoi);
    setb(k.b, map);
    k.interpolation = m1;
    const Outcome oa = run(kBilBack[4], l, k, src, a);
    k.interpolation = m2;
    const Outcome ob = run(kBilBack[4], l, k, src, b);
    EXPECT_TRUE(oa.status == 0 && ob.status == 0 && !none(oa.changed));
    return a.snapshot() == b.snapshot();
  };
  EXPECT_TRUE(same(1, 20, KvriRect{0, 0, 1, 20}, {0, 1, 0, 0, 0, 0, 0.6, 0.1}, kvrInterLinear, kvrInterNearest));
  EXPECT_TRUE(same(20, 1, KvriRect{0, 0, 20, 1}, {0, 0.6, 0, 0.1, 0, 0, 1, 0}, kvrInterCubic, kvrInterNearest));
  const std::initializer_list<double> narrow = {0.001, 0.06, 0.01, 0.2, 0.0005, 0.02, 0.6, 0.1};
  EXPECT_TRUE(same(3, 20, KvriRect{0, 0, 30, 30}, narrow, kvrInterCubic, kvrInterLinear));
  EXPECT_FALSE(same(3, 20, KvriRect{0, 0, 30, 30}, narrow, kvrInterLinear, kvrInterNearest));
  WImage src(l, 20, 20), dst(l, 30, 30);
  dst.fill_byte(0xA5);
  Call k = on_whole(src, KvriRect{0, 0, 30, 30});
  for (int m : kMethods) {
    k.interpolation = m;
    FailAllocs fail(0);
    k.b[0][3] = 0;
    const Outcome got = run(kBilBack[4], l, k, src, dst);
    EXPECT_EQ(got.status, -9);
    EXPECT_TRUE(none(got.changed));
    k.b[0][3] = 100;
    EXPECT_EQ(run(kBilBack[4], l, k, src, dst).status, 1);
    EXPECT_EQ(fail.refused(), 1);
  }
}

// Every back kernel, plain and clipping, on fixed data gives the same bits on both flavours.
TEST(WarpBilinearBackKernels, SameBitsOnBothFlavours) {
  const double b[8] = {0.0031, 0.83, -0.071, 1.37, -0.0027, 0.064, 0.91, 0.55};
  uint64_t h = 1469598103934665603ull;
  for (int clip = 0; clip < 2; ++clip)
    h = kernel_hash(h, [&](const Lay&, int e, WImage& src, WImage& dst, void* d, float* buf) {
      if (clip)
        kvr::kBilinearBackClipKernels[e](src.arg(), d, src.step(), dst.step(), 16, 14, b, 2, 1, 12, 11, 20, 17, buf);
      else
        kvr::kBilinearBackKernels[e](src.arg(), d, src.step(), dst.step(), 16, 14, b, 20, 17, buf);
    });
  EXPECT_EQ(h, 0xc4514c5109248401ull) << std::hex << h;
}

}  // namespace
