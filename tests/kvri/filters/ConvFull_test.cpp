// tests/kvri/filters/ConvFull_test.cpp: kvriConvFull_* (kvri/filters/ConvFull.cpp).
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

using Fn32f = KvrStatus (*)(const Kvr32f*, int, KvriSize, const Kvr32f*, int, KvriSize, Kvr32f*, int);
// The integer forms take one trailing int that Fn32f lacks: the divisor of the scaled sum.
template <class T> using FnInt = KvrStatus (*)(const T*, int, KvriSize, const T*, int, KvriSize, T*, int, int);
struct Case32f { const char* name; Fn32f fn; int P; };
// P is the number of samples stored per pixel, and threshold is the output area in pixels from
// which the tests expect the FFT in place of the direct sums.
template <class T> struct CaseInt { const char* name; FnInt<T> fn; int P; int threshold; };
const Case32f k32f[] = {{"kvriConvFull_32f_C1R", kvriConvFull_32f_C1R, 1},
                        {"kvriConvFull_32f_C3R", kvriConvFull_32f_C3R, 3},
                        {"kvriConvFull_32f_AC4R", kvriConvFull_32f_AC4R, 4}};
const CaseInt<Kvr16s> k16s[] = {{"kvriConvFull_16s_C1R", kvriConvFull_16s_C1R, 1, 705},
                                {"kvriConvFull_16s_C3R", kvriConvFull_16s_C3R, 3, 705},
                                {"kvriConvFull_16s_AC4R", kvriConvFull_16s_AC4R, 4, 705}};
const CaseInt<Kvr8u> k8u[] = {{"kvriConvFull_8u_C1R", kvriConvFull_8u_C1R, 1, 825},
                              {"kvriConvFull_8u_C3R", kvriConvFull_8u_C3R, 3, 825},
                              {"kvriConvFull_8u_AC4R", kvriConvFull_8u_AC4R, 4, 825}};

// Two operand sizes in pixels. The full result is w1 + w2 - 1 by h1 + h2 - 1, so {3, 4, 5, 2}
// gives 7 x 5, and that area of 35 is what the thresholds are compared with.
struct Shape { int w1, h1, w2, h2; };

// run: the form on two operands into a canaried destination; `check(x, y, c, got)` per output.
template <class T, class Call, class Check>
::testing::AssertionResult run(const Operand<T>& a, const Operand<T>& b, Call call, Check check) {
  auto ia = kvrtest::conv::image_of(a, 4), ib = kvrtest::conv::image_of(b, 0);
  // C is the number of samples compared per pixel. With P = 4 only three are, and the fourth is
  // left to the canary check of dst.
  const int W = a.w + b.w - 1, H = a.h + b.h - 1, C = a.P == 1 ? 1 : 3;
  Image<T> dst(W, H, a.P, 8);
  const KvrStatus st = call(ia->roi(), ia->step(), KvriSize{a.w, a.h}, ib->roi(), ib->step(), KvriSize{b.w, b.h}, dst.roi(), dst.step());
  if (st != kvrStatusOk) return ::testing::AssertionFailure() << "status " << st;
  ::testing::AssertionResult bad = ::testing::AssertionSuccess();
  // The lambda hands back the sample it has just read, so dst.check finds every written sample
  // equal to itself and can fail only on bytes that had to stay untouched. The values are judged
  // by `check` on the way.
  auto frame = dst.check(C, [&](int x, int y, int c) {
    const T got = dst.get(x, y, c);
    if (bad) {
      auto r = check(x, y, c, got);
      // Only the first mismatch is kept; once bad is false, later samples are no longer judged.
      if (!r) bad = r << " at (" << x << ", " << y << ", " << c << ")";
    }
    return got;
  });
  // A wrong value is reported ahead of a damaged canary.
  return bad ? frame : bad;
}

