// tests/kvrs/Copy_test.cpp: kvrsCopy_*, kvrsZero_*, kvrsSet_*.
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
        // The step 7 is odd, so the pattern repeats only after 256 bytes. Within 200 bytes all
        // values differ, and a byte copied from the wrong place shows up in the comparison.
        for (int i = 0; i < len; ++i) src[i] = Kvr8u(i * 7 + 3);
        ASSERT_EQ(kvrsCopy_8u(src.data(), dst.data(), len), kvrStatusOk);
        ASSERT_EQ(std::memcmp(src.data(), dst.data(), len), 0) << len << " " << so << " " << doff;
        // memcmp sees only the len copied bytes; this check covers writes outside them.
        ASSERT_TRUE(dst.intact()) << len << " " << so << " " << doff;
      }
}
