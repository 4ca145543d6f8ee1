// tests/kvri/arith/Scaled_test.cpp: the scaled integer forms kvriAdd/Sub/Mul_{8u,16s}_*Sfs
// (kvri/arith/Add.cpp, Sub.cpp, Mul.cpp): one table over the three families.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "kvri.h"
#include "support/guard.h"
#include "support/image.h"

using kvrtest::Image;

namespace {

// The exact rule, written independently of the library: r * 2^-sf by floor division and a
// comparison of the remainder with one half (ties to even), then saturation.
int64_t reference(int64_t r, int sf, int64_t lo, int64_t hi) {
  int64_t v;
  if (sf <= 0) {
    // Zero stays 0 at any scale, and any other value scaled this far up is beyond both types, so
    // its sign picks the bound. This branch also takes INT_MIN before -sf is evaluated, which
    // would overflow.
    if (r == 0 || sf < -40) v = r == 0 ? 0 : (r > 0 ? hi : lo);
    else v = r * (int64_t(1) << -sf);  // |r| <= 2^31, so at most 2^62
  } else if (sf >= 40) {
    // The largest magnitude here is 2^30 (a 16s product), far below half of 2^40, so everything
    // rounds to 0. INT_MAX ends here too and never becomes a shift count.
    v = 0;
  } else {
    const int64_t d = int64_t(1) << sf;
    // C++ division truncates toward zero, so a negative remainder is moved to the floor form with
    // 0 <= rem < d. For r = -3, sf = 1: q = -1, rem = -1 becomes q = -2, rem = 1.
    int64_t q = r / d, rem = r % d;
    if (rem < 0) { q -= 1; rem += d; }
    // Above one half goes up, and a tie goes up only from an odd q. So 3 / 2 gives 2 and 1 / 2
    // gives 0, while -3 / 2 has q = -2, already even, and stays -2.
    v = 2 * rem > d || (2 * rem == d && (q & 1)) ? q + 1 : q;
  }
  // Saturation follows rounding, since rounding can itself leave the range: 511 at sf 1 is 255.5,
  // rounds to 256 and is clamped to 255 for 8u.
  return v < lo ? lo : v > hi ? hi : v;
}

// Both signatures end in the ROI and the scale factor. Inp has one source and a second operand
// that is also the destination.
template <class T> struct Fns {
  using Bin = KvrStatus (*)(const T*, int, const T*, int, T*, int, KvriSize, int);
  using Inp = KvrStatus (*)(const T*, int, T*, int, KvriSize, int);
};
template <class T> struct Case {
  const char* name;
  char op;
  int ch, used;
  typename Fns<T>::Bin bin;  // one of bin / inp is set
  typename Fns<T>::Inp inp;
  // top is the last factor at which some result is non-zero: for 8u Add, 510 / 512 rounds to 1 but
  // 510 / 1024 to 0. Below low every non-zero result lands on a bound of the type: 1 at sf -8 is
  // already 256.
  int top, low;              // the scale-factor range of the operation and type
};
#define B(fn, op, ch, used, top, low) {#fn, op, ch, used, fn, nullptr, top, low}
#define I(fn, op, ch, used, top, low) {#fn, op, ch, used, nullptr, fn, top, low}
const Case<Kvr8u> k8u[] = {
    B(kvriAdd_8u_C1RSfs, '+', 1, 1, 9, -7),  B(kvriAdd_8u_C3RSfs, '+', 3, 3, 9, -7),  B(kvriAdd_8u_AC4RSfs, '+', 4, 3, 9, -7),
    I(kvriAdd_8u_C1IRSfs, '+', 1, 1, 9, -7), I(kvriAdd_8u_C3IRSfs, '+', 3, 3, 9, -7), I(kvriAdd_8u_AC4IRSfs, '+', 4, 3, 9, -7),
    B(kvriSub_8u_C1RSfs, '-', 1, 1, 8, -7),  B(kvriSub_8u_C3RSfs, '-', 3, 3, 8, -7),  B(kvriSub_8u_AC4RSfs, '-', 4, 3, 8, -7),
    I(kvriSub_8u_C1IRSfs, '-', 1, 1, 8, -7), I(kvriSub_8u_C3IRSfs, '-', 3, 3, 8, -7), I(kvriSub_8u_AC4IRSfs, '-', 4, 3, 8, -7),
    B(kvriMul_8u_C1RSfs, '*', 1, 1, 16, -7),  B(kvriMul_8u_C3RSfs, '*', 3, 3, 16, -7),  B(kvriMul_8u_AC4RSfs, '*', 4, 3, 16, -7),
    I(kvriMul_8u_C1IRSfs, '*', 1, 1, 16, -7), I(kvriMul_8u_C3IRSfs, '*', 3, 3, 16, -7), I(kvriMul_8u_AC4IRSfs, '*', 4, 3, 16, -7),
};
const Case<Kvr16s> k16s[] = {
    B(kvriAdd_16s_C1RSfs, '+', 1, 1, 16, -15),  B(kvriAdd_16s_C3RSfs, '+', 3, 3, 16, -15),  B(kvriAdd_16s_AC4RSfs, '+', 4, 3, 16, -15),
    I(kvriAdd_16s_C1IRSfs, '+', 1, 1, 16, -15), I(kvriAdd_16s_C3IRSfs, '+', 3, 3, 16, -15), I(kvriAdd_16s_AC4IRSfs, '+', 4, 3, 16, -15),
    B(kvriSub_16s_C1RSfs, '-', 1, 1, 16, -15),  B(kvriSub_16s_C3RSfs, '-', 3, 3, 16, -15),  B(kvriSub_16s_AC4RSfs, '-', 4, 3, 16, -15),
    I(kvriSub_16s_C1IRSfs, '-', 1, 1, 16, -15), I(kvriSub_16s_C3IRSfs, '-', 3, 3, 16, -15), I(kvriSub_16s_AC4IRSfs, '-', 4, 3, 16, -15),
    B(kvriMul_16s_C1RSfs, '*', 1, 1, 30, -14),  B(kvriMul_16s_C3RSfs, '*', 3, 3, 30, -14),  B(kvriMul_16s_AC4RSfs, '*', 4, 3, 30, -14),
    I(kvriMul_16s_C1IRSfs, '*', 1, 1, 30, -14), I(kvriMul_16s_C3IRSfs, '*', 3, 3, 30, -14), I(kvriMul_16s_AC4IRSfs, '*', 4, 3, 30, -14),
};
#undef B
#undef I

// Subtraction is b - a, the second source minus the first, so in place it is the old destination
// minus the source. Widening to 64 bits first keeps every result exact.
template <class T> int64_t exact(char op, T a, T b) {
  return op == '+' ? int64_t(a) + b : op == '-' ? int64_t(b) - a : int64_t(a) * b;
}

// Every function at every threshold of its range on both sides, 0, 1, 2, -1 and the extremes
// of int, at widths on both sides of the kernels' packed-path lengths, with distinct padded
// steps and odd alignments: the used samples equal the exact rule, everything else stays
// (alpha, padding, the source of an in-place call), and sources are only read.
template <class T, size_t K> void matches_reference(const Case<T> (&cases)[K]) {
  constexpr int64_t lo = std::numeric_limits<T>::min(), hi = std::numeric_limits<T>::max();
  for (const auto& cs : cases) {
    // For 8u Add this gives -16, -8, -7, -6 around low and 8, 9, 10 around top, so both sides of
    // each threshold are met.
    const int sfs[] = {INT_MIN, cs.low - 9, cs.low - 1, cs.low, cs.low + 1, -1, 0, 1, 2, 3,
                       cs.top - 1, cs.top, cs.top + 1, INT_MAX};
    for (int sf : sfs)
      for (int w : {1, 3, 8, 13, 40, 45})
        for (int al : {0, 1, 6}) {
          const int h = 2;
          Image<T> a(w, h, cs.ch, 3, al), b(w, h, cs.ch, 8, (al + 3) % 16), d(w, h, cs.ch, 1, (al * 5) % 16);
          // sf & 7 is 0 .. 7 for negative factors too, which varies the data with the factor. The
          // salts of b are 11 .. 18 and so never equal those of a.
          a.fill([&](int x, int y, int c) { return kvrtest::spread<T>(x, y, c, sf & 7); }, cs.used);
          b.fill([&](int x, int y, int c) { return kvrtest::spread<T>(x, y, c, 11 + (sf & 7)); }, cs.used);
          const KvriSize roi{w, h};
          const KvrStatus st = cs.bin ? cs.bin(a.roi(), a.step(), b.roi(), b.step(), d.roi(), d.step(), roi, sf)
                                      : cs.inp(a.roi(), a.step(), b.roi(), b.step(), roi, sf);
          ASSERT_EQ(st, kvrStatusOk) << cs.name;
          // The operands are generated again, not read back, because an in-place call has already
          // overwritten b. The salts must stay the same as in the two fills above.
          auto want = [&](int x, int y, int c) {
            const T va = kvrtest::spread<T>(x, y, c, sf & 7), vb = kvrtest::spread<T>(x, y, c, 11 + (sf & 7));
            return T(reference(exact(cs.op, va, vb), sf, lo, hi));
          };
          const Image<T>& out = cs.bin ? d : b;
          ASSERT_TRUE(out.check(cs.used, want)) << cs.name << " sf " << sf << " w " << w << " al " << al;
          ASSERT_TRUE(a.unchanged()) << cs.name;
          // In place b is the destination and has to change, so only the two-source form can
          // demand that it stays.
          if (cs.bin) {
            ASSERT_TRUE(b.unchanged()) << cs.name;
          }
        }
  }
}
TEST(Scaled, EveryFormMatchesTheExactRuleAcrossTheScaleFactorRange) {
  matches_reference(k8u);
  matches_reference(k16s);
}

// Values worked out by hand from the rule, with ties on both signs.
TEST(Scaled, WorkedValues) {
  struct W8 {
    decltype(kvriAdd_8u_C1RSfs)* fn;
    Kvr8u a, b;
    int sf;
    Kvr8u want;
  };
  // Ties lead the Add rows: 256 / 512 is one half and goes to 0, 257 / 512 goes to 1, and 6, 10
  // and 14 over 4 give 2, 2 and 4. For Mul, 181 * 181 = 32761 is just under half of 65536 and
  // gives 0.
  const W8 w8[] = {
      {kvriAdd_8u_C1RSfs, 255, 255, 9, 1}, {kvriAdd_8u_C1RSfs, 128, 128, 9, 0}, {kvriAdd_8u_C1RSfs, 128, 129, 9, 1},
      {kvriAdd_8u_C1RSfs, 255, 255, 10, 0}, {kvriAdd_8u_C1RSfs, 1, 0, -7, 128}, {kvriAdd_8u_C1RSfs, 1, 1, -7, 255},
      {kvriAdd_8u_C1RSfs, 0, 0, -8, 0},     {kvriAdd_8u_C1RSfs, 0, 1, -8, 255}, {kvriAdd_8u_C1RSfs, 3, 3, 2, 2},
      {kvriAdd_8u_C1RSfs, 5, 5, 2, 2},      {kvriAdd_8u_C1RSfs, 7, 7, 2, 4},
      // Sub is the second source minus the first
      {kvriSub_8u_C1RSfs, 20, 10, 0, 0},    {kvriSub_8u_C1RSfs, 10, 20, 0, 10}, {kvriSub_8u_C1RSfs, 0, 255, 8, 1},
      {kvriSub_8u_C1RSfs, 0, 128, 8, 0},    {kvriSub_8u_C1RSfs, 0, 129, 8, 1},  {kvriSub_8u_C1RSfs, 0, 255, 9, 0},
      {kvriSub_8u_C1RSfs, 5, 6, -8, 255},   {kvriSub_8u_C1RSfs, 6, 6, -8, 0},   {kvriSub_8u_C1RSfs, 7, 6, -8, 0},
      {kvriMul_8u_C1RSfs, 255, 255, 16, 1}, {kvriMul_8u_C1RSfs, 181, 181, 16, 0}, {kvriMul_8u_C1RSfs, 255, 255, 17, 0},
      {kvriMul_8u_C1RSfs, 1, 1, -7, 128},   {kvriMul_8u_C1RSfs, 1, 2, -7, 255},   {kvriMul_8u_C1RSfs, 0, 200, -8, 0},
      {kvriMul_8u_C1RSfs, 1, 1, -8, 255},   {kvriMul_8u_C1RSfs, 255, 255, 8, 254}, {kvriMul_8u_C1RSfs, 1, 3, 1, 2},
  };
  for (const W8& t : w8) {
    // No row expects 77, so a call that writes nothing fails the comparison.
    Kvr8u d = 77;
    ASSERT_EQ(t.fn(&t.a, 1, &t.b, 1, &d, 1, KvriSize{1, 1}, t.sf), kvrStatusOk);
    EXPECT_EQ(+d, +t.want) << +t.a << " " << +t.b << " sf " << t.sf;
  }
  struct W16 {
    decltype(kvriAdd_16s_C1RSfs)* fn;
    Kvr16s a, b;
    int sf;
    Kvr16s want;
  };
  // Sub of (-32768, 32767) is 65535, half of which rounds to 32768 and saturates to 32767. With
  // the operands swapped, -32767.5 ties to the even -32768, which fits. 5 * -1 at sf 1 is -2.5 and
  // goes to -2.
  const W16 w16[] = {
      {kvriAdd_16s_C1RSfs, -32768, -32768, 16, -1}, {kvriAdd_16s_C1RSfs, 32767, 32767, 16, 1},
      {kvriAdd_16s_C1RSfs, 16384, 16384, 16, 0},    {kvriAdd_16s_C1RSfs, 32767, 32767, 17, 0},
      {kvriAdd_16s_C1RSfs, 0, 1, -15, 32767},       {kvriAdd_16s_C1RSfs, 0, -1, -15, -32768},
      {kvriAdd_16s_C1RSfs, 5, -5, -16, 0},          {kvriAdd_16s_C1RSfs, 1, 0, 1, 0},
      {kvriAdd_16s_C1RSfs, -1, 0, 1, 0},            {kvriAdd_16s_C1RSfs, 3, 0, 1, 2},
      {kvriAdd_16s_C1RSfs, -3, 0, 1, -2},           {kvriSub_16s_C1RSfs, -32768, 32767, 1, 32767},
      {kvriSub_16s_C1RSfs, 32767, -32768, 1, -32768}, {kvriSub_16s_C1RSfs, 1, 0, 0, -1},
      {kvriMul_16s_C1RSfs, -32768, -32768, 0, 32767}, {kvriMul_16s_C1RSfs, -32768, -32768, 30, 1},
      {kvriMul_16s_C1RSfs, -32768, -32768, 31, 0},    {kvriMul_16s_C1RSfs, 1, 1, -14, 16384},
      {kvriMul_16s_C1RSfs, 2, 1, -14, 32767},         {kvriMul_16s_C1RSfs, -2, 1, -14, -32768},
      {kvriMul_16s_C1RSfs, 1, -1, -15, -32768},       {kvriMul_16s_C1RSfs, 0, -7, -15, 0},
      {kvriMul_16s_C1RSfs, 32767, -32768, 16, -16384}, {kvriMul_16s_C1RSfs, 5, -1, 1, -2},
  };
  for (const W16& t : w16) {
    Kvr16s d = 77;
    // Steps are in bytes, so one 16s sample needs 2 where the 8u call above passes 1.
    ASSERT_EQ(t.fn(&t.a, 2, &t.b, 2, &d, 2, KvriSize{1, 1}, t.sf), kvrStatusOk);
    EXPECT_EQ(d, t.want) << t.a << " " << t.b << " sf " << t.sf;
  }
}

// Above the range the destination is filled with 0 and the sources are not read: they point
// at an inaccessible page. Alpha and the bytes between rows stay.
template <class T, size_t K> void zero_fill_reads_nothing(const Case<T> (&cases)[K]) {
  kvrtest::GuardPage page(64);
  // The pointer starts just past the 64 bytes asked for, so a single source read would fault.
  const T* unreadable = reinterpret_cast<const T*>(page.as<uint8_t>() + 64);
  for (const auto& cs : cases)
    for (int sf : {cs.top + 1, INT_MAX}) {
      Image<T> d(5, 3, cs.ch, 6, 2);
      // Every sample starts at 1 or more, so a zero found afterwards was written by the call.
      d.fill([](int x, int y, int c) { return T(x + y + c + 1); });
      // The source step of 64 is positive, so the call gets past the step check and reaches the
      // fill.
      const KvrStatus st = cs.bin ? cs.bin(unreadable, 64, unreadable, 64, d.roi(), d.step(), KvriSize{5, 3}, sf)
                                  : cs.inp(unreadable, 64, d.roi(), d.step(), KvriSize{5, 3}, sf);
      ASSERT_EQ(st, kvrStatusOk) << cs.name;
      EXPECT_TRUE(d.check(cs.used, [](int, int, int) { return T(0); })) << cs.name << " sf " << sf;
    }
}
TEST(Scaled, ZeroFillAboveTheRangeReadsNoSource) {
  zero_fill_reads_nothing(k8u);
  zero_fill_reads_nothing(k16s);
}

// Errors: the C3 forms test the width before anything else; the others test pointers, then
// size, then steps. Nothing is written.
template <class T, size_t K> void errors(const Case<T> (&cases)[K]) {
  for (const auto& cs : cases) {
    Image<T> a(3, 2, cs.ch, 2), d(3, 2, cs.ch, 2);
    const T* p = a.roi();
    T* q = d.roi();
    const int s = d.step();
    // In-place forms have no second source, so y and ys are dropped for them. The calls below
    // therefore keep those two valid and put the errors in x, z, their steps or the size.
    auto call = [&](const T* x, int xs, const T* y, int ys, T* z, int zs, KvriSize r) {
      return cs.bin ? cs.bin(x, xs, y, ys, z, zs, r, 0) : cs.inp(x, xs, z, zs, r, 0);
    };
    // With both a zero width and a null pointer the status shows which check ran first: size for
    // C3, pointer for C1 and AC4.
    const KvrStatus widthZeroNull = cs.ch == 3 ? kvrStatusBadSize : kvrStatusNullPointer;
    EXPECT_EQ(call(nullptr, s, p, s, q, s, KvriSize{0, 2}), widthZeroNull) << cs.name;
    EXPECT_EQ(call(p, s, p, s, nullptr, s, KvriSize{0, 2}), widthZeroNull) << cs.name;
    // With a valid width, C3 reports the null pointer like the other forms.
    EXPECT_EQ(call(p, s, p, s, nullptr, s, KvriSize{3, 2}), kvrStatusNullPointer) << cs.name;
    // Height 0 comes with a destination step of 0, so the expected status proves that size is
    // tested before steps, in C3 as well.
    EXPECT_EQ(call(p, s, p, s, q, 0, KvriSize{3, 0}), kvrStatusBadSize) << cs.name;
    EXPECT_EQ(call(p, 0, p, s, q, s, KvriSize{3, 2}), kvrStatusBadStep) << cs.name;
    EXPECT_EQ(call(p, s, p, s, q, -4, KvriSize{3, 2}), kvrStatusBadStep) << cs.name;
    // One check after all the calls is enough, since any write by one of them would still be
    // visible in d.
    EXPECT_TRUE(d.unchanged()) << cs.name;
  }
}
TEST(Scaled, ChecksInOrderWithTheWidthFirstInC3) {
  errors(k8u);
  errors(k16s);
}

}  // namespace
