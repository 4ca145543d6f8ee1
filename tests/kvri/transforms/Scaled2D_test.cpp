// tests/kvri/transforms/Scaled2D_test.cpp: the scaled 8-bit transforms kvri{FFT,DFT}*_R_32s: the
// conversions in and out (ties to even, saturation, the caller's rounding for the inverse input),
// alpha untouched, records and buffer sizes.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "kvri.h"
#include "support/fpu.h"
#include "support/image.h"

using kvrtest::Image;

namespace {

// v * 2^-sf to the nearest integer, ties to even, saturated to 32 bits (NaN to the minimum).
int32_t to32s(float v, int sf) {
  // NaN is handled first because it fails both range tests below and converting it to an integer
  // is undefined.
  if (std::isnan(v)) return INT32_MIN;
  const long double s = ldexpl((long double)v, -sf);
  // A float has 24 significant bits, so the largest one below 2^31 is 2^31 - 128. Whatever passes
  // this test therefore cannot round up to 2^31 and overflow the cast.
  if (s >= 2147483648.0L) return INT32_MAX;
  if (s <= -2147483649.0L) return INT32_MIN;
  // nearbyintl follows the current rounding mode, so ties go to even only while the default mode
  // is in force. Call this outside any WithCw scope that changes the rounding.
  const long double r = nearbyintl(s);
  return r < -2147483648.0L ? INT32_MIN : int32_t(r);
}

struct Lay { const char* name; int ch, used; };
// Every function table below uses this order (C1, C3, AC4), so one index l selects matching
// layouts and functions.
const Lay kLays[3] = {{"C1RSfs", 1, 1}, {"C3RSfs", 3, 3}, {"AC4RSfs", 4, 3}};

// The record type S is a parameter so that convert_as_float can take the FFT and the DFT tables
// alike.
template <class S> using Fwd8g = KvrStatus (*)(const Kvr8u*, int, Kvr32s*, int, const S*, int, Kvr8u*);
template <class S> using Inv8g = KvrStatus (*)(const Kvr32s*, int, Kvr8u*, int, const S*, int, Kvr8u*);
// The float forward and inverse transforms share this signature, so the one alias serves both
// directions.
template <class F> using FwdFg = KvrStatus (*)(const Kvr32f*, int, Kvr32f*, int, const F*, Kvr8u*);
using Fwd8 = Fwd8g<DFT2DSpec_R_32s>;
using Inv8 = Inv8g<DFT2DSpec_R_32s>;
const Fwd8g<FFT2DSpec_R_32s> kFftFwd[3] = {kvriFFTFwd_RToPack_8u32s_C1RSfs, kvriFFTFwd_RToPack_8u32s_C3RSfs,
                                           kvriFFTFwd_RToPack_8u32s_AC4RSfs};
const Inv8g<FFT2DSpec_R_32s> kFftInv[3] = {kvriFFTInv_PackToR_32s8u_C1RSfs, kvriFFTInv_PackToR_32s8u_C3RSfs,
                                           kvriFFTInv_PackToR_32s8u_AC4RSfs};
const FwdFg<FFT2DSpec_R_32f> kFftFloat[3] = {kvriFFTFwd_RToPack_32f_C1R, kvriFFTFwd_RToPack_32f_C3R,
                                             kvriFFTFwd_RToPack_32f_AC4R};
const FwdFg<FFT2DSpec_R_32f> kFftFloatInv[3] = {kvriFFTInv_PackToR_32f_C1R, kvriFFTInv_PackToR_32f_C3R,
                                                kvriFFTInv_PackToR_32f_AC4R};
const Fwd8 kFwd[3] = {kvriDFTFwd_RToPack_8u32s_C1RSfs, kvriDFTFwd_RToPack_8u32s_C3RSfs, kvriDFTFwd_RToPack_8u32s_AC4RSfs};
const Inv8 kInv[3] = {kvriDFTInv_PackToR_32s8u_C1RSfs, kvriDFTInv_PackToR_32s8u_C3RSfs, kvriDFTInv_PackToR_32s8u_AC4RSfs};
using FwdF = KvrStatus (*)(const Kvr32f*, int, Kvr32f*, int, const DFT2DSpec_R_32f*, Kvr8u*);
const FwdF kFloat[3] = {kvriDFTFwd_RToPack_32f_C1R, kvriDFTFwd_RToPack_32f_C3R, kvriDFTFwd_RToPack_32f_AC4R};
const FwdF kFloatInv[3] = {kvriDFTInv_PackToR_32f_C1R, kvriDFTInv_PackToR_32f_C3R, kvriDFTInv_PackToR_32f_AC4R};

// The 8u output rule: a set sign bit gives 0, above 255 * 2^sf (or a NaN without sign) 255, else
// v * 2^-sf to nearest even.
Kvr8u to8u(float v, int sf) {
  // The sign test comes before the NaN test, so a NaN with its sign bit set gives 0, as does -0.0.
  if (std::signbit(v)) return 0;
  // The limit is compared before rounding. What passes is at most 255, so the rounded value fits 8
  // bits; 254.5 becomes 254.
  if (std::isnan(v) || ldexpl((long double)v, -sf) > 255.0L) return 255;
  return Kvr8u(nearbyintl(ldexpl((long double)v, -sf)));
}

}  // namespace

