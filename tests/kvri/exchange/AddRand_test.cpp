// tests/kvri/exchange/AddRand_test.cpp: kvriAddRandUniform_Direct_*, kvriAddRandGauss_Direct_*.
//
// The reference is the generator written out here from its definition (a congruential part
// plus a subtract-with-borrow part, both modulo 2^32), with the draws formed in long double.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "kvri.h"
#include "support/fpu.h"
#include "support/image.h"

using kvrtest::Image;

namespace {

double from_bits(uint64_t b) {
  double d;
  std::memcpy(&d, &b, 8);
  return d;
}
const long double kC32 = from_bits(0x3DF0000000000007ull);  // 2^-32 and 7 units in the last place
const long double kC31 = from_bits(0x3DFFFFFFFFFFFD09ull);  // just below 2^-31

struct RefGen {
  uint32_t lcg = 1131199209u, x0, x1, x2, borrow = 0xFFFFFFFFu;
  explicit RefGen(uint32_t seed) : x0(seed), x1(seed * 69069u + 1013904243u), x2(x1 * 69069u + 1013904243u) {}
  int32_t next() {
    lcg = lcg * 69069u + 1013904243u;
    uint32_t t = x1 - x2 + borrow;
    borrow = t >= 0x80000000u ? 0xFFFFFFFFu : 0;
    if (borrow) t -= 18;
    x2 = x1, x1 = x0, x0 = t;
    return int32_t(t + lcg);
  }
};

// Noise models: next() is the noise of the next sample.
struct RefUniform {
  RefGen g;
  long double scale, mean;
  RefUniform(uint32_t seed, long double lo, long double hi) : g(seed), scale((hi - lo) * kC32), mean((lo + hi) * 0.5L) {}
  long double next() { return (long double)g.next() * scale + mean; }
};
struct RefGauss {
  RefGen g;
  long double sd, mean;
  bool pending = false;
  double f = 0, v = 0;
  int rejected = 0;
  RefGauss(uint32_t seed, long double m, long double s) : g(seed), sd(s), mean(m) {}
  long double next() {
    if (pending) {
      pending = false;
      return (long double)f * sd * v + mean;
    }
    for (;;) {
      const long double u = g.next() * kC31, w = g.next() * kC31;
      const long double s = u * u + w * w;
      if (s >= 1 || s == 0) {
        ++rejected;
        continue;
      }
      const double sd64 = double(s);
      const double q = double(std::log(sd64) * -2.0L / sd64);
      f = double(sqrtl(q));
      v = double(w);
      pending = true;
      return (long double)f * sd * u + mean;
    }
  }
};

// The sample plus the noise: integers add the noise rounded under the live mode (lrintl is
// an x87 conversion) and saturate; 32f rounds the extended sum to single.
template <class T> T plus(T p, long double n) {
  if constexpr (std::is_same_v<T, Kvr32f>) {
    return T(n + p);
  } else {
    const long long r = (long long)p + lrintl(n);
    const long long lo = std::is_same_v<T, Kvr8u> ? 0 : -32768, hi = std::is_same_v<T, Kvr8u> ? 255 : 32767;
    return T(r < lo ? lo : r > hi ? hi : r);
  }
}

template <class T> using NoiseFn = KvrStatus (*)(T*, int, KvriSize, T, T, Kvr32u*);
template <class T> struct Case {
  const char* name;
  NoiseFn<T> fn;
  int ch;  // 1, 3 or 4 (AC4)
  bool gauss;
  T a, b;
};
const Case<Kvr8u> k8u[] = {
    {"Uniform_8u_C1 0..20", kvriAddRandUniform_Direct_8u_C1IR, 1, false, 0, 20},
    {"Uniform_8u_C3 10..5", kvriAddRandUniform_Direct_8u_C3IR, 3, false, 10, 5},
    {"Uniform_8u_AC4 0..255", kvriAddRandUniform_Direct_8u_AC4IR, 4, false, 0, 255},
    {"Uniform_8u_C1 0..0", kvriAddRandUniform_Direct_8u_C1IR, 1, false, 0, 0},
    {"Gauss_8u_C1 0,30", kvriAddRandGauss_Direct_8u_C1IR, 1, true, 0, 30},
    {"Gauss_8u_C3 128,255", kvriAddRandGauss_Direct_8u_C3IR, 3, true, 128, 255},
    {"Gauss_8u_AC4 3,7", kvriAddRandGauss_Direct_8u_AC4IR, 4, true, 3, 7},
};
const Case<Kvr16s> k16s[] = {
    {"Uniform_16s_C1 -1000..1000", kvriAddRandUniform_Direct_16s_C1IR, 1, false, -1000, 1000},
    {"Uniform_16s_C3 -32768..32767", kvriAddRandUniform_Direct_16s_C3IR, 3, false, -32768, 32767},
    {"Uniform_16s_AC4 7..-3", kvriAddRandUniform_Direct_16s_AC4IR, 4, false, 7, -3},
    {"Gauss_16s_C1 0,-500", kvriAddRandGauss_Direct_16s_C1IR, 1, true, 0, -500},
    {"Gauss_16s_C3 -20000,32767", kvriAddRandGauss_Direct_16s_C3IR, 3, true, -20000, 32767},
    {"Gauss_16s_AC4 5,2", kvriAddRandGauss_Direct_16s_AC4IR, 4, true, 5, 2},
};
const Case<Kvr32f> k32f[] = {
    {"Uniform_32f_C1 -1.5..2.25", kvriAddRandUniform_Direct_32f_C1IR, 1, false, -1.5f, 2.25f},
    {"Uniform_32f_C3 1e30..-1e30", kvriAddRandUniform_Direct_32f_C3IR, 3, false, 1e30f, -1e30f},
    {"Uniform_32f_AC4 0..1", kvriAddRandUniform_Direct_32f_AC4IR, 4, false, 0.0f, 1.0f},
    {"Gauss_32f_C1 0.5,-2", kvriAddRandGauss_Direct_32f_C1IR, 1, true, 0.5f, -2.0f},
    {"Gauss_32f_C3 -3,1e-3", kvriAddRandGauss_Direct_32f_C3IR, 3, true, -3.0f, 1e-3f},
    {"Gauss_32f_AC4 100,10", kvriAddRandGauss_Direct_32f_AC4IR, 4, true, 100.0f, 10.0f},
};
template <class F> void for_each_case(F&& f) {
  for (const auto& c : k8u) f(c);
  for (const auto& c : k16s) f(c);
  for (const auto& c : k32f) f(c);
}

template <class T> T sample(int x, int y, int c) {
  if constexpr (std::is_same_v<T, Kvr32f>) {
    const float v[] = {0.0f, -0.0f, 1.5f, -3.25f, 1e6f, 0.1f, -7.0f};
    return v[unsigned(x * 3 + y * 5 + c) % 7];
  } else {
    return kvrtest::spread<T>(x, y, c, 11);
  }
}

// Expected image after a call: the model's noise added to the samples in memory order (row by
// row; AC4 skips alpha); returns the newest lag word, which the seed must receive.
template <class T, class Model>
std::vector<T> expected(const Image<T>& im, int used, Model& m) {
  std::vector<T> out;
  for (int y = 0; y < im.height(); ++y)
    for (int x = 0; x < im.width(); ++x)
      for (int c = 0; c < used; ++c) out.push_back(plus(im.get(x, y, c), m.next()));
  return out;
}

// Every sample of every form against the model, under the default word and a chop word (the
// integer rounding follows it), with the seed written back; two calls in a row continue
// from the written-back seed and start a fresh pair (the spare of an odd count is dropped).
TEST(AddRand, MatchesTheGenerator) {
  const int W = 7, H = 5;  // 35 pixels: odd sample counts in C1 and C3
  for_each_case([&](const auto& c) {
    using T = std::remove_reference_t<decltype(c.a)>;
    const int used = c.ch == 4 ? 3 : c.ch;
    for (unsigned cw : {kvrtest::kCwDefault, kvrtest::kCwChop})
      for (uint32_t seed0 : {0u, 1u, 0x80000000u, 0xDEADBEEFu}) {
        Image<T> im(W, H, c.ch, 6, 2);
        im.fill([](int x, int y, int ch) { return sample<T>(x, y, ch); }, used);
        Kvr32u seed = seed0;
        kvrtest::WithCw word(cw);
        for (int call = 0; call < 2; ++call) {
          std::vector<T> want;
          uint32_t x0;
          if (c.gauss) {
            RefGauss m(seed, (long double)c.a, (long double)c.b);
            want = expected(im, used, m);
            x0 = m.g.x0;
          } else {
            RefUniform m(seed, (long double)c.a, (long double)c.b);
            want = expected(im, used, m);
            x0 = m.g.x0;
          }
          ASSERT_EQ(c.fn(im.roi(), im.step(), {W, H}, c.a, c.b, &seed), kvrStatusOk) << c.name;
          ASSERT_TRUE(word.unchanged()) << c.name;
          EXPECT_TRUE(im.check(used, [&](int x, int y, int ch) { return want[size_t((y * W + x) * used + ch)]; }))
              << c.name << " seed " << seed0 << " call " << call << " cw " << std::hex << cw;
          EXPECT_EQ(seed, x0) << c.name;
          im.snapshot();
        }
      }
  });
}

// Rejected pairs (s >= 1) still consume their two steps: on a seed whose first pair is
// rejected, the noise is that of the next pair.
TEST(AddRand, RejectedPairsAdvanceTheGenerator) {
  uint32_t seed = 1;
  for (;; ++seed) {
    RefGauss m(seed, 0, 1);
    m.next();
    if (m.rejected > 0) break;
  }
  Image<Kvr32f> im(1, 1, 1);
  im.fill([](int, int, int) { return 0.0f; });
  Kvr32u s = seed;
  ASSERT_EQ(kvriAddRandGauss_Direct_32f_C1IR(im.roi(), im.step(), {1, 1}, 0.0f, 1.0f, &s), kvrStatusOk);
  RefGauss m(seed, 0, 1);
  const float want = float(m.next());
  EXPECT_EQ(im.get(0, 0, 0), want);
  EXPECT_EQ(s, m.g.x0);
  // One pair per call: a one-pixel call leaves the spare unused and writes the newest lag word
  // of that pair; the next call draws a fresh pair from it.
  RefGen g(seed);
  for (int i = 0; i < 2 * (m.rejected + 1); ++i) g.next();
  EXPECT_EQ(s, g.x0);
}

// AC4: the colour samples receive exactly the noise a C3 call adds to the same values laid
// out without alpha; alpha is neither changed nor given a draw.
TEST(AddRand, AC4IsC3WithoutTheAlpha) {
  const int W = 9, H = 4;
  auto run = [&](auto c3, auto ac4, auto a, auto b) {
    using T = decltype(a);
    Image<T> three(W, H, 3, 2), four(W, H, 4, 6);
    three.fill([](int x, int y, int c) { return sample<T>(x, y, c); });
    four.fill([](int x, int y, int c) { return sample<T>(x, y, c); }, 3);
    Kvr32u s3 = 77, s4 = 77;
    ASSERT_EQ(c3(three.roi(), three.step(), {W, H}, a, b, &s3), kvrStatusOk);
    ASSERT_EQ(ac4(four.roi(), four.step(), {W, H}, a, b, &s4), kvrStatusOk);
    EXPECT_EQ(s3, s4);
    EXPECT_TRUE(four.check(3, [&](int x, int y, int c) { return three.bits(x, y, c); }));
  };
  run(kvriAddRandUniform_Direct_8u_C3IR, kvriAddRandUniform_Direct_8u_AC4IR, Kvr8u(3), Kvr8u(90));
  run(kvriAddRandGauss_Direct_8u_C3IR, kvriAddRandGauss_Direct_8u_AC4IR, Kvr8u(100), Kvr8u(40));
  run(kvriAddRandUniform_Direct_16s_C3IR, kvriAddRandUniform_Direct_16s_AC4IR, Kvr16s(-9), Kvr16s(900));
  run(kvriAddRandGauss_Direct_16s_C3IR, kvriAddRandGauss_Direct_16s_AC4IR, Kvr16s(0), Kvr16s(-300));
  run(kvriAddRandUniform_Direct_32f_C3IR, kvriAddRandUniform_Direct_32f_AC4IR, -1.0f, 1.0f);
  run(kvriAddRandGauss_Direct_32f_C3IR, kvriAddRandGauss_Direct_32f_AC4IR, 2.0f, 0.25f);
}

// The distribution over 10^5 samples: mean and deviation within bounds derived from the
// sample size (five standard errors), every uniform value inside the bounds.
TEST(AddRand, Distribution) {
  const int W = 400, H = 250;
  const double n = double(W) * H;
  struct {
    bool gauss;
    float a, b;
    double mean, sd;
  } cases[] = {{false, -2.0f, 6.0f, 2.0, 8 / std::sqrt(12.0)}, {true, 1.0f, 3.0f, 1.0, 3.0}, {true, -4.0f, -0.5f, -4.0, 0.5}};
  for (const auto& c : cases) {
    std::vector<Kvr32f> img(size_t(W) * H, 0.0f);
    Kvr32u seed = 12345;
    const auto fn = c.gauss ? kvriAddRandGauss_Direct_32f_C1IR : kvriAddRandUniform_Direct_32f_C1IR;
    ASSERT_EQ(fn(img.data(), W * 4, {W, H}, c.a, c.b, &seed), kvrStatusOk);
    double sum = 0, sum2 = 0;
    for (float v : img) {
      sum += v;
      sum2 += double(v) * v;
      if (!c.gauss) {
        ASSERT_TRUE(v >= c.a && v <= c.b) << v;
      }
    }
    const double mean = sum / n, var = sum2 / n - mean * mean;
    EXPECT_NEAR(mean, c.mean, 5 * c.sd / std::sqrt(n)) << c.gauss;
    // The variance estimate has a standard error of about var * sqrt(2 / n) (normal) and
    // less for the uniform distribution.
    EXPECT_NEAR(var, c.sd * c.sd, 5 * c.sd * c.sd * std::sqrt(2 / n)) << c.gauss;
  }
}

// Checks: C3 tests the width first, then pSrcDst or pSeed, size, step; a failed call writes
// neither the image nor the seed.
TEST(AddRand, Errors) {
  for_each_case([&](const auto& c) {
    using T = std::remove_reference_t<decltype(c.a)>;
    Image<T> im(4, 3, c.ch);
    Kvr32u seed = 99;
    EXPECT_EQ(c.fn(nullptr, 0, {0, 3}, c.a, c.b, nullptr), c.ch == 3 ? kvrStatusBadSize : kvrStatusNullPointer) << c.name;
    EXPECT_EQ(c.fn(im.roi(), im.step(), {4, 3}, c.a, c.b, nullptr), kvrStatusNullPointer) << c.name;
    EXPECT_EQ(c.fn(nullptr, im.step(), {4, 3}, c.a, c.b, &seed), kvrStatusNullPointer) << c.name;
    EXPECT_EQ(c.fn(im.roi(), 0, {4, 0}, c.a, c.b, &seed), kvrStatusBadSize) << c.name;
    EXPECT_EQ(c.fn(im.roi(), 0, {-1, 3}, c.a, c.b, &seed), kvrStatusBadSize) << c.name;
    EXPECT_EQ(c.fn(im.roi(), 0, {4, 3}, c.a, c.b, &seed), kvrStatusBadStep) << c.name;
    EXPECT_EQ(c.fn(im.roi(), -1, {4, 3}, c.a, c.b, &seed), kvrStatusBadStep) << c.name;
    EXPECT_EQ(seed, 99u) << c.name;
    EXPECT_TRUE(im.unchanged()) << c.name;
  });
}

}  // namespace
