/* kvri_histogram.h: histograms over given and even levels, moment records, moment queries. */
#ifndef KVRI_HISTOGRAM_H
#define KVRI_HISTOGRAM_H

#include "kvr_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* HistogramRange: per channel, pHist[k] = the number of pixels v with pLevels[k] <= v <
   pLevels[k+1], k < nLevels - 1; each interval is judged on its own (levels need not increase;
   a pixel lies in every interval that holds it; 32f NaN pixels count nowhere). Counters are
   overwritten. Multi-channel forms take arrays of 3 (C3, AC4) or 4 (C4) histograms, level
   arrays and counts; AC4 never reads alpha. Returns -8 for a null pointer, then (multi-channel,
   channel by channel) -8 / -107 for a channel's null pointers or fewer than 2 levels, -6 for a
   width or height below 1, -14 for a step below 1, (C1) -107 for fewer than 2 levels, -9 when
   the 16s value table cannot be allocated (histograms then zero), else 0. */
KVR_API KvrStatus kvriHistogramRange_8u_C1R(const Kvr8u* pSrc, int srcStep, KvriSize roiSize, Kvr32s* pHist, const Kvr32s* pLevels, int nLevels);
KVR_API KvrStatus kvriHistogramRange_8u_C3R(const Kvr8u* pSrc, int srcStep, KvriSize roiSize, Kvr32s* pHist[3], const Kvr32s* pLevels[3], int nLevels[3]);
KVR_API KvrStatus kvriHistogramRange_8u_AC4R(const Kvr8u* pSrc, int srcStep, KvriSize roiSize, Kvr32s* pHist[3], const Kvr32s* pLevels[3], int nLevels[3]);
KVR_API KvrStatus kvriHistogramRange_8u_C4R(const Kvr8u* pSrc, int srcStep, KvriSize roiSize, Kvr32s* pHist[4], const Kvr32s* pLevels[4], int nLevels[4]);
KVR_API KvrStatus kvriHistogramRange_16s_C1R(const Kvr16s* pSrc, int srcStep, KvriSize roiSize, Kvr32s* pHist, const Kvr32s* pLevels, int nLevels);
KVR_API KvrStatus kvriHistogramRange_16s_C3R(const Kvr16s* pSrc, int srcStep, KvriSize roiSize, Kvr32s* pHist[3], const Kvr32s* pLevels[3], int nLevels[3]);
KVR_API KvrStatus kvriHistogramRange_16s_AC4R(const Kvr16s* pSrc, int srcStep, KvriSize roiSize, Kvr32s* pHist[3], const Kvr32s* pLevels[3], int nLevels[3]);
KVR_API KvrStatus kvriHistogramRange_16s_C4R(const Kvr16s* pSrc, int srcStep, KvriSize roiSize, Kvr32s* pHist[4], const Kvr32s* pLevels[4], int nLevels[4]);
KVR_API KvrStatus kvriHistogramRange_32f_C1R(const Kvr32f* pSrc, int srcStep, KvriSize roiSize, Kvr32s* pHist, const Kvr32f* pLevels, int nLevels);
KVR_API KvrStatus kvriHistogramRange_32f_C3R(const Kvr32f* pSrc, int srcStep, KvriSize roiSize, Kvr32s* pHist[3], const Kvr32f* pLevels[3], int nLevels[3]);
KVR_API KvrStatus kvriHistogramRange_32f_AC4R(const Kvr32f* pSrc, int srcStep, KvriSize roiSize, Kvr32s* pHist[3], const Kvr32f* pLevels[3], int nLevels[3]);
KVR_API KvrStatus kvriHistogramRange_32f_C4R(const Kvr32f* pSrc, int srcStep, KvriSize roiSize, Kvr32s* pHist[4], const Kvr32f* pLevels[4], int nLevels[4]);

/* HistogramEven: fills pLevels with nLevels levels from lowerLevel to upperLevel spaced as evenly
   as integers allow (q = span / (nLevels - 1) truncated; the first |r| intervals one unit longer
   toward upperLevel), then counts as HistogramRange over them. Checks as HistogramRange (the
   multi-channel forms also test the level-count and bound arrays); -9 (16s only) leaves the
   levels written and the histograms zero. */
