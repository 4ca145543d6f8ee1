// kvri/stats/sum_lanes.h: exact sums of float rows on the lanes (x86_64; AVX2 chosen at
// run time), for the 32f sums, means and norms, whose x87 running sums exact_sum.h feeds from
// them where a scan of the row proves that the x87 sum is exact.
#ifndef KVRI_STATS_SUM_LANES_H
#define KVRI_STATS_SUM_LANES_H

#include <cstddef>
#include <cstdint>

#include "common/lanes.h"

namespace kvr::stats {

// Addend: what a sample (or pair of samples) adds to its sum: x, |x|, x * x or |a - b|.
enum class Addend { Value, Abs, Square, AbsDiff };
// Sums: the running sums of a row: C1 two (even and odd columns), C3 and AC4 one per colour
// channel (AC4's fourth sample is never added).
enum class Sums { C1, C3, AC4 };

#if KVR_LANES
// Span: the smallest nonzero and the largest magnitude (as bit patterns) among the samples of a
// row; lo is 0x7F800000 when every sample is zero, hi >= 0x7F800000 when one is infinite or NaN.
struct Span {
  uint32_t lo, hi;
};
// span_of: the span of the samples of `pixels` pixels at p (AC4: samples 0..2 of each).
Span span_of(Sums s, const float* p, size_t pixels);

// exact_sums: for each running sum j of the row, hi[j] + lo[j] is the exact sum of its addends,
// when c = 3 x 2^(l + 63), every addend is a multiple of 2^l and the row's sum of magnitudes is
// below 2^(l + 63) (each addend is split at 2^(l + 12): the high parts sum exactly in a double,
// the low ones too). Run it under an sse::Scope.
void exact_sums(Addend k, Sums s, const float* a, const float* b, size_t pixels, double c, double hi[3], double lo[3]);
#endif

}  // namespace kvr::stats

#endif  // KVRI_STATS_SUM_LANES_H
