// bench/kvri/colour/reduce.cpp: bit-depth reduction at 1920x1080, each method plain and with noise
// (OpenCV has no dithered reduction: times only), and the undithered 16u and 32f to 8u paths
// against cv::Mat::convertTo.
#include "kvri/pair.h"

namespace {
using namespace kvrbench;

// The clock is read just before and just after f(), so only the call is measured, and the seconds
// go to SetIterationTime. Google Benchmark reports that figure only for cases registered with
// UseManualTime; without it the library would use its own timer.
template <class F> void time_only(benchmark::State& s, F f) {
  for (auto _ : s) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    s.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
}
void ReduceBits_8u_C3R(benchmark::State& s) {
  cv::Mat a = image(CV_8UC3, 0), b(kH, kW, CV_8UC3);
  // Argument 0 is the dither type and argument 1 the noise, but the kvri call takes noise first.
  // Swapping them would still compile, as both are int.
  const int type = int(s.range(0)), noise = int(s.range(1));
  time_only(s, [&] { kvriReduceBits_8u_C3R(cpx<Kvr8u>(a), step(a), px<Kvr8u>(b), step(b), full_hd(), noise, type, 8); });
}
void ReduceBits_16u_C1R(benchmark::State& s) {
  cv::Mat a(kH, kW, CV_16UC1), b(kH, kW, CV_16UC1);
  cv::randu(a, cv::Scalar(0), cv::Scalar(65535));
  const int type = int(s.range(0)), noise = int(s.range(1));
  time_only(s, [&] { kvriReduceBits_16u_C1R(cpx<Kvr16u>(a), step(a), px<Kvr16u>(b), step(b), full_hd(), noise, type, 16); });
}
void ReduceBits_16u8u_C1R_None(benchmark::State& s) {
  cv::Mat a(kH, kW, CV_16UC1), b(kH, kW, CV_8UC1);
  cv::randu(a, cv::Scalar(0), cv::Scalar(65535));
  // The peer's factor maps full range to full range: 65535 / 257 = 255. The point in 257. matters,
  // since the integer division 1 / 257 gives 0.
  run_pair(s, a.total(), [&] { kvriReduceBits_16u8u_C1R(cpx<Kvr16u>(a), step(a), px<Kvr8u>(b), step(b), full_hd(), 0, kvrDitherNone, 2); },
           [&] { a.convertTo(b, CV_8U, 1 / 257.); });
}
void ReduceBits_32f8u_C1R_None(benchmark::State& s) {
  cv::Mat a(kH, kW, CV_32FC1), b(kH, kW, CV_8UC1);
  // Samples lie between 0 and 1, which the peer's factor of 255 stretches over the 8-bit range.
  cv::randu(a, cv::Scalar(0.0), cv::Scalar(1.0));
  run_pair(s, a.total(), [&] { kvriReduceBits_32f8u_C1R(cpx<Kvr32f>(a), step(a), px<Kvr8u>(b), step(b), full_hd(), 0, kvrDitherNone, 2); },
           [&] { a.convertTo(b, CV_8U, 255.); });
}

// Arguments: dither type (4 Bayer, 1 Floyd-Steinberg, 2 Jarvis-Judice-Ninke, 3 Stucki), noise.
BENCHMARK(ReduceBits_8u_C3R)->ArgsProduct({{4, 1, 2, 3}, {0, 30}})->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ReduceBits_16u_C1R)->ArgsProduct({{4, 1, 2, 3}, {0, 30}})->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ReduceBits_16u8u_C1R_None)->UseManualTime();
BENCHMARK(ReduceBits_32f8u_C1R_None)->UseManualTime();
}  // namespace
