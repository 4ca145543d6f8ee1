// kvrs/arith/div_int_sse.h: the SSE2 rows of the 8u and 16s division (x86_64 only), shared by
// Div_8u.cpp and Div_16s.cpp, and their split, which is the x87 dispatchers' own.
//
// The SSE2 rows compute what the x87 kernels compute, bit for bit, faster; each is chosen in
// its dispatcher, which states when it may run. They run inside an sse::Scope, out of line, on
// the same element runs the split rule gives the x87 kernels, and send to the x87 kernel every
// group of four in which a lane could differ.
#ifndef KVRS_ARITH_DIV_INT_SSE_H
#define KVRS_ARITH_DIV_INT_SSE_H

#include "common/sse.h"
#include "kvrs/arith/div_lanes.h"
#include "kvrs/arith/div_rules.h"

#if KVR_SSE2
namespace kvr::divide {

// Integer quotients: v = x * 2^-sf / d exactly, 2^-sf folded into the divisor (sf > 0) or the
// dividend (sf < 0), saturated, rounded half to even. Why one IEEE quotient decides every case:
//  - Not a tie: for sf >= 0, v - h = (2x - (2k + 1) d 2^sf) / (2 d 2^sf) for a half-integer
//    h = k + 1/2 has an integer numerator, so |v - h| >= 1 / (2 |d| 2^sf), at least 1 / (2 |x|)
//    of |v|: 2^-16 relative for 16s, 2^-9 for 8u. For sf < 0, |v - h| >= 1 / (2 |d|), and an
//    unsaturated |v| < 2^15 (256 for 8u, where then |x| 2^-sf < 2^16) gives 2^-31 relative for
//    16s, 2^-17 for 8u. A quotient rounded once to single (relative error <= 2^-24) for 8u at
//    every sf and for 16s at sf >= 0, or to double (2^-53) for 16s at sf < 0, is then on the
//    same side of every half-integer as v and is not one; so is the x87 element kernel's
//    (rounded once to 53 or 64 bits), and the x87 group kernel's, whose five or six roundings at
//    53 or 64 bits stay below 2^-49 relative. All round to the same integer. The operands,
//    d 2^sf and x 2^-sf (|sf| <= 80 after clamp_sf) and the quotient stay normal in both.
//  - A tie v = k + 1/2 (|k| < 2^15) is exact in single: the IEEE quotient and the x87 element
//    kernel's both hold it exactly and round it to even. The x87 group kernel's rounded
//    reciprocal may move it either way, so a group of four with a tie lane goes to that kernel.
//  - Saturation: every rounding is monotone and the bounds are exact, so a value at or beyond a
//    bound stays there; clamping before the conversion keeps cvtps2dq in range. At sf >= 0 with
//    non-zero divisors |v| <= 2^15 (8u: <= 255), so the saturating packs are the clamp (32768
//    packs to 32767, and no tie lies beyond a bound).
//  - A zero divisor gives 0 for a zero dividend, else the bound of the dividend's sign: 8u
//    lanes divide by 2^-100 instead (the quotient is 0 or saturates at every sf), 16s lanes
//    take the IEEE quotient (an infinity of the dividend's sign, clamped) and 0 for 0 / 0.
// Under 24-bit precision the x87 kernels' roundings (up to 2^-21 relative) can cross a
// half-integer of a 16s quotient at sf < 0, so callers at that precision stay on the x87 unit.
constexpr float kTinyDivisor = 0x1p-100f;

// The per-call powers of two: up = 2^sf (sf > 0) for the divisor, dn = 2^-sf (sf < 0) for the
// dividend, after clamp_sf (2^k, 0 <= k <= kSfClamp, from its exponent bits).
inline __m128 pow2_ps(int k) { return _mm_castsi128_ps(_mm_set1_epi32((127 + k) << 23)); }
inline __m128d pow2_pd(int k) { return _mm_castsi128_pd(_mm_set1_epi64x(int64_t(1023 + k) << 52)); }
struct IntScale {
  __m128 up, dn;
  __m128d dnd;
  explicit IntScale(int s)
      : up(pow2_ps(clamp_sf(s) > 0 ? clamp_sf(s) : 0)), dn(pow2_ps(clamp_sf(s) < 0 ? -clamp_sf(s) : 0)),
        dnd(pow2_pd(clamp_sf(s) < 0 ? -clamp_sf(s) : 0)) {}
};
// scaled_quot: x 2^-sf / d in single; Sc is the sign of the clamped sf.
template <int Sc> inline __m128 scaled_quot(__m128 x, __m128 d, const IntScale& s) {
  if constexpr (Sc > 0) d = _mm_mul_ps(d, s.up);
  if constexpr (Sc < 0) x = _mm_mul_ps(x, s.dn);
  return _mm_div_ps(x, d);
}
// tie_ps / tie_pd: lanes whose clamped quotient q lies exactly half-way between integers
// (q - r is exact: r is q rounded, so r = 0 or r / 2 <= q <= 2 r).
inline __m128 tie_ps(__m128 q, __m128i r) {
  const __m128 t = _mm_and_ps(_mm_sub_ps(q, _mm_cvtepi32_ps(r)), _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF)));
  return _mm_cmpeq_ps(t, _mm_set1_ps(0.5f));
}
inline __m128d tie_pd(__m128d q, __m128i r) {
  const __m128d t = _mm_and_pd(_mm_sub_pd(q, _mm_cvtepi32_pd(r)), _mm_castsi128_pd(_mm_set1_epi64x(0x7FFFFFFFFFFFFFFF)));
  return _mm_cmpeq_pd(t, _mm_set1_pd(0.5));
}
// Lanes<T, Sc, Dbl>::body: the N quotients of one block, rounded and saturated to T (Zeros: the
// block holds a zero divisor); with Ties, `tie` gets bit j where lane j holds a tie. Dbl: the
// 16s quotient in double (sf < 0). zeros: the divisor lanes equal to 0.
template <class T, int Sc, bool Dbl> struct Lanes;
template <int Sc> struct Lanes<Kvr8u, Sc, false> {
  static constexpr int N = 16;
  static __m128i zeros(__m128i v) { return _mm_cmpeq_epi8(v, _mm_setzero_si128()); }
  template <bool Ties, bool Zeros> static __m128i body(__m128i va, __m128i vb, const IntScale& s, int* tie) {
    const __m128i k0 = _mm_setzero_si128();
    const __m128i dl = _mm_unpacklo_epi8(va, k0), dh = _mm_unpackhi_epi8(va, k0);
    const __m128i xl = _mm_unpacklo_epi8(vb, k0), xh = _mm_unpackhi_epi8(vb, k0);
    const __m128i d[4] = {_mm_unpacklo_epi16(dl, k0), _mm_unpackhi_epi16(dl, k0), _mm_unpacklo_epi16(dh, k0), _mm_unpackhi_epi16(dh, k0)};
    const __m128i x[4] = {_mm_unpacklo_epi16(xl, k0), _mm_unpackhi_epi16(xl, k0), _mm_unpacklo_epi16(xh, k0), _mm_unpackhi_epi16(xh, k0)};
    __m128i r[4], t[4];
#pragma GCC unroll 4
    for (int j = 0; j < 4; ++j) {
      __m128 dv = _mm_cvtepi32_ps(d[j]);
      if constexpr (Zeros) dv = _mm_max_ps(dv, _mm_set1_ps(kTinyDivisor));  // 8u divisors are >= 0
      __m128 q = scaled_quot<Sc>(_mm_cvtepi32_ps(x[j]), dv, s);
      if constexpr (Zeros || Sc < 0) q = _mm_min_ps(q, _mm_set1_ps(255.0f));
      r[j] = _mm_cvtps_epi32(q);
      t[j] = _mm_castps_si128(tie_ps(q, r[j]));
    }
    // The tie lanes as one 16-bit mask, without a branch: the packs keep each lane's sign.
    if constexpr (Ties) *tie = _mm_movemask_epi8(_mm_packs_epi16(_mm_packs_epi32(t[0], t[1]), _mm_packs_epi32(t[2], t[3])));
    return _mm_packus_epi16(_mm_packs_epi32(r[0], r[1]), _mm_packs_epi32(r[2], r[3]));
  }
};
template <int Sc, bool Dbl> struct Lanes<Kvr16s, Sc, Dbl> {
  static constexpr int N = 8;
  static __m128i zeros(__m128i v) { return _mm_cmpeq_epi16(v, _mm_setzero_si128()); }
  // four: the int32 quotients of four lanes, and their tie lanes in t.
  template <bool Ties, bool Zeros> static __m128i four(__m128i xi, __m128i di, const IntScale& s, __m128* t) {
    if constexpr (Dbl) {
      auto two = [&](__m128i xv, __m128i dv, __m128d* tt) {
        __m128d q = _mm_div_pd(_mm_mul_pd(_mm_cvtepi32_pd(xv), s.dnd), _mm_cvtepi32_pd(dv));
        if constexpr (Zeros) q = _mm_and_pd(q, _mm_cmpord_pd(q, q));  // 0 / 0 -> 0
        q = _mm_min_pd(_mm_max_pd(q, _mm_set1_pd(-32768.0)), _mm_set1_pd(32767.0));
        const __m128i r = _mm_cvtpd_epi32(q);
        if constexpr (Ties) *tt = tie_pd(q, r);
        return r;
      };
      __m128d t0, t1;
      const __m128i r0 = two(xi, di, &t0), r1 = two(_mm_shuffle_epi32(xi, 0xEE), _mm_shuffle_epi32(di, 0xEE), &t1);
      if constexpr (Ties) *t = _mm_shuffle_ps(_mm_castpd_ps(t0), _mm_castpd_ps(t1), _MM_SHUFFLE(2, 0, 2, 0));
      return _mm_unpacklo_epi64(r0, r1);
    } else {
      __m128 q = scaled_quot<Sc>(_mm_cvtepi32_ps(xi), _mm_cvtepi32_ps(di), s);
      if constexpr (Zeros) q = _mm_and_ps(q, _mm_cmpord_ps(q, q));  // 0 / 0 -> 0
      if constexpr (Zeros || Sc < 0) q = _mm_min_ps(_mm_max_ps(q, _mm_set1_ps(-32768.0f)), _mm_set1_ps(32767.0f));
      const __m128i r = _mm_cvtps_epi32(q);
      if constexpr (Ties) *t = tie_ps(q, r);
      return r;
    }
  }
  template <bool Ties, bool Zeros> static __m128i body(__m128i va, __m128i vb, const IntScale& s, int* tie) {
    const __m128i d0 = _mm_srai_epi32(_mm_unpacklo_epi16(va, va), 16), d1 = _mm_srai_epi32(_mm_unpackhi_epi16(va, va), 16);
    const __m128i x0 = _mm_srai_epi32(_mm_unpacklo_epi16(vb, vb), 16), x1 = _mm_srai_epi32(_mm_unpackhi_epi16(vb, vb), 16);
    __m128 t0, t1;
    const __m128i r0 = four<Ties, Zeros>(x0, d0, s, &t0), r1 = four<Ties, Zeros>(x1, d1, s, &t1);
    if constexpr (Ties) *tie = _mm_movemask_ps(t0) | _mm_movemask_ps(t1) << 4;
    return _mm_packs_epi32(r0, r1);
  }
};

