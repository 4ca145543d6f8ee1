// tests/common/Lanes_test.cpp: the run-time choice of lanes. The dispatch takes AVX2 where the
// processor has it, follows a pinned target, and the per-target helper visits every compiled
// target this processor runs (both on CI's machine).
#include <gtest/gtest.h>

#include "common/lanes.h"
#include "support/targets.h"

namespace {

#if KVR_LANES
TEST(Lanes, ChoosesAvx2WhereTheProcessorHasIt) {
  hwy::SetSupportedTargetsForTest(0);
  const bool avx2 = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma") &&
                    __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("f16c");
  EXPECT_EQ(kvr::lanes::chosen(), avx2 ? kvr::lanes::kAvx2 : kvr::lanes::kBase);
  EXPECT_STREQ(kvr::lanes::name(kvr::lanes::kBase), "SSE2");
  EXPECT_STREQ(kvr::lanes::name(kvr::lanes::kAvx2), "AVX2");
}

TEST(Lanes, PinnedTargetIsCalledAndReleased) {
  {
    kvrtest::PinTarget pin(kvr::lanes::kBase);
    EXPECT_EQ(kvr::lanes::chosen(), kvr::lanes::kBase);
  }
  EXPECT_EQ(kvr::lanes::chosen(), kvrtest::supported_targets() & kvr::lanes::kAvx2 ? kvr::lanes::kAvx2
                                                                                    : kvr::lanes::kBase);
}

TEST(Lanes, EveryTargetIsVisited) {
  const int64_t want = kvrtest::supported_targets();
  int64_t seen = 0;
  const int runs = kvrtest::for_each_target([&] { seen |= kvr::lanes::chosen(); });
  EXPECT_EQ(seen, want);
  EXPECT_EQ(runs, __builtin_popcountll(uint64_t(want)));
  EXPECT_NE(want & kvr::lanes::kBase, 0) << "the SSE2 baseline must always run";
}
#else
TEST(Lanes, I386RunsTheBodyOnce) { EXPECT_EQ(kvrtest::for_each_target([] {}), 1); }
#endif

}  // namespace
