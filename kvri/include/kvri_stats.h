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

/* Extrema of each colour channel (C1: one value; C3/AC4: three, channel 0 first; AC4 alpha
   never matters). 8u and 16s give the exact least or greatest element. 32f C1 ranks each row by
   IEEE bit patterns (-0.0 below +0.0, NaNs by their sign bit) and merges rows by float compares
   from the first pixel; 32f C3/AC4 scan in raster order (the minimum takes any element that
   does not compare at or above it, NaNs included; the maximum only one that compares above;
   MinMax offers an element to the maximum only when it compares at or above the minimum). A
   signalling NaN result is written quiet. Statuses: -8 null pointer, -6 width or height below
   1, -14 step below 1, else 0; nothing is written on failure. */
KVR_API KvrStatus kvriMin_8u_C1R(const Kvr8u* pSrc, int srcStep, KvriSize roiSize, Kvr8u* pMin);
KVR_API KvrStatus kvriMin_8u_C3R(const Kvr8u* pSrc, int srcStep, KvriSize roiSize, Kvr8u* pMin);
KVR_API KvrStatus kvriMin_8u_AC4R(const Kvr8u* pSrc, int srcStep, KvriSize roiSize, Kvr8u* pMin);
KVR_API KvrStatus kvriMin_16s_C1R(const Kvr16s* pSrc, int srcStep, KvriSize roiSize, Kvr16s* pMin);
KVR_API KvrStatus kvriMin_16s_C3R(const Kvr16s* pSrc, int srcStep, KvriSize roiSize, Kvr16s* pMin);
KVR_API KvrStatus kvriMin_16s_AC4R(const Kvr16s* pSrc, int srcStep, KvriSize roiSize, Kvr16s* pMin);
KVR_API KvrStatus kvriMin_32f_C1R(const Kvr32f* pSrc, int srcStep, KvriSize roiSize, Kvr32f* pMin);
KVR_API KvrStatus kvriMin_32f_C3R(const Kvr32f* pSrc, int srcStep, KvriSize roiSize, Kvr32f* pMin);
KVR_API KvrStatus kvriMin_32f_AC4R(const Kvr32f* pSrc, int srcStep, KvriSize roiSize, Kvr32f* pMin);
KVR_API KvrStatus kvriMax_8u_C1R(const Kvr8u* pSrc, int srcStep, KvriSize roiSize, Kvr8u* pMax);
KVR_API KvrStatus kvriMax_8u_C3R(const Kvr8u* pSrc, int srcStep, KvriSize roiSize, Kvr8u* pMax);
KVR_API KvrStatus kvriMax_8u_AC4R(const Kvr8u* pSrc, int srcStep, KvriSize roiSize, Kvr8u* pMax);
KVR_API KvrStatus kvriMax_16s_C1R(const Kvr16s* pSrc, int srcStep, KvriSize roiSize, Kvr16s* pMax);
KVR_API KvrStatus kvriMax_16s_C3R(const Kvr16s* pSrc, int srcStep, KvriSize roiSize, Kvr16s* pMax);
KVR_API KvrStatus kvriMax_16s_AC4R(const Kvr16s* pSrc, int srcStep, KvriSize roiSize, Kvr16s* pMax);
KVR_API KvrStatus kvriMax_32f_C1R(const Kvr32f* pSrc, int srcStep, KvriSize roiSize, Kvr32f* pMax);
KVR_API KvrStatus kvriMax_32f_C3R(const Kvr32f* pSrc, int srcStep, KvriSize roiSize, Kvr32f* pMax);
KVR_API KvrStatus kvriMax_32f_AC4R(const Kvr32f* pSrc, int srcStep, KvriSize roiSize, Kvr32f* pMax);
KVR_API KvrStatus kvriMinMax_8u_C1R(const Kvr8u* pSrc, int srcStep, KvriSize roiSize, Kvr8u* pMin, Kvr8u* pMax);
KVR_API KvrStatus kvriMinMax_8u_C3R(const Kvr8u* pSrc, int srcStep, KvriSize roiSize, Kvr8u* pMin, Kvr8u* pMax);
KVR_API KvrStatus kvriMinMax_8u_AC4R(const Kvr8u* pSrc, int srcStep, KvriSize roiSize, Kvr8u* pMin, Kvr8u* pMax);
KVR_API KvrStatus kvriMinMax_16s_C1R(const Kvr16s* pSrc, int srcStep, KvriSize roiSize, Kvr16s* pMin, Kvr16s* pMax);
KVR_API KvrStatus kvriMinMax_16s_C3R(const Kvr16s* pSrc, int srcStep, KvriSize roiSize, Kvr16s* pMin, Kvr16s* pMax);
KVR_API KvrStatus kvriMinMax_16s_AC4R(const Kvr16s* pSrc, int srcStep, KvriSize roiSize, Kvr16s* pMin, Kvr16s* pMax);
KVR_API KvrStatus kvriMinMax_32f_C1R(const Kvr32f* pSrc, int srcStep, KvriSize roiSize, Kvr32f* pMin, Kvr32f* pMax);
KVR_API KvrStatus kvriMinMax_32f_C3R(const Kvr32f* pSrc, int srcStep, KvriSize roiSize, Kvr32f* pMin, Kvr32f* pMax);
KVR_API KvrStatus kvriMinMax_32f_AC4R(const Kvr32f* pSrc, int srcStep, KvriSize roiSize, Kvr32f* pMin, Kvr32f* pMax);

