// kvrs/exchange/kernels.h: the copy and fill kernels that every family and subsystem calls directly.
// They check nothing and clear the packed state before they return.
#ifndef KVRS_EXCHANGE_KERNELS_H
#define KVRS_EXCHANGE_KERNELS_H

#include <cstddef>
#include <cstdint>

namespace kvr {

// ownsCopy_8u: copies `bytes` bytes forward. src == dst leaves the data unchanged; other
// overlaps are not supported.
void ownsCopy_8u(const void* pSrc, void* pDst, int bytes);
// ownsZero_8u: writes `bytes` zero bytes.
void ownsZero_8u(void* pDst, int bytes);
// ownsSet_*: len elements of 1, 2, 4, 8 or 16 bytes, at any address. len 0 writes nothing.
void ownsSet_8u(uint8_t val, void* pDst, int len);
void ownsSet_16u(uint16_t val, void* pDst, int len);
void ownsSet_32s(uint32_t val, void* pDst, int len);
void ownsSet_64s(uint64_t val, void* pDst, int len);
void ownsSet_64sc(uint64_t re, uint64_t im, void* pDst, int len);

// Byte-count forms for callers whose sizes may exceed int (image rows of large ROIs).
void copy_bytes(const void* pSrc, void* pDst, size_t bytes);
void zero_bytes(void* pDst, size_t bytes);
// fill_pattern: `bytes` bytes (a multiple of `elem`) of the `elem`-byte value at `pattern`,
// where elem is 1, 2, 4, 8 or 16.
void fill_pattern(void* pDst, size_t bytes, const void* pattern, int elem);

}  // namespace kvr

#endif  // KVRS_EXCHANGE_KERNELS_H
