/* kvri_filters.h: linear filters of images: kernel filters (float and integer kernels), the box
   filter, full and valid convolution, normalised cross-correlation. */
#ifndef KVRI_FILTERS_H
#define KVRI_FILTERS_H

#include "kvr_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- filters with a float kernel ---------------------------------------------------------------
   Convolution of the ROI with a caller's Kvr32f kernel: kernel element (i, j) (row i, column j,
   stored row by row) weighs source pixel (x + anchor.x - j, y + anchor.y - i) of destination
   pixel (x, y); the anchor is not checked. No border handling: the call reads source columns
   -(kw - 1 - anchor.x) .. w - 1 + anchor.x and rows -(kh - 1 - anchor.y) .. h - 1 + anchor.y.
   Each output is one sum of products in x87 extended precision from +0.0, in window order
   (top-left first, the kernel from its last element back), under the caller's x87 precision
   and rounding control, which is not changed; then 8u: NaN or above 255 gives 255, below 0
   gives 0, else rounded under the caller's mode; 16s likewise to -32768..32767; 32f rounded
   once to single. 16s forms clear bit 0 of the steps, 32f forms bits 0-1. AC4 neither reads
   source alpha nor writes destination alpha. Statuses: -8 pSrc, pDst or pKernel null, -6 a
   ROI or kernel width or height below 1, -14 a step below 1; else 0. */
KVR_API KvrStatus kvriFilter32f_8u_C1R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, const Kvr32f* pKernel, KvriSize kernelSize, KvriPoint anchor);
KVR_API KvrStatus kvriFilter32f_8u_C3R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, const Kvr32f* pKernel, KvriSize kernelSize, KvriPoint anchor);
KVR_API KvrStatus kvriFilter32f_8u_AC4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, const Kvr32f* pKernel, KvriSize kernelSize, KvriPoint anchor);
KVR_API KvrStatus kvriFilter32f_8u_C4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, const Kvr32f* pKernel, KvriSize kernelSize, KvriPoint anchor);
KVR_API KvrStatus kvriFilter32f_16s_C1R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, const Kvr32f* pKernel, KvriSize kernelSize, KvriPoint anchor);
KVR_API KvrStatus kvriFilter32f_16s_C3R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, const Kvr32f* pKernel, KvriSize kernelSize, KvriPoint anchor);
KVR_API KvrStatus kvriFilter32f_16s_AC4R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, const Kvr32f* pKernel, KvriSize kernelSize, KvriPoint anchor);
KVR_API KvrStatus kvriFilter32f_16s_C4R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, const Kvr32f* pKernel, KvriSize kernelSize, KvriPoint anchor);
KVR_API KvrStatus kvriFilter_32f_C1R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, const Kvr32f* pKernel, KvriSize kernelSize, KvriPoint anchor);
KVR_API KvrStatus kvriFilter_32f_C3R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, const Kvr32f* pKernel, KvriSize kernelSize, KvriPoint anchor);
KVR_API KvrStatus kvriFilter_32f_AC4R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, const Kvr32f* pKernel, KvriSize kernelSize, KvriPoint anchor);
KVR_API KvrStatus kvriFilter_32f_C4R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, const Kvr32f* pKernel, KvriSize kernelSize, KvriPoint anchor);
/* Row and column forms: the one-row and one-column cases with a kernel length n and an int
   anchor a: dst(x, y) = sum over j of pKernel[j] * src(x + a - j, y) (row) or
   src(x, y + a - j) (column). Statuses as above (-6 for n below 1). */
