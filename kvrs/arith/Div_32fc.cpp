// kvrs/arith/Div_32fc.cpp: the complex floating division kernels, 32fc and 64fc (x87 only).
#include <cstdint>
#include <cstring>

#include "kvr_types.h"
#include "kvrs/arith/div_rules.h"
#include "kvrs/arith/muldiv_kernels.h"
#include "common/x87.h"

namespace kvr {
using namespace divide;
namespace {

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

}  // namespace

int ownps_qxDiv_J0_32fc(const Kvr32fc* pSrc1, const Kvr32fc* pSrc2, Kvr32fc* pDst, int len) { return cdiv_elem(pSrc1, pSrc2, pDst, len); }
int ownps_qxDiv_J0_64fc(const Kvr64fc* pSrc1, const Kvr64fc* pSrc2, Kvr64fc* pDst, int len) { return cdiv_elem(pSrc1, pSrc2, pDst, len); }
int ownps_qxDiv_Aligned_32fc(const Kvr32fc* pSrc1, const Kvr32fc* pSrc2, Kvr32fc* pDst, int len) { return cdiv_group4_32fc(pSrc1, pSrc2, pDst, len); }
int ownps_qxDiv_Aligned_64fc(const Kvr64fc* pSrc1, const Kvr64fc* pSrc2, Kvr64fc* pDst, int len) { return cdiv_group2_64fc(pSrc1, pSrc2, pDst, len); }
int ownps_qxDivC_J0_32fc(Kvr32f re, Kvr32f im, const Kvr32fc* pSrc, Kvr32fc* pDst, int len) { return cdivc(re, im, pSrc, pDst, len); }
int ownps_qxDivC_Aligned_32fc(Kvr32f re, Kvr32f im, const Kvr32fc* pSrc, Kvr32fc* pDst, int len) { return cdivc(re, im, pSrc, pDst, len); }
int ownps_qxDivC_J0_64fc(Kvr64f re, Kvr64f im, const Kvr64fc* pSrc, Kvr64fc* pDst, int len) { return cdivc(re, im, pSrc, pDst, len); }
int ownps_qxDivC_Aligned_64fc(Kvr64f re, Kvr64f im, const Kvr64fc* pSrc, Kvr64fc* pDst, int len) { return cdivc(re, im, pSrc, pDst, len); }

int ownps_qxDiv_32fc(const Kvr32fc* pSrc1, const Kvr32fc* pSrc2, Kvr32fc* pDst, int len) {
  return dispatch2(kSplit32fc, pSrc1, pSrc2, pDst, len, ownps_qxDiv_J0_32fc, ownps_qxDiv_Aligned_32fc);
}
int ownps_qxDiv_64fc(const Kvr64fc* pSrc1, const Kvr64fc* pSrc2, Kvr64fc* pDst, int len) {
  return dispatch2(kSplit64fc, pSrc1, pSrc2, pDst, len, ownps_qxDiv_J0_64fc, ownps_qxDiv_Aligned_64fc);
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

}  // namespace kvr
