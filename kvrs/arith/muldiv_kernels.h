// kvrs/arith/muldiv_kernels.h: the saturating multiplication kernels of 8u, 16s and 16sc and the
// division kernels. The 8u and 16s multiplication kernels are also the row kernels of the
// image multiplication, so they are ordinary functions: each checks nothing, writes exactly
// len (>= 1) elements and clears the packed state before it returns. PosSfs kernels take sf,
// NegSfs kernels n = -sf; a not-in-place destination may equal a source but not overlap it
// otherwise. The element rules the 8u and 16s kernels are built from (mul_rules.h) come with
// them, for the image kernels that run those rules on a per-channel constant pattern.
#ifndef KVRS_ARITH_MULDIV_KERNELS_H
#define KVRS_ARITH_MULDIV_KERNELS_H

#include "kvr_types.h"
#include "kvrs/arith/mul_rules.h"

namespace kvr {

// 8u: products of bytes; sf 0, 1, 2..16, n 1..7, bound (sf <= -8: 0 where a factor is 0,
// else 255). The constant bound case is the add-constant bound kernel's result.
void ownsMul_8u(const Kvr8u* pSrc1, const Kvr8u* pSrc2, Kvr8u* pDst, int len);
void ownsMul_8u_I(const Kvr8u* pSrc, Kvr8u* pSrcDst, int len);
void ownsMul_8u_1Sfs(const Kvr8u* pSrc1, const Kvr8u* pSrc2, Kvr8u* pDst, int len);
void ownsMul_8u_I_1Sfs(const Kvr8u* pSrc, Kvr8u* pSrcDst, int len);
void ownsMul_8u_PosSfs(const Kvr8u* pSrc1, const Kvr8u* pSrc2, Kvr8u* pDst, int len, int sf);
void ownsMul_8u_I_PosSfs(const Kvr8u* pSrc, Kvr8u* pSrcDst, int len, int sf);
void ownsMul_8u_NegSfs(const Kvr8u* pSrc1, const Kvr8u* pSrc2, Kvr8u* pDst, int len, int n);
void ownsMul_8u_I_NegSfs(const Kvr8u* pSrc, Kvr8u* pSrcDst, int len, int n);
void ownsMul_8u_Bound(const Kvr8u* pSrc1, const Kvr8u* pSrc2, Kvr8u* pDst, int len);
void ownsMul_8u_I_Bound(const Kvr8u* pSrc, Kvr8u* pSrcDst, int len);
void ownsMulC_8u(const Kvr8u* pSrc, Kvr8u val, Kvr8u* pDst, int len);
void ownsMulC_8u_I(Kvr8u val, Kvr8u* pSrcDst, int len);
void ownsMulC_8u_1Sfs(const Kvr8u* pSrc, Kvr8u val, Kvr8u* pDst, int len);
void ownsMulC_8u_I_1Sfs(Kvr8u val, Kvr8u* pSrcDst, int len);
void ownsMulC_8u_PosSfs(const Kvr8u* pSrc, Kvr8u val, Kvr8u* pDst, int len, int sf);
void ownsMulC_8u_I_PosSfs(Kvr8u val, Kvr8u* pSrcDst, int len, int sf);
void ownsMulC_8u_NegSfs(const Kvr8u* pSrc, Kvr8u val, Kvr8u* pDst, int len, int n);
void ownsMulC_8u_I_NegSfs(Kvr8u val, Kvr8u* pSrcDst, int len, int n);

// 16s: sf 0, 1, 2..30 (ownsMulC_16s_PosSfs also sf 1), n 1..15, bound (sf <= -15). The
// constant bound kernels need val != 0.
void ownsMul_16s(const Kvr16s* pSrc1, const Kvr16s* pSrc2, Kvr16s* pDst, int len);
void ownsMul_16s_I(const Kvr16s* pSrc, Kvr16s* pSrcDst, int len);
void ownsMul_16s_1Sfs(const Kvr16s* pSrc1, const Kvr16s* pSrc2, Kvr16s* pDst, int len);
void ownsMul_16s_I_1Sfs(const Kvr16s* pSrc, Kvr16s* pSrcDst, int len);
void ownsMul_16s_PosSfs(const Kvr16s* pSrc1, const Kvr16s* pSrc2, Kvr16s* pDst, int len, int sf);
void ownsMul_16s_I_PosSfs(const Kvr16s* pSrc, Kvr16s* pSrcDst, int len, int sf);
void ownsMul_16s_NegSfs(const Kvr16s* pSrc1, const Kvr16s* pSrc2, Kvr16s* pDst, int len, int n);
void ownsMul_16s_I_NegSfs(const Kvr16s* pSrc, Kvr16s* pSrcDst, int len, int n);
void ownsMul_16s_Bound(const Kvr16s* pSrc1, const Kvr16s* pSrc2, Kvr16s* pDst, int len);
void ownsMul_16s_I_Bound(const Kvr16s* pSrc, Kvr16s* pSrcDst, int len);
void ownsMulC_16s(const Kvr16s* pSrc, Kvr16s val, Kvr16s* pDst, int len);
void ownsMulC_16s_I(Kvr16s val, Kvr16s* pSrcDst, int len);
void ownsMulC_16s_1Sfs(const Kvr16s* pSrc, Kvr16s val, Kvr16s* pDst, int len);
void ownsMulC_16s_I_1Sfs(Kvr16s val, Kvr16s* pSrcDst, int len);
void ownsMulC_16s_PosSfs(const Kvr16s* pSrc, Kvr16s val, Kvr16s* pDst, int len, int sf);
void ownsMulC_16s_I_PosSfs(Kvr16s val, Kvr16s* pSrcDst, int len, int sf);
void ownsMulC_16s_NegSfs(const Kvr16s* pSrc, Kvr16s val, Kvr16s* pDst, int len, int n);
void ownsMulC_16s_I_NegSfs(Kvr16s val, Kvr16s* pSrcDst, int len, int n);
void ownsMulC_16s_Bound(const Kvr16s* pSrc, Kvr16s val, Kvr16s* pDst, int len);
void ownsMulC_16s_I_Bound(Kvr16s val, Kvr16s* pSrcDst, int len);

// 16sc: each part scaled by itself; sf 0, 1, 2..31, n 1..15, bound (sf <= -16). The
// ordinary constant kernels need an imaginary part other than -32768, the Ovf ones take any.
void ownsMul_16sc(const Kvr16sc* pSrc1, const Kvr16sc* pSrc2, Kvr16sc* pDst, int len);
void ownsMul_16sc_I(const Kvr16sc* pSrc, Kvr16sc* pSrcDst, int len);
void ownsMul_16sc_1Sfs(const Kvr16sc* pSrc1, const Kvr16sc* pSrc2, Kvr16sc* pDst, int len);
void ownsMul_16sc_I_1Sfs(const Kvr16sc* pSrc, Kvr16sc* pSrcDst, int len);
void ownsMul_16sc_PosSfs(const Kvr16sc* pSrc1, const Kvr16sc* pSrc2, Kvr16sc* pDst, int len, int sf);
void ownsMul_16sc_I_PosSfs(const Kvr16sc* pSrc, Kvr16sc* pSrcDst, int len, int sf);
void ownsMul_16sc_NegSfs(const Kvr16sc* pSrc1, const Kvr16sc* pSrc2, Kvr16sc* pDst, int len, int n);
void ownsMul_16sc_I_NegSfs(const Kvr16sc* pSrc, Kvr16sc* pSrcDst, int len, int n);
void ownsMul_16sc_Bound(const Kvr16sc* pSrc1, const Kvr16sc* pSrc2, Kvr16sc* pDst, int len);
void ownsMul_16sc_I_Bound(const Kvr16sc* pSrc, Kvr16sc* pSrcDst, int len);
void ownsMulC_16sc_I(Kvr16sc val, Kvr16sc* pSrcDst, int len);
void ownsMulC_16sc_I_Ovf(Kvr16sc val, Kvr16sc* pSrcDst, int len);
void ownsMulC_16sc_I_1Sfs(Kvr16sc val, Kvr16sc* pSrcDst, int len);
void ownsMulC_16sc_I_1OvfSfs(Kvr16sc val, Kvr16sc* pSrcDst, int len);
void ownsMulC_16sc_I_PosSfs(Kvr16sc val, Kvr16sc* pSrcDst, int len, int sf);
void ownsMulC_16sc_I_PosOvfSfs(Kvr16sc val, Kvr16sc* pSrcDst, int len, int sf);
void ownsMulC_16sc_I_NegSfs(Kvr16sc val, Kvr16sc* pSrcDst, int len, int n);
void ownsMulC_16sc_I_NegOvfSfs(Kvr16sc val, Kvr16sc* pSrcDst, int len, int n);
void ownsMulC_16sc_I_Bound(Kvr16sc val, Kvr16sc* pSrcDst, int len);
void ownsMulC_16sc_I_BoundOvf(Kvr16sc val, Kvr16sc* pSrcDst, int len);

// Division. Two-vector kernels: pDst[i] = pSrc2[i] / pSrc1[i]; constant kernels pSrc[i] / val
// (val != 0); reverse: val / pSrc[i]. Result 6 when a divisor was 0 (floating: 0 or NaN),
// else 0. Integer kernels run under round-to-nearest, set by their caller. Each dispatcher
// splits the vector between its element (J0) and group (Aligned) kernel by length and
// 32-byte offsets; the kernels may be called on any count (a group kernel ignores a
// remainder below its group).
// dispatchers
int ownps_qxDiv_32f(const Kvr32f* pSrc1, const Kvr32f* pSrc2, Kvr32f* pDst, int len);
int ownps_qxDiv_64f(const Kvr64f* pSrc1, const Kvr64f* pSrc2, Kvr64f* pDst, int len);
int ownps_qxDiv_32fc(const Kvr32fc* pSrc1, const Kvr32fc* pSrc2, Kvr32fc* pDst, int len);
int ownps_qxDiv_64fc(const Kvr64fc* pSrc1, const Kvr64fc* pSrc2, Kvr64fc* pDst, int len);
int ownps_qxDiv_16s_Sfs(const Kvr16s* pSrc1, const Kvr16s* pSrc2, Kvr16s* pDst, int len, int sf);
int ownps_qxDiv_8u_Sfs(const Kvr8u* pSrc1, const Kvr8u* pSrc2, Kvr8u* pDst, int len, int sf);
int ownps_qxDiv_16sc_Sfs(const Kvr16sc* pSrc1, const Kvr16sc* pSrc2, Kvr16sc* pDst, int len, int sf);
int ownps_qxDivC_16s_Sfs(Kvr16s val, const Kvr16s* pSrc, Kvr16s* pDst, int len, int sf);
int ownps_qxDivC_8u_Sfs(Kvr8u val, const Kvr8u* pSrc, Kvr8u* pDst, int len, int sf);
int ownps_qxDivC_16sc_Sfs(Kvr16sc val, const Kvr16sc* pSrc, Kvr16sc* pDst, int len, int sf);
int ownps_qxDivC_32fc(Kvr32f re, Kvr32f im, const Kvr32fc* pSrc, Kvr32fc* pDst, int len);
int ownps_qxDivC_64fc(Kvr64f re, Kvr64f im, const Kvr64fc* pSrc, Kvr64fc* pDst, int len);
int ownps_qxDivCRev_16u(Kvr16u val, const Kvr16u* pSrc, Kvr16u* pDst, int len);
// The same dispatchers on the x87 unit alone (what the x86 flavour runs): the reference the
// tests hold the SSE2 rows of x86_64 to.
int ownps_qxDivX87_32f(const Kvr32f* pSrc1, const Kvr32f* pSrc2, Kvr32f* pDst, int len);
int ownps_qxDivX87_16s_Sfs(const Kvr16s* pSrc1, const Kvr16s* pSrc2, Kvr16s* pDst, int len, int sf);
int ownps_qxDivX87_8u_Sfs(const Kvr8u* pSrc1, const Kvr8u* pSrc2, Kvr8u* pDst, int len, int sf);
// element kernels
int ownps_qxDiv_J0_32f(const Kvr32f* pSrc1, const Kvr32f* pSrc2, Kvr32f* pDst, int len);
int ownps_qxDiv_J0_64f(const Kvr64f* pSrc1, const Kvr64f* pSrc2, Kvr64f* pDst, int len);
int ownps_qxDiv_J0_32fc(const Kvr32fc* pSrc1, const Kvr32fc* pSrc2, Kvr32fc* pDst, int len);
int ownps_qxDiv_J0_64fc(const Kvr64fc* pSrc1, const Kvr64fc* pSrc2, Kvr64fc* pDst, int len);
int ownps_qxDiv_J0_16s_Sfs(const Kvr16s* pSrc1, const Kvr16s* pSrc2, Kvr16s* pDst, int len, int sf);
int ownps_qxDiv_J0_8u_Sfs(const Kvr8u* pSrc1, const Kvr8u* pSrc2, Kvr8u* pDst, int len, int sf);
int ownps_qxDiv_J0_16sc_Sfs(const Kvr16sc* pSrc1, const Kvr16sc* pSrc2, Kvr16sc* pDst, int len, int sf);
int ownps_qxDivC_J0_16s_Sfs(Kvr16s val, const Kvr16s* pSrc, Kvr16s* pDst, int len, int sf);
int ownps_qxDivC_J0_8u_Sfs(Kvr8u val, const Kvr8u* pSrc, Kvr8u* pDst, int len, int sf);
int ownps_qxDivC_J0_16sc_Sfs(Kvr16sc val, const Kvr16sc* pSrc, Kvr16sc* pDst, int len, int sf);
int ownps_qxDivC_J0_32fc(Kvr32f re, Kvr32f im, const Kvr32fc* pSrc, Kvr32fc* pDst, int len);
int ownps_qxDivC_J0_64fc(Kvr64f re, Kvr64f im, const Kvr64fc* pSrc, Kvr64fc* pDst, int len);
int ownps_qxDivCRev_J0_16u(Kvr16u val, const Kvr16u* pSrc, Kvr16u* pDst, int len);
// group kernels
int ownps_qxDiv_Aligned_32f(const Kvr32f* pSrc1, const Kvr32f* pSrc2, Kvr32f* pDst, int len);
int ownps_qxDiv_Aligned_64f(const Kvr64f* pSrc1, const Kvr64f* pSrc2, Kvr64f* pDst, int len);
int ownps_qxDiv_Aligned_32fc(const Kvr32fc* pSrc1, const Kvr32fc* pSrc2, Kvr32fc* pDst, int len);
int ownps_qxDiv_Aligned_64fc(const Kvr64fc* pSrc1, const Kvr64fc* pSrc2, Kvr64fc* pDst, int len);
int ownps_qxDiv_Aligned_16s_Sfs(const Kvr16s* pSrc1, const Kvr16s* pSrc2, Kvr16s* pDst, int len, int sf);
int ownps_qxDiv_Aligned_8u_Sfs(const Kvr8u* pSrc1, const Kvr8u* pSrc2, Kvr8u* pDst, int len, int sf);
int ownps_qxDiv_Aligned_16sc_Sfs(const Kvr16sc* pSrc1, const Kvr16sc* pSrc2, Kvr16sc* pDst, int len, int sf);
int ownps_qxDivC_Aligned_16s_Sfs(Kvr16s val, const Kvr16s* pSrc, Kvr16s* pDst, int len, int sf);
int ownps_qxDivC_Aligned_8u_Sfs(Kvr8u val, const Kvr8u* pSrc, Kvr8u* pDst, int len, int sf);
int ownps_qxDivC_Aligned_16sc_Sfs(Kvr16sc val, const Kvr16sc* pSrc, Kvr16sc* pDst, int len, int sf);
int ownps_qxDivC_Aligned_32fc(Kvr32f re, Kvr32f im, const Kvr32fc* pSrc, Kvr32fc* pDst, int len);
int ownps_qxDivC_Aligned_64fc(Kvr64f re, Kvr64f im, const Kvr64fc* pSrc, Kvr64fc* pDst, int len);
int ownps_qxDivCRev_Aligned_16u(Kvr16u val, const Kvr16u* pSrc, Kvr16u* pDst, int len);

}  // namespace kvr

#endif  // KVRS_ARITH_MULDIV_KERNELS_H
