// kvri/geometry/AffineTransform.cpp: kvriGetAffineQuad, kvriGetAffineBound,
// kvriGetAffineTransform and the affine coefficient arithmetic under them
// (ownpi_WarpAffineRect, ownpi_GetAffineTransform, ownpi_GetAffineTransformQ).
#include "kvri_warp.h"
#include "kvri/geometry/warp.h"

namespace kvr {
namespace {

// map: c00 x + c01 y + c02 (a row of three coefficients) in extended precision.
ext map(const double* c, ext x, ext y) { return ext(c[0]) * x + ext(c[1]) * y + ext(c[2]); }

}  // namespace

// Corners go round the rectangle as (x0,y0), (x1,y0), (x1,y1), (x0,y1). The solvers below rely on
// this order: edge 0-1 runs along x and edge 1-2 along y.
void ownpi_WarpAffineRect(const double coeffs[2][3], int x0, int y0, int x1, int y1, double quad[4][2]) {
  const int xs[4] = {x0, x1, x1, x0}, ys[4] = {y0, y0, y1, y1};
  for (int k = 0; k < 4; ++k) {
    quad[k][0] = st64(map(coeffs[0], xs[k], ys[k]));
    quad[k][1] = st64(map(coeffs[1], xs[k], ys[k]));
  }
}

// Solves the affine map between a rectangle and a quadrangle from vertices 0, 1 and 2 alone.
// Vertex 3 is never read, so it is matched only when the quadrangle is a parallelogram. Mode 0
// maps quadrangle to rectangle, any other mode rectangle to quadrangle. Nothing is checked here:
// mode 0 divides by the edges' cross product, the other by W and H.
void ownpi_GetAffineTransform(int x0, int y0, int x1, int y1, const double quad[4][2], double coeffs[2][3],
                              int* orientation, int mode) {
  const ext A = ext(quad[1][0]) - ext(quad[0][0]), C = ext(quad[1][1]) - ext(quad[0][1]);
  const ext B = ext(quad[2][0]) - ext(quad[1][0]), D = ext(quad[2][1]) - ext(quad[1][1]);
  const ext W = ext(x1 - x0), H = ext(y1 - y0);
  double* c0 = coeffs[0];
  double* c1 = coeffs[1];
  if (mode == 0) {
    // From the quadrangle back onto the rectangle: the inverse of the linear part scaled by W, H.
    const ext r = 1 / (A * D - C * B);
    // With edges (2,0) and (0,2) and W = H = 4, r is 1/4 and this gives 2 * 4 / 4 = 2, so x = 2
    // past vertex 0 lands 4 past x0.
    c0[0] = st64(D * W * r);
    c0[1] = st64(-B * W * r);
    c1[0] = st64(-C * H * r);
    c1[1] = st64(A * H * r);
    // The offset uses the coefficients already rounded to double, so vertex 0 lands on (x0,y0) as
    // closely as the stored values allow.
    c0[2] = st64(ext(x0) - ext(c0[1]) * ext(quad[0][1]) - ext(c0[0]) * ext(quad[0][0]));
    c1[2] = st64(ext(y0) - ext(c1[0]) * ext(quad[0][0]) - ext(c1[1]) * ext(quad[0][1]));
    *orientation = r > 0;
    return;
  }
  const ext rW = 1 / W, rH = 1 / H;
  // Edge 0-1 is spread over W: A = 6 with W = 3 gives 2 per unit of x.
  c0[0] = st64(A * rW);
  c0[1] = st64(B * rH);
  c1[0] = st64(C * rW);
  c1[1] = st64(D * rH);
  c0[2] = st64(ext(quad[0][0]) - ext(c0[0]) * ext(x0) - ext(c0[1]) * ext(y0));
  c1[2] = st64(ext(quad[0][1]) - ext(c1[0]) * ext(x0) - ext(c1[1]) * ext(y0));
  *orientation = A * D - C * B > 0;
}

// Maps quadrangle s onto t by multiplying t's two edge vectors by the inverse of s's. The
// orientation reported is that of s, not t, and s needs a nonzero cross product.
void ownpi_GetAffineTransformQ(const double t[4][2], const double s[4][2], double coeffs[2][3], int* orientation) {
  const ext s1x = ext(s[1][0]) - ext(s[0][0]), s1y = ext(s[1][1]) - ext(s[0][1]);
  const ext s2x = ext(s[2][0]) - ext(s[1][0]), s2y = ext(s[2][1]) - ext(s[1][1]);
  const ext t1x = ext(t[1][0]) - ext(t[0][0]), t1y = ext(t[1][1]) - ext(t[0][1]);
  const ext t2x = ext(t[2][0]) - ext(t[1][0]), t2y = ext(t[2][1]) - ext(t[1][1]);
  const ext r = 1 / (s1x * s2y - s1y * s2x);
  double* c0 = coeffs[0];
  double* c1 = coeffs[1];
  c0[0] = st64((s2y * t1x - s1y * t2x) * r);
  c0[1] = st64((t2x * s1x - t1x * s2x) * r);
  c1[0] = st64((s2y * t1y - s1y * t2y) * r);
  c1[1] = st64((t2y * s1x - t1y * s2x) * r);
  // The translation is fixed at vertex 2, which therefore maps exactly.
  c0[2] = st64(ext(t[2][0]) - ext(c0[0]) * ext(s[2][0]) - ext(c0[1]) * ext(s[2][1]));
  c1[2] = st64(ext(t[2][1]) - ext(c1[0]) * ext(s[2][0]) - ext(c1[1]) * ext(s[2][1]));
  *orientation = r > 0;
}

}  // namespace kvr

