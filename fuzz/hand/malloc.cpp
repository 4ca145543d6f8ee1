// fuzz/hand/malloc.cpp: hand rows of the allocators and their release.
#include "hand/hand.h"

namespace kvrfuzz {
namespace {

// The usual lengths are 0 to 223, the byte itself, so length 0 also turns up outside the odd list.
// A block that passes the checks goes back through kvrsFree.
template <class T> void vector_malloc(const char* fn, Input& in, T* (*alloc)(int)) {
  const uint8_t m = in.u8();
  static const int odd[] = {0, -1, INT_MIN, 1 << 20, 100000};
  const int len = m < 224 ? m % 300 : odd[in.u8() % 5];
  T* p;
  {
    CallGuard g(in);
    p = alloc(len);
    g.check(fn, fmt("len %lld", len));
  }
  // A length below 1 must yield null. Returning here also keeps a negative length out of the
  // size_t cast in the memset below.
  if (len < 1) {
    if (p) fail(fn, "a block for len < 1", fmt("len %lld", len));
    return;
  }
  if (!p) fail(fn, "no block", fmt("len %lld", len));
  if (reinterpret_cast<uintptr_t>(p) % 32) fail(fn, "block not 32-byte aligned", fmt("len %lld", len));
  std::memset(p, 0xA5, size_t(len) * sizeof(T));  // every byte claimed is the caller's
  kvrsFree(p);
}

// ch counts the elements of one pixel within a row, and planes counts the planes of h rows that
// share one step and lie one after another.
template <class T> void image_malloc(const char* fn, Input& in, T* (*alloc)(int, int, int*), int ch, int planes) {
  const uint8_t m = in.u8();
  static const int odd[] = {0, -1, INT_MIN, INT_MAX, 1 << 16};
  const int w = m < 232 ? 1 + m % 100 : odd[in.u8() % 5];
  const uint8_t m2 = in.u8();
  const int h = m2 < 232 ? 1 + m2 % 40 : odd[in.u8() % 5];
  // The starting value is no multiple of 32, so an allocator that returns a block without writing
  // the step fails the step check below.
  int step = -7;
  T* p;
  const std::string args = fmt("width %lld height %lld", w, h);
  {
    CallGuard g(in);
    p = alloc(w, h, &step);
    g.check(fn, args);
  }
  // Null is accepted for a bad size or a large one, but not below 2^22 pixels: 65536 x 40 is
  // 2621440 and must succeed, while INT_MAX x 1 may fail. The product is 64-bit because two drawn
  // extremes would overflow an int.
  if (!p) {
    if (w >= 1 && h >= 1 && int64_t(w) * h < (1 << 22)) fail(fn, "no block for a small image", args);
    return;
  }
  if (w < 1 || h < 1) fail(fn, "a block for a bad size", args);
  // A row of 5 pixels of 16s C3 takes 30 bytes, so the smallest step that passes is 32.
  if (reinterpret_cast<uintptr_t>(p) % 32 || step % 32 || int64_t(step) < int64_t(w) * ch * int64_t(sizeof(T)))
    fail(fn, fmt("step %lld", step), args);
  std::memset(p, 0x5A, size_t(step) * size_t(h) * size_t(planes));
  kvriFree(p);
}

// Null has to be accepted by both releases. They return no status, so the guard's check is the
// only explicit one here.
void frees(const char* fn, Input& in, void (*f)(void*)) {
  f(nullptr);
  const int len = 1 + in.u8() % 64;
  CallGuard g(in);
  f(in.u8() & 1 ? static_cast<void*>(kvrsMalloc_8u(len)) : static_cast<void*>(kvrsMalloc_64fc(len)));
  g.check(fn, "");
}

// IM gives each element type six layouts: AC4 counts four elements like C4, while P3 passes one
// element and three planes.
const HandRows kRows{
    H(kvrsMalloc_8u, vector_malloc(fn, in, kvrsMalloc_8u)),
    H(kvrsMalloc_8s, vector_malloc(fn, in, kvrsMalloc_8s)),
    H(kvrsMalloc_16u, vector_malloc(fn, in, kvrsMalloc_16u)),
    H(kvrsMalloc_16s, vector_malloc(fn, in, kvrsMalloc_16s)),
    H(kvrsMalloc_8sc, vector_malloc(fn, in, kvrsMalloc_8sc)),
    H(kvrsMalloc_32u, vector_malloc(fn, in, kvrsMalloc_32u)),
    H(kvrsMalloc_32s, vector_malloc(fn, in, kvrsMalloc_32s)),
    H(kvrsMalloc_32f, vector_malloc(fn, in, kvrsMalloc_32f)),
    H(kvrsMalloc_16sc, vector_malloc(fn, in, kvrsMalloc_16sc)),
    H(kvrsMalloc_64s, vector_malloc(fn, in, kvrsMalloc_64s)),
    H(kvrsMalloc_64f, vector_malloc(fn, in, kvrsMalloc_64f)),
    H(kvrsMalloc_32sc, vector_malloc(fn, in, kvrsMalloc_32sc)),
    H(kvrsMalloc_32fc, vector_malloc(fn, in, kvrsMalloc_32fc)),
    H(kvrsMalloc_64sc, vector_malloc(fn, in, kvrsMalloc_64sc)),
    H(kvrsMalloc_64fc, vector_malloc(fn, in, kvrsMalloc_64fc)),
#define IM(t) \
    H(kvriMalloc_##t##_C1, image_malloc(fn, in, kvriMalloc_##t##_C1, 1, 1)), \
    H(kvriMalloc_##t##_C2, image_malloc(fn, in, kvriMalloc_##t##_C2, 2, 1)), \
    H(kvriMalloc_##t##_C3, image_malloc(fn, in, kvriMalloc_##t##_C3, 3, 1)), \
    H(kvriMalloc_##t##_C4, image_malloc(fn, in, kvriMalloc_##t##_C4, 4, 1)), \
    H(kvriMalloc_##t##_AC4, image_malloc(fn, in, kvriMalloc_##t##_AC4, 4, 1)), \
    H(kvriMalloc_##t##_P3, image_malloc(fn, in, kvriMalloc_##t##_P3, 1, 3)),
    IM(8u) IM(16u) IM(16s) IM(32s) IM(32f) IM(32sc) IM(32fc)
#undef IM
    H(kvrsFree, frees(fn, in, kvrsFree)),
    H(kvriFree, frees(fn, in, kvriFree)),
};

}  // namespace

}  // namespace kvrfuzz
