// kvri/geometry/BilinearTransform.cpp: kvriGetBilinearQuad, kvriGetBilinearBound,
// kvriGetBilinearTransform and the bilinear coefficient arithmetic under them and under the
// bilinear warps (ownpi_WarpBilinearRect, ownpi_GetBilinearTransform,
// ownpi_GetBilinearTransformQ, ownpi_WarpBilinearRectI).
#include "kvri_warp_bilinear.h"
#include "kvri/geometry/bilinear.h"

namespace kvr {
namespace {

// map: c0 x y + c1 x + c2 y + c3, left to right in extended precision.
ext map(const double* c, ext x, ext y) { return ext(c[0]) * x * y + ext(c[1]) * x + ext(c[2]) * y + ext(c[3]); }

// orientation: 1 when (P3 - P2) x (P0 - P3) > 0, the turn of a rectangle's corners in the order
// top-left, top-right, bottom-right, bottom-left with y downward.
int orientation_of(const double q[4][2]) {
  const ext v = (ext(q[0][1]) - ext(q[3][1])) * (ext(q[3][0]) - ext(q[2][0])) -
                (ext(q[3][1]) - ext(q[2][1])) * (ext(q[0][0]) - ext(q[3][0]));
  return v > 0;
}

}  // namespace

void ownpi_WarpBilinearRect(const double c[2][4], int x0, int y0, int x1, int y1, double quad[4][2]) {
  const int xs[4] = {x0, x1, x1, x0}, ys[4] = {y0, y0, y1, y1};
  for (int k = 0; k < 4; ++k) {
    quad[k][0] = st64(map(c[0], xs[k], ys[k]));
    quad[k][1] = st64(map(c[1], xs[k], ys[k]));
  }
}

void ownpi_GetBilinearTransform(double x0, double y0, double x1, double y1, const double quad[4][2], double fwd[2][4],
                                double inv[11], int* caseCode, int* rootFlag, int* orientation, int mode) {
  *orientation = orientation_of(quad);
  const ext X0 = quad[0][0], X1 = quad[1][0], X2 = quad[2][0], X3 = quad[3][0];
  const ext Y0 = quad[0][1], Y1 = quad[1][1], Y2 = quad[2][1], Y3 = quad[3][1];
  const ext ex0 = x0, ey0 = y0, W = ext(x1) - ex0, H = ext(y1) - ey0;
  if (mode != 0) {
    const ext S = 1 / (W * H);
    const ext X[4] = {X0, X1, X2, X3}, Y[4] = {Y0, Y1, Y2, Y3};
    for (int r = 0; r < 2; ++r) {
      const ext* V = r ? Y : X;
      double* c = fwd[r];
      c[0] = st64((V[0] - V[1] + V[2] - V[3]) * S);
      c[1] = st64(((V[3] - V[2]) * ey0 + (V[1] - V[0]) * ext(y1)) * S);
      c[2] = st64(((V[3] - V[0]) * ext(x1) + (V[1] - V[2]) * ex0) * S);
      // The constant from the stored coefficients, so that vertex 0 maps as closely as they allow.
      c[3] = st64(V[0] - ext(c[0]) * ex0 * ey0 - ext(c[1]) * ex0 - ext(c[2]) * ey0);
    }
    return;
  }
  const ext a = X1 - X0, e = Y1 - Y0, b = X3 - X0, f = Y3 - Y0;
  const ext g = X0 - X1 + X2 - X3, h = Y0 - Y1 + Y2 - Y3;
  const ext D = a * f - b * e;
  // P vanishes when edge 0-1 is parallel to edge 3-2, Q when edge 1-2 is parallel to edge 0-3.
  const ext P = (X3 - X2) * (Y1 - Y0) - (X1 - X0) * (Y3 - Y2);
  const ext Q = (X2 - X1) * (Y0 - Y3) - (X0 - X3) * (Y2 - Y1);
  static const double kParallel = 1e-10;  // absolute, not scaled by the quadrangle's size
  const bool pZero = !((P < 0 ? -P : P) > ext(kParallel)), qZero = !((Q < 0 ? -Q : Q) > ext(kParallel));
  const int cc = pZero ? (qZero ? 3 : 1) : (qZero ? 2 : 0);
  *caseCode = cc;
  // The root that lies inside the rectangle: with the rectangle's turn it is the + root when P > 0.
  *rootFlag = *orientation ? P > 0 : P < 0;
  double* k = inv;
  // The offsets: k2 from the stored k0, k1; k8, k9 from the stored k4..k7.
  auto k2 = [&](ext base) { return st64(base - ext(k[0]) * X0 - ext(k[1]) * Y0); };
  auto k8 = [&](ext base) { return st64(base - (ext(k[4]) * X0 + ext(k[6]) * Y0)); };
  auto k9 = [&](ext base) { return st64(base - (ext(k[5]) * X0 + ext(k[7]) * Y0)); };
  switch (cc) {
    case 0: {
      const ext P2 = 2 * P;
      k[0] = st64(h * W / P2);
      k[1] = st64(-g * W / P2);
      k[2] = k2(-W * D / P2);
      k[3] = st64(-H * P / (W * Q));
      k[4] = st64(-f * W * W / P);
      k[5] = st64(h * H / Q);
      k[6] = st64(b * W * W / P);
      k[7] = st64(-g * H / Q);
      k[8] = k8(0);
      k[9] = k9(ey0);
      k[10] = x0;
      break;
    }
    case 1:
      k[0] = st64(-h);
      k[1] = st64(g);
      k[2] = k2(D);
      k[3] = 0;
      k[4] = st64(f * W);
      k[5] = st64(h * H / Q);
      k[6] = st64(-b * W);
      k[7] = st64(-g * H / Q);
      k[8] = k8(0);
      k[9] = k9(ey0);
      k[10] = x0;
      break;
    case 2:
      // The roles swap: x is B, y comes from the division.
      k[0] = st64(-h);
      k[1] = st64(g);
      k[2] = k2(-D);
      k[3] = 0;
      k[4] = st64(h * W / P);
      k[5] = st64(e * H);
      k[6] = st64(-g * W / P);
      k[7] = st64(-a * H);
      k[8] = k8(ex0);
      k[9] = k9(0);
      k[10] = y0;
      break;
    default:
      k[0] = k[1] = k[2] = k[3] = 0;
      k[4] = st64(f * W / D);
      k[5] = st64(-e * H / D);
      k[6] = st64(-b * W / D);
      k[7] = st64(a * H / D);
      k[8] = k8(ex0);
      k[9] = k9(ey0);
      k[10] = 0;
      break;
  }
}

void ownpi_GetBilinearTransformQ(const double quadA[4][2], const double quadB[4][2], double fwdA[2][4],
                                 double invB[11], int* caseCode, int* rootFlag, int* orientation) {
  ownpi_GetBilinearTransform(0, 0, 1, 1, quadA, fwdA, nullptr, nullptr, nullptr, orientation, 1);
  ownpi_GetBilinearTransform(0, 0, 1, 1, quadB, nullptr, invB, caseCode, rootFlag, orientation, 0);
}

void ownpi_WarpBilinearRectI(const double inv[11], int x0, int y0, int x1, int y1, double quad[4][2], int caseCode,
                             int rootFlag) {
  // Each corner is a row of one point of the row solver, so points and rows evaluate alike.
  struct Store {
    double* q;
    void operator()(int, ext u, ext v) {
      q[0] = st64(u);
      q[1] = st64(v);
    }
  };
  const int xs[4] = {x0, x1, x1, x0}, ys[4] = {y0, y0, y1, y1};
  for (int c = 0; c < 4; ++c) {
    const ext x = xs[c], y = ys[c];
    const double A = st64(ext(inv[0]) * x + ext(inv[1]) * y + ext(inv[2]));
    const double B = st64(ext(inv[4]) * x + ext(inv[6]) * y + ext(inv[8]));
    const double C = st64(ext(inv[5]) * x + ext(inv[7]) * y + ext(inv[9]));
    Store out{quad[c]};
    warp::bilinear_row(1, C, 0, B, 0, A, 0, inv[3], inv[10], caseCode, rootFlag, out);
  }
}

}  // namespace kvr

