// tests/kvri/geometry/WarpBilinear_test.cpp: the forward bilinear warp: check order, exact
// copies, the written pixels and values against the closed form of the map and its inverse by
// Newton's method, sources wider than 16-bit fixed point holds, the kernels on points that are
// not numbers or fall just outside the image, guard pages under every rounding mode, smoothing,
// allocation failures, pinned results.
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

// A bow-tie: the corners of [0, 49] x [0, 39] go to (0, 0), (49, 39), (49, 0), (0, 39).
void bow_tie(double (&b)[2][4]) { setb(b, {0, 1, 0, 0, -2 / 49.0, 39 / 49.0, 1, 0}); }

TEST(WarpBilinear, CheckOrder) {
  const StatusRow rows[] = {
      {"null source before a bad step", with([](Call& c) { c.nullSrc = true; c.srcStep = -1; }), -8},
      {"null coefficients", with([](Call& c) { c.nullMap = true; }), -8},
      {"size before step", with([](Call& c) { c.dstRoi.height = 0; c.srcStep = 0; c.dstStep = -1; }), -6},
      {"step before method", with([](Call& c) { c.srcStep = -3; c.interpolation = 3; }), -14},
      {"method 3", with([](Call& c) { c.interpolation = 3; }), -22},
      {"method 8 with the smooth flag", with([](Call& c) { c.interpolation = 8 | kvrInterSmoothEdge; }), -22},
      {"method before a null plane", with([](Call& c) { c.interpolation = 0; c.nullPlane = 1; }), -22},
      {"null destination plane", with([](Call& c) { c.nullPlane = 5; }), -8},
      {"origin outside before degenerate coefficients", with([](Call& c) { c.srcRoi.x = 50; setb(c.b, {0, 0, 0, 0, 0, 0, 0, 0}); }), 0},
      {"one clipped column before degenerate coefficients", with([](Call& c) { c.srcRoi.x = 49; setb(c.b, {0, 0, 0, 0, 0, 0, 0, 0}); }), -57},
      {"one clipped row", with([](Call& c) { c.srcRoi = KvriRect{0, 39, 50, 5}; }), -57},
      {"all vertices equal", with([](Call& c) { setb(c.b, {0, 0, 0, 3, 0, 0, 0, 4}); }), -56},
      {"bow-tie", with([](Call& c) { bow_tie(c.b); }), -56},
      {"NaN coefficient", with([](Call& c) { c.b[1][0] = std::nan(""); }), -56},
      {"infinite coefficient", with([](Call& c) { c.b[0][3] = std::numeric_limits<double>::infinity(); }), -56},
      {"misses dstRoi", with([](Call& c) { c.b[0][3] = 100; }), 1},
      {"covers no pixel centre", with([](Call& c) { setb(c.b, {0, 0.01, 0, 10.1, 0, 0, 0.01, 10.1}); }), 1},
  };
  std::mt19937 rng(1);
  check_statuses(kBilFwd, rows, [&](WImage& src) { src.fill_random(rng); }, [](const Lay&, WImage&, WImage&) {});
}

// Identity coefficients: every kernel copies the clipped source rectangle to the same place.
TEST(WarpBilinear, IdentityCopiesExactly) {
  std::mt19937 rng(2);
  for (const Lay& l : kLays)
    for (int m : kMethods) {
      WImage src(l, 23, 14), dst(l, 30, 20);
      fill_under(src, rng, 100);  // never the fill byte 0xA5
      dst.fill_byte(0xA5);
      Call k;
      k.srcSize = src.size();
      k.srcRoi = KvriRect{2, 1, 40, 12};  // clipped to x 2..22
      k.dstRoi = KvriRect{0, 0, 30, 20};
      k.interpolation = m;
      const Outcome got = run(kBilFwd[l.code], l, k, src, dst);
      ASSERT_EQ(got.status, 0);
      EXPECT_EQ(got.changed, mask_of(block(2, 22, 1, 12), 30, 20)) << l.name << " m" << m;
      for (int y = 1; y <= 12; ++y)
        for (int x = 2; x <= 22; ++x)
          for (int c = 0; c < l.used * l.planes; ++c)
            ASSERT_EQ(std::memcmp(dst.at(x, y, c), src.at(x, y, c), l.bytes), 0) << l.name << " m" << m << " " << x << "," << y;
      EXPECT_TRUE(got.alphaIntact) << l.name;
    }
}

