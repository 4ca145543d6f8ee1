// tests/kvri/geometry/Resize_test.cpp: kvriResize_*, kvriResizeCenter_* and their driver:
// the check order, the mapping of columns and rows, linear and cubic against corner-aligned
// models written from their definitions, the layouts against the one-channel form, the
// centring, and reads that must stay inside the image.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "kvri.h"
#include "kvri/geometry/resize.h"
#include "support/alloc_fail.h"
#include "support/fpu.h"
#include "support/image.h"
#include "support/same_bits.h"
#include "samples.h"

using kvrtest::fnv_from;
using kvrtest::Image;
using kvrtest::Plane;
using kvrtest::sample;

namespace {

template <class T>
using ResizeFn = KvrStatus (*)(const T*, KvriSize, int, KvriRect, T*, int, KvriSize, double, double, int);
template <class T>
using ResizeP3Fn = KvrStatus (*)(const T* const[3], KvriSize, int, KvriRect, T* const[3], int, KvriSize, double, double,
                                 int);
template <class T>
using CenterFn = KvrStatus (*)(const T*, KvriSize, int, KvriRect, T*, int, KvriSize, double, double, double, double, int);
template <class T>
using CenterP3Fn = KvrStatus (*)(const T* const[3], KvriSize, int, KvriRect, T* const[3], int, KvriSize, double, double,
                                 double, double, int);

template <class T> struct Forms {
  const char* type;
  ResizeFn<T> c1, c3, ac4;
  ResizeP3Fn<T> p3;
  CenterFn<T> cc1, cc3, cac4;
  CenterP3Fn<T> cp3;
};
const Forms<Kvr8u> k8u{"8u", kvriResize_8u_C1R, kvriResize_8u_C3R, kvriResize_8u_AC4R, kvriResize_8u_P3R,
                       kvriResizeCenter_8u_C1R, kvriResizeCenter_8u_C3R, kvriResizeCenter_8u_AC4R,
                       kvriResizeCenter_8u_P3R};
const Forms<Kvr16u> k16u{"16u", kvriResize_16u_C1R, kvriResize_16u_C3R, kvriResize_16u_AC4R, kvriResize_16u_P3R,
                         kvriResizeCenter_16u_C1R, kvriResizeCenter_16u_C3R, kvriResizeCenter_16u_AC4R,
                         kvriResizeCenter_16u_P3R};
const Forms<Kvr32f> k32f{"32f", kvriResize_32f_C1R, kvriResize_32f_C3R, kvriResize_32f_AC4R, kvriResize_32f_P3R,
                         kvriResizeCenter_32f_C1R, kvriResizeCenter_32f_C3R, kvriResizeCenter_32f_AC4R,
                         kvriResizeCenter_32f_P3R};
const int kInters[] = {kvrInterNearest, kvrInterLinear, kvrInterCubic};


// ---- checks ----------------------------------------------------------------------------------
TEST(Resize, ChecksInOrder) {
  Kvr8u src[64] = {}, dst[64];
  std::memset(dst, 0x5A, sizeof dst);
  const KvriSize img{8, 8}, d{4, 4};
  const KvriRect roi{0, 0, 8, 8};
  struct Err {
    const Kvr8u* s;
    Kvr8u* d;
    KvriSize img;
    int ss, ds;
    KvriRect roi;
    KvriSize dst;
    double xf, yf;
    int inter;
    KvrStatus want;
  } errs[] = {
      {nullptr, dst, {0, 0}, 0, 8, roi, d, 0, 1, 3, kvrStatusNullPointer},
      {src, nullptr, img, 8, 8, roi, d, 1, 1, 1, kvrStatusNullPointer},
      {src, dst, {0, 8}, 0, 8, {9, 0, 0, 0}, d, 0, 1, 3, kvrStatusBadSize},
      {src, dst, {8, 0}, 8, 8, roi, d, 1, 1, 1, kvrStatusBadSize},
      {src, dst, img, 0, 8, {-1, 0, 0, 8}, {0, 0}, 0, 1, 3, kvrStatusBadStep},
      {src, dst, img, 8, 0, roi, d, 1, 1, 1, kvrStatusBadStep},
      {src, dst, img, 8, 8, {-1, 9, 8, 8}, d, 0, 1, 3, kvrStatusBadSize},
      {src, dst, img, 8, 8, {0, -1, 8, 8}, d, 1, 1, 1, kvrStatusBadSize},
      {src, dst, img, 8, 8, {0, 0, 0, 8}, d, 1, 1, 1, kvrStatusBadSize},
      {src, dst, img, 8, 8, {0, 0, 8, 0}, d, 1, 1, 1, kvrStatusBadSize},
      {src, dst, img, 8, 8, {8, 0, 8, 8}, {0, 4}, 0, 1, 3, kvrStatusBadSize},
      {src, dst, img, 8, 8, roi, {4, 0}, 1, 1, 1, kvrStatusBadSize},
      {src, dst, img, 8, 8, {8, 0, 8, 8}, d, 0, 1, 3, kvrStatusNothingDone},
      {src, dst, img, 8, 8, {0, 8, 8, 8}, d, 0, 1, 3, kvrStatusNothingDone},
      {src, dst, img, 8, 8, roi, d, 0, 1, 3, kvrStatusNonPositiveFactor},
      {src, dst, img, 8, 8, roi, d, 1, -1, 3, kvrStatusNonPositiveFactor},
      {src, dst, img, 8, 8, roi, d, NAN, 1, 3, kvrStatusNonPositiveFactor},
      {src, dst, img, 8, 8, roi, d, 1, NAN, 3, kvrStatusNonPositiveFactor},
      {src, dst, img, 8, 8, roi, d, 1, 1, 3, kvrStatusBadInterpolation},
      {src, dst, img, 8, 8, roi, d, 1, 1, 0, kvrStatusBadInterpolation},
      {src, dst, img, 8, 8, roi, d, 1, 1, kvrInterLinear | kvrInterSmoothEdge, kvrStatusBadInterpolation},
  };
  for (const Err& e : errs)
    EXPECT_EQ(kvriResize_8u_C1R(e.s, e.img, e.ss, e.roi, e.d, e.ds, e.dst, e.xf, e.yf, e.inter), e.want)
        << e.roi.x << " " << e.roi.width << " " << e.inter;
  for (Kvr8u b : dst) ASSERT_EQ(b, 0x5A);
}

// P3: both arrays and every plane before any other check; ResizeCenter: the destination first,
// then the centring's own checks, and the source pointer, steps and interpolation only after.
TEST(Resize, PlanesAndCentreCheckFirst) {
  Kvr8u a[64] = {}, b[64] = {}, c[64] = {};
  const Kvr8u* src[3] = {a, b, c};
  Kvr8u* dst[3] = {a, b, c};
  const KvriSize img{8, 8};
  const KvriRect roi{0, 0, 8, 8};
  for (int p = 0; p < 6; ++p) {
    const Kvr8u* s[3] = {src[0], src[1], src[2]};
    Kvr8u* d[3] = {dst[0], dst[1], dst[2]};
    if (p < 3) s[p] = nullptr;
    else d[p - 3] = nullptr;
    EXPECT_EQ(kvriResize_8u_P3R(s, {0, 0}, 0, roi, d, 0, {0, 0}, 0, 0, 3), kvrStatusNullPointer) << p;
    EXPECT_EQ(kvriResizeCenter_8u_P3R(s, {0, 0}, 0, roi, d, 0, {0, 0}, 0, 0, 0, 0, 3), kvrStatusNullPointer) << p;
  }
  EXPECT_EQ(kvriResize_8u_P3R(nullptr, img, 8, roi, dst, 8, {4, 4}, 1, 1, 1), kvrStatusNullPointer);
  EXPECT_EQ(kvriResize_8u_P3R(src, img, 8, roi, nullptr, 8, {4, 4}, 1, 1, 1), kvrStatusNullPointer);
  struct Err {
    const Kvr8u* s;
    Kvr8u* d;
    KvriSize img;
    int ss, ds;
    KvriRect roi;
    double xf;
    int inter;
    KvrStatus want;
  } errs[] = {
      {a, nullptr, {0, 0}, 0, 0, roi, 0, 3, kvrStatusNullPointer},
      {nullptr, b, {0, 8}, 0, 0, roi, 0, 3, kvrStatusBadSize},
      {nullptr, b, img, 0, 0, {0, 0, 8, 0}, 0, 3, kvrStatusBadSize},
      {nullptr, b, img, 0, 0, {8, 0, 8, 8}, 0, 3, kvrStatusNothingDone},
      {nullptr, b, img, 0, 0, roi, 0, 3, kvrStatusNonPositiveFactor},
      {nullptr, b, img, 0, 0, roi, 1, 3, kvrStatusNullPointer},
      {a, b, img, 0, 8, roi, 1, 3, kvrStatusBadStep},
      {a, b, img, 8, 0, roi, 1, 3, kvrStatusBadStep},
      {a, b, img, 8, 8, roi, 1, 3, kvrStatusBadInterpolation},
  };
  for (const Err& e : errs)
    EXPECT_EQ(kvriResizeCenter_8u_C1R(e.s, e.img, e.ss, e.roi, e.d, e.ds, {8, 8}, e.xf, 1, 4, 4, e.inter), e.want);
}

// ---- mapping ---------------------------------------------------------------------------------
// Source pixel (x, y) holds x + 16 y, so the destination shows which pixel each one took.
std::vector<int> nearest_columns(int cw, double xFactor, int dstWidth, int roiX = 0) {
  Image<Kvr8u> src(16, 2, 1);
  src.fill([](int x, int y, int) { return Kvr8u(x + 16 * y); });
  Image<Kvr8u> dst(dstWidth, 1, 1);
  dst.fill([](int, int, int) { return Kvr8u(0xEE); });
  EXPECT_EQ(kvriResize_8u_C1R(src.roi(), {16, 2}, src.step(), {roiX, 0, cw, 1}, dst.roi(), dst.step(), {dstWidth, 1},
                              xFactor, 1.0, kvrInterNearest),
            kvrStatusOk);
  std::vector<int> cols;
  for (int x = 0; x < dstWidth && dst.get(x, 0, 0) != 0xEE; ++x) cols.push_back(dst.get(x, 0, 0));
  return cols;
}
TEST(Resize, NearestColumns) {
  struct C {
    int cw;
    double f;
    std::vector<int> want;
  } cases[] = {
      {4, 2.0, {0, 0, 1, 1, 2, 2, 3, 3}},  // integral: step 0.5 from 0
      {4, 1.5, {0, 1, 1, 2, 2, 3}},        // W 6, step 0.6 from 0.5
      {8, 0.5, {0, 2, 4, 6}},              // every second column from the first
      {2, 3.0, {0, 0, 0, 1, 1, 1}},
      {9, 1.0 / 3, {0, 3, 6}},
      {5, 1.0, {0, 1, 2, 3, 4}},
  };
  for (const C& c : cases) EXPECT_EQ(nearest_columns(c.cw, c.f, 16), c.want) << c.f;
  // Columns count from the ROI's first.
  EXPECT_EQ(nearest_columns(4, 2.0, 16, 5), (std::vector<int>{5, 5, 6, 6, 7, 7, 8, 8}));
}
// W is cw * factor rounded as an index: less than 1e-7 below n gives n, a tenth below n gives
// n - 1, 0.3 gives 1; a destination ROI narrower than that shows the first columns at full
// scale, a wider one keeps its other pixels.
TEST(Resize, DestinationWidth) {
  struct C {
    int cw;
    double f;
    int dstWidth;
    size_t want;
  } cases[] = {
      {10, 6.99999995 / 10, 16, 7}, {10, 0.69, 16, 6}, {10, 0.03, 16, 1}, {4, 2.0, 5, 5}, {4, 2.0, 16, 8},
      {4, 1e10, 9, 9},  // a scaled width far beyond 2^31 fills the destination ROI
  };
  for (const C& c : cases) EXPECT_EQ(nearest_columns(c.cw, c.f, c.dstWidth).size(), c.want) << c.f;
  EXPECT_EQ(nearest_columns(4, 2.0, 5), (std::vector<int>{0, 0, 1, 1, 2}));
  EXPECT_EQ(nearest_columns(4, 1e10, 9), std::vector<int>(9, 0));
}

// ---- models -----------------------------------------------------------------------------------
// Positions of a corner-aligned axis: j * (cw - 1) / (n - 1), from the ROI's first sample, for
// factors where cw * factor is a whole n.
long double position(int j, int cw, int n) { return n > 1 ? (long double)j * (cw - 1) / (n - 1) : 0; }

template <class T> long double linear_model(const Plane<T>& s, long double x, long double y) {
  const int ix = std::min(int(std::floor(x)), s.w - 2), iy = std::min(int(std::floor(y)), s.h - 2);
  const long double fx = x - ix, fy = y - iy;
  const long double top = s.at(ix, iy) * (1 - fx) + s.at(ix + 1, iy) * fx;
  const long double bot = s.at(ix, iy + 1) * (1 - fx) + s.at(ix + 1, iy + 1) * fx;
  return top * (1 - fy) + bot * fy;
}
// Lagrange weights of the cubic through the window idx-1 .. idx+2 at the point x; the window
// moves at the image's edges so it stays inside it.
void cubic_window(long double x, int size, int* idx, long double w[4]) {
  int i = int(std::floor(x + 1e-7L));  // the index of the position, rint(x - 0.4999999)
  if (i >= size - 1) i = size - 3;
  else if (i <= 0) i = 1;
  else if (i == size - 2) i = size - 3;
  *idx = i;
  const long double t = x - i;
  w[0] = -t * (t - 1) * (t - 2) / 6;
  w[1] = (t + 1) * (t - 1) * (t - 2) / 2;
  w[2] = -(t + 1) * t * (t - 2) / 2;
  w[3] = (t + 1) * t * (t - 1) / 6;
}
template <class T> long double cubic_model(const Plane<T>& s, long double x, long double y) {
  int ix, iy;
  long double wx[4], wy[4];
  cubic_window(x, s.w, &ix, wx);
  cubic_window(y, s.h, &iy, wy);
  long double v = 0;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) v += wy[r] * wx[c] * s.at(ix - 1 + c, iy - 1 + r);
  return v;
}

