// tests/kvrs/arith/Sub_test.cpp: the subtract row kernels and kvrsSub*/kvrsSubC*/kvrsSubCRev*.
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
// Each row gives a kernel's name, a call wrapper, the operand shape, the operation and the first
// and last scale factor it serves. The ranges join without gaps from -9 to 8. At 9 the largest
// difference, 255, becomes 255/512, which rounds to 0, so no kernel is listed there. At -8 a
// difference of 1 becomes 256, above 255, so Bound kernels take no scale argument, while PosSfs
// and NegSfs receive c.k. In the vector rows c.b is passed before c.a because the first pointer is
// the subtrahend.
const KC<Kvr8u> kSub8u[] = {
#define C Call<Kvr8u>
    {"ownsSubC_8u", [](const C& c) { kvr::ownsSubC_8u(c.a, c.c, c.d, c.len); }, Shape::VC, Op::Sub, 0, 0},
    {"ownsSubC_8u_I", [](const C& c) { kvr::ownsSubC_8u_I(c.c, c.d, c.len); }, Shape::VCI, Op::Sub, 0, 0},
    {"ownsSubC_8u_1Sfs", [](const C& c) { kvr::ownsSubC_8u_1Sfs(c.a, c.c, c.d, c.len); }, Shape::VC, Op::Sub, 1, 1},
    {"ownsSubC_8u_I_1Sfs", [](const C& c) { kvr::ownsSubC_8u_I_1Sfs(c.c, c.d, c.len); }, Shape::VCI, Op::Sub, 1, 1},
    {"ownsSubC_8u_PosSfs", [](const C& c) { kvr::ownsSubC_8u_PosSfs(c.a, c.c, c.d, c.len, c.k); }, Shape::VC, Op::Sub, 2, 8},
    {"ownsSubC_8u_I_PosSfs", [](const C& c) { kvr::ownsSubC_8u_I_PosSfs(c.c, c.d, c.len, c.k); }, Shape::VCI, Op::Sub, 2, 8},
    {"ownsSubC_8u_NegSfs", [](const C& c) { kvr::ownsSubC_8u_NegSfs(c.a, c.c, c.d, c.len, c.k); }, Shape::VC, Op::Sub, -7, -1},
    {"ownsSubC_8u_I_NegSfs", [](const C& c) { kvr::ownsSubC_8u_I_NegSfs(c.c, c.d, c.len, c.k); }, Shape::VCI, Op::Sub, -7, -1},
    {"ownsSubC_8u_Bound", [](const C& c) { kvr::ownsSubC_8u_Bound(c.a, c.c, c.d, c.len); }, Shape::VC, Op::Sub, -9, -8},
    {"ownsSubC_8u_I_Bound", [](const C& c) { kvr::ownsSubC_8u_I_Bound(c.c, c.d, c.len); }, Shape::VCI, Op::Sub, -9, -8},
    {"ownsSub_8u", [](const C& c) { kvr::ownsSub_8u(c.b, c.a, c.d, c.len); }, Shape::VV, Op::Sub, 0, 0},
    {"ownsSub_8u_I", [](const C& c) { kvr::ownsSub_8u_I(c.b, c.d, c.len); }, Shape::VVI, Op::Sub, 0, 0},
    {"ownsSub_8u_1Sfs", [](const C& c) { kvr::ownsSub_8u_1Sfs(c.b, c.a, c.d, c.len); }, Shape::VV, Op::Sub, 1, 1},
    {"ownsSub_8u_I_1Sfs", [](const C& c) { kvr::ownsSub_8u_I_1Sfs(c.b, c.d, c.len); }, Shape::VVI, Op::Sub, 1, 1},
    {"ownsSub_8u_PosSfs", [](const C& c) { kvr::ownsSub_8u_PosSfs(c.b, c.a, c.d, c.len, c.k); }, Shape::VV, Op::Sub, 2, 8},
    {"ownsSub_8u_I_PosSfs", [](const C& c) { kvr::ownsSub_8u_I_PosSfs(c.b, c.d, c.len, c.k); }, Shape::VVI, Op::Sub, 2, 8},
    {"ownsSub_8u_NegSfs", [](const C& c) { kvr::ownsSub_8u_NegSfs(c.b, c.a, c.d, c.len, c.k); }, Shape::VV, Op::Sub, -7, -1},
    {"ownsSub_8u_I_NegSfs", [](const C& c) { kvr::ownsSub_8u_I_NegSfs(c.b, c.d, c.len, c.k); }, Shape::VVI, Op::Sub, -7, -1},
    {"ownsSub_8u_Bound", [](const C& c) { kvr::ownsSub_8u_Bound(c.b, c.a, c.d, c.len); }, Shape::VV, Op::Sub, -9, -8},
    {"ownsSub_8u_I_Bound", [](const C& c) { kvr::ownsSub_8u_I_Bound(c.b, c.d, c.len); }, Shape::VVI, Op::Sub, -9, -8},
#undef C
};
// The 16s ranges run from -17 to 16. The split at -15 follows from the type: a difference of -1
// scaled by 2^15 is exactly -32768 and still fits, while at -16 every nonzero difference leaves
// the range. At 16 the largest difference, 65535, gives 65535/65536 and rounds to 1, and at 17 it
// falls below one half. Unlike the 8u table this one has reversed kernels, shape CVI, where the
// in-place data is subtracted from the constant.
const KC<Kvr16s> kSub16s[] = {
#define C Call<Kvr16s>
    {"ownsSubC_16s", [](const C& c) { kvr::ownsSubC_16s(c.a, c.c, c.d, c.len); }, Shape::VC, Op::Sub, 0, 0},
    {"ownsSubC_16s_I", [](const C& c) { kvr::ownsSubC_16s_I(c.c, c.d, c.len); }, Shape::VCI, Op::Sub, 0, 0},
    {"ownsSubC_16s_1Sfs", [](const C& c) { kvr::ownsSubC_16s_1Sfs(c.a, c.c, c.d, c.len); }, Shape::VC, Op::Sub, 1, 1},
    {"ownsSubC_16s_I_1Sfs", [](const C& c) { kvr::ownsSubC_16s_I_1Sfs(c.c, c.d, c.len); }, Shape::VCI, Op::Sub, 1, 1},
    {"ownsSubC_16s_PosSfs", [](const C& c) { kvr::ownsSubC_16s_PosSfs(c.a, c.c, c.d, c.len, c.k); }, Shape::VC, Op::Sub, 2, 16},
    {"ownsSubC_16s_I_PosSfs", [](const C& c) { kvr::ownsSubC_16s_I_PosSfs(c.c, c.d, c.len, c.k); }, Shape::VCI, Op::Sub, 2, 16},
    {"ownsSubC_16s_NegSfs", [](const C& c) { kvr::ownsSubC_16s_NegSfs(c.a, c.c, c.d, c.len, c.k); }, Shape::VC, Op::Sub, -15, -1},
    {"ownsSubC_16s_I_NegSfs", [](const C& c) { kvr::ownsSubC_16s_I_NegSfs(c.c, c.d, c.len, c.k); }, Shape::VCI, Op::Sub, -15, -1},
    {"ownsSubC_16s_Bound", [](const C& c) { kvr::ownsSubC_16s_Bound(c.a, c.c, c.d, c.len); }, Shape::VC, Op::Sub, -17, -16},
    {"ownsSubC_16s_I_Bound", [](const C& c) { kvr::ownsSubC_16s_I_Bound(c.c, c.d, c.len); }, Shape::VCI, Op::Sub, -17, -16},
    {"ownsSubCRev_16s_I", [](const C& c) { kvr::ownsSubCRev_16s_I(c.c, c.d, c.len); }, Shape::CVI, Op::Sub, 0, 0},
    {"ownsSubCRev_16s_I_1Sfs", [](const C& c) { kvr::ownsSubCRev_16s_I_1Sfs(c.c, c.d, c.len); }, Shape::CVI, Op::Sub, 1, 1},
    {"ownsSubCRev_16s_I_PosSfs", [](const C& c) { kvr::ownsSubCRev_16s_I_PosSfs(c.c, c.d, c.len, c.k); }, Shape::CVI, Op::Sub, 2, 16},
    {"ownsSubCRev_16s_I_NegSfs", [](const C& c) { kvr::ownsSubCRev_16s_I_NegSfs(c.c, c.d, c.len, c.k); }, Shape::CVI, Op::Sub, -15, -1},
    {"ownsSubCRev_16s_I_Bound", [](const C& c) { kvr::ownsSubCRev_16s_I_Bound(c.c, c.d, c.len); }, Shape::CVI, Op::Sub, -17, -16},
    {"ownsSub_16s", [](const C& c) { kvr::ownsSub_16s(c.b, c.a, c.d, c.len); }, Shape::VV, Op::Sub, 0, 0},
    {"ownsSub_16s_I", [](const C& c) { kvr::ownsSub_16s_I(c.b, c.d, c.len); }, Shape::VVI, Op::Sub, 0, 0},
    {"ownsSub_16s_1Sfs", [](const C& c) { kvr::ownsSub_16s_1Sfs(c.b, c.a, c.d, c.len); }, Shape::VV, Op::Sub, 1, 1},
    {"ownsSub_16s_I_1Sfs", [](const C& c) { kvr::ownsSub_16s_I_1Sfs(c.b, c.d, c.len); }, Shape::VVI, Op::Sub, 1, 1},
    {"ownsSub_16s_PosSfs", [](const C& c) { kvr::ownsSub_16s_PosSfs(c.b, c.a, c.d, c.len, c.k); }, Shape::VV, Op::Sub, 2, 16},
    {"ownsSub_16s_I_PosSfs", [](const C& c) { kvr::ownsSub_16s_I_PosSfs(c.b, c.d, c.len, c.k); }, Shape::VVI, Op::Sub, 2, 16},
    {"ownsSub_16s_NegSfs", [](const C& c) { kvr::ownsSub_16s_NegSfs(c.b, c.a, c.d, c.len, c.k); }, Shape::VV, Op::Sub, -15, -1},
    {"ownsSub_16s_I_NegSfs", [](const C& c) { kvr::ownsSub_16s_I_NegSfs(c.b, c.d, c.len, c.k); }, Shape::VVI, Op::Sub, -15, -1},
    {"ownsSub_16s_Bound", [](const C& c) { kvr::ownsSub_16s_Bound(c.b, c.a, c.d, c.len); }, Shape::VV, Op::Sub, -17, -16},
    {"ownsSub_16s_I_Bound", [](const C& c) { kvr::ownsSub_16s_I_Bound(c.b, c.d, c.len); }, Shape::VVI, Op::Sub, -17, -16},
#undef C
};
// These rows are all in place and all take a constant, which goes through kvr::word_of instead of
// being passed as a Kvr16sc. The scale ranges equal those of kSub16s because each part of a
// complex element is a 16-bit value with the same limits. CVI rows must stay marked as such: with
// VCI the expected sign of the difference would be reversed.
const KC<Kvr16sc> kSub16sc[] = {
#define C Call<Kvr16sc>
    {"ownsSubC_16sc_I", [](const C& c) { kvr::ownsSubC_16sc_I(kvr::word_of(c.c), c.d, c.len); }, Shape::VCI, Op::Sub, 0, 0},
    {"ownsSubC_16sc_I_1Sfs", [](const C& c) { kvr::ownsSubC_16sc_I_1Sfs(kvr::word_of(c.c), c.d, c.len); }, Shape::VCI, Op::Sub, 1, 1},
    {"ownsSubC_16sc_I_PosSfs", [](const C& c) { kvr::ownsSubC_16sc_I_PosSfs(kvr::word_of(c.c), c.d, c.len, c.k); }, Shape::VCI, Op::Sub, 2, 16},
    {"ownsSubC_16sc_I_NegSfs", [](const C& c) { kvr::ownsSubC_16sc_I_NegSfs(kvr::word_of(c.c), c.d, c.len, c.k); }, Shape::VCI, Op::Sub, -15, -1},
    {"ownsSubC_16sc_I_Bound", [](const C& c) { kvr::ownsSubC_16sc_I_Bound(kvr::word_of(c.c), c.d, c.len); }, Shape::VCI, Op::Sub, -17, -16},
    {"ownsSubCRev_16sc_I", [](const C& c) { kvr::ownsSubCRev_16sc_I(kvr::word_of(c.c), c.d, c.len); }, Shape::CVI, Op::Sub, 0, 0},
    {"ownsSubCRev_16sc_I_1Sfs", [](const C& c) { kvr::ownsSubCRev_16sc_I_1Sfs(kvr::word_of(c.c), c.d, c.len); }, Shape::CVI, Op::Sub, 1, 1},
    {"ownsSubCRev_16sc_I_PosSfs", [](const C& c) { kvr::ownsSubCRev_16sc_I_PosSfs(kvr::word_of(c.c), c.d, c.len, c.k); }, Shape::CVI, Op::Sub, 2, 16},
    {"ownsSubCRev_16sc_I_NegSfs", [](const C& c) { kvr::ownsSubCRev_16sc_I_NegSfs(kvr::word_of(c.c), c.d, c.len, c.k); }, Shape::CVI, Op::Sub, -15, -1},
    {"ownsSubCRev_16sc_I_Bound", [](const C& c) { kvr::ownsSubCRev_16sc_I_Bound(kvr::word_of(c.c), c.d, c.len); }, Shape::CVI, Op::Sub, -17, -16},
#undef C
};

