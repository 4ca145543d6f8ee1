// kvrs/math/ln_lanes.cpp: the float logarithm's group method on the wide lanes. The SSE2 blocks
// of Ln.cpp hold a group of four in two registers of two doubles; here one register of four
// doubles holds a group (elements 4g..4g+3), and a call takes eight groups. The operations,
// their order and their operands are those of the SSE2 blocks (and so of the x87 group under
// the fixed word 0x02FF, whose argument is written beside them), lane for lane; m and k come
// from the float's bits by integer work, which raises no flag.
#include "kvrs/math/math_lanes.h"

#if KVR_LANES
#include "kvrs/math/ln_consts.h"

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "kvrs/math/ln_lanes.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace kvr::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

bool ln32_block32(const float* p, float* o) {
#if KVR_LANES_BASE
  (void)p, (void)o;
  return false;
#else
  using namespace ln_consts;
  const hn::ScalableTag<int32_t> di;
  const hn::Half<decltype(di)> dh;
  const hn::ScalableTag<float> df8;
  const hn::ScalableTag<double> dd;
  const hn::Rebind<float, decltype(dd)> df;
  using VD = hn::Vec<decltype(dd)>;
  // Irregular lanes (negative, zero, subnormal, infinite or NaN) send the block to the groups of
  // sixteen and four, which classify them.
  hn::Vec<decltype(di)> fb[4];
  {
    const auto expo = hn::Set(di, 0x7F800000), zero = hn::Zero(di);
    auto bad = hn::Lt(expo, expo);
    for (int k = 0; k < 4; ++k) {
      fb[k] = hn::LoadU(di, reinterpret_cast<const int32_t*>(p) + 8 * k);
      const auto e = hn::And(fb[k], expo);
      bad = hn::Or(bad, hn::Or(hn::Lt(fb[k], zero), hn::Or(hn::Eq(e, zero), hn::Eq(e, expo))));
    }
    if (!hn::AllFalse(di, bad)) return false;
  }
  // m: the float with the exponent of [1/2, 1) or [1, 2) (F below the split, read on the float's
  // fraction: the double's upper fraction bits are the float's shifted right by 3), widened
  // exactly; k = e - 126 (- 1), as a double.
  VD m[8], kd[8];
#pragma GCC unroll 4
  for (int k = 0; k < 4; ++k) {
    const auto F = hn::And(fb[k], hn::Set(di, 0x007FFFFF));
    const auto lt = hn::VecFromMask(di, hn::Lt(F, hn::Set(di, int32_t(kSplit << 3))));  // -1: m in [1, 2)
    const auto ki = hn::Add(hn::Sub(hn::BitCast(di, hn::ShiftRight<23>(hn::BitCast(hn::RebindToUnsigned<decltype(di)>(), fb[k]))),
                                    hn::Set(di, 126)),
                            lt);
    const auto be = hn::Sub(hn::Set(di, 126 << 23), hn::ShiftLeft<23>(lt));  // 126 or 127
    const auto mf = hn::BitCast(df8, hn::Or(F, be));
    m[2 * k] = hn::PromoteTo(dd, hn::LowerHalf(df, mf));
    m[2 * k + 1] = hn::PromoteTo(dd, hn::UpperHalf(df, mf));
    kd[2 * k] = hn::PromoteTo(dd, hn::LowerHalf(dh, ki));
    kd[2 * k + 1] = hn::PromoteTo(dd, hn::UpperHalf(dh, ki));
  }
  const VD one = hn::Set(dd, 1.0);
  VD f[8], S[8], P[8];
#pragma GCC unroll 8
  for (int g = 0; g < 8; ++g) {
    f[g] = hn::Sub(m[g], one);
    const VD w = hn::Add(m[g], one);  // b
    // S: the lanes swapped in pairs; P: the pair products (b3 b2 in lanes 0, 1; b1 b0 in 2, 3).
    S[g] = hn::Shuffle01(w);
    P[g] = hn::Mul(w, S[g]);
  }
  const VD c9 = hn::Set(dd, kC.c9), c7 = hn::Set(dd, kC.c7), c5 = hn::Set(dd, kC.c5), c3 = hn::Set(dd, kC.c3);
  const VD c1 = hn::Set(dd, kC.c1), ln2 = hn::Set(dd, kC.ln2);
#pragma GCC unroll 8
  for (int g = 0; g < 8; ++g) {
    const VD other = hn::SwapAdjacentBlocks(P[g]);
    const VD R = hn::Div(one, hn::Mul(other, P[g]));  // 1 / ((b1 b0) (b3 b2))
    // inv3, inv2 = (b2, b3) iA and inv1, inv0 = (b0, b1) iB, iA = B q, iB = A q.
    const VD inv = hn::Mul(S[g], hn::Mul(other, R));
    const VD sv = hn::Mul(f[g], inv), z = hn::Mul(sv, sv);
    VD Q = hn::Mul(z, c9);
    Q = hn::Mul(z, hn::Add(Q, c7));
    Q = hn::Mul(z, hn::Add(Q, c5));
    Q = hn::Mul(z, hn::Add(Q, c3));
    Q = hn::Add(Q, c1);
    const VD ss = hn::PromoteTo(dd, hn::DemoteTo(df, sv));  // s rounded to single
    hn::StoreU(hn::DemoteTo(df, hn::Add(hn::Mul(kd[g], ln2), hn::Mul(Q, ss))), df, o + 4 * g);
  }
  return true;
#endif
}

}  // namespace kvr::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace kvr {
HWY_EXPORT(ln32_block32);
bool ln32_block32_wide(const float* p, float* o) { return HWY_DYNAMIC_DISPATCH(ln32_block32)(p, o); }
}  // namespace kvr
#endif
#endif  // KVR_LANES
