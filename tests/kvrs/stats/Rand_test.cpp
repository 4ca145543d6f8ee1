// tests/kvrs/stats/Rand_test.cpp: the random core, kvrsRandUniform* and kvrsRandGauss*.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "kvrs.h"
#include "common/malloc.h"
#include "kvrs/stats/rand_core.h"
#include "support/fpu.h"
#include "support/guard.h"
#include "support/same_bits.h"

using kvr::KvrsRandCore;
using kvrtest::bits;
using kvrtest::fnv_bytes;
using kvrtest::WithCw;

namespace {

// Scales a signed 32-bit core output by the width of the range: (high - low) * kC32 is the step
// per unit of output. It lies slightly above 2^-32, which is why the lowest output lands a hair
// below low.
const long double kC32 = kvrtest::f64_bits(0x3DF0000000000007ull);
// Scales a signed 32-bit core output to roughly -1 to 1, for the two coordinates of the polar
// method.
const long double kC31 = kvrtest::f64_bits(0x3DFFFFFFFFFFFD09ull);

// ---- models of the draws, in long double (the x87 unit under the live control word) ----------
// They take the core outputs from kvr::rand_step, whose sequence is pinned separately below.

template <class T> struct UniformModel {
  T low, high;
  double mean, scale;
  KvrsRandCore core;
  bool clampLow = true;  // the raise of a result below low to low, for 8u and 16s
  // The midpoint and step are worked out in long double and then rounded to double, both under the
  // control word in force. A model must therefore be built under the same word as the generator it
  // is compared with. For low 0 and high 1024 the mean is 512 and the scale is about 1024 / 2^32.
  UniformModel(T lo, T hi, uint32_t seed) : low(lo), high(hi), core(kvr::rand_seed(seed)) {
    const long double l = lo, h = hi;
    mean = double((l + h) * 0.5L);
    scale = double((h - l) * kC32);
  }
  T next() {
    // A signed output times the step, added to the midpoint, spreads the results over low to high.
    // The sum stays in long double here because the three types narrow it differently below.
    const long double x = (long double)kvr::rand_step(core) * scale + mean;
    if constexpr (std::is_same_v<T, Kvr8u>) {
      // The 8u path truncates straight from long double, while the 16s path rounds to double
      // first. The two can differ: a value just under an integer may round up to it in double and
      // so truncate to a result one higher.
      int64_t v = (int64_t)x;
      // The raise applies where low <= high. In a reversed range such as 200 to 10, values below
      // low are the normal results and must pass untouched.
      if (clampLow && low <= high && v < low) v = low;
      return Kvr8u(v & 0xFF);
    } else if constexpr (std::is_same_v<T, Kvr16s>) {
      int64_t v = (int64_t)(double)x;
      if (clampLow && low <= high && v < low) v = low;
      return Kvr16s(int16_t(uint16_t(v & 0xFFFF)));
    } else {
      return float(x);
    }
  }
};

// Model of the polar method: it picks a random point inside the unit circle and turns its two
// coordinates into two normal deviates. One call computes the pair and returns the first value,
// and the next call returns the second without stepping the core. The factor is kept with the
// cached coordinate because both deviates share it.
template <class T> struct GaussModel {
  T mean, stdDev;
  KvrsRandCore core;
  bool pending = false;
  double factor = 0, cached = 0;
  GaussModel(T m, T s, uint32_t seed) : mean(m), stdDev(s), core(kvr::rand_seed(seed)) {}
  T next() {
    double u;
    if (pending) {
      u = cached;
      pending = false;
    } else {
      long double u1, u2, s;
      // Each try takes two core steps, so the number of steps per pair varies with the rejections.
      // Points on or outside the unit circle are refused, and so is s == 0, for which log(s) / s
      // has no finite value.
      do {
        u1 = (long double)kvr::rand_step(core) * kC31;
        u2 = (long double)kvr::rand_step(core) * kC31;
        s = u1 * u1 + u2 * u2;
      } while (s >= 1 || s == 0);
      factor = kvr::polar_factor(double(s));
      // The order matters to the sequence: u2, drawn second, is returned now and u1 is held for
      // the next call. Swapping them would give the same distribution but fail the comparison
      // value by value.
      cached = double(u1);
      u = double(u2);  // the pair's second value serves first
      pending = true;
    }
    // The grouping is part of the expected result. Multiplying stdDev by factor first, then by u,
    // fixes where rounding happens, and another grouping could change the last bit of a 32f value.
    const long double x = ((long double)stdDev * factor) * u + (long double)mean;
    if constexpr (std::is_same_v<T, Kvr32f>) {
      return float(x);
    } else {
      // Truncation towards zero comes first, then the clamp to the range of T. For 8u, 262.9
      // becomes 262 and then 255, and -3.2 becomes -3 and then 0. The uniform model masks to the
      // low bits instead.
      const int64_t v = (int64_t)(double)x;
      const int64_t lo = std::is_same_v<T, Kvr8u> ? 0 : -32768, hi = std::is_same_v<T, Kvr8u> ? 255 : 32767;
      return T(v < lo ? lo : v > hi ? hi : v);
    }
  }
};

// Typed access to the six generators through one table shape.
template <class T, class Rec> struct Gen {
  // The two T arguments are low and high for the uniform generators, and mean and standard
  // deviation for the Gaussian ones.
  KvrStatus (*init)(Rec**, T, T, unsigned);
  KvrStatus (*draw)(T*, int, Rec*);
  KvrStatus (*free)(Rec*);
};
const Gen<Kvr8u, KvrsUniformGenState_8u> kU8 = {kvrsRandUniformInitAlloc_8u, kvrsRandUniform_8u, kvrsRandUniformFree_8u};
const Gen<Kvr16s, KvrsUniformGenState_16s> kU16 = {kvrsRandUniformInitAlloc_16s, kvrsRandUniform_16s, kvrsRandUniformFree_16s};
const Gen<Kvr32f, KvrsUniformGenState_32f> kU32 = {kvrsRandUniformInitAlloc_32f, kvrsRandUniform_32f, kvrsRandUniformFree_32f};
const Gen<Kvr8u, KvrsGaussGenState_8u> kG8 = {kvrsRandGaussInitAlloc_8u, kvrsRandGauss_8u, kvrsRandGaussFree_8u};
const Gen<Kvr16s, KvrsGaussGenState_16s> kG16 = {kvrsRandGaussInitAlloc_16s, kvrsRandGauss_16s, kvrsRandGaussFree_16s};
const Gen<Kvr32f, KvrsGaussGenState_32f> kG32 = {kvrsRandGaussInitAlloc_32f, kvrsRandGauss_32f, kvrsRandGaussFree_32f};

// Draws n values in one call from a new record, so equal arguments start from the seed again and
// repeat the same sequence. The checks are EXPECT because the ASSERT macros cannot be used in a
// function that returns a value.
template <class T, class Rec> std::vector<T> draw_n(const Gen<T, Rec>& g, T a, T b, unsigned seed, int n) {
  Rec* r = nullptr;
  EXPECT_EQ(g.init(&r, a, b, seed), kvrStatusOk);
  std::vector<T> v(n);
  EXPECT_EQ(g.draw(v.data(), n, r), kvrStatusOk);
  EXPECT_EQ(g.free(r), kvrStatusOk);
  return v;
}

// The sizes are compared first so that memcmp reads within both vectors. Comparing bytes tells
// 0.0f from -0.0f, which == would treat as equal.
template <class T> bool same_bits(const std::vector<T>& a, const std::vector<T>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0;
}

}  // namespace

