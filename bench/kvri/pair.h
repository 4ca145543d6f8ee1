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
#include "harness.h"

namespace kvrbench {

constexpr int kW = 1920, kH = 1080;
inline KvriSize full_hd() { return KvriSize{kW, kH}; }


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
