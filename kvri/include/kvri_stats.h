/* kvri_stats.h: thresholds, comparisons and statistics of images. */
#ifndef KVRI_STATS_H
#define KVRI_STATS_H

#include "kvr_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Comparison codes of the comparisons and thresholds (the thresholds accept only Less and
   Greater). */
typedef int KvrCompareOp;
enum {
  kvrCompareLess = 0,
  kvrCompareLessEqual = 1,
  kvrCompareEqual = 2,
  kvrCompareGreaterEqual = 3,
  kvrCompareGreater = 4
};

/* Thresholds. Every form copies the ROI's colour samples from pSrc to pDst (the I forms work
   on pSrcDst) and replaces, per channel, each element beyond a threshold; an element equal to
   a threshold is copied. C1 forms take thresholds and values by value, C3 and AC4 forms
   pointers to one per colour channel; AC4 never compares alpha and leaves the destination's
   alpha as it was. 8u compares unsigned, 16s signed; 32f C1 compares the bit patterns as
   integers (a threshold of -0.0 counts as +0.0, so -0.0 lies below a zero threshold and a NaN
   ranks by its sign bit), 32f C3/AC4 as floats. Row steps are truncated to the row unit (2
   bytes for 16s C1/C3 Val forms and all 16s LTValGTVal forms, 4 bytes for 8u/16s AC4 Val forms
   and all 32f forms). Statuses: -8 null image pointer, -6 width or height below 1, -14 step
   below 1, -8 null C3/AC4 array (Val: threshold, value; LTValGTVal: thresholdGT, valueGT,
   thresholdLT, valueLT), then -9999 for a code other than Less and Greater or -18 for
   thresholdLT above thresholdGT in a channel; else 0. Nothing is written on failure. */

/* Val: replaces elements below (cmpOp Less) or above (Greater) the threshold by the value.
   32f C3/AC4: "less" replaces when the element compares below, "greater" unless it compares at
   or below (so NaNs are replaced); every element written, copied ones too, has a signalling
   NaN made quiet. */
KVR_API KvrStatus kvriThreshold_Val_8u_C1R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, Kvr8u threshold, Kvr8u value, KvrCompareOp cmpOp);
KVR_API KvrStatus kvriThreshold_Val_8u_C3R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, const Kvr8u* threshold, const Kvr8u* value, KvrCompareOp cmpOp);
KVR_API KvrStatus kvriThreshold_Val_8u_AC4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, const Kvr8u* threshold, const Kvr8u* value, KvrCompareOp cmpOp);
KVR_API KvrStatus kvriThreshold_Val_16s_C1R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, Kvr16s threshold, Kvr16s value, KvrCompareOp cmpOp);
KVR_API KvrStatus kvriThreshold_Val_16s_C3R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, const Kvr16s* threshold, const Kvr16s* value, KvrCompareOp cmpOp);
KVR_API KvrStatus kvriThreshold_Val_16s_AC4R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, const Kvr16s* threshold, const Kvr16s* value, KvrCompareOp cmpOp);
KVR_API KvrStatus kvriThreshold_Val_32f_C1R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, Kvr32f threshold, Kvr32f value, KvrCompareOp cmpOp);
KVR_API KvrStatus kvriThreshold_Val_32f_C3R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, const Kvr32f* threshold, const Kvr32f* value, KvrCompareOp cmpOp);
KVR_API KvrStatus kvriThreshold_Val_32f_AC4R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, const Kvr32f* threshold, const Kvr32f* value, KvrCompareOp cmpOp);

/* LTValGTVal: an element above thresholdGT becomes valueGT, else one below thresholdLT becomes
   valueLT. 32f C3/AC4: valueGT unless the element compares at or below thresholdGT (NaN
   elements take valueGT). Bit patterns are moved unchanged. */
