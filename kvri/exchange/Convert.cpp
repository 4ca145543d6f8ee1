// kvri/exchange/Convert.cpp: kvriConvert_*, conversion between sample types keeping values:
// exact widening, saturating narrowing, and rounding from 32f under a mode chosen per call.
#include <cstring>

#include "kvri_convert.h"
#include "kvri/exchange/typed_rows.h"
#include "common/pk.h"
#include "common/sse.h"
#include "common/x87.h"

namespace kvr {

// owniConvert_16s8u_J3J5: clamped to 0..255; the bulk packs with unsigned saturation, which is
// exactly that clamp.
void owniConvert_16s8u_J3J5(const Kvr16s* pSrc, Kvr8u* pDst, int len) {
  constexpr int N = pk::lanes<int16_t>;
  int x = 0;
  if (len >= 2 * N) {
    pk::Scope scope;
    for (; x + 2 * N <= len; x += 2 * N) pk::storeu(pDst + x, pk::packus_s16(pk::loadu(pSrc + x), pk::loadu(pSrc + x + N)));
  }
  for (; x < len; ++x) {
    const Kvr16s v = get(pSrc, size_t(x));
    pDst[x] = Kvr8u(v >= 255 ? 255 : v <= 0 ? 0 : v);
  }
}

namespace {

// from32f_row: above the upper bound the maximum; below the lower bound or NaN the minimum;
// otherwise the integer store under the live rounding control (set by the caller for the
// call). The bounds are tested before the store so that it never sees a value out of range.
// The row is walked from its end.
template <class D, bool A> void from32f_row(const Kvr32f* pSrc, D* pDst, int len) {
  constexpr bool k8 = sizeof(D) == 1;
  const x87::ext hi = x87::from(int32_t(k8 ? 255 : 32767)), lo = x87::from(int32_t(k8 ? 0 : -32768));
  for (int x = len - 1; x >= 0; --x) {
    if (skip<A>(x)) continue;
    const float f = get(pSrc, size_t(x));
    const x87::ext v = x87::ld(&f);
    int32_t q;
    if (v > hi) q = k8 ? 255 : 32767;
    else if (!(v >= lo)) q = k8 ? 0 : -32768;
    else x87::st(&q, v);
    put(pDst, size_t(x), D(q));
  }
}

}  // namespace

#if KVR_SSE2
namespace {

// The SSE form of from32f_row for the x86_64 flavour. It gives the x87 bits: each value is
// first limited to hi in single precision (minps(hi, v) returns v, its second operand, for a
// NaN; hi is an integer, so the samples it limits are those the x87 comparison gives the
// maximum), and a single converts to the same integer on either unit under the same rounding:
// the truncating conversion for chop, and for nearest the rounding conversion under an MXCSR
// set to nearest for the row and restored. Below the range the signed saturating packs give
// the minimum (the unsigned one 0 for 8u), and what no 32-bit integer holds, NaNs included,
// converts to the integer indefinite, the most negative integer, which packs to the minimum as
// well. The remainder of the row (fewer than 8 samples) goes through the x87 kernel.
// The lanes run out of line inside an sse::Scope for nearest (MXCSR 0x1F80: every exception
// masked, no flush to zero, no denormals as zero) and the caller's MXCSR is loaded back bit for
// bit, flags included: the x87 kernel neither reads nor changes MXCSR, so a caller's unmasked
// SSE exception must not trap here nor a row leave flags behind.
// The vector rows kvrsConvert_32f8u/32f16s do not serve here: they saturate a positive NaN to
// the maximum, where an image sample that is NaN gives the minimum.
// The lanes of one rounding: 32 samples a step (four stores of 16s, two of 8u), then 8.
template <class D, bool Nearest> inline int from32f_run(const Kvr32f* pSrc, D* pDst, int len) {
  constexpr bool k8 = sizeof(D) == 1;
  const __m128 hi = _mm_set1_ps(k8 ? 255.f : 32767.f);
  auto w8 = [&](const Kvr32f* p) {
    const __m128 v0 = _mm_min_ps(hi, _mm_loadu_ps(p)), v1 = _mm_min_ps(hi, _mm_loadu_ps(p + 4));
    return Nearest ? _mm_packs_epi32(_mm_cvtps_epi32(v0), _mm_cvtps_epi32(v1))
                   : _mm_packs_epi32(_mm_cvttps_epi32(v0), _mm_cvttps_epi32(v1));
  };
  int x = 0;
  for (; x + 32 <= len; x += 32) {
    const __m128i a = w8(pSrc + x), b = w8(pSrc + x + 8), c = w8(pSrc + x + 16), d = w8(pSrc + x + 24);
    if constexpr (k8) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(pDst + x), _mm_packus_epi16(a, b));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(pDst + x + 16), _mm_packus_epi16(c, d));
    } else {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(pDst + x), a);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(pDst + x + 8), b);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(pDst + x + 16), c);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(pDst + x + 24), d);
    }
  }
  for (; x + 8 <= len; x += 8) {
    const __m128i w = w8(pSrc + x);
    if constexpr (k8) _mm_storel_epi64(reinterpret_cast<__m128i*>(pDst + x), _mm_packus_epi16(w, w));
    else _mm_storeu_si128(reinterpret_cast<__m128i*>(pDst + x), w);
  }
  return x;
}
template <class D> __attribute__((noinline)) int from32f_lanes(const Kvr32f* pSrc, D* pDst, int len, bool nearest) {
  sse::Scope scope(x87::kRcNearest);
  return nearest ? from32f_run<D, true>(pSrc, pDst, len) : from32f_run<D, false>(pSrc, pDst, len);
}
template <class D> void from32f_sse(const Kvr32f* pSrc, D* pDst, int len, bool nearest) {
  const int x = from32f_lanes(pSrc, pDst, len, nearest);  // the caller's MXCSR is back here
  from32f_row<D, false>(pSrc + x, pDst + x, len - x);
}
}  // namespace
#endif

