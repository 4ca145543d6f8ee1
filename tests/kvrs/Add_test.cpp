// tests/kvrs/Add_test.cpp: the add row kernels and kvrsAdd*/kvrsAddC*.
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
// Each entry pairs a kernel call with its operand shape and the lowest and highest scale factor it
// is tested at; a result is scaled by 2 to the minus factor, then clamped. Together the ranges run
// without a gap from -9 to 9. Nine is the last useful one: the largest sum, 255 + 255 = 510, still
// rounds to 1 as 510/512, but 510/1024 is below a half. From -8 down any nonzero sum saturates, as
// 1 * 256 exceeds 255, so the Bound kernels take no factor. The AddC Bound pair takes no constant
// either, and only those entries carry the trailing true.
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
// The layout follows the 8u table with limits for signed 16-bit data. The widest sum is -32768 +
// -32768 = -65536, which is still -1 after division by 65536, so the PosSfs range ends at 16. At
// -16 a sum of 1 becomes 65536 and one of -1 becomes -65536, both outside the type, so the Bound
// kernels depend on the sign of the sum and on whether it is zero. Unlike the 8u pair, the AddC
// Bound kernels here do receive the constant, because it can turn the sign of a sum. The macro C
// is undefined after each table so that the next can bind it to another element type.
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
// Only constant forms are listed for complex data; there is no entry with two source vectors. The
// kernels do not take the constant as a Kvr16sc, so each call converts it with kvr::word_of first,
// and a new entry has to do the same. The ranges are those of the 16s table, since real and
// imaginary parts are added and scaled separately as 16-bit values. The _I entries pass no source
// row, so c.d has to hold the first operand before the call.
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

// A kernel is covered as soon as it has an entry in the table, since the loop takes its shape,
// operation and factor range from there. An entry with too narrow a range would pass while leaving
// factors untested.
TEST(AddKernels, MatchTheRuleAtEveryLengthAndAlignment8u) {
  for (const auto& kc : kAdd8u) sweep(kc);
}
// The element types need separate tests because KernCase is a template on the element, so the
// three tables have unrelated types and cannot share one loop.
TEST(AddKernels, MatchTheRuleAtEveryLengthAndAlignment16s) {
  for (const auto& kc : kAdd16s) sweep(kc);
}
TEST(AddKernels, MatchTheRuleAtEveryLengthAndAlignment16sc) {
  // The complex sweep passes an explicit 40, while the 8u and 16s sweeps leave that argument out.
  for (const auto& kc : kAdd16sc) sweep(kc, 40);
}

}  // namespace
