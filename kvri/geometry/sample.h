// kvri/geometry/sample.h: the samplers every geometric transform shares (nearest, linear 8u in
// 16.16 fixed point, linear 32f, cubic 8u through the table-driven vector kernel, cubic 32f
// through the point kernels), over one layout policy, and the span walk that runs a sampler
// along the row spans (or the block walk, over every row of a block) with a coordinate
// generator as its parameter, the generator optionally behind an acceptance box (Clipped).
//
// A transform is a coordinate generator plus this walk (or a walk of its own, as remap's map
// reader): the generator says where in the source each destination pixel of a span lies, the
// sampler reads the source there and writes the pixel. See `span_walk` for what a generator
// provides.
//
// Coordinates are long double (the x87 extended format on both flavours). Every conversion of a
// coordinate to an integer is the x87 integer store under the caller's rounding mode. Source
// points are expected inside [0, xMax] x [0, yMax]: a point slightly outside (float error of a
// generator, a non-default rounding mode) is clamped to the image, so reads never leave it; a
// point that is not finite leaves its destination pixel unwritten. Inside the image these rules
// change nothing.
#ifndef KVRI_GEOMETRY_SAMPLE_H
#define KVRI_GEOMETRY_SAMPLE_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "kvr_types.h"
#include "common/x87.h"
#include "kvri/frame/walk.h"  // move_sample

