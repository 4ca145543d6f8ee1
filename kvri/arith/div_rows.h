// kvri/arith/div_rows.h: the row walk of the image divisions: one division or scaling kernel
// call per row (in int-sized runs), every row done, the last non-zero row status returned.
#ifndef KVRI_ARITH_DIV_ROWS_H
#define KVRI_ARITH_DIV_ROWS_H

#include <cstddef>

#include "kvri/frame/walk.h"

namespace kvr {

// div_rows: kern(a row, b row, d row, len) over rows of width x ch samples.
template <class T, class K>
inline KvrStatus div_rows(const T* a, int as, const T* b, int bs, T* d, int ds, KvriSize roi, int ch, K kern) {
  const size_t n = size_t(roi.width) * size_t(ch);
  return for_rows_status<Warn::LastNonZero>(roi.height, [&](const T* ra, const T* rb, T* rd) {
    KvrStatus s = kvrStatusOk;
    in_runs(n, 1, [&](size_t x, int len) { s = fold<Warn::LastNonZero>(s, KvrStatus(kern(ra + x, rb + x, rd + x, len))); });
    return s;
  }, img(a, as), img(b, bs), img(d, ds));
}
// scale_rows: kern(s row, d row, len) over rows of width samples (the constant forms).
template <class T, class K>
inline KvrStatus scale_rows(const T* s, int ss, T* d, int ds, KvriSize roi, K kern) {
  const size_t n = size_t(roi.width);
  return for_rows_status<Warn::LastNonZero>(roi.height, [&](const T* rs, T* rd) {
    KvrStatus st = kvrStatusOk;
    in_runs(n, 1, [&](size_t x, int len) { st = fold<Warn::LastNonZero>(st, KvrStatus(kern(rs + x, rd + x, len))); });
    return st;
  }, img(s, ss), img(d, ds));
}

}  // namespace kvr

#endif  // KVRI_ARITH_DIV_ROWS_H
