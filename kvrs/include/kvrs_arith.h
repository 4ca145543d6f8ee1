/* kvrs_arith.h: vector conversion, absolute value, addition and subtraction. */
#ifndef KVRS_ARITH_H
#define KVRS_ARITH_H

#include "kvr_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- conversion ---- */
/* Integer to float, exact (32s to 32f rounds magnitudes above 2^24 in the caller's x87 rounding
   mode). -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsConvert_8s32f(const Kvr8s* pSrc, Kvr32f* pDst, int len);
KVR_API KvrStatus kvrsConvert_8u32f(const Kvr8u* pSrc, Kvr32f* pDst, int len);
KVR_API KvrStatus kvrsConvert_16s32f(const Kvr16s* pSrc, Kvr32f* pDst, int len);
KVR_API KvrStatus kvrsConvert_16u32f(const Kvr16u* pSrc, Kvr32f* pDst, int len);
KVR_API KvrStatus kvrsConvert_32s32f(const Kvr32s* pSrc, Kvr32f* pDst, int len);
KVR_API KvrStatus kvrsConvert_32s64f(const Kvr32s* pSrc, Kvr64f* pDst, int len);
/* Float to integer: round(x * 2^-sf) with rndMode 1 to nearest (ties to even), any other value
   toward zero, saturated to the destination (a NaN gives the bound of its sign bit; 32s: the
   minimum). The caller's x87 control word is restored. -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsConvert_32f8s_Sfs(const Kvr32f* pSrc, Kvr8s* pDst, int len, KvrRoundMode rndMode, int scaleFactor);
KVR_API KvrStatus kvrsConvert_32f8u_Sfs(const Kvr32f* pSrc, Kvr8u* pDst, int len, KvrRoundMode rndMode, int scaleFactor);
KVR_API KvrStatus kvrsConvert_32f16s_Sfs(const Kvr32f* pSrc, Kvr16s* pDst, int len, KvrRoundMode rndMode, int scaleFactor);
KVR_API KvrStatus kvrsConvert_32f16u_Sfs(const Kvr32f* pSrc, Kvr16u* pDst, int len, KvrRoundMode rndMode, int scaleFactor);
KVR_API KvrStatus kvrsConvert_32f32s_Sfs(const Kvr32f* pSrc, Kvr32s* pDst, int len, KvrRoundMode rndMode, int scaleFactor);
KVR_API KvrStatus kvrsConvert_64f32s_Sfs(const Kvr64f* pSrc, Kvr32s* pDst, int len, KvrRoundMode rndMode, int scaleFactor);

/* ---- absolute value ---- */
/* 16s saturates (-32768 gives 32767); float forms clear the sign bit bit for bit (NaN payloads
   are kept). -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsAbs_16s(const Kvr16s* pSrc, Kvr16s* pDst, int len);
KVR_API KvrStatus kvrsAbs_16s_I(Kvr16s* pSrcDst, int len);
KVR_API KvrStatus kvrsAbs_32f(const Kvr32f* pSrc, Kvr32f* pDst, int len);
KVR_API KvrStatus kvrsAbs_32f_I(Kvr32f* pSrcDst, int len);
KVR_API KvrStatus kvrsAbs_64f(const Kvr64f* pSrc, Kvr64f* pDst, int len);
KVR_API KvrStatus kvrsAbs_64f_I(Kvr64f* pSrcDst, int len);

/* ---- addition ---- */

/* Scaled integer sums: saturate(round_half_even((a + b) * 2^-scaleFactor)), complex parts
   independently; every scaleFactor is valid. -8 null pointer, -6 len < 1; the complex
   two-vector forms test len first (and forward 2 * len to the real form). */
