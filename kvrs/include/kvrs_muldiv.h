/* kvrs_muldiv.h: vector multiplication and division. */
#ifndef KVRS_MULDIV_H
#define KVRS_MULDIV_H

#include "kvr_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Scaled results (Sfs) are the exact product or quotient times 2^-scaleFactor, rounded half to
   even and saturated to the destination type; every scaleFactor is valid. In the I forms
   pSrcDst is the left operand and receives the result. */

/* ---- 8u multiplication ---- */
/* pDst[i] = pSrc1[i] * pSrc2[i], scaled, rounded, saturated. -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsMul_8u_Sfs(const Kvr8u* pSrc1, const Kvr8u* pSrc2, Kvr8u* pDst, int len, int scaleFactor);
/* pSrcDst[i] = pSrcDst[i] * pSrc[i], as kvrsMul_8u_Sfs. -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsMul_8u_ISfs(const Kvr8u* pSrc, Kvr8u* pSrcDst, int len, int scaleFactor);
/* pDst[i] = pSrc[i] * val, scaled; val 0 zero-fills at any scaleFactor, val 1 at scaleFactor 0
   copies. -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsMulC_8u_Sfs(const Kvr8u* pSrc, Kvr8u val, Kvr8u* pDst, int len, int scaleFactor);
/* pSrcDst[i] = pSrcDst[i] * val, as kvrsMulC_8u_Sfs (val 1 at scaleFactor 0 leaves it untouched).
   -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsMulC_8u_ISfs(Kvr8u val, Kvr8u* pSrcDst, int len, int scaleFactor);
/* pDst[i] = pSrc1[i] * pSrc2[i], exact (at most 65025). -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsMul_8u16u(const Kvr8u* pSrc1, const Kvr8u* pSrc2, Kvr16u* pDst, int len);

/* ---- 16s multiplication ---- */
/* pDst[i] = pSrc1[i] * pSrc2[i], saturated. -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsMul_16s(const Kvr16s* pSrc1, const Kvr16s* pSrc2, Kvr16s* pDst, int len);
/* pSrcDst[i] = pSrcDst[i] * pSrc[i], saturated. -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsMul_16s_I(const Kvr16s* pSrc, Kvr16s* pSrcDst, int len);
/* pDst[i] = pSrc1[i] * pSrc2[i], scaled, rounded, saturated. -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsMul_16s_Sfs(const Kvr16s* pSrc1, const Kvr16s* pSrc2, Kvr16s* pDst, int len, int scaleFactor);
/* pSrcDst[i] = pSrcDst[i] * pSrc[i], as kvrsMul_16s_Sfs. -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsMul_16s_ISfs(const Kvr16s* pSrc, Kvr16s* pSrcDst, int len, int scaleFactor);
/* pSrcDst[i] = pSrcDst[i] * val, saturated; val 0 zero-fills, val 1 leaves it untouched. -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsMulC_16s_I(Kvr16s val, Kvr16s* pSrcDst, int len);
/* pDst[i] = pSrc[i] * val, scaled; val 0 zero-fills at any scaleFactor, val 1 at scaleFactor 0
   copies. -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsMulC_16s_Sfs(const Kvr16s* pSrc, Kvr16s val, Kvr16s* pDst, int len, int scaleFactor);
/* pSrcDst[i] = pSrcDst[i] * val, as kvrsMulC_16s_Sfs (val 1 at scaleFactor 0 leaves it untouched).
   -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsMulC_16s_ISfs(Kvr16s val, Kvr16s* pSrcDst, int len, int scaleFactor);

/* ---- mixed types ---- */
/* pDst[i] = pSrc1[i] * pSrc2[i], rounded to float under the caller's x87 rounding. -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsMul_16s32f(const Kvr16s* pSrc1, const Kvr16s* pSrc2, Kvr32f* pDst, int len);
/* pDst[i] = pSrc1[i] * pSrc2[i], scaled, rounded, saturated to 32s. -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsMul_16s32s_Sfs(const Kvr16s* pSrc1, const Kvr16s* pSrc2, Kvr32s* pDst, int len, int scaleFactor);
/* pDst[i] = pSrc1[i] (16u) * pSrc2[i] (16s), scaled, rounded, saturated to 16s. -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsMul_16u16s_Sfs(const Kvr16u* pSrc1, const Kvr16s* pSrc2, Kvr16s* pDst, int len, int scaleFactor);

/* ---- complex integer and 32s multiplication ---- */
/* pDst[i] = pSrc1[i] * pSrc2[i] (complex), each part scaled, rounded, saturated. -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsMul_16sc_Sfs(const Kvr16sc* pSrc1, const Kvr16sc* pSrc2, Kvr16sc* pDst, int len, int scaleFactor);
/* pSrcDst[i] = pSrcDst[i] * pSrc[i], as kvrsMul_16sc_Sfs. -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsMul_16sc_ISfs(const Kvr16sc* pSrc, Kvr16sc* pSrcDst, int len, int scaleFactor);
/* pDst[i] = pSrc[i] * val (complex), each part scaled, rounded, saturated. -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsMulC_16sc_Sfs(const Kvr16sc* pSrc, Kvr16sc val, Kvr16sc* pDst, int len, int scaleFactor);
/* pSrcDst[i] = pSrcDst[i] * val, as kvrsMulC_16sc_Sfs. -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsMulC_16sc_ISfs(Kvr16sc val, Kvr16sc* pSrcDst, int len, int scaleFactor);
/* pDst[i] = pSrc1[i] * pSrc2[i], formed in 64 bits, scaled, rounded, saturated. -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsMul_32s_Sfs(const Kvr32s* pSrc1, const Kvr32s* pSrc2, Kvr32s* pDst, int len, int scaleFactor);
/* pSrcDst[i] = pSrcDst[i] * pSrc[i], as kvrsMul_32s_Sfs. -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsMul_32s_ISfs(const Kvr32s* pSrc, Kvr32s* pSrcDst, int len, int scaleFactor);
/* pDst[i] = pSrc[i] * val, scaled; val 0 zero-fills at any scaleFactor, val 1 at scaleFactor 0
   copies. -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsMulC_32s_Sfs(const Kvr32s* pSrc, Kvr32s val, Kvr32s* pDst, int len, int scaleFactor);
/* pSrcDst[i] = pSrcDst[i] * val, as kvrsMulC_32s_Sfs (val 1 at scaleFactor 0 leaves it untouched).
   -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsMulC_32s_ISfs(Kvr32s val, Kvr32s* pSrcDst, int len, int scaleFactor);
/* pDst[i] = pSrc1[i] * pSrc2[i] (complex, parts in 64 bits), each part scaled, rounded, saturated.
   -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsMul_32sc_Sfs(const Kvr32sc* pSrc1, const Kvr32sc* pSrc2, Kvr32sc* pDst, int len, int scaleFactor);
/* pSrcDst[i] = pSrcDst[i] * pSrc[i], as kvrsMul_32sc_Sfs. -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsMul_32sc_ISfs(const Kvr32sc* pSrc, Kvr32sc* pSrcDst, int len, int scaleFactor);
/* pDst[i] = pSrc[i] * val (complex, parts in 64 bits), each part scaled, rounded, saturated. -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsMulC_32sc_Sfs(const Kvr32sc* pSrc, Kvr32sc val, Kvr32sc* pDst, int len, int scaleFactor);
/* pSrcDst[i] = pSrcDst[i] * val, as kvrsMulC_32sc_Sfs. -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsMulC_32sc_ISfs(Kvr32sc val, Kvr32sc* pSrcDst, int len, int scaleFactor);

/* ---- floating multiplication: x87 unit, caller's control word, each part rounded once ---- */
/* pDst[i] = pSrc1[i] * pSrc2[i]. -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsMul_32f(const Kvr32f* pSrc1, const Kvr32f* pSrc2, Kvr32f* pDst, int len);
/* pSrcDst[i] = pSrcDst[i] * pSrc[i]. -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsMul_32f_I(const Kvr32f* pSrc, Kvr32f* pSrcDst, int len);
/* pDst[i] = pSrc[i] * val; val 1.0 copies, +-0.0 stores +0.0 everywhere (NaN and infinite
   elements too). -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsMulC_32f(const Kvr32f* pSrc, Kvr32f val, Kvr32f* pDst, int len);
/* pSrcDst[i] = pSrcDst[i] * val, as kvrsMulC_32f (val 1.0 leaves it untouched). -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsMulC_32f_I(Kvr32f val, Kvr32f* pSrcDst, int len);
/* pDst[i] = pSrc1[i] * pSrc2[i]. -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsMul_64f(const Kvr64f* pSrc1, const Kvr64f* pSrc2, Kvr64f* pDst, int len);
/* pSrcDst[i] = pSrcDst[i] * pSrc[i]. -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsMul_64f_I(const Kvr64f* pSrc, Kvr64f* pSrcDst, int len);
/* pDst[i] = pSrc[i] * val; val 1.0 copies, +-0.0 stores +0.0 everywhere (NaN and infinite
   elements too). -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsMulC_64f(const Kvr64f* pSrc, Kvr64f val, Kvr64f* pDst, int len);
/* pSrcDst[i] = pSrcDst[i] * val, as kvrsMulC_64f (val 1.0 leaves it untouched). -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsMulC_64f_I(Kvr64f val, Kvr64f* pSrcDst, int len);
/* pDst[i] = pSrc1[i] * pSrc2[i] (complex, extended-precision parts); pDst may be either source.
   -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsMul_32fc(const Kvr32fc* pSrc1, const Kvr32fc* pSrc2, Kvr32fc* pDst, int len);
/* pSrcDst[i] = pSrc[i] * pSrcDst[i], as kvrsMul_32fc. -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsMul_32fc_I(const Kvr32fc* pSrc, Kvr32fc* pSrcDst, int len);
/* pDst[i] = pSrc[i] * val (complex, extended-precision parts). -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsMulC_32fc(const Kvr32fc* pSrc, Kvr32fc val, Kvr32fc* pDst, int len);
/* pSrcDst[i] = pSrcDst[i] * val, as kvrsMulC_32fc. -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsMulC_32fc_I(Kvr32fc val, Kvr32fc* pSrcDst, int len);
/* pDst[i] = pSrc1[i] * pSrc2[i] (complex, extended-precision parts); pDst may be either source.
   -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsMul_64fc(const Kvr64fc* pSrc1, const Kvr64fc* pSrc2, Kvr64fc* pDst, int len);
/* pSrcDst[i] = pSrc[i] * pSrcDst[i], as kvrsMul_64fc. -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsMul_64fc_I(const Kvr64fc* pSrc, Kvr64fc* pSrcDst, int len);
/* pDst[i] = pSrc[i] * val (complex, extended-precision parts). -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsMulC_64fc(const Kvr64fc* pSrc, Kvr64fc val, Kvr64fc* pDst, int len);
/* pSrcDst[i] = pSrcDst[i] * val, as kvrsMulC_64fc. -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsMulC_64fc_I(Kvr64fc val, Kvr64fc* pSrcDst, int len);

/* ---- division of two vectors: pDst = pSrc2 / pSrc1 (I: pSrcDst / pSrc) ---- */
/* pDst[i] = pSrc2[i] / pSrc1[i] under the caller's word; a 0 or NaN divisor gives +-INF by the
   dividend's sign, NaN for a 0 or NaN dividend, and 6 after every element is written when a divisor was 0 or NaN. -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsDiv_32f(const Kvr32f* pSrc1, const Kvr32f* pSrc2, Kvr32f* pDst, int len);
/* pSrcDst[i] = pSrcDst[i] / pSrc[i], as kvrsDiv_32f. -8 null pointer, -6 len < 1, 6. */
KVR_API KvrStatus kvrsDiv_32f_I(const Kvr32f* pSrc, Kvr32f* pSrcDst, int len);
/* pDst[i] = pSrc2[i] / pSrc1[i] under the caller's word; a 0 or NaN divisor gives +-INF by the
   dividend's sign, NaN for a 0 or NaN dividend, and 6 after every element is written when a divisor was 0 or NaN. -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsDiv_64f(const Kvr64f* pSrc1, const Kvr64f* pSrc2, Kvr64f* pDst, int len);
/* pSrcDst[i] = pSrcDst[i] / pSrc[i], as kvrsDiv_64f. -8 null pointer, -6 len < 1, 6. */
KVR_API KvrStatus kvrsDiv_64f_I(const Kvr64f* pSrc, Kvr64f* pSrcDst, int len);
/* pDst[i] = pSrc2[i] / pSrc1[i] (complex) under the caller's word; a zero divisor gives NaN in
   both parts and 6 after every element is written when a divisor was 0 or NaN. -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsDiv_32fc(const Kvr32fc* pSrc1, const Kvr32fc* pSrc2, Kvr32fc* pDst, int len);
/* pSrcDst[i] = pSrcDst[i] / pSrc[i], as kvrsDiv_32fc. -8 null pointer, -6 len < 1, 6. */
KVR_API KvrStatus kvrsDiv_32fc_I(const Kvr32fc* pSrc, Kvr32fc* pSrcDst, int len);
/* pDst[i] = pSrc2[i] / pSrc1[i] (complex) under the caller's word; a zero divisor gives NaN in
   both parts and 6 after every element is written when a divisor was 0 or NaN. -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsDiv_64fc(const Kvr64fc* pSrc1, const Kvr64fc* pSrc2, Kvr64fc* pDst, int len);
/* pSrcDst[i] = pSrcDst[i] / pSrc[i], as kvrsDiv_64fc. -8 null pointer, -6 len < 1, 6. */
KVR_API KvrStatus kvrsDiv_64fc_I(const Kvr64fc* pSrc, Kvr64fc* pSrcDst, int len);
/* pDst[i] = pSrc2[i] / pSrc1[i], scaled, rounded to nearest for the call (the caller's rounding
   bits are put back), saturated; a zero divisor gives 32767 or -32768 by the dividend's sign (0 for 0), and 6 after every element is written when a divisor was 0. -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsDiv_16s_Sfs(const Kvr16s* pSrc1, const Kvr16s* pSrc2, Kvr16s* pDst, int len, int scaleFactor);
/* pSrcDst[i] = pSrcDst[i] / pSrc[i], as kvrsDiv_16s_Sfs. -8 null pointer, -6 len < 1, 6. */
KVR_API KvrStatus kvrsDiv_16s_ISfs(const Kvr16s* pSrc, Kvr16s* pSrcDst, int len, int scaleFactor);
/* pDst[i] = pSrc2[i] / pSrc1[i], scaled, rounded to nearest for the call (the caller's rounding
   bits are put back), saturated; a zero divisor gives 255 (0 for 0), and 6 after every element is written when a divisor was 0. -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsDiv_8u_Sfs(const Kvr8u* pSrc1, const Kvr8u* pSrc2, Kvr8u* pDst, int len, int scaleFactor);
/* pSrcDst[i] = pSrcDst[i] / pSrc[i], as kvrsDiv_8u_Sfs. -8 null pointer, -6 len < 1, 6. */
KVR_API KvrStatus kvrsDiv_8u_ISfs(const Kvr8u* pSrc, Kvr8u* pSrcDst, int len, int scaleFactor);
/* pDst[i] = pSrc2[i] / pSrc1[i], scaled, rounded to nearest for the call (the caller's rounding
   bits are put back), saturated; a zero divisor gives 0 in both parts, and 6 after every element is written when a divisor was 0. -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsDiv_16sc_Sfs(const Kvr16sc* pSrc1, const Kvr16sc* pSrc2, Kvr16sc* pDst, int len, int scaleFactor);
/* pSrcDst[i] = pSrcDst[i] / pSrc[i], as kvrsDiv_16sc_Sfs. -8 null pointer, -6 len < 1, 6. */
KVR_API KvrStatus kvrsDiv_16sc_ISfs(const Kvr16sc* pSrc, Kvr16sc* pSrcDst, int len, int scaleFactor);