// The table drives the test, so a new 8u kernel is covered as soon as it has a row. A row with too
// narrow a scale range leaves part of that kernel's range unswept.
TEST(SubKernels, MatchTheRuleAtEveryLengthAndAlignment8u) {
  for (const auto& kc : kSub8u) sweep(kc);
}
TEST(SubKernels, MatchTheRuleAtEveryLengthAndAlignment16s) {
  for (const auto& kc : kSub16s) sweep(kc);
}
// The complex sweep passes 40 explicitly, where the 8u and 16s tests leave that argument out.
TEST(SubKernels, MatchTheRuleAtEveryLengthAndAlignment16sc) {
  for (const auto& kc : kSub16sc) sweep(kc, 40);
}

// ---- exported scaled forms: the rule over every sf, INT_MIN and INT_MAX included -------------
#define ARGS [[maybe_unused]] const E* a, [[maybe_unused]] const E* b, [[maybe_unused]] E c, E* d, int n, \
             [[maybe_unused]] int sf
// ARGS names its element type through the macro E, which is expanded at each use, so E has to be
// defined before the rows and undefined before the next table. The parameters are marked
// maybe_unused because an in-place form ignores a and a vector form ignores c. Row order matters
// here: the exhaustive 8u test uses rows 0 and 1 as the vector forms and rows 2 to 5 as the
// constant forms.
const ExpCase<Kvr8u> kSubExp8u[] = {
#define E Kvr8u
    {"kvrsSub_8u_Sfs", [](ARGS) { return kvrsSub_8u_Sfs(b, a, d, n, sf); }, Shape::VV, Op::Sub},
    {"kvrsSub_8u_ISfs", [](ARGS) { return kvrsSub_8u_ISfs(b, d, n, sf); }, Shape::VVI, Op::Sub},
    {"kvrsSubC_8u_Sfs", [](ARGS) { return kvrsSubC_8u_Sfs(a, c, d, n, sf); }, Shape::VC, Op::Sub},
    {"kvrsSubC_8u_ISfs", [](ARGS) { return kvrsSubC_8u_ISfs(c, d, n, sf); }, Shape::VCI, Op::Sub},
    {"kvrsSubCRev_8u_Sfs", [](ARGS) { return kvrsSubCRev_8u_Sfs(a, c, d, n, sf); }, Shape::CV, Op::Sub},
    {"kvrsSubCRev_8u_ISfs", [](ARGS) { return kvrsSubCRev_8u_ISfs(c, d, n, sf); }, Shape::CVI, Op::Sub},
#undef E
};
// Keep the two vector forms first and the four constant forms after them, since
// Every16sValueAgainstAConstant picks rows 2 to 5 by index. CV and CVI mark the reversed forms, c
// - x, while VC and VCI mark x - c.
const ExpCase<Kvr16s> kSubExp16s[] = {
#define E Kvr16s
    {"kvrsSub_16s_Sfs", [](ARGS) { return kvrsSub_16s_Sfs(b, a, d, n, sf); }, Shape::VV, Op::Sub},
    {"kvrsSub_16s_ISfs", [](ARGS) { return kvrsSub_16s_ISfs(b, d, n, sf); }, Shape::VVI, Op::Sub},
    {"kvrsSubC_16s_Sfs", [](ARGS) { return kvrsSubC_16s_Sfs(a, c, d, n, sf); }, Shape::VC, Op::Sub},
    {"kvrsSubC_16s_ISfs", [](ARGS) { return kvrsSubC_16s_ISfs(c, d, n, sf); }, Shape::VCI, Op::Sub},
    {"kvrsSubCRev_16s_Sfs", [](ARGS) { return kvrsSubCRev_16s_Sfs(a, c, d, n, sf); }, Shape::CV, Op::Sub},
    {"kvrsSubCRev_16s_ISfs", [](ARGS) { return kvrsSubCRev_16s_ISfs(c, d, n, sf); }, Shape::CVI, Op::Sub},
#undef E
};
// The constant is passed here as a whole Kvr16sc, unlike the kernel rows above, which convert it
// first.
const ExpCase<Kvr16sc> kSubExp16sc[] = {
#define E Kvr16sc
    {"kvrsSub_16sc_Sfs", [](ARGS) { return kvrsSub_16sc_Sfs(b, a, d, n, sf); }, Shape::VV, Op::Sub},
    {"kvrsSub_16sc_ISfs", [](ARGS) { return kvrsSub_16sc_ISfs(b, d, n, sf); }, Shape::VVI, Op::Sub},
    {"kvrsSubC_16sc_Sfs", [](ARGS) { return kvrsSubC_16sc_Sfs(a, c, d, n, sf); }, Shape::VC, Op::Sub},
    {"kvrsSubC_16sc_ISfs", [](ARGS) { return kvrsSubC_16sc_ISfs(c, d, n, sf); }, Shape::VCI, Op::Sub},
    {"kvrsSubCRev_16sc_Sfs", [](ARGS) { return kvrsSubCRev_16sc_Sfs(a, c, d, n, sf); }, Shape::CV, Op::Sub},
    {"kvrsSubCRev_16sc_ISfs", [](ARGS) { return kvrsSubCRev_16sc_ISfs(c, d, n, sf); }, Shape::CVI, Op::Sub},
#undef E
};
// No 32s kernel has a row in the kernel tables above, so the 32s arithmetic is tested through
// these exported functions.
const ExpCase<Kvr32s> kSubExp32s[] = {
#define E Kvr32s
    {"kvrsSub_32s_Sfs", [](ARGS) { return kvrsSub_32s_Sfs(b, a, d, n, sf); }, Shape::VV, Op::Sub},
    {"kvrsSub_32s_ISfs", [](ARGS) { return kvrsSub_32s_ISfs(b, d, n, sf); }, Shape::VVI, Op::Sub},
    {"kvrsSubC_32s_Sfs", [](ARGS) { return kvrsSubC_32s_Sfs(a, c, d, n, sf); }, Shape::VC, Op::Sub},
    {"kvrsSubC_32s_ISfs", [](ARGS) { return kvrsSubC_32s_ISfs(c, d, n, sf); }, Shape::VCI, Op::Sub},
    {"kvrsSubCRev_32s_Sfs", [](ARGS) { return kvrsSubCRev_32s_Sfs(a, c, d, n, sf); }, Shape::CV, Op::Sub},
    {"kvrsSubCRev_32s_ISfs", [](ARGS) { return kvrsSubCRev_32s_ISfs(c, d, n, sf); }, Shape::CVI, Op::Sub},
#undef E
};
const ExpCase<Kvr32sc> kSubExp32sc[] = {
#define E Kvr32sc
    {"kvrsSub_32sc_Sfs", [](ARGS) { return kvrsSub_32sc_Sfs(b, a, d, n, sf); }, Shape::VV, Op::Sub},
    {"kvrsSub_32sc_ISfs", [](ARGS) { return kvrsSub_32sc_ISfs(b, d, n, sf); }, Shape::VVI, Op::Sub},
    {"kvrsSubC_32sc_Sfs", [](ARGS) { return kvrsSubC_32sc_Sfs(a, c, d, n, sf); }, Shape::VC, Op::Sub},
    {"kvrsSubC_32sc_ISfs", [](ARGS) { return kvrsSubC_32sc_ISfs(c, d, n, sf); }, Shape::VCI, Op::Sub},
    {"kvrsSubCRev_32sc_Sfs", [](ARGS) { return kvrsSubCRev_32sc_Sfs(a, c, d, n, sf); }, Shape::CV, Op::Sub},
    {"kvrsSubCRev_32sc_ISfs", [](ARGS) { return kvrsSubCRev_32sc_ISfs(c, d, n, sf); }, Shape::CVI, Op::Sub},
#undef E
};
#undef ARGS

