// kvrs/transforms/fft_real.cpp: kvrsFFTFwd_RTo*_32f and kvrsFFTInv_*ToR_32f, the real FFT through a complex
// FFT of half the length, and the Pack, Perm and CCS layouts of the half spectrum X[0..N/2].
#include "kvrs/transforms/fft_record.h"
#include "kvrs/transforms/fft_butterflies.h"
#include "common/sse.h"
#include "common/x87.h"

namespace kvr {

// X[k] and X[M - k] from the half-length spectrum Z, in place over each pair (k, M - k);
// entry k of the table is (cos(2 pi k/N)/2, (1 - sin(2 pi k/N))/2).
void kvrs_cRealRecombine_32f(Kvr32fc* data, int M, int /*direction*/, const float* table) {
  for (idx k = 1; k < M / 2; ++k) {
    const ext zr = data[k].re, zi = data[k].im, yr = data[M - k].re, yi = data[M - k].im;
    const ext t0 = table[2 * k], t1 = table[2 * k + 1];
    const ext a = zr - yr, b = yi + zi;
    const ext p = t1 * a + t0 * b, q = t1 * b - t0 * a;
    x87::stp(&data[k].re, yr + p), x87::stp(&data[k].im, q - yi);
    x87::stp(&data[M - k].re, zr - p), x87::stp(&data[M - k].im, q - zi);
  }
  fft::neg(&data[M / 2].im);  // X[M/2] = conj(Z[M/2])
}

// 2 Z[k] from X[0..M] (the pairs of words 2k, 2k + 1 of src); entry k of the table is W_N^k.
// Every pair is read before it is written, so src may be dst. Pair 0 is written by the caller.
void kvrs_cCcsRecombine_32f(const float* src, Kvr32fc* dst, int M, int /*direction*/, const float* table) {
  for (idx k = 1; k < M / 2; ++k) {
    const ext zr = src[2 * k], zi = src[2 * k + 1], yr = src[2 * (M - k)], yi = src[2 * (M - k) + 1];
    const ext t0 = table[2 * k], t1 = table[2 * k + 1];
    const ext a = zr - yr, b = yi + zi;
    const ext P = t1 * a - t0 * b, Q = t1 * b + t0 * a;
    const ext sr = zr + yr, di = zi - yi;
    x87::stp(&dst[k].re, sr + P), x87::stp(&dst[k].im, Q + di);
    x87::stp(&dst[M - k].re, sr - P), x87::stp(&dst[M - k].im, Q - di);
  }
  float* d = &dst->re;
  const ext xr = src[M], xi = src[M + 1];
  x87::stp(&d[M], 2 * xr), x87::stp(&d[M + 1], -2 * xi);
}

#if KVR_SSE2
// The two recombinations on double lanes: pairs k, k + 1 beside their mirrors M - k, M - k - 1
// (loaded from M - k - 1, lanes swapped); an odd last k goes alone, in scalar doubles. One
// combine step (fft_steps-inl.h) serves every width; its operations are those of the x87 forms
// above, in order.
namespace fft {
#include "kvrs/transforms/fft_steps-inl.h"
}  // namespace fft
namespace {
using fft::P;

// walk_mirrors: for k = k0 .. M/2 - 1, step(z, y, t, xk, xm) with z = pair k of src, y = pair
// M - k, t = table entry k, giving the pairs k and M - k of dst (src may be dst: each group is
// read before it is written).
template <class Step> void walk_mirrors(const float* src, float* dst, idx M, const float* table, idx k0, Step step) {
  idx k = k0;
  for (; k + 1 < M / 2; k += 2) {
    const P z = fft::ld_inter(src + 2 * k), t = fft::ld_inter(table + 2 * k);
    P y = fft::ld_inter(src + 2 * (M - k - 1));
    y = {fft::swap(y.r), fft::swap(y.i)};
    P xk, xm;
    step(z.r, z.i, y.r, y.i, t.r, t.i, xk.r, xk.i, xm.r, xm.i);
    _mm_storeu_ps(dst + 2 * k, fft::to_inter(xk));
    _mm_storeu_ps(dst + 2 * (M - k - 1), fft::to_inter({fft::swap(xm.r), fft::swap(xm.i)}));
  }
  for (; k < M / 2; ++k) {
    double xkr, xki, xmr, xmi;
    step(double(src[2 * k]), double(src[2 * k + 1]), double(src[2 * (M - k)]), double(src[2 * (M - k) + 1]),
         double(table[2 * k]), double(table[2 * k + 1]), xkr, xki, xmr, xmi);
    dst[2 * k] = float(xkr), dst[2 * k + 1] = float(xki);
    dst[2 * (M - k)] = float(xmr), dst[2 * (M - k) + 1] = float(xmi);
  }
}
}  // namespace

// The wide lanes take the pairs from k = 1 four at a time where the processor has AVX2 and
// return where they stopped; the SSE2 walk does the rest.
void kvrs_cRealRecombine_32f_Wide(Kvr32fc* data, int M, const float* table) {
  const idx k0 = fft::recombine_lanes(&data->re, &data->re, M, table, false);
  walk_mirrors(&data->re, &data->re, M, table, k0, fft::RealStep{});
  fft::neg(&data[M / 2].im);
}

void kvrs_cCcsRecombine_32f_Wide(const float* src, Kvr32fc* dst, int M, const float* table) {
  const idx k0 = fft::recombine_lanes(src, &dst->re, M, table, true);
  walk_mirrors(src, &dst->re, M, table, k0, fft::CcsStep{});
  float* d = &dst->re;
  const double xr = src[M], xi = src[M + 1];
  d[M] = float(2 * xr), d[M + 1] = float(-2 * xi);
}
#endif  // KVR_SSE2

namespace {

using Layout = FftLayout;

const FftRecord* real_rec(const void* fftRec) { return static_cast<const FftRecord*>(fftRec); }

// check_real: the checks of every real transform, in order: the record pointer, its tag, then
// the source and the destination.
KvrStatus check_real(const Kvr32f* pSrc, const Kvr32f* pDst, const void* pSpec) {
  if (!pSpec) return kvrStatusNullPointer;
  if (real_rec(pSpec)->tag != kvrTagFftR32f) return kvrStatusSpecMismatch;
  if (!pSrc || !pDst) return kvrStatusNullPointer;
  return kvrStatusOk;
}

// Perm in dst (N floats) to the requested layout.
void from_perm(float* d, idx N, Layout lay) {
  if (lay == Layout::Pack && N >= 4) {
    float rm;
    fft::mov(&rm, &d[1]);
    for (idx j = 1; j < N - 1; ++j) fft::mov(&d[j], &d[j + 1]);
    fft::mov(&d[N - 1], &rm);
  } else if (lay == Layout::CCS) {
    if (N == 1) {
      d[1] = 0;
    } else {
      fft::mov(&d[N], &d[1]);
      d[N + 1] = 0, d[1] = 0;
    }
  }
}

#if KVR_SSE2
// The SSE2 path of rfwd after the bit reversal, and of rinv from its first sum on (src the Perm
// spectrum, or pDst after a Pack reordering; r0, rm its R0 and RM); under the caller's rounding in
// MXCSR and out of line (see FFT.cpp for when they run).
__attribute__((noinline)) void wide_rfwd(const FftRecord* rec, float* pDst, int c, Kvr8u* buf) {
  const sse::Scope scope(x87::cw());
  const int M = 1 << c;
  Kvr32fc* z = reinterpret_cast<Kvr32fc*>(pDst);
  if (c <= 10) {
    kvrs_cRadix4_32fc_Wide(z, M, table(rec, kTabRadix4), false);
    if (rec->fwdScaled) kvrs_rbMpy1_32f_Wide(rec->scale, pDst, 2 * idx(M));
  } else {
    kvrs_cFftLarge_32fc_Wide(rec, z, c, buf, false);
  }
  const double zr = pDst[0], zi = pDst[1];
  pDst[0] = float(zr + zi), pDst[1] = float(zr - zi);
  kvrs_cRealRecombine_32f_Wide(z, M, table(rec, kTabFwdRec));
}
__attribute__((noinline)) void wide_rinv(const FftRecord* rec, const float* in, float r0, float rm, float* pDst,
                                         int c, Kvr8u* buf) {
  const sse::Scope scope(x87::cw());
  const int M = 1 << c;
  Kvr32fc* z = reinterpret_cast<Kvr32fc*>(pDst);
  const double a = r0, b = rm;
  pDst[0] = float(a + b), pDst[1] = float(a - b);
  kvrs_cCcsRecombine_32f_Wide(in, z, M, table(rec, kTabInvRec));
  kvrs_BitRev1_C(z, M, bitrev_list(rec));
  if (c <= 10) {
    kvrs_cRadix4_32fc_Wide(z, M, table(rec, kTabRadix4), true);
    if (rec->invScaled) kvrs_rbMpy1_32f_Wide(rec->scale, pDst, 2 * idx(M));
  } else {
    kvrs_cFftLarge_32fc_Wide(rec, z, c, buf, true);
  }
}
#endif

template <Layout Lay>
KvrStatus rfwd(const Kvr32f* pSrc, Kvr32f* pDst, const void* pSpec, Kvr8u* pBuffer, FftPath path) {
  if (KvrStatus s = check_real(pSrc, pDst, pSpec)) return s;
  const FftRecord* rec = real_rec(pSpec);
  const int order = rec->order;
  const idx N = idx(1) << order;
  if (order <= 3) {
    if (rec->fwdScaled)
      kvrs_tabFixFwdScaled_R_32f[order](pSrc, pDst, rec->scale);
    else
      kvrs_tabFixFwd_R_32f[order](pSrc, pDst);
    from_perm(pDst, N, Lay);
    return kvrStatusOk;
  }
  WorkBuffer buf(rec, pBuffer);
  if (!buf.ok()) return kvrStatusOutOfMemory;
  const int c = order - 1, M = 1 << c;
  Kvr32fc* z = reinterpret_cast<Kvr32fc*>(pDst);
  [[maybe_unused]] const bool wide = kvrs_fftWidePath(path, pSrc, N);
  if (pSrc == pDst)
    kvrs_BitRev1_C(z, M, bitrev_list(rec));
  else
    kvrs_BitRev2_C(reinterpret_cast<const Kvr32fc*>(pSrc), z, M, bitrev_list(rec));
#if KVR_SSE2
  if (wide) {
    wide_rfwd(rec, pDst, c, buf.get());
    from_perm(pDst, N, Lay);
    return kvrStatusOk;
  }
#endif
  if (c <= 10) {
    kvrs_cRadix4Fwd_32fc(z, M, table(rec, kTabRadix4));
    if (rec->fwdScaled) kvrs_rbMpy1_32f(rec->scale, pDst, N);
  } else {
    kvrs_cFftFwd_Large_32fc(rec, z, c, buf.get());
  }
  const ext zr = pDst[0], zi = pDst[1];
  x87::stp(&pDst[0], zr + zi), x87::stp(&pDst[1], zr - zi);  // (R0, RM)
  kvrs_cRealRecombine_32f(z, M, 1, table(rec, kTabFwdRec));
  from_perm(pDst, N, Lay);
  return kvrStatusOk;
}

// Pack to Perm into dst, from the top down so that src may be dst.
void pack_to_perm(const float* s, float* d, idx N) {
  fft::mov(&d[0], &s[0]);
  if (N > 1) {
    float rm;
    fft::mov(&rm, &s[N - 1]);
    for (idx j = N - 2; j >= 1; --j) fft::mov(&d[j + 1], &s[j]);
    fft::mov(&d[1], &rm);
  }
}

template <Layout Lay>
KvrStatus rinv(const Kvr32f* pSrc, Kvr32f* pDst, const void* pSpec, Kvr8u* pBuffer, FftPath path) {
  if (KvrStatus s = check_real(pSrc, pDst, pSpec)) return s;
  const FftRecord* rec = real_rec(pSpec);
  const int order = rec->order;
  const idx N = idx(1) << order;
  if (order <= 3) {
    const float* in = pSrc;
    if (Lay == Layout::Pack) {
      pack_to_perm(pSrc, pDst, N);
      in = pDst;
    } else if (Lay == Layout::CCS) {
      // Words 1 and N + 1 of a CCS spectrum are the zero imaginary parts of R0 and RM: not read.
      fft::mov(&pDst[0], &pSrc[0]);
      if (N > 1) {
        fft::mov(&pDst[1], &pSrc[N]);
        for (idx j = 2; j < N; ++j) fft::mov(&pDst[j], &pSrc[j]);
      }
      in = pDst;
    }
    if (rec->invScaled)
      kvrs_tabFixInvScaled_R_32f[order](in, pDst, rec->scale);
    else
      kvrs_tabFixInv_R_32f[order](in, pDst);
    return kvrStatusOk;
  }
  WorkBuffer buf(rec, pBuffer);
  if (!buf.ok()) return kvrStatusOutOfMemory;
  const int c = order - 1, M = 1 << c;
  Kvr32fc* z = reinterpret_cast<Kvr32fc*>(pDst);
  // The spectrum's words that are read: all N of Perm and Pack; of CCS word 0 and words 2..N.
  [[maybe_unused]] const bool wide = Lay == Layout::CCS ? kvrs_fftWidePath(path, pSrc, 1, pSrc + 2, N - 1)
                                                        : kvrs_fftWidePath(path, pSrc, N);
  const float* in = pSrc;
#if KVR_SSE2
  if (wide) {
    if (Lay == Layout::Pack) {
      pack_to_perm(pSrc, pDst, N);
      in = pDst;
    }
    const float r0 = in[0], rm = Lay == Layout::CCS ? in[N] : in[1];
    wide_rinv(rec, in, r0, rm, pDst, c, buf.get());
    return kvrStatusOk;
  }
#endif
  ext r0, rm;
  if (Lay == Layout::Perm) {
    r0 = pSrc[0], rm = pSrc[1];
  } else if (Lay == Layout::Pack) {
    pack_to_perm(pSrc, pDst, N);
    in = pDst;
    r0 = pDst[0], rm = pDst[1];
  } else {
    r0 = pSrc[0], rm = pSrc[N];
  }
  x87::stp(&pDst[0], r0 + rm), x87::stp(&pDst[1], r0 - rm);  // 2 Z[0]
  kvrs_cCcsRecombine_32f(in, z, M, -1, table(rec, kTabInvRec));
  kvrs_BitRev1_C(z, M, bitrev_list(rec));
  if (c <= 10) {
    kvrs_cRadix4Inv_32fc(z, M, table(rec, kTabRadix4));
    if (rec->invScaled) kvrs_rbMpy1_32f(rec->scale, pDst, N);
  } else {
    kvrs_cFftInv_Large_32fc(rec, z, c, buf.get());
  }
  return kvrStatusOk;
}

}  // namespace

KvrStatus kvrs_FFTFwd_RTo_32f(FftLayout lay, const float* src, float* dst, const void* pRecord, Kvr8u* buffer,
                              FftPath path) {
  switch (lay) {
    case Layout::Perm: return rfwd<Layout::Perm>(src, dst, pRecord, buffer, path);
    case Layout::Pack: return rfwd<Layout::Pack>(src, dst, pRecord, buffer, path);
    default: return rfwd<Layout::CCS>(src, dst, pRecord, buffer, path);
  }
}
KvrStatus kvrs_FFTInv_ToR_32f(FftLayout lay, const float* src, float* dst, const void* pRecord, Kvr8u* buffer,
                              FftPath path) {
  switch (lay) {
    case Layout::Perm: return rinv<Layout::Perm>(src, dst, pRecord, buffer, path);
    case Layout::Pack: return rinv<Layout::Pack>(src, dst, pRecord, buffer, path);
    default: return rinv<Layout::CCS>(src, dst, pRecord, buffer, path);
  }
}

}  // namespace kvr