using kvr::ext;

KvrStatus kvriGetAffineQuad(KvriRect srcRoi, double quad[4][2], const double coeffs[2][3]) {
  if (!quad || !coeffs) return kvrStatusNullPointer;
  if (kvr::warp::bad_rect(srcRoi)) return kvrStatusBadSize;
  const kvr::warp::Rect b = kvr::warp::bounds(srcRoi);
  kvr::ownpi_WarpAffineRect(coeffs, b.x0, b.y0, b.x1, b.y1, quad);
  return kvrStatusOk;
}

KvrStatus kvriGetAffineBound(KvriRect srcRoi, double bound[2][2], const double coeffs[2][3]) {
  if (!bound || !coeffs) return kvrStatusNullPointer;
  double quad[4][2];
  // Any nonzero status returns early, leaving bound unwritten.
  if (KvrStatus s = kvriGetAffineQuad(srcRoi, quad, coeffs)) return s;
  kvr::ownpi_GetQuadrangleBound(quad, bound);
  return kvrStatusOk;
}

KvrStatus kvriGetAffineTransform(KvriRect srcRoi, const double quad[4][2], double coeffs[2][3]) {
  if (!quad || !coeffs) return kvrStatusNullPointer;
  if (kvr::warp::bad_rect(srcRoi)) return kvrStatusBadSize;
  if (kvr::ownpi_CheckQuad(quad) < 0) return kvrStatusBadQuadrangle;
  // Opposite edges parallel within an absolute 1e-7 on their cross products (the bound passes).
  static const double kEps = 1e-7;
  const ext p1 = (ext(quad[1][1]) - ext(quad[0][1])) * (ext(quad[3][0]) - ext(quad[2][0])) -
                 (ext(quad[3][1]) - ext(quad[2][1])) * (ext(quad[1][0]) - ext(quad[0][0]));
  const ext p2 = (ext(quad[2][0]) - ext(quad[1][0])) * (ext(quad[0][1]) - ext(quad[3][1])) -
                 (ext(quad[2][1]) - ext(quad[1][1])) * (ext(quad[0][0]) - ext(quad[3][0]));
  // Both pairs must pass, since the solver ignores vertex 3 and would silently miss it. For (0,0),
  // (4,0), (4,4), (0,5), p1 is -4 and the quadrangle is refused.
  if ((p1 < 0 ? -p1 : p1) > ext(kEps) || (p2 < 0 ? -p2 : p2) > ext(kEps)) return kvrStatusBadQuadrangle;
  // Checked after the quadrangle, so a bad quadrangle is reported first when both fail.
  if (srcRoi.width - 1 < 1 || srcRoi.height - 1 < 1) return kvrStatusRectTooSmall;
  const kvr::warp::Rect b = kvr::warp::bounds(srcRoi);
  int orientation;
  // Mode 1 asks for rectangle to quadrangle; the orientation is not passed on.
  kvr::ownpi_GetAffineTransform(b.x0, b.y0, b.x1, b.y1, quad, coeffs, &orientation, 1);
  return kvrStatusOk;
}
