// common/table_lanes.h: byte-indexed tables of 32-bit entries on the lanes (x86_64; SSE2 in the
// baseline slot, AVX2 at run time).
//
// A lookup computes nothing, so every target stores the table's bits. Where a table is an
// affine function of the byte in single precision, the lanes may compute it instead: the result
// is a function of the byte alone, so once all 256 lane values are found equal to the table (under
// the same MXCSR and by the same operations the rows then run), every row gets the table's bits.
#ifndef KVR_COMMON_TABLE_LANES_H
#define KVR_COMMON_TABLE_LANES_H

#include <cstddef>
#include <cstdint>

#include "common/lanes.h"

#if KVR_LANES
namespace kvr::lanes {

// table32_u8: d[i] = table[s[i]] for i < n (table of 256 entries; s and d must not overlap).
void table32_u8(const uint32_t* table, const uint8_t* s, uint32_t* d, size_t n);

// table8_u8: d[i] = table[s[i]] (a table of 256 bytes) for the last whole blocks of the n
// bytes, walking from the end, each block of 32 read before it is written (AVX2; nothing in
// the baseline slot); returns the bytes done, the n - returned first bytes are the caller's.
size_t table8_u8(const uint8_t* table, const uint8_t* s, uint8_t* d, size_t n);

// affine_u8: d[i] = float(s[i]) * a + b in single precision on the lanes, each operation rounded
// by MXCSR (the caller's; a call must not change it between the check and the rows).
void affine_u8(float a, float b, const uint8_t* s, float* d, size_t n);
// affine_is: whether affine_u8 gives table[i]'s bits for every byte i.
bool affine_is(const uint32_t* table, float a, float b);

}  // namespace kvr::lanes
#endif

#endif  // KVR_COMMON_TABLE_LANES_H
