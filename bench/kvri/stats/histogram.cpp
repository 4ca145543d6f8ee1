// bench/kvri/stats/histogram.cpp: histograms and moments at 1920x1080 against cv::calcHist,
// cv::moments and cv::HuMoments on one thread.
#include <opencv2/imgproc.hpp>

#include <vector>

#include "kvri/pair.h"

namespace {
using namespace kvrbench;

void HistogramEven_8u_C1R(benchmark::State& s) {
  cv::Mat a = image(CV_8UC1, 0), hist;
  // 64 bins need 65 boundaries. Over 0 to 256 each bin is 4 wide, so a sample of 199 lands in bin
  // 49 and the bins from 50 up stay empty for this image.
  std::vector<Kvr32s> h(64), lv(65);
  const int size = 64, ch = 0;
  // calcHist excludes the upper end, so it has to be 256 for the value 255 to be counted.
  const float range[] = {0, 256};
  const float* ranges[] = {range};
  run_pair(s, a.total(), [&] { kvriHistogramEven_8u_C1R(cpx<Kvr8u>(a), step(a), full_hd(), h.data(), lv.data(), 65, 0, 256); },
           [&] { cv::calcHist(&a, 1, &ch, cv::Mat(), hist, 1, &size, ranges, true); });
}
void HistogramEven_8u_C3R(benchmark::State& s) {
  cv::Mat a = image(CV_8UC3, 0), hist;
  std::vector<Kvr32s> h0(64), h1(64), h2(64), l0(65), l1(65), l2(65);
  // Histograms and levels go to kvr as arrays of pointers, one buffer per channel, and the vectors
  // above own the memory.
  Kvr32s* H[3] = {h0.data(), h1.data(), h2.data()};
  Kvr32s* L[3] = {l0.data(), l1.data(), l2.data()};
  int n[3] = {65, 65, 65};
  Kvr32s lo[3] = {0, 0, 0}, up[3] = {256, 256, 256};
  const int size = 64;
  const float range[] = {0, 256};
  const float* ranges[] = {range};
  run_pair(s, a.total() * 3, [&] { kvriHistogramEven_8u_C3R(cpx<Kvr8u>(a), step(a), full_hd(), H, L, n, lo, up); },
           [&] {
             // Passing all channels in one call would build a joint three-dimensional histogram,
             // so the peer runs once per channel. Each call overwrites `hist`.
             for (int c = 0; c < 3; ++c) cv::calcHist(&a, 1, &c, cv::Mat(), hist, 1, &size, ranges, true);
           });
}
// Non-uniform levels: kvr's given levels against calcHist with non-uniform ranges.
void HistogramRange_8u_C1R(benchmark::State& s) {
  cv::Mat a = image(CV_8UC1, 0), hist;
  // The same nine boundaries are held as integers for kvr and as floats for OpenCV, and the two
  // lists must be kept equal. They bound eight bins; samples stay below 200, so the last two are
  // empty.
  const Kvr32s lv[9] = {0, 10, 30, 60, 100, 150, 200, 240, 256};
  const float fl[9] = {0, 10, 30, 60, 100, 150, 200, 240, 256};
  std::vector<Kvr32s> h(8);
  const int size = 8, ch = 0;
  const float* ranges[] = {fl};
  // The final `false` marks the ranges as non-uniform, which makes calcHist read size + 1 = 9
  // boundaries rather than just a lower and an upper end.
  run_pair(s, a.total(), [&] { kvriHistogramRange_8u_C1R(cpx<Kvr8u>(a), step(a), full_hd(), h.data(), lv, 9); },
           [&] { cv::calcHist(&a, 1, &ch, cv::Mat(), hist, 1, &size, ranges, false); });
}
void HistogramRange_32f_C1R(benchmark::State& s) {
  cv::Mat a = image(CV_32FC1, 0), hist;
  // For 32f input kvr takes float levels, so one array serves both sides.
  const float fl[9] = {0, 10, 30, 60, 100, 150, 200, 240, 256};
  std::vector<Kvr32s> h(8);
  const int size = 8, ch = 0;
  const float* ranges[] = {fl};
  run_pair(s, a.total() * 4, [&] { kvriHistogramRange_32f_C1R(cpx<Kvr32f>(a), step(a), full_hd(), h.data(), fl, 9); },
           [&] { cv::calcHist(&a, 1, &ch, cv::Mat(), hist, 1, &size, ranges, false); });
}

template <class T> void moments_pair(benchmark::State& s, int type, KvrStatus (*acc)(const T*, int, KvriSize, KvriMomentState_64f*)) {
  cv::Mat a = image(type, 0);
  KvriMomentState_64f* st = nullptr;
  // The state is allocated once, ahead of the timed work, and reused by every call.
  kvriMomentInitAlloc_64f(&st, kvrHintAccurate);
  Kvr64f v, hu[7];
  double chu[7];
  run_pair(s, a.total() * a.elemSize(),
           [&] {
             acc(cpx<T>(a), step(a), full_hd(), st);
             // The accumulation has to come first, as these calls read its state. Orders with m +
             // n up to 3 give 4 + 3 + 2 + 1 = 10 moments, the same set of spatial moments that
             // cv::Moments holds; `v` is simply overwritten.
             for (int m = 0; m <= 3; ++m)
               for (int n = 0; m + n <= 3; ++n) kvriGetSpatialMoment_64f(st, m, n, 0, KvriPoint{0, 0}, &v);
             kvriGetHuMoments_64f(st, 0, hu);
           },
           [&] {
             // One call yields the spatial, central and normalised central moments, and HuMoments
             // derives its seven values from the last of these.
             const cv::Moments mo = cv::moments(a);
             cv::HuMoments(mo, chu);
           });
  // Freed only after run_pair returns, because the lambda uses `st` on each call.
  kvriMomentFree_64f(st);
}
void Moments64f_8u_C1R(benchmark::State& s) { moments_pair<Kvr8u>(s, CV_8UC1, kvriMoments64f_8u_C1R); }
void Moments64f_32f_C1R(benchmark::State& s) { moments_pair<Kvr32f>(s, CV_32FC1, kvriMoments64f_32f_C1R); }

BENCHMARK(HistogramEven_8u_C1R)->UseManualTime();
BENCHMARK(HistogramEven_8u_C3R)->UseManualTime();
BENCHMARK(HistogramRange_8u_C1R)->UseManualTime();
BENCHMARK(HistogramRange_32f_C1R)->UseManualTime();
BENCHMARK(Moments64f_8u_C1R)->UseManualTime();
BENCHMARK(Moments64f_32f_C1R)->UseManualTime();
}  // namespace
