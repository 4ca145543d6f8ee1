// tests/kvrs/arith/Abs_test.cpp: kvrsAbs_*.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "kvrs.h"
#include "support/fpu.h"
#include "support/guard.h"
#include "support/offsets.h"

using namespace kvrtest;

namespace {

// The negation happens in int, where -(-32768) is 32768 and does not fit back into 16 bits. That
// one input is therefore mapped to 32767 by hand; every other value has an exact result.
Kvr16s ref_abs(Kvr16s x) { return x == -32768 ? Kvr16s(32767) : Kvr16s(x < 0 ? -x : x); }

// Every value, then every length and alignment with the extremes mixed in, in and out of place.
TEST(Abs, SixteenBitSaturatesAndCoversEveryLengthAndAlignment) {
  std::vector<Kvr16s> all(65536), d(65536);
  // Index 0 holds -32768 and index 65535 holds 32767, so each 16-bit value occurs exactly once.
  for (int i = 0; i < 65536; ++i) all[i] = Kvr16s(i - 32768);
  ASSERT_EQ(kvrsAbs_16s(all.data(), d.data(), 65536), kvrStatusOk);
  for (int i = 0; i < 65536; ++i) ASSERT_EQ(d[i], ref_abs(all[i])) << all[i];
  const Kvr16s pattern[] = {-32768, -1, 0, 32767, -32767, 1, -2, 12345};
  for (int len = 1; len <= 40; ++len)
    for (size_t so = 0; so < 8; so += 2)
      for (size_t od = 0; od < 8; od += 2) {
        // Offsets are in bytes and step by 2, which keeps 16-bit elements aligned while trying
        // their positions within 8 bytes. ip is a second copy of the input, as the in-place call
        // destroys its own.
        Canary<Kvr16s> s(len, so), o(len, od), ip(len, so);
        // Adding len to the index starts the pattern elsewhere for each length, so the extremes
        // also reach the first and last elements of a row. With len 3, element 0 is 32767 and
        // element 2 is -32767.
        for (int i = 0; i < len; ++i) s[i] = ip[i] = pattern[(i + len) % 8];
        ASSERT_EQ(kvrsAbs_16s(s.data(), o.data(), len), kvrStatusOk);
        ASSERT_EQ(kvrsAbs_16s_I(ip.data(), len), kvrStatusOk);
        for (int i = 0; i < len; ++i) {
          ASSERT_EQ(o[i], ref_abs(s[i])) << len << " " << so << " " << od << " " << i;
          // o[i] has just been checked against the reference, so equality with it is enough for
          // the in-place form.
          ASSERT_EQ(ip[i], o[i]);
        }
        ASSERT_TRUE(o.intact() && ip.intact() && s.intact());
      }
}

// Floats: the sign bit cleared and nothing else, NaN payloads and signalling NaNs included,
// under a caller word that would show any arithmetic (chop, 24-bit).
TEST(Abs, FloatsClearOnlyTheSignBit) {
  const uint32_t b32[] = {0x80000000u, 0xFFC00000u, 0xFF800000u, 0xFF800001u, 0x80000001u, 0xBF800000u,
                          0x7FA00000u, 0x3F800001u, 0xC0490FDBu, 0x00000000u, 0xFFFFFFFFu};
  const uint64_t b64[] = {0x8000000000000000ull, 0xFFF8000000000001ull, 0xFFF0000000000001ull,
                          0xBFF0000000000001ull, 0x8000000000000001ull, 0x7FF4000000000000ull, 0xC00921FB54442D18ull};
  // Clearing the 0x0300 bits sets x87 precision control to 24 bits. A double that went through
  // arithmetic would then lose its low bits, such as the final 1 in 0xBFF0000000000001.
  WithCw w(kCwChop & ~0x0300u);
  for (int len = 1; len <= 24; ++len)
    for (size_t so = 0; so < 8; so += 4)
      for (size_t od = 0; od < 8; od += 4) {
        Canary<Kvr32f> s(len, so), d(len, od), ip(len, od);
        const size_t m64 = alignof(Kvr64f) - 1;  // doubles stay at their own alignment
        // If doubles are 8-aligned the mask turns offset 4 into 0; on an ABI that aligns them to 4
        // bytes, offset 4 is kept and tested.
        Canary<Kvr64f> s64(len, so & ~m64), d64(len, od & ~m64), ip64(len, 0);
        for (int i = 0; i < len; ++i) {
          // The patterns are copied as bytes, because loading a signalling NaN as a float on the
          // x87 would quiet it and change the input.
          std::memcpy(&s[i], &b32[(i + len) % 11], 4);
          std::memcpy(&s64[i], &b64[(i + len) % 7], 8);
        }
        std::memcpy(ip.data(), s.data(), len * 4);
        std::memcpy(ip64.data(), s64.data(), len * 8);
        ASSERT_EQ(kvrsAbs_32f(s.data(), d.data(), len), kvrStatusOk);
        ASSERT_EQ(kvrsAbs_32f_I(ip.data(), len), kvrStatusOk);
        ASSERT_EQ(kvrsAbs_64f(s64.data(), d64.data(), len), kvrStatusOk);
        ASSERT_EQ(kvrsAbs_64f_I(ip64.data(), len), kvrStatusOk);
        for (int i = 0; i < len; ++i) {
          // The expected value is formed on integers, so no floating operation can touch it:
          // 0xBF800000 becomes 0x3F800000.
          const uint64_t want32 = b32[(i + len) % 11] & 0x7FFFFFFFu;
          const uint64_t want64 = b64[(i + len) % 7] & 0x7FFFFFFFFFFFFFFFull;
          ASSERT_EQ(bits(d[i]), want32) << len << " " << i;
          ASSERT_EQ(bits(ip[i]), want32) << len << " " << i;
          ASSERT_EQ(bits(d64[i]), want64) << len << " " << i;
          ASSERT_EQ(bits(ip64[i]), want64) << len << " " << i;
        }
        ASSERT_TRUE(d.intact() && ip.intact() && d64.intact() && ip64.intact());
      }
  EXPECT_TRUE(w.unchanged());
}

// The call with a null pointer and length 0 fixes the order of the checks, as both are wrong and
// the pointer error must win. The values are read again at the end to show that rejected calls
// wrote nothing.
TEST(Abs, ChecksPointersThenLength) {
  Kvr16s s[1] = {-5};
  float f[1] = {-1.0f};
  double g[1] = {-1.0};
  EXPECT_EQ(kvrsAbs_16s(nullptr, s, 1), kvrStatusNullPointer);
  EXPECT_EQ(kvrsAbs_16s(s, s, 0), kvrStatusBadSize);
  EXPECT_EQ(kvrsAbs_16s_I(nullptr, 0), kvrStatusNullPointer);
  EXPECT_EQ(kvrsAbs_32f(f, nullptr, 1), kvrStatusNullPointer);
  EXPECT_EQ(kvrsAbs_32f_I(f, -1), kvrStatusBadSize);
  EXPECT_EQ(kvrsAbs_64f(g, g, 0), kvrStatusBadSize);
  EXPECT_EQ(kvrsAbs_64f_I(nullptr, 1), kvrStatusNullPointer);
  EXPECT_EQ(s[0], -5);
  EXPECT_EQ(f[0], -1.0f);
  EXPECT_EQ(g[0], -1.0);
}

// Rows at odd byte offsets give the bits of aligned rows, in and out of place.
TEST(Abs, RowsAtAnyByteOffset) {
  using R = const Rows&;
  struct Case {
    const char* name;
    size_t elem;
    size_t maxOffset;  // 1 for 16-bit rows, 3 for wider ones
    KvrStatus (*call)(R, int);
  };
  const Case cases[] = {
      {"16s", 2, 1, [](R r, int n) { return kvrsAbs_16s((const Kvr16s*)r.src[0], (Kvr16s*)r.dst, n); }},
      {"16s_I", 2, 1, [](R r, int n) { return kvrsAbs_16s_I((Kvr16s*)r.dst, n); }},
      {"32f", 4, 3, [](R r, int n) { return kvrsAbs_32f((const Kvr32f*)r.src[0], (Kvr32f*)r.dst, n); }},
      {"32f_I", 4, 3, [](R r, int n) { return kvrsAbs_32f_I((Kvr32f*)r.dst, n); }},
      {"64f", 8, 3, [](R r, int n) { return kvrsAbs_64f((const Kvr64f*)r.src[0], (Kvr64f*)r.dst, n); }},
      {"64f_I", 8, 3, [](R r, int n) { return kvrsAbs_64f_I((Kvr64f*)r.dst, n); }},
  };
  // The in-place entries ignore r.src and read their input from r.dst. The braces describe a
  // single source row with elements of c.elem bytes.
  for (const Case& c : cases) same_bits_at_offsets(c.name, {c.elem}, c.elem, c.maxOffset, c.call);
}

}  // namespace
