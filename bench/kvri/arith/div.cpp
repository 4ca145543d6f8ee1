// bench/kvri/arith/div.cpp: image division at 1920x1080 against cv::divide on one thread: 32f
// by an image and by a scalar, 8u and 16s by an image at scale factor 0 (scale 1).
#include <opencv2/core.hpp>

#include "kvri/pair.h"
#include "kvrs/arith/muldiv_kernels.h"
#include "common/x87.h"

namespace {
using namespace kvrbench;

// kvr divides the second source by the first, so the peer computes b / a. The third column is
// the x87 dispatcher row by row over the same images (what the x86 flavour runs), under the
// round-to-nearest the integer forms set.
template <class T, class F, class X> void two(benchmark::State& s, int type, F kvr, X x87row) {
  cv::Mat a = image(type, 1), b = image(type, 0), d = image(type, 2);
  run_vs<2>(s, a.total() * a.elemSize(), 1, {"peer", "x87"},
            [&] { kvr(cpx<T>(a), step(a), cpx<T>(b), step(b), px<T>(d), step(d), full_hd()); },
            [&] { cv::divide(b, a, d, 1.0); },
            [&] {
              kvr::x87::NearestScope nearest;
              for (int y = 0; y < kH; ++y) x87row(a.ptr<T>(y), b.ptr<T>(y), d.ptr<T>(y), kW);
            });
}
void Div_32f_C1R(benchmark::State& s) { two<Kvr32f>(s, CV_32FC1, kvriDiv_32f_C1R, kvr::ownps_qxDivX87_32f); }
void Div_16s_C1RSfs(benchmark::State& s) {
  two<Kvr16s>(s, CV_16SC1, [](const Kvr16s* a, int as, const Kvr16s* b, int bs, Kvr16s* d, int ds, KvriSize r) {
    return kvriDiv_16s_C1RSfs(a, as, b, bs, d, ds, r, 0);
  }, [](const Kvr16s* a, const Kvr16s* b, Kvr16s* d, int n) { return kvr::ownps_qxDivX87_16s_Sfs(a, b, d, n, 0); });
}
void Div_8u_C1RSfs(benchmark::State& s) {
  two<Kvr8u>(s, CV_8UC1, [](const Kvr8u* a, int as, const Kvr8u* b, int bs, Kvr8u* d, int ds, KvriSize r) {
    return kvriDiv_8u_C1RSfs(a, as, b, bs, d, ds, r, 0);
  }, [](const Kvr8u* a, const Kvr8u* b, Kvr8u* d, int n) { return kvr::ownps_qxDivX87_8u_Sfs(a, b, d, n, 0); });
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
