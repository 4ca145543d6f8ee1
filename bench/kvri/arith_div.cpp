// bench/kvri/arith_div.cpp: image division at 1920x1080 against cv::divide on one thread: 32f
// by an image and by a scalar, 8u and 16s by an image at scale factor 0 (scale 1).
#include <opencv2/core.hpp>

#include "kvri/pair.h"

namespace {
using namespace kvrbench;

// kvr divides the second source by the first, so the peer computes b / a.
template <class T, class F> void two(benchmark::State& s, int type, F kvr) {
  cv::Mat a = image(type, 1), b = image(type, 0), d = image(type, 2);
  run_pair(s, a.total() * a.elemSize(), [&] { kvr(cpx<T>(a), step(a), cpx<T>(b), step(b), px<T>(d), step(d), full_hd()); },
           [&] { cv::divide(b, a, d, 1.0); });
}
void Div_32f_C1R(benchmark::State& s) { two<Kvr32f>(s, CV_32FC1, kvriDiv_32f_C1R); }
void Div_16s_C1RSfs(benchmark::State& s) {
  two<Kvr16s>(s, CV_16SC1, [](const Kvr16s* a, int as, const Kvr16s* b, int bs, Kvr16s* d, int ds, KvriSize r) {
    return kvriDiv_16s_C1RSfs(a, as, b, bs, d, ds, r, 0);
  });
}
void Div_8u_C1RSfs(benchmark::State& s) {
  two<Kvr8u>(s, CV_8UC1, [](const Kvr8u* a, int as, const Kvr8u* b, int bs, Kvr8u* d, int ds, KvriSize r) {
    return kvriDiv_8u_C1RSfs(a, as, b, bs, d, ds, r, 0);
  });
}
void DivC_32f_C1R(benchmark::State& s) {
  cv::Mat a = image(CV_32FC1, 0), d = image(CV_32FC1, 2);
  run_pair(s, a.total() * a.elemSize(), [&] { kvriDivC_32f_C1R(cpx<Kvr32f>(a), step(a), 3.0f, px<Kvr32f>(d), step(d), full_hd()); },
           [&] { cv::divide(a, cv::Scalar(3.0), d); });
}

BENCHMARK(Div_32f_C1R)->UseManualTime();
BENCHMARK(Div_16s_C1RSfs)->UseManualTime();
BENCHMARK(Div_8u_C1RSfs)->UseManualTime();
BENCHMARK(DivC_32f_C1R)->UseManualTime();
}  // namespace
