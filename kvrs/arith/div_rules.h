// kvrs/arith/div_rules.h: what the division kernels of every element type share (Div.cpp,
// Div_8u.cpp, Div_16s.cpp, Div_16u.cpp, Div_16sc.cpp, Div_32fc.cpp): the x87 helpers, the
// saturating integer stores, the special floating results, the split rule between an element
// and a group kernel with its parameters per dispatcher, and the x87 element and group kernels
// of the 16s and 8u quotients.
//
// All arithmetic runs on the x87 unit through x87.h at the caller's precision. The integer
// forms run under round-to-nearest, set for the call by NearestScope, so every conversion to
// an integer (a store under the live rounding control) rounds half to even. Each dispatcher
// splits a vector between an element kernel and a group kernel that spends one division on a
// group of divisors; the two round differently by an ulp at most, so the split rule is part of
// the results and is kept exactly.
#ifndef KVRS_ARITH_DIV_RULES_H
#define KVRS_ARITH_DIV_RULES_H

#include <cfloat>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <type_traits>

#include "kvrs_core.h"
#include "common/x87.h"

namespace kvr::divide {

using x87::ext;

// ---- x87 helpers ------------------------------------------------------------------------------
inline ext ldi(int32_t v) { return x87::from(v); }
inline ext ldi64(int64_t v) { return x87::from(v); }
inline ext mul(ext a, ext b) { return x87::mul(a, b); }
inline ext add(ext a, ext b) { return x87::add(a, b); }
inline ext sub(ext a, ext b) { return x87::sub(a, b); }
inline ext div(ext a, ext b) { return x87::div(a, b); }

// A scale factor beyond +-kSfClamp changes no integer quotient of these types (every non-zero
// quotient lies within 2^-31 .. 2^16, so at 2^-80 it rounds to 0 and at 2^80 it saturates),
// and clamping keeps 2^-sf finite and non-zero, so a zero dividend never meets 0 * inf.
constexpr int kSfClamp = 80;
inline int clamp_sf(int sf) { return sf > kSfClamp ? kSfClamp : (sf < -kSfClamp ? -kSfClamp : sf); }
// pow2: 2^k exactly (fscale of 1).
inline ext pow2(int k) { return x87::scale(ldi(1), ldi(k)); }

// zero_or_nan: the floating divisor test (compares equal to 0, or is NaN).
inline bool zero_or_nan(ext v) { return !(v != 0) || v != v; }
// unusable: a group product that cannot serve as a common denominator: zero, NaN, or
// infinite (an infinite divisor or an overflow would turn the group's other quotients into
// NaN or 0, so such groups go to the element kernel).
inline bool unusable(ext p) { return zero_or_nan(p) || p > LDBL_MAX || p < -LDBL_MAX; }

// Saturating integer stores: clamp at working precision, then round under the live control
// (round-to-nearest in every integer kernel). Clamping first keeps fist out of its invalid range.
// The bounds are exact long double constants; comparing with them is plain compiler code
// (a compare depends on no rounding mode).
constexpr ext kMax16s = 32767, kMin16s = -32768, kMax8u = 255, kMax16u = 65535, kZero = 0;
inline Kvr16s st16s(ext q) {
  if (q >= kMax16s) return 32767;
  if (q <= kMin16s) return -32768;
  return Kvr16s(x87::i32(q));
}
inline Kvr8u st8u(ext q) {
  if (q >= kMax8u) return 255;
  if (q <= kZero) return 0;
  return Kvr8u(x87::i32(q));
}
inline Kvr16u st16u(ext q) {
  if (q >= kMax16u) return 65535;
  if (q <= kZero) return 0;
  return Kvr16u(x87::i32(q));
}
template <class T> inline T st_int(ext q);
template <> inline Kvr16s st_int<Kvr16s>(ext q) { return st16s(q); }
template <> inline Kvr8u st_int<Kvr8u>(ext q) { return st8u(q); }

template <class T> inline ext ld_int(const T& v) { return ldi(int32_t(v)); }
// 16s elements load straight from memory (fild of a 16-bit word).
template <> inline ext ld_int<Kvr16s>(const Kvr16s& v) { return x87::ld(&v); }

// Special results of the floating kernels, from the exported constants.
template <class F> struct Special;
template <> struct Special<Kvr32f> {
  static Kvr32f nan() { return kvrConstantOfNAN_32f; }
  static Kvr32f inf() { return kvrConstantOfINF_32f; }
  static Kvr32f ninf() { return kvrConstantOfINF_NEG_32f; }
};
template <> struct Special<Kvr64f> {
  static Kvr64f nan() { return kvrConstantOfNAN_64f; }
  static Kvr64f inf() { return kvrConstantOfINF_64f; }
  static Kvr64f ninf() { return kvrConstantOfINF_NEG_64f; }
};
// over_zero: what a numerator n becomes over a zero (or NaN) divisor: NaN for 0 or NaN, else
// an infinity of n's sign; the divisor's own sign does not enter.
template <class F> inline F over_zero(ext n) {
  if (zero_or_nan(n)) return Special<F>::nan();
  return n > 0 ? Special<F>::inf() : Special<F>::ninf();
}

// store: a special result written by bytes, since rows may start at any address.
template <class F> inline void store(F* p, F v) { std::memcpy(p, &v, sizeof v); }

// ---- the split rule ---------------------------------------------------------------------------
// Which kernel does which elements, by length and the 32-byte offsets of every vector:
//   len < 32: the element kernel alone;
//   all offsets 0 (or `anyOffset`): the group kernel from the start over whole groups;
//   all offsets equal, non-zero and a multiple of `align`: an element head up to the 32-byte
//     boundary, the group kernel over whole groups, the element kernel for the rest;
//   otherwise the group kernel from the start if `bulkGroup`, else the element kernel alone.
struct Split {
  int G;           // elements per 32 bytes
  int esize;       // element size in bytes
  int align;       // offset granularity that allows the head split (0: never)
  bool bulkGroup;  // unequal offsets: group kernel from the start
  bool anyOffset;  // group kernel from the start whatever the offsets
};
template <class Elem, class Group>
inline int split(const Split& s, int len, std::initializer_list<const void*> ptrs, Elem elem, Group group) {
  if (len < 32) return elem(0, len);
  bool allZero = true, allEqual = true;
  const unsigned off0 = unsigned(reinterpret_cast<uintptr_t>(*ptrs.begin()) % 32);
  for (const void* p : ptrs) {
    const unsigned o = unsigned(reinterpret_cast<uintptr_t>(p) % 32);
    allZero = allZero && o == 0;
    allEqual = allEqual && o == off0;
  }
  int head = -1;
  if (s.anyOffset || allZero) head = 0;
  else if (allEqual && s.align != 0 && off0 % unsigned(s.align) == 0) head = int((32 - off0) / unsigned(s.esize));
  else if (s.bulkGroup) head = 0;
  if (head < 0) return elem(0, len);
  const int g = (len - head) / s.G * s.G;
  int r = 0;
  if (head > 0) r |= elem(0, head);
  if (g > 0) r |= group(head, g);
  if (head + g < len) r |= elem(head + g, len - head - g);
  return r ? int(kvrStatusDividedByZero) : 0;
}

// Group<E, n>: n elements of a group copied out of the vector before anything is stored, so
// the destination may be either source. The x87 operands are then reloaded from the copy as
// they are needed, which keeps the register stack from spilling 80-bit temporaries (their
// store-to-load round trips cost more than the arithmetic).
template <class E, int n> struct Group {
  E v[n];
  explicit Group(const E* p) { std::memcpy(v, p, sizeof v); }
  const E& operator[](int i) const { return v[i]; }
};

// Integer elements are read and written through memcpy: 16-bit rows may start at odd
// addresses (they then take the element kernel), and complex 16sc rows at any even one.
template <class E> inline E get(const E* p, int i) {
  E v;
  std::memcpy(&v, p + i, sizeof(E));
  return v;
}
template <class E> inline void put(E* p, int i, E v) { std::memcpy(p + i, &v, sizeof(E)); }

// ---- 16s and 8u division ----------------------------------------------------------------------
// Element kernel: one rounding to working precision, then saturate and round to an integer.
// sf > 0 scales the divisor, sf < 0 the quotient (16s) or the dividend (8u), by powers of two.
template <class T> int idiv_elem(const T* pSrc1, const T* pSrc2, T* pDst, int len, int sf) {
  constexpr bool k8u = sizeof(T) == 1;
  sf = clamp_sf(sf);
  const ext up = pow2(sf > 0 ? sf : 0), dn = pow2(sf < 0 ? -sf : 0);
  int z = 0;
  for (int i = 0; i < len; ++i) {
    const T d = get(pSrc1, i), x = get(pSrc2, i);
    if (d == 0) {
      z = 1;
      put(pDst, i, x == 0 ? T(0) : (x > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min()));
      continue;
    }
    ext q;
    if (sf >= 0) q = div(ld_int(x), mul(ld_int(d), up));
    else if (k8u) q = div(mul(ld_int(x), dn), ld_int(d));
    else q = mul(div(ld_int(x), ld_int(d)), dn);
    put(pDst, i, st_int<T>(q));
  }
  return z ? int(kvrStatusDividedByZero) : 0;
}
// Group kernel: one division per four divisors; 2^sf folds into the product (sf > 0) or the
// reciprocal (sf < 0). A group with a zero divisor, or (16s) sf <= -15, goes to the element
// kernel, whose bounds and saturation then apply.
// The constants of the group kernel at one scale factor, and its body for one group of four.
struct IdivK {
  int sf;
  ext up, num;
  explicit IdivK(int s) : sf(s) {
    const int c = clamp_sf(s);
    up = pow2(c > 0 ? c : 0);
    num = pow2(c < 0 ? -c : 0);
  }
};
// `lanes` selects the elements written (all of them, but where the element kernel does the
// group); each is computed alone, so a subset costs less.
template <class T> inline int idiv_group4(const T* pSrc1, const T* pSrc2, T* o, const IdivK& k, unsigned lanes = 0xF) {
  constexpr bool k16s = sizeof(T) == 2;
  const Group<T, 4> d(pSrc1), x(pSrc2);
  const ext p01 = mul(ld_int(d[0]), ld_int(d[1])), p23 = mul(ld_int(d[2]), ld_int(d[3]));
  const ext P = mul(mul(p01, p23), k.up);
  if ((k16s && k.sf <= -15) || !(P != 0)) return idiv_elem(pSrc1, pSrc2, o, 4, k.sf);
  const ext R = div(k.num, P);
  const ext q01 = mul(p23, R), q23 = mul(p01, R);
  if (lanes & 1) put(o, 0, st_int<T>(mul(mul(ld_int(x[0]), q01), ld_int(d[1]))));
  if (lanes & 2) put(o, 1, st_int<T>(mul(mul(ld_int(x[1]), q01), ld_int(d[0]))));
  if (lanes & 4) put(o, 2, st_int<T>(mul(mul(ld_int(x[2]), q23), ld_int(d[3]))));
  if (lanes & 8) put(o, 3, st_int<T>(mul(mul(ld_int(x[3]), q23), ld_int(d[2]))));
  return 0;
}
template <class T> int idiv_group(const T* pSrc1, const T* pSrc2, T* pDst, int len, int sf) {
  const IdivK k(sf);
  int z = 0;
  for (int i = 0; i + 4 <= len; i += 4) z |= idiv_group4(pSrc1 + i, pSrc2 + i, pDst + i, k);
  return z;
}
// Element kernel of division by a constant: one reciprocal, scaled by 2^-sf, per call.
template <class T> int idivc_elem(T val, const T* pSrc, T* pDst, int len, int sf) {
  sf = clamp_sf(sf);
  ext k = div(ldi(1), ld_int(val));
  if (sf > 0) k = mul(k, div(ldi(1), pow2(sf)));
  else if (sf < 0) k = mul(k, pow2(-sf));
  for (int i = 0; i < len; ++i) put(pDst, i, st_int<T>(mul(ld_int(get(pSrc, i)), k)));
  return 0;
}

// Split parameters per dispatcher: G, element size, head-split alignment, bulk when the
// offsets differ, group whatever the offsets.
constexpr Split kSplit32f{8, 4, 0, true, true};
constexpr Split kSplit64f{4, 8, 8, true, false};
constexpr Split kSplit16s{16, 2, 2, false, false};
constexpr Split kSplit8u{32, 1, 1, false, false};
constexpr Split kSplit32fc{4, 8, 8, true, false};
constexpr Split kSplit64fc{2, 16, 16, true, false};
constexpr Split kSplit16sc{8, 4, 4, true, false};
constexpr Split kSplit16u{16, 2, 2, false, false};

// dispatch2 / dispatchc: the split for a two-vector or a constant kernel pair.
template <class T, class E, class G>
inline int dispatch2(const Split& s, const T* a, const T* b, T* d, int len, E elem, G group) {
  return split(s, len, {a, b, d},
               [&](int o, int n) { return elem(a + o, b + o, d + o, n); },
               [&](int o, int n) { return group(a + o, b + o, d + o, n); });
}
template <class T, class U, class E, class G>
inline int dispatchc(const Split& s, const T* a, U* d, int len, E elem, G group) {
  return split(s, len, {a, d}, [&](int o, int n) { return elem(a + o, d + o, n); },
               [&](int o, int n) { return group(a + o, d + o, n); });
}

}  // namespace kvr::divide

#endif  // KVRS_ARITH_DIV_RULES_H
