// kvrs/arith/Div.cpp: kvrsDiv_*, kvrsDivC_*, kvrsDivCRev_16u, and the 32f and 64f division kernels.
//
// All arithmetic runs on the x87 unit through x87.h at the caller's precision. The integer
// forms run under round-to-nearest, set for the call by NearestScope, so every conversion to
// an integer (a store under the live rounding control) rounds half to even. Each dispatcher
// splits a vector between an element kernel and a group kernel that spends one division on a
// group of divisors; the two round differently by an ulp at most, so the split rule is part of
// the results and is kept exactly. On x86_64 the 8u, 16s and 32f two-vector dispatchers run
// SSE2 rows that give the x87 kernels' bits (the argument is written beside them); the x87
// dispatchers stay beside them as the reference, and are what the x86 flavour runs.
// The kernels of the other element types are in Div_8u.cpp, Div_16s.cpp, Div_16u.cpp,
// Div_16sc.cpp and Div_32fc.cpp; what they share is in div_rules.h.
#include <cstdint>
#include <cstring>

#include "kvrs_core.h"
#include "kvrs_muldiv.h"
#include "common/check.h"
#include "kvrs/arith/div_lanes.h"
#include "kvrs/arith/div_rules.h"
#include "kvrs/arith/muldiv_kernels.h"
#include "common/sse.h"
#include "common/x87.h"

