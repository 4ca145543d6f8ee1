// kvri/geometry/WarpAffineQuad.cpp: kvriWarpAffineQuad_*, the affine warp of a source
// quadrangle onto a destination quadrangle (driver ownpi_WarpAffineQ).
#include "kvri_warp.h"
#include "kvri/geometry/warp.h"

namespace kvr {
namespace {

bool within(const double quad[4][2], warp::Rect r) {
  for (int k = 0; k < 4; ++k)
    if (!(r.x0 <= quad[k][0] && quad[k][0] <= r.x1 && r.y0 <= quad[k][1] && quad[k][1] <= r.y1)) return false;
  return true;
}

}  // namespace

KvrStatus ownpi_WarpAffineQ(const void* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi,
                            const double srcQuad[4][2], void* pDst, int dstStep, KvriRect dstRoi,
                            const double dstQuad[4][2], int layout, int interpolation) {
  using namespace warp;
  if (KvrStatus s = check_warp(pSrc, srcSize, srcStep, srcRoi, pDst, dstStep, dstRoi, layout, interpolation, srcQuad,
                               dstQuad))
    return s;
  if (ownpi_CheckQuad(srcQuad) < 0 || ownpi_CheckQuad(dstQuad) < 0) return kvrStatusBadQuadrangle;
  // The map from the destination onto the source, from vertices 0 to 2; vertex 3 must follow it.
  double map[2][3];
  int orientation;
  ownpi_GetAffineTransformQ(srcQuad, dstQuad, map, &orientation);
  static const double kEps = 1e-7;
  for (int a = 0; a < 2; ++a) {
    const ext miss = ext(map[a][0]) * ext(dstQuad[3][0]) + ext(map[a][1]) * ext(dstQuad[3][1]) + ext(map[a][2]) -
                     ext(srcQuad[3][a]);
    if ((miss < 0 ? -miss : miss) > ext(kEps)) return kvrStatusBadQuadrangle;
  }
  const int method = fallback(interpolation, srcSize);
  if (!clip_source(srcSize, srcRoi)) return kvrStatusOk;
  const Rect s = bounds(srcRoi), d = bounds(dstRoi);
  if (within(srcQuad, s)) {
    {
      SpanTable t;
      if (!t.clip(dstQuad, d, orientation)) return kvrStatusNothingDone;
      if (KvrStatus st = run_affine(method, layout, pSrc, srcSize, srcStep, pDst, dstStep, dstRoi.width, t, map[0]))
        return st;
    }
    if (interpolation & kvrInterSmoothEdge)
      ownpi_SmoothBorder(pDst, dstStep, layout, dstQuad, d.x0, d.y0, d.x1, d.y1, orientation);
    return kvrStatusOk;
  }
  // Only the part of srcQuad inside the source rectangle: clip it there, map it into the
  // destination, clip it again; the polygon turns like dstQuad. This path never smooths.
  double poly[kPolyCap][2], other[kPolyCap][2];
  int n = 4;
  for (int k = 0; k < 4; ++k) poly[k][0] = srcQuad[k][0], poly[k][1] = srcQuad[k][1];
  ownpi_ClipPolygon(poly, other, &n, s.x0, s.y0, s.x1, s.y1);
  if (n <= 0) return kvrStatusNothingDone;
  double forward[2][3];
  int unused;
  ownpi_GetAffineTransformQ(dstQuad, srcQuad, forward, &unused);
  for (int i = 0; i < n; ++i) {
    const ext x = poly[i][0], y = poly[i][1];
    other[i][0] = st64(ext(forward[0][0]) * x + ext(forward[0][1]) * y + ext(forward[0][2]));
    other[i][1] = st64(ext(forward[1][0]) * x + ext(forward[1][1]) * y + ext(forward[1][2]));
  }
  ownpi_ClipPolygon(other, poly, &n, d.x0, d.y0, d.x1, d.y1);
  SpanTable t;
  if (!t.polygon(other, n, orientation)) return kvrStatusNothingDone;  // also a table not had
  return run_affine(method, layout, pSrc, srcSize, srcStep, pDst, dstStep, dstRoi.width, t, map[0]);
}

}  // namespace kvr

