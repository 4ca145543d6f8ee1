// bench/kvri/geometry/remap.cpp: kvriRemap_* at 1920x1080, linear, through a rotation map in
// CV_32FC1 (15 degrees about the centre), against cv::remap with BORDER_TRANSPARENT.
#include <cmath>
#include <opencv2/imgproc.hpp>

#include "kvri/pair.h"

namespace {
using namespace kvrbench;

// Times kvri remapping against cv::remap through one shared pair of coordinate maps. The maps
// hold, for each destination pixel, the source point to sample, and are filled once, then read by
// every benchmark here. remap_vs_cv gives each side its own destination with equal starting
// content.
struct RotationMap {
  cv::Mat x, y;
  RotationMap() : x(kH, kW, CV_32FC1), y(kH, kW, CV_32FC1) {
    const double c = std::cos(0.2617993877991494), s = std::sin(0.2617993877991494);
    for (int j = 0; j < kH; ++j)
      for (int i = 0; i < kW; ++i) {
        // The centre (960, 540) maps to itself; destination (1060, 540) samples about (1056.6,
        // 565.9).
        x.at<float>(j, i) = float(kW / 2 + (i - kW / 2) * c - (j - kH / 2) * s);
        y.at<float>(j, i) = float(kH / 2 + (i - kW / 2) * s + (j - kH / 2) * c);
      }
  }
};
const RotationMap& rotation() {
  static const RotationMap m;
  return m;
}

template <class T, class Fn> void remap_vs_cv(benchmark::State& s, int type, Fn fn) {
  const RotationMap& m = rotation();
  const cv::Mat a = image(type, 0);
  // Some map points near the corners fall outside the source, and BORDER_TRANSPARENT leaves those
  // pixels of c as they were, so c needs defined content.
  cv::Mat b = image(type, 1), c = b.clone();
  const KvriRect roi{0, 0, kW, kH};
  run_pair(s, a.total() * a.elemSize(),
           [&] {
             fn(cpx<T>(a), full_hd(), step(a), roi, m.x.ptr<float>(), step(m.x), m.y.ptr<float>(), step(m.y), px<T>(b),
                step(b), full_hd(), kvrInterLinear);
           },
           [&] { cv::remap(a, c, m.x, m.y, cv::INTER_LINEAR, cv::BORDER_TRANSPARENT); });
}
void Remap_8u_C1R(benchmark::State& s) { remap_vs_cv<Kvr8u>(s, CV_8UC1, kvriRemap_8u_C1R); }
void Remap_8u_C3R(benchmark::State& s) { remap_vs_cv<Kvr8u>(s, CV_8UC3, kvriRemap_8u_C3R); }
void Remap_32f_C1R(benchmark::State& s) { remap_vs_cv<Kvr32f>(s, CV_32FC1, kvriRemap_32f_C1R); }
BENCHMARK(Remap_8u_C1R)->UseManualTime();
BENCHMARK(Remap_8u_C3R)->UseManualTime();
BENCHMARK(Remap_32f_C1R)->UseManualTime();
}  // namespace