// ---- the core ------------------------------------------------------------------------------------

TEST(RandCore, SequenceFromTheSeed) {
  KvrsRandCore c = kvr::rand_seed(0);
  const int32_t want[8] = {-2143376656, -1588453546, -1238212167, -415855842,
                           -631588969,  1034660151,  1394023789,  -1131461971};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(kvr::rand_step(c), want[i]) << i;
    // After the third output the whole state is pinned as well, so an error in the state shows
    // here and not just through later outputs.
    if (i == 2) {
      EXPECT_EQ(c.lcg, 2967153618u);
      EXPECT_EQ(c.x0, 89601511u);
      EXPECT_EQ(c.x1, 3281063035u);
      EXPECT_EQ(c.x2, 89601512u);
      EXPECT_EQ(c.borrow, 0u);
    }
  }
  KvrsRandCore c1 = kvr::rand_seed(1);
  EXPECT_EQ(kvr::rand_step(c1), 1676100226);
  EXPECT_EQ(kvr::rand_step(c1), -1588522615);
}

// If one step is x -> a*x + c, two give a*a*x + (a*c + c) and three give a*a*a*x + (a*a*c + a*c +
// c), all modulo 2^32 through uint32_t wraparound. With a = 3 and c = 5, two steps give 9x + 20
// and three give 27x + 65.
TEST(RandCore, ThreeStepsAtOnceEqualSingleSteps) {
  // The composed constants are powers and partial sums of the single step's.
  const uint32_t a = kvr::kRandA, c = kvr::kRandC;
  EXPECT_EQ(kvr::kRandA2, a * a);
  EXPECT_EQ(kvr::kRandC2, a * c + c);
  EXPECT_EQ(kvr::kRandA3, a * a * a);
  EXPECT_EQ(kvr::kRandC3, a * a * c + a * c + c);
  for (uint32_t seed : {0u, 1u, 0x80000000u, 0xFFFFFFFFu, 12345u}) {
    KvrsRandCore one = kvr::rand_seed(seed), three = one;
    for (int k = 0; k < 1000; ++k) {
      int32_t r[3];
      kvr::rand_step3(three, r);
      for (int j = 0; j < 3; ++j) ASSERT_EQ(r[j], kvr::rand_step(one)) << seed << " " << k;
      // The state is compared after each round, not just the outputs, so a caller may change
      // between rand_step3 and rand_step after any group of three and continue the same sequence.
      ASSERT_EQ(std::memcmp(&one, &three, sizeof one), 0);
    }
  }
}

