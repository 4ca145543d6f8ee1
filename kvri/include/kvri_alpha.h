/* kvri_alpha.h: alpha premultiplication and Porter-Duff compositing of 8u and 16u images. */
#ifndef KVRI_ALPHA_H
#define KVRI_ALPHA_H

#include "kvr_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* KvrAlphaOp: the compositing operation. 0..5 premultiply the sources by their alphas first;
   6..11 take sources that are already premultiplied. */
typedef int KvrAlphaOp;
enum {
  kvrAlphaOver = 0,
  kvrAlphaIn = 1,
  kvrAlphaOut = 2,
  kvrAlphaAtop = 3,
  kvrAlphaXor = 4,
  kvrAlphaPlus = 5,
  kvrAlphaOverPremul = 6,
  kvrAlphaInPremul = 7,
  kvrAlphaOutPremul = 8,
  kvrAlphaAtopPremul = 9,
  kvrAlphaXorPremul = 10,
  kvrAlphaPlusPremul = 11
};

/* Premultiplication: each colour sample c becomes floor(c * a / M) (M = 255 or 65535, never
   rounded up). AlphaPremul: a is each pixel's alpha, which is copied. AlphaPremulC: a is the
   constant; AC4 writes the constant into every destination alpha, C3 and C1 scale every
   sample. Returns -8 for a null pointer, -6 for a width or height below 1, -14 for a step below
   1, else 0. */
KVR_API KvrStatus kvriAlphaPremul_8u_AC4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriAlphaPremul_8u_AC4IR(Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriAlphaPremul_16u_AC4R(const Kvr16u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriAlphaPremul_16u_AC4IR(Kvr16u* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriAlphaPremulC_8u_AC4R(const Kvr8u* pSrc, int srcStep, Kvr8u alpha, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriAlphaPremulC_8u_AC4IR(Kvr8u alpha, Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriAlphaPremulC_8u_C3R(const Kvr8u* pSrc, int srcStep, Kvr8u alpha, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriAlphaPremulC_8u_C3IR(Kvr8u alpha, Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriAlphaPremulC_8u_C1R(const Kvr8u* pSrc, int srcStep, Kvr8u alpha, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriAlphaPremulC_8u_C1IR(Kvr8u alpha, Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriAlphaPremulC_16u_AC4R(const Kvr16u* pSrc, int srcStep, Kvr16u alpha, Kvr16u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriAlphaPremulC_16u_AC4IR(Kvr16u alpha, Kvr16u* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriAlphaPremulC_16u_C3R(const Kvr16u* pSrc, int srcStep, Kvr16u alpha, Kvr16u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriAlphaPremulC_16u_C3IR(Kvr16u alpha, Kvr16u* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriAlphaPremulC_16u_C1R(const Kvr16u* pSrc, int srcStep, Kvr16u alpha, Kvr16u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriAlphaPremulC_16u_C1IR(Kvr16u alpha, Kvr16u* pSrcDst, int srcDstStep, KvriSize roiSize);

/* Compositing of the first source A with the second B by alphaType (N(x, y) = floor(x*y/M),
   sums saturated at M; A', B' the sources premultiplied by their alphas for codes 0..5, as
   they are for 6..11): Over A' + N(B', M - aA), In N(A', aB), Out N(A', M - aB), Atop
   N(A', aB) + N(B', M - aA), Xor N(A', M - aB) + N(B', M - aA), Plus A' + B'. AlphaComp uses
   each pixel's alphas and writes the same formula on the alphas (Atop: aB) into the destination
   alpha. AlphaCompC uses the constants alpha1 and alpha2; AC4 ignores the source alphas and
   leaves the destination alpha as it was; C3 and C1 treat every sample as a colour sample; In
   and Out never read pSrc2's samples. Returns -8 for a null pointer, -6 for a width or height
   below 1, -14 for a step below 1, then -50 for an alphaType outside 0..11, else 0. */
KVR_API KvrStatus kvriAlphaComp_8u_AC4R(const Kvr8u* pSrc1, int src1Step, const Kvr8u* pSrc2, int src2Step, Kvr8u* pDst, int dstStep, KvriSize roiSize, KvrAlphaOp alphaType);
KVR_API KvrStatus kvriAlphaComp_16u_AC4R(const Kvr16u* pSrc1, int src1Step, const Kvr16u* pSrc2, int src2Step, Kvr16u* pDst, int dstStep, KvriSize roiSize, KvrAlphaOp alphaType);
KVR_API KvrStatus kvriAlphaCompC_8u_AC4R(const Kvr8u* pSrc1, int src1Step, Kvr8u alpha1, const Kvr8u* pSrc2, int src2Step, Kvr8u alpha2, Kvr8u* pDst, int dstStep, KvriSize roiSize, KvrAlphaOp alphaType);
KVR_API KvrStatus kvriAlphaCompC_8u_C3R(const Kvr8u* pSrc1, int src1Step, Kvr8u alpha1, const Kvr8u* pSrc2, int src2Step, Kvr8u alpha2, Kvr8u* pDst, int dstStep, KvriSize roiSize, KvrAlphaOp alphaType);
KVR_API KvrStatus kvriAlphaCompC_8u_C1R(const Kvr8u* pSrc1, int src1Step, Kvr8u alpha1, const Kvr8u* pSrc2, int src2Step, Kvr8u alpha2, Kvr8u* pDst, int dstStep, KvriSize roiSize, KvrAlphaOp alphaType);
KVR_API KvrStatus kvriAlphaCompC_16u_AC4R(const Kvr16u* pSrc1, int src1Step, Kvr16u alpha1, const Kvr16u* pSrc2, int src2Step, Kvr16u alpha2, Kvr16u* pDst, int dstStep, KvriSize roiSize, KvrAlphaOp alphaType);
KVR_API KvrStatus kvriAlphaCompC_16u_C3R(const Kvr16u* pSrc1, int src1Step, Kvr16u alpha1, const Kvr16u* pSrc2, int src2Step, Kvr16u alpha2, Kvr16u* pDst, int dstStep, KvriSize roiSize, KvrAlphaOp alphaType);
KVR_API KvrStatus kvriAlphaCompC_16u_C1R(const Kvr16u* pSrc1, int src1Step, Kvr16u alpha1, const Kvr16u* pSrc2, int src2Step, Kvr16u alpha2, Kvr16u* pDst, int dstStep, KvriSize roiSize, KvrAlphaOp alphaType);

#ifdef __cplusplus
}
#endif

#endif /* KVRI_ALPHA_H */
