// common/lanes.cpp: which compiled target the dispatch tables call (for the tests and the
// benchmarks that pin one target; kernels never ask, they dispatch).
#include "common/lanes.h"

#if KVR_LANES
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "common/lanes.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace kvr::lanes::HWY_NAMESPACE {
int64_t this_target() { return HWY_TARGET; }
}  // namespace kvr::lanes::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace kvr::lanes {
HWY_EXPORT(this_target);
int64_t chosen() { return HWY_DYNAMIC_DISPATCH(this_target)(); }
const char* name(int64_t target) { return target == kBase ? "SSE2" : hwy::TargetName(target); }
}  // namespace kvr::lanes
#endif
#endif
