// tests/kvri/geometry/WarpAffine_test.cpp: the forward affine warp end to end (check order,
// fallbacks, written pixels against the closed form, guard pages under every rounding mode,
// non-finite coefficients) and the affine kernels with their samplers at kernel level.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "kvri/geometry/warp.h"
#include "support/alloc_fail.h"
#include "support/fpu.h"
#include "kvri/geometry/warp_support.h"

namespace {

using namespace kvrtest;

const CoeffWarp kAffine[8] = {
    coeff_warp<Kvr8u>(kvriWarpAffine_8u_C1R),      coeff_warp<Kvr8u>(kvriWarpAffine_8u_C3R),
    coeff_warp<Kvr8u>(kvriWarpAffine_8u_AC4R),     coeff_warp_p3<Kvr8u>(kvriWarpAffine_8u_P3R),
    coeff_warp<Kvr32f>(kvriWarpAffine_32f_C1R),    coeff_warp<Kvr32f>(kvriWarpAffine_32f_C3R),
    coeff_warp<Kvr32f>(kvriWarpAffine_32f_AC4R),   coeff_warp_p3<Kvr32f>(kvriWarpAffine_32f_P3R),
};

TEST(WarpAffine, CheckOrder) {
  const StatusRow rows[] = {
      {"null source before a zero step", with([](Call& c) { c.nullSrc = true; c.srcStep = -1; }), -8},
      {"null destination", with([](Call& c) { c.nullDst = true; c.srcSize.width = 0; }), -8},
      {"null coefficients", with([](Call& c) { c.nullMap = true; }), -8},
      {"source width 0 before a bad step", with([](Call& c) { c.srcSize.width = 0; c.dstStep = -3; }), -6},
      {"source height 0", with([](Call& c) { c.srcSize.height = 0; }), -6},
      {"srcRoi x -1", with([](Call& c) { c.srcRoi.x = -1; }), -6},
      {"srcRoi y -1", with([](Call& c) { c.srcRoi.y = -1; }), -6},
      {"srcRoi width 0", with([](Call& c) { c.srcRoi.width = 0; }), -6},
      {"srcRoi height 0", with([](Call& c) { c.srcRoi.height = 0; }), -6},
      {"dstRoi x -1", with([](Call& c) { c.dstRoi.x = -1; }), -6},
      {"dstRoi y -1", with([](Call& c) { c.dstRoi.y = -1; }), -6},
      {"dstRoi width 0", with([](Call& c) { c.dstRoi.width = 0; }), -6},
      {"dstRoi height 0 before a bad method", with([](Call& c) { c.dstRoi.height = 0; c.interpolation = 3; }), -6},
      {"source step 0 before a bad method", with([](Call& c) { c.srcStep = -1; c.interpolation = 3; }), -14},
      {"destination step negative", with([](Call& c) { c.dstStep = -5; }), -14},
      {"method 0", with([](Call& c) { c.interpolation = 0; }), -22},
      {"method 3", with([](Call& c) { c.interpolation = 3; }), -22},
      {"method 8", with([](Call& c) { c.interpolation = 8; }), -22},
      {"method 3 with the smooth flag", with([](Call& c) { c.interpolation = 3 | kvrInterSmoothEdge; }), -22},
      {"bad method before a null plane", with([](Call& c) { c.interpolation = 8; c.nullPlane = 1; }), -22},
      {"null source plane", with([](Call& c) { c.nullPlane = 2; }), -8},
      {"null destination plane", with([](Call& c) { c.nullPlane = 4; }), -8},
      {"null plane before singular", with([](Call& c) { c.nullPlane = 5; c.c[0][0] = 0; }), -8},
      {"|det| exactly 1e-7", with([](Call& c) { c.c[0][0] = 1e-7; }), -56},
      {"singular before the origin outside", with([](Call& c) { c.c[1][1] = 0; c.srcRoi.x = 50; }), -56},
      {"origin outside in x", with([](Call& c) { c.srcRoi.x = 50; }), 0},
      {"origin outside in y", with([](Call& c) { c.srcRoi.y = 40; }), 0},
      {"clipped width 1", with([](Call& c) { c.srcRoi = KvriRect{49, 0, 10, 40}; }), -57},
      {"clipped height 1", with([](Call& c) { c.srcRoi = KvriRect{0, 39, 50, 5}; }), -57},
      {"quadrangle outside dstRoi", with([](Call& c) { c.c[0][2] = 100; }), 1},
      {"quadrangle misses between columns", with([](Call& c) { c.c[0][0] = 0.01; c.c[0][2] = 3.2; }), 1},
  };
  std::mt19937 rng(1);
  check_statuses(kAffine, rows, [&](WImage& src) { src.fill_random(rng); }, [&](const Lay& l, WImage& src, WImage& dst) {
    // 1.1e-7 passes; a source one pixel wide with srcRoi at 0 is too small.
    Call ok;
    ok.c[0][0] = 1.1e-7;
    EXPECT_EQ(run(kAffine[l.code], l, ok, src, dst).status, 0) << l.name;
    WImage narrow(l, 1, 40);
    Call one;
    one.srcSize = KvriSize{1, 40};
    one.srcRoi = KvriRect{0, 0, 1, 40};
    EXPECT_EQ(run(kAffine[l.code], l, one, narrow, dst).status, -57) << l.name;
  });
}

// The written pixels of the worked maps, for every layout and method: exactly the block or rows
// given, the rest (and AC4 alpha) untouched.
TEST(WarpAffine, WrittenPixels) {
  struct Row {
    const char* what;
    Coeffs c;
    KvriRect srcRoi, dstRoi;
    KvrStatus want;
    Written w;
  };
  const Row rows[] = {
      {"identity", {{1, 0, 0}, {0, 1, 0}}, {0, 0, 50, 40}, {0, 0, 60, 60}, 0, block(0, 49, 0, 39)},
      {"shift", {{1, 0, 5.5}, {0, 1, 3.25}}, {0, 0, 50, 40}, {0, 0, 60, 60}, 0, block(6, 54, 4, 42)},
      {"mirror", {{-1, 0, 40}, {0, 1, 0}}, {0, 0, 50, 40}, {0, 0, 60, 60}, 0, block(0, 40, 0, 39)},
      {"srcRoi past the image is clipped", {{1, 0, 0}, {0, 1, 0}}, {10, 5, 100, 100}, {0, 0, 60, 60}, 0,
       block(10, 49, 5, 39)},
      {"edge on the last dstRoi column", {{1, 0, 20}, {0, 1, 0}}, {0, 0, 50, 40}, {0, 0, 21, 60}, 0,
       block(20, 20, 0, 39)},
      {"dstRoi offset", {{1, 0, 0}, {0, 1, 0}}, {0, 0, 50, 40}, {7, 9, 5, 3}, 0, block(7, 11, 9, 11)},
      {"sliver between centres", {{0.2, 1, 0.2}, {0, 1, 0}}, {0, 0, 2, 11}, {0, 0, 60, 60}, 0, Written{}},
  };
  std::mt19937 rng(2);
  for (const Lay& l : kLays)
    for (int m : kMethods)
      for (const Row& r : rows) {
        WImage src(l, 50, 40), dst(l, 60, 60);
        src.fill_random(rng, 0, 100);
        if (l.bytes == 1)  // source values below 100 never give the fill byte 0xA5
          for (int p = 0; p < l.planes; ++p)
            for (size_t i = 0; i < src.bytes(); ++i) src.plane(p)[i] %= 100;
        dst.fill_byte(0xA5);
        Call k;
        std::memcpy(k.c, r.c, sizeof r.c);
        k.srcRoi = r.srcRoi;
        k.dstRoi = r.dstRoi;
        k.interpolation = m;
        const Outcome got = run(kAffine[l.code], l, k, src, dst);
        EXPECT_EQ(got.status, r.want) << l.name << " " << m << ": " << r.what;
        EXPECT_EQ(got.changed, mask_of(r.w, 60, 60)) << l.name << " " << m << ": " << r.what;
        EXPECT_TRUE(got.alphaIntact) << l.name << " " << m << ": " << r.what;
      }
}

// Identity coefficients copy the source exactly with every kernel (an integral point is the
// pixel itself for all three interpolations).
TEST(WarpAffine, IdentityCopiesExactly) {
  std::mt19937 rng(3);
  for (const Lay& l : kLays)
    for (int m : kMethods) {
      WImage src(l, 13, 9), dst(l, 13, 9);
      src.fill_random(rng, -1000, 1000);
      dst.fill_byte(0x11);
      Call k = on_whole(src, KvriRect{0, 0, 13, 9});
      k.interpolation = m;
      const std::vector<uint8_t> before = dst.snapshot();
      ASSERT_EQ(run(kAffine[l.code], l, k, src, dst).status, 0);
      for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 13; ++x)
          for (int c = 0; c < src.samples(); ++c) {
            const bool alpha = l.ch == 4 && c == 3;
            const uint8_t* want = alpha ? before.data() + (dst.at(x, y, c) - dst.plane(0)) : src.at(x, y, c);
            ASSERT_EQ(std::memcmp(dst.at(x, y, c), want, l.bytes), 0) << l.name << " m" << m << " " << x << "," << y;
          }
    }
}

