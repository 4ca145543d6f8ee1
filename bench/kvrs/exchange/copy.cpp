// bench/kvrs/exchange/copy.cpp: vector copy, zero and set against memcpy, memset and OpenCV's
// cv::Mat::copyTo / setTo on the same buffers at 4 KiB, 256 KiB and 8 MiB.
//
// Each benchmark times kvr and its peer in alternating batches inside one run, so both see
// the same buffers in the same cache state. The reported time is that of one batch of kvr
// calls (`batch` calls, about 64 KiB of data); the counters give kvr_ns and peer_ns per call
// and ratio = kvr time / peer time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <opencv2/core.hpp>

#include "kvrs.h"
#include "harness.h"

namespace {

// Calls per timed batch: about 64 KiB of data, enough for the batch to dwarf the clock reads.
int batch_for(size_t bytes) { return kvrbench::batch_for(bytes, size_t(64) << 10); }
template <class Kvr, class Peer> void run_pair(benchmark::State& state, size_t bytes, Kvr kvr, Peer peer) {
  kvrbench::run_pair(state, bytes, kvr, peer, batch_for(bytes));
}


// Source and destination rows as OpenCV matrices over the bytes the kvr call uses.
struct Bufs {
  explicit Bufs(size_t bytes, int cvType, size_t elem)
      : src(1, int(bytes / elem), cvType), dst(1, int(bytes / elem), cvType) {
    cv::randu(src, 0, 255);
    dst.setTo(cv::Scalar(1));
  }
  cv::Mat src, dst;
};

void BM_Copy_8u_vs_memcpy(benchmark::State& s) {
  const size_t bytes = size_t(s.range(0));
  Bufs b(bytes, CV_8U, 1);
  run_pair(s, bytes, [&] { kvrsCopy_8u(b.src.data, b.dst.data, int(bytes)); },
           [&] { std::memcpy(b.dst.data, b.src.data, bytes); benchmark::DoNotOptimize(b.dst.data); });
}
void BM_Copy_8u_vs_cvCopyTo(benchmark::State& s) {
  const size_t bytes = size_t(s.range(0));
  Bufs b(bytes, CV_8U, 1);
  run_pair(s, bytes, [&] { kvrsCopy_8u(b.src.data, b.dst.data, int(bytes)); }, [&] { b.src.copyTo(b.dst); });
}
void BM_Zero_8u_vs_memset(benchmark::State& s) {
  const size_t bytes = size_t(s.range(0));
  Bufs b(bytes, CV_8U, 1);
  run_pair(s, bytes, [&] { kvrsZero_8u(b.dst.data, int(bytes)); },
           [&] { std::memset(b.dst.data, 0, bytes); benchmark::DoNotOptimize(b.dst.data); });
}
void BM_Zero_8u_vs_cvSetTo(benchmark::State& s) {
  const size_t bytes = size_t(s.range(0));
  Bufs b(bytes, CV_8U, 1);
  run_pair(s, bytes, [&] { kvrsZero_8u(b.dst.data, int(bytes)); }, [&] { b.dst.setTo(cv::Scalar(0)); });
}
void BM_Set_8u_vs_memset(benchmark::State& s) {
  const size_t bytes = size_t(s.range(0));
  Bufs b(bytes, CV_8U, 1);
  run_pair(s, bytes, [&] { kvrsSet_8u(0x5A, b.dst.data, int(bytes)); },
           [&] { std::memset(b.dst.data, 0x5A, bytes); benchmark::DoNotOptimize(b.dst.data); });
}
void BM_Set_8u_vs_cvSetTo(benchmark::State& s) {
  const size_t bytes = size_t(s.range(0));
  Bufs b(bytes, CV_8U, 1);
  run_pair(s, bytes, [&] { kvrsSet_8u(0x5A, b.dst.data, int(bytes)); }, [&] { b.dst.setTo(cv::Scalar(0x5A)); });
}
void BM_Set_32s_vs_cvSetTo(benchmark::State& s) {
  const size_t bytes = size_t(s.range(0));
  Bufs b(bytes, CV_32S, 4);
  run_pair(s, bytes, [&] { kvrsSet_32s(-123456, b.dst.ptr<Kvr32s>(), int(bytes / 4)); },
           [&] { b.dst.setTo(cv::Scalar(-123456)); });
}
void BM_Set_32s_vs_fill(benchmark::State& s) {
  const size_t bytes = size_t(s.range(0));
  Bufs b(bytes, CV_32S, 4);
  run_pair(s, bytes, [&] { kvrsSet_32s(-123456, b.dst.ptr<Kvr32s>(), int(bytes / 4)); },
           [&] { std::fill_n(b.dst.ptr<int32_t>(), bytes / 4, -123456); benchmark::DoNotOptimize(b.dst.data); });
}
void BM_Set_32f_vs_cvSetTo(benchmark::State& s) {
  const size_t bytes = size_t(s.range(0));
  Bufs b(bytes, CV_32F, 4);
  run_pair(s, bytes, [&] { kvrsSet_32f(1.25f, b.dst.ptr<Kvr32f>(), int(bytes / 4)); },
           [&] { b.dst.setTo(cv::Scalar(1.25)); });
}

// The pattern path of the wider fills (a destination off its element alignment, and 8-byte
// elements), against memset of the same bytes as the bound of what a fill can reach.
void BM_Set_32s_offset1_vs_memset(benchmark::State& s) {
  const size_t bytes = size_t(s.range(0));
  Bufs b(bytes + 64, CV_8U, 1);
  run_pair(s, bytes, [&] { kvrsSet_32s(-123456, reinterpret_cast<Kvr32s*>(b.dst.data + 1), int(bytes / 4)); },
           [&] { std::memset(b.dst.data + 1, 0x5A, bytes); benchmark::DoNotOptimize(b.dst.data); });
}
void BM_Set_64s_vs_memset(benchmark::State& s) {
  const size_t bytes = size_t(s.range(0));
  Bufs b(bytes, CV_8U, 1);
  run_pair(s, bytes, [&] { kvrsSet_64s(0x0123456789ABCDEFll, reinterpret_cast<Kvr64s*>(b.dst.data), int(bytes / 8)); },
           [&] { std::memset(b.dst.data, 0x5A, bytes); benchmark::DoNotOptimize(b.dst.data); });
}

#define KVR_COPY_BENCH(fn) BENCHMARK(fn)->Arg(4 << 10)->Arg(256 << 10)->Arg(8 << 20)->UseManualTime()
KVR_COPY_BENCH(BM_Copy_8u_vs_memcpy);
KVR_COPY_BENCH(BM_Copy_8u_vs_cvCopyTo);
KVR_COPY_BENCH(BM_Zero_8u_vs_memset);
KVR_COPY_BENCH(BM_Zero_8u_vs_cvSetTo);
KVR_COPY_BENCH(BM_Set_8u_vs_memset);
KVR_COPY_BENCH(BM_Set_8u_vs_cvSetTo);
KVR_COPY_BENCH(BM_Set_32s_vs_cvSetTo);
KVR_COPY_BENCH(BM_Set_32s_vs_fill);
KVR_COPY_BENCH(BM_Set_32f_vs_cvSetTo);
KVR_COPY_BENCH(BM_Set_32s_offset1_vs_memset);
KVR_COPY_BENCH(BM_Set_64s_vs_memset);
#undef KVR_COPY_BENCH

}  // namespace