KVR_API KvrStatus kvriFilterRow32f_8u_C1R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, const Kvr32f* pKernel, int kernelSize, int anchor);
KVR_API KvrStatus kvriFilterRow32f_8u_C3R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, const Kvr32f* pKernel, int kernelSize, int anchor);
KVR_API KvrStatus kvriFilterRow32f_8u_AC4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, const Kvr32f* pKernel, int kernelSize, int anchor);
KVR_API KvrStatus kvriFilterRow32f_8u_C4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, const Kvr32f* pKernel, int kernelSize, int anchor);
KVR_API KvrStatus kvriFilterRow32f_16s_C1R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, const Kvr32f* pKernel, int kernelSize, int anchor);
KVR_API KvrStatus kvriFilterRow32f_16s_C3R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, const Kvr32f* pKernel, int kernelSize, int anchor);
KVR_API KvrStatus kvriFilterRow32f_16s_AC4R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, const Kvr32f* pKernel, int kernelSize, int anchor);
KVR_API KvrStatus kvriFilterRow32f_16s_C4R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, const Kvr32f* pKernel, int kernelSize, int anchor);
KVR_API KvrStatus kvriFilterRow_32f_C1R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, const Kvr32f* pKernel, int kernelSize, int anchor);
KVR_API KvrStatus kvriFilterRow_32f_C3R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, const Kvr32f* pKernel, int kernelSize, int anchor);
KVR_API KvrStatus kvriFilterRow_32f_AC4R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, const Kvr32f* pKernel, int kernelSize, int anchor);
KVR_API KvrStatus kvriFilterRow_32f_C4R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, const Kvr32f* pKernel, int kernelSize, int anchor);
KVR_API KvrStatus kvriFilterColumn32f_8u_C1R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, const Kvr32f* pKernel, int kernelSize, int anchor);
KVR_API KvrStatus kvriFilterColumn32f_8u_C3R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, const Kvr32f* pKernel, int kernelSize, int anchor);
KVR_API KvrStatus kvriFilterColumn32f_8u_AC4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, const Kvr32f* pKernel, int kernelSize, int anchor);
KVR_API KvrStatus kvriFilterColumn32f_8u_C4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, const Kvr32f* pKernel, int kernelSize, int anchor);
KVR_API KvrStatus kvriFilterColumn32f_16s_C1R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, const Kvr32f* pKernel, int kernelSize, int anchor);
KVR_API KvrStatus kvriFilterColumn32f_16s_C3R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, const Kvr32f* pKernel, int kernelSize, int anchor);
KVR_API KvrStatus kvriFilterColumn32f_16s_AC4R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, const Kvr32f* pKernel, int kernelSize, int anchor);
KVR_API KvrStatus kvriFilterColumn32f_16s_C4R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, const Kvr32f* pKernel, int kernelSize, int anchor);
KVR_API KvrStatus kvriFilterColumn_32f_C1R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, const Kvr32f* pKernel, int kernelSize, int anchor);
KVR_API KvrStatus kvriFilterColumn_32f_C3R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, const Kvr32f* pKernel, int kernelSize, int anchor);
KVR_API KvrStatus kvriFilterColumn_32f_AC4R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, const Kvr32f* pKernel, int kernelSize, int anchor);
KVR_API KvrStatus kvriFilterColumn_32f_C4R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, const Kvr32f* pKernel, int kernelSize, int anchor);
/* ---- end of the filters with a float kernel --------------------------------------------------- */

/* ---- filters with an integer kernel and a divisor ---------------------------------------------
   The same windows with a Kvr32s kernel and a divisor (0 refused, negative values accepted).
   8u: the sum of products in 32-bit integers (it wraps), then divisor 1: as it is; 2^k: 0 for
   sums of 0 or less, else (sum + 1) >> k; any other: sum times the single-precision reciprocal,
   rounded under the caller's x87 mode; saturated to 0..255. Statuses: -8 pSrc, pDst or pKernel
   null, -6 a ROI or kernel size below 1, -51 divisor 0, -14 a step below 1; else 0.
   16s: the kernel converted to single precision and multiplied by float(double(1/divisor)) in
   a temporary block, then the 16s float-kernel form of the same kind and layout. Statuses: -8
   pKernel null, -6 a kernel size below 1, -51 divisor 0, -9 the block not obtained, then the
   statuses of the float-kernel form (-8, -6, -14). */
