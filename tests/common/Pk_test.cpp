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

// The unsigned high multiply of 16-bit lanes over the same kind of grid (every top-bit case of
// both operands), against the product's high half.
TEST(PkWords, UnsignedHighMultiply) {
  constexpr int N = kvr::pk::lanes<uint16_t>;
  std::vector<unsigned> vals = {0, 1, 2, 255, 256, 257, 32767, 32768, 32769, 65279, 65534, 65535};
  uint32_t h = 777;
  for (int i = 0; i < 300; ++i) vals.push_back(((h = h * 1103515245u + 12345u) >> 16) & 0xFFFF);
  for (size_t ia = 0; ia < vals.size(); ++ia)
    for (size_t ib = 0; ib < vals.size(); ib += N) {
      uint16_t x[N], y[N], z[N];
      for (int i = 0; i < N; ++i) x[i] = uint16_t(vals[ia]), y[i] = uint16_t(vals[(ib + i) % vals.size()]);
      {
        kvr::pk::Scope scope;
        kvr::pk::storeu(z, kvr::pk::mulhi_u16(kvr::pk::loadu(x), kvr::pk::loadu(y)));
      }
      for (int i = 0; i < N; ++i) ASSERT_EQ(z[i], uint16_t((uint32_t(x[i]) * y[i]) >> 16)) << x[i] << " " << y[i];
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

namespace {
// Lane reversal, the 16-bit gather and the 32-bit transpose: every lane where the contract
// puts it.
TEST(PkLanes, ReverseAndGather) {
  kvr::pk::Scope scope;
  constexpr int N = kvr::pk::kBytes;
  uint8_t in[N], out[N];
  for (int i = 0; i < N; ++i) in[i] = uint8_t(3 * i + 1);
  kvr::pk::V v = kvr::pk::loadu(in);
  kvr::pk::storeu(out, kvr::pk::rev_8(v));
  for (int i = 0; i < N; ++i) EXPECT_EQ(out[i], in[N - 1 - i]) << i;
  uint16_t in16[N / 2], out16[N / 2];
  uint32_t in32[N / 4], out32[N / 4];
  for (int i = 0; i < N / 2; ++i) in16[i] = uint16_t(0x1234 * (i + 1));
  for (int i = 0; i < N / 4; ++i) in32[i] = 0x01020304u * uint32_t(i + 1);
  kvr::pk::storeu(out16, kvr::pk::rev_16(kvr::pk::loadu(in16)));
  kvr::pk::storeu(out32, kvr::pk::rev_32(kvr::pk::loadu(in32)));
  for (int i = 0; i < N / 2; ++i) EXPECT_EQ(out16[i], in16[N / 2 - 1 - i]) << i;
  for (int i = 0; i < N / 4; ++i) EXPECT_EQ(out32[i], in32[N / 4 - 1 - i]) << i;
  // The alpha lanes of four-sample pixels: sample 3 of each pixel, for 8- and 16-bit samples.
  kvr::pk::storeu(out, kvr::pk::alpha4<uint8_t>());
  for (int i = 0; i < N; ++i) EXPECT_EQ(out[i], i % 4 == 3 ? 0xFF : 0) << i;
  kvr::pk::storeu(out16, kvr::pk::alpha4<uint16_t>());
  for (int i = 0; i < N / 2; ++i) EXPECT_EQ(out16[i], i % 4 == 3 ? 0xFFFF : 0) << i;
  uint64_t in64[N / 8], out64[N / 8];
  for (int i = 0; i < N / 8; ++i) in64[i] = 0x0102030405060708ull * uint64_t(i + 1);
  kvr::pk::storeu(out64, kvr::pk::rev_64(kvr::pk::loadu(in64)));
  for (int i = 0; i < N / 8; ++i) EXPECT_EQ(out64[i], in64[N / 8 - 1 - i]) << i;
  uint8_t base[64];
  for (int i = 0; i < 64; ++i) base[i] = uint8_t(i * 7 + 5);
  const int32_t off[8] = {0, 62, 7, 7, 31, 1, 50, 13};
  kvr::pk::storeu(out16, kvr::pk::gather16(base, off));
  for (int k = 0; k < N / 2; ++k) EXPECT_EQ(out16[k], base[off[k]] | (base[off[k] + 1] << 8)) << k;
  constexpr int M = N / 4;
  kvr::pk::V rows[M];
  for (int j = 0; j < M; ++j) {
    uint32_t e[M];
    for (int k = 0; k < M; ++k) e[k] = uint32_t(100 * j + k);
    rows[j] = kvr::pk::loadu(e);
  }
  kvr::pk::transpose32(rows);
  for (int k = 0; k < M; ++k) {
    uint32_t e[M];
    kvr::pk::storeu(e, rows[k]);
    for (int j = 0; j < M; ++j) EXPECT_EQ(e[j], uint32_t(100 * j + k)) << j << "," << k;
  }
}
}  // namespace
