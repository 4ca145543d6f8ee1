// kvri/filters/conv.h: what full and valid convolution share: the functions each form calls
// into, across and out of its float planes, the FFT method, the plane zero fill and the
// reciprocal of the divisor.
//
// The FFT method works on two zero-filled planes of 2^orderX x 2^orderY pixels (orders at
// least 1) through the library's real 2-D FFT (inverse scaled by 1/N), the packed-spectrum
// product in place and the inverse transform: the cyclic convolution of the planes, which is
// the linear one wherever no wrapped term lands. Everything goes through the exported
// functions; only the sizes here are formed in 64 bits, so a plane that cannot be held (or
// whose row step would not fit an int) is refused with -9 before anything is written.
#ifndef KVRI_FILTERS_CONV_H
#define KVRI_FILTERS_CONV_H

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "common/malloc.h"
#include "common/x87.h"
#include "kvr_types.h"
#include "kvri.h"
#include "kvrs.h"

namespace kvr {

// ownConvFullPad_32f: clears every float of the plane outside its top-left w x h pixels of c
// floats: the rest of rows 0 .. h - 1, then rows h .. planeH - 1. Empty parts change nothing.
void ownConvFullPad_32f(Kvr32f* pPlane, int planeStep, int w, int h, int planeW, int planeH, int c);
// ownConvValidPad_32f: the same zero fill for the valid convolution's planes.
void ownConvValidPad_32f(Kvr32f* pPlane, int planeStep, int w, int h, int planeW, int planeH, int c);

// The valid convolution's row kernels: for each of `width` outputs (C3: three channels of
// three-float pixels, AC4 of four-float ones) s = the sum over u of src(x + u) * kernel(wK -
// 1 - u), u increasing (32f and 16s in extended precision, 8u in 32-bit integers). The 32f and
// 16s C1 rows add s into the row given (acc = single(s + acc)); the others do so while
// rowsLeft > 1 and on the last kernel row store (s + acc) * rcp, saturated, under the caller's
// rounding into pDstRow.
void ownConvValidRow_32f_C3(const Kvr32f* pSrcRow, int width, const Kvr32f* pKernelRow, int kernelWidth, Kvr32f* pDstRow);
void ownConvValidRow_32f_AC4(const Kvr32f* pSrcRow, int width, const Kvr32f* pKernelRow, int kernelWidth, Kvr32f* pDstRow);
void ownConvValidRow_16s_C1(const Kvr16s* pSrcRow, int width, const Kvr16s* pKernelRow, int kernelWidth, Kvr32f* pAccRow);
void ownConvValidRow_16s_C3(const Kvr16s* pSrcRow, int width, const Kvr16s* pKernelRow, int kernelWidth, Kvr32f* pAccRow,
                            Kvr16s* pDstRow, int rowsLeft, Kvr32f rcp);
void ownConvValidRow_16s_AC4(const Kvr16s* pSrcRow, int width, const Kvr16s* pKernelRow, int kernelWidth, Kvr32f* pAccRow,
                             Kvr16s* pDstRow, int rowsLeft, Kvr32f rcp);
void ownConvValidRow_8u_C1(const Kvr8u* pSrcRow, int width, const Kvr8u* pKernelRow, int kernelWidth, Kvr32f* pAccRow,
                           Kvr8u* pDstRow, int rowsLeft, Kvr32f rcp);
void ownConvValidRow_8u_C3(const Kvr8u* pSrcRow, int width, const Kvr8u* pKernelRow, int kernelWidth, Kvr32f* pAccRow,
                           Kvr8u* pDstRow, int rowsLeft, Kvr32f rcp);
void ownConvValidRow_8u_AC4(const Kvr8u* pSrcRow, int width, const Kvr8u* pKernelRow, int kernelWidth, Kvr32f* pAccRow,
                            Kvr8u* pDstRow, int rowsLeft, Kvr32f rcp);
// ownConvKernel_8u32s: an 8u image into 32-bit integers, value by value (dstStep in bytes).
void ownConvKernel_8u32s(const Kvr8u* pSrc, int srcStep, Kvr32s* pDst, int dstStep, int width, int height);

namespace conv {

template <class T> using Into = KvrStatus (*)(const T*, int, Kvr32f*, int, KvriSize);
using Fft = KvrStatus (*)(const Kvr32f*, int, Kvr32f*, int, const FFT2DSpec_R_32f*, Kvr8u*);
using Product = KvrStatus (*)(const Kvr32f*, int, Kvr32f*, int, KvriSize);
using Copy = KvrStatus (*)(const Kvr32f*, int, Kvr32f*, int, KvriSize);
template <class T> using Narrow = KvrStatus (*)(const Kvr32f*, int, T*, int, KvriSize, KvrRoundMode);

// Layout: a form's plane width in floats per pixel and its functions (32f forms copy out,
// integer forms scale by rcp and narrow with rounding to nearest).
template <class T> struct Layout {
  int c;  // floats per plane pixel
  int used;  // channels that carry results (1 or 3)
  Into<T> into;
  Fft fwd, inv;
  Product product;
  Copy out;          // 32f
  Narrow<T> narrow;  // 8u, 16s
};

// scale: the region of c-float pixels times rcp in place (C1: one value; C3 and AC4: three).
template <class T> inline void scale(const Layout<T>& L, Kvr32f* p, int step, KvriSize roi, Kvr32f rcp) {
  const Kvr32f v[3] = {rcp, rcp, rcp};
  if (L.c == 1) kvriMulC_32f_C1IR(rcp, p, step, roi);
  else if (L.c == 3) kvriMulC_32f_C3IR(v, p, step, roi);
  else kvriMulC_32f_AC4IR(v, p, step, roi);
}

// The forms. 32f AC4 works on three-float planes (the AC4-C3 copies); 8u and 16s AC4 on
// four-float planes whose fourth float no AC4 step reads.
inline const Layout<Kvr32f> k32fC1{1, 1, kvriCopy_32f_C1R, kvriFFTFwd_RToPack_32f_C1R, kvriFFTInv_PackToR_32f_C1R,
                                   kvriMulPack_32f_C1IR, kvriCopy_32f_C1R, nullptr};
inline const Layout<Kvr32f> k32fC3{3, 3, kvriCopy_32f_C3R, kvriFFTFwd_RToPack_32f_C3R, kvriFFTInv_PackToR_32f_C3R,
                                   kvriMulPack_32f_C3IR, kvriCopy_32f_C3R, nullptr};
inline const Layout<Kvr32f> k32fAC4{3, 3, kvriCopy_32f_AC4C3R, kvriFFTFwd_RToPack_32f_C3R, kvriFFTInv_PackToR_32f_C3R,
                                    kvriMulPack_32f_C3IR, kvriCopy_32f_C3AC4R, nullptr};
inline const Layout<Kvr16s> k16sC1{1, 1, kvriConvert_16s32f_C1R, kvriFFTFwd_RToPack_32f_C1R, kvriFFTInv_PackToR_32f_C1R,
                                   kvriMulPack_32f_C1IR, nullptr, kvriConvert_32f16s_C1R};
inline const Layout<Kvr16s> k16sC3{3, 3, kvriConvert_16s32f_C3R, kvriFFTFwd_RToPack_32f_C3R, kvriFFTInv_PackToR_32f_C3R,
                                   kvriMulPack_32f_C3IR, nullptr, kvriConvert_32f16s_C3R};
inline const Layout<Kvr16s> k16sAC4{4, 3, kvriConvert_16s32f_C4R, kvriFFTFwd_RToPack_32f_AC4R, kvriFFTInv_PackToR_32f_AC4R,
                                    kvriMulPack_32f_AC4IR, nullptr, kvriConvert_32f16s_AC4R};
inline const Layout<Kvr8u> k8uC1{1, 1, kvriConvert_8u32f_C1R, kvriFFTFwd_RToPack_32f_C1R, kvriFFTInv_PackToR_32f_C1R,
                                 kvriMulPack_32f_C1IR, nullptr, kvriConvert_32f8u_C1R};
inline const Layout<Kvr8u> k8uC3{3, 3, kvriConvert_8u32f_C3R, kvriFFTFwd_RToPack_32f_C3R, kvriFFTInv_PackToR_32f_C3R,
                                 kvriMulPack_32f_C3IR, nullptr, kvriConvert_32f8u_C3R};
inline const Layout<Kvr8u> k8uAC4{4, 3, kvriConvert_8u32f_C4R, kvriFFTFwd_RToPack_32f_AC4R, kvriFFTInv_PackToR_32f_AC4R,
                                  kvriMulPack_32f_AC4IR, nullptr, kvriConvert_32f8u_AC4R};

// rcp: 1.0 / divisor rounded to double, then to single (both stores on the x87 unit).
inline Kvr32f reciprocal(int divisor) {
  const double d = x87::f64(x87::div(x87::from(int32_t(1)), x87::from(int32_t(divisor))));
  return x87::f32(x87::ld(&d));
}

// order: 1 for n <= 2, else the smallest k with 2^k >= n.
inline int order(int64_t n) {
  int k = 1;
  while ((int64_t(1) << k) < n && k < 62) ++k;
  return k;
}

// Operand: an image as pointer, step and size.
template <class T> struct Operand {
  const T* p;
  int step;
  KvriSize size;
};

// RecordHold: the transform record of a call, released on every path.
struct RecordHold {
  FFT2DSpec_R_32f* record = nullptr;
  ~RecordHold() {
    if (record) kvriFFTFree_R_32f(record);
  }
};
struct BlockHold {
  void* p = nullptr;
  ~BlockHold() { kvrsFree(p); }
};

// fft_method: a (plane 1) convolved with b (plane 2) on planes covering span x span rows,
// the result's region from (ox, oy) of outSize pixels copied or scaled and narrowed to dst.
// Returns the status of the record's construction, the buffer query or the last transform,
// or -9 for a plane that cannot be held; the destination is written only after a complete run.
using Pad = void (*)(Kvr32f*, int, int, int, int, int, int);
template <class T>
KvrStatus fft_method(const Layout<T>& L, Pad pad, Operand<T> a, Operand<T> b, int64_t spanW, int64_t spanH, int ox, int oy,
                     KvriSize outSize, T* dst, int dstStep, Kvr32f rcp) {
  const int orderX = order(spanW), orderY = order(spanH);
  RecordHold rec;
  if (KvrStatus st = kvriFFTInitAlloc_R_32f(&rec.record, orderX, orderY, kvrNormInvByN, kvrHintNone)) return st;
  int bufSize = 0;
  if (KvrStatus st = kvriFFTGetBufSize_R_32f(rec.record, &bufSize); st < 0) return st;
  BlockHold buf;
  buf.p = kvrsMalloc_8u(bufSize);  // not tested: a null buffer makes each transform take its own
  const int64_t pw = int64_t(1) << orderX, ph = int64_t(1) << orderY;
  const int64_t stepBytes = pw * L.c * 4;
  if (stepBytes > INT32_MAX) return kvrStatusOutOfMemory;
  Scratch<Kvr32f> p1(uint64_t(pw) * uint64_t(ph) * uint64_t(L.c));
  Scratch<Kvr32f> p2(p1 ? uint64_t(pw) * uint64_t(ph) * uint64_t(L.c) : 0);
  if (!p1 || !p2) return kvrStatusOutOfMemory;
  const int ps = int(stepBytes);
  Kvr8u* wb = static_cast<Kvr8u*>(buf.p);
  KvrStatus st = kvrStatusOk;
  for (auto [plane, op] : {std::pair<Kvr32f*, Operand<T>>{p1.get(), a}, {p2.get(), b}}) {
    pad(plane, ps, op.size.width, op.size.height, int(pw), int(ph), L.c);
    L.into(op.p, op.step, plane, ps, op.size);
    if ((st = L.fwd(plane, ps, plane, ps, rec.record, wb)) < 0) return st;
  }
  L.product(p2.get(), ps, p1.get(), ps, {int(pw), int(ph)});
  if ((st = L.inv(p1.get(), ps, p1.get(), ps, rec.record, wb)) < 0) return st;
  Kvr32f* region = p1.get() + (size_t(oy) * size_t(pw) + size_t(ox)) * size_t(L.c);
  if constexpr (std::is_same_v<T, Kvr32f>) {
    L.out(region, ps, dst, dstStep, outSize);
  } else {
    scale(L, region, ps, outSize, rcp);
    L.narrow(region, ps, dst, dstStep, outSize, kvrRoundNearest);
  }
  return st;
}

// check_conv: -8 pointers, -6 sizes, -14 steps, then (integer forms) -51 divisor 0.
template <class T>
inline KvrStatus check_conv(const T* a, int as, KvriSize asz, const T* b, int bs, KvriSize bsz, const void* d, int ds,
                            bool integer, int divisor) {
  if (!a || !b || !d) return kvrStatusNullPointer;
  if (asz.width < 1 || asz.height < 1 || bsz.width < 1 || bsz.height < 1) return kvrStatusBadSize;
  if (as < 1 || bs < 1 || ds < 1) return kvrStatusBadStep;
  if (integer && divisor == 0) return kvrStatusZeroKernelDivisor;
  return kvrStatusOk;
}

// zero_dst: the 32f destination set to zero (alpha left as it is).
inline void zero_dst(Kvr32f* d, int ds, KvriSize s, int P) {
  const Kvr32f z[3] = {0.0f, 0.0f, 0.0f};
  if (P == 1) kvriSet_32f_C1R(0.0f, d, ds, s);
  else if (P == 3) kvriSet_32f_C3R(z, d, ds, s);
  else kvriSet_32f_AC4R(z, d, ds, s);
}

// sample: element c of pixel (x, y) of an operand with P elements a pixel.
template <class T> inline const T* at(const Operand<T>& o, int P, int x, int y, int c) {
  return reinterpret_cast<const T*>(reinterpret_cast<const unsigned char*>(o.p) + ptrdiff_t(o.step) * y) +
         ptrdiff_t(x) * P + c;
}

}  // namespace conv
}  // namespace kvr

#endif  // KVRI_FILTERS_CONV_H
