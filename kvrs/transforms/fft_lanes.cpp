// kvrs/transforms/fft_lanes.cpp: the interleaved FFT's radix-4 stages and the real FFT's
// recombinations on the wide lanes. The
// SSE2 stage (radix4_stage_c1 in fft_butterflies.h) holds one complex (re, im) per register;
// here a register holds the complexes of j and j + 1, with their twiddles as (wr_j, wr_j,
// wr_j+1, wr_j+1) and (-wi_j, wi_j, -wi_j+1, wi_j+1) (conjugated for the inverse), and every
// operation is the SSE2 stage's on the same operands (a product and a sum rounded to double,
// the stores to float under the caller's rounding in MXCSR; no fused operation). The element
// j = 0 is not multiplied, as there, so its lanes take the untwiddled values. The first pass
// takes two groups of four a step and the radix-8 stage of odd orders one group of eight; the
// baseline slot runs the SSE2 passes.
#include "kvrs/transforms/fft_lanes.h"

#if KVR_LANES
#include "kvrs/transforms/fft_butterflies.h"

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "kvrs/transforms/fft_lanes.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace kvr::fft::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

#if !KVR_LANES_BASE
using DD = hn::ScalableTag<double>;
using VD = hn::Vec<DD>;
using DF4 = hn::Rebind<float, DD>;

// Two complexes at p (four floats) as four doubles, and back with the one rounding to float.
inline VD ld2c(const float* p) { return hn::PromoteTo(DD(), hn::LoadU(DF4(), p)); }
inline void st2c(float* p, VD v) { hn::StoreU(hn::DemoteTo(DF4(), v), DF4(), p); }
// One complex at p in both halves: (re, im, re, im).
inline VD ld2c_pair(const float* p) {
  const hn::Full64<float> d2;
  const hn::Full128<float> d4;
  const auto f = hn::LoadU(d2, p);
  return hn::PromoteTo(DD(), hn::Combine(d4, f, f));
}
// The sign flips of the SSE2 stage, per complex: neg_hi (re, -im) and neg_lo (-re, im).
inline VD flip(VD v, bool hi) {
  const DD dd;
  alignas(32) static constexpr double kHi[4] = {0.0, -0.0, 0.0, -0.0};
  alignas(32) static constexpr double kLo[4] = {-0.0, 0.0, -0.0, 0.0};
  return hn::Xor(v, hn::Load(dd, hi ? kHi : kLo));
}
// cmul1: (wr vr + (-wi) vi, wr vi + wi vr) per complex, as the SSE2 stage's.
inline VD cmul1(VD wrr, VD nwi, VD v) { return hn::Add(hn::Mul(wrr, v), hn::Mul(nwi, hn::Shuffle01(v))); }

// first_c2: the first pass on two groups of four at a time: the four registers of the groups
// g and g + 4 are regrouped by 128-bit halves so that a register holds the same element of both
// groups, and back (moves only).
template <bool Inv> void first_c2(float* p, idx N) {
  const DD dd;
  for (idx g = 0; g < N; g += 8) {
    float* y = p + 2 * g;
    const VD v0 = ld2c(y), v1 = ld2c(y + 4), v2 = ld2c(y + 8), v3 = ld2c(y + 12);
    const VD x0 = hn::ConcatLowerLower(dd, v2, v0), x1 = hn::ConcatUpperUpper(dd, v2, v0);
    const VD x2 = hn::ConcatLowerLower(dd, v3, v1), x3 = hn::ConcatUpperUpper(dd, v3, v1);
    const VD a = hn::Add(x0, x1), b = hn::Sub(x0, x1);
    const VD c = hn::Add(x2, x3), d = hn::Sub(x2, x3);
    const VD e = flip(hn::Shuffle01(d), true);  // (di, -dr): b + e = b - i*d
    const VD o0 = hn::Add(a, c), o2 = hn::Sub(a, c);
    const VD o1 = Inv ? hn::Sub(b, e) : hn::Add(b, e), o3 = Inv ? hn::Add(b, e) : hn::Sub(b, e);
    st2c(y, hn::ConcatLowerLower(dd, o1, o0));
    st2c(y + 4, hn::ConcatLowerLower(dd, o3, o2));
    st2c(y + 8, hn::ConcatUpperUpper(dd, o1, o0));
    st2c(y + 12, hn::ConcatUpperUpper(dd, o3, o2));
  }
}

