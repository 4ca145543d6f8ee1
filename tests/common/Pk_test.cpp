// tests/common/Pk_test.cpp: the packed byte operations that the 64-bit unit composes from other
// steps (one instruction on x86_64), over every pair of bytes in every lane, against their
// closed forms, so both flavours are held to the same results.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "common/pk.h"

namespace {

using kvr::pk::V;

struct ByteOp {
  const char* name;
  V (*fn)(V, V);
  int (*want)(int a, int b);
};
const ByteOp kOps[] = {
    {"min_u8", [](V a, V b) { return kvr::pk::min_u8(a, b); }, [](int a, int b) { return a < b ? a : b; }},
    {"avg_u8", [](V a, V b) { return kvr::pk::avg_u8(a, b); }, [](int a, int b) { return (a + b + 1) >> 1; }},
    {"max_u8", [](V a, V b) { return kvr::pk::max_u8(a, b); }, [](int a, int b) { return a > b ? a : b; }},
    {"minmax_u8 min", [](V a, V b) { kvr::pk::minmax_u8(a, b); return a; }, [](int a, int b) { return a < b ? a : b; }},
    {"minmax_u8 max", [](V a, V b) { kvr::pk::minmax_u8(a, b); return b; }, [](int a, int b) { return a > b ? a : b; }},
};

TEST(PkBytes, EveryPairInEveryLane) {
  constexpr int N = kvr::pk::kBytes;
  for (const ByteOp& op : kOps)
    for (int a = 0; a < 256; ++a)
      for (int b0 = 0; b0 < 256; b0 += N) {
        // Lane i holds a against b0 + i, and the lanes rotate so that each b meets each lane.
        for (int r = 0; r < N; ++r) {
          uint8_t x[N], y[N], z[N];
          for (int i = 0; i < N; ++i) x[i] = uint8_t(a), y[i] = uint8_t(b0 + (i + r) % N);
          {
            kvr::pk::Scope scope;
            kvr::pk::storeu(z, op.fn(kvr::pk::loadu(x), kvr::pk::loadu(y)));
          }
          for (int i = 0; i < N; ++i)
            ASSERT_EQ(int(z[i]), op.want(x[i], y[i])) << op.name << " " << int(x[i]) << " " << int(y[i]) << " lane " << i;
        }
      }
}

// The signed order of 16-bit lanes in ordered form, over every pair of a grid that holds the
// extremes, zero and the values around them, and over pseudo-random pairs.
TEST(PkWords, SignedOrderInOrderedForm) {
  constexpr int N = kvr::pk::lanes<int16_t>;
  std::vector<int> vals = {-32768, -32767, -32766, -257, -256, -255, -129, -128, -127, -2, -1, 0, 1, 2,
                           127, 128, 255, 256, 32766, 32767};
  uint32_t h = 12345;
  for (int i = 0; i < 300; ++i) vals.push_back(int16_t((h = h * 1103515245u + 12345u) >> 16));
  for (size_t ia = 0; ia < vals.size(); ++ia)
    for (size_t ib = 0; ib < vals.size(); ib += N) {
      int16_t x[N], y[N], lo[N], hi[N], mn[N], mx[N], back[N];
      for (int i = 0; i < N; ++i) x[i] = int16_t(vals[ia]), y[i] = int16_t(vals[(ib + i) % vals.size()]);
      {
        using namespace kvr::pk;
        Scope scope;
        V a = to_ord16(loadu(x)), b = to_ord16(loadu(y));
        storeu(mn, from_ord16(min_ord16(a, b)));
        storeu(mx, from_ord16(max_ord16(a, b)));
        storeu(back, from_ord16(a));
        minmax_ord16(a, b);
        storeu(lo, from_ord16(a));
        storeu(hi, from_ord16(b));
      }
      for (int i = 0; i < N; ++i) {
        const int16_t want_lo = x[i] < y[i] ? x[i] : y[i], want_hi = x[i] < y[i] ? y[i] : x[i];
        ASSERT_EQ(mn[i], want_lo) << x[i] << " " << y[i];
        ASSERT_EQ(mx[i], want_hi) << x[i] << " " << y[i];
        ASSERT_EQ(lo[i], want_lo) << x[i] << " " << y[i];
        ASSERT_EQ(hi[i], want_hi) << x[i] << " " << y[i];
        ASSERT_EQ(back[i], x[i]);
      }
    }
}

// The colour-only stores write samples 0..2 of every pixel and leave the fourth alone.
TEST(PkStores, ColourSamplesOnly) {
  constexpr int N = kvr::pk::kBytes;
  uint8_t src[N], d8[N + 2], d16[N + 2];
  for (int i = 0; i < N; ++i) src[i] = uint8_t(0x11 * i + 3);
  std::memset(d8, 0xEE, sizeof d8);
  std::memset(d16, 0xEE, sizeof d16);
  {
    kvr::pk::Scope scope;
    kvr::pk::store_colour8(d8 + 1, kvr::pk::loadu(src));
    kvr::pk::store_colour16(d16 + 1, kvr::pk::loadu(src));
  }
  EXPECT_EQ(d8[0], 0xEE);
  EXPECT_EQ(d16[0], 0xEE);
  EXPECT_EQ(d8[N + 1], 0xEE);
  EXPECT_EQ(d16[N + 1], 0xEE);
  for (int i = 0; i < N; ++i) {
    EXPECT_EQ(d8[1 + i], i % 4 == 3 ? 0xEE : src[i]) << "byte " << i;
    EXPECT_EQ(d16[1 + i], i % 8 >= 6 ? 0xEE : src[i]) << "byte " << i;
  }
}

}  // namespace