/* The extreme of each colour channel and the position (x, y) of its first occurrence in raster
   order, per channel; -0.0 and +0.0 compare equal (the first stays). Positions for 32f ROIs
   holding NaNs are not specified. Statuses: -8 null pointer (pSrc, pMin/pMax, pIndexX,
   pIndexY), -6 width or height below 1, -14 step below 1, else 0; nothing is written on
   failure. */
KVR_API KvrStatus kvriMinIndx_8u_C1R(const Kvr8u* pSrc, int srcStep, KvriSize roiSize, Kvr8u* pMin, int* pIndexX, int* pIndexY);
KVR_API KvrStatus kvriMinIndx_8u_C3R(const Kvr8u* pSrc, int srcStep, KvriSize roiSize, Kvr8u* pMin, int* pIndexX, int* pIndexY);
KVR_API KvrStatus kvriMinIndx_8u_AC4R(const Kvr8u* pSrc, int srcStep, KvriSize roiSize, Kvr8u* pMin, int* pIndexX, int* pIndexY);
KVR_API KvrStatus kvriMinIndx_16s_C1R(const Kvr16s* pSrc, int srcStep, KvriSize roiSize, Kvr16s* pMin, int* pIndexX, int* pIndexY);
KVR_API KvrStatus kvriMinIndx_16s_C3R(const Kvr16s* pSrc, int srcStep, KvriSize roiSize, Kvr16s* pMin, int* pIndexX, int* pIndexY);
KVR_API KvrStatus kvriMinIndx_16s_AC4R(const Kvr16s* pSrc, int srcStep, KvriSize roiSize, Kvr16s* pMin, int* pIndexX, int* pIndexY);
KVR_API KvrStatus kvriMinIndx_32f_C1R(const Kvr32f* pSrc, int srcStep, KvriSize roiSize, Kvr32f* pMin, int* pIndexX, int* pIndexY);
KVR_API KvrStatus kvriMinIndx_32f_C3R(const Kvr32f* pSrc, int srcStep, KvriSize roiSize, Kvr32f* pMin, int* pIndexX, int* pIndexY);
KVR_API KvrStatus kvriMinIndx_32f_AC4R(const Kvr32f* pSrc, int srcStep, KvriSize roiSize, Kvr32f* pMin, int* pIndexX, int* pIndexY);
KVR_API KvrStatus kvriMaxIndx_8u_C1R(const Kvr8u* pSrc, int srcStep, KvriSize roiSize, Kvr8u* pMax, int* pIndexX, int* pIndexY);
KVR_API KvrStatus kvriMaxIndx_8u_C3R(const Kvr8u* pSrc, int srcStep, KvriSize roiSize, Kvr8u* pMax, int* pIndexX, int* pIndexY);
KVR_API KvrStatus kvriMaxIndx_8u_AC4R(const Kvr8u* pSrc, int srcStep, KvriSize roiSize, Kvr8u* pMax, int* pIndexX, int* pIndexY);
KVR_API KvrStatus kvriMaxIndx_16s_C1R(const Kvr16s* pSrc, int srcStep, KvriSize roiSize, Kvr16s* pMax, int* pIndexX, int* pIndexY);
KVR_API KvrStatus kvriMaxIndx_16s_C3R(const Kvr16s* pSrc, int srcStep, KvriSize roiSize, Kvr16s* pMax, int* pIndexX, int* pIndexY);
KVR_API KvrStatus kvriMaxIndx_16s_AC4R(const Kvr16s* pSrc, int srcStep, KvriSize roiSize, Kvr16s* pMax, int* pIndexX, int* pIndexY);
KVR_API KvrStatus kvriMaxIndx_32f_C1R(const Kvr32f* pSrc, int srcStep, KvriSize roiSize, Kvr32f* pMax, int* pIndexX, int* pIndexY);
KVR_API KvrStatus kvriMaxIndx_32f_C3R(const Kvr32f* pSrc, int srcStep, KvriSize roiSize, Kvr32f* pMax, int* pIndexX, int* pIndexY);
KVR_API KvrStatus kvriMaxIndx_32f_AC4R(const Kvr32f* pSrc, int srcStep, KvriSize roiSize, Kvr32f* pMax, int* pIndexX, int* pIndexY);

