// bench/main.cpp: the benchmark driver. OpenCV runs on one thread so ratios compare kernels.
// --kvr_target=sse2 (or avx2) pins the library's lanes to one compiled target (x86_64), so the
// SSE2 baseline can be timed on a processor that has AVX2.
#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>

#include <cstdio>
#include <cstring>

#include "common/lanes.h"

namespace {
// pin_target: removes the --kvr_target argument; false for an unknown target.
bool pin_target(int* argc, char** argv) {
  int out = 1;
  bool ok = true;
  for (int i = 1; i < *argc; ++i) {
    const char* a = argv[i];
    if (std::strncmp(a, "--kvr_target=", 13) != 0) {
      argv[out++] = argv[i];
      continue;
    }
#if KVR_LANES
    const char* t = a + 13;
    if (!std::strcmp(t, "sse2")) hwy::SetSupportedTargetsForTest(kvr::lanes::kBase);
    else if (!std::strcmp(t, "avx2")) hwy::SetSupportedTargetsForTest(kvr::lanes::kAvx2 | kvr::lanes::kBase);
    else ok = false;
    std::fprintf(stderr, "kvr lanes: %s\n", kvr::lanes::name(kvr::lanes::chosen()));
#else
    ok = false;
#endif
  }
  *argc = out;
  return ok;
}
}  // namespace

int main(int argc, char** argv) {
  cv::setNumThreads(1);
  if (!pin_target(&argc, argv)) {
    std::fprintf(stderr, "--kvr_target: sse2 or avx2\n");
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