// Five tables of six forms each give thirty exported functions: two vector forms, two constant
// forms and two reversed ones per element type. Both ends of the int range matter as scale
// factors, because negating INT_MIN does not fit in an int and a shift count taken straight from
// either end would be out of range.
TEST(Sub, ScaledFormsFollowTheRuleAtEveryScaleFactor) {
  check_table(kSubExp8u, 203, 1, true);
  check_table(kSubExp16s, 203, 2, true);
  check_table(kSubExp16sc, 101, 3, true);
  check_table(kSubExp32s, 203, 4, true);
  check_table(kSubExp32sc, 101, 5, true);
}

TEST(Sub, DestinationMayBeTheFirstSource) {
  const std::vector<Kvr16s> A = elems<Kvr16s>(77, 9), B = elems<Kvr16s>(77, 10);
  const std::vector<Kvr8u> A8 = elems<Kvr8u>(77, 11), B8 = elems<Kvr8u>(77, 12);
  // The scale factors reach the different regimes of both real types: -20 saturates every nonzero
  // difference, 17 turns every result into 0, and the values between need real scaling, or none at
  // 0.
  for (int sf : {-20, -3, 0, 1, 5, 17})
    for (size_t off : {0, 1, 2, 6}) {
      for (const auto& ec : kSubExp16s) EXPECT_TRUE(check_export(ec, A, B, Kvr16s(-300), sf, off, true));
      for (const auto& ec : kSubExp8u) EXPECT_TRUE(check_export(ec, A8, B8, Kvr8u(9), sf, off, true));
      // The complex operands are constant vectors chosen to reach the limits. At sf 0 the real
      // part 5 - (-32768) = 32773 saturates to 32767, while the imaginary part -7 - 9 = -16 stays
      // in range, so a mix-up of the two parts shows. Against the constant, 5 - 32767 = -32762 and
      // -7 + 32768 = 32761 both just fit.
      for (const auto& ec : kSubExp16sc) EXPECT_TRUE(check_export(ec, std::vector<Kvr16sc>(A.size(), Kvr16sc{5, -7}),
                                                                 std::vector<Kvr16sc>(A.size(), Kvr16sc{-32768, 9}),
                                                                 Kvr16sc{32767, -32768}, sf, off, true));
    }
}