/* ---- division by a constant ---- */
/* pDst[i] = pSrc[i] * (1 / val rounded to 32f), as kvrsMulC_32f. -10 for val 0 or NaN before any
   other check, then -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsDivC_32f(const Kvr32f* pSrc, Kvr32f val, Kvr32f* pDst, int len);
/* pSrcDst[i] = pSrcDst[i] * (1 / val rounded to 32f). -10 for val 0 or NaN first, then -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsDivC_32f_I(Kvr32f val, Kvr32f* pSrcDst, int len);
/* pDst[i] = pSrc[i] * (1 / val rounded to 64f), as kvrsMulC_64f. -10 for val 0 or NaN before any
   other check, then -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsDivC_64f(const Kvr64f* pSrc, Kvr64f val, Kvr64f* pDst, int len);
/* pSrcDst[i] = pSrcDst[i] * (1 / val rounded to 64f). -10 for val 0 or NaN first, then -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsDivC_64f_I(Kvr64f val, Kvr64f* pSrcDst, int len);
/* pDst[i] = pSrc[i] / val (complex) under the caller's word. -8 null pointer, -6 len < 1, then -10 when each part of
   val is 0 or NaN. */
KVR_API KvrStatus kvrsDivC_32fc(const Kvr32fc* pSrc, Kvr32fc val, Kvr32fc* pDst, int len);
/* pSrcDst[i] = pSrcDst[i] / val, as kvrsDivC_32fc. -8 null pointer, -6 len < 1, -10. */
KVR_API KvrStatus kvrsDivC_32fc_I(Kvr32fc val, Kvr32fc* pSrcDst, int len);
/* pDst[i] = pSrc[i] / val (complex) under the caller's word. -8 null pointer, -6 len < 1, then -10 when each part of
   val is 0 or NaN. */
