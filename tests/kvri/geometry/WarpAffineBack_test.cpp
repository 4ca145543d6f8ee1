// tests/kvri/geometry/WarpAffineBack_test.cpp: the affine warp by destination-to-source
// coefficients: check order, written pixels, the caller's map sampled as given, one-pixel
// source rectangles, the ignored smooth flag.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "kvri/geometry/warp_support.h"

namespace {

using namespace kvrtest;

// Indexed by a layout's code in the tests below, so the order has to stay C1, C3, AC4, P3 for 8u
// and then the same four for 32f.
const CoeffWarp kBack[8] = {
    coeff_warp<Kvr8u>(kvriWarpAffineBack_8u_C1R),    coeff_warp<Kvr8u>(kvriWarpAffineBack_8u_C3R),
    coeff_warp<Kvr8u>(kvriWarpAffineBack_8u_AC4R),   coeff_warp_p3<Kvr8u>(kvriWarpAffineBack_8u_P3R),
    coeff_warp<Kvr32f>(kvriWarpAffineBack_32f_C1R),  coeff_warp<Kvr32f>(kvriWarpAffineBack_32f_C3R),
    coeff_warp<Kvr32f>(kvriWarpAffineBack_32f_AC4R), coeff_warp_p3<Kvr32f>(kvriWarpAffineBack_32f_P3R),
};

TEST(WarpAffineBack, CheckOrder) {
  // Several rows carry two faults at once to pin which check comes first: the null source also has
  // width 0 and must give -8, the zero height also has a bad step and must give -6, the bad step
  // also has method 3 and must give -14.
  const StatusRow rows[] = {
      {"null source", with([](Call& c) { c.nullSrc = true; c.srcSize.width = 0; }), -8},
      {"null coefficients", with([](Call& c) { c.nullMap = true; }), -8},
      {"dstRoi height 0", with([](Call& c) { c.dstRoi.height = 0; c.srcStep = -1; }), -6},
      {"step", with([](Call& c) { c.dstStep = -1; c.interpolation = 3; }), -14},
      {"method 3 with the smooth flag", with([](Call& c) { c.interpolation = 3 | kvrInterSmoothEdge; }), -22},
      {"null plane", with([](Call& c) { c.nullPlane = 1; c.c[0][0] = 0; }), -8},
      {"|det| exactly 1e-7", with([](Call& c) { c.c[1][1] = 1e-7; }), -56},
      {"origin outside", with([](Call& c) { c.srcRoi.y = 40; }), 0},
      {"misses dstRoi", with([](Call& c) { c.c[1][2] = -100; }), 1},
      // No -57: a single pixel at (5.5, 3.25) in the destination covers no centre.
      {"one source pixel off the centres", with([](Call& c) {
         // The coefficients map destination to source, so source = x - 5.5 puts source column 0 at
         // destination 5.5, between columns 5 and 6.
         c.srcRoi = KvriRect{0, 0, 1, 1};
         c.c[0][2] = -5.5;
         c.c[1][2] = -3.25;
       }), 1},
  };
  std::mt19937 rng(1);
  check_statuses(kBack, rows, [&](WImage& src) { src.fill_random(rng); }, [](const Lay&, WImage&, WImage&) {});
}

TEST(WarpAffineBack, WrittenPixelsAndTheMapAsGiven) {
  struct Row {
    const char* what;
    double c[2][3];
    KvriRect srcRoi;
    Written w;
  };
  // Each block is the first and last column, then the first and last row, whose mapped centre lies
  // in srcRoi. For the shift, 0 <= x - 5.5 <= 49 gives 6..54 and 0 <= y - 3.25 <= 39 gives 4..42;
  // the mirror's 40 - x gives -9..40, cut at 0.
  const Row rows[] = {
      {"shift", {{1, 0, -5.5}, {0, 1, -3.25}}, {0, 0, 50, 40}, block(6, 54, 4, 42)},
      {"mirror", {{-1, 0, 40}, {0, 1, 0}}, {0, 0, 50, 40}, block(0, 40, 0, 39)},
      {"one source pixel on a centre", {{1, 0, -2}, {0, 1, -1}}, {5, 3, 1, 1}, block(7, 7, 4, 4)},
      {"one source column", {{1, 0, -2}, {0, 1, -1}}, {5, 3, 1, 10}, block(7, 7, 4, 13)},
  };
  std::mt19937 rng(2);
  for (const Lay& l : kLays)
    for (int m : kMethods)
      for (const Row& r : rows) {
        WImage src(l, 50, 40), dst(l, 60, 60);
        src.fill_random(rng, 0, 100);
        // Keeps 8-bit source samples below 100, so a copied one cannot equal the 0xA5 (165) fill
        // and pass for an unwritten pixel.
        if (l.bytes == 1)
          for (int p = 0; p < l.planes; ++p)
            for (size_t i = 0; i < src.bytes(); ++i) src.plane(p)[i] %= 100;
        dst.fill_byte(0xA5);
        Call k;
        std::memcpy(k.c, r.c, sizeof r.c);
        k.srcRoi = r.srcRoi;
        k.interpolation = m | kvrInterSmoothEdge;  // ignored
        const Outcome got = run(kBack[l.code], l, k, src, dst);
        ASSERT_EQ(got.status, 0) << l.name << ": " << r.what;
        EXPECT_EQ(got.changed, mask_of(r.w, 60, 60)) << l.name << " " << m << ": " << r.what;
        EXPECT_TRUE(got.alphaIntact);
        // strcmp is non-zero for the other rows; the ranges and offsets below hold for the shift
        // alone.
        if (m != kvrInterNearest || std::strcmp(r.what, "shift")) continue;
        // Nearest samples the caller's map itself: x - 5.5 is a half-integer, taken to the even
        // neighbour; y - 3.25 to the nearest row.
        for (int y = 4; y <= 42; ++y)
          for (int x = 6; x <= 54; ++x)
            for (int c = 0; c < l.used * l.planes; ++c) {
              // Column 6 maps to 0.5 and reads 0, column 7 maps to 1.5 and reads 2. Rows have no
              // ties: row 4 maps to 0.75 and reads 1.
              const int sx = int(std::nearbyint(x - 5.5)), sy = int(std::lround(y - 3.25));
              ASSERT_EQ(std::memcmp(dst.at(x, y, c), src.at(sx, sy, c), l.bytes), 0) << l.name << x << "," << y;
            }
      }
}

TEST(WarpAffineBack, SmoothFlagIgnored) {
  std::mt19937 rng(3);
  for (const Lay& l : kLays) {
    WImage src(l, 30, 30), a(l, 40, 40), b(l, 40, 40);
    src.fill_random(rng);
    // Both destinations start alike, so pixels the warp leaves alone compare equal.
    a.fill_byte(7);
    b.fill_byte(7);
    Call k = on_whole(src, KvriRect{0, 0, 40, 40});
    // The rotated map gives slanted edges; with axis-parallel ones border smoothing would change
    // nothing and the comparison would prove little.
    const double c[2][3] = {{0.8, -0.45, 6}, {0.45, 0.8, -8}};
    std::memcpy(k.c, c, sizeof c);
    ASSERT_EQ(run(kBack[l.code], l, k, src, a).status, 0);
    k.interpolation |= kvrInterSmoothEdge;
    ASSERT_EQ(run(kBack[l.code], l, k, src, b).status, 0);
    EXPECT_EQ(a.snapshot(), b.snapshot()) << l.name;
  }
}

}  // namespace
