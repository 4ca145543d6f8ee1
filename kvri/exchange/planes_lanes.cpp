// kvri/exchange/planes_lanes.cpp: the block moves of planes_lanes.h.
#include "kvri/exchange/planes_lanes.h"

#if KVR_LANES
#undef HWY_TARGET_INCLUDE
// foreach_target.h includes the file named here again for each further enabled target, so this
// path must change if the file moves; every pass compiles the two functions into that target's own
// HWY_NAMESPACE.
#define HWY_TARGET_INCLUDE "kvri/exchange/planes_lanes.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace kvr::lanes::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

size_t interleave3_target(const uint8_t* const p[3], uint8_t* d, size_t n) {
#if KVR_LANES_BASE
  (void)p, (void)d, (void)n;
  return 0;
#else
  const hn::Full256<uint8_t> d8;
  size_t x = 0;
  // Whole blocks only: with n = 70 they start at pixels 0 and 32, 64 is returned, and the last 6
  // pixels are left to the caller.
  for (; x + 32 <= n; x += 32)
    hn::StoreInterleaved3(hn::LoadU(d8, p[0] + x), hn::LoadU(d8, p[1] + x), hn::LoadU(d8, p[2] + x), d8, d + 3 * x);
  return x;
#endif
}

size_t deinterleave3_target(const uint8_t* s, uint8_t* const p[3], size_t n) {
#if KVR_LANES_BASE
  (void)p, (void)s, (void)n;
  return 0;
#else
  const hn::Full256<uint8_t> d8;
  size_t x = 0;
  for (; x + 32 <= n; x += 32) {
    hn::Vec256<uint8_t> a, b, c;
    // Reads 96 bytes, s[3x] to s[3x + 95]; x + 32 <= n keeps that inside the n pixels.
    hn::LoadInterleaved3(d8, s + 3 * x, a, b, c);
    hn::StoreU(a, d8, p[0] + x), hn::StoreU(b, d8, p[1] + x), hn::StoreU(c, d8, p[2] + x);
  }
  return x;
#endif
}

}  // namespace kvr::lanes::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace kvr::lanes {
// The dispatch tables refer to every target's function, so they are built once, in the last pass.
HWY_EXPORT(interleave3_target);
HWY_EXPORT(deinterleave3_target);
size_t interleave3_u8(const uint8_t* const p[3], uint8_t* d, size_t n) { return HWY_DYNAMIC_DISPATCH(interleave3_target)(p, d, n); }
size_t deinterleave3_u8(const uint8_t* s, uint8_t* const p[3], size_t n) {
  return HWY_DYNAMIC_DISPATCH(deinterleave3_target)(s, p, n);
}
}  // namespace kvr::lanes
#endif
#endif  // KVR_LANES
