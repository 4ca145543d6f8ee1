// tests/kvri/colour/LUV_test.cpp: kvriRGBToLUV_*, kvriLUVToRGB_*.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "kvri.h"
#include "kvri/colour/reference.h"

namespace {

using LD3 = std::array<long double, 3>;
template <class T> using Fn = KvrStatus (*)(const T*, int, T*, int, KvriSize);
template <class T> std::array<T, 3> run1(Fn<T> f, std::array<T, 3> in) {
  std::array<T, 3> d{};
  EXPECT_EQ(f(in.data(), 3 * sizeof(T), d.data(), 3 * sizeof(T), {1, 1}), kvrStatusOk);
  return d;
}
using P8 = std::array<Kvr8u, 3>;
using P16 = std::array<Kvr16u, 3>;
using S16 = std::array<Kvr16s, 3>;
using F32 = std::array<Kvr32f, 3>;

TEST(LUV, Fixtures) {
  EXPECT_EQ(run1<Kvr8u>(kvriRGBToLUV_8u_C3R, {0, 0, 0}), P8({0, 96, 135}));
  EXPECT_EQ(run1<Kvr8u>(kvriRGBToLUV_8u_C3R, {255, 255, 255}), P8({255, 96, 135}));
  EXPECT_EQ(run1<Kvr8u>(kvriRGBToLUV_8u_C3R, {0, 0, 6}), P8({0, 96, 135}));  // table index 0
  EXPECT_EQ(run1<Kvr8u>(kvriLUVToRGB_8u_C3R, {0, 96, 135}), P8({0, 0, 0}));
  EXPECT_EQ(run1<Kvr8u>(kvriLUVToRGB_8u_C3R, {22, 255, 0}), P8({0, 0, 0}));  // L below 23
  EXPECT_EQ(run1<Kvr8u>(kvriLUVToRGB_8u_C3R, {255, 96, 135}), P8({252, 255, 255}));  // white comes back so
  // The L table: grey levels g give L = table[g] (their luminance index is g).
  const int rows[][2] = {{0, 0}, {1, 9}, {2, 18}, {3, 26}, {4, 33}, {5, 39}, {10, 60}, {20, 86}, {50, 131},
                         {100, 176}, {128, 194}, {200, 232}, {254, 255}, {255, 255}};
  for (const auto& r : rows)
    EXPECT_EQ(run1<Kvr8u>(kvriRGBToLUV_8u_C3R, {Kvr8u(r[0]), Kvr8u(r[0]), Kvr8u(r[0])})[0], r[1]) << r[0];
  EXPECT_EQ(run1<Kvr16u>(kvriRGBToLUV_16u_C3R, {0, 0, 0}), P16({0, 24807, 35019}));  // V from 35018.70
  const P16 w = run1<Kvr16u>(kvriRGBToLUV_16u_C3R, {65535, 65535, 65535});
  EXPECT_EQ(w[0], 65535);
  EXPECT_NEAR(w[1], 24807, 1);
  EXPECT_NEAR(w[2], 35019, 1);
  EXPECT_EQ(run1<Kvr16u>(kvriLUVToRGB_16u_C3R, {5919, 30000, 40000}), P16({0, 0, 0}));
  EXPECT_EQ(run1<Kvr16s>(kvriLUVToRGB_16s_C3R, {5919 - 32768, 0, 0}), S16({-32768, -32768, -32768}));
  // 32f: black, white, the linear branch at y = 0.01 exactly, the darkness threshold, clamps.
  EXPECT_EQ(run1<Kvr32f>(kvriRGBToLUV_32f_C3R, {0, 0, 0}), F32({0, 0, 0}));
  const F32 fw = run1<Kvr32f>(kvriRGBToLUV_32f_C3R, {1, 1, 1});
  EXPECT_NEAR(fw[0], 100.0f, 0.0001f);  // the single Y of white sums to 1 - 5e-8
  EXPECT_NEAR(fw[1], 0.0f, 0.001f);
  EXPECT_NEAR(fw[2], 0.0f, 0.001f);
  EXPECT_EQ(run1<Kvr32f>(kvriLUVToRGB_32f_C3R, {9.0f, 50.0f, 50.0f}), F32({0, 0, 0}));
  for (float v : run1<Kvr32f>(kvriLUVToRGB_32f_C3R, {80.0f, 150.0f, -120.0f})) EXPECT_TRUE(v >= 0.0f && v <= 1.0f);
}

// Samples far outside the gamut (v' zero or negative, huge U and V, NaN and infinities in
// 32f) complete with clamped results (the sanitizer flavour checks that no conversion is
// undefined).
TEST(LUV, AdversarialInversesComplete) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  const F32 fcases[] = {{50, 0, -140}, {50, 1e30f, -1e30f}, {nan, nan, nan}, {inf, -inf, inf}, {100, 0, -13 * 100 * 0.468342f},
                        {1e30f, 1e30f, 1e30f}, {10, -inf, nan}};
  for (const F32& c : fcases)
    for (float v : run1<Kvr32f>(kvriLUVToRGB_32f_C3R, c)) EXPECT_TRUE(v >= 0.0f && v <= 1.0f);
  for (int l : {23, 100, 255})
    for (int u = 0; u < 256; u += 15)
      for (int v = 0; v < 256; v += 5) run1<Kvr8u>(kvriLUVToRGB_8u_C3R, {Kvr8u(l), Kvr8u(u), Kvr8u(v)});
  for (int u : {0, 1, 65535})
    for (int v : {0, 1, 30000, 65535}) {
      run1<Kvr16u>(kvriLUVToRGB_16u_C3R, {65535, Kvr16u(u), Kvr16u(v)});
      run1<Kvr16s>(kvriLUVToRGB_16s_C3R, {32767, Kvr16s(u - 32768), Kvr16s(v - 32768)});
    }
  for (const F32& c : {F32{nan, 0.5f, 0.5f}, F32{inf, 0, 0}, F32{-inf, 1, 1}, F32{1e30f, -1e30f, 0}})
    run1<Kvr32f>(kvriRGBToLUV_32f_C3R, c);
}

