/* kvri_arith.h: image arithmetic and logic. */
#ifndef KVRI_ARITH_H
#define KVRI_ARITH_H

#include "kvr_types.h"

#ifdef __cplusplus
extern "C" {
#endif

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