// Linear and cubic against the models, for a ROI covering the image and one inside it (which
// interpolates with the image's pixels beyond it). 8u floors its fixed-point blend (within 1);
// 16u also rounds its 14-bit weights (1/16384 of a sample difference per pass); 32f is rounded
// from extended precision through a float row buffer.
template <class T> void against_models(ResizeFn<T> fn, int inter) {
  const Plane<T> s(12, 10, 3);
  struct Geo {
    KvriRect roi;
    double xf, yf;
  } geos[] = {{{0, 0, 12, 10}, 2.0, 0.5}, {{0, 0, 12, 10}, 0.5, 3.0}, {{2, 1, 8, 6}, 1.25, 1.5}, {{3, 4, 6, 6}, 0.5, 2.0}};
  for (const Geo& g : geos) {
    const int W = int(std::lround(g.roi.width * g.xf)), H = int(std::lround(g.roi.height * g.yf));
    std::vector<T> d(size_t(W) * H);
    ASSERT_EQ(fn(s.v.data(), {s.w, s.h}, s.step(), g.roi, d.data(), W * int(sizeof(T)), {W, H}, g.xf, g.yf, inter),
              kvrStatusOk);
    for (int r = 0; r < H; ++r)
      for (int j = 0; j < W; ++j) {
        const long double x = g.roi.x + position(j, g.roi.width, W), y = g.roi.y + position(r, g.roi.height, H);
        long double want = inter == kvrInterLinear ? linear_model(s, x, y) : cubic_model(s, x, y);
        const long double got = d[size_t(r) * W + j];
        if constexpr (sizeof(T) == 4) {
          ASSERT_NEAR(double(got), double(want), 4e-6 * 160) << j << "," << r << " roi x " << g.roi.x;
        } else {
          want = std::min<long double>(std::max<long double>(want, 0), sizeof(T) == 1 ? 255 : 65535);
          ASSERT_LE(std::fabs(double(got - want)), sizeof(T) == 1 ? 1.0 : 9.0)
              << j << "," << r << " roi x " << g.roi.x << " inter " << inter;
        }
      }
  }
}
TEST(Resize, LinearAgainstCornerAlignedModel) {
  against_models(k8u.c1, kvrInterLinear);
  against_models(k16u.c1, kvrInterLinear);
  against_models(k32f.c1, kvrInterLinear);
}
TEST(Resize, CubicAgainstLagrangeModel) {
  against_models(k8u.c1, kvrInterCubic);
  against_models(k16u.c1, kvrInterCubic);
  against_models(k32f.c1, kvrInterCubic);
}
// The worked case: xFactor 2 over a 4-column ROI that ends at the image's last column lands the
// last destination column exactly on it (tabled as the column before with all the weight on
// the next), for linear and cubic.
TEST(Resize, LastColumnIsTheImagesLast) {
  Plane<Kvr8u> s(6, 4, 9);
  for (int inter : {kvrInterLinear, kvrInterCubic}) {
    std::vector<Kvr8u> d(8 * 4);
    ASSERT_EQ(kvriResize_8u_C1R(s.v.data(), {6, 4}, 6, {2, 0, 4, 4}, d.data(), 8, {8, 4}, 2.0, 1.0, inter), kvrStatusOk);
    for (int y = 0; y < 4; ++y) {
      EXPECT_EQ(d[y * 8 + 7], s.v[y * 6 + 5]) << inter;
      EXPECT_EQ(d[y * 8], s.v[y * 6 + 2]) << inter;
    }
  }
}

