// bench/kvri/stats/compare.cpp: masks of comparisons, comparison within a tolerance and counting in
// a range at 1920x1080 against cv::compare, cv::absdiff + cv::compare and cv::inRange +
// cv::countNonZero on one thread.
#include <opencv2/core.hpp>

#include "kvri/pair.h"

namespace {
using namespace kvrbench;

// `T` and `type` are given separately and must describe the same element, such as Kvr16s with
// CV_16SC1: the pixel pointers are plain casts that check nothing.
template <class T> void compare_pair(benchmark::State& s, int type, KvrStatus (*fn)(const T*, int, const T*, int, Kvr8u*, int, KvriSize, KvrCompareOp)) {
  // The seeds shift `b` one above `a` (0 to 199 against 1 to 200), so "less" holds for about half
  // the pixels in no regular pattern. `d` takes one mask byte per pixel whatever the source type.
  cv::Mat a = image(type, 0), b = image(type, 1), d(kH, kW, CV_8UC1);
  // The byte count covers one source image, although both are read.
  run_pair(s, a.total() * a.elemSize(),
           [&] { fn(cpx<T>(a), step(a), cpx<T>(b), step(b), px<Kvr8u>(d), step(d), full_hd(), kvrCompareLess); },
           [&] { cv::compare(a, b, d, cv::CMP_LT); });
}
void Compare_8u_C1R(benchmark::State& s) { compare_pair<Kvr8u>(s, CV_8UC1, kvriCompare_8u_C1R); }
void Compare_16s_C1R(benchmark::State& s) { compare_pair<Kvr16s>(s, CV_16SC1, kvriCompare_16s_C1R); }
void Compare_32f_C1R(benchmark::State& s) { compare_pair<Kvr32f>(s, CV_32FC1, kvriCompare_32f_C1R); }

template <class T> void comparec_pair(benchmark::State& s, int type, KvrStatus (*fn)(const T*, int, T, Kvr8u*, int, KvriSize, KvrCompareOp)) {
  cv::Mat a = image(type, 0), d(kH, kW, CV_8UC1);
  // 100 is exact in all three element types, so converting it to double for cv::compare leaves the
  // comparison unchanged.
  const T v = T(100);
  run_pair(s, a.total() * a.elemSize(),
           [&] { fn(cpx<T>(a), step(a), v, px<Kvr8u>(d), step(d), full_hd(), kvrCompareGreater); },
           [&] { cv::compare(a, double(v), d, cv::CMP_GT); });
}
void CompareC_8u_C1R(benchmark::State& s) { comparec_pair<Kvr8u>(s, CV_8UC1, kvriCompareC_8u_C1R); }
void CompareC_16s_C1R(benchmark::State& s) { comparec_pair<Kvr16s>(s, CV_16SC1, kvriCompareC_16s_C1R); }
void CompareC_32f_C1R(benchmark::State& s) { comparec_pair<Kvr32f>(s, CV_32FC1, kvriCompareC_32f_C1R); }

void CompareEqualEps_32f_C1R(benchmark::State& s) {
  // `t` holds the peer's absolute differences; creating it here spares cv::absdiff the allocation.
  cv::Mat a = image(CV_32FC1, 0), b = image(CV_32FC1, 1), d(kH, kW, CV_8UC1), t(kH, kW, CV_32FC1);
  // kvr makes one call where the peer makes two passes through a 32f intermediate. The peer's test
  // is inclusive: 120 against 70 differs by exactly 50 and is set in the mask.
  run_pair(s, a.total() * a.elemSize(),
           [&] { kvriCompareEqualEps_32f_C1R(cpx<Kvr32f>(a), step(a), cpx<Kvr32f>(b), step(b), px<Kvr8u>(d), step(d), full_hd(), 50.0f); },
           [&] {
             cv::absdiff(a, b, t);
             cv::compare(t, 50.0, d, cv::CMP_LE);
           });
}

// The peer counts one mask of all channels; kvr counts each channel on its own.
void CountInRange_8u_C1R(benchmark::State& s) {
  cv::Mat a = image(CV_8UC1, 0), m(kH, kW, CV_8UC1);
  int n = 0;
  // Both bounds of cv::inRange are inclusive, so 50 to 150 accepts 101 of the 200 possible values,
  // a little over half the image.
  run_pair(s, a.total() * a.elemSize(),
           [&] { kvriCountInRange_8u_C1R(cpx<Kvr8u>(a), step(a), full_hd(), &n, 50, 150); },
           [&] {
             cv::inRange(a, cv::Scalar(50), cv::Scalar(150), m);
             n = cv::countNonZero(m);
           });
  // Uses the count after the runs so that the compiler cannot treat it as dead.
  benchmark::DoNotOptimize(n);
}
void CountInRange_8u_C3R(benchmark::State& s) {
  cv::Mat a = image(CV_8UC3, 0), m(kH, kW, CV_8UC1);
  // kvr fills all three counts, the peer only the first. A pixel of (100, 200, 100) adds to kvr's
  // channels 0 and 2 but not to the peer's count, because 200 is above the second channel's 160.
  int n[3] = {0, 0, 0};
  const Kvr8u lo[3] = {50, 60, 70}, hi[3] = {150, 160, 170};
  run_pair(s, a.total() * a.elemSize(),
           [&] { kvriCountInRange_8u_C3R(cpx<Kvr8u>(a), step(a), full_hd(), n, lo, hi); },
           [&] {
             cv::inRange(a, cv::Scalar(50, 60, 70), cv::Scalar(150, 160, 170), m);
             n[0] = cv::countNonZero(m);
           });
  benchmark::DoNotOptimize(n[0]);
}

BENCHMARK(Compare_8u_C1R)->UseManualTime();
BENCHMARK(Compare_16s_C1R)->UseManualTime();
BENCHMARK(Compare_32f_C1R)->UseManualTime();
BENCHMARK(CompareC_8u_C1R)->UseManualTime();
BENCHMARK(CompareC_16s_C1R)->UseManualTime();
BENCHMARK(CompareC_32f_C1R)->UseManualTime();
BENCHMARK(CompareEqualEps_32f_C1R)->UseManualTime();
BENCHMARK(CountInRange_8u_C1R)->UseManualTime();
BENCHMARK(CountInRange_8u_C3R)->UseManualTime();
}  // namespace