__attribute__((noinline)) void owniConvert_32f8u_J3(const Kvr32f* s, Kvr8u* d, int len) { from32f_row<Kvr8u, false>(s, d, len); }
__attribute__((noinline)) void owniConvert_32f16s_J3(const Kvr32f* s, Kvr16s* d, int len) { from32f_row<Kvr16s, false>(s, d, len); }
__attribute__((noinline)) void owniConvert_32f8u_AC4_J3(const Kvr32f* s, Kvr8u* d, int len) { from32f_row<Kvr8u, true>(s, d, len); }
__attribute__((noinline)) void owniConvert_32f16s_AC4_J3(const Kvr32f* s, Kvr16s* d, int len) { from32f_row<Kvr16s, true>(s, d, len); }

namespace {

// Per-sample integer conversions. 8u and 16s values are exact in a float, so the compiler's
// conversion (the x87 integer load on x86, a packed conversion on x86_64) gives the same bits
// in every rounding mode.
template <class S, class D> struct Cvt;
template <> struct Cvt<Kvr8u, Kvr16u> { static Kvr16u one(Kvr8u x) { return x; } };
template <> struct Cvt<Kvr8u, Kvr16s> { static Kvr16s one(Kvr8u x) { return x; } };
template <> struct Cvt<Kvr8u, Kvr32f> { static Kvr32f one(Kvr8u x) { return Kvr32f(x); } };
template <> struct Cvt<Kvr16s, Kvr32f> { static Kvr32f one(Kvr16s x) { return Kvr32f(x); } };
template <> struct Cvt<Kvr16u, Kvr8u> { static Kvr8u one(Kvr16u x) { return Kvr8u(x >= 255 ? 255 : x); } };
template <> struct Cvt<Kvr16s, Kvr8u> { static Kvr8u one(Kvr16s x) { return Kvr8u(x >= 255 ? 255 : x <= 0 ? 0 : x); } };

// widen_row: the packed bulk of the zero extensions of 8u to 16 bits (the bytes interleaved
// with zero bytes), then single samples.
template <class D> void widen_row(const Kvr8u* s, D* d, int len) {
  constexpr int B = pk::kBytes;
  int x = 0;
  if (len >= B) {
    pk::Scope scope;
    const pk::V z = pk::zero();
    for (; x + B <= len; x += B) {
      const pk::V v = pk::loadu(s + x);
      pk::storeu(d + x, pk::unpacklo8(v, z));
      pk::storeu(d + x + B / 2, pk::unpackhi8(v, z));
    }
  }
  for (; x < len; ++x) put(d, size_t(x), D(s[x]));
}

#if KVR_SSE2
// to_float_sse: 8u and 16s samples to floats with SSE on the x86_64 flavour. Every such value
// is exact in a float, so the conversion rounds nothing and gives the bits of the x87 integer
// load and store whatever the rounding mode, and raises no MXCSR flag, so it needs no scope.
// (The vector rows 8u32f and 16s32f give the same bits but their blocks are left to the
// compiler and measure slower on image rows, so this row stays.)
template <class S> void to_float_sse(const S* s, Kvr32f* d, int len) {
  int x = 0;
  const __m128i z = _mm_setzero_si128();
  if constexpr (sizeof(S) == 1) {
    for (; x + 16 <= len; x += 16) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
      const __m128i lo = _mm_unpacklo_epi8(v, z), hi = _mm_unpackhi_epi8(v, z);
      _mm_storeu_ps(d + x, _mm_cvtepi32_ps(_mm_unpacklo_epi16(lo, z)));
      _mm_storeu_ps(d + x + 4, _mm_cvtepi32_ps(_mm_unpackhi_epi16(lo, z)));
      _mm_storeu_ps(d + x + 8, _mm_cvtepi32_ps(_mm_unpacklo_epi16(hi, z)));
      _mm_storeu_ps(d + x + 12, _mm_cvtepi32_ps(_mm_unpackhi_epi16(hi, z)));
    }
  } else {
    for (; x + 8 <= len; x += 8) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
      _mm_storeu_ps(d + x, _mm_cvtepi32_ps(_mm_srai_epi32(_mm_unpacklo_epi16(v, v), 16)));
      _mm_storeu_ps(d + x + 4, _mm_cvtepi32_ps(_mm_srai_epi32(_mm_unpackhi_epi16(v, v), 16)));
    }
  }
  for (; x < len; ++x) put(d, size_t(x), Kvr32f(get(s, size_t(x))));
}
#endif

