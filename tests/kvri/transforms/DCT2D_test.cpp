// tests/kvri/transforms/DCT2D_test.cpp: kvriDCT*_32f, the orthonormal two-dimensional DCT: every
// layout against the long double sums, the 8 x 8 size through the block kernels, one row and one
// column, checks and buffers.
#include <gtest/gtest.h>

#include "kvri.h"
#include "kvrs.h"
#include "support/same_bits.h"
#include "tests/kvri/transforms/fourier2d_cases.h"

using namespace kvrtest;

namespace {
// The same layout index l picks a function from these two tables and a layout from kLays, so the
// three must keep one order: C1R, C3R, AC4R. Each test builds the forward and inverse specs for a
// size through Recs, runs images through the tables, and judges the output against dct2d on long
// double planes, against the 8 x 8 block kernels, or against its own input after a round trip. The
// spec holds nothing about channels, so one Recs serves the three layouts.
const Fn2d<DCT2DFwdSpec_32f> kFwd[3] = {kvriDCTFwd_32f_C1R, kvriDCTFwd_32f_C3R, kvriDCTFwd_32f_AC4R};
const Fn2d<DCT2DInvSpec_32f> kInv[3] = {kvriDCTInv_32f_C1R, kvriDCTInv_32f_C3R, kvriDCTInv_32f_AC4R};

struct Recs {
  DCT2DFwdSpec_32f* f = nullptr;
  DCT2DInvSpec_32f* i = nullptr;
  // EXPECT and not ASSERT, because a fatal gtest assertion returns from its function and cannot be
  // used in a constructor. After a failed init the test body still runs.
  Recs(int W, int H, KvrHint hint = 0) {
    EXPECT_EQ(kvriDCTFwdInitAlloc_32f(&f, {W, H}, hint), kvrStatusOk);
    EXPECT_EQ(kvriDCTInvInitAlloc_32f(&i, {W, H}, hint), kvrStatusOk);
  }
  // Runs also when an ASSERT leaves the test early, so both specs are released on each path.
  ~Recs() {
    kvriDCTFwdFree_32f(f);
    kvriDCTInvFree_32f(i);
  }
};
}  // namespace

TEST(DCT2D, InitChecksAndBufferSizes) {
  // A marker address that is never dereferenced: the check of f against s below shows that a
  // refused init leaves the caller's pointer as it was.
  DCT2DFwdSpec_32f* const s = reinterpret_cast<DCT2DFwdSpec_32f*>(uintptr_t(0x40));
  DCT2DFwdSpec_32f* f = s;
  // Both arguments are bad here, a null output and a zero width, so this also fixes the order of
  // the checks: the pointer comes before the size.
  EXPECT_EQ(kvriDCTFwdInitAlloc_32f(nullptr, {0, 3}, 0), kvrStatusNullPointer);
  EXPECT_EQ(kvriDCTFwdInitAlloc_32f(&f, {0, 3}, 0), kvrStatusBadSize);
  EXPECT_EQ(kvriDCTFwdInitAlloc_32f(&f, {3, 0}, 0), kvrStatusBadSize);
  EXPECT_EQ(f, s);
  // Buffer size of the one-dimensional forward DCT of length n, from which the expected
  // two-dimensional sizes are built.
  auto b1 = [](int n) {
    DCTFwdSpec_32f* p = nullptr;
    int b = 0;
    kvrsDCTFwdInitAlloc_32f(&p, n, 0), kvrsDCTFwdGetBufSize_32f(p, &b), kvrsDCTFwdFree_32f(p);
    return int64_t(b);
  };
  struct Case { int W, H; };
  for (const Case& c : {Case{8, 8}, Case{8, 4}, Case{16, 16}, Case{5, 101}, Case{1, 1}, Case{1920, 1080}}) {
    Recs r(c.W, c.H);
    int size = 0;
    EXPECT_EQ(kvriDCTFwdGetBufSize_32f(r.f, &size), kvrStatusOk);
    int64_t want;
    // 8 x 8 has a fixed size outside the formula. Otherwise the longer need of the two directions
    // counts: 8 x 4 wants max(b1(8) + 128, b1(4) + 64) + 16. The square branch gives the same
    // number as the general one with equal sides.
    if (c.W == 8 && c.H == 8) want = 784;
    else if (c.W == c.H) want = b1(c.W) + 16 * c.W + 16;
    else want = std::max(b1(c.W) + 16 * c.W, b1(c.H) + 16 * c.H) + 16;
    EXPECT_EQ(size, want) << c.W << "x" << c.H;
  }
}