// ---- layouts ------------------------------------------------------------------------------------
// C3, AC4 and P3 give on each channel what C1 gives on that channel alone, for every
// interpolation; AC4 alpha and everything around the destination ROI stay as they were, the
// P3 pointer arrays are only read.
template <class T> void layouts_equal_c1(const Forms<T>& f) {
  const int sw = 13, sh = 9;
  for (int inter : kInters)
    for (double xf : {0.6, 1.7})
      for (double yf : {0.5, 2.0}) {
        const KvriRect roi{1, 2, 11, 6};
        const int W = int(std::lround(roi.width * xf)) + 2, H = int(std::lround(roi.height * yf)) + 1;
        // Channel c alone: its source plane and a destination that starts as the other layouts'
        // channel c does, so the parts left unwritten agree too.
        std::vector<T> src[3], want[3];
        for (int c = 0; c < 3; ++c) {
          src[c].resize(size_t(sw) * sh);
          want[c].resize(size_t(W) * H);
          for (int y = 0; y < sh; ++y)
            for (int x = 0; x < sw; ++x) src[c][size_t(y) * sw + x] = sample<T>(x, y, c, 1);
          for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) want[c][size_t(y) * W + x] = sample<T>(x, y, c, 7);
          ASSERT_EQ(f.c1(src[c].data(), {sw, sh}, sw * int(sizeof(T)), roi, want[c].data(), W * int(sizeof(T)), {W, H}, xf,
                         yf, inter),
                    kvrStatusOk);
        }
        auto expect = [&](int x, int y, int c) { return c == 3 ? sample<T>(x, y, c, 7) : want[c][size_t(y) * W + x]; };
        for (int ch : {3, 4}) {
          Image<T> s(sw, sh, ch, 2 * int(sizeof(T)));
          s.fill([](int x, int y, int c) { return sample<T>(x, y, c, 1); }, 3);
          Image<T> d(W, H, ch, 3 * int(sizeof(T)));
          d.fill([](int x, int y, int c) { return sample<T>(x, y, c, 7); });
          ASSERT_EQ((ch == 3 ? f.c3 : f.ac4)(s.roi(), {sw, sh}, s.step(), roi, d.roi(), d.step(), {W, H}, xf, yf, inter),
                    kvrStatusOk);
          ASSERT_TRUE(d.check(ch, expect)) << f.type << " C" << ch << " inter " << inter << " " << xf << " " << yf;
        }
        Image<T> s0(sw, sh, 1, 4), s1(sw, sh, 1, 4), s2(sw, sh, 1, 4), d0(W, H, 1, 8), d1(W, H, 1, 8), d2(W, H, 1, 8);
        Image<T>* sp[3] = {&s0, &s1, &s2};
        Image<T>* dp[3] = {&d0, &d1, &d2};
        for (int c = 0; c < 3; ++c) {
          sp[c]->fill([c](int x, int y, int) { return sample<T>(x, y, c, 1); });
          dp[c]->fill([c](int x, int y, int) { return sample<T>(x, y, c, 7); });
        }
        const T* const srcs[3] = {s0.roi(), s1.roi(), s2.roi()};
        T* const dsts[3] = {d0.roi(), d1.roi(), d2.roi()};
        ASSERT_EQ(f.p3(srcs, {sw, sh}, s0.step(), roi, dsts, d0.step(), {W, H}, xf, yf, inter), kvrStatusOk);
        for (int c = 0; c < 3; ++c) {
          ASSERT_TRUE(dp[c]->check(1, [&](int x, int y, int) { return want[c][size_t(y) * W + x]; })) << f.type << " P3 " << c;
          ASSERT_TRUE(sp[c]->unchanged());
        }
        EXPECT_EQ(srcs[1], s1.roi());
        EXPECT_EQ(dsts[2], d2.roi());
      }
}
TEST(Resize, LayoutsEqualOneChannelPerChannel) {
  layouts_equal_c1(k8u);
  layouts_equal_c1(k16u);
  layouts_equal_c1(k32f);
}


