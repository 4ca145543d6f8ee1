// kvri/arith/roi_forms.h: the exported forms of the functions that hand a whole ROI to one
// kernel (bitwise logic, multiplication scaled by the type maximum): their checks, the
// three-channel short-cuts and the in-place forms, one macro per signature shape.
//
// These families test the steps before the size: null pointers -8, steps -14, size -6. The
// two-image C3 forms (and Not C3) test the size first and then run the C1 form on 3 x width;
// the constant C3 forms run the C1 kernel on 3 x width when the three values are equal.
// Nothing is written on an error. 3 x width may exceed an int: the C1 kernel is then called
// on column runs of the ROI (each run all rows), which gives the same samples.
#ifndef KVRI_ARITH_ROI_FORMS_H
#define KVRI_ARITH_ROI_FORMS_H

#include <climits>
#include <cstdint>

#include "kvr_types.h"
#include "kvri/frame/walk.h"

namespace kvr {

// Kernel shapes as the forms call them; the constant comes first, by pointer.
template <class T> using RoiTwoFn = void (*)(const T*, int, const T*, int, T*, int, int, int);
template <class T> using RoiConstFn = void (*)(const T* pValue, const T*, int, T*, int, int, int);

// by_columns: f(first column, columns) over n columns, in one call when n fits an int.
template <class F> inline void by_columns(int64_t n, F&& f) {
  if (n <= INT_MAX) f(size_t(0), int(n));
  else in_runs(size_t(n), 1, f);
}

// roi_checks: pointers, then steps, then size (n columns, height rows).
template <class... P>
inline KvrStatus roi_checks(int64_t n, int height, std::initializer_list<int> steps, const P*... p) {
  if (any_null(p...)) return kvrStatusNullPointer;
  for (int s : steps)
    if (s < 1) return kvrStatusBadStep;
  if (n < 1 || height < 1) return kvrStatusBadSize;
  return kvrStatusOk;
}

// Two images; `n` columns of the kernel's unit (C1 samples, AC4 pixels).
template <class T>
inline KvrStatus roi_two_form(RoiTwoFn<T> k, const T* a, int as, const T* b, int bs, T* d, int ds, int64_t n, int height) {
  if (KvrStatus s = roi_checks(n, height, {as, bs, ds}, a, b, d)) return s;
  by_columns(n, [&](size_t x, int len) { k(a + x, as, b + x, bs, d + x, ds, len, height); });
  return kvrStatusOk;
}
template <class T>
inline KvrStatus roi_two_form(RoiTwoFn<T> k, const T* a, int as, const T* b, int bs, T* d, int ds, KvriSize roi) {
  return roi_two_form(k, a, as, b, bs, d, ds, int64_t(roi.width), roi.height);
}
// The C3 form: size first, then the C1 form on 3 x width.
template <class T>
inline KvrStatus roi_two_c3_form(RoiTwoFn<T> k1, const T* a, int as, const T* b, int bs, T* d, int ds, KvriSize roi) {
  if (roi.width < 1 || roi.height < 1) return kvrStatusBadSize;
  return roi_two_form(k1, a, as, b, bs, d, ds, 3 * int64_t(roi.width), roi.height);
}

// An image and a constant (C1: one value; C3 and AC4: three; the value array is tested with
// the image pointers).
template <class T>
inline KvrStatus roi_const_form(RoiConstFn<T> k, const T* s, int ss, const T* v, T* d, int ds, int64_t n, int height) {
  if (KvrStatus st = roi_checks(n, height, {ss, ds}, s, v, d)) return st;
  by_columns(n, [&](size_t x, int len) { k(v, s + x, ss, d + x, ds, len, height); });
  return kvrStatusOk;
}
template <class T>
inline KvrStatus roi_const_form(RoiConstFn<T> k, const T* s, int ss, const T* v, T* d, int ds, KvriSize roi) {
  return roi_const_form(k, s, ss, v, d, ds, int64_t(roi.width), roi.height);
}
// The constant C3 form: its checks, then three equal values run the C1 kernel on 3 x width.
template <class T>
inline KvrStatus roi_const_c3_form(RoiConstFn<T> k1, RoiConstFn<T> k3, const T* s, int ss, const T* v, T* d, int ds,
                                   KvriSize roi) {
  if (KvrStatus st = roi_checks(int64_t(roi.width), roi.height, {ss, ds}, s, v, d)) return st;
  if (v[0] == v[1] && v[1] == v[2]) return roi_const_form(k1, s, ss, v, d, ds, 3 * int64_t(roi.width), roi.height);
  k3(v, s, ss, d, ds, roi.width, roi.height);
  return kvrStatusOk;
}

}  // namespace kvr

