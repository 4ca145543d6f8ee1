/* kvri_convert.h: conversion between sample types and full-range scaling. */
#ifndef KVRI_CONVERT_H
#define KVRI_CONVERT_H

#include "kvr_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Sample-type conversion keeping values. Integer sources widen exactly or saturate (16u to 8u:
   x >= 255 gives 255; 16s to 8u: clamped to 0..255). 32f sources saturate (above the maximum
   gives the maximum; below the minimum or NaN gives the minimum) and round the rest by
   roundMode: 1 to nearest, ties to even, any other value toward zero; the x87 rounding control
   is set for the call and the caller's word is given back. AC4 leaves the destination alpha
   alone; C4 converts all four samples. Returns -8 for a null pointer, -6 for a width or height
   below 1, -14 for a step below 1 (control word untouched), else 0. */
KVR_API KvrStatus kvriConvert_8u16u_C1R(const Kvr8u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriConvert_8u16u_C3R(const Kvr8u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriConvert_8u16u_AC4R(const Kvr8u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriConvert_8u16u_C4R(const Kvr8u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriConvert_8u16s_C1R(const Kvr8u* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriConvert_8u16s_C3R(const Kvr8u* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriConvert_8u16s_AC4R(const Kvr8u* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriConvert_8u16s_C4R(const Kvr8u* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriConvert_8u32f_C1R(const Kvr8u* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriConvert_8u32f_C3R(const Kvr8u* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriConvert_8u32f_AC4R(const Kvr8u* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriConvert_8u32f_C4R(const Kvr8u* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriConvert_16s32f_C1R(const Kvr16s* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriConvert_16s32f_C3R(const Kvr16s* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriConvert_16s32f_AC4R(const Kvr16s* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriConvert_16s32f_C4R(const Kvr16s* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriConvert_16u8u_C1R(const Kvr16u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriConvert_16u8u_C3R(const Kvr16u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriConvert_16u8u_AC4R(const Kvr16u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriConvert_16u8u_C4R(const Kvr16u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriConvert_16s8u_C1R(const Kvr16s* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriConvert_16s8u_C3R(const Kvr16s* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriConvert_16s8u_AC4R(const Kvr16s* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriConvert_16s8u_C4R(const Kvr16s* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriConvert_32f8u_C1R(const Kvr32f* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, KvrRoundMode roundMode);
KVR_API KvrStatus kvriConvert_32f8u_C3R(const Kvr32f* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, KvrRoundMode roundMode);
KVR_API KvrStatus kvriConvert_32f8u_AC4R(const Kvr32f* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, KvrRoundMode roundMode);
KVR_API KvrStatus kvriConvert_32f8u_C4R(const Kvr32f* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, KvrRoundMode roundMode);
KVR_API KvrStatus kvriConvert_32f16s_C1R(const Kvr32f* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, KvrRoundMode roundMode);
KVR_API KvrStatus kvriConvert_32f16s_C3R(const Kvr32f* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, KvrRoundMode roundMode);
KVR_API KvrStatus kvriConvert_32f16s_AC4R(const Kvr32f* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, KvrRoundMode roundMode);
KVR_API KvrStatus kvriConvert_32f16s_C4R(const Kvr32f* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, KvrRoundMode roundMode);

/* Full-range scaling: the whole range of the source type onto that of the destination.
   8u to 16u x*257, to 16s x*257-32768, to 32s x*0x01010101+2^31 (mod 2^32), exact.
   8u to 32f: x*s + vMin, s = (vMax-vMin) times the single-precision 1/255 (so [0, 255] maps
   255 to 255.000015), stored under the caller's rounding; -13 when vMax-vMin is not above 0
   (tested first; a NaN bound passes and gives NaN).
   16u, 16s, 32s to 8u: hint 2 (kvrHintAccurate) rounds to nearest on the x87 unit x*s (16u),
   x*s + 127.50194549560547 (16s) with s the single-precision 1/257, or x*255/(2^32-1) +
   2^31*255/(2^32-1) (32s, both doubles); any other hint takes the integer fast path
   floor((v - floor(v / 2^8)) / 2^8) + 128 for v = x - 32768 (16u) or x (16s), and with 2^24 in
   place of the second 2^8 for v = x (32s); the two differ by one for some inputs (128 of the
   65536 16-bit ones).
   32f to 8u: x above vMax gives 255, below vMin or NaN 0, else x*s + o rounded to nearest and
   clamped to 0..255, with s = 255/(vMax-vMin) and o = -vMin*255/(vMax-vMin) each rounded to
   single (a narrow interval far from 0 lands off: vMin 1000008, vMax 1000009 map vMax to 247);
   -13 (tested first) when vMax-vMin, rounded to single, is not above 0 or NaN.
   AC4 leaves the destination alpha alone. Statuses: -13 where stated, -8 null pointer, -6
   width or height below 1, -14 step below 1, else 0; the caller's x87 word is unchanged. */
KVR_API KvrStatus kvriScale_8u16u_C1R(const Kvr8u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriScale_8u16u_C3R(const Kvr8u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriScale_8u16u_AC4R(const Kvr8u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriScale_8u16u_C4R(const Kvr8u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriScale_8u16s_C1R(const Kvr8u* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriScale_8u16s_C3R(const Kvr8u* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriScale_8u16s_AC4R(const Kvr8u* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriScale_8u16s_C4R(const Kvr8u* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriScale_8u32s_C1R(const Kvr8u* pSrc, int srcStep, Kvr32s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriScale_8u32s_C3R(const Kvr8u* pSrc, int srcStep, Kvr32s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriScale_8u32s_AC4R(const Kvr8u* pSrc, int srcStep, Kvr32s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriScale_8u32s_C4R(const Kvr8u* pSrc, int srcStep, Kvr32s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriScale_8u32f_C1R(const Kvr8u* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, Kvr32f vMin, Kvr32f vMax);
KVR_API KvrStatus kvriScale_8u32f_C3R(const Kvr8u* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, Kvr32f vMin, Kvr32f vMax);
KVR_API KvrStatus kvriScale_8u32f_AC4R(const Kvr8u* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, Kvr32f vMin, Kvr32f vMax);
KVR_API KvrStatus kvriScale_8u32f_C4R(const Kvr8u* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, Kvr32f vMin, Kvr32f vMax);
KVR_API KvrStatus kvriScale_16u8u_C1R(const Kvr16u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, KvrHint hint);
KVR_API KvrStatus kvriScale_16u8u_C3R(const Kvr16u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, KvrHint hint);
KVR_API KvrStatus kvriScale_16u8u_AC4R(const Kvr16u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, KvrHint hint);
KVR_API KvrStatus kvriScale_16u8u_C4R(const Kvr16u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, KvrHint hint);
KVR_API KvrStatus kvriScale_16s8u_C1R(const Kvr16s* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, KvrHint hint);
KVR_API KvrStatus kvriScale_16s8u_C3R(const Kvr16s* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, KvrHint hint);
KVR_API KvrStatus kvriScale_16s8u_AC4R(const Kvr16s* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, KvrHint hint);
KVR_API KvrStatus kvriScale_16s8u_C4R(const Kvr16s* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, KvrHint hint);
KVR_API KvrStatus kvriScale_32s8u_C1R(const Kvr32s* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, KvrHint hint);
KVR_API KvrStatus kvriScale_32s8u_C3R(const Kvr32s* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, KvrHint hint);
KVR_API KvrStatus kvriScale_32s8u_AC4R(const Kvr32s* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, KvrHint hint);
KVR_API KvrStatus kvriScale_32s8u_C4R(const Kvr32s* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, KvrHint hint);
KVR_API KvrStatus kvriScale_32f8u_C1R(const Kvr32f* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, Kvr32f vMin, Kvr32f vMax);
KVR_API KvrStatus kvriScale_32f8u_C3R(const Kvr32f* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, Kvr32f vMin, Kvr32f vMax);
KVR_API KvrStatus kvriScale_32f8u_AC4R(const Kvr32f* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, Kvr32f vMin, Kvr32f vMax);
KVR_API KvrStatus kvriScale_32f8u_C4R(const Kvr32f* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, Kvr32f vMin, Kvr32f vMax);

#ifdef __cplusplus
}
#endif

#endif /* KVRI_CONVERT_H */
