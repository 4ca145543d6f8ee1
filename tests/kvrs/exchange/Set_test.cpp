// tests/kvrs/exchange/Set_test.cpp: kvrsSet_*, kvrsZero_* and the fill kernels behind them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "kvrs.h"
#include "kvrs/exchange/kernels.h"
#include "common/x87.h"
#include "support/fpu.h"
#include "support/guard.h"

using kvrtest::Canary;

namespace {

template <class T> std::vector<uint8_t> bytes_of(const T& v) {
  std::vector<uint8_t> b(sizeof v);
  std::memcpy(b.data(), &v, sizeof v);
  return b;
}
template <class T, class B> T from_bits(B b) {
  static_assert(sizeof(T) == sizeof(B));
  T v;
  std::memcpy(&v, &b, sizeof v);
  return v;
}

// One fill: element size, the call on a destination, and the bytes every element must hold.
struct FillCase {
  const char* name;
  int size;
  std::function<KvrStatus(void*, int)> fn;
  std::vector<uint8_t> elem;
};

// Values chosen so that every byte of an element differs from its neighbours (a rotated
// pattern shows) and from the canary byte; the float ones are signalling NaNs with payloads
// and -0.0, which only a bit-for-bit fill keeps.
std::vector<FillCase> fill_cases() {
  std::vector<FillCase> c;
  const Kvr16sc v16sc = {0x1122, Kvr16s(-0x3344)};
  const Kvr32sc v32sc = {0x01020304, -0x05060708};
  const Kvr32fc v32fc = {from_bits<float>(0x7F812345u), from_bits<float>(0x80000000u)};
  const Kvr64sc v64sc = {0x0102030405060708ll, -0x1112131415161718ll};
  const Kvr64fc v64fc = {from_bits<double>(0x400921FB54442D18ull), from_bits<double>(0x8000000000000001ull)};
  c.push_back({"Set_8u", 1, [](void* d, int n) { return kvrsSet_8u(0x3C, (Kvr8u*)d, n); }, {0x3C}});
  c.push_back({"Set_16s", 2, [](void* d, int n) { return kvrsSet_16s(0x1234, (Kvr16s*)d, n); }, {0x34, 0x12}});
  c.push_back({"Set_32s", 4, [](void* d, int n) { return kvrsSet_32s(Kvr32s(0x89ABCDEF), (Kvr32s*)d, n); },
               {0xEF, 0xCD, 0xAB, 0x89}});
  c.push_back({"Set_32f sNaN", 4,
               [](void* d, int n) { return kvrsSet_32f(from_bits<float>(0x7F801234u), (Kvr32f*)d, n); },
               {0x34, 0x12, 0x80, 0x7F}});
  c.push_back({"Set_32f -0", 4, [](void* d, int n) { return kvrsSet_32f(-0.0f, (Kvr32f*)d, n); },
               {0, 0, 0, 0x80}});
  c.push_back({"Set_64s", 8, [](void* d, int n) { return kvrsSet_64s(0x0123456789ABCDEFll, (Kvr64s*)d, n); },
               {0xEF, 0xCD, 0xAB, 0x89, 0x67, 0x45, 0x23, 0x01}});
  c.push_back({"Set_64f", 8,
               [](void* d, int n) { return kvrsSet_64f(from_bits<double>(0xC00921FB54442D18ull), (Kvr64f*)d, n); },
               bytes_of(uint64_t(0xC00921FB54442D18ull))});
  c.push_back({"Set_16sc", 4, [=](void* d, int n) { return kvrsSet_16sc(v16sc, (Kvr16sc*)d, n); }, bytes_of(v16sc)});
  c.push_back({"Set_32sc", 8, [=](void* d, int n) { return kvrsSet_32sc(v32sc, (Kvr32sc*)d, n); }, bytes_of(v32sc)});
  c.push_back({"Set_32fc", 8, [=](void* d, int n) { return kvrsSet_32fc(v32fc, (Kvr32fc*)d, n); },
               {0x45, 0x23, 0x81, 0x7F, 0, 0, 0, 0x80}});
  c.push_back({"Set_64sc", 16, [=](void* d, int n) { return kvrsSet_64sc(v64sc, (Kvr64sc*)d, n); }, bytes_of(v64sc)});
  c.push_back({"Set_64fc", 16, [=](void* d, int n) { return kvrsSet_64fc(v64fc, (Kvr64fc*)d, n); }, bytes_of(v64fc)});
  const std::vector<uint8_t> z8(8, 0), z16(16, 0);
  c.push_back({"Zero_8u", 1, [](void* d, int n) { return kvrsZero_8u((Kvr8u*)d, n); }, {0}});
  c.push_back({"Zero_16s", 2, [](void* d, int n) { return kvrsZero_16s((Kvr16s*)d, n); }, {0, 0}});
  c.push_back({"Zero_16sc", 4, [](void* d, int n) { return kvrsZero_16sc((Kvr16sc*)d, n); }, {0, 0, 0, 0}});
  c.push_back({"Zero_32f", 4, [](void* d, int n) { return kvrsZero_32f((Kvr32f*)d, n); }, {0, 0, 0, 0}});
  c.push_back({"Zero_32fc", 8, [](void* d, int n) { return kvrsZero_32fc((Kvr32fc*)d, n); }, z8});
  c.push_back({"Zero_64f", 8, [](void* d, int n) { return kvrsZero_64f((Kvr64f*)d, n); }, z8});
  c.push_back({"Zero_64fc", 16, [](void* d, int n) { return kvrsZero_64fc((Kvr64fc*)d, n); }, z16});
  return c;
}

// Runs one fill at one offset and length; true if exactly the len elements hold the value.
::testing::AssertionResult fills_exactly(const FillCase& c, int len, int off) {
  Canary<uint8_t> buf(size_t(len) * c.size, size_t(off));
  if (c.fn(buf.data(), len) != kvrStatusOk) return ::testing::AssertionFailure() << "status";
  for (int i = 0; i < len; ++i)
    if (std::memcmp(buf.data() + size_t(i) * c.size, c.elem.data(), c.elem.size()) != 0)
      return ::testing::AssertionFailure() << "element " << i;
  if (!buf.intact()) return ::testing::AssertionFailure() << "wrote outside";
  return ::testing::AssertionSuccess();
}

}  // namespace