// block: one block of L's lanes at a, b; a block without a zero divisor (the common case) skips
// the zero-divisor handling.
template <class L, bool Ties> inline __m128i block(__m128i va, __m128i vb, const IntScale& s, int* tie, bool* zero) {
  if (_mm_movemask_epi8(L::zeros(va))) {
    *zero = true;
    return L::template body<Ties, true>(va, vb, s, tie);
  }
  return L::template body<Ties, false>(va, vb, s, tie);
}

// overlaps: the n elements at p and those at d share a byte.
template <class T> inline bool overlaps(const T* p, const T* d, int n) {
  const uintptr_t u = reinterpret_cast<uintptr_t>(p), v = reinterpret_cast<uintptr_t>(d), len = uintptr_t(n) * sizeof(T);
  return u < v + len && v < u + len;
}

// TieBlocks: the blocks of a group run that hold a tie. A block fills the next slot (its place
// and tie lanes; when the destination overlaps a source, also its sources, copied from the
// registers they were loaded in, before the block is stored), and the slot is kept only when
// the block holds a tie, so filling it needs no branch on the data. The x87 group kernel then
// redoes the tie lanes of the kept blocks, group by group, in batches, writing its results over
// theirs (the other lanes agree anyway).
template <class T, int N> struct TieBlocks {
  static constexpr int kCap = 32;
  int z = 0;
  int at[kCap];
  unsigned mask[kCap];
  alignas(16) T a[kCap][N], b[kCap][N];
  // record: fills slot i, returns the next free slot (the count is kept by the caller, in a
  // register: kept in the struct, every store here could alias it).
  template <bool InPlace> int record(int i, __m128i va, __m128i vb, int x, unsigned m) {
    if constexpr (InPlace) {
      _mm_store_si128(reinterpret_cast<__m128i*>(a[i]), va);
      _mm_store_si128(reinterpret_cast<__m128i*>(b[i]), vb);
    }
    at[i] = x;
    mask[i] = m;
    return i + (m != 0);
  }
  // record_mem: record for rows whose registers the caller keeps elsewhere (the wide lanes):
  // the sources are copied from memory, before the block is stored.
  template <bool InPlace> int record_mem(int i, const T* pa, const T* pb, int x, unsigned m) {
    if constexpr (InPlace) {
      std::memcpy(a[i], pa + x, sizeof a[i]);
      std::memcpy(b[i], pb + x, sizeof b[i]);
    }
    at[i] = x;
    mask[i] = m;
    return i + (m != 0);
  }
  // flush: pa, pb the row's sources, or null in place (the copies then serve).
  void flush(const T* pa, const T* pb, T* d, const IdivK& k, int n) {
    for (int i = 0; i < n; ++i) {
      const T* sa = pa ? pa + at[i] : a[i];
      const T* sb = pb ? pb + at[i] : b[i];
      for (int g = 0; g < N / 4; ++g)
        if (const unsigned m = (mask[i] >> (4 * g)) & 0xF) z |= idiv_group4(sa + 4 * g, sb + 4 * g, d + at[i] + 4 * g, k, m);
    }
  }
};

