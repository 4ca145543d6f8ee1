// tests/kvri/transforms/FFT2D_test.cpp: kvriFFT*, the two-dimensional FFT: records, Pack2D in every
// layout, the complex transforms, the one-row and one-column images, checks and buffers.
#include <gtest/gtest.h>

#include "kvri.h"
#include "kvrs.h"
#include "support/same_bits.h"
#include "tests/kvri/transforms/fourier2d_cases.h"

using namespace kvrtest;

namespace {
const int kFlags[4] = {kvrNormNone, kvrNormFwdByN, kvrNormInvByN, kvrNormBySqrtN};
// As with kLays, entry l is the layout C1, C3 or AC4 in that order; the loops rely on the two
// matching.
const Fn2d<FFT2DSpec_R_32f> kFwd[3] = {kvriFFTFwd_RToPack_32f_C1R, kvriFFTFwd_RToPack_32f_C3R,
                                        kvriFFTFwd_RToPack_32f_AC4R};
const Fn2d<FFT2DSpec_R_32f> kInv[3] = {kvriFFTInv_PackToR_32f_C1R, kvriFFTInv_PackToR_32f_C3R,
                                        kvriFFTInv_PackToR_32f_AC4R};
}  // namespace

// The orders are tried too low in x and too high in y, so both are seen to be checked. The last
// case has orders 0 and 0 and wants the flag error, which shows that order 0, a length of 1, is
// accepted.
TEST(FFT2D, InitChecksInOrderAndWritesOnlyOnSuccess) {
  FFT2DSpec_R_32f* const sr = reinterpret_cast<FFT2DSpec_R_32f*>(uintptr_t(0x40));
  FFT2DSpec_C_32fc* const sc = reinterpret_cast<FFT2DSpec_C_32fc*>(uintptr_t(0x40));
  struct Case { int ox, oy, flag; KvrStatus want; };
  for (const Case& c : {Case{-1, 2, 8, kvrStatusBadFftOrder}, Case{2, 31, 8, kvrStatusBadFftOrder},
                        Case{3, 2, 3, kvrStatusBadNormFlag}, Case{0, 0, 0, kvrStatusBadNormFlag}}) {
    FFT2DSpec_R_32f* r = sr;
    FFT2DSpec_C_32fc* k = sc;
    // Every case has another bad argument as well, so the null pointer must be looked at first.
    EXPECT_EQ(kvriFFTInitAlloc_R_32f(nullptr, c.ox, c.oy, c.flag, 0), kvrStatusNullPointer);
    EXPECT_EQ(kvriFFTInitAlloc_C_32fc(nullptr, c.ox, c.oy, c.flag, 0), kvrStatusNullPointer);
    EXPECT_EQ(kvriFFTInitAlloc_R_32f(&r, c.ox, c.oy, c.flag, 0), c.want);
    EXPECT_EQ(kvriFFTInitAlloc_C_32fc(&k, c.ox, c.oy, c.flag, 0), c.want);
    EXPECT_EQ(r, sr);
    EXPECT_EQ(k, sc);
  }
}

// The reported sizes follow the formulas from the 1-D sizes.
TEST(FFT2D, BufferSizesFollowTheOneDimensionalSizes) {
  for (int ox : {0, 3, 11, 13})
    for (int oy : {0, 4, 12}) {
      // Takes an order, not a length: it builds the 1-D record for 2^o points, asks its buffer
      // size and frees it.
      auto b1 = [](int o, bool real) {
        int s = 0;
        if (real) {
          FFTSpec_R_32f* p = nullptr;
          kvrsFFTInitAlloc_R_32f(&p, o, 8, 0), kvrsFFTGetBufSize_R_32f(p, &s), kvrsFFTFree_R_32f(p);
        } else {
          FFTSpec_C_32fc* p = nullptr;
          kvrsFFTInitAlloc_C_32fc(&p, o, 8, 0), kvrsFFTGetBufSize_C_32fc(p, &s), kvrsFFTFree_C_32fc(p);
        }
        return int64_t(s);
      };
      const int64_t W = int64_t(1) << ox, H = int64_t(1) << oy;
      FFT2DSpec_R_32f* r = nullptr;
      FFT2DSpec_C_32fc* c = nullptr;
      ASSERT_EQ(kvriFFTInitAlloc_R_32f(&r, ox, oy, 8, 0), kvrStatusOk);
      ASSERT_EQ(kvriFFTInitAlloc_C_32fc(&c, ox, oy, 8, 0), kvrStatusOk);
      int sr = 0, sc = 0;
      EXPECT_EQ(kvriFFTGetBufSize_R_32f(r, &sr), kvrStatusOk);
      EXPECT_EQ(kvriFFTGetBufSize_C_32fc(c, &sc), kvrStatusOk);
      // For orders 3 and 4, W is 8 and H is 16, so the terms added to the 1-D sizes are 96, 192
      // and 512 bytes. Only the largest total counts, plus 16. The complex record below has two
      // candidates, with 64 and 512 added.
      EXPECT_EQ(sr, std::max({b1(ox, true) + 12 * W, b1(oy, true) + 12 * H, b1(oy, false) + 32 * H}) + 16);
      EXPECT_EQ(sc, std::max(b1(ox, false) + 8 * W, b1(oy, false) + 32 * H) + 16);
      EXPECT_EQ(kvriFFTFree_R_32f(r), kvrStatusOk);
      EXPECT_EQ(kvriFFTFree_C_32fc(c), kvrStatusOk);
    }
}

