// kvrs/arith/Div.cpp: kvrsDiv_*, kvrsDivC_*, kvrsDivCRev_16u and the division kernels behind them.
//
// All arithmetic runs on the x87 unit through x87.h at the caller's precision. The integer
// forms run under round-to-nearest, set for the call by NearestScope, so every conversion to
// an integer (a store under the live rounding control) rounds half to even. Each dispatcher
// splits a vector between an element kernel and a group kernel that spends one division on a
// group of divisors; the two round differently by an ulp at most, so the split rule is part of
// the results and is kept exactly. On x86_64 the 8u, 16s and 32f two-vector dispatchers run
// SSE2 rows that give the x87 kernels' bits (the argument is written beside them); the x87
// dispatchers stay beside them as the reference, and are what the x86 flavour runs.
#include <cfloat>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <type_traits>

#include "kvrs_core.h"
#include "kvrs_muldiv.h"
#include "common/check.h"
#include "kvrs/exchange/kernels.h"
#include "kvrs/arith/muldiv_kernels.h"
#include "common/sse.h"
#include "common/x87.h"

namespace kvr {
namespace {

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

// ---- real floating division -------------------------------------------------------------------
template <class F> inline int fdiv_one(const F* d, const F* x, F* out) {
  const ext dv = x87::ld(d), xv = x87::ld(x);
  if (zero_or_nan(dv)) {
    store(out, over_zero<F>(xv));
    return 1;
  }
  x87::st(out, div(xv, dv));
  return 0;
}
template <class F> int fdiv_elem(const F* pSrc1, const F* pSrc2, F* pDst, int len) {
  int z = 0;
  for (int i = 0; i < len; ++i) z |= fdiv_one(pSrc1 + i, pSrc2 + i, pDst + i);
  return z ? int(kvrStatusDividedByZero) : 0;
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

// Group of four: one division for the product P of the four divisors; each quotient is the
// dividend times the reciprocal of its pair product times the pair partner.
template <class F> int fdiv_group(const F* pSrc1, const F* pSrc2, F* pDst, int len) {
  int z = 0;
  for (int i = 0; i + 4 <= len; i += 4) {
    const Group<F, 4> d(pSrc1 + i), x(pSrc2 + i);
    const ext p01 = mul(x87::ld(&d[0]), x87::ld(&d[1])), p23 = mul(x87::ld(&d[2]), x87::ld(&d[3]));
    const ext P = mul(p01, p23);
    if (unusable(P)) {
      z |= fdiv_elem(pSrc1 + i, pSrc2 + i, pDst + i, 4);
      continue;
    }
    const ext R = div(ldi(1), P), q01 = mul(p23, R), q23 = mul(p01, R);
    x87::st(pDst + i, mul(mul(x87::ld(&x[0]), q01), x87::ld(&d[1])));
    x87::st(pDst + i + 1, mul(mul(x87::ld(&x[1]), q01), x87::ld(&d[0])));
    x87::st(pDst + i + 2, mul(mul(x87::ld(&x[2]), q23), x87::ld(&d[3])));
    x87::st(pDst + i + 3, mul(mul(x87::ld(&x[3]), q23), x87::ld(&d[2])));
  }
  return z;
}

// ---- complex floating division ----------------------------------------------------------------
template <class C> struct Parts;
template <> struct Parts<Kvr32fc> { using F = Kvr32f; };
template <> struct Parts<Kvr64fc> { using F = Kvr64f; };
// re_of, im_of: the parts of a complex element, addressed from its bytes: rows may start at
// any address, and the x87 loads and stores take their operands at any address.
template <class C> inline const typename Parts<C>::F* re_of(const C* p) {
  return reinterpret_cast<const typename Parts<C>::F*>(reinterpret_cast<const unsigned char*>(p));
}
template <class C> inline typename Parts<C>::F* re_of(C* p) {
  return reinterpret_cast<typename Parts<C>::F*>(reinterpret_cast<unsigned char*>(p));
}
template <class C> inline auto im_of(const C* p) { return re_of(p) + 1; }
template <class C> inline auto im_of(C* p) { return re_of(p) + 1; }

// Numerators and squared magnitude of x / d, x = a + bi, d = c + di, at working precision.
struct Cq {
  ext re, im, n;
};
template <class C> inline Cq cquot(const C* d, const C* x) {
  const ext c = x87::ld(re_of(d)), dd = x87::ld(im_of(d));
  const ext a = x87::ld(re_of(x)), b = x87::ld(im_of(x));
  return Cq{add(mul(a, c), mul(b, dd)), sub(mul(b, c), mul(a, dd)), add(mul(c, c), mul(dd, dd))};
}
template <class C> inline int cstore_over_zero(const Cq& q, C* out) {
  using F = typename Parts<C>::F;
  store(re_of(out), over_zero<F>(q.re));
  store(im_of(out), over_zero<F>(q.im));
  return 1;
}
template <class C> int cdiv_elem(const C* pSrc1, const C* pSrc2, C* pDst, int len) {
  int z = 0;
  for (int i = 0; i < len; ++i) {
    const Cq q = cquot(pSrc1 + i, pSrc2 + i);
    if (zero_or_nan(q.n)) {
      z |= cstore_over_zero(q, pDst + i);
      continue;
    }
    const ext R = div(ldi(1), q.n);
    x87::st(re_of(pDst + i), mul(q.re, R));
    x87::st(im_of(pDst + i), mul(q.im, R));
  }
  return z ? int(kvrStatusDividedByZero) : 0;
}
// 32fc groups of four, at working precision throughout (single-precision intermediates would
// lose the quotients of divisors far from magnitude 1).
// cnorm: c^2 + d^2 of a divisor, as cquot forms it.
template <class C> inline ext cnorm(const C* d) {
  const ext c = x87::ld(re_of(d)), e = x87::ld(im_of(d));
  return add(mul(c, c), mul(e, e));
}
// cstore: the element x / d as (RE * s) * n, both parts, with RE and IM formed as in cquot.
template <class C> inline void cstore(const C* d, const C* x, ext s, ext n, C* out) {
  const ext c = x87::ld(re_of(d)), e = x87::ld(im_of(d));
  const ext a = x87::ld(re_of(x)), b = x87::ld(im_of(x));
  const ext re = mul(mul(add(mul(a, c), mul(b, e)), s), n);
  const ext im = mul(mul(sub(mul(b, c), mul(a, e)), s), n);
  x87::st(re_of(out), re);
  x87::st(im_of(out), im);
}
int cdiv_group4_32fc(const Kvr32fc* pSrc1, const Kvr32fc* pSrc2, Kvr32fc* pDst, int len) {
  int z = 0;
  for (int i = 0; i + 4 <= len; i += 4) {
    const Group<Kvr32fc, 4> d(pSrc1 + i), x(pSrc2 + i);
    const ext n01 = mul(cnorm(&d[0]), cnorm(&d[1]));
    const ext P = mul(mul(n01, cnorm(&d[2])), cnorm(&d[3]));
    if (unusable(P)) {
      z |= cdiv_elem(pSrc1 + i, pSrc2 + i, pDst + i, 4);
      continue;
    }
    const ext R = div(ldi(1), P);
    const ext q01 = mul(mul(R, cnorm(&d[2])), cnorm(&d[3])), q23 = mul(mul(R, cnorm(&d[0])), cnorm(&d[1]));
    cstore(&d[0], &x[0], q01, cnorm(&d[1]), pDst + i);
    cstore(&d[1], &x[1], q01, cnorm(&d[0]), pDst + i + 1);
    cstore(&d[2], &x[2], q23, cnorm(&d[3]), pDst + i + 2);
    cstore(&d[3], &x[3], q23, cnorm(&d[2]), pDst + i + 3);
  }
  return z;
}
// 64fc pairs; the squared magnitudes stay at working precision (rounded to double they
// would overflow for divisors beyond 2^512).
int cdiv_group2_64fc(const Kvr64fc* pSrc1, const Kvr64fc* pSrc2, Kvr64fc* pDst, int len) {
  int z = 0;
  for (int i = 0; i + 2 <= len; i += 2) {
    const Group<Kvr64fc, 2> d(pSrc1 + i), x(pSrc2 + i);
    const ext P = mul(cnorm(&d[0]), cnorm(&d[1]));
    if (unusable(P)) {
      z |= cdiv_elem(pSrc1 + i, pSrc2 + i, pDst + i, 2);
      continue;
    }
    const ext R = div(ldi(1), P);
    cstore(&d[0], &x[0], R, cnorm(&d[1]), pDst + i);
    cstore(&d[1], &x[1], R, cnorm(&d[0]), pDst + i + 1);
  }
  return z;
}
// Division by a complex constant: one reciprocal of |val|^2 per call.
template <class C, class F> int cdivc(F re, F im, const C* pSrc, C* pDst, int len) {
  const ext c = x87::ld(&re), d = x87::ld(&im);
  const ext R = div(ldi(1), add(mul(c, c), mul(d, d)));
  for (int i = 0; i < len; ++i) {
    const ext a = x87::ld(re_of(pSrc + i)), b = x87::ld(im_of(pSrc + i));
    const ext pr = mul(add(mul(a, c), mul(b, d)), R);
    const ext pi = mul(sub(mul(b, c), mul(a, d)), R);
    x87::st(re_of(pDst + i), pr);
    x87::st(im_of(pDst + i), pi);
  }
  return 0;
}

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

// ---- 16sc division ----------------------------------------------------------------------------
// Exact integer numerators and squared magnitude (they reach 2^31 for parts of -32768).
struct Iq {
  int64_t re, im, n;
};
inline Iq iquot(Kvr16sc d, Kvr16sc x) {
  const int64_t a = x.re, b = x.im, c = d.re, e = d.im;
  return Iq{a * c + b * e, b * c - a * e, c * c + e * e};
}
int sc_elem(const Kvr16sc* pSrc1, const Kvr16sc* pSrc2, Kvr16sc* pDst, int len, int sf) {
  const ext S = pow2(-clamp_sf(sf));
  int z = 0;
  for (int i = 0; i < len; ++i) {
    const Iq q = iquot(get(pSrc1, i), get(pSrc2, i));
    if (q.n == 0) {
      z = 1;
      put(pDst, i, Kvr16sc{0, 0});
      continue;
    }
    const ext k = div(S, ldi64(q.n));
    const Kvr16s re = st16s(mul(ldi64(q.re), k)), im = st16s(mul(ldi64(q.im), k));
    put(pDst, i, Kvr16sc{re, im});
  }
  return z ? int(kvrStatusDividedByZero) : 0;
}
int sc_group(const Kvr16sc* pSrc1, const Kvr16sc* pSrc2, Kvr16sc* pDst, int len, int sf) {
  const ext S = pow2(-clamp_sf(sf));
  int z = 0;
  for (int i = 0; i + 2 <= len; i += 2) {
    const Iq q0 = iquot(get(pSrc1, i), get(pSrc2, i)), q1 = iquot(get(pSrc1, i + 1), get(pSrc2, i + 1));
    const ext n0 = ldi64(q0.n), n1 = ldi64(q1.n), P = mul(n0, n1);
    if (!(P != 0)) {
      z |= sc_elem(pSrc1 + i, pSrc2 + i, pDst + i, 2, sf);
      continue;
    }
    const ext R = div(S, P);
    const Kvr16s r0 = st16s(mul(mul(ldi64(q0.re), R), n1)), i0 = st16s(mul(mul(ldi64(q0.im), R), n1));
    const Kvr16s r1 = st16s(mul(mul(ldi64(q1.re), R), n0)), i1 = st16s(mul(mul(ldi64(q1.im), R), n0));
    put(pDst, i, Kvr16sc{r0, i0});
    put(pDst, i + 1, Kvr16sc{r1, i1});
  }
  return z;
}
int scc(Kvr16sc val, const Kvr16sc* pSrc, Kvr16sc* pDst, int len, int sf) {
  const int64_t c = val.re, d = val.im;
  const ext k = div(pow2(-clamp_sf(sf)), ldi64(c * c + d * d));
  for (int i = 0; i < len; ++i) {
    const Kvr16sc x = get(pSrc, i);
    const int64_t a = x.re, b = x.im;
    const Kvr16s re = st16s(mul(ldi64(a * c + b * d), k)), im = st16s(mul(ldi64(b * c - a * d), k));
    put(pDst, i, Kvr16sc{re, im});
  }
  return 0;
}

// ---- 8u division by a constant, group kernel --------------------------------------------------
// Integer arithmetic, exactly rounded half to even: the quotient num / D with
//   sf 0..8:    num = x,         D = val * 2^sf  (sf >= 9: every quotient is below 1/2)
//   sf -15..-1: num = x * 2^-sf, D = val         (sf <= -16: every non-zero x saturates)
// is formed with a 32.32 fixed-point reciprocal; the estimate is the floor or one above it
// (num < 2^23), and one comparison with the exact remainder settles it.
struct Recip {
  uint32_t D;
  uint64_t m;  // floor(2^32 / D) + 1
};
inline Kvr8u rdiv8(uint32_t num, const Recip& r) {
  uint32_t q = uint32_t((uint64_t(num) * r.m) >> 32);
  if (uint64_t(q) * r.D > num) --q;
  const uint32_t rem = num - q * r.D;
  if (2 * rem > r.D || (2 * rem == r.D && (q & 1))) ++q;
  return Kvr8u(q > 255 ? 255 : q);
}

// ---- 16u reverse division ---------------------------------------------------------------------
int rev_elem(Kvr16u val, const Kvr16u* pSrc, Kvr16u* pDst, int len) {
  const ext v = ldi(val);
  int z = 0;
  for (int i = 0; i < len; ++i) {
    const Kvr16u x = get(pSrc, i);
    if (x == 0) {
      z = 1;
      put(pDst, i, Kvr16u(65535));
      continue;
    }
    put(pDst, i, st16u(div(v, ldi(x))));
  }
  return z ? int(kvrStatusDividedByZero) : 0;
}
int rev_group(Kvr16u val, const Kvr16u* pSrc, Kvr16u* pDst, int len) {
  const ext v = ldi(val);
  int z = 0;
  for (int i = 0; i + 4 <= len; i += 4) {
    const Group<Kvr16u, 4> x(pSrc + i);
    const ext p01 = mul(ldi(x[0]), ldi(x[1])), p23 = mul(ldi(x[2]), ldi(x[3])), P = mul(p01, p23);
    if (!(P != 0)) {
      z |= rev_elem(val, pSrc + i, pDst + i, 4);
      continue;
    }
    const ext vr = mul(v, div(ldi(1), P));
    put(pDst, i, st16u(mul(vr, mul(ldi(x[1]), p23))));
    put(pDst, i + 1, st16u(mul(vr, mul(ldi(x[0]), p23))));
    put(pDst, i + 2, st16u(mul(vr, mul(p01, ldi(x[3])))));
    put(pDst, i + 3, st16u(mul(vr, mul(p01, ldi(x[2])))));
  }
  return z;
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


#if KVR_SSE2
// ---- SSE2 lanes (x86_64) ----------------------------------------------------------------------
// The rows below compute what the x87 kernels above compute, bit for bit, faster; each is
// chosen in its dispatcher (at the end of this namespace), which states when it may run. They
// run inside an sse::Scope, out of line, on the same element runs the split rule gives the x87
// kernels, and send to the x87 kernel every group of four in which a lane could differ.

// Integer quotients: v = x * 2^-sf / d exactly, 2^-sf folded into the divisor (sf > 0) or the
// dividend (sf < 0), saturated, rounded half to even. Why one IEEE quotient decides every case:
//  - Not a tie: for sf >= 0, v - h = (2x - (2k + 1) d 2^sf) / (2 d 2^sf) for a half-integer
//    h = k + 1/2 has an integer numerator, so |v - h| >= 1 / (2 |d| 2^sf), at least 1 / (2 |x|)
//    of |v|: 2^-16 relative for 16s, 2^-9 for 8u. For sf < 0, |v - h| >= 1 / (2 |d|), and an
//    unsaturated |v| < 2^15 (256 for 8u, where then |x| 2^-sf < 2^16) gives 2^-31 relative for
//    16s, 2^-17 for 8u. A quotient rounded once to single (relative error <= 2^-24) for 8u at
//    every sf and for 16s at sf >= 0, or to double (2^-53) for 16s at sf < 0, is then on the
//    same side of every half-integer as v and is not one; so is the x87 element kernel's
//    (rounded once to 53 or 64 bits), and the x87 group kernel's, whose five or six roundings at
//    53 or 64 bits stay below 2^-49 relative. All round to the same integer. The operands,
//    d 2^sf and x 2^-sf (|sf| <= 80 after clamp_sf) and the quotient stay normal in both.
//  - A tie v = k + 1/2 (|k| < 2^15) is exact in single: the IEEE quotient and the x87 element
//    kernel's both hold it exactly and round it to even. The x87 group kernel's rounded
//    reciprocal may move it either way, so a group of four with a tie lane goes to that kernel.
//  - Saturation: every rounding is monotone and the bounds are exact, so a value at or beyond a
//    bound stays there; clamping before the conversion keeps cvtps2dq in range. At sf >= 0 with
//    non-zero divisors |v| <= 2^15 (8u: <= 255), so the saturating packs are the clamp (32768
//    packs to 32767, and no tie lies beyond a bound).
//  - A zero divisor gives 0 for a zero dividend, else the bound of the dividend's sign: 8u
//    lanes divide by 2^-100 instead (the quotient is 0 or saturates at every sf), 16s lanes
//    take the IEEE quotient (an infinity of the dividend's sign, clamped) and 0 for 0 / 0.
// Under 24-bit precision the x87 kernels' roundings (up to 2^-21 relative) can cross a
// half-integer of a 16s quotient at sf < 0, so callers at that precision stay on the x87 unit.
constexpr float kTinyDivisor = 0x1p-100f;

// The per-call powers of two: up = 2^sf (sf > 0) for the divisor, dn = 2^-sf (sf < 0) for the
// dividend, after clamp_sf (2^k, 0 <= k <= kSfClamp, from its exponent bits).
inline __m128 pow2_ps(int k) { return _mm_castsi128_ps(_mm_set1_epi32((127 + k) << 23)); }
inline __m128d pow2_pd(int k) { return _mm_castsi128_pd(_mm_set1_epi64x(int64_t(1023 + k) << 52)); }
struct IntScale {
  __m128 up, dn;
  __m128d dnd;
  explicit IntScale(int s)
      : up(pow2_ps(clamp_sf(s) > 0 ? clamp_sf(s) : 0)), dn(pow2_ps(clamp_sf(s) < 0 ? -clamp_sf(s) : 0)),
        dnd(pow2_pd(clamp_sf(s) < 0 ? -clamp_sf(s) : 0)) {}
};
// scaled_quot: x 2^-sf / d in single; Sc is the sign of the clamped sf.
template <int Sc> inline __m128 scaled_quot(__m128 x, __m128 d, const IntScale& s) {
  if constexpr (Sc > 0) d = _mm_mul_ps(d, s.up);
  if constexpr (Sc < 0) x = _mm_mul_ps(x, s.dn);
  return _mm_div_ps(x, d);
}
// tie_ps / tie_pd: lanes whose clamped quotient q lies exactly half-way between integers
// (q - r is exact: r is q rounded, so r = 0 or r / 2 <= q <= 2 r).
inline __m128 tie_ps(__m128 q, __m128i r) {
  const __m128 t = _mm_and_ps(_mm_sub_ps(q, _mm_cvtepi32_ps(r)), _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF)));
  return _mm_cmpeq_ps(t, _mm_set1_ps(0.5f));
}
inline __m128d tie_pd(__m128d q, __m128i r) {
  const __m128d t = _mm_and_pd(_mm_sub_pd(q, _mm_cvtepi32_pd(r)), _mm_castsi128_pd(_mm_set1_epi64x(0x7FFFFFFFFFFFFFFF)));
  return _mm_cmpeq_pd(t, _mm_set1_pd(0.5));
}
// Lanes<T, Sc, Dbl>::body: the N quotients of one block, rounded and saturated to T (Zeros: the
// block holds a zero divisor); with Ties, `tie` gets bit j where lane j holds a tie. Dbl: the
// 16s quotient in double (sf < 0). zeros: the divisor lanes equal to 0.
template <class T, int Sc, bool Dbl> struct Lanes;
template <int Sc> struct Lanes<Kvr8u, Sc, false> {
  static constexpr int N = 16;
  static __m128i zeros(__m128i v) { return _mm_cmpeq_epi8(v, _mm_setzero_si128()); }
  template <bool Ties, bool Zeros> static __m128i body(__m128i va, __m128i vb, const IntScale& s, int* tie) {
    const __m128i k0 = _mm_setzero_si128();
    const __m128i dl = _mm_unpacklo_epi8(va, k0), dh = _mm_unpackhi_epi8(va, k0);
    const __m128i xl = _mm_unpacklo_epi8(vb, k0), xh = _mm_unpackhi_epi8(vb, k0);
    const __m128i d[4] = {_mm_unpacklo_epi16(dl, k0), _mm_unpackhi_epi16(dl, k0), _mm_unpacklo_epi16(dh, k0), _mm_unpackhi_epi16(dh, k0)};
    const __m128i x[4] = {_mm_unpacklo_epi16(xl, k0), _mm_unpackhi_epi16(xl, k0), _mm_unpacklo_epi16(xh, k0), _mm_unpackhi_epi16(xh, k0)};
    __m128i r[4], t[4];
#pragma GCC unroll 4
    for (int j = 0; j < 4; ++j) {
      __m128 dv = _mm_cvtepi32_ps(d[j]);
      if constexpr (Zeros) dv = _mm_max_ps(dv, _mm_set1_ps(kTinyDivisor));  // 8u divisors are >= 0
      __m128 q = scaled_quot<Sc>(_mm_cvtepi32_ps(x[j]), dv, s);
      if constexpr (Zeros || Sc < 0) q = _mm_min_ps(q, _mm_set1_ps(255.0f));
      r[j] = _mm_cvtps_epi32(q);
      t[j] = _mm_castps_si128(tie_ps(q, r[j]));
    }
    // The tie lanes as one 16-bit mask, without a branch: the packs keep each lane's sign.
    if constexpr (Ties) *tie = _mm_movemask_epi8(_mm_packs_epi16(_mm_packs_epi32(t[0], t[1]), _mm_packs_epi32(t[2], t[3])));
    return _mm_packus_epi16(_mm_packs_epi32(r[0], r[1]), _mm_packs_epi32(r[2], r[3]));
  }
};
template <int Sc, bool Dbl> struct Lanes<Kvr16s, Sc, Dbl> {
  static constexpr int N = 8;
  static __m128i zeros(__m128i v) { return _mm_cmpeq_epi16(v, _mm_setzero_si128()); }
  // four: the int32 quotients of four lanes, and their tie lanes in t.
  template <bool Ties, bool Zeros> static __m128i four(__m128i xi, __m128i di, const IntScale& s, __m128* t) {
    if constexpr (Dbl) {
      auto two = [&](__m128i xv, __m128i dv, __m128d* tt) {
        __m128d q = _mm_div_pd(_mm_mul_pd(_mm_cvtepi32_pd(xv), s.dnd), _mm_cvtepi32_pd(dv));
        if constexpr (Zeros) q = _mm_and_pd(q, _mm_cmpord_pd(q, q));  // 0 / 0 -> 0
        q = _mm_min_pd(_mm_max_pd(q, _mm_set1_pd(-32768.0)), _mm_set1_pd(32767.0));
        const __m128i r = _mm_cvtpd_epi32(q);
        if constexpr (Ties) *tt = tie_pd(q, r);
        return r;
      };
      __m128d t0, t1;
      const __m128i r0 = two(xi, di, &t0), r1 = two(_mm_shuffle_epi32(xi, 0xEE), _mm_shuffle_epi32(di, 0xEE), &t1);
      if constexpr (Ties) *t = _mm_shuffle_ps(_mm_castpd_ps(t0), _mm_castpd_ps(t1), _MM_SHUFFLE(2, 0, 2, 0));
      return _mm_unpacklo_epi64(r0, r1);
    } else {
      __m128 q = scaled_quot<Sc>(_mm_cvtepi32_ps(xi), _mm_cvtepi32_ps(di), s);
      if constexpr (Zeros) q = _mm_and_ps(q, _mm_cmpord_ps(q, q));  // 0 / 0 -> 0
      if constexpr (Zeros || Sc < 0) q = _mm_min_ps(_mm_max_ps(q, _mm_set1_ps(-32768.0f)), _mm_set1_ps(32767.0f));
      const __m128i r = _mm_cvtps_epi32(q);
      if constexpr (Ties) *t = tie_ps(q, r);
      return r;
    }
  }
  template <bool Ties, bool Zeros> static __m128i body(__m128i va, __m128i vb, const IntScale& s, int* tie) {
    const __m128i d0 = _mm_srai_epi32(_mm_unpacklo_epi16(va, va), 16), d1 = _mm_srai_epi32(_mm_unpackhi_epi16(va, va), 16);
    const __m128i x0 = _mm_srai_epi32(_mm_unpacklo_epi16(vb, vb), 16), x1 = _mm_srai_epi32(_mm_unpackhi_epi16(vb, vb), 16);
    __m128 t0, t1;
    const __m128i r0 = four<Ties, Zeros>(x0, d0, s, &t0), r1 = four<Ties, Zeros>(x1, d1, s, &t1);
    if constexpr (Ties) *tie = _mm_movemask_ps(t0) | _mm_movemask_ps(t1) << 4;
    return _mm_packs_epi32(r0, r1);
  }
};

// block: one block of L's lanes at a, b; a block without a zero divisor (the common case) skips
// the zero-divisor handling.
template <class L, bool Ties> inline __m128i block(__m128i va, __m128i vb, const IntScale& s, int* tie, bool* zero) {
  if (_mm_movemask_epi8(L::zeros(va))) {
    *zero = true;
    return L::template body<Ties, true>(va, vb, s, tie);
  }
  return L::template body<Ties, false>(va, vb, s, tie);
}

// TieBlocks: the blocks of a group run that hold a tie. A block fills the next slot (its place
// and tie lanes; when the destination overlaps a source, also its sources, copied from the
// registers they were loaded in, before the block is stored), and the slot is kept only when
// the block holds a tie, so filling it needs no branch on the data. The x87 group kernel then
// redoes the tie lanes of the kept blocks, group by group, in batches, writing its results over
// theirs (the other lanes agree anyway).
template <class T, int N> struct TieBlocks {
  static constexpr int kCap = 32;
  int z = 0;
  int at[kCap];
  unsigned mask[kCap];
  alignas(16) T a[kCap][N], b[kCap][N];
  // record: fills slot i, returns the next free slot (the count is kept by the caller, in a
  // register: kept in the struct, every store here could alias it).
  template <bool InPlace> int record(int i, __m128i va, __m128i vb, int x, unsigned m) {
    if constexpr (InPlace) {
      _mm_store_si128(reinterpret_cast<__m128i*>(a[i]), va);
      _mm_store_si128(reinterpret_cast<__m128i*>(b[i]), vb);
    }
    at[i] = x;
    mask[i] = m;
    return i + (m != 0);
  }
  // flush: pa, pb the row's sources, or null in place (the copies then serve).
  void flush(const T* pa, const T* pb, T* d, const IdivK& k, int n) {
    for (int i = 0; i < n; ++i) {
      const T* sa = pa ? pa + at[i] : a[i];
      const T* sb = pb ? pb + at[i] : b[i];
      for (int g = 0; g < N / 4; ++g)
        if (const unsigned m = (mask[i] >> (4 * g)) & 0xF) z |= idiv_group4(sa + 4 * g, sb + 4 * g, d + at[i] + 4 * g, k, m);
    }
  }
};

// int_row: the integer element kernel (Group false) or group kernel (Group true; its runs are
// whole blocks) on SSE2 lanes; the remainder of a run goes to the x87 kernel.
template <class T, bool Group, int Sc, bool Dbl>
__attribute__((noinline)) int int_row(const T* a, const T* b, T* d, int n, int sf) {
  using L = Lanes<T, Sc, Dbl>;
  constexpr int N = L::N;
  const IntScale s(sf);
  bool zero = false;
  int x = 0, z = 0;
  auto load = [](const T* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
  if constexpr (Group) {
    const IdivK k(sf);
    TieBlocks<T, N> ties;
    auto run = [&](auto inPlace) {
      constexpr bool P = decltype(inPlace)::value;
      int kept = 0, seen = 0, count = 0;
      bool often = false;
      for (; x + N <= n; x += N) {
        const __m128i va = load(a + x), vb = load(b + x);
        int tie = 0;
        const __m128i r = block<L, true>(va, vb, s, &tie, &zero);
        // Where ties are frequent (two or more blocks in the last 32), a branch on them would
        // be mispredicted: every block then fills a slot. Where they are rare, the branch costs
        // less than the slot.
        if (often) kept = ties.template record<P>(kept, va, vb, x, unsigned(tie));
        else if (tie) kept = ties.template record<P>(kept, va, vb, x, unsigned(tie));
        seen += tie != 0;
        if (++count == 32) {
          often = seen >= 2;
          seen = count = 0;
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), r);
        if (kept == TieBlocks<T, N>::kCap) {
          ties.flush(P ? nullptr : a, P ? nullptr : b, d, k, kept);
          kept = 0;
        }
      }
      ties.flush(P ? nullptr : a, P ? nullptr : b, d, k, kept);
    };
    // A destination that overlaps a source may overwrite a tie's operands before the batch.
    const auto overlaps = [&](const T* p) {
      const uintptr_t u = reinterpret_cast<uintptr_t>(p), v = reinterpret_cast<uintptr_t>(d), len = uintptr_t(n) * sizeof(T);
      return u < v + len && v < u + len;
    };
    if (overlaps(a) || overlaps(b)) run(std::true_type{});
    else run(std::false_type{});
    z = ties.z;
    if (x < n) z |= idiv_group(a + x, b + x, d + x, n - x, sf);
  } else {
    int unused = 0;
    for (; x + N <= n; x += N)
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), block<L, false>(load(a + x), load(b + x), s, &unused, &zero));
    if (x < n) z = idiv_elem(a + x, b + x, d + x, n - x, sf);
  }
  return (z || zero) ? int(kvrStatusDividedByZero) : 0;
}

