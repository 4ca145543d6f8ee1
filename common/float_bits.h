// common/float_bits.h: single-precision floats handled as their 32-bit patterns, for the paths
// that must give the same bits on both flavours: comparisons with the x87 unit's outcomes
// computed from the patterns, the x87 unit's quietening of a signalling NaN, and the IEEE
// totalOrder key.
//
// Why patterns: on i386 a float returned by value travels in st(0) and comes out with a
// signalling NaN made quiet, and an SSE compare on x86_64 follows the caller's MXCSR
// (denormals-are-zero). So no helper here takes or returns a float by value; by-value float
// parameters are read through their address.
#ifndef KVR_COMMON_FLOAT_BITS_H
#define KVR_COMMON_FLOAT_BITS_H

#include <cstdint>
#include <cstring>

namespace kvr::fbits {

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

// rank_key: the sign-magnitude ranking of patterns as a signed integer (IEEE totalOrder): every
// pattern with the sign bit set below every one without it, the negative ones by decreasing
// magnitude bits. A signed compare of keys orders -NaN < -inf < ... < -0 < +0 < ... < +inf <
// +NaN; the mapping is its own inverse.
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

}  // namespace kvr::fbits

#endif  // KVR_COMMON_FLOAT_BITS_H
