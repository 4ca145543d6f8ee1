// kvri/transforms/Scaled2D.cpp: kvriFFT*_R_32s and kvriDFT*_R_32s, the scaled 8-bit forms of the
// real two-dimensional FFT and DFT: the 8u image is converted into a float image in the work buffer,
// the float transform runs in place on it, and the result is converted into a scaled 32s Pack2D (or
// back into 8u). They do no transform arithmetic of their own.
//
// Work buffer: the float image (W or 3W floats a row, rows contiguous), then the float transform's
// work area, which the AC4 forms reuse afterwards for one temporary row of 3W values.
#include <cstring>

#include "kvri_transforms.h"
#include "kvrs.h"
#include "kvri/transforms/frame2d.h"
#include "common/malloc.h"

namespace kvr {
namespace {

// The FFT record keeps the hint and a reserved word; the DFT record has neither.
struct FftScaled {
  // The tag marks a live record and is set back to 0 on release. W and H are not stored: they are
  // derived as 1 << orderX and 1 << orderY. bufSize is the byte count worked out at init, with the
  // image counted at three channels.
  int32_t tag, orderX, orderY, hint, bufSize, reserved;
  // Owned float spec that does the transform. It stays null from new_record until the float init
  // has run, so a build that stops before that has no inner spec to free.
  FFT2DSpec_R_32f* inner;
};
struct DftScaled {
  int32_t tag, width, height, bufSize;
  DFT2DSpec_R_32f* inner;
};

// Binds the shared templates below to the FFT. DftS offers the same names, so forward and inverse
// are written once; a member they start to use has to be added to both structs.
struct FftS {
  using Rec = FftScaled;
  using Inner = FFT2DSpec_R_32f;
  static constexpr int32_t kTag = kvrTagFft2dR32s;
  static int W(const Rec* r) { return 1 << r->orderX; }
  static int H(const Rec* r) { return 1 << r->orderY; }
  static constexpr auto fwd1 = kvriFFTFwd_RToPack_32f_C1R, fwd3 = kvriFFTFwd_RToPack_32f_C3R;
  static constexpr auto inv1 = kvriFFTInv_PackToR_32f_C1R, inv3 = kvriFFTInv_PackToR_32f_C3R;
  // Also the clean-up for a build that stops half way, hence the null test on inner. The inner
  // spec has to go before the record, which holds the pointer to it.
  static void release(Rec* r) {
    r->tag = 0;
    if (r->inner) kvriFFTFree_R_32f(r->inner);
    aligned_free(r);
  }
};
struct DftS {
  using Rec = DftScaled;
  using Inner = DFT2DSpec_R_32f;
  static constexpr int32_t kTag = kvrTagDft2dR32s;
  static int W(const Rec* r) { return r->width; }
  static int H(const Rec* r) { return r->height; }
  static constexpr auto fwd1 = kvriDFTFwd_RToPack_32f_C1R, fwd3 = kvriDFTFwd_RToPack_32f_C3R;
  static constexpr auto inv1 = kvriDFTInv_PackToR_32f_C1R, inv3 = kvriDFTInv_PackToR_32f_C3R;
  static void release(Rec* r) {
    r->tag = 0;
    if (r->inner) kvriDFTFree_R_32f(r->inner);
    aligned_free(r);
  }
};

// Allocates a zeroed record and sets its tag, or returns null when there is no memory. The zeroing
// matters: release reads inner, which must be null until the float init has run. The memory comes
// from aligned_alloc_bytes, so it goes back through aligned_free.
template <class Rec> Rec* new_record(int32_t tag) {
  Rec* r = static_cast<Rec*>(aligned_alloc_bytes(sizeof(Rec)));
  if (r) std::memset(r, 0, sizeof(Rec)), r->tag = tag;
  return r;
}

// 3W + 12WH + 16 + the inner size, in 64 bits; -1 when it does not fit the reported int. W and
// H are checked one by one first: for sizes near 2^31 each, 12WH itself would overflow 64 bits.
int64_t scaled_size(int64_t W, int64_t H, int inner) {
  // 12WH is the float image at three channels of 4 bytes, counted that way for C1 as well because
  // the record does not know which channel form will use it. At 16384 x 16384 it alone needs 12 *
  // 2^28 = 3221225472 bytes, more than an int holds, so the result is -1.
  if (W > kMaxBytes / 12 || H > kMaxBytes / 12 || W * H > kMaxBytes / 12) return -1;
  const int64_t s = 3 * W + 12 * W * H + 16 + inner;
  return s > kMaxBytes ? -1 : s;
}

KvrStatus init_fft(FFT2DSpec_R_32s** pp, int ox, int oy, int flag, KvrHint hint) {
  if (!pp) return kvrStatusNullPointer;
  if (ox < 0 || ox > 30 || oy < 0 || oy > 30) return kvrStatusBadFftOrder;
  FftScaled* raw = new_record<FftScaled>(kvrTagFft2dR32s);
  if (!raw) return kvrStatusOutOfMemory;
  raw->orderX = ox, raw->orderY = oy, raw->hint = hint;
  Building<FftScaled, FftS::release> r(raw);
  const int64_t W = int64_t(1) << ox, H = int64_t(1) << oy;
  // A first test with an inner size of 0 turns away sizes that cannot fit whatever the float
  // transform needs, before the float spec is built.
  if (scaled_size(W, H, 0) < 0) return kvrStatusOutOfMemory;
  if (KvrStatus st = kvriFFTInitAlloc_R_32f(&r->inner, ox, oy, flag, hint)) return st;
  int b = 0;
  kvriFFTGetBufSize_R_32f(r->inner, &b);
  const int64_t size = scaled_size(W, H, b);
  if (size < 0) return kvrStatusOutOfMemory;
  r->bufSize = int32_t(size);
  return r.publish(pp);
}

// Same steps as init_fft, with sizes of 1 or more in place of orders. The hint is passed to the
// float init and not stored.
KvrStatus init_dft(DFT2DSpec_R_32s** pp, KvriSize roi, int flag, KvrHint hint) {
  if (!pp) return kvrStatusNullPointer;
  if (roi.width < 1 || roi.height < 1) return kvrStatusBadSize;
  DftScaled* raw = new_record<DftScaled>(kvrTagDft2dR32s);
  if (!raw) return kvrStatusOutOfMemory;
  raw->width = roi.width, raw->height = roi.height;
  Building<DftScaled, DftS::release> r(raw);
  if (scaled_size(roi.width, roi.height, 0) < 0) return kvrStatusOutOfMemory;
  if (KvrStatus st = kvriDFTInitAlloc_R_32f(&r->inner, roi, flag, hint)) return st;
  int b = 0;
  kvriDFTGetBufSize_R_32f(r->inner, &b);
  const int64_t size = scaled_size(roi.width, roi.height, b);
  if (size < 0) return kvrStatusOutOfMemory;
  r->bufSize = int32_t(size);
  return r.publish(pp);
}

template <class F> KvrStatus free_rec(void* p) { return free_record<typename F::Rec>(p, F::kTag, F::release); }
template <class F> KvrStatus size_of(const void* p, int* pSize) {
  return record_size<typename F::Rec>(p, pSize, F::kTag);
}

// ch: 1 (C1), 3 (C3) or 4 (AC4: three channels transformed, alpha neither read nor written).
template <class F>
KvrStatus forward(const Kvr8u* pSrc, int srcStep, Kvr32s* pDst, int dstStep, const void* pSpec, int sf,
                  Kvr8u* pBuffer, int ch) {
  // Has to come first: the lines below cast pSpec to the record type and read its sizes.
  if (KvrStatus st = t2d::check<typename F::Rec>(pSpec, F::kTag, pSrc, pDst, srcStep, dstStep)) return st;
  const auto* r = static_cast<const typename F::Rec*>(pSpec);
  Work w(r->bufSize, pBuffer);
  if (!w.ok()) return kvrStatusOutOfMemory;
  // n is the number of floats in an image row and fStep its length in bytes. For C3 or AC4 with W
  // = 8, n is 24 and fStep 96; with H = 4 the inner work area then starts 384 bytes into the
  // buffer.
  const int W = F::W(r), H = F::H(r), n = ch == 1 ? W : 3 * W, fStep = 4 * n;
  float* img = w.as<float>();
  Kvr8u* after = w.get() + size_t(fStep) * size_t(H);
  const Kvr8u* src = pSrc;
  Kvr8u* dst = reinterpret_cast<Kvr8u*>(pDst);
  for (int y = 0; y < H; ++y) {
    const Kvr8u* s = src + ptrdiff_t(srcStep) * y;
    float* f = img + size_t(n) * size_t(y);
    if (ch != 4) {
      kvrsConvert_8u32f(s, f, n);
    } else {
      // Source pixels are 4 bytes apart, packed ones 3 floats: for x = 2, s[8] to s[10] go to f[6]
      // to f[8] and s[11], the alpha, is skipped.
      for (int x = 0; x < W; ++x)
        for (int c = 0; c < 3; ++c) f[3 * x + c] = float(s[4 * x + c]);  // exact
    }
  }
  // Source and destination are both img, so the packed spectrum replaces the image and keeps its
  // row length. The float transform gets after as its own work area, which starts where img ends.
  const KvrStatus st = ch == 1 ? F::fwd1(img, fStep, img, fStep, r->inner, after)
                               : F::fwd3(img, fStep, img, fStep, r->inner, after);
  // pDst has not been written yet, so a failed transform leaves it as it was.
  if (st) return st;
  for (int y = 0; y < H; ++y) {
    const float* f = img + size_t(n) * size_t(y);
    Kvr32s* d = reinterpret_cast<Kvr32s*>(dst + ptrdiff_t(dstStep) * y);
    if (ch != 4) {
      kvrsConvert_32f32s_Sfs(f, d, n, kvrRoundNearest, sf);
    } else {
      Kvr32s* t = reinterpret_cast<Kvr32s*>(after);
      kvrsConvert_32f32s_Sfs(f, t, n, kvrRoundNearest, sf);
      // Copies 12 bytes, three 32s values, a pixel and so leaves d[4 * x + 3] as the caller had
      // it. The detour through t is needed because the conversion writes its n values side by
      // side.
      for (int x = 0; x < W; ++x) std::memcpy(d + 4 * x, t + 3 * x, 12);
    }
  }
  return kvrStatusOk;
}

// The mirror of forward: the 32s packed spectrum is converted to float, transformed back in place,
// then scaled into 8u. The source rows are all read before the first destination row is written.
template <class F>
KvrStatus inverse(const Kvr32s* pSrc, int srcStep, Kvr8u* pDst, int dstStep, const void* pSpec, int sf,
                  Kvr8u* pBuffer, int ch) {
  if (KvrStatus st = t2d::check<typename F::Rec>(pSpec, F::kTag, pSrc, pDst, srcStep, dstStep)) return st;
  const auto* r = static_cast<const typename F::Rec*>(pSpec);
  Work w(r->bufSize, pBuffer);
  if (!w.ok()) return kvrStatusOutOfMemory;
  const int W = F::W(r), H = F::H(r), n = ch == 1 ? W : 3 * W, fStep = 4 * n;
  float* img = w.as<float>();
  Kvr8u* after = w.get() + size_t(fStep) * size_t(H);
  const Kvr8u* src = reinterpret_cast<const Kvr8u*>(pSrc);
  // Magnitudes above 2^24 round under the caller's mode (the conversion's own rule).
  for (int y = 0; y < H; ++y) {
    const Kvr32s* s = reinterpret_cast<const Kvr32s*>(src + ptrdiff_t(srcStep) * y);
    float* f = img + size_t(n) * size_t(y);
    if (ch != 4) {
      kvrsConvert_32s32f(s, f, n);
    } else {
      // Converts three values at a time because a fourth value follows them in the source; a
      // single call for the row would take in the alpha.
      for (int x = 0; x < W; ++x) kvrsConvert_32s32f(s + 4 * x, f + 3 * x, 3);
    }
  }
  const KvrStatus st = ch == 1 ? F::inv1(img, fStep, img, fStep, r->inner, after)
                               : F::inv3(img, fStep, img, fStep, r->inner, after);
  if (st) return st;
  for (int y = 0; y < H; ++y) {
    const float* f = img + size_t(n) * size_t(y);
    Kvr8u* d = pDst + ptrdiff_t(dstStep) * y;
    if (ch != 4) {
      kvrsConvert_32f8u_Sfs(f, d, n, kvrRoundNearest, sf);
    } else {
      // after holds one packed row of 3W bytes. A pixel then moves as 3 bytes, from after[3 * x]
      // to d[4 * x], and d[4 * x + 3] keeps its value.
      kvrsConvert_32f8u_Sfs(f, after, n, kvrRoundNearest, sf);
      for (int x = 0; x < W; ++x) std::memcpy(d + 4 * x, after + 3 * x, 3);
    }
  }
  return kvrStatusOk;
}

}  // namespace
}  // namespace kvr

