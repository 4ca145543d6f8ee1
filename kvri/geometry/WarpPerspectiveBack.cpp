// kvri/geometry/WarpPerspectiveBack.cpp: kvriWarpPerspectiveBack_*, the perspective warp by
// coefficients from destination to source (driver ownpi_WarpPerspectiveBack).
#include "kvri_warp.h"
#include "kvri/geometry/warp.h"

namespace kvr {

KvrStatus ownpi_WarpPerspectiveBack(const void* pSrc, int srcWidth, int srcHeight, int srcStep, int srcX, int srcY,
                                    int srcRoiWidth, int srcRoiHeight, void* pDst, int dstStep, int dstX, int dstY,
                                    int dstRoiWidth, int dstRoiHeight, int layout, const double coeffs[3][3],
                                    int interpolation) {
  using namespace warp;
  const KvriSize srcSize{srcWidth, srcHeight};
  KvriRect srcRoi{srcX, srcY, srcRoiWidth, srcRoiHeight};
  const KvriRect dstRoi{dstX, dstY, dstRoiWidth, dstRoiHeight};
  if (KvrStatus s = check_warp(pSrc, srcSize, srcStep, srcRoi, pDst, dstStep, dstRoi, layout, interpolation, coeffs))
    return s;
  if (singular3(coeffs)) return kvrStatusSingularTransform;
  const int method = fallback(interpolation, srcSize);
  if (!clip_source(srcSize, srcRoi)) return kvrStatusOk;
  const Rect s = bounds(srcRoi), d = bounds(dstRoi);
  // The caller's map is applied to the destination rectangle: it must not fold there.
  if (!one_sign(coeffs, d)) return kvrStatusSingularTransform;
  // The source-to-destination map: from the destination rectangle's corners seen in the source;
  // a rectangle one pixel wide or high has no such map (its sides divide by zero), so there it is
  // the adjugate of the caller's map, with the orientation of the map over the rectangle.
  double forward[3][3];
  int orientation;
  if (d.x1 > d.x0 && d.y1 > d.y0) {
    double quadA[4][2];
    ownpi_WarpPerspectiveRect(coeffs, d.x0, d.y0, d.x1, d.y1, quadA);
    ownpi_GetPerspectiveTransform(d.x0, d.y0, d.x1, d.y1, quadA, forward, &orientation, 0);
  } else {
    const ext c00 = coeffs[0][0], c01 = coeffs[0][1], c02 = coeffs[0][2], c10 = coeffs[1][0], c11 = coeffs[1][1],
              c12 = coeffs[1][2], c20 = coeffs[2][0], c21 = coeffs[2][1], c22 = coeffs[2][2];
    const ext adj[3][3] = {{c11 * c22 - c12 * c21, c02 * c21 - c01 * c22, c01 * c12 - c02 * c11},
                           {c12 * c20 - c10 * c22, c00 * c22 - c02 * c20, c02 * c10 - c00 * c12},
                           {c10 * c21 - c11 * c20, c01 * c20 - c00 * c21, c00 * c11 - c01 * c10}};
    for (int r = 0; r < 3; ++r)
      for (int k = 0; k < 3; ++k) forward[r][k] = st64(adj[r][k]);
    // The map's Jacobian has the sign of det(coeffs) / w^3, w the denominator (one sign here).
    const ext det = c00 * adj[0][0] + c01 * adj[1][0] + c02 * adj[2][0];
    const ext w = c20 * ext(d.x0) + c21 * ext(d.y0) + c22;
    orientation = (det > 0) == (w > 0);
  }
  double quadB[4][2];
  ownpi_WarpPerspectiveRect(forward, s.x0, s.y0, s.x1, s.y1, quadB);
  // The smooth flag passed the method check and is ignored.
  return warp_quad(quadB, d, orientation, false, pDst, dstStep, layout, [&](const SpanTable& t) {
    return run_perspective(method, layout, pSrc, srcSize, srcStep, pDst, dstStep, dstRoi.width, t, coeffs[0]);
  });
}

}  // namespace kvr

KVR_WARP_PERSPECTIVE(kvriWarpPerspectiveBack_8u_C1R, const Kvr8u*, Kvr8u*, kvr::kLay8uC1, kvr::ownpi_WarpPerspectiveBack)
KVR_WARP_PERSPECTIVE(kvriWarpPerspectiveBack_8u_C3R, const Kvr8u*, Kvr8u*, kvr::kLay8uC3, kvr::ownpi_WarpPerspectiveBack)
KVR_WARP_PERSPECTIVE(kvriWarpPerspectiveBack_8u_AC4R, const Kvr8u*, Kvr8u*, kvr::kLay8uAC4, kvr::ownpi_WarpPerspectiveBack)
KVR_WARP_PERSPECTIVE(kvriWarpPerspectiveBack_8u_P3R, const Kvr8u* const*, Kvr8u* const*, kvr::kLay8uP3, kvr::ownpi_WarpPerspectiveBack)
KVR_WARP_PERSPECTIVE(kvriWarpPerspectiveBack_32f_C1R, const Kvr32f*, Kvr32f*, kvr::kLay32fC1, kvr::ownpi_WarpPerspectiveBack)
KVR_WARP_PERSPECTIVE(kvriWarpPerspectiveBack_32f_C3R, const Kvr32f*, Kvr32f*, kvr::kLay32fC3, kvr::ownpi_WarpPerspectiveBack)
KVR_WARP_PERSPECTIVE(kvriWarpPerspectiveBack_32f_AC4R, const Kvr32f*, Kvr32f*, kvr::kLay32fAC4, kvr::ownpi_WarpPerspectiveBack)
KVR_WARP_PERSPECTIVE(kvriWarpPerspectiveBack_32f_P3R, const Kvr32f* const*, Kvr32f* const*, kvr::kLay32fP3, kvr::ownpi_WarpPerspectiveBack)
