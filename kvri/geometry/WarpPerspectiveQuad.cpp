// kvri/geometry/WarpPerspectiveQuad.cpp: kvriWarpPerspectiveQuad_*, the perspective warp of a
// source quadrangle onto a destination quadrangle (driver ownpi_WarpPerspectiveQ).
#include "kvri_warp.h"
#include "kvri/geometry/warp.h"

namespace kvr {

// Warps one source quadrangle onto a destination quadrangle, with the perspective map derived from
// the two sets of vertices instead of given as coefficients. After the argument and quadrangle
// checks, the source rectangle is clipped and the destination-to-source map is built. quad_pair
// then supplies the span table, and run_perspective fills those spans with the same kernels as the
// other perspective warps.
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
  // A source rectangle that leaves nothing to read is a success, and the destination stays
  // untouched.
  if (!clip_source(srcSize, srcRoi)) return kvrStatusOk;
  const Rect s = bounds(srcRoi), d = bounds(dstRoi);
  double inverse[3][3];
  int orientation;
  // The map depends on the quadrangles alone, so clipping the source rectangle limits which pixels
  // are written without shifting the image.
  ownpi_GetPerspectiveTransformQ(srcQuad, dstQuad, inverse, &orientation);
  // The rectangles s and d travel with the quadrangles because either quadrangle may reach beyond
  // its rectangle.
  return quad_pair<3>(srcQuad, dstQuad, s, d, orientation, interpolation & kvrInterSmoothEdge, pDst, dstStep, layout,
                      [&](const SpanTable& t) {
                        return run_perspective(method, layout, pSrc, srcSize, srcStep, pDst, dstStep, dstRoi.width,
                                               t, inverse[0]);
                      });
}

}  // namespace kvr

// One exported function for each of the eight layouts, all ending in the driver above.
KVR_WARP_PERSPECTIVE_QUAD(kvriWarpPerspectiveQuad_8u_C1R, const Kvr8u*, Kvr8u*, kvr::kLay8uC1)
KVR_WARP_PERSPECTIVE_QUAD(kvriWarpPerspectiveQuad_8u_C3R, const Kvr8u*, Kvr8u*, kvr::kLay8uC3)
KVR_WARP_PERSPECTIVE_QUAD(kvriWarpPerspectiveQuad_8u_AC4R, const Kvr8u*, Kvr8u*, kvr::kLay8uAC4)
KVR_WARP_PERSPECTIVE_QUAD(kvriWarpPerspectiveQuad_8u_P3R, const Kvr8u* const*, Kvr8u* const*, kvr::kLay8uP3)
KVR_WARP_PERSPECTIVE_QUAD(kvriWarpPerspectiveQuad_32f_C1R, const Kvr32f*, Kvr32f*, kvr::kLay32fC1)
KVR_WARP_PERSPECTIVE_QUAD(kvriWarpPerspectiveQuad_32f_C3R, const Kvr32f*, Kvr32f*, kvr::kLay32fC3)
KVR_WARP_PERSPECTIVE_QUAD(kvriWarpPerspectiveQuad_32f_AC4R, const Kvr32f*, Kvr32f*, kvr::kLay32fAC4)
KVR_WARP_PERSPECTIVE_QUAD(kvriWarpPerspectiveQuad_32f_P3R, const Kvr32f* const*, Kvr32f* const*, kvr::kLay32fP3)