KVR_API KvrStatus kvriThreshold_LTValGTVal_8u_C1R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, Kvr8u thresholdLT, Kvr8u valueLT, Kvr8u thresholdGT, Kvr8u valueGT);
KVR_API KvrStatus kvriThreshold_LTValGTVal_8u_C3R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, const Kvr8u* thresholdLT, const Kvr8u* valueLT, const Kvr8u* thresholdGT, const Kvr8u* valueGT);
KVR_API KvrStatus kvriThreshold_LTValGTVal_8u_AC4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, const Kvr8u* thresholdLT, const Kvr8u* valueLT, const Kvr8u* thresholdGT, const Kvr8u* valueGT);
KVR_API KvrStatus kvriThreshold_LTValGTVal_16s_C1R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, Kvr16s thresholdLT, Kvr16s valueLT, Kvr16s thresholdGT, Kvr16s valueGT);
KVR_API KvrStatus kvriThreshold_LTValGTVal_16s_C3R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, const Kvr16s* thresholdLT, const Kvr16s* valueLT, const Kvr16s* thresholdGT, const Kvr16s* valueGT);
KVR_API KvrStatus kvriThreshold_LTValGTVal_16s_AC4R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, const Kvr16s* thresholdLT, const Kvr16s* valueLT, const Kvr16s* thresholdGT, const Kvr16s* valueGT);
KVR_API KvrStatus kvriThreshold_LTValGTVal_32f_C1R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, Kvr32f thresholdLT, Kvr32f valueLT, Kvr32f thresholdGT, Kvr32f valueGT);
KVR_API KvrStatus kvriThreshold_LTValGTVal_32f_C3R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, const Kvr32f* thresholdLT, const Kvr32f* valueLT, const Kvr32f* thresholdGT, const Kvr32f* valueGT);
KVR_API KvrStatus kvriThreshold_LTValGTVal_32f_AC4R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, const Kvr32f* thresholdLT, const Kvr32f* valueLT, const Kvr32f* thresholdGT, const Kvr32f* valueGT);

/* Entry points of the Val and LTValGTVal cores of the same type and layout: LTVal and GTVal
   pass the code Less or Greater; LT and GT pass the threshold again as the value (raising
   elements below it, or lowering elements above it, to the threshold); the forms without an
   infix pass the threshold as the value and the caller's code; the I forms use pSrcDst as
   source and destination. Statuses as the cores'. */
KVR_API KvrStatus kvriThreshold_LTVal_8u_C1R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, Kvr8u threshold, Kvr8u value);
KVR_API KvrStatus kvriThreshold_LTVal_8u_C3R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, const Kvr8u* threshold, const Kvr8u* value);
KVR_API KvrStatus kvriThreshold_LTVal_8u_AC4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, const Kvr8u* threshold, const Kvr8u* value);
KVR_API KvrStatus kvriThreshold_LTVal_16s_C1R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, Kvr16s threshold, Kvr16s value);
KVR_API KvrStatus kvriThreshold_LTVal_16s_C3R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, const Kvr16s* threshold, const Kvr16s* value);
KVR_API KvrStatus kvriThreshold_LTVal_16s_AC4R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, const Kvr16s* threshold, const Kvr16s* value);
KVR_API KvrStatus kvriThreshold_LTVal_32f_C1R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, Kvr32f threshold, Kvr32f value);
KVR_API KvrStatus kvriThreshold_LTVal_32f_C3R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, const Kvr32f* threshold, const Kvr32f* value);
KVR_API KvrStatus kvriThreshold_LTVal_32f_AC4R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, const Kvr32f* threshold, const Kvr32f* value);