namespace kvr {

using x87::ext;

// ---- layout codes --------------------------------------------------------------------------
// layout & 3 is the arrangement (3 planar), layout >> 2 the element type (0 8u, 1 32f).
enum WarpLayout : int {
  kLay8uC1 = 0, kLay8uC3 = 1, kLay8uAC4 = 2, kLay8uP3 = 3,
  kLay32fC1 = 4, kLay32fC3 = 5, kLay32fAC4 = 6, kLay32fP3 = 7,
};
inline bool planar(int layout) { return (layout & 3) == 3; }

namespace warp {

// ---- the layout policy -----------------------------------------------------------------------
// Lay<T, planes, stride, used>: a pixel is `used` elements of T at a stride of `stride` elements
// in each of `planes` planes. AC4 uses 3 of 4 elements and never writes the fourth; P3 is three
// planes of one element, sampled at the same point with the same weights.
template <class T, int NP, int K, int U> struct Lay {
  using type = T;
  static constexpr int kPlanes = NP, kStride = K, kUsed = U;
  static constexpr ptrdiff_t kPixel = ptrdiff_t(K) * ptrdiff_t(sizeof(T));
};
using C1_8u = Lay<Kvr8u, 1, 1, 1>;
using C3_8u = Lay<Kvr8u, 1, 3, 3>;
using AC4_8u = Lay<Kvr8u, 1, 4, 3>;
using P3_8u = Lay<Kvr8u, 3, 1, 1>;
using C1_32f = Lay<Kvr32f, 1, 1, 1>;
using C3_32f = Lay<Kvr32f, 1, 3, 3>;
using AC4_32f = Lay<Kvr32f, 1, 4, 3>;
using P3_32f = Lay<Kvr32f, 3, 1, 1>;

// Src: the whole source image (pSrc at pixel (0, 0); for P3 the caller's array of three plane
// pointers, only read) with its last column and row.
template <class L> struct Src {
  using T = typename L::type;
  const unsigned char* plane[L::kPlanes];
  ptrdiff_t step;
  int xMax, yMax;
  Src(const void* pSrc, int srcStep, int xm, int ym) : step(srcStep), xMax(xm), yMax(ym) {
    if constexpr (L::kPlanes == 1) plane[0] = static_cast<const unsigned char*>(pSrc);
    else
      for (int p = 0; p < L::kPlanes; ++p) plane[p] = static_cast<const unsigned char*>(static_cast<const void* const*>(pSrc)[p]);
  }
  const T* at(int p, int x, int y) const {
    return reinterpret_cast<const T*>(plane[p] + step * y + L::kPixel * x);
  }
};

// Dst: one destination row (P3: a local copy of the three row pointers), advanced by next().
template <class L> struct Dst {
  using T = typename L::type;
  unsigned char* plane[L::kPlanes];
  ptrdiff_t step;
  Dst(void* pDst, int dstStep) : step(dstStep) {
    if constexpr (L::kPlanes == 1) plane[0] = static_cast<unsigned char*>(pDst);
    else
      for (int p = 0; p < L::kPlanes; ++p) plane[p] = static_cast<unsigned char*>(static_cast<void* const*>(pDst)[p]);
  }
  T* at(int p, int x) const { return reinterpret_cast<T*>(plane[p] + L::kPixel * x); }
  // next: on to row y (the next one) of `rows`, only while there is one: no pointer past the
  // last row (it can wrap at the top of the 32-bit address space).
  void next(int64_t y, int64_t rows) {
    if (y < rows)
      for (int p = 0; p < L::kPlanes; ++p) plane[p] += step;
  }
};

// each_element: f(plane, element) for every element a layout reads and writes.
template <class L, class F> inline void each_element(F&& f) {
  for (int p = 0; p < L::kPlanes; ++p)
    for (int c = 0; c < L::kUsed; ++c) f(p, c);
}

// ---- coordinate guard ------------------------------------------------------------------------
// inside: false for a coordinate that is not finite; otherwise v clamped to [0, hi]. A
// coordinate in [0, hi] rounds to an integer in [0, hi] under every mode, so the conversions
// that follow stay inside the image and inside the int range.
inline bool inside(ext& v, int hi) {
  if (v >= 0) {
    if (v > hi) {
      if (!__builtin_isfinite(v)) return false;
      v = hi;
    }
    return true;
  }
  if (!__builtin_isfinite(v)) return false;
  v = 0;
  return true;
}

// The 32f kernels place their window at the integer nearest X - 0.4999999 (the floor of X
// under the default mode, except a fraction above 0.5 + 0.4999999, which takes the next
// integer with a weight slightly below 0).
inline int place32f(ext v) {
  static const double kHalf = 0.4999999;
  return x87::i32(v - ext(kHalf));
}

// ---- point samplers: at(src, dst, x, X, Y) writes destination pixel x from source (X, Y) ----

// Nearest: the source pixel at the integers nearest (X, Y), its elements copied bit for bit.
// For a finite point, keeping the rounded integers to the image is the same as keeping the point
// to it first, so the common case converts once and tests the integers; a point outside the
// image, not finite or beyond the int range takes the guarded path.
struct Nearest {
  template <class L> static void at(const Src<L>& s, const Dst<L>& d, int x, ext X, ext Y) {
    int ix = x87::i32(X), iy = x87::i32(Y);
    if (unsigned(ix) > unsigned(s.xMax) || unsigned(iy) > unsigned(s.yMax)) {
      if (!inside(X, s.xMax) || !inside(Y, s.yMax)) return;
      ix = x87::i32(X);
      iy = x87::i32(Y);
    }
    each_element<L>([&](int p, int c) { move_sample(s.at(p, ix, iy) + c, d.at(p, x) + c); });
  }
};

// Linear 8u in 16.16 fixed point: f = rint(X 65536) in 64 bits (so sources of any width stay
// exact), i = f >> 16, w = f & 0xFFFF; a point on the last column or beyond takes column
// xMax - 1 with weight 65536. Pixels scaled by 64, three floor-shift blends, (v + 32) >> 6; the
// products stay below 255 * 64 * 65536 < 2^31.
struct Linear8u {
  static int blend(int p00, int p01, int p10, int p11, int wx, int wy) {
    const int top = p00 + (((p01 - p00) * wx) >> 16);
    const int bottom = p10 + (((p11 - p10) * wx) >> 16);
    return (top + (((bottom - top) * wy) >> 16) + 32) >> 6;
  }
  static void split(int64_t f, int hi, int& i, int& w) {
    if (f >= int64_t(hi) * 65536) {
      i = hi - 1;
      w = 65536;
    } else {
      i = int(f >> 16);
      w = int(f & 0xFFFF);
    }
  }
  template <class L> static void at(const Src<L>& s, const Dst<L>& d, int x, ext X, ext Y) {
    // A point below the image, not finite or beyond the 64-bit range gives a negative f; the
    // guarded path keeps it to the image (the same integers as clamping f), the upper side is
    // the clamp of split.
    int64_t fx = x87::i64(X * 65536), fy = x87::i64(Y * 65536);
    if ((fx | fy) < 0) {
      if (!inside(X, s.xMax) || !inside(Y, s.yMax)) return;
      fx = x87::i64(X * 65536);
      fy = x87::i64(Y * 65536);
    }
    at_fixed(s, d, x, fx, fy);
  }
  // at_fixed: the pixel at the point (fx, fy) in units of 1/65536, neither negative.
  template <class L>
  __attribute__((always_inline)) static void at_fixed(const Src<L>& s, const Dst<L>& d, int x, int64_t fx, int64_t fy) {
    int ix, wx, iy, wy;
    split(fx, s.xMax, ix, wx);
    split(fy, s.yMax, iy, wy);
    each_element<L>([&](int p, int c) {
      const Kvr8u* r0 = s.at(p, ix, iy) + c;
      const Kvr8u* r1 = s.at(p, ix, iy + 1) + c;
      constexpr int K = L::kStride;
      d.at(p, x)[c] = Kvr8u(blend(r0[0] * 64, r0[K] * 64, r1[0] * 64, r1[K] * 64, wx, wy));
    });
  }
};

// Linear 32f: i = rint(X - 0.4999999) kept to 0..xMax - 1 (a point on the last column or beyond
// takes xMax - 1 with weight 1), weight X - i; the blends in extended precision, one rounding to
// single when stored.
struct Linear32f {
  static void place(ext v, int hi, int& i, ext& w) {
    i = place32f(v);
    if (i >= hi) {
      i = hi - 1;
      w = 1;
      return;
    }
    if (i < 0) i = 0;
    w = v - ext(i);
  }
  template <class L> static void at(const Src<L>& s, const Dst<L>& d, int x, ext X, ext Y) {
    if (!inside(X, s.xMax) || !inside(Y, s.yMax)) return;
    int ix, iy;
    ext wx, wy;
    place(X, s.xMax, ix, wx);
    place(Y, s.yMax, iy, wy);
    each_element<L>([&](int p, int c) {
      const float* r0 = s.at(p, ix, iy) + c;
      const float* r1 = s.at(p, ix, iy + 1) + c;
      constexpr int K = L::kStride;
      const ext p00 = x87::ld(r0), p01 = x87::ld(r0 + K), p10 = x87::ld(r1), p11 = x87::ld(r1 + K);
      const ext top = p00 + (p01 - p00) * wx;
      const ext bottom = p10 + (p11 - p10) * wx;
      x87::stp(d.at(p, x) + c, top + (bottom - top) * wy);
    });
  }
};

}  // namespace warp

// ---- the cubic kernels -----------------------------------------------------------------------
// Weight table of the 8u cubic: entry k (0..1536) holds A = round(16384 L0(k/512)) and B =
// round(16384 L1(k/512)) of the four-point Lagrange basis on the nodes 0, 1, 2, 3; the four
// weights at k are A[k], B[k], B[1536 - k], A[1536 - k].
struct CubicEntry {
  int16_t a, b;
};
extern const std::array<CubicEntry, 1537> kCubicTable;

// The vector kernels: n destination pixels from the source points (pSrcX[i], pSrcY[i]); a
// point outside the clip box [xLow, xHigh] x [yLow, yHigh] (or NaN) leaves its pixel untouched.
// pSrc is pixel (0, 0) of the source (P3: three plane pointers), pDst the first of the n pixels
// (P3: three plane pointers at it). The window offset index is kept to the table, so a point in
// the box but outside the image takes the edge weights.
void ownpi_dInterVectorClip_C_8u_C1(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, const float* pSrcX,
                                    const float* pSrcY, int n, int xLow, int yLow, int xHigh, int yHigh, int xMax,
                                    int yMax);
void ownpi_dInterVectorClip_C_8u_C3(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, const float* pSrcX,
                                    const float* pSrcY, int n, int xLow, int yLow, int xHigh, int yHigh, int xMax,
                                    int yMax);
void ownpi_dInterVectorClip_C_8u_AC4(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, const float* pSrcX,
                                     const float* pSrcY, int n, int xLow, int yLow, int xHigh, int yHigh, int xMax,
                                     int yMax);
void ownpi_dInterVectorClip_C_8u_P3(const Kvr8u* const* pSrc, int srcStep, Kvr8u* const* pDst, const float* pSrcX,
                                    const float* pSrcY, int n, int xLow, int yLow, int xHigh, int yHigh, int xMax,
                                    int yMax);
// The 32f point kernels: one pixel of the 4x4 window at pWindow (its top-left pixel's element 0)
// at the offsets dx, dy from the window's second column and row; extended-precision sums, one
// rounding to single, no clamp.
void ownpi_dInterPoint_C_Pixel_32f(const float* pWindow, int srcStep, int stride, float* pDst, int channels, float dx,
                                   float dy);
void ownpi_dInterPoint_C_Plane_32f(const float* const* pSrcPlanes, int srcStep, ptrdiff_t offset, float* const* pDstPlanes,
                                   int x, int planes, float dx, float dy);
// The 8u point kernels (the same table and sums as the vector kernels, for a window the caller
// has placed): offsets from the window's first column and row in 16.16 fixed point (ii, index
// rounded half up) or as doubles (id, index rounded under the caller's mode).
void ownpi_iiInterPoint_C_Pixel_8u(const Kvr8u* pWindow, int srcStep, int stride, Kvr8u* pDst, int channels, int fx,
                                   int fy);
void ownpi_idInterPoint_C_Pixel_8u(const Kvr8u* pWindow, int srcStep, int stride, Kvr8u* pDst, int channels,
                                   double tx, double ty);
void ownpi_iiInterPoint_C_Plane_8u(const Kvr8u* pWindow, int srcStep, int srcPlaneStep, Kvr8u* pDst,
                                   int dstPlaneStep, int planes, int fx, int fy);
void ownpi_idInterPoint_C_Plane_8u(const Kvr8u* const* pSrcPlanes, int srcStep, int srcOffset,
                                   Kvr8u* const* pDstPlanes, int dstOffset, int planes, double tx, double ty);

// cubic8u_rule: one element of the 8u cubic from a window row pointer set (row r, column j at
// win + r step + j stride) and table indices kx, ky: the scalar rule the packed kernel follows.
int cubic8u_rule(const Kvr8u* win, ptrdiff_t step, int stride, int kx, int ky);

namespace warp {

// Cubic 32f at a point: the window at x0 = rint(X - 0.4999999) - 1 kept to [0, xMax - 3] (rows
// alike), offsets X - 1 - x0 and Y - 1 - y0 rounded to single.
struct Cubic32f {
  static void place(ext v, int hi, int& i0, float& t) {
    int i = place32f(v) - 1;
    if (i > hi - 3) i = hi - 3;
    if (i < 0) i = 0;
    i0 = i;
    t = x87::f32(v - 1 - ext(i));
  }
  template <class L> static void at(const Src<L>& s, const Dst<L>& d, int x, ext X, ext Y) {
    if (!inside(X, s.xMax) || !inside(Y, s.yMax)) return;
    int x0, y0;
    float dx, dy;
    place(X, s.xMax, x0, dx);
    place(Y, s.yMax, y0, dy);
    if constexpr (L::kPlanes == 1) {
      ownpi_dInterPoint_C_Pixel_32f(s.at(0, x0, y0), int(s.step), L::kStride, d.at(0, x), L::kUsed, dx, dy);
    } else {
      const float* planes[3] = {s.at(0, 0, 0), s.at(1, 0, 0), s.at(2, 0, 0)};
      float* rows[3] = {d.at(0, 0), d.at(1, 0), d.at(2, 0)};
      ownpi_dInterPoint_C_Plane_32f(planes, int(s.step), s.step * y0 + 4 * ptrdiff_t(x0), rows, x, 3, dx, dy);
    }
  }
};

// The vector kernel of a layout, over a Src and the destination pixels starting at x.
template <class L>
inline void cubic8u_vector(const Src<L>& s, const Dst<L>& d, int x, const float* xs, const float* ys, int n, int xLow,
                           int yLow, int xHigh, int yHigh) {
  const int step = int(s.step);
  if constexpr (L::kPlanes == 3) {
    const Kvr8u* planes[3] = {s.plane[0], s.plane[1], s.plane[2]};
    Kvr8u* out[3] = {d.at(0, x), d.at(1, x), d.at(2, x)};
    ownpi_dInterVectorClip_C_8u_P3(planes, step, out, xs, ys, n, xLow, yLow, xHigh, yHigh, s.xMax, s.yMax);
  } else if constexpr (L::kStride == 1) {
    ownpi_dInterVectorClip_C_8u_C1(s.plane[0], step, d.at(0, x), xs, ys, n, xLow, yLow, xHigh, yHigh, s.xMax, s.yMax);
  } else if constexpr (L::kStride == 3) {
    ownpi_dInterVectorClip_C_8u_C3(s.plane[0], step, d.at(0, x), xs, ys, n, xLow, yLow, xHigh, yHigh, s.xMax, s.yMax);
  } else {
    ownpi_dInterVectorClip_C_8u_AC4(s.plane[0], step, d.at(0, x), xs, ys, n, xLow, yLow, xHigh, yHigh, s.xMax, s.yMax);
  }
}

// ---- methods: how a span is sampled ----------------------------------------------------------
// A method has row(src, dst, gen, xL, n, buffer): PointMethod<S> samples each point that the
// generator hands it; Cubic8u has the generator write the span's points as floats into the work
// buffer (x then y) and makes one vector-kernel call with the box one pixel beyond the image.
template <class S> struct PointMethod {
  static constexpr bool kNeedsBuffer = false;
  template <class L, class G> static void row(const Src<L>& s, const Dst<L>& d, G& g, int xL, int n, void* buf) {
    g.points(xL, n, buf, [&](int i, ext X, ext Y) { S::at(s, d, xL + i, X, Y); });
  }
};
using NearestM = PointMethod<Nearest>;
using Linear8uM = PointMethod<Linear8u>;
using Linear32fM = PointMethod<Linear32f>;
using Cubic32fM = PointMethod<Cubic32f>;
// Box: an inclusive acceptance box of source points, integer bounds.
struct Box {
  int x0, y0, x1, y1;
};
// has_box<G>: the generator carries an acceptance box of its own (a clipping walk, Clipped<G>).
template <class G, class = void> struct has_box : std::false_type {};
template <class G> struct has_box<G, std::void_t<decltype(&G::box)>> : std::true_type {};
struct Cubic8uM {
  static constexpr bool kNeedsBuffer = true;
  template <class L, class G> static void row(const Src<L>& s, const Dst<L>& d, G& g, int xL, int n, void* buf) {
    float* xs = static_cast<float*>(buf);
    g.floats(xL, n, xs);
    // A clipping generator hands its box to the vector kernel, whose own test (on the float
    // points) decides; otherwise the box is the image with a margin of one pixel.
    Box b{-1, -1, s.xMax + 1, s.yMax + 1};
    if constexpr (has_box<G>::value) b = g.box;
    cubic8u_vector<L>(s, d, xL, xs, xs + n, n, b.x0, b.y0, b.x1, b.y1);
  }
};

// Clipped<G>: generator G whose points reach the sampler only when they lie in the box
// (inclusive, numeric: NaN and infinities fail), tested on the values G hands out (unrounded
// for a generator of extended points, the floats for one that stores floats). The floats for
// the 8u cubic pass through with the box beside them. Its parameters are WithBox<P>.
template <class P> struct WithBox {
  P inner;
  Box box;
};
template <class G> struct Clipped {
  G g;
  Box box;
  template <class P> Clipped(const WithBox<P>& p, int yStart) : g(p.inner, yStart), box(p.box) {}
  template <class F> void points(int xL, int n, void* buf, F&& f) {
    const ext x0 = box.x0, y0 = box.y0, x1 = box.x1, y1 = box.y1;
    g.points(xL, n, buf, [&](int i, ext X, ext Y) {
      if (X >= x0 && X <= x1 && Y >= y0 && Y <= y1) f(i, X, Y);
    });
  }
  void floats(int xL, int n, float* buf) { g.floats(xL, n, buf); }
  void next() { g.next(); }
};

// ---- the span walk ---------------------------------------------------------------------------
// span_walk<G, M, L>: rows yStart..yEnd of the span table, each span sampled by method M in
// layout L at the source points of generator G. pDst is row yStart of the destination (P3: an
// array of three such row pointers), pBuffer the work buffer (8 bytes per destination column).
//
// A generator G provides:
//   G(const P& params, int yStart)            the state at the first row (P: what its kernels
//                                             take, the coefficients or a record);
//   points(xL, n, buf, f)                     f(i, X, Y) for the pixels xL + i, i = 0..n-1, in
//                                             order (buf: the work buffer, if it needs one);
//   floats(xL, n, float* buf)                 buf[i] = X_i and buf[n + i] = Y_i as floats;
//   next()                                    on to the next row (called after every row, empty
//                                             or not).
template <class G, class M, class L, class P>
void span_walk(const void* pSrc, void* pDst, int srcStep, int dstStep, int yStart, int yEnd, const int32_t* spans,
               const P& params, int xMax, int yMax, void* pBuffer) {
  if (yEnd < yStart) return;
  const Src<L> s(pSrc, srcStep, xMax, yMax);
  Dst<L> d(pDst, dstStep);
  G g(params, yStart);
  const int64_t rows = int64_t(yEnd) - yStart + 1;
  for (int64_t r = 0; r < rows; ++r) {
    const int xL = spans[2 * r], xR = spans[2 * r + 1];
    if (xL <= xR) M::row(s, d, g, xL, xR - xL + 1, pBuffer);
    g.next();
    d.next(r + 1, rows);
  }
}

// block_walk<G, M, L>: a block of width x height destination pixels, every row whole: row j
// is the span 0..width - 1 of the block (pDst at its first pixel; P3: an array of three such
// pointers), its source points from generator G as in span_walk (constructed with yStart 0).
template <class G, class M, class L, class P>
void block_walk(const void* pSrc, void* pDst, int srcStep, int dstStep, int width, int height, const P& params,
                int xMax, int yMax, void* pBuffer) {
  if (width < 1 || height < 1) return;
  const Src<L> s(pSrc, srcStep, xMax, yMax);
  Dst<L> d(pDst, dstStep);
  G g(params, 0);
  for (int j = 0; j < height; ++j) {
    M::row(s, d, g, 0, width, pBuffer);
    g.next();
    d.next(j + 1, height);
  }
}

}  // namespace warp
}  // namespace kvr

#endif  // KVRI_GEOMETRY_SAMPLE_H
