/* kvrs_dft.h: one-dimensional discrete Fourier transforms and cosine transforms of any length. */
#ifndef KVRS_DFT_H
#define KVRS_DFT_H

#include "kvr_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Opaque DFT records (tags 13, 14, 15) for any length N >= 1. */
typedef struct DFTSpec_C_32fc DFTSpec_C_32fc; /* complex, interleaved Kvr32fc */
typedef struct DFTSpec_C_32f DFTSpec_C_32f;   /* complex, real and imaginary parts in two arrays */
typedef struct DFTSpec_R_32f DFTSpec_R_32f;   /* real data, spectra in Perm, Pack or CCS layout */

/* Builds a DFT record of length N with a KvrNormFlag (1, 2, 4 or 8); *ppSpec is written only on
   success. -8 ppSpec null, -6 length below 1, -9 out of memory (or tables beyond 32-bit sizes),
   -16 bad flag, else the status of the inner FFT record. */
KVR_API KvrStatus kvrsDFTInitAlloc_C_32fc(DFTSpec_C_32fc** ppSpec, int length, int flag, KvrHint hint);
KVR_API KvrStatus kvrsDFTInitAlloc_C_32f(DFTSpec_C_32f** ppSpec, int length, int flag, KvrHint hint);
KVR_API KvrStatus kvrsDFTInitAlloc_R_32f(DFTSpec_R_32f** ppSpec, int length, int flag, KvrHint hint);

/* Releases a DFT record with everything it owns. -8 null, -17 a record of another kind. */
KVR_API KvrStatus kvrsDFTFree_C_32fc(DFTSpec_C_32fc* pSpec);
KVR_API KvrStatus kvrsDFTFree_C_32f(DFTSpec_C_32f* pSpec);
KVR_API KvrStatus kvrsDFTFree_R_32f(DFTSpec_R_32f* pSpec);

/* *pSize = bytes of work buffer the transforms need (16 bytes of alignment slack included, 0 when
   none is needed). -8 pSpec or pSize null, -17 wrong kind. */
KVR_API KvrStatus kvrsDFTGetBufSize_C_32fc(const DFTSpec_C_32fc* pSpec, int* pSize);
KVR_API KvrStatus kvrsDFTGetBufSize_C_32f(const DFTSpec_C_32f* pSpec, int* pSize);
KVR_API KvrStatus kvrsDFTGetBufSize_R_32f(const DFTSpec_R_32f* pSpec, int* pSize);

/* Forward (exp(-2 pi i nk/N)) and inverse (exp(+2 pi i nk/N)) complex DFT of N values, scaled as the
   record's flag says. pBuffer may be null (an own buffer is taken). -8 pSpec null, -17 wrong kind,
   -8 a data pointer null, -9 own buffer not obtained, else an inner FFT's status. */
KVR_API KvrStatus kvrsDFTFwd_CToC_32fc(const Kvr32fc* pSrc, Kvr32fc* pDst, const DFTSpec_C_32fc* pSpec,
                                       Kvr8u* pBuffer);
KVR_API KvrStatus kvrsDFTInv_CToC_32fc(const Kvr32fc* pSrc, Kvr32fc* pDst, const DFTSpec_C_32fc* pSpec,
                                       Kvr8u* pBuffer);
/* The same on split arrays, the data pointers checked in the order pSrcRe, pSrcIm, pDstRe, pDstIm. */
KVR_API KvrStatus kvrsDFTFwd_CToC_32f(const Kvr32f* pSrcRe, const Kvr32f* pSrcIm, Kvr32f* pDstRe,
                                      Kvr32f* pDstIm, const DFTSpec_C_32f* pSpec, Kvr8u* pBuffer);
KVR_API KvrStatus kvrsDFTInv_CToC_32f(const Kvr32f* pSrcRe, const Kvr32f* pSrcIm, Kvr32f* pDstRe,
                                      Kvr32f* pDstIm, const DFTSpec_C_32f* pSpec, Kvr8u* pBuffer);

/* Real forward DFT of N floats into X[0..N/2], R and I the real and imaginary parts. Even N
   (h = N/2): Perm R0, Rh, R1, I1, ..., R(h-1), I(h-1); Pack R0, R1, I1, ..., R(h-1), I(h-1), Rh;
   CCS R0, 0, R1, I1, ..., R(h-1), I(h-1), Rh, 0 (N + 2 floats). Odd N (m = (N-1)/2): Perm and
   Pack both R0, R1, I1, ..., Rm, Im; CCS R0, 0, R1, I1, ..., Rm, Im (N + 1 floats). N = 1: R0
   (CCS R0, 0); N = 2: R0, R1 (CCS R0, 0, R1, 0). Statuses as the complex transforms. */