// Covers the short cascade (< 64 bytes), the aligned bulk, the heads at every misalignment
// (odd addresses for 16s, 1..3 past for 32s, 4 past a 16-byte boundary for 64sc, ...).
TEST(Set, EveryLengthAndAlignmentWritesExactlyLenElements) {
  for (const FillCase& c : fill_cases())
    for (int off = 0; off < 16; ++off) {
      for (int len = 1; len <= 80; ++len) ASSERT_TRUE(fills_exactly(c, len, off)) << c.name << " len " << len << " off " << off;
      for (int len : {255, 1000, 4099}) ASSERT_TRUE(fills_exactly(c, len, off)) << c.name << " len " << len << " off " << off;
    }
}

TEST(Set, ChecksPointerBeforeLengthAndWritesNothingOnFailure) {
  for (const FillCase& c : fill_cases()) {
    EXPECT_EQ(c.fn(nullptr, 0), kvrStatusNullPointer) << c.name;
    EXPECT_EQ(c.fn(nullptr, 5), kvrStatusNullPointer) << c.name;
    for (int len : {0, -1, INT32_MIN}) {
      Canary<uint8_t> buf(0, 3);
      EXPECT_EQ(c.fn(buf.data(), len), kvrStatusBadSize) << c.name << " " << len;
      EXPECT_TRUE(buf.intact()) << c.name << " " << len;
    }
  }
}