// radix8_c2: for odd orders, the radix-8 stage after the first pass, the SSE2 stage's
// operations two complexes a register: (v0, v1) and (v2, v3) take their factors 1, W_8^1, -+i
// and W_8^3 by computing both candidates of a register and keeping each complex's own; returns
// the length of the first radix-4 stage that follows.
template <bool Inv> idx radix8_c2(float* p, idx N, const float* tab) {
  int order = 0;
  while ((idx(1) << order) < N) ++order;
  if (!(order & 1)) return 16;
  const DD dd;
  alignas(32) static constexpr uint64_t kFirst[4] = {~uint64_t(0), ~uint64_t(0), 0, 0};
  const auto first = hn::MaskFromVec(hn::BitCast(dd, hn::Load(hn::RebindToUnsigned<DD>(), kFirst)));
  const float* e = tab + 6 * (N / 8);
  // (wr, wr) and (-wi, wi) of W_8^1 and W_8^3 (conjugated for the inverse), in both halves.
  const VD w1 = ld2c_pair(e), w3 = ld2c_pair(e + 4);
  const VD w1rr = hn::InterleaveLower(dd, w1, w1), w3rr = hn::InterleaveLower(dd, w3, w3);
  const VD w1ii = flip(hn::InterleaveUpper(dd, w1, w1), Inv), w3ii = flip(hn::InterleaveUpper(dd, w3, w3), Inv);
  for (idx g = 0; g < N; g += 8) {
    float* y = p + 2 * g;
    const VD v01 = ld2c(y + 8), v23 = ld2c(y + 12);
    const VD t01 = hn::IfThenElse(first, v01, cmul1(w1rr, w1ii, v01));
    const VD t23 = hn::IfThenElse(first, flip(hn::Shuffle01(v23), !Inv), cmul1(w3rr, w3ii, v23));  // (-i or +i) v2
    const VD u01 = ld2c(y), u23 = ld2c(y + 4);
    st2c(y + 8, hn::Sub(u01, t01)), st2c(y, hn::Add(u01, t01));
    st2c(y + 12, hn::Sub(u23, t23)), st2c(y + 4, hn::Add(u23, t23));
  }
  return 32;
}

template <bool Inv> void stage_c2(float* p, idx N, idx L, const float* tab, idx stride) {
  const DD dd;
  const idx q = L / 4;
  alignas(32) static constexpr uint64_t kFirst[4] = {~uint64_t(0), ~uint64_t(0), 0, 0};
  const auto first = hn::MaskFromVec(hn::BitCast(dd, hn::Load(hn::RebindToUnsigned<DD>(), kFirst)));
  for (idx j = 0; j < q; j += 2) {
    // The twiddles of j and j + 1 (W^j for j + 2q, W^2j for j + q, W^3j for j + 3q), widened
    // exactly: (wr, wr) pairs and the (wi, wi) pairs with one sign flipped, as the SSE2 stage.
    VD w[6];
    for (int t = 0; t < 3; ++t) {
      const hn::Full64<float> d2;
      const hn::Full128<float> d4;
      const VD v = hn::PromoteTo(dd, hn::Combine(d4, hn::LoadU(d2, tab + (j + 1) * stride + 2 * t),
                                                 hn::LoadU(d2, tab + j * stride + 2 * t)));
      w[2 * t] = hn::InterleaveLower(dd, v, v);
      w[2 * t + 1] = flip(hn::InterleaveUpper(dd, v, v), Inv);  // (-wi, wi), or (wi, -wi) inverse
    }
    for (idx blk = 0; blk < N; blk += L) {
      float* y = p + 2 * blk;
      VD u2 = ld2c(y + 2 * (j + 2 * q)), u3 = ld2c(y + 2 * (j + 3 * q)), u1 = ld2c(y + 2 * (j + q));
      const VD t2 = cmul1(w[0], w[1], u2), t3 = cmul1(w[4], w[5], u3), t1 = cmul1(w[2], w[3], u1);
      if (j == 0) {
        u2 = hn::IfThenElse(first, u2, t2), u3 = hn::IfThenElse(first, u3, t3), u1 = hn::IfThenElse(first, u1, t1);
      } else {
        u2 = t2, u3 = t3, u1 = t1;
      }
      const VD s23 = hn::Add(u2, u3), d23 = hn::Sub(u2, u3);
      const VD u0 = ld2c(y + 2 * j);
      const VD s01 = hn::Add(u0, u1), d01 = hn::Sub(u0, u1);
      const VD e = flip(hn::Shuffle01(d23), true);  // (d23i, -d23r): d01 + e = d01 - i*d23
      st2c(y + 2 * j, hn::Add(s01, s23));
      st2c(y + 2 * (j + 2 * q), hn::Sub(s01, s23));
      st2c(y + 2 * (j + q), Inv ? hn::Sub(d01, e) : hn::Add(d01, e));
      st2c(y + 2 * (j + 3 * q), Inv ? hn::Add(d01, e) : hn::Sub(d01, e));
    }
  }
}
#endif

