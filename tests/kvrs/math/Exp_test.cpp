// tests/kvrs/math/Exp_test.cpp: kvrsExp_*, the x87 exponential kernels and the 16-bit forms.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <thread>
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

// ---- argument checks ----------------------------------------------------------------------------
TEST(Exp, ChecksPointersThenLengthAndWritesNothing) {
  float f[2] = {1, 1}, g[2] = {7, 7};
  double d[2] = {1, 1}, h[2] = {7, 7};
  Kvr16s s[2] = {1, 1}, t[2] = {7, 7};
  EXPECT_EQ(kvrsExp_32f(nullptr, g, 2), kvrStatusNullPointer);
  EXPECT_EQ(kvrsExp_32f(f, nullptr, 2), kvrStatusNullPointer);
  EXPECT_EQ(kvrsExp_32f(nullptr, g, 0), kvrStatusNullPointer);
  EXPECT_EQ(kvrsExp_32f(f, g, 0), kvrStatusBadSize);
  EXPECT_EQ(kvrsExp_32f_I(nullptr, 2), kvrStatusNullPointer);
  EXPECT_EQ(kvrsExp_32f_I(g, -1), kvrStatusBadSize);
  EXPECT_EQ(kvrsExp_64f(d, nullptr, 2), kvrStatusNullPointer);
  EXPECT_EQ(kvrsExp_64f(d, h, 0), kvrStatusBadSize);
  EXPECT_EQ(kvrsExp_64f_I(nullptr, 1), kvrStatusNullPointer);
  EXPECT_EQ(kvrsExp_64f_I(h, 0), kvrStatusBadSize);
  EXPECT_EQ(kvrsExp_32f64f(nullptr, h, 1), kvrStatusNullPointer);
  EXPECT_EQ(kvrsExp_32f64f(f, h, 0), kvrStatusBadSize);
  EXPECT_EQ(kvrsExp_16s_Sfs(s, nullptr, 2, 0), kvrStatusNullPointer);
  EXPECT_EQ(kvrsExp_16s_Sfs(s, t, 0, 0), kvrStatusBadSize);
  EXPECT_EQ(kvrsExp_16s_ISfs(nullptr, 2, 0), kvrStatusNullPointer);
  EXPECT_EQ(kvrsExp_16s_ISfs(t, 0, 1000), kvrStatusBadSize);
  EXPECT_EQ(g[0], 7.0f);
  EXPECT_EQ(h[0], 7.0);
  EXPECT_EQ(t[0], 7);
  EXPECT_EQ(kvrsExp_16s_Sfs(s, t, 2, 1000), kvrStatusOk);  // any scale factor is valid
}

// ---- float kernel: special inputs in both the group and the leftover path --------------------------
struct F32Case {
  uint32_t in;
  uint32_t out;  // expected bits; 0xFFFFFFFF: finite, checked against the reference
};
const F32Case kF32Specials[] = {
    {0x00000000u, 0x3F800000u},  // +0
    {0x80000000u, 0x3F800000u},  // -0
    {0x00000001u, 0x3F800000u},  // smallest subnormal
    {0x322BCC77u, 0x3F800000u},  // 9.99999994e-9
    {0xB22BCC77u, 0x3F800000u},  // -9.99999994e-9
    {0x42AE3332u, 0xFFFFFFFFu},  // 87.0999908
    {0x42AE3333u, 0xFFFFFFFFu},  // 87.0999985: finite, e^x stays below the largest float
    {0x42B10000u, 0xFFFFFFFFu},  // 88.5
    {0x42B17217u, 0xFFFFFFFFu},  // 88.7228317: the largest float with a finite e^x
    {0x42B17218u, 0x7F800000u},  // 88.7228394: overflows
    {0xC2AEAC49u, 0xFFFFFFFFu},  // -87.3364944: about 1.1755e-38, normal
    {0xC2AEAC4Au, 0x00000000u},  // -87.3365021: flushes to +0
    {0x7F800000u, 0x7F800000u},  // +inf
    {0xFF800000u, 0x00000000u},  // -inf
    {0x7FC12345u, 0x7FC00000u},  // quiet NaNs keep their sign and lose the payload
    {0xFFC12345u, 0xFFC00000u},
    {0x7F800001u, 0x7FC00000u},  // signalling NaNs give a quiet NaN, not an infinity or zero
    {0xFF800001u, 0xFFC00000u},
    {0x7FA00000u, 0x7FC00000u},
};

void check_f32(uint32_t in, float got, uint32_t want, const char* path) {
  if (want == 0xFFFFFFFFu) {
    const long double ref = std::exp((long double)f32_bits(in));
    ASSERT_TRUE(std::isfinite(got)) << std::hex << in << " " << path;
    EXPECT_LE(ulps(got, ref), 1.0) << std::hex << in << " " << path;
    if (in == 0xC2AEAC49u) {
      EXPECT_GE(got, std::numeric_limits<float>::min());
    }
  } else {
    EXPECT_EQ(bits(got), want) << std::hex << in << " " << path;
  }
}

TEST(ExpKernel32f, SpecialInputsInGroupAndLeftover) {
  for (const F32Case& c : kF32Specials) {
    float x = f32_bits(c.in), y = 0;
    kvrsExp_32f_J1(&x, &y, 1);  // leftover path
    check_f32(c.in, y, c.out, "leftover");
    // Highest index of a nine-element vector of regular values: the first group's slot.
    float v[9] = {0.5f, -1.25f, 3.0f, 10.0f, -20.0f, 0.125f, 1.0f, 2.0f, 0};
    float w[9];
    v[8] = x;
    kvrsExp_32f_J1(v, w, 9);
    check_f32(c.in, w[8], c.out, "group");
  }
}

// ---- the traversal, modelled with the kernel itself as the oracle of each method --------------
// A length-4 vector of regular values is one group (slot 1 = index 3); a length-1 vector is the
// leftover method. Any vector must then decompose as: specials written at once, regular values
// taken four at a time from the top, three or fewer at the start of the walk or an unfinished
// last group by the leftover method.
template <class In, class Out, class Kern, class IsSpecial>
void model_traversal(const std::vector<In>& v, std::vector<Out>& out, Kern kern, IsSpecial special) {
  const int len = int(v.size());
  out.assign(len, Out(0));
  std::vector<int> slots;
  bool first = true;
  int i = len - 1;
  auto one = [&](int j) { kern(&v[j], &out[j], 1); };
  for (;;) {
    if (slots.empty() && first && i <= 2) {
      for (; i >= 0; --i) one(i);
      return;
    }
    if (i < 0) {
      for (int j : slots) one(j);
      return;
    }
    if (special(v[i])) {
      one(i);  // a special's result does not depend on the method
    } else {
      slots.push_back(i);
      if (slots.size() == 4) {
        In g[4] = {v[slots[3]], v[slots[2]], v[slots[1]], v[slots[0]]};
        Out r[4];
        kern(g, r, 4);
        for (int s = 0; s < 4; ++s) out[slots[s]] = r[3 - s];
        slots.clear();
        first = false;
      }
    }
    --i;
  }
}

