// common/lanes.h: the wide lanes of x86_64, chosen at run time. Kernels that gain from more
// than SSE2's four floats are written once in Highway operations and compiled for the targets
// below; Highway detects the processor and the system's support of the wide registers once and
// calls the best compiled body.
//
// Targets: AVX2 (with its FMA unit, which the library never asks for: every object is built with
// -ffp-contract=off and no kernel calls a fused operation; tests/abi/check_no_fma.sh holds it),
// and the static baseline. Highway 1.0.3 has no SSE2 target: its x86 targets start at SSSE3, and
// a plain x86-64 build compiles to its one-lane scalar target. So the baseline slot of every
// dispatch table runs the library's SSE2 kernels (common/sse.h and the family files), which stay
// the floor every x86_64 processor runs; SSSE3/SSE4 are left out (no kernel here gains from
// byte shuffles), and so are the AVX-512 targets, until a machine that can run their tests exists.
//
// How a family uses it: a lane file (kvrs/<family>/<name>_lanes.cpp) includes this header, then
// defines HWY_TARGET_INCLUDE as its own path and includes "hwy/foreach_target.h" and
// "hwy/highway.h"; its bodies sit in namespace kvr::HWY_NAMESPACE between HWY_BEFORE_NAMESPACE()
// and HWY_AFTER_NAMESPACE(); under `#if HWY_ONCE` it exports them (HWY_EXPORT) and calls them
// through HWY_DYNAMIC_DISPATCH. A body tests KVR_LANES_BASE to hand the baseline slot to the
// SSE2 kernel. The family file keeps the x87 reference and the choice with its argument;
// whatever the target, a lane gives the bits the x87 reference gives (the rules of sse.h).
//
// On i386 nothing here exists (KVR_LANES is 0): that flavour uses MMX and x87 only.
#ifndef KVR_COMMON_LANES_H
#define KVR_COMMON_LANES_H

#include <cstdint>

#if defined(__x86_64__)
#define KVR_LANES 1
#if defined(HIGHWAY_HWY_BASE_H_)
#error "common/lanes.h must come before any Highway header"
#endif
// The scalar target stands in for the baseline under both compilers (clang would otherwise pick
// the emulated 128-bit one), so KVR_LANES_BASE names one target.
#define HWY_BROKEN_EMU128 1
#define HWY_DISABLED_TARGETS (HWY_SSSE3 | HWY_SSE4 | HWY_AVX3 | HWY_AVX3_DL)
#include <hwy/targets.h>
// KVR_LANES_BASE: inside a per-target body, true in the baseline slot (the SSE2 kernels run).
#define KVR_LANES_BASE (HWY_TARGET == HWY_SCALAR)
#else
#define KVR_LANES 0
#endif

#if KVR_LANES
namespace kvr::lanes {

// Targets the library compiles lanes for, as Highway's bits: the baseline and AVX2.
constexpr int64_t kBase = HWY_SCALAR;
constexpr int64_t kAvx2 = HWY_AVX2;
constexpr int64_t kCompiled = kBase | kAvx2;

// chosen: the target the dispatch tables call now (kBase or kAvx2); it follows
// hwy::SetSupportedTargetsForTest, which the tests and the benchmarks use to pin one target.
int64_t chosen();
// name: "SSE2" for the baseline (the kernels that slot runs), else Highway's name.
const char* name(int64_t target);

}  // namespace kvr::lanes
#endif

#endif  // KVR_COMMON_LANES_H
