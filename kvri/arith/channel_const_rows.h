// kvri/arith/channel_const_rows.h: the row driver of the three- and four-channel constant kernels
// (owni{AddC,SubC,MulC}_*_C3*, *_I_AC4*): the one-channel element rules of kvrs/arith fed
// with one constant per channel from a periodic pattern instead of a broadcast one.
//
// Sample i of a row is combined with pattern entry i mod P (P = 3 for C3, 4 for AC4); the
// pattern is periodic by contract, so this is entry i itself. Only entries 0..P-1 are read:
// every published reach (at least 7 entries) covers them, so a caller may pass a pattern of
// exactly its reach and the 16-byte lanes of x86_64 never read past it.
//
// Bulk: the vectors of constants for one group of lcm(P, N) samples (three vectors for C3,
// one for AC4, N lanes each) are built once per row from a local copy of the period, starting
// at the phase the head left; a group is a whole number of periods, so the same vectors serve
// every group. Tail and short rows go through the scalar rule with the running phase, so the
// results never depend on the length, the alignment or where the bulk starts.
#ifndef KVRI_ARITH_CHANNEL_CONST_ROWS_H
#define KVRI_ARITH_CHANNEL_CONST_ROWS_H

#include <cstdint>

#include "common/pk.h"
#include "common/sfs.h"

namespace kvr {

// run_pattern: d[i] = Op::one(s[i], pattern[i mod P], k) for i < len. k is sfs::arg(sf, V)
// (1 for the halving variant). d may equal s (in place): every vector is loaded before its
// store and the row advances forward.
template <class Op, int P>
inline void run_pattern(const typename Op::E* s, const typename Op::E* pattern, typename Op::E* d, int len, int k) {
  using E = typename Op::E;
  constexpr int N = pk::lanes<E>;
  static_assert(N % 4 == 0, "a vector holds whole four-sample periods");
  constexpr int M = P == 3 ? 3 : 1;  // vectors per group of lcm(P, N) samples
  constexpr int G = M * N;
  E c[P];
  for (int j = 0; j < P; ++j) c[j] = sfs::get(pattern, j);
  int x = 0, ph = 0;  // ph = x mod P
  if (len >= G + N) {
    pk::Scope scope;
    const sfs::Pk p(Op::kV, k);
    for (const int h = sfs::head(d, len); x < h; ++x) {
      sfs::put(d, x, Op::one(sfs::get(s, x), c[ph], k));
      ph = ph + 1 == P ? 0 : ph + 1;
    }
    E rep[G];
    for (int j = 0, q = ph; j < G; ++j, q = q + 1 == P ? 0 : q + 1) rep[j] = c[q];
    // The group is spelled out so the constants stay in registers.
    if constexpr (M == 3) {
      const pk::V c0 = pk::loadu(rep), c1 = pk::loadu(rep + N), c2 = pk::loadu(rep + 2 * N);
      for (; x + G <= len; x += G) {
        const pk::V r0 = Op::many(pk::loadu(s + x), c0, p);
        const pk::V r1 = Op::many(pk::loadu(s + x + N), c1, p);
        const pk::V r2 = Op::many(pk::loadu(s + x + 2 * N), c2, p);
        pk::storeu(d + x, r0);
        pk::storeu(d + x + N, r1);
        pk::storeu(d + x + 2 * N, r2);
      }
    } else {
      const pk::V c0 = pk::loadu(rep);
      for (; x + 2 * G <= len; x += 2 * G) {
        const pk::V r0 = Op::many(pk::loadu(s + x), c0, p);
        const pk::V r1 = Op::many(pk::loadu(s + x + N), c0, p);
        pk::storeu(d + x, r0);
        pk::storeu(d + x + N, r1);
      }
      for (; x + G <= len; x += G) pk::storeu(d + x, Op::many(pk::loadu(s + x), c0, p));
    }
  }
  for (; x < len; ++x) {
    sfs::put(d, x, Op::one(sfs::get(s, x), c[ph], k));
    ph = ph + 1 == P ? 0 : ph + 1;
  }
}

// The variant's fixed kernel argument for the kernels that take none.
template <class Op> constexpr int fixed_arg() { return Op::kV == sfs::Variant::Half ? 1 : 0; }

}  // namespace kvr

// One definition per exported kernel shape: not in place (pSrc, pPattern, pDst, len) and in
// place (pPattern, pSrcDst, len), each without or with the scale argument (sf or n). Op names
// the element rule (its sample type E and variant kV); P is the pattern period.
#define KVR_PATTERN(name, Op, P)                                                                  \
  extern "C" void name(const Op::E* pSrc, const Op::E* pPattern, Op::E* pDst, int len) {          \
    kvr::run_pattern<Op, P>(pSrc, pPattern, pDst, len, kvr::fixed_arg<Op>());                    \
  }
#define KVR_PATTERN_K(name, Op, P)                                                                \
  extern "C" void name(const Op::E* pSrc, const Op::E* pPattern, Op::E* pDst, int len, int k) {   \
    kvr::run_pattern<Op, P>(pSrc, pPattern, pDst, len, k);                                       \
  }
#define KVR_PATTERN_I(name, Op, P)                                                                \
  extern "C" void name(const Op::E* pPattern, Op::E* pSrcDst, int len) {                          \
    kvr::run_pattern<Op, P>(pSrcDst, pPattern, pSrcDst, len, kvr::fixed_arg<Op>());              \
  }
#define KVR_PATTERN_I_K(name, Op, P)                                                              \
  extern "C" void name(const Op::E* pPattern, Op::E* pSrcDst, int len, int k) {                   \
    kvr::run_pattern<Op, P>(pSrcDst, pPattern, pSrcDst, len, k);                                 \
  }

#endif  // KVRI_ARITH_CHANNEL_CONST_ROWS_H