KVR_API KvrStatus kvriHistogramEven_8u_C1R(const Kvr8u* pSrc, int srcStep, KvriSize roiSize, Kvr32s* pHist, Kvr32s* pLevels, int nLevels, Kvr32s lowerLevel, Kvr32s upperLevel);
KVR_API KvrStatus kvriHistogramEven_8u_C3R(const Kvr8u* pSrc, int srcStep, KvriSize roiSize, Kvr32s* pHist[3], Kvr32s* pLevels[3], int nLevels[3], Kvr32s lowerLevel[3], Kvr32s upperLevel[3]);
KVR_API KvrStatus kvriHistogramEven_8u_AC4R(const Kvr8u* pSrc, int srcStep, KvriSize roiSize, Kvr32s* pHist[3], Kvr32s* pLevels[3], int nLevels[3], Kvr32s lowerLevel[3], Kvr32s upperLevel[3]);
KVR_API KvrStatus kvriHistogramEven_8u_C4R(const Kvr8u* pSrc, int srcStep, KvriSize roiSize, Kvr32s* pHist[4], Kvr32s* pLevels[4], int nLevels[4], Kvr32s lowerLevel[4], Kvr32s upperLevel[4]);
KVR_API KvrStatus kvriHistogramEven_16s_C1R(const Kvr16s* pSrc, int srcStep, KvriSize roiSize, Kvr32s* pHist, Kvr32s* pLevels, int nLevels, Kvr32s lowerLevel, Kvr32s upperLevel);
KVR_API KvrStatus kvriHistogramEven_16s_C3R(const Kvr16s* pSrc, int srcStep, KvriSize roiSize, Kvr32s* pHist[3], Kvr32s* pLevels[3], int nLevels[3], Kvr32s lowerLevel[3], Kvr32s upperLevel[3]);
KVR_API KvrStatus kvriHistogramEven_16s_AC4R(const Kvr16s* pSrc, int srcStep, KvriSize roiSize, Kvr32s* pHist[3], Kvr32s* pLevels[3], int nLevels[3], Kvr32s lowerLevel[3], Kvr32s upperLevel[3]);
KVR_API KvrStatus kvriHistogramEven_16s_C4R(const Kvr16s* pSrc, int srcStep, KvriSize roiSize, Kvr32s* pHist[4], Kvr32s* pLevels[4], int nLevels[4], Kvr32s lowerLevel[4], Kvr32s upperLevel[4]);

/* Moment records: raw moments M_pq (p + q <= 3) of up to three channels, opaque. */
typedef struct KvriMomentState_64f KvriMomentState_64f;
typedef struct KvriMomentState_64s KvriMomentState_64s;

/* Create a record (its hint is kept and changes nothing): -8 for a null ppState, -9 when the
   allocation fails (*ppState untouched), else 0. Free: -8 for null, -17 for a record of another
   kind (nothing released), else 0. */
KVR_API KvrStatus kvriMomentInitAlloc_64f(KvriMomentState_64f** ppState, KvrHint hint);
KVR_API KvrStatus kvriMomentInitAlloc_64s(KvriMomentState_64s** ppState, KvrHint hint);
KVR_API KvrStatus kvriMomentFree_64f(KvriMomentState_64f* pState);
KVR_API KvrStatus kvriMomentFree_64s(KvriMomentState_64s* pState);

/* Accumulate: replace the record's moments by those of the ROI (x, y from the ROI's first
   pixel; channel 0 for C1, 0..2 for C3 and AC4, alpha never read). 64f: row sums in extended
   precision under the caller's x87 word, rounded to double as they enter the slots; 64s: exact
   64-bit integer sums, wrapping modulo 2^64 beyond that range (an all-255 square of more than
   2,704 pixels a side overflows M30 and M03). Returns -8 for a null pointer, -17 for a record
   of the other kind, -14 for a step below 1, -6 for a width or height below 1, -37 when a row
   is longer than the step, else 0; the record is unchanged on failure. */
KVR_API KvrStatus kvriMoments64f_8u_C1R(const Kvr8u* pSrc, int srcStep, KvriSize roiSize, KvriMomentState_64f* pState);
KVR_API KvrStatus kvriMoments64f_8u_C3R(const Kvr8u* pSrc, int srcStep, KvriSize roiSize, KvriMomentState_64f* pState);
KVR_API KvrStatus kvriMoments64f_8u_AC4R(const Kvr8u* pSrc, int srcStep, KvriSize roiSize, KvriMomentState_64f* pState);
KVR_API KvrStatus kvriMoments64f_32f_C1R(const Kvr32f* pSrc, int srcStep, KvriSize roiSize, KvriMomentState_64f* pState);
KVR_API KvrStatus kvriMoments64f_32f_C3R(const Kvr32f* pSrc, int srcStep, KvriSize roiSize, KvriMomentState_64f* pState);
KVR_API KvrStatus kvriMoments64f_32f_AC4R(const Kvr32f* pSrc, int srcStep, KvriSize roiSize, KvriMomentState_64f* pState);
KVR_API KvrStatus kvriMoments64s_8u_C1R(const Kvr8u* pSrc, int srcStep, KvriSize roiSize, KvriMomentState_64s* pState);
KVR_API KvrStatus kvriMoments64s_8u_C3R(const Kvr8u* pSrc, int srcStep, KvriSize roiSize, KvriMomentState_64s* pState);
KVR_API KvrStatus kvriMoments64s_8u_AC4R(const Kvr8u* pSrc, int srcStep, KvriSize roiSize, KvriMomentState_64s* pState);

/* The accumulation kernels: add the ROI's moments to 16-slot blocks (slot 4q + p holds M_pq;
   block c for channel c) at pSlots. No checks; width and height must be at least 1. */
