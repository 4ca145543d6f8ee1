// tests/kvri/stats/Norm_test.cpp: kvriNorm_* and kvriNormDiff_* (kvri/stats/Norm.cpp,
// NormDiff.cpp and the packed terms of kvri/stats/norms.h).
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "kvri.h"
#include "kvri/stats/norms.h"
#include "support/fpu.h"
#include "support/image.h"
#include "support/same_bits.h"

using kvrtest::Image;

namespace {

static_assert(LDBL_MANT_DIG == 64, "the models use x87 extended precision");

enum Kind { Inf, L1, L2 };
// Every norm and norm of differences through one signature: (a, as, b, bs, roi, out); the
// one-image norms ignore b. 32f L1/L2 get their hint from g_hint.
int g_hint = kvrHintNone;
template <class T> using Fn = KvrStatus (*)(const T*, int, const T*, int, KvriSize, Kvr64f*);
template <class T> struct Case {
  const char* name;
  Fn<T> fn;
  Kind kind;
  bool diff;
  int ch, used;
};
template <class T, KvrStatus (*F)(const T*, int, KvriSize, Kvr64f*)> KvrStatus one(const T* a, int as, const T*, int, KvriSize r, Kvr64f* v) {
  return F(a, as, r, v);
}
template <KvrStatus (*F)(const Kvr32f*, int, KvriSize, Kvr64f*, KvrHint)>
KvrStatus one_h(const Kvr32f* a, int as, const Kvr32f*, int, KvriSize r, Kvr64f* v) {
  return F(a, as, r, v, g_hint);
}
template <KvrStatus (*F)(const Kvr32f*, int, const Kvr32f*, int, KvriSize, Kvr64f*, KvrHint)>
KvrStatus two_h(const Kvr32f* a, int as, const Kvr32f* b, int bs, KvriSize r, Kvr64f* v) {
  return F(a, as, b, bs, r, v, g_hint);
}
#define N1(k, t, T, l, ch, used) {"Norm_" #k "_" #t "_" #l, one<T, kvriNorm_##k##_##t##_##l>, k, false, ch, used}
#define D1(k, t, l, ch, used) {"NormDiff_" #k "_" #t "_" #l, kvriNormDiff_##k##_##t##_##l, k, true, ch, used}
#define INT_CASES(t, T)                                                                                                  \
  N1(Inf, t, T, C1R, 1, 1), N1(Inf, t, T, C3R, 3, 3), N1(Inf, t, T, AC4R, 4, 3), N1(L1, t, T, C1R, 1, 1),                \
      N1(L1, t, T, C3R, 3, 3), N1(L1, t, T, AC4R, 4, 3), N1(L2, t, T, C1R, 1, 1), N1(L2, t, T, C3R, 3, 3),               \
      N1(L2, t, T, AC4R, 4, 3), D1(Inf, t, C1R, 1, 1), D1(Inf, t, C3R, 3, 3), D1(Inf, t, AC4R, 4, 3), D1(L1, t, C1R, 1, 1), \
      D1(L1, t, C3R, 3, 3), D1(L1, t, AC4R, 4, 3), D1(L2, t, C1R, 1, 1), D1(L2, t, C3R, 3, 3), D1(L2, t, AC4R, 4, 3)
const Case<Kvr8u> k8u[] = {INT_CASES(8u, Kvr8u)};
const Case<Kvr16s> k16s[] = {INT_CASES(16s, Kvr16s)};
#define NH(k, l, ch, used) {"Norm_" #k "_32f_" #l, one_h<kvriNorm_##k##_32f_##l>, k, false, ch, used}
#define DH(k, l, ch, used) {"NormDiff_" #k "_32f_" #l, two_h<kvriNormDiff_##k##_32f_##l>, k, true, ch, used}
const Case<Kvr32f> k32f[] = {
    N1(Inf, 32f, Kvr32f, C1R, 1, 1), N1(Inf, 32f, Kvr32f, C3R, 3, 3), N1(Inf, 32f, Kvr32f, AC4R, 4, 3),
    NH(L1, C1R, 1, 1),               NH(L1, C3R, 3, 3),               NH(L1, AC4R, 4, 3),
    NH(L2, C1R, 1, 1),               NH(L2, C3R, 3, 3),               NH(L2, AC4R, 4, 3),
    D1(Inf, 32f, C1R, 1, 1),         D1(Inf, 32f, C3R, 3, 3),         D1(Inf, 32f, AC4R, 4, 3),
    DH(L1, C1R, 1, 1),               DH(L1, C3R, 3, 3),               DH(L1, AC4R, 4, 3),
    DH(L2, C1R, 1, 1),               DH(L2, C3R, 3, 3),               DH(L2, AC4R, 4, 3)};

// ---- integer models -----------------------------------------------------------------------------
// The exact total of one channel, then the specified roundings: Inf and L1 convert it; L2 takes
// the root of the total rounded to double (8u, 16s C1) or of the exact total (16s C3/AC4); 8u
// wider than 32768 pixels: the root of the sum of the squared strip norms.
template <class T> uint64_t total(const Case<T>& cs, const Image<T>& a, const Image<T>& b, int x0, int w, int h, int c) {
  uint64_t t = 0;
  for (int y = 0; y < h; ++y)
    for (int x = x0; x < x0 + w; ++x) {
      const int64_t d = int64_t(a.get(x, y, c)) - (cs.diff ? int64_t(b.get(x, y, c)) : 0);
      const uint64_t m = uint64_t(d < 0 ? -d : d);
      if (cs.kind == Inf) t = m > t ? m : t;
      else t += cs.kind == L1 ? m : m * m;
    }
  return t;
}
template <class T> double model(const Case<T>& cs, const Image<T>& a, const Image<T>& b, int w, int h, int c) {
  if (cs.kind != L2) return double(total(cs, a, b, 0, w, h, c));
  if (sizeof(T) == 2 && cs.ch != 1) return double(sqrtl((long double)total(cs, a, b, 0, w, h, c)));
  if (sizeof(T) == 1 && w > 32768) {
    volatile double acc = 0.0;
    for (int x = 0; x < w; x += 32768) {
      const double s = double(sqrtl((long double)double(total(cs, a, b, x, std::min(32768, w - x), h, c))));
      acc = double((long double)s * s + acc);
    }
    return double(sqrtl((long double)acc));
  }
  return double(sqrtl((long double)double(total(cs, a, b, 0, w, h, c))));
}

// Widths 1 to 20 and beyond the packed steps at every offset mod 8 (and abutting a guard page),
// type extremes in the data, alpha at the extremes (it must not count).
template <class T, size_t K> void integers_match(const Case<T> (&cases)[K]) {
  for (const Case<T>& cs : cases)
    for (int w : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 33, 70})
      for (int al = -1; al < 8; ++al) {
        const int h = 1 + (w + al + 1) % 3;
        Image<T> a(w, h, cs.ch, (al & 1) * int(sizeof(T)), al < 0 ? kvrtest::kAbut : al);
        Image<T> b(w, h, cs.ch, 2 * int(sizeof(T)), al < 0 ? kvrtest::kAbut : 7 - al);
        a.fill([&](int x, int y, int c) { return c == 3 ? T(-1) : kvrtest::spread<T>(x, y, c, w + 31 * al); });
        b.fill([&](int x, int y, int c) { return c == 3 ? T(0) : kvrtest::spread<T>(x, y, c, w * 7 + al + 5); });
        Kvr64f v[3];
        ASSERT_EQ(cs.fn(a.roi(), a.step(), b.roi(), b.step(), {w, h}, v), kvrStatusOk) << cs.name;
        for (int c = 0; c < cs.used; ++c)
          ASSERT_EQ(kvrtest::bits(v[c]), kvrtest::bits(model(cs, a, b, w, h, c))) << cs.name << " w " << w << " al " << al << " c " << c << " got " << v[c];
        ASSERT_TRUE(a.unchanged() && b.unchanged());
      }
}
TEST(Norm, IntegersMatchTheModel8u) { integers_match(k8u); }
TEST(Norm, IntegersMatchTheModel16s) { integers_match(k16s); }

