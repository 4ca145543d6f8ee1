// bench/kvri/exchange/channel.cpp: channel, masked and planar copies and channel reordering at 1920x1080
// against cv::extractChannel, insertChannel, copyTo/setTo with a mask, split, merge and
// mixChannels (channel reordering also against cvtColor RGB2BGR, the peer's fast form of {2,1,0}).
#include <opencv2/imgproc.hpp>
#include <vector>

#include "kvri/pair.h"

namespace {
using namespace kvrbench;

void Copy_8u_C3C1R(benchmark::State& s) {
  cv::Mat a = image(CV_8UC3, 0), b(kH, kW, CV_8UC1);
  // The + 1 moves the source pointer to channel 1 of the first pixel. The row step is unchanged,
  // so the same channel is read on each row, as with index 1 in extractChannel.
  run_pair(s, a.total(), [&] { kvriCopy_8u_C3C1R(cpx<Kvr8u>(a) + 1, step(a), px<Kvr8u>(b), step(b), full_hd()); },
           [&] { cv::extractChannel(a, b, 1); });
}
void Copy_8u_C1C3R(benchmark::State& s) {
  // The destination is a filled three-channel image because only channel 1 is written;
  // insertChannel also requires it to exist with the right size beforehand.
  cv::Mat a = image(CV_8UC1, 0), b = image(CV_8UC3, 1);
  // Here the offset is on the destination, selecting the channel to write.
  run_pair(s, a.total(), [&] { kvriCopy_8u_C1C3R(cpx<Kvr8u>(a), step(a), px<Kvr8u>(b) + 1, step(b), full_hd()); },
           [&] { cv::insertChannel(a, b, 1); });
}
cv::Mat half_mask() {
  cv::Mat m = image(CV_8UC1, 0);
  // Values above 100 become 255 and the rest 0, so 100 is masked out and 101 is kept. Thresholding
  // in place is fine, as m is a local image.
  cv::threshold(m, m, 100, 255, cv::THRESH_BINARY);
  return m;
}
void Copy_8u_C1MR(benchmark::State& s) {
  // Pixels with a zero mask keep their old value, so b starts with contents of its own.
  cv::Mat a = image(CV_8UC1, 0), b = image(CV_8UC1, 1), m = half_mask();
  run_pair(s, a.total(), [&] { kvriCopy_8u_C1MR(cpx<Kvr8u>(a), step(a), px<Kvr8u>(b), step(b), full_hd(), cpx<Kvr8u>(m), step(m)); },
           [&] { a.copyTo(b, m); });
}
void Copy_8u_C3MR(benchmark::State& s) {
  // The mask has one channel although the pixels have three: one mask byte decides for the whole
  // pixel.
  cv::Mat a = image(CV_8UC3, 0), b = image(CV_8UC3, 1), m = half_mask();
  run_pair(s, a.total(), [&] { kvriCopy_8u_C3MR(cpx<Kvr8u>(a), step(a), px<Kvr8u>(b), step(b), full_hd(), cpx<Kvr8u>(m), step(m)); },
           [&] { a.copyTo(b, m); });
}
void Set_8u_C1MR(benchmark::State& s) {
  cv::Mat b = image(CV_8UC1, 1), m = half_mask();
  run_pair(s, b.total(), [&] { kvriSet_8u_C1MR(7, px<Kvr8u>(b), step(b), full_hd(), cpx<Kvr8u>(m), step(m)); },
           [&] { b.setTo(cv::Scalar(7), m); });
}
void Set_8u_C3MR(benchmark::State& s) {
  cv::Mat b = image(CV_8UC3, 1), m = half_mask();
  // One value per channel, equal to the cv::Scalar given to the peer. Scalar's fourth element is
  // ignored for a three-channel image.
  const Kvr8u v[3] = {1, 2, 3};
  run_pair(s, b.total(), [&] { kvriSet_8u_C3MR(v, px<Kvr8u>(b), step(b), full_hd(), cpx<Kvr8u>(m), step(m)); },
           [&] { b.setTo(cv::Scalar(1, 2, 3), m); });
}
void Copy_8u_C3P3R(benchmark::State& s) {
  cv::Mat a = image(CV_8UC3, 0);
  // The planes are allocated before their addresses are taken. cv::split keeps a plane's buffer
  // when size and type already match, so the pointers in p stay valid after the peer has run.
  std::vector<cv::Mat> pl = {cv::Mat(kH, kW, CV_8UC1), cv::Mat(kH, kW, CV_8UC1), cv::Mat(kH, kW, CV_8UC1)};
  Kvr8u* p[3] = {pl[0].data, pl[1].data, pl[2].data};
  // One step serves all three planes, which works because they have the same width and type. The
  // same holds for the merge below.
  run_pair(s, a.total(), [&] { kvriCopy_8u_C3P3R(cpx<Kvr8u>(a), step(a), p, step(pl[0]), full_hd()); },
           [&] { cv::split(a, pl); });
}
void Copy_8u_P3C3R(benchmark::State& s) {
  std::vector<cv::Mat> pl = {image(CV_8UC1, 0), image(CV_8UC1, 1), image(CV_8UC1, 2)};
  cv::Mat b(kH, kW, CV_8UC3);
  const Kvr8u* p[3] = {pl[0].data, pl[1].data, pl[2].data};
  run_pair(s, b.total(), [&] { kvriCopy_8u_P3C3R(p, step(pl[0]), px<Kvr8u>(b), step(b), full_hd()); },
           [&] { cv::merge(pl, b); });
}
void SwapChannels_8u_C3R(benchmark::State& s) {
  cv::Mat a = image(CV_8UC3, 0), b(kH, kW, CV_8UC3);
  // Both arrays describe one mapping. fromTo lists source and destination pairs, 0 to 2, 1 to 1
  // and 2 to 0, which is the reversal in order. mixChannels doesn't allocate its output, so b is
  // created first.
  const int order[3] = {2, 1, 0}, fromTo[6] = {0, 2, 1, 1, 2, 0};
  run_pair(s, a.total(), [&] { kvriSwapChannels_8u_C3R(cpx<Kvr8u>(a), step(a), px<Kvr8u>(b), step(b), full_hd(), order); },
           [&] { cv::mixChannels(&a, 1, &b, 1, fromTo, 3); });
}
void SwapChannels_8u_C3R_RGB2BGR(benchmark::State& s) {
  cv::Mat a = image(CV_8UC3, 0), b(kH, kW, CV_8UC3);
  const int order[3] = {2, 1, 0};
  run_pair(s, a.total(), [&] { kvriSwapChannels_8u_C3R(cpx<Kvr8u>(a), step(a), px<Kvr8u>(b), step(b), full_hd(), order); },
           [&] { cv::cvtColor(a, b, cv::COLOR_RGB2BGR); });
}

BENCHMARK(Copy_8u_C3C1R)->UseManualTime();
BENCHMARK(Copy_8u_C1C3R)->UseManualTime();
BENCHMARK(Copy_8u_C1MR)->UseManualTime();
BENCHMARK(Copy_8u_C3MR)->UseManualTime();
BENCHMARK(Set_8u_C1MR)->UseManualTime();
BENCHMARK(Set_8u_C3MR)->UseManualTime();
BENCHMARK(Copy_8u_C3P3R)->UseManualTime();
BENCHMARK(Copy_8u_P3C3R)->UseManualTime();
BENCHMARK(SwapChannels_8u_C3R)->UseManualTime();
BENCHMARK(SwapChannels_8u_C3R_RGB2BGR)->UseManualTime();
}  // namespace
