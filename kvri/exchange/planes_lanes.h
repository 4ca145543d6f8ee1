// kvri/exchange/planes_lanes.h: three-sample byte pixels to and from three planes on the AVX2
// lanes (x86_64, chosen at run time), 32 pixels a block through Highway's interleaved loads and
// stores. Bytes are only moved. The baseline slot does nothing (returns 0), leaving the rows to
// the packed blocks of strided.h.
#ifndef KVRI_EXCHANGE_PLANES_LANES_H
#define KVRI_EXCHANGE_PLANES_LANES_H

#include <cstddef>
#include <cstdint>

#include "common/lanes.h"

#if KVR_LANES
namespace kvr::lanes {

// interleave3_u8: d[3x + c] = p[c][x] for the whole blocks of n pixels; returns the pixels done.
size_t interleave3_u8(const uint8_t* const p[3], uint8_t* d, size_t n);
// deinterleave3_u8: p[c][x] = s[3x + c] likewise.
size_t deinterleave3_u8(const uint8_t* s, uint8_t* const p[3], size_t n);

}  // namespace kvr::lanes
#endif

#endif  // KVRI_EXCHANGE_PLANES_LANES_H