// Exactness at the sizes the partial sums must survive. Constant images with overlapping rows
// (a step of one pixel) keep millions of pixels in kilobytes.
TEST(Norm, ExactAtTheLimits) {
  const Kvr16s m = -32768;
  Kvr64f v[3];
  ASSERT_EQ(kvriNorm_Inf_16s_C1R(&m, 2, {1, 1}, v), kvrStatusOk);
  EXPECT_EQ(v[0], 32768.0);
  ASSERT_EQ(kvriNorm_L1_16s_C1R(&m, 2, {1, 1}, v), kvrStatusOk);
  EXPECT_EQ(v[0], 32768.0);
  ASSERT_EQ(kvriNorm_L2_16s_C1R(&m, 2, {1, 1}, v), kvrStatusOk);
  EXPECT_EQ(v[0], 32768.0);
  const std::vector<Kvr16s> row(8, -32768);
  ASSERT_EQ(kvriNorm_L2_16s_C1R(row.data(), 16, {8, 1}, v), kvrStatusOk);
  EXPECT_EQ(v[0], std::sqrt(8589934592.0));
  // Pixel counts at and past each whole-ROI limit (8u L1 16843009, 8u L2 66051, 16s L1 65535 and
  // 32768) and beyond 2^32 - 1 in total. kind: 0 L1 8u, 1 L2 8u, 2 L1 16s, 3 L1 diff 8u,
  // 4 L2 diff 8u, 5 L1 diff 16s.
  struct Row { int kind, ch, w, h; double want; };
  const Row rows[] = {
      {0, 1, 4097, 4112, 255.0 * 4097 * 4112}, {0, 3, 4097, 4112, 255.0 * 4097 * 4112}, {0, 1, 4103, 4105, 255.0 * 4103 * 4105},
      {1, 1, 257, 257, 0}, {1, 3, 22017, 3, 0}, {1, 1, 32768, 3, 0},  // L2: the root of 65025 n
      {2, 3, 256, 256, 2147483648.0}, {2, 4, 181, 181, 32768.0 * 181 * 181}, {2, 1, 70000, 2, 32768.0 * 140000},
      {3, 1, 4097, 4112, 255.0 * 4097 * 4112}, {3, 4, 16843009, 1, 255.0 * 16843009}, {3, 1, 16843010, 1, 255.0 * 16843010},
      {4, 1, 22017, 3, 0}, {4, 1, 16513, 4, 0}, {4, 3, 32768, 3, 0}, {5, 3, 32768, 1, 65535.0 * 32768}, {5, 4, 32769, 1, 65535.0 * 32769},
      {5, 1, 40000, 3, 65535.0 * 120000},
  };
  for (const Row& r : rows) {
    const size_t n = size_t(r.w + r.h) * size_t(r.ch) + 8;
    std::vector<Kvr8u> a8(n, 255), b8(n, 0);
    std::vector<Kvr16s> a16(n, -32768), b16(n, 32767);
    const int s8 = r.ch, s16 = 2 * r.ch;
    const KvriSize roi{r.w, r.h};
    KvrStatus st = -1;
    auto pick8 = [&](auto c1, auto c3, auto c4) { return r.ch == 1 ? c1 : r.ch == 3 ? c3 : c4; };
    switch (r.kind) {
      case 0: st = pick8(kvriNorm_L1_8u_C1R, kvriNorm_L1_8u_C3R, kvriNorm_L1_8u_AC4R)(a8.data(), s8, roi, v); break;
      case 1: st = pick8(kvriNorm_L2_8u_C1R, kvriNorm_L2_8u_C3R, kvriNorm_L2_8u_AC4R)(a8.data(), s8, roi, v); break;
      case 2: st = pick8(kvriNorm_L1_16s_C1R, kvriNorm_L1_16s_C3R, kvriNorm_L1_16s_AC4R)(a16.data(), s16, roi, v); break;
      case 3: st = pick8(kvriNormDiff_L1_8u_C1R, kvriNormDiff_L1_8u_C3R, kvriNormDiff_L1_8u_AC4R)(a8.data(), s8, b8.data(), s8, roi, v); break;
      case 4: st = pick8(kvriNormDiff_L2_8u_C1R, kvriNormDiff_L2_8u_C3R, kvriNormDiff_L2_8u_AC4R)(a8.data(), s8, b8.data(), s8, roi, v); break;
      default: st = pick8(kvriNormDiff_L1_16s_C1R, kvriNormDiff_L1_16s_C3R, kvriNormDiff_L1_16s_AC4R)(a16.data(), s16, b16.data(), s16, roi, v); break;
    }
    ASSERT_EQ(st, kvrStatusOk);
    const double n2 = double(r.w) * r.h;
    const double want = (r.kind == 1 || r.kind == 4) ? double(sqrtl((long double)(65025.0 * n2))) : r.want;
    for (int c = 0; c < (r.ch == 1 ? 1 : 3); ++c) EXPECT_EQ(v[c], want) << "kind " << r.kind << " ch " << r.ch << " " << r.w << " x " << r.h;
  }
}

