// kvrs/math/exp_lanes.cpp: the float and double exponentials' group methods on the wide lanes. The SSE2
// blocks of Exp.cpp hold a group of four in two registers of two doubles; here one register of
// four doubles holds a group (elements 4g..4g+3, slots 3..0), and a call takes eight groups.
// The operations, their order and their operands are those of the SSE2 blocks (and so of the
// x87 group under the fixed word 0x02FF, whose argument is written beside them), lane for lane:
// the products of the shared division are commutative, so its lanes need no reordering.
#include "kvrs/math/math_lanes.h"

#if KVR_LANES
#include "kvrs/math/exp_consts.h"

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "kvrs/math/exp_lanes.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace kvr::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

#if !KVR_LANES_BASE
using namespace exp_consts;
using DD = hn::ScalableTag<double>;
using VD = hn::Vec<DD>;
using DF4 = hn::Rebind<float, DD>;  // the four floats of a group

// nearest: t to the nearest integer, ties to even, for |t| < 2^31, as the SSE2 blocks do it:
// cvtpd2dq under MXCSR's nearest rounding (it raises the inexact flag where the x87 unit's
// 2^52 sum does, which a rounding operation without exceptions would not), converted back
// exactly. Highway has no double-to-int32 conversion that rounds by MXCSR, hence the intrinsic.
inline VD nearest(VD t) { return VD{_mm256_cvtepi32_pd(_mm256_cvtpd_epi32(t.raw))}; }
// single: t rounded to single and widened back (exactly).
inline VD single(VD t) {
  const DD dd;
  const DF4 df;
  return hn::PromoteTo(dd, hn::DemoteTo(df, t));
}
#endif

bool exp32_block32(const float* p, float* o) {
#if KVR_LANES_BASE
  (void)p, (void)o;
  return false;
#else
  constexpr int G = 8;
  const DD dd;
  const DF4 df;
  const hn::RebindToUnsigned<DD> du;
  // Regular (not special for the traversal): |x| above the tiny bound and below the bound of
  // its sign; NaNs and infinities lie above both bounds.
  {
    const hn::ScalableTag<int32_t> di;
    const auto abs = hn::Set(di, 0x7FFFFFFF), tiny = hn::Set(di, int32_t(kF32Tiny + 1));
    const auto over = hn::Set(di, int32_t(kF32Over - 1)), step = hn::Set(di, int32_t(kF32Over - kF32Under));
    auto bad = hn::Lt(abs, abs);
    for (int k = 0; k < 4; ++k) {
      const auto b = hn::LoadU(di, reinterpret_cast<const int32_t*>(p) + 8 * k);
      const auto a = hn::And(b, abs);
      const auto top = hn::Sub(over, hn::And(hn::ShiftRight<31>(b), step));
      bad = hn::Or(bad, hn::Or(hn::Lt(a, tiny), hn::Gt(a, top)));
    }
    if (!hn::AllFalse(di, bad)) return false;
  }
  const VD l2e = hn::Set(dd, kC.l2e), ln2 = hn::Set(dd, kC.ln2), c10 = hn::Set(dd, kC.c10);
  const VD c50 = hn::Set(dd, kC.c50), c12 = hn::Set(dd, kC.c12), one = hn::Set(dd, 1.0);
  const VD bias = hn::Set(dd, 1023.0 + 4503599627370496.0);  // n + 1023 + 2^52 leaves n + 1023 low
  // Slots 2 and 1 (lanes 1 and 2) round their reduced argument to single.
  alignas(32) static constexpr uint64_t kMid[4] = {0, ~uint64_t(0), ~uint64_t(0), 0};
  const auto mid = hn::MaskFromVec(hn::BitCast(dd, hn::Load(du, kMid)));
  VD nn[G], N[G], S[G], P[G], R[G];
#pragma GCC unroll 8
  for (int g = 0; g < G; ++g) {
    const VD X = hn::PromoteTo(dd, hn::LoadU(df, p + 4 * g));
    nn[g] = nearest(hn::Mul(X, l2e));
    VD r = hn::Sub(X, hn::Mul(nn[g], ln2));
    r = hn::IfThenElse(mid, single(r), r);
    const VD a = hn::Add(hn::Mul(r, r), c10);
    const VD u = hn::Mul(r, hn::Add(a, c50));
    const VD a12 = hn::Mul(a, c12);
    N[g] = single(hn::Add(u, a12));
    const VD w = hn::Sub(a12, u);  // D
    // S: the lanes swapped in pairs; P: the pair products (D3 D2 in lanes 0, 1; D1 D0 in 2, 3);
    // R: 1 / ((D1 D0) (D3 D2)) in every lane.
    S[g] = hn::Shuffle01(w);
    P[g] = hn::Mul(w, S[g]);
  }
#pragma GCC unroll 8
  for (int g = 0; g < G; ++g) R[g] = hn::Div(one, hn::Mul(hn::SwapAdjacentBlocks(P[g]), P[g]));
#pragma GCC unroll 8
  for (int g = 0; g < G; ++g) {
    // inv3, inv2 = (D2, D3) t21 and inv1, inv0 = (D0, D1) t34, t21 = d21 R, t34 = d34 R.
    const VD inv = hn::Mul(S[g], hn::Mul(hn::SwapAdjacentBlocks(P[g]), R[g]));
    const VD p2n = hn::BitCast(dd, hn::ShiftLeft<52>(hn::BitCast(du, hn::Add(nn[g], bias))));
    hn::StoreU(hn::DemoteTo(df, hn::Mul(hn::Mul(inv, N[g]), p2n)), df, o + 4 * g);
  }
  return true;
#endif
}

