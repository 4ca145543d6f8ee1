// tests/kvrs/arith/Add_test.cpp: the add row kernels and kvrsAdd*/kvrsAddC*.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "kvrs.h"
#include "kvrs/arith/addsub_kernels.h"
#include "support/fpu.h"
#include "support/guard.h"
#include "support/offsets.h"
#include "tests/common/sfs_ref.h"

using namespace kvrtest;

namespace {

// ---- row kernels: every kernel, every sf it serves, every length and alignment ---------------
template <class E> using KC = KernCase<E>;
// The last two numbers of a row are the lowest and highest scale factor its kernel serves, and the
// ranges follow from the largest sum, 510. At sf 9, 510/512 still rounds to 1, so PosSfs runs to
// 9; at sf 10 nothing is left but 0. At sf -8 a sum of 1 is already 256 and saturates, so the
// Bound kernels start there. The two constant Bound kernels take no constant argument, and only
// their rows carry the trailing true.
const KC<Kvr8u> kAdd8u[] = {
#define C Call<Kvr8u>
    {"ownsAddC_8u", [](const C& c) { kvr::ownsAddC_8u(c.a, c.c, c.d, c.len); }, Shape::VC, Op::Add, 0, 0},
    {"ownsAddC_8u_I", [](const C& c) { kvr::ownsAddC_8u_I(c.c, c.d, c.len); }, Shape::VCI, Op::Add, 0, 0},
    {"ownsAddC_8u_1Sfs", [](const C& c) { kvr::ownsAddC_8u_1Sfs(c.a, c.c, c.d, c.len); }, Shape::VC, Op::Add, 1, 1},
    {"ownsAddC_8u_I_1Sfs", [](const C& c) { kvr::ownsAddC_8u_I_1Sfs(c.c, c.d, c.len); }, Shape::VCI, Op::Add, 1, 1},
    {"ownsAddC_8u_PosSfs", [](const C& c) { kvr::ownsAddC_8u_PosSfs(c.a, c.c, c.d, c.len, c.k); }, Shape::VC, Op::Add, 2, 9},
    {"ownsAddC_8u_I_PosSfs", [](const C& c) { kvr::ownsAddC_8u_I_PosSfs(c.c, c.d, c.len, c.k); }, Shape::VCI, Op::Add, 2, 9},
    {"ownsAddC_8u_NegSfs", [](const C& c) { kvr::ownsAddC_8u_NegSfs(c.a, c.c, c.d, c.len, c.k); }, Shape::VC, Op::Add, -7, -1},
    {"ownsAddC_8u_I_NegSfs", [](const C& c) { kvr::ownsAddC_8u_I_NegSfs(c.c, c.d, c.len, c.k); }, Shape::VCI, Op::Add, -7, -1},
    {"ownsAddC_8u_Bound", [](const C& c) { kvr::ownsAddC_8u_Bound(c.a, c.d, c.len); }, Shape::VC, Op::Add, -9, -8, true},
    {"ownsAddC_8u_I_Bound", [](const C& c) { kvr::ownsAddC_8u_I_Bound(c.d, c.len); }, Shape::VCI, Op::Add, -9, -8, true},
    {"ownsAdd_8u", [](const C& c) { kvr::ownsAdd_8u(c.a, c.b, c.d, c.len); }, Shape::VV, Op::Add, 0, 0},
    {"ownsAdd_8u_I", [](const C& c) { kvr::ownsAdd_8u_I(c.b, c.d, c.len); }, Shape::VVI, Op::Add, 0, 0},
    {"ownsAdd_8u_1Sfs", [](const C& c) { kvr::ownsAdd_8u_1Sfs(c.a, c.b, c.d, c.len); }, Shape::VV, Op::Add, 1, 1},
    {"ownsAdd_8u_I_1Sfs", [](const C& c) { kvr::ownsAdd_8u_I_1Sfs(c.b, c.d, c.len); }, Shape::VVI, Op::Add, 1, 1},
    {"ownsAdd_8u_PosSfs", [](const C& c) { kvr::ownsAdd_8u_PosSfs(c.a, c.b, c.d, c.len, c.k); }, Shape::VV, Op::Add, 2, 9},
    {"ownsAdd_8u_I_PosSfs", [](const C& c) { kvr::ownsAdd_8u_I_PosSfs(c.b, c.d, c.len, c.k); }, Shape::VVI, Op::Add, 2, 9},
    {"ownsAdd_8u_NegSfs", [](const C& c) { kvr::ownsAdd_8u_NegSfs(c.a, c.b, c.d, c.len, c.k); }, Shape::VV, Op::Add, -7, -1},
    {"ownsAdd_8u_I_NegSfs", [](const C& c) { kvr::ownsAdd_8u_I_NegSfs(c.b, c.d, c.len, c.k); }, Shape::VVI, Op::Add, -7, -1},
    {"ownsAdd_8u_Bound", [](const C& c) { kvr::ownsAdd_8u_Bound(c.a, c.b, c.d, c.len); }, Shape::VV, Op::Add, -9, -8},
    {"ownsAdd_8u_I_Bound", [](const C& c) { kvr::ownsAdd_8u_I_Bound(c.b, c.d, c.len); }, Shape::VVI, Op::Add, -9, -8},
#undef C
};
// The ranges end where the 16s sums do. The extreme sum -65536 gives -1 at sf 16 and the tie -0.5,
// so 0, at sf 17; hence PosSfs stops at 16. From sf -16 down a sum of 1 or -1 lies beyond either
// limit, which leaves the Bound kernels three results: 32767, 0 or -32768. The sign of the sum
// decides, so here the constant Bound kernels need the constant, unlike those for 8u.
const KC<Kvr16s> kAdd16s[] = {
#define C Call<Kvr16s>
    {"ownsAddC_16s", [](const C& c) { kvr::ownsAddC_16s(c.a, c.c, c.d, c.len); }, Shape::VC, Op::Add, 0, 0},
    {"ownsAddC_16s_I", [](const C& c) { kvr::ownsAddC_16s_I(c.c, c.d, c.len); }, Shape::VCI, Op::Add, 0, 0},
    {"ownsAddC_16s_1Sfs", [](const C& c) { kvr::ownsAddC_16s_1Sfs(c.a, c.c, c.d, c.len); }, Shape::VC, Op::Add, 1, 1},
    {"ownsAddC_16s_I_1Sfs", [](const C& c) { kvr::ownsAddC_16s_I_1Sfs(c.c, c.d, c.len); }, Shape::VCI, Op::Add, 1, 1},
    {"ownsAddC_16s_PosSfs", [](const C& c) { kvr::ownsAddC_16s_PosSfs(c.a, c.c, c.d, c.len, c.k); }, Shape::VC, Op::Add, 2, 16},
    {"ownsAddC_16s_I_PosSfs", [](const C& c) { kvr::ownsAddC_16s_I_PosSfs(c.c, c.d, c.len, c.k); }, Shape::VCI, Op::Add, 2, 16},
    {"ownsAddC_16s_NegSfs", [](const C& c) { kvr::ownsAddC_16s_NegSfs(c.a, c.c, c.d, c.len, c.k); }, Shape::VC, Op::Add, -15, -1},
    {"ownsAddC_16s_I_NegSfs", [](const C& c) { kvr::ownsAddC_16s_I_NegSfs(c.c, c.d, c.len, c.k); }, Shape::VCI, Op::Add, -15, -1},
    {"ownsAddC_16s_Bound", [](const C& c) { kvr::ownsAddC_16s_Bound(c.a, c.c, c.d, c.len); }, Shape::VC, Op::Add, -17, -16},
    {"ownsAddC_16s_I_Bound", [](const C& c) { kvr::ownsAddC_16s_I_Bound(c.c, c.d, c.len); }, Shape::VCI, Op::Add, -17, -16},
    {"ownsAdd_16s", [](const C& c) { kvr::ownsAdd_16s(c.a, c.b, c.d, c.len); }, Shape::VV, Op::Add, 0, 0},
    {"ownsAdd_16s_I", [](const C& c) { kvr::ownsAdd_16s_I(c.b, c.d, c.len); }, Shape::VVI, Op::Add, 0, 0},
    {"ownsAdd_16s_1Sfs", [](const C& c) { kvr::ownsAdd_16s_1Sfs(c.a, c.b, c.d, c.len); }, Shape::VV, Op::Add, 1, 1},
    {"ownsAdd_16s_I_1Sfs", [](const C& c) { kvr::ownsAdd_16s_I_1Sfs(c.b, c.d, c.len); }, Shape::VVI, Op::Add, 1, 1},
    {"ownsAdd_16s_PosSfs", [](const C& c) { kvr::ownsAdd_16s_PosSfs(c.a, c.b, c.d, c.len, c.k); }, Shape::VV, Op::Add, 2, 16},
    {"ownsAdd_16s_I_PosSfs", [](const C& c) { kvr::ownsAdd_16s_I_PosSfs(c.b, c.d, c.len, c.k); }, Shape::VVI, Op::Add, 2, 16},
    {"ownsAdd_16s_NegSfs", [](const C& c) { kvr::ownsAdd_16s_NegSfs(c.a, c.b, c.d, c.len, c.k); }, Shape::VV, Op::Add, -15, -1},
    {"ownsAdd_16s_I_NegSfs", [](const C& c) { kvr::ownsAdd_16s_I_NegSfs(c.b, c.d, c.len, c.k); }, Shape::VVI, Op::Add, -15, -1},
    {"ownsAdd_16s_Bound", [](const C& c) { kvr::ownsAdd_16s_Bound(c.a, c.b, c.d, c.len); }, Shape::VV, Op::Add, -17, -16},
    {"ownsAdd_16s_I_Bound", [](const C& c) { kvr::ownsAdd_16s_I_Bound(c.b, c.d, c.len); }, Shape::VVI, Op::Add, -17, -16},
#undef C
};
// Kernels of this type take the constant through kvr::word_of, not as the struct that the exported
// functions accept. The ranges equal those of 16s because each part is scaled as a 16s number of
// its own. There are only constant rows: the two-vector complex forms treat their data as twice as
// many real elements, so the 16s kernels above already cover them.
const KC<Kvr16sc> kAdd16sc[] = {
#define C Call<Kvr16sc>
    {"ownsAddC_16sc", [](const C& c) { kvr::ownsAddC_16sc(c.a, kvr::word_of(c.c), c.d, c.len); }, Shape::VC, Op::Add, 0, 0},
    {"ownsAddC_16sc_I", [](const C& c) { kvr::ownsAddC_16sc_I(kvr::word_of(c.c), c.d, c.len); }, Shape::VCI, Op::Add, 0, 0},
    {"ownsAddC_16sc_1Sfs", [](const C& c) { kvr::ownsAddC_16sc_1Sfs(c.a, kvr::word_of(c.c), c.d, c.len); }, Shape::VC, Op::Add, 1, 1},
    {"ownsAddC_16sc_I_1Sfs", [](const C& c) { kvr::ownsAddC_16sc_I_1Sfs(kvr::word_of(c.c), c.d, c.len); }, Shape::VCI, Op::Add, 1, 1},
    {"ownsAddC_16sc_PosSfs", [](const C& c) { kvr::ownsAddC_16sc_PosSfs(c.a, kvr::word_of(c.c), c.d, c.len, c.k); }, Shape::VC, Op::Add, 2, 16},
    {"ownsAddC_16sc_I_PosSfs", [](const C& c) { kvr::ownsAddC_16sc_I_PosSfs(kvr::word_of(c.c), c.d, c.len, c.k); }, Shape::VCI, Op::Add, 2, 16},
    {"ownsAddC_16sc_NegSfs", [](const C& c) { kvr::ownsAddC_16sc_NegSfs(c.a, kvr::word_of(c.c), c.d, c.len, c.k); }, Shape::VC, Op::Add, -15, -1},
    {"ownsAddC_16sc_I_NegSfs", [](const C& c) { kvr::ownsAddC_16sc_I_NegSfs(kvr::word_of(c.c), c.d, c.len, c.k); }, Shape::VCI, Op::Add, -15, -1},
    {"ownsAddC_16sc_Bound", [](const C& c) { kvr::ownsAddC_16sc_Bound(c.a, kvr::word_of(c.c), c.d, c.len); }, Shape::VC, Op::Add, -17, -16},
    {"ownsAddC_16sc_I_Bound", [](const C& c) { kvr::ownsAddC_16sc_I_Bound(kvr::word_of(c.c), c.d, c.len); }, Shape::VCI, Op::Add, -17, -16},
#undef C
};

// Kernels are called directly here, each only with scale factors from its own row's range; a value
// outside that range belongs to another kernel and says nothing about this one.
TEST(AddKernels, MatchTheRuleAtEveryLengthAndAlignment8u) {
  for (const auto& kc : kAdd8u) sweep(kc);
}
TEST(AddKernels, MatchTheRuleAtEveryLengthAndAlignment16s) {
  for (const auto& kc : kAdd16s) sweep(kc);
}
// This sweep is given an explicit 40, where the two sweeps above rely on the default.
TEST(AddKernels, MatchTheRuleAtEveryLengthAndAlignment16sc) {
  for (const auto& kc : kAdd16sc) sweep(kc, 40);
}

// The widening kernel has no scale factor and no saturation: the largest sum, 255 + 255 = 510,
// fits 16 bits with room to spare. It therefore has a check of its own instead of a row in the
// tables.
TEST(AddKernels, WidenedSumOf8uPairsIsExactAtEveryLengthAndAlignment) {
  // Lengths 1 to 80 at eight destination offsets take the kernel through short rows, long rows and
  // the leftovers between them.
  for (int len = 1; len <= 80; ++len)
    for (size_t od = 0; od < 8; ++od) {
      // The three offsets are in bytes and move at different rates, so the rows are rarely aligned
      // alike. For od 3, a starts at 9 % 8 = 1, b at 4 and d at 3. As 3 and 8 share no factor, a
      // still visits each of the eight offsets.
      Canary<Kvr8u> a(len, (od * 3) % 8), b(len, (od + 1) % 8);
      Canary<Kvr16u> d(len, od);
      // Both patterns wrap modulo 256, for example a[37] = 255 - 259 = -4, stored as 252. Adding
      // len to b changes the pairs from one length to the next.
      for (int i = 0; i < len; ++i) a[i] = Kvr8u(255 - i * 7), b[i] = Kvr8u(i * 13 + len);
      // Sources and destination have different element sizes, so there is no in-place variant to
      // compare with; the expected sums come from the sources, which stay as they were.
      kvr::ownsAdd_8u16u(a.data(), b.data(), d.data(), len);
      for (int i = 0; i < len; ++i) {
        Kvr16u v;  // the destination may be at an odd address
        std::memcpy(&v, d.data() + i, 2);
        // The right side is added as int and cannot wrap. With len 1 it is 255 + 1 = 256, which
        // fails if the carry into the high byte is lost.
        ASSERT_EQ(v, a[i] + b[i]) << len << " " << od << " " << i;
      }
      // Correct elements alone would not show a store that runs past the row, as a wide store for
      // the last few elements might.
      ASSERT_TRUE(d.intact()) << len << " " << od;
    }
}

// ---- exported scaled forms: the rule over every sf, INT_MIN and INT_MAX included -------------
#define ARGS [[maybe_unused]] const E* a, [[maybe_unused]] const E* b, [[maybe_unused]] E c, E* d, int n, \
             [[maybe_unused]] int sf
// Keep the row order: vector, vector in place, constant, constant in place. Later tests pick rows
// by index, 0 and 2 for the forms with a separate destination and 1 and 3 for the in-place ones.
// Each lambda has the full ARGS signature whatever its function needs, and an in-place row simply
// drops a, because d already holds the first operand. E must be defined before ARGS is used and is
// redefined for each table.
const ExpCase<Kvr8u> kAddExp8u[] = {
#define E Kvr8u
    {"kvrsAdd_8u_Sfs", [](ARGS) { return kvrsAdd_8u_Sfs(a, b, d, n, sf); }, Shape::VV, Op::Add},
    {"kvrsAdd_8u_ISfs", [](ARGS) { return kvrsAdd_8u_ISfs(b, d, n, sf); }, Shape::VVI, Op::Add},
    {"kvrsAddC_8u_Sfs", [](ARGS) { return kvrsAddC_8u_Sfs(a, c, d, n, sf); }, Shape::VC, Op::Add},
    {"kvrsAddC_8u_ISfs", [](ARGS) { return kvrsAddC_8u_ISfs(c, d, n, sf); }, Shape::VCI, Op::Add},
#undef E
};
// Rows 0, 2 and 3 are used by index further down, so the order of the 8u table holds here too.
const ExpCase<Kvr16s> kAddExp16s[] = {
#define E Kvr16s
    {"kvrsAdd_16s_Sfs", [](ARGS) { return kvrsAdd_16s_Sfs(a, b, d, n, sf); }, Shape::VV, Op::Add},
    {"kvrsAdd_16s_ISfs", [](ARGS) { return kvrsAdd_16s_ISfs(b, d, n, sf); }, Shape::VVI, Op::Add},
    {"kvrsAddC_16s_Sfs", [](ARGS) { return kvrsAddC_16s_Sfs(a, c, d, n, sf); }, Shape::VC, Op::Add},
    {"kvrsAddC_16s_ISfs", [](ARGS) { return kvrsAddC_16s_ISfs(c, d, n, sf); }, Shape::VCI, Op::Add},
#undef E
};
// The constant is passed as a whole Kvr16sc, and n counts complex elements, not their parts.
const ExpCase<Kvr16sc> kAddExp16sc[] = {
#define E Kvr16sc
    {"kvrsAdd_16sc_Sfs", [](ARGS) { return kvrsAdd_16sc_Sfs(a, b, d, n, sf); }, Shape::VV, Op::Add},
    {"kvrsAdd_16sc_ISfs", [](ARGS) { return kvrsAdd_16sc_ISfs(b, d, n, sf); }, Shape::VVI, Op::Add},
    {"kvrsAddC_16sc_Sfs", [](ARGS) { return kvrsAddC_16sc_Sfs(a, c, d, n, sf); }, Shape::VC, Op::Add},
    {"kvrsAddC_16sc_ISfs", [](ARGS) { return kvrsAddC_16sc_ISfs(c, d, n, sf); }, Shape::VCI, Op::Add},
#undef E
};
// No kernel table in the tests above serves 32s, so these exported forms are where its scaling is
// exercised. A sum of two 32s values needs 33 bits, which makes the order of adding, scaling and
// clamping matter most for this type.
const ExpCase<Kvr32s> kAddExp32s[] = {
#define E Kvr32s
    {"kvrsAdd_32s_Sfs", [](ARGS) { return kvrsAdd_32s_Sfs(a, b, d, n, sf); }, Shape::VV, Op::Add},
    {"kvrsAdd_32s_ISfs", [](ARGS) { return kvrsAdd_32s_ISfs(b, d, n, sf); }, Shape::VVI, Op::Add},
    {"kvrsAddC_32s_Sfs", [](ARGS) { return kvrsAddC_32s_Sfs(a, c, d, n, sf); }, Shape::VC, Op::Add},
    {"kvrsAddC_32s_ISfs", [](ARGS) { return kvrsAddC_32s_ISfs(c, d, n, sf); }, Shape::VCI, Op::Add},
#undef E
};
// Each part behaves like a 32s element, so the same 33-bit sums arise twice per element.
const ExpCase<Kvr32sc> kAddExp32sc[] = {
#define E Kvr32sc
    {"kvrsAdd_32sc_Sfs", [](ARGS) { return kvrsAdd_32sc_Sfs(a, b, d, n, sf); }, Shape::VV, Op::Add},
    {"kvrsAdd_32sc_ISfs", [](ARGS) { return kvrsAdd_32sc_ISfs(b, d, n, sf); }, Shape::VVI, Op::Add},
    {"kvrsAddC_32sc_Sfs", [](ARGS) { return kvrsAddC_32sc_Sfs(a, c, d, n, sf); }, Shape::VC, Op::Add},
    {"kvrsAddC_32sc_ISfs", [](ARGS) { return kvrsAddC_32sc_ISfs(c, d, n, sf); }, Shape::VCI, Op::Add},
#undef E
};
#undef ARGS

// Unlike the kernel sweeps, this goes in through the exported functions and leaves the scale
// factor open, so it also covers how a function acts at the borders between ranges, for example
// between sf 9 and 10 for 8u. The four forms of a type go through one table and are held to one
// rule.
TEST(Add, ScaledFormsFollowTheRuleAtEveryScaleFactor) {
  check_table(kAddExp8u, 203, 1);
  check_table(kAddExp16s, 203, 2);
  check_table(kAddExp16sc, 101, 3);
  check_table(kAddExp32s, 203, 4);
  check_table(kAddExp32sc, 101, 5);
}

// Worked values of the rule, independent of either implementation.
TEST(Add, KnownValuesOfTheRule) {
  // Operands and wanted results are long long so that one struct serves the three element types;
  // every value is narrowed to the element type just before the call.
  struct K { long long a, b; int sf; long long want; };
  // Ties go to the even neighbour: 3/2 = 1.5 gives 2, 6/4 = 1.5 gives 2, 10/4 = 2.5 gives 2 and
  // 14/4 = 3.5 gives 4. At sf 9, 510/512 rounds to 1 while 256/512 is a tie and gives 0. Negative
  // factors multiply: 1 at -7 is 128, 2 at -7 is 256 and clamps to 255. From -8 down only a zero
  // sum stays 0, even at INT_MIN.
  const K k8[] = {{255, 255, 1, 255}, {1, 0, 1, 0}, {1, 2, 1, 2}, {1, 1, 2, 0}, {3, 3, 2, 2}, {5, 5, 2, 2},
                  {7, 7, 2, 4}, {255, 255, 9, 1}, {128, 128, 9, 0}, {255, 255, 10, 0}, {1, 0, -7, 128},
                  {1, 1, -7, 255}, {0, 0, -8, 0}, {0, 1, -8, 255}, {0, 1, INT_MIN, 255}, {0, 0, INT_MIN, 0}};
  for (const K& k : k8) {
    const Kvr8u a = Kvr8u(k.a), b = Kvr8u(k.b);
    // 77 is not among the wanted results of the three tables, so an output that was never written
    // fails the comparison.
    Kvr8u d = 77;
    ASSERT_EQ(kvrsAdd_8u_Sfs(&a, &b, &d, 1, k.sf), kvrStatusOk);
    EXPECT_EQ(d, k.want) << k.a << "+" << k.b << " sf " << k.sf;
  }
  // At sf 16 the tie 32768/65536 gives 0 and 32769/65536 gives 1. At -15 the limits differ by
  // sign: 1 becomes 32768 and clamps to 32767, whereas -1 becomes -32768, which fits. 32767 +
  // 32767 at sf 1 must return 32767; a sum clamped before the shift would give 16383.5, rounded to
  // 16384. Negative ties go to even as well: -0.5 gives 0 and -1.5 gives -2.
  const K k16[] = {{32767, 32767, 16, 1}, {-32768, -32768, 16, -1}, {16384, 16384, 16, 0}, {16384, 16385, 16, 1},
                   {32767, 32767, 17, 0}, {0, 1, -15, 32767}, {0, -1, -15, -32768}, {5, -5, -16, 0},
                   {0, -1, -16, -32768}, {-1, 0, 1, 0}, {-3, 0, 1, -2}, {-32768, -32768, 1, -32768},
                   {32767, 32767, 1, 32767}};
  for (const K& k : k16) {
    const Kvr16s a = Kvr16s(k.a), b = Kvr16s(k.b);
    Kvr16s d = 77;
    ASSERT_EQ(kvrsAdd_16s_Sfs(&a, &b, &d, 1, k.sf), kvrStatusOk);
    EXPECT_EQ(d, k.want) << k.a << "+" << k.b << " sf " << k.sf;
  }
  // INT_MAX + INT_MAX = 4294967294 needs more than 32 bits; halved at sf 1 it is exactly INT_MAX,
  // so clamping before scaling would give a wrong answer. At sf 32 the same sum is just under 1
  // and rounds to 1, at sf 33 it is just under 0.5 and gives 0. At sf -30, 1 becomes 1073741824
  // and fits, while 2 becomes 2^31 and clamps.
  const K k32[] = {{INT_MIN, INT_MIN, 32, -1}, {INT_MAX, INT_MAX, 32, 1}, {INT_MAX, INT_MAX, 33, 0},
                   {1, 0, -30, 1073741824}, {2, 0, -30, INT_MAX}, {1, 0, -31, INT_MAX}, {-1, 0, -31, INT_MIN},
                   {5, -5, -31, 0}, {INT_MAX, 1, 0, INT_MAX}, {INT_MIN, -1, 0, INT_MIN}, {3, 0, 1, 2},
                   {INT_MAX, INT_MAX, 1, INT_MAX}, {1, 0, INT_MIN, INT_MAX}, {INT_MAX, INT_MAX, INT_MAX, 0}};
  for (const K& k : k32) {
    const Kvr32s a = Kvr32s(k.a), b = Kvr32s(k.b);
    Kvr32s d = 77;
    ASSERT_EQ(kvrsAdd_32s_Sfs(&a, &b, &d, 1, k.sf), kvrStatusOk);
    EXPECT_EQ(d, k.want) << k.a << "+" << k.b << " sf " << k.sf;
  }
  // Complex parts are independent: a saturating real part leaves the imaginary one alone.
  Kvr16sc e{32767, -32768};
  // The two parts run into opposite limits in one element: 32767 + 1 stays at 32767 and -32768 - 1
  // stays at -32768.
  ASSERT_EQ(kvrsAddC_16sc_ISfs(Kvr16sc{1, -1}, &e, 1, 0), kvrStatusOk);
  EXPECT_TRUE(e.re == 32767 && e.im == -32768);
  // With nothing saturating, the unequal results 5 + 1 = 6 and 5 - 1 = 4 show that each part gets
  // its own half of the constant and the halves are not exchanged.
  e = Kvr16sc{5, 5};
  ASSERT_EQ(kvrsAddC_16sc_ISfs(Kvr16sc{1, -1}, &e, 1, 0), kvrStatusOk);
  EXPECT_TRUE(e.re == 6 && e.im == 4);
  Kvr32sc q{1, -1};
  // The 32-bit case also saturates both ways: 1 + INT_MAX stays at INT_MAX and -1 + INT_MIN at
  // INT_MIN, where a wrapping sum would change sign.
  ASSERT_EQ(kvrsAddC_32sc_ISfs(Kvr32sc{INT_MAX, INT_MIN}, &q, 1, 0), kvrStatusOk);
  EXPECT_TRUE(q.re == INT_MAX && q.im == INT_MIN);
}

// A not-in-place form may write over its first source; the result is then the in-place one.
TEST(Add, DestinationMayBeTheFirstSource) {
  // 77 elements is an odd count, so a loop that works on several elements at a time has some left
  // over at the end, where overlapping rows matter too.
  const std::vector<Kvr16s> A = elems<Kvr16s>(77, 9), B = elems<Kvr16s>(77, 10);
  const std::vector<Kvr8u> A8 = elems<Kvr8u>(77, 11), B8 = elems<Kvr8u>(77, 12);
  // One scale factor for each way of computing, for both types: -20 saturates any nonzero sum, -3
  // shifts left, 0 and 1 have kernels of their own, 5 shifts right and 17 gives zeros.
  for (int sf : {-20, -3, 0, 1, 5, 17})
    for (size_t off : {0, 1, 2, 6}) {
      // The final true asks for the destination to be the first source. Only rows 0 and 2 are
      // used, since rows 1 and 3 work in place anyway.
      EXPECT_TRUE(check_export(kAddExp16s[0], A, B, Kvr16s(0), sf, off, true));
      EXPECT_TRUE(check_export(kAddExp16s[2], A, B, Kvr16s(-300), sf, off, true));
      EXPECT_TRUE(check_export(kAddExp8u[0], A8, B8, Kvr8u(0), sf, off, true));
      EXPECT_TRUE(check_export(kAddExp8u[2], A8, B8, Kvr8u(9), sf, off, true));
    }
}

// Every pair of bytes, every sf from below the bound range to above the zero fill.
TEST(Add, EveryPairOf8uAtEveryScaleFactor) {
  // A takes the low byte of the index and B the high byte, so the 65536 positions hold each pair
  // once: index 0x1234 pairs 0x34 with 0x12. V holds the 256 byte values once, for the constant
  // forms.
  std::vector<Kvr8u> A(65536), B(65536), V(256);
  for (int i = 0; i < 65536; ++i) A[i] = Kvr8u(i & 255), B[i] = Kvr8u(i >> 8);
  for (int i = 0; i < 256; ++i) V[i] = Kvr8u(i);
  // The kernels' ranges run from -9 to 9, and this loop starts one below and ends well inside the
  // zero results that begin at 10.
  for (int sf = -10; sf <= 18; ++sf) {
    ASSERT_TRUE(check_export(kAddExp8u[0], A, B, Kvr8u(0), sf));
    ASSERT_TRUE(check_export(kAddExp8u[1], A, B, Kvr8u(0), sf));
    // The constant takes the place of the second vector, so V against 256 constants covers the
    // same 65536 pairs through the other two rows. Those rows ignore the second source, and V is
    // passed there only to fill the parameter.
    for (int c = 0; c < 256; ++c) {
      ASSERT_TRUE(check_export(kAddExp8u[2], V, V, Kvr8u(c), sf));
      ASSERT_TRUE(check_export(kAddExp8u[3], V, V, Kvr8u(c), sf));
    }
  }
}

// Every 16s value against constants at the edges, every sf through both ends of the ranges.
TEST(Add, Every16sValuePlusAConstant) {
  // Index 0 holds -32768 and index 65535 holds 32767, so each 16s value appears once.
  std::vector<Kvr16s> A(65536);
  for (int i = 0; i < 65536; ++i) A[i] = Kvr16s(i - 32768);
  // The constants are picked for what they do to the sum: -32768 reaches the lowest sum, -65536; 0
  // is neutral at sf 0; 16384 makes the tie 32768 at sf 16 when added to itself; 32767 reaches the
  // highest sum, 65534; and -1 and 1 shift the parity that decides ties.
  for (int c : {-32768, -1, 0, 1, 16384, 32767})
    for (int sf = -17; sf <= 18; ++sf) {
      // The second A is a placeholder, because constant rows do not use a second source.
      ASSERT_TRUE(check_export(kAddExp16s[2], A, A, Kvr16s(c), sf));
      ASSERT_TRUE(check_export(kAddExp16s[3], A, A, Kvr16s(c), sf));
    }
}

// The forms without a scale factor: 16s saturates like sf 0, the others have their own rules.
TEST(Add, UnscaledIntegerForms) {
  const std::vector<Kvr16s> A = elems<Kvr16s>(150, 21), B = elems<Kvr16s>(150, 22);
  Canary<Kvr16s> d(150), di(150);
  Canary<Kvr32f> f(150);
  ASSERT_EQ(kvrsAdd_16s(A.data(), B.data(), d.data(), 150), kvrStatusOk);
  // 300 is the byte size of 150 16-bit elements. The in-place form overwrites its first operand,
  // so di needs a fresh copy of A before each in-place call.
  std::memcpy(di.data(), A.data(), 300);
  ASSERT_EQ(kvrsAdd_16s_I(B.data(), di.data(), 150), kvrStatusOk);
  ASSERT_EQ(kvrsAdd_16s32f(A.data(), B.data(), f.data(), 150), kvrStatusOk);
  for (int i = 0; i < 150; ++i) {
    // A[i] + B[i] is an int sum and keeps the overflow for ref_scale to clamp. Sums of two 16s
    // values stay within 65536 in magnitude, far below 2^24, so the float form is exact and is
    // compared without tolerance.
    EXPECT_EQ(d[i], ref_scale<Kvr16s>(A[i] + B[i], 0)) << i;
    EXPECT_EQ(di[i], d[i]) << i;
    EXPECT_EQ(f[i], float(A[i] + B[i])) << i;
  }
  EXPECT_TRUE(d.intact() && di.intact() && f.intact());
  // di holds sums by now; without this second copy the constant would be added to A + B.
  std::memcpy(di.data(), A.data(), 300);
  ASSERT_EQ(kvrsAddC_16s_I(-2, di.data(), 150), kvrStatusOk);
  // The subtraction is done in int, so an element of -32768 reaches ref_scale as -32770 and the
  // expected value is the clamped -32768.
  for (int i = 0; i < 150; ++i) EXPECT_EQ(di[i], ref_scale<Kvr16s>(A[i] - 2, 0)) << i;

  // Unsigned sums clamp at the top: 65535 + 1 and 40000 + 40000 both give 65535, while 65534 + 1
  // reaches the limit without passing it.
  const Kvr16u u1[] = {65535, 65534, 0, 40000, 1};
  const Kvr16u u2[] = {1, 1, 0, 40000, 2};
  Kvr16u ud[5];
  ASSERT_EQ(kvrsAdd_16u(u1, u2, ud, 5), kvrStatusOk);
  EXPECT_EQ(std::vector<Kvr16u>(ud, ud + 5), (std::vector<Kvr16u>{65535, 65535, 0, 65535, 3}));
  // 2147483648 + 2147483648 is 2^32, which wraps to exactly 0 in 32 bits. A test for overflow must
  // therefore catch a carry even when nothing of the sum remains.
  const Kvr32u w1[] = {4294967295u, 4294967294u, 0, 2147483648u, 7};
  const Kvr32u w2[] = {1, 1, 0, 2147483648u, 8};
  Kvr32u wd[5];
  ASSERT_EQ(kvrsAdd_32u(w1, w2, wd, 5), kvrStatusOk);
  EXPECT_EQ(std::vector<Kvr32u>(wd, wd + 5), (std::vector<Kvr32u>{4294967295u, 4294967295u, 0, 4294967295u, 15}));
  // Both sums lie outside the 16s range, so a form that saturated before converting to float would
  // return -32768 and 32767 in place of -65536 and 65534.
  const Kvr16s m1[] = {-32768, 32767}, m2[] = {-32768, 32767};
  Kvr32f md[2];
  ASSERT_EQ(kvrsAdd_16s32f(m1, m2, md, 2), kvrStatusOk);
  EXPECT_EQ(md[0], -65536.0f);
  EXPECT_EQ(md[1], 65534.0f);
  // 255 + 255 = 510 shows that the sum is widened before it is stored, not clamped or wrapped at 8
  // bits.
  const Kvr8u b1[] = {255, 0, 7}, b2[] = {255, 0, 9};
  Kvr16u bd[3];
  ASSERT_EQ(kvrsAdd_8u16u(b1, b2, bd, 3), kvrStatusOk);
  EXPECT_EQ(std::vector<Kvr16u>(bd, bd + 3), (std::vector<Kvr16u>{510, 0, 16}));
}

// Short-cuts that must not read the sources (zero fill, the fill with 255) or must not touch
// an in-place vector (a neutral constant at sf 0): the vectors given are unreadable.
TEST(Add, ShortCutsReadNothing) {
  // One unreadable region stands in for each source, whatever its type, since the pointers are
  // only passed on. The destinations are ordinary guarded rows, because the fills do write to
  // them.
  NoAccess na;
  Canary<Kvr8u> d8(64);
  Canary<Kvr16s> d16(64);
  Canary<Kvr32s> d32(64);
  Canary<Kvr32sc> d32c(64);
  Canary<Kvr32f> df(64);
  // The in-place functions take a non-const pointer, hence the cast; the calls that use it must
  // leave the memory untouched.
  Kvr8u* w8 = const_cast<Kvr8u*>(na.as<Kvr8u>());
  // sf 10 is the first at which no 8u sum survives: 510/1024 is below one half, so the result is
  // known without the sources.
  EXPECT_EQ(kvrsAdd_8u_Sfs(na.as<Kvr8u>(), na.as<Kvr8u>(), d8.data(), 64, 10), kvrStatusOk);
  for (int i = 0; i < 64; ++i) EXPECT_EQ(d8[i], 0);
  // With the constant 1 a sum is at least 1, and 1 * 256 is over 255, so the fill is right
  // whatever the source holds. A constant of 0 does not allow this, as a zero element must stay 0.
  EXPECT_EQ(kvrsAddC_8u_Sfs(na.as<Kvr8u>(), 1, d8.data(), 64, -8), kvrStatusOk);
  for (int i = 0; i < 64; ++i) EXPECT_EQ(d8[i], 255);
  // INT_MIN has no positive counterpart in an int, so the fill has to be chosen before the scale
  // factor is negated into a shift count.
  EXPECT_EQ(kvrsAddC_8u_Sfs(na.as<Kvr8u>(), 200, d8.data(), 64, INT_MIN), kvrStatusOk);
  // For 16s zeros begin at sf 17, where even the extreme sum -65536 is only a tie at -0.5. INT_MAX
  // is the far end of that same case.
  EXPECT_EQ(kvrsAdd_16s_Sfs(na.as<Kvr16s>(), na.as<Kvr16s>(), d16.data(), 64, INT_MAX), kvrStatusOk);
  for (int i = 0; i < 64; ++i) EXPECT_EQ(d16[i], 0);
  // For 32s zeros begin at sf 33: the extreme sum -2^32 over 2^33 is -0.5, a tie that rounds to 0.
  EXPECT_EQ(kvrsAdd_32s_Sfs(na.as<Kvr32s>(), na.as<Kvr32s>(), d32.data(), 64, 33), kvrStatusOk);
  for (int i = 0; i < 64; ++i) EXPECT_EQ(d32[i], 0);
  // A nonzero complex constant changes nothing here; the scale factor alone settles that both
  // parts are 0.
  EXPECT_EQ(kvrsAddC_32sc_Sfs(na.as<Kvr32sc>(), Kvr32sc{5, 6}, d32c.data(), 64, 33), kvrStatusOk);
  for (int i = 0; i < 64; ++i) EXPECT_TRUE(d32c[i].re == 0 && d32c[i].im == 0);
  EXPECT_TRUE(d8.intact() && d16.intact() && d32.intact() && d32c.intact());
  // Neutral constants in place: nothing is read or written.
  EXPECT_EQ(kvrsAddC_8u_ISfs(0, w8, 64, 0), kvrStatusOk);
  EXPECT_EQ(kvrsAddC_16s_ISfs(0, reinterpret_cast<Kvr16s*>(w8), 64, 0), kvrStatusOk);
  EXPECT_EQ(kvrsAddC_16s_I(0, reinterpret_cast<Kvr16s*>(w8), 64), kvrStatusOk);
  EXPECT_EQ(kvrsAddC_32s_ISfs(0, reinterpret_cast<Kvr32s*>(w8), 64, 0), kvrStatusOk);
  // Zero of either sign counts as neutral for real constants: -0.0 is tried on floats here and
  // +0.0 on doubles below. As the region cannot be accessed, even storing the same values back
  // would fail.
  EXPECT_EQ(kvrsAddC_32f_I(-0.0f, reinterpret_cast<Kvr32f*>(w8), 64), kvrStatusOk);
  EXPECT_EQ(kvrsAddC_64f_I(0.0, reinterpret_cast<Kvr64f*>(w8), 64), kvrStatusOk);
}

// The neutral constant copies only at sf 0, and complex constants never short-cut.
TEST(Add, NeutralConstantsOnlyAtScaleFactorZero) {
  // At sf 1 a zero constant still means halving, so a plain copy would be wrong: 3/2 gives 2, 1/2
  // gives 0 and 255/2 = 127.5 goes to the even 128.
  const Kvr8u src[] = {3, 1, 0, 255, 6};
  Kvr8u d[5];
  ASSERT_EQ(kvrsAddC_8u_Sfs(src, 0, d, 5, 1), kvrStatusOk);
  EXPECT_EQ(std::vector<Kvr8u>(d, d + 5), (std::vector<Kvr8u>{2, 0, 0, 128, 3}));
  // At sf -8 with the constant 0 the outcome depends on each element: the 0 stays 0 and the others
  // become 255, so this case can be neither a copy nor a fill.
  ASSERT_EQ(kvrsAddC_8u_Sfs(src, 0, d, 5, -8), kvrStatusOk);
  EXPECT_EQ(std::vector<Kvr8u>(d, d + 5), (std::vector<Kvr8u>{255, 255, 0, 255, 255}));
  Kvr8u ip[] = {0, 4, 0, 1};
  // The constant 7 alone makes each sum nonzero, so even the elements that are 0 become 255. This
  // is the in-place side of the fill.
  ASSERT_EQ(kvrsAddC_8u_ISfs(7, ip, 4, -8), kvrStatusOk);
  EXPECT_EQ(std::vector<Kvr8u>(ip, ip + 4), (std::vector<Kvr8u>{255, 255, 255, 255}));
  // At sf 0 a zero constant must hand over both extremes unchanged, so the source itself serves as
  // the expected result.
  const Kvr32s s32[] = {2147483647, -2147483648, 5};
  Kvr32s d32[3];
  ASSERT_EQ(kvrsAddC_32s_Sfs(s32, 0, d32, 3, 0), kvrStatusOk);
  EXPECT_EQ(std::vector<Kvr32s>(d32, d32 + 3), std::vector<Kvr32s>(s32, s32 + 3));
}

// ---- argument checks ------------------------------------------------------------------------
// Pointers first (-8), then the length (-6); the complex two-vector forms test the length first
// and double it in 32 bits, so 2^30 elements come back as -6 from the real form.
TEST(Add, ChecksInOrderAndNothingWrittenOnFailure) {
  // d is the destination of many of the calls below, cast to other element types where needed. It
  // is examined once, after they have all been made.
  Canary<Kvr16sc> d(4);
  Kvr16sc s[4] = {};
  Kvr32sc s32[4] = {};
  Kvr32fc sf[4] = {};
  Kvr64fc sd[4] = {};
  // got is filled by making the call inside the initializer, so the functions run while the array
  // is being built and the loop further down only compares.
  struct Row { const char* what; KvrStatus got, want; };
  // A null pointer together with length 0 tells the order of the checks: kvrsAdd_16sc_Sfs answers
  // BadSize, kvrsAdd_8u_Sfs answers NullPointer. 2^30 doubled wraps to -2^31 and INT_MAX doubled
  // wraps to -2, so both are refused as negative lengths. The rows with a zero constant or sf 40
  // show that the checks also come before the short-cuts.
  const Row rows[] = {
      {"Add_16sc null, len 0", kvrsAdd_16sc_Sfs(nullptr, s, d.data(), 0, 0), kvrStatusBadSize},
      {"Add_16sc null, len 1", kvrsAdd_16sc_Sfs(nullptr, s, d.data(), 1, 0), kvrStatusNullPointer},
      {"Add_16sc_I null, len 0", kvrsAdd_16sc_ISfs(s, nullptr, 0, 0), kvrStatusBadSize},
      {"Add_16sc 2^30", kvrsAdd_16sc_Sfs(s, s, d.data(), 1 << 30, 0), kvrStatusBadSize},
      {"Add_16sc INT_MAX", kvrsAdd_16sc_ISfs(s, d.data(), INT_MAX, 0), kvrStatusBadSize},
      {"Add_32sc null, len 0", kvrsAdd_32sc_Sfs(s32, nullptr, s32, 0, 0), kvrStatusBadSize},
      {"Add_32sc 2^30", kvrsAdd_32sc_ISfs(s32, s32, 1 << 30, 3), kvrStatusBadSize},
      {"Add_32fc null, len 0", kvrsAdd_32fc(nullptr, nullptr, nullptr, 0), kvrStatusBadSize},
      {"Add_32fc_I 2^30", kvrsAdd_32fc_I(sf, sf, 1 << 30), kvrStatusBadSize},
      {"Add_64fc null, len -1", kvrsAdd_64fc(sd, nullptr, sd, -1), kvrStatusBadSize},
      {"Add_64fc_I null", kvrsAdd_64fc_I(nullptr, sd, 2), kvrStatusNullPointer},
      {"AddC_16sc null, len 0", kvrsAddC_16sc_Sfs(nullptr, Kvr16sc{1, 1}, d.data(), 0, 0), kvrStatusNullPointer},
      {"AddC_16sc_I null", kvrsAddC_16sc_ISfs(Kvr16sc{1, 1}, nullptr, 0, 0), kvrStatusNullPointer},
      {"AddC_32sc null", kvrsAddC_32sc_Sfs(s32, Kvr32sc{1, 1}, nullptr, 0, 0), kvrStatusNullPointer},
      {"AddC_32fc null", kvrsAddC_32fc(nullptr, Kvr32fc{1, 1}, sf, 0), kvrStatusNullPointer},
      {"Add_8u len 0", kvrsAdd_8u_Sfs(reinterpret_cast<Kvr8u*>(s), reinterpret_cast<Kvr8u*>(s),
                                      reinterpret_cast<Kvr8u*>(d.data()), 0, 0), kvrStatusBadSize},
      {"Add_8u null", kvrsAdd_8u_Sfs(nullptr, reinterpret_cast<Kvr8u*>(s), reinterpret_cast<Kvr8u*>(d.data()), 0, 0),
       kvrStatusNullPointer},
      {"AddC_8u_I null", kvrsAddC_8u_ISfs(0, nullptr, 5, 0), kvrStatusNullPointer},
      {"Add_16s null", kvrsAdd_16s(nullptr, nullptr, nullptr, 1), kvrStatusNullPointer},
      {"Add_16s_I len 0", kvrsAdd_16s_I(&s[0].re, &s[1].re, 0), kvrStatusBadSize},
      {"AddC_16s_I len -5", kvrsAddC_16s_I(3, &s[0].re, -5), kvrStatusBadSize},
      {"Add_8u16u null", kvrsAdd_8u16u(nullptr, nullptr, nullptr, 0), kvrStatusNullPointer},
      {"Add_16u len 0", kvrsAdd_16u(reinterpret_cast<Kvr16u*>(s), reinterpret_cast<Kvr16u*>(s),
                                    reinterpret_cast<Kvr16u*>(d.data()), 0), kvrStatusBadSize},
      {"Add_32u null", kvrsAdd_32u(nullptr, reinterpret_cast<Kvr32u*>(s), nullptr, 0), kvrStatusNullPointer},
      {"Add_16s32f len 0", kvrsAdd_16s32f(&s[0].re, &s[0].re, &sf[0].re, 0), kvrStatusBadSize},
      {"Add_32s null", kvrsAdd_32s_Sfs(&s32[0].re, nullptr, &s32[0].re, 3, 40), kvrStatusNullPointer},
      {"AddC_32s_I len 0", kvrsAddC_32s_ISfs(0, &s32[0].re, 0, 0), kvrStatusBadSize},
      {"AddC_32f null", kvrsAddC_32f(nullptr, 0.0f, &sf[0].re, 1), kvrStatusNullPointer},
      {"AddC_64f_I len 0", kvrsAddC_64f_I(1.0, &sd[0].re, 0), kvrStatusBadSize},
      {"AddC_64fc_I null", kvrsAddC_64fc_I(Kvr64fc{0, 0}, nullptr, 0), kvrStatusNullPointer},
  };
  // Expectations, not assertions, so one wrong status does not hide the rows after it; what names
  // the call that failed.
  for (const Row& r : rows) EXPECT_EQ(r.got, r.want) << r.what;
  EXPECT_TRUE(d.intact());
}

// ---- floating forms (their rounding under the caller's word: AddSubFloat_test.cpp) -------------
TEST(Add, FloatSpecialValues) {
  const float nz = -0.0f, inf = INFINITY, nan = NAN;
  const float src[] = {nz, 1.0f, inf, -inf};
  float d[4];
  // A real zero constant copies bit for bit: -0.0 stays -0.0.
  ASSERT_EQ(kvrsAddC_32f(src, 0.0f, d, 4), kvrStatusOk);
  // The bits are compared because -0.0 == 0.0 holds for floats and a lost sign would pass.
  EXPECT_EQ(bits(d[0]), bits(nz));
  // A complex zero adds: -0.0 + 0.0 is +0.0 in the default rounding.
  Kvr32fc cs[2] = {{nz, nz}, {1.0f, 2.0f}}, cd[2];
  ASSERT_EQ(kvrsAddC_32fc(cs, Kvr32fc{0.0f, 0.0f}, cd, 2), kvrStatusOk);
  // The want is the all-zero pattern of +0.0, so copying the element, as the real form does, would
  // fail here.
  EXPECT_EQ(bits(cd[0].re), 0u);
  EXPECT_EQ(bits(cd[0].im), 0u);
  float ip[] = {1.0f, -2.0f, inf};
  // NaN is not equal to zero, so it must not be taken for a neutral constant. Each sum is NaN,
  // including the one with infinity.
  ASSERT_EQ(kvrsAddC_32f_I(nan, ip, 3), kvrStatusOk);
  for (float v : ip) EXPECT_TRUE(std::isnan(v));
  const double ds[] = {INFINITY, -INFINITY, 1.0};
  double dd[3];
  // An infinity absorbs the finite constant and keeps its sign; the last element shows that
  // ordinary sums in the same row are unaffected.
  ASSERT_EQ(kvrsAddC_64f(ds, 1.0, dd, 3), kvrStatusOk);
  EXPECT_EQ(dd[0], INFINITY);
  EXPECT_EQ(dd[1], -INFINITY);
  EXPECT_EQ(dd[2], 2.0);
  // inf + -inf is the x87 default NaN; overflow gives inf, silently.
  const float a[] = {inf, FLT_MAX}, b[] = {-inf, FLT_MAX};
  ASSERT_EQ(kvrsAdd_32f(a, b, d, 2), kvrStatusOk);
  // NaN never compares equal, not even to itself, so the bits are compared. The pattern is a quiet
  // NaN with the sign bit set. FLT_MAX + FLT_MAX in the second element fits the x87 register and
  // becomes infinity when it is stored as a float.
  EXPECT_EQ(bits(d[0]), 0xFFC00000u);
  EXPECT_EQ(d[1], inf);
}

// Rows at odd byte offsets give the bits of aligned rows, for the packed kernels' heads and
// tails, the scalar loops and the unit's complex forms, in and out of place.
TEST(AddRows, AnyByteOffset) {
  using R = const kvrtest::Rows&;
  // After the name come the byte sizes of the source elements, then that of the destination
  // element; Add_16s32f reads 2 and 2 and writes 4. An in-place form lists one source fewer, since
  // dst holds its first operand, so the in-place constant forms have an empty list. Sizes must
  // match the casts in the lambda. Lambdas that leave the last parameter unnamed call forms
  // without a scale factor.
  const kvrtest::RowCase cases[] = {
      {"Add_16s_Sfs", {2, 2}, 2, [](R r, int n, int sf) { return kvrsAdd_16s_Sfs((const Kvr16s*)r.src[0], (const Kvr16s*)r.src[1], (Kvr16s*)r.dst, n, sf); }},
      {"AddC_16s_Sfs", {2}, 2, [](R r, int n, int sf) { return kvrsAddC_16s_Sfs((const Kvr16s*)r.src[0], Kvr16s(-1234), (Kvr16s*)r.dst, n, sf); }},
      {"Add_32s_Sfs", {4, 4}, 4, [](R r, int n, int sf) { return kvrsAdd_32s_Sfs((const Kvr32s*)r.src[0], (const Kvr32s*)r.src[1], (Kvr32s*)r.dst, n, sf); }},
      {"Add_32s_ISfs", {4}, 4, [](R r, int n, int sf) { return kvrsAdd_32s_ISfs((const Kvr32s*)r.src[0], (Kvr32s*)r.dst, n, sf); }},
      {"AddC_32s_Sfs", {4}, 4, [](R r, int n, int sf) { return kvrsAddC_32s_Sfs((const Kvr32s*)r.src[0], Kvr32s(-77777), (Kvr32s*)r.dst, n, sf); }},
      {"AddC_32s_ISfs", {}, 4, [](R r, int n, int sf) { return kvrsAddC_32s_ISfs(Kvr32s(-77777), (Kvr32s*)r.dst, n, sf); }},
      {"Add_32sc_Sfs", {8, 8}, 8, [](R r, int n, int sf) { return kvrsAdd_32sc_Sfs((const Kvr32sc*)r.src[0], (const Kvr32sc*)r.src[1], (Kvr32sc*)r.dst, n, sf); }},
      {"Add_32sc_ISfs", {8}, 8, [](R r, int n, int sf) { return kvrsAdd_32sc_ISfs((const Kvr32sc*)r.src[0], (Kvr32sc*)r.dst, n, sf); }},
      {"AddC_32sc_Sfs", {8}, 8, [](R r, int n, int sf) { return kvrsAddC_32sc_Sfs((const Kvr32sc*)r.src[0], Kvr32sc{-65537, 40000}, (Kvr32sc*)r.dst, n, sf); }},
      {"AddC_32sc_ISfs", {}, 8, [](R r, int n, int sf) { return kvrsAddC_32sc_ISfs(Kvr32sc{-65537, 40000}, (Kvr32sc*)r.dst, n, sf); }},
      {"Add_16u", {2, 2}, 2, [](R r, int n, int) { return kvrsAdd_16u((const Kvr16u*)r.src[0], (const Kvr16u*)r.src[1], (Kvr16u*)r.dst, n); }},
      {"Add_32u", {4, 4}, 4, [](R r, int n, int) { return kvrsAdd_32u((const Kvr32u*)r.src[0], (const Kvr32u*)r.src[1], (Kvr32u*)r.dst, n); }},
      {"Add_16s32f", {2, 2}, 4, [](R r, int n, int) { return kvrsAdd_16s32f((const Kvr16s*)r.src[0], (const Kvr16s*)r.src[1], (Kvr32f*)r.dst, n); }},
      {"Add_32fc", {8, 8}, 8, [](R r, int n, int) { return kvrsAdd_32fc((const Kvr32fc*)r.src[0], (const Kvr32fc*)r.src[1], (Kvr32fc*)r.dst, n); }},
      {"Add_32fc_I", {8}, 8, [](R r, int n, int) { return kvrsAdd_32fc_I((const Kvr32fc*)r.src[0], (Kvr32fc*)r.dst, n); }},
      {"AddC_32fc", {8}, 8, [](R r, int n, int) { return kvrsAddC_32fc((const Kvr32fc*)r.src[0], Kvr32fc{1.5f, -0.25f}, (Kvr32fc*)r.dst, n); }},
      {"AddC_32fc_I", {}, 8, [](R r, int n, int) { return kvrsAddC_32fc_I(Kvr32fc{1.5f, -0.25f}, (Kvr32fc*)r.dst, n); }},
      {"Add_64fc", {16, 16}, 16, [](R r, int n, int) { return kvrsAdd_64fc((const Kvr64fc*)r.src[0], (const Kvr64fc*)r.src[1], (Kvr64fc*)r.dst, n); }},
      {"Add_64fc_I", {16}, 16, [](R r, int n, int) { return kvrsAdd_64fc_I((const Kvr64fc*)r.src[0], (Kvr64fc*)r.dst, n); }},
      {"AddC_64fc", {16}, 16, [](R r, int n, int) { return kvrsAddC_64fc((const Kvr64fc*)r.src[0], Kvr64fc{-3.0, 1e-3}, (Kvr64fc*)r.dst, n); }},
      {"AddC_64fc_I", {}, 16, [](R r, int n, int) { return kvrsAddC_64fc_I(Kvr64fc{-3.0, 1e-3}, (Kvr64fc*)r.dst, n); }},
  };
  // For the integer forms -40 saturates any nonzero sum and 40 gives zeros, while -5, 0, 1 and 7
  // need real arithmetic. Forms without a scale factor run the same way for each entry.
  kvrtest::same_bits_at_offsets(cases, {-40, -5, 0, 1, 7, 40});
}

}  // namespace

