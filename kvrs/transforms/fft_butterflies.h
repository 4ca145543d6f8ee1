// kvrs/transforms/fft_butterflies.h: the butterfly templates shared by the small and the large FFT paths.
//
// A data view (Inter for Kvr32fc, Split for two float arrays) gives element k as extended values
// and stores a result as floats: the one rounding per pass. The radix-4 passes take the view by
// value, so the same code serves the interleaved and the split forms. The double-lane views
// (WInter, WSplit, x86_64) run the same passes on SSE2 doubles; pass4 picks by view.
#ifndef KVRS_TRANSFORMS_FFT_BUTTERFLIES_H
#define KVRS_TRANSFORMS_FFT_BUTTERFLIES_H

#include <cstring>
#include <type_traits>

#include "kvrs/transforms/fft_lanes.h"
#include "kvrs/transforms/fft_record.h"
#include "common/sse.h"
#include "common/x87.h"

namespace kvr::fft {

struct Inter {
  float* p;
  ext re(idx k) const { return p[2 * k]; }
  ext im(idx k) const { return p[2 * k + 1]; }
  void set(idx k, ext r, ext i) const { x87::stp(&p[2 * k], r), x87::stp(&p[2 * k + 1], i); }
  void set_re(idx k, ext v) const { x87::stp(&p[2 * k], v); }
  void set_im(idx k, ext v) const { x87::stp(&p[2 * k + 1], v); }
  Inter at(idx k) const { return {p + 2 * k}; }
};
struct CInter {
  const float* p;
  ext re(idx k) const { return p[2 * k]; }
  ext im(idx k) const { return p[2 * k + 1]; }
};
struct Split {
  float* r;
  float* i;
  ext re(idx k) const { return r[k]; }
  ext im(idx k) const { return i[k]; }
  void set(idx k, ext a, ext b) const { x87::stp(&r[k], a), x87::stp(&i[k], b); }
  void set_re(idx k, ext v) const { x87::stp(&r[k], v); }
  void set_im(idx k, ext v) const { x87::stp(&i[k], v); }
  Split at(idx k) const { return {r + k, i + k}; }
};
struct CSplit {
  const float* r;
  const float* i;
  ext re(idx k) const { return r[k]; }
  ext im(idx k) const { return i[k]; }
};

// Float moves and sign flips as bit operations: no numerical effect, and a signalling NaN stays
// as it is in both flavours (an x87 load would quieten it).
inline void mov(float* d, const float* s) { std::memcpy(d, s, 4); }
inline void neg(float* p) {
  uint32_t b;
  std::memcpy(&b, p, 4);
  b ^= 0x80000000u;
  std::memcpy(p, &b, 4);
}

// u = w * v, or conj(w) * v for the inverse; the products of floats are exact in extended.
template <bool Inv> inline void cmul(ext wr, ext wi, ext vr, ext vi, ext& ur, ext& ui) {
  if (!Inv)
    ur = wr * vr - wi * vi, ui = wr * vi + wi * vr;
  else
    ur = wr * vr + wi * vi, ui = wr * vi - wi * vr;
}

// Radix-4 decimation-in-time passes over a bit-reversed block of N = 4..1024 points; `tab` is the
// radix-4 table of order log2 N. Inv conjugates every twiddle and swaps +i and -i.
template <bool Inv, class D> void radix4(D x, idx N, const float* tab) {
  if (N < 4) return;
  // Length 4, no multiplications. The real parts of the results need d's imaginary part and the
  // imaginary parts d's real part; computing them in this order keeps every value of the butterfly
  // on the x87 stack (spills of 80-bit values are slow).
  for (idx g = 0; g < N; g += 4) {
    const ext dr = x.re(g + 2) - x.re(g + 3), di = x.im(g + 2) - x.im(g + 3);
    {
      const ext ar = x.re(g) + x.re(g + 1), br = x.re(g) - x.re(g + 1), cr = x.re(g + 2) + x.re(g + 3);
      x.set_re(g, ar + cr);
      x.set_re(g + 2, ar - cr);
      x.set_re(g + 1, Inv ? br - di : br + di);  // Re(b -+ i*d)
      x.set_re(g + 3, Inv ? br + di : br - di);
    }
    const ext ai = x.im(g) + x.im(g + 1), bi = x.im(g) - x.im(g + 1), ci = x.im(g + 2) + x.im(g + 3);
    x.set_im(g, ai + ci);
    x.set_im(g + 2, ai - ci);
    x.set_im(g + 1, Inv ? bi + dr : bi - dr);
    x.set_im(g + 3, Inv ? bi - dr : bi + dr);
  }
  int order = 0;
  while ((idx(1) << order) < N) ++order;
  idx L = 16;
  if (order & 1) {
    // Radix-2 stage of length 8: W_8^1 and W_8^3 from entry N/8, W_8^0 = 1 and W_8^2 = -i exact.
    const float* e = tab + 6 * (N / 8);
    const ext w1r = e[0], w1i = Inv ? -ext(e[1]) : ext(e[1]);
    const ext w3r = e[4], w3i = Inv ? -ext(e[5]) : ext(e[5]);
    for (idx g = 0; g < N; g += 8) {
      {
        const ext ur = x.re(g), ui = x.im(g), tr = x.re(g + 4), ti = x.im(g + 4);
        x.set(g + 4, ur - tr, ui - ti);
        x.set(g, ur + tr, ui + ti);
      }
      {
        const ext vr = x.re(g + 5), vi = x.im(g + 5);
        const ext tr = w1r * vr - w1i * vi, ti = w1r * vi + w1i * vr;
        const ext ur = x.re(g + 1), ui = x.im(g + 1);
        x.set(g + 5, ur - tr, ui - ti);
        x.set(g + 1, ur + tr, ui + ti);
      }
      {
        const ext vr = x.re(g + 6), vi = x.im(g + 6);
        const ext tr = Inv ? -vi : vi, ti = Inv ? vr : -vr;  // (-i or +i) * v
        const ext ur = x.re(g + 2), ui = x.im(g + 2);
        x.set(g + 6, ur - tr, ui - ti);
        x.set(g + 2, ur + tr, ui + ti);
      }
      {
        const ext vr = x.re(g + 7), vi = x.im(g + 7);
        const ext tr = w3r * vr - w3i * vi, ti = w3r * vi + w3i * vr;
        const ext ur = x.re(g + 3), ui = x.im(g + 3);
        x.set(g + 7, ur - tr, ui - ti);
        x.set(g + 3, ur + tr, ui + ti);
      }
    }
    L = 32;
  }
  for (; L <= N; L *= 4) {
    const idx q = L / 4, stride = 6 * (N / L);
    for (idx blk = 0; blk < N; blk += L) {
      const D y = x.at(blk);
      for (idx j = 0; j < q; ++j) {
        // Ordered so that at most seven values are live: u2, u3 first, combined at once, then u1
        // and the real parts of all four results, then the imaginary parts.
        ext u2r, u2i, u3r, u3i, u1r, u1i;
        if (j == 0) {  // j = 0 multiplies by 1
          u2r = y.re(2 * q), u2i = y.im(2 * q), u3r = y.re(3 * q), u3i = y.im(3 * q);
        } else {
          const float* e = tab + j * stride;
          cmul<Inv>(e[0], e[1], y.re(j + 2 * q), y.im(j + 2 * q), u2r, u2i);
          cmul<Inv>(e[4], e[5], y.re(j + 3 * q), y.im(j + 3 * q), u3r, u3i);
        }
        const ext s23r = u2r + u3r, d23r = u2r - u3r, s23i = u2i + u3i, d23i = u2i - u3i;
        if (j == 0) {
          u1r = y.re(q), u1i = y.im(q);
        } else {
          const float* e = tab + j * stride;
          cmul<Inv>(e[2], e[3], y.re(j + q), y.im(j + q), u1r, u1i);
        }
        {
          const ext u0r = y.re(j);
          const ext s01r = u0r + u1r, d01r = u0r - u1r;
          y.set_re(j, s01r + s23r);
          y.set_re(j + 2 * q, s01r - s23r);
          y.set_re(j + q, Inv ? d01r - d23i : d01r + d23i);  // Re(d01 -+ i*d23)
          y.set_re(j + 3 * q, Inv ? d01r + d23i : d01r - d23i);
        }
        const ext u0i = y.im(j);
        const ext s01i = u0i + u1i, d01i = u0i - u1i;
        y.set_im(j, s01i + s23i);
        y.set_im(j + 2 * q, s01i - s23i);
        y.set_im(j + q, Inv ? d01i + d23r : d01i - d23r);
        y.set_im(j + 3 * q, Inv ? d01i - d23r : d01i + d23r);
      }
    }
  }
}

// Multiplies n floats by f: exact product in extended, one rounding.
inline void scale_floats(float* p, idx n, float f) { kvrs_rbMpy1_32f(f, p, n); }

// pass4: the radix-4 passes of a view (the x87 views here, the double-lane views below).
template <bool Inv> inline void pass4(Inter x, idx N, const float* tab) { radix4<Inv>(x, N, tab); }
template <bool Inv> inline void pass4(Split x, idx N, const float* tab) { radix4<Inv>(x, N, tab); }

#if KVR_SSE2
// ---- the same passes on SSE2 doubles (x86_64) ------------------------------------------------
// Every operation of the x87 passes above, in the same order and on the same operands, with
// doubles in place of extended values, and the same stores to float (cvtpd2ps under the caller's
// rounding, mapped into MXCSR by the caller of these kernels). Products of two floats are exact
// in both formats; a sum is rounded to 53 bits here and to the caller's x87 precision there, so
// at 53 bits every value is the same, and at 64 bits a stored float differs only where an
// intermediate lies within about 2^-53 of a rounding boundary of the float grid (by one unit).
// The data must be finite and small enough that no stored value overflows (the caller checks):
// then no NaN arises, whose choice between two operands differs between the units.
//
// Lanes: two consecutive elements k, k+1 of a view, as (re_k, re_k+1) and (im_k, im_k+1), so a
// complex product is four multiplications and two additions of whole registers. The length-4
// pass and the length-8 stage hold one complex (re, im) per register.
struct P {
  __m128d r, i;
};

// Two floats at p (any alignment) as two doubles, and back with the one rounding to float.
inline __m128d ld2f(const float* p) {
  return _mm_cvtps_pd(_mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p))));
}
inline void st2f(float* p, __m128d v) { _mm_storel_pi(reinterpret_cast<__m64*>(p), _mm_cvtpd_ps(v)); }
// Pairs (re_k, im_k, re_k+1, im_k+1) of interleaved floats as split lanes, and back.
inline P ld_inter(const float* p) {
  const __m128 f = _mm_loadu_ps(p);
  const __m128d a = _mm_cvtps_pd(f), b = _mm_cvtps_pd(_mm_movehl_ps(f, f));
  return {_mm_unpacklo_pd(a, b), _mm_unpackhi_pd(a, b)};
}
inline __m128 to_inter(P v) { return _mm_unpacklo_ps(_mm_cvtpd_ps(v.r), _mm_cvtpd_ps(v.i)); }

