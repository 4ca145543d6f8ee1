/* kvri_transforms.h: two-dimensional Fourier and cosine transforms of images, the packed real
   spectrum Pack2D, and the 8x8 cosine transform of blocks. */
#ifndef KVRI_TRANSFORMS_H
#define KVRI_TRANSFORMS_H

#include "kvr_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Transforms take (pSrc, srcStep, pDst, dstStep, pSpec, pBuffer): steps in bytes, the region is
   the record's size, pBuffer may be null (an own buffer of the reported size is taken), source
   and destination may be the same image. Checks: -8 pSpec null, -17 a record of another family,
   -8 pSrc or pDst null, -14 a step below 1, -9 own buffer not obtained; else a 1-D status. AC4
   forms neither read nor write the fourth float of a pixel. The Fourier records pass their
   KvrNormFlag to the row and the column transforms, so 1 divides the forward result by W H, 2
   the inverse, 4 both by sqrt(W) sqrt(H), 8 neither; each factor is applied in its own pass. */

/* Pack2D: the spectrum F(v, u) = sum of f(x, y) exp(-2 pi i (u x / W + v y / H)) of a real W x H
   image in W x H floats, P(c, r) being the float in column c, row r:
   - columns 2u-1 and 2u (u = 1 .. (W-1)/2) hold Re F(v, u) and Im F(v, u) in every row v;
   - column 0 holds the 1-D Pack of the spectrum column u = 0: P(0, 0) = F(0, 0), P(0, 2v-1) =
     Re F(v, 0) and P(0, 2v) = Im F(v, 0) for v = 1 .. (H-1)/2, and P(0, H-1) = F(H/2, 0) for
     even H;
   - for even W, column W-1 holds the same for u = W/2; for odd W it is the last Im column.
   Row 0 is thus the 1-D Pack of spectrum row 0, real cells sit only where rows 0 and (even H)
   H-1 meet columns 0 and (even W) W-1, and a one-row or one-column image holds the 1-D Pack of
   its line. 4x4, rows: F00 ReF01 ImF01 F02 | ReF10 ReF11 ImF11 ReF12 | ImF10 ReF21 ImF21 ImF12 |
   F20 ReF31 ImF31 F22 (Fvu = F(v, u)); 3x3: F00 ReF01 ImF01 | ReF10 ReF11 ImF11 | ImF10 ReF21
   ImF21. C3 and AC4 images hold one such layout per channel. */

/* Opaque records: FFT of 2^orderX x 2^orderY (tags 25, 26), DFT of any size (27, 28), DCT (31, 32). */
typedef struct FFT2DSpec_C_32fc FFT2DSpec_C_32fc;
typedef struct FFT2DSpec_R_32f FFT2DSpec_R_32f;
typedef struct DFT2DSpec_C_32fc DFT2DSpec_C_32fc;
typedef struct DFT2DSpec_R_32f DFT2DSpec_R_32f;
typedef struct DCT2DFwdSpec_32f DCT2DFwdSpec_32f;
typedef struct DCT2DInvSpec_32f DCT2DInvSpec_32f;

/* ---- two-dimensional FFT ---------------------------------------------------------------------- */
/* Builds a record for orders 0..30 with a KvrNormFlag; *ppSpec is written only on success.
   -8 ppSpec null, -15 bad order, -9 out of memory, -16 bad flag. */
KVR_API KvrStatus kvriFFTInitAlloc_C_32fc(FFT2DSpec_C_32fc** ppSpec, int orderX, int orderY, int flag, KvrHint hint);
KVR_API KvrStatus kvriFFTInitAlloc_R_32f(FFT2DSpec_R_32f** ppSpec, int orderX, int orderY, int flag, KvrHint hint);
/* *pSize = work-buffer bytes. -8 pSpec or pSize null, -17 wrong record. */
KVR_API KvrStatus kvriFFTGetBufSize_C_32fc(const FFT2DSpec_C_32fc* pSpec, int* pSize);
KVR_API KvrStatus kvriFFTGetBufSize_R_32f(const FFT2DSpec_R_32f* pSpec, int* pSize);
/* Releases a record. -8 null, -17 wrong record. */
KVR_API KvrStatus kvriFFTFree_C_32fc(FFT2DSpec_C_32fc* pSpec);
KVR_API KvrStatus kvriFFTFree_R_32f(FFT2DSpec_R_32f* pSpec);
/* Complex FFT of a Kvr32fc image, natural order. */
KVR_API KvrStatus kvriFFTFwd_CToC_32fc_C1R(const Kvr32fc* pSrc, int srcStep, Kvr32fc* pDst, int dstStep,
                                           const FFT2DSpec_C_32fc* pSpec, Kvr8u* pBuffer);
