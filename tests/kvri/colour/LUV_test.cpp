// tests/kvri/colour/LUV_test.cpp: kvriRGBToLUV_*, kvriLUVToRGB_*.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "kvri.h"
#include "kvri/colour/reference.h"

namespace {

using LD3 = std::array<long double, 3>;
template <class T> using Fn = kvrtest::ModelFn<T>;
using kvrtest::run1;
using P8 = std::array<Kvr8u, 3>;
using P16 = std::array<Kvr16u, 3>;
using S16 = std::array<Kvr16s, 3>;
using F32 = std::array<Kvr32f, 3>;

TEST(LUV, Fixtures) {
  // Neutral colours have u = v = 0, so the U code is 134 * 255 / 354 = 96.5, stored as 96.
  EXPECT_EQ(run1<Kvr8u>(kvriRGBToLUV_8u_C3R, {0, 0, 0}), P8({0, 96, 135}));
  EXPECT_EQ(run1<Kvr8u>(kvriRGBToLUV_8u_C3R, {255, 255, 255}), P8({255, 96, 135}));
  EXPECT_EQ(run1<Kvr8u>(kvriRGBToLUV_8u_C3R, {0, 0, 6}), P8({0, 96, 135}));  // table index 0
  EXPECT_EQ(run1<Kvr8u>(kvriLUVToRGB_8u_C3R, {0, 96, 135}), P8({0, 0, 0}));
  // Code 22 decodes to L = 22 * 100 / 255 = 8.63, under the cut at 9, so the result is black
  // whatever U and V hold. Code 23 decodes to 9.02 and is converted.
  EXPECT_EQ(run1<Kvr8u>(kvriLUVToRGB_8u_C3R, {22, 255, 0}), P8({0, 0, 0}));  // L below 23
  // The codes 96 and 135 decode to u = -0.73 and v = -1.29, not to 0. In half units XYZ is then
  // 484, 510, 562, and the integer matrix gives 252.4, 255.7 and 258.5, which are floored and
  // clipped.
  EXPECT_EQ(run1<Kvr8u>(kvriLUVToRGB_8u_C3R, {255, 96, 135}), P8({252, 255, 255}));  // white comes back so
  // The L table: grey levels g give L = table[g] (their luminance index is g).
  const int rows[][2] = {{0, 0}, {1, 9}, {2, 18}, {3, 26}, {4, 33}, {5, 39}, {10, 60}, {20, 86}, {50, 131},
                         {100, 176}, {128, 194}, {200, 232}, {254, 255}, {255, 255}};
  // Grey 1 has y = 1/255 and takes the linear branch: 903.3 / 255 = 3.54, times 2.55 is 9.03,
  // stored as 9. Grey 3 is already past y = 0.01 and takes the cube root.
  for (const auto& r : rows)
    EXPECT_EQ(run1<Kvr8u>(kvriRGBToLUV_8u_C3R, {Kvr8u(r[0]), Kvr8u(r[0]), Kvr8u(r[0])})[0], r[1]) << r[0];
  EXPECT_EQ(run1<Kvr16u>(kvriRGBToLUV_16u_C3R, {0, 0, 0}), P16({0, 24807, 35019}));  // V from 35018.70
  const P16 w = run1<Kvr16u>(kvriRGBToLUV_16u_C3R, {65535, 65535, 65535});
  EXPECT_EQ(w[0], 65535);
  EXPECT_NEAR(w[1], 24807, 1);
  EXPECT_NEAR(w[2], 35019, 1);
  // The last dark code: 5919 * 100 / 65535 = 9.0318, just under 9.033, the L of y = 0.01.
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
  // The fifth case picks V so that v / (13 L) cancels the white point's 0.468342. That puts v' at
  // or next to zero, where y / v' blows up.
  const F32 fcases[] = {{50, 0, -140}, {50, 1e30f, -1e30f}, {nan, nan, nan}, {inf, -inf, inf}, {100, 0, -13 * 100 * 0.468342f},
                        {1e30f, 1e30f, 1e30f}, {10, -inf, nan}};
  // Both comparisons are false for NaN, so this also fails if a NaN reaches the output.
  for (const F32& c : fcases)
    for (float v : run1<Kvr32f>(kvriLUVToRGB_32f_C3R, c)) EXPECT_TRUE(v >= 0.0f && v <= 1.0f);
  // L code 23 is the smallest that is converted. There 1 / (13 L) is largest, so V = 0 drives v'
  // down to about -0.73. The results are not compared; the calls only have to complete.
  for (int l : {23, 100, 255})
    for (int u = 0; u < 256; u += 15)
      for (int v = 0; v < 256; v += 5) run1<Kvr8u>(kvriLUVToRGB_8u_C3R, {Kvr8u(l), Kvr8u(u), Kvr8u(v)});
  for (int u : {0, 1, 65535})
    for (int v : {0, 1, 30000, 65535}) {
      run1<Kvr16u>(kvriLUVToRGB_16u_C3R, {65535, Kvr16u(u), Kvr16u(v)});
      // The same codes as the 16u call, moved down by 32768.
      run1<Kvr16s>(kvriLUVToRGB_16s_C3R, {32767, Kvr16s(u - 32768), Kvr16s(v - 32768)});
    }
  for (const F32& c : {F32{nan, 0.5f, 0.5f}, F32{inf, 0, 0}, F32{-inf, 1, 1}, F32{1e30f, -1e30f, 0}})
    run1<Kvr32f>(kvriRGBToLUV_32f_C3R, c);
}

// The 8u inverse as an independent model: the same float steps in plain long double, then the
// half-unit integer matrix.
LD3 inv8(LD3 c) {
  // k is 1/255 as a float; ls is L back on its 0..100 scale.
  const long double k = 0.003921569f, ls = c[0] * 100 * k;
  if (ls < 9.0L) return {0, 0, 0};
  const long double us = c[1] * 354 * k - 134, vs = c[2] * 262 * k - 140, w = 1 / (13 * ls);
  const long double up = us * w + 0.19783941f, vp = vs * w + 0.4683422f, t = (ls + 16) * 0.00862069f;
  // This inverts u' = 4x / (x + 15y + 3z) and v' = 9y / (x + 15y + 3z): with q = y / v', x = 9/4
  // u' q and z = 3q - 5y - x/3.
  const long double y = t * t * t * 255, q = y / vp, x = up * (2.25f * q), z = 3 * q - 5 * y - 0.33333334f * x;
  const int64_t h[3] = {int64_t(std::nearbyint(2 * x)), int64_t(std::nearbyint(2 * y)), int64_t(std::nearbyint(2 * z))};
  // The XYZ to RGB coefficients times 65536, cut to integers: 3.240479 gives 212368 and -1.53715
  // gives -100738.
  const int64_t m[3][3] = {{212368, -100738, -32671}, {-63521, 122944, 2723}, {3646, -13372, 69291}};
  LD3 o;
  // Half units times the 65536 scale make one output step 2^17, hence the 17. The added 32768 is a
  // quarter of a step, so a fraction rounds up only from .75.
  for (int j = 0; j < 3; ++j) o[j] = ref::clip(ref::fdiv(m[j][0] * h[0] + m[j][1] * h[1] + m[j][2] * h[2] + 32768, 17));
  return o;
}

// The 16-bit and 32f paths as a plain long double model (the cube root through pow on the
// double of y, as the C library gives it); off 32768 for 16s, isf for 32f.
struct Real {
  long double off;
  // Also set for linear input in 0..1 and for L, U and V without code scaling, so the paths below
  // pick scales, cutoffs and white point constants by it.
  bool isf;
  long double fwdMat(int j, const long double x[3]) const {
    // Kept as float so that the model widens the rounded coefficients; long double literals would
    // differ in the low digits.
    const float m[3][3] = {{0.412453f, 0.35758f, 0.180423f}, {0.212671f, 0.71516f, 0.072169f}, {0.019334f, 0.119193f, 0.950227f}};
    return ((long double)m[j][0] * x[0] + (long double)m[j][1] * x[1]) + (long double)m[j][2] * x[2];
  }
  // The offset comes off after the clamp, so 16s lands in -32768..32767. A NaN becomes code 0,
  // because std::max returns its first argument when the comparison is false.
  long double st(long double v) const { return std::min(65535.0L, std::max(0.0L, std::nearbyint(v))) - off; }
  LD3 fwd(LD3 c) const {
    const long double in[3] = {c[0] + off, c[1] + off, c[2] + off};
    // x and z stay on the 0..65535 scale in the 16-bit forms. They only enter the ratios u' and
    // v', where the scale cancels; L needs y in 0..1.
    const long double x = fwdMat(0, in), yy = fwdMat(1, in), z = fwdMat(2, in), k = 1.5259022e-5f;
    const long double y = isf ? yy : yy * k;
    // The branches do not meet exactly: at y = 0.01 the linear one gives 9.033 and the cube root
    // about 8.991. The inverse takes its dark cutoff from the linear value.
    const long double ls = y <= (long double)0.01f ? (isf ? 903.3f * y : (903.3f * yy) * k)
                                                   : 116 * (long double)std::pow(double(y), 0.3333333432674408) - 16;
    long double up = 0, vp = 0;
    // Black would divide by zero here. With up and vp left at 0 the product below is still 0,
    // since ls is 0, and U and V get their neutral codes.
    if (yy != 0) {
      const long double w = 1 / ((15 * yy + x) + 3 * z);
      up = w * (x * 4), vp = w * (yy * 9);
    }
    const long double us = 13 * ls * (up - 0.197839f), vs = 13 * ls * (vp - 0.468342f);
    if (isf) return {(long double)(float)ls, (long double)(float)us, (long double)(float)vs};
    // L spans 0..100, u spans -134..220 (354 wide) and v spans -140..122 (262 wide), each
    // stretched over 0..65535. Neutral u gives 134 * 65535 / 354 = 24807.
    return {st(ls * 65535 * 0.01f), st((us + 134) * 65535 * 0.0028248588f), st((vs + 140) * 65535 * 0.003816794f)};
  }
  LD3 inv(LD3 c) const {
    const long double l = c[0] + off;
    // There is no linear branch on the way back: anything darker than y = 0.01 becomes black. Code
    // 5920 is the first with L above 9.033. Returning early also keeps ls away from zero in the
    // division below.
    if (isf ? l < (long double)9.033f : l < 5920) return {isf ? 0 : -off, isf ? 0 : -off, isf ? 0 : -off};
    const long double k = 1.5259022e-5f;
    const long double ls = isf ? l : l * 100 * k, us = isf ? c[1] : (c[1] + off) * 354 * k - 134,
                      vs = isf ? c[2] : (c[2] + off) * 262 * k - 140;
    const long double w = 1 / (13 * ls);
    // The 16-bit forms use a longer white point than 32f, so the two pairs must not be merged.
    const long double up = us * w + (isf ? 0.197839f : 0.19783941f), vp = vs * w + (isf ? 0.468342f : 0.4683422f);
    const long double t = (ls + 16) * 0.00862069f, y = t * t * t * (isf ? 1 : 65535), q = y / vp;
    const long double x = up * (2.25f * q), z = 3 * q - 5 * y - 0.33333334f * x;
    const float m[3][3] = {{3.240479f, -1.53715f, -0.498535f}, {-0.969256f, 1.875991f, 0.041556f}, {0.055648f, -0.204043f, 1.057311f}};
    LD3 o;
    for (int j = 0; j < 3; ++j) {
      // For 16-bit blue the last coefficient is the double 1.057311, not the float used by 32f.
      const long double last = (j == 2 && !isf) ? (long double)1.057311 : (long double)m[j][2];
      const long double v = ((long double)m[j][0] * x + (long double)m[j][1] * y) + last * z;
      o[j] = isf ? (long double)(float)std::min(1.0L, std::max(0.0L, v)) : st(v);
    }
    return o;
  }
};

TEST(LUV, FloatPathsMatchModel) {
  const Real r16{0, false}, r16s{32768, false}, rf{0, true};
  auto g16 = [](int x, int y, int c) { return kvrtest::unit_sample<Kvr16u>(x, y, c, 11); };
  auto g16s = [](int x, int y, int c) { return kvrtest::unit_sample<Kvr16s>(x, y, c, 12); };
  auto gf = [](int x, int y, int c) { return kvrtest::unit_sample<Kvr32f>(x, y, c, 13); };
  // LUV-coded inputs near the colours the forward produces, for the inverses.
  auto l16 = [](int x, int y, int c) { return Kvr16u(c == 0 ? 6000 + 997 * x + 31 * y : 20000 + 211 * ((x * 7 + y * 3 + c * 5) % 97)); };
  // Wraps through Kvr16u before the shift, so it yields the same codes as l16. U and V codes stay
  // within 20000..40256, around the neutral 24807 and 35019.
  auto l16s = [](int x, int y, int c) { return Kvr16s(int(Kvr16u(c == 0 ? 6000 + 997 * x + 31 * y : 20000 + 211 * ((x * 7 + y * 3 + c * 5) % 97))) - 32768); };
  // L starts at 9.0, under the 9.033 cutoff, so the first samples cover the black result too; U
  // and V run from -60 to 64.8.
  auto lf = [](int x, int y, int c) { return c == 0 ? 9.0f + 1.5f * x + 0.1f * y : -60.0f + 1.3f * ((x * 7 + y * 3 + c * 5) % 97); };
  const unsigned cw = kvrtest::kCwDefault;
  kvrtest::check_layouts<Kvr16u>(kvriRGBToLUV_16u_C3R, kvriRGBToLUV_16u_AC4R, [&](LD3 c) { return r16.fwd(c); }, g16, 61, 7, cw, false);
  kvrtest::check_layouts<Kvr16s>(kvriRGBToLUV_16s_C3R, kvriRGBToLUV_16s_AC4R, [&](LD3 c) { return r16s.fwd(c); }, g16s, 61, 7, cw, false);
  kvrtest::check_layouts<Kvr32f>(kvriRGBToLUV_32f_C3R, kvriRGBToLUV_32f_AC4R, [&](LD3 c) { return rf.fwd(c); }, gf, 61, 7, cw, false);
  kvrtest::check_layouts<Kvr16u>(kvriLUVToRGB_16u_C3R, kvriLUVToRGB_16u_AC4R, [&](LD3 c) { return r16.inv(c); }, l16, 61, 7, cw, false);
  kvrtest::check_layouts<Kvr16s>(kvriLUVToRGB_16s_C3R, kvriLUVToRGB_16s_AC4R, [&](LD3 c) { return r16s.inv(c); }, l16s, 61, 7, cw, false);
  kvrtest::check_layouts<Kvr32f>(kvriLUVToRGB_32f_C3R, kvriLUVToRGB_32f_AC4R, [&](LD3 c) { return rf.inv(c); }, lf, 61, 7, cw, false);
}

// The caller's x87 mode changes nothing; C3 and AC4 agree and AC4 keeps alpha.
TEST(LUV, IndependentOfTheCallersMode) {
  for (unsigned cw : {kvrtest::kCwDefault, kvrtest::kCwChop, kvrtest::kCwUp, kvrtest::kCwDown}) {
    auto g8 = [](int x, int y, int c) { return kvrtest::unit_sample<Kvr8u>(x, y, c, 3); };
    // The 8u inverse is held against the model under every mode, not just against its own
    // default-mode result.
    kvrtest::check_layouts<Kvr8u>(kvriLUVToRGB_8u_C3R, kvriLUVToRGB_8u_AC4R, inv8, g8, 67, 11, cw, false);
    // Forward and 16-bit paths: the result under cw equals the default-mode C3 result.
    for (int form = 0; form < 4; ++form) {
      const std::array<Kvr16u, 3> in{Kvr16u(1000 + 777 * form), Kvr16u(40000 - 3000 * form), Kvr16u(65535 - 9000 * form)};
      // The expected values must be taken before the scope below sets cw. Computed after it, both
      // sides would run in the same mode and a dependence on it would go unnoticed.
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
  // The null and size cases carry later faults as well, such as zero steps, so they fix which
  // check wins. A step of 3 bytes is accepted for a 12-byte pixel; a step of 0 is refused.
  kvrtest::expect_errors(
      {{"null", [&] { return kvriLUVToRGB_32f_C3R(nullptr, 0, d32, 0, {0, 0}); }, kvrStatusNullPointer},
       {"size", [&] { return kvriRGBToLUV_32f_AC4R(s32, 0, d32, 0, {0, 1}); }, kvrStatusBadSize},
       {"step", [&] { return kvriRGBToLUV_32f_C3R(s32, 12, d32, 3, {1, 1}); }, kvrStatusOk},
       {"step", [&] { return kvriRGBToLUV_32f_C3R(s32, 12, d32, 0, {1, 1}); }, kvrStatusBadStep}},
      {});
}

}  // namespace