struct WInter {
  static constexpr bool kPairs = false;  // radix-4 stages one complex per register
  float* p;
  P ld(idx k) const { return ld_inter(p + 2 * k); }
  void st(idx k, P v) const { _mm_storeu_ps(p + 2 * k, to_inter(v)); }
  __m128d ld1(idx k) const { return ld2f(p + 2 * k); }
  void st1(idx k, __m128d v) const { st2f(p + 2 * k, v); }
  WInter at(idx k) const { return {p + 2 * k}; }
};
struct WSplit {
  static constexpr bool kPairs = true;  // radix-4 stages on pairs of elements
  float* r;
  float* i;
  P ld(idx k) const { return {ld2f(r + k), ld2f(i + k)}; }
  void st(idx k, P v) const { st2f(r + k, v.r), st2f(i + k, v.i); }
  __m128d ld1(idx k) const { return _mm_cvtps_pd(_mm_unpacklo_ps(_mm_load_ss(r + k), _mm_load_ss(i + k))); }
  void st1(idx k, __m128d v) const {
    const __m128 f = _mm_cvtpd_ps(v);
    _mm_store_ss(r + k, f);
    _mm_store_ss(i + k, _mm_shuffle_ps(f, f, 1));
  }
  WSplit at(idx k) const { return {r + k, i + k}; }
};

