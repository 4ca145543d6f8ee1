// bench/kvri/geometry/mirror_rotate.cpp: kvriMirror_* against cv::flip and the exact
// kvriRotate_* (90, 180) against cv::rotate at 1920x1080, with memcpy of the same bytes as the
// bound of a copy.
#include <array>
#include <cstring>
#include <opencv2/core.hpp>

#include "kvri/pair.h"

namespace {
using namespace kvrbench;

// Times mirroring and exact rotation against OpenCV, with a plain memcpy as a third measurement.
// Each registered function picks a pixel type and passes its kvri function to one of two
// templates, which prepare the images and give run_vs one kvri call and two peers. The benchmark
// argument selects the axis or the angle. This table turns axis 0, 1, 2 into the cv::flip codes
// for upside down, left to right, and both.
const int kCvFlip[3] = {0, 1, -1};

template <class T, class Fn> void mirror_vs_cv(benchmark::State& s, int type, Fn fn) {
  const int axis = int(s.range(0));
  const cv::Mat a = image(type, 0);
  cv::Mat b(kH, kW, type), c(kH, kW, type), m(kH, kW, type);
  const size_t bytes = a.total() * a.elemSize();
  run_vs<2>(s, bytes, 1, std::array<const char*, 2>{"cv", "memcpy"},
            [&] { fn(cpx<T>(a), step(a), px<T>(b), step(b), full_hd(), axis); },
            [&] { cv::flip(a, c, kCvFlip[axis]); }, [&] { std::memcpy(m.data, a.data, bytes); });
}
void Mirror_8u_C1R(benchmark::State& s) { mirror_vs_cv<Kvr8u>(s, CV_8UC1, kvriMirror_8u_C1R); }
void Mirror_8u_C3R(benchmark::State& s) { mirror_vs_cv<Kvr8u>(s, CV_8UC3, kvriMirror_8u_C3R); }
void Mirror_16u_C1R(benchmark::State& s) { mirror_vs_cv<Kvr16u>(s, CV_16UC1, kvriMirror_16u_C1R); }
void Mirror_32s_C1R(benchmark::State& s) { mirror_vs_cv<Kvr32s>(s, CV_32SC1, kvriMirror_32s_C1R); }
void Mirror_8u_AC4R(benchmark::State& s) { mirror_vs_cv<Kvr8u>(s, CV_8UC4, kvriMirror_8u_AC4R); }
// DenseRange includes both ends, so axes 0, 1 and 2 run; a larger end would index past kCvFlip.
BENCHMARK(Mirror_8u_C1R)->DenseRange(0, 2)->ArgName("axis")->UseManualTime();
BENCHMARK(Mirror_8u_C3R)->DenseRange(0, 2)->ArgName("axis")->UseManualTime();
BENCHMARK(Mirror_16u_C1R)->DenseRange(0, 2)->ArgName("axis")->UseManualTime();
BENCHMARK(Mirror_32s_C1R)->DenseRange(0, 2)->ArgName("axis")->UseManualTime();
BENCHMARK(Mirror_8u_AC4R)->DenseRange(0, 2)->ArgName("axis")->UseManualTime();

// Arguments: 90 (counter-clockwise: shifts 0, W - 1) or 180 (shifts W - 1, H - 1).
template <class T, class Fn> void rotate_vs_cv(benchmark::State& s, int type, Fn fn) {
  const bool quarter = s.range(0) == 90;
  const cv::Mat a = image(type, 0);
  // A quarter turn swaps the sides, so the destination has kW rows and kH columns. The byte total
  // is the same in both shapes, which lets the memcpy fill m either way.
  cv::Mat b = quarter ? cv::Mat(kW, kH, type) : cv::Mat(kH, kW, type), c = b.clone(), m = b.clone();
  const size_t bytes = a.total() * a.elemSize();
  const KvriRect roi{0, 0, kW, kH}, dst{0, 0, b.cols, b.rows};
  // The shifts bring the turned image back to non-negative coordinates. At 90 degrees the source
  // corner (0, 0) lands on (0, 1919), the bottom left; at 180 it lands on (1919, 1079).
  const double angle = quarter ? 90 : 180, xs = quarter ? 0 : kW - 1, ys = quarter ? kW - 1 : kH - 1;
  run_vs<2>(s, bytes, 1, std::array<const char*, 2>{"cv", "memcpy"},
            [&] { fn(cpx<T>(a), full_hd(), step(a), roi, px<T>(b), step(b), dst, angle, xs, ys, kvrInterNearest); },
            [&] { cv::rotate(a, c, quarter ? cv::ROTATE_90_COUNTERCLOCKWISE : cv::ROTATE_180); },
            [&] { std::memcpy(m.data, a.data, bytes); });
}
void Rotate_8u_C1R(benchmark::State& s) { rotate_vs_cv<Kvr8u>(s, CV_8UC1, kvriRotate_8u_C1R); }
void Rotate_8u_C3R(benchmark::State& s) { rotate_vs_cv<Kvr8u>(s, CV_8UC3, kvriRotate_8u_C3R); }
void Rotate_32f_C1R(benchmark::State& s) { rotate_vs_cv<Kvr32f>(s, CV_32FC1, kvriRotate_32f_C1R); }
BENCHMARK(Rotate_8u_C1R)->Arg(90)->Arg(180)->ArgName("angle")->UseManualTime();
BENCHMARK(Rotate_8u_C3R)->Arg(90)->Arg(180)->ArgName("angle")->UseManualTime();
BENCHMARK(Rotate_32f_C1R)->Arg(90)->Arg(180)->ArgName("angle")->UseManualTime();
}  // namespace