// ---- uniform ---------------------------------------------------------------------------------------

TEST(RandUniform, FirstValuesFromSeedZero) {
  // Both rows come from the outputs pinned for seed 0. The second, -1588453546, lies about 0.1302
  // of the way from the lowest output to the highest: times 1024 that is 133.28, giving 133, and
  // times 255 it is 33.19, giving 33.
  const std::vector<Kvr16s> w16 = {0, 133, 216, 412, 361, 758, 844, 242};
  const std::vector<Kvr8u> w8 = {0, 33, 53, 102, 90, 188, 210, 60};
  EXPECT_EQ(draw_n(kU16, Kvr16s(0), Kvr16s(1024), 0, 8), w16);
  EXPECT_EQ(draw_n(kU8, Kvr8u(0), Kvr8u(255), 0, 8), w8);
}

// Every value against the model, under the default word and under words that expose work that
// left the x87 unit or ignored the caller's precision or rounding.
TEST(RandUniform, MatchesTheModelUnderCallerWords) {
  struct C8 { Kvr8u lo, hi; unsigned seed; };
  struct C16 { Kvr16s lo, hi; unsigned seed; };
  struct C32 { float lo, hi; unsigned seed; };
  // The cases include a range one wide (200 to 201), an empty one (50 to 50) and a reversed one
  // (200 to 10). A low of 1 is just high enough for the raise to matter, since truncation below it
  // would give 0.
  const C8 c8[] = {{0, 255, 0}, {10, 20, 7}, {200, 201, 3}, {50, 50, 1}, {200, 10, 9}, {1, 255, 0xFFFFFFFF}};
  // The range from -32768 to 32767 has a width of 65535, which does not fit in 16 bits, so the
  // subtraction must be done in a wider type.
  const C16 c16[] = {{0, 1024, 0}, {-32768, 32767, 5}, {-10, -5, 2}, {100, 99, 8}, {-7, -7, 4}, {1, 3, 6}};
  // The float cases go from very large bounds down to 1e-40f, which is below the smallest normal
  // float and so covers subnormal results.
  const C32 c32[] = {{0, 1, 0}, {-1e30f, 1e30f, 1}, {-3.5f, 1e-3f, 2}, {2, -2, 3}, {1e-40f, 2e-40f, 4}};
  const int n = 2000;
  for (unsigned cw : {kvrtest::kCwDefault, kvrtest::kCwUp, kvrtest::kCwDown, kvrtest::kCwPrec24}) {
    // The word is set before the models are built and stays set for the draws, so both sides round
    // alike.
    WithCw w(cw);
    for (const C8& c : c8) {
      UniformModel<Kvr8u> m(c.lo, c.hi, c.seed);
      const std::vector<Kvr8u> got = draw_n(kU8, c.lo, c.hi, c.seed, n);
      for (int i = 0; i < n; ++i) ASSERT_EQ(got[i], m.next()) << int(c.lo) << " " << int(c.hi) << " i " << i << " cw " << cw;
      // The check is limited to the default word because at 24-bit precision a value just under
      // high can round to high itself. Empty and reversed ranges are left out since no value
      // satisfies both comparisons there.
      if (c.lo < c.hi && cw == kvrtest::kCwDefault) {
        for (Kvr8u v : got) ASSERT_TRUE(v >= c.lo && v < c.hi);  // high itself never occurs
      }
    }
    for (const C16& c : c16) {
      UniformModel<Kvr16s> m(c.lo, c.hi, c.seed);
      const std::vector<Kvr16s> got = draw_n(kU16, c.lo, c.hi, c.seed, n);
      for (int i = 0; i < n; ++i) ASSERT_EQ(got[i], m.next()) << c.lo << " " << c.hi << " i " << i << " cw " << cw;
    }
    for (const C32& c : c32) {
      UniformModel<Kvr32f> m(c.lo, c.hi, c.seed);
      const std::vector<Kvr32f> got = draw_n(kU32, c.lo, c.hi, c.seed, n);
      // Floats are compared by bit pattern, so a difference in the last place or in the sign of a
      // zero fails.
      for (int i = 0; i < n; ++i) ASSERT_EQ(bits(got[i]), bits(m.next())) << c.lo << " " << c.hi << " i " << i << " cw " << cw;
    }
    EXPECT_TRUE(w.unchanged());
  }
}