// 32f: within the round-off of the method (direct: a rounding per product; FFT: relative to
// the largest possible sum), and exact where every sum is a small integer and the direct method
// runs (the FFT leaves round-off somewhere).
TEST(ConvFull, FloatsOnBothSidesOfTheThreshold) {
  // The areas are 1, 35, 1681, 1715, 63 and 902. 41 x 41 = 1681 sits just below the 1705 at which
  // the FFT is expected, and 35 x 49 = 1715 just above it.
  const Shape shapes[] = {{1, 1, 1, 1}, {3, 4, 5, 2}, {21, 21, 21, 21}, {18, 25, 18, 25}, {7, 1, 1, 9}, {30, 3, 12, 20}};
  std::mt19937 g(1);
  for (const Case32f& cs : k32f)
    for (const Shape& s : shapes) {
      const Operand<Kvr32f> a = kvrtest::conv::random_operand<Kvr32f>(s.w1, s.h1, cs.P, -8, 8, g);
      const Operand<Kvr32f> b = kvrtest::conv::random_operand<Kvr32f>(s.w2, s.h2, cs.P, -8, 8, g);
      const int64_t area = int64_t(s.w1 + s.w2 - 1) * (s.h1 + s.h2 - 1);
      // The smaller operand's area is the most products one output can sum, so 8 * 8 * area bounds
      // the sum. For 18x25 twice that is 28800, and the tolerance comes to about 0.18.
      const long double tol = 64.0L * 8 * 8 * std::min(s.w1 * s.h1, s.w2 * s.h2) * 1e-7L;
      bool inexact = false;
      EXPECT_TRUE(run<Kvr32f>(a, b, cs.fn, [&](int x, int y, int c, float got) {
        const long double want = kvrtest::conv::full(a, b, x, y, c);
        if ((long double)got != want) inexact = true;
        // Below the threshold equality is required, so the tolerance on the next line matters only
        // for FFT sizes.
        if (area < 1705 && (long double)got != want) return ::testing::AssertionFailure() << got << " want " << double(want);
        if (std::fabs((long double)got - want) > tol) return ::testing::AssertionFailure() << got << " want " << double(want);
        return ::testing::AssertionSuccess();
      })) << cs.name << " " << s.w1 << "x" << s.h1 << " * " << s.w2 << "x" << s.h2;
      // The direct sums would be exact on these data, so at least one inexact output is the
      // evidence that the FFT ran.
      if (area >= 1705) {
        EXPECT_TRUE(inexact) << cs.name << ": the FFT was expected";
      }
    }
}

// 8u and 16s: the direct method is exact (integer sums below 2^24), then times rcp and rounded
// to nearest; the FFT's round-off stays below half a unit for divisor 1 and moves a scaled
// result by at most one elsewhere. Divisor -1 negates; large sums saturate.
template <class T, size_t N> void integers(const CaseInt<T> (&cases)[N], int lo, int hi) {
  std::mt19937 g(7);
  // 13x14 with 14x13 gives 26 x 26 = 676, below both thresholds, while 15x15 twice gives 841,
  // above both. The thin 1x400 with 2x15 gives 2 x 414 = 828, just past the 825 of 8u. The largest
  // direct 8u sum is 182 * 255 * 255 = 11834550, still under 2^24.
  for (const CaseInt<T>& cs : cases)
    for (const Shape& s : {Shape{1, 1, 1, 1}, Shape{4, 3, 2, 5}, Shape{13, 14, 14, 13}, Shape{15, 15, 15, 15},
                           Shape{1, 400, 2, 15}, Shape{2, 2, 28, 29}})
      for (int d : {1, 3, -1, 7, 1000}) {
        const Operand<T> a = kvrtest::conv::random_operand<T>(s.w1, s.h1, cs.P, lo, hi, g);
        const Operand<T> b = kvrtest::conv::random_operand<T>(s.w2, s.h2, cs.P, lo, hi, g);
        const bool fft = int64_t(s.w1 + s.w2 - 1) * (s.h1 + s.h2 - 1) >= cs.threshold;
        const float rcp = kvrtest::conv::rcp_of(d);
        // run passes eight arguments, and the generic lambda appends the divisor as the ninth, so
        // one run serves the float and integer forms.
        EXPECT_TRUE(run<T>(a, b, [&](auto... args) { return cs.fn(args..., d); }, [&](int x, int y, int c, T got) {
          const T want = kvrtest::conv::scaled<T>(kvrtest::conv::full(a, b, x, y, c), rcp);
          const int diff = std::abs(int(got) - int(want));
          if (diff == 0 || (fft && d != 1 && diff == 1)) return ::testing::AssertionSuccess();
          // The unary plus promotes 8u samples to int, so they print as numbers and not as
          // characters.
          return ::testing::AssertionFailure() << +got << " want " << +want;
        })) << cs.name << " " << s.w1 << "x" << s.h1 << " * " << s.w2 << "x" << s.h2 << " d " << d;
      }
}
TEST(ConvFull, IntegersOnBothSidesOfTheThreshold) {
  integers(k8u, 0, 255);
  integers(k16s, -90, 90);
}

