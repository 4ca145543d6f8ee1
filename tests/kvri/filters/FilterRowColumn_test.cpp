// tests/kvri/filters/FilterRowColumn_test.cpp: kvriFilterRow32f_*, kvriFilterRow_32f_*,
// kvriFilterColumn32f_*, kvriFilterColumn_32f_* (kvri/filters/FilterRowColumn.cpp).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "kernel_model.h"
#include "kvri.h"
#include "support/bordered.h"
#include "support/fpu.h"
#include "support/image.h"

using kvrtest::Bordered;
using kvrtest::GuardPage;
using kvrtest::Image;
using kvrtest::filt::Win;

namespace {

// The last two arguments are the number of taps and the anchor, in that order; both are plain
// ints, so swapping them compiles.
template <class T> using Fn = KvrStatus (*)(const T*, int, T*, int, KvriSize, const Kvr32f*, int, int);
// P is the samples per pixel used to build the images and C the number of them compared, so AC4 is
// 4 and 3. row selects the direction in which window() lays out the taps.
template <class T> struct Case {
  const char* name;
  Fn<T> fn;
  int P, C;
  bool row;
};
// Four row forms, then the same four layouts as column forms. The flag must match the export,
// since the model's window is derived from it.
const Case<Kvr8u> k8u[] = {{"kvriFilterRow32f_8u_C1R", kvriFilterRow32f_8u_C1R, 1, 1, true},
                           {"kvriFilterRow32f_8u_C3R", kvriFilterRow32f_8u_C3R, 3, 3, true},
                           {"kvriFilterRow32f_8u_AC4R", kvriFilterRow32f_8u_AC4R, 4, 3, true},
                           {"kvriFilterRow32f_8u_C4R", kvriFilterRow32f_8u_C4R, 4, 4, true},
                           {"kvriFilterColumn32f_8u_C1R", kvriFilterColumn32f_8u_C1R, 1, 1, false},
                           {"kvriFilterColumn32f_8u_C3R", kvriFilterColumn32f_8u_C3R, 3, 3, false},
                           {"kvriFilterColumn32f_8u_AC4R", kvriFilterColumn32f_8u_AC4R, 4, 3, false},
                           {"kvriFilterColumn32f_8u_C4R", kvriFilterColumn32f_8u_C4R, 4, 4, false}};
const Case<Kvr16s> k16s[] = {{"kvriFilterRow32f_16s_C1R", kvriFilterRow32f_16s_C1R, 1, 1, true},
                             {"kvriFilterRow32f_16s_C3R", kvriFilterRow32f_16s_C3R, 3, 3, true},
                             {"kvriFilterRow32f_16s_AC4R", kvriFilterRow32f_16s_AC4R, 4, 3, true},
                             {"kvriFilterRow32f_16s_C4R", kvriFilterRow32f_16s_C4R, 4, 4, true},
                             {"kvriFilterColumn32f_16s_C1R", kvriFilterColumn32f_16s_C1R, 1, 1, false},
                             {"kvriFilterColumn32f_16s_C3R", kvriFilterColumn32f_16s_C3R, 3, 3, false},
                             {"kvriFilterColumn32f_16s_AC4R", kvriFilterColumn32f_16s_AC4R, 4, 3, false},
                             {"kvriFilterColumn32f_16s_C4R", kvriFilterColumn32f_16s_C4R, 4, 4, false}};
// The only table that is run with specials switched on.
const Case<Kvr32f> k32f[] = {{"kvriFilterRow_32f_C1R", kvriFilterRow_32f_C1R, 1, 1, true},
                             {"kvriFilterRow_32f_C3R", kvriFilterRow_32f_C3R, 3, 3, true},
                             {"kvriFilterRow_32f_AC4R", kvriFilterRow_32f_AC4R, 4, 3, true},
                             {"kvriFilterRow_32f_C4R", kvriFilterRow_32f_C4R, 4, 4, true},
                             {"kvriFilterColumn_32f_C1R", kvriFilterColumn_32f_C1R, 1, 1, false},
                             {"kvriFilterColumn_32f_C3R", kvriFilterColumn_32f_C3R, 3, 3, false},
                             {"kvriFilterColumn_32f_AC4R", kvriFilterColumn_32f_AC4R, 4, 3, false},
                             {"kvriFilterColumn_32f_C4R", kvriFilterColumn_32f_C4R, 4, 4, false}};

// The window of n taps and anchor a: one row (kw = n) or one column (kh = n).
Win window(bool row, int n, int a) { return row ? Win{n, 1, a, 0} : Win{1, n, 0, a}; }

template <class T, size_t N> void against_model(const Case<T> (&cases)[N], bool specials) {
  // The seed goes up by one per call, so each run has its own kernel and image but repeats
  // exactly. The height follows from it: 11 gives 1 + 3 = 4, 12 gives 1, and so on through 1 to 4.
  uint32_t seed = 11;
  // Nine pairs of length and anchor at widths 1, 2, 3, 4, 5 and 7 make 54 runs per export. The
  // anchors -2 of 9 taps and 6 of 4 taps lie outside their kernels.
  for (const Case<T>& cs : cases)
    for (const auto& na : {std::pair<int, int>{1, 0}, {2, 0}, {2, 1}, {3, 1}, {5, 0}, {5, 4}, {7, 3}, {9, -2}, {4, 6}})
      for (int width = 1; width <= 7; width += (width < 5 ? 1 : 2)) {
        const Win w = window(cs.row, na.first, na.second);
        std::mt19937 g(seed);
        const std::vector<float> k = kvrtest::filt::random_kernel(size_t(na.first), g);
        const int height = 1 + int(seed % 4);
        const Fn<T> fn = cs.fn;
        const int n = na.first, a = na.second;
        EXPECT_TRUE(kvrtest::filt::matches_model<T>(
            width, height, cs.P, cs.C, w,
            [&](const T* s, int ss, T* d, int ds, KvriSize roi) { return fn(s, ss, d, ds, roi, k.data(), n, a); },
            kvrtest::filt::kernel_model<T>(k, w), seed++, specials))
            << cs.name << " n " << n << " anchor " << a << " width " << width;
      }
}

// Each output is the sequential extended sum of its n taps, converted once, for every type,
// layout, length, anchor (negative and beyond the kernel too) and width 1 to 7.
TEST(FilterRowColumn, MatchesSequentialSum) {
  // Each call starts again from the same seed, so the second 32f pass below repeats the first
  // one's kernels and images under another control word, and the last check requires the exports
  // to leave that word alone.
  against_model(k8u, false);
  against_model(k16s, false);
  against_model(k32f, true);
  kvrtest::WithCw fpu(kvrtest::kCwDown);
  against_model(k32f, true);
  EXPECT_TRUE(fpu.unchanged());
}

// A row filter on an image and a column filter with the same kernel and anchor on its
// transpose give transposed results; n = 1 with {1.0} copies.
TEST(FilterRowColumn, RowIsTheTransposedColumn) {
  std::mt19937 g(3);
  const int W = 9, H = 6, n = 5, a = 3;  // reads 1 pixel before and 3 after
  // Rows need W + n - 1 = 13 pixels to hold the ROI and the taps' reach. tr has the same samples
  // with the axes swapped: 6 wide and 13 high.
  std::vector<Kvr32f> img(size_t(W + n - 1) * H), tr(size_t(H) * (W + n - 1));
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W + n - 1; ++x) img[size_t(y) * (W + n - 1) + x] = tr[size_t(x) * H + y] = kvrtest::filt::random_sample<Kvr32f>(g, false);
  const std::vector<float> k = kvrtest::filt::random_kernel(n, g);
  std::vector<Kvr32f> r(size_t(W) * H), c(size_t(H) * W);
  // Skips the n - 1 - a = 1 pixel that is read before the ROI; the step is 13 floats, 52 bytes.
  ASSERT_EQ(kvriFilterRow_32f_C1R(img.data() + (n - 1 - a), (W + n - 1) * 4, r.data(), W * 4, {W, H}, k.data(), n, a),
            kvrStatusOk);
  // The same skip is now one whole row of H samples, and the ROI is turned to 6x9.
  ASSERT_EQ(kvriFilterColumn_32f_C1R(tr.data() + size_t(n - 1 - a) * H, H * 4, c.data(), H * 4, {H, W}, k.data(), n, a),
            kvrStatusOk);
  // Compares bit patterns, because == would accept +0.0 in place of -0.0.
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      EXPECT_EQ(kvrtest::bits(r[size_t(y) * W + x]), kvrtest::bits(c[size_t(x) * H + y])) << x << " " << y;

