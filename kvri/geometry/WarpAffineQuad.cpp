// kvri/geometry/WarpAffineQuad.cpp: kvriWarpAffineQuad_*, the affine warp of a source
// quadrangle onto a destination quadrangle (driver ownpi_WarpAffineQ).
#include "kvri_warp.h"
#include "kvri/geometry/warp.h"

namespace kvr {

// The kernels need a map from destination to source, and here it is solved in that direction
// straight from the two quadrangles, so no matrix is inverted.
KvrStatus ownpi_WarpAffineQ(const void* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi,
                            const double srcQuad[4][2], void* pDst, int dstStep, KvriRect dstRoi,
                            const double dstQuad[4][2], int layout, int interpolation) {
  using namespace warp;
  if (KvrStatus s = check_warp(pSrc, srcSize, srcStep, srcRoi, pDst, dstStep, dstRoi, layout, interpolation, srcQuad,
                               dstQuad))
    return s;
  // Both shapes are tested before the solve, which takes their vertices as given.
  if (ownpi_CheckQuad(srcQuad) < 0 || ownpi_CheckQuad(dstQuad) < 0) return kvrStatusBadQuadrangle;
  // The map from the destination onto the source, from vertices 0 to 2; vertex 3 must follow it.
  double map[2][3];
  int orientation;
  ownpi_GetAffineTransformQ(srcQuad, dstQuad, map, &orientation);
  static const double kEps = 1e-7;
  // Three vertex pairs fix the six coefficients, so the fourth pair can only be tested. If the
  // destination square (0,0) (2,0) (2,2) (0,2) comes from the source (0,0) (1,0) (1,1) (0,1), the
  // map halves both coordinates and vertex 3 lands on (0,1) with a miss of 0. A source vertex 3 at
  // (0,1.5) would miss by 0.5 in y and be refused.
  for (int a = 0; a < 2; ++a) {
    const ext miss = ext(map[a][0]) * ext(dstQuad[3][0]) + ext(map[a][1]) * ext(dstQuad[3][1]) + ext(map[a][2]) -
                     ext(srcQuad[3][a]);
    // The tolerance is absolute, in source pixels, and applies to x and y separately.
    if ((miss < 0 ? -miss : miss) > ext(kEps)) return kvrStatusBadQuadrangle;
  }
  const int method = fallback(interpolation, srcSize);
  // A source rectangle with nothing left to read is a success that writes no pixel.
  if (!clip_source(srcSize, srcRoi)) return kvrStatusOk;
  const Rect s = bounds(srcRoi), d = bounds(dstRoi);
  return quad_pair<2>(srcQuad, dstQuad, s, d, orientation, interpolation & kvrInterSmoothEdge, pDst, dstStep, layout,
                      [&](const SpanTable& t) {
                        // run_affine limits sampling by the whole image size, not by srcRoi; the
                        // rectangle only takes part in choosing which destination pixels are
                        // visited.
                        return run_affine(method, layout, pSrc, srcSize, srcStep, pDst, dstStep, dstRoi.width, t,
                                          map[0]);
                      });
}

}  // namespace kvr

KVR_WARP_AFFINE_QUAD(kvriWarpAffineQuad_8u_C1R, const Kvr8u*, Kvr8u*, kvr::kLay8uC1)
KVR_WARP_AFFINE_QUAD(kvriWarpAffineQuad_8u_C3R, const Kvr8u*, Kvr8u*, kvr::kLay8uC3)
KVR_WARP_AFFINE_QUAD(kvriWarpAffineQuad_8u_AC4R, const Kvr8u*, Kvr8u*, kvr::kLay8uAC4)
KVR_WARP_AFFINE_QUAD(kvriWarpAffineQuad_8u_P3R, const Kvr8u* const*, Kvr8u* const*, kvr::kLay8uP3)
KVR_WARP_AFFINE_QUAD(kvriWarpAffineQuad_32f_C1R, const Kvr32f*, Kvr32f*, kvr::kLay32fC1)
KVR_WARP_AFFINE_QUAD(kvriWarpAffineQuad_32f_C3R, const Kvr32f*, Kvr32f*, kvr::kLay32fC3)
KVR_WARP_AFFINE_QUAD(kvriWarpAffineQuad_32f_AC4R, const Kvr32f*, Kvr32f*, kvr::kLay32fAC4)
KVR_WARP_AFFINE_QUAD(kvriWarpAffineQuad_32f_P3R, const Kvr32f* const*, Kvr32f* const*, kvr::kLay32fP3)
