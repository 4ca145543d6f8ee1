// kvri/geometry/bilinear.h: the bilinear warp family: the coefficient arithmetic (forward map,
// inverse record), the row solver that ownpi_WarpBC and ownpi_WarpBQC share, the three kernel
// signatures with their tables, and the drivers.
//
// The forward map is x' = c00 x y + c01 x + c02 y + c03, y' = c10 x y + c11 x + c12 y + c13
// (double c[2][4]). Its inverse over a convex quadrangle is held as a record of eleven doubles
// k0..k10 with a case code and a root flag: for a point (x', y') let A = k0 x' + k1 y' + k2,
// B = k4 x' + k6 y' + k8, C = k5 x' + k7 y' + k9; then the source point is
//   case 0 (no opposite edges parallel): r = A -+ sqrt(A^2 - B) (- for root flag 0),
//           (r + k10, k3 r + C);
//   case 1 (edges 0-1 and 3-2 parallel): (B / A + k10, C);
//   case 2 (edges 1-2 and 0-3 parallel): (B, C / A + k10);
//   case 3 (a parallelogram): (B, C).
#ifndef KVRI_GEOMETRY_BILINEAR_H
#define KVRI_GEOMETRY_BILINEAR_H

#include <cstdint>

#include "kvr_types.h"
#include "kvri/geometry/warp.h"

