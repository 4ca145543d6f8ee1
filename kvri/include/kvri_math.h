/* kvri_math.h: absolute value, square, square root, exponential and logarithm of images. */
#ifndef KVRI_MATH_H
#define KVRI_MATH_H

#include "kvr_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Abs: |x| (16s: -32768 gives 32767; 32f: the sign bit cleared, the AC4 forms through the x87
   unit, which makes a signalling NaN quiet). Sqr: x * x (8u, 16u, 16s times 2^-scaleFactor,
   rounded half to even and saturated; 32f rounded to single). Sqrt: the square root (8u, 16u,
   16s times 2^-scaleFactor, rounded to nearest and saturated, a negative 16s sample giving 0;
   32f in single precision, a negative sample giving NaN). C3 rows are 3 x width samples; AC4
   leaves the destination alpha as it was (the AC4 square and square root compute all four
   samples into a buffer of their own first). Rows of 16-bit and 32f images advance by the step
   rounded down to a multiple of the sample size. Returns -8 for a null pointer, -6 for a width
   or height below 1, -14 for a step below 1, -9 when the AC4 row buffer cannot be allocated
   (nothing written); else 0, except the 16s and 32f square roots, which return 3 when any
   sample (an AC4 alpha included) was negative. */
KVR_API KvrStatus kvriAbs_16s_C1R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriAbs_16s_C3R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriAbs_16s_AC4R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriAbs_16s_C1IR(Kvr16s* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriAbs_16s_C3IR(Kvr16s* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriAbs_16s_AC4IR(Kvr16s* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriAbs_32f_C1R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriAbs_32f_C3R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriAbs_32f_AC4R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriAbs_32f_C1IR(Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriAbs_32f_C3IR(Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriAbs_32f_AC4IR(Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriSqr_8u_C1RSfs(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriSqr_8u_C3RSfs(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriSqr_8u_AC4RSfs(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriSqr_8u_C1IRSfs(Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriSqr_8u_C3IRSfs(Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriSqr_8u_AC4IRSfs(Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriSqr_16u_C1RSfs(const Kvr16u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriSqr_16u_C3RSfs(const Kvr16u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriSqr_16u_AC4RSfs(const Kvr16u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriSqr_16u_C1IRSfs(Kvr16u* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriSqr_16u_C3IRSfs(Kvr16u* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriSqr_16u_AC4IRSfs(Kvr16u* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriSqr_16s_C1RSfs(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriSqr_16s_C3RSfs(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriSqr_16s_AC4RSfs(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriSqr_16s_C1IRSfs(Kvr16s* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriSqr_16s_C3IRSfs(Kvr16s* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriSqr_16s_AC4IRSfs(Kvr16s* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriSqr_32f_C1R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriSqr_32f_C3R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriSqr_32f_AC4R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriSqr_32f_C1IR(Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriSqr_32f_C3IR(Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriSqr_32f_AC4IR(Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriSqrt_8u_C1RSfs(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriSqrt_8u_C3RSfs(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriSqrt_8u_AC4RSfs(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriSqrt_8u_C1IRSfs(Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriSqrt_8u_C3IRSfs(Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriSqrt_8u_AC4IRSfs(Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriSqrt_16u_C1RSfs(const Kvr16u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriSqrt_16u_C3RSfs(const Kvr16u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriSqrt_16u_AC4RSfs(const Kvr16u* pSrc, int srcStep, Kvr16u* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriSqrt_16u_C1IRSfs(Kvr16u* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriSqrt_16u_C3IRSfs(Kvr16u* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriSqrt_16u_AC4IRSfs(Kvr16u* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriSqrt_16s_C1RSfs(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriSqrt_16s_C3RSfs(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriSqrt_16s_AC4RSfs(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriSqrt_16s_C1IRSfs(Kvr16s* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriSqrt_16s_C3IRSfs(Kvr16s* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriSqrt_16s_AC4IRSfs(Kvr16s* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriSqrt_32f_C1R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriSqrt_32f_C3R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriSqrt_32f_AC4R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriSqrt_32f_C1IR(Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriSqrt_32f_C3IR(Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriSqrt_32f_AC4IR(Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize);

/* Exp: e^x; Ln: the natural logarithm. 32f in single precision (Exp: overflow +INF, underflow
   0; Ln: a zero gives -INF, a negative NaN). 16s and 8u times 2^-scaleFactor, rounded and
   saturated (16s Ln: a non-positive sample gives 0); 8u: min(255, floor(v * 2^-scaleFactor +
   0.5)), Ln of 0 gives 0. C3 rows are 3 x width samples. Returns -8 for a null pointer, -6 for
   a width or height below 1, -14 for a step below 1; else Exp 32f and 16s the last row's
   status, Exp 8u 0, Ln the first non-zero row status: 7 (a zero) or 8 (a negative sample). */
KVR_API KvrStatus kvriExp_32f_C1R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriExp_32f_C1IR(Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriExp_32f_C3R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriExp_32f_C3IR(Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriExp_16s_C1RSfs(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriExp_16s_C1IRSfs(Kvr16s* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriExp_16s_C3RSfs(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriExp_16s_C3IRSfs(Kvr16s* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriExp_8u_C1RSfs(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriExp_8u_C1IRSfs(Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriExp_8u_C3RSfs(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriExp_8u_C3IRSfs(Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriLn_32f_C1R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriLn_32f_C1IR(Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriLn_32f_C3R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriLn_32f_C3IR(Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriLn_16s_C1RSfs(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriLn_16s_C1IRSfs(Kvr16s* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriLn_16s_C3RSfs(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriLn_16s_C3IRSfs(Kvr16s* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriLn_8u_C1RSfs(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriLn_8u_C1IRSfs(Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriLn_8u_C3RSfs(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriLn_8u_C3IRSfs(Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);

#ifdef __cplusplus
}
#endif

#endif /* KVRI_MATH_H */
