// common/malloc.cpp: kvrsMalloc_*, kvrsFree: the 32-byte-aligned blocks the whole library uses.
//
// A block is one malloc request; the pointer handed out is the heap pointer rounded up into
// the request to a multiple of 32, and the word just before it holds the heap pointer. On x86
// that word is the 32-bit pointer, 4 to 35 bytes above the heap pointer (request + 36). On
// x86_64 a pointer needs 8 bytes, so the block starts 8 to 39 bytes above it (request + 40).
#include "common/malloc.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "kvrs_core.h"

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

template <class T> inline T* vec_alloc(int len) {
  if (len <= 0) return nullptr;
  return static_cast<T*>(aligned_alloc_bytes(uint64_t(len) * sizeof(T)));
}

}  // namespace kvr

extern "C" {
Kvr8u* kvrsMalloc_8u(int len) { return kvr::vec_alloc<Kvr8u>(len); }
Kvr8s* kvrsMalloc_8s(int len) { return kvr::vec_alloc<Kvr8s>(len); }
Kvr16u* kvrsMalloc_16u(int len) { return kvr::vec_alloc<Kvr16u>(len); }
Kvr16s* kvrsMalloc_16s(int len) { return kvr::vec_alloc<Kvr16s>(len); }
Kvr8sc* kvrsMalloc_8sc(int len) { return kvr::vec_alloc<Kvr8sc>(len); }
Kvr32u* kvrsMalloc_32u(int len) { return kvr::vec_alloc<Kvr32u>(len); }
Kvr32s* kvrsMalloc_32s(int len) { return kvr::vec_alloc<Kvr32s>(len); }
Kvr32f* kvrsMalloc_32f(int len) { return kvr::vec_alloc<Kvr32f>(len); }
Kvr16sc* kvrsMalloc_16sc(int len) { return kvr::vec_alloc<Kvr16sc>(len); }
Kvr64s* kvrsMalloc_64s(int len) { return kvr::vec_alloc<Kvr64s>(len); }
Kvr64f* kvrsMalloc_64f(int len) { return kvr::vec_alloc<Kvr64f>(len); }
Kvr32sc* kvrsMalloc_32sc(int len) { return kvr::vec_alloc<Kvr32sc>(len); }
Kvr32fc* kvrsMalloc_32fc(int len) { return kvr::vec_alloc<Kvr32fc>(len); }
Kvr64sc* kvrsMalloc_64sc(int len) { return kvr::vec_alloc<Kvr64sc>(len); }
Kvr64fc* kvrsMalloc_64fc(int len) { return kvr::vec_alloc<Kvr64fc>(len); }
void kvrsFree(void* ptr) { kvr::aligned_free(ptr); }
}
