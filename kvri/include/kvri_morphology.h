/* kvri_morphology.h: erosion and dilation (3x3 and with a mask) and the minimum and maximum
   filters of images.

   No border handling: each function reads the source pixels its window covers around the ROI
   (given below), which the caller provides; the destination is exactly the ROI. AC4 forms
   never let the source alpha change a result and never write the destination alpha. The
   source and the destination must not overlap. Nothing is written on failure. */
#ifndef KVRI_MORPHOLOGY_H
#define KVRI_MORPHOLOGY_H

#include "kvr_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* 3x3 erosion (minimum) and dilation (maximum) of each channel over the block centred on every
   pixel; one pixel and one row around the ROI are read. 8u compares unsigned; 32f compares as
   floats pairwise: a column folds top, middle, bottom, a pixel the columns in a fixed rotation
   (column c of the image in slot c mod 3, slots 0, 1, 2), erosion keeping the earlier of a pair
   only when it is less, dilation the later when the earlier is less or equal; so which of -0
   and +0 results, and whether a NaN does, follows that order; a signalling NaN comes out quiet.
   The I forms work in place through two buffered rows.
   Statuses (steps before sizes): -8 null pointer, -14 step below 1, -6 width or height below 1,
   -37 a source step (the in-place step) shorter than width + 2 pixels or a destination step
   shorter than width pixels, -9 (I forms) no memory for the two rows; else 0. */
KVR_API KvrStatus kvriErode3x3_8u_C1R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriErode3x3_8u_C3R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriErode3x3_8u_AC4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriErode3x3_32f_C1R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriErode3x3_32f_C3R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriErode3x3_32f_AC4R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriDilate3x3_8u_C1R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriDilate3x3_8u_C3R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriDilate3x3_8u_AC4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriDilate3x3_32f_C1R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriDilate3x3_32f_C3R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriDilate3x3_32f_AC4R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriErode3x3_8u_C1IR(Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriErode3x3_8u_C3IR(Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriErode3x3_8u_AC4IR(Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriErode3x3_32f_C1IR(Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriErode3x3_32f_C3IR(Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriErode3x3_32f_AC4IR(Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriDilate3x3_8u_C1IR(Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriDilate3x3_8u_C3IR(Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriDilate3x3_8u_AC4IR(Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriDilate3x3_32f_C1IR(Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriDilate3x3_32f_C3IR(Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriDilate3x3_32f_AC4IR(Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize);

/* Maximum and minimum filters: each channel's extreme over the maskSize window whose pixel
   (anchor.x, anchor.y) lies on the destination pixel, so source columns -anchor.x to
   width - 1 - anchor.x + maskSize.width - 1 and the matching rows are read. 8u unsigned, 16s
   signed; 32f compares as floats, each run of a row from its first pixel left to right, then
   down the rows in a fixed rotation (the window row whose index from the top of the source is a
   multiple of maskSize.height first): Max takes a value only when it is greater (a NaN met later
   is passed over), Min keeps its value only when the next one is greater or equal (a NaN met
   later replaces it); equal values, -0 and +0 included, keep the first; a signalling NaN comes out
   quiet. 16s steps act as the even step below them, 32f steps as the multiple of 4 below them.
   A 1x1 mask copies (steps as given).
   Statuses: -8 null pointer, -6 width or height below 1, -14 step below 1, -33 mask width or
   height below 1, -34 anchor outside the mask, -9 no memory for the row extremes (also when
   their count exceeds 2^31 - 1 elements); else 0. */
KVR_API KvrStatus kvriFilterMax_8u_C1R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, KvriSize maskSize, KvriPoint anchor);
KVR_API KvrStatus kvriFilterMax_8u_C3R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, KvriSize maskSize, KvriPoint anchor);
KVR_API KvrStatus kvriFilterMax_8u_AC4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, KvriSize maskSize, KvriPoint anchor);
KVR_API KvrStatus kvriFilterMax_16s_C1R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, KvriSize maskSize, KvriPoint anchor);
KVR_API KvrStatus kvriFilterMax_16s_C3R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, KvriSize maskSize, KvriPoint anchor);
KVR_API KvrStatus kvriFilterMax_16s_AC4R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, KvriSize maskSize, KvriPoint anchor);
KVR_API KvrStatus kvriFilterMax_32f_C1R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, KvriSize maskSize, KvriPoint anchor);
KVR_API KvrStatus kvriFilterMax_32f_C3R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, KvriSize maskSize, KvriPoint anchor);
KVR_API KvrStatus kvriFilterMax_32f_AC4R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, KvriSize maskSize, KvriPoint anchor);
KVR_API KvrStatus kvriFilterMin_8u_C1R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, KvriSize maskSize, KvriPoint anchor);
KVR_API KvrStatus kvriFilterMin_8u_C3R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, KvriSize maskSize, KvriPoint anchor);
KVR_API KvrStatus kvriFilterMin_8u_AC4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, KvriSize maskSize, KvriPoint anchor);
KVR_API KvrStatus kvriFilterMin_16s_C1R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, KvriSize maskSize, KvriPoint anchor);
KVR_API KvrStatus kvriFilterMin_16s_C3R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, KvriSize maskSize, KvriPoint anchor);
KVR_API KvrStatus kvriFilterMin_16s_AC4R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, KvriSize maskSize, KvriPoint anchor);
KVR_API KvrStatus kvriFilterMin_32f_C1R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, KvriSize maskSize, KvriPoint anchor);
KVR_API KvrStatus kvriFilterMin_32f_C3R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, KvriSize maskSize, KvriPoint anchor);
KVR_API KvrStatus kvriFilterMin_32f_AC4R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, KvriSize maskSize, KvriPoint anchor);

