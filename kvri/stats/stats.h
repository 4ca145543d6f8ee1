// kvri/stats/stats.h: what the threshold, comparison and statistics families share: their
// argument checks, the row unit of their steps, and the float bit-pattern helpers that keep
// comparisons exact and element moves bit for bit on both flavours.
//
// Check orders of the families (each family file states its own in one line):
//   thresholds:   image pointers -8, size -6, steps -14, C3/AC4 arrays -8, then the code
//                 (-9999) or crossed thresholds (-18)                    check_image + check_arrays
//   comparisons, tolerance comparisons, counting in a range:
//                 pointers (C3/AC4 constants with them) -8, steps -14, size -6, own arguments
//                                                                       check_image_steps_first
//   extrema, sums, means, norms: pointers -8, size -6, step(s) -14      check_image
//   (Mean tests its own output pointer first, then Sum's checks.)
// Every check comes before the first write: a failed call leaves every output untouched.
//
// Floats on bit-exact paths are handled as their uint32_t patterns: on i386 a float returned
// by value travels in st(0) and comes out with a signalling NaN made quiet, and an SSE compare
// on x86_64 follows the caller's MXCSR (denormals-are-zero). So no helper here takes or
// returns a float by value; by-value float parameters are read through their address.
#ifndef KVRI_STATS_STATS_H
#define KVRI_STATS_STATS_H

#include <cstdint>
#include <cstring>

#include "kvri/frame/walk.h"
#include "kvri_stats.h"

namespace kvr::stats {

// ---- checks ------------------------------------------------------------------------------------
// check_arrays: -8 when any of the per-channel arrays is null, tested in argument order; the
// families call it after the image checks where their order puts the arrays there.
template <class... P> inline KvrStatus check_arrays(const P*... p) {
  return any_null(p...) ? kvrStatusNullPointer : kvrStatusOk;
}
// threshold_code_ok: the threshold families accept only "less" and "greater".
inline bool threshold_code_ok(int cmpOp) { return cmpOp == kvrCompareLess || cmpOp == kvrCompareGreater; }

// ---- row units ---------------------------------------------------------------------------------
// unit_step: a step in bytes truncated to a whole number of `unit`-byte units. Families that
// address rows in 2- or 4-byte units advance by this, so an odd or 2-mod-4 step moves to the
// rounded-down offset; the step check (< 1) is made on the step as given.
inline int unit_step(int step, int unit) { return step / unit * unit; }

// ---- float bit patterns ------------------------------------------------------------------------
inline uint32_t bits_of(const float* p) {
  uint32_t b;
  std::memcpy(&b, p, 4);
  return b;
}
inline void put_bits(float* p, uint32_t b) { std::memcpy(p, &b, 4); }

constexpr uint32_t kSign = 0x80000000u, kMag = 0x7FFFFFFFu, kInf = 0x7F800000u, kQuiet = 0x00400000u;
inline bool is_nan(uint32_t b) { return (b & kMag) > kInf; }
inline bool is_snan(uint32_t b) { return is_nan(b) && !(b & kQuiet); }
// quieten: what a single-precision load and store on the x87 unit does to a pattern: a NaN
// gets its quiet bit set, every other value (denormals included) is unchanged. Used on the
// paths that are defined to pass elements through the x87 unit, so both flavours give the same
// bits without a float ever travelling by value.
inline uint32_t quieten(uint32_t b) { return is_nan(b) ? (b | kQuiet) : b; }

// rank_key: the sign-magnitude ranking of patterns as a signed integer: every pattern with
// the sign bit set below every one without it, the negative ones by decreasing magnitude bits.
// A signed compare of keys orders -NaN < -inf < ... < -0 < +0 < ... < +inf < +NaN.
inline int32_t rank_key(uint32_t b) { return int32_t(b ^ ((uint32_t(int32_t(b) >> 31)) >> 1)); }
// num_key: for a pattern that is not a NaN, its value's order as a signed integer, with -0
// and +0 equal and denormals exact (what an x87 compare gives; an SSE compare under a
// caller's denormals-are-zero mode would not).
inline int32_t num_key(uint32_t b) {
  const int32_t m = int32_t(b & kMag);
  return (b & kSign) ? -m : m;
}

// Float comparisons of two patterns with the IEEE outcomes: false whenever either is a NaN
// (unordered); write a "replace unless x <= t" rule as !le(x, t) so its NaN outcome shows.
inline bool unordered(uint32_t a, uint32_t b) { return is_nan(a) || is_nan(b); }
inline bool lt(uint32_t a, uint32_t b) { return !unordered(a, b) && num_key(a) < num_key(b); }
inline bool le(uint32_t a, uint32_t b) { return !unordered(a, b) && num_key(a) <= num_key(b); }
inline bool gt(uint32_t a, uint32_t b) { return lt(b, a); }
inline bool ge(uint32_t a, uint32_t b) { return le(b, a); }
inline bool eq(uint32_t a, uint32_t b) { return !unordered(a, b) && num_key(a) == num_key(b); }

// ---- element types as patterns -----------------------------------------------------------------
// Pattern<T>: the unsigned and signed integers of T's size; pattern/put_pattern move a sample
// at any address as its bits.
template <class T> struct Pattern;
template <> struct Pattern<Kvr8u> { using U = uint8_t; using S = int8_t; };
template <> struct Pattern<Kvr16s> { using U = uint16_t; using S = int16_t; };
template <> struct Pattern<Kvr32f> { using U = uint32_t; using S = int32_t; };
template <class T> inline typename Pattern<T>::U pattern(const T* p) {
  typename Pattern<T>::U u;
  std::memcpy(&u, p, sizeof u);
  return u;
}
template <class T> inline void put_pattern(T* p, typename Pattern<T>::U u) { std::memcpy(p, &u, sizeof u); }

}  // namespace kvr::stats

#endif  // KVRI_STATS_STATS_H
