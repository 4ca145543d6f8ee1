// kvrs/fft/kernels.h: the butterfly templates shared by the small and the large FFT paths.
//
// A data view (Inter for Kvr32fc, Split for two float arrays) gives element k as extended values
// and stores a result as floats: the one rounding per pass. The radix-4 passes take the view by
// value, so the same code serves the interleaved and the split forms.
#ifndef KVRS_FFT_KERNELS_H
#define KVRS_FFT_KERNELS_H

#include "kvrs/fft/fft.h"

namespace kvr::fft {

struct Inter {
  float* p;
  ext re(idx k) const { return p[2 * k]; }
  ext im(idx k) const { return p[2 * k + 1]; }
  void set(idx k, ext r, ext i) const { p[2 * k] = float(r), p[2 * k + 1] = float(i); }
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
  void set(idx k, ext a, ext b) const { r[k] = float(a), i[k] = float(b); }
  Split at(idx k) const { return {r + k, i + k}; }
};
struct CSplit {
  const float* r;
  const float* i;
  ext re(idx k) const { return r[k]; }
  ext im(idx k) const { return i[k]; }
};

// Radix-4 decimation-in-time passes over a bit-reversed block of N = 4..1024 points; `tab` is the
// radix-4 table of order log2 N. Inv conjugates every twiddle and swaps +i and -i.
template <bool Inv, class D> void radix4(D x, idx N, const float* tab) {
  if (N < 4) return;
  // Length 4, no multiplications.
  for (idx g = 0; g < N; g += 4) {
    const ext x0r = x.re(g), x0i = x.im(g), x1r = x.re(g + 1), x1i = x.im(g + 1);
    const ext x2r = x.re(g + 2), x2i = x.im(g + 2), x3r = x.re(g + 3), x3i = x.im(g + 3);
    const ext ar = x0r + x1r, ai = x0i + x1i, br = x0r - x1r, bi = x0i - x1i;
    const ext cr = x2r + x3r, ci = x2i + x3i, dr = x2r - x3r, di = x2i - x3i;
    x.set(g, ar + cr, ai + ci);
    x.set(g + 2, ar - cr, ai - ci);
    if (!Inv) {
      x.set(g + 1, br + di, bi - dr);  // b - i*d
      x.set(g + 3, br - di, bi + dr);  // b + i*d
    } else {
      x.set(g + 1, br - di, bi + dr);
      x.set(g + 3, br + di, bi - dr);
    }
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
        ext u0r = y.re(j), u0i = y.im(j);
        ext u1r = y.re(j + q), u1i = y.im(j + q);
        ext u2r = y.re(j + 2 * q), u2i = y.im(j + 2 * q);
        ext u3r = y.re(j + 3 * q), u3i = y.im(j + 3 * q);
        if (j != 0) {  // j = 0 multiplies by 1
          const float* e = tab + j * stride;
          const ext w1r = e[0], w1i = Inv ? -ext(e[1]) : ext(e[1]);
          const ext w2r = e[2], w2i = Inv ? -ext(e[3]) : ext(e[3]);
          const ext w3r = e[4], w3i = Inv ? -ext(e[5]) : ext(e[5]);
          ext tr = w2r * u1r - w2i * u1i, ti = w2r * u1i + w2i * u1r;
          u1r = tr, u1i = ti;
          tr = w1r * u2r - w1i * u2i, ti = w1r * u2i + w1i * u2r;
          u2r = tr, u2i = ti;
          tr = w3r * u3r - w3i * u3i, ti = w3r * u3i + w3i * u3r;
          u3r = tr, u3i = ti;
        }
        const ext sr = u0r + u1r, si = u0i + u1i, dr = u0r - u1r, di = u0i - u1i;
        const ext tr = u2r + u3r, ti = u2i + u3i, er = u2r - u3r, ei = u2i - u3i;
        y.set(j, sr + tr, si + ti);
        y.set(j + 2 * q, sr - tr, si - ti);
        if (!Inv) {
          y.set(j + q, dr + ei, di - er);      // d - i*e
          y.set(j + 3 * q, dr - ei, di + er);  // d + i*e
        } else {
          y.set(j + q, dr - ei, di + er);
          y.set(j + 3 * q, dr + ei, di - er);
        }
      }
    }
  }
}

// Multiplies n floats by f: exact product in extended, one rounding.
inline void scale_floats(float* p, idx n, float f) { kvrs_rbMpy1_32f(f, p, n); }

}  // namespace kvr::fft

#endif  // KVRS_FFT_KERNELS_H
