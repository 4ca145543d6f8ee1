// tests/kvri/filters/FilterDivisor_test.cpp: kvriFilter_8u_*, kvriFilter_16s_*, kvriFilterRow_8u_*,
// kvriFilterRow_16s_*, kvriFilterColumn_8u_*, kvriFilterColumn_16s_* and ownFilterDivisorSetup
// (kvri/filters/FilterDivisor.cpp).
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "kernel_model.h"
#include "kvri.h"
#include "kvri/filters/kernel_filters.h"
#include "support/alloc_fail.h"
#include "support/fpu.h"
#include "support/image.h"

using kvrtest::Image;
using kvrtest::filt::Win;

namespace {

// One signature for every form: the 2-D forms with size and point, the row and column forms
// wrapped (kind 0: 2-D, 1: row, 2: column).
template <class T> using Fn2 = KvrStatus (*)(const T*, int, T*, int, KvriSize, const Kvr32s*, KvriSize, KvriPoint, int);
template <class T> using Fn1 = KvrStatus (*)(const T*, int, T*, int, KvriSize, const Kvr32s*, int, int, int);
template <class T> struct Case {
  const char* name;
  Fn2<T> f2;
  Fn1<T> f1;
  int kind, P, C;
  KvrStatus call(const T* s, int ss, T* d, int ds, KvriSize roi, const Kvr32s* k, const Win& w, int div) const {
    if (kind == 0) return f2(s, ss, d, ds, roi, k, {w.kw, w.kh}, {w.ax, w.ay}, div);
    return f1(s, ss, d, ds, roi, k, kind == 1 ? w.kw : w.kh, kind == 1 ? w.ax : w.ay, div);
  }
};
#define C2(f, P, C) {#f, f, nullptr, 0, P, C}
#define CR(f, P, C) {#f, nullptr, f, 1, P, C}
#define CC(f, P, C) {#f, nullptr, f, 2, P, C}
const Case<Kvr8u> k8u[] = {C2(kvriFilter_8u_C1R, 1, 1),       C2(kvriFilter_8u_C3R, 3, 3),
                           C2(kvriFilter_8u_AC4R, 4, 3),      C2(kvriFilter_8u_C4R, 4, 4),
                           CR(kvriFilterRow_8u_C1R, 1, 1),    CR(kvriFilterRow_8u_C3R, 3, 3),
                           CR(kvriFilterRow_8u_AC4R, 4, 3),   CR(kvriFilterRow_8u_C4R, 4, 4),
                           CC(kvriFilterColumn_8u_C1R, 1, 1), CC(kvriFilterColumn_8u_C3R, 3, 3),
                           CC(kvriFilterColumn_8u_AC4R, 4, 3), CC(kvriFilterColumn_8u_C4R, 4, 4)};
const Case<Kvr16s> k16s[] = {C2(kvriFilter_16s_C1R, 1, 1),       C2(kvriFilter_16s_C3R, 3, 3),
                             C2(kvriFilter_16s_AC4R, 4, 3),      C2(kvriFilter_16s_C4R, 4, 4),
                             CR(kvriFilterRow_16s_C1R, 1, 1),    CR(kvriFilterRow_16s_C3R, 3, 3),
                             CR(kvriFilterRow_16s_AC4R, 4, 3),   CR(kvriFilterRow_16s_C4R, 4, 4),
                             CC(kvriFilterColumn_16s_C1R, 1, 1), CC(kvriFilterColumn_16s_C3R, 3, 3),
                             CC(kvriFilterColumn_16s_AC4R, 4, 3), CC(kvriFilterColumn_16s_C4R, 4, 4)};
#undef C2
#undef CR
#undef CC

// ---- the models ---------------------------------------------------------------------------------
// The 8u sum modulo 2^32 in window order, then the division the divisor asks for.
template <class S> uint32_t sum8u(const S& src, int x, int y, int c, const std::vector<int32_t>& k, const Win& w) {
  uint32_t s = 0;
  size_t i = k.size();
  for (int r = 0; r < w.kh; ++r)
    for (int q = 0; q < w.kw; ++q) s += uint32_t(k[--i]) * src.get(x - (w.kw - 1 - w.ax) + q, y - (w.kh - 1 - w.ay) + r, c);
  return s;
}
Kvr8u divided8u(uint32_t sum, int d) {
  int64_t v = int32_t(sum);
  if (d == 1) {
  } else if (d > 0 && (d & (d - 1)) == 0) {
    v = v <= 0 ? 0 : int32_t(uint32_t(v) + 1u) >> __builtin_ctz(unsigned(d));
  } else {
    const float mul = float(1.0L / (long double)d);
    const long double r = std::rint((long double)int32_t(sum) * (long double)mul);
    v = r >= 2147483648.0L || r < -2147483648.0L ? INT32_MIN : int64_t(r);
  }
  return Kvr8u(v > 255 ? 255 : v < 0 ? 0 : v);
}
kvrtest::filt::Model<Kvr8u> model8u(const std::vector<int32_t>& k, const Win& w, int d) {
  return [&k, w, d](const kvrtest::Bordered<Kvr8u>& src, int x, int y, int c) { return divided8u(sum8u(src, x, y, c, k, w), d); };
}
// The 16s kernel: each element to single, times float(double(1/d)), rounded to single.
std::vector<float> scaled16s(const std::vector<int32_t>& k, int d) {
  const float s = float(double(1.0L / (long double)d));
  std::vector<float> out;
  for (int32_t v : k) {
    const float f = float((long double)v);
    out.push_back(s == 1.0f ? f : float((long double)f * (long double)s));
  }
  return out;
}

// Random kernels: small values (packed path) or, with `wide`, values beyond 16 bits: some
// that make the sums wrap, most of up to 2^17.
std::vector<int32_t> random_ikernel(size_t n, std::mt19937& g, bool wide) {
  std::vector<int32_t> k(n);
  for (int32_t& v : k) {
    const uint32_t r = g();
    v = !wide ? int32_t(r % 41) - 20 : r % 8 == 0 ? int32_t(g()) : int32_t(g() % 262145) - 131072;
  }
  return k;
}

const Win kWindows[] = {{1, 1, 0, 0}, {3, 3, 1, 1}, {2, 1, 1, 0}, {1, 2, 0, 0}, {5, 3, 0, 2}, {4, 4, 6, -1}, {7, 1, 3, 0}};
const int kDivisors[] = {1, 2, 4, 16, 3, 6, 10, 100, -1, -7, INT_MIN, 1 << 17, 99991};

// Window `w` for the form's kind: its row or column cases are 1-D windows.
Win for_kind(int kind, const Win& w) {
  if (kind == 1) return Win{w.kw * w.kh, 1, w.ax, 0};
  if (kind == 2) return Win{1, w.kw * w.kh, 0, w.ay};
  return w;
}

// 8u: every form, window, divisor and width (1 to 40 crosses the packed blocks and their
// tails), small and wide kernels, against the exact model.
TEST(FilterDivisor, Matches8uModel) {
  uint32_t seed = 1;
  for (const Case<Kvr8u>& cs : k8u)
    for (const Win& w0 : kWindows)
      for (int d : kDivisors)
        for (int width : {1, 5, 17, 40}) {
          const Win w = for_kind(cs.kind, w0);
          std::mt19937 g(seed);
          const bool wide = seed % 5 == 0;
          const std::vector<int32_t> k = random_ikernel(size_t(w.kw) * w.kh, g, wide);
          EXPECT_TRUE(kvrtest::filt::matches_model<Kvr8u>(
              width, 1 + int(seed % 3), cs.P, cs.C, w,
              [&](const Kvr8u* s, int ss, Kvr8u* dd, int ds, KvriSize roi) {
                return cs.call(s, ss, dd, ds, roi, k.data(), w, d);
              },
              model8u(k, w, d), seed))
              << cs.name << " " << w.kw << "x" << w.kh << " (" << w.ax << ", " << w.ay << ") d " << d << " width " << width
              << (wide ? " wide" : "");
          ++seed;
        }
}

// 16s: the float-kernel form with the kernel scaled as the definition says.
TEST(FilterDivisor, Matches16sModel) {
  uint32_t seed = 100;
  for (const Case<Kvr16s>& cs : k16s)
    for (const Win& w0 : kWindows)
      for (int d : {1, 2, 3, -5, 7, INT_MIN}) {
        const Win w = for_kind(cs.kind, w0);
        std::mt19937 g(seed);
        const std::vector<int32_t> k = random_ikernel(size_t(w.kw) * w.kh, g, seed % 4 == 0);
        const std::vector<float> kf = scaled16s(k, d);
        EXPECT_TRUE(kvrtest::filt::matches_model<Kvr16s>(
            6, 2, cs.P, cs.C, w,
            [&](const Kvr16s* s, int ss, Kvr16s* dd, int ds, KvriSize roi) { return cs.call(s, ss, dd, ds, roi, k.data(), w, d); },
            kvrtest::filt::kernel_model<Kvr16s>(kf, w), seed))
            << cs.name << " d " << d;
        ++seed;
      }
}

// The record: mode, shift, add and mul for each kind of divisor.
TEST(FilterDivisor, SetupChoosesTheDivision) {
  struct Row { int d, mode, shift, add; float mul; };
  const Row rows[] = {{1, 0, 0, 0, 1.0f},           {2, 1, 1, 1, 1.0f},          {4, 1, 2, 1, 1.0f},
                      {1 << 30, 1, 30, 1, 1.0f},    {3, 2, 0, 0, 1.0f / 3.0f},   {6, 2, 0, 0, float(1.0L / 6)},
                      {-1, 2, 0, 0, -1.0f},         {-2, 2, 0, 0, -0.5f},        {INT_MIN, 2, 0, 0, -4.656612873077393e-10f},
                      {INT_MAX, 2, 0, 0, float(1.0L / INT_MAX)}};
  for (const Row& r : rows) {
    kvr::KvrFilterDivisor dv;
    kvr::ownFilterDivisorSetup(r.d, &dv);
    EXPECT_EQ(dv.mode, r.mode) << r.d;
    EXPECT_EQ(dv.mode == 1 ? dv.shift : 0, r.shift) << r.d;
    if (r.mode == 1) {
      EXPECT_EQ(dv.add, 1) << r.d;
    }
    EXPECT_EQ(kvrtest::bits(dv.mul), kvrtest::bits(r.mul)) << r.d;
  }
}

// The division at its edges: a 1x1 kernel {s} on a pixel of 1 gives the sum s.
TEST(FilterDivisor, DividesAsSpecified) {
  struct Row { int sum, d; Kvr8u want; };
  const Row rows[] = {{300, 1, 255}, {-5, 1, 0},  {3, 2, 2},  {5, 2, 3},  {0, 2, 0},  {-3, 2, 0}, {6, 4, 1},
                      {7, 4, 2},     {2, 4, 0},   {4, 3, 1},  {5, 3, 2},  {15, 6, 3}, {25, 10, 3}, {5, -1, 0},
                      {-5, -1, 5},   {-2147483647, INT_MIN, 1}, {INT_MAX, 2, 0}};
  const Kvr8u one = 1;
  for (const Row& r : rows) {
    const Kvr32s k[1] = {r.sum};
    Kvr8u d = 77;
    ASSERT_EQ(kvriFilter_8u_C1R(&one, 1, &d, 1, {1, 1}, k, {1, 1}, {0, 0}, r.d), kvrStatusOk);
    EXPECT_EQ(d, r.want) << r.sum << " / " << r.d;
  }
  // 16s rounds to even where 8u rounds halves up: {1} / 2 on 3 and 5 gives 2 and 2 (8u: 2, 3).
  const Kvr16s s16[2] = {3, 5};
  const Kvr8u s8[2] = {3, 5};
  Kvr16s d16[2];
  Kvr8u d8[2];
  const Kvr32s k1[1] = {1};
  ASSERT_EQ(kvriFilter_16s_C1R(s16, 4, d16, 4, {2, 1}, k1, {1, 1}, {0, 0}, 2), kvrStatusOk);
  ASSERT_EQ(kvriFilter_8u_C1R(s8, 2, d8, 2, {2, 1}, k1, {1, 1}, {0, 0}, 2), kvrStatusOk);
  EXPECT_EQ(d16[0], 2);
  EXPECT_EQ(d16[1], 2);
  EXPECT_EQ(d8[0], 2);
  EXPECT_EQ(d8[1], 3);
  // 16s row {1, 1, 1} / 3 with anchor 1 on ones gives ones.
  const Kvr16s ones[6] = {1, 1, 1, 1, 1, 1};
  const Kvr32s k3[3] = {1, 1, 1};
  Kvr16s o[4] = {};
  ASSERT_EQ(kvriFilterRow_16s_C1R(ones + 1, 12, o, 8, {4, 1}, k3, 3, 1, 3), kvrStatusOk);
  EXPECT_EQ(std::vector<Kvr16s>(o, o + 4), std::vector<Kvr16s>(4, 1));
}

// Mode 2 rounds under the caller's mode: 15 / 6 is 2.5000001 and gives 2 toward zero; the
// caller's word is kept.
TEST(FilterDivisor, RoundsUnderCallersMode) {
  kvrtest::WithCw fpu(kvrtest::kCwChop);
  const Kvr8u one = 1;
  const Kvr32s k[1] = {15};
  Kvr8u d = 0;
  ASSERT_EQ(kvriFilter_8u_C1R(&one, 1, &d, 1, {1, 1}, k, {1, 1}, {0, 0}, 6), kvrStatusOk);
  EXPECT_EQ(d, 2);
  EXPECT_TRUE(fpu.unchanged());
  const std::vector<int32_t> kk = {3, -1, 7, 2, 9, -4};
  for (const Case<Kvr8u>& cs : k8u) {
    const Win w = for_kind(cs.kind, Win{3, 2, 1, 1});
    EXPECT_TRUE(kvrtest::filt::matches_model<Kvr8u>(
        21, 3, cs.P, cs.C, w,
        [&](const Kvr8u* s, int ss, Kvr8u* dd, int ds, KvriSize roi) { return cs.call(s, ss, dd, ds, roi, kk.data(), w, 7); },
        model8u(kk, w, 7), 9))
        << cs.name;
  }
  EXPECT_TRUE(fpu.unchanged());
}

// On x86_64, mode 2 runs on SSE2 doubles where the kernel keeps the products exact; a caller
// word with the denormal exception unmasked (no operand here is one) keeps the call on the x87
// unit. Both give the same bytes, under each rounding mode.
TEST(FilterDivisor, SseAndX87DivisionsAgree) {
  std::mt19937 g(77);
  for (unsigned rc : {0x0000u, 0x0400u, 0x0800u, 0x0C00u})
    for (int d : {3, 7, -9, 1000, 99991})
      for (const Case<Kvr8u>& cs : k8u) {
        const Win w = for_kind(cs.kind, Win{3, 3, 1, 1});
        std::vector<int32_t> k = random_ikernel(9, g, false);
        for (int32_t& v : k) v *= 37;
        Image<Kvr8u> src(40, 5, cs.P);
        src.fill([&](int, int, int) { return Kvr8u(g()); });
        std::vector<std::vector<Kvr8u>> out;
        for (unsigned cw : {0x037Fu | rc, 0x037Du | rc}) {
          Image<Kvr8u> dst(38, 3, cs.P);
          kvrtest::WithCw fpu(cw);
          const Kvr8u* s = src.roi() + (cs.kind == 2 ? 0 : cs.P) + (cs.kind == 1 ? 0 : src.step());
          ASSERT_EQ(cs.call(s, src.step(), dst.roi(), dst.step(), {38, 3}, k.data(), w, d), kvrStatusOk);
          EXPECT_TRUE(fpu.unchanged());
          std::vector<Kvr8u> v;
          for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 38 * cs.P; ++x) v.push_back(dst.roi()[y * dst.step() + x]);
          out.push_back(v);
        }
        EXPECT_EQ(out[0], out[1]) << cs.name << " d " << d << " rc " << rc;
      }
}

