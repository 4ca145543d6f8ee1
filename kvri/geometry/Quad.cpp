// kvri/geometry/Quad.cpp: the quadrangle check and bound, and the row-span tables of clipped
// quadrangles and polygons (ownpi_CheckQuad, ownpi_GetQuadrangleBound, ownpi_ClipQuad,
// ownpi_FindPerimeter).
#include "kvri/geometry/quad.h"

#include "common/malloc.h"

namespace kvr {

int64_t fl64(ext v) {
  int64_t i = x87::i64(x87::rndint(v));  // an integral value: the store is exact
  if (x87::from(i) > v) --i;
  return i;
}
int64_t ce64(ext v) {
  int64_t i = x87::i64(x87::rndint(v));
  if (x87::from(i) < v) ++i;
  return i;
}

int ownpi_CheckQuad(const double quad[4][2]) {
  ext t[4];
  for (int k = 0; k < 4; ++k) {
    const double* a = quad[(k + 3) & 3];
    const double* b = quad[k];
    const double* c = quad[(k + 1) & 3];
    const ext ax = ext(b[0]) - ext(a[0]), ay = ext(b[1]) - ext(a[1]);
    const ext bx = ext(c[0]) - ext(b[0]), by = ext(c[1]) - ext(b[1]);
    t[k] = ax * by - ay * bx;
  }
  int pos = 0, neg = 0;
  for (ext v : t) {
    if (!(v > 0) && !(v < 0)) return -5;  // exactly 0, or NaN: no tolerance
    (v > 0 ? pos : neg) += 1;
  }
  if (pos == 4) return 1;
  if (neg == 4) return 0;
  return -4;
}

void ownpi_GetQuadrangleBound(const double quad[4][2], double bound[2][2]) {
  double xMin = quad[0][0], xMax = quad[0][0], yMin = quad[0][1], yMax = quad[0][1];
  for (int k = 1; k < 4; ++k) {
    if (quad[k][0] < xMin) xMin = quad[k][0];
    if (quad[k][0] > xMax) xMax = quad[k][0];
    if (quad[k][1] < yMin) yMin = quad[k][1];
    if (quad[k][1] > yMax) yMax = quad[k][1];
  }
  bound[0][0] = xMin;
  bound[0][1] = yMin;
  bound[1][0] = xMax;
  bound[1][1] = yMax;
}

int32_t* span_table(int64_t rows) {
  auto* t = static_cast<int32_t*>(aligned_alloc_bytes(uint64_t(rows) * 8));
  if (!t) return nullptr;
  // Every row starts empty, so a row the walk does not reach is never written by a kernel.
  for (int64_t r = 0; r < rows; ++r) t[2 * r] = 1, t[2 * r + 1] = 0;
  return t;
}

namespace {

constexpr double kTol = 1e-14;

// clamp_int: an integer coordinate kept to the int range (span ends lie inside the destination
// rectangle; the clamp only keeps a conversion of a wild value defined).
int clamp_int(int64_t v) { return v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : int(v); }
ext bounded(ext x) {
  constexpr ext kBig = 4611686018427387904.0L;  // 2^62
  return x < -kBig ? -kBig : x > kBig ? kBig : x;
}
// left, right: the first and last column at or inside an edge crossing at x; a crossing within
// the tolerance past an integer still takes that integer.
int left(ext x) {
  x = bounded(x);
  const int64_t c = ce64(x);
  return clamp_int(1 - (x87::from(c) - x) < kTol ? c - 1 : c);
}
int right(ext x) {
  x = bounded(x);
  const int64_t f = fl64(x);
  return clamp_int(1 - (x - x87::from(f)) < kTol ? f + 1 : f);
}

struct Chain {
  int at;        // the vertex the chain stands at
  ext ox, oy, s;  // its current edge: origin and slope dx/dy
};

}  // namespace

void ownpi_FindPerimeter(const double (*v)[2], int n, int orientation, int32_t* spans) {
  int t = 0;
  ext yMax = v[0][1];
  for (int i = 1; i < n; ++i) {
    if (v[i][1] < v[t][1]) t = i;
    if (v[i][1] > yMax) yMax = v[i][1];
  }
  if (n == 1) {
    spans[0] = spans[1] = clamp_int(fl64(bounded(v[0][0])));
    return;
  }
  // Row 0 as the first edge gives it; kept only when the walk writes no row (a flat polygon).
  spans[0] = clamp_int(ce64(bounded(v[0][0] < v[1][0] ? v[0][0] : v[1][0])));
  spans[1] = clamp_int(fl64(bounded(v[0][0] > v[1][0] ? v[0][0] : v[1][0])));
  const int64_t rowFirst = ce64(v[t][1]);
  const int64_t rowLast = fl64(yMax);  // the table's last row
  int64_t row = rowFirst;
  Chain a{t, 0, 0, 0}, b{t, 0, 0, 0};
  // advance: moves a chain (dir -1 or +1) to its next non-horizontal edge; true when a
  // horizontal edge leads it onto the vertex the other chain stands at (the walk is done).
  auto advance = [&](Chain& c, int dir, const Chain& other) {
    for (int k = 0; k < n; ++k) {
      const int j = (c.at + dir + n) % n;
      const ext dy = ext(v[j][1]) - ext(v[c.at][1]);
      if (dy == 0) {
        c.at = j;
        if (j == other.at) return true;
        continue;
      }
      c.ox = v[c.at][0];
      c.oy = v[c.at][1];
      c.s = (ext(v[j][0]) - ext(v[c.at][0])) / dy;
      c.at = j;
      return false;
    }
    return true;
  };
  const bool keep = orientation != 0;
  // A convex polygon ends within n rounds; the bound only keeps a malformed one finite.
  for (int round = 0; round <= 2 * n; ++round) {
    const double ya = v[a.at][1], yb = v[b.at][1];
    const bool moveA = ya <= yb, moveB = yb <= ya;
    if (moveA && advance(a, -1, b)) return;
    if (moveB && advance(b, +1, a)) return;
    const ext yLimit = v[a.at][1] < v[b.at][1] ? v[a.at][1] : v[b.at][1];
    const int64_t last = fl64(yLimit);
    for (int64_t r = row; r <= last && r <= rowLast; ++r) {
      const ext xa = (ext(r) - a.oy) * a.s + a.ox;
      const ext xb = (ext(r) - b.oy) * b.s + b.ox;
      int32_t* pair = spans + 2 * (r - rowFirst);
      pair[0] = keep ? left(xa) : left(xb);
      pair[1] = keep ? right(xb) : right(xa);
    }
    row = last + 1;
    if (a.at == b.at) return;
  }
}

int polygon_spans(const double (*poly)[2], int count, int orientation, int32_t** pSpans, int* pYStart, int* pYEnd) {
  if (count <= 0) return 0;
  // Non-finite vertices (from infinite or NaN coefficients) give no rows at all.
  for (int i = 0; i < count; ++i)
    if (!finite(poly[i][0]) || !finite(poly[i][1])) return 0;
  double xMin = poly[0][0], xMax = poly[0][0], yMin = poly[0][1], yMax = poly[0][1];
  for (int i = 1; i < count; ++i) {
    if (poly[i][0] < xMin) xMin = poly[i][0];
    if (poly[i][0] > xMax) xMax = poly[i][0];
    if (poly[i][1] < yMin) yMin = poly[i][1];
    if (poly[i][1] > yMax) yMax = poly[i][1];
  }
  // The clipped polygon lies in an int rectangle, so these fit.
  const int64_t yStart = ce64(yMin), yEnd = fl64(yMax);
  *pYStart = clamp_int(yStart);
  *pYEnd = clamp_int(yEnd);
  if (yEnd < yStart || fl64(xMax) < ce64(xMin)) return 0;
  int32_t* t = span_table(yEnd - yStart + 1);
  if (!t) {
    *pSpans = nullptr;
    return 0;
  }
  ownpi_FindPerimeter(poly, count, orientation, t);
  *pSpans = t;
  return 1;
}

int ownpi_ClipQuad(const double quad[4][2], int x0, int y0, int x1, int y1, int orientation, int32_t** pSpans,
                   int* pYStart, int* pYEnd) {
  double poly[kPolyCap][2], scratch[kPolyCap][2];
  for (int k = 0; k < 4; ++k) poly[k][0] = quad[k][0], poly[k][1] = quad[k][1];
  int n = 4;
  ownpi_ClipPolygon(poly, scratch, &n, x0, y0, x1, y1);
  return polygon_spans(poly, n, orientation, pSpans, pYStart, pYEnd);
}

}  // namespace kvr