// 8u L2 at widths 32768, 32769 and 65536: one strip, a strip and a column, two strips; the
// root of the sum of the squared, rounded strip norms, in C1 and C3, for norms and norms of
// differences.
TEST(Norm, WideEightBitL2GoesByStrips) {
  for (int w : {32768, 32769, 65536, 65537})
    for (int ch : {1, 3}) {
      Image<Kvr8u> a(w, 2, ch), b(w, 2, ch);
      a.fill([](int x, int y, int c) { return Kvr8u((x * 37 + y * 11 + c * 5) % 251); });
      b.fill([](int x, int y, int c) { return Kvr8u((x * 13 + y * 7 + c) % 241); });
      for (const Case<Kvr8u>& cs : k8u) {
        if (cs.kind != L2 || cs.ch != ch) continue;
        Kvr64f v[3];
        ASSERT_EQ(cs.fn(a.roi(), a.step(), b.roi(), b.step(), {w, 2}, v), kvrStatusOk);
        for (int c = 0; c < ch; ++c) EXPECT_EQ(kvrtest::bits(v[c]), kvrtest::bits(model(cs, a, b, w, 2, c))) << cs.name << " w " << w;
      }
    }
}

// Totals above 2^53 become doubles under the caller's rounding: the 16s one-channel L2 of
// differences (odd squares 65535^2, over two million pixels) under round-up and to nearest.
TEST(Norm, LargeTotalsFollowTheCallersRounding) {
  const int w = 1025, h = 2049;
  std::vector<Kvr16s> a(size_t(w + h) + 4, -32768), b(size_t(w + h) + 4, 32767);
  const uint64_t sum = uint64_t(w) * h * 4294836225ull;  // odd, above 2^53
  for (unsigned cwv : {kvrtest::kCwDefault, kvrtest::kCwUp}) {
    kvrtest::WithCw cw(cwv);
    Kvr64f v1, v3[3];
    ASSERT_EQ(kvriNormDiff_L2_16s_C1R(a.data(), 2, b.data(), 2, {w, h}, &v1), kvrStatusOk);
    volatile long double ls = (long double)sum;   // exact
    volatile double ds = double(ls);              // x87 store: the caller's rounding
    volatile double want = double(sqrtl((long double)ds));
    EXPECT_EQ(kvrtest::bits(v1), kvrtest::bits(double(want))) << std::hex << cwv;
    std::vector<Kvr16s> a3(3 * size_t(w + h) + 8, -32768), b3(3 * size_t(w + h) + 8, 32767);
    ASSERT_EQ(kvriNormDiff_L2_16s_C3R(a3.data(), 6, b3.data(), 6, {w, h}, v3), kvrStatusOk);
    volatile double want3 = double(sqrtl((long double)sum));  // the root of the exact total
    EXPECT_EQ(kvrtest::bits(v3[1]), kvrtest::bits(double(want3))) << std::hex << cwv;
    EXPECT_TRUE(cw.unchanged());
  }
}

