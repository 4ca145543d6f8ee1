// kvri/geometry/SmoothBorder.cpp: border smoothing after a forward warp (ownpi_SmoothBorder,
// ownpi_SmoothPel): the pixel just outside a sloping edge takes a share of its inside
// neighbour by where the edge passes between their centres.
#include <cstring>

#include "kvri/geometry/quad.h"
#include "kvri/geometry/sample.h"

namespace kvr {
namespace {

// element: element c of pixel (x, y); P3 planes are elements 0..2 of one pixel.
unsigned char* element(void* pDst, int dstStep, int layout, int x, int y, int c, int& count) {
  const int arrangement = layout & 3;
  const ptrdiff_t size = (layout >> 2) ? 4 : 1;
  const ptrdiff_t row = ptrdiff_t(dstStep) * y;
  if (arrangement == 3) {
    count = 3;
    return static_cast<unsigned char*>(static_cast<void* const*>(pDst)[c]) + row + size * x;
  }
  const ptrdiff_t ch = arrangement == 0 ? 1 : arrangement == 1 ? 3 : 4;
  count = int(ch);
  return static_cast<unsigned char*>(pDst) + row + size * (ch * x + c);
}

}  // namespace

void ownpi_SmoothPel(void* pDst, int dstStep, int layout, int xA, int yA, int xB, int yB, double wA, double wB) {
  const bool f32 = (layout >> 2) != 0;
  int count = 1;
  for (int c = 0; c < count; ++c) {
    unsigned char* a = element(pDst, dstStep, layout, xA, yA, c, count);
    const unsigned char* b = element(pDst, dstStep, layout, xB, yB, c, count);
    if (f32) {
      const ext v = x87::ld(reinterpret_cast<const float*>(a)) * ext(wA) +
                    x87::ld(reinterpret_cast<const float*>(b)) * ext(wB);
      float r;
      x87::st(&r, v);
      std::memcpy(a, &r, 4);
    } else {
      // trunc(v + 0.5) by the exact floor, so half rounds up whatever the caller's mode.
      const ext v = ext(int(*a)) * ext(wA) + ext(int(*b)) * ext(wB) + 0.5L;
      const int64_t r = finite(v) ? fl64(v) : 0;
      *a = Kvr8u(r < 0 ? 0 : r > 255 ? 255 : r);
    }
  }
}

void ownpi_SmoothBorder(void* pDst, int dstStep, int layout, const double quad[4][2], int x0, int y0, int x1, int y1,
                        int orientation) {
  double v[kPolyCap][2], scratch[kPolyCap][2];
  for (int k = 0; k < 4; ++k) v[k][0] = quad[k][0], v[k][1] = quad[k][1];
  int n = 4;
  ownpi_ClipPolygon(v, scratch, &n, x0, y0, x1, y1);
  if (n < 3) return;
  for (int i = 0; i < n; ++i)
    if (!finite(v[i][0]) || !finite(v[i][1])) return;
  const bool positive = orientation != 0;
  for (int i = 0; i < n; ++i) {
    const double* p = v[i];
    const double* q = v[(i + 1) % n];
    const ext dX = ext(q[0]) - ext(p[0]), dY = ext(q[1]) - ext(p[1]);
    if (dX == 0 || dY == 0) continue;  // horizontal, vertical, and the sides laid on the ROI border
    // Walk the direction the edge changes faster in (columns at exactly 45 degrees), so every
    // crossing lies between two neighbours of one row or column.
    const bool columns = (dX < 0 ? -dX : dX) >= (dY < 0 ? -dY : dY);
    // Which neighbour is outside (m) follows the orientation value and the walk direction.
    const bool hiOutside = columns ? (dX < 0) == positive : (dY > 0) == positive;
    const int t = columns ? 0 : 1;  // the walked coordinate
    const ext s = columns ? dY / dX : dX / dY;
    const double from = p[t] < q[t] ? p[t] : q[t], to = p[t] < q[t] ? q[t] : p[t];
    const int lo = columns ? x0 : y0, hi = columns ? x1 : y1;        // bounds of the walk
    const int loC = columns ? y0 : x0, hiC = columns ? y1 : x1;      // bounds of the crossing
    for (int64_t w = ce64(from), last = fl64(to); w <= last; ++w) {
      if (w < lo || w > hi) continue;
      const ext c = ext(p[1 - t]) + (ext(w) - ext(p[t])) * s;
      const int64_t cl = fl64(c);
      if (x87::from(cl) == c) continue;  // through a pixel centre
      const int64_t m = hiOutside ? cl + 1 : cl, k = hiOutside ? cl : cl + 1;
      if (m < loC || k < loC || m > hiC || k > hiC) continue;  // pixels outside the ROI stay as they are
      const double wA = st64(c - ext(m) < 0 ? ext(m) - c : c - ext(m));
      const double wB = st64(c - ext(k) < 0 ? ext(k) - c : c - ext(k));
      if (columns) ownpi_SmoothPel(pDst, dstStep, layout, int(w), int(m), int(w), int(k), wA, wB);
      else ownpi_SmoothPel(pDst, dstStep, layout, int(m), int(w), int(k), int(w), wA, wB);
    }
  }
}

}  // namespace kvr
