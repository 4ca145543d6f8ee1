// common/malloc.h: the aligned block allocator for library-internal use (state records,
// tables, scratch rows). Blocks from here may be released with kvrsFree and vice versa.
#ifndef KVR_COMMON_MALLOC_H
#define KVR_COMMON_MALLOC_H

#include <cstdint>
#include <memory>

namespace kvr {

// aligned_alloc_bytes: a 32-byte-aligned block of `bytes` bytes, or null (also when the
// request exceeds the allocator's limits). Sizes are 64-bit so callers never overflow.
void* aligned_alloc_bytes(uint64_t bytes);
// aligned_free: releases a block; null is ignored.
void aligned_free(void* ptr);

// Scratch<T>: an owned block released on every return path.
template <class T> class Scratch {
 public:
  explicit Scratch(uint64_t count) : p_(static_cast<T*>(aligned_alloc_bytes(count * sizeof(T)))) {}
  ~Scratch() { aligned_free(p_); }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  T* get() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }
  T* release() { T* p = p_; p_ = nullptr; return p; }

 private:
  T* p_;
};

}  // namespace kvr

#endif  // KVR_COMMON_MALLOC_H
