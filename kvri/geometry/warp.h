// kvri/geometry/warp.h: the warp frame every warp driver follows, and the affine warp pieces
// other families call (rotation and shear warp through ownpi_WarpAffine; quadrangle functions
// map rectangles through ownpi_WarpAffineRect).
//
// A warp driver: check its arguments (check_warp), apply the interpolation fallbacks on the
// source image size (fallback), clip the source rectangle to the image (clip_source), build the
// destination quadrangle and the inverse map, turn the quadrangle into row spans (ownpi_ClipQuad
// or polygon_spans, held in a SpanTable), call one kernel for all rows (run_kernel), release,
// and smooth the border on request (ownpi_SmoothBorder). A kernel is a span_walk (sample.h)
// of a coordinate generator and a method over a layout.
#ifndef KVRI_GEOMETRY_WARP_H
#define KVRI_GEOMETRY_WARP_H

#include <cstdint>

#include "kvr_types.h"
#include "common/malloc.h"
#include "kvri/geometry/quad.h"
#include "kvri/geometry/sample.h"

namespace kvr {

constexpr int kMethodMask = 0x7FFFFFFF;

namespace warp {

// Rect: the inclusive bounds of a KvriRect.
struct Rect {
  int x0, y0, x1, y1;
};
// The far bounds are formed in 64 bits and kept to the int range, so a wild destination
// rectangle cannot wrap.
inline int far_bound(int origin, int size) {
  const int64_t b = int64_t(origin) + size - 1;
  return b > INT32_MAX ? INT32_MAX : int(b);
}
inline Rect bounds(KvriRect r) { return Rect{r.x, r.y, far_bound(r.x, r.width), far_bound(r.y, r.height)}; }

// bad_rect: a rectangle with a negative origin or an empty size.
inline bool bad_rect(KvriRect r) { return r.x < 0 || r.y < 0 || r.width < 1 || r.height < 1; }

// check_warp: the checks every warp starts with, in order: pSrc, pDst and the map arguments
// (coefficients or quadrangles) null -8; srcSize, srcRoi, dstRoi bounds -6; steps -14; the
// method (bit 31 masked off) not 1, 2 or 4 -22; for P3 the three source then the three
// destination plane pointers null -8.
KvrStatus check_warp(const void* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, const void* pDst, int dstStep,
                     KvriRect dstRoi, int layout, int interpolation, const void* map0, const void* map1 = "");
// fallback: the method after the fallbacks on the whole source image: nearest for a source one
// pixel wide or high, linear for cubic on a source narrower or lower than 4.
int fallback(int interpolation, KvriSize srcSize);
// clip_source: false when the source rectangle's origin lies outside the image (the warp then
// returns 0 with nothing written); else the rectangle clipped to the image.
bool clip_source(KvriSize srcSize, KvriRect& srcRoi);
// singular: |r0[0] r1[1] - r0[1] r1[0]| <= 1e-7 for the two coefficient rows r0, r1 of a map's
// linear part, the bound included (NaN passes).
bool singular(const double* r0, const double* r1);
// misses: the bounding box b (ownpi_GetQuadrangleBound) lies wholly outside r (NaN bounds do
// not miss).
inline bool misses(const double b[2][2], Rect r) {
  return b[0][0] > r.x1 || b[0][1] > r.y1 || b[1][0] < r.x0 || b[1][1] < r.y0;
}

// SpanTable: the row spans of one call, released when it goes.
struct SpanTable {
  int32_t* spans = nullptr;
  int yStart = 0, yEnd = -1;
  SpanTable() = default;
  SpanTable(const SpanTable&) = delete;
  SpanTable& operator=(const SpanTable&) = delete;
  ~SpanTable() { aligned_free(spans); }
  // clip: ownpi_ClipQuad of the quadrangle into this table; false when there is no row to write.
  bool clip(const double quad[4][2], Rect dst, int orientation) {
    return ownpi_ClipQuad(quad, dst.x0, dst.y0, dst.x1, dst.y1, orientation, &spans, &yStart, &yEnd) != 0;
  }
  // polygon: polygon_spans of a polygon that already lies in the destination.
  bool polygon(const double (*poly)[2], int count, int orientation) {
    return polygon_spans(poly, count, orientation, &spans, &yStart, &yEnd) != 0;
  }
};

// run_kernel: the kernel call of a driver. The destination pointer is advanced to row yStart
// (for P3 a local array of the three advanced plane pointers: the caller's array is only read);
// the work buffer of dstWidth * 8 bytes is taken when `buffer`, and its failure gives -9. `call`
// is call(pDstRows, pBuffer). Returns 0 after the call.
// run_kernel_at: the same for a kernel that starts at pixel (x, y) of the destination (a block):
// the pointer advanced by y rows and x pixels, the work buffer of workBytes (none when 0).
template <class Call>
KvrStatus run_kernel_at(void* pDst, int dstStep, int layout, int x, int y, uint64_t workBytes, Call&& call) {
  const ptrdiff_t element = (layout >> 2) ? 4 : 1;
  const ptrdiff_t pixel = planar(layout) ? element : element * ((layout & 3) == 0 ? 1 : (layout & 3) == 1 ? 3 : 4);
  const ptrdiff_t off = ptrdiff_t(dstStep) * y + pixel * x;
  void* planes[3];
  void* dst;
  if (planar(layout)) {
    for (int p = 0; p < 3; ++p) planes[p] = static_cast<unsigned char*>(static_cast<void* const*>(pDst)[p]) + off;
    dst = planes;
  } else {
    dst = static_cast<unsigned char*>(pDst) + off;
  }
  void* work = workBytes ? aligned_alloc_bytes(workBytes) : nullptr;
  if (workBytes && !work) return kvrStatusOutOfMemory;
  call(dst, work);
  aligned_free(work);
  return kvrStatusOk;
}
template <class Call>
KvrStatus run_kernel(void* pDst, int dstStep, int layout, const SpanTable& t, bool buffer, int dstWidth, Call&& call) {
  return run_kernel_at(pDst, dstStep, layout, 0, t.yStart, buffer ? uint64_t(dstWidth) * 8 : 0, call);
}

// within: every vertex of the quadrangle in the closed rectangle r (bounds included).
inline bool within(const double quad[4][2], Rect r) {
  for (int k = 0; k < 4; ++k)
    if (!(r.x0 <= quad[k][0] && quad[k][0] <= r.x1 && r.y0 <= quad[k][1] && quad[k][1] <= r.y1)) return false;
  return true;
}

// warp_quad: the end of a driver that writes the pixels of a destination quadrangle: its row
// spans within the destination rectangle (+1 when there are none), run(spans) for the kernel
// call, the spans released, then the border smoothing when asked (of the unclipped quadrangle,
// on the caller's destination pointer).
template <class Run>
KvrStatus warp_quad(const double quad[4][2], Rect d, int orientation, bool smooth, void* pDst, int dstStep, int layout,
                    Run&& run) {
  {
    SpanTable t;
    if (!t.clip(quad, d, orientation)) return kvrStatusNothingDone;
    if (KvrStatus st = run(t)) return st;
  }
  if (smooth) ownpi_SmoothBorder(pDst, dstStep, layout, quad, d.x0, d.y0, d.x1, d.y1, orientation);
  return kvrStatusOk;
}

// warp_part: the end of a quadrangle driver whose source quadrangle reaches out of the source
// rectangle s: the part inside s, each vertex mapped into the destination by map(x, y, out),
// clipped to d, as row spans turning like the destination quadrangle (orientation); +1 when
// nothing is left or the table cannot be had; then run(spans). It never smooths.
template <class Map, class Run>
KvrStatus warp_part(const double srcQuad[4][2], Rect s, Rect d, int orientation, Map&& map, Run&& run) {
  double poly[kPolyCap][2], other[kPolyCap][2];
  int n = 4;
  for (int k = 0; k < 4; ++k) poly[k][0] = srcQuad[k][0], poly[k][1] = srcQuad[k][1];
  ownpi_ClipPolygon(poly, other, &n, s.x0, s.y0, s.x1, s.y1);
  if (n < 1) return kvrStatusNothingDone;
  for (int i = 0; i < n; ++i) map(ext(poly[i][0]), ext(poly[i][1]), other[i]);
  ownpi_ClipPolygon(other, poly, &n, d.x0, d.y0, d.x1, d.y1);
  SpanTable t;
  if (!t.polygon(other, n, orientation)) return kvrStatusNothingDone;
  return run(t);
}

// run_affine: the kernel call of the affine drivers: entry layout * 3 + (method >> 1) of the
// affine kernel table over the spans, with the destination-to-source coefficients; the work
// buffer is taken for cubic (-9 when it cannot be had).
KvrStatus run_affine(int method, int layout, const void* pSrc, KvriSize srcSize, int srcStep, void* pDst,
                     int dstStep, int dstWidth, const SpanTable& t, const double* coeffs);

}  // namespace warp

// planes_arg: a P3 destination array as the drivers take it; they only read the array.
// dst_arg: any destination so: the image pointer, or a P3 array.
template <class T> inline void* planes_arg(T* const* p) { return const_cast<T**>(p); }
template <class T> inline void* dst_arg(T* p) { return p; }
template <class T> inline void* dst_arg(T* const* p) { return planes_arg(p); }

// The exported warps are one-line forwarders, one macro per signature shape: the full name, the
// source and destination parameter types (P3: arrays of plane pointers), the layout code and the
// driver. Warps by coefficients differ only in the coefficient array (rows x cols); warps of a
// quadrangle pair all have the same shape.
#define KVR_WARP_BY_COEFFS(name, SrcT, DstT, layout, driver, rows, cols)                                      \
  KvrStatus name(SrcT pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, DstT pDst, int dstStep,           \
                 KvriRect dstRoi, const double coeffs[rows][cols], int interpolation) {                      \
    return driver(pSrc, srcSize, srcStep, srcRoi, kvr::dst_arg(pDst), dstStep, dstRoi, layout, coeffs,      \
                  interpolation);                                                                           \
  }
#define KVR_WARP_BY_QUADS(name, SrcT, DstT, layout, driver)                                                    \
  KvrStatus name(SrcT pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, const double srcQuad[4][2],       \
                 DstT pDst, int dstStep, KvriRect dstRoi, const double dstQuad[4][2], int interpolation) {    \
    return driver(pSrc, srcSize, srcStep, srcRoi, srcQuad, kvr::dst_arg(pDst), dstStep, dstRoi, dstQuad,    \
                  layout, interpolation);                                                                   \
  }
#define KVR_WARP_AFFINE(name, SrcT, DstT, layout, driver) KVR_WARP_BY_COEFFS(name, SrcT, DstT, layout, driver, 2, 3)
#define KVR_WARP_AFFINE_QUAD(name, SrcT, DstT, layout) \
  KVR_WARP_BY_QUADS(name, SrcT, DstT, layout, kvr::ownpi_WarpAffineQ)
#define KVR_WARP_PERSPECTIVE(name, SrcT, DstT, layout, driver)                                                 \
  KvrStatus name(SrcT pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, DstT pDst, int dstStep,           \
                 KvriRect dstRoi, const double coeffs[3][3], int interpolation) {                            \
    return driver(pSrc, srcSize.width, srcSize.height, srcStep, srcRoi.x, srcRoi.y, srcRoi.width,             \
                  srcRoi.height, kvr::dst_arg(pDst), dstStep, dstRoi.x, dstRoi.y, dstRoi.width, dstRoi.height, \
                  layout, coeffs, interpolation);                                                           \
  }
#define KVR_WARP_PERSPECTIVE_QUAD(name, SrcT, DstT, layout)                                                    \
  KvrStatus name(SrcT pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, const double srcQuad[4][2],       \
                 DstT pDst, int dstStep, KvriRect dstRoi, const double dstQuad[4][2], int interpolation) {    \
    return kvr::ownpi_WarpPerspectiveQ(pSrc, srcSize.width, srcSize.height, srcStep, srcRoi.x, srcRoi.y,      \
                                       srcRoi.width, srcRoi.height, srcQuad, kvr::dst_arg(pDst), dstStep,    \
                                       dstRoi.x, dstRoi.y, dstRoi.width, dstRoi.height, dstQuad, layout,     \
                                       interpolation);                                                      \
  }

// ---- the affine family -------------------------------------------------------------------------
// Affine warp kernel: rows yStart..yEnd of the span table, each pixel from the source point
// (c00 x + c01 y + c02, c10 x + c11 y + c12) of the six inverse coefficients. pSrc is pixel (0, 0)
// of the source (P3: the caller's plane array), pDst row yStart of the destination (P3: an array
// of three row pointers), xMax and yMax the last column and row of the source image, pBuffer the
// work buffer (cubic 8u only).
using AffineKernel = void (*)(const void* pSrc, void* pDst, int srcStep, int dstStep, int yStart, int yEnd,
                              const int32_t* spans, const double* coeffs, int xMax, int yMax, void* pBuffer);
// The 24 kernels, entry layout * 3 + (method >> 1).
extern const AffineKernel kAffineKernels[24];

// ownpi_WarpAffineRect: the images of (x0, y0), (x1, y0), (x1, y1), (x0, y1) under coeffs.
void ownpi_WarpAffineRect(const double coeffs[2][3], int x0, int y0, int x1, int y1, double quad[4][2]);
// ownpi_GetAffineTransform: mode 0, the map from the quadrangle back onto the rectangle; any
// other mode, the map from the rectangle onto the quadrangle (from vertices 0, 1, 2). The
// orientation value is 1 when the quadrangle turns like the rectangle.
void ownpi_GetAffineTransform(int x0, int y0, int x1, int y1, const double quad[4][2], double coeffs[2][3],
                              int* orientation, int mode);
// ownpi_GetAffineTransformQ: the map sending vertices 0, 1, 2 of `source` onto those of `target`
// (translation fixed at vertex 2); orientation 1 when `source` turns positively.
void ownpi_GetAffineTransformQ(const double target[4][2], const double source[4][2], double coeffs[2][3],
                               int* orientation);
// ownpi_WarpAffine: the forward affine warp (coefficients map source to destination). pSrc and
// pDst are pixel (0, 0) of the images (P3: arrays of three plane pointers). Statuses: -8, -6,
// -14, -22, -8 (planes), -56 singular, 0 origin outside, -57 clipped source below 2x2, +1
// nothing to write, -9 work buffer, 0.
KvrStatus ownpi_WarpAffine(const void* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, void* pDst, int dstStep,
                           KvriRect dstRoi, int layout, const double coeffs[2][3], int interpolation);
// ownpi_WarpAffineBack: the same with coefficients from destination to source; no -57, no
// smoothing.
KvrStatus ownpi_WarpAffineBack(const void* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, void* pDst,
                               int dstStep, KvriRect dstRoi, int layout, const double coeffs[2][3], int interpolation);
// ownpi_WarpAffineQ: the warp of srcQuad onto dstQuad (-58 for a bad pair); the part of srcQuad
// outside the source rectangle is left out.
KvrStatus ownpi_WarpAffineQ(const void* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi,
                            const double srcQuad[4][2], void* pDst, int dstStep, KvriRect dstRoi,
                            const double dstQuad[4][2], int layout, int interpolation);

// ---- the perspective family --------------------------------------------------------------------
// Perspective warp kernel: as the affine kernel, with the nine inverse coefficients (the source
// point of (x, y) is ((c00 x + c01 y + c02) / w, (c10 x + c11 y + c12) / w), w = c20 x + c21 y +
// c22, any scale) and the work buffer (8 bytes per destination column, every method) before
// xMax and yMax.
using PerspectiveKernel = void (*)(const void* pSrc, void* pDst, int srcStep, int dstStep, int yStart, int yEnd,
                                   const int32_t* spans, const double* coeffs, void* pBuffer, int xMax, int yMax);
extern const PerspectiveKernel kPerspectiveKernels[24];

// ownpi_WarpPC: buffer[k] = (x0 + k dx) / (w0 + k dw) and buffer[n + k] = (y0 + k dy) / (w0 + k dw)
// as floats for k < n: one reciprocal per group of four denominators (tail groups of three, two,
// one), each rounded to single, then the numerators in extended precision times it, rounded to
// single, the y coordinate first.
void ownpi_WarpPC(float* buffer, int n, float w0, float dw, float x0, float dx, float y0, float dy);
// ownpi_WarpPerspectiveRect: the images of (x0, y0), (x1, y0), (x1, y1), (x0, y1).
void ownpi_WarpPerspectiveRect(const double coeffs[3][3], int x0, int y0, int x1, int y1, double quad[4][2]);
// ownpi_GetPerspectiveTransform: direction != 0, the map from the rectangle onto the quadrangle
// with denominator 1 at (x0, y0); direction 0, its adjugate (the map back). Needs x1 > x0 and
// y1 > y0. The orientation value is the quadrangle's, from the turn at vertex 3.
void ownpi_GetPerspectiveTransform(int x0, int y0, int x1, int y1, const double quad[4][2], double coeffs[3][3],
                                   int* orientation, int direction);
// ownpi_GetPerspectiveTransformQ: the map sending vertex i of quadB onto vertex i of quadA,
// S(quadA) adj(S(quadB)) unnormalised; the orientation value of quadB.
void ownpi_GetPerspectiveTransformQ(const double quadA[4][2], const double quadB[4][2], double coeffs[3][3],
                                    int* orientation);
// The drivers, rectangles passed member by member. Statuses as the affine ones; -56 also for
// |c22| <= 1e-7 and, forward and back, for a map whose denominator vanishes or changes sign
// over the rectangle it is applied to; -57 forward only.
KvrStatus ownpi_WarpPerspective(const void* pSrc, int srcWidth, int srcHeight, int srcStep, int srcX, int srcY,
                                int srcRoiWidth, int srcRoiHeight, void* pDst, int dstStep, int dstX, int dstY,
                                int dstRoiWidth, int dstRoiHeight, int layout, const double coeffs[3][3],
                                int interpolation);
KvrStatus ownpi_WarpPerspectiveBack(const void* pSrc, int srcWidth, int srcHeight, int srcStep, int srcX, int srcY,
                                    int srcRoiWidth, int srcRoiHeight, void* pDst, int dstStep, int dstX, int dstY,
                                    int dstRoiWidth, int dstRoiHeight, int layout, const double coeffs[3][3],
                                    int interpolation);
KvrStatus ownpi_WarpPerspectiveQ(const void* pSrc, int srcWidth, int srcHeight, int srcStep, int srcX, int srcY,
                                 int srcRoiWidth, int srcRoiHeight, const double srcQuad[4][2], void* pDst,
                                 int dstStep, int dstX, int dstY, int dstRoiWidth, int dstRoiHeight,
                                 const double dstQuad[4][2], int layout, int interpolation);

namespace warp {
// singular3: |c00 c11 - c01 c10| <= 1e-7 or |c22| <= 1e-7, NaN in either included.
bool singular3(const double c[3][3]);
// one_sign: the denominator c20 x + c21 y + c22 non-zero and of one sign at the four corners of
// r, so over all of it (it is linear).
bool one_sign(const double c[3][3], Rect r);
// run_perspective: the kernel call of the perspective drivers (the work buffer for every method).
KvrStatus run_perspective(int method, int layout, const void* pSrc, KvriSize srcSize, int srcStep, void* pDst,
                          int dstStep, int dstWidth, const SpanTable& t, const double* coeffs);

// pair_map, map_point: the map of a quadrangle pair of the kind of f (2 x 3 affine, 3 x 3
// perspective) and a point carried through it, in extended precision, each coordinate rounded
// once to double.
inline void pair_map(const double target[4][2], const double source[4][2], double (&f)[2][3]) {
  int unused;
  ownpi_GetAffineTransformQ(target, source, f, &unused);
}
inline void pair_map(const double target[4][2], const double source[4][2], double (&f)[3][3]) {
  int unused;
  ownpi_GetPerspectiveTransformQ(target, source, f, &unused);
}
inline void map_point(const double (&f)[2][3], ext x, ext y, double* out) {
  out[0] = st64(ext(f[0][0]) * x + ext(f[0][1]) * y + ext(f[0][2]));
  out[1] = st64(ext(f[1][0]) * x + ext(f[1][1]) * y + ext(f[1][2]));
}
inline void map_point(const double (&f)[3][3], ext x, ext y, double* out) {
  const ext r = 1 / (ext(f[2][0]) * x + ext(f[2][1]) * y + ext(f[2][2]));
  out[0] = st64((ext(f[0][0]) * x + ext(f[0][1]) * y + ext(f[0][2])) * r);
  out[1] = st64((ext(f[1][0]) * x + ext(f[1][1]) * y + ext(f[1][2])) * r);
}
// quad_pair: the end of the affine (Rows 2) and perspective (Rows 3) quadrangle drivers, run(spans)
// being the kernel call: the whole pair (smoothed when asked) when srcQuad lies in the source
// rectangle s; else only the part of srcQuad inside s, carried onto dstQuad by the pair's
// source-to-destination map (warp_part, never smoothed).
template <int Rows, class Run>
KvrStatus quad_pair(const double srcQuad[4][2], const double dstQuad[4][2], Rect s, Rect d, int orientation,
                    bool smooth, void* pDst, int dstStep, int layout, Run&& run) {
  if (within(srcQuad, s)) return warp_quad(dstQuad, d, orientation, smooth, pDst, dstStep, layout, run);
  double f[Rows][3];
  pair_map(dstQuad, srcQuad, f);
  return warp_part(srcQuad, s, d, orientation, [&](ext x, ext y, double* out) { map_point(f, x, y, out); }, run);
}
}  // namespace warp

}  // namespace kvr

#endif  // KVRI_GEOMETRY_WARP_H
