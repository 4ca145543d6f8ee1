/* kvri_warp_bilinear.h: bilinear warps of images and their quadrangle, bound and coefficient
   helpers. The map is (x, y) -> (c00 x y + c01 x + c02 y + c03, c10 x y + c11 x + c12 y + c13),
   coeffs[2][4], row 0 for x', row 1 for y'. The conventions of kvri_warp.h hold (whole images,
   pixel centres at integer coordinates, interpolation codes, AC4 and P3, check order). */
#ifndef KVRI_WARP_BILINEAR_H
#define KVRI_WARP_BILINEAR_H

#include "kvr_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The quadrangle onto which coeffs map srcRoi's corner pixels (top-left, top-right, bottom-right,
   bottom-left), and its bounding box {xMin, yMin}, {xMax, yMax}. -8 null, -6 bad rectangle. */
KVR_API KvrStatus kvriGetBilinearQuad(KvriRect srcRoi, double quad[4][2], const double coeffs[2][4]);
KVR_API KvrStatus kvriGetBilinearBound(KvriRect srcRoi, double bound[2][2], const double coeffs[2][4]);
/* The coefficients mapping srcRoi's corner pixels onto the convex quadrangle quad (either turn).
   -8 null, -6 bad rectangle, -58 quad degenerate or not convex, -57 a rectangle narrower or
   lower than 2. */
KVR_API KvrStatus kvriGetBilinearTransform(KvriRect srcRoi, const double quad[4][2], double coeffs[2][4]);

/* Forward warps: coeffs map source to destination; each destination pixel in the mapped
   quadrangle takes the source point that solves the map. After -57: -56 when the mapped
   quadrangle is degenerate, not convex or not finite. */
KVR_API KvrStatus kvriWarpBilinear_8u_C1R(const Kvr8u* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, Kvr8u* pDst, int dstStep, KvriRect dstRoi, const double coeffs[2][4], int interpolation);
KVR_API KvrStatus kvriWarpBilinear_8u_C3R(const Kvr8u* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, Kvr8u* pDst, int dstStep, KvriRect dstRoi, const double coeffs[2][4], int interpolation);
KVR_API KvrStatus kvriWarpBilinear_8u_AC4R(const Kvr8u* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, Kvr8u* pDst, int dstStep, KvriRect dstRoi, const double coeffs[2][4], int interpolation);
KVR_API KvrStatus kvriWarpBilinear_8u_P3R(const Kvr8u* const pSrc[3], KvriSize srcSize, int srcStep, KvriRect srcRoi, Kvr8u* const pDst[3], int dstStep, KvriRect dstRoi, const double coeffs[2][4], int interpolation);
KVR_API KvrStatus kvriWarpBilinear_32f_C1R(const Kvr32f* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, Kvr32f* pDst, int dstStep, KvriRect dstRoi, const double coeffs[2][4], int interpolation);
KVR_API KvrStatus kvriWarpBilinear_32f_C3R(const Kvr32f* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, Kvr32f* pDst, int dstStep, KvriRect dstRoi, const double coeffs[2][4], int interpolation);
KVR_API KvrStatus kvriWarpBilinear_32f_AC4R(const Kvr32f* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, Kvr32f* pDst, int dstStep, KvriRect dstRoi, const double coeffs[2][4], int interpolation);
KVR_API KvrStatus kvriWarpBilinear_32f_P3R(const Kvr32f* const pSrc[3], KvriSize srcSize, int srcStep, KvriRect srcRoi, Kvr32f* const pDst[3], int dstStep, KvriRect dstRoi, const double coeffs[2][4], int interpolation);

/* Backward warps: coeffs map destination to source, every pixel of dstRoi whose source point
   lies in srcRoi (clipped to the image) is written. -56 when |c01 c12 - c02 c11| <= 1e-7 (the
   linear part alone decides); +1 when the image of dstRoi's corners misses the clipped srcRoi;
   no -57; the smooth flag is ignored. */
