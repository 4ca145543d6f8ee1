// kvrs/math/Exp.cpp: kvrsExp_*, e^x of float, double and scaled 16-bit vectors, and the x87 kernels
// behind the float and double forms.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "common/check.h"
#include "kvrs/math/math_kernels.h"
#include "common/sse.h"
#include "common/x87.h"
#include "kvrs_math.h"

namespace kvr {
namespace {
using x87::ext;

template <class F, class B> constexpr F from_bits(B b) { return __builtin_bit_cast(F, b); }
inline uint32_t bits32(float f) { uint32_t b; std::memcpy(&b, &f, 4); return b; }
inline uint64_t bits64(double f) { uint64_t b; std::memcpy(&b, &f, 8); return b; }

// Constants as memory operands, loaded exactly onto the unit.
struct ExpConsts {
  double l2e, ln2, m52, mm52, one, two, c10, c50, c12;
  double inv_ln2, ln2hi, ln2lo, p1, p2, p3, p4, p5, half;
};
constexpr ExpConsts kC = {
    from_bits<double>(uint64_t(0x3FF71547652B82FEull)), from_bits<double>(uint64_t(0x3FE62E42FEFA39EFull)),
    from_bits<double>(uint64_t(0x4330000000000000ull)), from_bits<double>(uint64_t(0xC330000000000000ull)),
    1.0, 2.0, 10.0, 50.0, 12.0,
    from_bits<double>(uint64_t(0x3FF71547652B82FEull)), from_bits<double>(uint64_t(0x3FE62E42FEE00000ull)),
    from_bits<double>(uint64_t(0x3DEA39EF35793C76ull)), from_bits<double>(uint64_t(0x3FC555555555553Eull)),
    from_bits<double>(uint64_t(0xBF66C16C16BEBD93ull)), from_bits<double>(uint64_t(0x3F11566AAF25DE2Cull)),
    from_bits<double>(uint64_t(0xBEBBBD41C5D26BF1ull)), from_bits<double>(uint64_t(0x3E66376972BEA4D0ull)),
    0.5};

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
// The first float whose e^x overflows: e^x of the float below it (88.7228317) is still finite.
constexpr uint32_t kF32Over = 0x42B17218u;
constexpr uint32_t kF32Under = 0x42AEAC4Au;  // -87.3365021: below it the result is no longer normal
constexpr uint32_t kF32Tiny = 0x322BCC77u;   // 9.99999994e-9: e^x rounds to 1.0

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
// exp32_group4: the group of four floats in slot order (lane s holds slot s), results likewise.
inline __m128 exp32_group4(__m128 xs) {
  const __m128d l2e = _mm_set1_pd(kC.l2e), ln2 = _mm_set1_pd(kC.ln2), m52 = _mm_set1_pd(kC.m52);
  const __m128d sign = _mm_set1_pd(-0.0), c10 = _mm_set1_pd(kC.c10), c50 = _mm_set1_pd(kC.c50);
  const __m128d c12 = _mm_set1_pd(kC.c12);
  auto reduce = [&](__m128d X, __m128d& nn) {
    const __m128d M = _mm_or_pd(m52, _mm_and_pd(X, sign));  // -2^52 + 2^52 for negative x
    nn = _mm_sub_pd(_mm_add_pd(_mm_mul_pd(X, l2e), M), M);
    return _mm_sub_pd(X, _mm_mul_pd(nn, ln2));
  };
  auto single = [](__m128d v) { return _mm_cvtps_pd(_mm_cvtpd_ps(v)); };
  auto pade = [&](__m128d r, __m128d& N, __m128d& D) {
    const __m128d a = _mm_add_pd(_mm_mul_pd(r, r), c10);
    const __m128d u = _mm_mul_pd(r, _mm_add_pd(a, c50));
    const __m128d a12 = _mm_mul_pd(a, c12);
    N = single(_mm_add_pd(u, a12));
    D = _mm_sub_pd(a12, u);
  };
  __m128d n01, n23;
  __m128d r01 = reduce(_mm_cvtps_pd(xs), n01), r23 = reduce(_mm_cvtps_pd(_mm_movehl_ps(xs, xs)), n23);
  r01 = _mm_move_sd(single(r01), r01);  // slot 1 rounded to single, slot 0 kept
  r23 = _mm_move_sd(r23, single(r23));  // slot 2 rounded to single, slot 3 kept
  __m128d N01, D01, N23, D23;
  pade(r01, N01, D01);
  pade(r23, N23, D23);
  const __m128d D10 = _mm_shuffle_pd(D01, D01, 1), D32 = _mm_shuffle_pd(D23, D23, 1);
  const __m128d d21 = _mm_mul_sd(D10, D01);  // D1 D0 in the low lane
  const __m128d d34 = _mm_mul_sd(D23, D32);  // D2 D3
  const __m128d R = _mm_div_sd(_mm_set_sd(1.0), _mm_mul_sd(d21, d34));
  const __m128d t21 = _mm_unpacklo_pd(_mm_mul_sd(d21, R), _mm_mul_sd(d21, R));
  const __m128d t34 = _mm_unpacklo_pd(_mm_mul_sd(d34, R), _mm_mul_sd(d34, R));
  const __m128d inv01 = _mm_mul_pd(D10, t34), inv23 = _mm_mul_pd(D32, t21);
  // 2^n from n: n + 1023 in the low bits of n + 1023 + 2^52, moved into the exponent field.
  const __m128d bias = _mm_set1_pd(1023.0 + 4503599627370496.0);
  auto pow2 = [&](__m128d nn) { return _mm_castsi128_pd(_mm_slli_epi64(_mm_castpd_si128(_mm_add_pd(nn, bias)), 52)); };
  const __m128d y01 = _mm_mul_pd(_mm_mul_pd(inv01, N01), pow2(n01));
  const __m128d y23 = _mm_mul_pd(_mm_mul_pd(inv23, N23), pow2(n23));
  return _mm_movelh_ps(_mm_cvtpd_ps(y01), _mm_cvtpd_ps(y23));
}
// exp32_regular4: lanes of p[0..3] that are regular (not special for the group traversal).
inline bool exp32_regular4(const float* p) {
  const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i a = _mm_and_si128(b, _mm_set1_epi32(0x7FFFFFFF)), neg = _mm_srai_epi32(b, 31);
  const __m128i tiny = _mm_cmplt_epi32(a, _mm_set1_epi32(int32_t(kF32Tiny + 1)));
  const __m128i low = _mm_and_si128(neg, _mm_cmpgt_epi32(a, _mm_set1_epi32(int32_t(kF32Under - 1))));
  const __m128i high = _mm_andnot_si128(neg, _mm_cmpgt_epi32(b, _mm_set1_epi32(int32_t(kF32Over - 1))));
  return _mm_movemask_epi8(_mm_or_si128(tiny, _mm_or_si128(low, high))) == 0;
}
void exp32_group_sse(const float* x, float* const* out) {
  alignas(16) float r[4];
  _mm_store_ps(r, exp32_group4(_mm_loadu_ps(x)));
  for (int s = 0; s < 4; ++s) *out[s] = r[s];
}
// exp32_block8_sse: the groups of p[7..4] and of p[3..0] (each from the top) when all eight are
// regular; the two independent groups interleave on the unit's ports.
inline bool exp32_block8_sse(const float* p, float* o) {
  if (!exp32_regular4(p) || !exp32_regular4(p + 4)) return false;
  const __m128 lo = _mm_loadu_ps(p), hi = _mm_loadu_ps(p + 4);
  const __m128 ya = exp32_group4(_mm_shuffle_ps(hi, hi, _MM_SHUFFLE(0, 1, 2, 3)));
  const __m128 yb = exp32_group4(_mm_shuffle_ps(lo, lo, _MM_SHUFFLE(0, 1, 2, 3)));
  _mm_storeu_ps(o + 4, _mm_shuffle_ps(ya, ya, _MM_SHUFFLE(0, 1, 2, 3)));
  _mm_storeu_ps(o, _mm_shuffle_ps(yb, yb, _MM_SHUFFLE(0, 1, 2, 3)));
  return true;
}
// exp32_block_sse: the group of p[3], p[2], p[1], p[0] (slots 0..3) when all four are regular.
inline bool exp32_block_sse(const float* p, float* o) {
  if (!exp32_regular4(p)) return false;
  const __m128 xs = _mm_shuffle_ps(_mm_loadu_ps(p), _mm_loadu_ps(p), _MM_SHUFFLE(0, 1, 2, 3));
  const __m128 y = exp32_group4(xs);
  _mm_storeu_ps(o, _mm_shuffle_ps(y, y, _MM_SHUFFLE(0, 1, 2, 3)));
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
constexpr uint64_t kF64GroupLow = 0x20B0000000000000ull;  // 2^-500
inline bool exp64_group_fits(const double* X) {
  for (int s = 0; s < 4; ++s)
    if ((bits64(X[s]) & 0x7FFFFFFFFFFFFFFFull) < kF64GroupLow) return false;
  return true;
}
inline double pow2d(int n) { return from_bits<double>(uint64_t(uint32_t(n + 1023)) << 52); }
void exp64_group_sse(const double* X, const bool* neg, double* const* out) {
  const __m128d inv_ln2 = _mm_set1_pd(kC.inv_ln2), ln2hi = _mm_set1_pd(kC.ln2hi), ln2lo = _mm_set1_pd(kC.ln2lo);
  const __m128d p1 = _mm_set1_pd(kC.p1), p2 = _mm_set1_pd(kC.p2), p3 = _mm_set1_pd(kC.p3);
  const __m128d p4 = _mm_set1_pd(kC.p4), p5 = _mm_set1_pd(kC.p5), two = _mm_set1_pd(2.0), one = _mm_set1_pd(1.0);
  __m128d hi[2], lo[2], r[2], c[2], E[2];
  __m128i n[2];
  for (int h = 0; h < 2; ++h) {
    const __m128d x = _mm_loadu_pd(X + 2 * h);
    const __m128d M = _mm_set_pd(neg[2 * h + 1] ? kC.mm52 : kC.m52, neg[2 * h] ? kC.mm52 : kC.m52);
    const __m128d nn = _mm_sub_pd(_mm_add_pd(_mm_mul_pd(x, inv_ln2), M), M);
    n[h] = _mm_cvtpd_epi32(nn);
    hi[h] = _mm_sub_pd(x, _mm_mul_pd(nn, ln2hi));
    lo[h] = _mm_mul_pd(nn, ln2lo);
    r[h] = _mm_sub_pd(hi[h], lo[h]);
    const __m128d z = _mm_mul_pd(r[h], r[h]);
    __m128d p = _mm_mul_pd(z, p5);
    p = _mm_mul_pd(z, _mm_add_pd(p, p4));
    p = _mm_mul_pd(z, _mm_add_pd(p, p3));
    p = _mm_mul_pd(z, _mm_add_pd(p, p2));
    p = _mm_mul_pd(z, _mm_add_pd(p, p1));
    c[h] = _mm_sub_pd(r[h], p);
    E[h] = _mm_sub_pd(two, c[h]);
  }
  const __m128d E10 = _mm_shuffle_pd(E[0], E[0], 1), E32 = _mm_shuffle_pd(E[1], E[1], 1);
  const __m128d e21 = _mm_mul_sd(E10, E[0]);  // E1 E0
  const __m128d e34 = _mm_mul_sd(E[1], E32);  // E2 E3
  const __m128d R = _mm_unpacklo_pd(_mm_div_sd(one, _mm_mul_sd(e21, e34)), _mm_div_sd(one, _mm_mul_sd(e21, e34)));
  // inv1 = R E0 e34, inv0 = R E1 e34, inv2 = R E3 e21, inv3 = R E2 e21
  const __m128d inv01 = _mm_mul_pd(_mm_mul_pd(R, E10), _mm_unpacklo_pd(e34, e34));
  const __m128d inv23 = _mm_mul_pd(_mm_mul_pd(R, E32), _mm_unpacklo_pd(e21, e21));
  const __m128d inv[2] = {inv01, inv23};
  alignas(16) double y[4];
  alignas(16) int32_t ni[8];
  for (int h = 0; h < 2; ++h) {
    const __m128d q = _mm_mul_pd(_mm_mul_pd(inv[h], c[h]), r[h]);
    _mm_store_pd(y + 2 * h, _mm_sub_pd(one, _mm_sub_pd(_mm_sub_pd(lo[h], q), hi[h])));
    _mm_store_si128(reinterpret_cast<__m128i*>(ni + 4 * h), n[h]);
  }
  for (int s = 0; s < 4; ++s) {
    const int ns = ni[4 * (s / 2) + (s % 2)];
    if (ns <= -1023) *out[s] = 0.0;
    else if (ns > 1023) *out[s] = (y[s] * pow2d(1023)) * pow2d(ns - 1023);
    else *out[s] = y[s] * pow2d(ns);
  }
}
#endif

// Double input: the range bound on the upper word, refined on the positive side to the largest
// double whose e^x is finite. Writes a special result and returns true, or returns false.
constexpr uint32_t kF64Bound = 0x40862E42u;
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
  static bool block_sse(const float* p, float* o) { return exp32_block_sse(p, o); }
  static bool block8_sse(const float* p, float* o) { return exp32_block8_sse(p, o); }
#else
  static constexpr bool kSse = false;
  static void group_sse(const float*, float* const*) {}
  static bool block_sse(const float*, float*) { return false; }
  static bool block8_sse(const float*, float*) { return false; }
#endif
};
struct Exp64 {
  using In = double;
  using Out = double;
#if KVR_SSE2
  static constexpr bool kSse = true;
  static void group_sse(const double* x, double* const* o) {
    bool neg[4];
    for (int s = 0; s < 4; ++s) neg[s] = (bits64(x[s]) >> 63) != 0;
    if (exp64_group_fits(x)) exp64_group_sse(x, neg, o);
    else group(x, o);
  }
  // p[3], p[2], p[1], p[0] as one group when all four are regular (below the range bound, so
  // not special) and at least 2^-500 in magnitude.
  static bool block_sse(const double* p, double* o) {
    double X[4];
    bool neg[4];
    for (int s = 0; s < 4; ++s) {
      const uint64_t b = bits64(p[3 - s]), a = b & 0x7FFFFFFFFFFFFFFFull;
      if (uint32_t(a >> 32) >= kF64Bound || a < kF64GroupLow) return false;
      X[s] = p[3 - s];
      neg[s] = (b >> 63) != 0;
    }
    double* const out[4] = {o + 3, o + 2, o + 1, o};
    exp64_group_sse(X, neg, out);
    return true;
  }
#else
  static constexpr bool kSse = false;
  static void group_sse(const double*, double* const*) {}
  static bool block_sse(const double*, double*) { return false; }
#endif
  static bool block8_sse(const double*, double*) { return false; }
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
    bool neg[4];
    for (int s = 0; s < 4; ++s) {
      X[s] = double(x[s]);  // exact (DAZ is clear inside the scope)
      neg[s] = (bits32(x[s]) >> 31) != 0;
    }
    if (exp64_group_fits(X)) exp64_group_sse(X, neg, o);
    else group(x, o);
  }
#else
  static constexpr bool kSse = false;
  static void group_sse(const float*, double* const*) {}
#endif
  static bool block_sse(const float*, double*) { return false; }
  static bool block8_sse(const float*, double*) { return false; }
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
    sse::raise_in_x87(flags);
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
