// tests/kvri/transforms/DCT8x8_test.cpp: kvriDCT8x8*_32f, the float 8x8 DCT, against the exact
// orthonormal transform in long double.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kvri.h"
#include "support/fpu.h"
#include "support/same_bits.h"
#include "tests/kvri/transforms/ref2d.h"

using namespace kvrtest;

namespace {
// Draws 64 whole numbers in -range..range from a generator started at the seed. With range 200 the
// modulus is 401, so remainders 0..400 move down to -200..200. The values are exact in float, and
// the same seed gives the same block, which the fixed checksums below depend on.
std::vector<float> block(uint64_t seed, int range) {
  Lcg g{seed};
  std::vector<float> b(64);
  for (float& v : b) v = float(int(g.next() % uint32_t(2 * range + 1)) - range);
  return b;
}
// Runs over the length of want, so got must hold at least as many elements. The subtraction is
// done in long double, so the comparison adds no float rounding of its own.
double max_err(const std::vector<float>& got, const std::vector<long double>& want) {
  long double m = 0;
  for (size_t k = 0; k < want.size(); ++k) m = std::max(m, fabsl(got[k] - want[k]));
  return double(m);
}
}  // namespace

// Within 1e-4 of the exact orthonormal transform for samples in -200..200, both ways and in place.
TEST(DCT8x8, MatchesTheOrthonormalTransform) {
  for (uint64_t seed = 1; seed <= 50; ++seed) {
    const std::vector<float> x = block(seed, 200);
    const std::vector<long double> X = dct2d(std::vector<long double>(x.begin(), x.end()), 8, 8, false);
    std::vector<float> y(64), z = x;
    ASSERT_EQ(kvriDCT8x8Fwd_32f_C1(x.data(), y.data()), kvrStatusOk);
    EXPECT_LT(max_err(y, X), 1e-4) << seed;
    ASSERT_EQ(kvriDCT8x8Fwd_32f_C1I(z.data()), kvrStatusOk);
    EXPECT_EQ(y, z);
    // The inverse reference starts from y, the float coefficients the inverse is about to receive,
    // not from X. The forward's rounding is therefore not counted against the inverse.
    const std::vector<long double> xi = dct2d(std::vector<long double>(y.begin(), y.end()), 8, 8, true);
    std::vector<float> back(64);
    ASSERT_EQ(kvriDCT8x8Inv_32f_C1(y.data(), back.data()), kvrStatusOk);
    EXPECT_LT(max_err(back, xi), 1e-4) << seed;
    EXPECT_LT(max_err(back, std::vector<long double>(x.begin(), x.end())), 1e-4) << seed;
    // This overwrites the coefficients in y, so it has to come after everything that reads them.
    ASSERT_EQ(kvriDCT8x8Inv_32f_C1I(y.data()), kvrStatusOk);
    EXPECT_EQ(y, back);
  }
}

// Under orthonormal scaling the first coefficient is the sum of the samples over 8: 64 * 3 / 8 =
// 24. The other 63 must vanish.
TEST(DCT8x8, ConstantBlocksAndFrequencyOrder) {
  std::vector<float> c(64, 3.0f), C(64), back(64);
  ASSERT_EQ(kvriDCT8x8Fwd_32f_C1(c.data(), C.data()), kvrStatusOk);
  EXPECT_NEAR(C[0], 24.0f, 1e-5);
  for (int k = 1; k < 64; ++k) EXPECT_NEAR(C[size_t(k)], 0.0f, 1e-5) << k;
  ASSERT_EQ(kvriDCT8x8Inv_32f_C1(C.data(), back.data()), kvrStatusOk);
  for (float v : back) EXPECT_NEAR(v, 3.0f, 1e-5);
  // Varying along x only: coefficients in row 0 (v = 0) only.
  std::vector<float> r(64);
  for (int k = 0; k < 64; ++k) r[size_t(k)] = float(k % 8) * 10.0f;
  ASSERT_EQ(kvriDCT8x8Fwd_32f_C1I(r.data()), kvrStatusOk);
  for (int k = 8; k < 64; ++k) EXPECT_NEAR(r[size_t(k)], 0.0f, 1e-4) << k;
  // Index 1 is the lowest frequency along x. A transposed coefficient order would put this value
  // at index 8 and fail the loop above.
  EXPECT_GT(std::fabs(r[1]), 1.0f);
}

TEST(DCT8x8, NullPointersWriteNothing) {
  std::vector<float> a(64, 1.0f);
  const std::vector<float> a0 = a;
  EXPECT_EQ(kvriDCT8x8Fwd_32f_C1(nullptr, a.data()), kvrStatusNullPointer);
  EXPECT_EQ(kvriDCT8x8Fwd_32f_C1(a.data(), nullptr), kvrStatusNullPointer);
  EXPECT_EQ(kvriDCT8x8Inv_32f_C1(nullptr, a.data()), kvrStatusNullPointer);
  EXPECT_EQ(kvriDCT8x8Inv_32f_C1(a.data(), nullptr), kvrStatusNullPointer);
  EXPECT_EQ(kvriDCT8x8Fwd_32f_C1I(nullptr), kvrStatusNullPointer);
  EXPECT_EQ(kvriDCT8x8Inv_32f_C1I(nullptr), kvrStatusNullPointer);
  EXPECT_EQ(a, a0);
}

// Each hash is folded in as h * 31 + fnv, so the order of blocks and calls matters. The inverse
// works in place on the forward's output, so its hash depends on both directions.
TEST(DCT8x8, SameBitsInBothFlavours) {
  auto sum = [] {
    uint64_t h = 0;
    for (uint64_t s = 1; s <= 8; ++s) {
      std::vector<float> x = block(s, 255), y(64);
      kvriDCT8x8Fwd_32f_C1(x.data(), y.data());
      h = h * 31 + fnv(y);
      kvriDCT8x8Inv_32f_C1I(y.data());
      h = h * 31 + fnv(y);
    }
    return h;
  };
  const uint64_t def = sum();
  WithCw cw(kCwChop);
  const uint64_t chop = sum();
  EXPECT_TRUE(cw.unchanged());
  EXPECT_EQ(def, 12757132428150100899ull) << def;
  EXPECT_EQ(chop, 14429158733878355569ull) << chop;
}
