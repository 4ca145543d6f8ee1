// kvri/filters/kernel_filters.h: the engines of the filters with a caller's kernel: the float
// kernel on the x87 unit (two-dimensional, row and column filters are one engine: a row filter
// is a kernel of one row, a column filter one of one column), the 8u integer kernel with its
// divisor record, their checks and one forwarding macro per signature shape.
//
// Window: destination pixel (x, y) takes kernel element (i, j) times source pixel
// (x + ax - j, y + ay - i). Swept from the window's top-left pixel, the k-th pixel of the sweep
// meets kernel element kw*kh - 1 - k: the kernel is consumed from its last element back. The
// anchor is never checked; the call reads source columns -(kw - 1 - ax) .. w - 1 + ax and rows
// -(kh - 1 - ay) .. h - 1 + ay of the ROI, and in AC4 images only the colour samples.
//
// Float kernels: each output is one running sum in the x87 extended format from +0.0, each
// product formed and added before the next, under the caller's precision and rounding control
// (never changed); then one conversion per type. Grouping outputs (four at a time in C1)
// never changes a result: every output keeps its own sum in the sweep order.
#ifndef KVRI_FILTERS_KERNEL_FILTERS_H
#define KVRI_FILTERS_KERNEL_FILTERS_H

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "common/pk.h"
#include "common/x87.h"
#include "kvr_types.h"
#include "kvri/frame/walk.h"