extern "C" {

KvrStatus kvrsFFTFwd_RToPerm_32f(const Kvr32f* pSrc, Kvr32f* pDst, const FFTSpec_R_32f* pSpec, Kvr8u* pBuffer) {
  return kvr::rfwd<kvr::Layout::Perm>(pSrc, pDst, pSpec, pBuffer, kvr::FftPath::Auto);
}
KvrStatus kvrsFFTFwd_RToPack_32f(const Kvr32f* pSrc, Kvr32f* pDst, const FFTSpec_R_32f* pSpec, Kvr8u* pBuffer) {
  return kvr::rfwd<kvr::Layout::Pack>(pSrc, pDst, pSpec, pBuffer, kvr::FftPath::Auto);
}
KvrStatus kvrsFFTFwd_RToCCS_32f(const Kvr32f* pSrc, Kvr32f* pDst, const FFTSpec_R_32f* pSpec, Kvr8u* pBuffer) {
  return kvr::rfwd<kvr::Layout::CCS>(pSrc, pDst, pSpec, pBuffer, kvr::FftPath::Auto);
}
KvrStatus kvrsFFTInv_PermToR_32f(const Kvr32f* pSrc, Kvr32f* pDst, const FFTSpec_R_32f* pSpec, Kvr8u* pBuffer) {
  return kvr::rinv<kvr::Layout::Perm>(pSrc, pDst, pSpec, pBuffer, kvr::FftPath::Auto);
}
KvrStatus kvrsFFTInv_PackToR_32f(const Kvr32f* pSrc, Kvr32f* pDst, const FFTSpec_R_32f* pSpec, Kvr8u* pBuffer) {
  return kvr::rinv<kvr::Layout::Pack>(pSrc, pDst, pSpec, pBuffer, kvr::FftPath::Auto);
}
KvrStatus kvrsFFTInv_CCSToR_32f(const Kvr32f* pSrc, Kvr32f* pDst, const FFTSpec_R_32f* pSpec, Kvr8u* pBuffer) {
  return kvr::rinv<kvr::Layout::CCS>(pSrc, pDst, pSpec, pBuffer, kvr::FftPath::Auto);
}

}  // extern "C"
