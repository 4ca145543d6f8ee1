/* kvri_arith_div.h: real division of images and of an image by a constant. */
#ifndef KVRI_ARITH_DIV_H
#define KVRI_ARITH_DIV_H

#include "kvr_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Division of two images: the second source (in place: pSrcDst) divided by the first, C3 as
   rows of 3 x width samples. 32f: the quotient rounded to single under the caller's x87
   rounding; a divisor that is neither below nor above 0 (zero or NaN) gives +INF, -INF or
   the NaN 0xFFC00000 by the dividend's sign (NaN for a zero or NaN dividend). 16s, 8u:
   saturate(round-half-even(b * 2^-scaleFactor / a)) under round-to-nearest, which the call
   sets and gives back; a zero divisor gives the bound of the dividend's sign (0 for 0).
   Ties in rows of 32 or more samples may round either way, and there a float quotient may
   differ in its last bit. Returns -8 for a null pointer, -6 for a width or height below 1,
   -14 for a step below 1, 6 (after every row) when a divisor was zero, else 0. */
KVR_API KvrStatus kvriDiv_32f_C1R(const Kvr32f* pSrc1, int src1Step, const Kvr32f* pSrc2, int src2Step, Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriDiv_32f_C3R(const Kvr32f* pSrc1, int src1Step, const Kvr32f* pSrc2, int src2Step, Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriDiv_32f_C1IR(const Kvr32f* pSrc, int srcStep, Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriDiv_32f_C3IR(const Kvr32f* pSrc, int srcStep, Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriDiv_16s_C1RSfs(const Kvr16s* pSrc1, int src1Step, const Kvr16s* pSrc2, int src2Step, Kvr16s* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriDiv_16s_C3RSfs(const Kvr16s* pSrc1, int src1Step, const Kvr16s* pSrc2, int src2Step, Kvr16s* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriDiv_16s_C1IRSfs(const Kvr16s* pSrc, int srcStep, Kvr16s* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriDiv_16s_C3IRSfs(const Kvr16s* pSrc, int srcStep, Kvr16s* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriDiv_8u_C1RSfs(const Kvr8u* pSrc1, int src1Step, const Kvr8u* pSrc2, int src2Step, Kvr8u* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriDiv_8u_C3RSfs(const Kvr8u* pSrc1, int src1Step, const Kvr8u* pSrc2, int src2Step, Kvr8u* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriDiv_8u_C1IRSfs(const Kvr8u* pSrc, int srcStep, Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriDiv_8u_C3IRSfs(const Kvr8u* pSrc, int srcStep, Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);

/* Division by a constant per channel (C1: value, C3: value[0..2]). 32f: each sample times
   1/value rounded to single, under the caller's rounding (so 1.0 copies and +-INF gives
   +0.0). 16s, 8u C1: saturate(round-half-even(s * (2^-scaleFactor / value))) with the
   reciprocal in extended precision; C3: saturate(round-half-even(s * r)) with r =
   2^-scaleFactor / value[c] rounded to double; both under round-to-nearest, set for the call
   and given back. Checks: null pointers -8 (C3 integer forms: source, destination, then the
   value array), size -6, steps -14, then a constant of 0 (32f: zero or NaN) -10;
   kvriDivC_32f_C3R tests the value array (-8) and its zero constants (-10) before the image
   arguments. Else 0. */
KVR_API KvrStatus kvriDivC_32f_C1R(const Kvr32f* pSrc, int srcStep, Kvr32f value, Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriDivC_32f_C3R(const Kvr32f* pSrc, int srcStep, const Kvr32f value[3], Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriDivC_32f_C1IR(Kvr32f value, Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriDivC_32f_C3IR(const Kvr32f value[3], Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriDivC_16s_C1RSfs(const Kvr16s* pSrc, int srcStep, Kvr16s value, Kvr16s* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriDivC_16s_C3RSfs(const Kvr16s* pSrc, int srcStep, const Kvr16s value[3], Kvr16s* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriDivC_16s_C1IRSfs(Kvr16s value, Kvr16s* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriDivC_16s_C3IRSfs(const Kvr16s value[3], Kvr16s* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriDivC_8u_C1RSfs(const Kvr8u* pSrc, int srcStep, Kvr8u value, Kvr8u* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriDivC_8u_C3RSfs(const Kvr8u* pSrc, int srcStep, const Kvr8u value[3], Kvr8u* pDst, int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriDivC_8u_C1IRSfs(Kvr8u value, Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriDivC_8u_C3IRSfs(const Kvr8u value[3], Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize, int scaleFactor);

#ifdef __cplusplus
}
#endif

#endif /* KVRI_ARITH_DIV_H */
