// kvri/exchange/swap_lanes.h: byte pixels with their three colour samples reordered, on the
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
// swap4_u8: the same for four-byte pixels (d[4x + c] = s[4x + order[c]], c < 3), each alpha
// byte d[4x + 3] kept: 8 pixels a byte shuffle on AVX2, 4 a block of 32-bit lane shifts on
// SSE2.
void swap4_u8(const uint8_t* s, uint8_t* d, size_t n, const int order[3]);

}  // namespace kvr::lanes
#endif

#endif  // KVRI_EXCHANGE_SWAP_LANES_H
