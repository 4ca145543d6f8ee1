// kvrs/math/Exp.cpp: kvrsExp_*, e^x of float, double and scaled 16-bit vectors, and the x87 kernels
// behind the float and double forms.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "common/check.h"
#include "kvrs/math/exp_consts.h"
#include "kvrs/math/group_sse.h"
#include "kvrs/math/math_lanes.h"
#include "kvrs/math/math_kernels.h"
#include "common/sse.h"
#include "common/x87.h"
#include "kvrs_math.h"

namespace kvr {
namespace {
using x87::ext;
using namespace exp_consts;

inline uint32_t bits32(float f) { uint32_t b; std::memcpy(&b, &f, 4); return b; }
inline uint64_t bits64(double f) { uint64_t b; std::memcpy(&b, &f, 8); return b; }


inline ext K(const double& c) { return x87::ld(&c); }
// Operands in memory (constants and the doubles kept per lane) enter the unit as the second
// operand of the instruction: the same single rounding as a load and a register operation.
using x87::add_m;
using x87::mul_m;
using x87::sub_m;

// Values kept across the lanes of a group are held as doubles: under 53-bit precision every
// result has a double's significand and these stay well inside its exponent range, so the store
// is exact, and it is much cheaper than spilling the 80-bit register format.
inline ext to_single(ext v) {  // rounds a register value to single precision, exactly reloaded
  float f;
  x87::st(&f, v);
  return x87::ld(&f);
}
// pow2: 2^n as a double built in its exponent field, for -1022 <= n <= 1023.
inline ext pow2(int n) {
  const double d = from_bits<double>(uint64_t(uint32_t(n + 1023)) << 52);
  return x87::ld(&d);
}

// ---- float kernels: classification -------------------------------------------------------

// Writes the result of a special float input and returns true; returns false for a regular one.
// `tiny` adds the test that sends |x| <= 1e-8 straight to 1.0 (group classification only).
// A NaN, quiet or signalling, gives the quiet NaN of its sign without payload.
template <class Out> inline bool exp32_special(uint32_t b, Out* out, bool tiny, uint32_t over) {
  const uint32_t a = b & 0x7FFFFFFFu;
  if (tiny && a <= kF32Tiny) {
    *out = Out(1.0);
    return true;
  }
  const bool nan = a > 0x7F800000u;
  if (b & 0x80000000u) {
    if (a < kF32Under) return false;
    if (nan)
      *out = Out(from_bits<float>(uint32_t(0xFFC00000u)));
    else
      *out = Out(0.0);
    return true;
  }
  if (b < over) return false;
  *out = nan ? Out(from_bits<float>(uint32_t(0x7FC00000u))) : Out(from_bits<float>(uint32_t(0x7F800000u)));
  return true;
}

// Leftover method: the unit's own 2^f - 1 and scaling instructions.
inline void exp32_instr(float x, float* out) {
  const ext t = x87::mul(x87::ld(&x), x87::l2e());
  const ext n = x87::rndint(t);
  const ext f = x87::sub(t, n);
  x87::st(out, x87::scale(x87::add(x87::f2xm1(f), K(kC.one)), n));
}

// Group method: a [3/3] Pade approximant on four reduced arguments sharing one division.
// Slot 0 holds the highest index; slots 1 and 2 round their reduced argument to single.
void exp32_group(const float* x, float* const* out) {
  float N[4];
  double D[4];
  int n[4];
  for (int s = 0; s < 4; ++s) {
    const ext X = x87::ld(&x[s]);
    const double& M = (bits32(x[s]) & 0x80000000u) ? kC.mm52 : kC.m52;
    const ext nn = sub_m(add_m(mul_m(X, &kC.l2e), &M), &M);  // x log2(e) to the nearest integer
    ext r = x87::sub(X, mul_m(nn, &kC.ln2));
    if (s == 1 || s == 2) r = to_single(r);
    const ext a = add_m(x87::mul(r, r), &kC.c10);
    const ext u = x87::mul(r, add_m(a, &kC.c50));
    const ext a12 = mul_m(a, &kC.c12);
    x87::st(&N[s], x87::add(u, a12));  // rounded to single precision
    x87::st(&D[s], x87::sub(a12, u));
    n[s] = x87::i32(nn);
  }
  const ext d21 = mul_m(K(D[1]), &D[0]);
  const ext d34 = mul_m(K(D[2]), &D[3]);
  const ext R = x87::div(K(kC.one), x87::mul(d21, d34));
  double t21;
  x87::st(&t21, x87::mul(d21, R));
  double t34;
  x87::st(&t34, x87::mul(d34, R));
  double inv[4];
  x87::st(&inv[0], mul_m(K(D[1]), &t34));
  x87::st(&inv[1], mul_m(K(D[0]), &t34));
  x87::st(&inv[2], mul_m(K(D[3]), &t21));
  x87::st(&inv[3], mul_m(K(D[2]), &t21));
  for (int s = 0; s < 4; ++s) x87::st(out[s], x87::mul(mul_m(K(inv[s]), &N[s]), pow2(n[s])));
}

#if KVR_SSE2
// ---- the float group method on SSE2 doubles ------------------------------------------------
// Under the fixed word 0x02FF every x87 operation of exp32_group is one rounding to 53 bits to
// nearest, and for a regular input (|x| below 88.73, reduced argument within ln 2 / 2, divisor
// product near 1e8, result between 2^-127 and 2^128) no intermediate leaves the normal double
// range, where the unit's wider exponent makes no difference. The same operations in the same
// order on SSE2 doubles under round-to-nearest therefore give the same bits, and the stores to
// single round the same doubles. The leftover method (f2xm1, fscale) stays on the unit.
// The constants of the blocks below as packed pairs in memory, so that they enter as operands.
constexpr __m128d pd2(double v) { return __m128d{v, v}; }
struct PackedConsts {
  __m128d l2e, ln2, c10, c50, c12, one, two, bias, inv_ln2, ln2hi, ln2lo, p1, p2, p3, p4, p5, nlo, nhi;
};
alignas(16) constexpr PackedConsts kP = {
    pd2(kC.l2e), pd2(kC.ln2), pd2(kC.c10), pd2(kC.c50), pd2(kC.c12), pd2(1.0), pd2(2.0),
    pd2(1023.0 + 4503599627370496.0),  // n + 1023 + 2^52 leaves n + 1023 in the low bits
    pd2(kC.inv_ln2), pd2(kC.ln2hi), pd2(kC.ln2lo), pd2(kC.p1), pd2(kC.p2), pd2(kC.p3), pd2(kC.p4), pd2(kC.p5),
    pd2(-1022.0), pd2(1023.0)};
// nearest: t to the nearest integer, ties to even, for |t| < 2^31. The unit adds and subtracts
// 2^52 of t's sign, which rounds t once onto the integers under the fixed word's nearest
// rounding; cvtpd2dq under MXCSR's nearest rounds the same (and raises the inexact flag where
// that sum does), and the integer converts back exactly. Used by the blocks below.
inline __m128d nearest(__m128d t) { return _mm_cvtepi32_pd(_mm_cvtpd_epi32(t)); }
// exp32_blocks<G>: the G groups of p[4g+3], p[4g+2], p[4g+1], p[4g] (slots 0..3), g < G, from
// the float vectors v[g] in element order, results to o[0..4G) in element order. These are
// exp32_group's operations on the same values: the doubles x[2g] hold slots 3 and 2, x[2g+1]
// slots 1 and 0, so slots 2 and 1 are lane 1 of the first and lane 0 of the second; the
// products of the shared division are commutative, so the lanes need no reordering, and
// groups pair their divisions in one divpd. Four groups at once give the unit independent work
// to overlap with the long chain of each.
template <int G> inline void exp32_blocks(const __m128* v, float* o) {
  constexpr int V = 2 * G;
  const __m128d l2e = kP.l2e, ln2 = kP.ln2, c10 = kP.c10, c50 = kP.c50, c12 = kP.c12;
  const __m128d bias = kP.bias;
  auto single = [](__m128d t) { return _mm_cvtps_pd(_mm_cvtpd_ps(t)); };
  __m128d nn[V], N[V], w[V], S[V], pe[V];  // pe: D2 D3 (h = 2g) or D1 D0 (h = 2g + 1)
#pragma GCC unroll 8
  for (int h = 0; h < V; ++h) {
    const __m128d X = (h & 1) ? _mm_cvtps_pd(_mm_movehl_ps(v[h / 2], v[h / 2])) : _mm_cvtps_pd(v[h / 2]);
    nn[h] = nearest(_mm_mul_pd(X, l2e));
    __m128d r = _mm_sub_pd(X, _mm_mul_pd(nn[h], ln2));
    r = (h & 1) ? _mm_move_sd(r, single(r)) : _mm_move_sd(single(r), r);  // slot 1, slot 2 to single
    const __m128d a = _mm_add_pd(_mm_mul_pd(r, r), c10);
    const __m128d u = _mm_mul_pd(r, _mm_add_pd(a, c50));
    const __m128d a12 = _mm_mul_pd(a, c12);
    N[h] = single(_mm_add_pd(u, a12));
    w[h] = _mm_sub_pd(a12, u);  // D
  }
  __m128d R[G];
  group_reciprocals<G>(w, S, pe, R);
  __m128 y[V];
#pragma GCC unroll 8
  for (int h = 0; h < V; ++h) {
    // (inv3, inv2) = (D2, D3) t21 and (inv1, inv0) = (D0, D1) t34, t21 = d21 R, t34 = d34 R.
    const __m128d inv = _mm_mul_pd(S[h], _mm_mul_pd(pe[h ^ 1], R[h / 2]));
    const __m128d p2n = _mm_castsi128_pd(_mm_slli_epi64(_mm_castpd_si128(_mm_add_pd(nn[h], bias)), 52));
    y[h] = _mm_cvtpd_ps(_mm_mul_pd(_mm_mul_pd(inv, N[h]), p2n));
  }
#pragma GCC unroll 4
  for (int g = 0; g < G; ++g) _mm_storeu_ps(o + 4 * g, _mm_movelh_ps(y[2 * g], y[2 * g + 1]));
}
// exp32_group_sse: the group of x[0..3] (slots 0..3), results to out[0..3].
void exp32_group_sse(const float* x, float* const* out) {
  const __m128 v = _mm_setr_ps(x[3], x[2], x[1], x[0]);  // element order
  alignas(16) float y[4];
  exp32_blocks<1>(&v, y);
  for (int s = 0; s < 4; ++s) *out[s] = y[3 - s];
}
// exp32_block_sse<G>: the G groups of p[4G-1..0] straight from memory when all are regular.
template <int G> inline bool exp32_block_sse(const float* p, float* o) {
  // Regular (not special for the traversal): |x| above the tiny bound and below the bound of
  // its sign; NaNs and infinities lie above both bounds.
  const __m128i abs = _mm_set1_epi32(0x7FFFFFFF), tiny = _mm_set1_epi32(int32_t(kF32Tiny + 1));
  const __m128i over = _mm_set1_epi32(int32_t(kF32Over - 1)), step = _mm_set1_epi32(int32_t(kF32Over - kF32Under));
  __m128 v[G];
  __m128i bad = _mm_setzero_si128();
#pragma GCC unroll 4
  for (int g = 0; g < G; ++g) {
    v[g] = _mm_loadu_ps(p + 4 * g);
    const __m128i b = _mm_castps_si128(v[g]), a = _mm_and_si128(b, abs);
    const __m128i top = _mm_sub_epi32(over, _mm_and_si128(_mm_srai_epi32(b, 31), step));
    bad = _mm_or_si128(bad, _mm_or_si128(_mm_cmplt_epi32(a, tiny), _mm_cmpgt_epi32(a, top)));
  }
  if (_mm_movemask_epi8(bad)) return false;
  exp32_blocks<G>(v, o);
  return true;
}
#endif

// ---- double kernels ------------------------------------------------------------------------
struct Reduced {
  double r, hi, lo, c;
  int n;
};
// c = r - z (P1 + z (P2 + z (P3 + z (P4 + z P5)))), z = r r.
inline ext exp64_poly(ext r) {
  const ext z = x87::mul(r, r);
  ext p = mul_m(z, &kC.p5);
  p = x87::mul(z, add_m(p, &kC.p4));
  p = x87::mul(z, add_m(p, &kC.p3));
  p = x87::mul(z, add_m(p, &kC.p2));
  p = x87::mul(z, add_m(p, &kC.p1));
  return x87::sub(r, p);
}
// n = x / ln 2 to the nearest integer (ties to even); hi = x - n ln2hi, lo = n ln2lo, r = hi - lo.
inline void exp64_split(const double& x, bool neg, Reduced& v) {
  const double& M = neg ? kC.mm52 : kC.m52;
  const ext nn = sub_m(add_m(mul_m(x87::ld(&x), &kC.inv_ln2), &M), &M);
  v.n = x87::i32(nn);
  const ext hi = x87::sub(x87::ld(&x), mul_m(nn, &kC.ln2hi));
  const ext lo = mul_m(nn, &kC.ln2lo);
  x87::st(&v.hi, hi);
  x87::st(&v.lo, lo);
  x87::st(&v.r, x87::sub(hi, lo));
}
// y * 2^n stored as a double. n <= -1023 flushes to +0; n = 1024 (inputs just below ln of the
// largest double) scales in two steps so the finite result is not lost to an all-ones
// exponent field.
inline void exp64_finish(const Reduced& v, ext q, double* out) {
  const ext y = x87::sub(K(kC.one), sub_m(x87::sub(K(v.lo), q), &v.hi));
  if (v.n <= -1023) {
    *out = 0.0;
  } else if (v.n > 1023) {
    x87::st(out, x87::mul(x87::mul(y, pow2(1023)), pow2(v.n - 1023)));
  } else {
    x87::st(out, x87::mul(y, pow2(v.n)));
  }
}
inline void exp64_one(const double& x, bool neg, double* out) {
  Reduced v;
  exp64_split(x, neg, v);
  x87::st(&v.c, exp64_poly(K(v.r)));
  const ext q = x87::div(mul_m(K(v.r), &v.c), x87::sub(K(kC.two), K(v.c)));
  exp64_finish(v, q, out);
}
// The four lanes advance in step, so that their independent chains overlap on the unit.
void exp64_group(const double* X, const bool* neg, double* const* out) {
  Reduced v[4];
  for (int s = 0; s < 4; ++s) exp64_split(X[s], neg[s], v[s]);
  for (int s = 0; s < 4; ++s) x87::st(&v[s].c, exp64_poly(K(v[s].r)));
  double E[4];
  for (int s = 0; s < 4; ++s) x87::st(&E[s], x87::sub(K(kC.two), K(v[s].c)));
  const ext e21 = mul_m(K(E[1]), &E[0]);
  const ext e34 = mul_m(K(E[2]), &E[3]);
  const ext R = x87::div(K(kC.one), x87::mul(e21, e34));
  double inv[4];
  x87::st(&inv[1], x87::mul(mul_m(R, &E[0]), e34));
  x87::st(&inv[0], x87::mul(mul_m(R, &E[1]), e34));
  x87::st(&inv[2], x87::mul(mul_m(R, &E[3]), e21));
  x87::st(&inv[3], x87::mul(mul_m(R, &E[2]), e21));
  for (int s = 0; s < 4; ++s) {
    const ext q = mul_m(mul_m(K(inv[s]), &v[s].c), &v[s].r);
    exp64_finish(v[s], q, out[s]);
  }
}

#if KVR_SSE2
// ---- the double group method on SSE2 doubles -------------------------------------------------
// exp64_group under 0x02FF is a sequence of single roundings to 53 bits to nearest. For inputs
// of at least 2^-500 in magnitude (smaller ones keep the whole group on the unit) no
// intermediate leaves the normal double range, and the last product y 2^n is rounded once by
// the store on the unit and once by the product here, subnormal results included; the same
// operations in the same order on SSE2 doubles give the same bits.
inline bool exp64_group_fits(const double* X) {
  for (int s = 0; s < 4; ++s)
    if ((bits64(X[s]) & 0x7FFFFFFFFFFFFFFFull) < kF64GroupLow) return false;
  return true;
}
inline double pow2d(int n) { return from_bits<double>(uint64_t(uint32_t(n + 1023)) << 52); }
#endif

// Double input: the range bound on the upper word (kF64Bound), refined on the positive side to
// the largest double whose e^x is finite. Writes a special result and returns true, or false.
constexpr uint64_t kF64Largest = 0x40862E42FEFA39EFull;  // 709.782712893384, just below ln(DBL_MAX)
inline bool exp64_special(uint64_t b, double* out) {
  const uint32_t h = uint32_t(b >> 32);
  const uint32_t a = h & 0x7FFFFFFFu;
  if (a < kF64Bound) return false;
  const bool neg = (h & 0x80000000u) != 0;
  if ((b & 0x7FFFFFFFFFFFFFFFull) > 0x7FF0000000000000ull) {  // NaN, quiet or signalling
    *out = from_bits<double>(neg ? uint64_t(0xFFF8000000000000ull) : uint64_t(0x7FF8000000000000ull));
    return true;
  }
  if (!neg && b <= kF64Largest) return false;
  *out = neg ? 0.0 : from_bits<double>(uint64_t(0x7FF0000000000000ull));
  return true;
}
// Float input, double result: thresholds on the float's bits (709.782715 lies above ln of the
// largest double, so every float below it has a finite e^x).
constexpr uint32_t kF46Bound = 0x44317218u;
inline bool exp46_special(uint32_t b, double* out) {
  const uint32_t a = b & 0x7FFFFFFFu;
  if (a < kF46Bound) return false;
  const bool neg = (b & 0x80000000u) != 0;
  if (a > 0x7F800000u)
    *out = from_bits<double>(neg ? uint64_t(0xFFF8000000000000ull) : uint64_t(0x7FF8000000000000ull));
  else
    *out = neg ? 0.0 : from_bits<double>(uint64_t(0x7FF0000000000000ull));
  return true;
}

#if KVR_SSE2
// ---- blocks of regular doubles, in element order ---------------------------------------------
// exp64_blocks<G>: the G groups of p[4g+3], p[4g+2], p[4g+1], p[4g] (slots 0..3), g < G, from
// vectors in element order: x[2g] holds slots 3 and 2, x[2g+1] slots 1 and 0; results go to
// o[0..4G) in element order. These are the operations of exp64_group on the same values
// (the argument above holds): the products of the shared division are commutative, so the
// lanes need no reordering, and groups pair their divisions in one divpd. Four groups at once
// give the unit independent work to overlap with the long chain of each. Where a lane's 2^n
// leaves the normal range (n < -1022 or n > 1023) its vector is finished lane by lane as
// exp64_finish is.
template <int G> inline void exp64_blocks(const __m128d* x, double* o) {
  constexpr int V = 2 * G;
  const __m128d inv_ln2 = kP.inv_ln2, ln2hi = kP.ln2hi, ln2lo = kP.ln2lo;
  const __m128d p1 = kP.p1, p2 = kP.p2, p3 = kP.p3, p4 = kP.p4, p5 = kP.p5, two = kP.two, one = kP.one;
  __m128d nn[V], hi[V], lo[V], r[V], c[V], w[V], S[V], pe[V];  // pe: E2 E3 (h = 2g) or E1 E0
#pragma GCC unroll 8
  for (int h = 0; h < V; ++h) {
    nn[h] = nearest(_mm_mul_pd(x[h], inv_ln2));
    hi[h] = _mm_sub_pd(x[h], _mm_mul_pd(nn[h], ln2hi));
    lo[h] = _mm_mul_pd(nn[h], ln2lo);
    r[h] = _mm_sub_pd(hi[h], lo[h]);
    const __m128d z = _mm_mul_pd(r[h], r[h]);
    __m128d p = _mm_mul_pd(z, p5);
    p = _mm_mul_pd(z, _mm_add_pd(p, p4));
    p = _mm_mul_pd(z, _mm_add_pd(p, p3));
    p = _mm_mul_pd(z, _mm_add_pd(p, p2));
    p = _mm_mul_pd(z, _mm_add_pd(p, p1));
    c[h] = _mm_sub_pd(r[h], p);
    w[h] = _mm_sub_pd(two, c[h]);  // E
  }
  __m128d R[G];
  group_reciprocals<G>(w, S, pe, R);
  const __m128d bias = kP.bias, nlo = kP.nlo, nhi = kP.nhi;
#pragma GCC unroll 8
  for (int h = 0; h < V; ++h) {
    // (inv3, inv2) = R (E2, E3) e21 and (inv1, inv0) = R (E0, E1) e34.
    const __m128d inv = _mm_mul_pd(_mm_mul_pd(R[h / 2], S[h]), pe[h ^ 1]);
    const __m128d q = _mm_mul_pd(_mm_mul_pd(inv, c[h]), r[h]);
    const __m128d y = _mm_sub_pd(one, _mm_sub_pd(_mm_sub_pd(lo[h], q), hi[h]));
    if (_mm_movemask_pd(_mm_and_pd(_mm_cmpge_pd(nn[h], nlo), _mm_cmple_pd(nn[h], nhi))) == 3) {
      const __m128d p2n = _mm_castsi128_pd(_mm_slli_epi64(_mm_castpd_si128(_mm_add_pd(nn[h], bias)), 52));
      _mm_storeu_pd(o + 2 * h, _mm_mul_pd(y, p2n));
    } else {
      alignas(16) double yv[2];
      alignas(16) int32_t ni[4];
      _mm_store_pd(yv, y);
      _mm_store_si128(reinterpret_cast<__m128i*>(ni), _mm_cvtpd_epi32(nn[h]));
      for (int j = 0; j < 2; ++j) {
        const int ns = ni[j];
        if (ns <= -1023) o[2 * h + j] = 0.0;
        else if (ns > 1023) o[2 * h + j] = (yv[j] * pow2d(1023)) * pow2d(ns - 1023);
        else o[2 * h + j] = yv[j] * pow2d(ns);
      }
    }
  }
}
// exp64_group_sse: the group of X[0..3] (slots 0..3, each at least 2^-500 in magnitude),
// results to out[0..3].
void exp64_group_sse(const double* X, double* const* out) {
  const __m128d x[2] = {_mm_set_pd(X[2], X[3]), _mm_set_pd(X[0], X[1])};  // element order
  alignas(16) double y[4];
  exp64_blocks<1>(x, y);
  for (int s = 0; s < 4; ++s) *out[s] = y[3 - s];
}
// exp64_regular: no lane of the V vectors is special or below 2^-500 (read from the upper words).
template <int V> inline bool exp64_regular(const __m128d* x) {
  const __m128i low = _mm_set1_epi32(int32_t(kF64GroupLow >> 32)), top = _mm_set1_epi32(int32_t(kF64Bound - 1));
  const __m128i abs = _mm_set1_epi32(0x7FFFFFFF);
  __m128i bad = _mm_setzero_si128();
  for (int h = 0; h + 1 < V; h += 2) {
    const __m128i u = _mm_and_si128(abs, _mm_castps_si128(_mm_shuffle_ps(_mm_castpd_ps(x[h]), _mm_castpd_ps(x[h + 1]),
                                                                           _MM_SHUFFLE(3, 1, 3, 1))));
    bad = _mm_or_si128(bad, _mm_or_si128(_mm_cmplt_epi32(u, low), _mm_cmpgt_epi32(u, top)));
  }
  return _mm_movemask_epi8(bad) == 0;
}
// exp64_block_sse<G>: the G groups of p[4G-1..0] straight from memory when all are regular.
template <int G> inline bool exp64_block_sse(const double* p, double* o) {
  __m128d x[2 * G];
  for (int h = 0; h < 2 * G; ++h) x[h] = _mm_loadu_pd(p + 2 * h);
  if (!exp64_regular<2 * G>(x)) return false;
  exp64_blocks<G>(x, o);
  return true;
}
// exp46_block_sse<G>: the same for float inputs, widened exactly; zeros and subnormals (the
// group stays on the unit for a zero; a subnormal's widening would raise the denormal flag)
// and specials keep the element scan.
template <int G> inline bool exp46_block_sse(const float* p, double* o) {
  const __m128i abs = _mm_set1_epi32(0x7FFFFFFF), low = _mm_set1_epi32(0x00800000);
  const __m128i top = _mm_set1_epi32(int32_t(kF46Bound - 1));
  __m128 v[G];
  __m128i bad = _mm_setzero_si128();
  for (int g = 0; g < G; ++g) {
    v[g] = _mm_loadu_ps(p + 4 * g);
    const __m128i a = _mm_and_si128(abs, _mm_castps_si128(v[g]));
    bad = _mm_or_si128(bad, _mm_or_si128(_mm_cmplt_epi32(a, low), _mm_cmpgt_epi32(a, top)));
  }
  if (_mm_movemask_epi8(bad)) return false;
  __m128d x[2 * G];
  for (int g = 0; g < G; ++g) {
    x[2 * g] = _mm_cvtps_pd(v[g]);
    x[2 * g + 1] = _mm_cvtps_pd(_mm_movehl_ps(v[g], v[g]));
  }
  exp64_blocks<G>(x, o);
  return true;
}
#endif

// ---- traversal -----------------------------------------------------------------------------
// Regular elements are taken four at a time from the top; specials are written when met and
// free their slot. Before the first group starts, three or fewer remaining elements go to the
// leftover method (each classified there); an unfinished group at the bottom goes to it too.
// Each element is read before its result is written, so src == dst is safe.
// With Sse, a kernel that has them uses its SSE2 group, and a slot-free step over four regular
// elements forms their group straight from the vector (the group the scan would form).
template <class Kern, bool Sse>
void exp_traverse(const typename Kern::In* src, typename Kern::Out* dst, int len) {
  typename Kern::In x[4];
  typename Kern::Out* out[4];
  int ns = 0;
  bool first = true;
  int i = len - 1;
  for (;;) {
    if constexpr (Sse && Kern::kSse) {
      if (ns == 0) {
        while (i >= 31 && Kern::block32_wide(src + i - 31, dst + i - 31)) i -= 32, first = false;
        while (i >= 15 && Kern::block16_sse(src + i - 15, dst + i - 15)) i -= 16, first = false;
        while (i >= 7 && Kern::block8_sse(src + i - 7, dst + i - 7)) i -= 8, first = false;
        while (i >= 3 && Kern::block_sse(src + i - 3, dst + i - 3)) i -= 4, first = false;
      }
    }
    if (ns == 0 && first && i <= 2) {
      for (; i >= 0; --i) Kern::leftover(src[i], &dst[i]);
      return;
    }
    if (i < 0) {
      for (int s = 0; s < ns; ++s) Kern::regular(x[s], out[s]);
      return;
    }
    const typename Kern::In v = src[i];
    if (!Kern::special(v, &dst[i])) {
      x[ns] = v;
      out[ns] = &dst[i];
      if (++ns == 4) {
        if constexpr (Sse && Kern::kSse) Kern::group_sse(x, out);
        else Kern::group(x, out);
        ns = 0;
        first = false;
      }
    }
    --i;
  }
}

struct Exp32 {
  using In = float;
  using Out = float;
  static bool special(float v, float* o) { return exp32_special(bits32(v), o, true, kF32Over); }
  static void leftover(float v, float* o) {
    if (!exp32_special(bits32(v), o, false, kF32Over)) exp32_instr(v, o);
  }
  static void regular(float v, float* o) { exp32_instr(v, o); }
  static void group(const float* x, float* const* o) { exp32_group(x, o); }
#if KVR_SSE2
  static constexpr bool kSse = true;
  static void group_sse(const float* x, float* const* o) { exp32_group_sse(x, o); }
  static bool block_sse(const float* p, float* o) { return exp32_block_sse<1>(p, o); }
  static bool block8_sse(const float* p, float* o) { return exp32_block_sse<2>(p, o); }
  static bool block16_sse(const float* p, float* o) { return exp32_block_sse<4>(p, o); }
  static bool block32_wide(const float* p, float* o) { return exp32_block32_wide(p, o); }
#else
  static constexpr bool kSse = false;
  static void group_sse(const float*, float* const*) {}
  static bool block_sse(const float*, float*) { return false; }
  static bool block8_sse(const float*, float*) { return false; }
  static bool block16_sse(const float*, float*) { return false; }
  static bool block32_wide(const float*, float*) { return false; }
#endif
};
struct Exp64 {
  using In = double;
  using Out = double;
#if KVR_SSE2
  static constexpr bool kSse = true;
  static void group_sse(const double* x, double* const* o) {
    if (exp64_group_fits(x)) exp64_group_sse(x, o);
    else group(x, o);
  }
  // Four, eight or sixteen regular elements (below the range bound, so not special, and at
  // least 2^-500 in magnitude) form their groups straight from the vector.
  static bool block_sse(const double* p, double* o) { return exp64_block_sse<1>(p, o); }
  static bool block8_sse(const double* p, double* o) { return exp64_block_sse<2>(p, o); }
  static bool block16_sse(const double* p, double* o) { return exp64_block_sse<4>(p, o); }
  static bool block32_wide(const double* p, double* o) { return exp64_block32_wide(p, o); }
#else
  static constexpr bool kSse = false;
  static void group_sse(const double*, double* const*) {}
  static bool block_sse(const double*, double*) { return false; }
  static bool block8_sse(const double*, double*) { return false; }
  static bool block16_sse(const double*, double*) { return false; }
  static bool block32_wide(const double*, double*) { return false; }
#endif
  static bool special(double v, double* o) { return exp64_special(bits64(v), o); }
  static void leftover(double v, double* o) {
    if (!special(v, o)) regular(v, o);
  }
  static void regular(double v, double* o) { exp64_one(v, (bits64(v) >> 63) != 0, o); }
  static void group(const double* x, double* const* o) {
    double X[4];
    bool neg[4];
    for (int s = 0; s < 4; ++s) {
      X[s] = x[s];
      neg[s] = (bits64(x[s]) >> 63) != 0;
    }
    exp64_group(X, neg, o);
  }
};
struct Exp46 {
  using In = float;
  using Out = double;
#if KVR_SSE2
  static constexpr bool kSse = true;
  static void group_sse(const float* x, double* const* o) {
    double X[4];
    for (int s = 0; s < 4; ++s) X[s] = double(x[s]);  // exact (DAZ is clear inside the scope)
    if (exp64_group_fits(X)) exp64_group_sse(X, o);
    else group(x, o);
  }
  static bool block_sse(const float* p, double* o) { return exp46_block_sse<1>(p, o); }
  static bool block8_sse(const float* p, double* o) { return exp46_block_sse<2>(p, o); }
  static bool block16_sse(const float* p, double* o) { return exp46_block_sse<4>(p, o); }
  static bool block32_wide(const float*, double*) { return false; }
#else
  static constexpr bool kSse = false;
  static void group_sse(const float*, double* const*) {}
  static bool block_sse(const float*, double*) { return false; }
  static bool block8_sse(const float*, double*) { return false; }
  static bool block16_sse(const float*, double*) { return false; }
  static bool block32_wide(const float*, double*) { return false; }
#endif
  static bool special(float v, double* o) { return exp46_special(bits32(v), o); }
  static void leftover(float v, double* o) {
    if (!special(v, o)) regular(v, o);
  }
  static void regular(float v, double* o) { exp64_one(double(v), (bits32(v) >> 31) != 0, o); }
  static void group(const float* x, double* const* o) {
    double X[4];
    bool neg[4];
    for (int s = 0; s < 4; ++s) {
      X[s] = double(x[s]);  // exact
      neg[s] = (bits32(x[s]) >> 31) != 0;
    }
    exp64_group(X, neg, o);
  }
};

// The bodies run under 0x02FF; they are kept out of line so that no compiler-generated
// floating code drifts across the control-word load or its restore.
template <class Kern, bool Sse>
__attribute__((noinline)) void exp_body(const typename Kern::In* src, typename Kern::Out* dst, int len) {
  exp_traverse<Kern, Sse>(src, dst, len);
}
// On x86_64 the groups of the kernels that have an SSE2 form run there, under MXCSR's
// round-to-nearest with denormal modes clear; the flags those lanes raise are set in the x87
// status word, as the unit's own arithmetic would leave them.
template <class Kern, bool Sse = true>
inline void exp_kernel(const typename Kern::In* src, typename Kern::Out* dst, int len) {
  using In = typename Kern::In;
  using Out = typename Kern::Out;
  // Rows at any address run on aligned copies; every element's result is its own.
  if (misaligned(src, dst)) {
    on_aligned_copies(src, dst, len, [](const In* a, Out* b, int n) { exp_kernel<Kern, Sse>(a, b, n); return 0; });
    return;
  }
  x87::FixedScope cw(kCwExpLog);  // the caller's word stays in this frame
  if (len <= 0) return;
#if KVR_SSE2
  if constexpr (Sse && Kern::kSse) {
    unsigned flags;
    {
      sse::Scope scope(kCwExpLog);
      exp_body<Kern, true>(src, dst, len);
      flags = scope.flags();
    }
    sse::raise_new_in_x87(flags);
    return;
  }
#endif
  exp_body<Kern, false>(src, dst, len);
}

// ---- 16-bit forms ----------------------------------------------------------------------------
// Rows for sf = -16..16: min(32767, floor(e^x * 2^-sf + 0.5)), x = 0..24 for sf >= 0 and
// x = -12..12 for sf < 0; entry 25 is padding. Generated from the rule with 60-digit decimals.
const int16_t kExp16sRows[33][26] = {
    {0, 1, 3, 8, 22, 60, 162, 442, 1200, 3263, 8869, 24109, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 0},  // -16
    {0, 1, 1, 4, 11, 30, 81, 221, 600, 1631, 4435, 12055, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 0},  // -15
    {0, 0, 1, 2, 5, 15, 41, 110, 300, 816, 2217, 6027, 16384, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 0},  // -14
    {0, 0, 0, 1, 3, 7, 20, 55, 150, 408, 1109, 3014, 8192, 22268, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 0},  // -13
    {0, 0, 0, 1, 1, 4, 10, 28, 75, 204, 554, 1507, 4096, 11134, 30266, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 0},  // -12
    {0, 0, 0, 0, 1, 2, 5, 14, 38, 102, 277, 753, 2048, 5567, 15133, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 0},  // -11
    {0, 0, 0, 0, 0, 1, 3, 7, 19, 51, 139, 377, 1024, 2784, 7566, 20568, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 0},  // -10
    {0, 0, 0, 0, 0, 0, 1, 3, 9, 25, 69, 188, 512, 1392, 3783, 10284, 27954, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 0},  // -9
    {0, 0, 0, 0, 0, 0, 1, 2, 5, 13, 35, 94, 256, 696, 1892, 5142, 13977, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 0},  // -8
    {0, 0, 0, 0, 0, 0, 0, 1, 2, 6, 17, 47, 128, 348, 946, 2571, 6989, 18997, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 0},  // -7
    {0, 0, 0, 0, 0, 0, 0, 0, 1, 3, 9, 24, 64, 174, 473, 1285, 3494, 9498, 25819, 32767, 32767, 32767, 32767, 32767, 32767, 0},  // -6
    {0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 4, 12, 32, 87, 236, 643, 1747, 4749, 12910, 32767, 32767, 32767, 32767, 32767, 32767, 0},  // -5
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 6, 16, 43, 118, 321, 874, 2375, 6455, 17546, 32767, 32767, 32767, 32767, 32767, 0},  // -4
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 3, 8, 22, 59, 161, 437, 1187, 3227, 8773, 23848, 32767, 32767, 32767, 32767, 0},  // -3
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 4, 11, 30, 80, 218, 594, 1614, 4387, 11924, 32412, 32767, 32767, 32767, 0},  // -2
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 5, 15, 40, 109, 297, 807, 2193, 5962, 16206, 32767, 32767, 32767, 0},  // -1
    {1, 3, 7, 20, 55, 148, 403, 1097, 2981, 8103, 22026, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 0},  // 0
    {1, 1, 4, 10, 27, 74, 202, 548, 1490, 4052, 11013, 29937, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 0},  // 1
    {0, 1, 2, 5, 14, 37, 101, 274, 745, 2026, 5507, 14969, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 0},  // 2
    {0, 0, 1, 3, 7, 19, 50, 137, 373, 1013, 2753, 7484, 20344, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 0},  // 3
    {0, 0, 0, 1, 3, 9, 25, 69, 186, 506, 1377, 3742, 10172, 27651, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 0},  // 4
    {0, 0, 0, 1, 2, 5, 13, 34, 93, 253, 688, 1871, 5086, 13825, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 0},  // 5
    {0, 0, 0, 0, 1, 2, 6, 17, 47, 127, 344, 936, 2543, 6913, 18791, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 0},  // 6
    {0, 0, 0, 0, 0, 1, 3, 9, 23, 63, 172, 468, 1272, 3456, 9395, 25539, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 0},  // 7
    {0, 0, 0, 0, 0, 1, 2, 4, 12, 32, 86, 234, 636, 1728, 4698, 12770, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 0},  // 8
    {0, 0, 0, 0, 0, 0, 1, 2, 6, 16, 43, 117, 318, 864, 2349, 6385, 17356, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 0},  // 9
    {0, 0, 0, 0, 0, 0, 0, 1, 3, 8, 22, 58, 159, 432, 1174, 3192, 8678, 23589, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 0},  // 10
    {0, 0, 0, 0, 0, 0, 0, 1, 1, 4, 11, 29, 79, 216, 587, 1596, 4339, 11794, 32061, 32767, 32767, 32767, 32767, 32767, 32767, 0},  // 11
    {0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 5, 15, 40, 108, 294, 798, 2169, 5897, 16030, 32767, 32767, 32767, 32767, 32767, 32767, 0},  // 12
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 3, 7, 20, 54, 147, 399, 1085, 2949, 8015, 21787, 32767, 32767, 32767, 32767, 32767, 0},  // 13
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 4, 10, 27, 73, 200, 542, 1474, 4008, 10894, 29612, 32767, 32767, 32767, 32767, 0},  // 14
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 5, 14, 37, 100, 271, 737, 2004, 5447, 14806, 32767, 32767, 32767, 32767, 0},  // 15
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 7, 18, 50, 136, 369, 1002, 2723, 7403, 20124, 32767, 32767, 32767, 0},  // 16
};
}  // namespace

