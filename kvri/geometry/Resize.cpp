// kvri/geometry/Resize.cpp: kvriResize_*, kvriResizeCenter_*: the source ROI scaled by
// independent horizontal and vertical factors (nearest, linear or cubic), and the variant that
// puts a chosen source point at the centre of the destination ROI.
#include <algorithm>
#include <cmath>

#include "common/malloc.h"
#include "common/x87.h"
#include "kvri_geometry.h"
#include "kvri/frame/walk.h"
#include "kvri/geometry/resize.h"

namespace kvr {
namespace {
using x87::ext;

const double kBias = 0.4999999;  // index of a position p: p - 0.4999999 to the nearest integer
const double kTiny = 1e-7;
const double kOne = 1.0, kHalf = 0.5, k16384 = 16384.0;

// to_int: v to the nearest integer under the caller's rounding, v first held within +-2^40 so
// the conversion never overflows (callers clamp the result further).
inline int64_t to_int(ext v) {
  const ext lim = 1099511627776.0L;
  if (!(v < lim)) v = lim;
  if (!(v > -lim)) v = -lim;
  return x87::i64(v);
}
inline ext dbl(double v) { return x87::from(v); }
inline ext num(int64_t v) { return x87::from(v); }
inline double prod(int a, double f) { return x87::f64(x87::mul(num(a), dbl(f))); }
inline bool bad_factor(double f) { return !(f > 0.0); }  // NaN fails too

// One axis of the mapping: n destination positions start + shift, + step, ... over a source
// ROI of `roi` samples starting at sample `first` of an image of `size` samples.
struct Axis {
  int n = 0;
  double start = 0, step = 0, shift = 0;
  int first = 0, size = 0, roi = 0;
};

// axis: the destination count, start and step of one axis. The count is the scaled size
// rounded as an index (p - 0.4999999 to the nearest), at least 1 and at most the destination
// ROI's; a scaled size beyond it, however large, just fills the destination ROI. The step is
// corner-aligned, (roi - 1) / (S - 1); nearest with an integral factor (or its reciprocal)
// starts at 0 and steps by 1 / factor, otherwise it starts half a step in.
Axis axis(int roi, int first, int size, int dst, double factor, double shift, int interpolation) {
  Axis a;
  a.first = first;
  a.size = size;
  a.roi = roi;
  a.shift = shift;
  const double S = prod(roi, factor);
  const ext nx = x87::sub_m(dbl(S), &kBias);
  if (!(nx < ext(dst) + 1)) a.n = dst;
  else a.n = int(std::clamp<int64_t>(to_int(nx), 1, dst));
  const double c = S > 1.0 ? x87::f64(x87::div(num(roi - 1), x87::sub_m(dbl(S), &kOne))) : 0.0;
  a.start = 0.0;
  a.step = c;
  if (interpolation == kvrInterNearest) {
    const ext r = factor >= 1.0 ? dbl(factor) : x87::div(dbl(kOne), dbl(factor));
    const ext k = x87::rndint(x87::add_m(r, &kTiny));
    if (x87::abs(x87::sub(r, k)) < ext(kTiny)) {
      a.step = factor == 1.0 ? 1.0 : x87::f64(x87::div(dbl(kOne), dbl(factor)));
    } else {
      a.start = 0.5;
    }
  }
  return a;
}

// each_position: f(j, p, i) for every destination position p (accumulated in extended
// precision by repeated addition of the step) and its index i = rint(p - 0.4999999).
template <class F> void each_position(const Axis& a, F&& f) {
  ext p = x87::add_m(dbl(a.start), &a.shift);
  for (int j = 0; j < a.n; ++j) {
    f(j, p, to_int(x87::sub_m(p, &kBias)));
    p = x87::add_m(p, &a.step);
  }
}

// The tables. Indices count from the ROI's first sample; `last` is the image's last sample in
// those units. Every index is held so that what the kernels read stays inside the image:
// nearest within the clipped ROI, linear and cubic at or after the image's first sample, and an
// index at or past the image's last sample (which a shift above 0.5 can produce) takes the
// image's last-sample rule. Resize's own positions under the default rounding never need them;
// a centring shift or another rounding mode (index -1 at the first sample) can.
template <class Off> void fill_nearest(const Axis& a, int64_t mult, Off* off) {
  each_position(a, [&](int j, ext, int64_t i) { off[j] = Off(std::clamp<int64_t>(i, 0, a.roi - 1) * mult); });
}
// Linear: the tabled sample and the next; at the image's last sample the window moves back one
// and gives the next one all the weight (weight(j, p - i, true)).
template <class Off, class Weight>
void fill_linear(const Axis& a, int64_t mult, Off* off, Weight weight) {
  const int64_t last = int64_t(a.size) - 1 - a.first;
  each_position(a, [&](int j, ext p, int64_t i) {
    if (i >= last) {
      off[j] = Off((last - 1) * mult);
      weight(j, p, true);
      return;
    }
    i = std::max<int64_t>(i, -a.first);
    off[j] = Off(i * mult);
    weight(j, x87::sub(p, num(i)), false);
  });
}
// Cubic: the window is the tabled sample, one before and two after; it moves so that it never
// leaves the image, the fraction (the position from the tabled sample) then lying in -1..0 at
// the first sample, 1..2 at the last but one and exactly 2 at the last.
template <class Off> void fill_cubic(const Axis& a, int64_t mult, Off* off, float* frac) {
  const int64_t last = int64_t(a.size) - 1 - a.first;
  each_position(a, [&](int j, ext p, int64_t i) {
    const int64_t g = i + a.first;
    if (g >= a.size - 1) {
      off[j] = Off((last - 2) * mult);
      frac[j] = 2.0f;
      return;
    }
    int64_t idx = i;
    if (g <= 0) idx = 1 - a.first;
    else if (g == a.size - 2) idx = i - 1;
    off[j] = Off(idx * mult);
    x87::stp(frac + j, x87::sub(p, num(idx)));
  });
}
// Integer weights in units of 1/16384: f * 16384 - 0.4999999 to the nearest, stored as 16 bits
// (a position within 1e-7 below an integer gives -1, kept as 65535).
inline int16_t weight16(ext f) {
  return int16_t(uint16_t(uint64_t(to_int(x87::sub_m(x87::mul_m(f, &k16384), &kBias)))));
}

// The kernel tables: for each element type its interleaved (C3, AC4) and single-plane (C1, P3
// planes) kernel of each interpolation.
template <class T> struct Kernels;
template <> struct Kernels<Kvr8u> {
  using Bf = int16_t;
  using Wt = int16_t;
  static constexpr decltype(&ownpi_ResizeNN8pl) nn[2] = {ownpi_ResizeNN8px, ownpi_ResizeNN8pl};
  static constexpr decltype(&ownpi_ResizeLinear8pl) linear[2] = {ownpi_ResizeLinear8px, ownpi_ResizeLinear8pl};
  static constexpr decltype(&ownpi_ResizeCubic8pl) cubic[2] = {ownpi_ResizeCubic8px, ownpi_ResizeCubic8pl};
};
template <> struct Kernels<Kvr16u> {
  using Bf = uint16_t;
  using Wt = int16_t;
  static constexpr decltype(&ownpi_ResizeNN16pl) nn[2] = {ownpi_ResizeNN16px, ownpi_ResizeNN16pl};
  static constexpr decltype(&ownpi_ResizeLinear16pl) linear[2] = {ownpi_ResizeLinear16px, ownpi_ResizeLinear16pl};
  static constexpr decltype(&ownpi_ResizeCubic16pl) cubic[2] = {ownpi_ResizeCubic16px, ownpi_ResizeCubic16pl};
};
template <> struct Kernels<Kvr32f> {
  using Bf = float;
  using Wt = float;
  static constexpr decltype(&ownpi_ResizeNN32pl) nn[2] = {ownpi_ResizeNN32px, ownpi_ResizeNN32pl};
  static constexpr decltype(&ownpi_ResizeLinear32pl) linear[2] = {ownpi_ResizeLinear32px, ownpi_ResizeLinear32pl};
  static constexpr decltype(&ownpi_ResizeCubic32pl) cubic[2] = {ownpi_ResizeCubic32px, ownpi_ResizeCubic32pl};
};

// resize_typed: the driver from the fallbacks on for one element type: clipping, the mapping,
// tables, buffers, and one kernel call per plane. Everything is allocated before a pixel is
// written; Scratch frees it on every return.
template <class T>
KvrStatus resize_typed(const void* pSrc, int srcWidth, int srcHeight, int srcStep, int srcX, int srcY, int roiW,
                       int roiH, void* pDst, int dstStep, int dstWidth, int dstHeight, double xFactor,
                       double yFactor, double xShift, double yShift, int channels, int processed, int planar,
                       int interpolation) {
  using K = Kernels<T>;
  using Wt = typename K::Wt;
  using Bf = typename K::Bf;
  // Fallbacks look at the image, not the ROI.
  if (srcWidth < 2 || srcHeight < 2) interpolation = kvrInterNearest;
  else if ((srcWidth < 4 || srcHeight < 4) && interpolation == kvrInterCubic) interpolation = kvrInterLinear;
  const int cw = int64_t(srcX) + roiW > srcWidth ? srcWidth - srcX : roiW;
  const int ch = int64_t(srcY) + roiH > srcHeight ? srcHeight - srcY : roiH;
  const Axis ax = axis(cw, srcX, srcWidth, dstWidth, xFactor, xShift, interpolation);
  const Axis ay = axis(ch, srcY, srcHeight, dstHeight, yFactor, yShift, interpolation);
  const int W = ax.n, H = ay.n;
  // Kernels address rows in elements: 16u and 32f steps are rounded down to whole elements.
  const ptrdiff_t srcStepE = srcStep / int(sizeof(T)), dstStepE = dstStep / int(sizeof(T));
  const int form = planar || processed == 1 ? 1 : 0;  // 0 interleaved, 1 single plane
  const int64_t colMult = form ? 1 : channels;
  const bool linear = interpolation == kvrInterLinear, cubic = interpolation == kvrInterCubic;
  const uint64_t n = form ? uint64_t(W) + 4 : 3 * uint64_t(W) + 12;
  const uint64_t wPerCol = std::is_same_v<T, Kvr32f> ? 1 : 2;

  Scratch<ptrdiff_t> rows{uint64_t(H)};
  Scratch<int32_t> cols{uint64_t(W)};
  Scratch<Wt> rowW(linear ? uint64_t(H) : 1), colW(linear ? uint64_t(W) * wPerCol : 1);
  Scratch<Bf> lb0(linear ? n : 1), lb1(linear ? n : 1);
  Scratch<float> rowT(cubic ? uint64_t(H) : 1), colT(cubic ? uint64_t(W) : 1);
  Scratch<float> cb0(cubic ? n : 1), cb1(cubic ? n : 1), cb2(cubic ? n : 1), cb3(cubic ? n : 1);
  if (!rows || !cols || !rowW || !colW || !lb0 || !lb1 || !rowT || !colT || !cb0 || !cb1 || !cb2 || !cb3)
    return kvrStatusOutOfMemory;

  if (cubic) {
    fill_cubic(ax, colMult, cols.get(), colT.get());
    fill_cubic(ay, srcStepE, rows.get(), rowT.get());
  } else if (linear) {
    Wt* cwt = colW.get();
    Wt* rwt = rowW.get();
    if constexpr (std::is_same_v<T, Kvr32f>) {
      // Fractions: the share of the right or lower sample, rounded once to single.
      auto frac = [](Wt* out) {
        return [out](int j, ext f, bool lastSample) {
          if (lastSample) out[j] = 1.0f;
          else x87::stp(out + j, f);
        };
      };
      fill_linear(ax, colMult, cols.get(), frac(cwt));
      fill_linear(ay, srcStepE, rows.get(), frac(rwt));
    } else {
      fill_linear(ax, colMult, cols.get(), [cwt](int j, ext f, bool lastSample) {
        const int16_t w = lastSample ? int16_t(16384) : weight16(f);
        cwt[2 * j] = int16_t(16384 - w);
        cwt[2 * j + 1] = w;
      });
      fill_linear(ay, srcStepE, rows.get(), [rwt](int j, ext f, bool lastSample) {
        rwt[j] = lastSample ? int16_t(16384) : weight16(f);
      });
    }
  } else {
    fill_nearest(ax, colMult, cols.get());
    fill_nearest(ay, srcStepE, rows.get());
  }

  auto run = [&](const T* src, T* dst, int ch) {
    if (cubic)
      K::cubic[form](src, dst, srcStepE, dstStepE, W, H, rows.get(), cols.get(), rowT.get(), colT.get(), cb0.get(),
                     cb1.get(), cb2.get(), cb3.get(), ch, ch);
    else if (linear)
      K::linear[form](src, dst, srcStepE, dstStepE, W, H, rows.get(), cols.get(), rowW.get(), colW.get(), lb0.get(),
                      lb1.get(), ch, ch);
    else
      K::nn[form](src, dst, dstStepE, W, H, rows.get(), cols.get(), ch);
  };
  // The source origin: the ROI's first sample, addressed with the byte step.
  const ptrdiff_t top = ptrdiff_t(srcY) * srcStep;
  if (planar) {
    const T* const* planes = static_cast<const T* const*>(pSrc);
    T* const* dsts = static_cast<T* const*>(pDst);
    for (int p = 0; p < 3; ++p) run(byte_offset(planes[p], top + ptrdiff_t(srcX) * int(sizeof(T))), dsts[p], 0);
  } else {
    run(byte_offset(static_cast<const T*>(pSrc), top + ptrdiff_t(srcX) * channels * int(sizeof(T))), static_cast<T*>(pDst),
        channels);
  }
  return kvrStatusOk;
}

}  // namespace

KvrStatus ownpiResize(const void* pSrc, int srcWidth, int srcHeight, int srcStep, int srcX, int srcY,
                      int srcRoiWidth, int srcRoiHeight, void* pDst, int dstStep, int dstWidth, int dstHeight,
                      double xFactor, double yFactor, double xShift, double yShift, int channels,
                      int channelsProcessed, int elementType, int planar, int interpolation) {
  if (!pSrc || !pDst) return kvrStatusNullPointer;
  if (srcWidth < 1 || srcHeight < 1) return kvrStatusBadSize;
  if (srcStep < 1 || dstStep < 1) return kvrStatusBadStep;
  if (srcX < 0 || srcY < 0 || srcRoiWidth < 1 || srcRoiHeight < 1 || dstWidth < 1 || dstHeight < 1)
    return kvrStatusBadSize;
  if (srcX >= srcWidth || srcY >= srcHeight) return kvrStatusNothingDone;
  if (bad_factor(xFactor) || bad_factor(yFactor)) return kvrStatusNonPositiveFactor;
  if (interpolation != kvrInterNearest && interpolation != kvrInterLinear && interpolation != kvrInterCubic)
    return kvrStatusBadInterpolation;
  auto typed = [&](auto tag) {
    using T = decltype(tag);
    return resize_typed<T>(pSrc, srcWidth, srcHeight, srcStep, srcX, srcY, srcRoiWidth, srcRoiHeight, pDst, dstStep,
                           dstWidth, dstHeight, xFactor, yFactor, xShift, yShift, channels, channelsProcessed, planar,
                           interpolation);
  };
  switch (elementType) {
    case 0: return typed(Kvr8u{});
    case 1: return typed(Kvr16u{});
    default: return typed(Kvr32f{});
  }
}

// The centring works in destination pixels: X0 is where the source ROI's first column lands
// when source position xCenter lands on the destination centre. The destination rectangle is
// the part of [X0, X0 + A) inside the destination ROI, the source rectangle the part of the
// source ROI that reaches it.
KvrStatus ownpiResizeCenter(int srcWidth, int srcHeight, KvriRect srcRoi, int dstWidth, int dstHeight,
                            double xFactor, double yFactor, double xCenter, double yCenter, int dstRect[4],
                            int srcRect[4], double* xShift, double* yShift) {
  if (srcWidth < 1 || srcHeight < 1 || srcRoi.width < 1 || srcRoi.height < 1 || dstWidth < 1 || dstHeight < 1 ||
      srcRoi.x < 0 || srcRoi.y < 0)
    return kvrStatusBadSize;
  if (srcRoi.x >= srcWidth || srcRoi.y >= srcHeight) return kvrStatusNothingDone;
  if (bad_factor(xFactor) || bad_factor(yFactor)) return kvrStatusNonPositiveFactor;
  const int cw = int64_t(srcRoi.x) + srcRoi.width > srcWidth ? srcWidth - srcRoi.x : srcRoi.width;
  const int ch = int64_t(srcRoi.y) + srcRoi.height > srcHeight ? srcHeight - srcRoi.y : srcRoi.height;
  const double A = prod(cw, xFactor), B = prod(ch, yFactor);
  const double X0 = x87::f64(x87::sub(x87::mul_m(num(dstWidth), &kHalf), x87::mul(dbl(xCenter), dbl(xFactor))));
  const double Y0 = x87::f64(x87::sub(x87::mul_m(num(dstHeight), &kHalf), x87::mul(dbl(yCenter), dbl(yFactor))));
  // A centre that is not finite puts the source nowhere in the destination.
  if (!std::isfinite(X0) || !std::isfinite(Y0)) return kvrStatusBadSize;
  // Destination rectangle, in the destination ROI; an empty one gives -6 in the driver.
  const int64_t x0 = std::clamp<int64_t>(to_int(dbl(std::max(X0, 0.0))), 0, dstWidth);
  const int64_t y0 = std::clamp<int64_t>(to_int(dbl(std::max(Y0, 0.0))), 0, dstHeight);
  const int64_t x1 = std::clamp<int64_t>(to_int(dbl(std::min(x87::f64(x87::add(dbl(X0), dbl(A))), double(dstWidth)))), -1, dstWidth);
  const int64_t y1 = std::clamp<int64_t>(to_int(dbl(std::min(x87::f64(x87::add(dbl(Y0), dbl(B))), double(dstHeight)))), -1, dstHeight);
  // Source rectangle, counted from the source ROI's origin.
  const ext rx = x87::div(dbl(kOne), dbl(xFactor));
  const int64_t sx = to_int(x87::div(dbl(std::max(-X0, 0.0)), dbl(xFactor)));
  const int64_t sy = to_int(x87::div(dbl(std::max(-Y0, 0.0)), dbl(yFactor)));
  const int64_t sx1 = to_int(x87::mul(dbl(std::min(A, x87::f64(x87::sub(num(dstWidth), dbl(X0))))), rx));
  const int64_t sy1 = to_int(x87::div(dbl(std::min(B, x87::f64(x87::sub(num(dstHeight), dbl(Y0))))), dbl(yFactor)));
  // The visible part of the source ROI in image coordinates, at least one sample wide.
  const int64_t vx = std::clamp<int64_t>(sx, 0, cw - 1), vy = std::clamp<int64_t>(sy, 0, ch - 1);
  srcRect[0] = int(srcRoi.x + vx);
  srcRect[1] = int(srcRoi.y + vy);
  srcRect[2] = int(std::clamp<int64_t>(sx1 - vx, 1, cw - vx));
  srcRect[3] = int(std::clamp<int64_t>(sy1 - vy, 1, ch - vy));
  dstRect[0] = int(x0);
  dstRect[1] = int(y0);
  dstRect[2] = int(x1);
  dstRect[3] = int(y1);
  // Shifts: the fraction of x0 / xFactor above its index.
  const ext u = x87::mul(num(x0), rx), v = x87::div(num(y0), dbl(yFactor));
  *xShift = x87::f64(x87::sub(u, num(to_int(x87::sub_m(u, &kBias)))));
  *yShift = x87::f64(x87::sub(v, num(to_int(x87::sub_m(v, &kBias)))));
  return kvrStatusOk;
}

namespace {

// Layouts of the entries: pixel stride, channels processed, planar.
struct Form {
  int channels, processed, planar;
};
constexpr Form kC1{1, 1, 0}, kC3{3, 3, 0}, kAC4{4, 3, 0}, kP3{3, 3, 1};
template <class T> constexpr int kType = std::is_same_v<T, Kvr8u> ? 0 : std::is_same_v<T, Kvr16u> ? 1 : 2;

template <class T>
KvrStatus resize_px(const T* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, T* pDst, int dstStep, KvriSize dstRoiSize,
                 double xFactor, double yFactor, int interpolation, const Form& f) {
  return ownpiResize(pSrc, srcSize.width, srcSize.height, srcStep, srcRoi.x, srcRoi.y, srcRoi.width, srcRoi.height, pDst,
                     dstStep, dstRoiSize.width, dstRoiSize.height, xFactor, yFactor, 0.0, 0.0, f.channels, f.processed,
                     kType<T>, f.planar, interpolation);
}
// P3: both arrays and all six planes are tested before anything else.
template <class T> inline bool planes_null(const T* const* src, T* const* dst) {
  return !src || !dst || !src[0] || !src[1] || !src[2] || !dst[0] || !dst[1] || !dst[2];
}
template <class T>
KvrStatus resize_p3(const T* const pSrc[3], KvriSize srcSize, int srcStep, KvriRect srcRoi, T* const pDst[3], int dstStep,
                    KvriSize dstRoiSize, double xFactor, double yFactor, int interpolation) {
  if (planes_null(pSrc, pDst)) return kvrStatusNullPointer;
  return ownpiResize(pSrc, srcSize.width, srcSize.height, srcStep, srcRoi.x, srcRoi.y, srcRoi.width, srcRoi.height,
                     const_cast<T**>(pDst),  // the array is only read
                     dstStep, dstRoiSize.width, dstRoiSize.height, xFactor, yFactor, 0.0, 0.0, 3, 3, kType<T>, 1,
                     interpolation);
}

// ResizeCenter: the destination pointer first, the centring's own checks, then the driver's
// (which tests the source pointer, the steps and the interpolation) on the moved destination.
template <class T>
KvrStatus center(const void* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, T* const* dsts, int nPlanes, int dstStep,
                 KvriSize dstRoiSize, double xFactor, double yFactor, double xCenter, double yCenter, int interpolation,
                 const Form& f) {
  int dr[4], sr[4];
  double xs, ys;
  if (KvrStatus st = ownpiResizeCenter(srcSize.width, srcSize.height, srcRoi, dstRoiSize.width, dstRoiSize.height,
                                       xFactor, yFactor, xCenter, yCenter, dr, sr, &xs, &ys))
    return st;
  // The destination moves to (x0, y0) with the step rounded down to whole elements; a bad step
  // leaves it where it is, for the driver to refuse.
  const ptrdiff_t off = dstStep < 1 ? 0
                                    : ptrdiff_t(dr[1]) * (dstStep / int(sizeof(T))) * int(sizeof(T)) +
                                          ptrdiff_t(dr[0]) * (nPlanes == 3 ? 1 : f.channels) * int(sizeof(T));
  T* moved[3];
  for (int p = 0; p < nPlanes; ++p) moved[p] = byte_offset(dsts[p], off);
  void* dst = nPlanes == 3 ? static_cast<void*>(moved) : static_cast<void*>(moved[0]);
  return ownpiResize(pSrc, srcSize.width, srcSize.height, srcStep, sr[0], sr[1], sr[2], sr[3], dst, dstStep, dr[2] - dr[0],
                     dr[3] - dr[1], xFactor, yFactor, xs, ys, f.channels, f.processed, kType<T>, f.planar, interpolation);
}
template <class T>
KvrStatus center_px(const T* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, T* pDst, int dstStep, KvriSize dstRoiSize,
                    double xFactor, double yFactor, double xCenter, double yCenter, int interpolation, const Form& f) {
  if (!pDst) return kvrStatusNullPointer;
  return center<T>(pSrc, srcSize, srcStep, srcRoi, &pDst, 1, dstStep, dstRoiSize, xFactor, yFactor, xCenter, yCenter,
                   interpolation, f);
}
template <class T>
KvrStatus center_p3(const T* const pSrc[3], KvriSize srcSize, int srcStep, KvriRect srcRoi, T* const pDst[3], int dstStep,
                    KvriSize dstRoiSize, double xFactor, double yFactor, double xCenter, double yCenter, int interpolation) {
  if (planes_null(pSrc, pDst)) return kvrStatusNullPointer;
  return center<T>(pSrc, srcSize, srcStep, srcRoi, pDst, 3, dstStep, dstRoiSize, xFactor, yFactor, xCenter, yCenter,
                   interpolation, kP3);
}

}  // namespace
}  // namespace kvr

