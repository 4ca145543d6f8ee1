// tests/kvri/exchange/SwapChannels_test.cpp: kvriSwapChannels_*.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "kvri.h"
#include "kvri/exchange/typed.h"
#include "support/aliased.h"
#include "support/image.h"
#include "support/targets.h"

using kvrtest::Image;
using kvrtest::sample_bits;

namespace {


template <class T> using SwapFn = KvrStatus (*)(const T*, int, T*, int, KvriSize, const int*);
template <class T> struct Case { const char* name; SwapFn<T> fn; int ch; };

const int kOrders[][3] = {{2, 1, 0}, {0, 1, 2}, {0, 0, 0}, {1, 1, 1}, {1, 2, 0}, {2, 0, 2}};

// Every order at several widths, contiguous rows (the 8u one-run path) and padded rows at every
// start offset: destination c is source order[c] bit for bit, alpha and padding untouched.
template <class T, size_t N> void swap_everywhere(const Case<T> (&cases)[N]) {
  for (const auto& cs : cases)
    for (const auto& o : kOrders)
      for (int w : {1, 2, 3, 8, 17})
        for (int al = 0; al < 9; ++al) {
          const bool contiguous = al == 8;
          Image<T> src(w, 3, cs.ch, contiguous ? 0 : 5, contiguous ? kvrtest::kAbut : al);
          Image<T> dst(w, 3, cs.ch, contiguous ? 0 : 3, contiguous ? kvrtest::kAbut : (al * 5) % 8);
          src.fill([](int x, int y, int c) { return sample_bits<T>(x, y, c); }, 3);
          ASSERT_EQ(cs.fn(src.roi(), src.step(), dst.roi(), dst.step(), KvriSize{w, 3}, o), kvrStatusOk);
          ASSERT_TRUE(dst.check(3, [&](int x, int y, int c) { return src.bits(x, y, o[c]); }))
              << cs.name << " order " << o[0] << o[1] << o[2] << " width " << w << " offset " << al;
        }
}
TEST(SwapChannels, EveryOrderMovesBitsAndLeavesAlpha) {
  const Case<Kvr8u> a[] = {{"kvriSwapChannels_8u_C3R", kvriSwapChannels_8u_C3R, 3}, {"kvriSwapChannels_8u_AC4R", kvriSwapChannels_8u_AC4R, 4}};
  const Case<Kvr16u> b[] = {{"kvriSwapChannels_16u_C3R", kvriSwapChannels_16u_C3R, 3}, {"kvriSwapChannels_16u_AC4R", kvriSwapChannels_16u_AC4R, 4}};
  const Case<Kvr32s> c[] = {{"kvriSwapChannels_32s_C3R", kvriSwapChannels_32s_C3R, 3}, {"kvriSwapChannels_32s_AC4R", kvriSwapChannels_32s_AC4R, 4}};
  const Case<Kvr32f> d[] = {{"kvriSwapChannels_32f_C3R", kvriSwapChannels_32f_C3R, 3}, {"kvriSwapChannels_32f_AC4R", kvriSwapChannels_32f_AC4R, 4}};
  swap_everywhere(a);
  swap_everywhere(b);
  swap_everywhere(c);
  swap_everywhere(d);
}

// The 8u rows on every compiled target (the AVX2 shuffle blocks, the SSE2 shift blocks, the
// sample loop for the rest): all 27 orders at every width from 1 to 100, on rows of odd steps
// (one row after another) and as one contiguous run; AC4 alpha untouched.
TEST(SwapChannels, EightBitPixelBlocksMatchTheSampleModelOnEveryTarget) {
  const Case<Kvr8u> cases[] = {{"kvriSwapChannels_8u_C3R", kvriSwapChannels_8u_C3R, 3}, {"kvriSwapChannels_8u_AC4R", kvriSwapChannels_8u_AC4R, 4}};
  kvrtest::for_each_target([&] {
    for (int k = 0; k < 2 * 27; ++k) {  // each form under each order
      const Case<Kvr8u>& cs = cases[k / 27];
      const int o[3] = {k % 3, k / 3 % 3, k / 9 % 3};
      for (int w = 1; w <= 100; ++w)
        for (const bool contiguous : {false, true}) {
          const int h = 3;
          Image<Kvr8u> src(w, h, cs.ch, contiguous ? 0 : 7, contiguous ? kvrtest::kAbut : w % 16);
          Image<Kvr8u> dst(w, h, cs.ch, contiguous ? 0 : 1, contiguous ? kvrtest::kAbut : (w * 5) % 16);
          src.fill([](int x, int y, int c) { return Kvr8u(x * 3 + c + 89 * y); });
          ASSERT_EQ(cs.fn(src.roi(), src.step(), dst.roi(), dst.step(), KvriSize{w, h}, o), kvrStatusOk);
          ASSERT_TRUE(dst.check(3, [&](int x, int y, int c) { return Kvr8u(x * 3 + o[c] + 89 * y); }))
              << cs.name << " order " << o[0] << o[1] << o[2] << " width " << w << (contiguous ? " contiguous" : " padded");
        }
    }
  });
}

// Errors: null (dstOrder included) before the size, the size before the steps, then each
// order entry in turn; nothing written.
TEST(SwapChannels, ErrorsInOrderWriteNothing) {
  Image<Kvr8u> src(4, 2, 4), dst(4, 2, 4);
  const int good[3] = {2, 1, 0};
  struct Bad { const int* order; bool nullSrc; KvriSize roi; int ss; KvrStatus want; };
  const int o1[3] = {0, 3, 1}, o2[3] = {-1, 0, 1}, o3[3] = {0, 1, 7}, o4[3] = {5, -1, 0};
  const Bad bad[] = {
      {nullptr, false, {0, 2}, 0, kvrStatusNullPointer}, {good, true, {4, 2}, 16, kvrStatusNullPointer},
      {good, false, {0, 2}, 0, kvrStatusBadSize},        {o1, false, {4, 0}, 16, kvrStatusBadSize},
      {o1, false, {4, 2}, 0, kvrStatusBadStep},          {o1, false, {4, 2}, 16, kvrStatusBadChannelOrder},
      {o2, false, {4, 2}, 16, kvrStatusBadChannelOrder}, {o3, false, {4, 2}, 16, kvrStatusBadChannelOrder},
      {o4, false, {4, 2}, 16, kvrStatusBadChannelOrder},
  };
  for (const Bad& b : bad) {
    const Kvr8u* s = b.nullSrc ? nullptr : src.roi();
    EXPECT_EQ(kvriSwapChannels_8u_AC4R(s, b.ss, dst.roi(), dst.step(), b.roi, b.order), b.want);
    EXPECT_EQ(kvriSwapChannels_32f_C3R(reinterpret_cast<const Kvr32f*>(s), b.ss, reinterpret_cast<Kvr32f*>(dst.roi()), 16, b.roi, b.order), b.want);
    EXPECT_EQ(kvriSwapChannels_16u_AC4R(reinterpret_cast<const Kvr16u*>(s), b.ss, reinterpret_cast<Kvr16u*>(dst.roi()), 16, b.roi, b.order), b.want);
  }
  EXPECT_TRUE(dst.unchanged());
}

#if defined(__x86_64__) && !defined(__SANITIZE_ADDRESS__)
// A contiguous 8u C3 ROI of more than 2^31 bytes is one run whose length does not fit 32 bits;
// every pixel must still be swapped. Page-aligned rows of 32768 pixels, 2^31 + 65536 bytes.
using AliasedRows = kvrtest::AliasedRows<3 * 32768, 21846>;
TEST(SwapChannels, ContiguousRoiBeyondTwoGigabytesIsSwappedInFull) {
  AliasedRows src, dst;
  if (!src.ok() || !dst.ok()) GTEST_SKIP() << "cannot map the aliased images";
  static_assert(AliasedRows::kRow * AliasedRows::kRows > (size_t(1) << 31), "more than 2^31 bytes");
  const KvriSize roi{int(AliasedRows::kRow / 3), AliasedRows::kRows};
  const int step = int(AliasedRows::kRow), order[3] = {2, 0, 1};
  for (int y : {0, AliasedRows::kRows - 1}) {
    for (size_t i = 0; i < AliasedRows::kRow; ++i) src.row(y)[i] = uint8_t(i * 7 + size_t(y));
    std::memset(dst.row(y), 0x11, AliasedRows::kRow);
  }
  ASSERT_EQ(kvriSwapChannels_8u_C3R(src.row(0), step, dst.row(0), step, roi, order), kvrStatusOk);
  for (int y : {0, AliasedRows::kRows - 1})
    for (size_t p = 0; p < AliasedRows::kRow; p += 3)
      for (int c = 0; c < 3; ++c) ASSERT_EQ(dst.row(y)[p + size_t(c)], src.row(y)[p + size_t(order[c])]) << "row " << y << " byte " << p;
}
#endif

}  // namespace
