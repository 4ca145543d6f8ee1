// tests/kvrs/frame/Malloc_test.cpp: kvrsMalloc_*, kvrsFree.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "kvrs.h"
#include "kvri.h"
#include "tests/kvrs/frame/aligned_block.h"

namespace {
struct VecAlloc {
  const char* name;
  size_t size;
  void* (*fn)(int);
};
const VecAlloc kAllocs[] = {
    {"8u", 1, [](int n) -> void* { return kvrsMalloc_8u(n); }},
    {"8s", 1, [](int n) -> void* { return kvrsMalloc_8s(n); }},
    {"16u", 2, [](int n) -> void* { return kvrsMalloc_16u(n); }},
    {"16s", 2, [](int n) -> void* { return kvrsMalloc_16s(n); }},
    {"8sc", 2, [](int n) -> void* { return kvrsMalloc_8sc(n); }},
    {"32u", 4, [](int n) -> void* { return kvrsMalloc_32u(n); }},
    {"32s", 4, [](int n) -> void* { return kvrsMalloc_32s(n); }},
    {"32f", 4, [](int n) -> void* { return kvrsMalloc_32f(n); }},
    {"16sc", 4, [](int n) -> void* { return kvrsMalloc_16sc(n); }},
    {"64s", 8, [](int n) -> void* { return kvrsMalloc_64s(n); }},
    {"64f", 8, [](int n) -> void* { return kvrsMalloc_64f(n); }},
    {"32sc", 8, [](int n) -> void* { return kvrsMalloc_32sc(n); }},
    {"32fc", 8, [](int n) -> void* { return kvrsMalloc_32fc(n); }},
    {"64sc", 16, [](int n) -> void* { return kvrsMalloc_64sc(n); }},
    {"64fc", 16, [](int n) -> void* { return kvrsMalloc_64fc(n); }},
};
}  // namespace

TEST(Malloc, EveryAllocatorGivesAnAlignedBlockOverItsHeapPointer) {
  for (const VecAlloc& a : kAllocs)
    for (int len : {1, 2, 3, 7, 31, 32, 33, 1000, 100003}) {
      void* p = a.fn(len);
      EXPECT_TRUE(kvrtest::is_block(p, size_t(len) * a.size)) << a.name << " len " << len;
      kvrsFree(p);
    }
}

TEST(Malloc, RefusesLengthsBelowOne) {
  for (const VecAlloc& a : kAllocs)
    for (int len : {0, -1, INT_MIN}) EXPECT_EQ(a.fn(len), nullptr) << a.name << " " << len;
}

// Byte counts that do not fit the 32-bit arithmetic of the i386 allocator are refused; a
// product or a request size that wrapped would hand out a block far smaller than asked.
TEST(Malloc, RefusesRequestsBeyondThe32BitLimit) {
  if (sizeof(void*) != 4) GTEST_SKIP() << "such lengths are real requests on x86_64";
  EXPECT_EQ(kvrsMalloc_16u(0x7FFFFFEE), nullptr);  // 2 len + 40 > 2^32 - 1
  EXPECT_EQ(kvrsMalloc_32f(0x40000000), nullptr);  // 4 len == 2^32
  EXPECT_EQ(kvrsMalloc_64fc(0x10000000), nullptr);  // 16 len == 2^32
  EXPECT_EQ(kvrsMalloc_64fc(INT_MAX), nullptr);
}

TEST(Malloc, FailedHeapRequestGivesNull) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "address-space limits do not work under the sanitizer";
#else
  kvrtest::TightHeap tight(64 << 20);
  ASSERT_TRUE(tight.ok());
  EXPECT_EQ(kvrsMalloc_8u(512 << 20), nullptr);
#endif
}

TEST(Malloc, FreeIgnoresNullAndTakesBlocksOfEitherFamilyFromAnyThread) {
  kvrsFree(nullptr);
  kvriFree(nullptr);
  int step = 0;
  void* img = kvriMalloc_8u_C1(10, 10, &step);
  void* vec = kvrsMalloc_32f(10);
  ASSERT_TRUE(img && vec);
  kvrsFree(img);  // a leak or a bad free shows in the sanitizer build
  std::thread t([vec] { kvriFree(vec); });
  t.join();
}

// A release checks the tag beside the stored heap pointer and clears it: what carries no tag
// is left alone. A block whose tag is gone stays allocated and usable (the sanitizer build
// reports any write into a released block), and frees once the tag is back.
TEST(Malloc, FreeLeavesPointersWithoutTheTagAlone) {
  int step = 0;
  for (int k = 0; k < 2; ++k) {
    unsigned char* p = k ? kvriMalloc_8u_C1(50, 3, &step) : kvrsMalloc_8u(150);
    ASSERT_NE(p, nullptr);
    std::memset(p, 0x5A, 150);
    unsigned char tag[kvrtest::kWord];
    std::memcpy(tag, p - 2 * kvrtest::kWord, sizeof tag);
    std::memset(p - 2 * kvrtest::kWord, 0, sizeof tag);
    kvrsFree(p);
    kvriFree(p);
    for (int off : {1, 32, 64}) {  // pointers into the block
      kvrsFree(p + off);
      kvriFree(p + off);
    }
    std::memset(p, 0xA5, 150);  // still ours
    std::memcpy(p - 2 * kvrtest::kWord, tag, sizeof tag);
    if (k) kvriFree(p);
    else kvrsFree(p);  // released now: the leak check of the sanitizer build sees nothing
  }
}

// A second release, and memory from malloc, are left alone: the heap is not corrupted and the
// process goes on. Both read memory the sanitizer build rightly reports (a released block, the
// bytes below a malloc block), so they run in the plain builds.
TEST(Malloc, SecondFreeAndForeignPointersAreLeftAlone) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer reports these reads as the caller's errors";
#else
  for (int round = 0; round < 3; ++round) {
    void* v = kvrsMalloc_32f(40);
    int step = 0;
    void* im = kvriMalloc_16s_C3(9, 9, &step);
    ASSERT_TRUE(v && im);
    kvrsFree(v);
    kvrsFree(v);
    kvriFree(v);
    kvriFree(im);
    kvriFree(im);
    kvrsFree(im);
    void* m = std::malloc(96);
    void* a = std::aligned_alloc(32, 128);
    ASSERT_TRUE(m && a);
    kvrsFree(m);
    kvriFree(a);
    kvrsFree(a);
    std::memset(m, 1, 96);
    std::memset(a, 2, 128);
    std::free(m);
    std::free(a);
  }
  void* again = kvrsMalloc_8u(64);  // the heap still works
  EXPECT_TRUE(kvrtest::is_block(again, 64));
  kvrsFree(again);
#endif
}
