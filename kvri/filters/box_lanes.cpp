// kvri/filters/box_lanes.cpp: the packed passes of the 8u and 16s box-filter rows on the wide
// lanes (x86_64): AVX2 where the processor has it, the packed forms of FilterBox.cpp and the
// SSE2 16s means in the baseline slot. Integer arithmetic on sums that cannot wrap, so the
// lanes give the scalar loops' bits on every target (box_rows.h).
#include "kvri/filters/box_rows.h"

#if KVR_LANES
#include <emmintrin.h>

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "kvri/filters/box_lanes.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace kvr::box::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

#if KVR_LANES_BASE
size_t windows_lanes(int C, const uint32_t* col, uint32_t* held, size_t n, int mw) {
  return C == 1 ? windows_pk<1>(col, held, n, mw) : windows_pk<3>(col, held, n, mw);
}
size_t means8u_lanes(const uint32_t* held, Kvr8u* d, size_t ne, uint32_t mul, int shift, bool narrow) {
  return means8u_pk(held, d, ne, mul, shift, narrow);
}
// The 16s means on SSE2: the 64-bit products of the even and the odd lanes (s < 2^31,
// m < 2^24), plus c, shifted by e (below 2^17 after the shift), the two halves joined, biased,
// and packed with signed saturation, which is the scalar clamp.
size_t means16s_lanes(const uint32_t* held, Kvr16s* d, size_t ne, const Exact16s& x) {
  const __m128i m = _mm_set1_epi32(int32_t(x.m)), c = _mm_set1_epi64x(int64_t(x.c)), e = _mm_cvtsi32_si128(x.e);
  const __m128i bias = _mm_set1_epi32(x.bias);
  auto four = [&](const uint32_t* p) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i ev = _mm_srl_epi64(_mm_add_epi64(_mm_mul_epu32(s, m), c), e);
    const __m128i od = _mm_srl_epi64(_mm_add_epi64(_mm_mul_epu32(_mm_srli_epi64(s, 32), m), c), e);
    return _mm_add_epi32(_mm_or_si128(ev, _mm_slli_epi64(od, 32)), bias);
  };
  size_t i = 0;
  for (; i + 8 <= ne; i += 8)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packs_epi32(four(held + i), four(held + i + 4)));
  return i;
}
size_t move_lanes_8u(const Kvr8u* in, const Kvr8u* out, uint32_t* sums, size_t ne) { return move_pk(in, out, sums, ne); }
size_t move_lanes_16s(const Kvr16s* in, const Kvr16s* out, uint32_t* sums, size_t ne) {
  return move_pk(in, out, sums, ne);
}
#else
using DU = hn::ScalableTag<uint32_t>;
using DI = hn::RebindToSigned<DU>;
using VU = hn::Vec<DU>;
constexpr int L = int(hn::MaxLanes(DU()));
static_assert(L == 8, "the transpose below is written for eight lanes");

// transpose: eight vectors of eight lanes turned (lane k of r[j] goes to lane j of r[k]): pairs
// within each 128-bit block, then pairs of pairs, then the blocks across.
inline void transpose(VU* r) {
  const DU d;
  const hn::Repartition<uint64_t, DU> d64;
  const VU t0 = hn::InterleaveLower(d, r[0], r[1]), t1 = hn::InterleaveUpper(d, r[0], r[1]);
  const VU t2 = hn::InterleaveLower(d, r[2], r[3]), t3 = hn::InterleaveUpper(d, r[2], r[3]);
  const VU t4 = hn::InterleaveLower(d, r[4], r[5]), t5 = hn::InterleaveUpper(d, r[4], r[5]);
  const VU t6 = hn::InterleaveLower(d, r[6], r[7]), t7 = hn::InterleaveUpper(d, r[6], r[7]);
  auto lo = [&](VU a, VU b) { return hn::BitCast(d, hn::InterleaveLower(d64, hn::BitCast(d64, a), hn::BitCast(d64, b))); };
  auto hi = [&](VU a, VU b) { return hn::BitCast(d, hn::InterleaveUpper(d64, hn::BitCast(d64, a), hn::BitCast(d64, b))); };
  const VU u0 = lo(t0, t2), u1 = hi(t0, t2), u2 = lo(t1, t3), u3 = hi(t1, t3);
  const VU u4 = lo(t4, t6), u5 = hi(t4, t6), u6 = lo(t5, t7), u7 = hi(t5, t7);
  r[0] = hn::ConcatLowerLower(d, u4, u0);
  r[1] = hn::ConcatLowerLower(d, u5, u1);
  r[2] = hn::ConcatLowerLower(d, u6, u2);
  r[3] = hn::ConcatLowerLower(d, u7, u3);
  r[4] = hn::ConcatUpperUpper(d, u4, u0);
  r[5] = hn::ConcatUpperUpper(d, u5, u1);
  r[6] = hn::ConcatUpperUpper(d, u6, u2);
  r[7] = hn::ConcatUpperUpper(d, u7, u3);
}

