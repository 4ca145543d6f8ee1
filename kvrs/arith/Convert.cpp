// kvrs/arith/Convert.cpp: kvrsConvert_*, conversions between integer and floating element types.
//
// Integer to float is exact except 32s -> 32f, which the x87 unit rounds under the caller's
// rounding control. Float to integer runs on the x87 unit under the rounding that the wrapper
// sets for the call (nearest or toward zero), scales by 2^-sf exactly and saturates; the
// saturation is decided by comparing bit patterns with a per-call threshold, so the common
// in-range element costs one integer compare, one load and one integer store.
#include <cstdint>
#include <cstring>

#include "kvrs_arith.h"
#include "common/check.h"
#include "common/sse.h"
#include "common/unaligned.h"
#include "common/x87.h"
#include "kvrs/arith/convert_kernels.h"

namespace kvr {
namespace {

// Every sf beyond +-300 gives the same results as +-300 for a float source (+-1200 for a
// double): any value times 2^-300 (2^-1200) rounds to 0 in every mode used here, and any
// non-zero one times 2^300 (2^1200) saturates every type. Clamping first keeps every later
// exponent sum small and defined.
inline int clamp_sf(int sf, int lim = 300) { return sf > lim ? lim : (sf < -lim ? -lim : sf); }

inline uint32_t bits32(float f) {
  uint32_t b;
  std::memcpy(&b, &f, 4);
  return b;
}
inline uint64_t bits64(double f) {
  uint64_t b;
  std::memcpy(&b, &f, 8);
  return b;
}

// f32_bits_of: bits of the float nearest to m * 2^e in the direction asked for (up: the least
// float >= it, else the greatest float <= it), for 0 < m < 2^32; above the float range it is
// FLT_MAX rounding down and +infinity rounding up, below it 0 or the least subnormal.
inline uint32_t f32_bits_of(uint64_t m, int e, bool up) {
  int msb = 63;
  while (!(m >> msb)) --msb;
  const int E = msb + e;  // m * 2^e lies in [2^E, 2^(E+1))
  if (E > 127) return up ? 0x7F800000u : 0x7F7FFFFFu;
  // Units of the last place: 2^(E-23) for normal numbers, 2^-149 below them.
  const int ulp = E >= -126 ? E - 23 : -149;
  const int s = ulp - e;  // m * 2^e / 2^ulp = m / 2^s
  uint64_t q;
  bool inexact;
  if (s <= 0) {
    q = m << -s;  // s >= -31 here, no bits lost
    inexact = false;
  } else if (s >= 64) {
    q = 0;
    inexact = true;
  } else {
    q = m >> s;
    inexact = (m & ((uint64_t(1) << s) - 1)) != 0;
  }
  if (up && inexact) ++q;
  if (E < -126) return uint32_t(q);  // subnormal (q may carry into the least normal: still right)
  // q is in [2^23, 2^24], 2^24 after a carry: the exponent field absorbs it.
  return (uint32_t(E + 127) << 23) + uint32_t(q - (uint64_t(1) << 23));
}

// Decompose a positive normal float into m * 2^e with an integer m.
inline void split(float f, uint64_t& m, int& e) {
  const uint32_t b = bits32(f);
  m = (b & 0x7FFFFFu) | 0x800000u;
  e = int((b >> 23) & 0xFF) - 127 - 23;
}

// pow2_f32_bits: bits of the float 2^k (0 below the least subnormal, +infinity above FLT_MAX).
inline uint32_t pow2_f32_bits(int k) {
  if (k > 127) return 0x7F800000u;
  if (k >= -126) return uint32_t(k + 127) << 23;
  if (k >= -149) return 1u << (k + 149);
  return 0;
}

// i32: the integer store (popping) under the live rounding control.
inline int32_t i32(x87::ext v) {
  int32_t r;
  x87::stp(&r, v);
  return r;
}

// x * 2^-sf, exact: fscale is not subject to the precision control, so even a 24-bit caller
// word leaves a 53-bit source intact. sf 0 skips it.
inline x87::ext scaled(x87::ext x, int sf, x87::ext n) { return sf == 0 ? x : x87::scale(x, n); }

constexpr float make_entry(int i) { return float(i - 128); }
struct ByteTable {
  float v[384];
  constexpr ByteTable() : v() {
    for (int i = 0; i < 384; ++i) v[i] = make_entry(i);
  }
};
// Entry i holds i - 128; signed bytes index from the 0.0 entry downwards, unsigned upwards.
constexpr ByteTable kByteTable{};

}  // namespace

// ---- integer to float ------------------------------------------------------------------------
// Values of 8 and 16 bits are exact in a float, so any unit's conversion gives the table's bits;
// whole blocks go through the compiler's conversion (packed on x86_64, the x87 load and store on
// x86), and the bytes of the last partial block through the table, copied as bit patterns.
template <class S> inline void exact_blocks(const S* __restrict pSrc, Kvr32f* __restrict pDst, int& x, int len) {
  constexpr int B = 16;
  for (; x + B <= len; x += B)
    for (int j = 0; j < B; ++j) put(pDst, x + j, Kvr32f(get(pSrc, x + j)));
}
template <class S> inline void by_table(const S* pSrc, Kvr32f* pDst, int len, const float* zero) {
  int x = 0;
  exact_blocks(pSrc, pDst, x, len);
  for (; x < len; ++x) std::memcpy(pDst + x, zero + get(pSrc, x), 4);
}
void ownkvrsCnvrt_8s32fJ3(const Kvr8s* pSrc, Kvr32f* pDst, int len, const float* zero) {
  by_table(pSrc, pDst, len, zero);
}
void ownkvrsCnvrt_8u32fJ3(const Kvr8u* pSrc, Kvr32f* pDst, int len, const float* zero) {
  by_table(pSrc, pDst, len, zero);
}
void ownkvrsCnvrt_8s32f(const Kvr8s* pSrc, Kvr32f* pDst, int len) {
  ownkvrsCnvrt_8s32fJ3(pSrc, pDst, len, kByteTable.v + 128);
}
void ownkvrsCnvrt_8u32f(const Kvr8u* pSrc, Kvr32f* pDst, int len) {
  ownkvrsCnvrt_8u32fJ3(pSrc, pDst, len, kByteTable.v + 128);
}
void ownkvrsCnvrt_16s32f(const Kvr16s* pSrc, Kvr32f* pDst, int len) {
  int x = 0;
  exact_blocks(pSrc, pDst, x, len);
  for (; x < len; ++x) put(pDst, x, Kvr32f(get(pSrc, x)));
}
void ownkvrsCnvrt_16u32f(const Kvr16u* pSrc, Kvr32f* pDst, int len) {
  int x = 0;
  exact_blocks(pSrc, pDst, x, len);
  for (; x < len; ++x) put(pDst, x, Kvr32f(get(pSrc, x)));
}

// ---- float to integer kernels (run under the rounding the wrapper set) -----------------------
// 8u and 16u: a set sign bit gives 0 (negative values, -0.0, negative NaNs); a pattern above
// the threshold, the greatest float not above max * 2^sf, gives max (also +inf and positive
// NaNs); every other value scales to at most max and converts in the live rounding.
// The in-range value is stored straight from the unit with an integer store one size wider
// than the element (16 bits for 8u, 32 for 16u): its upper part lands on the next element,
// which is written after it. The last element has no successor and goes through a 32-bit
// temporary instead, so nothing past the vector is touched.
template <class D, int Max, bool Scale>
inline void to_unsigned_loop(const Kvr32f* pSrc, D* pDst, int len, int sf, uint32_t thr) {
  const x87::ext n = Scale ? x87::from(int32_t(-sf)) : x87::ext(0);
  for (int i = 0; i < len; ++i) {
    const uint32_t b = bits32(get(pSrc, i));
    if (b & 0x80000000u) put(pDst, i, D(0));
    else if (b > thr) put(pDst, i, D(Max));
    else {
      const x87::ext v = Scale ? x87::scale(x87::ld(pSrc + i), n) : x87::ld(pSrc + i);
      if (i + 1 == len) put(pDst, i, D(i32(v)));
      else if constexpr (sizeof(D) == 1) x87::stp_i16_at(pDst + i, v);
      else x87::stp_i32_at(pDst + i, v);
    }
  }
}
template <class D, int Max> __attribute__((noinline)) void to_unsigned(const Kvr32f* pSrc, D* pDst, int len, int sf) {
  sf = clamp_sf(sf);
  const uint32_t thr = f32_bits_of(uint64_t(Max), sf, false);
  if (sf == 0) to_unsigned_loop<D, Max, false>(pSrc, pDst, len, sf, thr);
  else to_unsigned_loop<D, Max, true>(pSrc, pDst, len, sf, thr);
}
// 8s and 16s: |x| at or above the threshold, the least float not below bound * 2^sf, gives the
// bound of x's sign (NaNs included); below it the scaled value rounds inside the range. The
// bound is max + 0.5 for nearest and max + 1 toward zero.
// 16s results are stored straight from the unit; 8s results with the 16-bit store whose upper
// byte the next element overwrites, the last one through a temporary.
template <class D, bool Scale>
inline void to_signed_loop(const Kvr32f* pSrc, D* pDst, int len, int sf, uint32_t thr) {
  constexpr D lo = D(-(1 << (8 * sizeof(D) - 1))), hi = D((1 << (8 * sizeof(D) - 1)) - 1);
  const x87::ext n = Scale ? x87::from(int32_t(-sf)) : x87::ext(0);
  for (int i = 0; i < len; ++i) {
    const uint32_t b = bits32(get(pSrc, i));
    if ((b & 0x7FFFFFFFu) >= thr) put(pDst, i, (b & 0x80000000u) ? lo : hi);
    else {
      const x87::ext v = Scale ? x87::scale(x87::ld(pSrc + i), n) : x87::ld(pSrc + i);
      if (sizeof(D) == 2) x87::stp_i16_at(pDst + i, v);
      else if (i + 1 == len) put(pDst, i, D(i32(v)));
      else x87::stp_i16_at(pDst + i, v);
    }
  }
}
template <class D> __attribute__((noinline)) void to_signed(const Kvr32f* pSrc, D* pDst, int len, float bound, int sf) {
  sf = clamp_sf(sf);
  uint64_t m;
  int e;
  split(bound, m, e);
  const uint32_t thr = f32_bits_of(m, e + sf, true);
  if (sf == 0) to_signed_loop<D, false>(pSrc, pDst, len, sf, thr);
  else to_signed_loop<D, true>(pSrc, pDst, len, sf, thr);
}
// 32s: the slow path compares the exactly scaled value with the range in extended precision;
// a NaN passes neither test and gives the minimum (as the integer store would).
inline int32_t to_32s_slow(x87::ext r) {
  if (r > x87::ext(2147483647.0L)) return INT32_MAX;
  if (!(r >= x87::ext(-2147483648.0L))) return INT32_MIN;
  return i32(r);
}

__attribute__((noinline)) void ownkvrsCnvrt_32f8u_SfsJ3(const Kvr32f* pSrc, Kvr8u* pDst, int len, int sf) {
  to_unsigned<Kvr8u, 255>(pSrc, pDst, len, sf);
}
__attribute__((noinline)) void ownkvrsCnvrt_32f16u_SfsJ3(const Kvr32f* pSrc, Kvr16u* pDst, int len, int sf) {
  to_unsigned<Kvr16u, 65535>(pSrc, pDst, len, sf);
}
__attribute__((noinline)) void ownkvrsCnvrt_32f8s_SfsJ3(const Kvr32f* pSrc, Kvr8s* pDst, int len, float bound,
                                                        int sf) {
  to_signed<Kvr8s>(pSrc, pDst, len, bound, sf);
}
__attribute__((noinline)) void ownkvrsCnvrt_32f16s_SfsJ3(const Kvr32f* pSrc, Kvr16s* pDst, int len, float bound,
                                                         int sf) {
  to_signed<Kvr16s>(pSrc, pDst, len, bound, sf);
}
// Fast path below 2^(31+sf): the scaled float is then at most 2^31 - 128, which every rounding
// keeps inside the range.
__attribute__((noinline)) void ownkvrsCnvrt_32f32s_SfsJ3(const Kvr32f* pSrc, Kvr32s* pDst, int len, int sf) {
  sf = clamp_sf(sf);
  const uint32_t thr = pow2_f32_bits(31 + sf);
  const x87::ext n = x87::from(int32_t(-sf));
  for (int i = 0; i < len; ++i) {
    const uint32_t b = bits32(get(pSrc, i)) & 0x7FFFFFFFu;
    const x87::ext r = scaled(x87::ld(pSrc + i), sf, n);
    if (b < thr) x87::stp_i32_at(pDst + i, r);
    else put<Kvr32s>(pDst, i, to_32s_slow(r));
  }
}
// Doubles carry 53 bits, so the fast path stops a little below 2^(31+sf) (high word of that
// power minus 2: the scaled value stays below 2^31 - 2^11). Beyond the double range the
// threshold is +infinity's high word (only infinities and NaNs take the slow path) or 0 (all do).
__attribute__((noinline)) void ownkvrsCnvrt_64f32s_SfsJ3J5(const Kvr64f* pSrc, Kvr32s* pDst, int len, int sf) {
  sf = clamp_sf(sf, 1200);
  const int k = 31 + sf;
  const uint32_t thr = k > 1023 ? 0x7FF00000u : (k < -1022 ? 0u : (uint32_t(1023 + k) << 20) - 2);
  const x87::ext n = x87::from(int32_t(-sf));
  for (int i = 0; i < len; ++i) {
    const uint32_t hiw = uint32_t(bits64(get(pSrc, i)) >> 32) & 0x7FFFFFFFu;
    const x87::ext r = scaled(x87::ld(pSrc + i), sf, n);
    if (hiw < thr) x87::stp_i32_at(pDst + i, r);
    else put<Kvr32s>(pDst, i, to_32s_slow(r));
  }
}

#if KVR_SSE2
namespace {
// ---- float to 8u and 16s on SSE2 lanes (inside an sse::Scope holding the wanted rounding) -------
// The x87 kernels above scale exactly (fscale) and store the in-range value as an integer under
// the set rounding; cvtps2dq rounds under MXCSR's, which the scope maps from the same field, and
// gives the same integer for every in-range value. The scale 2^-sf is a normal float for
// |sf| <= 126 and a product with it is exact unless it is below 2^-126, where both units give 0
// (in nearest and toward zero alike). A value at or past the x87 kernels' threshold (bound + 0.5
// in nearest, bound + 1 toward zero) rounds past the bound, and a value below it inside, so the
// saturating packs give the thresholds' results; a set sign gives 0 for 8u through the packs too.
inline bool sse_convert(int sf) { return sf >= -126 && sf <= 126 && sse::path_for(x87::cw() | x87::kPc64) != sse::Path::X87; }
inline __m128 pow2_ps(int e) { return _mm_castsi128_ps(_mm_set1_epi32((127 + e) << 23)); }

// The plain conversion saturated by the packs is already the x87 result except where a lane
// converts to the integer indefinite (NaNs, infinities and |x| >= 2^31, where the sign decides).
// The indefinite packs to -32768, which is right for a set sign; a chunk of lanes is mended only
// when one of its packed words reads -32768 (one minimum over the chunk and one compare find
// it), and then every such word whose input has a clear sign becomes 32767.
template <bool Scale> inline __m128i cvt(const float* p, __m128 k) {
  const __m128 v = _mm_loadu_ps(p);
  return _mm_cvtps_epi32(Scale ? _mm_mul_ps(v, k) : v);
}
// words8: p[0..7] converted and packed to eight signed 16-bit words.
template <bool Scale> inline __m128i words8(const float* p, __m128 k) {
  return _mm_packs_epi32(cvt<Scale>(p, k), cvt<Scale>(p + 4, k));
}
// mend8: w = words8(p); -32768 from an input with a clear sign becomes 32767 (-32768 - 1 wraps
// to it). The float bits packed with signed saturation keep their sign (+0 stays 0).
inline __m128i mend8(const float* p, __m128i w) {
  const __m128i s = _mm_packs_epi32(_mm_castps_si128(_mm_loadu_ps(p)), _mm_castps_si128(_mm_loadu_ps(p + 4)));
  const __m128i bad = _mm_and_si128(_mm_cmpeq_epi16(w, _mm_set1_epi16(int16_t(0x8000))),
                                    _mm_cmpgt_epi16(s, _mm_set1_epi16(-1)));
  return _mm_add_epi16(w, bad);
}
// put_words: M vectors of words stored as 16s, or packed with unsigned saturation to 8u (32767
// and -32768 give 255 and 0, as the x87 kernel stores them).
template <int M, class D> inline void put_words(D* d, const __m128i* w) {
  if constexpr (sizeof(D) == 1) {
#pragma GCC unroll 8
    for (int j = 0; j < M; j += 2)
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 8 * j), _mm_packus_epi16(w[j], w[j + 1]));
  } else {
#pragma GCC unroll 8
    for (int j = 0; j < M; ++j) _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 8 * j), w[j]);
  }
}
// chunk_mended: the chunk converted again and mended, out of line, so that the rare path makes
// the common one keep nothing in memory.
template <int M, bool Scale, class D> __attribute__((noinline, cold)) void chunk_mended(const float* p, D* d, __m128 k) {
  __m128i w[M];
  for (int j = 0; j < M; ++j) w[j] = mend8(p + 8 * j, words8<Scale>(p + 8 * j, k));
  put_words<M>(d, w);
}
// chunk: the 8 * M elements at p, all read before any result is stored. The loops are unrolled
// so that the words stay in registers.
template <int M, bool Scale, class D> inline void chunk(const float* p, D* d, __m128 k) {
  __m128i w[M];
#pragma GCC unroll 8
  for (int j = 0; j < M; ++j) w[j] = words8<Scale>(p + 8 * j, k);
  __m128i m = w[0];
#pragma GCC unroll 8
  for (int j = 1; j < M; ++j) m = _mm_min_epi16(m, w[j]);
  if (_mm_movemask_epi8(_mm_cmpeq_epi16(m, _mm_set1_epi16(int16_t(0x8000)))) != 0) return chunk_mended<M, Scale>(p, d, k);
  put_words<M>(d, w);
}
// run: chunks of 64 elements, then of 16, and the last few through a zero-padded copy, so
// nothing past either row is read or written.
template <bool Scale, class D> void run_sse(const Kvr32f* pSrc, D* pDst, int len, __m128 k) {
  int x = 0;
  for (; x + 64 <= len; x += 64) chunk<8, Scale>(pSrc + x, pDst + x, k);
  for (; x + 16 <= len; x += 16) chunk<2, Scale>(pSrc + x, pDst + x, k);
  if (x < len) {
    alignas(16) float in[16] = {};
    alignas(16) D out[16];
    std::memcpy(in, pSrc + x, size_t(len - x) * 4);
    chunk<2, Scale>(in, out, k);
    std::memcpy(pDst + x, out, size_t(len - x) * sizeof(D));
  }
}
template <class D> __attribute__((noinline)) void to_sse(const Kvr32f* pSrc, D* pDst, int len, int sf) {
  if (sf == 0) run_sse<false>(pSrc, pDst, len, __m128());
  else run_sse<true>(pSrc, pDst, len, pow2_ps(-sf));
}
}  // namespace
#endif

