// tests/kvrs/math/Ln_test.cpp: kvrsLn_*, the x87 logarithm kernels and the 16-bit forms.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "kvrs.h"
#include "kvrs/math/math_kernels.h"
#include "support/fpu.h"
#include "support/guard.h"
#include "support/offsets.h"
#include "support/same_bits.h"
#include "support/ulps.h"
#include "support/targets.h"
#include "kvrs/math/special_positions.h"

using kvrtest::bits;
using kvrtest::f32_bits;
using kvrtest::f64_bits;
using kvrtest::fnv;
using kvrtest::Lcg;
using kvrtest::ulps;
using kvrtest::WithCw;

namespace {

// The three kernels behind one interface: float or double in, float or double out.
struct Form {
  const char* name;
  bool in64, out64;
};
const Form kForms[] = {{"32f", false, false}, {"64f32f", true, false}, {"64f", true, true}};

// Runs the exported function of a form on values given as doubles; results widened to double.
KvrStatus run(const Form& f, const std::vector<double>& v, std::vector<double>& out, bool in_place = false) {
  const int n = int(v.size());
  out.assign(n, 0.0);
  KvrStatus s;
  if (!f.in64) {
    std::vector<float> a(v.begin(), v.end()), b(n);
    s = in_place ? kvrsLn_32f_I(a.data(), n) : kvrsLn_32f(a.data(), b.data(), n);
    for (int i = 0; i < n; ++i) out[i] = in_place ? a[i] : b[i];
  } else if (!f.out64) {
    std::vector<float> b(n);
    s = kvrsLn_64f32f(v.data(), b.data(), n);
    for (int i = 0; i < n; ++i) out[i] = b[i];
  } else {
    std::vector<double> a = v;
    s = in_place ? kvrsLn_64f_I(a.data(), n) : kvrsLn_64f(v.data(), a.data(), n);
    out = a;
  }
  return s;
}

TEST(Ln, ChecksPointersThenLengthAndWritesNothing) {
  float f[2] = {1, 1}, g[2] = {7, 7};
  double d[2] = {1, 1}, h[2] = {7, 7};
  Kvr16s s[2] = {1, 1}, t[2] = {7, 7};
  EXPECT_EQ(kvrsLn_32f(nullptr, g, 2), kvrStatusNullPointer);
  EXPECT_EQ(kvrsLn_32f(f, nullptr, 0), kvrStatusNullPointer);
  EXPECT_EQ(kvrsLn_32f(f, g, 0), kvrStatusBadSize);
  EXPECT_EQ(kvrsLn_32f_I(nullptr, 1), kvrStatusNullPointer);
  EXPECT_EQ(kvrsLn_32f_I(g, -3), kvrStatusBadSize);
  EXPECT_EQ(kvrsLn_64f(d, nullptr, 1), kvrStatusNullPointer);
  EXPECT_EQ(kvrsLn_64f(d, h, 0), kvrStatusBadSize);
  EXPECT_EQ(kvrsLn_64f_I(nullptr, 1), kvrStatusNullPointer);
  EXPECT_EQ(kvrsLn_64f_I(h, 0), kvrStatusBadSize);
  EXPECT_EQ(kvrsLn_64f32f(nullptr, g, 1), kvrStatusNullPointer);
  EXPECT_EQ(kvrsLn_64f32f(d, g, 0), kvrStatusBadSize);
  EXPECT_EQ(kvrsLn_16s_Sfs(nullptr, t, 1, 0), kvrStatusNullPointer);
  EXPECT_EQ(kvrsLn_16s_Sfs(s, t, 0, 0), kvrStatusBadSize);
  EXPECT_EQ(kvrsLn_16s_ISfs(nullptr, 1, 0), kvrStatusNullPointer);
  EXPECT_EQ(kvrsLn_16s_ISfs(t, 0, 0), kvrStatusBadSize);
  EXPECT_EQ(g[0], 7.0f);
  EXPECT_EQ(h[0], 7.0);
  EXPECT_EQ(t[0], 7);
}

// ---- special values and the warning of the lowest-index zero or negative element ---------------
TEST(Ln, SpecialResultsAndWarningPrecedence) {
  const double nz = -0.0, inf = f64_bits(0x7FF0000000000000ull);
  struct Case {
    std::vector<double> v;
    KvrStatus want;
  };
  const Case cases[] = {
      {{1, 0, -1}, kvrStatusLogOfZero},
      {{-1, 0}, kvrStatusLogOfNegative},
      {{nz}, kvrStatusLogOfNegative},  // -0.0 counts as negative
      {{0, 0, -1, 0, 5}, kvrStatusLogOfZero},
      {{0, -1}, kvrStatusLogOfZero},
      {{2, 3, 4, 5, 6, 7, 8, -1, 0}, kvrStatusLogOfNegative},     // both in the same group
      {{2, 3, 4, 5, 6, 0, 8, 9, -1, 1}, kvrStatusLogOfZero},      // zero below a negative
      {{-inf, 1, 2, 3, 4}, kvrStatusLogOfNegative},               // one-at-a-time element
      {{inf, 1, 2, 3, 4, 5, 6, 7}, kvrStatusOk},
  };
  for (const Form& f : kForms)
    for (const Case& c : cases) {
      std::vector<double> out;
      EXPECT_EQ(run(f, c.v, out), c.want) << f.name << " len " << c.v.size();
      for (size_t i = 0; i < c.v.size(); ++i) {
        const double x = c.v[i];
        if (std::signbit(x)) {
          EXPECT_TRUE(std::isnan(out[i]) && std::signbit(out[i])) << f.name << " " << i;
        } else if (x == 0) {
          EXPECT_TRUE(std::isinf(out[i]) && out[i] < 0) << f.name << " " << i;
        } else if (std::isinf(x)) {
          EXPECT_TRUE(std::isinf(out[i]) && out[i] > 0) << f.name << " " << i;
        }
      }
    }
}

// The warning of random vectors whose zeros and negatives fall in groups and in the one-at-a-time
// elements alike.
TEST(Ln, WarningIsThatOfTheLowestIndexSpecial) {
  kvrtest::for_each_target([&] {
    std::mt19937 g(1);
    for (int rep = 0; rep < 3000; ++rep) {
      const int n = 1 + int(g() % 13);
      std::vector<double> v(n);
      KvrStatus want = kvrStatusOk;
      for (int i = 0; i < n; ++i) {
        const unsigned k = g() % 6;
        v[i] = k == 0 ? 0.0 : k == 1 ? -2.5 : k == 2 ? -0.0 : 1.0 + g() % 100;
        if (want == kvrStatusOk && (k <= 2)) want = k == 0 ? kvrStatusLogOfZero : kvrStatusLogOfNegative;
      }
      for (const Form& f : kForms) {
        std::vector<double> out;
        ASSERT_EQ(run(f, v, out), want) << f.name << " rep " << rep;
      }
    }
  });
}

// Bit patterns of the special results, in the group path (highest indices) and the one-at-a-time
// path (the lowest len mod 4 indices).
TEST(LnKernels, SpecialBitPatternsInBothPaths) {
  for (int len : {1, 5}) {
    const int at = len == 1 ? 0 : 4;  // len 5: element 4 is in the group, 0 goes alone
    // Double inputs.
    struct C64 {
      uint64_t in, out64;
      uint32_t out32;
      int flag;
    };
    const C64 c64[] = {
        {0x8000000000000000ull, 0xFFF8000000000000ull, 0xFFC00000u, 4},
        {0xFFF8000000000123ull, 0xFFF8000000000000ull, 0xFFC00000u, 4},
        {0xC000000000000000ull, 0xFFF8000000000000ull, 0xFFC00000u, 4},
        {0x0000000000000000ull, 0xFFF0000000000000ull, 0xFF800000u, 2},
        {0x7FF0000000000000ull, 0x7FF0000000000000ull, 0x7F800000u, 0},
        {0x3FF0000000000000ull, 0x0000000000000000ull, 0x00000000u, 0},  // ln 1 = +0 exactly
    };
    for (const C64& c : c64) {
      std::vector<double> v(len, 3.0);
      v[at] = f64_bits(c.in);
      std::vector<double> o64(len);
      std::vector<float> o32(len);
      EXPECT_EQ(kvrsLn64f_J1(v.data(), o64.data(), len), c.flag);
      EXPECT_EQ(kvrsLn64f32f_J1(v.data(), o32.data(), len), c.flag);
      EXPECT_EQ(bits(o64[at]), c.out64) << std::hex << c.in << " len " << len;
      EXPECT_EQ(uint32_t(bits(o32[at])), c.out32) << std::hex << c.in << " len " << len;
      std::vector<float> f(len, 3.0f), of(len);
      f[at] = float(v[at]);
      if (!std::isnan(v[at])) {
        EXPECT_EQ(kvrsLn32f_J1(f.data(), of.data(), len), c.flag);
        EXPECT_EQ(uint32_t(bits(of[at])), c.out32) << std::hex << c.in << " len " << len;
      }
    }
    // x = 2 gives ln 2 rounded to the destination type.
    std::vector<double> two(len, 2.0), o(len);
    std::vector<float> twof(len, 2.0f), of(len);
    kvrsLn64f_J1(two.data(), o.data(), len);
    kvrsLn32f_J1(twof.data(), of.data(), len);
    EXPECT_EQ(o[at], double(0.693147180559945309417L)) << len;
    EXPECT_EQ(of[at], float(0.693147180559945309417L)) << len;
  }
}

TEST(LnKernels, PositiveNaNsAreQuietAndLeaveTheFlag) {
  // Group path: the positive quiet NaN without payload. One at a time: the input quietened,
  // payload kept. Signalling NaNs come out quiet in both.
  const uint64_t nans[] = {0x7FF8000000000123ull, 0x7FF0000000000123ull};
  for (uint64_t n : nans) {
    double v[5] = {f64_bits(n), 1, 2, 3, f64_bits(n)}, o[5];
    float o32[5];
    EXPECT_EQ(kvrsLn64f_J1(v, o, 5), 0);
    EXPECT_EQ(bits(o[4]), 0x7FF8000000000000ull);
    EXPECT_EQ(bits(o[0]), n | 0x0008000000000000ull);
    EXPECT_EQ(kvrsLn64f32f_J1(v, o32, 5), 0);
    EXPECT_EQ(uint32_t(bits(o32[4])), 0x7FC00000u);
    EXPECT_TRUE(std::isnan(o32[0]) && !std::signbit(o32[0]) && (bits(o32[0]) & 0x00400000u));
  }
  float f[5] = {f32_bits(0x7FA00001u), 1, 2, 3, f32_bits(0x7FA00001u)}, of[5];
  EXPECT_EQ(kvrsLn32f_J1(f, of, 5), 0);
  EXPECT_EQ(uint32_t(bits(of[4])), 0x7FC00000u);
  EXPECT_EQ(uint32_t(bits(of[0])), 0x7FE00001u);
}

TEST(LnKernels, SubnormalsUseTheirTrueExponent) {
  for (uint64_t b : {0x0000000000000001ull, 0x000FFFFFFFFFFFFFull, 0x0000000123456789ull}) {
    const long double ref = std::log((long double)f64_bits(b));
    double v[5], o[5];
    float o32[5];
    std::fill(v, v + 5, f64_bits(b));
    kvrsLn64f_J1(v, o, 5);
    kvrsLn64f32f_J1(v, o32, 5);
    for (int i : {0, 4}) {  // one at a time, group
      EXPECT_LE(ulps(o[i], ref), 1.0) << std::hex << b << " " << i;
      EXPECT_LE(ulps(o32[i], ref), 1.0) << std::hex << b << " " << i;
    }
  }
  EXPECT_NEAR(double(std::log((long double)f64_bits(1))), -744.44007192138, 1e-9);
  float fs[5], fo[5];
  std::fill(fs, fs + 5, f32_bits(1));  // the smallest float subnormal
  kvrsLn32f_J1(fs, fo, 5);
  for (int i : {0, 4}) EXPECT_LE(ulps(fo[i], std::log((long double)f32_bits(1))), 1.0);
}

// ---- accuracy over the whole positive range -----------------------------------------------------------
TEST(LnKernels, AccuracyAgainstLongDouble) {
  std::mt19937_64 g(9);
  const int n = 16384 + 3;
  std::vector<double> d(n), o(n);
  std::vector<float> f(n), of(n), o32(n);
  for (int i = 0; i < n; ++i) {
    // Random exponents and fractions, including values right around 1 and sqrt(2).
    const int e = int(g() % 2000) - 1000;
    d[i] = std::ldexp(1.0 + double(g() >> 11) * 0x1p-53, e % 4 == 0 ? 0 : e);
    if (i % 7 == 0) d[i] = std::ldexp(1.4142135 + double(int(g() % 2001) - 1000) * 1e-7, int(g() % 200) - 100);
    f[i] = std::ldexp(1.0f + float(g() >> 40) * 0x1p-24f, int(g() % 250) - 125);
  }
  kvrsLn64f_J1(d.data(), o.data(), n);
  kvrsLn64f32f_J1(d.data(), o32.data(), n);
  kvrsLn32f_J1(f.data(), of.data(), n);
  double w64 = 0, w6432 = 0, w32 = 0;
  for (int i = 0; i < n; ++i) {
    const long double rd = std::log((long double)d[i]), rf = std::log((long double)f[i]);
    if (rd != 0) w64 = std::max(w64, ulps(o[i], rd));
    if (rd != 0) w6432 = std::max(w6432, ulps(o32[i], rd));
    if (rf != 0) w32 = std::max(w32, ulps(of[i], rf));
  }
  EXPECT_LE(w64, 1.0);
  EXPECT_LE(w6432, 1.0);
  EXPECT_LE(w32, 1.0);
}

TEST(LnKernels, InPlaceMatchesOutOfPlace) {
  kvrtest::for_each_target([&] {
    std::mt19937 g(4);
    for (int len = 1; len <= 13; ++len) {
      std::vector<double> d(len);
      for (double& x : d) x = g() % 5 == 0 ? -1.0 : std::ldexp(1.0 + (g() % 1000) / 1000.0, int(g() % 40) - 20);
      for (const Form& f : kForms) {
        std::vector<double> a, b;
        const KvrStatus s1 = run(f, d, a), s2 = run(f, d, b, f.in64 == f.out64);
        EXPECT_EQ(s1, s2);
        for (int i = 0; i < len; ++i) ASSERT_EQ(bits(a[i]), bits(b[i])) << f.name << " " << len << " " << i;
      }
    }
  });
}

// ---- control word ---------------------------------------------------------------------------------------
TEST(LnKernels, CallerControlWordIsBackAndDoesNotChangeResults) {
  std::vector<double> d(11);
  std::vector<float> f(11);
  for (int i = 0; i < 11; ++i) {
    d[i] = std::ldexp(1.3 + i * 0.07, 3 * i - 15);
    f[i] = float(d[i]);
  }
  d[3] = 0;
  std::vector<double> r64(11), o64(11);
  std::vector<float> r32(11), r6432(11), o32(11), o6432(11);
  kvrsLn64f_J1(d.data(), r64.data(), 11);
  kvrsLn32f_J1(f.data(), r32.data(), 11);
  kvrsLn64f32f_J1(d.data(), r6432.data(), 11);
  for (unsigned cw : {kvrtest::kCwDefault, 0x0C7Fu, kvrtest::kCwChop, kvrtest::kCwDown, kvrtest::kCwPrec24}) {
    WithCw c(cw);
    EXPECT_EQ(kvrsLn64f_J1(d.data(), o64.data(), 11), 2);
    EXPECT_TRUE(c.unchanged()) << std::hex << cw;
    kvrsLn32f_J1(f.data(), o32.data(), 11);
    EXPECT_TRUE(c.unchanged());
    kvrsLn64f32f_J1(d.data(), o6432.data(), 11);
    EXPECT_TRUE(c.unchanged());
    EXPECT_EQ(kvrsLn64f_J1(d.data(), o64.data(), 0), 0);
    EXPECT_EQ(kvrsLn32f_J1(f.data(), o32.data(), -2), 0);
    EXPECT_EQ(kvrsLn64f32f_J1(d.data(), o6432.data(), 0), 0);
    EXPECT_TRUE(c.unchanged()) << "len below 1";
    Kvr16s s[3] = {5, 300, 0}, t[3];
    kvrsLn_16s_Sfs(s, t, 3, -5);
    kvrsLn_16s_Sfs(s, t, 3, -1);
    EXPECT_TRUE(c.unchanged());
    if (cw == kvrtest::kCwDefault || cw == 0x0C7Fu || cw == kvrtest::kCwChop) {
      kvrsLn64f_J1(d.data(), o64.data(), 11);
      kvrsLn32f_J1(f.data(), o32.data(), 11);
      kvrsLn64f32f_J1(d.data(), o6432.data(), 11);
    }
    for (int i = 0; i < 11; ++i) {
      ASSERT_EQ(bits(o64[i]), bits(r64[i])) << std::hex << cw << " " << i;
      ASSERT_EQ(bits(o32[i]), bits(r32[i]));
      ASSERT_EQ(bits(o6432[i]), bits(r6432[i]));
    }
  }
}

TEST(LnKernels, PrecisionFlagStaysSet) {
  double d[6] = {3, 5, 7, 11, 13, 17}, o[6];
  __asm__ __volatile__("fnclex");
  kvrsLn64f_J1(d, o, 6);
  uint16_t sw;
  __asm__ __volatile__("fnstsw %0" : "=m"(sw));
  EXPECT_NE(sw & 0x20, 0);
  __asm__ __volatile__("fnclex");
}

// ---- 16-bit forms -----------------------------------------------------------------------------------------
// min(32767, floor(ln x 2^-sf + 0.5)) for x >= 1, from long double; -1 where too close to a half.
int ln16s_rule(int x, int sf) {
  if (x <= 0) return 0;
  const long double v = std::ldexp(std::log((long double)x), -sf) + 0.5L;
  const long double fl = std::floor(v);
  if (v - fl < 1e-12L && x != 1) return -1;
  return fl > 32767 ? 32767 : int(fl);
}

TEST(Ln16s, ListedValues) {
  struct Row {
    int sf;
    std::vector<Kvr16s> x, want;
  };
  const Row rows[] = {
      {0, {1, 2, 4, 5, 12, 13, 13359, 13360, 32767}, {0, 1, 1, 2, 2, 3, 9, 10, 10}},
      {1, {2, 3, 20, 21, 8103, 8104}, {0, 1, 1, 2, 4, 5}},
      {4, {2980, 2981}, {0, 1}},
      {7, {1, 32767}, {0, 0}},
      {-14, {1, 2, 7, 8}, {0, 11357, 31882, 32767}},
      {-15, {1, 2, 3}, {0, 22713, 32767}},
      {-20, {1, 2}, {0, 32767}},
      {-2, {2, 3}, {3, 4}},
      {-13, {2, 3, 32767}, {5678, 9000, 32767}},
      // sf -1 is the exact rounding of 2 ln x for every x (191 and 363 included).
      {-1, {181, 182, 191, 363, 364, 32767}, {10, 10, 11, 12, 12, 21}},
      {INT_MIN, {1, 2}, {0, 32767}},
      {INT_MAX, {32767}, {0}},
  };
  for (const Row& r : rows) {
    const int n = int(r.x.size());
    std::vector<Kvr16s> out(n);
    ASSERT_EQ(kvrsLn_16s_Sfs(r.x.data(), out.data(), n, r.sf), kvrStatusOk);
    for (int i = 0; i < n; ++i) EXPECT_EQ(out[i], r.want[i]) << "sf " << r.sf << " x " << r.x[i];
  }
}

// Every input at every scale factor that does not give 0 throughout, through paired and single
// walks: the odd last element of a paired run gets the same result as the others.
TEST(Ln16s, EveryInputFollowsTheRuleAtEveryAlignment) {
  // src starts 2 bytes past a 16-byte boundary, so src + 1 is 4-byte aligned.
  kvrtest::Canary<Kvr16s> src(65536, 2), dst(65536 + 1, 0);
  for (int i = 0; i < 65536; ++i) src[i] = Kvr16s(i - 32768);
  ASSERT_TRUE(kvr::aligned4(src.data() + 1) && kvr::aligned4(dst.data()));
  for (int sf = -17; sf <= 6; ++sf)
    for (int off : {0, 1}) {
      // off 0: both aligned, an odd length (paired walk with a lone last element);
      // off 1: a misaligned destination (single walk).
      const int n = 65535;
      const KvrStatus s = kvrsLn_16s_Sfs(src.data() + 1, dst.data() + off, n, sf);
      EXPECT_EQ(s, kvrStatusLogOfNegative);  // the first element, -32767, is negative
      for (int i = 0; i < n; ++i) {
        const int x = src[i + 1], want = ln16s_rule(x, sf);
        if (want < 0) continue;
        ASSERT_EQ(dst[i + off], want) << "sf " << sf << " x " << x << " off " << off;
      }
    }
  EXPECT_TRUE(dst.intact());
  // Each x as the lone last element of a paired run, at sf -1.
  alignas(4) Kvr16s pair[3];
  for (int x = 1; x <= 32767; ++x) {
    pair[0] = pair[1] = 1;
    pair[2] = Kvr16s(x);
    ASSERT_EQ(kvrsLn_16s_ISfs(pair, 3, -1), kvrStatusOk);
    ASSERT_EQ(pair[2], ln16s_rule(x, -1)) << x;
  }
}

TEST(Ln16s, WarningsAndNonPositiveInputs) {
  struct Case {
    std::vector<Kvr16s> x;
    KvrStatus want;
  };
  const Case cases[] = {{{5, 0, -3}, kvrStatusLogOfZero},
                        {{5, -3, 0}, kvrStatusLogOfNegative},
                        {{-32768}, kvrStatusLogOfNegative},
                        {{1, 2, 3}, kvrStatusOk}};
  for (int sf : {0, -1, -5, -14, 3, 9, -40})
    for (const Case& c : cases) {
      std::vector<Kvr16s> out(c.x.size()), ip = c.x;
      EXPECT_EQ(kvrsLn_16s_Sfs(c.x.data(), out.data(), int(c.x.size()), sf), c.want) << sf;
      EXPECT_EQ(kvrsLn_16s_ISfs(ip.data(), int(ip.size()), sf), c.want) << sf;
      for (size_t i = 0; i < c.x.size(); ++i)
        if (c.x[i] <= 0) {
          EXPECT_EQ(out[i], 0);
          EXPECT_EQ(ip[i], 0);
        }
    }
  EXPECT_EQ(kvr::ownsRoundLn_32s(-5), 0);
  EXPECT_EQ(kvr::ownsRoundLn_32s(36315), 10);
  for (int y = 1; y <= 36315; ++y) ASSERT_EQ(kvr::ownsRoundLn_32s(y), ln16s_rule(y, 0)) << y;
}

}  // namespace