inline P add(P a, P b) { return {_mm_add_pd(a.r, b.r), _mm_add_pd(a.i, b.i)}; }
inline P sub(P a, P b) { return {_mm_sub_pd(a.r, b.r), _mm_sub_pd(a.i, b.i)}; }
// w * v, or conj(w) * v for the inverse, as cmul above: (wr vr - wi vi, wr vi + wi vr).
template <bool Inv> inline P cmul(P w, P v) {
  const __m128d rr = _mm_mul_pd(w.r, v.r), ii = _mm_mul_pd(w.i, v.i);
  const __m128d ri = _mm_mul_pd(w.r, v.i), ir = _mm_mul_pd(w.i, v.r);
  if (!Inv) return {_mm_sub_pd(rr, ii), _mm_add_pd(ri, ir)};
  return {_mm_add_pd(rr, ii), _mm_sub_pd(ri, ir)};
}
// sel: lane 0 from a, lane 1 from b (the x87 passes skip the product by 1 at j = 0, which keeps
// the sign of a zero that a product by the table's (1, -0) could change).
inline __m128d sel0(__m128d a, __m128d b) { return _mm_move_sd(b, a); }
inline P sel0(P a, P b) { return {sel0(a.r, b.r), sel0(a.i, b.i)}; }
// Sign flips of one lane, and the swap of the two (exact, as the negations of the x87 code).
inline __m128d neg_hi(__m128d v) { return _mm_xor_pd(v, _mm_set_pd(-0.0, 0.0)); }
inline __m128d neg_lo(__m128d v) { return _mm_xor_pd(v, _mm_set_pd(0.0, -0.0)); }
inline __m128d swap(__m128d v) { return _mm_shuffle_pd(v, v, 1); }
// Complex product with one complex (re, im) per register: (wr vr + (-wi) vi, wr vi + wi vr).
inline __m128d cmul1(__m128d wrr, __m128d nwi_wi, __m128d v) {
  return _mm_add_pd(_mm_mul_pd(wrr, v), _mm_mul_pd(nwi_wi, swap(v)));
}