// Every pair of bytes and every byte against every constant, both operand orders.
TEST(Sub, EveryPairOf8uAtEveryScaleFactor) {
  // A and B together hold each pair of bytes once, and V holds each byte once to be run against
  // every constant.
  std::vector<Kvr8u> A(65536), B(65536), V(256);
  // The low byte of i goes to A and the high byte to B, so i = 4660 (0x1234) gives A = 52 and B =
  // 18. The 65536 indices therefore cover all 256 x 256 pairs without repeats.
  for (int i = 0; i < 65536; ++i) A[i] = Kvr8u(i & 255), B[i] = Kvr8u(i >> 8);
  for (int i = 0; i < 256; ++i) V[i] = Kvr8u(i);
  // The range runs past both ends of the useful scales. From -8 downwards every nonzero difference
  // saturates to 0 or 255, and from 9 upwards every result is 0, so the steps into both regions
  // are tested. ASSERT stops the test at the first mismatch instead of reporting up to millions of
  // them.
  for (int sf = -10; sf <= 18; ++sf) {
    // Rows 0 and 1 are the vector forms, which ignore the constant, so a single call with 0 is
    // enough.
    ASSERT_TRUE(check_export(kSubExp8u[0], A, B, Kvr8u(0), sf));
    ASSERT_TRUE(check_export(kSubExp8u[1], A, B, Kvr8u(0), sf));
    // Rows 2 to 5 are the constant forms. They ignore the second vector, and V is passed there
    // just to fill the argument.
    for (int c = 0; c < 256; ++c)
      for (int f = 2; f < 6; ++f) ASSERT_TRUE(check_export(kSubExp8u[f], V, V, Kvr8u(c), sf));
  }
}

TEST(Sub, Every16sValueAgainstAConstant) {
  std::vector<Kvr16s> A(65536);
  // Shifts the index into the signed range: i = 0 gives -32768 and i = 65535 gives 32767.
  for (int i = 0; i < 65536; ++i) A[i] = Kvr16s(i - 32768);
  // The two extremes produce the widest differences, for example 32767 - (-32768) = 65535, which
  // needs 17 signed bits. The constant 0 covers the case where x - c at sf 0 leaves the data as it
  // is, and -1 moves 32767 just past the upper limit.
  for (int c : {-32768, -1, 0, 32767})
    for (int sf = -17; sf <= 18; ++sf)
      for (int f = 2; f < 6; ++f) ASSERT_TRUE(check_export(kSubExp16s[f], A, A, Kvr16s(c), sf));
}