TEST(RandUniform, LowEqualsHighAndNoHigh) {
  // With low equal to high the scale is 0, so the core output has no effect and the result is the
  // midpoint, which is low itself.
  for (Kvr16s v : draw_n(kU16, Kvr16s(-77), Kvr16s(-77), 3, 500)) ASSERT_EQ(v, -77);
  for (float v : draw_n(kU32, 2.5f, 2.5f, 3, 500)) ASSERT_EQ(v, 2.5f);
  for (Kvr8u v : draw_n(kU8, Kvr8u(0), Kvr8u(255), 11, 100000)) ASSERT_NE(v, 255);
}

// The output -2^31 maps a hair below low; for low > 0 that would truncate to low - 1.
// check_lowest: a generator on [low, high] whose core is `edge` (next output -2^31) gives low
// first, where plain truncation gives low - 1, and the model's values after it.
template <class T, class Rec>
void check_lowest(const Gen<T, Rec>& g, const KvrsRandCore& edge, T low, T high, int len) {
  Rec* r;
  ASSERT_EQ(g.init(&r, low, high, 0), kvrStatusOk);
  // Replacing the core after init discards the seeded state, so the next draw starts from the
  // chosen edge. The seed 0 passed to init and to the models therefore does not matter.
  r->core = edge;
  UniformModel<T> m(low, high, 0), raw(low, high, 0);
  m.core = raw.core = edge;
  raw.clampLow = false;
  std::vector<T> got(len);
  ASSERT_EQ(g.draw(got.data(), len, r), kvrStatusOk);
  // This shows that the edge core really reaches the raise. Without it, got[0] == low could hold
  // for an ordinary value too.
  EXPECT_EQ(raw.next(), low - 1);  // what plain truncation would give
  EXPECT_EQ(got[0], low);
  // Drops the model's first value, already checked as low, so that its next one lines up with
  // got[1].
  m.next();
  for (int i = 1; i < len; ++i) EXPECT_EQ(got[i], m.next()) << i;  // the rest unchanged
  g.free(r);
}
TEST(RandUniform, TheLowestOutputStaysAtLow) {
  // A core whose next output is -2^31: lag words giving 0 and a congruential word that steps to
  // 0x80000000 (the multiplier is odd, so it has an inverse modulo 2^32).
  uint32_t inv = kvr::kRandA;
  for (int k = 0; k < 5; ++k) inv *= 2u - kvr::kRandA * inv;
  KvrsRandCore edge = {(0x80000000u - kvr::kRandC) * inv, 0, 0, 0, 0};
  {
    // The probe is a copy because rand_step advances the core it is given, and edge must stay one
    // step before the lowest output.
    KvrsRandCore probe = edge;
    ASSERT_EQ(kvr::rand_step(probe), INT32_MIN);
  }
  for (int len : {1, 7}) {  // the one-at-a-time and the three-per-round paths
    check_lowest(kU8, edge, Kvr8u(10), Kvr8u(20), len);
    check_lowest(kU16, edge, Kvr16s(100), Kvr16s(1000), len);
  }
  // low <= 0 needs no raise: the value truncates up to low itself.
  KvrsUniformGenState_16s* r;
  // The result is a hair below -100, and truncation towards zero drops the fraction and gives
  // -100. With a positive low the same truncation moves away from low, to low - 1.
  ASSERT_EQ(kvrsRandUniformInitAlloc_16s(&r, -100, 1000, 0), kvrStatusOk);
  r->core = edge;
  Kvr16s v;
  ASSERT_EQ(kvrsRandUniform_16s(&v, 1, r), kvrStatusOk);
  EXPECT_EQ(v, -100);
  kvrsRandUniformFree_16s(r);
}

// ---- Gaussian -----------------------------------------------------------------------------------------

