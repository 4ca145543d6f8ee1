// kvri/transforms/DFT2D.cpp: kvriDFT*, the two-dimensional DFT of images of any size:
// complex Kvr32fc images in natural order and real float images to and from Pack2D.
#include "kvri/transforms/fourier2d.h"

namespace kvr {
namespace {

// The DFT family: sizes are lengths from 1, rows and columns are 1-D DFT records of any length.
struct DftFamily {
  using C = DFTSpec_C_32fc;
  using R = DFTSpec_R_32f;
  // The two 2-D tags tell a complex record from a real one; they are separate from the 1-D tags
  // that needC and needR pass below.
  static constexpr int32_t kTagC = kvrTagDft2dC32fc, kTagR = kvrTagDft2dR32f;
  // A compile-time constant, so code that tests it can drop the unused path. The FFT family sets
  // it to true.
  static constexpr bool kTwoColumnsTogether = false;  // complex columns of a width of 2
  // Only the lower bound is tested: 1 x 1 passes, while 0 x 8 and a negative side give
  // kvrStatusBadSize.
  static KvrStatus check_sizes(int w, int h) { return w < 1 || h < 1 ? kvrStatusBadSize : kvrStatusOk; }
  // The size parameter is already the length here. It is widened to 64 bits so that a product of
  // two lengths can be formed without overflow: 65536 * 65536 is 2^32, too large for a 32-bit int.
  static int64_t length(int n) { return n; }
  static KvrStatus initC(C** p, int n, int flag, KvrHint h) { return kvrsDFTInitAlloc_C_32fc(p, n, flag, h); }
  static KvrStatus initR(R** p, int n, int flag, KvrHint h) { return kvrsDFTInitAlloc_R_32f(p, n, flag, h); }
  // One sizing function serves both 1-D kinds and the tag selects between them, so the tag must
  // match the record that initC builds; needR is paired with initR in the same way.
  static RecordSize needC(int n) { return kvrs_dftSize(n, kvrTagDftC32fc); }
  static RecordSize needR(int n) { return kvrs_dftSize(n, kvrTagDftR32f); }
  // The size comes back through s alone; the wrapper returns nothing, so a caller has no status to
  // test.
  static void sizeC(const C* p, int* s) { kvrsDFTGetBufSize_C_32fc(p, s); }
  static void sizeR(const R* p, int* s) { kvrsDFTGetBufSize_R_32f(p, s); }
  static void freeC(C* p) { kvrsDFTFree_C_32fc(p); }
  static void freeR(R* p) { kvrsDFTFree_R_32f(p); }
  // These four names are the same in both families, which lets the shared template pick a
  // transform by member name and direction without knowing which family it has.
  static constexpr auto fwd_c = t2d::dft_fwd_c, inv_c = t2d::dft_inv_c;
  static constexpr auto fwd_pack = t2d::dft_fwd_pack, inv_pack = t2d::dft_inv_pack;
};
using F2 = Fourier2d<DftFamily>;

}  // namespace
}  // namespace kvr

using kvr::F2;
using kvr::t2d::kPixAC4;
using kvr::t2d::kPixC1;
using kvr::t2d::kPixC3;

extern "C" {

// Width goes before height, the order in which check_sizes takes them. No argument is tested here;
// the status of the template is returned as it is.
KvrStatus kvriDFTInitAlloc_C_32fc(DFT2DSpec_C_32fc** ppSpec, KvriSize roiSize, int flag, KvrHint hint) {
  return F2::init_c(ppSpec, roiSize.width, roiSize.height, flag, hint);
}
// No channel count is given, so one real record serves the C1, C3 and AC4 calls below; each call
// names its own pixel layout.
KvrStatus kvriDFTInitAlloc_R_32f(DFT2DSpec_R_32f** ppSpec, KvriSize roiSize, int flag, KvrHint hint) {
  return F2::init_r(ppSpec, roiSize.width, roiSize.height, flag, hint);
}
// The size is asked from the record alone, without a direction, so one buffer size covers both the
// forward and the inverse call.
KvrStatus kvriDFTGetBufSize_C_32fc(const DFT2DSpec_C_32fc* pSpec, int* pSize) { return F2::size_c(pSpec, pSize); }
KvrStatus kvriDFTGetBufSize_R_32f(const DFT2DSpec_R_32f* pSpec, int* pSize) { return F2::size_r(pSpec, pSize); }
KvrStatus kvriDFTFree_C_32fc(DFT2DSpec_C_32fc* pSpec) { return F2::free_c(pSpec); }
KvrStatus kvriDFTFree_R_32f(DFT2DSpec_R_32f* pSpec) { return F2::free_r(pSpec); }
KvrStatus kvriDFTFwd_CToC_32fc_C1R(const Kvr32fc* pSrc, int srcStep, Kvr32fc* pDst, int dstStep,
                                   const DFT2DSpec_C_32fc* pSpec, Kvr8u* pBuffer) {
  return F2::complex_c1<false>(pSrc, srcStep, pDst, dstStep, pSpec, pBuffer);
}
KvrStatus kvriDFTInv_CToC_32fc_C1R(const Kvr32fc* pSrc, int srcStep, Kvr32fc* pDst, int dstStep,
                                   const DFT2DSpec_C_32fc* pSpec, Kvr8u* pBuffer) {
  return F2::complex_c1<true>(pSrc, srcStep, pDst, dstStep, pSpec, pBuffer);
}
// Direction is a template argument and pixel layout a run-time one, so the six real entry points
// share two instantiations, real<false> and real<true>.
KvrStatus kvriDFTFwd_RToPack_32f_C1R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep,
                                     const DFT2DSpec_R_32f* pSpec, Kvr8u* pBuffer) {
  return F2::real<false>(pSrc, srcStep, pDst, dstStep, pSpec, pBuffer, kPixC1);
}
KvrStatus kvriDFTFwd_RToPack_32f_C3R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep,
                                     const DFT2DSpec_R_32f* pSpec, Kvr8u* pBuffer) {
  return F2::real<false>(pSrc, srcStep, pDst, dstStep, pSpec, pBuffer, kPixC3);
}
KvrStatus kvriDFTFwd_RToPack_32f_AC4R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep,
                                      const DFT2DSpec_R_32f* pSpec, Kvr8u* pBuffer) {
  return F2::real<false>(pSrc, srcStep, pDst, dstStep, pSpec, pBuffer, kPixAC4);
}
// Source and destination swap roles here: pSrc holds the packed spectrum and pDst receives the
// image. Both are Kvr32f with the same parameter list as the forward call, so the compiler cannot
// catch a mix-up.
KvrStatus kvriDFTInv_PackToR_32f_C1R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep,
                                     const DFT2DSpec_R_32f* pSpec, Kvr8u* pBuffer) {
  return F2::real<true>(pSrc, srcStep, pDst, dstStep, pSpec, pBuffer, kPixC1);
}
KvrStatus kvriDFTInv_PackToR_32f_C3R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep,
                                     const DFT2DSpec_R_32f* pSpec, Kvr8u* pBuffer) {
  return F2::real<true>(pSrc, srcStep, pDst, dstStep, pSpec, pBuffer, kPixC3);
}
KvrStatus kvriDFTInv_PackToR_32f_AC4R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep,
                                      const DFT2DSpec_R_32f* pSpec, Kvr8u* pBuffer) {
  return F2::real<true>(pSrc, srcStep, pDst, dstStep, pSpec, pBuffer, kPixAC4);
}

}  // extern "C"
