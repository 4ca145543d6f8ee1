// kvri/geometry/PerspectiveTransform.cpp: kvriGetPerspectiveQuad, kvriGetPerspectiveBound,
// kvriGetPerspectiveTransform and the perspective coefficient arithmetic under them
// (ownpi_WarpPerspectiveRect, ownpi_GetPerspectiveTransform, ownpi_GetPerspectiveTransformQ).
// Coefficients are homogeneous and never normalised; a vanishing denominator gives infinities or
// NaNs, not a status.
#include "kvri_warp.h"
#include "kvri/geometry/warp.h"

namespace kvr {
namespace {

using M3 = ext[3][3];

// unit_square: the map S(Q) of the unit square's corners (0, 0), (1, 0), (1, 1), (0, 1) onto
// the vertices 0..3, with no separate path for a parallelogram (g = h = 0 there).
void unit_square(const double q[4][2], M3 s) {
  const ext X0 = q[0][0], X1 = q[1][0], X2 = q[2][0], X3 = q[3][0];
  const ext Y0 = q[0][1], Y1 = q[1][1], Y2 = q[2][1], Y3 = q[3][1];
  const ext dx1 = X1 - X2, dx2 = X3 - X2, dx3 = X0 - X1 + X2 - X3;
  const ext dy1 = Y1 - Y2, dy2 = Y3 - Y2, dy3 = Y0 - Y1 + Y2 - Y3;
  const ext den = dx1 * dy2 - dx2 * dy1;
  const ext g = (dx3 * dy2 - dx2 * dy3) / den, h = (dx1 * dy3 - dx3 * dy1) / den;
  s[0][0] = X1 - X0 + g * X1, s[0][1] = X3 - X0 + h * X3, s[0][2] = X0;
  s[1][0] = Y1 - Y0 + g * Y1, s[1][1] = Y3 - Y0 + h * Y3, s[1][2] = Y0;
  s[2][0] = g, s[2][1] = h, s[2][2] = 1;
}
// adjugate: the transposed cofactors, the inverse up to the determinant.
void adjugate(const M3 m, M3 a) {
  a[0][0] = m[1][1] * m[2][2] - m[1][2] * m[2][1];
  a[0][1] = m[0][2] * m[2][1] - m[0][1] * m[2][2];
  a[0][2] = m[0][1] * m[1][2] - m[0][2] * m[1][1];
  a[1][0] = m[1][2] * m[2][0] - m[1][0] * m[2][2];
  a[1][1] = m[0][0] * m[2][2] - m[0][2] * m[2][0];
  a[1][2] = m[0][2] * m[1][0] - m[0][0] * m[1][2];
  a[2][0] = m[1][0] * m[2][1] - m[1][1] * m[2][0];
  a[2][1] = m[0][1] * m[2][0] - m[0][0] * m[2][1];
  a[2][2] = m[0][0] * m[1][1] - m[0][1] * m[1][0];
}
void store(const M3 m, double c[3][3]) {
  for (int r = 0; r < 3; ++r)
    for (int k = 0; k < 3; ++k) c[r][k] = st64(m[r][k]);
}
// orientation: from the two edges that meet at vertex 3; 1 when they turn like a rectangle.
int orientation_at3(const double q[4][2]) {
  const ext cross = (ext(q[3][0]) - ext(q[2][0])) * (ext(q[0][1]) - ext(q[3][1])) -
                    (ext(q[0][0]) - ext(q[3][0])) * (ext(q[3][1]) - ext(q[2][1]));
  return cross > 0;
}
}  // namespace

void ownpi_WarpPerspectiveRect(const double coeffs[3][3], int x0, int y0, int x1, int y1, double quad[4][2]) {
  const int xs[4] = {x0, x1, x1, x0}, ys[4] = {y0, y0, y1, y1};
  auto row = [&](int r, ext x, ext y) { return ext(coeffs[r][0]) * x + ext(coeffs[r][1]) * y + ext(coeffs[r][2]); };
  for (int k = 0; k < 4; ++k) {
    quad[k][0] = st64(row(0, xs[k], ys[k]) / row(2, xs[k], ys[k]));
    quad[k][1] = st64(row(1, xs[k], ys[k]) / row(2, xs[k], ys[k]));
  }
}

void ownpi_GetPerspectiveTransform(int x0, int y0, int x1, int y1, const double quad[4][2], double coeffs[3][3],
                                   int* orientation, int direction) {
  M3 s;
  unit_square(quad, s);
  // Stretch the unit square onto the rectangle, scaled so the denominator at (x0, y0) is 1.
  const ext sx = 1 / ext(x1 - x0), sy = 1 / ext(y1 - y0);
  M3 m;
  for (int r = 0; r < 3; ++r) m[r][0] = s[r][0] * sx, m[r][1] = s[r][1] * sy;
  m[0][2] = s[0][2] - m[0][0] * ext(x0) - m[0][1] * ext(y0);
  m[1][2] = s[1][2] - m[1][0] * ext(x0) - m[1][1] * ext(y0);
  m[2][2] = 1 - m[2][0] * ext(x0) - m[2][1] * ext(y0);
  if (direction != 0) {
    store(m, coeffs);
  } else {
    M3 a;
    adjugate(m, a);
    store(a, coeffs);
  }
  *orientation = orientation_at3(quad);
}

void ownpi_GetPerspectiveTransformQ(const double quadA[4][2], const double quadB[4][2], double coeffs[3][3],
                                    int* orientation) {
  M3 sa, sb, adj, p;
  unit_square(quadA, sa);
  unit_square(quadB, sb);
  adjugate(sb, adj);
  for (int r = 0; r < 3; ++r)
    for (int k = 0; k < 3; ++k) p[r][k] = sa[r][0] * adj[0][k] + sa[r][1] * adj[1][k] + sa[r][2] * adj[2][k];
  store(p, coeffs);
  *orientation = orientation_at3(quadB);
}

}  // namespace kvr