// A destination quadrangle for srcRoi x 3..37, y 2..30 of a 41 x 33 source, of each case and
// either turn (listed from vertex 1 and vertex 0 swapped with 3 and 2 for the other turn).
struct Target {
  const char* name;
  double q[4][2];
};
const Target kTargets[] = {
    {"general", {{4.3, 6.1}, {47.7, 2.2}, {52.4, 44.9}, {9.1, 38.3}}},
    {"general, mirrored", {{47.7, 2.2}, {4.3, 6.1}, {9.1, 38.3}, {52.4, 44.9}}},
    {"strong keystone", {{15.2, 3.3}, {38.9, 5.1}, {54.6, 46.7}, {1.4, 43.8}}},
    {"top and bottom parallel", {{12.25, 4.5}, {44.5, 4.5}, {53.75, 41.5}, {2.5, 41.5}}},
    {"left and right parallel", {{3.5, 9.25}, {50.5, 2.5}, {50.5, 47.5}, {3.5, 36.75}}},
};

// Against the closed form: a destination pixel is written exactly when its centre lies in the
// quadrangle and in dstRoi (centres within 1e-6 of an edge not judged), in every layout; nearest
// takes the pixel nearest the Newton inverse (away from ties), linear 32f its bilinear blend
// within the rounding of float coordinates, linear 8u within 1.
TEST(WarpBilinear, MatchesClosedForm) {
  std::mt19937 rng(3);
  int judged = 0;
  for (const Target& tg : kTargets)
    for (const Lay& l : kLays)
      for (int m : {kvrInterNearest, kvrInterLinear, kvrInterCubic}) {
        WImage src(l, 41, 33), dst(l, 56, 50);
        // Never the fill byte 0xA5, also after the cubic overshoot (floats in [0, 1)).
        if (l.bytes == 1) fill_under(src, rng, 100);
        else src.fill_random(rng);
        dst.fill_byte(0xA5);
        Call k;
        k.srcSize = src.size();
        k.srcRoi = KvriRect{3, 2, 35, 29};
        k.dstRoi = KvriRect{1, 3, 54, 45};  // x 1..54, y 3..47
        ASSERT_EQ(kvriGetBilinearTransform(k.srcRoi, tg.q, k.b), 0);
        k.interpolation = m;
        const Outcome got = run(kBilFwd[l.code], l, k, src, dst);
        ASSERT_EQ(got.status, 0) << tg.name;
        EXPECT_TRUE(got.alphaIntact);
        const Bilin map(3, 2, 37, 30, tg.q);
        for (int y = 0; y < 50; ++y)
          for (int x = 0; x < 56; ++x) {
            const ld margin = inside_by(tg.q, x, y);
            if (std::fabs(margin) < 1e-6L) continue;
            const bool in = margin > 0 && x >= 1 && x <= 54 && y >= 3 && y <= 47;
            ASSERT_EQ(got.changed[size_t(y) * 56 + x] != 0, in) << tg.name << " " << l.name << " at " << x << "," << y;
            if (!in || m == kvrInterCubic || l.planes == 3 || l.ch == 4) continue;
            Pt s;
            ASSERT_TRUE(map.inverse(x, y, s));
            for (int c = 0; c < l.used; ++c) {
              if (m == kvrInterNearest) {
                const ld fx = s.x - std::floor(s.x), fy = s.y - std::floor(s.y);
                if (std::fabs(fx - 0.5L) < 1e-4L || std::fabs(fy - 0.5L) < 1e-4L) continue;
                ASSERT_EQ(std::memcmp(dst.at(x, y, c), src.at(int(std::lround(s.x)), int(std::lround(s.y)), c), l.bytes), 0)
                    << tg.name << " " << l.name << " at " << x << "," << y;
                continue;
              }
              const int ix = int(std::floor(s.x)), iy = int(std::floor(s.y));
              const ld wx = s.x - ix, wy = s.y - iy;
              auto v = [&](int px, int py) { return l.bytes == 1 ? ld(src.get8(px, py, c)) : ld(src.getf(px, py, c)); };
              const ld t = v(ix, iy) + (v(ix + 1, iy) - v(ix, iy)) * wx;
              const ld b = v(ix, iy + 1) + (v(ix + 1, iy + 1) - v(ix, iy + 1)) * wx;
              const ld want = t + (b - t) * wy;
              if (l.bytes == 1) ASSERT_NEAR(dst.get8(x, y, c), double(want), 1.0) << tg.name << " at " << x << "," << y;
              else ASSERT_NEAR(dst.getf(x, y, c), double(want), 1e-5) << tg.name << " at " << x << "," << y;
              ++judged;
            }
          }
      }
  EXPECT_GT(judged, 20000);
}

