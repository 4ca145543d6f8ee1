// kvrs/transforms/dct_fft.cpp: the DCT through a Fourier transform of length 2N of the input
// followed by N zeros, C(k) = Re(exp(-pi i k/2N) Y(k)): by the real FFT of length 2N, or by packing
// the 2N reals into N complex values whose DFT of length N comes from the chirp-z construction.
//
// The orthonormal scaling is folded into the twiddle table, so these methods return finished
// results.
#include "kvrs_core.h"
#include "kvrs/transforms/dft_record.h"
#include "kvrs/transforms/fft_record.h"
#include "common/malloc.h"
#include "common/x87.h"

namespace kvr {

namespace {

Kvr32fc* alloc_c(int64_t n) { return static_cast<Kvr32fc*>(aligned_alloc_bytes(uint64_t(n) * 8)); }

// t(0) = (1/sqrt(N), 0); t(k) = f/sqrt(N) (cos, sin)(k pi/2N), f = sqrt(2) forward (post-twiddles)
// and 1/sqrt(2) inverse (pre-twiddles; each bin then enters twice, as Y(k) and conj Y(2N - k)).
Kvr32fc* twiddles(int N, bool inverse) {
  Kvr32fc* t = alloc_c(N);
  if (!t) return nullptr;
  const ext invSqrtN = x87::div(x87::from(1.0f), x87::sqrt(x87::from(int32_t(N))));
  const ext f = x87::mul(invSqrtN, x87::from(inverse ? 0.7071067811865476 : 1.4142135623730951));
  const ext step = x87::div(x87::from(3.141592653589793), x87::from(int64_t(2) * N));
  x87::stp(&t[0].re, invSqrtN);
  t[0].im = 0.0f;
  for (int k = 1; k < N; ++k) {
    const ext a = x87::mul(x87::from(int32_t(k)), step);
    x87::stp(&t[k].re, x87::mul(f, x87::cos(a)));
    x87::stp(&t[k].im, x87::mul(f, x87::sin(a)));
  }
  return t;
}

template <bool Inv> Kvr32fc* recombination(int twoN) {
  const int N = twoN / 2;
  Kvr32fc* r = alloc_c(N);
  if (!r) return nullptr;
  const ext step = x87::div(x87::from(6.283185307179586), x87::from(int32_t(twoN)));
  const ext half = x87::from(0.5);
  for (int k = 0; k < N; ++k) {
    const ext a = x87::mul(x87::from(int32_t(k)), step), c = x87::cos(a), s = x87::sin(a);
    if (!Inv) {
      x87::stp(&r[k].re, half * c);
      x87::stp(&r[k].im, half - half * s);
    } else {
      x87::stp(&r[k].re, c);
      x87::stp(&r[k].im, -s);
    }
  }
  return r;
}

KvrStatus init_fft(DctRecord* rec, bool inverse) {
  const int N = rec->length;
  if (8 * int64_t(N) + 16 > kMaxBytes) return kvrStatusOutOfMemory;
  rec->twiddle = twiddles(N, inverse);
  if (!rec->twiddle) return kvrStatusOutOfMemory;
  int order = 1;
  for (int m = 1; m < N; m *= 2) ++order;
  if (KvrStatus st = kvrsFFTInitAlloc_R_32f(&rec->realFft, order, kvrNormNone, kvrHintNone)) return st;
  int fftBytes = 0;
  kvrsFFTGetBufSize_R_32f(rec->realFft, &fftBytes);
  if (8 * int64_t(N) + 16 + fftBytes > kMaxBytes) return kvrStatusOutOfMemory;
  rec->bufSize = 8 * N + 16 + fftBytes;
  return kvrStatusOk;
}

KvrStatus init_conv(DctRecord* rec, bool inverse) {
  const int N = rec->length;
  if (KvrStatus st = kvrs_initChirp_32f(N, &rec->chirpLen, &rec->chirp, &rec->filter, &rec->chirpFft,
                                        &rec->bufSize))
    return st;
  rec->recomb = inverse ? kvrs_createTabDctInv_RealRec_32f(2 * N) : kvrs_createTabDctFwd_RealRec_32f(2 * N);
  if (!rec->recomb) return kvrStatusOutOfMemory;
  rec->twiddle = twiddles(N, inverse);
  return rec->twiddle ? kvrStatusOk : kvrStatusOutOfMemory;
}

// The chirp-z DFT of length N of the M values at v (the first N chirped), in place, with its result
// multiplied by the chirp again: v(k) = Z(k).
KvrStatus chirp_dft(const DctRecord* rec, Kvr32fc* v, Kvr8u* buffer) {
  const int N = rec->length, M = rec->chirpLen;
  if (KvrStatus st = kvrs_convChirp_32f(v, M, rec->filter, rec->chirpFft, buffer + 8 * idx(M))) return st;
  kvrs_cbMpy3_32fc(v, rec->chirp, v, N);
  return kvrStatusOk;
}

}  // namespace

Kvr32fc* kvrs_createTabDctFwd_RealRec_32f(int twoN) { return recombination<false>(twoN); }
Kvr32fc* kvrs_createTabDctInv_RealRec_32f(int twoN) { return recombination<true>(twoN); }

KvrStatus kvrs_initDctFwd_Fft_32f(DctRecord* rec) { return init_fft(rec, false); }
KvrStatus kvrs_initDctInv_Fft_32f(DctRecord* rec) { return init_fft(rec, true); }
KvrStatus kvrs_initDctFwd_Conv_32f(DctRecord* rec) { return init_conv(rec, false); }
KvrStatus kvrs_initDctInv_Conv_32f(DctRecord* rec) { return init_conv(rec, true); }

KvrStatus kvrs_sDctFwd_Fft_32f(const DctRecord* rec, const float* src, float* dst, Kvr8u* buffer) {
  const int N = rec->length;
  float* p = reinterpret_cast<float*>(buffer);
  std::memcpy(p, src, size_t(N) * 4);
  std::memset(p + N, 0, size_t(N) * 4);
  if (KvrStatus st = kvrs_FFTFwd_RTo_32f(FftLayout::Perm, p, p, rec->realFft, buffer + 8 * idx(N), FftPath::X87)) return st;
  // Re(Y(k) conj t(k)); for k = 0 the R(N) at p(1) meets t(0).im = 0.
  const Kvr32fc* t = rec->twiddle;
  for (int k = 0; k < N; ++k)
    x87::stp(&dst[k], ext(p[2 * k]) * ext(t[k].re) + ext(p[2 * k + 1]) * ext(t[k].im));
  return kvrStatusOk;
}

KvrStatus kvrs_sDctInv_Fft_32f(const DctRecord* rec, const float* src, float* dst, Kvr8u* buffer) {
  const int N = rec->length;
  float* p = reinterpret_cast<float*>(buffer);
  const Kvr32fc* t = rec->twiddle;
  for (int k = 0; k < N; ++k) {
    const ext X = src[k];
    x87::stp(&p[2 * k], X * ext(t[k].re));
    x87::stp(&p[2 * k + 1], X * ext(t[k].im));
  }
  if (KvrStatus st = kvrs_FFTInv_ToR_32f(FftLayout::Perm, p, p, rec->realFft, buffer + 8 * idx(N), FftPath::X87)) return st;
  std::memcpy(dst, p, size_t(N) * 4);
  return kvrStatusOk;
}

KvrStatus kvrs_sDctFwd_Conv_32f(const DctRecord* rec, const float* x, float* dst, Kvr8u* buffer) {
  const int N = rec->length, M = rec->chirpLen;
  const Kvr32fc* c = rec->chirp;
  Kvr32fc* v = reinterpret_cast<Kvr32fc*>(buffer);
  // z(j) = x(2j) + i x(2j + 1), chirped; an odd length packs x(N - 1) alone.
  for (int j = 0; j < N / 2; ++j) {
    const ext a = x[2 * j], b = x[2 * j + 1], cr = c[j].re, ci = c[j].im;
    x87::stp(&v[j].re, a * cr - b * ci);
    x87::stp(&v[j].im, a * ci + b * cr);
  }
  const int used = (N + 1) / 2;
  if (N & 1) {
    const ext a = x[N - 1];
    x87::stp(&v[used - 1].re, a * ext(c[used - 1].re));
    x87::stp(&v[used - 1].im, a * ext(c[used - 1].im));
  }
  kvrsZero_32f(&v[used].re, 2 * (M - used));
  if (KvrStatus st = chirp_dft(rec, v, buffer)) return st;
  // Separation into Y(0..N-1), Y(N) in v(0).im.
  const Kvr32fc* r = rec->recomb;
  {
    const ext a = v[0].re, b = v[0].im;
    x87::stp(&v[0].re, a + b);
    x87::stp(&v[0].im, a - b);
  }
  for (int k = 1; 2 * k < N; ++k) {
    const ext S = r[k].re, C = r[k].im;
    const ext a = v[k].re, d = v[k].im, b = v[N - k].re, cc = v[N - k].im;
    const ext u = C * (a - b) + S * (cc + d), w = C * (cc + d) - S * (a - b);
    x87::stp(&v[k].re, b + u), x87::stp(&v[k].im, w - cc);
    x87::stp(&v[N - k].re, a - u), x87::stp(&v[N - k].im, w - d);
  }
  if (!(N & 1)) neg_bits(&v[N / 2].im);
  const Kvr32fc* t = rec->twiddle;
  for (int k = 0; k < N; ++k)
    x87::stp(&dst[k], ext(v[k].re) * ext(t[k].re) + ext(v[k].im) * ext(t[k].im));
  return kvrStatusOk;
}

KvrStatus kvrs_sDctInv_Conv_32f(const DctRecord* rec, const float* X, float* dst, Kvr8u* buffer) {
  const int N = rec->length, M = rec->chirpLen;
  Kvr32fc* v = reinterpret_cast<Kvr32fc*>(buffer);
  const Kvr32fc* t = rec->twiddle;
  for (int k = 0; k < N; ++k) {
    const ext x = X[k];
    x87::stp(&v[k].re, x * ext(t[k].re));
    x87::stp(&v[k].im, x * ext(t[k].im));
  }
  {
    const ext a = v[0].re, b = v[0].im;
    x87::stp(&v[0].re, a + b);
    x87::stp(&v[0].im, a - b);
  }
  // The "+u" half goes to v(N - k) and the "-u" half to v(k): the chain below runs a forward DFT.
  const Kvr32fc* r = rec->recomb;
  for (int k = 1; 2 * k < N; ++k) {
    const ext S = r[k].re, C = r[k].im;
    const ext a = v[k].re, e = v[k].im, b = v[N - k].re, d = v[N - k].im;
    const ext u = C * (a - b) - S * (d + e), w = C * (d + e) + S * (a - b);
    x87::stp(&v[N - k].re, u + (b + a)), x87::stp(&v[N - k].im, w + (e - d));
    x87::stp(&v[k].re, (b + a) - u), x87::stp(&v[k].im, w - (e - d));
  }
  if (!(N & 1)) {
    const ext two = x87::from(2.0);
    const ext a = v[N / 2].re, b = v[N / 2].im;
    x87::stp(&v[N / 2].re, two * a);
    x87::stp(&v[N / 2].im, -(two * b));
  }
  kvrs_cbMpy3_32fc(v, rec->chirp, v, N);
  kvrs_cbZero_32fc(v + N, M - N);
  if (KvrStatus st = chirp_dft(rec, v, buffer)) return st;
  std::memcpy(dst, v, size_t(N) * 4);
  return kvrStatusOk;
}

}  // namespace kvr