KVR_API KvrStatus kvriFilter_8u_C1R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, const Kvr32s* pKernel, KvriSize kernelSize, KvriPoint anchor, int divisor);
KVR_API KvrStatus kvriFilter_8u_C3R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, const Kvr32s* pKernel, KvriSize kernelSize, KvriPoint anchor, int divisor);
KVR_API KvrStatus kvriFilter_8u_AC4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, const Kvr32s* pKernel, KvriSize kernelSize, KvriPoint anchor, int divisor);
KVR_API KvrStatus kvriFilter_8u_C4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, const Kvr32s* pKernel, KvriSize kernelSize, KvriPoint anchor, int divisor);
KVR_API KvrStatus kvriFilter_16s_C1R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, const Kvr32s* pKernel, KvriSize kernelSize, KvriPoint anchor, int divisor);
KVR_API KvrStatus kvriFilter_16s_C3R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, const Kvr32s* pKernel, KvriSize kernelSize, KvriPoint anchor, int divisor);
KVR_API KvrStatus kvriFilter_16s_AC4R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, const Kvr32s* pKernel, KvriSize kernelSize, KvriPoint anchor, int divisor);
KVR_API KvrStatus kvriFilter_16s_C4R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, const Kvr32s* pKernel, KvriSize kernelSize, KvriPoint anchor, int divisor);
KVR_API KvrStatus kvriFilterColumn_8u_C1R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, const Kvr32s* pKernel, int kernelSize, int anchor, int divisor);
KVR_API KvrStatus kvriFilterColumn_8u_C3R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, const Kvr32s* pKernel, int kernelSize, int anchor, int divisor);
KVR_API KvrStatus kvriFilterColumn_8u_AC4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, const Kvr32s* pKernel, int kernelSize, int anchor, int divisor);
KVR_API KvrStatus kvriFilterColumn_8u_C4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, const Kvr32s* pKernel, int kernelSize, int anchor, int divisor);
KVR_API KvrStatus kvriFilterColumn_16s_C1R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, const Kvr32s* pKernel, int kernelSize, int anchor, int divisor);
KVR_API KvrStatus kvriFilterColumn_16s_C3R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, const Kvr32s* pKernel, int kernelSize, int anchor, int divisor);
KVR_API KvrStatus kvriFilterColumn_16s_AC4R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, const Kvr32s* pKernel, int kernelSize, int anchor, int divisor);
KVR_API KvrStatus kvriFilterColumn_16s_C4R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, const Kvr32s* pKernel, int kernelSize, int anchor, int divisor);
KVR_API KvrStatus kvriFilterRow_8u_C1R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, const Kvr32s* pKernel, int kernelSize, int anchor, int divisor);
KVR_API KvrStatus kvriFilterRow_8u_C3R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, const Kvr32s* pKernel, int kernelSize, int anchor, int divisor);
KVR_API KvrStatus kvriFilterRow_8u_AC4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, const Kvr32s* pKernel, int kernelSize, int anchor, int divisor);
KVR_API KvrStatus kvriFilterRow_8u_C4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, const Kvr32s* pKernel, int kernelSize, int anchor, int divisor);
KVR_API KvrStatus kvriFilterRow_16s_C1R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, const Kvr32s* pKernel, int kernelSize, int anchor, int divisor);
KVR_API KvrStatus kvriFilterRow_16s_C3R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, const Kvr32s* pKernel, int kernelSize, int anchor, int divisor);
KVR_API KvrStatus kvriFilterRow_16s_AC4R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, const Kvr32s* pKernel, int kernelSize, int anchor, int divisor);
KVR_API KvrStatus kvriFilterRow_16s_C4R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, const Kvr32s* pKernel, int kernelSize, int anchor, int divisor);
/* ---- end of the filters with an integer kernel -------------------------------------------------- */

/* ---- box filter --------------------------------------------------------------------------------
   The mean of the maskSize window whose pixel (anchor.x, anchor.y) lies on each ROI pixel:
   dst(x, y) = mean of src(x - anchor.x + i, y - anchor.y + j), 0 <= i < mask width, 0 <= j <
   mask height, per colour channel; the caller supplies the pixels around the ROI. 8u: the sum
   times an 8-bit-precision reciprocal, rounded down (the 3x3 C3R and in-place forms multiply by
   455 / 4096: a flat 255 gives 254 there, 255 in C1R and AC4R); 16s: the mean rounded down,
   within 0.00001 of the next integer rounded up, under the caller's x87 rounding; 32f: the
   extended-precision sum times the single 1 / area. AC4 neither reads nor writes alpha. The IR
   forms filter in place. Statuses: -8 null pointer, -14 a step below 1, -6 ROI width or height
   below 1, -33 a mask side below 2, -34 an anchor outside the mask, -9 out of memory; else 0. */
