// kvrs/Fill.cpp: the copy and fill kernels behind kvrsCopy_*, kvrsZero_*, kvrsSet_* and the
// image copies and sets.
#include "kvrs/kernels.h"

#include <cstring>

#include "kvrs/pk.h"

namespace kvr {

void copy_bytes(const void* pSrc, void* pDst, size_t bytes) {
  // The same range is allowed and means "leave as is"; memcpy on it would be undefined.
  if (pSrc == pDst || bytes == 0) return;
  std::memcpy(pDst, pSrc, bytes);
}

void zero_bytes(void* pDst, size_t bytes) {
  if (bytes) std::memset(pDst, 0, bytes);
}

void fill_pattern(void* pDst, size_t bytes, const void* pattern, int elem) {
  auto* d = static_cast<uint8_t*>(pDst);
  if (elem == 1) {
    std::memset(d, *static_cast<const uint8_t*>(pattern), bytes);
    return;
  }
  // A 64-byte block of the repeated element. Every element size divides 64 and the kernel
  // stores at offsets that are multiples of 64 from the start, so the byte written at each
  // address is the byte of the value that belongs there, whatever the alignment.
  alignas(16) uint8_t blk[64];
  for (int i = 0; i < 64; i += elem) std::memcpy(blk + i, pattern, size_t(elem));
  pk::Scope scope;
  size_t x = 0;
  if (bytes >= 64) {
    pk::V v[64 / pk::kBytes];
    for (int k = 0; k < 64 / pk::kBytes; ++k) v[k] = pk::loadu(blk + k * pk::kBytes);
    for (; x + 64 <= bytes; x += 64)
      for (int k = 0; k < 64 / pk::kBytes; ++k) pk::storeu(d + x + k * pk::kBytes, v[k]);
  }
  if (x < bytes) std::memcpy(d + x, blk, bytes - x);  // the rest is a whole number of elements
}

void ownsCopy_8u(const void* pSrc, void* pDst, int bytes) {
  if (bytes > 0) copy_bytes(pSrc, pDst, size_t(bytes));
}
void ownsZero_8u(void* pDst, int bytes) {
  if (bytes > 0) zero_bytes(pDst, size_t(bytes));
}
void ownsSet_8u(uint8_t val, void* pDst, int len) {
  if (len > 0) std::memset(pDst, val, size_t(len));
}
void ownsSet_16u(uint16_t val, void* pDst, int len) {
  if (len > 0) fill_pattern(pDst, size_t(len) * 2, &val, 2);
}
void ownsSet_32s(uint32_t val, void* pDst, int len) {
  if (len > 0) fill_pattern(pDst, size_t(len) * 4, &val, 4);
}
void ownsSet_64s(uint64_t val, void* pDst, int len) {
  if (len > 0) fill_pattern(pDst, size_t(len) * 8, &val, 8);
}
void ownsSet_64sc(uint64_t re, uint64_t im, void* pDst, int len) {
  const uint64_t p[2] = {re, im};
  if (len > 0) fill_pattern(pDst, size_t(len) * 16, p, 16);
}

}  // namespace kvr
