// tests/kvri/colour/matrix3_test.cpp: the interleaved 8-bit conversions that run on the SSE2
// matrix kernel (x86_64: YCbCr and XYZ both ways, grey from C3 with fixed and caller weights,
// the 4:2:0 decoders) against their per-pixel formulas over all 2^24 inputs on every compiled
// target. The
// arithmetic is integer throughout, so neither the caller's x87 word nor MXCSR can move a byte;
// one odd word is set anyway to show that nothing reads it.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "kvri.h"
#include "kvri/colour/models.h"
#include "support/all_pixels.h"
#include "support/fpu.h"
#include "support/targets.h"

namespace kvr {
void innerRGBToYCbCr_C3_C3R(const Kvr8u* pSrc, Kvr8u* pDst, int width);
void innerYCbCrToRGB_C3_C3R(const Kvr8u* pSrc, Kvr8u* pDst, int width);
void innerRGBToGray_8u_C3C1R(const Kvr8u* pSrc, Kvr8u* pDst, int width, const int weights[3], int stride);
void innerRGBToXYZ_8u_C3R(const Kvr8u* pSrc, Kvr8u* pDst, int width, int stride);
void innerXYZToRGB_8u_C3R(const Kvr8u* pSrc, Kvr8u* pDst, int width, int stride);
}  // namespace kvr

