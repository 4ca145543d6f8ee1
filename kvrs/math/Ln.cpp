// kvrs/math/Ln.cpp: kvrsLn_*, the natural logarithm of float, double and scaled 16-bit vectors, and
// the x87 kernels behind the float and double forms.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "common/check.h"
#include "kvrs/math/math_kernels.h"
#include "common/sse.h"
#include "common/x87.h"
#include "kvrs_math.h"

namespace kvr {
namespace {
using x87::ext;

template <class F, class B> constexpr F from_bits(B b) { return __builtin_bit_cast(F, b); }
inline uint64_t bits64(double f) { uint64_t b; std::memcpy(&b, &f, 8); return b; }

struct LnConsts {
  double one, half, ln2, c1, c3, c5, c7, c9, ln2hi, ln2lo, l1, l2, l3, l4, l5, l6, l7;
};
constexpr LnConsts kC = {
    1.0, 0.5,
    from_bits<double>(uint64_t(0x3FE62E42FEFA39EFull)), from_bits<double>(uint64_t(0x4000000000019B04ull)),
    from_bits<double>(uint64_t(0x3FE55555445D42DEull)), from_bits<double>(uint64_t(0x3FD999B2AE0468DAull)),
    from_bits<double>(uint64_t(0x3FD2419937997E52ull)), from_bits<double>(uint64_t(0x3FCE6A7B4AE55BAEull)),
    from_bits<double>(uint64_t(0x3FE62E42FEE00000ull)), from_bits<double>(uint64_t(0x3DEA39EF35793C76ull)),
    from_bits<double>(uint64_t(0x3FE5555555555592ull)), from_bits<double>(uint64_t(0x3FD999999997FF24ull)),
    from_bits<double>(uint64_t(0x3FD24924941E07B4ull)), from_bits<double>(uint64_t(0x3FCC71C52150BEA6ull)),
    from_bits<double>(uint64_t(0x3FC74663CC94342Full)), from_bits<double>(uint64_t(0x3FC39A1EC014045Bull)),
    from_bits<double>(uint64_t(0x3FC2F039F0085122ull))};
inline ext K(const double& c) { return x87::ld(&c); }

constexpr int kFlagZero = 2;
constexpr int kFlagNeg = 4;

template <class Out> struct Special;
template <> struct Special<float> {
  static float neg() { return from_bits<float>(uint32_t(0xFFC00000u)); }
  static float zero() { return from_bits<float>(uint32_t(0xFF800000u)); }
  static float inf() { return from_bits<float>(uint32_t(0x7F800000u)); }
  static float nan() { return from_bits<float>(uint32_t(0x7FC00000u)); }
};
template <> struct Special<double> {
  static double neg() { return from_bits<double>(uint64_t(0xFFF8000000000000ull)); }
  static double zero() { return from_bits<double>(uint64_t(0xFFF0000000000000ull)); }
  static double inf() { return from_bits<double>(uint64_t(0x7FF0000000000000ull)); }
  static double nan() { return from_bits<double>(uint64_t(0x7FF8000000000000ull)); }
};

// A lane of a group: x = 2^k * m with m in [p/2, p), p = 1 + 0x6A09E * 2^-20 just below sqrt(2).
// A special element takes the placeholder m just below 1 (upper word 0x3FEFFFFF) and k = 0,
// and its result is written during classification instead.
struct Lane {
  double m;
  int32_t k;
  bool live;
};
constexpr uint32_t kSplit = 0x6A09E;

template <class Out> inline Lane classify(double x, Out* out, int& flag) {
  const uint64_t b = bits64(x);
  uint32_t hi = uint32_t(b >> 32);
  uint64_t frac = b & 0x000FFFFFFFFFFFFFull;
  int e = int((hi >> 20) & 0x7FF);
  Lane l{from_bits<double>(uint64_t(0x3FEFFFFF00000000ull)), 0, false};
  if (b >> 63) {
    *out = Special<Out>::neg();
    flag = kFlagNeg;
    return l;
  }
  if (b == 0) {
    *out = Special<Out>::zero();
    flag = kFlagZero;
    return l;
  }
  if (e == 0x7FF) {
    *out = frac ? Special<Out>::nan() : Special<Out>::inf();
    return l;
  }
  if (e == 0) {  // subnormal: normalise the fraction, take the true exponent
    int s = 0;
    while (!(frac & 0x0010000000000000ull)) {
      frac <<= 1;
      ++s;
    }
    frac &= 0x000FFFFFFFFFFFFFull;
    e = 1 - s;
  }
  const uint32_t top = uint32_t(frac >> 32);
  int be = 1022;
  l.k = e - 1022;
  if (top < kSplit) {
    l.k -= 1;
    be = 1023;
  }
  l.m = from_bits<double>((uint64_t(be) << 52) | frac);
  l.live = true;
  return l;
}

// Constants and the doubles kept per lane enter the unit as memory operands: the same single
// rounding as a load and a register operation.
using x87::add_m;
using x87::mul_m;
using x87::sub_m;

// The shared reciprocal of the four values b = m + 1 (lane 0 holds the highest index).
// Values kept across lanes are held as doubles: under 53-bit precision every result has a
// double's significand and these stay inside its exponent range, so the stores are exact and
// cheaper than spilling the 80-bit format.
inline void reciprocals(const double* b, double* inv) {
  const ext B = mul_m(K(b[1]), &b[0]);
  const ext A = mul_m(K(b[2]), &b[3]);
  const ext q = x87::div(K(kC.one), x87::mul(B, A));
  double iB;
  x87::st(&iB, x87::mul(A, q));
  double iA;
  x87::st(&iA, x87::mul(B, q));
  x87::st(&inv[0], mul_m(K(b[1]), &iB));
  x87::st(&inv[1], mul_m(K(b[0]), &iB));
  x87::st(&inv[2], mul_m(K(b[3]), &iA));
  x87::st(&inv[3], mul_m(K(b[2]), &iA));
}
// m - 1 and m + 1 of every lane.
inline void lane_terms(const Lane* l, double* f, double* b) {
  for (int j = 0; j < 4; ++j) {
    x87::st(&f[j], sub_m(x87::ld(&l[j].m), &kC.one));
    x87::st(&b[j], add_m(x87::ld(&l[j].m), &kC.one));
  }
}

// Float results: s = (m-1)/(m+1), ln x = k ln2 + s P(s^2), with s rounded to single before the
// last product.
inline void group_f32(const Lane* l, float* const* out) {
  double a[4], b[4], inv[4];
  lane_terms(l, a, b);
  reciprocals(b, inv);
  for (int j = 0; j < 4; ++j) {
    const ext s = mul_m(K(a[j]), &inv[j]);
    const ext z = x87::mul(s, s);
    ext P = mul_m(z, &kC.c9);
    P = x87::mul(z, add_m(P, &kC.c7));
    P = x87::mul(z, add_m(P, &kC.c5));
    P = x87::mul(z, add_m(P, &kC.c3));
    P = add_m(P, &kC.c1);
    float ss;
    x87::st(&ss, s);
    const ext r = x87::add(mul_m(x87::ld(&l[j].k), &kC.ln2), mul_m(P, &ss));
    if (l[j].live) x87::st(out[j], r);
  }
}

// Double results: the split ln2 and the seven-term polynomial, in this order of operations.
inline void group_f64(const Lane* l, double* const* out) {
  double f[4], b[4], inv[4];
  lane_terms(l, f, b);
  reciprocals(b, inv);
  for (int j = 0; j < 4; ++j) {
    const ext fj = K(f[j]);
    const ext hfsq = mul_m(x87::mul(fj, fj), &kC.half);
    const ext s = mul_m(fj, &inv[j]);
    const ext z = x87::mul(s, s);
    ext R = mul_m(z, &kC.l7);
    R = x87::mul(z, add_m(R, &kC.l6));
    R = x87::mul(z, add_m(R, &kC.l5));
    R = x87::mul(z, add_m(R, &kC.l4));
    R = x87::mul(z, add_m(R, &kC.l3));
    R = x87::mul(z, add_m(R, &kC.l2));
    R = x87::mul(z, add_m(R, &kC.l1));
    const ext k = x87::ld(&l[j].k);
    const ext t = x87::add(x87::mul(s, x87::add(hfsq, R)), mul_m(k, &kC.ln2lo));
    const ext r = x87::add(x87::add(x87::sub(t, hfsq), fj), mul_m(k, &kC.ln2hi));
    if (l[j].live) x87::st(out[j], r);
  }
}
inline void group(const Lane* l, float* const* out) { group_f32(l, out); }
inline void group(const Lane* l, double* const* out) { group_f64(l, out); }

inline double widen(float v) { return double(v); }  // exact
inline double widen(double v) { return v; }

// One element by the unit's y * log2(x) with y = ln 2; a positive NaN comes out quietened with
// its payload, +infinity as +infinity.
template <class In, class Out> inline void ln_one(const In& v, Out* out, int& flag) {
  const uint64_t b = bits64(widen(v));
  if (b >> 63) {
    *out = Special<Out>::neg();
    flag = kFlagNeg;
  } else if (b == 0) {
    *out = Special<Out>::zero();
    flag = kFlagZero;
  } else {
    x87::st(out, x87::yl2x(x87::ln2(), x87::ld(&v)));
  }
}

// Groups of the four highest remaining indices, then the len mod 4 lowest elements one at a
// time, all from the top down; every zero or negative element overwrites the flag, so the
// lowest-index one decides it. Runs under 0x02FF (see ln_kernel), out of line so no compiler
// generated floating code crosses the control-word changes.
#if KVR_SSE2
// ---- the float group method on SSE2 doubles ------------------------------------------------
// Under the fixed word 0x02FF every x87 operation of group_f32 is one rounding to 53 bits to
// nearest, and no intermediate leaves the normal double range (m in [0.7, 1.42), the shared
// product of the four m + 1 near 16, |s| < 0.18 with s s and the polynomial either zero or far
// above 2^-1022, |k| <= 150), where the unit's wider exponent makes no difference. The same
// operations in the same order on SSE2 doubles under round-to-nearest give the same bits; the
// classification and the one-element method (fyl2x) stay as they are.
// ln32_group4: m of slots 0,1 and 2,3 and k of slots 0..3; results in slot order.
inline __m128 ln32_group4(__m128d m01, __m128d m23, __m128i k) {
  const __m128d one = _mm_set1_pd(1.0), c9 = _mm_set1_pd(kC.c9), c7 = _mm_set1_pd(kC.c7);
  const __m128d c5 = _mm_set1_pd(kC.c5), c3 = _mm_set1_pd(kC.c3), c1 = _mm_set1_pd(kC.c1);
  const __m128d ln2 = _mm_set1_pd(kC.ln2);
  const __m128d a01 = _mm_sub_pd(m01, one), a23 = _mm_sub_pd(m23, one);
  const __m128d b01 = _mm_add_pd(m01, one), b23 = _mm_add_pd(m23, one);
  const __m128d b10 = _mm_shuffle_pd(b01, b01, 1), b32 = _mm_shuffle_pd(b23, b23, 1);
  const __m128d B = _mm_mul_sd(b10, b01), A = _mm_mul_sd(b23, b32);  // b1 b0, b2 b3
  const __m128d q = _mm_div_sd(one, _mm_mul_sd(B, A));
  const __m128d iB = _mm_unpacklo_pd(_mm_mul_sd(A, q), _mm_mul_sd(A, q));
  const __m128d iA = _mm_unpacklo_pd(_mm_mul_sd(B, q), _mm_mul_sd(B, q));
  auto lane = [&](__m128d a, __m128d inv, __m128d kd) {
    const __m128d sv = _mm_mul_pd(a, inv), z = _mm_mul_pd(sv, sv);
    __m128d P = _mm_mul_pd(z, c9);
    P = _mm_mul_pd(z, _mm_add_pd(P, c7));
    P = _mm_mul_pd(z, _mm_add_pd(P, c5));
    P = _mm_mul_pd(z, _mm_add_pd(P, c3));
    P = _mm_add_pd(P, c1);
    const __m128d ss = _mm_cvtps_pd(_mm_cvtpd_ps(sv));
    return _mm_cvtpd_ps(_mm_add_pd(_mm_mul_pd(kd, ln2), _mm_mul_pd(P, ss)));
  };
  const __m128 r01 = lane(a01, _mm_mul_pd(b10, iB), _mm_cvtepi32_pd(k));
  const __m128 r23 = lane(a23, _mm_mul_pd(b32, iA), _mm_cvtepi32_pd(_mm_shuffle_epi32(k, _MM_SHUFFLE(1, 0, 3, 2))));
  return _mm_movelh_ps(r01, r23);
}
// ln32_block: the group of p[3], p[2], p[1], p[0] (slots 0..3) when none is special (negative,
// zero, infinite or NaN) or subnormal, with classify's split done on the four doubles at once.
// Subnormal floats go through classify, which reads their bits: widening them on SSE2 would
// raise the denormal flag, which the x87 kernel never does.
inline bool ln32_block(const float* p, float* o) {
  const __m128 v = _mm_loadu_ps(p);
  const __m128i fb = _mm_castps_si128(v), expo = _mm_set1_epi32(0x7F800000), e = _mm_and_si128(fb, expo);
  const __m128i special = _mm_or_si128(_mm_or_si128(_mm_srai_epi32(fb, 31), _mm_cmpeq_epi32(e, _mm_setzero_si128())),
                                       _mm_cmpeq_epi32(e, expo));
  if (_mm_movemask_epi8(special)) return false;
  const __m128 xs = _mm_shuffle_ps(v, v, _MM_SHUFFLE(0, 1, 2, 3));  // slot order
  const __m128 d01 = _mm_castpd_ps(_mm_cvtps_pd(xs)), d23 = _mm_castpd_ps(_mm_cvtps_pd(_mm_movehl_ps(xs, xs)));
  const __m128i H = _mm_castps_si128(_mm_shuffle_ps(d01, d23, _MM_SHUFFLE(3, 1, 3, 1)));  // upper words
  const __m128i L = _mm_castps_si128(_mm_shuffle_ps(d01, d23, _MM_SHUFFLE(2, 0, 2, 0)));  // lower words
  const __m128i top = _mm_and_si128(H, _mm_set1_epi32(0x000FFFFF));
  const __m128i lt = _mm_cmplt_epi32(top, _mm_set1_epi32(int32_t(kSplit)));  // -1: m taken in [1, 2)
  const __m128i de = _mm_srli_epi32(H, 20);                                    // the sign is clear
  const __m128i k = _mm_add_epi32(_mm_sub_epi32(de, _mm_set1_epi32(1022)), lt);
  const __m128i hi = _mm_or_si128(top, _mm_add_epi32(_mm_set1_epi32(1022 << 20), _mm_and_si128(lt, _mm_set1_epi32(1 << 20))));
  const __m128d m01 = _mm_castsi128_pd(_mm_unpacklo_epi32(L, hi)), m23 = _mm_castsi128_pd(_mm_unpackhi_epi32(L, hi));
  const __m128 r = ln32_group4(m01, m23, k);
  _mm_storeu_ps(o, _mm_shuffle_ps(r, r, _MM_SHUFFLE(0, 1, 2, 3)));
  return true;
}
// ln32_group_lanes: the group of classified lanes (specials hold the placeholder).
inline void ln32_group_lanes(const Lane* l, float* const* out) {
  const __m128d m01 = _mm_set_pd(l[1].m, l[0].m), m23 = _mm_set_pd(l[3].m, l[2].m);
  alignas(16) float r[4];
  _mm_store_ps(r, ln32_group4(m01, m23, _mm_set_epi32(l[3].k, l[2].k, l[1].k, l[0].k)));
  for (int j = 0; j < 4; ++j)
    if (l[j].live) *out[j] = r[j];
}

// group_f64 on SSE2 doubles, by the same argument: f = m - 1 is zero or at least 2^-52 in
// magnitude, so f f, s, s s and the polynomial stay far above 2^-1022.
inline void ln64_group_lanes(const Lane* l, double* const* out) {
  const __m128d one = _mm_set1_pd(1.0), half = _mm_set1_pd(kC.half);
  const __m128d m01 = _mm_set_pd(l[1].m, l[0].m), m23 = _mm_set_pd(l[3].m, l[2].m);
  const __m128d f01 = _mm_sub_pd(m01, one), f23 = _mm_sub_pd(m23, one);
  const __m128d b01 = _mm_add_pd(m01, one), b23 = _mm_add_pd(m23, one);
  const __m128d b10 = _mm_shuffle_pd(b01, b01, 1), b32 = _mm_shuffle_pd(b23, b23, 1);
  const __m128d B = _mm_mul_sd(b10, b01), A = _mm_mul_sd(b23, b32);
  const __m128d q = _mm_div_sd(one, _mm_mul_sd(B, A));
  const __m128d iB = _mm_unpacklo_pd(_mm_mul_sd(A, q), _mm_mul_sd(A, q));
  const __m128d iA = _mm_unpacklo_pd(_mm_mul_sd(B, q), _mm_mul_sd(B, q));
  const double* c[7] = {&kC.l7, &kC.l6, &kC.l5, &kC.l4, &kC.l3, &kC.l2, &kC.l1};
  auto lane = [&](__m128d f, __m128d inv, __m128d kd) {
    const __m128d hfsq = _mm_mul_pd(_mm_mul_pd(f, f), half);
    const __m128d sv = _mm_mul_pd(f, inv), z = _mm_mul_pd(sv, sv);
    __m128d R = _mm_mul_pd(z, _mm_set1_pd(*c[0]));
    for (int t = 1; t < 7; ++t) R = _mm_mul_pd(z, _mm_add_pd(R, _mm_set1_pd(*c[t])));
    const __m128d t = _mm_add_pd(_mm_mul_pd(sv, _mm_add_pd(hfsq, R)), _mm_mul_pd(kd, _mm_set1_pd(kC.ln2lo)));
    return _mm_add_pd(_mm_add_pd(_mm_sub_pd(t, hfsq), f), _mm_mul_pd(kd, _mm_set1_pd(kC.ln2hi)));
  };
  alignas(16) double r[4];
  _mm_store_pd(r, lane(f01, _mm_mul_pd(b10, iB), _mm_set_pd(double(l[1].k), double(l[0].k))));
  _mm_store_pd(r + 2, lane(f23, _mm_mul_pd(b32, iA), _mm_set_pd(double(l[3].k), double(l[2].k))));
  for (int j = 0; j < 4; ++j)
    if (l[j].live) *out[j] = r[j];
}
inline void group_sse(const Lane* l, float* const* out) { ln32_group_lanes(l, out); }
inline void group_sse(const Lane* l, double* const* out) { ln64_group_lanes(l, out); }

// The body with SSE2 groups: the traversal of ln_body; for float inputs a group comes straight
// from the vector when none of its four is special.
template <class In, class Out> __attribute__((noinline)) int ln_body_sse(const In* src, Out* dst, int len) {
  int flag = 0;
  const int rem = len & 3;
  int i = len - 1;
  for (; i >= rem; i -= 4) {
    if constexpr (std::is_same_v<In, float>)
      if (ln32_block(src + i - 3, dst + i - 3)) continue;
    Lane l[4];
    Out* out[4];
    for (int j = 0; j < 4; ++j) {
      out[j] = &dst[i - j];
      l[j] = classify(widen(src[i - j]), out[j], flag);
    }
    group_sse(l, out);
  }
  for (; i >= 0; --i) ln_one(src[i], &dst[i], flag);
  return flag;
}
#endif

template <class In, class Out> __attribute__((noinline)) int ln_body(const In* src, Out* dst, int len) {
  int flag = 0;
  const int rem = len & 3;
  int i = len - 1;
  for (; i >= rem; i -= 4) {
    Lane l[4];
    Out* out[4];
    for (int j = 0; j < 4; ++j) {
      out[j] = &dst[i - j];
      l[j] = classify(widen(src[i - j]), out[j], flag);
    }
    group(l, out);
  }
  for (; i >= 0; --i) ln_one(src[i], &dst[i], flag);
  return flag;
}
// On x86_64 the float groups run on SSE2 lanes under MXCSR's round-to-nearest with denormal
// modes clear; the flags they raise are set in the x87 status word, as the unit would leave them.
template <class In, class Out, bool Sse = true> inline int ln_kernel(const In* src, Out* dst, int len) {
  // Rows at any address run on aligned copies; every element's result is its own.
  if (misaligned(src, dst))
    return on_aligned_copies(src, dst, len, [](const In* a, Out* b, int n) { return ln_kernel<In, Out, Sse>(a, b, n); });
  x87::FixedScope cw(kCwExpLog);  // the caller's word stays in this frame
  if (len < 1) return 0;
#if KVR_SSE2
  if constexpr (Sse) {
    int flag;
    unsigned flags;
    {
      sse::Scope scope(kCwExpLog);
      flag = ln_body_sse(src, dst, len);
      // Without the denormal flag: the only denormal operands here are subnormal inputs that
      // classify widens to double, off the x87 unit in its kernel too (there the flag lands in
      // MXCSR, not in the x87 status word).
      flags = scope.flags() & ~0x02u;
    }
    sse::raise_in_x87(flags);
    return flag;
  }
#endif
  return ln_body(src, dst, len);
}

inline KvrStatus flag_status(int flag) {
  return flag == 0 ? kvrStatusOk : (flag == kFlagZero ? kvrStatusLogOfZero : kvrStatusLogOfNegative);
}

// ---- 16-bit forms ----------------------------------------------------------------------------
// sf = -1: floor(2 ln x + 0.5) is the number of thresholds floor(e^((j + 0.5) / 2)), j = 0..20,
// that x exceeds (2 ln x is never a half-integer). Computed from the rule with 60-digit
// decimals.
const int32_t kLnHalfSteps[21] = {1,   2,   3,   5,    9,    15,   25,   42,   70,    115,  190,
                                  314, 518, 854, 1408, 2321, 3827, 6310, 10404, 17154, 28282};
inline int ln_sf_m1(int x) {
  int r = 0;
  while (r < 21 && x > kLnHalfSteps[r]) ++r;
  return r;
}

struct Ln16s {
  int sf;
  double factor = 0.0;
  KvrStatus warn = kvrStatusOk;
  explicit Ln16s(int s) : sf(s) {
    if (sf <= -2 && sf >= -13) factor = std::pow(2.0, -double(sf));
  }
  int16_t operator()(int16_t x, bool) {
    if (x <= 0) {
      if (warn == kvrStatusOk) warn = x == 0 ? kvrStatusLogOfZero : kvrStatusLogOfNegative;
      return 0;
    }
    if (sf >= 5) return 0;
    switch (sf) {
      case 4: return x >= 2981 ? 1 : 0;
      case 3: return x >= 55 ? 1 : 0;
      case 2: return x <= 7 ? 0 : x <= 403 ? 1 : x <= 22026 ? 2 : 3;
      case 1: return x <= 2 ? 0 : x <= 20 ? 1 : x <= 148 ? 2 : x <= 1096 ? 3 : x <= 8103 ? 4 : 5;
      case 0: return int16_t(ownsRoundLn_32s(x));
      case -1: return int16_t(ln_sf_m1(x));
      case -14: {
        static const int16_t t[8] = {0, 0, 11357, 18000, 22713, 26369, 29356, 31882};
        return x <= 7 ? t[x] : 32767;
      }
      case -15: return x == 1 ? 0 : x == 2 ? 22713 : 32767;
      default: break;
    }
    if (sf <= -16) return x == 1 ? 0 : 32767;
    // -13..-2: the C library's log, scaled and offset on the unit under the caller's word.
    const ext t = x87::add(x87::mul(x87::from(std::log(double(x))), x87::from(factor)), x87::from(0.5));
    if (t > ext(32767.0L)) return 32767;
    return int16_t(int32_t(x87::f64(t)));
  }
};
inline bool pairs_sf(int sf) { return (sf >= -14 && sf <= 4); }
}  // namespace

// The nearest integer to ln y: the smallest k with y < e^(k + 0.5).
int ownsRoundLn_32s(int y) {
  static const int32_t bound[10] = {1, 4, 12, 33, 90, 244, 665, 1808, 4914, 13359};
  int k = 0;
  while (k < 10 && y > bound[k]) ++k;
  return k;
}

int ownkvrsLnX87_32f(const Kvr32f* pSrc, Kvr32f* pDst, int len) { return ln_kernel<Kvr32f, Kvr32f, false>(pSrc, pDst, len); }
int ownkvrsLnX87_64f(const Kvr64f* pSrc, Kvr64f* pDst, int len) { return ln_kernel<Kvr64f, Kvr64f, false>(pSrc, pDst, len); }
int ownkvrsLnX87_64f32f(const Kvr64f* pSrc, Kvr32f* pDst, int len) { return ln_kernel<Kvr64f, Kvr32f, false>(pSrc, pDst, len); }

}  // namespace kvr

