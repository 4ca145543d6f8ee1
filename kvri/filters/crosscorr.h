// kvri/filters/crosscorr.h: the normalised cross-correlation engines and their window-energy
// kernels (internal; kvri/filters/CrossCorr.cpp, kvri/filters/crosscorr_energy.cpp).
#ifndef KVRI_FILTERS_CROSSCORR_H
#define KVRI_FILTERS_CROSSCORR_H

#include "kvr_types.h"

namespace kvr {

// Engines: pSrc and pTpl are Kvr32f (type 1) or Kvr8u (types 0, 2), pDst Kvr32f (types 1, 2) or
// Kvr8u (type 0); mode 0 full, 1 same, 2 valid. Statuses: -8, -6 (a size below 1 or the
// template larger than the source), -14, then the transforms' statuses, -9 for the planes (or
// the four-channel square root's row), else 0.
KvrStatus ownCrossCorrNorm_C1R(const void* pSrc, int srcStep, KvriSize srcRoiSize, const void* pTpl, int tplStep,
                               KvriSize tplRoiSize, void* pDst, int dstStep, int scaleFactor, int mode, int type);
KvrStatus ownCrossCorrNorm_C3R(const void* pSrc, int srcStep, KvriSize srcRoiSize, const void* pTpl, int tplStep,
                               KvriSize tplRoiSize, void* pDst, int dstStep, int scaleFactor, int mode, int type);
KvrStatus ownCrossCorrNorm_AC4R(const void* pSrc, int srcStep, KvriSize srcRoiSize, const void* pTpl, int tplStep,
                                KvriSize tplRoiSize, void* pDst, int dstStep, int scaleFactor, int mode, int type);

// The planes' zero fills: everything but the source's window at (tplW - 1, tplH - 1), or the
// template's at (0, 0).
void ownCrossCorrPadSrc_32f(Kvr32f* pPlane, int planeStep, int srcW, int srcH, int tplW, int tplH, int planeW,
                            int planeH, int nch);
void ownCrossCorrPadTpl_32f(Kvr32f* pPlane, int planeStep, int tplW, int tplH, int planeW, int planeH, int nch);
// ownCrossCorrDiv_32f_AC4IR: channels 0 to 2 of pSrcDst divided by those of pSrc in extended
// precision, stored as singles; channel 3 neither read nor written.
void ownCrossCorrDiv_32f_AC4IR(const Kvr32f* pSrc, int srcStep, Kvr32f* pSrcDst, int srcDstStep, int width, int height);

// Window energies: for each result pixel, the sum of the squares of the source pixels under the
// template (pixels outside the ROI count as zero), per colour channel, stored as singles into
// the plane at pDst (1, 3 or 4 floats a pixel; the fourth never written). w, h: the result size
// in valid mode, the source size in full and same mode. Rows derived from a neighbouring result
// row read it back from the plane, so the round-off of the stored energies carries along.
#define KVR_SQRSUM(name, T) \
  void name(const T* pSrc, int srcStep, int tplW, int tplH, Kvr32f* pDst, int dstStep, int w, int h);
KVR_SQRSUM(ownCrossCorrSqrSumValid_32f_C1R, Kvr32f)
KVR_SQRSUM(ownCrossCorrSqrSumValid_32f_C3R, Kvr32f)
KVR_SQRSUM(ownCrossCorrSqrSumValid_32f_AC4R, Kvr32f)
KVR_SQRSUM(ownCrossCorrSqrSumValid_8u_C1R, Kvr8u)
KVR_SQRSUM(ownCrossCorrSqrSumValid_8u_C3R, Kvr8u)
KVR_SQRSUM(ownCrossCorrSqrSumValid_8u_AC4R, Kvr8u)
KVR_SQRSUM(ownCrossCorrSqrSumSame_32f_C1R, Kvr32f)
KVR_SQRSUM(ownCrossCorrSqrSumSame_32f_C3R, Kvr32f)
KVR_SQRSUM(ownCrossCorrSqrSumSame_32f_AC4R, Kvr32f)
KVR_SQRSUM(ownCrossCorrSqrSumSame_8u_C1R, Kvr8u)
KVR_SQRSUM(ownCrossCorrSqrSumSame_8u_C3R, Kvr8u)
KVR_SQRSUM(ownCrossCorrSqrSumSame_8u_AC4R, Kvr8u)
KVR_SQRSUM(ownCrossCorrSqrSumFull_32f_C1R, Kvr32f)
KVR_SQRSUM(ownCrossCorrSqrSumFull_32f_C3R, Kvr32f)
KVR_SQRSUM(ownCrossCorrSqrSumFull_32f_AC4R, Kvr32f)
KVR_SQRSUM(ownCrossCorrSqrSumFull_8u_C1R, Kvr8u)
KVR_SQRSUM(ownCrossCorrSqrSumFull_8u_C3R, Kvr8u)
KVR_SQRSUM(ownCrossCorrSqrSumFull_8u_AC4R, Kvr8u)
#undef KVR_SQRSUM

}  // namespace kvr

#endif  // KVRI_FILTERS_CROSSCORR_H