// Rows may start at any address: 16u and 32f images one and three bytes off their alignment
// give what aligned copies of them give.
template <class T> void any_address(ResizeFn<T> fn, int ch) {
  for (int inter : kInters) {
    Image<T> a(11, 9, ch, 2 * int(sizeof(T)), 0), b(11, 9, ch, 2 * int(sizeof(T)), 1);
    a.fill([](int x, int y, int c) { return sample<T>(x, y, c, 4); });
    b.fill([](int x, int y, int c) { return sample<T>(x, y, c, 4); });
    Image<T> da(14, 10, ch, 0, 0), db(14, 10, ch, int(sizeof(T)), 3);  // W x H exactly
    ASSERT_EQ(fn(a.roi(), {11, 9}, a.step(), {1, 1, 9, 7}, da.roi(), da.step(), {14, 10}, 1.6, 1.5, inter), kvrStatusOk);
    ASSERT_EQ(fn(b.roi(), {11, 9}, b.step(), {1, 1, 9, 7}, db.roi(), db.step(), {14, 10}, 1.6, 1.5, inter), kvrStatusOk);
    ASSERT_TRUE(db.check(std::min(ch, 3), [&](int x, int y, int c) { return da.bits(x, y, c); })) << inter;
  }
}
TEST(Resize, RowsAtAnyAddress) {
  any_address(k16u.c1, 1);
  any_address(k16u.ac4, 4);
  any_address(k32f.c3, 3);
  any_address(k32f.c1, 1);
}

