/* kvri_tone.h: tone mapping of colour images: gamma correction after ITU-R BT.709 and colour
   twist by a 3 x 4 matrix. */
#ifndef KVRI_TONE_H
#define KVRI_TONE_H

#include "kvr_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* BT.709 gamma, forward (linear light to signal) or inverse, of every colour sample (AC4
   leaves alpha alone; P3 maps the three planes, one step for the source planes and one for
   the destination planes). On the unit interval F(x) = 4.5 x below x = 0.018, else
   1.099 x^0.45 - 0.099; G(y) = y / 4.5 below y = 0.0812 (not 0.081), else
   ((y + 0.099) / 1.099)^(1 / 0.45), the powers by the C library's pow in double precision. 8u
   looks up constant tables; 16u rounds to nearest, ties to even, by its own arithmetic (a table
   is built when the image holds more than 65536 colour samples); 32f maps [vMin, vMax] onto
   [0, 1] and back without a clamp. Returns, in this order: -49 (32f) when vMax - vMin is not
   above 0 (NaN included), -8 for a null pointer (arrays before planes), -6 for a width or
   height below 1, -14 for a step below 1, -9 when the 16u table cannot be allocated, else 0. */
KVR_API KvrStatus kvriGammaFwd_8u_C3R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriGammaFwd_8u_C3IR(Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriGammaFwd_8u_AC4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriGammaFwd_8u_AC4IR(Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriGammaFwd_8u_P3R(const Kvr8u* const pSrc[3], int srcStep, Kvr8u* const pDst[3], int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriGammaFwd_8u_IP3R(Kvr8u* const pSrcDst[3], int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriGammaFwd_16u_C3R(const Kvr16u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriGammaFwd_16u_C3IR(Kvr16u* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriGammaFwd_16u_AC4R(const Kvr16u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriGammaFwd_16u_AC4IR(Kvr16u* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriGammaFwd_16u_P3R(const Kvr16u* const pSrc[3], int srcStep, Kvr16u* const pDst[3], int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriGammaFwd_16u_IP3R(Kvr16u* const pSrcDst[3], int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriGammaFwd_32f_C3R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, Kvr32f vMin, Kvr32f vMax);
KVR_API KvrStatus kvriGammaFwd_32f_C3IR(Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize, Kvr32f vMin, Kvr32f vMax);
KVR_API KvrStatus kvriGammaFwd_32f_AC4R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, Kvr32f vMin, Kvr32f vMax);
KVR_API KvrStatus kvriGammaFwd_32f_AC4IR(Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize, Kvr32f vMin, Kvr32f vMax);
KVR_API KvrStatus kvriGammaFwd_32f_P3R(const Kvr32f* const pSrc[3], int srcStep, Kvr32f* const pDst[3], int dstStep, KvriSize roiSize, Kvr32f vMin, Kvr32f vMax);
KVR_API KvrStatus kvriGammaFwd_32f_IP3R(Kvr32f* const pSrcDst[3], int srcDstStep, KvriSize roiSize, Kvr32f vMin, Kvr32f vMax);
KVR_API KvrStatus kvriGammaInv_8u_C3R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriGammaInv_8u_C3IR(Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriGammaInv_8u_AC4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriGammaInv_8u_AC4IR(Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriGammaInv_8u_P3R(const Kvr8u* const pSrc[3], int srcStep, Kvr8u* const pDst[3], int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriGammaInv_8u_IP3R(Kvr8u* const pSrcDst[3], int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriGammaInv_16u_C3R(const Kvr16u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriGammaInv_16u_C3IR(Kvr16u* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriGammaInv_16u_AC4R(const Kvr16u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriGammaInv_16u_AC4IR(Kvr16u* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriGammaInv_16u_P3R(const Kvr16u* const pSrc[3], int srcStep, Kvr16u* const pDst[3], int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriGammaInv_16u_IP3R(Kvr16u* const pSrcDst[3], int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriGammaInv_32f_C3R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, Kvr32f vMin, Kvr32f vMax);
KVR_API KvrStatus kvriGammaInv_32f_C3IR(Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize, Kvr32f vMin, Kvr32f vMax);
KVR_API KvrStatus kvriGammaInv_32f_AC4R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, Kvr32f vMin, Kvr32f vMax);
KVR_API KvrStatus kvriGammaInv_32f_AC4IR(Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize, Kvr32f vMin, Kvr32f vMax);
KVR_API KvrStatus kvriGammaInv_32f_P3R(const Kvr32f* const pSrc[3], int srcStep, Kvr32f* const pDst[3], int dstStep, KvriSize roiSize, Kvr32f vMin, Kvr32f vMax);
KVR_API KvrStatus kvriGammaInv_32f_IP3R(Kvr32f* const pSrcDst[3], int srcDstStep, KvriSize roiSize, Kvr32f vMin, Kvr32f vMax);

/* Colour twist: channel k of each pixel becomes ((t[k][0] c0 + t[k][3]) + t[k][1] c1) +
   t[k][2] c2 in extended precision, all three from the pixel's values before any store (AC4
   leaves alpha alone; P3 walks the three planes together). Integer images round to nearest
   (set for the call, the caller's word given back) and saturate, NaN to the upper bound; 32f
   rounds under the caller's mode without a clamp. Returns -8 for a null pointer (arrays, then
   twist, then planes), -6 for a width or height below 1, -14 for a step below 1, else 0. */
KVR_API KvrStatus kvriColorTwist32f_8u_C3R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, const Kvr32f twist[3][4]);
KVR_API KvrStatus kvriColorTwist32f_8u_C3IR(Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize, const Kvr32f twist[3][4]);
KVR_API KvrStatus kvriColorTwist32f_8u_AC4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, const Kvr32f twist[3][4]);
KVR_API KvrStatus kvriColorTwist32f_8u_AC4IR(Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize, const Kvr32f twist[3][4]);
KVR_API KvrStatus kvriColorTwist32f_8u_P3R(const Kvr8u* const pSrc[3], int srcStep, Kvr8u* const pDst[3], int dstStep, KvriSize roiSize, const Kvr32f twist[3][4]);
KVR_API KvrStatus kvriColorTwist32f_8u_IP3R(Kvr8u* const pSrcDst[3], int srcDstStep, KvriSize roiSize, const Kvr32f twist[3][4]);
KVR_API KvrStatus kvriColorTwist32f_16u_C3R(const Kvr16u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, KvriSize roiSize, const Kvr32f twist[3][4]);
KVR_API KvrStatus kvriColorTwist32f_16u_C3IR(Kvr16u* pSrcDst, int srcDstStep, KvriSize roiSize, const Kvr32f twist[3][4]);
KVR_API KvrStatus kvriColorTwist32f_16u_AC4R(const Kvr16u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, KvriSize roiSize, const Kvr32f twist[3][4]);
KVR_API KvrStatus kvriColorTwist32f_16u_AC4IR(Kvr16u* pSrcDst, int srcDstStep, KvriSize roiSize, const Kvr32f twist[3][4]);
KVR_API KvrStatus kvriColorTwist32f_16u_P3R(const Kvr16u* const pSrc[3], int srcStep, Kvr16u* const pDst[3], int dstStep, KvriSize roiSize, const Kvr32f twist[3][4]);
KVR_API KvrStatus kvriColorTwist32f_16u_IP3R(Kvr16u* const pSrcDst[3], int srcDstStep, KvriSize roiSize, const Kvr32f twist[3][4]);
KVR_API KvrStatus kvriColorTwist32f_16s_C3R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, const Kvr32f twist[3][4]);
KVR_API KvrStatus kvriColorTwist32f_16s_C3IR(Kvr16s* pSrcDst, int srcDstStep, KvriSize roiSize, const Kvr32f twist[3][4]);
KVR_API KvrStatus kvriColorTwist32f_16s_AC4R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, const Kvr32f twist[3][4]);
KVR_API KvrStatus kvriColorTwist32f_16s_AC4IR(Kvr16s* pSrcDst, int srcDstStep, KvriSize roiSize, const Kvr32f twist[3][4]);
KVR_API KvrStatus kvriColorTwist32f_16s_P3R(const Kvr16s* const pSrc[3], int srcStep, Kvr16s* const pDst[3], int dstStep, KvriSize roiSize, const Kvr32f twist[3][4]);
KVR_API KvrStatus kvriColorTwist32f_16s_IP3R(Kvr16s* const pSrcDst[3], int srcDstStep, KvriSize roiSize, const Kvr32f twist[3][4]);
KVR_API KvrStatus kvriColorTwist_32f_C3R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, const Kvr32f twist[3][4]);
KVR_API KvrStatus kvriColorTwist_32f_C3IR(Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize, const Kvr32f twist[3][4]);
KVR_API KvrStatus kvriColorTwist_32f_AC4R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, const Kvr32f twist[3][4]);
KVR_API KvrStatus kvriColorTwist_32f_AC4IR(Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize, const Kvr32f twist[3][4]);
KVR_API KvrStatus kvriColorTwist_32f_P3R(const Kvr32f* const pSrc[3], int srcStep, Kvr32f* const pDst[3], int dstStep, KvriSize roiSize, const Kvr32f twist[3][4]);
KVR_API KvrStatus kvriColorTwist_32f_IP3R(Kvr32f* const pSrcDst[3], int srcDstStep, KvriSize roiSize, const Kvr32f twist[3][4]);

#ifdef __cplusplus
}
#endif

#endif /* KVRI_TONE_H */