bool special32(float x) {  // the group classification of the float kernel
  const uint32_t b = uint32_t(bits(x)), a = b & 0x7FFFFFFFu;
  return a <= 0x322BCC77u || ((b >> 31) && a >= 0x42AEAC4Au) || (!(b >> 31) && b >= 0x42B17218u);
}
bool special64(double x) {
  const uint64_t b = bits(x);
  return ((b >> 32) & 0x7FFFFFFFu) >= 0x40862E42u && !(!(b >> 63) && b <= 0x40862E42FEFA39EFull);
}
bool special46(float x) { return (uint32_t(bits(x)) & 0x7FFFFFFFu) >= 0x44317218u; }

template <class T> T pick(std::mt19937& g, bool allow_special, const std::vector<T>& specials, double range) {
  if (allow_special && g() % 4 == 0) return specials[g() % specials.size()];
  return T(std::uniform_real_distribution<double>(-range, range)(g));
}

TEST(ExpKernels, TraversalMatchesGroupsFromTheTopAndLeftovers) {
  std::mt19937 g(7);
  const std::vector<float> sp32 = {0.0f, f32_bits(0x7F800000u), -100.0f, 1e-9f, 95.0f};
  const std::vector<double> sp64 = {800.0, -800.0, f64_bits(0x7FF0000000000000ull), 1e-300};
  for (int len = 1; len <= 23; ++len)
    for (int rep = 0; rep < 40; ++rep) {
      const bool sp = rep % 2 == 1;
      std::vector<float> v(len);
      std::vector<double> d(len);
      for (int i = 0; i < len; ++i) {
        v[i] = pick(g, sp, sp32, 80.0);
        d[i] = pick(g, sp, sp64, 700.0);
      }
      std::vector<float> got(len), want;
      kvrsExp_32f_J1(v.data(), got.data(), len);
      model_traversal(v, want, kvrsExp_32f_J1, special32);
      for (int i = 0; i < len; ++i) ASSERT_EQ(bits(got[i]), bits(want[i])) << len << " " << i;
      std::vector<double> gd(len), wd;
      kvrsExp_64f_J1(d.data(), gd.data(), len);
      model_traversal(d, wd, kvrsExp_64f_J1, special64);
      for (int i = 0; i < len; ++i) ASSERT_EQ(bits(gd[i]), bits(wd[i])) << len << " " << i;
      std::vector<double> g46(len), w46;
      kvrsExp_32f_46f_J1(v.data(), g46.data(), len);
      model_traversal(v, w46, kvrsExp_32f_46f_J1, special46);
      for (int i = 0; i < len; ++i) ASSERT_EQ(bits(g46[i]), bits(w46[i])) << len << " " << i;
      // In place gives what out of place gives.
      std::vector<float> ip = v;
      kvrsExp_32f_I_J1(ip.data(), len);
      std::vector<double> ipd = d;
      kvrsExp_64f_I_J1(ipd.data(), len);
      for (int i = 0; i < len; ++i) {
        ASSERT_EQ(bits(ip[i]), bits(got[i]));
        ASSERT_EQ(bits(ipd[i]), bits(gd[i]));
      }
    }
}

// The group and leftover methods are really different: some input comes out one bit apart.
TEST(ExpKernel32f, GroupAndLeftoverCanDifferInTheLastBit) {
  std::mt19937 g(3);
  int differ = 0;
  for (int rep = 0; rep < 2000 && !differ; ++rep) {
    float v[4], w[4], one;
    for (float& x : v) x = std::uniform_real_distribution<float>(-80, 80)(g);
    kvrsExp_32f_J1(v, w, 4);
    kvrsExp_32f_J1(&v[0], &one, 1);
    differ += bits(one) != bits(w[0]);
  }
  EXPECT_GT(differ, 0);
}

// ---- accuracy against long double --------------------------------------------------------------------
TEST(ExpKernels, AccuracyAgainstLongDouble) {
  std::mt19937 g(11);
  const int n = 16384 + 3;  // groups and three leftovers
  std::vector<float> v(n), w(n);
  std::vector<double> d(n), e(n), w46(n);
  for (int i = 0; i < n; ++i) {
    v[i] = std::uniform_real_distribution<float>(-87.3f, 88.72f)(g);
    d[i] = std::uniform_real_distribution<double>(-708.3, 709.78)(g);
  }
  d[n - 1] = 709.78;   // n = 1024: the two-step scaling
  d[n - 2] = 709.44;   // also above 1023.5 ln 2
  v[n - 1] = 88.72f;
  kvrsExp_32f_J1(v.data(), w.data(), n);
  kvrsExp_64f_J1(d.data(), e.data(), n);
  kvrsExp_32f_46f_J1(v.data(), w46.data(), n);
  double worst32 = 0, worst64 = 0, worst46 = 0;
  for (int i = 0; i < n; ++i) {
    worst32 = std::max(worst32, ulps(w[i], std::exp((long double)v[i])));
    worst64 = std::max(worst64, ulps(e[i], std::exp((long double)d[i])));
    worst46 = std::max(worst46, ulps(w46[i], std::exp((long double)v[i])));
  }
  // The float method rounds its numerator to single before the division: 1.5 ulp, not 1.
  EXPECT_LE(worst32, 1.5);
  EXPECT_LE(worst64, 1.0);
  EXPECT_LE(worst46, 1.0);
}