namespace {
// ---- the two flavours give the same bits ------------------------------------------------------------
// A hash of the kernels' results over fixed inputs; the constants were taken from one flavour and
// must hold on the other. Inputs are built by exact operations only.
TEST(LnKernels, SameBitsOnBothFlavours) {
  Lcg g{43};
  const int n = 4099;
  std::vector<float> f(n), fo(n), o6432(n);
  std::vector<double> d(n), dout(n);
  for (int i = 0; i < n; ++i) {
    f[i] = std::ldexp(float(g.next() >> 8), int(g.next() % 120) - 80);
    const uint64_t m = ((uint64_t(g.next()) << 32) | g.next()) >> 11;
    d[i] = std::ldexp(double(m), int(g.next() % 1200) - 600);
  }
  kvrsLn32f_J1(f.data(), fo.data(), n);
  kvrsLn64f_J1(d.data(), dout.data(), n);
  kvrsLn64f32f_J1(d.data(), o6432.data(), n);
  EXPECT_EQ(fnv(fo), 6629700194295621207ull);
  EXPECT_EQ(fnv(dout), 18231486157237984568ull);
  EXPECT_EQ(fnv(o6432), 13558213868199761230ull);
}
}  // namespace

#if defined(__x86_64__)
namespace {
// ---- the group methods, bit for bit ---------------------------------------------------------------------
// Plain double arithmetic (SSE on x86_64) rounds every operation to a 53-bit significand as the
// kernels' unit does under its word, so it models the group methods exactly. A special lane
// carries the value just below 1 (upper word 0x3FEFFFFF) through the shared division.
struct MK {
  double m;
  int k;
};
MK decompose(double x) {
  int e;
  const double f = std::frexp(x, &e);  // f in [0.5, 1), subnormals included
  const double m1 = 2 * f;             // in [1, 2): its top 20 fraction bits decide
  const uint32_t top = uint32_t((m1 - 1.0) * 1048576.0);
  if (top < 0x6A09E) return {m1, e - 1};
  return {f, e};
}
bool lane_special(double x) { return std::signbit(x) || x == 0 || !std::isfinite(x); }

void model_ln_group(const double* x, double* o64, float* o32) {  // x[0]: the highest index
  MK l[4];
  for (int j = 0; j < 4; ++j) l[j] = lane_special(x[j]) ? MK{f64_bits(0x3FEFFFFF00000000ull), 0} : decompose(x[j]);
  double a[4], b[4], ib[4];
  for (int j = 0; j < 4; ++j) {
    a[j] = l[j].m - 1.0;
    b[j] = l[j].m + 1.0;
  }
  const double B = b[1] * b[0], A = b[2] * b[3], q = 1.0 / (B * A);
  const double iB = A * q, iA = B * q;
  ib[0] = b[1] * iB;
  ib[1] = b[0] * iB;
  ib[2] = b[3] * iA;
  ib[3] = b[2] * iA;
  const double ln2 = f64_bits(0x3FE62E42FEFA39EFull), c1 = f64_bits(0x4000000000019B04ull),
               c3 = f64_bits(0x3FE55555445D42DEull), c5 = f64_bits(0x3FD999B2AE0468DAull),
               c7 = f64_bits(0x3FD2419937997E52ull), c9 = f64_bits(0x3FCE6A7B4AE55BAEull);
  const double hi = f64_bits(0x3FE62E42FEE00000ull), lo = f64_bits(0x3DEA39EF35793C76ull);
  const double L[7] = {f64_bits(0x3FE5555555555592ull), f64_bits(0x3FD999999997FF24ull),
                       f64_bits(0x3FD24924941E07B4ull), f64_bits(0x3FCC71C52150BEA6ull),
                       f64_bits(0x3FC74663CC94342Full), f64_bits(0x3FC39A1EC014045Bull),
                       f64_bits(0x3FC2F039F0085122ull)};
  for (int j = 0; j < 4; ++j) {
    const double s = a[j] * ib[j], z = s * s;
    const double P = c1 + z * (c3 + z * (c5 + z * (c7 + z * c9)));
    o32[j] = float(l[j].k * ln2 + double(float(s)) * P);
    const double f = a[j], hfsq = (f * f) * 0.5;
    const double R = z * (L[0] + z * (L[1] + z * (L[2] + z * (L[3] + z * (L[4] + z * (L[5] + z * L[6]))))));
    const double t = s * (hfsq + R) + l[j].k * lo;
    o64[j] = ((t - hfsq) + f) + l[j].k * hi;
  }
}

TEST(LnKernels, GroupMethodsBitForBit) {
  std::mt19937_64 g(31);
  for (int rep = 0; rep < 20000; ++rep) {
    double d[4];
    float f[4];
    for (int i = 0; i < 4; ++i) {
      const int e = int(g() % 2100) - 1074;
      d[i] = std::ldexp(1.0 + double(g() >> 11) * 0x1p-53, e);
      if (g() % 9 == 0) d[i] = std::ldexp(1.0 + double(int(g() % 2001) - 1000) * 1e-9, int(g() % 3) - 1);
      if (g() % 13 == 0) d[i] = (g() & 1) ? 0.0 : -3.0;  // a special lane
      f[i] = float(std::ldexp(1.0 + double(g() >> 40) * 0x1p-24, int(g() % 250) - 125));
    }
    double o64[4], m64[4], fm64[4];
    float o6432[4], o32[4], m32[4], fm32[4];
    kvrsLn64f_J1(d, o64, 4);
    kvrsLn64f32f_J1(d, o6432, 4);
    kvrsLn32f_J1(f, o32, 4);
    const double ds[4] = {d[3], d[2], d[1], d[0]}, fs[4] = {f[3], f[2], f[1], f[0]};
    model_ln_group(ds, m64, m32);
    model_ln_group(fs, fm64, fm32);
    for (int i = 0; i < 4; ++i) {
      if (lane_special(d[i])) continue;
      ASSERT_EQ(bits(o64[i]), bits(m64[3 - i])) << d[i];
      ASSERT_EQ(bits(o6432[i]), bits(m32[3 - i])) << d[i];
      ASSERT_EQ(bits(o32[i]), bits(fm32[3 - i])) << f[i];
    }
  }
}
}  // namespace
#endif