TEST(RandGauss, PolarFactorAgreesWithTheMathLibrary) {
  std::mt19937 g(9);
  for (int i = 0; i < 20000; ++i) {
    // Setting the lowest bit keeps s above 0, and a 32-bit integer scaled by 2^-32 stays below 1,
    // so the logarithm is finite and negative. The extra shift of 0 to 19 places reaches small
    // values, down to about 2^-51.
    const double s = std::ldexp(double(g() | 1u), -32 - int(g() % 20));
    const double want = std::sqrt(-2.0 * std::log(s) / s), got = kvr::polar_factor(s);
    // The tolerance is relative, a little under twice the spacing of doubles at 1.0. It allows for
    // small rounding differences between the two calculations.
    ASSERT_NEAR(got, want, want * 4e-16) << s;
  }
}

TEST(RandGauss, MatchesTheModelUnderCallerWords) {
  struct C8 { Kvr8u mean, sd; unsigned seed; };
  struct C16 { Kvr16s mean, sd; unsigned seed; };
  struct C32 { float mean, sd; unsigned seed; };
  // The means and deviations push values past one or both ends of the type: 250 with 50 passes
  // 255, and 128 with 255 passes both 0 and 255. The 16s and 32f rows also use negative
  // deviations, which are accepted and mirror the values about the mean.
  const C8 c8[] = {{250, 50, 0}, {0, 1, 1}, {128, 255, 2}};
  const C16 c16[] = {{0, 1, 0}, {1000, 30000, 1}, {-32768, 3, 2}, {5, -4, 3}};
  const C32 c32[] = {{5, 2, 0}, {0, -1, 1}, {1e30f, 1e30f, 2}};
  // An odd count ends the draw between the two values of a pair.
  const int n = 2001;
  for (unsigned cw : {kvrtest::kCwDefault, kvrtest::kCwChop, kvrtest::kCwPrec24, kvrtest::kCwPrec53}) {
    WithCw w(cw);
    for (const C8& c : c8) {
      GaussModel<Kvr8u> m(c.mean, c.sd, c.seed);
      const std::vector<Kvr8u> got = draw_n(kG8, c.mean, c.sd, c.seed, n);
      for (int i = 0; i < n; ++i) ASSERT_EQ(got[i], m.next()) << int(c.mean) << " i " << i << " cw " << cw;
    }
    for (const C16& c : c16) {
      GaussModel<Kvr16s> m(c.mean, c.sd, c.seed);
      const std::vector<Kvr16s> got = draw_n(kG16, c.mean, c.sd, c.seed, n);
      for (int i = 0; i < n; ++i) ASSERT_EQ(got[i], m.next()) << c.mean << " i " << i << " cw " << cw;
    }
    for (const C32& c : c32) {
      GaussModel<Kvr32f> m(c.mean, c.sd, c.seed);
      const std::vector<Kvr32f> got = draw_n(kG32, c.mean, c.sd, c.seed, n);
      for (int i = 0; i < n; ++i) ASSERT_EQ(bits(got[i]), bits(m.next())) << c.mean << " i " << i << " cw " << cw;
    }
    EXPECT_TRUE(w.unchanged());
  }
}

TEST(RandGauss, ClampsAndTruncation) {
  // Mean 250, deviation 50: about 45% of the values lie above 255 and must stay there.
  const std::vector<Kvr8u> hi = draw_n(kG8, Kvr8u(250), Kvr8u(50), 4, 10000);
  // A value reaches 255 when the deviate is at least 0.1, which has a probability of about 0.46,
  // so some 4600 of 10000 are expected. If 260 wrapped instead of being clamped it would appear as
  // 4, below the limit of 20 checked here.
  int at255 = 0;
  for (Kvr8u v : hi) {
    at255 += v == 255;
    ASSERT_GE(v, 20);  // a wrapped value would be small
  }
  EXPECT_GT(at255, 4000);
  EXPECT_LT(at255, 5000);
  // Mean 0: every negative deviate gives 0; a 16s deviate between -1 and 1 truncates to 0.
  int zeros8 = 0;
  for (Kvr8u v : draw_n(kG8, Kvr8u(0), Kvr8u(1), 5, 10000)) zeros8 += v == 0;
  EXPECT_GT(zeros8, 8000);  // P(x < 1) for a standard normal is 0.84
  // The bounds also tell truncation from rounding to nearest. Rounding would give 0 only for
  // deviates within 0.5 of the mean, about 0.38 of the values, well under the lower bound.
  int zeros16 = 0;
  for (Kvr16s v : draw_n(kG16, Kvr16s(0), Kvr16s(1), 5, 10000)) zeros16 += v == 0;
  EXPECT_GT(zeros16, 6600);  // P(|x| < 1) is 0.68
  EXPECT_LT(zeros16, 7000);
}