namespace kvr {

// KvrFilterDivisor: how the 8u integer-kernel filters divide their sums, chosen once per call.
// mode 0: no division; 1: (sum + add) >> shift for sums above 0, else 0; 2: sum times mul
// rounded under the caller's mode. mul is 1.0 outside mode 2, shift and add 0 outside mode 1.
struct KvrFilterDivisor {
  int mode;
  int shift;
  int add;
  Kvr32f mul;
};
// ownFilterDivisorSetup: fills *pDiv for a divisor other than 0.
void ownFilterDivisorSetup(int divisor, KvrFilterDivisor* pDiv);

namespace filt {

// Window: kernel width and height and the anchor, in 64 bits so the origin offset of any
// anchor is formed without overflow.
struct Window {
  int64_t kw, kh, ax, ay;
  int64_t taps() const { return kw * kh; }
};
inline Window window2d(KvriSize k, KvriPoint a) { return Window{k.width, k.height, a.x, a.y}; }
inline Window window_row(int n, int a) { return Window{n, 1, a, 0}; }
inline Window window_column(int n, int a) { return Window{1, n, 0, a}; }

// used_step: the row step as these filters use it: 16s with bit 0 cleared, 32f with bits 0-1
// cleared (rows are addressed in whole elements), 8u unchanged.
template <class T> constexpr int used_step(int step) { return step & ~int(sizeof(T) - 1); }

// origin: the top-left window pixel of destination pixel (0, 0). The offset is formed in 64
// bits; an anchor far outside the kernel gives an address the caller has to provide.
template <class T, class L> inline const T* origin(const T* src, int step, const Window& w) {
  const int64_t bytes = -(w.kh - 1 - w.ay) * int64_t(step) - (w.kw - 1 - w.ax) * int64_t(L::kCh * sizeof(T));
  return byte_offset(src, ptrdiff_t(bytes));
}

// ---- float kernels on the x87 unit --------------------------------------------------------------
namespace x87f {
using x87::ext;

// The 8u samples as floats, so a product is one fmul with a memory operand (exact: a byte
// times a single has at most 32 significant bits).
struct U8Floats {
  float v[256];
  constexpr U8Floats() : v() {
    for (int i = 0; i < 256; ++i) v[i] = float(i);
  }
};
inline constexpr U8Floats kU8Floats{};

// prod: the kernel value kv times the sample at p, the sample converted exactly (8u through the
// table, 16s by fimul, 32f by fmul), one rounding under the caller's precision.
inline ext prod(ext kv, const Kvr8u* p) { return x87::mul_m(kv, &kU8Floats.v[*p]); }
inline ext prod(ext kv, const Kvr16s* p) { return x87::mul_m(kv, static_cast<const int16_t*>(p)); }
inline ext prod(ext kv, const Kvr32f* p) { return x87::mul_m(kv, p); }

// put: the conversion of a sum. 8u: not <= 255 (greater, or NaN) gives 255, below 0 gives 0,
// else the integer store under the caller's rounding; 16s the same with its bounds; 32f one
// rounding to single (beyond the range an infinity, a NaN stays one).
inline void put(Kvr8u* d, ext s) {
  if (!(s <= 255.0L)) *d = 255;
  else if (s < 0.0L) *d = 0;
  else {
    int32_t v;
    x87::stp(&v, s);
    *d = Kvr8u(v);
  }
}
inline void put(Kvr16s* d, ext s) {
  int32_t v;
  if (!(s <= 32767.0L)) v = 32767;
  else if (s < -32768.0L) v = -32768;
  else x87::stp(&v, s);
  const Kvr16s r = Kvr16s(v);
  std::memcpy(d, &r, sizeof r);  // 16-bit rows may sit at odd addresses
}
inline void put(Kvr32f* d, ext s) { x87::stp(d, s); }

// four: four adjacent one-channel outputs; each kernel value loaded once serves four sums.
template <class T>
inline void four(const T* win, int step, const float* klast, const Window& w, T* d) {
  ext s0 = x87::zero(), s1 = x87::zero(), s2 = x87::zero(), s3 = x87::zero();
  const float* kp = klast;
  const T* row = win;
  for (int64_t r = 0; r < w.kh; ++r, row = next_row(row, step, r, w.kh))
    for (int64_t q = 0; q < w.kw; ++q, --kp) {
      const ext kv = x87::ld(kp);
      s0 = x87::add_pop(s0, prod(kv, row + q));
      s1 = x87::add_pop(s1, prod(kv, row + q + 1));
      s2 = x87::add_pop(s2, prod(kv, row + q + 2));
      s3 = x87::add_pop(s3, prod(kv, row + q + 3));
    }
  put(d, s0);
  put(d + 1, s1);
  put(d + 2, s2);
  put(d + 3, s3);
}

// pixel: the C filtered channels of one pixel of P samples; each kernel value serves every
// channel.
template <int P, int C, class T>
inline void pixel(const T* win, int step, const float* klast, const Window& w, T* d) {
  const float* kp = klast;
  const T* row = win;
  if constexpr (C == 1) {
    ext s0 = x87::zero();
    for (int64_t r = 0; r < w.kh; ++r, row = next_row(row, step, r, w.kh)) {
      int64_t q = 0;
      // Five products a round when the row is long enough; the order is unchanged.
      for (; q + 5 <= w.kw; q += 5, kp -= 5) {
        s0 = x87::add_pop(s0, prod(x87::ld(kp), row + q));
        s0 = x87::add_pop(s0, prod(x87::ld(kp - 1), row + q + 1));
        s0 = x87::add_pop(s0, prod(x87::ld(kp - 2), row + q + 2));
        s0 = x87::add_pop(s0, prod(x87::ld(kp - 3), row + q + 3));
        s0 = x87::add_pop(s0, prod(x87::ld(kp - 4), row + q + 4));
      }
      for (; q < w.kw; ++q, --kp) s0 = x87::add_pop(s0, prod(x87::ld(kp), row + q));
    }
    put(d, s0);
  } else {
    ext s0 = x87::zero(), s1 = x87::zero(), s2 = x87::zero(), s3 = x87::zero();
    for (int64_t r = 0; r < w.kh; ++r, row = next_row(row, step, r, w.kh))
      for (int64_t q = 0; q < w.kw; ++q, --kp) {
        const ext kv = x87::ld(kp);
        const T* p = row + q * P;
        s0 = x87::add_pop(s0, prod(kv, p));
        s1 = x87::add_pop(s1, prod(kv, p + 1));
        s2 = x87::add_pop(s2, prod(kv, p + 2));
        if constexpr (C == 4) s3 = x87::add_pop(s3, prod(kv, p + 3));
      }
    put(d, s0);
    put(d + 1, s1);
    put(d + 2, s2);
    if constexpr (C == 4) put(d + 3, s3);
  }
}

// rows: destination rows y0 .. y1 - 1 (steps as used, so already rounded to whole elements).
template <class T, class L>
void rows(const T* src, int srcStep, T* dst, int dstStep, int width, int y0, int y1, const float* k, const Window& w) {
  constexpr int P = L::kCh, C = L::kUsed;
  const T* org = origin<T, L>(src, srcStep, w);
  const float* klast = k + (w.taps() - 1);
  const size_t W = size_t(width);
  for (int y = y0; y < y1; ++y) {
    const T* win = byte_offset(org, ptrdiff_t(srcStep) * y);
    T* d = byte_offset(dst, ptrdiff_t(dstStep) * y);
    size_t x = 0;
    if constexpr (P == 1)
      for (; x + 4 <= W; x += 4) four(win + x, srcStep, klast, w, d + x);
    for (; x < W; ++x) pixel<P, C>(win + x * P, srcStep, klast, w, d + x * P);
  }
}

}  // namespace x87f

// ownFilterRows_32f: the float-kernel engine over the whole ROI: 8u and 16s on x86_64 through
// SSE2 lanes where the sums are provably exact (kernel_filters.cpp), else the x87 engine, which
// ownFilterRowsX87_32f runs alone (the oracle of the lanes, and the path of every caller word).
template <class T, class L>
void ownFilterRows_32f(const T* src, int srcStep, T* dst, int dstStep, KvriSize roi, const float* k, const Window& w);
template <class T, class L>
void ownFilterRowsX87_32f(const T* src, int srcStep, T* dst, int dstStep, KvriSize roi, const float* k, const Window& w);

// ---- 8u sums of an integer kernel -------------------------------------------------------------
// The sum of an output is the exact 32-bit product sum modulo 2^32 (unsigned arithmetic, so a
// kernel beyond the range wraps as the two's-complement sum does); any grouping gives it.
namespace int8u {

// one: the sum of element e of a window row block (window top-left sample at win, samples P
// apart), the kernel from klast backwards.
template <int P> inline uint32_t one(const Kvr8u* win, int step, const int32_t* klast, const Window& w) {
  uint32_t s = 0;
  const int32_t* kp = klast;
  const Kvr8u* row = win;
  for (int64_t r = 0; r < w.kh; ++r, row = next_row(row, step, r, w.kh))
    for (int64_t q = 0; q < w.kw; ++q, --kp) s += uint32_t(row[q * P]) * uint32_t(*kp);
  return s;
}

// divide: the sum through the divisor record, saturated to 0..255. Mode 2 multiplies on the
// x87 unit (the exact sum times the single reciprocal, then the integer store under the
// caller's rounding; a product outside the 32-bit range stores the integer indefinite, which
// saturates to 0).
inline Kvr8u divide(uint32_t sum, const KvrFilterDivisor& dv) {
  int32_t v = int32_t(sum);
  if (dv.mode == 1) {
    v = v <= 0 ? 0 : int32_t(uint32_t(v) + uint32_t(dv.add)) >> dv.shift;
  } else if (dv.mode == 2) {
    x87::stp(&v, x87::mul_m(x87::from(v), &dv.mul));
  }
  return Kvr8u(v > 255 ? 255 : v < 0 ? 0 : v);
}

}  // namespace int8u

template <class L>
void ownFilterRows_8u32s(const Kvr8u* src, int srcStep, Kvr8u* dst, int dstStep, KvriSize roi, const int32_t* k,
                         const Window& w, const KvrFilterDivisor& dv);

// ---- checks and forms ----------------------------------------------------------------------------
// check_filter: -8 pSrc, pDst, pKernel; -6 ROI width, height, then the kernel sizes; -14 steps.
inline KvrStatus check_filter(const void* s, int ss, const void* d, int ds, KvriSize roi, const void* k,
                              const Window& w) {
  if (any_null(s, d, k)) return kvrStatusNullPointer;
  if (roi.width < 1 || roi.height < 1 || w.kw < 1 || w.kh < 1) return kvrStatusBadSize;
  if (ss < 1 || ds < 1) return kvrStatusBadStep;
  return kvrStatusOk;
}

template <class T, class L>
inline KvrStatus filter32f_form(const T* s, int ss, T* d, int ds, KvriSize roi, const Kvr32f* k, const Window& w) {
  if (KvrStatus st = check_filter(s, ss, d, ds, roi, k, w)) return st;
  ownFilterRows_32f<T, L>(s, used_step<T>(ss), d, used_step<T>(ds), roi, k, w);
  return kvrStatusOk;
}

// The 8u integer-kernel forms test the divisor between the sizes and the steps.
template <class L>
inline KvrStatus filter8u_form(const Kvr8u* s, int ss, Kvr8u* d, int ds, KvriSize roi, const Kvr32s* k, const Window& w,
                               int divisor) {
  if (any_null(s, d, k)) return kvrStatusNullPointer;
  if (roi.width < 1 || roi.height < 1 || w.kw < 1 || w.kh < 1) return kvrStatusBadSize;
  if (divisor == 0) return kvrStatusZeroKernelDivisor;
  if (ss < 1 || ds < 1) return kvrStatusBadStep;
  KvrFilterDivisor dv;
  ownFilterDivisorSetup(divisor, &dv);
  ownFilterRows_8u32s<L>(s, ss, d, ds, roi, k, w, dv);
  return kvrStatusOk;
}

// The 16s integer-kernel forms scale the kernel into a float block and hand it to the float
// form `fwd`, which checks the image arguments itself (after the block exists: a bad image
// still costs the allocation, and a failed allocation is -9 whatever the image arguments).
KvrStatus scaled_kernel16s(const Kvr32s* k, const Window& w, int divisor, Kvr32f** block);
void free_kernel(Kvr32f* block);
template <class Fwd, class KS, class A>
inline KvrStatus filter16s_form(Fwd fwd, const Kvr16s* s, int ss, Kvr16s* d, int ds, KvriSize roi, const Kvr32s* k,
                                KS ks, A a, const Window& w, int divisor) {
  Kvr32f* block = nullptr;
  if (KvrStatus st = scaled_kernel16s(k, w, divisor, &block)) return st;
  const KvrStatus st = fwd(s, ss, d, ds, roi, block, ks, a);
  free_kernel(block);
  return st;
}

}  // namespace filt
}  // namespace kvr

