// tests/kvri/frame/Malloc_test.cpp: kvriMalloc_*, kvriFree.
#include <gtest/gtest.h>

#include <climits>

#include "kvri.h"
#include "kvrs.h"
#include "tests/kvrs/frame/aligned_block.h"

namespace {
using ImageAlloc = void* (*)(int, int, int*);
// The tests multiply w by pixelBytes for a row and the step by h and planes for the whole block,
// so a planar entry must hold the bytes of a single channel or its row would be counted three
// times over.
struct Case {
  const char* name;
  int pixelBytes;  // element size times channels (one plane for P3)
  int planes;
  ImageAlloc fn;
};
// A lambda without captures converts to the plain pointer type ImageAlloc and its void* return
// absorbs whatever pointer type the allocator gives back, so all of them fit one table. #name
// keeps the function's name for the failure messages.
#define KVR_IMG(name, bytes, planes) {#name, bytes, planes, [](int w, int h, int* s) -> void* { return name(w, h, s); }}
const Case kImages[] = {
    KVR_IMG(kvriMalloc_8u_C1, 1, 1),    KVR_IMG(kvriMalloc_8u_C2, 2, 1),    KVR_IMG(kvriMalloc_8u_C3, 3, 1),
    KVR_IMG(kvriMalloc_8u_C4, 4, 1),    KVR_IMG(kvriMalloc_8u_AC4, 4, 1),   KVR_IMG(kvriMalloc_8u_P3, 1, 3),
    KVR_IMG(kvriMalloc_16u_C1, 2, 1),   KVR_IMG(kvriMalloc_16u_C2, 4, 1),   KVR_IMG(kvriMalloc_16u_C3, 6, 1),
    KVR_IMG(kvriMalloc_16u_C4, 8, 1),   KVR_IMG(kvriMalloc_16u_AC4, 8, 1),  KVR_IMG(kvriMalloc_16u_P3, 2, 3),
    KVR_IMG(kvriMalloc_16s_C1, 2, 1),   KVR_IMG(kvriMalloc_16s_C2, 4, 1),   KVR_IMG(kvriMalloc_16s_C3, 6, 1),
    KVR_IMG(kvriMalloc_16s_C4, 8, 1),   KVR_IMG(kvriMalloc_16s_AC4, 8, 1),  KVR_IMG(kvriMalloc_16s_P3, 2, 3),
    KVR_IMG(kvriMalloc_32s_C1, 4, 1),   KVR_IMG(kvriMalloc_32s_C2, 8, 1),   KVR_IMG(kvriMalloc_32s_C3, 12, 1),
    KVR_IMG(kvriMalloc_32s_C4, 16, 1),  KVR_IMG(kvriMalloc_32s_AC4, 16, 1), KVR_IMG(kvriMalloc_32s_P3, 4, 3),
    KVR_IMG(kvriMalloc_32f_C1, 4, 1),   KVR_IMG(kvriMalloc_32f_C2, 8, 1),   KVR_IMG(kvriMalloc_32f_C3, 12, 1),
    KVR_IMG(kvriMalloc_32f_C4, 16, 1),  KVR_IMG(kvriMalloc_32f_AC4, 16, 1), KVR_IMG(kvriMalloc_32f_P3, 4, 3),
    KVR_IMG(kvriMalloc_32sc_C1, 8, 1),  KVR_IMG(kvriMalloc_32sc_C2, 16, 1), KVR_IMG(kvriMalloc_32sc_C3, 24, 1),
    KVR_IMG(kvriMalloc_32sc_C4, 32, 1), KVR_IMG(kvriMalloc_32sc_AC4, 32, 1), KVR_IMG(kvriMalloc_32sc_P3, 8, 3),
    KVR_IMG(kvriMalloc_32fc_C1, 8, 1),  KVR_IMG(kvriMalloc_32fc_C2, 16, 1), KVR_IMG(kvriMalloc_32fc_C3, 24, 1),
    KVR_IMG(kvriMalloc_32fc_C4, 32, 1), KVR_IMG(kvriMalloc_32fc_AC4, 32, 1), KVR_IMG(kvriMalloc_32fc_P3, 8, 3),
};
#undef KVR_IMG
}  // namespace

TEST(ImageMalloc, EveryAllocatorPadsRowsTo32BytesInOneBlock) {
  for (const Case& c : kImages)
    for (int w : {1, 2, 3, 11, 31, 32, 33, 100})
      for (int h : {1, 3}) {
        // No rounded row length can be -1, so an allocator that leaves the step unwritten fails
        // the comparison below.
        int step = -1;
        void* p = c.fn(w, h, &step);
        // Integer division rounds the row up to a multiple of 32: 11 pixels of 3 bytes are 33, and
        // (33 + 31) / 32 * 32 is 64, while a row of exactly 32 bytes stays 32.
        const int want = (w * c.pixelBytes + 31) / 32 * 32;
        EXPECT_EQ(step, want) << c.name << " " << w << "x" << h;
        // The planes of a P3 image are expected in the same block, one after another in size,
        // hence the factor planes. The cast comes first so that the product is formed in size_t.
        EXPECT_TRUE(kvrtest::is_block(p, size_t(want) * h * c.planes)) << c.name << " " << w << "x" << h;
        kvriFree(p);
      }
}