TEST(Scaled2D, InitChecksAndBufferSizes) {
  // Made-up non-null addresses that are never dereferenced. They show that a failed init leaves
  // the caller's pointer as it was, which a null start value could not tell from a pointer reset
  // to null.
  FFT2DSpec_R_32s* const fs = reinterpret_cast<FFT2DSpec_R_32s*>(uintptr_t(0x40));
  DFT2DSpec_R_32s* const ds = reinterpret_cast<DFT2DSpec_R_32s*>(uintptr_t(0x40));
  FFT2DSpec_R_32s* f = fs;
  DFT2DSpec_R_32s* d = ds;
  EXPECT_EQ(kvriFFTInitAlloc_R_32s(nullptr, 1, 1, 8, 0), kvrStatusNullPointer);
  // Order 31 would mean a length of 2^31, one more than an int holds.
  EXPECT_EQ(kvriFFTInitAlloc_R_32s(&f, 31, 1, 8, 0), kvrStatusBadFftOrder);
  EXPECT_EQ(kvriFFTInitAlloc_R_32s(&f, 1, 1, 3, 0), kvrStatusBadNormFlag);
  EXPECT_EQ(kvriDFTInitAlloc_R_32s(nullptr, {1, 1}, 8, 0), kvrStatusNullPointer);
  EXPECT_EQ(kvriDFTInitAlloc_R_32s(&d, {0, 1}, 8, 0), kvrStatusBadSize);
  EXPECT_EQ(kvriDFTInitAlloc_R_32s(&d, {5, 3}, 0, 0), kvrStatusBadNormFlag);
  // Sizes whose tables exceed an int: refused as -9 (their size product must not overflow).
  EXPECT_EQ(kvriDFTInitAlloc_R_32s(&d, {INT_MAX, INT_MAX}, 8, 0), kvrStatusOutOfMemory);
  EXPECT_EQ(kvriDFTInitAlloc_R_32s(&d, {INT_MAX, 1}, 8, 0), kvrStatusOutOfMemory);
  EXPECT_EQ(f, fs);
  EXPECT_EQ(d, ds);
  ASSERT_EQ(kvriFFTInitAlloc_R_32s(&f, 3, 2, kvrNormFwdByN, 0), kvrStatusOk);
  ASSERT_EQ(kvriDFTInitAlloc_R_32s(&d, {5, 3}, kvrNormFwdByN, 0), kvrStatusOk);
  FFT2DSpec_R_32f* fi = nullptr;
  DFT2DSpec_R_32f* di = nullptr;
  kvriFFTInitAlloc_R_32f(&fi, 3, 2, kvrNormFwdByN, 0);
  kvriDFTInitAlloc_R_32f(&di, {5, 3}, kvrNormFwdByN, 0);
  int a = 0, b = 0, bi = 0, di2 = 0;
  kvriFFTGetBufSize_R_32s(f, &a), kvriDFTGetBufSize_R_32s(d, &b);
  kvriFFTGetBufSize_R_32f(fi, &bi), kvriDFTGetBufSize_R_32f(di, &di2);
  // Orders 3 and 2 mean 8 x 4, so the size is 3W + 12WH + 16 = 24 + 384 + 16 = 424 bytes above the
  // float transform's own. The 5 x 3 DFT below follows the same formula: 15 + 180 + 16 = 211.
  EXPECT_EQ(a, 3 * 8 + 12 * 8 * 4 + 16 + bi);
  EXPECT_EQ(b, 3 * 5 + 12 * 5 * 3 + 16 + di2);
  // A record of the other family must be refused without being released: both records are still
  // live here and are freed properly just below.
  EXPECT_EQ(kvriFFTFree_R_32s(reinterpret_cast<FFT2DSpec_R_32s*>(d)), kvrStatusSpecMismatch);
  EXPECT_EQ(kvriDFTGetBufSize_R_32s(reinterpret_cast<DFT2DSpec_R_32s*>(f), &a), kvrStatusSpecMismatch);
  EXPECT_EQ(kvriFFTFree_R_32s(f), kvrStatusOk);
  EXPECT_EQ(kvriDFTFree_R_32s(d), kvrStatusOk);
  kvriFFTFree_R_32f(fi);
  kvriDFTFree_R_32f(di);
}

