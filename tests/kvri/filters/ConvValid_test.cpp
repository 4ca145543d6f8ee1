// tests/kvri/filters/ConvValid_test.cpp: kvriConvValid_* (kvri/filters/ConvValid.cpp).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "conv_model.h"
#include "kvri.h"
#include "support/alloc_fail.h"
#include "support/image.h"
#include "support/offsets.h"

using kvrtest::Image;
using kvrtest::conv::Operand;

namespace {

// How a method rounds an integer result (32f forms are exact for these data, except the FFT).
enum class M { Filter, Direct, Fft };

template <class T> using Fn = std::function<KvrStatus(const T*, int, KvriSize, const T*, int, KvriSize, T*, int, int)>;
template <class T> struct Case {
  const char* name;
  Fn<T> fn;
  int P;
  bool c1Direct32;  // the integer C1 direct method of 16s scales through the float multiply
};
#define C32(f, P) {#f, [](const Kvr32f* a, int as, KvriSize az, const Kvr32f* b, int bs, KvriSize bz, Kvr32f* d, int ds, int) { return f(a, as, az, b, bs, bz, d, ds); }, P, false}
#define CI(f, P, c1) {#f, f, P, c1}
const Case<Kvr32f> k32f[] = {C32(kvriConvValid_32f_C1R, 1), C32(kvriConvValid_32f_C3R, 3), C32(kvriConvValid_32f_AC4R, 4)};
const Case<Kvr16s> k16s[] = {CI(kvriConvValid_16s_C1R, 1, true), CI(kvriConvValid_16s_C3R, 3, false),
                             CI(kvriConvValid_16s_AC4R, 4, false)};
const Case<Kvr8u> k8u[] = {CI(kvriConvValid_8u_C1R, 1, false), CI(kvriConvValid_8u_C3R, 3, false),
                           CI(kvriConvValid_8u_AC4R, 4, false)};
#undef C32
#undef CI

struct Row {
  int layout;  // index into the form tables: 0 C1, 1 C3, 2 AC4
  int wI, hI, wK, hK;
  M method;
};

// The model of one output from the exact sum s: per method and type.
template <class T> T sat(long double r) {
  constexpr long double lo = std::is_same_v<T, Kvr8u> ? 0 : -32768, hi = std::is_same_v<T, Kvr8u> ? 255 : 32767;
  return T(r < lo ? lo : r > hi ? hi : r);
}
Kvr8u filter8u(long double s, int d) {  // the divisor rules of the 8u kernel filter
  const int64_t v = int64_t(s);
  if (d == 1) return sat<Kvr8u>(v);
  if (d > 0 && (d & (d - 1)) == 0) return v <= 0 ? 0 : sat<Kvr8u>((v + 1) >> __builtin_ctz(unsigned(d)));
  return sat<Kvr8u>(std::nearbyint((long double)v * (long double)float(1.0L / d)));
}

// run: one case; for integer T, `scaledSum(x, y, c)` gives the exact sum the method scales.
template <class T, class Expect>
::testing::AssertionResult run(const Case<T>& cs, const Operand<T>& I, const Operand<T>& K, int d, bool swap, Expect expect) {
  auto ii = kvrtest::conv::image_of(I, 4), ik = kvrtest::conv::image_of(K, 0);
  const int W = I.w - K.w + 1, H = I.h - K.h + 1, C = cs.P == 1 ? 1 : 3;
  Image<T> dst(W, H, cs.P, 8);
  const KvrStatus st = swap ? cs.fn(ik->roi(), ik->step(), {K.w, K.h}, ii->roi(), ii->step(), {I.w, I.h}, dst.roi(), dst.step(), d)
                            : cs.fn(ii->roi(), ii->step(), {I.w, I.h}, ik->roi(), ik->step(), {K.w, K.h}, dst.roi(), dst.step(), d);
  if (st != kvrStatusOk) return ::testing::AssertionFailure() << "status " << st;
  ::testing::AssertionResult bad = ::testing::AssertionSuccess();
  auto frame = dst.check(C, [&](int x, int y, int c) {
    const T got = dst.get(x, y, c);
    if (bad) {
      auto r = expect(kvrtest::conv::full(I, K, x + K.w - 1, y + K.h - 1, c), got);
      if (!r) bad = r << " at (" << x << ", " << y << ", " << c << ")";
    }
    return got;
  });
  return bad ? frame : bad;
}

// method_ran: FFT when the call cannot complete with one block (the transform record alone
// takes several), else a direct or filter method.
template <class T> M method_ran(const Case<T>& cs, const Operand<T>& I, const Operand<T>& K) {
  auto ii = kvrtest::conv::image_of(I, 0), ik = kvrtest::conv::image_of(K, 0);
  Image<T> dst(I.w - K.w + 1, I.h - K.h + 1, cs.P);
  kvrtest::FailAllocs fail(1);
  return cs.fn(ii->roi(), ii->step(), {I.w, I.h}, ik->roi(), ik->step(), {K.w, K.h}, dst.roi(), dst.step(), 3) == kvrStatusOk
             ? M::Direct
             : M::Fft;
}

// The method table's edges, for each form: kernel area KA and result area RA just below and at
// or above each threshold (the table mixes >= and >).
const Row kRows32f[] = {{0, 19, 19, 11, 11, M::Fft},    {0, 18, 19, 11, 11, M::Direct}, {0, 30, 30, 10, 12, M::Filter},
                        {0, 5, 4, 2, 3, M::Filter},     {1, 19, 19, 11, 11, M::Direct}, {1, 21, 20, 12, 11, M::Fft},
                        {1, 20, 19, 12, 11, M::Direct}, {2, 20, 20, 12, 12, M::Fft},    {2, 19, 20, 12, 12, M::Direct},
                        {2, 21, 21, 11, 13, M::Direct}};
const Row kRows16s[] = {{0, 21, 21, 15, 15, M::Fft},    {0, 21, 20, 15, 15, M::Direct}, {0, 20, 20, 14, 16, M::Filter},
                        {1, 13, 13, 7, 8, M::Fft},      {1, 13, 13, 7, 7, M::Direct},   {1, 12, 12, 7, 8, M::Direct},
                        {2, 19, 19, 10, 11, M::Fft},    {2, 18, 18, 10, 10, M::Direct}, {2, 17, 18, 10, 11, M::Direct}};
const Row kRows8u[] = {{0, 21, 21, 11, 11, M::Fft},    {0, 19, 21, 11, 11, M::Direct}, {0, 16, 16, 10, 12, M::Filter},
                       {0, 3, 3, 1, 1, M::Filter},     {1, 21, 21, 11, 12, M::Fft},    {1, 20, 21, 11, 12, M::Direct},
                       {1, 21, 21, 11, 11, M::Direct}, {2, 22, 22, 11, 12, M::Fft},    {2, 21, 22, 11, 12, M::Direct}};

TEST(ConvValid, Floats) {
  std::mt19937 g(1);
  for (const Row& r : kRows32f) {
    const Case<Kvr32f>& cs = k32f[r.layout];
    const Operand<Kvr32f> I = kvrtest::conv::random_operand<Kvr32f>(r.wI, r.hI, cs.P, -7, 7, g);
    const Operand<Kvr32f> K = kvrtest::conv::random_operand<Kvr32f>(r.wK, r.hK, cs.P, -7, 7, g);
    const M ran = method_ran(cs, I, K);
    EXPECT_EQ(ran == M::Fft, r.method == M::Fft) << cs.name << " " << r.wI << "x" << r.hI << " " << r.wK << "x" << r.hK;
    const long double tol = r.method == M::Fft ? 49.0L * r.wK * r.hK * 4e-6L : 0.0L;
    for (bool swap : {false, true})
      EXPECT_TRUE(run(cs, I, K, 1, swap, [&](long double s, float got) {
        return std::fabs((long double)got - s) <= tol ? ::testing::AssertionSuccess()
                                                      : ::testing::AssertionFailure() << got << " want " << double(s);
      })) << cs.name << " " << r.wI << "x" << r.hI << " " << r.wK << "x" << r.hK << (swap ? " swapped" : "");
  }
}

// Integer forms: the filter method follows the kernel filters (8u: its divisor rules; 16s: the
// kernel times rcp), the direct method's last kernel row scales the exact sum in extended
// precision (16s C1: through the single multiply), the FFT is within one of the scaled sum.
template <class T, size_t R, size_t N>
void integers(const Row (&rows)[R], const Case<T> (&cases)[N], int lo, int hi) {
  std::mt19937 g(2);
  for (const Row& r : rows)
    for (int d : {1, 2, 3, -1, 4}) {
      const Case<T>& cs = cases[r.layout];
      const Operand<T> I = kvrtest::conv::random_operand<T>(r.wI, r.hI, cs.P, lo, hi, g);
      const Operand<T> K = kvrtest::conv::random_operand<T>(r.wK, r.hK, cs.P, lo, hi, g);
      if (d == 1) {
        EXPECT_EQ(method_ran(cs, I, K) == M::Fft, r.method == M::Fft)
            << cs.name << " " << r.wI << "x" << r.hI << " " << r.wK << "x" << r.hK;
      }
      const float rcp = kvrtest::conv::rcp_of(d);
      // The 16s filter method scales the kernel, not the sum: Int16FilterScalesTheKernel.
      if (std::is_same_v<T, Kvr16s> && r.method == M::Filter) continue;
      EXPECT_TRUE(run(cs, I, K, d, d == 3, [&](long double s, T got) {
        T want;
        if (r.method == M::Filter) want = T(filter8u(s, d));
        else if (r.method == M::Fft || cs.c1Direct32) want = kvrtest::conv::scaled<T>(s, rcp);
        else want = sat<T>(std::nearbyint(s * (long double)rcp));
        const int diff = std::abs(int(got) - int(want));
        if (diff == 0 || (r.method == M::Fft && d != 1 && diff == 1)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << +got << " want " << +want << " (sum " << double(s) << ")";
      })) << cs.name << " " << r.wI << "x" << r.hI << " " << r.wK << "x" << r.hK << " d " << d;
    }
}
TEST(ConvValid, Integers) {
  integers(kRows8u, k8u, 0, 255);
  integers(kRows16s, k16s, -100, 100);
}

// The 16s filter method (one channel, KA < 225): the kernel times rcp, each rounded to single,
// then the float-kernel filter's extended sum rounded under the caller's mode.
TEST(ConvValid, Int16FilterScalesTheKernel) {
  std::mt19937 g(9);
  const Operand<Kvr16s> I = kvrtest::conv::random_operand<Kvr16s>(12, 9, 1, -300, 300, g);
  const Operand<Kvr16s> K = kvrtest::conv::random_operand<Kvr16s>(5, 4, 1, -20, 20, g);
  for (int d : {1, 3, -7}) {
    const float rcp = kvrtest::conv::rcp_of(d);
    Operand<float> Kf{K.w, K.h, 1, std::vector<float>(K.v.size())};
    for (size_t i = 0; i < K.v.size(); ++i) Kf.v[i] = float((long double)K.v[i] * (long double)rcp);
    Operand<float> If{I.w, I.h, 1, std::vector<float>(I.v.begin(), I.v.end())};
    auto ii = kvrtest::conv::image_of(I, 2), ik = kvrtest::conv::image_of(K, 2);
    std::vector<Kvr16s> out(8 * 6);
    ASSERT_EQ(kvriConvValid_16s_C1R(ii->roi(), ii->step(), {12, 9}, ik->roi(), ik->step(), {5, 4}, out.data(), 16, d), 0);
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 8; ++x) {
        const long double s = kvrtest::conv::full(If, Kf, x + 4, y + 3, 0);
        EXPECT_EQ(out[size_t(y) * 8 + x], sat<Kvr16s>(std::nearbyint(s))) << x << " " << y << " d " << d;
      }
  }
}

// One pixel: two images of one size give the sum of opposite products; a 1x1 kernel scales.
TEST(ConvValid, SmallestResultsAndKernels) {
  const Kvr32f a[6] = {1, 2, 3, 4, 5, 6}, b[6] = {6, 5, 4, 3, 2, 1};
  Kvr32f d = 0;
  ASSERT_EQ(kvriConvValid_32f_C1R(a, 12, {3, 2}, b, 12, {3, 2}, &d, 4), 0);
  EXPECT_EQ(d, 1 * 1 + 2 * 2 + 3 * 3 + 4 * 4 + 5 * 5 + 6 * 6);
  const Kvr8u img[4] = {10, 20, 200, 255}, k1[1] = {3};
  Kvr8u o[4];
  ASSERT_EQ(kvriConvValid_8u_C1R(img, 4, {4, 1}, k1, 1, {1, 1}, o, 4, 2), 0);  // (3v + 1) >> 1, saturated
  EXPECT_EQ(std::vector<Kvr8u>(o, o + 4), (std::vector<Kvr8u>{15, 30, 255, 255}));
}

// Checks: -8, -6, -14, -51, and -6 for crossed shapes only after all of them.
TEST(ConvValid, ChecksInOrder) {
  Kvr8u a[64] = {}, d[16] = {7};
  EXPECT_EQ(kvriConvValid_8u_C1R(nullptr, 0, {5, 2}, a, 4, {3, 4}, d, 4, 0), kvrStatusNullPointer);
  EXPECT_EQ(kvriConvValid_8u_C1R(a, 0, {0, 2}, a, 4, {3, 4}, d, 4, 0), kvrStatusBadSize);
  EXPECT_EQ(kvriConvValid_8u_C3R(a, 0, {5, 2}, a, 4, {3, 4}, d, 4, 0), kvrStatusBadStep);
  EXPECT_EQ(kvriConvValid_8u_AC4R(a, 8, {5, 2}, a, 4, {3, 4}, d, 4, 0), kvrStatusZeroKernelDivisor);
  EXPECT_EQ(kvriConvValid_8u_AC4R(a, 20, {5, 2}, a, 12, {3, 4}, d, 4, 1), kvrStatusBadSize);
  Kvr32f f[64] = {};
  EXPECT_EQ(kvriConvValid_32f_C3R(f, 60, {5, 2}, f, 36, {3, 4}, f, 4), kvrStatusBadSize);
  EXPECT_EQ(d[0], 7);
}

// A refused block leaves the destination as it was, in every method; a refused work block the
// kernel filters can do without changes nothing in the result.
TEST(ConvValid, RefusedBlocksWriteNothing) {
  std::mt19937 g(5);
  for (const Row& r : kRows16s) {
    const Case<Kvr16s>& cs = k16s[r.layout];
    const Operand<Kvr16s> I = kvrtest::conv::random_operand<Kvr16s>(r.wI, r.hI, cs.P, -9, 9, g);
    const Operand<Kvr16s> K = kvrtest::conv::random_operand<Kvr16s>(r.wK, r.hK, cs.P, -9, 9, g);
    auto ii = kvrtest::conv::image_of(I, 0), ik = kvrtest::conv::image_of(K, 0);
    const int W = r.wI - r.wK + 1, H = r.hI - r.hK + 1;
    Image<Kvr16s> want(W, H, cs.P);
    ASSERT_EQ(cs.fn(ii->roi(), ii->step(), {r.wI, r.hI}, ik->roi(), ik->step(), {r.wK, r.hK}, want.roi(), want.step(), 3), 0);
    for (int skip = 0; skip < 12; ++skip) {
      Image<Kvr16s> dst(W, H, cs.P);
      kvrtest::FailAllocs fail(skip);
      const KvrStatus st = cs.fn(ii->roi(), ii->step(), {r.wI, r.hI}, ik->roi(), ik->step(), {r.wK, r.hK}, dst.roi(), dst.step(), 3);
      if (fail.refused() == 0) break;
      if (st == kvrStatusOk) {
        EXPECT_TRUE(dst.check(cs.P == 1 ? 1 : 3, [&](int x, int y, int c) { return want.get(x, y, c); })) << cs.name << " skip " << skip;
      } else {
        EXPECT_LT(st, 0) << cs.name << " skip " << skip;
        EXPECT_TRUE(dst.unchanged()) << cs.name << " skip " << skip;
      }
    }
  }
}

// 16-bit operands and destinations at odd addresses give the bytes of aligned ones (the direct
// sums read and write samples at any address).
TEST(ConvValid, Int16AtOddAddresses) {
  const int w1 = 9, h1 = 6, w2 = 3, h2 = 2;
  const int dw = w1 - w2 + 1, dh = h1 - h2 + 1;
  struct Form {
    const char* name;
    Fn<Kvr16s> fn;
    int P;
  };
  for (const Form& f : {Form{"16s_C1R", kvriConvValid_16s_C1R, 1}, Form{"16s_AC4R", kvriConvValid_16s_AC4R, 4}}) {
    const int s1 = w1 * f.P * 2 + 2, s2 = w2 * f.P * 2 + 4, ds = dw * f.P * 2 + 6;
    const size_t n1 = size_t(s1) * h1;
    const auto src = kvrtest::some_bytes(n1 + size_t(s2) * h2, 21);
    const auto dst = kvrtest::some_bytes(size_t(ds) * dh, 22);
    kvrtest::same_image_at_offset(f.name, src, 0, dst, 1, [&](unsigned char* s, unsigned char* d) {
      return f.fn(reinterpret_cast<const Kvr16s*>(s), s1, {w1, h1}, reinterpret_cast<const Kvr16s*>(s + n1), s2, {w2, h2},
                  reinterpret_cast<Kvr16s*>(d), ds, 3);
    });
  }
}

}  // namespace
