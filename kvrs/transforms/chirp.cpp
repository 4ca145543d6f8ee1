// kvrs/transforms/chirp.cpp: the DFT of any length as a circular convolution of power-of-two length
// M >= 2N - 1 (the chirp-z construction), shared by the DFT records and the cosine transform.
//
// With n*k = (n^2 + k^2 - (k - n)^2) / 2, X(k) = c(k) * sum x(n) c(n) conj(c(k - n)) for the chirp
// c(n) = exp(-pi i n^2/N). The filter's spectrum, 1/M of the inverse FFT included, is computed once
// per record, so a transform costs two FFTs of length M and three pointwise products.
#include "kvrs/transforms/dft_record.h"
#include "kvrs/transforms/fft_record.h"
#include "common/malloc.h"
#include "common/x87.h"

namespace kvr {

namespace {
// The convolution length M (a power of two, at least 2N - 1) and its order.
int64_t chirp_length(int N, int* order) {
  int64_t M = 1;
  int q = 0;
  while (M < 2 * int64_t(N) - 1) M *= 2, ++q;
  *order = q;
  return M;
}
}  // namespace

RecordSize kvrs_fftSize(int order, bool real) {
  return {kvrs_fftRecordBytes(order, real), kvrs_fftBufBytes(order, real)};
}

RecordSize kvrs_chirpSize(int N) {
  int q;
  const int64_t M = chirp_length(N, &q);
  if (8 * M + 16 > kMaxBytes) return {uint64_t(1) << 62, 8 * M + 16};  // beyond the 32-bit sizes
  // The chirp, the filter, the twiddle table of length 2N they come from, the FFT record.
  const uint64_t heap = block_bytes(uint64_t(N) * 8) + block_bytes(uint64_t(M) * 8) +
                        block_bytes(uint64_t(N) * 16) + kvrs_fftRecordBytes(q, false);
  return {heap, 8 * M + 16 + kvrs_fftBufBytes(q, false)};
}

bool kvrs_recordFits(const RecordSize& s) { return s.buf <= kMaxBytes && heap_can_give(s.heap); }

KvrStatus kvrs_initChirp_32f(int N, int32_t* pM, Kvr32fc** chirp, Kvr32fc** filter, FFTSpec_C_32fc** fft,
                             int32_t* bufSize) {
  int q;
  const int64_t M = chirp_length(N, &q);
  if (!kvrs_recordFits(kvrs_chirpSize(N))) return kvrStatusOutOfMemory;  // before anything is built
  *pM = int32_t(M);
  *chirp = static_cast<Kvr32fc*>(aligned_alloc_bytes(uint64_t(N) * 8));
  if (!*chirp) return kvrStatusOutOfMemory;
  Kvr32fc* f = *filter = static_cast<Kvr32fc*>(aligned_alloc_bytes(uint64_t(M) * 8));
  if (!f) return kvrStatusOutOfMemory;
  {
    // c(n) = w(n^2 mod 2N) from the twiddle table of length 2N, the index advanced by 2n + 1.
    Kvr32fc* w = kvrs_createTabTwdDft_32f(2 * N);
    if (!w) return kvrStatusOutOfMemory;
    int j = 0;
    for (int n = 0; n < N; ++n) {
      (*chirp)[n] = w[j];
      j += 2 * n + 1;
      if (j >= 2 * N) j -= 2 * N;
    }
    aligned_free(w);
  }
  // g(j) = conj(c(j)) for |j| < N, circularly, zero between.
  kvrs_cbConj2_32fc(*chirp, f, N);
  kvrs_cbZero_32fc(f + N, int(M) - N);
  for (int n = 1; n < N; ++n) f[M - n] = f[n];
  if (KvrStatus st = kvrsFFTInitAlloc_C_32fc(fft, q, kvrNormNone, kvrHintNone)) return st;
  if (KvrStatus st = kvrs_FFT_CToC_32fc(false, f, f, *fft, nullptr, FftPath::X87)) return st;
  float invM;
  x87::stp(&invM, x87::div(x87::from(1.0f), x87::from(int64_t(M))));
  kvrs_rbMpy1_32f(invM, &f->re, 2 * idx(M));
  int fftBytes = 0;
  kvrsFFTGetBufSize_C_32fc(*fft, &fftBytes);
  *bufSize = int32_t(8 * M + 16 + fftBytes);  // within kMaxBytes: checked first
  return kvrStatusOk;
}

KvrStatus kvrs_convChirp_32f(Kvr32fc* v, int M, const Kvr32fc* filter, const FFTSpec_C_32fc* fft,
                             Kvr8u* fftBuf) {
  if (KvrStatus st = kvrs_FFT_CToC_32fc(false, v, v, fft, fftBuf, FftPath::X87)) return st;
  kvrs_cbMpy3_32fc(v, filter, v, M);
  return kvrs_FFT_CToC_32fc(true, v, v, fft, fftBuf, FftPath::X87);  // unscaled: the 1/M is in the filter
}

KvrStatus kvrs_initDftConv_32f(DftRecord* rec) {
  return kvrs_initChirp_32f(rec->length, &rec->chirpLen, &rec->chirp, &rec->filter, &rec->chirpFft,
                            &rec->bufSize);
}

namespace {

// The convolution of the chirped input already in v(0..N-1); the rest of v is cleared first.
KvrStatus convolve(const DftRecord* rec, Kvr32fc* v, Kvr8u* buffer) {
  const int N = rec->length, M = rec->chirpLen;
  kvrs_cbZero_32fc(v + N, M - N);
  return kvrs_convChirp_32f(v, M, rec->filter, rec->chirpFft, buffer + 8 * idx(M));
}

// The forward DFT turned inverse: y(k) and y(N - k) exchanged for 1 <= k < N - k.
template <class T> void reverse_tail(T* y, int N) {
  for (int k = 1, m = N - 1; k < m; ++k, --m) {
    const T t = y[k];
    y[k] = y[m];
    y[m] = t;
  }
}

}  // namespace

KvrStatus kvrs_cDft_Conv_32fc(const DftRecord* rec, const Kvr32fc* src, Kvr32fc* dst, int direction,
                              Kvr8u* buffer) {
  const int N = rec->length;
  Kvr32fc* v = reinterpret_cast<Kvr32fc*>(buffer);
  kvrs_cbMpy3_32fc(src, rec->chirp, v, N);
  if (KvrStatus st = convolve(rec, v, buffer)) return st;
  kvrs_cbMpy3_32fc(v, rec->chirp, dst, N);
  if (direction < 0) reverse_tail(dst, N);
  return kvrStatusOk;
}

KvrStatus kvrs_cDft_Conv_32f(const DftRecord* rec, const float* srcRe, const float* srcIm, float* dstRe,
                             float* dstIm, int direction, Kvr8u* buffer) {
  const int N = rec->length;
  const Kvr32fc* c = rec->chirp;
  Kvr32fc* v = reinterpret_cast<Kvr32fc*>(buffer);
  for (int n = 0; n < N; ++n) {
    const ext xr = srcRe[n], xi = srcIm[n], cr = c[n].re, ci = c[n].im;
    x87::stp(&v[n].re, xr * cr - xi * ci);
    x87::stp(&v[n].im, xr * ci + xi * cr);
  }
  if (KvrStatus st = convolve(rec, v, buffer)) return st;
  for (int k = 0; k < N; ++k) {
    const ext vr = v[k].re, vi = v[k].im, cr = c[k].re, ci = c[k].im;
    x87::stp(&dstRe[k], vr * cr - vi * ci);
    x87::stp(&dstIm[k], vr * ci + vi * cr);
  }
  if (direction < 0) reverse_tail(dstRe, N), reverse_tail(dstIm, N);
  return kvrStatusOk;
}

KvrStatus kvrs_rDftFwd_Conv_32f(const DftRecord* rec, const float* src, float* dst, Kvr8u* buffer) {
  const int N = rec->length;
  const Kvr32fc* c = rec->chirp;
  Kvr32fc* v = reinterpret_cast<Kvr32fc*>(buffer);
  for (int n = 0; n < N; ++n) {
    const ext x = src[n];
    x87::stp(&v[n].re, x * ext(c[n].re));
    x87::stp(&v[n].im, x * ext(c[n].im));
  }
  if (KvrStatus st = convolve(rec, v, buffer)) return st;
  kvrs_cbMpy3_32fc(v, c, v, N);
  mov_bits(&dst[0], &v[0].re);
  if (N & 1) {
    for (int k = 1; 2 * k < N; ++k) mov_bits(&dst[2 * k - 1], &v[k].re), mov_bits(&dst[2 * k], &v[k].im);
  } else {
    mov_bits(&dst[1], &v[N / 2].re);
    for (int k = 1; k < N / 2; ++k) mov_bits(&dst[2 * k], &v[k].re), mov_bits(&dst[2 * k + 1], &v[k].im);
  }
  return kvrStatusOk;
}

KvrStatus kvrs_rDftInv_Conv_32f(const DftRecord* rec, const float* src, float* dst, Kvr8u* buffer) {
  const int N = rec->length;
  const Kvr32fc* c = rec->chirp;
  Kvr32fc* v = reinterpret_cast<Kvr32fc*>(buffer);
  // The conjugate of the full spectrum: its forward transform is the conjugate of the inverse, whose
  // real part is the signal.
  const float zero = 0.0f;
  mov_bits(&v[0].re, &src[0]), mov_bits(&v[0].im, &zero);
  const int at = (N & 1) ? -1 : 0;
  for (int k = 1; 2 * k < N; ++k) {
    mov_bits(&v[k].re, &src[2 * k + at]), mov_bits(&v[k].im, &src[2 * k + at + 1]), neg_bits(&v[k].im);
    mov_bits(&v[N - k].re, &src[2 * k + at]), mov_bits(&v[N - k].im, &src[2 * k + at + 1]);
  }
  if (!(N & 1)) mov_bits(&v[N / 2].re, &src[1]), mov_bits(&v[N / 2].im, &zero);
  kvrs_cbMpy3_32fc(v, c, v, N);
  if (KvrStatus st = convolve(rec, v, buffer)) return st;
  for (int n = 0; n < N; ++n)
    x87::stp(&dst[n], ext(v[n].re) * ext(c[n].re) - ext(v[n].im) * ext(c[n].im));
  return kvrStatusOk;
}

}  // namespace kvr
