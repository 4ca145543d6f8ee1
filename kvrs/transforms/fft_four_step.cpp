// kvrs/transforms/fft_four_step.cpp: complex FFTs of 2^11 to 2^30 points on bit-reversed data: radix-4 blocks
// of at most 1024 points, combined by radix-2 stages (2048 and 4096 points) or by the four-step
// scheme (columns four at a time through the work buffer), recursively for orders 23 and above.
#include "kvrs/transforms/fft_record.h"
#include "kvrs/transforms/fft_butterflies.h"
#include "common/x87.h"

namespace kvr {

using fft::Inter;
using fft::Split;

namespace {

// Float views of a data view, for the scaling of one block.
inline void scale_block(Inter d, idx n, float sc) { kvrs_rbMpy1_32f(sc, d.p, 2 * n); }
inline void scale_block(Split d, idx n, float sc) {
  kvrs_rbMpy1_32f(sc, d.r, n);
  kvrs_rbMpy1_32f(sc, d.i, n);
}

// Radix-2 stages from blocks of L0 to N points. w = W_N^(j N / 2L) comes from the quarter list:
// entry j N/2L for j < L/2, and -i times entry (j - L/2) N/2L beyond (conjugates for the inverse).
// Columns are walked in groups (group/2 of the first half with their partners L/2 further on)
// across all block pairs; the order changes no result.
template <bool Inv, class D> void radix2_stages(D x, idx N, idx L0, const float* q, idx group) {
  const idx g2 = group / 2 > 0 ? group / 2 : 1;
  for (idx L = L0; L <= N / 2; L *= 2) {
    const idx tw = N / (2 * L), half = L / 2;
    for (idx g = 0; g < half; g += g2) {
      const idx ge = g + g2 < half ? g + g2 : half;
      for (idx p = 0; p < N; p += 2 * L) {
        const D top = x.at(p), bot = x.at(p + L);
        for (idx j = g; j < ge; ++j) {
          const ext ar = q[2 * j * tw], ai = q[2 * j * tw + 1];
          for (int hh = 0; hh < 2; ++hh) {
            const idx k = j + hh * half;
            ext wr, wi;
            if (hh == 0)
              wr = ar, wi = Inv ? -ai : ai;
            else
              wr = ai, wi = Inv ? ar : -ar;  // -i*(ar + i ai), or +i*(ar - i ai)
            const ext vr = bot.re(k), vi = bot.im(k);
            const ext tr = wr * vr - wi * vi, ti = wr * vi + wi * vr;
            const ext ur = top.re(k), ui = top.im(k);
            bot.set(k, ur - tr, ui - ti);
            top.set(k, ur + tr, ui + ti);
          }
        }
      }
    }
  }
}

template <bool Inv> void stages2(Inter x, idx N, idx L0, const float* q, idx group) {
  radix2_stages<Inv>(x, N, L0, q, group);
}
template <bool Inv> void stages2(Split x, idx N, idx L0, const float* q, idx group) {
  radix2_stages<Inv>(x, N, L0, q, group);
}

// Buffer rows are interleaved in both forms; the split form gathers and scatters the two arrays.
inline void load(Inter x, idx k, ext& r, ext& i) { r = x.re(k), i = x.im(k); }
inline void load(Split x, idx k, ext& r, ext& i) { r = x.re(k), i = x.im(k); }

// The second step of a four-step level for columns c..c+3: the column times the matrix m (stored
// in the order read here) into four buffer rows of S points, their S-point passes, and the rows
// back into the columns. The matrix rows are already bit-reversed, so no reversal is needed.
template <bool Inv, class D>
void columns(D x, idx c, idx R, idx S, const float* m, const float* colTab, float* rows) {
  for (idx b = 0; b < S; ++b) {
    for (idx t = 0; t < 4; ++t, m += 2) {
      ext yr, yi;
      load(x, b * R + c + t, yr, yi);
      const ext mr = m[0], mi = Inv ? -ext(m[1]) : ext(m[1]);
      float* o = rows + 2 * (t * S + b);
      x87::stp(&o[0], yr * mr - yi * mi);
      x87::stp(&o[1], yr * mi + yi * mr);
    }
  }
  for (idx t = 0; t < 4; ++t) fft::radix4<Inv>(Inter{rows + 2 * t * S}, S, colTab);
  for (idx k = 0; k < S; ++k)
    for (idx t = 0; t < 4; ++t) {
      const float* o = rows + 2 * (t * S + k);
      x.set(c + t + k * R, o[0], o[1]);
    }
}

#if KVR_SSE2
// ---- the same stages and steps on SSE2 doubles (see fft_butterflies.h) -------------------------
using fft::P;
using fft::WInter;
using fft::WSplit;

inline void scale_block(WInter d, idx n, float sc) { fft::scale_floats_wide(d.p, 2 * n, sc); }
inline void scale_block(WSplit d, idx n, float sc) {
  fft::scale_floats_wide(d.r, n, sc);
  fft::scale_floats_wide(d.i, n, sc);
}

// radix2_stages on double lanes: the butterflies of columns j and j + 1 side by side.
template <bool Inv, class D> void radix2_stages_wide(D x, idx N, idx L0, const float* q) {
  for (idx L = L0; L <= N / 2; L *= 2) {
    const idx tw = N / (2 * L), half = L / 2;
    for (idx p = 0; p < N; p += 2 * L) {
      const D top = x.at(p), bot = x.at(p + L);
      for (idx j = 0; j < half; j += 2) {
        const __m128d e0 = fft::ld2f(q + 2 * j * tw), e1 = fft::ld2f(q + 2 * (j + 1) * tw);
        const __m128d ar = _mm_unpacklo_pd(e0, e1), ai = _mm_unpackhi_pd(e0, e1);
        const __m128d nai = fft::neg_lo(fft::neg_hi(ai)), nar = fft::neg_lo(fft::neg_hi(ar));
        for (int hh = 0; hh < 2; ++hh) {
          const idx k = j + hh * half;
          // hh = 0: (ar, ai), conjugated for the inverse; hh = 1: -i times it, or +i times the conjugate.
          const P w = hh == 0 ? P{ar, Inv ? nai : ai} : P{ai, Inv ? ar : nar};
          const P t = fft::cmul<false>(w, bot.ld(k));
          const P u = top.ld(k);
          bot.st(k, fft::sub(u, t));
          top.st(k, fft::add(u, t));
        }
      }
    }
  }
}

// Four floats pairs (re, im) of columns c..c+3 into a row of the data, a = elements 0, 1, b = 2, 3.
inline void store4(WInter x, idx k, __m128 a, __m128 b) {
  _mm_storeu_ps(x.p + 2 * k, a);
  _mm_storeu_ps(x.p + 2 * k + 4, b);
}
inline void store4(WSplit x, idx k, __m128 a, __m128 b) {
  _mm_storeu_ps(x.r + k, _mm_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0)));
  _mm_storeu_ps(x.i + k, _mm_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1)));
}

