// kvrs/arith/Mul_16s.cpp: ownsMul[C]_16s[_I]*, the saturating 16s multiplication kernels (also the
// row kernels of the 16s image multiplication).
//
// The exact product r of two 16s values lies within -1073709056 .. 2^30, so it is formed in a
// signed 32-bit lane (low and high halves of the 16-bit product, interleaved), rounded there
// (r + 2^(sf-1) - 1 + parity stays below 2^30 + 2^29) and packed back with signed saturation.
#include "kvr_types.h"
#include "kvrs/arith/muldiv_kernels.h"
#include "kvrs/arith/mul_rules.h"
#include "common/pk.h"
#include "common/sfs.h"

namespace kvr {
namespace {

using pk::V;
using sfs::Variant;

using mulrules::Mul16s;

template <Variant VV> inline void two(const Kvr16s* a, const Kvr16s* b, Kvr16s* d, int len, int k) {
  sfs::run<Mul16s<VV>>(sfs::Vec<Kvr16s>{a}, sfs::Vec<Kvr16s>{b}, d, len, k);
}
template <Variant VV> inline void cst(const Kvr16s* a, Kvr16s val, Kvr16s* d, int len, int k) {
  sfs::run<Mul16s<VV>>(sfs::Vec<Kvr16s>{a}, sfs::bcast(val), d, len, k);
}

}  // namespace

void ownsMul_16s(const Kvr16s* pSrc1, const Kvr16s* pSrc2, Kvr16s* pDst, int len) { two<Variant::Plain>(pSrc1, pSrc2, pDst, len, 0); }
void ownsMul_16s_1Sfs(const Kvr16s* pSrc1, const Kvr16s* pSrc2, Kvr16s* pDst, int len) { two<Variant::Half>(pSrc1, pSrc2, pDst, len, 1); }
void ownsMul_16s_PosSfs(const Kvr16s* pSrc1, const Kvr16s* pSrc2, Kvr16s* pDst, int len, int sf) { two<Variant::Pos>(pSrc1, pSrc2, pDst, len, sf); }
void ownsMul_16s_NegSfs(const Kvr16s* pSrc1, const Kvr16s* pSrc2, Kvr16s* pDst, int len, int n) { two<Variant::Neg>(pSrc1, pSrc2, pDst, len, n); }
void ownsMul_16s_Bound(const Kvr16s* pSrc1, const Kvr16s* pSrc2, Kvr16s* pDst, int len) { two<Variant::Bound>(pSrc1, pSrc2, pDst, len, 0); }

void ownsMul_16s_I(const Kvr16s* pSrc, Kvr16s* pSrcDst, int len) { two<Variant::Plain>(pSrcDst, pSrc, pSrcDst, len, 0); }
void ownsMul_16s_I_1Sfs(const Kvr16s* pSrc, Kvr16s* pSrcDst, int len) { two<Variant::Half>(pSrcDst, pSrc, pSrcDst, len, 1); }
void ownsMul_16s_I_PosSfs(const Kvr16s* pSrc, Kvr16s* pSrcDst, int len, int sf) { two<Variant::Pos>(pSrcDst, pSrc, pSrcDst, len, sf); }
void ownsMul_16s_I_NegSfs(const Kvr16s* pSrc, Kvr16s* pSrcDst, int len, int n) { two<Variant::Neg>(pSrcDst, pSrc, pSrcDst, len, n); }
void ownsMul_16s_I_Bound(const Kvr16s* pSrc, Kvr16s* pSrcDst, int len) { two<Variant::Bound>(pSrcDst, pSrc, pSrcDst, len, 0); }

// The general positive kernels are exact from sf 1 (bias 0); the bound constant kernels need
// val != 0 (their callers zero-fill for 0).
void ownsMulC_16s(const Kvr16s* pSrc, Kvr16s val, Kvr16s* pDst, int len) { cst<Variant::Plain>(pSrc, val, pDst, len, 0); }
void ownsMulC_16s_1Sfs(const Kvr16s* pSrc, Kvr16s val, Kvr16s* pDst, int len) { cst<Variant::Half>(pSrc, val, pDst, len, 1); }
void ownsMulC_16s_PosSfs(const Kvr16s* pSrc, Kvr16s val, Kvr16s* pDst, int len, int sf) { cst<Variant::Pos>(pSrc, val, pDst, len, sf); }
void ownsMulC_16s_NegSfs(const Kvr16s* pSrc, Kvr16s val, Kvr16s* pDst, int len, int n) { cst<Variant::Neg>(pSrc, val, pDst, len, n); }
void ownsMulC_16s_Bound(const Kvr16s* pSrc, Kvr16s val, Kvr16s* pDst, int len) { cst<Variant::Bound>(pSrc, val, pDst, len, 0); }

void ownsMulC_16s_I(Kvr16s val, Kvr16s* pSrcDst, int len) { cst<Variant::Plain>(pSrcDst, val, pSrcDst, len, 0); }
void ownsMulC_16s_I_1Sfs(Kvr16s val, Kvr16s* pSrcDst, int len) { cst<Variant::Half>(pSrcDst, val, pSrcDst, len, 1); }
void ownsMulC_16s_I_PosSfs(Kvr16s val, Kvr16s* pSrcDst, int len, int sf) { cst<Variant::Pos>(pSrcDst, val, pSrcDst, len, sf); }
void ownsMulC_16s_I_NegSfs(Kvr16s val, Kvr16s* pSrcDst, int len, int n) { cst<Variant::Neg>(pSrcDst, val, pSrcDst, len, n); }
void ownsMulC_16s_I_Bound(Kvr16s val, Kvr16s* pSrcDst, int len) { cst<Variant::Bound>(pSrcDst, val, pSrcDst, len, 0); }

}  // namespace kvr