using kvr::DftS;
using kvr::FftS;

extern "C" {

// The caller owns the record stored in *ppSpec and ends it with kvriFFTFree_R_32s, which also
// frees the inner float spec.
KvrStatus kvriFFTInitAlloc_R_32s(FFT2DSpec_R_32s** ppSpec, int orderX, int orderY, int flag, KvrHint hint) {
  return kvr::init_fft(ppSpec, orderX, orderY, flag, hint);
}
KvrStatus kvriDFTInitAlloc_R_32s(DFT2DSpec_R_32s** ppSpec, KvriSize roiSize, int flag, KvrHint hint) {
  return kvr::init_dft(ppSpec, roiSize, flag, hint);
}
KvrStatus kvriFFTGetBufSize_R_32s(const FFT2DSpec_R_32s* pSpec, int* pSize) { return kvr::size_of<FftS>(pSpec, pSize); }
KvrStatus kvriDFTGetBufSize_R_32s(const DFT2DSpec_R_32s* pSpec, int* pSize) { return kvr::size_of<DftS>(pSpec, pSize); }
KvrStatus kvriFFTFree_R_32s(FFT2DSpec_R_32s* pSpec) { return kvr::free_rec<FftS>(pSpec); }
KvrStatus kvriDFTFree_R_32s(DFT2DSpec_R_32s* pSpec) { return kvr::free_rec<DftS>(pSpec); }

KvrStatus kvriFFTFwd_RToPack_8u32s_C1RSfs(const Kvr8u* pSrc, int srcStep, Kvr32s* pDst, int dstStep,
                                          const FFT2DSpec_R_32s* pSpec, int scaleFactor, Kvr8u* pBuffer) {
  return kvr::forward<FftS>(pSrc, srcStep, pDst, dstStep, pSpec, scaleFactor, pBuffer, 1);
}
KvrStatus kvriFFTFwd_RToPack_8u32s_C3RSfs(const Kvr8u* pSrc, int srcStep, Kvr32s* pDst, int dstStep,
                                          const FFT2DSpec_R_32s* pSpec, int scaleFactor, Kvr8u* pBuffer) {
  return kvr::forward<FftS>(pSrc, srcStep, pDst, dstStep, pSpec, scaleFactor, pBuffer, 3);
}
// Mode 4: a source row spans 4W bytes and a destination row 16W bytes, though 3W values are
// transformed and the alpha columns stay untouched.
KvrStatus kvriFFTFwd_RToPack_8u32s_AC4RSfs(const Kvr8u* pSrc, int srcStep, Kvr32s* pDst, int dstStep,
                                           const FFT2DSpec_R_32s* pSpec, int scaleFactor, Kvr8u* pBuffer) {
  return kvr::forward<FftS>(pSrc, srcStep, pDst, dstStep, pSpec, scaleFactor, pBuffer, 4);
}
KvrStatus kvriDFTFwd_RToPack_8u32s_C1RSfs(const Kvr8u* pSrc, int srcStep, Kvr32s* pDst, int dstStep,
                                          const DFT2DSpec_R_32s* pSpec, int scaleFactor, Kvr8u* pBuffer) {
  return kvr::forward<DftS>(pSrc, srcStep, pDst, dstStep, pSpec, scaleFactor, pBuffer, 1);
}
KvrStatus kvriDFTFwd_RToPack_8u32s_C3RSfs(const Kvr8u* pSrc, int srcStep, Kvr32s* pDst, int dstStep,
                                          const DFT2DSpec_R_32s* pSpec, int scaleFactor, Kvr8u* pBuffer) {
  return kvr::forward<DftS>(pSrc, srcStep, pDst, dstStep, pSpec, scaleFactor, pBuffer, 3);
}
KvrStatus kvriDFTFwd_RToPack_8u32s_AC4RSfs(const Kvr8u* pSrc, int srcStep, Kvr32s* pDst, int dstStep,
                                           const DFT2DSpec_R_32s* pSpec, int scaleFactor, Kvr8u* pBuffer) {
  return kvr::forward<DftS>(pSrc, srcStep, pDst, dstStep, pSpec, scaleFactor, pBuffer, 4);
}
// In the inverse the step roles swap: srcStep walks rows of 32s values and dstStep rows of bytes.
KvrStatus kvriFFTInv_PackToR_32s8u_C1RSfs(const Kvr32s* pSrc, int srcStep, Kvr8u* pDst, int dstStep,
                                          const FFT2DSpec_R_32s* pSpec, int scaleFactor, Kvr8u* pBuffer) {
  return kvr::inverse<FftS>(pSrc, srcStep, pDst, dstStep, pSpec, scaleFactor, pBuffer, 1);
}
KvrStatus kvriFFTInv_PackToR_32s8u_C3RSfs(const Kvr32s* pSrc, int srcStep, Kvr8u* pDst, int dstStep,
                                          const FFT2DSpec_R_32s* pSpec, int scaleFactor, Kvr8u* pBuffer) {
  return kvr::inverse<FftS>(pSrc, srcStep, pDst, dstStep, pSpec, scaleFactor, pBuffer, 3);
}
KvrStatus kvriFFTInv_PackToR_32s8u_AC4RSfs(const Kvr32s* pSrc, int srcStep, Kvr8u* pDst, int dstStep,
                                           const FFT2DSpec_R_32s* pSpec, int scaleFactor, Kvr8u* pBuffer) {
  return kvr::inverse<FftS>(pSrc, srcStep, pDst, dstStep, pSpec, scaleFactor, pBuffer, 4);
}
KvrStatus kvriDFTInv_PackToR_32s8u_C1RSfs(const Kvr32s* pSrc, int srcStep, Kvr8u* pDst, int dstStep,
                                          const DFT2DSpec_R_32s* pSpec, int scaleFactor, Kvr8u* pBuffer) {
  return kvr::inverse<DftS>(pSrc, srcStep, pDst, dstStep, pSpec, scaleFactor, pBuffer, 1);
}
KvrStatus kvriDFTInv_PackToR_32s8u_C3RSfs(const Kvr32s* pSrc, int srcStep, Kvr8u* pDst, int dstStep,
                                          const DFT2DSpec_R_32s* pSpec, int scaleFactor, Kvr8u* pBuffer) {
  return kvr::inverse<DftS>(pSrc, srcStep, pDst, dstStep, pSpec, scaleFactor, pBuffer, 3);
}
KvrStatus kvriDFTInv_PackToR_32s8u_AC4RSfs(const Kvr32s* pSrc, int srcStep, Kvr8u* pDst, int dstStep,
                                           const DFT2DSpec_R_32s* pSpec, int scaleFactor, Kvr8u* pBuffer) {
  return kvr::inverse<DftS>(pSrc, srcStep, pDst, dstStep, pSpec, scaleFactor, pBuffer, 4);
}

}  // extern "C"