// The expected values here are written out by hand, so they do not depend on the reference code
// used by the table tests. The rule they pin down is: take the exact difference, divide it by 2^sf
// with halves rounded to the even neighbour, then saturate to the element type.
TEST(Sub, KnownValuesOfTheRule) {
  // The operands are long long so that one struct can carry 8-bit, 16-bit and 32-bit cases; each
  // loop narrows them to its own type.
  struct K { long long minuend, subtrahend; int sf; long long want; };
  // Ties and their neighbours are the point of the positive scales: 128/256 = 0.5 goes to 0 while
  // 129/256 goes to 1, and 3/2 = 1.5 goes to 2 while 1/2 goes to 0. At sf -7, 1 becomes 128 but 2
  // becomes 256 and saturates to 255. A negative difference such as 0 - 1 ends at 0.
  const K k8[] = {{10, 20, 0, 0}, {200, 50, 0, 150}, {128, 0, 8, 0}, {129, 0, 8, 1}, {255, 0, 8, 1},
                  {255, 0, 9, 0}, {1, 0, -7, 128}, {2, 0, -7, 255}, {1, 0, -8, 255}, {0, 1, -8, 0},
                  {3, 0, 1, 2}, {255, 0, 1, 128}, {1, 0, 1, 0}};
  for (const K& k : k8) {
    const Kvr8u p2 = Kvr8u(k.minuend), p1 = Kvr8u(k.subtrahend);
    // 77 is not an expected value in any of the three lists, so a call that returns success
    // without writing its result is caught.
    Kvr8u d = 77;
    ASSERT_EQ(kvrsSub_8u_Sfs(&p1, &p2, &d, 1, k.sf), kvrStatusOk);  // pSrc2 - pSrc1
    EXPECT_EQ(d, k.want) << k.minuend << "-" << k.subtrahend << " sf " << k.sf;
  }
  // Halves go to even on both sides of zero: 5/2 = 2.5 gives 2 and -3/2 = -1.5 gives -2. Rounding
  // comes before saturation: 65535/2 = 32767.5 rounds to 32768 and is then clamped to 32767. At sf
  // 16, 32768/65536 is an exact tie and gives 0, while 32769/65536 gives 1. A difference of 0
  // stays 0 however negative the scale is.
  const K k16[] = {{1, 0, 1, 0}, {3, 0, 1, 2}, {5, 0, 1, 2}, {-1, 0, 1, 0}, {-3, 0, 1, -2},
                   {32767, -32768, 1, 32767}, {-32768, 32767, 1, -32768}, {-32768, 1, 0, -32768},
                   {32767, -32768, 16, 1}, {32767, -1, 16, 0}, {32767, -2, 16, 1}, {32767, -32768, 17, 0},
                   {1, 0, -15, 32767}, {0, 1, -15, -32768}, {0, 0, -16, 0}, {1, 0, INT_MIN, 32767}};
  for (const K& k : k16) {
    const Kvr16s p2 = Kvr16s(k.minuend), p1 = Kvr16s(k.subtrahend);
    Kvr16s d = 77;
    ASSERT_EQ(kvrsSub_16s_Sfs(&p1, &p2, &d, 1, k.sf), kvrStatusOk);
    EXPECT_EQ(d, k.want) << k.minuend << "-" << k.subtrahend << " sf " << k.sf;
  }
  // These differences can exceed 32 bits, so the subtraction must not wrap. 2^30 - INT_MIN is
  // 3221225472, and divided by 2^31 it is 1.5, which rounds to 2. INT_MIN - 0 at sf 32 is exactly
  // -0.5 and gives 0, while INT_MIN - 1 lies just beyond the tie and gives -1. At sf 33 even the
  // widest difference, 2^32 - 1, is below one half.
  const K k32[] = {{1 << 30, 0, 31, 0}, {1 << 30, INT_MIN, 31, 2}, {INT_MAX, INT_MIN, 32, 1}, {INT_MIN, 0, 32, 0},
                   {0, INT_MIN, 32, 0}, {INT_MIN, 1, 32, -1}, {INT_MAX, INT_MIN, 33, 0},
                   {INT_MAX, INT_MIN, 1, INT_MAX}, {2, 0, -30, INT_MAX}, {-1, 0, -31, INT_MIN}, {1, 0, -31, INT_MAX}};
  for (const K& k : k32) {
    const Kvr32s p2 = Kvr32s(k.minuend), p1 = Kvr32s(k.subtrahend);
    Kvr32s d = 77;
    ASSERT_EQ(kvrsSub_32s_Sfs(&p1, &p2, &d, 1, k.sf), kvrStatusOk);
    EXPECT_EQ(d, k.want) << k.minuend << "-" << k.subtrahend << " sf " << k.sf;
  }
  // Reversed 8u with a constant of 0 is all zeros at every sf; 100 - x at sf -8 is 255 below 100.
  const Kvr8u x[] = {0, 99, 100, 101, 255};
  Kvr8u d[5];
  // 0 - x is never positive for an unsigned x, so no scale can lift the result above 0 before it
  // is clamped.
  for (int sf : {INT_MIN, -8, 0, 1, 5, INT_MAX}) {
    ASSERT_EQ(kvrsSubCRev_8u_Sfs(x, 0, d, 5, sf), kvrStatusOk);
    EXPECT_EQ(std::vector<Kvr8u>(d, d + 5), std::vector<Kvr8u>(5, 0)) << sf;
  }
  ASSERT_EQ(kvrsSubCRev_8u_Sfs(x, 100, d, 5, -8), kvrStatusOk);
  // Only the sign of the difference counts at this scale: 100 - 99 = 1 becomes 256 and saturates
  // to 255, 100 - 100 stays 0, and 100 - 101 is negative and clamps to 0.
  EXPECT_EQ(std::vector<Kvr8u>(d, d + 5), (std::vector<Kvr8u>{255, 255, 0, 0, 0}));
  // Reversed 32s with 0 at sf 0 negates, -2^31 saturating.
  Kvr32s n[] = {INT_MIN, -5, 0, INT_MAX};
  ASSERT_EQ(kvrsSubCRev_32s_ISfs(0, n, 4, 0), kvrStatusOk);
  // 0 - INT_MIN is 2^31, one above the maximum, so it saturates to INT_MAX. Negating INT_MAX fits,
  // and must give -INT_MAX, not INT_MIN.
  EXPECT_EQ(std::vector<Kvr32s>(n, n + 4), (std::vector<Kvr32s>{INT_MAX, 5, 0, -INT_MAX}));
  // 16sc parts are independent; a zero complex constant runs the arithmetic (same values).
  Kvr16sc e[] = {{0, 0}, {-32768, 32767}};
  ASSERT_EQ(kvrsSubC_16sc_ISfs(Kvr16sc{1, -1}, e, 2, 0), kvrStatusOk);
  // The first element is 0 - 1 = -1 and 0 + 1 = 1. In the second, both parts would leave the range
  // in opposite directions, -32769 and 32768, and each saturates to its own end.
  EXPECT_TRUE(e[0].re == -1 && e[0].im == 1 && e[1].re == -32768 && e[1].im == 32767);
  Kvr16s r16[] = {1, -1};
  // One element per call, so that each can have its own constant: -32768 - 1 saturates at the
  // bottom here, and 32767 - (-1) saturates at the top in the next call.
  ASSERT_EQ(kvrsSubCRev_16s_ISfs(-32768, r16, 1, 0), kvrStatusOk);
  ASSERT_EQ(kvrsSubCRev_16s_ISfs(32767, r16 + 1, 1, 0), kvrStatusOk);
  EXPECT_EQ(r16[0], -32768);
  EXPECT_EQ(r16[1], 32767);
}

