// tests/kvri/colour/LUT_test.cpp: kvriLUT_*, kvriLUT_Linear_*, kvriLUT_Cubic_*.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "kvri.h"
#include "kvri/colour/lut.h"
#include "support/alloc_fail.h"
#include "support/image.h"
#include "support/targets.h"

using kvrtest::Image;

namespace {

using Lv = std::vector<Kvr32s>;

template <class T> long long sat(long long v) {
  const long long lo = std::is_same_v<T, Kvr8u> ? 0 : -32768, hi = std::is_same_v<T, Kvr8u> ? 255 : 32767;
  return v < lo ? lo : v > hi ? hi : v;
}

// Step references. Sorted levels: the interval found by binary search (upper_bound), as numpy's
// searchsorted would. Table paths with any levels: the entry as the builder leaves it (head,
// intervals in increasing order, the last one winning, identity tail). 32f scan: the first
// matching interval.
template <class T> long long step_sorted(long long x, const Lv& L, const Lv& V) {
  const long long k = std::upper_bound(L.begin(), L.end(), x) - L.begin() - 1;
  return k >= 0 && k + 1 < (long long)L.size() ? sat<T>(V[size_t(k)]) : x;
}
template <class T> long long step_table(long long x, const Lv& L, const Lv& V) {
  long long r = x;
  for (size_t k = 0; k + 1 < L.size(); ++k)
    if (L[k] <= x && x < L[k + 1]) r = sat<T>(V[k]);
  return x >= L.back() ? x : r;
}

// Runs a one-channel integer form over every input value of the type (8u: 256 x 1; 16s: the
// ROI given, filled with the inputs in order, wrapping around the 65536 values).
template <class T, class F> std::vector<long long> run_c1(F fn, int W, int H, const Lv& L, const Lv& V, int start = 0) {
  Image<T> src(W, H, 1, 2), dst(W, H, 1, 4);
  src.fill([&](int x, int y, int) { return T(start + y * W + x); });
  EXPECT_EQ(fn(src.roi(), src.step(), dst.roi(), dst.step(), {W, H}, V.data(), L.data(), int(L.size())), kvrStatusOk);
  EXPECT_TRUE(src.unchanged());
  std::vector<long long> out;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) out.push_back(dst.get(x, y, 0));
  return out;
}
template <class T> long long input(int start, int i) { return (long long)T(start + i); }

TEST(LUT, StepAgainstReferences) {
  const struct {
    Lv L, V;
    bool sorted;
  } cases[] = {
      {{10, 20}, {200, 7}, true},
      {{0, 50, 50, 100, 256}, {300, -5, 9, 77, 0}, true},  // saturation, a repeated level
      {{-10, 300}, {-3, 0}, true},
      {{300, 400}, {1, 2}, true},
      {{-20, -10}, {1, 2}, true},
      {{-40000, 40000}, {40000, 0}, true},
      {{5, 3}, {99, 98}, false},
      {{0, 100, 30, 60, 200}, {1, 2, 3, 4, 5}, false},
  };
  for (const auto& c : cases) {
    // 8u: every input; 16s: every input on the table path (256 x 256), and the search path
    // (80 x 80, sorted levels: the two paths agree).
    const auto o8 = run_c1<Kvr8u>(kvriLUT_8u_C1R, 256, 1, c.L, c.V);
    for (int i = 0; i < 256; ++i)
      ASSERT_EQ(o8[size_t(i)], c.sorted ? step_sorted<Kvr8u>(i, c.L, c.V) : step_table<Kvr8u>(i, c.L, c.V)) << i;
    const auto o16 = run_c1<Kvr16s>(kvriLUT_16s_C1R, 256, 256, c.L, c.V, -32768);
    for (int i = 0; i < 65536; ++i) {
      const long long x = input<Kvr16s>(-32768, i);
      ASSERT_EQ(o16[size_t(i)], c.sorted ? step_sorted<Kvr16s>(x, c.L, c.V) : step_table<Kvr16s>(x, c.L, c.V)) << x;
    }
    if (c.sorted)
      for (int start : {-32768, -200, 32767 - 6399}) {
        const auto s80 = run_c1<Kvr16s>(kvriLUT_16s_C1R, 80, 80, c.L, c.V, start);
        const auto t81 = run_c1<Kvr16s>(kvriLUT_16s_C1R, 80, 81, c.L, c.V, start);
        for (size_t i = 0; i < s80.size(); ++i) {
          ASSERT_EQ(s80[i], step_sorted<Kvr16s>(input<Kvr16s>(start, int(i)), c.L, c.V)) << "search " << i;
          ASSERT_EQ(s80[i], t81[i]) << "search against table " << i;
        }
      }
  }
}

