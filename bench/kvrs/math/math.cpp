// bench/kvrs/math/math.cpp: kvrsSqrt, kvrsExp and kvrsLn (32f and 64f) beside cv::sqrt, cv::exp and
// cv::log at one thread, 4096 elements.
#include <benchmark/benchmark.h>

#include <opencv2/core.hpp>

#include <random>
#include <vector>

#include "kvrs.h"

namespace {

constexpr int kLen = 4096;

// Values where every function is regular: exponents within the finite range, roots and
// logarithms of positive values.
template <class T> const std::vector<T>& data(bool positive) {
  static const std::vector<T> pos = [] {
    std::vector<T> d(kLen);
    std::mt19937 g(1);
    for (auto& x : d) x = T(std::uniform_real_distribution<double>(0.001, 80.0)(g));
    return d;
  }();
  static const std::vector<T> any = [] {
    std::vector<T> d(kLen);
    std::mt19937 g(2);
    for (auto& x : d) x = T(std::uniform_real_distribution<double>(-80.0, 80.0)(g));
    return d;
  }();
  return positive ? pos : any;
}

template <class T, KvrStatus (*Fn)(const T*, T*, int), bool positive> void BM_kvr(benchmark::State& st) {
  const auto& v = data<T>(positive);
  std::vector<T> out(kLen);
  for (auto _ : st) {
    Fn(v.data(), out.data(), kLen);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  st.SetItemsProcessed(st.iterations() * kLen);
}

template <class T, int CvType, void (*Fn)(cv::InputArray, cv::OutputArray), bool positive>
void BM_cv(benchmark::State& st) {
  const auto& v = data<T>(positive);
  std::vector<T> out(kLen);
  const cv::Mat src(1, kLen, CvType, const_cast<T*>(v.data()));
  cv::Mat dst(1, kLen, CvType, out.data());
  for (auto _ : st) {
    Fn(src, dst);
    benchmark::DoNotOptimize(dst.data);
    benchmark::ClobberMemory();
  }
  st.SetItemsProcessed(st.iterations() * kLen);
}

BENCHMARK_TEMPLATE(BM_kvr, Kvr32f, kvrsSqrt_32f, true)->Name("kvrsSqrt_32f/4096");
BENCHMARK_TEMPLATE(BM_cv, float, CV_32F, cv::sqrt, true)->Name("cv::sqrt_32f/4096");
BENCHMARK_TEMPLATE(BM_kvr, Kvr64f, kvrsSqrt_64f, true)->Name("kvrsSqrt_64f/4096");
BENCHMARK_TEMPLATE(BM_cv, double, CV_64F, cv::sqrt, true)->Name("cv::sqrt_64f/4096");
BENCHMARK_TEMPLATE(BM_kvr, Kvr32f, kvrsExp_32f, false)->Name("kvrsExp_32f/4096");
BENCHMARK_TEMPLATE(BM_cv, float, CV_32F, cv::exp, false)->Name("cv::exp_32f/4096");
BENCHMARK_TEMPLATE(BM_kvr, Kvr64f, kvrsExp_64f, false)->Name("kvrsExp_64f/4096");
BENCHMARK_TEMPLATE(BM_cv, double, CV_64F, cv::exp, false)->Name("cv::exp_64f/4096");
BENCHMARK_TEMPLATE(BM_kvr, Kvr32f, kvrsLn_32f, true)->Name("kvrsLn_32f/4096");
BENCHMARK_TEMPLATE(BM_cv, float, CV_32F, cv::log, true)->Name("cv::log_32f/4096");
BENCHMARK_TEMPLATE(BM_kvr, Kvr64f, kvrsLn_64f, true)->Name("kvrsLn_64f/4096");
BENCHMARK_TEMPLATE(BM_cv, double, CV_64F, cv::log, true)->Name("cv::log_64f/4096");

}  // namespace
