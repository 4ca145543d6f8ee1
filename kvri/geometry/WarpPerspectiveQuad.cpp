// kvri/geometry/WarpPerspectiveQuad.cpp: kvriWarpPerspectiveQuad_*, the perspective warp of a
// source quadrangle onto a destination quadrangle (driver ownpi_WarpPerspectiveQ).
#include "kvri_warp.h"
#include "kvri/geometry/warp.h"

namespace kvr {

KvrStatus ownpi_WarpPerspectiveQ(const void* pSrc, int srcWidth, int srcHeight, int srcStep, int srcX, int srcY,
                                 int srcRoiWidth, int srcRoiHeight, const double srcQuad[4][2], void* pDst,
                                 int dstStep, int dstX, int dstY, int dstRoiWidth, int dstRoiHeight,
                                 const double dstQuad[4][2], int layout, int interpolation) {
  using namespace warp;
  const KvriSize srcSize{srcWidth, srcHeight};
  KvriRect srcRoi{srcX, srcY, srcRoiWidth, srcRoiHeight};
  const KvriRect dstRoi{dstX, dstY, dstRoiWidth, dstRoiHeight};
  if (KvrStatus s = check_warp(pSrc, srcSize, srcStep, srcRoi, pDst, dstStep, dstRoi, layout, interpolation, srcQuad,
                               dstQuad))
    return s;
  // Any two convex quadrangles are related by a perspective map: no test of the pair.
  if (ownpi_CheckQuad(srcQuad) < 0 || ownpi_CheckQuad(dstQuad) < 0) return kvrStatusBadQuadrangle;
  const int method = fallback(interpolation, srcSize);
  if (!clip_source(srcSize, srcRoi)) return kvrStatusOk;
  const Rect s = bounds(srcRoi), d = bounds(dstRoi);
  bool whole = true;
  for (int k = 0; k < 4; ++k)
    whole = whole && s.x0 <= srcQuad[k][0] && srcQuad[k][0] <= s.x1 && s.y0 <= srcQuad[k][1] && srcQuad[k][1] <= s.y1;
  double inverse[3][3];
  int orientation;
  ownpi_GetPerspectiveTransformQ(srcQuad, dstQuad, inverse, &orientation);
  SpanTable t;
  if (whole) {
    if (!t.clip(dstQuad, d, orientation)) return kvrStatusNothingDone;
  } else {
    // Only the part of srcQuad inside the source rectangle: clip it there, map it into the
    // destination, clip it again; it turns like dstQuad. This path never smooths.
    double poly[kPolyCap][2], other[kPolyCap][2];
    int n = 4;
    for (int k = 0; k < 4; ++k) poly[k][0] = srcQuad[k][0], poly[k][1] = srcQuad[k][1];
    ownpi_ClipPolygon(poly, other, &n, s.x0, s.y0, s.x1, s.y1);
    if (n < 1) return kvrStatusNothingDone;
    double f[3][3];
    int unused;
    ownpi_GetPerspectiveTransformQ(dstQuad, srcQuad, f, &unused);
    for (int i = 0; i < n; ++i) {
      const ext x = poly[i][0], y = poly[i][1];
      const ext r = 1 / (ext(f[2][0]) * x + ext(f[2][1]) * y + ext(f[2][2]));
      other[i][0] = st64((ext(f[0][0]) * x + ext(f[0][1]) * y + ext(f[0][2])) * r);
      other[i][1] = st64((ext(f[1][0]) * x + ext(f[1][1]) * y + ext(f[1][2])) * r);
    }
    ownpi_ClipPolygon(other, poly, &n, d.x0, d.y0, d.x1, d.y1);
    if (!t.polygon(other, n, orientation)) return kvrStatusNothingDone;  // also a table not had
  }
  if (KvrStatus st = run_perspective(method, layout, pSrc, srcSize, srcStep, pDst, dstStep, dstRoi.width, t, inverse[0]))
    return st;
  t.release();
  if (whole && (interpolation & kvrInterSmoothEdge))
    ownpi_SmoothBorder(pDst, dstStep, layout, dstQuad, d.x0, d.y0, d.x1, d.y1, orientation);
  return kvrStatusOk;
}

}  // namespace kvr

using kvr::ownpi_WarpPerspectiveQ;

