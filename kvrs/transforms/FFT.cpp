// kvrs/transforms/FFT.cpp: kvrsFFTInitAlloc_*, kvrsFFTFree_*, kvrsFFTGetBufSize_* and the complex
// transforms kvrsFFTFwd_CToC_*, kvrsFFTInv_CToC_*.
#include <cstring>

#include "kvrs/transforms/fft_record.h"
#include "kvrs/transforms/fft_butterflies.h"
#include "common/malloc.h"
#include "common/sse.h"
#include "common/x87.h"

namespace kvr {

WorkBuffer::WorkBuffer(const FftRecord* rec, Kvr8u* caller) {
  if (rec->bufSize <= 0) return;  // no buffer needed: the caller's pointer is ignored
  if (!caller) {
    own_ = static_cast<Kvr8u*>(aligned_alloc_bytes(uint64_t(rec->bufSize)));
    buf_ = own_;
    ok_ = own_ != nullptr;
    return;
  }
  // A caller's buffer is used from its first 16-byte boundary; the reported size has the slack.
  const uintptr_t a = (reinterpret_cast<uintptr_t>(caller) + 15) & ~uintptr_t(15);
  buf_ = caller + (a - reinterpret_cast<uintptr_t>(caller));
}
WorkBuffer::~WorkBuffer() { aligned_free(own_); }

// The path. The SSE2 path (fft_butterflies.h) runs the x87 passes on doubles: the same operations in the
// same order, the same stores to float, the caller's rounding mapped into MXCSR (sse::Scope).
// It is taken when
// - the caller's word masks every exception and holds 53- or 64-bit precision (sse::path_for):
//   at 53 bits every x87 intermediate is the double the SSE2 path computes, so the bits agree; at
//   64 bits a stored float can differ, by one unit, only where an intermediate lies within about
//   2^-53 of a rounding boundary of the floats. At 24 bits the x87 unit rounds every intermediate
//   to float, which doubles do not, and an unmasked exception belongs to the x87 unit: the x87 path.
// - every input is finite and below 2^90 in magnitude: then no stored value of 2^30 points or
//   fewer exceeds 16 N 2^90 < 2^124, so neither unit meets an infinity or a NaN, and NaN inputs
//   (where two NaNs meet, the units pass on different ones) keep the x87 path and its bits.
// The check reads the input once, a small part of the transform's time.
namespace {
bool finite_small(const float* p, idx n) {
#if KVR_SSE2
  const __m128i lim = _mm_set1_epi32(0x6C7FFFFF), mag = _mm_set1_epi32(0x7FFFFFFF);  // below 2^90
  __m128i bad = _mm_setzero_si128();
  idx k = 0;
  for (; k + 4 <= n; k += 4) {
    const __m128i v = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k)), mag);
    bad = _mm_or_si128(bad, _mm_cmpgt_epi32(v, lim));
  }
  if (_mm_movemask_epi8(bad)) return false;
#else
  idx k = 0;
#endif
  for (; k < n; ++k) {
    uint32_t b;
    std::memcpy(&b, p + k, 4);
    if ((b & 0x7FFFFFFFu) > 0x6C7FFFFFu) return false;
  }
  return true;
}
}  // namespace

bool kvrs_fftWidePath(FftPath path, const float* a, idx na, const float* b, idx nb) {
  if (!sse::kHave || path == FftPath::X87) return false;
  if (path == FftPath::Wide) return true;
  if (sse::path_for(x87::cw()) != sse::Path::Wide) return false;
  return finite_small(a, na) && (!b || finite_small(b, nb));
}

