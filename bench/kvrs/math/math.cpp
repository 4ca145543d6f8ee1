// bench/kvrs/math/math.cpp: kvrsSqrt, kvrsExp and kvrsLn (32f and 64f) beside cv::sqrt, cv::exp and
// cv::log at one thread, 4096 elements, timed in alternating batches on the same buffers.
#include <benchmark/benchmark.h>

#include <opencv2/core.hpp>

#include <random>
#include <vector>

#include "kvrs.h"
#include "harness.h"
#include "kvrs/math/math_kernels.h"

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

// kvr beside cv on the same input in alternating batches (bench/harness.h); for the float roots
// also the x87-only kernel (what the x86 flavour runs).
template <class T, int CvType, KvrStatus (*Fn)(const T*, T*, int), void (*Cv)(cv::InputArray, cv::OutputArray),
          bool positive>
void BM_vs_cv(benchmark::State& st) {
  const auto& v = data<T>(positive);
  std::vector<T> out(kLen), peer(kLen);
  const cv::Mat src(1, kLen, CvType, const_cast<T*>(v.data()));
  cv::Mat dst(1, kLen, CvType, peer.data());
  const size_t bytes = kLen * sizeof(T);
  kvrbench::run_vs<1>(st, bytes, kvrbench::batch_for(bytes, size_t(256) << 10), {"cv"},
                      [&] { Fn(v.data(), out.data(), kLen); }, [&] { Cv(src, dst); });
}
void BM_Sqrt_32f_x87(benchmark::State& st) {
  const auto& v = data<Kvr32f>(true);
  std::vector<Kvr32f> out(kLen), peer(kLen);
  const cv::Mat src(1, kLen, CV_32F, const_cast<Kvr32f*>(v.data()));
  cv::Mat dst(1, kLen, CV_32F, peer.data());
  const size_t bytes = kLen * sizeof(Kvr32f);
  kvrbench::run_vs<2>(st, bytes, kvrbench::batch_for(bytes, size_t(256) << 10), {"cv", "x87"},
                      [&] { kvrsSqrt_32f(v.data(), out.data(), kLen); }, [&] { cv::sqrt(src, dst); },
                      [&] { kvr::ownkvrsSqrtX87_32f(v.data(), out.data(), kLen); });
}

BENCHMARK(BM_Sqrt_32f_x87)->Name("kvrsSqrt_32f/4096")->UseManualTime();
BENCHMARK_TEMPLATE(BM_vs_cv, Kvr64f, CV_64F, kvrsSqrt_64f, cv::sqrt, true)->Name("kvrsSqrt_64f/4096")->UseManualTime();
BENCHMARK_TEMPLATE(BM_vs_cv, Kvr32f, CV_32F, kvrsExp_32f, cv::exp, false)->Name("kvrsExp_32f/4096")->UseManualTime();
BENCHMARK_TEMPLATE(BM_vs_cv, Kvr64f, CV_64F, kvrsExp_64f, cv::exp, false)->Name("kvrsExp_64f/4096")->UseManualTime();
BENCHMARK_TEMPLATE(BM_vs_cv, Kvr32f, CV_32F, kvrsLn_32f, cv::log, true)->Name("kvrsLn_32f/4096")->UseManualTime();
BENCHMARK_TEMPLATE(BM_vs_cv, Kvr64f, CV_64F, kvrsLn_64f, cv::log, true)->Name("kvrsLn_64f/4096")->UseManualTime();

}  // namespace