// columns on double lanes: elements c..c+3 of a row are two pairs, and so are their matrix entries.
template <bool Inv, class D>
void columns_wide(D x, idx c, idx R, idx S, const float* m, const float* colTab, float* rows) {
  for (idx b = 0; b < S; ++b, m += 8) {
    for (idx t = 0; t < 4; t += 2) {
      P w = fft::ld_inter(m + 2 * t);
      if (Inv) w.i = fft::neg_lo(fft::neg_hi(w.i));
      const __m128 o = fft::to_inter(fft::cmul<false>(x.ld(b * R + c + t), w));
      _mm_storel_pi(reinterpret_cast<__m64*>(rows + 2 * (t * S + b)), o);
      _mm_storeh_pi(reinterpret_cast<__m64*>(rows + 2 * ((t + 1) * S + b)), o);
    }
  }
  for (idx t = 0; t < 4; ++t) fft::radix4_wide<Inv>(WInter{rows + 2 * t * S}, S, colTab);
  // Finite floats move back as they are (the x87 form's load and store is exact for them).
  for (idx k = 0; k < S; ++k) {
    const float* o = rows + 2 * k;
    __m128 a = _mm_setzero_ps(), b = _mm_setzero_ps();
    a = _mm_loadl_pi(a, reinterpret_cast<const __m64*>(o)), a = _mm_loadh_pi(a, reinterpret_cast<const __m64*>(o + 2 * S));
    b = _mm_loadl_pi(b, reinterpret_cast<const __m64*>(o + 4 * S)), b = _mm_loadh_pi(b, reinterpret_cast<const __m64*>(o + 6 * S));
    store4(x, c + k * R, a, b);
  }
}