// One pixel wide times one pixel high is the outer product; exchanging operands of different
// widths gives the same bits (the wider one leads the direct sums).
TEST(ConvFull, OuterProductAndExchange) {
  std::mt19937 g(3);
  const Operand<Kvr32f> col = kvrtest::conv::random_operand<Kvr32f>(1, 6, 1, -9, 9, g);
  const Operand<Kvr32f> row = kvrtest::conv::random_operand<Kvr32f>(5, 1, 1, -9, 9, g);
  // Both results are 5 x 6, hence 30 floats with a step of 20 bytes.
  std::vector<Kvr32f> d1(30), d2(30);
  ASSERT_EQ(kvriConvFull_32f_C1R(col.v.data(), 4, {1, 6}, row.v.data(), 20, {5, 1}, d1.data(), 20), 0);
  ASSERT_EQ(kvriConvFull_32f_C1R(row.v.data(), 20, {5, 1}, col.v.data(), 4, {1, 6}, d2.data(), 20), 0);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(d1[size_t(y) * 5 + x], col.v[size_t(y)] * row.v[size_t(x)]);
  // Comparing bytes also tells 0.0 from -0.0, which EXPECT_EQ on floats would not.
  EXPECT_EQ(std::memcmp(d1.data(), d2.data(), 120), 0);
  const Operand<Kvr32f> a = kvrtest::conv::random_operand<Kvr32f>(9, 4, 3, -5, 5, g);
  const Operand<Kvr32f> b = kvrtest::conv::random_operand<Kvr32f>(4, 7, 3, -5, 5, g);
  // 9 + 4 - 1 = 12 wide and 4 + 7 - 1 = 10 high with three channels. An area of 120 keeps this on
  // the direct sums.
  std::vector<Kvr32f> e1(12 * 10 * 3), e2(12 * 10 * 3);
  ASSERT_EQ(kvriConvFull_32f_C3R(a.v.data(), 9 * 12, {9, 4}, b.v.data(), 4 * 12, {4, 7}, e1.data(), 12 * 12), 0);
  ASSERT_EQ(kvriConvFull_32f_C3R(b.v.data(), 4 * 12, {4, 7}, a.v.data(), 9 * 12, {9, 4}, e2.data(), 12 * 12), 0);
  EXPECT_EQ(std::memcmp(e1.data(), e2.data(), e1.size() * 4), 0);
}

// Checks: -8, -6, -14, then -51 (a bad step before a zero divisor); nothing written.
TEST(ConvFull, ChecksInOrder) {
  Kvr8u a[16] = {1}, d[16] = {7};
  // Each call breaks several rules at once, so the status shows which check comes first: here a
  // null pointer, a zero size, a zero step and a zero divisor together.
  EXPECT_EQ(kvriConvFull_8u_C1R(nullptr, 0, {0, 0}, a, 4, {1, 1}, d, 4, 0), kvrStatusNullPointer);
  EXPECT_EQ(kvriConvFull_8u_C1R(a, 4, {1, 1}, a, 4, {1, 1}, nullptr, 4, 1), kvrStatusNullPointer);
  EXPECT_EQ(kvriConvFull_8u_C1R(a, 0, {1, 0}, a, 4, {1, 1}, d, 4, 0), kvrStatusBadSize);
  EXPECT_EQ(kvriConvFull_8u_C3R(a, 0, {1, 1}, a, 4, {-1, 1}, d, 4, 0), kvrStatusBadSize);
  EXPECT_EQ(kvriConvFull_8u_AC4R(a, 4, {1, 1}, a, 4, {1, 1}, d, 0, 0), kvrStatusBadStep);
  EXPECT_EQ(kvriConvFull_16s_C1R(reinterpret_cast<Kvr16s*>(a), 4, {1, 1}, reinterpret_cast<Kvr16s*>(a), 4, {1, 1},
                                 reinterpret_cast<Kvr16s*>(d), 4, 0),
            kvrStatusZeroKernelDivisor);
  Kvr32f f[4] = {1, 2, 3, 4};
  // The same array is source and destination, so the f[0] check below would notice a changed first
  // sample.
  EXPECT_EQ(kvriConvFull_32f_C1R(f, 0, {1, 1}, f, 4, {1, 1}, f, 4), kvrStatusBadStep);
  EXPECT_EQ(d[0], 7);
  EXPECT_EQ(f[0], 1.0f);
}

