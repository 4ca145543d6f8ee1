// tests/common/Pk_test.cpp: the packed byte operations that the 64-bit unit composes from other
// steps (one instruction on x86_64), over every pair of bytes in every lane, against their
// closed forms, so both flavours are held to the same results.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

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

}  // namespace

namespace {
// Lane reversal and the 16-bit gather: every lane where the contract puts it.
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
  uint8_t base[64];
  for (int i = 0; i < 64; ++i) base[i] = uint8_t(i * 7 + 5);
  const int32_t off[8] = {0, 62, 7, 7, 31, 1, 50, 13};
  kvr::pk::storeu(out16, kvr::pk::gather16(base, off));
  for (int k = 0; k < N / 2; ++k) EXPECT_EQ(out16[k], base[off[k]] | (base[off[k] + 1] << 8)) << k;
}
}  // namespace
