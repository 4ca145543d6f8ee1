/* kvri_exchange.h: image copy, set and data exchange. */
#ifndef KVRI_EXCHANGE_H
#define KVRI_EXCHANGE_H

#include "kvr_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Whole-pixel copies of the ROI from pSrc to pDst, samples as bit patterns (32f NaN payloads
   and -0.0 survive). AC4 neither reads nor writes the alpha sample in either image. An
   identical source and destination (same step) is left unchanged; other overlaps are not
   supported. Returns -8 for a null pointer, -6 for a width or height below 1, -14 for a step
   below 1, else 0. */
KVR_API KvrStatus kvriCopy_8u_C1R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriCopy_8u_C3R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriCopy_8u_C4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriCopy_8u_AC4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriCopy_16s_C1R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriCopy_16s_C3R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriCopy_16s_C4R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriCopy_16s_AC4R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriCopy_32f_C1R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriCopy_32f_C3R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriCopy_32f_C4R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriCopy_32f_AC4R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize);

/* Fill every pixel of the ROI with a value, written as its bit pattern: C1 takes the value,
   C3 and AC4 value[0..2], C4 value[0..3]; AC4 leaves the alpha sample alone. Returns -8 for a
   null pointer, -6 for a width or height below 1, -14 for a step below 1, else 0. */
KVR_API KvrStatus kvriSet_8u_C1R(Kvr8u value, Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriSet_8u_C3R(const Kvr8u value[3], Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriSet_8u_C4R(const Kvr8u value[4], Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriSet_8u_AC4R(const Kvr8u value[3], Kvr8u* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriSet_16s_C1R(Kvr16s value, Kvr16s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriSet_16s_C3R(const Kvr16s value[3], Kvr16s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriSet_16s_C4R(const Kvr16s value[4], Kvr16s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriSet_16s_AC4R(const Kvr16s value[3], Kvr16s* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriSet_32f_C1R(Kvr32f value, Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriSet_32f_C3R(const Kvr32f value[3], Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriSet_32f_C4R(const Kvr32f value[4], Kvr32f* pDst, int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriSet_32f_AC4R(const Kvr32f value[3], Kvr32f* pDst, int dstStep, KvriSize roiSize);

#ifdef __cplusplus
}
#endif

#endif /* KVRI_EXCHANGE_H */
