// common/malloc.cpp: the 32-byte-aligned blocks the whole library uses (kvrsMalloc_*, kvriMalloc_*,
// records, tables, scratch rows), and their release.
//
// A block is one malloc request; the pointer handed out is the heap pointer rounded up into
// the request to a multiple of 32, and the word just before it holds the heap pointer. On x86
// that word is the 32-bit pointer, 4 to 35 bytes above the heap pointer (request + 36). On
// x86_64 a pointer needs 8 bytes, so the block starts 8 to 39 bytes above it (request + 40).
#include "common/malloc.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace kvr {

constexpr uintptr_t kSlack = sizeof(void*) == 4 ? 36 : 40;

void* aligned_alloc_bytes(uint64_t bytes) {
  // The request must fit the allocator's arithmetic: bytes + slack within 2^32 - 1 on x86,
  // and within what size_t and the heap can express on x86_64.
  const uint64_t limit = sizeof(void*) == 4 ? 0xFFFFFFFFull : (uint64_t(1) << 47);
  if (bytes > limit - kSlack) return nullptr;
  void* heap = std::malloc(size_t(bytes + kSlack));
  if (!heap) return nullptr;
  const uintptr_t p = (reinterpret_cast<uintptr_t>(heap) + kSlack - 1) & ~uintptr_t(31);
  std::memcpy(reinterpret_cast<void*>(p - sizeof(void*)), &heap, sizeof(void*));
  return reinterpret_cast<void*>(p);
}

void aligned_free(void* ptr) {
  if (!ptr) return;
  void* heap;
  std::memcpy(&heap, static_cast<char*>(ptr) - sizeof(void*), sizeof(void*));
  std::free(heap);
}

}  // namespace kvr