#define KVR_RESIZE(name, T, F)                                                                                \
  extern "C" KvrStatus name(const T* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, T* pDst, int dstStep, \
                            KvriSize dstRoiSize, double xFactor, double yFactor, int interpolation) {              \
    return kvr::resize_px<T>(pSrc, srcSize, srcStep, srcRoi, pDst, dstStep, dstRoiSize, xFactor, yFactor,            \
                          interpolation, kvr::F);                                                                 \
  }
#define KVR_RESIZE_P3(name, T)                                                                                 \
  extern "C" KvrStatus name(const T* const pSrc[3], KvriSize srcSize, int srcStep, KvriRect srcRoi,             \
                            T* const pDst[3], int dstStep, KvriSize dstRoiSize, double xFactor, double yFactor,   \
                            int interpolation) {                                                                 \
    return kvr::resize_p3<T>(pSrc, srcSize, srcStep, srcRoi, pDst, dstStep, dstRoiSize, xFactor, yFactor,         \
                             interpolation);                                                                    \
  }
#define KVR_RESIZE_CENTER(name, T, F)                                                                           \
  extern "C" KvrStatus name(const T* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, T* pDst, int dstStep,  \
                            KvriSize dstRoiSize, double xFactor, double yFactor, double xCenter, double yCenter, \
                            int interpolation) {                                                                 \
    return kvr::center_px<T>(pSrc, srcSize, srcStep, srcRoi, pDst, dstStep, dstRoiSize, xFactor, yFactor,        \
                             xCenter, yCenter, interpolation, kvr::F);                                          \
  }