// Single quotients, group kernel. The x87 group value is x0 / d0 times (1 + e) for five
// roundings at the caller's precision, |e| < 5 * 2^-52 at 53 bits (in every rounding mode;
// 5 * 2^-53 to nearest; far less at 64 bits), and all its intermediates are normal in the
// unit's wide exponent range. A quotient of two singles that is not exact lies more than 2^-48
// (relative) from every single ((x - s d) is a non-zero multiple of ulp(s) ulp(d)) and more than
// 2^-49 from every midpoint (a midpoint m has 25 bits, so x = m d is impossible and x - m d is
// a non-zero multiple of ulp(m) ulp(d)), the overflow threshold being one of them. So the x87
// store and divps under the same rounding (sse::Scope) agree, except: a tiny result with a
// non-zero dividend (the subnormal grid is coarser: exact midpoints like d 2^-150 / d occur), and
// in a directed mode an exact quotient (the x87 value may lie an ulp-fraction either side of
// it; found as r d == x in double, exact for two singles). Those groups, and every group with a
// zero or NaN divisor (the x87 kernel then divides element by element, with its own
// zero-divisor results and the warning), go to the x87 group kernel.
// odd_lanes: the lanes to send to the x87 kernel, found from the quotient r = x / d alone, one
// window test on its bits: r zero, tiny, infinite or NaN. A zero or NaN divisor always gives an
// infinite or NaN quotient (0 / 0 too), so every group with one is sent; an infinite divisor
// gives 0 or NaN, where the x87 kernel's element results for the group are the IEEE quotients
// anyway. A zero quotient of a zero dividend (an exact signed zero on both units) stays.
inline __m128 odd_lanes(__m128 r, __m128 x) {
  const __m128i mag = _mm_and_si128(_mm_castps_si128(r), _mm_set1_epi32(0x7FFFFFFF));
  // mag + 0x7F7FFFFF wraps the normal magnitudes 0x00800001..0x7F7FFFFF onto
  // INT_MIN..0xFEFFFFFE; the rest lands above.
  const __m128i u = _mm_add_epi32(mag, _mm_set1_epi32(0x7F7FFFFF));
  const __m128 window = _mm_castsi128_ps(_mm_cmpgt_epi32(u, _mm_set1_epi32(int32_t(0xFEFFFFFEu))));
  const __m128 keep = _mm_or_ps(_mm_cmpneq_ps(x, _mm_setzero_ps()), _mm_cmpunord_ps(r, r));
  return _mm_and_ps(window, keep);
}
// exact_quot: lanes where r d == x exactly (in double, where the product of two singles is
// exact), with x non-zero.
inline __m128 exact_quot(__m128 r, __m128 d, __m128 x) {
  auto half = [](__m128 rr, __m128 dd, __m128 xx) {
    return _mm_castpd_ps(_mm_cmpeq_pd(_mm_mul_pd(_mm_cvtps_pd(rr), _mm_cvtps_pd(dd)), _mm_cvtps_pd(xx)));
  };
  const __m128 lo = half(r, d, x), hi = half(_mm_movehl_ps(r, r), _mm_movehl_ps(d, d), _mm_movehl_ps(x, x));
  return _mm_andnot_ps(_mm_cmpeq_ps(x, _mm_setzero_ps()), _mm_shuffle_ps(lo, hi, _MM_SHUFFLE(2, 0, 2, 0)));
}
// clean16: a quick test that four quotient vectors need no lane looked at: every |r| above the
// smallest normal and their sum finite (a NaN or an infinity makes it NaN or infinite; a finite
// sum that overflows only sends a clean block to the exact test). minps may drop a NaN; the sum
// keeps it.
inline bool clean16(const __m128 r[4]) {
  const __m128 abs = _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF));
  const __m128 lo = _mm_min_ps(_mm_min_ps(_mm_and_ps(r[0], abs), _mm_and_ps(r[1], abs)),
                               _mm_min_ps(_mm_and_ps(r[2], abs), _mm_and_ps(r[3], abs)));
  const __m128 sum = _mm_add_ps(_mm_add_ps(r[0], r[1]), _mm_add_ps(r[2], r[3]));
  const __m128 odd = _mm_or_ps(_mm_cmple_ps(lo, _mm_set1_ps(FLT_MIN)), _mm_cmpunord_ps(_mm_sub_ps(sum, sum), sum));
  return _mm_movemask_ps(odd) == 0;
}
template <bool Directed>
__attribute__((noinline)) int f32_group_row(const Kvr32f* a, const Kvr32f* b, Kvr32f* d, int n) {
  int z = 0;
  int x = 0;
  for (; x + 16 <= n; x += 16) {
    __m128 r[4];
#pragma GCC unroll 4
    for (int g = 0; g < 4; ++g) r[g] = _mm_div_ps(_mm_loadu_ps(b + x + 4 * g), _mm_loadu_ps(a + x + 4 * g));
    int bad = 0;
    if (Directed || !clean16(r)) {
#pragma GCC unroll 4
      for (int g = 0; g < 4; ++g) {
        const __m128 va = _mm_loadu_ps(a + x + 4 * g), vb = _mm_loadu_ps(b + x + 4 * g);
        __m128 m = odd_lanes(r[g], vb);
        if constexpr (Directed) m = _mm_or_ps(m, exact_quot(r[g], va, vb));
        bad |= (_mm_movemask_ps(m) ? 1 : 0) << g;
      }
    }
    if (!bad) {
#pragma GCC unroll 4
      for (int g = 0; g < 4; ++g) _mm_storeu_ps(d + x + 4 * g, r[g]);
      continue;
    }
    alignas(16) Kvr32f t[16];
    for (int g = 0; g < 4; ++g) _mm_store_ps(t + 4 * g, r[g]);
    for (int g = 0; g < 4; ++g)
      if (bad & (1 << g)) z |= fdiv_group(a + x + 4 * g, b + x + 4 * g, t + 4 * g, 4);
    std::memcpy(d + x, t, sizeof t);
  }
  for (; x + 4 <= n; x += 4) {
    const __m128 va = _mm_loadu_ps(a + x), vb = _mm_loadu_ps(b + x);
    const __m128 r = _mm_div_ps(vb, va);
    __m128 m = odd_lanes(r, vb);
    if constexpr (Directed) m = _mm_or_ps(m, exact_quot(r, va, vb));
    if (_mm_movemask_ps(m)) z |= fdiv_group(a + x, b + x, d + x, 4);
    else _mm_storeu_ps(d + x, r);
  }
  return z ? int(kvrStatusDividedByZero) : 0;
}
#endif  // KVR_SSE2

}  // namespace