// ---- fallbacks, clipping ---------------------------------------------------------------------
template <class T>
std::vector<T> run_c1(ResizeFn<T> fn, const Plane<T>& s, KvriRect roi, int W, int H, double xf, double yf, int inter) {
  std::vector<T> d(size_t(W) * H, T(3));
  EXPECT_EQ(fn(s.v.data(), {s.w, s.h}, s.step(), roi, d.data(), W * int(sizeof(T)), {W, H}, xf, yf, inter), kvrStatusOk);
  return d;
}
// Fallbacks look at the image: 1 pixel high makes linear and cubic nearest, 3 pixels wide makes
// cubic linear, whatever the ROI.
TEST(Resize, FallbacksFollowTheImage) {
  const Plane<Kvr8u> flat(9, 1, 2), narrow(3, 8, 4);
  for (int inter : {kvrInterLinear, kvrInterCubic})
    EXPECT_EQ(run_c1(k8u.c1, flat, {0, 0, 9, 1}, 13, 1, 1.5, 1.0, inter),
              run_c1(k8u.c1, flat, {0, 0, 9, 1}, 13, 1, 1.5, 1.0, kvrInterNearest));
  EXPECT_EQ(run_c1(k8u.c1, narrow, {1, 0, 2, 8}, 5, 12, 2.5, 1.5, kvrInterCubic),
            run_c1(k8u.c1, narrow, {1, 0, 2, 8}, 5, 12, 2.5, 1.5, kvrInterLinear));
}
// A ROI reaching past the image is clipped to it; one whose origin lies outside gives +1 and
// writes nothing; a ROI ending inside the image interpolates with the image's next pixels.
TEST(Resize, ClippingAndTheImagesNeighbours) {
  const Plane<Kvr8u> s(10, 8, 5);
  for (int inter : kInters) {
    EXPECT_EQ(run_c1(k8u.c1, s, {4, 3, 50, 50}, 9, 7, 1.5, 1.4, inter), run_c1(k8u.c1, s, {4, 3, 6, 5}, 9, 7, 1.5, 1.4, inter));
    std::vector<Kvr8u> d(16, 3);
    EXPECT_EQ(kvriResize_8u_C1R(s.v.data(), {10, 8}, 10, {10, 0, 2, 2}, d.data(), 4, {4, 4}, 2, 2, inter), kvrStatusNothingDone);
    EXPECT_EQ(kvriResize_8u_C1R(s.v.data(), {10, 8}, 10, {0, 8, 2, 2}, d.data(), 4, {4, 4}, 2, 2, inter), kvrStatusNothingDone);
    EXPECT_EQ(d, std::vector<Kvr8u>(16, 3));
  }
  // The same 4 x 4 ROI inside the image and as a whole image of its own: the cubic window near
  // the ROI's last column and row takes the image's pixels beyond it where the crop has to move
  // its window back; nearest and linear (whose last position is the ROI's last column, its
  // neighbour beyond weighted 0) agree.
  Plane<Kvr8u> crop(4, 4, 0);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) crop.v[size_t(y) * 4 + x] = s.v[size_t(y + 2) * 10 + x + 2];
  for (int inter : {kvrInterNearest, kvrInterLinear})
    EXPECT_EQ(run_c1(k8u.c1, s, {2, 2, 4, 4}, 7, 7, 1.75, 1.75, inter), run_c1(k8u.c1, crop, {0, 0, 4, 4}, 7, 7, 1.75, 1.75, inter));
  EXPECT_NE(run_c1(k8u.c1, s, {2, 2, 4, 4}, 7, 7, 1.75, 1.75, kvrInterCubic),
            run_c1(k8u.c1, crop, {0, 0, 4, 4}, 7, 7, 1.75, 1.75, kvrInterCubic));
}

