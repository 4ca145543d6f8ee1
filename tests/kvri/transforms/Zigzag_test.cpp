// tests/kvri/transforms/Zigzag_test.cpp: kvriZigzag*8x8_16s_C1 against the scan generated from its
// definition (anti-diagonals, alternating direction) and as a round trip.
#include <gtest/gtest.h>

#include <vector>

#include "kvri.h"

namespace {
// The zigzag scan: diagonals u + v = 0..14, even ones with v decreasing, odd ones v increasing.
std::vector<int> scan() {
  std::vector<int> z;
  for (int s = 0; s <= 14; ++s)
    for (int i = 0; i <= s; ++i) {
      const int v = s % 2 == 0 ? s - i : i, u = s - v;
      if (u < 8 && v < 8) z.push_back(8 * v + u);
    }
  return z;
}
}  // namespace

TEST(Zigzag, ForwardIsTheScanAndInverseUndoesIt) {
  std::vector<Kvr16s> x(64), y(64), z(64);
  for (int k = 0; k < 64; ++k) x[size_t(k)] = Kvr16s(k * 1021 - 32768 + (k == 5 ? 32767 : 0));
  ASSERT_EQ(kvriZigzagFwd8x8_16s_C1(x.data(), y.data()), kvrStatusOk);
  const std::vector<int> s = scan();
  ASSERT_EQ(s.size(), 64u);
  for (int k = 0; k < 64; ++k) EXPECT_EQ(y[size_t(k)], x[size_t(s[size_t(k)])]) << k;
  ASSERT_EQ(kvriZigzagInv8x8_16s_C1(y.data(), z.data()), kvrStatusOk);
  EXPECT_EQ(z, x);
  ASSERT_EQ(kvriZigzagInv8x8_16s_C1(x.data(), y.data()), kvrStatusOk);
  ASSERT_EQ(kvriZigzagFwd8x8_16s_C1(y.data(), z.data()), kvrStatusOk);
  EXPECT_EQ(z, x);
}

TEST(Zigzag, NullPointersWriteNothing) {
  std::vector<Kvr16s> a(64, 7);
  EXPECT_EQ(kvriZigzagFwd8x8_16s_C1(nullptr, a.data()), kvrStatusNullPointer);
  EXPECT_EQ(kvriZigzagFwd8x8_16s_C1(a.data(), nullptr), kvrStatusNullPointer);
  EXPECT_EQ(kvriZigzagInv8x8_16s_C1(nullptr, a.data()), kvrStatusNullPointer);
  EXPECT_EQ(kvriZigzagInv8x8_16s_C1(a.data(), nullptr), kvrStatusNullPointer);
  EXPECT_EQ(a, std::vector<Kvr16s>(64, 7));
}