/* Sum and mean of each colour channel as Kvr64f. 8u/16s sums are exact for every ROI; 32f sums
   add in x87 extended precision under the caller's control word (C1: even and odd columns
   apart, then added) and round once. Mean: C1 divides by the pixel count, C3/AC4 multiply by
   its reciprocal. The hint is accepted and ignored. Statuses: -8 null pointer (Mean tests
   pMean first), -6 width or height below 1, -14 step below 1, else 0; nothing is written on
   failure. */
KVR_API KvrStatus kvriSum_8u_C1R(const Kvr8u* pSrc, int srcStep, KvriSize roiSize, Kvr64f* pSum);
KVR_API KvrStatus kvriSum_8u_C3R(const Kvr8u* pSrc, int srcStep, KvriSize roiSize, Kvr64f* pSum);
KVR_API KvrStatus kvriSum_8u_AC4R(const Kvr8u* pSrc, int srcStep, KvriSize roiSize, Kvr64f* pSum);
KVR_API KvrStatus kvriSum_16s_C1R(const Kvr16s* pSrc, int srcStep, KvriSize roiSize, Kvr64f* pSum);
KVR_API KvrStatus kvriSum_16s_C3R(const Kvr16s* pSrc, int srcStep, KvriSize roiSize, Kvr64f* pSum);
KVR_API KvrStatus kvriSum_16s_AC4R(const Kvr16s* pSrc, int srcStep, KvriSize roiSize, Kvr64f* pSum);
KVR_API KvrStatus kvriSum_32f_C1R(const Kvr32f* pSrc, int srcStep, KvriSize roiSize, Kvr64f* pSum, KvrHint hint);
KVR_API KvrStatus kvriSum_32f_C3R(const Kvr32f* pSrc, int srcStep, KvriSize roiSize, Kvr64f* pSum, KvrHint hint);
KVR_API KvrStatus kvriSum_32f_AC4R(const Kvr32f* pSrc, int srcStep, KvriSize roiSize, Kvr64f* pSum, KvrHint hint);
KVR_API KvrStatus kvriMean_8u_C1R(const Kvr8u* pSrc, int srcStep, KvriSize roiSize, Kvr64f* pMean);
KVR_API KvrStatus kvriMean_8u_C3R(const Kvr8u* pSrc, int srcStep, KvriSize roiSize, Kvr64f* pMean);
KVR_API KvrStatus kvriMean_8u_AC4R(const Kvr8u* pSrc, int srcStep, KvriSize roiSize, Kvr64f* pMean);
KVR_API KvrStatus kvriMean_16s_C1R(const Kvr16s* pSrc, int srcStep, KvriSize roiSize, Kvr64f* pMean);
KVR_API KvrStatus kvriMean_16s_C3R(const Kvr16s* pSrc, int srcStep, KvriSize roiSize, Kvr64f* pMean);
KVR_API KvrStatus kvriMean_16s_AC4R(const Kvr16s* pSrc, int srcStep, KvriSize roiSize, Kvr64f* pMean);
KVR_API KvrStatus kvriMean_32f_C1R(const Kvr32f* pSrc, int srcStep, KvriSize roiSize, Kvr64f* pMean, KvrHint hint);
KVR_API KvrStatus kvriMean_32f_C3R(const Kvr32f* pSrc, int srcStep, KvriSize roiSize, Kvr64f* pMean, KvrHint hint);
KVR_API KvrStatus kvriMean_32f_AC4R(const Kvr32f* pSrc, int srcStep, KvriSize roiSize, Kvr64f* pMean, KvrHint hint);

