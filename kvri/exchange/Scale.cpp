// kvri/exchange/Scale.cpp: kvriScale_*, full-range scaling between sample types, and the
// narrowing row kernels behind it.
#include <cstring>
#include <optional>

#include "kvri_convert.h"
#include "kvri/exchange/typed_rows.h"
#include "common/lanes.h"
#include "common/pk.h"
#include "common/sse.h"
#include "common/table_lanes.h"
#include "common/x87.h"

namespace kvr {
namespace {

inline float f32_of(uint32_t b) { float f; std::memcpy(&f, &b, 4); return f; }
inline double f64_of(uint64_t b) { double f; std::memcpy(&f, &b, 8); return f; }

// The constants are fixed bit patterns, so every build multiplies by the same values.
constexpr uint32_t kInv255 = 0x3B808081u;             // 1/255 in single precision
constexpr uint32_t kInv257 = 0x3B7F00FFu;             // 1/257 in single precision
constexpr uint32_t kMid16s = 0x42FF00FFu;             // 127.50194549560547: 32768/257
constexpr uint64_t kScale32s = 0x3E6FE000001FE000ull;  // 255 / (2^32 - 1)
constexpr uint64_t kMid32s = 0x405FE000001FE000ull;    // 2^31 * 255 / (2^32 - 1)

// ---- fast narrowing: floor divisions by shifts, exact for every input ---------------------
// v is the source centred on 0 (16u flips its top bit). v - (v >> 8) is v * 255/256 rounded
// toward minus infinity, so the final shift maps [-32768, 32767] onto [-128, 127].
inline Kvr8u fast16(int32_t v) { return Kvr8u(((v - (v >> 8)) >> 8) + 128); }
inline Kvr8u fast32(int32_t v) { return Kvr8u(((v - (v >> 8)) >> 24) + 128); }

template <class S> inline Kvr8u fast_one(const S* p, int i) {
  if constexpr (sizeof(S) == 4) return fast32(get(p, size_t(i)));
  else if constexpr (std::is_same_v<S, Kvr16u>) return fast16(int32_t(get(p, size_t(i))) - 32768);
  else return fast16(get(p, size_t(i)));
}

// fast_many: kBytes results from kBytes samples at p. The shifted values lie in [-128, 127],
// so the signed packs keep them, and XOR 0x80 adds 128 modulo 256.
template <class S> inline pk::V fast_many(const S* p) {
  using namespace pk;
  if constexpr (sizeof(S) == 2) {
    constexpr int N = pk::lanes<int16_t>;
    V a = loadu(p), b = loadu(p + N);
    if constexpr (std::is_same_v<S, Kvr16u>) {
      const V flip = set1_16(int16_t(0x8000));
      a = xor_(a, flip);
      b = xor_(b, flip);
    }
    a = sra16(sub16(a, sra16(a, 8)), 8);
    b = sra16(sub16(b, sra16(b, 8)), 8);
    return xor_(packs_s16(a, b), set1_8(int8_t(0x80)));
  } else {
    constexpr int N = pk::lanes<int32_t>;
    V q[4];
    for (int k = 0; k < 4; ++k) {
      const V a = loadu(p + k * N);
      q[k] = sra32(sub32(a, sra32(a, 8)), 24);
    }
    return xor_(packs_s16(packs_s32(q[0], q[1]), packs_s32(q[2], q[3])), set1_8(int8_t(0x80)));
  }
}

// fast_row<A>: the packed bulk, then single samples. The AC4 form merges each block of new
// bytes into the destination under a mask of its alpha positions (a block starts on a pixel,
// kBytes is a multiple of 4), so the alpha bytes are written back as they were read.
template <bool A, class S> void fast_row(const S* pSrc, Kvr8u* pDst, int len) {
  constexpr int B = pk::kBytes;
  int x = 0;
  if (len >= B) {
    pk::Scope scope;
    const pk::V alpha = pk::set1_32(int32_t(0xFF000000u));
    for (; x + B <= len; x += B) {
      pk::V r = fast_many(pSrc + x);
      if constexpr (A) r = pk::select(alpha, pk::loadu(pDst + x), r);
      pk::storeu(pDst + x, r);
    }
  }
  for (; x < len; ++x)
    if (!skip<A>(x)) pDst[x] = fast_one(pSrc, x);
}

// ---- accurate narrowing on the x87 unit (the caller has set round-to-nearest) -------------
// x*scale (+ offset) in extended precision, rounded to an integer; the value lies in 0..255
// for every input and the low byte is stored.
template <bool A, class S, class K> void accurate_row(const S* pSrc, Kvr8u* pDst, int len, const K* offset, K scale) {
  for (int x = 0; x < len; ++x) {
    if (skip<A>(x)) continue;
    x87::ext r = x87::mul_m(x87::from(int32_t(get(pSrc, size_t(x)))), &scale);
    if (offset) r = x87::add_m(r, offset);
    int32_t q;
    x87::stp(&q, r);
    pDst[x] = Kvr8u(q);
  }
}

// ---- 32f interval to 8u (round-to-nearest set by the caller) --------------------------------
// Above vMax 255; below vMin or NaN 0; else x*scale + offset rounded. scale and offset are
// singles rounded from 255/d, so a value inside the interval can land a little outside
// 0..255 (vMin = 1000008, vMax = 1000009 maps vMin to -8); the result is clamped before the
// integer store rather than wrapped into a byte. The row is walked from its end.
template <bool A>
void interval_row(const Kvr32f* pSrc, Kvr8u* pDst, int len, float vMin, float vMax, float offset, float scale) {
  const x87::ext lo = x87::from(vMin), hi = x87::from(vMax);
  for (int x = len - 1; x >= 0; --x) {
    if (skip<A>(x)) continue;
    const float v = get(pSrc, size_t(x));
    const x87::ext e = x87::ld(&v);
    Kvr8u out;
    if (e > hi) {
      out = 255;
    } else if (!(e >= lo)) {
      out = 0;
    } else {
      const x87::ext r = x87::add_m(x87::mul_m(e, &scale), &offset);
      if (r > x87::ext(255)) out = 255;
      else if (!(r >= x87::ext(0))) out = 0;  // below 0 or NaN (an infinite scale times 0)
      else {
        int32_t q;
        x87::stp(&q, r);
        out = Kvr8u(q);
      }
    }
    pDst[x] = out;
  }
}

#if KVR_SSE2
// interval_sse: interval_row<false> with SSE on the x86_64 flavour, four samples a step. It
// gives the x87 bits: the bounds are compared in single precision exactly as on the x87
// unit; x*scale is exact in double (24 x 24 bits), so the double sum s' = x*scale + offset
// has one rounding, by at most 2^-33 for |s'| < 2^20, where the x87 sum has one rounding to
// 64 bits. Both round to the same integer unless the exact sum lies within 2^-30 of a half
// integer; such samples (and any |s'| >= 2^20) go through the x87 kernel instead, as does
// the whole row when the caller's precision control is not 64 bits (the x87 sum would then
// round more coarsely). Integers are converted under an MXCSR set to nearest for the row and
// clamped to 0..255 by the saturating packs, as the x87 kernel clamps before its store.
// The lanes run out of line inside an sse::Scope for nearest (MXCSR 0x1F80: every exception
// masked, no flush to zero, no denormals as zero: the x87 unit reads a denormal sample or bound
// as it is) and the caller's MXCSR is loaded back bit for bit, flags included. The constants
// are widened to double on the x87 unit (exact), so no SSE conversion sees the caller's MXCSR.
__attribute__((noinline)) int interval_lanes(const Kvr32f* pSrc, Kvr8u* pDst, int len, float vMin, float vMax,
                                             float offset, float scale) {
  sse::Scope scope(x87::kRcNearest);
  double scale2, offset2;
  x87::st(&scale2, x87::from(scale));
  x87::st(&offset2, x87::from(offset));
  const __m128 lo = _mm_set1_ps(vMin), hi = _mm_set1_ps(vMax);
  const __m128d sc = _mm_set1_pd(scale2), of = _mm_set1_pd(offset2);
  const __m128d nearHalf = _mm_set1_pd(0.5 - 0x1p-30), big = _mm_set1_pd(0x1p20);
  const __m128d absMask = _mm_castsi128_pd(_mm_set1_epi64x(0x7FFFFFFFFFFFFFFFll));
  int x = 0;
  for (; x + 4 <= len; x += 4) {
    const __m128 v = _mm_loadu_ps(pSrc + x);
    const __m128 above = _mm_cmpgt_ps(v, hi);
    const __m128 inside = _mm_andnot_ps(above, _mm_cmpge_ps(v, lo));  // a NaN is in neither
    const __m128d a = _mm_add_pd(_mm_mul_pd(_mm_cvtps_pd(v), sc), of);
    const __m128d b = _mm_add_pd(_mm_mul_pd(_mm_cvtps_pd(_mm_movehl_ps(v, v)), sc), of);
    const __m128i ia = _mm_cvtpd_epi32(a), ib = _mm_cvtpd_epi32(b);
    auto doubtful = [&](__m128d s, __m128i i) {
      const __m128d frac = _mm_and_pd(_mm_sub_pd(s, _mm_cvtepi32_pd(i)), absMask);
      return _mm_movemask_pd(_mm_or_pd(_mm_cmpge_pd(frac, nearHalf), _mm_cmpge_pd(_mm_and_pd(s, absMask), big)));
    };
    const int in = _mm_movemask_ps(inside);
    if (((doubtful(a, ia) | (doubtful(b, ib) << 2)) & in) != 0) {
      interval_row<false>(pSrc + x, pDst + x, 4, vMin, vMax, offset, scale);
      continue;
    }
    __m128i q = _mm_unpacklo_epi64(ia, ib);
    q = _mm_and_si128(q, _mm_castps_si128(inside));                   // outside: 0
    q = _mm_or_si128(q, _mm_and_si128(_mm_castps_si128(above), _mm_set1_epi32(255)));
    q = _mm_packs_epi32(q, q);
    q = _mm_packus_epi16(q, q);
    const int32_t bytes = _mm_cvtsi128_si32(q);
    std::memcpy(pDst + x, &bytes, 4);
  }
  return x;
}
void interval_sse(const Kvr32f* pSrc, Kvr8u* pDst, int len, float vMin, float vMax, float offset, float scale) {
  const int x = interval_lanes(pSrc, pDst, len, vMin, vMax, offset, scale);  // the caller's MXCSR is back here
  interval_row<false>(pSrc + x, pDst + x, len - x, vMin, vMax, offset, scale);
}
#endif

}  // namespace

void owniScale_16u8u_J3J5_Fast(const Kvr16u* s, Kvr8u* d, int len) { fast_row<false>(s, d, len); }
void owniScale_16u8u_AC4_J3J5_Fast(const Kvr16u* s, Kvr8u* d, int len) { fast_row<true>(s, d, len); }
void owniScale_16s8u_J3J5_Fast(const Kvr16s* s, Kvr8u* d, int len) { fast_row<false>(s, d, len); }
void owniScale_16s8u_AC4_J3J5_Fast(const Kvr16s* s, Kvr8u* d, int len) { fast_row<true>(s, d, len); }
void owniScale_32s8u_J3J5_Fast(const Kvr32s* s, Kvr8u* d, int len) { fast_row<false>(s, d, len); }
void owniScale_32s8u_AC4_J3J5_Fast(const Kvr32s* s, Kvr8u* d, int len) { fast_row<true>(s, d, len); }
__attribute__((noinline)) void owniScale_16u8u_J3J5_Accurate(const Kvr16u* s, Kvr8u* d, int len, float scale) {
  accurate_row<false>(s, d, len, static_cast<const float*>(nullptr), scale);
}
__attribute__((noinline)) void owniScale_16u8u_AC4_J3J5_Accurate(const Kvr16u* s, Kvr8u* d, int len, float scale) {
  accurate_row<true>(s, d, len, static_cast<const float*>(nullptr), scale);
}
__attribute__((noinline)) void owniScale_16s8u_J3J5_Accurate(const Kvr16s* s, Kvr8u* d, int len, float offset,
                                                            float scale) {
  accurate_row<false>(s, d, len, &offset, scale);
}
__attribute__((noinline)) void owniScale_16s8u_AC4_J3J5_Accurate(const Kvr16s* s, Kvr8u* d, int len, float offset,
                                                                float scale) {
  accurate_row<true>(s, d, len, &offset, scale);
}
__attribute__((noinline)) void owniScale_32s8u_J3J5_Accurate(const Kvr32s* s, Kvr8u* d, int len, double offset,
                                                            double scale) {
  accurate_row<false>(s, d, len, &offset, scale);
}
__attribute__((noinline)) void owniScale_32s8u_AC4_J3J5_Accurate(const Kvr32s* s, Kvr8u* d, int len, double offset,
                                                                double scale) {
  accurate_row<true>(s, d, len, &offset, scale);
}
__attribute__((noinline)) void owniScale_32f8u_J3(const Kvr32f* s, Kvr8u* d, int len, float vMin, float vMax,
                                                 float offset, float scale) {
  interval_row<false>(s, d, len, vMin, vMax, offset, scale);
}
__attribute__((noinline)) void owniScale_32f8u_AC4_J3(const Kvr32f* s, Kvr8u* d, int len, float vMin, float vMax,
                                                     float offset, float scale) {
  interval_row<true>(s, d, len, vMin, vMax, offset, scale);
}

namespace {

// ---- widening from 8u: exact integer maps ----------------------------------------------------
struct To16u { using D = Kvr16u; static D one(Kvr8u x) { return D(x * 257); } };
struct To16s { using D = Kvr16s; static D one(Kvr8u x) { return D(x * 257 - 32768); } };
struct To32s {
  using D = Kvr32s;
  static D one(Kvr8u x) { return D(uint32_t(x) * 0x01010101u + 0x80000000u); }  // modulo 2^32
};

template <class W, class L> KvrStatus widen_form(const Kvr8u* s, int ss, typename W::D* d, int ds, KvriSize roi) {
  if (KvrStatus st = check_image(roi, {ss, ds}, s, d)) return st;
  typed_rows<L>(s, ss, d, ds, roi, [](const Kvr8u* rs, typename W::D* rd, int len) {
    if constexpr (kAlpha<L>) {
      for (int x = 0; x < len; ++x)
        if (!skip<true>(x)) put(rd, size_t(x), W::one(rs[x]));
    } else {
      map_in_blocks<typename W::D>(size_t(len), [rs](size_t x) { return W::one(rs[x]); },
                                   [rd](size_t x, typename W::D v) { put(rd, x, v); });
    }
  });
  return kvrStatusOk;
}

// 8u to 32f: x*scale + vMin on the x87 unit, stored under the caller's rounding; the word is
// not touched. scale = (vMax - vMin) * single(1/255) stays in extended precision.
template <bool A>
__attribute__((noinline)) void to_interval_row(const Kvr8u* s, Kvr32f* d, int len, const x87::ext* scale,
                                               const float* vMin) {
  for (int x = 0; x < len; ++x) {
    if (skip<A>(x)) continue;
    float r;
    x87::stp(&r, x87::add_m(x87::mul(x87::from(int32_t(s[x])), *scale), vMin));
    put(d, size_t(x), r);
  }
}
// The result depends on the byte alone, so the call computes the 256 values once, each as
// above, and maps every sample through that table as bits.
template <class L> KvrStatus to_interval_form(const Kvr8u* s, int ss, Kvr32f* d, int ds, KvriSize roi, float vMin,
                                              float vMax) {
  const x87::ext diff = x87::sub(x87::from(vMax), x87::from(vMin));
  if (diff <= x87::ext(0)) return kvrStatusEmptyScaleRange;  // a NaN difference passes
  if (KvrStatus st = check_image(roi, {ss, ds}, s, d)) return st;
  const float k = f32_of(kInv255);
  const x87::ext scale = x87::mul_m(diff, &k);
  Kvr8u bytes[256];
  Kvr32f values[256];
  for (int i = 0; i < 256; ++i) bytes[i] = Kvr8u(i);
  to_interval_row<false>(bytes, values, 256, &scale, &vMin);
  uint32_t table[256];
  std::memcpy(table, values, sizeof table);
#if KVR_LANES
  // On x86_64 the rows take the table's bits from the lanes: computed as float(x) * a + b where
  // all 256 bytes give the table's bits that way (under this call's MXCSR, from the scale
  // rounded to single and vMin, as [0, 1] does), looked up otherwise. An unmasked exception
  // keeps every operation on the unit.
  if (!kAlpha<L> && sse::path_for(x87::cw()) != sse::Path::X87) {
    sse::Scope mxcsr(x87::cw());
    float a;
    x87::stp(&a, scale);
    if (lanes::affine_is(table, a, vMin)) {
      typed_rows<L>(s, ss, d, ds, roi, [a, vMin](const Kvr8u* rs, Kvr32f* rd, int len) {
        lanes::affine_u8(a, vMin, rs, rd, size_t(len));
      });
      return kvrStatusOk;
    }
  }
#endif
  typed_rows<L>(s, ss, d, ds, roi, [&table](const Kvr8u* rs, Kvr32f* rd, int len) {
    uint32_t* out = reinterpret_cast<uint32_t*>(rd);
    if constexpr (kAlpha<L>) {
      for (int x = 0; x < len; ++x)
        if (!skip<true>(x)) put(out, size_t(x), table[rs[x]]);
    } else {
#if KVR_LANES
      lanes::table32_u8(table, rs, out, size_t(len));  // the table's bits on every target
#else
      map_in_blocks<uint32_t>(size_t(len), [&](size_t x) { return table[rs[x]]; },
                             [out](size_t x, uint32_t v) { put(out, x, v); });
#endif
    }
  });
  return kvrStatusOk;
}

// ---- narrowing to 8u ---------------------------------------------------------------------------
// The hint 2 path sets round-to-nearest before the checks, and the guard gives the caller's
// word back on every return, the error returns included.
template <class S> struct Narrow;
template <> struct Narrow<Kvr16u> {
  static void fast(const Kvr16u* s, Kvr8u* d, int len, bool a) {
    a ? owniScale_16u8u_AC4_J3J5_Fast(s, d, len) : owniScale_16u8u_J3J5_Fast(s, d, len);
  }
  static void accurate(const Kvr16u* s, Kvr8u* d, int len, bool a) {
    const float sc = f32_of(kInv257);
    a ? owniScale_16u8u_AC4_J3J5_Accurate(s, d, len, sc) : owniScale_16u8u_J3J5_Accurate(s, d, len, sc);
  }
};
template <> struct Narrow<Kvr16s> {
  static void fast(const Kvr16s* s, Kvr8u* d, int len, bool a) {
    a ? owniScale_16s8u_AC4_J3J5_Fast(s, d, len) : owniScale_16s8u_J3J5_Fast(s, d, len);
  }
  static void accurate(const Kvr16s* s, Kvr8u* d, int len, bool a) {
    const float sc = f32_of(kInv257), o = f32_of(kMid16s);
    a ? owniScale_16s8u_AC4_J3J5_Accurate(s, d, len, o, sc) : owniScale_16s8u_J3J5_Accurate(s, d, len, o, sc);
  }
};
template <> struct Narrow<Kvr32s> {
  static void fast(const Kvr32s* s, Kvr8u* d, int len, bool a) {
    a ? owniScale_32s8u_AC4_J3J5_Fast(s, d, len) : owniScale_32s8u_J3J5_Fast(s, d, len);
  }
  static void accurate(const Kvr32s* s, Kvr8u* d, int len, bool a) {
    const double sc = f64_of(kScale32s), o = f64_of(kMid32s);
    a ? owniScale_32s8u_AC4_J3J5_Accurate(s, d, len, o, sc) : owniScale_32s8u_J3J5_Accurate(s, d, len, o, sc);
  }
};

template <class S, class L> KvrStatus narrow_form(const S* s, int ss, Kvr8u* d, int ds, KvriSize roi, KvrHint hint) {
  const bool accurate = hint == kvrHintAccurate;
  std::optional<x87::RoundScope> nearest;
  if (accurate) nearest.emplace(x87::kRcNearest);
  if (KvrStatus st = check_image(roi, {ss, ds}, s, d)) return st;
  typed_rows<L>(s, ss, d, ds, roi, [accurate](const S* rs, Kvr8u* rd, int len) {
    accurate ? Narrow<S>::accurate(rs, rd, len, kAlpha<L>) : Narrow<S>::fast(rs, rd, len, kAlpha<L>);
  });
  return kvrStatusOk;
}

// 32f interval to 8u: d = vMax - vMin rounded to single under the caller's mode, then
// round-to-nearest for the rest of the call; an empty or NaN interval is refused before the
// pointers are looked at.
template <class L> KvrStatus from_interval_form(const Kvr32f* s, int ss, Kvr8u* d, int ds, KvriSize roi, float vMin,
                                                float vMax) {
  float diff;
  x87::stp(&diff, x87::sub(x87::from(vMax), x87::from(vMin)));
  x87::RoundScope nearest(x87::kRcNearest);
  if (!(x87::from(diff) > x87::ext(0))) return kvrStatusEmptyScaleRange;
  if (KvrStatus st = check_image(roi, {ss, ds}, s, d)) return st;
  const x87::ext q = x87::div(x87::from(int32_t(255)), x87::from(diff));
  float scale, offset;
  x87::st(&scale, q);
  x87::stp(&offset, x87::mul(-q, x87::from(vMin)));  // q unrounded in this product
#if KVR_SSE2
  // The SSE rows need finite constants and the 64-bit precision control (see interval_sse).
  const bool sse = !kAlpha<L> && (x87::cw() & x87::kPcMask) == x87::kPc64 && x87::from(scale) < x87::ext(3e38f) &&
                   x87::from(offset) < x87::ext(3e38f) && x87::from(offset) > x87::ext(-3e38f);
#endif
  typed_rows<L>(s, ss, d, ds, roi, [&](const Kvr32f* rs, Kvr8u* rd, int len) {
#if KVR_SSE2
    if (sse) return interval_sse(rs, rd, len, vMin, vMax, offset, scale);
#endif
    kAlpha<L> ? owniScale_32f8u_AC4_J3(rs, rd, len, vMin, vMax, offset, scale)
              : owniScale_32f8u_J3(rs, rd, len, vMin, vMax, offset, scale);
  });
  return kvrStatusOk;
}

}  // namespace
}  // namespace kvr