bool exp64_block32(const double* p, double* o) {
#if KVR_LANES_BASE
  (void)p, (void)o;
  return false;
#else
  constexpr int G = 8;
  const DD dd;
  const hn::RebindToSigned<DD> dl;
  const hn::RebindToUnsigned<DD> du;
  // Regular: not special and at least 2^-500 in magnitude, read from the upper words.
  VD x[G];
  {
    const auto abs = hn::Set(dl, int64_t(0x7FFFFFFFFFFFFFFF));
    const auto low = hn::Set(dl, int64_t(kF64GroupLow >> 32)), top = hn::Set(dl, int64_t(kF64Bound - 1));
    auto bad = hn::Lt(abs, abs);
    for (int g = 0; g < G; ++g) {
      x[g] = hn::LoadU(dd, p + 4 * g);
      const auto u = hn::ShiftRight<32>(hn::And(hn::BitCast(dl, x[g]), abs));
      bad = hn::Or(bad, hn::Or(hn::Lt(u, low), hn::Gt(u, top)));
    }
    if (!hn::AllFalse(dl, bad)) return false;
  }
  const VD inv_ln2 = hn::Set(dd, kC.inv_ln2), ln2hi = hn::Set(dd, kC.ln2hi), ln2lo = hn::Set(dd, kC.ln2lo);
  const VD p1 = hn::Set(dd, kC.p1), p2 = hn::Set(dd, kC.p2), p3 = hn::Set(dd, kC.p3), p4 = hn::Set(dd, kC.p4);
  const VD p5 = hn::Set(dd, kC.p5), two = hn::Set(dd, 2.0), one = hn::Set(dd, 1.0);
  const VD bias = hn::Set(dd, 1023.0 + 4503599627370496.0), nlo = hn::Set(dd, -1022.0), nhi = hn::Set(dd, 1023.0);
  VD nn[G], hi[G], lo[G], r[G], c[G], S[G], P[G];
#pragma GCC unroll 8
  for (int g = 0; g < G; ++g) {
    nn[g] = nearest(hn::Mul(x[g], inv_ln2));
    hi[g] = hn::Sub(x[g], hn::Mul(nn[g], ln2hi));
    lo[g] = hn::Mul(nn[g], ln2lo);
    r[g] = hn::Sub(hi[g], lo[g]);
    const VD z = hn::Mul(r[g], r[g]);
    VD q = hn::Mul(z, p5);
    q = hn::Mul(z, hn::Add(q, p4));
    q = hn::Mul(z, hn::Add(q, p3));
    q = hn::Mul(z, hn::Add(q, p2));
    q = hn::Mul(z, hn::Add(q, p1));
    c[g] = hn::Sub(r[g], q);
    const VD w = hn::Sub(two, c[g]);  // E
    S[g] = hn::Shuffle01(w);
    P[g] = hn::Mul(w, S[g]);
  }
#pragma GCC unroll 8
  for (int g = 0; g < G; ++g) {
    const VD other = hn::SwapAdjacentBlocks(P[g]);
    const VD R = hn::Div(one, hn::Mul(other, P[g]));
    // inv3, inv2 = R (E2, E3) e21 and inv1, inv0 = R (E0, E1) e34.
    const VD inv = hn::Mul(hn::Mul(R, S[g]), other);
    const VD q = hn::Mul(hn::Mul(inv, c[g]), r[g]);
    const VD y = hn::Sub(one, hn::Sub(hn::Sub(lo[g], q), hi[g]));
    if (hn::AllTrue(dd, hn::And(hn::Ge(nn[g], nlo), hn::Le(nn[g], nhi)))) {
      const VD p2n = hn::BitCast(dd, hn::ShiftLeft<52>(hn::BitCast(du, hn::Add(nn[g], bias))));
      hn::StoreU(hn::Mul(y, p2n), dd, o + 4 * g);
      continue;
    }
    // 2^n outside the normal range in a lane: finished lane by lane, as exp64_finish is.
    alignas(32) double yv[4];
    alignas(16) int32_t ni[4];
    hn::Store(y, dd, yv);
    hn::Store(hn::Vec128<int32_t>{_mm256_cvtpd_epi32(nn[g].raw)}, hn::Full128<int32_t>(), ni);
    auto pow2d = [](int n) { return from_bits<double>(uint64_t(uint32_t(n + 1023)) << 52); };
    for (int j = 0; j < 4; ++j) {
      const int ns = ni[j];
      double* out = o + 4 * g + j;
      if (ns <= -1023) *out = 0.0;
      else if (ns > 1023) *out = (yv[j] * pow2d(1023)) * pow2d(ns - 1023);
      else *out = yv[j] * pow2d(ns);
    }
  }
  return true;
#endif
}

}  // namespace kvr::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace kvr {
HWY_EXPORT(exp32_block32);
HWY_EXPORT(exp64_block32);
bool exp32_block32_wide(const float* p, float* o) { return HWY_DYNAMIC_DISPATCH(exp32_block32)(p, o); }
bool exp64_block32_wide(const double* p, double* o) { return HWY_DYNAMIC_DISPATCH(exp64_block32)(p, o); }
}  // namespace kvr
#endif
#endif  // KVR_LANES