// windows: the packed form's two ways (FilterBox.cpp), eight lanes wide.
template <int C> size_t windows_c(const uint32_t* col, uint32_t* held, size_t n, int mw) {
  const DU d;
  const size_t ne = n * C;
  if (mw <= 5) {
    size_t i = 0;
    for (; i + 2 * L <= ne; i += 2 * L) {
      VU a = hn::LoadU(d, col + i), b = hn::LoadU(d, col + i + L);
      for (int q = 1; q < mw; ++q) {
        a = hn::Add(a, hn::LoadU(d, col + i + size_t(q) * C));
        b = hn::Add(b, hn::LoadU(d, col + i + size_t(q) * C + L));
      }
      hn::StoreU(a, d, held + i);
      hn::StoreU(b, d, held + i + L);
    }
    return i;
  }
  const size_t P = n / (L * L) * L, E = P * C;
  if (P == 0) return 0;
  // The running sums start from each segment's first window sums: L of them summed directly,
  // turned, so that vector c holds channel c of every segment.
  VU acc[C];
  {
    VU v[L];
#pragma GCC unroll 8
    for (int k = 0; k < L; ++k) {
      v[k] = hn::LoadU(d, col + size_t(k) * E);
      for (int q = 1; q < mw; ++q) v[k] = hn::Add(v[k], hn::LoadU(d, col + size_t(k) * E + size_t(q) * C));
    }
    transpose(v);
#pragma GCC unroll 3
    for (int c = 0; c < C; ++c) acc[c] = v[c];
  }
  const uint32_t* enter = col + size_t(mw) * C;
  for (size_t t = 0; t < E; t += size_t(L) * C) {
#pragma GCC unroll 3
    for (int b = 0; b < C; ++b) {
      const size_t o = t + size_t(b) * L;
      VU v[L];
#pragma GCC unroll 8
      for (int k = 0; k < L; ++k)
        v[k] = hn::Sub(hn::LoadU(d, enter + size_t(k) * E + o), hn::LoadU(d, col + size_t(k) * E + o));
      transpose(v);
#pragma GCC unroll 8
      for (int j = 0; j < L; ++j) {
        VU& a = acc[(b * L + j) % C];
        const VU dd = v[j];
        v[j] = a;
        a = hn::Add(a, dd);
      }
      transpose(v);
#pragma GCC unroll 8
      for (int k = 0; k < L; ++k) hn::StoreU(v[k], d, held + size_t(k) * E + o);
    }
  }
  return size_t(L) * E;
}
size_t windows_lanes(int C, const uint32_t* col, uint32_t* held, size_t n, int mw) {
  return C == 1 ? windows_c<1>(col, held, n, mw) : windows_c<3>(col, held, n, mw);
}