// ---- ResizeCenter -------------------------------------------------------------------------------
TEST(ResizeCenter, Centring) {
  int dr[4], sr[4];
  double xs, ys;
  // Factors 1 about (5, 5): X0 = Y0 = 0, the whole destination, no shift.
  ASSERT_EQ(kvr::ownpiResizeCenter(10, 10, {0, 0, 10, 10}, 10, 10, 1, 1, 5, 5, dr, sr, &xs, &ys), kvrStatusOk);
  EXPECT_EQ(std::vector<int>(dr, dr + 4), (std::vector<int>{0, 0, 10, 10}));
  EXPECT_EQ(std::vector<int>(sr, sr + 4), (std::vector<int>{0, 0, 10, 10}));
  EXPECT_EQ(xs, 0.0);
  EXPECT_EQ(ys, 0.0);
  // About (0, 0): X0 = Y0 = 5, the top-left 5 x 5 pixels into the bottom-right quadrant.
  ASSERT_EQ(kvr::ownpiResizeCenter(10, 10, {0, 0, 10, 10}, 10, 10, 1, 1, 0, 0, dr, sr, &xs, &ys), kvrStatusOk);
  EXPECT_EQ(std::vector<int>(dr, dr + 4), (std::vector<int>{5, 5, 10, 10}));
  EXPECT_EQ(std::vector<int>(sr, sr + 4), (std::vector<int>{0, 0, 5, 5}));
  // xFactor 2 with X0 = 3: x0 = 3, u = 1.5, shift 0.5.
  ASSERT_EQ(kvr::ownpiResizeCenter(10, 10, {0, 0, 10, 10}, 16, 10, 2, 1, 2.5, 5, dr, sr, &xs, &ys), kvrStatusOk);
  EXPECT_EQ(dr[0], 3);
  EXPECT_EQ(xs, 0.5);
  // The source rectangle is the visible part of the ROI in image coordinates: a ROI at (4, 4)
  // centred 2 columns right of its first one puts ROI columns 2.. at destination column 0.
  ASSERT_EQ(kvr::ownpiResizeCenter(20, 20, {4, 4, 8, 8}, 8, 8, 1, 1, 6, 4, dr, sr, &xs, &ys), kvrStatusOk);
  EXPECT_EQ(std::vector<int>(dr, dr + 4), (std::vector<int>{0, 0, 6, 8}));
  EXPECT_EQ(std::vector<int>(sr, sr + 4), (std::vector<int>{6, 4, 6, 8}));
  // A centre that puts the whole ROI outside the destination, or is not finite: -6.
  Kvr8u src[100] = {}, dst[100] = {};
  EXPECT_EQ(kvriResizeCenter_8u_C1R(src, {10, 10}, 10, {0, 0, 10, 10}, dst, 10, {10, 10}, 1, 1, 40, 5, kvrInterNearest),
            kvrStatusBadSize);
  EXPECT_EQ(kvriResizeCenter_8u_C1R(src, {10, 10}, 10, {0, 0, 10, 10}, dst, 10, {10, 10}, 1, 1, -30, 5, kvrInterNearest),
            kvrStatusBadSize);
  EXPECT_EQ(kvriResizeCenter_8u_C1R(src, {10, 10}, 10, {0, 0, 10, 10}, dst, 10, {10, 10}, 1, 1, NAN, 5, kvrInterNearest),
            kvrStatusBadSize);
}
// End to end: the centred copies of the worked cases, and a ROI inside the image that lands
// its own pixels (not the image's first ones).
TEST(ResizeCenter, CopiesTheVisiblePart) {
  Plane<Kvr8u> s(20, 20, 6);
  for (int inter : kInters) {
    Image<Kvr8u> d(8, 8, 1, 3);
    d.fill([](int x, int y, int) { return Kvr8u(x * y); });
    ASSERT_EQ(kvriResizeCenter_8u_C1R(s.v.data(), {20, 20}, 20, {4, 4, 8, 8}, d.roi(), d.step(), {8, 8}, 1, 1, 6, 4, inter),
              kvrStatusOk);
    ASSERT_TRUE(d.check(1, [&](int x, int y, int) { return x < 6 ? s.v[size_t(y + 4) * 20 + x + 6] : Kvr8u(x * y); }))
        << inter;
  }
  Plane<Kvr8u> t(10, 10, 8);
  Image<Kvr8u> d(10, 10, 1, 5);
  d.fill([](int, int, int) { return Kvr8u(1); });
  ASSERT_EQ(kvriResizeCenter_8u_C1R(t.v.data(), {10, 10}, 10, {0, 0, 10, 10}, d.roi(), d.step(), {10, 10}, 1, 1, 0, 0,
                                    kvrInterNearest),
            kvrStatusOk);
  ASSERT_TRUE(d.check(1, [&](int x, int y, int) { return x >= 5 && y >= 5 ? t.v[size_t(y - 5) * 10 + x - 5] : Kvr8u(1); }));
}
// A shift above 0.5 (x0 / xFactor = 2/3 here) carries the last nearest index one past the ROI;
// with the ROI at the image's right and bottom edges, flush against a guard page, every
// interpolation must stay inside the image, and the last columns show the image's last.
template <class T> void shift_at_the_edge(CenterFn<T> fn, int ch) {
  for (int inter : kInters) {
    Image<T> s(10, 10, ch);  // the last sample abuts the guard page
    s.fill([](int x, int y, int c) { return sample<T>(x, y, c, 2); });
    Image<T> d(40, 40, ch, 4 * int(sizeof(T)));
    ASSERT_EQ(fn(s.roi(), {10, 10}, s.step(), {0, 0, 10, 10}, d.roi(), d.step(), {40, 40}, 3.0, 3.0, 6, 6, inter),
              kvrStatusOk);
    if (inter == kvrInterNearest) {
      for (int c = 0; c < std::min(ch, 3); ++c) EXPECT_EQ(d.get(31, 31, c), s.get(9, 9, c)) << inter;
    }
  }
}
TEST(ResizeCenter, ShiftAboveHalfStaysInsideTheImage) {
  int dr[4], sr[4];
  double xs, ys;
  ASSERT_EQ(kvr::ownpiResizeCenter(10, 10, {0, 0, 10, 10}, 40, 40, 3, 3, 6, 6, dr, sr, &xs, &ys), kvrStatusOk);
  ASSERT_GT(xs, 0.5);
  shift_at_the_edge(k8u.cc1, 1);
  shift_at_the_edge(k8u.cc3, 3);
  shift_at_the_edge(k16u.cac4, 4);
  shift_at_the_edge(k32f.cc1, 1);
  shift_at_the_edge(k32f.cc3, 3);
}

