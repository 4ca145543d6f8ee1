// kvrs/Sub.cpp: kvrsSub*, kvrsSubC*, kvrsSubCRev*: the saturating subtract kernels and the vector
// subtraction family.
#include "kvrs_arith.h"
#include "kvrs_core.h"
#include "kvrs/addsub_kernels.h"
#include "kvrs/check.h"
#include "kvrs/sfs.h"
#include "kvrs/x87.h"

namespace kvr {
namespace {
using V = sfs::Variant;
// Wrapping a pointer does not decide its role. In a subtraction the position of the operand in the
// call does, so the order of vec and bcast matters throughout these kernels.
template <class E> inline sfs::Vec<E> vec(const E* p) { return sfs::Vec<E>{p}; }
}  // namespace

// ---- kernels: one row of each type, form and variant --------------------------------------
void ownsSubC_8u(const Kvr8u* pSrc, Kvr8u val, Kvr8u* pDst, int len) {
  // The source is the first operand and the constant the second, giving source minus constant.
  // Saturation turns 10 - 30 into 0 instead of the wrapped 236.
  sfs::run<Arith<Kvr8u, Kind::Sub, V::Plain>>(vec(pSrc), sfs::bcast(val), pDst, len, 0);
}
// The constant comes first in the signature but second in the operation: the array is still what
// is subtracted from.
void ownsSubC_8u_I(Kvr8u val, Kvr8u* pSrcDst, int len) {
  sfs::run<Arith<Kvr8u, Kind::Sub, V::Plain>>(vec(pSrcDst), sfs::bcast(val), pSrcDst, len, 0);
}
// Half is selected by type alone, so the shift slot receives a plain 0.
void ownsSubC_8u_1Sfs(const Kvr8u* pSrc, Kvr8u val, Kvr8u* pDst, int len) {
  sfs::run<Arith<Kvr8u, Kind::Sub, V::Half>>(vec(pSrc), sfs::bcast(val), pDst, len, 0);
}
void ownsSubC_8u_I_1Sfs(Kvr8u val, Kvr8u* pSrcDst, int len) {
  sfs::run<Arith<Kvr8u, Kind::Sub, V::Half>>(vec(pSrcDst), sfs::bcast(val), pSrcDst, len, 0);
}
// The count is passed on unchecked, and it concerns the difference, not the two inputs.
void ownsSubC_8u_PosSfs(const Kvr8u* pSrc, Kvr8u val, Kvr8u* pDst, int len, int sf) {
  sfs::run<Arith<Kvr8u, Kind::Sub, V::Pos>>(vec(pSrc), sfs::bcast(val), pDst, len, sf);
}
void ownsSubC_8u_I_PosSfs(Kvr8u val, Kvr8u* pSrcDst, int len, int sf) {
  sfs::run<Arith<Kvr8u, Kind::Sub, V::Pos>>(vec(pSrcDst), sfs::bcast(val), pSrcDst, len, sf);
}
// The Neg type, not the sign of n, separates this kernel from the Pos one, which takes its count
// in the same position.
void ownsSubC_8u_NegSfs(const Kvr8u* pSrc, Kvr8u val, Kvr8u* pDst, int len, int n) {
  sfs::run<Arith<Kvr8u, Kind::Sub, V::Neg>>(vec(pSrc), sfs::bcast(val), pDst, len, n);
}
void ownsSubC_8u_I_NegSfs(Kvr8u val, Kvr8u* pSrcDst, int len, int n) {
  sfs::run<Arith<Kvr8u, Kind::Sub, V::Neg>>(vec(pSrcDst), sfs::bcast(val), pSrcDst, len, n);
}
// The constant is needed here, unlike in the 8u add kernel of this variant, because a difference
// of unsigned bytes can have either sign: 9 - 5 is 4 and 5 - 9 is -4.
void ownsSubC_8u_Bound(const Kvr8u* pSrc, Kvr8u val, Kvr8u* pDst, int len) {
  sfs::run<Arith<Kvr8u, Kind::Sub, V::Bound>>(vec(pSrc), sfs::bcast(val), pDst, len, 0);
}
void ownsSubC_8u_I_Bound(Kvr8u val, Kvr8u* pSrcDst, int len) {
  sfs::run<Arith<Kvr8u, Kind::Sub, V::Bound>>(vec(pSrcDst), sfs::bcast(val), pSrcDst, len, 0);
}
// The second source is passed first, so the result is pSrc2 minus pSrc1. With 3 in pSrc1 and 10 in
// pSrc2 the kernel gives 7; keeping the signature order in the call would clamp to 0.
void ownsSub_8u(const Kvr8u* pSrc1, const Kvr8u* pSrc2, Kvr8u* pDst, int len) {
  sfs::run<Arith<Kvr8u, Kind::Sub, V::Plain>>(vec(pSrc2), vec(pSrc1), pDst, len, 0);
}
// The array being updated is the first operand although it is the later parameter: an element of
// 10 with 3 in pSrc becomes 7.
void ownsSub_8u_I(const Kvr8u* pSrc, Kvr8u* pSrcDst, int len) {
  sfs::run<Arith<Kvr8u, Kind::Sub, V::Plain>>(vec(pSrcDst), vec(pSrc), pSrcDst, len, 0);
}
void ownsSub_8u_1Sfs(const Kvr8u* pSrc1, const Kvr8u* pSrc2, Kvr8u* pDst, int len) {
  sfs::run<Arith<Kvr8u, Kind::Sub, V::Half>>(vec(pSrc2), vec(pSrc1), pDst, len, 0);
}
void ownsSub_8u_I_1Sfs(const Kvr8u* pSrc, Kvr8u* pSrcDst, int len) {
  sfs::run<Arith<Kvr8u, Kind::Sub, V::Half>>(vec(pSrcDst), vec(pSrc), pSrcDst, len, 0);
}
// The swapped order has to be the same in every variant, or changing the scale would also flip the
// sign of the difference.
void ownsSub_8u_PosSfs(const Kvr8u* pSrc1, const Kvr8u* pSrc2, Kvr8u* pDst, int len, int sf) {
  sfs::run<Arith<Kvr8u, Kind::Sub, V::Pos>>(vec(pSrc2), vec(pSrc1), pDst, len, sf);
}
void ownsSub_8u_I_PosSfs(const Kvr8u* pSrc, Kvr8u* pSrcDst, int len, int sf) {
  sfs::run<Arith<Kvr8u, Kind::Sub, V::Pos>>(vec(pSrcDst), vec(pSrc), pSrcDst, len, sf);
}
void ownsSub_8u_NegSfs(const Kvr8u* pSrc1, const Kvr8u* pSrc2, Kvr8u* pDst, int len, int n) {
  sfs::run<Arith<Kvr8u, Kind::Sub, V::Neg>>(vec(pSrc2), vec(pSrc1), pDst, len, n);
}
void ownsSub_8u_I_NegSfs(const Kvr8u* pSrc, Kvr8u* pSrcDst, int len, int n) {
  sfs::run<Arith<Kvr8u, Kind::Sub, V::Neg>>(vec(pSrcDst), vec(pSrc), pSrcDst, len, n);
}
// The order still matters without any scaling, since exchanging the sources negates the
// difference.
void ownsSub_8u_Bound(const Kvr8u* pSrc1, const Kvr8u* pSrc2, Kvr8u* pDst, int len) {
  sfs::run<Arith<Kvr8u, Kind::Sub, V::Bound>>(vec(pSrc2), vec(pSrc1), pDst, len, 0);
}
void ownsSub_8u_I_Bound(const Kvr8u* pSrc, Kvr8u* pSrcDst, int len) {
  sfs::run<Arith<Kvr8u, Kind::Sub, V::Bound>>(vec(pSrcDst), vec(pSrc), pSrcDst, len, 0);
}
// Subtraction is its own kernel, not an add of the negated constant: val -32768 has no 16-bit
// negation. At the low end, -30000 - 10000 saturates to -32768.
void ownsSubC_16s(const Kvr16s* pSrc, Kvr16s val, Kvr16s* pDst, int len) {
  sfs::run<Arith<Kvr16s, Kind::Sub, V::Plain>>(vec(pSrc), sfs::bcast(val), pDst, len, 0);
}
void ownsSubC_16s_I(Kvr16s val, Kvr16s* pSrcDst, int len) {
  sfs::run<Arith<Kvr16s, Kind::Sub, V::Plain>>(vec(pSrcDst), sfs::bcast(val), pSrcDst, len, 0);
}
void ownsSubC_16s_1Sfs(const Kvr16s* pSrc, Kvr16s val, Kvr16s* pDst, int len) {
  sfs::run<Arith<Kvr16s, Kind::Sub, V::Half>>(vec(pSrc), sfs::bcast(val), pDst, len, 0);
}
void ownsSubC_16s_I_1Sfs(Kvr16s val, Kvr16s* pSrcDst, int len) {
  sfs::run<Arith<Kvr16s, Kind::Sub, V::Half>>(vec(pSrcDst), sfs::bcast(val), pSrcDst, len, 0);
}
void ownsSubC_16s_PosSfs(const Kvr16s* pSrc, Kvr16s val, Kvr16s* pDst, int len, int sf) {
  sfs::run<Arith<Kvr16s, Kind::Sub, V::Pos>>(vec(pSrc), sfs::bcast(val), pDst, len, sf);
}
// Each element is replaced by its scaled difference, so running the kernel twice subtracts and
// scales twice.
void ownsSubC_16s_I_PosSfs(Kvr16s val, Kvr16s* pSrcDst, int len, int sf) {
  sfs::run<Arith<Kvr16s, Kind::Sub, V::Pos>>(vec(pSrcDst), sfs::bcast(val), pSrcDst, len, sf);
}
void ownsSubC_16s_NegSfs(const Kvr16s* pSrc, Kvr16s val, Kvr16s* pDst, int len, int n) {
  sfs::run<Arith<Kvr16s, Kind::Sub, V::Neg>>(vec(pSrc), sfs::bcast(val), pDst, len, n);
}
void ownsSubC_16s_I_NegSfs(Kvr16s val, Kvr16s* pSrcDst, int len, int n) {
  sfs::run<Arith<Kvr16s, Kind::Sub, V::Neg>>(vec(pSrcDst), sfs::bcast(val), pSrcDst, len, n);
}
// Both operands reach the Bound variant, as in the 8u constant kernel; the shift slot is 0 because
// the signature has no count.
void ownsSubC_16s_Bound(const Kvr16s* pSrc, Kvr16s val, Kvr16s* pDst, int len) {
  sfs::run<Arith<Kvr16s, Kind::Sub, V::Bound>>(vec(pSrc), sfs::bcast(val), pDst, len, 0);
}
void ownsSubC_16s_I_Bound(Kvr16s val, Kvr16s* pSrcDst, int len) {
  sfs::run<Arith<Kvr16s, Kind::Sub, V::Bound>>(vec(pSrcDst), sfs::bcast(val), pSrcDst, len, 0);
}
// The constant now takes the first position, so this computes constant minus element. With val 100
// and an element of 30 the result is 70, where the ordinary constant kernel gives -70.
void ownsSubCRev_16s_I(Kvr16s val, Kvr16s* pSrcDst, int len) {
  sfs::run<Arith<Kvr16s, Kind::Sub, V::Plain>>(sfs::bcast(val), vec(pSrcDst), pSrcDst, len, 0);
}
void ownsSubCRev_16s_I_1Sfs(Kvr16s val, Kvr16s* pSrcDst, int len) {
  sfs::run<Arith<Kvr16s, Kind::Sub, V::Half>>(sfs::bcast(val), vec(pSrcDst), pSrcDst, len, 0);
}
// Only the operand order differs from the ordinary in-place Pos kernel; the count is handed over
// in the same way.
void ownsSubCRev_16s_I_PosSfs(Kvr16s val, Kvr16s* pSrcDst, int len, int sf) {
  sfs::run<Arith<Kvr16s, Kind::Sub, V::Pos>>(sfs::bcast(val), vec(pSrcDst), pSrcDst, len, sf);
}
void ownsSubCRev_16s_I_NegSfs(Kvr16s val, Kvr16s* pSrcDst, int len, int n) {
  sfs::run<Arith<Kvr16s, Kind::Sub, V::Neg>>(sfs::bcast(val), vec(pSrcDst), pSrcDst, len, n);
}
// Reversal matters here too: for val 5 and an element of 9 the difference is -4, not 4.
void ownsSubCRev_16s_I_Bound(Kvr16s val, Kvr16s* pSrcDst, int len) {
  sfs::run<Arith<Kvr16s, Kind::Sub, V::Bound>>(sfs::bcast(val), vec(pSrcDst), pSrcDst, len, 0);
}
// As with bytes, the later source is the one subtracted from: pSrc1 holding 500 and pSrc2 holding
// 200 give -300.
void ownsSub_16s(const Kvr16s* pSrc1, const Kvr16s* pSrc2, Kvr16s* pDst, int len) {
  sfs::run<Arith<Kvr16s, Kind::Sub, V::Plain>>(vec(pSrc2), vec(pSrc1), pDst, len, 0);
}
void ownsSub_16s_I(const Kvr16s* pSrc, Kvr16s* pSrcDst, int len) {
  sfs::run<Arith<Kvr16s, Kind::Sub, V::Plain>>(vec(pSrcDst), vec(pSrc), pSrcDst, len, 0);
}
void ownsSub_16s_1Sfs(const Kvr16s* pSrc1, const Kvr16s* pSrc2, Kvr16s* pDst, int len) {
  sfs::run<Arith<Kvr16s, Kind::Sub, V::Half>>(vec(pSrc2), vec(pSrc1), pDst, len, 0);
}
// pSrc is only read, while pSrcDst supplies the first operand and takes the result.
void ownsSub_16s_I_1Sfs(const Kvr16s* pSrc, Kvr16s* pSrcDst, int len) {
  sfs::run<Arith<Kvr16s, Kind::Sub, V::Half>>(vec(pSrcDst), vec(pSrc), pSrcDst, len, 0);
}
void ownsSub_16s_PosSfs(const Kvr16s* pSrc1, const Kvr16s* pSrc2, Kvr16s* pDst, int len, int sf) {
  sfs::run<Arith<Kvr16s, Kind::Sub, V::Pos>>(vec(pSrc2), vec(pSrc1), pDst, len, sf);
}
void ownsSub_16s_I_PosSfs(const Kvr16s* pSrc, Kvr16s* pSrcDst, int len, int sf) {
  sfs::run<Arith<Kvr16s, Kind::Sub, V::Pos>>(vec(pSrcDst), vec(pSrc), pSrcDst, len, sf);
}
// The count n follows the difference pSrc2 minus pSrc1, so the operand order must agree with the
// unscaled kernel.
void ownsSub_16s_NegSfs(const Kvr16s* pSrc1, const Kvr16s* pSrc2, Kvr16s* pDst, int len, int n) {
  sfs::run<Arith<Kvr16s, Kind::Sub, V::Neg>>(vec(pSrc2), vec(pSrc1), pDst, len, n);
}
void ownsSub_16s_I_NegSfs(const Kvr16s* pSrc, Kvr16s* pSrcDst, int len, int n) {
  sfs::run<Arith<Kvr16s, Kind::Sub, V::Neg>>(vec(pSrcDst), vec(pSrc), pSrcDst, len, n);
}
void ownsSub_16s_Bound(const Kvr16s* pSrc1, const Kvr16s* pSrc2, Kvr16s* pDst, int len) {
  sfs::run<Arith<Kvr16s, Kind::Sub, V::Bound>>(vec(pSrc2), vec(pSrc1), pDst, len, 0);
}
// Here the array's old values are the first operand, so it must hold valid data on entry and is
// not just an output.
void ownsSub_16s_I_Bound(const Kvr16s* pSrc, Kvr16s* pSrcDst, int len) {
  sfs::run<Arith<Kvr16s, Kind::Sub, V::Bound>>(vec(pSrcDst), vec(pSrc), pSrcDst, len, 0);
}
// The packed 32-bit constant is turned into a complex element by elem_of before it is broadcast,
// so both operands have the type named in Arith. The loop then runs over len complex elements.
void ownsSubC_16sc_I(uint32_t val, Kvr16sc* pSrcDst, int len) {
  sfs::run<Arith<Kvr16sc, Kind::Sub, V::Plain>>(vec(pSrcDst), sfs::bcast(elem_of(val)), pSrcDst, len, 0);
}
void ownsSubC_16sc_I_1Sfs(uint32_t val, Kvr16sc* pSrcDst, int len) {
  sfs::run<Arith<Kvr16sc, Kind::Sub, V::Half>>(vec(pSrcDst), sfs::bcast(elem_of(val)), pSrcDst, len, 0);
}
void ownsSubC_16sc_I_PosSfs(uint32_t val, Kvr16sc* pSrcDst, int len, int sf) {
  sfs::run<Arith<Kvr16sc, Kind::Sub, V::Pos>>(vec(pSrcDst), sfs::bcast(elem_of(val)), pSrcDst, len, sf);
}
// One count serves the entire complex element; the signature offers no separate scale for its
// parts.
void ownsSubC_16sc_I_NegSfs(uint32_t val, Kvr16sc* pSrcDst, int len, int n) {
  sfs::run<Arith<Kvr16sc, Kind::Sub, V::Neg>>(vec(pSrcDst), sfs::bcast(elem_of(val)), pSrcDst, len, n);
}
void ownsSubC_16sc_I_Bound(uint32_t val, Kvr16sc* pSrcDst, int len) {
  sfs::run<Arith<Kvr16sc, Kind::Sub, V::Bound>>(vec(pSrcDst), sfs::bcast(elem_of(val)), pSrcDst, len, 0);
}
// This swaps the operands of the ordinary complex kernel, so the unpacked constant is what each
// element is subtracted from. Applied twice with the same constant it restores the array, provided
// no result saturated.
void ownsSubCRev_16sc_I(uint32_t val, Kvr16sc* pSrcDst, int len) {
  sfs::run<Arith<Kvr16sc, Kind::Sub, V::Plain>>(sfs::bcast(elem_of(val)), vec(pSrcDst), pSrcDst, len, 0);
}
void ownsSubCRev_16sc_I_1Sfs(uint32_t val, Kvr16sc* pSrcDst, int len) {
  sfs::run<Arith<Kvr16sc, Kind::Sub, V::Half>>(sfs::bcast(elem_of(val)), vec(pSrcDst), pSrcDst, len, 0);
}
// Restoring the array by a second call does not hold in general once a count is involved, because
// each call scales its result.
void ownsSubCRev_16sc_I_PosSfs(uint32_t val, Kvr16sc* pSrcDst, int len, int sf) {
  sfs::run<Arith<Kvr16sc, Kind::Sub, V::Pos>>(sfs::bcast(elem_of(val)), vec(pSrcDst), pSrcDst, len, sf);
}
void ownsSubCRev_16sc_I_NegSfs(uint32_t val, Kvr16sc* pSrcDst, int len, int n) {
  sfs::run<Arith<Kvr16sc, Kind::Sub, V::Neg>>(sfs::bcast(elem_of(val)), vec(pSrcDst), pSrcDst, len, n);
}
// The constant stays the first operand, so the sign of the difference agrees with the other
// reversed kernels.
void ownsSubCRev_16sc_I_Bound(uint32_t val, Kvr16sc* pSrcDst, int len) {
  sfs::run<Arith<Kvr16sc, Kind::Sub, V::Bound>>(sfs::bcast(elem_of(val)), vec(pSrcDst), pSrcDst, len, 0);
}

}  // namespace kvr
