// kvrs/math/Ln.cpp: kvrsLn_*, the natural logarithm of float, double and scaled 16-bit vectors, and
// the x87 kernels behind the float and double forms.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "common/check.h"
#include "kvrs/math/group_sse.h"
#include "kvrs/math/ln_consts.h"
#include "kvrs/math/math_lanes.h"
#include "kvrs/math/math_kernels.h"
#include "common/sse.h"
#include "common/x87.h"
#include "kvrs_math.h"

namespace kvr {
namespace {
using x87::ext;
using namespace ln_consts;

inline uint64_t bits64(double f) { uint64_t b; std::memcpy(&b, &f, 8); return b; }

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
// ---- the group methods on SSE2 doubles ------------------------------------------------------
// Under the fixed word 0x02FF every x87 operation of group_f32 is one rounding to 53 bits to
// nearest, and no intermediate leaves the normal double range (m in [0.7, 1.42), the shared
// product of the four m + 1 near 16, |s| < 0.18 with s s and the polynomial either zero or far
// above 2^-1022, |k| <= 150), where the unit's wider exponent makes no difference. The same
// operations in the same order on SSE2 doubles under round-to-nearest give the same bits; the
// classification and the one-element method (fyl2x) stay as they are. group_f64 by the same
// argument: f = m - 1 is zero or at least 2^-52 in magnitude, so f f, s, s s and the polynomial
// stay far above 2^-1022.
// The constants of the lanes below as packed pairs in memory, so that they enter as operands.
constexpr __m128d pd2(double v) { return __m128d{v, v}; }
struct PackedConsts {
  __m128d c9, c7, c5, c3, c1, ln2, half, l7, l6, l5, l4, l3, l2, l1, ln2lo, ln2hi;
};
alignas(16) constexpr PackedConsts kP = {pd2(kC.c9), pd2(kC.c7), pd2(kC.c5),   pd2(kC.c3),   pd2(kC.c1), pd2(kC.ln2),
                                         pd2(kC.half), pd2(kC.l7), pd2(kC.l6), pd2(kC.l5), pd2(kC.l4), pd2(kC.l3),
                                         pd2(kC.l2), pd2(kC.l1), pd2(kC.ln2lo), pd2(kC.ln2hi)};
// ln32_lane: the float result of two lanes from a = m - 1, the lane's reciprocal of m + 1 and k.
inline __m128 ln32_lane(__m128d a, __m128d inv, __m128d kd) {
  const __m128d sv = _mm_mul_pd(a, inv), z = _mm_mul_pd(sv, sv);
  __m128d P = _mm_mul_pd(z, kP.c9);
  P = _mm_mul_pd(z, _mm_add_pd(P, kP.c7));
  P = _mm_mul_pd(z, _mm_add_pd(P, kP.c5));
  P = _mm_mul_pd(z, _mm_add_pd(P, kP.c3));
  P = _mm_add_pd(P, kP.c1);
  const __m128d ss = _mm_cvtps_pd(_mm_cvtpd_ps(sv));
  return _mm_cvtpd_ps(_mm_add_pd(_mm_mul_pd(kd, kP.ln2), _mm_mul_pd(P, ss)));
}
// ln64_lane: the double result of two lanes from f = m - 1, the lane's reciprocal of m + 1 and k.
inline __m128d ln64_lane(__m128d f, __m128d inv, __m128d kd) {
  const __m128d hfsq = _mm_mul_pd(_mm_mul_pd(f, f), kP.half);
  const __m128d sv = _mm_mul_pd(f, inv), z = _mm_mul_pd(sv, sv);
  __m128d R = _mm_mul_pd(z, kP.l7);
  R = _mm_mul_pd(z, _mm_add_pd(R, kP.l6));
  R = _mm_mul_pd(z, _mm_add_pd(R, kP.l5));
  R = _mm_mul_pd(z, _mm_add_pd(R, kP.l4));
  R = _mm_mul_pd(z, _mm_add_pd(R, kP.l3));
  R = _mm_mul_pd(z, _mm_add_pd(R, kP.l2));
  R = _mm_mul_pd(z, _mm_add_pd(R, kP.l1));
  const __m128d t = _mm_add_pd(_mm_mul_pd(sv, _mm_add_pd(hfsq, R)), _mm_mul_pd(kd, kP.ln2lo));
  return _mm_add_pd(_mm_add_pd(_mm_sub_pd(t, hfsq), f), _mm_mul_pd(kd, kP.ln2hi));
}

// ---- blocks of regular elements, in element order ------------------------------------------
// ln_split: m and k of two positive normal doubles as classify takes them (x = 2^k m, m in
// [p/2, p)), k as a double: integer work, no floating flag (the last step subtracts the bias
// 1.5 2^52 exactly).
inline __m128d ln_split(__m128d x, __m128d& kd) {
  const __m128i xi = _mm_castpd_si128(x);
  const __m128i top = _mm_and_si128(xi, _mm_set1_epi64x(0x000FFFFF00000000ll));
  // All ones where the upper fraction bits lie below the split: m is taken in [1, 2).
  const __m128i below = _mm_cmplt_epi32(top, _mm_set1_epi64x(int64_t(kSplit) << 32));
  const __m128i lt = _mm_shuffle_epi32(below, _MM_SHUFFLE(3, 3, 1, 1));
  const __m128i k = _mm_add_epi64(_mm_sub_epi64(_mm_srli_epi64(xi, 52), _mm_set1_epi64x(1022)), lt);
  const __m128d big = _mm_set1_pd(6755399441055744.0);  // 1.5 2^52
  kd = _mm_sub_pd(_mm_castsi128_pd(_mm_add_epi64(k, _mm_castpd_si128(big))), big);
  const __m128i be = _mm_add_epi64(_mm_set1_epi64x(1022ll << 52), _mm_and_si128(lt, _mm_set1_epi64x(1ll << 52)));
  return _mm_castsi128_pd(_mm_or_si128(_mm_and_si128(xi, _mm_set1_epi64x(0x000FFFFFFFFFFFFFll)), be));
}
inline void ln_store(float* o, __m128 lo, __m128 hi) { _mm_storeu_ps(o, _mm_movelh_ps(lo, hi)); }
inline void ln_store(double* o, __m128d lo, __m128d hi) {
  _mm_storeu_pd(o, lo);
  _mm_storeu_pd(o + 2, hi);
}
inline __m128 ln_lane(float*, __m128d f, __m128d inv, __m128d kd) { return ln32_lane(f, inv, kd); }
inline __m128d ln_lane(double*, __m128d f, __m128d inv, __m128d kd) { return ln64_lane(f, inv, kd); }
// ln_blocks<G>: the G groups of p[4g+3], p[4g+2], p[4g+1], p[4g] (lanes 0..3), g < G, from the
// doubles x[2g] (lanes 3 and 2) and x[2g+1] (lanes 1 and 0), results to o[0..4G) in element
// order: the operations of the group methods above on the same values. The products of the
// shared reciprocal are commutative, so the lanes need no reordering, and groups pair their
// divisions in one divpd; four groups at once give the unit independent work to overlap.
// With Split, x holds the elements and m and k are taken here; else x holds m and kd holds k.
template <int G, bool Split, class Out> inline void ln_blocks(const __m128d* x, __m128d* kd, Out* o) {
  constexpr int V = 2 * G;
  const __m128d one = _mm_set1_pd(1.0);
  __m128d f[V], w[V], S[V], pe[V];  // pe: b2 b3 (h = 2g) or b1 b0 (h = 2g + 1)
#pragma GCC unroll 8
  for (int h = 0; h < V; ++h) {
    const __m128d m = Split ? ln_split(x[h], kd[h]) : x[h];
    f[h] = _mm_sub_pd(m, one);
    w[h] = _mm_add_pd(m, one);  // b
  }
  __m128d R[G];
  group_reciprocals<G>(w, S, pe, R);
#pragma GCC unroll 4
  for (int g = 0; g < G; ++g) {
    // (inv3, inv2) = (b2, b3) iA and (inv1, inv0) = (b0, b1) iB, iA = B q, iB = A q.
    const auto lo = ln_lane(o, f[2 * g], _mm_mul_pd(S[2 * g], _mm_mul_pd(pe[2 * g + 1], R[g])), kd[2 * g]);
    const auto hi = ln_lane(o, f[2 * g + 1], _mm_mul_pd(S[2 * g + 1], _mm_mul_pd(pe[2 * g], R[g])), kd[2 * g + 1]);
    ln_store(o + 4 * g, lo, hi);
  }
}
// group_sse: the group of classified lanes (lane j is element i - j; specials hold the
// placeholder m and k = 0 and keep the result classify wrote).
template <class Out> inline void group_sse(const Lane* l, Out* const* out) {
  __m128d x[2] = {_mm_set_pd(l[2].m, l[3].m), _mm_set_pd(l[0].m, l[1].m)};  // element order
  __m128d kd[2] = {_mm_set_pd(double(l[2].k), double(l[3].k)), _mm_set_pd(double(l[0].k), double(l[1].k))};
  Out y[4];
  ln_blocks<1, false>(x, kd, y);
  for (int j = 0; j < 4; ++j)
    if (l[j].live) *out[j] = y[3 - j];
}
// ln_irregular: lanes of the floats or upper words u (exponent field expo) whose element is
// negative, zero, subnormal, infinite or NaN: those go through classify. (A subnormal float
// would also raise the denormal flag when widened on SSE2, which the x87 kernel never does.)
inline __m128i ln_irregular(__m128i u, __m128i expo) {
  const __m128i e = _mm_and_si128(u, expo), zero = _mm_cmpeq_epi32(e, _mm_setzero_si128());
  return _mm_or_si128(_mm_or_si128(_mm_srai_epi32(u, 31), zero), _mm_cmpeq_epi32(e, expo));
}
// ln_block<G>: the G groups of p[4G-1..0] straight from memory when none of them is irregular.
template <int G, class Out> inline bool ln_block(const double* p, Out* o) {
  __m128d x[2 * G];
  __m128i bad = _mm_setzero_si128();
#pragma GCC unroll 4
  for (int g = 0; g < G; ++g) {
    x[2 * g] = _mm_loadu_pd(p + 4 * g);
    x[2 * g + 1] = _mm_loadu_pd(p + 4 * g + 2);
    const __m128 u = _mm_shuffle_ps(_mm_castpd_ps(x[2 * g]), _mm_castpd_ps(x[2 * g + 1]), _MM_SHUFFLE(3, 1, 3, 1));
    bad = _mm_or_si128(bad, ln_irregular(_mm_castps_si128(u), _mm_set1_epi32(0x7FF00000)));
  }
  if (_mm_movemask_epi8(bad)) return false;
  __m128d kd[2 * G];
  ln_blocks<G, true>(x, kd, o);
  return true;
}
// Float inputs take m and k from the float's own bits, four lanes at once: the double's upper
// fraction bits are the float's shifted right by 3, so the split reads F < 0x6A09E * 8; m is the
// float with the exponent of [1/2, 1) or [1, 2), widened exactly, and k = e - 126 (- 1).
template <int G, class Out> inline bool ln_block(const float* p, Out* o) {
  __m128i fb[G];
  __m128i bad = _mm_setzero_si128();
#pragma GCC unroll 4
  for (int g = 0; g < G; ++g) {
    fb[g] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 4 * g));
    bad = _mm_or_si128(bad, ln_irregular(fb[g], _mm_set1_epi32(0x7F800000)));
  }
  if (_mm_movemask_epi8(bad)) return false;
  __m128d x[2 * G], kd[2 * G];
#pragma GCC unroll 4
  for (int g = 0; g < G; ++g) {
    const __m128i F = _mm_and_si128(fb[g], _mm_set1_epi32(0x007FFFFF));
    const __m128i lt = _mm_cmplt_epi32(F, _mm_set1_epi32(int32_t(kSplit << 3)));  // -1: m in [1, 2)
    const __m128i k = _mm_add_epi32(_mm_sub_epi32(_mm_srli_epi32(fb[g], 23), _mm_set1_epi32(126)), lt);
    const __m128i be = _mm_sub_epi32(_mm_set1_epi32(126 << 23), _mm_slli_epi32(lt, 23));  // 126 or 127
    const __m128 m = _mm_castsi128_ps(_mm_or_si128(F, be));
    x[2 * g] = _mm_cvtps_pd(m);  // exact
    x[2 * g + 1] = _mm_cvtps_pd(_mm_movehl_ps(m, m));
    kd[2 * g] = _mm_cvtepi32_pd(k);
    kd[2 * g + 1] = _mm_cvtepi32_pd(_mm_shuffle_epi32(k, _MM_SHUFFLE(1, 0, 3, 2)));
  }
  ln_blocks<G, false>(x, kd, o);
  return true;
}

// ln_block32_wide: 32 float elements at a time on the wide lanes where the processor has them
// (math_lanes.h); the other forms take blocks of sixteen.
inline bool ln_block32_wide(const float* p, float* o) { return ln32_block32_wide(p, o); }
inline bool ln_block32_wide(const double* p, double* o) { return ln64_block32_wide(p, o); }
template <class In, class Out> inline bool ln_block32_wide(const In*, Out*) { return false; }
// The body with SSE2 groups: the traversal of ln_body; groups come straight from the vector,
// 32 (wide lanes), sixteen or four elements at a time, when none of them is irregular.
template <class In, class Out> __attribute__((noinline)) int ln_body_sse(const In* src, Out* dst, int len) {
  int flag = 0;
  const int rem = len & 3;
  int i = len - 1;
  for (; i >= rem; i -= 4) {
    while (i - 31 >= rem && ln_block32_wide(src + i - 31, dst + i - 31)) i -= 32;
    while (i - 15 >= rem && ln_block<4>(src + i - 15, dst + i - 15)) i -= 16;
    if (i < rem) break;
    if (ln_block<1>(src + i - 3, dst + i - 3)) continue;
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
    sse::raise_new_in_x87(flags);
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
