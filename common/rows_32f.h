// common/rows_32f.h: the single-precision rows of one operation (sum, difference, product)
// that the vector families kvrsAdd*, kvrsSub*, kvrsMul* and the 32f image arithmetic share:
// the x87 element, which defines every result, and the rows that choose between the x87 unit
// and SSE2 lanes (rows_32f.cpp holds the choice and its argument).
//
// Roles follow the x87 loops: `first` is loaded onto the unit, `second` is the memory
// operand, and the stored element is
//   Add: first + second   Sub: first - second   SubR: second - first   Mul: first * second.
// Rows check nothing, write exactly n elements (n = 0 writes nothing) and accept a destination
// equal to a source (every element is read before it is written).
#ifndef KVR_COMMON_ROWS_32F_H
#define KVR_COMMON_ROWS_32F_H

#include <cstring>

#include "kvr_types.h"
#include "common/x87.h"

namespace kvr {

enum class F32 { Add, Sub, SubR, Mul };

// x87_one: one element on the x87 unit under the live control word, rounded once by the store.
template <F32 K> inline void x87_one(const Kvr32f* first, const Kvr32f* second, Kvr32f* out) {
  const x87::ext x = x87::ld(first);
  if constexpr (K == F32::Add) x87::stp(out, x87::add_m(x, second));
  else if constexpr (K == F32::Sub) x87::stp(out, x87::sub_m(x, second));
  else if constexpr (K == F32::SubR) x87::stp(out, x87::subr_m(x, second));
  else x87::stp(out, x87::mul_m(x, second));
}

// The rows: vv both operands vectors, cv the first a constant, vc the second a constant.
template <F32 K> void ownsRow_32f_vv(const Kvr32f* first, const Kvr32f* second, Kvr32f* d, int n);
template <F32 K> void ownsRow_32f_cv(Kvr32f first, const Kvr32f* second, Kvr32f* d, int n);
template <F32 K> void ownsRow_32f_vc(const Kvr32f* first, Kvr32f second, Kvr32f* d, int n);

// ownsRow_32f_vp3: first[i] op period[i mod 3] for i < n (n a multiple of 3): the vv row against
// blocks of the repeated constants (copied as bits), so its choice and argument hold unchanged.
template <F32 K> inline void ownsRow_32f_vp3(const Kvr32f* first, const Kvr32f* period, Kvr32f* d, int n) {
  constexpr int kBlock = 3 * 128;
  Kvr32f pat[kBlock];
  for (int i = 0; i < kBlock; ++i) std::memcpy(pat + i, period + i % 3, sizeof(Kvr32f));
  for (int x = 0; x < n; x += kBlock) ownsRow_32f_vv<K>(first + x, pat, d + x, n - x < kBlock ? n - x : kBlock);
}

// The same rows on the x87 unit alone: the reference the tests hold the chosen rows to.
template <F32 K> void ownsRowX87_32f_vv(const Kvr32f* first, const Kvr32f* second, Kvr32f* d, int n);
template <F32 K> void ownsRowX87_32f_cv(Kvr32f first, const Kvr32f* second, Kvr32f* d, int n);
template <F32 K> void ownsRowX87_32f_vc(const Kvr32f* first, Kvr32f second, Kvr32f* d, int n);

}  // namespace kvr

#endif  // KVR_COMMON_ROWS_32F_H
