// tests/kvri/rank/median_test.cpp: what the median kernels share: the selection networks over
// every input of 0s and 1s (which decides them for all inputs: each result is a min/max
// formula), run bit-sliced 64 inputs a word; the scalar reference kernel against the
// definition; and the packed line kernels (horizontal, vertical, cross) against the reference.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "kvri/rank/median.h"
#include "kvri/rank/median_model.h"
#include "support/same_bits.h"
#include "support/targets.h"

namespace {

using namespace kvrtest;

// Bits: 64 lanes of one bit; minimum AND, maximum OR.
struct Bits {
  using X = uint64_t;
  static X lo(X a, X b) { return a & b; }
  static X hi(X a, X b) { return a | b; }
  static void ce(X& a, X& b) {
    const X m = a & b;
    b = a | b;
    a = m;
  }
};
using Net = kvr::MedianNet<Bits>;

// inputs: word b holds bit b of the inputs base*64 + lane, lanes 0 to 63.
void inputs(uint64_t base, int count, uint64_t* w) {
  static const uint64_t low[6] = {0xAAAAAAAAAAAAAAAAull, 0xCCCCCCCCCCCCCCCCull, 0xF0F0F0F0F0F0F0F0ull,
                                  0xFF00FF00FF00FF00ull, 0xFFFF0000FFFF0000ull, 0xFFFFFFFF00000000ull};
  for (int b = 0; b < count; ++b) w[b] = b < 6 ? low[b] : ((base >> (b - 6)) & 1) ? ~0ull : 0;
}
// at_least: lanes whose input has at least k of its `count` bits set.
uint64_t at_least(uint64_t base, int count, int k) {
  uint64_t r = 0;
  const uint64_t lanes = count < 6 ? (1ull << (1 << count)) - 1 : ~0ull;
  for (int l = 0; l < 64; ++l) {
    const uint64_t in = (base << 6 | uint64_t(l)) & ((1ull << count) - 1);
    if (__builtin_popcountll(in) >= k) r |= 1ull << l;
  }
  return r & lanes;
}

TEST(MedianNetworks, SmallOnesOverEveryZeroOneInput) {
  uint64_t w[9];
  inputs(0, 3, w);
  EXPECT_EQ(Net::med3(w[0], w[1], w[2]) & 0xFF, at_least(0, 3, 2)) << "median of 3";
  inputs(0, 5, w);
  EXPECT_EQ(Net::med5(w[0], w[1], w[2], w[3], w[4]) & 0xFFFFFFFF, at_least(0, 5, 3)) << "median of 5";
  // sort5: rank k is set where at least 5 - k inputs are.
  inputs(0, 5, w);
  Net::sort5(w);
  for (int k = 0; k < 5; ++k) EXPECT_EQ(w[k] & 0xFFFFFFFF, at_least(0, 5, 5 - k)) << "sort5 rank " << k;
  // sort3 on every triple, then the nine-sample combination of the three sorted triples.
  for (uint64_t base = 0; base < 8; ++base) {
    inputs(base, 9, w);
    for (int t = 0; t < 3; ++t) {
      uint64_t a = w[3 * t], b = w[3 * t + 1], c = w[3 * t + 2];
      Net::sort3(a, b, c);
      ASSERT_EQ(a, w[3 * t] & w[3 * t + 1] & w[3 * t + 2]) << "sort3 low";
      ASSERT_EQ(c, w[3 * t] | w[3 * t + 1] | w[3 * t + 2]) << "sort3 high";
      w[3 * t] = a, w[3 * t + 1] = b, w[3 * t + 2] = c;
    }
    EXPECT_EQ(Net::med9(w[0], w[1], w[2], w[3], w[4], w[5], w[6], w[7], w[8]), at_least(base, 9, 5)) << "median of 9";
  }
}

// All 2^25 windows: five columns of five samples, sorted, then the selection.
TEST(MedianNetworks, MedianOf25OverEveryZeroOneInput) {
  for (uint64_t base = 0; base < (1u << 19); ++base) {
    uint64_t w[25];
    inputs(base, 25, w);
    uint64_t col[5][5];
    for (int k = 0; k < 5; ++k) {
      for (int r = 0; r < 5; ++r) col[k][r] = w[5 * r + k];
      Net::sort5(col[k]);
    }
    const uint64_t m = Net::med25([&](int r, int k) { return col[k][r]; });
    ASSERT_EQ(m, at_least(base, 25, 13)) << "inputs " << base * 64 << " to " << base * 64 + 63;
  }
}

// The reference kernel against the definition, every mask, type and layout, at the sizes
// where the packed kernels hand it their narrow rows.
template <class T, int Ch, kvr::Shape S, int R> struct RefCase {
  static medtest::Window window() {
    return S == kvr::Shape::Horiz ? medtest::row(R) : S == kvr::Shape::Vert ? medtest::column(R)
         : S == kvr::Shape::Square ? medtest::square(R) : medtest::cross(R);
  }
  static ::testing::AssertionResult run() {
    const medtest::Window w = window();
    Sweep sw;
    sw.maxWidth = 9;
    sw.maxHeight = 3;
    sw.places = flush_placements();
    return window_sweep<T>(Ch, Ch == 4 ? 3 : Ch, medtest::footprint(w), medtest::fill<T>,
                           [](const T* s, int ss, T* d, int ds, KvriSize roi) {
                             kvr::median_ref<T, Ch, S, R>(s, ss, d, ds, size_t(roi.width), roi.height);
                             return kvrStatusOk;
                           },
                           [&](const WindowSource<T>& src, int x, int y, int c) { return medtest::middle(src, x, y, c, w); }, sw);
  }
};
template <class T, kvr::Shape S, int R> void ref_layouts() {
  EXPECT_TRUE((RefCase<T, 1, S, R>::run())) << int(S) << " radius " << R << " C1";
  EXPECT_TRUE((RefCase<T, 3, S, R>::run())) << int(S) << " radius " << R << " C3";
  EXPECT_TRUE((RefCase<T, 4, S, R>::run())) << int(S) << " radius " << R << " C4";
}
template <class T> void ref_all() {
  using kvr::Shape;
  ref_layouts<T, Shape::Horiz, 1>();
  ref_layouts<T, Shape::Horiz, 2>();
  ref_layouts<T, Shape::Vert, 1>();
  ref_layouts<T, Shape::Vert, 2>();
  ref_layouts<T, Shape::Square, 1>();
  ref_layouts<T, Shape::Square, 2>();
  ref_layouts<T, Shape::Cross, 1>();
  ref_layouts<T, Shape::Cross, 2>();
}
TEST(MedianReference, EveryMaskAgainstTheDefinition8u) { ref_all<Kvr8u>(); }
TEST(MedianReference, EveryMaskAgainstTheDefinition16s) { ref_all<Kvr16s>(); }

// The packed line kernels (horizontal, vertical, cross) give the reference's bytes on a larger
// image: random samples with runs of a few values, the type's extremes among them, rows of
// widths around the block sizes of both flavours.
void lines_same_as_reference();
template <class T, int Ch, kvr::Shape S, int R>
::testing::AssertionResult line_same_as_reference(kvr::MedianKernel<T> packed) {
  const int H = 11, pad = 2;
  for (int W : {1, 3, 4, 5, 7, 8, 9, 15, 16, 17, 31, 32, 33, 63, 64, 65, 97}) {
    const int sw = (W + 2 * pad) * Ch + 3;
    std::vector<T> src(size_t(sw) * (H + 2 * pad));
    Lcg g{uint64_t(W * 131 + Ch * 7 + R)};
    for (T& v : src) {
      const uint32_t u = g.next();
      v = (u >> 29) == 0 ? T(u & 1 ? -1 : 0) - T(u & 2 ? 0 : 1) : (u >> 28) < 6 ? T(u >> 30) : T(u >> 12);
    }
    const int dw = W * Ch + 5;
    std::vector<T> a(size_t(dw) * H, T(7)), b(a);
    const T* s0 = src.data() + size_t(pad) * sw + size_t(pad) * Ch;
    packed(s0, int(sw * sizeof(T)), a.data(), int(dw * sizeof(T)), size_t(W), H);
    kvr::median_ref<T, Ch, S, R>(s0, int(sw * sizeof(T)), b.data(), int(dw * sizeof(T)), size_t(W), H);
    if (a != b) return ::testing::AssertionFailure() << "width " << W;
  }
  return ::testing::AssertionSuccess();
}
TEST(MedianLines, SameBytesAsTheReference) {
  for_each_target(lines_same_as_reference);
}
void lines_same_as_reference() {
  using namespace kvr;
  using kvr::Shape;
#define KVR_LINE(T, ch, S, r, fn) EXPECT_TRUE((line_same_as_reference<T, ch, Shape::S, r>(fn))) << #fn;
  KVR_LINE(Kvr8u, 1, Horiz, 1, ownkvriFilterMedianHoriz_8u_C1R_3x1)
  KVR_LINE(Kvr8u, 3, Horiz, 1, ownkvriFilterMedianHoriz_8u_C3R_3x1)
  KVR_LINE(Kvr8u, 4, Horiz, 1, ownkvriFilterMedianHoriz_8u_C4R_3x1)
  KVR_LINE(Kvr8u, 1, Horiz, 2, ownkvriFilterMedianHoriz_8u_C1R_5x1)
  KVR_LINE(Kvr8u, 3, Horiz, 2, ownkvriFilterMedianHoriz_8u_C3R_5x1)
  KVR_LINE(Kvr8u, 4, Horiz, 2, ownkvriFilterMedianHoriz_8u_C4R_5x1)
  KVR_LINE(Kvr16s, 1, Horiz, 1, ownkvriFilterMedianHoriz_16s_C1R_3x1)
  KVR_LINE(Kvr16s, 3, Horiz, 1, ownkvriFilterMedianHoriz_16s_C3R_3x1)
  KVR_LINE(Kvr16s, 4, Horiz, 1, ownkvriFilterMedianHoriz_16s_C4R_3x1)
  KVR_LINE(Kvr16s, 1, Horiz, 2, ownkvriFilterMedianHoriz_16s_C1R_5x1)
  KVR_LINE(Kvr16s, 3, Horiz, 2, ownkvriFilterMedianHoriz_16s_C3R_5x1)
  KVR_LINE(Kvr16s, 4, Horiz, 2, ownkvriFilterMedianHoriz_16s_C4R_5x1)
  KVR_LINE(Kvr8u, 1, Vert, 1, ownkvriFilterMedianVert_8u_1x3)
  KVR_LINE(Kvr8u, 1, Vert, 2, ownkvriFilterMedianVert_8u_1x5)
  KVR_LINE(Kvr8u, 4, Vert, 1, ownkvriFilterMedianVert_8u_C4R_1x3)
  KVR_LINE(Kvr8u, 4, Vert, 2, ownkvriFilterMedianVert_8u_C4R_1x5)
  KVR_LINE(Kvr16s, 1, Vert, 1, ownkvriFilterMedianVert_16s_1x3)
  KVR_LINE(Kvr16s, 1, Vert, 2, ownkvriFilterMedianVert_16s_1x5)
  KVR_LINE(Kvr16s, 4, Vert, 1, ownkvriFilterMedianVert_16s_C4R_1x3)
  KVR_LINE(Kvr16s, 4, Vert, 2, ownkvriFilterMedianVert_16s_C4R_1x5)
  KVR_LINE(Kvr8u, 1, Cross, 1, ownkvriFilterMedianCross_8u_C1R_3x3)
  KVR_LINE(Kvr8u, 3, Cross, 1, ownkvriFilterMedianCross_8u_C3R_3x3)
  KVR_LINE(Kvr8u, 4, Cross, 1, ownkvriFilterMedianCross_8u_C4R_3x3)
  KVR_LINE(Kvr8u, 1, Cross, 2, ownkvriFilterMedianCross_8u_C1R_5x5)
  KVR_LINE(Kvr8u, 3, Cross, 2, ownkvriFilterMedianCross_8u_C3R_5x5)
  KVR_LINE(Kvr8u, 4, Cross, 2, ownkvriFilterMedianCross_8u_C4R_5x5)
  KVR_LINE(Kvr16s, 1, Cross, 1, ownkvriFilterMedianCross_16s_C1R_3x3)
  KVR_LINE(Kvr16s, 3, Cross, 1, ownkvriFilterMedianCross_16s_C3R_3x3)
  KVR_LINE(Kvr16s, 4, Cross, 1, ownkvriFilterMedianCross_16s_C4R_3x3)
  KVR_LINE(Kvr16s, 1, Cross, 2, ownkvriFilterMedianCross_16s_C1R_5x5)
  KVR_LINE(Kvr16s, 3, Cross, 2, ownkvriFilterMedianCross_16s_C3R_5x5)
  KVR_LINE(Kvr16s, 4, Cross, 2, ownkvriFilterMedianCross_16s_C4R_5x5)
#undef KVR_LINE
}

}  // namespace