namespace {
// The float kernel with its groups on SSE2 doubles (x86_64) against the same kernel with every
// group on the x87 unit: the same bits, warning and sticky x87 flags, for inputs that mix
// regular values (normal and subnormal, near 1 and near the split point) with specials, at
// every length 0..80 and offset, in place too, under several caller words and a caller MXCSR
// with flush-to-zero and denormals-are-zero set.
using kvrtest::clear_x87_flags;
using kvrtest::x87_flags;
TEST(LnKernels, FloatGroupsGiveTheX87BitsAndFlagsOnEveryPath) {
  kvrtest::for_each_target([&] {
    const uint32_t specials[] = {0x00000000, 0x80000000, 0x7F800000, 0xFF800000, 0x7FC00000, 0xFFC00001,
                                 0xBF800000, 0x00000001, 0x007FFFFF, 0x3F800000, 0x3F800001, 0x3F7FFFFF,
                                 0x3FB504F3, 0x3FB504F4, 0x7F7FFFFF, 0x00800000};
    // One special in four; one in 37 lets most groups form from blocks of four and sixteen.
    for (const uint64_t every : {4u, 37u}) {
      std::mt19937 g(91);
      std::vector<float> in(96);
      for (size_t i = 0; i < in.size(); ++i) {
        const uint32_t r = g();
        uint32_t b = (r % every == 0) ? specials[(r >> 8) % 16] : (g() & 0x7FFFFFFFu) % 0x7F800000u;
        std::memcpy(&in[i], &b, 4);
      }
      for (unsigned cw : {kvrtest::kCwDefault, kvrtest::kCwUp, kvrtest::kCwPrec24})
        for (unsigned csr : {kvrtest::kCsrDefault, kvrtest::kCsrFtzDaz}) {
          kvrtest::WithCsr c(csr);
          WithCw w(cw);
          for (int len = 0; len <= 80; ++len)
            for (int off = 0; off < 4; ++off) {
              std::vector<float> got(84, 0.0f), want(84, 0.0f), ip(in.begin() + off, in.begin() + off + 84);
              clear_x87_flags();
              const int sGot = kvrsLn32f_J1(in.data() + off, got.data(), len);
              const unsigned fGot = x87_flags();
              clear_x87_flags();
              ASSERT_TRUE(c.unchanged()) << "len " << len << " off " << off;
              // The x87 kernel widens its float inputs with SSE2 on x86_64, so it is the reference
              // only under the default MXCSR (denormals-are-zero would turn subnormal inputs into
              // zeros there); the kernels under test ignore the caller's MXCSR.
              kvrtest::set_csr(kvrtest::kCsrDefault);
              const int sWant = kvr::ownkvrsLnX87_32f(in.data() + off, want.data(), len);
              const unsigned fWant = x87_flags();
              kvrtest::set_csr(csr);
              const int sIp = kvrsLn32f_J1(ip.data(), ip.data(), len);
              clear_x87_flags();
              ASSERT_EQ(sGot, sWant) << "len " << len << " off " << off;
              ASSERT_EQ(sIp, sWant) << "len " << len << " off " << off;
              ASSERT_EQ(fGot, fWant) << "len " << len << " off " << off;
              for (int i = 0; i < len; ++i) {
                ASSERT_EQ(bits(got[size_t(i)]), bits(want[size_t(i)])) << "len " << len << " off " << off << " i " << i;
                ASSERT_EQ(bits(ip[size_t(i)]), bits(want[size_t(i)])) << "in place, len " << len << " i " << i;
              }
            }
          ASSERT_TRUE(w.unchanged());
          ASSERT_TRUE(c.unchanged());
        }
    }
  });
}
}  // namespace

