// kvri/filters/box_rows.h: the packed passes of one 8u or 16s box-filter row (FilterBox.cpp):
// the window sums along the row from the column sums, the means of those sums, and the column
// sums moved down one row. The packed forms (pk.h, both flavours) are here; on x86_64 the
// wide forms (box_lanes.cpp) dispatch to AVX2 where the processor has it and run the packed
// forms in the baseline slot. Every pass is integer arithmetic on sums that cannot wrap, so the
// grouping changes nothing: each form gives the bits of the scalar loops in FilterBox.cpp.
#ifndef KVRI_FILTERS_BOX_ROWS_H
#define KVRI_FILTERS_BOX_ROWS_H

#include <cstddef>
#include <cstdint>

#include "common/lanes.h"
#include "kvr_types.h"

namespace kvr::box {

// Exact16s: the integer form of the 16s mean (FilterBox.cpp, Mean16s): for a raised window sum
// s < 2^31, v = ((s * m + c) >> e) + bias, saturated to 16 bits (bias = base - 32768,
// c = 2^e - threshold).
struct Exact16s {
  uint64_t m, c;
  int e;
  int32_t bias;
};

// windows: held[i] = sum of col[i + q * C], q < mw, for the n * C elements of n pixels (C = 1
// or 3 summed channels); col holds the sums of n + mw - 1 columns. The packed form may leave a
// tail of fewer pixels than a block: it returns the pixels done.
template <int C> size_t windows_pk(const uint32_t* col, uint32_t* held, size_t n, int mw);
// means8u: d[i] = (held[i] * mul) >> shift for i < ne, with every product below 2^31 (the 8u
// means of masks up to 65664 pixels); narrow: every held[i] is below 2^16. Returns the
// elements done.
size_t means8u_pk(const uint32_t* held, Kvr8u* d, size_t ne, uint32_t mul, int shift, bool narrow);
// move: sums[i] += raise(in[i]) - raise(out[i]) (the window one row down), i < ne. Returns the
// elements done.
size_t move_pk(const Kvr8u* in, const Kvr8u* out, uint32_t* sums, size_t ne);
size_t move_pk(const Kvr16s* in, const Kvr16s* out, uint32_t* sums, size_t ne);

#if KVR_LANES
// The dispatching forms (x86_64); means16s has no packed form (the 64-bit unit has no 32 x 32
// bit multiply), so on i386 the 16s means stay scalar.
size_t windows_wide(int C, const uint32_t* col, uint32_t* held, size_t n, int mw);
size_t means8u_wide(const uint32_t* held, Kvr8u* d, size_t ne, uint32_t mul, int shift, bool narrow);
size_t means16s_wide(const uint32_t* held, Kvr16s* d, size_t ne, const Exact16s& x);
size_t move_wide(const Kvr8u* in, const Kvr8u* out, uint32_t* sums, size_t ne);
size_t move_wide(const Kvr16s* in, const Kvr16s* out, uint32_t* sums, size_t ne);
#endif

}  // namespace kvr::box

#endif  // KVRI_FILTERS_BOX_ROWS_H
