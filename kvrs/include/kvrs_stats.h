/* kvrs_stats.h: vector minimum and maximum, and random generators. */
#ifndef KVRS_STATS_H
#define KVRS_STATS_H

#include "kvr_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- minimum and maximum ------------------------------------------------------------------ */

/* The smallest (largest) element into *pMin (*pMax). Float and double vectors are ordered by
   their bit patterns (the IEEE total order: -NaN < -inf < ... < -0 < +0 < ... < +inf < +NaN),
   and the result is a bit-exact copy of the chosen element. -8 null pointer, -6 len < 1. */
KVR_API KvrStatus kvrsMin_16s(const Kvr16s* pSrc, int len, Kvr16s* pMin);
KVR_API KvrStatus kvrsMax_16s(const Kvr16s* pSrc, int len, Kvr16s* pMax);
KVR_API KvrStatus kvrsMin_32f(const Kvr32f* pSrc, int len, Kvr32f* pMin);
KVR_API KvrStatus kvrsMax_32f(const Kvr32f* pSrc, int len, Kvr32f* pMax);
KVR_API KvrStatus kvrsMin_64f(const Kvr64f* pSrc, int len, Kvr64f* pMin);
KVR_API KvrStatus kvrsMax_64f(const Kvr64f* pSrc, int len, Kvr64f* pMax);

/* The smallest (largest) element and the index of its first occurrence. Float and double
   elements compare numerically (-0 equals +0; a NaN never replaces the value found so far, so
   a NaN at index 0 is the result). A null pIndx is allowed: then only the value is computed, as
   kvrsMin_* (kvrsMax_*) computes it. -8 pSrc or the value pointer null, -6 len < 1. */
KVR_API KvrStatus kvrsMinIndx_16s(const Kvr16s* pSrc, int len, Kvr16s* pMin, int* pIndx);
KVR_API KvrStatus kvrsMaxIndx_16s(const Kvr16s* pSrc, int len, Kvr16s* pMax, int* pIndx);
KVR_API KvrStatus kvrsMinIndx_32f(const Kvr32f* pSrc, int len, Kvr32f* pMin, int* pIndx);
KVR_API KvrStatus kvrsMaxIndx_32f(const Kvr32f* pSrc, int len, Kvr32f* pMax, int* pIndx);
KVR_API KvrStatus kvrsMinIndx_64f(const Kvr64f* pSrc, int len, Kvr64f* pMin, int* pIndx);
KVR_API KvrStatus kvrsMaxIndx_64f(const Kvr64f* pSrc, int len, Kvr64f* pMax, int* pIndx);

/* ---- random generators -------------------------------------------------------------------- */

/* Generator records: opaque, made by an init-alloc function, released by the matching free. */
typedef struct KvrsUniformGenState_8u KvrsUniformGenState_8u;
typedef struct KvrsUniformGenState_16s KvrsUniformGenState_16s;
typedef struct KvrsUniformGenState_32f KvrsUniformGenState_32f;
typedef struct KvrsGaussGenState_8u KvrsGaussGenState_8u;
typedef struct KvrsGaussGenState_16s KvrsGaussGenState_16s;
typedef struct KvrsGaussGenState_32f KvrsGaussGenState_32f;

/* A uniform generator over [low, high) started from seed, into *ppState. -8 ppState null,
   -9 out of memory (*ppState untouched). */
KVR_API KvrStatus kvrsRandUniformInitAlloc_8u(KvrsUniformGenState_8u** ppState, Kvr8u low, Kvr8u high,
                                              unsigned int seed);
KVR_API KvrStatus kvrsRandUniformInitAlloc_16s(KvrsUniformGenState_16s** ppState, Kvr16s low, Kvr16s high,
                                               unsigned int seed);
KVR_API KvrStatus kvrsRandUniformInitAlloc_32f(KvrsUniformGenState_32f** ppState, Kvr32f low, Kvr32f high,
                                               unsigned int seed);
/* The next len uniform values of the record's sequence; integer results truncate toward zero,
   so for 0 <= low < high they lie in low .. high - 1. -8 pDst or pState null, -6 len < 1,
   -17 a record of another kind. */
KVR_API KvrStatus kvrsRandUniform_8u(Kvr8u* pDst, int len, KvrsUniformGenState_8u* pState);
KVR_API KvrStatus kvrsRandUniform_16s(Kvr16s* pDst, int len, KvrsUniformGenState_16s* pState);
KVR_API KvrStatus kvrsRandUniform_32f(Kvr32f* pDst, int len, KvrsUniformGenState_32f* pState);
/* Releases a record. -8 pState null, -17 a record of another kind (left allocated). */
KVR_API KvrStatus kvrsRandUniformFree_8u(KvrsUniformGenState_8u* pState);
KVR_API KvrStatus kvrsRandUniformFree_16s(KvrsUniformGenState_16s* pState);
KVR_API KvrStatus kvrsRandUniformFree_32f(KvrsUniformGenState_32f* pState);

/* A normal generator with the given mean and standard deviation (polar method) started from
   seed, into *ppState. -8 ppState null, -9 out of memory (*ppState untouched). */
KVR_API KvrStatus kvrsRandGaussInitAlloc_8u(KvrsGaussGenState_8u** ppState, Kvr8u mean, Kvr8u stdDev,
                                            unsigned int seed);
KVR_API KvrStatus kvrsRandGaussInitAlloc_16s(KvrsGaussGenState_16s** ppState, Kvr16s mean, Kvr16s stdDev,
                                             unsigned int seed);
KVR_API KvrStatus kvrsRandGaussInitAlloc_32f(KvrsGaussGenState_32f** ppState, Kvr32f mean, Kvr32f stdDev,
                                             unsigned int seed);
/* The next len normal values (integer results truncated and clamped to the type's range).
   -8 pDst or pState null, -6 len < 1, -17 a record of another kind. */
KVR_API KvrStatus kvrsRandGauss_8u(Kvr8u* pDst, int len, KvrsGaussGenState_8u* pState);
KVR_API KvrStatus kvrsRandGauss_16s(Kvr16s* pDst, int len, KvrsGaussGenState_16s* pState);
KVR_API KvrStatus kvrsRandGauss_32f(Kvr32f* pDst, int len, KvrsGaussGenState_32f* pState);
/* Releases a record. -8 pState null, -17 a record of another kind (left allocated). */
KVR_API KvrStatus kvrsRandGaussFree_8u(KvrsGaussGenState_8u* pState);
KVR_API KvrStatus kvrsRandGaussFree_16s(KvrsGaussGenState_16s* pState);
KVR_API KvrStatus kvrsRandGaussFree_32f(KvrsGaussGenState_32f* pState);

#ifdef __cplusplus
}
#endif

#endif /* KVRS_STATS_H */