namespace kvr {
using namespace divide;
namespace {

// ---- real floating division -------------------------------------------------------------------
template <class F> inline int fdiv_one(const F* d, const F* x, F* out) {
  const ext dv = x87::ld(d), xv = x87::ld(x);
  if (zero_or_nan(dv)) {
    store(out, over_zero<F>(xv));
    return 1;
  }
  x87::st(out, div(xv, dv));
  return 0;
}
template <class F> int fdiv_elem(const F* pSrc1, const F* pSrc2, F* pDst, int len) {
  int z = 0;
  for (int i = 0; i < len; ++i) z |= fdiv_one(pSrc1 + i, pSrc2 + i, pDst + i);
  return z ? int(kvrStatusDividedByZero) : 0;
}
// Group of four: one division for the product P of the four divisors; each quotient is the
// dividend times the reciprocal of its pair product times the pair partner.
template <class F> int fdiv_group(const F* pSrc1, const F* pSrc2, F* pDst, int len) {
  int z = 0;
  for (int i = 0; i + 4 <= len; i += 4) {
    const Group<F, 4> d(pSrc1 + i), x(pSrc2 + i);
    const ext p01 = mul(x87::ld(&d[0]), x87::ld(&d[1])), p23 = mul(x87::ld(&d[2]), x87::ld(&d[3]));
    const ext P = mul(p01, p23);
    if (unusable(P)) {
      z |= fdiv_elem(pSrc1 + i, pSrc2 + i, pDst + i, 4);
      continue;
    }
    const ext R = div(ldi(1), P), q01 = mul(p23, R), q23 = mul(p01, R);
    x87::st(pDst + i, mul(mul(x87::ld(&x[0]), q01), x87::ld(&d[1])));
    x87::st(pDst + i + 1, mul(mul(x87::ld(&x[1]), q01), x87::ld(&d[0])));
    x87::st(pDst + i + 2, mul(mul(x87::ld(&x[2]), q23), x87::ld(&d[3])));
    x87::st(pDst + i + 3, mul(mul(x87::ld(&x[3]), q23), x87::ld(&d[2])));
  }
  return z;
}

#if KVR_SSE2
// The SSE2 rows compute what the x87 kernels compute, bit for bit, faster; each is chosen in
// its dispatcher, which states when it may run. They run inside an sse::Scope, out of line, on
// the same element runs the split rule gives the x87 kernels, and send to the x87 kernel every
// group of four in which a lane could differ.

// Single quotients, group kernel. The x87 group value is x0 / d0 times (1 + e) for five
// roundings at the caller's precision, |e| < 5 * 2^-52 at 53 bits (in every rounding mode;
// 5 * 2^-53 to nearest; far less at 64 bits), and all its intermediates are normal in the
// unit's wide exponent range. A quotient of two singles that is not exact lies more than 2^-48
// (relative) from every single ((x - s d) is a non-zero multiple of ulp(s) ulp(d)) and more than
// 2^-49 from every midpoint (a midpoint m has 25 bits, so x = m d is impossible and x - m d is
// a non-zero multiple of ulp(m) ulp(d)), the overflow threshold being one of them. So the x87
// store and divps under the same rounding (sse::Scope) agree, except: a tiny result with a
// non-zero dividend (the subnormal grid is coarser: exact midpoints like d 2^-150 / d occur), and
// in a directed mode an exact quotient (the x87 value may lie an ulp-fraction either side of
// it; found as r d == x in double, exact for two singles). Those groups, and every group with a
// zero or NaN divisor (the x87 kernel then divides element by element, with its own
// zero-divisor results and the warning), go to the x87 group kernel.
// odd_lanes: the lanes to send to the x87 kernel, found from the quotient r = x / d alone, one
// window test on its bits: r zero, tiny, infinite or NaN. A zero or NaN divisor always gives an
// infinite or NaN quotient (0 / 0 too), so every group with one is sent; an infinite divisor
// gives 0 or NaN, where the x87 kernel's element results for the group are the IEEE quotients
// anyway. A zero quotient of a zero dividend (an exact signed zero on both units) stays.
inline __m128 odd_lanes(__m128 r, __m128 x) {
  const __m128i mag = _mm_and_si128(_mm_castps_si128(r), _mm_set1_epi32(0x7FFFFFFF));
  // mag + 0x7F7FFFFF wraps the normal magnitudes 0x00800001..0x7F7FFFFF onto
  // INT_MIN..0xFEFFFFFE; the rest lands above.
  const __m128i u = _mm_add_epi32(mag, _mm_set1_epi32(0x7F7FFFFF));
  const __m128 window = _mm_castsi128_ps(_mm_cmpgt_epi32(u, _mm_set1_epi32(int32_t(0xFEFFFFFEu))));
  const __m128 keep = _mm_or_ps(_mm_cmpneq_ps(x, _mm_setzero_ps()), _mm_cmpunord_ps(r, r));
  return _mm_and_ps(window, keep);
}
// exact_quot: lanes where r d == x exactly (in double, where the product of two singles is
// exact), with x non-zero.
inline __m128 exact_quot(__m128 r, __m128 d, __m128 x) {
  auto half = [](__m128 rr, __m128 dd, __m128 xx) {
    return _mm_castpd_ps(_mm_cmpeq_pd(_mm_mul_pd(_mm_cvtps_pd(rr), _mm_cvtps_pd(dd)), _mm_cvtps_pd(xx)));
  };
  const __m128 lo = half(r, d, x), hi = half(_mm_movehl_ps(r, r), _mm_movehl_ps(d, d), _mm_movehl_ps(x, x));
  return _mm_andnot_ps(_mm_cmpeq_ps(x, _mm_setzero_ps()), _mm_shuffle_ps(lo, hi, _MM_SHUFFLE(2, 0, 2, 0)));
}
// clean16: a quick test that four quotient vectors need no lane looked at: every |r| above the
// smallest normal and their sum finite (a NaN or an infinity makes it NaN or infinite; a finite
// sum that overflows only sends a clean block to the exact test). minps may drop a NaN; the sum
// keeps it.
inline bool clean16(const __m128 r[4]) {
  const __m128 abs = _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF));
  const __m128 lo = _mm_min_ps(_mm_min_ps(_mm_and_ps(r[0], abs), _mm_and_ps(r[1], abs)),
                               _mm_min_ps(_mm_and_ps(r[2], abs), _mm_and_ps(r[3], abs)));
  const __m128 sum = _mm_add_ps(_mm_add_ps(r[0], r[1]), _mm_add_ps(r[2], r[3]));
  const __m128 odd = _mm_or_ps(_mm_cmple_ps(lo, _mm_set1_ps(FLT_MIN)), _mm_cmpunord_ps(_mm_sub_ps(sum, sum), sum));
  return _mm_movemask_ps(odd) == 0;
}
template <bool Directed>
__attribute__((noinline)) int f32_group_row(const Kvr32f* a, const Kvr32f* b, Kvr32f* d, int n) {
  int z = 0;
  int x = 0;
  for (; x + 16 <= n; x += 16) {
    __m128 r[4];
#pragma GCC unroll 4
    for (int g = 0; g < 4; ++g) r[g] = _mm_div_ps(_mm_loadu_ps(b + x + 4 * g), _mm_loadu_ps(a + x + 4 * g));
    int bad = 0;
    if (Directed || !clean16(r)) {
#pragma GCC unroll 4
      for (int g = 0; g < 4; ++g) {
        const __m128 va = _mm_loadu_ps(a + x + 4 * g), vb = _mm_loadu_ps(b + x + 4 * g);
        __m128 m = odd_lanes(r[g], vb);
        if constexpr (Directed) m = _mm_or_ps(m, exact_quot(r[g], va, vb));
        bad |= (_mm_movemask_ps(m) ? 1 : 0) << g;
      }
    }
    if (!bad) {
#pragma GCC unroll 4
      for (int g = 0; g < 4; ++g) _mm_storeu_ps(d + x + 4 * g, r[g]);
      continue;
    }
    alignas(16) Kvr32f t[16];
    for (int g = 0; g < 4; ++g) _mm_store_ps(t + 4 * g, r[g]);
    for (int g = 0; g < 4; ++g)
      if (bad & (1 << g)) z |= fdiv_group(a + x + 4 * g, b + x + 4 * g, t + 4 * g, 4);
    std::memcpy(d + x, t, sizeof t);
  }
  for (; x + 4 <= n; x += 4) {
    const __m128 va = _mm_loadu_ps(a + x), vb = _mm_loadu_ps(b + x);
    const __m128 r = _mm_div_ps(vb, va);
    __m128 m = odd_lanes(r, vb);
    if constexpr (Directed) m = _mm_or_ps(m, exact_quot(r, va, vb));
    if (_mm_movemask_ps(m)) z |= fdiv_group(a + x, b + x, d + x, 4);
    else _mm_storeu_ps(d + x, r);
  }
  return z ? int(kvrStatusDividedByZero) : 0;
}
#endif  // KVR_SSE2

}  // namespace

