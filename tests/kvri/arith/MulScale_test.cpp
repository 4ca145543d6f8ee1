// tests/kvri/arith/MulScale_test.cpp: kvriMulScale and kvriMulCScale (kvri/arith/MulScale.cpp)
// and the normalised product of kvri/arith/mul_over_max.h, against floor(a * b / M) by integer division.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "kvri.h"
#include "kvri/arith/mul_over_max.h"
#include "kvri/arith/sweep_names.h"

namespace {

// The exact quotient, rounded down, by division.
template <class T> T want_product(T a, T b) {
  // The divisor is chosen by sample size alone, so this holds for the 8u and 16u types only.
  const uint64_t m = sizeof(T) == 1 ? 255 : 65535;
  // Widening comes before the product because 65535 * 65535 = 4294836225 does not fit a 32-bit
  // int. With both factors at most m the quotient is at most m too, so the cast back to T drops
  // nothing.
  return T(uint64_t(a) * uint64_t(b) / m);
}

// The helper and its packed forms, every 8u pair and the 16u pairs around the carry edges.
TEST(MulScale, NormalisedProductIsTheQuotientRoundedDown) {
  // The counters are int because an 8-bit counter would wrap to 0 before reaching 256 and the loop
  // would not end. It also makes the failure message print numbers.
  for (int a = 0; a < 256; ++a)
    for (int b = 0; b < 256; ++b)
      ASSERT_EQ(kvr::norm_product<Kvr8u>(Kvr8u(a), Kvr8u(b)), want_product<Kvr8u>(Kvr8u(a), Kvr8u(b))) << a << " " << b;
  struct P { Kvr16u a, b, want; };
  // The pairs sit next to a step of the quotient: 2 * 32767 = 65534 is one short of 65535 and
  // gives 0, 2 * 32768 = 65536 gives 1. 65534 * 65534 = 65535 * 65533 + 1, so it gives 65533 with
  // a remainder of only 1.
  const P fixtures[] = {{65534, 65534, 65533}, {2, 32767, 0}, {2, 32768, 1}, {65535, 65535, 65535}, {32768, 32768, 16384},
                        {256, 256, 1},         {65535, 12345, 12345}, {0, 65535, 0}, {1, 1, 0}, {65535, 1, 1}};
  for (const P& p : fixtures) EXPECT_EQ(kvr::norm_product<Kvr16u>(p.a, p.b), p.want) << p.a << " * " << p.b;
  // The fixed seed makes each run draw the same pairs, so a failure can be repeated.
  std::mt19937 rng(7);
  for (int i = 0; i < 200000; ++i) {
    const Kvr16u a = Kvr16u(rng()), b = Kvr16u(rng());
    ASSERT_EQ(kvr::norm_product<Kvr16u>(a, b), want_product<Kvr16u>(a, b)) << a << " " << b;
  }
}

// Every 8u pair through the two-image kernel (a 256 x 256 ROI, packed bulk and scalar tails),
// and every 8u constant against every sample value through the constant kernel.
TEST(MulScale, Every8uPairAndEvery8uConstant) {
  // Image a varies only along x and b only along y, so pixel (x, y) holds the pair (x, y) and one
  // call covers all 65536 pairs.
  Image<Kvr8u> a(256, 256, 1, 3, 1), b(256, 256, 1, 5, 6), d(256, 256, 1, 1, 3);
  a.fill([](int x, int, int) { return Kvr8u(x); });
  b.fill([](int, int y, int) { return Kvr8u(y); });
  ASSERT_EQ(kvriMulScale_8u_C1R(a.roi(), a.step(), b.roi(), b.step(), d.roi(), d.step(), KvriSize{256, 256}), kvrStatusOk);
  EXPECT_TRUE(d.check(1, [](int x, int y, int) { return want_product<Kvr8u>(Kvr8u(x), Kvr8u(y)); }));
  Image<Kvr8u> e(256, 256, 1, 7, 5);
  for (int v = 0; v < 256; ++v) {
    // One row is enough: every row of a holds 0 .. 255, so each call meets all sample values with
    // the constant v.
    ASSERT_EQ(kvriMulCScale_8u_C1R(a.roi(), a.step(), Kvr8u(v), e.roi() , e.step(), KvriSize{256, 1}), kvrStatusOk);
    for (int x = 0; x < 256; ++x) ASSERT_EQ(e.get(x, 0, 0), want_product<Kvr8u>(Kvr8u(x), Kvr8u(v))) << x << " * " << v;
  }
}

// 16u: a million random pairs and the telling values through the packed kernel.
TEST(MulScale, Random16uPairsAndExtremes) {
  const int w = 1000, h = 1000;
  Image<Kvr16u> a(w, h, 1, 1, 0), b(w, h, 1, 2, 3), d(w, h, 1);
  std::mt19937 rng(11);
  // The operands are kept in row-major vectors (y * w + x), so the images and the expected values
  // come from the same data.
  std::vector<Kvr16u> va(size_t(w) * h), vb(va.size());
  for (size_t i = 0; i < va.size(); ++i) {
    va[i] = Kvr16u(rng());
    vb[i] = Kvr16u(rng());
  }
  const Kvr16u edge[][2] = {{65534, 65534}, {2, 32767}, {2, 32768}, {65535, 65535}, {32768, 32768}, {256, 256}, {65535, 40000}};
  // The edge pairs replace random ones before the images are filled. With a spacing of 37 they
  // land at x = 0, 37, ... 222 of row 0, at differing positions modulo 8.
  for (size_t i = 0; i < 7; ++i) {
    va[i * 37] = edge[i][0];
    vb[i * 37] = edge[i][1];
  }
  a.fill([&](int x, int y, int) { return va[size_t(y) * w + x]; });
  b.fill([&](int x, int y, int) { return vb[size_t(y) * w + x]; });
  ASSERT_EQ(kvriMulScale_16u_C1R(a.roi(), a.step(), b.roi(), b.step(), d.roi(), d.step(), KvriSize{w, h}), kvrStatusOk);
  EXPECT_TRUE(d.check(1, [&](int x, int y, int) { return want_product(va[size_t(y) * w + x], vb[size_t(y) * w + x]); }));
  // These three literals do not depend on want_product: they are the results of edge[0], edge[1]
  // and edge[2], at x = 0, 37 and 74.
  EXPECT_EQ(d.get(0, 0, 0), 65533);
  EXPECT_EQ(d.get(37, 0, 0), 0);
  EXPECT_EQ(d.get(74, 0, 0), 1);
}

using roitest::Const;
using roitest::Two;

// Each row pairs an out-of-place function with its in-place twin. The AC4 rows say 4 and 3: four
// samples per pixel, three of them computed.
const Two<Kvr8u> kTwo8u[] = {{"kvriMulScale_8u_C1R", kvriMulScale_8u_C1R, kvriMulScale_8u_C1IR, 1, 1, 0, false},
                             {"kvriMulScale_8u_C3R", kvriMulScale_8u_C3R, kvriMulScale_8u_C3IR, 3, 3, 0, true},
                             {"kvriMulScale_8u_AC4R", kvriMulScale_8u_AC4R, kvriMulScale_8u_AC4IR, 4, 3, 0, false}};
const Two<Kvr16u> kTwo16u[] = {{"kvriMulScale_16u_C1R", kvriMulScale_16u_C1R, kvriMulScale_16u_C1IR, 1, 1, 0, false},
                               {"kvriMulScale_16u_C3R", kvriMulScale_16u_C3R, kvriMulScale_16u_C3IR, 3, 3, 0, true},
                               {"kvriMulScale_16u_AC4R", kvriMulScale_16u_AC4R, kvriMulScale_16u_AC4IR, 4, 3, 0, false}};

// C1 takes its constant by value and C3 and AC4 take an array, so the signatures differ: each row
// fills one pair of function pointers and leaves the other null.
const Const<Kvr8u> kConst8u[] = {
    {"kvriMulCScale_8u_C1R", kvriMulCScale_8u_C1R, kvriMulCScale_8u_C1IR, nullptr, nullptr, 1, 1, 0},
    {"kvriMulCScale_8u_C3R", nullptr, nullptr, kvriMulCScale_8u_C3R, kvriMulCScale_8u_C3IR, 3, 3, 0},
    {"kvriMulCScale_8u_AC4R", nullptr, nullptr, kvriMulCScale_8u_AC4R, kvriMulCScale_8u_AC4IR, 4, 3, 0}};
const Const<Kvr16u> kConst16u[] = {
    {"kvriMulCScale_16u_C1R", kvriMulCScale_16u_C1R, kvriMulCScale_16u_C1IR, nullptr, nullptr, 1, 1, 0},
    {"kvriMulCScale_16u_C3R", nullptr, nullptr, kvriMulCScale_16u_C3R, kvriMulCScale_16u_C3IR, 3, 3, 0},
    {"kvriMulCScale_16u_AC4R", nullptr, nullptr, kvriMulCScale_16u_AC4R, kvriMulCScale_16u_AC4IR, 4, 3, 0}};

// Every form at every width, offset and step; in place equal to out of place; AC4 alpha kept.
template <class T, size_t K> void two_images(const Two<T> (&cases)[K]) {
  // K is deduced from the table, so a new row is swept without changing a count. want_product is
  // handed over as the rule for the expected samples.
  for (const auto& cs : cases) roitest::two_images(cs, want_product<T>);
}
TEST(MulScale, TwoImagesAtEveryWidthOffsetAndStep) {
  two_images(kTwo8u);
  two_images(kTwo16u);
}

template <class T, size_t K> void constants(const Const<T> (&cases)[K]) {
  // The largest value of T is also the divisor of the rule, so a constant of m returns the sample
  // itself.
  const T m = std::numeric_limits<T>::max();
  // Constant 0 gives 0 everywhere, 1 gives 0 except for sample m, and m - 1 gives x - 1 for any
  // non-zero x. Mixed triples expose a constant applied to the wrong channel.
  const T triples[][3] = {{T(200), T(128), T(m / 3)}, {m, m, m}, {T(128), T(128), T(128)}, {m, T(0), m}, {T(0), T(1), T(m - 1)}};
  // Only the first triple runs at Widths::Full, the others at Widths::Quick. The bound 5 must
  // follow the number of triples.
  for (const auto& cs : cases)
    for (int k = 0; k < 5; ++k) roitest::with_values(cs, triples[k], want_product<T>, k == 0 ? Widths::Full : Widths::Quick);
}
TEST(MulScale, ConstantsScaleEachChannelByItsValue) {
  constants(kConst8u);
  constants(kConst16u);
}

// The odd-width AC4 row of the constant kernel: (200, 200, 200) times (128, 128, 128) is
// (100, 100, 100) at every pixel, the last one included, and every alpha byte stays.
TEST(MulScale, ConstantAc4RowOfOddWidth) {
  for (int w : {1, 3, 5, 33}) {
    Image<Kvr8u> s(w, 2, 4, 3, 1), d(w, 2, 4, 1, 2);
    s.fill([](int, int, int) { return Kvr8u(200); });
    const Kvr8u v[3] = {128, 128, 128};
    // 200 * 128 = 25600, and 25600 / 255 = 100.39, which rounds down to 100.
    ASSERT_EQ(kvriMulCScale_8u_AC4R(s.roi(), s.step(), v, d.roi(), d.step(), KvriSize{w, 2}), kvrStatusOk);
    EXPECT_TRUE(d.check(3, [](int, int, int) { return Kvr8u(100); })) << w;
  }
}

TEST(MulScale, ChecksPointersThenStepsThenSize) {
  for (const auto& cs : kTwo8u) roitest::two_errors(cs);
  for (const auto& cs : kTwo16u) roitest::two_errors(cs);
  for (const auto& cs : kConst8u) roitest::const_errors(cs);
  for (const auto& cs : kConst16u) roitest::const_errors(cs);
}

TEST(MulScale, LeavesTheFloatingPointUnitAsItWas) {
  // The control word is set before either kernel runs and compared after both, so a change made by
  // one of them shows.
  kvrtest::WithCw cw(kvrtest::kCwUp);
  // d has four channels so that it can serve both calls: the C3 call needs 87 samples per row, and
  // the row has 116.
  Image<Kvr16u> a(29, 2, 4, 2, 1), d(29, 2, 4, 6, 2);
  const Kvr16u v[3] = {1, 2000, 65535};
  EXPECT_EQ(kvriMulCScale_16u_C3R(a.roi(), a.step(), v, d.roi(), d.step(), KvriSize{29, 2}), kvrStatusOk);
  EXPECT_EQ(kvriMulScale_16u_AC4R(a.roi(), a.step(), a.roi(), a.step(), d.roi(), d.step(), KvriSize{29, 2}), kvrStatusOk);
  EXPECT_TRUE(roitest::x87_usable());
  EXPECT_TRUE(cw.unchanged());
}

}  // namespace
