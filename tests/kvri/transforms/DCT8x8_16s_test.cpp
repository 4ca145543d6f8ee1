// tests/kvri/transforms/DCT8x8_16s_test.cpp: the 16-bit fixed-point 8x8 DCT and its level-shift
// forms against the exact orthonormal transform (long double), constant and zero blocks, the
// wrapping level shift and the clip bounds.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kvri.h"
#include "support/same_bits.h"
#include "tests/kvri/transforms/ref2d.h"

namespace kvr {
void own_8x8_LS_8u16s(const Kvr8u* src, int srcStep, Kvr16s* dst, Kvr16s add);
void own_8x8_ColFwd_one(Kvr16s* block, int col);
void own_8x8_ColInv_one(Kvr16s* block, int col);
void own_8x8_ColFwd_many(Kvr16s* block);
void own_8x8_ColInv_many(Kvr16s* block);
void own_8x8_RowFwd_one(Kvr16s* block);
void own_8x8_RowInv_one(const Kvr16s* src, Kvr16s* dst);
void own_8x8_RowFwd_many(Kvr16s* block);
void own_8x8_RowInv_many(const Kvr16s* src, Kvr16s* dst);
}

namespace {
std::vector<Kvr16s> block(uint64_t seed, int lo, int hi) {
  kvrtest::Lcg g{seed};
  std::vector<Kvr16s> b(64);
  for (Kvr16s& v : b) v = Kvr16s(lo + int(g.next() % uint32_t(hi - lo + 1)));
  return b;
}
std::vector<long double> wide(const std::vector<Kvr16s>& v) { return std::vector<long double>(v.begin(), v.end()); }
}  // namespace

// Within 1 of the exact coefficients for samples in -256..255 and of the exact inverse for integer
// coefficients in -256..255; in place equals out of place.
TEST(DCT8x8_16s, WithinOneOfTheExactTransform) {
  for (uint64_t seed = 1; seed <= 200; ++seed) {
    const std::vector<Kvr16s> x = block(seed, -256, 255);
    std::vector<Kvr16s> y(64), z = x;
    ASSERT_EQ(kvriDCT8x8Fwd_16s_C1(x.data(), y.data()), kvrStatusOk);
    const std::vector<long double> X = kvrtest::dct2d(wide(x), 8, 8, false);
    for (int k = 0; k < 64; ++k) ASSERT_LT(fabsl(y[size_t(k)] - X[size_t(k)]), 1.0L) << seed << " " << k;
    ASSERT_EQ(kvriDCT8x8Fwd_16s_C1I(z.data()), kvrStatusOk);
    EXPECT_EQ(z, y);
    const std::vector<Kvr16s> c = block(seed + 1000, -256, 255);
    std::vector<Kvr16s> r(64), w = c;
    ASSERT_EQ(kvriDCT8x8Inv_16s_C1(c.data(), r.data()), kvrStatusOk);
    const std::vector<long double> xi = kvrtest::dct2d(wide(c), 8, 8, true);
    for (int k = 0; k < 64; ++k) ASSERT_LT(fabsl(r[size_t(k)] - xi[size_t(k)]), 1.0L) << seed << " " << k;
    ASSERT_EQ(kvriDCT8x8Inv_16s_C1I(w.data()), kvrStatusOk);
    EXPECT_EQ(w, r);
  }
}

TEST(DCT8x8_16s, ConstantAndZeroBlocksAreExact) {
  for (int a : {0, -256, -1, 1, 77, 255}) {
    std::vector<Kvr16s> x(64, Kvr16s(a)), y(64), back(64);
    ASSERT_EQ(kvriDCT8x8Fwd_16s_C1(x.data(), y.data()), kvrStatusOk);
    std::vector<Kvr16s> want(64, 0);
    want[0] = Kvr16s(8 * a);
    EXPECT_EQ(y, want) << a;
    ASSERT_EQ(kvriDCT8x8Inv_16s_C1(want.data(), back.data()), kvrStatusOk);
    EXPECT_EQ(back, x) << a;
  }
}

// The level shift wraps: add -128 shifts bytes to -128..127; add 32767 takes 255 to -32514.
TEST(DCT8x8_16s, LevelShiftWrapsAndClipBoundsHold) {
  std::vector<Kvr8u> img(8 * 11);
  for (size_t i = 0; i < img.size(); ++i) img[i] = Kvr8u(i * 37 % 256);
  std::vector<Kvr16s> ls(64), ref(64), shifted(64);
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 8; ++c) shifted[size_t(8 * r + c)] = Kvr16s(img[size_t(11 * r + c)] - 128);
  ASSERT_EQ(kvriDCT8x8FwdLS_8u16s_C1R(img.data(), 11, ls.data(), -128), kvrStatusOk);
  ASSERT_EQ(kvriDCT8x8Fwd_16s_C1(shifted.data(), ref.data()), kvrStatusOk);
  EXPECT_EQ(ls, ref);
  const Kvr8u b255[8] = {255, 255, 255, 255, 255, 255, 255, 255};
  kvr::own_8x8_LS_8u16s(b255, 0, ls.data(), 32767);
  EXPECT_EQ(ls[0], -32514);
  // Clip bounds, and a lower bound above the upper one.
  const std::vector<Kvr16s> c = block(9, -2000, 2000);
  std::vector<Kvr8u> out(8 * 9, 7);
  ASSERT_EQ(kvriDCT8x8InvLSClip_16s8u_C1R(c.data(), out.data(), 9, 128, 16, 235), kvrStatusOk);
  for (int r = 0; r < 8; ++r)
    for (int k = 0; k < 8; ++k) {
      EXPECT_GE(out[size_t(9 * r + k)], 16);
      EXPECT_LE(out[size_t(9 * r + k)], 235);
    }
  for (int r = 0; r < 8; ++r) EXPECT_EQ(out[size_t(9 * r + 8)], 7);  // the padding byte of each row
  ASSERT_EQ(kvriDCT8x8InvLSClip_16s8u_C1R(c.data(), out.data(), 9, 128, 100, 50), kvrStatusOk);
  for (int r = 0; r < 8; ++r)
    for (int k = 0; k < 8; ++k) EXPECT_EQ(out[size_t(9 * r + k)], 50);
  // Bounds 0 and 255: the inverse plus 128, saturated.
  std::vector<Kvr16s> inv(64);
  kvriDCT8x8Inv_16s_C1(c.data(), inv.data());
  ASSERT_EQ(kvriDCT8x8InvLSClip_16s8u_C1R(c.data(), out.data(), 9, 128, 0, 255), kvrStatusOk);
  for (int k = 0; k < 64; ++k) {
    const int t = inv[size_t(k)] + 128;
    EXPECT_EQ(out[size_t(9 * (k / 8) + k % 8)], t < 0 ? 0 : t > 255 ? 255 : t);
  }
}

