// kvri/frame/Malloc.cpp: kvriMalloc_*, kvriFree: images as one aligned block of padded rows.
#include <cstdint>

#include "kvri_frame.h"
#include "common/malloc.h"

namespace kvr {
// Each row is rounded up to a multiple of 32 bytes; the step is stored before the heap is
// asked, so a failed heap request still reports it. Requests whose row or image bytes exceed
// 2^31 - 1 are refused with step 0 and take nothing from the heap.
void* image_alloc(int width, int height, int* pStep, int pixelBytes, int planes) {
  // With no place to store a step, the call ends before any size is examined, so a null pStep
  // gives null whatever the sizes are.
  if (!pStep) return nullptr;
  // Both sizes must be positive before the casts below: a negative int turned into uint64_t
  // becomes a value near 2^64, and the row arithmetic could wrap.
  if (width <= 0 || height <= 0) {
    *pStep = 0;
    return nullptr;
  }
  // Unsigned 64-bit arithmetic in two stages: the row (at most 2^31 * 32 bytes) is tested
  // first, so the step is below 2^31 and step * 3 * height stays below 2^64.
  const uint64_t row = uint64_t(width) * uint64_t(pixelBytes) + 31;
  // Adding 31 and then clearing the low five bits rounds up: 10 pixels of 3 bytes give 30 + 31 =
  // 61, so 32; 11 pixels give 33 + 31 = 64, so 64; an exact 32 gives 63 and stays 32.
  const uint64_t step = row & ~uint64_t(31);
  // The planes multiply the block but not the step, which stays that of one plane's row. An
  // oversized row skips the product altogether, because the bound on it relies on the step being
  // below 2^31.
  const uint64_t total = row > uint64_t(INT32_MAX) ? 0 : step * uint64_t(planes) * uint64_t(height);
  // The row is tested again because an oversized one left total at 0, which would pass the second
  // test. Testing row with its 31 still added is exact: pixel bytes up to 2147483616, the largest
  // multiple of 32 an int holds, pass, and one byte more fails. For the image, a step of 65536
  // with 32767 rows passes (2147418112 bytes), while 32768 rows make 2^31 and are refused.
  if (row > uint64_t(INT32_MAX) || total > uint64_t(INT32_MAX)) {
    *pStep = 0;
    // A null result with step 0 means the request was refused; a null result with a nonzero step
    // means the heap request failed.
    return nullptr;
  }
  *pStep = int(step);
  // Here total is a nonzero multiple of 32 and at most 2^31 - 1, since width, height and planes
  // are each at least 1.
  return aligned_alloc_bytes(total);
}
}  // namespace kvr