// Totals of 2^63 and more (16s squared differences over 2^31 pixels reach them) convert as the
// unsigned values they are.
TEST(Norm, UnsignedTotalsConvertExactly) {
  struct Row { uint64_t v; double want; };
  const Row rows[] = {{0, 0.0}, {(uint64_t(1) << 53) + 2, 9007199254740994.0}, {uint64_t(1) << 63, 9223372036854775808.0},
                      {~uint64_t(0), 18446744073709551616.0}, {(uint64_t(1) << 63) + 4096, 9223372036854779904.0}};
  for (const Row& r : rows) {
    Kvr64f d;
    kvr::stats::store_total(&d, r.v);
    EXPECT_EQ(d, r.want) << r.v;
    kvr::stats::store_exact_root(&d, r.v);
    EXPECT_EQ(d, double(sqrtl((long double)r.v))) << r.v;
  }
}

// ---- 32f ------------------------------------------------------------------------------------------
// Random data with big and small magnitudes (so the order and grouping of the sums show)
// against extended models: Inf maxima from 0 skipping NaNs; C1 Norm L1/L2 and NormDiff Inf/L1
// even and odd columns apart (odd + even); NormDiff L2 one accumulator; C3/AC4 one per channel.
double model32(const Case<Kvr32f>& cs, const Image<Kvr32f>& a, const Image<Kvr32f>& b, int w, int h, int c) {
  const bool split = cs.ch == 1 && !(cs.diff && cs.kind == L2);
  volatile long double acc[2] = {0.0L, 0.0L};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const long double d = (long double)a.get(x, y, c) - (cs.diff ? (long double)b.get(x, y, c) : 0.0L);
      const int k = split ? x % 2 : 0;
      if (cs.kind == Inf) {
        if (fabsl(d) > acc[k]) acc[k] = fabsl(d);
      } else {
        acc[k] = acc[k] + (cs.kind == L1 ? fabsl(d) : d * d);
      }
    }
  long double r = cs.kind == Inf ? (acc[1] > acc[0] ? acc[1] : acc[0]) : acc[1] + acc[0];
  if (cs.kind == L2) r = sqrtl(r);
  return double(r);
}
TEST(Norm, FloatsMatchTheExtendedModels) {
  kvrtest::Lcg g{3};
  for (unsigned cwv : {kvrtest::kCwDefault, kvrtest::kCwUp, kvrtest::kCwPrec24})
    for (const Case<Kvr32f>& cs : k32f)
      for (int w : {1, 2, 3, 6, 9}) {
        const int h = 1 + w % 3;
        Image<Kvr32f> a(w, h, cs.ch), b(w, h, cs.ch, 8, 4);
        auto gen = [&](int, int, int c) {
          const uint32_t r = g.next();
          return c == 3 ? kvrtest::f32_bits(0x7FC00000) : std::ldexp(float(int32_t(r >> 8) - (1 << 23)), int(r % 50) - 25);
        };
        a.fill(gen);
        b.fill(gen);
        kvrtest::WithCw cw(cwv);
        Kvr64f v[3];
        ASSERT_EQ(cs.fn(a.roi(), a.step(), b.roi(), b.step(), {w, h}, v), kvrStatusOk);
        for (int c = 0; c < cs.used; ++c) {
          const volatile double want = model32(cs, a, b, w, h, c);
          EXPECT_EQ(kvrtest::bits(v[c]), kvrtest::bits(double(want))) << cs.name << " w " << w << " cw " << std::hex << cwv;
        }
        EXPECT_TRUE(cw.unchanged());
      }
}