namespace kvr {

// ---- coefficients ----------------------------------------------------------------------------
// ownpi_WarpBilinearRect: quad = the images of (x0, y0), (x1, y0), (x1, y1), (x0, y1).
void ownpi_WarpBilinearRect(const double c[2][4], int x0, int y0, int x1, int y1, double quad[4][2]);
// ownpi_GetBilinearTransform: always the orientation value of quad (1 when it turns like the
// rectangle's corners). mode != 0: fwd = the map of the corners (x0, y0), (x1, y0), (x1, y1),
// (x0, y1) onto vertices 0..3 (inv, caseCode, rootFlag untouched, may be null); mode 0: the
// inverse record with its case code and root flag (fwd untouched, may be null). Needs x1 > x0,
// y1 > y0 and a convex, non-degenerate quadrangle.
void ownpi_GetBilinearTransform(double x0, double y0, double x1, double y1, const double quad[4][2], double fwd[2][4],
                                double inv[11], int* caseCode, int* rootFlag, int* orientation, int mode);
// ownpi_GetBilinearTransformQ: fwdA maps the unit square onto quadA, invB carries quadB back
// onto it; the orientation value is quadB's.
void ownpi_GetBilinearTransformQ(const double quadA[4][2], const double quadB[4][2], double fwdA[2][4],
                                 double invB[11], int* caseCode, int* rootFlag, int* orientation);
// ownpi_WarpBilinearRectI: the source points of the corners (x0, y0), (x1, y0), (x1, y1),
// (x0, y1) through the inverse record. No driver calls it.
void ownpi_WarpBilinearRectI(const double inv[11], int x0, int y0, int x1, int y1, double quad[4][2], int caseCode,
                             int rootFlag);

// ---- row solvers -----------------------------------------------------------------------------
// ownpi_WarpBC: the source points of n consecutive pixels of a row from the record's running
// values at the first pixel (A, B, C) and their steps (dA = k0, dB = k4, dC = k5): x as a float
// in buffer[i], y in buffer[n + i]. The running values stay in extended precision.
void ownpi_WarpBC(float* buffer, int n, double C, double dC, double B, double dB, double A, double dA, double k3,
                  double k10, int caseCode, int rootFlag);
// ownpi_WarpBQC: the same solve gives the unit-square point (u, v), carried on through the map
// s of the unit square onto the source quadrangle without rounding, then rounded once to float.
void ownpi_WarpBQC(float* buffer, int n, double C, double dC, double B, double dB, double A, double dA, double k3,
                   double k10, int caseCode, int rootFlag, const double s[2][4]);

namespace warp {

// The (u, v) of one point by case (Root: the sign before the square root in case 0).
template <int Case, int Root> inline void bilinear_point(ext A, ext B, ext C, ext k3, ext k10, ext& u, ext& v) {
  if constexpr (Case == 0) {
    // A^2 - B is positive at pixel centres inside the quadrangle; rounding next to its border can
    // make it negative, and the point is then NaN: the samplers leave such a pixel unwritten.
    const ext q = x87::sqrt(A * A - B);
    const ext r = Root ? A + q : A - q;
    u = r + k10;
    v = k3 * r + C;  // r before k10 is added
  } else if constexpr (Case == 1) {
    u = B / A + k10;
    v = C;
  } else if constexpr (Case == 2) {
    u = B;
    v = C / A + k10;
  } else {
    u = B;
    v = C;
  }
}

// bilinear_loop, bilinear_row: n points from the running values, each case (and root) a loop
// of its own, the case tested once per row; out(i, u, v) stores point i.
template <int Case, int Root, class Out>
inline void bilinear_loop(int n, ext A, ext dA, ext B, ext dB, ext C, ext dC, ext k3, ext k10, Out& out) {
  for (int i = 0; i < n; ++i) {
    ext u, v;
    bilinear_point<Case, Root>(A, B, C, k3, k10, u, v);
    out(i, u, v);
    A += dA;
    B += dB;
    C += dC;
  }
}
template <class Out>
inline void bilinear_row(int n, double C, double dC, double B, double dB, double A, double dA, double k3, double k10,
                         int caseCode, int rootFlag, Out& out) {
  const ext a = A, da = dA, b = B, db = dB, c = C, dc = dC, e3 = k3, e10 = k10;
  switch (caseCode) {
    case 0:
      if (rootFlag) bilinear_loop<0, 1>(n, a, da, b, db, c, dc, e3, e10, out);
      else bilinear_loop<0, 0>(n, a, da, b, db, c, dc, e3, e10, out);
      break;
    case 1: bilinear_loop<1, 0>(n, a, da, b, db, c, dc, e3, e10, out); break;
    case 2: bilinear_loop<2, 0>(n, a, da, b, db, c, dc, e3, e10, out); break;
    default: bilinear_loop<3, 0>(n, a, da, b, db, c, dc, e3, e10, out); break;
  }
}

// Record: what the forward and quadrangle kernels take: the inverse record, its case code and
// root flag, and (quadrangle kernels) the map of the unit square onto the source quadrangle.
struct Record {
  const double* k;
  int caseCode, rootFlag;
  const double* s;
};

}  // namespace warp

namespace warp {

// BilinearGen<Mapped>: the source points of a span through the record, rounded to floats. Per
// row B and C start at k6 y + k8 and k7 y + k9, held as doubles and stepped by k6 and k7; A at
// k1 y + k2, formed afresh each row. A span's first pixel gets A, B, C in extended precision
// passed as doubles; ownpi_WarpBC (Mapped: ownpi_WarpBQC, on through s) solves the span.
template <bool Mapped> struct BilinearGen {
  const double* k;
  int caseCode, rootFlag;
  const double* s;
  int y;
  double Brow, Crow;
  BilinearGen(const Record& r, int yStart) : k(r.k), caseCode(r.caseCode), rootFlag(r.rootFlag), s(r.s), y(yStart) {
    Brow = st64(ext(k[6]) * ext(yStart) + ext(k[8]));
    Crow = st64(ext(k[7]) * ext(yStart) + ext(k[9]));
  }
  void floats(int xL, int n, float* buf) {
    const ext x = xL;
    const ext Arow = ext(k[1]) * ext(y) + ext(k[2]);
    const double A = st64(ext(k[0]) * x + Arow), B = st64(ext(k[4]) * x + ext(Brow));
    const double C = st64(ext(k[5]) * x + ext(Crow));
    if constexpr (Mapped)
      ownpi_WarpBQC(buf, n, C, k[5], B, k[4], A, k[0], k[3], k[10], caseCode, rootFlag,
                    reinterpret_cast<const double(*)[4]>(s));
    else
      ownpi_WarpBC(buf, n, C, k[5], B, k[4], A, k[0], k[3], k[10], caseCode, rootFlag);
  }
  template <class F> void points(int xL, int n, void* buf, F&& f) {
    float* xs = static_cast<float*>(buf);
    floats(xL, n, xs);
    for (int i = 0; i < n; ++i) f(i, x87::ld(xs + i), x87::ld(xs + n + i));
  }
  void next() {
    Brow = st64(ext(Brow) + ext(k[6]));
    Crow = st64(ext(Crow) + ext(k[7]));
    ++y;
  }
};

}  // namespace warp

// ---- kernels ---------------------------------------------------------------------------------
// KVR_WALK: a kernel is one flat walk, its generator and sampler inlined. A file that runs one
// sampler from two walks (a plain and a clipping table) would otherwise get the sampler out of
// line and pass the extended coordinates through memory on every pixel.
#define KVR_WALK __attribute__((flatten))
// Forward kernel: rows yStart..yEnd of the spans, each pixel from the source point of the
// inverse record (one row at a time through ownpi_WarpBC into pBuffer, dstRoi.width * 8 bytes).
using BilinearKernel = void (*)(const void* pSrc, void* pDst, int srcStep, int dstStep, int yStart, int yEnd,
                                const int32_t* spans, const double* inv, int caseCode, int rootFlag, float* pBuffer,
                                int xMax, int yMax);
extern const BilinearKernel kBilinearKernels[24];
// Back kernels: a block of width x height pixels (pDst at its first pixel) from the block
// coefficients b (pixel (i, j) takes b[r][0] i j + b[r][1] i + b[r][2] j + b[r][3]); the plain
// ones read without a test, the clipping ones skip the points outside [X0, X1] x [Y0, Y1].
using BilinearBackKernel = void (*)(const void* pSrc, void* pDst, int srcStep, int dstStep, int width, int height,
                                    const double* b, int xMax, int yMax, float* pBuffer);
using BilinearBackClipKernel = void (*)(const void* pSrc, void* pDst, int srcStep, int dstStep, int width,
                                        int height, const double* b, int X0, int Y0, int X1, int Y1, int xMax,
                                        int yMax, float* pBuffer);
extern const BilinearBackKernel kBilinearBackKernels[24];
extern const BilinearBackClipKernel kBilinearBackClipKernels[24];
// Quadrangle kernels: as the forward kernels, the point carried on through s (ownpi_WarpBQC);
// the clipping ones skip the float points outside [sx0, sx1] x [sy0, sy1].
using BilinearQKernel = void (*)(const void* pSrc, void* pDst, int srcStep, int dstStep, int yStart, int yEnd,
                                 const int32_t* spans, const double* s, const double* inv, int caseCode, int rootFlag,
                                 float* pBuffer, int xMax, int yMax);
using BilinearQClipKernel = void (*)(const void* pSrc, void* pDst, int srcStep, int dstStep, int yStart, int yEnd,
                                     const int32_t* spans, const double* s, const double* inv, int caseCode,
                                     int rootFlag, float* pBuffer, int sx0, int sy0, int sx1, int sy1, int xMax,
                                     int yMax);
extern const BilinearQKernel kBilinearQKernels[24];
extern const BilinearQClipKernel kBilinearQClipKernels[24];

// ---- drivers ---------------------------------------------------------------------------------
// ownpi_WarpBilinear: the forward warp. -8, -6, -14, -22, -8 (planes), 0 origin outside, -57
// clipped source below 2x2, -56 mapped quadrangle degenerate or not convex, +1 nothing covered,
// -9 work buffer, 0.
KvrStatus ownpi_WarpBilinear(const void* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, void* pDst, int dstStep,
                             KvriRect dstRoi, int layout, const double coeffs[2][4], int interpolation);
// ownpi_WarpBilinearBack: the map from destination to source over the whole dstRoi block. -8,
// -6, -14, -22, -8, -56 (the linear part only), 0 origin outside, +1 mapped rectangle misses the
// source box, -9, 0.
KvrStatus ownpi_WarpBilinearBack(const void* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, void* pDst,
                                 int dstStep, KvriRect dstRoi, int layout, const double coeffs[2][4],
                                 int interpolation);
// ownpi_WarpBilinearQ: srcQuad onto dstQuad through the unit square. -8, -6, -14, -22, -8, -58,
// 0 origin outside, +1 nothing to write, -9, 0.
KvrStatus ownpi_WarpBilinearQ(const void* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi,
                              const double srcQuad[4][2], void* pDst, int dstStep, KvriRect dstRoi,
                              const double dstQuad[4][2], int layout, int interpolation);

namespace warp {
// block_coeffs: the map c re-expressed for block coordinates (X - x0, Y - y0).
void block_coeffs(const double c[2][4], int x0, int y0, double b[2][4]);
// run_back: one back kernel (plain, or clipping to `box`) over the width x height block at
// destination pixel (x0, y0) through the map c of destination image coordinates, with the work
// buffer of 8 width bytes (-9 when it cannot be had).
KvrStatus run_back(int method, int layout, bool plain, const void* pSrc, KvriSize srcSize, int srcStep, void* pDst,
                   int dstStep, int x0, int y0, int width, int height, const double c[2][4], Rect box);
}  // namespace warp

}  // namespace kvr

// The exported bilinear warps: the forwarders of warp.h with the bilinear coefficient array.
#define KVR_WARP_BILINEAR(name, SrcT, DstT, layout, driver) \
  KVR_WARP_BY_COEFFS(name, SrcT, DstT, layout, driver, 2, 4)
#define KVR_WARP_BILINEAR_QUAD(name, SrcT, DstT, layout) \
  KVR_WARP_BY_QUADS(name, SrcT, DstT, layout, kvr::ownpi_WarpBilinearQ)

#endif  // KVRI_GEOMETRY_BILINEAR_H