namespace {

FftRecord* rec_of(const void* fftRec) { return static_cast<FftRecord*>(const_cast<void*>(fftRec)); }

KvrStatus init_alloc(void** ppSpec, int order, int flag, KvrHint hint, int32_t tag) {
  if (!ppSpec) return kvrStatusNullPointer;
  if (order < 0 || order > 30) return kvrStatusBadFftOrder;
  FftRecord* rec = static_cast<FftRecord*>(aligned_alloc_bytes(sizeof(FftRecord)));
  if (!rec) return kvrStatusOutOfMemory;
  std::memset(rec, 0, sizeof(FftRecord));
  rec->tag = tag;
  rec->order = order;
  rec->hint = hint;
  // The scale: 1/N or 1/sqrt(N) in extended precision, rounded once to float.
  const ext one = x87::from(int32_t(1)), n = x87::from(int64_t(1) << order);
  switch (flag) {
    case kvrNormNone:
      break;
    case kvrNormBySqrtN:
      rec->fwdScaled = rec->invScaled = 1;
      x87::st(&rec->scale, x87::div(one, x87::sqrt(n)));
      break;
    case kvrNormFwdByN:
      rec->fwdScaled = 1;
      x87::st(&rec->scale, x87::div(one, n));
      break;
    case kvrNormInvByN:
      rec->invScaled = 1;
      x87::st(&rec->scale, x87::div(one, n));
      break;
    default:
      kvrs_freeSpecFft_32f(rec);
      return kvrStatusBadNormFlag;
  }
  // The whole size first: a record the heap cannot give (order 30 needs 10 GiB, beyond the
  // 32-bit address space) is refused before any table is built.
  if (!heap_can_give(kvrs_fftRecordBytes(order, tag == kvrTagFftR32f))) {
    kvrs_freeSpecFft_32f(rec);
    return kvrStatusOutOfMemory;
  }
  if (order >= 4) {
    if (tag != kvrTagFftR32f) {
      const KvrStatus st = kvrs_createTabFft_32f(rec, order, nullptr, 0);
      if (st != kvrStatusOk) {
        kvrs_freeSpecFft_32f(rec);
        return st;
      }
    } else {
      // The complex tables of order - 1 are read from the full-order base at every second entry;
      // the recombination tables need the full order.
      float* b = kvrs_createTabTwdBase_32f(order);
      bool ok = b != nullptr && kvrs_createTabFft_32f(rec, order - 1, b, order) == kvrStatusOk;
      ok = ok && (rec->tab[kTabFwdRec] = kvrs_createTabTwdRealRec_32f(order, b)) != nullptr;
      ok = ok && (rec->tab[kTabInvRec] = kvrs_createTabTwdCcsRec_32f(order, b)) != nullptr;
      aligned_free(b);
      if (!ok) {
        kvrs_freeSpecFft_32f(rec);
        return kvrStatusOutOfMemory;
      }
    }
  }
  *ppSpec = rec;
  return kvrStatusOk;
}

KvrStatus free_spec(void* pSpec, int32_t tag) {
  if (!pSpec) return kvrStatusNullPointer;
  FftRecord* rec = rec_of(pSpec);
  if (rec->tag != tag) return kvrStatusSpecMismatch;
  kvrs_freeSpecFft_32f(rec);
  return kvrStatusOk;
}

KvrStatus buf_size(const void* pSpec, int* pSize, int32_t tag) {
  if (!pSize || !pSpec) return kvrStatusNullPointer;
  const FftRecord* rec = rec_of(pSpec);
  if (rec->tag != tag) return kvrStatusSpecMismatch;
  *pSize = rec->bufSize;
  return kvrStatusOk;
}

#if KVR_SSE2
// The passes of cfft_c and cfft_s on the SSE2 path, on bit-reversed data, under the caller's
// rounding in MXCSR; out of line, so no floating code of the caller crosses the change.
template <bool Inv> __attribute__((noinline)) void wide_c(const FftRecord* rec, Kvr32fc* d, int order, Kvr8u* buf) {
  const sse::Scope scope(x87::cw());
  const int N = 1 << order;
  if (order <= 10) {
    kvrs_cRadix4_32fc_Wide(d, N, table(rec, kTabRadix4), Inv);
    if (Inv ? rec->invScaled : rec->fwdScaled) kvrs_rbMpy1_32f_Wide(rec->scale, &d->re, 2 * idx(N));
  } else {
    kvrs_cFftLarge_32fc_Wide(rec, d, order, buf, Inv);
  }
}
template <bool Inv>
__attribute__((noinline)) void wide_s(const FftRecord* rec, float* re, float* im, int order, Kvr8u* buf) {
  const sse::Scope scope(x87::cw());
  const int N = 1 << order;
  if (order <= 10) {
    kvrs_crRadix4_32f_Wide(re, im, N, table(rec, kTabRadix4), Inv);
    if (Inv ? rec->invScaled : rec->fwdScaled) {
      kvrs_rbMpy1_32f_Wide(rec->scale, re, N);
      kvrs_rbMpy1_32f_Wide(rec->scale, im, N);
    }
  } else {
    kvrs_crFftLarge_32f_Wide(rec, re, im, order, buf, Inv);
  }
}
#endif

template <bool Inv>
KvrStatus cfft_c(const Kvr32fc* pSrc, Kvr32fc* pDst, const void* pSpec, Kvr8u* pBuffer, FftPath path) {
  if (!pSpec) return kvrStatusNullPointer;
  const FftRecord* rec = rec_of(pSpec);
  if (rec->tag != kvrTagFftC32fc) return kvrStatusSpecMismatch;
  if (!pSrc || !pDst) return kvrStatusNullPointer;
  const int order = rec->order;
  const bool scaled = Inv ? rec->invScaled : rec->fwdScaled;
  if (order <= 3) {
    if (scaled)
      (Inv ? kvrs_tabFixInvScaled_32fc : kvrs_tabFixFwdScaled_32fc)[order](pSrc, pDst, rec->scale);
    else
      (Inv ? kvrs_tabFixInv_32fc : kvrs_tabFixFwd_32fc)[order](pSrc, pDst);
    return kvrStatusOk;
  }
  WorkBuffer buf(rec, pBuffer);
  if (!buf.ok()) return kvrStatusOutOfMemory;
  const int N = 1 << order;
  [[maybe_unused]] const bool wide = kvrs_fftWidePath(path, &pSrc->re, 2 * idx(N));
  if (pSrc == pDst)
    kvrs_BitRev1_C(pDst, N, bitrev_list(rec));
  else
    kvrs_BitRev2_C(pSrc, pDst, N, bitrev_list(rec));
#if KVR_SSE2
  if (wide) {
    wide_c<Inv>(rec, pDst, order, buf.get());
    return kvrStatusOk;
  }
#endif
  if (order <= 10) {
    (Inv ? kvrs_cRadix4Inv_32fc : kvrs_cRadix4Fwd_32fc)(pDst, N, table(rec, kTabRadix4));
    if (scaled) kvrs_rbMpy1_32f(rec->scale, &pDst->re, 2 * idx(N));
  } else {
    (Inv ? kvrs_cFftInv_Large_32fc : kvrs_cFftFwd_Large_32fc)(rec, pDst, order, buf.get());
  }
  return kvrStatusOk;
}

template <bool Inv>
KvrStatus cfft_s(const Kvr32f* pSrcRe, const Kvr32f* pSrcIm, Kvr32f* pDstRe, Kvr32f* pDstIm, const void* pSpec,
                 Kvr8u* pBuffer, FftPath path) {
  if (!pSpec) return kvrStatusNullPointer;
  const FftRecord* rec = rec_of(pSpec);
  if (rec->tag != kvrTagFftC32f) return kvrStatusSpecMismatch;
  if (!pSrcRe || !pSrcIm || !pDstRe || !pDstIm) return kvrStatusNullPointer;
  const int order = rec->order;
  const bool scaled = Inv ? rec->invScaled : rec->fwdScaled;
  if (order <= 3) {
    if (scaled)
      (Inv ? kvrs_tabFixInvScaled_32f : kvrs_tabFixFwdScaled_32f)[order](pSrcRe, pSrcIm, pDstRe, pDstIm,
                                                                         rec->scale);
    else
      (Inv ? kvrs_tabFixInv_32f : kvrs_tabFixFwd_32f)[order](pSrcRe, pSrcIm, pDstRe, pDstIm);
    return kvrStatusOk;
  }
  WorkBuffer buf(rec, pBuffer);
  if (!buf.ok()) return kvrStatusOutOfMemory;
  const int N = 1 << order;
  // Each array on its own: in place when it is its own destination, out of place otherwise.
  const int32_t* list = bitrev_list(rec);
  [[maybe_unused]] const bool wide = kvrs_fftWidePath(path, pSrcRe, N, pSrcIm, N);
  if (pSrcRe == pDstRe)
    kvrs_BitRev1_4(pDstRe, N, list);
  else
    kvrs_BitRev2_S(pSrcRe, pDstRe, N, list);
  if (pSrcIm == pDstIm)
    kvrs_BitRev1_4(pDstIm, N, list);
  else
    kvrs_BitRev2_S(pSrcIm, pDstIm, N, list);
#if KVR_SSE2
  if (wide) {
    wide_s<Inv>(rec, pDstRe, pDstIm, order, buf.get());
    return kvrStatusOk;
  }
#endif
  if (order <= 10) {
    (Inv ? kvrs_crRadix4Inv_32f : kvrs_crRadix4Fwd_32f)(pDstRe, pDstIm, N, table(rec, kTabRadix4));
    if (scaled) {
      kvrs_rbMpy1_32f(rec->scale, pDstRe, N);
      kvrs_rbMpy1_32f(rec->scale, pDstIm, N);
    }
  } else {
    (Inv ? kvrs_crFftInv_Large_32f : kvrs_crFftFwd_Large_32f)(rec, pDstRe, pDstIm, order, buf.get());
  }
  return kvrStatusOk;
}

}  // namespace