namespace {
using kvrtest::AllPixels;

// element_rows: f(source row, destination row, width) over the image, `out` samples a pixel.
template <class F> std::vector<Kvr8u> element_rows(const AllPixels& in, int out, F f) {
  std::vector<Kvr8u> o = in.out(out);
  for (int y = 0; y < AllPixels::kH; ++y)
    f(&in.src[size_t(in.step) * y], &o[size_t(AllPixels::out_step(out)) * y], AllPixels::kW);
  return o;
}

using C3Fn = KvrStatus (*)(const Kvr8u*, int, Kvr8u*, int, KvriSize);
using Inner3 = void (*)(const Kvr8u*, Kvr8u*, int);
void xyz_fwd(const Kvr8u* s, Kvr8u* d, int w) { kvr::innerRGBToXYZ_8u_C3R(s, d, w, 3); }
void xyz_inv(const Kvr8u* s, Kvr8u* d, int w) { kvr::innerXYZToRGB_8u_C3R(s, d, w, 3); }

TEST(Matrix3Lanes, YCbCrAndXYZEveryInputOnEveryTargetAsTheElement) {
  const AllPixels in(3);
  const struct {
    const char* name;
    C3Fn fn;
    Inner3 element;
  } kCases[] = {{"RGBToYCbCr", kvriRGBToYCbCr_8u_C3R, kvr::innerRGBToYCbCr_C3_C3R},
                {"YCbCrToRGB", kvriYCbCrToRGB_8u_C3R, kvr::innerYCbCrToRGB_C3_C3R},
                {"RGBToXYZ", kvriRGBToXYZ_8u_C3R, xyz_fwd},
                {"XYZToRGB", kvriXYZToRGB_8u_C3R, xyz_inv}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::vector<Kvr8u> want = element_rows(in, 3, c.element);
    std::vector<Kvr8u> want_in_place = in.src;  // the source's padding stays
    for (int y = 0; y < AllPixels::kH; ++y)
      std::copy_n(&want[size_t(in.step) * y], 3 * AllPixels::kW, &want_in_place[size_t(in.step) * y]);
    kvrtest::for_each_target([&] {
      kvrtest::WithCw w(kvrtest::kCwUp | kvrtest::kCwPrec24);
      std::vector<Kvr8u> got = in.out(3);
      ASSERT_EQ(c.fn(in.src.data(), in.step, got.data(), AllPixels::out_step(3), in.roi()), kvrStatusOk);
      EXPECT_TRUE(kvrtest::same_bytes(want, got, 3));
      // in place: each block reads its pixels before it writes them
      std::vector<Kvr8u> same = in.src;
      ASSERT_EQ(c.fn(same.data(), in.step, same.data(), in.step, in.roi()), kvrStatusOk);
      EXPECT_TRUE(kvrtest::same_bytes(want_in_place, same, 3));
    });
  }
}

TEST(Matrix3Lanes, GreyEveryInputOnEveryTargetAsTheElement) {
  for (int ch : {3, 4}) {
    SCOPED_TRACE(ch == 3 ? "C3" : "AC4");
    const AllPixels in(ch);
    // the default weights; caller weights: negative ones (results below 0), a sum above 1
    // (results above 255), the largest the kernel takes (16383/4096) and the first it leaves to
    // the element
    const struct {
      const char* name;
      bool fixed;
      Kvr32f coeffs[3];
      int q12[3];
    } kCases[] = {
        {"default", true, {0, 0, 0}, {1225, 2404, 467}},
        {"negative", false, {-0.5f, 1.25f, 0.25f}, {-2047, 5120, 1024}},
        {"sum above 1", false, {0.75f, 0.75f, 0.125f}, {3072, 3072, 512}},
        {"largest", false, {16382.5f / 4096, -16382.5f / 4096, 1.0f}, {16383, -16382, 4096}},
        {"too large", false, {16383.5f / 4096, 0.0f, 0.0f}, {16384, 0, 0}},
    };
    for (const auto& c : kCases) {
      SCOPED_TRACE(c.name);
      const std::vector<Kvr8u> want = element_rows(
          in, 1, [&](const Kvr8u* s, Kvr8u* d, int w) { kvr::innerRGBToGray_8u_C3C1R(s, d, w, c.q12, ch); });
      kvrtest::for_each_target([&] {
        std::vector<Kvr8u> got = in.out(1);
        const int ds = AllPixels::out_step(1);
        const KvrStatus st = c.fixed ? (ch == 3 ? kvriRGBToGray_8u_C3C1R : kvriRGBToGray_8u_AC4C1R)(
                                           in.src.data(), in.step, got.data(), ds, in.roi())
                                     : (ch == 3 ? kvriColorToGray_8u_C3C1R : kvriColorToGray_8u_AC4C1R)(
                                           in.src.data(), in.step, got.data(), ds, in.roi(), c.coeffs);
        ASSERT_EQ(st, kvrStatusOk);
        EXPECT_TRUE(kvrtest::same_bytes(want, got, 1));
      });
    }
  }
}

// The 4:2:0 decoders: block (bx, by) of the first 1024 columns of blocks takes chroma pair
// b >> 6 and luma 4 (b & 63) + k in its four pixels (b = 1024 by + bx), so the image holds every
// (Y, Cb, Cr) triple; six more columns and an odd last row reach the element's edges. Each pixel
// is the full-resolution decoder of its own luma and its block's chroma.
TEST(Matrix3Lanes, Decoders420EveryInputOnEveryTargetAsTheFormula) {
  constexpr int kW = 2054, kH = 8193, kCw = (kW + 1) / 2, kCh = (kH + 1) / 2;
  std::vector<Kvr8u> y(size_t(kW) * kH), c1(size_t(kCw) * kCh), c2(size_t(kCw) * kCh);
  for (int by = 0; by < kCh; ++by)
    for (int bx = 0; bx < kCw; ++bx) {
      const uint32_t b = bx < 1024 && by < 4096 ? uint32_t(by) * 1024 + uint32_t(bx) : uint32_t(bx * 7919 + by * 104729);
      c1[size_t(by) * kCw + bx] = Kvr8u(b >> 14), c2[size_t(by) * kCw + bx] = Kvr8u(b >> 6);
      for (int k = 0; k < 4; ++k) {
        const int px = 2 * bx + (k & 1), py = 2 * by + (k >> 1);
        if (px < kW && py < kH) y[size_t(py) * kW + px] = Kvr8u(4 * (b & 63) + uint32_t(k));
      }
    }
  const Kvr8u* const planes[3] = {y.data(), c1.data(), c2.data()};
  const int steps[3] = {kW, kCw, kCw};
  using Fn = KvrStatus (*)(const Kvr8u* const[3], const int[3], Kvr8u*, int, KvriSize);
  using One = void (*)(const int[3], int[3]);
  const struct {
    const char* name;
    Fn fn;
    One one;
  } kCases[] = {{"YCbCr420ToRGB", kvriYCbCr420ToRGB_8u_P3C3R, kvr::cc::YCbCrDec::one},
                {"YUV420ToRGB", kvriYUV420ToRGB_8u_P3C3R, kvr::cc::YUVDec<kvr::cc::kYUVInter>::one}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    std::vector<Kvr8u> want(size_t(3) * kW * kH);
    for (int py = 0; py < kH; ++py)
      for (int px = 0; px < kW; ++px) {
        const size_t ci = size_t(py / 2) * kCw + size_t(px / 2);
        const int in[3] = {y[size_t(py) * kW + px], c1[ci], c2[ci]};
        int o[3];
        c.one(in, o);
        for (int k = 0; k < 3; ++k) want[(size_t(py) * kW + px) * 3 + k] = Kvr8u(o[k]);
      }
    kvrtest::for_each_target([&] {
      std::vector<Kvr8u> got(want.size(), 0xA5);
      ASSERT_EQ(c.fn(planes, steps, got.data(), 3 * kW, {kW, kH}), kvrStatusOk);
      ASSERT_TRUE(got == want);
    });
  }
}

}  // namespace