/* Erosion (minimum) and dilation (maximum) with a mask: maskSize.width x maskSize.height bytes,
   row-major, a non-zero byte making its element a member; element (i, j) lies on the source
   pixel (x - anchor.x + j, y - anchor.y + i) for destination pixel (x, y) (not mirrored), so
   source columns -anchor.x to width - 1 - anchor.x + maskSize.width - 1 and the matching rows
   are read. 8u compares unsigned; 32f orders by IEEE totalOrder (-NaN < -inf < ... < -0 < +0
   < ... < +inf < +NaN) and writes a member's bits exactly, starting from the largest finite
   float (erosion) or the lowest (dilation): an erosion whose members are all +inf or positive
   NaNs gives 3.4028235e38, a dilation whose members are all -inf or negative NaNs
   -3.4028235e38. The I forms work in place through anchor.y + 1 buffered rows.
   Statuses (steps before sizes): -8 null pointer (pMask included), -14 step below 1, -6 width
   or height below 1, -33 mask width or height below 1, -59 no non-zero mask byte, -34 anchor
   outside the mask, -37 a source step (the in-place step) shorter than
   width + maskSize.width - 1 pixels or a destination step shorter than width pixels, -9 no
   memory for the buffered rows or for the expanded mask (more than 64 elements); else 0. */
KVR_API KvrStatus kvriErode_8u_C1R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, const Kvr8u* pMask, KvriSize maskSize, KvriPoint anchor);
KVR_API KvrStatus kvriErode_8u_C3R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, const Kvr8u* pMask, KvriSize maskSize, KvriPoint anchor);
KVR_API KvrStatus kvriErode_8u_AC4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, const Kvr8u* pMask, KvriSize maskSize, KvriPoint anchor);
KVR_API KvrStatus kvriErode_32f_C1R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, const Kvr8u* pMask, KvriSize maskSize, KvriPoint anchor);
KVR_API KvrStatus kvriErode_32f_C3R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, const Kvr8u* pMask, KvriSize maskSize, KvriPoint anchor);
KVR_API KvrStatus kvriErode_32f_AC4R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, const Kvr8u* pMask, KvriSize maskSize, KvriPoint anchor);
KVR_API KvrStatus kvriDilate_8u_C1R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, const Kvr8u* pMask, KvriSize maskSize, KvriPoint anchor);
KVR_API KvrStatus kvriDilate_8u_C3R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, const Kvr8u* pMask, KvriSize maskSize, KvriPoint anchor);
KVR_API KvrStatus kvriDilate_8u_AC4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, const Kvr8u* pMask, KvriSize maskSize, KvriPoint anchor);
KVR_API KvrStatus kvriDilate_32f_C1R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, const Kvr8u* pMask, KvriSize maskSize, KvriPoint anchor);
KVR_API KvrStatus kvriDilate_32f_C3R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, const Kvr8u* pMask, KvriSize maskSize, KvriPoint anchor);
KVR_API KvrStatus kvriDilate_32f_AC4R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, const Kvr8u* pMask, KvriSize maskSize, KvriPoint anchor);
KVR_API KvrStatus kvriErode_8u_C1IR(Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize, const Kvr8u* pMask, KvriSize maskSize, KvriPoint anchor);
KVR_API KvrStatus kvriErode_8u_C3IR(Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize, const Kvr8u* pMask, KvriSize maskSize, KvriPoint anchor);
KVR_API KvrStatus kvriErode_8u_AC4IR(Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize, const Kvr8u* pMask, KvriSize maskSize, KvriPoint anchor);
KVR_API KvrStatus kvriErode_32f_C1IR(Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize, const Kvr8u* pMask, KvriSize maskSize, KvriPoint anchor);
KVR_API KvrStatus kvriErode_32f_C3IR(Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize, const Kvr8u* pMask, KvriSize maskSize, KvriPoint anchor);
KVR_API KvrStatus kvriErode_32f_AC4IR(Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize, const Kvr8u* pMask, KvriSize maskSize, KvriPoint anchor);
KVR_API KvrStatus kvriDilate_8u_C1IR(Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize, const Kvr8u* pMask, KvriSize maskSize, KvriPoint anchor);
KVR_API KvrStatus kvriDilate_8u_C3IR(Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize, const Kvr8u* pMask, KvriSize maskSize, KvriPoint anchor);
KVR_API KvrStatus kvriDilate_8u_AC4IR(Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize, const Kvr8u* pMask, KvriSize maskSize, KvriPoint anchor);
KVR_API KvrStatus kvriDilate_32f_C1IR(Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize, const Kvr8u* pMask, KvriSize maskSize, KvriPoint anchor);
KVR_API KvrStatus kvriDilate_32f_C3IR(Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize, const Kvr8u* pMask, KvriSize maskSize, KvriPoint anchor);
KVR_API KvrStatus kvriDilate_32f_AC4IR(Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize, const Kvr8u* pMask, KvriSize maskSize, KvriPoint anchor);

#ifdef __cplusplus
}
#endif

#endif /* KVRI_MORPHOLOGY_H */
