/* kvri_arith.h: image arithmetic and logic. */
#ifndef KVRI_ARITH_H
#define KVRI_ARITH_H

#include "kvr_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Scaled integer arithmetic of two images: each sample becomes saturate(round-half-even(
   r * 2^-scaleFactor)) with r = a + b (Add), b - a (Sub: the second source minus the first; in
   place pSrcDst - pSrc) or a * b (Mul), saturated to 0..255 (8u) or -32768..32767 (16s).
   Every scale factor is accepted; above the range where a result can be non-zero (Add 9/16,
   Sub 8/16, Mul 16/30 for 8u/16s) the destination is set to 0 without reading the sources.
   AC4 neither reads nor writes alpha. Returns -8 for a null pointer, -6 for a width or
   height below 1, -14 for a step below 1 (the C3 forms test the width first), else 0. */
KVR_API KvrStatus kvriAdd_8u_C1RSfs(const Kvr8u* pSrc1, int src1Step, const Kvr8u* pSrc2, int src2Step, Kvr8u* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriAdd_8u_C3RSfs(const Kvr8u* pSrc1, int src1Step, const Kvr8u* pSrc2, int src2Step, Kvr8u* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriAdd_8u_AC4RSfs(const Kvr8u* pSrc1, int src1Step, const Kvr8u* pSrc2, int src2Step, Kvr8u* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriAdd_8u_C1IRSfs(const Kvr8u* pSrc, int srcStep, Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriAdd_8u_C3IRSfs(const Kvr8u* pSrc, int srcStep, Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriAdd_8u_AC4IRSfs(const Kvr8u* pSrc, int srcStep, Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriAdd_16s_C1RSfs(const Kvr16s* pSrc1, int src1Step, const Kvr16s* pSrc2, int src2Step, Kvr16s* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriAdd_16s_C3RSfs(const Kvr16s* pSrc1, int src1Step, const Kvr16s* pSrc2, int src2Step, Kvr16s* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriAdd_16s_AC4RSfs(const Kvr16s* pSrc1, int src1Step, const Kvr16s* pSrc2, int src2Step, Kvr16s* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriAdd_16s_C1IRSfs(const Kvr16s* pSrc, int srcStep, Kvr16s* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriAdd_16s_C3IRSfs(const Kvr16s* pSrc, int srcStep, Kvr16s* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriAdd_16s_AC4IRSfs(const Kvr16s* pSrc, int srcStep, Kvr16s* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriSub_8u_C1RSfs(const Kvr8u* pSrc1, int src1Step, const Kvr8u* pSrc2, int src2Step, Kvr8u* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriSub_8u_C3RSfs(const Kvr8u* pSrc1, int src1Step, const Kvr8u* pSrc2, int src2Step, Kvr8u* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriSub_8u_AC4RSfs(const Kvr8u* pSrc1, int src1Step, const Kvr8u* pSrc2, int src2Step, Kvr8u* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriSub_8u_C1IRSfs(const Kvr8u* pSrc, int srcStep, Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriSub_8u_C3IRSfs(const Kvr8u* pSrc, int srcStep, Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriSub_8u_AC4IRSfs(const Kvr8u* pSrc, int srcStep, Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriSub_16s_C1RSfs(const Kvr16s* pSrc1, int src1Step, const Kvr16s* pSrc2, int src2Step, Kvr16s* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriSub_16s_C3RSfs(const Kvr16s* pSrc1, int src1Step, const Kvr16s* pSrc2, int src2Step, Kvr16s* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriSub_16s_AC4RSfs(const Kvr16s* pSrc1, int src1Step, const Kvr16s* pSrc2, int src2Step, Kvr16s* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriSub_16s_C1IRSfs(const Kvr16s* pSrc, int srcStep, Kvr16s* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriSub_16s_C3IRSfs(const Kvr16s* pSrc, int srcStep, Kvr16s* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriSub_16s_AC4IRSfs(const Kvr16s* pSrc, int srcStep, Kvr16s* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriMul_8u_C1RSfs(const Kvr8u* pSrc1, int src1Step, const Kvr8u* pSrc2, int src2Step, Kvr8u* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriMul_8u_C3RSfs(const Kvr8u* pSrc1, int src1Step, const Kvr8u* pSrc2, int src2Step, Kvr8u* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriMul_8u_AC4RSfs(const Kvr8u* pSrc1, int src1Step, const Kvr8u* pSrc2, int src2Step, Kvr8u* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriMul_8u_C1IRSfs(const Kvr8u* pSrc, int srcStep, Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriMul_8u_C3IRSfs(const Kvr8u* pSrc, int srcStep, Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriMul_8u_AC4IRSfs(const Kvr8u* pSrc, int srcStep, Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriMul_16s_C1RSfs(const Kvr16s* pSrc1, int src1Step, const Kvr16s* pSrc2, int src2Step, Kvr16s* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriMul_16s_C3RSfs(const Kvr16s* pSrc1, int src1Step, const Kvr16s* pSrc2, int src2Step, Kvr16s* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriMul_16s_AC4RSfs(const Kvr16s* pSrc1, int src1Step, const Kvr16s* pSrc2, int src2Step, Kvr16s* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriMul_16s_C1IRSfs(const Kvr16s* pSrc, int srcStep, Kvr16s* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriMul_16s_C3IRSfs(const Kvr16s* pSrc, int srcStep, Kvr16s* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriMul_16s_AC4IRSfs(const Kvr16s* pSrc, int srcStep, Kvr16s* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
/* 32f arithmetic, one x87 operation per sample on the single operands, rounded once to single
   under the caller's x87 rounding control (the control word is not changed). No special
   cases: a product with 0 is computed, so inf * 0 and NaN * 0 give NaN and -x * 0 gives -0;
   overflow gives inf and nothing is reported. AC4 neither reads nor writes alpha.
   Add: a + b. Sub: the second source minus the first (in place: pSrcDst - pSrc). Mul: a * b.
   The two-image C3 forms test the width first (-6), then pointers (-8), size (-6) and steps
   (-14); every other form tests pointers (value array first), size and steps. Else 0. */
KVR_API KvrStatus kvriAdd_32f_C1R(const Kvr32f* pSrc1, int src1Step, const Kvr32f* pSrc2, int src2Step, Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriAdd_32f_C3R(const Kvr32f* pSrc1, int src1Step, const Kvr32f* pSrc2, int src2Step, Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriAdd_32f_AC4R(const Kvr32f* pSrc1, int src1Step, const Kvr32f* pSrc2, int src2Step, Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriAdd_32f_C1IR(const Kvr32f* pSrc, int srcStep, Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriAdd_32f_C3IR(const Kvr32f* pSrc, int srcStep, Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriAdd_32f_AC4IR(const Kvr32f* pSrc, int srcStep, Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriSub_32f_C1R(const Kvr32f* pSrc1, int src1Step, const Kvr32f* pSrc2, int src2Step, Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriSub_32f_C3R(const Kvr32f* pSrc1, int src1Step, const Kvr32f* pSrc2, int src2Step, Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriSub_32f_AC4R(const Kvr32f* pSrc1, int src1Step, const Kvr32f* pSrc2, int src2Step, Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriSub_32f_C1IR(const Kvr32f* pSrc, int srcStep, Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriSub_32f_C3IR(const Kvr32f* pSrc, int srcStep, Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriSub_32f_AC4IR(const Kvr32f* pSrc, int srcStep, Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriMul_32f_C1R(const Kvr32f* pSrc1, int src1Step, const Kvr32f* pSrc2, int src2Step, Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriMul_32f_C3R(const Kvr32f* pSrc1, int src1Step, const Kvr32f* pSrc2, int src2Step, Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriMul_32f_AC4R(const Kvr32f* pSrc1, int src1Step, const Kvr32f* pSrc2, int src2Step, Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriMul_32f_C1IR(const Kvr32f* pSrc, int srcStep, Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriMul_32f_C3IR(const Kvr32f* pSrc, int srcStep, Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriMul_32f_AC4IR(const Kvr32f* pSrc, int srcStep, Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize);
/* 32f arithmetic with a constant per channel: AddC x + value, SubC x - value, MulC x * value,
   under the same rules; C1 takes the value, C3 and AC4 value[0..2] for channels 0..2. */
KVR_API KvrStatus kvriAddC_32f_C1R(const Kvr32f* pSrc, int srcStep, Kvr32f value, Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriAddC_32f_C3R(const Kvr32f* pSrc, int srcStep, const Kvr32f value[3], Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriAddC_32f_AC4R(const Kvr32f* pSrc, int srcStep, const Kvr32f value[3], Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriAddC_32f_C1IR(Kvr32f value, Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriAddC_32f_C3IR(const Kvr32f value[3], Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriAddC_32f_AC4IR(const Kvr32f value[3], Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriSubC_32f_C1R(const Kvr32f* pSrc, int srcStep, Kvr32f value, Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriSubC_32f_C3R(const Kvr32f* pSrc, int srcStep, const Kvr32f value[3], Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriSubC_32f_AC4R(const Kvr32f* pSrc, int srcStep, const Kvr32f value[3], Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriSubC_32f_C1IR(Kvr32f value, Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriSubC_32f_C3IR(const Kvr32f value[3], Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriSubC_32f_AC4IR(const Kvr32f value[3], Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriMulC_32f_C1R(const Kvr32f* pSrc, int srcStep, Kvr32f value, Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriMulC_32f_C3R(const Kvr32f* pSrc, int srcStep, const Kvr32f value[3], Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriMulC_32f_AC4R(const Kvr32f* pSrc, int srcStep, const Kvr32f value[3], Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriMulC_32f_C1IR(Kvr32f value, Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriMulC_32f_C3IR(const Kvr32f value[3], Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriMulC_32f_AC4IR(const Kvr32f value[3], Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize);

#ifdef __cplusplus
}
#endif

#endif /* KVRI_ARITH_H */
