// tests/kvri/transforms/DFT2D_test.cpp: kvriDFT*, the two-dimensional DFT of any size: odd widths
// (no real last column), 1 x 1, one row, one column, every layout and flag, checks and buffers.
#include <gtest/gtest.h>

#include "kvri.h"
#include "kvrs.h"
#include "support/same_bits.h"
#include "tests/kvri/transforms/fourier2d_cases.h"

using namespace kvrtest;

namespace {
// The reference test takes these in turn, one for each size, while the 1 x 1 test runs all four.
const int kFlags[4] = {kvrNormNone, kvrNormFwdByN, kvrNormInvByN, kvrNormBySqrtN};
// The tables are indexed by layout in the order C1, C3, AC4. The loops below use the same index l
// for kLays, so the two orders must agree.
const Fn2d<DFT2DSpec_R_32f> kFwd[3] = {kvriDFTFwd_RToPack_32f_C1R, kvriDFTFwd_RToPack_32f_C3R,
                                        kvriDFTFwd_RToPack_32f_AC4R};
const Fn2d<DFT2DSpec_R_32f> kInv[3] = {kvriDFTInv_PackToR_32f_C1R, kvriDFTInv_PackToR_32f_C3R,
                                        kvriDFTInv_PackToR_32f_AC4R};
}  // namespace

// The address 0x40 is only a marker to compare with afterwards and is never read through. The case
// 3 x -1 with flag 3 is wrong in both size and flag and wants the size error, which fixes the
// order of those two checks.
TEST(DFT2D, InitChecksInOrderAndWritesOnlyOnSuccess) {
  DFT2DSpec_R_32f* const sr = reinterpret_cast<DFT2DSpec_R_32f*>(uintptr_t(0x40));
  DFT2DSpec_C_32fc* const sc = reinterpret_cast<DFT2DSpec_C_32fc*>(uintptr_t(0x40));
  struct Case { int w, h, flag; KvrStatus want; };
  for (const Case& c : {Case{0, 2, 8, kvrStatusBadSize}, Case{3, -1, 3, kvrStatusBadSize},
                        Case{3, 5, 3, kvrStatusBadNormFlag}, Case{1, 1, 0, kvrStatusBadNormFlag}}) {
    DFT2DSpec_R_32f* r = sr;
    DFT2DSpec_C_32fc* k = sc;
    // The other arguments are bad in each case too, so this shows that the null pointer is
    // reported first.
    EXPECT_EQ(kvriDFTInitAlloc_R_32f(nullptr, {c.w, c.h}, c.flag, 0), kvrStatusNullPointer);
    EXPECT_EQ(kvriDFTInitAlloc_R_32f(&r, {c.w, c.h}, c.flag, 0), c.want);
    EXPECT_EQ(kvriDFTInitAlloc_C_32fc(&k, {c.w, c.h}, c.flag, 0), c.want);
    EXPECT_EQ(r, sr);
    EXPECT_EQ(k, sc);
  }
}

TEST(DFT2D, BufferSizesFollowTheOneDimensionalSizes) {
  // Builds a 1-D record of length n, asks its buffer size and frees it again. The result is
  // widened to int64_t so that the sums below are 64-bit and the entries given to std::max share
  // one type.
  auto b1 = [](int n, bool real) {
    int s = 0;
    if (real) {
      DFTSpec_R_32f* p = nullptr;
      kvrsDFTInitAlloc_R_32f(&p, n, 8, 0), kvrsDFTGetBufSize_R_32f(p, &s), kvrsDFTFree_R_32f(p);
    } else {
      DFTSpec_C_32fc* p = nullptr;
      kvrsDFTInitAlloc_C_32fc(&p, n, 8, 0), kvrsDFTGetBufSize_C_32fc(p, &s), kvrsDFTFree_C_32fc(p);
    }
    return int64_t(s);
  };
  for (int W : {1, 5, 151, 1920})
    for (int H : {1, 7, 200}) {
      DFT2DSpec_R_32f* r = nullptr;
      DFT2DSpec_C_32fc* c = nullptr;
      ASSERT_EQ(kvriDFTInitAlloc_R_32f(&r, {W, H}, 8, 0), kvrStatusOk);
      ASSERT_EQ(kvriDFTInitAlloc_C_32fc(&c, {W, H}, 8, 0), kvrStatusOk);
      int sr = 0, sc = 0;
      kvriDFTGetBufSize_R_32f(r, &sr);
      kvriDFTGetBufSize_C_32fc(c, &sc);
      // The largest of three needs counts, not their sum, and the 16 is added once after the
      // maximum. For 5 x 7 the added terms are 60, 84 and 224 bytes, each on top of its 1-D size.
      // The third term uses the complex 1-D size of the height although the record is real.
      EXPECT_EQ(sr, std::max({b1(W, true) + 12 * W, b1(H, true) + 12 * H, b1(H, false) + 32 * H}) + 16) << W << "x" << H;
      EXPECT_EQ(sc, std::max(b1(W, false) + 8 * W, b1(H, false) + 32 * H) + 16) << W << "x" << H;
      kvriDFTFree_R_32f(r);
      kvriDFTFree_C_32fc(c);
    }
}