// Fallbacks go by the whole source image: 3 pixels wide turns cubic into linear, which takes no
// work buffer; 4 wide keeps cubic and its buffer (refused here: -9, spans released).
TEST(WarpAffine, FallbacksAndWorkBuffer) {
  const Lay& l = kLays[0];
  for (int w : {3, 4}) {
    WImage src(l, w, 8), dst(l, 20, 20);
    std::mt19937 rng(4);
    src.fill_random(rng);
    Call k = on_whole(src, KvriRect{0, 0, 20, 20});
    k.c[0][0] = 2;
    k.interpolation = kvrInterCubic;
    FailAllocs fail(1);  // the span table is had, the work buffer is not
    const Outcome got = run(kAffine[0], l, k, src, dst);
    EXPECT_EQ(got.status, w == 3 ? 0 : -9) << w;
    if (w == 4) {
      EXPECT_TRUE(none(got.changed));
    }
  }
  // Without any allocation the span table fails, which reports nothing done.
  WImage src(l, 8, 8), dst(l, 8, 8);
  Call k = on_whole(src);
  FailAllocs fail(0);
  EXPECT_EQ(run(kAffine[0], l, k, src, dst).status, 1);
}

// Written pixels against the closed form: a destination centre is written exactly when its
// inverse image lies in the clipped source rectangle (centres within 1e-9 of its border are not
// judged), for random non-singular maps.
TEST(WarpAffine, RandomMapsWriteTheClosedFormRegion) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<double> u(-1.5, 1.5), t(-10, 40);
  const Lay& l = kLays[4];
  int judged = 0;
  for (int it = 0; it < 300; ++it) {
    Coeffs c = {{u(rng), u(rng), t(rng)}, {u(rng), u(rng), t(rng)}};
    const long double det = (long double)c[0][0] * c[1][1] - (long double)c[0][1] * c[1][0];
    if (std::fabs(det) < 0.05) continue;
    WImage src(l, 21, 17), dst(l, 40, 36);
    src.fill_random(rng);
    dst.fill_byte(0xA5);
    Call k;
    k.srcSize = src.size();
    k.srcRoi = KvriRect{2, 1, 15, 14};  // x 2..16, y 1..14
    k.dstRoi = KvriRect{3, 2, 33, 30};
    std::memcpy(k.c, c, sizeof c);
    k.interpolation = kMethods[it % 3];
    const Outcome got = run(kAffine[4], l, k, src, dst);
    ASSERT_TRUE(got.status == 0 || got.status == 1) << it;
    const long double i00 = c[1][1] / det, i01 = -c[0][1] / det, i10 = -c[1][0] / det, i11 = c[0][0] / det;
    for (int y = 0; y < 36; ++y)
      for (int x = 0; x < 40; ++x) {
        const long double dx = x - c[0][2], dy = y - c[1][2];
        const long double sx = i00 * dx + i01 * dy, sy = i10 * dx + i11 * dy;
        const bool inRoi = x >= 3 && x <= 35 && y >= 2 && y <= 31;
        const long double e = 1e-9L;
        const bool in = sx >= 2 - e && sx <= 16 + e && sy >= 1 - e && sy <= 14 + e;
        const bool out = sx < 2 - e || sx > 16 + e || sy < 1 - e || sy > 14 + e;
        const bool sure = !(sx > 2 - e && sx < 2 + e) && !(sx > 16 - e && sx < 16 + e) &&
                          !(sy > 1 - e && sy < 1 + e) && !(sy > 14 - e && sy < 14 + e);
        if (!sure) continue;
        ++judged;
        ASSERT_EQ(got.changed[size_t(y) * 40 + x] != 0, inRoi && in && !out) << it << " at " << x << "," << y;
      }
  }
  EXPECT_GT(judged, 100000);
}