// ---- wrappers: the rounding for one call -----------------------------------------------------
// RoundScope loads the control word only when the caller's rounding differs from the one asked
// for, and then puts the caller's whole word back.
namespace {
inline unsigned rc_of(KvrRoundMode m) { return m == kvrRoundNearest ? x87::kRcNearest : x87::kRcChop; }
}  // namespace
void ownkvrsCnvrtX87_32f8u_Sfs(const Kvr32f* pSrc, Kvr8u* pDst, int len, KvrRoundMode rndMode, int sf) {
  x87::RoundScope rs(rc_of(rndMode));
  ownkvrsCnvrt_32f8u_SfsJ3(pSrc, pDst, len, sf);
}
void ownkvrsCnvrt_32f8u_Sfs(const Kvr32f* pSrc, Kvr8u* pDst, int len, KvrRoundMode rndMode, int sf) {
#if KVR_SSE2
  if (sse_convert(sf)) {
    sse::Scope scope(rc_of(rndMode));
    return to_sse(pSrc, pDst, len, clamp_sf(sf));
  }
#endif
  ownkvrsCnvrtX87_32f8u_Sfs(pSrc, pDst, len, rndMode, sf);
}
void ownkvrsCnvrt_32f16u_Sfs(const Kvr32f* pSrc, Kvr16u* pDst, int len, KvrRoundMode rndMode, int sf) {
  x87::RoundScope rs(rc_of(rndMode));
  ownkvrsCnvrt_32f16u_SfsJ3(pSrc, pDst, len, sf);
}
void ownkvrsCnvrt_32f8s_Sfs(const Kvr32f* pSrc, Kvr8s* pDst, int len, KvrRoundMode rndMode, int sf) {
  const float bound = rndMode == kvrRoundNearest ? 127.5f : 128.0f;
  x87::RoundScope rs(rc_of(rndMode));
  ownkvrsCnvrt_32f8s_SfsJ3(pSrc, pDst, len, bound, sf);
}
void ownkvrsCnvrtX87_32f16s_Sfs(const Kvr32f* pSrc, Kvr16s* pDst, int len, KvrRoundMode rndMode, int sf) {
  const float bound = rndMode == kvrRoundNearest ? 32767.5f : 32768.0f;
  x87::RoundScope rs(rc_of(rndMode));
  ownkvrsCnvrt_32f16s_SfsJ3(pSrc, pDst, len, bound, sf);
}
void ownkvrsCnvrt_32f16s_Sfs(const Kvr32f* pSrc, Kvr16s* pDst, int len, KvrRoundMode rndMode, int sf) {
#if KVR_SSE2
  if (sse_convert(sf)) {
    sse::Scope scope(rc_of(rndMode));
    return to_sse(pSrc, pDst, len, clamp_sf(sf));
  }
#endif
  ownkvrsCnvrtX87_32f16s_Sfs(pSrc, pDst, len, rndMode, sf);
}
void ownkvrsCnvrt_32f32s_Sfs(const Kvr32f* pSrc, Kvr32s* pDst, int len, KvrRoundMode rndMode, int sf) {
  x87::RoundScope rs(rc_of(rndMode));
  ownkvrsCnvrt_32f32s_SfsJ3(pSrc, pDst, len, sf);
}
void ownkvrsCnvrt_64f32s_Sfs(const Kvr64f* pSrc, Kvr32s* pDst, int len, KvrRoundMode rndMode, int sf) {
  x87::RoundScope rs(rc_of(rndMode));
  ownkvrsCnvrt_64f32s_SfsJ3J5(pSrc, pDst, len, sf);
}

}  // namespace kvr