KVR_API KvrStatus kvriFilterBox_8u_C1R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, KvriSize maskSize, KvriPoint anchor);
KVR_API KvrStatus kvriFilterBox_8u_C3R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, KvriSize maskSize, KvriPoint anchor);
KVR_API KvrStatus kvriFilterBox_8u_AC4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, KvriSize maskSize, KvriPoint anchor);
KVR_API KvrStatus kvriFilterBox_16s_C1R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, KvriSize maskSize, KvriPoint anchor);
KVR_API KvrStatus kvriFilterBox_16s_C3R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, KvriSize maskSize, KvriPoint anchor);
KVR_API KvrStatus kvriFilterBox_16s_AC4R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, KvriSize maskSize, KvriPoint anchor);
KVR_API KvrStatus kvriFilterBox_32f_C1R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, KvriSize maskSize, KvriPoint anchor);
KVR_API KvrStatus kvriFilterBox_32f_C3R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, KvriSize maskSize, KvriPoint anchor);
KVR_API KvrStatus kvriFilterBox_32f_AC4R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, KvriSize maskSize, KvriPoint anchor);
KVR_API KvrStatus kvriFilterBox_8u_C1IR(Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize, KvriSize maskSize, KvriPoint anchor);
KVR_API KvrStatus kvriFilterBox_8u_C3IR(Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize, KvriSize maskSize, KvriPoint anchor);
KVR_API KvrStatus kvriFilterBox_8u_AC4IR(Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize, KvriSize maskSize, KvriPoint anchor);
KVR_API KvrStatus kvriFilterBox_16s_C1IR(Kvr16s* pSrcDst, int srcDstStep, KvriSize roiSize, KvriSize maskSize, KvriPoint anchor);
KVR_API KvrStatus kvriFilterBox_16s_C3IR(Kvr16s* pSrcDst, int srcDstStep, KvriSize roiSize, KvriSize maskSize, KvriPoint anchor);
KVR_API KvrStatus kvriFilterBox_16s_AC4IR(Kvr16s* pSrcDst, int srcDstStep, KvriSize roiSize, KvriSize maskSize, KvriPoint anchor);
KVR_API KvrStatus kvriFilterBox_32f_C1IR(Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize, KvriSize maskSize, KvriPoint anchor);
KVR_API KvrStatus kvriFilterBox_32f_C3IR(Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize, KvriSize maskSize, KvriPoint anchor);
KVR_API KvrStatus kvriFilterBox_32f_AC4IR(Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize, KvriSize maskSize, KvriPoint anchor);
/* ---- end of the box filter ---------------------------------------------------------------------- */

/* ---- full and valid convolution -----------------------------------------------------------------
   Full: the (w1 + w2 - 1) x (h1 + h2 - 1) convolution of two images, every overlap of one with
   the other turned by 180 degrees; pixels outside the ROIs count as zero. Valid: the
   (wI - wK + 1) x (hI - hK + 1) placements of the smaller image K wholly inside the larger I
   (dst(x, y) = sum of K(i, j) * I(x + wK - 1 - i, y + hK - 1 - j)). Large results go through
   the 2-D FFT and carry its round-off; small ones are summed directly, each product added in
   single precision. Integer forms scale the float sums by float(double(1 / divisor)), round to
   nearest and saturate (valid convolution of one-channel images with small kernels follows the
   kernel filters' rounding and, for 8u, their divisor rules). C3 filters each channel; AC4
   channels 0 to 2 and never writes destination alpha. Statuses: -8 null pointer, -6 a size below
   1, -14 a step below 1, -51 divisor 0, then (valid) -6 when one image is wider and the other
   higher; -9 out of memory, or a status of the transforms; else 0. */
