// bench/kvri/stats.cpp: thresholds and statistics at 1920x1080 against OpenCV (one thread).
#include <opencv2/imgproc.hpp>

#include "kvri/pair.h"

namespace {
using namespace kvrbench;

// GT (clamp from above) is cv::THRESH_TRUNC; LTVal with value 0 is cv::THRESH_TOZERO (which
// also zeroes elements equal to the threshold: the same work).
void Threshold_GT_8u_C1R(benchmark::State& s) {
  // Samples of `a` run from 0 to 199, so a threshold of 100 splits them about in half. `b` is the
  // output of both sides, and its initial contents do not matter.
  cv::Mat a = image(CV_8UC1, 0), b = image(CV_8UC1, 1);
  // With threshold 100 a sample of 150 becomes 100 and one of 40 stays 40.
  run_pair(s, a.total() * a.elemSize(), [&] { kvriThreshold_GT_8u_C1R(cpx<Kvr8u>(a), step(a), px<Kvr8u>(b), step(b), full_hd(), 100); },
           [&] { cv::threshold(a, b, 100, 0, cv::THRESH_TRUNC); });
}
void Threshold_GT_8u_C3R(benchmark::State& s) {
  cv::Mat a = image(CV_8UC3, 0), b = image(CV_8UC3, 1);
  // kvr takes a threshold for each channel while cv::threshold applies one to all, so the three
  // must be equal for the two to do the same work.
  const Kvr8u t[3] = {100, 100, 100};
  run_pair(s, a.total() * a.elemSize(), [&] { kvriThreshold_GT_8u_C3R(cpx<Kvr8u>(a), step(a), px<Kvr8u>(b), step(b), full_hd(), t); },
           [&] { cv::threshold(a, b, 100, 0, cv::THRESH_TRUNC); });
}
void Threshold_GT_16s_C1R(benchmark::State& s) {
  // The fill is still 0 to 199, so no negative samples occur. The byte count doubles to 4147200.
  cv::Mat a = image(CV_16SC1, 0), b = image(CV_16SC1, 1);
  run_pair(s, a.total() * a.elemSize(), [&] { kvriThreshold_GT_16s_C1R(cpx<Kvr16s>(a), step(a), px<Kvr16s>(b), step(b), full_hd(), 100); },
           [&] { cv::threshold(a, b, 100, 0, cv::THRESH_TRUNC); });
}
void Threshold_GT_32f_C1R(benchmark::State& s) {
  cv::Mat a = image(CV_32FC1, 0), b = image(CV_32FC1, 1);
  // 100 is exact in float, so it means the same threshold to kvr as the double that OpenCV takes.
  run_pair(s, a.total() * a.elemSize(), [&] { kvriThreshold_GT_32f_C1R(cpx<Kvr32f>(a), step(a), px<Kvr32f>(b), step(b), full_hd(), 100.f); },
           [&] { cv::threshold(a, b, 100, 0, cv::THRESH_TRUNC); });
}
void Threshold_LTVal_8u_C1R(benchmark::State& s) {
  cv::Mat a = image(CV_8UC1, 0), b = image(CV_8UC1, 1);
  // The arguments are the threshold 100, then the replacement 0. A 99 becomes 0 on both sides and
  // 150 passes through both, while 100 stays 100 under kvr and becomes 0 under OpenCV.
  run_pair(s, a.total() * a.elemSize(), [&] { kvriThreshold_LTVal_8u_C1R(cpx<Kvr8u>(a), step(a), px<Kvr8u>(b), step(b), full_hd(), 100, 0); },
           [&] { cv::threshold(a, b, 100, 0, cv::THRESH_TOZERO); });
}
void Threshold_LTVal_8u_C3R(benchmark::State& s) {
  cv::Mat a = image(CV_8UC3, 0), b = image(CV_8UC3, 1);
  // `t` holds the thresholds and `v` the replacements, by channel. The replacements have to stay
  // 0, because THRESH_TOZERO can write no other value.
  const Kvr8u t[3] = {100, 100, 100}, v[3] = {0, 0, 0};
  run_pair(s, a.total() * a.elemSize(), [&] { kvriThreshold_LTVal_8u_C3R(cpx<Kvr8u>(a), step(a), px<Kvr8u>(b), step(b), full_hd(), t, v); },
           [&] { cv::threshold(a, b, 100, 0, cv::THRESH_TOZERO); });
}
void Threshold_LTVal_16s_C1R(benchmark::State& s) {
  cv::Mat a = image(CV_16SC1, 0), b = image(CV_16SC1, 1);
  run_pair(s, a.total() * a.elemSize(), [&] { kvriThreshold_LTVal_16s_C1R(cpx<Kvr16s>(a), step(a), px<Kvr16s>(b), step(b), full_hd(), 100, 0); },
           [&] { cv::threshold(a, b, 100, 0, cv::THRESH_TOZERO); });
}
void Threshold_LTVal_32f_C1R(benchmark::State& s) {
  cv::Mat a = image(CV_32FC1, 0), b = image(CV_32FC1, 1);
  // Samples are random floats below 200, so one exactly equal to 100 is rare and the two outputs
  // hardly differ.
  run_pair(s, a.total() * a.elemSize(), [&] { kvriThreshold_LTVal_32f_C1R(cpx<Kvr32f>(a), step(a), px<Kvr32f>(b), step(b), full_hd(), 100.f, 0.f); },
           [&] { cv::threshold(a, b, 100, 0, cv::THRESH_TOZERO); });
}

BENCHMARK(Threshold_GT_8u_C1R)->UseManualTime();
BENCHMARK(Threshold_GT_8u_C3R)->UseManualTime();
BENCHMARK(Threshold_GT_16s_C1R)->UseManualTime();
BENCHMARK(Threshold_GT_32f_C1R)->UseManualTime();
BENCHMARK(Threshold_LTVal_8u_C1R)->UseManualTime();
BENCHMARK(Threshold_LTVal_8u_C3R)->UseManualTime();
BENCHMARK(Threshold_LTVal_16s_C1R)->UseManualTime();
BENCHMARK(Threshold_LTVal_32f_C1R)->UseManualTime();
}  // namespace
