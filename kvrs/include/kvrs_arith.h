/* kvrs_arith.h: vector conversion, absolute value, addition and subtraction. */
#ifndef KVRS_ARITH_H
#define KVRS_ARITH_H

#include "kvr_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- conversion ---- */
/* pDst[i] = pSrc[i] converted to 32f, exactly. -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsConvert_8s32f(const Kvr8s* pSrc, Kvr32f* pDst, int len);
/* pDst[i] = pSrc[i] converted to 32f, exactly. -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsConvert_8u32f(const Kvr8u* pSrc, Kvr32f* pDst, int len);
/* pDst[i] = pSrc[i] converted to 32f, exactly. -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsConvert_16s32f(const Kvr16s* pSrc, Kvr32f* pDst, int len);
/* pDst[i] = pSrc[i] converted to 32f, exactly. -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsConvert_16u32f(const Kvr16u* pSrc, Kvr32f* pDst, int len);
/* pDst[i] = pSrc[i] converted to 32f, rounded in the caller's x87 rounding mode above 2^24. -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsConvert_32s32f(const Kvr32s* pSrc, Kvr32f* pDst, int len);
/* pDst[i] = pSrc[i] converted to 64f, exactly. -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsConvert_32s64f(const Kvr32s* pSrc, Kvr64f* pDst, int len);
/* pDst[i] = pSrc[i] * 2^-scaleFactor rounded (rndMode 1: nearest even, else toward zero) and
   saturated to 8s; NaN gives 127 or -128 by its sign. The caller's x87 word is kept. -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsConvert_32f8s_Sfs(const Kvr32f* pSrc, Kvr8s* pDst, int len, KvrRoundMode rndMode, int scaleFactor);
/* pDst[i] = pSrc[i] * 2^-scaleFactor rounded (rndMode 1: nearest even, else toward zero) and
   saturated to 8u; NaN gives 255 or 0 by its sign. The caller's x87 word is kept. -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsConvert_32f8u_Sfs(const Kvr32f* pSrc, Kvr8u* pDst, int len, KvrRoundMode rndMode, int scaleFactor);
/* pDst[i] = pSrc[i] * 2^-scaleFactor rounded (rndMode 1: nearest even, else toward zero) and
   saturated to 16s; NaN gives 32767 or -32768 by its sign. The caller's x87 word is kept. -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsConvert_32f16s_Sfs(const Kvr32f* pSrc, Kvr16s* pDst, int len, KvrRoundMode rndMode, int scaleFactor);
/* pDst[i] = pSrc[i] * 2^-scaleFactor rounded (rndMode 1: nearest even, else toward zero) and
   saturated to 16u; NaN gives 65535 or 0 by its sign. The caller's x87 word is kept. -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsConvert_32f16u_Sfs(const Kvr32f* pSrc, Kvr16u* pDst, int len, KvrRoundMode rndMode, int scaleFactor);
/* pDst[i] = pSrc[i] * 2^-scaleFactor rounded (rndMode 1: nearest even, else toward zero) and
   saturated to 32s; NaN gives the minimum. The caller's x87 word is kept. -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsConvert_32f32s_Sfs(const Kvr32f* pSrc, Kvr32s* pDst, int len, KvrRoundMode rndMode, int scaleFactor);
/* pDst[i] = pSrc[i] * 2^-scaleFactor rounded (rndMode 1: nearest even, else toward zero) and
   saturated to 32s; NaN gives the minimum. The caller's x87 word is kept. -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsConvert_64f32s_Sfs(const Kvr64f* pSrc, Kvr32s* pDst, int len, KvrRoundMode rndMode, int scaleFactor);

/* ---- absolute value ---- */
/* pDst[i] = |pSrc[i]|, saturated (-32768 gives 32767). -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsAbs_16s(const Kvr16s* pSrc, Kvr16s* pDst, int len);
/* pSrcDst[i] = |pSrcDst[i]|, as kvrsAbs_16s. -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsAbs_16s_I(Kvr16s* pSrcDst, int len);
/* pDst[i] = |pSrc[i]|, by clearing the sign bit (NaN payloads kept). -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsAbs_32f(const Kvr32f* pSrc, Kvr32f* pDst, int len);
/* pSrcDst[i] = |pSrcDst[i]|, as kvrsAbs_32f. -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsAbs_32f_I(Kvr32f* pSrcDst, int len);
/* pDst[i] = |pSrc[i]|, by clearing the sign bit (NaN payloads kept). -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsAbs_64f(const Kvr64f* pSrc, Kvr64f* pDst, int len);
/* pSrcDst[i] = |pSrcDst[i]|, as kvrsAbs_64f. -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsAbs_64f_I(Kvr64f* pSrcDst, int len);

/* ---- addition ---- */