TEST(Sub, UnscaledForms) {
  const std::vector<Kvr16s> A = elems<Kvr16s>(150, 21), B = elems<Kvr16s>(150, 22);
  // The Canary buffers are checked with intact() after the calls, in addition to the values, to
  // detect writes outside the 150 elements.
  Canary<Kvr16s> d(150), di(150);
  Canary<Kvr32f> f(150);
  ASSERT_EQ(kvrsSub_16s(B.data(), A.data(), d.data(), 150), kvrStatusOk);
  // The in-place form overwrites its minuend, so A is copied in first; 300 is the byte count of
  // 150 two-byte elements.
  std::memcpy(di.data(), A.data(), 300);
  ASSERT_EQ(kvrsSub_16s_I(B.data(), di.data(), 150), kvrStatusOk);
  ASSERT_EQ(kvrsSub_16s32f(B.data(), A.data(), f.data(), 150), kvrStatusOk);
  for (int i = 0; i < 150; ++i) {
    // The unscaled 16s forms must match the scaled rule at sf 0, which means they saturate and do
    // not wrap. A[i] - B[i] is computed in int, so the reference sees the exact difference.
    EXPECT_EQ(d[i], ref_scale<Kvr16s>(A[i] - B[i], 0)) << i;
    EXPECT_EQ(di[i], d[i]) << i;
    // The float result is the exact integer difference without saturation. Its magnitude is at
    // most 65535, which a float holds exactly, so plain equality is valid.
    EXPECT_EQ(f[i], float(A[i] - B[i])) << i;
  }
  EXPECT_TRUE(d.intact() && di.intact() && f.intact());
  // The buffer still holds the results of the vector subtraction, so A has to be restored before
  // the constant form runs.
  std::memcpy(di.data(), A.data(), 300);
  ASSERT_EQ(kvrsSubC_16s_I(7, di.data(), 150), kvrStatusOk);
  for (int i = 0; i < 150; ++i) EXPECT_EQ(di[i], ref_scale<Kvr16s>(A[i] - 7, 0)) << i;
  const Kvr16s m1[] = {-32768}, m2[] = {32767};
  Kvr32f md[1];
  ASSERT_EQ(kvrsSub_16s32f(m1, m2, md, 1), kvrStatusOk);
  // 32767 + 32768 = 65535 shows that the operands are widened before subtracting; a saturating
  // 16-bit subtraction would give 32767.
  EXPECT_EQ(md[0], 65535.0f);
}

// Each call here has a result that is known without looking at the source: the scale is so large
// that all differences round to 0, the reversed 8u constant is 0, or subtracting 0 leaves the data
// unchanged. The sources come from NoAccess, so a change that reads them before taking the short
// cut breaks this test.
TEST(Sub, ShortCutsReadNothing) {
  NoAccess na;
  Canary<Kvr8u> d8(64);
  Canary<Kvr16s> d16(64);
  Canary<Kvr16sc> d16c(64);
  Canary<Kvr32sc> d32c(64);
  // The in-place forms take a writable pointer, hence the const_cast; the calls that use w8 are
  // expected to return without touching the data.
  Kvr8u* w8 = const_cast<Kvr8u*>(na.as<Kvr8u>());
  EXPECT_EQ(kvrsSub_8u_Sfs(na.as<Kvr8u>(), na.as<Kvr8u>(), d8.data(), 64, 9), kvrStatusOk);
  EXPECT_EQ(kvrsSubCRev_8u_Sfs(na.as<Kvr8u>(), 0, d8.data(), 64, -3), kvrStatusOk);
  for (int i = 0; i < 64; ++i) EXPECT_EQ(d8[i], 0);
  // 17 is the first scale at which 16s always gives 0, since 65535/131072 is below one half.
  EXPECT_EQ(kvrsSubCRev_16s_Sfs(na.as<Kvr16s>(), 5, d16.data(), 64, 17), kvrStatusOk);
  EXPECT_EQ(kvrsSubCRev_16sc_Sfs(na.as<Kvr16sc>(), Kvr16sc{1, 2}, d16c.data(), 64, INT_MAX), kvrStatusOk);
  // The widest 32-bit difference, 2^32 - 1, is far below 2^39, which is half of 2^40, so sf 40
  // gives 0 for every input.
  EXPECT_EQ(kvrsSubC_32sc_Sfs(na.as<Kvr32sc>(), Kvr32sc{1, 2}, d32c.data(), 64, 40), kvrStatusOk);
  EXPECT_TRUE(d8.intact() && d16.intact() && d16c.intact() && d32c.intact());
  EXPECT_EQ(kvrsSubC_8u_ISfs(0, w8, 64, 0), kvrStatusOk);
  EXPECT_EQ(kvrsSubC_16s_I(0, reinterpret_cast<Kvr16s*>(w8), 64), kvrStatusOk);
  EXPECT_EQ(kvrsSubC_32s_ISfs(0, reinterpret_cast<Kvr32s*>(w8), 64, 0), kvrStatusOk);
  // A negative zero counts as a zero constant for the real float form as well, so this call also
  // returns early.
  EXPECT_EQ(kvrsSubC_32f_I(-0.0f, reinterpret_cast<Kvr32f*>(w8), 64), kvrStatusOk);
}