TEST(RandGauss, SampleMomentsAreNormal) {
  const std::vector<float> v = draw_n(kG32, 5.0f, 2.0f, 12, 200000);
  double s = 0, s2 = 0, s4 = 0;
  for (float x : v) s += x;
  const double mean = s / v.size();
  for (float x : v) {
    const double d = x - mean;
    s2 += d * d;
    s4 += d * d * d * d;
  }
  const double var = s2 / v.size();
  // The limits are several standard errors wide for 200000 values: the error of the mean is about
  // 2 / sqrt(200000) = 0.0045, that of the deviation about 0.003 and that of the kurtosis about
  // 0.011. The fourth moment checks the shape, as a uniform distribution would give 1.8.
  EXPECT_NEAR(mean, 5.0, 0.02);
  EXPECT_NEAR(std::sqrt(var), 2.0, 0.02);
  EXPECT_NEAR(s4 / v.size() / (var * var), 3.0, 0.06);  // kurtosis of a normal distribution
}

// ---- the record: sequences carried across calls, checks, tags ------------------------------------

template <class T, class Rec> void expect_splits_equal_one_draw(const Gen<T, Rec>& g, T a, T b) {
  const int n = 23;
  const std::vector<T> whole = draw_n(g, a, b, 77, n);
  // The loop bounds leave at least one value for each of the three parts, since a draw of length 0
  // is refused. That makes 231 different splits of 23 values.
  for (int first = 1; first < n; ++first)
    for (int second = 1; first + second < n; ++second) {
      Rec* r;
      ASSERT_EQ(g.init(&r, a, b, 77), kvrStatusOk);
      std::vector<T> parts(n);
      ASSERT_EQ(g.draw(parts.data(), first, r), kvrStatusOk);
      // The second and third draws continue with the same record, so whatever the first left in
      // it, including a pending Gaussian value, must carry over for the parts to match the whole.
      ASSERT_EQ(g.draw(parts.data() + first, second, r), kvrStatusOk);
      ASSERT_EQ(g.draw(parts.data() + first + second, n - first - second, r), kvrStatusOk);
      ASSERT_EQ(g.free(r), kvrStatusOk);
      ASSERT_TRUE(same_bits(parts, whole)) << first << " " << second;
    }
}

TEST(RandRecord, SplitDrawsEqualOneDraw) {
  // Three parts at every split: the three-per-round uniform loop and a split between the two
  // elements of a Gaussian pair both occur.
  expect_splits_equal_one_draw(kU8, Kvr8u(3), Kvr8u(250));
  expect_splits_equal_one_draw(kU16, Kvr16s(-1000), Kvr16s(1000));
  expect_splits_equal_one_draw(kU32, -1.0f, 1.0f);
  expect_splits_equal_one_draw(kG8, Kvr8u(100), Kvr8u(30));
  expect_splits_equal_one_draw(kG16, Kvr16s(0), Kvr16s(300));
  expect_splits_equal_one_draw(kG32, 0.0f, 1.0f);
}

TEST(RandRecord, RecordLayoutAndTags) {
  KvrsUniformGenState_16s* u;
  ASSERT_EQ(kvrsRandUniformInitAlloc_16s(&u, -4, 9, 0xABCDu), kvrStatusOk);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(u) % 32, 0u);  // one block from the aligned allocator
  EXPECT_EQ(u->tag, kvrTagRandUniform16s);
  EXPECT_EQ(u->seed, 0xABCDu);
  EXPECT_EQ(u->low, -4);
  EXPECT_EQ(u->high, 9);
  // The derived fields are set at init: the midpoint of -4 and 9 is 2.5, and the width is 13. The
  // scale is calculated as in UniformModel so that it can be compared exactly.
  EXPECT_EQ(u->mean, 2.5);
  EXPECT_EQ(u->scale, double(13.0L * kC32));
  kvrsRandUniformFree_16s(u);
  KvrsGaussGenState_8u* g;
  ASSERT_EQ(kvrsRandGaussInitAlloc_8u(&g, 200, 7, 5), kvrStatusOk);
  EXPECT_EQ(g->tag, kvrTagRandGauss8u);
  // A new Gaussian record holds no cached value. One draw computes a pair and returns half of it,
  // which changes noCached from 1 to 0.
  EXPECT_EQ(g->noCached, 1);
  EXPECT_EQ(g->factor, 0.0);
  Kvr8u one;
  ASSERT_EQ(kvrsRandGauss_8u(&one, 1, g), kvrStatusOk);
  EXPECT_EQ(g->noCached, 0);  // the pair's first value is pending
  kvrsRandGaussFree_8u(g);
  const int tags[] = {[] { KvrsUniformGenState_8u* r; kvrsRandUniformInitAlloc_8u(&r, 0, 1, 0); int t = r->tag; kvrsRandUniformFree_8u(r); return t; }(),
                      [] { KvrsUniformGenState_32f* r; kvrsRandUniformInitAlloc_32f(&r, 0, 1, 0); int t = r->tag; kvrsRandUniformFree_32f(r); return t; }(),
                      [] { KvrsGaussGenState_16s* r; kvrsRandGaussInitAlloc_16s(&r, 0, 1, 0); int t = r->tag; kvrsRandGaussFree_16s(r); return t; }(),
                      [] { KvrsGaussGenState_32f* r; kvrsRandGaussInitAlloc_32f(&r, 0, 1, 0); int t = r->tag; kvrsRandGaussFree_32f(r); return t; }()};
  // The tags are pinned as plain numbers, so renumbering the constants fails here. Draws and frees
  // use the tag to refuse a record of another kind.
  EXPECT_EQ(tags[0], 35);
  EXPECT_EQ(tags[1], 37);
  EXPECT_EQ(tags[2], 39);
  EXPECT_EQ(tags[3], 40);
}

