// bench/kvrs/stats/minmax.cpp: kvrsMin/Max (value and index forms) beside cv::minMaxLoc at one thread.
#include <benchmark/benchmark.h>

#include <opencv2/core.hpp>

#include <cstdint>
#include <random>
#include <vector>

#include "kvrs.h"

namespace {

constexpr int kLen = 1 << 20;

template <class T> const std::vector<T>& data() {
  static const std::vector<T> v = [] {
    std::vector<T> d(kLen);
    std::mt19937 g(1);
    for (auto& x : d) x = T(int(g() % 60001) - 30000);
    return d;
  }();
  return v;
}

// cv::minMaxLoc finds both extremes (and their positions) in one pass; the kvr rows time the
// two calls that give the same answers.
template <class T, int CvType> void BM_cv_minMaxLoc(benchmark::State& st) {
  const auto& v = data<T>();
  const cv::Mat m(1, kLen, CvType, const_cast<T*>(v.data()));
  double mn, mx;
  cv::Point pmn, pmx;
  for (auto _ : st) {
    cv::minMaxLoc(m, &mn, &mx, &pmn, &pmx);
    benchmark::DoNotOptimize(mn + mx);
  }
  st.SetItemsProcessed(st.iterations() * kLen);
}
template <class T, int CvType> void BM_cv_minMaxValue(benchmark::State& st) {
  const auto& v = data<T>();
  const cv::Mat m(1, kLen, CvType, const_cast<T*>(v.data()));
  double mn, mx;
  for (auto _ : st) {
    cv::minMaxLoc(m, &mn, &mx, nullptr, nullptr);
    benchmark::DoNotOptimize(mn + mx);
  }
  st.SetItemsProcessed(st.iterations() * kLen);
}

template <class T, KvrStatus (*Min)(const T*, int, T*), KvrStatus (*Max)(const T*, int, T*)>
void BM_kvr_MinMax(benchmark::State& st) {
  const auto& v = data<T>();
  T mn, mx;
  for (auto _ : st) {
    Min(v.data(), kLen, &mn);
    Max(v.data(), kLen, &mx);
    benchmark::DoNotOptimize(mn);
    benchmark::DoNotOptimize(mx);
  }
  st.SetItemsProcessed(st.iterations() * kLen);
}
template <class T, KvrStatus (*Min)(const T*, int, T*, int*), KvrStatus (*Max)(const T*, int, T*, int*)>
void BM_kvr_MinMaxIndx(benchmark::State& st) {
  const auto& v = data<T>();
  T mn, mx;
  int imn, imx;
  for (auto _ : st) {
    Min(v.data(), kLen, &mn, &imn);
    Max(v.data(), kLen, &mx, &imx);
    benchmark::DoNotOptimize(imn + imx);
  }
  st.SetItemsProcessed(st.iterations() * kLen);
}

}  // namespace

BENCHMARK(BM_kvr_MinMax<Kvr16s, kvrsMin_16s, kvrsMax_16s>)->Name("minmax/kvrsMin+Max_16s/1M");
BENCHMARK(BM_cv_minMaxValue<Kvr16s, CV_16S>)->Name("minmax/cv_minMaxLoc_value_16s/1M");
BENCHMARK(BM_kvr_MinMaxIndx<Kvr16s, kvrsMinIndx_16s, kvrsMaxIndx_16s>)->Name("minmax/kvrsMin+MaxIndx_16s/1M");
BENCHMARK(BM_cv_minMaxLoc<Kvr16s, CV_16S>)->Name("minmax/cv_minMaxLoc_loc_16s/1M");
BENCHMARK(BM_kvr_MinMax<Kvr32f, kvrsMin_32f, kvrsMax_32f>)->Name("minmax/kvrsMin+Max_32f/1M");
BENCHMARK(BM_cv_minMaxValue<Kvr32f, CV_32F>)->Name("minmax/cv_minMaxLoc_value_32f/1M");
BENCHMARK(BM_kvr_MinMaxIndx<Kvr32f, kvrsMinIndx_32f, kvrsMaxIndx_32f>)->Name("minmax/kvrsMin+MaxIndx_32f/1M");
BENCHMARK(BM_cv_minMaxLoc<Kvr32f, CV_32F>)->Name("minmax/cv_minMaxLoc_loc_32f/1M");
