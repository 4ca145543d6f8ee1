/* kvri_arith_const.h: scaled integer arithmetic with constants, and the three- and
   four-channel constant row kernels behind it. */
#ifndef KVRI_ARITH_CONST_H
#define KVRI_ARITH_CONST_H

#include "kvr_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Scaled integer arithmetic with a constant per channel: each sample x of channel c becomes
   saturate(round-half-even(r * 2^-scaleFactor)) with r = x + value[c] (AddC), x - value[c]
   (SubC) or x * value[c] (MulC), saturated to 0..255 (8u) or -32768..32767 (16s). C1 takes the
   value by value, C3 and AC4 value[0..2] for channels 0..2; AC4 neither reads nor writes alpha.
   Every scale factor is accepted; above the range where a result can be non-zero (AddC 9/16,
   SubC 8/16, MulC 16/30 for 8u/16s) the destination is set to 0 without reading the source.
   C1 short-cuts: MulC by 0 sets 0 at every scale factor; at scale factor 0 a constant of 0
   (AddC, SubC) or 1 (MulC) copies the source, and the in-place form returns at once without
   writing; 8u AddC of a non-zero constant below scale factor -7 sets 255.
   Returns -8 for a null pointer (C3 and AC4: the value array first), -6 for a width or height
   below 1, -14 for a step below 1, else 0. */

