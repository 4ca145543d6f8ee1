// kvri/arith/Complex.cpp: kvri{Add,Sub,Mul,Div}_{16sc,32sc,32fc}_*, the complex image
// arithmetic. C1 and C3 rows (3 x width samples) go through the complex vector functions (32sc
// division through psDiv_32sc_Sfs below); AC4 computes inline and leaves the fourth sample of
// every pixel alone: integer parts exactly, truncated and saturated; 32fc parts on the x87 unit,
// rounded once to single under the caller's word.
//
// Quotients b / a = b * conj(a) / D with D = |a|^2. The inline integer quotients (AC4, and 32sc
// C1/C3) are the exact quotient n * 2^-sf / D truncated toward zero: a reciprocal rounded to
// 64 bits and multiplied would write an exact integer quotient k as k - 1.
#include <cstdint>
#include <cstring>

#include "kvri_arith_complex.h"
#include "kvrs_arith.h"
#include "kvrs_muldiv.h"
#include "kvri/arith/complex_exact.h"
#include "kvri/arith/div_rows.h"
#include "kvri/frame/walk.h"
#include "common/x87.h"

namespace kvr {

// ---- 32sc division rows ------------------------------------------------------------------------
// psDiv_32sc_Sfs: pDst[i] = pSrc2[i] / pSrc1[i] by the exact truncating rule; 0 + 0i and the
// result 6 for a divisor 0 + 0i. Checks nothing; len < 1 writes nothing.
KvrStatus psDiv_32sc_Sfs(const Kvr32sc* pSrc1, const Kvr32sc* pSrc2, Kvr32sc* pDst, int len, int sf);
KvrStatus psDiv_32sc_ISfs(const Kvr32sc* pSrc, Kvr32sc* pSrcDst, int len, int sf);

namespace cx {
// Integer parts of a type: P the part, W the exact product type (16sc: int64 directly).
template <class T> struct Int;
template <> struct Int<Kvr16sc> { using P = Kvr16s; };
template <> struct Int<Kvr32sc> { using P = Kvr32s; };

// one: the AC4 rule for one integer sample; returns 6 for a zero divisor, else 0.
template <Op O, class T> inline int one_int(const T* pa, const T* pb, T* pd, int sf) {
  using P = typename Int<T>::P;
  const T a = load(pa), b = load(pb);
  T d;
  if constexpr (O == Op::Div) {
    const uint64_t D = uint64_t(int64_t(a.re) * a.re) + uint64_t(int64_t(a.im) * a.im);  // <= 2^63
    if (D == 0) {
      store(pd, T{0, 0});
      return 6;
    }
    const Mag nr = sum(int64_t(b.re) * a.re, int64_t(b.im) * a.im);
    const Mag ni = sum(int64_t(b.im) * a.re, -(int64_t(b.re) * a.im));
    d = T{quotient<P>(nr, D, sf), quotient<P>(ni, D, sf)};
  } else {
    const Mag re = O == Op::Add ? add_re(a, b) : O == Op::Sub ? sub_re(a, b) : mul_re(a, b);
    const Mag im = O == Op::Add ? add_im(a, b) : O == Op::Sub ? sub_im(a, b) : mul_im(a, b);
    d = T{scaled<P>(re, sf), scaled<P>(im, sf)};
  }
  store(pd, d);
  return 0;
}

// ac4: the checks, then samples 0..2 of every pixel; the status is 6 when a divisor was zero.
template <class T, class One>
inline KvrStatus ac4(const T* a, int as, const T* b, int bs, T* d, int ds, KvriSize roi, One one) {
  if (KvrStatus s = check_image(roi, {as, bs, ds}, a, b, d)) return s;
  KvrStatus st = kvrStatusOk;
  const size_t w = size_t(roi.width);
  for_rows(roi.height, [&](const T* ra, const T* rb, T* rd) {
    each_colour<AC4>(w, [&](size_t x) {
      if (one(ra + x, rb + x, rd + x)) st = kvrStatusDividedByZero;
    });
  }, img(a, as), img(b, bs), img(d, ds));
  return st;
}
template <Op O, class T>
inline KvrStatus ac4_int(const T* a, int as, const T* b, int bs, T* d, int ds, KvriSize roi, int sf) {
  return ac4(a, as, b, bs, d, ds, roi, [sf](const T* x, const T* y, T* z) { return one_int<O>(x, y, z, sf); });
}
template <Op O>
inline KvrStatus ac4_fc(const Kvr32fc* a, int as, const Kvr32fc* b, int bs, Kvr32fc* d, int ds, KvriSize roi) {
  return ac4(a, as, b, bs, d, ds, roi, [](const Kvr32fc* x, const Kvr32fc* y, Kvr32fc* z) { return one_fc<O>(x, y, z); });
}

// rows: C1 and C3 through a row function; the C3 Add, Sub and Mul forms test the width first
// (they are the C1 form on 3 x width). Add, Sub and Mul return 0 whatever the rows return,
// Div the last non-zero row status.
template <Op O, int Ch, class T, class K>
inline KvrStatus rows(const T* a, int as, const T* b, int bs, T* d, int ds, KvriSize roi, K kern) {
  if constexpr (Ch == 3 && O != Op::Div)
    if (roi.width < 1) return kvrStatusBadSize;
  if (KvrStatus s = check_image(roi, {as, bs, ds}, a, b, d)) return s;
  const KvrStatus st = div_rows(a, as, b, bs, d, ds, roi, Ch, kern);
  return O == Op::Div ? st : kvrStatusOk;
}
}  // namespace cx

KvrStatus psDiv_32sc_Sfs(const Kvr32sc* pSrc1, const Kvr32sc* pSrc2, Kvr32sc* pDst, int len, int sf) {
  KvrStatus st = kvrStatusOk;
  for (int i = 0; i < len; ++i)
    if (cx::one_int<cx::Op::Div>(pSrc1 + i, pSrc2 + i, pDst + i, sf)) st = kvrStatusDividedByZero;
  return st;
}
KvrStatus psDiv_32sc_ISfs(const Kvr32sc* pSrc, Kvr32sc* pSrcDst, int len, int sf) {
  return psDiv_32sc_Sfs(pSrc, pSrcDst, pSrcDst, len, sf);
}

}  // namespace kvr