const int16_t* const kExp16sTables[33] = {
    kExp16sRows[0],  kExp16sRows[1],  kExp16sRows[2],  kExp16sRows[3],  kExp16sRows[4],  kExp16sRows[5],
    kExp16sRows[6],  kExp16sRows[7],  kExp16sRows[8],  kExp16sRows[9],  kExp16sRows[10], kExp16sRows[11],
    kExp16sRows[12], kExp16sRows[13], kExp16sRows[14], kExp16sRows[15], kExp16sRows[16], kExp16sRows[17],
    kExp16sRows[18], kExp16sRows[19], kExp16sRows[20], kExp16sRows[21], kExp16sRows[22], kExp16sRows[23],
    kExp16sRows[24], kExp16sRows[25], kExp16sRows[26], kExp16sRows[27], kExp16sRows[28], kExp16sRows[29],
    kExp16sRows[30], kExp16sRows[31], kExp16sRows[32]};

namespace {
// |sf| <= 16: two comparisons and a table read.
inline int16_t exp16s_table(int x, const int16_t* row, int sf) {
  if (sf >= 0) {
    if (x > 24) return 32767;
    if (x < 0) return 0;
    return row[x];
  }
  if (x > 12) return 32767;
  if (x < -12) return 0;
  return row[x + 12];
}

// |sf| > 16: e^x times the factor 2^-sf on the unit under the caller's word; p + 0.5 rounded
// to double, then truncated. `round_first` rounds p to double before the half is added (the
// odd last element of a paired run).
// Where e^x or the factor is 0 or infinite their product says nothing (0 * inf is NaN, and a
// flushed factor hides a large e^x), so the value is formed as 2^(x*log2(e) - sf) in the
// unit's own exponent range instead: saturation, zero and the results between them follow.
inline int16_t exp16s_libm(int x, int sf, double factor, bool factor_ok, bool round_first) {
  const double e = std::exp(double(x));
  ext p;
  if (factor_ok && e != 0.0 && !std::isinf(e)) {
    p = x87::mul(x87::from(e), x87::from(factor));
    if (round_first) p = x87::from(x87::f64(p));
  } else {
    const int32_t xi = x;
    const ext t = x87::sub(x87::mul(x87::ld(&xi), x87::l2e()), x87::from(int64_t(sf)));
    const ext big = x87::from(int32_t(15));
    const ext small = x87::from(int32_t(-2));
    if (!(t < big)) return 32767;  // 2^15 > 32767.5
    if (t < small) return 0;       // 2^-2 < 0.5
    const ext n = x87::rndint(t);
    p = x87::scale(x87::add(x87::f2xm1(x87::sub(t, n)), x87::from(1.0)), n);
  }
  if (!(p <= ext(32767.0L))) return 32767;
  const double h = x87::f64(x87::add(p, x87::from(0.5)));
  return int16_t(int32_t(h));
}

struct Exp16s {
  int sf;
  const int16_t* row;
  double factor;
  bool factor_ok;
  explicit Exp16s(int s) : sf(s), row(nullptr), factor(0.0), factor_ok(true) {
    if (sf >= -16 && sf <= 16) {
      row = kExp16sTables[sf + 16];
    } else {
      factor = std::pow(2.0, -double(sf));  // -(double)sf: sf may be INT_MIN
      factor_ok = factor != 0.0 && !std::isinf(factor);
    }
  }
  int16_t operator()(int16_t x, bool last_of_pairs) const {
    if (row) return exp16s_table(x, row, sf);
    return exp16s_libm(x, sf, factor, factor_ok, last_of_pairs);
  }
};
}  // namespace