namespace {
// A denormal constant is no zero: the sum moves off 1.0 under upward rounding, on the x87 unit
// and whatever the caller's MXCSR says about denormals (no copy short-cut), in and out of place.
TEST(AddC, DenormalConstantIsAddedUnderCallerDaz) {
  // These are the smallest positive float and double. Treating denormals as zero would make either
  // compare equal to 0 and so look like the neutral constant.
  const float d32 = std::ldexp(1.0f, -149);
  const double d64 = std::ldexp(1.0, -1074);
  for (unsigned csr : {kvrtest::kCsrDefault, kvrtest::kCsrFtzDaz}) {
    // Both guards live for one pass of the loop, so the second MXCSR setting starts from the
    // caller's own state again.
    kvrtest::WithCsr c(csr);
    kvrtest::WithCw w(kvrtest::kCwUp);
    // The sources are set up anew in each pass because the in-place calls overwrite them.
    float x[5] = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f}, y[5];
    double u[5] = {1.0, 1.0, 1.0, 1.0, 1.0}, v[5];
    // The out-of-place call has to come first: the next one replaces x with its sums, and y would
    // then be computed from changed input. The double calls below follow the same order.
    ASSERT_EQ(kvrsAddC_32f(x, d32, y, 5), kvrStatusOk);
    ASSERT_EQ(kvrsAddC_32f_I(d32, x, 5), kvrStatusOk);
    ASSERT_EQ(kvrsAddC_64f(u, d64, v, 5), kvrStatusOk);
    ASSERT_EQ(kvrsAddC_64f_I(d64, u, 5), kvrStatusOk);
    for (int i = 0; i < 5; ++i) {
      // Rounded up, 1 + 2^-149 is the next float, 1 + 2^-23, although the constant is far too
      // small to matter in any other rounding direction. A copied 1.0, or a constant flushed to
      // zero, fails. For doubles the step is 2^-52.
      EXPECT_EQ(y[i], std::nextafter(1.0f, 2.0f)) << csr;
      EXPECT_EQ(x[i], std::nextafter(1.0f, 2.0f)) << csr;
      EXPECT_EQ(v[i], std::nextafter(1.0, 2.0)) << csr;
      EXPECT_EQ(u[i], std::nextafter(1.0, 2.0)) << csr;
    }
  }
}
}  // namespace
