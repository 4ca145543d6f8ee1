// kvrs/arith/div_lanes.cpp: the division rows on the wide lanes: the SSE2 rows of Div.cpp and
// div_int_sse.h (whose comments hold the argument for their bits) eight floats a register; a
// register holds two groups of four, and a group in which a lane could differ goes to the x87
// group kernel as on SSE2. The baseline slot runs the SSE2 rows.
#include "kvrs/arith/div_lanes.h"

#if KVR_LANES
#include <cfloat>
#include <cstring>

#include "kvrs/arith/muldiv_kernels.h"
#include "kvrs_core.h"

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "kvrs/arith/div_lanes.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace kvr::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

#if !KVR_LANES_BASE
using DF = hn::ScalableTag<float>;
using VF = hn::Vec<DF>;
using MF = hn::Mask<DF>;

// odd_lanes: quotients r = x / d zero, tiny, infinite or NaN, bar a zero quotient of a zero
// dividend (one window test on the magnitude's bits: mag + 0x7F7FFFFF wraps the normal
// magnitudes onto INT_MIN..0xFEFFFFFE).
inline MF odd_lanes(VF r, VF x) {
  const DF df;
  const hn::RebindToSigned<DF> di;
  const auto mag = hn::And(hn::BitCast(di, r), hn::Set(di, 0x7FFFFFFF));
  const auto u = hn::Add(mag, hn::Set(di, 0x7F7FFFFF));
  const auto window = hn::RebindMask(df, hn::Gt(u, hn::Set(di, int32_t(0xFEFFFFFEu))));
  const auto keep = hn::Or(hn::Not(hn::Eq(x, hn::Zero(df))), hn::IsNaN(r));
  return hn::And(window, keep);
}
// groups_of: bit g set where group g (lanes 4g..4g+3) has a lane of m.
inline unsigned groups_of(MF m) {
  const DF df;
  uint8_t bits[8] = {};
  hn::StoreMaskBits(df, m, bits);
  return ((bits[0] & 0x0F) ? 1u : 0u) | ((bits[0] & 0xF0) ? 2u : 0u);
}
// exact_groups: the groups with a lane where r d == x exactly (in double, exact for singles),
// x non-zero.
inline unsigned exact_groups(VF r, VF d, VF x) {
  const DF df;
  const hn::Half<DF> dh;
  const hn::Repartition<double, DF> dd;
  const auto nz = hn::Not(hn::Eq(x, hn::Zero(df)));
  auto half = [&](auto rr, auto ddv, auto xx) {
    return hn::Eq(hn::Mul(hn::PromoteTo(dd, rr), hn::PromoteTo(dd, ddv)), hn::PromoteTo(dd, xx));
  };
  const auto lo = half(hn::LowerHalf(dh, r), hn::LowerHalf(dh, d), hn::LowerHalf(dh, x));
  const auto hi = half(hn::UpperHalf(dh, r), hn::UpperHalf(dh, d), hn::UpperHalf(dh, x));
  uint8_t nzb[8] = {}, lob[8] = {}, hib[8] = {};
  hn::StoreMaskBits(df, nz, nzb);
  hn::StoreMaskBits(dd, lo, lob);
  hn::StoreMaskBits(dd, hi, hib);
  return ((lob[0] & nzb[0] & 0x0F) ? 1u : 0u) | (((hib[0] << 4) & nzb[0] & 0xF0) ? 2u : 0u);
}
// clean: four quotient registers need no lane looked at (every |r| above the smallest normal,
// their sum finite; a sum that overflows only sends a clean block to the lane tests).
inline bool clean(const VF* r) {
  const DF df;
  const auto lo = hn::Min(hn::Min(hn::Abs(r[0]), hn::Abs(r[1])), hn::Min(hn::Abs(r[2]), hn::Abs(r[3])));
  const auto sum = hn::Add(hn::Add(r[0], r[1]), hn::Add(r[2], r[3]));
  return hn::AllFalse(df, hn::Or(hn::Le(lo, hn::Set(df, FLT_MIN)), hn::IsNaN(hn::Sub(sum, sum))));
}
template <bool Directed> int f32_group(const Kvr32f* a, const Kvr32f* b, Kvr32f* d, int n) {
  const DF df;
  constexpr int N = 8;
  static_assert(hn::MaxLanes(DF()) == N, "two groups of four a register");
  int z = 0, x = 0;
  for (; x + 4 * N <= n; x += 4 * N) {
    VF r[4];
    for (int g = 0; g < 4; ++g) r[g] = hn::Div(hn::LoadU(df, b + x + N * g), hn::LoadU(df, a + x + N * g));
    unsigned bad = 0;
    if (Directed || !clean(r)) {
      for (int g = 0; g < 4; ++g) {
        const VF va = hn::LoadU(df, a + x + N * g), vb = hn::LoadU(df, b + x + N * g);
        unsigned m = groups_of(odd_lanes(r[g], vb));
        if constexpr (Directed) m |= exact_groups(r[g], va, vb);
        bad |= m << (2 * g);
      }
    }
    if (!bad) {
      for (int g = 0; g < 4; ++g) hn::StoreU(r[g], df, d + x + N * g);
      continue;
    }
    alignas(32) Kvr32f t[4 * N];
    for (int g = 0; g < 4; ++g) hn::Store(r[g], df, t + N * g);
    for (int q = 0; q < 8; ++q)
      if (bad & (1u << q)) z |= ownps_qxDiv_Aligned_32f(a + x + 4 * q, b + x + 4 * q, t + 4 * q, 4);
    std::memcpy(d + x, t, sizeof t);
  }
  for (; x + N <= n; x += N) {
    const VF va = hn::LoadU(df, a + x), vb = hn::LoadU(df, b + x);
    const VF r = hn::Div(vb, va);
    unsigned m = groups_of(odd_lanes(r, vb));
    if constexpr (Directed) m |= exact_groups(r, va, vb);
    if (!m) {
      hn::StoreU(r, df, d + x);
      continue;
    }
    alignas(32) Kvr32f t[N];
    hn::Store(r, df, t);
    for (int q = 0; q < 2; ++q)
      if (m & (1u << q)) z |= ownps_qxDiv_Aligned_32f(a + x + 4 * q, b + x + 4 * q, t + 4 * q, 4);
    std::memcpy(d + x, t, sizeof t);
  }
  if (x < n) z |= Directed ? f32_group_sse_directed(a + x, b + x, d + x, n - x) : f32_group_sse_nearest(a + x, b + x, d + x, n - x);
  return z ? int(kvrStatusDividedByZero) : 0;
}
#endif

int f32_group_nearest(const Kvr32f* a, const Kvr32f* b, Kvr32f* d, int n) {
#if KVR_LANES_BASE
  return f32_group_sse_nearest(a, b, d, n);
#else
  return f32_group<false>(a, b, d, n);
#endif
}
int f32_group_directed(const Kvr32f* a, const Kvr32f* b, Kvr32f* d, int n) {
#if KVR_LANES_BASE
  return f32_group_sse_directed(a, b, d, n);
#else
  return f32_group<true>(a, b, d, n);
#endif
}

}  // namespace kvr::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace kvr {
HWY_EXPORT(f32_group_nearest);
HWY_EXPORT(f32_group_directed);
int f32_group_wide_nearest(const Kvr32f* a, const Kvr32f* b, Kvr32f* d, int n) {
  return HWY_DYNAMIC_DISPATCH(f32_group_nearest)(a, b, d, n);
}
int f32_group_wide_directed(const Kvr32f* a, const Kvr32f* b, Kvr32f* d, int n) {
  return HWY_DYNAMIC_DISPATCH(f32_group_directed)(a, b, d, n);
}
}  // namespace kvr
#endif
#endif  // KVR_LANES
