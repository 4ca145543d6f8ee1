/* kvri_filters_fixed.h: fixed 3x3 and 5x5 filters (Prewitt, Sobel, Roberts, Sharpen, Laplace,
   Gauss, Hipass, Lowpass). */
#ifndef KVRI_FILTERS_FIXED_H
#define KVRI_FILTERS_FIXED_H

#include "kvr_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Every filter correlates the source with a fixed mask centred on the destination pixel (not
   mirrored) and has no border handling: the caller supplies one pixel and one row (3x3 masks) or
   two (5x5 masks) around the source ROI; the destination is exactly the ROI and must not overlap
   the source. 8u and 16s results are the exact filter value, rounded where the filter divides
   (by 8 and 16 half to even, by 9, 25 and 571 to nearest) and saturated to 0..255 or
   -32768..32767. 32f results are summed in x87 extended precision under the caller's precision
   and rounding control and rounded to single precision when stored (once into a row of partial
   results, once into the destination); the one- and three-channel Prewitt, Sobel and 3x3
   Laplace and Hipass forms use the steps as given, every other 32f form rounds them down to a
   multiple of 4 bytes (Roberts for the row above only). AC4 never writes the
   destination alpha, and the source alpha never changes a result (the 8u and 16s forms read it).
   Returns -8 for a null pointer, -6 for a width or height below 1, -14 for a step below 1, then
   (forms with a mask) -33 for a mask other than kvrMask3x3 (33) and kvrMask5x5 (55), -9 when the
   work memory cannot be allocated (nothing is written), else 0. */

/* PrewittVert: left column minus right column of the 3x3 neighbourhood (weights 1 0 -1 in every
   row). Reads one pixel outside the ROI on every side. Returns -8, -6, -14, -9 or 0. */
KVR_API KvrStatus kvriFilterPrewittVert_8u_C1R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriFilterPrewittVert_8u_C3R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriFilterPrewittVert_8u_AC4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriFilterPrewittVert_16s_C1R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriFilterPrewittVert_16s_C3R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriFilterPrewittVert_16s_AC4R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriFilterPrewittVert_32f_C1R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriFilterPrewittVert_32f_C3R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriFilterPrewittVert_32f_AC4R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize);

/* SobelVert: left minus right with rows weighted 1 2 1 (1 0 -1 / 2 0 -2 / 1 0 -1). Reads one pixel
   outside the ROI on every side. Returns -8, -6, -14, -9 or 0. */
KVR_API KvrStatus kvriFilterSobelVert_8u_C1R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriFilterSobelVert_8u_C3R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriFilterSobelVert_8u_AC4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriFilterSobelVert_16s_C1R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriFilterSobelVert_16s_C3R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriFilterSobelVert_16s_AC4R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriFilterSobelVert_32f_C1R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriFilterSobelVert_32f_C3R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriFilterSobelVert_32f_AC4R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize);

/* PrewittHoriz: row below minus row above of the 3x3 neighbourhood (-1 -1 -1 / 0 0 0 / 1 1 1).
   Reads one pixel outside the ROI on every side. Returns -8, -6, -14, -9 or 0. */
KVR_API KvrStatus kvriFilterPrewittHoriz_8u_C1R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriFilterPrewittHoriz_8u_C3R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriFilterPrewittHoriz_8u_AC4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriFilterPrewittHoriz_16s_C1R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriFilterPrewittHoriz_16s_C3R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriFilterPrewittHoriz_16s_AC4R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriFilterPrewittHoriz_32f_C1R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriFilterPrewittHoriz_32f_C3R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriFilterPrewittHoriz_32f_AC4R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize);

/* SobelHoriz: row below minus row above with columns weighted 1 2 1 (-1 -2 -1 / 0 0 0 / 1 2 1).
   Reads one pixel outside the ROI on every side. Returns -8, -6, -14, -9 or 0. */
KVR_API KvrStatus kvriFilterSobelHoriz_8u_C1R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriFilterSobelHoriz_8u_C3R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriFilterSobelHoriz_8u_AC4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriFilterSobelHoriz_16s_C1R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriFilterSobelHoriz_16s_C3R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriFilterSobelHoriz_16s_AC4R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriFilterSobelHoriz_32f_C1R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriFilterSobelHoriz_32f_C3R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriFilterSobelHoriz_32f_AC4R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize);

/* RobertsUp: src(x, y) - src(x + 1, y - 1): reads outside the ROI (the row above it and one column
   to its right); 8u negative differences are 0, 16s ones saturate. Returns -8, -6, -14 or 0. */
KVR_API KvrStatus kvriFilterRobertsUp_8u_C1R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriFilterRobertsUp_8u_C3R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriFilterRobertsUp_8u_AC4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriFilterRobertsUp_16s_C1R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriFilterRobertsUp_16s_C3R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriFilterRobertsUp_16s_AC4R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriFilterRobertsUp_32f_C1R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriFilterRobertsUp_32f_C3R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriFilterRobertsUp_32f_AC4R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize);

/* RobertsDown: src(x, y) - src(x - 1, y - 1): reads outside the ROI (the row above it and one
   column to its left). The pointer to the row above moves back by srcStep rounded down to whole
   elements. Returns -8, -6, -14 or 0. */
KVR_API KvrStatus kvriFilterRobertsDown_8u_C1R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriFilterRobertsDown_8u_C3R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriFilterRobertsDown_8u_AC4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriFilterRobertsDown_16s_C1R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriFilterRobertsDown_16s_C3R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriFilterRobertsDown_16s_AC4R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriFilterRobertsDown_32f_C1R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriFilterRobertsDown_32f_C3R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriFilterRobertsDown_32f_AC4R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize);