// Guard pages: a source flush against inaccessible pages at either end, maps whose quadrangle
// reaches every image edge, every rounding mode and kernel: no read outside the image.
TEST(WarpAffine, GuardPagesEveryEdgeEveryMode) {
  const double kPi = 3.14159265358979323846;
  std::vector<std::array<double, 6>> maps = {
      {1, 0, 0, 0, 1, 0},        // identity
      {-1, 0, 16, 0, -1, 12},    // half turn onto itself
      {0, 1, 0, -1, 0, 16},      // quarter turn
      {1.7, 0.2, 1, -0.3, 1.3, 2},  // stretched and sheared
  };
  for (double deg : {30.0, 45.0, 61.0}) {
    const double a = deg * kPi / 180, s = std::sin(a), cs = std::cos(a);
    maps.push_back({0.9 * cs, 0.9 * s, 4, -0.9 * s, 0.9 * cs, 12});
  }
  std::mt19937 rng(6);
  guard_sweep(17, 13, 40, 40, rng, [&](const Lay& l, WImage& src, WImage& dst, int m) {
    const unsigned cw = get_cw();
    for (const auto& mp : maps) {
      Call k = on_whole(src, KvriRect{0, 0, 40, 40});
      std::memcpy(k.c, mp.data(), 6 * sizeof(double));
      k.interpolation = m | kvrInterSmoothEdge;
      const Outcome got = run(kAffine[l.code], l, k, src, dst);
      ASSERT_EQ(got.status, 0) << l.name;
      ASSERT_EQ(get_cw(), cw) << l.name;
    }
  });
}

