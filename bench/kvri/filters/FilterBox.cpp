// bench/kvri/filters/FilterBox.cpp: kvriFilterBox_* beside cv::boxFilter (normalised, one
// thread) on the interior of a source that holds every pixel the windows reach.
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include "harness.h"
#include "kvri.h"
#include "kvri/pair.h"

namespace {

using kvrbench::kH;
using kvrbench::kW;

// Times a kvri box filter against cv::boxFilter for square windows of side 3, 5 and 15. Each
// registered function fixes the pixel type, the channel count and the kvri function; box then
// builds the image and hands run_vs the kvri call and one peer. Both sides read the same interior
// ROI but write to separate destinations, so neither overwrites the other's result.
template <class T, class Fn> void box(benchmark::State& state, int depth, int ch, Fn fn) {
  const int n = int(state.range(0));
  cv::Mat all(kH + n - 1, kW + n - 1, CV_MAKETYPE(depth, ch));
  cv::randu(all, cv::Scalar::all(depth == CV_16S ? -20000 : 0), cv::Scalar::all(depth == CV_16S ? 20000 : 255));
  // For n = 5 the ROI starts at 2 and its last column is kW + 1, so windows reach kW + 3, the last
  // column of all.
  cv::Mat roi = all(cv::Rect(n / 2, n / 2, kW, kH)), dst(kH, kW, CV_MAKETYPE(depth, ch)), cd;
  kvrbench::run_vs<1>(
      state, size_t(kW) * kH * ch * sizeof(T), 1, {"cv"},
      [&] {
        fn(reinterpret_cast<const T*>(roi.data), int(roi.step[0]), reinterpret_cast<T*>(dst.data), int(dst.step[0]),
           KvriSize{kW, kH}, KvriSize{n, n}, KvriPoint{n / 2, n / 2});
      },
      [&] { cv::boxFilter(roi, cd, -1, cv::Size(n, n), cv::Point(-1, -1), true, cv::BORDER_REPLICATE); });
}
void BM_FilterBox_8u_C1R(benchmark::State& s) { box<Kvr8u>(s, CV_8U, 1, kvriFilterBox_8u_C1R); }
void BM_FilterBox_8u_C3R(benchmark::State& s) { box<Kvr8u>(s, CV_8U, 3, kvriFilterBox_8u_C3R); }
void BM_FilterBox_16s_C1R(benchmark::State& s) { box<Kvr16s>(s, CV_16S, 1, kvriFilterBox_16s_C1R); }
void BM_FilterBox_32f_C1R(benchmark::State& s) { box<Kvr32f>(s, CV_32F, 1, kvriFilterBox_32f_C1R); }
BENCHMARK(BM_FilterBox_8u_C1R)->Arg(3)->Arg(5)->Arg(15)->UseManualTime();
BENCHMARK(BM_FilterBox_8u_C3R)->Arg(3)->Arg(5)->Arg(15)->UseManualTime();
BENCHMARK(BM_FilterBox_16s_C1R)->Arg(3)->Arg(5)->Arg(15)->UseManualTime();
BENCHMARK(BM_FilterBox_32f_C1R)->Arg(3)->Arg(5)->Arg(15)->UseManualTime();

}  // namespace