KvrStatus kvriGetPerspectiveQuad(KvriRect srcRoi, double quad[4][2], const double coeffs[3][3]) {
  if (!quad || !coeffs) return kvrStatusNullPointer;
  if (kvr::warp::bad_rect(srcRoi)) return kvrStatusBadSize;
  const kvr::warp::Rect b = kvr::warp::bounds(srcRoi);
  kvr::ownpi_WarpPerspectiveRect(coeffs, b.x0, b.y0, b.x1, b.y1, quad);
  return kvrStatusOk;
}

KvrStatus kvriGetPerspectiveBound(KvriRect srcRoi, double bound[2][2], const double coeffs[3][3]) {
  if (!bound || !coeffs) return kvrStatusNullPointer;
  double quad[4][2];
  if (KvrStatus s = kvriGetPerspectiveQuad(srcRoi, quad, coeffs)) return s;
  kvr::ownpi_GetQuadrangleBound(quad, bound);
  return kvrStatusOk;
}

KvrStatus kvriGetPerspectiveTransform(KvriRect srcRoi, const double quad[4][2], double coeffs[3][3]) {
  if (!quad || !coeffs) return kvrStatusNullPointer;
  if (kvr::warp::bad_rect(srcRoi)) return kvrStatusBadSize;
  if (kvr::ownpi_CheckQuad(quad) < 0) return kvrStatusBadQuadrangle;
  if (srcRoi.width == 1 || srcRoi.height == 1) return kvrStatusRectTooSmall;
  const kvr::warp::Rect b = kvr::warp::bounds(srcRoi);
  int orientation;
  kvr::ownpi_GetPerspectiveTransform(b.x0, b.y0, b.x1, b.y1, quad, coeffs, &orientation, 1);
  return kvrStatusOk;
}