  // With one tap and anchor 0 the window is the pixel itself, so the source needs no border, and
  // 16-bit values pass through the float sum exactly.
  const float one[1] = {1.0f};
  Image<Kvr16s> src(7, 3, 3), dst(7, 3, 3);
  src.fill([](int x, int y, int c) { return kvrtest::spread<Kvr16s>(x, y, c); });
  ASSERT_EQ(kvriFilterColumn32f_16s_C3R(src.roi(), src.step(), dst.roi(), dst.step(), {7, 3}, one, 1, 0), kvrStatusOk);
  EXPECT_TRUE(dst.check(3, [&](int x, int y, int c) { return src.get(x, y, c); }));
}

// Row filter n = 2, {0, 1}: anchor 0 gives the left pixel, anchor 1 the pixel itself; {1, 0}
// with anchor 1 the right one. The column filter likewise upward and downward.
TEST(FilterRowColumn, MirrorsTheKernel) {
  // Tap i reads the pixel at x + a - i. For {0, 1} with anchor 0 the live tap is i = 1, so output
  // 0 reads one pixel left of src + 1 and gives 10. Starting at src + 1 leaves a neighbour on both
  // sides.
  const Kvr8u src[5] = {10, 20, 30, 40, 50};
  struct Row { float k0, k1; int a; Kvr8u want[3]; };
  const Row rows[] = {{0, 1, 0, {10, 20, 30}}, {0, 1, 1, {20, 30, 40}}, {1, 0, 1, {30, 40, 50}}};
  for (const Row& r : rows) {
    const float k[2] = {r.k0, r.k1};
    Kvr8u d[3] = {};
    ASSERT_EQ(kvriFilterRow32f_8u_C1R(src + 1, 5, d, 3, {3, 1}, k, 2, r.a), kvrStatusOk);
    EXPECT_EQ(std::vector<Kvr8u>(d, d + 3), std::vector<Kvr8u>(r.want, r.want + 3)) << r.k0 << r.k1 << r.a;
    // The same five samples are read as a column by making the step 1 byte. The destination step
    // is 1 too, so the results land in d[0] to d[2] and the same want applies.
    ASSERT_EQ(kvriFilterColumn32f_8u_C1R(src + 1, 1, d, 1, {1, 3}, k, 2, r.a), kvrStatusOk);
    EXPECT_EQ(std::vector<Kvr8u>(d, d + 3), std::vector<Kvr8u>(r.want, r.want + 3)) << r.k0 << r.k1 << r.a;
  }
}