// int_row: the integer element kernel (Group false) or group kernel (Group true; its runs are
// whole blocks) on SSE2 lanes; the remainder of a run goes to the x87 kernel.
template <class T, bool Group, int Sc, bool Dbl>
__attribute__((noinline)) int int_row(const T* a, const T* b, T* d, int n, int sf) {
  using L = Lanes<T, Sc, Dbl>;
  constexpr int N = L::N;
  const IntScale s(sf);
  bool zero = false;
  int x = 0, z = 0;
  auto load = [](const T* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
  if constexpr (Group) {
    const IdivK k(sf);
    TieBlocks<T, N> ties;
    auto run = [&](auto inPlace) {
      constexpr bool P = decltype(inPlace)::value;
      int kept = 0, seen = 0, count = 0;
      bool often = false;
      for (; x + N <= n; x += N) {
        const __m128i va = load(a + x), vb = load(b + x);
        int tie = 0;
        const __m128i r = block<L, true>(va, vb, s, &tie, &zero);
        // Where ties are frequent (two or more blocks in the last 32), a branch on them would
        // be mispredicted: every block then fills a slot. Where they are rare, the branch costs
        // less than the slot.
        if (often) kept = ties.template record<P>(kept, va, vb, x, unsigned(tie));
        else if (tie) kept = ties.template record<P>(kept, va, vb, x, unsigned(tie));
        seen += tie != 0;
        if (++count == 32) {
          often = seen >= 2;
          seen = count = 0;
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), r);
        if (kept == TieBlocks<T, N>::kCap) {
          ties.flush(P ? nullptr : a, P ? nullptr : b, d, k, kept);
          kept = 0;
        }
      }
      ties.flush(P ? nullptr : a, P ? nullptr : b, d, k, kept);
    };
    // A destination that overlaps a source may overwrite a tie's operands before the batch.
    if (overlaps(a, d, n) || overlaps(b, d, n)) run(std::true_type{});
    else run(std::false_type{});
    z = ties.z;
    if (x < n) z |= idiv_group(a + x, b + x, d + x, n - x, sf);
  } else {
    int unused = 0;
    for (; x + N <= n; x += N)
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), block<L, false>(load(a + x), load(b + x), s, &unused, &zero));
    if (x < n) z = idiv_elem(a + x, b + x, d + x, n - x, sf);
  }
  return (z || zero) ? int(kvrStatusDividedByZero) : 0;
}