// A shift just below 0 (x0 / xFactor = 1 - 5e-8) puts the first column 5e-8 left of the image's
// first: its index is held at the image's first column and its weight is (p - i) 16384 -
// 0.4999999 to the nearest, -1 (kept as 65535): 100 and 200 blend to 99, not 100.
TEST(ResizeCenter, WeightMinusOneAtTheImagesFirstColumn) {
  const double xf = 1 / (1 - 5e-8);
  int dr[4], sr[4];
  double xs, ys;
  ASSERT_EQ(kvr::ownpiResizeCenter(4, 2, {0, 0, 4, 2}, 10, 2, xf, 1, 4 / xf, 1, dr, sr, &xs, &ys), kvrStatusOk);
  ASSERT_EQ(dr[0], 1);
  ASSERT_LT(xs, 0);
  ASSERT_GT(xs, -1e-7);
  const Kvr8u src[8] = {100, 200, 50, 50, 100, 200, 50, 50};
  Kvr8u dst[20];
  std::memset(dst, 7, sizeof dst);
  ASSERT_EQ(kvriResizeCenter_8u_C1R(src, {4, 2}, 4, {0, 0, 4, 2}, dst, 10, {10, 2}, xf, 1, 4 / xf, 1, kvrInterLinear),
            kvrStatusOk);
  EXPECT_EQ(dst[0], 7);
  EXPECT_EQ(dst[1], 99);
  EXPECT_EQ(dst[11], 99);
}

