// bench/kvrs/stats/minmax.cpp: kvrsMin/Max (value and index forms) beside cv::minMaxLoc at one thread.
#include <benchmark/benchmark.h>

#include <opencv2/core.hpp>

#include <cstdint>
#include <random>
#include <vector>

#include "kvrs.h"
#include "harness.h"

namespace {

// Times a minimum scan plus a maximum scan of 1,048,576 elements against one cv::minMaxLoc call,
// for Kvr16s and Kvr32f, with and without positions. The array from data() is built once per
// element type and shared by the value and index benchmarks, so kvr and OpenCV read the same
// memory. The kvr functions come in as template arguments, and kvrbench::run_vs receives one
// callable per side.
constexpr int kLen = 1 << 20;

template <class T> const std::vector<T>& data() {
  static const std::vector<T> v = [] {
    std::vector<T> d(kLen);
    std::mt19937 g(1);
    // The remainder is 0 to 60000, so values run from -30000 to 30000: they fit Kvr16s and are
    // exact as floats. With more elements than distinct values, duplicates are certain.
    for (auto& x : d) x = T(int(g() % 60001) - 30000);
    return d;
  }();
  return v;
}

// cv::minMaxLoc finds both extremes (and their positions) in one pass; kvr times the two calls
// that give the same answers. Both run in alternating batches on the same data (bench/harness.h).
template <class T, int CvType, KvrStatus (*Min)(const T*, int, T*), KvrStatus (*Max)(const T*, int, T*)>
void BM_MinMax(benchmark::State& st) {
  const auto& v = data<T>();
  // The Mat is a header over the vector's storage, not a copy. The const_cast only satisfies the
  // constructor; minMaxLoc reads the data without writing it.
  const cv::Mat m(1, kLen, CvType, const_cast<T*>(v.data()));
  T mn, mx;
  double cmn, cmx;
  // One call per batch: a single scan already covers 2 MiB of Kvr16s or 4 MiB of Kvr32f.
  kvrbench::run_vs<1>(st, kLen * sizeof(T), 1, {"cv"},
                      [&] {
                        Min(v.data(), kLen, &mn);
                        Max(v.data(), kLen, &mx);
                        benchmark::DoNotOptimize(mn);
                        benchmark::DoNotOptimize(mx);
                      },
                      [&] {
                        cv::minMaxLoc(m, &cmn, &cmx, nullptr, nullptr);
                        benchmark::DoNotOptimize(cmn + cmx);
                      });
}
template <class T, int CvType, KvrStatus (*Min)(const T*, int, T*, int*), KvrStatus (*Max)(const T*, int, T*, int*)>
void BM_MinMaxIndx(benchmark::State& st) {
  const auto& v = data<T>();
  const cv::Mat m(1, kLen, CvType, const_cast<T*>(v.data()));
  T mn, mx;
  int imn, imx;
  double cmn, cmx;
  cv::Point pmn, pmx;
  kvrbench::run_vs<1>(st, kLen * sizeof(T), 1, {"cv"},
                      [&] {
                        Min(v.data(), kLen, &mn, &imn);
                        Max(v.data(), kLen, &mx, &imx);
                        // The sum keeps both positions live and cannot overflow, as each is below
                        // 2^20.
                        benchmark::DoNotOptimize(imn + imx);
                      },
                      [&] {
                        cv::minMaxLoc(m, &cmn, &cmx, &pmn, &pmx);
                        benchmark::DoNotOptimize(cmn + cmx);
                      });
}

}  // namespace

BENCHMARK(BM_MinMax<Kvr16s, CV_16S, kvrsMin_16s, kvrsMax_16s>)->Name("minmax/kvrsMin+Max_16s/1M")->UseManualTime();
BENCHMARK(BM_MinMaxIndx<Kvr16s, CV_16S, kvrsMinIndx_16s, kvrsMaxIndx_16s>)->Name("minmax/kvrsMin+MaxIndx_16s/1M")->UseManualTime();
BENCHMARK(BM_MinMax<Kvr32f, CV_32F, kvrsMin_32f, kvrsMax_32f>)->Name("minmax/kvrsMin+Max_32f/1M")->UseManualTime();
BENCHMARK(BM_MinMaxIndx<Kvr32f, CV_32F, kvrsMinIndx_32f, kvrsMaxIndx_32f>)->Name("minmax/kvrsMin+MaxIndx_32f/1M")->UseManualTime();
