// kvrs/transforms/large.cpp: complex FFTs of 2^11 to 2^30 points on bit-reversed data: radix-4 blocks
// of at most 1024 points, combined by radix-2 stages (2048 and 4096 points) or by the four-step
// scheme (columns four at a time through the work buffer), recursively for orders 23 and above.
#include "kvrs/transforms/fft.h"
#include "kvrs/transforms/kernels.h"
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

// The radix-2 path of 2048 or 4096 points: 1024-point blocks from the last to the first, each
// scaled right after its passes, then the combining stages.
template <bool Inv, class D> void blk(const FftRecord* rec, D x, idx N) {
  const float* t4 = table(rec, kTabRadix4);
  const bool scaled = Inv ? rec->invScaled : rec->fwdScaled;
  for (idx b = N - 1024; b >= 0; b -= 1024) {
    fft::radix4<Inv>(x.at(b), 1024, t4);
    if (scaled) scale_block(x.at(b), 1024, rec->scale);
  }
  radix2_stages<Inv>(x, N, 1024, table(rec, kTabQuarter), 256);
}

// Buffer rows are interleaved in both forms; the split form gathers and scatters the two arrays.
inline void load(Inter x, idx k, ext& r, ext& i) { r = x.re(k), i = x.im(k); }
inline void load(Split x, idx k, ext& r, ext& i) { r = x.re(k), i = x.im(k); }

// One level of the four-step scheme on a bit-reversed vector of 2^order points.
template <bool Inv, class D> void four_step(const FftRecord* rec, D x, int order, int level, Kvr8u* buffer) {
  const int s = kvrs_tabFftSplit[order], r = order - s;
  const idx S = idx(1) << s, R = idx(1) << r;
  const bool scaled = Inv ? rec->invScaled : rec->fwdScaled;
  // First step: block b holds the decimated subsequence x[m S + rev_s(b)] in bit-reversed order.
  for (idx b = 0; b < S; ++b) {
    const D y = x.at(b * R);
    if (r <= 10) {
      fft::radix4<Inv>(y, R, table(rec, kTabRadix4));
      if (scaled) scale_block(y, R, rec->scale);
    } else if (kvrs_tabFftSplit[r] == 0) {
      blk<Inv>(rec, y, R);
    } else {
      four_step<Inv>(rec, y, r, level + 1, buffer);
    }
  }
  // Second step: columns c..c+3 times the matrix (stored in the order read here), then S-point
  // passes on each buffer row. The matrix rows are already bit-reversed, so no reversal is needed.
  float* rows = reinterpret_cast<float*>(buffer);
  const float* m = table(rec, kTabMatrix + level);
  const float* colTab = table(rec, kTabColR4 + level);
  for (idx c = 0; c < R; c += 4) {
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

}  // namespace kvr
