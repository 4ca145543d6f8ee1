// kvri/arith/alpha_kernels.h: the row kernels of alpha premultiplication and compositing
// (kvri/arith/Alpha.cpp).
//
// Rows of len elements: pixels for AC4S (four samples, alpha last), samples for C1S (one- and
// three-channel rows alike). They check nothing and return nothing; len <= 0 writes nothing;
// nothing past element len - 1 is read or written; the packed state is left empty. Alphas
// arrive as int holding 0..M (M = 255 for 8u, 65535 for 16u). premul 1 means the sources are
// already premultiplied; any other value makes the kernel premultiply them by their alphas.
//   AlphaPremul AC4S: colours N(c, a) by the pixel's alpha, alpha copied (source may be dest).
//   AlphaPremulC AC4S: colours N(c, alpha), the constant written into every alpha.
//   AlphaPremulC C1S: every sample N(c, alpha).
//   AlphaComp<op> AC4S: per-pixel alphas, all four samples of the destination written.
//   AlphaComp<op>C AC4S: constant alphas on the colour samples; source alphas unused, the
//     destination alpha never touched. C1S: the same on every sample of a plain run.
//   In and Out with constant alphas never read pSrcB.
#ifndef KVRI_ARITH_ALPHA_KERNELS_H
#define KVRI_ARITH_ALPHA_KERNELS_H

#include "kvr_types.h"