/* Norms of each colour channel as Kvr64f: Inf the largest magnitude, L1 the sum of
   magnitudes, L2 the root of the sum of squares. 8u/16s are exact integers (|-32768| = 32768)
   until the root; 8u L2 wider than 32768 pixels is the root of the sum of the squared norms of
   32768-column strips. 32f on the x87 unit under the caller's control word: Inf passes NaNs
   over (a ROI of NaNs gives 0.0), L1 and L2 propagate them. The hint is ignored. Statuses: -8
   null pointer, -6 width or height below 1, -14 step below 1, else 0; nothing is written on
   failure. */
KVR_API KvrStatus kvriNorm_Inf_8u_C1R(const Kvr8u* pSrc, int srcStep, KvriSize roiSize, Kvr64f* pValue);
KVR_API KvrStatus kvriNorm_Inf_8u_C3R(const Kvr8u* pSrc, int srcStep, KvriSize roiSize, Kvr64f* pValue);
KVR_API KvrStatus kvriNorm_Inf_8u_AC4R(const Kvr8u* pSrc, int srcStep, KvriSize roiSize, Kvr64f* pValue);
KVR_API KvrStatus kvriNorm_Inf_16s_C1R(const Kvr16s* pSrc, int srcStep, KvriSize roiSize, Kvr64f* pValue);
KVR_API KvrStatus kvriNorm_Inf_16s_C3R(const Kvr16s* pSrc, int srcStep, KvriSize roiSize, Kvr64f* pValue);
KVR_API KvrStatus kvriNorm_Inf_16s_AC4R(const Kvr16s* pSrc, int srcStep, KvriSize roiSize, Kvr64f* pValue);
KVR_API KvrStatus kvriNorm_Inf_32f_C1R(const Kvr32f* pSrc, int srcStep, KvriSize roiSize, Kvr64f* pValue);
KVR_API KvrStatus kvriNorm_Inf_32f_C3R(const Kvr32f* pSrc, int srcStep, KvriSize roiSize, Kvr64f* pValue);
KVR_API KvrStatus kvriNorm_Inf_32f_AC4R(const Kvr32f* pSrc, int srcStep, KvriSize roiSize, Kvr64f* pValue);
KVR_API KvrStatus kvriNorm_L1_8u_C1R(const Kvr8u* pSrc, int srcStep, KvriSize roiSize, Kvr64f* pValue);
KVR_API KvrStatus kvriNorm_L1_8u_C3R(const Kvr8u* pSrc, int srcStep, KvriSize roiSize, Kvr64f* pValue);
KVR_API KvrStatus kvriNorm_L1_8u_AC4R(const Kvr8u* pSrc, int srcStep, KvriSize roiSize, Kvr64f* pValue);
KVR_API KvrStatus kvriNorm_L1_16s_C1R(const Kvr16s* pSrc, int srcStep, KvriSize roiSize, Kvr64f* pValue);
KVR_API KvrStatus kvriNorm_L1_16s_C3R(const Kvr16s* pSrc, int srcStep, KvriSize roiSize, Kvr64f* pValue);
KVR_API KvrStatus kvriNorm_L1_16s_AC4R(const Kvr16s* pSrc, int srcStep, KvriSize roiSize, Kvr64f* pValue);
KVR_API KvrStatus kvriNorm_L1_32f_C1R(const Kvr32f* pSrc, int srcStep, KvriSize roiSize, Kvr64f* pValue, KvrHint hint);
KVR_API KvrStatus kvriNorm_L1_32f_C3R(const Kvr32f* pSrc, int srcStep, KvriSize roiSize, Kvr64f* pValue, KvrHint hint);
KVR_API KvrStatus kvriNorm_L1_32f_AC4R(const Kvr32f* pSrc, int srcStep, KvriSize roiSize, Kvr64f* pValue, KvrHint hint);
KVR_API KvrStatus kvriNorm_L2_8u_C1R(const Kvr8u* pSrc, int srcStep, KvriSize roiSize, Kvr64f* pValue);
KVR_API KvrStatus kvriNorm_L2_8u_C3R(const Kvr8u* pSrc, int srcStep, KvriSize roiSize, Kvr64f* pValue);
KVR_API KvrStatus kvriNorm_L2_8u_AC4R(const Kvr8u* pSrc, int srcStep, KvriSize roiSize, Kvr64f* pValue);
KVR_API KvrStatus kvriNorm_L2_16s_C1R(const Kvr16s* pSrc, int srcStep, KvriSize roiSize, Kvr64f* pValue);
KVR_API KvrStatus kvriNorm_L2_16s_C3R(const Kvr16s* pSrc, int srcStep, KvriSize roiSize, Kvr64f* pValue);
KVR_API KvrStatus kvriNorm_L2_16s_AC4R(const Kvr16s* pSrc, int srcStep, KvriSize roiSize, Kvr64f* pValue);
KVR_API KvrStatus kvriNorm_L2_32f_C1R(const Kvr32f* pSrc, int srcStep, KvriSize roiSize, Kvr64f* pValue, KvrHint hint);
KVR_API KvrStatus kvriNorm_L2_32f_C3R(const Kvr32f* pSrc, int srcStep, KvriSize roiSize, Kvr64f* pValue, KvrHint hint);
KVR_API KvrStatus kvriNorm_L2_32f_AC4R(const Kvr32f* pSrc, int srcStep, KvriSize roiSize, Kvr64f* pValue, KvrHint hint);