KvrStatus kvriGetBilinearQuad(KvriRect srcRoi, double quad[4][2], const double coeffs[2][4]) {
  if (!quad || !coeffs) return kvrStatusNullPointer;
  if (kvr::warp::bad_rect(srcRoi)) return kvrStatusBadSize;
  const kvr::warp::Rect b = kvr::warp::bounds(srcRoi);
  kvr::ownpi_WarpBilinearRect(coeffs, b.x0, b.y0, b.x1, b.y1, quad);
  return kvrStatusOk;
}

KvrStatus kvriGetBilinearBound(KvriRect srcRoi, double bound[2][2], const double coeffs[2][4]) {
  if (!bound || !coeffs) return kvrStatusNullPointer;
  double quad[4][2];
  if (KvrStatus s = kvriGetBilinearQuad(srcRoi, quad, coeffs)) return s;
  kvr::ownpi_GetQuadrangleBound(quad, bound);
  return kvrStatusOk;
}

KvrStatus kvriGetBilinearTransform(KvriRect srcRoi, const double quad[4][2], double coeffs[2][4]) {
  if (!quad || !coeffs) return kvrStatusNullPointer;
  if (kvr::warp::bad_rect(srcRoi)) return kvrStatusBadSize;
  if (kvr::ownpi_CheckQuad(quad) < 0) return kvrStatusBadQuadrangle;
  if (srcRoi.width - 1 < 1 || srcRoi.height - 1 < 1) return kvrStatusRectTooSmall;
  const kvr::warp::Rect b = kvr::warp::bounds(srcRoi);
  int orientation;
  kvr::ownpi_GetBilinearTransform(b.x0, b.y0, b.x1, b.y1, quad, coeffs, nullptr, nullptr, nullptr, &orientation, 1);
  return kvrStatusOk;
}