#define KVR_RESIZE_CENTER_P3(name, T)                                                                           \
  extern "C" KvrStatus name(const T* const pSrc[3], KvriSize srcSize, int srcStep, KvriRect srcRoi,             \
                            T* const pDst[3], int dstStep, KvriSize dstRoiSize, double xFactor, double yFactor,   \
                            double xCenter, double yCenter, int interpolation) {                                 \
    return kvr::center_p3<T>(pSrc, srcSize, srcStep, srcRoi, pDst, dstStep, dstRoiSize, xFactor, yFactor,         \
                             xCenter, yCenter, interpolation);                                                  \
  }

KVR_RESIZE(kvriResize_8u_C1R, Kvr8u, kC1)
KVR_RESIZE(kvriResize_8u_C3R, Kvr8u, kC3)
KVR_RESIZE(kvriResize_8u_AC4R, Kvr8u, kAC4)
KVR_RESIZE_P3(kvriResize_8u_P3R, Kvr8u)
KVR_RESIZE(kvriResize_16u_C1R, Kvr16u, kC1)
KVR_RESIZE(kvriResize_16u_C3R, Kvr16u, kC3)
KVR_RESIZE(kvriResize_16u_AC4R, Kvr16u, kAC4)
KVR_RESIZE_P3(kvriResize_16u_P3R, Kvr16u)
KVR_RESIZE(kvriResize_32f_C1R, Kvr32f, kC1)
KVR_RESIZE(kvriResize_32f_C3R, Kvr32f, kC3)
KVR_RESIZE(kvriResize_32f_AC4R, Kvr32f, kAC4)
KVR_RESIZE_P3(kvriResize_32f_P3R, Kvr32f)
KVR_RESIZE_CENTER(kvriResizeCenter_8u_C1R, Kvr8u, kC1)
KVR_RESIZE_CENTER(kvriResizeCenter_8u_C3R, Kvr8u, kC3)
KVR_RESIZE_CENTER(kvriResizeCenter_8u_AC4R, Kvr8u, kAC4)
KVR_RESIZE_CENTER_P3(kvriResizeCenter_8u_P3R, Kvr8u)
KVR_RESIZE_CENTER(kvriResizeCenter_16u_C1R, Kvr16u, kC1)
KVR_RESIZE_CENTER(kvriResizeCenter_16u_C3R, Kvr16u, kC3)
KVR_RESIZE_CENTER(kvriResizeCenter_16u_AC4R, Kvr16u, kAC4)
KVR_RESIZE_CENTER_P3(kvriResizeCenter_16u_P3R, Kvr16u)
KVR_RESIZE_CENTER(kvriResizeCenter_32f_C1R, Kvr32f, kC1)
KVR_RESIZE_CENTER(kvriResizeCenter_32f_C3R, Kvr32f, kC3)
KVR_RESIZE_CENTER(kvriResizeCenter_32f_AC4R, Kvr32f, kAC4)
KVR_RESIZE_CENTER_P3(kvriResizeCenter_32f_P3R, Kvr32f)
