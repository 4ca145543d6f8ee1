// tests/kvrs/arith/Convert_test.cpp: kvrsConvert_*.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#if defined(__x86_64__)
#include <xmmintrin.h>
#endif

#include "kvrs.h"
#include "kvrs/arith/convert_kernels.h"
#include "support/fpu.h"
#include "support/guard.h"
#include "support/offsets.h"

using namespace kvrtest;

namespace {

// ---- reference of float -> integer ---------------------------------------------------------
// x * 2^-sf exactly in long double (sf clamped to +-2000, which changes no result), rounded by
// nearbyint (ties to even, the default mode) or trunc, then clamped. NaNs as documented: the
// bound of the sign bit for 8- and 16-bit results, the minimum for 32s.
template <class D> D ref_cvt(long double x, bool negNan, bool isNan, int sf, bool nearest) {
  // The x87 long double has a 64-bit significand, so the limits of each result type used here are
  // held exactly.
  constexpr long double lo = (long double)std::numeric_limits<D>::min();
  constexpr long double hi = (long double)std::numeric_limits<D>::max();
  // NaN must be settled first: both comparisons below are false for it, and converting it to an
  // integer is undefined. For unsigned types the minimum is 0, so a NaN with its sign bit set
  // gives 0 and one without gives 255 or 65535.
  if (isNan) {
    if (sizeof(D) == 4) return std::numeric_limits<D>::min();
    return negNan ? std::numeric_limits<D>::min() : std::numeric_limits<D>::max();
  }
  // Clamping also keeps -s defined, as negating INT_MIN would overflow. 2000 is enough: the
  // smallest double, 2^-1074, scaled by 2^2000 is still far above each limit, and the largest
  // scaled by 2^-2000 is far below one half.
  const int s = sf > 2000 ? 2000 : (sf < -2000 ? -2000 : sf);
  long double v = ldexpl(x, -s);
  // nearbyintl follows the rounding mode in force, so this function must run under the default
  // control word, not under the one being tested.
  v = nearest ? nearbyintl(v) : truncl(v);
  // The limits are tested before the cast because infinities and large values do not fit a long
  // long.
  if (v <= lo) return std::numeric_limits<D>::min();
  if (v >= hi) return std::numeric_limits<D>::max();
  return D((long long)v);
}

// Each scale factor from -40 to 40 is tried, then chosen larger ones with both signs. They cluster
// where the exponents of float and double run out, such as 126 to 128 and 148 to 150 for float,
// and 1022 to 1024 and 1074 for double.
std::vector<int> conv_sfs() {
  std::vector<int> v;
  for (int sf = -40; sf <= 40; ++sf) v.push_back(sf);
  for (int a : {100, 112, 113, 120, 126, 127, 128, 140, 148, 149, 150, 160, 200, 300, 301, 1000, 1022, 1023, 1024,
                1050, 1074, 1075, 1100, 1105, 1106, 1107, 1199, 1200, 1201, 5000}) {
    v.push_back(a);
    v.push_back(-a);
  }
  // The two extremes are added by hand because the loop above also pushes -a, and -INT_MIN does
  // not exist as an int.
  v.push_back(INT_MIN);
  v.push_back(INT_MAX);
  return v;
}

// Values that sit on every decision: the bounds (and their halves) scaled by 2^sf with their
// float neighbours, the usual specials, and random bit patterns of every exponent.
template <class F> std::vector<F> conv_values(int sf, uint32_t seed) {
  // The values depend on the scale factor, so that x * 2^-sf lands on a limit or a tie. For sf 2,
  // base 127.5 is stored as 510, which scales back to 127.5.
  std::vector<F> v;
  const int s = sf > 2000 ? 2000 : (sf < -2000 ? -2000 : sf);
  for (double base : {0.5, 1.0, 1.5, 2.5, 3.5, 126.5, 127.0, 127.5, 128.0, 128.5, 254.5, 255.0, 255.4, 255.5,
                      255.6, 256.0, 32767.0, 32767.5, 32768.0, 32768.5, 65534.5, 65535.0, 65535.5, 65536.0,
                      2147483520.0, 2147483647.0, 2147483647.4, 2147483647.5, 2147483647.6, 2147483648.0,
                      2147483648.5, 4294967294.0}) {
    for (double sign : {1.0, -1.0}) {
      const F x = F(std::ldexp(sign * base, s));
      // For large scale factors the product overflows to infinity, which the list of specials
      // below contains anyway. Underflow to 0 is kept.
      if (!std::isfinite(x)) continue;
      v.push_back(x);
      // One neighbour lies towards zero and one away from it, so a limit or tie that is off by the
      // last bit shows up.
      v.push_back(std::nextafter(x, F(0)));
      v.push_back(std::nextafter(x, sign > 0 ? F(INFINITY) : F(-INFINITY)));
    }
  }
  for (F x : {F(0), F(-0.0), F(INFINITY), F(-INFINITY), std::numeric_limits<F>::max(), -std::numeric_limits<F>::max(),
              std::numeric_limits<F>::min(), std::numeric_limits<F>::denorm_min(),
              -std::numeric_limits<F>::denorm_min(), F(16777217.0), F(-1000.0), F(-0.4), F(0.3)})
    v.push_back(x);
  std::mt19937_64 g(seed);
  // Raw bits spread the values over the whole exponent range, which a uniform distribution over
  // numbers would not do.
  for (int i = 0; i < 200; ++i) {
    F x;
    uint64_t b = g();
    std::memcpy(&x, &b, sizeof x);
    v.push_back(x);  // includes NaNs of both signs and every payload
  }
  // Random bits seldom produce a chosen NaN, so four floats are added outright: a quiet and a
  // signalling one for each sign.
  if constexpr (sizeof(F) == 4) {
    for (uint32_t b : {0x7FC00000u, 0xFFC00000u, 0x7F800001u, 0xFFBFFFFFu}) {
      F x;
      std::memcpy(&x, &b, 4);
      v.push_back(x);
    }
  }
  return v;
}

template <class F, class D> using CvtFn = KvrStatus (*)(const F*, D*, int, KvrRoundMode, int);

// Runs one conversion under one x87 control word over the scale factors, the values built for each
// and four modes, and compares every element with ref_cvt.
template <class F, class D> void check_cvt(CvtFn<F, D> fn, const char* name, unsigned cw) {
  for (int sf : conv_sfs()) {
    const std::vector<F> x = conv_values<F>(sf, 7u + unsigned(sf));
    const int n = int(x.size());
    // Only mode 1 rounds to nearest. 2 and -1 are not named modes, and the reference expects them
    // to truncate just like 0.
    for (KvrRoundMode mode : {1, 0, 2, -1}) {
      Canary<D> d(n, alignof(D) == 1 ? 1 : alignof(D));  // off the 8-byte grid
      {
        // The inner block ends the changed control word before ref_cvt runs; otherwise the
        // reference would round in the caller's mode as well.
        WithCw w(cw);
        ASSERT_EQ(fn(x.data(), d.data(), n, mode, sf), kvrStatusOk);
        ASSERT_TRUE(w.unchanged()) << name << " changed the control word " << std::hex << cw;
      }
      for (int i = 0; i < n; ++i) {
        const bool nan = std::isnan(x[i]);
        // The sign is read with signbit because NaN does not compare as negative, and it matters
        // only when nan is true.
        const D want = ref_cvt<D>((long double)x[i], std::signbit(x[i]), nan, sf, mode == 1);
        D got;
        std::memcpy(&got, d.data() + i, sizeof got);
        // Widening to long long makes gtest print 8-bit results as numbers instead of characters.
        ASSERT_EQ((long long)got, (long long)want)
            << name << " x " << std::hexfloat << (long double)x[i] << " sf " << std::dec << sf << " mode " << mode
            << " cw " << std::hex << cw;
      }
      ASSERT_TRUE(d.intact()) << name;
    }
  }
}

// The caller's rounding and precision never leak into the result, and the word comes back.
const unsigned kWords[] = {kCwDefault, kCwChop, kCwUp, kCwPrec24};

// The same six conversions repeat under each word, so a result that depends on the caller's
// rounding or precision differs from the fixed reference.
TEST(Convert, FloatToIntegerMatchesTheExactRuleAtEveryScaleFactor) {
  for (unsigned cw : kWords) {
    check_cvt<Kvr32f, Kvr8u>(kvrsConvert_32f8u_Sfs, "32f8u", cw);
    check_cvt<Kvr32f, Kvr8s>(kvrsConvert_32f8s_Sfs, "32f8s", cw);
    check_cvt<Kvr32f, Kvr16u>(kvrsConvert_32f16u_Sfs, "32f16u", cw);
    check_cvt<Kvr32f, Kvr16s>(kvrsConvert_32f16s_Sfs, "32f16s", cw);
    check_cvt<Kvr32f, Kvr32s>(kvrsConvert_32f32s_Sfs, "32f32s", cw);
    check_cvt<Kvr64f, Kvr32s>(kvrsConvert_64f32s_Sfs, "64f32s", cw);
  }
}

// Worked values, independent of the reference above.
TEST(Convert, KnownValues) {
  struct K { float x; int sf; int mode; long long want; };
  // Mode 1 sends ties to even and mode 0 drops the fraction: 14/4 = 3.5 gives 4 or 3, while 10/4 =
  // 2.5 gives 2 both ways. 1021.9/4 = 255.475 rounds to 255 without clamping, but 255.6 rounds to
  // 256 and clamps. A negative factor multiplies: 0.3 * 4 = 1.2 gives 1.
  const K k8u[] = {{-0.5f, 0, 1, 0}, {-1000.0f, 0, 1, 0}, {255.4f, 0, 1, 255}, {255.6f, 0, 1, 255},
                   {254.5f, 0, 1, 254}, {254.5f, 0, 0, 254}, {2.5f, 0, 1, 2}, {3.5f, 0, 1, 4},
                   {INFINITY, 0, 1, 255}, {-0.0f, 0, 1, 0}, {1020.0f, 2, 1, 255}, {1021.9f, 2, 1, 255},
                   {10.0f, 2, 1, 2}, {10.0f, 2, 0, 2}, {14.0f, 2, 1, 4}, {14.0f, 2, 0, 3}, {63.75f, -2, 1, 255},
                   {63.8f, -2, 1, 255}, {0.3f, -2, 1, 1}};
  for (const K& k : k8u) {
    Kvr8u d = 77;
    ASSERT_EQ(kvrsConvert_32f8u_Sfs(&k.x, &d, 1, k.mode, k.sf), kvrStatusOk);
    EXPECT_EQ(d, k.want) << k.x << " sf " << k.sf << " mode " << k.mode;
  }
  // The limits are not symmetric: 127.5 rounds to 128 and clamps to 127, while -127.5 rounds to
  // -128, which fits.
  const K k8s[] = {{127.5f, 0, 1, 127}, {-127.5f, 0, 1, -128}, {-128.9f, 0, 0, -128}, {127.9f, 0, 0, 127},
                   {-0.4f, 0, 1, 0}, {-0.4f, 0, 0, 0}};
  for (const K& k : k8s) {
    Kvr8s d = 77;
    ASSERT_EQ(kvrsConvert_32f8s_Sfs(&k.x, &d, 1, k.mode, k.sf), kvrStatusOk);
    EXPECT_EQ(d, k.want) << k.x << " sf " << k.sf << " mode " << k.mode;
  }
  const K k16s[] = {{32767.5f, 0, 1, 32767}, {-32768.5f, 0, 1, -32768}};
  for (const K& k : k16s) {
    Kvr16s d = 77;
    ASSERT_EQ(kvrsConvert_32f16s_Sfs(&k.x, &d, 1, k.mode, k.sf), kvrStatusOk);
    EXPECT_EQ(d, k.want) << k.x;
  }
  // 2^31 is one past INT_MAX and clamps, while -2^31 is INT_MIN itself. For 32-bit results both
  // signs of NaN give INT_MIN.
  const K k32[] = {{2147483648.0f, 0, 1, INT_MAX}, {-2147483648.0f, 0, 1, INT_MIN}, {NAN, 0, 1, INT_MIN},
                   {-NAN, 0, 0, INT_MIN}, {1.5f, 0, 1, 2}, {1.5f, 0, 0, 1}, {-1.5f, 0, 1, -2}, {-1.5f, 0, 0, -1}};
  for (const K& k : k32) {
    Kvr32s d = 77;
    ASSERT_EQ(kvrsConvert_32f32s_Sfs(&k.x, &d, 1, k.mode, k.sf), kvrStatusOk);
    EXPECT_EQ(d, k.want) << k.x;
  }
  struct KD { double x; int sf; long long want; };
  // Doubles can hold fractions next to the 32-bit limits: 2147483647.4 rounds to INT_MAX by
  // itself, 2147483647.6 rounds to 2^31 and clamps. 4294967294 at sf 1 is exactly INT_MAX.
  const KD k64[] = {{2147483647.4, 0, INT_MAX}, {2147483647.6, 0, INT_MAX}, {-2147483648.6, 0, INT_MIN},
                    {NAN, 0, INT_MIN}, {4294967294.0, 1, INT_MAX}, {-4294967296.0, 1, INT_MIN}};
  for (const KD& k : k64) {
    Kvr32s d = 77;
    ASSERT_EQ(kvrsConvert_64f32s_Sfs(&k.x, &d, 1, 1, k.sf), kvrStatusOk);
    EXPECT_EQ(d, k.want) << k.x;
  }
  // NaNs by their sign bit.
  const float nans[] = {NAN, -NAN};
  Kvr8u u8[2];
  Kvr16s s16[2];
  Kvr16u u16[2];
  // The three calls use different scale factors and both modes, because neither may change what a
  // NaN turns into.
  ASSERT_EQ(kvrsConvert_32f8u_Sfs(nans, u8, 2, 1, 0), kvrStatusOk);
  ASSERT_EQ(kvrsConvert_32f16s_Sfs(nans, s16, 2, 0, 3), kvrStatusOk);
  ASSERT_EQ(kvrsConvert_32f16u_Sfs(nans, u16, 2, 1, -5), kvrStatusOk);
  EXPECT_TRUE(u8[0] == 255 && u8[1] == 0);
  EXPECT_TRUE(s16[0] == 32767 && s16[1] == -32768);
  EXPECT_TRUE(u16[0] == 65535 && u16[1] == 0);
}

// A 24-bit caller precision must not shorten a double before its conversion: the scaling is
// exact whatever the precision control says.
TEST(Convert, DoubleScalingIsExactUnderAShortCallerPrecision) {
  // 16777217 is 2^24 + 1 and needs 25 bits, so arithmetic cut to 24 bits would return 16777216.
  // The first element is its double, to be halved by sf 1.
  const double x[] = {2.0 * 16777217.0, 16777217.0, -33554435.0};
  Kvr32s d[3];
  WithCw w(kCwPrec24);
  ASSERT_EQ(kvrsConvert_64f32s_Sfs(x, d, 3, 1, 1), kvrStatusOk);
  // This second call replaces d[1] and d[2] with the unscaled, truncating results, so only d[0] is
  // left from the first call. The order of the two calls matters for the expectations below.
  ASSERT_EQ(kvrsConvert_64f32s_Sfs(x + 1, d + 1, 2, 0, 0), kvrStatusOk);
  EXPECT_TRUE(w.unchanged());
  EXPECT_EQ(d[0], 16777217);
  EXPECT_EQ(d[1], 16777217);
  EXPECT_EQ(d[2], -33554435);
}

// The 8- and 16-bit results are written exactly: nothing before or after the vector changes,
// whatever the length and the alignments.
TEST(Convert, FloatToNarrowWritesExactlyLenElements) {
  std::vector<float> src(48);
  // The pattern runs from -20.25 to above 255, so both ends of the 8u range are clamped within one
  // row.
  for (int i = 0; i < 48; ++i) src[i] = float(i * 37 % 300) - 20.25f;
  for (int len = 1; len <= 40; ++len)
    for (size_t so = 0; so < 8; so += 4)
      for (size_t od = 0; od < 8; ++od) {
        Canary<Kvr32f> s(len, so);
        std::memcpy(s.data(), src.data(), len * 4);
        Canary<Kvr8u> d8(len, od);
        Canary<Kvr8s> d8s(len, od);
        // 16-bit rows keep only even offsets, so they are aligned to their element size, while the
        // 8-bit rows take odd ones too.
        Canary<Kvr16u> d16(len, od & ~size_t(1));
        Canary<Kvr16s> d16s(len, od & ~size_t(1));
        // Each type gets its own mode and scale factor, and the reference calls below must repeat
        // them. The first source value, -20.25, gives 0 for 8u, -10 for 8s at sf 1 and -5 for 16s
        // at sf 2.
        ASSERT_EQ(kvrsConvert_32f8u_Sfs(s.data(), d8.data(), len, 1, 0), kvrStatusOk);
        ASSERT_EQ(kvrsConvert_32f8s_Sfs(s.data(), d8s.data(), len, 0, 1), kvrStatusOk);
        ASSERT_EQ(kvrsConvert_32f16u_Sfs(s.data(), d16.data(), len, 1, -3), kvrStatusOk);
        ASSERT_EQ(kvrsConvert_32f16s_Sfs(s.data(), d16s.data(), len, 0, 2), kvrStatusOk);
        ASSERT_TRUE(d8.intact() && d8s.intact() && d16.intact() && d16s.intact()) << len << " " << od;
        for (int i = 0; i < len; ++i) {
          ASSERT_EQ(d8[i], ref_cvt<Kvr8u>(src[i], false, false, 0, true));
          ASSERT_EQ(d8s[i], ref_cvt<Kvr8s>(src[i], false, false, 1, false));
          ASSERT_EQ(d16[i], ref_cvt<Kvr16u>(src[i], false, false, -3, true));
          ASSERT_EQ(d16s[i], ref_cvt<Kvr16s>(src[i], false, false, 2, false));
        }
      }
}

// ---- integer -> float -------------------------------------------------------------------------
TEST(Convert, BytesToFloatAreExactAtEveryLengthAndAlignment) {
  for (int len = 1; len <= 20; ++len)
    for (size_t so = 0; so < 8; ++so)
      for (size_t od = 0; od < 8; od += 4) {
        Canary<Kvr8u> u(len, so);
        Canary<Kvr8s> s(len, so);
        // Up to the greatest length, 20, neither pattern wraps: u falls from 255 to 8 and s climbs
        // from -128 to 119.
        for (int i = 0; i < len; ++i) u[i] = Kvr8u(255 - i * 13), s[i] = Kvr8s(-128 + i * 13);
        Canary<Kvr32f> du(len, od), ds(len, od);
        ASSERT_EQ(kvrsConvert_8u32f(u.data(), du.data(), len), kvrStatusOk);
        ASSERT_EQ(kvrsConvert_8s32f(s.data(), ds.data(), len), kvrStatusOk);
        for (int i = 0; i < len; ++i) {
          ASSERT_EQ(du[i], float(u[i]));
          ASSERT_EQ(ds[i], float(s[i]));
        }
        ASSERT_TRUE(du.intact() && ds.intact());
      }
  // The short rows above cannot hold each byte value, so one row of 256 adds the complete set.
  std::vector<Kvr8u> u(256);
  std::vector<Kvr8s> s(256);
  std::vector<float> du(256), ds(256);
  for (int i = 0; i < 256; ++i) u[i] = Kvr8u(i), s[i] = Kvr8s(i - 128);
  ASSERT_EQ(kvrsConvert_8u32f(u.data(), du.data(), 256), kvrStatusOk);
  ASSERT_EQ(kvrsConvert_8s32f(s.data(), ds.data(), 256), kvrStatusOk);
  for (int i = 0; i < 256; ++i) {
    EXPECT_EQ(du[i], float(i));
    EXPECT_EQ(ds[i], float(i - 128));
  }
}

// No 16-bit value exceeds 65535 in magnitude, well under 2^24, so a float holds each one exactly
// and rounding never comes into play.
TEST(Convert, SixteenBitToFloatIsExactForEveryValue) {
  std::vector<Kvr16s> s(65536);
  std::vector<Kvr16u> u(65536);
  std::vector<float> ds(65536), du(65536);
  for (int i = 0; i < 65536; ++i) s[i] = Kvr16s(i - 32768), u[i] = Kvr16u(i);
  WithCw w(kCwChop);  // exact conversions do not care
  ASSERT_EQ(kvrsConvert_16s32f(s.data(), ds.data(), 65536), kvrStatusOk);
  ASSERT_EQ(kvrsConvert_16u32f(u.data(), du.data(), 65536), kvrStatusOk);
  for (int i = 0; i < 65536; ++i) {
    ASSERT_EQ(ds[i], float(i - 32768));
    ASSERT_EQ(du[i], float(i));
  }
}

// 32s -> 32f rounds in the caller's x87 mode, whatever the SSE rounding says.
TEST(Convert, IntToFloatRoundsInTheCallersX87Mode) {
  // Floats between 2^24 and 2^25 are 2 apart, so 16777217 lies midway between 16777216 and
  // 16777218, and 16777219 midway between 16777218 and 16777220. INT_MAX lies between 2147483520
  // and 2147483648. The last three inputs are exact and must not move in any mode.
  const Kvr32s x[] = {16777217, 16777219, -16777217, INT_MAX, INT_MIN, 5, 2147483520};
  struct M { unsigned cw; Kvr32f want[7]; };
  // To nearest, the two ties go to different sides: 16777216 and 16777220. The negative input
  // separates chopping from rounding down, -16777216 against -16777218.
  const M modes[] = {
      {kCwDefault, {16777216.0f, 16777220.0f, -16777216.0f, 2147483648.0f, -2147483648.0f, 5.0f, 2147483520.0f}},
      {kCwChop, {16777216.0f, 16777218.0f, -16777216.0f, 2147483520.0f, -2147483648.0f, 5.0f, 2147483520.0f}},
      {kCwUp, {16777218.0f, 16777220.0f, -16777216.0f, 2147483648.0f, -2147483648.0f, 5.0f, 2147483520.0f}},
      {kCwDown, {16777216.0f, 16777218.0f, -16777218.0f, 2147483520.0f, -2147483648.0f, 5.0f, 2147483520.0f}},
  };
#if defined(__x86_64__)
  // The whole MXCSR is saved, so that only the rounding bits differ during the loop and the
  // caller's value can be put back afterwards.
  const unsigned mx = _mm_getcsr();
  _mm_setcsr((mx & ~0x6000u) | 0x2000u);  // SSE rounding downward: must not matter
#endif
  for (const M& m : modes) {
    Kvr32f d[7];
    {
      WithCw w(m.cw);
      ASSERT_EQ(kvrsConvert_32s32f(x, d, 7), kvrStatusOk);
      EXPECT_TRUE(w.unchanged());
    }
    for (int i = 0; i < 7; ++i) EXPECT_EQ(d[i], m.want[i]) << std::hex << m.cw << " " << std::dec << x[i];
  }
#if defined(__x86_64__)
  _mm_setcsr(mx);
#endif
  std::mt19937 g(3);
  std::vector<Kvr32s> v(1000);
  for (auto& e : v) e = Kvr32s(g());
  // The limits, 0 and -1 are put in by hand, since random values are unlikely to hit them. A
  // double has 53 significant bits, so each of the 1000 results must be exact.
  v[0] = INT_MIN, v[1] = INT_MAX, v[2] = 0, v[3] = -1;
  std::vector<Kvr64f> d(1000);
  ASSERT_EQ(kvrsConvert_32s64f(v.data(), d.data(), 1000), kvrStatusOk);
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(d[i], double(v[i]));
}

// Calls with two faults at once show the order: a null pointer with length 0 or -1 reports the
// pointer, even with the unknown mode 7. The length is reported only when both pointers are given.
TEST(Convert, ChecksPointersThenLength) {
  float f[2] = {};
  Kvr8u b[2] = {};
  EXPECT_EQ(kvrsConvert_8u32f(nullptr, f, 0), kvrStatusNullPointer);
  EXPECT_EQ(kvrsConvert_8u32f(b, f, 0), kvrStatusBadSize);
  EXPECT_EQ(kvrsConvert_32f8u_Sfs(f, nullptr, 1, 1, 0), kvrStatusNullPointer);
  EXPECT_EQ(kvrsConvert_32f8u_Sfs(f, b, -1, 1, 0), kvrStatusBadSize);
  EXPECT_EQ(kvrsConvert_64f32s_Sfs(nullptr, nullptr, -1, 7, 0), kvrStatusNullPointer);
  EXPECT_EQ(kvrsConvert_32s32f(nullptr, f, 1), kvrStatusNullPointer);
  EXPECT_EQ(kvrsConvert_16u32f(reinterpret_cast<Kvr16u*>(b), f, 0), kvrStatusBadSize);
  EXPECT_EQ(b[0], 0);
}

// The kernels behind kvrsConvert_32f8u_Sfs and _32f16s_Sfs (SSE2 lanes on x86_64) against
// their x87-only forms: same bytes at every length 0..80 and alignment, every scale factor of
// the table, both modes, under caller words of every rounding and precision and a caller MXCSR
// with flush-to-zero and denormals-are-zero set (it must not leak in, and it comes back).
template <class D, class K> void check_both_paths(K chosen, K x87only, const char* name) {
  for (int sf : conv_sfs()) {
    // The seed depends on the scale factor, so each one gets its own random values while a failure
    // can still be repeated.
    const std::vector<Kvr32f> x = conv_values<Kvr32f>(sf, 99u + unsigned(sf));
    for (KvrRoundMode mode : {1, 0})
      for (unsigned cw : {kCwDefault, kCwChop, kCwUp, kCwPrec24})
        for (unsigned csr : {0x1F80u, 0x9FC0u}) {
#if defined(__x86_64__)
          // Without SSE there is no MXCSR to set, and the loop over csr merely repeats the same
          // comparison.
          const unsigned savedCsr = _mm_getcsr();
          _mm_setcsr(csr);
#endif
          WithCw w(cw);
          // Length 0 belongs to the range: the kernels must then write nothing, which the fill
          // bytes show.
          for (int len = 0; len <= 80; ++len)
            for (int off = 0; off < 4; ++off) {
              // The start moves with sf and off, so different values meet each position in a lane.
              // Taking 84 off the size leaves room for the longest row, 80 elements. The mask
              // makes negative factors usable: -1 & 0x3F is 63.
              const Kvr32f* src = x.data() + (size_t(sf & 0x3F) + size_t(off)) % (x.size() - 84);
              D got[84], want[84];
              // Both buffers begin with the same fill and are compared whole, so a write before
              // off or past off + len shows up as a difference.
              std::memset(got, 0x5A, sizeof got);
              std::memset(want, 0x5A, sizeof want);
              chosen(src, got + off, len, mode, sf);
              x87only(src, want + off, len, mode, sf);
              ASSERT_EQ(std::memcmp(got, want, sizeof got), 0)
                  << name << " sf " << sf << " mode " << mode << " cw " << std::hex << cw << " csr " << csr
                  << std::dec << " len " << len << " off " << off;
            }
          ASSERT_TRUE(w.unchanged());
#if defined(__x86_64__)
          // The full register is compared, so exception flags raised by the conversion count as a
          // change too.
          ASSERT_EQ(_mm_getcsr(), csr);
          _mm_setcsr(savedCsr);
#endif
        }
  }
}
// The functions share one signature per result type, so K is deduced from them; D has to be named
// because it sizes the buffers.
TEST(Convert, FloatToNarrowKernelsGiveTheX87BytesOnEveryPath) {
  check_both_paths<Kvr8u>(kvr::ownkvrsCnvrt_32f8u_Sfs, kvr::ownkvrsCnvrtX87_32f8u_Sfs, "32f8u");
  check_both_paths<Kvr16s>(kvr::ownkvrsCnvrt_32f16s_Sfs, kvr::ownkvrsCnvrtX87_32f16s_Sfs, "32f16s");
}

// Rows at odd byte offsets give the bits of aligned rows; the rounding alternates with the
// scale factor's parity.
TEST(ConvertRows, AnyByteOffset) {
  using R = const kvrtest::Rows&;
  // The numbers are the byte sizes of the source and destination elements and must agree with the
  // casts. The integer sources ignore the scale factor. For the others its lowest bit picks the
  // mode, which works for negative values as well: -5 & 1 is 1.
  const kvrtest::RowCase cases[] = {
      {"Convert_8s32f", {1}, 4, [](R r, int n, int) { return kvrsConvert_8s32f((const Kvr8s*)r.src[0], (Kvr32f*)r.dst, n); }},
      {"Convert_8u32f", {1}, 4, [](R r, int n, int) { return kvrsConvert_8u32f((const Kvr8u*)r.src[0], (Kvr32f*)r.dst, n); }},
      {"Convert_16s32f", {2}, 4, [](R r, int n, int) { return kvrsConvert_16s32f((const Kvr16s*)r.src[0], (Kvr32f*)r.dst, n); }},
      {"Convert_16u32f", {2}, 4, [](R r, int n, int) { return kvrsConvert_16u32f((const Kvr16u*)r.src[0], (Kvr32f*)r.dst, n); }},
      {"Convert_32s32f", {4}, 4, [](R r, int n, int) { return kvrsConvert_32s32f((const Kvr32s*)r.src[0], (Kvr32f*)r.dst, n); }},
      {"Convert_32s64f", {4}, 8, [](R r, int n, int) { return kvrsConvert_32s64f((const Kvr32s*)r.src[0], (Kvr64f*)r.dst, n); }},
      {"Convert_32f8s_Sfs", {4}, 1, [](R r, int n, int sf) { return kvrsConvert_32f8s_Sfs((const Kvr32f*)r.src[0], (Kvr8s*)r.dst, n, (sf & 1) ? kvrRoundNearest : kvrRoundTowardZero, sf); }},
      {"Convert_32f8u_Sfs", {4}, 1, [](R r, int n, int sf) { return kvrsConvert_32f8u_Sfs((const Kvr32f*)r.src[0], (Kvr8u*)r.dst, n, (sf & 1) ? kvrRoundNearest : kvrRoundTowardZero, sf); }},
      {"Convert_32f16s_Sfs", {4}, 2, [](R r, int n, int sf) { return kvrsConvert_32f16s_Sfs((const Kvr32f*)r.src[0], (Kvr16s*)r.dst, n, (sf & 1) ? kvrRoundNearest : kvrRoundTowardZero, sf); }},
      {"Convert_32f16u_Sfs", {4}, 2, [](R r, int n, int sf) { return kvrsConvert_32f16u_Sfs((const Kvr32f*)r.src[0], (Kvr16u*)r.dst, n, (sf & 1) ? kvrRoundNearest : kvrRoundTowardZero, sf); }},
      {"Convert_32f32s_Sfs", {4}, 4, [](R r, int n, int sf) { return kvrsConvert_32f32s_Sfs((const Kvr32f*)r.src[0], (Kvr32s*)r.dst, n, (sf & 1) ? kvrRoundNearest : kvrRoundTowardZero, sf); }},
      {"Convert_64f32s_Sfs", {8}, 4, [](R r, int n, int sf) { return kvrsConvert_64f32s_Sfs((const Kvr64f*)r.src[0], (Kvr32s*)r.dst, n, (sf & 1) ? kvrRoundNearest : kvrRoundTowardZero, sf); }},
  };
  // The even entries -40, 0 and 40 therefore truncate, and the odd ones -5, 1 and 7 round to
  // nearest.
  kvrtest::same_bits_at_offsets(cases, {-40, -5, 0, 1, 7, 40});
}

}  // namespace
