// kvri/arith/unary_rows.h: the forms of the one-operand image functions that hand their rows
// to the vector primitives (absolute value, square, square root, exponential, logarithm): the
// checks, the row walk with each family's status rule and row advance, and the AC4 forms that
// run the primitive on whole pixels into a buffer and copy the colour samples out.
#ifndef KVRI_ARITH_UNARY_ROWS_H
#define KVRI_ARITH_UNARY_ROWS_H

#include <cstddef>
#include <cstdint>
#include <memory>

#include "kvr_types.h"
#include "common/malloc.h"
#include "kvri/frame/walk.h"

namespace kvr {

// Report: what a family returns of its rows' statuses: nothing (0), the first non-zero one, or
// the status of the last row.
enum class Report { None, First, LastRow };
template <Report R> inline KvrStatus report(KvrStatus sofar, KvrStatus row) {
  if constexpr (R == Report::None) return kvrStatusOk;
  else if constexpr (R == Report::First) return sofar ? sofar : row;
  else return row;
}

// sample_step: the row advance of the absolute value, square and square root of 16-bit and
// 32f images, the step rounded down to a multiple of the sample size (a step of 4w + 2 bytes
// for 32f walks rows 4w bytes apart), kept as the functions have always walked.
template <class T> inline int sample_step(int step) { return step & ~int(sizeof(T) - 1); }

// unary_rows_form: checks (pointers -8, size -6, steps -14), then row(src row, dst row, len)
// -> status on ch x width samples of every row. kSampleStep: rows advance by sample_step.
// The in-place forms pass the source-destination image twice.
template <Report R, bool kSampleStep, class T, class Row>
inline KvrStatus unary_rows_form(const T* s, int ss, T* d, int ds, KvriSize roi, int ch, Row&& row) {
  if (KvrStatus st = check_image(roi, {ss, ds}, s, d)) return st;
  const size_t n = size_t(ch) * size_t(roi.width);
  KvrStatus status = kvrStatusOk;
  for_rows(roi.height, [&](const T* rs, T* rd) {
    KvrStatus r = kvrStatusOk;
    in_runs(n, 1, [&](size_t x, int len) { r = report<Report::First>(r, row(rs + x, rd + x, len)); });
    status = report<R>(status, r);
  }, img(s, kSampleStep ? sample_step<T>(ss) : ss), img(d, kSampleStep ? sample_step<T>(ds) : ds));
  return status;
}

// ac4_buffered_form: AC4 through a row buffer of 4 x width samples, allocated after the checks
// (-9 when refused, nothing written): prim(src row, buffer, len) -> status over all four
// samples of each pixel (alpha included, so its status counts too), then copy(buffer, step,
// dst row, step, {width, 1}), the AC4 copy that writes colours only. Rows advance by
// sample_step. alloc: the allocator (tests pass one that refuses).
using Alloc = void* (*)(uint64_t);
template <Report R, class T, class Prim, class Copy>
inline KvrStatus ac4_buffered_form(const T* s, int ss, T* d, int ds, KvriSize roi, Prim&& prim, Copy&& copy,
                                   Alloc alloc = aligned_alloc_bytes) {
  if (KvrStatus st = check_image(roi, {ss, ds}, s, d)) return st;
  const size_t n = 4 * size_t(roi.width);
  struct Free {
    void operator()(T* p) const { aligned_free(p); }
  };
  std::unique_ptr<T, Free> buf(static_cast<T*>(alloc(uint64_t(n) * sizeof(T))));
  if (!buf) return kvrStatusOutOfMemory;
  const int bufStep = n * sizeof(T) > size_t(INT32_MAX) ? INT32_MAX : int(n * sizeof(T));
  KvrStatus status = kvrStatusOk;
  for_rows(roi.height, [&](const T* rs, T* rd) {
    KvrStatus r = kvrStatusOk;
    in_runs(n, 4, [&](size_t x, int len) { r = report<Report::First>(r, prim(rs + x, buf.get() + x, len)); });
    status = report<R>(status, r);
    copy(buf.get(), bufStep, rd, ds, KvriSize{roi.width, 1});
  }, img(s, sample_step<T>(ss)), img(d, sample_step<T>(ds)));
  return status;
}

// The row shapes of the primitives: (src, dst, len), in place (srcDst, len), and both with a
// scale factor last. The adapters below bind them to the forms above; in-place forms without
// an in-place primitive pass the row twice.
template <class T> using RowFn = KvrStatus (*)(const T*, T*, int);
template <class T> using RowFnI = KvrStatus (*)(T*, int);
template <class T> using RowFnSfs = KvrStatus (*)(const T*, T*, int, int);
template <class T> using RowFnISfs = KvrStatus (*)(T*, int, int);
template <class T> using CopyFn = KvrStatus (*)(const T*, int, T*, int, KvriSize);

template <Report R, bool kSS, class T>
inline KvrStatus rows(RowFn<T> f, const T* s, int ss, T* d, int ds, KvriSize roi, int ch) {
  return unary_rows_form<R, kSS>(s, ss, d, ds, roi, ch, f);
}
template <Report R, bool kSS, class T> inline KvrStatus rows_i(RowFnI<T> f, T* sd, int sds, KvriSize roi, int ch) {
  return unary_rows_form<R, kSS>(sd, sds, sd, sds, roi, ch, [f](const T*, T* d, int n) { return f(d, n); });
}
template <Report R, bool kSS, class T>
inline KvrStatus rows_sfs(RowFnSfs<T> f, const T* s, int ss, T* d, int ds, KvriSize roi, int ch, int sf) {
  return unary_rows_form<R, kSS>(s, ss, d, ds, roi, ch, [f, sf](const T* a, T* b, int n) { return f(a, b, n, sf); });
}
template <Report R, bool kSS, class T> inline KvrStatus rows_isfs(RowFnISfs<T> f, T* sd, int sds, KvriSize roi, int ch, int sf) {
  return unary_rows_form<R, kSS>(sd, sds, sd, sds, roi, ch, [f, sf](const T*, T* d, int n) { return f(d, n, sf); });
}
template <Report R, class T>
inline KvrStatus ac4_rows(RowFn<T> f, CopyFn<T> copy, const T* s, int ss, T* d, int ds, KvriSize roi) {
  return ac4_buffered_form<R>(s, ss, d, ds, roi, f, copy);
}
template <Report R, class T>
inline KvrStatus ac4_rows_sfs(RowFnSfs<T> f, CopyFn<T> copy, const T* s, int ss, T* d, int ds, KvriSize roi, int sf) {
  return ac4_buffered_form<R>(s, ss, d, ds, roi, [f, sf](const T* a, T* b, int n) { return f(a, b, n, sf); }, copy);
}

}  // namespace kvr

