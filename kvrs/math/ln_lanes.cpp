// kvrs/math/ln_lanes.cpp: the float and double logarithms' group methods on the wide lanes. The SSE2 blocks
// of Ln.cpp hold a group of four in two registers of two doubles; here one register of four
// doubles holds a group (elements 4g..4g+3), and a call takes eight groups. The operations,
// their order and their operands are those of the SSE2 blocks (and so of the x87 group under
// the fixed word 0x02FF, whose argument is written beside them), lane for lane; m and k come
// from the element's bits by integer work, which raises no flag.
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

bool ln64_block32(const double* p, double* o) {
#if KVR_LANES_BASE
  (void)p, (void)o;
  return false;
#else
  using namespace ln_consts;
  const hn::ScalableTag<double> dd;
  const hn::RebindToSigned<decltype(dd)> dl;
  using VD = hn::Vec<decltype(dd)>;
  // Irregular lanes, read from the upper words: negative, zero or subnormal, infinite or NaN.
  hn::Vec<decltype(dl)> xb[8];
  {
    const auto expo = hn::Set(dl, int64_t(0x7FF0000000000000)), zero = hn::Zero(dl);
    auto bad = hn::Lt(expo, expo);
    for (int g = 0; g < 8; ++g) {
      xb[g] = hn::LoadU(dl, reinterpret_cast<const int64_t*>(p) + 4 * g);
      const auto e = hn::And(xb[g], expo);
      bad = hn::Or(bad, hn::Or(hn::Lt(xb[g], zero), hn::Or(hn::Eq(e, zero), hn::Eq(e, expo))));
    }
    if (!hn::AllFalse(dl, bad)) return false;
  }
  const VD one = hn::Set(dd, 1.0), big = hn::Set(dd, 6755399441055744.0);  // 1.5 2^52
  VD f[8], S[8], P[8], kd[8];
#pragma GCC unroll 8
  for (int g = 0; g < 8; ++g) {
    // m and k as classify takes them (x = 2^k m, m in [p/2, p)); k as a double through the bias
    // 1.5 2^52, subtracted exactly.
    const auto top = hn::And(xb[g], hn::Set(dl, int64_t(0x000FFFFF00000000)));
    const auto lt = hn::VecFromMask(dl, hn::Lt(top, hn::Set(dl, int64_t(kSplit) << 32)));  // -1: m in [1, 2)
    const hn::RebindToUnsigned<decltype(dd)> du;
    const auto k = hn::Add(hn::Sub(hn::BitCast(dl, hn::ShiftRight<52>(hn::BitCast(du, xb[g]))), hn::Set(dl, 1022)), lt);
    kd[g] = hn::Sub(hn::BitCast(dd, hn::Add(k, hn::BitCast(dl, big))), big);
    const auto be = hn::Add(hn::Set(dl, int64_t(1022) << 52), hn::And(lt, hn::Set(dl, int64_t(1) << 52)));
    const VD m = hn::BitCast(dd, hn::Or(hn::And(xb[g], hn::Set(dl, int64_t(0x000FFFFFFFFFFFFF))), be));
    f[g] = hn::Sub(m, one);
    const VD w = hn::Add(m, one);  // b
    S[g] = hn::Shuffle01(w);
    P[g] = hn::Mul(w, S[g]);
  }
  const VD half = hn::Set(dd, kC.half), l7 = hn::Set(dd, kC.l7), l6 = hn::Set(dd, kC.l6), l5 = hn::Set(dd, kC.l5);
  const VD l4 = hn::Set(dd, kC.l4), l3 = hn::Set(dd, kC.l3), l2 = hn::Set(dd, kC.l2), l1 = hn::Set(dd, kC.l1);
  const VD ln2lo = hn::Set(dd, kC.ln2lo), ln2hi = hn::Set(dd, kC.ln2hi);
#pragma GCC unroll 8
  for (int g = 0; g < 8; ++g) {
    const VD other = hn::SwapAdjacentBlocks(P[g]);
    const VD R = hn::Div(one, hn::Mul(other, P[g]));
    const VD inv = hn::Mul(S[g], hn::Mul(other, R));
    const VD hfsq = hn::Mul(hn::Mul(f[g], f[g]), half);
    const VD sv = hn::Mul(f[g], inv), z = hn::Mul(sv, sv);
    VD Q = hn::Mul(z, l7);
    Q = hn::Mul(z, hn::Add(Q, l6));
    Q = hn::Mul(z, hn::Add(Q, l5));
    Q = hn::Mul(z, hn::Add(Q, l4));
    Q = hn::Mul(z, hn::Add(Q, l3));
    Q = hn::Mul(z, hn::Add(Q, l2));
    Q = hn::Mul(z, hn::Add(Q, l1));
    const VD t = hn::Add(hn::Mul(sv, hn::Add(hfsq, Q)), hn::Mul(kd[g], ln2lo));
    hn::StoreU(hn::Add(hn::Add(hn::Sub(t, hfsq), f[g]), hn::Mul(kd[g], ln2hi)), dd, o + 4 * g);
  }
  return true;
#endif
}

}  // namespace kvr::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace kvr {
HWY_EXPORT(ln32_block32);
HWY_EXPORT(ln64_block32);
bool ln32_block32_wide(const float* p, float* o) { return HWY_DYNAMIC_DISPATCH(ln32_block32)(p, o); }
bool ln64_block32_wide(const double* p, double* o) { return HWY_DYNAMIC_DISPATCH(ln64_block32)(p, o); }
}  // namespace kvr
#endif
#endif  // KVR_LANES
