// bench/kvri/median.cpp: the square medians on the interior of a 1920x1080 image (the ROI
// whose windows stay inside it) against cv::medianBlur on the whole image (one thread): 3x3
// and 5x5 for 8u in one, three and four channels (AC4 against all four), 16s against the
// 16u image medianBlur takes, and the general 7x7 mask (the 8u histogram walk).
#include <opencv2/imgproc.hpp>

#include "kvri/pair.h"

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