// Linear 8u reads sources wider than 32768 pixels right: the 16.16 coordinates are formed in 64
// bits. The map is bilinear, the source 40000 x 3, the values a ramp the blend reproduces.
TEST(WarpBilinear, Linear8uBeyond16BitCoordinates) {
  const Lay& l = kLays[0];
  WImage src(l, 40000, 3), dst(l, 90, 25);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 40000; ++x) *src.at(x, y, 0) = uint8_t(x >= 39000 ? 2 * (x - 39000) % 200 + 20 * y : 7);
  dst.fill_byte(0xA5);
  Call k;
  k.srcSize = src.size();
  k.srcRoi = KvriRect{39000, 0, 60, 3};
  k.dstRoi = KvriRect{0, 0, 90, 25};
  // x' = 1.25 (x - 39000) + 1 + 0.01 (x - 39000) y, y' = 10 y.
  setb(k.b, {0.01, 1.25, -390, -48749, 0, 0, 10, 0});
  const Outcome got = run(kBilFwd[0], l, k, src, dst);
  ASSERT_EQ(got.status, 0);
  int judged = 0;
  for (int y = 0; y <= 20; ++y)
    for (int x = 1; x < 75; ++x) {
      // The inverse in closed form: y = y' / 10, x - 39000 = (x' - 1) / (1.25 + 0.01 y).
      const ld sy = y / 10.0L, sx = (x - 1) / (1.25L + 0.01L * sy);
      if (sx > 59 - 1e-6L || sx < 1e-6L) continue;  // the edges, where the quadrangle's rounding decides
      ASSERT_TRUE(got.changed[size_t(y) * 90 + x]) << x << "," << y;
      const ld want = 2 * sx + 20 * sy;
      EXPECT_NEAR(dst.get8(x, y, 0), double(want), 1.0) << x << "," << y;
      ++judged;
    }
  EXPECT_GT(judged, 1000);
}