// ---- kernels ------------------------------------------------------------------------------------
int ownps_qxDiv_J0_32f(const Kvr32f* pSrc1, const Kvr32f* pSrc2, Kvr32f* pDst, int len) { return fdiv_elem(pSrc1, pSrc2, pDst, len); }
int ownps_qxDiv_J0_64f(const Kvr64f* pSrc1, const Kvr64f* pSrc2, Kvr64f* pDst, int len) { return fdiv_elem(pSrc1, pSrc2, pDst, len); }
int ownps_qxDiv_J0_32fc(const Kvr32fc* pSrc1, const Kvr32fc* pSrc2, Kvr32fc* pDst, int len) { return cdiv_elem(pSrc1, pSrc2, pDst, len); }
int ownps_qxDiv_J0_64fc(const Kvr64fc* pSrc1, const Kvr64fc* pSrc2, Kvr64fc* pDst, int len) { return cdiv_elem(pSrc1, pSrc2, pDst, len); }
int ownps_qxDiv_Aligned_32f(const Kvr32f* pSrc1, const Kvr32f* pSrc2, Kvr32f* pDst, int len) { return fdiv_group(pSrc1, pSrc2, pDst, len); }
int ownps_qxDiv_Aligned_64f(const Kvr64f* pSrc1, const Kvr64f* pSrc2, Kvr64f* pDst, int len) { return fdiv_group(pSrc1, pSrc2, pDst, len); }
int ownps_qxDiv_Aligned_32fc(const Kvr32fc* pSrc1, const Kvr32fc* pSrc2, Kvr32fc* pDst, int len) { return cdiv_group4_32fc(pSrc1, pSrc2, pDst, len); }
int ownps_qxDiv_Aligned_64fc(const Kvr64fc* pSrc1, const Kvr64fc* pSrc2, Kvr64fc* pDst, int len) { return cdiv_group2_64fc(pSrc1, pSrc2, pDst, len); }

