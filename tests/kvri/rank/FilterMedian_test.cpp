// tests/kvri/rank/FilterMedian_test.cpp: the median exports: check order, the route of every
// mask, the guarded window sweep of every export against the definition, the values the
// filters are known by, and the same bytes on both flavours (and, on x86_64, OpenCV's medians).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "kvri.h"
#include "kvri/rank/median_model.h"
#include "support/alloc_fail.h"
#include "support/guard.h"
#include "support/same_bits.h"
#include "support/targets.h"

#ifdef KVR_HAVE_OPENCV
#include <opencv2/imgproc.hpp>
#endif

namespace {

using namespace kvrtest;

// Both signatures take source, source step, destination, destination step and ROI, with steps in
// bytes. A Fixed export then takes a mask code that names its window, while a General one takes
// the mask's width and height and an anchor inside it.
template <class T> using Fixed = KvrStatus (*)(const T*, int, T*, int, KvriSize, KvrMaskSize);
template <class T> using General = KvrStatus (*)(const T*, int, T*, int, KvriSize, KvriSize, KvriPoint);

enum Family { Horiz, Vert, Cross };
// ch counts the samples a pixel occupies in memory, so an AC4 export has 4 here although three are
// compared; used() makes that reduction. family selects the mask codes the export accepts, through
// codes().
template <class T> struct FixedCase {
  const char* name;
  Fixed<T> fn;
  int ch;
  Family family;
};
const FixedCase<Kvr8u> kFixed8u[] = {
    {"kvriFilterMedianHoriz_8u_C1R", kvriFilterMedianHoriz_8u_C1R, 1, Horiz},
    {"kvriFilterMedianHoriz_8u_C3R", kvriFilterMedianHoriz_8u_C3R, 3, Horiz},
    {"kvriFilterMedianHoriz_8u_AC4R", kvriFilterMedianHoriz_8u_AC4R, 4, Horiz},
    {"kvriFilterMedianVert_8u_C1R", kvriFilterMedianVert_8u_C1R, 1, Vert},
    {"kvriFilterMedianVert_8u_C3R", kvriFilterMedianVert_8u_C3R, 3, Vert},
    {"kvriFilterMedianVert_8u_AC4R", kvriFilterMedianVert_8u_AC4R, 4, Vert},
    {"kvriFilterMedianCross_8u_C1R", kvriFilterMedianCross_8u_C1R, 1, Cross},
    {"kvriFilterMedianCross_8u_C3R", kvriFilterMedianCross_8u_C3R, 3, Cross},
    {"kvriFilterMedianCross_8u_AC4R", kvriFilterMedianCross_8u_AC4R, 4, Cross},
};
const FixedCase<Kvr16s> kFixed16s[] = {
    {"kvriFilterMedianHoriz_16s_C1R", kvriFilterMedianHoriz_16s_C1R, 1, Horiz},
    {"kvriFilterMedianHoriz_16s_C3R", kvriFilterMedianHoriz_16s_C3R, 3, Horiz},
    {"kvriFilterMedianHoriz_16s_AC4R", kvriFilterMedianHoriz_16s_AC4R, 4, Horiz},
    {"kvriFilterMedianVert_16s_C1R", kvriFilterMedianVert_16s_C1R, 1, Vert},
    {"kvriFilterMedianVert_16s_C3R", kvriFilterMedianVert_16s_C3R, 3, Vert},
    {"kvriFilterMedianVert_16s_AC4R", kvriFilterMedianVert_16s_AC4R, 4, Vert},
    {"kvriFilterMedianCross_16s_C1R", kvriFilterMedianCross_16s_C1R, 1, Cross},
    {"kvriFilterMedianCross_16s_C3R", kvriFilterMedianCross_16s_C3R, 3, Cross},
    {"kvriFilterMedianCross_16s_AC4R", kvriFilterMedianCross_16s_AC4R, 4, Cross},
};
template <class T> struct GeneralCase {
  const char* name;
  General<T> fn;
  int ch;
};
const GeneralCase<Kvr8u> kGeneral8u[] = {
    {"kvriFilterMedian_8u_C1R", kvriFilterMedian_8u_C1R, 1},
    {"kvriFilterMedian_8u_C3R", kvriFilterMedian_8u_C3R, 3},
    {"kvriFilterMedian_8u_AC4R", kvriFilterMedian_8u_AC4R, 4},
};
const GeneralCase<Kvr16s> kGeneral16s[] = {
    {"kvriFilterMedian_16s_C1R", kvriFilterMedian_16s_C1R, 1},
    {"kvriFilterMedian_16s_C3R", kvriFilterMedian_16s_C3R, 3},
    {"kvriFilterMedian_16s_AC4R", kvriFilterMedian_16s_AC4R, 4},
};

// The two codes of a family and the window each means.
struct Code {
  // Held as a plain int, the type in which the tests hand mask codes around, valid or not.
  int code;
  medtest::Window window;
};
// Gives the radius 1 window first and radius 2 second. check_order relies on the list not being
// empty, since it takes element 0 as a valid code for the family.
std::vector<Code> codes(Family f) {
  if (f == Horiz) return {{kvrMask3x1, medtest::row(1)}, {kvrMask5x1, medtest::row(2)}};
  if (f == Vert) return {{kvrMask1x3, medtest::column(1)}, {kvrMask1x5, medtest::column(2)}};
  // The cross exports take the square codes, but their windows hold just the centre row and centre
  // column: 5 samples for 3x3 and 9 for 5x5.
  return {{kvrMask3x3, medtest::cross(1)}, {kvrMask5x5, medtest::cross(2)}};
}
// For four-channel pixels the fourth sample is alpha, which the medians neither compute nor
// compare, so 4 becomes 3; 1 and 3 stay as they are.
int used(int ch) { return ch == 4 ? 3 : ch; }

// ---- the guarded sweep ---------------------------------------------------------------------------
template <class T, class Call>
::testing::AssertionResult sweep(int ch, const medtest::Window& w, Call call, const Sweep& sw = Sweep{}) {
  // The expected value of channel c at (x, y) is worked out by medtest::middle from the same
  // window description that supplies the footprint, so one Window must describe exactly what call
  // computes.
  return window_sweep<T>(ch, used(ch), medtest::footprint(w), medtest::fill<T>, call,
                         [&](const WindowSource<T>& s, int x, int y, int c) { return medtest::middle(s, x, y, c, w); }, sw);
}

// Every route of the general median (copy, fixed kernels, general kernels), each mask with its
// anchor centred, at the top-left and at the bottom-right corner; a shorter sweep.
template <class T, size_t K> void sweep_routes(const GeneralCase<T> (&cases)[K]) {
  // Both sides of every mask are odd, as the exports demand. For 1x1 the three anchors below
  // coincide at (0, 0); for 3x1 they are (1, 0), (0, 0) and (2, 0).
  const KvriSize masks[] = {{1, 1}, {3, 1}, {5, 1}, {1, 3}, {1, 5}, {3, 3}, {5, 5}, {7, 1}, {1, 7}, {3, 5}, {5, 3}, {7, 7}};
  // The sweep is kept small because it is repeated for 3 exports x 12 masks x 3 anchors, 108 times
  // per sample type on each target.
  Sweep sw;
  sw.maxWidth = 17;
  sw.maxHeight = 3;
  sw.places = flush_placements();
  sw.places.push_back(Placement{Edge::End, 1, 0, false});
  for (const GeneralCase<T>& c : cases)
    for (KvriSize m : masks)
      for (KvriPoint a : {KvriPoint{m.width / 2, m.height / 2}, KvriPoint{0, 0}, KvriPoint{m.width - 1, m.height - 1}})
        EXPECT_TRUE(sweep<T>(c.ch, medtest::block(m.width, m.height, a.x, a.y),
                             [&](const T* s, int ss, T* d, int ds, KvriSize roi) { return c.fn(s, ss, d, ds, roi, m, a); }, sw))
            << c.name << " mask " << m.width << "x" << m.height << " anchor (" << a.x << ", " << a.y << ")";
}
TEST(FilterMedianGeneral, EveryRoute8u) {
  for_each_target([] { sweep_routes(kGeneral8u); });
}
TEST(FilterMedianGeneral, EveryRoute16s) {
  for_each_target([] { sweep_routes(kGeneral16s); });
}

// ---- checks ------------------------------------------------------------------------------------------
// Each bad argument, alone and with a later one, gives the first failing check's status, and
// nothing is written.
template <class T, class Call> void expect_status(const char* what, KvrStatus want, Call call) {
  // Rows are 64 samples long and the source pointer sits 4 rows down and 8 samples in, room for a
  // 5x5 window on four-channel pixels (2 x 4 = 8 samples to the left). The source is all 1 and the
  // destination all 9, so a median written by mistake would show as a 1.
  std::vector<T> src(64 * 16, T(1)), dst(64 * 16, T(9));
  const std::vector<T> before = dst;
  const KvrStatus st = call(src.data() + 64 * 4 + 8, dst.data());
  EXPECT_EQ(st, want) << what;
  EXPECT_EQ(dst, before) << what;
}
template <class T, size_t K1, size_t K2> void check_order(const FixedCase<T> (&fixed)[K1], const GeneralCase<T> (&general)[K2]) {
  // The step is in bytes and matches the 64-sample rows of expect_status: 64 for 8u, 128 for 16s.
  const int step = 64 * int(sizeof(T));
  // The bad size has width 0 and a good height; height 0 is tried separately below, so both
  // dimensions are covered.
  const KvriSize roi{4, 4}, bad{0, 4};
  for (const FixedCase<T>& c : fixed) {
    const int good = codes(c.family)[0].code;
    // A code that another family accepts: the horizontal filters get the cross's 3x3, the vertical
    // ones the horizontal 3x1, the cross the vertical 1x3. This shows that the mask check depends
    // on the family and is not one shared list of codes.
    const int wrong = c.family == Horiz ? kvrMask3x3 : c.family == Vert ? kvrMask3x1 : kvrMask1x3;
    auto run = [&](const char* what, KvrStatus want, bool nullSrc, bool nullDst, KvriSize r, int ss, int ds, int mask) {
      expect_status<T>((std::string(c.name) + ": " + what).c_str(), want, [&](const T* s, T* d) {
        return c.fn(nullSrc ? nullptr : s, ss, nullDst ? nullptr : d, ds, r, mask);
      });
    };
    // Rows with two faults fix the order of the checks: pointers, then size, then steps, then mask
    // code. The expected status belongs to the earlier check, so swapping two checks in an export
    // fails one of these rows.
    run("null source with a bad size", kvrStatusNullPointer, true, false, bad, step, step, good);
    run("null destination", kvrStatusNullPointer, false, true, roi, step, step, good);
    run("bad size with a bad step", kvrStatusBadSize, false, false, bad, 0, step, good);
    run("height 0", kvrStatusBadSize, false, false, KvriSize{4, 0}, step, step, good);
    // Step 0 and mask code 0 are both wrong; the step is reported because it is checked before the
    // mask.
    run("source step 0 with a bad mask", kvrStatusBadStep, false, false, roi, 0, step, 0);
    run("negative destination step", kvrStatusBadStep, false, false, roi, step, -step, good);
    run("another family's code", kvrStatusBadMaskSize, false, false, roi, step, step, wrong);
    run("code 0", kvrStatusBadMaskSize, false, false, roi, step, step, 0);
  }
  for (const GeneralCase<T>& c : general) {
    // The destination and its step stay valid in these rows, so a failure can come from the
    // source, the ROI, the mask or the anchor.
    auto run = [&](const char* what, KvrStatus want, bool nullSrc, KvriSize r, int ss, KvriSize m, KvriPoint a) {
      expect_status<T>((std::string(c.name) + ": " + what).c_str(), want, [&](const T* s, T* d) {
        return c.fn(nullSrc ? nullptr : s, ss, d, step, r, m, a);
      });
    };
    run("null source with a bad size", kvrStatusNullPointer, true, bad, step, KvriSize{3, 3}, KvriPoint{1, 1});
    run("bad size with a bad step", kvrStatusBadSize, false, bad, 0, KvriSize{3, 3}, KvriPoint{1, 1});
    // The order continues as for the fixed exports, with the anchor checked last: here the even
    // mask width 2 is hidden by the zero step.
    run("bad step with a bad mask", kvrStatusBadStep, false, roi, 0, KvriSize{2, 3}, KvriPoint{1, 1});
    run("mask 2x3", kvrStatusBadMaskSize, false, roi, step, KvriSize{2, 3}, KvriPoint{1, 1});
    run("mask 0x3", kvrStatusBadMaskSize, false, roi, step, KvriSize{0, 3}, KvriPoint{0, 1});
    // -3 is odd, so a parity test alone would let it through; this row needs the separate test for
    // a positive size.
    run("mask -3x3", kvrStatusBadMaskSize, false, roi, step, KvriSize{-3, 3}, KvriPoint{0, 1});
    // Height 4 is even and the anchor (5, 5) lies outside the mask; the mask is reported first,
    // because an anchor can be judged only against a valid mask.
    run("mask 3x4 with a bad anchor", kvrStatusBadMaskSize, false, roi, step, KvriSize{3, 4}, KvriPoint{5, 5});
    // Valid anchors run from 0 to size - 1 on each axis, so x = 3 is the first one past a mask of
    // width 3.
    run("anchor (3, 1)", kvrStatusBadAnchor, false, roi, step, KvriSize{3, 3}, KvriPoint{3, 1});
    run("anchor (-1, 0)", kvrStatusBadAnchor, false, roi, step, KvriSize{3, 3}, KvriPoint{-1, 0});
    // 5 would be a valid coordinate along the width of 7 but not along the height of 5, so this
    // row fails if y is compared with the width.
    run("anchor (0, 5) of 7x5", kvrStatusBadAnchor, false, roi, step, KvriSize{7, 5}, KvriPoint{0, 5});
  }
}
TEST(FilterMedian, ChecksInOrder) {
  check_order(kFixed8u, kGeneral8u);
  check_order(kFixed16s, kGeneral16s);
}

// The buffers of the general kernels (the 16s sorted window, the one-column array): when they
// cannot be had the call returns -9 and writes nothing.
TEST(FilterMedian, NoMemoryWritesNothing) {
  std::vector<Kvr8u> s8(40 * 40, 5), d8(40 * 40, 9);
  std::vector<Kvr16s> s16(40 * 40, 5), d16(40 * 40, 9);
  const auto b8 = d8;
  const auto b16 = d16;
  {
    // The vectors and their copies are allocated before this object exists, and its scope ends
    // before the final comparisons, so the forced failure applies to the calls under test.
    FailAllocs fail;
    // The 1x7 mask takes the one-column path in 8u. The source starts at row 10, column 10, well
    // clear of the 3 rows the window reaches upwards.
    EXPECT_EQ(kvriFilterMedian_8u_C1R(s8.data() + 40 * 10 + 10, 40, d8.data(), 40, KvriSize{8, 8}, KvriSize{1, 7}, KvriPoint{0, 3}),
              kvrStatusOutOfMemory);
    // A step of 80 bytes is 40 samples of 16 bits. The mask of 3x5 has no fixed kernel, so this
    // call needs the sorted window's buffer.
    EXPECT_EQ(kvriFilterMedian_16s_C3R(s16.data() + 40 * 10 + 12, 80, d16.data(), 80, KvriSize{4, 8}, KvriSize{3, 5}, KvriPoint{1, 2}),
              kvrStatusOutOfMemory);
    // The 8u histogram walk allocates nothing.
    EXPECT_EQ(kvriFilterMedian_8u_C1R(s8.data() + 40 * 10 + 10, 40, d8.data() + 800, 40, KvriSize{8, 8}, KvriSize{3, 5}, KvriPoint{1, 2}),
              kvrStatusOk);
  }
  // The successful call above wrote from sample 800 (row 20) on, so just the first 20 rows of the
  // 8u destination must still hold their 9s. No 16s call succeeded, so that destination is
  // compared whole.
  EXPECT_TRUE(std::equal(d8.begin(), d8.begin() + 800, b8.begin()));
  EXPECT_EQ(d16, b16);
}

// ---- values -------------------------------------------------------------------------------------------
// A 1x1 ROI whose window is all the source there is: the samples from the window's first to
// its last (row-major in a block whose step is one window row), against a guard page on either
// side. A cross's buffer starts at row -r's centre and ends at row r's, so its corners are not
// there to read; the block positions inside it that no window covers hold values that would
// change the result.
enum Kind { Square, Row, Column, Plus };
// One hand-worked window and its median. The values are ints so that one table serves both sample
// types; is16s chooses the type they are converted to, and r must be 1 or 2 because one_window
// maps it to a mask code.
struct Known {
  const char* what;
  Kind kind;
  int r;
  bool is16s;
  std::vector<int> v;  // the (2r+1) x (2r+1) block, row-major (Row: one row, Column: one column)
  int want;
};
// Stores the window with no slack, runs the one-channel export that matches the kind on a single
// pixel, and returns what it wrote. The caller compares the result with want.
template <class T> int one_window(const Known& k, GuardPage::Side edge) {
  const int side = 2 * k.r + 1;
  const int w = k.kind == Column ? 1 : side, h = k.kind == Row ? 1 : side;
  // For a cross the block's first r and last r positions are dropped. With r = 1, positions 1 to 7
  // of 9 are kept; with r = 2, positions 2 to 22 of 25, so a kernel reading a full square would
  // leave the buffer.
  const int first = k.kind == Plus ? k.r : 0, last = k.kind == Plus ? w * h - 1 - k.r : w * h - 1;
  Guarded<T> src(size_t(last - first + 1), edge);
  for (int i = first; i <= last; ++i) src[size_t(i - first)] = T(k.v[size_t(i)]);
  // The centre's index in the block, less the samples dropped in front: 12 - 2 = 10 for a 5x5
  // cross, 2 for a row or a column of five.
  const T* centre = src.data() + (w * (h / 2) + w / 2 - first);
  const int step = w * int(sizeof(T)), ds = int(sizeof(T));
  const KvriSize one{1, 1};
  // 77 is not the expected median of any case, so an export that returns success without writing
  // is noticed.
  T out = T(77);
  KvrStatus st;
  // Generic parameters let one switch serve the 8u and the 16s exports, whose pointer types
  // differ; one of the four is called, according to the kind.
  auto call = [&](auto general, auto horiz, auto vert, auto cross) {
    switch (k.kind) {
      case Square: return general(centre, step, &out, ds, one, KvriSize{side, side}, KvriPoint{k.r, k.r});
      case Row: return horiz(centre, step, &out, ds, one, k.r == 1 ? kvrMask3x1 : kvrMask5x1);
      case Column: return vert(centre, step, &out, ds, one, k.r == 1 ? kvrMask1x3 : kvrMask1x5);
      default: return cross(centre, step, &out, ds, one, k.r == 1 ? kvrMask3x3 : kvrMask5x5);
    }
  };
  // The choice must be made at compile time: centre and out have type T, so the branch for the
  // other sample type would not compile if it were instantiated.
  if constexpr (sizeof(T) == 1)
    st = call(kvriFilterMedian_8u_C1R, kvriFilterMedianHoriz_8u_C1R, kvriFilterMedianVert_8u_C1R, kvriFilterMedianCross_8u_C1R);
  else
    st = call(kvriFilterMedian_16s_C1R, kvriFilterMedianHoriz_16s_C1R, kvriFilterMedianVert_16s_C1R, kvriFilterMedianCross_16s_C1R);
  EXPECT_EQ(st, kvrStatusOk) << k.what;
  return out;
}
TEST(FilterMedian, KnownWindows) {
  // The signed cases tell signed from unsigned comparison. Four -1, one 0 and four 1 have the
  // median 0; compared as unsigned numbers the -1s would sort last and the fifth value would be 1.
  std::vector<Known> cases = {
      {"9 1 8 2 7 3 6 4 5", Square, 1, false, {9, 1, 8, 2, 7, 3, 6, 4, 5}, 5},
      {"five 0, four 255", Square, 1, false, {0, 255, 0, 255, 0, 255, 0, 255, 0}, 0},
      {"four 0, five 255", Square, 1, false, {255, 0, 255, 0, 255, 0, 255, 0, 255}, 255},
      {"five -32768, four 32767", Square, 1, true, {-32768, 32767, -32768, 32767, -32768, 32767, -32768, 32767, -32768}, -32768},
      {"-1 0 1 as numbers", Square, 1, true, {-1, -1, -1, 0, 1, 1, 1, 1, -1}, 0},
      {"255 0 255", Row, 1, false, {255, 0, 255}, 255},
      {"0 255 0", Row, 1, false, {0, 255, 0}, 0},
      {"0 255 255 0 1", Row, 2, false, {0, 255, 255, 0, 1}, 1},
      {"7 7 3 9 7", Row, 2, false, {7, 7, 3, 9, 7}, 7},
      {"-1 1 2", Row, 1, true, {-1, 1, 2}, 1},
      {"-32768 32767 0", Row, 1, true, {-32768, 32767, 0}, 0},
      {"-32768 -32768 32767", Row, 1, true, {-32768, -32768, 32767}, -32768},
      {"-5 300 300 -5 1", Row, 2, true, {-5, 300, 300, -5, 1}, 1},
      {"column 255 0 255", Column, 1, false, {255, 0, 255}, 255},
      {"column -1 1 2", Column, 1, true, {-1, 1, 2}, 1},
      {"column 0 255 255 0 1", Column, 2, false, {0, 255, 255, 0, 1}, 1},
      {"column -32768 32767 0 32767 -1", Column, 2, true, {-32768, 32767, 0, 32767, -1}, 0},
      // Cross: the centre, its row and its column; the corners say 255 (or 32767) to be noticed.
      {"cross 3x3", Plus, 1, false, {0, 9, 0, 7, 8, 6, 0, 5, 0}, 7},
      {"cross 3x3 signed", Plus, 1, true, {0, -32768, 0, 0, -1, 1, 0, -2, 0}, -1},
      {"cross 5x5: 4 4 9 1 4 8 8 8 0", Plus, 2, false,
       {0, 0, 4, 0, 0,  0, 0, 4, 0, 0,  9, 1, 4, 8, 8,  0, 0, 8, 0, 0,  0, 0, 0, 0, 0}, 4},
      {"cross 5x5 signed", Plus, 2, true,
       {0, 0, -32768, 0, 0,  0, 0, 32767, 0, 0,  -1, -32768, 3, 32767, 2,  0, 0, -2, 0, 0,  0, 0, 1, 0, 0}, 1},
  };
  // Overwrites the zeros that the cross entries carry off their arms. In the first 3x3 case the
  // arms 9 7 8 6 5 give 7, while a median over the full square with corners of 255 would give 9.
  for (Known& k : cases)
    if (k.kind == Plus)
      for (int i = 0; i < int(k.v.size()); ++i) {
        // x and y are offsets from the centre, so a position belongs to the cross when at least
        // one of them is 0.
        const int side = 2 * k.r + 1, x = i % side - k.r, y = i / side - k.r;
        if (x != 0 && y != 0) k.v[size_t(i)] = k.is16s ? 32767 : 255;
      }
  // The median of 25 samples is the 13th in order, so 13 zeros give 0 and 12 zeros give 255. The
  // pair catches a rank that is off by one in either direction.
  std::vector<int> v25(25);
  for (int i = 0; i < 25; ++i) v25[i] = i < 13 ? 0 : 255;
  cases.push_back({"13 of 0, 12 of 255", Square, 2, false, v25, 0});
  for (int i = 0; i < 25; ++i) v25[i] = i < 12 ? 0 : 255;
  cases.push_back({"12 of 0, 13 of 255", Square, 2, false, v25, 255});
  // 7 and 25 share no factor, so i * 7 mod 25 visits every value from 0 to 24 in mixed order;
  // taking away 12 puts the median at 0.
  for (int i = 0; i < 25; ++i) v25[i] = (i * 7) % 25 - 12;  // -12 .. 12 once each
  cases.push_back({"-12 .. 12", Square, 2, true, v25, 0});
  // The even indices 0 to 24 are 13 positions, so the maximum holds the majority by one.
  for (int i = 0; i < 25; ++i) v25[i] = i % 2 ? -32768 : 32767;
  cases.push_back({"13 of 32767, 12 of -32768", Square, 2, true, v25, 32767});
  for_each_target([&] {
    for (const Known& k : cases)
      for (auto edge : {GuardPage::Side::End, GuardPage::Side::Start})
        EXPECT_EQ(k.is16s ? one_window<Kvr16s>(k, edge) : one_window<Kvr8u>(k, edge), k.want) << k.what;
  });
}

// Windows of repeated values in the general kernels (3x5: 15 samples, rank 8).
TEST(FilterMedian, RepeatedValuesInTheGeneralKernels) {
  // Eight zeros reach rank 8 exactly and seven fall one short, so the result flips from 0 to 255
  // between the two rounds.
  for (int zeros : {8, 7}) {
    std::vector<Kvr8u> s8(15);
    std::vector<Kvr16s> s16(15);
    // 4 and 15 share no factor, so the step of 4 scatters the zeros over the window, while their
    // number stays exactly zeros.
    for (int i = 0; i < 15; ++i) s8[i] = (i * 4) % 15 < zeros ? 0 : 255, s16[i] = s8[i];
    Kvr8u d8 = 1;
    Kvr16s d16 = 1;
    // With the anchor at (0, 0) and a single output pixel, the window starts at the source pointer
    // and covers the 3x5 buffer exactly; no border is needed. The source steps are one window row,
    // 3 bytes here and 6 for 16s.
    EXPECT_EQ(kvriFilterMedian_8u_C1R(s8.data(), 3, &d8, 1, KvriSize{1, 1}, KvriSize{3, 5}, KvriPoint{0, 0}), kvrStatusOk);
    EXPECT_EQ(kvriFilterMedian_16s_C1R(s16.data(), 6, &d16, 2, KvriSize{1, 1}, KvriSize{3, 5}, KvriPoint{0, 0}), kvrStatusOk);
    EXPECT_EQ(d8, zeros == 8 ? 0 : 255);
    EXPECT_EQ(d16, zeros == 8 ? 0 : 255);
  }
}

// Anchor (0, 0) on a source one row and one pixel further on equals the centred anchor; the
// vertical C3 median equals three one-channel medians, one per channel.
TEST(FilterMedian, AnchorShiftAndVerticalChannels) {
  // Four spare samples on each side of a row and four rows above and below hold the widest reach
  // used here, 3 samples for the 7x1 mask.
  const int W = 21, H = 6, sw = W + 8;
  std::vector<Kvr8u> src(size_t(sw) * (H + 8));
  for (size_t i = 0; i < src.size(); ++i) src[i] = Kvr8u(spread<Kvr8u>(int(i), 1, 0));
  for (KvriSize m : {KvriSize{3, 3}, KvriSize{5, 5}, KvriSize{3, 5}, KvriSize{7, 1}}) {
    // a starts as 0 and b as 1, so two calls that wrote nothing could not compare equal.
    std::vector<Kvr8u> a(size_t(W) * H), b(a.size(), 1);
    const Kvr8u* s = src.data() + 4 * sw + 4;
    ASSERT_EQ(kvriFilterMedian_8u_C1R(s, sw, a.data(), W, KvriSize{W, H}, m, KvriPoint{m.width / 2, m.height / 2}), kvrStatusOk);
    // Moving the pointer back by half the mask cancels the change of anchor, so both calls see the
    // same windows. For 5x5 that is 2 rows of 29 plus 2, 60 samples back.
    ASSERT_EQ(kvriFilterMedian_8u_C1R(s - (m.height / 2) * sw - m.width / 2, sw, b.data(), W, KvriSize{W, H}, m, KvriPoint{0, 0}),
              kvrStatusOk);
    EXPECT_EQ(a, b) << m.width << "x" << m.height;
  }
  // Three channels of 5 pixels: 15 samples a row, each its own column.
  const int P = 5, ss = P * 3 + 6;
  // A row is 21 samples, the 5 pixels plus one spare pixel on each side, and there are two spare
  // rows above and below for the 1x5 mask. c1 keeps the same row length although one channel fills
  // just 7 samples of it.
  std::vector<Kvr16s> s3(size_t(ss) * (H + 4)), c1(size_t(ss) * (H + 4));
  for (size_t i = 0; i < s3.size(); ++i) s3[i] = spread<Kvr16s>(int(i), 2, 0);
  for (int code : {kvrMask1x3, kvrMask1x5}) {
    std::vector<Kvr16s> d3(size_t(P) * 3 * H), d1(size_t(P) * H), joined(d3.size());
    ASSERT_EQ(kvriFilterMedianVert_16s_C3R(s3.data() + 2 * ss + 3, ss * 2, d3.data(), P * 6, KvriSize{P, H}, code), kvrStatusOk);
    for (int c = 0; c < 3; ++c) {
      // Copies channel c into a plane of its own, spare pixels and rows included, so the
      // one-channel call finds the same neighbours as the three-channel call.
      for (int y = 0; y < H + 4; ++y)
        for (int x = 0; x < P + 2; ++x) c1[size_t(y) * ss + x] = s3[size_t(y) * ss + 3 * x + c];
      // Starts at row 2, pixel 1, the pixel where the three-channel call started; there it was 3
      // samples in, here it is 1.
      ASSERT_EQ(kvriFilterMedianVert_16s_C1R(c1.data() + 2 * ss + 1, ss * 2, d1.data(), P * 2, KvriSize{P, H}, code), kvrStatusOk);
      for (int y = 0; y < H; ++y)
        for (int x = 0; x < P; ++x) joined[size_t(y) * P * 3 + 3 * x + c] = d1[size_t(y) * P + x];
    }
    EXPECT_EQ(d3, joined) << "mask " << code;
  }
}

// ---- both flavours ----------------------------------------------------------------------------------------
// Every export on one image, hashed: the same bytes on i386 and x86_64, on every lane target.
uint64_t all_exports_hash();
TEST(FilterMedian, SameBytesOnBothFlavours) {
  // The constant depends on the generated samples, the image and ROI sizes, the order of the runs
  // and the initial destination value, so changing any of these in all_exports_hash() changes the
  // hash even when the filters are unaltered.
  for_each_target([] { EXPECT_EQ(all_exports_hash(), 0xe6a5ff82b4350468ull); });
}
uint64_t all_exports_hash() {
  // The spare border of 4 pixels is exactly the reach of the widest mask below, 9x3; a wider mask
  // would need a larger pad.
  const int W = 45, H = 13, pad = 4, sw = W + 2 * pad;
  Lcg g{41};
  // Sized for four channels. Runs with fewer channels read the front part of the same samples with
  // a shorter step.
  std::vector<Kvr8u> s8(size_t(sw) * 4 * (H + 2 * pad));
  std::vector<Kvr16s> s16(s8.size());
  for (size_t i = 0; i < s8.size(); ++i) {
    s8[i] = Kvr8u(g.next() >> 24);
    // The smallest value is planted on purpose, since it is where signed handling breaks first.
    // The second draw happens only when the first does not choose it, so the draw order is part of
    // the hashed result.
    s16[i] = (g.next() >> 29) == 0 ? Kvr16s(-32768) : Kvr16s(g.next() >> 16);
  }
  uint64_t h = 0;
  // The product is formed before the exclusive or, so each result's weight depends on its place in
  // the sequence and two swapped results change the hash.
  auto take = [&](const auto& d) { h = h * 1099511628211ull ^ fnv(d); };
  // Every run gets a fresh destination filled with 3. In the AC4 runs the alpha samples keep that
  // 3 and enter the hash, so an export that overwrote alpha would be noticed.
  auto run = [&](auto& s, auto call, int ch) {
    using T = std::decay_t<decltype(s[0])>;
    std::vector<T> d(size_t(W) * ch * H, T(3));
    const T* p = s.data() + size_t(pad) * sw * ch + size_t(pad) * ch;
    EXPECT_EQ(call(p, int(sw * ch * sizeof(T)), d.data(), int(W * ch * sizeof(T))), kvrStatusOk);
    take(d);
  };
  for (const auto& c : kFixed8u)
    for (const Code& k : codes(c.family))
      run(s8, [&](const Kvr8u* p, int ss, Kvr8u* d, int ds) { return c.fn(p, ss, d, ds, KvriSize{W, H}, k.code); }, c.ch);
  for (const auto& c : kFixed16s)
    for (const Code& k : codes(c.family))
      run(s16, [&](const Kvr16s* p, int ss, Kvr16s* d, int ds) { return c.fn(p, ss, d, ds, KvriSize{W, H}, k.code); }, c.ch);
  for (KvriSize m : {KvriSize{3, 3}, KvriSize{5, 5}, KvriSize{7, 7}, KvriSize{1, 7}, KvriSize{9, 3}}) {
    const KvriPoint a{m.width / 2, m.height / 2};
    for (const auto& c : kGeneral8u)
      run(s8, [&](const Kvr8u* p, int ss, Kvr8u* d, int ds) { return c.fn(p, ss, d, ds, KvriSize{W, H}, m, a); }, c.ch);
    for (const auto& c : kGeneral16s)
      run(s16, [&](const Kvr16s* p, int ss, Kvr16s* d, int ds) { return c.fn(p, ss, d, ds, KvriSize{W, H}, m, a); }, c.ch);
  }
  return h;
}

#ifdef KVR_HAVE_OPENCV
// OpenCV's medianBlur (replicated borders) on the pixels whose window lies inside the image:
// 8u with 3, 5 and 7 (the general kernel), 16s with 3 and 5 through the order-preserving map
// v ^ 0x8000 to 16u, one, three and four channels (colour channels compared).
void same_as_opencv() {
  const int W = 67, H = 29;
  Lcg g{5};
  for (int ch : {1, 3, 4}) {
    cv::Mat a8(H, W, CV_8UC(ch)), a16(H, W, CV_16UC(ch));
    for (int y = 0; y < H; ++y)
      for (int i = 0; i < W * ch; ++i) {
        a8.ptr<uint8_t>(y)[i] = uint8_t(g.next() >> 24);
        // Mixes in the ends of the 16u range; after the map below, 0 becomes -32768 and 65535
        // becomes 32767.
        a16.ptr<uint16_t>(y)[i] = (g.next() >> 30) == 0 ? uint16_t(g.next() >> 31 ? 0 : 65535) : uint16_t(g.next() >> 16);
      }
    cv::Mat s16(H, W, CV_16SC(ch));
    // Flipping the top bit shifts every value by 32768 without changing the order, so the median
    // of the mapped samples is the mapped median.
    for (int y = 0; y < H; ++y)
      for (int i = 0; i < W * ch; ++i) s16.ptr<int16_t>(y)[i] = int16_t(a16.ptr<uint16_t>(y)[i] ^ 0x8000);
    const General<Kvr8u> f8 = ch == 1 ? kvriFilterMedian_8u_C1R : ch == 3 ? kvriFilterMedian_8u_C3R : kvriFilterMedian_8u_AC4R;
    const General<Kvr16s> f16 = ch == 1 ? kvriFilterMedian_16s_C1R : ch == 3 ? kvriFilterMedian_16s_C3R : kvriFilterMedian_16s_AC4R;
    for (int k : {3, 5, 7}) {
      const int r = k / 2;
      // The exports read real source samples around the ROI while medianBlur invents them at the
      // image edge, so the outer r pixels are left out. For k = 5 the ROI is 63 x 25.
      const KvriSize roi{W - 2 * r, H - 2 * r};
      cv::Mat want;
      cv::medianBlur(a8, want, k);
      cv::Mat got(H, W, CV_8UC(ch), cv::Scalar::all(0));
      ASSERT_EQ(f8(a8.ptr<Kvr8u>(r) + r * ch, int(a8.step), got.ptr<Kvr8u>(r) + r * ch, int(got.step), roi, KvriSize{k, k}, KvriPoint{r, r}),
                kvrStatusOk);
      for (int y = r; y < H - r; ++y)
        for (int x = r; x < W - r; ++x)
          for (int c = 0; c < used(ch); ++c)
            ASSERT_EQ(got.ptr<uint8_t>(y)[x * ch + c], want.ptr<uint8_t>(y)[x * ch + c]) << "8u " << ch << " channels, " << k << "x" << k;
      // medianBlur takes 16-bit images with apertures 3 and 5 only, so there is nothing to compare
      // the 16s export with at 7.
      if (k == 7) continue;
      cv::medianBlur(a16, want, k);
      cv::Mat got16(H, W, CV_16SC(ch), cv::Scalar::all(0));
      ASSERT_EQ(f16(s16.ptr<Kvr16s>(r) + r * ch, int(s16.step), got16.ptr<Kvr16s>(r) + r * ch, int(got16.step), roi, KvriSize{k, k},
                    KvriPoint{r, r}),
                kvrStatusOk);
      // Applies the same bit flip to the signed result, which brings it back to the 16u range of
      // OpenCV's output. The fourth channel is skipped, because medianBlur filters it and the AC4
      // export does not.
      for (int y = r; y < H - r; ++y)
        for (int x = r; x < W - r; ++x)
          for (int c = 0; c < used(ch); ++c)
            ASSERT_EQ(uint16_t(got16.ptr<int16_t>(y)[x * ch + c]) ^ 0x8000, want.ptr<uint16_t>(y)[x * ch + c])
                << "16s " << ch << " channels, " << k << "x" << k;
    }
  }
}
TEST(FilterMedian, SameAsOpenCVInside) { for_each_target(same_as_opencv); }
#endif

}  // namespace