/* pDst[i] = pSrc1[i] + pSrc2[i], times 2^-scaleFactor, rounded half to even, saturated (any scaleFactor). -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsAdd_8u_Sfs(const Kvr8u* pSrc1, const Kvr8u* pSrc2, Kvr8u* pDst, int len, int scaleFactor);
/* pSrcDst[i] = pSrcDst[i] + pSrc[i], times 2^-scaleFactor, rounded half to even, saturated (any scaleFactor). -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsAdd_8u_ISfs(const Kvr8u* pSrc, Kvr8u* pSrcDst, int len, int scaleFactor);
/* pDst[i] = pSrc[i] + val, times 2^-scaleFactor, rounded half to even, saturated (any scaleFactor). -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsAddC_8u_Sfs(const Kvr8u* pSrc, Kvr8u val, Kvr8u* pDst, int len, int scaleFactor);
/* pSrcDst[i] = pSrcDst[i] + val, times 2^-scaleFactor, rounded half to even, saturated (any scaleFactor). -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsAddC_8u_ISfs(Kvr8u val, Kvr8u* pSrcDst, int len, int scaleFactor);
/* pDst[i] = pSrc1[i] + pSrc2[i], times 2^-scaleFactor, rounded half to even, saturated (any scaleFactor). -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsAdd_16s_Sfs(const Kvr16s* pSrc1, const Kvr16s* pSrc2, Kvr16s* pDst, int len, int scaleFactor);
/* pSrcDst[i] = pSrcDst[i] + pSrc[i], times 2^-scaleFactor, rounded half to even, saturated (any scaleFactor). -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsAdd_16s_ISfs(const Kvr16s* pSrc, Kvr16s* pSrcDst, int len, int scaleFactor);
/* pDst[i] = pSrc[i] + val, times 2^-scaleFactor, rounded half to even, saturated (any scaleFactor). -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsAddC_16s_Sfs(const Kvr16s* pSrc, Kvr16s val, Kvr16s* pDst, int len, int scaleFactor);
/* pSrcDst[i] = pSrcDst[i] + val, times 2^-scaleFactor, rounded half to even, saturated (any scaleFactor). -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsAddC_16s_ISfs(Kvr16s val, Kvr16s* pSrcDst, int len, int scaleFactor);
/* pDst[i] = pSrc1[i] + pSrc2[i], times 2^-scaleFactor, rounded half to even, saturated (any scaleFactor). -6 len < 1, then -8 null pointer (len is checked first). */
KVR_API KvrStatus kvrsAdd_16sc_Sfs(const Kvr16sc* pSrc1, const Kvr16sc* pSrc2, Kvr16sc* pDst, int len, int scaleFactor);
/* pSrcDst[i] = pSrcDst[i] + pSrc[i], times 2^-scaleFactor, rounded half to even, saturated (any scaleFactor). -6 len < 1, then -8 null pointer (len is checked first). */
KVR_API KvrStatus kvrsAdd_16sc_ISfs(const Kvr16sc* pSrc, Kvr16sc* pSrcDst, int len, int scaleFactor);
/* pDst[i] = pSrc[i] + val, times 2^-scaleFactor, rounded half to even, saturated (any scaleFactor). -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsAddC_16sc_Sfs(const Kvr16sc* pSrc, Kvr16sc val, Kvr16sc* pDst, int len, int scaleFactor);
/* pSrcDst[i] = pSrcDst[i] + val, times 2^-scaleFactor, rounded half to even, saturated (any scaleFactor). -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsAddC_16sc_ISfs(Kvr16sc val, Kvr16sc* pSrcDst, int len, int scaleFactor);
/* pDst[i] = pSrc1[i] + pSrc2[i], times 2^-scaleFactor, rounded half to even, saturated (any scaleFactor). -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsAdd_32s_Sfs(const Kvr32s* pSrc1, const Kvr32s* pSrc2, Kvr32s* pDst, int len, int scaleFactor);
/* pSrcDst[i] = pSrcDst[i] + pSrc[i], times 2^-scaleFactor, rounded half to even, saturated (any scaleFactor). -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsAdd_32s_ISfs(const Kvr32s* pSrc, Kvr32s* pSrcDst, int len, int scaleFactor);
/* pDst[i] = pSrc[i] + val, times 2^-scaleFactor, rounded half to even, saturated (any scaleFactor). -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsAddC_32s_Sfs(const Kvr32s* pSrc, Kvr32s val, Kvr32s* pDst, int len, int scaleFactor);
/* pSrcDst[i] = pSrcDst[i] + val, times 2^-scaleFactor, rounded half to even, saturated (any scaleFactor). -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsAddC_32s_ISfs(Kvr32s val, Kvr32s* pSrcDst, int len, int scaleFactor);
/* pDst[i] = pSrc1[i] + pSrc2[i], times 2^-scaleFactor, rounded half to even, saturated (any scaleFactor). -6 len < 1, then -8 null pointer (len is checked first). */
KVR_API KvrStatus kvrsAdd_32sc_Sfs(const Kvr32sc* pSrc1, const Kvr32sc* pSrc2, Kvr32sc* pDst, int len, int scaleFactor);
/* pSrcDst[i] = pSrcDst[i] + pSrc[i], times 2^-scaleFactor, rounded half to even, saturated (any scaleFactor). -6 len < 1, then -8 null pointer (len is checked first). */
KVR_API KvrStatus kvrsAdd_32sc_ISfs(const Kvr32sc* pSrc, Kvr32sc* pSrcDst, int len, int scaleFactor);
/* pDst[i] = pSrc[i] + val, times 2^-scaleFactor, rounded half to even, saturated (any scaleFactor). -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsAddC_32sc_Sfs(const Kvr32sc* pSrc, Kvr32sc val, Kvr32sc* pDst, int len, int scaleFactor);
/* pSrcDst[i] = pSrcDst[i] + val, times 2^-scaleFactor, rounded half to even, saturated (any scaleFactor). -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsAddC_32sc_ISfs(Kvr32sc val, Kvr32sc* pSrcDst, int len, int scaleFactor);
/* pDst[i] = pSrc1[i] + pSrc2[i] saturated to 16 bits. -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsAdd_16s(const Kvr16s* pSrc1, const Kvr16s* pSrc2, Kvr16s* pDst, int len);
/* pSrcDst[i] = pSrcDst[i] + pSrc[i] saturated to 16 bits. -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsAdd_16s_I(const Kvr16s* pSrc, Kvr16s* pSrcDst, int len);
/* pSrcDst[i] = pSrcDst[i] + val saturated to 16 bits (val 0 touches nothing). -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsAddC_16s_I(Kvr16s val, Kvr16s* pSrcDst, int len);
/* pDst[i] = pSrc1[i] + pSrc2[i], exact in 16 bits. -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsAdd_8u16u(const Kvr8u* pSrc1, const Kvr8u* pSrc2, Kvr16u* pDst, int len);
/* pDst[i] = pSrc1[i] + pSrc2[i], at most 65535. -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsAdd_16u(const Kvr16u* pSrc1, const Kvr16u* pSrc2, Kvr16u* pDst, int len);
/* pDst[i] = pSrc1[i] + pSrc2[i], at most 4294967295. -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsAdd_32u(const Kvr32u* pSrc1, const Kvr32u* pSrc2, Kvr32u* pDst, int len);
/* pDst[i] = pSrc1[i] + pSrc2[i] as a float (exact). -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsAdd_16s32f(const Kvr16s* pSrc1, const Kvr16s* pSrc2, Kvr32f* pDst, int len);
/* pDst[i] = pSrc1[i] + pSrc2[i] on the x87 unit under the caller's control word. -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsAdd_32f(const Kvr32f* pSrc1, const Kvr32f* pSrc2, Kvr32f* pDst, int len);
/* pSrcDst[i] = pSrcDst[i] + pSrc[i] on the x87 unit under the caller's control word. -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsAdd_32f_I(const Kvr32f* pSrc, Kvr32f* pSrcDst, int len);
/* pDst[i] = pSrc[i] + val on the x87 unit under the caller's control word. A val equal to 0 copies (in place: touches nothing). -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsAddC_32f(const Kvr32f* pSrc, Kvr32f val, Kvr32f* pDst, int len);
/* pSrcDst[i] = pSrcDst[i] + val on the x87 unit under the caller's control word. A val equal to 0 copies (in place: touches nothing). -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsAddC_32f_I(Kvr32f val, Kvr32f* pSrcDst, int len);
/* pDst[i] = pSrc1[i] + pSrc2[i] on the x87 unit under the caller's control word. -6 len < 1, then -8 null pointer (len is checked first). */
KVR_API KvrStatus kvrsAdd_32fc(const Kvr32fc* pSrc1, const Kvr32fc* pSrc2, Kvr32fc* pDst, int len);
/* pSrcDst[i] = pSrcDst[i] + pSrc[i] on the x87 unit under the caller's control word. -6 len < 1, then -8 null pointer (len is checked first). */
KVR_API KvrStatus kvrsAdd_32fc_I(const Kvr32fc* pSrc, Kvr32fc* pSrcDst, int len);
/* pDst[i] = pSrc[i] + val on the x87 unit under the caller's control word. -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsAddC_32fc(const Kvr32fc* pSrc, Kvr32fc val, Kvr32fc* pDst, int len);
/* pSrcDst[i] = pSrcDst[i] + val on the x87 unit under the caller's control word. -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsAddC_32fc_I(Kvr32fc val, Kvr32fc* pSrcDst, int len);
/* pDst[i] = pSrc1[i] + pSrc2[i] on the x87 unit under the caller's control word. -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsAdd_64f(const Kvr64f* pSrc1, const Kvr64f* pSrc2, Kvr64f* pDst, int len);
/* pSrcDst[i] = pSrcDst[i] + pSrc[i] on the x87 unit under the caller's control word. -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsAdd_64f_I(const Kvr64f* pSrc, Kvr64f* pSrcDst, int len);
/* pDst[i] = pSrc[i] + val on the x87 unit under the caller's control word. A val equal to 0 copies (in place: touches nothing). -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsAddC_64f(const Kvr64f* pSrc, Kvr64f val, Kvr64f* pDst, int len);
/* pSrcDst[i] = pSrcDst[i] + val on the x87 unit under the caller's control word. A val equal to 0 copies (in place: touches nothing). -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsAddC_64f_I(Kvr64f val, Kvr64f* pSrcDst, int len);
/* pDst[i] = pSrc1[i] + pSrc2[i] on the x87 unit under the caller's control word. -6 len < 1, then -8 null pointer (len is checked first). */
KVR_API KvrStatus kvrsAdd_64fc(const Kvr64fc* pSrc1, const Kvr64fc* pSrc2, Kvr64fc* pDst, int len);
/* pSrcDst[i] = pSrcDst[i] + pSrc[i] on the x87 unit under the caller's control word. -6 len < 1, then -8 null pointer (len is checked first). */
KVR_API KvrStatus kvrsAdd_64fc_I(const Kvr64fc* pSrc, Kvr64fc* pSrcDst, int len);
/* pDst[i] = pSrc[i] + val on the x87 unit under the caller's control word. -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsAddC_64fc(const Kvr64fc* pSrc, Kvr64fc val, Kvr64fc* pDst, int len);
/* pSrcDst[i] = pSrcDst[i] + val on the x87 unit under the caller's control word. -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsAddC_64fc_I(Kvr64fc val, Kvr64fc* pSrcDst, int len);

/* ---- subtraction ---- */

