// kvrs/arith/div_lanes.h: the division rows on the wide lanes (x86_64): the dispatching entries
// (div_lanes.cpp, common/lanes.h) and the SSE2 rows the baseline slot runs (Div.cpp and
// div_int_sse.h, where the argument for their bits is written). Each runs inside an sse::Scope
// on the element runs the split rule gives the group kernel, and returns 0 or the warning.
#ifndef KVRS_ARITH_DIV_LANES_H
#define KVRS_ARITH_DIV_LANES_H

#include "kvr_types.h"
#include "common/lanes.h"

#if KVR_LANES
namespace kvr {

// Single quotients, group runs: to nearest, or under a directed rounding (exact quotients go to
// the x87 group kernel as well).
int f32_group_sse_nearest(const Kvr32f* a, const Kvr32f* b, Kvr32f* d, int n);
int f32_group_sse_directed(const Kvr32f* a, const Kvr32f* b, Kvr32f* d, int n);
int f32_group_wide_nearest(const Kvr32f* a, const Kvr32f* b, Kvr32f* d, int n);
int f32_group_wide_directed(const Kvr32f* a, const Kvr32f* b, Kvr32f* d, int n);

// Integer quotients (div_int_sse.h): the element (group false) or group row for the sign sc of
// the clamped scale factor; int_row_wide dispatches, the SSE2 rows are int_row_sse there.
int int_row_wide(const Kvr8u* a, const Kvr8u* b, Kvr8u* d, int n, int sf, int sc, bool group);
int int_row_wide(const Kvr16s* a, const Kvr16s* b, Kvr16s* d, int n, int sf, int sc, bool group);

}  // namespace kvr
#endif

#endif  // KVRS_ARITH_DIV_LANES_H