namespace kvr {

void kvri_AlphaPremul_AC4S_8u(const Kvr8u* pSrc, Kvr8u* pDst, int len);
void kvri_AlphaPremulC_AC4S_8u(const Kvr8u* pSrc, Kvr8u* pDst, int alpha, int len);
void kvri_AlphaPremulC_C1S_8u(const Kvr8u* pSrc, Kvr8u* pDst, int alpha, int len);
void kvri_AlphaCompOver_AC4S_8u(const Kvr8u* pSrcA, const Kvr8u* pSrcB, Kvr8u* pDst, int len, int premul);
void kvri_AlphaCompIn_AC4S_8u(const Kvr8u* pSrcA, const Kvr8u* pSrcB, Kvr8u* pDst, int len, int premul);
void kvri_AlphaCompOut_AC4S_8u(const Kvr8u* pSrcA, const Kvr8u* pSrcB, Kvr8u* pDst, int len, int premul);
void kvri_AlphaCompAtop_AC4S_8u(const Kvr8u* pSrcA, const Kvr8u* pSrcB, Kvr8u* pDst, int len, int premul);
void kvri_AlphaCompXor_AC4S_8u(const Kvr8u* pSrcA, const Kvr8u* pSrcB, Kvr8u* pDst, int len, int premul);
void kvri_AlphaCompPlus_AC4S_8u(const Kvr8u* pSrcA, const Kvr8u* pSrcB, Kvr8u* pDst, int len, int premul);
void kvri_AlphaCompOverC_AC4S_8u(const Kvr8u* pSrcA, int alphaA, const Kvr8u* pSrcB, int alphaB, Kvr8u* pDst, int len, int premul);
void kvri_AlphaCompInC_AC4S_8u(const Kvr8u* pSrcA, int alphaA, const Kvr8u* pSrcB, int alphaB, Kvr8u* pDst, int len, int premul);
void kvri_AlphaCompOutC_AC4S_8u(const Kvr8u* pSrcA, int alphaA, const Kvr8u* pSrcB, int alphaB, Kvr8u* pDst, int len, int premul);
void kvri_AlphaCompAtopC_AC4S_8u(const Kvr8u* pSrcA, int alphaA, const Kvr8u* pSrcB, int alphaB, Kvr8u* pDst, int len, int premul);
void kvri_AlphaCompXorC_AC4S_8u(const Kvr8u* pSrcA, int alphaA, const Kvr8u* pSrcB, int alphaB, Kvr8u* pDst, int len, int premul);
void kvri_AlphaCompPlusC_AC4S_8u(const Kvr8u* pSrcA, int alphaA, const Kvr8u* pSrcB, int alphaB, Kvr8u* pDst, int len, int premul);
void kvri_AlphaCompOverC_C1S_8u(const Kvr8u* pSrcA, int alphaA, const Kvr8u* pSrcB, int alphaB, Kvr8u* pDst, int len, int premul);
void kvri_AlphaCompInC_C1S_8u(const Kvr8u* pSrcA, int alphaA, const Kvr8u* pSrcB, int alphaB, Kvr8u* pDst, int len, int premul);
void kvri_AlphaCompOutC_C1S_8u(const Kvr8u* pSrcA, int alphaA, const Kvr8u* pSrcB, int alphaB, Kvr8u* pDst, int len, int premul);
void kvri_AlphaCompAtopC_C1S_8u(const Kvr8u* pSrcA, int alphaA, const Kvr8u* pSrcB, int alphaB, Kvr8u* pDst, int len, int premul);
void kvri_AlphaCompXorC_C1S_8u(const Kvr8u* pSrcA, int alphaA, const Kvr8u* pSrcB, int alphaB, Kvr8u* pDst, int len, int premul);
void kvri_AlphaCompPlusC_C1S_8u(const Kvr8u* pSrcA, int alphaA, const Kvr8u* pSrcB, int alphaB, Kvr8u* pDst, int len, int premul);
void kvri_AlphaPremul_AC4S_16u(const Kvr16u* pSrc, Kvr16u* pDst, int len);
void kvri_AlphaPremulC_AC4S_16u(const Kvr16u* pSrc, Kvr16u* pDst, int alpha, int len);
void kvri_AlphaPremulC_C1S_16u(const Kvr16u* pSrc, Kvr16u* pDst, int alpha, int len);
void kvri_AlphaCompOver_AC4S_16u(const Kvr16u* pSrcA, const Kvr16u* pSrcB, Kvr16u* pDst, int len, int premul);
void kvri_AlphaCompIn_AC4S_16u(const Kvr16u* pSrcA, const Kvr16u* pSrcB, Kvr16u* pDst, int len, int premul);
void kvri_AlphaCompOut_AC4S_16u(const Kvr16u* pSrcA, const Kvr16u* pSrcB, Kvr16u* pDst, int len, int premul);
void kvri_AlphaCompAtop_AC4S_16u(const Kvr16u* pSrcA, const Kvr16u* pSrcB, Kvr16u* pDst, int len, int premul);
void kvri_AlphaCompXor_AC4S_16u(const Kvr16u* pSrcA, const Kvr16u* pSrcB, Kvr16u* pDst, int len, int premul);
void kvri_AlphaCompPlus_AC4S_16u(const Kvr16u* pSrcA, const Kvr16u* pSrcB, Kvr16u* pDst, int len, int premul);
void kvri_AlphaCompOverC_AC4S_16u(const Kvr16u* pSrcA, int alphaA, const Kvr16u* pSrcB, int alphaB, Kvr16u* pDst, int len, int premul);
void kvri_AlphaCompInC_AC4S_16u(const Kvr16u* pSrcA, int alphaA, const Kvr16u* pSrcB, int alphaB, Kvr16u* pDst, int len, int premul);
void kvri_AlphaCompOutC_AC4S_16u(const Kvr16u* pSrcA, int alphaA, const Kvr16u* pSrcB, int alphaB, Kvr16u* pDst, int len, int premul);
void kvri_AlphaCompAtopC_AC4S_16u(const Kvr16u* pSrcA, int alphaA, const Kvr16u* pSrcB, int alphaB, Kvr16u* pDst, int len, int premul);
void kvri_AlphaCompXorC_AC4S_16u(const Kvr16u* pSrcA, int alphaA, const Kvr16u* pSrcB, int alphaB, Kvr16u* pDst, int len, int premul);
void kvri_AlphaCompPlusC_AC4S_16u(const Kvr16u* pSrcA, int alphaA, const Kvr16u* pSrcB, int alphaB, Kvr16u* pDst, int len, int premul);
void kvri_AlphaCompOverC_C1S_16u(const Kvr16u* pSrcA, int alphaA, const Kvr16u* pSrcB, int alphaB, Kvr16u* pDst, int len, int premul);
void kvri_AlphaCompInC_C1S_16u(const Kvr16u* pSrcA, int alphaA, const Kvr16u* pSrcB, int alphaB, Kvr16u* pDst, int len, int premul);
void kvri_AlphaCompOutC_C1S_16u(const Kvr16u* pSrcA, int alphaA, const Kvr16u* pSrcB, int alphaB, Kvr16u* pDst, int len, int premul);
void kvri_AlphaCompAtopC_C1S_16u(const Kvr16u* pSrcA, int alphaA, const Kvr16u* pSrcB, int alphaB, Kvr16u* pDst, int len, int premul);
void kvri_AlphaCompXorC_C1S_16u(const Kvr16u* pSrcA, int alphaA, const Kvr16u* pSrcB, int alphaB, Kvr16u* pDst, int len, int premul);
void kvri_AlphaCompPlusC_C1S_16u(const Kvr16u* pSrcA, int alphaA, const Kvr16u* pSrcB, int alphaB, Kvr16u* pDst, int len, int premul);

}  // namespace kvr

#endif  // KVRI_ARITH_ALPHA_KERNELS_H