// ---- double kernels: range edges --------------------------------------------------------------------
struct F64Case {
  uint64_t in;
  uint64_t out;  // ~0: finite, against the reference; ~1: a positive subnormal against it
};
constexpr uint64_t kFinite = ~uint64_t(0), kSubnormal = ~uint64_t(1);
const F64Case kF64Cases[] = {
    {0x0000000000000000ull, 0x3FF0000000000000ull},
    {0x8000000000000000ull, 0x3FF0000000000000ull},
    {0x0000000000000001ull, 0x3FF0000000000000ull},
    {bits(709.43), kFinite},
    {bits(709.44), kFinite},                 // above 1023.5 ln 2, still finite
    {0x40862E4200000000ull, kFinite},        // 709.7822265625
    {0x40862E42FEFA39EFull, kFinite},        // the largest double with a finite e^x
    {0x40862E42FEFA39F0ull, 0x7FF0000000000000ull},
    {bits(-708.74), kSubnormal},
    {bits(-708.75), 0},                      // below -1022.5 ln 2: flushed to +0
    {bits(-1000.0), 0},
    {0xFFF0000000000000ull, 0},
    {0x7FF0000000000000ull, 0x7FF0000000000000ull},
    {0x7FF8000000001234ull, 0x7FF8000000000000ull},
    {0xFFF8000000001234ull, 0xFFF8000000000000ull},
    {0x7FF0000000000001ull, 0x7FF8000000000000ull},  // signalling NaNs: a quiet NaN
    {0xFFF0000000000001ull, 0xFFF8000000000000ull},
};
void check_f64(uint64_t in, double got, uint64_t want, const char* path) {
  if (want == kFinite || want == kSubnormal) {
    const long double ref = std::exp((long double)f64_bits(in));
    ASSERT_TRUE(std::isfinite(got)) << std::hex << in << " " << path;
    EXPECT_LE(ulps(got, ref), 1.0) << std::hex << in << " " << path;
    if (want == kSubnormal) {
      EXPECT_TRUE(got > 0 && got < std::numeric_limits<double>::min()) << path;
    }
  } else {
    EXPECT_EQ(bits(got), want) << std::hex << in << " " << path;
  }
}
TEST(ExpKernel64f, RangeEdgesAndSpecialsInBothPaths) {
  for (const F64Case& c : kF64Cases) {
    double x = f64_bits(c.in), y = 0;
    kvrsExp_64f_J1(&x, &y, 1);
    check_f64(c.in, y, c.out, "leftover");
    double v[8] = {0.5, -1.25, 3.0, 10.0, -20.0, 0.125, 1.0, 0}, w[8];
    v[7] = x;
    kvrsExp_64f_J1(v, w, 8);
    check_f64(c.in, w[7], c.out, "group");
  }
}

struct F46Case {
  uint32_t in;
  uint64_t out;
};
const F46Case kF46Cases[] = {
    {0x00000000u, 0x3FF0000000000000ull},
    {0x44314000u, kFinite},                 // 709.0, about 8.2184e307
    {0x44316000u, kFinite},                 // 709.5: finite, no longer lost to the exponent field
    {0x44317217u, kFinite},                 // 709.782654
    {0x44317218u, 0x7FF0000000000000ull},   // 709.782715, above ln of the largest double
    {0xC4312000u, kSubnormal},              // -708.5, about 2.006e-308
    {0xC4314000u, 0},                       // -709.0
    {0x7FC00001u, 0x7FF8000000000000ull},
    {0xFFC00001u, 0xFFF8000000000000ull},
    {0x7F800001u, 0x7FF8000000000000ull},
    {0xFF800000u, 0},
};
TEST(ExpKernel32f64f, RangeEdgesAndSpecialsInBothPaths) {
  for (const F46Case& c : kF46Cases) {
    float x = f32_bits(c.in);
    double y = 0;
    kvrsExp_32f_46f_J1(&x, &y, 1);
    check_f64(bits(double(x)), y, c.out, "leftover");
    float v[8] = {0.5f, -1.25f, 3.0f, 10.0f, -20.0f, 0.125f, 1.0f, 0};
    double w[8];
    v[7] = x;
    kvrsExp_32f_46f_J1(v, w, 8);
    check_f64(bits(double(x)), w[7], c.out, "group");
  }
}

TEST(Exp, ExportedFormsGiveTheKernelResults) {
  const float v[6] = {0, 1, -1, 88, -88, 87.5f};
  float w[6], k[6], ip[6];
  ASSERT_EQ(kvrsExp_32f(v, w, 6), kvrStatusOk);
  kvrsExp_32f_J1(v, k, 6);
  std::copy(v, v + 6, ip);
  ASSERT_EQ(kvrsExp_32f_I(ip, 6), kvrStatusOk);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(bits(w[i]), bits(k[i]));
    EXPECT_EQ(bits(ip[i]), bits(k[i]));
  }
  EXPECT_EQ(w[0], 1.0f);
  EXPECT_EQ(w[4], 0.0f);  // below the normal range
  EXPECT_TRUE(std::isfinite(w[3]));
  const double d[2] = {-1000, 1000};
  double e[2], e2[2] = {-1000, 1000}, f[2];
  ASSERT_EQ(kvrsExp_64f(d, e, 2), kvrStatusOk);
  ASSERT_EQ(kvrsExp_64f_I(e2, 2), kvrStatusOk);
  EXPECT_EQ(bits(e[0]), 0u);
  EXPECT_EQ(bits(e[1]), 0x7FF0000000000000ull);
  EXPECT_EQ(bits(e2[1]), 0x7FF0000000000000ull);
  ASSERT_EQ(kvrsExp_32f64f(v, f, 2), kvrStatusOk);
  EXPECT_EQ(f[0], 1.0);
}

// ---- control word and status flags ----------------------------------------------------------------
// Each thread keeps its own word: the saved word lives in the call, not in shared storage.
TEST(ExpKernels, ThreadsWithDifferentWordsEachKeepTheirOwn) {
  float v[9];
  double d[9];
  for (int i = 0; i < 9; ++i) {
    v[i] = 0.37f * float(i) - 1.5f;
    d[i] = 3.1 * i - 12.0;
  }
  float w0[9], l0[9];
  double e0[9];
  kvrsExp_32f_J1(v, w0, 9);
  kvrsExp_64f_J1(d, e0, 9);
  kvrsLn32f_J1(w0, l0, 9);
  auto run = [&](unsigned cw, bool* ok) {
    kvrtest::set_cw(cw);
    *ok = true;
    for (int rep = 0; rep < 3000 && *ok; ++rep) {
      float w[9], l[9];
      double e[9];
      kvrsExp_32f_J1(v, w, 9);
      kvrsExp_64f_J1(d, e, 9);
      kvrsLn32f_J1(w, l, 9);
      *ok = kvrtest::get_cw() == cw;
      for (int i = 0; i < 9; ++i) *ok = *ok && bits(w[i]) == bits(w0[i]) && bits(e[i]) == bits(e0[i]) && bits(l[i]) == bits(l0[i]);
    }
  };
  bool ok1 = false, ok2 = false;
  std::thread t1(run, 0x037Fu, &ok1), t2(run, 0x0C7Fu, &ok2);
  t1.join();
  t2.join();
  EXPECT_TRUE(ok1);
  EXPECT_TRUE(ok2);
}