// Infinite or NaN coefficients: +1 with nothing written.
TEST(WarpAffine, NonFiniteCoefficientsWriteNothing) {
  const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
  const Coeffs bad[] = {
      {{inf, 0, 0}, {0, 1, 0}}, {{1, 0, inf}, {0, 1, 0}}, {{1, 0, 0}, {0, 1, -inf}}, {{nan, 0, 0}, {0, 1, 0}},
      {{1, 0, 0}, {0, 1, nan}}, {{1, inf, 0}, {-inf, 1, 0}}, {{nan, nan, nan}, {nan, nan, nan}},
  };
  for (const Lay& l : kLays)
    for (int m : kMethods)
      for (const auto& c : bad) {
        WImage src(l, 20, 20), dst(l, 30, 30);
        dst.fill_byte(0xA5);
        Call k = on_whole(src, KvriRect{0, 0, 30, 30});
        std::memcpy(k.c, c, sizeof c);
        k.interpolation = m | kvrInterSmoothEdge;
        const Outcome got = run(kAffine[l.code], l, k, src, dst);
        EXPECT_EQ(got.status, 1) << l.name;
        EXPECT_TRUE(none(got.changed)) << l.name;
      }
}

// ---- kernels and samplers ------------------------------------------------------------------------
// kernel: one affine kernel over hand-made spans of a small image, destination row 0 at row
// yStart of `dst`.
void kernel(int layout, int method, const WImage& src, WImage& dst, int yStart, const std::vector<int32_t>& spans,
            const double (&c)[6]) {
  void* s = const_cast<WImage&>(src).arg();
  const int yEnd = yStart + int(spans.size() / 2) - 1;
  uint8_t* rows[3];
  for (int p = 0; p < 3; ++p) rows[p] = dst.plane(dst.lay().planes == 3 ? p : 0) + size_t(dst.step()) * yStart;
  void* d = dst.lay().planes == 3 ? static_cast<void*>(rows) : rows[0];
  std::vector<uint8_t> buf(size_t(dst.width()) * 8);
  kvr::kAffineKernels[layout * 3 + (method >> 1)](s, d, src.step(), dst.step(), yStart, yEnd, spans.data(), c,
                                                  src.width() - 1, src.height() - 1, buf.data());
}

// A point sampled from a 2-row source holding `row` in both rows: the result for x = X.
int linear8u_at(std::initializer_list<int> row, double X, unsigned cw = kCwDefault) {
  const int w = int(row.size());
  WImage src(kLays[0], w, 2), dst(kLays[0], 1, 1);
  int i = 0;
  for (int v : row) *src.at(i, 0, 0) = *src.at(i, 1, 0) = uint8_t(v), ++i;
  WithCw wc(cw);
  kernel(0, kvrInterLinear, src, dst, 0, {0, 0}, {0, 0, X, 0, 0, 0});
  return dst.get8(0, 0, 0);
}