void ownkvrsExpX87_32f(const Kvr32f* pSrc, Kvr32f* pDst, int len) { exp_kernel<Exp32, false>(pSrc, pDst, len); }
void ownkvrsExpX87_64f(const Kvr64f* pSrc, Kvr64f* pDst, int len) { exp_kernel<Exp64, false>(pSrc, pDst, len); }
void ownkvrsExpX87_32f64f(const Kvr32f* pSrc, Kvr64f* pDst, int len) { exp_kernel<Exp46, false>(pSrc, pDst, len); }

}  // namespace kvr

extern "C" {
void kvrsExp_32f_J1(const Kvr32f* pSrc, Kvr32f* pDst, int len) { kvr::exp_kernel<kvr::Exp32>(pSrc, pDst, len); }
void kvrsExp_32f_I_J1(Kvr32f* pSrcDst, int len) { kvr::exp_kernel<kvr::Exp32>(pSrcDst, pSrcDst, len); }
void kvrsExp_64f_J1(const Kvr64f* pSrc, Kvr64f* pDst, int len) { kvr::exp_kernel<kvr::Exp64>(pSrc, pDst, len); }
void kvrsExp_64f_I_J1(Kvr64f* pSrcDst, int len) { kvr::exp_kernel<kvr::Exp64>(pSrcDst, pSrcDst, len); }
void kvrsExp_32f_46f_J1(const Kvr32f* pSrc, Kvr64f* pDst, int len) { kvr::exp_kernel<kvr::Exp46>(pSrc, pDst, len); }

KvrStatus kvrsExp_32f(const Kvr32f* pSrc, Kvr32f* pDst, int len) {
  if (KvrStatus s = kvr::check_vec(len, pSrc, pDst)) return s;
  kvrsExp_32f_J1(pSrc, pDst, len);
  return kvrStatusOk;
}
KvrStatus kvrsExp_32f_I(Kvr32f* pSrcDst, int len) {
  if (KvrStatus s = kvr::check_vec(len, pSrcDst)) return s;
  kvrsExp_32f_I_J1(pSrcDst, len);
  return kvrStatusOk;
}
KvrStatus kvrsExp_64f(const Kvr64f* pSrc, Kvr64f* pDst, int len) {
  if (KvrStatus s = kvr::check_vec(len, pSrc, pDst)) return s;
  kvrsExp_64f_J1(pSrc, pDst, len);
  return kvrStatusOk;
}
KvrStatus kvrsExp_64f_I(Kvr64f* pSrcDst, int len) {
  if (KvrStatus s = kvr::check_vec(len, pSrcDst)) return s;
  kvrsExp_64f_I_J1(pSrcDst, len);
  return kvrStatusOk;
}
KvrStatus kvrsExp_32f64f(const Kvr32f* pSrc, Kvr64f* pDst, int len) {
  if (KvrStatus s = kvr::check_vec(len, pSrc, pDst)) return s;
  kvrsExp_32f_46f_J1(pSrc, pDst, len);
  return kvrStatusOk;
}
KvrStatus kvrsExp_16s_Sfs(const Kvr16s* pSrc, Kvr16s* pDst, int len, int scaleFactor) {
  if (KvrStatus s = kvr::check_vec(len, pSrc, pDst)) return s;
  kvr::run_pairs16(pSrc, pDst, len, kvr::aligned4(pSrc) && kvr::aligned4(pDst), kvr::Exp16s(scaleFactor));
  return kvrStatusOk;
}
KvrStatus kvrsExp_16s_ISfs(Kvr16s* pSrcDst, int len, int scaleFactor) {
  if (KvrStatus s = kvr::check_vec(len, pSrcDst)) return s;
  kvr::run_pairs16(pSrcDst, pSrcDst, len, kvr::aligned4(pSrcDst), kvr::Exp16s(scaleFactor));
  return kvrStatusOk;
}
}