#if defined(__x86_64__)
namespace {
// A caller's denormals-are-zero must not turn a subnormal input into a zero (-inf and the
// log-of-zero warning): the smallest subnormal has the logarithm -149 ln 2.
TEST(LnKernels, SubnormalInputsUnderTheCallersDenormalsAreZero) {
  kvrtest::for_each_target([&] {
    std::vector<float> x(8), y(8);
    uint32_t b = 1;
    for (float& v : x) std::memcpy(&v, &b, 4);
    KvrStatus st;
    {
      kvrtest::WithCsr c(kvrtest::kCsrFtzDaz);
      st = kvrsLn_32f(x.data(), y.data(), 8);
    }
    EXPECT_EQ(st, kvrStatusOk);
    const float want = float(-149.0L * 0.693147180559945309417232121458176568L);
    for (float v : y) EXPECT_EQ(v, want);
  });
}
}  // namespace
#endif

namespace {
// The double-input kernels (64f and 64f to 32f) with their groups on SSE2 doubles against
// their x87-only forms: random positive patterns over the whole range, subnormals, values next
// to 1 and to the split point, specials; lengths 0..40 at every offset; warnings and flags.
TEST(LnKernels, DoubleGroupsGiveTheX87BitsAndFlagsOnEveryPath) {
  kvrtest::for_each_target([&] {
    const uint64_t specials[] = {0x0000000000000000ull, 0x8000000000000000ull, 0x7FF0000000000000ull,
                                 0xFFF0000000000000ull, 0x7FF8000000000000ull, 0x0000000000000001ull,
                                 0x000FFFFFFFFFFFFFull, 0x3FF0000000000000ull, 0x3FF0000000000001ull,
                                 0x3FEFFFFFFFFFFFFFull, 0x3FF6A09E00000000ull, 0x3FF6A09DFFFFFFFFull,
                                 0x7FEFFFFFFFFFFFFFull, 0x0010000000000000ull, 0xBFF0000000000000ull,
                                 0x4000000000000000ull};
    // One special in four; one in 37 lets most groups form from blocks of four and sixteen,
    // with lengths to 80 there.
    for (const uint64_t every : {4u, 37u}) {
      std::mt19937_64 g(92);
      const int maxLen = every == 4 ? 40 : 80;
      std::vector<double> in(size_t(maxLen) + 8);
      for (auto& v : in) {
        const uint64_t r = g();
        const uint64_t b = (r % every == 0) ? specials[(r >> 8) % 16] : (g() & 0x7FFFFFFFFFFFFFFFull) % 0x7FF0000000000000ull;
        std::memcpy(&v, &b, 8);
      }
      for (int len = 0; len <= maxLen; ++len)
        for (int off = 0; off < 4; ++off) {
          std::vector<double> got(size_t(maxLen) + 4), want(got.size());
          std::vector<float> got32(got.size()), want32(got.size());
          clear_x87_flags();
          const int s64 = kvrsLn64f_J1(in.data() + off, got.data(), len);
          const unsigned f64 = x87_flags();
          clear_x87_flags();
          const int w64 = kvr::ownkvrsLnX87_64f(in.data() + off, want.data(), len);
          const unsigned fw64 = x87_flags();
          clear_x87_flags();
          const int s32 = kvrsLn64f32f_J1(in.data() + off, got32.data(), len);
          const unsigned f32 = x87_flags();
          clear_x87_flags();
          const int w32 = kvr::ownkvrsLnX87_64f32f(in.data() + off, want32.data(), len);
          const unsigned fw32 = x87_flags();
          clear_x87_flags();
          ASSERT_EQ(s64, w64) << len;
          ASSERT_EQ(s32, w32) << len;
          ASSERT_EQ(f64, fw64) << "len " << len << " off " << off;
          ASSERT_EQ(f32, fw32) << "len " << len << " off " << off;
          for (int i = 0; i < len; ++i) {
            ASSERT_EQ(bits(got[size_t(i)]), bits(want[size_t(i)])) << in[size_t(off + i)] << " len " << len;
            ASSERT_EQ(bits(got32[size_t(i)]), bits(want32[size_t(i)])) << in[size_t(off + i)] << " len " << len;
          }
        }
    }
  });
}

// One special at each position of a 40-element row of positive values (and two, 16 apart):
// the blocks of sixteen and four around it fall back to classification; each kernel against
// its x87-only form, bits, warning and flags.
TEST(LnKernels, SpecialAtEveryPositionOfABlock) {
  const float f32[] = {0.0f, -0.0f, -1.0f, NAN, INFINITY, 1e-40f, 1.0f};
  kvrtest::special_at_every_position<float, float>(kvrsLn32f_J1, kvr::ownkvrsLnX87_32f, f32, 7, 0.01, 1e6, 98);
  const double f64[] = {0.0, -0.0, -1.0, NAN, INFINITY, 1e-310, 1.0};
  kvrtest::special_at_every_position<double, double>(kvrsLn64f_J1, kvr::ownkvrsLnX87_64f, f64, 7, 0.01, 1e6, 98);
  kvrtest::special_at_every_position<double, float>(kvrsLn64f32f_J1, kvr::ownkvrsLnX87_64f32f, f64, 7, 0.01, 1e6, 98);
}

// Float and double rows at odd byte offsets (an image row of an odd step) give the bits and the
// status of aligned rows, in and out of place; past one block of the copies too (150 elements,
// a zero and a negative in different blocks: the lower index decides the warning).
TEST(LnRows, FloatingAtAnyByteOffset) {
  using R = const kvrtest::Rows&;
  const kvrtest::RowCase cases[] = {
      {"Ln_32f", {4}, 4, [](R r, int n, int) { return kvrsLn_32f((const Kvr32f*)r.src[0], (Kvr32f*)r.dst, n); }},
      {"Ln_32f_I", {4}, 4, [](R r, int n, int) { return kvrsLn_32f_I((Kvr32f*)r.dst, n); }},
      {"Ln_64f", {8}, 8, [](R r, int n, int) { return kvrsLn_64f((const Kvr64f*)r.src[0], (Kvr64f*)r.dst, n); }},
      {"Ln_64f32f", {8}, 4, [](R r, int n, int) { return kvrsLn_64f32f((const Kvr64f*)r.src[0], (Kvr32f*)r.dst, n); }},
  };
  kvrtest::same_bits_at_offsets(cases, {0});
  std::vector<float> x(150);
  for (size_t i = 0; i < x.size(); ++i) x[i] = 0.25f + float(i);
  x[20] = -1.0f;  // first block of the walk's order: the last one copied
  x[100] = 0.0f;
  std::vector<unsigned char> in(x.size() * 4 + 1), out(x.size() * 4 + 1);
  std::memcpy(in.data() + 1, x.data(), x.size() * 4);
  std::vector<float> want(x.size()), got(x.size());
  const KvrStatus sw = kvrsLn_32f(x.data(), want.data(), int(x.size()));
  const KvrStatus sg = kvrsLn_32f((const Kvr32f*)(in.data() + 1), (Kvr32f*)(out.data() + 1), int(x.size()));
  EXPECT_EQ(sw, kvrStatusLogOfNegative);
  EXPECT_EQ(sg, sw);
  std::memcpy(got.data(), out.data() + 1, x.size() * 4);
  EXPECT_EQ(std::memcmp(got.data(), want.data(), x.size() * 4), 0);
}

// Rows at odd byte offsets give the bits and the status of aligned rows, in and out of place.
TEST(LnRows, SixteenBitAtAnyByteOffset) {
  using R = const kvrtest::Rows&;
  const kvrtest::RowCase cases[] = {
      {"Ln_16s_Sfs", {2}, 2, [](R r, int n, int sf) { return kvrsLn_16s_Sfs((const Kvr16s*)r.src[0], (Kvr16s*)r.dst, n, sf); }},
      {"Ln_16s_ISfs", {2}, 2, [](R r, int n, int sf) { return kvrsLn_16s_ISfs((Kvr16s*)r.dst, n, sf); }},
  };
  kvrtest::same_bits_at_offsets(cases, {-20, -14, -5, -1, 0, 2, 6});
}

}  // namespace