TEST(DCT2D, EveryLayoutMatchesTheReference) {
  struct Case { int W, H; };
  // Sizes of 1 in either direction, 8 on one side only and on both, squares, and lengths such as
  // 101 that are not powers of two.
  for (const Case& s : {Case{1, 1}, Case{1, 7}, Case{6, 1}, Case{5, 4}, Case{8, 8}, Case{8, 3}, Case{3, 8}, Case{7, 7},
                        Case{16, 16}, Case{12, 5}, Case{101, 3}, Case{2, 33}}) {
    Recs r(s.W, s.H);
    for (int l = 0; l < 3; ++l) {
      const Lay& L = kLays[l];
      const std::string what = std::to_string(s.W) + "x" + std::to_string(s.H) + " " + L.name;
      for (bool inv : {false, true}) {
        Image<float> src(s.W, s.H, L.ch, 8), dst(s.W, s.H, L.ch, 4), io(s.W, s.H, L.ch, 8);
        src.fill([&](int x, int y, int c) { return 200.0f * rnd(x, y, c, s.W + s.H); }, L.used);
        const KvrStatus st = inv ? kInv[l](src.roi(), src.step(), dst.roi(), dst.step(), r.i, nullptr)
                                 : kFwd[l](src.roi(), src.step(), dst.roi(), dst.step(), r.f, nullptr);
        ASSERT_EQ(st, kvrStatusOk) << what;
        EXPECT_TRUE(src.unchanged());
        EXPECT_TRUE(outside_intact(dst, L.used)) << what;
        for (int c = 0; c < L.used; ++c)
          EXPECT_LT(image_err(dst, c, dct2d(plane(src, c), s.W, s.H, inv)), 3e-6) << what << " inv=" << inv;
        // The in-place run starts from the same samples and must give the very bits of dst, a
        // stricter demand than the error bound above.
        copy_used(src, io, L.used);
        const KvrStatus st2 = inv ? kInv[l](io.roi(), io.step(), io.roi(), io.step(), r.i, nullptr)
                                  : kFwd[l](io.roi(), io.step(), io.roi(), io.step(), r.f, nullptr);
        ASSERT_EQ(st2, kvrStatusOk);
        EXPECT_TRUE(io.check(L.used, [&](int x, int y, int c) { return dst.bits(x, y, c); })) << what << " in place";
      }
    }
  }
}