TEST(RandRecord, ChecksInOrderChangeNothing) {
  KvrsUniformGenState_8u* u8;
  KvrsGaussGenState_8u* g8;
  ASSERT_EQ(kvrsRandUniformInitAlloc_8u(&u8, 0, 100, 1), kvrStatusOk);
  ASSERT_EQ(kvrsRandGaussInitAlloc_8u(&g8, 100, 10, 1), kvrStatusOk);
  KvrsUniformGenState_8u before;
  // Copies the record byte by byte before the refused calls, so that a change to any of its fields
  // shows in the memcmp below.
  std::memcpy(&before, u8, sizeof before);
  Kvr8u dst[4] = {9, 9, 9, 9};
  auto* u8asGauss = reinterpret_cast<KvrsGaussGenState_8u*>(u8);
  auto* u8as16s = reinterpret_cast<KvrsUniformGenState_16s*>(u8);
  Kvr16s d16[4] = {9, 9, 9, 9};
  struct Case {
    const char* name;
    KvrStatus got, want;
  };
  // The calls run in the order listed while the array is being initialised, before any result is
  // checked. Cases with two faults show the order of the checks: a null pointer (-8) comes before
  // a bad length (-6), and a bad length before a wrong tag (-17). A free refused with -17 must
  // leave the record allocated, because it is used again below.
  const Case cases[] = {
      {"null dst", kvrsRandUniform_8u(nullptr, 4, u8), -8},
      {"null record", kvrsRandUniform_8u(dst, 4, nullptr), -8},
      {"null before len", kvrsRandGauss_8u(nullptr, 0, g8), -8},
      {"len 0", kvrsRandUniform_8u(dst, 0, u8), -6},
      {"len before tag", kvrsRandGauss_8u(dst, -1, u8asGauss), -6},
      {"uniform record to gauss draw", kvrsRandGauss_8u(dst, 4, u8asGauss), -17},
      {"8u record to 16s draw", kvrsRandUniform_16s(d16, 4, u8as16s), -17},
      {"free wrong kind", kvrsRandUniformFree_16s(u8as16s), -17},
      {"gauss free wrong kind", kvrsRandGaussFree_8u(u8asGauss), -17},
      {"free null", kvrsRandUniformFree_8u(nullptr), -8},
      {"gauss free null", kvrsRandGaussFree_32f(nullptr), -8},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.name;
  for (Kvr8u v : dst) EXPECT_EQ(v, 9);
  for (Kvr16s v : d16) EXPECT_EQ(v, 9);
  EXPECT_EQ(std::memcmp(&before, u8, sizeof before), 0);
  // The refused record still draws the fresh sequence and frees normally.
  Kvr8u got[4];
  ASSERT_EQ(kvrsRandUniform_8u(got, 4, u8), kvrStatusOk);
  // A fresh record with the same bounds and seed gives the expected values, so a refused call that
  // had advanced the core would show here.
  EXPECT_EQ(std::vector<Kvr8u>(got, got + 4), draw_n(kU8, Kvr8u(0), Kvr8u(100), 1, 4));
  EXPECT_EQ(kvrsRandUniformFree_8u(u8), kvrStatusOk);
  EXPECT_EQ(kvrsRandGaussFree_8u(g8), kvrStatusOk);
}

TEST(RandRecord, InitFailuresLeaveThePointer) {
  // A null ppState is refused before anything is allocated.
  static int calls = 0;
  auto counting = [](uint64_t bytes) -> void* { ++calls; return kvr::aligned_alloc_bytes(bytes); };
  // The cast gives the null pointer a type, from which rand_init deduces the kind of record.
  EXPECT_EQ(kvr::rand_init(static_cast<KvrsUniformGenState_32f**>(nullptr), 0.0f, 1.0f, 0, counting), -8);
  EXPECT_EQ(kvr::rand_init(static_cast<KvrsGaussGenState_8u**>(nullptr), Kvr8u(0), Kvr8u(1), 0, counting), -8);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(kvrsRandUniformInitAlloc_8u(nullptr, 0, 1, 0), -8);
  EXPECT_EQ(kvrsRandUniformInitAlloc_16s(nullptr, 0, 1, 0), -8);
  EXPECT_EQ(kvrsRandUniformInitAlloc_32f(nullptr, 0, 1, 0), -8);
  EXPECT_EQ(kvrsRandGaussInitAlloc_8u(nullptr, 0, 1, 0), -8);
  EXPECT_EQ(kvrsRandGaussInitAlloc_16s(nullptr, 0, 1, 0), -8);
  EXPECT_EQ(kvrsRandGaussInitAlloc_32f(nullptr, 0, 1, 0), -8);
  // A heap that refuses: -9 and *ppState as it was.
  auto refuse = [](uint64_t) -> void* { return nullptr; };
  // An arbitrary non-null address that is compared but not dereferenced. If a failed init wrote
  // null or anything else to the pointer, the comparison would fail.
  auto* sentinel8 = reinterpret_cast<KvrsUniformGenState_8u*>(uintptr_t(0x1234));
  KvrsUniformGenState_8u* u8 = sentinel8;
  EXPECT_EQ(kvr::rand_init(&u8, Kvr8u(0), Kvr8u(1), 0, refuse), -9);
  EXPECT_EQ(u8, sentinel8);
  auto* sentinelG = reinterpret_cast<KvrsGaussGenState_32f*>(uintptr_t(0x5678));
  KvrsGaussGenState_32f* g32 = sentinelG;
  EXPECT_EQ(kvr::rand_init(&g32, 0.0f, 1.0f, 0, refuse), -9);
  EXPECT_EQ(g32, sentinelG);
  KvrsUniformGenState_16s* u16 = nullptr;
  // With both faults present, the null ppState decides the result, -8 and not -9, because it is
  // checked before the allocator is called.
  EXPECT_EQ(kvr::rand_init(static_cast<KvrsUniformGenState_16s**>(nullptr), Kvr16s(0), Kvr16s(1), 0, refuse), -8);
  EXPECT_EQ(kvr::rand_init(&u16, Kvr16s(0), Kvr16s(1), 0, refuse), -9);
  EXPECT_EQ(u16, nullptr);
}

// Both flavours must give these sequences bit for bit: a digest of long draws of every
// generator (the values themselves are checked against the models above).
TEST(RandRecord, SameBitsInBothFlavours) {
  const int n = 5000;
  const auto u8 = draw_n(kU8, Kvr8u(7), Kvr8u(201), 42, n);
  const auto u16 = draw_n(kU16, Kvr16s(-20000), Kvr16s(30000), 42, n);
  const auto u32 = draw_n(kU32, -3.0f, 7.0f, 42, n);
  const auto g8 = draw_n(kG8, Kvr8u(128), Kvr8u(40), 42, n);
  const auto g16 = draw_n(kG16, Kvr16s(0), Kvr16s(1000), 42, n);
  const auto g32 = draw_n(kG32, 1.0f, 3.0f, 42, n);
  // The lengths are in bytes, so the count is multiplied by the element size: 1 for 8u, 2 for 16s
  // and 4 for 32f.
  const uint64_t got[6] = {fnv_bytes(u8.data(), n), fnv_bytes(u16.data(), 2 * n), fnv_bytes(u32.data(), 4 * n),
                           fnv_bytes(g8.data(), n), fnv_bytes(g16.data(), 2 * n), fnv_bytes(g32.data(), 4 * n)};
  // The digests follow the order of got: uniform 8u, 16s, 32f, then Gaussian 8u, 16s, 32f.
  // Changing a seed, a range or n above changes the digest of that draw, so these constants belong
  // to those exact arguments.
  const uint64_t want[6] = {4759319499786733853ull, 10174521719034670474ull, 13729494860079306561ull,
                            16054010695118690330ull, 3074577417879072957ull, 12438190270087048970ull};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(got[i], want[i]) << i;
}
