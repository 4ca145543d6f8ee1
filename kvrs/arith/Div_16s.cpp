// kvrs/arith/Div_16s.cpp: the 16s division kernels: x87 element and group kernels, SSE2 rows on
// x86_64, and the group kernel of division by a constant.
#include <cstdint>
#include <cstring>

#include "kvr_types.h"
#include "kvrs/arith/div_rules.h"
#include "kvrs/arith/div_int_sse.h"
#include "kvrs/exchange/kernels.h"
#include "kvrs/arith/muldiv_kernels.h"
#include "common/x87.h"

namespace kvr {
using namespace divide;

int ownps_qxDiv_J0_16s_Sfs(const Kvr16s* pSrc1, const Kvr16s* pSrc2, Kvr16s* pDst, int len, int sf) { return idiv_elem(pSrc1, pSrc2, pDst, len, sf); }
int ownps_qxDiv_Aligned_16s_Sfs(const Kvr16s* pSrc1, const Kvr16s* pSrc2, Kvr16s* pDst, int len, int sf) { return idiv_group(pSrc1, pSrc2, pDst, len, sf); }
int ownps_qxDivC_J0_16s_Sfs(Kvr16s val, const Kvr16s* pSrc, Kvr16s* pDst, int len, int sf) { return idivc_elem(val, pSrc, pDst, len, sf); }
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

int ownps_qxDivX87_16s_Sfs(const Kvr16s* pSrc1, const Kvr16s* pSrc2, Kvr16s* pDst, int len, int sf) {
  return dispatch2(kSplit16s, pSrc1, pSrc2, pDst, len,
                   [sf](const Kvr16s* a, const Kvr16s* b, Kvr16s* d, int n) { return ownps_qxDiv_J0_16s_Sfs(a, b, d, n, sf); },
                   [sf](const Kvr16s* a, const Kvr16s* b, Kvr16s* d, int n) { return ownps_qxDiv_Aligned_16s_Sfs(a, b, d, n, sf); });
}
int ownps_qxDiv_16s_Sfs(const Kvr16s* pSrc1, const Kvr16s* pSrc2, Kvr16s* pDst, int len, int sf) {
#if KVR_SSE2
  if (int_lanes_ok(x87::cw())) {
    sse::Scope scope(x87::cw());
    const int c = clamp_sf(sf);
    if (c < 0) return int_dispatch<Kvr16s, -1>(kSplit16s, pSrc1, pSrc2, pDst, len, sf);
    if (c > 0) return int_dispatch<Kvr16s, 1>(kSplit16s, pSrc1, pSrc2, pDst, len, sf);
    return int_dispatch<Kvr16s, 0>(kSplit16s, pSrc1, pSrc2, pDst, len, sf);
  }
#endif
  return ownps_qxDivX87_16s_Sfs(pSrc1, pSrc2, pDst, len, sf);
}
int ownps_qxDivC_16s_Sfs(Kvr16s val, const Kvr16s* pSrc, Kvr16s* pDst, int len, int sf) {
  return dispatchc(kSplit16s, pSrc, pDst, len,
                   [=](const Kvr16s* a, Kvr16s* d, int n) { return ownps_qxDivC_J0_16s_Sfs(val, a, d, n, sf); },
                   [=](const Kvr16s* a, Kvr16s* d, int n) { return ownps_qxDivC_Aligned_16s_Sfs(val, a, d, n, sf); });
}

}  // namespace kvr
