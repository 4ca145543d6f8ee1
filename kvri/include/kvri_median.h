/* kvri_median.h: median filters of 8u and 16s images with fixed masks (horizontal, vertical,
   cross) and with a general odd mask and anchor (square 3x3 and 5x5 among them). */
#ifndef KVRI_MEDIAN_H
#define KVRI_MEDIAN_H

#include "kvr_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Every median writes, per channel, the middle value of the source samples its window covers
   (16s in signed order); AC4 filters channels 0 to 2 and leaves the destination alpha as it was.
   There is no border handling: the caller provides the source pixels the windows reach around
   the ROI. Steps are in bytes for both types and are not compared with the width; source and
   destination must not overlap. Statuses, in this order: -8 null pointer, -6 width or height
   below 1, -14 step below 1, -33 mask refused, -34 anchor outside the mask, -9 no memory; else 0.
   Nothing is written on failure. */

/* Horizontal: the pixel and its 1 (kvrMask3x1) or 2 (kvrMask5x1) neighbours on each side in
   its row; other codes -33. Reads only the ROI rows. */
KVR_API KvrStatus kvriFilterMedianHoriz_8u_C1R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, KvrMaskSize mask);
KVR_API KvrStatus kvriFilterMedianHoriz_8u_C3R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, KvrMaskSize mask);
KVR_API KvrStatus kvriFilterMedianHoriz_8u_AC4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, KvrMaskSize mask);
KVR_API KvrStatus kvriFilterMedianHoriz_16s_C1R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, KvrMaskSize mask);
KVR_API KvrStatus kvriFilterMedianHoriz_16s_C3R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, KvrMaskSize mask);
KVR_API KvrStatus kvriFilterMedianHoriz_16s_AC4R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, KvrMaskSize mask);

/* Vertical: the pixel and its 1 (kvrMask1x3) or 2 (kvrMask1x5) neighbours above and below;
   other codes -33. Reads only the ROI columns. */
KVR_API KvrStatus kvriFilterMedianVert_8u_C1R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, KvrMaskSize mask);
KVR_API KvrStatus kvriFilterMedianVert_8u_C3R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, KvrMaskSize mask);
KVR_API KvrStatus kvriFilterMedianVert_8u_AC4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, KvrMaskSize mask);
KVR_API KvrStatus kvriFilterMedianVert_16s_C1R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, KvrMaskSize mask);
KVR_API KvrStatus kvriFilterMedianVert_16s_C3R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, KvrMaskSize mask);
KVR_API KvrStatus kvriFilterMedianVert_16s_AC4R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, KvrMaskSize mask);

/* Cross: the pixel's row and column through it, 1 (kvrMask3x3: 5 values) or 2 (kvrMask5x5:
   9 values) pixels each way; other codes -33. The corners of the square are not read. */
KVR_API KvrStatus kvriFilterMedianCross_8u_C1R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, KvrMaskSize mask);
KVR_API KvrStatus kvriFilterMedianCross_8u_C3R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, KvrMaskSize mask);
KVR_API KvrStatus kvriFilterMedianCross_8u_AC4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, KvrMaskSize mask);
KVR_API KvrStatus kvriFilterMedianCross_16s_C1R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, KvrMaskSize mask);
KVR_API KvrStatus kvriFilterMedianCross_16s_C3R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, KvrMaskSize mask);
KVR_API KvrStatus kvriFilterMedianCross_16s_AC4R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, KvrMaskSize mask);

/* General: the maskSize.width x maskSize.height block of pixels whose anchor pixel is the one
   filtered (pixel (x - anchor.x + i, y - anchor.y + j) for destination pixel (x, y)); the middle
   value is the one of rank (N >> 1) + 1 of its N samples. -33 unless both mask sides are odd
   and positive, -34 unless 0 <= anchor.x < width and 0 <= anchor.y < height; -9 when a mask
   without a fixed kernel needs a buffer that cannot be allocated. */
KVR_API KvrStatus kvriFilterMedian_8u_C1R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, KvriSize maskSize, KvriPoint anchor);
KVR_API KvrStatus kvriFilterMedian_8u_C3R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, KvriSize maskSize, KvriPoint anchor);
KVR_API KvrStatus kvriFilterMedian_8u_AC4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, KvriSize maskSize, KvriPoint anchor);
KVR_API KvrStatus kvriFilterMedian_16s_C1R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, KvriSize maskSize, KvriPoint anchor);
KVR_API KvrStatus kvriFilterMedian_16s_C3R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, KvriSize maskSize, KvriPoint anchor);
KVR_API KvrStatus kvriFilterMedian_16s_AC4R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, KvriSize maskSize, KvriPoint anchor);

#ifdef __cplusplus
}
#endif

#endif /* KVRI_MEDIAN_H */
