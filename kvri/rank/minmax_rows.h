// kvri/rank/minmax_rows.h: the wide forms of the 8u and 16s minimum and maximum filter passes
// (FilterMinMax.cpp) on x86_64: AVX2 where the processor has it (minmax_lanes.cpp); in the
// baseline slot they do nothing and the packed forms of FilterMinMax.cpp (pk.h, both flavours)
// run every block. Extremes are exact, so any grouping of a window gives the bits of the scalar
// loops there. Each returns the elements it did, from the first: the caller's packed and scalar
// loops go on from there. Samples are 8u (unsigned) or 16s (signed), by elem (1 or 2 bytes);
// P is the pixel stride in samples (1 or 3: the AC4 forms stay packed).
#ifndef KVRI_RANK_MINMAX_ROWS_H
#define KVRI_RANK_MINMAX_ROWS_H

#include <cstddef>

#include "common/lanes.h"

#if KVR_LANES
namespace kvr::morph {
// row_wide: slot[k] = the extreme of src[k + j P], j < mW, for k < lim.
size_t row_wide(bool isMax, int elem, const void* src, void* slot, size_t lim, int mW, int P);
// ext_wide: dst[e] = the extreme of t[e] and t[e + d], e < n (dst may be t).
size_t ext_wide(bool isMax, int elem, void* dst, const void* t, size_t n, size_t d);
// pair_wide: the two rows of the column pass: run = the extreme of the S - 2 slots other than sa
// and sb, da[i] = extreme(run, slot sa), db[i] = extreme(run, slot sb) (db may be null), i < n.
size_t pair_wide(bool isMax, int elem, const void* slots, size_t slotLen, int S, int sa, int sb, void* da, void* db,
                 size_t n);
}  // namespace kvr::morph
#else
// i386: no wide lanes; the packed forms do every block.
namespace kvr::morph {
inline size_t row_wide(bool, int, const void*, void*, size_t, int, int) { return 0; }
inline size_t ext_wide(bool, int, void*, const void*, size_t, size_t) { return 0; }
inline size_t pair_wide(bool, int, const void*, size_t, int, int, int, void*, void*, size_t) { return 0; }
}  // namespace kvr::morph
#endif

#endif  // KVRI_RANK_MINMAX_ROWS_H