/* Norms of the difference src1 - src2 per colour channel, as Kvr64f: Inf, L1, L2 of d. 8u/16s
   exact until the root (|d| up to 65535 for 16s); 8u L2 wider than 32768 pixels by
   32768-column strips; 16s L2 C1 rounds its sum to Kvr64f before the root, C3/AC4 take the
   root of the exact sum. 32f differences in x87 extended precision: Inf passes NaN differences
   over (all NaN gives 0.0), L1 and L2 propagate them. The hint is ignored. Statuses: -8 null
   pointer, -6 width or height below 1, -14 step below 1, else 0; nothing written on failure. */
KVR_API KvrStatus kvriNormDiff_Inf_8u_C1R(const Kvr8u* pSrc1, int src1Step, const Kvr8u* pSrc2, int src2Step, KvriSize roiSize, Kvr64f* pValue);
KVR_API KvrStatus kvriNormDiff_Inf_8u_C3R(const Kvr8u* pSrc1, int src1Step, const Kvr8u* pSrc2, int src2Step, KvriSize roiSize, Kvr64f* pValue);
KVR_API KvrStatus kvriNormDiff_Inf_8u_AC4R(const Kvr8u* pSrc1, int src1Step, const Kvr8u* pSrc2, int src2Step, KvriSize roiSize, Kvr64f* pValue);
KVR_API KvrStatus kvriNormDiff_Inf_16s_C1R(const Kvr16s* pSrc1, int src1Step, const Kvr16s* pSrc2, int src2Step, KvriSize roiSize, Kvr64f* pValue);
KVR_API KvrStatus kvriNormDiff_Inf_16s_C3R(const Kvr16s* pSrc1, int src1Step, const Kvr16s* pSrc2, int src2Step, KvriSize roiSize, Kvr64f* pValue);
KVR_API KvrStatus kvriNormDiff_Inf_16s_AC4R(const Kvr16s* pSrc1, int src1Step, const Kvr16s* pSrc2, int src2Step, KvriSize roiSize, Kvr64f* pValue);
KVR_API KvrStatus kvriNormDiff_Inf_32f_C1R(const Kvr32f* pSrc1, int src1Step, const Kvr32f* pSrc2, int src2Step, KvriSize roiSize, Kvr64f* pValue);
KVR_API KvrStatus kvriNormDiff_Inf_32f_C3R(const Kvr32f* pSrc1, int src1Step, const Kvr32f* pSrc2, int src2Step, KvriSize roiSize, Kvr64f* pValue);
KVR_API KvrStatus kvriNormDiff_Inf_32f_AC4R(const Kvr32f* pSrc1, int src1Step, const Kvr32f* pSrc2, int src2Step, KvriSize roiSize, Kvr64f* pValue);
KVR_API KvrStatus kvriNormDiff_L1_8u_C1R(const Kvr8u* pSrc1, int src1Step, const Kvr8u* pSrc2, int src2Step, KvriSize roiSize, Kvr64f* pValue);
KVR_API KvrStatus kvriNormDiff_L1_8u_C3R(const Kvr8u* pSrc1, int src1Step, const Kvr8u* pSrc2, int src2Step, KvriSize roiSize, Kvr64f* pValue);
KVR_API KvrStatus kvriNormDiff_L1_8u_AC4R(const Kvr8u* pSrc1, int src1Step, const Kvr8u* pSrc2, int src2Step, KvriSize roiSize, Kvr64f* pValue);
KVR_API KvrStatus kvriNormDiff_L1_16s_C1R(const Kvr16s* pSrc1, int src1Step, const Kvr16s* pSrc2, int src2Step, KvriSize roiSize, Kvr64f* pValue);
KVR_API KvrStatus kvriNormDiff_L1_16s_C3R(const Kvr16s* pSrc1, int src1Step, const Kvr16s* pSrc2, int src2Step, KvriSize roiSize, Kvr64f* pValue);
KVR_API KvrStatus kvriNormDiff_L1_16s_AC4R(const Kvr16s* pSrc1, int src1Step, const Kvr16s* pSrc2, int src2Step, KvriSize roiSize, Kvr64f* pValue);
KVR_API KvrStatus kvriNormDiff_L1_32f_C1R(const Kvr32f* pSrc1, int src1Step, const Kvr32f* pSrc2, int src2Step, KvriSize roiSize, Kvr64f* pValue, KvrHint hint);
KVR_API KvrStatus kvriNormDiff_L1_32f_C3R(const Kvr32f* pSrc1, int src1Step, const Kvr32f* pSrc2, int src2Step, KvriSize roiSize, Kvr64f* pValue, KvrHint hint);
KVR_API KvrStatus kvriNormDiff_L1_32f_AC4R(const Kvr32f* pSrc1, int src1Step, const Kvr32f* pSrc2, int src2Step, KvriSize roiSize, Kvr64f* pValue, KvrHint hint);
KVR_API KvrStatus kvriNormDiff_L2_8u_C1R(const Kvr8u* pSrc1, int src1Step, const Kvr8u* pSrc2, int src2Step, KvriSize roiSize, Kvr64f* pValue);
KVR_API KvrStatus kvriNormDiff_L2_8u_C3R(const Kvr8u* pSrc1, int src1Step, const Kvr8u* pSrc2, int src2Step, KvriSize roiSize, Kvr64f* pValue);
KVR_API KvrStatus kvriNormDiff_L2_8u_AC4R(const Kvr8u* pSrc1, int src1Step, const Kvr8u* pSrc2, int src2Step, KvriSize roiSize, Kvr64f* pValue);
KVR_API KvrStatus kvriNormDiff_L2_16s_C1R(const Kvr16s* pSrc1, int src1Step, const Kvr16s* pSrc2, int src2Step, KvriSize roiSize, Kvr64f* pValue);
KVR_API KvrStatus kvriNormDiff_L2_16s_C3R(const Kvr16s* pSrc1, int src1Step, const Kvr16s* pSrc2, int src2Step, KvriSize roiSize, Kvr64f* pValue);
KVR_API KvrStatus kvriNormDiff_L2_16s_AC4R(const Kvr16s* pSrc1, int src1Step, const Kvr16s* pSrc2, int src2Step, KvriSize roiSize, Kvr64f* pValue);
KVR_API KvrStatus kvriNormDiff_L2_32f_C1R(const Kvr32f* pSrc1, int src1Step, const Kvr32f* pSrc2, int src2Step, KvriSize roiSize, Kvr64f* pValue, KvrHint hint);
KVR_API KvrStatus kvriNormDiff_L2_32f_C3R(const Kvr32f* pSrc1, int src1Step, const Kvr32f* pSrc2, int src2Step, KvriSize roiSize, Kvr64f* pValue, KvrHint hint);
KVR_API KvrStatus kvriNormDiff_L2_32f_AC4R(const Kvr32f* pSrc1, int src1Step, const Kvr32f* pSrc2, int src2Step, KvriSize roiSize, Kvr64f* pValue, KvrHint hint);

