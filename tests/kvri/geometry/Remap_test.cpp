// tests/kvri/geometry/Remap_test.cpp: kvriRemap_*: the check order, the acceptance box (the
// source ROI clipped to the image; NaN and infinities fail), identity maps, the samplers'
// worked values, models of nearest, linear and cubic, and reads that stay inside the image.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "kvri.h"
#include "kvri/geometry/remap.h"
#include "kvri/geometry/sample.h"
#include "support/fpu.h"
#include "support/image.h"
#include "support/same_bits.h"
#include "samples.h"

using kvrtest::fnv_from;
using kvrtest::Image;
using kvrtest::Plane;
using kvrtest::position_hash;
using kvrtest::sample;

namespace {

template <class T>
using RemapFn = KvrStatus (*)(const T*, KvriSize, int, KvriRect, const Kvr32f*, int, const Kvr32f*, int, T*, int, KvriSize, int);
template <class T>
using RemapP3Fn = KvrStatus (*)(const T* const[3], KvriSize, int, KvriRect, const Kvr32f*, int, const Kvr32f*, int, T* const[3],
                                int, KvriSize, int);
const int kInters[] = {kvrInterNearest, kvrInterLinear, kvrInterCubic};


// Maps of a destination size with padded steps of their own: the point of (i, j) is f(i, j).
struct Maps {
  int w, h, xStep, yStep;
  std::vector<float> x, y;
  template <class F> Maps(int w_, int h_, F f) : w(w_), h(h_), xStep((w_ + 3) * 4), yStep((w_ + 5) * 4) {
    x.assign(size_t(w + 3) * h, -7.0f);
    y.assign(size_t(w + 5) * h, -7.0f);
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i) f(i, j, &x[size_t(j) * (w + 3) + i], &y[size_t(j) * (w + 5) + i]);
  }
};

TEST(Remap, ChecksInOrder) {
  Kvr8u src[64] = {}, dst[64];
  std::memset(dst, 0x5A, sizeof dst);
  float m[16] = {};
  const KvriSize img{8, 8}, d{4, 4};
  const KvriRect roi{0, 0, 8, 8};
  struct Err {
    const Kvr8u* s;
    const float *mx, *my;
    Kvr8u* d;
    KvriSize img;
    KvriRect roi;
    KvriSize dst;
    int ss, xs, ys, ds, inter;
    KvrStatus want;
  } errs[] = {
      {nullptr, m, m, dst, {0, 0}, roi, d, 8, 16, 16, 4, 3, kvrStatusNullPointer},
      {src, nullptr, m, dst, img, roi, {0, 0}, 8, 16, 16, 4, 1, kvrStatusNullPointer},
      {src, m, nullptr, dst, img, roi, d, 8, 16, 16, 4, 1, kvrStatusNullPointer},
      {src, m, m, nullptr, img, roi, d, 8, 16, 16, 4, 1, kvrStatusNullPointer},
      {src, m, m, dst, {0, 8}, roi, d, 0, 16, 16, 4, 3, kvrStatusBadSize},
      {src, m, m, dst, {8, 0}, roi, d, 0, 16, 16, 4, 3, kvrStatusBadSize},
      {src, m, m, dst, img, {-1, 0, 8, 8}, d, 0, 16, 16, 4, 3, kvrStatusBadSize},
      {src, m, m, dst, img, {0, -1, 8, 8}, d, 0, 16, 16, 4, 3, kvrStatusBadSize},
      {src, m, m, dst, img, {0, 0, 0, 8}, d, 0, 16, 16, 4, 3, kvrStatusBadSize},
      {src, m, m, dst, img, {0, 0, 8, 0}, d, 0, 16, 16, 4, 3, kvrStatusBadSize},
      {src, m, m, dst, img, roi, {0, 4}, 0, 16, 16, 4, 3, kvrStatusBadSize},
      {src, m, m, dst, img, roi, {4, 0}, 0, 16, 16, 4, 3, kvrStatusBadSize},
      {src, m, m, dst, img, roi, d, 0, 16, 16, 4, 3, kvrStatusBadInterpolation},
      {src, m, m, dst, img, roi, d, 8, 16, 16, 4, 0, kvrStatusBadInterpolation},
      {src, m, m, dst, img, roi, d, 8, 16, 16, 4, kvrInterLinear | kvrInterSmoothEdge, kvrStatusBadInterpolation},
      {src, m, m, dst, img, roi, d, 0, 16, 16, 4, 1, kvrStatusBadStep},
      {src, m, m, dst, img, roi, d, 8, 0, 16, 4, 1, kvrStatusBadStep},
      {src, m, m, dst, img, roi, d, 8, 16, 0, 4, 1, kvrStatusBadStep},
      {src, m, m, dst, img, roi, d, 8, 16, 16, 0, 1, kvrStatusBadStep},
  };
  for (const Err& e : errs)
    EXPECT_EQ(kvriRemap_8u_C1R(e.s, e.img, e.ss, e.roi, e.mx, e.xs, e.my, e.ys, e.d, e.ds, e.dst, e.inter), e.want)
        << e.ss << " " << e.inter;
  // P3: the planes after the steps.
  const Kvr8u* sp[3] = {src, nullptr, src};
  Kvr8u* dp[3] = {dst, dst, dst};
  EXPECT_EQ(kvriRemap_8u_P3R(sp, img, 0, roi, m, 16, m, 16, dp, 4, d, 1), kvrStatusBadStep);
  EXPECT_EQ(kvriRemap_8u_P3R(sp, img, 8, roi, m, 16, m, 16, dp, 4, d, 1), kvrStatusNullPointer);
  sp[1] = src;
  dp[2] = nullptr;
  EXPECT_EQ(kvriRemap_8u_P3R(sp, img, 8, roi, m, 16, m, 16, dp, 4, d, 1), kvrStatusNullPointer);
  for (Kvr8u b : dst) ASSERT_EQ(b, 0x5A);
}