// The kernels at points that are not numbers (case 0 with A^2 - B < 0, here for columns 6..9)
// leave those pixels unwritten and write the others; points just beyond the image (case 3, up to
// 0.7 past the last column and row) are read at the last column and row. Guard pages at both
// ends of the source catch any read outside it.
TEST(WarpBilinearKernels, NaNAndStrayPoints) {
  for (const Lay& l : kLays)
    for (int m : kMethods)
      for (GuardPage::Side side : {GuardPage::Side::End, GuardPage::Side::Start}) {
        WImage src(l, 20, 10, 0, side), dst(l, 12, 4);
        std::mt19937 rng(4);
        fill_under(src, rng, 100);
        std::vector<int32_t> spans;
        for (int r = 0; r < 4; ++r) spans.push_back(0), spans.push_back(9);
        std::vector<float> buf(12 * 2);
        const KernelDst kd(dst);
        void* d = kd.d;
        const kvr::BilinearKernel kern = kvr::kBilinearKernels[l.code * 3 + (m >> 1)];
        // Case 0, root 0: A = 0, B = x - 5, so x_src = 10 - sqrt(5 - x), y_src = y + 3.
        const double nanRecord[11] = {0, 0, 0, 0, 1, 0, 0, 1, -5, 3, 10};
        dst.fill_byte(0xA5);
        std::vector<uint8_t> before = dst.snapshot();
        kern(src.arg(), d, src.step(), dst.step(), 0, 3, spans.data(), nanRecord, 0, 0, buf.data(), 19, 9);
        std::vector<char> ch = dst.changed(before);
        for (int y = 0; y < 4; ++y)
          for (int x = 0; x < 12; ++x) ASSERT_EQ(ch[size_t(y) * 12 + x] != 0, x <= 5) << l.name << " m" << m << " " << x << "," << y;
        // Case 3: x_src = x + 10.7 (19.7 at the span's end), y_src = y + 6.7 (9.7 on the last row).
        const double strayRecord[11] = {0, 0, 0, 0, 1, 0, 0, 1, 10.7, 6.7, 0};
        dst.fill_byte(0xA5);
        before = dst.snapshot();
        kern(src.arg(), d, src.step(), dst.step(), 0, 3, spans.data(), strayRecord, 3, 0, buf.data(), 19, 9);
        ch = dst.changed(before);
        for (int y = 0; y < 4; ++y)
          for (int x = 0; x <= 9; ++x) ASSERT_TRUE(ch[size_t(y) * 12 + x]) << l.name << " m" << m << " " << x << "," << y;
        // Nearest and linear at the clamped corner point read the last pixel itself.
        if (m != kvrInterCubic) {
          for (int c = 0; c < l.used * l.planes; ++c)
            EXPECT_EQ(std::memcmp(dst.at(9, 3, c), src.at(19, 9, c), l.bytes), 0) << l.name << " m" << m;
        }
        EXPECT_TRUE(dst.alpha_intact(before));
      }
}

// Maps whose quadrangles reach every edge of a source flush against guard pages, at both ends,
// under every rounding mode and precision, every kernel, with smoothing; the caller's word is
// handed back.
TEST(WarpBilinear, GuardPagesEveryEdgeEveryMode) {
  std::vector<std::vector<double>> maps = {
      {0, 1, 0, 0, 0, 0, 1, 0},
      {0.011, 1.3, 0.1, 0.5, -0.007, -0.05, 1.2, 0.7},
      {-0.013, -0.7, 0.05, 30, 0.009, 0.04, -0.75, 28},
      {0, 3, 0, 0, 0, 0, 3, 0},
      {0.05, 0.9, 0.2, 1, -0.04, 0.3, 1.5, 0.25},
  };
  std::mt19937 rng(5);
  guard_sweep(17, 13, 52, 52, rng, [&](const Lay& l, WImage& src, WImage& dst, int m) {
    for (const auto& mp : maps) {
      Call k = on_whole(src, KvriRect{0, 0, 52, 52});
      std::memcpy(k.b, mp.data(), sizeof k.b);
      k.interpolation = m | kvrInterSmoothEdge;
      ASSERT_EQ(run(kBilFwd[l.code], l, k, src, dst).status, 0) << l.name;
    }
  });
}

// A mirroring map is warped like any other; smoothing then blends pixels just outside the
// quadrangle's sloping edges and leaves its interior as the plain warp wrote it.
TEST(WarpBilinear, MirroredAndSmoothed) {
  std::mt19937 rng(6);
  for (const Lay& l : {kLays[0], kLays[6]}) {
    WImage src(l, 41, 33);
    fill_under(src, rng, 100);
    for (const Target& tg : {kTargets[0], kTargets[1]}) {
      WImage plain(l, 56, 50), smooth(l, 56, 50);
      plain.fill_byte(0xA5), smooth.fill_byte(0xA5);
      Call k;
      k.srcSize = src.size();
      k.srcRoi = KvriRect{3, 2, 35, 29};
      k.dstRoi = KvriRect{0, 0, 56, 50};
      ASSERT_EQ(kvriGetBilinearTransform(k.srcRoi, tg.q, k.b), 0);
      k.interpolation = kvrInterNearest;
      const Outcome a = run(kBilFwd[l.code], l, k, src, plain);
      k.interpolation = kvrInterNearest | kvrInterSmoothEdge;
      const Outcome b = run(kBilFwd[l.code], l, k, src, smooth);
      ASSERT_TRUE(a.status == 0 && b.status == 0);
      int outside = 0;
      for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 56; ++x) {
          const ld margin = inside_by(tg.q, x, y);
          if (margin > 1.5L) {
            for (int c = 0; c < l.used * l.planes; ++c)
              ASSERT_EQ(std::memcmp(plain.at(x, y, c), smooth.at(x, y, c), l.bytes), 0) << tg.name << " " << x << "," << y;
          }
          if (margin < 0 && b.changed[size_t(y) * 56 + x]) ++outside;
          if (margin < -1.5L) {
            ASSERT_FALSE(b.changed[size_t(y) * 56 + x]) << tg.name << " " << x << "," << y;
          }
        }
      EXPECT_GT(outside, 40) << tg.name;
    }
  }
}