// Every layout, both directions, every flag, square and oblong sizes from 1 x 1.
TEST(FFT2D, RealAndComplexMatchTheReference) {
  int i = 0;
  for (int ox = 0; ox <= 4; ++ox)
    for (int oy = 0; oy <= 4; ++oy, ++i) {
      // i equals 5 * ox + oy, so its remainder by 4 is that of ox + oy. Each width therefore meets
      // all four flags over the five heights, and each height meets all four over the five widths.
      // Order 1 x 0, for example, has i = 5 and takes kvrNormFwdByN.
      const int flag = kFlags[i % 4], W = 1 << ox, H = 1 << oy;
      const std::string what = std::to_string(W) + "x" + std::to_string(H) + " flag " + std::to_string(flag);
      FFT2DSpec_R_32f* r = nullptr;
      FFT2DSpec_C_32fc* c = nullptr;
      ASSERT_EQ(kvriFFTInitAlloc_R_32f(&r, ox, oy, flag, kvrHintNone), kvrStatusOk);
      ASSERT_EQ(kvriFFTInitAlloc_C_32fc(&c, ox, oy, flag, kvrHintNone), kvrStatusOk);
      real_cases(r, W, H, flag, kFwd, kInv, what);
      complex_cases(c, W, H, flag, kvriFFTFwd_CToC_32fc_C1R, kvriFFTInv_CToC_32fc_C1R, what);
      kvriFFTFree_R_32f(r);
      kvriFFTFree_C_32fc(c);
    }
}

// The foreign record here is the complex one of the same orders, so the dimensions cannot give it
// away and only the kind of record can.
TEST(FFT2D, ChecksFreeAndSizeRefuseOtherRecords) {
  FFT2DSpec_R_32f* r = nullptr;
  FFT2DSpec_C_32fc* c = nullptr;
  ASSERT_EQ(kvriFFTInitAlloc_R_32f(&r, 2, 2, 8, 0), kvrStatusOk);
  ASSERT_EQ(kvriFFTInitAlloc_C_32fc(&c, 2, 2, 8, 0), kvrStatusOk);
  for (auto f : kFwd) check_order(r, c, f);
  for (auto f : kInv) check_order(r, c, f);
  int size = -1;
  EXPECT_EQ(kvriFFTGetBufSize_R_32f(nullptr, &size), kvrStatusNullPointer);
  EXPECT_EQ(kvriFFTGetBufSize_R_32f(r, nullptr), kvrStatusNullPointer);
  EXPECT_EQ(kvriFFTGetBufSize_C_32fc(reinterpret_cast<FFT2DSpec_C_32fc*>(r), &size), kvrStatusSpecMismatch);
  // c must survive this refusal, since it is freed properly below.
  EXPECT_EQ(kvriFFTFree_R_32f(reinterpret_cast<FFT2DSpec_R_32f*>(c)), kvrStatusSpecMismatch);
  EXPECT_EQ(kvriFFTFree_C_32fc(nullptr), kvrStatusNullPointer);
  // Neither the null record nor the mismatched one may have written a size.
  EXPECT_EQ(size, -1);
  kvriFFTFree_R_32f(r);
  kvriFFTFree_C_32fc(c);
}

