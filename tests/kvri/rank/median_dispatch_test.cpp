// tests/kvri/rank/median_dispatch_test.cpp: every fixed-mask median dispatcher, with its 3-tap
// code, its 5-tap code and a code it does not know (which runs the 5-tap kernel), over the
// guarded window sweep against the definition, on every lane target: the reads stay inside the
// window (no row beside a horizontal one, no column beside a vertical one, no corner of a
// cross), the writes inside the ROI, alpha untouched, the x87 registers free.
#include <gtest/gtest.h>

#include <vector>

#include "kvri/rank/median.h"
#include "kvri/rank/median_model.h"
#include "support/targets.h"

namespace {

using namespace kvrtest;
using kvr::Shape;

template <class T> struct Dispatcher {
  const char* name;
  kvr::MedianDispatcher<T> fn;
  int ch;        // samples a pixel of the image
  int times;     // the width passed: pixels times this (3 for three channels through the shared vertical one)
  Shape shape;
  int code3;     // the code that selects the 3-tap kernel
};
const Dispatcher<Kvr8u> k8u[] = {
    {"ownkvriFilterMedianHoriz_8u_C1R", kvr::ownkvriFilterMedianHoriz_8u_C1R, 1, 1, Shape::Horiz, kvrMask3x1},
    {"ownkvriFilterMedianHoriz_8u_C3R", kvr::ownkvriFilterMedianHoriz_8u_C3R, 3, 1, Shape::Horiz, kvrMask3x1},
    {"ownkvriFilterMedianHoriz_8u_C4R", kvr::ownkvriFilterMedianHoriz_8u_C4R, 4, 1, Shape::Horiz, kvrMask3x1},
    {"ownkvriFilterMedianVert_8u", kvr::ownkvriFilterMedianVert_8u, 1, 1, Shape::Vert, kvrMask1x3},
    {"ownkvriFilterMedianVert_8u (three channels)", kvr::ownkvriFilterMedianVert_8u, 3, 3, Shape::Vert, kvrMask1x3},
    {"ownkvriFilterMedianVert_8u_C4R", kvr::ownkvriFilterMedianVert_8u_C4R, 4, 1, Shape::Vert, kvrMask1x3},
    {"ownkvriFilterMedian_8u_C1R", kvr::ownkvriFilterMedian_8u_C1R, 1, 1, Shape::Square, kvrMask3x3},
    {"ownkvriFilterMedian_8u_C3R", kvr::ownkvriFilterMedian_8u_C3R, 3, 1, Shape::Square, kvrMask3x3},
    {"ownkvriFilterMedian_8u_C4R", kvr::ownkvriFilterMedian_8u_C4R, 4, 1, Shape::Square, kvrMask3x3},
    {"ownkvriFilterMedianCross_8u_C1R", kvr::ownkvriFilterMedianCross_8u_C1R, 1, 1, Shape::Cross, kvrMask3x3},
    {"ownkvriFilterMedianCross_8u_C3R", kvr::ownkvriFilterMedianCross_8u_C3R, 3, 1, Shape::Cross, kvrMask3x3},
    {"ownkvriFilterMedianCross_8u_C4R", kvr::ownkvriFilterMedianCross_8u_C4R, 4, 1, Shape::Cross, kvrMask3x3},
};
const Dispatcher<Kvr16s> k16s[] = {
    {"ownkvriFilterMedianHoriz_16s_C1R", kvr::ownkvriFilterMedianHoriz_16s_C1R, 1, 1, Shape::Horiz, kvrMask3x1},
    {"ownkvriFilterMedianHoriz_16s_C3R", kvr::ownkvriFilterMedianHoriz_16s_C3R, 3, 1, Shape::Horiz, kvrMask3x1},
    {"ownkvriFilterMedianHoriz_16s_C4R", kvr::ownkvriFilterMedianHoriz_16s_C4R, 4, 1, Shape::Horiz, kvrMask3x1},
    {"ownkvriFilterMedianVert_16s", kvr::ownkvriFilterMedianVert_16s, 1, 1, Shape::Vert, kvrMask1x3},
    {"ownkvriFilterMedianVert_16s (three channels)", kvr::ownkvriFilterMedianVert_16s, 3, 3, Shape::Vert, kvrMask1x3},
    {"ownkvriFilterMedianVert_16s_C4R", kvr::ownkvriFilterMedianVert_16s_C4R, 4, 1, Shape::Vert, kvrMask1x3},
    {"ownkvriFilterMedian_16s_C1R", kvr::ownkvriFilterMedian_16s_C1R, 1, 1, Shape::Square, kvrMask3x3},
    {"ownkvriFilterMedian_16s_C3R", kvr::ownkvriFilterMedian_16s_C3R, 3, 1, Shape::Square, kvrMask3x3},
    {"ownkvriFilterMedian_16s_C4R", kvr::ownkvriFilterMedian_16s_C4R, 4, 1, Shape::Square, kvrMask3x3},
    {"ownkvriFilterMedianCross_16s_C1R", kvr::ownkvriFilterMedianCross_16s_C1R, 1, 1, Shape::Cross, kvrMask3x3},
    {"ownkvriFilterMedianCross_16s_C3R", kvr::ownkvriFilterMedianCross_16s_C3R, 3, 1, Shape::Cross, kvrMask3x3},
    {"ownkvriFilterMedianCross_16s_C4R", kvr::ownkvriFilterMedianCross_16s_C4R, 4, 1, Shape::Cross, kvrMask3x3},
};

medtest::Window window(Shape s, int r) {
  return s == Shape::Horiz ? medtest::row(r) : s == Shape::Vert ? medtest::column(r) : s == Shape::Square ? medtest::square(r) : medtest::cross(r);
}

// Widths every pixel count up to 20, then around the block sizes of the wide lanes (32 bytes).
Sweep sizes(bool full) {
  Sweep sw;
  sw.widths = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 31, 32, 33, 47, 63, 64, 65, 97};
  if (!full) {
    sw.widths.resize(20);
    sw.maxHeight = 3;
    sw.places = flush_placements();
  }
  return sw;
}

template <class T, size_t K> void sweep_all(const Dispatcher<T> (&ds)[K]) {
  for_each_target([&] {
    for (const Dispatcher<T>& c : ds)
      for (int code : {c.code3, int(c.code3 == kvrMask3x1 ? kvrMask5x1 : c.code3 == kvrMask1x3 ? kvrMask1x5 : kvrMask5x5), 0}) {
        const medtest::Window w = window(c.shape, code == c.code3 ? 1 : 2);
        EXPECT_TRUE(window_sweep<T>(c.ch, c.ch == 4 ? 3 : c.ch, medtest::footprint(w), medtest::fill<T>,
                                    [&](const T* s, int ss, T* d, int ds_, KvriSize roi) {
                                      c.fn(s, ss, d, ds_, size_t(roi.width) * size_t(c.times), roi.height, code);
                                      return kvrStatusOk;
                                    },
                                    [&](const WindowSource<T>& src, int x, int y, int ch) { return medtest::middle(src, x, y, ch, w); },
                                    sizes(code != 0)))
            << c.name << " code " << code;
      }
  });
}
TEST(MedianDispatch, GuardedSweep8u) { sweep_all(k8u); }
TEST(MedianDispatch, GuardedSweep16s) { sweep_all(k16s); }

}  // namespace
