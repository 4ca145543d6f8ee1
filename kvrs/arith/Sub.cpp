// kvrs/arith/Sub.cpp: kvrsSub*, kvrsSubC*, kvrsSubCRev*: the saturating subtract kernels and the vector
// subtraction family.
#include <climits>
#include <cstdint>

#include "kvrs_arith.h"
#include "kvrs_core.h"
#include "kvrs/arith/addsub_dispatch.h"
#include "kvrs/arith/addsub_kernels.h"
#include "common/rows_32f.h"
#include "common/check.h"
#include "kvrs/exchange/kernels.h"
#include "common/sfs.h"
#include "common/unaligned.h"
#include "common/sse.h"
#include "common/x87.h"

namespace kvr {
using namespace addsub;  // V, vec, the kernel tables' types, scaled, parts, loop32

// ---- kernels: one row of each type, form and variant --------------------------------------
void ownsSubC_8u(const Kvr8u* pSrc, Kvr8u val, Kvr8u* pDst, int len) {
  // sfs::run takes the minuend first and the subtrahend second, so this row is element minus val:
  // 200 - 50 stores 150, while 10 - 20 falls below the 8u range and stores 0. Swapping the two
  // operands gives the reversed form.
  sfs::run<Arith<Kvr8u, Kind::Sub, V::Plain>>(vec(pSrc), sfs::bcast(val), pDst, len, 0);
}
// The in-place form passes one row as both minuend and destination. Result i depends on element i
// and val alone, so no result needs a neighbour that has already been overwritten.
void ownsSubC_8u_I(Kvr8u val, Kvr8u* pSrcDst, int len) {
  sfs::run<Arith<Kvr8u, Kind::Sub, V::Plain>>(vec(pSrcDst), sfs::bcast(val), pSrcDst, len, 0);
}
// Kernel for a scale factor of 1: the difference is halved before it is stored, so 200 - 50 = 150
// becomes 75. The shift is part of the variant, which is why the signature has no sf and the last
// argument of run is 0.
void ownsSubC_8u_1Sfs(const Kvr8u* pSrc, Kvr8u val, Kvr8u* pDst, int len) {
  sfs::run<Arith<Kvr8u, Kind::Sub, V::Half>>(vec(pSrc), sfs::bcast(val), pDst, len, 0);
}
void ownsSubC_8u_I_1Sfs(Kvr8u val, Kvr8u* pSrcDst, int len) {
  sfs::run<Arith<Kvr8u, Kind::Sub, V::Half>>(vec(pSrcDst), sfs::bcast(val), pSrcDst, len, 0);
}
// Kernel for positive scale factors passed at run time: the difference is divided by 2 to the
// power sf. With sf = 2, 200 - 40 = 160 stores 40.
void ownsSubC_8u_PosSfs(const Kvr8u* pSrc, Kvr8u val, Kvr8u* pDst, int len, int sf) {
  sfs::run<Arith<Kvr8u, Kind::Sub, V::Pos>>(vec(pSrc), sfs::bcast(val), pDst, len, sf);
}
void ownsSubC_8u_I_PosSfs(Kvr8u val, Kvr8u* pSrcDst, int len, int sf) {
  sfs::run<Arith<Kvr8u, Kind::Sub, V::Pos>>(vec(pSrcDst), sfs::bcast(val), pSrcDst, len, sf);
}
// Kernel for negative scale factors, where the difference is multiplied up before it saturates. A
// scale factor of -3 turns 10 - 7 = 3 into 24, and 100 - 50 = 50 into 400, which is stored as 255.
// The amount arrives as n, a different parameter from the sf of the Pos form.
void ownsSubC_8u_NegSfs(const Kvr8u* pSrc, Kvr8u val, Kvr8u* pDst, int len, int n) {
  sfs::run<Arith<Kvr8u, Kind::Sub, V::Neg>>(vec(pSrc), sfs::bcast(val), pDst, len, n);
}
void ownsSubC_8u_I_NegSfs(Kvr8u val, Kvr8u* pSrcDst, int len, int n) {
  sfs::run<Arith<Kvr8u, Kind::Sub, V::Neg>>(vec(pSrcDst), sfs::bcast(val), pSrcDst, len, n);
}
// Kernel for scale factors below the useful range, where the multiplier is so large that the sign
// of the difference alone decides the result: 5 - 3 stores 255, while 3 - 3 and 3 - 5 store 0. It
// needs no shift, so it takes none.
void ownsSubC_8u_Bound(const Kvr8u* pSrc, Kvr8u val, Kvr8u* pDst, int len) {
  sfs::run<Arith<Kvr8u, Kind::Sub, V::Bound>>(vec(pSrc), sfs::bcast(val), pDst, len, 0);
}
void ownsSubC_8u_I_Bound(Kvr8u val, Kvr8u* pSrcDst, int len) {
  sfs::run<Arith<Kvr8u, Kind::Sub, V::Bound>>(vec(pSrcDst), sfs::bcast(val), pSrcDst, len, 0);
}
// The second source is the minuend: the row is pSrc2 - pSrc1, not pSrc1 - pSrc2. With pSrc1 = 30
// and pSrc2 = 100 it stores 70. The operands are therefore swapped on the way into sfs::run, and
// every two-source kernel below has to keep that order.
void ownsSub_8u(const Kvr8u* pSrc1, const Kvr8u* pSrc2, Kvr8u* pDst, int len) {
  sfs::run<Arith<Kvr8u, Kind::Sub, V::Plain>>(vec(pSrc2), vec(pSrc1), pDst, len, 0);
}
// In place, the row being overwritten is the minuend: pSrcDst becomes pSrcDst - pSrc. This matches
// the two-source form with pSrcDst in the role of pSrc2.
void ownsSub_8u_I(const Kvr8u* pSrc, Kvr8u* pSrcDst, int len) {
  sfs::run<Arith<Kvr8u, Kind::Sub, V::Plain>>(vec(pSrcDst), vec(pSrc), pSrcDst, len, 0);
}
void ownsSub_8u_1Sfs(const Kvr8u* pSrc1, const Kvr8u* pSrc2, Kvr8u* pDst, int len) {
  sfs::run<Arith<Kvr8u, Kind::Sub, V::Half>>(vec(pSrc2), vec(pSrc1), pDst, len, 0);
}
void ownsSub_8u_I_1Sfs(const Kvr8u* pSrc, Kvr8u* pSrcDst, int len) {
  sfs::run<Arith<Kvr8u, Kind::Sub, V::Half>>(vec(pSrcDst), vec(pSrc), pSrcDst, len, 0);
}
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
void ownsSub_8u_Bound(const Kvr8u* pSrc1, const Kvr8u* pSrc2, Kvr8u* pDst, int len) {
  sfs::run<Arith<Kvr8u, Kind::Sub, V::Bound>>(vec(pSrc2), vec(pSrc1), pDst, len, 0);
}
void ownsSub_8u_I_Bound(const Kvr8u* pSrc, Kvr8u* pSrcDst, int len) {
  sfs::run<Arith<Kvr8u, Kind::Sub, V::Bound>>(vec(pSrcDst), vec(pSrc), pSrcDst, len, 0);
}
// The 16s kernels repeat the 8u set with a signed result, so a negative difference is kept and
// both ends saturate: 30000 - (-10000) = 40000 stores 32767, and -32768 - 1 stores -32768.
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
void ownsSubC_16s_I_PosSfs(Kvr16s val, Kvr16s* pSrcDst, int len, int sf) {
  sfs::run<Arith<Kvr16s, Kind::Sub, V::Pos>>(vec(pSrcDst), sfs::bcast(val), pSrcDst, len, sf);
}
// Multiplying up can overflow in either direction: at a scale factor of -8, 300 - 100 = 200
// becomes 51200 and stores 32767, and the opposite difference of -200 stores -32768.
void ownsSubC_16s_NegSfs(const Kvr16s* pSrc, Kvr16s val, Kvr16s* pDst, int len, int n) {
  sfs::run<Arith<Kvr16s, Kind::Sub, V::Neg>>(vec(pSrc), sfs::bcast(val), pDst, len, n);
}
void ownsSubC_16s_I_NegSfs(Kvr16s val, Kvr16s* pSrcDst, int len, int n) {
  sfs::run<Arith<Kvr16s, Kind::Sub, V::Neg>>(vec(pSrcDst), sfs::bcast(val), pSrcDst, len, n);
}
void ownsSubC_16s_Bound(const Kvr16s* pSrc, Kvr16s val, Kvr16s* pDst, int len) {
  sfs::run<Arith<Kvr16s, Kind::Sub, V::Bound>>(vec(pSrc), sfs::bcast(val), pDst, len, 0);
}
void ownsSubC_16s_I_Bound(Kvr16s val, Kvr16s* pSrcDst, int len) {
  sfs::run<Arith<Kvr16s, Kind::Sub, V::Bound>>(vec(pSrcDst), sfs::bcast(val), pSrcDst, len, 0);
}
// Reversed kernel: the broadcast constant is the minuend, so each element becomes val - element;
// val = 100 turns 30 into 70. Subtraction does not commute, so this cannot share the ownsSubC
// kernels. Only the in-place reversed form has kernels; the not-in-place one goes through own
// below.
void ownsSubCRev_16s_I(Kvr16s val, Kvr16s* pSrcDst, int len) {
  sfs::run<Arith<Kvr16s, Kind::Sub, V::Plain>>(sfs::bcast(val), vec(pSrcDst), pSrcDst, len, 0);
}
void ownsSubCRev_16s_I_1Sfs(Kvr16s val, Kvr16s* pSrcDst, int len) {
  sfs::run<Arith<Kvr16s, Kind::Sub, V::Half>>(sfs::bcast(val), vec(pSrcDst), pSrcDst, len, 0);
}
void ownsSubCRev_16s_I_PosSfs(Kvr16s val, Kvr16s* pSrcDst, int len, int sf) {
  sfs::run<Arith<Kvr16s, Kind::Sub, V::Pos>>(sfs::bcast(val), vec(pSrcDst), pSrcDst, len, sf);
}
void ownsSubCRev_16s_I_NegSfs(Kvr16s val, Kvr16s* pSrcDst, int len, int n) {
  sfs::run<Arith<Kvr16s, Kind::Sub, V::Neg>>(sfs::bcast(val), vec(pSrcDst), pSrcDst, len, n);
}
void ownsSubCRev_16s_I_Bound(Kvr16s val, Kvr16s* pSrcDst, int len) {
  sfs::run<Arith<Kvr16s, Kind::Sub, V::Bound>>(sfs::bcast(val), vec(pSrcDst), pSrcDst, len, 0);
}
void ownsSub_16s(const Kvr16s* pSrc1, const Kvr16s* pSrc2, Kvr16s* pDst, int len) {
  sfs::run<Arith<Kvr16s, Kind::Sub, V::Plain>>(vec(pSrc2), vec(pSrc1), pDst, len, 0);
}
// Same operand roles as in the 8u in-place kernel: the destination row is reduced by pSrc, so
// passing the arguments the other way round would overwrite the wrong row as well as flip the
// sign.
void ownsSub_16s_I(const Kvr16s* pSrc, Kvr16s* pSrcDst, int len) {
  sfs::run<Arith<Kvr16s, Kind::Sub, V::Plain>>(vec(pSrcDst), vec(pSrc), pSrcDst, len, 0);
}
void ownsSub_16s_1Sfs(const Kvr16s* pSrc1, const Kvr16s* pSrc2, Kvr16s* pDst, int len) {
  sfs::run<Arith<Kvr16s, Kind::Sub, V::Half>>(vec(pSrc2), vec(pSrc1), pDst, len, 0);
}
void ownsSub_16s_I_1Sfs(const Kvr16s* pSrc, Kvr16s* pSrcDst, int len) {
  sfs::run<Arith<Kvr16s, Kind::Sub, V::Half>>(vec(pSrcDst), vec(pSrc), pSrcDst, len, 0);
}
void ownsSub_16s_PosSfs(const Kvr16s* pSrc1, const Kvr16s* pSrc2, Kvr16s* pDst, int len, int sf) {
  sfs::run<Arith<Kvr16s, Kind::Sub, V::Pos>>(vec(pSrc2), vec(pSrc1), pDst, len, sf);
}
void ownsSub_16s_I_PosSfs(const Kvr16s* pSrc, Kvr16s* pSrcDst, int len, int sf) {
  sfs::run<Arith<Kvr16s, Kind::Sub, V::Pos>>(vec(pSrcDst), vec(pSrc), pSrcDst, len, sf);
}
void ownsSub_16s_NegSfs(const Kvr16s* pSrc1, const Kvr16s* pSrc2, Kvr16s* pDst, int len, int n) {
  sfs::run<Arith<Kvr16s, Kind::Sub, V::Neg>>(vec(pSrc2), vec(pSrc1), pDst, len, n);
}
void ownsSub_16s_I_NegSfs(const Kvr16s* pSrc, Kvr16s* pSrcDst, int len, int n) {
  sfs::run<Arith<Kvr16s, Kind::Sub, V::Neg>>(vec(pSrcDst), vec(pSrc), pSrcDst, len, n);
}
void ownsSub_16s_Bound(const Kvr16s* pSrc1, const Kvr16s* pSrc2, Kvr16s* pDst, int len) {
  sfs::run<Arith<Kvr16s, Kind::Sub, V::Bound>>(vec(pSrc2), vec(pSrc1), pDst, len, 0);
}
void ownsSub_16s_I_Bound(const Kvr16s* pSrc, Kvr16s* pSrcDst, int len) {
  sfs::run<Arith<Kvr16s, Kind::Sub, V::Bound>>(vec(pSrcDst), vec(pSrc), pSrcDst, len, 0);
}
// The complex constant arrives packed in one 32-bit word and elem_of turns it back into a Kvr16sc
// before the broadcast. The exported functions do the packing with word_of, so the two helpers
// must agree on which half holds the real part.
void ownsSubC_16sc_I(uint32_t val, Kvr16sc* pSrcDst, int len) {
  sfs::run<Arith<Kvr16sc, Kind::Sub, V::Plain>>(vec(pSrcDst), sfs::bcast(elem_of(val)), pSrcDst, len, 0);
}
void ownsSubC_16sc_I_1Sfs(uint32_t val, Kvr16sc* pSrcDst, int len) {
  sfs::run<Arith<Kvr16sc, Kind::Sub, V::Half>>(vec(pSrcDst), sfs::bcast(elem_of(val)), pSrcDst, len, 0);
}
// One sf serves both parts of each complex element; real and imaginary differences are scaled
// alike and each is stored in its own 16-bit half.
void ownsSubC_16sc_I_PosSfs(uint32_t val, Kvr16sc* pSrcDst, int len, int sf) {
  sfs::run<Arith<Kvr16sc, Kind::Sub, V::Pos>>(vec(pSrcDst), sfs::bcast(elem_of(val)), pSrcDst, len, sf);
}
void ownsSubC_16sc_I_NegSfs(uint32_t val, Kvr16sc* pSrcDst, int len, int n) {
  sfs::run<Arith<Kvr16sc, Kind::Sub, V::Neg>>(vec(pSrcDst), sfs::bcast(elem_of(val)), pSrcDst, len, n);
}
void ownsSubC_16sc_I_Bound(uint32_t val, Kvr16sc* pSrcDst, int len) {
  sfs::run<Arith<Kvr16sc, Kind::Sub, V::Bound>>(vec(pSrcDst), sfs::bcast(elem_of(val)), pSrcDst, len, 0);
}
// Constant minus element for each part: val = (10, 20) and element (3, 25) give (7, -5).
void ownsSubCRev_16sc_I(uint32_t val, Kvr16sc* pSrcDst, int len) {
  sfs::run<Arith<Kvr16sc, Kind::Sub, V::Plain>>(sfs::bcast(elem_of(val)), vec(pSrcDst), pSrcDst, len, 0);
}
void ownsSubCRev_16sc_I_1Sfs(uint32_t val, Kvr16sc* pSrcDst, int len) {
  sfs::run<Arith<Kvr16sc, Kind::Sub, V::Half>>(sfs::bcast(elem_of(val)), vec(pSrcDst), pSrcDst, len, 0);
}
void ownsSubCRev_16sc_I_PosSfs(uint32_t val, Kvr16sc* pSrcDst, int len, int sf) {
  sfs::run<Arith<Kvr16sc, Kind::Sub, V::Pos>>(sfs::bcast(elem_of(val)), vec(pSrcDst), pSrcDst, len, sf);
}
void ownsSubCRev_16sc_I_NegSfs(uint32_t val, Kvr16sc* pSrcDst, int len, int n) {
  sfs::run<Arith<Kvr16sc, Kind::Sub, V::Neg>>(sfs::bcast(elem_of(val)), vec(pSrcDst), pSrcDst, len, n);
}
void ownsSubCRev_16sc_I_Bound(uint32_t val, Kvr16sc* pSrcDst, int len) {
  sfs::run<Arith<Kvr16sc, Kind::Sub, V::Bound>>(sfs::bcast(elem_of(val)), vec(pSrcDst), pSrcDst, len, 0);
}

// ---- dispatch tables: the kernels of each exported form, by variant ------------------------
namespace {
// The slots are positional: Plain, Half, Pos, Neg, Bound. Plain, Half and Bound share one
// signature, and Pos and Neg share another, so two entries swapped by mistake would still compile
// and would give wrong values only at some scale factors. There is no slot for a zero result,
// because callers of scaled pass a separate clearing action for it.
constexpr R8 kSub8u{ownsSub_8u, ownsSub_8u_1Sfs, ownsSub_8u_PosSfs, ownsSub_8u_NegSfs, ownsSub_8u_Bound};
constexpr R8I kSub8uI{ownsSub_8u_I, ownsSub_8u_I_1Sfs, ownsSub_8u_I_PosSfs, ownsSub_8u_I_NegSfs, ownsSub_8u_I_Bound};
constexpr R8C kSubC8u{ownsSubC_8u, ownsSubC_8u_1Sfs, ownsSubC_8u_PosSfs, ownsSubC_8u_NegSfs, ownsSubC_8u_Bound};
constexpr R8CI kSubC8uI{ownsSubC_8u_I, ownsSubC_8u_I_1Sfs, ownsSubC_8u_I_PosSfs, ownsSubC_8u_I_NegSfs,
                        ownsSubC_8u_I_Bound};
constexpr R16 kSub16s{ownsSub_16s, ownsSub_16s_1Sfs, ownsSub_16s_PosSfs, ownsSub_16s_NegSfs, ownsSub_16s_Bound};
constexpr R16I kSub16sI{ownsSub_16s_I, ownsSub_16s_I_1Sfs, ownsSub_16s_I_PosSfs, ownsSub_16s_I_NegSfs,
                        ownsSub_16s_I_Bound};
constexpr R16C kSubC16s{ownsSubC_16s, ownsSubC_16s_1Sfs, ownsSubC_16s_PosSfs, ownsSubC_16s_NegSfs, ownsSubC_16s_Bound};
constexpr R16CI kSubC16sI{ownsSubC_16s_I, ownsSubC_16s_I_1Sfs, ownsSubC_16s_I_PosSfs, ownsSubC_16s_I_NegSfs,
                          ownsSubC_16s_I_Bound};
// Has the same table type as kSubC16sI, since the kernels take the same arguments. The compiler
// cannot tell the two apart, and using the wrong one would negate the differences.
constexpr R16CI kSubCRev16sI{ownsSubCRev_16s_I, ownsSubCRev_16s_I_1Sfs, ownsSubCRev_16s_I_PosSfs,
                             ownsSubCRev_16s_I_NegSfs, ownsSubCRev_16s_I_Bound};
// The RScCI kernels take the constant as a packed 32-bit word, so a caller has to convert its
// Kvr16sc with word_of first.
constexpr RScCI kSubC16scI{ownsSubC_16sc_I, ownsSubC_16sc_I_1Sfs, ownsSubC_16sc_I_PosSfs, ownsSubC_16sc_I_NegSfs,
                           ownsSubC_16sc_I_Bound};
constexpr RScCI kSubCRev16scI{ownsSubCRev_16sc_I, ownsSubCRev_16sc_I_1Sfs, ownsSubCRev_16sc_I_PosSfs,
                              ownsSubCRev_16sc_I_NegSfs, ownsSubCRev_16sc_I_Bound};

// own: the not-in-place forms that have no kernel of their own (reversed 8u and 16s, both
// 16sc constant forms): the same element rules, run over the vector for the chosen variant.
// Rev computes val - element, else element - val.
template <class E, bool Rev> inline void own(E val, const E* src, E* dst, int len, V v, int sf) {
  // Turns the caller's scale factor into the argument that the chosen variant expects, so callers
  // pass the raw scaleFactor along with v. The callers return on V::Zero before they get here, and
  // a new caller has to do the same.
  const int k = sfs::arg(sf, v);
  // with_variant turns the run-time v into a type whose value member is a compile-time constant.
  // That lets Var be a template argument of Arith, so the variant is picked once for the row and
  // not once for each element.
  sfs::with_variant(v, [&](auto Var) {
    using Op = Arith<E, Kind::Sub, decltype(Var)::value>;
    // if constexpr settles the operand order at compile time; the two branches differ only in
    // which side the constant is on.
    if constexpr (Rev) sfs::run<Op>(sfs::bcast(val), vec(src), dst, len, k);
    else sfs::run<Op>(vec(src), sfs::bcast(val), dst, len, k);
  });
}

}  // namespace
}  // namespace kvr