TEST(DFT2D, RealAndComplexMatchTheReference) {
  struct Size { int W, H; };
  int i = 0;
  // The sizes mix odd and even in both directions and include single rows and single columns,
  // since the packed real layout depends on parity.
  for (const Size& s : {Size{1, 1}, Size{1, 6}, Size{7, 1}, Size{2, 2}, Size{3, 3}, Size{5, 4}, Size{6, 7}, Size{7, 6},
                        Size{5, 5}, Size{2, 3}, Size{3, 2}, Size{12, 9}, Size{4, 16}, Size{9, 1}, Size{1, 5}}) {
    // The flag moves on with each size and wraps after four: 1 x 1 takes kvrNormNone, 1 x 6
    // kvrNormFwdByN, and 3 x 3, the fifth, kvrNormNone again. Reordering the sizes changes which
    // flag each one is tested under.
    const int flag = kFlags[i++ % 4];
    const std::string what = std::to_string(s.W) + "x" + std::to_string(s.H) + " flag " + std::to_string(flag);
    DFT2DSpec_R_32f* r = nullptr;
    DFT2DSpec_C_32fc* c = nullptr;
    ASSERT_EQ(kvriDFTInitAlloc_R_32f(&r, {s.W, s.H}, flag, kvrHintNone), kvrStatusOk);
    ASSERT_EQ(kvriDFTInitAlloc_C_32fc(&c, {s.W, s.H}, flag, kvrHintNone), kvrStatusOk);
    real_cases(r, s.W, s.H, flag, kFwd, kInv, what);
    complex_cases(c, s.W, s.H, flag, kvriDFTFwd_CToC_32fc_C1R, kvriDFTInv_CToC_32fc_C1R, what);
    kvriDFTFree_R_32f(r);
    kvriDFTFree_C_32fc(c);
  }
}

// An FFT record is passed through a cast where a DFT record is expected, so the refusal has to
// come from the record's contents and not from its type.
TEST(DFT2D, ChecksFreeAndSizeRefuseOtherRecords) {
  DFT2DSpec_R_32f* r = nullptr;
  FFT2DSpec_R_32f* f = nullptr;
  ASSERT_EQ(kvriDFTInitAlloc_R_32f(&r, {3, 5}, 8, 0), kvrStatusOk);
  ASSERT_EQ(kvriFFTInitAlloc_R_32f(&f, 2, 2, 8, 0), kvrStatusOk);
  for (auto fn : kFwd) check_order(r, f, fn);
  for (auto fn : kInv) check_order(r, f, fn);
  int size = -1;
  EXPECT_EQ(kvriDFTGetBufSize_R_32f(reinterpret_cast<DFT2DSpec_R_32f*>(f), &size), kvrStatusSpecMismatch);
  // The refused free must leave f alive, because its proper free follows at the end of the test.
  EXPECT_EQ(kvriDFTFree_R_32f(reinterpret_cast<DFT2DSpec_R_32f*>(f)), kvrStatusSpecMismatch);
  EXPECT_EQ(kvriDFTFree_C_32fc(nullptr), kvrStatusNullPointer);
  // Still the starting value, so the refused size query wrote nothing.
  EXPECT_EQ(size, -1);
  kvriDFTFree_R_32f(r);
  kvriFFTFree_R_32f(f);
}

