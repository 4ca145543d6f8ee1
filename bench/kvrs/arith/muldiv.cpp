// bench/kvrs/arith/muldiv.cpp: vector multiplication and division of 8u, 16s and 32f at 4096 and
// 2^20 elements against cv::multiply and cv::divide (scale 1, one thread) on the same buffers.
//
// kvr and the peer run in alternating batches inside one run, so both see the same cache
// state. The reported time is kvr's; the counters give kvr_ns and peer_ns per call and
// ratio = kvr time / peer time. Divisors are non-zero (OpenCV and kvr differ on zero).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <opencv2/core.hpp>

#include "kvrs.h"
#include "harness.h"
#include "kvrs/arith/muldiv_kernels.h"
#include "common/rows_32f.h"
#include "common/x87.h"

namespace {

template <class Kvr, class Peer> void run_pair(benchmark::State& state, size_t bytes, Kvr kvr, Peer peer) {
  kvrbench::run_pair(state, bytes, kvr, peer, kvrbench::batch_for(bytes, size_t(256) << 10));
}


// Two sources and a destination of len elements; cv::Mat headers over 32-byte aligned
// blocks from the library's allocator, as a caller of the vector functions would have.
struct Bufs {
  Bufs(int len, int cvType, double lo, double hi)
      : a(1, len, cvType, kvrsMalloc_8u(len * int(CV_ELEM_SIZE(cvType)))),
        b(1, len, cvType, kvrsMalloc_8u(len * int(CV_ELEM_SIZE(cvType)))),
        d(1, len, cvType, kvrsMalloc_8u(len * int(CV_ELEM_SIZE(cvType)))) {
    cv::randu(a, lo, hi);
    cv::randu(b, lo, hi);
    d.setTo(cv::Scalar(0));
  }
  ~Bufs() {
    kvrsFree(a.data);
    kvrsFree(b.data);
    kvrsFree(d.data);
  }
  cv::Mat a, b, d;
};

void BM_Mul_8u(benchmark::State& s) {
  const int n = int(s.range(0));
  Bufs m(n, CV_8U, 0, 256);
  run_pair(s, size_t(n), [&] { kvrsMul_8u_Sfs(m.a.data, m.b.data, m.d.data, n, 0); }, [&] { cv::multiply(m.a, m.b, m.d); });
}
void BM_Mul_16s(benchmark::State& s) {
  const int n = int(s.range(0));
  Bufs m(n, CV_16S, -300, 300);
  run_pair(s, size_t(n) * 2, [&] { kvrsMul_16s_Sfs(m.a.ptr<Kvr16s>(), m.b.ptr<Kvr16s>(), m.d.ptr<Kvr16s>(), n, 0); },
           [&] { cv::multiply(m.a, m.b, m.d); });
}
void BM_Mul_32f(benchmark::State& s) {
  const int n = int(s.range(0));
  Bufs m(n, CV_32F, -100, 100);
  const size_t bytes = size_t(n) * 4;
  kvrbench::run_vs<2>(s, bytes, kvrbench::batch_for(bytes, size_t(256) << 10), {"peer", "x87"},
                      [&] { kvrsMul_32f(m.a.ptr<Kvr32f>(), m.b.ptr<Kvr32f>(), m.d.ptr<Kvr32f>(), n); },
                      [&] { cv::multiply(m.a, m.b, m.d); },
                      [&] { kvr::ownsRowX87_32f_vv<kvr::F32::Mul>(m.a.ptr<Kvr32f>(), m.b.ptr<Kvr32f>(), m.d.ptr<Kvr32f>(), n); });
}
// kvrsDiv_* divide the second source by the first; cv::divide(b, a) the same. The third column
// is the x87 dispatcher on the same buffers (what the x86 flavour runs), under the
// round-to-nearest the exported integer forms set.
template <class Kvr, class Peer, class X87> void run_div(benchmark::State& s, size_t bytes, Kvr kvr, Peer peer, X87 x87) {
  kvrbench::run_vs<2>(s, bytes, kvrbench::batch_for(bytes, size_t(256) << 10), {"peer", "x87"}, kvr, peer, x87);
}
void BM_Div_8u(benchmark::State& s) {
  const int n = int(s.range(0));
  Bufs m(n, CV_8U, 1, 256);
  run_div(s, size_t(n), [&] { kvrsDiv_8u_Sfs(m.a.data, m.b.data, m.d.data, n, 0); }, [&] { cv::divide(m.b, m.a, m.d); },
          [&] {
            kvr::x87::NearestScope nearest;
            kvr::ownps_qxDivX87_8u_Sfs(m.a.data, m.b.data, m.d.data, n, 0);
          });
}
void BM_Div_16s(benchmark::State& s) {
  const int n = int(s.range(0));
  Bufs m(n, CV_16S, 1, 30000);
  run_div(s, size_t(n) * 2, [&] { kvrsDiv_16s_Sfs(m.a.ptr<Kvr16s>(), m.b.ptr<Kvr16s>(), m.d.ptr<Kvr16s>(), n, 0); },
          [&] { cv::divide(m.b, m.a, m.d); },
          [&] {
            kvr::x87::NearestScope nearest;
            kvr::ownps_qxDivX87_16s_Sfs(m.a.ptr<Kvr16s>(), m.b.ptr<Kvr16s>(), m.d.ptr<Kvr16s>(), n, 0);
          });
}
void BM_Div_32f(benchmark::State& s) {
  const int n = int(s.range(0));
  Bufs m(n, CV_32F, 1, 100);
  run_div(s, size_t(n) * 4, [&] { kvrsDiv_32f(m.a.ptr<Kvr32f>(), m.b.ptr<Kvr32f>(), m.d.ptr<Kvr32f>(), n); },
          [&] { cv::divide(m.b, m.a, m.d); },
          [&] { kvr::ownps_qxDivX87_32f(m.a.ptr<Kvr32f>(), m.b.ptr<Kvr32f>(), m.d.ptr<Kvr32f>(), n); });
}

#define KVR_MULDIV_BENCH(fn) BENCHMARK(fn)->Arg(4096)->Arg(1 << 20)->UseManualTime()
KVR_MULDIV_BENCH(BM_Mul_8u);
KVR_MULDIV_BENCH(BM_Mul_16s);
KVR_MULDIV_BENCH(BM_Mul_32f);
KVR_MULDIV_BENCH(BM_Div_8u);
KVR_MULDIV_BENCH(BM_Div_16s);
KVR_MULDIV_BENCH(BM_Div_32f);
#undef KVR_MULDIV_BENCH

}  // namespace
