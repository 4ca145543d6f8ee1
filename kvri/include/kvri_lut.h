/* kvri_lut.h: lookup tables: each channel's samples mapped through the steps, or the linear or
   cubic curve, given by its levels and values. */
#ifndef KVRI_LUT_H
#define KVRI_LUT_H

#include "kvr_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Step tables: a sample x with L[k] <= x < L[k+1] becomes V[k] (integers saturated), any
   other sample (below L[0], at or above L[n-1], NaN) is copied. Linear and Cubic: the curve
   through the points (L[k], V[k]), straight segments or, for interval k, the cubic through
   points k-1 .. k+2 (the first and the last interval take the first and the last four points;
   fewer than 4 levels in any channel: linear for every channel); integer results are the floor
   of the value plus one half, saturated; 32f results are not clamped. C3, AC4 and C4 take one array of values, levels and a count per channel (AC4
   leaves alpha alone). Returns -8 for a null pointer, -6 for a width or height below 1, -14
   for a step below 1, -106 for fewer than 2 levels (multi-channel forms test each channel's
   pointers and count before the size and the steps), -9 when a table or coefficient block
   cannot be allocated, else 0. */
KVR_API KvrStatus kvriLUT_8u_C1R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, const Kvr32s* pValues, const Kvr32s* pLevels, int nLevels);
KVR_API KvrStatus kvriLUT_8u_C3R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, const Kvr32s* pValues[3], const Kvr32s* pLevels[3], int nLevels[3]);
KVR_API KvrStatus kvriLUT_8u_AC4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, const Kvr32s* pValues[3], const Kvr32s* pLevels[3], int nLevels[3]);
KVR_API KvrStatus kvriLUT_8u_C4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, const Kvr32s* pValues[4], const Kvr32s* pLevels[4], int nLevels[4]);
KVR_API KvrStatus kvriLUT_16s_C1R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, const Kvr32s* pValues, const Kvr32s* pLevels, int nLevels);
KVR_API KvrStatus kvriLUT_16s_C3R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, const Kvr32s* pValues[3], const Kvr32s* pLevels[3], int nLevels[3]);
KVR_API KvrStatus kvriLUT_16s_AC4R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, const Kvr32s* pValues[3], const Kvr32s* pLevels[3], int nLevels[3]);
KVR_API KvrStatus kvriLUT_16s_C4R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, const Kvr32s* pValues[4], const Kvr32s* pLevels[4], int nLevels[4]);
KVR_API KvrStatus kvriLUT_32f_C1R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, const Kvr32f* pValues, const Kvr32f* pLevels, int nLevels);
KVR_API KvrStatus kvriLUT_32f_C3R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, const Kvr32f* pValues[3], const Kvr32f* pLevels[3], int nLevels[3]);
KVR_API KvrStatus kvriLUT_32f_AC4R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, const Kvr32f* pValues[3], const Kvr32f* pLevels[3], int nLevels[3]);
KVR_API KvrStatus kvriLUT_32f_C4R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, const Kvr32f* pValues[4], const Kvr32f* pLevels[4], int nLevels[4]);
KVR_API KvrStatus kvriLUT_Linear_8u_C1R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, const Kvr32s* pValues, const Kvr32s* pLevels, int nLevels);
KVR_API KvrStatus kvriLUT_Linear_8u_C3R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, const Kvr32s* pValues[3], const Kvr32s* pLevels[3], int nLevels[3]);
KVR_API KvrStatus kvriLUT_Linear_8u_AC4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, const Kvr32s* pValues[3], const Kvr32s* pLevels[3], int nLevels[3]);
KVR_API KvrStatus kvriLUT_Linear_8u_C4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, const Kvr32s* pValues[4], const Kvr32s* pLevels[4], int nLevels[4]);
KVR_API KvrStatus kvriLUT_Linear_16s_C1R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, const Kvr32s* pValues, const Kvr32s* pLevels, int nLevels);
KVR_API KvrStatus kvriLUT_Linear_16s_C3R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, const Kvr32s* pValues[3], const Kvr32s* pLevels[3], int nLevels[3]);
KVR_API KvrStatus kvriLUT_Linear_16s_AC4R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, const Kvr32s* pValues[3], const Kvr32s* pLevels[3], int nLevels[3]);
KVR_API KvrStatus kvriLUT_Linear_16s_C4R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, const Kvr32s* pValues[4], const Kvr32s* pLevels[4], int nLevels[4]);
KVR_API KvrStatus kvriLUT_Linear_32f_C1R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, const Kvr32f* pValues, const Kvr32f* pLevels, int nLevels);
KVR_API KvrStatus kvriLUT_Linear_32f_C3R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, const Kvr32f* pValues[3], const Kvr32f* pLevels[3], int nLevels[3]);
KVR_API KvrStatus kvriLUT_Linear_32f_AC4R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, const Kvr32f* pValues[3], const Kvr32f* pLevels[3], int nLevels[3]);
KVR_API KvrStatus kvriLUT_Linear_32f_C4R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, const Kvr32f* pValues[4], const Kvr32f* pLevels[4], int nLevels[4]);
KVR_API KvrStatus kvriLUT_Cubic_8u_C1R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, const Kvr32s* pValues, const Kvr32s* pLevels, int nLevels);
KVR_API KvrStatus kvriLUT_Cubic_8u_C3R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, const Kvr32s* pValues[3], const Kvr32s* pLevels[3], int nLevels[3]);
KVR_API KvrStatus kvriLUT_Cubic_8u_AC4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, const Kvr32s* pValues[3], const Kvr32s* pLevels[3], int nLevels[3]);
KVR_API KvrStatus kvriLUT_Cubic_8u_C4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, const Kvr32s* pValues[4], const Kvr32s* pLevels[4], int nLevels[4]);
KVR_API KvrStatus kvriLUT_Cubic_16s_C1R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, const Kvr32s* pValues, const Kvr32s* pLevels, int nLevels);
KVR_API KvrStatus kvriLUT_Cubic_16s_C3R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, const Kvr32s* pValues[3], const Kvr32s* pLevels[3], int nLevels[3]);
KVR_API KvrStatus kvriLUT_Cubic_16s_AC4R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, const Kvr32s* pValues[3], const Kvr32s* pLevels[3], int nLevels[3]);
KVR_API KvrStatus kvriLUT_Cubic_16s_C4R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, const Kvr32s* pValues[4], const Kvr32s* pLevels[4], int nLevels[4]);
KVR_API KvrStatus kvriLUT_Cubic_32f_C1R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, const Kvr32f* pValues, const Kvr32f* pLevels, int nLevels);
KVR_API KvrStatus kvriLUT_Cubic_32f_C3R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, const Kvr32f* pValues[3], const Kvr32f* pLevels[3], int nLevels[3]);
KVR_API KvrStatus kvriLUT_Cubic_32f_AC4R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, const Kvr32f* pValues[3], const Kvr32f* pLevels[3], int nLevels[3]);
KVR_API KvrStatus kvriLUT_Cubic_32f_C4R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, const Kvr32f* pValues[4], const Kvr32f* pLevels[4], int nLevels[4]);

#ifdef __cplusplus
}
#endif

#endif /* KVRI_LUT_H */
