// kvrs/arith/div_lanes.cpp: the division rows on the wide lanes: the SSE2 rows of Div.cpp and
// div_int_sse.h (whose comments hold the argument for their bits) eight floats a register; a
// register holds two groups of four, and a group in which a lane could differ goes to the x87
// group kernel as on SSE2. The baseline slot runs the SSE2 rows.
#include "kvrs/arith/div_lanes.h"

#if KVR_LANES
#include <cfloat>
#include <cstring>

#include <type_traits>

#include "kvrs/arith/div_int_sse.h"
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
#pragma GCC unroll 4
    for (int g = 0; g < 4; ++g) r[g] = hn::Div(hn::LoadU(df, b + x + N * g), hn::LoadU(df, a + x + N * g));
    unsigned bad = 0;
    if (Directed || !clean(r)) {
#pragma GCC unroll 4
      for (int g = 0; g < 4; ++g) {
        const VF va = hn::LoadU(df, a + x + N * g), vb = hn::LoadU(df, b + x + N * g);
        unsigned m = groups_of(odd_lanes(r[g], vb));
        if constexpr (Directed) m |= exact_groups(r[g], va, vb);
        bad |= m << (2 * g);
      }
    }
    if (!bad) {
#pragma GCC unroll 4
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

// ---- integer quotients (the argument is in div_int_sse.h) ---------------------------------------
#if !KVR_LANES_BASE
using DI = hn::RebindToSigned<DF>;
using VI = hn::Vec<DI>;
using DD = hn::Repartition<double, DF>;
using VD = hn::Vec<DD>;

// Scale: the per-call powers of two, 2^sf for the divisor (sf > 0) and 2^-sf for the dividend
// (sf < 0), after clamp_sf, built from their exponent bits.
struct Scale {
  VF up, dn;
  VD dnd;
  explicit Scale(int s) {
    const DF df;
    const DI di;
    const DD dd;
    const hn::RebindToSigned<DD> dl;
    const int c = divide::clamp_sf(s), u = c > 0 ? c : 0, n = c < 0 ? -c : 0;
    up = hn::BitCast(df, hn::Set(di, (127 + u) << 23));
    dn = hn::BitCast(df, hn::Set(di, (127 + n) << 23));
    dnd = hn::BitCast(dd, hn::Set(dl, int64_t(1023 + n) << 52));
  }
};
template <int Sc> inline VF scaled_quot(VF x, VF d, const Scale& s) {
  if constexpr (Sc > 0) d = hn::Mul(d, s.up);
  if constexpr (Sc < 0) x = hn::Mul(x, s.dn);
  return hn::Div(x, d);
}
// tie_bits: the lanes of q (rounded to r) lying exactly half-way between integers, as bits.
inline unsigned tie_bits(VF q, VI r) {
  const DF df;
  uint8_t b[8] = {};
  hn::StoreMaskBits(df, hn::Eq(hn::Abs(hn::Sub(q, hn::ConvertTo(df, r))), hn::Set(df, 0.5f)), b);
  return b[0];
}

// Block8u / Block16s: the 32-byte block at x; body() leaves the rounded, saturated lanes in r
// (as int32, eight a register) and, with Ties, the tie lanes in tie; store() writes them.
template <int Sc> struct Block8u {
  static constexpr int N = 32;
  using T = Kvr8u;
  VI r[4];
  static bool has_zero(const T* a) {
    const hn::ScalableTag<uint8_t> d8;
    return !hn::AllFalse(d8, hn::Eq(hn::LoadU(d8, a), hn::Zero(d8)));
  }
  template <bool Ties, bool Zeros> void body(const T* a, const T* b, const Scale& s, unsigned* tie) {
    const DF df;
    const DI di;
    const hn::Rebind<uint8_t, DI> d8;
    unsigned t = 0;
#pragma GCC unroll 4
    for (int j = 0; j < 4; ++j) {
      VF dv = hn::ConvertTo(df, hn::PromoteTo(di, hn::LoadU(d8, a + 8 * j)));
      if constexpr (Zeros) dv = hn::Max(dv, hn::Set(df, divide::kTinyDivisor));  // 8u divisors are >= 0
      VF q = scaled_quot<Sc>(hn::ConvertTo(df, hn::PromoteTo(di, hn::LoadU(d8, b + 8 * j))), dv, s);
      if constexpr (Zeros || Sc < 0) q = hn::Min(q, hn::Set(df, 255.0f));
      r[j] = hn::NearestInt(q);
      if constexpr (Ties) t |= tie_bits(q, r[j]) << (8 * j);
    }
    if constexpr (Ties) *tie = t;
  }
  void store(T* d) const {
    const hn::Rebind<uint8_t, DI> d8;
#pragma GCC unroll 4
    for (int j = 0; j < 4; ++j) hn::StoreU(hn::DemoteTo(d8, r[j]), d8, d + 8 * j);
  }
};
template <int Sc> struct Block16s {
  static constexpr int N = 16;
  using T = Kvr16s;
  VI r[2];
  static bool has_zero(const T* a) {
    const hn::ScalableTag<int16_t> d16;
    return !hn::AllFalse(d16, hn::Eq(hn::LoadU(d16, a), hn::Zero(d16)));
  }
  // eight: the int32 quotients of eight lanes, and their tie lanes.
  template <bool Ties, bool Zeros> static VI eight(VI xi, VI di32, const Scale& s, unsigned* t) {
    const DF df;
    if constexpr (Sc < 0) {
      // sf < 0: the quotient in double, four lanes a half.
      const DD dd;
      const hn::Half<DI> dh;
      auto four = [&](hn::Vec<hn::Half<DI>> xv, hn::Vec<hn::Half<DI>> dv, unsigned* tt) {
        VD q = hn::Div(hn::Mul(hn::PromoteTo(dd, xv), s.dnd), hn::PromoteTo(dd, dv));
        if constexpr (Zeros) q = hn::IfThenZeroElse(hn::IsNaN(q), q);  // 0 / 0 -> 0
        q = hn::Min(hn::Max(q, hn::Set(dd, -32768.0)), hn::Set(dd, 32767.0));
        const VD rq = hn::Round(q);  // to nearest even, as cvtpd2dq under the mapped rounding
        if constexpr (Ties) {
          uint8_t b[8] = {};
          hn::StoreMaskBits(dd, hn::Eq(hn::Abs(hn::Sub(q, rq)), hn::Set(dd, 0.5)), b);
          *tt = b[0];
        }
        return hn::DemoteTo(dh, rq);
      };
      unsigned t0 = 0, t1 = 0;
      const auto lo = four(hn::LowerHalf(dh, xi), hn::LowerHalf(dh, di32), &t0);
      const auto hi = four(hn::UpperHalf(dh, xi), hn::UpperHalf(dh, di32), &t1);
      if constexpr (Ties) *t = t0 | t1 << 4;
      return hn::Combine(DI(), hi, lo);
    } else {
      VF q = scaled_quot<Sc>(hn::ConvertTo(df, xi), hn::ConvertTo(df, di32), s);
      if constexpr (Zeros) q = hn::IfThenZeroElse(hn::IsNaN(q), q);  // 0 / 0 -> 0
      if constexpr (Zeros || Sc < 0) q = hn::Min(hn::Max(q, hn::Set(df, -32768.0f)), hn::Set(df, 32767.0f));
      const VI r = hn::NearestInt(q);
      if constexpr (Ties) *t = tie_bits(q, r);
      return r;
    }
  }
  template <bool Ties, bool Zeros> void body(const T* a, const T* b, const Scale& s, unsigned* tie) {
    const DI di;
    const hn::Rebind<int16_t, DI> d16;
    unsigned t0 = 0, t1 = 0;
    r[0] = eight<Ties, Zeros>(hn::PromoteTo(di, hn::LoadU(d16, b)), hn::PromoteTo(di, hn::LoadU(d16, a)), s, &t0);
    r[1] = eight<Ties, Zeros>(hn::PromoteTo(di, hn::LoadU(d16, b + 8)), hn::PromoteTo(di, hn::LoadU(d16, a + 8)), s, &t1);
    if constexpr (Ties) *tie = t0 | t1 << 8;
  }
  void store(T* d) const {
    const hn::Rebind<int16_t, DI> d16;
    hn::StoreU(hn::DemoteTo(d16, r[0]), d16, d);
    hn::StoreU(hn::DemoteTo(d16, r[1]), d16, d + 8);
  }
};

// block: one block; a block without a zero divisor (the common case) skips the zero handling.
template <bool Ties, class B> inline void block(B& blk, const typename B::T* a, const typename B::T* b, const Scale& s,
                                                unsigned* tie, bool* zero) {
  if (B::has_zero(a)) {
    *zero = true;
    blk.template body<Ties, true>(a, b, s, tie);
  } else {
    blk.template body<Ties, false>(a, b, s, tie);
  }
}

// int_row: the SSE2 int_row of div_int_sse.h on 32-byte blocks (the same tie batching); the
// rest of a run goes to the SSE2 row, which ends it on the x87 kernel.
template <class B, bool Group, int Sc>
HWY_NOINLINE int int_row(const typename B::T* a, const typename B::T* b, typename B::T* d, int n, int sf) {
  using T = typename B::T;
  constexpr int N = B::N;
  const Scale s(sf);
  bool zero = false;
  int x = 0, z = 0;
  B blk;
  if constexpr (Group) {
    const divide::IdivK k(sf);
    divide::TieBlocks<T, N> ties;
    auto run = [&](auto inPlace) {
      constexpr bool P = decltype(inPlace)::value;
      int kept = 0, seen = 0, count = 0;
      bool often = false;
      for (; x + N <= n; x += N) {
        unsigned tie = 0;
        block<true>(blk, a + x, b + x, s, &tie, &zero);
        // Frequent ties (two or more blocks in the last 32): every block fills a slot, so no
        // branch on them is mispredicted; rare ones take the branch.
        if (often) kept = ties.template record_mem<P>(kept, a, b, x, tie);
        else if (tie) kept = ties.template record_mem<P>(kept, a, b, x, tie);
        seen += tie != 0;
        if (++count == 32) {
          often = seen >= 2;
          seen = count = 0;
        }
        blk.store(d + x);
        if (kept == divide::TieBlocks<T, N>::kCap) {
          ties.flush(P ? nullptr : a, P ? nullptr : b, d, k, kept);
          kept = 0;
        }
      }
      ties.flush(P ? nullptr : a, P ? nullptr : b, d, k, kept);
    };
    // A destination that overlaps a source may overwrite a tie's operands before the batch.
    if (divide::overlaps(a, d, n) || divide::overlaps(b, d, n)) run(std::true_type{});
    else run(std::false_type{});
    z = ties.z;
  } else {
    unsigned unused = 0;
    for (; x + N <= n; x += N) {
      block<false>(blk, a + x, b + x, s, &unused, &zero);
      blk.store(d + x);
    }
  }
  if (x < n) z |= divide::int_row_sse(a + x, b + x, d + x, n - x, sf, Sc, Group);
  return (z || zero) ? int(kvrStatusDividedByZero) : 0;
}
template <template <int> class B, class T> inline int int_rows(const T* a, const T* b, T* d, int n, int sf, int sc, bool group) {
  if (sc < 0) return group ? int_row<B<-1>, true, -1>(a, b, d, n, sf) : int_row<B<-1>, false, -1>(a, b, d, n, sf);
  if (sc > 0) return group ? int_row<B<1>, true, 1>(a, b, d, n, sf) : int_row<B<1>, false, 1>(a, b, d, n, sf);
  return group ? int_row<B<0>, true, 0>(a, b, d, n, sf) : int_row<B<0>, false, 0>(a, b, d, n, sf);
}
#endif

int int_rows_8u(const Kvr8u* a, const Kvr8u* b, Kvr8u* d, int n, int sf, int sc, bool group) {
#if KVR_LANES_BASE
  return divide::int_row_sse(a, b, d, n, sf, sc, group);
#else
  return int_rows<Block8u>(a, b, d, n, sf, sc, group);
#endif
}
int int_rows_16s(const Kvr16s* a, const Kvr16s* b, Kvr16s* d, int n, int sf, int sc, bool group) {
#if KVR_LANES_BASE
  return divide::int_row_sse(a, b, d, n, sf, sc, group);
#else
  return int_rows<Block16s>(a, b, d, n, sf, sc, group);
#endif
}

}  // namespace kvr::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace kvr {
HWY_EXPORT(f32_group_nearest);
HWY_EXPORT(f32_group_directed);
HWY_EXPORT(int_rows_8u);
HWY_EXPORT(int_rows_16s);
int int_row_wide(const Kvr8u* a, const Kvr8u* b, Kvr8u* d, int n, int sf, int sc, bool group) {
  return HWY_DYNAMIC_DISPATCH(int_rows_8u)(a, b, d, n, sf, sc, group);
}
int int_row_wide(const Kvr16s* a, const Kvr16s* b, Kvr16s* d, int n, int sf, int sc, bool group) {
  return HWY_DYNAMIC_DISPATCH(int_rows_16s)(a, b, d, n, sf, sc, group);
}
int f32_group_wide_nearest(const Kvr32f* a, const Kvr32f* b, Kvr32f* d, int n) {
  return HWY_DYNAMIC_DISPATCH(f32_group_nearest)(a, b, d, n);
}
int f32_group_wide_directed(const Kvr32f* a, const Kvr32f* b, Kvr32f* d, int n) {
  return HWY_DYNAMIC_DISPATCH(f32_group_directed)(a, b, d, n);
}
}  // namespace kvr
#endif
#endif  // KVR_LANES
