/* kvri_median_colour.h: the colour (vector) median filter of images.

   Each destination pixel takes the colour samples, bit for bit, of the pixel of its 3x3 (mask
   kvrMask3x3) or 5x5 (kvrMask5x5) source window whose sum of L1 colour distances
   (|p0 - q0| + |p1 - q1| + |p2 - q2|) to the other window pixels is least; among equal sums the
   first in row-major order wins. One (3x3) or two (5x5) pixels and rows around the ROI are
   read, which the caller provides; AC4 alpha is neither read nor written. 8u and 16s sums are
   exact; 32f distances are formed on the x87 unit in extended precision and every stored sum is
   rounded to single under the caller's control word; a 3x3 window of NaN scores yields its
   position 7 (bottom middle), a 5x5 one its position 24; a value that has left the window never
   decides the choice. Steps are in bytes (any value from 1). The source and the destination
   must not overlap.
   Statuses: -8 null pointer, -6 width or height below 1, -14 step below 1, -33 a mask other than
   kvrMask3x3 and kvrMask5x5; else 0. Nothing is written on failure. */
#ifndef KVRI_MEDIAN_COLOUR_H
#define KVRI_MEDIAN_COLOUR_H

#include "kvr_types.h"

#ifdef __cplusplus
extern "C" {
#endif

KVR_API KvrStatus kvriFilterMedianColor_8u_C3R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, KvrMaskSize mask);
KVR_API KvrStatus kvriFilterMedianColor_8u_AC4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, KvrMaskSize mask);
KVR_API KvrStatus kvriFilterMedianColor_16s_C3R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, KvrMaskSize mask);
KVR_API KvrStatus kvriFilterMedianColor_16s_AC4R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, KvrMaskSize mask);
KVR_API KvrStatus kvriFilterMedianColor_32f_C3R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, KvrMaskSize mask);
KVR_API KvrStatus kvriFilterMedianColor_32f_AC4R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, KvrMaskSize mask);

#ifdef __cplusplus
}
#endif

#endif /* KVRI_MEDIAN_COLOUR_H */