using kvr::V;
namespace sfs = kvr::sfs;
using kvr::get;  // rows may start at any address
using kvr::put;

extern "C" {
// ---- 8u ------------------------------------------------------------------------------------
KvrStatus kvrsSub_8u_Sfs(const Kvr8u* pSrc1, const Kvr8u* pSrc2, Kvr8u* pDst, int len, int scaleFactor) {
  // check_vec runs before anything is read or written. A non-zero status goes straight back to the
  // caller and leaves the destination untouched; kvrStatusOk is zero and falls through.
  if (KvrStatus s = kvr::check_vec(len, pSrc1, pSrc2, pDst)) return s;
  // Two tables share the name kSub8u: kvr::kSub8u holds the kernels, and sfs::kSub8u describes the
  // scale factors for 8u subtraction. scaled picks a kernel from the first using the second, and
  // passes on the trailing arguments in the order of the kernel's parameters. The lambda clears
  // the destination when the scale factor is too large for any difference to survive.
  return kvr::scaled(kvr::kSub8u, sfs::kSub8u, scaleFactor, [&] { return kvrsZero_8u(pDst, len); }, pSrc1, pSrc2,
                     pDst, len);
}
KvrStatus kvrsSub_8u_ISfs(const Kvr8u* pSrc, Kvr8u* pSrcDst, int len, int scaleFactor) {
  if (KvrStatus s = kvr::check_vec(len, pSrc, pSrcDst)) return s;
  // The clearing lambda must name the same row and length as the kernel arguments, here pSrcDst,
  // because scaled runs it in place of a kernel.
  return kvr::scaled(kvr::kSub8uI, sfs::kSub8u, scaleFactor, [&] { return kvrsZero_8u(pSrcDst, len); }, pSrc,
                     pSrcDst, len);
}
// Below the range a constant of 0 runs the add-constant bound kernel: the same values (0 for 0,
// 255 otherwise) as the subtract-constant bound kernel would give.
KvrStatus kvrsSubC_8u_Sfs(const Kvr8u* pSrc, Kvr8u val, Kvr8u* pDst, int len, int scaleFactor) {
  if (KvrStatus s = kvr::check_vec(len, pSrc, pDst)) return s;
  // The variant is worked out here only to spot the two short-cuts for a constant of 0; scaled
  // further down still receives the raw scaleFactor.
  const V v = sfs::choose(scaleFactor, sfs::kSub8u);
  // Subtracting 0 without scaling leaves each element as it was, so a plain copy is enough. The
  // test needs V::Plain: at a scale factor of 1 an element of 200 would still have to become 100.
  if (v == V::Plain && val == 0) return kvrsCopy_8u(pSrc, pDst, len);
  if (v == V::Bound && val == 0) {
    // The call takes no constant, so it fits only the val == 0 case tested above.
    kvr::ownsAddC_8u_Bound(pSrc, pDst, len);
    return kvrStatusOk;
  }
  return kvr::scaled(kvr::kSubC8u, sfs::kSub8u, scaleFactor, [&] { return kvrsZero_8u(pDst, len); }, pSrc, val,
                     pDst, len);
}
KvrStatus kvrsSubC_8u_ISfs(Kvr8u val, Kvr8u* pSrcDst, int len, int scaleFactor) {
  if (KvrStatus s = kvr::check_vec(len, pSrcDst)) return s;
  const V v = sfs::choose(scaleFactor, sfs::kSub8u);
  // Unscaled subtraction of 0 changes nothing, so the in-place form returns without touching the
  // row. It does so after check_vec, so bad arguments are still reported.
  if (v == V::Plain && val == 0) return kvrStatusOk;
  if (v == V::Bound && val == 0) {
    kvr::ownsAddC_8u_I_Bound(pSrcDst, len);
    return kvrStatusOk;
  }
  return kvr::scaled(kvr::kSubC8uI, sfs::kSub8u, scaleFactor, [&] { return kvrsZero_8u(pSrcDst, len); }, val,
                     pSrcDst, len);
}
// 0 - x is never positive, so a constant of 0 clears the destination at every sf.
KvrStatus kvrsSubCRev_8u_Sfs(const Kvr8u* pSrc, Kvr8u val, Kvr8u* pDst, int len, int scaleFactor) {
  if (KvrStatus s = kvr::check_vec(len, pSrc, pDst)) return s;
  const V v = sfs::choose(scaleFactor, sfs::kSub8u);
  // Both reasons to clear the row are tested before own is called. V::Zero must not reach own, and
  // a constant of 0 would give 0 for every element in any case.
  if (val == 0 || v == V::Zero) return kvrsZero_8u(pDst, len);
  // There is no reversed 8u kernel table, so own builds the loop for the chosen variant. With val
  // = 100 at scale factor 0, an element of 30 stores 70 and an element of 130 stores 0.
  kvr::own<Kvr8u, true>(val, pSrc, pDst, len, v, scaleFactor);
  return kvrStatusOk;
}
KvrStatus kvrsSubCRev_8u_ISfs(Kvr8u val, Kvr8u* pSrcDst, int len, int scaleFactor) {
  if (KvrStatus s = kvr::check_vec(len, pSrcDst)) return s;
  const V v = sfs::choose(scaleFactor, sfs::kSub8u);
  if (val == 0 || v == V::Zero) return kvrsZero_8u(pSrcDst, len);
  // The same pointer is passed as source and destination, which makes the shared helper work in
  // place.
  kvr::own<Kvr8u, true>(val, pSrcDst, pSrcDst, len, v, scaleFactor);
  return kvrStatusOk;
}

// ---- 16s -----------------------------------------------------------------------------------
KvrStatus kvrsSub_16s_Sfs(const Kvr16s* pSrc1, const Kvr16s* pSrc2, Kvr16s* pDst, int len, int scaleFactor) {
  if (KvrStatus s = kvr::check_vec(len, pSrc1, pSrc2, pDst)) return s;
  // The 16s functions follow the 8u pattern with their own pair of tables. pSrc1 stays ahead of
  // pSrc2 here, and the kernel itself swaps them to compute pSrc2 - pSrc1.
  return kvr::scaled(kvr::kSub16s, sfs::kSub16s, scaleFactor, [&] { return kvrsZero_16s(pDst, len); }, pSrc1,
                     pSrc2, pDst, len);
}
KvrStatus kvrsSub_16s_ISfs(const Kvr16s* pSrc, Kvr16s* pSrcDst, int len, int scaleFactor) {
  if (KvrStatus s = kvr::check_vec(len, pSrc, pSrcDst)) return s;
  return kvr::scaled(kvr::kSub16sI, sfs::kSub16s, scaleFactor, [&] { return kvrsZero_16s(pSrcDst, len); }, pSrc,
                     pSrcDst, len);
}
KvrStatus kvrsSubC_16s_Sfs(const Kvr16s* pSrc, Kvr16s val, Kvr16s* pDst, int len, int scaleFactor) {
  if (KvrStatus s = kvr::check_vec(len, pSrc, pDst)) return s;
  // Only the unscaled case is a copy. With any other scale factor a constant of 0 still goes
  // through scaled, because the elements themselves have to be scaled.
  if (scaleFactor == 0 && val == 0) return kvrsCopy_16s(pSrc, pDst, len);
  return kvr::scaled(kvr::kSubC16s, sfs::kSub16s, scaleFactor, [&] { return kvrsZero_16s(pDst, len); }, pSrc, val,
                     pDst, len);
}
KvrStatus kvrsSubC_16s_ISfs(Kvr16s val, Kvr16s* pSrcDst, int len, int scaleFactor) {
  if (KvrStatus s = kvr::check_vec(len, pSrcDst)) return s;
  if (scaleFactor == 0 && val == 0) return kvrStatusOk;
  return kvr::scaled(kvr::kSubC16sI, sfs::kSub16s, scaleFactor, [&] { return kvrsZero_16s(pSrcDst, len); }, val,
                     pSrcDst, len);
}
KvrStatus kvrsSubCRev_16s_Sfs(const Kvr16s* pSrc, Kvr16s val, Kvr16s* pDst, int len, int scaleFactor) {
  if (KvrStatus s = kvr::check_vec(len, pSrc, pDst)) return s;
  const V v = sfs::choose(scaleFactor, sfs::kSub16s);
  if (v == V::Zero) return kvrsZero_16s(pDst, len);
  // The signed reversed form has no short-cut for val == 0: 0 - x is the negated element, and
  // -32768 saturates to 32767 when unscaled.
  kvr::own<Kvr16s, true>(val, pSrc, pDst, len, v, scaleFactor);
  return kvrStatusOk;
}
KvrStatus kvrsSubCRev_16s_ISfs(Kvr16s val, Kvr16s* pSrcDst, int len, int scaleFactor) {
  if (KvrStatus s = kvr::check_vec(len, pSrcDst)) return s;
  // Unlike the not-in-place form, this one has a kernel table, so scaled does both the variant
  // choice and the clearing.
  return kvr::scaled(kvr::kSubCRev16sI, sfs::kSub16s, scaleFactor, [&] { return kvrsZero_16s(pSrcDst, len); }, val,
                     pSrcDst, len);
}
KvrStatus kvrsSub_16s(const Kvr16s* pSrc1, const Kvr16s* pSrc2, Kvr16s* pDst, int len) {
  if (KvrStatus s = kvr::check_vec(len, pSrc1, pSrc2, pDst)) return s;
  // With no scale factor there is nothing to choose, so the Plain kernel is called directly. The
  // result is still pSrc2 - pSrc1, saturated.
  kvr::ownsSub_16s(pSrc1, pSrc2, pDst, len);
  return kvrStatusOk;
}
KvrStatus kvrsSub_16s_I(const Kvr16s* pSrc, Kvr16s* pSrcDst, int len) {
  if (KvrStatus s = kvr::check_vec(len, pSrc, pSrcDst)) return s;
  kvr::ownsSub_16s_I(pSrc, pSrcDst, len);
  return kvrStatusOk;
}
KvrStatus kvrsSubC_16s_I(Kvr16s val, Kvr16s* pSrcDst, int len) {
  if (KvrStatus s = kvr::check_vec(len, pSrcDst)) return s;
  // A constant of 0 leaves the row unchanged, so the kernel is skipped and the call still
  // succeeds.
  if (val != 0) kvr::ownsSubC_16s_I(val, pSrcDst, len);
  return kvrStatusOk;
}
// Every difference of two 16s (-65535..65535) is exact in a float.
KvrStatus kvrsSub_16s32f(const Kvr16s* pSrc1, const Kvr16s* pSrc2, Kvr32f* pDst, int len) {
  if (KvrStatus s = kvr::check_vec(len, pSrc1, pSrc2, pDst)) return s;
  // Both elements are widened before the subtraction, so nothing saturates: pSrc2 = 32767 and
  // pSrc1 = -32768 give 65535.0, which the 24-bit significand of a float holds exactly.
  for (int i = 0; i < len; ++i) put(pDst, i, Kvr32f(int32_t(get(pSrc2, i)) - int32_t(get(pSrc1, i))));
  return kvrStatusOk;
}

// ---- 16sc ----------------------------------------------------------------------------------
KvrStatus kvrsSub_16sc_Sfs(const Kvr16sc* pSrc1, const Kvr16sc* pSrc2, Kvr16sc* pDst, int len, int scaleFactor) {
  // The size is tested on the complex count, before parts turns it into a count of 16-bit parts,
  // so a bad length is reported for the value the caller passed. The pointers are checked by the
  // 16s function that does the work.
  if (len < 1) return kvrStatusBadSize;
  // Complex subtraction acts on each part alone, so the row can be treated as twice as many 16s
  // values, with real and imaginary parts alternating. The order pSrc2 - pSrc1 and the saturation
  // carry over from the 16s function.
  return kvrsSub_16s_Sfs(reinterpret_cast<const Kvr16s*>(pSrc1), reinterpret_cast<const Kvr16s*>(pSrc2),
                         reinterpret_cast<Kvr16s*>(pDst), kvr::parts(len), scaleFactor);
}
KvrStatus kvrsSub_16sc_ISfs(const Kvr16sc* pSrc, Kvr16sc* pSrcDst, int len, int scaleFactor) {
  if (len < 1) return kvrStatusBadSize;
  return kvrsSub_16s_ISfs(reinterpret_cast<const Kvr16s*>(pSrc), reinterpret_cast<Kvr16s*>(pSrcDst),
                          kvr::parts(len), scaleFactor);
}
KvrStatus kvrsSubC_16sc_Sfs(const Kvr16sc* pSrc, Kvr16sc val, Kvr16sc* pDst, int len, int scaleFactor) {
  if (KvrStatus s = kvr::check_vec(len, pSrc, pDst)) return s;
  const V v = sfs::choose(scaleFactor, sfs::kSub16s);
  if (v == V::Zero) return kvrsZero_16sc(pDst, len);
  // A complex constant has two different parts, so the 16s constant kernels, which broadcast a
  // single value, cannot be reused here. own broadcasts the whole Kvr16sc instead, and false
  // selects element minus val.
  kvr::own<Kvr16sc, false>(val, pSrc, pDst, len, v, scaleFactor);
  return kvrStatusOk;
}
KvrStatus kvrsSubC_16sc_ISfs(Kvr16sc val, Kvr16sc* pSrcDst, int len, int scaleFactor) {
  if (KvrStatus s = kvr::check_vec(len, pSrcDst)) return s;
  // word_of packs the constant into the 32-bit word that the 16sc in-place kernels take; they
  // unpack it with elem_of. The scale factor limits are those of 16s because each part is a 16s
  // value.
  return kvr::scaled(kvr::kSubC16scI, sfs::kSub16s, scaleFactor, [&] { return kvrsZero_16sc(pSrcDst, len); },
                     kvr::word_of(val), pSrcDst, len);
}
KvrStatus kvrsSubCRev_16sc_Sfs(const Kvr16sc* pSrc, Kvr16sc val, Kvr16sc* pDst, int len, int scaleFactor) {
  if (KvrStatus s = kvr::check_vec(len, pSrc, pDst)) return s;
  const V v = sfs::choose(scaleFactor, sfs::kSub16s);
  if (v == V::Zero) return kvrsZero_16sc(pDst, len);
  // true puts the constant on the left, which is the only difference from kvrsSubC_16sc_Sfs.
  kvr::own<Kvr16sc, true>(val, pSrc, pDst, len, v, scaleFactor);
  return kvrStatusOk;
}
KvrStatus kvrsSubCRev_16sc_ISfs(Kvr16sc val, Kvr16sc* pSrcDst, int len, int scaleFactor) {
  if (KvrStatus s = kvr::check_vec(len, pSrcDst)) return s;
  return kvr::scaled(kvr::kSubCRev16scI, sfs::kSub16s, scaleFactor, [&] { return kvrsZero_16sc(pSrcDst, len); },
                     kvr::word_of(val), pSrcDst, len);
}

// ---- 32s and 32sc: scalar loops over exact 64-bit differences -------------------------------
KvrStatus kvrsSub_32s_Sfs(const Kvr32s* pSrc1, const Kvr32s* pSrc2, Kvr32s* pDst, int len, int scaleFactor) {
  if (KvrStatus s = kvr::check_vec(len, pSrc1, pSrc2, pDst)) return s;
  // Widening one operand to 64 bits before subtracting keeps the difference exact; in 32 bits
  // 2147483647 - (-1) would overflow. loop32 receives 2147483648, which still fits in 32 bits once
  // a scale factor of 1 has halved it.
  return kvr::loop32(sfs::kSub32s, scaleFactor, pDst, len, [&](int64_t i) { return int64_t(get(pSrc2, i)) - get(pSrc1, i); });
}
KvrStatus kvrsSub_32s_ISfs(const Kvr32s* pSrc, Kvr32s* pSrcDst, int len, int scaleFactor) {
  if (KvrStatus s = kvr::check_vec(len, pSrc, pSrcDst)) return s;
  // The lambda reads the row that loop32 writes. This works because the value for index i uses
  // only element i of each row.
  return kvr::loop32(sfs::kSub32s, scaleFactor, pSrcDst, len, [&](int64_t i) { return int64_t(get(pSrcDst, i)) - get(pSrc, i); });
}
KvrStatus kvrsSubC_32s_Sfs(const Kvr32s* pSrc, Kvr32s val, Kvr32s* pDst, int len, int scaleFactor) {
  if (KvrStatus s = kvr::check_vec(len, pSrc, pDst)) return s;
  // An unscaled constant of 0 is a plain copy. A Kvr16sc is two 16-bit halves and so has the size
  // of a Kvr32s, which lets the 16sc copy move the row with the same len.
  if (scaleFactor == 0 && val == 0)
    return kvrsCopy_16sc(reinterpret_cast<const Kvr16sc*>(pSrc), reinterpret_cast<Kvr16sc*>(pDst), len);
  return kvr::loop32(sfs::kSub32s, scaleFactor, pDst, len, [&](int64_t i) { return int64_t(get(pSrc, i)) - val; });
}
KvrStatus kvrsSubC_32s_ISfs(Kvr32s val, Kvr32s* pSrcDst, int len, int scaleFactor) {
  if (KvrStatus s = kvr::check_vec(len, pSrcDst)) return s;
  if (scaleFactor == 0 && val == 0) return kvrStatusOk;
  return kvr::loop32(sfs::kSub32s, scaleFactor, pSrcDst, len, [&](int64_t i) { return int64_t(get(pSrcDst, i)) - val; });
}
KvrStatus kvrsSubCRev_32s_Sfs(const Kvr32s* pSrc, Kvr32s val, Kvr32s* pDst, int len, int scaleFactor) {
  if (KvrStatus s = kvr::check_vec(len, pSrc, pDst)) return s;
  // No short-cut for a constant of 0 here, since 0 - element still changes the sign. The negation
  // of -2147483648 is 2147483648, exact in 64 bits, and is left to loop32 to bring back into
  // range.
  return kvr::loop32(sfs::kSub32s, scaleFactor, pDst, len, [&](int64_t i) { return int64_t(val) - get(pSrc, i); });
}
KvrStatus kvrsSubCRev_32s_ISfs(Kvr32s val, Kvr32s* pSrcDst, int len, int scaleFactor) {
  if (KvrStatus s = kvr::check_vec(len, pSrcDst)) return s;
  return kvr::loop32(sfs::kSub32s, scaleFactor, pSrcDst, len, [&](int64_t i) { return int64_t(val) - get(pSrcDst, i); });
}
KvrStatus kvrsSub_32sc_Sfs(const Kvr32sc* pSrc1, const Kvr32sc* pSrc2, Kvr32sc* pDst, int len, int scaleFactor) {
  // As in the 16sc forms, the complex length is rejected here before it is converted to a count of
  // parts; the 32s function then checks the pointers.
  if (len < 1) return kvrStatusBadSize;
  return kvrsSub_32s_Sfs(reinterpret_cast<const Kvr32s*>(pSrc1), reinterpret_cast<const Kvr32s*>(pSrc2),
                         reinterpret_cast<Kvr32s*>(pDst), kvr::parts(len), scaleFactor);
}
KvrStatus kvrsSub_32sc_ISfs(const Kvr32sc* pSrc, Kvr32sc* pSrcDst, int len, int scaleFactor) {
  if (len < 1) return kvrStatusBadSize;
  return kvrsSub_32s_ISfs(reinterpret_cast<const Kvr32s*>(pSrc), reinterpret_cast<Kvr32s*>(pSrcDst),
                          kvr::parts(len), scaleFactor);
}
KvrStatus kvrsSubC_32sc_Sfs(const Kvr32sc* pSrc, Kvr32sc val, Kvr32sc* pDst, int len, int scaleFactor) {
  if (KvrStatus s = kvr::check_vec(len, pSrc, pDst)) return s;
  const Kvr32s* src = reinterpret_cast<const Kvr32s*>(pSrc);
  // The part count is doubled in 64 bits because it may not fit in an int: a len of 1500000000
  // gives 3000000000 parts. The loop index is 64-bit for the same reason.
  return kvr::loop32(sfs::kSub32s, scaleFactor, reinterpret_cast<Kvr32s*>(pDst), int64_t(len) * 2,
                     [&](int64_t i) { return int64_t(get(src, i)) - ((i & 1) ? val.im : val.re); });
}
KvrStatus kvrsSubC_32sc_ISfs(Kvr32sc val, Kvr32sc* pSrcDst, int len, int scaleFactor) {
  if (KvrStatus s = kvr::check_vec(len, pSrcDst)) return s;
  Kvr32s* d = reinterpret_cast<Kvr32s*>(pSrcDst);
  // Even indexes are real parts and odd ones imaginary, so i & 1 picks the matching part of the
  // constant: index 6 is the real part of element 3 and index 7 its imaginary part. d must point
  // at the start of a complex element for this to hold.
  return kvr::loop32(sfs::kSub32s, scaleFactor, d, int64_t(len) * 2,
                     [&](int64_t i) { return int64_t(get(d, i)) - ((i & 1) ? val.im : val.re); });
}
KvrStatus kvrsSubCRev_32sc_Sfs(const Kvr32sc* pSrc, Kvr32sc val, Kvr32sc* pDst, int len, int scaleFactor) {
  if (KvrStatus s = kvr::check_vec(len, pSrc, pDst)) return s;
  const Kvr32s* src = reinterpret_cast<const Kvr32s*>(pSrc);
  // The cast covers the selected part of the constant, so the subtraction is done in 64 bits with
  // the constant as the minuend.
  return kvr::loop32(sfs::kSub32s, scaleFactor, reinterpret_cast<Kvr32s*>(pDst), int64_t(len) * 2,
                     [&](int64_t i) { return int64_t((i & 1) ? val.im : val.re) - get(src, i); });
}
KvrStatus kvrsSubCRev_32sc_ISfs(Kvr32sc val, Kvr32sc* pSrcDst, int len, int scaleFactor) {
  if (KvrStatus s = kvr::check_vec(len, pSrcDst)) return s;
  Kvr32s* d = reinterpret_cast<Kvr32s*>(pSrcDst);
  return kvr::loop32(sfs::kSub32s, scaleFactor, d, int64_t(len) * 2,
                     [&](int64_t i) { return int64_t((i & 1) ? val.im : val.re) - get(d, i); });
}

// ---- floating forms on the x87 unit ---------------------------------------------------------
KvrStatus kvrsSub_32f(const Kvr32f* pSrc1, const Kvr32f* pSrc2, Kvr32f* pDst, int len) {
  if (KvrStatus s = kvr::check_vec(len, pSrc1, pSrc2, pDst)) return s;
  // ownsRow_32f_vv computes its first row minus its second, so pSrc2 goes first to keep the pSrc2
  // - pSrc1 order of the integer forms. Floating results are not saturated or scaled, which is why
  // there is no scaleFactor.
  kvr::ownsRow_32f_vv<kvr::F32::Sub>(pSrc2, pSrc1, pDst, len);
  return kvrStatusOk;
}
KvrStatus kvrsSub_32f_I(const Kvr32f* pSrc, Kvr32f* pSrcDst, int len) {
  if (KvrStatus s = kvr::check_vec(len, pSrc, pSrcDst)) return s;
  // pSrcDst is both the minuend and the output, giving pSrcDst - pSrc.
  kvr::ownsRow_32f_vv<kvr::F32::Sub>(pSrcDst, pSrc, pSrcDst, len);
  return kvrStatusOk;
}
KvrStatus kvrsSub_64f(const Kvr64f* pSrc1, const Kvr64f* pSrc2, Kvr64f* pDst, int len) {
  if (KvrStatus s = kvr::check_vec(len, pSrc1, pSrc2, pDst)) return s;
  // The 64f forms use the x87 row template in place of the 32f row kernel, with the same operand
  // order: minuend pSrc2, then subtrahend pSrc1.
  kvr::x87_vv<Kvr64f, kvr::Kind::Sub>(pSrc2, pSrc1, pDst, len);
  return kvrStatusOk;
}
KvrStatus kvrsSub_64f_I(const Kvr64f* pSrc, Kvr64f* pSrcDst, int len) {
  if (KvrStatus s = kvr::check_vec(len, pSrc, pSrcDst)) return s;
  kvr::x87_vv<Kvr64f, kvr::Kind::Sub>(pSrcDst, pSrc, pSrcDst, len);
  return kvrStatusOk;
}
KvrStatus kvrsSub_32fc(const Kvr32fc* pSrc1, const Kvr32fc* pSrc2, Kvr32fc* pDst, int len) {
  if (len < 1) return kvrStatusBadSize;
  // A complex float row is handled as a real row of parts, so the work and the pointer checks are
  // those of kvrsSub_32f.
  return kvrsSub_32f(reinterpret_cast<const Kvr32f*>(pSrc1), reinterpret_cast<const Kvr32f*>(pSrc2),
                     reinterpret_cast<Kvr32f*>(pDst), kvr::parts(len));
}
KvrStatus kvrsSub_32fc_I(const Kvr32fc* pSrc, Kvr32fc* pSrcDst, int len) {
  if (len < 1) return kvrStatusBadSize;
  return kvrsSub_32f_I(reinterpret_cast<const Kvr32f*>(pSrc), reinterpret_cast<Kvr32f*>(pSrcDst), kvr::parts(len));
}
KvrStatus kvrsSub_64fc(const Kvr64fc* pSrc1, const Kvr64fc* pSrc2, Kvr64fc* pDst, int len) {
  if (len < 1) return kvrStatusBadSize;
  // Same delegation as for 32fc, on 64-bit parts; pSrc1 and pSrc2 keep their places and
  // kvrsSub_64f puts the minuend first.
  return kvrsSub_64f(reinterpret_cast<const Kvr64f*>(pSrc1), reinterpret_cast<const Kvr64f*>(pSrc2),
                     reinterpret_cast<Kvr64f*>(pDst), kvr::parts(len));
}
KvrStatus kvrsSub_64fc_I(const Kvr64fc* pSrc, Kvr64fc* pSrcDst, int len) {
  if (len < 1) return kvrStatusBadSize;
  return kvrsSub_64f_I(reinterpret_cast<const Kvr64f*>(pSrc), reinterpret_cast<Kvr64f*>(pSrcDst), kvr::parts(len));
}
// A real constant that compares equal to 0 (either zero; a NaN does not) is a bit-exact copy.
KvrStatus kvrsSubC_32f(const Kvr32f* pSrc, Kvr32f val, Kvr32f* pDst, int len) {
  if (KvrStatus s = kvr::check_vec(len, pSrc, pDst)) return s;
  // The copy keeps every bit pattern, so an element of -0.0 stays -0.0 whichever zero val is. A
  // NaN constant is not zero and goes on to the arithmetic below.
  if (kvr::sse::is_zero(val)) return kvrsCopy_32f(pSrc, pDst, len);
  // The cv row kernel takes the constant first, so SubR, the reversed subtraction, is what yields
  // element minus val. Plain Sub with the same arguments gives val minus element, as
  // kvrsSubCRev_32f uses it.
  kvr::ownsRow_32f_cv<kvr::F32::SubR>(val, pSrc, pDst, len);
  return kvrStatusOk;
}
KvrStatus kvrsSubC_32f_I(Kvr32f val, Kvr32f* pSrcDst, int len) {
  if (KvrStatus s = kvr::check_vec(len, pSrcDst)) return s;
  // The in-place counterpart of the copy short-cut: a zero constant leaves the row as it is, after
  // the arguments have been checked.
  if (kvr::sse::is_zero(val)) return kvrStatusOk;
  kvr::ownsRow_32f_cv<kvr::F32::SubR>(val, pSrcDst, pSrcDst, len);
  return kvrStatusOk;
}
KvrStatus kvrsSubC_64f(const Kvr64f* pSrc, Kvr64f val, Kvr64f* pDst, int len) {
  if (KvrStatus s = kvr::check_vec(len, pSrc, pDst)) return s;
  if (kvr::sse::is_zero(val)) return kvrsCopy_64f(pSrc, pDst, len);
  // x87_vc takes the row first and the constant second, so Kind::Sub already means element minus
  // val and no reversed operation is needed as it is for 32f.
  kvr::x87_vc<Kvr64f, kvr::Kind::Sub>(pSrc, val, pDst, len);
  return kvrStatusOk;
}
KvrStatus kvrsSubC_64f_I(Kvr64f val, Kvr64f* pSrcDst, int len) {
  if (KvrStatus s = kvr::check_vec(len, pSrcDst)) return s;
  if (kvr::sse::is_zero(val)) return kvrStatusOk;
  kvr::x87_vc<Kvr64f, kvr::Kind::Sub>(pSrcDst, val, pSrcDst, len);
  return kvrStatusOk;
}
KvrStatus kvrsSubC_32fc(const Kvr32fc* pSrc, Kvr32fc val, Kvr32fc* pDst, int len) {
  if (KvrStatus s = kvr::check_vec(len, pSrc, pDst)) return s;
  // x87_c2 receives the two parts of the constant separately and false for element minus constant.
  // It is given len as the number of complex elements, not the doubled part count used by the
  // two-source complex forms. There is no short-cut for a zero constant here.
  kvr::x87_c2<Kvr32f, kvr::Kind::Sub, false>(reinterpret_cast<const Kvr32f*>(pSrc), val.re, val.im, reinterpret_cast<Kvr32f*>(pDst), len);
  return kvrStatusOk;
}
KvrStatus kvrsSubC_32fc_I(Kvr32fc val, Kvr32fc* pSrcDst, int len) {
  if (KvrStatus s = kvr::check_vec(len, pSrcDst)) return s;
  kvr::x87_c2<Kvr32f, kvr::Kind::Sub, false>(reinterpret_cast<const Kvr32f*>(pSrcDst), val.re, val.im, reinterpret_cast<Kvr32f*>(pSrcDst), len);
  return kvrStatusOk;
}
KvrStatus kvrsSubC_64fc(const Kvr64fc* pSrc, Kvr64fc val, Kvr64fc* pDst, int len) {
  if (KvrStatus s = kvr::check_vec(len, pSrc, pDst)) return s;
  kvr::x87_c2<Kvr64f, kvr::Kind::Sub, false>(reinterpret_cast<const Kvr64f*>(pSrc), val.re, val.im, reinterpret_cast<Kvr64f*>(pDst), len);
  return kvrStatusOk;
}
KvrStatus kvrsSubC_64fc_I(Kvr64fc val, Kvr64fc* pSrcDst, int len) {
  if (KvrStatus s = kvr::check_vec(len, pSrcDst)) return s;
  // The source and destination casts point at the same row, so each complex element is replaced by
  // its own difference.
  kvr::x87_c2<Kvr64f, kvr::Kind::Sub, false>(reinterpret_cast<const Kvr64f*>(pSrcDst), val.re, val.im, reinterpret_cast<Kvr64f*>(pSrcDst), len);
  return kvrStatusOk;
}
// Reversed forms: the constant minus each element (part by part); no short-cut.
KvrStatus kvrsSubCRev_32f(const Kvr32f* pSrc, Kvr32f val, Kvr32f* pDst, int len) {
  if (KvrStatus s = kvr::check_vec(len, pSrc, pDst)) return s;
  // With the constant as first operand, plain Sub is val minus element; this is the counterpart of
  // the SubR call in kvrsSubC_32f.
  kvr::ownsRow_32f_cv<kvr::F32::Sub>(val, pSrc, pDst, len);
  return kvrStatusOk;
}
KvrStatus kvrsSubCRev_32f_I(Kvr32f val, Kvr32f* pSrcDst, int len) {
  if (KvrStatus s = kvr::check_vec(len, pSrcDst)) return s;
  kvr::ownsRow_32f_cv<kvr::F32::Sub>(val, pSrcDst, pSrcDst, len);
  return kvrStatusOk;
}
KvrStatus kvrsSubCRev_64f(const Kvr64f* pSrc, Kvr64f val, Kvr64f* pDst, int len) {
  if (KvrStatus s = kvr::check_vec(len, pSrc, pDst)) return s;
  // x87_cv takes the constant first, mirroring x87_vc, so the choice of template alone reverses
  // the subtraction while Kind::Sub stays the same.
  kvr::x87_cv<Kvr64f, kvr::Kind::Sub>(val, pSrc, pDst, len);
  return kvrStatusOk;
}
KvrStatus kvrsSubCRev_64f_I(Kvr64f val, Kvr64f* pSrcDst, int len) {
  if (KvrStatus s = kvr::check_vec(len, pSrcDst)) return s;
  kvr::x87_cv<Kvr64f, kvr::Kind::Sub>(val, pSrcDst, pSrcDst, len);
  return kvrStatusOk;
}
KvrStatus kvrsSubCRev_32fc(const Kvr32fc* pSrc, Kvr32fc val, Kvr32fc* pDst, int len) {
  if (KvrStatus s = kvr::check_vec(len, pSrc, pDst)) return s;
  // The last template argument, true, makes the constant the minuend for both parts: val = (1, 2)
  // and element (4, 0.5) give (-3, 1.5).
  kvr::x87_c2<Kvr32f, kvr::Kind::Sub, true>(reinterpret_cast<const Kvr32f*>(pSrc), val.re, val.im, reinterpret_cast<Kvr32f*>(pDst), len);
  return kvrStatusOk;
}
KvrStatus kvrsSubCRev_32fc_I(Kvr32fc val, Kvr32fc* pSrcDst, int len) {
  if (KvrStatus s = kvr::check_vec(len, pSrcDst)) return s;
  kvr::x87_c2<Kvr32f, kvr::Kind::Sub, true>(reinterpret_cast<const Kvr32f*>(pSrcDst), val.re, val.im, reinterpret_cast<Kvr32f*>(pSrcDst), len);
  return kvrStatusOk;
}
KvrStatus kvrsSubCRev_64fc(const Kvr64fc* pSrc, Kvr64fc val, Kvr64fc* pDst, int len) {
  if (KvrStatus s = kvr::check_vec(len, pSrc, pDst)) return s;
  kvr::x87_c2<Kvr64f, kvr::Kind::Sub, true>(reinterpret_cast<const Kvr64f*>(pSrc), val.re, val.im, reinterpret_cast<Kvr64f*>(pDst), len);
  return kvrStatusOk;
}
KvrStatus kvrsSubCRev_64fc_I(Kvr64fc val, Kvr64fc* pSrcDst, int len) {
  if (KvrStatus s = kvr::check_vec(len, pSrcDst)) return s;
  // As in the other x87_c2 calls, len stays the complex count; passing parts(len) here would run
  // past the end of the row.
  kvr::x87_c2<Kvr64f, kvr::Kind::Sub, true>(reinterpret_cast<const Kvr64f*>(pSrcDst), val.re, val.im, reinterpret_cast<Kvr64f*>(pSrcDst), len);
  return kvrStatusOk;
}
}  // extern "C"