// The read region of n = 4 taps with anchors 0 and n - 1: the source is exactly that region,
// flush against a guard page at either end (AC4: ending at the last colour sample).
template <class T, size_t N> void read_region(const Case<T> (&cases)[N]) {
  for (const Case<T>& cs : cases)
    for (int a : {0, 3})
      for (GuardPage::Side side : {GuardPage::Side::End, GuardPage::Side::Start}) {
        // Anchor 0 reaches 3 pixels back and none forward, anchor 3 the reverse, so together they
        // test both edges of the region.
        const Win w = window(cs.row, 4, a);
        std::mt19937 g(5);
        const std::vector<float> k = kvrtest::filt::random_kernel(4, g);
        // The margins come from the window itself, with no padding, so a read one sample beyond an
        // edge that touches the guard page faults.
        Bordered<T> src(6, 3, cs.P, kvrtest::filt::margins(w), side, 0, cs.C);
        src.fill([&](int, int, int) { return kvrtest::filt::random_sample<T>(g, false); });
        Image<T> dst(6, 3, cs.P);
        ASSERT_EQ(cs.fn(src.roi(), src.step(), dst.roi(), dst.step(), {6, 3}, k.data(), 4, a), kvrStatusOk);
        EXPECT_TRUE(dst.check(cs.C, [&](int x, int y, int c) {
          return kvrtest::filt::model_out<T>(kvrtest::filt::model_sum<T>(src, x, y, c, k, w));
        })) << cs.name << " anchor " << a;
      }
}
TEST(FilterRowColumn, ReadsOnlyTheWindowRegion) {
  read_region(k8u);
  read_region(k16s);
  read_region(k32f);
}

