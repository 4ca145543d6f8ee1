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

}  // namespace kvr

#endif  // KVRI_ARITH_UNARY_ROWS_H