// ---- one forwarding macro per signature shape ----------------------------------------------------
// Float kernels: two-dimensional (size and point), row and column (length and int anchor).
#define KVR_FILTER32F(name, T, L)                                                                      \
  extern "C" KvrStatus name(const T* pSrc, int srcStep, T* pDst, int dstStep, KvriSize roiSize,       \
                            const Kvr32f* pKernel, KvriSize kernelSize, KvriPoint anchor) {            \
    return kvr::filt::filter32f_form<T, L>(pSrc, srcStep, pDst, dstStep, roiSize, pKernel,            \
                                           kvr::filt::window2d(kernelSize, anchor));                  \
  }
#define KVR_FILTER32F_ROW(name, T, L)                                                                  \
  extern "C" KvrStatus name(const T* pSrc, int srcStep, T* pDst, int dstStep, KvriSize roiSize,       \
                            const Kvr32f* pKernel, int kernelSize, int anchor) {                       \
    return kvr::filt::filter32f_form<T, L>(pSrc, srcStep, pDst, dstStep, roiSize, pKernel,            \
                                           kvr::filt::window_row(kernelSize, anchor));                \
  }
#define KVR_FILTER32F_COLUMN(name, T, L)                                                               \
  extern "C" KvrStatus name(const T* pSrc, int srcStep, T* pDst, int dstStep, KvriSize roiSize,       \
                            const Kvr32f* pKernel, int kernelSize, int anchor) {                       \
    return kvr::filt::filter32f_form<T, L>(pSrc, srcStep, pDst, dstStep, roiSize, pKernel,            \
                                           kvr::filt::window_column(kernelSize, anchor));             \
  }
