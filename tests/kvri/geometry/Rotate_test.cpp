// tests/kvri/geometry/Rotate_test.cpp: rotation: the angle's normalisation and coefficients,
// the rotation shifts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "kvri.h"
#include "kvri/geometry/rotate.h"
#include "support/fpu.h"

using namespace kvr;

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

}  // namespace