// ---- one forwarding macro per signature shape ----------------------------------------------
// k, k1, k3: kernels of the shapes above (RoiTwoFn, RoiConstFn).
#define KVR_ROI_TWO(name, T, k)                                                                  \
  extern "C" KvrStatus name(const T* pSrc1, int src1Step, const T* pSrc2, int src2Step, T* pDst, \
                            int dstStep, KvriSize roiSize) {                                    \
    return kvr::roi_two_form<T>(k, pSrc1, src1Step, pSrc2, src2Step, pDst, dstStep, roiSize);  \
  }
#define KVR_ROI_TWO_C3(name, T, k1)                                                              \
  extern "C" KvrStatus name(const T* pSrc1, int src1Step, const T* pSrc2, int src2Step, T* pDst, \
                            int dstStep, KvriSize roiSize) {                                    \
    return kvr::roi_two_c3_form<T>(k1, pSrc1, src1Step, pSrc2, src2Step, pDst, dstStep, roiSize); \
  }
// In place: the source-destination image is the second source and the destination.
#define KVR_ROI_TWO_I(name, T, k)                                                                \
  extern "C" KvrStatus name(const T* pSrc, int srcStep, T* pSrcDst, int srcDstStep, KvriSize roiSize) { \
    return kvr::roi_two_form<T>(k, pSrc, srcStep, pSrcDst, srcDstStep, pSrcDst, srcDstStep, roiSize); \
  }
#define KVR_ROI_TWO_C3_I(name, T, k1)                                                            \
  extern "C" KvrStatus name(const T* pSrc, int srcStep, T* pSrcDst, int srcDstStep, KvriSize roiSize) { \
    return kvr::roi_two_c3_form<T>(k1, pSrc, srcStep, pSrcDst, srcDstStep, pSrcDst, srcDstStep, roiSize); \
  }
// C1 constant: the value by value.
#define KVR_ROI_CONST(name, T, k)                                                                \
  extern "C" KvrStatus name(const T* pSrc, int srcStep, T value, T* pDst, int dstStep, KvriSize roiSize) { \
    return kvr::roi_const_form<T>(k, pSrc, srcStep, &value, pDst, dstStep, roiSize);           \
  }
#define KVR_ROI_CONST_I(name, T, k)                                                              \
  extern "C" KvrStatus name(T value, T* pSrcDst, int srcDstStep, KvriSize roiSize) {           \
    return kvr::roi_const_form<T>(k, pSrcDst, srcDstStep, &value, pSrcDst, srcDstStep, roiSize); \
  }
// AC4 constant: three values by pointer.
#define KVR_ROI_CONSTS(name, T, k)                                                               \
  extern "C" KvrStatus name(const T* pSrc, int srcStep, const T* value, T* pDst, int dstStep,   \
                            KvriSize roiSize) {                                                 \
    return kvr::roi_const_form<T>(k, pSrc, srcStep, value, pDst, dstStep, roiSize);            \
  }
#define KVR_ROI_CONSTS_I(name, T, k)                                                             \
  extern "C" KvrStatus name(const T* value, T* pSrcDst, int srcDstStep, KvriSize roiSize) {    \
    return kvr::roi_const_form<T>(k, pSrcDst, srcDstStep, value, pSrcDst, srcDstStep, roiSize); \
  }
// C3 constant: three values by pointer; equal values take the C1 kernel k1.
#define KVR_ROI_CONSTS_C3(name, T, k1, k3)                                                       \
  extern "C" KvrStatus name(const T* pSrc, int srcStep, const T* value, T* pDst, int dstStep,   \
                            KvriSize roiSize) {                                                 \
    return kvr::roi_const_c3_form<T>(k1, k3, pSrc, srcStep, value, pDst, dstStep, roiSize);    \
  }
#define KVR_ROI_CONSTS_C3_I(name, T, k1, k3)                                                     \
  extern "C" KvrStatus name(const T* value, T* pSrcDst, int srcDstStep, KvriSize roiSize) {    \
    return kvr::roi_const_c3_form<T>(k1, k3, pSrcDst, srcDstStep, value, pSrcDst, srcDstStep, roiSize); \
  }

#endif  // KVRI_ARITH_ROI_FORMS_H
