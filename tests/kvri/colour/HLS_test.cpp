// tests/kvri/colour/HLS_test.cpp: kvriRGBToHLS_*, kvriHLSToRGB_*.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <vector>

#include "kvri.h"
#include "kvri/colour/reference.h"
#include "support/fpu.h"
#include "support/image.h"

using kvrtest::Image;

namespace {

template <class T> using Fn = kvrtest::ModelFn<T>;
using kvrtest::run1;
using P8 = std::array<Kvr8u, 3>;
using P16 = std::array<Kvr16u, 3>;
using S16 = std::array<Kvr16s, 3>;
using F32 = std::array<Kvr32f, 3>;

TEST(HLS, Fixtures) {
  // HLS pixels are stored in the order H, L, S. A grey has no hue or saturation, so both are 0 and
  // L is the grey itself.
  EXPECT_EQ(run1<Kvr8u>(kvriRGBToHLS_8u_C3R, {200, 200, 200}), P8({0, 200, 0}));
  EXPECT_EQ(run1<Kvr8u>(kvriHLSToRGB_8u_C3R, {0, 200, 0}), P8({200, 200, 200}));
  EXPECT_EQ(run1<Kvr8u>(kvriRGBToHLS_8u_C3R, {0, 0, 0}), P8({0, 0, 0}));
  EXPECT_EQ(run1<Kvr8u>(kvriRGBToHLS_8u_C3R, {255, 255, 255}), P8({0, 255, 0}));
  // l of pure red lies just above one half (k above 1/255): L 128, second saturation formula.
  EXPECT_EQ(run1<Kvr8u>(kvriRGBToHLS_8u_C3R, {255, 0, 0}), P8({0, 128, 255}));
  // Hue is scaled so that 360 degrees is 255: green at 120 gives 85, and blue at 240 gives 170.
  EXPECT_EQ(run1<Kvr8u>(kvriRGBToHLS_8u_C3R, {0, 255, 0}), P8({85, 128, 255}));
  EXPECT_EQ(run1<Kvr8u>(kvriRGBToHLS_8u_C3R, {0, 0, 255}), P8({170, 128, 255}));
  // Unlike the 8u factor, the single nearest 1/65535 lies slightly below it, so l is just under
  // one half, L rounds down to 32767 and the first saturation formula applies.
  EXPECT_EQ(run1<Kvr16u>(kvriRGBToHLS_16u_C3R, {65535, 0, 0}), P16({0, 32767, 65535}));
  EXPECT_EQ(run1<Kvr16s>(kvriRGBToHLS_16s_C3R, {-32768, -32768, -32768}), S16({-32768, -32768, -32768}));
  // The 16s values are the 16u ones less 32768, so the L of pure red becomes 32767 - 32768 = -1.
  EXPECT_EQ(run1<Kvr16s>(kvriRGBToHLS_16s_C3R, {32767, -32768, -32768}), S16({-32768, -1, 32767}));
  // H = FS is hue 0 on the way back; S = 0 gives L in every channel.
  EXPECT_EQ(run1<Kvr8u>(kvriHLSToRGB_8u_C3R, {255, 100, 200}), run1<Kvr8u>(kvriHLSToRGB_8u_C3R, {0, 100, 200}));
  EXPECT_EQ(run1<Kvr32f>(kvriHLSToRGB_32f_C3R, {0.3f, 0.25f, 0.0f}), F32({0.25f, 0.25f, 0.25f}));
  // 32f grey test: a spread of at most 2^-23 is grey.
  const F32 g = run1<Kvr32f>(kvriRGBToHLS_32f_C3R, {0.5f, 0.5f + 5.9604645e-8f, 0.5f});
  // The spread here is 2^-24, one unit of a float in [0.5, 1), so it is real but still below the
  // grey limit.
  EXPECT_EQ(g[0], 0.0f);
  EXPECT_EQ(g[2], 0.0f);
  // Samples outside 0..1 are not refused: mx + mn = 2 with d != 0 divides by zero.
  const F32 inf = run1<Kvr32f>(kvriRGBToHLS_32f_C3R, {1.5f, 0.5f, 1.0f});
  EXPECT_TRUE(std::isinf(inf[2]));
}

// The model in plain long double arithmetic, the results rounded to nearest by nearbyint.
struct Model {
  // Full scale, sample offset, float flag and the factor that brings integer samples to 0..1. When
  // isf is set, the other three are not read.
  int fs, off;
  bool isf;
  long double k;
  long double norm(long double x) const { return isf ? x : (x + off) * k; }
  // Integer results are rounded at full scale before the offset is taken off; float results are
  // narrowed to single, as the function under test stores them.
  long double out(long double v) const { return isf ? (long double)(float)v : std::nearbyint(v * fs) - off; }
  std::array<long double, 3> to_hls(std::array<long double, 3> c) const {
    const long double r = norm(c[0]), g = norm(c[1]), b = norm(c[2]);
    const long double mx = std::max(r, std::max(g, b)), mn = std::min(r, std::min(g, b));
    const long double d = mx - mn, sum = mx + mn, l = 0.5L * sum;
    long double h = 0, s = 0;
    // For a grey, h and s keep their zeros. That also keeps black away from d / sum, which would
    // be 0 / 0.
    if (isf ? d > (long double)1.1920929e-7f : d != 0) {
      s = l <= 0.5L ? d / sum : d / (2 - sum);
      const long double inv = 1 / d;
      // Red is tested first when two channels share the maximum. For yellow (1, 1, 0) the red
      // branch gives 60, and the green one would give -60 + 120, the same hue.
      h = r == mx ? inv * ((g - b) * 60) : (g == mx ? inv * ((b - r) * 60) + 120 : inv * ((r - g) * 60) + 240);
      // Only the red branch can go negative: magenta (1, 0, 1) gives -60 and becomes 300.
      if (h < 0) h += 360;
    }
    // 1/360 as a single widened to long double; its rounding error is part of the expected result,
    // so an exact division could round differently.
    const long double r360 = 0.0027777778f;
    const long double hs = isf ? (long double)(float)(h * r360) : std::nearbyint(h * fs * r360) - off;
    return {hs, out(l), out(s)};
  }
  std::array<long double, 3> to_rgb(std::array<long double, 3> c) const {
    // An 8u hue of 255 comes out at or just above 360 and is not wrapped. The channel curve gives
    // m1 there just as it does at 0, which is why both hues yield the same colour.
    const long double h = isf ? c[0] * 360 : (c[0] + off) * 360 * k, l = norm(c[1]), s = norm(c[2]);
    if (s == 0) return {out(l), out(l), out(l)};
    // m2 is the highest and m1 the lowest channel value, with l midway between them: l = 0.5 and s
    // = 1 give 1 and 0.
    const long double m2 = l <= 0.5L ? l * (1 + s) : l + s - l * s, m1 = 2 * l - m2;
    const long double r60 = 0.016666668f;
    auto v = [&](long double x) {
      // The curve of one channel over the hue: rising to 60, flat at m2 until 180, falling until
      // 240, then m1. Red reads it 120 degrees ahead and blue 120 behind.
      return x < 60 ? m1 + (m2 - m1) * x * r60 : x < 180 ? m2 : x < 240 ? m1 + (m2 - m1) * (240 - x) * r60 : m1;
    };
    const long double hr = h + 120 > 360 ? h + 120 - 360 : h + 120, hb = h - 120 < 0 ? h - 120 + 360 : h - 120;
    return {out(v(hr)), out(v(h)), out(v(hb))};
  }
};

// toHls must agree with the pair of functions passed in; both directions share one type, so the
// compiler would not notice a mismatch.
template <class T> void check_model(Fn<T> c3, Fn<T> ac4, bool toHls, const Model& m, unsigned cw, bool fe) {
  kvrtest::check_layouts<T>(c3, ac4, [&](std::array<long double, 3> in) { return toHls ? m.to_hls(in) : m.to_rgb(in); },
                            [](int x, int y, int c) { return kvrtest::unit_sample<T>(x, y, c, 7); }, 53, 7, cw, fe);
}

TEST(HLS, MatchesModelUnderEveryMode) {
  // Each factor is rounded to single first and only then widened, which keeps the small excess or
  // deficit that decides cases such as L 128 for 8u red.
  const Model m8{255, 0, false, (long double)0.003921569f}, m16{65535, 0, false, (long double)1.5259022e-5f},
      m16s{65535, 32768, false, (long double)1.5259022e-5f}, mf{1, 0, true, 1};
  for (unsigned cw : {kvrtest::kCwDefault, kvrtest::kCwChop, kvrtest::kCwUp})
    for (bool fe : {false, true})
      for (bool toHls : {true, false}) {
        check_model<Kvr8u>(toHls ? kvriRGBToHLS_8u_C3R : kvriHLSToRGB_8u_C3R, toHls ? kvriRGBToHLS_8u_AC4R : kvriHLSToRGB_8u_AC4R,
                           toHls, m8, cw, fe);
        check_model<Kvr16u>(toHls ? kvriRGBToHLS_16u_C3R : kvriHLSToRGB_16u_C3R,
                            toHls ? kvriRGBToHLS_16u_AC4R : kvriHLSToRGB_16u_AC4R, toHls, m16, cw, fe);
        check_model<Kvr16s>(toHls ? kvriRGBToHLS_16s_C3R : kvriHLSToRGB_16s_C3R,
                            toHls ? kvriRGBToHLS_16s_AC4R : kvriHLSToRGB_16s_AC4R, toHls, m16s, cw, fe);
        check_model<Kvr32f>(toHls ? kvriRGBToHLS_32f_C3R : kvriHLSToRGB_32f_C3R,
                            toHls ? kvriRGBToHLS_32f_AC4R : kvriHLSToRGB_32f_AC4R, toHls, mf, cw, fe);
      }
}

TEST(HLS, ArgumentTestOrder) {
  Kvr16s s16[16] = {}, d16[16];
  Kvr32f s32[16] = {}, d32[16];
  // The first case is also wrong in size and steps, and the second in steps, so each expected
  // status fixes the order: pointer, size, step.
  kvrtest::expect_errors(
      {{"null", [&] { return kvriRGBToHLS_16s_C3R(nullptr, 0, d16, 0, {0, 0}); }, kvrStatusNullPointer},
       {"size", [&] { return kvriHLSToRGB_32f_AC4R(s32, 0, d32, 0, {1, 0}); }, kvrStatusBadSize},
       {"step", [&] { return kvriHLSToRGB_16s_AC4R(s16, 8, d16, 0, {1, 1}); }, kvrStatusBadStep}},
      {{d16, sizeof d16}, {d32, sizeof d32}});
}

}  // namespace