int ownps_qxDiv_J0_16s_Sfs(const Kvr16s* pSrc1, const Kvr16s* pSrc2, Kvr16s* pDst, int len, int sf) { return idiv_elem(pSrc1, pSrc2, pDst, len, sf); }
int ownps_qxDiv_J0_8u_Sfs(const Kvr8u* pSrc1, const Kvr8u* pSrc2, Kvr8u* pDst, int len, int sf) { return idiv_elem(pSrc1, pSrc2, pDst, len, sf); }
int ownps_qxDiv_J0_16sc_Sfs(const Kvr16sc* pSrc1, const Kvr16sc* pSrc2, Kvr16sc* pDst, int len, int sf) { return sc_elem(pSrc1, pSrc2, pDst, len, sf); }
int ownps_qxDiv_Aligned_16s_Sfs(const Kvr16s* pSrc1, const Kvr16s* pSrc2, Kvr16s* pDst, int len, int sf) { return idiv_group(pSrc1, pSrc2, pDst, len, sf); }
int ownps_qxDiv_Aligned_8u_Sfs(const Kvr8u* pSrc1, const Kvr8u* pSrc2, Kvr8u* pDst, int len, int sf) { return idiv_group(pSrc1, pSrc2, pDst, len, sf); }
int ownps_qxDiv_Aligned_16sc_Sfs(const Kvr16sc* pSrc1, const Kvr16sc* pSrc2, Kvr16sc* pDst, int len, int sf) { return sc_group(pSrc1, pSrc2, pDst, len, sf); }

