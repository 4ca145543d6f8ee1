// bench/kvri/arith.cpp: image add, subtract and multiply at 1920x1080 with scale factor 0
// against cv::add, cv::subtract and cv::multiply on one thread.
#include <opencv2/core.hpp>

#include "kvri/pair.h"

namespace {
using namespace kvrbench;

// Sub is second minus first in kvr, so the peer computes b - a.
void Add_32f_C1R(benchmark::State& s) {
  cv::Mat a = image(CV_32FC1, 0), b = image(CV_32FC1, 1), d = image(CV_32FC1, 2);
  run_pair(s, a.total() * a.elemSize(),
           [&] { kvriAdd_32f_C1R(cpx<Kvr32f>(a), step(a), cpx<Kvr32f>(b), step(b), px<Kvr32f>(d), step(d), full_hd()); },
           [&] { cv::add(a, b, d); });
}
void Sub_32f_C1R(benchmark::State& s) {
  cv::Mat a = image(CV_32FC1, 0), b = image(CV_32FC1, 1), d = image(CV_32FC1, 2);
  run_pair(s, a.total() * a.elemSize(),
           [&] { kvriSub_32f_C1R(cpx<Kvr32f>(a), step(a), cpx<Kvr32f>(b), step(b), px<Kvr32f>(d), step(d), full_hd()); },
           [&] { cv::subtract(b, a, d); });
}
void Mul_32f_C1R(benchmark::State& s) {
  cv::Mat a = image(CV_32FC1, 0), b = image(CV_32FC1, 1), d = image(CV_32FC1, 2);
  run_pair(s, a.total() * a.elemSize(),
           [&] { kvriMul_32f_C1R(cpx<Kvr32f>(a), step(a), cpx<Kvr32f>(b), step(b), px<Kvr32f>(d), step(d), full_hd()); },
           [&] { cv::multiply(a, b, d); });
}

BENCHMARK(Add_32f_C1R)->UseManualTime();
BENCHMARK(Sub_32f_C1R)->UseManualTime();
BENCHMARK(Mul_32f_C1R)->UseManualTime();
}  // namespace
