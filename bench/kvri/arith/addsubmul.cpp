// bench/kvri/arith/addsubmul.cpp: image add, subtract and multiply at 1920x1080 with scale factor 0
// against cv::add, cv::subtract and cv::multiply on one thread.
#include <opencv2/core.hpp>

#include "kvri/pair.h"
#include "common/rows_32f.h"

namespace {
using namespace kvrbench;

// The 32f forms beside OpenCV and beside the x87-only rows over the same images (what the x86
// flavour runs). Sub is second minus first in kvr, so the peer computes b - a.
template <kvr::F32 K, class Kvr, class Peer> void float_pair(benchmark::State& s, Kvr kvr, Peer peer, bool swap) {
  // a and b are the two sources and d is the one destination that all three contenders overwrite
  // in turn, so each writes to memory the others have just touched.
  cv::Mat a = image(CV_32FC1, 0), b = image(CV_32FC1, 1), d = image(CV_32FC1, 2);
  // Bytes of one source image, not of both sources plus the destination: 1920 * 1080 * 4 =
  // 8,294,400. Throughput figures are on that basis.
  const size_t bytes = a.total() * a.elemSize();
  // The names follow the order of the lambdas after kvr, so the OpenCV call fills peer_ns and the
  // row loop fills x87_ns. run_vs checks only that the counts agree, not the order. A batch of 1
  // is enough because a single frame already dwarfs the clock reads.
  run_vs<2>(s, bytes, 1, {"peer", "x87"},
            [&] { kvr(cpx<Kvr32f>(a), step(a), cpx<Kvr32f>(b), step(b), px<Kvr32f>(d), step(d), full_hd()); },
            [&] { peer(a, b, d); },
            [&] {
              // The row function handles one line of kW values, so the loop walks the image
              // itself. Its overhead is part of the x87 time.
              for (int y = 0; y < kH; ++y) {
                const Kvr32f* ra = a.ptr<Kvr32f>(y);
                const Kvr32f* rb = b.ptr<Kvr32f>(y);
                // With swap set, b's row goes first and a's second, the same operand order as
                // cv::subtract(b, a, d).
                kvr::ownsRowX87_32f_vv<K>(swap ? rb : ra, swap ? ra : rb, d.ptr<Kvr32f>(y), kW);
              }
            });
}
void Add_32f_C1R(benchmark::State& s) {
  // The lambda is needed because cv::add has default arguments, which are lost when a function is
  // passed as a value.
  float_pair<kvr::F32::Add>(s, kvriAdd_32f_C1R, [](cv::Mat& a, cv::Mat& b, cv::Mat& d) { cv::add(a, b, d); }, false);
}
void Sub_32f_C1R(benchmark::State& s) {
  // With a = 3 and b = 10 the peer gives 10 - 3 = 7, which is why swap is true here alone.
  float_pair<kvr::F32::Sub>(s, kvriSub_32f_C1R, [](cv::Mat& a, cv::Mat& b, cv::Mat& d) { cv::subtract(b, a, d); }, true);
}
void Mul_32f_C1R(benchmark::State& s) {
  float_pair<kvr::F32::Mul>(s, kvriMul_32f_C1R, [](cv::Mat& a, cv::Mat& b, cv::Mat& d) { cv::multiply(a, b, d); }, false);
}

// Scaled integer forms at sf 0 (saturated results, as OpenCV's).
template <class T, class Kvr, class Peer> void int_pair(benchmark::State& s, int type, Kvr kvr, Peer peer) {
  // T has to be the element type of `type`, and the channel count in `type` the one the kvr
  // function expects. Each caller picks the two by hand.
  cv::Mat a = image(type, 0), b = image(type, 1), d = image(type, 2);
  run_pair(s, a.total() * a.elemSize(),
           [&] { kvr(cpx<T>(a), step(a), cpx<T>(b), step(b), px<T>(d), step(d), full_hd(), 0); },
           [&] { peer(a, b, d); });
}
void Add_8u_C1RSfs(benchmark::State& s) {
  // Saturation example: 200 + 100 = 300 is stored as 255.
  int_pair<Kvr8u>(s, CV_8UC1, kvriAdd_8u_C1RSfs, [](cv::Mat& a, cv::Mat& b, cv::Mat& d) { cv::add(a, b, d); });
}
// At scale factor 1 beside cv::add (saturating, unscaled) and kvr's own unscaled add.
void Add_8u_C1RSfs_sf1(benchmark::State& s) {
  // total() counts pixels, which equals bytes here only because a pixel is one byte.
  cv::Mat a = image(CV_8UC1, 0), b = image(CV_8UC1, 1), d = image(CV_8UC1, 2);
  run_vs<2>(s, a.total(), 1, {"peer", "sf0"},
            [&] { kvriAdd_8u_C1RSfs(cpx<Kvr8u>(a), step(a), cpx<Kvr8u>(b), step(b), px<Kvr8u>(d), step(d), full_hd(), 1); },
            [&] { cv::add(a, b, d); },
            [&] { kvriAdd_8u_C1RSfs(cpx<Kvr8u>(a), step(a), cpx<Kvr8u>(b), step(b), px<Kvr8u>(d), step(d), full_hd(), 0); });
}
void Add_8u_C3RSfs(benchmark::State& s) {
  int_pair<Kvr8u>(s, CV_8UC3, kvriAdd_8u_C3RSfs, [](cv::Mat& a, cv::Mat& b, cv::Mat& d) { cv::add(a, b, d); });
}
void Add_16s_C1RSfs(benchmark::State& s) {
  int_pair<Kvr16s>(s, CV_16SC1, kvriAdd_16s_C1RSfs, [](cv::Mat& a, cv::Mat& b, cv::Mat& d) { cv::add(a, b, d); });
}
void Sub_8u_C1RSfs(benchmark::State& s) {
  // The peer takes b first; with a = 10 and b = 4 it gets 4 - 10 = -6, stored as 0.
  int_pair<Kvr8u>(s, CV_8UC1, kvriSub_8u_C1RSfs, [](cv::Mat& a, cv::Mat& b, cv::Mat& d) { cv::subtract(b, a, d); });
}
void Sub_8u_C3RSfs(benchmark::State& s) {
  int_pair<Kvr8u>(s, CV_8UC3, kvriSub_8u_C3RSfs, [](cv::Mat& a, cv::Mat& b, cv::Mat& d) { cv::subtract(b, a, d); });
}
void Sub_16s_C1RSfs(benchmark::State& s) {
  int_pair<Kvr16s>(s, CV_16SC1, kvriSub_16s_C1RSfs, [](cv::Mat& a, cv::Mat& b, cv::Mat& d) { cv::subtract(b, a, d); });
}
void Mul_8u_C1RSfs(benchmark::State& s) {
  int_pair<Kvr8u>(s, CV_8UC1, kvriMul_8u_C1RSfs, [](cv::Mat& a, cv::Mat& b, cv::Mat& d) { cv::multiply(a, b, d); });
}
void Mul_8u_C3RSfs(benchmark::State& s) {
  int_pair<Kvr8u>(s, CV_8UC3, kvriMul_8u_C3RSfs, [](cv::Mat& a, cv::Mat& b, cv::Mat& d) { cv::multiply(a, b, d); });
}
void Mul_16s_C1RSfs(benchmark::State& s) {
  int_pair<Kvr16s>(s, CV_16SC1, kvriMul_16s_C1RSfs, [](cv::Mat& a, cv::Mat& b, cv::Mat& d) { cv::multiply(a, b, d); });
}

// UseManualTime makes the library report what run_vs passes to SetIterationTime, the kvr batch
// alone. Without it the reported time would include the peers.
BENCHMARK(Add_8u_C1RSfs)->UseManualTime();
BENCHMARK(Add_8u_C1RSfs_sf1)->UseManualTime();
BENCHMARK(Add_8u_C3RSfs)->UseManualTime();
BENCHMARK(Add_16s_C1RSfs)->UseManualTime();
BENCHMARK(Sub_8u_C1RSfs)->UseManualTime();
BENCHMARK(Sub_8u_C3RSfs)->UseManualTime();
BENCHMARK(Sub_16s_C1RSfs)->UseManualTime();
BENCHMARK(Mul_8u_C1RSfs)->UseManualTime();
BENCHMARK(Mul_8u_C3RSfs)->UseManualTime();
BENCHMARK(Mul_16s_C1RSfs)->UseManualTime();
BENCHMARK(Add_32f_C1R)->UseManualTime();
BENCHMARK(Sub_32f_C1R)->UseManualTime();
BENCHMARK(Mul_32f_C1R)->UseManualTime();
}  // namespace