// Maps holding the destination coordinates plus the ROI's origin copy the ROI exactly with
// every interpolation, in every layout; AC4 alpha and the bytes around the ROI stay.
template <class T> void identity(RemapFn<T> c1, RemapFn<T> c3, RemapFn<T> ac4, RemapP3Fn<T> p3) {
  const KvriRect roi{3, 2, 9, 7};
  const Maps m(roi.width, roi.height, [&](int i, int j, float* x, float* y) {
    *x = float(i + roi.x);
    *y = float(j + roi.y);
  });
  for (int inter : kInters) {
    for (int ch : {1, 3, 4}) {
      Image<T> s(15, 12, ch, 2 * int(sizeof(T)));
      s.fill([](int x, int y, int c) { return sample<T>(x, y, c); });
      Image<T> d(roi.width, roi.height, ch, 3 * int(sizeof(T)));
      d.fill([](int x, int y, int c) { return sample<T>(x, y, c, 5); });
      RemapFn<T> fn = ch == 1 ? c1 : ch == 3 ? c3 : ac4;
      ASSERT_EQ(fn(s.roi(), {15, 12}, s.step(), roi, m.x.data(), m.xStep, m.y.data(), m.yStep, d.roi(), d.step(),
                   {roi.width, roi.height}, inter),
                kvrStatusOk);
      ASSERT_TRUE(d.check(ch, [&](int x, int y, int c) {
        return c == 3 ? sample<T>(x, y, c, 5) : s.get(x + roi.x, y + roi.y, c);
      })) << "C" << ch << " inter " << inter;
    }
    Image<T> s0(15, 12, 1), s1(15, 12, 1), s2(15, 12, 1), d0(9, 7, 1, 4), d1(9, 7, 1, 4), d2(9, 7, 1, 4);
    Image<T>* ss[3] = {&s0, &s1, &s2};
    for (int p = 0; p < 3; ++p) ss[p]->fill([p](int x, int y, int) { return sample<T>(x, y, p); });
    const T* const sp[3] = {s0.roi(), s1.roi(), s2.roi()};
    T* const dp[3] = {d0.roi(), d1.roi(), d2.roi()};
    ASSERT_EQ(p3(sp, {15, 12}, s0.step(), roi, m.x.data(), m.xStep, m.y.data(), m.yStep, dp, d0.step(), {9, 7}, inter),
              kvrStatusOk);
    Image<T>* ds[3] = {&d0, &d1, &d2};
    for (int p = 0; p < 3; ++p)
      ASSERT_TRUE(ds[p]->check(1, [&](int x, int y, int) { return ss[p]->get(x + roi.x, y + roi.y, 0); })) << "P3 " << inter;
  }
}
TEST(Remap, IdentityMapsCopyTheRoi) {
  identity<Kvr8u>(kvriRemap_8u_C1R, kvriRemap_8u_C3R, kvriRemap_8u_AC4R, kvriRemap_8u_P3R);
  identity<Kvr32f>(kvriRemap_32f_C1R, kvriRemap_32f_C3R, kvriRemap_32f_AC4R, kvriRemap_32f_P3R);
}

