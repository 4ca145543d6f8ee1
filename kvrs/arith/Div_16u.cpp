// kvrs/arith/Div_16u.cpp: the 16u reverse division kernels, a constant over each element (x87 only).
#include <cstdint>
#include <cstring>

#include "kvr_types.h"
#include "kvrs/arith/div_rules.h"
#include "kvrs/arith/muldiv_kernels.h"
#include "common/x87.h"

namespace kvr {
using namespace divide;
namespace {

// Divides val by the elements. A zero element gives 65535, even when val is 0, and makes the
// return value the divided-by-zero status once the rest of the row is done.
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
    // P stays below 2^64, since 65535^4 does, so the 64-bit significand of the extended format can
    // hold it exactly.
    const ext p01 = mul(ldi(x[0]), ldi(x[1])), p23 = mul(ldi(x[2]), ldi(x[3])), P = mul(p01, p23);
    if (!(P != 0)) {
      z |= rev_elem(val, pSrc + i, pDst + i, 4);
      continue;
    }
    // vr is val / P, and multiplying it by the three other elements leaves val over the remaining
    // one. For val 100 and elements 2, 4, 5, 10: p01 is 8, p23 is 50, P is 400, vr is about 0.25,
    // and the first result is 0.25 * 4 * 50 = 50.
    const ext vr = mul(v, div(ldi(1), P));
    put(pDst, i, st16u(mul(vr, mul(ldi(x[1]), p23))));
    put(pDst, i + 1, st16u(mul(vr, mul(ldi(x[0]), p23))));
    put(pDst, i + 2, st16u(mul(vr, mul(p01, ldi(x[3])))));
    put(pDst, i + 3, st16u(mul(vr, mul(p01, ldi(x[2])))));
  }
  return z;
}

}  // namespace

int ownps_qxDivCRev_J0_16u(Kvr16u val, const Kvr16u* pSrc, Kvr16u* pDst, int len) { return rev_elem(val, pSrc, pDst, len); }
int ownps_qxDivCRev_Aligned_16u(Kvr16u val, const Kvr16u* pSrc, Kvr16u* pDst, int len) { return rev_group(val, pSrc, pDst, len); }

int ownps_qxDivCRev_16u(Kvr16u val, const Kvr16u* pSrc, Kvr16u* pDst, int len) {
  return dispatchc(kSplit16u, pSrc, pDst, len,
                   [=](const Kvr16u* a, Kvr16u* d, int n) { return ownps_qxDivCRev_J0_16u(val, a, d, n); },
                   [=](const Kvr16u* a, Kvr16u* d, int n) { return ownps_qxDivCRev_Aligned_16u(val, a, d, n); });
}

}  // namespace kvr
