// kvrs/math/math_lanes.h: the lane rows of the math family on x86_64 (SSE2 rows in the family
// files; the dispatching entries in the *_lanes.cpp files, common/lanes.h). Each row runs inside
// an sse::Scope and gives the bits of its x87 reference, whatever target the dispatch calls.
#ifndef KVRS_MATH_MATH_LANES_H
#define KVRS_MATH_MATH_LANES_H

#include "kvr_types.h"
#include "common/lanes.h"

#if KVR_LANES
namespace kvr {

// Square roots (Sqrt.cpp holds the argument): sqrt32f_sse / sqrt64f_sse are the SSE2 rows,
// sqrt32f_wide / sqrt64f_wide the dispatching entries. check: the 64-bit-precision
// near-midpoint test (to nearest at 64 bits). They return 1 when an element was negative.
int sqrt32f_sse(const Kvr32f* src, Kvr32f* dst, int len);
int sqrt64f_sse(const Kvr64f* src, Kvr64f* dst, int len, bool check);
int sqrt32f_wide(const Kvr32f* src, Kvr32f* dst, int len);
int sqrt64f_wide(const Kvr64f* src, Kvr64f* dst, int len, bool check);

// The float exponential's group method (Exp.cpp holds the argument for its bits): the eight
// groups of p[0..31] straight from memory when all 32 elements are regular, results to o; false
// (nothing written) otherwise, and always in the baseline slot (the SSE2 blocks of 16 follow).
bool exp32_block32_wide(const float* p, float* o);
// The double exponential's group method: the same for blocks of 32 regular doubles.
bool exp64_block32_wide(const double* p, double* o);
// The float logarithm's group method (Ln.cpp): the same for its blocks of 32 regular elements.
bool ln32_block32_wide(const float* p, float* o);
bool ln64_block32_wide(const double* p, double* o);

}  // namespace kvr
#endif

#endif  // KVRS_MATH_MATH_LANES_H