// These steps and sizes are written out as numbers, so they hold independently of the rounding
// formula in the test above. The planar case is 100 bytes rounded to 128, times 10 rows, times 3
// planes, which is 3840.
TEST(ImageMalloc, StepsOfTheNamedCases) {
  struct S { ImageAlloc fn; int w, h, step; size_t bytes; };
  auto m8c1 = [](int w, int h, int* s) -> void* { return kvriMalloc_8u_C1(w, h, s); };
  const S kCases[] = {
      {m8c1, 1, 1, 32, 32},
      {m8c1, 32, 1, 32, 32},
      {m8c1, 33, 1, 64, 64},
      {[](int w, int h, int* s) -> void* { return kvriMalloc_8u_C3(w, h, s); }, 11, 1, 64, 64},
      {[](int w, int h, int* s) -> void* { return kvriMalloc_32fc_C4(w, h, s); }, 1, 1, 32, 32},
      {[](int w, int h, int* s) -> void* { return kvriMalloc_32fc_C4(w, h, s); }, 2, 1, 64, 64},
      {[](int w, int h, int* s) -> void* { return kvriMalloc_8u_P3(w, h, s); }, 100, 10, 128, 3840},
  };
  for (const S& c : kCases) {
    int step = 0;
    void* p = c.fn(c.w, c.h, &step);
    EXPECT_EQ(step, c.step) << c.w;
    EXPECT_TRUE(kvrtest::is_block(p, c.bytes)) << c.w;
    kvriFree(p);
  }
}

TEST(ImageMalloc, BadSizesGiveNullAndStepZero) {
  for (const Case& c : kImages)
    for (auto wh : {std::pair{0, 5}, {5, 0}, {-1, 5}, {5, INT_MIN}}) {
      // The nonzero start shows that a refused size actively stores 0 in the step.
      int step = 77;
      EXPECT_EQ(c.fn(wh.first, wh.second, &step), nullptr) << c.name;
      EXPECT_EQ(step, 0) << c.name;
    }
  // The size is valid here, so the null step pointer alone must cause the refusal.
  for (const Case& c : kImages) EXPECT_EQ(c.fn(5, 5, nullptr), nullptr) << c.name;
}

// Row bytes + 31 or step x rows beyond 2^31 - 1 is refused before the heap is asked (these
// products overflow 32-bit arithmetic, which the sanitizer build would report).
TEST(ImageMalloc, RefusesImagesBeyondThe31BitLimit) {
  int step = 77;
  EXPECT_EQ(kvriMalloc_8u_C1(INT_MAX, 1, &step), nullptr);
  EXPECT_EQ(step, 0);
  EXPECT_EQ(kvriMalloc_8u_C1(INT_MAX - 30, 1, &step), nullptr);  // + 31 is 2^31
  EXPECT_EQ(kvriMalloc_32fc_C4(1 << 26, 1, &step), nullptr);     // 2^31 row bytes
  EXPECT_EQ(kvriMalloc_8u_C1(64, 1 << 25, &step), nullptr);      // 2^31 image bytes
  EXPECT_EQ(kvriMalloc_8u_P3(64, 1 << 24, &step), nullptr);      // three planes: 3 * 2^30
  // The row is 268435455 * 8 = 2147483640 bytes, which still fits an int, but adding 31 for the
  // rounding passes 2^31 - 1.
  EXPECT_EQ(kvriMalloc_32fc_P3(INT_MAX / 8, INT_MAX, &step), nullptr);
  EXPECT_EQ(kvriMalloc_8u_P3(INT_MAX - 63, INT_MAX, &step), nullptr);  // the row fits, 3 * h does not
  EXPECT_EQ(step, 0);
}

// The step is reported before the heap is asked, so a failed request still tells it.
TEST(ImageMalloc, FailedHeapRequestKeepsTheComputedStep) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "address-space limits do not work under the sanitizer";
#else
  // The limit of 64 << 20 is 67108864 bytes. It has to be in force before the request, since
  // otherwise a machine with enough memory could grant it and the expected null would not come.
  kvrtest::TightHeap tight(64 << 20);
  ASSERT_TRUE(tight.ok());
  int step = 0;
  // A row of 1000 * 6 = 6000 bytes rounds up to 6016, and the image of 601600000 bytes stays below
  // 2^31, so it passes the size check and fails only at the heap.
  EXPECT_EQ(kvriMalloc_16s_C3(1000, 100000, &step), nullptr);  // 6016 x 100000 bytes
  EXPECT_EQ(step, 6016);
#endif
}