// 32f: the first matching interval wins; samples in no interval (NaN included) keep their
// bits; -0 compares equal to 0.
TEST(LUT, Step32f) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<float> L = {0, 1, 0.5f, 3, 2}, V = {10, 20, 30, 40, 50};
  const float in[] = {-0.0f, 0.25f, 0.75f, 1.0f, 2.5f, 2.0f, 3.5f, -1.0f, nan, 1e30f};
  for (float x : in) {
    Kvr32f s = x, d = 7;
    ASSERT_EQ(kvriLUT_32f_C1R(&s, 4, &d, 4, {1, 1}, V.data(), L.data(), 5), kvrStatusOk);
    float want = x;
    for (size_t k = 0; k + 1 < L.size(); ++k)
      if (!(L[k] > x) && L[k + 1] > x) {
        want = V[k];
        break;
      }
    uint32_t gb, wb;
    std::memcpy(&gb, &d, 4);
    std::memcpy(&wb, &want, 4);
    EXPECT_EQ(gb, wb) << x;
  }
}

// Multi-channel forms: each channel its own levels and values; AC4 leaves alpha alone.
TEST(LUT, ChannelsAndAlpha) {
  const Lv L0 = {0, 100, 200}, V0 = {1, 2, 3}, L1 = {50, 60}, V1 = {255, 0}, L2 = {-5, 10, 300}, V2 = {9, 8, 7},
           L3 = {128, 256}, V3 = {0, 0};
  const Kvr32s* V[4] = {V0.data(), V1.data(), V2.data(), V3.data()};
  const Kvr32s* L[4] = {L0.data(), L1.data(), L2.data(), L3.data()};
  int n[4] = {3, 2, 3, 2};
  const Lv* Ls[4] = {&L0, &L1, &L2, &L3};
  const Lv* Vs[4] = {&V0, &V1, &V2, &V3};
  const struct {
    const char* name;
    KvrStatus (*fn)(const Kvr8u*, int, Kvr8u*, int, KvriSize, const Kvr32s**, const Kvr32s**, int*);
    int ch, used;
  } forms[] = {{"C3", kvriLUT_8u_C3R, 3, 3}, {"AC4", kvriLUT_8u_AC4R, 4, 3}, {"C4", kvriLUT_8u_C4R, 4, 4}};
  for (const auto& f : forms) {
    Image<Kvr8u> src(64, 4, f.ch, 3), dst(64, 4, f.ch, 5);
    src.fill([](int x, int y, int c) { return Kvr8u(x * 4 + y + 64 * c); });
    ASSERT_EQ(f.fn(src.roi(), src.step(), dst.roi(), dst.step(), {64, 4}, V, L, n), kvrStatusOk);
    EXPECT_TRUE(dst.check(f.used, [&](int x, int y, int c) {
      return Kvr8u(step_sorted<Kvr8u>(src.get(x, y, c), *Ls[c], *Vs[c]));
    })) << f.name;
  }
  // 16s C3 on both paths (below and above 4097 pixels), AC4 and C4 always on tables.
  for (KvriSize roi : {KvriSize{64, 64}, KvriSize{64, 65}}) {
    Image<Kvr16s> src(roi.width, roi.height, 3), dst(roi.width, roi.height, 3, 2);
    src.fill([](int x, int y, int c) { return Kvr16s(x * 7 - y * 5 + 100 * c); });
    ASSERT_EQ(kvriLUT_16s_C3R(src.roi(), src.step(), dst.roi(), dst.step(), roi, V, L, n), kvrStatusOk);
    EXPECT_TRUE(dst.check(3, [&](int x, int y, int c) {
      return Kvr16s(step_sorted<Kvr16s>(src.get(x, y, c), *Ls[c], *Vs[c]));
    })) << roi.height;
  }
  Image<Kvr16s> s4(9, 3, 4), d4(9, 3, 4, 6);
  s4.fill([](int x, int y, int c) { return Kvr16s(x * 30 + y - 20 * c); }, 3);
  ASSERT_EQ(kvriLUT_16s_AC4R(s4.roi(), s4.step(), d4.roi(), d4.step(), {9, 3}, V, L, n), kvrStatusOk);
  EXPECT_TRUE(d4.check(3, [&](int x, int y, int c) { return Kvr16s(step_sorted<Kvr16s>(s4.get(x, y, c), *Ls[c], *Vs[c])); }));
}

