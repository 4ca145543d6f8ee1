// kvri/exchange/swap_lanes.h: three-sample byte pixels with their samples reordered, on the
// lanes of x86_64 (chosen at run time). Bytes are only moved, so every target gives the same
// bytes. AVX2 takes 5 pixels a block with one byte shuffle; the
// baseline slot takes 16 pixels a block in three SSE2
// registers, each destination channel a whole-register byte shift of the block by its
// distance under a mask of its byte positions (SSE2 has no byte shuffle).
#ifndef KVRI_EXCHANGE_SWAP_LANES_H
#define KVRI_EXCHANGE_SWAP_LANES_H

#include <cstddef>
#include <cstdint>

#include "common/lanes.h"

#if KVR_LANES
namespace kvr::lanes {

// swap3_u8: d[3x + c] = s[3x + order[c]] (each order[c] in 0..2) for the n pixels; s and d do
// not overlap. Reads and writes stay in the 3n bytes.
void swap3_u8(const uint8_t* s, uint8_t* d, size_t n, const int order[3]);

}  // namespace kvr::lanes
#endif

#endif  // KVRI_EXCHANGE_SWAP_LANES_H
