// tests/support/targets.h: running one test body on every compiled lane target (x86_64), so
// each target's kernels are compared with the x87 reference over the same inputs. The
// library's dispatch is pinned to one target at a time (hwy::SetSupportedTargetsForTest);
// targets the processor lacks are skipped (CI's machine has AVX2). On i386 the body runs once.
#ifndef KVR_TESTS_TARGETS_H
#define KVR_TESTS_TARGETS_H

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "common/lanes.h"

namespace kvrtest {

#if KVR_LANES
// PinTarget: the dispatch calls `target` for the scope; the real choice comes back after it.
class PinTarget {
 public:
  explicit PinTarget(int64_t target) { hwy::SetSupportedTargetsForTest(target); }
  ~PinTarget() { hwy::SetSupportedTargetsForTest(0); }
  PinTarget(const PinTarget&) = delete;
  PinTarget& operator=(const PinTarget&) = delete;
};
// supported_targets: the compiled targets this processor runs.
inline int64_t supported_targets() {
  hwy::SetSupportedTargetsForTest(0);
  return kvr::lanes::kCompiled & hwy::SupportedTargets();
}
#endif

// for_each_target: body() once per target, under a trace naming it ("SSE2", "AVX2"; "x87" on
// i386). Returns the number of targets run.
template <class Body> int for_each_target(Body body) {
#if KVR_LANES
  int runs = 0;
  for (int64_t left = supported_targets(); left != 0; left &= left - 1) {
    const int64_t t = left & -left;
    PinTarget pin(t);
    SCOPED_TRACE(std::string("target ") + kvr::lanes::name(t));
    EXPECT_EQ(kvr::lanes::chosen(), t) << "the dispatch did not follow the pinned target";
    body();
    ++runs;
  }
  return runs;
#else
  SCOPED_TRACE("target x87");
  body();
  return 1;
#endif
}

}  // namespace kvrtest

#endif  // KVR_TESTS_TARGETS_H
