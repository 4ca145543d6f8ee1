// bench/kvri/exchange/copyset.cpp: image copy and set at 1920x1080 against cv::Mat::copyTo / setTo.
#include "kvri/pair.h"

namespace {
using namespace kvrbench;

void Copy_8u_C1R(benchmark::State& s) {
  // b exists with the source's size and type before the run, so copyTo reuses its buffer and the
  // peer's time holds no allocation.
  cv::Mat a = image(CV_8UC1, 0), b = image(CV_8UC1, 1);
  // The amount passed is in bytes, pixels times element size: 1920 * 1080 * 1 = 2073600 here.
  run_pair(s, a.total() * a.elemSize(), [&] { kvriCopy_8u_C1R(cpx<Kvr8u>(a), step(a), px<Kvr8u>(b), step(b), full_hd()); },
           [&] { a.copyTo(b); });
}
void Copy_8u_C3R(benchmark::State& s) {
  cv::Mat a = image(CV_8UC3, 0), b = image(CV_8UC3, 1);
  // Three bytes per pixel make 6220800 bytes.
  run_pair(s, a.total() * a.elemSize(), [&] { kvriCopy_8u_C3R(cpx<Kvr8u>(a), step(a), px<Kvr8u>(b), step(b), full_hd()); },
           [&] { a.copyTo(b); });
}
void Copy_8u_C4R(benchmark::State& s) {
  cv::Mat a = image(CV_8UC4, 0), b = image(CV_8UC4, 1);
  run_pair(s, a.total() * a.elemSize(), [&] { kvriCopy_8u_C4R(cpx<Kvr8u>(a), step(a), px<Kvr8u>(b), step(b), full_hd()); },
           [&] { a.copyTo(b); });
}
void Copy_32f_C1R(benchmark::State& s) {
  cv::Mat a = image(CV_32FC1, 0), b = image(CV_32FC1, 1);
  // A float pixel takes four bytes, as a C4 8-bit pixel does, so this case moves the same 8294400
  // bytes as Copy_8u_C4R.
  run_pair(s, a.total() * a.elemSize(), [&] { kvriCopy_32f_C1R(cpx<Kvr32f>(a), step(a), px<Kvr32f>(b), step(b), full_hd()); },
           [&] { a.copyTo(b); });
}
void Set_8u_C1R(benchmark::State& s) {
  // A set has no source, so only the destination is created and the byte count comes from it.
  cv::Mat b = image(CV_8UC1, 1);
  run_pair(s, b.total() * b.elemSize(), [&] { kvriSet_8u_C1R(17, px<Kvr8u>(b), step(b), full_hd()); },
           [&] { b.setTo(cv::Scalar(17)); });
}
void Set_8u_C3R(benchmark::State& s) {
  cv::Mat b = image(CV_8UC3, 1);
  // The multi-channel calls take the value as an array. Both lambdas capture by reference, so v
  // must live until run_pair returns.
  const Kvr8u v[3] = {1, 2, 3};
  run_pair(s, b.total() * b.elemSize(), [&] { kvriSet_8u_C3R(v, px<Kvr8u>(b), step(b), full_hd()); },
           [&] { b.setTo(cv::Scalar(1, 2, 3)); });
}
void Set_8u_C4R(benchmark::State& s) {
  cv::Mat b = image(CV_8UC4, 1);
  const Kvr8u v[4] = {1, 2, 3, 4};
  // The peer's fourth value has to be given: cv::Scalar(1, 2, 3) would leave the last channel at
  // 0.
  run_pair(s, b.total() * b.elemSize(), [&] { kvriSet_8u_C4R(v, px<Kvr8u>(b), step(b), full_hd()); },
           [&] { b.setTo(cv::Scalar(1, 2, 3, 4)); });
}
void Set_32f_C1R(benchmark::State& s) {
  cv::Mat b = image(CV_32FC1, 1);
  // 1.25 is exact in binary, so the float here and the double in cv::Scalar store the same value.
  run_pair(s, b.total() * b.elemSize(), [&] { kvriSet_32f_C1R(1.25f, px<Kvr32f>(b), step(b), full_hd()); },
           [&] { b.setTo(cv::Scalar(1.25)); });
}

BENCHMARK(Copy_8u_C1R)->UseManualTime();
BENCHMARK(Copy_8u_C3R)->UseManualTime();
BENCHMARK(Copy_8u_C4R)->UseManualTime();
BENCHMARK(Copy_32f_C1R)->UseManualTime();
BENCHMARK(Set_8u_C1R)->UseManualTime();
BENCHMARK(Set_8u_C3R)->UseManualTime();
BENCHMARK(Set_8u_C4R)->UseManualTime();
BENCHMARK(Set_32f_C1R)->UseManualTime();
}  // namespace
