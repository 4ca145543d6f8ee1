// bench/kvri/arith/alpha.cpp: alpha premultiplication at 1920x1080 against cv::cvtColor with
// COLOR_RGBA2mRGBA (one thread), and compositing (Over), which OpenCV lacks, timed alone.
#include <opencv2/imgproc.hpp>

#include "kvri/pair.h"

namespace {
using namespace kvrbench;

void AlphaPremul_8u_AC4R(benchmark::State& s) {
  cv::Mat a = image(CV_8UC4, 0), d = image(CV_8UC4, 2);
  run_pair(s, a.total() * 4, [&] { kvriAlphaPremul_8u_AC4R(cpx<Kvr8u>(a), step(a), px<Kvr8u>(d), step(d), full_hd()); },
           [&] { cv::cvtColor(a, d, cv::COLOR_RGBA2mRGBA); });
}
void AlphaComp_8u_AC4R_Over(benchmark::State& s) {
  cv::Mat a = image(CV_8UC4, 0), b = image(CV_8UC4, 1), d = image(CV_8UC4, 2);
  for (auto _ : s)
    kvriAlphaComp_8u_AC4R(cpx<Kvr8u>(a), step(a), cpx<Kvr8u>(b), step(b), px<Kvr8u>(d), step(d), full_hd(), kvrAlphaOver);
  s.SetBytesProcessed(int64_t(s.iterations()) * int64_t(a.total() * 4));
}

BENCHMARK(AlphaPremul_8u_AC4R)->UseManualTime();
BENCHMARK(AlphaComp_8u_AC4R_Over);
}  // namespace