// One forwarder per exported name; the table is the list below.
#define KVR_SCALE_WIDEN(name, W, L)                                                                \
  extern "C" KvrStatus name(const Kvr8u* pSrc, int srcStep, W::D* pDst, int dstStep, KvriSize roiSize) { \
    return kvr::widen_form<W, L>(pSrc, srcStep, pDst, dstStep, roiSize);                           \
  }
#define KVR_SCALE_TO32F(name, L)                                                                   \
  extern "C" KvrStatus name(const Kvr8u* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, \
                            Kvr32f vMin, Kvr32f vMax) {                                            \
    return kvr::to_interval_form<L>(pSrc, srcStep, pDst, dstStep, roiSize, vMin, vMax);           \
  }
#define KVR_SCALE_NARROW(name, S, L)                                                               \
  extern "C" KvrStatus name(const S* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, KvrHint hint) { \
    return kvr::narrow_form<S, L>(pSrc, srcStep, pDst, dstStep, roiSize, hint);                   \
  }
#define KVR_SCALE_FROM32F(name, L)                                                                 \
  extern "C" KvrStatus name(const Kvr32f* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, \
                            Kvr32f vMin, Kvr32f vMax) {                                            \
    return kvr::from_interval_form<L>(pSrc, srcStep, pDst, dstStep, roiSize, vMin, vMax);         \
  }

