// kvrs/arith/Div_16sc.cpp: the 16sc division kernels (x87 only).
#include <cstdint>
#include <cstring>

#include "kvr_types.h"
#include "kvrs/arith/div_rules.h"
#include "kvrs/arith/muldiv_kernels.h"
#include "common/x87.h"

namespace kvr {
using namespace divide;
namespace {

// Exact integer numerators and squared magnitude (they reach 2^31 for parts of -32768).
struct Iq {
  int64_t re, im, n;
};
// The divisor comes first and the dividend second, the order in which the kernels pass pSrc1 and
// pSrc2. Multiplying x by the conjugate of d gives the parts: 50 over 3+4i has re 150, im -200 and
// n 25, so the quotient is 6-8i.
inline Iq iquot(Kvr16sc d, Kvr16sc x) {
  const int64_t a = x.re, b = x.im, c = d.re, e = d.im;
  return Iq{a * c + b * e, b * c - a * e, c * c + e * e};
}
int sc_elem(const Kvr16sc* pSrc1, const Kvr16sc* pSrc2, Kvr16sc* pDst, int len, int sf) {
  const ext S = pow2(-clamp_sf(sf));
  int z = 0;
  for (int i = 0; i < len; ++i) {
    const Iq q = iquot(get(pSrc1, i), get(pSrc2, i));
    // n is a sum of two squares, so it is zero just when both divisor parts are. The element is
    // stored as 0 and the loop goes on; the status is reported after the whole row.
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
// Works in pairs to spend one division on two quotients: with R = S / (n0 * n1), multiplying by n1
// leaves S / n0 and multiplying by n0 leaves S / n1. An odd last element is not touched, so the
// count must be even to cover the row.
int sc_group(const Kvr16sc* pSrc1, const Kvr16sc* pSrc2, Kvr16sc* pDst, int len, int sf) {
  const ext S = pow2(-clamp_sf(sf));
  int z = 0;
  for (int i = 0; i + 2 <= len; i += 2) {
    const Iq q0 = iquot(get(pSrc1, i), get(pSrc2, i)), q1 = iquot(get(pSrc1, i + 1), get(pSrc2, i + 1));
    const ext n0 = ldi64(q0.n), n1 = ldi64(q1.n), P = mul(n0, n1);
    // P is zero when either divisor is, and then R could not serve the other one; the pair goes
    // through sc_elem, which zeroes just the element with the zero divisor and returns the status.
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
// The scaled reciprocal is computed once from the constant, without a zero test, so val must be
// non-zero on entry.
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

}  // namespace

int ownps_qxDiv_J0_16sc_Sfs(const Kvr16sc* pSrc1, const Kvr16sc* pSrc2, Kvr16sc* pDst, int len, int sf) { return sc_elem(pSrc1, pSrc2, pDst, len, sf); }
int ownps_qxDiv_Aligned_16sc_Sfs(const Kvr16sc* pSrc1, const Kvr16sc* pSrc2, Kvr16sc* pDst, int len, int sf) { return sc_group(pSrc1, pSrc2, pDst, len, sf); }
int ownps_qxDivC_J0_16sc_Sfs(Kvr16sc val, const Kvr16sc* pSrc, Kvr16sc* pDst, int len, int sf) { return scc(val, pSrc, pDst, len, sf); }
int ownps_qxDivC_Aligned_16sc_Sfs(Kvr16sc val, const Kvr16sc* pSrc, Kvr16sc* pDst, int len, int sf) { return scc(val, pSrc, pDst, len, sf); }

int ownps_qxDiv_16sc_Sfs(const Kvr16sc* pSrc1, const Kvr16sc* pSrc2, Kvr16sc* pDst, int len, int sf) {
  return dispatch2(kSplit16sc, pSrc1, pSrc2, pDst, len,
                   [sf](const Kvr16sc* a, const Kvr16sc* b, Kvr16sc* d, int n) { return ownps_qxDiv_J0_16sc_Sfs(a, b, d, n, sf); },
                   [sf](const Kvr16sc* a, const Kvr16sc* b, Kvr16sc* d, int n) { return ownps_qxDiv_Aligned_16sc_Sfs(a, b, d, n, sf); });
}
int ownps_qxDivC_16sc_Sfs(Kvr16sc val, const Kvr16sc* pSrc, Kvr16sc* pDst, int len, int sf) {
  return dispatchc(kSplit16sc, pSrc, pDst, len,
                   [=](const Kvr16sc* a, Kvr16sc* d, int n) { return ownps_qxDivC_J0_16sc_Sfs(val, a, d, n, sf); },
                   [=](const Kvr16sc* a, Kvr16sc* d, int n) { return ownps_qxDivC_Aligned_16sc_Sfs(val, a, d, n, sf); });
}

}  // namespace kvr