TEST(DFT2D, CallerBufferOfExactlyTheSizeAtAnyAlignment) {
  struct Size { int W, H; };
  for (const Size& s : {Size{5, 4}, Size{7, 151}, Size{181, 3}, Size{1, 9}}) {
    DFT2DSpec_R_32f* r = nullptr;
    ASSERT_EQ(kvriDFTInitAlloc_R_32f(&r, {s.W, s.H}, kvrNormBySqrtN, 0), kvrStatusOk);
    int size = 0;
    kvriDFTGetBufSize_R_32f(r, &size);
    // The buffer length handed over is exactly the reported one, for a tall, a wide and a
    // one-column image among others, so a size reported too small has no slack to hide in.
    caller_buffer(r, s.W, s.H, size, kFwd, kInv);
    kvriDFTFree_R_32f(r);
  }
}

// A 1 x 1 image holds its value under every flag, in every layout (the row record serves the
// column of a square size, so no layout calls through a missing record).
TEST(DFT2D, OneByOneIsTheValueInEveryLayout) {
  for (int flag : kFlags) {
    DFT2DSpec_R_32f* r = nullptr;
    ASSERT_EQ(kvriDFTInitAlloc_R_32f(&r, {1, 1}, flag, 0), kvrStatusOk);
    for (int l = 0; l < 3; ++l) {
      Image<float> a(1, 1, kLays[l].ch), b(1, 1, kLays[l].ch);
      // Each channel gets its own value, 1.5, 2.5 and so on, so a channel taken from the wrong
      // place shows up.
      a.fill([](int, int, int c) { return 1.5f + float(c); }, kLays[l].used);
      ASSERT_EQ(kFwd[l](a.roi(), a.step(), b.roi(), b.step(), r, nullptr), kvrStatusOk);
      EXPECT_TRUE(b.check(kLays[l].used, [&](int x, int y, int c) { return a.get(x, y, c); })) << kLays[l].name;
      // The inverse runs in place on the forward's result. With one element every scale factor is
      // 1, so both directions must give back exactly the value in a.
      ASSERT_EQ(kInv[l](b.roi(), b.step(), b.roi(), b.step(), r, nullptr), kvrStatusOk);
      EXPECT_TRUE(b.check(kLays[l].used, [&](int x, int y, int c) { return a.get(x, y, c); })) << kLays[l].name;
    }
    kvriDFTFree_R_32f(r);
  }
}

namespace {
// One generator runs on through all the sizes, so changing their order or number changes the data
// of the later ones and with it the expected sums.
uint64_t dft2d_checksum() {
  uint64_t h = 0;
  Lcg g{3};
  struct Size { int W, H; };
  for (const Size& s : {Size{5, 4}, Size{6, 7}, Size{16, 9}, Size{151, 2}}) {
    DFT2DSpec_R_32f* r = nullptr;
    kvriDFTInitAlloc_R_32f(&r, {s.W, s.H}, kvrNormFwdByN, 0);
    std::vector<float> x(size_t(s.W) * s.H * 4), y(x.size());
    // The shift leaves a signed 24-bit integer, which float holds exactly. Scaling by 2^-23 then
    // gives values from -1 up to but not including 1 without rounding.
    for (float& v : x) v = float(int32_t(g.next()) >> 8) * 0x1p-23f;
    for (int l = 0; l < 3; ++l) {
      const int step = s.W * kLays[l].ch * 4;
      // The hash covers all of y, which has room for four channels in every layout. Elements a
      // layout does not write must therefore start from a known value.
      std::fill(y.begin(), y.end(), 0.0f);
      kFwd[l](x.data(), step, y.data(), step, r, nullptr);
      h = h * 31 + fnv(y);
      // The inverse reads x as if it were packed coefficients, not the forward's output, so an
      // error in one direction does not feed the other.
      kInv[l](x.data(), step, y.data(), step, r, nullptr);
      h = h * 31 + fnv(y);
    }
    kvriDFTFree_R_32f(r);
  }
  return h;
}
}  // namespace