// The forward output is the float transform's Pack2D times 2^-sf, to nearest even, saturated; the
// inverse is the float inverse of the integer spectrum, clamped; AC4 alpha and padding stay. One body
// for the DFT and the FFT families.
template <class S, class F>
void convert_as_float(S* s, F* f, int W, int H, const Fwd8g<S> fwd[3], const Inv8g<S> inv[3], const FwdFg<F> fl[3],
                      const FwdFg<F> flInv[3], int sf) {
  for (int l = 0; l < 3; ++l) {
    Image<Kvr8u> src(W, H, kLays[l].ch, 3);
    src.fill([](int x, int y, int c) { return kvrtest::spread<Kvr8u>(x, y, c); }, kLays[l].used);
    Image<float> fi(W, H, kLays[l].ch);
    fi.fill([&](int x, int y, int c) { return float(src.get(x, y, c)); }, kLays[l].used);
    // Runs in place, so from here fi holds the float spectrum that serves as the reference, no
    // longer the pixels.
    ASSERT_EQ(fl[l](fi.roi(), fi.step(), fi.roi(), fi.step(), f, nullptr), kvrStatusOk);
    Image<Kvr32s> spectrum(W, H, kLays[l].ch, 8);
    ASSERT_EQ(fwd[l](src.roi(), src.step(), spectrum.roi(), spectrum.step(), s, sf, nullptr), kvrStatusOk);
    EXPECT_TRUE(src.unchanged());
    EXPECT_TRUE(spectrum.check(kLays[l].used, [&](int x, int y, int c) { return to32s(fi.get(x, y, c), sf); }))
        << kLays[l].name << " sf " << sf;
    // The forward call has just written the spectrum, so its new contents become the state that
    // unchanged() compares with after the inverse.
    spectrum.snapshot();
    Image<float> g(W, H, kLays[l].ch);
    // The reference inverse starts from the converted integers, not from fi. What the forward
    // conversion lost by rounding or saturation is then the same on both sides and the outputs can
    // be compared exactly.
    g.fill([&](int x, int y, int c) { return float(spectrum.get(x, y, c)); }, kLays[l].used);
    ASSERT_EQ(flInv[l](g.roi(), g.step(), g.roi(), g.step(), f, nullptr), kvrStatusOk);
    Image<Kvr8u> back(W, H, kLays[l].ch, 5);
    ASSERT_EQ(inv[l](spectrum.roi(), spectrum.step(), back.roi(), back.step(), s, sf, nullptr), kvrStatusOk);
    EXPECT_TRUE(spectrum.unchanged());
    // The inverse applies 2^-sf again, so back is not expected to equal src: at sf 2 the two
    // conversions together scale by 1/16.
    EXPECT_TRUE(back.check(kLays[l].used, [&](int x, int y, int c) { return to8u(g.get(x, y, c), sf); }))
        << kLays[l].name << " sf " << sf;
  }
}