// ---- memory, rounding, flavours ----------------------------------------------------------------
// Every allocation refused in turn: -9 with nothing written, the call's blocks released.
TEST(Resize, OutOfMemoryWritesNothing) {
  const Plane<Kvr8u> s(12, 10, 1);
  for (int inter : kInters)
    for (int skip = 0; skip < 8; ++skip) {
      std::vector<Kvr8u> d(24 * 20, 0x77);
      KvrStatus st;
      int refused;
      {
        kvrtest::FailAllocs fail(skip);
        st = kvriResize_8u_C3R(s.v.data(), {4, 10}, 12, {0, 0, 4, 10}, d.data(), 24, {8, 20}, 2, 2, inter);
        refused = fail.refused();
      }
      if (refused == 0) {
        EXPECT_EQ(st, kvrStatusOk);
        break;
      }
      EXPECT_EQ(st, kvrStatusOutOfMemory) << inter << " " << skip;
      EXPECT_EQ(d, std::vector<Kvr8u>(24 * 20, 0x77));
    }
}

template <class T> uint64_t checksum(const Forms<T>& f, uint64_t h) {
  Plane<T> s(23, 17, 4);
  for (int inter : kInters)
    for (double xf : {0.37, 1.0, 2.0, 2.9})
      for (double yf : {0.5, 1.3}) {
        const int W = 60, H = 24;
        std::vector<T> d(size_t(W) * H, T(0));
        f.c1(s.v.data(), {23, 17}, s.step(), {1, 2, 21, 14}, d.data(), W * int(sizeof(T)), {W, H}, xf, yf, inter);
        h = fnv_from(h, d.data(), d.size() * sizeof(T));
        f.cc1(s.v.data(), {23, 17}, s.step(), {1, 2, 21, 14}, d.data(), W * int(sizeof(T)), {W, H}, xf, yf, 7.3, 4.9, inter);
        h = fnv_from(h, d.data(), d.size() * sizeof(T));
      }
  return h;
}
// The same bits on both flavours under the default and non-default caller words (positions,
// indices and the cubic stores round under the caller's mode), and the word handed back.
TEST(Resize, SameBitsInBothFlavours) {
  using namespace kvrtest;
  uint64_t sums[3];
  const unsigned words[3] = {kCwDefault, kCwChop, kCwPrec24};
  for (int i = 0; i < 3; ++i) {
    WithCw cw(words[i]);
    sums[i] = checksum(k32f, checksum(k16u, checksum(k8u, 0xCBF29CE484222325ull)));
    EXPECT_TRUE(cw.unchanged());
  }
  EXPECT_EQ(sums[0], 14469554927263479491ull) << sums[0];
  EXPECT_EQ(sums[1], 2165432137679727482ull) << sums[1];
  EXPECT_EQ(sums[2], 15459295034164532483ull) << sums[2];
}

}  // namespace
