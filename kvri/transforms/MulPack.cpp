// kvri/transforms/MulPack.cpp: kvriMulPack_32f_* and kvriMulPackConj_32f_*, the product and the
// conjugate product of Pack2D spectra, cell by cell.
//
// On the x87 unit with float operands: each product of two floats is exact in extended precision,
// the two products of a complex part are summed with one rounding to the 64-bit significand, and
// the result is rounded once to float when stored, all under the caller's control word. No
// clamping: overflow gives infinities, NaNs propagate.
#include "kvri_transforms.h"
#include "kvri/transforms/pack2d.h"
#include "common/x87.h"

namespace kvr {
namespace {

using ext = long double;

template <bool Conj> struct MulPack32f {
  float real(float s, float d) const {
    float r;
    x87::stp(&r, ext(s) * ext(d));
    return r;
  }
  // Product: (sr dr - si di, sr di + si dr); conjugate product s conj(d): (sr dr + si di, si dr - sr di).
  void cplx(float sr, float si, float dr, float di, float& re, float& im) const {
    const ext a = sr, b = si, c = dr, e = di;
    x87::stp(&re, Conj ? a * c + b * e : a * c - b * e);
    x87::stp(&im, Conj ? b * c - a * e : a * e + b * c);
  }
};

// Checks: pointers -8, steps -14, size -6; steps in whole floats.
template <bool Conj>
KvrStatus mul(const float* s, int sStep, const float* d, int dStep, float* o, int oStep, KvriSize roi, int pix) {
  if (!s || !d || !o) return kvrStatusNullPointer;
  if (sStep < 1 || dStep < 1 || oStep < 1) return kvrStatusBadStep;
  if (roi.width < 1 || roi.height < 1) return kvrStatusBadSize;
  pack2d::walk<float>({s, sStep / 4}, {d, dStep / 4}, {o, oStep / 4}, roi.width, roi.height, pix, pix == 1 ? 1 : 3,
                      MulPack32f<Conj>{});
  return kvrStatusOk;
}

}  // namespace
}  // namespace kvr

extern "C" {

KvrStatus kvriMulPack_32f_C1IR(const Kvr32f* pSrc, int srcStep, Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize) {
  return kvr::mul<false>(pSrc, srcStep, pSrcDst, srcDstStep, pSrcDst, srcDstStep, roiSize, 1);
}
KvrStatus kvriMulPack_32f_C3IR(const Kvr32f* pSrc, int srcStep, Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize) {
  return kvr::mul<false>(pSrc, srcStep, pSrcDst, srcDstStep, pSrcDst, srcDstStep, roiSize, 3);
}
KvrStatus kvriMulPack_32f_AC4IR(const Kvr32f* pSrc, int srcStep, Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize) {
  return kvr::mul<false>(pSrc, srcStep, pSrcDst, srcDstStep, pSrcDst, srcDstStep, roiSize, 4);
}
KvrStatus kvriMulPack_32f_C1R(const Kvr32f* pSrc1, int src1Step, const Kvr32f* pSrc2, int src2Step, Kvr32f* pDst,
                              int dstStep, KvriSize roiSize) {
  return kvr::mul<false>(pSrc1, src1Step, pSrc2, src2Step, pDst, dstStep, roiSize, 1);
}
KvrStatus kvriMulPack_32f_C3R(const Kvr32f* pSrc1, int src1Step, const Kvr32f* pSrc2, int src2Step, Kvr32f* pDst,
                              int dstStep, KvriSize roiSize) {
  return kvr::mul<false>(pSrc1, src1Step, pSrc2, src2Step, pDst, dstStep, roiSize, 3);
}
KvrStatus kvriMulPack_32f_AC4R(const Kvr32f* pSrc1, int src1Step, const Kvr32f* pSrc2, int src2Step, Kvr32f* pDst,
                               int dstStep, KvriSize roiSize) {
  return kvr::mul<false>(pSrc1, src1Step, pSrc2, src2Step, pDst, dstStep, roiSize, 4);
}
KvrStatus kvriMulPackConj_32f_C1IR(const Kvr32f* pSrc, int srcStep, Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize) {
  return kvr::mul<true>(pSrc, srcStep, pSrcDst, srcDstStep, pSrcDst, srcDstStep, roiSize, 1);
}
KvrStatus kvriMulPackConj_32f_C3IR(const Kvr32f* pSrc, int srcStep, Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize) {
  return kvr::mul<true>(pSrc, srcStep, pSrcDst, srcDstStep, pSrcDst, srcDstStep, roiSize, 3);
}
KvrStatus kvriMulPackConj_32f_AC4IR(const Kvr32f* pSrc, int srcStep, Kvr32f* pSrcDst, int srcDstStep,
                                    KvriSize roiSize) {
  return kvr::mul<true>(pSrc, srcStep, pSrcDst, srcDstStep, pSrcDst, srcDstStep, roiSize, 4);
}

}  // extern "C"