TEST(Scaled2D, ForwardAndInverseConvertAsTheFloatTransform) {
  // A negative sf multiplies: -3 scales by 8, 0 leaves the values alone and 2 divides by 4.
  for (int sf : {-3, 0, 2}) {
    DFT2DSpec_R_32s* s = nullptr;
    DFT2DSpec_R_32f* f = nullptr;
    // Both records need the same size and flag, since the results are compared for equality and
    // not within a tolerance.
    ASSERT_EQ(kvriDFTInitAlloc_R_32s(&s, {6, 5}, kvrNormFwdByN, 0), kvrStatusOk);
    ASSERT_EQ(kvriDFTInitAlloc_R_32f(&f, {6, 5}, kvrNormFwdByN, 0), kvrStatusOk);
    convert_as_float(s, f, 6, 5, kFwd, kInv, kFloat, kFloatInv, sf);
    kvriDFTFree_R_32s(s);
    kvriDFTFree_R_32f(f);
    FFT2DSpec_R_32s* fs = nullptr;
    FFT2DSpec_R_32f* ff = nullptr;
    // Orders 3 and 2 match the 8 x 4 passed below. This pair puts the 1/N factor in the inverse,
    // where the DFT pair above has it in the forward transform.
    ASSERT_EQ(kvriFFTInitAlloc_R_32s(&fs, 3, 2, kvrNormInvByN, 0), kvrStatusOk);
    ASSERT_EQ(kvriFFTInitAlloc_R_32f(&ff, 3, 2, kvrNormInvByN, 0), kvrStatusOk);
    convert_as_float(fs, ff, 8, 4, kFftFwd, kFftInv, kFftFloat, kFftFloatInv, sf);
    kvriFFTFree_R_32s(fs);
    kvriFFTFree_R_32f(ff);
  }
}

TEST(Scaled2D, MeanSaturationAndTiesToEven) {
  // A 256 x 256 image of 255 under flag 8: 255 * 65536 at (0, 0); with sf -8 it saturates.
  FFT2DSpec_R_32s* f = nullptr;
  ASSERT_EQ(kvriFFTInitAlloc_R_32s(&f, 8, 8, kvrNormNone, 0), kvrStatusOk);
  std::vector<Kvr8u> img(256 * 256, 255);
  std::vector<Kvr32s> spectrum(256 * 256);
  ASSERT_EQ(kvriFFTFwd_RToPack_8u32s_C1RSfs(img.data(), 256, spectrum.data(), 1024, f, 0, nullptr), kvrStatusOk);
  // The sum 255 * 65536 = 16711680 is below 2^24, so a float holds it exactly.
  EXPECT_EQ(spectrum[0], 16711680);
  ASSERT_EQ(kvriFFTFwd_RToPack_8u32s_C1RSfs(img.data(), 256, spectrum.data(), 1024, f, -8, nullptr), kvrStatusOk);
  // Scaling by 2^8 gives 4278190080, above the 32-bit maximum of 2147483647.
  EXPECT_EQ(spectrum[0], INT32_MAX);
  kvriFFTFree_R_32s(f);
  // Flag 1: the mean of a constant image is its value.
  ASSERT_EQ(kvriFFTInitAlloc_R_32s(&f, 2, 3, kvrNormFwdByN, 0), kvrStatusOk);
  // Orders 2 and 3 give 4 x 8 = 32 pixels. Their sum, 2464, divided by 32 is 77 again.
  std::vector<Kvr8u> k(32, 77);
  ASSERT_EQ(kvriFFTFwd_RToPack_8u32s_C1RSfs(k.data(), 4, spectrum.data(), 16, f, 0, nullptr), kvrStatusOk);
  EXPECT_EQ(spectrum[0], 77);
  kvriFFTFree_R_32s(f);
  // Two pixels a, b: (a + b) / 2 under flag 1, a + b under flag 8 with sf 1.
  struct Case { Kvr8u a, b; int flag, sf; Kvr32s want; };
  // The exact values are 2.5, 3.5 and 0.5. Rounding halves up would fail on 2.5 and 0.5,
  // truncation on 3.5. The half arises in the transform's 1/N under kvrNormFwdByN and in the 2^-sf
  // scaling under kvrNormNone.
  for (const Case& c : {Case{2, 3, kvrNormFwdByN, 0, 2}, Case{3, 4, kvrNormFwdByN, 0, 4}, Case{2, 3, kvrNormNone, 1, 2},
                        Case{3, 4, kvrNormNone, 1, 4}, Case{1, 0, kvrNormNone, 1, 0}}) {
    DFT2DSpec_R_32s* d = nullptr;
    ASSERT_EQ(kvriDFTInitAlloc_R_32s(&d, {2, 1}, c.flag, 0), kvrStatusOk);
    const Kvr8u px[2] = {c.a, c.b};
    Kvr32s out[2] = {0, 0};
    ASSERT_EQ(kvriDFTFwd_RToPack_8u32s_C1RSfs(px, 2, out, 8, d, c.sf, nullptr), kvrStatusOk);
    EXPECT_EQ(out[0], c.want) << int(c.a) << " " << int(c.b);
    kvriDFTFree_R_32s(d);
  }
}

