// bench/kvri/pair.h: timing kvr and its peer on the same 1920x1080 images. Each benchmark runs
// the two in alternating batches so both see the same buffers in the same cache state; the
// reported time is kvr's and the counters give kvr_ns, peer_ns per call and ratio = kvr / peer.
#ifndef KVR_BENCH_KVRI_PAIR_H
#define KVR_BENCH_KVRI_PAIR_H

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <opencv2/core.hpp>

#include "kvri.h"

namespace kvrbench {

constexpr int kW = 1920, kH = 1080;
inline KvriSize full_hd() { return KvriSize{kW, kH}; }

template <class Kvr, class Peer> void run_pair(benchmark::State& state, size_t bytes, Kvr kvr, Peer peer) {
  using Clock = std::chrono::steady_clock;
  double kvrSec = 0, peerSec = 0;
  int64_t calls = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    kvr();
    auto t1 = Clock::now();
    peer();
    auto t2 = Clock::now();
    benchmark::ClobberMemory();
    const double k = std::chrono::duration<double>(t1 - t0).count();
    kvrSec += k;
    peerSec += std::chrono::duration<double>(t2 - t1).count();
    ++calls;
    state.SetIterationTime(k);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
  state.counters["kvr_ns"] = 1e9 * kvrSec / double(calls);
  state.counters["peer_ns"] = 1e9 * peerSec / double(calls);
  state.counters["ratio"] = kvrSec / peerSec;
}

// A 1920x1080 matrix of cv type `type` with every byte set from a simple pattern.
inline cv::Mat image(int type, int seed) {
  cv::Mat m(kH, kW, type);
  cv::randu(m, cv::Scalar::all(seed), cv::Scalar::all(seed + 200));
  return m;
}
template <class T> T* px(cv::Mat& m) { return reinterpret_cast<T*>(m.data); }
template <class T> const T* cpx(const cv::Mat& m) { return reinterpret_cast<const T*>(m.data); }
inline int step(const cv::Mat& m) { return int(m.step[0]); }

}  // namespace kvrbench

#endif  // KVR_BENCH_KVRI_PAIR_H
