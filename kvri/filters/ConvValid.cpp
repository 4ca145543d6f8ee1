// kvri/filters/ConvValid.cpp: kvriConvValid_*: the valid part of the convolution of an image
// with a smaller kernel image (only placements with the turned kernel wholly inside the
// image), with its row kernels ownConvValidRow_*, ownConvKernel_8u32s and ownConvValidPad_32f.
//
// Checks: -8, -6, -14, -51 (integer forms), then -6 for an empty result. The image I is the
// first operand unless it is narrower or lower than the second; the result is
// (wI - wK + 1) x (hI - hK + 1) pixels, dst(x, y) = sum of K(i, j) * I(x + wK - 1 - i,
// y + hK - 1 - j). The method follows the kernel area KA and the result area RA, per form:
// one-channel forms hand small kernels to the kernel filters (anchor (wK - 1, hK - 1); 8u with
// that filter's own division rules), the others sum directly below the FFT thresholds.
#include <cstddef>
#include <cstdint>

#include "common/malloc.h"
#include "common/unaligned.h"
#include "common/x87.h"
#include "kvri/filters/conv.h"
#include "kvri_filters.h"

namespace kvr {

void ownConvValidPad_32f(Kvr32f* pPlane, int planeStep, int w, int h, int planeW, int planeH, int c) {
  ownConvFullPad_32f(pPlane, planeStep, w, h, planeW, planeH, c);
}

void ownConvKernel_8u32s(const Kvr8u* pSrc, int srcStep, Kvr32s* pDst, int dstStep, int width, int height) {
  for (int y = 0; y < height; ++y) {
    const Kvr8u* s = pSrc + ptrdiff_t(srcStep) * y;
    Kvr32s* d = reinterpret_cast<Kvr32s*>(reinterpret_cast<unsigned char*>(pDst) + ptrdiff_t(dstStep) * y);
    for (int x = 0; x < width; ++x) d[x] = s[x];
  }
}

namespace conv {

// row_sum: s = sum over u of src[u] * kernel[wK - 1 - u] for one output sample, u increasing;
// 32f in extended precision, 16s exact in 64-bit integers (as its extended sum is), 8u exact in
// 32 bits. P elements a pixel.
inline x87::ext row_sum(const Kvr32f* src, const Kvr32f* k, int wK, int P) {
  x87::ext s = x87::zero();
  for (int u = 0; u < wK; ++u) s = x87::add_pop(s, x87::mul_m(x87::ld(src + ptrdiff_t(u) * P), k + ptrdiff_t(wK - 1 - u) * P));
  return s;
}
inline x87::ext row_sum(const Kvr16s* src, const Kvr16s* k, int wK, int P) {
  int64_t s = 0;
  for (int u = 0; u < wK; ++u)
    s += int32_t(kvr::get(src, size_t(ptrdiff_t(u) * P))) * int32_t(kvr::get(k, size_t(ptrdiff_t(wK - 1 - u) * P)));
  return x87::from(s);
}
inline x87::ext row_sum(const Kvr8u* src, const Kvr8u* k, int wK, int P) {
  int32_t s = 0;
  for (int u = 0; u < wK; ++u) s += int32_t(src[ptrdiff_t(u) * P]) * int32_t(k[ptrdiff_t(wK - 1 - u) * P]);
  return x87::from(s);
}

// last_row: (s + acc) * rcp in extended precision, saturated to T, else stored under the
// caller's rounding.
template <class T> inline T last_row(x87::ext v) {
  constexpr long double lo = std::is_same_v<T, Kvr8u> ? 0.0L : -32768.0L;
  constexpr long double hi = std::is_same_v<T, Kvr8u> ? 255.0L : 32767.0L;
  if (v > hi) return T(hi);
  if (v < lo) return T(lo);
  int32_t r;
  x87::stp(&r, v);
  return T(r);
}

// valid_row: one source row against one kernel row for `width` outputs of P elements (C used).
// Accumulating rows store acc = single(s + acc); the last kernel row (rowsLeft 1) of an
// integer form writes dst from (s + acc) * rcp instead.
template <class T, int P, int C>
void valid_row(const T* src, int width, const T* k, int wK, Kvr32f* acc, T* dst, int rowsLeft, Kvr32f rcp) {
  for (int x = 0; x < width; ++x)
    for (int c = 0; c < C; ++c) {
      Kvr32f* a = acc + ptrdiff_t(x) * (std::is_same_v<T, Kvr32f> ? P : C) + c;
      const x87::ext s = x87::add_m(row_sum(src + ptrdiff_t(x) * P + c, k + c, wK, P), a);
      if (rowsLeft > 1 || !dst) x87::stp(a, s);
      else kvr::put(dst, size_t(ptrdiff_t(x) * P + c), last_row<T>(x87::mul_m(s, &rcp)));
    }
}

}  // namespace conv

void ownConvValidRow_32f_C3(const Kvr32f* pSrcRow, int width, const Kvr32f* pKernelRow, int kernelWidth, Kvr32f* pDstRow) {
  conv::valid_row<Kvr32f, 3, 3>(pSrcRow, width, pKernelRow, kernelWidth, pDstRow, nullptr, 2, 1.0f);
}
void ownConvValidRow_32f_AC4(const Kvr32f* pSrcRow, int width, const Kvr32f* pKernelRow, int kernelWidth, Kvr32f* pDstRow) {
  conv::valid_row<Kvr32f, 4, 3>(pSrcRow, width, pKernelRow, kernelWidth, pDstRow, nullptr, 2, 1.0f);
}
void ownConvValidRow_16s_C1(const Kvr16s* pSrcRow, int width, const Kvr16s* pKernelRow, int kernelWidth, Kvr32f* pAccRow) {
  conv::valid_row<Kvr16s, 1, 1>(pSrcRow, width, pKernelRow, kernelWidth, pAccRow, nullptr, 2, 1.0f);
}
void ownConvValidRow_16s_C3(const Kvr16s* pSrcRow, int width, const Kvr16s* pKernelRow, int kernelWidth, Kvr32f* pAccRow,
                            Kvr16s* pDstRow, int rowsLeft, Kvr32f rcp) {
  conv::valid_row<Kvr16s, 3, 3>(pSrcRow, width, pKernelRow, kernelWidth, pAccRow, pDstRow, rowsLeft, rcp);
}
void ownConvValidRow_16s_AC4(const Kvr16s* pSrcRow, int width, const Kvr16s* pKernelRow, int kernelWidth, Kvr32f* pAccRow,
                             Kvr16s* pDstRow, int rowsLeft, Kvr32f rcp) {
  conv::valid_row<Kvr16s, 4, 3>(pSrcRow, width, pKernelRow, kernelWidth, pAccRow, pDstRow, rowsLeft, rcp);
}
void ownConvValidRow_8u_C1(const Kvr8u* pSrcRow, int width, const Kvr8u* pKernelRow, int kernelWidth, Kvr32f* pAccRow,
                           Kvr8u* pDstRow, int rowsLeft, Kvr32f rcp) {
  conv::valid_row<Kvr8u, 1, 1>(pSrcRow, width, pKernelRow, kernelWidth, pAccRow, pDstRow, rowsLeft, rcp);
}
void ownConvValidRow_8u_C3(const Kvr8u* pSrcRow, int width, const Kvr8u* pKernelRow, int kernelWidth, Kvr32f* pAccRow,
                           Kvr8u* pDstRow, int rowsLeft, Kvr32f rcp) {
  conv::valid_row<Kvr8u, 3, 3>(pSrcRow, width, pKernelRow, kernelWidth, pAccRow, pDstRow, rowsLeft, rcp);
}
void ownConvValidRow_8u_AC4(const Kvr8u* pSrcRow, int width, const Kvr8u* pKernelRow, int kernelWidth, Kvr32f* pAccRow,
                            Kvr8u* pDstRow, int rowsLeft, Kvr32f rcp) {
  conv::valid_row<Kvr8u, 4, 3>(pSrcRow, width, pKernelRow, kernelWidth, pAccRow, pDstRow, rowsLeft, rcp);
}

namespace conv {

// Method: per form, from KA and RA (the thresholds mix >= and >).
enum class Method { Filter, Direct, Fft };
using Choose = Method (*)(int64_t ka, int64_t ra);

template <class T> using Row = void (*)(const T*, int, const T*, int, Kvr32f*, T*, int, Kvr32f);

// The direct method through row kernels, kernel rows from the last: source row y + j meets
// kernel row hK - 1 - j. 32f C3/AC4 accumulate into the zeroed destination; the integer forms
// into a zeroed float accumulator, the last kernel row writing the destination.
template <class T, int P, int C>
KvrStatus direct_rows(const Operand<T>& I, const Operand<T>& K, T* dst, int ds, KvriSize out, Kvr32f rcp) {
  const int wK = K.size.width, hK = K.size.height;
  if constexpr (std::is_same_v<T, Kvr32f>) {
    zero_dst(dst, ds, out, P);
    for (int y = 0; y < out.height; ++y) {
      Kvr32f* d = reinterpret_cast<Kvr32f*>(reinterpret_cast<unsigned char*>(dst) + ptrdiff_t(ds) * y);
      for (int j = 0; j < hK; ++j) valid_row<T, P, C>(at(I, P, 0, y + j, 0), out.width, at(K, P, 0, hK - 1 - j, 0), wK, d, nullptr, 2, rcp);
    }
  } else {
    Scratch<Kvr32f> acc(uint64_t(out.width) * uint64_t(out.height) * C);
    if (!acc) return kvrStatusOutOfMemory;
    for (size_t i = 0; i < size_t(out.width) * size_t(out.height) * C; ++i) acc.get()[i] = 0.0f;
    for (int y = 0; y < out.height; ++y) {
      Kvr32f* a = acc.get() + size_t(y) * size_t(out.width) * C;
      T* d = reinterpret_cast<T*>(reinterpret_cast<unsigned char*>(dst) + ptrdiff_t(ds) * y);
      for (int j = 0; j < hK; ++j)
        valid_row<T, P, C>(at(I, P, 0, y + j, 0), out.width, at(K, P, 0, hK - 1 - j, 0), wK, a, d, hK - j, rcp);
    }
  }
  return kvrStatusOk;
}

// 32f C1: a row filter per kernel row into a temporary image, added into the destination; the
// status is the last row filter's.
inline KvrStatus direct_32f_c1(const Operand<Kvr32f>& I, const Operand<Kvr32f>& K, Kvr32f* dst, int ds, KvriSize out) {
  const int wK = K.size.width, hK = K.size.height;
  const int64_t rowFloats = (int64_t(out.width) + 3) / 4 * 4;
  if (rowFloats * 4 > INT32_MAX) return kvrStatusOutOfMemory;
  Scratch<Kvr32f> tmp(uint64_t(rowFloats) * uint64_t(out.height));
  if (!tmp) return kvrStatusOutOfMemory;
  const int ts = int(rowFloats * 4);
  kvriSet_32f_C1R(0.0f, dst, ds, out);
  KvrStatus st = kvrStatusOk;
  for (int j = 0; j < hK; ++j) {
    st = kvriFilterRow_32f_C1R(at(I, 1, 0, j, 0), I.step, tmp.get(), ts, out, at(K, 1, 0, hK - 1 - j, 0), wK, wK - 1);
    kvriAdd_32f_C1IR(tmp.get(), ts, dst, ds, out);
  }
  return st;
}
// 16s C1: the accumulator then times rcp, narrowed with rounding to nearest.
inline KvrStatus direct_16s_c1(const Operand<Kvr16s>& I, const Operand<Kvr16s>& K, Kvr16s* dst, int ds, KvriSize out,
                               Kvr32f rcp) {
  const int wK = K.size.width, hK = K.size.height;
  const int64_t n = int64_t(out.width) * out.height;
  Scratch<Kvr32f> acc{uint64_t(n)};
  if (!acc) return kvrStatusOutOfMemory;
  kvrsZero_32f(acc.get(), int(n));
  for (int y = 0; y < out.height; ++y)
    for (int j = 0; j < hK; ++j)
      ownConvValidRow_16s_C1(at(I, 1, 0, y + j, 0), out.width, at(K, 1, 0, hK - 1 - j, 0), wK, acc.get() + size_t(y) * out.width);
  kvriMulC_32f_C1IR(rcp, acc.get(), out.width * 4, out);
  kvriConvert_32f16s_C1R(acc.get(), out.width * 4, dst, ds, out, kvrRoundNearest);
  return kvrStatusOk;
}

// The filter method of the one-channel forms (anchor (wK - 1, hK - 1)).
inline KvrStatus by_filter(const Operand<Kvr32f>& I, const Operand<Kvr32f>& K, Kvr32f* dst, int ds, KvriSize out, Kvr32f, int) {
  const KvriSize ks = K.size;
  if (K.step == ks.width * 4)
    return kvriFilter_32f_C1R(I.p, I.step, dst, ds, out, K.p, ks, {ks.width - 1, ks.height - 1});
  Scratch<Kvr32f> k(uint64_t(ks.width) * uint64_t(ks.height));
  if (!k) return kvrStatusOutOfMemory;
  kvriCopy_32f_C1R(K.p, K.step, k.get(), ks.width * 4, ks);
  return kvriFilter_32f_C1R(I.p, I.step, dst, ds, out, k.get(), ks, {ks.width - 1, ks.height - 1});
}
inline KvrStatus by_filter(const Operand<Kvr16s>& I, const Operand<Kvr16s>& K, Kvr16s* dst, int ds, KvriSize out, Kvr32f rcp,
                           int) {
  const KvriSize ks = K.size;
  Scratch<Kvr32f> k(uint64_t(ks.width) * uint64_t(ks.height));
  if (!k) return kvrStatusOutOfMemory;
  kvriConvert_16s32f_C1R(K.p, K.step, k.get(), ks.width * 4, ks);
  kvriMulC_32f_C1IR(rcp, k.get(), ks.width * 4, ks);
  return kvriFilter32f_16s_C1R(I.p, I.step, dst, ds, out, k.get(), ks, {ks.width - 1, ks.height - 1});
}
inline KvrStatus by_filter(const Operand<Kvr8u>& I, const Operand<Kvr8u>& K, Kvr8u* dst, int ds, KvriSize out, Kvr32f,
                           int divisor) {
  const KvriSize ks = K.size;
  Scratch<Kvr32s> k(uint64_t(ks.width) * uint64_t(ks.height));
  if (!k) return kvrStatusOutOfMemory;
  ownConvKernel_8u32s(K.p, K.step, k.get(), ks.width * 4, ks.width, ks.height);
  return kvriFilter_8u_C1R(I.p, I.step, dst, ds, out, k.get(), ks, {ks.width - 1, ks.height - 1}, divisor);
}

template <class T, int P>
KvrStatus conv_valid(const Layout<T>& L, Choose choose, const T* p1, int s1, KvriSize z1, const T* p2, int s2, KvriSize z2,
                     T* dst, int ds, int divisor) {
  constexpr bool kInt = !std::is_same_v<T, Kvr32f>;
  constexpr int C = P == 1 ? 1 : 3;
  if (KvrStatus st = check_conv(p1, s1, z1, p2, s2, z2, dst, ds, kInt, divisor)) return st;
  const bool swap = z1.width < z2.width || z1.height < z2.height;
  const Operand<T> I = swap ? Operand<T>{p2, s2, z2} : Operand<T>{p1, s1, z1};
  const Operand<T> K = swap ? Operand<T>{p1, s1, z1} : Operand<T>{p2, s2, z2};
  const KvriSize out{I.size.width - K.size.width + 1, I.size.height - K.size.height + 1};
  if (out.width < 1 || out.height < 1) return kvrStatusBadSize;
  const Kvr32f rcp = kInt ? reciprocal(divisor) : 1.0f;
  const int64_t ka = int64_t(K.size.width) * K.size.height, ra = int64_t(out.width) * out.height;
  switch (choose(ka, ra)) {
    case Method::Filter:
      if constexpr (P == 1) return by_filter(I, K, dst, ds, out, rcp, divisor);
      break;
    case Method::Direct:
      if constexpr (std::is_same_v<T, Kvr32f> && P == 1) return direct_32f_c1(I, K, dst, ds, out);
      else if constexpr (std::is_same_v<T, Kvr16s> && P == 1) return direct_16s_c1(I, K, dst, ds, out, rcp);
      else return direct_rows<T, P, C>(I, K, dst, ds, out, rcp);
    case Method::Fft:
      break;
  }
  return fft_method(L, ownConvValidPad_32f, I, K, I.size.width, I.size.height, K.size.width - 1, K.size.height - 1, out,
                    dst, ds, rcp);
}

// The method table.
inline Method c1(int64_t ka, int64_t ra, int64_t kaFilter, int64_t raDirect) {
  return ka < kaFilter ? Method::Filter : ra < raDirect ? Method::Direct : Method::Fft;
}
inline Method m32fC1(int64_t ka, int64_t ra) { return c1(ka, ra, 121, 81); }
inline Method m16sC1(int64_t ka, int64_t ra) { return c1(ka, ra, 225, 49); }
inline Method m8uC1(int64_t ka, int64_t ra) { return c1(ka, ra, 121, 100); }
inline Method m32fC3(int64_t ka, int64_t ra) { return ka > 121 && ra > 81 ? Method::Fft : Method::Direct; }
inline Method m32fAC4(int64_t ka, int64_t ra) { return ka >= 144 && ra >= 81 ? Method::Fft : Method::Direct; }
inline Method m16sC3(int64_t ka, int64_t ra) { return ka > 49 && ra > 36 ? Method::Fft : Method::Direct; }
inline Method m16sAC4(int64_t ka, int64_t ra) { return ka > 100 && ra > 64 ? Method::Fft : Method::Direct; }
inline Method m8uC3(int64_t ka, int64_t ra) { return ka > 121 && ra > 100 ? Method::Fft : Method::Direct; }
inline Method m8uAC4(int64_t ka, int64_t ra) { return ka > 121 && ra > 121 ? Method::Fft : Method::Direct; }

}  // namespace conv
}  // namespace kvr