extern "C" {
// The wrappers differ only in their last two arguments, the bytes of one pixel within a plane and
// the number of planes. These must agree with the returned type, as the cast from void* checks
// nothing.
Kvr8u* kvriMalloc_8u_C1(int widthPixels, int heightPixels, int* pStepBytes) {
  return static_cast<Kvr8u*>(kvr::image_alloc(widthPixels, heightPixels, pStepBytes, 1, 1));
}
Kvr8u* kvriMalloc_8u_C2(int widthPixels, int heightPixels, int* pStepBytes) {
  return static_cast<Kvr8u*>(kvr::image_alloc(widthPixels, heightPixels, pStepBytes, 2, 1));
}
Kvr8u* kvriMalloc_8u_C3(int widthPixels, int heightPixels, int* pStepBytes) {
  return static_cast<Kvr8u*>(kvr::image_alloc(widthPixels, heightPixels, pStepBytes, 3, 1));
}
Kvr8u* kvriMalloc_8u_C4(int widthPixels, int heightPixels, int* pStepBytes) {
  return static_cast<Kvr8u*>(kvr::image_alloc(widthPixels, heightPixels, pStepBytes, 4, 1));
}
// The fourth sample takes up storage like the others, so the AC4 forms ask for the same block as
// C4.
Kvr8u* kvriMalloc_8u_AC4(int widthPixels, int heightPixels, int* pStepBytes) {
  return static_cast<Kvr8u*>(kvr::image_alloc(widthPixels, heightPixels, pStepBytes, 4, 1));
}
// Planar images count one sample per pixel and three planes: 100 x 10 gives a step of 128 and 128
// * 3 * 10 = 3840 bytes. One pointer comes back for the whole block.
Kvr8u* kvriMalloc_8u_P3(int widthPixels, int heightPixels, int* pStepBytes) {
  return static_cast<Kvr8u*>(kvr::image_alloc(widthPixels, heightPixels, pStepBytes, 1, 3));
}
// The step is in bytes for wider samples too: 20 pixels take 40 bytes, so the step is 64, which is
// 32 samples.
Kvr16u* kvriMalloc_16u_C1(int widthPixels, int heightPixels, int* pStepBytes) {
  return static_cast<Kvr16u*>(kvr::image_alloc(widthPixels, heightPixels, pStepBytes, 2, 1));
}
Kvr16u* kvriMalloc_16u_C2(int widthPixels, int heightPixels, int* pStepBytes) {
  return static_cast<Kvr16u*>(kvr::image_alloc(widthPixels, heightPixels, pStepBytes, 4, 1));
}
// A step need not be a whole number of pixels: 6 pixels of 6 bytes take 36, giving a step of 64,
// which 6 does not divide. Rows therefore have to be advanced in bytes.
Kvr16u* kvriMalloc_16u_C3(int widthPixels, int heightPixels, int* pStepBytes) {
  return static_cast<Kvr16u*>(kvr::image_alloc(widthPixels, heightPixels, pStepBytes, 6, 1));
}
Kvr16u* kvriMalloc_16u_C4(int widthPixels, int heightPixels, int* pStepBytes) {
  return static_cast<Kvr16u*>(kvr::image_alloc(widthPixels, heightPixels, pStepBytes, 8, 1));
}
Kvr16u* kvriMalloc_16u_AC4(int widthPixels, int heightPixels, int* pStepBytes) {
  return static_cast<Kvr16u*>(kvr::image_alloc(widthPixels, heightPixels, pStepBytes, 8, 1));
}
Kvr16u* kvriMalloc_16u_P3(int widthPixels, int heightPixels, int* pStepBytes) {
  return static_cast<Kvr16u*>(kvr::image_alloc(widthPixels, heightPixels, pStepBytes, 2, 3));
}
Kvr16s* kvriMalloc_16s_C1(int widthPixels, int heightPixels, int* pStepBytes) {
  return static_cast<Kvr16s*>(kvr::image_alloc(widthPixels, heightPixels, pStepBytes, 2, 1));
}
Kvr16s* kvriMalloc_16s_C2(int widthPixels, int heightPixels, int* pStepBytes) {
  return static_cast<Kvr16s*>(kvr::image_alloc(widthPixels, heightPixels, pStepBytes, 4, 1));
}
Kvr16s* kvriMalloc_16s_C3(int widthPixels, int heightPixels, int* pStepBytes) {
  return static_cast<Kvr16s*>(kvr::image_alloc(widthPixels, heightPixels, pStepBytes, 6, 1));
}
Kvr16s* kvriMalloc_16s_C4(int widthPixels, int heightPixels, int* pStepBytes) {
  return static_cast<Kvr16s*>(kvr::image_alloc(widthPixels, heightPixels, pStepBytes, 8, 1));
}
Kvr16s* kvriMalloc_16s_AC4(int widthPixels, int heightPixels, int* pStepBytes) {
  return static_cast<Kvr16s*>(kvr::image_alloc(widthPixels, heightPixels, pStepBytes, 8, 1));
}
Kvr16s* kvriMalloc_16s_P3(int widthPixels, int heightPixels, int* pStepBytes) {
  return static_cast<Kvr16s*>(kvr::image_alloc(widthPixels, heightPixels, pStepBytes, 2, 3));
}
Kvr32s* kvriMalloc_32s_C1(int widthPixels, int heightPixels, int* pStepBytes) {
  return static_cast<Kvr32s*>(kvr::image_alloc(widthPixels, heightPixels, pStepBytes, 4, 1));
}
Kvr32s* kvriMalloc_32s_C2(int widthPixels, int heightPixels, int* pStepBytes) {
  return static_cast<Kvr32s*>(kvr::image_alloc(widthPixels, heightPixels, pStepBytes, 8, 1));
}
Kvr32s* kvriMalloc_32s_C3(int widthPixels, int heightPixels, int* pStepBytes) {
  return static_cast<Kvr32s*>(kvr::image_alloc(widthPixels, heightPixels, pStepBytes, 12, 1));
}
Kvr32s* kvriMalloc_32s_C4(int widthPixels, int heightPixels, int* pStepBytes) {
  return static_cast<Kvr32s*>(kvr::image_alloc(widthPixels, heightPixels, pStepBytes, 16, 1));
}
Kvr32s* kvriMalloc_32s_AC4(int widthPixels, int heightPixels, int* pStepBytes) {
  return static_cast<Kvr32s*>(kvr::image_alloc(widthPixels, heightPixels, pStepBytes, 16, 1));
}
Kvr32s* kvriMalloc_32s_P3(int widthPixels, int heightPixels, int* pStepBytes) {
  return static_cast<Kvr32s*>(kvr::image_alloc(widthPixels, heightPixels, pStepBytes, 4, 3));
}
Kvr32f* kvriMalloc_32f_C1(int widthPixels, int heightPixels, int* pStepBytes) {
  return static_cast<Kvr32f*>(kvr::image_alloc(widthPixels, heightPixels, pStepBytes, 4, 1));
}
Kvr32f* kvriMalloc_32f_C2(int widthPixels, int heightPixels, int* pStepBytes) {
  return static_cast<Kvr32f*>(kvr::image_alloc(widthPixels, heightPixels, pStepBytes, 8, 1));
}
Kvr32f* kvriMalloc_32f_C3(int widthPixels, int heightPixels, int* pStepBytes) {
  return static_cast<Kvr32f*>(kvr::image_alloc(widthPixels, heightPixels, pStepBytes, 12, 1));
}
Kvr32f* kvriMalloc_32f_C4(int widthPixels, int heightPixels, int* pStepBytes) {
  return static_cast<Kvr32f*>(kvr::image_alloc(widthPixels, heightPixels, pStepBytes, 16, 1));
}
Kvr32f* kvriMalloc_32f_AC4(int widthPixels, int heightPixels, int* pStepBytes) {
  return static_cast<Kvr32f*>(kvr::image_alloc(widthPixels, heightPixels, pStepBytes, 16, 1));
}
Kvr32f* kvriMalloc_32f_P3(int widthPixels, int heightPixels, int* pStepBytes) {
  return static_cast<Kvr32f*>(kvr::image_alloc(widthPixels, heightPixels, pStepBytes, 4, 3));
}
// A 32sc channel counts 8 bytes, twice a 32s one, so the pixel sizes from here on run 8, 16, 24
// and 32.
Kvr32sc* kvriMalloc_32sc_C1(int widthPixels, int heightPixels, int* pStepBytes) {
  return static_cast<Kvr32sc*>(kvr::image_alloc(widthPixels, heightPixels, pStepBytes, 8, 1));
}
Kvr32sc* kvriMalloc_32sc_C2(int widthPixels, int heightPixels, int* pStepBytes) {
  return static_cast<Kvr32sc*>(kvr::image_alloc(widthPixels, heightPixels, pStepBytes, 16, 1));
}
Kvr32sc* kvriMalloc_32sc_C3(int widthPixels, int heightPixels, int* pStepBytes) {
  return static_cast<Kvr32sc*>(kvr::image_alloc(widthPixels, heightPixels, pStepBytes, 24, 1));
}
// At 32 bytes a pixel the rows never need padding, and the step is exactly width * 32; the widest
// row accepted is 67108863 pixels.
Kvr32sc* kvriMalloc_32sc_C4(int widthPixels, int heightPixels, int* pStepBytes) {
  return static_cast<Kvr32sc*>(kvr::image_alloc(widthPixels, heightPixels, pStepBytes, 32, 1));
}
Kvr32sc* kvriMalloc_32sc_AC4(int widthPixels, int heightPixels, int* pStepBytes) {
  return static_cast<Kvr32sc*>(kvr::image_alloc(widthPixels, heightPixels, pStepBytes, 32, 1));
}
Kvr32sc* kvriMalloc_32sc_P3(int widthPixels, int heightPixels, int* pStepBytes) {
  return static_cast<Kvr32sc*>(kvr::image_alloc(widthPixels, heightPixels, pStepBytes, 8, 3));
}
Kvr32fc* kvriMalloc_32fc_C1(int widthPixels, int heightPixels, int* pStepBytes) {
  return static_cast<Kvr32fc*>(kvr::image_alloc(widthPixels, heightPixels, pStepBytes, 8, 1));
}
Kvr32fc* kvriMalloc_32fc_C2(int widthPixels, int heightPixels, int* pStepBytes) {
  return static_cast<Kvr32fc*>(kvr::image_alloc(widthPixels, heightPixels, pStepBytes, 16, 1));
}
Kvr32fc* kvriMalloc_32fc_C3(int widthPixels, int heightPixels, int* pStepBytes) {
  return static_cast<Kvr32fc*>(kvr::image_alloc(widthPixels, heightPixels, pStepBytes, 24, 1));
}
Kvr32fc* kvriMalloc_32fc_C4(int widthPixels, int heightPixels, int* pStepBytes) {
  return static_cast<Kvr32fc*>(kvr::image_alloc(widthPixels, heightPixels, pStepBytes, 32, 1));
}
Kvr32fc* kvriMalloc_32fc_AC4(int widthPixels, int heightPixels, int* pStepBytes) {
  return static_cast<Kvr32fc*>(kvr::image_alloc(widthPixels, heightPixels, pStepBytes, 32, 1));
}
Kvr32fc* kvriMalloc_32fc_P3(int widthPixels, int heightPixels, int* pStepBytes) {
  return static_cast<Kvr32fc*>(kvr::image_alloc(widthPixels, heightPixels, pStepBytes, 8, 3));
}
// Takes the pointer exactly as a kvriMalloc call returned it. A P3 image is a single block, so it
// is released once, not once per plane.
void kvriFree(void* ptr) { kvr::aligned_free(ptr); }
}
