// tests/common/table_lanes_test.cpp: the byte tables of common/table_lanes.h on every compiled
// target: lookups store the table's bits, the affine rows agree with their own check (which
// accepts a table made by the same formula and refuses one that differs in a single entry).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "common/table_lanes.h"
#include "kvri.h"
#include "support/targets.h"

#if KVR_LANES
namespace {

std::vector<uint8_t> bytes_of(size_t n) {
  std::vector<uint8_t> s(n);
  for (size_t i = 0; i < n; ++i) s[i] = uint8_t(i * 89 + (i >> 7));
  return s;
}

TEST(TableLanes, LookupsAndAffineRowsOnEveryTarget) {
  uint32_t table[256];
  for (int i = 0; i < 256; ++i) table[i] = 0x9E3779B9u * uint32_t(i + 1);
  const std::vector<uint8_t> s = bytes_of(301);
  kvrtest::for_each_target([&] {
    for (size_t n : {size_t(0), size_t(1), size_t(31), size_t(32), size_t(301)}) {
      std::vector<uint32_t> d(n + 1, 0xDEADBEEFu);
      kvr::lanes::table32_u8(table, s.data(), d.data(), n);
      for (size_t i = 0; i < n; ++i) ASSERT_EQ(d[i], table[s[i]]) << n << " " << i;
      EXPECT_EQ(d[n], 0xDEADBEEFu);
    }
    // float(i) * a + b, each operation rounded to nearest single: what the lanes compute
    const float a = 1.0f / 3.0f, b = -7.25f;
    uint32_t affine[256];
    for (int i = 0; i < 256; ++i) {
      const volatile float p = float(i) * a;
      const volatile float r = p + b;
      const float f = r;
      std::memcpy(&affine[i], &f, 4);
    }
    EXPECT_TRUE(kvr::lanes::affine_is(affine, a, b));
    for (size_t n : {size_t(5), size_t(16), size_t(301)}) {
      std::vector<float> d(n + 1, -1.0f);
      kvr::lanes::affine_u8(a, b, s.data(), d.data(), n);
      for (size_t i = 0; i < n; ++i) {
        uint32_t got;
        std::memcpy(&got, &d[i], 4);
        ASSERT_EQ(got, affine[s[i]]) << n << " " << i;
      }
      EXPECT_EQ(d[n], -1.0f);
    }
    affine[200] ^= 1;
    EXPECT_FALSE(kvr::lanes::affine_is(affine, a, b));
  });
}

}  // namespace
#endif
