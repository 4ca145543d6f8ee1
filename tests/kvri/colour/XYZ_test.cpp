// tests/kvri/colour/XYZ_test.cpp: kvriRGBToXYZ_*, kvriXYZToRGB_*.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kvri.h"
#include "kvri/colour/reference.h"

namespace {

using LD3 = std::array<long double, 3>;
template <class T> using Fn = kvrtest::ModelFn<T>;
using kvrtest::run1;

// The 8u products are scaled by 65536 and rounded down: red gives X = 27030 * 255 / 65536 =
// 105.17, stored as 105, and Z = 4.93, stored as 4.
TEST(XYZ, Fixtures) {
  using P8 = std::array<Kvr8u, 3>;
  EXPECT_EQ(run1<Kvr8u>(kvriRGBToXYZ_8u_C3R, {255, 255, 255}), P8({242, 254, 255}));  // Z clamped from 277
  // White does not survive the round trip: with Z cut to 255, blue comes to 231.2 and is stored as
  // 231, while red comes to 266.6 and is clipped to 255.
  EXPECT_EQ(run1<Kvr8u>(kvriXYZToRGB_8u_C3R, {242, 254, 255}), P8({255, 252, 231}));
  EXPECT_EQ(run1<Kvr8u>(kvriRGBToXYZ_8u_C3R, {255, 0, 0}), P8({105, 54, 4}));
  // Green and blue come out just below zero here (-19837 / 65536 and -62094 / 65536), so the zeros
  // depend on the lower clip.
  EXPECT_EQ(run1<Kvr8u>(kvriXYZToRGB_8u_C3R, {105, 54, 4}), P8({255, 0, 0}));
  using P16 = std::array<Kvr16u, 3>;
  EXPECT_EQ(run1<Kvr16u>(kvriRGBToXYZ_16u_C3R, {65535, 65535, 65535}), P16({62288, 65535, 65535}));
  // 32f: the forward clamps Z only, the inverse every channel.
  const auto f = run1<Kvr32f>(kvriRGBToXYZ_32f_C3R, {2.0f, 2.0f, 2.0f});
  EXPECT_GT(f[0], 1.0f);
  EXPECT_EQ(f[2], 1.0f);
  // One input reaches three cases: red is about 7.77 and drops to 1, green about -3.79 and rises
  // to 0, blue about 0.84 and passes through.
  for (float v : run1<Kvr32f>(kvriXYZToRGB_32f_C3R, {2.0f, -1.0f, 0.5f})) EXPECT_TRUE(v >= 0.0f && v <= 1.0f);
}

// The 8u inverse over all 2^24 inputs: its values reach -520..826 before the clamp.
TEST(XYZ, EveryEightBitInverseInput) {
  // 4096 * 4096 is 2^24, so the pixel index itself enumerates the inputs: its low byte is X, the
  // next Y, the top one Z. Index 0x010203 gives (3, 2, 1), and no triple repeats.
  const int w = 4096, h = 4096;
  std::vector<Kvr8u> s(size_t(3) * w * h), d(s.size());
  for (size_t i = 0; i < size_t(w) * h; ++i) s[3 * i] = Kvr8u(i), s[3 * i + 1] = Kvr8u(i >> 8), s[3 * i + 2] = Kvr8u(i >> 16);
  ASSERT_EQ(kvriXYZToRGB_8u_C3R(s.data(), 3 * w, d.data(), 3 * w, {w, h}), kvrStatusOk);
  const int64_t m[3][3] = {{212368, -100738, -32671}, {-63521, 122944, 2723}, {3646, -13372, 69291}};
  for (size_t i = 0; i < size_t(w) * h; ++i)
    for (int j = 0; j < 3; ++j) {
      const int want = ref::clip(ref::fdiv(m[j][0] * s[3 * i] + m[j][1] * s[3 * i + 1] + m[j][2] * s[3 * i + 2], 16));
      ASSERT_EQ(d[3 * i + j], want) << i << " channel " << j;
    }
}

LD3 fwd8(LD3 c) {
  const int64_t m[3][3] = {{27030, 23434, 11824}, {13937, 46868, 4729}, {1267, 7811, 62274}};
  LD3 o;
  for (int j = 0; j < 3; ++j) {
    const int64_t v = ref::fdiv(m[j][0] * int64_t(c[0]) + m[j][1] * int64_t(c[1]) + m[j][2] * int64_t(c[2]), 16);
    // Only Z needs a cap. The coefficients are positive and the first two rows sum to 62288 and
    // 65534, under 65536, so X and Y reach at most 242 and 254; the third sums to 71352 and
    // reaches 277.
    o[j] = (long double)(j == 2 ? std::min<int64_t>(v, 255) : v);
  }
  return o;
}
struct Real {
  // Added to the inputs and taken off the integer results, so signed samples pass through the
  // matrix as 0..65535: with 32768, -32768 becomes 0 and 32767 becomes 65535.
  long double off;
  bool isf, doubleLast;
  // The clamp flag matters for 32f alone; integer results saturate to 0..65535 regardless. Both
  // the narrowing to float and nearbyint follow the rounding mode in force when the model is
  // called.
  long double out(long double v, bool clamp) const {
    if (isf) return (long double)(float)(clamp ? std::min(1.0L, std::max(0.0L, v)) : v);
    return std::min(65535.0L, std::max(0.0L, std::nearbyint(v))) - off;
  }
  LD3 apply(LD3 c, bool inv) const {
    const float f[3][3] = {{0.412453f, 0.35758f, 0.180423f}, {0.212671f, 0.71516f, 0.072169f}, {0.019334f, 0.119193f, 0.950227f}};
    const float b[3][3] = {{3.240479f, -1.53715f, -0.498535f}, {-0.969256f, 1.875991f, 0.041556f}, {0.055648f, -0.204043f, 1.057311f}};
    const auto& m = inv ? b : f;
    const long double x = c[0] + off, y = c[1] + off, z = c[2] + off;
    LD3 o;
    for (int j = 0; j < 3; ++j) {
      // The 16u inverse takes this one coefficient in double. Single precision can shift it by up
      // to about 6e-8, or 0.004 at 65535, enough to tip a value near a half to the other integer.
      const long double last = (inv && j == 2 && doubleLast) ? (long double)1.057311 : (long double)m[j][2];
      o[j] = out(((long double)m[j][0] * x + (long double)m[j][1] * y) + last * z, inv || j == 2);
    }
    return o;
  }
};

TEST(XYZ, MatchesModelUnderEveryMode) {
  const Real r16{0, false, true}, r16s{32768, false, false}, rf{0, true, false};
  for (unsigned cw : {kvrtest::kCwDefault, kvrtest::kCwChop, kvrtest::kCwUp, kvrtest::kCwDown})
    for (bool fe : {false, true}) {
      auto g8 = [](int x, int y, int c) { return kvrtest::unit_sample<Kvr8u>(x, y, c, 5); };
      kvrtest::check_layouts<Kvr8u>(kvriRGBToXYZ_8u_C3R, kvriRGBToXYZ_8u_AC4R, fwd8, g8, 61, 9, cw, fe);
      auto g16 = [](int x, int y, int c) { return kvrtest::unit_sample<Kvr16u>(x, y, c, 6); };
      kvrtest::check_layouts<Kvr16u>(kvriRGBToXYZ_16u_C3R, kvriRGBToXYZ_16u_AC4R, [&](LD3 c) { return r16.apply(c, false); }, g16, 61, 9, cw, fe);
      kvrtest::check_layouts<Kvr16u>(kvriXYZToRGB_16u_C3R, kvriXYZToRGB_16u_AC4R, [&](LD3 c) { return r16.apply(c, true); }, g16, 61, 9, cw, fe);
      auto g16s = [](int x, int y, int c) { return kvrtest::unit_sample<Kvr16s>(x, y, c, 7); };
      kvrtest::check_layouts<Kvr16s>(kvriRGBToXYZ_16s_C3R, kvriRGBToXYZ_16s_AC4R, [&](LD3 c) { return r16s.apply(c, false); }, g16s, 61, 9, cw, fe);
      kvrtest::check_layouts<Kvr16s>(kvriXYZToRGB_16s_C3R, kvriXYZToRGB_16s_AC4R, [&](LD3 c) { return r16s.apply(c, true); }, g16s, 61, 9, cw, fe);
      auto gf = [](int x, int y, int c) { return kvrtest::unit_sample<Kvr32f>(x, y, c, 8); };
      kvrtest::check_layouts<Kvr32f>(kvriRGBToXYZ_32f_C3R, kvriRGBToXYZ_32f_AC4R, [&](LD3 c) { return rf.apply(c, false); }, gf, 61, 9, cw, fe);
      kvrtest::check_layouts<Kvr32f>(kvriXYZToRGB_32f_C3R, kvriXYZToRGB_32f_AC4R, [&](LD3 c) { return rf.apply(c, true); }, gf, 61, 9, cw, fe);
    }
  // The 8u inverse of an AC4 image leaves alpha alone (its values are covered exhaustively above).
  auto g8 = [](int x, int y, int c) { return kvrtest::unit_sample<Kvr8u>(x, y, c, 9); };
  const int64_t m[3][3] = {{212368, -100738, -32671}, {-63521, 122944, 2723}, {3646, -13372, 69291}};
  kvrtest::check_layouts<Kvr8u>(kvriXYZToRGB_8u_C3R, kvriXYZToRGB_8u_AC4R, [&](LD3 c) {
    LD3 o;
    for (int j = 0; j < 3; ++j)
      o[j] = ref::clip(ref::fdiv(m[j][0] * int64_t(c[0]) + m[j][1] * int64_t(c[1]) + m[j][2] * int64_t(c[2]), 16));
    return o;
  }, g8, 61, 9, kvrtest::kCwDefault, false);
}

// The size case also passes zero steps, so it holds only if the size is tested before the steps.
// The step case has a usable source step, so the destination step must be tested too.
TEST(XYZ, ArgumentTestOrder) {
  Kvr16u s16[16] = {}, d16[16];
  kvrtest::expect_errors(
      {{"null", [&] { return kvriXYZToRGB_16u_AC4R(nullptr, 8, d16, 8, {1, 1}); }, kvrStatusNullPointer},
       {"size", [&] { return kvriRGBToXYZ_16u_C3R(s16, 0, d16, 0, {1, -1}); }, kvrStatusBadSize},
       {"step", [&] { return kvriRGBToXYZ_16u_AC4R(s16, 8, d16, 0, {1, 1}); }, kvrStatusBadStep}},
      {{d16, sizeof d16}});
}

}  // namespace
