// kvri/filters/fixed_kernels.h: the row and column kernels of the fixed 3x3 and 5x5 filters
// and the constant tables the dispatchers pick them from.
//
// Work rows (allocated by the dispatchers, kvri/filters/fixed_dispatch.h): element i of a 3x3
// work row is the column result of pixel (i / c) - 1, channel i % c; of the 5x5 sums row, of
// pixel (i / c) - 2. 8u work is 16-bit (unsigned for the vertical sums and the Gauss 5x5
// responses, signed for the horizontal differences and the Laplace 5x5 responses), 16s work is
// 32-bit: sums of biased samples s + 32768, except the 5x5 responses, which are of the signed
// samples; 32f work is single precision. The 8u 5x5 kernels take
// their response rows untyped, so Laplace (signed) and Gauss (unsigned) rows share one table.
//
// Lengths are element counts (channels times pixels); steps are in bytes. No kernel checks
// anything; each writes exactly len elements of its output (the four-channel row kernels only
// channels 0 to 2 of each pixel) and reads nothing past the len elements of each row it is given.
#ifndef KVRI_FILTERS_FIXED_KERNELS_H
#define KVRI_FILTERS_FIXED_KERNELS_H

#include "kvr_types.h"

namespace kvr {

// ---- kernel shapes ---------------------------------------------------------------------------------
// Col3Fn: (source at pixel -1 of row y - 1, work, len, srcStep): three rows into the work row.
template <class S, class W> using Col3Fn = void (*)(const S*, W*, int, int);
// Row3Fn: (work, destination row, len).
template <class W, class T> using Row3Fn = void (*)(const W*, T*, int);
// Centre3Fn: (centre source row at pixel 0, work, destination row, len).
template <class T, class W> using Centre3Fn = void (*)(const T*, const W*, T*, int);
// Resp5Fn: (source at pixel -2 of a row, A, B, C response rows, len).
template <class T, class R> using Resp5Fn = void (*)(const T*, R*, R*, R*, int);
// Col5Fn: (A(y-2), B(y-1), C(y), B(y+1), A(y+2), destination row, len).
template <class R, class T> using Col5Fn = void (*)(const R*, const R*, const R*, const R*, const R*, T*, int);
// Sums5Fn: (top source row at pixel -2, sums row, len, srcStep).
template <class T, class S> using Sums5Fn = void (*)(const T*, S*, int, int);
// Out5Fn / CentreOut5Fn: (sums row, destination, len) and (centre row, sums row, destination, len).
template <class S, class T> using Out5Fn = void (*)(const S*, T*, int);
template <class T, class S> using CentreOut5Fn = void (*)(const T*, const S*, T*, int);

// ---- tables ------------------------------------------------------------------------------------------
// Indexed by element type (the member), kind (0 Prewitt / Laplace, 1 Sobel / Gauss) and
// channel count - 1 (slot 1, two channels, holds the one-channel kernel and is never chosen).
// The 32f members hold the kernels of the one- and three-channel forms only.
struct ColVTab {
  Col3Fn<Kvr8u, Kvr16u> k8u[2];
  Col3Fn<Kvr16s, Kvr32s> k16s[2];
  Col3Fn<Kvr32f, Kvr32f> k32f[2];
};
struct PrewSoblRowVTab {
  Row3Fn<Kvr16u, Kvr8u> k8u[4];
  Row3Fn<Kvr32s, Kvr16s> k16s[4];
  Row3Fn<Kvr32f, Kvr32f> k32f[4];
};
struct PrewSoblColHTab {
  Col3Fn<Kvr8u, Kvr16s> k8u;
  Col3Fn<Kvr16s, Kvr32s> k16s;
  Col3Fn<Kvr32f, Kvr32f> k32f;
};
struct RowHTab {
  Row3Fn<Kvr16s, Kvr8u> k8u[2][4];
  Row3Fn<Kvr32s, Kvr16s> k16s[2][4];
  Row3Fn<Kvr32f, Kvr32f> k32f[2][4];
};
struct CentreRowTab {  // ownLaplace3x3RowTab, ownSharpenRowTab
  Centre3Fn<Kvr8u, Kvr16u> k8u[4];
  Centre3Fn<Kvr16s, Kvr32s> k16s[4];
  Centre3Fn<Kvr32f, Kvr32f> k32f[4];
};
struct SumRowTab {  // ownGauss3x3RowTab, ownLowpass3x3RowTab
  Row3Fn<Kvr16u, Kvr8u> k8u[4];
  Row3Fn<Kvr32s, Kvr16s> k16s[4];
};
struct Row5x5Tab {
  Resp5Fn<Kvr8u, void> k8u[2][4];
  Resp5Fn<Kvr16s, Kvr32s> k16s[2][4];
};
struct Col5x5Tab {  // [kind][four channels or not]
  Col5Fn<void, Kvr8u> k8u[2][2];
  Col5Fn<Kvr32s, Kvr16s> k16s[2][2];
};
struct Hipass5x5SumsTab {  // ownHipass5x5FrsTab, ownHipass5x5RowTab
  Sums5Fn<Kvr8u, Kvr16u> k8u;
  Sums5Fn<Kvr16s, Kvr32s> k16s;
};
struct Hipass5x5ColTab {
  CentreOut5Fn<Kvr8u, Kvr16u> k8u[4];
  CentreOut5Fn<Kvr16s, Kvr32s> k16s[4];
};
struct Lowpass5x5ColTab {
  Out5Fn<Kvr16u, Kvr8u> k8u[4];
  Out5Fn<Kvr32s, Kvr16s> k16s[4];
};

extern const ColVTab ownColVTab;
extern const PrewSoblRowVTab ownPrewSoblRowVTab;
extern const PrewSoblColHTab ownPrewSoblColHTab;
extern const RowHTab ownRowHTab;
extern const CentreRowTab ownLaplace3x3RowTab;
extern const SumRowTab ownGauss3x3RowTab;
extern const CentreRowTab ownSharpenRowTab;
extern const SumRowTab ownLowpass3x3RowTab;
extern const Row5x5Tab ownRow5x5Tab;
extern const Col5x5Tab ownCol5x5Tab;
extern const Hipass5x5SumsTab ownHipass5x5FrsTab;
extern const Hipass5x5SumsTab ownHipass5x5RowTab;
extern const Hipass5x5ColTab ownHipass5x5ColTab;
extern const Lowpass5x5ColTab ownLowpass5x5ColTab;

// ---- the kernels ---------------------------------------------------------------------------------------
// 3x3 column passes: Prew rows 1 1 1, Sobl rows 1 2 1, PrewSoblColH row y+1 minus row y-1.
void ownPrewColV_8u(const Kvr8u* pSrc, Kvr16u* pWork, int len, int srcStep);
void ownSoblColV_8u(const Kvr8u* pSrc, Kvr16u* pWork, int len, int srcStep);
void ownPrewColV_16s(const Kvr16s* pSrc, Kvr32s* pWork, int len, int srcStep);
void ownSoblColV_16s(const Kvr16s* pSrc, Kvr32s* pWork, int len, int srcStep);
void ownPrewSoblColH_8u(const Kvr8u* pSrc, Kvr16s* pWork, int len, int srcStep);
void ownPrewSoblColH_16s(const Kvr16s* pSrc, Kvr32s* pWork, int len, int srcStep);
// 3x3 gradient row passes: RowV left minus right, RowH 1 1 1 or 1 2 1 across; saturated.
void ownPrewSoblRowV_8u_C1(const Kvr16u* pWork, Kvr8u* pDst, int len);
void ownPrewSoblRowV_8u_C3(const Kvr16u* pWork, Kvr8u* pDst, int len);
void ownPrewSoblRowV_8u_C4(const Kvr16u* pWork, Kvr8u* pDst, int len);
void ownPrewSoblRowV_16s_C1(const Kvr32s* pWork, Kvr16s* pDst, int len);
void ownPrewSoblRowV_16s_C3(const Kvr32s* pWork, Kvr16s* pDst, int len);
void ownPrewSoblRowV_16s_C4(const Kvr32s* pWork, Kvr16s* pDst, int len);
void ownPrewRowH_8u_C1(const Kvr16s* pWork, Kvr8u* pDst, int len);
void ownPrewRowH_8u_C3(const Kvr16s* pWork, Kvr8u* pDst, int len);
void ownPrewRowH_8u_C4(const Kvr16s* pWork, Kvr8u* pDst, int len);
void ownSoblRowH_8u_C1(const Kvr16s* pWork, Kvr8u* pDst, int len);
void ownSoblRowH_8u_C3(const Kvr16s* pWork, Kvr8u* pDst, int len);
void ownSoblRowH_8u_C4(const Kvr16s* pWork, Kvr8u* pDst, int len);
void ownPrewRowH_16s_C1(const Kvr32s* pWork, Kvr16s* pDst, int len);
void ownPrewRowH_16s_C3(const Kvr32s* pWork, Kvr16s* pDst, int len);
void ownPrewRowH_16s_C4(const Kvr32s* pWork, Kvr16s* pDst, int len);
void ownSoblRowH_16s_C1(const Kvr32s* pWork, Kvr16s* pDst, int len);
void ownSoblRowH_16s_C3(const Kvr32s* pWork, Kvr16s* pDst, int len);
void ownSoblRowH_16s_C4(const Kvr32s* pWork, Kvr16s* pDst, int len);
// 3x3 row passes over three-row sums: Laplace 9x - P9, Sharpen (17x - P9) / 8 half to even,
// Lowpass P9 / 9 rounded; over 1 2 1 sums: Gauss G / 16 half to even.
void ownLaplace3x3Row_8u_C1(const Kvr8u* pSrc, const Kvr16u* pWork, Kvr8u* pDst, int len);
void ownLaplace3x3Row_8u_C3(const Kvr8u* pSrc, const Kvr16u* pWork, Kvr8u* pDst, int len);
void ownLaplace3x3Row_8u_C4(const Kvr8u* pSrc, const Kvr16u* pWork, Kvr8u* pDst, int len);
void ownLaplace3x3Row_16s_C1(const Kvr16s* pSrc, const Kvr32s* pWork, Kvr16s* pDst, int len);
void ownLaplace3x3Row_16s_C3(const Kvr16s* pSrc, const Kvr32s* pWork, Kvr16s* pDst, int len);
void ownLaplace3x3Row_16s_C4(const Kvr16s* pSrc, const Kvr32s* pWork, Kvr16s* pDst, int len);
void ownSharpenRow_8u_C1(const Kvr8u* pSrc, const Kvr16u* pWork, Kvr8u* pDst, int len);
void ownSharpenRow_8u_C3(const Kvr8u* pSrc, const Kvr16u* pWork, Kvr8u* pDst, int len);
void ownSharpenRow_8u_C4(const Kvr8u* pSrc, const Kvr16u* pWork, Kvr8u* pDst, int len);
void ownSharpenRow_16s_C1(const Kvr16s* pSrc, const Kvr32s* pWork, Kvr16s* pDst, int len);
void ownSharpenRow_16s_C3(const Kvr16s* pSrc, const Kvr32s* pWork, Kvr16s* pDst, int len);
void ownSharpenRow_16s_C4(const Kvr16s* pSrc, const Kvr32s* pWork, Kvr16s* pDst, int len);
void ownGauss3x3Row_8u_C1(const Kvr16u* pWork, Kvr8u* pDst, int len);
void ownGauss3x3Row_8u_C3(const Kvr16u* pWork, Kvr8u* pDst, int len);
void ownGauss3x3Row_8u_C4(const Kvr16u* pWork, Kvr8u* pDst, int len);
void ownGauss3x3Row_16s_C1(const Kvr32s* pWork, Kvr16s* pDst, int len);
void ownGauss3x3Row_16s_C3(const Kvr32s* pWork, Kvr16s* pDst, int len);
void ownGauss3x3Row_16s_C4(const Kvr32s* pWork, Kvr16s* pDst, int len);
void ownLowpass3x3Row_8u_C1(const Kvr16u* pWork, Kvr8u* pDst, int len);
void ownLowpass3x3Row_8u_C3(const Kvr16u* pWork, Kvr8u* pDst, int len);
void ownLowpass3x3Row_8u_C4(const Kvr16u* pWork, Kvr8u* pDst, int len);
void ownLowpass3x3Row_16s_C1(const Kvr32s* pWork, Kvr16s* pDst, int len);
void ownLowpass3x3Row_16s_C3(const Kvr32s* pWork, Kvr16s* pDst, int len);
void ownLowpass3x3Row_16s_C4(const Kvr32s* pWork, Kvr16s* pDst, int len);
// ownemms: clears the packed-integer state (the empty-state instruction on x86; nothing on
// x86_64), for a scalar kernel that follows a packed pass.
void ownemms();

// 32f kernels of the dispatchers, on the x87 unit under the caller's control word; every sum
// in extended precision in the order written, rounded to single when stored.
void ownPrewColV_32f(const Kvr32f* src, Kvr32f* work, int n, int step);      // (r0 + r1) + r2
void ownSoblColV_32f(const Kvr32f* src, Kvr32f* work, int n, int step);      // ((r0 + r1) + r1) + r2
void ownPrewSoblColH_32f(const Kvr32f* src, Kvr32f* work, int n, int step);  // r2 - r0
void ownPrewSoblRowV_32f_C1(const Kvr32f* work, Kvr32f* dst, int n);         // w[i] - w[i + 2c]
void ownPrewSoblRowV_32f_C3(const Kvr32f* work, Kvr32f* dst, int n);
void ownPrewRowH_32f_C1(const Kvr32f* work, Kvr32f* dst, int n);             // (w0 + w1) + w2
void ownPrewRowH_32f_C3(const Kvr32f* work, Kvr32f* dst, int n);
void ownSoblRowH_32f_C1(const Kvr32f* work, Kvr32f* dst, int n);             // ((w0 + w1) + w1) + w2
void ownSoblRowH_32f_C3(const Kvr32f* work, Kvr32f* dst, int n);
void ownLaplace3x3Row_32f_C1(const Kvr32f* centre, const Kvr32f* work, Kvr32f* dst, int n);  // 9c - ((w0 + w1) + w2)
void ownLaplace3x3Row_32f_C3(const Kvr32f* centre, const Kvr32f* work, Kvr32f* dst, int n);

// 5x5 Laplace and Gauss: three responses per source row, then the five-row sum (the 8u rows
// are Kvr16s for Laplace and Kvr16u for Gauss).
void ownLaplRow5x5_8u_C1(const Kvr8u* pSrc, void* pA, void* pB, void* pC, int len);
void ownLaplRow5x5_8u_C3(const Kvr8u* pSrc, void* pA, void* pB, void* pC, int len);
void ownLaplRow5x5_8u_C4(const Kvr8u* pSrc, void* pA, void* pB, void* pC, int len);
void ownGaussRow5x5_8u_C1(const Kvr8u* pSrc, void* pA, void* pB, void* pC, int len);
void ownGaussRow5x5_8u_C3(const Kvr8u* pSrc, void* pA, void* pB, void* pC, int len);
void ownGaussRow5x5_8u_C4(const Kvr8u* pSrc, void* pA, void* pB, void* pC, int len);
void ownLaplRow5x5_16s_C1(const Kvr16s* pSrc, Kvr32s* pA, Kvr32s* pB, Kvr32s* pC, int len);
void ownLaplRow5x5_16s_C3(const Kvr16s* pSrc, Kvr32s* pA, Kvr32s* pB, Kvr32s* pC, int len);
void ownLaplRow5x5_16s_C4(const Kvr16s* pSrc, Kvr32s* pA, Kvr32s* pB, Kvr32s* pC, int len);
void ownGaussRow5x5_16s_C1(const Kvr16s* pSrc, Kvr32s* pA, Kvr32s* pB, Kvr32s* pC, int len);
void ownGaussRow5x5_16s_C3(const Kvr16s* pSrc, Kvr32s* pA, Kvr32s* pB, Kvr32s* pC, int len);
void ownGaussRow5x5_16s_C4(const Kvr16s* pSrc, Kvr32s* pA, Kvr32s* pB, Kvr32s* pC, int len);
void ownLaplCol5x5_8u_C1(const void* pA0, const void* pB0, const void* pC, const void* pB1, const void* pA1, Kvr8u* pDst, int len);
void ownLaplCol5x5_8u_C4(const void* pA0, const void* pB0, const void* pC, const void* pB1, const void* pA1, Kvr8u* pDst, int len);
void ownGaussCol5x5_8u_C1(const void* pA0, const void* pB0, const void* pC, const void* pB1, const void* pA1, Kvr8u* pDst, int len);
void ownGaussCol5x5_8u_C4(const void* pA0, const void* pB0, const void* pC, const void* pB1, const void* pA1, Kvr8u* pDst, int len);
void ownLaplCol5x5_16s_C1(const Kvr32s* pA0, const Kvr32s* pB0, const Kvr32s* pC, const Kvr32s* pB1, const Kvr32s* pA1, Kvr16s* pDst, int len);
void ownLaplCol5x5_16s_C4(const Kvr32s* pA0, const Kvr32s* pB0, const Kvr32s* pC, const Kvr32s* pB1, const Kvr32s* pA1, Kvr16s* pDst, int len);
void ownGaussCol5x5_16s_C1(const Kvr32s* pA0, const Kvr32s* pB0, const Kvr32s* pC, const Kvr32s* pB1, const Kvr32s* pA1, Kvr16s* pDst, int len);
void ownGaussCol5x5_16s_C4(const Kvr32s* pA0, const Kvr32s* pB0, const Kvr32s* pC, const Kvr32s* pB1, const Kvr32s* pA1, Kvr16s* pDst, int len);
// 5x5 Hipass and Lowpass: five-row column sums (Frs), their slide down one row (Row), and the
// outputs 25x - P25 (Hipass) and P25 / 25 rounded (Lowpass).
void ownHipass5x5Frs_8u(const Kvr8u* pSrc, Kvr16u* pSums, int len, int srcStep);
void ownHipass5x5Frs_16s(const Kvr16s* pSrc, Kvr32s* pSums, int len, int srcStep);
void ownHipass5x5Row_8u(const Kvr8u* pTop, Kvr16u* pSums, int len, int srcStep);
void ownHipass5x5Row_16s(const Kvr16s* pTop, Kvr32s* pSums, int len, int srcStep);
void ownHipass5x5Col_8u_C1(const Kvr8u* pSrc, const Kvr16u* pSums, Kvr8u* pDst, int len);
void ownHipass5x5Col_8u_C3(const Kvr8u* pSrc, const Kvr16u* pSums, Kvr8u* pDst, int len);
void ownHipass5x5Col_8u_C4(const Kvr8u* pSrc, const Kvr16u* pSums, Kvr8u* pDst, int len);
void ownHipass5x5Col_16s_C1(const Kvr16s* pSrc, const Kvr32s* pSums, Kvr16s* pDst, int len);
void ownHipass5x5Col_16s_C3(const Kvr16s* pSrc, const Kvr32s* pSums, Kvr16s* pDst, int len);
void ownHipass5x5Col_16s_C4(const Kvr16s* pSrc, const Kvr32s* pSums, Kvr16s* pDst, int len);
void ownLowpass5x5Col_8u_C1(const Kvr16u* pSums, Kvr8u* pDst, int len);
void ownLowpass5x5Col_8u_C3(const Kvr16u* pSums, Kvr8u* pDst, int len);
void ownLowpass5x5Col_8u_C4(const Kvr16u* pSums, Kvr8u* pDst, int len);
void ownLowpass5x5Col_16s_C1(const Kvr32s* pSums, Kvr16s* pDst, int len);
void ownLowpass5x5Col_16s_C3(const Kvr32s* pSums, Kvr16s* pDst, int len);
void ownLowpass5x5Col_16s_C4(const Kvr32s* pSums, Kvr16s* pDst, int len);

}  // namespace kvr

#endif  // KVRI_FILTERS_FIXED_KERNELS_H
