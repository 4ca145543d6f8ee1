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
// aligned_free: releases a block; null, and any pointer that is not a live block from here (one
// released before, memory from elsewhere, a pointer into a block), is left alone.
void aligned_free(void* ptr);

// block_bytes: what one block of `bytes` bytes takes from the heap at most.
constexpr uint64_t block_bytes(uint64_t bytes) { return bytes + 64; }
// heap_can_give: whether the heap gives `bytes` bytes now: false when the request exceeds what
// the allocator can express on this flavour or the heap refuses it. The block is asked for once
// and given back at once; records whose size grows with their order or length ask this for
// their whole size before they build anything, so a record that cannot be had costs nothing.
bool heap_can_give(uint64_t bytes);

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