/* Sharpen: (17 centre - sum of the 3x3 neighbourhood) / 8: the centre plus an eighth of the
   Laplace response. Reads one pixel outside the ROI on every side. Returns -8, -6, -14, -9 or 0. */
KVR_API KvrStatus kvriFilterSharpen_8u_C1R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriFilterSharpen_8u_C3R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriFilterSharpen_8u_AC4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriFilterSharpen_16s_C1R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriFilterSharpen_16s_C3R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriFilterSharpen_16s_AC4R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriFilterSharpen_32f_C1R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriFilterSharpen_32f_C3R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriFilterSharpen_32f_AC4R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize);

/* Laplace: mask 33: 8 centre minus the 8 neighbours; mask 55: the 5x5 mask -1 -3 -4 -3 -1 / -3 0 6
   0 -3 / -4 6 20 6 -4 / -3 0 6 0 -3 / -1 -3 -4 -3 -1. Reads one (33) or two (55) pixels outside
   the ROI on every side. Returns -8, -6, -14, -33, -9 or 0. */
KVR_API KvrStatus kvriFilterLaplace_8u_C1R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, KvrMaskSize mask);
KVR_API KvrStatus kvriFilterLaplace_8u_C3R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, KvrMaskSize mask);
KVR_API KvrStatus kvriFilterLaplace_8u_AC4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, KvrMaskSize mask);
KVR_API KvrStatus kvriFilterLaplace_16s_C1R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, KvrMaskSize mask);
KVR_API KvrStatus kvriFilterLaplace_16s_C3R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, KvrMaskSize mask);
KVR_API KvrStatus kvriFilterLaplace_16s_AC4R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, KvrMaskSize mask);
KVR_API KvrStatus kvriFilterLaplace_32f_C1R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, KvrMaskSize mask);
KVR_API KvrStatus kvriFilterLaplace_32f_C3R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, KvrMaskSize mask);
KVR_API KvrStatus kvriFilterLaplace_32f_AC4R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, KvrMaskSize mask);

/* Gauss: mask 33: 1 2 1 / 2 4 2 / 1 2 1 over 16; mask 55: 2 7 12 7 2 / 7 31 52 31 7 / 12 52 127 52
   12 / 7 31 52 31 7 / 2 7 12 7 2 over 571. Reads one (33) or two (55) pixels outside the ROI on
   every side. Returns -8, -6, -14, -33, -9 or 0. */
KVR_API KvrStatus kvriFilterGauss_8u_C1R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, KvrMaskSize mask);
KVR_API KvrStatus kvriFilterGauss_8u_C3R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, KvrMaskSize mask);
KVR_API KvrStatus kvriFilterGauss_8u_AC4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, KvrMaskSize mask);
KVR_API KvrStatus kvriFilterGauss_16s_C1R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, KvrMaskSize mask);
KVR_API KvrStatus kvriFilterGauss_16s_C3R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, KvrMaskSize mask);
KVR_API KvrStatus kvriFilterGauss_16s_AC4R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, KvrMaskSize mask);
KVR_API KvrStatus kvriFilterGauss_32f_C1R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, KvrMaskSize mask);
KVR_API KvrStatus kvriFilterGauss_32f_C3R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, KvrMaskSize mask);
KVR_API KvrStatus kvriFilterGauss_32f_AC4R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, KvrMaskSize mask);

/* Hipass: mask 33: the Laplace 3x3 result; mask 55: 24 centre minus the 24 neighbours. Reads one
   (33) or two (55) pixels outside the ROI on every side. Returns -8, -6, -14, -33, -9 or 0. */
KVR_API KvrStatus kvriFilterHipass_8u_C1R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, KvrMaskSize mask);
KVR_API KvrStatus kvriFilterHipass_8u_C3R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, KvrMaskSize mask);
KVR_API KvrStatus kvriFilterHipass_8u_AC4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, KvrMaskSize mask);
KVR_API KvrStatus kvriFilterHipass_16s_C1R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, KvrMaskSize mask);
KVR_API KvrStatus kvriFilterHipass_16s_C3R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, KvrMaskSize mask);
KVR_API KvrStatus kvriFilterHipass_16s_AC4R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, KvrMaskSize mask);
KVR_API KvrStatus kvriFilterHipass_32f_C1R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, KvrMaskSize mask);
KVR_API KvrStatus kvriFilterHipass_32f_C3R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, KvrMaskSize mask);
KVR_API KvrStatus kvriFilterHipass_32f_AC4R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, KvrMaskSize mask);

/* Lowpass: the mean of the 3x3 (mask 33) or 5x5 (mask 55) neighbourhood. Reads one (33) or two
   (55) pixels outside the ROI on every side. Returns -8, -6, -14, -33, -9 or 0. */
KVR_API KvrStatus kvriFilterLowpass_8u_C1R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, KvrMaskSize mask);
KVR_API KvrStatus kvriFilterLowpass_8u_C3R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, KvrMaskSize mask);
KVR_API KvrStatus kvriFilterLowpass_8u_AC4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, KvrMaskSize mask);
KVR_API KvrStatus kvriFilterLowpass_16s_C1R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, KvrMaskSize mask);
KVR_API KvrStatus kvriFilterLowpass_16s_C3R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, KvrMaskSize mask);
KVR_API KvrStatus kvriFilterLowpass_16s_AC4R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, KvrMaskSize mask);
KVR_API KvrStatus kvriFilterLowpass_32f_C1R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, KvrMaskSize mask);
KVR_API KvrStatus kvriFilterLowpass_32f_C3R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, KvrMaskSize mask);
KVR_API KvrStatus kvriFilterLowpass_32f_AC4R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, KvrMaskSize mask);

#ifdef __cplusplus
}
#endif

#endif /* KVRI_FILTERS_FIXED_H */
