// bench/kvri/geometry/resize.cpp: kvriResize_* at 1920x1080 (factors 2 and 0.5; nearest,
// linear, cubic) against cv::resize with the same interpolation.
#include <opencv2/imgproc.hpp>

#include "kvri/pair.h"

namespace {
using namespace kvrbench;

// Times kvri resizing against cv::resize for three interpolations and two factors. args registers
// the six combinations, and resize_vs_cv reads them back as an index into the two tables and a
// choice of factor. The tables must keep the same order, or the two sides would run different
// interpolations.
const int kInter[3] = {kvrInterNearest, kvrInterLinear, kvrInterCubic};
const int kCvInter[3] = {cv::INTER_NEAREST, cv::INTER_LINEAR, cv::INTER_CUBIC};

template <class T, class Fn> void resize_vs_cv(benchmark::State& s, int type, Fn fn) {
  const int method = int(s.range(0));
  const double f = s.range(1) == 0 ? 2.0 : 0.5;
  const cv::Mat a = image(type, 0);
  // Factor 2 gives 2160 rows by 3840 columns, factor 0.5 gives 540 by 960.
  cv::Mat b(int(kH * f), int(kW * f), type), c(b.rows, b.cols, type);
  const KvriRect roi{0, 0, kW, kH};
  const KvriSize dst{b.cols, b.rows};
  // The byte count is that of the source, so it is the same for both factors.
  run_pair(s, a.total() * a.elemSize(),
           [&] { fn(cpx<T>(a), full_hd(), step(a), roi, px<T>(b), step(b), dst, f, f, kInter[method]); },
           [&] { cv::resize(a, c, c.size(), 0, 0, kCvInter[method]); });
}
void Resize_8u_C1R(benchmark::State& s) { resize_vs_cv<Kvr8u>(s, CV_8UC1, kvriResize_8u_C1R); }
void Resize_8u_C3R(benchmark::State& s) { resize_vs_cv<Kvr8u>(s, CV_8UC3, kvriResize_8u_C3R); }
void Resize_32f_C1R(benchmark::State& s) { resize_vs_cv<Kvr32f>(s, CV_32FC1, kvriResize_32f_C1R); }

// Arguments: method (0 nearest, 1 linear, 2 cubic), factor (0: 2, 1: 0.5).
void args(benchmark::internal::Benchmark* b) {
  for (int m = 0; m < 3; ++m)
    for (int f = 0; f < 2; ++f) b->Args({m, f});
  b->ArgNames({"method", "half"})->UseManualTime();
}
BENCHMARK(Resize_8u_C1R)->Apply(args);
BENCHMARK(Resize_8u_C3R)->Apply(args);
BENCHMARK(Resize_32f_C1R)->Apply(args);
}  // namespace