// One 8u C1 destination row of n pixels from points (x[i], y[i]) over a source row pattern.
std::vector<int> remap_row(const std::vector<float>& xs, float y, KvriRect roi, int inter, const std::vector<Kvr8u>& src,
                           int w, int h) {
  const int n = int(xs.size());
  std::vector<float> ys(n, y);
  std::vector<Kvr8u> d(n, 0xEE);
  EXPECT_EQ(kvriRemap_8u_C1R(src.data(), {w, h}, w, roi, xs.data(), 4 * n, ys.data(), 4 * n, d.data(), n, {n, 1}, inter),
            kvrStatusOk);
  return std::vector<int>(d.begin(), d.end());
}
// Nearest rounds like the caller (ties to even by default); linear halfway between 10 and 11
// gives 11; a point on the ROI's last column is taken, one a little beyond it, NaN or an
// infinity leaves its pixel, and the pixels around it are still written.
TEST(Remap, WorkedPoints) {
  std::vector<Kvr8u> src(8 * 4);
  for (int i = 0; i < 32; ++i) src[i] = Kvr8u(10 + i % 8);
  const KvriRect all{0, 0, 8, 4};
  EXPECT_EQ(remap_row({2.5f, 3.5f, 1.4999999f, 6.5f}, 1, all, kvrInterNearest, src, 8, 4), (std::vector<int>{12, 14, 11, 16}));
  {
    kvrtest::WithCw cw(kvrtest::kCwChop);
    EXPECT_EQ(remap_row({2.5f, 3.5f, 1.9f}, 1, all, kvrInterNearest, src, 8, 4), (std::vector<int>{12, 13, 11}));
  }
  {
    kvrtest::WithCw cw(kvrtest::kCwUp);
    EXPECT_EQ(remap_row({2.5f, 3.5f, 1.1f}, 1, all, kvrInterNearest, src, 8, 4), (std::vector<int>{13, 14, 12}));
  }
  EXPECT_EQ(remap_row({0.5f}, 1, all, kvrInterLinear, src, 8, 4), (std::vector<int>{11}));
  const KvriRect roi{1, 0, 5, 4};  // columns 1..5
  const float beyond = std::nextafter(5.0f, 6.0f);
  for (int inter : kInters) {
    const auto got = remap_row({5.0f, beyond, NAN, INFINITY, -INFINITY, 0.99f, 3.0f}, 2, roi, inter, src, 8, 4);
    EXPECT_EQ(got[0], 15) << inter;
    for (int i = 1; i < 6; ++i) EXPECT_EQ(got[i], 0xEE) << inter << " " << i;
    EXPECT_EQ(got[6], 13) << inter;
    EXPECT_EQ(remap_row({2.0f}, NAN, roi, inter, src, 8, 4)[0], 0xEE);
  }
}