// The order of the checks differs between the families. With a null pointer and length 0 together,
// the complex vector forms report the bad size, while the SubC and SubCRev forms listed with both
// faults report the null pointer. Callers can see this difference, so a shared check helper must
// keep both orders.
TEST(Sub, ChecksInOrderAndNothingWrittenOnFailure) {
  Canary<Kvr16sc> d(4);
  Kvr16sc s[4] = {};
  Kvr32sc s32[4] = {};
  Kvr32fc sf[4] = {};
  Kvr64fc sd[4] = {};
  struct Row { const char* what; KvrStatus got, want; };
  // The calls run while the array is being initialised, and the loop below merely compares the
  // stored statuses. A length of 2^30 complex elements means 2^31 real parts, one more than an int
  // can hold, so it must be rejected. The buffers have four elements, so that rejection has to
  // come before any data is touched.
  const Row rows[] = {
      {"Sub_16sc null, len 0", kvrsSub_16sc_Sfs(nullptr, s, d.data(), 0, 0), kvrStatusBadSize},
      {"Sub_16sc null, len 1", kvrsSub_16sc_Sfs(nullptr, s, d.data(), 1, 0), kvrStatusNullPointer},
      {"Sub_16sc 2^30", kvrsSub_16sc_ISfs(s, d.data(), 1 << 30, 0), kvrStatusBadSize},
      {"Sub_32sc null, len 0", kvrsSub_32sc_ISfs(nullptr, s32, 0, 0), kvrStatusBadSize},
      {"Sub_32sc 2^30", kvrsSub_32sc_Sfs(s32, s32, s32, 1 << 30, 0), kvrStatusBadSize},
      {"Sub_32fc null, len 0", kvrsSub_32fc(sf, nullptr, sf, 0), kvrStatusBadSize},
      {"Sub_64fc_I 2^30", kvrsSub_64fc_I(sd, sd, 1 << 30), kvrStatusBadSize},
      {"SubC_16sc null, len 0", kvrsSubC_16sc_Sfs(nullptr, Kvr16sc{1, 1}, d.data(), 0, 0), kvrStatusNullPointer},
      {"SubCRev_16sc_I null", kvrsSubCRev_16sc_ISfs(Kvr16sc{1, 1}, nullptr, 0, 0), kvrStatusNullPointer},
      {"SubC_32sc len 0", kvrsSubC_32sc_Sfs(s32, Kvr32sc{1, 1}, s32, 0, 0), kvrStatusBadSize},
      {"SubCRev_32fc null", kvrsSubCRev_32fc(nullptr, Kvr32fc{1, 1}, sf, 0), kvrStatusNullPointer},
      {"SubCRev_8u null", kvrsSubCRev_8u_Sfs(nullptr, 0, reinterpret_cast<Kvr8u*>(d.data()), 3, 0),
       kvrStatusNullPointer},
      {"SubCRev_8u_I len 0", kvrsSubCRev_8u_ISfs(0, reinterpret_cast<Kvr8u*>(d.data()), 0, 0), kvrStatusBadSize},
      {"Sub_16s null", kvrsSub_16s(nullptr, &s[0].re, &s[0].re, 1), kvrStatusNullPointer},
      {"SubC_16s_I len 0", kvrsSubC_16s_I(0, &s[0].re, 0), kvrStatusBadSize},
      {"Sub_16s32f null", kvrsSub_16s32f(&s[0].re, &s[0].re, nullptr, 1), kvrStatusNullPointer},
      {"SubCRev_32s null", kvrsSubCRev_32s_Sfs(nullptr, 0, &s32[0].re, 0, 0), kvrStatusNullPointer},
      {"SubC_64f_I len 0", kvrsSubC_64f_I(0.0, &sd[0].re, 0), kvrStatusBadSize},
      {"SubCRev_64f_I null", kvrsSubCRev_64f_I(0.0, nullptr, 1), kvrStatusNullPointer},
  };
  for (const Row& r : rows) EXPECT_EQ(r.got, r.want) << r.what;
  EXPECT_TRUE(d.intact());
}

// ---- floating forms (their rounding under the caller's word: AddSubFloat_test.cpp) -------------
TEST(Sub, FloatSpecialValues) {
  const float nz = -0.0f, inf = INFINITY, nan = NAN;
  const float src[] = {nz, 0.0f, 1.0f};
  float d[3];
  // Plain arithmetic would give -0.0 - (-0.0) = +0.0, so keeping the negative zero proves that a
  // zero constant takes the copy path.
  ASSERT_EQ(kvrsSubC_32f(src, -0.0f, d, 3), kvrStatusOk);  // a bit copy
  // The bits are compared because -0.0f == 0.0f is true and would hide a lost sign.
  EXPECT_EQ(bits(d[0]), bits(nz));
  Kvr32fc cs[1] = {{nz, 0.0f}}, cd[1];
  ASSERT_EQ(kvrsSubC_32fc(cs, Kvr32fc{0.0f, 0.0f}, cd, 1), kvrStatusOk);  // arithmetic
  // Subtracting +0.0 keeps the sign of a negative zero under IEEE rules, so arithmetic gives -0.0
  // in the real part and +0.0, all bits clear, in the imaginary part.
  EXPECT_EQ(bits(cd[0].re), bits(nz));
  EXPECT_EQ(bits(cd[0].im), 0u);
  float ip[] = {1.0f, -2.0f};
  // A NaN constant must reach every element.
  ASSERT_EQ(kvrsSubC_32f_I(nan, ip, 2), kvrStatusOk);
  EXPECT_TRUE(std::isnan(ip[0]) && std::isnan(ip[1]));
  const double ds[] = {1.0, -7.5, INFINITY};
  double dd[3];
  ASSERT_EQ(kvrsSubCRev_64f(ds, INFINITY, dd, 3), kvrStatusOk);
  EXPECT_EQ(dd[0], INFINITY);
  EXPECT_EQ(dd[1], INFINITY);
  // Infinity minus infinity is NaN, which compares unequal even to itself, so it needs isnan. The
  // two finite sources leave the infinite constant unchanged.
  EXPECT_TRUE(std::isnan(dd[2]));
  (void)inf;
}