KVR_API KvrStatus kvriConvFull_32f_C1R(const Kvr32f* pSrc1, int src1Step, KvriSize src1Size, const Kvr32f* pSrc2, int src2Step, KvriSize src2Size, Kvr32f* pDst, int dstStep);
KVR_API KvrStatus kvriConvFull_32f_C3R(const Kvr32f* pSrc1, int src1Step, KvriSize src1Size, const Kvr32f* pSrc2, int src2Step, KvriSize src2Size, Kvr32f* pDst, int dstStep);
KVR_API KvrStatus kvriConvFull_32f_AC4R(const Kvr32f* pSrc1, int src1Step, KvriSize src1Size, const Kvr32f* pSrc2, int src2Step, KvriSize src2Size, Kvr32f* pDst, int dstStep);
KVR_API KvrStatus kvriConvFull_16s_C1R(const Kvr16s* pSrc1, int src1Step, KvriSize src1Size, const Kvr16s* pSrc2, int src2Step, KvriSize src2Size, Kvr16s* pDst, int dstStep, int divisor);
KVR_API KvrStatus kvriConvFull_16s_C3R(const Kvr16s* pSrc1, int src1Step, KvriSize src1Size, const Kvr16s* pSrc2, int src2Step, KvriSize src2Size, Kvr16s* pDst, int dstStep, int divisor);
KVR_API KvrStatus kvriConvFull_16s_AC4R(const Kvr16s* pSrc1, int src1Step, KvriSize src1Size, const Kvr16s* pSrc2, int src2Step, KvriSize src2Size, Kvr16s* pDst, int dstStep, int divisor);
KVR_API KvrStatus kvriConvFull_8u_C1R(const Kvr8u* pSrc1, int src1Step, KvriSize src1Size, const Kvr8u* pSrc2, int src2Step, KvriSize src2Size, Kvr8u* pDst, int dstStep, int divisor);
KVR_API KvrStatus kvriConvFull_8u_C3R(const Kvr8u* pSrc1, int src1Step, KvriSize src1Size, const Kvr8u* pSrc2, int src2Step, KvriSize src2Size, Kvr8u* pDst, int dstStep, int divisor);
KVR_API KvrStatus kvriConvFull_8u_AC4R(const Kvr8u* pSrc1, int src1Step, KvriSize src1Size, const Kvr8u* pSrc2, int src2Step, KvriSize src2Size, Kvr8u* pDst, int dstStep, int divisor);
KVR_API KvrStatus kvriConvValid_32f_C1R(const Kvr32f* pSrc1, int src1Step, KvriSize src1Size, const Kvr32f* pSrc2, int src2Step, KvriSize src2Size, Kvr32f* pDst, int dstStep);
KVR_API KvrStatus kvriConvValid_32f_C3R(const Kvr32f* pSrc1, int src1Step, KvriSize src1Size, const Kvr32f* pSrc2, int src2Step, KvriSize src2Size, Kvr32f* pDst, int dstStep);
KVR_API KvrStatus kvriConvValid_32f_AC4R(const Kvr32f* pSrc1, int src1Step, KvriSize src1Size, const Kvr32f* pSrc2, int src2Step, KvriSize src2Size, Kvr32f* pDst, int dstStep);
KVR_API KvrStatus kvriConvValid_16s_C1R(const Kvr16s* pSrc1, int src1Step, KvriSize src1Size, const Kvr16s* pSrc2, int src2Step, KvriSize src2Size, Kvr16s* pDst, int dstStep, int divisor);
KVR_API KvrStatus kvriConvValid_16s_C3R(const Kvr16s* pSrc1, int src1Step, KvriSize src1Size, const Kvr16s* pSrc2, int src2Step, KvriSize src2Size, Kvr16s* pDst, int dstStep, int divisor);
KVR_API KvrStatus kvriConvValid_16s_AC4R(const Kvr16s* pSrc1, int src1Step, KvriSize src1Size, const Kvr16s* pSrc2, int src2Step, KvriSize src2Size, Kvr16s* pDst, int dstStep, int divisor);
KVR_API KvrStatus kvriConvValid_8u_C1R(const Kvr8u* pSrc1, int src1Step, KvriSize src1Size, const Kvr8u* pSrc2, int src2Step, KvriSize src2Size, Kvr8u* pDst, int dstStep, int divisor);
KVR_API KvrStatus kvriConvValid_8u_C3R(const Kvr8u* pSrc1, int src1Step, KvriSize src1Size, const Kvr8u* pSrc2, int src2Step, KvriSize src2Size, Kvr8u* pDst, int dstStep, int divisor);
KVR_API KvrStatus kvriConvValid_8u_AC4R(const Kvr8u* pSrc1, int src1Step, KvriSize src1Size, const Kvr8u* pSrc2, int src2Step, KvriSize src2Size, Kvr8u* pDst, int dstStep, int divisor);
/* ---- end of the convolutions ------------------------------------------------------------------- */

/* ---- normalised cross-correlation ----------------------------------------------------------------
   Per colour channel: result = C / (N * R * 2^scaleFactor), C the sum of template times the
   source pixels under it, R the L2 norm of those source pixels (replaced by N where it is
   below 2^-126, a window of zeros), N the template's L2 norm; source pixels outside the ROI
   count as zero. Full: (srcW + tplW - 1) x (srcH + tplH - 1) results, the template's pixel
   (0, 0) over source (x - tplW + 1, y - tplH + 1); Same: srcW x srcH, its pixel (tplW / 2,
   tplH / 2) over (x, y); Valid: (srcW - tplW + 1) x (srcH - tplH + 1), its pixel (0, 0) over
   (x, y). C comes from the 2-D FFT and carries its round-off. 32f and 8u32f forms store the
   float; 8u forms round it to nearest and saturate to 0..255 (scaleFactor clamped to -127..127;
   -127 and below make every denominator 0). AC4 never writes destination alpha. Statuses: -8
   null pointer, -6 a size below 1 or the template wider or higher than the source, -14 a step
   below 1, -9 out of memory, or a status of the transforms; else 0. */