// The choice between the x87 unit and SSE2 lanes: the SSE2 rows run on x86_64 when the
// caller's word masks every exception (an unmasked one is raised by the x87 kernels, at the
// element that raises it) and holds 53- or 64-bit precision (sse::path_for); the integer forms
// also need round-to-nearest, which their callers set. The split rule is the x87 dispatchers'
// own: the SSE2 rows stand in for the kernels of the runs it gives, so a group of four is the
// same four elements on both paths.
// int_lanes_ok: a caller word under which the integer rows give the x87 bits.
inline bool int_lanes_ok(unsigned cw) {
  return sse::path_for(cw) == sse::Path::Wide && (cw & x87::kRcMask) == x87::kRcNearest;
}
// int_row_sse: the SSE2 row for the sign sc of the clamped sf, group or element kernel (the
// 16s rows at sf < 0 divide in double).
template <class T> inline int int_row_sse(const T* a, const T* b, T* d, int n, int sf, int sc, bool group) {
  constexpr bool k16s = sizeof(T) == 2;
  if (sc < 0) return group ? int_row<T, true, -1, k16s>(a, b, d, n, sf) : int_row<T, false, -1, k16s>(a, b, d, n, sf);
  if (sc > 0) return group ? int_row<T, true, 1, false>(a, b, d, n, sf) : int_row<T, false, 1, false>(a, b, d, n, sf);
  return group ? int_row<T, true, 0, false>(a, b, d, n, sf) : int_row<T, false, 0, false>(a, b, d, n, sf);
}
// int_dispatch: the split of the x87 dispatcher with the lane rows in place of its kernels, for
// the sign Sc of the clamped sf (int_row_wide: SSE2, or AVX2 where the processor has it).
template <class T, int Sc>
int int_dispatch(const Split& sp, const T* a, const T* b, T* d, int len, int sf) {
  return dispatch2(sp, a, b, d, len, [sf](const T* p, const T* q, T* r, int n) { return int_row_wide(p, q, r, n, sf, Sc, false); },
                   [sf](const T* p, const T* q, T* r, int n) { return int_row_wide(p, q, r, n, sf, Sc, true); });
}

}  // namespace kvr::divide
#endif  // KVR_SSE2

#endif  // KVRS_ARITH_DIV_INT_SSE_H
