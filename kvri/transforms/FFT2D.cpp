// kvri/transforms/FFT2D.cpp: kvriFFT*, the two-dimensional FFT of 2^orderX x 2^orderY images:
// complex Kvr32fc images in natural order and real float images to and from Pack2D.
#include "kvri/transforms/fourier2d.h"

namespace kvr {
namespace {

// The FFT family: sizes are orders 0..30, rows and columns are 1-D FFT records.
struct FftFamily {
  using C = FFTSpec_C_32fc;
  using R = FFTSpec_R_32f;
  static constexpr int32_t kTagC = kvrTagFft2dC32fc, kTagR = kvrTagFft2dR32f;
  // The DFT family has false here, so the two families can take different column paths for an
  // image two columns wide, which is orderX = 1.
  static constexpr bool kTwoColumnsTogether = true;  // complex columns of a width of 2
  // Both arguments are exponents, so 0 is valid and means a length of 1. The upper limit of 30
  // keeps each length within a 32-bit int: 2^30 is 1073741824, while 2^31 would not fit. A bad
  // order has its own status, distinct from the size error of the DFT family.
  static KvrStatus check_sizes(int ox, int oy) {
    return ox < 0 || ox > 30 || oy < 0 || oy > 30 ? kvrStatusBadFftOrder : kvrStatusOk;
  }
  // The cast comes before the shift so that the shift is done in 64 bits; two lengths of the
  // largest order multiply to 2^60, which still fits. The order must have passed check_sizes,
  // since shifting by a negative count is undefined.
  static int64_t length(int order) { return int64_t(1) << order; }
  // The order goes on as an exponent: o = 8 asks for a 256-point record, not one of 8 points. Use
  // length() where a count of elements is needed.
  static KvrStatus initC(C** p, int o, int flag, KvrHint h) { return kvrsFFTInitAlloc_C_32fc(p, o, flag, h); }
  static KvrStatus initR(R** p, int o, int flag, KvrHint h) { return kvrsFFTInitAlloc_R_32f(p, o, flag, h); }
  // A flag, not a tag as in the DFT family, selects the kind: false sizes the complex record, true
  // the real one. It must agree with initC and initR.
  static RecordSize needC(int o) { return kvrs_fftSize(o, false); }
  static RecordSize needR(int o) { return kvrs_fftSize(o, true); }
  static void sizeC(const C* p, int* s) { kvrsFFTGetBufSize_C_32fc(p, s); }
  static void sizeR(const R* p, int* s) { kvrsFFTGetBufSize_R_32f(p, s); }
  static void freeC(C* p) { kvrsFFTFree_C_32fc(p); }
  static void freeR(R* p) { kvrsFFTFree_R_32f(p); }
  // Each constant fixes its transform at compile time; the pack pair serves real images and the
  // other pair complex ones.
  static constexpr auto fwd_c = t2d::fft_fwd_c, inv_c = t2d::fft_inv_c;
  static constexpr auto fwd_pack = t2d::fft_fwd_pack, inv_pack = t2d::fft_inv_pack;
};
using F2 = Fourier2d<FftFamily>;

}  // namespace
}  // namespace kvr

using kvr::F2;
using kvr::t2d::kPixAC4;
using kvr::t2d::kPixC1;
using kvr::t2d::kPixC3;