// Fallbacks on the image: 1 pixel wide makes cubic nearest, 3 high makes it linear.
TEST(Remap, FallbacksFollowTheImage) {
  std::vector<Kvr8u> tall(1 * 9), low(9 * 3);
  for (size_t i = 0; i < tall.size(); ++i) tall[i] = Kvr8u(position_hash(int(i), 0, 0, 1));
  for (size_t i = 0; i < low.size(); ++i) low[i] = Kvr8u(position_hash(int(i), 0, 0, 2));
  const std::vector<float> xs = {0.0f, 0.25f, 0.0f, 0.0f};
  EXPECT_EQ(remap_row(xs, 3.4f, {0, 0, 1, 9}, kvrInterCubic, tall, 1, 9), remap_row(xs, 3.4f, {0, 0, 1, 9}, kvrInterNearest, tall, 1, 9));
  const std::vector<float> xs2 = {1.3f, 2.7f, 5.5f, 7.9f};
  EXPECT_EQ(remap_row(xs2, 1.6f, {0, 0, 9, 3}, kvrInterCubic, low, 9, 3), remap_row(xs2, 1.6f, {0, 0, 9, 3}, kvrInterLinear, low, 9, 3));
}

// ---- models -----------------------------------------------------------------------------------
template <class T> long double bilinear(const Plane<T>& s, long double x, long double y) {
  const int ix = std::min(int(std::floor(x)), s.w - 2), iy = std::min(int(std::floor(y)), s.h - 2);
  const long double fx = x - ix, fy = y - iy;
  return (s.at(ix, iy) * (1 - fx) + s.at(ix + 1, iy) * fx) * (1 - fy) + (s.at(ix, iy + 1) * (1 - fx) + s.at(ix + 1, iy + 1) * fx) * fy;
}
// The cubic through the 4 x 4 window at x0 = clamp(floor(x) - 1, 0, xMax - 3) (rows alike).
template <class T> long double bicubic(const Plane<T>& s, long double x, long double y) {
  auto weights = [](long double t, long double w[4]) {
    w[0] = -t * (t - 1) * (t - 2) / 6;
    w[1] = (t + 1) * (t - 1) * (t - 2) / 2;
    w[2] = -(t + 1) * t * (t - 2) / 2;
    w[3] = (t + 1) * t * (t - 1) / 6;
  };
  const int x0 = std::max(0, std::min(int(std::floor(x)) - 1, s.w - 4)), y0 = std::max(0, std::min(int(std::floor(y)) - 1, s.h - 4));
  long double wx[4], wy[4], v = 0;
  weights(x - x0 - 1, wx);
  weights(y - y0 - 1, wy);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) v += wy[r] * wx[c] * s.at(x0 + c, y0 + r);
  return v;
}
// A rotation-like map with points all over the image (and some outside), the destination
// against the models: nearest exact, linear 8u within 1 and 32f within float rounding, cubic
// 8u within 2 (its table's 14-bit weights) and 32f within float rounding.
template <class T> void against_models(RemapFn<T> fn) {
  const Plane<T> s(17, 13, 4);
  const int W = 31, H = 23;
  const Maps m(W, H, [](int i, int j, float* x, float* y) {
    *x = float(8 + (i - 15) * 0.6 - (j - 11) * 0.45);
    *y = float(6 + (i - 15) * 0.33 + (j - 11) * 0.55);
  });
  for (int inter : kInters) {
    std::vector<T> d(size_t(W) * H, T(77));
    ASSERT_EQ(fn(s.v.data(), {17, 13}, 17 * int(sizeof(T)), {0, 0, 17, 13}, m.x.data(), m.xStep, m.y.data(), m.yStep, d.data(),
                 W * int(sizeof(T)), {W, H}, inter),
              kvrStatusOk);
    for (int j = 0; j < H; ++j)
      for (int i = 0; i < W; ++i) {
        const long double x = m.x[size_t(j) * (W + 3) + i], y = m.y[size_t(j) * (W + 5) + i];
        const long double got = d[size_t(j) * W + i];
        if (!(x >= 0 && x <= 16 && y >= 0 && y <= 12)) {
          ASSERT_EQ(got, 77) << i << "," << j;
          continue;
        }
        long double want;
        if (inter == kvrInterNearest) want = s.at(int(std::nearbyint(x)), int(std::nearbyint(y)));
        else if (inter == kvrInterLinear) want = bilinear(s, x, y);
        else want = bicubic(s, x, y);
        if constexpr (sizeof(T) == 1) {
          if (inter == kvrInterCubic) want = std::min<long double>(255, std::max<long double>(0, want));
          ASSERT_LE(std::fabs(double(got - want)), inter == kvrInterNearest ? 0.0 : inter == kvrInterLinear ? 1.0 : 2.0)
              << i << "," << j << " inter " << inter;
        } else {
          ASSERT_NEAR(double(got), double(want), 2e-4) << i << "," << j << " inter " << inter;
        }
      }
  }
}
TEST(Remap, AgainstModels) {
  against_models<Kvr8u>(kvriRemap_8u_C1R);
  against_models<Kvr32f>(kvriRemap_32f_C1R);
}