#if KVR_SSE2
int f32_group_sse_nearest(const Kvr32f* a, const Kvr32f* b, Kvr32f* d, int n) { return f32_group_row<false>(a, b, d, n); }
int f32_group_sse_directed(const Kvr32f* a, const Kvr32f* b, Kvr32f* d, int n) { return f32_group_row<true>(a, b, d, n); }
#endif

// ---- kernels ------------------------------------------------------------------------------------
int ownps_qxDiv_J0_32f(const Kvr32f* pSrc1, const Kvr32f* pSrc2, Kvr32f* pDst, int len) { return fdiv_elem(pSrc1, pSrc2, pDst, len); }
int ownps_qxDiv_J0_64f(const Kvr64f* pSrc1, const Kvr64f* pSrc2, Kvr64f* pDst, int len) { return fdiv_elem(pSrc1, pSrc2, pDst, len); }
int ownps_qxDiv_Aligned_32f(const Kvr32f* pSrc1, const Kvr32f* pSrc2, Kvr32f* pDst, int len) { return fdiv_group(pSrc1, pSrc2, pDst, len); }
int ownps_qxDiv_Aligned_64f(const Kvr64f* pSrc1, const Kvr64f* pSrc2, Kvr64f* pDst, int len) { return fdiv_group(pSrc1, pSrc2, pDst, len); }

