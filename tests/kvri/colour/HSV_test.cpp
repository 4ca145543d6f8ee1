// tests/kvri/colour/HSV_test.cpp: kvriRGBToHSV_*, kvriHSVToRGB_*.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kvri.h"
#include "kvri/colour/reference.h"
#include "support/fpu.h"
#include "support/image.h"

using kvrtest::Image;
using ref::Px;

namespace {

// The model in plain long double arithmetic (the x87 format on both flavours), rounded to
// nearest with ties to even by nearbyint under the default mode.
long double rnd(long double v) { return std::nearbyint(v); }
// Hue is worked out in sixths of the circle and then scaled by sixth, which is fs / 6: 255 / 6 =
// 42.5 and 65535 / 6 = 10922.5. Saturation is rounded on its own and value is the largest channel
// unchanged.
Px model_rgb_to_hsv(Px c, int fs) {
  const long double sixth = fs == 255 ? 42.5L : 10922.5L;
  const int r = c[0], g = c[1], b = c[2];
  const int mx = std::max(r, std::max(g, b)), mn = std::min(r, std::min(g, b));
  // Greys, black included, leave here with hue and saturation 0, so neither mx nor d can be zero
  // in the divisions below.
  if (mx == 0 || mx == mn) return {0, 0, mx};
  const int d = mx - mn;
  const long double s = rnd((long double)d / mx * fs);
  const long double inv = 1.0L / d;
  const long double rd = (mx - r) * inv, gd = (mx - g) * inv, bd = (mx - b) * inv;
  // Blue is tested first, then green, but a tie gives the same hue in either branch. Magenta {255,
  // 0, 255} takes the blue one: 4 + 1 - 0 = 5, and 5 * 42.5 = 212.5.
  const long double h = b == mx ? (4 + gd) - rd : (g == mx ? (2 + rd) - bd : bd - gd);
  long double hr = h * sixth;
  // Only the red branch can go negative. For {255, 0, 2} it gives -2/255, scaled to about -0.33,
  // and adding 255 wraps it to about 254.67.
  if (hr < 0) hr += fs;
  return {int(rnd(hr)), int(s), mx};
}
Px model_hsv_to_rgb(Px c, int fs) {
  // The factors are float literals widened afterwards, so the model keeps their single-precision
  // rounding error instead of using an exact 1 / fs.
  const long double k = fs == 255 ? (long double)0.003921569f : (long double)1.5259022e-5f;
  const int hh = c[0], ss = c[1], v = c[2];
  if (ss == 0) return {v, v, v};
  const long double s = ss * k;
  // Full-scale hue is the same angle as 0 and would otherwise land near 6, past the last sector.
  // Other hues become a sector number plus a fraction.
  const long double h = hh == fs ? 0.0L : ((hh * 360.0L) * k) * (long double)0.016666668f;
  const int i = std::min(5, int(std::floor(h)));
  const long double f = h - i;
  // p is the lowest channel, q falls and t rises across the sector. For {10000, 65535, 65535}, h
  // is about 0.9155, so i = 0, t is about 60000 and p is 0, giving {65535, 60000, 0}.
  const int p = int(rnd(v * (1 - s))), q = int(rnd(v * (1 - s * f))), t = int(rnd(v * (1 - s * (1 - f))));
  const Px tab[6] = {{v, t, p}, {q, v, p}, {p, v, t}, {p, q, v}, {t, p, v}, {v, p, q}};
  return tab[i];
}

// Pushes a single pixel through a C3 function. Steps are in bytes, hence the sizeof(T). A bad
// status is recorded without stopping the test, and d starts zeroed so the returned pixel is
// defined even if nothing was written.
template <class T> Px run1(KvrStatus (*f)(const T*, int, T*, int, KvriSize), Px in) {
  const T s[3] = {T(in[0]), T(in[1]), T(in[2])};
  T d[3] = {};
  EXPECT_EQ(f(s, 3 * sizeof(T), d, 3 * sizeof(T), {1, 1}), kvrStatusOk);
  return {d[0], d[1], d[2]};
}

TEST(HSV, Fixtures) {
  struct F {
    Px in, out;
  };
  const F to8[] = {{{0, 0, 0}, {0, 0, 0}},          {{200, 200, 200}, {0, 0, 200}}, {{255, 0, 0}, {0, 255, 255}},
                   {{0, 255, 0}, {85, 255, 255}},   {{0, 0, 255}, {170, 255, 255}},
                   {{255, 0, 255}, {212, 255, 255}},  // hr = 212.5 exactly: ties to even
                   {{255, 0, 2}, {255, 255, 255}}};   // hr about 254.67: nearest gives FS
  for (const F& f : to8) EXPECT_EQ(run1<Kvr8u>(kvriRGBToHSV_8u_C3R, f.in), f.out) << f.in[0] << "," << f.in[1] << "," << f.in[2];
  EXPECT_EQ(run1<Kvr16u>(kvriRGBToHSV_16u_C3R, {65535, 0, 0}), Px({0, 65535, 65535}));
  // Pure green is two sixths of the circle: 2 * 10922.5 = 21845.
  EXPECT_EQ(run1<Kvr16u>(kvriRGBToHSV_16u_C3R, {0, 65535, 0}), Px({21845, 65535, 65535}));
  // Back: grey is exact, H = FS is hue 0, S = 0 ignores H.
  EXPECT_EQ(run1<Kvr8u>(kvriHSVToRGB_8u_C3R, {0, 0, 200}), Px({200, 200, 200}));
  EXPECT_EQ(run1<Kvr8u>(kvriHSVToRGB_8u_C3R, {123, 0, 77}), Px({77, 77, 77}));
  EXPECT_EQ(run1<Kvr8u>(kvriHSVToRGB_8u_C3R, {255, 200, 180}), run1<Kvr8u>(kvriHSVToRGB_8u_C3R, {0, 200, 180}));
  EXPECT_EQ(run1<Kvr8u>(kvriHSVToRGB_8u_C3R, {0, 255, 255}), Px({255, 0, 0}));
  EXPECT_EQ(run1<Kvr16u>(kvriHSVToRGB_16u_C3R, {65535, 40000, 30000}), run1<Kvr16u>(kvriHSVToRGB_16u_C3R, {0, 40000, 30000}));
  // The caller's rounding mode (and precision) changes nothing and comes back unchanged.
  const Px blue16 = model_hsv_to_rgb({10000, 65535, 65535}, 65535);
  for (unsigned cw : {kvrtest::kCwChop, kvrtest::kCwUp, kvrtest::kCwDown, kvrtest::kCwPrec24}) {
    kvrtest::WithCw scope(cw);
    // Rounding up would turn 212.5 into 213, and on the next line chopping would turn 254.67 into
    // 254, so these two pixels expose a leaked rounding mode.
    EXPECT_EQ(run1<Kvr8u>(kvriRGBToHSV_8u_C3R, {255, 0, 255}), Px({212, 255, 255}));
    EXPECT_EQ(run1<Kvr8u>(kvriRGBToHSV_8u_C3R, {255, 0, 2}), Px({255, 255, 255}));
    EXPECT_EQ(run1<Kvr8u>(kvriHSVToRGB_8u_C3R, {0, 0, 200}), Px({200, 200, 200}));
    // blue16 is computed before the loop because rnd follows the mode in force, so the model must
    // not run inside the scope.
    EXPECT_EQ(run1<Kvr16u>(kvriHSVToRGB_16u_C3R, {10000, 65535, 65535}), blue16);
    EXPECT_TRUE(scope.unchanged());
  }
}

// A million 8-bit RGB inputs (every R and G with a hashed B) and every H and S with hashed V
// against the model; 16u on spread data with the extremes. C3 and AC4 (alpha holds data and must stay unwritten in the destination).
template <class T>
void check_images(KvrStatus (*c3)(const T*, int, T*, int, KvriSize), KvrStatus (*ac4)(const T*, int, T*, int, KvriSize),
                  Px (*model)(Px, int), int fs, int w, int h, std::function<T(int, int, int)> gen) {
  for (int ch : {3, 4}) {
    Image<T> s(w, h, ch, 2 * sizeof(T), 3), d(w, h, ch, 4 * sizeof(T), 5);
    s.fill([&](int x, int y, int c) { return gen(x, y, c); });
    ASSERT_EQ((ch == 3 ? c3 : ac4)(s.roi(), s.step(), d.roi(), d.step(), {w, h}), kvrStatusOk);
    // The expected pixel is computed from the source image, and c picks one component of it. Three
    // channels are compared in both layouts, since alpha has no model value.
    EXPECT_TRUE(d.check(3, [&](int x, int y, int c) {
      return T(model({int(s.get(x, y, 0)), int(s.get(x, y, 1)), int(s.get(x, y, 2))}, fs)[c]);
    })) << "channels " << ch;
  }
}

TEST(HSV, MatchesModel) {
  // 256 x 256 pixels give each R and G pair once. The last branch of the generator also serves c
  // == 3, which puts data into alpha.
  check_images<Kvr8u>(kvriRGBToHSV_8u_C3R, kvriRGBToHSV_8u_AC4R, model_rgb_to_hsv, 255, 256, 256,
                      [](int x, int y, int c) { return Kvr8u(c == 0 ? x : (c == 1 ? y : (x * 131 + y * 71 + x * y) & 255)); });
  check_images<Kvr8u>(kvriRGBToHSV_8u_C3R, kvriRGBToHSV_8u_AC4R, model_rgb_to_hsv, 255, 64, 64,
                      [](int x, int y, int c) { return kvrtest::val(x, y, c, 9); });
  check_images<Kvr8u>(kvriHSVToRGB_8u_C3R, kvriHSVToRGB_8u_AC4R, model_hsv_to_rgb, 255, 256, 256,
                      [](int x, int y, int c) { return Kvr8u(c == 0 ? x : (c == 1 ? y : (x * 37 + y * 11) & 255)); });
  check_images<Kvr16u>(kvriRGBToHSV_16u_C3R, kvriRGBToHSV_16u_AC4R, model_rgb_to_hsv, 65535, 61, 29,
                       [](int x, int y, int c) { return kvrtest::spread<Kvr16u>(x, y, c, 3); });
  check_images<Kvr16u>(kvriHSVToRGB_16u_C3R, kvriHSVToRGB_16u_AC4R, model_hsv_to_rgb, 65535, 61, 29,
                       [](int x, int y, int c) { return kvrtest::spread<Kvr16u>(x, y, c, 4); });
}

// A 16u byte step of 6001 walks rows 3000 elements apart.
TEST(HSV, OddByteStepRoundsDown) {
  std::vector<Kvr16u> s(3000 * 2 + 3, 0), a(s.size(), 7), b(s.size(), 7);
  // Row 0 is red with hue 0 and row 1 is green, so the two rows give different hues.
  s[0] = 65535, s[3000] = 0, s[3001] = 65535;
  ASSERT_EQ(kvriRGBToHSV_16u_C3R(s.data(), 6001, a.data(), 6001, {1, 2}), kvrStatusOk);
  ASSERT_EQ(kvriRGBToHSV_16u_C3R(s.data(), 6000, b.data(), 6000, {1, 2}), kvrStatusOk);
  // Both outputs start filled with 7, so comparing whole buffers also catches a write between the
  // rows that only one call made.
  EXPECT_EQ(a, b);
  EXPECT_EQ(a[3000], 21845);
}

// Calls with two bad arguments pin the order of the tests: a null pointer is reported before an
// empty size, and an empty size before a zero step.
TEST(HSV, ArgumentTestOrder) {
  Kvr8u s8[16] = {}, d8[16];
  Kvr16u s16[16] = {}, d16[16];
  kvrtest::expect_errors(
      {{"null with bad size", [&] { return kvriRGBToHSV_8u_C3R(nullptr, 3, d8, 3, {0, 0}); }, kvrStatusNullPointer},
       {"null dst", [&] { return kvriHSVToRGB_16u_AC4R(s16, 8, nullptr, 8, {1, 1}); }, kvrStatusNullPointer},
       {"size before step", [&] { return kvriHSVToRGB_8u_AC4R(s8, 0, d8, 0, {0, 1}); }, kvrStatusBadSize},
       {"src step", [&] { return kvriRGBToHSV_16u_C3R(s16, 0, d16, 6, {1, 1}); }, kvrStatusBadStep},
       {"dst step", [&] { return kvriHSVToRGB_8u_C3R(s8, 3, d8, -3, {1, 1}); }, kvrStatusBadStep}},
      {{d8, sizeof d8}, {d16, sizeof d16}});
}

}  // namespace