int ownps_qxDivC_J0_16s_Sfs(Kvr16s val, const Kvr16s* pSrc, Kvr16s* pDst, int len, int sf) { return idivc_elem(val, pSrc, pDst, len, sf); }
int ownps_qxDivC_J0_8u_Sfs(Kvr8u val, const Kvr8u* pSrc, Kvr8u* pDst, int len, int sf) { return idivc_elem(val, pSrc, pDst, len, sf); }
int ownps_qxDivC_J0_16sc_Sfs(Kvr16sc val, const Kvr16sc* pSrc, Kvr16sc* pDst, int len, int sf) { return scc(val, pSrc, pDst, len, sf); }
int ownps_qxDivC_Aligned_16sc_Sfs(Kvr16sc val, const Kvr16sc* pSrc, Kvr16sc* pDst, int len, int sf) { return scc(val, pSrc, pDst, len, sf); }
int ownps_qxDivC_J0_32fc(Kvr32f re, Kvr32f im, const Kvr32fc* pSrc, Kvr32fc* pDst, int len) { return cdivc(re, im, pSrc, pDst, len); }
int ownps_qxDivC_Aligned_32fc(Kvr32f re, Kvr32f im, const Kvr32fc* pSrc, Kvr32fc* pDst, int len) { return cdivc(re, im, pSrc, pDst, len); }
int ownps_qxDivC_J0_64fc(Kvr64f re, Kvr64f im, const Kvr64fc* pSrc, Kvr64fc* pDst, int len) { return cdivc(re, im, pSrc, pDst, len); }
int ownps_qxDivC_Aligned_64fc(Kvr64f re, Kvr64f im, const Kvr64fc* pSrc, Kvr64fc* pDst, int len) { return cdivc(re, im, pSrc, pDst, len); }