// ---- dispatchers --------------------------------------------------------------------------------
int ownps_qxDivX87_32f(const Kvr32f* pSrc1, const Kvr32f* pSrc2, Kvr32f* pDst, int len) {
  return dispatch2(kSplit32f, pSrc1, pSrc2, pDst, len, ownps_qxDiv_J0_32f, ownps_qxDiv_Aligned_32f);
}
int ownps_qxDiv_64f(const Kvr64f* pSrc1, const Kvr64f* pSrc2, Kvr64f* pDst, int len) {
  return dispatch2(kSplit64f, pSrc1, pSrc2, pDst, len, ownps_qxDiv_J0_64f, ownps_qxDiv_Aligned_64f);
}
// The choice between the x87 unit and SSE2 lanes: the SSE2 rows run on x86_64 when the
// caller's word masks every exception (an unmasked one is raised by the x87 kernels, at the
// element that raises it) and holds 53- or 64-bit precision (sse::path_for); the integer forms
// also need round-to-nearest, which their callers set. The split rule is the x87 dispatchers'
// own: the SSE2 rows stand in for the kernels of the runs it gives, so a group of four is the
// same four elements on both paths. Why the rows
// give the x87 bits is written beside them above; where the processor has AVX2 the same rows
// run eight lanes a register (div_lanes.cpp), with the same per-group fallback.
int ownps_qxDiv_32f(const Kvr32f* pSrc1, const Kvr32f* pSrc2, Kvr32f* pDst, int len) {
#if KVR_SSE2
  const unsigned cw = x87::cw();
  if (len >= 32 && sse::path_for(cw) == sse::Path::Wide) {
    sse::Scope scope(cw);
    const bool directed = (cw & x87::kRcMask) != x87::kRcNearest;
    return dispatch2(kSplit32f, pSrc1, pSrc2, pDst, len, ownps_qxDiv_J0_32f,
                     directed ? f32_group_wide_directed : f32_group_wide_nearest);
  }
#endif
  return ownps_qxDivX87_32f(pSrc1, pSrc2, pDst, len);
}

}  // namespace kvr

// ---- exported functions ---------------------------------------------------------------------------
namespace {
using kvr::check_vec;
// c_zero: a complex floating constant that cannot divide: each part 0 or NaN.
template <class F> inline bool c_zero(F re, F im) { return (re == 0 || re != re) && (im == 0 || im != im); }
}  // namespace