TEST(FFT2D, CallerBufferOfExactlyTheSizeAtAnyAlignment) {
  // The orders add up to 13, so the images are 2 x 4096, 8 x 1024 and 4096 x 2: the same 8192
  // elements as a tall, a middling and a wide image.
  for (int o : {1, 3, 12}) {
    FFT2DSpec_R_32f* r = nullptr;
    ASSERT_EQ(kvriFFTInitAlloc_R_32f(&r, o, 13 - o, kvrNormInvByN, 0), kvrStatusOk);
    int size = 0;
    kvriFFTGetBufSize_R_32f(r, &size);
    caller_buffer(r, 1 << o, 1 << (13 - o), size, kFwd, kInv);
    kvriFFTFree_R_32f(r);
  }
}

// One row is the 1-D Pack of the row; one column the 1-D Pack of the column, the same whether the
// column is contiguous (direct) or spread (gathered).
TEST(FFT2D, OneRowAndOneColumnAreOneDimensionalPacks) {
  FFT2DSpec_R_32f *row = nullptr, *col = nullptr;
  FFTSpec_R_32f* one = nullptr;
  // Orders 5 and 0 make one row of 32, orders 0 and 5 one column of 32. All three records share
  // the same flag, because the results are compared for equality and not within a tolerance.
  ASSERT_EQ(kvriFFTInitAlloc_R_32f(&row, 5, 0, kvrNormFwdByN, 0), kvrStatusOk);
  ASSERT_EQ(kvriFFTInitAlloc_R_32f(&col, 0, 5, kvrNormFwdByN, 0), kvrStatusOk);
  ASSERT_EQ(kvrsFFTInitAlloc_R_32f(&one, 5, kvrNormFwdByN, 0), kvrStatusOk);
  const std::vector<float> x = random_floats(32, 9);
  std::vector<float> want(32), a(32), b(64), c(32);
  kvrsFFTFwd_RToPack_32f(x.data(), want.data(), one, nullptr);
  // Steps are in bytes: 128 is a full row of 32 floats, while the column below uses 4, one float,
  // and so lies contiguous.
  ASSERT_EQ(kvriFFTFwd_RToPack_32f_C1R(x.data(), 128, a.data(), 128, row, nullptr), kvrStatusOk);
  EXPECT_EQ(a, want);
  ASSERT_EQ(kvriFFTFwd_RToPack_32f_C1R(x.data(), 4, c.data(), 4, col, nullptr), kvrStatusOk);
  EXPECT_EQ(c, want);
  std::vector<float> spread(64, 0.0f);
  // Every second float stays zero, so with a step of 8 bytes the column is no longer contiguous
  // and must be gathered, and its results land at the even indices of b.
  for (int k = 0; k < 32; ++k) spread[size_t(2 * k)] = x[size_t(k)];
  ASSERT_EQ(kvriFFTFwd_RToPack_32f_C1R(spread.data(), 8, b.data(), 8, col, nullptr), kvrStatusOk);
  for (int k = 0; k < 32; ++k) EXPECT_EQ(b[size_t(2 * k)], want[size_t(k)]) << k;
  kvriFFTFree_R_32f(row);
  kvriFFTFree_R_32f(col);
  kvrsFFTFree_R_32f(one);
}

// The convolution setting: flag 2, forward then inverse in place returns the image.
TEST(FFT2D, RoundTripInPlaceUnderTheConvolutionSetting) {
  FFT2DSpec_R_32f* r = nullptr;
  // The whole scale factor sits in the inverse, so the forward result is unscaled and only the
  // pair of calls restores the image.
  ASSERT_EQ(kvriFFTInitAlloc_R_32f(&r, 6, 5, kvrNormInvByN, kvrHintNone), kvrStatusOk);
  for (int l = 0; l < 3; ++l) {
    Image<float> im(64, 32, kLays[l].ch, 4);
    im.fill([](int x, int y, int c) { return rnd(x, y, c, 5); }, kLays[l].used);
    // Taken before the transforms, since both of them write over im and nothing else keeps the
    // original values.
    const std::vector<long double> x0 = plane(im, 0);
    ASSERT_EQ(kFwd[l](im.roi(), im.step(), im.roi(), im.step(), r, nullptr), kvrStatusOk);
    ASSERT_EQ(kInv[l](im.roi(), im.step(), im.roi(), im.step(), r, nullptr), kvrStatusOk);
    EXPECT_LT(image_err(im, 0, x0), tol2d(64, 32)) << kLays[l].name;
    EXPECT_TRUE(outside_intact(im, kLays[l].used));
  }
  kvriFFTFree_R_32f(r);
}