KVR_API KvrStatus kvriFFTInv_CToC_32fc_C1R(const Kvr32fc* pSrc, int srcStep, Kvr32fc* pDst, int dstStep,
                                           const FFT2DSpec_C_32fc* pSpec, Kvr8u* pBuffer);
/* Real FFT of a float image into Pack2D, and back. */
KVR_API KvrStatus kvriFFTFwd_RToPack_32f_C1R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep,
                                             const FFT2DSpec_R_32f* pSpec, Kvr8u* pBuffer);
KVR_API KvrStatus kvriFFTFwd_RToPack_32f_C3R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep,
                                             const FFT2DSpec_R_32f* pSpec, Kvr8u* pBuffer);
KVR_API KvrStatus kvriFFTFwd_RToPack_32f_AC4R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep,
                                              const FFT2DSpec_R_32f* pSpec, Kvr8u* pBuffer);
KVR_API KvrStatus kvriFFTInv_PackToR_32f_C1R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep,
                                             const FFT2DSpec_R_32f* pSpec, Kvr8u* pBuffer);
KVR_API KvrStatus kvriFFTInv_PackToR_32f_C3R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep,
                                             const FFT2DSpec_R_32f* pSpec, Kvr8u* pBuffer);
KVR_API KvrStatus kvriFFTInv_PackToR_32f_AC4R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep,
                                              const FFT2DSpec_R_32f* pSpec, Kvr8u* pBuffer);

/* ---- two-dimensional DFT of any size ---------------------------------------------------------- */
/* -8 ppSpec null, -6 a size below 1, -9 out of memory, -16 bad flag. */
KVR_API KvrStatus kvriDFTInitAlloc_C_32fc(DFT2DSpec_C_32fc** ppSpec, KvriSize roiSize, int flag, KvrHint hint);
KVR_API KvrStatus kvriDFTInitAlloc_R_32f(DFT2DSpec_R_32f** ppSpec, KvriSize roiSize, int flag, KvrHint hint);
KVR_API KvrStatus kvriDFTGetBufSize_C_32fc(const DFT2DSpec_C_32fc* pSpec, int* pSize);
KVR_API KvrStatus kvriDFTGetBufSize_R_32f(const DFT2DSpec_R_32f* pSpec, int* pSize);
KVR_API KvrStatus kvriDFTFree_C_32fc(DFT2DSpec_C_32fc* pSpec);
KVR_API KvrStatus kvriDFTFree_R_32f(DFT2DSpec_R_32f* pSpec);
KVR_API KvrStatus kvriDFTFwd_CToC_32fc_C1R(const Kvr32fc* pSrc, int srcStep, Kvr32fc* pDst, int dstStep,
                                           const DFT2DSpec_C_32fc* pSpec, Kvr8u* pBuffer);
KVR_API KvrStatus kvriDFTInv_CToC_32fc_C1R(const Kvr32fc* pSrc, int srcStep, Kvr32fc* pDst, int dstStep,
                                           const DFT2DSpec_C_32fc* pSpec, Kvr8u* pBuffer);
KVR_API KvrStatus kvriDFTFwd_RToPack_32f_C1R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep,
                                             const DFT2DSpec_R_32f* pSpec, Kvr8u* pBuffer);
KVR_API KvrStatus kvriDFTFwd_RToPack_32f_C3R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep,
                                             const DFT2DSpec_R_32f* pSpec, Kvr8u* pBuffer);