extern "C" {

// The sizes are two plain exponents, not a KvriSize: orderX = 9 with orderY = 8 describes an image
// 512 wide and 256 high. A side such as 640 is no power of two and needs the DFT entry points.
KvrStatus kvriFFTInitAlloc_C_32fc(FFT2DSpec_C_32fc** ppSpec, int orderX, int orderY, int flag, KvrHint hint) {
  return F2::init_c(ppSpec, orderX, orderY, flag, hint);
}
// The record is made without naming a pixel layout or a direction, so the same one can be passed
// to each of the six real calls below.
KvrStatus kvriFFTInitAlloc_R_32f(FFT2DSpec_R_32f** ppSpec, int orderX, int orderY, int flag, KvrHint hint) {
  return F2::init_r(ppSpec, orderX, orderY, flag, hint);
}
// The record has to exist before this call, because the buffer size is derived from it; the result
// then sizes the pBuffer given to the transforms.
KvrStatus kvriFFTGetBufSize_C_32fc(const FFT2DSpec_C_32fc* pSpec, int* pSize) { return F2::size_c(pSpec, pSize); }
KvrStatus kvriFFTGetBufSize_R_32f(const FFT2DSpec_R_32f* pSpec, int* pSize) { return F2::size_r(pSpec, pSize); }
// Complex and real records have separate release functions, each to be used with the InitAlloc
// function of the same suffix.
KvrStatus kvriFFTFree_C_32fc(FFT2DSpec_C_32fc* pSpec) { return F2::free_c(pSpec); }
KvrStatus kvriFFTFree_R_32f(FFT2DSpec_R_32f* pSpec) { return F2::free_r(pSpec); }
KvrStatus kvriFFTFwd_CToC_32fc_C1R(const Kvr32fc* pSrc, int srcStep, Kvr32fc* pDst, int dstStep,
                                   const FFT2DSpec_C_32fc* pSpec, Kvr8u* pBuffer) {
  return F2::complex_c1<false>(pSrc, srcStep, pDst, dstStep, pSpec, pBuffer);
}
// The inverse differs from the forward call just in the template argument, and takes the same
// record type and buffer.
KvrStatus kvriFFTInv_CToC_32fc_C1R(const Kvr32fc* pSrc, int srcStep, Kvr32fc* pDst, int dstStep,
                                   const FFT2DSpec_C_32fc* pSpec, Kvr8u* pBuffer) {
  return F2::complex_c1<true>(pSrc, srcStep, pDst, dstStep, pSpec, pBuffer);
}
KvrStatus kvriFFTFwd_RToPack_32f_C1R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep,
                                     const FFT2DSpec_R_32f* pSpec, Kvr8u* pBuffer) {
  return F2::real<false>(pSrc, srcStep, pDst, dstStep, pSpec, pBuffer, kPixC1);
}
KvrStatus kvriFFTFwd_RToPack_32f_C3R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep,
                                     const FFT2DSpec_R_32f* pSpec, Kvr8u* pBuffer) {
  return F2::real<false>(pSrc, srcStep, pDst, dstStep, pSpec, pBuffer, kPixC3);
}
KvrStatus kvriFFTFwd_RToPack_32f_AC4R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep,
                                      const FFT2DSpec_R_32f* pSpec, Kvr8u* pBuffer) {
  return F2::real<false>(pSrc, srcStep, pDst, dstStep, pSpec, pBuffer, kPixAC4);
}
KvrStatus kvriFFTInv_PackToR_32f_C1R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep,
                                     const FFT2DSpec_R_32f* pSpec, Kvr8u* pBuffer) {
  return F2::real<true>(pSrc, srcStep, pDst, dstStep, pSpec, pBuffer, kPixC1);
}
KvrStatus kvriFFTInv_PackToR_32f_C3R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep,
                                     const FFT2DSpec_R_32f* pSpec, Kvr8u* pBuffer) {
  return F2::real<true>(pSrc, srcStep, pDst, dstStep, pSpec, pBuffer, kPixC3);
}
// The layout constant must agree with the suffix of the function name: the C1, C3 and AC4
// signatures are identical, so a wrong constant would still compile.
KvrStatus kvriFFTInv_PackToR_32f_AC4R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep,
                                      const FFT2DSpec_R_32f* pSpec, Kvr8u* pBuffer) {
  return F2::real<true>(pSrc, srcStep, pDst, dstStep, pSpec, pBuffer, kPixAC4);
}

}  // extern "C"