using kvr::ownpi_WarpAffineQ;

KvrStatus kvriWarpAffineQuad_8u_C1R(const Kvr8u* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, const double srcQuad[4][2], Kvr8u* pDst, int dstStep, KvriRect dstRoi, const double dstQuad[4][2], int interpolation) {
  return ownpi_WarpAffineQ(pSrc, srcSize, srcStep, srcRoi, srcQuad, pDst, dstStep, dstRoi, dstQuad, kvr::kLay8uC1, interpolation);
}
KvrStatus kvriWarpAffineQuad_8u_C3R(const Kvr8u* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, const double srcQuad[4][2], Kvr8u* pDst, int dstStep, KvriRect dstRoi, const double dstQuad[4][2], int interpolation) {
  return ownpi_WarpAffineQ(pSrc, srcSize, srcStep, srcRoi, srcQuad, pDst, dstStep, dstRoi, dstQuad, kvr::kLay8uC3, interpolation);
}
KvrStatus kvriWarpAffineQuad_8u_AC4R(const Kvr8u* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, const double srcQuad[4][2], Kvr8u* pDst, int dstStep, KvriRect dstRoi, const double dstQuad[4][2], int interpolation) {
  return ownpi_WarpAffineQ(pSrc, srcSize, srcStep, srcRoi, srcQuad, pDst, dstStep, dstRoi, dstQuad, kvr::kLay8uAC4, interpolation);
}
KvrStatus kvriWarpAffineQuad_8u_P3R(const Kvr8u* const pSrc[3], KvriSize srcSize, int srcStep, KvriRect srcRoi, const double srcQuad[4][2], Kvr8u* const pDst[3], int dstStep, KvriRect dstRoi, const double dstQuad[4][2], int interpolation) {
  return ownpi_WarpAffineQ(pSrc, srcSize, srcStep, srcRoi, srcQuad, kvr::planes_arg(pDst), dstStep, dstRoi, dstQuad, kvr::kLay8uP3, interpolation);
}
KvrStatus kvriWarpAffineQuad_32f_C1R(const Kvr32f* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, const double srcQuad[4][2], Kvr32f* pDst, int dstStep, KvriRect dstRoi, const double dstQuad[4][2], int interpolation) {
  return ownpi_WarpAffineQ(pSrc, srcSize, srcStep, srcRoi, srcQuad, pDst, dstStep, dstRoi, dstQuad, kvr::kLay32fC1, interpolation);
}
KvrStatus kvriWarpAffineQuad_32f_C3R(const Kvr32f* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, const double srcQuad[4][2], Kvr32f* pDst, int dstStep, KvriRect dstRoi, const double dstQuad[4][2], int interpolation) {
  return ownpi_WarpAffineQ(pSrc, srcSize, srcStep, srcRoi, srcQuad, pDst, dstStep, dstRoi, dstQuad, kvr::kLay32fC3, interpolation);
}
KvrStatus kvriWarpAffineQuad_32f_AC4R(const Kvr32f* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, const double srcQuad[4][2], Kvr32f* pDst, int dstStep, KvriRect dstRoi, const double dstQuad[4][2], int interpolation) {
  return ownpi_WarpAffineQ(pSrc, srcSize, srcStep, srcRoi, srcQuad, pDst, dstStep, dstRoi, dstQuad, kvr::kLay32fAC4, interpolation);
}
KvrStatus kvriWarpAffineQuad_32f_P3R(const Kvr32f* const pSrc[3], KvriSize srcSize, int srcStep, KvriRect srcRoi, const double srcQuad[4][2], Kvr32f* const pDst[3], int dstStep, KvriRect dstRoi, const double dstQuad[4][2], int interpolation) {
  return ownpi_WarpAffineQ(pSrc, srcSize, srcStep, srcRoi, srcQuad, kvr::planes_arg(pDst), dstStep, dstRoi, dstQuad, kvr::kLay32fP3, interpolation);
}