#define KVR_CONV_VALID_32F(name, L, P, M)                                                                    \
  extern "C" KvrStatus name(const Kvr32f* pSrc1, int src1Step, KvriSize src1Size, const Kvr32f* pSrc2,       \
                            int src2Step, KvriSize src2Size, Kvr32f* pDst, int dstStep) {                   \
    return kvr::conv::conv_valid<Kvr32f, P>(L, M, pSrc1, src1Step, src1Size, pSrc2, src2Step, src2Size, pDst, \
                                            dstStep, 1);                                                    \
  }
#define KVR_CONV_VALID_INT(name, T, L, P, M)                                                                 \
  extern "C" KvrStatus name(const T* pSrc1, int src1Step, KvriSize src1Size, const T* pSrc2, int src2Step,   \
                            KvriSize src2Size, T* pDst, int dstStep, int divisor) {                         \
    return kvr::conv::conv_valid<T, P>(L, M, pSrc1, src1Step, src1Size, pSrc2, src2Step, src2Size, pDst,      \
                                       dstStep, divisor);                                                   \
  }
KVR_CONV_VALID_32F(kvriConvValid_32f_C1R,  kvr::conv::k32fC1,  1, kvr::conv::m32fC1)
KVR_CONV_VALID_32F(kvriConvValid_32f_C3R,  kvr::conv::k32fC3,  3, kvr::conv::m32fC3)
KVR_CONV_VALID_32F(kvriConvValid_32f_AC4R, kvr::conv::k32fAC4, 4, kvr::conv::m32fAC4)
KVR_CONV_VALID_INT(kvriConvValid_16s_C1R,  Kvr16s, kvr::conv::k16sC1,  1, kvr::conv::m16sC1)
KVR_CONV_VALID_INT(kvriConvValid_16s_C3R,  Kvr16s, kvr::conv::k16sC3,  3, kvr::conv::m16sC3)
KVR_CONV_VALID_INT(kvriConvValid_16s_AC4R, Kvr16s, kvr::conv::k16sAC4, 4, kvr::conv::m16sAC4)
KVR_CONV_VALID_INT(kvriConvValid_8u_C1R,   Kvr8u,  kvr::conv::k8uC1,   1, kvr::conv::m8uC1)
KVR_CONV_VALID_INT(kvriConvValid_8u_C3R,   Kvr8u,  kvr::conv::k8uC3,   3, kvr::conv::m8uC3)
KVR_CONV_VALID_INT(kvriConvValid_8u_AC4R,  Kvr8u,  kvr::conv::k8uAC4,  4, kvr::conv::m8uAC4)
