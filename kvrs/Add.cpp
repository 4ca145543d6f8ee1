// kvrs/Add.cpp: kvrsAdd*, kvrsAddC*: the saturating add kernels and the vector addition family.
#include "kvrs_arith.h"
#include "kvrs_core.h"
#include "kvrs/addsub_kernels.h"
#include "kvrs/check.h"
#include "kvrs/sfs.h"
#include "kvrs/x87.h"

namespace kvr {
namespace {
using V = sfs::Variant;
// The wrapper marks a pointer as a per-element operand, as bcast marks a single value, so one run
// template serves both vector and constant kernels. No length travels with it: each source must
// hold the len elements passed separately.
template <class E> inline sfs::Vec<E> vec(const E* p) { return sfs::Vec<E>{p}; }
}  // namespace

// ---- kernels: one row of each type, form and variant --------------------------------------
void ownsAddC_8u(const Kvr8u* pSrc, Kvr8u val, Kvr8u* pDst, int len) {
  // Element type, operation and variant are template arguments, so each kernel is fixed at compile
  // time. The final argument is the shift slot, filled with 0 because this form has no shift.
  // Saturation makes 200 + 100 give 255 instead of wrapping to 44.
  sfs::run<Arith<Kvr8u, Kind::Add, V::Plain>>(vec(pSrc), sfs::bcast(val), pDst, len, 0);
}
// The same array is operand and destination, so any change to the shared loop must read an element
// before storing over it.
void ownsAddC_8u_I(Kvr8u val, Kvr8u* pSrcDst, int len) {
  sfs::run<Arith<Kvr8u, Kind::Add, V::Plain>>(vec(pSrcDst), sfs::bcast(val), pSrcDst, len, 0);
}
// The Half variant carries its scaling in the type, so there is no count in the signature and the
// shift slot gets 0.
void ownsAddC_8u_1Sfs(const Kvr8u* pSrc, Kvr8u val, Kvr8u* pDst, int len) {
  sfs::run<Arith<Kvr8u, Kind::Add, V::Half>>(vec(pSrc), sfs::bcast(val), pDst, len, 0);
}
void ownsAddC_8u_I_1Sfs(Kvr8u val, Kvr8u* pSrcDst, int len) {
  sfs::run<Arith<Kvr8u, Kind::Add, V::Half>>(vec(pSrcDst), sfs::bcast(val), pSrcDst, len, 0);
}
// The count is forwarded as given, with no range test here, so the caller must supply one that the
// Pos variant accepts.
void ownsAddC_8u_PosSfs(const Kvr8u* pSrc, Kvr8u val, Kvr8u* pDst, int len, int sf) {
  sfs::run<Arith<Kvr8u, Kind::Add, V::Pos>>(vec(pSrc), sfs::bcast(val), pDst, len, sf);
}
void ownsAddC_8u_I_PosSfs(Kvr8u val, Kvr8u* pSrcDst, int len, int sf) {
  sfs::run<Arith<Kvr8u, Kind::Add, V::Pos>>(vec(pSrcDst), sfs::bcast(val), pSrcDst, len, sf);
}
// The count n takes the same slot as sf in the Pos kernels. Only the variant in the type tells the
// two apart, so the caller has to choose the right kernel; the number alone does not.
void ownsAddC_8u_NegSfs(const Kvr8u* pSrc, Kvr8u val, Kvr8u* pDst, int len, int n) {
  sfs::run<Arith<Kvr8u, Kind::Add, V::Neg>>(vec(pSrc), sfs::bcast(val), pDst, len, n);
}
void ownsAddC_8u_I_NegSfs(Kvr8u val, Kvr8u* pSrcDst, int len, int n) {
  sfs::run<Arith<Kvr8u, Kind::Add, V::Neg>>(vec(pSrcDst), sfs::bcast(val), pSrcDst, len, n);
}
// There is no val parameter: the second operand is a constant 0, so the result cannot depend on
// the caller's constant. The cast keeps that 0 the same element type as the source.
void ownsAddC_8u_Bound(const Kvr8u* pSrc, Kvr8u* pDst, int len) {
  sfs::run<Arith<Kvr8u, Kind::Add, V::Bound>>(vec(pSrc), sfs::bcast(Kvr8u(0)), pDst, len, 0);
}
void ownsAddC_8u_I_Bound(Kvr8u* pSrcDst, int len) {
  sfs::run<Arith<Kvr8u, Kind::Add, V::Bound>>(vec(pSrcDst), sfs::bcast(Kvr8u(0)), pSrcDst, len, 0);
}
// Both operands advance with the destination, so element i depends only on pSrc1[i] and pSrc2[i].
void ownsAdd_8u(const Kvr8u* pSrc1, const Kvr8u* pSrc2, Kvr8u* pDst, int len) {
  sfs::run<Arith<Kvr8u, Kind::Add, V::Plain>>(vec(pSrc1), vec(pSrc2), pDst, len, 0);
}
// The destination array is the second operand here. For a sum the order is immaterial, 7 + 5 or 5
// + 7, which does not carry over to the subtract kernels.
void ownsAdd_8u_I(const Kvr8u* pSrc, Kvr8u* pSrcDst, int len) {
  sfs::run<Arith<Kvr8u, Kind::Add, V::Plain>>(vec(pSrc), vec(pSrcDst), pSrcDst, len, 0);
}
void ownsAdd_8u_1Sfs(const Kvr8u* pSrc1, const Kvr8u* pSrc2, Kvr8u* pDst, int len) {
  sfs::run<Arith<Kvr8u, Kind::Add, V::Half>>(vec(pSrc1), vec(pSrc2), pDst, len, 0);
}
void ownsAdd_8u_I_1Sfs(const Kvr8u* pSrc, Kvr8u* pSrcDst, int len) {
  sfs::run<Arith<Kvr8u, Kind::Add, V::Half>>(vec(pSrc), vec(pSrcDst), pSrcDst, len, 0);
}
void ownsAdd_8u_PosSfs(const Kvr8u* pSrc1, const Kvr8u* pSrc2, Kvr8u* pDst, int len, int sf) {
  sfs::run<Arith<Kvr8u, Kind::Add, V::Pos>>(vec(pSrc1), vec(pSrc2), pDst, len, sf);
}
void ownsAdd_8u_I_PosSfs(const Kvr8u* pSrc, Kvr8u* pSrcDst, int len, int sf) {
  sfs::run<Arith<Kvr8u, Kind::Add, V::Pos>>(vec(pSrc), vec(pSrcDst), pSrcDst, len, sf);
}
// Both sources share the one count n; there is no separate scale for each operand.
void ownsAdd_8u_NegSfs(const Kvr8u* pSrc1, const Kvr8u* pSrc2, Kvr8u* pDst, int len, int n) {
  sfs::run<Arith<Kvr8u, Kind::Add, V::Neg>>(vec(pSrc1), vec(pSrc2), pDst, len, n);
}
void ownsAdd_8u_I_NegSfs(const Kvr8u* pSrc, Kvr8u* pSrcDst, int len, int n) {
  sfs::run<Arith<Kvr8u, Kind::Add, V::Neg>>(vec(pSrc), vec(pSrcDst), pSrcDst, len, n);
}
// Unlike the 8u constant form of this variant, both real operands are passed on.
void ownsAdd_8u_Bound(const Kvr8u* pSrc1, const Kvr8u* pSrc2, Kvr8u* pDst, int len) {
  sfs::run<Arith<Kvr8u, Kind::Add, V::Bound>>(vec(pSrc1), vec(pSrc2), pDst, len, 0);
}
void ownsAdd_8u_I_Bound(const Kvr8u* pSrc, Kvr8u* pSrcDst, int len) {
  sfs::run<Arith<Kvr8u, Kind::Add, V::Bound>>(vec(pSrc), vec(pSrcDst), pSrcDst, len, 0);
}
// Signed sums can leave the range at either end: 30000 + 10000 saturates to 32767, and -30000 +
// -10000 to -32768.
void ownsAddC_16s(const Kvr16s* pSrc, Kvr16s val, Kvr16s* pDst, int len) {
  sfs::run<Arith<Kvr16s, Kind::Add, V::Plain>>(vec(pSrc), sfs::bcast(val), pDst, len, 0);
}
void ownsAddC_16s_I(Kvr16s val, Kvr16s* pSrcDst, int len) {
  sfs::run<Arith<Kvr16s, Kind::Add, V::Plain>>(vec(pSrcDst), sfs::bcast(val), pSrcDst, len, 0);
}
void ownsAddC_16s_1Sfs(const Kvr16s* pSrc, Kvr16s val, Kvr16s* pDst, int len) {
  sfs::run<Arith<Kvr16s, Kind::Add, V::Half>>(vec(pSrc), sfs::bcast(val), pDst, len, 0);
}
// Variant and operand form are independent choices: this differs from the plain in-place kernel
// only in its Half argument.
void ownsAddC_16s_I_1Sfs(Kvr16s val, Kvr16s* pSrcDst, int len) {
  sfs::run<Arith<Kvr16s, Kind::Add, V::Half>>(vec(pSrcDst), sfs::bcast(val), pSrcDst, len, 0);
}
void ownsAddC_16s_PosSfs(const Kvr16s* pSrc, Kvr16s val, Kvr16s* pDst, int len, int sf) {
  sfs::run<Arith<Kvr16s, Kind::Add, V::Pos>>(vec(pSrc), sfs::bcast(val), pDst, len, sf);
}
void ownsAddC_16s_I_PosSfs(Kvr16s val, Kvr16s* pSrcDst, int len, int sf) {
  sfs::run<Arith<Kvr16s, Kind::Add, V::Pos>>(vec(pSrcDst), sfs::bcast(val), pSrcDst, len, sf);
}
void ownsAddC_16s_NegSfs(const Kvr16s* pSrc, Kvr16s val, Kvr16s* pDst, int len, int n) {
  sfs::run<Arith<Kvr16s, Kind::Add, V::Neg>>(vec(pSrc), sfs::bcast(val), pDst, len, n);
}
void ownsAddC_16s_I_NegSfs(Kvr16s val, Kvr16s* pSrcDst, int len, int n) {
  sfs::run<Arith<Kvr16s, Kind::Add, V::Neg>>(vec(pSrcDst), sfs::bcast(val), pSrcDst, len, n);
}
// Here val is passed through, unlike in the 8u constant form. A signed sum can fall on either side
// of zero, as 100 + -300 = -200 shows, so the constant matters.
void ownsAddC_16s_Bound(const Kvr16s* pSrc, Kvr16s val, Kvr16s* pDst, int len) {
  sfs::run<Arith<Kvr16s, Kind::Add, V::Bound>>(vec(pSrc), sfs::bcast(val), pDst, len, 0);
}
void ownsAddC_16s_I_Bound(Kvr16s val, Kvr16s* pSrcDst, int len) {
  sfs::run<Arith<Kvr16s, Kind::Add, V::Bound>>(vec(pSrcDst), sfs::bcast(val), pSrcDst, len, 0);
}
void ownsAdd_16s(const Kvr16s* pSrc1, const Kvr16s* pSrc2, Kvr16s* pDst, int len) {
  sfs::run<Arith<Kvr16s, Kind::Add, V::Plain>>(vec(pSrc1), vec(pSrc2), pDst, len, 0);
}
void ownsAdd_16s_I(const Kvr16s* pSrc, Kvr16s* pSrcDst, int len) {
  sfs::run<Arith<Kvr16s, Kind::Add, V::Plain>>(vec(pSrc), vec(pSrcDst), pSrcDst, len, 0);
}
void ownsAdd_16s_1Sfs(const Kvr16s* pSrc1, const Kvr16s* pSrc2, Kvr16s* pDst, int len) {
  sfs::run<Arith<Kvr16s, Kind::Add, V::Half>>(vec(pSrc1), vec(pSrc2), pDst, len, 0);
}
void ownsAdd_16s_I_1Sfs(const Kvr16s* pSrc, Kvr16s* pSrcDst, int len) {
  sfs::run<Arith<Kvr16s, Kind::Add, V::Half>>(vec(pSrc), vec(pSrcDst), pSrcDst, len, 0);
}
void ownsAdd_16s_PosSfs(const Kvr16s* pSrc1, const Kvr16s* pSrc2, Kvr16s* pDst, int len, int sf) {
  sfs::run<Arith<Kvr16s, Kind::Add, V::Pos>>(vec(pSrc1), vec(pSrc2), pDst, len, sf);
}
// The count applies to the whole sum, so pSrcDst receives the scaled result and its unscaled
// values are lost.
void ownsAdd_16s_I_PosSfs(const Kvr16s* pSrc, Kvr16s* pSrcDst, int len, int sf) {
  sfs::run<Arith<Kvr16s, Kind::Add, V::Pos>>(vec(pSrc), vec(pSrcDst), pSrcDst, len, sf);
}
void ownsAdd_16s_NegSfs(const Kvr16s* pSrc1, const Kvr16s* pSrc2, Kvr16s* pDst, int len, int n) {
  sfs::run<Arith<Kvr16s, Kind::Add, V::Neg>>(vec(pSrc1), vec(pSrc2), pDst, len, n);
}
void ownsAdd_16s_I_NegSfs(const Kvr16s* pSrc, Kvr16s* pSrcDst, int len, int n) {
  sfs::run<Arith<Kvr16s, Kind::Add, V::Neg>>(vec(pSrc), vec(pSrcDst), pSrcDst, len, n);
}
void ownsAdd_16s_Bound(const Kvr16s* pSrc1, const Kvr16s* pSrc2, Kvr16s* pDst, int len) {
  sfs::run<Arith<Kvr16s, Kind::Add, V::Bound>>(vec(pSrc1), vec(pSrc2), pDst, len, 0);
}
void ownsAdd_16s_I_Bound(const Kvr16s* pSrc, Kvr16s* pSrcDst, int len) {
  sfs::run<Arith<Kvr16s, Kind::Add, V::Bound>>(vec(pSrc), vec(pSrcDst), pSrcDst, len, 0);
}
// The complex constant arrives as one 32-bit word, and elem_of turns it into the Kvr16sc element
// that bcast needs to match the source type. Passing the raw integer would give operands of
// different types. len counts complex elements, not their 16-bit parts.
void ownsAddC_16sc(const Kvr16sc* pSrc, uint32_t val, Kvr16sc* pDst, int len) {
  sfs::run<Arith<Kvr16sc, Kind::Add, V::Plain>>(vec(pSrc), sfs::bcast(elem_of(val)), pDst, len, 0);
}
void ownsAddC_16sc_I(uint32_t val, Kvr16sc* pSrcDst, int len) {
  sfs::run<Arith<Kvr16sc, Kind::Add, V::Plain>>(vec(pSrcDst), sfs::bcast(elem_of(val)), pSrcDst, len, 0);
}
void ownsAddC_16sc_1Sfs(const Kvr16sc* pSrc, uint32_t val, Kvr16sc* pDst, int len) {
  sfs::run<Arith<Kvr16sc, Kind::Add, V::Half>>(vec(pSrc), sfs::bcast(elem_of(val)), pDst, len, 0);
}
void ownsAddC_16sc_I_1Sfs(uint32_t val, Kvr16sc* pSrcDst, int len) {
  sfs::run<Arith<Kvr16sc, Kind::Add, V::Half>>(vec(pSrcDst), sfs::bcast(elem_of(val)), pSrcDst, len, 0);
}
void ownsAddC_16sc_PosSfs(const Kvr16sc* pSrc, uint32_t val, Kvr16sc* pDst, int len, int sf) {
  sfs::run<Arith<Kvr16sc, Kind::Add, V::Pos>>(vec(pSrc), sfs::bcast(elem_of(val)), pDst, len, sf);
}
// The constant is unpacked once, before the loop starts, and the count sf applies to the complex
// element type as it does to the real ones.
void ownsAddC_16sc_I_PosSfs(uint32_t val, Kvr16sc* pSrcDst, int len, int sf) {
  sfs::run<Arith<Kvr16sc, Kind::Add, V::Pos>>(vec(pSrcDst), sfs::bcast(elem_of(val)), pSrcDst, len, sf);
}
void ownsAddC_16sc_NegSfs(const Kvr16sc* pSrc, uint32_t val, Kvr16sc* pDst, int len, int n) {
  sfs::run<Arith<Kvr16sc, Kind::Add, V::Neg>>(vec(pSrc), sfs::bcast(elem_of(val)), pDst, len, n);
}
void ownsAddC_16sc_I_NegSfs(uint32_t val, Kvr16sc* pSrcDst, int len, int n) {
  sfs::run<Arith<Kvr16sc, Kind::Add, V::Neg>>(vec(pSrcDst), sfs::bcast(elem_of(val)), pSrcDst, len, n);
}
void ownsAddC_16sc_Bound(const Kvr16sc* pSrc, uint32_t val, Kvr16sc* pDst, int len) {
  sfs::run<Arith<Kvr16sc, Kind::Add, V::Bound>>(vec(pSrc), sfs::bcast(elem_of(val)), pDst, len, 0);
}
// The packed constant is still unpacked and passed on, as in the 16s form of this variant.
void ownsAddC_16sc_I_Bound(uint32_t val, Kvr16sc* pSrcDst, int len) {
  sfs::run<Arith<Kvr16sc, Kind::Add, V::Bound>>(vec(pSrcDst), sfs::bcast(elem_of(val)), pSrcDst, len, 0);
}

// Exact 8u + 8u into 16u: both bytes widened to 16-bit lanes; the sum (at most 510) needs no
// saturation. One source vector gives two destination vectors.
void ownsAdd_8u16u(const Kvr8u* pSrc1, const Kvr8u* pSrc2, Kvr16u* pDst, int len) {
  constexpr int N = pk::lanes<Kvr8u>;
  // A 16-bit lane is twice as wide, so H is half of N.
  constexpr int H = pk::lanes<Kvr16u>;
  int x = 0;
  // Short rows skip the vector path. The margin of two source vectors leaves room for the leading
  // scalar elements before the first full vector.
  if (len >= 2 * N) {
    pk::Scope scope;
    // The head count is computed once, from the destination only. The vector loop uses unaligned
    // loads and stores, so its results do not depend on what alignment the head reaches.
    for (const int h = sfs::head(pDst, len); x < h; ++x) pDst[x] = Kvr16u(pSrc1[x] + pSrc2[x]);
    // With N 16, len 40 and a head of 3, vectors start at 3 and 19; the loop stops at 35, since 35
    // + 16 exceeds 40, and the last five elements are left over.
    for (; x + N <= len; x += N) {
      const pk::V a = pk::loadu(pSrc1 + x), b = pk::loadu(pSrc2 + x);
      pk::storeu(pDst + x, pk::add16(sfs::widen_lo_u8(a), sfs::widen_lo_u8(b)));
      // The high half belongs H elements further on, which keeps the outputs in source order. Each
      // pass writes twice as many bytes as it reads from one source, so a destination laid over a
      // source would overwrite input not yet read.
      pk::storeu(pDst + x + H, pk::add16(sfs::widen_hi_u8(a), sfs::widen_hi_u8(b)));
    }
  }
  // This finishes the tail and also handles a whole short row. The addition is done in int, so it
  // cannot wrap before the cast.
  for (; x < len; ++x) pDst[x] = Kvr16u(pSrc1[x] + pSrc2[x]);
}

}  // namespace kvr