// A refused block (accumulator, plane or transform record) leaves the destination as it was.
TEST(ConvFull, RefusedBlocksWriteNothing) {
  std::mt19937 g(5);
  // The results are 6 x 6 = 36 and 39 x 39 = 1521 pixels, one on each side of 825, so both methods
  // meet refused blocks.
  for (const Shape& s : {Shape{3, 3, 4, 4}, Shape{20, 20, 20, 20}}) {
    const Operand<Kvr8u> a = kvrtest::conv::random_operand<Kvr8u>(s.w1, s.h1, 4, 0, 255, g);
    const Operand<Kvr8u> b = kvrtest::conv::random_operand<Kvr8u>(s.w2, s.h2, 4, 0, 255, g);
    auto ia = kvrtest::conv::image_of(a, 0), ib = kvrtest::conv::image_of(b, 0);
    Image<Kvr8u> dst(s.w1 + s.w2 - 1, s.h1 + s.h2 - 1, 4);
    // skip moves the refusal on to a later block each time, until a call finishes with none
    // refused. That call does write dst, so the loop must end before the unchanged check; the
    // earlier calls can share one dst because each must leave it intact.
    for (int skip = 0; skip < 12; ++skip) {
      kvrtest::FailAllocs fail(skip);
      const KvrStatus st = kvriConvFull_8u_AC4R(ia->roi(), ia->step(), {s.w1, s.h1}, ib->roi(), ib->step(), {s.w2, s.h2},
                                                dst.roi(), dst.step(), 2);
      if (fail.refused() == 0) break;
      EXPECT_LT(st, 0) << skip;
      EXPECT_TRUE(dst.unchanged()) << skip;
    }
  }
}

// 16-bit operands and destinations at odd addresses give the bytes of aligned ones (the direct
// sums read and write samples at any address).
TEST(ConvFull, Int16AtOddAddresses) {
  const int w1 = 9, h1 = 6, w2 = 3, h2 = 2;
  const int dw = w1 + w2 - 1, dh = h1 + h2 - 1;
  struct Form {
    const char* name;
    FnInt<Kvr16s> fn;
    int P;
  };
  for (const Form& f : {Form{"16s_C1R", kvriConvFull_16s_C1R, 1}, Form{"16s_AC4R", kvriConvFull_16s_AC4R, 4}}) {
    // Steps are in bytes, each with a different padding: 20, 10 and 28 for C1. All are even, so
    // every row of an image has the same address parity as its first.
    const int s1 = w1 * f.P * 2 + 2, s2 = w2 * f.P * 2 + 4, ds = dw * f.P * 2 + 6;
    const size_t n1 = size_t(s1) * h1;
    // Both operands lie in one buffer, the second starting n1 bytes in. n1 is even, so shifting
    // the buffer by one byte makes both odd together.
    const auto src = kvrtest::some_bytes(n1 + size_t(s2) * h2, 21);
    const auto dst = kvrtest::some_bytes(size_t(ds) * dh, 22);
    kvrtest::same_image_at_offset(f.name, src, 0, dst, 1, [&](unsigned char* s, unsigned char* d) {
      return f.fn(reinterpret_cast<const Kvr16s*>(s), s1, {w1, h1}, reinterpret_cast<const Kvr16s*>(s + n1), s2, {w2, h2},
                  reinterpret_cast<Kvr16s*>(d), ds, 3);
    });
  }
}

}  // namespace