// NaN, zero and infinity rows, the same in every layout (channel 0; the others hold 1.0).
TEST(Norm, FloatSpecials) {
  const float nan = kvrtest::f32_bits(0x7FC00000), inf = INFINITY;
  struct Row {
    bool diff;
    std::vector<float> a, b;
    double inf_, l1, l2;  // expected; NAN means a NaN
  };
  const Row rows[] = {
      {false, {nan, nan}, {}, 0.0, NAN, NAN},
      {false, {-0.0f}, {}, 0.0, 0.0, 0.0},
      {false, {2.0f, nan, -3.0f}, {}, 3.0, NAN, NAN},
      {false, {-inf, 1.0f}, {}, INFINITY, INFINITY, INFINITY},
      {true, {inf, 1.0f}, {inf, 0.0f}, 1.0, NAN, NAN},       // inf - inf is a NaN difference
      {true, {inf, 1.0f}, {2.0f, 0.0f}, INFINITY, INFINITY, INFINITY},
      {true, {nan, nan}, {1.0f, 2.0f}, 0.0, NAN, NAN},
      {true, {5.0f, -2.0f}, {5.0f, -2.0f}, 0.0, 0.0, 0.0},
  };
  for (const Row& r : rows)
    for (const Case<Kvr32f>& cs : k32f) {
      if (cs.diff != r.diff) continue;
      const int w = int(r.a.size());
      Image<Kvr32f> a(w, 1, cs.ch), b(w, 1, cs.ch);
      a.fill([&](int x, int, int c) { return c == 0 ? r.a[size_t(x)] : 1.0f; });
      b.fill([&](int x, int, int c) { return c == 0 && r.diff ? r.b[size_t(x)] : 1.0f; });
      Kvr64f v[3];
      ASSERT_EQ(cs.fn(a.roi(), a.step(), b.roi(), b.step(), {w, 1}, v), kvrStatusOk);
      const double want = cs.kind == Inf ? r.inf_ : cs.kind == L1 ? r.l1 : r.l2;
      if (std::isnan(want)) {
        EXPECT_TRUE(std::isnan(v[0])) << cs.name << " row " << (&r - rows);
      } else {
        EXPECT_EQ(kvrtest::bits(v[0]), kvrtest::bits(want)) << cs.name << " row " << (&r - rows) << " got " << v[0];
      }
    }
}

