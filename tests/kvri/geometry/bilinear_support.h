// tests/kvri/geometry/bilinear_support.h: what the bilinear warp tests share: the exported warps
// behind the call shapes of warp_support.h, the coefficient setter, the bilinear map of a rectangle onto a quadrangle
// in closed form (the weighted vertices), its inverse by Newton's method, and point-in-quadrangle
// tests, all in long double and independent of the library's formulas.
#ifndef KVR_TESTS_GEOMETRY_BILINEAR_SUPPORT_H
#define KVR_TESTS_GEOMETRY_BILINEAR_SUPPORT_H

#include <cmath>
#include <initializer_list>
#include <random>

#include "kvri/geometry/warp_support.h"

namespace kvrtest {

using ld = long double;

inline const BCoeffWarp kBilFwd[8] = {
    bcoeff_warp<Kvr8u>(kvriWarpBilinear_8u_C1R),    bcoeff_warp<Kvr8u>(kvriWarpBilinear_8u_C3R),
    bcoeff_warp<Kvr8u>(kvriWarpBilinear_8u_AC4R),   bcoeff_warp_p3<Kvr8u>(kvriWarpBilinear_8u_P3R),
    bcoeff_warp<Kvr32f>(kvriWarpBilinear_32f_C1R),  bcoeff_warp<Kvr32f>(kvriWarpBilinear_32f_C3R),
    bcoeff_warp<Kvr32f>(kvriWarpBilinear_32f_AC4R), bcoeff_warp_p3<Kvr32f>(kvriWarpBilinear_32f_P3R),
};
inline const BCoeffWarp kBilBack[8] = {
    bcoeff_warp<Kvr8u>(kvriWarpBilinearBack_8u_C1R),    bcoeff_warp<Kvr8u>(kvriWarpBilinearBack_8u_C3R),
    bcoeff_warp<Kvr8u>(kvriWarpBilinearBack_8u_AC4R),   bcoeff_warp_p3<Kvr8u>(kvriWarpBilinearBack_8u_P3R),
    bcoeff_warp<Kvr32f>(kvriWarpBilinearBack_32f_C1R),  bcoeff_warp<Kvr32f>(kvriWarpBilinearBack_32f_C3R),
    bcoeff_warp<Kvr32f>(kvriWarpBilinearBack_32f_AC4R), bcoeff_warp_p3<Kvr32f>(kvriWarpBilinearBack_32f_P3R),
};
inline const QuadWarp kBilQuad[8] = {
    quad_warp<Kvr8u>(kvriWarpBilinearQuad_8u_C1R),    quad_warp<Kvr8u>(kvriWarpBilinearQuad_8u_C3R),
    quad_warp<Kvr8u>(kvriWarpBilinearQuad_8u_AC4R),   quad_warp_p3<Kvr8u>(kvriWarpBilinearQuad_8u_P3R),
    quad_warp<Kvr32f>(kvriWarpBilinearQuad_32f_C1R),  quad_warp<Kvr32f>(kvriWarpBilinearQuad_32f_C3R),
    quad_warp<Kvr32f>(kvriWarpBilinearQuad_32f_AC4R), quad_warp_p3<Kvr32f>(kvriWarpBilinearQuad_32f_P3R),
};

// setb: a bilinear map from its rows.
inline void setb(double (&c)[2][4], std::initializer_list<double> v) {
  auto it = v.begin();
  for (auto& r : c)
    for (double& x : r) x = *it++;
}

// Pt: a point in long double.
struct Pt {
  ld x, y;
};

// Bilin: the bilinear map of the rectangle [x0, x1] x [y0, y1] onto quad (corner k to vertex k,
// corners top-left, top-right, bottom-right, bottom-left), as weighted vertices.
struct Bilin {
  ld x0, y0, x1, y1;
  ld X[4], Y[4];
  Bilin(ld ax0, ld ay0, ld ax1, ld ay1, const double (&q)[4][2]) : x0(ax0), y0(ay0), x1(ax1), y1(ay1) {
    for (int k = 0; k < 4; ++k) X[k] = q[k][0], Y[k] = q[k][1];
  }
  Pt at(ld x, ld y) const {
    const ld s = (x - x0) / (x1 - x0), t = (y - y0) / (y1 - y0);
    const ld w[4] = {(1 - s) * (1 - t), s * (1 - t), s * t, (1 - s) * t};
    Pt p{0, 0};
    for (int k = 0; k < 4; ++k) p.x += w[k] * X[k], p.y += w[k] * Y[k];
    return p;
  }
  // inverse: the rectangle point mapping onto (u, v), by Newton from the centre; false when it
  // does not converge (a point far outside the quadrangle).
  bool inverse(ld u, ld v, Pt& r) const {
    ld s = 0.5, t = 0.5;
    for (int it = 0; it < 60; ++it) {
      const ld fx = (1 - s) * (1 - t) * X[0] + s * (1 - t) * X[1] + s * t * X[2] + (1 - s) * t * X[3] - u;
      const ld fy = (1 - s) * (1 - t) * Y[0] + s * (1 - t) * Y[1] + s * t * Y[2] + (1 - s) * t * Y[3] - v;
      const ld xs = -(1 - t) * X[0] + (1 - t) * X[1] + t * X[2] - t * X[3];
      const ld xt = -(1 - s) * X[0] - s * X[1] + s * X[2] + (1 - s) * X[3];
      const ld ys = -(1 - t) * Y[0] + (1 - t) * Y[1] + t * Y[2] - t * Y[3];
      const ld yt = -(1 - s) * Y[0] - s * Y[1] + s * Y[2] + (1 - s) * Y[3];
      const ld det = xs * yt - xt * ys;
      if (det == 0) return false;
      const ld ds = (fx * yt - fy * xt) / det, dt = (fy * xs - fx * ys) / det;
      s -= ds, t -= dt;
      if (std::fabs(ds) + std::fabs(dt) < 1e-17L) break;
    }
    r = Pt{x0 + s * (x1 - x0), y0 + t * (y1 - y0)};
    const Pt back = at(r.x, r.y);
    return std::fabs(back.x - u) + std::fabs(back.y - v) < 1e-9L;
  }
};

// edge_side: the cross product (b - a) x (p - a); for a quadrangle that turns like a rectangle's
// corners (y downward) the inside is where every edge gives >= 0; for the other turn <= 0.
inline ld edge_side(const double* a, const double* b, ld px, ld py) {
  return (ld(b[0]) - a[0]) * (py - a[1]) - (ld(b[1]) - a[1]) * (px - a[0]);
}
// inside_by: the least distance-like margin of (px, py) inside the quadrangle: > 0 inside, < 0
// outside, each edge's cross product divided by its length.
inline ld inside_by(const double (&q)[4][2], ld px, ld py) {
  ld sign = 0;
  for (int k = 0; k < 4 && sign == 0; ++k) sign = edge_side(q[k], q[(k + 1) & 3], q[(k + 2) & 3][0], q[(k + 2) & 3][1]);
  ld m = 1e30L;
  for (int k = 0; k < 4; ++k) {
    const double* a = q[k];
    const double* b = q[(k + 1) & 3];
    const ld len = std::hypot(ld(b[0]) - a[0], ld(b[1]) - a[1]);
    const ld d = edge_side(a, b, px, py) / len * (sign > 0 ? 1 : -1);
    if (d < m) m = d;
  }
  return m;
}

}  // namespace kvrtest

#endif  // KVR_TESTS_GEOMETRY_BILINEAR_SUPPORT_H
