// tests/kvri/colour/hue_lanes_test.cpp: the 8-bit HLS and HSV encoders on every compiled lane
// target against their x87 element, over all 2^24 inputs, C3 and AC4, under caller words and
// MXCSR values that would move a result that depended on them.
#include <gtest/gtest.h>

#include "kvri.h"
#include "support/all_pixels.h"
#include "support/alloc_fail.h"
#include "support/fpu.h"
#include "support/targets.h"

namespace kvr {
void innerRGBToHLS_8u_C3R(const Kvr8u* pSrc, Kvr8u* pDst, int width, int stride);
void innerRGBToHSV_8u_C3R(const Kvr8u* pSrc, Kvr8u* pDst, int width, int stride);
}  // namespace kvr

namespace {
using kvrtest::AllPixels;
using Fn = KvrStatus (*)(const Kvr8u*, int, Kvr8u*, int, KvriSize);
using Inner = void (*)(const Kvr8u*, Kvr8u*, int, int);

struct Model {
  const char* name;
  Fn c3, ac4;
  Inner element;
};
const Model kModels[] = {
    {"HLS", kvriRGBToHLS_8u_C3R, kvriRGBToHLS_8u_AC4R, kvr::innerRGBToHLS_8u_C3R},
    {"HSV", kvriRGBToHSV_8u_C3R, kvriRGBToHSV_8u_AC4R, kvr::innerRGBToHSV_8u_C3R},
};

// element_rows: the x87 element over the image, under the word the drivers load for it
// (nearest, 64-bit precision: the default word), so no caller word changes these bytes.
std::vector<Kvr8u> element_rows(const AllPixels& in, Inner element) {
  kvrtest::WithCw w(kvrtest::kCwDefault);
  std::vector<Kvr8u> o = in.out(in.ch);
  for (int y = 0; y < AllPixels::kH; ++y)
    element(&in.src[size_t(in.step) * y], &o[size_t(in.step) * y], AllPixels::kW, in.ch);
  return o;
}

TEST(HueLanes, EveryInputOnEveryTargetAsTheElement) {
#if !KVR_LANES
  GTEST_SKIP() << "this flavour runs the element itself";
#endif
  const AllPixels in3(3), in4(4);
  for (const Model& m : kModels) {
    SCOPED_TRACE(m.name);
    const std::vector<Kvr8u> want3 = element_rows(in3, m.element), want4 = element_rows(in4, m.element);
    kvrtest::for_each_target([&] {
      for (unsigned cw : {kvrtest::kCwDefault, kvrtest::kCwChop, kvrtest::kCwUp, kvrtest::kCwPrec24})
        for (unsigned csr : {kvrtest::kCsrDefault, kvrtest::kCsrFtzDaz | 0x4000u}) {
          SCOPED_TRACE(testing::Message() << "cw " << std::hex << cw << " mxcsr " << csr);
          kvrtest::WithCw w(cw);
          kvrtest::WithCsr c(csr);
          std::vector<Kvr8u> got = in3.out(3);
          ASSERT_EQ(m.c3(in3.src.data(), in3.step, got.data(), AllPixels::out_step(3), in3.roi()), kvrStatusOk);
          EXPECT_TRUE(kvrtest::same_bytes(want3, got, 3));
          got = in4.out(4);
          ASSERT_EQ(m.ac4(in4.src.data(), in4.step, got.data(), AllPixels::out_step(4), in4.roi()), kvrStatusOk);
          EXPECT_TRUE(kvrtest::same_bytes(want4, got, 4));  // alpha and padding bytes included
          EXPECT_TRUE(w.unchanged());
          EXPECT_TRUE(c.unchanged());
        }
    });
  }
}

// Without the block that holds the ties' hues (the heap refuses it), every tie calls the element.
TEST(HueLanes, HsvTiesWithoutTheirTable) {
  constexpr int kW = 256, kH = 256;
  std::vector<Kvr8u> src(size_t(3) * kW * kH);
  for (int i = 0; i < kW * kH; ++i) {  // r = 255 and every (g, b): many hues on a half
    src[3 * size_t(i)] = 255, src[3 * size_t(i) + 1] = Kvr8u(i >> 8), src[3 * size_t(i) + 2] = Kvr8u(i);
  }
  std::vector<Kvr8u> want(src.size()), got(src.size());
  for (int y = 0; y < kH; ++y) kvr::innerRGBToHSV_8u_C3R(&src[size_t(3) * kW * y], &want[size_t(3) * kW * y], kW, 3);
  kvrtest::for_each_target([&] {
    kvrtest::FailAllocs fail;
    ASSERT_EQ(kvriRGBToHSV_8u_C3R(src.data(), 3 * kW, got.data(), 3 * kW, {kW, kH}), kvrStatusOk);
    EXPECT_EQ(got, want);
  });
}

}  // namespace