/* Relative norms per colour channel: the norm of src1 - src2 divided by the norm of src2, as
   Kvr64f (L2: sqrt of the quotient of the sums of squares in C1 and in 8u C3/AC4 wider than
   32768 pixels, else the quotient of the norms). A denominator below DBL_MIN (8u/16s C1 Inf:
   0) counts as zero: the undivided difference norms are stored, all three channels undivided
   when any is zero, and 6 is returned; for 32f C3/AC4 a NaN denominator in channel 1 or 2
   counts as zero, one in channel 0 does not. The hint is ignored. Statuses: -8 null pointer, -6
   width or height below 1, -14 step below 1, 6 as told, else 0; nothing written on failure. */
KVR_API KvrStatus kvriNormRel_Inf_8u_C1R(const Kvr8u* pSrc1, int src1Step, const Kvr8u* pSrc2, int src2Step, KvriSize roiSize, Kvr64f* pValue);
KVR_API KvrStatus kvriNormRel_Inf_8u_C3R(const Kvr8u* pSrc1, int src1Step, const Kvr8u* pSrc2, int src2Step, KvriSize roiSize, Kvr64f* pValue);
KVR_API KvrStatus kvriNormRel_Inf_8u_AC4R(const Kvr8u* pSrc1, int src1Step, const Kvr8u* pSrc2, int src2Step, KvriSize roiSize, Kvr64f* pValue);
KVR_API KvrStatus kvriNormRel_Inf_16s_C1R(const Kvr16s* pSrc1, int src1Step, const Kvr16s* pSrc2, int src2Step, KvriSize roiSize, Kvr64f* pValue);
KVR_API KvrStatus kvriNormRel_Inf_16s_C3R(const Kvr16s* pSrc1, int src1Step, const Kvr16s* pSrc2, int src2Step, KvriSize roiSize, Kvr64f* pValue);
KVR_API KvrStatus kvriNormRel_Inf_16s_AC4R(const Kvr16s* pSrc1, int src1Step, const Kvr16s* pSrc2, int src2Step, KvriSize roiSize, Kvr64f* pValue);
KVR_API KvrStatus kvriNormRel_Inf_32f_C1R(const Kvr32f* pSrc1, int src1Step, const Kvr32f* pSrc2, int src2Step, KvriSize roiSize, Kvr64f* pValue);
KVR_API KvrStatus kvriNormRel_Inf_32f_C3R(const Kvr32f* pSrc1, int src1Step, const Kvr32f* pSrc2, int src2Step, KvriSize roiSize, Kvr64f* pValue);
KVR_API KvrStatus kvriNormRel_Inf_32f_AC4R(const Kvr32f* pSrc1, int src1Step, const Kvr32f* pSrc2, int src2Step, KvriSize roiSize, Kvr64f* pValue);
KVR_API KvrStatus kvriNormRel_L1_8u_C1R(const Kvr8u* pSrc1, int src1Step, const Kvr8u* pSrc2, int src2Step, KvriSize roiSize, Kvr64f* pValue);
KVR_API KvrStatus kvriNormRel_L1_8u_C3R(const Kvr8u* pSrc1, int src1Step, const Kvr8u* pSrc2, int src2Step, KvriSize roiSize, Kvr64f* pValue);
KVR_API KvrStatus kvriNormRel_L1_8u_AC4R(const Kvr8u* pSrc1, int src1Step, const Kvr8u* pSrc2, int src2Step, KvriSize roiSize, Kvr64f* pValue);
KVR_API KvrStatus kvriNormRel_L1_16s_C1R(const Kvr16s* pSrc1, int src1Step, const Kvr16s* pSrc2, int src2Step, KvriSize roiSize, Kvr64f* pValue);
KVR_API KvrStatus kvriNormRel_L1_16s_C3R(const Kvr16s* pSrc1, int src1Step, const Kvr16s* pSrc2, int src2Step, KvriSize roiSize, Kvr64f* pValue);
KVR_API KvrStatus kvriNormRel_L1_16s_AC4R(const Kvr16s* pSrc1, int src1Step, const Kvr16s* pSrc2, int src2Step, KvriSize roiSize, Kvr64f* pValue);
KVR_API KvrStatus kvriNormRel_L1_32f_C1R(const Kvr32f* pSrc1, int src1Step, const Kvr32f* pSrc2, int src2Step, KvriSize roiSize, Kvr64f* pValue, KvrHint hint);
KVR_API KvrStatus kvriNormRel_L1_32f_C3R(const Kvr32f* pSrc1, int src1Step, const Kvr32f* pSrc2, int src2Step, KvriSize roiSize, Kvr64f* pValue, KvrHint hint);
KVR_API KvrStatus kvriNormRel_L1_32f_AC4R(const Kvr32f* pSrc1, int src1Step, const Kvr32f* pSrc2, int src2Step, KvriSize roiSize, Kvr64f* pValue, KvrHint hint);
KVR_API KvrStatus kvriNormRel_L2_8u_C1R(const Kvr8u* pSrc1, int src1Step, const Kvr8u* pSrc2, int src2Step, KvriSize roiSize, Kvr64f* pValue);
KVR_API KvrStatus kvriNormRel_L2_8u_C3R(const Kvr8u* pSrc1, int src1Step, const Kvr8u* pSrc2, int src2Step, KvriSize roiSize, Kvr64f* pValue);
KVR_API KvrStatus kvriNormRel_L2_8u_AC4R(const Kvr8u* pSrc1, int src1Step, const Kvr8u* pSrc2, int src2Step, KvriSize roiSize, Kvr64f* pValue);
KVR_API KvrStatus kvriNormRel_L2_16s_C1R(const Kvr16s* pSrc1, int src1Step, const Kvr16s* pSrc2, int src2Step, KvriSize roiSize, Kvr64f* pValue);
KVR_API KvrStatus kvriNormRel_L2_16s_C3R(const Kvr16s* pSrc1, int src1Step, const Kvr16s* pSrc2, int src2Step, KvriSize roiSize, Kvr64f* pValue);
KVR_API KvrStatus kvriNormRel_L2_16s_AC4R(const Kvr16s* pSrc1, int src1Step, const Kvr16s* pSrc2, int src2Step, KvriSize roiSize, Kvr64f* pValue);
KVR_API KvrStatus kvriNormRel_L2_32f_C1R(const Kvr32f* pSrc1, int src1Step, const Kvr32f* pSrc2, int src2Step, KvriSize roiSize, Kvr64f* pValue, KvrHint hint);
KVR_API KvrStatus kvriNormRel_L2_32f_C3R(const Kvr32f* pSrc1, int src1Step, const Kvr32f* pSrc2, int src2Step, KvriSize roiSize, Kvr64f* pValue, KvrHint hint);
KVR_API KvrStatus kvriNormRel_L2_32f_AC4R(const Kvr32f* pSrc1, int src1Step, const Kvr32f* pSrc2, int src2Step, KvriSize roiSize, Kvr64f* pValue, KvrHint hint);

#ifdef __cplusplus
}
#endif

#endif /* KVRI_STATS_H */
