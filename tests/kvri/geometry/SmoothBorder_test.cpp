// tests/kvri/geometry/SmoothBorder_test.cpp: border smoothing on hand-worked edges: which pixel
// is blended with which, by what weights, the 8u half-up store, alpha, planes, the ROI.
#include <gtest/gtest.h>

#include <vector>

#include "kvri/geometry/quad.h"
#include "kvri/geometry/warp_support.h"
#include "support/fpu.h"

namespace {

using namespace kvrtest;

// One sloping edge, from (0, 8) up to (2, 0), crossing the rows at c = (8 - y) / 4; the other
// three sides are horizontal or vertical. Left of the edge (outside) holds 10, right 20.
const double kQuad[4][2] = {{2, 0}, {10, 0}, {10, 8}, {0, 8}};
void two_sides(WImage& im) {
  for (int y = 0; y < im.height(); ++y)
    for (int x = 0; x < im.width(); ++x)
      for (int c = 0; c < im.samples(); ++c) {
        const int v = (4 * x < 8 - y ? 10 : 20) + c;  // each sample its own value
        if (im.lay().bytes == 1) *im.at(x, y, c) = uint8_t(v);
        else {
          const float f = float(v);
          std::memcpy(im.at(x, y, c), &f, 4);
        }
      }
}

TEST(SmoothBorder, OutsidePixelTakesItsShare) {
  // Rows 1..3 and 5..7 cross between pixels; rows 0, 4, 8 pass through centres.
  struct Blend { int x, y; double outside; };  // the outside share of the blended pixel
  const Blend blends[] = {{1, 1, 0.75}, {1, 2, 0.5}, {1, 3, 0.25}, {0, 5, 0.75}, {0, 6, 0.5}, {0, 7, 0.25}};
  for (const Lay& l : kLays)
    for (unsigned cw : {kCwDefault, kCwChop, kCwDown}) {
      WImage im(l, 13, 10);
      two_sides(im);
      WImage want(l, 13, 10);
      two_sides(want);
      {
        WithCw w(cw);
        kvr::ownpi_SmoothBorder(im.arg(), im.step(), l.code, kQuad, 0, 0, 12, 9, 1);
      }
      for (const Blend& b : blends)
        for (int c = 0; c < im.samples(); ++c) {  // every sample, AC4 alpha included
          const double v = (10 + c) * b.outside + (20 + c) * (1 - b.outside);
          if (l.bytes == 1) *want.at(b.x, b.y, c) = uint8_t(v + 0.5);  // 17.5 -> 18 under every mode
          else {
            const float f = float(v);
            std::memcpy(want.at(b.x, b.y, c), &f, 4);
          }
        }
      EXPECT_EQ(im.snapshot(), want.snapshot()) << l.name << " cw " << std::hex << cw;
    }
  // The worked value: outside 10 at distance 0.25, inside 20: 17.5, stored as 18.
  WImage im(kLays[0], 13, 10);
  two_sides(im);
  kvr::ownpi_SmoothBorder(im.arg(), im.step(), 0, kQuad, 0, 0, 12, 9, 1);
  EXPECT_EQ(im.get8(1, 3, 0), 18);
}

TEST(SmoothBorder, WrongOrientationBlendsTheInsidePixel) {
  WImage im(kLays[0], 13, 10);
  two_sides(im);
  kvr::ownpi_SmoothBorder(im.arg(), im.step(), 0, kQuad, 0, 0, 12, 9, 0);
  EXPECT_EQ(im.get8(2, 1, 0), 13);  // 20 * 0.25 + 10 * 0.75 = 12.5, half up
  EXPECT_EQ(im.get8(1, 1, 0), 10);
}

// An edge at exactly 45 degrees is walked by columns: pixel (x, x) takes its share of the pixel
// below it, not of the pixel to its left.
TEST(SmoothBorder, FortyFiveDegreesWalksColumns) {
  const double q[4][2] = {{0, 0.5}, {8, 8.5}, {4, 8.5}, {0, 8.5}};
  WImage im(kLays[0], 10, 10);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) *im.at(x, y, 0) = uint8_t(10 * y + x);
  kvr::ownpi_SmoothBorder(im.arg(), im.step(), 0, q, 0, 0, 9, 9, 1);
  for (int x = 0; x <= 8; ++x) EXPECT_EQ(im.get8(x, x, 0), int((11 * x + 11 * x + 10 + 1) / 2)) << x;
}

TEST(SmoothBorder, NothingForAxisParallelOrMissingQuadrangles) {
  const double rect[4][2] = {{1.5, 2.5}, {9.5, 2.5}, {9.5, 7.5}, {1.5, 7.5}};
  const double away[4][2] = {{30, 30}, {40, 31}, {41, 40}, {31, 39}};
  const double thin[4][2] = {{12, -3}, {14, -3}, {16, 2}, {12.0, 2}};  // clips to a segment on x = 12
  for (const auto* q : {&rect, &away, &thin}) {
    WImage im(kLays[0], 13, 10);
    two_sides(im);
    const std::vector<uint8_t> before = im.snapshot();
    kvr::ownpi_SmoothBorder(im.arg(), im.step(), 0, *q, 0, 0, 12, 9, 1);
    EXPECT_EQ(im.snapshot(), before);
  }
}

// A quadrangle reaching past the ROI: only the parts of its edges inside the ROI are smoothed,
// the sides laid on the ROI border are not, and no pixel outside the ROI changes.
TEST(SmoothBorder, StaysInsideTheRoi) {
  const double q[4][2] = {{-3, -6}, {18, -2}, {26, 30}, {-9, 20}};
  WImage im(kLays[0], 30, 30);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x) *im.at(x, y, 0) = uint8_t(3 * x + 5 * y);
  const std::vector<uint8_t> before = im.snapshot();
  kvr::ownpi_SmoothBorder(im.arg(), im.step(), 0, q, 4, 3, 21, 19, 1);
  const std::vector<char> m = im.changed(before);
  int inside = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x)
      if (m[y * 30 + x]) {
        EXPECT_TRUE(x >= 4 && x <= 21 && y >= 3 && y <= 19) << x << "," << y;
        ++inside;
      }
  EXPECT_GT(inside, 5);  // the edge from (18, -2) to (26, 30) crosses the ROI
}

TEST(SmoothPel, HalfRoundsUpAndFloatsRoundOnce) {
  WImage im(kLays[0], 2, 1);
  *im.at(0, 0, 0) = 10, *im.at(1, 0, 0) = 11;
  kvr::ownpi_SmoothPel(im.arg(), im.step(), 0, 0, 0, 1, 0, 0.5, 0.5);
  EXPECT_EQ(im.get8(0, 0, 0), 11);  // 10.5 -> 11
  WImage f(kLays[4], 2, 1);
  const float a = 1, b = 2;
  std::memcpy(f.at(0, 0, 0), &a, 4), std::memcpy(f.at(1, 0, 0), &b, 4);
  const double wA = 1.0 / 3, wB = 2.0 / 3;
  kvr::ownpi_SmoothPel(f.arg(), f.step(), 4, 0, 0, 1, 0, wA, wB);
  EXPECT_EQ(f.getf(0, 0, 0), float((long double)wA * 1 + (long double)wB * 2));
}

}  // namespace
