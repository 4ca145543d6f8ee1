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
// Floats on bit-exact paths are handled as their uint32_t patterns (common/float_bits.h).
#ifndef KVRI_STATS_STATS_H
#define KVRI_STATS_STATS_H

#include <cstdint>
#include <cstring>

#include "common/float_bits.h"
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
// The helpers of common/float_bits.h, under the names the families here use (stats::quieten).
using namespace kvr::fbits;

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
