// tests/kvri/colour/YCC_test.cpp: kvriRGBToYCC_*, kvriYCCToRGB_*.
#include <gtest/gtest.h>

#include <cmath>

#include "kvri.h"
#include "kvri/colour/reference.h"

namespace {

using LD3 = std::array<long double, 3>;
template <class T> using Fn = kvrtest::ModelFn<T>;
using kvrtest::run1;

TEST(YCC, Fixtures) {
  using P8 = std::array<Kvr8u, 3>;
  // A grey input leaves no colour difference, so the second and third channels rest at 156 and
  // 137. The first is 16382 * 255 / 1024 = 4079, then 4079 * 2921 / 65536 = 181.8, stored as 181.
  EXPECT_EQ(run1<Kvr8u>(kvriRGBToYCC_8u_C3R, {255, 255, 255}), P8({181, 156, 137}));
  EXPECT_EQ(run1<Kvr8u>(kvriRGBToYCC_8u_C3R, {0, 0, 0}), P8({0, 156, 137}));
  // The way back is lossy: 5564 * 181 / 4096 = 245.9, so white returns as 245 in each channel.
  EXPECT_EQ(run1<Kvr8u>(kvriYCCToRGB_8u_C3R, {181, 156, 137}), P8({245, 245, 245}));
  EXPECT_EQ(run1<Kvr8u>(kvriYCCToRGB_8u_C3R, {0, 156, 137}), P8({0, 0, 0}));
  EXPECT_EQ(run1<Kvr8u>(kvriRGBToYCC_8u_C3R, {255, 0, 0}), P8({54, 122, 232}));
  EXPECT_EQ(run1<Kvr8u>(kvriRGBToYCC_8u_C3R, {0, 0, 255}), P8({20, 254, 121}));
  using P16 = std::array<Kvr16u, 3>;
  EXPECT_EQ(run1<Kvr16u>(kvriRGBToYCC_16u_C3R, {65535, 65535, 65535}), P16({46744, 40092, 35209}));  // 46743.94
  EXPECT_EQ(run1<Kvr16u>(kvriRGBToYCC_16u_C3R, {0, 0, 0}), P16({0, 40092, 35209}));
  EXPECT_EQ(run1<Kvr16u>(kvriYCCToRGB_16u_C3R, {0, 40092, 35209}), P16({0, 0, 0}));
  using S16 = std::array<Kvr16s, 3>;
  EXPECT_EQ(run1<Kvr16s>(kvriRGBToYCC_16s_C3R, {-32768, -32768, -32768}), S16({-32768, 7324, 2441}));
  EXPECT_EQ(run1<Kvr16s>(kvriYCCToRGB_16s_C3R, {-32768, 7324, 2441}), S16({-32768, -32768, -32768}));
  // 32f: the inverse clamps to 0..1, the forward does not clamp.
  const auto hi = run1<Kvr32f>(kvriYCCToRGB_32f_C3R, {1.0f, 1.0f, 1.0f});
  for (float v : hi) EXPECT_TRUE(v >= 0.0f && v <= 1.0f);
  EXPECT_GT(run1<Kvr32f>(kvriRGBToYCC_32f_C3R, {3.0f, 3.0f, 3.0f})[0], 1.0f);
}

// The 8u integer model with division-based floors.
LD3 fwd8(LD3 c) {
  // The floors must go towards minus infinity, since colour differences can be negative. For pure
  // red, s is 1248990 and -s / 1024 becomes -1220, then -1220 * 1789 / 65536 = -33.3 becomes -34,
  // giving 122; truncation would give 123. No clip is needed: the results stay within 0..181,
  // 57..254 and 41..232.
  const int64_t r = int64_t(c[0]), g = int64_t(c[1]), b = int64_t(c[2]), s = 4898 * r + 9617 * g + 1867 * b;
  return {(long double)ref::fdiv(ref::fdiv(s, 10) * 2921, 16), (long double)(ref::fdiv(ref::fdiv(b * 16384 - s, 10) * 1789, 16) + 156),
          (long double)(ref::fdiv(ref::fdiv(r * 16384 - s, 10) * 2178, 16) + 137)};
}
LD3 inv8(LD3 c) {
  // y, c1 and c2 carry a scale of 4096, and 1417104 = 9084 * 156 and 1022020 = 7460 * 137 remove
  // the resting values. For green, c1 and c2 drop 8 bits before meeting coefficients also scaled
  // by 4096, which brings those terms to 65536 and in line with 16 * y.
  const int64_t y = 5564 * int64_t(c[0]), c1 = 9084 * int64_t(c[1]) - 1417104, c2 = 7460 * int64_t(c[2]) - 1022020;
  return {(long double)ref::clip(ref::fdiv(y + c2, 12)),
          (long double)ref::clip(ref::fdiv(16 * y - 794 * ref::fdiv(c1, 8) - 2084 * ref::fdiv(c2, 8), 16)),
          (long double)ref::clip(ref::fdiv(y + c1, 12))};
}
// The real form in long double with single constants; off is 32768 for 16s, o1 and o2 the
// colour-difference offsets; isf: 32f (no rounding, clamp to 0..1 in the inverse).
struct Real {
  long double off, o1, o2;
  bool isf;
  long double out(long double v, bool clamp) const {
    if (isf) return (long double)(float)(clamp ? std::min(1.0L, std::max(0.0L, v)) : v);
    const long double r = std::nearbyint(v);
    return std::min(65535.0L, std::max(0.0L, r)) - off;
  }
  // yp stays unrounded in long double and feeds all three outputs, unlike the 8u model, which
  // drops ten bits before its second multiplication.
  LD3 fwd(LD3 c) const {
    const long double r = c[0] + off, g = c[1] + off, b = c[2] + off;
    const long double yp = (0.299f * r + 0.587f * g) + 0.114f * b;
    return {out(0.7132668f * yp, false), out(0.43686f * (b - yp) + o1, false), out(0.53192f * (r - yp) + o2, false)};
  }
  // o1 and o2 are offsets in the unsigned range, so off has to be added as well: for 16s, 7324 +
  // 32768 - 40092 = 0, and a stored resting value contributes no colour.
  LD3 inv(LD3 c) const {
    const long double y = 1.3584f * (c[0] + off), c1 = 2.2179f * (c[1] + off - o1), c2 = 1.8215f * (c[2] + off - o2);
    return {out(y + c2, true), out((y - 0.194f * c1) + (-0.509f) * c2, true), out(y + c1, true)};
  }
};

TEST(YCC, MatchesModelUnderEveryMode) {
  // The offsets are 156 and 137 on the scale of the type: times 257 for 16 bits (40092 and 35209),
  // divided by 255 for 32f. 16s shares the 16u values because its samples are shifted by off.
  const Real r16{0, 40092, 35209, false}, r16s{32768, 40092, 35209, false},
      rf{0, (long double)0.6117647f, (long double)0.5372549f, true};
  for (unsigned cw : {kvrtest::kCwDefault, kvrtest::kCwChop, kvrtest::kCwUp, kvrtest::kCwDown})
    for (bool fe : {false, true}) {
      auto g8 = [](int x, int y, int c) { return kvrtest::unit_sample<Kvr8u>(x, y, c, 1); };
      // fwd8 and inv8 work in integers, so the 8u expectations are the same under every control
      // word, while Real follows the current rounding mode through nearbyint and the cast to
      // float.
      kvrtest::check_layouts<Kvr8u>(kvriRGBToYCC_8u_C3R, kvriRGBToYCC_8u_AC4R, fwd8, g8, 61, 9, cw, fe);
      kvrtest::check_layouts<Kvr8u>(kvriYCCToRGB_8u_C3R, kvriYCCToRGB_8u_AC4R, inv8, g8, 61, 9, cw, fe);
      auto g16 = [](int x, int y, int c) { return kvrtest::unit_sample<Kvr16u>(x, y, c, 2); };
      kvrtest::check_layouts<Kvr16u>(kvriRGBToYCC_16u_C3R, kvriRGBToYCC_16u_AC4R, [&](LD3 c) { return r16.fwd(c); }, g16, 61, 9, cw, fe);
      kvrtest::check_layouts<Kvr16u>(kvriYCCToRGB_16u_C3R, kvriYCCToRGB_16u_AC4R, [&](LD3 c) { return r16.inv(c); }, g16, 61, 9, cw, fe);
      auto g16s = [](int x, int y, int c) { return kvrtest::unit_sample<Kvr16s>(x, y, c, 3); };
      kvrtest::check_layouts<Kvr16s>(kvriRGBToYCC_16s_C3R, kvriRGBToYCC_16s_AC4R, [&](LD3 c) { return r16s.fwd(c); }, g16s, 61, 9, cw, fe);
      kvrtest::check_layouts<Kvr16s>(kvriYCCToRGB_16s_C3R, kvriYCCToRGB_16s_AC4R, [&](LD3 c) { return r16s.inv(c); }, g16s, 61, 9, cw, fe);
      auto gf = [](int x, int y, int c) { return kvrtest::unit_sample<Kvr32f>(x, y, c, 4); };
      kvrtest::check_layouts<Kvr32f>(kvriRGBToYCC_32f_C3R, kvriRGBToYCC_32f_AC4R, [&](LD3 c) { return rf.fwd(c); }, gf, 61, 9, cw, fe);
      kvrtest::check_layouts<Kvr32f>(kvriYCCToRGB_32f_C3R, kvriYCCToRGB_32f_AC4R, [&](LD3 c) { return rf.inv(c); }, gf, 61, 9, cw, fe);
    }
}

// The first two cases carry later faults as well, which fixes the order of the tests: the null
// case also has an empty size and zero steps, the size case zero steps.
TEST(YCC, ArgumentTestOrder) {
  Kvr8u s8[16] = {}, d8[16];
  Kvr32f d32[16];
  kvrtest::expect_errors(
      {{"null", [&] { return kvriRGBToYCC_8u_AC4R(s8, 0, nullptr, 0, {0, 0}); }, kvrStatusNullPointer},
       {"size", [&] { return kvriYCCToRGB_32f_C3R(d32, 0, d32, 0, {0, 1}); }, kvrStatusBadSize},
       {"step", [&] { return kvriYCCToRGB_8u_C3R(s8, -1, d8, 3, {1, 1}); }, kvrStatusBadStep}},
      {{d8, sizeof d8}, {d32, sizeof d32}});
}

}  // namespace
