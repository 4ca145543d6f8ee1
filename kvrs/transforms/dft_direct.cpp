// kvrs/transforms/dft_direct.cpp: the DFT by direct summation (kvrs_cDft_Dir_*, kvrs_rDft*_Dir_32f)
// and the twiddle table it and the chirp share.
//
// Sample n is paired with N - n and output k with N - k, which halves the multiplications; the
// table index steps by k per pair (one addition and one conditional subtraction, no n*k). Each
// kernel reads its whole source into the work buffer and a few scalars before it writes, so the
// source may be the destination.
#include "kvrs/transforms/dft_record.h"
#include "kvrs/transforms/fft_record.h"
#include "common/malloc.h"
#include "common/x87.h"

namespace kvr {

Kvr32fc* kvrs_createTabTwdDft_32f(int L) {
  Kvr32fc* w = static_cast<Kvr32fc*>(aligned_alloc_bytes(uint64_t(L) * 8));
  if (!w) return nullptr;
  const ext step = x87::div(x87::from(6.283185307179586), x87::from(int32_t(L)));
  for (int j = 0; j <= L / 2; ++j) {
    const ext a = x87::mul(x87::from(int32_t(j)), step);
    x87::stp(&w[j].re, x87::cos(a));
    x87::stp(&w[j].im, -x87::sin(a));
  }
  // The second half mirrors the rounded first half, so w(L - j) is conj(w(j)) bit for bit.
  for (int j = L / 2 + 1; j < L; ++j) {
    mov_bits(&w[j].re, &w[L - j].re);
    mov_bits(&w[j].im, &w[L - j].im);
    neg_bits(&w[j].im);
  }
  return w;
}

namespace {

// Complex data views: interleaved Kvr32fc or two float arrays.
struct CIn {
  const float* p;
  ext re(int k) const { return p[2 * k]; }
  ext im(int k) const { return p[2 * k + 1]; }
};
struct COut {
  float* p;
  void set(int k, ext r, ext i) const { x87::stp(&p[2 * k], r), x87::stp(&p[2 * k + 1], i); }
};
struct SIn {
  const float* r;
  const float* i;
  ext re(int k) const { return r[k]; }
  ext im(int k) const { return i[k]; }
};
struct SOut {
  float* r;
  float* i;
  void set(int k, ext a, ext b) const { x87::stp(&r[k], a), x87::stp(&i[k], b); }
};

inline void next(int& j, int step, int L) {
  j += step;
  if (j >= L) j -= L;
}

template <class In, class Out>
void cdft(In x, Out y, int N, int direction, const Kvr32fc* w, float* buf) {
  const bool odd = N & 1;
  const int h = N / 2, P = odd ? (N - 1) / 2 : h - 1;
  const ext x0r = x.re(0), x0i = x.im(0);
  const ext xhr = odd ? ext(0) : x.re(h), xhi = odd ? ext(0) : x.im(h);
  ext X0r = odd ? x0r : x0r + xhr, X0i = odd ? x0i : x0i + xhi;
  ext Er = x0r, Ei = x0i;  // the alternating sum of an even length
  for (int p = 1; p <= P; ++p) {
    const ext sr = x.re(p) + x.re(N - p), si = x.im(p) + x.im(N - p);
    const ext dr = x.re(p) - x.re(N - p), di = x.im(p) - x.im(N - p);
    float* b = buf + 4 * (p - 1);
    x87::stp(&b[0], sr), x87::stp(&b[1], si), x87::stp(&b[2], dr), x87::stp(&b[3], di);
    X0r += sr, X0i += si;
    if (p & 1)
      Er -= sr, Ei -= si;
    else
      Er += sr, Ei += si;
  }
  y.set(0, X0r, X0i);
  if (!odd) {
    if (h & 1)
      y.set(h, Er - xhr, Ei - xhi);
    else
      y.set(h, Er + xhr, Ei + xhi);
  }
  for (int k = 1; k <= P; ++k) {
    ext Ar = x0r, Ai = x0i, Br = 0, Bi = 0;
    if (!odd) {
      if (k & 1)
        Ar = x0r - xhr, Ai = x0i - xhi;
      else
        Ar = x0r + xhr, Ai = x0i + xhi;
    }
    int j = k;
    for (int p = 1; p <= P; ++p) {
      const float* b = buf + 4 * (p - 1);
      const ext c = w[j].re, t = w[j].im;
      Ar += b[0] * c, Ai += b[1] * c, Br += b[2] * t, Bi += b[3] * t;
      next(j, k, N);
    }
    if (direction > 0) {
      y.set(k, Ar - Bi, Ai + Br);
      y.set(N - k, Ar + Bi, Ai - Br);
    } else {
      y.set(k, Ar + Bi, Ai - Br);
      y.set(N - k, Ar - Bi, Ai + Br);
    }
  }
}

}  // namespace

void kvrs_cDft_Dir_32fc(const Kvr32fc* src, Kvr32fc* dst, int N, int direction, const Kvr32fc* twd,
                        Kvr8u* buffer) {
  cdft(CIn{&src->re}, COut{&dst->re}, N, direction, twd, reinterpret_cast<float*>(buffer));
}

void kvrs_cDft_Dir_32f(const float* srcRe, const float* srcIm, float* dstRe, float* dstIm, int N,
                       int direction, const Kvr32fc* twd, Kvr8u* buffer) {
  cdft(SIn{srcRe, srcIm}, SOut{dstRe, dstIm}, N, direction, twd, reinterpret_cast<float*>(buffer));
}

void kvrs_rDftFwd_Dir_32f(const float* x, float* dst, int N, const Kvr32fc* w, Kvr8u* buffer) {
  float* buf = reinterpret_cast<float*>(buffer);
  const bool odd = N & 1;
  const int h = N / 2, P = odd ? (N - 1) / 2 : h - 1;
  const ext x0 = x[0], xh = odd ? ext(0) : ext(x[h]);
  ext R0 = odd ? x0 : x0 + xh, E = x0;
  for (int p = 1; p <= P; ++p) {
    const ext s = ext(x[p]) + ext(x[N - p]), d = ext(x[p]) - ext(x[N - p]);
    x87::stp(&buf[2 * (p - 1)], s), x87::stp(&buf[2 * (p - 1) + 1], d);
    R0 += s;
    if (p & 1)
      E -= s;
    else
      E += s;
  }
  x87::stp(&dst[0], R0);
  if (!odd) x87::stp(&dst[1], (h & 1) ? E - xh : E + xh);
  // Perm: R(k), I(k) at 2k - 1, 2k for odd N and at 2k, 2k + 1 for even N.
  const int at = odd ? -1 : 0;
  for (int k = 1; k <= P; ++k) {
    ext R = odd ? x0 : ((k & 1) ? x0 - xh : x0 + xh), I = 0;
    int j = k;
    for (int p = 1; p <= P; ++p) {
      R += buf[2 * (p - 1)] * ext(w[j].re);
      I += buf[2 * (p - 1) + 1] * ext(w[j].im);
      next(j, k, N);
    }
    x87::stp(&dst[2 * k + at], R);
    x87::stp(&dst[2 * k + at + 1], I);
  }
}

void kvrs_rDftInv_Dir_32f(const float* src, float* x, int N, const Kvr32fc* w, Kvr8u* buffer) {
  float* buf = reinterpret_cast<float*>(buffer);
  const bool odd = N & 1;
  const int h = N / 2, P = odd ? (N - 1) / 2 : h - 1;
  const int at = odd ? -1 : 0;
  const ext R0 = src[0], Rh = odd ? ext(0) : ext(src[1]);
  ext X0 = odd ? R0 : R0 + Rh, alt = 0;
  for (int k = 1; k <= P; ++k) {
    const ext r2 = 2 * ext(src[2 * k + at]), i2 = 2 * ext(src[2 * k + at + 1]);
    x87::stp(&buf[2 * (k - 1)], r2), x87::stp(&buf[2 * (k - 1) + 1], i2);
    X0 += r2;
    if (k & 1)
      alt -= r2;
    else
      alt += r2;
  }
  x87::stp(&x[0], X0);
  if (!odd) x87::stp(&x[h], (h & 1) ? (R0 + alt) - Rh : (R0 + alt) + Rh);
  for (int n = 1; n <= P; ++n) {
    ext A = odd ? R0 : ((n & 1) ? R0 - Rh : R0 + Rh), B = 0;
    int j = n;
    for (int k = 1; k <= P; ++k) {
      A += buf[2 * (k - 1)] * ext(w[j].re);
      B += buf[2 * (k - 1) + 1] * ext(w[j].im);
      next(j, n, N);
    }
    x87::stp(&x[n], A + B);
    x87::stp(&x[N - n], A - B);
  }
}

}  // namespace kvr