template <bool Inv> void columns(WInter x, idx c, idx R, idx S, const float* m, const float* t, float* rows) {
  columns_wide<Inv>(x, c, R, S, m, t, rows);
}
template <bool Inv> void columns(WSplit x, idx c, idx R, idx S, const float* m, const float* t, float* rows) {
  columns_wide<Inv>(x, c, R, S, m, t, rows);
}
template <bool Inv> void stages2(WInter x, idx N, idx L0, const float* q, idx) { radix2_stages_wide<Inv>(x, N, L0, q); }
template <bool Inv> void stages2(WSplit x, idx N, idx L0, const float* q, idx) { radix2_stages_wide<Inv>(x, N, L0, q); }
#endif  // KVR_SSE2

// The radix-2 path of 2048 or 4096 points: 1024-point blocks from the last to the first, each
// scaled right after its passes, then the combining stages.
template <bool Inv, class D> void blk(const FftRecord* rec, D x, idx N) {
  const float* t4 = table(rec, kTabRadix4);
  const bool scaled = Inv ? rec->invScaled : rec->fwdScaled;
  for (idx b = N - 1024; b >= 0; b -= 1024) {
    fft::pass4<Inv>(x.at(b), 1024, t4);
    if (scaled) scale_block(x.at(b), 1024, rec->scale);
  }
  stages2<Inv>(x, N, 1024, table(rec, kTabQuarter), 256);
}

// One level of the four-step scheme on a bit-reversed vector of 2^order points.
template <bool Inv, class D> void four_step(const FftRecord* rec, D x, int order, int level, Kvr8u* buffer) {
  const int s = kvrs_tabFftSplit[order], r = order - s;
  const idx S = idx(1) << s, R = idx(1) << r;
  const bool scaled = Inv ? rec->invScaled : rec->fwdScaled;
  // First step: block b holds the decimated subsequence x[m S + rev_s(b)] in bit-reversed order.
  for (idx b = 0; b < S; ++b) {
    const D y = x.at(b * R);
    if (r <= 10) {
      fft::pass4<Inv>(y, R, table(rec, kTabRadix4));
      if (scaled) scale_block(y, R, rec->scale);
    } else if (kvrs_tabFftSplit[r] == 0) {
      blk<Inv>(rec, y, R);
    } else {
      four_step<Inv>(rec, y, r, level + 1, buffer);
    }
  }
  // Second step: four columns at a time through the buffer rows.
  float* rows = reinterpret_cast<float*>(buffer);
  const float* m = table(rec, kTabMatrix + level);
  const float* colTab = table(rec, kTabColR4 + level);
  for (idx c = 0; c < R; c += 4, m += 8 * S) columns<Inv>(x, c, R, S, m, colTab, rows);
}

}  // namespace

void kvrs_cRadix2Stages_32fc(Kvr32fc* data, int N, int L0, const float* table, int direction, int group) {
  if (direction == 1)
    radix2_stages<false>(Inter{&data->re}, N, L0, table, group);
  else
    radix2_stages<true>(Inter{&data->re}, N, L0, table, group);
}
void kvrs_crRadix2Stages_32f(float* re, float* im, int N, int L0, const float* table, int direction,
                             int group) {
  if (direction == 1)
    radix2_stages<false>(Split{re, im}, N, L0, table, group);
  else
    radix2_stages<true>(Split{re, im}, N, L0, table, group);
}

