// tests/kvri/stats/CountInRange_test.cpp: kvriCountInRange_* (kvri/stats/CountInRange.cpp):
// counts against a plain count, the bounds table, tails, rows long enough to wrap 16-bit
// counters, the float step rounding and the check order.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "kvri.h"
#include "support/image.h"

using kvrtest::Image;

namespace {

const float kInf = std::numeric_limits<float>::infinity();
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// Runs the form of layout ch (1, 3 or 4) for T (8u or 32f) and returns the counts (alpha
// poisoned by the image's canaries; C1 uses lo[0], hi[0]).
template <class T> std::vector<int> count(const Image<T>& im, int ch, const T* lo, const T* hi, KvrStatus* st) {
  std::vector<int> n(3, -1);
  const KvriSize roi{im.width(), im.height()};
  if constexpr (std::is_same_v<T, Kvr8u>)
    *st = ch == 1 ? kvriCountInRange_8u_C1R(im.roi(), im.step(), roi, n.data(), lo[0], hi[0])
        : ch == 3 ? kvriCountInRange_8u_C3R(im.roi(), im.step(), roi, n.data(), lo, hi)
                  : kvriCountInRange_8u_AC4R(im.roi(), im.step(), roi, n.data(), lo, hi);
  else
    *st = ch == 1 ? kvriCountInRange_32f_C1R(im.roi(), im.step(), roi, n.data(), lo[0], hi[0])
        : ch == 3 ? kvriCountInRange_32f_C3R(im.roi(), im.step(), roi, n.data(), lo, hi)
                  : kvriCountInRange_32f_AC4R(im.roi(), im.step(), roi, n.data(), lo, hi);
  return n;
}
template <class T, class F> std::vector<int> plain(const Image<T>& im, int ch, F in) {
  std::vector<int> n(3, -1);
  const int used = ch == 1 ? 1 : 3;
  for (int c = 0; c < used; ++c) {
    n[c] = 0;
    for (int y = 0; y < im.height(); ++y)
      for (int x = 0; x < im.width(); ++x) n[c] += in(im.get(x, y, c), c) ? 1 : 0;
  }
  return n;
}

// Widths across every tail of the packed loops (both vector widths), odd and even, at several
// start offsets, with bounds that differ per channel.
TEST(CountInRange, EightBitMatchesAPlainCount) {
  const Kvr8u lo[3] = {40, 0, 200}, hi[3] = {180, 255, 200};
  for (int ch : {1, 3, 4})
    for (int w = 1; w <= 53; ++w)
      for (int off : {0, 1, 5}) {
        Image<Kvr8u> im(w, 3, ch, 7, off);
        im.fill([](int x, int y, int c) { return Kvr8u((x * 37 + y * 101 + c * 59) * 13 >> 2); }, ch == 4 ? 3 : ch);
        KvrStatus st;
        const auto got = count(im, ch, lo, hi, &st);
        ASSERT_EQ(st, kvrStatusOk);
        const auto want = plain(im, ch, [&](Kvr8u v, int c) { return v >= lo[ch == 1 ? 0 : c] && v <= hi[ch == 1 ? 0 : c]; });
        ASSERT_EQ(got, want) << "ch " << ch << " width " << w << " offset " << off;
        ASSERT_TRUE(im.unchanged());
      }
}

// Rows whose per-lane counts pass 65535: every element of the row counts.
TEST(CountInRange, LongRowsCountExactly) {
  const Kvr8u lo[3] = {0, 0, 0}, hi[3] = {255, 255, 255};
  for (auto [ch, w] : {std::pair{3, 65536}, std::pair{1, 262138}, std::pair{1, 1 << 21}, std::pair{4, 600000}}) {
    Image<Kvr8u> im(w, 2, ch);
    im.fill([](int x, int, int c) { return Kvr8u(x + c); }, ch == 4 ? 3 : ch);
    KvrStatus st;
    const auto got = count(im, ch, lo, hi, &st);
    ASSERT_EQ(st, kvrStatusOk);
    for (int c = 0; c < (ch == 1 ? 1 : 3); ++c) EXPECT_EQ(got[c], 2 * w) << ch << " " << w;
  }
}

TEST(CountInRange, FloatBoundsTable) {
  struct Row { float lo, hi; std::vector<float> data; int want; const char* why; };
  const Row rows[] = {
      {2.0f, 2.0f, {1, 2, 2, 3}, 2, "equal bounds count that value"},
      {-kInf, kInf, {1, -kInf, kInf, kNaN, -0.0f}, 4, "every element but NaN"},
      {0.0f, 0.0f, {0.0f, -0.0f, 1e-45f, -1e-45f}, 2, "+0 and -0 are equal"},
      {-1.0f, 1.0f, {kNaN, -1.0f, 1.0f, 1.0000001f}, 2, "closed range, NaN never counts"},
  };
  for (const Row& r : rows) {
    const int w = int(r.data.size());
    for (int ch : {1, 3, 4}) {
      Image<Kvr32f> im(w, 1, ch, 4, 0);
      im.fill([&](int x, int, int) { return r.data[size_t(x)]; }, ch == 4 ? 3 : ch);
      const Kvr32f lo[3] = {r.lo, r.lo, r.lo}, hi[3] = {r.hi, r.hi, r.hi};
      KvrStatus st;
      const auto got = count(im, ch, lo, hi, &st);
      ASSERT_EQ(st, kvrStatusOk) << r.why;
      for (int c = 0; c < (ch == 1 ? 1 : 3); ++c) EXPECT_EQ(got[c], r.want) << r.why << " ch " << ch;
    }
  }
}

// The float step goes down to a multiple of 4 bytes: a step of 4 * width + 2 walks rows
// 4 * width bytes apart.
TEST(CountInRange, FloatStepIsTakenDownToFourBytes) {
  const int w = 5, h = 3;
  std::vector<float> buf(size_t(w * h + 4), 100.0f);
  for (int i = 0; i < w * h; ++i) buf[size_t(i)] = float(i);
  int n = -1;
  ASSERT_EQ(kvriCountInRange_32f_C1R(buf.data(), 4 * w + 2, KvriSize{w, h}, &n, 0.0f, 14.0f), kvrStatusOk);
  EXPECT_EQ(n, 15);
}

TEST(CountInRange, ChecksInOrderAndWriteNothing) {
  Image<Kvr8u> im(4, 2, 3);
  const Kvr8u lo[3] = {0, 50, 0}, hi[3] = {255, 40, 255}, ok[3] = {0, 0, 0};
  const Kvr32f flo[3] = {0, 0, kNaN}, fhi[3] = {1, 1, 1};
  int n[3] = {-5, -5, -5};
  const KvriSize roi{4, 2}, none{0, 2};
  EXPECT_EQ(kvriCountInRange_8u_C3R(im.roi(), 0, roi, nullptr, ok, ok), kvrStatusNullPointer);
  EXPECT_EQ(kvriCountInRange_8u_C3R(im.roi(), 12, roi, n, nullptr, ok), kvrStatusNullPointer);
  EXPECT_EQ(kvriCountInRange_8u_C3R(im.roi(), 0, none, n, lo, hi), kvrStatusBadStep);
  EXPECT_EQ(kvriCountInRange_8u_C3R(im.roi(), 12, none, n, lo, hi), kvrStatusBadSize);
  EXPECT_EQ(kvriCountInRange_8u_C3R(im.roi(), 12, roi, n, lo, hi), kvrStatusBadRange);
  EXPECT_EQ(kvriCountInRange_8u_C1R(im.roi(), 12, roi, n, 9, 8), kvrStatusBadRange);
  EXPECT_EQ(kvriCountInRange_32f_C1R(reinterpret_cast<const Kvr32f*>(im.roi()), 12, roi, n, kNaN, 1.0f), kvrStatusBadRange);
  EXPECT_EQ(kvriCountInRange_32f_C3R(reinterpret_cast<const Kvr32f*>(im.roi()), 12, KvriSize{1, 1}, n, flo, fhi), kvrStatusBadRange);
  EXPECT_EQ(kvriCountInRange_32f_C1R(reinterpret_cast<const Kvr32f*>(im.roi()), 12, roi, n, 2.0f, 1.0f), kvrStatusBadRange);
  EXPECT_EQ(n[0], -5);
  EXPECT_EQ(n[1], -5);
  EXPECT_EQ(n[2], -5);
}

}  // namespace