KVR_API KvrStatus kvriThreshold_LTVal_8u_C1IR(Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize, Kvr8u threshold, Kvr8u value);
KVR_API KvrStatus kvriThreshold_LTVal_8u_C3IR(Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize, const Kvr8u* threshold, const Kvr8u* value);
KVR_API KvrStatus kvriThreshold_LTVal_8u_AC4IR(Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize, const Kvr8u* threshold, const Kvr8u* value);
KVR_API KvrStatus kvriThreshold_LTVal_16s_C1IR(Kvr16s* pSrcDst, int srcDstStep, KvriSize roiSize, Kvr16s threshold, Kvr16s value);
KVR_API KvrStatus kvriThreshold_LTVal_16s_C3IR(Kvr16s* pSrcDst, int srcDstStep, KvriSize roiSize, const Kvr16s* threshold, const Kvr16s* value);
KVR_API KvrStatus kvriThreshold_LTVal_16s_AC4IR(Kvr16s* pSrcDst, int srcDstStep, KvriSize roiSize, const Kvr16s* threshold, const Kvr16s* value);
KVR_API KvrStatus kvriThreshold_LTVal_32f_C1IR(Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize, Kvr32f threshold, Kvr32f value);
KVR_API KvrStatus kvriThreshold_LTVal_32f_C3IR(Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize, const Kvr32f* threshold, const Kvr32f* value);
KVR_API KvrStatus kvriThreshold_LTVal_32f_AC4IR(Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize, const Kvr32f* threshold, const Kvr32f* value);

KVR_API KvrStatus kvriThreshold_GTVal_8u_C1R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, Kvr8u threshold, Kvr8u value);
KVR_API KvrStatus kvriThreshold_GTVal_8u_C3R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, const Kvr8u* threshold, const Kvr8u* value);
KVR_API KvrStatus kvriThreshold_GTVal_8u_AC4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, const Kvr8u* threshold, const Kvr8u* value);
KVR_API KvrStatus kvriThreshold_GTVal_16s_C1R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, Kvr16s threshold, Kvr16s value);
KVR_API KvrStatus kvriThreshold_GTVal_16s_C3R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, const Kvr16s* threshold, const Kvr16s* value);
KVR_API KvrStatus kvriThreshold_GTVal_16s_AC4R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, const Kvr16s* threshold, const Kvr16s* value);
KVR_API KvrStatus kvriThreshold_GTVal_32f_C1R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, Kvr32f threshold, Kvr32f value);
KVR_API KvrStatus kvriThreshold_GTVal_32f_C3R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, const Kvr32f* threshold, const Kvr32f* value);
KVR_API KvrStatus kvriThreshold_GTVal_32f_AC4R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, const Kvr32f* threshold, const Kvr32f* value);

KVR_API KvrStatus kvriThreshold_GTVal_8u_C1IR(Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize, Kvr8u threshold, Kvr8u value);
KVR_API KvrStatus kvriThreshold_GTVal_8u_C3IR(Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize, const Kvr8u* threshold, const Kvr8u* value);
KVR_API KvrStatus kvriThreshold_GTVal_8u_AC4IR(Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize, const Kvr8u* threshold, const Kvr8u* value);
KVR_API KvrStatus kvriThreshold_GTVal_16s_C1IR(Kvr16s* pSrcDst, int srcDstStep, KvriSize roiSize, Kvr16s threshold, Kvr16s value);
KVR_API KvrStatus kvriThreshold_GTVal_16s_C3IR(Kvr16s* pSrcDst, int srcDstStep, KvriSize roiSize, const Kvr16s* threshold, const Kvr16s* value);
KVR_API KvrStatus kvriThreshold_GTVal_16s_AC4IR(Kvr16s* pSrcDst, int srcDstStep, KvriSize roiSize, const Kvr16s* threshold, const Kvr16s* value);
KVR_API KvrStatus kvriThreshold_GTVal_32f_C1IR(Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize, Kvr32f threshold, Kvr32f value);
KVR_API KvrStatus kvriThreshold_GTVal_32f_C3IR(Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize, const Kvr32f* threshold, const Kvr32f* value);
KVR_API KvrStatus kvriThreshold_GTVal_32f_AC4IR(Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize, const Kvr32f* threshold, const Kvr32f* value);