KVR_API void Moments8uC1R_64f_ACCURATE(const Kvr8u* pSrc, int srcStep, KvriSize roiSize, Kvr64f* pSlots);
KVR_API void Moments8uC3R_64f_ACCURATE(const Kvr8u* pSrc, int srcStep, KvriSize roiSize, Kvr64f* pSlots);
KVR_API void Moments8uAC4R_64f_ACCURATE(const Kvr8u* pSrc, int srcStep, KvriSize roiSize, Kvr64f* pSlots);
KVR_API void Moments32fC1R_64f_ACCURATE(const Kvr32f* pSrc, int srcStep, KvriSize roiSize, Kvr64f* pSlots);
KVR_API void Moments32fC3R_64f_ACCURATE(const Kvr32f* pSrc, int srcStep, KvriSize roiSize, Kvr64f* pSlots);
KVR_API void Moments32fAC4R_64f_ACCURATE(const Kvr32f* pSrc, int srcStep, KvriSize roiSize, Kvr64f* pSlots);
KVR_API void Moments8uC1R_64s_ACCURATE(const Kvr8u* pSrc, int srcStep, KvriSize roiSize, Kvr64s* pSlots);
KVR_API void Moments8uC3R_64s_ACCURATE(const Kvr8u* pSrc, int srcStep, KvriSize roiSize, Kvr64s* pSlots);
KVR_API void Moments8uAC4R_64s_ACCURATE(const Kvr8u* pSrc, int srcStep, KvriSize roiSize, Kvr64s* pSlots);

/* Queries of channel nChannel. Spatial: the moment about the origin of the image holding the
   ROI (roiOffset = the ROI's first pixel there); central: about the centroid; normalised:
   times M00^(-(m + n + 2) / 2) (the C library's pow of M00 as a double); Hu: the seven
   invariants. 64f values round once when stored (the normalised queries scale the moment
   already rounded to double). 64s values are multiplied by 2^-scaleFactor and truncated
   toward zero whatever the caller's rounding (NaN or out of range gives -2^63), the caller's
   x87 word handed back; the 64s normalised queries normalise the moment already truncated to
   an integer (the 3x1 image 1, 0, 2 has mu20 = 8/3, taken as 2, so nu20 at scale factor -20
   is 233016, not 310689), while the 64s Hu invariants are truncated only at the end. Returns
   -8 for a null pointer (the normalised queries test pValue first), -17 for a record of
   another kind, -6 when mOrd + nOrd > 3 or an order is negative, -47 for a channel the record
   does not hold (every channel of a fresh record), -20 when M00 counts as zero (|M00| <= 2^-52
   for 64f, 0 for 64s) in the central, normalised and Hu queries, else 0. The 64f normalised
   spatial query has written the spatial moment when it returns -20. */
KVR_API KvrStatus kvriGetSpatialMoment_64f(const KvriMomentState_64f* pState, int mOrd, int nOrd, int nChannel, KvriPoint roiOffset, Kvr64f* pValue);
KVR_API KvrStatus kvriGetCentralMoment_64f(const KvriMomentState_64f* pState, int mOrd, int nOrd, int nChannel, Kvr64f* pValue);
KVR_API KvrStatus kvriGetNormalizedSpatialMoment_64f(const KvriMomentState_64f* pState, int mOrd, int nOrd, int nChannel, KvriPoint roiOffset, Kvr64f* pValue);
KVR_API KvrStatus kvriGetNormalizedCentralMoment_64f(const KvriMomentState_64f* pState, int mOrd, int nOrd, int nChannel, Kvr64f* pValue);
KVR_API KvrStatus kvriGetHuMoments_64f(const KvriMomentState_64f* pState, int nChannel, Kvr64f pHm[7]);
KVR_API KvrStatus kvriGetSpatialMoment_64s(const KvriMomentState_64s* pState, int mOrd, int nOrd, int nChannel, KvriPoint roiOffset, Kvr64s* pValue, int scaleFactor);
KVR_API KvrStatus kvriGetCentralMoment_64s(const KvriMomentState_64s* pState, int mOrd, int nOrd, int nChannel, Kvr64s* pValue, int scaleFactor);
KVR_API KvrStatus kvriGetNormalizedSpatialMoment_64s(const KvriMomentState_64s* pState, int mOrd, int nOrd, int nChannel, KvriPoint roiOffset, Kvr64s* pValue, int scaleFactor);
KVR_API KvrStatus kvriGetNormalizedCentralMoment_64s(const KvriMomentState_64s* pState, int mOrd, int nOrd, int nChannel, Kvr64s* pValue, int scaleFactor);
KVR_API KvrStatus kvriGetHuMoments_64s(const KvriMomentState_64s* pState, int nChannel, Kvr64s pHm[7], int scaleFactor);

#ifdef __cplusplus
}
#endif

#endif /* KVRI_HISTOGRAM_H */
