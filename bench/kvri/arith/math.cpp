// bench/kvri/arith/math.cpp: absolute value, square, square root, exponential and logarithm of
// 1920x1080 images against cv::abs, cv::multiply(a, a), cv::sqrt, cv::exp and cv::log on one
// thread.
#include <opencv2/core.hpp>

#include "kvri/pair.h"

namespace {
using namespace kvrbench;

// Shared body for functions with one source and one destination. T must match the element type of
// `type`, as the image is handed to kvr as T pointers.
template <class T, class Kvr, class Peer> void unary(benchmark::State& s, int type, Kvr kvr, Peer peer) {
  cv::Mat a = image(type, 1), d = image(type, 2);
  run_pair(s, a.total() * a.elemSize(), [&] { kvr(cpx<T>(a), step(a), px<T>(d), step(d), full_hd()); }, [&] { peer(a, d); });
}
void Abs_16s_C1R(benchmark::State& s) {
  // cv::abs returns a lazy matrix expression, and the assignment to d is what runs it. It has to
  // stay inside the lambda for the work to be timed.
  unary<Kvr16s>(s, CV_16SC1, kvriAbs_16s_C1R, [](cv::Mat& a, cv::Mat& d) { d = cv::abs(a); });
}
void Abs_32f_C1R(benchmark::State& s) {
  unary<Kvr32f>(s, CV_32FC1, kvriAbs_32f_C1R, [](cv::Mat& a, cv::Mat& d) { d = cv::abs(a); });
}
void Sqr_32f_C1R(benchmark::State& s) {
  // OpenCV squares by multiplying the image by itself, so its peer reads one source, as kvr does.
  unary<Kvr32f>(s, CV_32FC1, kvriSqr_32f_C1R, [](cv::Mat& a, cv::Mat& d) { cv::multiply(a, a, d); });
}
void Sqrt_32f_C1R(benchmark::State& s) {
  unary<Kvr32f>(s, CV_32FC1, kvriSqrt_32f_C1R, [](cv::Mat& a, cv::Mat& d) { cv::sqrt(a, d); });
}
void Exp_32f_C1R(benchmark::State& s) {
  unary<Kvr32f>(s, CV_32FC1, kvriExp_32f_C1R, [](cv::Mat& a, cv::Mat& d) { cv::exp(a, d); });
}
void Ln_32f_C1R(benchmark::State& s) {
  unary<Kvr32f>(s, CV_32FC1, kvriLn_32f_C1R, [](cv::Mat& a, cv::Mat& d) { cv::log(a, d); });
}

// Only kvr's share of each loop is reported; the peer's time appears in the counters.
BENCHMARK(Abs_16s_C1R)->UseManualTime();
BENCHMARK(Abs_32f_C1R)->UseManualTime();
BENCHMARK(Sqr_32f_C1R)->UseManualTime();
BENCHMARK(Sqrt_32f_C1R)->UseManualTime();
BENCHMARK(Exp_32f_C1R)->UseManualTime();
BENCHMARK(Ln_32f_C1R)->UseManualTime();
}  // namespace