// One line per exported function: the row function (C1, C3) or the inline rule (AC4). In place,
// the source-destination image is the second source and the destination.
#define KVR_CX_SFS(name, O, Ch, T, row)                                                           \
  extern "C" KvrStatus name(const T* pSrc1, int src1Step, const T* pSrc2, int src2Step, T* pDst, \
                            int dstStep, KvriSize roiSize, int scaleFactor) {                   \
    return kvr::cx::rows<kvr::cx::Op::O, Ch>(pSrc1, src1Step, pSrc2, src2Step, pDst, dstStep,   \
        roiSize, [scaleFactor](const T* a, const T* b, T* d, int n) { return row(a, b, d, n, scaleFactor); }); \
  }
#define KVR_CX_SFS_I(name, O, Ch, T, row)                                                         \
  extern "C" KvrStatus name(const T* pSrc, int srcStep, T* pSrcDst, int srcDstStep, KvriSize roiSize, \
                            int scaleFactor) {                                                   \
    return kvr::cx::rows<kvr::cx::Op::O, Ch>(pSrc, srcStep, pSrcDst, srcDstStep, pSrcDst, srcDstStep, \
        roiSize, [scaleFactor](const T* a, const T*, T* d, int n) { return row(a, d, n, scaleFactor); }); \
  }
#define KVR_CX(name, O, Ch, row)                                                                  \
  extern "C" KvrStatus name(const Kvr32fc* pSrc1, int src1Step, const Kvr32fc* pSrc2, int src2Step, \
                            Kvr32fc* pDst, int dstStep, KvriSize roiSize) {                      \
    return kvr::cx::rows<kvr::cx::Op::O, Ch>(pSrc1, src1Step, pSrc2, src2Step, pDst, dstStep, roiSize, \
        [](const Kvr32fc* a, const Kvr32fc* b, Kvr32fc* d, int n) { return row(a, b, d, n); });  \
  }