KVR_API KvrStatus kvriDFTFwd_RToPack_32f_AC4R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep,
                                              const DFT2DSpec_R_32f* pSpec, Kvr8u* pBuffer);
KVR_API KvrStatus kvriDFTInv_PackToR_32f_C1R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep,
                                             const DFT2DSpec_R_32f* pSpec, Kvr8u* pBuffer);
KVR_API KvrStatus kvriDFTInv_PackToR_32f_C3R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep,
                                             const DFT2DSpec_R_32f* pSpec, Kvr8u* pBuffer);
KVR_API KvrStatus kvriDFTInv_PackToR_32f_AC4R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep,
                                              const DFT2DSpec_R_32f* pSpec, Kvr8u* pBuffer);

/* ---- scaled 8-bit forms: 8u images to 32s Pack2D and back to 8u, through the float transform
   of a float copy; both directions multiply the float result by 2^-scaleFactor and round it to
   nearest, ties to even, saturated to 32s or 0..255 (32s cells beyond 2^24 become floats under the
   caller's rounding). FFT records (tag 29) and DFT records (tag 30) wrap a float record of the
   same size. Init: -8, -15 (FFT order) or -6 (DFT size), -9, -16. The scale factor is not
   checked. ----------------------------------------------------------------------------------------- */
typedef struct FFT2DSpec_R_32s FFT2DSpec_R_32s;
typedef struct DFT2DSpec_R_32s DFT2DSpec_R_32s;
KVR_API KvrStatus kvriFFTInitAlloc_R_32s(FFT2DSpec_R_32s** ppSpec, int orderX, int orderY, int flag, KvrHint hint);
KVR_API KvrStatus kvriDFTInitAlloc_R_32s(DFT2DSpec_R_32s** ppSpec, KvriSize roiSize, int flag, KvrHint hint);
KVR_API KvrStatus kvriFFTGetBufSize_R_32s(const FFT2DSpec_R_32s* pSpec, int* pSize);
KVR_API KvrStatus kvriDFTGetBufSize_R_32s(const DFT2DSpec_R_32s* pSpec, int* pSize);
KVR_API KvrStatus kvriFFTFree_R_32s(FFT2DSpec_R_32s* pSpec);
KVR_API KvrStatus kvriDFTFree_R_32s(DFT2DSpec_R_32s* pSpec);
KVR_API KvrStatus kvriFFTFwd_RToPack_8u32s_C1RSfs(const Kvr8u* pSrc, int srcStep, Kvr32s* pDst, int dstStep,
                                          const FFT2DSpec_R_32s* pSpec, int scaleFactor, Kvr8u* pBuffer);
KVR_API KvrStatus kvriFFTFwd_RToPack_8u32s_C3RSfs(const Kvr8u* pSrc, int srcStep, Kvr32s* pDst, int dstStep,
                                          const FFT2DSpec_R_32s* pSpec, int scaleFactor, Kvr8u* pBuffer);
KVR_API KvrStatus kvriFFTFwd_RToPack_8u32s_AC4RSfs(const Kvr8u* pSrc, int srcStep, Kvr32s* pDst, int dstStep,
                                          const FFT2DSpec_R_32s* pSpec, int scaleFactor, Kvr8u* pBuffer);
KVR_API KvrStatus kvriFFTInv_PackToR_32s8u_C1RSfs(const Kvr32s* pSrc, int srcStep, Kvr8u* pDst, int dstStep,
                                          const FFT2DSpec_R_32s* pSpec, int scaleFactor, Kvr8u* pBuffer);
KVR_API KvrStatus kvriFFTInv_PackToR_32s8u_C3RSfs(const Kvr32s* pSrc, int srcStep, Kvr8u* pDst, int dstStep,
                                          const FFT2DSpec_R_32s* pSpec, int scaleFactor, Kvr8u* pBuffer);
KVR_API KvrStatus kvriFFTInv_PackToR_32s8u_AC4RSfs(const Kvr32s* pSrc, int srcStep, Kvr8u* pDst, int dstStep,
                                          const FFT2DSpec_R_32s* pSpec, int scaleFactor, Kvr8u* pBuffer);
