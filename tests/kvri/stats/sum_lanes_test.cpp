// tests/kvri/stats/sum_lanes_test.cpp: the 32f sums, means and norms whose rows go through the
// exact lane sums (kvri/stats/sum_lanes.cpp, exact_sum.h), on every compiled target, against
// the x87 model (long double arithmetic is x87 arithmetic on both flavours), for data the
// proof accepts, data it refuses, and rows of both in one image, under caller words and MXCSR
// values that would show a lane that rounds.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "kvri.h"
#include "support/fpu.h"
#include "support/image.h"
#include "support/same_bits.h"
#include "support/targets.h"

using kvrtest::Image;

namespace {

static_assert(LDBL_MANT_DIG == 64, "the models add in x87 extended precision");

enum Kind { kSum, kMean, kL1, kL2, kDiffL1 };
using OneFn = KvrStatus (*)(const Kvr32f*, int, KvriSize, Kvr64f*, KvrHint);
using TwoFn = KvrStatus (*)(const Kvr32f*, int, const Kvr32f*, int, KvriSize, Kvr64f*, KvrHint);
struct Case {
  const char* name;
  Kind kind;
  int ch;
  OneFn one;
  TwoFn two;
};
const Case kCases[] = {
    {"Sum_32f_C1R", kSum, 1, kvriSum_32f_C1R, nullptr},       {"Sum_32f_C3R", kSum, 3, kvriSum_32f_C3R, nullptr},
    {"Sum_32f_AC4R", kSum, 4, kvriSum_32f_AC4R, nullptr},     {"Mean_32f_C1R", kMean, 1, kvriMean_32f_C1R, nullptr},
    {"Mean_32f_C3R", kMean, 3, kvriMean_32f_C3R, nullptr},    {"Mean_32f_AC4R", kMean, 4, kvriMean_32f_AC4R, nullptr},
    {"Norm_L1_32f_C1R", kL1, 1, kvriNorm_L1_32f_C1R, nullptr}, {"Norm_L1_32f_C3R", kL1, 3, kvriNorm_L1_32f_C3R, nullptr},
    {"Norm_L1_32f_AC4R", kL1, 4, kvriNorm_L1_32f_AC4R, nullptr}, {"Norm_L2_32f_C1R", kL2, 1, kvriNorm_L2_32f_C1R, nullptr},
    {"Norm_L2_32f_C3R", kL2, 3, kvriNorm_L2_32f_C3R, nullptr}, {"Norm_L2_32f_AC4R", kL2, 4, kvriNorm_L2_32f_AC4R, nullptr},
    {"NormDiff_L1_32f_C1R", kDiffL1, 1, nullptr, kvriNormDiff_L1_32f_C1R},
    {"NormDiff_L1_32f_C3R", kDiffL1, 3, nullptr, kvriNormDiff_L1_32f_C3R},
    {"NormDiff_L1_32f_AC4R", kDiffL1, 4, nullptr, kvriNormDiff_L1_32f_AC4R},
};

// model: the x87 definition: C1 even and odd columns in their own running sums carried over the
// rows, C3/AC4 one per channel, from +0 in raster order.
double model(const Case& cs, const Image<Kvr32f>& a, const Image<Kvr32f>* b, int c) {
  const int w = a.width(), h = a.height();
  volatile long double acc[2] = {0.0L, 0.0L};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const long double v = a.get(x, y, c);
      long double t = v;
      if (cs.kind == kL1) t = fabsl(v);
      if (cs.kind == kL2) t = v * v;
      if (cs.kind == kDiffL1) t = fabsl(v - (long double)b->get(x, y, c));
      const int k = cs.ch == 1 ? x % 2 : 0;
      acc[k] = acc[k] + t;
    }
  const long double n = (long double)w * h;
  if (cs.kind == kSum) return double(acc[0] + acc[1]);
  if (cs.kind == kMean) {
    const volatile double sum = double(acc[0] + acc[1]);
    return cs.ch == 1 ? double((long double)sum / n) : double((long double)sum * (1.0L / n));
  }
  const long double r = acc[1] + acc[0];
  return cs.kind == kL2 ? double(sqrtl(r)) : double(r);
}