KVR_API KvrStatus kvriCrossCorrFull_Norm_32f_C1R(const Kvr32f* pSrc, int srcStep, KvriSize srcRoiSize, const Kvr32f* pTpl, int tplStep, KvriSize tplRoiSize, Kvr32f* pDst, int dstStep);
KVR_API KvrStatus kvriCrossCorrFull_Norm_32f_C3R(const Kvr32f* pSrc, int srcStep, KvriSize srcRoiSize, const Kvr32f* pTpl, int tplStep, KvriSize tplRoiSize, Kvr32f* pDst, int dstStep);
KVR_API KvrStatus kvriCrossCorrFull_Norm_32f_AC4R(const Kvr32f* pSrc, int srcStep, KvriSize srcRoiSize, const Kvr32f* pTpl, int tplStep, KvriSize tplRoiSize, Kvr32f* pDst, int dstStep);
KVR_API KvrStatus kvriCrossCorrFull_Norm_8u32f_C1R(const Kvr8u* pSrc, int srcStep, KvriSize srcRoiSize, const Kvr8u* pTpl, int tplStep, KvriSize tplRoiSize, Kvr32f* pDst, int dstStep);
KVR_API KvrStatus kvriCrossCorrFull_Norm_8u32f_C3R(const Kvr8u* pSrc, int srcStep, KvriSize srcRoiSize, const Kvr8u* pTpl, int tplStep, KvriSize tplRoiSize, Kvr32f* pDst, int dstStep);
KVR_API KvrStatus kvriCrossCorrFull_Norm_8u32f_AC4R(const Kvr8u* pSrc, int srcStep, KvriSize srcRoiSize, const Kvr8u* pTpl, int tplStep, KvriSize tplRoiSize, Kvr32f* pDst, int dstStep);
KVR_API KvrStatus kvriCrossCorrFull_Norm_8u_C1RSfs(const Kvr8u* pSrc, int srcStep, KvriSize srcRoiSize, const Kvr8u* pTpl, int tplStep, KvriSize tplRoiSize, Kvr8u* pDst, int dstStep, int scaleFactor);
KVR_API KvrStatus kvriCrossCorrFull_Norm_8u_C3RSfs(const Kvr8u* pSrc, int srcStep, KvriSize srcRoiSize, const Kvr8u* pTpl, int tplStep, KvriSize tplRoiSize, Kvr8u* pDst, int dstStep, int scaleFactor);
KVR_API KvrStatus kvriCrossCorrFull_Norm_8u_AC4RSfs(const Kvr8u* pSrc, int srcStep, KvriSize srcRoiSize, const Kvr8u* pTpl, int tplStep, KvriSize tplRoiSize, Kvr8u* pDst, int dstStep, int scaleFactor);
KVR_API KvrStatus kvriCrossCorrSame_Norm_32f_C1R(const Kvr32f* pSrc, int srcStep, KvriSize srcRoiSize, const Kvr32f* pTpl, int tplStep, KvriSize tplRoiSize, Kvr32f* pDst, int dstStep);
KVR_API KvrStatus kvriCrossCorrSame_Norm_32f_C3R(const Kvr32f* pSrc, int srcStep, KvriSize srcRoiSize, const Kvr32f* pTpl, int tplStep, KvriSize tplRoiSize, Kvr32f* pDst, int dstStep);
KVR_API KvrStatus kvriCrossCorrSame_Norm_32f_AC4R(const Kvr32f* pSrc, int srcStep, KvriSize srcRoiSize, const Kvr32f* pTpl, int tplStep, KvriSize tplRoiSize, Kvr32f* pDst, int dstStep);
KVR_API KvrStatus kvriCrossCorrSame_Norm_8u32f_C1R(const Kvr8u* pSrc, int srcStep, KvriSize srcRoiSize, const Kvr8u* pTpl, int tplStep, KvriSize tplRoiSize, Kvr32f* pDst, int dstStep);
KVR_API KvrStatus kvriCrossCorrSame_Norm_8u32f_C3R(const Kvr8u* pSrc, int srcStep, KvriSize srcRoiSize, const Kvr8u* pTpl, int tplStep, KvriSize tplRoiSize, Kvr32f* pDst, int dstStep);
KVR_API KvrStatus kvriCrossCorrSame_Norm_8u32f_AC4R(const Kvr8u* pSrc, int srcStep, KvriSize srcRoiSize, const Kvr8u* pTpl, int tplStep, KvriSize tplRoiSize, Kvr32f* pDst, int dstStep);
KVR_API KvrStatus kvriCrossCorrSame_Norm_8u_C1RSfs(const Kvr8u* pSrc, int srcStep, KvriSize srcRoiSize, const Kvr8u* pTpl, int tplStep, KvriSize tplRoiSize, Kvr8u* pDst, int dstStep, int scaleFactor);
KVR_API KvrStatus kvriCrossCorrSame_Norm_8u_C3RSfs(const Kvr8u* pSrc, int srcStep, KvriSize srcRoiSize, const Kvr8u* pTpl, int tplStep, KvriSize tplRoiSize, Kvr8u* pDst, int dstStep, int scaleFactor);
KVR_API KvrStatus kvriCrossCorrSame_Norm_8u_AC4RSfs(const Kvr8u* pSrc, int srcStep, KvriSize srcRoiSize, const Kvr8u* pTpl, int tplStep, KvriSize tplRoiSize, Kvr8u* pDst, int dstStep, int scaleFactor);
KVR_API KvrStatus kvriCrossCorrValid_Norm_32f_C1R(const Kvr32f* pSrc, int srcStep, KvriSize srcRoiSize, const Kvr32f* pTpl, int tplStep, KvriSize tplRoiSize, Kvr32f* pDst, int dstStep);
KVR_API KvrStatus kvriCrossCorrValid_Norm_32f_C3R(const Kvr32f* pSrc, int srcStep, KvriSize srcRoiSize, const Kvr32f* pTpl, int tplStep, KvriSize tplRoiSize, Kvr32f* pDst, int dstStep);
KVR_API KvrStatus kvriCrossCorrValid_Norm_32f_AC4R(const Kvr32f* pSrc, int srcStep, KvriSize srcRoiSize, const Kvr32f* pTpl, int tplStep, KvriSize tplRoiSize, Kvr32f* pDst, int dstStep);
KVR_API KvrStatus kvriCrossCorrValid_Norm_8u32f_C1R(const Kvr8u* pSrc, int srcStep, KvriSize srcRoiSize, const Kvr8u* pTpl, int tplStep, KvriSize tplRoiSize, Kvr32f* pDst, int dstStep);
KVR_API KvrStatus kvriCrossCorrValid_Norm_8u32f_C3R(const Kvr8u* pSrc, int srcStep, KvriSize srcRoiSize, const Kvr8u* pTpl, int tplStep, KvriSize tplRoiSize, Kvr32f* pDst, int dstStep);
KVR_API KvrStatus kvriCrossCorrValid_Norm_8u32f_AC4R(const Kvr8u* pSrc, int srcStep, KvriSize srcRoiSize, const Kvr8u* pTpl, int tplStep, KvriSize tplRoiSize, Kvr32f* pDst, int dstStep);
KVR_API KvrStatus kvriCrossCorrValid_Norm_8u_C1RSfs(const Kvr8u* pSrc, int srcStep, KvriSize srcRoiSize, const Kvr8u* pTpl, int tplStep, KvriSize tplRoiSize, Kvr8u* pDst, int dstStep, int scaleFactor);
KVR_API KvrStatus kvriCrossCorrValid_Norm_8u_C3RSfs(const Kvr8u* pSrc, int srcStep, KvriSize srcRoiSize, const Kvr8u* pTpl, int tplStep, KvriSize tplRoiSize, Kvr8u* pDst, int dstStep, int scaleFactor);
KVR_API KvrStatus kvriCrossCorrValid_Norm_8u_AC4RSfs(const Kvr8u* pSrc, int srcStep, KvriSize srcRoiSize, const Kvr8u* pTpl, int tplStep, KvriSize tplRoiSize, Kvr8u* pDst, int dstStep, int scaleFactor);
/* ---- end of the cross-correlation ---------------------------------------------------------------- */

#ifdef __cplusplus
}
#endif

#endif /* KVRI_FILTERS_H */
