// kvri/geometry/WarpAffineBack.cpp: kvriWarpAffineBack_*, the affine warp by coefficients from
// destination to source (driver ownpi_WarpAffineBack): the kernels take the caller's map as it
// is, and its inverse only finds the destination quadrangle.
#include "kvri_warp.h"
#include "kvri/geometry/warp.h"

namespace kvr {

KvrStatus ownpi_WarpAffineBack(const void* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, void* pDst,
                               int dstStep, KvriRect dstRoi, int layout, const double coeffs[2][3], int interpolation) {
  using namespace warp;
  if (KvrStatus s = check_warp(pSrc, srcSize, srcStep, srcRoi, pDst, dstStep, dstRoi, layout, interpolation, coeffs))
    return s;
  if (singular(coeffs[0], coeffs[1])) return kvrStatusSingularTransform;
  const int method = fallback(interpolation, srcSize);
  if (!clip_source(srcSize, srcRoi)) return kvrStatusOk;
  // No size test: a source rectangle one pixel wide or high maps to a segment or a point, and
  // only the destination pixel centres on it are written.
  const ext c00 = coeffs[0][0], c01 = coeffs[0][1], c02 = coeffs[0][2];
  const ext c10 = coeffs[1][0], c11 = coeffs[1][1], c12 = coeffs[1][2];
  const ext det = c00 * c11 - c01 * c10, r = 1 / det;
  const double forward[2][3] = {{st64(c11 * r), st64(-c01 * r), st64((c01 * c12 - c11 * c02) * r)},
                                {st64(-c10 * r), st64(c00 * r), st64((c10 * c02 - c00 * c12) * r)}};
  const Rect s = bounds(srcRoi), d = bounds(dstRoi);
  double quad[4][2];
  ownpi_WarpAffineRect(forward, s.x0, s.y0, s.x1, s.y1, quad);
  // The smooth flag passed the method check and is ignored.
  return warp_quad(quad, d, det > 0, false, pDst, dstStep, layout, [&](const SpanTable& t) {
    return run_affine(method, layout, pSrc, srcSize, srcStep, pDst, dstStep, dstRoi.width, t, coeffs[0]);
  });
}

}  // namespace kvr

KVR_WARP_AFFINE(kvriWarpAffineBack_8u_C1R, const Kvr8u*, Kvr8u*, kvr::kLay8uC1, kvr::ownpi_WarpAffineBack)
KVR_WARP_AFFINE(kvriWarpAffineBack_8u_C3R, const Kvr8u*, Kvr8u*, kvr::kLay8uC3, kvr::ownpi_WarpAffineBack)
KVR_WARP_AFFINE(kvriWarpAffineBack_8u_AC4R, const Kvr8u*, Kvr8u*, kvr::kLay8uAC4, kvr::ownpi_WarpAffineBack)
KVR_WARP_AFFINE(kvriWarpAffineBack_8u_P3R, const Kvr8u* const*, Kvr8u* const*, kvr::kLay8uP3, kvr::ownpi_WarpAffineBack)
KVR_WARP_AFFINE(kvriWarpAffineBack_32f_C1R, const Kvr32f*, Kvr32f*, kvr::kLay32fC1, kvr::ownpi_WarpAffineBack)
KVR_WARP_AFFINE(kvriWarpAffineBack_32f_C3R, const Kvr32f*, Kvr32f*, kvr::kLay32fC3, kvr::ownpi_WarpAffineBack)
KVR_WARP_AFFINE(kvriWarpAffineBack_32f_AC4R, const Kvr32f*, Kvr32f*, kvr::kLay32fAC4, kvr::ownpi_WarpAffineBack)
KVR_WARP_AFFINE(kvriWarpAffineBack_32f_P3R, const Kvr32f* const*, Kvr32f* const*, kvr::kLay32fP3, kvr::ownpi_WarpAffineBack)