KVR_API KvrStatus kvrsDivC_64fc(const Kvr64fc* pSrc, Kvr64fc val, Kvr64fc* pDst, int len);
/* pSrcDst[i] = pSrcDst[i] / val, as kvrsDivC_64fc. -8 null pointer, -6 len < 1, -10. */
KVR_API KvrStatus kvrsDivC_64fc_I(Kvr64fc val, Kvr64fc* pSrcDst, int len);
/* pDst[i] = pSrc[i] / val, scaled, rounded to nearest for the call, saturated. -8 null pointer, -6 len < 1, then -10
   for val 0. */
KVR_API KvrStatus kvrsDivC_16s_Sfs(const Kvr16s* pSrc, Kvr16s val, Kvr16s* pDst, int len, int scaleFactor);
/* pSrcDst[i] = pSrcDst[i] / val, as kvrsDivC_16s_Sfs. -8 null pointer, -6 len < 1, -10. */
KVR_API KvrStatus kvrsDivC_16s_ISfs(Kvr16s val, Kvr16s* pSrcDst, int len, int scaleFactor);
/* pDst[i] = pSrc[i] / val, scaled, rounded to nearest for the call, saturated. -8 null pointer, -6 len < 1, then -10
   for val 0. */
KVR_API KvrStatus kvrsDivC_8u_Sfs(const Kvr8u* pSrc, Kvr8u val, Kvr8u* pDst, int len, int scaleFactor);
/* pSrcDst[i] = pSrcDst[i] / val, as kvrsDivC_8u_Sfs. -8 null pointer, -6 len < 1, -10. */
KVR_API KvrStatus kvrsDivC_8u_ISfs(Kvr8u val, Kvr8u* pSrcDst, int len, int scaleFactor);
/* pDst[i] = pSrc[i] / val, scaled, rounded to nearest for the call, saturated. -8 null pointer, -6 len < 1, then -10
   for both parts of val 0. */
KVR_API KvrStatus kvrsDivC_16sc_Sfs(const Kvr16sc* pSrc, Kvr16sc val, Kvr16sc* pDst, int len, int scaleFactor);
/* pSrcDst[i] = pSrcDst[i] / val, as kvrsDivC_16sc_Sfs. -8 null pointer, -6 len < 1, -10. */
KVR_API KvrStatus kvrsDivC_16sc_ISfs(Kvr16sc val, Kvr16sc* pSrcDst, int len, int scaleFactor);
/* pDst[i] = val / pSrc[i] rounded to nearest; a zero element gives 65535 and the result 6. val 0
   zero-fills pDst without reading pSrc (then only -8 for pDst and -6 apply). -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsDivCRev_16u(const Kvr16u* pSrc, Kvr16u val, Kvr16u* pDst, int len);
/* pSrcDst[i] = val / pSrcDst[i], as kvrsDivCRev_16u. -8 null pointer, -6 len < 1, 6. */
KVR_API KvrStatus kvrsDivCRev_16u_I(Kvr16u val, Kvr16u* pSrcDst, int len);

#ifdef __cplusplus
}
#endif

#endif /* KVRS_MULDIV_H */
