// kvrs/exchange/Fill.cpp: the copy and fill kernels behind kvrsCopy_*, kvrsZero_*, kvrsSet_* and the
// image copies and sets.
#include "kvrs/exchange/kernels.h"

#include <cstring>
#include <cwchar>

#include "common/pk.h"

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
  const auto* v = static_cast<const uint8_t*>(pattern);
  if (bytes == 0) return;
  // A value whose bytes are all equal (0, -1, 0x0101...) is a byte fill: the C library's
  // memset is at least as fast as anything below.
  bool uniform = true;
  for (int i = 1; i < elem; ++i) uniform = uniform && v[i] == v[0];
  if (uniform) {
    std::memset(d, v[0], bytes);
    return;
  }
  // The value replicated into 16 bytes (two 64-bit words), then into two 64-byte blocks.
  // Every element size divides 64, so the 64 bytes from blk + (o % 64) are exactly what
  // belongs at offsets o .. o + 63 of the vector.
  uint64_t w[2];
  switch (elem) {
    case 2: { uint16_t x; std::memcpy(&x, v, 2); w[0] = w[1] = x * 0x0001000100010001ull; break; }
    case 4: { uint32_t x; std::memcpy(&x, v, 4); w[0] = w[1] = x * 0x0000000100000001ull; break; }
    case 8: std::memcpy(&w[0], v, 8); w[1] = w[0]; break;
    default: std::memcpy(w, v, 16); break;
  }
#if defined(__x86_64__)
  // Long fills of elements up to 8 bytes: the string store (rep stosq) from an 8-byte boundary
  // writes at the speed of the C library's memset, which uses the same instruction at these
  // lengths; 16-byte vector stores reach about three quarters of it (and the string store
  // from an address off a cache line is slower). 8 bytes hold a whole number of elements, so
  // the word at offset o is the pattern word rotated by o bytes. The first 64 and the last 8
  // bytes are stored on their own, rewriting equal bytes where they overlap.
  if (elem <= 8 && bytes >= 1024) {
    const auto at = [&](size_t o) {
      const unsigned r = unsigned(o & 7) * 8;
      return r ? (w[0] >> r) | (w[0] << (64 - r)) : w[0];
    };
    const size_t head = size_t(-reinterpret_cast<uintptr_t>(d)) & 63;
    const uint64_t last = at(bytes - 8), word = at(head);
    for (int i = 0; i < 64; i += 8) std::memcpy(d + i, &w[0], 8);
    void* p = d + head;
    size_t n = (bytes - head) / 8;
    asm volatile("rep stosq" : "+D"(p), "+c"(n) : "a"(word) : "memory");
    std::memcpy(d + bytes - 8, &last, 8);
    return;
  }
#endif
  alignas(16) uint64_t blk64[16];
  for (int i = 0; i < 16; ++i) blk64[i] = w[i & 1];
  const uint8_t* blk = reinterpret_cast<const uint8_t*>(blk64);
  if (bytes < 64) {  // short vectors: no alignment step
    std::memcpy(d, blk, bytes);
    return;
  }
  constexpr int K = 64 / pk::kBytes;
  pk::Scope scope;
  // Head: one unaligned vector at the start, then the bulk from the next vector boundary
  // with the pattern rotated to that offset; the bytes in between are written twice with the
  // same value. Aligned stores never straddle a cache line, which is what makes the bulk fast.
  const size_t head = size_t(-reinterpret_cast<uintptr_t>(d)) & size_t(pk::kBytes - 1);
  pk::storeu(d, pk::loadu(blk));
  pk::V rot[K];
#pragma GCC unroll 8
  for (int k = 0; k < K; ++k) rot[k] = pk::loadu(blk + head + k * pk::kBytes);
  size_t x = head;
  for (; x + 64 <= bytes; x += 64) {
#pragma GCC unroll 8
    for (int k = 0; k < K; ++k) pk::storeu(d + x + k * pk::kBytes, rot[k]);
  }
  // Tail: the last 64 bytes of the vector, in its own phase (again rewriting equal bytes).
  if (x < bytes) {
    const size_t t = bytes - 64;
#pragma GCC unroll 8
    for (int k = 0; k < K; ++k) pk::storeu(d + t + k * pk::kBytes, pk::loadu(blk + t % 64 + k * pk::kBytes));
  }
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
  if (len <= 0) return;
  // On a 4-byte-aligned destination the C library's wide-character fill is the fastest
  // 32-bit fill there is (it is a plain store of the bits, no character semantics); other
  // addresses take the pattern fill.
  static_assert(sizeof(wchar_t) == 4, "wchar_t is the 32-bit element");
  if ((reinterpret_cast<uintptr_t>(pDst) & 3) == 0) {
    wchar_t w;
    std::memcpy(&w, &val, 4);
    std::wmemset(static_cast<wchar_t*>(pDst), w, size_t(len));
    return;
  }
  fill_pattern(pDst, size_t(len) * 4, &val, 4);
}
void ownsSet_64s(uint64_t val, void* pDst, int len) {
  if (len > 0) fill_pattern(pDst, size_t(len) * 8, &val, 8);
}
void ownsSet_64sc(uint64_t re, uint64_t im, void* pDst, int len) {
  const uint64_t p[2] = {re, im};
  if (len > 0) fill_pattern(pDst, size_t(len) * 16, p, 16);
}

}  // namespace kvr
