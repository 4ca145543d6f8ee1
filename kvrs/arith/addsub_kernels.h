// kvrs/arith/addsub_kernels.h: the saturating add and subtract row kernels (8u, 16s, 16sc), called
// once over a vector by kvrsAdd*/kvrsSub* and once per row by the image arithmetic, and the
// element rules they are built from (`one` is also the tests' per-element oracle).
//
// Arguments: constant forms (pSrc, val, pDst, len), in place (val, pSrcDst, len); two-vector
// forms (pSrc1, pSrc2, pDst, len), in place (pSrc, pSrcDst, len); then sf for _PosSfs
// (2..top of the family's range) or n = -sf for _NegSfs (1..-low). The variant suffixes and
// their ranges are those of common/sfs.h. Kernels check nothing, need len >= 1 (0 writes
// nothing), write exactly len elements and leave the packed state empty.
// Operand order of subtraction: two vectors pSrc2 - pSrc1, in place pSrcDst - pSrc, constant
// element - val, reversed (CRev) val - element. An 8u difference below 0 is clamped to 0
// before scaling (it can only round to 0 or less).
// A 16sc constant is one 32-bit word, real part in the low half (one element's memory
// layout); word_of makes it from a Kvr16sc.
// ownsAddC_8u_Bound / _I_Bound take no constant: 0 stays 0, anything else becomes 255.
#ifndef KVRS_ARITH_ADDSUB_KERNELS_H
#define KVRS_ARITH_ADDSUB_KERNELS_H

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "kvr_types.h"
#include "common/pk.h"
#include "common/sfs.h"
#include "common/x87.h"