TEST(AffineKernels, Linear8uWorkedValues) {
  EXPECT_EQ(linear8u_at({10, 11}, 0.5), 11);
  EXPECT_EQ(linear8u_at({11, 10}, 0.5), 11);
  EXPECT_EQ(linear8u_at({0, 255}, 0.5), 128);
  EXPECT_EQ(linear8u_at({100, 200, 7}, 0.25), 125);
  // On the last column: column xMax - 1 with weight 1, the last column's value.
  EXPECT_EQ(linear8u_at({3, 9, 200}, 2), 200);
  // Slightly outside the image (float error of a generator, a rounding mode) is the edge pixel;
  // nothing is read outside.
  EXPECT_EQ(linear8u_at({40, 90, 7}, -1e-6), 40);
  EXPECT_EQ(linear8u_at({40, 90, 7}, -0.3, kCwDown), 40);
  EXPECT_EQ(linear8u_at({40, 90, 7}, 2.0000001), 7);
  // fx rounds under the caller's mode: X 65536 = 32767.5 gives 32768 (ties to even, the
  // halfway point, 128) or, rounding down, 32767 (127).
  EXPECT_EQ(linear8u_at({0, 255}, 32767.5 / 65536), 128);
  EXPECT_EQ(linear8u_at({0, 255}, 32767.5 / 65536, kCwDown), 127);
  EXPECT_EQ(linear8u_at({0, 255}, 32767.5 / 65536, kCwChop), 127);
  EXPECT_EQ(linear8u_at({0, 255}, 32767.5 / 65536, kCwUp), 128);
}

// Sources of 32768 pixels and more: the fixed-point coordinate is 64 bits, so the far columns
// read right and nothing wraps.
TEST(AffineKernels, Linear8uWideSource) {
  const int w = 70000;
  WImage src(kLays[0], w, 2), dst(kLays[0], 4, 1);
  for (int x = 0; x < w; ++x) *src.at(x, 0, 0) = *src.at(x, 1, 0) = uint8_t(x * 7 / 3);
  const double xs[4] = {40000.5, 65535.25, 69998.0, 69999.0};
  for (int i = 0; i < 4; ++i) {
    kernel(0, kvrInterLinear, src, dst, 0, {i, i}, {0, 0, xs[i], 0, 0, 0});
    const int a = *src.at(int(xs[i]), 0, 0), b = *src.at(std::min(int(xs[i]) + 1, w - 1), 0, 0);
    const double f = xs[i] - std::floor(xs[i]);
    EXPECT_NEAR(dst.get8(i, 0, 0), a + (b - a) * f, 0.51) << xs[i];
  }
}

TEST(AffineKernels, NearestUnderEachMode) {
  WImage src(kLays[4], 8, 1), dst(kLays[4], 1, 1);
  for (int x = 0; x < 8; ++x) {
    const float v = float(x);
    std::memcpy(src.at(x, 0, 0), &v, 4);
  }
  struct Case { double X; unsigned cw; float want; };
  for (Case c : {Case{2.5, kCwDefault, 2}, Case{3.5, kCwDefault, 4}, Case{2.9, kCwChop, 2}, Case{2.1, kCwUp, 3},
                 Case{2.9, kCwDown, 2}, Case{-0.4, kCwDown, 0}, Case{7.4, kCwUp, 7}}) {
    {
      WithCw w(c.cw);
      kernel(4, kvrInterNearest, src, dst, 0, {0, 0}, {0, 0, c.X, 0, 0, 0});
    }
    EXPECT_EQ(dst.getf(0, 0, 0), c.want) << c.X << " " << std::hex << c.cw;
  }
}

