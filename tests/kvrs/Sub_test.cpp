// tests/kvrs/Sub_test.cpp: the subtract row kernels and kvrsSub*/kvrsSubC*/kvrsSubCRev*.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

#include "kvrs.h"
#include "kvrs/addsub_kernels.h"
#include "support/fpu.h"
#include "support/guard.h"
#include "tests/kvrs/sfs_ref.h"

using namespace kvrtest;

namespace {

// ---- row kernels: every kernel, every sf it serves, every length and alignment ---------------
template <class E> using KC = KernCase<E>;
// The entries follow the same scheme as a table for addition, but the two-source kernels are given
// c.b before c.a: they take the subtrahend first and form a - b. In a sum a swapped pair would go
// unnoticed, here it changes the result, so keep that order when adding an entry. The largest
// difference is 255, which rounds to 1 as 255/256 but to 0 as 255/512, so the PosSfs range ends at
// 8. Negative differences clamp to 0 in an unsigned type: 3 - 5 gives 0 at any factor. At -8 and
// below a positive difference becomes 255.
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
// Besides the forms of the 8u table this one has the reversed kernels, which compute constant
// minus element. They use Op::Sub like the others, and only Shape::CVI tells the expected operand
// order: with constant 10 and element 3, SubC gives -7 and SubCRev gives 7. The reversed kernels
// listed are all in place, so c.d is both the subtrahend and the destination. Differences reach
// 65535 either way, which still rounds to 1 as 65535/65536 but to 0 when divided by 131072, so the
// positive range ends at 16.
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
// All entries work in place, with the constant on the right (VCI) or on the left (CVI). The two
// groups have identical argument lists, so a call paired with the wrong shape would still compile
// and show up only as wrong values. Each constant goes through kvr::word_of, as the kernels do not
// take it as a Kvr16sc. Each group covers factors -17 to 16 without a gap: Bound up to -16, NegSfs
// to -1, the plain kernel at 0, 1Sfs at 1 and PosSfs from 2.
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

// The loop has no knowledge of single kernels; operand order, operation and factors come from the
// entry. A kernel added to the library is therefore tested only once it is listed in kSub8u.
TEST(SubKernels, MatchTheRuleAtEveryLengthAndAlignment8u) {
  for (const auto& kc : kSub8u) sweep(kc);
}
// The reversed kernels run through the same loop as the others, since their operand order is part
// of the entry's shape and not of this test.
TEST(SubKernels, MatchTheRuleAtEveryLengthAndAlignment16s) {
  for (const auto& kc : kSub16s) sweep(kc);
}
// Kept apart from the 16s test because the tables hold different KernCase types, and so that a
// failure names the element type in the test name.
TEST(SubKernels, MatchTheRuleAtEveryLengthAndAlignment16sc) {
  // As in any sweep here the entry is passed by reference; the explicit 40 is given for complex
  // elements only, while the real types use the call without it.
  for (const auto& kc : kSub16sc) sweep(kc, 40);
}

}  // namespace
