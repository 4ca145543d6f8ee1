// kvrs/frame/Malloc.cpp: kvrsMalloc_*, kvrsFree: vectors as aligned blocks (common/malloc.cpp).
#include <cstdint>

#include "kvrs_core.h"
#include "common/malloc.h"

namespace kvr {

// Each typed allocator forwards an element count to one template, which turns it into a byte size
// for the aligned allocator. A zero or negative count yields null without reaching that allocator.
// The count is widened to 64 bits before the multiplication, so 2147483647 doubles give
// 17179869176 bytes instead of wrapping.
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
// One untyped release serves every element type, since aligned_free takes just the pointer. Pass
// the pointer exactly as the allocator returned it.
void kvrsFree(void* ptr) { kvr::aligned_free(ptr); }
}
