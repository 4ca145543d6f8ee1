// tests/support/window_test.cpp: the guarded window sweep catches what it promises to: reads
// outside the footprint fault, writes outside the ROI and wrong values are reported.
#include "support/window.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {
using namespace kvrtest;

// A 3x3 maximum on one channel of 8u samples, written for this test, with optional faults:
// a read `over` pixels past the right end of window row `overDy` of the last pixel of a row,
// a read `under` pixels before the left end of the top window row, the corner (-1, -1) of a
// cross, and a write one pixel past the ROI.
struct Max3 {
  int over = 0, overDy = 1, under = 0;
  bool cross = false, corner = false, writePast = false;
  KvrStatus operator()(const Kvr8u* s, int ss, Kvr8u* d, int ds, KvriSize roi) const {
    const volatile Kvr8u* vs = s;  // the faulty reads must happen although they count for nothing
    auto at = [&](int x, int y) { return int(vs[ptrdiff_t(y) * ss + x]); };
    for (int y = 0; y < roi.height; ++y)
      for (int x = 0; x < roi.width; ++x) {
        int m = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx)
            if (!cross || dx == 0 || dy == 0) m = std::max(m, at(x + dx, y + dy));
        if (corner) m |= at(x - 1, y - 1) & 0;
        if (over && x == roi.width - 1) m |= at(x + 1 + over, y + overDy) & 0;
        if (under && x == 0) m |= at(x - 1 - under, y - 1) & 0;
        d[ptrdiff_t(y) * ds + x] = Kvr8u(m);
      }
    if (writePast) d[roi.width] = 0;
    return kvrStatusOk;
  }
};

Kvr8u fill(int x, int y, int c) { return Kvr8u(spread<Kvr8u>(x + 7, y + 3, c)); }
Kvr8u max3(const WindowSource<Kvr8u>& s, int x, int y, int c, bool cross) {
  int m = 0;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (!cross || dx == 0 || dy == 0) m = std::max<int>(m, s.at(x + dx, y + dy, c));
  return Kvr8u(m);
}

::testing::AssertionResult sweep(const Max3& f, const Footprint& fp, const Sweep& sw = Sweep{}) {
  return window_sweep<Kvr8u>(1, 1, fp, fill, f, [&](const WindowSource<Kvr8u>& s, int x, int y, int c) {
    return max3(s, x, y, c, f.cross);
  }, sw);
}

Sweep only(Placement p, int w = 6, int h = 3) {
  Sweep sw;
  sw.minWidth = sw.maxWidth = w;
  sw.minHeight = sw.maxHeight = h;
  sw.places = {p};
  return sw;
}

TEST(WindowSweep, PassesAFunctionThatKeepsToItsFootprint) {
  EXPECT_TRUE(sweep(Max3{}, Footprint::around(1, 1)));
  Max3 cross;
  cross.cross = true;
  EXPECT_TRUE(sweep(cross, Footprint::cross(1, 1)));
}

TEST(WindowSweep, ReportsWritesOutsideTheRoiAndWrongValues) {
  Max3 f;
  f.writePast = true;
  EXPECT_FALSE(sweep(f, Footprint::around(1, 1), only(Placement{})));
  // A cross that takes its corners into account uses noise bytes outside its footprint.
  EXPECT_FALSE(window_sweep<Kvr8u>(1, 1, Footprint::cross(1, 1), fill, Max3{},
                                   [&](const WindowSource<Kvr8u>& s, int x, int y, int c) { return max3(s, x, y, c, true); },
                                   only(Placement{Edge::End, 0, 8, false})));
}

using WindowSweepDeath = ::testing::Test;
TEST(WindowSweepDeath, ReadsOutsideTheFootprintFault) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Max3 over, under, corner, overMiddle;
  over.over = under.under = overMiddle.over = 1;
  overMiddle.overDy = 0;
  corner.cross = corner.corner = true;
  const Footprint sq = Footprint::around(1, 1);
  // Past the end of the last row; before the start of the first.
  EXPECT_DEATH((void)sweep(over, sq, only(Placement{Edge::End, 0, 0, false})), "");
  EXPECT_DEATH((void)sweep(under, sq, only(Placement{Edge::Start, 0, 0, false})), "");
  // Slack moves the region off the guard by that many bytes: a one-byte over-read then passes.
  EXPECT_TRUE(sweep(over, sq, only(Placement{Edge::End, 0, 2, false})));
  // One pixel past a middle row lands in the next row of a tight source, and faults only when
  // every row has a guard page of its own.
  EXPECT_TRUE(sweep(overMiddle, sq, only(Placement{Edge::End, 0, 0, false})));
  EXPECT_DEATH((void)sweep(overMiddle, sq, only(Placement{Edge::End, 0, 0, true})), "");
  // A cross reading the corner before row -1's first pixel.
  EXPECT_DEATH((void)sweep(corner, Footprint::cross(1, 1), only(Placement{Edge::Start, 0, 0, false})), "");
}

}  // namespace