// Twiddles of entries j and j + 1 of a radix-4 table (entry stride `stride` floats): lanes as P.
struct Tw3 {
  P w1, w2, w3;  // W^j (for j + 2q), W^2j (for j + q), W^3j (for j + 3q)
};
inline Tw3 tw3(const float* e0, const float* e1) {
  const __m128 f0 = _mm_loadu_ps(e0), f1 = _mm_loadu_ps(e1);
  const __m128d a = _mm_cvtps_pd(f0), b = _mm_cvtps_pd(f1);
  const __m128d c = _mm_cvtps_pd(_mm_movehl_ps(f0, f0)), d = _mm_cvtps_pd(_mm_movehl_ps(f1, f1));
  const __m128d e = ld2f(e0 + 4), f = ld2f(e1 + 4);
  return {{_mm_unpacklo_pd(a, b), _mm_unpackhi_pd(a, b)},
          {_mm_unpacklo_pd(c, d), _mm_unpackhi_pd(c, d)},
          {_mm_unpacklo_pd(e, f), _mm_unpackhi_pd(e, f)}};
}

// One radix-4 stage of length L with one complex (re, im) per register: the interleaved form
// loads a complex with one conversion and needs no shuffle to split it. The twiddles of j, as
// (wr, wr) and (-wi, wi) (conjugated for the inverse), serve every block; j = 0 multiplies by
// nothing, as in radix4.
template <bool Inv, class D> void radix4_stage_c1(D x, idx N, idx L, const float* tab, idx stride) {
  const idx q = L / 4;
  auto fly = [&](idx j, auto twiddled, const __m128d* w) {
    for (idx blk = 0; blk < N; blk += L) {
      const D y = x.at(blk);
      __m128d u2 = y.ld1(j + 2 * q), u3 = y.ld1(j + 3 * q), u1 = y.ld1(j + q);
      if constexpr (decltype(twiddled)::value) {
        u2 = cmul1(w[0], w[1], u2), u3 = cmul1(w[4], w[5], u3), u1 = cmul1(w[2], w[3], u1);
      }
      const __m128d s23 = _mm_add_pd(u2, u3), d23 = _mm_sub_pd(u2, u3);
      const __m128d u0 = y.ld1(j);
      const __m128d s01 = _mm_add_pd(u0, u1), d01 = _mm_sub_pd(u0, u1);
      const __m128d e = neg_hi(swap(d23));  // (d23i, -d23r): d01 + e = d01 - i*d23
      y.st1(j, _mm_add_pd(s01, s23));
      y.st1(j + 2 * q, _mm_sub_pd(s01, s23));
      y.st1(j + q, Inv ? _mm_sub_pd(d01, e) : _mm_add_pd(d01, e));
      y.st1(j + 3 * q, Inv ? _mm_add_pd(d01, e) : _mm_sub_pd(d01, e));
    }
  };
  fly(0, std::false_type{}, nullptr);
  for (idx j = 1; j < q; ++j) {
    const float* e = tab + j * stride;
    __m128d w[6];
    for (int t = 0; t < 3; ++t) {
      const __m128d v = ld2f(e + 2 * t), hi = _mm_unpackhi_pd(v, v);
      w[2 * t] = _mm_unpacklo_pd(v, v);
      w[2 * t + 1] = Inv ? neg_hi(hi) : neg_lo(hi);  // (wi, -wi) or (-wi, wi)
    }
    fly(j, std::true_type{}, w);
  }
}