// A ROI reaching past the image accepts only points inside the image: with the source flush
// against guard pages at both ends, points on and beyond the last column and row, in every
// layout and interpolation, read nothing outside it; a ROI starting at or past the image's edge
// accepts nothing (0, nothing written).
template <class T> void edges(RemapFn<T> fn, int ch) {
  const int w = 9, h = 7;
  for (auto side : {kvrtest::GuardPage::Side::End, kvrtest::GuardPage::Side::Start}) {
    const size_t n = size_t(w) * h * ch;
    kvrtest::Guarded<T> src(n, side);
    for (size_t i = 0; i < n; ++i) src[i] = sample<T>(int(i), 0, 0, 3);
    const Maps m(12, 4, [](int i, int j, float* x, float* y) {
      const float xs[] = {8.0f, 8.25f, 8.999f, 9.0f, 9.5f, 11.0f, 0.0f, -0.001f, 4.0f, 7.5f, 8.0f, 2.0f};
      const float ys[] = {6.0f, 6.5f, 6.999f, 0.0f};
      *x = xs[i];
      *y = ys[j];
    });
    for (int inter : kInters) {
      std::vector<T> d(size_t(12) * 4 * ch, T(5));
      ASSERT_EQ(fn(src.data(), {w, h}, w * ch * int(sizeof(T)), {0, 0, 50, 50}, m.x.data(), m.xStep, m.y.data(), m.yStep,
                   d.data(), 12 * ch * int(sizeof(T)), {12, 4}, inter),
                kvrStatusOk);
      for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 12; ++i) {
          const float x = m.x[size_t(j) * 15 + i], y = m.y[size_t(j) * 17 + i];
          const bool in = x >= 0 && x <= 8 && y >= 0 && y <= 6;
          if (!in) {
            for (int c = 0; c < std::min(ch, 3); ++c) ASSERT_EQ(d[(size_t(j) * 12 + i) * ch + c], T(5)) << i << "," << j;
          }
        }
      std::vector<T> e(size_t(12) * 4 * ch, T(5));
      for (KvriRect r : {KvriRect{9, 0, 3, 3}, KvriRect{0, 7, 3, 3}, KvriRect{20, 20, 3, 3}})
        ASSERT_EQ(fn(src.data(), {w, h}, w * ch * int(sizeof(T)), r, m.x.data(), m.xStep, m.y.data(), m.yStep, e.data(),
                     12 * ch * int(sizeof(T)), {12, 4}, inter),
                  kvrStatusOk);
      ASSERT_EQ(e, std::vector<T>(size_t(12) * 4 * ch, T(5)));
    }
  }
}
TEST(Remap, RoiPastTheImageReadsOnlyTheImage) {
  edges<Kvr8u>(kvriRemap_8u_C1R, 1);
  edges<Kvr8u>(kvriRemap_8u_C3R, 3);
  edges<Kvr8u>(kvriRemap_8u_AC4R, 4);
  edges<Kvr32f>(kvriRemap_32f_C1R, 1);
  edges<Kvr32f>(kvriRemap_32f_AC4R, 4);
}