void kvrs_cFftFwd_Blk_32fc(const FftRecord* rec, Kvr32fc* data, int N) { blk<false>(rec, Inter{&data->re}, N); }
void kvrs_cFftInv_Blk_32fc(const FftRecord* rec, Kvr32fc* data, int N) { blk<true>(rec, Inter{&data->re}, N); }
void kvrs_crFftFwd_Blk_32f(const FftRecord* rec, float* re, float* im, int N) { blk<false>(rec, Split{re, im}, N); }
void kvrs_crFftInv_Blk_32f(const FftRecord* rec, float* re, float* im, int N) { blk<true>(rec, Split{re, im}, N); }

void kvrs_cFftFwd_FourStep_32fc(const FftRecord* rec, Kvr32fc* data, int order, int level, Kvr8u* buffer) {
  four_step<false>(rec, Inter{&data->re}, order, level, buffer);
}
void kvrs_cFftInv_FourStep_32fc(const FftRecord* rec, Kvr32fc* data, int order, int level, Kvr8u* buffer) {
  four_step<true>(rec, Inter{&data->re}, order, level, buffer);
}
void kvrs_crFftFwd_FourStep_32f(const FftRecord* rec, float* re, float* im, int order, int level,
                                Kvr8u* buffer) {
  four_step<false>(rec, Split{re, im}, order, level, buffer);
}
void kvrs_crFftInv_FourStep_32f(const FftRecord* rec, float* re, float* im, int order, int level,
                                Kvr8u* buffer) {
  four_step<true>(rec, Split{re, im}, order, level, buffer);
}

void kvrs_cFftFwd_Large_32fc(const FftRecord* rec, Kvr32fc* data, int order, Kvr8u* buffer) {
  if (kvrs_tabFftSplit[order] != 0)
    kvrs_cFftFwd_FourStep_32fc(rec, data, order, 0, buffer);
  else
    kvrs_cFftFwd_Blk_32fc(rec, data, 1 << order);
}
void kvrs_cFftInv_Large_32fc(const FftRecord* rec, Kvr32fc* data, int order, Kvr8u* buffer) {
  if (kvrs_tabFftSplit[order] != 0)
    kvrs_cFftInv_FourStep_32fc(rec, data, order, 0, buffer);
  else
    kvrs_cFftInv_Blk_32fc(rec, data, 1 << order);
}
void kvrs_crFftFwd_Large_32f(const FftRecord* rec, float* re, float* im, int order, Kvr8u* buffer) {
  if (kvrs_tabFftSplit[order] != 0)
    kvrs_crFftFwd_FourStep_32f(rec, re, im, order, 0, buffer);
  else
    kvrs_crFftFwd_Blk_32f(rec, re, im, 1 << order);
}
void kvrs_crFftInv_Large_32f(const FftRecord* rec, float* re, float* im, int order, Kvr8u* buffer) {
  if (kvrs_tabFftSplit[order] != 0)
    kvrs_crFftInv_FourStep_32f(rec, re, im, order, 0, buffer);
  else
    kvrs_crFftInv_Blk_32f(rec, re, im, 1 << order);
}

#if KVR_SSE2
void kvrs_cFftLarge_32fc_Wide(const FftRecord* rec, Kvr32fc* data, int order, Kvr8u* buffer, bool inv) {
  const WInter x{&data->re};
  if (kvrs_tabFftSplit[order] != 0)
    inv ? four_step<true>(rec, x, order, 0, buffer) : four_step<false>(rec, x, order, 0, buffer);
  else
    inv ? blk<true>(rec, x, idx(1) << order) : blk<false>(rec, x, idx(1) << order);
}
void kvrs_crFftLarge_32f_Wide(const FftRecord* rec, float* re, float* im, int order, Kvr8u* buffer, bool inv) {
  const WSplit x{re, im};
  if (kvrs_tabFftSplit[order] != 0)
    inv ? four_step<true>(rec, x, order, 0, buffer) : four_step<false>(rec, x, order, 0, buffer);
  else
    inv ? blk<true>(rec, x, idx(1) << order) : blk<false>(rec, x, idx(1) << order);
}
#endif  // KVR_SSE2

}  // namespace kvr