// Integer forms: C1/C3/C4 rows convert every sample (16s to 8u through its kernel); AC4 rows
// convert samples 0..2 and neither read nor write the alpha samples.
template <class S, class D, class L> KvrStatus int_form(const S* s, int ss, D* d, int ds, KvriSize roi) {
  if (KvrStatus st = check_image(roi, {ss, ds}, s, d)) return st;
  typed_rows<L>(s, ss, d, ds, roi, [](const S* rs, D* rd, int len) {
    if constexpr (std::is_same_v<S, Kvr16s> && std::is_same_v<D, Kvr8u> && !kAlpha<L>) {
      owniConvert_16s8u_J3J5(rs, rd, len);
    } else if constexpr (std::is_same_v<S, Kvr8u> && sizeof(D) == 2 && !kAlpha<L>) {
      widen_row(rs, rd, len);
#if KVR_SSE2
    } else if constexpr (std::is_same_v<D, Kvr32f> && !kAlpha<L>) {
      to_float_sse(rs, rd, len);
#endif
    } else if constexpr (kAlpha<L>) {
      for (int x = 0; x < len; ++x)
        if (!skip<true>(x)) put(rd, size_t(x), Cvt<S, D>::one(get(rs, size_t(x))));
    } else {
      map_in_blocks<D>(size_t(len), [rs](size_t x) { return Cvt<S, D>::one(get(rs, x)); },
                       [rd](size_t x, D v) { put(rd, x, v); });
    }
  });
  return kvrStatusOk;
}

// 32f forms: the checks first (an error leaves the control word alone), then the rounding
// control for the mode (1 nearest, anything else toward zero; the mode is not checked),
// loaded only when the caller's differs and then restored after the last row.
template <class D, class L> KvrStatus float_form(const Kvr32f* s, int ss, D* d, int ds, KvriSize roi, KvrRoundMode mode) {
  if (KvrStatus st = check_image(roi, {ss, ds}, s, d)) return st;
  x87::RoundScope rounding(mode == kvrRoundNearest ? x87::kRcNearest : x87::kRcChop);
  typed_rows<L>(s, ss, d, ds, roi, [mode](const Kvr32f* rs, D* rd, int len) {
#if KVR_SSE2
    // The x86_64 flavour converts whole rows with SSE (same bits, argued at from32f_sse);
    // AC4 rows stay on the x87 kernels, which skip the alpha samples.
    if constexpr (!kAlpha<L>) {
      from32f_sse(rs, rd, len, mode == kvrRoundNearest);
      return;
    }
#endif
    if constexpr (sizeof(D) == 1) kAlpha<L> ? owniConvert_32f8u_AC4_J3(rs, rd, len) : owniConvert_32f8u_J3(rs, rd, len);
    else kAlpha<L> ? owniConvert_32f16s_AC4_J3(rs, rd, len) : owniConvert_32f16s_J3(rs, rd, len);
  });
  return kvrStatusOk;
}

}  // namespace
}  // namespace kvr