// The span table not had: +1; the work buffer not had: -9; nothing written either way.
TEST(WarpBilinear, AllocationFailures) {
  const Lay& l = kLays[1];
  WImage src(l, 20, 20), dst(l, 30, 30);
  dst.fill_byte(0xA5);
  Call k = on_whole(src, KvriRect{0, 0, 30, 30});
  setb(k.b, {0.01, 1.1, 0.1, 1, 0.005, -0.1, 1.2, 2});
  for (int m : kMethods) {
    k.interpolation = m;
    {
      FailAllocs fail(0);
      const Outcome got = run(kBilFwd[1], l, k, src, dst);
      EXPECT_EQ(got.status, 1);
      EXPECT_TRUE(none(got.changed));
    }
    {
      FailAllocs fail(1);
      const Outcome got = run(kBilFwd[1], l, k, src, dst);
      EXPECT_EQ(got.status, -9);
      EXPECT_TRUE(none(got.changed));
    }
  }
}

// Interpolation fallbacks on the whole source image: cubic on a source 3 wide is linear.
TEST(WarpBilinear, CubicOnANarrowSourceIsLinear) {
  const Lay& l = kLays[4];
  std::mt19937 rng(7);
  WImage src(l, 3, 20);
  src.fill_random(rng);
  WImage a(l, 40, 40), b(l, 40, 40);
  a.fill_byte(0), b.fill_byte(0);
  Call k = on_whole(src, KvriRect{0, 0, 40, 40});
  setb(k.b, {0.2, 9, 0.1, 2, 0.01, 0.3, 1.5, 3});
  k.interpolation = kvrInterCubic;
  ASSERT_EQ(run(kBilFwd[4], l, k, src, a).status, 0);
  k.interpolation = kvrInterLinear;
  ASSERT_EQ(run(kBilFwd[4], l, k, src, b).status, 0);
  EXPECT_EQ(a.snapshot(), b.snapshot());
}

// Every forward kernel on fixed data and a record of each case gives the same bits on both
// flavours.
TEST(WarpBilinearKernels, SameBitsOnBothFlavours) {
  const double quads[3][4][2] = {{{1.3, 0.7}, {15.2, 2.1}, {14.1, 12.6}, {0.4, 11.9}},
                                 {{2.5, 0.5}, {13.5, 0.5}, {15.5, 12.5}, {0.5, 12.5}},
                                 {{0.5, 1.5}, {15.5, 0.5}, {15.5, 13.5}, {0.5, 10.5}}};
  std::vector<int32_t> spans;
  for (int r = 0; r < 14; ++r) spans.push_back(r % 3), spans.push_back(15 - r % 5);
  uint64_t h = 1469598103934665603ull;
  for (const auto& q : quads) {
    double k[11];
    int cc, rf, o;
    kvr::ownpi_GetBilinearTransform(0.5, 0.25, 19.75, 16.5, q, nullptr, k, &cc, &rf, &o, 0);
    h = kernel_hash(h, [&](const Lay&, int e, WImage& src, WImage& dst, void* d, float* buf) {
      kvr::kBilinearKernels[e](src.arg(), d, src.step(), dst.step(), 0, 13, spans.data(), k, cc, rf, buf, 20, 17);
    });
  }
  EXPECT_EQ(h, 0x4ee46b7fd3716d94ull) << std::hex << h;
}

}  // namespace
