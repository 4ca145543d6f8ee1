/* kvri_compare.h: comparisons into masks, comparison within a tolerance, counting in a range. */
#ifndef KVRI_COMPARE_H
#define KVRI_COMPARE_H

#include "kvr_types.h"
#include "kvri_stats.h" /* KvrCompareOp */

#ifdef __cplusplus
extern "C" {
#endif

/* Compare: a one-byte-per-pixel mask of the ROI where pixel of pSrc1 `cmpOp` pixel of pSrc2
   holds. True is 255 for 8u and 16s C1, 1 for every other form; false is 0. C3 and AC4 are true
   only if channels 0..2 all pass (alpha never read). 8u compares unsigned, 16s signed, 32f as
   floats (-0.0 == +0.0; a NaN operand makes only Equal true). Returns -8 for a null pointer,
   -14 for a step below 1, -6 for a width or height below 1, -9999 for a code outside 0..4
   (mask untouched), else 0. */
KVR_API KvrStatus kvriCompare_8u_C1R(const Kvr8u* pSrc1, int src1Step, const Kvr8u* pSrc2, int src2Step, Kvr8u* pDst, int dstStep, KvriSize roiSize, KvrCompareOp cmpOp);
KVR_API KvrStatus kvriCompare_8u_C3R(const Kvr8u* pSrc1, int src1Step, const Kvr8u* pSrc2, int src2Step, Kvr8u* pDst, int dstStep, KvriSize roiSize, KvrCompareOp cmpOp);
KVR_API KvrStatus kvriCompare_8u_AC4R(const Kvr8u* pSrc1, int src1Step, const Kvr8u* pSrc2, int src2Step, Kvr8u* pDst, int dstStep, KvriSize roiSize, KvrCompareOp cmpOp);
KVR_API KvrStatus kvriCompare_16s_C1R(const Kvr16s* pSrc1, int src1Step, const Kvr16s* pSrc2, int src2Step, Kvr8u* pDst, int dstStep, KvriSize roiSize, KvrCompareOp cmpOp);
KVR_API KvrStatus kvriCompare_16s_C3R(const Kvr16s* pSrc1, int src1Step, const Kvr16s* pSrc2, int src2Step, Kvr8u* pDst, int dstStep, KvriSize roiSize, KvrCompareOp cmpOp);
KVR_API KvrStatus kvriCompare_16s_AC4R(const Kvr16s* pSrc1, int src1Step, const Kvr16s* pSrc2, int src2Step, Kvr8u* pDst, int dstStep, KvriSize roiSize, KvrCompareOp cmpOp);
KVR_API KvrStatus kvriCompare_32f_C1R(const Kvr32f* pSrc1, int src1Step, const Kvr32f* pSrc2, int src2Step, Kvr8u* pDst, int dstStep, KvriSize roiSize, KvrCompareOp cmpOp);
KVR_API KvrStatus kvriCompare_32f_C3R(const Kvr32f* pSrc1, int src1Step, const Kvr32f* pSrc2, int src2Step, Kvr8u* pDst, int dstStep, KvriSize roiSize, KvrCompareOp cmpOp);
KVR_API KvrStatus kvriCompare_32f_AC4R(const Kvr32f* pSrc1, int src1Step, const Kvr32f* pSrc2, int src2Step, Kvr8u* pDst, int dstStep, KvriSize roiSize, KvrCompareOp cmpOp);

/* CompareC: the same against a constant (C1 by value, C3 and AC4 value[0..2]; the value
   pointer is tested with the image pointers). A NaN operand gives true for Less, LessEqual,
   Equal in C1 and for Equal, GreaterEqual, Greater in C3 and AC4 (per channel). Statuses as
   Compare. */
KVR_API KvrStatus kvriCompareC_8u_C1R(const Kvr8u* pSrc, int srcStep, Kvr8u value, Kvr8u* pDst, int dstStep, KvriSize roiSize, KvrCompareOp cmpOp);
KVR_API KvrStatus kvriCompareC_8u_C3R(const Kvr8u* pSrc, int srcStep, const Kvr8u value[3], Kvr8u* pDst, int dstStep, KvriSize roiSize, KvrCompareOp cmpOp);
KVR_API KvrStatus kvriCompareC_8u_AC4R(const Kvr8u* pSrc, int srcStep, const Kvr8u value[3], Kvr8u* pDst, int dstStep, KvriSize roiSize, KvrCompareOp cmpOp);
KVR_API KvrStatus kvriCompareC_16s_C1R(const Kvr16s* pSrc, int srcStep, Kvr16s value, Kvr8u* pDst, int dstStep, KvriSize roiSize, KvrCompareOp cmpOp);
KVR_API KvrStatus kvriCompareC_16s_C3R(const Kvr16s* pSrc, int srcStep, const Kvr16s value[3], Kvr8u* pDst, int dstStep, KvriSize roiSize, KvrCompareOp cmpOp);
KVR_API KvrStatus kvriCompareC_16s_AC4R(const Kvr16s* pSrc, int srcStep, const Kvr16s value[3], Kvr8u* pDst, int dstStep, KvriSize roiSize, KvrCompareOp cmpOp);
KVR_API KvrStatus kvriCompareC_32f_C1R(const Kvr32f* pSrc, int srcStep, Kvr32f value, Kvr8u* pDst, int dstStep, KvriSize roiSize, KvrCompareOp cmpOp);
KVR_API KvrStatus kvriCompareC_32f_C3R(const Kvr32f* pSrc, int srcStep, const Kvr32f value[3], Kvr8u* pDst, int dstStep, KvriSize roiSize, KvrCompareOp cmpOp);
KVR_API KvrStatus kvriCompareC_32f_AC4R(const Kvr32f* pSrc, int srcStep, const Kvr32f value[3], Kvr8u* pDst, int dstStep, KvriSize roiSize, KvrCompareOp cmpOp);

/* CompareEqualEps: mask 1 where |a - b| <= eps (b the second image's pixel; the constant forms
   take a = constant, b = pixel), the difference formed in extended precision under the caller's
   x87 word and never rounded to single; a NaN anywhere, or +inf against +inf, agrees. C3/AC4:
   all of channels 0..2 must agree. Returns -8, -14, -6 as Compare, then -36 when eps < 0
   (-0.0 and NaN accepted), else 0. */
KVR_API KvrStatus kvriCompareEqualEps_32f_C1R(const Kvr32f* pSrc1, int src1Step, const Kvr32f* pSrc2, int src2Step, Kvr8u* pDst, int dstStep, KvriSize roiSize, Kvr32f eps);
KVR_API KvrStatus kvriCompareEqualEps_32f_C3R(const Kvr32f* pSrc1, int src1Step, const Kvr32f* pSrc2, int src2Step, Kvr8u* pDst, int dstStep, KvriSize roiSize, Kvr32f eps);
KVR_API KvrStatus kvriCompareEqualEps_32f_AC4R(const Kvr32f* pSrc1, int src1Step, const Kvr32f* pSrc2, int src2Step, Kvr8u* pDst, int dstStep, KvriSize roiSize, Kvr32f eps);
KVR_API KvrStatus kvriCompareEqualEpsC_32f_C1R(const Kvr32f* pSrc, int srcStep, Kvr32f value, Kvr8u* pDst, int dstStep, KvriSize roiSize, Kvr32f eps);
KVR_API KvrStatus kvriCompareEqualEpsC_32f_C3R(const Kvr32f* pSrc, int srcStep, const Kvr32f value[3], Kvr8u* pDst, int dstStep, KvriSize roiSize, Kvr32f eps);
KVR_API KvrStatus kvriCompareEqualEpsC_32f_AC4R(const Kvr32f* pSrc, int srcStep, const Kvr32f value[3], Kvr8u* pDst, int dstStep, KvriSize roiSize, Kvr32f eps);

/* CountInRange: per channel, the number of elements v with lowerBound <= v <= upperBound
   (C1: one count and bounds by value; C3 and AC4: three counts, bounds[0..2], alpha never
   read). 32f: NaN never counts, -0.0 == +0.0, the step is taken down to a multiple of 4 bytes.
   Counts are exact for any row length, kept modulo 2^32. Returns -8 for a null pointer, -14
   for a step below 1, -6 for a width or height below 1, -7 for crossed bounds (32f: unless
   upper >= lower, so a NaN bound), else 0; on failure the counts are not written. */
KVR_API KvrStatus kvriCountInRange_8u_C1R(const Kvr8u* pSrc, int srcStep, KvriSize roiSize, int* pCounts, Kvr8u lowerBound, Kvr8u upperBound);
KVR_API KvrStatus kvriCountInRange_8u_C3R(const Kvr8u* pSrc, int srcStep, KvriSize roiSize, int pCounts[3], const Kvr8u lowerBound[3], const Kvr8u upperBound[3]);
KVR_API KvrStatus kvriCountInRange_8u_AC4R(const Kvr8u* pSrc, int srcStep, KvriSize roiSize, int pCounts[3], const Kvr8u lowerBound[3], const Kvr8u upperBound[3]);
KVR_API KvrStatus kvriCountInRange_32f_C1R(const Kvr32f* pSrc, int srcStep, KvriSize roiSize, int* pCounts, Kvr32f lowerBound, Kvr32f upperBound);
KVR_API KvrStatus kvriCountInRange_32f_C3R(const Kvr32f* pSrc, int srcStep, KvriSize roiSize, int pCounts[3], const Kvr32f lowerBound[3], const Kvr32f upperBound[3]);
KVR_API KvrStatus kvriCountInRange_32f_AC4R(const Kvr32f* pSrc, int srcStep, KvriSize roiSize, int pCounts[3], const Kvr32f lowerBound[3], const Kvr32f upperBound[3]);

#ifdef __cplusplus
}
#endif

#endif /* KVRI_COMPARE_H */
