/* kvri_filters.h: linear filters of images: kernel filters (float and integer kernels). */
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

#ifdef __cplusplus
}
#endif

#endif /* KVRI_FILTERS_H */