// The double fills go through the x87 unit: a signalling NaN comes out quiet with its payload
// and sign, every other value is written unchanged, whatever precision or rounding the caller
// runs under; the caller's word and the x87 register stack are left as they were.
TEST(Set, DoubleFillsQuietenSignallingNaNsAndKeepEverythingElse) {
  struct V { uint64_t in, out; };
  const V kCases[] = {
      {0x7FF0000000000001ull, 0x7FF8000000000001ull},  // sNaN, lowest payload bit
      {0xFFF4000000000000ull, 0xFFFC000000000000ull},  // negative sNaN
      {0x7FF8000000000123ull, 0x7FF8000000000123ull},  // quiet NaN keeps its payload
      {0x3FD5555555555555ull, 0x3FD5555555555555ull},  // 53 significant bits, under PC24 too
      {0x0000000000000001ull, 0x0000000000000001ull},  // smallest subnormal
      {0x8000000000000000ull, 0x8000000000000000ull},  // -0.0
      {0xFFF0000000000000ull, 0xFFF0000000000000ull},  // -inf
  };
  for (unsigned cw : {kvrtest::kCwDefault, kvrtest::kCwPrec24, kvrtest::kCwChop})
    for (const V& v : kCases) {
      kvrtest::WithCw with(cw);
      uint16_t swBefore;
      __asm__ __volatile__("fnstsw %0" : "=m"(swBefore));
      Kvr64f d[3];
      ASSERT_EQ(kvrsSet_64f(from_bits<double>(v.in), d, 3), kvrStatusOk);
      for (const Kvr64f& x : d) EXPECT_EQ(kvrtest::bits(x), v.out) << std::hex << v.in << " cw " << cw;
      Kvr64fc c[2];
      ASSERT_EQ(kvrsSet_64fc(Kvr64fc{from_bits<double>(v.in), from_bits<double>(v.in ^ 0x8000000000000000ull)}, c, 2),
                kvrStatusOk);
      for (const Kvr64fc& x : c) {
        EXPECT_EQ(kvrtest::bits(x.re), v.out) << std::hex << v.in;
        EXPECT_EQ(kvrtest::bits(x.im), v.out ^ 0x8000000000000000ull) << std::hex << v.in;
      }
      uint16_t swAfter;
      __asm__ __volatile__("fnstsw %0" : "=m"(swAfter));
      EXPECT_EQ(swAfter & 0x3800, swBefore & 0x3800) << "x87 stack top moved";
      EXPECT_TRUE(with.unchanged());
      __asm__ __volatile__("fnclex");
    }
}

// The kernels other subsystems call directly accept a count of 0 and write nothing.
TEST(Set, KernelsWithCountZeroWriteNothing) {
  Canary<uint8_t> d(0, 1), s(0, 2);
  kvr::ownsSet_32s(0x12345678u, d.data(), 0);
  kvr::ownsSet_8u(1, d.data(), 0);
  kvr::ownsSet_16u(1, d.data(), 0);
  kvr::ownsSet_64s(1, d.data(), 0);
  kvr::ownsSet_64sc(1, 2, d.data(), 0);
  kvr::ownsZero_8u(d.data(), 0);
  kvr::ownsCopy_8u(s.data(), d.data(), 0);
  EXPECT_TRUE(d.intact());
  // And the histogram use: clearing 32-bit counters at any address.
  Canary<uint8_t> h(257 * 4, 2);
  kvr::ownsSet_32s(0, h.data(), 257);
  for (int i = 0; i < 257 * 4; ++i) ASSERT_EQ(h[i], 0);
  EXPECT_TRUE(h.intact());
}

// Every fill and copy leaves the packed-integer state empty: x87 loads that follow find free
// registers (a kernel that skipped the clear on x86 leaves all eight tagged in use, and the
// next load overflows the stack with an invalid-operation fault and a NaN).
TEST(Set, X87WorksAfterEveryKernel) {
  std::vector<FillCase> cases = fill_cases();
  cases.push_back({"Copy_8u", 1, [](void* d, int n) {
                     std::vector<Kvr8u> s(size_t(n), 7);
                     return kvrsCopy_8u(s.data(), (Kvr8u*)d, n);
                   }, {7}});
  for (const FillCase& c : cases)
    for (int off : {0, 3}) {
      ASSERT_TRUE(fills_exactly(c, 100, off)) << c.name;
      kvr::x87::clear_exceptions();
      const double one = kvr::x87::f64(kvr::x87::add(kvr::x87::from(0.5), kvr::x87::from(0.5)));
      EXPECT_EQ(one, 1.0) << c.name;
      EXPECT_EQ(kvr::x87::sw() & 0x41, 0u) << c.name << ": stack fault after the kernel";
    }
}