// The 8u inverse as an independent model: the same float steps in plain long double, then the
// half-unit integer matrix.
LD3 inv8(LD3 c) {
  const long double k = 0.003921569f, ls = c[0] * 100 * k;
  if (ls < 9.0L) return {0, 0, 0};
  const long double us = c[1] * 354 * k - 134, vs = c[2] * 262 * k - 140, w = 1 / (13 * ls);
  const long double up = us * w + 0.19783941f, vp = vs * w + 0.4683422f, t = (ls + 16) * 0.00862069f;
  const long double y = t * t * t * 255, q = y / vp, x = up * (2.25f * q), z = 3 * q - 5 * y - 0.33333334f * x;
  const int64_t h[3] = {int64_t(std::nearbyint(2 * x)), int64_t(std::nearbyint(2 * y)), int64_t(std::nearbyint(2 * z))};
  const int64_t m[3][3] = {{212368, -100738, -32671}, {-63521, 122944, 2723}, {3646, -13372, 69291}};
  LD3 o;
  for (int j = 0; j < 3; ++j) o[j] = ref::clip(ref::fdiv(m[j][0] * h[0] + m[j][1] * h[1] + m[j][2] * h[2] + 32768, 17));
  return o;
}

// The caller's x87 mode changes nothing; C3 and AC4 agree and AC4 keeps alpha.
TEST(LUV, IndependentOfTheCallersMode) {
  for (unsigned cw : {kvrtest::kCwDefault, kvrtest::kCwChop, kvrtest::kCwUp, kvrtest::kCwDown}) {
    auto g8 = [](int x, int y, int c) { return kvrtest::unit_sample<Kvr8u>(x, y, c, 3); };
    kvrtest::check_layouts<Kvr8u>(kvriLUVToRGB_8u_C3R, kvriLUVToRGB_8u_AC4R, inv8, g8, 67, 11, cw, false);
    // Forward and 16-bit paths: the result under cw equals the default-mode C3 result.
    for (int form = 0; form < 4; ++form) {
      const std::array<Kvr16u, 3> in{Kvr16u(1000 + 777 * form), Kvr16u(40000 - 3000 * form), Kvr16u(65535 - 9000 * form)};
      const auto want16 = form % 2 ? run1<Kvr16u>(kvriLUVToRGB_16u_C3R, in) : run1<Kvr16u>(kvriRGBToLUV_16u_C3R, in);
      const F32 fin{0.1f * form + 0.05f, 0.7f - 0.1f * form, 0.3f};
      const auto want32 = run1<Kvr32f>(kvriRGBToLUV_32f_C3R, fin);
      const auto want8 = run1<Kvr8u>(kvriRGBToLUV_8u_C3R, {Kvr8u(40 * form), Kvr8u(200 - 30 * form), 99});
      kvrtest::WithCw scope(cw);
      EXPECT_EQ(form % 2 ? run1<Kvr16u>(kvriLUVToRGB_16u_C3R, in) : run1<Kvr16u>(kvriRGBToLUV_16u_C3R, in), want16);
      EXPECT_EQ(run1<Kvr32f>(kvriRGBToLUV_32f_C3R, fin), want32);
      EXPECT_EQ(run1<Kvr8u>(kvriRGBToLUV_8u_C3R, {Kvr8u(40 * form), Kvr8u(200 - 30 * form), 99}), want8);
      EXPECT_TRUE(scope.unchanged());
    }
  }
}

TEST(LUV, ArgumentTestOrder) {
  Kvr32f s32[16] = {}, d32[16];
  kvrtest::expect_errors(
      {{"null", [&] { return kvriLUVToRGB_32f_C3R(nullptr, 0, d32, 0, {0, 0}); }, kvrStatusNullPointer},
       {"size", [&] { return kvriRGBToLUV_32f_AC4R(s32, 0, d32, 0, {0, 1}); }, kvrStatusBadSize},
       {"step", [&] { return kvriRGBToLUV_32f_C3R(s32, 12, d32, 3, {1, 1}); }, kvrStatusOk},
       {"step", [&] { return kvriRGBToLUV_32f_C3R(s32, 12, d32, 0, {1, 1}); }, kvrStatusBadStep}},
      {});
}

}  // namespace