// The hint changes nothing.
TEST(Norm, HintIsIgnored) {
  Image<Kvr32f> a(5, 3, 4), b(5, 3, 4);
  a.fill([](int x, int y, int c) { return float(x - y) / float(c + 3); });
  b.fill([](int x, int y, int c) { return float(x * y) / float(c + 7); });
  for (const Case<Kvr32f>& cs : k32f) {
    Kvr64f ref[3], v[3];
    g_hint = kvrHintNone;
    ASSERT_EQ(cs.fn(a.roi(), a.step(), b.roi(), b.step(), {5, 3}, ref), kvrStatusOk);
    for (int hint : {1, 2, -3, 77}) {
      g_hint = hint;
      ASSERT_EQ(cs.fn(a.roi(), a.step(), b.roi(), b.step(), {5, 3}, v), kvrStatusOk);
      EXPECT_EQ(0, std::memcmp(v, ref, sizeof(Kvr64f) * size_t(cs.used))) << cs.name;
    }
    g_hint = kvrHintNone;
  }
}

// Checks: pointers (a, b for the differences, pValue), then size, then steps; pValue untouched.
TEST(Norm, CheckOrder) {
  struct Row { int nul; int w, h, as, bs; KvrStatus want; bool diffOnly; };  // nul: 1 a, 2 b, 3 pValue
  const Row rows[] = {{3, 0, 1, 0, 0, kvrStatusNullPointer, false}, {1, 0, 0, 4, 4, kvrStatusNullPointer, false},
                      {2, 0, 1, 4, 4, kvrStatusNullPointer, true},  {0, 0, 1, 0, 0, kvrStatusBadSize, false},
                      {0, 2, -1, 4, 4, kvrStatusBadSize, false},    {0, 1, 1, 0, 4, kvrStatusBadStep, false},
                      {0, 1, 1, 4, 0, kvrStatusBadStep, true}};
  auto run = [&](const auto& cases, auto tag) {
    using T = decltype(tag);
    const T src[8] = {};
    for (const auto& cs : cases)
      for (const Row& r : rows) {
        if (r.diffOnly && !cs.diff) continue;
        Kvr64f v[3];
        std::memset(v, 0x5A, sizeof v);
        EXPECT_EQ(cs.fn(r.nul == 1 ? nullptr : src, r.as, r.nul == 2 ? nullptr : src, r.bs, {r.w, r.h}, r.nul == 3 ? nullptr : v), r.want)
            << cs.name << " row " << (&r - rows);
        for (size_t i = 0; i < sizeof v; ++i) ASSERT_EQ(reinterpret_cast<uint8_t*>(v)[i], 0x5A);
      }
  };
  run(k8u, Kvr8u{});
  run(k16s, Kvr16s{});
  run(k32f, Kvr32f{});
}

}  // namespace