// Data: what the samples of an image are, by (x, y, channel) and a generator.
using Gen = std::function<float(int, int, int, kvrtest::Lcg&)>;
float uniform(kvrtest::Lcg& g, float top) { return float(g.next() >> 8) * (top / 16777216.0f); }
struct Data {
  const char* name;
  Gen gen;
};
const Data kData[] = {
    // samples the proof accepts in every row
    {"uniform 0..200", [](int, int, int, kvrtest::Lcg& g) { return uniform(g, 200.0f); }},
    {"k/255", [](int, int, int, kvrtest::Lcg& g) { return float(g.next() % 256) / 255.0f; }},
    // full mantissas over 30 binades: exact in 64 bits, not in a double's 53
    {"30 binades", [](int, int, int, kvrtest::Lcg& g) { return std::ldexp(1.0f + uniform(g, 1.0f), int(g.next() % 30)); }},
    {"signed integers", [](int, int, int, kvrtest::Lcg& g) { return float(int32_t(g.next() % 2001) - 1000); }},
    {"denormals and zeros",
     [](int x, int, int, kvrtest::Lcg& g) { return x % 3 ? kvrtest::f32_bits(g.next() & 0x807FFFFF) : (x % 2 ? -0.0f : 0.0f); }},
    {"near the top", [](int, int, int, kvrtest::Lcg& g) { return std::ldexp(1.0f + uniform(g, 1.0f), 100 + int(g.next() % 27)); }},
    // rows that cancel to zero (the sign of zero under rounding down)
    {"cancelling", [](int x, int y, int, kvrtest::Lcg&) { return x % 2 ? -float(y + 1) : float(y + 1); }},
    {"negative zeros", [](int, int, int, kvrtest::Lcg&) { return -0.0f; }},
    // samples the proof refuses: spread over many binades, and single rows of them among good ones
    {"spread", [](int, int, int, kvrtest::Lcg& g) {
       const uint32_t r = g.next();
       return std::ldexp(float(int32_t(r >> 8) - (1 << 23)), int(r % 60) - 30);
     }},
    {"one tiny sample a few rows",
     [](int x, int y, int, kvrtest::Lcg& g) { return (y % 3 == 1 && x == 2) ? 1e-30f : uniform(g, 1000.0f); }},
    {"an infinity, a NaN",
     [](int x, int y, int, kvrtest::Lcg& g) {
       return y == 1 && x == 1 ? INFINITY : (y == 3 && x == 0 ? NAN : uniform(g, 10.0f));
     }},
};

TEST(SumLanes, EveryTargetGivesTheX87Bits) {
  const unsigned words[] = {kvrtest::kCwDefault, kvrtest::kCwChop, kvrtest::kCwUp,
                            kvrtest::kCwDown,    kvrtest::kCwPrec53, kvrtest::kCwPrec24};
  const int widths[] = {1, 2, 7, 40, 301};
  kvrtest::for_each_target([&] {
    for (const Data& d : kData)
      for (const Case& cs : kCases)
        for (int w : widths) {
          const int h = 2 + w % 5;
          kvrtest::Lcg g{uint64_t(w) * 131 + uint64_t(cs.ch)};
          Image<Kvr32f> a(w, h, cs.ch, 12), b(w, h, cs.ch, 4, 8);
          a.fill([&](int x, int y, int c) { return c == 3 ? NAN : d.gen(x, y, c, g); });  // alpha never counts
          b.fill([&](int x, int y, int c) { return c == 3 ? NAN : d.gen(x + 1, y, c, g); });
          for (unsigned cw : words)
            for (unsigned csr : {kvrtest::kCsrDefault, kvrtest::kCsrFtzDaz | 0x2000u}) {
              kvrtest::WithCw wc(cw);
              kvrtest::WithCsr wx(csr);
              Kvr64f v[3];
              const KvrStatus st = cs.one ? cs.one(a.roi(), a.step(), {w, h}, v, kvrHintNone)
                                          : cs.two(a.roi(), a.step(), b.roi(), b.step(), {w, h}, v, kvrHintNone);
              ASSERT_EQ(st, kvrStatusOk);
              EXPECT_TRUE(wc.unchanged() && wx.unchanged());
              for (int c = 0; c < (cs.ch == 1 ? 1 : 3); ++c) {
                const volatile double want = model(cs, a, &b, c);
                EXPECT_EQ(kvrtest::bits(v[c]), kvrtest::bits(double(want)))
                    << cs.name << " " << d.name << " w " << w << " c " << c << " cw " << std::hex << cw << " mxcsr " << csr;
              }
            }
        }
  });
}

}  // namespace