TEST(DCT8x8_16s, ChecksWriteNothing) {
  std::vector<Kvr16s> a(64, 5);
  std::vector<Kvr8u> b(64, 9);
  EXPECT_EQ(kvriDCT8x8Fwd_16s_C1(nullptr, a.data()), kvrStatusNullPointer);
  EXPECT_EQ(kvriDCT8x8Inv_16s_C1(a.data(), nullptr), kvrStatusNullPointer);
  EXPECT_EQ(kvriDCT8x8Fwd_16s_C1I(nullptr), kvrStatusNullPointer);
  EXPECT_EQ(kvriDCT8x8Inv_16s_C1I(nullptr), kvrStatusNullPointer);
  EXPECT_EQ(kvriDCT8x8FwdLS_8u16s_C1R(nullptr, 0, a.data(), 0), kvrStatusNullPointer);
  EXPECT_EQ(kvriDCT8x8FwdLS_8u16s_C1R(b.data(), 0, a.data(), 0), kvrStatusBadStep);
  EXPECT_EQ(kvriDCT8x8InvLSClip_16s8u_C1R(a.data(), b.data(), 0, 0, 0, 255), kvrStatusBadStep);
  EXPECT_EQ(kvriDCT8x8InvLSClip_16s8u_C1R(a.data(), nullptr, 8, 0, 0, 255), kvrStatusNullPointer);
  EXPECT_EQ(a, std::vector<Kvr16s>(64, 5));
  EXPECT_EQ(b, std::vector<Kvr8u>(64, 9));
}

// The packed column passes give the bits of the one-column reference, across the whole 16-bit range
// (where the sums saturate and the shifts wrap), and leave the packed state empty (x87 code after
// them still computes).
TEST(DCT8x8_16s, PackedColumnPassesMatchTheReference) {
  for (uint64_t seed = 1; seed <= 300; ++seed) {
    std::vector<Kvr16s> a = seed % 3 ? block(seed, -32768, 32767) : block(seed, -300, 300), b = a, c = a, d = a;
    if (seed % 7 == 0) a[0] = b[0] = c[0] = d[0] = -32768;
    kvr::own_8x8_ColFwd_many(a.data());
    for (int col = 0; col < 8; ++col) kvr::own_8x8_ColFwd_one(b.data(), col);
    ASSERT_EQ(a, b) << seed;
    kvr::own_8x8_ColInv_many(c.data());
    for (int col = 0; col < 8; ++col) kvr::own_8x8_ColInv_one(d.data(), col);
    ASSERT_EQ(c, d) << seed;
  }
  std::vector<Kvr16s> x = block(5, -256, 255), y(64);
  ASSERT_EQ(kvriDCT8x8Fwd_16s_C1(x.data(), y.data()), kvrStatusOk);
  volatile long double v = 1.5L;
  EXPECT_EQ(double(v * 2.0L), 3.0);
}

// The packed row passes give the bits of the scalar rows across the whole 16-bit range (where the
// butterflies saturate and the 32-bit sums wrap), in place too, and leave the packed state empty.
TEST(DCT8x8_16s, PackedRowPassesMatchTheReference) {
  for (uint64_t seed = 1; seed <= 300; ++seed) {
    std::vector<Kvr16s> a = seed % 3 ? block(seed, -32768, 32767) : block(seed, -2000, 2000);
    if (seed % 5 == 0)
      for (int i = 0; i < 64; i += 3) a[size_t(i)] = seed % 2 ? -32768 : 32767;
    std::vector<Kvr16s> b = a, c(64), d(64), e = a;
    kvr::own_8x8_RowFwd_many(a.data());
    kvr::own_8x8_RowFwd_one(b.data());
    ASSERT_EQ(a, b) << seed;
    kvr::own_8x8_RowInv_many(e.data(), c.data());
    kvr::own_8x8_RowInv_one(e.data(), d.data());
    ASSERT_EQ(c, d) << seed;
    kvr::own_8x8_RowInv_many(e.data(), e.data());
    ASSERT_EQ(e, d) << seed << " in place";
  }
  volatile long double v = 2.5L;
  EXPECT_EQ(double(v * 2.0L), 5.0);
}
