// kvrs/math/sqrt_lanes.cpp: the float and double roots on the wide lanes. The same rows as the
// SSE2 ones in Sqrt.cpp (whose comments hold the argument for their bits), eight floats or
// four doubles a register; the baseline slot runs the SSE2 rows, and every tail shorter than a
// register goes to them too.
#include "kvrs/math/math_lanes.h"

#if KVR_LANES
#include "common/x87.h"
#include "kvrs_core.h"

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "kvrs/math/sqrt_lanes.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace kvr::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// Negative elements (an ordered compare: NaNs and -0 are not below zero, negative denormals are,
// DAZ being clear) get the NaN constant and set the warning; the rest go through the root.
int sqrt32f(const Kvr32f* src, Kvr32f* dst, int len) {
#if KVR_LANES_BASE
  return sqrt32f_sse(src, dst, len);
#else
  const hn::ScalableTag<float> d;
  const int N = int(hn::Lanes(d));
  const auto zero = hn::Zero(d), nan = hn::Set(d, kvrConstantOfNAN_32f);
  auto neg = hn::Lt(zero, zero);
  auto root = [&](int x) {
    const auto v = hn::LoadU(d, src + x);
    const auto m = hn::Lt(v, zero);
    neg = hn::Or(neg, m);
    return hn::IfThenElse(m, nan, hn::Sqrt(v));
  };
  int x = 0;
  for (; x + 4 * N <= len; x += 4 * N) {
    const auto r0 = root(x), r1 = root(x + N), r2 = root(x + 2 * N), r3 = root(x + 3 * N);
    hn::StoreU(r0, d, dst + x);
    hn::StoreU(r1, d, dst + x + N);
    hn::StoreU(r2, d, dst + x + 2 * N);
    hn::StoreU(r3, d, dst + x + 3 * N);
  }
  for (; x + N <= len; x += N) hn::StoreU(root(x), d, dst + x);
  const int any = hn::AllFalse(d, neg) ? 0 : 1;
  return (x < len ? sqrt32f_sse(src + x, dst + x, len - x) : 0) | any;
#endif
}

#if !KVR_LANES_BASE
// near_mid: the lanes of the roots r (of x > 0, in pos) that the 64-bit near-midpoint test of
// Sqrt.cpp flags: R^2 + R + 2^42 or R^2 - R + 2^42 has bits 43..50 clear, R the root's bits.
template <class D, class V, class M> inline M near_mid(D dd, V r, M pos) {
  const hn::RebindToUnsigned<D> du;
  const hn::Repartition<uint32_t, D> d32;
  const auto R = hn::BitCast(du, r);
  // R^2 modulo 2^51 from R = a 2^32 + b: b^2 + (a b) 2^33.
  const auto sq = hn::Add(hn::MulEven(hn::BitCast(d32, R), hn::BitCast(d32, R)),
                          hn::ShiftLeft<33>(hn::MulEven(hn::BitCast(d32, hn::ShiftRight<32>(R)), hn::BitCast(d32, R))));
  const auto w = hn::Set(du, uint64_t(1) << 42), mask = hn::Set(du, uint64_t(0xFF) << 43), z = hn::Zero(du);
  const auto up = hn::And(hn::Add(sq, hn::Add(R, w)), mask);
  const auto dn = hn::And(hn::Sub(sq, hn::Sub(R, w)), mask);
  return hn::And(pos, hn::RebindMask(dd, hn::Or(hn::Eq(up, z), hn::Eq(dn, z))));
}
#endif

int sqrt64f(const Kvr64f* src, Kvr64f* dst, int len, bool check) {
#if KVR_LANES_BASE
  return sqrt64f_sse(src, dst, len, check);
#else
  const hn::ScalableTag<double> d;
  const int N = int(hn::Lanes(d));
  const auto zero = hn::Zero(d), nan = hn::Set(d, kvrConstantOfNAN_64f);
  auto neg = hn::Lt(zero, zero);
  // root: the lanes of block x; flagged lanes (check) take the x87 root.
  auto root = [&](int x, auto& bad) {
    const auto v = hn::LoadU(d, src + x);
    const auto m = hn::Lt(v, zero);
    neg = hn::Or(neg, m);
    const auto r = hn::Sqrt(v);
    if (check) bad = near_mid(d, r, hn::Gt(v, zero));
    return hn::IfThenElse(m, nan, r);
  };
  auto fix = [&](decltype(zero) r, decltype(neg) bad, int x) {
    if (hn::AllFalse(d, bad)) return r;
    const hn::RebindToUnsigned<decltype(d)> du;
    alignas(32) double o[8];
    alignas(32) uint64_t f[8];
    hn::Store(r, d, o);
    hn::Store(hn::BitCast(du, hn::VecFromMask(d, bad)), du, f);
    for (int j = 0; j < N; ++j)
      if (f[j]) x87::st(&o[j], x87::sqrt(x87::ld(src + x + j)));
    return hn::Load(d, o);
  };
  int x = 0;
  for (; x + 4 * N <= len; x += 4 * N) {
    auto b0 = neg, b1 = neg, b2 = neg, b3 = neg;
    auto r0 = root(x, b0), r1 = root(x + N, b1), r2 = root(x + 2 * N, b2), r3 = root(x + 3 * N, b3);
    if (check && !hn::AllFalse(d, hn::Or(hn::Or(b0, b1), hn::Or(b2, b3)))) {
      r0 = fix(r0, b0, x);
      r1 = fix(r1, b1, x + N);
      r2 = fix(r2, b2, x + 2 * N);
      r3 = fix(r3, b3, x + 3 * N);
    }
    hn::StoreU(r0, d, dst + x);
    hn::StoreU(r1, d, dst + x + N);
    hn::StoreU(r2, d, dst + x + 2 * N);
    hn::StoreU(r3, d, dst + x + 3 * N);
  }
  for (; x + N <= len; x += N) {
    auto b0 = neg;
    auto r = root(x, b0);
    if (check) r = fix(r, b0, x);
    hn::StoreU(r, d, dst + x);
  }
  const int any = hn::AllFalse(d, neg) ? 0 : 1;
  return (x < len ? sqrt64f_sse(src + x, dst + x, len - x, check) : 0) | any;
#endif
}

}  // namespace kvr::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace kvr {
HWY_EXPORT(sqrt32f);
HWY_EXPORT(sqrt64f);
int sqrt32f_wide(const Kvr32f* src, Kvr32f* dst, int len) { return HWY_DYNAMIC_DISPATCH(sqrt32f)(src, dst, len); }
int sqrt64f_wide(const Kvr64f* src, Kvr64f* dst, int len, bool check) {
  return HWY_DYNAMIC_DISPATCH(sqrt64f)(src, dst, len, check);
}
}  // namespace kvr
#endif
#endif  // KVR_LANES
