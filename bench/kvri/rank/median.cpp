// bench/kvri/rank/median.cpp: the medians on the interior of a 1920x1080 image (the ROI whose
// windows stay inside it). The square ones against cv::medianBlur on the whole image (one
// thread): 3x3 and 5x5 for 8u in one, three and four channels (AC4 against all four), 16s
// against the 16u image medianBlur takes, and the general 7x7 mask (the 8u histogram walk).
// Every fixed mask (horizontal, vertical, cross and square, which OpenCV lacks but the last)
// against memcpy of the image's bytes and against the scalar reference kernel, for 8u C1, 8u C3
// and 16s C1: the 3-tap ones should run near memory speed, and the costs should order as
// 1-D 3-tap < cross 5 < square 9 ~ cross 9 < square 25.
#include <opencv2/imgproc.hpp>

#include <cstring>

#include "kvri/pair.h"
#include "kvri/rank/median.h"

namespace {
using namespace kvrbench;

using Med8u = KvrStatus (*)(const Kvr8u*, int, Kvr8u*, int, KvriSize, KvriSize, KvriPoint);
using Med16s = KvrStatus (*)(const Kvr16s*, int, Kvr16s*, int, KvriSize, KvriSize, KvriPoint);

template <class T, class F> void square(benchmark::State& s, int cvType, int k, F f) {
  cv::Mat a = image(cvType, 0), b = image(cvType, 1);
  const int r = k / 2, ch = a.channels();
  const KvriSize roi{kW - 2 * r, kH - 2 * r};
  const size_t offset = size_t(r) * a.step[0] + size_t(r) * ch * sizeof(T);
  run_pair(s, a.total() * a.elemSize(), [&] {
    f(reinterpret_cast<const T*>(a.data + offset), step(a), reinterpret_cast<T*>(b.data + offset), step(b), roi, KvriSize{k, k},
      KvriPoint{r, r});
  }, [&] { cv::medianBlur(a, b, k); });
}

void Median_3x3_8u_C1R(benchmark::State& s) { square<Kvr8u>(s, CV_8UC1, 3, kvriFilterMedian_8u_C1R); }
void Median_3x3_8u_C3R(benchmark::State& s) { square<Kvr8u>(s, CV_8UC3, 3, kvriFilterMedian_8u_C3R); }
void Median_3x3_8u_AC4R(benchmark::State& s) { square<Kvr8u>(s, CV_8UC4, 3, kvriFilterMedian_8u_AC4R); }
void Median_5x5_8u_C1R(benchmark::State& s) { square<Kvr8u>(s, CV_8UC1, 5, kvriFilterMedian_8u_C1R); }
void Median_5x5_8u_C3R(benchmark::State& s) { square<Kvr8u>(s, CV_8UC3, 5, kvriFilterMedian_8u_C3R); }
void Median_5x5_8u_AC4R(benchmark::State& s) { square<Kvr8u>(s, CV_8UC4, 5, kvriFilterMedian_8u_AC4R); }
// 16s: kvr filters the signed image, OpenCV the same samples as 16u (v ^ 0x8000 keeps order).
void Median_3x3_16s_C1R(benchmark::State& s) { square<Kvr16s>(s, CV_16UC1, 3, kvriFilterMedian_16s_C1R); }
void Median_5x5_16s_C1R(benchmark::State& s) { square<Kvr16s>(s, CV_16UC1, 5, kvriFilterMedian_16s_C1R); }
void Median_7x7_8u_C1R(benchmark::State& s) { square<Kvr8u>(s, CV_8UC1, 7, kvriFilterMedian_8u_C1R); }

// Fixed masks through their dispatchers, beside memcpy and the reference kernel (which sorts
// every window: a fixed count of rounds keeps its runs short).
template <class T, int Ch, kvr::Shape S, int R>
void fixed(benchmark::State& s, int cvType, kvr::MedianDispatcher<T> disp, int code) {
  cv::Mat a = image(cvType, 0), b = image(cvType, 1);
  const KvriSize roi{kW - 4, kH - 4};
  const size_t offset = 2 * a.step[0] + 2 * Ch * sizeof(T);
  const T* src = reinterpret_cast<const T*>(a.data + offset);
  T* dst = reinterpret_cast<T*>(b.data + offset);
  const size_t width = size_t(roi.width) * (S == kvr::Shape::Vert && Ch == 3 ? 3 : 1);
  const size_t bytes = a.total() * a.elemSize();
  run_vs<2>(s, bytes, 1, {"memcpy", "ref"}, [&] { disp(src, step(a), dst, step(b), width, roi.height, code); },
            [&] { std::memcpy(b.data, a.data, bytes); },
            [&] { kvr::median_ref<T, (S == kvr::Shape::Vert && Ch == 3 ? 1 : Ch), S, R>(src, step(a), dst, step(b), width, roi.height); });
}
#define KVR_FIXED_MEDIAN(name, T, ch, S, r, cvType, disp, code) \
  void name(benchmark::State& s) { fixed<T, ch, kvr::Shape::S, r>(s, cvType, disp, code); } \
  BENCHMARK(name)->UseManualTime()->Iterations(20);
KVR_FIXED_MEDIAN(MedianLine_Horiz3x1_8u_C1R, Kvr8u, 1, Horiz, 1, CV_8UC1, kvr::ownkvriFilterMedianHoriz_8u_C1R, kvrMask3x1)
KVR_FIXED_MEDIAN(MedianLine_Horiz5x1_8u_C1R, Kvr8u, 1, Horiz, 2, CV_8UC1, kvr::ownkvriFilterMedianHoriz_8u_C1R, kvrMask5x1)
KVR_FIXED_MEDIAN(MedianLine_Vert1x3_8u_C1R, Kvr8u, 1, Vert, 1, CV_8UC1, kvr::ownkvriFilterMedianVert_8u, kvrMask1x3)
KVR_FIXED_MEDIAN(MedianLine_Vert1x5_8u_C1R, Kvr8u, 1, Vert, 2, CV_8UC1, kvr::ownkvriFilterMedianVert_8u, kvrMask1x5)
KVR_FIXED_MEDIAN(MedianLine_Cross3x3_8u_C1R, Kvr8u, 1, Cross, 1, CV_8UC1, kvr::ownkvriFilterMedianCross_8u_C1R, kvrMask3x3)
KVR_FIXED_MEDIAN(MedianLine_Cross5x5_8u_C1R, Kvr8u, 1, Cross, 2, CV_8UC1, kvr::ownkvriFilterMedianCross_8u_C1R, kvrMask5x5)
KVR_FIXED_MEDIAN(MedianLine_Square3x3_8u_C1R, Kvr8u, 1, Square, 1, CV_8UC1, kvr::ownkvriFilterMedian_8u_C1R, kvrMask3x3)
KVR_FIXED_MEDIAN(MedianLine_Square5x5_8u_C1R, Kvr8u, 1, Square, 2, CV_8UC1, kvr::ownkvriFilterMedian_8u_C1R, kvrMask5x5)
KVR_FIXED_MEDIAN(MedianLine_Horiz3x1_8u_C3R, Kvr8u, 3, Horiz, 1, CV_8UC3, kvr::ownkvriFilterMedianHoriz_8u_C3R, kvrMask3x1)
KVR_FIXED_MEDIAN(MedianLine_Horiz5x1_8u_C3R, Kvr8u, 3, Horiz, 2, CV_8UC3, kvr::ownkvriFilterMedianHoriz_8u_C3R, kvrMask5x1)
KVR_FIXED_MEDIAN(MedianLine_Vert1x3_8u_C3R, Kvr8u, 3, Vert, 1, CV_8UC3, kvr::ownkvriFilterMedianVert_8u, kvrMask1x3)
KVR_FIXED_MEDIAN(MedianLine_Vert1x5_8u_C3R, Kvr8u, 3, Vert, 2, CV_8UC3, kvr::ownkvriFilterMedianVert_8u, kvrMask1x5)
KVR_FIXED_MEDIAN(MedianLine_Cross3x3_8u_C3R, Kvr8u, 3, Cross, 1, CV_8UC3, kvr::ownkvriFilterMedianCross_8u_C3R, kvrMask3x3)
KVR_FIXED_MEDIAN(MedianLine_Cross5x5_8u_C3R, Kvr8u, 3, Cross, 2, CV_8UC3, kvr::ownkvriFilterMedianCross_8u_C3R, kvrMask5x5)
KVR_FIXED_MEDIAN(MedianLine_Square3x3_8u_C3R, Kvr8u, 3, Square, 1, CV_8UC3, kvr::ownkvriFilterMedian_8u_C3R, kvrMask3x3)
KVR_FIXED_MEDIAN(MedianLine_Square5x5_8u_C3R, Kvr8u, 3, Square, 2, CV_8UC3, kvr::ownkvriFilterMedian_8u_C3R, kvrMask5x5)
KVR_FIXED_MEDIAN(MedianLine_Horiz3x1_16s_C1R, Kvr16s, 1, Horiz, 1, CV_16UC1, kvr::ownkvriFilterMedianHoriz_16s_C1R, kvrMask3x1)
KVR_FIXED_MEDIAN(MedianLine_Horiz5x1_16s_C1R, Kvr16s, 1, Horiz, 2, CV_16UC1, kvr::ownkvriFilterMedianHoriz_16s_C1R, kvrMask5x1)
KVR_FIXED_MEDIAN(MedianLine_Vert1x3_16s_C1R, Kvr16s, 1, Vert, 1, CV_16UC1, kvr::ownkvriFilterMedianVert_16s, kvrMask1x3)
KVR_FIXED_MEDIAN(MedianLine_Vert1x5_16s_C1R, Kvr16s, 1, Vert, 2, CV_16UC1, kvr::ownkvriFilterMedianVert_16s, kvrMask1x5)
KVR_FIXED_MEDIAN(MedianLine_Cross3x3_16s_C1R, Kvr16s, 1, Cross, 1, CV_16UC1, kvr::ownkvriFilterMedianCross_16s_C1R, kvrMask3x3)
KVR_FIXED_MEDIAN(MedianLine_Cross5x5_16s_C1R, Kvr16s, 1, Cross, 2, CV_16UC1, kvr::ownkvriFilterMedianCross_16s_C1R, kvrMask5x5)
KVR_FIXED_MEDIAN(MedianLine_Square3x3_16s_C1R, Kvr16s, 1, Square, 1, CV_16UC1, kvr::ownkvriFilterMedian_16s_C1R, kvrMask3x3)
KVR_FIXED_MEDIAN(MedianLine_Square5x5_16s_C1R, Kvr16s, 1, Square, 2, CV_16UC1, kvr::ownkvriFilterMedian_16s_C1R, kvrMask5x5)

BENCHMARK(Median_3x3_8u_C1R)->UseManualTime();
BENCHMARK(Median_3x3_8u_C3R)->UseManualTime();
BENCHMARK(Median_3x3_8u_AC4R)->UseManualTime();
BENCHMARK(Median_5x5_8u_C1R)->UseManualTime();
BENCHMARK(Median_5x5_8u_C3R)->UseManualTime();
BENCHMARK(Median_5x5_8u_AC4R)->UseManualTime();
BENCHMARK(Median_3x3_16s_C1R)->UseManualTime();
BENCHMARK(Median_5x5_16s_C1R)->UseManualTime();
BENCHMARK(Median_7x7_8u_C1R)->UseManualTime();

}  // namespace
