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
// The passes are declared here by hand so that the tests can call them one at a time, and these
// signatures must stay equal to the definitions or the link fails. The transforms are judged in
// three ways: within 1 of the exact long double result, packed passes against their one-column or
// scalar twins, and whole blocks bit for bit against a port of the integer steps. Input comes from
// block(), which gives the same samples for the same seed, so the seed printed by a failure is
// enough to repeat it. The forward port goes columns then rows, the inverse rows then columns.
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
// 64 samples in lo..hi, both ends included: -256..255 takes the generator modulo 512 and adds
// -256. The remainder becomes an int before lo is added, so a negative lo works.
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
    // Rounding to an integer alone can cost one half; the rest of the bound is room for the
    // fixed-point steps.
    for (int k = 0; k < 64; ++k) ASSERT_LT(fabsl(y[size_t(k)] - X[size_t(k)]), 1.0L) << seed << " " << k;
    ASSERT_EQ(kvriDCT8x8Fwd_16s_C1I(z.data()), kvrStatusOk);
    EXPECT_EQ(z, y);
    // A fresh block and not y, so the inverse is tested apart from the forward result.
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
    // The orthonormal DC term is the sum over 8, 64a / 8 = 8a: 77 gives 616 and -256 gives -2048.
    // The other 63 coefficients must be exactly zero.
    want[0] = Kvr16s(8 * a);
    EXPECT_EQ(y, want) << a;
    // The inverse starts from want and not from y, so an error in the forward direction cannot
    // hide one here.
    ASSERT_EQ(kvriDCT8x8Inv_16s_C1(want.data(), back.data()), kvrStatusOk);
    EXPECT_EQ(back, x) << a;
  }
}

// The level shift wraps: add -128 shifts bytes to -128..127; add 32767 takes 255 to -32514.
TEST(DCT8x8_16s, LevelShiftWrapsAndClipBoundsHold) {
  // Rows are 11 bytes apart and only the first 8 of each are samples; a step taken wrongly would
  // pull in other bytes, since the 88 values all differ.
  std::vector<Kvr8u> img(8 * 11);
  for (size_t i = 0; i < img.size(); ++i) img[i] = Kvr8u(i * 37 % 256);
  std::vector<Kvr16s> ls(64), ref(64), shifted(64);
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 8; ++c) shifted[size_t(8 * r + c)] = Kvr16s(img[size_t(11 * r + c)] - 128);
  ASSERT_EQ(kvriDCT8x8FwdLS_8u16s_C1R(img.data(), 11, ls.data(), -128), kvrStatusOk);
  ASSERT_EQ(kvriDCT8x8Fwd_16s_C1(shifted.data(), ref.data()), kvrStatusOk);
  EXPECT_EQ(ls, ref);
  const Kvr8u b255[8] = {255, 255, 255, 255, 255, 255, 255, 255};
  // Step 0 makes the eight rows read the same 8 bytes. The public entry refuses that step, so the
  // pass is called directly. 255 + 32767 = 33022, which wraps to 33022 - 65536 = -32514.
  kvr::own_8x8_LS_8u16s(b255, 0, ls.data(), 32767);
  EXPECT_EQ(ls[0], -32514);
  // Clip bounds, and a lower bound above the upper one.
  const std::vector<Kvr16s> c = block(9, -2000, 2000);
  // Nine bytes a row, filled with 7, so that a write past the eighth sample shows in the ninth
  // byte.
  std::vector<Kvr8u> out(8 * 9, 7);
  ASSERT_EQ(kvriDCT8x8InvLSClip_16s8u_C1R(c.data(), out.data(), 9, 128, 16, 235), kvrStatusOk);
  for (int r = 0; r < 8; ++r)
    for (int k = 0; k < 8; ++k) {
      EXPECT_GE(out[size_t(9 * r + k)], 16);
      EXPECT_LE(out[size_t(9 * r + k)], 235);
    }
  for (int r = 0; r < 8; ++r) EXPECT_EQ(out[size_t(9 * r + 8)], 7);  // the padding byte of each row
  // With the bounds crossed the upper one wins: raising to 100 first and then lowering to 50
  // leaves 50 everywhere, while the other order would leave 100.
  ASSERT_EQ(kvriDCT8x8InvLSClip_16s8u_C1R(c.data(), out.data(), 9, 128, 100, 50), kvrStatusOk);
  for (int r = 0; r < 8; ++r)
    for (int k = 0; k < 8; ++k) EXPECT_EQ(out[size_t(9 * r + k)], 50);
  // Bounds 0 and 255: the inverse plus 128, saturated.
  std::vector<Kvr16s> inv(64);
  // Unclipped inverse of the same coefficients, from which the expected bytes are worked out in
  // int, where adding 128 cannot wrap.
  kvriDCT8x8Inv_16s_C1(c.data(), inv.data());
  ASSERT_EQ(kvriDCT8x8InvLSClip_16s8u_C1R(c.data(), out.data(), 9, 128, 0, 255), kvrStatusOk);
  for (int k = 0; k < 64; ++k) {
    const int t = inv[size_t(k)] + 128;
    // k = 10 is row 1, column 2, so it lies at 9 + 2 = 11 in out.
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
  // Null source and step 0 together: the pointer error is the one reported.
  EXPECT_EQ(kvriDCT8x8FwdLS_8u16s_C1R(nullptr, 0, a.data(), 0), kvrStatusNullPointer);
  EXPECT_EQ(kvriDCT8x8FwdLS_8u16s_C1R(b.data(), 0, a.data(), 0), kvrStatusBadStep);
  EXPECT_EQ(kvriDCT8x8InvLSClip_16s8u_C1R(a.data(), b.data(), 0, 0, 0, 255), kvrStatusBadStep);
  EXPECT_EQ(kvriDCT8x8InvLSClip_16s8u_C1R(a.data(), nullptr, 8, 0, 0, 255), kvrStatusNullPointer);
  // Both arrays served as destinations in the refused calls, so their fill values must have
  // survived.
  EXPECT_EQ(a, std::vector<Kvr16s>(64, 5));
  EXPECT_EQ(b, std::vector<Kvr8u>(64, 9));
}

