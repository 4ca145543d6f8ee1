// kvri/geometry/ClipPolygon.cpp: ownpi_ClipPolygon and its four half-plane clippers, the
// polygon clipping of the warps (quadrangles to the destination ROI, source quadrangles to the
// source ROI, the quadrangle before its border is smoothed).
#include "kvri/geometry/quad.h"

namespace kvr {
namespace {

// clip_side: one Sutherland-Hodgman pass against the line t = L of coordinate T (0 x, 1 y),
// keeping t >= L (Greater) or t <= L. A vertex is strictly inside, on the line, or outside; a
// NaN coordinate fails both tests and so counts as outside. The intersection is formed only for
// an edge that crosses the line strictly, so its divisor is never 0.
template <int T, bool Greater>
void clip_side(double (*src)[2], double (*dst)[2], int* pCount, double extreme, int line) {
  const int n = *pCount;
  const ext L = ext(line);
  if (Greater ? L <= extreme : extreme <= L) {  // the whole polygon is on the kept side
    for (int i = 0; i < n; ++i) dst[i][0] = src[i][0], dst[i][1] = src[i][1];
    return;
  }
  if (n < 1 || n >= kPolyCap) {  // nothing to clip, or no room to close the source array
    *pCount = 0;
    return;
  }
  src[n][0] = src[0][0];
  src[n][1] = src[0][1];
  auto side = [&](const double* p) {
    const ext t = p[T];
    if (Greater ? t > L : t < L) return 1;
    return t == L ? 0 : -1;
  };
  int m = 0;
  bool full = false;
  // One slot stays free for the next clipper's closing copy.
  auto emit = [&](ext x, ext y) {
    if (m == kPolyCap - 1) { full = true; return; }
    dst[m][0] = st64(x);
    dst[m][1] = st64(y);
    ++m;
  };
  auto emit_crossing = [&](const double* p, const double* q) {
    constexpr int O = 1 - T;  // the other coordinate
    const ext o = ext(p[O]) + ((ext(q[O]) - ext(p[O])) * (L - ext(p[T]))) / (ext(q[T]) - ext(p[T]));
    if (T == 0) emit(L, o);
    else emit(o, L);
  };
  for (int i = 1; i <= n; ++i) {
    const double* p = src[i - 1];
    const double* q = src[i];
    const int sp = side(p), sq = side(q);
    if (sq == 1) {
      if (sp == -1) emit_crossing(p, q);
      emit(q[0], q[1]);
    } else if (sq == 0) {
      emit(q[0], q[1]);
    } else if (sp == 1) {
      emit_crossing(p, q);
    }
  }
  *pCount = full ? 0 : m;
}

}  // namespace

void ownpi_ClipUpper(double (*src)[2], double (*dst)[2], int* pCount, double yMin, int top) {
  clip_side<1, true>(src, dst, pCount, yMin, top);
}
void ownpi_ClipLower(double (*src)[2], double (*dst)[2], int* pCount, double yMax, int bottom) {
  clip_side<1, false>(src, dst, pCount, yMax, bottom);
}
void ownpi_ClipLeft(double (*src)[2], double (*dst)[2], int* pCount, double xMin, int left) {
  clip_side<0, true>(src, dst, pCount, xMin, left);
}
void ownpi_ClipRight(double (*src)[2], double (*dst)[2], int* pCount, double xMax, int right) {
  clip_side<0, false>(src, dst, pCount, xMax, right);
}

void ownpi_ClipPolygon(double (*poly)[2], double (*scratch)[2], int* pCount, int x0, int y0, int x1, int y1) {
  int n = *pCount;
  if (n < 1) {
    *pCount = 0;
    return;
  }
  // The extremes are taken once, from the polygon as given; every clipper's shortcut uses them.
  double xMin = poly[0][0], xMax = poly[0][0], yMin = poly[0][1], yMax = poly[0][1];
  for (int i = 1; i < n; ++i) {
    if (poly[i][0] < xMin) xMin = poly[i][0];
    if (poly[i][0] > xMax) xMax = poly[i][0];
    if (poly[i][1] < yMin) yMin = poly[i][1];
    if (poly[i][1] > yMax) yMax = poly[i][1];
  }
  if (yMax < y0 || yMin > y1 || xMax < x0 || xMin > x1) {
    *pCount = 0;
    return;
  }
  if (y0 <= yMin && yMax <= y1 && x0 <= xMin && xMax <= x1) {
    for (int i = 0; i < n; ++i) scratch[i][0] = poly[i][0], scratch[i][1] = poly[i][1];
    return;
  }
  ownpi_ClipUpper(poly, scratch, &n, yMin, y0);
  ownpi_ClipLower(scratch, poly, &n, yMax, y1);
  ownpi_ClipLeft(poly, scratch, &n, xMin, x0);
  ownpi_ClipRight(scratch, poly, &n, xMax, x1);
  // Clipping can put an intersection on a vertex that lies on a side: drop the repeat. The last
  // vertex is not compared with the first.
  for (int i = 1; i < n;) {
    if (poly[i][0] == poly[i - 1][0] && poly[i][1] == poly[i - 1][1]) {
      for (int j = i + 1; j < n; ++j) poly[j - 1][0] = poly[j][0], poly[j - 1][1] = poly[j][1];
      --n;
    } else {
      ++i;
    }
  }
  *pCount = n;
}

}  // namespace kvr