// Integer kernels with a divisor: 8u on the integer engine, 16s through the float form `fwd`.
#define KVR_FILTER8U(name, L)                                                                          \
  extern "C" KvrStatus name(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, \
                            const Kvr32s* pKernel, KvriSize kernelSize, KvriPoint anchor, int divisor) { \
    return kvr::filt::filter8u_form<L>(pSrc, srcStep, pDst, dstStep, roiSize, pKernel,                \
                                       kvr::filt::window2d(kernelSize, anchor), divisor);             \
  }
#define KVR_FILTER8U_ROW(name, L)                                                                      \
  extern "C" KvrStatus name(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, \
                            const Kvr32s* pKernel, int kernelSize, int anchor, int divisor) {          \
    return kvr::filt::filter8u_form<L>(pSrc, srcStep, pDst, dstStep, roiSize, pKernel,                \
                                       kvr::filt::window_row(kernelSize, anchor), divisor);           \
  }
#define KVR_FILTER8U_COLUMN(name, L)                                                                   \
  extern "C" KvrStatus name(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, \
                            const Kvr32s* pKernel, int kernelSize, int anchor, int divisor) {          \
    return kvr::filt::filter8u_form<L>(pSrc, srcStep, pDst, dstStep, roiSize, pKernel,                \
                                       kvr::filt::window_column(kernelSize, anchor), divisor);        \
  }
#define KVR_FILTER16S(name, fwd)                                                                       \
  extern "C" KvrStatus name(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep,              \
                            KvriSize roiSize, const Kvr32s* pKernel, KvriSize kernelSize,             \
                            KvriPoint anchor, int divisor) {                                          \
    return kvr::filt::filter16s_form(fwd, pSrc, srcStep, pDst, dstStep, roiSize, pKernel, kernelSize, \
                                     anchor, kvr::filt::window2d(kernelSize, anchor), divisor);       \
  }
#define KVR_FILTER16S_ROW(name, fwd)                                                                   \
  extern "C" KvrStatus name(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep,              \
                            KvriSize roiSize, const Kvr32s* pKernel, int kernelSize, int anchor,      \
                            int divisor) {                                                            \
    return kvr::filt::filter16s_form(fwd, pSrc, srcStep, pDst, dstStep, roiSize, pKernel, kernelSize, \
                                     anchor, kvr::filt::window_row(kernelSize, anchor), divisor);     \
  }
#define KVR_FILTER16S_COLUMN(name, fwd)                                                                \
  extern "C" KvrStatus name(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep,              \
                            KvriSize roiSize, const Kvr32s* pKernel, int kernelSize, int anchor,      \
                            int divisor) {                                                            \
    return kvr::filt::filter16s_form(fwd, pSrc, srcStep, pDst, dstStep, roiSize, pKernel, kernelSize, \
                                     anchor, kvr::filt::window_column(kernelSize, anchor), divisor);  \
  }

#endif  // KVRI_FILTERS_KERNEL_FILTERS_H
