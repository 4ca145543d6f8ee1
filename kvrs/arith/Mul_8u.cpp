// kvrs/arith/Mul_8u.cpp: ownsMul[C]_8u[_I]*, the saturating 8u multiplication kernels (also the row
// kernels of the 8u image multiplication).
//
// The exact product P of two bytes (at most 65025) fits an unsigned 16-bit lane, so every
// variant works in 16-bit lanes. The variants widen the bytes and pack back with unsigned
// saturation; the signed view of the lanes is what the pack sees, so no lane may reach 32768
// there (see mul_rules.h).
#include "kvr_types.h"
#include "kvrs/arith/muldiv_kernels.h"
#include "kvrs/arith/mul_rules.h"
#include "common/pk.h"
#include "common/sfs.h"

namespace kvr {
namespace {

using pk::V;
using sfs::Variant;

using mulrules::Mul8u;

template <Variant VV> inline void two(const Kvr8u* a, const Kvr8u* b, Kvr8u* d, int len, int k) {
  sfs::run<Mul8u<VV>>(sfs::Vec<Kvr8u>{a}, sfs::Vec<Kvr8u>{b}, d, len, k);
}
template <Variant VV> inline void cst(const Kvr8u* a, Kvr8u val, Kvr8u* d, int len, int k) {
  sfs::run<Mul8u<VV>>(sfs::Vec<Kvr8u>{a}, sfs::bcast(val), d, len, k);
}

}  // namespace

void ownsMul_8u(const Kvr8u* pSrc1, const Kvr8u* pSrc2, Kvr8u* pDst, int len) { two<Variant::Plain>(pSrc1, pSrc2, pDst, len, 0); }
void ownsMul_8u_1Sfs(const Kvr8u* pSrc1, const Kvr8u* pSrc2, Kvr8u* pDst, int len) { two<Variant::Half>(pSrc1, pSrc2, pDst, len, 1); }
void ownsMul_8u_PosSfs(const Kvr8u* pSrc1, const Kvr8u* pSrc2, Kvr8u* pDst, int len, int sf) { two<Variant::Pos>(pSrc1, pSrc2, pDst, len, sf); }
void ownsMul_8u_NegSfs(const Kvr8u* pSrc1, const Kvr8u* pSrc2, Kvr8u* pDst, int len, int n) { two<Variant::Neg>(pSrc1, pSrc2, pDst, len, n); }
void ownsMul_8u_Bound(const Kvr8u* pSrc1, const Kvr8u* pSrc2, Kvr8u* pDst, int len) { two<Variant::Bound>(pSrc1, pSrc2, pDst, len, 0); }

void ownsMul_8u_I(const Kvr8u* pSrc, Kvr8u* pSrcDst, int len) { two<Variant::Plain>(pSrcDst, pSrc, pSrcDst, len, 0); }
void ownsMul_8u_I_1Sfs(const Kvr8u* pSrc, Kvr8u* pSrcDst, int len) { two<Variant::Half>(pSrcDst, pSrc, pSrcDst, len, 1); }
void ownsMul_8u_I_PosSfs(const Kvr8u* pSrc, Kvr8u* pSrcDst, int len, int sf) { two<Variant::Pos>(pSrcDst, pSrc, pSrcDst, len, sf); }
void ownsMul_8u_I_NegSfs(const Kvr8u* pSrc, Kvr8u* pSrcDst, int len, int n) { two<Variant::Neg>(pSrcDst, pSrc, pSrcDst, len, n); }
void ownsMul_8u_I_Bound(const Kvr8u* pSrc, Kvr8u* pSrcDst, int len) { two<Variant::Bound>(pSrcDst, pSrc, pSrcDst, len, 0); }

void ownsMulC_8u(const Kvr8u* pSrc, Kvr8u val, Kvr8u* pDst, int len) { cst<Variant::Plain>(pSrc, val, pDst, len, 0); }
void ownsMulC_8u_1Sfs(const Kvr8u* pSrc, Kvr8u val, Kvr8u* pDst, int len) { cst<Variant::Half>(pSrc, val, pDst, len, 1); }
void ownsMulC_8u_PosSfs(const Kvr8u* pSrc, Kvr8u val, Kvr8u* pDst, int len, int sf) { cst<Variant::Pos>(pSrc, val, pDst, len, sf); }
void ownsMulC_8u_NegSfs(const Kvr8u* pSrc, Kvr8u val, Kvr8u* pDst, int len, int n) { cst<Variant::Neg>(pSrc, val, pDst, len, n); }

void ownsMulC_8u_I(Kvr8u val, Kvr8u* pSrcDst, int len) { cst<Variant::Plain>(pSrcDst, val, pSrcDst, len, 0); }
void ownsMulC_8u_I_1Sfs(Kvr8u val, Kvr8u* pSrcDst, int len) { cst<Variant::Half>(pSrcDst, val, pSrcDst, len, 1); }
void ownsMulC_8u_I_PosSfs(Kvr8u val, Kvr8u* pSrcDst, int len, int sf) { cst<Variant::Pos>(pSrcDst, val, pSrcDst, len, sf); }
void ownsMulC_8u_I_NegSfs(Kvr8u val, Kvr8u* pSrcDst, int len, int n) { cst<Variant::Neg>(pSrcDst, val, pSrcDst, len, n); }

}  // namespace kvr