KVR_API KvrStatus kvrsAdd_8u_Sfs(const Kvr8u* pSrc1, const Kvr8u* pSrc2, Kvr8u* pDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsAdd_8u_ISfs(const Kvr8u* pSrc, Kvr8u* pSrcDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsAddC_8u_Sfs(const Kvr8u* pSrc, Kvr8u val, Kvr8u* pDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsAddC_8u_ISfs(Kvr8u val, Kvr8u* pSrcDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsAdd_16s_Sfs(const Kvr16s* pSrc1, const Kvr16s* pSrc2, Kvr16s* pDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsAdd_16s_ISfs(const Kvr16s* pSrc, Kvr16s* pSrcDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsAddC_16s_Sfs(const Kvr16s* pSrc, Kvr16s val, Kvr16s* pDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsAddC_16s_ISfs(Kvr16s val, Kvr16s* pSrcDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsAdd_16sc_Sfs(const Kvr16sc* pSrc1, const Kvr16sc* pSrc2, Kvr16sc* pDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsAdd_16sc_ISfs(const Kvr16sc* pSrc, Kvr16sc* pSrcDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsAddC_16sc_Sfs(const Kvr16sc* pSrc, Kvr16sc val, Kvr16sc* pDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsAddC_16sc_ISfs(Kvr16sc val, Kvr16sc* pSrcDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsAdd_32s_Sfs(const Kvr32s* pSrc1, const Kvr32s* pSrc2, Kvr32s* pDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsAdd_32s_ISfs(const Kvr32s* pSrc, Kvr32s* pSrcDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsAddC_32s_Sfs(const Kvr32s* pSrc, Kvr32s val, Kvr32s* pDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsAddC_32s_ISfs(Kvr32s val, Kvr32s* pSrcDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsAdd_32sc_Sfs(const Kvr32sc* pSrc1, const Kvr32sc* pSrc2, Kvr32sc* pDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsAdd_32sc_ISfs(const Kvr32sc* pSrc, Kvr32sc* pSrcDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsAddC_32sc_Sfs(const Kvr32sc* pSrc, Kvr32sc val, Kvr32sc* pDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsAddC_32sc_ISfs(Kvr32sc val, Kvr32sc* pSrcDst, int len, int scaleFactor);
/* Saturated 16s sums (the scaleFactor 0 results); 8u16u exact; 16u and 32u clamp at the
   maximum; 16s32f exact. -8, -6. */
KVR_API KvrStatus kvrsAdd_16s(const Kvr16s* pSrc1, const Kvr16s* pSrc2, Kvr16s* pDst, int len);
KVR_API KvrStatus kvrsAdd_16s_I(const Kvr16s* pSrc, Kvr16s* pSrcDst, int len);
KVR_API KvrStatus kvrsAddC_16s_I(Kvr16s val, Kvr16s* pSrcDst, int len);
KVR_API KvrStatus kvrsAdd_8u16u(const Kvr8u* pSrc1, const Kvr8u* pSrc2, Kvr16u* pDst, int len);
KVR_API KvrStatus kvrsAdd_16u(const Kvr16u* pSrc1, const Kvr16u* pSrc2, Kvr16u* pDst, int len);
KVR_API KvrStatus kvrsAdd_32u(const Kvr32u* pSrc1, const Kvr32u* pSrc2, Kvr32u* pDst, int len);
KVR_API KvrStatus kvrsAdd_16s32f(const Kvr16s* pSrc1, const Kvr16s* pSrc2, Kvr32f* pDst, int len);
/* Float sums on the x87 unit under the caller's control word. A real constant equal to 0 copies
   (in place: leaves the vector untouched). -8, -6; complex two-vector forms test len first. */
KVR_API KvrStatus kvrsAdd_32f(const Kvr32f* pSrc1, const Kvr32f* pSrc2, Kvr32f* pDst, int len);
KVR_API KvrStatus kvrsAdd_32f_I(const Kvr32f* pSrc, Kvr32f* pSrcDst, int len);
KVR_API KvrStatus kvrsAddC_32f(const Kvr32f* pSrc, Kvr32f val, Kvr32f* pDst, int len);
KVR_API KvrStatus kvrsAddC_32f_I(Kvr32f val, Kvr32f* pSrcDst, int len);
KVR_API KvrStatus kvrsAdd_32fc(const Kvr32fc* pSrc1, const Kvr32fc* pSrc2, Kvr32fc* pDst, int len);
KVR_API KvrStatus kvrsAdd_32fc_I(const Kvr32fc* pSrc, Kvr32fc* pSrcDst, int len);
KVR_API KvrStatus kvrsAddC_32fc(const Kvr32fc* pSrc, Kvr32fc val, Kvr32fc* pDst, int len);
KVR_API KvrStatus kvrsAddC_32fc_I(Kvr32fc val, Kvr32fc* pSrcDst, int len);
KVR_API KvrStatus kvrsAdd_64f(const Kvr64f* pSrc1, const Kvr64f* pSrc2, Kvr64f* pDst, int len);
KVR_API KvrStatus kvrsAdd_64f_I(const Kvr64f* pSrc, Kvr64f* pSrcDst, int len);
KVR_API KvrStatus kvrsAddC_64f(const Kvr64f* pSrc, Kvr64f val, Kvr64f* pDst, int len);
KVR_API KvrStatus kvrsAddC_64f_I(Kvr64f val, Kvr64f* pSrcDst, int len);
KVR_API KvrStatus kvrsAdd_64fc(const Kvr64fc* pSrc1, const Kvr64fc* pSrc2, Kvr64fc* pDst, int len);
KVR_API KvrStatus kvrsAdd_64fc_I(const Kvr64fc* pSrc, Kvr64fc* pSrcDst, int len);
KVR_API KvrStatus kvrsAddC_64fc(const Kvr64fc* pSrc, Kvr64fc val, Kvr64fc* pDst, int len);
KVR_API KvrStatus kvrsAddC_64fc_I(Kvr64fc val, Kvr64fc* pSrcDst, int len);

/* ---- subtraction ---- */

/* Scaled integer differences: pSrc2 - pSrc1 (in place pSrcDst - pSrc), element - val (SubC) or
   val - element (SubCRev), then as the scaled sums. -8, -6; the complex two-vector forms test
   len first. */
KVR_API KvrStatus kvrsSub_8u_Sfs(const Kvr8u* pSrc1, const Kvr8u* pSrc2, Kvr8u* pDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsSub_8u_ISfs(const Kvr8u* pSrc, Kvr8u* pSrcDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsSubC_8u_Sfs(const Kvr8u* pSrc, Kvr8u val, Kvr8u* pDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsSubC_8u_ISfs(Kvr8u val, Kvr8u* pSrcDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsSubCRev_8u_Sfs(const Kvr8u* pSrc, Kvr8u val, Kvr8u* pDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsSubCRev_8u_ISfs(Kvr8u val, Kvr8u* pSrcDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsSub_16s_Sfs(const Kvr16s* pSrc1, const Kvr16s* pSrc2, Kvr16s* pDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsSub_16s_ISfs(const Kvr16s* pSrc, Kvr16s* pSrcDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsSubC_16s_Sfs(const Kvr16s* pSrc, Kvr16s val, Kvr16s* pDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsSubC_16s_ISfs(Kvr16s val, Kvr16s* pSrcDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsSubCRev_16s_Sfs(const Kvr16s* pSrc, Kvr16s val, Kvr16s* pDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsSubCRev_16s_ISfs(Kvr16s val, Kvr16s* pSrcDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsSub_16sc_Sfs(const Kvr16sc* pSrc1, const Kvr16sc* pSrc2, Kvr16sc* pDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsSub_16sc_ISfs(const Kvr16sc* pSrc, Kvr16sc* pSrcDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsSubC_16sc_Sfs(const Kvr16sc* pSrc, Kvr16sc val, Kvr16sc* pDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsSubC_16sc_ISfs(Kvr16sc val, Kvr16sc* pSrcDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsSubCRev_16sc_Sfs(const Kvr16sc* pSrc, Kvr16sc val, Kvr16sc* pDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsSubCRev_16sc_ISfs(Kvr16sc val, Kvr16sc* pSrcDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsSub_32s_Sfs(const Kvr32s* pSrc1, const Kvr32s* pSrc2, Kvr32s* pDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsSub_32s_ISfs(const Kvr32s* pSrc, Kvr32s* pSrcDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsSubC_32s_Sfs(const Kvr32s* pSrc, Kvr32s val, Kvr32s* pDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsSubC_32s_ISfs(Kvr32s val, Kvr32s* pSrcDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsSubCRev_32s_Sfs(const Kvr32s* pSrc, Kvr32s val, Kvr32s* pDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsSubCRev_32s_ISfs(Kvr32s val, Kvr32s* pSrcDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsSub_32sc_Sfs(const Kvr32sc* pSrc1, const Kvr32sc* pSrc2, Kvr32sc* pDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsSub_32sc_ISfs(const Kvr32sc* pSrc, Kvr32sc* pSrcDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsSubC_32sc_Sfs(const Kvr32sc* pSrc, Kvr32sc val, Kvr32sc* pDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsSubC_32sc_ISfs(Kvr32sc val, Kvr32sc* pSrcDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsSubCRev_32sc_Sfs(const Kvr32sc* pSrc, Kvr32sc val, Kvr32sc* pDst, int len, int scaleFactor);
KVR_API KvrStatus kvrsSubCRev_32sc_ISfs(Kvr32sc val, Kvr32sc* pSrcDst, int len, int scaleFactor);
/* Saturated 16s differences (the scaleFactor 0 results); 16s32f exact. -8, -6. */
KVR_API KvrStatus kvrsSub_16s(const Kvr16s* pSrc1, const Kvr16s* pSrc2, Kvr16s* pDst, int len);
KVR_API KvrStatus kvrsSub_16s_I(const Kvr16s* pSrc, Kvr16s* pSrcDst, int len);
KVR_API KvrStatus kvrsSubC_16s_I(Kvr16s val, Kvr16s* pSrcDst, int len);
KVR_API KvrStatus kvrsSub_16s32f(const Kvr16s* pSrc1, const Kvr16s* pSrc2, Kvr32f* pDst, int len);
/* Float differences on the x87 unit under the caller's control word, in the operand orders
   above. A SubC real constant equal to 0 copies. -8, -6; complex two-vector forms test len first. */
KVR_API KvrStatus kvrsSub_32f(const Kvr32f* pSrc1, const Kvr32f* pSrc2, Kvr32f* pDst, int len);
KVR_API KvrStatus kvrsSub_32f_I(const Kvr32f* pSrc, Kvr32f* pSrcDst, int len);
KVR_API KvrStatus kvrsSubC_32f(const Kvr32f* pSrc, Kvr32f val, Kvr32f* pDst, int len);
KVR_API KvrStatus kvrsSubC_32f_I(Kvr32f val, Kvr32f* pSrcDst, int len);
KVR_API KvrStatus kvrsSubCRev_32f(const Kvr32f* pSrc, Kvr32f val, Kvr32f* pDst, int len);
KVR_API KvrStatus kvrsSubCRev_32f_I(Kvr32f val, Kvr32f* pSrcDst, int len);
KVR_API KvrStatus kvrsSub_32fc(const Kvr32fc* pSrc1, const Kvr32fc* pSrc2, Kvr32fc* pDst, int len);
KVR_API KvrStatus kvrsSub_32fc_I(const Kvr32fc* pSrc, Kvr32fc* pSrcDst, int len);
KVR_API KvrStatus kvrsSubC_32fc(const Kvr32fc* pSrc, Kvr32fc val, Kvr32fc* pDst, int len);
KVR_API KvrStatus kvrsSubC_32fc_I(Kvr32fc val, Kvr32fc* pSrcDst, int len);
KVR_API KvrStatus kvrsSubCRev_32fc(const Kvr32fc* pSrc, Kvr32fc val, Kvr32fc* pDst, int len);
KVR_API KvrStatus kvrsSubCRev_32fc_I(Kvr32fc val, Kvr32fc* pSrcDst, int len);
KVR_API KvrStatus kvrsSub_64f(const Kvr64f* pSrc1, const Kvr64f* pSrc2, Kvr64f* pDst, int len);
KVR_API KvrStatus kvrsSub_64f_I(const Kvr64f* pSrc, Kvr64f* pSrcDst, int len);
KVR_API KvrStatus kvrsSubC_64f(const Kvr64f* pSrc, Kvr64f val, Kvr64f* pDst, int len);
KVR_API KvrStatus kvrsSubC_64f_I(Kvr64f val, Kvr64f* pSrcDst, int len);
KVR_API KvrStatus kvrsSubCRev_64f(const Kvr64f* pSrc, Kvr64f val, Kvr64f* pDst, int len);
KVR_API KvrStatus kvrsSubCRev_64f_I(Kvr64f val, Kvr64f* pSrcDst, int len);
KVR_API KvrStatus kvrsSub_64fc(const Kvr64fc* pSrc1, const Kvr64fc* pSrc2, Kvr64fc* pDst, int len);
KVR_API KvrStatus kvrsSub_64fc_I(const Kvr64fc* pSrc, Kvr64fc* pSrcDst, int len);
KVR_API KvrStatus kvrsSubC_64fc(const Kvr64fc* pSrc, Kvr64fc val, Kvr64fc* pDst, int len);
KVR_API KvrStatus kvrsSubC_64fc_I(Kvr64fc val, Kvr64fc* pSrcDst, int len);
KVR_API KvrStatus kvrsSubCRev_64fc(const Kvr64fc* pSrc, Kvr64fc val, Kvr64fc* pDst, int len);
KVR_API KvrStatus kvrsSubCRev_64fc_I(Kvr64fc val, Kvr64fc* pSrcDst, int len);

#ifdef __cplusplus
}
#endif

#endif /* KVRS_ARITH_H */
