// tests/kvri/geometry/Rotate_test.cpp: rotation and shear: the angle's normalisation and
// coefficients, the choice between the exact copy and the affine warp, the shifts, quadrangles
// and bounds, and the shear as an affine warp.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "kvri.h"
#include "kvri/geometry/rotate.h"
#include "support/fpu.h"
#include "support/image.h"
#include "support/same_bits.h"

using namespace kvr;
using kvrtest::fnv_from;

namespace {

// 450, -270 and 90 are 90; -90 is 270; 540 is 180; 360 and -360 are 0; every caller rounding
// gives the same angle.
TEST(Rotate, AnglesNormalise) {
  struct C {
    double angle, want;
  } cases[] = {{450, 90}, {-270, 90}, {90, 90}, {-90, 270}, {540, 180}, {360, 0}, {-360, 0}, {180, 180},
               {-180, 180}, {719.5, 359.5}, {-0.25, 359.75}, {1e15 + 90, std::fmod(1e15 + 90, 360.0)},
               {1e17, std::fmod(1e17, 360.0)}, {-1e17, 360 + std::fmod(-1e17, 360.0)}};
  for (unsigned cw : {kvrtest::kCwDefault, kvrtest::kCwChop, kvrtest::kCwUp, kvrtest::kCwDown}) {
    kvrtest::WithCw w(cw);
    for (const C& c : cases) {
      const long double a = rotate_angle(c.angle);
      EXPECT_EQ(double(a), c.want) << c.angle << " cw " << std::hex << cw;
    }
    EXPECT_TRUE(std::isnan(double(rotate_angle(NAN))));
    EXPECT_TRUE(std::isnan(double(rotate_angle(INFINITY))));
    EXPECT_TRUE(w.unchanged());
  }
}

// Exact coefficients at 90, 180, 270 (c00 c01 / c10 c11); 0 takes the computed branch, which is
// exact too; others from the unit's sine and cosine, a positive angle turning (1, 0) towards
// (0, -1) with y downward.
TEST(Rotate, Coefficients) {
  struct C {
    double a, c00, c01, c10, c11;
  } cases[] = {{90, 0, 1, -1, 0}, {180, -1, 0, 0, -1}, {270, 0, -1, 1, 0}, {0, 1, 0, -0.0, 1}};
  for (const C& c : cases) {
    double k[2][3];
    rotate_coeffs(rotate_angle(c.a), 2.5, -3, k);
    EXPECT_EQ(k[0][0], c.c00) << c.a;
    EXPECT_EQ(k[0][1], c.c01) << c.a;
    EXPECT_EQ(k[1][0], c.c10) << c.a;
    EXPECT_EQ(k[1][1], c.c11) << c.a;
    EXPECT_FALSE(std::signbit(k[1][0]) && c.a == 180) << "180 gives +0";
    EXPECT_EQ(k[0][2], 2.5);
    EXPECT_EQ(k[1][2], -3);
  }
  double k[2][3];
  rotate_coeffs(rotate_angle(30), 0, 0, k);
  EXPECT_NEAR(k[0][0], std::sqrt(3.0) / 2, 1e-16);
  EXPECT_NEAR(k[0][1], 0.5, 1e-16);
  EXPECT_EQ(k[1][0], -k[0][1]);
  EXPECT_EQ(k[1][1], k[0][0]);
  // Near a half turn the unit's sine is what the extended argument gives, not zero.
  rotate_coeffs(rotate_angle(179.9999999), 0, 0, k);
  EXPECT_GT(k[0][1], 0);
  // theta = a * (1/180) * pi with the doubles nearest 1/180 and pi, in extended precision; the
  // unit's sine (with its own 66-bit pi) and the C library's differ here by about 4e-21.
  const long double theta = (long double)179.9999999 * (long double)0.005555555555555556 * (long double)3.141592653589793;
  EXPECT_NEAR(k[0][1], double(std::sin(theta)), 1e-19);
}

TEST(Rotate, Shifts) {
  struct C {
    double angle, x, y;
  } cases[] = {{90, 6, 14}, {180, 20, 8}, {270, 14, -6}, {360, 0, 0}, {0, 0, 0}, {-90, 14, -6}, {450, 6, 14}};
  for (const C& c : cases) {
    double xs = 99, ys = 99;
    ASSERT_EQ(kvriGetRotateShift(10, 4, c.angle, &xs, &ys), kvrStatusOk);
    EXPECT_EQ(xs, c.x) << c.angle;
    EXPECT_EQ(ys, c.y) << c.angle;
  }
  // Other angles: the shift keeps the centre fixed under the coefficients.
  for (double angle : {30.0, -17.25, 123.0, 359.0}) {
    double xs, ys, k[2][3];
    ASSERT_EQ(kvriGetRotateShift(10, 4, angle, &xs, &ys), kvrStatusOk);
    rotate_coeffs(rotate_angle(angle), xs, ys, k);
    EXPECT_NEAR(k[0][0] * 10 + k[0][1] * 4 + k[0][2], 10, 1e-13) << angle;
    EXPECT_NEAR(k[1][0] * 10 + k[1][1] * 4 + k[1][2], 4, 1e-13) << angle;
  }
  double xs = 1, ys = 2;
  ASSERT_EQ(kvriAddRotateShift(10, 4, 90, &xs, &ys), kvrStatusOk);
  EXPECT_EQ(xs, 7);
  EXPECT_EQ(ys, 16);
  EXPECT_EQ(kvriGetRotateShift(10, 4, 90, nullptr, &ys), kvrStatusNullPointer);
  EXPECT_EQ(kvriGetRotateShift(10, 4, 90, &xs, nullptr), kvrStatusNullPointer);
  EXPECT_EQ(kvriAddRotateShift(10, 4, 90, nullptr, &ys), kvrStatusNullPointer);
  EXPECT_EQ(kvriAddRotateShift(10, 4, 90, &xs, nullptr), kvrStatusNullPointer);
  EXPECT_EQ(xs, 7);
  EXPECT_EQ(ys, 16);
}


// ---- the two paths ----------------------------------------------------------------------------
uint32_t bits_at(int x, int y, int c) {
  uint64_t h = uint64_t(x + 1) * 0x9E3779B97F4A7C15ull ^ uint64_t(y + 7) * 0xC2B2AE3D27D4EB4Full ^
               uint64_t(c + 3) * 0x165667B19E3779F9ull;
  return uint32_t(h ^ (h >> 31));
}
// A 12 x 10 source and a 20 x 20 destination of one layout, and a call on fresh copies.
template <class T> struct Pair {
  int ch;
  std::vector<T> src, dst;
  explicit Pair(int c) : ch(c), src(12 * 10 * c), dst(20 * 20 * c) {
    for (size_t i = 0; i < src.size(); ++i) {
      if constexpr (sizeof(T) == 1) src[i] = T(bits_at(int(i), 1, 0));
      else src[i] = float(int(bits_at(int(i), 1, 0) % 2000) - 1000) / 8;
    }
    for (size_t i = 0; i < dst.size(); ++i) dst[i] = T(i % 7);
  }
  int sstep() const { return 12 * ch * int(sizeof(T)); }
  int dstep() const { return 20 * ch * int(sizeof(T)); }
};
const KvriRect kSrcRoi{1, 1, 10, 8}, kDstRoi{0, 0, 20, 20};

// Every rotation that is not a quarter or half turn with whole shifts is the affine warp with
// the rotation's coefficients, bit for bit, interpolation and statuses included (angle 0 and
// 90 with a fractional shift among them).
TEST(Rotate, GeneralPathIsTheAffineWarp) {
  struct C {
    double angle, xs, ys;
  } cases[] = {{0, 3, 2}, {90, 0.5, 14}, {180.0, 19, 16.25}, {30, 5, -1}, {-45, 2, 9}, {123.4, 17, 6}, {359.9, 0, 0}};
  for (const C& c : cases)
    for (int inter : {int(kvrInterNearest), int(kvrInterLinear), int(kvrInterCubic), kvrInterLinear | kvrInterSmoothEdge, 3}) {
      double k[2][3];
      rotate_coeffs(rotate_angle(c.angle), c.xs, c.ys, k);
      Pair<Kvr8u> a(3), b(3);
      const KvrStatus got = kvriRotate_8u_C3R(a.src.data(), {12, 10}, a.sstep(), kSrcRoi, a.dst.data(), a.dstep(), kDstRoi,
                                              c.angle, c.xs, c.ys, inter);
      const KvrStatus want =
          kvriWarpAffine_8u_C3R(b.src.data(), {12, 10}, b.sstep(), kSrcRoi, b.dst.data(), b.dstep(), kDstRoi, k, inter);
      EXPECT_EQ(got, want) << c.angle;
      EXPECT_EQ(a.dst, b.dst) << c.angle << " " << inter;
      Pair<Kvr32f> f(1), g(1);
      EXPECT_EQ(kvriRotate_32f_C1R(f.src.data(), {12, 10}, f.sstep(), kSrcRoi, f.dst.data(), f.dstep(), kDstRoi, c.angle,
                                   c.xs, c.ys, inter),
                kvriWarpAffine_32f_C1R(g.src.data(), {12, 10}, g.sstep(), kSrcRoi, g.dst.data(), g.dstep(), kDstRoi, k, inter));
      EXPECT_EQ(0, std::memcmp(f.dst.data(), g.dst.data(), f.dst.size() * 4)) << c.angle;
    }
}
// 450, -270 and 90 with whole shifts are the same exact turn; any interpolation code, even 3 or
// with the smoothing bit, is ignored there; 45 with code 3 goes to the warp and gives -22.
TEST(Rotate, ExactPathIgnoresTheInterpolation) {
  Pair<Kvr8u> ref(1);
  ASSERT_EQ(rotate_exact(ref.src.data(), {12, 10}, ref.sstep(), kSrcRoi, ref.dst.data(), ref.dstep(), kDstRoi, kLay8uC1, 90, 2,
                         14),
            kvrStatusOk);
  for (double angle : {90.0, 450.0, -270.0})
    for (int inter : {1, 2, 3, 4, kvrInterCubic | kvrInterSmoothEdge, 0}) {
      Pair<Kvr8u> a(1);
      ASSERT_EQ(kvriRotate_8u_C1R(a.src.data(), {12, 10}, a.sstep(), kSrcRoi, a.dst.data(), a.dstep(), kDstRoi, angle, 2, 14,
                                  inter),
                kvrStatusOk)
          << angle;
      EXPECT_EQ(a.dst, ref.dst) << angle << " " << inter;
    }
  struct Q {
    double angle;
    int quarter;
  } qs[] = {{-90, 270}, {540, 180}, {270, 270}, {-180, 180}};
  for (const Q& q : qs) {
    Pair<Kvr32f> a(4), b(4);
    ASSERT_EQ(kvriRotate_32f_AC4R(a.src.data(), {12, 10}, a.sstep(), kSrcRoi, a.dst.data(), a.dstep(), kDstRoi, q.angle, 8, 9,
                                  3),
              kvrStatusOk);
    ASSERT_EQ(rotate_exact(b.src.data(), {12, 10}, b.sstep(), kSrcRoi, b.dst.data(), b.dstep(), kDstRoi, kLay32fAC4, q.quarter,
                           8, 9),
              kvrStatusOk);
    EXPECT_EQ(0, std::memcmp(a.dst.data(), b.dst.data(), a.dst.size() * 4)) << q.angle;
  }
  Pair<Kvr8u> a(1);
  EXPECT_EQ(kvriRotate_8u_C1R(a.src.data(), {12, 10}, a.sstep(), kSrcRoi, a.dst.data(), a.dstep(), kDstRoi, 45, 2, 14, 3),
            kvrStatusBadInterpolation);
  // Origins outside the image: 0 on both paths, nothing written.
  Pair<Kvr8u> b(1), c(1);
  EXPECT_EQ(kvriRotate_8u_C1R(b.src.data(), {12, 10}, b.sstep(), {12, 0, 3, 3}, b.dst.data(), b.dstep(), kDstRoi, 90, 0, 0, 1),
            kvrStatusOk);
  EXPECT_EQ(kvriRotate_8u_C1R(b.src.data(), {12, 10}, b.sstep(), {12, 0, 3, 3}, b.dst.data(), b.dstep(), kDstRoi, 30, 0, 0, 1),
            kvrStatusOk);
  EXPECT_EQ(b.dst, c.dst);
}
// RotateCenter: 180 degrees about (9.5, 9.5) gets whole shifts (19, 19) and copies exactly;
// about (9.25, 9.5) the shift 18.5 sends it through the warp. The P3 arrays are only read.
TEST(Rotate, CenterChoosesItsPath) {
  for (double xc : {9.5, 9.25}) {
    Pair<Kvr8u> p0(1), p1(1), p2(1), q0(1), q1(1), q2(1);
    const Kvr8u* const src[3] = {p0.src.data(), p1.src.data(), p2.src.data()};
    Kvr8u* const dst[3] = {p0.dst.data(), p1.dst.data(), p2.dst.data()};
    ASSERT_EQ(kvriRotateCenter_8u_P3R(src, {12, 10}, p0.sstep(), kSrcRoi, dst, p0.dstep(), kDstRoi, 180, xc, 9.5, kvrInterLinear),
              kvrStatusOk);
    EXPECT_EQ(dst[1], p1.dst.data());
    const Kvr8u* const qsrc[3] = {q0.src.data(), q1.src.data(), q2.src.data()};
    Kvr8u* const qdst[3] = {q0.dst.data(), q1.dst.data(), q2.dst.data()};
    if (xc == 9.5) {
      ASSERT_EQ(rotate_exact(qsrc, {12, 10}, q0.sstep(), kSrcRoi, const_cast<Kvr8u**>(qdst), q0.dstep(), kDstRoi, kLay8uP3, 180,
                             19, 19),
                kvrStatusOk);
    } else {
      double k[2][3];
      rotate_coeffs(rotate_angle(180), 18.5, 19, k);
      ASSERT_EQ(kvriWarpAffine_8u_P3R(qsrc, {12, 10}, q0.sstep(), kSrcRoi, qdst, q0.dstep(), kDstRoi, k, kvrInterLinear),
                kvrStatusOk);
    }
    EXPECT_EQ(p0.dst, q0.dst) << xc;
    EXPECT_EQ(p2.dst, q2.dst) << xc;
  }
}

TEST(Rotate, QuadrangleAndBound) {
  double q[4][2], b[2][2];
  ASSERT_EQ(kvriGetRotateQuad({0, 0, 3, 2}, q, 90, 0, 0), kvrStatusOk);
  const double want[4][2] = {{0, 0}, {0, -2}, {1, -2}, {1, 0}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(q[i][0], want[i][0]) << i;
    EXPECT_EQ(q[i][1], want[i][1]) << i;
  }
  ASSERT_EQ(kvriGetRotateBound({0, 0, 3, 2}, b, 90, 0, 0), kvrStatusOk);
  EXPECT_EQ(b[0][0], 0);
  EXPECT_EQ(b[0][1], -2);
  EXPECT_EQ(b[1][0], 1);
  EXPECT_EQ(b[1][1], 0);
  EXPECT_EQ(kvriGetRotateQuad({0, -1, 3, 2}, q, 90, 0, 0), kvrStatusBadSize);
  EXPECT_EQ(kvriGetRotateQuad({0, -1, 3, 2}, nullptr, 90, 0, 0), kvrStatusNullPointer);
  EXPECT_EQ(kvriGetRotateBound({0, 0, 0, 2}, b, 90, 0, 0), kvrStatusBadSize);
  EXPECT_EQ(kvriGetRotateBound({0, 0, 3, 2}, nullptr, 90, 0, 0), kvrStatusNullPointer);
  // Shear (0, 0, 3, 2) with xShear 1: (0, 0), (2, 0), (3, 1), (1, 1).
  ASSERT_EQ(kvriGetShearQuad({0, 0, 3, 2}, q, 1, 0, 0, 0), kvrStatusOk);
  const double shear[4][2] = {{0, 0}, {2, 0}, {3, 1}, {1, 1}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(q[i][0], shear[i][0]) << i;
    EXPECT_EQ(q[i][1], shear[i][1]) << i;
  }
  ASSERT_EQ(kvriGetShearBound({0, 0, 3, 2}, b, 1, 0, 0, 0), kvrStatusOk);
  EXPECT_EQ(b[1][0], 3);
  EXPECT_EQ(b[1][1], 1);
  EXPECT_EQ(kvriGetShearQuad({-1, 0, 3, 2}, q, 1, 0, 0, 0), kvrStatusBadSize);
  EXPECT_EQ(kvriGetShearBound({0, 0, 3, 2}, nullptr, 1, 0, 0, 0), kvrStatusNullPointer);
}

// The shear is the affine warp with 1, xShear, xShift / yShear, 1, yShift; singular when
// |1 - xShear yShear| <= 1e-7.
TEST(Shear, IsTheAffineWarp) {
  struct C {
    double xsh, ysh, xs, ys;
  } cases[] = {{0.3, 0, 1, 2}, {-0.5, 0.25, 6, -1}, {2, 0.5, 0, 0}, {1, 1 - 1e-7, 0, 0}, {0, 0, 4.5, 3.25}};
  for (const C& c : cases)
    for (int inter : {int(kvrInterNearest), int(kvrInterLinear), kvrInterCubic | kvrInterSmoothEdge}) {
      const double k[2][3] = {{1, c.xsh, c.xs}, {c.ysh, 1, c.ys}};
      Pair<Kvr32f> a(3), b(3);
      const KvrStatus got = kvriShear_32f_C3R(a.src.data(), {12, 10}, a.sstep(), kSrcRoi, a.dst.data(), a.dstep(), kDstRoi,
                                              c.xsh, c.ysh, c.xs, c.ys, inter);
      EXPECT_EQ(got, kvriWarpAffine_32f_C3R(b.src.data(), {12, 10}, b.sstep(), kSrcRoi, b.dst.data(), b.dstep(), kDstRoi, k,
                                            inter));
      EXPECT_EQ(0, std::memcmp(a.dst.data(), b.dst.data(), a.dst.size() * 4)) << c.xsh;
      if (c.xsh * c.ysh > 0.49) {
        EXPECT_EQ(got, kvrStatusSingularTransform) << c.xsh << " " << c.ysh;
      }
    }
}

// The same bits on both flavours, under the default and a non-default caller word.
TEST(Rotate, SameBitsInBothFlavours) {
  uint64_t sums[2];
  const unsigned words[2] = {kvrtest::kCwDefault, kvrtest::kCwUp};
  for (int w = 0; w < 2; ++w) {
    kvrtest::WithCw cw(words[w]);
    uint64_t h = 0xCBF29CE484222325ull;
    for (double angle : {17.0, 90.0, 135.5, 180.0, 270.0, -33.3})
      for (int inter : {1, 2, 4}) {
        Pair<Kvr8u> a(3);
        kvriRotateCenter_8u_C3R(a.src.data(), {12, 10}, a.sstep(), kSrcRoi, a.dst.data(), a.dstep(), kDstRoi, angle, 6, 5, inter);
        h = fnv_from(h, a.dst.data(), a.dst.size());
        Pair<Kvr32f> f(1);
        kvriRotate_32f_C1R(f.src.data(), {12, 10}, f.sstep(), kSrcRoi, f.dst.data(), f.dstep(), kDstRoi, angle, 9.5, 3.25, inter);
        h = fnv_from(h, f.dst.data(), f.dst.size() * 4);
        double xs, ys;
        kvriGetRotateShift(6.5, 4.25, angle, &xs, &ys);
        h = fnv_from(fnv_from(h, &ys, 8), &xs, 8);
      }
    sums[w] = h;
    EXPECT_TRUE(cw.unchanged());
  }
  EXPECT_EQ(sums[0], 9758497105137366589ull) << sums[0];
  EXPECT_EQ(sums[1], 3203559863251954939ull) << sums[1];
}

}  // namespace