TEST(AffineKernels, Linear32fWeights) {
  WImage src(kLays[4], 4, 2), dst(kLays[4], 1, 1);
  const float row[4] = {1, 3, 11, 1e6f};
  for (int x = 0; x < 4; ++x) std::memcpy(src.at(x, 0, 0), &row[x], 4), std::memcpy(src.at(x, 1, 0), &row[x], 4);
  auto at = [&](double X) {
    kernel(4, kvrInterLinear, src, dst, 0, {0, 0}, {0, 0, X, 0, 0, 0});
    return dst.getf(0, 0, 0);
  };
  EXPECT_EQ(at(1.25), 5.0f);
  EXPECT_EQ(at(3), 1e6f);  // the last column with weight 1
  // A fraction above 0.5 + 0.4999999 takes the next integer and a weight just below 0: the
  // result leans away from column 3 (about 10.95), not toward column 1 (about 11).
  const double X = 1.99999995;
  const long double want = 11 + (1e6L - 11) * ((long double)X - 2);
  EXPECT_EQ(at(X), (float)want);
  EXPECT_LT(at(X), 10.96f);
}

// P3 is C1 per plane, and C3/AC4 weigh every channel alike: each channel equals the C1 result
// on that channel alone, for every method (the cubic kernels included).
TEST(AffineKernels, LayoutsAgreeWithC1) {
  std::mt19937 rng(9);
  const double c[6] = {0.83, 0.31, 1.7, -0.27, 0.91, 2.3};
  const std::vector<int32_t> spans = {0, 9, 1, 11, 0, 11, 3, 4};
  for (int type = 0; type < 2; ++type)
    for (int layout = type * 4 + 1; layout <= type * 4 + 3; ++layout)
      for (int m : kMethods) {
        const Lay& l = kLays[layout];
        const Lay& one = kLays[type * 4];
        WImage src(l, 12, 10), dst(l, 12, 4);
        src.fill_random(rng, -5, 5);
        dst.fill_byte(0x3C);
        const std::vector<uint8_t> before = dst.snapshot();
        kernel(layout, m, src, dst, 0, spans, c);
        for (int ch = 0; ch < l.used * l.planes; ++ch) {
          WImage s1(one, 12, 10), d1(one, 12, 4);
          for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 12; ++x) std::memcpy(s1.at(x, y, 0), src.at(x, y, ch), l.bytes);
          d1.fill_byte(0x3C);
          kernel(type * 4, m, s1, d1, 0, spans, c);
          for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 12; ++x)
              ASSERT_EQ(std::memcmp(dst.at(x, y, ch), d1.at(x, y, 0), l.bytes), 0)
                  << l.name << " m" << m << " channel " << ch << " at " << x << "," << y;
        }
        EXPECT_TRUE(dst.alpha_intact(before)) << l.name;
      }
}

// Cubic 32f places its window at the image edges: X in [0, 1) uses columns 0..3 with offset X - 1,
// X in [xMax - 1, xMax] columns xMax - 3..xMax; on a cubic polynomial the Lagrange cubic is exact.
TEST(AffineKernels, Cubic32fEdgesReproduceCubics) {
  WImage src(kLays[4], 9, 6), dst(kLays[4], 1, 1);
  auto poly = [](long double x, long double y) { return 0.5L * x * x * x - x * x + 0.25L * y * y * y + 3; };
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 9; ++x) {
      const float v = float(poly(x, y));
      std::memcpy(src.at(x, y, 0), &v, 4);
    }
  for (double X : {0.0, 0.25, 0.999, 3.5, 7.0, 7.75, 8.0})
    for (double Y : {0.0, 0.4, 4.6, 5.0}) {
      kernel(4, kvrInterCubic, src, dst, 0, {0, 0}, {0, 0, X, 0, 0, Y});
      EXPECT_NEAR(dst.getf(0, 0, 0), (double)poly(X, Y), 2e-4) << X << "," << Y;
    }
}

// The results of every kernel on fixed data are pinned: the same bits on both flavours.
TEST(AffineKernels, SameBitsOnBothFlavours) {
  const double c[6] = {0.866 * 0.9, 0.5 * 0.9, -3.1, -0.5 * 0.9, 0.866 * 0.9, 9.7};
  std::vector<int32_t> spans;
  for (int r = 0; r < 14; ++r) spans.push_back(r % 3), spans.push_back(15 - r % 4);
  uint64_t h = 1469598103934665603ull;
  for (const Lay& l : kLays)
    for (int m : kMethods) {
      WImage src(l, 19, 16), dst(l, 16, 14);
      src.fill_fixed(12345);
      dst.fill_byte(0);
      kernel(l.code, m, src, dst, 0, spans, c);
      h = fnv(dst.snapshot(), h);
    }
  EXPECT_EQ(h, 0xa31d562cfcbe97ebull) << std::hex << h;
}

}  // namespace