// 16s by a constant, group kernel: the reciprocal is rounded to double (and again after the
// power of two); when it is too small for any element to reach 1/2 the result is all zeros.
int ownps_qxDivC_Aligned_16s_Sfs(Kvr16s val, const Kvr16s* pSrc, Kvr16s* pDst, int len, int sf) {
  sf = clamp_sf(sf);
  double kd = x87::f64(div(ldi(1), ldi(val)));
  if (sf > 0) kd = x87::f64(mul(x87::from(kd), pow2(-sf)));
  else if (sf < 0) kd = x87::f64(mul(pow2(-sf), x87::from(kd)));
  const ext k = x87::from(kd);
  if (!(mul(ldi(32768), k > 0 ? k : sub(ldi(0), k)) > div(ldi(1), ldi(2)))) {
    zero_bytes(pDst, size_t(len) * sizeof(Kvr16s));
    return 0;
  }
  for (int i = 0; i < len; ++i) put(pDst, i, st16s(mul(ldi(get(pSrc, i)), k)));
  return 0;
}
int ownps_qxDivC_Aligned_8u_Sfs(Kvr8u val, const Kvr8u* pSrc, Kvr8u* pDst, int len, int sf) {
  if (sf >= 9) {
    zero_bytes(pDst, size_t(len));
    return 0;
  }
  if (sf <= -16) {
    for (int i = 0; i < len; ++i) pDst[i] = pSrc[i] ? 255 : 0;
    return 0;
  }
  const int up = sf > 0 ? sf : 0, n = sf < 0 ? -sf : 0;
  const uint32_t D = uint32_t(val) << up;
  const Recip r{D, (uint64_t(1) << 32) / D + 1};
  for (int i = 0; i < len; ++i) pDst[i] = rdiv8(uint32_t(pSrc[i]) << n, r);
  return 0;
}
int ownps_qxDivCRev_J0_16u(Kvr16u val, const Kvr16u* pSrc, Kvr16u* pDst, int len) { return rev_elem(val, pSrc, pDst, len); }
int ownps_qxDivCRev_Aligned_16u(Kvr16u val, const Kvr16u* pSrc, Kvr16u* pDst, int len) { return rev_group(val, pSrc, pDst, len); }

// ---- dispatchers --------------------------------------------------------------------------------
int ownps_qxDivX87_32f(const Kvr32f* pSrc1, const Kvr32f* pSrc2, Kvr32f* pDst, int len) {
  return dispatch2(kSplit32f, pSrc1, pSrc2, pDst, len, ownps_qxDiv_J0_32f, ownps_qxDiv_Aligned_32f);
}
int ownps_qxDiv_64f(const Kvr64f* pSrc1, const Kvr64f* pSrc2, Kvr64f* pDst, int len) {
  return dispatch2(kSplit64f, pSrc1, pSrc2, pDst, len, ownps_qxDiv_J0_64f, ownps_qxDiv_Aligned_64f);
}
int ownps_qxDiv_32fc(const Kvr32fc* pSrc1, const Kvr32fc* pSrc2, Kvr32fc* pDst, int len) {
  return dispatch2(kSplit32fc, pSrc1, pSrc2, pDst, len, ownps_qxDiv_J0_32fc, ownps_qxDiv_Aligned_32fc);
}
int ownps_qxDiv_64fc(const Kvr64fc* pSrc1, const Kvr64fc* pSrc2, Kvr64fc* pDst, int len) {
  return dispatch2(kSplit64fc, pSrc1, pSrc2, pDst, len, ownps_qxDiv_J0_64fc, ownps_qxDiv_Aligned_64fc);
}
int ownps_qxDivX87_16s_Sfs(const Kvr16s* pSrc1, const Kvr16s* pSrc2, Kvr16s* pDst, int len, int sf) {
  return dispatch2(kSplit16s, pSrc1, pSrc2, pDst, len,
                   [sf](const Kvr16s* a, const Kvr16s* b, Kvr16s* d, int n) { return ownps_qxDiv_J0_16s_Sfs(a, b, d, n, sf); },
                   [sf](const Kvr16s* a, const Kvr16s* b, Kvr16s* d, int n) { return ownps_qxDiv_Aligned_16s_Sfs(a, b, d, n, sf); });
}
int ownps_qxDivX87_8u_Sfs(const Kvr8u* pSrc1, const Kvr8u* pSrc2, Kvr8u* pDst, int len, int sf) {
  return dispatch2(kSplit8u, pSrc1, pSrc2, pDst, len,
                   [sf](const Kvr8u* a, const Kvr8u* b, Kvr8u* d, int n) { return ownps_qxDiv_J0_8u_Sfs(a, b, d, n, sf); },
                   [sf](const Kvr8u* a, const Kvr8u* b, Kvr8u* d, int n) { return ownps_qxDiv_Aligned_8u_Sfs(a, b, d, n, sf); });
}
int ownps_qxDiv_16sc_Sfs(const Kvr16sc* pSrc1, const Kvr16sc* pSrc2, Kvr16sc* pDst, int len, int sf) {
  return dispatch2(kSplit16sc, pSrc1, pSrc2, pDst, len,
                   [sf](const Kvr16sc* a, const Kvr16sc* b, Kvr16sc* d, int n) { return ownps_qxDiv_J0_16sc_Sfs(a, b, d, n, sf); },
                   [sf](const Kvr16sc* a, const Kvr16sc* b, Kvr16sc* d, int n) { return ownps_qxDiv_Aligned_16sc_Sfs(a, b, d, n, sf); });
}
// ---- the choice between the x87 unit and SSE2 lanes ---------------------------------------------
// The SSE2 rows run on x86_64 when the caller's word masks every exception (an unmasked one is
// raised by the x87 kernels, at the element that raises it) and holds 53- or 64-bit precision
// (sse::path_for); the integer forms also need round-to-nearest, which their callers set. The
// split rule is the x87 dispatchers' own: the SSE2 rows stand in for the kernels of the runs
// it gives, so a group of four is the same four elements on both paths. Why the rows give the
// x87 bits is written beside them above.
int ownps_qxDiv_32f(const Kvr32f* pSrc1, const Kvr32f* pSrc2, Kvr32f* pDst, int len) {
#if KVR_SSE2
  const unsigned cw = x87::cw();
  if (len >= 32 && sse::path_for(cw) == sse::Path::Wide) {
    sse::Scope scope(cw);
    const bool directed = (cw & x87::kRcMask) != x87::kRcNearest;
    return dispatch2(kSplit32f, pSrc1, pSrc2, pDst, len, ownps_qxDiv_J0_32f,
                     directed ? f32_group_row<true> : f32_group_row<false>);
  }
#endif
  return ownps_qxDivX87_32f(pSrc1, pSrc2, pDst, len);
}
#if KVR_SSE2
// int_lanes_ok: a caller word under which the integer rows give the x87 bits.
inline bool int_lanes_ok(unsigned cw) {
  return sse::path_for(cw) == sse::Path::Wide && (cw & x87::kRcMask) == x87::kRcNearest;
}
// int_dispatch: the split of the x87 dispatcher with the SSE2 rows in place of its kernels,
// for the sign of the clamped sf; Dbl: the 16s rows at sf < 0 divide in double.
template <class T, int Sc, bool Dbl = false>
int int_dispatch(const Split& sp, const T* a, const T* b, T* d, int len, int sf) {
  return dispatch2(sp, a, b, d, len, [sf](const T* p, const T* q, T* r, int n) { return int_row<T, false, Sc, Dbl>(p, q, r, n, sf); },
                   [sf](const T* p, const T* q, T* r, int n) { return int_row<T, true, Sc, Dbl>(p, q, r, n, sf); });
}
#endif
int ownps_qxDiv_16s_Sfs(const Kvr16s* pSrc1, const Kvr16s* pSrc2, Kvr16s* pDst, int len, int sf) {
#if KVR_SSE2
  if (int_lanes_ok(x87::cw())) {
    sse::Scope scope(x87::cw());
    const int c = clamp_sf(sf);
    if (c < 0) return int_dispatch<Kvr16s, -1, true>(kSplit16s, pSrc1, pSrc2, pDst, len, sf);
    if (c > 0) return int_dispatch<Kvr16s, 1>(kSplit16s, pSrc1, pSrc2, pDst, len, sf);
    return int_dispatch<Kvr16s, 0>(kSplit16s, pSrc1, pSrc2, pDst, len, sf);
  }
#endif
  return ownps_qxDivX87_16s_Sfs(pSrc1, pSrc2, pDst, len, sf);
}
int ownps_qxDiv_8u_Sfs(const Kvr8u* pSrc1, const Kvr8u* pSrc2, Kvr8u* pDst, int len, int sf) {
#if KVR_SSE2
  if (int_lanes_ok(x87::cw())) {
    sse::Scope scope(x87::cw());
    const int c = clamp_sf(sf);
    if (c < 0) return int_dispatch<Kvr8u, -1>(kSplit8u, pSrc1, pSrc2, pDst, len, sf);
    if (c > 0) return int_dispatch<Kvr8u, 1>(kSplit8u, pSrc1, pSrc2, pDst, len, sf);
    return int_dispatch<Kvr8u, 0>(kSplit8u, pSrc1, pSrc2, pDst, len, sf);
  }
#endif
  return ownps_qxDivX87_8u_Sfs(pSrc1, pSrc2, pDst, len, sf);
}

