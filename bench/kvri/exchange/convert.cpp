// bench/kvri/exchange/convert.cpp: type conversion and full-range scaling at 1920x1080 against
// cv::Mat::convertTo.
#include "kvri/pair.h"

namespace {
using namespace kvrbench;

void Convert_8u32f_C1R(benchmark::State& s) {
  cv::Mat a = image(CV_8UC1, 0), b(kH, kW, CV_32FC1);
  // b already has the size and type convertTo asks for, so the peer writes into the same buffer
  // and doesn't allocate.
  run_pair(s, a.total(), [&] { kvriConvert_8u32f_C1R(cpx<Kvr8u>(a), step(a), px<Kvr32f>(b), step(b), full_hd()); },
           [&] { a.convertTo(b, CV_32F); });
}
void Convert_32f8u_C1R(benchmark::State& s) {
  cv::Mat a(kH, kW, CV_32FC1), b(kH, kW, CV_8UC1);
  // The range goes past both ends of 8 bits, so about 15% of the samples (45 of 300 units) need
  // clamping. convertTo turns -20 into 0 and 280 into 255.
  cv::randu(a, cv::Scalar(-20.0), cv::Scalar(280.0));
  // Rounding to nearest is requested because convertTo rounds too, where a plain cast would
  // truncate.
  run_pair(s, a.total(), [&] { kvriConvert_32f8u_C1R(cpx<Kvr32f>(a), step(a), px<Kvr8u>(b), step(b), full_hd(), kvrRoundNearest); },
           [&] { a.convertTo(b, CV_8U); });
}
void Convert_16s32f_C1R(benchmark::State& s) {
  cv::Mat a(kH, kW, CV_16SC1), b(kH, kW, CV_32FC1);
  // cv::randu excludes the upper bound, so 32767 itself is not drawn.
  cv::randu(a, cv::Scalar(-32768), cv::Scalar(32767));
  run_pair(s, a.total(), [&] { kvriConvert_16s32f_C1R(cpx<Kvr16s>(a), step(a), px<Kvr32f>(b), step(b), full_hd()); },
           [&] { a.convertTo(b, CV_32F); });
}
void Convert_32f16s_C1R(benchmark::State& s) {
  cv::Mat a(kH, kW, CV_32FC1), b(kH, kW, CV_16SC1);
  // About 18% of this range lies outside -32768 to 32767, so saturation is part of the measured
  // work.
  cv::randu(a, cv::Scalar(-40000.0), cv::Scalar(40000.0));
  run_pair(s, a.total(), [&] { kvriConvert_32f16s_C1R(cpx<Kvr32f>(a), step(a), px<Kvr16s>(b), step(b), full_hd(), kvrRoundNearest); },
           [&] { a.convertTo(b, CV_16S); });
}
void Convert_8u16u_C1R(benchmark::State& s) {
  cv::Mat a = image(CV_8UC1, 0), b(kH, kW, CV_16UC1);
  // Values are widened, not rescaled: in the peer 255 stays 255 and does not become 65535.
  run_pair(s, a.total(), [&] { kvriConvert_8u16u_C1R(cpx<Kvr8u>(a), step(a), px<Kvr16u>(b), step(b), full_hd()); },
           [&] { a.convertTo(b, CV_16U); });
}
void Scale_8u32f_C1R(benchmark::State& s) {
  cv::Mat a = image(CV_8UC1, 0), b(kH, kW, CV_32FC1);
  // The bounds 0 and 1 correspond to the peer's factor 1 / 255: 255 gives 1 and 51 gives 0.2.
  run_pair(s, a.total(), [&] { kvriScale_8u32f_C1R(cpx<Kvr8u>(a), step(a), px<Kvr32f>(b), step(b), full_hd(), 0.f, 1.f); },
           [&] { a.convertTo(b, CV_32F, 1 / 255.); });
}
void Scale_16u8u_C1R_Fast(benchmark::State& s) {
  cv::Mat a(kH, kW, CV_16UC1), b(kH, kW, CV_8UC1);
  cv::randu(a, cv::Scalar(0), cv::Scalar(65535));
  // The peer divides by 257, so 65535 gives 255 and 32896 gives 128.
  run_pair(s, a.total(), [&] { kvriScale_16u8u_C1R(cpx<Kvr16u>(a), step(a), px<Kvr8u>(b), step(b), full_hd(), kvrHintFast); },
           [&] { a.convertTo(b, CV_8U, 1 / 257.); });
}

BENCHMARK(Convert_8u32f_C1R)->UseManualTime();
BENCHMARK(Convert_32f8u_C1R)->UseManualTime();
BENCHMARK(Convert_16s32f_C1R)->UseManualTime();
BENCHMARK(Convert_32f16s_C1R)->UseManualTime();
BENCHMARK(Convert_8u16u_C1R)->UseManualTime();
BENCHMARK(Scale_8u32f_C1R)->UseManualTime();
BENCHMARK(Scale_16u8u_C1R_Fast)->UseManualTime();
}  // namespace
