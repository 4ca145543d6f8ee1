// common/sat.h: saturation, widening and the scale-factor rounding shared by every integer family.
//
// The rule of every scaled integer result: saturate(round_half_even(r * 2^-sf)) over the exact
// result r. Everything here is written in 64-bit or unsigned arithmetic, so no shift by a
// scale factor and no negation can be undefined.
#ifndef KVR_COMMON_SAT_H
#define KVR_COMMON_SAT_H

#include <cstdint>
#include <limits>

namespace kvr {

// sat<T>: v clamped to the range of T.
template <class T> constexpr T sat(int64_t v) {
  constexpr int64_t lo = std::numeric_limits<T>::min();
  constexpr int64_t hi = std::numeric_limits<T>::max();
  return T(v < lo ? lo : (v > hi ? hi : v));
}

// rhe_shr: round_half_even(r / 2^n) for 1 <= n <= 62, exact for every int64 r.
constexpr int64_t rhe_shr(int64_t r, int n) {
  const int64_t q = r >> n;                       // floor (arithmetic shift)
  const uint64_t rem = uint64_t(r) & ((uint64_t(1) << n) - 1);
  const uint64_t half = uint64_t(1) << (n - 1);
  if (rem > half || (rem == half && (q & 1))) return q + 1;
  return q;
}

// scale: round_half_even(r * 2^-sf), saturated to T, for any int sf (INT_MIN..INT_MAX).
// The reference that every kernel variant must agree with.
template <class T> constexpr T scale(int64_t r, int sf) {
  if (sf == 0) return sat<T>(r);
  if (sf > 0) {
    if (sf > 62) return T(0);  // |r| < 2^62 for every caller, so the result rounds to 0
    return sat<T>(rhe_shr(r, sf));
  }
  if (r == 0) return T(0);
  if (sf < -62) return r > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
  const int n = -sf;
  const int64_t lim = int64_t(1) << (62 - n);  // |r| below this cannot overflow the shift
  if (r >= lim) return std::numeric_limits<T>::max();
  if (r <= -lim) return std::numeric_limits<T>::min();
  return sat<T>(int64_t(uint64_t(r) << n));
}

}  // namespace kvr

#endif  // KVR_COMMON_SAT_H