/* pDst[i] = pSrc2[i] - pSrc1[i], times 2^-scaleFactor, rounded half to even, saturated (any scaleFactor). -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsSub_8u_Sfs(const Kvr8u* pSrc1, const Kvr8u* pSrc2, Kvr8u* pDst, int len, int scaleFactor);
/* pSrcDst[i] = pSrcDst[i] - pSrc[i], times 2^-scaleFactor, rounded half to even, saturated (any scaleFactor). -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsSub_8u_ISfs(const Kvr8u* pSrc, Kvr8u* pSrcDst, int len, int scaleFactor);
/* pDst[i] = pSrc[i] - val, times 2^-scaleFactor, rounded half to even, saturated (any scaleFactor). -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsSubC_8u_Sfs(const Kvr8u* pSrc, Kvr8u val, Kvr8u* pDst, int len, int scaleFactor);
/* pSrcDst[i] = pSrcDst[i] - val, times 2^-scaleFactor, rounded half to even, saturated (any scaleFactor). -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsSubC_8u_ISfs(Kvr8u val, Kvr8u* pSrcDst, int len, int scaleFactor);
/* pDst[i] = val - pSrc[i], times 2^-scaleFactor, rounded half to even, saturated (any scaleFactor). -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsSubCRev_8u_Sfs(const Kvr8u* pSrc, Kvr8u val, Kvr8u* pDst, int len, int scaleFactor);
/* pSrcDst[i] = val - pSrcDst[i], times 2^-scaleFactor, rounded half to even, saturated (any scaleFactor). -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsSubCRev_8u_ISfs(Kvr8u val, Kvr8u* pSrcDst, int len, int scaleFactor);
/* pDst[i] = pSrc2[i] - pSrc1[i], times 2^-scaleFactor, rounded half to even, saturated (any scaleFactor). -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsSub_16s_Sfs(const Kvr16s* pSrc1, const Kvr16s* pSrc2, Kvr16s* pDst, int len, int scaleFactor);
/* pSrcDst[i] = pSrcDst[i] - pSrc[i], times 2^-scaleFactor, rounded half to even, saturated (any scaleFactor). -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsSub_16s_ISfs(const Kvr16s* pSrc, Kvr16s* pSrcDst, int len, int scaleFactor);
/* pDst[i] = pSrc[i] - val, times 2^-scaleFactor, rounded half to even, saturated (any scaleFactor). -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsSubC_16s_Sfs(const Kvr16s* pSrc, Kvr16s val, Kvr16s* pDst, int len, int scaleFactor);
/* pSrcDst[i] = pSrcDst[i] - val, times 2^-scaleFactor, rounded half to even, saturated (any scaleFactor). -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsSubC_16s_ISfs(Kvr16s val, Kvr16s* pSrcDst, int len, int scaleFactor);
/* pDst[i] = val - pSrc[i], times 2^-scaleFactor, rounded half to even, saturated (any scaleFactor). -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsSubCRev_16s_Sfs(const Kvr16s* pSrc, Kvr16s val, Kvr16s* pDst, int len, int scaleFactor);
/* pSrcDst[i] = val - pSrcDst[i], times 2^-scaleFactor, rounded half to even, saturated (any scaleFactor). -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsSubCRev_16s_ISfs(Kvr16s val, Kvr16s* pSrcDst, int len, int scaleFactor);
/* pDst[i] = pSrc2[i] - pSrc1[i], times 2^-scaleFactor, rounded half to even, saturated (any scaleFactor). -6 len < 1, then -8 null pointer (len is checked first). */
KVR_API KvrStatus kvrsSub_16sc_Sfs(const Kvr16sc* pSrc1, const Kvr16sc* pSrc2, Kvr16sc* pDst, int len, int scaleFactor);
/* pSrcDst[i] = pSrcDst[i] - pSrc[i], times 2^-scaleFactor, rounded half to even, saturated (any scaleFactor). -6 len < 1, then -8 null pointer (len is checked first). */
KVR_API KvrStatus kvrsSub_16sc_ISfs(const Kvr16sc* pSrc, Kvr16sc* pSrcDst, int len, int scaleFactor);
/* pDst[i] = pSrc[i] - val, times 2^-scaleFactor, rounded half to even, saturated (any scaleFactor). -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsSubC_16sc_Sfs(const Kvr16sc* pSrc, Kvr16sc val, Kvr16sc* pDst, int len, int scaleFactor);
/* pSrcDst[i] = pSrcDst[i] - val, times 2^-scaleFactor, rounded half to even, saturated (any scaleFactor). -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsSubC_16sc_ISfs(Kvr16sc val, Kvr16sc* pSrcDst, int len, int scaleFactor);
/* pDst[i] = val - pSrc[i], times 2^-scaleFactor, rounded half to even, saturated (any scaleFactor). -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsSubCRev_16sc_Sfs(const Kvr16sc* pSrc, Kvr16sc val, Kvr16sc* pDst, int len, int scaleFactor);
/* pSrcDst[i] = val - pSrcDst[i], times 2^-scaleFactor, rounded half to even, saturated (any scaleFactor). -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsSubCRev_16sc_ISfs(Kvr16sc val, Kvr16sc* pSrcDst, int len, int scaleFactor);
/* pDst[i] = pSrc2[i] - pSrc1[i], times 2^-scaleFactor, rounded half to even, saturated (any scaleFactor). -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsSub_32s_Sfs(const Kvr32s* pSrc1, const Kvr32s* pSrc2, Kvr32s* pDst, int len, int scaleFactor);
/* pSrcDst[i] = pSrcDst[i] - pSrc[i], times 2^-scaleFactor, rounded half to even, saturated (any scaleFactor). -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsSub_32s_ISfs(const Kvr32s* pSrc, Kvr32s* pSrcDst, int len, int scaleFactor);
/* pDst[i] = pSrc[i] - val, times 2^-scaleFactor, rounded half to even, saturated (any scaleFactor). -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsSubC_32s_Sfs(const Kvr32s* pSrc, Kvr32s val, Kvr32s* pDst, int len, int scaleFactor);
/* pSrcDst[i] = pSrcDst[i] - val, times 2^-scaleFactor, rounded half to even, saturated (any scaleFactor). -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsSubC_32s_ISfs(Kvr32s val, Kvr32s* pSrcDst, int len, int scaleFactor);
/* pDst[i] = val - pSrc[i], times 2^-scaleFactor, rounded half to even, saturated (any scaleFactor). -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsSubCRev_32s_Sfs(const Kvr32s* pSrc, Kvr32s val, Kvr32s* pDst, int len, int scaleFactor);
/* pSrcDst[i] = val - pSrcDst[i], times 2^-scaleFactor, rounded half to even, saturated (any scaleFactor). -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsSubCRev_32s_ISfs(Kvr32s val, Kvr32s* pSrcDst, int len, int scaleFactor);
/* pDst[i] = pSrc2[i] - pSrc1[i], times 2^-scaleFactor, rounded half to even, saturated (any scaleFactor). -6 len < 1, then -8 null pointer (len is checked first). */
KVR_API KvrStatus kvrsSub_32sc_Sfs(const Kvr32sc* pSrc1, const Kvr32sc* pSrc2, Kvr32sc* pDst, int len, int scaleFactor);
/* pSrcDst[i] = pSrcDst[i] - pSrc[i], times 2^-scaleFactor, rounded half to even, saturated (any scaleFactor). -6 len < 1, then -8 null pointer (len is checked first). */
KVR_API KvrStatus kvrsSub_32sc_ISfs(const Kvr32sc* pSrc, Kvr32sc* pSrcDst, int len, int scaleFactor);
/* pDst[i] = pSrc[i] - val, times 2^-scaleFactor, rounded half to even, saturated (any scaleFactor). -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsSubC_32sc_Sfs(const Kvr32sc* pSrc, Kvr32sc val, Kvr32sc* pDst, int len, int scaleFactor);
/* pSrcDst[i] = pSrcDst[i] - val, times 2^-scaleFactor, rounded half to even, saturated (any scaleFactor). -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsSubC_32sc_ISfs(Kvr32sc val, Kvr32sc* pSrcDst, int len, int scaleFactor);
/* pDst[i] = val - pSrc[i], times 2^-scaleFactor, rounded half to even, saturated (any scaleFactor). -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsSubCRev_32sc_Sfs(const Kvr32sc* pSrc, Kvr32sc val, Kvr32sc* pDst, int len, int scaleFactor);
/* pSrcDst[i] = val - pSrcDst[i], times 2^-scaleFactor, rounded half to even, saturated (any scaleFactor). -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsSubCRev_32sc_ISfs(Kvr32sc val, Kvr32sc* pSrcDst, int len, int scaleFactor);
/* pDst[i] = pSrc2[i] - pSrc1[i] saturated to 16 bits. -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsSub_16s(const Kvr16s* pSrc1, const Kvr16s* pSrc2, Kvr16s* pDst, int len);
/* pSrcDst[i] = pSrcDst[i] - pSrc[i] saturated to 16 bits. -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsSub_16s_I(const Kvr16s* pSrc, Kvr16s* pSrcDst, int len);
/* pSrcDst[i] = pSrcDst[i] - val saturated to 16 bits (val 0 touches nothing). -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsSubC_16s_I(Kvr16s val, Kvr16s* pSrcDst, int len);
/* pDst[i] = pSrc2[i] - pSrc1[i] as a float (exact). -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsSub_16s32f(const Kvr16s* pSrc1, const Kvr16s* pSrc2, Kvr32f* pDst, int len);
/* pDst[i] = pSrc2[i] - pSrc1[i] on the x87 unit under the caller's control word. -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsSub_32f(const Kvr32f* pSrc1, const Kvr32f* pSrc2, Kvr32f* pDst, int len);
/* pSrcDst[i] = pSrcDst[i] - pSrc[i] on the x87 unit under the caller's control word. -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsSub_32f_I(const Kvr32f* pSrc, Kvr32f* pSrcDst, int len);
/* pDst[i] = pSrc[i] - val on the x87 unit under the caller's control word. A val equal to 0 copies (in place: touches nothing). -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsSubC_32f(const Kvr32f* pSrc, Kvr32f val, Kvr32f* pDst, int len);
/* pSrcDst[i] = pSrcDst[i] - val on the x87 unit under the caller's control word. A val equal to 0 copies (in place: touches nothing). -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsSubC_32f_I(Kvr32f val, Kvr32f* pSrcDst, int len);
/* pDst[i] = val - pSrc[i] on the x87 unit under the caller's control word. -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsSubCRev_32f(const Kvr32f* pSrc, Kvr32f val, Kvr32f* pDst, int len);
/* pSrcDst[i] = val - pSrcDst[i] on the x87 unit under the caller's control word. -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsSubCRev_32f_I(Kvr32f val, Kvr32f* pSrcDst, int len);
/* pDst[i] = pSrc2[i] - pSrc1[i] on the x87 unit under the caller's control word. -6 len < 1, then -8 null pointer (len is checked first). */
KVR_API KvrStatus kvrsSub_32fc(const Kvr32fc* pSrc1, const Kvr32fc* pSrc2, Kvr32fc* pDst, int len);
/* pSrcDst[i] = pSrcDst[i] - pSrc[i] on the x87 unit under the caller's control word. -6 len < 1, then -8 null pointer (len is checked first). */
KVR_API KvrStatus kvrsSub_32fc_I(const Kvr32fc* pSrc, Kvr32fc* pSrcDst, int len);
/* pDst[i] = pSrc[i] - val on the x87 unit under the caller's control word. -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsSubC_32fc(const Kvr32fc* pSrc, Kvr32fc val, Kvr32fc* pDst, int len);
/* pSrcDst[i] = pSrcDst[i] - val on the x87 unit under the caller's control word. -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsSubC_32fc_I(Kvr32fc val, Kvr32fc* pSrcDst, int len);
/* pDst[i] = val - pSrc[i] on the x87 unit under the caller's control word. -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsSubCRev_32fc(const Kvr32fc* pSrc, Kvr32fc val, Kvr32fc* pDst, int len);
/* pSrcDst[i] = val - pSrcDst[i] on the x87 unit under the caller's control word. -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsSubCRev_32fc_I(Kvr32fc val, Kvr32fc* pSrcDst, int len);
/* pDst[i] = pSrc2[i] - pSrc1[i] on the x87 unit under the caller's control word. -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsSub_64f(const Kvr64f* pSrc1, const Kvr64f* pSrc2, Kvr64f* pDst, int len);
/* pSrcDst[i] = pSrcDst[i] - pSrc[i] on the x87 unit under the caller's control word. -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsSub_64f_I(const Kvr64f* pSrc, Kvr64f* pSrcDst, int len);
/* pDst[i] = pSrc[i] - val on the x87 unit under the caller's control word. A val equal to 0 copies (in place: touches nothing). -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsSubC_64f(const Kvr64f* pSrc, Kvr64f val, Kvr64f* pDst, int len);
/* pSrcDst[i] = pSrcDst[i] - val on the x87 unit under the caller's control word. A val equal to 0 copies (in place: touches nothing). -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsSubC_64f_I(Kvr64f val, Kvr64f* pSrcDst, int len);
/* pDst[i] = val - pSrc[i] on the x87 unit under the caller's control word. -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsSubCRev_64f(const Kvr64f* pSrc, Kvr64f val, Kvr64f* pDst, int len);
/* pSrcDst[i] = val - pSrcDst[i] on the x87 unit under the caller's control word. -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsSubCRev_64f_I(Kvr64f val, Kvr64f* pSrcDst, int len);
/* pDst[i] = pSrc2[i] - pSrc1[i] on the x87 unit under the caller's control word. -6 len < 1, then -8 null pointer (len is checked first). */
KVR_API KvrStatus kvrsSub_64fc(const Kvr64fc* pSrc1, const Kvr64fc* pSrc2, Kvr64fc* pDst, int len);
/* pSrcDst[i] = pSrcDst[i] - pSrc[i] on the x87 unit under the caller's control word. -6 len < 1, then -8 null pointer (len is checked first). */
KVR_API KvrStatus kvrsSub_64fc_I(const Kvr64fc* pSrc, Kvr64fc* pSrcDst, int len);
/* pDst[i] = pSrc[i] - val on the x87 unit under the caller's control word. -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsSubC_64fc(const Kvr64fc* pSrc, Kvr64fc val, Kvr64fc* pDst, int len);
/* pSrcDst[i] = pSrcDst[i] - val on the x87 unit under the caller's control word. -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsSubC_64fc_I(Kvr64fc val, Kvr64fc* pSrcDst, int len);
/* pDst[i] = val - pSrc[i] on the x87 unit under the caller's control word. -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsSubCRev_64fc(const Kvr64fc* pSrc, Kvr64fc val, Kvr64fc* pDst, int len);
/* pSrcDst[i] = val - pSrcDst[i] on the x87 unit under the caller's control word. -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsSubCRev_64fc_I(Kvr64fc val, Kvr64fc* pSrcDst, int len);

#ifdef __cplusplus
}
#endif

#endif /* KVRS_ARITH_H */