// 8 x 8 through the block kernels: steps 32 and 40 give the same bits, C3 equals three C1 channels.
TEST(DCT2D, EightByEightTakesTheBlockKernels) {
  Recs r(8, 8);
  // x and b hold 8 rows of 10 floats (step 40 bytes), a and c hold 8 packed rows of 8 (step 32).
  std::vector<float> x(80), a(64), b(80), c(64);
  // Integers in -200..200: k = 11 gives 407 % 401 - 200 = -194.
  for (int k = 0; k < 80; ++k) x[size_t(k)] = float((k * 37) % 401 - 200);
  std::vector<float> packed(64);
  for (int y = 0; y < 8; ++y)
    for (int k = 0; k < 8; ++k) packed[size_t(8 * y + k)] = x[size_t(10 * y + k)];
  ASSERT_EQ(kvriDCTFwd_32f_C1R(packed.data(), 32, a.data(), 32, r.f, nullptr), kvrStatusOk);
  ASSERT_EQ(kvriDCT8x8Fwd_32f_C1(packed.data(), c.data()), kvrStatusOk);
  EXPECT_EQ(a, c);
  ASSERT_EQ(kvriDCTFwd_32f_C1R(x.data(), 40, b.data(), 40, r.f, nullptr), kvrStatusOk);
  for (int y = 0; y < 8; ++y)
    for (int k = 0; k < 8; ++k) EXPECT_EQ(b[size_t(10 * y + k)], a[size_t(8 * y + k)]);
  // The destination step is 32, so c is packed. The kernel then fills only the first 64 floats of
  // the larger b, hence the comparison of a prefix.
  ASSERT_EQ(kvriDCTInv_32f_C1R(a.data(), 32, c.data(), 40 - 8, r.i, nullptr), kvrStatusOk);
  ASSERT_EQ(kvriDCT8x8Inv_32f_C1(a.data(), b.data()), kvrStatusOk);
  EXPECT_EQ(std::vector<float>(b.begin(), b.begin() + 64), c);
  // Starts at 1 because C1 was compared above. Each channel is gathered into a packed block, k % 8
  // being the column and k / 8 the row.
  for (int l = 1; l < 3; ++l) {
    Image<float> src(8, 8, kLays[l].ch, 4), dst(8, 8, kLays[l].ch, 12);
    src.fill([](int x2, int y, int ch) { return 100.0f * rnd(x2, y, ch, 1); }, 3);
    ASSERT_EQ(kFwd[l](src.roi(), src.step(), dst.roi(), dst.step(), r.f, nullptr), kvrStatusOk);
    for (int ch = 0; ch < 3; ++ch) {
      std::vector<float> p(64), q(64);
      for (int k = 0; k < 64; ++k) p[size_t(k)] = src.get(k % 8, k / 8, ch);
      kvriDCT8x8Fwd_32f_C1(p.data(), q.data());
      for (int k = 0; k < 64; ++k) EXPECT_EQ(dst.get(k % 8, k / 8, ch), q[size_t(k)]) << kLays[l].name;
    }
    EXPECT_TRUE(outside_intact(dst, 3));
  }
}

TEST(DCT2D, RoundTripsAndChecks) {
  for (int W : {4, 8, 9, 1024})
    for (int H : {1, 8, 17}) {
      Recs r(W, H, kvrHintAccurate);
      Image<float> im(W, H, 1, 4);
      im.fill([](int x, int y, int c) { return rnd(x, y, c, 2); });
      // Taken before the transforms, which overwrite im. The DCT is orthonormal, so the inverse
      // restores the samples with no scale factor.
      const std::vector<long double> x0 = plane(im, 0);
      ASSERT_EQ(kvriDCTFwd_32f_C1R(im.roi(), im.step(), im.roi(), im.step(), r.f, nullptr), kvrStatusOk);
      ASSERT_EQ(kvriDCTInv_32f_C1R(im.roi(), im.step(), im.roi(), im.step(), r.i, nullptr), kvrStatusOk);
      EXPECT_LT(image_err(im, 0, x0), 4e-6) << W << "x" << H;
    }
  Recs r(6, 5);
  // An FFT spec, handed to check_order as a record of the wrong kind.
  FFT2DSpec_R_32f* other = nullptr;
  ASSERT_EQ(kvriFFTInitAlloc_R_32f(&other, 1, 1, 8, 0), kvrStatusOk);
  for (auto f : kFwd) check_order(r.f, other, f);
  for (auto f : kInv) check_order(r.i, other, f);
  // The mismatch must leave the record alive: r.i is used on the next line and freed by Recs at
  // the end.
  EXPECT_EQ(kvriDCTFwdFree_32f(reinterpret_cast<DCT2DFwdSpec_32f*>(r.i)), kvrStatusSpecMismatch);
  EXPECT_EQ(kvriDCTInvGetBufSize_32f(r.i, nullptr), kvrStatusNullPointer);
  kvriFFTFree_R_32f(other);
}

TEST(DCT2D, CallerBufferOfExactlyTheSizeAtAnyAlignment) {
  for (int W : {8, 5, 33}) {
    Recs r(W, 8);
    int size = 0;
    kvriDCTFwdGetBufSize_32f(r.f, &size);
    caller_buffer(r.f, W, 8, size, kFwd, kFwd);
    // Asked again for the inverse, so the test does not assume that both directions need the same
    // size.
    kvriDCTInvGetBufSize_32f(r.i, &size);
    caller_buffer(r.i, W, 8, size, kInv, kInv);
  }
}
