// kvrs/mul_rows.h: the row driver of the 8u and 16s saturating multiplication kernels.
//
// The same rows as sfs::run (head up to a destination vector boundary, blocks of four vectors
// each loaded before its stores, single vectors, the tail through `one`; d may equal a
// source), with the sources held by value: the bulk loop then keeps the row pointers in
// registers instead of reloading them after every store (the stores could, as far as the
// compiler knows, overwrite source descriptors passed by reference). A software prefetch was
// measured too and left out: the hardware prefetcher already follows these three streams and
// the extra instructions only slowed the loop.
#ifndef KVRS_MUL_ROWS_H
#define KVRS_MUL_ROWS_H

#include "kvrs/pk.h"
#include "kvrs/sfs.h"

namespace kvr::mulrows {

// rows: d[i] = Op::one(a[i], b(i), k) for i < len, Op::many over whole vectors; b is an
// sfs::Vec or an sfs::Bcast. Op as for sfs::run.
template <class Op, class B> inline void rows(const typename Op::E* a, B b, typename Op::E* d, int len, int k) {
  using E = typename Op::E;
  constexpr int N = pk::lanes<E>;
  const sfs::Vec<E> va{a};
  int x = 0;
  if (len >= 2 * N) {
    pk::Scope scope;
    const sfs::Pk p(Op::kV, k);
    const auto pb = b.packed();
    for (const int h = sfs::head(d, len); x < h; ++x) sfs::put(d, x, Op::one(va.at(x), b.at(x), k));
    for (; x + 4 * N <= len; x += 4 * N) {
      const pk::V r0 = Op::many(va.load(x), pb.load(x), p);
      const pk::V r1 = Op::many(va.load(x + N), pb.load(x + N), p);
      const pk::V r2 = Op::many(va.load(x + 2 * N), pb.load(x + 2 * N), p);
      const pk::V r3 = Op::many(va.load(x + 3 * N), pb.load(x + 3 * N), p);
      pk::storeu(d + x, r0);
      pk::storeu(d + x + N, r1);
      pk::storeu(d + x + 2 * N, r2);
      pk::storeu(d + x + 3 * N, r3);
    }
    for (; x + N <= len; x += N) pk::storeu(d + x, Op::many(va.load(x), pb.load(x), p));
  }
  for (; x < len; ++x) sfs::put(d, x, Op::one(va.at(x), b.at(x), k));
}

}  // namespace kvr::mulrows

#endif  // KVRS_MUL_ROWS_H