// Map steps are bytes: maps whose rows sit at odd addresses give the results of aligned ones
// (every method, the 8u cubic vector kernel included, which reads the map rows as they are).
TEST(Remap, MapRowsAtAnyAddress) {
  const int w = 11, h = 5, step = 4 * w + 3;
  const Maps m(w, h, [](int i, int j, float* x, float* y) {
    *x = float(0.83 * i + 0.21 * j + 0.4);
    *y = float(0.37 * j - 0.05 * i + 1.7);
  });
  std::vector<uint8_t> bx(size_t(step) * h + 1), by(size_t(step) * h + 1);
  for (int j = 0; j < h; ++j) {
    std::memcpy(&bx[1 + size_t(step) * j], &m.x[size_t(j) * (w + 3)], 4 * size_t(w));
    std::memcpy(&by[1 + size_t(step) * j], &m.y[size_t(j) * (w + 5)], 4 * size_t(w));
  }
  const float* ox = reinterpret_cast<const float*>(bx.data() + 1);
  const float* oy = reinterpret_cast<const float*>(by.data() + 1);
  const Plane<Kvr8u> s1(13, 9, 3), s3(13 * 3, 9, 4);
  for (int inter : kInters) {
    for (int ch : {1, 3}) {
      const Plane<Kvr8u>& s = ch == 1 ? s1 : s3;
      auto fn = ch == 1 ? kvriRemap_8u_C1R : kvriRemap_8u_C3R;
      std::vector<Kvr8u> a(size_t(w) * h * ch, 1), b(a);
      ASSERT_EQ(fn(s.v.data(), {13, 9}, 13 * ch, {0, 0, 13, 9}, m.x.data(), m.xStep, m.y.data(), m.yStep, a.data(), w * ch,
                   {w, h}, inter), kvrStatusOk);
      ASSERT_EQ(fn(s.v.data(), {13, 9}, 13 * ch, {0, 0, 13, 9}, ox, step, oy, step, b.data(), w * ch, {w, h}, inter), kvrStatusOk);
      EXPECT_EQ(a, b) << "inter " << inter << " ch " << ch;
    }
  }
}

// The linear 8u points in SSE2 lanes and on the x87 unit: the same pixels and the same x87
// flags for every layout and caller word, over maps that mix accepted points (fractions, whole
// values, the last column and row, -0) with rejected ones, NaNs (quiet and signalling),
// infinities, subnormals and huge values, so blocks of four go either way and every tail
// length occurs. On i386 both ways are the unit's.
TEST(Remap, Linear8uLanesEqualTheUnit) {
  const int sw = 23, sh = 19, xMax = sw - 1, yMax = sh - 1;
  const KvriRect roi{2, 1, 19, 17};  // the box: x 2..20, y 1..17
  const float odd[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::signaling_NaN(),
                       std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                       std::numeric_limits<float>::denorm_min(), 1e-40f, 3e38f, -0.0f};
  kvrtest::Lcg g{91};
  const int w = 37, h = 9;
  // Mixed maps, and clean ones without the odd values (whose blocks all go in lanes, so only
  // the lanes' own flags are raised).
  std::vector<float> maps[2][2];
  for (int clean = 0; clean < 2; ++clean) {
    std::vector<float>& mx = maps[clean][0];
    std::vector<float>& my = maps[clean][1];
    mx.resize(size_t(w) * h);
    my.resize(size_t(w) * h);
    auto coord = [&](int hi) {
      const unsigned r = g.next() % 16;
      if (r == 0 && !clean) return odd[g.next() % 8];
      if (r == 1) return float(g.next() % (hi + 3)) - 1.0f;  // whole values, in and out of the box
      if (r == 2) return float(hi) + 0.5f * float(g.next() % 3);  // the last column or row and past it
      return float(g.next() % (hi * 4096)) / 4096.0f + float(g.next() % 7) * 1e-5f;
    };
    for (size_t k = 0; k < mx.size(); ++k) {
      mx[k] = coord(xMax);
      my[k] = coord(yMax);
    }
  }
  struct Lay {
    int code, ch, planes;
  };
  for (const Lay lay : {Lay{kvr::kLay8uC1, 1, 1}, Lay{kvr::kLay8uC3, 3, 1}, Lay{kvr::kLay8uAC4, 4, 1}, Lay{kvr::kLay8uP3, 1, 3}})
    for (unsigned cw : {kvrtest::kCwDefault, kvrtest::kCwChop, kvrtest::kCwUp, kvrtest::kCwDown, kvrtest::kCwPrec24})
      for (int clean = 0; clean < 2; ++clean)
        for (int width : {1, 3, 4, 5, 8, 13, 37}) {
          const std::vector<float>& mx = maps[clean][0];
          const std::vector<float>& my = maps[clean][1];
          std::vector<std::vector<Kvr8u>> src(lay.planes), dst[2];
          const void* sp[3];
          void* dp[2][3];
          for (int p = 0; p < lay.planes; ++p) {
            src[p].resize(size_t(sw) * sh * lay.ch);
            for (size_t i = 0; i < src[p].size(); ++i) src[p][i] = Kvr8u(g.next());
            sp[p] = src[p].data();
          }
          unsigned flags[2];
          for (int way = 0; way < 2; ++way) {
            dst[way].assign(lay.planes, std::vector<Kvr8u>(size_t(w) * h * lay.ch, 0x5A));
            for (int p = 0; p < lay.planes; ++p) dp[way][p] = dst[way][p].data();
            kvrtest::WithCw with(cw);
            kvrtest::clear_x87_flags();
            kvr::remap_linear8u(way ? kvr::RemapWay::Lanes : kvr::RemapWay::X87, lay.code,
                                lay.planes > 1 ? static_cast<const void*>(sp) : sp[0], sw * lay.ch,
                                lay.planes > 1 ? static_cast<void*>(dp[way]) : dp[way][0], w * lay.ch, mx.data(), w * 4,
                                my.data(), w * 4, width, h, roi.x, roi.y, roi.x + roi.width - 1, roi.y + roi.height - 1,
                                xMax, yMax);
            flags[way] = kvrtest::x87_flags();
          }
          ASSERT_EQ(dst[0], dst[1]) << "layout " << lay.code << " cw " << std::hex << cw << std::dec << " width " << width;
          ASSERT_EQ(flags[0], flags[1]) << "layout " << lay.code << " cw " << std::hex << cw << std::dec << " width " << width;
          ASSERT_TRUE(flags[0] & 0x20) << "no inexact conversion: the maps miss their purpose";
        }
}