// Levels out of order make the two 16s step paths visible: below the pixel count (6400 pixels
// one channel, 4096 three channels) each sample is found by halving the interval count, which
// can end in another interval than the table's last-wins rule; one pixel more takes the table.
// The reference halving is written out from its steps here.
long long halving(long long x, const Lv& L, const Lv& V) {
  const int n = int(L.size());
  if (x < L[0] || x >= L[size_t(n - 1)]) return x;
  int idx = 0;
  for (int count = n - 1; count > 1;) {
    const int half = count / 2;
    if (x < L[size_t(idx + half)]) {
      count = half;
    } else {
      idx += half;
      count -= half;
    }
  }
  return sat<Kvr16s>(V[size_t(idx)]);
}

TEST(LUT, SearchAndTablePathsWithLevelsOutOfOrder) {
  // {0, 200, 100, 300}: 100..199 take V[2] on the table, V[0] by halving.
  // {-40000, 200, 100, 40000}: the same stretch saturates low by halving, high on the table.
  const struct {
    Lv L, V;
  } cases[] = {{{0, 200, 100, 300}, {7, 8, 9, 10}}, {{-40000, 200, 100, 40000}, {-50000, 8, 50000, 10}}};
  for (const auto& c : cases) {
    int differ = 0;
    const int start = -120;
    const auto search = run_c1<Kvr16s>(kvriLUT_16s_C1R, 80, 80, c.L, c.V, start);
    const auto table = run_c1<Kvr16s>(kvriLUT_16s_C1R, 80, 81, c.L, c.V, start);
    for (size_t i = 0; i < search.size(); ++i) {
      const long long x = input<Kvr16s>(start, int(i));
      ASSERT_EQ(search[i], halving(x, c.L, c.V)) << "C1 search " << x;
      ASSERT_EQ(table[i], step_table<Kvr16s>(x, c.L, c.V)) << "C1 table " << x;
      differ += search[i] != table[i];
    }
    EXPECT_GT(differ, 0);
    // Three channels with the same levels: 64 x 64 searches, 64 x 65 builds tables.
    const Kvr32s* V[3] = {c.V.data(), c.V.data(), c.V.data()};
    const Kvr32s* L[3] = {c.L.data(), c.L.data(), c.L.data()};
    int n[3] = {int(c.L.size()), int(c.L.size()), int(c.L.size())};
    for (const bool searched : {true, false}) {
      const KvriSize roi{64, searched ? 64 : 65};
      Image<Kvr16s> src(roi.width, roi.height, 3, 2), dst(roi.width, roi.height, 3, 6);
      src.fill([](int x, int y, int ch) { return Kvr16s(x * 3 + y * 5 - 150 + 7 * ch); });
      ASSERT_EQ(kvriLUT_16s_C3R(src.roi(), src.step(), dst.roi(), dst.step(), roi, V, L, n), kvrStatusOk);
      EXPECT_TRUE(dst.check(3, [&](int x, int y, int ch) {
        const long long v = src.get(x, y, ch);
        return Kvr16s(searched ? halving(v, c.L, c.V) : step_table<Kvr16s>(v, c.L, c.V));
      })) << roi.height;
    }
  }
}