KVR_SCALE_WIDEN(kvriScale_8u16u_C1R, kvr::To16u, kvr::C1)
KVR_SCALE_WIDEN(kvriScale_8u16u_C3R, kvr::To16u, kvr::C3)
KVR_SCALE_WIDEN(kvriScale_8u16u_AC4R, kvr::To16u, kvr::AC4)
KVR_SCALE_WIDEN(kvriScale_8u16u_C4R, kvr::To16u, kvr::C4)
KVR_SCALE_WIDEN(kvriScale_8u16s_C1R, kvr::To16s, kvr::C1)
KVR_SCALE_WIDEN(kvriScale_8u16s_C3R, kvr::To16s, kvr::C3)
KVR_SCALE_WIDEN(kvriScale_8u16s_AC4R, kvr::To16s, kvr::AC4)
KVR_SCALE_WIDEN(kvriScale_8u16s_C4R, kvr::To16s, kvr::C4)
KVR_SCALE_WIDEN(kvriScale_8u32s_C1R, kvr::To32s, kvr::C1)
KVR_SCALE_WIDEN(kvriScale_8u32s_C3R, kvr::To32s, kvr::C3)
KVR_SCALE_WIDEN(kvriScale_8u32s_AC4R, kvr::To32s, kvr::AC4)
KVR_SCALE_WIDEN(kvriScale_8u32s_C4R, kvr::To32s, kvr::C4)
KVR_SCALE_TO32F(kvriScale_8u32f_C1R, kvr::C1)
KVR_SCALE_TO32F(kvriScale_8u32f_C3R, kvr::C3)
KVR_SCALE_TO32F(kvriScale_8u32f_AC4R, kvr::AC4)
KVR_SCALE_TO32F(kvriScale_8u32f_C4R, kvr::C4)
KVR_SCALE_NARROW(kvriScale_16u8u_C1R, Kvr16u, kvr::C1)
KVR_SCALE_NARROW(kvriScale_16u8u_C3R, Kvr16u, kvr::C3)
KVR_SCALE_NARROW(kvriScale_16u8u_AC4R, Kvr16u, kvr::AC4)
KVR_SCALE_NARROW(kvriScale_16u8u_C4R, Kvr16u, kvr::C4)
KVR_SCALE_NARROW(kvriScale_16s8u_C1R, Kvr16s, kvr::C1)
KVR_SCALE_NARROW(kvriScale_16s8u_C3R, Kvr16s, kvr::C3)
KVR_SCALE_NARROW(kvriScale_16s8u_AC4R, Kvr16s, kvr::AC4)
KVR_SCALE_NARROW(kvriScale_16s8u_C4R, Kvr16s, kvr::C4)
KVR_SCALE_NARROW(kvriScale_32s8u_C1R, Kvr32s, kvr::C1)
KVR_SCALE_NARROW(kvriScale_32s8u_C3R, Kvr32s, kvr::C3)
KVR_SCALE_NARROW(kvriScale_32s8u_AC4R, Kvr32s, kvr::AC4)
KVR_SCALE_NARROW(kvriScale_32s8u_C4R, Kvr32s, kvr::C4)
KVR_SCALE_FROM32F(kvriScale_32f8u_C1R, kvr::C1)
KVR_SCALE_FROM32F(kvriScale_32f8u_C3R, kvr::C3)
KVR_SCALE_FROM32F(kvriScale_32f8u_AC4R, kvr::AC4)
KVR_SCALE_FROM32F(kvriScale_32f8u_C4R, kvr::C4)
