// kvri/filters/box.h: the box filter's drivers and row routines (kvri/filters/FilterBox.cpp),
// internal to the library; declared here for the box exports and the tests.
//
// Steps are in bytes for 8u and in elements for 16s and 32f. `channels` is the pixel stride
// (1, 3, or 4 for AC4); three- and four-channel routines handle channels 0 to 2 and never
// touch a fourth. Column sums hold, per span column, one sum per summed channel (1, or 3).
#ifndef KVRI_FILTERS_BOX_H
#define KVRI_FILTERS_BOX_H

#include <cstddef>
#include <cstdint>

#include "kvr_types.h"

namespace kvr {

// get_shift_int: mul (128 to 256) and shift with mul / 2^shift close to r, the 8-bit-precision
// reciprocal of the 8u means; r = 1.0 or NaN gives 256 and 8.
void get_shift_int(float r, int* pShift, int* pMul);

// First column sums of `width` span columns over maskH rows from the window origin pWin.
void own_get_first_sum_8u_C1R(const Kvr8u* pWin, Kvr32u* pSums, size_t width, ptrdiff_t srcStep, int maskH);
void own_get_first_sum_8u(const Kvr8u* pWin, Kvr32u* pSums, size_t width, ptrdiff_t srcStep, int maskH, int channels);
void own_get_first_sum_16s_C1R(const Kvr16s* pWin, Kvr32u* pSums, size_t width, ptrdiff_t srcStep, int maskH);
void own_get_first_sum_16s(const Kvr16s* pWin, Kvr32u* pSums, size_t width, ptrdiff_t srcStep, int maskH, int channels);
void own_get_first_sum_32f_C1R(const Kvr32f* pWin, Kvr32f* pSums, size_t width, ptrdiff_t srcStep, int maskH);
void own_get_first_sum_32f(const Kvr32f* pWin, Kvr32f* pSums, size_t width, ptrdiff_t srcStep, int maskH, int channels);

// One output row from the column sums, then (update != 0) the sums moved down one row: pIn is
// the row entering the window, pOut the row leaving it.
void inner_ownBlur_8u_C1R(const Kvr8u* pIn, const Kvr8u* pOut, Kvr8u* pDst, Kvr32u* pSums, size_t roiW, size_t width,
                          int maskW, int mul, int shift, int update);
void inner_ownBlur_8u(const Kvr8u* pIn, const Kvr8u* pOut, Kvr8u* pDst, Kvr32u* pSums, size_t roiW, size_t width,
                      int maskW, int mul, int shift, int channels, int update);
void inner_ownBlur_16s_C1R(const Kvr16s* pIn, const Kvr16s* pOut, Kvr16s* pDst, Kvr32u* pSums, size_t roiW,
                           size_t width, int maskW, float r, int update);
void inner_ownBlur_16s(const Kvr16s* pIn, const Kvr16s* pOut, Kvr16s* pDst, Kvr32u* pSums, size_t roiW, size_t width,
                       int maskW, float r, int channels, int update);
// The 32f rows also take the source step: a column sum that turns out not finite is rebuilt
// from the rows of its window (out + srcStep to in).
void inner_ownBlur_32f_C1R(const Kvr32f* pIn, const Kvr32f* pOut, Kvr32f* pDst, Kvr32f* pSums, size_t roiW,
                           size_t width, int maskW, float r, int update, ptrdiff_t srcStep);
void inner_ownBlur_32f(const Kvr32f* pIn, const Kvr32f* pOut, Kvr32f* pDst, Kvr32f* pSums, size_t roiW, size_t width,
                       int maskW, float r, int channels, int update, ptrdiff_t srcStep);

// The 8u 3x3 rows: (the nine values whose top-left is pRow0[x]) * 455 >> 12.
void inner_ownBlur_8u_33_C1(const Kvr8u* pRow0, const Kvr8u* pRow1, const Kvr8u* pRow2, Kvr8u* pDst, size_t roiW);
void inner_ownBlur_8u_33(const Kvr8u* pRow0, const Kvr8u* pRow1, const Kvr8u* pRow2, Kvr8u* pDst, size_t roiW,
                         int channels);

// Copy-back of held rows: roiW elements (C1), or channels 0 to 2 of roiW pixels.
void inner_ownBlur_8u_33_C1I_setdst(const Kvr8u* pHeld, Kvr8u* pDst, size_t roiW);
void inner_ownBlur_16s_33_C1I_setdst(const Kvr16s* pHeld, Kvr16s* pDst, size_t roiW);
void inner_ownBlur_32f_33_C1I_setdst(const Kvr32f* pHeld, Kvr32f* pDst, size_t roiW);
void inner_ownBlur_8u_33_I_setdst(const Kvr8u* pHeld, Kvr8u* pDst, size_t roiW, int channels);
void inner_ownBlur_16s_33_I_setdst(const Kvr16s* pHeld, Kvr16s* pDst, size_t roiW, int channels);
void inner_ownBlur_32f_33_I_setdst(const Kvr32f* pHeld, Kvr32f* pDst, size_t roiW, int channels);

// Drivers: 0, or -9 with nothing written when a temporary block cannot be obtained.
KvrStatus ownBlur_8u(const Kvr8u* pSrc, ptrdiff_t srcStep, Kvr8u* pDst, ptrdiff_t dstStep, int width, int height,
                     int maskW, int maskH, int anchorX, int anchorY, int channels);
KvrStatus ownBlur_8u_33(const Kvr8u* pSrc, ptrdiff_t srcStep, Kvr8u* pDst, ptrdiff_t dstStep, int width, int height,
                        int anchorX, int anchorY, int channels);
KvrStatus ownBlur_16s(const Kvr16s* pSrc, ptrdiff_t srcStep, Kvr16s* pDst, ptrdiff_t dstStep, int width, int height,
                      int maskW, int maskH, int anchorX, int anchorY, int channels);
KvrStatus ownBlur_32f(const Kvr32f* pSrc, ptrdiff_t srcStep, Kvr32f* pDst, ptrdiff_t dstStep, int width, int height,
                      int maskW, int maskH, int anchorX, int anchorY, int channels);
KvrStatus ownBlur_8u_I(Kvr8u* pSrcDst, ptrdiff_t step, int width, int height, int maskW, int maskH, int anchorX,
                       int anchorY, int channels);
KvrStatus ownBlur_8u_33_I(Kvr8u* pSrcDst, ptrdiff_t step, int width, int height, int anchorX, int anchorY, int channels);
KvrStatus ownBlur_16s_I(Kvr16s* pSrcDst, ptrdiff_t step, int width, int height, int maskW, int maskH, int anchorX,
                        int anchorY, int channels);
KvrStatus ownBlur_32f_I(Kvr32f* pSrcDst, ptrdiff_t step, int width, int height, int maskW, int maskH, int anchorX,
                        int anchorY, int channels);

}  // namespace kvr

#endif  // KVRI_FILTERS_BOX_H