// The radix-4 passes of radix4 above on a double-lane view. Each butterfly is independent of the
// others of its pass, so the twiddles of a pair j, j + 1 are converted once and applied to every
// block before the next pair: the order of the butterflies changes no result.
// Twiddles: the record's float tables, converted (exactly) as a stage reads them. A stage uses
// each entry for all of its blocks, so a pass converts q entries for N/4 butterflies, a few per
// cent of its work. There is no table of doubles: the record, its tables and its buffer size stay
// as they are (order-10 records have no buffer at all), and a cache beside the record would be
// state shared by threads and by records whose tables were built under different caller words.
// radix4_first_wide: the first pass, on groups of four consecutive elements.
template <bool Inv, class D> void radix4_first_wide(D x, idx N) {
  for (idx g = 0; g < N; g += 4) {
    const __m128d x0 = x.ld1(g), x1 = x.ld1(g + 1), x2 = x.ld1(g + 2), x3 = x.ld1(g + 3);
    const __m128d a = _mm_add_pd(x0, x1), b = _mm_sub_pd(x0, x1);
    const __m128d c = _mm_add_pd(x2, x3), d = _mm_sub_pd(x2, x3);
    const __m128d e = neg_hi(swap(d));  // (di, -dr): b + e = b - i*d
    x.st1(g, _mm_add_pd(a, c));
    x.st1(g + 2, _mm_sub_pd(a, c));
    x.st1(g + 1, Inv ? _mm_sub_pd(b, e) : _mm_add_pd(b, e));
    x.st1(g + 3, Inv ? _mm_add_pd(b, e) : _mm_sub_pd(b, e));
  }
}
// radix8_stage_wide: for odd orders, the radix-8 stage after the first pass; returns the length
// of the first radix-4 stage that follows.
template <bool Inv, class D> idx radix8_stage_wide(D x, idx N, const float* tab) {
  int order = 0;
  while ((idx(1) << order) < N) ++order;
  idx L = 16;
  if (order & 1) {
    const float* e = tab + 6 * (N / 8);
    const __m128d w1 = ld2f(e), w3 = ld2f(e + 4);
    // (wr, wr) and (-wi, wi) of W_8^1 and W_8^3, conjugated for the inverse.
    const __m128d w1rr = _mm_unpacklo_pd(w1, w1), w3rr = _mm_unpacklo_pd(w3, w3);
    const __m128d w1ii = Inv ? neg_hi(_mm_unpackhi_pd(w1, w1)) : neg_lo(_mm_unpackhi_pd(w1, w1));
    const __m128d w3ii = Inv ? neg_hi(_mm_unpackhi_pd(w3, w3)) : neg_lo(_mm_unpackhi_pd(w3, w3));
    for (idx g = 0; g < N; g += 8) {
      const __m128d v0 = x.ld1(g + 4), v1 = x.ld1(g + 5), v2 = x.ld1(g + 6), v3 = x.ld1(g + 7);
      const __m128d t1 = cmul1(w1rr, w1ii, v1), t3 = cmul1(w3rr, w3ii, v3);
      const __m128d t2 = Inv ? neg_lo(swap(v2)) : neg_hi(swap(v2));  // (-i or +i) * v
      const __m128d u0 = x.ld1(g), u1 = x.ld1(g + 1), u2 = x.ld1(g + 2), u3 = x.ld1(g + 3);
      x.st1(g + 4, _mm_sub_pd(u0, v0)), x.st1(g, _mm_add_pd(u0, v0));
      x.st1(g + 5, _mm_sub_pd(u1, t1)), x.st1(g + 1, _mm_add_pd(u1, t1));
      x.st1(g + 6, _mm_sub_pd(u2, t2)), x.st1(g + 2, _mm_add_pd(u2, t2));
      x.st1(g + 7, _mm_sub_pd(u3, t3)), x.st1(g + 3, _mm_add_pd(u3, t3));
    }
    L = 32;
  }
  return L;
}
// radix4_head_wide: the first pass and, for odd orders, the radix-8 stage; returns the length
// of the first radix-4 stage that follows.
template <bool Inv, class D> idx radix4_head_wide(D x, idx N, const float* tab) {
  radix4_first_wide<Inv>(x, N);
  return radix8_stage_wide<Inv>(x, N, tab);
}
// radix4_stages_wide: the radix-4 stages of lengths L, 4 L, ... N.
template <bool Inv, class D> void radix4_stages_wide(D x, idx N, idx L, const float* tab) {
  for (; L <= N; L *= 4) {
    const idx q = L / 4, stride = 6 * (N / L);
    if constexpr (!D::kPairs) {
      radix4_stage_c1<Inv>(x, N, L, tab, stride);
      continue;
    }
    auto fly = [&](const Tw3& w, idx j, auto first) {
      for (idx blk = 0; blk < N; blk += L) {
        const D y = x.at(blk);
        P u2 = cmul<Inv>(w.w1, y.ld(j + 2 * q)), u3 = cmul<Inv>(w.w3, y.ld(j + 3 * q));
        P u1 = cmul<Inv>(w.w2, y.ld(j + q));
        if constexpr (decltype(first)::value) {
          u2 = sel0(y.ld(j + 2 * q), u2), u3 = sel0(y.ld(j + 3 * q), u3), u1 = sel0(y.ld(j + q), u1);
        }
        const P s23 = add(u2, u3), d23 = sub(u2, u3);
        const P u0 = y.ld(j);
        const P s01 = add(u0, u1), d01 = sub(u0, u1);
        y.st(j, add(s01, s23));
        y.st(j + 2 * q, sub(s01, s23));
        const P plus = {_mm_add_pd(d01.r, d23.i), _mm_sub_pd(d01.i, d23.r)};   // d01 - i*d23
        const P minus = {_mm_sub_pd(d01.r, d23.i), _mm_add_pd(d01.i, d23.r)};  // d01 + i*d23
        y.st(j + q, Inv ? minus : plus);
        y.st(j + 3 * q, Inv ? plus : minus);
      }
    };
    fly(tw3(tab, tab + stride), 0, std::true_type{});
    for (idx j = 2; j < q; j += 2) fly(tw3(tab + j * stride, tab + (j + 1) * stride), j, std::false_type{});
  }
}
template <bool Inv, class D> void radix4_wide(D x, idx N, const float* tab) {
  if (N < 4) return;
  // The interleaved form runs its passes two complexes a register where the processor has AVX2
  // (fft_lanes.cpp: the same operations on the same operands); the baseline slot comes back here.
  if constexpr (!D::kPairs) {
    radix4_inter_lanes(x.p, N, tab, Inv);
    return;
  }
  radix4_stages_wide<Inv>(x, N, radix4_head_wide<Inv>(x, N, tab), tab);
}

template <bool Inv> inline void pass4(WInter x, idx N, const float* tab) { radix4_wide<Inv>(x, N, tab); }
template <bool Inv> inline void pass4(WSplit x, idx N, const float* tab) { radix4_wide<Inv>(x, N, tab); }

// f * p[k] for n floats: the product of two floats is exact before its one rounding on both
// units, so mulps gives the x87 bits (subnormal results too, with FTZ and DAZ clear).
inline void scale_floats_wide(float* p, idx n, float f) {
  const __m128 v = _mm_set1_ps(f);
  const idx n4 = n & ~idx(3);
  for (idx k = 0; k < n4; k += 4) _mm_storeu_ps(p + k, _mm_mul_ps(v, _mm_loadu_ps(p + k)));
  for (int j = 0; j < int(n & 3); ++j) _mm_store_ss(p + n4 + j, _mm_mul_ss(v, _mm_load_ss(p + n4 + j)));
}
#endif  // KVR_SSE2

}  // namespace kvr::fft

#endif  // KVRS_TRANSFORMS_FFT_BUTTERFLIES_H