extern "C" {
KvrStatus kvrsConvert_8s32f(const Kvr8s* pSrc, Kvr32f* pDst, int len) {
  if (KvrStatus s = kvr::check_vec(len, pSrc, pDst)) return s;
  kvr::ownkvrsCnvrt_8s32f(pSrc, pDst, len);
  return kvrStatusOk;
}
KvrStatus kvrsConvert_8u32f(const Kvr8u* pSrc, Kvr32f* pDst, int len) {
  if (KvrStatus s = kvr::check_vec(len, pSrc, pDst)) return s;
  kvr::ownkvrsCnvrt_8u32f(pSrc, pDst, len);
  return kvrStatusOk;
}
KvrStatus kvrsConvert_16s32f(const Kvr16s* pSrc, Kvr32f* pDst, int len) {
  if (KvrStatus s = kvr::check_vec(len, pSrc, pDst)) return s;
  kvr::ownkvrsCnvrt_16s32f(pSrc, pDst, len);
  return kvrStatusOk;
}
KvrStatus kvrsConvert_16u32f(const Kvr16u* pSrc, Kvr32f* pDst, int len) {
  if (KvrStatus s = kvr::check_vec(len, pSrc, pDst)) return s;
  kvr::ownkvrsCnvrt_16u32f(pSrc, pDst, len);
  return kvrStatusOk;
}
// Above 2^24 the float store rounds under the caller's x87 rounding control (not MXCSR).
KvrStatus kvrsConvert_32s32f(const Kvr32s* pSrc, Kvr32f* pDst, int len) {
  if (KvrStatus s = kvr::check_vec(len, pSrc, pDst)) return s;
  for (int i = 0; i < len; ++i) kvr::x87::st(pDst + i, kvr::x87::ld(pSrc + i));
  return kvrStatusOk;
}
KvrStatus kvrsConvert_32s64f(const Kvr32s* pSrc, Kvr64f* pDst, int len) {
  if (KvrStatus s = kvr::check_vec(len, pSrc, pDst)) return s;
  for (int i = 0; i < len; ++i) kvr::put(pDst, i, Kvr64f(kvr::get(pSrc, i)));  // exact on any unit
  return kvrStatusOk;
}
KvrStatus kvrsConvert_32f8s_Sfs(const Kvr32f* pSrc, Kvr8s* pDst, int len, KvrRoundMode rndMode, int scaleFactor) {
  if (KvrStatus s = kvr::check_vec(len, pSrc, pDst)) return s;
  kvr::ownkvrsCnvrt_32f8s_Sfs(pSrc, pDst, len, rndMode, scaleFactor);
  return kvrStatusOk;
}
KvrStatus kvrsConvert_32f8u_Sfs(const Kvr32f* pSrc, Kvr8u* pDst, int len, KvrRoundMode rndMode, int scaleFactor) {
  if (KvrStatus s = kvr::check_vec(len, pSrc, pDst)) return s;
  kvr::ownkvrsCnvrt_32f8u_Sfs(pSrc, pDst, len, rndMode, scaleFactor);
  return kvrStatusOk;
}
KvrStatus kvrsConvert_32f16s_Sfs(const Kvr32f* pSrc, Kvr16s* pDst, int len, KvrRoundMode rndMode, int scaleFactor) {
  if (KvrStatus s = kvr::check_vec(len, pSrc, pDst)) return s;
  kvr::ownkvrsCnvrt_32f16s_Sfs(pSrc, pDst, len, rndMode, scaleFactor);
  return kvrStatusOk;
}
KvrStatus kvrsConvert_32f16u_Sfs(const Kvr32f* pSrc, Kvr16u* pDst, int len, KvrRoundMode rndMode, int scaleFactor) {
  if (KvrStatus s = kvr::check_vec(len, pSrc, pDst)) return s;
  kvr::ownkvrsCnvrt_32f16u_Sfs(pSrc, pDst, len, rndMode, scaleFactor);
  return kvrStatusOk;
}
KvrStatus kvrsConvert_32f32s_Sfs(const Kvr32f* pSrc, Kvr32s* pDst, int len, KvrRoundMode rndMode, int scaleFactor) {
  if (KvrStatus s = kvr::check_vec(len, pSrc, pDst)) return s;
  kvr::ownkvrsCnvrt_32f32s_Sfs(pSrc, pDst, len, rndMode, scaleFactor);
  return kvrStatusOk;
}
KvrStatus kvrsConvert_64f32s_Sfs(const Kvr64f* pSrc, Kvr32s* pDst, int len, KvrRoundMode rndMode, int scaleFactor) {
  if (KvrStatus s = kvr::check_vec(len, pSrc, pDst)) return s;
  kvr::ownkvrsCnvrt_64f32s_Sfs(pSrc, pDst, len, rndMode, scaleFactor);
  return kvrStatusOk;
}
}  // extern "C"
