// common/rows_32f.cpp: the single-precision rows of one operation, on the x87 unit or, on
// x86_64, on SSE2 lanes that give the same bits.
#include "common/rows_32f.h"

#include "common/sse.h"
#include "common/x87.h"

namespace kvr {
namespace {

// ---- x87 rows ----------------------------------------------------------------------------------
template <F32 K> void x87_vv(const Kvr32f* f, const Kvr32f* s, Kvr32f* d, int n) {
  for (int i = 0; i < n; ++i) x87_one<K>(f + i, s + i, d + i);
}
template <F32 K> void x87_cv(Kvr32f c, const Kvr32f* s, Kvr32f* d, int n) {
  for (int i = 0; i < n; ++i) x87_one<K>(&c, s + i, d + i);
}
template <F32 K> void x87_vc(const Kvr32f* f, Kvr32f c, Kvr32f* d, int n) {
  for (int i = 0; i < n; ++i) x87_one<K>(f + i, &c, d + i);
}

#if KVR_SSE2
// ---- SSE2 rows (run inside an sse::Scope) --------------------------------------------------------
template <F32 K> inline __m128 lanes(__m128 f, __m128 s) {
  if constexpr (K == F32::Add) return _mm_add_ps(f, s);
  else if constexpr (K == F32::Sub) return _mm_sub_ps(f, s);
  else if constexpr (K == F32::SubR) return _mm_sub_ps(s, f);
  else return _mm_mul_ps(f, s);
}
// Sums and differences of singles that are tiny are exact, so only products fall back there.
template <F32 K> constexpr bool kTinyInexact = K == F32::Mul;

template <F32 K, bool Narrow, class A, class B>
__attribute__((noinline)) void sse_row(A f, B s, Kvr32f* d, int n) {
  sse::binary<Narrow && kTinyInexact<K>>(
      f, s, d, n, [](__m128 a, __m128 b) { return lanes<K>(a, b); },
      [&](int x, Kvr32f* out) { x87_one<K>(f.at(x), s.at(x), out); });
}
#endif

// ---- the choice ------------------------------------------------------------------------------------
// Each element is one IEEE operation on two singles, rounded to single by the x87 store. Under
// a caller precision of 53 or 64 bits the unit rounds first to that precision (products are
// even exact there); with at least 2 * 24 + 2 bits that double rounding is innocuous, for tiny
// results too, so the stored value is the correctly rounded single that SSE2 computes under the
// same rounding control (mapped into MXCSR by sse::Scope). Under 24 bits the unit's first
// rounding is the final one except for tiny results, where the store rounds again: tiny sums
// and differences are exact, tiny products fall back lane by lane. Lanes where both operands
// are NaN fall back (the units keep different ones); one NaN, the default NaN of an invalid
// operation, infinities, overflow and signed zeros agree. Unmasked exceptions and the reserved
// precision keep the whole call on the x87 unit (sse::path_for).
template <F32 K, class A, class B, class X87>
inline void choose(const Kvr32f* f, const Kvr32f* s, Kvr32f* d, int n, X87 x87row) {
  const unsigned cw = x87::cw();
  const sse::Path p = sse::path_for(cw);
  if (p == sse::Path::X87 || n < 4) return x87row();
#if KVR_SSE2
  sse::Scope scope(cw);
  const A a{f};
  const B b{s};
  if (p == sse::Path::Narrow) sse_row<K, true>(a, b, d, n);
  else sse_row<K, false>(a, b, d, n);
#else
  (void)f, (void)s, (void)d;
#endif
}

#if KVR_SSE2
using VecOp = sse::Mem;
using ConstOp = sse::Bcast;
#else
struct VecOp {};
using ConstOp = VecOp;
#endif

}  // namespace

template <F32 K> void ownsRow_32f_vv(const Kvr32f* f, const Kvr32f* s, Kvr32f* d, int n) {
  choose<K, VecOp, VecOp>(f, s, d, n, [&] { x87_vv<K>(f, s, d, n); });
}
template <F32 K> void ownsRow_32f_cv(Kvr32f c, const Kvr32f* s, Kvr32f* d, int n) {
  choose<K, ConstOp, VecOp>(&c, s, d, n, [&] { x87_cv<K>(c, s, d, n); });
}
template <F32 K> void ownsRow_32f_vc(const Kvr32f* f, Kvr32f c, Kvr32f* d, int n) {
  choose<K, VecOp, ConstOp>(f, &c, d, n, [&] { x87_vc<K>(f, c, d, n); });
}
template <F32 K> void ownsRowX87_32f_vv(const Kvr32f* f, const Kvr32f* s, Kvr32f* d, int n) { x87_vv<K>(f, s, d, n); }
template <F32 K> void ownsRowX87_32f_cv(Kvr32f c, const Kvr32f* s, Kvr32f* d, int n) { x87_cv<K>(c, s, d, n); }
template <F32 K> void ownsRowX87_32f_vc(const Kvr32f* f, Kvr32f c, Kvr32f* d, int n) { x87_vc<K>(f, c, d, n); }

#define KVR_ROWS_32F(K)                                                                       \
  template void ownsRow_32f_vv<K>(const Kvr32f*, const Kvr32f*, Kvr32f*, int);                \
  template void ownsRow_32f_cv<K>(Kvr32f, const Kvr32f*, Kvr32f*, int);                       \
  template void ownsRow_32f_vc<K>(const Kvr32f*, Kvr32f, Kvr32f*, int);                       \
  template void ownsRowX87_32f_vv<K>(const Kvr32f*, const Kvr32f*, Kvr32f*, int);             \
  template void ownsRowX87_32f_cv<K>(Kvr32f, const Kvr32f*, Kvr32f*, int);                    \
  template void ownsRowX87_32f_vc<K>(const Kvr32f*, Kvr32f, Kvr32f*, int);
KVR_ROWS_32F(F32::Add)
KVR_ROWS_32F(F32::Sub)
KVR_ROWS_32F(F32::SubR)
KVR_ROWS_32F(F32::Mul)
#undef KVR_ROWS_32F

}  // namespace kvr