KvrStatus kvriWarpPerspectiveQuad_8u_C1R(const Kvr8u* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, const double srcQuad[4][2], Kvr8u* pDst, int dstStep, KvriRect dstRoi, const double dstQuad[4][2], int interpolation) {
  return ownpi_WarpPerspectiveQ(pSrc, srcSize.width, srcSize.height, srcStep, srcRoi.x, srcRoi.y, srcRoi.width, srcRoi.height, srcQuad, pDst, dstStep, dstRoi.x, dstRoi.y, dstRoi.width, dstRoi.height, dstQuad, kvr::kLay8uC1, interpolation);
}
KvrStatus kvriWarpPerspectiveQuad_8u_C3R(const Kvr8u* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, const double srcQuad[4][2], Kvr8u* pDst, int dstStep, KvriRect dstRoi, const double dstQuad[4][2], int interpolation) {
  return ownpi_WarpPerspectiveQ(pSrc, srcSize.width, srcSize.height, srcStep, srcRoi.x, srcRoi.y, srcRoi.width, srcRoi.height, srcQuad, pDst, dstStep, dstRoi.x, dstRoi.y, dstRoi.width, dstRoi.height, dstQuad, kvr::kLay8uC3, interpolation);
}
KvrStatus kvriWarpPerspectiveQuad_8u_AC4R(const Kvr8u* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, const double srcQuad[4][2], Kvr8u* pDst, int dstStep, KvriRect dstRoi, const double dstQuad[4][2], int interpolation) {
  return ownpi_WarpPerspectiveQ(pSrc, srcSize.width, srcSize.height, srcStep, srcRoi.x, srcRoi.y, srcRoi.width, srcRoi.height, srcQuad, pDst, dstStep, dstRoi.x, dstRoi.y, dstRoi.width, dstRoi.height, dstQuad, kvr::kLay8uAC4, interpolation);
}
KvrStatus kvriWarpPerspectiveQuad_8u_P3R(const Kvr8u* const pSrc[3], KvriSize srcSize, int srcStep, KvriRect srcRoi, const double srcQuad[4][2], Kvr8u* const pDst[3], int dstStep, KvriRect dstRoi, const double dstQuad[4][2], int interpolation) {
  return ownpi_WarpPerspectiveQ(pSrc, srcSize.width, srcSize.height, srcStep, srcRoi.x, srcRoi.y, srcRoi.width, srcRoi.height, srcQuad, kvr::planes_arg(pDst), dstStep, dstRoi.x, dstRoi.y, dstRoi.width, dstRoi.height, dstQuad, kvr::kLay8uP3, interpolation);
}
KvrStatus kvriWarpPerspectiveQuad_32f_C1R(const Kvr32f* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, const double srcQuad[4][2], Kvr32f* pDst, int dstStep, KvriRect dstRoi, const double dstQuad[4][2], int interpolation) {
  return ownpi_WarpPerspectiveQ(pSrc, srcSize.width, srcSize.height, srcStep, srcRoi.x, srcRoi.y, srcRoi.width, srcRoi.height, srcQuad, pDst, dstStep, dstRoi.x, dstRoi.y, dstRoi.width, dstRoi.height, dstQuad, kvr::kLay32fC1, interpolation);
}
KvrStatus kvriWarpPerspectiveQuad_32f_C3R(const Kvr32f* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, const double srcQuad[4][2], Kvr32f* pDst, int dstStep, KvriRect dstRoi, const double dstQuad[4][2], int interpolation) {
  return ownpi_WarpPerspectiveQ(pSrc, srcSize.width, srcSize.height, srcStep, srcRoi.x, srcRoi.y, srcRoi.width, srcRoi.height, srcQuad, pDst, dstStep, dstRoi.x, dstRoi.y, dstRoi.width, dstRoi.height, dstQuad, kvr::kLay32fC3, interpolation);
}
KvrStatus kvriWarpPerspectiveQuad_32f_AC4R(const Kvr32f* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, const double srcQuad[4][2], Kvr32f* pDst, int dstStep, KvriRect dstRoi, const double dstQuad[4][2], int interpolation) {
  return ownpi_WarpPerspectiveQ(pSrc, srcSize.width, srcSize.height, srcStep, srcRoi.x, srcRoi.y, srcRoi.width, srcRoi.height, srcQuad, pDst, dstStep, dstRoi.x, dstRoi.y, dstRoi.width, dstRoi.height, dstQuad, kvr::kLay32fAC4, interpolation);
}
KvrStatus kvriWarpPerspectiveQuad_32f_P3R(const Kvr32f* const pSrc[3], KvriSize srcSize, int srcStep, KvriRect srcRoi, const double srcQuad[4][2], Kvr32f* const pDst[3], int dstStep, KvriRect dstRoi, const double dstQuad[4][2], int interpolation) {
  return ownpi_WarpPerspectiveQ(pSrc, srcSize.width, srcSize.height, srcStep, srcRoi.x, srcRoi.y, srcRoi.width, srcRoi.height, srcQuad, kvr::planes_arg(pDst), dstStep, dstRoi.x, dstRoi.y, dstRoi.width, dstRoi.height, dstQuad, kvr::kLay32fP3, interpolation);
}
