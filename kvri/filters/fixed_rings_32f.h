// kvri/filters/fixed_rings_32f.h: the 32f fixed filters that run on rings of single-precision
// rows: each source row is filtered horizontally once into a ring row, and a vertical pass
// combines ring rows into a destination row. All arithmetic is on the x87 unit under the
// caller's control word, in the order each kernel states, rounded to single only where a value
// is stored (a ring row, the column sum, the destination).
//
// Steps: the rings use srcStep and dstStep rounded down to a multiple of 4 bytes (a step of 1
// to 3 bytes acts as 0). Ring rows: n = width floats (C1), 3 * width (C3, and AC4 with the
// three colour channels of each pixel packed, alpha dropped). The AC4 kernels never read or
// write alpha. A ring whose float count does not fit an int is refused like a failed
// allocation (-9), before anything is written.
#ifndef KVRI_FILTERS_FIXED_RINGS_32F_H
#define KVRI_FILTERS_FIXED_RINGS_32F_H

#include "kvr_types.h"

namespace kvr {

// ---- 3x3 rings ---------------------------------------------------------------------------------------
// Drivers (channels 1 or 3): Sharpen (((17c - R(y-1)) - R(y)) - R(y+1)) * 0.125, Gauss 3x3
// (((R(y-1) + R(y+1)) + R(y)) + R(y)) * 0.0625 over the 1 2 1 row sums, Lowpass 3x3
// ((R(y-1) + R(y)) + R(y+1)) * 0x3DE38E37 (the single nearest 0.1111111, not 1/9), and the AC4
// Laplace 3x3 ((9c - R(y-1)) - R(y)) - R(y+1). Return 0 or -9.
KvrStatus ownkvriFilterSharpen_32f(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, int channels);
KvrStatus ownkvriFilterGauss3x3_32f(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, int channels);
KvrStatus ownkvriFilterLowpass3x3_32f(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, int channels);
KvrStatus ownkvriFilterLaplace3x3_32f_AC4(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize);

// Ring3: which AC4 ring a driverless export runs (the row and column kernels it pairs).
enum class Ring3 { PrewittVert, SobelVert, PrewittHoriz, SobelHoriz, Sharpen, Gauss, Lowpass };
KvrStatus ring3_32f_AC4(Ring3 which, const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize);

// Row kernels: pSrc one pixel left of the row's first ROI pixel; len = width * ch (C1/C3) or
// 4 * width (AC4, writing three ring floats per pixel); l, c, r the left, centre and right
// neighbour of the same channel.
void ownFixedSumRow3_32f(const Kvr32f* pSrc, Kvr32f* pRow, int len, int ch);         // (l + c) + r
void ownFixedSumSobelRow3_32f(const Kvr32f* pSrc, Kvr32f* pRow, int len, int ch);    // ((l + c) + c) + r
void ownFixedSumRow3_32f_AC4(const Kvr32f* pSrc, Kvr32f* pRow, int len);
void ownFixedSumSobelRow3_32f_AC4(const Kvr32f* pSrc, Kvr32f* pRow, int len);
void ownFixedSubRow3_32f_AC4(const Kvr32f* pSrc, Kvr32f* pRow, int len);              // l - r
// Column kernels: t, m, b the top, middle and bottom ring rows; pSrc the ROI row itself (the
// centre c); the AC4 kernels take len = 4 * width, read ring float 3k + j and write
// destination element 4k + j (j < 3).
void ownFixedSharpenCol3_32f(const Kvr32f* pSrc, const Kvr32f* t, const Kvr32f* m, const Kvr32f* b, Kvr32f* pDst, int len);
void ownFixedGausCol3_32f(const Kvr32f* t, const Kvr32f* m, const Kvr32f* b, Kvr32f* pDst, int len);
void ownFixedLowpassCol3_32f(const Kvr32f* t, const Kvr32f* m, const Kvr32f* b, Kvr32f* pDst, int len);
void ownFixedAddCol3_32f_AC4(const Kvr32f* t, const Kvr32f* m, const Kvr32f* b, Kvr32f* pDst, int len);       // (t + m) + b
void ownFixedAddSobelCol3_32f_AC4(const Kvr32f* t, const Kvr32f* m, const Kvr32f* b, Kvr32f* pDst, int len);  // ((t + b) + m) + m
void ownFixedSubCol3_32f_AC4(const Kvr32f* first, const Kvr32f* second, Kvr32f* pDst, int len);              // first - second
void ownFixedSharpenCol3_32f_AC4(const Kvr32f* pSrc, const Kvr32f* t, const Kvr32f* m, const Kvr32f* b, Kvr32f* pDst, int len);
void ownFixedLaplaceCol3_32f_AC4(const Kvr32f* pSrc, const Kvr32f* t, const Kvr32f* m, const Kvr32f* b, Kvr32f* pDst, int len);
void ownFixedGausCol3_32f_AC4(const Kvr32f* t, const Kvr32f* m, const Kvr32f* b, Kvr32f* pDst, int len);
void ownFixedLowpassCol3_32f_AC4(const Kvr32f* t, const Kvr32f* m, const Kvr32f* b, Kvr32f* pDst, int len);

// ---- 5x5 rings ---------------------------------------------------------------------------------------
// The 5x5 filters of every layout (ch 1, 3 or 4 for AC4). Laplace and Gauss keep three
// responses per source row in twelve ring rows and sum five of them; Hipass (25c - S) and
// Lowpass (S * 0.04) slide a column sum S of running five-value row sums. Return 0 or -9.
enum class Ring5 { Laplace, Gauss, Hipass, Lowpass };
KvrStatus ring5_32f(Ring5 which, const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, int ch);

// Response kernels: pSrc two pixels left of the row's first ROI pixel; len = width (C1),
// 3 * width (C3), 4 * width (AC4). Each response is the sum, from s(-2) to s(2), of its terms
// with a non-zero weight, every product and sum in extended precision (nothing rounded before
// the store); Laplace outer -1 -3 -4 -3 -1, inner -3 0 6 0 -3, centre -4 6 20 6 -4; Gauss the
// singles nearest k / 571 for 2 7 12 7 2, 7 31 52 31 7, 12 52 127 52 12.
void ownFixedLaplaceRow5_32f_C1(const Kvr32f* pSrc, Kvr32f* pOuter, Kvr32f* pInner, Kvr32f* pCentre, int len);
void ownFixedLaplaceRow5_32f_C3(const Kvr32f* pSrc, Kvr32f* pOuter, Kvr32f* pInner, Kvr32f* pCentre, int len);
void ownFixedLaplaceRow5_32f_AC4(const Kvr32f* pSrc, Kvr32f* pOuter, Kvr32f* pInner, Kvr32f* pCentre, int len);
void ownFixedGaussRow5_32f_C1(const Kvr32f* pSrc, Kvr32f* pOuter, Kvr32f* pInner, Kvr32f* pCentre, int len);
void ownFixedGaussRow5_32f_C3(const Kvr32f* pSrc, Kvr32f* pOuter, Kvr32f* pInner, Kvr32f* pCentre, int len);
void ownFixedGaussRow5_32f_AC4(const Kvr32f* pSrc, Kvr32f* pOuter, Kvr32f* pInner, Kvr32f* pCentre, int len);
// (((r0 + r1) + r2) + r3) + r4: the Laplace and Gauss output (len = n) and the first column sum.
void ownFixedLaplaceCol5_32f(const Kvr32f* r0, const Kvr32f* r1, const Kvr32f* r2, const Kvr32f* r3, const Kvr32f* r4,
                             Kvr32f* pDst, int len);
void ownFixedLaplaceCol5_32f_AC4(const Kvr32f* r0, const Kvr32f* r1, const Kvr32f* r2, const Kvr32f* r3, const Kvr32f* r4,
                                 Kvr32f* pDst, int len);  // len = 4 * width
// Running row sums: per channel an extended accumulator of columns -2..1; for each column x add
// x + 2, store it rounded as the row sum of x, subtract x - 2. An accumulator that is not
// finite is rebuilt from its four columns instead of updated, so an infinity or NaN that has
// left the window leaves nothing behind.
void ownFixedSumRow5_32f_C1(const Kvr32f* pSrc, Kvr32f* pRow, int len);
void ownFixedSumRow5_32f_C3(const Kvr32f* pSrc, Kvr32f* pRow, int len);
void ownFixedSumRow5_32f_AC4(const Kvr32f* pSrc, Kvr32f* pRow, int len);
// The slide of S by one row: the running row sum acc of the new source row replaces the oldest
// row sum (pRows[0], R(y-3)); C1: S = round(S - R(y-3)), then S = round(S + acc); C3 and AC4:
// S = round((S - R(y-3)) + acc). Where S is not finite it is rebuilt as the first row's sum of
// the five row sums now in the window (pRows[1..4] and the new one), so it recovers once an
// infinity or NaN has left the window. len as for the row sums.
void ownFixedPass5_32f_C1(const Kvr32f* pSrc, Kvr32f* const pRows[5], Kvr32f* pColSum, int len);
void ownFixedPass5_32f_C3(const Kvr32f* pSrc, Kvr32f* const pRows[5], Kvr32f* pColSum, int len);
void ownFixedPass5_32f_AC4(const Kvr32f* pSrc, Kvr32f* const pRows[5], Kvr32f* pColSum, int len);
// Outputs: Hipass 25c - S (pSrc the ROI row), Lowpass S * 0.04 (the single 0x3D23D70A).
void ownFixedHipass5x5_32f(const Kvr32f* pSrc, const Kvr32f* pColSum, Kvr32f* pDst, int len);
void ownFixedHipass5x5_32f_AC4(const Kvr32f* pSrc, const Kvr32f* pColSum, Kvr32f* pDst, int len);
void ownFixedLowpass5x5_32f(const Kvr32f* pColSum, Kvr32f* pDst, int len);
void ownFixedLowpass5x5_32f_AC4(const Kvr32f* pColSum, Kvr32f* pDst, int len);

}  // namespace kvr

#endif  // KVRI_FILTERS_FIXED_RINGS_32F_H