// Checks: one channel: pointers, size, steps, count; several: the arrays, each channel's
// values, levels and count, then size and steps. The 16s table refused gives -9. Nothing is
// written on any error.
TEST(LUT, Errors) {
  Image<Kvr16s> a(100, 100, 1), b(100, 100, 1);
  const Lv L = {0, 10}, V = {1, 2};
  const Kvr32s* Va[3] = {V.data(), nullptr, V.data()};
  const Kvr32s* La[3] = {L.data(), L.data(), L.data()};
  int bad0[3] = {1, 2, 2}, good[3] = {2, 2, 2};
  const Kvr32s* Vok[3] = {V.data(), V.data(), V.data()};
  const int st = a.step();
  const struct {
    const char* what;
    KvrStatus got, want;
  } cases[] = {
      {"C1 null levels", kvriLUT_16s_C1R(a.roi(), st, b.roi(), st, {0, 1}, V.data(), nullptr, 1), kvrStatusNullPointer},
      {"C1 size before count", kvriLUT_16s_C1R(a.roi(), st, b.roi(), st, {0, 1}, V.data(), L.data(), 1), kvrStatusBadSize},
      {"C1 step before count", kvriLUT_16s_C1R(a.roi(), 0, b.roi(), st, {1, 1}, V.data(), L.data(), 1), kvrStatusBadStep},
      {"C1 count", kvriLUT_16s_C1R(a.roi(), st, b.roi(), st, {1, 1}, V.data(), L.data(), 1), kvrStatusTooFewLutLevels},
      {"C3 count before size", kvriLUT_16s_C3R(a.roi(), st, b.roi(), st, {0, 1}, Vok, La, bad0), kvrStatusTooFewLutLevels},
      {"C3 channel 0 before channel 1", kvriLUT_16s_C3R(a.roi(), st, b.roi(), st, {1, 1}, Va, La, bad0),
       kvrStatusTooFewLutLevels},
      {"C3 null values of channel 1", kvriLUT_16s_C3R(a.roi(), st, b.roi(), st, {0, 0}, Va, La, good), kvrStatusNullPointer},
      {"C3 null counts", kvriLUT_16s_C3R(a.roi(), st, b.roi(), st, {1, 1}, Vok, La, nullptr), kvrStatusNullPointer},
      {"C3 size", kvriLUT_16s_C3R(a.roi(), st, b.roi(), st, {1, 0}, Vok, La, good), kvrStatusBadSize},
      {"C3 step", kvriLUT_16s_C3R(a.roi(), st, b.roi(), -1, {1, 1}, Vok, La, good), kvrStatusBadStep},
      {"Linear C1 count", kvriLUT_Linear_16s_C1R(a.roi(), st, b.roi(), st, {1, 1}, V.data(), L.data(), 0),
       kvrStatusTooFewLutLevels},
      {"Cubic C4 null array", kvriLUT_Cubic_8u_C4R(nullptr, 1, nullptr, 1, {1, 1}, nullptr, nullptr, nullptr),
       kvrStatusNullPointer},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
  EXPECT_TRUE(b.unchanged());
  kvrtest::FailAllocs refuse;
  EXPECT_EQ(kvriLUT_16s_C1R(a.roi(), st, b.roi(), st, {100, 100}, V.data(), L.data(), 2), kvrStatusOutOfMemory);
  EXPECT_EQ(kvriLUT_Linear_16s_C1R(a.roi(), st, b.roi(), st, {2, 2}, V.data(), L.data(), 2), kvrStatusOutOfMemory);
  EXPECT_EQ(kvriLUT_Cubic_16s_C3R(a.roi(), st, b.roi(), st, {2, 2}, Vok, La, good), kvrStatusOutOfMemory);
  const std::vector<float> Lf = {0, 1, 2, 3}, Vf = {0, 1, 4, 9};
  EXPECT_EQ(kvriLUT_Linear_32f_C1R(reinterpret_cast<Kvr32f*>(a.roi()), st, reinterpret_cast<Kvr32f*>(b.roi()), st,
                                   {2, 2}, Vf.data(), Lf.data(), 4),
            kvrStatusOutOfMemory);
  EXPECT_EQ(kvriLUT_Cubic_32f_C1R(reinterpret_cast<Kvr32f*>(a.roi()), st, reinterpret_cast<Kvr32f*>(b.roi()), st,
                                  {2, 2}, Vf.data(), Lf.data(), 4),
            kvrStatusOutOfMemory);
  EXPECT_EQ(kvriLUT_8u_C1R(reinterpret_cast<Kvr8u*>(a.roi()), st, reinterpret_cast<Kvr8u*>(b.roi()), st, {2, 2},
                           V.data(), L.data(), 2),
            kvrStatusOk);  // 8u allocates nothing
  EXPECT_EQ(refuse.refused(), 5);
}

// ---- interpolation ---------------------------------------------------------------------------

// Linear reference: the line through the neighbouring points (numpy.interp), floor(v + 1/2)
// saturated; exact except within 1e-9 of a half, where one unit either way is allowed.
template <class T> bool linear_ok(long long got, long long x, const Lv& L, const Lv& V) {
  const long long k = std::upper_bound(L.begin(), L.end(), x) - L.begin() - 1;
  if (k < 0 || k + 1 >= (long long)L.size()) return got == x;
  const size_t i = size_t(k);
  const long double v = V[i] + (long double)(x - L[i]) * (V[i + 1] - V[i]) / (L[i + 1] - L[i]) + 0.5L;
  const long long want = sat<T>((long long)std::floor(v));
  if (std::fabs(v - std::round(v)) < 1e-9L) return std::llabs(got - want) <= 1;
  return got == want;
}

TEST(LUTLinear, Fixtures) {
  const auto a = run_c1<Kvr8u>(kvriLUT_Linear_8u_C1R, 256, 1, {0, 256}, {0, 255});
  EXPECT_EQ(a[0], 0);
  EXPECT_EQ(a[1], 1);
  EXPECT_EQ(a[128], 128);
  EXPECT_EQ(a[255], 254);
  const auto b = run_c1<Kvr8u>(kvriLUT_Linear_8u_C1R, 256, 1, {0, 100, 200}, {0, 250, 0});
  EXPECT_EQ(b[99], 248);
  EXPECT_EQ(b[100], 250);
  EXPECT_EQ(b[150], 125);
  for (int i = 200; i < 256; ++i) EXPECT_EQ(b[size_t(i)], i);
  const auto c = run_c1<Kvr16s>(kvriLUT_Linear_16s_C1R, 256, 256, {-100, 100}, {-100, 100}, -32768);
  for (int i = 0; i < 65536; ++i) ASSERT_EQ(c[size_t(i)], i - 32768);
  const auto d = run_c1<Kvr8u>(kvriLUT_Linear_8u_C1R, 256, 1, {0, 128, 256, 300}, {0, 100, 200, 0});
  EXPECT_EQ(d[255], (long long)std::floor(100 + 127 * 100.0 / 128 + 0.5));
  const auto e = run_c1<Kvr8u>(kvriLUT_Linear_8u_C1R, 256, 1, {-10, 1, 50}, {77, 10, 59});
  EXPECT_EQ(e[0], 77);  // one entry left of the first interval: its value, not interpolated
  for (int i = 1; i < 50; ++i) EXPECT_EQ(e[size_t(i)], 10 + (i - 1)) << i;
}

// every_input: the 8u and 16s one-channel forms over all inputs of their type, each result
// accepted by ok(got, x, L, V).
template <class F8, class F16, class Ok8, class Ok16>
void every_input(F8 f8, F16 f16, const Lv& L, const Lv& V, Ok8 ok8, Ok16 ok16) {
  const auto o8 = run_c1<Kvr8u>(f8, 256, 1, L, V);
  for (int i = 0; i < 256; ++i) ASSERT_TRUE(ok8(o8[size_t(i)], i, L, V)) << i << " got " << o8[size_t(i)];
  const auto o16 = run_c1<Kvr16s>(f16, 256, 256, L, V, -32768);
  for (int i = 0; i < 65536; ++i) ASSERT_TRUE(ok16(o16[size_t(i)], i - 32768, L, V)) << i - 32768 << " got " << o16[size_t(i)];
}

TEST(LUTLinear, AgainstTheLineModel) {
  const struct {
    Lv L, V;
  } cases[] = {{{0, 17, 90, 91, 255}, {3, 250, -40, 600, 20}}, {{-30000, -5, 7, 30000}, {32767, -32768, 12, -9}},
               {{3, 4}, {1000, -1000}}};
  for (const auto& c : cases)
    every_input(kvriLUT_Linear_8u_C1R, kvriLUT_Linear_16s_C1R, c.L, c.V, linear_ok<Kvr8u>, linear_ok<Kvr16s>);
}

// 32f linear: no half, no clamp; the last level and values outside are copied; NaN stays.
TEST(LUTLinear, Float32) {
  const std::vector<float> L = {0, 1}, V = {0, 10};
  const struct {
    float in, want;
  } cases[] = {{0.25f, 2.5f}, {1.0f, 1.0f}, {-0.5f, -0.5f}, {0.0f, 0.0f}, {0.999f, 9.99f}};
  for (const auto& c : cases) {
    Kvr32f s = c.in, d = 0;
    ASSERT_EQ(kvriLUT_Linear_32f_C1R(&s, 4, &d, 4, {1, 1}, V.data(), L.data(), 2), kvrStatusOk);
    EXPECT_FLOAT_EQ(d, c.want) << c.in;
  }
  Kvr32f s = std::numeric_limits<float>::quiet_NaN(), d = 0;
  ASSERT_EQ(kvriLUT_Linear_32f_C1R(&s, 4, &d, 4, {1, 1}, V.data(), L.data(), 2), kvrStatusOk);
  EXPECT_TRUE(std::isnan(d));
}

// Cubic reference: Lagrange interpolation through the four points of the interval (j = k - 1
// clamped to 0 .. n - 4), then floor(v + 1/2) saturated; one unit either way near halves.
template <class E> long double lagrange(const std::vector<E>& L, const std::vector<E>& V, long long j, long double x) {
  long double v = 0;
  for (long long a = j; a < j + 4; ++a) {
    long double w = V[size_t(a)];
    for (long long b = j; b < j + 4; ++b)
      if (b != a) w *= (x - L[size_t(b)]) / ((long double)L[size_t(a)] - L[size_t(b)]);
    v += w;
  }
  return v;
}
template <class T> bool cubic_ok(long long got, long long x, const Lv& L, const Lv& V) {
  const long long n = (long long)L.size();
  const long long k = std::upper_bound(L.begin(), L.end(), x) - L.begin() - 1;
  if (k < 0 || k + 1 >= n) return got == x;
  const long double v = lagrange(L, V, std::clamp(k - 1, 0LL, n - 4), (long double)x) + 0.5L;
  const long long want = sat<T>((long long)std::floor(v));
  if (std::fabs(v - std::round(v)) < 1e-6L) return std::llabs(got - want) <= 1;
  return got == want;
}

TEST(LUTCubic, AgainstLagrange) {
  const struct {
    Lv L, V;
  } cases[] = {{{0, 64, 128, 192}, {0, 64, 128, 192}},  // collinear: the identity up to 192
               {{0, 30, 60, 200, 255}, {10, 250, 0, 100, 255}},  // overshoots saturate
               {{-20000, -100, 0, 50, 3000, 32767}, {-32768, 500, -20, 9000, 32767, 0}}};
  for (const auto& c : cases)
    every_input(kvriLUT_Cubic_8u_C1R, kvriLUT_Cubic_16s_C1R, c.L, c.V, cubic_ok<Kvr8u>, cubic_ok<Kvr16s>);
  const auto id = run_c1<Kvr8u>(kvriLUT_Cubic_8u_C1R, 256, 1, {0, 64, 128, 192}, {0, 64, 128, 192});
  for (int i = 0; i < 256; ++i) EXPECT_EQ(id[size_t(i)], i);
}

// Fewer than 4 levels: linear. A C3 call with counts {4, 4, 3} is linear in every channel.
TEST(LUTCubic, FallsBackToLinear) {
  const Lv L3 = {0, 90, 255}, V3 = {5, 200, 30};
  EXPECT_EQ(run_c1<Kvr8u>(kvriLUT_Cubic_8u_C1R, 256, 1, L3, V3), run_c1<Kvr8u>(kvriLUT_Linear_8u_C1R, 256, 1, L3, V3));
  const Lv L4 = {0, 40, 100, 255}, V4 = {0, 200, 20, 255};
  const Kvr32s* V[3] = {V4.data(), V4.data(), V3.data()};
  const Kvr32s* L[3] = {L4.data(), L4.data(), L3.data()};
  int n[3] = {4, 4, 3};
  Image<Kvr8u> src(256, 1, 3), cub(256, 1, 3), lin(256, 1, 3);
  src.fill([](int x, int, int) { return Kvr8u(x); });
  ASSERT_EQ(kvriLUT_Cubic_8u_C3R(src.roi(), src.step(), cub.roi(), cub.step(), {256, 1}, V, L, n), kvrStatusOk);
  ASSERT_EQ(kvriLUT_Linear_8u_C3R(src.roi(), src.step(), lin.roi(), lin.step(), {256, 1}, V, L, n), kvrStatusOk);
  EXPECT_TRUE(cub.check(3, [&](int x, int y, int c) { return lin.get(x, y, c); }));
  // Repeated levels inside a four-point set: the interval is computed as the linear one.
  const Lv Lr = {0, 0, 10, 20, 255}, Vr = {0, 0, 100, 50, 255};
  const auto rep = run_c1<Kvr8u>(kvriLUT_Cubic_8u_C1R, 256, 1, Lr, Vr);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(rep[size_t(i)], (long long)std::floor(i * 10.0 + 0.5)) << i;
}

// 32f cubic: at every level but the last the value of that level, the last level copied.
TEST(LUTCubic, Float32) {
  const std::vector<float> L = {-1, 0.5f, 2, 3.25f, 7}, V = {4, -2, 9, 1.5f, 0};
  for (size_t k = 0; k < L.size(); ++k) {
    Kvr32f s = L[k], d = 0;
    ASSERT_EQ(kvriLUT_Cubic_32f_C1R(&s, 4, &d, 4, {1, 1}, V.data(), L.data(), 5), kvrStatusOk);
    if (k + 1 < L.size()) EXPECT_NEAR(d, V[k], 1e-5) << k;
    else EXPECT_EQ(d, L[k]);
  }
  // Between the levels: Lagrange through the four points.
  for (float x = -1; x < 7; x += 0.37f) {
    Kvr32f s = x, d = 0;
    ASSERT_EQ(kvriLUT_Cubic_32f_C1R(&s, 4, &d, 4, {1, 1}, V.data(), L.data(), 5), kvrStatusOk);
    int k = 0;
    while (!(L[size_t(k) + 1] > s)) ++k;
    const long double v = lagrange(L, V, std::clamp(k - 1, 0, 1), (long double)s);
    EXPECT_NEAR(d, double(v), 1e-4 * (1 + std::fabs(double(v)))) << x;
  }
}

// Every multi-channel form of every family and type equals its one-channel form applied to
// each channel with that channel's levels and values; AC4 leaves alpha alone.
template <class T, class E> struct Family {
  const char* name;
  KvrStatus (*c1)(const T*, int, T*, int, KvriSize, const E*, const E*, int);
  KvrStatus (*c3)(const T*, int, T*, int, KvriSize, const E**, const E**, int*);
  KvrStatus (*ac4)(const T*, int, T*, int, KvriSize, const E**, const E**, int*);
  KvrStatus (*c4)(const T*, int, T*, int, KvriSize, const E**, const E**, int*);
};
template <class T, class E> void channels_match(const Family<T, E>& f, const std::vector<std::vector<E>>& L,
                                                const std::vector<std::vector<E>>& V) {
  const int W = 23, H = 3;
  const E* Vp[4] = {V[0].data(), V[1].data(), V[2].data(), V[3].data()};
  const E* Lp[4] = {L[0].data(), L[1].data(), L[2].data(), L[3].data()};
  int n[4] = {int(L[0].size()), int(L[1].size()), int(L[2].size()), int(L[3].size())};
  auto value = [](int x, int y, int c) {
    if constexpr (std::is_same_v<T, Kvr32f>) return T(0.37f * float(x * 3 + y * 11 + c * 5) - 4.0f);
    else return T(kvrtest::spread<Kvr16s>(x, y, c, 2));
  };
  const struct {
    const char* lay;
    KvrStatus (*fn)(const T*, int, T*, int, KvriSize, const E**, const E**, int*);
    int ch, used;
  } forms[] = {{"C3", f.c3, 3, 3}, {"AC4", f.ac4, 4, 3}, {"C4", f.c4, 4, 4}};
  for (const auto& form : forms) {
    Image<T> src(W, H, form.ch, 2), dst(W, H, form.ch, 6);
    src.fill(value);
    ASSERT_EQ(form.fn(src.roi(), src.step(), dst.roi(), dst.step(), {W, H}, Vp, Lp, n), kvrStatusOk) << f.name;
    std::vector<Image<T>> one;
    for (int c = 0; c < form.used; ++c) {
      Image<T> plane(W, H, 1), out(W, H, 1);
      plane.fill([&](int x, int y, int) { return value(x, y, c); });
      ASSERT_EQ(f.c1(plane.roi(), plane.step(), out.roi(), out.step(), {W, H}, Vp[c], Lp[c], n[c]), kvrStatusOk);
      one.push_back(std::move(out));
    }
    EXPECT_TRUE(dst.check(form.used, [&](int x, int y, int c) { return one[size_t(c)].bits(x, y, 0); }))
        << f.name << " " << form.lay;
  }
}
TEST(LUT, MultiChannelFormsAreOneChannelPerChannel) {
  const std::vector<Lv> L = {{-100, 0, 40, 90, 255}, {0, 128, 200, 256}, {-40000, -5, 5, 30, 40000}, {10, 20}};
  const std::vector<Lv> V = {{300, 7, -9, 44, 90}, {255, 0, 128, 3}, {32767, -32768, 77, 5, 0}, {99, 1}};
  const std::vector<std::vector<float>> Lf = {{-4, -1, 0.5f, 3}, {-10, 10}, {-2, -1, 0, 1, 2}, {0, 1, 2, 4.5f}};
  const std::vector<std::vector<float>> Vf = {{1, 2, -3, 4}, {5, 6}, {0.5f, -0.5f, 8, 1e6f, 2}, {3, 1, 4, 1}};
  const Family<Kvr8u, Kvr32s> f8[] = {
      {"step 8u", kvriLUT_8u_C1R, kvriLUT_8u_C3R, kvriLUT_8u_AC4R, kvriLUT_8u_C4R},
      {"linear 8u", kvriLUT_Linear_8u_C1R, kvriLUT_Linear_8u_C3R, kvriLUT_Linear_8u_AC4R, kvriLUT_Linear_8u_C4R},
      {"cubic 8u", kvriLUT_Cubic_8u_C1R, kvriLUT_Cubic_8u_C3R, kvriLUT_Cubic_8u_AC4R, kvriLUT_Cubic_8u_C4R}};
  const Family<Kvr16s, Kvr32s> f16[] = {
      {"step 16s", kvriLUT_16s_C1R, kvriLUT_16s_C3R, kvriLUT_16s_AC4R, kvriLUT_16s_C4R},
      {"linear 16s", kvriLUT_Linear_16s_C1R, kvriLUT_Linear_16s_C3R, kvriLUT_Linear_16s_AC4R, kvriLUT_Linear_16s_C4R},
      {"cubic 16s", kvriLUT_Cubic_16s_C1R, kvriLUT_Cubic_16s_C3R, kvriLUT_Cubic_16s_AC4R, kvriLUT_Cubic_16s_C4R}};
  const Family<Kvr32f, Kvr32f> f32[] = {
      {"step 32f", kvriLUT_32f_C1R, kvriLUT_32f_C3R, kvriLUT_32f_AC4R, kvriLUT_32f_C4R},
      {"linear 32f", kvriLUT_Linear_32f_C1R, kvriLUT_Linear_32f_C3R, kvriLUT_Linear_32f_AC4R, kvriLUT_Linear_32f_C4R},
      {"cubic 32f", kvriLUT_Cubic_32f_C1R, kvriLUT_Cubic_32f_C3R, kvriLUT_Cubic_32f_AC4R, kvriLUT_Cubic_32f_C4R}};
  // Every channel with at least 4 levels, so the cubic forms stay cubic in all layouts.
  const std::vector<Lv> L4 = {L[0], L[1], L[2], {0, 10, 20, 30}};
  const std::vector<Lv> V4 = {V[0], V[1], V[2], {5, 50, 0, 9}};
  const std::vector<std::vector<float>> Lf4 = {Lf[0], {-10, -5, 5, 10}, Lf[2], Lf[3]};
  const std::vector<std::vector<float>> Vf4 = {Vf[0], {5, 6, -1, 0}, Vf[2], Vf[3]};
  for (const auto& f : f8) channels_match(f, L4, V4);
  for (const auto& f : f16) channels_match(f, L4, V4);
  for (const auto& f : f32) channels_match(f, Lf4, Vf4);
  channels_match(f8[0], L, V);
  channels_match(f32[0], Lf, Vf);
}

// The one-channel byte kernel on every compiled target (AVX2 blocks of 32 from the row's end,
// one sample at a time elsewhere) against the walk one sample at a time from each row's end,
// over one buffer holding both images: apart, in place, and shifted either way by less and by
// more than a block. A table of scattered bytes; rows of odd steps; widths 1..100, 256, 777.
TEST(LUT, OneChannelBytesMatchTheWalkFromTheEndOnEveryTarget) {
  Kvr8u table[256];
  for (int i = 0; i < 256; ++i) table[i] = Kvr8u(i * 167 + 61);
  std::vector<int> widths;
  for (int w = 1; w <= 100; ++w) widths.push_back(w);
  widths.push_back(256), widths.push_back(777);
  const ptrdiff_t kApart = PTRDIFF_MIN;
  kvrtest::for_each_target([&] {
    for (int w : widths)
      for (const ptrdiff_t shift : {kApart, ptrdiff_t(-40), ptrdiff_t(-1), ptrdiff_t(0), ptrdiff_t(1), ptrdiff_t(40)}) {
        const int h = 3, step = w + 3;
        const size_t span = size_t(step) * (h - 1) + size_t(w);
        const bool apart = shift == kApart;
        std::vector<Kvr8u> buf(2 * span + 200), want;
        for (size_t i = 0; i < buf.size(); ++i) buf[i] = Kvr8u(i * 89 + i / 251);
        const size_t s0 = 100, d0 = apart ? s0 + span + 50 : size_t(ptrdiff_t(s0) + shift);
        want = buf;
        for (int y = 0; y < h; ++y)
          for (size_t x = size_t(w); x-- > 0;) want[d0 + size_t(step * y) + x] = table[want[s0 + size_t(step * y) + x]];
        kvr::ownpi_LUT_8u_C1R(buf.data() + s0, step, buf.data() + d0, step, w, h, table);
        ASSERT_EQ(buf, want) << "width " << w << " shift " << (apart ? 0 : shift) << (apart ? " apart" : "");
      }
  });
}

}  // namespace