unsigned status_word() {
  uint16_t w;
  __asm__ __volatile__("fnstsw %0" : "=m"(w));
  return w;
}
void clear_flags() { __asm__ __volatile__("fnclex"); }
void raise_zero_divide() {  // 1 / 0 on the unit with the exception masked
  __asm__ __volatile__("fld1\n\tfldz\n\tfdivrp\n\tfstp %%st(0)" : : : "st", "st(1)");
}

TEST(ExpKernels, CallerControlWordIsBackAndDoesNotChangeResults) {
  kvrtest::for_each_target([&] {
    std::mt19937 g(5);
    const int n = 11;
    float v[n];
    double d[n];
    for (int i = 0; i < n; ++i) {
      v[i] = std::uniform_real_distribution<float>(-80, 80)(g);
      d[i] = std::uniform_real_distribution<double>(-700, 700)(g);
    }
    float w0[n];
    double e0[n], f0[n];
    kvrsExp_32f_J1(v, w0, n);
    kvrsExp_64f_J1(d, e0, n);
    kvrsExp_32f_46f_J1(v, f0, n);
    for (unsigned cw : {kvrtest::kCwDefault, 0x0C7Fu, kvrtest::kCwChop, kvrtest::kCwUp, kvrtest::kCwPrec24, 0x1372u}) {
      float w[n], wi[n];
      double e[n], f[n], ei[n];
      std::copy(v, v + n, wi);
      std::copy(d, d + n, ei);
      clear_flags();  // 0x1372 unmasks invalid, zero-divide and overflow: no stale flag may fire
      WithCw c(cw);
      kvrsExp_32f_J1(v, w, n);
      EXPECT_TRUE(c.unchanged()) << std::hex << cw;
      kvrsExp_32f_I_J1(wi, n);
      EXPECT_TRUE(c.unchanged());
      kvrsExp_64f_J1(d, e, n);
      EXPECT_TRUE(c.unchanged());
      kvrsExp_64f_I_J1(ei, n);
      EXPECT_TRUE(c.unchanged());
      kvrsExp_32f_46f_J1(v, f, n);
      EXPECT_TRUE(c.unchanged());
      kvrsExp_32f_J1(v, w, 0);
      kvrsExp_64f_J1(d, e, -1);
      kvrsExp_32f_46f_J1(v, f, 0);
      kvrsExp_32f_I_J1(wi, 0);
      kvrsExp_64f_I_J1(ei, 0);
      EXPECT_TRUE(c.unchanged()) << "len below 1";
      Kvr16s s[3] = {1, 700, -5}, t[3];
      kvrsExp_16s_Sfs(s, t, 3, 0);
      kvrsExp_16s_Sfs(s, t, 3, 40);
      EXPECT_TRUE(c.unchanged());
      for (int i = 0; i < n; ++i) {
        ASSERT_EQ(bits(w[i]), bits(w0[i])) << std::hex << cw;
        ASSERT_EQ(bits(wi[i]), bits(w0[i]));
        ASSERT_EQ(bits(e[i]), bits(e0[i]));
        ASSERT_EQ(bits(ei[i]), bits(e0[i]));
        ASSERT_EQ(bits(f[i]), bits(f0[i]));
      }
    }
  });
}

TEST(ExpKernels, StickyFlagsRaisedAndKept) {
  kvrtest::for_each_target([&] {
    const float v[5] = {1.5f, 2, 3, 4, 5};
    float w[5];
    const double d[5] = {1.5, 2, 3, 4, 5};
    double e[5];
    clear_flags();
    kvrsExp_32f_J1(v, w, 5);
    EXPECT_NE(status_word() & 0x20u, 0u) << "precision flag raised by the computation";
    clear_flags();
    kvrsExp_64f_J1(d, e, 5);
    EXPECT_NE(status_word() & 0x20u, 0u);
    clear_flags();
    raise_zero_divide();
    ASSERT_NE(status_word() & 0x04u, 0u);
    kvrsExp_32f_J1(v, w, 5);
    kvrsExp_64f_J1(d, e, 0);
    EXPECT_NE(status_word() & 0x04u, 0u) << "flags set before the call are not cleared";
    clear_flags();
  });
}

// A flag the caller's status word already holds must not hide a new one: with precision or
// zero-divide set before the call, a row whose groups give subnormal results still raises
// underflow, as the x87-only kernel does.
TEST(ExpKernels, NewFlagsRaisedBesideThoseAlreadySet) {
  kvrtest::for_each_target([&] {
    double d[16], e[16];
    for (int i = 0; i < 16; ++i) d[i] = -708.64 + i / 64.0;  // below ln 2^-1022, n = -1022
    auto preset = [](int k) {
      clear_flags();
      if (k == 1) raise_zero_divide();
      if (k == 2) {  // the precision flag, from an inexact quotient on the unit
        __asm__ __volatile__("fld1\n\tfld1\n\tfadd %%st(0), %%st(0)\n\tfadd %%st(1), %%st(0)\n\tfdivrp\n\tfstp %%st(0)"
                             : : : "st", "st(1)");
      }
    };
    for (int k = 0; k < 3; ++k) {
      preset(k);
      const unsigned before = status_word() & 0x3F;
      kvr::ownkvrsExpX87_64f(d, e, 16);
      const unsigned want = status_word() & 0x3F;
      ASSERT_NE(want & 0x10u, 0u) << "the row underflows";
      preset(k);
      ASSERT_EQ(status_word() & 0x3F, before);
      kvrsExp_64f_J1(d, e, 16);
      EXPECT_EQ(status_word() & 0x3F, want) << k;
      kvrsExp_64f_J1(d, e, 16);  // again, with every flag already set
      EXPECT_EQ(status_word() & 0x3F, want) << k;
    }
    clear_flags();
  });
}

