// kvrs/transforms/kernels.h: the butterfly templates shared by the small and the large FFT paths.
//
// A data view (Inter for Kvr32fc, Split for two float arrays) gives element k as extended values
// and stores a result as floats: the one rounding per pass. The radix-4 passes take the view by
// value, so the same code serves the interleaved and the split forms.
#ifndef KVRS_FFT_KERNELS_H
#define KVRS_FFT_KERNELS_H

#include <cstring>

#include "kvrs/transforms/fft.h"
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

}  // namespace kvr::fft

#endif  // KVRS_FFT_KERNELS_H
