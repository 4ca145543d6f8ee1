// kvri/geometry/quad.h: quadrangles, polygons and row spans, the geometry every warp stands on.
//
// Conventions: pixel (x, y) is the point with integer coordinates (x, y), x to the right and y
// downward; rectangles are given by inclusive integer bounds x0, y0, x1, y1. A quadrangle is
// double[4][2] (x then y per vertex); a polygon is an array of such vertices with a count.
//
// Numbers: every intermediate value is long double, so both flavours compute on the x87 unit
// under the caller's control word and agree bit for bit; a value stored as a double goes
// through the x87 layer's store. The floor and ceiling of coordinates (fl, ce) are exact and
// independent of the caller's rounding mode without touching the control word.
#ifndef KVRI_GEOMETRY_QUAD_H
#define KVRI_GEOMETRY_QUAD_H

#include <cstdint>

#include "common/x87.h"

namespace kvr {

using x87::ext;

// Polygon arrays hold kPolyCap vertices. A clipper emits at most 1.5 n vertices for n (a
// crossed quadrangle through four sides: 4, 6, 9, 13, 19) and closes its source array one slot
// past the count; 24 slots leave room, and the clippers refuse to write past them anyway (the
// polygon then comes out empty).
constexpr int kPolyCap = 24;
using Vertex = double[2];

// Exact floor and ceiling of a finite long double as an integer: frndint under whatever mode
// the caller set gives an integer within one of v, and the compare puts it right. fl64/ce64
// need |v| < 2^62; fl/ce also need the result to fit an int (callers bound their values).
int64_t fl64(ext v);
int64_t ce64(ext v);
inline int fl(ext v) { return int(fl64(v)); }
inline int ce(ext v) { return int(ce64(v)); }
// finite: neither infinite nor NaN.
inline bool finite(ext v) { return __builtin_isfinite(v); }  // classifies without raising

// st64: v rounded to double by the x87 store (under the caller's rounding mode).
inline double st64(ext v) { return x87::f64(v); }

// ---- quadrangles -----------------------------------------------------------------------------
// ownpi_CheckQuad: -5 when a turn (Qk - Qk-1) x (Qk+1 - Qk) is exactly 0 or NaN (degenerate),
// -4 when the turns have mixed signs (not convex), else the orientation value: 1 when every
// turn is positive (the turn of a rectangle's corners listed top-left, top-right, bottom-right,
// bottom-left with y downward), 0 when every turn is negative (mirrored).
int ownpi_CheckQuad(const double quad[4][2]);
// ownpi_GetQuadrangleBound: bound[0] = (min x, min y), bound[1] = (max x, max y).
void ownpi_GetQuadrangleBound(const double quad[4][2], double bound[2][2]);

// ---- polygon clipping ------------------------------------------------------------------------
// ownpi_ClipPolygon: leaves in `poly` its intersection with the closed rectangle [x0, x1] x
// [y0, y1] (same cyclic order and direction, repeated consecutive vertices removed) and the new
// count in *pCount (0 when nothing is left). Both arrays hold kPolyCap vertices. A polygon whose
// bounding box lies inside the rectangle is left as it is (and copied to `scratch`).
// A NaN coordinate counts as outside every side.
void ownpi_ClipPolygon(double (*poly)[2], double (*scratch)[2], int* pCount, int x0, int y0, int x1, int y1);
// The four half-plane clippers: read *pCount vertices of src (closing it in src[*pCount]) and
// write the part on the kept side to dst. `extreme` is the matching extreme of the polygon
// given to ownpi_ClipPolygon: when the whole polygon is on the kept side they only copy.
void ownpi_ClipUpper(double (*src)[2], double (*dst)[2], int* pCount, double yMin, int top);     // y >= top
void ownpi_ClipLower(double (*src)[2], double (*dst)[2], int* pCount, double yMax, int bottom);  // y <= bottom
void ownpi_ClipLeft(double (*src)[2], double (*dst)[2], int* pCount, double xMin, int left);     // x >= left
void ownpi_ClipRight(double (*src)[2], double (*dst)[2], int* pCount, double xMax, int right);   // x <= right

// ---- row spans -------------------------------------------------------------------------------
// A row-span table holds, for the destination rows yStart..yEnd, the inclusive pair xLeft,
// xRight of absolute columns whose pixel centres lie in the polygon (a centre within 1e-14 in x
// outside an edge counts as on it); xLeft > xRight marks an empty row. Tables come from
// span_table and are released with kvrsFree.

// span_table: a table for `rows` rows with every row empty, or null when it cannot be had.
int32_t* span_table(int64_t rows);
// ownpi_FindPerimeter: fills the table of a convex polygon (count >= 1) whose rows run from
// ceil(min y) to floor(max y), walking its two boundary chains down from the top vertex;
// orientation 0 (mirrored) swaps which chain gives the left end.
void ownpi_FindPerimeter(const double (*poly)[2], int count, int orientation, int32_t* spans);
// polygon_spans: the row extent of a clipped polygon and its table. Returns 1 with *pSpans,
// *pYStart, *pYEnd set, or 0 when the polygon is empty, not finite, holds no integer row or
// column, or the table cannot be had (*pSpans then null). yStart and yEnd may be written
// either way.
int polygon_spans(const double (*poly)[2], int count, int orientation, int32_t** pSpans, int* pYStart, int* pYEnd);
// ownpi_ClipQuad: clips the quadrangle to [x0, x1] x [y0, y1] and builds its row-span table, as
// polygon_spans on the clipped polygon.
int ownpi_ClipQuad(const double quad[4][2], int x0, int y0, int x1, int y1, int orientation, int32_t** pSpans,
                   int* pYStart, int* pYEnd);

// ---- border smoothing ------------------------------------------------------------------------
// ownpi_SmoothBorder: blends the destination pixels just outside the sloping edges of the
// quadrangle (clipped to [x0, x1] x [y0, y1]) with their inside neighbours, weighted by where the
// edge passes between their centres. pDst is pixel (0, 0) of the destination (P3: the array of
// three plane pointers), `layout` the layout code.
void ownpi_SmoothBorder(void* pDst, int dstStep, int layout, const double quad[4][2], int x0, int y0, int x1, int y1,
                        int orientation);
// ownpi_SmoothPel: every element of pixel A (alpha included) becomes A wA + B wB; 8u stores
// trunc(v + 0.5) whatever the rounding mode, 32f rounds to single under the caller's mode.
void ownpi_SmoothPel(void* pDst, int dstStep, int layout, int xA, int yA, int xB, int yB, double wA, double wB);

}  // namespace kvr

#endif  // KVRI_GEOMETRY_QUAD_H