KVR_API KvrStatus kvriWarpBilinearBack_8u_C1R(const Kvr8u* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, Kvr8u* pDst, int dstStep, KvriRect dstRoi, const double coeffs[2][4], int interpolation);
KVR_API KvrStatus kvriWarpBilinearBack_8u_C3R(const Kvr8u* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, Kvr8u* pDst, int dstStep, KvriRect dstRoi, const double coeffs[2][4], int interpolation);
KVR_API KvrStatus kvriWarpBilinearBack_8u_AC4R(const Kvr8u* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, Kvr8u* pDst, int dstStep, KvriRect dstRoi, const double coeffs[2][4], int interpolation);
KVR_API KvrStatus kvriWarpBilinearBack_8u_P3R(const Kvr8u* const pSrc[3], KvriSize srcSize, int srcStep, KvriRect srcRoi, Kvr8u* const pDst[3], int dstStep, KvriRect dstRoi, const double coeffs[2][4], int interpolation);
KVR_API KvrStatus kvriWarpBilinearBack_32f_C1R(const Kvr32f* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, Kvr32f* pDst, int dstStep, KvriRect dstRoi, const double coeffs[2][4], int interpolation);
KVR_API KvrStatus kvriWarpBilinearBack_32f_C3R(const Kvr32f* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, Kvr32f* pDst, int dstStep, KvriRect dstRoi, const double coeffs[2][4], int interpolation);
KVR_API KvrStatus kvriWarpBilinearBack_32f_AC4R(const Kvr32f* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, Kvr32f* pDst, int dstStep, KvriRect dstRoi, const double coeffs[2][4], int interpolation);
KVR_API KvrStatus kvriWarpBilinearBack_32f_P3R(const Kvr32f* const pSrc[3], KvriSize srcSize, int srcStep, KvriRect srcRoi, Kvr32f* const pDst[3], int dstStep, KvriRect dstRoi, const double coeffs[2][4], int interpolation);

/* Quadrangle warps: vertex k of srcQuad goes to vertex k of dstQuad, the interior through the
   bilinear maps of the unit square onto both. -58 when either quadrangle is degenerate or not
   convex (before the origin test); destination pixels whose source point leaves the clipped
   srcRoi keep their values; +1 when nothing can be written (also when the row table cannot be
   had). Smoothing only when srcQuad lies in the clipped srcRoi and dstQuad is no rectangle. */
KVR_API KvrStatus kvriWarpBilinearQuad_8u_C1R(const Kvr8u* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, const double srcQuad[4][2], Kvr8u* pDst, int dstStep, KvriRect dstRoi, const double dstQuad[4][2], int interpolation);
KVR_API KvrStatus kvriWarpBilinearQuad_8u_C3R(const Kvr8u* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, const double srcQuad[4][2], Kvr8u* pDst, int dstStep, KvriRect dstRoi, const double dstQuad[4][2], int interpolation);
KVR_API KvrStatus kvriWarpBilinearQuad_8u_AC4R(const Kvr8u* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, const double srcQuad[4][2], Kvr8u* pDst, int dstStep, KvriRect dstRoi, const double dstQuad[4][2], int interpolation);
KVR_API KvrStatus kvriWarpBilinearQuad_8u_P3R(const Kvr8u* const pSrc[3], KvriSize srcSize, int srcStep, KvriRect srcRoi, const double srcQuad[4][2], Kvr8u* const pDst[3], int dstStep, KvriRect dstRoi, const double dstQuad[4][2], int interpolation);
KVR_API KvrStatus kvriWarpBilinearQuad_32f_C1R(const Kvr32f* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, const double srcQuad[4][2], Kvr32f* pDst, int dstStep, KvriRect dstRoi, const double dstQuad[4][2], int interpolation);
KVR_API KvrStatus kvriWarpBilinearQuad_32f_C3R(const Kvr32f* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, const double srcQuad[4][2], Kvr32f* pDst, int dstStep, KvriRect dstRoi, const double dstQuad[4][2], int interpolation);
KVR_API KvrStatus kvriWarpBilinearQuad_32f_AC4R(const Kvr32f* pSrc, KvriSize srcSize, int srcStep, KvriRect srcRoi, const double srcQuad[4][2], Kvr32f* pDst, int dstStep, KvriRect dstRoi, const double dstQuad[4][2], int interpolation);
KVR_API KvrStatus kvriWarpBilinearQuad_32f_P3R(const Kvr32f* const pSrc[3], KvriSize srcSize, int srcStep, KvriRect srcRoi, const double srcQuad[4][2], Kvr32f* const pDst[3], int dstStep, KvriRect dstRoi, const double dstQuad[4][2], int interpolation);

#ifdef __cplusplus
}
#endif

#endif /* KVRI_WARP_BILINEAR_H */
