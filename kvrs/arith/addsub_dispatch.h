// kvrs/arith/addsub_dispatch.h: what the vector families kvrsAdd* and kvrsSub* share on top of their
// row kernels: the kernel tables by variant, the scaled dispatch, the 32s scalar path, the
// doubled count of the complex two-vector forms and the 4-byte zero fill.
#ifndef KVRS_ARITH_ADDSUB_DISPATCH_H
#define KVRS_ARITH_ADDSUB_DISPATCH_H

#include <climits>
#include <cstddef>
#include <cstdint>

#include "kvr_types.h"
#include "kvrs_core.h"
#include "kvrs/exchange/kernels.h"
#include "common/sfs.h"

namespace kvr {
namespace addsub {
using V = sfs::Variant;

template <class E> inline sfs::Vec<E> vec(const E* p) { return sfs::Vec<E>{p}; }

// Kernel tables by operand form: two vectors, in place, vector and constant, constant in place
// (16sc constants travel as one 32-bit word).
using R8 = sfs::Row<const Kvr8u*, const Kvr8u*, Kvr8u*, int>;
using R8I = sfs::Row<const Kvr8u*, Kvr8u*, int>;
using R8C = sfs::Row<const Kvr8u*, Kvr8u, Kvr8u*, int>;
using R8CI = sfs::Row<Kvr8u, Kvr8u*, int>;
using R16 = sfs::Row<const Kvr16s*, const Kvr16s*, Kvr16s*, int>;
using R16I = sfs::Row<const Kvr16s*, Kvr16s*, int>;
using R16C = sfs::Row<const Kvr16s*, Kvr16s, Kvr16s*, int>;
using R16CI = sfs::Row<Kvr16s, Kvr16s*, int>;
using RScC = sfs::Row<const Kvr16sc*, uint32_t, Kvr16sc*, int>;
using RScCI = sfs::Row<uint32_t, Kvr16sc*, int>;

// scaled: the variant's kernel once over the vector, or the zero fill above the range.
template <class Z, class... A>
inline KvrStatus scaled(const sfs::Row<A...>& row, sfs::Range rg, int sf, Z zero, typename sfs::Same<A>::type... a) {
  const V v = sfs::choose(sf, rg);
  if (v == V::Zero) return zero();
  sfs::call(row, v, sf, a...);
  return kvrStatusOk;
}

// Complex two-vector forms run the real form over 2 * len parts. The count is doubled in
// 32-bit wrapping arithmetic after the length test, so a len of 2^30 or more reaches the real
// form as a negative count, which it refuses with -6 (after its own pointer test).
inline int parts(int len) { return int(uint32_t(len) * 2u); }

// 32s and 32sc zero fills go through the 4-byte zero of 16sc.
inline KvrStatus zero4(void* d, int64_t n) {
  if (n <= INT32_MAX) return kvrsZero_16sc(static_cast<Kvr16sc*>(d), int(n));
  zero_bytes(d, size_t(n) * 4);
  return kvrStatusOk;
}

// loop32: the 32s scalar path over n parts: the zero fill above the range, else d[i] is the
// variant's rule over the exact 64-bit result r(i) (read before d[i] is written).
template <class R> inline KvrStatus loop32(sfs::Range rg, int sf, Kvr32s* d, int64_t n, R r) {
  const V v = sfs::choose(sf, rg);
  if (v == V::Zero) return zero4(d, n);
  sfs::loop(d, n, v, sf, r);
  return kvrStatusOk;
}
}  // namespace addsub
}  // namespace kvr

#endif  // KVRS_ARITH_ADDSUB_DISPATCH_H