KVR_API KvrStatus kvrsDFTFwd_RToPerm_32f(const Kvr32f* pSrc, Kvr32f* pDst, const DFTSpec_R_32f* pSpec,
                                         Kvr8u* pBuffer);
KVR_API KvrStatus kvrsDFTFwd_RToPack_32f(const Kvr32f* pSrc, Kvr32f* pDst, const DFTSpec_R_32f* pSpec,
                                         Kvr8u* pBuffer);
KVR_API KvrStatus kvrsDFTFwd_RToCCS_32f(const Kvr32f* pSrc, Kvr32f* pDst, const DFTSpec_R_32f* pSpec,
                                        Kvr8u* pBuffer);
/* Real inverse DFT from a packed spectrum into N floats; the source is left as it is (the
   imaginary words of bins 0 and N/2 in CCS are not read). Statuses as the complex transforms. */
KVR_API KvrStatus kvrsDFTInv_PermToR_32f(const Kvr32f* pSrc, Kvr32f* pDst, const DFTSpec_R_32f* pSpec,
                                         Kvr8u* pBuffer);
KVR_API KvrStatus kvrsDFTInv_PackToR_32f(const Kvr32f* pSrc, Kvr32f* pDst, const DFTSpec_R_32f* pSpec,
                                         Kvr8u* pBuffer);
KVR_API KvrStatus kvrsDFTInv_CCSToR_32f(const Kvr32f* pSrc, Kvr32f* pDst, const DFTSpec_R_32f* pSpec,
                                        Kvr8u* pBuffer);

/* Opaque DCT records (tags 21 forward, 22 inverse) for any length N >= 1. */
typedef struct DCTFwdSpec_32f DCTFwdSpec_32f;
typedef struct DCTInvSpec_32f DCTInvSpec_32f;

/* Builds a record of the orthonormal DCT-II (forward) or DCT-III (inverse) of length N. Powers
   of two from 16 go by default through a halving recursion whose relative RMS error grows as
   sqrt(N): about 1e-6 at 512 and 3e-6 to 6e-6 at 4096. The hint kvrHintAccurate (2) takes powers
   of two from 1024 through a real FFT of length 2N instead (about 1e-7 at 4096). Other lengths,
   and powers of two up to 512, take their one method whatever the hint; lengths that are not
   powers of two stay near 2e-7. *ppSpec is written only on success. -8 ppSpec null, -6 length
   below 1, -9 out of memory, else an FFT status. */
KVR_API KvrStatus kvrsDCTFwdInitAlloc_32f(DCTFwdSpec_32f** ppSpec, int length, KvrHint hint);
KVR_API KvrStatus kvrsDCTInvInitAlloc_32f(DCTInvSpec_32f** ppSpec, int length, KvrHint hint);

/* Releases a DCT record. -8 null, -17 a record of the other direction. */
KVR_API KvrStatus kvrsDCTFwdFree_32f(DCTFwdSpec_32f* pSpec);
KVR_API KvrStatus kvrsDCTInvFree_32f(DCTInvSpec_32f* pSpec);

/* *pSize = bytes of work buffer the transform needs (0 for N = 1, 2, 4, 8). -8 null, -17 wrong tag. */
KVR_API KvrStatus kvrsDCTFwdGetBufSize_32f(const DCTFwdSpec_32f* pSpec, int* pSize);
KVR_API KvrStatus kvrsDCTInvGetBufSize_32f(const DCTInvSpec_32f* pSpec, int* pSize);

/* Orthonormal DCT-II (forward) and DCT-III (inverse) of N floats; pSrc may equal pDst; pBuffer may be
   null. -8 pSpec null, -17 wrong tag, -8 pSrc or pDst null, -9 own buffer not obtained, else an inner
   FFT's status. */
KVR_API KvrStatus kvrsDCTFwd_32f(const Kvr32f* pSrc, Kvr32f* pDst, const DCTFwdSpec_32f* pSpec, Kvr8u* pBuffer);
KVR_API KvrStatus kvrsDCTInv_32f(const Kvr32f* pSrc, Kvr32f* pDst, const DCTInvSpec_32f* pSpec, Kvr8u* pBuffer);

#ifdef __cplusplus
}
#endif

#endif /* KVRS_DFT_H */