// The inverse output clamps (sign bit 0, above 255 255) and rounds to nearest even under any
// caller mode; the inverse input rounds large integers under the caller's mode.
TEST(Scaled2D, InverseClampsAndRoundsUnderTheCallersModeOnlyOnInput) {
  DFT2DSpec_R_32s* d = nullptr;
  // A 1 x 1 transform without normalisation is the identity, so each case tests the two
  // conversions alone.
  ASSERT_EQ(kvriDFTInitAlloc_R_32s(&d, {1, 1}, kvrNormNone, 0), kvrStatusOk);
  struct Case { Kvr32s v; int sf; unsigned cw; Kvr8u want; };
  // 7 / 2 = 3.5 gives 4 though chopping would give 3, and 5 / 2 = 2.5 gives 2 though rounding up
  // would give 3. 16973823 is odd and above 2^24, so no float holds it. To nearest it becomes
  // 16973824, which is 129.5 * 2^17 and ties to 130; chopped it becomes 16973822, just under
  // 129.5, and gives 129.
  for (const Case& c : {Case{-5, 0, kvrtest::kCwDefault, 0}, Case{300, 0, kvrtest::kCwDefault, 255},
                        Case{7, 1, kvrtest::kCwChop, 4}, Case{5, 1, kvrtest::kCwUp, 2}, Case{255, 0, kvrtest::kCwDown, 255},
                        Case{16973823, 17, kvrtest::kCwDefault, 130}, Case{16973823, 17, kvrtest::kCwChop, 129}}) {
    kvrtest::WithCw cw(c.cw);
    // 99 is none of the wanted values, so an output left unwritten fails the case.
    Kvr8u out = 99;
    ASSERT_EQ(kvriDFTInv_PackToR_32s8u_C1RSfs(&c.v, 4, &out, 1, d, c.sf, nullptr), kvrStatusOk);
    EXPECT_TRUE(cw.unchanged());
    EXPECT_EQ(int(out), int(c.want)) << c.v << " sf " << c.sf << " cw " << std::hex << c.cw;
  }
  kvriDFTFree_R_32s(d);
}

TEST(Scaled2D, ChecksInOrderWriteNothing) {
  DFT2DSpec_R_32s* d = nullptr;
  FFT2DSpec_R_32s* f = nullptr;
  ASSERT_EQ(kvriDFTInitAlloc_R_32s(&d, {2, 2}, kvrNormNone, 0), kvrStatusOk);
  ASSERT_EQ(kvriFFTInitAlloc_R_32s(&f, 1, 1, kvrNormNone, 0), kvrStatusOk);
  Kvr8u a[16] = {1};
  Kvr32s s[16] = {0};
  // A valid FFT record passed as a DFT one, to provoke the mismatch status.
  const auto* wrong = reinterpret_cast<const DFT2DSpec_R_32s*>(f);
  EXPECT_EQ(kvriDFTFwd_RToPack_8u32s_C1RSfs(a, 8, s, 16, nullptr, 0, nullptr), kvrStatusNullPointer);
  // Both images are null as well, so this status shows that the record's kind is checked before
  // the image pointers.
  EXPECT_EQ(kvriDFTFwd_RToPack_8u32s_C3RSfs(nullptr, 8, nullptr, 16, wrong, 0, nullptr), kvrStatusSpecMismatch);
  EXPECT_EQ(kvriDFTFwd_RToPack_8u32s_AC4RSfs(a, 8, nullptr, 16, d, 0, nullptr), kvrStatusNullPointer);
  EXPECT_EQ(kvriDFTInv_PackToR_32s8u_C1RSfs(s, 0, a, 8, d, 0, nullptr), kvrStatusBadStep);
  EXPECT_EQ(kvriFFTInv_PackToR_32s8u_C3RSfs(s, 16, a, -1, f, 0, nullptr), kvrStatusBadStep);
  // The start values differ from what a completed transform would leave: the forward sum of a is
  // 1, not 0, and the inverse of the zero spectrum is 0, not 1.
  EXPECT_EQ(a[0], 1);
  EXPECT_EQ(s[0], 0);
  kvriDFTFree_R_32s(d);
  kvriFFTFree_R_32s(f);
}
