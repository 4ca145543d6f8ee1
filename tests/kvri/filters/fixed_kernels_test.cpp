// tests/kvri/filters/fixed_kernels_test.cpp: the fixed-filter kernels on their own: every
// rounding helper against exact division over its whole range (scalar and packed), the
// singled-out values of each row pass, the work rows written to exactly len elements, and the
// 32f dispatcher paths bit for bit against a long double evaluation in their bracketing.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "common/pk.h"
#include "kvri/filters/fixed_dispatch.h"
#include "kvri/filters/fixed_kernels.h"
#include "kvri/filters/fixed_ops.h"
#include "support/fpu.h"
#include "support/guard.h"
#include "support/image.h"
#include "support/same_bits.h"
#include "kvri/filters/fixed_reference.h"

namespace {
using namespace kvrtest;
namespace fx = kvr::fixed;
namespace pk = kvr::pk;

// Tests the fixed-filter code from the bottom up: rounding helpers, then kernels that turn work
// rows into pixels, then kernels that produce work rows, and finally the 32f dispatchers. Expected
// values come from plain division, from the mask weights or from a reference evaluation, not from
// the kernels themselves. The 16s paths mostly work on samples biased by 32768, so crafted work
// values must carry the bias times the mask's weight sum. Packed code runs inside a pk::Scope held
// by the calling test or helper, and outputs start from sentinels or sit between canaries so that
// missing and excess writes show up.
TEST(FixedOps, ScalarRoundingIsExactDivision) {
  // The sweep passes 16 * 32768 = 524288, the largest magnitude of a 3x3 Gauss sum of signed
  // samples. Dividing by 8 or 16 can land on a tie, which goes to the even quotient; the odd
  // divisors below have no ties.
  for (int32_t v = -800000; v <= 800000; ++v) {
    ASSERT_EQ(fx::shr_even(v, 3), divide(v, 8)) << v;
    ASSERT_EQ(fx::shr_even(v, 4), divide(v, 16)) << v;
  }
  for (int32_t p = 0; p <= 9 * 255; ++p) ASSERT_EQ(fx::div9_8u(p), divide(p, 9)) << p;
  // The 16s helper takes a biased, non-negative argument and returns the signed quotient: p =
  // -294912 goes in as 0 and must come out as -32768.
  for (int32_t p = -9 * 32768; p <= 9 * 32767; ++p) ASSERT_EQ(fx::div9_16s(p + 9 * 32768), divide(p, 9)) << p;
  for (int32_t p = 0; p <= 25 * 255; ++p) ASSERT_EQ(fx::div25_8u(p), divide(p, 25)) << p;
  for (int32_t p = -25 * 32768; p <= 25 * 32767; ++p) ASSERT_EQ(fx::div25_16s(p + 25 * 32768), divide(p, 25)) << p;
  for (int32_t t = 0; t <= 571 * 65535; ++t) ASSERT_EQ(fx::div571(t), divide(t, 571)) << t;
}

// lanes_of: f applied to the values lo..hi, a vector at a time (16-bit or 32-bit lanes).
template <class L, class F> std::vector<L> lanes_of(int32_t lo, int32_t hi, F f) {
  // The results are in input order, one per value of lo..hi, so callers can recover the input from
  // the index.
  constexpr int N = pk::lanes<L>;
  std::vector<L> out;
  pk::Scope clear;
  for (int32_t v = lo; v <= hi; v += N) {
    L in[N], r[N];
    // The last vector is padded with hi so that no lane holds an input outside the range, and the
    // padded results are dropped below. With eight lanes, 0..4080 ends in a vector with a single
    // live value.
    for (int k = 0; k < N; ++k) in[k] = L(v + k <= hi ? v + k : hi);
    pk::storeu(r, f(pk::loadu(in)));
    for (int k = 0; k < N && v + k <= hi; ++k) out.push_back(r[k]);
  }
  return out;
}
TEST(FixedOps, PackedRoundingIsExactDivision) {
  // Element i belongs to input lo + i. The lane type chosen in lanes_of decides whether a result
  // is read as signed or unsigned before it is widened for the comparison.
  auto expect = [](const auto& got, int32_t lo, int d, const char* what) {
    for (size_t i = 0; i < got.size(); ++i) ASSERT_EQ(int64_t(got[i]), divide(lo + int32_t(i), d)) << what << " " << lo + int32_t(i);
  };
  // 17 * 255 = 4335 is the largest 17x term of the 8u sharpen sum, above the 4080 that bounds the
  // Gauss sum.
  expect(lanes_of<uint16_t>(0, 17 * 255, [](pk::V v) { return fx::shr_even_u16(v, 3); }), 0, 8, "shr_even_u16 3");
  expect(lanes_of<uint16_t>(0, 16 * 255, [](pk::V v) { return fx::shr_even_u16(v, 4); }), 0, 16, "shr_even_u16 4");
  expect(lanes_of<int32_t>(-800000, 800000, [](pk::V v) { return fx::shr_even_s32(v, 3); }), -800000, 8, "shr_even_s32 3");
  expect(lanes_of<int32_t>(-800000, 800000, [](pk::V v) { return fx::shr_even_s32(v, 4); }), -800000, 16, "shr_even_s32 4");
  expect(lanes_of<uint16_t>(0, 9 * 255, [](pk::V v) { return fx::div9_u16(v); }), 0, 9, "div9_u16");
  expect(lanes_of<uint16_t>(0, 25 * 255, [](pk::V v) { return fx::div25_u16(v); }), 0, 25, "div25_u16");
}

// The packed quotients without a 32 x 32 product, over every input their kernels can give.
TEST(FixedOps, PackedQuotientsAreExactDivision) {
  // hi is the largest input swept for each helper; all inputs start at 0, so none of these is
  // exercised on negative sums.
  struct Q { const char* what; pk::V (*f)(pk::V); int32_t hi; int d; };
  const Q qs[] = {{"div571_u32", fx::div571_u32, 571 * 255, 571},
                  {"div571b_u32", fx::div571b_u32, 571 * 65535, 571},
                  {"div9b_u32", fx::div9b_u32, 9 * 65535, 9},
                  {"div25b_u32", fx::div25b_u32, 25 * 65535, 25}};
  constexpr int N = pk::lanes<int32_t>;
  for (const Q& q : qs) {
    pk::Scope clear;
    for (int32_t v = 0; v <= q.hi; v += N) {
      int32_t in[N], r[N];
      // Padding repeats hi. Since in[k] keeps the actual input of each lane, the padded lanes can
      // be checked like the rest.
      for (int k = 0; k < N; ++k) in[k] = v + k <= q.hi ? v + k : q.hi;
      pk::storeu(r, q.f(pk::loadu(in)));
      for (int k = 0; k < N; ++k)
        if (r[k] != divide(in[k], q.d)) FAIL() << q.what << " of " << in[k] << " gives " << r[k];
    }
  }
}

// The values each row pass singles out, on crafted work rows: element 0 of a one-channel row
// from work[0..2] (and the centre).
TEST(FixedKernels, RowPassesRoundAndSaturate) {
  pk::Scope clear;  // the packed kernels leave the packed state to their caller
  // The whole sum sits in work[0] and the other elements are zero. The ties are 8/16 = 0.5 to 0,
  // 24/16 = 1.5 to 2 and 40/16 = 2.5 to 2, while 4080/16 gives the full 255.
  struct G8 { int g, want; } gauss8[] = {{8, 0}, {24, 2}, {40, 2}, {4080, 255}};
  for (const auto& c : gauss8) {
    const Kvr16u w[3] = {Kvr16u(c.g), 0, 0};
    // 77 is not an expected value in any table here, so an output left unwritten fails.
    Kvr8u d = 77;
    kvr::ownGauss3x3Row_8u_C1(w, &d, 1);
    EXPECT_EQ(d, c.want) << "Gauss 8u G " << c.g;
  }
  struct G16 { int g, want; } gauss16[] = {{-8, 0}, {-24, -2}, {8, 0}, {24, 2}, {-40, -2}};
  for (const auto& c : gauss16) {
    // 524288 is 16 * 32768, the bias of a full 3x3 Gauss sum, placed entirely in the first
    // element. Ties still go to even after it is removed: -24/16 = -1.5 gives -2, and -40/16 =
    // -2.5 gives -2.
    const Kvr32s w[3] = {c.g + 524288, 0, 0};
    Kvr16s d = 77;
    kvr::ownGauss3x3Row_16s_C1(w, &d, 1);
    EXPECT_EQ(d, c.want) << "Gauss 16s G " << c.g;
    // The scalar four-channel form: the same value in channels 0..2, alpha untouched.
    Kvr32s w4[12] = {};
    // The twelve elements are three neighbouring pixels of four channels. The first pixel's colour
    // channels carry the sum, and its alpha work element stays 0.
    for (int k = 0; k < 3; ++k) w4[k] = c.g + 524288;
    Kvr16s d4[4] = {7, 7, 7, 1234};
    kvr::ownGauss3x3Row_16s_C4(w4, d4, 4);
    EXPECT_EQ(d4[0], c.want);
    EXPECT_EQ(d4[2], c.want);
    EXPECT_EQ(d4[3], 1234);
  }
  // The output is (17x - P9) / 8. x = 1 with P9 = 13 gives 0.5, which rounds to 0; P9 = 5 gives
  // 1.5, which rounds to 2; 0 - 9 is negative and clamps to 0; 4335 - 255 = 4080 gives 510 and
  // clamps to 255.
  struct S8 { int x, p9, want; } sharpen8[] = {{1, 13, 0}, {1, 5, 2}, {0, 9, 0}, {255, 255, 255}};
  for (const auto& c : sharpen8) {
    const Kvr16u w[3] = {Kvr16u(c.p9), 0, 0};
    const Kvr8u x = Kvr8u(c.x);
    Kvr8u d = 77;
    kvr::ownSharpenRow_8u_C1(&x, w, &d, 1);
    EXPECT_EQ(d, c.want) << "Sharpen 8u x " << c.x << " P9 " << c.p9;
  }
  // r is the unbiased sum before the division by 8, so -12 is the tie -1.5 and goes to -2, while
  // -4 is -0.5 and goes to 0.
  struct S16 { int r, want; } sharpen16[] = {{-4, 0}, {-12, -2}, {4, 0}, {12, 2}};
  for (const auto& c : sharpen16) {
    const Kvr32s w[3] = {294912 - c.r, 0, 0};  // centre 0: 17u = 557056, r = 17u - P9' - 262144
    const Kvr16s x = 0;
    Kvr16s d = 77;
    kvr::ownSharpenRow_16s_C1(&x, w, &d, 1);
    EXPECT_EQ(d, c.want) << "Sharpen 16s R " << c.r;
  }
  // 4/9 rounds down and 5/9 rounds up; 2295 is 9 * 255, the largest sum of nine samples.
  struct L8 { int p9, want; } low8[] = {{4, 0}, {5, 1}, {2295, 255}};
  for (const auto& c : low8) {
    const Kvr16u w[3] = {Kvr16u(c.p9), 0, 0};
    Kvr8u d = 77;
    kvr::ownLowpass3x3Row_8u_C1(w, &d, 1);
    EXPECT_EQ(d, c.want) << "Lowpass 8u P9 " << c.p9;
  }
  // -5/9 rounds away from zero to -1 and -4/9 rounds to 0. The other two entries are the extreme
  // sums, which must reach both ends of the 16s range without wrapping.
  struct L16 { int p9, want; } low16[] = {{-5, -1}, {-4, 0}, {9 * 32767, 32767}, {-9 * 32768, -32768}};
  for (const auto& c : low16) {
    const Kvr32s w[3] = {c.p9 + 9 * 32768, 0, 0};
    Kvr16s d = 77;
    kvr::ownLowpass3x3Row_16s_C1(w, &d, 1);
    EXPECT_EQ(d, c.want) << "Lowpass 16s P9 " << c.p9;
  }
  // 5x5: Gauss T / 571 and Lowpass P25 / 25 to nearest on both sides of zero.
  struct Q { int v, want; };
  // Half of 571 is 285.5, so 285 and 286 are the neighbours of the rounding step.
  for (const Q& c : {Q{285, 0}, Q{286, 1}, Q{571 * 255, 255}}) {
    // T spread over the five unsigned response rows, none above 65025.
    Kvr16u r[5] = {};
    // The step expression raises k first and then subtracts the element just stored. 571 * 255 =
    // 145605 is split into 65025, 65025, 15555, 0 and 0, which keeps each part within a 16-bit
    // element.
    for (int k = 0, left = c.v; k < 5; ++k, left -= r[k - 1]) r[k] = Kvr16u(left > 65025 ? 65025 : left);
    const Kvr16u a0 = r[0];
    Kvr8u d = 77;
    kvr::ownGaussCol5x5_8u_C1(&a0, r + 1, r + 2, r + 3, r + 4, &d, 1);
    EXPECT_EQ(d, c.want) << "Gauss 5x5 8u T " << c.v;
  }
  // The step is symmetric about zero: -285 gives 0 and -286 gives -1.
  for (const Q& c : {Q{-285, 0}, Q{-286, -1}, Q{285, 0}, Q{286, 1}}) {
    const Kvr32s a0 = c.v, z = 0;  // the 16s responses are of the signed samples
    Kvr16s d = 77;
    kvr::ownGaussCol5x5_16s_C1(&a0, &z, &z, &z, &z, &d, 1);
    EXPECT_EQ(d, c.want) << "Gauss 5x5 16s T " << c.v;
  }
  // 12/25 = 0.48 and 13/25 = 0.52 straddle the rounding step, and 6375 = 25 * 255 is the largest
  // sum.
  for (const Q& c : {Q{12, 0}, Q{13, 1}, Q{6375, 255}}) {
    const Kvr16u s[5] = {Kvr16u(c.v), 0, 0, 0, 0};
    Kvr8u d = 77;
    kvr::ownLowpass5x5Col_8u_C1(s, &d, 1);
    EXPECT_EQ(d, c.want) << "Lowpass 5x5 8u P25 " << c.v;
  }
  for (const Q& c : {Q{-12, 0}, Q{-13, -1}, Q{12, 0}, Q{13, 1}}) {
    // The bias of 25 samples is 819200; without it the kernel would take these small sums for ones
    // near the negative limit.
    const Kvr32s s[5] = {c.v + 25 * 32768, 0, 0, 0, 0};
    Kvr16s d = 77;
    kvr::ownLowpass5x5Col_16s_C1(s, &d, 1);
    EXPECT_EQ(d, c.want) << "Lowpass 5x5 16s P25 " << c.v;
  }
}

// Work contents: the biased 16s sums and the unsigned 8u Gauss centre response.
TEST(FixedKernels, WorkRowsHoldTheDocumentedValues) {
  pk::Scope clear;  // the packed kernels leave the packed state to their caller
  for (Kvr16s v : {Kvr16s(-32768), Kvr16s(32767)}) {
    const Kvr16s rows[3] = {v, v, v};
    // The start value differs from both expected sums, 0 included, so a missing write is seen.
    Kvr32s w = -1;
    // A step of 2 bytes makes the array a column one sample wide. Biasing turns -32768 into 0 and
    // 32767 into 65535, so the three-row sum runs from 0 to 196605.
    kvr::ownPrewColV_16s(rows, &w, 1, 2);
    EXPECT_EQ(w, v < 0 ? 0 : 3 * 65535);
  }
  Kvr8u row[5] = {255, 255, 255, 255, 255};
  Kvr16u a, b, c;
  // One output element reads five samples. On a constant row each response is 255 times its row's
  // weight sum: 30, 128 and 255. Counting the first two twice gives 571, the divisor of the column
  // pass.
  kvr::ownGaussRow5x5_8u_C1(row, &a, &b, &c, 1);
  EXPECT_EQ(a, 30 * 255);
  EXPECT_EQ(b, 128 * 255);
  // 65025 exceeds the signed 16-bit maximum of 32767, so this response must be stored and read as
  // unsigned.
  EXPECT_EQ(c, 65025);
}

// Column, response and sums kernels write exactly len work elements (the rest of a canary
// block keeps its bytes) and compute each element as the formula says, at every length that
// splits into packed groups and a tail.
TEST(FixedKernels, WorkPassesWriteExactlyLen) {
  pk::Scope clear;  // the packed kernels leave the packed state to their caller
  for (int len = 1; len <= 70; ++len) {
    // The step counts elements. The 8u kernels take it as bytes directly and the 16s kernels take
    // 2 * step. It exceeds the longest len, so the rows of the vertical kernels do not overlap.
    const int step = 80;
    std::vector<Kvr8u> s8(6 * step);
    // Six rows: five for the first Hipass sum and a sixth for the row that enters when the sum
    // moves down.
    std::vector<Kvr16s> s16(6 * step);
    Lcg g{uint64_t(len)};
    for (auto& v : s8) v = Kvr8u(g.next() >> 24);
    for (auto& v : s16) v = Kvr16s(g.next() >> 16);
    auto b8 = [&](int r, int i) { return int32_t(s8[size_t(r * step + i)]); };
    // The 16s expectations use biased samples, like the work rows. In the difference of two rows
    // the bias cancels, so that result is the plain signed difference.
    auto b16 = [&](int r, int i) { return fx::bias(s16[size_t(r * step + i)]); };
    {
      Canary<Kvr16u> p(len), q(len);
      Canary<Kvr16s> h(len);
      kvr::ownPrewColV_8u(s8.data(), p.data(), len, step);
      kvr::ownSoblColV_8u(s8.data(), q.data(), len, step);
      kvr::ownPrewSoblColH_8u(s8.data(), h.data(), len, step);
      ASSERT_TRUE(p.intact() && q.intact() && h.intact()) << len;
      for (int i = 0; i < len; ++i) {
        ASSERT_EQ(p[i], b8(0, i) + b8(1, i) + b8(2, i));
        ASSERT_EQ(q[i], b8(0, i) + 2 * b8(1, i) + b8(2, i));
        // Row 2 minus row 0 can be negative, hence the signed work type here.
        ASSERT_EQ(h[i], b8(2, i) - b8(0, i));
      }
    }
    {
      Canary<Kvr32s> p(len), q(len), h(len);
      kvr::ownPrewColV_16s(s16.data(), p.data(), len, 2 * step);
      kvr::ownSoblColV_16s(s16.data(), q.data(), len, 2 * step);
      kvr::ownPrewSoblColH_16s(s16.data(), h.data(), len, 2 * step);
      ASSERT_TRUE(p.intact() && q.intact() && h.intact()) << len;
      for (int i = 0; i < len; ++i) {
        ASSERT_EQ(p[i], b16(0, i) + b16(1, i) + b16(2, i));
        ASSERT_EQ(q[i], b16(0, i) + 2 * b16(1, i) + b16(2, i));
        ASSERT_EQ(h[i], b16(2, i) - b16(0, i));
      }
    }
    {
      Canary<Kvr16u> s(len), t(len);
      Canary<Kvr32s> u(len), v(len);
      kvr::ownHipass5x5Frs_8u(s8.data(), s.data(), len, step);
      kvr::ownHipass5x5Frs_16s(s16.data(), u.data(), len, 2 * step);
      // The Row kernels update a running sum in place, so they start from a copy of the Frs
      // result. That keeps the sum of rows 0..4 in s and u for its own check, while t and v move
      // on to rows 1..5.
      for (int i = 0; i < len; ++i) t[i] = s[i], v[i] = u[i];
      kvr::ownHipass5x5Row_8u(s8.data(), t.data(), len, step);
      kvr::ownHipass5x5Row_16s(s16.data(), v.data(), len, 2 * step);
      ASSERT_TRUE(s.intact() && t.intact() && u.intact() && v.intact()) << len;
      for (int i = 0; i < len; ++i) {
        int32_t e8 = 0, e16 = 0;
        for (int r = 0; r < 5; ++r) e8 += b8(r, i), e16 += b16(r, i);
        ASSERT_EQ(s[i], e8);
        ASSERT_EQ(u[i], e16);
        // One step down drops the row at the source pointer and adds the row five below it.
        ASSERT_EQ(t[i], e8 - b8(0, i) + b8(5, i));
        ASSERT_EQ(v[i], e16 - b16(0, i) + b16(5, i));
      }
    }
    for (int ch : {1, 3, 4}) {
      // len counts elements rather than pixels, so it has to be a whole number of pixels for the
      // channel count.
      if (len % ch) continue;
      for (bool gauss : {false, true}) {
        Canary<Kvr16u> a8(len), b8r(len), c8(len);
        Canary<Kvr32s> a16(len), b16r(len), c16(len);
        // Index into the tables below: C1 uses slots 0 and 1, C3 uses 4 and 5, C4 uses 6 and 7,
        // with Gauss in the odd slot. Slots 2 and 3 would be two channels, which the loop never
        // asks for, so they stay null as placeholders that keep the formula valid.
        const int k = gauss + 2 * (ch - 1);
        const kvr::Resp5Fn<Kvr8u, void> r8[] = {kvr::ownLaplRow5x5_8u_C1, kvr::ownGaussRow5x5_8u_C1, nullptr, nullptr,
                                                kvr::ownLaplRow5x5_8u_C3, kvr::ownGaussRow5x5_8u_C3, kvr::ownLaplRow5x5_8u_C4,
                                                kvr::ownGaussRow5x5_8u_C4};
        const kvr::Resp5Fn<Kvr16s, Kvr32s> r16[] = {kvr::ownLaplRow5x5_16s_C1, kvr::ownGaussRow5x5_16s_C1, nullptr, nullptr,
                                                    kvr::ownLaplRow5x5_16s_C3, kvr::ownGaussRow5x5_16s_C3, kvr::ownLaplRow5x5_16s_C4,
                                                    kvr::ownGaussRow5x5_16s_C4};
        // Taps reach i + 4 * ch, which for long rows passes the 80-element step: len 68 with four
        // channels reads index 83. The buffer is contiguous, so kernel and expectation both
        // continue into the next row's samples.
        r8[k](s8.data(), a8.data(), b8r.data(), c8.data(), len);
        r16[k](s16.data(), a16.data(), b16r.data(), c16.data(), len);
        ASSERT_TRUE(a8.intact() && b8r.intact() && c8.intact() && a16.intact() && b16r.intact() && c16.intact()) << len;
        // The three outputs correspond to the first three rows of the 5x5 mask.
        const FixedMask m = mask_of(gauss ? F::Gauss : F::Laplace, true);
        for (int i = 0; i < len; ++i)
          for (int row = 0; row < 3; ++row) {
            int64_t e8 = 0, e16 = 0;
            // The 8u and 16s responses both use raw samples; no bias enters here, unlike in the
            // column sums above.
            for (int j = 0; j < 5; ++j) e8 += m.w[row * 5 + j] * b8(0, i + j * ch), e16 += m.w[row * 5 + j] * int64_t(s16[size_t(i + j * ch)]);
            // The 8u buffers hold 16-bit patterns. Laplace responses can be negative and are
            // reinterpreted as signed, while Gauss responses can exceed 32767 and must stay
            // unsigned.
            const int64_t got8 = row == 0 ? (gauss ? a8[i] : Kvr16s(a8[i])) : row == 1 ? (gauss ? b8r[i] : Kvr16s(b8r[i]))
                                                                                      : (gauss ? c8[i] : Kvr16s(c8[i]));
            const int64_t got16 = row == 0 ? a16[i] : row == 1 ? b16r[i] : c16[i];
            ASSERT_EQ(got8, e8) << "8u response " << row << " len " << len << " ch " << ch << " gauss " << gauss;
            ASSERT_EQ(got16, e16) << "16s response " << row << " len " << len << " ch " << ch << " gauss " << gauss;
          }
      }
    }
  }
}

// ---- 32f through the dispatchers -------------------------------------------------------------
enum class P { PrewittVert, SobelVert, PrewittHoriz, SobelHoriz, Laplace };
// Indexed by int(p), so the order must follow enum P; a mismatch would compare a filter with
// another one's reference.
const F kAsF[] = {F::PrewittVert, F::SobelVert, F::PrewittHoriz, F::SobelHoriz, F::Laplace};
TEST(FixedDispatch, Float32PathsMatchLongDoubleBracketing) {
  // Each combination is repeated under three floating-point control words, because precision and
  // rounding settings can change the low bits of a float result.
  for (unsigned cw : {kCwDefault, kCwChop, kCwPrec24})
    for (P p : {P::PrewittVert, P::SobelVert, P::PrewittHoriz, P::SobelHoriz, P::Laplace})
      for (int ch : {1, 3})
        for (int w : {1, 2, 5, 16, 17, 40}) {
          const int h = 3;
          // The one-pixel border supplies the neighbours that the 3x3 filters read around the
          // region.
          Bordered<Kvr32f> src(w, h, ch, 1, 1, 1, 1, 8);
          Lcg g{uint64_t(w * 7 + ch + int(p) * 131)};
          src.img.fill([&](int, int, int) { return value32(g.next()); });
          Image<Kvr32f> dst(w, h, ch, 4);
          KvrStatus st;
          {
            // The control word is in force for this block, and the check at its end asserts that
            // the dispatcher handed it back as it was.
            WithCw caller(cw);
            const int ss = src.img.step(), ds = dst.step();
            switch (p) {
              // The 0 or 1 after the size picks Prewitt or Sobel in the shared dispatcher; Laplace
              // has its own and takes the default branch, so st is set on each path.
              case P::PrewittVert: st = kvr::ownkvriFilterPrewittSobelVert(src.roi(), ss, dst.roi(), ds, {w, h}, 0, 2, ch); break;
              case P::SobelVert: st = kvr::ownkvriFilterPrewittSobelVert(src.roi(), ss, dst.roi(), ds, {w, h}, 1, 2, ch); break;
              case P::PrewittHoriz: st = kvr::ownkvriFilterPrewittSobelHoriz(src.roi(), ss, dst.roi(), ds, {w, h}, 0, 2, ch); break;
              case P::SobelHoriz: st = kvr::ownkvriFilterPrewittSobelHoriz(src.roi(), ss, dst.roi(), ds, {w, h}, 1, 2, ch); break;
              default: st = kvr::ownkvriFilterLaplace3x3(src.roi(), ss, dst.roi(), ds, {w, h}, 2, ch); break;
            }
            ASSERT_TRUE(caller.unchanged());
          }
          ASSERT_EQ(st, kvrStatusOk);
          std::vector<uint32_t> want(size_t(w * h * ch));
          {
            // The reference runs under the same control word as the kernel, so that both round
            // alike; otherwise a bitwise comparison would fail on rounding alone.
            WithCw caller(cw);
            for (int y = 0; y < h; ++y)
              for (int x = 0; x < w; ++x)
                for (int c = 0; c < ch; ++c) want[size_t((y * w + x) * ch + c)] = uint32_t(bits(ref32f(kAsF[int(p)], false, ch, src, x, y, c)));
          }
          ASSERT_TRUE(dst.check(ch, [&](int x, int y, int c) {
            const uint32_t wb = want[size_t((y * w + x) * ch + c)];
            const uint32_t got = dst.bits(x, y, c);
            // Two NaNs are the same result; which payload survives is the unit's business.
            const bool nan = (wb & 0x7FFFFFFFu) > 0x7F800000u && (got & 0x7FFFFFFFu) > 0x7F800000u;
            // Returning the actual bits makes the check pass for a NaN pair. In all other cases
            // the patterns must agree exactly, down to the sign of a zero.
            return nan ? got : wb;
          })) << "filter " << int(p) << " ch " << ch << " width " << w << " cw " << std::hex << cw;
        }
}

// The definitions' spot values on 32f: a left column of 1 gives PrewittVert 3, a row below of
// 1 gives SobelHoriz 4.
TEST(FixedDispatch, Float32SpotValues) {
  // A 1x1 region with a one-pixel border is a 3x3 image, and fill counts from the border's corner:
  // x == 0 is the left column and y == 2 the row below.
  Bordered<Kvr32f> left(1, 1, 1, 1, 1, 1, 1), below(1, 1, 1, 1, 1, 1, 1);
  left.img.fill([](int x, int, int) { return x == 0 ? 1.0f : 0.0f; });
  below.img.fill([](int, int y, int) { return y == 2 ? 1.0f : 0.0f; });
  float d = 0;
  ASSERT_EQ(kvr::ownkvriFilterPrewittSobelVert(left.roi(), left.img.step(), &d, 4, {1, 1}, 0, 2, 1), kvrStatusOk);
  // Three left neighbours of weight 1 add up to 3.
  EXPECT_EQ(d, 3.0f);
  ASSERT_EQ(kvr::ownkvriFilterPrewittSobelHoriz(below.roi(), below.img.step(), &d, 4, {1, 1}, 1, 2, 1), kvrStatusOk);
  // The weights 1, 2, 1 give 4. Since d still held 3 from the first call, a missing write would
  // fail.
  EXPECT_EQ(d, 4.0f);
}

}  // namespace