KVR_API KvrStatus kvriThreshold_LT_8u_C1R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, Kvr8u threshold);
KVR_API KvrStatus kvriThreshold_LT_8u_C3R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, const Kvr8u* threshold);
KVR_API KvrStatus kvriThreshold_LT_8u_AC4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, const Kvr8u* threshold);
KVR_API KvrStatus kvriThreshold_LT_16s_C1R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, Kvr16s threshold);
KVR_API KvrStatus kvriThreshold_LT_16s_C3R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, const Kvr16s* threshold);
KVR_API KvrStatus kvriThreshold_LT_16s_AC4R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, const Kvr16s* threshold);
KVR_API KvrStatus kvriThreshold_LT_32f_C1R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, Kvr32f threshold);
KVR_API KvrStatus kvriThreshold_LT_32f_C3R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, const Kvr32f* threshold);
KVR_API KvrStatus kvriThreshold_LT_32f_AC4R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, const Kvr32f* threshold);

KVR_API KvrStatus kvriThreshold_LT_8u_C1IR(Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize, Kvr8u threshold);
KVR_API KvrStatus kvriThreshold_LT_8u_C3IR(Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize, const Kvr8u* threshold);
KVR_API KvrStatus kvriThreshold_LT_8u_AC4IR(Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize, const Kvr8u* threshold);
KVR_API KvrStatus kvriThreshold_LT_16s_C1IR(Kvr16s* pSrcDst, int srcDstStep, KvriSize roiSize, Kvr16s threshold);
KVR_API KvrStatus kvriThreshold_LT_16s_C3IR(Kvr16s* pSrcDst, int srcDstStep, KvriSize roiSize, const Kvr16s* threshold);
KVR_API KvrStatus kvriThreshold_LT_16s_AC4IR(Kvr16s* pSrcDst, int srcDstStep, KvriSize roiSize, const Kvr16s* threshold);
KVR_API KvrStatus kvriThreshold_LT_32f_C1IR(Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize, Kvr32f threshold);
KVR_API KvrStatus kvriThreshold_LT_32f_C3IR(Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize, const Kvr32f* threshold);
KVR_API KvrStatus kvriThreshold_LT_32f_AC4IR(Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize, const Kvr32f* threshold);

KVR_API KvrStatus kvriThreshold_GT_8u_C1R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, Kvr8u threshold);
KVR_API KvrStatus kvriThreshold_GT_8u_C3R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, const Kvr8u* threshold);
KVR_API KvrStatus kvriThreshold_GT_8u_AC4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, const Kvr8u* threshold);
KVR_API KvrStatus kvriThreshold_GT_16s_C1R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, Kvr16s threshold);
KVR_API KvrStatus kvriThreshold_GT_16s_C3R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, const Kvr16s* threshold);
KVR_API KvrStatus kvriThreshold_GT_16s_AC4R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, const Kvr16s* threshold);
KVR_API KvrStatus kvriThreshold_GT_32f_C1R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, Kvr32f threshold);
KVR_API KvrStatus kvriThreshold_GT_32f_C3R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, const Kvr32f* threshold);
KVR_API KvrStatus kvriThreshold_GT_32f_AC4R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, const Kvr32f* threshold);

KVR_API KvrStatus kvriThreshold_GT_8u_C1IR(Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize, Kvr8u threshold);
KVR_API KvrStatus kvriThreshold_GT_8u_C3IR(Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize, const Kvr8u* threshold);
KVR_API KvrStatus kvriThreshold_GT_8u_AC4IR(Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize, const Kvr8u* threshold);
KVR_API KvrStatus kvriThreshold_GT_16s_C1IR(Kvr16s* pSrcDst, int srcDstStep, KvriSize roiSize, Kvr16s threshold);
KVR_API KvrStatus kvriThreshold_GT_16s_C3IR(Kvr16s* pSrcDst, int srcDstStep, KvriSize roiSize, const Kvr16s* threshold);
KVR_API KvrStatus kvriThreshold_GT_16s_AC4IR(Kvr16s* pSrcDst, int srcDstStep, KvriSize roiSize, const Kvr16s* threshold);
KVR_API KvrStatus kvriThreshold_GT_32f_C1IR(Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize, Kvr32f threshold);
KVR_API KvrStatus kvriThreshold_GT_32f_C3IR(Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize, const Kvr32f* threshold);
KVR_API KvrStatus kvriThreshold_GT_32f_AC4IR(Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize, const Kvr32f* threshold);