// The packed column passes give the bits of the one-column reference, across the whole 16-bit range
// (where the sums saturate and the shifts wrap), and leave the packed state empty (x87 code after
// them still computes).
TEST(DCT8x8_16s, PackedColumnPassesMatchTheReference) {
  // Two seeds in three span the full 16-bit range; the third stays within 300 of zero, where the
  // sums do not saturate.
  for (uint64_t seed = 1; seed <= 300; ++seed) {
    std::vector<Kvr16s> a = seed % 3 ? block(seed, -32768, 32767) : block(seed, -300, 300), b = a, c = a, d = a;
    // Puts the most negative value, whose negation does not fit in 16 bits, into the same corner
    // of the four copies.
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
  // volatile makes the multiplication happen at run time. MMX and x87 share registers, so if these
  // were still marked as in use the load would give a NaN and not 3.0.
  volatile long double v = 1.5L;
  EXPECT_EQ(double(v * 2.0L), 3.0);
}

// The packed row passes give the bits of the scalar rows across the whole 16-bit range (where the
// butterflies saturate and the 32-bit sums wrap), in place too, and leave the packed state empty.
TEST(DCT8x8_16s, PackedRowPassesMatchTheReference) {
  for (uint64_t seed = 1; seed <= 300; ++seed) {
    std::vector<Kvr16s> a = seed % 3 ? block(seed, -32768, 32767) : block(seed, -2000, 2000);
    // Every third sample becomes an extreme, -32768 for odd seeds and 32767 for even ones, to push
    // the butterflies into saturation.
    if (seed % 5 == 0)
      for (int i = 0; i < 64; i += 3) a[size_t(i)] = seed % 2 ? -32768 : 32767;
    // e keeps the input for the inverse passes, because the forward pass overwrites a.
    std::vector<Kvr16s> b = a, c(64), d(64), e = a;
    kvr::own_8x8_RowFwd_many(a.data());
    kvr::own_8x8_RowFwd_one(b.data());
    ASSERT_EQ(a, b) << seed;
    kvr::own_8x8_RowInv_many(e.data(), c.data());
    kvr::own_8x8_RowInv_one(e.data(), d.data());
    ASSERT_EQ(c, d) << seed;
    // Has to come last, since it overwrites e, which both calls above read.
    kvr::own_8x8_RowInv_many(e.data(), e.data());
    ASSERT_EQ(e, d) << seed << " in place";
  }
  volatile long double v = 2.5L;
  EXPECT_EQ(double(v * 2.0L), 5.0);
}

// ---- a port of the integer steps, written apart from the library --------------------------------
namespace {

// The arithmetic of the steps on plain ints: saturating sums, the high half of the product,
// 16-bit shifts that keep the low 16 bits, 32-bit sums that wrap.
int sat16(long long v) { return v < -32768 ? -32768 : v > 32767 ? 32767 : int(v); }
// The sum is formed in 64 bits and then clamped: 30000 + 10000 gives 32767.
int A(int a, int b) { return sat16((long long)a + b); }
int Sb(int a, int b) { return sat16((long long)a - b); }
// High 16 bits of the signed product. floor, not a cast, matches the hardware for negative
// products: Hi(-1, 1) is -1 and not 0. The product of two 16-bit values is exact in a double.
int Hi(int a, int b) { return int(std::floor(double(a) * b / 65536.0)); }
// Multiplies, so that a negative value is never shifted, then reads the low 16 bits as signed:
// Shl(5000, 3) is 40000 - 65536 = -25536.
int Shl(int a, int n) {
  const int v = (a * (1 << n)) & 0xFFFF;
  return v >= 32768 ? v - 65536 : v;
}
// Reads the low 32 bits as a signed number, so 2147483648 becomes -2147483648.
long long W32(long long v) {
  v &= 0xFFFFFFFFLL;
  return v >= 0x80000000LL ? v - 0x100000000LL : v;
}
// Arithmetic shift, rounding towards minus infinity: Sra(-1, 5) is -1, where a division would give
// 0.
long long Sra(long long v, int n) { return (long long)std::floor(double(v) / double(1LL << n)); }

// M_r[k][n] from the formula, in double.
int Mat(int r, int k, int n) {
  const double pi = 3.14159265358979323846;
  const double w = r == 0 ? 1.0 : std::sqrt(2.0) * std::cos(r * pi / 16);
  const double c = k == 0 ? 1.0 / std::sqrt(2.0) : 1.0;
  return int(std::lround(16384.0 * w * std::sqrt(2.0) * c * std::cos((2 * n + 1) * k * pi / 16)));
}
// Rows j and 8 - j share a table. Row 4 shares that of row 0, because sqrt(2) * cos(4 * pi / 16)
// is 1.
const int kRowOf[8] = {0, 1, 2, 3, 0, 3, 2, 1};
const int kTG1 = int(std::lround(65536 * std::tan(3.14159265358979323846 / 16)));
const int kTG2 = int(std::lround(65536 * std::tan(3.14159265358979323846 / 8)));
// tan(3 * pi / 16) * 65536 is about 43790, too large for a signed 16-bit factor, so 1 is taken off
// and the users add the operand back. kCS4 is stored less 1 in the same way.
const int kTG3 = int(std::lround(65536 * (std::tan(3 * 3.14159265358979323846 / 16) - 1)));
const int kCS4 = int(std::lround(65536 * (std::cos(3.14159265358979323846 / 4) - 1)));
// Scaled by 32768 and not 65536, so Hi with it gives half the product; port_fwd makes up for that
// with a shift of 4 where its neighbours use 3.
const int kCH4 = int(std::lround(32768 * std::cos(3.14159265358979323846 / 4)));

// The order of the saturating sums and shifts is part of the result: regrouping them can change
// bits even where the algebra agrees.
std::vector<int> port_fwd(const std::vector<Kvr16s>& in) {
  std::vector<int> b(in.begin(), in.end());
  for (int col = 0; col < 8; ++col) {
    int x[8];
    for (int r = 0; r < 8; ++r) x[r] = b[size_t(8 * r + col)];
    const int t0 = A(x[0], x[7]), t7 = Sb(x[0], x[7]), t1 = A(x[1], x[6]), t6 = Sb(x[1], x[6]);
    const int t2 = A(x[2], x[5]), t5 = Sb(x[2], x[5]), t3 = A(x[3], x[4]), t4 = Sb(x[3], x[4]);
    const int a0 = Shl(t0, 3), a1 = Shl(t1, 3), a2 = Shl(t2, 3), a3 = Shl(t3, 3);
    const int p03 = A(a0, a3), m03 = Sb(a0, a3), p12 = A(a1, a2), m12 = Sb(a1, a2);
    int y[8];
    // The forced low bit is part of the exact result. For a block of ones it leaves row 2 at 1 in
    // every column, and the row pass rounds that away: 8 * 21407 + 524288 is below 2^20, so the
    // shift gives 0.
    y[0] = A(p03, p12), y[4] = Sb(p03, p12), y[2] = A(Hi(m12, kTG2), m03) | 1, y[6] = Sb(Hi(m03, kTG2), m12) | 1;
    const int b6 = Shl(t6, 4), b5 = Shl(t5, 4), p = Hi(A(b6, b5), kCH4) | 1, m = Hi(Sb(b6, b5), kCH4);
    const int b4 = Shl(t4, 3), b7 = Shl(t7, 3), p4 = A(b4, m), m4 = Sb(b4, m), p7 = A(b7, p), m7 = Sb(b7, p);
    y[1] = A(Hi(p4, kTG1), p7) | 1, y[7] = Sb(Hi(p7, kTG1), p4), y[3] = Sb(m7, A(Hi(m4, kTG3), m4));
    y[5] = A(A(Hi(m7, kTG3), m7), m4);
    for (int r = 0; r < 8; ++r) b[size_t(8 * r + col)] = y[r];
  }
  for (int j = 0; j < 8; ++j) {
    int* x = &b[size_t(8 * j)];
    int s[4], d[4], F[8];
    for (int i = 0; i < 4; ++i) s[i] = A(x[i], x[7 - i]), d[i] = Sb(x[i], x[7 - i]);
    for (int k = 0; k < 8; ++k) {
      long long sum = 0;
      // Even cosine rows are symmetric about the middle and odd ones antisymmetric, so four
      // products with the sums or the differences replace eight.
      for (int i = 0; i < 4; ++i) sum = W32(sum + (long long)Mat(kRowOf[j], k, i) * (k % 2 ? d[i] : s[i]));
      // 524288 is half of 2^20 and rounds the shift to nearest.
      F[k] = sat16(Sra(W32(sum + 524288), 20));
    }
    for (int k = 0; k < 8; ++k) x[k] = F[k];
  }
  return b;
}

std::vector<int> port_inv(const std::vector<Kvr16s>& in) {
  // Added before the shift by 12. For row 0, 65536 becomes 16, half of the 32 that the last column
  // shift divides by; for row 4, 2048 is half of 4096. A lone DC of 8 gives (131072 + 65536) >> 12
  // = 48, and 48 >> 5 = 1.
  static const long long R[8] = {65536, 5802, 4520, 3408, 2048, 910, 1024, 746};
  std::vector<int> b(64);
  for (int j = 0; j < 8; ++j) {
    const Kvr16s* X = &in[size_t(8 * j)];
    const int r = kRowOf[j];
    for (int n = 0; n < 4; ++n) {
      long long a = 0, c = 0;
      for (int k : {0, 4, 2, 6}) a = W32(a + (long long)Mat(r, k, n) * X[k]);
      for (int k : {1, 5, 3, 7}) c = W32(c + (long long)Mat(r, k, n) * X[k]);
      // The even part a is the same for samples n and 7 - n while the odd part c changes sign, so
      // one pair of sums gives both.
      b[size_t(8 * j + n)] = sat16(Sra(W32(a + R[j] + c), 12));
      b[size_t(8 * j + 7 - n)] = sat16(Sra(W32(a + R[j] - c), 12));
    }
  }
  for (int col = 0; col < 8; ++col) {
    int y[8];
    for (int k = 0; k < 8; ++k) y[k] = b[size_t(8 * k + col)];
    // Adding the operand back restores the 1 taken off kTG3, so u5 is y[5] * tan(3 * pi / 16).
    const int u5 = A(Hi(y[5], kTG3), y[5]), u3 = A(Hi(y[3], kTG3), y[3]), p35 = A(u5, y[3]), m35 = Sb(y[5], u3);
    const int p17 = A(Hi(y[7], kTG1), y[1]), m17 = Sb(Hi(y[1], kTG1), y[7]);
    const int b0 = A(p17, p35), e = Sb(p17, p35), b3 = A(m17, m35), h = Sb(m17, m35);
    // Multiplies by cos(pi / 4) in the same way: for s1 = 1000, Hi gives -293 and the sum is 707.
    const int s1 = A(e, h), b1 = A(s1, Hi(s1, kCS4)), s2 = Sb(e, h), b2 = A(Hi(s2, kCS4), s2);
    const int p26 = A(Hi(y[6], kTG2), y[2]), m26 = Sb(Hi(y[2], kTG2), y[6]), p04 = A(y[4], y[0]), m04 = Sb(y[0], y[4]);
    const int a0 = A(p04, p26), a3 = Sb(p04, p26), a1 = A(m04, m26), a2 = Sb(m04, m26);
    const int x[8] = {int(Sra(A(b0, a0), 5)), int(Sra(A(a1, b1), 5)), int(Sra(A(a2, b2), 5)), int(Sra(A(b3, a3), 5)),
                      int(Sra(Sb(a3, b3), 5)), int(Sra(Sb(a2, b2), 5)), int(Sra(Sb(a1, b1), 5)), int(Sra(Sb(a0, b0), 5))};
    for (int k = 0; k < 8; ++k) b[size_t(8 * k + col)] = x[k];
  }
  return b;
}

}  // namespace

// Both directions give the port's bits on whole random blocks across the whole 16-bit range, on the
// ranges of real data, and on blocks of the extremes; the in-place forms give the same bits.
TEST(DCT8x8_16s, BitExactAgainstAPortOfTheSteps) {
  // Pins factors computed in floating point to their integers, so that a rounding difference shows
  // here and not as a mismatch deep in a block.
  EXPECT_EQ(kTG1, 13036);
  EXPECT_EQ(kTG3, -21746);
  EXPECT_EQ(kCS4, -19195);
  EXPECT_EQ(Mat(3, 0, 0), 19266);
  for (uint64_t seed = 1; seed <= 400; ++seed) {
    std::vector<Kvr16s> x = seed % 4 == 0 ? block(seed, -32768, 32767) : seed % 4 == 1 ? block(seed, -2048, 2047)
                                                                                          : block(seed, -256, 255);
    // Blocks of extremes only: 32767 where i + seed is a multiple of 3, -32768 elsewhere.
    if (seed % 9 == 0)
      for (int i = 0; i < 64; ++i) x[size_t(i)] = (i + int(seed)) % 3 ? Kvr16s(-32768) : Kvr16s(32767);
    if (seed == 400) x.assign(64, -32768);
    // in is copied only after the changes above, so the in-place runs see the final block.
    std::vector<Kvr16s> f(64), g(64), in = x;
    ASSERT_EQ(kvriDCT8x8Fwd_16s_C1(x.data(), f.data()), kvrStatusOk);
    ASSERT_EQ(kvriDCT8x8Inv_16s_C1(x.data(), g.data()), kvrStatusOk);
    // Results are widened to int, so a port value outside 16 bits would fail the comparison
    // instead of being cut to fit.
    ASSERT_EQ(std::vector<int>(f.begin(), f.end()), port_fwd(x)) << seed;
    ASSERT_EQ(std::vector<int>(g.begin(), g.end()), port_inv(x)) << seed;
    ASSERT_EQ(kvriDCT8x8Fwd_16s_C1I(in.data()), kvrStatusOk);
    ASSERT_EQ(in, f) << seed;
    in = x;
    ASSERT_EQ(kvriDCT8x8Inv_16s_C1I(in.data()), kvrStatusOk);
    ASSERT_EQ(in, g) << seed;
  }
}