KvrStatus kvrs_FFT_CToC_32fc(bool inv, const Kvr32fc* src, Kvr32fc* dst, const void* pRecord, Kvr8u* buffer,
                             FftPath path) {
  return inv ? cfft_c<true>(src, dst, pRecord, buffer, path) : cfft_c<false>(src, dst, pRecord, buffer, path);
}
KvrStatus kvrs_FFT_CToC_32f(bool inv, const float* srcRe, const float* srcIm, float* dstRe, float* dstIm,
                            const void* pRecord, Kvr8u* buffer, FftPath path) {
  return inv ? cfft_s<true>(srcRe, srcIm, dstRe, dstIm, pRecord, buffer, path)
             : cfft_s<false>(srcRe, srcIm, dstRe, dstIm, pRecord, buffer, path);
}

}  // namespace kvr

using kvr::buf_size;
using kvr::free_spec;
using kvr::init_alloc;

extern "C" {

KvrStatus kvrsFFTInitAlloc_C_32fc(FFTSpec_C_32fc** ppSpec, int order, int flag, KvrHint hint) {
  return init_alloc(reinterpret_cast<void**>(ppSpec), order, flag, hint, kvrTagFftC32fc);
}
KvrStatus kvrsFFTInitAlloc_C_32f(FFTSpec_C_32f** ppSpec, int order, int flag, KvrHint hint) {
  return init_alloc(reinterpret_cast<void**>(ppSpec), order, flag, hint, kvrTagFftC32f);
}
KvrStatus kvrsFFTInitAlloc_R_32f(FFTSpec_R_32f** ppSpec, int order, int flag, KvrHint hint) {
  return init_alloc(reinterpret_cast<void**>(ppSpec), order, flag, hint, kvrTagFftR32f);
}

KvrStatus kvrsFFTFree_C_32fc(FFTSpec_C_32fc* pSpec) { return free_spec(pSpec, kvrTagFftC32fc); }
KvrStatus kvrsFFTFree_C_32f(FFTSpec_C_32f* pSpec) { return free_spec(pSpec, kvrTagFftC32f); }
KvrStatus kvrsFFTFree_R_32f(FFTSpec_R_32f* pSpec) { return free_spec(pSpec, kvrTagFftR32f); }

KvrStatus kvrsFFTGetBufSize_C_32fc(const FFTSpec_C_32fc* pSpec, int* pSize) {
  return buf_size(pSpec, pSize, kvrTagFftC32fc);
}
KvrStatus kvrsFFTGetBufSize_C_32f(const FFTSpec_C_32f* pSpec, int* pSize) {
  return buf_size(pSpec, pSize, kvrTagFftC32f);
}
KvrStatus kvrsFFTGetBufSize_R_32f(const FFTSpec_R_32f* pSpec, int* pSize) {
  return buf_size(pSpec, pSize, kvrTagFftR32f);
}

KvrStatus kvrsFFTFwd_CToC_32fc(const Kvr32fc* pSrc, Kvr32fc* pDst, const FFTSpec_C_32fc* pSpec, Kvr8u* pBuffer) {
  return kvr::cfft_c<false>(pSrc, pDst, pSpec, pBuffer, kvr::FftPath::Auto);
}
KvrStatus kvrsFFTInv_CToC_32fc(const Kvr32fc* pSrc, Kvr32fc* pDst, const FFTSpec_C_32fc* pSpec, Kvr8u* pBuffer) {
  return kvr::cfft_c<true>(pSrc, pDst, pSpec, pBuffer, kvr::FftPath::Auto);
}
KvrStatus kvrsFFTFwd_CToC_32f(const Kvr32f* pSrcRe, const Kvr32f* pSrcIm, Kvr32f* pDstRe, Kvr32f* pDstIm,
                              const FFTSpec_C_32f* pSpec, Kvr8u* pBuffer) {
  return kvr::cfft_s<false>(pSrcRe, pSrcIm, pDstRe, pDstIm, pSpec, pBuffer, kvr::FftPath::Auto);
}
KvrStatus kvrsFFTInv_CToC_32f(const Kvr32f* pSrcRe, const Kvr32f* pSrcIm, Kvr32f* pDstRe, Kvr32f* pDstIm,
                              const FFTSpec_C_32f* pSpec, Kvr8u* pBuffer) {
  return kvr::cfft_s<true>(pSrcRe, pSrcIm, pDstRe, pDstIm, pSpec, pBuffer, kvr::FftPath::Auto);
}

}  // extern "C"