namespace {
// Long rows of positive normal floats (the wide lanes take blocks of 32), every binade and both
// sides of the mantissa split, with an irregular element every 200 to shift the blocks: every
// target against the x87-only kernel, bits, warning and sticky flags, at several offsets.
TEST(LnKernels, LongRegularRowsOnEveryTarget) {
  std::mt19937_64 g(7);
  std::vector<float> in(4096 + 8);
  std::vector<double> in64(in.size());
  for (size_t i = 0; i < in.size(); ++i) {
    uint32_t b = 0x00800000u + uint32_t(g() % (0x7F800000u - 0x00800000u));
    uint64_t b64 = 0x0010000000000000ull + g() % (0x7FF0000000000000ull - 0x0010000000000000ull);
    if (i % 200 == 199) b = (i % 400 == 399) ? 0x00000001u : 0x3F800000u, b64 = 0x3FF0000000000000ull;
    std::memcpy(&in[i], &b, 4);
    std::memcpy(&in64[i], &b64, 8);
  }
  kvrtest::for_each_target([&] {
    for (int off : {0, 1, 3, 7}) {
      const int len = int(in.size()) - 8 + (off & 1);
      std::vector<float> got(in.size()), want(in.size());
      clear_x87_flags();
      const int sGot = kvrsLn32f_J1(in.data() + off, got.data(), len);
      const unsigned fGot = x87_flags();
      clear_x87_flags();
      const int sWant = kvr::ownkvrsLnX87_32f(in.data() + off, want.data(), len);
      const unsigned fWant = x87_flags();
      clear_x87_flags();
      ASSERT_EQ(sGot, sWant) << off;
      for (int i = 0; i < len; ++i) ASSERT_EQ(bits(got[size_t(i)]), bits(want[size_t(i)])) << "off " << off << " i " << i;
      EXPECT_EQ(fGot, fWant) << off;
      std::vector<double> got64(in64.size()), want64(in64.size());
      const int s64Got = kvrsLn64f_J1(in64.data() + off, got64.data(), len);
      const unsigned f64Got = x87_flags();
      clear_x87_flags();
      const int s64Want = kvr::ownkvrsLnX87_64f(in64.data() + off, want64.data(), len);
      const unsigned f64Want = x87_flags();
      clear_x87_flags();
      ASSERT_EQ(s64Got, s64Want) << off;
      for (int i = 0; i < len; ++i)
        ASSERT_EQ(bits(got64[size_t(i)]), bits(want64[size_t(i)])) << "64f off " << off << " i " << i;
      EXPECT_EQ(f64Got, f64Want) << off;
    }
  });
}
}  // namespace