namespace kvr {

inline uint32_t word_of(Kvr16sc v) {
  uint32_t w;
  std::memcpy(&w, &v, 4);
  return w;
}
inline Kvr16sc elem_of(uint32_t w) {
  Kvr16sc v;
  std::memcpy(&v, &w, 4);
  return v;
}

// ---- addition -----------------------------------------------------------------------------
void ownsAddC_8u(const Kvr8u* pSrc, Kvr8u val, Kvr8u* pDst, int len);
void ownsAddC_8u_I(Kvr8u val, Kvr8u* pSrcDst, int len);
void ownsAddC_8u_1Sfs(const Kvr8u* pSrc, Kvr8u val, Kvr8u* pDst, int len);
void ownsAddC_8u_I_1Sfs(Kvr8u val, Kvr8u* pSrcDst, int len);
void ownsAddC_8u_PosSfs(const Kvr8u* pSrc, Kvr8u val, Kvr8u* pDst, int len, int sf);
void ownsAddC_8u_I_PosSfs(Kvr8u val, Kvr8u* pSrcDst, int len, int sf);
void ownsAddC_8u_NegSfs(const Kvr8u* pSrc, Kvr8u val, Kvr8u* pDst, int len, int n);
void ownsAddC_8u_I_NegSfs(Kvr8u val, Kvr8u* pSrcDst, int len, int n);
void ownsAddC_8u_Bound(const Kvr8u* pSrc, Kvr8u* pDst, int len);
void ownsAddC_8u_I_Bound(Kvr8u* pSrcDst, int len);
void ownsAdd_8u(const Kvr8u* pSrc1, const Kvr8u* pSrc2, Kvr8u* pDst, int len);
void ownsAdd_8u_I(const Kvr8u* pSrc, Kvr8u* pSrcDst, int len);
void ownsAdd_8u_1Sfs(const Kvr8u* pSrc1, const Kvr8u* pSrc2, Kvr8u* pDst, int len);
void ownsAdd_8u_I_1Sfs(const Kvr8u* pSrc, Kvr8u* pSrcDst, int len);
void ownsAdd_8u_PosSfs(const Kvr8u* pSrc1, const Kvr8u* pSrc2, Kvr8u* pDst, int len, int sf);
void ownsAdd_8u_I_PosSfs(const Kvr8u* pSrc, Kvr8u* pSrcDst, int len, int sf);
void ownsAdd_8u_NegSfs(const Kvr8u* pSrc1, const Kvr8u* pSrc2, Kvr8u* pDst, int len, int n);
void ownsAdd_8u_I_NegSfs(const Kvr8u* pSrc, Kvr8u* pSrcDst, int len, int n);
void ownsAdd_8u_Bound(const Kvr8u* pSrc1, const Kvr8u* pSrc2, Kvr8u* pDst, int len);
void ownsAdd_8u_I_Bound(const Kvr8u* pSrc, Kvr8u* pSrcDst, int len);
void ownsAdd_8u16u(const Kvr8u* pSrc1, const Kvr8u* pSrc2, Kvr16u* pDst, int len);
void ownsAddC_16s(const Kvr16s* pSrc, Kvr16s val, Kvr16s* pDst, int len);
void ownsAddC_16s_I(Kvr16s val, Kvr16s* pSrcDst, int len);
void ownsAddC_16s_1Sfs(const Kvr16s* pSrc, Kvr16s val, Kvr16s* pDst, int len);
void ownsAddC_16s_I_1Sfs(Kvr16s val, Kvr16s* pSrcDst, int len);
void ownsAddC_16s_PosSfs(const Kvr16s* pSrc, Kvr16s val, Kvr16s* pDst, int len, int sf);
void ownsAddC_16s_I_PosSfs(Kvr16s val, Kvr16s* pSrcDst, int len, int sf);
void ownsAddC_16s_NegSfs(const Kvr16s* pSrc, Kvr16s val, Kvr16s* pDst, int len, int n);
void ownsAddC_16s_I_NegSfs(Kvr16s val, Kvr16s* pSrcDst, int len, int n);
void ownsAddC_16s_Bound(const Kvr16s* pSrc, Kvr16s val, Kvr16s* pDst, int len);
void ownsAddC_16s_I_Bound(Kvr16s val, Kvr16s* pSrcDst, int len);
void ownsAdd_16s(const Kvr16s* pSrc1, const Kvr16s* pSrc2, Kvr16s* pDst, int len);
void ownsAdd_16s_I(const Kvr16s* pSrc, Kvr16s* pSrcDst, int len);
void ownsAdd_16s_1Sfs(const Kvr16s* pSrc1, const Kvr16s* pSrc2, Kvr16s* pDst, int len);
void ownsAdd_16s_I_1Sfs(const Kvr16s* pSrc, Kvr16s* pSrcDst, int len);
void ownsAdd_16s_PosSfs(const Kvr16s* pSrc1, const Kvr16s* pSrc2, Kvr16s* pDst, int len, int sf);
void ownsAdd_16s_I_PosSfs(const Kvr16s* pSrc, Kvr16s* pSrcDst, int len, int sf);
void ownsAdd_16s_NegSfs(const Kvr16s* pSrc1, const Kvr16s* pSrc2, Kvr16s* pDst, int len, int n);
void ownsAdd_16s_I_NegSfs(const Kvr16s* pSrc, Kvr16s* pSrcDst, int len, int n);
void ownsAdd_16s_Bound(const Kvr16s* pSrc1, const Kvr16s* pSrc2, Kvr16s* pDst, int len);
void ownsAdd_16s_I_Bound(const Kvr16s* pSrc, Kvr16s* pSrcDst, int len);
void ownsAddC_16sc(const Kvr16sc* pSrc, uint32_t val, Kvr16sc* pDst, int len);
void ownsAddC_16sc_I(uint32_t val, Kvr16sc* pSrcDst, int len);
void ownsAddC_16sc_1Sfs(const Kvr16sc* pSrc, uint32_t val, Kvr16sc* pDst, int len);
void ownsAddC_16sc_I_1Sfs(uint32_t val, Kvr16sc* pSrcDst, int len);
void ownsAddC_16sc_PosSfs(const Kvr16sc* pSrc, uint32_t val, Kvr16sc* pDst, int len, int sf);
void ownsAddC_16sc_I_PosSfs(uint32_t val, Kvr16sc* pSrcDst, int len, int sf);
void ownsAddC_16sc_NegSfs(const Kvr16sc* pSrc, uint32_t val, Kvr16sc* pDst, int len, int n);
void ownsAddC_16sc_I_NegSfs(uint32_t val, Kvr16sc* pSrcDst, int len, int n);
void ownsAddC_16sc_Bound(const Kvr16sc* pSrc, uint32_t val, Kvr16sc* pDst, int len);
void ownsAddC_16sc_I_Bound(uint32_t val, Kvr16sc* pSrcDst, int len);

// ---- subtraction --------------------------------------------------------------------------
void ownsSubC_8u(const Kvr8u* pSrc, Kvr8u val, Kvr8u* pDst, int len);
void ownsSubC_8u_I(Kvr8u val, Kvr8u* pSrcDst, int len);
void ownsSubC_8u_1Sfs(const Kvr8u* pSrc, Kvr8u val, Kvr8u* pDst, int len);
void ownsSubC_8u_I_1Sfs(Kvr8u val, Kvr8u* pSrcDst, int len);
void ownsSubC_8u_PosSfs(const Kvr8u* pSrc, Kvr8u val, Kvr8u* pDst, int len, int sf);
void ownsSubC_8u_I_PosSfs(Kvr8u val, Kvr8u* pSrcDst, int len, int sf);
void ownsSubC_8u_NegSfs(const Kvr8u* pSrc, Kvr8u val, Kvr8u* pDst, int len, int n);
void ownsSubC_8u_I_NegSfs(Kvr8u val, Kvr8u* pSrcDst, int len, int n);
void ownsSubC_8u_Bound(const Kvr8u* pSrc, Kvr8u val, Kvr8u* pDst, int len);
void ownsSubC_8u_I_Bound(Kvr8u val, Kvr8u* pSrcDst, int len);
void ownsSub_8u(const Kvr8u* pSrc1, const Kvr8u* pSrc2, Kvr8u* pDst, int len);
void ownsSub_8u_I(const Kvr8u* pSrc, Kvr8u* pSrcDst, int len);
void ownsSub_8u_1Sfs(const Kvr8u* pSrc1, const Kvr8u* pSrc2, Kvr8u* pDst, int len);
void ownsSub_8u_I_1Sfs(const Kvr8u* pSrc, Kvr8u* pSrcDst, int len);
void ownsSub_8u_PosSfs(const Kvr8u* pSrc1, const Kvr8u* pSrc2, Kvr8u* pDst, int len, int sf);
void ownsSub_8u_I_PosSfs(const Kvr8u* pSrc, Kvr8u* pSrcDst, int len, int sf);
void ownsSub_8u_NegSfs(const Kvr8u* pSrc1, const Kvr8u* pSrc2, Kvr8u* pDst, int len, int n);
void ownsSub_8u_I_NegSfs(const Kvr8u* pSrc, Kvr8u* pSrcDst, int len, int n);
void ownsSub_8u_Bound(const Kvr8u* pSrc1, const Kvr8u* pSrc2, Kvr8u* pDst, int len);
void ownsSub_8u_I_Bound(const Kvr8u* pSrc, Kvr8u* pSrcDst, int len);
void ownsSubC_16s(const Kvr16s* pSrc, Kvr16s val, Kvr16s* pDst, int len);
void ownsSubC_16s_I(Kvr16s val, Kvr16s* pSrcDst, int len);
void ownsSubC_16s_1Sfs(const Kvr16s* pSrc, Kvr16s val, Kvr16s* pDst, int len);
void ownsSubC_16s_I_1Sfs(Kvr16s val, Kvr16s* pSrcDst, int len);
void ownsSubC_16s_PosSfs(const Kvr16s* pSrc, Kvr16s val, Kvr16s* pDst, int len, int sf);
void ownsSubC_16s_I_PosSfs(Kvr16s val, Kvr16s* pSrcDst, int len, int sf);
void ownsSubC_16s_NegSfs(const Kvr16s* pSrc, Kvr16s val, Kvr16s* pDst, int len, int n);
void ownsSubC_16s_I_NegSfs(Kvr16s val, Kvr16s* pSrcDst, int len, int n);
void ownsSubC_16s_Bound(const Kvr16s* pSrc, Kvr16s val, Kvr16s* pDst, int len);
void ownsSubC_16s_I_Bound(Kvr16s val, Kvr16s* pSrcDst, int len);
void ownsSubCRev_16s_I(Kvr16s val, Kvr16s* pSrcDst, int len);
void ownsSubCRev_16s_I_1Sfs(Kvr16s val, Kvr16s* pSrcDst, int len);
void ownsSubCRev_16s_I_PosSfs(Kvr16s val, Kvr16s* pSrcDst, int len, int sf);
void ownsSubCRev_16s_I_NegSfs(Kvr16s val, Kvr16s* pSrcDst, int len, int n);
void ownsSubCRev_16s_I_Bound(Kvr16s val, Kvr16s* pSrcDst, int len);
void ownsSub_16s(const Kvr16s* pSrc1, const Kvr16s* pSrc2, Kvr16s* pDst, int len);
void ownsSub_16s_I(const Kvr16s* pSrc, Kvr16s* pSrcDst, int len);
void ownsSub_16s_1Sfs(const Kvr16s* pSrc1, const Kvr16s* pSrc2, Kvr16s* pDst, int len);
void ownsSub_16s_I_1Sfs(const Kvr16s* pSrc, Kvr16s* pSrcDst, int len);
void ownsSub_16s_PosSfs(const Kvr16s* pSrc1, const Kvr16s* pSrc2, Kvr16s* pDst, int len, int sf);
void ownsSub_16s_I_PosSfs(const Kvr16s* pSrc, Kvr16s* pSrcDst, int len, int sf);
void ownsSub_16s_NegSfs(const Kvr16s* pSrc1, const Kvr16s* pSrc2, Kvr16s* pDst, int len, int n);
void ownsSub_16s_I_NegSfs(const Kvr16s* pSrc, Kvr16s* pSrcDst, int len, int n);
void ownsSub_16s_Bound(const Kvr16s* pSrc1, const Kvr16s* pSrc2, Kvr16s* pDst, int len);
void ownsSub_16s_I_Bound(const Kvr16s* pSrc, Kvr16s* pSrcDst, int len);
void ownsSubC_16sc_I(uint32_t val, Kvr16sc* pSrcDst, int len);
void ownsSubC_16sc_I_1Sfs(uint32_t val, Kvr16sc* pSrcDst, int len);
void ownsSubC_16sc_I_PosSfs(uint32_t val, Kvr16sc* pSrcDst, int len, int sf);
void ownsSubC_16sc_I_NegSfs(uint32_t val, Kvr16sc* pSrcDst, int len, int n);
void ownsSubC_16sc_I_Bound(uint32_t val, Kvr16sc* pSrcDst, int len);
void ownsSubCRev_16sc_I(uint32_t val, Kvr16sc* pSrcDst, int len);
void ownsSubCRev_16sc_I_1Sfs(uint32_t val, Kvr16sc* pSrcDst, int len);
void ownsSubCRev_16sc_I_PosSfs(uint32_t val, Kvr16sc* pSrcDst, int len, int sf);
void ownsSubCRev_16sc_I_NegSfs(uint32_t val, Kvr16sc* pSrcDst, int len, int n);
void ownsSubCRev_16sc_I_Bound(uint32_t val, Kvr16sc* pSrcDst, int len);

// ---- element rules -------------------------------------------------------------------------
// Arith<E, K, V>: a (op) b for one element (`one`, 32-bit exact result then the variant's
// rule) and for one packed vector (`many`, the same rule in wide lanes). K is Add or Sub
// (a - b); k is sfs::arg(sf, V).
enum class Kind { Add, Sub };

template <class E, Kind K, sfs::Variant V> struct Arith;

template <Kind K, sfs::Variant V> struct Arith<Kvr8u, K, V> {
  using E = Kvr8u;
  static constexpr sfs::Variant kV = V;
  static E one(E a, E b, int k) {
    const int d = K == Kind::Add ? int(a) + int(b) : int(a) - int(b);
    return sfs::apply<Kvr8u, V>(d < 0 ? 0 : d, k);
  }
  static pk::V many(pk::V a, pk::V b, const sfs::Pk& p) {
    // The saturated byte difference is max(a - b, 0), the clamp every 8u difference gets.
    if constexpr (V == sfs::Variant::Plain) return K == Kind::Add ? pk::adds_u8(a, b) : pk::subs_u8(a, b);
    else if constexpr (V == sfs::Variant::Bound)
      return sfs::bound_u8(K == Kind::Add ? pk::adds_u8(a, b) : pk::subs_u8(a, b));
    else if constexpr (V == sfs::Variant::Half)
      return K == Kind::Add ? sfs::half_u8(a, b) : sfs::half_u8(pk::subs_u8(a, b), pk::zero());
    else if constexpr (K == Kind::Add)
      return sfs::finish_u8<V>(pk::add16(sfs::widen_lo_u8(a), sfs::widen_lo_u8(b)),
                               pk::add16(sfs::widen_hi_u8(a), sfs::widen_hi_u8(b)), p);
    else {
      const pk::V d = pk::subs_u8(a, b);
      return sfs::finish_u8<V>(sfs::widen_lo_u8(d), sfs::widen_hi_u8(d), p);
    }
  }
};

template <Kind K, sfs::Variant V> struct Arith<Kvr16s, K, V> {
  using E = Kvr16s;
  static constexpr sfs::Variant kV = V;
  static E one(E a, E b, int k) {
    return sfs::apply<Kvr16s, V>(K == Kind::Add ? int(a) + int(b) : int(a) - int(b), k);
  }
  static pk::V many(pk::V a, pk::V b, const sfs::Pk& p) {
    // Saturating 16-bit arithmetic keeps the sign and the zeroness of the exact result, which
    // is all the bound needs.
    if constexpr (V == sfs::Variant::Plain) return K == Kind::Add ? pk::adds_s16(a, b) : pk::subs_s16(a, b);
    else if constexpr (V == sfs::Variant::Bound)
      return sfs::bound_s16(K == Kind::Add ? pk::adds_s16(a, b) : pk::subs_s16(a, b));
    else if constexpr (K == Kind::Add)
      return sfs::finish_s16<V>(sfs::sum_lo_s16(a, b), sfs::sum_hi_s16(a, b), p);
    else
      return sfs::finish_s16<V>(sfs::dif_lo_s16(a, b), sfs::dif_hi_s16(a, b), p);
  }
};

// 16sc: parts are independent 16s elements; a broadcast constant word lines its real and
// imaginary parts up with the interleaved parts of every element.
template <Kind K, sfs::Variant V> struct Arith<Kvr16sc, K, V> {
  using E = Kvr16sc;
  using Part = Arith<Kvr16s, K, V>;
  static constexpr sfs::Variant kV = V;
  static E one(E a, E b, int k) { return E{Part::one(a.re, b.re, k), Part::one(a.im, b.im, k)}; }
  static pk::V many(pk::V a, pk::V b, const sfs::Pk& p) { return Part::many(a, b, p); }
};

// ---- floating loops --------------------------------------------------------------------------
// Each result is formed on the x87 unit and rounded once, by the store, under the caller's
// precision and rounding control (GCC would otherwise move the arithmetic to SSE on x86_64).
// K Sub computes first - second. A complex constant is (re, im) applied to the parts in turn.
template <class T, Kind K> inline x87::ext x87_op(x87::ext a, x87::ext b) {
  return K == Kind::Add ? x87::add(a, b) : x87::sub(a, b);
}
// a + *p and a - *p with the element read straight from memory (the x87 load is exact).
template <class T> inline x87::ext add_mem(x87::ext a, const T* p) { return x87::add_m(a, p); }
template <class T> inline x87::ext sub_mem(x87::ext a, const T* p) { return x87::sub_m(a, p); }
// The counts are native-width (ptrdiff_t): a 64-bit count costs the i386 loops an add/adc pair
// per element.
template <class T, Kind K> inline void x87_vv(const T* a, const T* b, T* d, ptrdiff_t n) {
  for (ptrdiff_t i = 0; i < n; ++i) {
    const x87::ext x = x87::ld(a + i);
    x87::stp(d + i, K == Kind::Add ? add_mem(x, b + i) : sub_mem(x, b + i));
  }
}
// The constant is loaded in each step and the element is the memory operand (element - c as a
// reversed subtraction).
template <class T, Kind K> inline void x87_vc(const T* a, T c, T* d, ptrdiff_t n) {
  for (ptrdiff_t i = 0; i < n; ++i) {
    const x87::ext x = x87::ld(&c);
    x87::stp(d + i, K == Kind::Add ? add_mem(x, a + i) : x87::subr_m(x, a + i));
  }
}
template <class T, Kind K> inline void x87_cv(T c, const T* a, T* d, ptrdiff_t n) {
  for (ptrdiff_t i = 0; i < n; ++i) x87::stp(d + i, sub_mem(x87::ld(&c), a + i));
}
// Complex elements walk by pointer, two parts a step.
template <class T, Kind K, bool Rev> inline void x87_c2(const T* a, T re, T im, T* d, ptrdiff_t n) {
  const x87::ext yr = x87::ld(&re), yi = x87::ld(&im);
  for (const T* end = a + 2 * n; a != end; a += 2, d += 2) {
    const x87::ext r = x87::ld(a), m = x87::ld(a + 1);
    x87::st(d, Rev ? x87_op<T, K>(yr, r) : x87_op<T, K>(r, yr));
    x87::st(d + 1, Rev ? x87_op<T, K>(yi, m) : x87_op<T, K>(m, yi));
  }
}

}  // namespace kvr

#endif  // KVRS_ARITH_ADDSUB_KERNELS_H
