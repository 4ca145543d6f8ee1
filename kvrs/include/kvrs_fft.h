/* kvrs_fft.h: one-dimensional Fourier transforms of power-of-two lengths N = 2^order. */
#ifndef KVRS_FFT_H
#define KVRS_FFT_H

#include "kvr_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Opaque state records (tags 4, 5, 6), built by init-alloc and released by the matching free. */
typedef struct FFTSpec_C_32fc FFTSpec_C_32fc; /* complex, interleaved Kvr32fc */
typedef struct FFTSpec_C_32f FFTSpec_C_32f;   /* complex, real and imaginary parts in two arrays */
typedef struct FFTSpec_R_32f FFTSpec_R_32f;   /* real data, spectra in Pack, Perm or CCS layout */

/* Builds a record for order 0..30 with a KvrNormFlag (1, 2, 4 or 8); *ppSpec is written only on
   success. -8 ppSpec null, -15 bad order, -9 out of memory, -16 bad flag. */
KVR_API KvrStatus kvrsFFTInitAlloc_C_32fc(FFTSpec_C_32fc** ppSpec, int order, int flag, KvrHint hint);
KVR_API KvrStatus kvrsFFTInitAlloc_C_32f(FFTSpec_C_32f** ppSpec, int order, int flag, KvrHint hint);
KVR_API KvrStatus kvrsFFTInitAlloc_R_32f(FFTSpec_R_32f** ppSpec, int order, int flag, KvrHint hint);

/* Releases a record and clears its tag. -8 null, -17 a record of another kind. */
KVR_API KvrStatus kvrsFFTFree_C_32fc(FFTSpec_C_32fc* pSpec);
KVR_API KvrStatus kvrsFFTFree_C_32f(FFTSpec_C_32f* pSpec);
KVR_API KvrStatus kvrsFFTFree_R_32f(FFTSpec_R_32f* pSpec);

/* *pSize = bytes of work buffer the transforms need (16 bytes of alignment slack included, 0 when
   none is needed). -8 pSpec or pSize null, -17 wrong kind. */
KVR_API KvrStatus kvrsFFTGetBufSize_C_32fc(const FFTSpec_C_32fc* pSpec, int* pSize);
KVR_API KvrStatus kvrsFFTGetBufSize_C_32f(const FFTSpec_C_32f* pSpec, int* pSize);
KVR_API KvrStatus kvrsFFTGetBufSize_R_32f(const FFTSpec_R_32f* pSpec, int* pSize);

/* Forward (exp(-2 pi i nk/N)) and inverse (exp(+2 pi i nk/N)) complex FFT, natural order, scaled
   as the record's flag says; pSrc may equal pDst. pBuffer may be null (an own buffer is taken).
   -8 pSpec null, -17 wrong kind, -8 a data pointer null, -9 own buffer not obtained. */
KVR_API KvrStatus kvrsFFTFwd_CToC_32fc(const Kvr32fc* pSrc, Kvr32fc* pDst, const FFTSpec_C_32fc* pSpec,
                                       Kvr8u* pBuffer);
KVR_API KvrStatus kvrsFFTInv_CToC_32fc(const Kvr32fc* pSrc, Kvr32fc* pDst, const FFTSpec_C_32fc* pSpec,
                                       Kvr8u* pBuffer);
/* The same on split arrays; each destination array may be its own source array. The data pointers
   are checked in the order pSrcRe, pSrcIm, pDstRe, pDstIm. */
KVR_API KvrStatus kvrsFFTFwd_CToC_32f(const Kvr32f* pSrcRe, const Kvr32f* pSrcIm, Kvr32f* pDstRe,
                                      Kvr32f* pDstIm, const FFTSpec_C_32f* pSpec, Kvr8u* pBuffer);
KVR_API KvrStatus kvrsFFTInv_CToC_32f(const Kvr32f* pSrcRe, const Kvr32f* pSrcIm, Kvr32f* pDstRe,
                                      Kvr32f* pDstIm, const FFTSpec_C_32f* pSpec, Kvr8u* pBuffer);

/* Real forward FFT of N floats into X[0..N/2], M = N/2: Perm (R0, RM, Re X1, Im X1, ..., Re X(M-1),
   Im X(M-1)), Pack (R0, Re X1, Im X1, ..., Re X(M-1), Im X(M-1), RM), CCS (R0, 0, Re X1, Im X1, ...,
   RM, 0: N + 2 floats, 2 when N = 1); N = 1 gives R0, N = 2 R0, R1 in Perm and Pack. pSrc may equal
   pDst. -8 pSpec null, -17 wrong kind, -8 pSrc null, -8 pDst null, -9 own buffer not obtained. */
KVR_API KvrStatus kvrsFFTFwd_RToPerm_32f(const Kvr32f* pSrc, Kvr32f* pDst, const FFTSpec_R_32f* pSpec,
                                         Kvr8u* pBuffer);
KVR_API KvrStatus kvrsFFTFwd_RToPack_32f(const Kvr32f* pSrc, Kvr32f* pDst, const FFTSpec_R_32f* pSpec,
                                         Kvr8u* pBuffer);
KVR_API KvrStatus kvrsFFTFwd_RToCCS_32f(const Kvr32f* pSrc, Kvr32f* pDst, const FFTSpec_R_32f* pSpec,
                                        Kvr8u* pBuffer);
/* Real inverse FFT from a packed spectrum into N floats (the imaginary words of X0 and XM in CCS
   are not read). Statuses as the forward transforms. */
KVR_API KvrStatus kvrsFFTInv_PermToR_32f(const Kvr32f* pSrc, Kvr32f* pDst, const FFTSpec_R_32f* pSpec,
                                         Kvr8u* pBuffer);
KVR_API KvrStatus kvrsFFTInv_PackToR_32f(const Kvr32f* pSrc, Kvr32f* pDst, const FFTSpec_R_32f* pSpec,
                                         Kvr8u* pBuffer);
KVR_API KvrStatus kvrsFFTInv_CCSToR_32f(const Kvr32f* pSrc, Kvr32f* pDst, const FFTSpec_R_32f* pSpec,
                                        Kvr8u* pBuffer);

#ifdef __cplusplus
}
#endif

#endif /* KVRS_FFT_H */