KVR_API KvrStatus kvriDFTFwd_RToPack_8u32s_C1RSfs(const Kvr8u* pSrc, int srcStep, Kvr32s* pDst, int dstStep,
                                          const DFT2DSpec_R_32s* pSpec, int scaleFactor, Kvr8u* pBuffer);
KVR_API KvrStatus kvriDFTFwd_RToPack_8u32s_C3RSfs(const Kvr8u* pSrc, int srcStep, Kvr32s* pDst, int dstStep,
                                          const DFT2DSpec_R_32s* pSpec, int scaleFactor, Kvr8u* pBuffer);
KVR_API KvrStatus kvriDFTFwd_RToPack_8u32s_AC4RSfs(const Kvr8u* pSrc, int srcStep, Kvr32s* pDst, int dstStep,
                                          const DFT2DSpec_R_32s* pSpec, int scaleFactor, Kvr8u* pBuffer);
KVR_API KvrStatus kvriDFTInv_PackToR_32s8u_C1RSfs(const Kvr32s* pSrc, int srcStep, Kvr8u* pDst, int dstStep,
                                          const DFT2DSpec_R_32s* pSpec, int scaleFactor, Kvr8u* pBuffer);
KVR_API KvrStatus kvriDFTInv_PackToR_32s8u_C3RSfs(const Kvr32s* pSrc, int srcStep, Kvr8u* pDst, int dstStep,
                                          const DFT2DSpec_R_32s* pSpec, int scaleFactor, Kvr8u* pBuffer);
KVR_API KvrStatus kvriDFTInv_PackToR_32s8u_AC4RSfs(const Kvr32s* pSrc, int srcStep, Kvr8u* pDst, int dstStep,
                                          const DFT2DSpec_R_32s* pSpec, int scaleFactor, Kvr8u* pBuffer);

/* ---- two-dimensional DCT (orthonormal DCT-II forward, DCT-III inverse) -------------------------- */
/* -8 ppSpec null, -6 a size below 1, -9 out of memory. The hint goes to the 1-D records: with
   kvrHintAccurate a power-of-two side from 1024 is far more accurate (kvrsDCTFwdInitAlloc_32f). */
KVR_API KvrStatus kvriDCTFwdInitAlloc_32f(DCT2DFwdSpec_32f** ppSpec, KvriSize roiSize, KvrHint hint);
KVR_API KvrStatus kvriDCTInvInitAlloc_32f(DCT2DInvSpec_32f** ppSpec, KvriSize roiSize, KvrHint hint);
KVR_API KvrStatus kvriDCTFwdGetBufSize_32f(const DCT2DFwdSpec_32f* pSpec, int* pSize);
KVR_API KvrStatus kvriDCTInvGetBufSize_32f(const DCT2DInvSpec_32f* pSpec, int* pSize);
KVR_API KvrStatus kvriDCTFwdFree_32f(DCT2DFwdSpec_32f* pSpec);
KVR_API KvrStatus kvriDCTInvFree_32f(DCT2DInvSpec_32f* pSpec);
KVR_API KvrStatus kvriDCTFwd_32f_C1R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep,
                                     const DCT2DFwdSpec_32f* pSpec, Kvr8u* pBuffer);
KVR_API KvrStatus kvriDCTFwd_32f_C3R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep,
                                     const DCT2DFwdSpec_32f* pSpec, Kvr8u* pBuffer);
KVR_API KvrStatus kvriDCTFwd_32f_AC4R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep,
                                      const DCT2DFwdSpec_32f* pSpec, Kvr8u* pBuffer);
KVR_API KvrStatus kvriDCTInv_32f_C1R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep,
                                     const DCT2DInvSpec_32f* pSpec, Kvr8u* pBuffer);
KVR_API KvrStatus kvriDCTInv_32f_C3R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep,
                                     const DCT2DInvSpec_32f* pSpec, Kvr8u* pBuffer);
KVR_API KvrStatus kvriDCTInv_32f_AC4R(const Kvr32f* pSrc, int srcStep, Kvr32f* pDst, int dstStep,
                                      const DCT2DInvSpec_32f* pSpec, Kvr8u* pBuffer);

