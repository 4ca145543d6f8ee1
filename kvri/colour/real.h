// kvri/colour/real.h: the rounding step of the floating-point colour models (HSV, HLS, YCC,
// XYZ, LUV): how a real result computed on the x87 unit becomes an integer sample.
//
// The step takes the nearest integer, ties to even, and an integral result stays itself. It
// must not depend on the caller's rounding mode, so nothing here converts under the live
// rounding control: frndint under any mode lands on floor(r) or floor(r) + 1, a comparison
// picks the floor exactly, and the fraction r - floor(r) is exact too.
#ifndef KVRI_COLOUR_REAL_H
#define KVRI_COLOUR_REAL_H

#include <cstdint>

#include "common/x87.h"

namespace kvr::cc {

// floor_exact: floor(r) for |r| < 2^62, whatever the rounding mode.
inline x87::ext floor_exact(x87::ext r) {
  const x87::ext t = x87::rndint(r);
  return t > r ? x87::sub(t, x87::from(int32_t(1))) : t;
}
// round_step: the nearest integer to r (ties to even) as an int64; a NaN gives 0 and a
// magnitude of 2^62 or more (infinities included) gives +-2^62, so the caller's clamp to its
// sample range decides every case without an undefined conversion.
inline int64_t round_step(x87::ext r) {
  constexpr int64_t kBig = int64_t(1) << 62;
  if (!(r == r)) return 0;
  if (r >= 4611686018427387904.0L) return kBig;
  if (r <= -4611686018427387904.0L) return -kBig;
  const x87::ext f = floor_exact(r);
  const x87::ext frac = x87::sub(r, f);  // exact: 0 <= frac < 1
  const int64_t i = x87::i64(f);         // f is integral: the store is exact under any mode
  if (frac > 0.5L || (frac == 0.5L && (i & 1))) return i + 1;
  return i;
}

}  // namespace kvr::cc

#endif  // KVRI_COLOUR_REAL_H
