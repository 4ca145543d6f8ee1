// kvrs/arith/Add.cpp: kvrsAdd*, kvrsAddC*: the saturating add kernels and the vector addition family.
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
void ownsAddC_8u(const Kvr8u* pSrc, Kvr8u val, Kvr8u* pDst, int len) {
  // The constant is broadcast as the second operand, so the constant and vector forms share one
  // Arith kernel. The trailing 0 is the shift argument: the Plain, Half and Bound rows pass 0,
  // while the Pos and Neg rows pass a run-time count.
  sfs::run<Arith<Kvr8u, Kind::Add, V::Plain>>(vec(pSrc), sfs::bcast(val), pDst, len, 0);
}
void ownsAddC_8u_I(Kvr8u val, Kvr8u* pSrcDst, int len) {
  // Source and destination are the same row here, so this relies on sfs::run loading an element
  // before storing its result.
  sfs::run<Arith<Kvr8u, Kind::Add, V::Plain>>(vec(pSrcDst), sfs::bcast(val), pSrcDst, len, 0);
}
void ownsAddC_8u_1Sfs(const Kvr8u* pSrc, Kvr8u val, Kvr8u* pDst, int len) {
  // Halving brings the largest sum back into range: 255 + 255 = 510 gives 255. The variant fixes
  // the shift, so the count stays 0.
  sfs::run<Arith<Kvr8u, Kind::Add, V::Half>>(vec(pSrc), sfs::bcast(val), pDst, len, 0);
}
void ownsAddC_8u_I_1Sfs(Kvr8u val, Kvr8u* pSrcDst, int len) {
  sfs::run<Arith<Kvr8u, Kind::Add, V::Half>>(vec(pSrcDst), sfs::bcast(val), pSrcDst, len, 0);
}
void ownsAddC_8u_PosSfs(const Kvr8u* pSrc, Kvr8u val, Kvr8u* pDst, int len, int sf) {
  // The scale factor is known only at run time, so unlike in the Half row it has to travel through
  // to the kernel.
  sfs::run<Arith<Kvr8u, Kind::Add, V::Pos>>(vec(pSrc), sfs::bcast(val), pDst, len, sf);
}
void ownsAddC_8u_I_PosSfs(Kvr8u val, Kvr8u* pSrcDst, int len, int sf) {
  sfs::run<Arith<Kvr8u, Kind::Add, V::Pos>>(vec(pSrcDst), sfs::bcast(val), pSrcDst, len, sf);
}
void ownsAddC_8u_NegSfs(const Kvr8u* pSrc, Kvr8u val, Kvr8u* pDst, int len, int n) {
  sfs::run<Arith<Kvr8u, Kind::Add, V::Neg>>(vec(pSrc), sfs::bcast(val), pDst, len, n);
}
void ownsAddC_8u_I_NegSfs(Kvr8u val, Kvr8u* pSrcDst, int len, int n) {
  sfs::run<Arith<Kvr8u, Kind::Add, V::Neg>>(vec(pSrcDst), sfs::bcast(val), pSrcDst, len, n);
}
void ownsAddC_8u_Bound(const Kvr8u* pSrc, Kvr8u* pDst, int len) {
  // With no constant in the signature, 0 is broadcast and the source alone decides the result: an
  // element of 0 stays 0 and a non-zero one becomes 255. The exported functions come here only
  // when their constant is 0.
  sfs::run<Arith<Kvr8u, Kind::Add, V::Bound>>(vec(pSrc), sfs::bcast(Kvr8u(0)), pDst, len, 0);
}
void ownsAddC_8u_I_Bound(Kvr8u* pSrcDst, int len) {
  sfs::run<Arith<Kvr8u, Kind::Add, V::Bound>>(vec(pSrcDst), sfs::bcast(Kvr8u(0)), pSrcDst, len, 0);
}
void ownsAdd_8u(const Kvr8u* pSrc1, const Kvr8u* pSrc2, Kvr8u* pDst, int len) {
  sfs::run<Arith<Kvr8u, Kind::Add, V::Plain>>(vec(pSrc1), vec(pSrc2), pDst, len, 0);
}
void ownsAdd_8u_I(const Kvr8u* pSrc, Kvr8u* pSrcDst, int len) {
  // The separate source is the first operand and the updated row the second. Integer addition
  // gives the same sum either way.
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
void ownsAdd_8u_NegSfs(const Kvr8u* pSrc1, const Kvr8u* pSrc2, Kvr8u* pDst, int len, int n) {
  sfs::run<Arith<Kvr8u, Kind::Add, V::Neg>>(vec(pSrc1), vec(pSrc2), pDst, len, n);
}
void ownsAdd_8u_I_NegSfs(const Kvr8u* pSrc, Kvr8u* pSrcDst, int len, int n) {
  sfs::run<Arith<Kvr8u, Kind::Add, V::Neg>>(vec(pSrc), vec(pSrcDst), pSrcDst, len, n);
}
void ownsAdd_8u_Bound(const Kvr8u* pSrc1, const Kvr8u* pSrc2, Kvr8u* pDst, int len) {
  sfs::run<Arith<Kvr8u, Kind::Add, V::Bound>>(vec(pSrc1), vec(pSrc2), pDst, len, 0);
}
void ownsAdd_8u_I_Bound(const Kvr8u* pSrc, Kvr8u* pSrcDst, int len) {
  sfs::run<Arith<Kvr8u, Kind::Add, V::Bound>>(vec(pSrc), vec(pSrcDst), pSrcDst, len, 0);
}
void ownsAddC_16s(const Kvr16s* pSrc, Kvr16s val, Kvr16s* pDst, int len) {
  sfs::run<Arith<Kvr16s, Kind::Add, V::Plain>>(vec(pSrc), sfs::bcast(val), pDst, len, 0);
}
void ownsAddC_16s_I(Kvr16s val, Kvr16s* pSrcDst, int len) {
  sfs::run<Arith<Kvr16s, Kind::Add, V::Plain>>(vec(pSrcDst), sfs::bcast(val), pSrcDst, len, 0);
}
void ownsAddC_16s_1Sfs(const Kvr16s* pSrc, Kvr16s val, Kvr16s* pDst, int len) {
  sfs::run<Arith<Kvr16s, Kind::Add, V::Half>>(vec(pSrc), sfs::bcast(val), pDst, len, 0);
}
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
void ownsAddC_16s_Bound(const Kvr16s* pSrc, Kvr16s val, Kvr16s* pDst, int len) {
  // Unlike the 8u Bound kernel this one needs the constant, because the sign of a 16s sum depends
  // on both operands: with a constant of -5, a source of 3 gives a negative sum, 5 gives 0 and 9
  // gives a positive one.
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
  // The raw sum can leave the 16s range but its half cannot: the extremes -65536 and 65534 become
  // -32768 and 32767.
  sfs::run<Arith<Kvr16s, Kind::Add, V::Half>>(vec(pSrc1), vec(pSrc2), pDst, len, 0);
}
void ownsAdd_16s_I_1Sfs(const Kvr16s* pSrc, Kvr16s* pSrcDst, int len) {
  sfs::run<Arith<Kvr16s, Kind::Add, V::Half>>(vec(pSrc), vec(pSrcDst), pSrcDst, len, 0);
}
void ownsAdd_16s_PosSfs(const Kvr16s* pSrc1, const Kvr16s* pSrc2, Kvr16s* pDst, int len, int sf) {
  sfs::run<Arith<Kvr16s, Kind::Add, V::Pos>>(vec(pSrc1), vec(pSrc2), pDst, len, sf);
}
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
void ownsAddC_16sc(const Kvr16sc* pSrc, uint32_t val, Kvr16sc* pDst, int len) {
  // The complex constant arrives as one 32-bit word holding both 16-bit parts, and elem_of turns
  // it back into an element to broadcast. The exported functions build that word with word_of, so
  // the two helpers must agree on the layout.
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
void ownsAddC_16sc_I_Bound(uint32_t val, Kvr16sc* pSrcDst, int len) {
  sfs::run<Arith<Kvr16sc, Kind::Add, V::Bound>>(vec(pSrcDst), sfs::bcast(elem_of(val)), pSrcDst, len, 0);
}

// Exact 8u + 8u into 16u: both bytes widened to 16-bit lanes; the sum (at most 510) needs no
// saturation. One source vector gives two destination vectors.
void ownsAdd_8u16u(const Kvr8u* pSrc1, const Kvr8u* pSrc2, Kvr16u* pDst, int len) {
  // One vector of N bytes widens to two vectors of H = N / 2 results, which is why the loop below
  // steps by N and stores at x and at x + H.
  constexpr int N = pk::lanes<Kvr8u>;
  constexpr int H = pk::lanes<Kvr16u>;
  int x = 0;
  // Asking for two vectors' worth leaves room for the one-at-a-time head before a full block is
  // read. Shorter rows skip the vector part and are done wholly by the last loop.
  if (len >= 2 * N) {
    pk::Scope scope;
    // These first elements are done singly, and x then carries on into the vector loop. Results
    // take two bytes for each source byte, so pDst must not overlap a source: with pDst at the
    // start of pSrc1, writing result 1 would overwrite source bytes 2 and 3 before they are read.
    for (const int h = sfs::head(pDst, len); x < h; ++x) sfs::put(pDst, x, Kvr16u(pSrc1[x] + pSrc2[x]));
    // The test keeps whole blocks inside the row. If N were 16, len 37 and the head 3, blocks
    // would start at 3 and 19, and the tail would finish elements 35 and 36.
    for (; x + N <= len; x += N) {
      const pk::V a = pk::loadu(pSrc1 + x), b = pk::loadu(pSrc2 + x);
      // The low halves give results x to x + H - 1 and the high halves the next H, so the output
      // keeps the order of the input.
      pk::storeu(pDst + x, pk::add16(sfs::widen_lo_u8(a), sfs::widen_lo_u8(b)));
      pk::storeu(pDst + x + H, pk::add16(sfs::widen_hi_u8(a), sfs::widen_hi_u8(b)));
    }
  }
  for (; x < len; ++x) sfs::put(pDst, x, Kvr16u(pSrc1[x] + pSrc2[x]));  // any address, even odd
}

// ---- dispatch tables: the kernels of each exported form, by variant ------------------------
namespace {
// The 8u add-constant bound kernels take no constant; these rows are never asked for Bound.
constexpr R8 kAdd8u{ownsAdd_8u, ownsAdd_8u_1Sfs, ownsAdd_8u_PosSfs, ownsAdd_8u_NegSfs, ownsAdd_8u_Bound};
// Slots are filled by position: Plain, Half, Pos, Neg, Bound. The Plain, Half and Bound kernels
// share one signature, as do Pos and Neg, so swapping two of them would still compile and give
// wrong results.
constexpr R8I kAdd8uI{ownsAdd_8u_I, ownsAdd_8u_I_1Sfs, ownsAdd_8u_I_PosSfs, ownsAdd_8u_I_NegSfs, ownsAdd_8u_I_Bound};
// The last slot is null because ownsAddC_8u_Bound has no constant parameter and does not fit the
// row's signature. Code that dispatches through this row must deal with Bound first, as
// kvrsAddC_8u_Sfs does, or it would call a null pointer.
constexpr R8C kAddC8u{ownsAddC_8u, ownsAddC_8u_1Sfs, ownsAddC_8u_PosSfs, ownsAddC_8u_NegSfs, nullptr};
constexpr R8CI kAddC8uI{ownsAddC_8u_I, ownsAddC_8u_I_1Sfs, ownsAddC_8u_I_PosSfs, ownsAddC_8u_I_NegSfs, nullptr};
constexpr R16 kAdd16s{ownsAdd_16s, ownsAdd_16s_1Sfs, ownsAdd_16s_PosSfs, ownsAdd_16s_NegSfs, ownsAdd_16s_Bound};
constexpr R16I kAdd16sI{ownsAdd_16s_I, ownsAdd_16s_I_1Sfs, ownsAdd_16s_I_PosSfs, ownsAdd_16s_I_NegSfs,
                        ownsAdd_16s_I_Bound};
// The 16s bound kernel does take the constant, so this row is complete and its callers need no
// separate Bound branch.
constexpr R16C kAddC16s{ownsAddC_16s, ownsAddC_16s_1Sfs, ownsAddC_16s_PosSfs, ownsAddC_16s_NegSfs, ownsAddC_16s_Bound};
constexpr R16CI kAddC16sI{ownsAddC_16s_I, ownsAddC_16s_I_1Sfs, ownsAddC_16s_I_PosSfs, ownsAddC_16s_I_NegSfs,
                          ownsAddC_16s_I_Bound};
// These kernels take the constant as a packed uint32_t, so callers pass word_of(val) and not the
// Kvr16sc itself.
constexpr RScC kAddC16sc{ownsAddC_16sc, ownsAddC_16sc_1Sfs, ownsAddC_16sc_PosSfs, ownsAddC_16sc_NegSfs,
                         ownsAddC_16sc_Bound};
constexpr RScCI kAddC16scI{ownsAddC_16sc_I, ownsAddC_16sc_I_1Sfs, ownsAddC_16sc_I_PosSfs, ownsAddC_16sc_I_NegSfs,
                           ownsAddC_16sc_I_Bound};

}  // namespace
}  // namespace kvr

using kvr::V;
namespace sfs = kvr::sfs;
using kvr::get;  // rows may start at any address
using kvr::put;

extern "C" {
// ---- 8u ------------------------------------------------------------------------------------
KvrStatus kvrsAdd_8u_Sfs(const Kvr8u* pSrc1, const Kvr8u* pSrc2, Kvr8u* pDst, int len, int scaleFactor) {
  // A non-zero status from the check is returned at once, before the row is read or written.
  if (KvrStatus s = kvr::check_vec(len, pSrc1, pSrc2, pDst)) return s;
  // The kernel row, the type's scale range and a zero fill go in together, followed by the
  // kernel's own arguments in its order. The zero fill serves scale factors too large for a sum to
  // survive: the largest sum is 510, and 510 / 1024 is already below one half.
  return kvr::scaled(kvr::kAdd8u, sfs::kAdd8u, scaleFactor, [&] { return kvrsZero_8u(pDst, len); }, pSrc1, pSrc2,
                     pDst, len);
}
KvrStatus kvrsAdd_8u_ISfs(const Kvr8u* pSrc, Kvr8u* pSrcDst, int len, int scaleFactor) {
  if (KvrStatus s = kvr::check_vec(len, pSrc, pSrcDst)) return s;
  // The trailing arguments follow the in-place kernels' order, source then updated row, and the
  // zero fill has to target pSrcDst.
  return kvr::scaled(kvr::kAdd8uI, sfs::kAdd8u, scaleFactor, [&] { return kvrsZero_8u(pSrcDst, len); }, pSrc,
                     pSrcDst, len);
}
// 8u add-constant: the constant matters only at sf 0 (0 is a copy) and below the negative
// range, where a non-zero constant makes every exact sum positive and so every element 255.
KvrStatus kvrsAddC_8u_Sfs(const Kvr8u* pSrc, Kvr8u val, Kvr8u* pDst, int len, int scaleFactor) {
  if (KvrStatus s = kvr::check_vec(len, pSrc, pDst)) return s;
  // The variant is worked out here as well as inside scaled, so that the special constants can be
  // caught first. Both calls must use the same sfs::kAdd8u range; if they differed, Bound could
  // slip past this function and reach the null slot.
  const V v = sfs::choose(scaleFactor, sfs::kAdd8u);
  if (v == V::Plain && val == 0) return kvrsCopy_8u(pSrc, pDst, len);
  if (v == V::Bound) {
    // Even the smallest such sum, 0 + 1, saturates here, so the row can be filled without reading
    // pSrc.
    if (val != 0) return kvrsSet_8u(255, pDst, len);
    kvr::ownsAddC_8u_Bound(pSrc, pDst, len);
    return kvrStatusOk;
  }
  // Bound has been dealt with by now, and a Plain call that gets here has a non-zero constant.
  return kvr::scaled(kvr::kAddC8u, sfs::kAdd8u, scaleFactor, [&] { return kvrsZero_8u(pDst, len); }, pSrc, val,
                     pDst, len);
}
KvrStatus kvrsAddC_8u_ISfs(Kvr8u val, Kvr8u* pSrcDst, int len, int scaleFactor) {
  if (KvrStatus s = kvr::check_vec(len, pSrcDst)) return s;
  const V v = sfs::choose(scaleFactor, sfs::kAdd8u);
  // Adding 0 without scaling changes nothing, so where the out-of-place form copies, this one
  // returns with the row untouched.
  if (v == V::Plain && val == 0) return kvrStatusOk;
  if (v == V::Bound) {
    if (val != 0) return kvrsSet_8u(255, pSrcDst, len);
    kvr::ownsAddC_8u_I_Bound(pSrcDst, len);
    return kvrStatusOk;
  }
  // In the in-place constant forms the constant comes before the row, matching the ownsAddC_8u_I
  // signatures.
  return kvr::scaled(kvr::kAddC8uI, sfs::kAdd8u, scaleFactor, [&] { return kvrsZero_8u(pSrcDst, len); }, val,
                     pSrcDst, len);
}
KvrStatus kvrsAdd_8u16u(const Kvr8u* pSrc1, const Kvr8u* pSrc2, Kvr16u* pDst, int len) {
  if (KvrStatus s = kvr::check_vec(len, pSrc1, pSrc2, pDst)) return s;
  // There is no scale factor and no saturation to choose here, since 16u holds the full sum, so
  // the kernel is called directly and not through a table.
  kvr::ownsAdd_8u16u(pSrc1, pSrc2, pDst, len);
  return kvrStatusOk;
}

// ---- 16s -----------------------------------------------------------------------------------
KvrStatus kvrsAdd_16s_Sfs(const Kvr16s* pSrc1, const Kvr16s* pSrc2, Kvr16s* pDst, int len, int scaleFactor) {
  if (KvrStatus s = kvr::check_vec(len, pSrc1, pSrc2, pDst)) return s;
  // The same inputs show the effect of the factor: 32767 + 32767 = 65534 saturates to 32767 at
  // scale factor 0, and at 1 it is halved to exactly 32767.
  return kvr::scaled(kvr::kAdd16s, sfs::kAdd16s, scaleFactor, [&] { return kvrsZero_16s(pDst, len); }, pSrc1,
                     pSrc2, pDst, len);
}
KvrStatus kvrsAdd_16s_ISfs(const Kvr16s* pSrc, Kvr16s* pSrcDst, int len, int scaleFactor) {
  if (KvrStatus s = kvr::check_vec(len, pSrc, pSrcDst)) return s;
  return kvr::scaled(kvr::kAdd16sI, sfs::kAdd16s, scaleFactor, [&] { return kvrsZero_16s(pSrcDst, len); }, pSrc,
                     pSrcDst, len);
}
// 16s add-constant: a constant of 0 is special only at sf 0.
KvrStatus kvrsAddC_16s_Sfs(const Kvr16s* pSrc, Kvr16s val, Kvr16s* pDst, int len, int scaleFactor) {
  if (KvrStatus s = kvr::check_vec(len, pSrc, pDst)) return s;
  // Testing the raw scale factor is enough here. For a large negative factor the 8u form needs an
  // extra branch, but the 16s Bound kernel handles a constant of 0 like any other value.
  if (scaleFactor == 0 && val == 0) return kvrsCopy_16s(pSrc, pDst, len);
  return kvr::scaled(kvr::kAddC16s, sfs::kAdd16s, scaleFactor, [&] { return kvrsZero_16s(pDst, len); }, pSrc, val,
                     pDst, len);
}
KvrStatus kvrsAddC_16s_ISfs(Kvr16s val, Kvr16s* pSrcDst, int len, int scaleFactor) {
  if (KvrStatus s = kvr::check_vec(len, pSrcDst)) return s;
  // The row already holds the result, so nothing is written.
  if (scaleFactor == 0 && val == 0) return kvrStatusOk;
  return kvr::scaled(kvr::kAddC16sI, sfs::kAdd16s, scaleFactor, [&] { return kvrsZero_16s(pSrcDst, len); }, val,
                     pSrcDst, len);
}
KvrStatus kvrsAdd_16s(const Kvr16s* pSrc1, const Kvr16s* pSrc2, Kvr16s* pDst, int len) {
  if (KvrStatus s = kvr::check_vec(len, pSrc1, pSrc2, pDst)) return s;
  // This goes straight to the Plain kernel, so sums saturate as they do at scale factor 0: 30000 +
  // 10000 gives 32767.
  kvr::ownsAdd_16s(pSrc1, pSrc2, pDst, len);
  return kvrStatusOk;
}
KvrStatus kvrsAdd_16s_I(const Kvr16s* pSrc, Kvr16s* pSrcDst, int len) {
  if (KvrStatus s = kvr::check_vec(len, pSrc, pSrcDst)) return s;
  kvr::ownsAdd_16s_I(pSrc, pSrcDst, len);
  return kvrStatusOk;
}
KvrStatus kvrsAddC_16s_I(Kvr16s val, Kvr16s* pSrcDst, int len) {
  if (KvrStatus s = kvr::check_vec(len, pSrcDst)) return s;
  // A constant of 0 skips the kernel but still reports success, because the row is already right.
  if (val != 0) kvr::ownsAddC_16s_I(val, pSrcDst, len);
  return kvrStatusOk;
}

// ---- 16sc ----------------------------------------------------------------------------------
KvrStatus kvrsAdd_16sc_Sfs(const Kvr16sc* pSrc1, const Kvr16sc* pSrc2, Kvr16sc* pDst, int len, int scaleFactor) {
  // The length is tested while it still counts complex elements, before kvr::parts converts it.
  // Pointer checks are left to the 16s function called below.
  if (len < 1) return kvrStatusBadSize;
  // Complex addition works on each part separately, so a complex row can be treated as a longer
  // 16s row of alternating real and imaginary parts: (1, 2) + (3, 4) is simply 1 + 3 and 2 + 4.
  // Scaling and saturation then also apply to each part by itself.
  return kvrsAdd_16s_Sfs(reinterpret_cast<const Kvr16s*>(pSrc1), reinterpret_cast<const Kvr16s*>(pSrc2),
                         reinterpret_cast<Kvr16s*>(pDst), kvr::parts(len), scaleFactor);
}
KvrStatus kvrsAdd_16sc_ISfs(const Kvr16sc* pSrc, Kvr16sc* pSrcDst, int len, int scaleFactor) {
  if (len < 1) return kvrStatusBadSize;
  return kvrsAdd_16s_ISfs(reinterpret_cast<const Kvr16s*>(pSrc), reinterpret_cast<Kvr16s*>(pSrcDst),
                          kvr::parts(len), scaleFactor);
}
// Complex constants have no neutral short-cut: 0 + 0i runs the plain kernel.
KvrStatus kvrsAddC_16sc_Sfs(const Kvr16sc* pSrc, Kvr16sc val, Kvr16sc* pDst, int len, int scaleFactor) {
  if (KvrStatus s = kvr::check_vec(len, pSrc, pDst)) return s;
  // This cannot be passed on to kvrsAddC_16s_Sfs, which takes a single constant, while the two
  // parts here may need different ones. The length stays in complex elements for both the kernel
  // and kvrsZero_16sc.
  return kvr::scaled(kvr::kAddC16sc, sfs::kAdd16s, scaleFactor, [&] { return kvrsZero_16sc(pDst, len); }, pSrc,
                     kvr::word_of(val), pDst, len);
}
KvrStatus kvrsAddC_16sc_ISfs(Kvr16sc val, Kvr16sc* pSrcDst, int len, int scaleFactor) {
  if (KvrStatus s = kvr::check_vec(len, pSrcDst)) return s;
  return kvr::scaled(kvr::kAddC16scI, sfs::kAdd16s, scaleFactor, [&] { return kvrsZero_16sc(pSrcDst, len); },
                     kvr::word_of(val), pSrcDst, len);
}

// ---- 32s and 32sc: scalar loops over exact 64-bit sums --------------------------------------
KvrStatus kvrsAdd_32s_Sfs(const Kvr32s* pSrc1, const Kvr32s* pSrc2, Kvr32s* pDst, int len, int scaleFactor) {
  if (KvrStatus s = kvr::check_vec(len, pSrc1, pSrc2, pDst)) return s;
  // Widening the first operand makes the whole addition 64-bit. Without the cast, 2147483647 + 1
  // would overflow int before loop32 could scale or saturate it.
  return kvr::loop32(sfs::kAdd32s, scaleFactor, pDst, len, [&](int64_t i) { return int64_t(get(pSrc1, i)) + get(pSrc2, i); });
}
KvrStatus kvrsAdd_32s_ISfs(const Kvr32s* pSrc, Kvr32s* pSrcDst, int len, int scaleFactor) {
  if (KvrStatus s = kvr::check_vec(len, pSrc, pSrcDst)) return s;
  // The lambda reads pSrcDst while loop32 writes to it, so sum i has to be computed before element
  // i is stored, and an element must not be read again after that.
  return kvr::loop32(sfs::kAdd32s, scaleFactor, pSrcDst, len, [&](int64_t i) { return int64_t(get(pSrcDst, i)) + get(pSrc, i); });
}
KvrStatus kvrsAddC_32s_Sfs(const Kvr32s* pSrc, Kvr32s val, Kvr32s* pDst, int len, int scaleFactor) {
  if (KvrStatus s = kvr::check_vec(len, pSrc, pDst)) return s;
  // Kvr32s and Kvr32f are both 4 bytes wide, so the float copy can move integers. This depends on
  // it copying bits unchanged, as an integer such as 0x7F800001 is a NaN pattern when seen as a
  // float.
  if (scaleFactor == 0 && val == 0)
    return kvrsCopy_32f(reinterpret_cast<const Kvr32f*>(pSrc), reinterpret_cast<Kvr32f*>(pDst), len);
  // The constant needs no cast of its own: adding it to an int64_t promotes it.
  return kvr::loop32(sfs::kAdd32s, scaleFactor, pDst, len, [&](int64_t i) { return int64_t(get(pSrc, i)) + val; });
}
KvrStatus kvrsAddC_32s_ISfs(Kvr32s val, Kvr32s* pSrcDst, int len, int scaleFactor) {
  if (KvrStatus s = kvr::check_vec(len, pSrcDst)) return s;
  if (scaleFactor == 0 && val == 0) return kvrStatusOk;
  return kvr::loop32(sfs::kAdd32s, scaleFactor, pSrcDst, len, [&](int64_t i) { return int64_t(get(pSrcDst, i)) + val; });
}
KvrStatus kvrsAdd_32sc_Sfs(const Kvr32sc* pSrc1, const Kvr32sc* pSrc2, Kvr32sc* pDst, int len, int scaleFactor) {
  if (len < 1) return kvrStatusBadSize;
  // As in the 16sc form, the parts are added independently, so the 32s function does the work and
  // also checks the pointers.
  return kvrsAdd_32s_Sfs(reinterpret_cast<const Kvr32s*>(pSrc1), reinterpret_cast<const Kvr32s*>(pSrc2),
                         reinterpret_cast<Kvr32s*>(pDst), kvr::parts(len), scaleFactor);
}
KvrStatus kvrsAdd_32sc_ISfs(const Kvr32sc* pSrc, Kvr32sc* pSrcDst, int len, int scaleFactor) {
  if (len < 1) return kvrStatusBadSize;
  return kvrsAdd_32s_ISfs(reinterpret_cast<const Kvr32s*>(pSrc), reinterpret_cast<Kvr32s*>(pSrcDst),
                          kvr::parts(len), scaleFactor);
}
// Parts alternate real, imaginary; each gets the matching part of the constant.
KvrStatus kvrsAddC_32sc_Sfs(const Kvr32sc* pSrc, Kvr32sc val, Kvr32sc* pDst, int len, int scaleFactor) {
  if (KvrStatus s = kvr::check_vec(len, pSrc, pDst)) return s;
  const Kvr32s* src = reinterpret_cast<const Kvr32s*>(pSrc);
  // Here loop32 counts parts, and the doubling is done in 64 bits because it may not fit an int: a
  // len of 1500000000 gives 3000000000 parts. That is also why the lambda's index is an int64_t.
  return kvr::loop32(sfs::kAdd32s, scaleFactor, reinterpret_cast<Kvr32s*>(pDst), int64_t(len) * 2,
                     [&](int64_t i) { return int64_t(get(src, i)) + ((i & 1) ? val.im : val.re); });
}
KvrStatus kvrsAddC_32sc_ISfs(Kvr32sc val, Kvr32sc* pSrcDst, int len, int scaleFactor) {
  if (KvrStatus s = kvr::check_vec(len, pSrcDst)) return s;
  Kvr32s* d = reinterpret_cast<Kvr32s*>(pSrcDst);
  // Even indexes add val.re and odd ones val.im. A constant of 0 + 0i gets no early return, so it
  // runs through the loop at scale factor 0 too.
  return kvr::loop32(sfs::kAdd32s, scaleFactor, d, int64_t(len) * 2,
                     [&](int64_t i) { return int64_t(get(d, i)) + ((i & 1) ? val.im : val.re); });
}

// ---- unsigned and mixed forms without a scale factor ----------------------------------------
KvrStatus kvrsAdd_16u(const Kvr16u* pSrc1, const Kvr16u* pSrc2, Kvr16u* pDst, int len) {
  if (KvrStatus s = kvr::check_vec(len, pSrc1, pSrc2, pDst)) return s;
  for (int i = 0; i < len; ++i) {
    // The sum is formed in 32 bits so that the carry survives for the test below: 40000 + 30000 =
    // 70000 is stored as 65535, where a 16-bit sum would have wrapped to 4464.
    const uint32_t r = uint32_t(get(pSrc1, i)) + get(pSrc2, i);
    put(pDst, i, Kvr16u(r > 65535u ? 65535u : r));
  }
  return kvrStatusOk;
}
KvrStatus kvrsAdd_32u(const Kvr32u* pSrc1, const Kvr32u* pSrc2, Kvr32u* pDst, int len) {
  if (KvrStatus s = kvr::check_vec(len, pSrc1, pSrc2, pDst)) return s;
  for (int i = 0; i < len; ++i) {
    // A 32-bit sum would wrap, turning 4294967295 + 1 into 0. In 64 bits it is 4294967296, which
    // the next line clamps to 4294967295.
    const uint64_t r = uint64_t(get(pSrc1, i)) + get(pSrc2, i);
    put(pDst, i, Kvr32u(r > 0xFFFFFFFFu ? 0xFFFFFFFFu : r));
  }
  return kvrStatusOk;
}
// Every sum of two 16s (-65536..65534) is exact in a float, so the conversion is exact on any unit.
KvrStatus kvrsAdd_16s32f(const Kvr16s* pSrc1, const Kvr16s* pSrc2, Kvr32f* pDst, int len) {
  if (KvrStatus s = kvr::check_vec(len, pSrc1, pSrc2, pDst)) return s;
  // The operands are added as integers and converted once. Results are twice as wide as the
  // sources, so pDst must not overlap them: with pDst at the start of pSrc1, storing result 0
  // would overwrite source element 1 before it is read.
  for (int i = 0; i < len; ++i) put(pDst, i, Kvr32f(int32_t(get(pSrc1, i)) + int32_t(get(pSrc2, i))));
  return kvrStatusOk;
}

// ---- floating forms on the x87 unit (32f rows: SSE2 lanes with the same bits on x86_64) ---------------------------------------------------------
KvrStatus kvrsAdd_32f(const Kvr32f* pSrc1, const Kvr32f* pSrc2, Kvr32f* pDst, int len) {
  if (KvrStatus s = kvr::check_vec(len, pSrc1, pSrc2, pDst)) return s;
  kvr::ownsRow_32f_vv<kvr::F32::Add>(pSrc1, pSrc2, pDst, len);
  return kvrStatusOk;
}
KvrStatus kvrsAdd_32f_I(const Kvr32f* pSrc, Kvr32f* pSrcDst, int len) {
  if (KvrStatus s = kvr::check_vec(len, pSrc, pSrcDst)) return s;
  // The updated row is passed first, the reverse of the integer in-place kernels. For floats the
  // order can matter when both operands are NaN, since it may decide which payload survives, so
  // keep it as it is.
  kvr::ownsRow_32f_vv<kvr::F32::Add>(pSrcDst, pSrc, pSrcDst, len);
  return kvrStatusOk;
}
KvrStatus kvrsAdd_64f(const Kvr64f* pSrc1, const Kvr64f* pSrc2, Kvr64f* pDst, int len) {
  if (KvrStatus s = kvr::check_vec(len, pSrc1, pSrc2, pDst)) return s;
  // Doubles use the x87 loop here, while the 32f forms go through ownsRow_32f_vv.
  kvr::x87_vv<Kvr64f, kvr::Kind::Add>(pSrc1, pSrc2, pDst, len);
  return kvrStatusOk;
}
KvrStatus kvrsAdd_64f_I(const Kvr64f* pSrc, Kvr64f* pSrcDst, int len) {
  if (KvrStatus s = kvr::check_vec(len, pSrc, pSrcDst)) return s;
  kvr::x87_vv<Kvr64f, kvr::Kind::Add>(pSrcDst, pSrc, pSrcDst, len);
  return kvrStatusOk;
}
KvrStatus kvrsAdd_32fc(const Kvr32fc* pSrc1, const Kvr32fc* pSrc2, Kvr32fc* pDst, int len) {
  if (len < 1) return kvrStatusBadSize;
  // Adding the parts separately is exactly complex addition, so the real-valued row function can
  // do it once the length is converted to parts.
  return kvrsAdd_32f(reinterpret_cast<const Kvr32f*>(pSrc1), reinterpret_cast<const Kvr32f*>(pSrc2),
                     reinterpret_cast<Kvr32f*>(pDst), kvr::parts(len));
}
KvrStatus kvrsAdd_32fc_I(const Kvr32fc* pSrc, Kvr32fc* pSrcDst, int len) {
  if (len < 1) return kvrStatusBadSize;
  return kvrsAdd_32f_I(reinterpret_cast<const Kvr32f*>(pSrc), reinterpret_cast<Kvr32f*>(pSrcDst), kvr::parts(len));
}
KvrStatus kvrsAdd_64fc(const Kvr64fc* pSrc1, const Kvr64fc* pSrc2, Kvr64fc* pDst, int len) {
  if (len < 1) return kvrStatusBadSize;
  return kvrsAdd_64f(reinterpret_cast<const Kvr64f*>(pSrc1), reinterpret_cast<const Kvr64f*>(pSrc2),
                     reinterpret_cast<Kvr64f*>(pDst), kvr::parts(len));
}
KvrStatus kvrsAdd_64fc_I(const Kvr64fc* pSrc, Kvr64fc* pSrcDst, int len) {
  if (len < 1) return kvrStatusBadSize;
  return kvrsAdd_64f_I(reinterpret_cast<const Kvr64f*>(pSrc), reinterpret_cast<Kvr64f*>(pSrcDst), kvr::parts(len));
}
// A real constant that compares equal to 0 (either zero; a NaN does not) is a bit-exact copy.
KvrStatus kvrsAddC_32f(const Kvr32f* pSrc, Kvr32f val, Kvr32f* pDst, int len) {
  if (KvrStatus s = kvr::check_vec(len, pSrc, pDst)) return s;
  // The short-cut can be seen in the result: adding +0.0 to a -0.0 element would give +0.0, but
  // the copy keeps -0.0.
  if (kvr::sse::is_zero(val)) return kvrsCopy_32f(pSrc, pDst, len);
  // The constant is the first argument here, whereas x87_vc in the 64f form takes the source
  // first.
  kvr::ownsRow_32f_cv<kvr::F32::Add>(val, pSrc, pDst, len);
  return kvrStatusOk;
}
KvrStatus kvrsAddC_32f_I(Kvr32f val, Kvr32f* pSrcDst, int len) {
  if (KvrStatus s = kvr::check_vec(len, pSrcDst)) return s;
  // Returning early leaves the bits of the row as they are, including any -0.0 or NaN, which
  // matches the copy made by kvrsAddC_32f.
  if (kvr::sse::is_zero(val)) return kvrStatusOk;
  kvr::ownsRow_32f_cv<kvr::F32::Add>(val, pSrcDst, pSrcDst, len);
  return kvrStatusOk;
}
KvrStatus kvrsAddC_64f(const Kvr64f* pSrc, Kvr64f val, Kvr64f* pDst, int len) {
  if (KvrStatus s = kvr::check_vec(len, pSrc, pDst)) return s;
  if (kvr::sse::is_zero(val)) return kvrsCopy_64f(pSrc, pDst, len);
  // A NaN constant is not equal to zero, so it gets this far and makes the whole output NaN.
  kvr::x87_vc<Kvr64f, kvr::Kind::Add>(pSrc, val, pDst, len);
  return kvrStatusOk;
}
KvrStatus kvrsAddC_64f_I(Kvr64f val, Kvr64f* pSrcDst, int len) {
  if (KvrStatus s = kvr::check_vec(len, pSrcDst)) return s;
  if (kvr::sse::is_zero(val)) return kvrStatusOk;
  kvr::x87_vc<Kvr64f, kvr::Kind::Add>(pSrcDst, val, pSrcDst, len);
  return kvrStatusOk;
}
// Complex constants always add (0 + 0i turns a -0.0 part into +0.0).
KvrStatus kvrsAddC_32fc(const Kvr32fc* pSrc, Kvr32fc val, Kvr32fc* pDst, int len) {
  if (KvrStatus s = kvr::check_vec(len, pSrc, pDst)) return s;
  // The pointers are recast to parts but len is not doubled, unlike in the calls that use
  // kvr::parts. x87_c2 receives both halves of the constant and so counts complex elements.
  kvr::x87_c2<Kvr32f, kvr::Kind::Add, false>(reinterpret_cast<const Kvr32f*>(pSrc), val.re, val.im, reinterpret_cast<Kvr32f*>(pDst), len);
  return kvrStatusOk;
}
KvrStatus kvrsAddC_32fc_I(Kvr32fc val, Kvr32fc* pSrcDst, int len) {
  if (KvrStatus s = kvr::check_vec(len, pSrcDst)) return s;
  // The same row is passed as source and destination, so both parts of an element must be read
  // before they are overwritten.
  kvr::x87_c2<Kvr32f, kvr::Kind::Add, false>(reinterpret_cast<const Kvr32f*>(pSrcDst), val.re, val.im, reinterpret_cast<Kvr32f*>(pSrcDst), len);
  return kvrStatusOk;
}
KvrStatus kvrsAddC_64fc(const Kvr64fc* pSrc, Kvr64fc val, Kvr64fc* pDst, int len) {
  if (KvrStatus s = kvr::check_vec(len, pSrc, pDst)) return s;
  kvr::x87_c2<Kvr64f, kvr::Kind::Add, false>(reinterpret_cast<const Kvr64f*>(pSrc), val.re, val.im, reinterpret_cast<Kvr64f*>(pDst), len);
  return kvrStatusOk;
}
KvrStatus kvrsAddC_64fc_I(Kvr64fc val, Kvr64fc* pSrcDst, int len) {
  if (KvrStatus s = kvr::check_vec(len, pSrcDst)) return s;
  // There is no zero test before this call, in contrast to kvrsAddC_64f_I, so a 0 + 0i constant
  // still rewrites the row.
  kvr::x87_c2<Kvr64f, kvr::Kind::Add, false>(reinterpret_cast<const Kvr64f*>(pSrcDst), val.re, val.im, reinterpret_cast<Kvr64f*>(pSrcDst), len);
  return kvrStatusOk;
}
}  // extern "C"