/* ---- 8x8 DCT of one block of 64 contiguous floats (element 8v + u: vertical frequency v) -------- */
/* Orthonormal forward and inverse; -8 a null pointer. */
KVR_API KvrStatus kvriDCT8x8Fwd_32f_C1(const Kvr32f* pSrc, Kvr32f* pDst);
KVR_API KvrStatus kvriDCT8x8Fwd_32f_C1I(Kvr32f* pSrcDst);
KVR_API KvrStatus kvriDCT8x8Inv_32f_C1(const Kvr32f* pSrc, Kvr32f* pDst);
KVR_API KvrStatus kvriDCT8x8Inv_32f_C1I(Kvr32f* pSrcDst);

/* ---- products of Pack2D spectra, cell by cell (real cells as reals). Checks: a pointer null -8, a
   step below 1 -14, a size below 1 -6; steps are used in whole floats. The conjugate forms give
   pSrc times conj(pSrcDst). Each part is the sum of two exact products on the x87 unit, stored
   as a single under the caller's control word. AC4: the fourth float is not touched. ------------ */
KVR_API KvrStatus kvriMulPack_32f_C1IR(const Kvr32f* pSrc, int srcStep, Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriMulPack_32f_C3IR(const Kvr32f* pSrc, int srcStep, Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriMulPack_32f_AC4IR(const Kvr32f* pSrc, int srcStep, Kvr32f* pSrcDst, int srcDstStep, KvriSize roiSize);
KVR_API KvrStatus kvriMulPack_32f_C1R(const Kvr32f* pSrc1, int src1Step, const Kvr32f* pSrc2, int src2Step, Kvr32f* pDst,
                                      int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriMulPack_32f_C3R(const Kvr32f* pSrc1, int src1Step, const Kvr32f* pSrc2, int src2Step, Kvr32f* pDst,
                                      int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriMulPack_32f_AC4R(const Kvr32f* pSrc1, int src1Step, const Kvr32f* pSrc2, int src2Step, Kvr32f* pDst,
                                       int dstStep, KvriSize roiSize);
KVR_API KvrStatus kvriMulPackConj_32f_C1IR(const Kvr32f* pSrc, int srcStep, Kvr32f* pSrcDst, int srcDstStep,
                                           KvriSize roiSize);
KVR_API KvrStatus kvriMulPackConj_32f_C3IR(const Kvr32f* pSrc, int srcStep, Kvr32f* pSrcDst, int srcDstStep,
                                           KvriSize roiSize);
KVR_API KvrStatus kvriMulPackConj_32f_AC4IR(const Kvr32f* pSrc, int srcStep, Kvr32f* pSrcDst, int srcDstStep,
                                            KvriSize roiSize);

/* Integer forms: each product exact, times 2^-scaleFactor rounded toward minus infinity, saturated
   to 16 or 32 bits; any scale factor is accepted. Checks as the float forms; steps in whole elements. */
KVR_API KvrStatus kvriMulPack_16s_C1IRSfs(const Kvr16s* pSrc, int srcStep, Kvr16s* pSrcDst, int srcDstStep,
                                         KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriMulPack_16s_C1RSfs(const Kvr16s* pSrc1, int src1Step, const Kvr16s* pSrc2, int src2Step, Kvr16s* pDst,
                                        int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriMulPack_16s_C3IRSfs(const Kvr16s* pSrc, int srcStep, Kvr16s* pSrcDst, int srcDstStep,
                                         KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriMulPack_16s_C3RSfs(const Kvr16s* pSrc1, int src1Step, const Kvr16s* pSrc2, int src2Step, Kvr16s* pDst,
                                        int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriMulPack_16s_AC4IRSfs(const Kvr16s* pSrc, int srcStep, Kvr16s* pSrcDst, int srcDstStep,
                                         KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriMulPack_16s_AC4RSfs(const Kvr16s* pSrc1, int src1Step, const Kvr16s* pSrc2, int src2Step, Kvr16s* pDst,
                                        int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriMulPack_32s_C1IRSfs(const Kvr32s* pSrc, int srcStep, Kvr32s* pSrcDst, int srcDstStep,
                                         KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriMulPack_32s_C1RSfs(const Kvr32s* pSrc1, int src1Step, const Kvr32s* pSrc2, int src2Step, Kvr32s* pDst,
                                        int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriMulPack_32s_C3IRSfs(const Kvr32s* pSrc, int srcStep, Kvr32s* pSrcDst, int srcDstStep,
                                         KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriMulPack_32s_C3RSfs(const Kvr32s* pSrc1, int src1Step, const Kvr32s* pSrc2, int src2Step, Kvr32s* pDst,
                                        int dstStep, KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriMulPack_32s_AC4IRSfs(const Kvr32s* pSrc, int srcStep, Kvr32s* pSrcDst, int srcDstStep,
                                         KvriSize roiSize, int scaleFactor);
KVR_API KvrStatus kvriMulPack_32s_AC4RSfs(const Kvr32s* pSrc1, int src1Step, const Kvr32s* pSrc2, int src2Step, Kvr32s* pDst,
                                        int dstStep, KvriSize roiSize, int scaleFactor);

/* ---- 8x8 DCT in 16-bit fixed point (orthonormal, rounded to integers, bit-exact integer steps) ---
   Intermediate 16-bit sums saturate; on 9-bit samples and their coefficients each result is the
   exact transform rounded to nearest or one away from it (about 2% of them). -8 a null pointer;
   the level-shift forms -14 for a step below 1. FwdLS adds addVal to every byte (wrapping 16-bit
   sum) before the transform; InvLSClip adds addVal after it, saturates to 0..255 and clamps to
   [clipDown, clipUp] (max, then min). */
KVR_API KvrStatus kvriDCT8x8Fwd_16s_C1(const Kvr16s* pSrc, Kvr16s* pDst);
KVR_API KvrStatus kvriDCT8x8Fwd_16s_C1I(Kvr16s* pSrcDst);
KVR_API KvrStatus kvriDCT8x8Inv_16s_C1(const Kvr16s* pSrc, Kvr16s* pDst);
KVR_API KvrStatus kvriDCT8x8Inv_16s_C1I(Kvr16s* pSrcDst);
KVR_API KvrStatus kvriDCT8x8FwdLS_8u16s_C1R(const Kvr8u* pSrc, int srcStep, Kvr16s* pDst, Kvr16s addVal);
KVR_API KvrStatus kvriDCT8x8InvLSClip_16s8u_C1R(const Kvr16s* pSrc, Kvr8u* pDst, int dstStep, Kvr16s addVal,
                                                Kvr8u clipDown, Kvr8u clipUp);

/* ---- zigzag scan of an 8x8 block of 16-bit coefficients (T.81 order); source and destination must
   be distinct blocks. -8 a null pointer. ---------------------------------------------------------- */
KVR_API KvrStatus kvriZigzagFwd8x8_16s_C1(const Kvr16s* pSrc, Kvr16s* pDst);
KVR_API KvrStatus kvriZigzagInv8x8_16s_C1(const Kvr16s* pSrc, Kvr16s* pDst);

/* ---- one level of the two-dimensional wavelet transform: a 2W x 2H float image into four W x H
   bands (0: first filter both ways; 1: second vertically, first horizontally; 2: first vertically,
   second horizontally; 3: second both ways) and back. No border handling: the caller supplies the
   pixels the filters reach. Init: -8 a null pointer, -6 a length below 2, -34 an anchor outside
   0..L-1, -9 out of memory (null stored). The buffer (of the reported size, used unaligned) must
   be given. Transforms: -8, -17 (another kind of record), -6, -14. --------------------------------- */
typedef struct WTFwdSpec_32f_C1R WTFwdSpec_32f_C1R;
typedef struct WTFwdSpec_32f_C3R WTFwdSpec_32f_C3R;
typedef struct WTInvSpec_32f_C1R WTInvSpec_32f_C1R;
typedef struct WTInvSpec_32f_C3R WTInvSpec_32f_C3R;
KVR_API KvrStatus kvriWTFwdInitAlloc_32f_C1R(WTFwdSpec_32f_C1R** ppSpec, const Kvr32f* pTaps1, int len1, int anchor1,
                                             const Kvr32f* pTaps2, int len2, int anchor2);
KVR_API KvrStatus kvriWTFwdInitAlloc_32f_C3R(WTFwdSpec_32f_C3R** ppSpec, const Kvr32f* pTaps1, int len1, int anchor1,
                                             const Kvr32f* pTaps2, int len2, int anchor2);
KVR_API KvrStatus kvriWTInvInitAlloc_32f_C1R(WTInvSpec_32f_C1R** ppSpec, const Kvr32f* pTaps1, int len1, int anchor1,
                                             const Kvr32f* pTaps2, int len2, int anchor2);
KVR_API KvrStatus kvriWTInvInitAlloc_32f_C3R(WTInvSpec_32f_C3R** ppSpec, const Kvr32f* pTaps1, int len1, int anchor1,
                                             const Kvr32f* pTaps2, int len2, int anchor2);
KVR_API KvrStatus kvriWTFwdFree_32f_C1R(WTFwdSpec_32f_C1R* pSpec);
KVR_API KvrStatus kvriWTFwdFree_32f_C3R(WTFwdSpec_32f_C3R* pSpec);
KVR_API KvrStatus kvriWTInvFree_32f_C1R(WTInvSpec_32f_C1R* pSpec);
KVR_API KvrStatus kvriWTInvFree_32f_C3R(WTInvSpec_32f_C3R* pSpec);
KVR_API KvrStatus kvriWTFwdGetBufSize_C1R(const WTFwdSpec_32f_C1R* pSpec, int* pSize);
KVR_API KvrStatus kvriWTFwdGetBufSize_C3R(const WTFwdSpec_32f_C3R* pSpec, int* pSize);
KVR_API KvrStatus kvriWTInvGetBufSize_C1R(const WTInvSpec_32f_C1R* pSpec, int* pSize);
KVR_API KvrStatus kvriWTInvGetBufSize_C3R(const WTInvSpec_32f_C3R* pSpec, int* pSize);
KVR_API KvrStatus kvriWTFwd_32f_C1R(const Kvr32f* pSrc, int srcStep, Kvr32f* pApproxDst, int approxStep,
                                    Kvr32f* pDetailXDst, int detailXStep, Kvr32f* pDetailYDst, int detailYStep,
                                    Kvr32f* pDetailXYDst, int detailXYStep, KvriSize dstRoiSize,
                                    const WTFwdSpec_32f_C1R* pSpec, Kvr8u* pBuffer);
KVR_API KvrStatus kvriWTFwd_32f_C3R(const Kvr32f* pSrc, int srcStep, Kvr32f* pApproxDst, int approxStep,
                                    Kvr32f* pDetailXDst, int detailXStep, Kvr32f* pDetailYDst, int detailYStep,
                                    Kvr32f* pDetailXYDst, int detailXYStep, KvriSize dstRoiSize,
                                    const WTFwdSpec_32f_C3R* pSpec, Kvr8u* pBuffer);
KVR_API KvrStatus kvriWTInv_32f_C1R(const Kvr32f* pApproxSrc, int approxStep, const Kvr32f* pDetailXSrc, int detailXStep,
                                    const Kvr32f* pDetailYSrc, int detailYStep, const Kvr32f* pDetailXYSrc,
                                    int detailXYStep, KvriSize srcRoiSize, Kvr32f* pDst, int dstStep,
                                    const WTInvSpec_32f_C1R* pSpec, Kvr8u* pBuffer);
KVR_API KvrStatus kvriWTInv_32f_C3R(const Kvr32f* pApproxSrc, int approxStep, const Kvr32f* pDetailXSrc, int detailXStep,
                                    const Kvr32f* pDetailYSrc, int detailYStep, const Kvr32f* pDetailXYSrc,
                                    int detailXYStep, KvriSize srcRoiSize, Kvr32f* pDst, int dstStep,
                                    const WTInvSpec_32f_C3R* pSpec, Kvr8u* pBuffer);

#ifdef __cplusplus
}
#endif

#endif /* KVRI_TRANSFORMS_H */