// Rows at odd byte offsets give the bits of aligned rows, for the packed kernels' heads and
// tails, the scalar loops and the unit's complex forms, in and out of place.
TEST(SubRows, AnyByteOffset) {
  using R = const kvrtest::Rows&;
  // Each row lists the element sizes in bytes of the separate sources, then that of the
  // destination, and the call. In-place forms have one source fewer because the destination is
  // also an input, which leaves the list empty for in-place constant forms. Sub_16s32f is the row
  // whose source and destination sizes differ, 2 and 4. A wrong size would not match the pointer
  // type cast to in the lambda. Forms without a scale leave the last parameter unnamed.
  const kvrtest::RowCase cases[] = {
      {"Sub_16s_Sfs", {2, 2}, 2, [](R r, int n, int sf) { return kvrsSub_16s_Sfs((const Kvr16s*)r.src[0], (const Kvr16s*)r.src[1], (Kvr16s*)r.dst, n, sf); }},
      {"SubC_16s_Sfs", {2}, 2, [](R r, int n, int sf) { return kvrsSubC_16s_Sfs((const Kvr16s*)r.src[0], Kvr16s(-1234), (Kvr16s*)r.dst, n, sf); }},
      {"SubCRev_16s_Sfs", {2}, 2, [](R r, int n, int sf) { return kvrsSubCRev_16s_Sfs((const Kvr16s*)r.src[0], Kvr16s(-1234), (Kvr16s*)r.dst, n, sf); }},
      {"Sub_32s_Sfs", {4, 4}, 4, [](R r, int n, int sf) { return kvrsSub_32s_Sfs((const Kvr32s*)r.src[0], (const Kvr32s*)r.src[1], (Kvr32s*)r.dst, n, sf); }},
      {"Sub_32s_ISfs", {4}, 4, [](R r, int n, int sf) { return kvrsSub_32s_ISfs((const Kvr32s*)r.src[0], (Kvr32s*)r.dst, n, sf); }},
      {"SubC_32s_Sfs", {4}, 4, [](R r, int n, int sf) { return kvrsSubC_32s_Sfs((const Kvr32s*)r.src[0], Kvr32s(-77777), (Kvr32s*)r.dst, n, sf); }},
      {"SubC_32s_ISfs", {}, 4, [](R r, int n, int sf) { return kvrsSubC_32s_ISfs(Kvr32s(-77777), (Kvr32s*)r.dst, n, sf); }},
      {"SubCRev_32s_Sfs", {4}, 4, [](R r, int n, int sf) { return kvrsSubCRev_32s_Sfs((const Kvr32s*)r.src[0], Kvr32s(-77777), (Kvr32s*)r.dst, n, sf); }},
      {"SubCRev_32s_ISfs", {}, 4, [](R r, int n, int sf) { return kvrsSubCRev_32s_ISfs(Kvr32s(-77777), (Kvr32s*)r.dst, n, sf); }},
      {"Sub_32sc_Sfs", {8, 8}, 8, [](R r, int n, int sf) { return kvrsSub_32sc_Sfs((const Kvr32sc*)r.src[0], (const Kvr32sc*)r.src[1], (Kvr32sc*)r.dst, n, sf); }},
      {"Sub_32sc_ISfs", {8}, 8, [](R r, int n, int sf) { return kvrsSub_32sc_ISfs((const Kvr32sc*)r.src[0], (Kvr32sc*)r.dst, n, sf); }},
      {"SubC_32sc_Sfs", {8}, 8, [](R r, int n, int sf) { return kvrsSubC_32sc_Sfs((const Kvr32sc*)r.src[0], Kvr32sc{-65537, 40000}, (Kvr32sc*)r.dst, n, sf); }},
      {"SubC_32sc_ISfs", {}, 8, [](R r, int n, int sf) { return kvrsSubC_32sc_ISfs(Kvr32sc{-65537, 40000}, (Kvr32sc*)r.dst, n, sf); }},
      {"SubCRev_32sc_Sfs", {8}, 8, [](R r, int n, int sf) { return kvrsSubCRev_32sc_Sfs((const Kvr32sc*)r.src[0], Kvr32sc{-65537, 40000}, (Kvr32sc*)r.dst, n, sf); }},
      {"SubCRev_32sc_ISfs", {}, 8, [](R r, int n, int sf) { return kvrsSubCRev_32sc_ISfs(Kvr32sc{-65537, 40000}, (Kvr32sc*)r.dst, n, sf); }},
      {"Sub_16s32f", {2, 2}, 4, [](R r, int n, int) { return kvrsSub_16s32f((const Kvr16s*)r.src[0], (const Kvr16s*)r.src[1], (Kvr32f*)r.dst, n); }},
      {"Sub_32fc", {8, 8}, 8, [](R r, int n, int) { return kvrsSub_32fc((const Kvr32fc*)r.src[0], (const Kvr32fc*)r.src[1], (Kvr32fc*)r.dst, n); }},
      {"Sub_32fc_I", {8}, 8, [](R r, int n, int) { return kvrsSub_32fc_I((const Kvr32fc*)r.src[0], (Kvr32fc*)r.dst, n); }},
      {"SubC_32fc", {8}, 8, [](R r, int n, int) { return kvrsSubC_32fc((const Kvr32fc*)r.src[0], Kvr32fc{1.5f, -0.25f}, (Kvr32fc*)r.dst, n); }},
      {"SubC_32fc_I", {}, 8, [](R r, int n, int) { return kvrsSubC_32fc_I(Kvr32fc{1.5f, -0.25f}, (Kvr32fc*)r.dst, n); }},
      {"SubCRev_32fc", {8}, 8, [](R r, int n, int) { return kvrsSubCRev_32fc((const Kvr32fc*)r.src[0], Kvr32fc{1.5f, -0.25f}, (Kvr32fc*)r.dst, n); }},
      {"SubCRev_32fc_I", {}, 8, [](R r, int n, int) { return kvrsSubCRev_32fc_I(Kvr32fc{1.5f, -0.25f}, (Kvr32fc*)r.dst, n); }},
      {"Sub_64fc", {16, 16}, 16, [](R r, int n, int) { return kvrsSub_64fc((const Kvr64fc*)r.src[0], (const Kvr64fc*)r.src[1], (Kvr64fc*)r.dst, n); }},
      {"Sub_64fc_I", {16}, 16, [](R r, int n, int) { return kvrsSub_64fc_I((const Kvr64fc*)r.src[0], (Kvr64fc*)r.dst, n); }},
      {"SubC_64fc", {16}, 16, [](R r, int n, int) { return kvrsSubC_64fc((const Kvr64fc*)r.src[0], Kvr64fc{-3.0, 1e-3}, (Kvr64fc*)r.dst, n); }},
      {"SubC_64fc_I", {}, 16, [](R r, int n, int) { return kvrsSubC_64fc_I(Kvr64fc{-3.0, 1e-3}, (Kvr64fc*)r.dst, n); }},
      {"SubCRev_64fc", {16}, 16, [](R r, int n, int) { return kvrsSubCRev_64fc((const Kvr64fc*)r.src[0], Kvr64fc{-3.0, 1e-3}, (Kvr64fc*)r.dst, n); }},
      {"SubCRev_64fc_I", {}, 16, [](R r, int n, int) { return kvrsSubCRev_64fc_I(Kvr64fc{-3.0, 1e-3}, (Kvr64fc*)r.dst, n); }},
  };
  // At -40 every nonzero integer difference saturates and at 40 every integer result is 0, while
  // -5, 0, 1 and 7 run the actual left shift, unscaled, halving and general right shift cases. The
  // floating rows get the same list but ignore it.
  kvrtest::same_bits_at_offsets(cases, {-40, -5, 0, 1, 7, 40});
}

}  // namespace