#define KVR_CX_I(name, O, Ch, row)                                                                \
  extern "C" KvrStatus name(const Kvr32fc* pSrc, int srcStep, Kvr32fc* pSrcDst, int srcDstStep,   \
                            KvriSize roiSize) {                                                 \
    return kvr::cx::rows<kvr::cx::Op::O, Ch>(pSrc, srcStep, pSrcDst, srcDstStep, pSrcDst, srcDstStep, \
        roiSize, [](const Kvr32fc* a, const Kvr32fc*, Kvr32fc* d, int n) { return row(a, d, n); }); \
  }
#define KVR_CX_AC4_SFS(name, O, T)                                                                \
  extern "C" KvrStatus name(const T* pSrc1, int src1Step, const T* pSrc2, int src2Step, T* pDst, \
                            int dstStep, KvriSize roiSize, int scaleFactor) {                   \
    return kvr::cx::ac4_int<kvr::cx::Op::O>(pSrc1, src1Step, pSrc2, src2Step, pDst, dstStep,     \
                                             roiSize, scaleFactor);                             \
  }
#define KVR_CX_AC4_SFS_I(name, O, T)                                                              \
  extern "C" KvrStatus name(const T* pSrc, int srcStep, T* pSrcDst, int srcDstStep, KvriSize roiSize, \
                            int scaleFactor) {                                                   \
    return kvr::cx::ac4_int<kvr::cx::Op::O>(pSrc, srcStep, pSrcDst, srcDstStep, pSrcDst,         \
                                             srcDstStep, roiSize, scaleFactor);                 \
  }
#define KVR_CX_AC4(name, O)                                                                       \
  extern "C" KvrStatus name(const Kvr32fc* pSrc1, int src1Step, const Kvr32fc* pSrc2, int src2Step, \
                            Kvr32fc* pDst, int dstStep, KvriSize roiSize) {                      \
    return kvr::cx::ac4_fc<kvr::cx::Op::O>(pSrc1, src1Step, pSrc2, src2Step, pDst, dstStep, roiSize); \
  }
#define KVR_CX_AC4_I(name, O)                                                                     \
  extern "C" KvrStatus name(const Kvr32fc* pSrc, int srcStep, Kvr32fc* pSrcDst, int srcDstStep,   \
                            KvriSize roiSize) {                                                 \
    return kvr::cx::ac4_fc<kvr::cx::Op::O>(pSrc, srcStep, pSrcDst, srcDstStep, pSrcDst, srcDstStep, roiSize); \
  }