template <bool Inv> void radix4_inter_t(float* p, idx N, const float* tab) {
  const WInter x{p};
#if KVR_LANES_BASE
  radix4_stages_wide<Inv>(x, N, radix4_head_wide<Inv>(x, N, tab), tab);
#else
  if (N >= 8) first_c2<Inv>(p, N);
  else radix4_first_wide<Inv>(x, N);
  const idx L0 = N >= 8 ? radix8_c2<Inv>(p, N, tab) : radix8_stage_wide<Inv>(x, N, tab);
  for (idx L = L0; L <= N; L *= 4) stage_c2<Inv>(p, N, L, tab, 6 * (N / L));
#endif
}
void radix4_inter(float* p, idx N, const float* tab, bool inv) {
  if (inv) radix4_inter_t<true>(p, N, tab);
  else radix4_inter_t<false>(p, N, tab);
}

#include "kvrs/transforms/fft_steps-inl.h"

// The recombination: four pairs k..k+3 beside their mirrors M-k-3..M-k (loaded from M - k - 3,
// lanes reversed), parts split into registers of four doubles (moves only), the combine step of
// fft_steps-inl.h, and back. Each group of pairs is read before it is written.
#if !KVR_LANES_BASE
inline void ld4(const float* p, VD& re, VD& im) {
  const hn::ScalableTag<float> d8;
  const hn::Half<decltype(d8)> d4;
  const auto v = hn::LoadU(d8, p);
  re = hn::PromoteTo(DD(), hn::LowerHalf(d4, hn::ConcatEven(d8, v, v)));
  im = hn::PromoteTo(DD(), hn::LowerHalf(d4, hn::ConcatOdd(d8, v, v)));
}
inline void st4(float* p, VD re, VD im) {
  const hn::Full128<float> d4;
  const auto r = hn::DemoteTo(d4, re), i = hn::DemoteTo(d4, im);
  hn::StoreU(hn::InterleaveLower(d4, r, i), d4, p);
  hn::StoreU(hn::InterleaveUpper(d4, r, i), d4, p + 4);
}
template <class Step> idx recombine4(const float* src, float* dst, idx M, const float* table, Step step) {
  const DD dd;
  idx k = 1;
  for (; k + 3 < M / 2; k += 4) {
    VD zr, zi, yr, yi, t0, t1;
    ld4(src + 2 * k, zr, zi);
    ld4(table + 2 * k, t0, t1);
    ld4(src + 2 * (M - k - 3), yr, yi);
    yr = hn::Reverse(dd, yr), yi = hn::Reverse(dd, yi);
    VD kr, ki, mr, mi;
    step(zr, zi, yr, yi, t0, t1, kr, ki, mr, mi);
    st4(dst + 2 * k, kr, ki);
    st4(dst + 2 * (M - k - 3), hn::Reverse(dd, mr), hn::Reverse(dd, mi));
  }
  return k;
}
#endif

idx recombine(const float* src, float* dst, idx M, const float* table, bool ccs) {
#if KVR_LANES_BASE
  (void)src, (void)dst, (void)M, (void)table, (void)ccs;
  return 1;
#else
  return ccs ? recombine4(src, dst, M, table, CcsStep{}) : recombine4(src, dst, M, table, RealStep{});
#endif
}

}  // namespace kvr::fft::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace kvr::fft {
HWY_EXPORT(radix4_inter);
HWY_EXPORT(recombine);
std::ptrdiff_t recombine_lanes(const float* src, float* dst, std::ptrdiff_t M, const float* table, bool ccs) {
  return HWY_DYNAMIC_DISPATCH(recombine)(src, dst, M, table, ccs);
}
void radix4_inter_lanes(float* p, std::ptrdiff_t N, const float* tab, bool inv) {
  HWY_DYNAMIC_DISPATCH(radix4_inter)(p, N, tab, inv);
}
}  // namespace kvr::fft
#endif
#endif  // KVR_LANES