// The same bits on both flavours under the default and a non-default caller word.
TEST(Remap, SameBitsInBothFlavours) {
  uint64_t sums[2];
  const unsigned words[2] = {kvrtest::kCwDefault, kvrtest::kCwDown};
  // The maps are made under the default word: the test's own arithmetic would round
  // differently on the two flavours under another.
  const Maps m(29, 17, [](int i, int j, float* x, float* y) {
    *x = float(0.37 * i + 0.11 * j - 1);
    *y = float(0.29 * j - 0.07 * i + 2);
  });
  const Plane<Kvr8u> s8(13, 11, 1);
  const Plane<Kvr32f> s32(13, 11, 2);
  for (int k = 0; k < 2; ++k) {
    kvrtest::WithCw cw(words[k]);
    uint64_t h = 0xCBF29CE484222325ull;
    for (int inter : kInters) {
      std::vector<Kvr8u> d8(29 * 17, 1);
      kvriRemap_8u_C1R(s8.v.data(), {13, 11}, 13, {1, 1, 11, 9}, m.x.data(), m.xStep, m.y.data(), m.yStep, d8.data(), 29, {29, 17}, inter);
      h = fnv_from(h, d8.data(), d8.size());
      std::vector<Kvr32f> d32(29 * 17, 1);
      kvriRemap_32f_C1R(s32.v.data(), {13, 11}, 52, {1, 1, 11, 9}, m.x.data(), m.xStep, m.y.data(), m.yStep, d32.data(), 116, {29, 17},
                        inter);
      h = fnv_from(h, d32.data(), d32.size() * 4);
    }
    sums[k] = h;
    EXPECT_TRUE(cw.unchanged());
  }
  EXPECT_EQ(sums[0], 853109492439689996ull) << sums[0];
  EXPECT_EQ(sums[1], 5253452899239389743ull) << sums[1];
}

}  // namespace