KVR_API KvrStatus kvriAddC_8u_C1RSfs(const Kvr8u* pSrc, int srcStep, Kvr8u value, Kvr8u* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriAddC_8u_C3RSfs(const Kvr8u* pSrc, int srcStep, const Kvr8u value[3], Kvr8u* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriAddC_8u_AC4RSfs(const Kvr8u* pSrc, int srcStep, const Kvr8u value[3], Kvr8u* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriAddC_8u_C1IRSfs(Kvr8u value, Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriAddC_8u_C3IRSfs(const Kvr8u value[3], Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriAddC_8u_AC4IRSfs(const Kvr8u value[3], Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriAddC_16s_C1RSfs(const Kvr16s* pSrc, int srcStep, Kvr16s value, Kvr16s* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriAddC_16s_C3RSfs(const Kvr16s* pSrc, int srcStep, const Kvr16s value[3], Kvr16s* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriAddC_16s_AC4RSfs(const Kvr16s* pSrc, int srcStep, const Kvr16s value[3], Kvr16s* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriAddC_16s_C1IRSfs(Kvr16s value, Kvr16s* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriAddC_16s_C3IRSfs(const Kvr16s value[3], Kvr16s* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriAddC_16s_AC4IRSfs(const Kvr16s value[3], Kvr16s* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriSubC_8u_C1RSfs(const Kvr8u* pSrc, int srcStep, Kvr8u value, Kvr8u* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriSubC_8u_C3RSfs(const Kvr8u* pSrc, int srcStep, const Kvr8u value[3], Kvr8u* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriSubC_8u_AC4RSfs(const Kvr8u* pSrc, int srcStep, const Kvr8u value[3], Kvr8u* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriSubC_8u_C1IRSfs(Kvr8u value, Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriSubC_8u_C3IRSfs(const Kvr8u value[3], Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriSubC_8u_AC4IRSfs(const Kvr8u value[3], Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriSubC_16s_C1RSfs(const Kvr16s* pSrc, int srcStep, Kvr16s value, Kvr16s* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriSubC_16s_C3RSfs(const Kvr16s* pSrc, int srcStep, const Kvr16s value[3], Kvr16s* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriSubC_16s_AC4RSfs(const Kvr16s* pSrc, int srcStep, const Kvr16s value[3], Kvr16s* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriSubC_16s_C1IRSfs(Kvr16s value, Kvr16s* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriSubC_16s_C3IRSfs(const Kvr16s value[3], Kvr16s* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriSubC_16s_AC4IRSfs(const Kvr16s value[3], Kvr16s* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriMulC_8u_C1RSfs(const Kvr8u* pSrc, int srcStep, Kvr8u value, Kvr8u* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriMulC_8u_C3RSfs(const Kvr8u* pSrc, int srcStep, const Kvr8u value[3], Kvr8u* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriMulC_8u_AC4RSfs(const Kvr8u* pSrc, int srcStep, const Kvr8u value[3], Kvr8u* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriMulC_8u_C1IRSfs(Kvr8u value, Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriMulC_8u_C3IRSfs(const Kvr8u value[3], Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriMulC_8u_AC4IRSfs(const Kvr8u value[3], Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriMulC_16s_C1RSfs(const Kvr16s* pSrc, int srcStep, Kvr16s value, Kvr16s* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriMulC_16s_C3RSfs(const Kvr16s* pSrc, int srcStep, const Kvr16s value[3], Kvr16s* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriMulC_16s_AC4RSfs(const Kvr16s* pSrc, int srcStep, const Kvr16s value[3], Kvr16s* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriMulC_16s_C1IRSfs(Kvr16s value, Kvr16s* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriMulC_16s_C3IRSfs(const Kvr16s value[3], Kvr16s* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriMulC_16s_AC4IRSfs(const Kvr16s value[3], Kvr16s* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);

/* Constant row kernels of the C3 forms and their four-channel in-place siblings: sample i of
   the row (len samples, len >= 0) is combined with pPattern[i], a periodic pattern (entry k
   holds the constant of channel k mod 3, or k mod 4 for AC4), by the scale-factor variant of
   the name: none sf 0, _1Sfs sf 1, _PosSfs sf (2..top), _NegSfs n = -sf (1..-low), _Bound
   below the range (0 for a zero result, else the bound of its sign). AddC x + c, SubC x - c,
   MulC x * c; the AC4 kernels have no alpha mask and compute the fourth sample with entry 3.
   They read only the first period of the pattern (3 or 4 entries), so a pattern of 14 entries
   or more always suffices; they check nothing. */
KVR_API void owniAddC_8u_C3(const Kvr8u* pSrc, const Kvr8u* pPattern, Kvr8u* pDst, int len);
KVR_API void owniAddC_8u_C3_1Sfs(const Kvr8u* pSrc, const Kvr8u* pPattern, Kvr8u* pDst, int len);
KVR_API void owniAddC_8u_C3_PosSfs(const Kvr8u* pSrc, const Kvr8u* pPattern, Kvr8u* pDst, int len, int sf);
KVR_API void owniAddC_8u_C3_NegSfs(const Kvr8u* pSrc, const Kvr8u* pPattern, Kvr8u* pDst, int len, int n);
KVR_API void owniAddC_8u_C3_Bound(const Kvr8u* pSrc, const Kvr8u* pPattern, Kvr8u* pDst, int len);
KVR_API void owniAddC_8u_I_C3(const Kvr8u* pPattern, Kvr8u* pSrcDst, int len);
KVR_API void owniAddC_8u_I_C3_1Sfs(const Kvr8u* pPattern, Kvr8u* pSrcDst, int len);
KVR_API void owniAddC_8u_I_C3_PosSfs(const Kvr8u* pPattern, Kvr8u* pSrcDst, int len, int sf);
KVR_API void owniAddC_8u_I_C3_NegSfs(const Kvr8u* pPattern, Kvr8u* pSrcDst, int len, int n);
KVR_API void owniAddC_8u_I_C3_Bound(const Kvr8u* pPattern, Kvr8u* pSrcDst, int len);
KVR_API void owniAddC_8u_I_AC4(const Kvr8u* pPattern, Kvr8u* pSrcDst, int len);
KVR_API void owniAddC_8u_I_AC4_1Sfs(const Kvr8u* pPattern, Kvr8u* pSrcDst, int len);
KVR_API void owniAddC_8u_I_AC4_PosSfs(const Kvr8u* pPattern, Kvr8u* pSrcDst, int len, int sf);
KVR_API void owniAddC_8u_I_AC4_NegSfs(const Kvr8u* pPattern, Kvr8u* pSrcDst, int len, int n);
KVR_API void owniAddC_8u_I_AC4_Bound(const Kvr8u* pPattern, Kvr8u* pSrcDst, int len);
KVR_API void owniAddC_16s_C3(const Kvr16s* pSrc, const Kvr16s* pPattern, Kvr16s* pDst, int len);
KVR_API void owniAddC_16s_C3_1Sfs(const Kvr16s* pSrc, const Kvr16s* pPattern, Kvr16s* pDst, int len);
KVR_API void owniAddC_16s_C3_PosSfs(const Kvr16s* pSrc, const Kvr16s* pPattern, Kvr16s* pDst, int len, int sf);
KVR_API void owniAddC_16s_C3_NegSfs(const Kvr16s* pSrc, const Kvr16s* pPattern, Kvr16s* pDst, int len, int n);
KVR_API void owniAddC_16s_C3_Bound(const Kvr16s* pSrc, const Kvr16s* pPattern, Kvr16s* pDst, int len);
KVR_API void owniAddC_16s_I_C3(const Kvr16s* pPattern, Kvr16s* pSrcDst, int len);
KVR_API void owniAddC_16s_I_C3_1Sfs(const Kvr16s* pPattern, Kvr16s* pSrcDst, int len);
KVR_API void owniAddC_16s_I_C3_PosSfs(const Kvr16s* pPattern, Kvr16s* pSrcDst, int len, int sf);
KVR_API void owniAddC_16s_I_C3_NegSfs(const Kvr16s* pPattern, Kvr16s* pSrcDst, int len, int n);
KVR_API void owniAddC_16s_I_C3_Bound(const Kvr16s* pPattern, Kvr16s* pSrcDst, int len);
KVR_API void owniAddC_16s_I_AC4(const Kvr16s* pPattern, Kvr16s* pSrcDst, int len);
KVR_API void owniAddC_16s_I_AC4_1Sfs(const Kvr16s* pPattern, Kvr16s* pSrcDst, int len);
KVR_API void owniAddC_16s_I_AC4_PosSfs(const Kvr16s* pPattern, Kvr16s* pSrcDst, int len, int sf);
KVR_API void owniAddC_16s_I_AC4_NegSfs(const Kvr16s* pPattern, Kvr16s* pSrcDst, int len, int n);
KVR_API void owniAddC_16s_I_AC4_Bound(const Kvr16s* pPattern, Kvr16s* pSrcDst, int len);
KVR_API void owniMulC_8u_C3(const Kvr8u* pSrc, const Kvr8u* pPattern, Kvr8u* pDst, int len);
KVR_API void owniMulC_8u_C3_1Sfs(const Kvr8u* pSrc, const Kvr8u* pPattern, Kvr8u* pDst, int len);
KVR_API void owniMulC_8u_C3_PosSfs(const Kvr8u* pSrc, const Kvr8u* pPattern, Kvr8u* pDst, int len, int sf);
KVR_API void owniMulC_8u_C3_NegSfs(const Kvr8u* pSrc, const Kvr8u* pPattern, Kvr8u* pDst, int len, int n);
KVR_API void owniMulC_8u_C3_Bound(const Kvr8u* pSrc, const Kvr8u* pPattern, Kvr8u* pDst, int len);
KVR_API void owniMulC_8u_I_C3(const Kvr8u* pPattern, Kvr8u* pSrcDst, int len);
KVR_API void owniMulC_8u_I_C3_1Sfs(const Kvr8u* pPattern, Kvr8u* pSrcDst, int len);
KVR_API void owniMulC_8u_I_C3_PosSfs(const Kvr8u* pPattern, Kvr8u* pSrcDst, int len, int sf);
KVR_API void owniMulC_8u_I_C3_NegSfs(const Kvr8u* pPattern, Kvr8u* pSrcDst, int len, int n);
KVR_API void owniMulC_8u_I_C3_Bound(const Kvr8u* pPattern, Kvr8u* pSrcDst, int len);
KVR_API void owniMulC_8u_I_AC4(const Kvr8u* pPattern, Kvr8u* pSrcDst, int len);
KVR_API void owniMulC_8u_I_AC4_1Sfs(const Kvr8u* pPattern, Kvr8u* pSrcDst, int len);
KVR_API void owniMulC_8u_I_AC4_PosSfs(const Kvr8u* pPattern, Kvr8u* pSrcDst, int len, int sf);
KVR_API void owniMulC_8u_I_AC4_NegSfs(const Kvr8u* pPattern, Kvr8u* pSrcDst, int len, int n);
KVR_API void owniMulC_8u_I_AC4_Bound(const Kvr8u* pPattern, Kvr8u* pSrcDst, int len);
KVR_API void owniMulC_16s_C3(const Kvr16s* pSrc, const Kvr16s* pPattern, Kvr16s* pDst, int len);
KVR_API void owniMulC_16s_C3_1Sfs(const Kvr16s* pSrc, const Kvr16s* pPattern, Kvr16s* pDst, int len);
KVR_API void owniMulC_16s_C3_PosSfs(const Kvr16s* pSrc, const Kvr16s* pPattern, Kvr16s* pDst, int len, int sf);
KVR_API void owniMulC_16s_C3_NegSfs(const Kvr16s* pSrc, const Kvr16s* pPattern, Kvr16s* pDst, int len, int n);
KVR_API void owniMulC_16s_C3_Bound(const Kvr16s* pSrc, const Kvr16s* pPattern, Kvr16s* pDst, int len);
KVR_API void owniMulC_16s_I_C3(const Kvr16s* pPattern, Kvr16s* pSrcDst, int len);
KVR_API void owniMulC_16s_I_C3_1Sfs(const Kvr16s* pPattern, Kvr16s* pSrcDst, int len);
KVR_API void owniMulC_16s_I_C3_PosSfs(const Kvr16s* pPattern, Kvr16s* pSrcDst, int len, int sf);
KVR_API void owniMulC_16s_I_C3_NegSfs(const Kvr16s* pPattern, Kvr16s* pSrcDst, int len, int n);
KVR_API void owniMulC_16s_I_C3_Bound(const Kvr16s* pPattern, Kvr16s* pSrcDst, int len);
KVR_API void owniMulC_16s_I_AC4(const Kvr16s* pPattern, Kvr16s* pSrcDst, int len);
KVR_API void owniMulC_16s_I_AC4_1Sfs(const Kvr16s* pPattern, Kvr16s* pSrcDst, int len);
KVR_API void owniMulC_16s_I_AC4_PosSfs(const Kvr16s* pPattern, Kvr16s* pSrcDst, int len, int sf);
KVR_API void owniMulC_16s_I_AC4_NegSfs(const Kvr16s* pPattern, Kvr16s* pSrcDst, int len, int n);
KVR_API void owniMulC_16s_I_AC4_Bound(const Kvr16s* pPattern, Kvr16s* pSrcDst, int len);
KVR_API void owniSubC_8u_C3(const Kvr8u* pSrc, const Kvr8u* pPattern, Kvr8u* pDst, int len);
KVR_API void owniSubC_8u_C3_1Sfs(const Kvr8u* pSrc, const Kvr8u* pPattern, Kvr8u* pDst, int len);
KVR_API void owniSubC_8u_C3_PosSfs(const Kvr8u* pSrc, const Kvr8u* pPattern, Kvr8u* pDst, int len, int sf);
KVR_API void owniSubC_8u_C3_NegSfs(const Kvr8u* pSrc, const Kvr8u* pPattern, Kvr8u* pDst, int len, int n);
KVR_API void owniSubC_8u_C3_Bound(const Kvr8u* pSrc, const Kvr8u* pPattern, Kvr8u* pDst, int len);
KVR_API void owniSubC_8u_I_C3(const Kvr8u* pPattern, Kvr8u* pSrcDst, int len);
KVR_API void owniSubC_8u_I_C3_1Sfs(const Kvr8u* pPattern, Kvr8u* pSrcDst, int len);
KVR_API void owniSubC_8u_I_C3_PosSfs(const Kvr8u* pPattern, Kvr8u* pSrcDst, int len, int sf);
KVR_API void owniSubC_8u_I_C3_NegSfs(const Kvr8u* pPattern, Kvr8u* pSrcDst, int len, int n);
KVR_API void owniSubC_8u_I_C3_Bound(const Kvr8u* pPattern, Kvr8u* pSrcDst, int len);
KVR_API void owniSubC_8u_I_AC4(const Kvr8u* pPattern, Kvr8u* pSrcDst, int len);
KVR_API void owniSubC_8u_I_AC4_1Sfs(const Kvr8u* pPattern, Kvr8u* pSrcDst, int len);
KVR_API void owniSubC_8u_I_AC4_PosSfs(const Kvr8u* pPattern, Kvr8u* pSrcDst, int len, int sf);
KVR_API void owniSubC_8u_I_AC4_NegSfs(const Kvr8u* pPattern, Kvr8u* pSrcDst, int len, int n);
KVR_API void owniSubC_8u_I_AC4_Bound(const Kvr8u* pPattern, Kvr8u* pSrcDst, int len);
KVR_API void owniSubC_16s_C3(const Kvr16s* pSrc, const Kvr16s* pPattern, Kvr16s* pDst, int len);
KVR_API void owniSubC_16s_C3_1Sfs(const Kvr16s* pSrc, const Kvr16s* pPattern, Kvr16s* pDst, int len);
KVR_API void owniSubC_16s_C3_PosSfs(const Kvr16s* pSrc, const Kvr16s* pPattern, Kvr16s* pDst, int len, int sf);
KVR_API void owniSubC_16s_C3_NegSfs(const Kvr16s* pSrc, const Kvr16s* pPattern, Kvr16s* pDst, int len, int n);
KVR_API void owniSubC_16s_C3_Bound(const Kvr16s* pSrc, const Kvr16s* pPattern, Kvr16s* pDst, int len);
KVR_API void owniSubC_16s_I_C3(const Kvr16s* pPattern, Kvr16s* pSrcDst, int len);
KVR_API void owniSubC_16s_I_C3_1Sfs(const Kvr16s* pPattern, Kvr16s* pSrcDst, int len);
KVR_API void owniSubC_16s_I_C3_PosSfs(const Kvr16s* pPattern, Kvr16s* pSrcDst, int len, int sf);
KVR_API void owniSubC_16s_I_C3_NegSfs(const Kvr16s* pPattern, Kvr16s* pSrcDst, int len, int n);
KVR_API void owniSubC_16s_I_C3_Bound(const Kvr16s* pPattern, Kvr16s* pSrcDst, int len);
KVR_API void owniSubC_16s_I_AC4(const Kvr16s* pPattern, Kvr16s* pSrcDst, int len);
KVR_API void owniSubC_16s_I_AC4_1Sfs(const Kvr16s* pPattern, Kvr16s* pSrcDst, int len);
KVR_API void owniSubC_16s_I_AC4_PosSfs(const Kvr16s* pPattern, Kvr16s* pSrcDst, int len, int sf);
KVR_API void owniSubC_16s_I_AC4_NegSfs(const Kvr16s* pPattern, Kvr16s* pSrcDst, int len, int n);
KVR_API void owniSubC_16s_I_AC4_Bound(const Kvr16s* pPattern, Kvr16s* pSrcDst, int len);

#ifdef __cplusplus
}
#endif

#endif /* KVRI_ARITH_CONST_H */