KVR_API KvrStatus kvriThreshold_8u_C1R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, Kvr8u threshold, KvrCompareOp cmpOp);
KVR_API KvrStatus kvriThreshold_8u_C3R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, const Kvr8u* threshold, KvrCompareOp cmpOp);
KVR_API KvrStatus kvriThreshold_8u_AC4R(const Kvr8u* pSrc, int srcStep, Kvr8u* pDst, int dstStep, KvriSize roiSize, const Kvr8u* threshold, KvrCompareOp cmpOp);
KVR_API KvrStatus kvriThreshold_16s_C1R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, Kvr16s threshold, KvrCompareOp cmpOp);
KVR_API KvrStatus kvriThreshold_16s_C3R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, const Kvr16s* threshold, KvrCompareOp cmpOp);
KVR_API KvrStatus kvriThreshold_16s_AC4R(const Kvr16s* pSrc, int srcStep, Kvr16s* pDst, int dstStep, KvriSize roiSize, const Kvr16s* threshold, KvrCompareOp cmpOp);
KVR_API KvrStatus kvriThreshold_32f_C1R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, Kvr32f threshold, KvrCompareOp cmpOp);
KVR_API KvrStatus kvriThreshold_32f_C3R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, const Kvr32f* threshold, KvrCompareOp cmpOp);
KVR_API KvrStatus kvriThreshold_32f_AC4R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep, KvriSize roiSize, const Kvr32f* threshold, KvrCompareOp cmpOp);

KVR_API KvrStatus kvriThreshold_8u_C1IR(Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize, Kvr8u threshold, KvrCompareOp cmpOp);
KVR_API KvrStatus kvriThreshold_8u_C3IR(Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize, const Kvr8u* threshold, KvrCompareOp cmpOp);
KVR_API KvrStatus kvriThreshold_8u_AC4IR(Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize, const Kvr8u* threshold, KvrCompareOp cmpOp);
KVR_API KvrStatus kvriThreshold_16s_C1IR(Kvr16s* pSrcDst, int srcDstStep, KvriSize roiSize, Kvr16s threshold, KvrCompareOp cmpOp);
KVR_API KvrStatus kvriThreshold_16s_C3IR(Kvr16s* pSrcDst, int srcDstStep, KvriSize roiSize, const Kvr16s* threshold, KvrCompareOp cmpOp);
KVR_API KvrStatus kvriThreshold_16s_AC4IR(Kvr16s* pSrcDst, int srcDstStep, KvriSize roiSize, const Kvr16s* threshold, KvrCompareOp cmpOp);
KVR_API KvrStatus kvriThreshold_32f_C1IR(Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize, Kvr32f threshold, KvrCompareOp cmpOp);
KVR_API KvrStatus kvriThreshold_32f_C3IR(Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize, const Kvr32f* threshold, KvrCompareOp cmpOp);
KVR_API KvrStatus kvriThreshold_32f_AC4IR(Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize, const Kvr32f* threshold, KvrCompareOp cmpOp);