// means8u: the 32-bit products (below 2^31) shifted, the results (below 2^8) narrowed.
size_t means8u_lanes(const uint32_t* held, Kvr8u* dst, size_t ne, uint32_t mul, int shift, bool) {
  const DU d;
  const DI di;
  const hn::Rebind<uint8_t, DI> d8;
  const VU m = hn::Set(d, mul);
  size_t i = 0;
  for (; i + L <= ne; i += L) {
    const VU r = hn::ShiftRightSame(hn::Mul(hn::LoadU(d, held + i), m), shift);
    hn::StoreU(hn::DemoteTo(d8, hn::BitCast(di, r)), d8, dst + i);
  }
  return i;
}
// means16s: as on SSE2, the 64-bit products of the even and odd lanes, joined, biased, narrowed
// with signed saturation.
size_t means16s_lanes(const uint32_t* held, Kvr16s* dst, size_t ne, const Exact16s& x) {
  const DU d;
  const DI di;
  const hn::Repartition<uint64_t, DU> d64;
  const hn::Rebind<int16_t, DI> d16;
  const VU m = hn::Set(d, uint32_t(x.m));
  const auto c = hn::Set(d64, x.c);
  const auto bias = hn::Set(di, x.bias);
  size_t i = 0;
  for (; i + L <= ne; i += L) {
    const VU s = hn::LoadU(d, held + i);
    const auto ev = hn::ShiftRightSame(hn::Add(hn::MulEven(s, m), c), x.e);
    const auto od = hn::ShiftRightSame(hn::Add(hn::MulEven(hn::BitCast(d, hn::ShiftRight<32>(hn::BitCast(d64, s))), m), c), x.e);
    const VU r = hn::OddEven(hn::BitCast(d, hn::ShiftLeft<32>(od)), hn::BitCast(d, ev));
    hn::StoreU(hn::DemoteTo(d16, hn::Add(hn::BitCast(di, r), bias)), d16, dst + i);
  }
  return i;
}
// move: the entering row minus the leaving one, widened to 32 bits (16s sign-extended: the
// raises cancel), added to the sums.
template <class T> size_t move_t(const T* in, const T* out, uint32_t* sums, size_t ne) {
  const DU d;
  const DI di;
  const hn::Rebind<T, DI> dt;
  size_t i = 0;
  for (; i + L <= ne; i += L) {
    const auto a = hn::PromoteTo(di, hn::LoadU(dt, in + i)), b = hn::PromoteTo(di, hn::LoadU(dt, out + i));
    hn::StoreU(hn::Add(hn::LoadU(d, sums + i), hn::BitCast(d, hn::Sub(a, b))), d, sums + i);
  }
  return i;
}
size_t move_lanes_8u(const Kvr8u* in, const Kvr8u* out, uint32_t* sums, size_t ne) { return move_t(in, out, sums, ne); }
size_t move_lanes_16s(const Kvr16s* in, const Kvr16s* out, uint32_t* sums, size_t ne) {
  return move_t(in, out, sums, ne);
}
#endif

}  // namespace kvr::box::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace kvr::box {
HWY_EXPORT(windows_lanes);
HWY_EXPORT(means8u_lanes);
HWY_EXPORT(means16s_lanes);
HWY_EXPORT(move_lanes_8u);
HWY_EXPORT(move_lanes_16s);
size_t windows_wide(int C, const uint32_t* col, uint32_t* held, size_t n, int mw) {
  return HWY_DYNAMIC_DISPATCH(windows_lanes)(C, col, held, n, mw);
}
size_t means8u_wide(const uint32_t* held, Kvr8u* d, size_t ne, uint32_t mul, int shift, bool narrow) {
  return HWY_DYNAMIC_DISPATCH(means8u_lanes)(held, d, ne, mul, shift, narrow);
}
size_t means16s_wide(const uint32_t* held, Kvr16s* d, size_t ne, const Exact16s& x) {
  return HWY_DYNAMIC_DISPATCH(means16s_lanes)(held, d, ne, x);
}
size_t move_wide(const Kvr8u* in, const Kvr8u* out, uint32_t* sums, size_t ne) {
  return HWY_DYNAMIC_DISPATCH(move_lanes_8u)(in, out, sums, ne);
}
size_t move_wide(const Kvr16s* in, const Kvr16s* out, uint32_t* sums, size_t ne) {
  return HWY_DYNAMIC_DISPATCH(move_lanes_16s)(in, out, sums, ne);
}
}  // namespace kvr::box
#endif
#endif  // KVR_LANES
