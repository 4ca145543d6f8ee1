// tests/kvri/exchange/Copy_test.cpp: kvriCopy_*.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "kvri.h"
#include "support/aliased.h"
#include "support/image.h"

using kvrtest::Image;

namespace {

template <class T> using CopyFn = KvrStatus (*)(const T*, int, T*, int, KvriSize);
template <class T> struct Case {
  const char* name;
  CopyFn<T> fn;
  int ch, used;
};
const Case<Kvr8u> k8u[] = {{"kvriCopy_8u_C1R", kvriCopy_8u_C1R, 1, 1},
                           {"kvriCopy_8u_C3R", kvriCopy_8u_C3R, 3, 3},
                           {"kvriCopy_8u_C4R", kvriCopy_8u_C4R, 4, 4},
                           {"kvriCopy_8u_AC4R", kvriCopy_8u_AC4R, 4, 3}};
const Case<Kvr16s> k16s[] = {{"kvriCopy_16s_C1R", kvriCopy_16s_C1R, 1, 1},
                             {"kvriCopy_16s_C3R", kvriCopy_16s_C3R, 3, 3},
                             {"kvriCopy_16s_C4R", kvriCopy_16s_C4R, 4, 4},
                             {"kvriCopy_16s_AC4R", kvriCopy_16s_AC4R, 4, 3}};
const Case<Kvr32f> k32f[] = {{"kvriCopy_32f_C1R", kvriCopy_32f_C1R, 1, 1},
                             {"kvriCopy_32f_C3R", kvriCopy_32f_C3R, 3, 3},
                             {"kvriCopy_32f_C4R", kvriCopy_32f_C4R, 4, 4},
                             {"kvriCopy_32f_AC4R", kvriCopy_32f_AC4R, 4, 3}};

// Sample bits from a hash of the position: every pattern is as likely, so 32f data holds
// signalling and quiet NaNs with payloads, infinities, denormals and -0.0.
template <class T> typename Image<T>::Bits bits_at(int x, int y, int c, int salt) {
  uint64_t h = uint64_t(x + 1) * 0x9E3779B97F4A7C15ull ^ uint64_t(y + 7) * 0xC2B2AE3D27D4EB4Full ^
               uint64_t(c + 3 + salt * 5) * 0x165667B19E3779F9ull;
  h ^= h >> 29;
  return typename Image<T>::Bits(h);
}

// Every layout at widths around the packed and block sizes, both steps padded differently or
// both contiguous (the one-run path), source and destination at every alignment mod 8. The
// destination must equal the source in the used channels; its alpha, padding and the bytes
// around the ROI must stay; reading past the last source row faults on the guard page.
template <class T, size_t K> void copy_everywhere(const Case<T> (&cases)[K]) {
  for (const auto& cs : cases)
    for (int w : {1, 2, 3, 5, 8, 13, 17, 33, 64, 67})
      for (int h : {1, 3})
        for (bool contiguous : {true, false})
          for (int al = 0; al < 8; ++al) {
            Image<T> src(w, h, cs.ch, contiguous ? 0 : 7, contiguous ? kvrtest::kAbut : (al * 3) % 8);
            Image<T> dst(w, h, cs.ch, contiguous ? 0 : 2 * (int)sizeof(T) + 1, al);
            src.fill([](int x, int y, int c) { return bits_at<T>(x, y, c, 0); });
            ASSERT_EQ(cs.fn(src.roi(), src.step(), dst.roi(), dst.step(), KvriSize{w, h}), kvrStatusOk) << cs.name;
            ASSERT_TRUE(dst.check(cs.used, [&](int x, int y, int c) { return src.bits(x, y, c); }))
                << cs.name << " w " << w << " h " << h << (contiguous ? " contiguous" : " padded") << " al " << al;
            ASSERT_TRUE(src.unchanged()) << cs.name;
          }
}
TEST(Copy, EveryLayoutWidthAndAlignmentCopiesExactlyTheUsedSamples) {
  copy_everywhere(k8u);
  copy_everywhere(k16s);
  copy_everywhere(k32f);
}

// Errors: pointers first, then size, then steps; nothing written.
template <class T, size_t K> void copy_errors(const Case<T> (&cases)[K]) {
  struct Bad {
    bool nullSrc, nullDst;
    KvriSize roi;
    int srcStepDelta, dstStepDelta;  // added to the valid step; -step gives 0
    KvrStatus want;
  };
  for (const auto& cs : cases) {
    Image<T> src(4, 3, cs.ch, 4), dst(4, 3, cs.ch, 4);
    const int ss = src.step(), ds = dst.step();
    const Bad bad[] = {
        {true, false, {4, 3}, 0, 0, kvrStatusNullPointer},
        {false, true, {4, 3}, 0, 0, kvrStatusNullPointer},
        {true, false, {0, 3}, -ss, 0, kvrStatusNullPointer},  // null beats size and step
        {false, false, {0, 3}, 0, 0, kvrStatusBadSize},
        {false, false, {4, 0}, 0, 0, kvrStatusBadSize},
        {false, false, {-1, 3}, 0, -ds, kvrStatusBadSize},    // size beats step
        {false, false, {4, 3}, -ss, 0, kvrStatusBadStep},
        {false, false, {4, 3}, 0, -ds - 5, kvrStatusBadStep},
    };
    for (const Bad& b : bad) {
      EXPECT_EQ(cs.fn(b.nullSrc ? nullptr : src.roi(), ss + b.srcStepDelta, b.nullDst ? nullptr : dst.roi(),
                      ds + b.dstStepDelta, b.roi),
                b.want)
          << cs.name;
      EXPECT_TRUE(dst.unchanged()) << cs.name;
    }
  }
}
TEST(Copy, ChecksPointersThenSizeThenSteps) {
  copy_errors(k8u);
  copy_errors(k16s);
  copy_errors(k32f);
}

TEST(Copy, IdenticalSourceAndDestinationIsLeftAsItIs) {
  for (bool contiguous : {true, false}) {
    Image<Kvr32f> im(9, 4, 4, contiguous ? 0 : 12);
    im.fill([](int x, int y, int c) { return bits_at<Kvr32f>(x, y, c, 1); });
    EXPECT_EQ(kvriCopy_32f_C4R(im.roi(), im.step(), im.roi(), im.step(), KvriSize{9, 4}), kvrStatusOk);
    EXPECT_EQ(kvriCopy_32f_AC4R(im.roi(), im.step(), im.roi(), im.step(), KvriSize{9, 4}), kvrStatusOk);
    EXPECT_TRUE(im.unchanged());
  }
}

// A destination step shorter than the row is accepted: the rows overlap and each later row
// overwrites the bytes it shares with the one before.
TEST(Copy, ShortDestinationStepLetsLaterRowsOverwrite) {
  const int w = 10, h = 4;
  for (int dstStep : {1, 7, 29}) {
    std::vector<Kvr8u> src(size_t(3 * w * h)), dst(400, 0xEE), want(400, 0xEE);
    for (size_t i = 0; i < src.size(); ++i) src[i] = Kvr8u(i * 5 + 1);
    for (int y = 0; y < h; ++y) std::memcpy(want.data() + y * dstStep, src.data() + y * 3 * w, size_t(3 * w));
    ASSERT_EQ(kvriCopy_8u_C3R(src.data(), 3 * w, dst.data(), dstStep, KvriSize{w, h}), kvrStatusOk);
    EXPECT_EQ(dst, want) << dstStep;
  }
}

#if defined(__x86_64__) && !defined(__SANITIZE_ADDRESS__)
// A contiguous ROI of more than 2^31 bytes is one run whose length does not fit an int; it
// must still be copied and filled in full.
// 128 KiB rows, 2^31 + 2^17 bytes in all.
using Aliased = kvrtest::AliasedRows<size_t(1) << 17, (1 << 14) + 1>;

TEST(Copy, ContiguousRoiBeyondTwoGigabytesIsCopiedAndFilledInFull) {
  Aliased src, dst;
  if (!src.ok() || !dst.ok()) GTEST_SKIP() << "cannot map the aliased images";
  const KvriSize roi{int(Aliased::kRow), Aliased::kRows};
  const int step = int(Aliased::kRow);
  for (size_t i = 0; i < Aliased::kRow; ++i) {
    src.row(0)[i] = uint8_t(i * 7);
    src.row(Aliased::kRows - 1)[i] = uint8_t(i * 7);
  }
  std::memset(dst.row(0), 0x11, Aliased::kRow);
  std::memset(dst.row(Aliased::kRows - 1), 0x11, Aliased::kRow);
  ASSERT_EQ(kvriCopy_8u_C1R(src.row(0), step, dst.row(0), step, roi), kvrStatusOk);
  EXPECT_EQ(std::memcmp(dst.row(0), src.row(0), Aliased::kRow), 0);
  EXPECT_EQ(std::memcmp(dst.row(Aliased::kRows - 1), src.row(Aliased::kRows - 1), Aliased::kRow), 0);

  ASSERT_EQ(kvriSet_8u_C1R(0x5A, dst.row(0), step, roi), kvrStatusOk);
  const std::vector<uint8_t> want(Aliased::kRow, 0x5A);
  EXPECT_EQ(std::memcmp(dst.row(0), want.data(), Aliased::kRow), 0);
  EXPECT_EQ(std::memcmp(dst.row(Aliased::kRows - 1), want.data(), Aliased::kRow), 0);
}
#endif

}  // namespace