// ---- one forwarding macro per signature shape ----------------------------------------------
// R: the Report rule; kSS: rows advance by sample_step; ch: samples per pixel (C1 1, C3 3).
#define KVR_ROWS(name, T, R, kSS, ch, f)                                                         \
  extern "C" KvrStatus name(const T* pSrc, int srcStep, T* pDst, int dstStep, KvriSize roiSize) { \
    return kvr::rows<kvr::Report::R, kSS, T>(f, pSrc, srcStep, pDst, dstStep, roiSize, ch);      \
  }
#define KVR_ROWS_I(name, T, R, kSS, ch, f)                                                       \
  extern "C" KvrStatus name(T* pSrcDst, int srcDstStep, KvriSize roiSize) {                     \
    return kvr::rows_i<kvr::Report::R, kSS, T>(f, pSrcDst, srcDstStep, roiSize, ch);             \
  }
#define KVR_ROWS_SFS(name, T, R, kSS, ch, f)                                                     \
  extern "C" KvrStatus name(const T* pSrc, int srcStep, T* pDst, int dstStep, KvriSize roiSize, \
                            int scaleFactor) {                                                  \
    return kvr::rows_sfs<kvr::Report::R, kSS, T>(f, pSrc, srcStep, pDst, dstStep, roiSize, ch, scaleFactor); \
  }
#define KVR_ROWS_ISFS(name, T, R, kSS, ch, f)                                                    \
  extern "C" KvrStatus name(T* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor) {    \
    return kvr::rows_isfs<kvr::Report::R, kSS, T>(f, pSrcDst, srcDstStep, roiSize, ch, scaleFactor); \
  }
// AC4 through the row buffer; the in-place forms run the not-in-place primitive from the
// source-destination row into the buffer.
#define KVR_AC4_ROWS(name, T, R, f, copy)                                                        \
  extern "C" KvrStatus name(const T* pSrc, int srcStep, T* pDst, int dstStep, KvriSize roiSize) { \
    return kvr::ac4_rows<kvr::Report::R, T>(f, copy, pSrc, srcStep, pDst, dstStep, roiSize);     \
  }
#define KVR_AC4_ROWS_I(name, T, R, f, copy)                                                      \
  extern "C" KvrStatus name(T* pSrcDst, int srcDstStep, KvriSize roiSize) {                     \
    return kvr::ac4_rows<kvr::Report::R, T>(f, copy, pSrcDst, srcDstStep, pSrcDst, srcDstStep, roiSize); \
  }
#define KVR_AC4_ROWS_SFS(name, T, R, f, copy)                                                    \
  extern "C" KvrStatus name(const T* pSrc, int srcStep, T* pDst, int dstStep, KvriSize roiSize, \
                            int scaleFactor) {                                                  \
    return kvr::ac4_rows_sfs<kvr::Report::R, T>(f, copy, pSrc, srcStep, pDst, dstStep, roiSize, scaleFactor); \
  }
#define KVR_AC4_ROWS_ISFS(name, T, R, f, copy)                                                   \
  extern "C" KvrStatus name(T* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor) {    \
    return kvr::ac4_rows_sfs<kvr::Report::R, T>(f, copy, pSrcDst, srcDstStep, pSrcDst, srcDstStep, roiSize, scaleFactor); \
  }

#endif  // KVRI_ARITH_UNARY_ROWS_H
