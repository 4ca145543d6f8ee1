// tests/kvrs/exchange/Copy_test.cpp: kvrsCopy_*, kvrsZero_*, kvrsSet_*.
#include <gtest/gtest.h>

#include <cstring>

#include "kvrs.h"
#include "support/guard.h"

using kvrtest::bits;
using kvrtest::Canary;
using kvrtest::Guarded;

TEST(Copy, EveryLengthAndOffsetCopiesExactlyLenBytes) {
  for (int len = 1; len <= 200; ++len)
    for (int so = 0; so < 8; ++so)
      for (int doff = 0; doff < 8; ++doff) {
        Canary<Kvr8u> src(len, so), dst(len, doff);
        // 7 is odd, so i * 7 + 3 modulo 256 gives no value twice while i stays below 256: i = 36
        // gives 255, i = 37 wraps to 6. With len at most 200, a byte taken from the wrong index
        // cannot match.
        for (int i = 0; i < len; ++i) src[i] = Kvr8u(i * 7 + 3);
        ASSERT_EQ(kvrsCopy_8u(src.data(), dst.data(), len), kvrStatusOk);
        ASSERT_EQ(std::memcmp(src.data(), dst.data(), len), 0) << len << " " << so << " " << doff;
        // memcmp sees just the len bytes, so a write past either end shows only here.
        ASSERT_TRUE(dst.intact()) << len << " " << so << " " << doff;
      }
}

namespace {
// One typed copy: element size and the call.
struct CopyCase {
  const char* name;
  // Bytes per element; must match the type fn casts to, since the tests size their buffers as len
  // * size.
  int size;
  // The int counts elements, not bytes.
  KvrStatus (*fn)(const void*, void*, int);
};
const CopyCase kCopies[] = {
    {"Copy_8u", 1, [](const void* s, void* d, int n) { return kvrsCopy_8u((const Kvr8u*)s, (Kvr8u*)d, n); }},
    {"Copy_16s", 2, [](const void* s, void* d, int n) { return kvrsCopy_16s((const Kvr16s*)s, (Kvr16s*)d, n); }},
    {"Copy_16sc", 4, [](const void* s, void* d, int n) { return kvrsCopy_16sc((const Kvr16sc*)s, (Kvr16sc*)d, n); }},
    {"Copy_32f", 4, [](const void* s, void* d, int n) { return kvrsCopy_32f((const Kvr32f*)s, (Kvr32f*)d, n); }},
    {"Copy_32fc", 8, [](const void* s, void* d, int n) { return kvrsCopy_32fc((const Kvr32fc*)s, (Kvr32fc*)d, n); }},
    {"Copy_64f", 8, [](const void* s, void* d, int n) { return kvrsCopy_64f((const Kvr64f*)s, (Kvr64f*)d, n); }},
    {"Copy_64fc", 16, [](const void* s, void* d, int n) { return kvrsCopy_64fc((const Kvr64fc*)s, (Kvr64fc*)d, n); }},
};

// Source bytes that are float and double signalling NaNs with payloads (and -0.0 halves):
// a copy that passed a value through a floating register would change them.
void fill_nan_bytes(uint8_t* p, size_t n) {
  // One period spans a whole 16-byte Copy_64fc element, the widest in kCopies. The loop replaces
  // entries 0 and 8 with a block counter: i = 1008 gives 127, i = 1016 starts again at 1.
  const uint8_t pat[16] = {0x01, 0x00, 0x80, 0x7F, 0x00, 0x00, 0x00, 0x80,
                           0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x7F};
  // The lowest payload byte varies from block to block and never becomes 0.
  for (size_t i = 0; i < n; ++i) p[i] = (i % 8 == 0) ? uint8_t(1 + i / 8 % 127) : pat[i % 16];
}
}  // namespace

TEST(Copy, TypedFormsCopyLenElementsBitForBit) {
  for (const CopyCase& c : kCopies)
    for (int off = 0; off < 16; off += 3)
      for (int len : {1, 2, 3, 7, 15, 16, 17, 40, 65, 333}) {
        const size_t n = size_t(len) * c.size;
        // The offsets move in opposite directions: off = 0, 3, ..., 15 pairs with 16, 13, ..., 1,
        // so their difference modulo 16 is new in each round.
        Canary<Kvr8u> src(n, 16 - off), dst(n, off);
        fill_nan_bytes(src.data(), n);
        ASSERT_EQ(c.fn(src.data(), dst.data(), len), kvrStatusOk);
        ASSERT_EQ(std::memcmp(src.data(), dst.data(), n), 0) << c.name << " " << len << " " << off;
        ASSERT_TRUE(dst.intact() && src.intact()) << c.name << " " << len << " " << off;
      }
}

// The source abuts an inaccessible page on either side: the copy reads none of its neighbours.
TEST(Copy, ReadsNothingOutsideTheSource) {
  for (auto side : {kvrtest::GuardPage::Side::End, kvrtest::GuardPage::Side::Start})
    for (int len = 1; len <= 200; ++len)
      for (int doff = 0; doff < 8; ++doff) {
        Guarded<Kvr8u> src(size_t(len), side);
        // Braces are needed: with parentheses, both arguments could be read as parameters and the
        // line would declare a function.
        Canary<Kvr8u> dst{size_t(len), size_t(doff)};
        // Values run from 255 down to 56 at the longest length, so they are distinct and never 0.
        for (int i = 0; i < len; ++i) src[i] = Kvr8u(255 - i);
        ASSERT_EQ(kvrsCopy_8u(src.data(), dst.data(), len), kvrStatusOk);
        ASSERT_EQ(std::memcmp(src.data(), dst.data(), size_t(len)), 0) << len << " " << doff;
        ASSERT_TRUE(dst.intact());
      }
}

TEST(Copy, SameSourceAndDestinationLeavesTheDataUnchanged) {
  for (const CopyCase& c : kCopies)
    for (int len : {1, 9, 64, 1000}) {
      // The 5 spare bytes put the data at an odd distance from the buffer's start; comparing the
      // whole buffer afterwards also catches a write into them.
      std::vector<uint8_t> buf(size_t(len) * c.size + 5), ref;
      fill_nan_bytes(buf.data(), buf.size());
      ref = buf;
      ASSERT_EQ(c.fn(buf.data() + 5, buf.data() + 5, len), kvrStatusOk);
      EXPECT_EQ(buf, ref) << c.name << " " << len;
    }
}

TEST(Copy, ChecksPointersBeforeLengthAndWritesNothingOnFailure) {
  // 16 bytes hold one element of even the widest type, enough for the length of 1 below.
  Kvr8u src[16] = {1};
  for (const CopyCase& c : kCopies) {
    // Zero length: any byte written counts as outside.
    Canary<Kvr8u> dst(0);
    // Both arguments are bad here, so the status reveals which check runs first.
    EXPECT_EQ(c.fn(nullptr, dst.data(), 0), kvrStatusNullPointer) << c.name;
    EXPECT_EQ(c.fn(src, nullptr, 1), kvrStatusNullPointer) << c.name;
    EXPECT_EQ(c.fn(src, dst.data(), 0), kvrStatusBadSize) << c.name;
    EXPECT_EQ(c.fn(src, dst.data(), -7), kvrStatusBadSize) << c.name;
    EXPECT_TRUE(dst.intact()) << c.name;
  }
}