// ---- 16-bit forms ---------------------------------------------------------------------------------
// The rule: min(32767, floor(e^x 2^-sf + 0.5)), evaluated as e^(x - sf ln 2) in long double.
// Returns -1 where the value lies too close to a half for long double to decide.
int exp16s_rule(int x, long long sf) {
  const long double L = (long double)x - (long double)sf * 0.693147180559945309417232121458176568L;
  if (L > 11) return 32767;
  if (L < -2) return 0;
  const long double v = std::exp(L) + 0.5L;
  const long double fl = std::floor(v);
  if (v - fl < 1e-12L && !(x == 0 && sf == 1)) return -1;
  return fl > 32767 ? 32767 : int(fl);
}

TEST(Exp16s, TelltaleRowsAndEdges) {
  struct Row {
    int sf;
    std::vector<Kvr16s> x, want;
  };
  const Row rows[] = {
      {0, {-32768, -1, 0, 1, 10, 11, 32767}, {0, 0, 1, 3, 22026, 32767, 32767}},
      {1, {0, 1, 2, 11, 12}, {1, 1, 4, 29937, 32767}},
      {2, {0, 1}, {0, 1}},
      {16, {10, 11, 12, 20, 21, 22}, {0, 1, 2, 7403, 20124, 32767}},
      {-16, {-13, -12, -11, -10, -1, 0}, {0, 0, 1, 3, 24109, 32767}},
      {-1, {-13, -12, -2, -1, 0, 1, 9, 10, 13}, {0, 0, 0, 1, 2, 5, 16206, 32767, 32767}},
      {17, {11, 12, 21, 22, 23}, {0, 1, 10062, 27351, 32767}},
      {-17, {-13, -12, -11, 0}, {0, 1, 2, 32767}},
      {20, {21, 22, 23}, {1258, 3419, 9293}},
      // Where e^x or 2^-sf is 0 or infinite: decided in the log domain, not NaN -> 32767.
      {1100, {710, 762, 763, 770, 32767}, {0, 1, 2, 1878, 32767}},
      {-2000, {-2000, -1387, -1386, -1380, 0}, {0, 0, 1, 542, 32767}},
      {INT_MAX, {32767, 0, -32768}, {0, 0, 0}},
      {INT_MIN, {-32768, 0, 32767}, {32767, 32767, 32767}},
  };
  for (const Row& r : rows) {
    const int n = int(r.x.size());
    std::vector<Kvr16s> out(n), ip = r.x;
    ASSERT_EQ(kvrsExp_16s_Sfs(r.x.data(), out.data(), n, r.sf), kvrStatusOk);
    ASSERT_EQ(kvrsExp_16s_ISfs(ip.data(), n, r.sf), kvrStatusOk);
    for (int i = 0; i < n; ++i) {
      EXPECT_EQ(out[i], r.want[i]) << "sf " << r.sf << " x " << r.x[i];
      EXPECT_EQ(ip[i], r.want[i]) << "sf " << r.sf << " x " << r.x[i];
    }
  }
}

// Every input at every table scale factor, at several alignments (paired and single walks).
TEST(Exp16s, TablesFollowTheRuleForEveryInput) {
  for (int sf = -16; sf <= 16; ++sf) {
    const int16_t* row = kvr::kExp16sTables[sf + 16];
    EXPECT_EQ(row[25], 0);
    kvrtest::Canary<Kvr16s> src(65536 + 1, 2), dst(65536 + 1, 0);
    for (int i = 0; i < 65536; ++i) src[i + 1] = Kvr16s(i - 32768);
    for (int off : {0, 1}) {
      ASSERT_EQ(kvrsExp_16s_Sfs(src.data() + 1, dst.data() + off, 65535 + off, sf), kvrStatusOk);
      for (int i = 0; i < 65535 + off; ++i) {
        const int x = src[i + 1];
        const int want = exp16s_rule(x, sf);
        ASSERT_EQ(dst[i + off], want) << "sf " << sf << " x " << x << " off " << off;
      }
    }
    ASSERT_TRUE(dst.intact());
    // In place, paired (4-byte aligned) and single (2 bytes off).
    for (int off : {0, 1}) {
      std::vector<Kvr16s> buf(65536 + 2);
      Kvr16s* p = reinterpret_cast<Kvr16s*>((reinterpret_cast<uintptr_t>(buf.data()) + 3) & ~uintptr_t(3)) + off;
      std::copy(src.data() + 1, src.data() + 1 + 65535, p);
      ASSERT_EQ(kvrsExp_16s_ISfs(p, 65535, sf), kvrStatusOk);
      for (int i = 0; i < 65535; ++i) ASSERT_EQ(p[i], exp16s_rule(i - 32768, sf)) << "in place, sf " << sf;
    }
  }
}

