// bench/harness.h: timing kvr beside its peers on the same buffers. kvr and each peer run in
// alternating batches inside one benchmark run, so all see the same data in the same cache
// state. The reported time is kvr's; the counters give ns per call of each and kvr's ratio to
// each peer.
#ifndef KVR_BENCH_HARNESS_H
#define KVR_BENCH_HARNESS_H

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

namespace kvrbench {

// batch_for: calls per timed batch, so a batch of small calls covers about `budget` bytes and
// dwarfs the clock reads.
inline int batch_for(size_t bytes, size_t budget) { return int(std::max<size_t>(1, budget / bytes)); }

// run_vs: `bytes` is what one kvr call processes; names[i] labels peers[i] ("cv", "memcpy").
template <size_t P, class Kvr, class... Peer>
void run_vs(benchmark::State& state, size_t bytes, int batch, const std::array<const char*, P>& names, Kvr kvr,
            Peer... peer) {
  static_assert(sizeof...(Peer) == P, "one name per peer");
  using Clock = std::chrono::steady_clock;
  double kvrSec = 0;
  std::array<double, P> peerSec{};
  int64_t calls = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    for (int i = 0; i < batch; ++i) kvr();
    auto t = Clock::now();
    const double k = std::chrono::duration<double>(t - t0).count();
    size_t j = 0;
    auto time_peer = [&](auto& f) {
      for (int i = 0; i < batch; ++i) f();
      const auto t2 = Clock::now();
      peerSec[j++] += std::chrono::duration<double>(t2 - t).count();
      t = t2;
    };
    (time_peer(peer), ...);
    benchmark::ClobberMemory();
    kvrSec += k;
    calls += batch;
    state.SetIterationTime(k);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * batch * int64_t(bytes));
  state.counters["batch"] = batch;
  state.counters["kvr_ns"] = 1e9 * kvrSec / double(calls);
  for (size_t j = 0; j < P; ++j) {
    state.counters[std::string(names[j]) + "_ns"] = 1e9 * peerSec[j] / double(calls);
    state.counters[std::string("kvr/") + names[j]] = kvrSec / peerSec[j];
  }
}

// run_pair: kvr beside one peer; the ratio counter is kvr / peer.
template <class Kvr, class Peer>
void run_pair(benchmark::State& state, size_t bytes, Kvr kvr, Peer peer, int batch = 1) {
  run_vs<1>(state, bytes, batch, {"peer"}, kvr, peer);
}

}  // namespace kvrbench

#endif  // KVR_BENCH_HARNESS_H
