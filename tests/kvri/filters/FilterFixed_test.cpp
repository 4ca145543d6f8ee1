// tests/kvri/filters/FilterFixed_test.cpp: the 8u and 16s fixed filters against their exact
// integer definitions (every export, mask, layout, width 1..17, random and extreme images),
// their checks, work-memory failure, the read region against guard pages, the Roberts pointer
// rule, and the packed state on return.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "kvri.h"
#include "support/alloc_fail.h"
#include "support/image.h"
#include "kvri/filters/fixed_reference.h"

namespace {
using namespace kvrtest;

// The exports come in two call shapes that differ only in a trailing mask argument, so each shape
// has its own pointer type and Case holds one of each.
template <class T> using Fn = KvrStatus (*)(const T*, int, T*, int, KvriSize);
template <class T> using FnM = KvrStatus (*)(const T*, int, T*, int, KvriSize, KvrMaskSize);
// Each table row sets exactly one of fn and fnm, and a null fnm is how the loops below recognise a
// form without a mask. ch is the samples per pixel; 4 stands for the AC4 layout, of which only the
// first 3 samples are compared with the definition.
template <class T> struct Case {
  const char* name;
  F f;
  int ch;
  Fn<T> fn;
  FnM<T> fnm;
  // The mask is dropped when fn is set, so callers can loop over masks without caring about the
  // shape. It stays a plain int so that errors() can pass values that are no valid mask.
  KvrStatus call(const T* s, int ss, T* d, int ds, KvriSize roi, int mask) const {
    return fn ? fn(s, ss, d, ds, roi) : fnm(s, ss, d, ds, roi, mask);
  }
};

// A new export needs only a row here to be swept, error-checked, starved of memory and run against
// the guard pages. The position of the null pointer matters: it decides whether the 5x5 runs take
// place.
const Case<Kvr8u> k8u[] = {
    {"kvriFilterPrewittVert_8u_C1R", F::PrewittVert, 1, kvriFilterPrewittVert_8u_C1R, nullptr},
    {"kvriFilterPrewittVert_8u_C3R", F::PrewittVert, 3, kvriFilterPrewittVert_8u_C3R, nullptr},
    {"kvriFilterPrewittVert_8u_AC4R", F::PrewittVert, 4, kvriFilterPrewittVert_8u_AC4R, nullptr},
    {"kvriFilterSobelVert_8u_C1R", F::SobelVert, 1, kvriFilterSobelVert_8u_C1R, nullptr},
    {"kvriFilterSobelVert_8u_C3R", F::SobelVert, 3, kvriFilterSobelVert_8u_C3R, nullptr},
    {"kvriFilterSobelVert_8u_AC4R", F::SobelVert, 4, kvriFilterSobelVert_8u_AC4R, nullptr},
    {"kvriFilterPrewittHoriz_8u_C1R", F::PrewittHoriz, 1, kvriFilterPrewittHoriz_8u_C1R, nullptr},
    {"kvriFilterPrewittHoriz_8u_C3R", F::PrewittHoriz, 3, kvriFilterPrewittHoriz_8u_C3R, nullptr},
    {"kvriFilterPrewittHoriz_8u_AC4R", F::PrewittHoriz, 4, kvriFilterPrewittHoriz_8u_AC4R, nullptr},
    {"kvriFilterSobelHoriz_8u_C1R", F::SobelHoriz, 1, kvriFilterSobelHoriz_8u_C1R, nullptr},
    {"kvriFilterSobelHoriz_8u_C3R", F::SobelHoriz, 3, kvriFilterSobelHoriz_8u_C3R, nullptr},
    {"kvriFilterSobelHoriz_8u_AC4R", F::SobelHoriz, 4, kvriFilterSobelHoriz_8u_AC4R, nullptr},
    {"kvriFilterRobertsUp_8u_C1R", F::RobertsUp, 1, kvriFilterRobertsUp_8u_C1R, nullptr},
    {"kvriFilterRobertsUp_8u_C3R", F::RobertsUp, 3, kvriFilterRobertsUp_8u_C3R, nullptr},
    {"kvriFilterRobertsUp_8u_AC4R", F::RobertsUp, 4, kvriFilterRobertsUp_8u_AC4R, nullptr},
    {"kvriFilterRobertsDown_8u_C1R", F::RobertsDown, 1, kvriFilterRobertsDown_8u_C1R, nullptr},
    {"kvriFilterRobertsDown_8u_C3R", F::RobertsDown, 3, kvriFilterRobertsDown_8u_C3R, nullptr},
    {"kvriFilterRobertsDown_8u_AC4R", F::RobertsDown, 4, kvriFilterRobertsDown_8u_AC4R, nullptr},
    {"kvriFilterSharpen_8u_C1R", F::Sharpen, 1, kvriFilterSharpen_8u_C1R, nullptr},
    {"kvriFilterSharpen_8u_C3R", F::Sharpen, 3, kvriFilterSharpen_8u_C3R, nullptr},
    {"kvriFilterSharpen_8u_AC4R", F::Sharpen, 4, kvriFilterSharpen_8u_AC4R, nullptr},
    {"kvriFilterLaplace_8u_C1R", F::Laplace, 1, nullptr, kvriFilterLaplace_8u_C1R},
    {"kvriFilterLaplace_8u_C3R", F::Laplace, 3, nullptr, kvriFilterLaplace_8u_C3R},
    {"kvriFilterLaplace_8u_AC4R", F::Laplace, 4, nullptr, kvriFilterLaplace_8u_AC4R},
    {"kvriFilterGauss_8u_C1R", F::Gauss, 1, nullptr, kvriFilterGauss_8u_C1R},
    {"kvriFilterGauss_8u_C3R", F::Gauss, 3, nullptr, kvriFilterGauss_8u_C3R},
    {"kvriFilterGauss_8u_AC4R", F::Gauss, 4, nullptr, kvriFilterGauss_8u_AC4R},
    {"kvriFilterHipass_8u_C1R", F::Hipass, 1, nullptr, kvriFilterHipass_8u_C1R},
    {"kvriFilterHipass_8u_C3R", F::Hipass, 3, nullptr, kvriFilterHipass_8u_C3R},
    {"kvriFilterHipass_8u_AC4R", F::Hipass, 4, nullptr, kvriFilterHipass_8u_AC4R},
    {"kvriFilterLowpass_8u_C1R", F::Lowpass, 1, nullptr, kvriFilterLowpass_8u_C1R},
    {"kvriFilterLowpass_8u_C3R", F::Lowpass, 3, nullptr, kvriFilterLowpass_8u_C3R},
    {"kvriFilterLowpass_8u_AC4R", F::Lowpass, 4, nullptr, kvriFilterLowpass_8u_AC4R},
};
// The same filters and layouts as k8u, in the same order, for signed 16-bit samples, where the
// minimum is a negative number and saturation is reached at both ends.
const Case<Kvr16s> k16s[] = {
    {"kvriFilterPrewittVert_16s_C1R", F::PrewittVert, 1, kvriFilterPrewittVert_16s_C1R, nullptr},
    {"kvriFilterPrewittVert_16s_C3R", F::PrewittVert, 3, kvriFilterPrewittVert_16s_C3R, nullptr},
    {"kvriFilterPrewittVert_16s_AC4R", F::PrewittVert, 4, kvriFilterPrewittVert_16s_AC4R, nullptr},
    {"kvriFilterSobelVert_16s_C1R", F::SobelVert, 1, kvriFilterSobelVert_16s_C1R, nullptr},
    {"kvriFilterSobelVert_16s_C3R", F::SobelVert, 3, kvriFilterSobelVert_16s_C3R, nullptr},
    {"kvriFilterSobelVert_16s_AC4R", F::SobelVert, 4, kvriFilterSobelVert_16s_AC4R, nullptr},
    {"kvriFilterPrewittHoriz_16s_C1R", F::PrewittHoriz, 1, kvriFilterPrewittHoriz_16s_C1R, nullptr},
    {"kvriFilterPrewittHoriz_16s_C3R", F::PrewittHoriz, 3, kvriFilterPrewittHoriz_16s_C3R, nullptr},
    {"kvriFilterPrewittHoriz_16s_AC4R", F::PrewittHoriz, 4, kvriFilterPrewittHoriz_16s_AC4R, nullptr},
    {"kvriFilterSobelHoriz_16s_C1R", F::SobelHoriz, 1, kvriFilterSobelHoriz_16s_C1R, nullptr},
    {"kvriFilterSobelHoriz_16s_C3R", F::SobelHoriz, 3, kvriFilterSobelHoriz_16s_C3R, nullptr},
    {"kvriFilterSobelHoriz_16s_AC4R", F::SobelHoriz, 4, kvriFilterSobelHoriz_16s_AC4R, nullptr},
    {"kvriFilterRobertsUp_16s_C1R", F::RobertsUp, 1, kvriFilterRobertsUp_16s_C1R, nullptr},
    {"kvriFilterRobertsUp_16s_C3R", F::RobertsUp, 3, kvriFilterRobertsUp_16s_C3R, nullptr},
    {"kvriFilterRobertsUp_16s_AC4R", F::RobertsUp, 4, kvriFilterRobertsUp_16s_AC4R, nullptr},
    {"kvriFilterRobertsDown_16s_C1R", F::RobertsDown, 1, kvriFilterRobertsDown_16s_C1R, nullptr},
    {"kvriFilterRobertsDown_16s_C3R", F::RobertsDown, 3, kvriFilterRobertsDown_16s_C3R, nullptr},
    {"kvriFilterRobertsDown_16s_AC4R", F::RobertsDown, 4, kvriFilterRobertsDown_16s_AC4R, nullptr},
    {"kvriFilterSharpen_16s_C1R", F::Sharpen, 1, kvriFilterSharpen_16s_C1R, nullptr},
    {"kvriFilterSharpen_16s_C3R", F::Sharpen, 3, kvriFilterSharpen_16s_C3R, nullptr},
    {"kvriFilterSharpen_16s_AC4R", F::Sharpen, 4, kvriFilterSharpen_16s_AC4R, nullptr},
    {"kvriFilterLaplace_16s_C1R", F::Laplace, 1, nullptr, kvriFilterLaplace_16s_C1R},
    {"kvriFilterLaplace_16s_C3R", F::Laplace, 3, nullptr, kvriFilterLaplace_16s_C3R},
    {"kvriFilterLaplace_16s_AC4R", F::Laplace, 4, nullptr, kvriFilterLaplace_16s_AC4R},
    {"kvriFilterGauss_16s_C1R", F::Gauss, 1, nullptr, kvriFilterGauss_16s_C1R},
    {"kvriFilterGauss_16s_C3R", F::Gauss, 3, nullptr, kvriFilterGauss_16s_C3R},
    {"kvriFilterGauss_16s_AC4R", F::Gauss, 4, nullptr, kvriFilterGauss_16s_AC4R},
    {"kvriFilterHipass_16s_C1R", F::Hipass, 1, nullptr, kvriFilterHipass_16s_C1R},
    {"kvriFilterHipass_16s_C3R", F::Hipass, 3, nullptr, kvriFilterHipass_16s_C3R},
    {"kvriFilterHipass_16s_AC4R", F::Hipass, 4, nullptr, kvriFilterHipass_16s_AC4R},
    {"kvriFilterLowpass_16s_C1R", F::Lowpass, 1, nullptr, kvriFilterLowpass_16s_C1R},
    {"kvriFilterLowpass_16s_C3R", F::Lowpass, 3, nullptr, kvriFilterLowpass_16s_C3R},
    {"kvriFilterLowpass_16s_AC4R", F::Lowpass, 4, nullptr, kvriFilterLowpass_16s_AC4R},
};

// Fill: how the source is made: a position hash mixed with the type's extremes, every sample
// the minimum or the maximum, or each sample the minimum or the maximum by a hash (the largest
// sums of either sign).
enum class Fill { Spread, Min, Max, MinMax };
// MinMax takes bit 5 of the mixed products, in unsigned arithmetic so that the multiplications
// wrap with defined results. With y and c + salt both 0, x = 0 gives 0 and so lo, while x = 1
// gives 2654435761, whose low byte is 0xB1 with bit 5 set, and so hi.
template <class T> T sample(Fill fill, int x, int y, int c, int salt) {
  constexpr T lo = std::numeric_limits<T>::min(), hi = std::numeric_limits<T>::max();
  switch (fill) {
    case Fill::Spread: return spread<T>(x, y, c, salt);
    case Fill::Min: return lo;
    case Fill::Max: return hi;
    case Fill::MinMax: return ((uint32_t(x) * 2654435761u ^ uint32_t(y) * 40503u ^ uint32_t(c + salt) * 97u) >> 5) & 1 ? hi : lo;
  }
  // The four enumerators all return above, so this line only gives the function a value on the
  // path past the switch.
  return 0;
}

// Runs one export on one generated image and compares every ROI pixel with fixed_ref. It returns
// an AssertionResult instead of asserting, so that sweep can attach the export name, mask, size
// and fill to a failure.
template <class T> ::testing::AssertionResult run_case(const Case<T>& c, int mask, int w, int h, Fill fill, int pad) {
  const bool five = mask == kvrMask5x5;
  // The border is as wide as the filter's reach and is put on all four sides, so neighbours of
  // edge pixels are real, known samples.
  const int b = border(c.f, five);
  Bordered<T> src(w, h, c.ch, b, b, b, b, pad);
  // The salt depends on the size, so Spread images differ from one size to the next: 17x4 uses 17
  // * 31 + 4 = 531. The fill covers the border too, because the expected values are computed from
  // it.
  src.img.fill([&](int x, int y, int ch) { return sample<T>(fill, x, y, ch, w * 31 + h); });
  Image<T> dst(w, h, c.ch, pad);
  const KvrStatus st = c.call(src.roi(), src.img.step(), dst.roi(), dst.step(), {w, h}, mask);
  if (st != kvrStatusOk) return ::testing::AssertionFailure() << "status " << st;
  // The reference asks for neighbours by offset from the output pixel, and the lambda turns these
  // into ROI coordinates, where negative values fall in the border. Samples are widened to 64 bits
  // first, so the exact sums cannot overflow.
  return dst.check(c.ch == 4 ? 3 : c.ch, [&](int x, int y, int ch) {
    return fixed_ref<T>(c.f, five, [&](int dx, int dy) { return int64_t(src.at(x + dx, y + dy, ch)); });
  });
}

// For each export and mask this makes 4 fills x 3 heights x 17 widths = 204 small runs and two
// wide ones. An ASSERT leaves only this function, but that ends the sweep of the whole table at
// the first mismatch.
template <class T, size_t N> void sweep(const Case<T> (&cases)[N]) {
  for (const Case<T>& c : cases)
    for (int mask : {int(kvrMask3x3), int(kvrMask5x5)}) {
      // A form without a mask ignores the argument, so a second pass would check its single
      // neighbourhood against the 5x5 reference setting.
      if (!c.fnm && mask == kvrMask5x5) continue;
      for (Fill fill : {Fill::Spread, Fill::Min, Fill::Max, Fill::MinMax})
        for (int h : {1, 2, 4})
          for (int w = 1; w <= 17; ++w)
            ASSERT_TRUE(run_case(c, mask, w, h, fill, 0)) << c.name << " mask " << mask << " " << w << "x" << h << " fill " << int(fill);
      // Wider rows (several packed groups and a tail), padded and odd steps. Roberts 16s takes
      // the row above at the step rounded down to whole elements, so its odd step has a test
      // of its own (Roberts16sOddStep).
      const bool roberts = c.f == F::RobertsUp || c.f == F::RobertsDown;
      // Only 16-bit Roberts swaps pad 3 for 2, which keeps its step a whole number of elements.
      // The 8-bit one keeps 3, since any byte step is whole there.
      for (int pad : {sizeof(T) == 2 && roberts ? 2 : 3, 16})
        ASSERT_TRUE(run_case(c, mask, 53, 7, Fill::Spread, pad)) << c.name << " mask " << mask << " pad " << pad;
    }
}

// The two sample types are separate tests, so a mismatch that stops one sweep does not keep the
// other from running.
TEST(FilterFixed, EveryExportMatchesTheDefinition8u) { sweep(k8u); }
TEST(FilterFixed, EveryExportMatchesTheDefinition16s) { sweep(k16s); }

// Hipass 3x3 is the Laplace 3x3 call: the same bits on the same source.
TEST(FilterFixed, Hipass3x3IsLaplace3x3) {
  for (int ch : {1, 3, 4}) {
    // One border pixel on each side is all that a 3x3 neighbourhood needs around the 9x4 ROI.
    Bordered<Kvr16s> src(9, 4, ch, 1, 1, 1, 1);
    src.img.fill([](int x, int y, int c) { return spread<Kvr16s>(x, y, c, 5); });
    Image<Kvr16s> a(9, 4, ch), b(9, 4, ch);
    // The three exports share one signature, which is what lets the conditional yield a single
    // function pointer type.
    const auto lap = ch == 1 ? kvriFilterLaplace_16s_C1R : ch == 3 ? kvriFilterLaplace_16s_C3R : kvriFilterLaplace_16s_AC4R;
    const auto hip = ch == 1 ? kvriFilterHipass_16s_C1R : ch == 3 ? kvriFilterHipass_16s_C3R : kvriFilterHipass_16s_AC4R;
    // Both calls must succeed before the images are compared; two calls that failed and wrote
    // nothing would otherwise look equal.
    ASSERT_EQ(lap(src.roi(), src.img.step(), a.roi(), a.step(), {9, 4}, kvrMask3x3), kvrStatusOk);
    ASSERT_EQ(hip(src.roi(), src.img.step(), b.roi(), b.step(), {9, 4}, kvrMask3x3), kvrStatusOk);
    EXPECT_TRUE(b.check(ch == 4 ? 3 : ch, [&](int x, int y, int c) { return a.get(x, y, c); }));
  }
}

// The cases the definitions single out: saturation at both ends and ties on both sides of 0.
struct Spot { const char* what; F f; int mask; int centre; int others; int want8u; int want16s; };
// Each spot is run on a single output pixel. centre and others are flags, 1 for the type's maximum
// and 0 for its minimum, so one row serves both sample types. Sharpen has no mask and carries 0
// there.
TEST(FilterFixed, ExtremeNeighbourhoods) {
  // centre / others: every pixel of the neighbourhood but the centre is `others`.
  const Spot spots[] = {
      {"Laplace 3x3 centre max", F::Laplace, 33, 1, 0, 255, 32767},
      {"Laplace 3x3 centre min", F::Laplace, 33, 0, 1, 0, -32768},
      {"Sharpen centre max", F::Sharpen, 0, 1, 0, 255, 32767},
      {"Hipass 5x5 centre max", F::Hipass, 55, 1, 0, 255, 32767},
      {"Hipass 5x5 centre min", F::Hipass, 55, 0, 1, 0, -32768},
      {"Laplace 5x5 centre max", F::Laplace, 55, 1, 0, 255, 32767},
      {"Gauss 5x5 all max", F::Gauss, 55, 1, 1, 255, 32767},
      {"Gauss 5x5 all min", F::Gauss, 55, 0, 0, 0, -32768},
      {"Lowpass 5x5 all max", F::Lowpass, 55, 1, 1, 255, 32767},
      {"Lowpass 3x3 all min", F::Lowpass, 33, 0, 0, 0, -32768},
  };
  for (const Spot& s : spots) {
    // Picks the single-channel row for a filter. Every filter named in spots has one, so the
    // fallback to the first row is never taken; it is there to give the lambda a value on every
    // path. find16 works the same way.
    auto find8 = [&](F f) { for (const auto& c : k8u) if (c.f == f && c.ch == 1) return c; return k8u[0]; };
    auto find16 = [&](F f) { for (const auto& c : k16s) if (c.f == f && c.ch == 1) return c; return k16s[0]; };
    // Any mask other than 55, including Sharpen's 0, gets a border of 1.
    const int b = s.mask == 55 ? 2 : 1;
    Bordered<Kvr8u> s8(1, 1, 1, b, b, b, b);
    Bordered<Kvr16s> s16(1, 1, 1, b, b, b, b);
    // Coordinates in img count from the corner of the border, not of the ROI, so the only ROI
    // pixel sits at (b, b). With b = 2 the image is 5x5 and its centre is (2, 2).
    s8.img.fill([&](int x, int y, int) { return Kvr8u((x == b && y == b ? s.centre : s.others) ? 255 : 0); });
    s16.img.fill([&](int x, int y, int) { return Kvr16s((x == b && y == b ? s.centre : s.others) ? 32767 : -32768); });
    Image<Kvr8u> d8(1, 1, 1);
    Image<Kvr16s> d16(1, 1, 1);
    ASSERT_EQ(find8(s.f).call(s8.roi(), s8.img.step(), d8.roi(), d8.step(), {1, 1}, s.mask), kvrStatusOk) << s.what;
    ASSERT_EQ(find16(s.f).call(s16.roi(), s16.img.step(), d16.roi(), d16.step(), {1, 1}, s.mask), kvrStatusOk) << s.what;
    EXPECT_EQ(d8.get(0, 0, 0), s.want8u) << s.what;
    EXPECT_EQ(d16.get(0, 0, 0), s.want16s) << s.what;
  }
}

// Every form refuses bad arguments in the documented order and writes nothing.
template <class T, size_t N> void errors(const Case<T> (&cases)[N]) {
  for (const Case<T>& c : cases) {
    // A border of 2 suits either mask size, so one source serves all rows. It is left unfilled
    // because every call below has to return before using the samples.
    Bordered<T> src(4, 3, c.ch, 2, 2, 2, 2);
    Image<T> dst(4, 3, c.ch);
    const T* s = src.roi();
    const int ss = src.img.step(), ds = dst.step();
    // The fields run s, d, ss, ds, while the exports take s, ss, d, ds. Keep this in mind when
    // adding rows; the call below puts them back in order.
    struct Bad { const T* s; T* d; int ss, ds; KvriSize roi; int mask; KvrStatus want; };
    // Each of these rows has one fault and an otherwise valid call with mask 33, so the status can
    // come only from that fault. Sizes and steps are tried with both zero and a negative value.
    std::vector<Bad> bad = {
        {nullptr, dst.roi(), ss, ds, {4, 3}, 33, kvrStatusNullPointer}, {s, nullptr, ss, ds, {4, 3}, 33, kvrStatusNullPointer},
        {s, dst.roi(), ss, ds, {0, 3}, 33, kvrStatusBadSize},           {s, dst.roi(), ss, ds, {4, -1}, 33, kvrStatusBadSize},
        {s, dst.roi(), 0, ds, {4, 3}, 33, kvrStatusBadStep},            {s, dst.roi(), ss, -4, {4, 3}, 33, kvrStatusBadStep},
    };
    // Forms without a mask must not get these rows: they would ignore the bad value and return
    // kvrStatusOk where kvrStatusBadMaskSize is expected.
    if (c.fnm) {
      // The mask is tested last: a bad mask with any earlier fault gives that fault's status.
      const std::vector<Bad> withMask = {
          {nullptr, dst.roi(), ss, ds, {4, 3}, 13, kvrStatusNullPointer}, {s, dst.roi(), ss, ds, {0, 3}, 35, kvrStatusBadSize},
          {s, dst.roi(), 0, ds, {4, 3}, 53, kvrStatusBadStep},
      };
      bad.insert(bad.end(), withMask.begin(), withMask.end());
      // The list holds near misses of 33 and 55: other pairs of the digits 1, 3 and 5, the
      // neighbour 34, the negated 33 and the two run together as 3355.
      for (int m : {0, 13, 15, 31, 35, 51, 53, 34, -33, 3355})
        bad.push_back({s, dst.roi(), ss, ds, {4, 3}, m, kvrStatusBadMaskSize});
    }
    // EXPECT is used so that all rows run even after a failure. They share one dst, so a stray
    // write by one row is reported for the later rows as well.
    for (const Bad& e : bad) {
      EXPECT_EQ(c.call(e.s, e.ss, e.d, e.ds, e.roi, e.mask), e.want) << c.name << " mask " << e.mask;
      EXPECT_TRUE(dst.unchanged()) << c.name;
    }
  }
}
TEST(FilterFixed, ChecksInOrderAndWriteNothing) {
  errors(k8u);
  errors(k16s);
}

// A work row that cannot be allocated gives -9 and leaves the destination as it was; Roberts
// allocates nothing.
template <class T, size_t N> void alloc_failure(const Case<T> (&cases)[N]) {
  for (const Case<T>& c : cases)
    for (int mask : {33, 55}) {
      if (!c.fnm && mask == 55) continue;
      Bordered<T> src(6, 3, c.ch, 2, 2, 2, 2);
      Image<T> dst(6, 3, c.ch);
      // Declared outside the block below, because the status is examined only after the allocator
      // works again.
      KvrStatus st;
      {
        // Lives just for the call. The images are built before it, as they need memory themselves,
        // and the checks come after it, as a failure message allocates too.
        FailAllocs fail;
        st = c.call(src.roi(), src.img.step(), dst.roi(), dst.step(), {6, 3}, mask);
      }
      const bool roberts = c.f == F::RobertsUp || c.f == F::RobertsDown;
      // Success while allocations fail is the proof that Roberts requests no memory; the other
      // filters must report the failure.
      EXPECT_EQ(st, roberts ? kvrStatusOk : kvrStatusOutOfMemory) << c.name << " mask " << mask;
      // Roberts has succeeded and therefore written its output, so the untouched-destination check
      // applies only to the others.
      if (!roberts) {
        EXPECT_TRUE(dst.unchanged()) << c.name;
      }
    }
}
TEST(FilterFixed, AllocationFailureWritesNothing) {
  alloc_failure(k8u);
  alloc_failure(k16s);
}

// The read region: a source holding exactly the pixels a filter reads, flush against a guard
// page after its last byte and, separately, before its first, faults on any read outside it.
template <class T, size_t N> void read_region(const Case<T> (&cases)[N]) {
  for (const Case<T>& c : cases)
    for (int mask : {33, 55}) {
      if (!c.fnm && mask == 55) continue;
      const bool five = mask == 55;
      // Starts from a symmetric border and then trims it for Roberts, which looks only at the row
      // above: Up one pixel to the right, so no left or bottom margin, and Down one pixel to the
      // left, so no right or bottom margin. A margin left too wide would hide a stray read.
      int l = border(c.f, five), t = l, r = l, bo = l;
      if (c.f == F::RobertsUp) l = 0, bo = 0;
      if (c.f == F::RobertsDown) r = 0, bo = 0;
      for (Guard g : {Guard::End, Guard::Start})
        for (int w : {1, 2, 7, 16, 17, 33}) {
          // The padding is 0 so that no spare bytes lie between the last pixel and the guard page.
          // The widths include 16, 17 and 33, where a read in blocks would most easily run past
          // the row.
          Bordered<T> src(w, 2, c.ch, l, t, r, bo, 0, g);
          src.img.fill([](int x, int y, int ch) { return spread<T>(x, y, ch, 3); });
          Image<T> dst(w, 2, c.ch);
          ASSERT_EQ(c.call(src.roi(), src.img.step(), dst.roi(), dst.step(), {w, 2}, mask), kvrStatusOk) << c.name << w;
          // The values are checked as well, so an export that avoids the guard page by skipping a
          // needed neighbour still fails.
          ASSERT_TRUE(dst.check(c.ch == 4 ? 3 : c.ch, [&](int x, int y, int ch) {
            return fixed_ref<T>(c.f, five, [&](int dx, int dy) { return int64_t(src.at(x + dx, y + dy, ch)); });
          })) << c.name << " width " << w;
        }
    }
}
TEST(FilterFixed, ReadsOnlyTheNeighbourhood) {
  read_region(k8u);
  read_region(k16s);
}

// Roberts 16s: the first source goes back by the step rounded down to whole elements and one
// pixel forward (Up) or back (Down), and advances by the caller's odd step.
TEST(FilterFixed, Roberts16sOddStep) {
  // Rounded down to whole 2-byte elements, 7 becomes 6.
  const int step = 7;  // bytes; rows of one pixel at odd offsets
  for (bool up : {true, false}) {
    std::vector<uint8_t> buf(64);
    for (size_t i = 0; i < buf.size(); ++i) buf[i] = uint8_t(i * 37 + 11);
    // Starting 20 bytes in leaves room for the lowest read, 8 bytes before the ROI, and the
    // highest ends at byte 28 of 64.
    const uint8_t* roi = buf.data() + 20;
    // Offsets are in bytes and may be odd (row 1 starts at byte 27), so the sample is copied out
    // instead of being read through an int16_t pointer.
    auto at = [&](ptrdiff_t off) { int16_t v; std::memcpy(&v, roi + off, 2); return v; };
    Kvr16s dst[2 * 4] = {};
    const auto fn = up ? kvriFilterRobertsUp_16s_C1R : kvriFilterRobertsDown_16s_C1R;
    ASSERT_EQ(fn(reinterpret_cast<const Kvr16s*>(roi), step, dst, 8, {1, 2}), kvrStatusOk);
    // Gives -4 for Up and -8 for Down; row 1 adds the full 7, giving 3 and -1. For Up, row 0 is
    // at(0) - at(-4) = 5359 - (-32677) = 38036 on a little-endian machine, which saturates to
    // 32767.
    const ptrdiff_t first = -6 + (up ? 2 : -2);
    for (int y = 0; y < 2; ++y)
      EXPECT_EQ(dst[y * 4], saturate<Kvr16s>(int64_t(at(y * step)) - at(first + y * step))) << (up ? "up" : "down") << " row " << y;
  }
}

#if !defined(__x86_64__)
// On x86 the packed unit shares the x87 registers: every export returns with the tag word
// empty, so x87 code after it works.
unsigned x87_tags() {
  // Mirrors the 28-byte environment of 32-bit protected mode: control, status and tag words, each
  // in the low half of a 4-byte slot, then four more 4-byte fields.
  struct { uint16_t cw, r0, sw, r1, tw, r2; uint32_t rest[4]; } env;
  // fnstenv masks all floating-point exceptions after storing, so fldenv loads the environment
  // straight back to leave the unit as it was found.
  __asm__ __volatile__("fnstenv %0\n\tfldenv %0" : "+m"(env));
  return env.tw;
}
template <class T, size_t N> void packed_state(const Case<T> (&cases)[N]) {
  for (const Case<T>& c : cases)
    for (int mask : {33, 55}) {
      if (!c.fnm && mask == 55) continue;
      Bordered<T> src(40, 3, c.ch, 2, 2, 2, 2);
      Image<T> dst(40, 3, c.ch);
      ASSERT_EQ(c.call(src.roi(), src.img.step(), dst.roi(), dst.step(), {40, 3}, mask), kvrStatusOk);
      // The tag word has two bits for each of the eight registers and 11 means empty, hence
      // 0xFFFF. The tags are read straight after the call, before the test does x87 arithmetic of
      // its own.
      EXPECT_EQ(x87_tags(), 0xFFFFu) << c.name << " mask " << mask;
      // volatile keeps the product from being folded at compile time, so it really runs on the x87
      // stack. 1.5 and 4.5 are exact in binary, which makes the equality valid.
      volatile long double a = 1.5L;
      EXPECT_EQ(a * 3, 4.5L) << c.name;
    }
}
TEST(FilterFixed, PackedStateClearOnReturn) {
  packed_state(k8u);
  packed_state(k16s);
}
#endif

}  // namespace
