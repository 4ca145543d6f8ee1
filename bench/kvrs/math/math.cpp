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

// kvr beside cv and beside the x87-only form of the same kernel (what the x86 flavour runs).
template <class T, int CvType, class Kvr, class Cv, class X87>
void vs_cv_x87(benchmark::State& st, bool positive, Kvr kvr, Cv cvf, X87 x87) {
  const auto& v = data<T>(positive);
  std::vector<T> out(kLen), peer(kLen);
  const cv::Mat src(1, kLen, CvType, const_cast<T*>(v.data()));
  cv::Mat dst(1, kLen, CvType, peer.data());
  const size_t bytes = kLen * sizeof(T);
  kvrbench::run_vs<2>(st, bytes, kvrbench::batch_for(bytes, size_t(256) << 10), {"cv", "x87"},
                      [&] { kvr(v.data(), out.data(), kLen); }, [&] { cvf(src, dst); },
                      [&] { x87(v.data(), out.data(), kLen); });
}
void BM_Sqrt_32f(benchmark::State& st) {
  vs_cv_x87<Kvr32f, CV_32F>(st, true, kvrsSqrt_32f, [](const cv::Mat& a, cv::Mat& b) { cv::sqrt(a, b); },
                            kvr::ownkvrsSqrtX87_32f);
}
void BM_Sqrt_64f(benchmark::State& st) {
  vs_cv_x87<Kvr64f, CV_64F>(st, true, kvrsSqrt_64f, [](const cv::Mat& a, cv::Mat& b) { cv::sqrt(a, b); },
                            kvr::ownkvrsSqrtX87_64f);
}
void BM_Exp_32f(benchmark::State& st) {
  vs_cv_x87<Kvr32f, CV_32F>(st, false, kvrsExp_32f, [](const cv::Mat& a, cv::Mat& b) { cv::exp(a, b); },
                            kvr::ownkvrsExpX87_32f);
}
void BM_Exp_64f(benchmark::State& st) {
  vs_cv_x87<Kvr64f, CV_64F>(st, false, kvrsExp_64f, [](const cv::Mat& a, cv::Mat& b) { cv::exp(a, b); },
                            kvr::ownkvrsExpX87_64f);
}
void BM_Ln_32f(benchmark::State& st) {
  vs_cv_x87<Kvr32f, CV_32F>(st, true, kvrsLn_32f, [](const cv::Mat& a, cv::Mat& b) { cv::log(a, b); },
                            kvr::ownkvrsLnX87_32f);
}
void BM_Ln_64f(benchmark::State& st) {
  vs_cv_x87<Kvr64f, CV_64F>(st, true, kvrsLn_64f, [](const cv::Mat& a, cv::Mat& b) { cv::log(a, b); },
                            kvr::ownkvrsLnX87_64f);
}

BENCHMARK(BM_Sqrt_32f)->Name("kvrsSqrt_32f/4096")->UseManualTime();
BENCHMARK(BM_Sqrt_64f)->Name("kvrsSqrt_64f/4096")->UseManualTime();
BENCHMARK(BM_Exp_32f)->Name("kvrsExp_32f/4096")->UseManualTime();
BENCHMARK(BM_Exp_64f)->Name("kvrsExp_64f/4096")->UseManualTime();
BENCHMARK(BM_Ln_32f)->Name("kvrsLn_32f/4096")->UseManualTime();
BENCHMARK(BM_Ln_64f)->Name("kvrsLn_64f/4096")->UseManualTime();

}  // namespace