extern "C" {
int kvrsLn32f_J1(const Kvr32f* pSrc, Kvr32f* pDst, int len) { return kvr::ln_kernel(pSrc, pDst, len); }
int kvrsLn64f32f_J1(const Kvr64f* pSrc, Kvr32f* pDst, int len) { return kvr::ln_kernel(pSrc, pDst, len); }
int kvrsLn64f_J1(const Kvr64f* pSrc, Kvr64f* pDst, int len) { return kvr::ln_kernel(pSrc, pDst, len); }

KvrStatus kvrsLn_32f(const Kvr32f* pSrc, Kvr32f* pDst, int len) {
  if (KvrStatus s = kvr::check_vec(len, pSrc, pDst)) return s;
  return kvr::flag_status(kvrsLn32f_J1(pSrc, pDst, len));
}
KvrStatus kvrsLn_32f_I(Kvr32f* pSrcDst, int len) {
  if (KvrStatus s = kvr::check_vec(len, pSrcDst)) return s;
  return kvr::flag_status(kvrsLn32f_J1(pSrcDst, pSrcDst, len));
}
KvrStatus kvrsLn_64f(const Kvr64f* pSrc, Kvr64f* pDst, int len) {
  if (KvrStatus s = kvr::check_vec(len, pSrc, pDst)) return s;
  return kvr::flag_status(kvrsLn64f_J1(pSrc, pDst, len));
}
KvrStatus kvrsLn_64f_I(Kvr64f* pSrcDst, int len) {
  if (KvrStatus s = kvr::check_vec(len, pSrcDst)) return s;
  return kvr::flag_status(kvrsLn64f_J1(pSrcDst, pSrcDst, len));
}
KvrStatus kvrsLn_64f32f(const Kvr64f* pSrc, Kvr32f* pDst, int len) {
  if (KvrStatus s = kvr::check_vec(len, pSrc, pDst)) return s;
  return kvr::flag_status(kvrsLn64f32f_J1(pSrc, pDst, len));
}
KvrStatus kvrsLn_16s_Sfs(const Kvr16s* pSrc, Kvr16s* pDst, int len, int scaleFactor) {
  if (KvrStatus s = kvr::check_vec(len, pSrc, pDst)) return s;
  kvr::Ln16s f(scaleFactor);
  kvr::run_pairs16(pSrc, pDst, len, kvr::pairs_sf(scaleFactor) && kvr::aligned4(pSrc) && kvr::aligned4(pDst), f);
  return f.warn;
}
KvrStatus kvrsLn_16s_ISfs(Kvr16s* pSrcDst, int len, int scaleFactor) {
  if (KvrStatus s = kvr::check_vec(len, pSrcDst)) return s;
  kvr::Ln16s f(scaleFactor);
  kvr::run_pairs16(pSrcDst, pSrcDst, len, kvr::pairs_sf(scaleFactor) && kvr::aligned4(pSrcDst), f);
  return f.warn;
}
}
