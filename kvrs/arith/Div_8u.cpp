// kvrs/arith/Div_8u.cpp: the 8u division kernels: x87 element and group kernels, SSE2 rows on
// x86_64, and the exact integer group kernel of division by a constant.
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
namespace {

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

}  // namespace

int ownps_qxDiv_J0_8u_Sfs(const Kvr8u* pSrc1, const Kvr8u* pSrc2, Kvr8u* pDst, int len, int sf) { return idiv_elem(pSrc1, pSrc2, pDst, len, sf); }
int ownps_qxDiv_Aligned_8u_Sfs(const Kvr8u* pSrc1, const Kvr8u* pSrc2, Kvr8u* pDst, int len, int sf) { return idiv_group(pSrc1, pSrc2, pDst, len, sf); }
int ownps_qxDivC_J0_8u_Sfs(Kvr8u val, const Kvr8u* pSrc, Kvr8u* pDst, int len, int sf) { return idivc_elem(val, pSrc, pDst, len, sf); }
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

int ownps_qxDivX87_8u_Sfs(const Kvr8u* pSrc1, const Kvr8u* pSrc2, Kvr8u* pDst, int len, int sf) {
  return dispatch2(kSplit8u, pSrc1, pSrc2, pDst, len,
                   [sf](const Kvr8u* a, const Kvr8u* b, Kvr8u* d, int n) { return ownps_qxDiv_J0_8u_Sfs(a, b, d, n, sf); },
                   [sf](const Kvr8u* a, const Kvr8u* b, Kvr8u* d, int n) { return ownps_qxDiv_Aligned_8u_Sfs(a, b, d, n, sf); });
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
int ownps_qxDivC_8u_Sfs(Kvr8u val, const Kvr8u* pSrc, Kvr8u* pDst, int len, int sf) {
  return dispatchc(kSplit8u, pSrc, pDst, len,
                   [=](const Kvr8u* a, Kvr8u* d, int n) { return ownps_qxDivC_J0_8u_Sfs(val, a, d, n, sf); },
                   [=](const Kvr8u* a, Kvr8u* d, int n) { return ownps_qxDivC_Aligned_8u_Sfs(val, a, d, n, sf); });
}

}  // namespace kvr