// Check orders. 8u: -8, -6 (sizes before the divisor), -51 before -14. 16s: pKernel -8, kernel
// size -6, divisor -51, then the block, then the image checks of the float form.
TEST(FilterDivisor, ChecksInOrder) {
  Kvr8u s8[16] = {}, d8[4] = {7, 7, 7, 7};
  Kvr16s s16[16] = {}, d16[4] = {7, 7, 7, 7};
  const Kvr32s k[1] = {1};
  EXPECT_EQ(kvriFilter_8u_C1R(nullptr, 0, d8, 4, {0, 1}, k, {1, 1}, {0, 0}, 0), kvrStatusNullPointer);
  EXPECT_EQ(kvriFilter_8u_C1R(s8, 4, d8, 4, {1, 1}, nullptr, {1, 1}, {0, 0}, 1), kvrStatusNullPointer);
  EXPECT_EQ(kvriFilter_8u_C1R(s8, 4, d8, 4, {1, 1}, k, {0, 1}, {0, 0}, 0), kvrStatusBadSize);
  EXPECT_EQ(kvriFilter_8u_C1R(s8, 0, d8, 4, {1, 1}, k, {1, 1}, {0, 0}, 0), kvrStatusZeroKernelDivisor);
  EXPECT_EQ(kvriFilter_8u_C1R(s8, 0, d8, 4, {1, 1}, k, {1, 1}, {0, 0}, 1), kvrStatusBadStep);
  EXPECT_EQ(kvriFilterRow_8u_C1R(s8, 4, d8, 4, {1, 1}, k, 0, 0, 0), kvrStatusBadSize);
  EXPECT_EQ(kvriFilterColumn_8u_C1R(s8, 0, d8, 4, {1, 1}, k, 1, 0, 0), kvrStatusZeroKernelDivisor);
  EXPECT_EQ(d8[0], 7);
  // 16s: the kernel's checks come before every image check.
  EXPECT_EQ(kvriFilter_16s_C1R(nullptr, 0, nullptr, 0, {0, 0}, nullptr, {1, 1}, {0, 0}, 1), kvrStatusNullPointer);
  EXPECT_EQ(kvriFilter_16s_C1R(nullptr, 0, nullptr, 0, {0, 0}, k, {1, 0}, {0, 0}, 0), kvrStatusBadSize);
  EXPECT_EQ(kvriFilter_16s_C1R(nullptr, 0, nullptr, 0, {0, 0}, k, {1, 1}, {0, 0}, 0), kvrStatusZeroKernelDivisor);
  EXPECT_EQ(kvriFilterRow_16s_C1R(s16, 4, d16, 4, {1, 1}, k, -1, 0, 0), kvrStatusBadSize);
  // Then the float form's own checks, after the block was taken and released.
  EXPECT_EQ(kvriFilter_16s_C1R(nullptr, 4, d16, 4, {1, 1}, k, {1, 1}, {0, 0}, 1), kvrStatusNullPointer);
  EXPECT_EQ(kvriFilter_16s_C1R(s16, 4, d16, 4, {0, 1}, k, {1, 1}, {0, 0}, 1), kvrStatusBadSize);
  EXPECT_EQ(kvriFilterColumn_16s_C1R(s16, 0, d16, 4, {1, 1}, k, 1, 0, 1), kvrStatusBadStep);
  EXPECT_EQ(d16[0], 7);
}

// A refused block is -9 whatever the image arguments, and nothing is written.
TEST(FilterDivisor, ReportsARefusedBlock) {
  Kvr16s s16[16] = {}, d16[4] = {7, 7, 7, 7};
  const Kvr32s k[2] = {1, 2};
  kvrtest::FailAllocs fail;
  EXPECT_EQ(kvriFilter_16s_C1R(s16, 4, d16, 4, {1, 1}, k, {2, 1}, {1, 0}, 3), kvrStatusOutOfMemory);
  EXPECT_EQ(kvriFilterRow_16s_C3R(nullptr, 0, d16, 0, {0, 0}, k, 2, 0, 3), kvrStatusOutOfMemory);
  EXPECT_EQ(kvriFilterColumn_16s_AC4R(s16, 4, d16, 4, {1, 1}, k, 2, 0, 1), kvrStatusOutOfMemory);
  EXPECT_GE(fail.refused(), 3);
  EXPECT_EQ(d16[0], 7);
}

}  // namespace