// One forwarder per exported name; the table is the list below.
#define KVR_CONVERT(name, S, D, L)                                                                  \
  extern "C" KvrStatus name(const S* pSrc, int srcStep, D* pDst, int dstStep, KvriSize roiSize) {  \
    return kvr::int_form<S, D, L>(pSrc, srcStep, pDst, dstStep, roiSize);                         \
  }
#define KVR_CONVERT_32F(name, D, L)                                                                 \
  extern "C" KvrStatus name(const Kvr32f* pSrc, int srcStep, D* pDst, int dstStep, KvriSize roiSize, \
                            KvrRoundMode roundMode) {                                               \
    return kvr::float_form<D, L>(pSrc, srcStep, pDst, dstStep, roiSize, roundMode);               \
  }

KVR_CONVERT(kvriConvert_8u16u_C1R, Kvr8u, Kvr16u, kvr::C1)
KVR_CONVERT(kvriConvert_8u16u_C3R, Kvr8u, Kvr16u, kvr::C3)
KVR_CONVERT(kvriConvert_8u16u_AC4R, Kvr8u, Kvr16u, kvr::AC4)
KVR_CONVERT(kvriConvert_8u16u_C4R, Kvr8u, Kvr16u, kvr::C4)
KVR_CONVERT(kvriConvert_8u16s_C1R, Kvr8u, Kvr16s, kvr::C1)
KVR_CONVERT(kvriConvert_8u16s_C3R, Kvr8u, Kvr16s, kvr::C3)
KVR_CONVERT(kvriConvert_8u16s_AC4R, Kvr8u, Kvr16s, kvr::AC4)
KVR_CONVERT(kvriConvert_8u16s_C4R, Kvr8u, Kvr16s, kvr::C4)
KVR_CONVERT(kvriConvert_8u32f_C1R, Kvr8u, Kvr32f, kvr::C1)
KVR_CONVERT(kvriConvert_8u32f_C3R, Kvr8u, Kvr32f, kvr::C3)
KVR_CONVERT(kvriConvert_8u32f_AC4R, Kvr8u, Kvr32f, kvr::AC4)
KVR_CONVERT(kvriConvert_8u32f_C4R, Kvr8u, Kvr32f, kvr::C4)
KVR_CONVERT(kvriConvert_16s32f_C1R, Kvr16s, Kvr32f, kvr::C1)
KVR_CONVERT(kvriConvert_16s32f_C3R, Kvr16s, Kvr32f, kvr::C3)
KVR_CONVERT(kvriConvert_16s32f_AC4R, Kvr16s, Kvr32f, kvr::AC4)
KVR_CONVERT(kvriConvert_16s32f_C4R, Kvr16s, Kvr32f, kvr::C4)
KVR_CONVERT(kvriConvert_16u8u_C1R, Kvr16u, Kvr8u, kvr::C1)
KVR_CONVERT(kvriConvert_16u8u_C3R, Kvr16u, Kvr8u, kvr::C3)
KVR_CONVERT(kvriConvert_16u8u_AC4R, Kvr16u, Kvr8u, kvr::AC4)
KVR_CONVERT(kvriConvert_16u8u_C4R, Kvr16u, Kvr8u, kvr::C4)
KVR_CONVERT(kvriConvert_16s8u_C1R, Kvr16s, Kvr8u, kvr::C1)
KVR_CONVERT(kvriConvert_16s8u_C3R, Kvr16s, Kvr8u, kvr::C3)
KVR_CONVERT(kvriConvert_16s8u_AC4R, Kvr16s, Kvr8u, kvr::AC4)
KVR_CONVERT(kvriConvert_16s8u_C4R, Kvr16s, Kvr8u, kvr::C4)
KVR_CONVERT_32F(kvriConvert_32f8u_C1R, Kvr8u, kvr::C1)
KVR_CONVERT_32F(kvriConvert_32f8u_C3R, Kvr8u, kvr::C3)
KVR_CONVERT_32F(kvriConvert_32f8u_AC4R, Kvr8u, kvr::AC4)
KVR_CONVERT_32F(kvriConvert_32f8u_C4R, Kvr8u, kvr::C4)
KVR_CONVERT_32F(kvriConvert_32f16s_C1R, Kvr16s, kvr::C1)
KVR_CONVERT_32F(kvriConvert_32f16s_C3R, Kvr16s, kvr::C3)
KVR_CONVERT_32F(kvriConvert_32f16s_AC4R, Kvr16s, kvr::AC4)
KVR_CONVERT_32F(kvriConvert_32f16s_C4R, Kvr16s, kvr::C4)
