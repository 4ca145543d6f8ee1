// tests/kvrs/frame/aligned_block.h: checks of the aligned block layout shared by kvrsMalloc_* and
// kvriMalloc_*, and a way to make the heap fail for a moment.
#ifndef KVR_TESTS_ALIGNED_BLOCK_H
#define KVR_TESTS_ALIGNED_BLOCK_H

#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/resource.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace kvrtest {

// The word before the block holds the heap pointer and the word before that its tag: 32-bit
// words on i386, full pointers on x86_64, so the block lies 8..39 or 16..47 bytes above the
// heap pointer and the request is payload + 40 or payload + 48 bytes.
constexpr size_t kWord = sizeof(void*);
constexpr size_t kSlack = kWord == 4 ? 40 : 48;

inline void* heap_pointer_of(const void* p) {
  void* heap;
  std::memcpy(&heap, static_cast<const char*>(p) - kWord, kWord);
  return heap;
}

// A block from the allocators: 32-byte aligned, its stored word a live heap pointer 8..39
// (16..47) bytes below, and `payload` bytes inside that heap block. The payload is written in
// full, so the sanitizer build reports any shortfall of the request as an overflow (its
// malloc_usable_size is the exact request, which the comparison then pins down).
inline ::testing::AssertionResult is_block(const void* p, size_t payload) {
  if (!p) return ::testing::AssertionFailure() << "null";
  const uintptr_t a = reinterpret_cast<uintptr_t>(p);
  if (a % 32) return ::testing::AssertionFailure() << "not 32-byte aligned";
  void* heap = heap_pointer_of(p);
  const uintptr_t h = reinterpret_cast<uintptr_t>(heap);
  if (a < h + 2 * kWord || a > h + 2 * kWord + 31)
    return ::testing::AssertionFailure() << "stored word is " << (a - h) << " bytes below";
  const size_t usable = malloc_usable_size(heap);
  if (usable < payload + kSlack)
    return ::testing::AssertionFailure() << "heap block of " << usable << " for payload " << payload;
  std::memset(const_cast<void*>(p), 0xCD, payload);
  return ::testing::AssertionSuccess();
}

// TightHeap: while alive, the address space allows only `room` more bytes, so a larger
// request fails inside malloc. Not usable under the address sanitizer, whose shadow memory
// needs far more address space than any limit leaves.
class TightHeap {
 public:
  explicit TightHeap(size_t room) {
    getrlimit(RLIMIT_AS, &old_);
    unsigned long pages = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
      if (std::fscanf(f, "%lu", &pages) != 1) pages = 0;
      std::fclose(f);
    }
    rlimit tight = old_;
    tight.rlim_cur = rlim_t(pages) * 4096 + room;
    ok_ = pages != 0 && setrlimit(RLIMIT_AS, &tight) == 0;
  }
  ~TightHeap() { setrlimit(RLIMIT_AS, &old_); }
  bool ok() const { return ok_; }

 private:
  rlimit old_;
  bool ok_ = false;
};

}  // namespace kvrtest

#endif  // KVR_TESTS_ALIGNED_BLOCK_H
