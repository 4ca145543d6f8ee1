// common/malloc.cpp: the 32-byte-aligned blocks the whole library uses (kvrsMalloc_*, kvriMalloc_*,
// records, tables, scratch rows), and their release.
//
// A block is one malloc request; the pointer handed out is the heap pointer rounded up into
// the request to a multiple of 32. The word just before it holds the heap pointer and the word
// before that a tag, the heap pointer mixed with a constant, so that aligned_free can tell its
// own live blocks from anything else. On x86 the two words take 8 bytes and the block starts
// 8 to 39 bytes above the heap pointer (request + 40); on x86_64 they take 16, so it starts 16
// to 47 bytes above it (request + 48).
#include "common/malloc.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace kvr {

constexpr uintptr_t kWord = sizeof(void*);
constexpr uintptr_t kSlack = 2 * kWord + 32;
constexpr uintptr_t kTagKey = sizeof(void*) == 4 ? uintptr_t(0x6B767241u) : uintptr_t(0x6B7672416C6F636Bull);

inline uintptr_t load_word(uintptr_t at) {
  uintptr_t w;
  std::memcpy(&w, reinterpret_cast<const void*>(at), sizeof w);
  return w;
}
inline void store_word(uintptr_t at, uintptr_t w) { std::memcpy(reinterpret_cast<void*>(at), &w, sizeof w); }
// block_of: where the block of a heap pointer starts.
inline uintptr_t block_of(uintptr_t heap) { return (heap + kSlack - 1) & ~uintptr_t(31); }

void* aligned_alloc_bytes(uint64_t bytes) {
  // The request must fit the allocator's arithmetic: bytes + slack within 2^32 - 1 on x86,
  // and within what size_t and the heap can express on x86_64.
  const uint64_t limit = sizeof(void*) == 4 ? 0xFFFFFFFFull : (uint64_t(1) << 47);
  if (bytes > limit - kSlack) return nullptr;
  void* heap = std::malloc(size_t(bytes + kSlack));
  if (!heap) return nullptr;
  const uintptr_t h = reinterpret_cast<uintptr_t>(heap);
  const uintptr_t p = block_of(h);
  store_word(p - kWord, h);
  store_word(p - 2 * kWord, h ^ kTagKey);
  return reinterpret_cast<void*>(p);
}

// aligned_free: a pointer is released only when it is 32-byte aligned, the words below it hold
// a heap pointer whose block starts exactly there and that pointer's tag. The tag is cleared
// before the heap block goes back, so a second release of the same pointer finds none; memory
// from elsewhere and pointers into a block carry none either, and all of them are left alone.
// The check reads the two words below the pointer, which a pointer from elsewhere must have
// readable (as malloc's own blocks do).
void aligned_free(void* ptr) {
  const uintptr_t p = reinterpret_cast<uintptr_t>(ptr);
  if (!ptr || p % 32) return;
  const uintptr_t h = load_word(p - kWord);
  if (load_word(p - 2 * kWord) != (h ^ kTagKey) || block_of(h) != p) return;
  store_word(p - 2 * kWord, 0);
  std::free(reinterpret_cast<void*>(h));
}

bool heap_can_give(uint64_t bytes) {
  void* p = aligned_alloc_bytes(bytes);
  aligned_free(p);
  return p != nullptr;
}

}  // namespace kvr