// The second run happens while cw is in scope. The two expected sums differ, so each setting is
// pinned to its own bits, and cw.unchanged() is asked after the transforms have run.
TEST(DFT2D, SameBitsInBothFlavours) {
  const uint64_t def = dft2d_checksum();
  WithCw cw(kCwChop);
  const uint64_t chop = dft2d_checksum();
  EXPECT_TRUE(cw.unchanged());
  EXPECT_EQ(def, 17814089415699047966ull) << def;
  EXPECT_EQ(chop, 14584988880455708007ull) << chop;
}

// A one-column image goes directly when both steps are the element size and is gathered otherwise;
// the two give the same bits (complex and real DFT, and the DCT).
TEST(DFT2D, OneColumnDirectAndGatheredAgree) {
  const int H = 7;
  const std::vector<float> x = random_floats(2 * H, 4);
  DFT2DSpec_C_32fc* c = nullptr;
  DFT2DSpec_R_32f* r = nullptr;
  DCT2DFwdSpec_32f* d = nullptr;
  ASSERT_EQ(kvriDFTInitAlloc_C_32fc(&c, {1, H}, kvrNormBySqrtN, 0), kvrStatusOk);
  ASSERT_EQ(kvriDFTInitAlloc_R_32f(&r, {1, H}, kvrNormBySqrtN, 0), kvrStatusOk);
  ASSERT_EQ(kvriDCTFwdInitAlloc_32f(&d, {1, H}, 0), kvrStatusOk);
  std::vector<float> a(2 * H), spread(4 * H, 0.0f), b(4 * H, 0.0f);
  // Leaves a gap of one complex value after each element: for k = 3, x[6] and x[7] go to
  // spread[12] and spread[13].
  for (int k = 0; k < H; ++k) spread[size_t(4 * k)] = x[size_t(2 * k)], spread[size_t(4 * k + 1)] = x[size_t(2 * k + 1)];
  // A step of 8 bytes is the size of one complex element, so this call takes the direct path; the
  // next, with step 16, has to gather.
  ASSERT_EQ(kvriDFTFwd_CToC_32fc_C1R(reinterpret_cast<const Kvr32fc*>(x.data()), 8, reinterpret_cast<Kvr32fc*>(a.data()), 8, c,
                                     nullptr), kvrStatusOk);
  ASSERT_EQ(kvriDFTFwd_CToC_32fc_C1R(reinterpret_cast<const Kvr32fc*>(spread.data()), 16, reinterpret_cast<Kvr32fc*>(b.data()),
                                     16, c, nullptr), kvrStatusOk);
  for (int k = 0; k < H; ++k) {
    EXPECT_EQ(b[size_t(4 * k)], a[size_t(2 * k)]);
    EXPECT_EQ(b[size_t(4 * k + 1)], a[size_t(2 * k + 1)]);
  }
  // Family 0 is the real DFT and family 1 the DCT. Both read only the first H values of x, and the
  // spread copy puts them at every second float, hence step 8 against step 4.
  for (int family = 0; family < 2; ++family) {
    std::vector<float> p(H), q(2 * H, 0.0f), sx(2 * H, 0.0f);
    for (int k = 0; k < H; ++k) sx[size_t(2 * k)] = x[size_t(k)];
    const KvrStatus s1 = family ? kvriDCTFwd_32f_C1R(x.data(), 4, p.data(), 4, d, nullptr)
                                : kvriDFTFwd_RToPack_32f_C1R(x.data(), 4, p.data(), 4, r, nullptr);
    const KvrStatus s2 = family ? kvriDCTFwd_32f_C1R(sx.data(), 8, q.data(), 8, d, nullptr)
                                : kvriDFTFwd_RToPack_32f_C1R(sx.data(), 8, q.data(), 8, r, nullptr);
    ASSERT_EQ(s1, kvrStatusOk);
    ASSERT_EQ(s2, kvrStatusOk);
    for (int k = 0; k < H; ++k) EXPECT_EQ(q[size_t(2 * k)], p[size_t(k)]) << family << " " << k;
  }
  kvriDFTFree_C_32fc(c);
  kvriDFTFree_R_32f(r);
  kvriDCTFwdFree_32f(d);
}
