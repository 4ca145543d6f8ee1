/* kvri_reduce.h: bit-depth reduction with ordered or error-diffusion dithering. */
#ifndef KVRI_REDUCE_H
#define KVRI_REDUCE_H

#include "kvr_types.h"

#ifdef __cplusplus
extern "C" {
#endif

#ifndef KVR_DITHER_TYPE_DEFINED
#define KVR_DITHER_TYPE_DEFINED
/* The dithering of a bit-depth reduction. */
typedef int KvrDitherType;
enum {
  kvrDitherNone = 0,
  kvrDitherFloydSteinberg = 1,
  kvrDitherJarvisJudiceNinke = 2,
  kvrDitherStucki = 3,
  kvrDitherBayer = 4
};
#endif

/* The ROI reduced to `levels` equally spaced levels of the destination range (the source range
   0..255, 0..65535, -32768..32767 or 0.0..1.0 onto the destination's), dithered by ditherType:
   4 a 4x4 Bayer matrix anchored at the ROI origin, 1 Floyd-Steinberg, 2 Jarvis-Judice-Ninke,
   3 Stucki error diffusion. Level k is L = k times the single-precision step FS / (levels - 1)
   on the source scale (FS 255, 65535 or 1.0; 16s samples as x + 32768), stored as t(L) (16
   bits), t(L) / 256 floored (16 bits to 8u) or t(255 L), t(65535 L) (32f), less 32768 for 16s,
   t(x) being the tolerant floor, the nearest integer to x - 0.49999; 8u to 8u is floor(k S / 256) with S = floor(65280 / (levels - 1)), its top
   level 255 (levels 5: 0 63 127 191 255). Noise 1..100 perturbs the thresholds by that many
   percent (seeded tables: equal calls give equal results, except the 16s8u Bayer form, which
   draws 2048 values from the C library's rand). ditherType 0 only copies or converts the type
   (noise and levels ignored). Computes on the x87 unit under the caller's rounding. AC4 leaves
   the destination alpha alone. 16- and 32-bit images under dithering advance by the step
   rounded down to whole samples. Returns -8 null pointer, -6 width or height below 1, -14 step
   below 1, then (ditherType not 0) -55 noise outside 0..100, -54 levels outside 2..256
   (2..65536 for 16u and 16s), -9999 an unknown ditherType, -9 out of memory (nothing written),
   else 0. */
KVR_API KvrStatus kvriReduceBits_8u_C1R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, int noise, KvrDitherType ditherType, int levels);
KVR_API KvrStatus kvriReduceBits_8u_C3R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, int noise, KvrDitherType ditherType, int levels);
KVR_API KvrStatus kvriReduceBits_8u_AC4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, int noise, KvrDitherType ditherType, int levels);
KVR_API KvrStatus kvriReduceBits_16u8u_C1R(const Kvr16u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, int noise, KvrDitherType ditherType, int levels);
KVR_API KvrStatus kvriReduceBits_16u8u_C3R(const Kvr16u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, int noise, KvrDitherType ditherType, int levels);
KVR_API KvrStatus kvriReduceBits_16u8u_AC4R(const Kvr16u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, int noise, KvrDitherType ditherType, int levels);
KVR_API KvrStatus kvriReduceBits_16s8u_C1R(const Kvr16s* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, int noise, KvrDitherType ditherType, int levels);
KVR_API KvrStatus kvriReduceBits_16s8u_C3R(const Kvr16s* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, int noise, KvrDitherType ditherType, int levels);
KVR_API KvrStatus kvriReduceBits_16s8u_AC4R(const Kvr16s* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, int noise, KvrDitherType ditherType, int levels);
KVR_API KvrStatus kvriReduceBits_16u_C1R(const Kvr16u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, KvriSize roiSize, int noise, KvrDitherType ditherType, int levels);
KVR_API KvrStatus kvriReduceBits_16u_C3R(const Kvr16u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, KvriSize roiSize, int noise, KvrDitherType ditherType, int levels);
KVR_API KvrStatus kvriReduceBits_16u_AC4R(const Kvr16u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, KvriSize roiSize, int noise, KvrDitherType ditherType, int levels);
KVR_API KvrStatus kvriReduceBits_16s_C1R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, int noise, KvrDitherType ditherType, int levels);
KVR_API KvrStatus kvriReduceBits_16s_C3R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, int noise, KvrDitherType ditherType, int levels);
KVR_API KvrStatus kvriReduceBits_16s_AC4R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, int noise, KvrDitherType ditherType, int levels);
KVR_API KvrStatus kvriReduceBits_32f8u_C1R(const Kvr32f* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, int noise, KvrDitherType ditherType, int levels);
KVR_API KvrStatus kvriReduceBits_32f8u_C3R(const Kvr32f* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, int noise, KvrDitherType ditherType, int levels);
KVR_API KvrStatus kvriReduceBits_32f8u_AC4R(const Kvr32f* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, int noise, KvrDitherType ditherType, int levels);
KVR_API KvrStatus kvriReduceBits_32f16u_C1R(const Kvr32f* pSrc, int srcStep, Kvr16u* pDst, int dstStep, KvriSize roiSize, int noise, KvrDitherType ditherType, int levels);
KVR_API KvrStatus kvriReduceBits_32f16u_C3R(const Kvr32f* pSrc, int srcStep, Kvr16u* pDst, int dstStep, KvriSize roiSize, int noise, KvrDitherType ditherType, int levels);
KVR_API KvrStatus kvriReduceBits_32f16u_AC4R(const Kvr32f* pSrc, int srcStep, Kvr16u* pDst, int dstStep, KvriSize roiSize, int noise, KvrDitherType ditherType, int levels);
KVR_API KvrStatus kvriReduceBits_32f16s_C1R(const Kvr32f* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, int noise, KvrDitherType ditherType, int levels);
KVR_API KvrStatus kvriReduceBits_32f16s_C3R(const Kvr32f* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, int noise, KvrDitherType ditherType, int levels);
KVR_API KvrStatus kvriReduceBits_32f16s_AC4R(const Kvr32f* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, int noise, KvrDitherType ditherType, int levels);

#ifdef __cplusplus
}
#endif

#endif /* KVRI_REDUCE_H */