KVR_CX_SFS(kvriAdd_16sc_C1RSfs, Add, 1, Kvr16sc, kvrsAdd_16sc_Sfs)
KVR_CX_SFS_I(kvriAdd_16sc_C1IRSfs, Add, 1, Kvr16sc, kvrsAdd_16sc_ISfs)
KVR_CX_SFS(kvriAdd_16sc_C3RSfs, Add, 3, Kvr16sc, kvrsAdd_16sc_Sfs)
KVR_CX_SFS_I(kvriAdd_16sc_C3IRSfs, Add, 3, Kvr16sc, kvrsAdd_16sc_ISfs)
KVR_CX_AC4_SFS(kvriAdd_16sc_AC4RSfs, Add, Kvr16sc)
KVR_CX_AC4_SFS_I(kvriAdd_16sc_AC4IRSfs, Add, Kvr16sc)
KVR_CX_SFS(kvriAdd_32sc_C1RSfs, Add, 1, Kvr32sc, kvrsAdd_32sc_Sfs)
KVR_CX_SFS_I(kvriAdd_32sc_C1IRSfs, Add, 1, Kvr32sc, kvrsAdd_32sc_ISfs)
KVR_CX_SFS(kvriAdd_32sc_C3RSfs, Add, 3, Kvr32sc, kvrsAdd_32sc_Sfs)
KVR_CX_SFS_I(kvriAdd_32sc_C3IRSfs, Add, 3, Kvr32sc, kvrsAdd_32sc_ISfs)
KVR_CX_AC4_SFS(kvriAdd_32sc_AC4RSfs, Add, Kvr32sc)
KVR_CX_AC4_SFS_I(kvriAdd_32sc_AC4IRSfs, Add, Kvr32sc)
KVR_CX(kvriAdd_32fc_C1R, Add, 1, kvrsAdd_32fc)
KVR_CX_I(kvriAdd_32fc_C1IR, Add, 1, kvrsAdd_32fc_I)
KVR_CX(kvriAdd_32fc_C3R, Add, 3, kvrsAdd_32fc)
KVR_CX_I(kvriAdd_32fc_C3IR, Add, 3, kvrsAdd_32fc_I)
KVR_CX_AC4(kvriAdd_32fc_AC4R, Add)
KVR_CX_AC4_I(kvriAdd_32fc_AC4IR, Add)
KVR_CX_SFS(kvriSub_16sc_C1RSfs, Sub, 1, Kvr16sc, kvrsSub_16sc_Sfs)
KVR_CX_SFS_I(kvriSub_16sc_C1IRSfs, Sub, 1, Kvr16sc, kvrsSub_16sc_ISfs)
KVR_CX_SFS(kvriSub_16sc_C3RSfs, Sub, 3, Kvr16sc, kvrsSub_16sc_Sfs)
KVR_CX_SFS_I(kvriSub_16sc_C3IRSfs, Sub, 3, Kvr16sc, kvrsSub_16sc_ISfs)
KVR_CX_AC4_SFS(kvriSub_16sc_AC4RSfs, Sub, Kvr16sc)
KVR_CX_AC4_SFS_I(kvriSub_16sc_AC4IRSfs, Sub, Kvr16sc)
KVR_CX_SFS(kvriSub_32sc_C1RSfs, Sub, 1, Kvr32sc, kvrsSub_32sc_Sfs)
KVR_CX_SFS_I(kvriSub_32sc_C1IRSfs, Sub, 1, Kvr32sc, kvrsSub_32sc_ISfs)
KVR_CX_SFS(kvriSub_32sc_C3RSfs, Sub, 3, Kvr32sc, kvrsSub_32sc_Sfs)
KVR_CX_SFS_I(kvriSub_32sc_C3IRSfs, Sub, 3, Kvr32sc, kvrsSub_32sc_ISfs)
KVR_CX_AC4_SFS(kvriSub_32sc_AC4RSfs, Sub, Kvr32sc)
KVR_CX_AC4_SFS_I(kvriSub_32sc_AC4IRSfs, Sub, Kvr32sc)
KVR_CX(kvriSub_32fc_C1R, Sub, 1, kvrsSub_32fc)
KVR_CX_I(kvriSub_32fc_C1IR, Sub, 1, kvrsSub_32fc_I)
KVR_CX(kvriSub_32fc_C3R, Sub, 3, kvrsSub_32fc)
KVR_CX_I(kvriSub_32fc_C3IR, Sub, 3, kvrsSub_32fc_I)
KVR_CX_AC4(kvriSub_32fc_AC4R, Sub)
KVR_CX_AC4_I(kvriSub_32fc_AC4IR, Sub)
KVR_CX_SFS(kvriMul_16sc_C1RSfs, Mul, 1, Kvr16sc, kvrsMul_16sc_Sfs)
KVR_CX_SFS_I(kvriMul_16sc_C1IRSfs, Mul, 1, Kvr16sc, kvrsMul_16sc_ISfs)
KVR_CX_SFS(kvriMul_16sc_C3RSfs, Mul, 3, Kvr16sc, kvrsMul_16sc_Sfs)
KVR_CX_SFS_I(kvriMul_16sc_C3IRSfs, Mul, 3, Kvr16sc, kvrsMul_16sc_ISfs)
KVR_CX_AC4_SFS(kvriMul_16sc_AC4RSfs, Mul, Kvr16sc)
KVR_CX_AC4_SFS_I(kvriMul_16sc_AC4IRSfs, Mul, Kvr16sc)
KVR_CX_SFS(kvriMul_32sc_C1RSfs, Mul, 1, Kvr32sc, kvrsMul_32sc_Sfs)
KVR_CX_SFS_I(kvriMul_32sc_C1IRSfs, Mul, 1, Kvr32sc, kvrsMul_32sc_ISfs)
KVR_CX_SFS(kvriMul_32sc_C3RSfs, Mul, 3, Kvr32sc, kvrsMul_32sc_Sfs)
KVR_CX_SFS_I(kvriMul_32sc_C3IRSfs, Mul, 3, Kvr32sc, kvrsMul_32sc_ISfs)
KVR_CX_AC4_SFS(kvriMul_32sc_AC4RSfs, Mul, Kvr32sc)
KVR_CX_AC4_SFS_I(kvriMul_32sc_AC4IRSfs, Mul, Kvr32sc)
KVR_CX(kvriMul_32fc_C1R, Mul, 1, kvrsMul_32fc)
KVR_CX_I(kvriMul_32fc_C1IR, Mul, 1, kvrsMul_32fc_I)
KVR_CX(kvriMul_32fc_C3R, Mul, 3, kvrsMul_32fc)
KVR_CX_I(kvriMul_32fc_C3IR, Mul, 3, kvrsMul_32fc_I)
KVR_CX_AC4(kvriMul_32fc_AC4R, Mul)
KVR_CX_AC4_I(kvriMul_32fc_AC4IR, Mul)
KVR_CX_SFS(kvriDiv_16sc_C1RSfs, Div, 1, Kvr16sc, kvrsDiv_16sc_Sfs)
KVR_CX_SFS_I(kvriDiv_16sc_C1IRSfs, Div, 1, Kvr16sc, kvrsDiv_16sc_ISfs)
KVR_CX_SFS(kvriDiv_16sc_C3RSfs, Div, 3, Kvr16sc, kvrsDiv_16sc_Sfs)
KVR_CX_SFS_I(kvriDiv_16sc_C3IRSfs, Div, 3, Kvr16sc, kvrsDiv_16sc_ISfs)
KVR_CX_AC4_SFS(kvriDiv_16sc_AC4RSfs, Div, Kvr16sc)
KVR_CX_AC4_SFS_I(kvriDiv_16sc_AC4IRSfs, Div, Kvr16sc)
KVR_CX_SFS(kvriDiv_32sc_C1RSfs, Div, 1, Kvr32sc, kvr::psDiv_32sc_Sfs)
KVR_CX_SFS_I(kvriDiv_32sc_C1IRSfs, Div, 1, Kvr32sc, kvr::psDiv_32sc_ISfs)
KVR_CX_SFS(kvriDiv_32sc_C3RSfs, Div, 3, Kvr32sc, kvr::psDiv_32sc_Sfs)
KVR_CX_SFS_I(kvriDiv_32sc_C3IRSfs, Div, 3, Kvr32sc, kvr::psDiv_32sc_ISfs)
KVR_CX_AC4_SFS(kvriDiv_32sc_AC4RSfs, Div, Kvr32sc)
KVR_CX_AC4_SFS_I(kvriDiv_32sc_AC4IRSfs, Div, Kvr32sc)
KVR_CX(kvriDiv_32fc_C1R, Div, 1, kvrsDiv_32fc)
KVR_CX_I(kvriDiv_32fc_C1IR, Div, 1, kvrsDiv_32fc_I)
KVR_CX(kvriDiv_32fc_C3R, Div, 3, kvrsDiv_32fc)
KVR_CX_I(kvriDiv_32fc_C3IR, Div, 3, kvrsDiv_32fc_I)
KVR_CX_AC4(kvriDiv_32fc_AC4R, Div)
KVR_CX_AC4_I(kvriDiv_32fc_AC4IR, Div)