// 16s steps lose bit 0: a column filter with srcStep 7 reads rows 6 bytes apart.
TEST(FilterRowColumn, RoundsStepsToWholeElements) {
  const float k[3] = {1.0f, -2.0f, 3.0f};
  // Five rows of three hold the 3x3 ROI plus the row above and below that three taps with anchor 1
  // read; data() + 3 is the first ROI row.
  std::vector<Kvr16s> src(3 * 5), d1(3 * 3, 0), d2(3 * 3, 0);
  for (size_t i = 0; i < src.size(); ++i) src[i] = Kvr16s(i * 11 - 40);
  // The reference run, with exact steps. Its first output is 1 * 26 - 2 * -7 + 3 * -40 = -80, the
  // kernel being applied from the row below upward.
  ASSERT_EQ(kvriFilterColumn32f_16s_C1R(src.data() + 3, 6, d1.data(), 6, {3, 3}, k, 3, 1), kvrStatusOk);
  // The destination step is 7 as well. d2 has only 18 bytes, while rows really 7 bytes apart would
  // need 20.
  ASSERT_EQ(kvriFilterColumn32f_16s_C1R(src.data() + 3, 7, d2.data(), 7, {3, 3}, k, 3, 1), kvrStatusOk);
  EXPECT_EQ(d1, d2);
}

// Checks: -8 (pointers first, even with a bad size), -6 width, height, then n, -14 steps.
TEST(FilterRowColumn, ChecksInOrder) {
  // The 9s are markers that show whether a refused call wrote anything.
  Kvr8u src[16] = {}, dst[4] = {9, 9, 9, 9};
  const float k[1] = {1};
  for (Fn<Kvr8u> fn : {kvriFilterRow32f_8u_C1R, kvriFilterColumn32f_8u_C1R}) {
    // Set again for each export, because the accepted call at the end of the previous pass
    // overwrites the marker.
    dst[0] = 9;
    // The calls down to the step check combine faults, so each shows which check comes first: null
    // source over width 0, null kernel over n = 0, then n over a zero step.
    EXPECT_EQ(fn(nullptr, 4, dst, 4, {0, 1}, k, 1, 0), kvrStatusNullPointer);
    EXPECT_EQ(fn(src, 4, dst, 4, {1, 1}, nullptr, 0, 0), kvrStatusNullPointer);
    EXPECT_EQ(fn(src, 0, dst, 4, {1, 1}, k, 0, 0), kvrStatusBadSize);
    EXPECT_EQ(fn(src, 0, dst, 4, {1, 1}, k, -3, 0), kvrStatusBadSize);
    EXPECT_EQ(fn(src, 4, dst, 0, {1, 1}, k, 1, 0), kvrStatusBadStep);
    EXPECT_EQ(dst[0], 9);
    // Anchor -1 moves the window one pixel left for the row form or one row up for the column
    // form; src + 8 keeps both reads inside the array.
    EXPECT_EQ(fn(src + 8, 4, dst, 4, {1, 1}, k, 1, -1), kvrStatusOk);  // a negative anchor is accepted
  }
}

}  // namespace