int ownps_qxDivC_16s_Sfs(Kvr16s val, const Kvr16s* pSrc, Kvr16s* pDst, int len, int sf) {
  return dispatchc(kSplit16s, pSrc, pDst, len,
                   [=](const Kvr16s* a, Kvr16s* d, int n) { return ownps_qxDivC_J0_16s_Sfs(val, a, d, n, sf); },
                   [=](const Kvr16s* a, Kvr16s* d, int n) { return ownps_qxDivC_Aligned_16s_Sfs(val, a, d, n, sf); });
}
int ownps_qxDivC_8u_Sfs(Kvr8u val, const Kvr8u* pSrc, Kvr8u* pDst, int len, int sf) {
  return dispatchc(kSplit8u, pSrc, pDst, len,
                   [=](const Kvr8u* a, Kvr8u* d, int n) { return ownps_qxDivC_J0_8u_Sfs(val, a, d, n, sf); },
                   [=](const Kvr8u* a, Kvr8u* d, int n) { return ownps_qxDivC_Aligned_8u_Sfs(val, a, d, n, sf); });
}
int ownps_qxDivC_16sc_Sfs(Kvr16sc val, const Kvr16sc* pSrc, Kvr16sc* pDst, int len, int sf) {
  return dispatchc(kSplit16sc, pSrc, pDst, len,
                   [=](const Kvr16sc* a, Kvr16sc* d, int n) { return ownps_qxDivC_J0_16sc_Sfs(val, a, d, n, sf); },
                   [=](const Kvr16sc* a, Kvr16sc* d, int n) { return ownps_qxDivC_Aligned_16sc_Sfs(val, a, d, n, sf); });
}
int ownps_qxDivC_32fc(Kvr32f re, Kvr32f im, const Kvr32fc* pSrc, Kvr32fc* pDst, int len) {
  return dispatchc(kSplit32fc, pSrc, pDst, len,
                   [=](const Kvr32fc* a, Kvr32fc* d, int n) { return ownps_qxDivC_J0_32fc(re, im, a, d, n); },
                   [=](const Kvr32fc* a, Kvr32fc* d, int n) { return ownps_qxDivC_Aligned_32fc(re, im, a, d, n); });
}
int ownps_qxDivC_64fc(Kvr64f re, Kvr64f im, const Kvr64fc* pSrc, Kvr64fc* pDst, int len) {
  return dispatchc(kSplit64fc, pSrc, pDst, len,
                   [=](const Kvr64fc* a, Kvr64fc* d, int n) { return ownps_qxDivC_J0_64fc(re, im, a, d, n); },
                   [=](const Kvr64fc* a, Kvr64fc* d, int n) { return ownps_qxDivC_Aligned_64fc(re, im, a, d, n); });
}
int ownps_qxDivCRev_16u(Kvr16u val, const Kvr16u* pSrc, Kvr16u* pDst, int len) {
  return dispatchc(kSplit16u, pSrc, pDst, len,
                   [=](const Kvr16u* a, Kvr16u* d, int n) { return ownps_qxDivCRev_J0_16u(val, a, d, n); },
                   [=](const Kvr16u* a, Kvr16u* d, int n) { return ownps_qxDivCRev_Aligned_16u(val, a, d, n); });
}

}  // namespace kvr

// ---- exported functions ---------------------------------------------------------------------------
namespace {
using kvr::check_vec;
// c_zero: a complex floating constant that cannot divide: each part 0 or NaN.
template <class F> inline bool c_zero(F re, F im) { return (re == 0 || re != re) && (im == 0 || im != im); }
}  // namespace