KVR_API KvrStatus kvriThreshold_Val_8u_C1IR(Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize, Kvr8u threshold, Kvr8u value, KvrCompareOp cmpOp);
KVR_API KvrStatus kvriThreshold_Val_8u_C3IR(Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize, const Kvr8u* threshold, const Kvr8u* value, KvrCompareOp cmpOp);
KVR_API KvrStatus kvriThreshold_Val_8u_AC4IR(Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize, const Kvr8u* threshold, const Kvr8u* value, KvrCompareOp cmpOp);
KVR_API KvrStatus kvriThreshold_Val_16s_C1IR(Kvr16s* pSrcDst, int srcDstStep, KvriSize roiSize, Kvr16s threshold, Kvr16s value, KvrCompareOp cmpOp);
KVR_API KvrStatus kvriThreshold_Val_16s_C3IR(Kvr16s* pSrcDst, int srcDstStep, KvriSize roiSize, const Kvr16s* threshold, const Kvr16s* value, KvrCompareOp cmpOp);
KVR_API KvrStatus kvriThreshold_Val_16s_AC4IR(Kvr16s* pSrcDst, int srcDstStep, KvriSize roiSize, const Kvr16s* threshold, const Kvr16s* value, KvrCompareOp cmpOp);
KVR_API KvrStatus kvriThreshold_Val_32f_C1IR(Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize, Kvr32f threshold, Kvr32f value, KvrCompareOp cmpOp);
KVR_API KvrStatus kvriThreshold_Val_32f_C3IR(Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize, const Kvr32f* threshold, const Kvr32f* value, KvrCompareOp cmpOp);
KVR_API KvrStatus kvriThreshold_Val_32f_AC4IR(Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize, const Kvr32f* threshold, const Kvr32f* value, KvrCompareOp cmpOp);

KVR_API KvrStatus kvriThreshold_LTValGTVal_8u_C1IR(Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize, Kvr8u thresholdLT, Kvr8u valueLT, Kvr8u thresholdGT, Kvr8u valueGT);
KVR_API KvrStatus kvriThreshold_LTValGTVal_8u_C3IR(Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize, const Kvr8u* thresholdLT, const Kvr8u* valueLT, const Kvr8u* thresholdGT, const Kvr8u* valueGT);
KVR_API KvrStatus kvriThreshold_LTValGTVal_8u_AC4IR(Kvr8u* pSrcDst, int srcDstStep, KvriSize roiSize, const Kvr8u* thresholdLT, const Kvr8u* valueLT, const Kvr8u* thresholdGT, const Kvr8u* valueGT);
KVR_API KvrStatus kvriThreshold_LTValGTVal_16s_C1IR(Kvr16s* pSrcDst, int srcDstStep, KvriSize roiSize, Kvr16s thresholdLT, Kvr16s valueLT, Kvr16s thresholdGT, Kvr16s valueGT);
KVR_API KvrStatus kvriThreshold_LTValGTVal_16s_C3IR(Kvr16s* pSrcDst, int srcDstStep, KvriSize roiSize, const Kvr16s* thresholdLT, const Kvr16s* valueLT, const Kvr16s* thresholdGT, const Kvr16s* valueGT);
KVR_API KvrStatus kvriThreshold_LTValGTVal_16s_AC4IR(Kvr16s* pSrcDst, int srcDstStep, KvriSize roiSize, const Kvr16s* thresholdLT, const Kvr16s* valueLT, const Kvr16s* thresholdGT, const Kvr16s* valueGT);
KVR_API KvrStatus kvriThreshold_LTValGTVal_32f_C1IR(Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize, Kvr32f thresholdLT, Kvr32f valueLT, Kvr32f thresholdGT, Kvr32f valueGT);
KVR_API KvrStatus kvriThreshold_LTValGTVal_32f_C3IR(Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize, const Kvr32f* thresholdLT, const Kvr32f* valueLT, const Kvr32f* thresholdGT, const Kvr32f* valueGT);
KVR_API KvrStatus kvriThreshold_LTValGTVal_32f_AC4IR(Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize, const Kvr32f* thresholdLT, const Kvr32f* valueLT, const Kvr32f* thresholdGT, const Kvr32f* valueGT);

#ifdef __cplusplus
}
#endif

#endif /* KVRI_STATS_H */