// Beyond the tables: every scale factor whose results are not all 0 or all 32767, on the inputs
// around its transition, with odd lengths at both alignments.
TEST(Exp16s, LibraryPathFollowsTheRuleOverTheWholeRange) {
  std::vector<Kvr16s> xs, a(40), b(40);
  Kvr16s* al = reinterpret_cast<Kvr16s*>((reinterpret_cast<uintptr_t>(a.data()) + 3) & ~uintptr_t(3));
  Kvr16s* bl = reinterpret_cast<Kvr16s*>((reinterpret_cast<uintptr_t>(b.data()) + 3) & ~uintptr_t(3));
  long checked = 0;
  for (long long sf = -47300; sf <= 47300; ++sf) {
    if (sf >= -16 && sf <= 16) continue;
    const long double c = (long double)sf * 0.6931471805599453L;
    const long lo = std::lround(double(c)) - 3, hi = lo + 17;
    xs.clear();
    for (long x = lo; x <= hi; ++x)
      if (x >= -32768 && x <= 32767) xs.push_back(Kvr16s(x));
    if (xs.empty()) continue;
    const int n = int(xs.size());
    for (int mis = 0; mis < 2; ++mis) {
      Kvr16s* s = al + 16;
      Kvr16s* d = bl + mis;
      std::copy(xs.begin(), xs.end(), s);
      ASSERT_EQ(kvrsExp_16s_Sfs(s, d, n, int(sf)), kvrStatusOk);
      for (int i = 0; i < n; ++i) {
        const int want = exp16s_rule(xs[i], sf);
        if (want < 0) continue;
        ASSERT_EQ(d[i], want) << "sf " << sf << " x " << xs[i];
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 1000000);
}

}  // namespace

namespace {
// ---- the two flavours give the same bits ------------------------------------------------------------
// A hash of the kernels' results over fixed inputs; the constants were taken from one flavour and
// must hold on the other.
TEST(ExpKernels, SameBitsOnBothFlavours) {
  Lcg g{42};
  const int n = 4099;
  std::vector<float> f(n), fo(n);
  std::vector<double> d(n), dout(n), d46(n);
  for (int i = 0; i < n; ++i) {
    // Built from integers by exact operations only (the i386 compiler keeps excess precision
    // in ordinary float arithmetic).
    f[i] = std::ldexp(float(int32_t(g.next()) >> 8), -16);
    const int64_t m = int64_t((uint64_t(g.next()) << 32) | g.next()) >> 11;
    d[i] = std::ldexp(double(m), -42);
  }
  kvrsExp_32f_J1(f.data(), fo.data(), n);
  kvrsExp_64f_J1(d.data(), dout.data(), n);
  kvrsExp_32f_46f_J1(f.data(), d46.data(), n);
  EXPECT_EQ(fnv(fo), 18059353912597894996ull);
  EXPECT_EQ(fnv(dout), 1171090075934252165ull);
  EXPECT_EQ(fnv(d46), 7791933782722657731ull);
}
}  // namespace

#if defined(__x86_64__)
namespace {
// ---- the methods, bit for bit -------------------------------------------------------------------------
// Plain double arithmetic (SSE on x86_64) rounds every operation to a 53-bit significand, as the
// kernels' unit does under its word, so it models the group method and the double leftover
// method exactly for results in the normal range. (The float leftover uses the unit's own 2^x
// instruction, which has no such model; its accuracy is tested above.)
double pow2d(int n) { return std::ldexp(1.0, n); }
const double kL2E = f64_bits(0x3FF71547652B82FEull), kLn2 = f64_bits(0x3FE62E42FEFA39EFull);
const double kLn2Hi = f64_bits(0x3FE62E42FEE00000ull), kLn2Lo = f64_bits(0x3DEA39EF35793C76ull);
const double kP[5] = {f64_bits(0x3FC555555555553Eull), f64_bits(0xBF66C16C16BEBD93ull),
                      f64_bits(0x3F11566AAF25DE2Cull), f64_bits(0xBEBBBD41C5D26BF1ull),
                      f64_bits(0x3E66376972BEA4D0ull)};
double nearest_int(double t) {  // t + 2^52 - 2^52 with the sign of t
  const double M = std::signbit(t) ? -0x1p52 : 0x1p52;
  volatile double s = t + M;
  return s - M;
}

// x[0] is slot 1 (the highest index of the group).
void model_exp32_group(const float* x, float* out) {
  double N[4], D[4];
  int n[4];
  for (int s = 0; s < 4; ++s) {
    const double X = x[s];
    const double nn = nearest_int(X * kL2E);
    double r = X - nn * kLn2;
    if (s == 1 || s == 2) r = double(float(r));
    const double a = r * r + 10.0;
    const double u = r * (a + 50.0);
    const double a12 = a * 12.0;
    N[s] = double(float(u + a12));
    D[s] = a12 - u;
    n[s] = int(nn);
  }
  const double d21 = D[1] * D[0], d34 = D[2] * D[3];
  const double R = 1.0 / (d21 * d34);
  const double inv[4] = {D[1] * (d34 * R), D[0] * (d34 * R), D[3] * (d21 * R), D[2] * (d21 * R)};
  for (int s = 0; s < 4; ++s) out[s] = float((inv[s] * N[s]) * pow2d(n[s]));
}
struct Red64 {
  double r, hi, lo, c;
  int n;
};
Red64 model_reduce(double X) {
  Red64 v;
  const double nn = nearest_int(X * kL2E);
  v.hi = X - nn * kLn2Hi;
  v.lo = nn * kLn2Lo;
  v.r = v.hi - v.lo;
  const double z = v.r * v.r;
  v.c = v.r - z * (kP[0] + z * (kP[1] + z * (kP[2] + z * (kP[3] + z * kP[4]))));
  v.n = int(nn);
  return v;
}
double model_finish(const Red64& v, double q) {
  const double y = 1.0 - ((v.lo - q) - v.hi);
  if (v.n <= -1023) return 0.0;
  if (v.n > 1023) return (y * pow2d(1023)) * pow2d(v.n - 1023);
  return y * pow2d(v.n);
}
double model_exp64_one(double X) {
  const Red64 v = model_reduce(X);
  return model_finish(v, (v.r * v.c) / (2.0 - v.c));
}
void model_exp64_group(const double* X, double* out) {
  Red64 v[4];
  double E[4];
  for (int s = 0; s < 4; ++s) {
    v[s] = model_reduce(X[s]);
    E[s] = 2.0 - v[s].c;
  }
  const double e21 = E[1] * E[0], e34 = E[2] * E[3];
  const double R = 1.0 / (e21 * e34);
  const double inv[4] = {(E[1] * R) * e34, (E[0] * R) * e34, (E[3] * R) * e21, (E[2] * R) * e21};
  for (int s = 0; s < 4; ++s) out[s] = model_finish(v[s], (inv[s] * v[s].c) * v[s].r);
}

TEST(ExpKernels, GroupAndDoubleLeftoverMethodsBitForBit) {
  std::mt19937 g(21);
  for (int rep = 0; rep < 20000; ++rep) {
    float f[4], fo[4], fm[4];
    double d[4], dout[4], dm[4], d46[4], m46[4];
    for (int i = 0; i < 4; ++i) {
      f[i] = std::uniform_real_distribution<float>(-87.3f, 88.72f)(g);
      d[i] = std::uniform_real_distribution<double>(-708.3, 709.78)(g);
    }
    if (rep % 5 == 0) f[rep % 4] = std::uniform_real_distribution<float>(-0.01f, 0.01f)(g);
    kvrsExp_32f_J1(f, fo, 4);  // a length-4 vector of regular values is one group
    const float fs[4] = {f[3], f[2], f[1], f[0]};
    model_exp32_group(fs, fm);
    for (int i = 0; i < 4; ++i) {
      if (std::fabs(f[i]) <= 1e-8f) continue;  // classified as special
      ASSERT_EQ(bits(fo[i]), bits(fm[3 - i])) << f[i] << " slot " << 4 - i;
    }
    kvrsExp_64f_J1(d, dout, 4);
    const double ds[4] = {d[3], d[2], d[1], d[0]};
    model_exp64_group(ds, dm);
    for (int i = 0; i < 4; ++i) ASSERT_EQ(bits(dout[i]), bits(dm[3 - i])) << d[i];
    kvrsExp_32f_46f_J1(f, d46, 4);
    const double fd[4] = {f[3], f[2], f[1], f[0]};
    model_exp64_group(fd, m46);
    for (int i = 0; i < 4; ++i) ASSERT_EQ(bits(d46[i]), bits(m46[3 - i])) << f[i];
    double one;
    kvrsExp_64f_J1(&d[0], &one, 1);
    ASSERT_EQ(bits(one), bits(model_exp64_one(d[0]))) << d[0];
  }
}
}  // namespace
#endif

namespace {
// The float kernel with its groups on SSE2 doubles (x86_64) against the same kernel with every
// group on the x87 unit: the same bits and the same sticky x87 flags, for inputs that mix
// regular values with specials (which shift the groups), at every length 0..80 and offset, in
// place too, under caller words of every rounding and precision and a caller MXCSR with
// flush-to-zero and denormals-are-zero set.
using kvrtest::x87_flags;
TEST(ExpKernels, FloatGroupsGiveTheX87BitsAndFlagsOnEveryPath) {
  kvrtest::for_each_target([&] {
    const uint32_t specials[] = {0x00000000, 0x80000000, 0x7F800000, 0xFF800000, 0x7FC00000, 0xFF800001,
                                 0x42B17218, 0x42B17217, 0xC2AEAC4A, 0xC2AEAC49, 0x322BCC77, 0x322BCC78,
                                 0x00000001, 0x3F317218, 0xBF317218, 0x42B00000};
    // One special in five shifts the groups often; one in 37 lets most form from blocks of four,
    // eight and sixteen.
    for (const uint32_t every : {5u, 37u}) {
      std::mt19937 g(77);
      std::vector<float> in(96);
      for (size_t i = 0; i < in.size(); ++i) {
        const uint32_t r = g();
        if (r % every == 0) {
          uint32_t b = specials[(r >> 8) % 16];
          std::memcpy(&in[i], &b, 4);
        } else {
          in[i] = std::uniform_real_distribution<float>(-88.7f, 88.7f)(g);
        }
      }
      for (unsigned cw : {kvrtest::kCwDefault, kvrtest::kCwChop, kvrtest::kCwPrec24})
        for (unsigned csr : {kvrtest::kCsrDefault, kvrtest::kCsrFtzDaz}) {
          kvrtest::WithCsr c(csr);
          WithCw w(cw);
          for (int len = 0; len <= 80; ++len)
            for (int off = 0; off < 4; ++off) {
              std::vector<float> got(84, 0.0f), want(84, 0.0f), ip(in.begin() + off, in.begin() + off + 84);
              clear_flags();
              kvrsExp_32f_J1(in.data() + off, got.data(), len);
              const unsigned fGot = x87_flags();
              clear_flags();
              kvr::ownkvrsExpX87_32f(in.data() + off, want.data(), len);
              const unsigned fWant = x87_flags();
              kvrsExp_32f_I_J1(ip.data(), len);
              clear_flags();
              for (int i = 0; i < len; ++i) {
                ASSERT_EQ(bits(got[size_t(i)]), bits(want[size_t(i)])) << "len " << len << " off " << off << " i " << i;
                ASSERT_EQ(bits(ip[size_t(i)]), bits(want[size_t(i)])) << "in place, len " << len << " i " << i;
              }
              ASSERT_EQ(fGot, fWant) << "len " << len << " off " << off;
            }
          ASSERT_TRUE(w.unchanged());
          ASSERT_TRUE(c.unchanged());
        }
    }
  });
}
}  // namespace

namespace {
// The double kernels (64f and 32f to 64f) with their groups on SSE2 doubles against their
// x87-only forms: inputs across the whole finite range with subnormal results near the bottom,
// tiny inputs (whose groups stay on the unit), specials that shift the groups, lengths 0..40
// at every offset, and the same sticky flags. Sparse specials (one in 29) let most groups form
// from blocks of four and eight, with 2^n out of the normal range inside a block; lengths run
// to 80 there.
TEST(ExpKernels, DoubleGroupsGiveTheX87BitsAndFlagsOnEveryPath) {
  kvrtest::for_each_target([&] {
    const double edge[] = {0.0, -0.0, 1e-300, -1e-200, 3e-151, 709.782712893384, 709.79, -708.3, -744.4, -745.2,
                           -720.0, 1e-10, INFINITY, -INFINITY, NAN, 0.5};
    for (const int every : {4, 29}) {
      std::mt19937_64 g(78);
      const int maxLen = every == 4 ? 40 : 80;
      std::vector<double> in(size_t(maxLen) + 8);
      std::vector<float> inf(size_t(maxLen) + 8);
      for (size_t i = 0; i < in.size(); ++i) {
        const uint64_t r = g();
        in[i] = (r % every == 0) ? edge[(r >> 8) % 16] : std::uniform_real_distribution<double>(-745.0, 709.7)(g);
        inf[i] = (r % every == 0) ? float(edge[(r >> 8) % 16]) : std::uniform_real_distribution<float>(-745.0f, 709.7f)(g);
      }
      for (unsigned cw : {kvrtest::kCwDefault, kvrtest::kCwChop})
        for (int len = 0; len <= maxLen; ++len)
          for (int off = 0; off < 4; ++off) {
            WithCw w(cw);
            std::vector<double> got(size_t(maxLen) + 4), want(got.size()), got46(got.size()), want46(got.size());
            clear_flags();
            kvrsExp_64f_J1(in.data() + off, got.data(), len);
            const unsigned f64Got = x87_flags();
            clear_flags();
            kvr::ownkvrsExpX87_64f(in.data() + off, want.data(), len);
            const unsigned f64Want = x87_flags();
            clear_flags();
            kvrsExp_32f_46f_J1(inf.data() + off, got46.data(), len);
            const unsigned f46Got = x87_flags();
            clear_flags();
            kvr::ownkvrsExpX87_32f64f(inf.data() + off, want46.data(), len);
            const unsigned f46Want = x87_flags();
            clear_flags();
            for (int i = 0; i < len; ++i) {
              ASSERT_EQ(bits(got[size_t(i)]), bits(want[size_t(i)])) << in[size_t(off + i)] << " len " << len;
              ASSERT_EQ(bits(got46[size_t(i)]), bits(want46[size_t(i)])) << inf[size_t(off + i)] << " len " << len;
            }
            ASSERT_EQ(f64Got, f64Want) << "len " << len << " off " << off;
            ASSERT_EQ(f46Got, f46Want) << "len " << len << " off " << off;
          }
    }
  });
}

// One special at each position of a 40-element row of regular values (and two, 16 apart):
// the blocks of sixteen, eight and four around it must fall back to the element scan exactly
// where the scan forms other groups. Each kernel against its x87-only form, bits and flags.
TEST(ExpKernels, SpecialAtEveryPositionOfABlock) {
  kvrtest::for_each_target([&] {
    const float f32[] = {0.0f, NAN, INFINITY, -INFINITY, 1e-9f, 89.0f, -88.0f, 1e-30f};
    kvrtest::special_at_every_position<float, float>(kvrsExp_32f_J1, kvr::ownkvrsExpX87_32f, f32, 8, -80.0, 80.0, 99);
    const double f64[] = {0.0, NAN, INFINITY, -INFINITY, 1e-200, 710.0, -746.0, -709.5};
    kvrtest::special_at_every_position<double, double>(kvrsExp_64f_J1, kvr::ownkvrsExpX87_64f, f64, 8, -700.0, 700.0, 99);
    const float f46[] = {0.0f, NAN, INFINITY, -INFINITY, 1e-30f, 710.0f, -746.0f, -709.5f};
    kvrtest::special_at_every_position<float, double>(kvrsExp_32f_46f_J1, kvr::ownkvrsExpX87_32f64f, f46, 8, -700.0, 700.0, 99);
  });
}

// Float and double rows at odd byte offsets (an image row of an odd step) give the bits of
// aligned rows, in and out of place; a row of several 64-element blocks as well.
TEST(ExpRows, FloatingAtAnyByteOffset) {
  kvrtest::for_each_target([&] {
    using R = const kvrtest::Rows&;
    const kvrtest::RowCase cases[] = {
        {"Exp_32f", {4}, 4, [](R r, int n, int) { return kvrsExp_32f((const Kvr32f*)r.src[0], (Kvr32f*)r.dst, n); }},
        {"Exp_32f_I", {4}, 4, [](R r, int n, int) { return kvrsExp_32f_I((Kvr32f*)r.dst, n); }},
        {"Exp_64f", {8}, 8, [](R r, int n, int) { return kvrsExp_64f((const Kvr64f*)r.src[0], (Kvr64f*)r.dst, n); }},
        {"Exp_32f64f", {4}, 8, [](R r, int n, int) { return kvrsExp_32f64f((const Kvr32f*)r.src[0], (Kvr64f*)r.dst, n); }},
    };
    kvrtest::same_bits_at_offsets(cases, {0});
    std::vector<double> x(150), want(150), got(150);
    for (size_t i = 0; i < x.size(); ++i) x[i] = double(i) / 7.0 - 10.0;
    std::vector<unsigned char> in(x.size() * 8 + 3), out(x.size() * 8 + 3);
    std::memcpy(in.data() + 3, x.data(), x.size() * 8);
    ASSERT_EQ(kvrsExp_64f(x.data(), want.data(), int(x.size())), kvrStatusOk);
    ASSERT_EQ(kvrsExp_64f((const Kvr64f*)(in.data() + 3), (Kvr64f*)(out.data() + 3), int(x.size())), kvrStatusOk);
    std::memcpy(got.data(), out.data() + 3, x.size() * 8);
    EXPECT_EQ(std::memcmp(got.data(), want.data(), x.size() * 8), 0);
  });
}

// Rows at odd byte offsets give the bits of aligned rows, in and out of place, for the table
// and the unit's scale factors.
TEST(ExpRows, SixteenBitAtAnyByteOffset) {
  using R = const kvrtest::Rows&;
  const kvrtest::RowCase cases[] = {
      {"Exp_16s_Sfs", {2}, 2, [](R r, int n, int sf) { return kvrsExp_16s_Sfs((const Kvr16s*)r.src[0], (Kvr16s*)r.dst, n, sf); }},
      {"Exp_16s_ISfs", {2}, 2, [](R r, int n, int sf) { return kvrsExp_16s_ISfs((Kvr16s*)r.dst, n, sf); }},
  };
  kvrtest::same_bits_at_offsets(cases, {-20, -3, 0, 4, 20});
}

}  // namespace

namespace {
// Long rows of regular elements, where the wide lanes take blocks of 32: every target against
// the x87-only kernels, bits and sticky flags, over the whole regular range (results from the
// smallest normals to the largest finite values, and subnormal double results), at every start
// offset of a block and with a special every 200 elements to shift the blocks.
TEST(ExpKernels, LongRegularRowsOnEveryTarget) {
  std::mt19937 g(2024);
  std::vector<float> f(4096 + 8);
  std::vector<double> d(f.size());
  for (size_t i = 0; i < f.size(); ++i) {
    f[i] = std::uniform_real_distribution<float>(-87.3f, 88.7f)(g);
    d[i] = std::uniform_real_distribution<double>(-745.0, 709.7)(g);
    if (i % 200 == 199) f[i] = 0.0f, d[i] = 1e-300;
  }
  kvrtest::for_each_target([&] {
    for (int off : {0, 1, 3, 7}) {
      const int len = int(f.size()) - 8 + (off & 1);
      std::vector<float> gf(f.size()), wf(f.size());
      std::vector<double> gd(d.size()), wd(d.size());
      clear_flags();
      kvrsExp_32f_J1(f.data() + off, gf.data(), len);
      const unsigned f32Got = x87_flags();
      clear_flags();
      kvr::ownkvrsExpX87_32f(f.data() + off, wf.data(), len);
      const unsigned f32Want = x87_flags();
      clear_flags();
      kvrsExp_64f_J1(d.data() + off, gd.data(), len);
      const unsigned f64Got = x87_flags();
      clear_flags();
      kvr::ownkvrsExpX87_64f(d.data() + off, wd.data(), len);
      const unsigned f64Want = x87_flags();
      clear_flags();
      for (int i = 0; i < len; ++i) {
        ASSERT_EQ(bits(gf[size_t(i)]), bits(wf[size_t(i)])) << "32f off " << off << " i " << i;
        ASSERT_EQ(bits(gd[size_t(i)]), bits(wd[size_t(i)])) << "64f off " << off << " i " << i;
      }
      EXPECT_EQ(f32Got, f32Want) << off;
      EXPECT_EQ(f64Got, f64Want) << off;
    }
  });
}
}  // namespace
