// kvrs/math/group_sse.h: the shared division of the exponential and logarithm group methods on
// SSE2 doubles, for blocks of groups held in element order (x86_64 only).
#ifndef KVRS_MATH_GROUP_SSE_H
#define KVRS_MATH_GROUP_SSE_H

#include "common/sse.h"

#if KVR_SSE2
namespace kvr {

// group_reciprocals<G>: G groups of four values w0..w3 (slot order), held in element order:
// v[2g] has w3, w2 and v[2g+1] has w1, w0. Gives S[h], v[h] with its lanes swapped; P[h], the
// product of v[h]'s two lanes in both lanes (w2 w3 for h = 2g, w1 w0 for h = 2g + 1); and R[g],
// 1 / ((w1 w0) (w2 w3)) in both lanes. These are the unit's products: each is commutative, so
// the lanes need no reordering; groups pair their divisions in one divpd.
template <int G> inline void group_reciprocals(const __m128d* v, __m128d* S, __m128d* P, __m128d* R) {
  const __m128d one = _mm_set1_pd(1.0);
#pragma GCC unroll 8
  for (int h = 0; h < 2 * G; ++h) {
    S[h] = _mm_shuffle_pd(v[h], v[h], 1);
    P[h] = _mm_mul_pd(v[h], S[h]);
  }
  if constexpr (G == 1) {
    R[0] = _mm_div_pd(one, _mm_mul_pd(P[1], P[0]));
  } else {
    static_assert(G % 2 == 0, "groups pair their divisions");
#pragma GCC unroll 2
    for (int g = 0; g < G; g += 2) {
      const __m128d d0 = _mm_mul_pd(P[2 * g + 1], P[2 * g]), d1 = _mm_mul_pd(P[2 * g + 3], P[2 * g + 2]);
      const __m128d q = _mm_div_pd(one, _mm_unpacklo_pd(d0, d1));
      R[g] = _mm_unpacklo_pd(q, q);
      R[g + 1] = _mm_unpackhi_pd(q, q);
    }
  }
}

}  // namespace kvr
#endif

#endif  // KVRS_MATH_GROUP_SSE_H
