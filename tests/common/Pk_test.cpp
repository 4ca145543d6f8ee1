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