extern "C" {
KvrStatus kvrsDiv_32f(const Kvr32f* pSrc1, const Kvr32f* pSrc2, Kvr32f* pDst, int len) {
  if (KvrStatus s = check_vec(len, pSrc1, pSrc2, pDst)) return s;
  return kvr::ownps_qxDiv_32f(pSrc1, pSrc2, pDst, len);
}
KvrStatus kvrsDiv_32f_I(const Kvr32f* pSrc, Kvr32f* pSrcDst, int len) { return kvrsDiv_32f(pSrc, pSrcDst, pSrcDst, len); }
KvrStatus kvrsDiv_64f(const Kvr64f* pSrc1, const Kvr64f* pSrc2, Kvr64f* pDst, int len) {
  if (KvrStatus s = check_vec(len, pSrc1, pSrc2, pDst)) return s;
  return kvr::ownps_qxDiv_64f(pSrc1, pSrc2, pDst, len);
}
KvrStatus kvrsDiv_64f_I(const Kvr64f* pSrc, Kvr64f* pSrcDst, int len) { return kvrsDiv_64f(pSrc, pSrcDst, pSrcDst, len); }
KvrStatus kvrsDiv_32fc(const Kvr32fc* pSrc1, const Kvr32fc* pSrc2, Kvr32fc* pDst, int len) {
  if (KvrStatus s = check_vec(len, pSrc1, pSrc2, pDst)) return s;
  return kvr::ownps_qxDiv_32fc(pSrc1, pSrc2, pDst, len);
}
KvrStatus kvrsDiv_32fc_I(const Kvr32fc* pSrc, Kvr32fc* pSrcDst, int len) { return kvrsDiv_32fc(pSrc, pSrcDst, pSrcDst, len); }
KvrStatus kvrsDiv_64fc(const Kvr64fc* pSrc1, const Kvr64fc* pSrc2, Kvr64fc* pDst, int len) {
  if (KvrStatus s = check_vec(len, pSrc1, pSrc2, pDst)) return s;
  return kvr::ownps_qxDiv_64fc(pSrc1, pSrc2, pDst, len);
}
KvrStatus kvrsDiv_64fc_I(const Kvr64fc* pSrc, Kvr64fc* pSrcDst, int len) { return kvrsDiv_64fc(pSrc, pSrcDst, pSrcDst, len); }

KvrStatus kvrsDiv_16s_Sfs(const Kvr16s* pSrc1, const Kvr16s* pSrc2, Kvr16s* pDst, int len, int scaleFactor) {
  if (KvrStatus s = check_vec(len, pSrc1, pSrc2, pDst)) return s;
  kvr::x87::NearestScope nearest;
  return kvr::ownps_qxDiv_16s_Sfs(pSrc1, pSrc2, pDst, len, scaleFactor);
}
KvrStatus kvrsDiv_16s_ISfs(const Kvr16s* pSrc, Kvr16s* pSrcDst, int len, int scaleFactor) {
  return kvrsDiv_16s_Sfs(pSrc, pSrcDst, pSrcDst, len, scaleFactor);
}
KvrStatus kvrsDiv_8u_Sfs(const Kvr8u* pSrc1, const Kvr8u* pSrc2, Kvr8u* pDst, int len, int scaleFactor) {
  if (KvrStatus s = check_vec(len, pSrc1, pSrc2, pDst)) return s;
  kvr::x87::NearestScope nearest;
  return kvr::ownps_qxDiv_8u_Sfs(pSrc1, pSrc2, pDst, len, scaleFactor);
}
KvrStatus kvrsDiv_8u_ISfs(const Kvr8u* pSrc, Kvr8u* pSrcDst, int len, int scaleFactor) {
  return kvrsDiv_8u_Sfs(pSrc, pSrcDst, pSrcDst, len, scaleFactor);
}
KvrStatus kvrsDiv_16sc_Sfs(const Kvr16sc* pSrc1, const Kvr16sc* pSrc2, Kvr16sc* pDst, int len, int scaleFactor) {
  if (KvrStatus s = check_vec(len, pSrc1, pSrc2, pDst)) return s;
  kvr::x87::NearestScope nearest;
  return kvr::ownps_qxDiv_16sc_Sfs(pSrc1, pSrc2, pDst, len, scaleFactor);
}
KvrStatus kvrsDiv_16sc_ISfs(const Kvr16sc* pSrc, Kvr16sc* pSrcDst, int len, int scaleFactor) {
  return kvrsDiv_16sc_Sfs(pSrc, pSrcDst, pSrcDst, len, scaleFactor);
}

// Real floating constants: refused before anything else when 0 or NaN; otherwise a
// multiplication by the reciprocal, rounded to the element type under the caller's word.
KvrStatus kvrsDivC_32f(const Kvr32f* pSrc, Kvr32f val, Kvr32f* pDst, int len) {
  if (val == 0 || val != val) return kvrStatusZeroConstantDivisor;
  const Kvr32f r = kvr::x87::f32(kvr::x87::div(kvr::x87::from(int32_t(1)), kvr::x87::from(val)));
  return kvrsMulC_32f(pSrc, r, pDst, len);
}
KvrStatus kvrsDivC_32f_I(Kvr32f val, Kvr32f* pSrcDst, int len) {
  if (val == 0 || val != val) return kvrStatusZeroConstantDivisor;
  const Kvr32f r = kvr::x87::f32(kvr::x87::div(kvr::x87::from(int32_t(1)), kvr::x87::from(val)));
  return kvrsMulC_32f_I(r, pSrcDst, len);
}
KvrStatus kvrsDivC_64f(const Kvr64f* pSrc, Kvr64f val, Kvr64f* pDst, int len) {
  if (val == 0 || val != val) return kvrStatusZeroConstantDivisor;
  const Kvr64f r = kvr::x87::f64(kvr::x87::div(kvr::x87::from(int32_t(1)), kvr::x87::from(val)));
  return kvrsMulC_64f(pSrc, r, pDst, len);
}
KvrStatus kvrsDivC_64f_I(Kvr64f val, Kvr64f* pSrcDst, int len) {
  if (val == 0 || val != val) return kvrStatusZeroConstantDivisor;
  const Kvr64f r = kvr::x87::f64(kvr::x87::div(kvr::x87::from(int32_t(1)), kvr::x87::from(val)));
  return kvrsMulC_64f_I(r, pSrcDst, len);
}

KvrStatus kvrsDivC_32fc(const Kvr32fc* pSrc, Kvr32fc val, Kvr32fc* pDst, int len) {
  if (KvrStatus s = check_vec(len, pSrc, pDst)) return s;
  if (c_zero(val.re, val.im)) return kvrStatusZeroConstantDivisor;
  return kvr::ownps_qxDivC_32fc(val.re, val.im, pSrc, pDst, len);
}
KvrStatus kvrsDivC_32fc_I(Kvr32fc val, Kvr32fc* pSrcDst, int len) { return kvrsDivC_32fc(pSrcDst, val, pSrcDst, len); }
KvrStatus kvrsDivC_64fc(const Kvr64fc* pSrc, Kvr64fc val, Kvr64fc* pDst, int len) {
  if (KvrStatus s = check_vec(len, pSrc, pDst)) return s;
  if (c_zero(val.re, val.im)) return kvrStatusZeroConstantDivisor;
  return kvr::ownps_qxDivC_64fc(val.re, val.im, pSrc, pDst, len);
}
KvrStatus kvrsDivC_64fc_I(Kvr64fc val, Kvr64fc* pSrcDst, int len) { return kvrsDivC_64fc(pSrcDst, val, pSrcDst, len); }

KvrStatus kvrsDivC_16s_Sfs(const Kvr16s* pSrc, Kvr16s val, Kvr16s* pDst, int len, int scaleFactor) {
  if (KvrStatus s = check_vec(len, pSrc, pDst)) return s;
  if (val == 0) return kvrStatusZeroConstantDivisor;
  kvr::x87::NearestScope nearest;
  return kvr::ownps_qxDivC_16s_Sfs(val, pSrc, pDst, len, scaleFactor);
}
KvrStatus kvrsDivC_16s_ISfs(Kvr16s val, Kvr16s* pSrcDst, int len, int scaleFactor) {
  return kvrsDivC_16s_Sfs(pSrcDst, val, pSrcDst, len, scaleFactor);
}
KvrStatus kvrsDivC_8u_Sfs(const Kvr8u* pSrc, Kvr8u val, Kvr8u* pDst, int len, int scaleFactor) {
  if (KvrStatus s = check_vec(len, pSrc, pDst)) return s;
  if (val == 0) return kvrStatusZeroConstantDivisor;
  kvr::x87::NearestScope nearest;
  return kvr::ownps_qxDivC_8u_Sfs(val, pSrc, pDst, len, scaleFactor);
}
KvrStatus kvrsDivC_8u_ISfs(Kvr8u val, Kvr8u* pSrcDst, int len, int scaleFactor) {
  return kvrsDivC_8u_Sfs(pSrcDst, val, pSrcDst, len, scaleFactor);
}
KvrStatus kvrsDivC_16sc_Sfs(const Kvr16sc* pSrc, Kvr16sc val, Kvr16sc* pDst, int len, int scaleFactor) {
  if (KvrStatus s = check_vec(len, pSrc, pDst)) return s;
  if (val.re == 0 && val.im == 0) return kvrStatusZeroConstantDivisor;
  kvr::x87::NearestScope nearest;
  return kvr::ownps_qxDivC_16sc_Sfs(val, pSrc, pDst, len, scaleFactor);
}
KvrStatus kvrsDivC_16sc_ISfs(Kvr16sc val, Kvr16sc* pSrcDst, int len, int scaleFactor) {
  return kvrsDivC_16sc_Sfs(pSrcDst, val, pSrcDst, len, scaleFactor);
}

// val 0: 0 / x is 0 for every x (0 / 0 included), written without reading pSrc.
KvrStatus kvrsDivCRev_16u(const Kvr16u* pSrc, Kvr16u val, Kvr16u* pDst, int len) {
  if (val == 0) return kvrsZero_16s(reinterpret_cast<Kvr16s*>(pDst), len);
  if (KvrStatus s = check_vec(len, pSrc, pDst)) return s;
  kvr::x87::NearestScope nearest;
  return kvr::ownps_qxDivCRev_16u(val, pSrc, pDst, len);
}
KvrStatus kvrsDivCRev_16u_I(Kvr16u val, Kvr16u* pSrcDst, int len) { return kvrsDivCRev_16u(pSrcDst, val, pSrcDst, len); }
}