extern "C" {
KvrStatus kvrsDiv_32f(const Kvr32f* pSrc1, const Kvr32f* pSrc2, Kvr32f* pDst, int len) {
  if (KvrStatus s = check_vec(len, pSrc1, pSrc2, pDst)) return s;
  return kvr::ownps_qxDiv_32f(pSrc1, pSrc2, pDst, len);
}
KvrStatus kvrsDiv_32f_I(const Kvr32f* pSrc, Kvr32f* pSrcDst, int len) { return kvrsDiv_32f(pSrc, pSrcDst, pSrcDst, len); }
KvrStatus kvrsDiv_64f(const Kvr64f* pSrc1, const Kvr64f* pSrc2, Kvr64f* pDst, int len) {
  if (KvrStatus s = check_vec(len, pSrc1, pSrc2, pDst)) return s;
  return kvr::ownps_qxDiv_64f(pSrc1, pSrc2, pDst, len);
}
KvrStatus kvrsDiv_64f_I(const Kvr64f* pSrc, Kvr64f* pSrcDst, int len) { return kvrsDiv_64f(pSrc, pSrcDst, pSrcDst, len); }
KvrStatus kvrsDiv_32fc(const Kvr32fc* pSrc1, const Kvr32fc* pSrc2, Kvr32fc* pDst, int len) {
  if (KvrStatus s = check_vec(len, pSrc1, pSrc2, pDst)) return s;
  return kvr::ownps_qxDiv_32fc(pSrc1, pSrc2, pDst, len);
}
KvrStatus kvrsDiv_32fc_I(const Kvr32fc* pSrc, Kvr32fc* pSrcDst, int len) { return kvrsDiv_32fc(pSrc, pSrcDst, pSrcDst, len); }
KvrStatus kvrsDiv_64fc(const Kvr64fc* pSrc1, const Kvr64fc* pSrc2, Kvr64fc* pDst, int len) {
  if (KvrStatus s = check_vec(len, pSrc1, pSrc2, pDst)) return s;
  return kvr::ownps_qxDiv_64fc(pSrc1, pSrc2, pDst, len);
}
KvrStatus kvrsDiv_64fc_I(const Kvr64fc* pSrc, Kvr64fc* pSrcDst, int len) { return kvrsDiv_64fc(pSrc, pSrcDst, pSrcDst, len); }

KvrStatus kvrsDiv_16s_Sfs(const Kvr16s* pSrc1, const Kvr16s* pSrc2, Kvr16s* pDst, int len, int scaleFactor) {
  if (KvrStatus s = check_vec(len, pSrc1, pSrc2, pDst)) return s;
  kvr::x87::NearestScope nearest;
  return kvr::ownps_qxDiv_16s_Sfs(pSrc1, pSrc2, pDst, len, scaleFactor);
}
KvrStatus kvrsDiv_16s_ISfs(const Kvr16s* pSrc, Kvr16s* pSrcDst, int len, int scaleFactor) {
  return kvrsDiv_16s_Sfs(pSrc, pSrcDst, pSrcDst, len, scaleFactor);
}
KvrStatus kvrsDiv_8u_Sfs(const Kvr8u* pSrc1, const Kvr8u* pSrc2, Kvr8u* pDst, int len, int scaleFactor) {
  if (KvrStatus s = check_vec(len, pSrc1, pSrc2, pDst)) return s;
  kvr::x87::NearestScope nearest;
  return kvr::ownps_qxDiv_8u_Sfs(pSrc1, pSrc2, pDst, len, scaleFactor);
}
KvrStatus kvrsDiv_8u_ISfs(const Kvr8u* pSrc, Kvr8u* pSrcDst, int len, int scaleFactor) {
  return kvrsDiv_8u_Sfs(pSrc, pSrcDst, pSrcDst, len, scaleFactor);
}
KvrStatus kvrsDiv_16sc_Sfs(const Kvr16sc* pSrc1, const Kvr16sc* pSrc2, Kvr16sc* pDst, int len, int scaleFactor) {
  if (KvrStatus s = check_vec(len, pSrc1, pSrc2, pDst)) return s;
  kvr::x87::NearestScope nearest;
  return kvr::ownps_qxDiv_16sc_Sfs(pSrc1, pSrc2, pDst, len, scaleFactor);
}
KvrStatus kvrsDiv_16sc_ISfs(const Kvr16sc* pSrc, Kvr16sc* pSrcDst, int len, int scaleFactor) {
  return kvrsDiv_16sc_Sfs(pSrc, pSrcDst, pSrcDst, len, scaleFactor);
}

// Real floating constants: refused before anything else when 0 or NaN; otherwise a
// multiplication by the reciprocal, rounded to the element type under the caller's word.
KvrStatus kvrsDivC_32f(const Kvr32f* pSrc, Kvr32f val, Kvr32f* pDst, int len) {
  if (val == 0 || val != val) return kvrStatusZeroConstantDivisor;
  const Kvr32f r = kvr::x87::f32(kvr::x87::div(kvr::x87::from(int32_t(1)), kvr::x87::from(val)));
  return kvrsMulC_32f(pSrc, r, pDst, len);
}
KvrStatus kvrsDivC_32f_I(Kvr32f val, Kvr32f* pSrcDst, int len) {
  if (val == 0 || val != val) return kvrStatusZeroConstantDivisor;
  const Kvr32f r = kvr::x87::f32(kvr::x87::div(kvr::x87::from(int32_t(1)), kvr::x87::from(val)));
  return kvrsMulC_32f_I(r, pSrcDst, len);
}
KvrStatus kvrsDivC_64f(const Kvr64f* pSrc, Kvr64f val, Kvr64f* pDst, int len) {
  if (val == 0 || val != val) return kvrStatusZeroConstantDivisor;
  const Kvr64f r = kvr::x87::f64(kvr::x87::div(kvr::x87::from(int32_t(1)), kvr::x87::from(val)));
  return kvrsMulC_64f(pSrc, r, pDst, len);
}
KvrStatus kvrsDivC_64f_I(Kvr64f val, Kvr64f* pSrcDst, int len) {
  if (val == 0 || val != val) return kvrStatusZeroConstantDivisor;
  const Kvr64f r = kvr::x87::f64(kvr::x87::div(kvr::x87::from(int32_t(1)), kvr::x87::from(val)));
  return kvrsMulC_64f_I(r, pSrcDst, len);
}

KvrStatus kvrsDivC_32fc(const Kvr32fc* pSrc, Kvr32fc val, Kvr32fc* pDst, int len) {
  if (KvrStatus s = check_vec(len, pSrc, pDst)) return s;
  if (c_zero(val.re, val.im)) return kvrStatusZeroConstantDivisor;
  return kvr::ownps_qxDivC_32fc(val.re, val.im, pSrc, pDst, len);
}
KvrStatus kvrsDivC_32fc_I(Kvr32fc val, Kvr32fc* pSrcDst, int len) { return kvrsDivC_32fc(pSrcDst, val, pSrcDst, len); }
KvrStatus kvrsDivC_64fc(const Kvr64fc* pSrc, Kvr64fc val, Kvr64fc* pDst, int len) {
  if (KvrStatus s = check_vec(len, pSrc, pDst)) return s;
  if (c_zero(val.re, val.im)) return kvrStatusZeroConstantDivisor;
  return kvr::ownps_qxDivC_64fc(val.re, val.im, pSrc, pDst, len);
}
KvrStatus kvrsDivC_64fc_I(Kvr64fc val, Kvr64fc* pSrcDst, int len) { return kvrsDivC_64fc(pSrcDst, val, pSrcDst, len); }

KvrStatus kvrsDivC_16s_Sfs(const Kvr16s* pSrc, Kvr16s val, Kvr16s* pDst, int len, int scaleFactor) {
  if (KvrStatus s = check_vec(len, pSrc, pDst)) return s;
  if (val == 0) return kvrStatusZeroConstantDivisor;
  kvr::x87::NearestScope nearest;
  return kvr::ownps_qxDivC_16s_Sfs(val, pSrc, pDst, len, scaleFactor);
}
KvrStatus kvrsDivC_16s_ISfs(Kvr16s val, Kvr16s* pSrcDst, int len, int scaleFactor) {
  return kvrsDivC_16s_Sfs(pSrcDst, val, pSrcDst, len, scaleFactor);
}
KvrStatus kvrsDivC_8u_Sfs(const Kvr8u* pSrc, Kvr8u val, Kvr8u* pDst, int len, int scaleFactor) {
  if (KvrStatus s = check_vec(len, pSrc, pDst)) return s;
  if (val == 0) return kvrStatusZeroConstantDivisor;
  kvr::x87::NearestScope nearest;
  return kvr::ownps_qxDivC_8u_Sfs(val, pSrc, pDst, len, scaleFactor);
}
KvrStatus kvrsDivC_8u_ISfs(Kvr8u val, Kvr8u* pSrcDst, int len, int scaleFactor) {
  return kvrsDivC_8u_Sfs(pSrcDst, val, pSrcDst, len, scaleFactor);
}
KvrStatus kvrsDivC_16sc_Sfs(const Kvr16sc* pSrc, Kvr16sc val, Kvr16sc* pDst, int len, int scaleFactor) {
  if (KvrStatus s = check_vec(len, pSrc, pDst)) return s;
  if (val.re == 0 && val.im == 0) return kvrStatusZeroConstantDivisor;
  kvr::x87::NearestScope nearest;
  return kvr::ownps_qxDivC_16sc_Sfs(val, pSrc, pDst, len, scaleFactor);
}
KvrStatus kvrsDivC_16sc_ISfs(Kvr16sc val, Kvr16sc* pSrcDst, int len, int scaleFactor) {
  return kvrsDivC_16sc_Sfs(pSrcDst, val, pSrcDst, len, scaleFactor);
}

// val 0: 0 / x is 0 for every x (0 / 0 included), written without reading pSrc.
KvrStatus kvrsDivCRev_16u(const Kvr16u* pSrc, Kvr16u val, Kvr16u* pDst, int len) {
  if (val == 0) return kvrsZero_16s(reinterpret_cast<Kvr16s*>(pDst), len);
  if (KvrStatus s = check_vec(len, pSrc, pDst)) return s;
  kvr::x87::NearestScope nearest;
  return kvr::ownps_qxDivCRev_16u(val, pSrc, pDst, len);
}
KvrStatus kvrsDivCRev_16u_I(Kvr16u val, Kvr16u* pSrcDst, int len) { return kvrsDivCRev_16u(pSrcDst, val, pSrcDst, len); }
}
